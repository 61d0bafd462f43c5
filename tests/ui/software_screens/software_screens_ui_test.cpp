// The software section through the real program, offscreen: focus, keys,
// the buttons and method pictures, inert clicks, pages kept when left,
// addresses and how the labels and overlaps are drawn.
#include "guide_screens.h"
#include "harness.h"
#include "widgets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace forms;
using testing::Harness;

namespace {

// Anything other than "email" or "forms" falls through to Image4, so the upload page needs no test
// of its own, but a misspelled page name also gives Image4. Callers must pass one of the three
// page names.
const char* methodPicture(const QString& page)
{
    if (page == "email")
        return "Image2";
    if (page == "forms")
        return "Image3";
    return "Image4";
}

// Takes a fresh program to a screen of the section the way a user goes:
// Form5 (shown by the main menu, which lies outside this section), then
// "Click Here to Continue", then the page's method picture.
void open(Harness& h, const QString& form)
{
    // Each step needs the screen shown by the step before it, so the order is fixed. For "forms"
    // the path is Form5, Command1, SoftPromote, Image3. Nothing is checked on the way; a test that
    // must be sure of its starting screen compares visibleForm() itself.
    auto& reg = h.rt().registry();
    reg.navigate(reg.indexOf("Form1"), "Form5");
    QCoreApplication::processEvents();  // the window's activation, as after a click
    if (form == "Form5")
        return;
    h.click("Form5", "Command1");
    if (form == "SoftPromote")
        return;
    h.click("SoftPromote", methodPicture(form));
}

// What the user sees of the focused control: a button's caption, else its name.
QString focusCaption(Harness& h)
{
    // With no visible window or no chain member the result is a null string, so a comparison with
    // an expected caption fails instead of crashing. OLE1 is not a push button, which is why it
    // appears in the expected cycles by object name.
    ScreenWindow* w = h.rt().visibleWindow();
    QWidget* m = w ? w->chainMember(w->focusWidget()) : nullptr;
    if (auto* b = qobject_cast<QPushButton*>(m))
        return b->text();
    return m ? m->objectName() : QString();
}

// The cast gives null when the control is not a LabelWidget. The index picks one member of a group
// of labels that share a name.
LabelWidget* label(Harness& h, const char* form, const char* name, int index)
{
    return qobject_cast<LabelWidget*>(h.control(form, name, index));
}

QMap<QString, QString> labelTexts(QWidget* window)
{
    // Keyed by object name. Labels that share a base name stay apart because the index is part of
    // the object name, as in "Label3(4)". findChildren searches recursively, so labels inside a
    // frame are included too.
    QMap<QString, QString> texts;
    for (auto* l : window->findChildren<LabelWidget*>())
        texts[l->objectName()] = l->text();
    return texts;
}

// Returns null for a name outside these five screens. The callers use the result unchecked, so a
// form added to addScreenRows() must be added to this list as well.
const ScreenDesc* descOf(const QString& form)
{
    for (const ScreenDesc* s : {&guide::Form5Screen, &guide::SoftPromoteScreen, &guide::emailScreen, &guide::formsScreen,
                                &guide::uploadScreen})
        if (forms::toQString(s->form) == form)
            return s;
    return nullptr;
}

// Shared by the tests that walk a screen's control descriptions. Each name serves both as the
// row's title and as the form to open.
void addScreenRows()
{
    QTest::addColumn<QString>("form");
    for (const char* f : {"Form5", "SoftPromote", "email", "forms", "upload"})
        QTest::newRow(f) << QString(f);
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot named like a test plus "_data" first to
// fill its table; the test then runs once per row. Each test builds its own Harness, so no screen
// state passes from one row to the next.
class SoftwareScreensUiTest : public QObject {
    Q_OBJECT
private slots:
    void focusAndTabCycle_data()
    {
        // The cycle lists what focusCaption() returns, in Tab order, beginning with the control
        // that has the focus when the screen opens.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("Form5") << "Form5" << QStringList{"Click Here to Continue", "Return to Main Menu"};
        QTest::newRow("SoftPromote") << "SoftPromote"
                                     << QStringList{"Return to Main Menu", "Exit", "File Information"};
        QTest::newRow("email") << "email" << QStringList{"Exit", "Return to Menu", "OLE1"};
        QTest::newRow("forms") << "forms" << QStringList{"Exit", "Return to Main Menu", "OLE1"};
        QTest::newRow("upload") << "upload" << QStringList{"Exit", "Return to Main Menu", "OLE1"};
    }
    void focusAndTabCycle()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, cycle);
        Harness h;
        open(h, form);
        QCOMPARE(h.visibleForm(), form);
        QCOMPARE(focusCaption(h), cycle.front());
        // Forward, i runs from 1 to n, so the last Tab must wrap to the start: with three entries
        // the expected indexes are 1, 2, 0. Backward they are 2, 1, 0, so there the first step is
        // the one that wraps. The index type is signed, which lets the second loop end when i
        // drops below 0.
        const qsizetype n = cycle.size();
        for (qsizetype i = 1; i <= n; ++i) {
            h.key(Qt::Key_Tab);
            QCOMPARE(focusCaption(h), cycle[i % n]);
        }
        for (qsizetype i = n - 1; i >= 0; --i) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(focusCaption(h), cycle[i]);
        }
        // Moving the focus must not press anything, so the same screen is still showing.
        QCOMPARE(h.visibleForm(), form);
    }

    void keysOnTheFreshScreen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them
        // separately, so both are tried. The names array runs parallel to this one and must keep
        // the same order.
        const int keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space};
        const char* names[] = {"Return", "Enter", "Space"};
        // Each target is where the first focused button leads. Form5 starts on "Click Here to
        // Continue", hence SoftPromote; email starts on "Exit", hence Form3. A change to the first
        // focus therefore changes these rows too.
        const char* rows[][2] = {{"Form5", "SoftPromote"},
                                 {"SoftPromote", "Menu"},
                                 {"email", "Form3"},
                                 {"forms", "Form3"},
                                 {"upload", "Form3"}};
        for (const auto& r : rows)
            for (int k = 0; k < 3; ++k)
                QTest::addRow("%s %s", r[0], names[k]) << QString(r[0]) << keys[k] << QString(r[1]);
    }
    void keysOnTheFreshScreen()
    {
        QFETCH(QString, form);
        QFETCH(int, key);
        QFETCH(QString, target);
        Harness h;
        open(h, form);
        h.key(key);
        QCOMPARE(h.visibleForm(), target);
        QVERIFY(!h.ended());
    }

    void buttons_data()
    {
        // The button names do not follow one pattern: Command1 is Exit on email but the return
        // button on forms and upload. The caption is therefore a column of its own. On those two
        // pages "Return to Main Menu" leads to SoftPromote, not to Menu.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("target");
        QTest::newRow("Form5 continue") << "Form5" << "Command1" << "Click Here to Continue" << "SoftPromote";
        QTest::newRow("Form5 return") << "Form5" << "Command2" << "Return to Main Menu" << "Menu";
        QTest::newRow("SoftPromote return") << "SoftPromote" << "Command1" << "Return to Main Menu" << "Menu";
        QTest::newRow("SoftPromote exit") << "SoftPromote" << "Command2" << "Exit" << "Form3";
        QTest::newRow("SoftPromote file info") << "SoftPromote" << "Command3" << "File Information" << "ProgInfo";
        QTest::newRow("email exit") << "email" << "Command1" << "Exit" << "Form3";
        QTest::newRow("email return") << "email" << "Command2" << "Return to Menu" << "SoftPromote";
        QTest::newRow("forms return") << "forms" << "Command1" << "Return to Main Menu" << "SoftPromote";
        QTest::newRow("forms exit") << "forms" << "Command2" << "Exit" << "Form3";
        QTest::newRow("upload return") << "upload" << "Command1" << "Return to Main Menu" << "SoftPromote";
        QTest::newRow("upload exit") << "upload" << "Command2" << "Exit" << "Form3";
    }
    void buttons()
    {
        QFETCH(QString, form);
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, target);
        Harness h;
        open(h, form);
        // A failed QVERIFY returns from the test, so the pointer is not used when the button is
        // missing. Comparing the caption before the click shows that the row names the intended
        // button.
        auto* b = qobject_cast<QPushButton*>(h.control(qPrintable(form), qPrintable(button)));
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        h.click(qPrintable(form), qPrintable(button));
        QCOMPARE(h.visibleForm(), target);
        QVERIFY(!h.ended());  // every way out here goes through the thanks screen
        // The screen left behind is hidden, not destroyed; pageLeftAndOpenedAgainIsTheSameScreen
        // relies on its window still being there.
        QCOMPARE(h.rt().registry().state(form.toStdString()), RunState::Hidden);
    }

    void methodPictureOpensItsPageWithOneClick_data()
    {
        // These rows also feed the double-click test, whose data slot calls this one.
        QTest::addColumn<QString>("page");
        QTest::newRow("email") << "email";
        QTest::newRow("forms") << "forms";
        QTest::newRow("upload") << "upload";
    }
    void methodPictureOpensItsPageWithOneClick()
    {
        QFETCH(QString, page);
        Harness h;
        open(h, "SoftPromote");
        h.click("SoftPromote", methodPicture(page));
        QCOMPARE(h.visibleForm(), page);
        // The page takes the focus to its own first control, the same one with which its Tab cycle
        // starts.
        QCOMPARE(focusCaption(h), QString("Exit"));
        QCOMPARE(h.rt().registry().state("SoftPromote"), RunState::Hidden);
    }

    void doubleClickOnAMethodPictureOpensItsPageOnce_data() { methodPictureOpensItsPageWithOneClick_data(); }
    void doubleClickOnAMethodPictureOpensItsPageOnce()
    {
        QFETCH(QString, page);
        Harness h;
        open(h, "SoftPromote");
        QWidget* picture = h.control("SoftPromote", methodPicture(page));
        // Kept in screen coordinates, because the second click goes to a different window at the
        // same place. It is taken while SoftPromote is still showing.
        const QPoint global = picture->mapToGlobal(picture->rect().center());
        // The press and release are sent separately from the later double-click event, since the
        // two halves of the pair reach different widgets. Events are processed in between so that
        // the page is up before the second half.
        QTest::mousePress(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
        QTest::mouseRelease(picture, Qt::LeftButton, Qt::NoModifier, picture->rect().center());
        QCoreApplication::processEvents();
        QCOMPARE(h.visibleForm(), page);
        // The second click of the pair lands on whatever of the page now lies
        // under the pointer: never a control that does something.
        ScreenWindow* shown = h.rt().visibleWindow();
        // childAt() gives null over bare background; the window itself then receives the click.
        QWidget* under = shown->childAt(shown->mapFromGlobal(global));
        QWidget* target = under ? under : shown;
        QVERIFY2(!qobject_cast<QPushButton*>(target), qPrintable(target->objectName()));
        QVERIFY2(target->objectName() != "OLE1", "the second click would reach the link document");
        // Qt reports the second press of a pair as a double-click event, so that is what the page
        // gets here, followed by its release.
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
        QCoreApplication::processEvents();
        QCOMPARE(h.visibleForm(), page);
        QCOMPARE(focusCaption(h), QString("Exit"));
        QVERIFY(!h.ended());
    }

    void clicksOnLabelsPicturesAndFramesChangeNothing_data() { addScreenRows(); }
    void clicksOnLabelsPicturesAndFramesChangeNothing()
    {
        QFETCH(QString, form);
        Harness h;
        open(h, form);
        const QString focus = focusCaption(h);
        int clicked = 0;
        // Walking the screen's own description means that a label, frame or picture added there
        // later is tested without a new row.
        for (const ControlDesc& c : descOf(form)->controls) {
            if (c.kind != Kind::Label && c.kind != Kind::Frame && c.kind != Kind::Picture)
                continue;
            if (c.click.type != Action::Type::None)
                continue;  // the method pictures, tested on their own
            QWidget* w = h.window(qPrintable(form))->control(c.name, c.index);
            QVERIFY(w);
            // A frame is clicked on its border, away from the controls it holds.
            h.clickAt(w, c.kind == Kind::Frame ? QPoint(3, w->height() - 3) : w->rect().center());
            // Checked after each click, so a failure stops at the control that caused it.
            QCOMPARE(h.visibleForm(), form);
            QCOMPARE(focusCaption(h), focus);
            ++clicked;
        }
        // Without this the test would pass even if the filters above had skipped every control.
        QVERIFY(clicked > 0);
        if (form == "SoftPromote") {
            // The black background between the first two method pictures.
            h.clickAt(h.window("SoftPromote"), QPoint(204, 236));
            QCOMPARE(h.visibleForm(), form);
        }
        QVERIFY(!h.ended());
    }

    void methodPicturesTakeNoFocus()
    {
        Harness h;
        open(h, "SoftPromote");
        for (const char* name : {"Image2", "Image3", "Image4"}) {
            QWidget* p = h.control("SoftPromote", name);
            // A picture that accepted focus could enter the Tab cycle or take the focus from a
            // button when clicked.
            QCOMPARE(p->focusPolicy(), Qt::NoFocus);
            QCOMPARE(p->cursor().shape(), Qt::ArrowCursor);
        }
    }

    void pageLeftAndOpenedAgainIsTheSameScreen_data()
    {
        // The return button is Command2 on email and Command1 on the other two pages, as in
        // buttons_data().
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("returnButton");
        QTest::newRow("email") << "email" << "Command2";
        QTest::newRow("forms") << "forms" << "Command1";
        QTest::newRow("upload") << "upload" << "Command1";
    }
    void pageLeftAndOpenedAgainIsTheSameScreen()
    {
        QFETCH(QString, page);
        QFETCH(QString, returnButton);
        Harness h;
        open(h, page);
        // The window pointers are kept to compare identity: equal texts alone would not tell a
        // reused window from a newly built one.
        ScreenWindow* first = h.window(qPrintable(page));
        ScreenWindow* section = h.window("SoftPromote");
        // A copy of the texts taken before the page is left, so later changes to the labels cannot
        // alter it.
        const auto texts = labelTexts(first);
        h.click(qPrintable(page), qPrintable(returnButton));
        QCOMPARE(h.visibleForm(), QString("SoftPromote"));
        QCOMPARE(h.window("SoftPromote"), section);
        h.click("SoftPromote", methodPicture(page));
        QCOMPARE(h.visibleForm(), page);
        QCOMPARE(h.window(qPrintable(page)), first);
        QCOMPARE(labelTexts(first), texts);
    }

    void siteAddressesAgreeAcrossPages()
    {
        Harness h;
        // All three pages are opened in turn before any label is read. At the end only upload is
        // visible; the labels of email and forms are read from their hidden windows.
        open(h, "email");
        h.click("email", "Command2");
        h.click("SoftPromote", "Image3");
        h.click("forms", "Command1");
        h.click("SoftPromote", "Image4");
        QCOMPARE(h.visibleForm(), QString("upload"));
        auto text = [&](const char* form, const char* name, int index) { return label(h, form, name, index)->text(); };
        // Site B: web and e-mail address on email and upload.
        QCOMPARE(text("email", "Label4", 1), text("upload", "Label4", 1));
        // The same site has a different index on different pages, so the pairs are matched by
        // hand: Label2 is 1 on email but 2 on upload.
        QCOMPARE(text("email", "Label2", 1), text("upload", "Label2", 2));
        // Site D on email and forms.
        QCOMPARE(text("email", "Label2", 3), text("forms", "Label2", 6));
        // Site C: the same two addresses, joined by "  or  " on email and "  or " on forms.
        const QStringList onEmail = text("email", "Label2", 0).split("  or  ");
        // The separator must match the label's spacing exactly. Splitting "a  or  b" at "  or "
        // would give "a" and " b", with a space left on the second address.
        const QStringList onForms = text("forms", "Label2", 1).split("  or ");
        QCOMPARE(onEmail.size(), 2);
        QCOMPARE(onForms, onEmail);
        // Rules out a space left over from the split, which could otherwise go unnoticed if both
        // pages had it.
        QVERIFY(!onEmail.front().contains(' ') && !onEmail.back().contains(' '));
    }

    void addressLabelsFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        // The expected number of drawn lines: 2 for the site C labels, which hold two addresses,
        // and 1 for the others.
        QTest::addColumn<int>("lines");
        QTest::newRow("email site A web") << "email" << "Label5" << -1 << 1;
        QTest::newRow("email site C web") << "email" << "Label2" << 0 << 2;
        for (int i = 1; i <= 3; ++i)
            QTest::addRow("email web %d", i) << "email" << "Label2" << i << 1;
        for (int i = 0; i <= 4; ++i)
            QTest::addRow("email mail %d", i) << "email" << "Label4" << i << 1;
        QTest::newRow("forms site C web") << "forms" << "Label2" << 1 << 2;
        for (int i = 2; i <= 7; ++i)
            QTest::addRow("forms web %d", i) << "forms" << "Label2" << i << 1;
        for (int i = 0; i <= 2; ++i)
            QTest::addRow("upload web %d", i) << "upload" << "Label2" << i << 1;
        QTest::newRow("upload site B mail") << "upload" << "Label4" << 1 << 1;
    }
    void addressLabelsFitTheirBoxes()
    {
        QFETCH(QString, form);
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(int, lines);
        Harness h;
        open(h, form);
        LabelWidget* l = label(h, qPrintable(form), qPrintable(name), index);
        QVERIFY(l);
        // The lines as the widget breaks them, not the text as stored.
        const QStringList drawn = l->lines();
        QCOMPARE(drawn.size(), lines);
        // Joined with nothing between them, the lines must give back the whole text, so a break
        // drops no character and its space stays at the end of the line. That is why the width
        // check trims each line first.
        QCOMPARE(drawn.join(QString()), l->text());
        const QFontMetricsF fm(l->font());
        QVERIFY2(drawn.size() * fm.height() <= l->height(),
                 qPrintable(QString("%1 lines of %2 px in %3 px").arg(drawn.size()).arg(fm.height()).arg(l->height())));
        for (const QString& line : drawn)
            QVERIFY2(fm.horizontalAdvance(line.trimmed()) <= l->width(), qPrintable(line));
        // Site C's label breaks between its two addresses, not inside one.
        if (lines == 2)
            QCOMPARE(drawn.back(), l->text().section(' ', -1));
    }

    void siteEAddressStaysClearOfTheFrame()
    {
        Harness h;
        open(h, "email");
        LabelWidget* l = label(h, "email", "Label2", 2);
        const QFontMetricsF fm(l->font());
        // The left margin of one centred line is half the width left over: a text of 80 pixels in
        // a label of 100 starts at 10.
        const qreal textLeft = (l->width() - fm.horizontalAdvance(l->text())) / 2;
        // An integer division that comes out even: 9 pixels, at the 15 layout units per pixel that
        // picturesShowAtTheirNaturalSize() also uses.
        QVERIFY2(textLeft >= 135 / 15, qPrintable(QString::number(textLeft)));
    }

    void overlapsAreDrawnInStackingOrder_data()
    {
        QTest::addColumn<QString>("form");
        // Points are in window pixels and must lie where both controls overlap. For a frame the
        // point must also miss the controls it holds, since childAt() would return those instead.
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("upper");
        QTest::newRow("Form5 button over its line") << "Form5" << QPoint(300, 312) << "Command1";
        QTest::newRow("SoftPromote text over banner") << "SoftPromote" << QPoint(300, 68) << "Label1";
        QTest::newRow("SoftPromote Label4 over Label3") << "SoftPromote" << QPoint(200, 312) << "Label4";
        QTest::newRow("email frame over site E") << "email" << QPoint(330, 260) << "Frame1";
        QTest::newRow("email site A line over address") << "email" << QPoint(100, 204) << "Label3(4)";
        QTest::newRow("forms note over site I") << "forms" << QPoint(400, 288) << "Label3";
    }
    void overlapsAreDrawnInStackingOrder()
    {
        QFETCH(QString, form);
        QFETCH(QPoint, at);
        QFETCH(QString, upper);
        Harness h;
        open(h, form);
        // childAt() returns the topmost visible child at the point, so its name tells which of two
        // overlapping controls is stacked higher.
        QWidget* w = h.window(qPrintable(form))->childAt(at);
        QVERIFY(w);
        QCOMPARE(w->objectName(), upper);
    }

    void sectionTextIsDrawnOverTheBannersBlackRows()
    {
        Harness h;
        open(h, "SoftPromote");
        QWidget* banner = h.control("SoftPromote", "Image1");
        // Both images are brought to one format, so the comparison below depends on the pixels and
        // not on how each image is stored.
        const QImage shot = h.window("SoftPromote")->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage pic = qobject_cast<PictureWidget*>(banner)->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect b = banner->geometry();
        // Rows above the label, lettering included, show the banner untouched.
        const int labelTop = h.control("SoftPromote", "Label1")->y();
        // Fixes how many banner rows stay uncovered, so the comparison that follows cannot pass on
        // an empty strip.
        QCOMPARE(labelTop - b.y(), 64);
        QCOMPARE(shot.copy(b.x(), b.y(), b.width(), labelTop - b.y()), pic.copy(0, 0, b.width(), labelTop - b.y()));
        // The first text line starts in the banner's last 8 rows, in cyan.
        int cyan = 0;
        // QRect::bottom() is the last row inside the rectangle, not the one after it; with the + 1
        // and the < that row is still scanned.
        for (int y = labelTop; y < b.bottom() + 1; ++y)
            for (int x = b.x(); x <= b.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // Each matching pixel adds 1. Pure cyan (0, 255, 255) counts; white fails on red
                // and black on green and blue. The limits leave room for smoothed letter edges.
                cyan += c.red() < 100 && c.green() > 150 && c.blue() > 150;
            }
        QVERIFY2(cyan > 20, qPrintable(QString::number(cyan)));
    }

    void picturesShowAtTheirNaturalSize_data() { addScreenRows(); }
    void picturesShowAtTheirNaturalSize()
    {
        QFETCH(QString, form);
        Harness h;
        open(h, form);
        for (const ControlDesc& c : descOf(form)->controls) {
            // Only the .jpg pictures are compared; on a screen without one the loop checks
            // nothing.
            if (c.kind != Kind::Picture || !c.picture.ends_with(".jpg"))
                continue;
            auto* p = qobject_cast<PictureWidget*>(h.window(qPrintable(form))->control(c.name, c.index));
            QVERIFY(p);
            // A 100 x 50 picture needs a rectangle of 1500 x 750 units. Multiplying instead of
            // dividing the rectangle avoids rounding, so a rectangle of 1507 units fails.
            QCOMPARE(p->pixmap().size() * 15, QSize(c.rect.width, c.rect.height));
        }
    }
};

// Supplies main(), which creates the application object and runs the slots. The .moc include after
// it is needed because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(SoftwareScreensUiTest)
#include "software_screens_ui_test.moc"
