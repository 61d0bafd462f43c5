// The screens of the shell: title, about, thanks, main menu and
// registration information.
#pragma once

#include "forms.h"

namespace shell {

extern const forms::ScreenDesc Form1Screen;
extern const forms::ScreenDesc Form2Screen;
extern const forms::ScreenDesc Form3Screen;
extern const forms::ScreenDesc MenuScreen;
extern const forms::ScreenDesc reginfoScreen;

}  // namespace shell
