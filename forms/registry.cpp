/*
 * Keeps a run state for each screen, by its index in screens_, and calls the ScreenHost to match:
 * create and load once, then show and hide as often as needed. Clicks come in through click(),
 * which navigates, ends the program or runs the control's own action. Once ended_ is set, show and
 * click do nothing.
 */
#include "registry.h"

#include "failure.h"

#include <string>

namespace forms {

Registry::Registry(std::span<const ScreenDesc* const> screens, ScreenHost& host)
    : screens_(screens), host_(host), states_(screens.size(), RunState::NotCreated)
{
}

int Registry::indexOf(std::string_view form) const
{
    for (std::size_t i = 0; i < screens_.size(); ++i)
        if (screens_[i]->form == form)
            return int(i);
    return -1;
}

RunState Registry::state(std::string_view form) const
{
    const int i = indexOf(form);
    return i < 0 ? RunState::NotCreated : states_[i];
}

int Registry::visibleCount() const
{
    int n = 0;
    for (RunState s : states_)
        n += s == RunState::Visible;
    return n;
}

void Registry::start()
{
    // The first screen in the list is the one the program opens with.
    show(0);
}

void Registry::show(int screen)
{
    if (ended_ || states_[screen] == RunState::Visible)
        return;
    const bool first = states_[screen] == RunState::NotCreated;
    if (first) {
        host_.create(screen);
        // Created from here on, even if the load action fails: the screen
        // exists and is never made again.
        states_[screen] = RunState::Hidden;
        host_.load(screen);
    }
    host_.show(screen, first);
    states_[screen] = RunState::Visible;
}

void Registry::hide(int screen)
{
    if (states_[screen] != RunState::Visible)
        return;
    host_.hide(screen);
    states_[screen] = RunState::Hidden;
}

void Registry::navigate(int own, std::string_view target)
{
    // Looked up before anything is hidden, so an unknown name throws with the current screen still
    // visible.
    const int to = indexOf(target);
    if (to < 0)
        throw Failure("No screen named " + std::string(target));
    // Hiding comes first, so a screen that navigates to itself is hidden and shown again instead
    // of being skipped as already visible.
    hide(own);
    show(to);
}

void Registry::endProgram(int own, int exitCode)
{
    if (ended_)
        return;
    // A negative index means that no screen is to be hidden.
    if (own >= 0)
        hide(own);
    // Set before the host is told, so calls that come back during end() find the program ended.
    ended_ = true;
    host_.end(exitCode);
}

void Registry::click(int screen, const ControlDesc& control, ScreenAccess& access)
{
    if (ended_ || states_[screen] != RunState::Visible)
        return;
    switch (control.click.type) {
    case Action::Type::None:
        break;
    case Action::Type::Navigate:
        navigate(screen, control.click.target);
        break;
    case Action::Type::EndProgram:
        endProgram(screen);
        break;
    case Action::Type::Run:
        control.click.run(access);
        break;
    }
}

}  // namespace forms
