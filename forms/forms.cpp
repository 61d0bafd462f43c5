#include "forms.h"

#include <algorithm>

namespace forms {

std::string controlId(std::string_view name, int index)
{
    std::string id(name);
    if (index != kNoIndex)
        id += '(' + std::to_string(index) + ')';
    return id;
}

const ControlDesc* findControl(const ScreenDesc& s, std::string_view name, int index)
{
    for (const ControlDesc& c : s.controls)
        if (c.name == name && c.index == index)
            return &c;
    return nullptr;
}

std::vector<const ControlDesc*> tabOrder(const ScreenDesc& s)
{
    std::vector<const ControlDesc*> order;
    for (const ControlDesc& c : s.controls)
        if (takesFocus(c.kind))
            order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](const ControlDesc* a, const ControlDesc* b) { return a->tabIndex < b->tabIndex; });
    return order;
}

const ControlDesc* initialFocus(const ScreenDesc& s)
{
    const auto order = tabOrder(s);
    return order.empty() ? nullptr : order.front();
}

}  // namespace forms
