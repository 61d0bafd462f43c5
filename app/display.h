// Whether the program can open a window at all, checked before QApplication
// is made: without a display Qt's xcb plugin prints a plea to reinstall the
// application and aborts, which tells the user nothing.
#pragma once

#include <optional>
#include <string>

namespace app {

// What decides which display the platform plugin will open.
struct DisplaySetting {
    std::string platform;        // -platform argument, else QT_QPA_PLATFORM; empty: Qt's default
    std::string display;         // -display argument, else DISPLAY; empty: none
    std::string waylandDisplay;  // WAYLAND_DISPLAY; empty: none
};

// The setting of this process: its arguments and its environment.
DisplaySetting displaySetting(int argc, char* argv[]);

// Connects to the X server at display. Nothing when it let us in; else why
// not: the server's own reason when it refused us (an authorization it
// wants), a short cause, or empty when nothing answered.
// A connection made is kept until releaseXProbe(), to be called once Qt has
// made its own: an X server whose last client leaves resets itself and drops
// whoever is connecting meanwhile, which would be Qt.
using XProbe = std::optional<std::string> (*)(const std::string& display);
std::optional<std::string> probeXServer(const std::string& display);
void releaseXProbe();

// One line (without "tolvex: " and newline) saying why no window can be
// opened, or empty when one can or when the platform needs no display
// (offscreen, minimal, a framebuffer). A Wayland compositor is left to Qt;
// an X server is connected to with probe.
std::string displayProblem(const DisplaySetting& setting, XProbe probe = probeXServer);

// Only X11 lets a program place its windows. With no platform chosen, a
// Wayland session whose X server (XWayland) lets us in runs the program on
// X11, so that every screen stands at its place: true when that is so.
bool prefersX11(const DisplaySetting& setting, XProbe probe = probeXServer);

}  // namespace app
