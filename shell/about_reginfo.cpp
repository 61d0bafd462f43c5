// The "About the Author" and registration-information screens.
#include "shell_screens.h"

namespace screens {

using namespace forms;

const ScreenDesc Form2 = {
    .form = "Form2",
    .caption = "About the Author",
    .client = {1140, 1515, 6825, 4500},
    .icon = kProgramIcon,
};

const ScreenDesc reginfo = {
    .form = "reginfo",
    .caption = "Registration Info",
    .client = {1125, 450, 7740, 6075},
    .icon = kProgramIcon,
};

}  // namespace screens
