// The layout of the description file: 25 lines of fixed texts and fields.
#pragma once

#include "fields.h"

#include <QByteArray>

namespace infosheet {

// The exact bytes of the description file for these texts: 25 lines of fixed
// texts and fields, each line ended by CR LF, in Windows-1252.
QByteArray describe(const SheetValues& values);

}  // namespace infosheet
