// describe: prints, as JSON, for tests that drive the built program from
// outside:
//   describe          the fifteen screen descriptions (rectangles in pixels,
//                     as the run time places the widgets; a control inside a
//                     frame in pixels of the client area)
//   describe --sites  the outside sites the guide names
#include "runtime.h"
#include "screens.h"
#include "sites.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <cstring>

namespace {

using forms::pixels;
using forms::toQString;

QJsonObject rect(int x, int y, int w, int h)
{
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// No default here, so a compiler that checks enum switches can point out a new Kind without a
// name. A value outside the enumerators drops out of the switch and gives "?".
const char* kindName(forms::Kind k)
{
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

QJsonArray screens()
{
    QJsonArray screens;
    for (const forms::ScreenDesc* s : app::screenRegistry()) {
        QJsonArray controls;
        for (const forms::ControlDesc& c : s->controls) {
            // A control inside a frame is a child of the frame's widget.
            int x = pixels(c.rect.left), y = pixels(c.rect.top);
            // Both offsets are turned into pixels first and then added, since a child widget is
            // placed by its own pixel position within its parent. At 15 twips to the pixel, a
            // frame at 240 with a child at 480 gives 16 + 32 = 48. When no control has the frame's
            // name, the position stays relative and the name is still printed under "frame".
            if (!c.frame.empty())
                if (const forms::ControlDesc* f = forms::findControl(*s, c.frame)) {
                    x += pixels(f->rect.left);
                    y += pixels(f->rect.top);
                }
            // Stays an empty object for a control without an action, so "click" is there in each
            // entry and a reader tests its keys, not its presence.
            QJsonObject click;
            switch (c.click.type) {
            case forms::Action::Type::None: break;
            case forms::Action::Type::Navigate: click = {{"navigate", toQString(c.click.target)}}; break;
            case forms::Action::Type::EndProgram: click = {{"end", true}}; break;
            case forms::Action::Type::Run: click = {{"run", true}}; break;
            }
            controls.append(QJsonObject{{"id", QString::fromStdString(forms::controlId(c))},
                                        {"name", toQString(c.name)},
                                        {"index", c.index},
                                        {"kind", kindName(c.kind)},
                                        {"rect", rect(x, y, pixels(c.rect.width), pixels(c.rect.height))},
                                        {"frame", toQString(c.frame)},
                                        {"caption", toQString(c.caption)},
                                        {"tabIndex", c.tabIndex},
                                        {"multiLine", c.multiLine},
                                        {"document", toQString(c.document)},
                                        {"click", click}});
        }
        const forms::Rect& r = s->client;
        screens.append(QJsonObject{
            {"form", toQString(s->form)},
            {"caption", toQString(s->caption)},
            {"client", rect(pixels(r.left), pixels(r.top), pixels(r.width), pixels(r.height))},
            {"maximized", s->state == forms::WindowState::Maximized},
            {"controls", controls}});
    }
    return screens;
}

// {"services": {"AddMe": {...}, "RegisterIt": {...}}, "downloads": {"A": {...}, ...}}
QJsonObject sitesTable()
{
    const auto service = [](const guide::sites::Service& s) {
        return QJsonObject{{"name", toQString(s.name)},
                           {"domain", toQString(s.domain)},
                           {"host", toQString(s.host)},
                           {"home", toQString(s.home)}};
    };
    QJsonObject downloads;
    // The letter becomes the key, so of two sites with one letter just the later would remain.
    // QJsonObject sorts its keys, so the output does not show the order of the table.
    for (const guide::sites::DownloadSite* d : guide::sites::kDownloadSites)
        downloads.insert(QString(QChar::fromLatin1(d->letter)), QJsonObject{{"host", toQString(d->host)},
                                                                            {"host2", toQString(d->host2)},
                                                                            {"link", toQString(d->link)},
                                                                            {"email", toQString(d->email)}});
    return {{"services", QJsonObject{{"AddMe", service(guide::sites::kAddMe)}, {"RegisterIt", service(guide::sites::kRegisterIt)}}},
            {"downloads", downloads}};
}

void print(const QJsonDocument& doc)
{
    // toJson gives UTF-8, and writing it by length passes the bytes on without a conversion to the
    // locale's encoding.
    const QByteArray out = doc.toJson(QJsonDocument::Indented);
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
}

}  // namespace

// A valid call prints one JSON document on standard output and returns 0. Other arguments leave
// standard output empty, print the usage on standard error and return 2, so a calling test can
// tell the cases apart by the exit code. No application object is made here, so the tables and
// their helpers have to work without one.
int main(int argc, char** argv)
{
    if (argc == 1) {
        print(QJsonDocument(screens()));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--sites") == 0) {
        print(QJsonDocument(sitesTable()));
        return 0;
    }
    std::fprintf(stderr, "usage: %s [--sites]\n", argv[0]);
    return 2;
}
