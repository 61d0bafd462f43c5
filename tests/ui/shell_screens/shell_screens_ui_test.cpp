// The main menu, the thanks screen, the about screen and the registration
// information through the real program, offscreen: first focus, Tab, keys,
// where each button leads, inert clicks, and texts that fit their labels.
#include "harness.h"
#include "widgets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

using namespace forms;
using testing::Harness;

namespace {

// Shows a shell screen on a fresh program: by the title screen's buttons
// where they lead to it, else by a navigation from the title screen.
void reach(Harness& h, const QString& form)
{
    // The title screen must be visible on entry, as the three clicks press its buttons. The result
    // is not checked here; callers compare the visible form themselves where it matters.
    if (form == "Menu")
        h.click("Form1", "Command3");
    else if (form == "Form2")
        h.click("Form1", "Command1");
    else if (form == "reginfo")
        h.click("Form1", "Command2");
    else
        h.rt().registry().navigate(h.rt().registry().indexOf("Form1"), form.toStdString());
    // Lets the pending show and focus events run, so that callers can read the focus and send keys
    // at once.
    QCoreApplication::processEvents();
}

// Everything an inert click must leave as it was.
QString snapshot(Harness& h)
{
    // Joins the visible form, the focus, whether the program runs and the number of messages, so
    // two moments compare as one string.
    QStringList s{h.visibleForm(), h.focusName(), h.ended() ? "ended" : "running",
                  QString::number(h.messages().size())};
    // Adds the run state of every screen, which also catches one that was created or hidden
    // without becoming the visible form.
    for (std::size_t i = 0; i < h.rt().registry().screens().size(); ++i)
        s << QString::number(int(h.rt().registry().state(int(i))));
    return s.join(' ');
}

// The data functions take their rows from this list, and its names must be ones that reach() can
// open.
const QStringList kShellScreens{"Menu", "Form3", "Form2", "reginfo"};

// Shared by the tests that run once per shell screen. The column name must match the one they
// fetch, and it has to be added before the first row.
void addScreenRows()
{
    QTest::addColumn<QString>("form");
    for (const QString& f : kShellScreens)
        QTest::newRow(qPrintable(f)) << f;
}

// Searches the window at all depths, so a label inside a frame would be found too.
std::vector<LabelWidget*> labels(Harness& h, const QString& form)
{
    std::vector<LabelWidget*> out;
    for (auto* l : h.window(qPrintable(form))->findChildren<LabelWidget*>())
        out.push_back(l);
    return out;
}

}  // namespace

class ShellScreensUiTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the caption of the focused button beside its control name, because several
    // screens call their button Command1.
    void firstShowing_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QRect>("client");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("focusCaption");
        QTest::newRow("Menu") << "Menu" << "How to Promote...." << QRect(40, 56, 592, 341) << "Command2" << "Exit";
        QTest::newRow("Form3") << "Form3" << "THANKS!" << QRect(45, 28, 575, 415) << "Command1" << "OK, Thanks!";
        QTest::newRow("Form2") << "Form2" << "About the Author" << QRect(76, 101, 455, 300) << "Command1"
                               << "Click here to return to the main menu";
        QTest::newRow("reginfo") << "reginfo" << "Registration Info" << QRect(75, 30, 516, 405) << "Command1"
                                 << "Return to Main Menu";
    }

    void firstShowing()
    {
        QFETCH(QString, form);
        QFETCH(QString, title);
        QFETCH(QRect, client);
        QFETCH(QString, focus);
        QFETCH(QString, focusCaption);
        Harness h;
        reach(h, form);
        QCOMPARE(h.visibleForm(), form);
        ScreenWindow* w = h.window(qPrintable(form));
        QCOMPARE(w->windowTitle(), title);
        // Compares position and size together, in pixels, as the screen first appears.
        QCOMPARE(w->geometry(), client);
        QCOMPARE(h.focusName(), focus);
        // The cast gives null if the focused control is no push button, which the next check turns
        // into a plain failure.
        auto* b = qobject_cast<QPushButton*>(h.control(qPrintable(form), qPrintable(focus)));
        QVERIFY(b);
        QCOMPARE(b->text(), focusCaption);
    }

    void menuTabCycle()
    {
        Harness h;
        reach(h, "Menu");
        QCOMPARE(h.focusName(), QString("Command2"));
        // "Promoting Your Software", "Promoting Your Web Page", back to "Exit".
        for (const char* name : {"Command4", "Command1", "Command2"}) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), QString(name));
        }
        // The forward round ended on Command2, so going back meets the same buttons in reverse and
        // ends there again.
        for (const char* name : {"Command1", "Command4", "Command2"}) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(h.focusName(), QString(name));
        }
        QCOMPARE(h.visibleForm(), QString("Menu"));
    }

    // Menu is left out because it has three buttons; these screens have one each.
    void tabStaysOnTheOneButton_data()
    {
        QTest::addColumn<QString>("form");
        for (const char* f : {"Form3", "Form2", "reginfo"})
            QTest::newRow(f) << QString(f);
    }

    // With a single stop the order wraps onto itself in both directions. The focus must neither
    // vanish nor move to a label, and nothing may be pressed on the way.
    void tabStaysOnTheOneButton()
    {
        QFETCH(QString, form);
        Harness h;
        reach(h, form);
        h.key(Qt::Key_Tab);
        QCOMPARE(h.focusName(), QString("Command1"));
        h.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(h.focusName(), QString("Command1"));
        QCOMPARE(h.visibleForm(), form);
        QVERIFY(!h.ended());
    }

    // Enter or Space on the fresh menu presses "Exit": the program ends at
    // once and the thanks screen is never created.
    void keysOnTheFreshMenuEndAtOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keysOnTheFreshMenuEndAtOnce()
    {
        QFETCH(int, key);
        Harness h;
        reach(h, "Menu");
        h.key(key);
        QVERIFY(h.ended());
        QCOMPARE(h.endCode(), 0);
        QCOMPARE(h.visibleForm(), QString());
        // NotCreated is stronger than hidden: Form3 was never built, while Menu was shown and is
        // now only hidden.
        QCOMPARE(h.rt().registry().state("Form3"), RunState::NotCreated);
        QCOMPARE(h.rt().registry().state("Menu"), RunState::Hidden);
        // No message may appear, so this end is not the one that follows a reported failure.
        QVERIFY(h.messages().isEmpty());
    }

    void exitClickedOnTheMenuEndsAtOnce()
    {
        Harness h;
        reach(h, "Menu");
        // Moves the focus from Exit to Command4, so the end cannot come from Exit having been the
        // focused button.
        h.key(Qt::Key_Tab);  // the focus elsewhere: the click alone decides
        h.click("Menu", "Command2");
        QVERIFY(h.ended());
        QCOMPARE(h.rt().registry().state("Form3"), RunState::NotCreated);
    }

    void okThanksEndsTheProgram_data()
    {
        QTest::addColumn<int>("key");  // 0: a mouse click
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("click") << 0;
    }

    void okThanksEndsTheProgram()
    {
        QFETCH(int, key);
        Harness h;
        reach(h, "Form3");
        // A key goes to the focused control, so those rows also rely on Command1 having the first
        // focus; the click row names the button itself.
        if (key)
            h.key(key);
        else
            h.click("Form3", "Command1");
        QVERIFY(h.ended());
        QCOMPARE(h.endCode(), 0);
        QCOMPARE(h.visibleForm(), QString());
        // The last screen is hidden by the end and its window stays alive.
        QCOMPARE(h.rt().registry().state("Form3"), RunState::Hidden);
    }

    // The topic buttons lead to their sections, also when the menu is shown
    // again later.
    void topicButtonsLeadToTheirSections_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("software") << "Command4" << "Form5";
        QTest::newRow("web page") << "Command1" << "Form6";
    }

    // Presses the same button before and after Menu has been hidden and shown again, so an action
    // that worked just once would fail at the second press.
    void topicButtonsLeadToTheirSections()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        Harness h;
        reach(h, "Menu");
        h.click("Menu", qPrintable(button));
        QCOMPARE(h.visibleForm(), target);
        QCOMPARE(h.rt().registry().state("Menu"), RunState::Hidden);
        // Returns by a direct navigation from the target, which keeps the test free of whatever
        // buttons that section has.
        h.rt().registry().navigate(h.rt().registry().indexOf(target.toStdString()), "Menu");
        QCOMPARE(h.visibleForm(), QString("Menu"));
        h.click("Menu", qPrintable(button));
        QCOMPARE(h.visibleForm(), target);
        QVERIFY(!h.ended());
        // The title screen stays hidden all along and is neither shown again nor destroyed by the
        // moves between the other screens.
        QCOMPARE(h.rt().registry().state("Form1"), RunState::Hidden);
    }

    // Both side screens lead back to the title screen, never to the menu,
    // whatever their buttons say; and again on a second visit.
    void sideScreensLeadToTheTitleScreen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("key");  // 0: a mouse click
        for (const char* f : {"Form2", "reginfo"}) {
            QTest::addRow("%s Return", f) << QString(f) << int(Qt::Key_Return);
            QTest::addRow("%s Space", f) << QString(f) << int(Qt::Key_Space);
            QTest::addRow("%s click", f) << QString(f) << 0;
        }
    }

    void sideScreensLeadToTheTitleScreen()
    {
        QFETCH(QString, form);
        QFETCH(int, key);
        Harness h;
        // The first visit creates the screen and the second shows the hidden one again. The next
        // reach() needs the title screen, and the check for Form1 below makes sure of it.
        for (int visit = 0; visit < 2; ++visit) {
            reach(h, form);
            QCOMPARE(h.visibleForm(), form);
            if (key)
                h.key(key);
            else
                h.click(qPrintable(form), "Command1");
            QCOMPARE(h.visibleForm(), QString("Form1"));
            // Holds after both visits: Menu was not even created on the way, so the return cannot
            // have passed through it.
            QCOMPARE(h.rt().registry().state("Menu"), RunState::NotCreated);
            QCOMPARE(h.rt().registry().state(form.toStdString()), RunState::Hidden);
            QVERIFY(!h.ended());
        }
    }

    // Banners, the hint, the paragraphs, the contact lines and the
    // self-description lines do nothing when clicked.
    void labelsAndPicturesAreInert_data() { addScreenRows(); }

    void labelsAndPicturesAreInert()
    {
        QFETCH(QString, form);
        Harness h;
        reach(h, form);
        // Taken after reach() has settled the focus, so that a later change can only come from the
        // clicks.
        const QString before = snapshot(h);
        ScreenWindow* w = h.window(qPrintable(form));
        int clicked = 0;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            // Skips the buttons and other widgets, since pressing a button would leave the screen
            // and change the snapshot.
            if (!qobject_cast<LabelWidget*>(c) && !qobject_cast<PictureWidget*>(c))
                continue;
            // The click and the double click land on different points, half across and a third
            // down, then a third across and half down.
            h.clickAt(c, QPoint(c->width() / 2, c->height() / 3));
            h.doubleClickAt(c, QPoint(c->width() / 3, c->height() / 2));
            // Compared after each control, so that a failure stops at the one that caused it.
            QCOMPARE(snapshot(h), before);
            ++clicked;
        }
        // What is left of the described controls without the Tab stops must equal the number
        // clicked. Menu has three stops, so all its other controls must have been met; a loop that
        // found nothing would fail here.
        QCOMPARE(clicked, int(h.window(qPrintable(form))->desc().controls.size()) - int(w->tabChain().size()));
    }

    void textsAreShownAsTyped()
    {
        Harness h;
        reach(h, "Menu");
        auto* hint = qobject_cast<LabelWidget*>(h.control("Menu", "Label1"));
        QVERIFY(hint);
        // The two spaces before the last word belong to the text and must reach the screen
        // unchanged.
        QVERIFY(hint->text().contains("download it from your page is always  recommended."));
        // The wrapped lines put together must equal the whole text: wrapping may not swallow a
        // space where a line ends.
        QCOMPARE(hint->lines().join(QString()), hint->text());
        // Continues on the same program from Menu, so Form3 is opened without pressing Exit, which
        // would end it.
        h.rt().registry().navigate(h.rt().registry().indexOf("Menu"), "Form3");
        // Both controls are named Label1 and are told apart by their index.
        for (int i : {0, 1}) {
            auto* p = qobject_cast<LabelWidget*>(h.control("Form3", "Label1", i));
            QVERIFY(p);
            QCOMPARE(p->lines().join(QString()), p->text());
        }
        auto* first = qobject_cast<LabelWidget*>(h.control("Form3", "Label1", 0));
        QVERIFY(first->text().startsWith("Here is how this is going to work:  I am not"));
        QVERIFY(first->text().contains("add anything to it.  This is the full version"));
    }

    // Every line of every label lies within the label: nothing cut off at
    // the bottom.
    void labelTextsFitTheirLabels_data() { addScreenRows(); }

    // Computes where the ink of the last line ends and compares it with the label height.
    void labelTextsFitTheirLabels()
    {
        QFETCH(QString, form);
        Harness h;
        reach(h, form);
        for (LabelWidget* l : labels(h, form)) {
            const QStringList lines = l->lines();
            // Guards the access to the last line below, which needs at least one line.
            QVERIFY(!lines.isEmpty());
            const QFontMetricsF fm(l->font());
            // The full lines above, then the ascent down to the last baseline, then what its
            // letters reach below it. With three lines, a height of 16, an ascent of 13 and ink 3
            // below the baseline, that is 32 + 13 + 3 = 48 px. The real letters count, so a last
            // line without descenders needs less room.
            const qreal inkBottom =
                (lines.size() - 1) * fm.height() + fm.ascent() + fm.tightBoundingRect(lines.back()).bottom();
            QVERIFY2(inkBottom <= l->height(),
                     qPrintable(QString("%1: %2 lines, ink to %3 px in %4 px")
                                    .arg(l->objectName())
                                    .arg(lines.size())
                                    .arg(inkBottom)
                                    .arg(l->height())));
        }
    }

    // The self-description lines, the maker's line and the contact lines each
    // take exactly one line of their label.
    void oneLineLabelsTakeOneLine_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("index");
        // Form2 has its one-line labels at indexes 0 to 4. The other two screens have theirs at 2
        // to 5, which makes 5 + 4 + 4 = 13 rows.
        for (int i = 0; i <= 4; ++i)
            QTest::addRow("Form2 %d", i) << QString("Form2") << i;
        for (const QString& f : {QString("Form3"), QString("reginfo")})
            for (int i = 2; i <= 5; ++i)
                QTest::addRow("%s %d", qPrintable(f), i) << f << i;
    }

    void oneLineLabelsTakeOneLine()
    {
        QFETCH(QString, form);
        QFETCH(int, index);
        Harness h;
        reach(h, form);
        auto* l = qobject_cast<LabelWidget*>(h.control(qPrintable(form), "Label1", index));
        QVERIFY(l);
        // Comparing whole lists fails both when the text wraps and when the single line differs
        // from it.
        QCOMPARE(l->lines(), QStringList{l->text()});
    }

    // The about banner reaches past the right edge of the screen; what the
    // initial size cuts off is black, so no lettering is lost and no edge shows.
    void aboutBannerLosesOnlyBlackColumns()
    {
        Harness h;
        reach(h, "Form2");
        auto* banner = qobject_cast<PictureWidget*>(h.control("Form2", "Image1"));
        QVERIFY(banner);
        const QImage img = banner->pixmap().toImage();
        QCOMPARE(img.size(), QSize(432, 72));
        // The window is 455 px wide and the banner starts at x 40, so 415 of its 432 columns show
        // and the last 17 are cut off.
        const int visible = h.window("Form2")->width() - banner->x();
        QCOMPARE(visible, 415);
        bool lettering = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                // The mask drops the alpha byte, so an opaque black pixel counts as black.
                const bool black = (img.pixel(x, y) & 0xFFFFFFu) == 0;
                // Columns count from 0, so 415 is the first one out of sight.
                if (x >= visible)
                    QVERIFY2(black, qPrintable(QString("pixel %1,%2 is not black").arg(x).arg(y)));
                lettering = lettering || !black;
            }
        // At least one pixel must not be black, or a wholly black picture would pass the check
        // above without proving anything.
        QVERIFY(lettering);
    }
};

QTEST_MAIN(ShellScreensUiTest)
#include "shell_screens_ui_test.moc"
