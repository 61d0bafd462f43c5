// The software section's five screen tables, read without a display: the
// screens, every control row, stacking order, tab indexes, the overlaps and
// the outside addresses they show.
#include "runtime.h"
#include "guide_screens.h"
#include "sites.h"

#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

using namespace forms;

// Lets a test data column hold a pointer to a screen table, as addColumn and QFETCH need a
// registered metatype. The macro specialises a Qt template and so has to stand at global scope.
Q_DECLARE_METATYPE(const forms::ScreenDesc*)

namespace {

using Rows = std::vector<ControlDesc>;

// Makes an owning string from a view. The joins below need it because a string_view cannot be
// added to a literal, and the tests use it to compare texts with QCOMPARE.
std::string str(std::string_view s)
{
    return std::string(s);
}

// Site C's two web addresses as the two pages join them.
const std::string kSiteCOnEmail = str(guide::sites::kSiteC.host) + "  or  " + str(guide::sites::kSiteC.host2);
// The two pages differ in spacing: the e-mail page has two spaces after "or", this one has a
// single space. Captions are compared exactly, so one constant could not serve both. The strings
// live for the whole run because web takes its text as a string_view, which owns no characters.
const std::string kSiteCOnForms = str(guide::sites::kSiteC.host) + "  or " + str(guide::sites::kSiteC.host2);

// Builds the same kind of id that the stacking, focus and overlap lists spell out, such as
// Label2(3) with an index or Label5 without one.
QString id(const ControlDesc& c)
{
    return QString::fromStdString(controlId(c));
}

// The controls of each screen in tab order, pictures last, one row each.
Rows introRows()
{
    // The tab indexes run through the three labels first and reach the buttons at 3 and 4, so
    // Command1 has the first focus although its index is not 0. Label1(2) ends at 4200 + 495 =
    // 4695 and Command1 starts at 4680, the only overlap on this screen.
    return {
        {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {720, 1440, 7095, 975},
         .caption = "When a programmer makes his or her own program, the first thing they want to do is to make it "
                    "available for download, especially with shareware or freeware.",
         .fore = 0x00C0C0FF, .back = 0x00000000, .align = Align::Center, .font = sansSerif(12), .tabIndex = 0},
        {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {720, 2520, 7095, 1575},
         .caption = "The beauty of this is that you can distribute your program all over the internet for free.  Many "
                    "sites offer files for download and they depend on programmers who send them their programs.  You "
                    "are helping them by supplying new software to visitors of their site, while they are helping you "
                    "by making this software available.",
         .fore = 0x00C0C0FF, .back = 0x00000000, .align = Align::Center, .font = sansSerif(12), .tabIndex = 1},
        {.name = "Label1", .index = 2, .kind = Kind::Label, .rect = {360, 4200, 7815, 495},
         .caption = "Click below to see a list of sites and instructions on how to submit to them.", .fore = 0x00FFFF00,
         .back = 0x00000000, .align = Align::Center, .font = sansSerif(12), .tabIndex = 2},
        {.name = "Command1", .kind = Kind::Button, .rect = {2880, 4680, 2895, 615}, .caption = "Click Here to Continue",
         .font = serif(9.75), .tabIndex = 3, .click = navigate("SoftPromote")},
        {.name = "Command2", .kind = Kind::Button, .rect = {3360, 5520, 2055, 495}, .caption = "Return to Main Menu",
         .font = serif(9.75), .tabIndex = 4, .click = navigate("Menu")},
        {.name = "Image1", .kind = Kind::Picture, .rect = {1800, 120, 4860, 1080},
         .picture = ":/assets/software_banner.jpg"},
    };
}

Rows sectionRows()
{
    // Image2, Image3 and Image4 open the three method pages when clicked but have no tab index, so
    // they are not part of the focus order; Image1 has no action. Command1 to Command3 hold tab
    // indexes 3 to 5, and Label4 follows with 6, which keeps the numbering free of gaps.
    return {
        {.name = "Label1", .kind = Kind::Label, .rect = {840, 960, 6975, 1215},
         .caption = "Currently, there are three main ways in which to distribute your program to the different software "
                    "promotion sites on the internet.  (1)  Email the file information to them,  (2)  Fill out an "
                    "information form on their web page, or (3)  Email the actual file and its information to them.",
         .fore = 0x00FFFF00, .back = 0x00000000, .align = Align::Center, .font = serif(12), .tabIndex = 0},
        {.name = "Label2", .kind = Kind::Label, .rect = {1440, 2280, 5655, 615},
         .caption = "Discussed here are some of the different sites and the methods that they use.", .fore = 0x000000FF,
         .back = 0x00000000, .align = Align::Center, .font = serif(12), .tabIndex = 1},
        {.name = "Label3", .kind = Kind::Label, .rect = {1680, 4320, 5295, 375},
         .caption = "Click one of the pictures above to see that information.", .fore = 0x00FFFF00,
         .back = 0x00000000, .align = Align::Left, .font = serif(12), .tabIndex = 2},
        {.name = "Command1", .kind = Kind::Button, .rect = {6240, 4800, 1935, 495}, .caption = "Return to Main Menu",
         .font = serif(9.75), .tabIndex = 3, .click = navigate("Menu")},
        {.name = "Command2", .kind = Kind::Button, .rect = {6840, 5400, 735, 615}, .caption = "Exit",
         .font = serif(9.75, true), .tabIndex = 4, .click = navigate("Form3")},
        {.name = "Command3", .kind = Kind::Button, .rect = {4320, 4920, 1455, 855}, .caption = "File Information",
         .font = serif(9.75), .tabIndex = 5, .click = navigate("ProgInfo")},
        {.name = "Label4", .kind = Kind::Label, .rect = {240, 4680, 3735, 1455},
         .caption = "If you have not already done so, you will need to create a FILE_ID.DIZ file for each of your "
                    "programs.  This is just a simple text file that contains a description of your program.  If you "
                    "would like to create on now, click the 'File Information' button.",
         .fore = 0x000000FF, .back = 0x00000000, .align = Align::Center, .font = serif(9.75), .tabIndex = 6},
        {.name = "Image1", .kind = Kind::Picture, .rect = {1080, 0, 6480, 1080},
         .picture = ":/assets/methods_banner.jpg"},
        {.name = "Image2", .kind = Kind::Picture, .rect = {720, 3000, 2160, 1080},
         .picture = ":/assets/method_email.jpg", .click = navigate("email")},
        {.name = "Image3", .kind = Kind::Picture, .rect = {3240, 3000, 2160, 1080},
         .picture = ":/assets/method_forms.jpg", .click = navigate("forms")},
        {.name = "Image4", .kind = Kind::Picture, .rect = {5760, 3000, 2160, 1080},
         .picture = ":/assets/method_upload.jpg", .click = navigate("upload")},
    };
}

// Rows of the site pages: a web address, an instruction line or note, an
// e-mail address, in the pages' common look.
ControlDesc web(std::string_view name, int index, Rect r, std::string_view text, int tab, Align a = Align::Center)
{
    // The name is a parameter because the e-mail page uses this look for Label5 as well as for the
    // Label2 group. Text is centred unless the caller says otherwise, as some addresses on that
    // page do.
    return {.name = name, .index = index, .kind = Kind::Label, .rect = r, .caption = text, .fore = 0x00FFFF00,
            .back = 0x00000000, .align = a, .font = serif(13.5), .tabIndex = tab};
}
ControlDesc pink(std::string_view name, int index, Rect r, std::string_view text, int tab, Align a = Align::Left)
{
    // Left alignment is the default here, unlike in web. The e-mail page relies on it, while the
    // upload page passes Align::Center for each of its notes.
    return {.name = name, .index = index, .kind = Kind::Label, .rect = r, .caption = text, .fore = 0x00FF80FF,
            .back = 0x00000000, .align = a, .font = serif(9.75), .tabIndex = tab};
}
ControlDesc mail(std::string_view name, int index, Rect r, std::string_view text, int tab)
{
    // Alignment is not set, so these rows expect ControlDesc's default, and controls() compares it
    // like any other value.
    return {.name = name, .index = index, .kind = Kind::Label, .rect = r, .caption = text, .fore = 0x000000FF,
            .back = 0x00000000, .font = serif(12), .tabIndex = tab};
}
ControlDesc linksFrame(Rect r, int tab)
{
    // The name Frame1 is what the link document rows put in their frame member, and the test of
    // positions looks the frame up by it. A frame also has a tab index and so fills a place in the
    // numbering, though it never takes the focus.
    return {.name = "Frame1", .kind = Kind::Frame, .rect = r, .caption = "Links to these sites", .fore = 0x0000FF00,
            .back = 0x00000000, .tabIndex = tab};
}
ControlDesc button(std::string_view name, Rect r, std::string_view caption, bool bold, int tab, std::string_view to)
{
    // Takes the name of a screen instead of an Action, so it can only describe buttons that
    // navigate. On the site pages even Exit does so: it leads to Form3 and does not end the
    // program itself.
    return {.name = name, .kind = Kind::Button, .rect = r, .caption = caption, .font = serif(9.75, bold),
            .tabIndex = tab, .click = navigate(to)};
}
ControlDesc picture(std::string_view name, Rect r, std::string_view file)
{
    // Serves pictures that lie directly on the screen and do nothing when clicked. One that sits
    // in a frame, such as Image3 on the forms page, is written out in full.
    return {.name = name, .kind = Kind::Picture, .rect = r, .picture = file};
}

Rows emailRows()
{
    using namespace guide::sites;
    constexpr Align L = Align::Left;
    // Each site is a stack of address, instruction line and e-mail address, but the numbers do not
    // follow the layout: the first site's stack is Label5, Label3(4) and Label4(4), with tab
    // indexes 15 to 17 after the buttons. OLE1 has its rectangle relative to Frame1: 360 + 975 =
    // 1335 fits the frame's width of 1695. It is also the only row here with an inertSetting.
    return {
        {.name = "Label1", .kind = Kind::Label, .rect = {3240, 1440, 4455, 1095},
         .caption = "You may submit your program to these sites just by emailing them either the information about the "
                    "file or files OR by sending them the actual program.",
         .fore = 0x000000FF, .back = 0x00000000, .align = Align::Center, .font = sansSerif(9.75), .tabIndex = 0},
        web("Label2", 0, {600, 4800, 2655, 735}, kSiteCOnEmail, 1, L),
        web("Label2", 1, {480, 3720, 2775, 375}, kSiteB.host, 2),
        web("Label2", 2, {4920, 3720, 3015, 375}, kSiteE.host, 3),
        web("Label2", 3, {5280, 2640, 2415, 375}, kSiteD.host, 4, L),
        pink("Label3", 0, {1200, 5520, 1455, 255}, "Email file info to:", 5),
        pink("Label3", 1, {5760, 3000, 1455, 255}, "Email file info to:", 6),
        pink("Label3", 2, {960, 4080, 1935, 255}, "Email FILE with info to:", 7),
        pink("Label3", 3, {5760, 4080, 1455, 255}, "Email file info to:", 8),
        mail("Label4", 0, {600, 5760, 2535, 375}, kSiteC.email, 9),
        mail("Label4", 1, {720, 4320, 2535, 375}, kSiteB.email, 10),
        mail("Label4", 2, {5160, 4320, 2895, 375}, kSiteE.email, 11),
        mail("Label4", 3, {5280, 3240, 2535, 375}, kSiteD.email, 12),
        button("Command1", {7560, 5400, 735, 615}, "Exit", true, 13, "Form3"),
        button("Command2", {5160, 5400, 1935, 615}, "Return to Menu", false, 14, "SoftPromote"),
        web("Label5", kNoIndex, {960, 2640, 1935, 495}, kSiteA.host, 15, L),
        pink("Label3", 4, {1200, 3000, 1455, 255}, "Email file info to:", 16),
        mail("Label4", 4, {720, 3240, 2535, 375}, kSiteA.email, 17),
        linksFrame({3360, 3120, 1695, 1695}, 18),
        {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {360, 480, 975, 735}, .tabIndex = 19, .frame = "Frame1",
         .document = "email.html", .inertSetting = 1},
        picture("Image2", {480, 1320, 2160, 1080}, ":/assets/method_email.jpg"),
        picture("Image1", {1800, 120, 4860, 1080}, ":/assets/software_banner.jpg"),
    };
}

Rows formsRows()
{
    using namespace guide::sites;
    // Exit has tab index 0 on this page and so gets the first focus. Within the Label2 group index
    // 2 comes before index 1 in tab order, so the two numbers must not be mixed up. Label2(0) is
    // explanatory text in another look and therefore does not go through web.
    return {
        button("Command2", {8160, 5520, 735, 615}, "Exit", true, 0, "Form3"),
        {.name = "Label1", .kind = Kind::Label, .rect = {3120, 1320, 5055, 735},
         .caption = "The most popular method that software sites use to have new programs added to their sites is to "
                    "have the user fill out a form.  This can be done online and is very easy to do.",
         .fore = 0x0000FFFF, .back = 0x00000000, .align = Align::Center, .font = serif(9.75), .tabIndex = 1},
        {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {3120, 2160, 5055, 975},
         .caption = "All of these sites require that you have your program file located somewhere on the internet "
                    "already.  I recommend that you store it on the server where you have your web page so that you "
                    "may also promote the program on your page.",
         .fore = 0x000000FF, .back = 0x00000000, .align = Align::Center, .font = serif(9.75), .tabIndex = 2},
        web("Label2", 2, {5520, 3960, 3015, 375}, kSiteI.host, 3),
        web("Label2", 1, {480, 4560, 3015, 615}, kSiteCOnForms, 4),
        web("Label2", 3, {5520, 3360, 3015, 375}, kSiteH.host, 5),
        web("Label2", 4, {360, 3960, 3015, 375}, kSiteF.host, 6),
        web("Label2", 5, {5640, 4920, 3015, 375}, kSiteJ.host, 7),
        web("Label2", 6, {360, 3360, 3015, 375}, kSiteD.host, 8),
        web("Label2", 7, {480, 5520, 3015, 375}, kSiteG.host, 9),
        {.name = "Label3", .kind = Kind::Label, .rect = {5640, 4320, 2775, 375},
         .caption = "This site only carries files for Windows 95 that are web-related.", .fore = 0x00FF00FF,
         .back = 0x00000000, .align = Align::Center, .font = {"MS Sans Serif", 8.25}, .tabIndex = 10},
        linksFrame({3720, 3720, 1695, 1095}, 11),
        button("Command1", {5880, 5520, 1935, 615}, "Return to Main Menu", false, 12, "SoftPromote"),
        {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {840, 360, 615, 495}, .tabIndex = 13, .frame = "Frame1",
         .document = "forms.html"},
        {.name = "Image3", .kind = Kind::Picture, .rect = {240, 360, 480, 480}, .picture = ":/assets/hand_right.ico",
         .frame = "Frame1"},
        picture("Image2", {480, 1680, 2160, 1080}, ":/assets/method_forms.jpg"),
        picture("Image1", {2160, 120, 4860, 1080}, ":/assets/software_banner.jpg"),
    };
}

Rows uploadRows()
{
    using namespace guide::sites;
    // Label3(3) at 4320 touches two neighbours. It covers the end of Label3(0), which reaches 3480
    // + 855 = 4335, and its own end at 4320 + 255 = 4575 lies over the start of Label4(1) at 4560.
    // Both overlaps are 15 units high.
    return {
        button("Command2", {7680, 5400, 735, 615}, "Exit", true, 0, "Form3"),
        {.name = "Label1", .kind = Kind::Label, .rect = {3240, 1320, 4815, 1335},
         .caption = "In order to get your program on these sites you have to upload your file to them.  This may "
                    "require a special plugin for your web browser, and instructions for obtaining this plugin will be "
                    "posted on the sites.  Be sure to read all instructions on these sites before uploading your file.",
         .fore = 0x000000FF, .back = 0x00000000, .align = Align::Center, .font = serif(9.75), .tabIndex = 1},
        web("Label2", 1, {480, 3120, 2775, 375}, kSiteK.host, 2),
        web("Label2", 0, {480, 4680, 2775, 375}, kSiteL.host, 3),
        web("Label2", 2, {5400, 3120, 2775, 375}, kSiteB.host, 4),
        pink("Label3", 2, {600, 3480, 2655, 975},
             "This site requires you to sign on with a login name and password, so that you can make changes more "
             "easily.",
             5, Align::Center),
        pink("Label3", 0, {5400, 3480, 2775, 855},
             "You must send your file to this site via Email and be sure to include your file_id.diz with it.", 6,
             Align::Center),
        mail("Label4", 1, {5520, 4560, 2535, 375}, kSiteB.email, 7),
        pink("Label3", 1, {720, 5040, 2295, 855},
             "This site requires you to fill out a form and then upload the file to them.", 8, Align::Center),
        pink("Label3", 3, {5400, 4320, 2655, 255}, "Email the file and file_id.diz to:", 9, Align::Center),
        button("Command1", {5160, 5400, 1935, 615}, "Return to Main Menu", false, 10, "SoftPromote"),
        linksFrame({3480, 3360, 1695, 1215}, 11),
        {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {480, 360, 735, 615}, .tabIndex = 12, .frame = "Frame1",
         .document = "upload.html"},
        picture("Image2", {480, 1440, 2160, 1080}, ":/assets/method_upload.jpg"),
        picture("Image1", {1920, 120, 4860, 1080}, ":/assets/software_banner.jpg"),
    };
}

// One pair of overlapping controls. The ids tell which control is on top, and common is the shared
// area in the coordinates of the parent that both have.
struct Overlap {
    QString upper, lower;
    Rect common;
    // Comparing the area too means that a control moved by a few units fails even when the same
    // pairs still overlap.
    bool operator==(const Overlap& o) const { return upper == o.upper && lower == o.lower && common == o.common; }
    // Sorting by ids alone is enough, because overlapsOf visits a pair of controls once and so
    // cannot report the same two ids with different areas. The area is left to operator==.
    bool operator<(const Overlap& o) const { return std::tie(upper, lower) < std::tie(o.upper, o.lower); }
};

// Every pair of controls with the same parent whose boxes share an area;
// the earlier one in the stacking order is the upper.
std::vector<Overlap> overlapsOf(const ScreenDesc& s)
{
    std::vector<Overlap> found;
    // The second index starts after the first, so each pair is seen once and the control listed
    // earlier becomes the upper one.
    for (std::size_t i = 0; i < s.controls.size(); ++i)
        for (std::size_t j = i + 1; j < s.controls.size(); ++j) {
            const ControlDesc& a = s.controls[i];
            const ControlDesc& b = s.controls[j];
            // A control in a frame has coordinates relative to that frame, so its numbers cannot
            // be compared with those of a control on the screen. This also keeps Frame1 from being
            // paired with its own contents, since the frame's own frame name is empty.
            if (a.frame != b.frame)
                continue;
            // The shared area runs from the larger of the two left and top edges to the smaller of
            // the right and bottom edges. For Frame1 and Label2(2) on the e-mail page that is 4920
            // to min(5055, 7935) across, 135 units, and 3720 to 4095 down, 375 units.
            const int left = std::max(a.rect.left, b.rect.left);
            const int top = std::max(a.rect.top, b.rect.top);
            const int right = std::min(a.rect.right(), b.rect.right());
            const int bottom = std::min(a.rect.bottom(), b.rect.bottom());
            // If the boxes are apart, right or bottom comes out below left or top; if they only
            // touch, the two are equal. Either way nothing is recorded, so a stored area has a
            // positive width and height.
            if (right > left && bottom > top)
                found.push_back({id(a), id(b), {left, top, right - left, bottom - top}});
        }
    // The order by ids makes the result independent of the order in which the controls were
    // visited, which the comparison in overlaps() needs.
    std::sort(found.begin(), found.end());
    return found;
}

// Used only for the failure message, so that a mismatch lists the overlaps really found. The first
// arg call replaces both ids in one step, and the later ones fill the remaining markers from 3 to
// 7 in order.
QString describe(const std::vector<Overlap>& v)
{
    QStringList out;
    for (const Overlap& o : v)
        out << QString("%1 over %2 at %3,%4 %5x%6")
                   .arg(o.upper, o.lower)
                   .arg(o.common.left)
                   .arg(o.common.top)
                   .arg(o.common.width)
                   .arg(o.common.height);
    return out.join("; ");
}

}  // namespace

// These registrations come after the unnamed namespace has closed, because they need the complete
// types and must stand at global scope.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(std::vector<Overlap>)

class SoftwareScreensTest : public QObject {
    Q_OBJECT
private slots:
    void screens_data()
    {
        // The values streamed into each row must follow the order and the types of these columns,
        // and the names must match those given to QFETCH. Qt Test stops with an error otherwise.
        QTest::addColumn<const ScreenDesc*>("screen");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        // QRect is a type Qt can already store in test data and print. screens() converts the
        // table's Rect to it, field by field, before comparing.
        QTest::addColumn<QRect>("client");
        QTest::newRow("Form5") << &guide::Form5Screen << "Form5" << "How to Promote Your Own Programs"
                               << QRect(525, 435, 8580, 6225);
        QTest::newRow("SoftPromote") << &guide::SoftPromoteScreen << "SoftPromote" << "Promoting Your Software"
                                     << QRect(480, 375, 8520, 6315);
        QTest::newRow("email") << &guide::emailScreen << "email" << "Emailing Your File" << QRect(510, 375, 8595, 6255);
        QTest::newRow("forms") << &guide::formsScreen << "forms" << "Filling Out Forms" << QRect(300, 420, 9075, 6285);
        QTest::newRow("upload") << &guide::uploadScreen << "upload" << "Uploading Your File"
                                << QRect(510, 390, 8685, 6315);
    }
    void screens()
    {
        QFETCH(const ScreenDesc*, screen);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QRect, client);
        QCOMPARE(QString::fromStdString(str(screen->form)), form);
        QCOMPARE(QString::fromStdString(str(screen->caption)), caption);
        const Rect& c = screen->client;
        // Both sides hold left, top, width and height in that order. QRect's constructor takes a
        // width and a height, not a right and a bottom edge.
        QCOMPARE(QRect(c.left, c.top, c.width, c.height), client);
        QCOMPARE(screen->state, WindowState::Normal);
        QCOMPARE(screen->icon, kProgramIcon);
        QCOMPARE(screen->back, Color(0x00000000));
        QVERIFY(screen->load == nullptr);
    }

    void controls_data()
    {
        QTest::addColumn<const ScreenDesc*>("screen");
        // The rows are built when the data slot runs and are copied into the test data, so each
        // test run works on its own list.
        QTest::addColumn<Rows>("expected");
        QTest::newRow("Form5") << &guide::Form5Screen << introRows();
        QTest::newRow("SoftPromote") << &guide::SoftPromoteScreen << sectionRows();
        QTest::newRow("email") << &guide::emailScreen << emailRows();
        QTest::newRow("forms") << &guide::formsScreen << formsRows();
        QTest::newRow("upload") << &guide::uploadScreen << uploadRows();
    }
    void controls()
    {
        QFETCH(const ScreenDesc*, screen);
        QFETCH(Rows, expected);
        // Together with the lookups below, this rules out extra controls: the expected ids of a
        // screen are all different, so equal counts leave no room for one that is not listed.
        QCOMPARE(screen->controls.size(), expected.size());
        for (const ControlDesc& e : expected) {
            // The search goes by name and index, not by place, since the rows are in tab order
            // while the screen's list is in stacking order.
            const ControlDesc* c = findControl(*screen, e.name, e.index);
            // Ends the test here if the control is missing, before the checks below dereference
            // the pointer.
            QVERIFY2(c, qPrintable("missing " + id(e)));
            // Holds the id as bytes for all the checks of this control. A temporary made inside a
            // single check would be gone at the end of that statement.
            const QByteArray at = id(e).toUtf8();
            QVERIFY2(c->kind == e.kind, at);
            QVERIFY2(c->rect == e.rect, at);
            // Texts go through QCOMPARE so that a failure prints both versions; the other checks
            // name only the control.
            QCOMPARE(str(c->caption), str(e.caption));
            QVERIFY2(c->fore == e.fore && c->back == e.back, at);
            QVERIFY2(c->align == e.align, at);
            QVERIFY2(c->font == e.font, at);
            QVERIFY2(c->tabIndex == e.tabIndex, at);
            QCOMPARE(str(c->picture), str(e.picture));
            // The rows do not set a picture mode. Natural is demanded here of every control,
            // whatever its kind, and the same holds below for multiLine being off.
            QVERIFY2(c->pictureMode == PictureMode::Natural, at);
            QCOMPARE(str(c->frame), str(e.frame));
            QVERIFY2(!c->multiLine, at);
            QCOMPARE(str(c->document), str(e.document));
            QVERIFY2(c->inertSetting == e.inertSetting, at);
            // A row without a click member expects the default action, so a label or plain picture
            // that gained one would fail here.
            QVERIFY2(c->click == e.click, at);
        }
    }

    void stackingOrder_data()
    {
        QTest::addColumn<const ScreenDesc*>("screen");
        QTest::addColumn<QStringList>("order");
        // The lists name the controls from top to bottom. They have to agree with the overlap
        // table: a control given there as the upper one must come earlier here.
        QTest::newRow("Form5") << &guide::Form5Screen
                               << QStringList{"Command2", "Command1", "Image1", "Label1(2)", "Label1(1)", "Label1(0)"};
        QTest::newRow("SoftPromote") << &guide::SoftPromoteScreen
                                     << QStringList{"Command3", "Command2", "Command1", "Label4", "Label3", "Image4",
                                                    "Image3", "Image2", "Label2", "Label1", "Image1"};
        // Within each site's stack the e-mail address comes before the instruction line and that
        // before the web address, as in Label4(4), Label3(4), Label5. Each line therefore covers
        // the lower edge of the one above it on the page.
        QTest::newRow("email") << &guide::emailScreen
                               << QStringList{"Frame1",    "OLE1",      "Command2",  "Command1",  "Label4(4)",
                                              "Label3(4)", "Label5",    "Label4(3)", "Label4(2)", "Label4(1)",
                                              "Label4(0)", "Label3(3)", "Label3(2)", "Label3(1)", "Label3(0)",
                                              "Label2(3)", "Label2(2)", "Label2(1)", "Label2(0)", "Label1",
                                              "Image2",    "Image1"};
        QTest::newRow("forms") << &guide::formsScreen
                               << QStringList{"Command1",  "Frame1",    "Image3",    "OLE1",      "Command2",
                                              "Label3",    "Label2(7)", "Label2(6)", "Label2(5)", "Label2(4)",
                                              "Label2(3)", "Label2(1)", "Label2(2)", "Label2(0)", "Label1",
                                              "Image2",    "Image1"};
        QTest::newRow("upload") << &guide::uploadScreen
                                << QStringList{"Frame1",    "OLE1",      "Command1",  "Command2",  "Label3(3)",
                                               "Label3(1)", "Label4(1)", "Label3(0)", "Label3(2)", "Label2(2)",
                                               "Label2(0)", "Label2(1)", "Label1",    "Image2",    "Image1"};
    }
    void stackingOrder()
    {
        QFETCH(const ScreenDesc*, screen);
        QFETCH(QStringList, order);
        QStringList actual;
        for (const ControlDesc& c : screen->controls)
            actual << id(c);
        // Comparing the whole list catches a missing or added control as well as one that changed
        // its place.
        QCOMPARE(actual, order);
    }

    void tabIndexes_data()
    {
        QTest::addColumn<const ScreenDesc*>("screen");
        // Lists only controls that can take the focus: buttons and link documents. On the e-mail
        // page these have tab indexes 13, 14 and 19, so the order matters here and not the numbers
        // themselves.
        QTest::addColumn<QStringList>("focusOrder");
        QTest::newRow("Form5") << &guide::Form5Screen << QStringList{"Command1", "Command2"};
        QTest::newRow("SoftPromote") << &guide::SoftPromoteScreen << QStringList{"Command1", "Command2", "Command3"};
        QTest::newRow("email") << &guide::emailScreen << QStringList{"Command1", "Command2", "OLE1"};
        QTest::newRow("forms") << &guide::formsScreen << QStringList{"Command2", "Command1", "OLE1"};
        QTest::newRow("upload") << &guide::uploadScreen << QStringList{"Command2", "Command1", "OLE1"};
    }
    void tabIndexes()
    {
        QFETCH(const ScreenDesc*, screen);
        QFETCH(QStringList, focusOrder);
        // Every control but the pictures has a tab index; together they run
        // from 0 up without gaps or repeats.
        std::vector<int> indexes;
        for (const ControlDesc& c : screen->controls) {
            // Pictures must carry the explicit mark for no tab index. If one had a real number it
            // would be left out of the list below, and a clash with another control could go
            // unseen.
            if (c.kind == Kind::Picture)
                QVERIFY2(c.tabIndex == kNoTabIndex, qPrintable(id(c)));
            else
                indexes.push_back(c.tabIndex);
        }
        std::sort(indexes.begin(), indexes.end());
        // The e-mail page, for example, has 20 controls that are not pictures, so the sorted list
        // must read 0 to 19. A repeated or skipped number shifts the values and fails at the first
        // place where it shows.
        for (std::size_t i = 0; i < indexes.size(); ++i)
            QCOMPARE(indexes[i], int(i));
        QStringList order;
        for (const ControlDesc* c : tabOrder(*screen))
            order << id(*c);
        QCOMPARE(order, focusOrder);
        // The control focused at the first showing has to be the first in tab order, for instance
        // Command2 on the forms page with tab index 0.
        QCOMPARE(id(*initialFocus(*screen)), focusOrder.front());
    }

    void overlaps_data()
    {
        QTest::addColumn<const ScreenDesc*>("screen");
        QTest::addColumn<std::vector<Overlap>>("expected");
        // Each area is written as left, top, width and height. Command1 lies within the label's
        // width, so the shared area has the button's full width of 2895.
        QTest::newRow("Form5") << &guide::Form5Screen
                               << std::vector<Overlap>{{"Command1", "Label1(2)", {2880, 4680, 2895, 15}}};
        // Label1 starts at 960 and the banner ends at 1080, so 120 units are shared here, more
        // than the usual 15. The second area is cut on both sides: it starts at Label3's left
        // edge, 1680, and ends at Label4's right edge, 3975.
        QTest::newRow("SoftPromote") << &guide::SoftPromoteScreen
                                     << std::vector<Overlap>{{"Label1", "Image1", {1080, 960, 6480, 120}},
                                                             {"Label4", "Label3", {1680, 4680, 2295, 15}}};
        // Apart from the frame's pair, the entries are grouped by site, the instruction line over
        // the address and then the e-mail address over the line. Label5 is 495 high and ends at
        // 3135, so Label3(4) at 3000 covers 135 units of it instead of 15.
        QTest::newRow("email") << &guide::emailScreen
                               << std::vector<Overlap>{
                                      {"Frame1", "Label2(2)", {4920, 3720, 135, 375}},
                                      {"Label3(4)", "Label5", {1200, 3000, 1455, 135}},
                                      {"Label4(4)", "Label3(4)", {1200, 3240, 1455, 15}},
                                      {"Label3(2)", "Label2(1)", {960, 4080, 1935, 15}},
                                      {"Label4(1)", "Label3(2)", {960, 4320, 1935, 15}},
                                      {"Label3(0)", "Label2(0)", {1200, 5520, 1455, 15}},
                                      {"Label4(0)", "Label3(0)", {1200, 5760, 1455, 15}},
                                      {"Label3(1)", "Label2(3)", {5760, 3000, 1455, 15}},
                                      {"Label4(3)", "Label3(1)", {5760, 3240, 1455, 15}},
                                      {"Label3(3)", "Label2(2)", {5760, 4080, 1455, 15}},
                                      {"Label4(2)", "Label3(3)", {5760, 4320, 1455, 15}},
                                  };
        QTest::newRow("forms") << &guide::formsScreen
                               << std::vector<Overlap>{{"Label3", "Label2(2)", {5640, 4320, 2775, 15}}};
        QTest::newRow("upload") << &guide::uploadScreen
                                << std::vector<Overlap>{
                                       {"Label3(2)", "Label2(1)", {600, 3480, 2655, 15}},
                                       {"Label3(1)", "Label2(0)", {720, 5040, 2295, 15}},
                                       {"Label3(0)", "Label2(2)", {5400, 3480, 2775, 15}},
                                       {"Label3(3)", "Label3(0)", {5400, 4320, 2655, 15}},
                                       {"Label3(3)", "Label4(1)", {5520, 4560, 2535, 15}},
                                   };
    }
    void overlaps()
    {
        QFETCH(const ScreenDesc*, screen);
        QFETCH(std::vector<Overlap>, expected);
        // Two vectors are equal only if they match place by place, so the expected list is put
        // into the order that overlapsOf returns. That leaves the table free to group its entries
        // as it likes.
        std::sort(expected.begin(), expected.end());
        const std::vector<Overlap> actual = overlapsOf(*screen);
        // Equality works in both directions: an overlap that should be there but is not fails just
        // like one that is not listed.
        QVERIFY2(actual == expected, qPrintable("found: " + describe(actual)));
    }

    // Borrows the rows of controls_data for their screen column. The expected column is filled as
    // well but is not fetched by this test.
    void controlsLieInsideTheirScreenOrFrame_data() { controls_data(); }
    void controlsLieInsideTheirScreenOrFrame()
    {
        QFETCH(const ScreenDesc*, screen);
        for (const ControlDesc& c : screen->controls) {
            // Only the width and height of the client area count. Controls are placed from the
            // parent's own corner, so the outer box starts at 0,0 and not at the client's left and
            // top.
            Rect outer{0, 0, screen->client.width, screen->client.height};
            if (!c.frame.empty()) {
                // A frame name has to lead to a control on the same screen that really is a frame.
                // Checking this first also keeps the next line from using a null pointer.
                const ControlDesc* frame = findControl(*screen, c.frame);
                QVERIFY2(frame && frame->kind == Kind::Frame, qPrintable(id(c)));
                // A control in a frame is measured against the frame's size, not the screen's. On
                // the forms page Image3 ends at 360 + 480 = 840, within the frame's height of
                // 1095.
                outer = {0, 0, frame->rect.width, frame->rect.height};
            }
            // Edges may coincide, as the limits are inclusive. Negative positions are tested
            // separately, because a control shifted to the left or upwards would still satisfy the
            // checks on its right and bottom edges.
            QVERIFY2(c.rect.left >= 0 && c.rect.top >= 0 && c.rect.right() <= outer.right() &&
                         c.rect.bottom() <= outer.bottom(),
                     qPrintable(id(c)));
        }
    }
};

// No application object is created, so nothing in these tests may need one; they only read the
// tables. The moc output follows the class it was generated from.
QTEST_APPLESS_MAIN(SoftwareScreensTest)
#include "software_screens_test.moc"
