// The toolkit's floor for memory: bare windows of the given client sizes
// (WxH arguments), shown one after another; the hidden ones are kept, as the
// program keeps its hidden screens.
#include "mem_probe.h"

#include <QApplication>

#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2)
            return 2;
        auto win = std::make_unique<QWidget>();
        win->resize(w, h);
        windows.push_back(std::move(win));
    }
    return perf::showAll(int(windows.size()), [&](int i) -> QWidget* {
        if (i > 0)
            windows[i - 1]->hide();
        windows[i]->show();
        return windows[i].get();
    });
}
