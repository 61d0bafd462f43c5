// One fresh process per sample: start-up on the title screen, then the
// first and a later showing of one screen, each timed from the navigation
// (hide the visible screen, show the target) to the end of its first paint.
//
//   nav_probe SCREEN [floor]
//
// prints first_show, first_paint, later_show, later_paint (ns) and whether
// each paint had to wait for an expose. With "floor" the screens are bare
// windows of the same client rectangles, made on first showing and kept
// when hidden, as the run time does: the toolkit's own cost of the same steps.
#include "perfkit.h"
#include "perfkit_qt.h"

#include "runtime.h"
#include "screens.h"

#include <QApplication>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::prepareApplication();
    const auto screens = app::screenRegistry();
    const int target = argc > 1 ? std::atoi(argv[1]) : 0;
    const bool floor = argc > 2 && std::strcmp(argv[2], "floor") == 0;
    if (target < 0 || std::size_t(target) >= screens.size())
        return 2;

    perf::PaintWatch watch;
    std::function<void(int)> show, hide;
    std::function<QWidget*(int)> window;

    std::optional<forms::Runtime> rt;
    std::vector<std::unique_ptr<QWidget>> bare(screens.size());
    if (floor) {
        show = [&](int i) {
            if (!bare[i]) {
                const forms::Rect& c = screens[i]->client;
                bare[i] = std::make_unique<QWidget>();
                bare[i]->setGeometry(forms::pixels(c.left), forms::pixels(c.top), forms::pixels(c.width),
                                     forms::pixels(c.height));
            }
            bare[i]->show();
        };
        hide = [&](int i) { bare[i]->hide(); };
        window = [&](int i) { return bare[i].get(); };
    } else {
        rt.emplace(screens);
        show = [&](int i) {
            if (i == 0 && rt->registry().state(0) == forms::RunState::NotCreated)
                rt->start();
            else
                rt->registry().show(i);
        };
        hide = [&](int i) { rt->registry().hide(i); };
        window = [&](int i) -> QWidget* { return rt->window(i); };
    }

    auto paint = [&](int screen, bool* waited = nullptr) {
        if (!perf::paintNow(window(screen), watch, waited)) {
            std::fprintf(stderr, "screen %d was not painted\n", screen);
            std::exit(3);
        }
    };
    // Hides `from` (unless negative), shows `to` and paints it.
    auto go = [&](const char* timedAs, int from, int to) {
        const std::int64_t t0 = perf::nowNs();
        if (from >= 0)
            hide(from);
        show(to);
        const std::int64_t t1 = perf::nowNs();
        bool waited = false;
        paint(to, &waited);
        const std::int64_t t2 = perf::nowNs();
        if (timedAs)
            std::printf("%s_show %" PRId64 "\n%s_paint %" PRId64 "\n%s_waited %d\n", timedAs, t1 - t0, timedAs,
                        t2 - t1, timedAs, int(waited));
    };

    if (target == 0) {
        // The title screen's first showing is the start-up itself.
        const int other = int(screens.size()) - 1;
        go("first", -1, 0);
        go(nullptr, 0, other);
        go("later", other, 0);
    } else {
        go(nullptr, -1, 0);
        go("first", 0, target);
        go(nullptr, target, 0);
        go("later", 0, target);
    }
    std::fflush(stdout);
    return 0;
}
