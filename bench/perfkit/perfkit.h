// Small helpers shared by the performance benchmarks: clocks, memory
// counters, child processes, medians and tables. Plain C++ and POSIX, so
// the drivers that start the measured programs stay out of the measure.
#pragma once

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace perf {

// CLOCK_MONOTONIC is one clock for every process of the machine, so a
// child's time stamps can be compared with its parent's.
inline std::int64_t nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline double ms(std::int64_t ns) { return double(ns) / 1e6; }

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 when absent.
inline long statusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The folder of the running executable: the measured programs lie beside
// their driver.
inline std::string exeDir()
{
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0)
        throw std::runtime_error("cannot read /proc/self/exe");
    std::string path(buf, std::size_t(n));
    return path.substr(0, path.rfind('/'));
}

// "--runs N" on the command line, else PERF_RUNS, else the default; never
// fewer than 21.
inline int runs(int argc, char** argv, int fallback = 21)
{
    int n = fallback;
    if (const char* env = std::getenv("PERF_RUNS"))
        n = std::atoi(env);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            n = std::atoi(argv[i + 1]);
    return std::max(n, 21);
}

// "--kept K" on the command line: how many hidden screens keep their drawing
// buffers ("all" for every one); `fallback` when absent.
inline int keptBuffers(int argc, char** argv, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--kept") == 0)
            return std::strcmp(argv[i + 1], "all") == 0 ? 1 << 20 : std::atoi(argv[i + 1]);
    return fallback;
}

// The counts of kept buffers the benchmarks compare, as "--kept" takes them.
inline const std::vector<std::string>& keptCurve()
{
    static const std::vector<std::string> curve{"0", "1", "2", "3", "all"};
    return curve;
}

// One run of a measured program: its standard output and error, and the monotonic
// time just before it was forked.
struct ChildRun {
    std::int64_t forkNs = 0;
    std::string out;
    std::map<std::string, double> fields;  // "name value" lines of the output
};

inline ChildRun runChild(const std::string& program, const std::vector<std::string>& args)
{
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    ChildRun run;
    run.forkNs = nowNs();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);  // Qt's warnings, kept for a failure report
        close(fds[0]);
        close(fds[1]);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0)
        run.out.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed (status " + std::to_string(status) + "):\n" + run.out);
    // Lines "name number"; anything else is a warning of the toolkit.
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, rest;
        double value;
        if (words >> name >> value && !(words >> rest))
            run.fields[name] = value;
    }
    return run;
}

inline double field(const ChildRun& run, const std::string& name)
{
    auto it = run.fields.find(name);
    if (it == run.fields.end())
        throw std::runtime_error("no field " + name + " in:\n" + run.out);
    return it->second;
}

inline std::string fixed(double v, int decimals = 2)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// A text table with columns as wide as their widest cell.
class Table {
public:
    explicit Table(std::vector<std::string> header) : rows_{std::move(header)} {}
    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }
    void print(std::FILE* f = stdout) const
    {
        std::vector<std::size_t> width;
        for (const auto& r : rows_)
            for (std::size_t c = 0; c < r.size(); ++c) {
                if (width.size() <= c)
                    width.push_back(0);
                width[c] = std::max(width[c], r[c].size());
            }
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            for (std::size_t c = 0; c < rows_[i].size(); ++c)
                std::fprintf(f, c == 0 ? "%-*s" : "  %*s", int(width[c]), rows_[i][c].c_str());
            std::fprintf(f, "\n");
            if (i == 0) {
                std::size_t total = 0;
                for (std::size_t w : width)
                    total += w + 2;
                std::fprintf(f, "%s\n", std::string(total - 2, '-').c_str());
            }
        }
    }

private:
    std::vector<std::vector<std::string>> rows_;
};

// "met" or "MISSED" against a target that the figure must not exceed.
inline const char* verdict(double figure, double target) { return figure <= target ? "met" : "MISSED"; }

}  // namespace perf
