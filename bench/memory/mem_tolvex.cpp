// The program's start-up, then every other screen shown once in registry
// order, as navigation does it. "--kept K" keeps K hidden screens' drawing
// buffers instead of the run time's number ("all": every one).
#include "mem_probe.h"

#include "runtime.h"
#include "screens.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    app::prepareApplication();
    forms::Runtime rt(app::screenRegistry());
    rt.bufferPolicy() = forms::BufferPolicy(perf::keptBuffers(argc, argv, forms::BufferPolicy::kKeptBuffers));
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
