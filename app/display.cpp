#include "display.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#if TOLVEX_X11
#include <xcb/xcb.h>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace app {

namespace {

#if TOLVEX_X11
struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
std::unique_ptr<xcb_connection_t, Disconnect> held;  // see releaseXProbe()
#endif

std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The value of an option Qt takes from the command line, as "-name value"
// or "--name value".
std::string option(int argc, char* argv[], std::string_view name)
{
    std::string found;
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view a = argv[i];
        if (a.starts_with("--"))
            a.remove_prefix(1);
        if (a.size() == name.size() + 1 && a[0] == '-' && a.substr(1) == name)
            found = argv[++i];
    }
    return found;
}

}  // namespace

DisplaySetting displaySetting(int argc, char* argv[])
{
    DisplaySetting s;
    s.platform = option(argc, argv, "platform");
    if (s.platform.empty())
        s.platform = env("QT_QPA_PLATFORM");
    s.display = option(argc, argv, "display");
    if (s.display.empty())
        s.display = env("DISPLAY");
    s.waylandDisplay = env("WAYLAND_DISPLAY");
    return s;
}

std::optional<std::string> probeXServer(const std::string& display)
{
#if TOLVEX_X11
    // A server that refuses the connection has libxcb write its reason to
    // stderr, without a newline; catch it in a pipe to put it into our line.
    // (With stderr closed there is nothing to catch.)
    const int savedErr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    int pipeFds[2] = {-1, -1};
    const bool catching = savedErr >= 0 && pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) == 0
                          && dup2(pipeFds[1], STDERR_FILENO) == STDERR_FILENO;
    int screen = 0;  // asked for, as Qt does, so that a screen the server lacks counts
    xcb_connection_t* c = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(c);
    if (error)
        xcb_disconnect(c);
    else
        held.reset(c);
    std::string said;
    if (catching) {
        dup2(savedErr, STDERR_FILENO);
        char buf[512];
        const ssize_t n = read(pipeFds[0], buf, sizeof buf);
        if (n > 0)
            said.assign(buf, std::size_t(n));
    }
    for (int fd : {savedErr, pipeFds[0], pipeFds[1]})
        if (fd >= 0)
            close(fd);
    while (!said.empty() && (said.back() == '\n' || said.back() == ' '))
        said.pop_back();
    if (!error)
        return std::nullopt;
    if (!said.empty())
        return said;
    switch (error) {
    case XCB_CONN_CLOSED_PARSE_ERR:
        return "not a display name";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return "the server has no such screen";
    default:
        return "";
    }
#else
    (void)display;
    return std::nullopt;
#endif
}

void releaseXProbe()
{
#if TOLVEX_X11
    held.reset();
#endif
}

bool prefersX11(const DisplaySetting& s, XProbe probe)
{
#if TOLVEX_X11
    return s.platform.empty() && !s.waylandDisplay.empty() && !s.display.empty() && !probe(s.display);
#else
    (void)s;
    (void)probe;
    return false;
#endif
}

std::string displayProblem(const DisplaySetting& s, XProbe probe)
{
#if TOLVEX_X11
    // Qt's platform setting is a list, "wayland;xcb", each entry perhaps
    // with arguments after a colon. A plugin we do not know may need no
    // display at all: then it is not ours to judge.
    bool x = s.platform.empty(), wayland = s.platform.empty();
    for (std::string_view rest = s.platform; !rest.empty();) {
        const std::size_t semi = rest.find(';');
        std::string_view entry = rest.substr(0, semi);
        rest = semi == rest.npos ? std::string_view() : rest.substr(semi + 1);
        entry = entry.substr(0, entry.find(':'));
        if (entry == "xcb")
            x = true;
        else if (entry.starts_with("wayland"))
            wayland = true;
        else if (!entry.empty())
            return {};
    }
    if (!x && !wayland)
        return {};
    if (wayland && !s.waylandDisplay.empty())
        return {};
    if (x && !s.display.empty()) {
        const std::optional<std::string> why = probe(s.display);
        if (!why)
            return {};
        return "cannot reach the X server at " + s.display + (why->empty() ? "" : ": " + *why);
    }
    if (x && wayland)
        return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    return (x ? "no display: DISPLAY is not set (platform " : "no display: WAYLAND_DISPLAY is not set (platform ")
           + s.platform + ")";
#else
    (void)s;
    (void)probe;
    return {};
#endif
}

}  // namespace app
