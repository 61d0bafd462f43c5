#include "look.h"

#include <QColor>

namespace forms {

namespace {

QPalette makeClassicPalette()
{
    const QColor face(0xC0, 0xC0, 0xC0);
    const QColor shadow(0x80, 0x80, 0x80);
    const QColor darkShadow(0x00, 0x00, 0x00);
    const QColor highlight(0xFF, 0xFF, 0xFF);
    const QColor window(0xFF, 0xFF, 0xFF);
    const QColor text(0x00, 0x00, 0x00);
    const QColor selection(0x00, 0x00, 0x80);
    const QColor greyText(0x80, 0x80, 0x80);

    QPalette pal;
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The Windows style draws a raised edge light / dark shadow outside,
        // face / shadow inside; a sunken one shadow / light outside, dark
        // shadow / midlight inside, and takes the Window role for that
        // midlight on fields: both are the 3D light, which is the face.
        pal.setColor(g, QPalette::Window, face);
        pal.setColor(g, QPalette::Button, face);
        pal.setColor(g, QPalette::Midlight, face);
        pal.setColor(g, QPalette::Light, highlight);
        pal.setColor(g, QPalette::Mid, shadow);
        pal.setColor(g, QPalette::Dark, shadow);
        pal.setColor(g, QPalette::Shadow, darkShadow);
        pal.setColor(g, QPalette::Base, window);
        pal.setColor(g, QPalette::AlternateBase, window);
        pal.setColor(g, QPalette::Highlight, selection);
        pal.setColor(g, QPalette::HighlightedText, highlight);
        pal.setColor(g, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        pal.setColor(g, QPalette::ToolTipText, text);
        pal.setColor(g, QPalette::BrightText, highlight);
        pal.setColor(g, QPalette::Link, selection);
        const QColor fore = g == QPalette::Disabled ? greyText : text;
        pal.setColor(g, QPalette::WindowText, fore);
        pal.setColor(g, QPalette::ButtonText, fore);
        pal.setColor(g, QPalette::Text, fore);
        pal.setColor(g, QPalette::PlaceholderText, greyText);
    }
    return pal;
}

}  // namespace

QPalette classicPalette()
{
    // Made once and shared by every control (a QPalette copy shares its
    // colours until one of them is changed).
    static const QPalette pal = makeClassicPalette();
    return pal;
}

void makeCrisp(QFont& f)
{
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
}

}  // namespace forms
