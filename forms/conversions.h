// Conversions from the descriptions' units to Qt's, done here and nowhere
// else: twips to pixels, 0x00BBGGRR to QColor, font names and points to the
// substituted family and pixel size.
#pragma once

#include "forms.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

namespace forms {

constexpr int pixels(int twips) { return twips / 15; }
inline QRect pixelRect(const Rect& r) { return {pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height)}; }
// A description's UTF-8 text as a QString.
inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QColor toQColor(Color c);
// "MS Sans Serif" becomes Liberation Sans, "MS Serif" and "Times New Roman"
// Liberation Serif; points become pixels at 96 dots per inch.
QString fontFamily(std::string_view name);
int pixelSize(double points);
QFont toQFont(const Font& f);

}  // namespace forms
