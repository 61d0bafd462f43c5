// The program's start-up, then every other screen shown once in registry
// order, as navigation does it.
#include "mem_probe.h"

#include "runtime.h"
#include "screens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::prepareApplication();
    forms::Runtime rt(app::screenRegistry());
    forms::Registry& reg = rt.registry();
    return perf::showAll(int(reg.screens().size()), [&](int i) -> QWidget* {
        if (i == 0) {
            rt.start();
        } else {
            reg.hide(i - 1);
            reg.show(i);
        }
        return rt.window(i);
    });
}
