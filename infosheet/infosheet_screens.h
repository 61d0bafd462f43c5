// The description sheet.
#pragma once

#include "forms.h"

namespace screens {

extern const forms::ScreenDesc ProgInfo;

}  // namespace screens
