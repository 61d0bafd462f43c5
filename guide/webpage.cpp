// The web-page section: introduction and section page.
#include "guide_screens.h"

namespace screens {

using namespace ::forms;

const ScreenDesc Form6 = {
    .form = "Form6",
    .caption = "How to Promote Your Web Page",
    .client = {345, 420, 9045, 6225},
    .icon = kProgramIcon,
};

const ScreenDesc WWWpromo = {
    .form = "WWWpromo",
    .caption = "Where to Promote Your Web Page",
    .client = {270, 390, 8985, 6285},
    .icon = kProgramIcon,
};

}  // namespace screens
