// One fresh process per sample: the program started, the description sheet
// shown, a text pasted into one field, then a key typed at its end, Tab, the
// sheet left with "Return to Main Menu" and shown again, each timed to the
// end of the paint it causes; then two seconds of waiting with the focus
// back in the field, and the memory.
//
//   huge_probe FIELD KIND CHARACTERS
//
// KIND "words" is words of 5 to 8 letters and spaces, "solid" the same
// letters without a space. Prints paste, key, tab, leave, show (ns),
// idle_cpu_ms, rss_kib, hwm_kib, base_rss_kib, base_hwm_kib.
#include "perfkit.h"
#include "perfkit_qt.h"

#include "runtime.h"
#include "screens.h"
#include "widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

double cpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

QString makeText(bool words, qsizetype n)
{
    QString t;
    t.reserve(n);
    for (int i = 0; t.size() < n; ++i) {
        t += QStringLiteral("tolvex").left(5 + i % 2) + QChar(u'a' + i % 26) + QChar(u'a' + i / 26 % 26);
        if (words)
            t += u' ';
    }
    t.truncate(n);
    return t;
}

void key(QWidget* to, int k, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, mods, text);
    QKeyEvent release(QEvent::KeyRelease, k, mods, text);
    QApplication::sendEvent(to, &press);
    QApplication::sendEvent(to, &release);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "huge_probe: %s\n", what);
    std::exit(3);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 4)
        fail("usage: huge_probe FIELD words|solid CHARACTERS");
    QApplication application(argc, argv);
    app::prepareApplication();
    const char* fieldName = argv[1];
    const bool words = std::strcmp(argv[2], "words") == 0;
    const qsizetype n = std::atoll(argv[3]);

    forms::Runtime rt(app::screenRegistry(), {.messageBox = [](const QString& text) { fail(qPrintable(text)); }});
    auto& reg = rt.registry();
    rt.start();
    reg.navigate(0, "ProgInfo");
    forms::ScreenWindow* sheet = rt.window("ProgInfo");
    QWidget* field = rt.control("ProgInfo", fieldName);
    if (!sheet || !field)
        fail("no such field on the sheet");
    perf::PaintWatch watch;
    auto painted = [&](QWidget* window) {
        QCoreApplication::processEvents();
        if (!perf::paintNow(window, watch))
            fail("no paint");
    };
    field->setFocus();
    painted(sheet);
    QWidget* focus = QApplication::focusWidget();
    const long baseRss = perf::statusKiB("VmRSS"), baseHwm = perf::statusKiB("VmHWM");

    QGuiApplication::clipboard()->setText(makeText(words, n));
    std::int64_t t0 = perf::nowNs();
    key(focus, Qt::Key_V, Qt::ControlModifier);
    painted(sheet);
    const std::int64_t paste = perf::nowNs() - t0;
    QGuiApplication::clipboard()->clear();

    key(focus, Qt::Key_End, qobject_cast<QPlainTextEdit*>(field) ? Qt::ControlModifier : Qt::NoModifier);
    painted(sheet);
    t0 = perf::nowNs();
    key(focus, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    painted(sheet);
    const std::int64_t typed = perf::nowNs() - t0;

    t0 = perf::nowNs();
    key(focus, Qt::Key_Tab);
    painted(sheet);
    const std::int64_t tab = perf::nowNs() - t0;

    QWidget* back = rt.control("ProgInfo", "Command3");
    t0 = perf::nowNs();
    static_cast<QPushButton*>(back)->click();
    QWidget* menu = rt.visibleWindow();
    if (!menu || menu == sheet)
        fail("the sheet was not left");
    painted(menu);
    const std::int64_t leave = perf::nowNs() - t0;

    t0 = perf::nowNs();
    reg.navigate(menu == nullptr ? 0 : static_cast<forms::ScreenWindow*>(menu)->screen(), "ProgInfo");
    painted(sheet);
    const std::int64_t show = perf::nowNs() - t0;

    // Waiting for input with the focus in the field and its cursor blinking.
    field->setFocus();
    painted(sheet);
    const double cpu0 = cpuMs();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    const double idleCpu = cpuMs() - cpu0;

    if (forms::fieldText(field).size() != n + 1)
        fail("the field does not hold every character");
    std::printf("paste %" PRId64 "\nkey %" PRId64 "\ntab %" PRId64 "\nleave %" PRId64 "\nshow %" PRId64 "\n", paste,
                typed, tab, leave, show);
    std::printf("idle_cpu_ms %.1f\nrss_kib %ld\nhwm_kib %ld\nbase_rss_kib %ld\nbase_hwm_kib %ld\n", idleCpu,
                perf::statusKiB("VmRSS"), perf::statusKiB("VmHWM"), baseRss, baseHwm);
    std::fflush(stdout);
    return 0;
}
