// describe: prints the fifteen screen descriptions as JSON (rectangles in
// pixels of the client area, frames resolved), for tests that drive the
// built program from outside.
#include "runtime.h"
#include "screens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// Takes twips and gives whole pixels, each number divided separately with the remainder dropped: a
// width of 7200 becomes 480.
QJsonObject rect(int left, int top, int width, int height)
{
    return {{"x", left / 15}, {"y", top / 15}, {"w", width / 15}, {"h", height / 15}};
}

const char* kindName(forms::Kind k)
{
    // There is no default case, so a compiler that checks switches over enumerations can point out
    // a kind added later without a name here.
    switch (k) {
    case forms::Kind::Label: return "label";
    case forms::Kind::Button: return "button";
    case forms::Kind::Picture: return "picture";
    case forms::Kind::Frame: return "frame";
    case forms::Kind::TextBox: return "textbox";
    case forms::Kind::ComboBox: return "combobox";
    case forms::Kind::LinkDoc: return "linkdoc";
    }
    return "?";
}

}  // namespace

// Only reads the static descriptions and creates no widget, so it needs no QApplication. Screens
// and controls keep the order of the registry and of each description.
int main()
{
    QJsonArray screens;
    for (const forms::ScreenDesc* s : app::screenRegistry()) {
        QJsonArray controls;
        for (const forms::ControlDesc& c : s->controls) {
            int left = c.rect.left, top = c.rect.top;
            if (!c.frame.empty())
                if (const forms::ControlDesc* f = forms::findControl(*s, c.frame)) {
                    // A control in a frame is placed relative to that frame, so the frame's corner
                    // is added while both are still twips: 240 plus 480 gives 720, which is pixel
                    // 48. Only one level is followed, and a frame name that is not found leaves
                    // the control's own position.
                    left += f->rect.left;
                    top += f->rect.top;
                }
            // Stays an empty object for a control without a click action; otherwise its single key
            // tells the kind of action.
            QJsonObject click;
            switch (c.click.type) {
            case forms::Action::Type::None: break;
            case forms::Action::Type::Navigate: click = {{"navigate", forms::toQString(c.click.target)}}; break;
            case forms::Action::Type::EndProgram: click = {{"end", true}}; break;
            case forms::Action::Type::Run: click = {{"run", true}}; break;
            }
            // The frame's name is still written although the rectangle already includes its
            // offset, so a reader must not add it again. An index of kNoIndex is written as its
            // plain number.
            controls.append(QJsonObject{{"name", forms::toQString(c.name)},
                                        {"index", c.index},
                                        {"kind", kindName(c.kind)},
                                        {"rect", rect(left, top, c.rect.width, c.rect.height)},
                                        {"frame", forms::toQString(c.frame)},
                                        {"caption", forms::toQString(c.caption)},
                                        {"tabIndex", c.tabIndex},
                                        {"multiLine", c.multiLine},
                                        {"document", forms::toQString(c.document)},
                                        {"click", click}});
        }
        screens.append(QJsonObject{
            {"form", forms::toQString(s->form)},
            {"caption", forms::toQString(s->caption)},
            {"client", rect(s->client.left, s->client.top, s->client.width, s->client.height)},
            {"maximized", s->state == forms::WindowState::Maximized},
            {"controls", controls}});
    }
    const QByteArray out = QJsonDocument(screens).toJson(QJsonDocument::Indented);
    // Written by size, as UTF-8 bytes, with no conversion for the terminal.
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    return 0;
}
