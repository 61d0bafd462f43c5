#include "conversions.h"

#include "look.h"

namespace forms {

QColor toQColor(Color c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString fontFamily(std::string_view name)
{
    if (name == "MS Sans Serif")
        return QStringLiteral("Liberation Sans");
    if (name == "MS Serif" || name == "Times New Roman")
        return QStringLiteral("Liberation Serif");
    return toQString(name);
}

int pixelSize(double points)
{
    // 96 dots per inch: 72 points make 96 pixels. 8.25 pt is 11 px, 9.75 is
    // 13, 12 is 16, 13.5 is 18, 15 is 20 and 15.75 is 21.
    return int(points * 96.0 / 72.0);
}

QFont toQFont(const Font& f)
{
    QFont font(fontFamily(f.name));
    font.setPixelSize(pixelSize(f.points));
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    // At their own width: fully hinted, the Liberation faces fit every fixed
    // text into its label and button.
    font.setStyleStrategy(QFont::PreferMatch);
    makeCrisp(font);
    return font;
}

}  // namespace forms
