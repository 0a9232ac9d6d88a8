// Whole-process start-up: the real Foldwise against the Qt baseline program
// (bench_baseline, same window size, font and widget count), each timed from
// just before exec until its first painted frame has gone to the window
// system, and its peak resident memory up to then. The frame is caught by
// the preloaded probe (FirstFrameProbe), so Foldwise runs unchanged, with a
// settings file of its own in a scratch folder. Pairs are interleaved, the
// order alternating, on Qt's offscreen platform and on X11 under Xvfb.
//
//   bench_startup [pairs]        (default 101)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Run {
    double ms = 0;
    double rssMiB = 0;
    long long widgets = 0;
};

struct Program {
    std::string name;
    fs::path exe;
    std::string probeClass;
    std::vector<std::string> extraEnv;
};

class Bench {
public:
    Bench(fs::path probe, fs::path scratch) : probe_(std::move(probe)), scratch_(std::move(scratch)) {}

    // One start of the program on the platform; nullopt when it never painted.
    std::optional<Run> Start(const Program& program, const std::vector<std::string>& platformEnv)
    {
        const fs::path out = scratch_ / "probe.out";
        fs::remove(out);
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("QT_", 0) == 0 || entry.rfind("DISPLAY=", 0) == 0 ||
                entry.rfind("LD_PRELOAD=", 0) == 0 || entry.rfind("XDG_RUNTIME_DIR=", 0) == 0)
                continue;
            env.push_back(entry);
        }
        env.push_back("LD_PRELOAD=" + probe_.string());
        env.push_back("FOLDWISE_PROBE_CLASS=" + program.probeClass);
        env.push_back("FOLDWISE_PROBE_OUT=" + out.string());
        env.push_back("XDG_RUNTIME_DIR=" + scratch_.string());
        env.insert(env.end(), platformEnv.begin(), platformEnv.end());
        env.insert(env.end(), program.extraEnv.begin(), program.extraEnv.end());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        std::string exe = program.exe.string();
        char* argv[] = {exe.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

        const long long start = NowNs();
        pid_t pid = 0;
        const int failed = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (failed != 0)
            throw std::runtime_error("cannot start " + exe);

        int status = 0;
        rusage usage{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                wait4(pid, &status, 0, &usage);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        long long frame = 0;
        Run run;
        std::ifstream in(out);
        if (!(in >> frame >> run.widgets)) {
            std::fprintf(stderr, "%s: no frame (exit status %d)\n", program.name.c_str(), status);
            return std::nullopt;
        }
        run.ms = static_cast<double>(frame - start) / 1e6;
        run.rssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
        return run;
    }

private:
    fs::path probe_;
    fs::path scratch_;
};

// An Xvfb of our own; its display number comes back through -displayfd.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe");
        std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1920x1200x24",
                                         "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start Xvfb");
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        // The number and its newline may come in separate writes; closing
        // the pipe before the newline has arrived kills Xvfb.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb gave no display");
        display_ = ":" + number;
        // The display is announced a moment before every client is taken.
        for (int i = 0; i < 100 && !fs::exists("/tmp/.X11-unix/X" + number); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ~Xvfb()
    {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

void Measure(Bench& bench, const char* title, const std::vector<std::string>& platformEnv,
             const Program& foldwise, Program baseline, int pairs)
{
    // Foldwise's widget total at its first frame sets the baseline's.
    const std::optional<Run> probe = bench.Start(foldwise, platformEnv);
    if (!probe)
        throw std::runtime_error(std::string(title) + ": Foldwise painted no frame");
    baseline.extraEnv.push_back("FOLDWISE_BASELINE_WIDGETS=" + std::to_string(probe->widgets));
    for (int i = 0; i < 2; ++i) {   // warm the caches of both
        bench.Start(baseline, platformEnv);
        bench.Start(foldwise, platformEnv);
    }

    std::vector<double> f, b, ratios, fRss, bRss;
    long long baselineWidgets = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        std::optional<Run> rf, rb;
        if (pair % 2 == 0) {
            rf = bench.Start(foldwise, platformEnv);
            rb = bench.Start(baseline, platformEnv);
        } else {
            rb = bench.Start(baseline, platformEnv);
            rf = bench.Start(foldwise, platformEnv);
        }
        if (!rf || !rb)
            throw std::runtime_error(std::string(title) + ": a start painted no frame");
        f.push_back(rf->ms);
        b.push_back(rb->ms);
        ratios.push_back(rf->ms / rb->ms);
        fRss.push_back(rf->rssMiB);
        bRss.push_back(rb->rssMiB);
        baselineWidgets = rb->widgets;
    }
    std::printf("start-up %-10s pairs %d  widgets %lld/%lld  Foldwise %.1f ms  Qt baseline %.1f ms"
                "  ratio %.3f (median of pair ratios %.3f)\n",
                title, pairs, probe->widgets, baselineWidgets, Median(f), Median(b),
                Median(f) / Median(b), Median(ratios));
    std::printf("peak RSS %-10s Foldwise %.1f MiB  Qt baseline %.1f MiB  ratio %.3f\n", title,
                Median(fRss), Median(bRss), Median(fRss) / Median(bRss));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 101;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    const fs::path probe = here / "libfirst_frame_probe.so";
    const fs::path baselineExe = here / "bench_baseline";
    const fs::path foldwiseExe = here.parent_path() / "app" / "foldwise";

    std::string pattern = (fs::temp_directory_path() / "foldwise-startup-XXXXXX").string();
    const fs::path scratch = mkdtemp(pattern.data());
    // Foldwise keeps its settings beside itself: a copy of the program in the
    // scratch folder, with a typical settings file.
    fs::copy_file(foldwiseExe, scratch / "foldwise");
    std::ofstream(scratch / "Foldwise.ini")
        << "[Version]\nNo=1.21\n[MainWindow]\nWidth=640\nHeight=460\nTop=107\nLeft=200\n"
           "[Setting]\nEnv=2\nPaper=2\nZip=1\nOffSetX=3\nOffSetY=-2\nMaisuu=2\n";
    // The copy (and whatever else is waiting) goes to disk now, not in the
    // middle of the measurement, where writing it back slowed some starts.
    sync();

    int status = 0;
    try {
        Bench bench(probe, scratch);
        const Program foldwise{"Foldwise", scratch / "foldwise", "TPaintBox", {}};
        const Program baseline{"baseline", baselineExe, "BaselinePreview", {}};
        Measure(bench, "offscreen", {"QT_QPA_PLATFORM=offscreen"}, foldwise, baseline, pairs);
        Xvfb xvfb;
        Measure(bench, "X11/Xvfb", {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + xvfb.Display()}, foldwise,
                baseline, pairs);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        status = 1;
    }
    fs::remove_all(scratch);
    return status;
}
