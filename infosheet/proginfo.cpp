// The description sheet.
#include "infosheet_screens.h"

namespace screens {

using namespace forms;

const ScreenDesc ProgInfo = {
    .form = "ProgInfo",
    .caption = "Enter Your Information",
    .client = {210, 420, 9225, 6195},
    .state = WindowState::Maximized,
    .icon = ":/assets/notepad.ico",
};

}  // namespace screens
