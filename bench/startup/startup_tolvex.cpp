// The program's own start-up, up to the first paint of the title screen.
#include "startup_probe.h"

#include "display.h"
#include "runtime.h"
#include "screens.h"

int main(int argc, char* argv[])
{
    const std::int64_t mainNs = perf::nowNs();
    if (!app::displayProblem(app::displaySetting(argc, argv)).empty())
        return 1;
    QApplication application(argc, argv);
    app::releaseXProbe();  // Qt holds its own connection now
    perf::StartupProbe probe(mainNs, QStringLiteral("Form1"));
    probe.mark("app");
    app::prepareApplication();
    probe.mark("prepared");
    forms::Runtime runtime(app::screenRegistry());
    runtime.start();
    probe.mark("shown");
    return QApplication::exec();
}
