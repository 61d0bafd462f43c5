// First and later showing of each of the fifteen screens, each sample from a
// fresh process (the picture cache and the font caches start empty), the
// screens taken in turn within every round, each run next to the same steps
// on bare windows of the same size (the toolkit's floor).
#include "perfkit.h"

#include "screens.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// ms per field, one entry per run
using Samples = std::map<std::string, std::vector<double>>;

// Adds one probe run to s. Times arrive in nanoseconds and are stored in milliseconds; waits grows
// by 0 to 2, one for each of the two timed paints that had to wait.
void collect(Samples& s, int& waits, const perf::ChildRun& run)
{
    for (const char* f : {"first_show", "first_paint", "later_show", "later_paint"})
        s[f].push_back(perf::ms(std::int64_t(perf::field(run, f))));
    // Must follow the loop, since back() has to be this run's value. Totals are formed per run, so
    // their median can differ from the sum of the printed medians: shows 1, 2, 9 with paints 5, 1,
    // 1 give totals 6, 3, 10 and a median of 6, not 2 + 1.
    s["first"].push_back(s["first_show"].back() + s["first_paint"].back());
    s["later"].push_back(s["later_show"].back() + s["later_paint"].back());
    waits += int(perf::field(run, "first_waited") + perf::field(run, "later_waited"));
}

}  // namespace

int main(int argc, char* argv[])
try {
    const int runs = perf::runs(argc, argv);
    const std::string probe = perf::exeDir() + "/nav_probe";
    const auto screens = app::screenRegistry();
    const int n = int(screens.size());

    // Both are indexed by registry position, like the screen number handed to the probe.
    std::vector<Samples> prog(std::size_t(n), Samples{}), floor(std::size_t(n), Samples{});
    std::vector<int> waits(std::size_t(n), 0);
    // One count for all floor runs, whereas the program's waits are kept per screen and summed
    // before printing.
    int floorWaits = 0;
    // The result is dropped, but a probe that cannot run already throws here.
    perf::runChild(probe, {"0"});  // page cache
    // Rounds are the outer loop, so a screen's samples are spread over the whole benchmark and a
    // brief disturbance does not fall on one screen alone.
    for (int r = 0; r < runs; ++r)
        for (int i = 0; i < n; ++i) {
            collect(prog[i], waits[i], perf::runChild(probe, {std::to_string(i)}));
            // Runs directly after its counterpart, so the two see similar conditions.
            collect(floor[i], floorWaits, perf::runChild(probe, {std::to_string(i), "floor"}));
        }

    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Navigation: showing each screen, QT_QPA_PLATFORM=%s\n", platform ? platform : "(default)");
    std::printf("medians of %d fresh processes per screen, each next to a bare window of the same size (floor);\n"
                "ms from hide+show to the end of the first paint. Form1's first showing is the start-up\n"
                "(Runtime::start() and its paint, the toolkit's first text included); its floor is a bare\n"
                "window without text: the start-up table holds the comparison with text\n\n",
                runs);
    perf::Table t({"#", "screen", "first: show", "paint", "total", "floor", "<=10 ms", "later: show", "paint", "total",
                   "floor", "<=1 ms"});
    int firstMet = 0, laterMet = 0;
    double worstFirst = 0, worstLater = 0;
    for (int i = 0; i < n; ++i) {
        Samples& s = prog[i];
        const double f = perf::median(s["first"]), l = perf::median(s["later"]);
        // The comparison adds 0 or 1. The limits here and in laterMet must match those given to
        // verdict() below, or the summary would contradict the table; a median of exactly 10 ms is
        // met in both.
        firstMet += f <= 10;
        laterMet += l <= 1;
        // The worst figure is the largest median among the screens, not the slowest single sample.
        worstFirst = std::max(worstFirst, f);
        worstLater = std::max(worstLater, l);
        t.add({std::to_string(i), std::string(screens[i]->form), perf::fixed(perf::median(s["first_show"]), 3),
               perf::fixed(perf::median(s["first_paint"]), 3), perf::fixed(f, 3),
               perf::fixed(perf::median(floor[i]["first"]), 3), perf::verdict(f, 10),
               perf::fixed(perf::median(s["later_show"]), 3), perf::fixed(perf::median(s["later_paint"]), 3),
               perf::fixed(l, 3), perf::fixed(perf::median(floor[i]["later"]), 3), perf::verdict(l, 1)});
    }
    t.print();
    int allWaits = 0;
    for (int w : waits)
        allWaits += w;
    // Each process times two paints, a first and a later one: 21 runs of 15 screens make 2 * 21 *
    // 15 = 630.
    std::printf("\npaints that waited for the platform's expose: tolvex %d of %d, floor %d of %d\n", allWaits,
                2 * runs * n, floorWaits, 2 * runs * n);
    std::printf("target: first showing <= 10 ms: %d of %d screens met (worst %.3f ms)\n", firstMet, n, worstFirst);
    std::printf("target: later showing <= 1 ms: %d of %d screens met (worst %.3f ms)\n\n", laterMet, n, worstLater);
    return 0;
} catch (const std::exception& e) {
    // Reached when a probe fails or leaves out a field; the message then carries the child's
    // output. Missed targets do not come here and leave the exit code at 0.
    std::fprintf(stderr, "bench_navigation: %s\n", e.what());
    return 1;
}
