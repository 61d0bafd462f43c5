// Peak resident memory of tolvex once every screen has been shown, against
// bare windows of the same client sizes; the programs run in turn. tolvex runs
// once for each count of hidden screens that keep their drawing buffers.
#include "perfkit.h"
#include "targets.h"

#include "runtime.h"
#include "screens.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
try {
    const int runs = perf::runs(argc, argv);
    const std::string dir = perf::exeDir();
    std::vector<std::string> sizes;
    // Width and height in the form mem_floor parses, in registry order, so that its window i has
    // the client size of screen i and the two can be compared row by row.
    for (const forms::ScreenDesc* s : app::screenRegistry())
        sizes.push_back(std::to_string(forms::pixels(s->client.width)) + "x" +
                        std::to_string(forms::pixels(s->client.height)));

    // One program with fixed arguments and what its runs reported. Each run() starts one child and
    // appends one value per field, so every list in kib has as many entries as there were runs.
    struct Series {
        std::string name, program;
        std::vector<std::string> args;
        std::map<std::string, std::vector<double>> kib;
        void run(std::size_t screens)
        {
            const perf::ChildRun r = perf::runChild(program, args);
            for (const char* f : {"hwm_start", "hwm_all", "rss_end"})
                kib[f].push_back(perf::field(r, f));
            // The probe prints hwm_0, hwm_1 and so on, the peak after each window; the count must
            // not exceed the windows the child shows.
            for (std::size_t i = 0; i < screens; ++i) {
                const std::string f = "hwm_" + std::to_string(i);
                kib[f].push_back(perf::field(r, f));
            }
        }
        // at() throws for a field that was not collected, which ends the benchmark through the
        // handler of main instead of giving a figure from an empty list.
        double med(const std::string& f) const { return perf::median(kib.at(f)); }
    };
    // tolvex with each count of kept buffers; `a` is the run time's own.
    std::vector<Series> kept;
    for (const std::string& k : perf::keptCurve())
        kept.push_back({"tolvex, kept " + k, dir + "/mem_tolvex", {"--kept", k}, {}});
    Series a{"tolvex", dir + "/mem_tolvex", {}, {}};
    Series b{"floor", dir + "/mem_floor", sizes, {}};
    // Not the target's floor: the same windows with one line of text each, to
    // tell what any text costs (font configuration, faces, glyph caches).
    std::vector<std::string> textArgs{"--text"};
    // "--text" has to come before the sizes: mem_floor looks for it only in its first argument and
    // reads everything after it as WxH.
    textArgs.insert(textArgs.end(), sizes.begin(), sizes.end());
    Series c{"floor + text", dir + "/mem_floor", textArgs, {}};
    const auto screens = app::screenRegistry();
    // One child of each series per round rather than all runs of one series together, so that a
    // slow change in the state of the machine falls on all of them alike.
    for (int i = 0; i < runs; ++i) {
        a.run(screens.size());
        b.run(screens.size());
        c.run(screens.size());
        for (Series& s : kept)
            s.run(screens.size());
    }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Memory: peak resident (VmHWM), QT_QPA_PLATFORM=%s\n", platform ? platform : "(default)");
    std::printf("medians of %d runs each, in turn; floor: %zu bare windows of the screens' client sizes\n\n", runs,
                sizes.size());
    perf::Table t({"program", "after start-up KiB", "after all screens KiB", "resident at end KiB"});
    for (const Series* s : {&a, &b, &c})
        t.add({s->name, perf::fixed(s->med("hwm_start"), 0), perf::fixed(s->med("hwm_all"), 0),
               perf::fixed(s->med("rss_end"), 0)});
    // A ratio of two medians, not the median of per-run ratios; runs of different programs are not
    // paired.
    auto ratio = [&](const char* f) { return perf::fixed(a.med(f) / b.med(f), 3); };
    t.add({"ratio tolvex / floor", ratio("hwm_start"), ratio("hwm_all"), ratio("rss_end")});
    auto ratioText = [&](const char* f) { return perf::fixed(a.med(f) / c.med(f), 3); };
    t.add({"ratio tolvex / floor + text", ratioText("hwm_start"), ratioText("hwm_all"), ratioText("rss_end")});
    t.print();

    // Where the peak grows: each screen's first showing, in registry order.
    std::printf("\npeak growth at each screen's first showing (KiB, medians)\n\n");
    perf::Table g({"#", "screen", "size", "tolvex", "floor", "tolvex - floor"});
    for (std::size_t i = 0; i < screens.size(); ++i) {
        // The peak only rises within a process, so the difference between neighbouring screens is
        // what screen i added. With peaks of 40,000 and then 41,500 KiB, the second screen gets
        // 1,500; a screen that fits into memory already used gets 0. Row 0 has no predecessor and
        // keeps its whole peak.
        auto growth = [&](const Series& s) {
            const double peak = s.med("hwm_" + std::to_string(i));
            return i == 0 ? peak : peak - s.med("hwm_" + std::to_string(i - 1));
        };
        const double da = growth(a), db = growth(b);
        // screens, sizes and the hwm_ numbers share the index i, which holds only while all of
        // them follow the registry order.
        g.add({std::to_string(i), std::string(screens[i]->form), sizes[i], perf::fixed(da, 0), perf::fixed(db, 0),
               perf::fixed(da - db, 0)});
    }
    g.print();
    std::printf("(row 0 is the whole start-up peak)\n");

    std::printf("\npeak after all screens by the number of hidden screens that keep their drawing buffers"
                "\n(the run time keeps %d)\n\n",
                forms::BufferPolicy::kKeptBuffers);
    perf::Table k({"program", "after all screens KiB", "ratio to floor"});
    // Each kept count is set against the floor without text, the same base as the target below.
    for (const Series& s : kept)
        k.add({s.name, perf::fixed(s.med("hwm_all"), 0), perf::fixed(s.med("hwm_all") / b.med("hwm_all"), 3)});
    k.print();

    // The target judges series a, run without "--kept", and not the best count in the curve. The
    // verdict is only printed; the exit status stays 0.
    const double r = a.med("hwm_all") / b.med("hwm_all");
    using perf::target::kPeakMemoryRatio;
    std::printf("\ntarget: peak after all screens <= %.2f x floor: %.3f %s\n\n", kPeakMemoryRatio, r,
                perf::verdict(r, kPeakMemoryRatio));
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_memory: %s\n", e.what());
    return 1;
}
