// All fifteen screens in registry order; the first is the start screen.
#pragma once

#include "forms.h"

#include <span>

namespace app {

std::span<const forms::ScreenDesc* const> screenRegistry();

// Sets up what the run time needs before the first screen: application
// name and version, style, the signal
// dispositions.
void prepareApplication();

}  // namespace app
