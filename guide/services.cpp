// The pages of the two submission services.
#include "guide_screens.h"

namespace screens {

using namespace ::forms;

const ScreenDesc AddMe = {
    .form = "AddMe",
    .caption = "Registering with AddMe!",
    .client = {120, 405, 9240, 6525},
    .icon = kProgramIcon,
};

const ScreenDesc regit = {
    .form = "regit",
    .caption = "Using Register-It!",
    .client = {1050, 675, 7830, 5940},
    .icon = kProgramIcon,
};

}  // namespace screens
