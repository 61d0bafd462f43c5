// Decoded pictures and icons of the program, each read from its resource
// the first time a screen asks for it and kept for the life of the program.
#pragma once

#include <QIcon>
#include <QPixmap>

#include <string_view>

namespace forms {

class PictureCache {
public:
    static QPixmap pixmap(std::string_view resource);  // throws Failure when unreadable
    static QIcon icon(std::string_view resource);
};

}  // namespace forms
