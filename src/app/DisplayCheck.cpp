#include "app/DisplayCheck.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QLibraryInfo>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Opens and closes a connection to the X display; true when it opened. An
// X server that refuses the user gives its reason, which libxcb writes
// straight to standard error; it is caught in reason instead, so that the
// program says what is wrong in one line of its own.
bool xDisplayOpens(const std::string& display, std::string& reason)
{
    int pipeEnds[2];
    const int savedError = dup(STDERR_FILENO);
    const bool caught = savedError >= 0 && pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) == 0;
    if (caught) dup2(pipeEnds[1], STDERR_FILENO);
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (caught) {
        dup2(savedError, STDERR_FILENO);
        close(pipeEnds[1]);
        char buffer[1024];
        ssize_t count;
        while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) reason.append(buffer, std::size_t(count));
        close(pipeEnds[0]);
        while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
        // The server's text, on one line and with no control characters.
        std::replace_if(
            reason.begin(), reason.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }, ' ');
    }
    if (savedError >= 0) close(savedError);
    return opened;
}

// Empty when the X display opens for this user (server there, access
// granted); otherwise why not.
std::string xProblem()
{
    const std::string display = environment("DISPLAY");
    if (display.empty()) return "DISPLAY is not set";
    std::string reason;
    if (xDisplayOpens(display, reason)) return {};
    if (!reason.empty()) return "the X display " + display + " (DISPLAY) does not let this user in (" + reason + ")";
    return "the X display " + display + " (DISPLAY) does not answer or does not let this user in";
}

bool socketAnswers(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answered = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answered;
}

bool waylandPlatformInstalled()
{
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

// Empty when the Wayland compositor's socket answers and Qt can talk to it;
// otherwise why not. Finds the socket as the Wayland client library does.
std::string waylandProblem()
{
    std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    std::string path = name;
    if (path.front() != '/') {
        const std::string runtime = environment("XDG_RUNTIME_DIR");
        if (runtime.empty()) return "XDG_RUNTIME_DIR is not set, so the Wayland display " + name + " cannot be found";
        path = runtime + '/' + name;
    }
    if (!socketAnswers(path)) return "the Wayland display " + name + " (WAYLAND_DISPLAY) does not answer";
    if (!waylandPlatformInstalled()) return "Qt's Wayland platform is not installed (Debian package qt6-wayland)";
    return {};
}

// The platform names in QT_QPA_PLATFORM, a list tried in order ("wayland;xcb"),
// each without its options ("xcb:nomitshm").
std::vector<std::string> requestedPlatforms()
{
    std::vector<std::string> names;
    const std::string list = environment("QT_QPA_PLATFORM");
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(';', start), list.size());
        std::string name = list.substr(start, end - start);
        name = name.substr(0, name.find(':'));
        if (!name.empty()) names.push_back(name);
        start = end + 1;
    }
    return names;
}

bool isWayland(const std::string& platform)
{
    return platform.rfind("wayland", 0) == 0;
}

}  // namespace

DisplayVerdict checkDisplay()
{
    std::vector<std::string> candidates = requestedPlatforms();
    const bool leftToQt = candidates.empty();
    if (leftToQt) {
        if (environment("DISPLAY").empty() && environment("WAYLAND_DISPLAY").empty())
            return {
                "logigram: there is no screen to show the program on (neither DISPLAY nor WAYLAND_DISPLAY is "
                "set): start it in a desktop session, or unseen on a virtual screen with: xvfb-run -a logigram",
                {}};
        candidates = {"xcb"};
        if (!environment("WAYLAND_DISPLAY").empty()) candidates.push_back("wayland");
    }
    std::vector<std::string> answering;
    std::string reasons;
    for (const std::string& platform : candidates) {
        std::string reason;
        if (platform == "xcb")
            reason = xProblem();
        else if (isWayland(platform))
            reason = waylandProblem();
        else
            return {};  // offscreen, VNC and the like: Qt's own to open
        if (reason.empty())
            answering.push_back(platform);
        else
            reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    if (answering.empty())
        return {"logigram: cannot open a window: " + reasons +
                    ". Start it in a desktop session, or unseen on a virtual screen with: xvfb-run -a logigram",
                {}};
    if (leftToQt && answering.size() == 1 && !reasons.empty()) return {{}, isWayland(answering[0]) ? "wayland" : "xcb"};
    return {};
}
