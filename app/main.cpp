/*
 * Settles the display before QApplication is constructed, because Qt picks its platform plugin
 * there and reads QT_QPA_PLATFORM for it; a display problem ends the program with one line on
 * stderr and status 1.
 */
#include "display.h"
#include "runtime.h"
#include "screens.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    const app::DisplaySetting setting = app::displaySetting(argc, argv);
    if (app::prefersX11(setting)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else if (const std::string problem = app::displayProblem(setting); !problem.empty()) {
        std::fprintf(stderr, "tolvex: %s\n", problem.c_str());
        return 1;
    }
    QApplication application(argc, argv);
    app::releaseXProbe();  // Qt holds its own connection now
    app::prepareApplication();
    forms::Runtime runtime(app::screenRegistry());
    runtime.start();
    return QApplication::exec();
}
