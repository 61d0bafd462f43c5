// Failures that no action traps, and the one report of them.
#pragma once

#include <stdexcept>
#include <string>

namespace forms {

// A failure raised while an action runs or a screen is created.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace forms
