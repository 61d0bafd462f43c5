// The toolkit's floor for start-up: a bare Qt Widgets window of the title
// screen's size and caption with one line of text in Liberation Serif.
#include "startup_probe.h"

#include <QLabel>

int main(int argc, char* argv[])
{
    const std::int64_t mainNs = perf::nowNs();
    QApplication application(argc, argv);
    perf::StartupProbe probe(mainNs, QStringLiteral("floor"));
    probe.mark("app");
    probe.mark("prepared");
    QWidget window;
    window.setObjectName(QStringLiteral("floor"));
    window.setWindowTitle(QStringLiteral("Halvarne"));
    window.setGeometry(30, 96, 582, 324);
    auto* line = new QLabel(QStringLiteral("Halvarne"), &window);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(21);
    line->setFont(font);
    line->setGeometry(10, 10, 560, 30);
    window.show();
    probe.mark("shown");
    return QApplication::exec();
}
