// Peak resident memory of tolvex once every screen has been shown, against
// bare windows of the same client sizes; the two run in turn.
#include "perfkit.h"

#include "runtime.h"
#include "screens.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
try {
    const int runs = perf::runs(argc, argv);
    const std::string dir = perf::exeDir();
    std::vector<std::string> sizes;
    for (const forms::ScreenDesc* s : app::screenRegistry())
        sizes.push_back(std::to_string(forms::pixels(s->client.width)) + "x" +
                        std::to_string(forms::pixels(s->client.height)));

    struct Series {
        std::string name, program;
        std::vector<std::string> args;
        std::map<std::string, std::vector<double>> kib;
        void run()
        {
            const perf::ChildRun r = perf::runChild(program, args);
            for (const char* f : {"hwm_start", "hwm_all", "rss_end"})
                kib[f].push_back(perf::field(r, f));
        }
        double med(const char* f) const { return perf::median(kib.at(f)); }
    };
    Series a{"tolvex", dir + "/mem_tolvex", {}, {}};
    Series b{"floor", dir + "/mem_floor", sizes, {}};
    for (int i = 0; i < runs; ++i) {
        a.run();
        b.run();
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Memory: peak resident (VmHWM), QT_QPA_PLATFORM=%s\n", platform ? platform : "(default)");
    std::printf("medians of %d runs each, alternating; floor: %zu bare windows of the screens' client sizes\n\n", runs,
                sizes.size());
    perf::Table t({"program", "after start-up KiB", "after all screens KiB", "resident at end KiB"});
    for (const Series* s : {&a, &b})
        t.add({s->name, perf::fixed(s->med("hwm_start"), 0), perf::fixed(s->med("hwm_all"), 0),
               perf::fixed(s->med("rss_end"), 0)});
    auto ratio = [&](const char* f) { return perf::fixed(a.med(f) / b.med(f), 3); };
    t.add({"ratio", ratio("hwm_start"), ratio("hwm_all"), ratio("rss_end")});
    t.print();
    const double r = a.med("hwm_all") / b.med("hwm_all");
    std::printf("\ntarget: peak after all screens <= 1.25 x floor: %.3f %s\n\n", r, perf::verdict(r, 1.25));
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_memory: %s\n", e.what());
    return 1;
}
