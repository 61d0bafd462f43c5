// The site pages of the three submission methods.
#include "guide_screens.h"

namespace screens {

using namespace ::forms;

const ScreenDesc email = {
    .form = "email",
    .caption = "Emailing Your File",
    .client = {510, 375, 8595, 6255},
    .icon = kProgramIcon,
};

const ScreenDesc forms = {
    .form = "forms",
    .caption = "Filling Out Forms",
    .client = {300, 420, 9075, 6285},
    .icon = kProgramIcon,
};

const ScreenDesc upload = {
    .form = "upload",
    .caption = "Uploading Your File",
    .client = {510, 390, 8685, 6315},
    .icon = kProgramIcon,
};

}  // namespace screens
