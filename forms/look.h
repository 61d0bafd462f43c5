// The look of the screens' own platform, set by the program so that it is
// the same on every desktop: the classic standard scheme of system colours,
// and text drawn without smoothing and fully hinted.
#pragma once

#include <QFont>
#include <QPalette>

namespace forms {

// The system colours of every control: button face, 3D light, highlight,
// shadow, dark shadow, window, text, selection and grey text.
QPalette classicPalette();

// Sets f to draw its text crisp: no antialiasing, full hinting.
void makeCrisp(QFont& f);

}  // namespace forms
