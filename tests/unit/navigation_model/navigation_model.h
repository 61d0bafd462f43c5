// A model of the program's navigation, read from the screen tables alone:
// which screen is visible (or whether the program has ended) after each
// click on a bound control, and which screens have been created. Tests run
// it beside the program and compare after every step.
#pragma once

#include "forms.h"
#include "registry.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace navmodel {

using Screens = std::span<const forms::ScreenDesc* const>;

// A control with a click action, on its screen.
struct Binding {
    int screen = -1;
    const forms::ControlDesc* control = nullptr;
};

// Every bound control of every screen, in registry and table order.
std::vector<Binding> bindings(Screens screens);

// "Form.Control" or "Form.Control(3)".
std::string nameOf(Screens screens, const Binding& b);

class NavigationModel {
public:
    explicit NavigationModel(Screens screens);

    Screens screens() const { return screens_; }
    int indexOf(std::string_view form) const;  // -1 when unknown

    // Start-up: the first screen of the registry, created and shown.
    void start();
    // The click action of a control of `screen` runs (a click on it, or
    // Enter or Space while it has the focus). Nothing happens unless that
    // screen is the visible one. Returns whether the action ran.
    bool activate(int screen, const forms::ControlDesc& control);
    // The close box of a screen: the program ends.
    void close(int screen);

    bool ended() const { return ended_; }
    // Ended because an action named a screen that does not exist.
    bool failed() const { return failed_; }
    int visible() const { return visible_; }  // -1 when none
    bool created(int screen) const { return created_[std::size_t(screen)]; }
    // The visible form, or "<ended>".
    std::string expected() const;

    // Screens that clicks on bound controls can reach from the start screen.
    std::vector<bool> reachable() const;
    // The shortest chain of bound controls that leads from `from` (the start
    // screen unless given) to `screen`; nullopt when none does.
    std::optional<std::vector<Binding>> pathTo(int screen, int from = 0) const;

private:
    // The navigation action of a bound control of `own`.
    void navigate(int own, std::string_view target);
    void show(int screen);

    Screens screens_;
    std::vector<bool> created_;
    int visible_ = -1;
    bool ended_ = false;
    bool failed_ = false;
};

// What the registry shows in the model's words: the visible form, "<ended>",
// "<none>" when nothing is visible and the program runs, or the visible
// forms joined with "+" when there are several.
std::string observed(const forms::Registry& r);

// The first difference between the model and the registry of the program,
// or "" when they agree: visible screen or end, and which screens exist.
std::string compare(const NavigationModel& m, const forms::Registry& r);

// A copy of screen tables that a test may alter: every screen and every
// control copied, so that a changed row changes only the copy.
class TableCopy {
public:
    explicit TableCopy(Screens screens);
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;

    Screens screens() const { return pointers_; }
    // The copied row of that control; nullptr when there is none.
    forms::ControlDesc* control(std::string_view form, std::string_view name, int index = forms::kNoIndex);

private:
    std::vector<forms::ScreenDesc> screens_;
    std::vector<std::vector<forms::ControlDesc>> controls_;
    std::vector<const forms::ScreenDesc*> pointers_;
};

}  // namespace navmodel
