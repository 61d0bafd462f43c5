// The forms run time through its real widgets, offscreen: creation on first
// showing, navigation, window state and texts kept, focus, keys, failures.
#include "harness.h"
#include "widgets.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QBackingStore>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "screens.h"

using namespace forms;
using testing::Harness;

namespace {

int gLoadRuns = 0;  // how often fillLists ran

void fillLists(ScreenAccess& s)
{
    ++gLoadRuns;
    s.addItem("Combo", "one");
    s.addItem("Combo", "two");
}

const ControlDesc kFirst[] = {
    {.name = "Go", .kind = Kind::Button, .rect = {3000, 150, 1200, 450}, .caption = "Go", .tabIndex = 3,
     .click = navigate("Second")},
    {.name = "Bad", .kind = Kind::Button, .rect = {3000, 750, 1200, 450}, .caption = "Bad", .tabIndex = 4,
     .click = navigate("Broken")},
    {.name = "Frame1", .kind = Kind::Frame, .rect = {150, 1500, 2400, 1500}, .caption = "Group", .fore = kGreen,
     .back = kBlack, .tabIndex = 2},
    {.name = "Inner", .kind = Kind::Button, .rect = {300, 300, 1500, 450}, .caption = "Inner", .tabIndex = 1,
     .frame = "Frame1"},
    {.name = "Line", .kind = Kind::TextBox, .rect = {150, 150, 2400, 300}, .caption = "abc", .tabIndex = 0},
    {.name = "Many", .kind = Kind::TextBox, .rect = {150, 600, 2400, 600}, .tabIndex = 5, .multiLine = true},
    {.name = "Combo", .kind = Kind::ComboBox, .rect = {3000, 1500, 1800, 315}, .tabIndex = 6},
    {.name = "Note", .kind = Kind::Label, .rect = {3000, 2100, 1800, 300}, .caption = "a  b", .fore = kYellow,
     .back = kBlack, .tabIndex = 7},
    {.name = "Pic", .kind = Kind::Picture, .rect = {150, 3150, 6480, 1080}, .picture = ":/assets/title_banner.jpg"},
};
const ControlDesc kSecond[] = {
    {.name = "Back", .kind = Kind::Button, .rect = {150, 150, 1200, 450}, .caption = "Back", .tabIndex = 0,
     .click = navigate("First")},
    {.name = "Quit", .kind = Kind::Button, .rect = {150, 750, 1200, 450}, .caption = "Quit", .tabIndex = 1,
     .click = endProgram()},
};
const ControlDesc kBroken[] = {
    {.name = "Pic", .kind = Kind::Picture, .rect = {0, 0, 150, 150}, .picture = ":/assets/no-such-picture.jpg"},
};
const ScreenDesc kFirstScreen{.form = "First", .caption = "First screen", .client = {450, 600, 7500, 4500},
                              .controls = kFirst, .load = fillLists};
const ScreenDesc kSecondScreen{.form = "Second", .caption = "Second screen", .client = {300, 300, 6000, 3000},
                               .state = WindowState::Maximized, .controls = kSecond};
const ScreenDesc kBrokenScreen{.form = "Broken", .caption = "Broken", .client = {0, 0, 1500, 1500},
                               .controls = kBroken};
// The order counts: the first entry is the screen shown at the start, and its index 0 is what
// loadCount(0) and navigate(0, ...) refer to.
const ScreenDesc* const kScreens[] = {&kFirstScreen, &kSecondScreen, &kBrokenScreen};

}  // namespace

class RuntimeTest : public QObject {
    Q_OBJECT
private slots:
    void startShowsOnlyTheFirstScreenAtItsPlace()
    {
        gLoadRuns = 0;
        Harness h(kScreens);
        QCOMPARE(h.visibleForm(), QString("First"));
        QVERIFY(!h.window("Second"));
        auto* w = h.window("First");
        QCOMPARE(w->windowTitle(), QString("First screen"));
        QCOMPARE(w->geometry(), QRect(30, 40, 500, 300));
        QCOMPARE(gLoadRuns, 1);
        // The controls stand at their rectangles, a frame's child inside the frame.
        QCOMPARE(h.control("First", "Go")->geometry(), QRect(200, 10, 80, 30));
        QCOMPARE(h.control("First", "Inner")->parentWidget(), h.control("First", "Frame1"));
        QCOMPARE(h.control("First", "Inner")->geometry(), QRect(20, 20, 100, 30));
    }

    void loadActionFillsListsWithoutChoosing()
    {
        Harness h(kScreens);
        auto* combo = qobject_cast<QComboBox*>(h.control("First", "Combo"));
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QString("one"));
        QCOMPARE(combo->itemText(1), QString("two"));
        // Filling the list must not select a row, so the index stays at -1 and the shown text
        // stays empty.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->currentText(), QString());
    }

    void hiddenScreenKeepsPlaceStateTextsAndLists()
    {
        gLoadRuns = 0;
        Harness h(kScreens);
        auto* first = h.window("First");
        first->setGeometry(40, 50, 600, 350);
        auto* line = qobject_cast<QLineEdit*>(h.control("First", "Line"));
        line->setText("typed");
        h.click("First", "Go");
        QCOMPARE(h.visibleForm(), QString("Second"));
        auto* second = h.window("Second");
        QVERIFY(second->isMaximized());
        QCOMPARE(second->normalGeometry().size(), QSize(400, 200));
        second->showNormal();
        second->setGeometry(10, 10, 300, 150);
        second->showMaximized();
        h.click("Second", "Back");
        QCOMPARE(h.visibleForm(), QString("First"));
        QCOMPARE(first->geometry(), QRect(40, 50, 600, 350));
        QCOMPARE(line->text(), QString("typed"));
        QCOMPARE(qobject_cast<QComboBox*>(h.control("First", "Combo"))->count(), 2);
        QCOMPARE(gLoadRuns, 1);
        h.click("First", "Go");
        QVERIFY(h.window("Second")->isMaximized());
        QCOMPARE(h.window("Second"), second);
    }

    void hiddenScreensBeyondTheKeptOnesGiveBackTheirDrawingBuffers()
    {
        {
            // The run time's own policy: the screen just left keeps its
            // buffer, the maximized one too.
            Harness h(kScreens);
            h.click("First", "Go");
            auto* second = h.window("Second");
            QVERIFY(second->isMaximized());
            QCOMPARE(h.window("First")->backingStore()->size(), QSize(500, 300));
            h.click("Second", "Back");
            QCOMPARE(second->backingStore()->size(), second->size());
            QVERIFY(second->width() > 400);
        }
        {
            Harness h(kScreens);
            h.rt().bufferPolicy() = BufferPolicy(0);
            h.click("First", "Go");
            auto* second = h.window("Second");
            QVERIFY(h.window("First")->backingStore()->size().isEmpty());
            h.click("Second", "Back");
            QVERIFY(second->backingStore()->size().isEmpty());
            QCoreApplication::processEvents();
            QCOMPARE(h.window("First")->backingStore()->size(), QSize(500, 300));
            // Shown again, the maximized screen gets a buffer of its whole size.
            h.click("First", "Go");
            QCoreApplication::processEvents();
            QVERIFY(second->isMaximized());
            QCOMPARE(second->backingStore()->size(), second->size());
        }
    }

    void endProgramEndsWithHiddenScreensAlive()
    {
        Harness h(kScreens);
        h.click("First", "Go");
        h.click("Second", "Quit");
        QVERIFY(h.ended());
        QCOMPARE(h.endCode(), 0);
        QCOMPARE(h.visibleForm(), QString());
        QVERIFY(h.window("First"));
        // Ending hides the visible screen but destroys none: First, hidden since the click on Go,
        // keeps both its window and its state.
        QCOMPARE(h.rt().registry().state("First"), RunState::Hidden);
    }

    void closeBoxEndsTheProgram()
    {
        Harness h(kScreens);
        // Closing the window takes the same way as the close box in its title bar, and ends the
        // program though no button was pressed.
        h.window("First")->close();
        QVERIFY(h.ended());
        QCOMPARE(h.visibleForm(), QString());
    }

    void failureWhileCreatingIsReportedThenEnds()
    {
        Harness h(kScreens);
        h.click("First", "Bad");
        // The failed screen gives exactly one message, and the end code 1 sets this end apart from
        // the 0 of a normal one.
        QCOMPARE(h.messages().size(), 1);
        QVERIFY(h.messages().front().contains("no-such-picture"));
        QVERIFY(h.ended());
        QCOMPARE(h.endCode(), 1);
        QCOMPARE(h.visibleForm(), QString());
    }

    void theRealReportIsAKestruneBoxWithOneOk()
    {
        app::prepareApplication();
        int endCode = -1;
        Runtime rt(kScreens, {.end = [&](int code) { endCode = code; }});
        rt.start();
        QString title, text;
        int buttons = 0;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            QVERIFY(endCode < 0);  // the program ends only after OK
            box->button(QMessageBox::Ok)->click();
        });
        qobject_cast<QPushButton*>(rt.control("First", "Bad"))->click();
        QCOMPARE(title, QString("Kestrune"));
        QVERIFY(text.contains("no-such-picture"));
        QCOMPARE(buttons, 1);
        QCOMPARE(endCode, 1);
    }

    void tabCyclesByTabIndexAcrossFrames()
    {
        Harness h(kScreens);
        QCOMPARE(h.focusName(), QString("Line"));
        // Starting from Line, six Tabs visit the other five stops and wrap round to Line. Inner
        // sits in a frame yet comes second, by its index.
        const QStringList forward{"Inner", "Go", "Bad", "Many", "Combo", "Line"};
        for (const QString& name : forward) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), name);
        }
        // Line, the last entry, has the focus already, so the way back starts one entry earlier:
        // Combo, Many, Bad, Go, Inner.
        for (auto it = forward.crbegin() + 1; it != forward.crend(); ++it) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(h.focusName(), *it);
        }
        // One more step back from Inner reaches Line, the start of the order.
        h.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(h.focusName(), QString("Line"));
    }

    void tabLeavesTheMultiLineBoxWithoutATab()
    {
        Harness h(kScreens);
        auto* many = qobject_cast<QPlainTextEdit*>(h.control("First", "Many"));
        many->setFocus();
        h.type("x");
        h.key(Qt::Key_Tab);
        QCOMPARE(h.focusName(), QString("Combo"));
        // The text is still the bare x: Tab moved the focus and left no tab character behind.
        QCOMPARE(many->toPlainText(), QString("x"));
    }

    void enterPressesOnlyTheFocusedButton()
    {
        Harness h(kScreens);
        h.key(Qt::Key_Return);  // in a line box: nothing
        QCOMPARE(h.visibleForm(), QString("First"));
        QCOMPARE(qobject_cast<QLineEdit*>(h.control("First", "Line"))->text(), QString("abc"));
        // Return in the line box did nothing, so the focus is put on Go before the keypad's Enter
        // is tried.
        h.control("First", "Go")->setFocus();
        h.key(Qt::Key_Enter);
        QCOMPARE(h.visibleForm(), QString("Second"));
        h.key(Qt::Key_Space);  // "Back" has the focus on Second
        QCOMPARE(h.visibleForm(), QString("First"));
    }

    void enterRightAfterShowingPressesTheNewScreensButton()
    {
        Harness h(kScreens);
        // Index 0 is First, the screen being left.
        h.rt().registry().navigate(0, "Second");
        // No event processed in between: the screen's own focus counts.
        QWidget* focus = h.window("Second")->focusWidget();
        QVERIFY(focus);
        // The key goes straight to the widget that the new window names as its focus, which does
        // not depend on the window having been activated yet.
        QTest::keyClick(focus, Qt::Key_Return);
        QCOMPARE(h.visibleForm(), QString("First"));
    }

    void enterInTheMultiLineBoxStartsALine()
    {
        Harness h(kScreens);
        h.control("First", "Many")->setFocus();
        h.type("ab");
        h.key(Qt::Key_Return);
        h.type("cd");
        // fieldText gives a line break as carriage return and line feed, so the Return typed
        // between ab and cd counts as two characters.
        QCOMPARE(fieldText(h.control("First", "Many")), QString("ab\r\ncd"));
        QCOMPARE(h.visibleForm(), QString("First"));
    }

    void escAndAltLettersDoNothing()
    {
        Harness h(kScreens);
        const int keys[] = {Qt::Key_Escape, Qt::Key_A, Qt::Key_G, Qt::Key_X, Qt::Key_1};
        for (int k : keys) {
            // Escape is sent bare, the letters and the digit with Alt. None may reach the text of
            // Line, which has the focus.
            h.key(k, k == Qt::Key_Escape ? Qt::NoModifier : Qt::AltModifier);
            QCOMPARE(h.visibleForm(), QString("First"));
            QCOMPARE(qobject_cast<QLineEdit*>(h.control("First", "Line"))->text(), QString("abc"));
        }
        // The same again from a button: Alt with the first letter of its caption must not press
        // it.
        h.control("First", "Go")->setFocus();
        h.key(Qt::Key_G, Qt::AltModifier);
        h.key(Qt::Key_Escape);
        QCOMPARE(h.visibleForm(), QString("First"));
        QCOMPARE(h.focusName(), QString("Go"));
    }

    void picturesAndLabelsNeverTakeTheFocus()
    {
        Harness h(kScreens);
        h.control("First", "Go")->setFocus();
        h.click("First", "Pic");
        h.click("First", "Note");
        // The point 5, 5 belongs to the frame itself, because Inner begins only at 20, 20.
        h.clickAt(h.control("First", "Frame1"), QPoint(5, 5));
        QCOMPARE(h.focusName(), QString("Go"));
        QCOMPARE(h.visibleForm(), QString("First"));
    }

    void controlsStayWhenTheWindowIsResized()
    {
        Harness h(kScreens);
        auto* w = h.window("First");
        const QRect before = h.control("First", "Go")->geometry();
        w->resize(900, 700);
        QCoreApplication::processEvents();
        QCOMPARE(h.control("First", "Go")->geometry(), before);
        // Go begins at x 200, so at a width of 100 it lies wholly outside the window and must
        // still keep its rectangle.
        w->resize(100, 60);
        QCoreApplication::processEvents();
        QCOMPARE(h.control("First", "Go")->geometry(), before);
    }

    void labelsKeepSpacesAndWrapAtWords()
    {
        // 1500 units make a label 100 px wide, too narrow for the caption in one line. The double
        // space after the first word shows whether spaces are kept.
        const ControlDesc c{.name = "L", .kind = Kind::Label, .rect = {0, 0, 1500, 900},
                            .caption = "one  two three four five six seven", .font = serif(12)};
        // Declared before the label so that it is destroyed after it; the other way round, the
        // parent would delete a child that lives on the stack.
        QWidget parent;
        LabelWidget label(c, &parent);
        const QStringList lines = label.lines();
        QVERIFY(lines.size() > 1);
        // Joining the lines without a separator must give back the caption, so wrapping may
        // neither drop nor add a space.
        QCOMPARE(lines.join(QString()), QString("one  two three four five six seven"));
        QVERIFY(lines.front().startsWith("one  two"));
        // Every break falls between words: each line but the last ends in its space.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith(' '), qPrintable(lines[i]));
    }
};

QTEST_MAIN(RuntimeTest)
#include "runtime_test.moc"
