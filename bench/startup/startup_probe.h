// What both start-up programs do once their window is up: note the first
// paint of the window, and when the paint has been handled whole, print the
// time stamps and leave.
#pragma once

#include "perfkit.h"
#include "perfkit_qt.h"

#include <QApplication>

#include <cinttypes>
#include <cstdio>

namespace perf {

class StartupProbe {
public:
    // mainNs: the first thing main() did.
    StartupProbe(std::int64_t mainNs, QString windowName) : mainNs_(mainNs), windowName_(std::move(windowName))
    {
        watch_.onPaint = [this](QWidget* w) {
            if (paintNs_ || w->objectName() != windowName_)
                return;
            paintNs_ = nowNs();
            QTimer::singleShot(0, [this] { finish(); });
        };
    }
    void mark(const char* name) { marks_.emplace_back(name, nowNs()); }

private:
    void finish()
    {
        const std::int64_t paintedNs = nowNs();
        std::printf("main %" PRId64 "\n", mainNs_);
        for (const auto& [name, ns] : marks_)
            std::printf("%s %" PRId64 "\n", name, ns);
        std::printf("paint %" PRId64 "\npainted %" PRId64 "\nhwm %ld\n", paintNs_, paintedNs, statusKiB("VmHWM"));
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }

    std::int64_t mainNs_;
    QString windowName_;
    PaintWatch watch_;
    std::int64_t paintNs_ = 0;
    std::vector<std::pair<const char*, std::int64_t>> marks_;
};

}  // namespace perf
