#pragma once
// A private X server (Xvfb) with a window manager (openbox) for the tests of
// what a real desktop makes of Foldwise's windows. Started before the
// application object, stopped when the object goes; DISPLAY points at it.
#include <sys/types.h>

#include <string>

class XSession {
public:
    // Starts both and waits until the window manager runs; `screen` is the
    // server's screen as Xvfb takes it.
    explicit XSession(std::string screen = "1366x768x24");
    ~XSession();   // stops both
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Empty when both run; otherwise what went wrong.
    const std::string& Error() const { return error_; }

private:
    void Start();
    bool StartManager();   // false, with the error set, when openbox did not come up
    std::string screen_;
    pid_t server_ = -1;
    pid_t manager_ = -1;
    std::string error_;
};

// Runs xprop with `arguments` on the session's display and gives its output.
std::string Xprop(const std::string& arguments);
