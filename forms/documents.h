// The link documents handed to the desktop: each stored document is written
// out unchanged to a folder private to the user, in the user's cache, and
// that file is what the desktop's web browser opens.
#pragma once

#include <QString>

namespace forms {

// "documents" in the application's folder of the user's cache
// ($XDG_CACHE_HOME when it is absolute, else ~/.cache). Empty when there is
// no such place.
QString documentDirectory();

struct DocumentCopy {
    bool ok = false;
    QString path;     // the written file
    QString message;  // on failure: "Cannot open <label>: <cause>"
};

// Writes the stored document ":/assets/<label>" unchanged to a new file named
// <label> in documentDirectory() (made, or narrowed, to mode 0700, and
// opened without following links), replacing whatever stood at that name,
// and checks its bytes.
DocumentCopy writeOutDocument(const QString& label);

}  // namespace forms
