// The description sheet.
#pragma once

#include "forms.h"

namespace infosheet {

extern const forms::ScreenDesc ProgInfoScreen;

}  // namespace infosheet
