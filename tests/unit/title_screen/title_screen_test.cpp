// The title screen's description against the screen it must be.
#include "personal.h"
#include "shell_screens.h"

#include <QTest>

#include <algorithm>

using namespace forms;

namespace {

// One control as the screen must describe it. The name and index together identify a row, since
// Label1 occurs twice, as 0 and 1.
struct Row {
    const char* name;
    int index;
    Kind kind;
    Rect rect;
    // Null means controls() leaves the caption alone; the two Label1 rows use this, and
    // invented_texts() looks at their captions instead.
    const char* caption;
    Color fore, back;
    Align align;
    Font font;
    int tabIndex;
    const char* picture;
    Action click;
};

// In tab order, the two pictures last.
const Row kExpected[] = {
    {"Label1", 0, Kind::Label, {2160, 1800, 4455, 375}, nullptr, kYellow, kBlack, Align::Center,
     {"Times New Roman", 15.75}, 0, "", {}},
    {"Command1", kNoIndex, Kind::Button, {720, 3120, 1935, 855}, "About the Author", kSystem, kSystem, Align::Left,
     {"MS Serif", 9.75}, 1, "", navigate("Form2")},
    {"Command2", kNoIndex, Kind::Button, {3480, 3000, 1815, 1095}, "Registration Information", kSystem, 0x00FFFFFF,
     Align::Left, {"MS Sans Serif", 12}, 2, "", navigate("reginfo")},
    {"Command3", kNoIndex, Kind::Button, {6120, 3120, 1935, 855}, "Click here to begin!", kSystem, kSystem,
     Align::Left, {"MS Serif", 9.75}, 3, "", navigate("Menu")},
    {"Label2", kNoIndex, Kind::Label, {6240, 4560, 2535, 255}, "March, 1999    Version 1.2", 0x000000FF, 0,
     Align::Left, {"Times New Roman", 9.75}, 4, "", {}},
    {"Label1", 1, Kind::Label, {2040, 2160, 4695, 375}, nullptr, 0x00FFFF00, 0, Align::Center,
     {"Times New Roman", 12, false, true}, 5, "", {}},
    {"Image1", kNoIndex, Kind::Picture, {1080, 480, 6480, 1080}, "", kSystem, kSystem, Align::Left, kDefaultFont,
     kNoTabIndex, ":/assets/title_banner.jpg", {}},
    {"Image2", kNoIndex, Kind::Picture, {6840, 2520, 480, 480}, "", kSystem, kSystem, Align::Left, kDefaultFont,
     kNoTabIndex, ":/assets/hand_down.ico", {}},
};

}  // namespace

class TitleScreenTest : public QObject {
    Q_OBJECT
private slots:
    void screen()
    {
        const ScreenDesc& s = shell::Form1Screen;
        QCOMPARE(s.form, std::string_view("Form1"));
        QCOMPARE(s.caption, std::string_view("Halvarne"));
        // The outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(s.client, (Rect{450, 1440, 8730, 4860}));
        QCOMPARE(s.state, WindowState::Normal);
        QCOMPARE(s.icon, kProgramIcon);
        QCOMPARE(s.back, kBlack);
        QVERIFY(s.load == nullptr);
        // controls() finds each expected row by its distinct name and index, so equal counts leave
        // no room for an extra control.
        QCOMPARE(s.controls.size(), std::size(kExpected));
    }

    void controls_data()
    {
        QTest::addColumn<int>("row");
        // The data column carries a position in kExpected, so Row needs no registration as a Qt
        // metatype.
        for (int i = 0; i < int(std::size(kExpected)); ++i)
            QTest::newRow(controlId(kExpected[i].name, kExpected[i].index).c_str()) << i;
    }
    void controls()
    {
        QFETCH(int, row);
        const Row& e = kExpected[row];
        const ControlDesc* c = findControl(shell::Form1Screen, e.name, e.index);
        QVERIFY(c);
        QCOMPARE(c->kind, e.kind);
        QCOMPARE(c->rect, e.rect);
        // A string_view must not be built from a null pointer, so the rows without a caption skip
        // the comparison.
        if (e.caption)
            QCOMPARE(c->caption, std::string_view(e.caption));
        QCOMPARE(c->fore, e.fore);
        QCOMPARE(c->back, e.back);
        QCOMPARE(c->align, e.align);
        QVERIFY(c->font == e.font);
        QCOMPARE(c->tabIndex, e.tabIndex);
        QCOMPARE(c->picture, std::string_view(e.picture));
        QCOMPARE(c->pictureMode, PictureMode::Natural);
        QVERIFY(c->frame.empty());
        QVERIFY(c->click == e.click);
    }

    void invented_texts()
    {
        // A copyright notice with a year and the maker's name; the maker's address.
        const std::string_view copyright = findControl(shell::Form1Screen, "Label1", 0)->caption;
        QVERIFY(copyright.find(shell::personal::kMaker) != std::string_view::npos);
        QVERIFY(copyright.find("1999") != std::string_view::npos);
        QCOMPARE(findControl(shell::Form1Screen, "Label1", 1)->caption, shell::personal::kMakerWebAddress);
        QCOMPARE(shell::personal::kMaker, std::string_view("Zandri Software"));
    }

    void stacking_order()
    {
        // Name and index as text, by position in the screen's control list. An empty index stands
        // for a control without one.
        const char* order[][2] = {{"Command3", ""}, {"Command2", ""}, {"Command1", ""}, {"Label1", "1"},
                                  {"Image1", ""},   {"Label2", ""},   {"Image2", ""},   {"Label1", "0"}};
        for (std::size_t i = 0; i < std::size(order); ++i) {
            const ControlDesc& c = shell::Form1Screen.controls[i];
            QCOMPARE(c.name, std::string_view(order[i][0]));
            // Tests the first character, not the number: "0" is a non-zero character and gives
            // index 0, while "" gives kNoIndex.
            QCOMPARE(c.index, *order[i][1] ? std::atoi(order[i][1]) : kNoIndex);
        }
    }

    void tab_indexes_run_without_gaps()
    {
        std::vector<int> tabs;
        // Pictures carry kNoTabIndex, which would break the run.
        for (const ControlDesc& c : shell::Form1Screen.controls)
            if (c.kind != Kind::Picture)
                tabs.push_back(c.tabIndex);
        std::sort(tabs.begin(), tabs.end());
        // The list arrives in stacking order as 3, 2, 1, 5, 4, 0. Once sorted, each value must
        // equal its position, so a duplicate or a gap shows up as a mismatch.
        for (std::size_t i = 0; i < tabs.size(); ++i)
            QCOMPARE(tabs[i], int(i));
        // Label1(0) holds tab index 0, yet focus must start on the button at 1: labels are passed
        // over.
        QCOMPARE(initialFocus(shell::Form1Screen)->name, std::string_view("Command1"));
    }
};

// Runs under a QCoreApplication, so the tests must not create widgets or windows.
QTEST_GUILESS_MAIN(TitleScreenTest)
#include "title_screen_test.moc"
