// The registry as a state machine over a recording host, no display.
#include "failure.h"
#include "registry.h"

#include <QTest>

#include <string>
#include <vector>

using namespace forms;

namespace {

// Writes each call the registry makes on its host as one line of text, so a test can compare both
// the calls and their order. exitCode stays -1 until end() is called.
class RecordingHost : public ScreenHost {
public:
    std::vector<std::string> log;
    int exitCode = -1;
    void create(int s) override { log.push_back("create " + std::to_string(s)); }
    void load(int s) override { log.push_back("load " + std::to_string(s)); }
    // The flag is kept in the text, so the first showing of a screen can be told from a later one.
    void show(int s, bool first) override { log.push_back((first ? "show-first " : "show ") + std::to_string(s)); }
    void hide(int s) override { log.push_back("hide " + std::to_string(s)); }
    void end(int code) override
    {
        exitCode = code;
        log.push_back("end " + std::to_string(code));
    }
};

// Stands in for the screen contents that click() needs as an argument; no test here depends on
// what it returns.
class NullAccess : public ScreenAccess {
public:
    std::string text(std::string_view) const override { return {}; }
    void addItem(std::string_view, std::string_view) override {}
    void message(std::string_view) override {}
};

// Shared by the whole program, so a test that reads it sets it to 0 first.
int gRuns = 0;
void countRun(ScreenAccess&) { ++gRuns; }

// The tests pick these rows by position, from kA[0] to kA[4], so a new row belongs at the end. "Z"
// matches no form in kScreens, which makes the fourth row the failing navigation.
const ControlDesc kA[] = {
    {.name = "ToB", .kind = Kind::Button, .tabIndex = 0, .click = navigate("B")},
    {.name = "Quit", .kind = Kind::Button, .tabIndex = 1, .click = endProgram()},
    {.name = "Run", .kind = Kind::Button, .tabIndex = 2, .click = run(countRun)},
    {.name = "Nowhere", .kind = Kind::Button, .tabIndex = 3, .click = navigate("Z")},
    {.name = "Text", .kind = Kind::Label, .tabIndex = 4},
};
const ControlDesc kB[] = {
    {.name = "ToA", .kind = Kind::Button, .tabIndex = 0, .click = navigate("A")},
};
const ScreenDesc kScreenA{.form = "A", .caption = "a", .controls = kA};
const ScreenDesc kScreenB{.form = "B", .caption = "b", .controls = kB};
// No control leads here, so this screen shows that the registry leaves unvisited screens
// uncreated.
const ScreenDesc kScreenC{.form = "C", .caption = "c"};
// The order sets the numbers used in the clicks and in the log: A is 0, B is 1, C is 2.
const ScreenDesc* const kScreens[] = {&kScreenA, &kScreenB, &kScreenC};

}  // namespace

class RegistryTest : public QObject {
    Q_OBJECT
private slots:
    void startCreatesOnlyTheFirstScreen()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        QCOMPARE(r.state(0), RunState::NotCreated);
        r.start();
        // The order matters: the screen is created, then loaded, and only then shown.
        QCOMPARE(host.log, (std::vector<std::string>{"create 0", "load 0", "show-first 0"}));
        QCOMPARE(r.state("A"), RunState::Visible);
        QCOMPARE(r.state("B"), RunState::NotCreated);
        QCOMPARE(r.state("C"), RunState::NotCreated);
        QCOMPARE(r.visibleCount(), 1);
    }

    void navigationHidesThenShowsAndCreatesOnce()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        NullAccess access;
        r.start();
        // Drops the entries of start(), so the comparison below covers the clicks alone.
        host.log.clear();
        r.click(0, kA[0], access);  // A -> B, first time
        r.click(1, kB[0], access);  // B -> A
        r.click(0, kA[0], access);  // A -> B again: no second creation
        // The first click gives four entries, because B must be created and loaded before its
        // first showing. The next two give two each: hide the old screen, show the new one. In
        // each case the hide comes before the show, so two screens are never visible together.
        QCOMPARE(host.log, (std::vector<std::string>{"hide 0", "create 1", "load 1", "show-first 1", "hide 1",
                                                     "show 0", "hide 0", "show 1"}));
        QCOMPARE(r.state("A"), RunState::Hidden);
        QCOMPARE(r.state("B"), RunState::Visible);
        QCOMPARE(r.visibleCount(), 1);
    }

    void clicksOnHiddenOrUnboundControlsDoNothing()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        NullAccess access;
        r.start();
        r.click(0, kA[0], access);
        host.log.clear();
        r.click(0, kA[0], access);  // A is hidden now: a late click is void
        // The row belongs to A but is clicked on behalf of the visible screen 1, so it is the
        // missing action that stops it, not the check for a hidden screen.
        r.click(1, kA[4], access);  // a label has no action
        QVERIFY(host.log.empty());
        QCOMPARE(r.state("B"), RunState::Visible);
    }

    void endProgramHidesOwnScreenAndEndsOnce()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        NullAccess access;
        r.start();
        // Going to B and back leaves B created but hidden, which the check after the end relies
        // on.
        r.click(0, kA[0], access);
        r.click(1, kB[0], access);
        host.log.clear();
        r.click(0, kA[1], access);
        // Only the screen that was clicked is hidden; B gets no second hide. The end comes last,
        // with exit code 0.
        QCOMPARE(host.log, (std::vector<std::string>{"hide 0", "end 0"}));
        QVERIFY(r.ended());
        // Hidden screens are still there when the program ends; nothing runs after.
        QCOMPARE(r.state("B"), RunState::Hidden);
        r.show(1);
        r.endProgram(1);
        // Still the two entries from above: neither the show nor the second end reached the host.
        QCOMPARE(host.log.size(), std::size_t(2));
    }

    void runActionCallsItsHandler()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        NullAccess access;
        r.start();
        // Clears counts left by other tests, so that exactly one run is expected below.
        gRuns = 0;
        r.click(0, kA[2], access);
        QCOMPARE(gRuns, 1);
        QCOMPARE(r.state("A"), RunState::Visible);
    }

    void navigationToAnUnknownScreenIsAFailure()
    {
        RecordingHost host;
        Registry r(kScreens, host);
        NullAccess access;
        r.start();
        // The failure leaves click() as an exception, so whoever calls it has to deal with the end
        // of the program. A is still visible afterwards, which means the target is looked up
        // before the current screen is hidden.
        QVERIFY_THROWS_EXCEPTION(Failure, r.click(0, kA[3], access));
        QCOMPARE(r.state("A"), RunState::Visible);
    }

    void tabOrderAndInitialFocusSkipLabels()
    {
        // The rows are deliberately out of tab order, so table order cannot pass for the right
        // answer. The label and the frame hold the lowest indexes, 0 and 1, and the picture sets
        // none; none of the three may appear in the result.
        const ControlDesc controls[] = {
            {.name = "L", .kind = Kind::Label, .tabIndex = 0},
            {.name = "P", .kind = Kind::Picture},
            {.name = "B2", .kind = Kind::Button, .tabIndex = 3},
            {.name = "F", .kind = Kind::Frame, .tabIndex = 1},
            {.name = "T", .kind = Kind::TextBox, .tabIndex = 4},
            {.name = "B1", .kind = Kind::Button, .tabIndex = 2},
            {.name = "O", .kind = Kind::LinkDoc, .tabIndex = 5, .frame = "F"},
        };
        const ScreenDesc s{.form = "S", .caption = "s", .controls = controls};
        std::vector<std::string_view> names;
        for (const ControlDesc* c : tabOrder(s))
            names.push_back(c->name);
        // The indexes left are 2, 3, 4 and 5. O is included although it sits in frame F, so being
        // inside a frame does not remove a control from the order.
        QCOMPARE(names, (std::vector<std::string_view>{"B1", "B2", "T", "O"}));
        // The focus starts on the first entry of that order, not on the label with index 0.
        QCOMPARE(initialFocus(s)->name, std::string_view("B1"));
    }

    // Index 0 is an array member like any other; only kNoIndex means none.
    void controlIdNamesArrayMembersByIndex_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("id");
        QTest::newRow("single") << "Command1" << kNoIndex << "Command1";
        QTest::newRow("first member") << "Label2" << 0 << "Label2(0)";
        QTest::newRow("later member") << "Image1" << 12 << "Image1(12)";
    }
    void controlIdNamesArrayMembersByIndex()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, id);
        const std::string n = name.toStdString();
        QCOMPARE(QString::fromStdString(controlId(n, index)), id);
        // The same name and index go through the overload that takes a control, which must give
        // the same text as the one taking the parts.
        const ControlDesc c{.name = n, .index = index};
        QCOMPARE(QString::fromStdString(controlId(c)), id);
    }
};

// Runs the tests under a core application without the GUI, so no window system is needed.
QTEST_GUILESS_MAIN(RegistryTest)
#include "registry_test.moc"
