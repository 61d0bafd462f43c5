// The main menu and the thanks screen.
#include "shell_screens.h"

namespace screens {

using namespace forms;

const ScreenDesc Menu = {
    .form = "Menu",
    .caption = "How to Promote....",
    .client = {600, 840, 8880, 5115},
    .icon = kProgramIcon,
};

const ScreenDesc Form3 = {
    .form = "Form3",
    .caption = "THANKS!",
    .client = {675, 420, 8625, 6225},
    .icon = kProgramIcon,
};

}  // namespace screens
