// Times one save of the description file with a long description of
// 10 KB to 10 MB, and the layout alone, and prints the medians.
#include "writer.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Odd, so that one sample stands in the middle: with 21 runs it is index 10, with ten on either
// side.
constexpr int kRuns = 21;

// Calls run kRuns times and returns the middle time in nanoseconds. nth_element sorts only as far
// as needed to put the right value at index kRuns / 2; the rest of the vector stays in no useful
// order.
template <class F>
double medianNs(F&& run)
{
    std::vector<double> times;
    times.reserve(kRuns);
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const auto stop = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
    }
    std::nth_element(times.begin(), times.begin() + kRuns / 2, times.end());
    return times[kRuns / 2];
}

// A long description of n characters: words, line breaks, and now and then
// a character outside ASCII.
QString description(qsizetype n)
{
    const QString chunk = QStringLiteral("Caf\u00E9 \u20AC5 \u4E2D tools for authors. Line ends here.\r\n");
    QString text;
    text.reserve(n);
    while (text.size() + chunk.size() <= n)
        text += chunk;
    // The loop stops before a chunk would pass n, and the padding brings the text to exactly n. A
    // chunk is 46 characters, so for 10,000 the loop adds 217 of them (9,982) and 18 x's follow.
    text += QString(n - text.size(), QChar(u'x'));
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "cannot create a temporary directory\n");
        return 1;
    }
    const QString path = dir.filePath("file_id.diz");

    std::printf("description file writer, median of %d runs\n", kRuns);
    std::printf("%-10s %12s %12s %14s %14s\n", "Ldesc", "file bytes", "save", "save ns/byte", "layout ns/byte");
    for (const qsizetype size : {qsizetype(10'000), qsizetype(100'000), qsizetype(1'000'000), qsizetype(10'000'000)}) {
        infosheet::SheetValues values;
        values["Pname"] = QStringLiteral("Benchmark");
        values["vernum"] = QStringLiteral("1.0");
        values["Ldesc"] = description(size);
        const qsizetype bytes = infosheet::describe(values).size();

        bool ok = true;
        // The call stands left of && so that a failed run does not stop later ones from saving;
        // one failure leaves ok false for good.
        const double save = medianNs([&] { ok = infosheet::save(values, path).ok && ok; });
        if (!ok) {
            // The timed runs keep only the flag, so the save is done once more to get a message to
            // print.
            std::fprintf(stderr, "%s\n", qPrintable(infosheet::save(values, path).message));
            return 1;
        }
        // Volatile, so that the compiler has to keep each result and cannot drop the layout as
        // unused work.
        volatile qsizetype sink = 0;
        const double layout = medianNs([&] { sink = sink + infosheet::describe(values).size(); });

        const QString label = size >= 1'000'000 ? QStringLiteral("%1 MB").arg(size / 1'000'000)
                                                : QStringLiteral("%1 KB").arg(size / 1'000);
        std::printf("%-10s %12lld %9.3f ms %14.2f %14.2f\n", qPrintable(label), static_cast<long long>(bytes),
                    save / 1e6, save / double(bytes), layout / double(bytes));
    }
    return 0;
}
