// Huge texts in the description sheet's fields: 64 KB to 10 MB of words
// pasted into a one-line field and into a list's box, and the same sizes of
// one word without a space pasted into the long description. Each point is a
// fresh process (huge_probe); HUGE_RUNS=N takes the median of N.
#include "perfkit.h"
#include "targets.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace {

// The targets, with every text size.
using perf::target::kAnswerMs;
using perf::target::kIdleCpuMs;
using perf::target::kMemoryPerUtf16;

// field and kind go to huge_probe unchanged as its first two arguments, so they must be names it
// accepts.
struct Case {
    const char* field;
    const char* kind;
    const char* what;
};
constexpr Case kCases[] = {
    {"Brief", "words", "one-line field, words"},
    {"Combo1", "words", "list's box, words"},
    {"Ldesc", "solid", "long description, no space"},
};
// Powers of two and their multiples, so the shifts in size() lose nothing: 512 << 10 is 524,288
// characters and prints as "512 K", 1 << 20 prints as "1 M".
constexpr long kSizes[] = {64 << 10, 128 << 10, 256 << 10, 512 << 10, 1 << 20, 2 << 20, 5 << 20, 10 << 20};

std::string size(long chars)
{
    return chars >= (1 << 20) ? std::to_string(chars >> 20) + " M" : std::to_string(chars >> 10) + " K";
}

}  // namespace

int main()
try {
    const char* env = std::getenv("HUGE_RUNS");
    // atoi yields 0 for text that is not a number, and max raises that and negative counts to one
    // run.
    const int runs = std::max(1, env ? std::atoi(env) : 1);
    const std::string probe = perf::exeDir() + "/huge_probe";
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("Huge texts on the description sheet, QT_QPA_PLATFORM=%s; %s of %d fresh process%s per point\n"
                "ms to the end of the paint each step causes; idle: CPU ms over 2 s waiting with the focus in the\n"
                "field; memory: growth of VmRSS (now) and VmHWM (peak) from before the paste, against %.0f x the\n"
                "text in UTF-16\n\n",
                platform ? platform : "(default)", runs > 1 ? "medians" : "one run", runs, runs > 1 ? "es" : "",
                kMemoryPerUtf16);
    perf::Table t({"field", "chars", "paste", "key", "Tab", "leave", "show", "<=100 ms", "idle CPU", "<=20 ms",
                   "RSS MB", "peak MB", "10x MB", "memory"});
    int met = 0, points = 0;
    for (const Case& c : kCases)
        for (long n : kSizes) {
            // One list per measure with one entry per run: 0 to 4 hold the milliseconds of paste,
            // key, tab, leave and show, 5 the idle CPU time, 6 and 7 the growth of resident and
            // peak memory in MB.
            std::vector<std::vector<double>> s(9);
            for (int r = 0; r < runs; ++r) {
                // VmHWM does not fall when memory is given back, so a process used for two sizes
                // would carry the larger peak into the second; hence a new child for each sample.
                const perf::ChildRun run = perf::runChild(probe, {c.field, c.kind, std::to_string(n)});
                int i = 0;
                // The order of these names fixes the slots that the medians below read by number.
                for (const char* f : {"paste", "key", "tab", "leave", "show"})
                    s[i++].push_back(perf::ms(std::int64_t(perf::field(run, f))));
                s[5].push_back(perf::field(run, "idle_cpu_ms"));
                s[6].push_back((perf::field(run, "rss_kib") - perf::field(run, "base_rss_kib")) / 1024);
                // The peak too is taken from the resident size before the paste, so both columns
                // share one starting point.
                s[7].push_back((perf::field(run, "hwm_kib") - perf::field(run, "base_rss_kib")) / 1024);
            }
            double worst = 0;
            // Starts at 1: the paste in slot 0 is shown in the table but does not count towards
            // the answer time.
            for (int i = 1; i < 5; ++i)
                worst = std::max(worst, perf::median(s[i]));
            const double idle = perf::median(s[5]), rss = perf::median(s[6]), peak = perf::median(s[7]);
            // A UTF-16 unit is two bytes, so 1 << 20 characters make 2 MB of text and the limit is
            // twice kMemoryPerUtf16, in MB like the growth it is compared with.
            const double limit = kMemoryPerUtf16 * 2.0 * double(n) / (1 << 20);
            // A point counts as met only when all three hold; the table gives a verdict on each,
            // so a miss can be traced to its cause.
            const bool ok = worst <= kAnswerMs && idle <= kIdleCpuMs && peak <= limit;
            met += ok;
            ++points;
            t.add({c.field, size(n), perf::fixed(perf::median(s[0]), 1), perf::fixed(perf::median(s[1]), 1),
                   perf::fixed(perf::median(s[2]), 1), perf::fixed(perf::median(s[3]), 1),
                   perf::fixed(perf::median(s[4]), 1), perf::verdict(worst, kAnswerMs), perf::fixed(idle, 1),
                   perf::verdict(idle, kIdleCpuMs), perf::fixed(rss, 1), perf::fixed(peak, 1), perf::fixed(limit, 1),
                   perf::verdict(peak, limit)});
        }
    t.print();
    std::printf("\nall three targets met at %d of %d points\n\n", met, points);
    // Missed targets do not change the exit status; only an exception leads to 1.
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "bench_hugetext: %s\n", e.what());
    return 1;
}
