// Text to Windows-1252, the code page of the description file.
#pragma once

#include <QByteArray>
#include <QStringView>

namespace infosheet {

// Windows-1252 bytes of a text. A character the code page cannot hold (a
// surrogate pair counts as one) becomes one "?", and so do NUL and 0x1A, so
// the result never holds either of those two bytes. CR and LF stay.
QByteArray toWindows1252(QStringView text);
// The same bytes, appended to out.
void appendWindows1252(QByteArray& out, QStringView text);

}  // namespace infosheet
