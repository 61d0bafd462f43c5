// The tables of the main menu, the thanks screen, the about screen and the
// registration information, against the layout they are meant to have. No
// display.
#include "runtime.h"
#include "personal.h"
#include "shell_screens.h"

#include <QTest>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

using namespace forms;

namespace {

// Turns a control into the text that controlId builds from its name and index, such as Label1(4),
// or plain Command1 where no index is set. The expected tables, position and the failure messages
// all use this form, so ids can be compared as text.
QString id(const ControlDesc& c)
{
    return QString::fromStdString(controlId(c));
}

// Gives left, top, width and height as one string, for example 600,840 8880x5115 for the menu's
// client area. Comparing this text instead of the Rect itself makes a failed QCOMPARE print both
// sets of numbers.
QString rectText(const Rect& r)
{
    return QString("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

// Only Navigate adds its target, so two buttons that lead to different screens also differ in the
// text that describe builds.
QString actionText(const Action& a)
{
    switch (a.type) {
    case Action::Type::None: return "none";
    case Action::Type::Navigate: return "navigate " + forms::toQString(a.target);
    case Action::Type::EndProgram: return "end";
    case Action::Type::Run: return "run";
    }
    // The switch has no default, which lets a compiler warn when a new Action type is not handled
    // here. A value outside the four cases ends at this line.
    return "?";
}

// Every property of a control in one line, so that a mismatch shows which.
QString describe(const ControlDesc& c, bool withRect = true)
{
    // Each arg call fills the lowest numbered marker still left, so the calls must stay in the
    // order of the numbers. Colours come out as eight hex digits with leading zeros, 0xFF as
    // 000000ff. With withRect false a dash stands for the rectangle, and two controls that differ
    // only in place give the same text.
    return QString("%1 kind=%2 rect=%3 caption=[%4] fore=%5 back=%6 align=%7 font=%8/%9/%10/%11 tab=%12 "
                   "picture=%13 mode=%14 frame=%15 multi=%16 doc=%17/%18 click=%19")
        .arg(id(c))
        .arg(int(c.kind))
        .arg(withRect ? rectText(c.rect) : QString("-"))
        .arg(forms::toQString(c.caption))
        .arg(c.fore, 8, 16, QChar('0'))
        .arg(c.back, 8, 16, QChar('0'))
        .arg(int(c.align))
        .arg(forms::toQString(c.font.name))
        .arg(c.font.points)
        .arg(c.font.bold)
        .arg(c.font.underline)
        .arg(c.tabIndex)
        .arg(forms::toQString(c.picture))
        .arg(int(c.pictureMode))
        .arg(forms::toQString(c.frame))
        .arg(c.multiLine)
        .arg(forms::toQString(c.document))
        .arg(c.inertSetting)
        .arg(actionText(c.click));
}

bool overlap(const Rect& a, const Rect& b)
{
    // The comparisons are strict, so boxes that merely share an edge do not count. A label at top
    // 4680 with height 375 ends at 5055: one starting at 5040 overlaps it, one starting at 5055
    // does not.
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

ControlDesc label(std::string_view name, int index, Rect r, std::string_view caption, Color fore, Font font,
                  int tab, Align align = Align::Center)
{
    // Members not named here keep ControlDesc's defaults, and describe compares most of those as
    // well. A label in the real table that has an unexpected picture, frame or click action
    // therefore fails the test.
    return {.name = name, .index = index, .kind = Kind::Label, .rect = r, .caption = caption, .fore = fore,
            .back = kBlack, .align = align, .font = font, .tabIndex = tab};
}

ControlDesc button(std::string_view name, Rect r, std::string_view caption, int tab, Action click,
                   Font font = kDefaultFont)
{
    // Colours, alignment and index are left out, so their defaults are what the screen's button
    // must have.
    return {.name = name, .kind = Kind::Button, .rect = r, .caption = caption, .font = font, .tabIndex = tab,
            .click = click};
}

ControlDesc picture(Rect r, std::string_view resource)
{
    // The name is fixed because each expected screen lists a single picture, Image1. It gets no
    // tab index, and the tab index test passes over pictures.
    return {.name = "Image1", .kind = Kind::Picture, .rect = r, .picture = resource};
}

// Adjacent literals are joined with nothing between them, so the space that ends a piece belongs
// to the text. Captions are compared character by character, which makes the double space before
// "recommended" part of the expected caption.
constexpr std::string_view kHint =
    "Remember that your own personal web site can be one of the best places to promote your own software, and "
    "the option to download it from your page is always  recommended.";
constexpr std::string_view kParagraph1 =
    "Here is how this is going to work:  I am not going to ask for a set amount of money because registering "
    "this piece of software will not add anything to it.  This is the full version and is not disabled in any "
    "way, nor is there a trial period.";
constexpr std::string_view kParagraph2 =
    "This is what I want from you: If you think the information presented in this program has been of ANY "
    "benefit to you, let me know.  If you would like to send me a few dollars just to show thanks, I would "
    "gladly appreciate it because I spent a good bit of time looking up all of these sites and putting this "
    "information together.";
constexpr std::string_view kRegistrationBanner = ":/assets/registration_banner.bmp";

// The six labels of the thanks screen and the registration information at
// the six given rectangles.
std::vector<ControlDesc> thanksLabels(const Rect (&r)[6])
{
    // Each label has the same number as index and as tab index, 0 to 5, so the button that the
    // caller adds must take 6. The parameter is a reference to an array of six, and a seventh
    // rectangle would not compile.
    const Font f = serif(12);
    return {
        label("Label1", 0, r[0], kParagraph1, kCyan, f, 0),
        label("Label1", 1, r[1], kParagraph2, kCyan, f, 1),
        label("Label1", 2, r[2], shell::personal::kAuthorName, kRed, f, 2),
        label("Label1", 3, r[3], shell::personal::kAuthorStreet, kRed, f, 3),
        label("Label1", 4, r[4], shell::personal::kAuthorTown, kRed, f, 4),
        label("Label1", 5, r[5], shell::personal::kAuthorEmail, kYellow, f, 5),
    };
}

struct Expected {
    const ScreenDesc* screen;
    const char* caption;
    Rect client;
    std::vector<ControlDesc> controls;           // in tab order, the picture last
    const char* firstFocus;                      // id of the control with the first focus
    // A listed pair must share exactly 15 units of height, and a pair that is not listed must not
    // overlap at all. An empty list, as for the menu, allows no overlap.
    std::vector<std::pair<const char*, const char*>> overlaps;  // (upper, lower)
};

const std::vector<Expected>& expected()
{
    // The lambda runs once, on the first call. The vector then stays unchanged until the program
    // ends, so the references that tests take to its rows remain valid.
    static const std::vector<Expected> kExpected = [] {
        std::vector<Expected> e;
        // Exit has tab index 0 and so gets the first focus, ahead of the two topic buttons. The
        // hint label has 3: it counts in the check for gaps but never takes the focus.
        e.push_back({&shell::MenuScreen, "How to Promote....", {600, 840, 8880, 5115},
                     {
                         button("Command2", {5640, 3600, 855, 855}, "Exit", 0, endProgram()),
                         button("Command4", {1320, 3600, 2295, 855}, "Promoting Your Software", 1, navigate("Form5")),
                         button("Command1", {1320, 1800, 2295, 855}, "Promoting Your Web Page", 2, navigate("Form6")),
                         label("Label1", kNoIndex, {4080, 2040, 3855, 1215}, kHint, kGreen, serif(9.75), 3),
                         picture({120, 240, 8640, 1080}, ":/assets/menu_banner.bmp"),
                     },
                     "Command2",
                     {}});

        // Rectangles go to the labels by position. Label1(3) ends at 4680 + 375 = 5055 and
        // Label1(4) starts at 5040, which gives the one overlap listed for this screen.
        std::vector<ControlDesc> thanks = thanksLabels({{960, 1320, 6735, 1215},
                                                        {960, 2640, 6735, 1455},
                                                        {1440, 4320, 2415, 255},
                                                        {1440, 4680, 2415, 375},
                                                        {1080, 5040, 3255, 375},
                                                        {1440, 5520, 2415, 375}});
        thanks.push_back(button("Command1", {5760, 4560, 1455, 1095}, "OK, Thanks!", 6, endProgram(), serif(13.5)));
        thanks.push_back(picture({1080, 120, 6480, 1080}, kRegistrationBanner));
        e.push_back({&shell::Form3Screen, "THANKS!", {675, 420, 8625, 6225}, thanks, "Command1",
                     {{"Label1(4)", "Label1(3)"}}});

        const Font about = sansSerif(12);
        // The first four lines start 360 units apart but are 375 high, so each covers the last 15
        // units of the one before. The yellow line starts at 3000, clear of 2520 + 375 = 2895, and
        // has no pair.
        e.push_back({&shell::Form2Screen, "About the Author", {1140, 1515, 6825, 4500},
                     {
                         label("Label1", 0, {480, 1440, 5895, 375}, shell::personal::kAuthorAbout[0], kWhite, about, 0),
                         label("Label1", 1, {240, 1800, 6495, 375}, shell::personal::kAuthorAbout[1], kWhite, about, 1),
                         label("Label1", 2, {480, 2160, 5895, 375}, shell::personal::kAuthorAbout[2], kWhite, about, 2),
                         label("Label1", 3, {480, 2520, 5895, 375}, shell::personal::kAuthorAbout[3], kWhite, about, 3),
                         label("Label1", 4, {480, 3000, 5895, 375}, "Zandri Software is here to stay!", kYellow,
                               about, 4),
                         button("Command1", {1440, 3600, 3975, 495}, "Click here to return to the main menu", 5,
                                navigate("Form1")),
                         picture({600, 240, 6480, 1080}, ":/assets/about_banner.bmp"),
                     },
                     "Command1",
                     {{"Label1(1)", "Label1(0)"}, {"Label1(2)", "Label1(1)"}, {"Label1(3)", "Label1(2)"}}});

        // Label1(5) stands at 5400 here, not at 5520 as on the thanks screen. Label1(4) ends at
        // 5040 + 375 = 5415, so this screen has a second overlapping pair.
        std::vector<ControlDesc> reg = thanksLabels({{480, 1320, 6735, 1215},
                                                     {480, 2640, 6735, 1455},
                                                     {1680, 4320, 2415, 255},
                                                     {1680, 4680, 2415, 375},
                                                     {1320, 5040, 3255, 375},
                                                     {1800, 5400, 2415, 375}});
        reg.push_back(
            button("Command1", {4800, 4680, 2295, 615}, "Return to Main Menu", 6, navigate("Form1"), serif(9.75)));
        reg.push_back(picture({600, 120, 6480, 1080}, kRegistrationBanner));
        e.push_back({&shell::reginfoScreen, "Registration Info", {1125, 450, 7740, 6075}, reg, "Command1",
                     {{"Label1(4)", "Label1(3)"}, {"Label1(5)", "Label1(4)"}}});
        return e;
    }();
    return kExpected;
}

// The result is also the place in the stacking order, 0 being the top. The parameter hides the
// function controlId in here, so the ids are built through id.
int position(const ScreenDesc& s, const QString& controlId)
{
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        if (id(s.controls[i]) == controlId)
            return int(i);
    // Callers must rule out -1 before they use the result as an index, as stacking does.
    return -1;
}

}  // namespace

class ShellScreensTest : public QObject {
    Q_OBJECT
private slots:
    void screens_data()
    {
        // Only the row number travels through the test data. Qt already knows int as a metatype,
        // so Expected needs no registration.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < expected().size(); ++i)
            QTest::newRow(qPrintable(forms::toQString(expected()[i].screen->form))) << int(i);
    }

    void screens()
    {
        QFETCH(int, row);
        const Expected& e = expected()[row];
        const ScreenDesc& s = *e.screen;
        QCOMPARE(forms::toQString(s.caption), QString(e.caption));
        QCOMPARE(rectText(s.client), rectText(e.client));
        QCOMPARE(s.state, WindowState::Normal);
        QCOMPARE(forms::toQString(s.icon), forms::toQString(kProgramIcon));
        QCOMPARE(s.back, kBlack);
        QVERIFY(s.load == nullptr);
    }

    void controls_data() { screens_data(); }

    void controls()
    {
        QFETCH(int, row);
        const Expected& e = expected()[row];
        const ScreenDesc& s = *e.screen;
        // With equal counts and no id listed twice, finding each expected control also proves that
        // the screen holds no others.
        QCOMPARE(s.controls.size(), e.controls.size());
        for (const ControlDesc& want : e.controls) {
            const ControlDesc* got = findControl(s, want.name, want.index);
            // A failed QVERIFY2 leaves the test function, so the next line never dereferences a
            // null pointer.
            QVERIFY2(got, qPrintable("missing " + id(want)));
            QCOMPARE(describe(*got), describe(want));
        }
    }

    // Tab indexes run from 0 up without gaps over labels and buttons alike;
    // only the buttons take the focus, the first of them at the first showing.
    void tabIndexesAndFirstFocus_data() { screens_data(); }

    void tabIndexesAndFirstFocus()
    {
        QFETCH(int, row);
        const Expected& e = expected()[row];
        const ScreenDesc& s = *e.screen;
        std::vector<int> seen;
        for (const ControlDesc& c : s.controls)
            if (c.kind != Kind::Picture)
                seen.push_back(c.tabIndex);
        std::sort(seen.begin(), seen.end());
        // After sorting, place i must hold the value i. A gap such as 0, 1, 3 fails at place 2,
        // and so does a repeat such as 0, 1, 1.
        for (std::size_t i = 0; i < seen.size(); ++i)
            QCOMPARE(seen[i], int(i));
        QVERIFY(initialFocus(s));
        QCOMPARE(id(*initialFocus(s)), QString(e.firstFocus));
    }

    void menuTabOrder()
    {
        QStringList order;
        // tabOrder yields only controls that can take the focus, so the hint label is absent
        // although it has a tab index.
        for (const ControlDesc* c : tabOrder(shell::MenuScreen))
            order << forms::toQString(c->caption);
        QCOMPARE(order, (QStringList{"Exit", "Promoting Your Software", "Promoting Your Web Page"}));
    }

    // Where two controls overlap, the one meant to lie on top comes first;
    // no other two controls overlap.
    void stacking_data() { screens_data(); }

    void stacking()
    {
        QFETCH(int, row);
        const Expected& e = expected()[row];
        const ScreenDesc& s = *e.screen;
        for (const auto& [upper, lower] : e.overlaps) {
            const int u = position(s, upper), l = position(s, lower);
            QVERIFY2(u >= 0 && l >= 0, upper);
            QVERIFY2(overlap(s.controls[u].rect, s.controls[l].rect), upper);
            // overlap only shows that some area is shared; this pins the amount. For Label1(4)
            // over Label1(3) on the thanks screen it is 5040 + 15 = 5055.
            QVERIFY2(s.controls[u].rect.top + 15 == s.controls[l].rect.bottom(), upper);
            QVERIFY2(u < l, qPrintable(QString("%1 should lie over %2").arg(upper, lower)));
        }
        for (std::size_t i = 0; i < s.controls.size(); ++i)
            for (std::size_t j = i + 1; j < s.controls.size(); ++j) {
                if (!overlap(s.controls[i].rect, s.controls[j].rect))
                    continue;
                const QString a = id(s.controls[i]), b = id(s.controls[j]);
                bool named = false;
                // Since i is less than j, a is the upper control. A listed pair found the other
                // way round does not match and is reported too.
                for (const auto& [upper, lower] : e.overlaps)
                    named = named || (a == upper && b == lower);
                QVERIFY2(named, qPrintable(QString("%1 and %2 overlap").arg(a, b)));
            }
    }

    // The thanks screen and the registration information show the same
    // labels and banner; only the rectangles and the button differ.
    void thanksAndRegistrationShareTheirTexts()
    {
        for (int i = 0; i <= 5; ++i) {
            const ControlDesc* thanks = findControl(shell::Form3Screen, "Label1", i);
            const ControlDesc* reg = findControl(shell::reginfoScreen, "Label1", i);
            QVERIFY(thanks && reg);
            // Leaving the rectangle out compares captions, colours, fonts and tab indexes alone;
            // the next check then requires the two places to differ.
            QCOMPARE(describe(*reg, false), describe(*thanks, false));
            QVERIFY(!(reg->rect == thanks->rect));
        }
        QCOMPARE(forms::toQString(findControl(shell::reginfoScreen, "Image1")->picture),
                 forms::toQString(findControl(shell::Form3Screen, "Image1")->picture));
        // The two buttons share the name Command1 but not the action: one ends the program, the
        // other goes back to Form1.
        QCOMPARE(findControl(shell::Form3Screen, "Command1")->click, endProgram());
        QCOMPARE(findControl(shell::reginfoScreen, "Command1")->click, navigate("Form1"));
    }

    void authorDataIsFictional()
    {
        const QString mail = forms::toQString(shell::personal::kAuthorEmail);
        QCOMPARE(mail.count('@'), 1);
        // The top-level domain .example is reserved for examples, so an address under it cannot
        // belong to a real mailbox.
        QVERIFY2(mail.endsWith(".example"), qPrintable(mail));
        // Two sentences over four lines: each sentence ends on its second line.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(forms::toQString(shell::personal::kAuthorAbout[i]).endsWith('.'), i % 2 == 1);
    }
};

// Creates a main without an application object, which is enough because the test only reads
// tables. The moc output has to be included after the class, since Q_OBJECT is used in a source
// file and not in a header.
QTEST_APPLESS_MAIN(ShellScreensTest)
#include "shell_screens_test.moc"
