// The description sheet's table against the sheet it must be.
#include "infosheet_screens.h"

#include <QTest>

using namespace forms;

namespace {

// What one control must look like. An index of -1 marks a control that shares its name with no
// other, and a null caption means that controls() does not compare the text.
struct Row {
    int tab;
    const char* name;
    int index;
    Kind kind;
    Rect rect;
    const char* caption;
    Color fore;
    Align align;
    Font font;
};

// Short names keep each control of the table on one line. They are plain constants of the forms
// types, so the comparisons below use them as well.
constexpr Color S = kSystem;
constexpr Color C = kCyan;
constexpr Kind T = Kind::TextBox;
constexpr Kind L = Kind::Label;
// The two fonts most rows share. Rows with another face or with bold spell their font out in
// place.
const Font f8{"MS Serif", 8.25};
const Font f9{"MS Serif", 9.75};

// The sheet's controls by tab index 0 to 37.
const Row kRows[] = {
    {0, "Pname", -1, T, {1560, 120, 3975, 285}, "", S, Align::Left, f8},
    {1, "vernum", -1, T, {8040, 120, 975, 285}, "", S, Align::Left, f8},
    {2, "yname", -1, T, {1560, 600, 2415, 285}, "", S, Align::Left, f8},
    {3, "Cname", -1, T, {6600, 600, 2415, 285}, "", S, Align::Left, f8},
    {4, "email", -1, T, {1560, 1080, 2655, 285}, "", S, Align::Left, f8},
    {5, "softcat", -1, T, {6600, 1080, 2415, 285}, "", S, Align::Left, f8},
    {6, "fsize", -1, T, {1560, 1560, 1215, 285}, "", S, Align::Left, f8},
    {7, "fdate", -1, T, {4080, 1560, 1215, 285}, "", S, Align::Left, f8},
    {8, "Combo1", -1, Kind::ComboBox, {7080, 1560, 1935, 315}, "", S, Align::Left, {"MS Sans Serif", 8.25}},
    {9, "filelocat", -1, T, {1560, 2040, 4095, 285}, "http://  or  ftp://", S, Align::Left, f8},
    {10, "Combo2", -1, Kind::ComboBox, {7080, 2040, 1935, 315}, "", S, Align::Left, {"MS Sans Serif", 8.25}},
    {11, "filelocat2", -1, T, {1560, 2520, 4095, 285}, "http://  or  ftp://", S, Align::Left, f8},
    {12, "swfee", -1, T, {7560, 2520, 1455, 285}, "$", S, Align::Left, f8},
    {13, "cwwwpage", -1, T, {3120, 3000, 5895, 285}, "http://", S, Align::Left, f8},
    {14, "Sysreq", -1, T, {2160, 3480, 6855, 285}, "", S, Align::Left, f8},
    {15, "Brief", -1, T, {1560, 3960, 7455, 285}, "", S, Align::Left, f8},
    {16, "Ldesc", -1, T, {1560, 4440, 7455, 1215}, "", S, Align::Left, f8},
    {17, "Label1", 0, L, {480, 600, 975, 255}, "Your Name", C, Align::Left, f9},
    {18, "Label2", 0, L, {240, 120, 1335, 255}, "Program Name", C, Align::Left, f9},
    {19, "Command1", -1, Kind::Button, {1680, 5760, 1215, 495}, "Save File", S, Align::Left, f9},
    {20, "Label1", 1, L, {5160, 600, 1455, 255}, "Company Name", C, Align::Left, f9},
    {21, "Label1", 2, L, {7080, 120, 975, 255}, "Version #", C, Align::Left, f9},
    {22, "Label1", 3, L, {360, 1560, 1215, 255}, "File Size (KB)", C, Align::Left, f9},
    {23, "Label1", 4, L, {3240, 1560, 735, 255}, "File Date", C, Align::Left, f9},
    {24, "Label1", 5, L, {6240, 1560, 735, 255}, "Platform", C, Align::Left, f9},
    {25, "Label1", 6, L, {240, 3480, 1815, 255}, "System Requirements", C, Align::Left, f9},
    {26, "Label1", 7, L, {360, 3840, 1095, 495}, "Brief Description", C, Align::Center, f9},
    {27, "Label1", 8, L, {240, 4680, 1335, 495}, "Extended Description", C, Align::Center, f9},
    {28, "Label2", 1, L, {360, 2040, 1215, 255}, "File Location", C, Align::Left, f9},
    {29, "Label2", 2, L, {240, 3000, 2775, 255}, "Company or Program Web Page", C, Align::Left, f9},
    {30, "Label2", 3, L, {240, 2520, 1335, 255}, "Alternate URL", C, Align::Left, f9},
    {31, "Label2", 4, L, {6240, 2040, 735, 255}, "License", C, Align::Left, f9},
    {32, "Label2", 5, L, {6120, 2520, 1335, 255}, "Shareware Fee", C, Align::Left, f9},
    {33, "Label1", 9, L, {240, 1080, 1215, 255}, "Email Address", C, Align::Left, f9},
    {34, "Label1", 10, L, {4920, 1080, 1575, 255}, "Software Category", C, Align::Left, f9},
    {35, "Command2", -1, Kind::Button, {8160, 5760, 855, 495}, "Exit", S, Align::Left, {"MS Serif", 9.75, true}},
    {36, "Command3", -1, Kind::Button, {5880, 5760, 1935, 495}, "Return to Main Menu", S, Align::Left, f9},
    {37, "Label3", -1, L, {3000, 5880, 2535, 255}, nullptr, kRed, Align::Left, {"MS Sans Serif", 8.25}},
};

}  // namespace

class DescriptionSheetDescTest : public QObject {
    Q_OBJECT
private slots:
    void screen()
    {
        const ScreenDesc& s = infosheet::ProgInfoScreen;
        QCOMPARE(s.form, std::string_view("ProgInfo"));
        QCOMPARE(s.caption, std::string_view("Enter Your Information"));
        // The parentheses around the rectangle are needed: the preprocessor does not treat braces
        // as grouping, so the commas inside would otherwise split the macro's arguments.
        QCOMPARE(s.client, (Rect{210, 420, 9225, 6195}));
        QCOMPARE(s.state, WindowState::Maximized);
        QCOMPARE(s.icon, std::string_view(":/assets/notepad.ico"));
        QCOMPARE(s.back, kBlack);
        // Only the presence of a load handler is checked; it is not run here.
        QVERIFY(s.load != nullptr);
        // controls() looks up just the controls listed in kRows, so an additional one on the
        // screen shows up only through this count.
        QCOMPARE(s.controls.size(), std::size(kRows));
    }

    void controls_data()
    {
        QTest::addColumn<int>("row");
        // The tab index leads the row name because names such as Label1 repeat. It is also the
        // value handed on, and controls() uses it as the position in kRows, so the table must stay
        // in tab order from 0 without gaps.
        for (const Row& r : kRows)
            QTest::newRow(QByteArray::number(r.tab) + ' ' + r.name) << r.tab;
    }
    void controls()
    {
        QFETCH(int, row);
        const Row& e = kRows[row];
        // The lookup goes by name and index, not by tab index, so the tab index is itself checked
        // below rather than assumed.
        const ControlDesc* c = findControl(infosheet::ProgInfoScreen, e.name, e.index);
        // Ends the row here when no control is found, before the pointer is used.
        QVERIFY(c);
        QCOMPARE(c->tabIndex, e.tab);
        QCOMPARE(c->kind, e.kind);
        QCOMPARE(c->rect, e.rect);
        // Label3 is the one row with a null caption: its text depends on the platform, and
        // saveNoteNamesTheRealPlace() checks it.
        if (e.caption)
            QCOMPARE(c->caption, std::string_view(e.caption));
        QCOMPARE(c->fore, e.fore);
        // Not a column of the table, as the background follows from the kind: labels are black
        // like the form, all other controls take the system colour.
        QCOMPARE(c->back, e.kind == L ? kBlack : kSystem);
        QCOMPARE(c->align, e.align);
        QVERIFY(c->font == e.font);
        // Wrapping the name in a string_view compares the characters; two plain char pointers
        // would be compared as addresses. Ldesc, the tall field of 1215 twips, is the only one
        // with several lines.
        QCOMPARE(c->multiLine, std::string_view(e.name) == "Ldesc");
        QVERIFY(c->frame.empty());
    }

    void saveNoteNamesTheRealPlace()
    {
        const std::string_view note = findControl(infosheet::ProgInfoScreen, "Label3")->caption;
#ifdef Q_OS_WIN
        QCOMPARE(note, std::string_view("file will be saved as C:\\FILE_ID.DIZ"));
#else
        QCOMPARE(note, std::string_view("file will be saved as ~/file_id.diz"));
#endif
    }

    void bindings()
    {
        // For the save button only the type of the action is checked, while the two buttons below
        // must match their whole navigation target.
        QCOMPARE(findControl(infosheet::ProgInfoScreen, "Command1")->click.type, Action::Type::Run);
        QVERIFY(findControl(infosheet::ProgInfoScreen, "Command2")->click == navigate("Form3"));
        QVERIFY(findControl(infosheet::ProgInfoScreen, "Command3")->click == navigate("SoftPromote"));
        // The other way round: no field or label may react to a click.
        for (const ControlDesc& c : infosheet::ProgInfoScreen.controls)
            if (c.kind != Kind::Button)
                QCOMPARE(c.click.type, Action::Type::None);
    }

    void fieldsLieOverTheLabelsThatReachIntoThem()
    {
        // Each field comes before every label in stacking order.
        const auto& cs = infosheet::ProgInfoScreen.controls;
        // firstLabel starts one past the end, so that the first label found is always smaller.
        // lastField is simply overwritten until the highest field position remains.
        std::size_t lastField = 0, firstLabel = cs.size();
        for (std::size_t i = 0; i < cs.size(); ++i) {
            if (cs[i].kind == T || cs[i].kind == Kind::ComboBox)
                lastField = i;
            // Only the first label passes the second condition; later ones have a larger position.
            // Buttons count on neither side.
            if (cs[i].kind == L && i < firstLabel)
                firstLabel = i;
        }
        // The last field before the first label is enough to put each field before each label,
        // without comparing all the pairs.
        QVERIFY(lastField < firstLabel);
        // The labels that reach 15 twips into their field.
        const std::pair<const char*, int> reaching[][2] = {
            {{"Label2", 0}, {"Pname", -1}},   {{"Label1", 2}, {"vernum", -1}}, {{"Label1", 1}, {"Cname", -1}},
            {{"Label1", 3}, {"fsize", -1}},   {{"Label2", 1}, {"filelocat", -1}},
            {{"Label2", 3}, {"filelocat2", -1}}, {{"Label1", 8}, {"Ldesc", -1}}};
        // The first entry of a pair is the label, the second the field to its right.
        for (const auto& pair : reaching) {
            const Rect a = findControl(infosheet::ProgInfoScreen, pair[0].first, pair[0].second)->rect;
            const Rect b = findControl(infosheet::ProgInfoScreen, pair[1].first, pair[1].second)->rect;
            // For the first pair the label starts at 240 and is 1335 wide, so it ends at 1575,
            // while Pname starts at 1560: 15 twips of overlap. A label lying on top would cover
            // that strip of the field.
            QCOMPARE(a.right() - b.left, 15);
        }
    }
};

// Runs with a QCoreApplication only: the tests read description tables and create no window, so no
// display is needed.
QTEST_GUILESS_MAIN(DescriptionSheetDescTest)
#include "description_sheet_desc_test.moc"
