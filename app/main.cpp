/*
 * Sets the application up, starts the screens' run time and hands control to Qt's event loop.
 */
#include "runtime.h"
#include "screens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::prepareApplication();
    forms::Runtime runtime(app::screenRegistry());
    runtime.start();
    return QApplication::exec();
}
