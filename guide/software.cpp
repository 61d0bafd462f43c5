// The software section: introduction and section page.
#include "guide_screens.h"

namespace screens {

using namespace ::forms;

const ScreenDesc Form5 = {
    .form = "Form5",
    .caption = "How to Promote Your Own Programs",
    .client = {525, 435, 8580, 6225},
    .icon = kProgramIcon,
};

const ScreenDesc SoftPromote = {
    .form = "SoftPromote",
    .caption = "Promoting Your Software",
    .client = {480, 375, 8520, 6315},
    .icon = kProgramIcon,
};

}  // namespace screens
