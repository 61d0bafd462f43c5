// Shows windows one after another, each painted, and prints the peak
// resident memory after each of them.
#pragma once

#include "perfkit.h"
#include "perfkit_qt.h"

#include <cstdio>
#include <cstdlib>

namespace perf {

// show(i) makes window i the visible one and returns it.
template <class Show> int showAll(int count, Show&& show)
{
    PaintWatch watch;
    for (int i = 0; i < count; ++i) {
        if (!paintNow(show(i), watch)) {
            std::fprintf(stderr, "window %d was not painted\n", i);
            return 3;
        }
        const long hwm = statusKiB("VmHWM");
        if (i == 0)
            std::printf("hwm_start %ld\n", hwm);
        std::printf("hwm_%d %ld\n", i, hwm);
    }
    // Whatever the last paint left queued.
    QCoreApplication::processEvents();
    std::printf("hwm_all %ld\nrss_end %ld\n", statusKiB("VmHWM"), statusKiB("VmRSS"));
    std::fflush(stdout);
    return 0;
}

}  // namespace perf
