// The screens of the web-page and software sections.
#pragma once

#include "forms.h"

namespace screens {

extern const forms::ScreenDesc Form6;
extern const forms::ScreenDesc WWWpromo;
extern const forms::ScreenDesc AddMe;
extern const forms::ScreenDesc regit;
extern const forms::ScreenDesc Form5;
extern const forms::ScreenDesc SoftPromote;
extern const forms::ScreenDesc email;
extern const forms::ScreenDesc forms;
extern const forms::ScreenDesc upload;

}  // namespace screens
