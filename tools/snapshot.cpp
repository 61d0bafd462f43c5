// snapshot FORM OUT.png [WIDTHxHEIGHT]: renders one screen of the program
// (created and shown as the run time shows it) into a PNG, for looking at.
#include "runtime.h"
#include "screens.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: snapshot FORM OUT.png [WIDTHxHEIGHT]\n");
        return 2;
    }
    app::prepareApplication();
    forms::Runtime rt(app::screenRegistry(),
                      {.messageBox = [](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); },
                       .end = [](int) {}});
    const int screen = rt.registry().indexOf(argv[1]);
    if (screen < 0) {
        std::fprintf(stderr, "no screen %s\n", argv[1]);
        return 2;
    }
    rt.start();
    if (screen != 0) {
        rt.registry().hide(0);
        rt.registry().show(screen);
    }
    forms::ScreenWindow* w = rt.window(screen);
    if (argc > 3) {
        int width = 0, height = 0;
        if (std::sscanf(argv[3], "%dx%d", &width, &height) == 2) {
            w->setWindowState(Qt::WindowNoState);
            w->resize(width, height);
        }
    }
    QApplication::processEvents();
    return w->grab().save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
