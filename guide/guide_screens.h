// The screens of the web-page and software sections.
#pragma once

#include "forms.h"

namespace guide {

extern const forms::ScreenDesc Form6Screen;
extern const forms::ScreenDesc WWWpromoScreen;
extern const forms::ScreenDesc AddMeScreen;
extern const forms::ScreenDesc regitScreen;
extern const forms::ScreenDesc Form5Screen;
extern const forms::ScreenDesc SoftPromoteScreen;
extern const forms::ScreenDesc emailScreen;
extern const forms::ScreenDesc formsScreen;
extern const forms::ScreenDesc uploadScreen;

}  // namespace guide
