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
//
//   nav_probe returns [floor] [--kept K] [--steps]
//
// shows every screen once, then times for each screen in turn its later
// showing on the way back (just left for one other screen: back_N) and long
// after (every other screen shown since: old_N), in ns. "--kept K": K hidden
// screens keep their drawing buffers instead of the run time's number.
// "--steps": each timed showing also prints when, after the show returned,
// the window's expose was handled (N_expose), the first and the last paint
// event of its widgets began (N_paint_first, N_paint_last), in ns, and how
// many widgets were painted (N_paints).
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
    const bool returns = argc > 1 && std::strcmp(argv[1], "returns") == 0;
    const int target = argc > 1 && !returns ? std::atoi(argv[1]) : 0;
    const bool floor = argc > 2 && std::strcmp(argv[2], "floor") == 0;
    if (target < 0 || std::size_t(target) >= screens.size())
        return 2;

    perf::PaintWatch watch;
    // When the steps of one showing happen, in ns of perf::nowNs().
    struct Steps : QObject {
        std::int64_t expose = 0, firstPaint = 0, lastPaint = 0;
        int paints = 0;
        void clear()
        {
            expose = firstPaint = lastPaint = 0;
            paints = 0;
        }
        bool eventFilter(QObject* obj, QEvent* ev) override
        {
            if (ev->type() == QEvent::Expose && obj->isWindowType() && !expose)
                expose = perf::nowNs();
            if (ev->type() == QEvent::Paint && obj->isWidgetType()) {
                lastPaint = perf::nowNs();
                if (!firstPaint)
                    firstPaint = lastPaint;
                ++paints;
            }
            return false;
        }
    } steps;
    bool withSteps = false;
    for (int i = 1; i < argc; ++i)
        withSteps = withSteps || std::strcmp(argv[i], "--steps") == 0;
    if (withSteps)
        qApp->installEventFilter(&steps);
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
        rt->bufferPolicy() = forms::BufferPolicy(perf::keptBuffers(argc, argv, forms::BufferPolicy::kKeptBuffers));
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
        steps.clear();
        const std::int64_t t0 = perf::nowNs();
        if (from >= 0)
            hide(from);
        show(to);
        const std::int64_t t1 = perf::nowNs();
        bool waited = false;
        paint(to, &waited);
        const std::int64_t t2 = perf::nowNs();
        if (timedAs && withSteps) {
            auto after = [&](std::int64_t t) { return t ? t - t1 : -1; };
            std::printf("%s_expose %" PRId64 "\n%s_paint_first %" PRId64 "\n%s_paint_last %" PRId64 "\n%s_paints %d\n",
                        timedAs, after(steps.expose), timedAs, after(steps.firstPaint), timedAs,
                        after(steps.lastPaint), timedAs, steps.paints);
        }
        if (timedAs)
            std::printf("%s_show %" PRId64 "\n%s_paint %" PRId64 "\n%s_waited %d\n", timedAs, t1 - t0, timedAs,
                        t2 - t1, timedAs, int(waited));
    };

    if (returns) {
        const int n = int(screens.size());
        go(nullptr, -1, 0);
        for (int i = 1; i < n; ++i)
            go(nullptr, i - 1, i);
        int at = n - 1;
        auto visit = [&](const char* timedAs, int to) {
            go(timedAs, at, to);
            at = to;
        };
        for (int i = 0; i < n; ++i) {
            const std::string back = "back_" + std::to_string(i), old = "old_" + std::to_string(i);
            const int other = (i + 1) % n;
            if (at != i)
                visit(nullptr, i);
            visit(nullptr, other);
            visit(back.c_str(), i);
            for (int j = 1; j < n; ++j)
                visit(nullptr, (i + j) % n);
            visit(old.c_str(), i);
        }
    } else if (target == 0) {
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
