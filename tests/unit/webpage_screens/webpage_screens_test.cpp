// The four screens of the web-page section as data, no display: every
// control row, the stacking order, the tab indexes, the bindings, and where
// the rectangles stand against each other.
#include "runtime.h"
#include "guide_screens.h"
#include "sites.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace forms;

namespace {

// Prefix for failure messages: the form's name, a dot, then the control's id, so a failure inside
// a loop over many rows still says which control it was.
QString who(const ScreenDesc& s, const ControlDesc& c)
{
    return forms::toQString(s.form) + "." + QString::fromStdString(controlId(c));
}

// The str overloads turn a field into text for SAME's messages. The macro pastes the bare name str
// into a call, so the field's type picks the overload.
QString str(const Rect& r)
{
    return QString("{%1, %2, %3, %4}").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

// Bold and underline appear only when set, so the Exit button's font reads "MS Serif 9.75 bold".
QString str(const Font& f)
{
    return QString("%1 %2%3%4").arg(forms::toQString(f.name)).arg(f.points).arg(f.bold ? " bold" : "").arg(f.underline ? " ul" : "");
}

// Text for messages only; SAME compares the Action values themselves, not these strings.
QString str(const Action& a)
{
    switch (a.type) {
    case Action::Type::None:
        return "none";
    case Action::Type::Navigate:
        return "navigate " + forms::toQString(a.target);
    case Action::Type::EndProgram:
        return "end";
    case Action::Type::Run:
        return "run";
    }
    // Reached only by a value outside the four cases. Without a default label, the compiler can
    // warn when a new action type is not handled here.
    return {};
}

// Compares one field and names it in the message, actual value first. It relies on variables
// called screen, expected and actual where it is used, and show may be a function name or a
// lambda. QVERIFY2 returns on failure, so the first differing field ends the enclosing function.
#define SAME(field, show)                                                                                        \
    QVERIFY2(actual.field == expected.field,                                                                     \
             qPrintable(who(screen, expected) + " " #field ": " + show(actual.field) + " != " + show(expected.field)))

// Taking long long lets one function print the differing integer fields.
QString num(long long v) { return QString::number(v); }

// Compares one expected row with the screen's control of the same name and index. A failed check
// returns from this function, not from the test that called it, so the loop in controls() goes on
// and one run can report a difference in several rows. Fields a row leaves out are compared too,
// at their ControlDesc defaults.
void compareRow(const ScreenDesc& screen, const ControlDesc& expected)
{
    const ControlDesc* found = findControl(screen, expected.name, expected.index);
    // Has to come before the dereference below: on a missing control it returns with a message.
    QVERIFY2(found, qPrintable("missing " + who(screen, expected)));
    const ControlDesc& actual = *found;
    SAME(kind, [](Kind k) { return num(int(k)); });
    SAME(rect, str);
    SAME(caption, forms::toQString);
    // Colours print in hexadecimal to match the way the tables write them; 0x0000FF00 shows as
    // ff00.
    SAME(fore, [](Color c) { return QString::number(c, 16); });
    SAME(back, [](Color c) { return QString::number(c, 16); });
    SAME(align, [](Align a) { return num(int(a)); });
    SAME(font, str);
    SAME(tabIndex, num);
    SAME(picture, forms::toQString);
    SAME(pictureMode, [](PictureMode m) { return num(int(m)); });
    SAME(frame, forms::toQString);
    SAME(multiLine, num);
    SAME(document, forms::toQString);
    SAME(inertSetting, num);
    SAME(click, str);
}

// Rows as the section's screens have them, in their tab order.
const std::string kIntro2 = std::string("Thanks to sites such as ") + std::string(guide::sites::kAddMe.domain) + " and " +
                            std::string(guide::sites::kRegisterIt.domain) +
                            ", you can submit your site information to over 34 different search engines all for "
                            "free.  It is possible to go to each individual site and register your web page, but "
                            "that would be very tedious and time consuming.";

// Fields not named here keep their defaults and are still checked. The second row reads kIntro2,
// which must stay defined above this array: objects at namespace scope in one file are initialised
// from top to bottom, and a row built earlier would read a string not yet constructed.
const ControlDesc kForm6[] = {
    {.name = "Label1", .index = 0, .rect = {1080, 1800, 6855, 1215},
     .caption = "Here you will find the information needed to get your site recognized on over 35 different search "
                "engines, including Yahoo, Excite, Hotbot, AltaVista, Lycos, Infoseek and many others.  The best "
                "thing about it is not only is this free, but its also very quick and easy to do.",
     .fore = 0x0000FF00, .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 0},
    {.name = "Label1", .index = 1, .rect = {1200, 3240, 6855, 1215}, .caption = kIntro2, .fore = 0x0000FF00,
     .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 1},
    {.name = "Command1", .kind = Kind::Button, .rect = {2880, 4680, 3375, 615}, .caption = "Click Here to Continue",
     .font = {"MS Serif", 9.75}, .tabIndex = 2, .click = {Action::Type::Navigate, "WWWpromo"}},
    {.name = "Command2", .kind = Kind::Button, .rect = {3600, 5520, 2055, 495}, .caption = "Return to Main Menu",
     .font = {"MS Serif", 9.75}, .tabIndex = 3, .click = {Action::Type::Navigate, "Menu"}},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1440, 240, 5940, 1080}, .picture = ":/assets/web_banner.jpg"},
};

// Label2 has indexes 0 and 2 and no 1, and Command2 has index 0 although it stands alone; lookups
// need these exact values. OLE1's rectangle is relative to Frame1, so its {480, 360} lies at 3720
// + 480 = 4200 and 4440 + 360 = 4800 on the screen.
const ControlDesc kWWWpromo[] = {
    {.name = "Label1", .rect = {1080, 1440, 6855, 855},
     .caption = "These 2 sites, AddMe and Register-It, will be featured in this program because they are quick, "
                "easy, and free.  The combined efforts of these sites will get your web page recognized on well "
                "over 30 different search engines.",
     .fore = 0x00FFFF00, .back = 0, .align = Align::Center, .font = {"MS Serif", 9.75}, .tabIndex = 0},
    {.name = "Command1", .kind = Kind::Button, .rect = {2160, 4560, 615, 495}, .caption = "Info", .tabIndex = 1,
     .click = {Action::Type::Navigate, "AddMe"}},
    {.name = "Label2", .index = 0, .rect = {720, 3720, 3495, 615},
     .caption = "Click below to see how to add your site to AddMe!", .fore = 0x000000FF, .back = 0,
     .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 2},
    {.name = "Label2", .index = 2, .rect = {5040, 3720, 3615, 615},
     .caption = "Click below to see how to add your site to Reigster-It!", .fore = 0x000000FF, .back = 0,
     .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 3},
    {.name = "Command2", .index = 0, .kind = Kind::Button, .rect = {6600, 4560, 615, 495}, .caption = "Info",
     .tabIndex = 4, .click = {Action::Type::Navigate, "regit"}},
    {.name = "Command3", .kind = Kind::Button, .rect = {8040, 5520, 735, 615}, .caption = "Exit",
     .font = {"MS Serif", 9.75, true}, .tabIndex = 5, .click = {Action::Type::Navigate, "Form3"}},
    {.name = "Frame1", .kind = Kind::Frame, .rect = {3720, 4440, 1695, 1335}, .caption = "Links to these sites",
     .fore = 0x0000FF00, .back = 0, .tabIndex = 6},
    {.name = "Command4", .kind = Kind::Button, .rect = {5880, 5520, 1935, 615}, .caption = "Return to Main Menu",
     .font = {"MS Serif", 9.75}, .tabIndex = 7, .click = {Action::Type::Navigate, "Menu"}},
    {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {480, 360, 735, 615}, .tabIndex = 8, .frame = "Frame1",
     .document = "web.html"},
    {.name = "Image3", .kind = Kind::Picture, .rect = {1440, 120, 5940, 1080}, .picture = ":/assets/web_banner.jpg"},
    {.name = "Image1", .kind = Kind::Picture, .rect = {480, 2400, 3750, 1245}, .picture = ":/assets/addme_logo.gif"},
    {.name = "Image2", .kind = Kind::Picture, .rect = {5280, 2520, 3120, 1005},
     .picture = ":/assets/registerit_logo.gif"},
};

// Label1(2) ends at 3240 + 1455 = 4695 while Image3 starts at 4680, so the two share a strip 15
// high. kScreens lists that strip as an expected overlap; moving either control means changing the
// entry there as well.
const ControlDesc kAddMe[] = {
    {.name = "Label1", .index = 0, .rect = {600, 120, 3015, 375}, .caption = "How to register with",
     .fore = 0x00FF0000, .back = 0, .align = Align::Center, .font = {"MS Serif", 15}, .tabIndex = 0},
    {.name = "Label1", .index = 1, .rect = {240, 2280, 4095, 735},
     .caption = "First off, fill out the Page Information form seen to the right ==>.", .fore = 0x0000FF00,
     .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 1},
    {.name = "Label1", .index = 2, .rect = {240, 3240, 4095, 1455},
     .caption = "Next, find this button pictured below and click it.  This will take you to a list of 34 different "
                "sites where you can register your web page.",
     .fore = 0x0000FFFF, .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 2},
    {.name = "Command1", .kind = Kind::Button, .rect = {6480, 5520, 1815, 615}, .caption = "Return to Main Menu",
     .font = {"MS Sans Serif", 8.25}, .tabIndex = 3, .click = {Action::Type::Navigate, "WWWpromo"}},
    {.name = "Label1", .index = 3, .rect = {6000, 4320, 2895, 1095},
     .caption = "Thats it!  Just follow the On-Screen Instructions and you're finished.", .fore = 0x00FFFF00,
     .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 4},
    {.name = "Image1", .kind = Kind::Picture, .rect = {240, 600, 3750, 1245}, .picture = ":/assets/addme_logo.gif"},
    {.name = "Image2", .kind = Kind::Picture, .rect = {4680, 360, 4380, 3660}, .picture = ":/assets/page_info.gif",
     .pictureMode = PictureMode::Bordered},
    {.name = "Image3", .kind = Kind::Picture, .rect = {0, 4680, 5895, 1455}, .picture = ":/assets/submit_button.gif",
     .pictureMode = PictureMode::StretchedBordered},
};

// Label1 takes its caption from the site table, as the screen is expected to, so a new host name
// needs no edit here. regitShowsTheHostFromTheSiteTable() checks the form of that name.
const ControlDesc kRegit[] = {
    {.name = "Command1", .kind = Kind::Button, .rect = {6960, 5160, 735, 615}, .caption = "Exit",
     .font = {"MS Serif", 9.75, true}, .tabIndex = 0, .click = {Action::Type::Navigate, "Form3"}},
    {.name = "Command2", .kind = Kind::Button, .rect = {4800, 5160, 1935, 615}, .caption = "Return to Main Menu",
     .font = {"MS Serif", 9.75}, .tabIndex = 1, .click = {Action::Type::Navigate, "WWWpromo"}},
    {.name = "Label1", .rect = {2400, 1320, 2895, 375}, .caption = guide::sites::kRegisterIt.host, .fore = 0x0000FF00,
     .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 2},
    {.name = "Label2", .rect = {360, 1800, 6975, 1455},
     .caption = "On the main page you will see a list of items to choose from.  Just click the !Register-It! Free "
                "link (like the one seen below) and it will take you to a form you must fill out which will give "
                "Register-It all the information about your page.  Then you just follow the onscreen "
                "instructions and you're done!",
     .fore = 0x000000FF, .back = 0, .align = Align::Center, .font = {"MS Serif", 12}, .tabIndex = 3},
    {.name = "Image1", .kind = Kind::Picture, .rect = {2280, 240, 3120, 1005},
     .picture = ":/assets/registerit_logo.gif"},
    {.name = "Image2", .kind = Kind::Picture, .rect = {1320, 3480, 5220, 1035}, .picture = ":/assets/free_link.gif"},
};

// All that is expected of one screen. The rows are in tab order and the screen's own list is in
// stacking order, which is why stacking is written out separately.
struct Expected {
    const ScreenDesc* screen;
    std::string_view caption;
    // rectanglesInsideAndApart() uses just the width and height of the screen's client area,
    // because control positions count from its top left corner.
    Rect client;
    // A view of one of the arrays above, not a copy; they have static storage and so outlive it.
    std::span<const ControlDesc> rows;
    // Top-most first, as "Name" or "Name(index)".
    std::vector<QString> stacking;
    // Pairs of controls (outside frames) whose rectangles meet, and where.
    std::vector<std::pair<QString, Rect>> overlaps;
};

// The data-driven tests receive a position in this array, so a screen added here is picked up by
// each of them. An empty overlaps list means that no two controls outside frames may meet.
const Expected kScreens[] = {
    {&guide::Form6Screen, "How to Promote Your Web Page", {345, 420, 9045, 6225}, kForm6,
     {"Label1(0)", "Label1(1)", "Command1", "Command2", "Image1"}, {}},
    {&guide::WWWpromoScreen, "Where to Promote Your Web Page", {270, 390, 8985, 6285}, kWWWpromo,
     {"Label1", "Command1", "Label2(0)", "Label2(2)", "Command2(0)", "Command3", "Frame1", "Command4", "OLE1",
      "Image3", "Image1", "Image2"},
     {}},
    {&guide::AddMeScreen, "Registering with AddMe!", {120, 405, 9240, 6525}, kAddMe,
     {"Command1", "Label1(3)", "Label1(2)", "Label1(1)", "Label1(0)", "Image3", "Image2", "Image1"},
     {{"Label1(2) over Image3", {240, 4680, 4095, 15}}}},
    {&guide::regitScreen, "Using Register-It!", {1050, 675, 7830, 5940}, kRegit,
     {"Command2", "Command1", "Label2", "Label1", "Image2", "Image1"}, {}},
};

// Gives the same spelling as the stacking and overlaps lists: "Label1(0)" with an index, plain
// "Command1" without.
QString nameOf(const ControlDesc& c)
{
    return QString::fromStdString(controlId(c));
}

// Writes the shared area to out and returns true, or returns false and leaves out untouched.
bool intersect(const Rect& a, const Rect& b, Rect* out)
{
    // The shared area runs from the larger left and top to the smaller right and bottom. For
    // Label1(2) and Image3 of kAddMe that is 240, 4680 to 4335, 4695, which gives {240, 4680,
    // 4095, 15}.
    const int l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    const int r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    // With >= rectangles that merely touch along an edge do not count as meeting, and neither does
    // one of zero width or height.
    if (l >= r || t >= bt)
        return false;
    *out = {l, t, r - l, bt - t};
    return true;
}

}  // namespace

// Qt Test pairs a slot with the one of the same name plus _data. The five slots paired this way
// run once for each entry of kScreens, and the last slot, which has no data, runs once.
class WebpageScreensTest : public QObject {
    Q_OBJECT
private slots:
    void screens_data()
    {
        QTest::addColumn<int>("i");
        // The row is labelled with the form's name. newRow reads a C string up to its terminating
        // zero, so form must refer to zero-terminated text.
        for (int i = 0; i < int(std::size(kScreens)); ++i)
            QTest::newRow(kScreens[i].screen->form.data()) << i;
    }

    void screens()
    {
        QFETCH(int, i);
        const Expected& e = kScreens[i];
        const ScreenDesc& s = *e.screen;
        // Compared as QString because QCOMPARE can print both texts when they differ.
        QCOMPARE(forms::toQString(s.caption), forms::toQString(e.caption));
        QVERIFY2(s.client == e.client, qPrintable(str(s.client)));
        QVERIFY(s.state == WindowState::Normal);
        QCOMPARE(forms::toQString(s.icon), forms::toQString(kProgramIcon));
        QCOMPARE(s.back, kBlack);
        QVERIFY(!s.load);
    }

    // The data slot has to exist under this name for controls() to get its rows, so it forwards to
    // the shared one; the other _data slots below do the same.
    void controls_data() { screens_data(); }

    // Every row as the screen shows it, and no control beyond them.
    void controls()
    {
        QFETCH(int, i);
        const Expected& e = kScreens[i];
        // Checked before the rows: each row has its own name and index and must be found, so with
        // equal counts nothing is left over.
        QCOMPARE(e.screen->controls.size(), e.rows.size());
        for (const ControlDesc& row : e.rows)
            compareRow(*e.screen, row);
    }

    void stackingOrder_data() { screens_data(); }

    void stackingOrder()
    {
        QFETCH(int, i);
        const Expected& e = kScreens[i];
        std::vector<QString> names;
        for (const ControlDesc& c : e.screen->controls)
            names.push_back(nameOf(c));
        // A control's position in the screen's list is its place in the stack, so swapping two
        // entries fails here even when every field is right.
        QCOMPARE(names, e.stacking);
    }

    void tabIndexesRunWithoutGaps_data() { screens_data(); }

    // Labels, frames, buttons and containers share one run of tab indexes
    // from 0; pictures take none.
    void tabIndexesRunWithoutGaps()
    {
        QFETCH(int, i);
        std::vector<int> indexes;
        for (const ControlDesc& c : kScreens[i].screen->controls) {
            // A picture must hold exactly kNoTabIndex and stays out of the list, where it would
            // upset the count from 0.
            if (c.kind == Kind::Picture)
                QCOMPARE(c.tabIndex, kNoTabIndex);
            else
                indexes.push_back(c.tabIndex);
        }
        // The controls come in stacking order, so their indexes have to be sorted first. The nine
        // controls of WWWpromo that are not pictures must then give 0 to 8; a repeated or skipped
        // number puts a later one out of place.
        std::sort(indexes.begin(), indexes.end());
        for (int k = 0; k < int(indexes.size()); ++k)
            QCOMPARE(indexes[k], k);
    }

    void rectanglesInsideAndApart_data() { screens_data(); }

    // Every control lies inside the client area (a frame's control inside its
    // frame); the only overlaps are the ones the layout means.
    void rectanglesInsideAndApart()
    {
        QFETCH(int, i);
        const Expected& e = kScreens[i];
        const ScreenDesc& s = *e.screen;
        std::vector<std::pair<QString, Rect>> overlaps;
        for (const ControlDesc& c : s.controls) {
            // Starts at 0, 0 and not at the client's own left and top, since control rectangles
            // are relative to the client area.
            Rect box{0, 0, s.client.width, s.client.height};
            if (!c.frame.empty()) {
                const ControlDesc* f = findControl(s, c.frame);
                // A frame name must lead to a control that really is a frame. The null test comes
                // first, so kind is not read through a null pointer.
                QVERIFY2(f && f->kind == Kind::Frame, qPrintable(who(s, c)));
                // Inside a frame the coordinates start again at 0. OLE1 reaches 480 + 735 = 1215
                // across and 360 + 615 = 975 down, within Frame1's 1695 by 1335.
                box = {0, 0, f->rect.width, f->rect.height};
            }
            Rect in{};
            // A rectangle lies inside the box exactly when cutting it to the box changes nothing.
            // In a box 9045 wide, one at left 9000 with width 100 would be cut to 45 and fail. in
            // is compared only after intersect() has filled it.
            QVERIFY2(intersect(c.rect, box, &in) && in == c.rect, qPrintable(who(s, c) + " " + str(c.rect)));
        }
        for (std::size_t a = 0; a < s.controls.size(); ++a) {
            // Starting at a + 1 visits each pair once and skips a control against itself. The
            // lower position is nearer the top, which gives the "upper over lower" wording of the
            // expected names.
            for (std::size_t b = a + 1; b < s.controls.size(); ++b) {
                const ControlDesc &ca = s.controls[a], &cb = s.controls[b];
                Rect in{};
                // Controls in frames are left out because their rectangles have a different origin
                // and cannot be compared with the others directly.
                if (ca.frame.empty() && cb.frame.empty() && intersect(ca.rect, cb.rect, &in))
                    overlaps.emplace_back(nameOf(ca) + " over " + nameOf(cb), in);
            }
        }
        // Stops here when the counts differ, so the loop below cannot index past the expected
        // list. Overlaps are matched by position, so several for one screen must be listed in the
        // order the pair loop finds them.
        QCOMPARE(overlaps.size(), e.overlaps.size());
        for (std::size_t k = 0; k < overlaps.size(); ++k) {
            QCOMPARE(overlaps[k].first, e.overlaps[k].first);
            QVERIFY2(overlaps[k].second == e.overlaps[k].second, qPrintable(str(overlaps[k].second)));
        }
    }

    // regit shows the Register-It! host name straight from the table of
    // outside sites: a bare host name, no scheme, no path.
    void regitShowsTheHostFromTheSiteTable()
    {
        const ControlDesc* address = findControl(guide::regitScreen, "Label1");
        QVERIFY(address);
        // Ties the caption to the table, whatever the name is; the next two checks then limit what
        // the table may hold.
        QCOMPARE(address->caption, guide::sites::kRegisterIt.host);
        // Without a slash there can be neither a "://" nor a path.
        QVERIFY(address->caption.find('/') == std::string_view::npos);
        QVERIFY(!address->caption.starts_with("http"));
    }
};

// Creates no application object, so these tests must keep to plain data and not depend on an event
// loop or a display.
QTEST_APPLESS_MAIN(WebpageScreensTest)
#include "webpage_screens_test.moc"
