// The screens of the shell: title, about, thanks, main menu and
// registration information.
#pragma once

#include "forms.h"

namespace screens {

extern const forms::ScreenDesc Form1;
extern const forms::ScreenDesc Form2;
extern const forms::ScreenDesc Form3;
extern const forms::ScreenDesc Menu;
extern const forms::ScreenDesc reginfo;

}  // namespace screens
