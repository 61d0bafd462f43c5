/*
 * Computes from the static screen tables what a program following them should show, and words the
 * difference from a running registry. Screens are handled by their position in the span, so the
 * same number must mean the same screen in model and registry. start() makes screen 0 visible;
 * after that activate() and close() move a small state of visible screen, end flag and creation
 * flags, which expected() and compare() read. The path search uses the tables alone and leaves
 * that state untouched. TableCopy supplies tables whose rows can be changed without touching the
 * originals.
 */
#include "navigation_model.h"

#include <deque>

namespace navmodel {

using forms::Action;

// Each Binding points at a row inside the tables passed in, so those tables must outlive the
// result.
std::vector<Binding> bindings(Screens screens)
{
    std::vector<Binding> out;
    for (std::size_t s = 0; s < screens.size(); ++s)
        for (const forms::ControlDesc& c : screens[s]->controls)
            if (c.click.type != Action::Type::None)
                out.push_back({int(s), &c});
    return out;
}

std::string nameOf(Screens screens, const Binding& b)
{
    return std::string(screens[std::size_t(b.screen)]->form) + "." + forms::controlId(*b.control);
}

// ---------------------------------------------------------------- model

NavigationModel::NavigationModel(Screens screens) : screens_(screens), created_(screens.size(), false) {}

int NavigationModel::indexOf(std::string_view form) const
{
    for (std::size_t i = 0; i < screens_.size(); ++i)
        if (screens_[i]->form == form)
            return int(i);
    return -1;
}

// A creation flag is set here and never cleared, so a screen left by navigation still counts as
// created. The caller passes a valid position.
void NavigationModel::show(int screen)
{
    created_[std::size_t(screen)] = true;
    visible_ = screen;
}

void NavigationModel::start()
{
    if (!screens_.empty())
        show(0);
}

void NavigationModel::navigate(int own, std::string_view target)
{
    if (ended_ || own != visible_)
        return;
    const int to = indexOf(target);
    if (to < 0) {
        // The run time reports the failure and ends the program.
        failed_ = true;
        ended_ = true;
        // No screen is visible after the end; created_ keeps its flags, so compare() can still
        // check which screens exist.
        visible_ = -1;
        return;
    }
    show(to);
}

bool NavigationModel::activate(int screen, const forms::ControlDesc& control)
{
    if (ended_ || screen != visible_)
        return false;
    switch (control.click.type) {
    case Action::Type::Navigate:
        navigate(screen, control.click.target);
        break;
    case Action::Type::EndProgram:
        close(screen);
        break;
    case Action::Type::None:
    case Action::Type::Run:
        // A handler reaches only the texts and lists of its own screen.
        break;
    }
    // True means that the click was accepted, even if the navigation failed or the control has no
    // action.
    return true;
}

void NavigationModel::close(int screen)
{
    if (ended_ || screen != visible_)
        return;
    ended_ = true;
    visible_ = -1;
}

// The end is tested first because visible_ is then -1 and must not be used as an index. For the
// same reason start() must have run on a non-empty span before this is called.
std::string NavigationModel::expected() const
{
    return ended_ ? std::string("<ended>") : std::string(screens_[std::size_t(visible_)]->form);
}

std::optional<std::vector<Binding>> NavigationModel::pathTo(int screen, int from) const
{
    const auto valid = [this](int s) { return s >= 0 && std::size_t(s) < screens_.size(); };
    if (!valid(screen) || !valid(from))
        return std::nullopt;
    // Breadth first; `via` is the binding that first reached a screen.
    std::vector<std::optional<Binding>> via(screens_.size());
    std::vector<bool> seen(screens_.size(), false);
    std::deque<int> queue{from};
    seen[std::size_t(from)] = true;
    while (!queue.empty()) {
        const int s = queue.front();
        queue.pop_front();
        for (const forms::ControlDesc& c : screens_[std::size_t(s)]->controls) {
            if (c.click.type != Action::Type::Navigate)
                continue;
            const int to = indexOf(c.click.target);
            if (to < 0 || seen[std::size_t(to)])
                continue;
            // Marking a screen when it is queued, not when it is taken out, keeps via at the first
            // and therefore shortest way in, and lets loops in the tables terminate.
            seen[std::size_t(to)] = true;
            via[std::size_t(to)] = Binding{s, &c};
            queue.push_back(to);
        }
    }
    if (!seen[std::size_t(screen)])
        return std::nullopt;
    std::vector<Binding> path;
    // Walks back from the goal, putting each step in front. With A to B to C, the goal C gives B's
    // control first, then A's before it. The start has no via entry, so the loop must stop there;
    // a goal equal to the start yields an empty path.
    for (int s = screen; s != from; s = via[std::size_t(s)]->screen)
        path.insert(path.begin(), *via[std::size_t(s)]);
    return path;
}

std::vector<bool> NavigationModel::reachable() const
{
    std::vector<bool> out(screens_.size());
    for (std::size_t i = 0; i < screens_.size(); ++i)
        out[i] = pathTo(int(i)).has_value();
    return out;
}

// ---------------------------------------------------------------- comparison

std::string observed(const forms::Registry& r)
{
    std::string forms;
    for (std::size_t i = 0; i < r.screens().size(); ++i) {
        if (r.state(int(i)) != forms::RunState::Visible)
            continue;
        if (!forms.empty())
            forms += "+";
        forms += std::string(r.desc(int(i)).form);
    }
    // A screen still visible after the end gets its own wording, so it cannot match the model's
    // plain "<ended>".
    if (r.ended())
        return forms.empty() ? "<ended>" : "<ended> with " + forms + " visible";
    return forms.empty() ? "<none>" : forms;
}

std::string compare(const NavigationModel& m, const forms::Registry& r)
{
    const std::string want = m.expected();
    const std::string saw = observed(r);
    if (want != saw)
        return "expected " + want + ", the program shows " + saw;
    // Runs only once the visible state agrees, so a creation difference is reported only when
    // nothing else differs on screen.
    for (std::size_t i = 0; i < r.screens().size(); ++i) {
        const bool exists = r.state(int(i)) != forms::RunState::NotCreated;
        if (exists != m.created(int(i)))
            return std::string(r.desc(int(i)).form) + (exists ? " was created, the model has it not created"
                                                              : " was not created, the model has it created");
    }
    return {};
}

// ---------------------------------------------------------------- copies

TableCopy::TableCopy(Screens screens) : screens_(screens.size()), controls_(screens.size())
{
    // Both vectors have their final size before the loop, so the addresses stored in pointers_
    // stay valid.
    for (std::size_t i = 0; i < screens.size(); ++i) {
        screens_[i] = *screens[i];
        controls_[i].assign(screens[i]->controls.begin(), screens[i]->controls.end());
        // The copied description still refers to the original rows; pointing it at the copied ones
        // makes an edit through control() visible in screens().
        screens_[i].controls = controls_[i];
        pointers_.push_back(&screens_[i]);
    }
}

forms::ControlDesc* TableCopy::control(std::string_view form, std::string_view name, int index)
{
    for (std::size_t i = 0; i < screens_.size(); ++i) {
        if (screens_[i].form != form)
            continue;
        for (forms::ControlDesc& c : controls_[i])
            if (c.name == name && c.index == index)
                return &c;
    }
    return nullptr;
}

}  // namespace navmodel
