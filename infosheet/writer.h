// The description file writer: the seventeen texts of the description sheet
// laid out as file_id.diz, in Windows-1252, saved whole or not at all.
#pragma once

#include "cp1252.h"
#include "fields.h"
#include "layout.h"

#include <QString>

namespace infosheet {

// Where the description file goes: file_id.diz in the home directory
// (c:\file_id.diz on Windows). The home is $HOME when it is absolute, else
// the account's own; empty when there is none.
QString descriptionFilePath();

struct SaveResult {
    bool ok = false;
    QString message;  // on failure: "Cannot write <path>: <cause>"
};

// Writes describe(values) to path, replacing the file whole or not at all: a
// failed save leaves an earlier file as it was and no temporary file behind,
// and names the first cause. A symbolic link at path is written through and
// stays a link; a named pipe, socket or device there is refused. A file
// replaced keeps its owner, group and mode. An empty path (no home) is
// refused.
SaveResult save(const SheetValues& values, const QString& path = descriptionFilePath());

}  // namespace infosheet
