// First and later showing of each of the fifteen screens, each sample from a
// fresh process (the picture cache and the font caches start empty), the
// screens taken in turn within every round, each run next to the same steps
// on bare windows of the same size (the toolkit's floor). Then the way back
// and the return long after, for each count of hidden screens that keep
// their drawing buffers, next to bare windows that keep theirs.
#include "perfkit.h"
#include "targets.h"

#include "runtime.h"
#include "screens.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// ms per field, one entry per run
using Samples = std::map<std::string, std::vector<double>>;

// Adds one child's figures to the lists of its screen. The totals are summed within the run, from
// the entries just pushed, so the median of a total need not equal the sum of the medians of show
// and paint printed beside it.
void collect(Samples& s, int& waits, const perf::ChildRun& run)
{
    for (const char* f : {"first_show", "first_paint", "later_show", "later_paint"})
        s[f].push_back(perf::ms(std::int64_t(perf::field(run, f))));
    s["first"].push_back(s["first_show"].back() + s["first_paint"].back());
    s["later"].push_back(s["later_show"].back() + s["later_paint"].back());
    // Each showing reports whether its paint had to wait, so one child can add up to two. The
    // caller chooses the counter: one per screen for the program, a single one for all floors.
    waits += int(perf::field(run, "first_waited") + perf::field(run, "later_waited"));
}

// Per screen: ms of the later showing on the way back and long after, one
// entry per run.
struct Returns {
    std::string name;
    std::vector<std::string> args;
    // The outer index is the screen in registry order, the inner one the run.
    std::vector<std::vector<double>> back, old;

    // One child shows all the screens, so a single call appends one value to each screen's two
    // lists.
    void run(const std::string& probe, int screens)
    {
        const perf::ChildRun r = perf::runChild(probe, args);
        // Makes the lists on the first call; later calls pass the same count, and resize then
        // leaves the collected samples alone.
        back.resize(std::size_t(screens));
        old.resize(std::size_t(screens));
        for (int i = 0; i < screens; ++i) {
            auto total = [&](const std::string& f) {
                // Show and paint are added in nanoseconds before the conversion, so the result
                // covers the whole way from the request to the painted window.
                return perf::ms(std::int64_t(perf::field(r, f + "_show") + perf::field(r, f + "_paint")));
            };
            back[i].push_back(total("back_" + std::to_string(i)));
            old[i].push_back(total("old_" + std::to_string(i)));
        }
    }
};

// Smallest and largest of the values added. The starting values lie outside the expected
// milliseconds and ratios, so the first add() replaces both; text() makes sense only after that.
struct Range {
    double low = 1e9, high = 0;
    void add(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
    std::string text(int decimals) const { return perf::fixed(low, decimals) + ".." + perf::fixed(high, decimals); }
};

}  // namespace

int main(int argc, char* argv[])
try {
    const int runs = perf::runs(argc, argv);
    const std::string probe = perf::exeDir() + "/nav_probe";
    const auto screens = app::screenRegistry();
    const int n = int(screens.size());

    // prog, floor and waits have one element per screen, all indexed as in the registry.
    std::vector<Samples> prog(std::size_t(n), Samples{}), floor(std::size_t(n), Samples{});
    std::vector<int> waits(std::size_t(n), 0);
    int floorWaits = 0;
    // The result is thrown away. The run brings the probe and its libraries into the page cache,
    // so that the first measured child does not pay for reading them from disk.
    perf::runChild(probe, {"0"});  // page cache
    // Rounds outside, screens inside, and the floor right after the program for the same screen: a
    // machine that slows down midway then affects all screens and both sides of the comparison,
    // not just those measured last.
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < n; ++i) {
            collect(prog[i], waits[i], perf::runChild(probe, {std::to_string(i)}));
            collect(floor[i], floorWaits, perf::runChild(probe, {std::to_string(i), "floor"}));
        }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Navigation: showing each screen, QT_QPA_PLATFORM=%s\n", platform ? platform : "(default)");
    std::printf("medians of %d fresh processes per screen, each next to a bare window of the same size (floor);\n"
                "ms from hide+show to the end of the first paint. Form1's first showing is the start-up\n"
                "(Runtime::start() and its paint, the toolkit's first text included); its floor is a bare\n"
                "window without text: the start-up table holds the comparison with text\n\n",
                runs);
    using perf::target::kFirstShowingMs, perf::target::kLaterShowingMs;
    perf::Table t({"#", "screen", "first: show", "paint", "total", "floor", "<=" + perf::fixed(kFirstShowingMs, 0) + " ms",
                   "later: show", "paint", "total", "floor", "<=" + perf::fixed(kLaterShowingMs, 0) + " ms"});
    int firstMet = 0, laterMet = 0;
    double worstFirst = 0, worstLater = 0;
    for (int i = 0; i < n; ++i) {
        // Not const, because operator[] of a map may insert. A misspelt field name would therefore
        // create an empty list here rather than raise an error.
        Samples& s = prog[i];
        const double f = perf::median(s["first"]), l = perf::median(s["later"]);
        // The comparison counts as 1 or 0, so this tallies the screens within the target.
        firstMet += f <= kFirstShowingMs;
        laterMet += l <= kLaterShowingMs;
        worstFirst = std::max(worstFirst, f);
        worstLater = std::max(worstLater, l);
        t.add({std::to_string(i), std::string(screens[i]->form), perf::fixed(perf::median(s["first_show"]), 3),
               perf::fixed(perf::median(s["first_paint"]), 3), perf::fixed(f, 3),
               perf::fixed(perf::median(floor[i]["first"]), 3), perf::verdict(f, kFirstShowingMs),
               perf::fixed(perf::median(s["later_show"]), 3), perf::fixed(perf::median(s["later_paint"]), 3),
               perf::fixed(l, 3), perf::fixed(perf::median(floor[i]["later"]), 3), perf::verdict(l, kLaterShowingMs)});
    }
    t.print();
    int allWaits = 0;
    for (int w : waits)
        allWaits += w;
    // Each child paints a first and a later showing, hence the 2: ten runs of fifteen screens give
    // 300 paints on each side.
    std::printf("\npaints that waited for the platform's expose: tolvex %d of %d, floor %d of %d\n", allWaits,
                2 * runs * n, floorWaits, 2 * runs * n);
    std::printf("target: first showing <= %.0f ms: %d of %d screens met (worst %.3f ms)\n", kFirstShowingMs, firstMet, n,
                worstFirst);
    std::printf("target: later showing <= %.0f ms: %d of %d screens met (worst %.3f ms)\n\n", kLaterShowingMs, laterMet,
                n, worstLater);

    // The way back and the return long after: one process per series and
    // run, every screen in it, the series in turn within every run.
    std::vector<Returns> kept;
    // The name is also the key by which the run time's own count is found below, so the two
    // spellings have to stay the same.
    for (const std::string& k : perf::keptCurve())
        kept.push_back({"kept " + k, {"returns", "--kept", k}, {}, {}});
    Returns bare{"floor", {"returns", "floor"}, {}, {}};
    // The floor and each kept count take one process per round, which spreads disturbances over
    // the series as in the first part.
    for (int r = 0; r < runs; ++r) {
        bare.run(probe, n);
        for (Returns& s : kept)
            s.run(probe, n);
    }
    const std::string own = std::to_string(forms::BufferPolicy::kKeptBuffers);
    // Points into kept, so nothing may be added to that vector from here on: growing it could move
    // the elements.
    const Returns* mine = nullptr;
    for (const Returns& s : kept)
        if (s.name == "kept " + own)
            mine = &s;
    // The run time's own count is not measured separately but taken from the curve. If keptCurve()
    // lacks it, there is nothing to hold against the targets, and the benchmark ends with status 1
    // after the first table is already printed.
    if (!mine)
        throw std::runtime_error("the run time's count of kept buffers, " + own + ", is not in the curve");

    std::printf("Later showing of the screen just left (way back: one other screen shown since) and of a screen\n"
                "left long ago (every other screen shown since), ms from hide+show to the end of the paint,\n"
                "medians of %d processes each; floor: bare windows of the same sizes, which keep their buffers;\n"
                "the run time keeps %s hidden screens' buffers\n\n",
                runs, own.c_str());
    using perf::target::kWayBackRatio, perf::target::kLongAgoRatio;
    perf::Table w({"#", "screen", "way back", "floor", "ratio", "long ago", "floor", "ratio"});
    double worstBack = 0, worstOld = 0;
    for (int i = 0; i < n; ++i) {
        const double b = perf::median(mine->back[i]), fb = perf::median(bare.back[i]);
        const double o = perf::median(mine->old[i]), fo = perf::median(bare.old[i]);
        // The worst ratio is kept rather than the largest time, since the target is relative: 3 ms
        // over a floor of 1 ms weighs more than 8 ms over 4 ms.
        worstBack = std::max(worstBack, b / fb);
        worstOld = std::max(worstOld, o / fo);
        w.add({std::to_string(i), std::string(screens[i]->form), perf::fixed(b, 3), perf::fixed(fb, 3),
               perf::fixed(b / fb, 2), perf::fixed(o, 3), perf::fixed(fo, 3), perf::fixed(o / fo, 2)});
    }
    w.print();

    std::printf("\nby the number of hidden screens that keep their buffers: ranges over the screens of the\n"
                "medians (ms) and of their ratios to the floor\n\n");
    perf::Table c({"series", "way back ms", "ratio", "long ago ms", "ratio"});
    // The list holds pointers to bare and kept, so no samples are copied. The vector the lambda
    // returns lives until the loop ends, because the range of a for statement is bound to a
    // reference for its whole length.
    for (const Returns* s : [&] {
             std::vector<const Returns*> all{&bare};
             for (const Returns& k : kept)
                 all.push_back(&k);
             return all;
         }()) {
        // Ranges of the way back in ms and as a ratio, then the same for long ago. The last is
        // spelt orr because "or" is an operator token in C++.
        Range bm, br, om, orr;
        for (int i = 0; i < n; ++i) {
            const double b = perf::median(s->back[i]), o = perf::median(s->old[i]);
            bm.add(b);
            om.add(o);
            // Each screen is divided by its own floor before the range is taken, so the ends of
            // the ratio range may belong to other screens than those of the ms range. The floor
            // row is divided by itself and shows 1.00.
            br.add(b / perf::median(bare.back[i]));
            orr.add(o / perf::median(bare.old[i]));
        }
        c.add({s->name, bm.text(3), br.text(2), om.text(3), orr.text(2)});
    }
    c.print();
    // Both worst ratios come from the run time's own count alone; the other counts in the curve
    // are there for comparison and cannot miss a target.
    std::printf("\ntarget: way back <= %.1f x floor: worst %.2f %s\n", kWayBackRatio, worstBack,
                perf::verdict(worstBack, kWayBackRatio));
    std::printf("target: long ago <= %.1f x floor: worst %.2f %s\n\n", kLongAgoRatio, worstOld,
                perf::verdict(worstOld, kLongAgoRatio));
    // A missed target is visible only in the printed verdicts; a script that looks at the status
    // learns just whether the measuring itself went through.
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_navigation: %s\n", e.what());
    return 1;
}
