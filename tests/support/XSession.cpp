#include "XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace {

// Starts `argv` with its output silenced; the pipe end `keep` stays open in it.
pid_t Spawn(const char* const* argv, int keep = -1)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_RDWR);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keep)
                close(fd);
        execvp(argv[0], const_cast<char* const*>(argv));
        _exit(127);
    }
    return pid;
}

bool Running(pid_t pid)
{
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

void Stop(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

XSession::XSession(std::string screen) : screen_(std::move(screen))
{
    Start();
}

XSession::~XSession()
{
    Stop(manager_);
    Stop(server_);
}

void XSession::Start()
{
    // The server picks a free display and writes its number to the pipe.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    const std::string fd = std::to_string(fds[1]);
    const char* server[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen_.c_str(),
                            "-nolisten", "tcp", nullptr};
    server_ = Spawn(server, fds[1]);
    close(fds[1]);
    std::string display;
    pollfd ready{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&ready, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
        display += c;
    close(fds[0]);
    if (display.empty()) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    setenv("DISPLAY", (":" + display).c_str(), 1);

    // On a busy machine openbox now and then quits at once; it is given
    // three chances.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (StartManager())
            return;
    }
}

bool XSession::StartManager()
{
    const char* manager[] = {"openbox", "--sm-disable", nullptr};
    manager_ = Spawn(manager);
    // The window manager runs once it has taken over the windows there were:
    // it announces itself first, and publishes its (empty) client list only
    // at the end of its start-up. A window mapped before that may be taken
    // over without being given the focus.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!Running(manager_)) {
            manager_ = -1;
            error_ = "openbox did not start (is the openbox package installed?)";
            return false;
        }
        if (Xprop("-root _NET_CLIENT_LIST_STACKING").find("window id") != std::string::npos) {
            error_.clear();
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Stop(manager_);
    error_ = "openbox did not finish starting";
    return false;
}

std::string Xprop(const std::string& arguments)
{
    std::string output;
    FILE* pipe = popen(("xprop " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return output;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    pclose(pipe);
    return output;
}
