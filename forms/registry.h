// The screen registry: one entry per screen, its run state, and the
// navigation and end-program actions. Plain logic over the descriptions;
// the windows themselves are made by a ScreenHost.
#pragma once

#include "forms.h"

#include <span>
#include <string_view>
#include <vector>

namespace forms {

enum class RunState { NotCreated, Visible, Hidden };

// What the registry needs of a windowing toolkit.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // Builds the screen's window and controls, invisible. Runs nothing.
    virtual void create(int screen) = 0;
    // Runs the screen's load action (once, right after creation).
    virtual void load(int screen) = 0;
    // Makes the screen visible, in front and active; firstShowing places the
    // focus by the initial focus rule.
    virtual void show(int screen, bool firstShowing) = 0;
    virtual void hide(int screen) = 0;
    // Ends the process at once.
    virtual void end(int exitCode) = 0;
};

class Registry {
public:
    Registry(std::span<const ScreenDesc* const> screens, ScreenHost& host);

    std::span<const ScreenDesc* const> screens() const { return screens_; }
    int indexOf(std::string_view form) const;  // -1 when unknown
    const ScreenDesc& desc(int screen) const { return *screens_[screen]; }
    RunState state(int screen) const { return states_[screen]; }
    RunState state(std::string_view form) const;
    int visibleCount() const;
    bool ended() const { return ended_; }

    // Start-up: creates and shows the first screen.
    void start();
    void show(int screen);
    void hide(int screen);
    void navigate(int own, std::string_view target);
    // own may be -1 when no screen is visible (a failure at start-up).
    void endProgram(int own, int exitCode = 0);
    // Runs the click action of a control of a visible screen.
    void click(int screen, const ControlDesc& control, ScreenAccess& access);

private:
    std::span<const ScreenDesc* const> screens_;
    ScreenHost& host_;
    std::vector<RunState> states_;
    bool ended_ = false;
};

}  // namespace forms
