// Start-up of tolvex against the toolkit's floor, as whole processes: the
// time from fork to the first paint of the title screen, the two programs
// run in turn (A, B, A, B, ...) so that both see the same machine.
#include "perfkit.h"
#include "targets.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

const char* const kMarks[] = {"main", "app", "shown", "paint", "painted"};

struct Series {
    std::string name;
    std::string program;
    std::map<std::string, std::vector<double>> ms;  // mark -> ms since fork, one per run
    std::vector<double> hwm;

    void run()
    {
        const perf::ChildRun r = perf::runChild(program, {});
        for (const char* m : kMarks)
            ms[m].push_back(perf::ms(std::int64_t(perf::field(r, m)) - r.forkNs));
        hwm.push_back(perf::field(r, "hwm"));
    }
    double med(const char* mark) const { return perf::median(ms.at(mark)); }
};

}  // namespace

int main(int argc, char* argv[])
try {
    // Runs are short and the spread is wide: more of them than elsewhere.
    const int runs = perf::runs(argc, argv, 51);
    const std::string dir = perf::exeDir();
    Series a{"tolvex", dir + "/startup_tolvex", {}, {}};
    Series b{"floor", dir + "/startup_floor", {}, {}};
    // One run of each first, unmeasured, so that both find their libraries
    // in the page cache.
    {
        Series warmA = a, warmB = b;
        warmA.run();
        warmB.run();
    }
    for (int i = 0; i < runs; ++i) {
        a.run();
        b.run();
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Start-up: fork to the title screen's first paint, QT_QPA_PLATFORM=%s\n", platform ? platform : "(default)");
    std::printf("medians of %d runs each, alternating tolvex and floor; ms since fork\n\n", runs);
    perf::Table t({"program", "main()", "QApplication", "shown", "first paint", "painted", "min..max paint", "VmHWM KiB"});
    for (const Series* s : {&a, &b}) {
        const auto& p = s->ms.at("paint");
        t.add({s->name, perf::fixed(s->med("main")), perf::fixed(s->med("app")), perf::fixed(s->med("shown")),
               perf::fixed(s->med("paint")), perf::fixed(s->med("painted")),
               perf::fixed(*std::min_element(p.begin(), p.end())) + ".." + perf::fixed(*std::max_element(p.begin(), p.end())),
               perf::fixed(perf::median(s->hwm), 0)});
    }
    auto ratio = [&](const char* m) { return perf::fixed(a.med(m) / b.med(m), 3); };
    t.add({"ratio", ratio("main"), ratio("app"), ratio("shown"), ratio("paint"), ratio("painted"), "",
           perf::fixed(perf::median(a.hwm) / perf::median(b.hwm), 3)});
    t.print();
    std::printf("\nmain(): exec and dynamic linking; QApplication: constructed; shown: the window made and shown;\n"
                "first paint: its paint event arrives; painted: that paint handled whole, every control drawn\n");
    // "first paint": the window's own paint event arrives, before any of its
    // controls has drawn. "painted": that paint has been handled whole, every
    // control drawn and the window flushed.
    const double first = a.med("paint") / b.med("paint"), whole = a.med("painted") / b.med("painted");
    using perf::target::kStartupRatio;
    std::printf("\ntarget: ratio <= %.2f at the first paint event: %.3f %s\n", kStartupRatio, first,
                perf::verdict(first, kStartupRatio));
    std::printf("target: ratio <= %.2f once painted whole:      %.3f %s\n\n", kStartupRatio, whole,
                perf::verdict(whole, kStartupRatio));
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_startup: %s\n", e.what());
    return 1;
}
