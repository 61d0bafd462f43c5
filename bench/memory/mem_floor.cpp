// The toolkit's floor for memory: bare windows of the given client sizes
// (WxH arguments), shown one after another; the hidden ones are kept, as the
// program keeps its hidden screens. With --text first, each window holds one
// line of text in Liberation Serif, as the start-up floor does.
#include "mem_probe.h"

#include <QApplication>
#include <QLabel>

#include <cstring>

#include <memory>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    std::vector<std::unique_ptr<QWidget>> windows;
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    for (int i = text ? 2 : 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2)
            return 2;
        auto win = std::make_unique<QWidget>();
        win->resize(w, h);
        if (text) {
            auto* line = new QLabel(QStringLiteral("Halvarne"), win.get());
            QFont font(QStringLiteral("Liberation Serif"));
            font.setPixelSize(21);
            line->setFont(font);
            line->setGeometry(10, 10, w - 20, 30);
        }
        windows.push_back(std::move(win));
    }
    return perf::showAll(int(windows.size()), [&](int i) -> QWidget* {
        if (i > 0)
            windows[i - 1]->hide();
        windows[i]->show();
        return windows[i].get();
    });
}
