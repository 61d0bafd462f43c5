// The title screen as the user meets it: first focus, keys, clicks.
#include "harness.h"
#include "widgets.h"

#include <QTest>

using testing::Harness;

// Each test starts its own program through a Harness, which opens on Form1, so no navigation is
// needed before the first check. Focus is compared by control name here.
class TitleScreenUiTest : public QObject {
    Q_OBJECT
private slots:
    void startsOnTheTitleScreenAlone()
    {
        Harness h;
        QCOMPARE(h.visibleForm(), QString("Form1"));
        QCOMPARE(h.window("Form1")->windowTitle(), QString("Halvarne"));
        QCOMPARE(h.window("Form1")->geometry(), QRect(30, 96, 582, 324));
        // Index 0 is skipped as the title screen's own. The other windows must still be null,
        // which shows that screens are created on demand and not at startup.
        for (std::size_t i = 1; i < h.rt().registry().screens().size(); ++i)
            QVERIFY(!h.rt().window(int(i)));
        QCOMPARE(h.focusName(), QString("Command1"));
    }

    void enterAndSpacePressAboutTheAuthor_data()
    {
        QTest::addColumn<int>("key");
        // The column is declared as int, and Qt Test requires the streamed type to match, so the
        // key enumerators are converted explicitly.
        QTest::newRow("enter") << int(Qt::Key_Return);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void enterAndSpacePressAboutTheAuthor()
    {
        QFETCH(int, key);
        Harness h;
        h.key(key);
        QCOMPARE(h.visibleForm(), QString("Form2"));
    }

    void tabCycle()
    {
        Harness h;
        // The list starts after the first focus, Command1, and its fourth entry goes one step past
        // the full round. The way back therefore starts from Command2.
        const QStringList cycle{"Command2", "Command3", "Command1", "Command2"};
        for (const QString& name : cycle) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), name);
        }
        const QStringList back{"Command1", "Command3", "Command2", "Command1"};
        for (const QString& name : back) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(h.focusName(), name);
        }
    }

    void buttonsNavigate_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("about") << "Command1" << "Form2";
        QTest::newRow("registration") << "Command2" << "reginfo";
        QTest::newRow("begin") << "Command3" << "Menu";
    }
    void buttonsNavigate()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        Harness h;
        h.click("Form1", qPrintable(button));
        QCOMPARE(h.visibleForm(), target);
        QCOMPARE(h.rt().registry().state("Form1"), forms::RunState::Hidden);
    }

    void clicksOnPicturesAndLabelsChangeNothing()
    {
        Harness h;
        const std::pair<const char*, int> passive[] = {
            {"Image1", forms::kNoIndex}, {"Image2", forms::kNoIndex}, {"Label1", 0}, {"Label1", 1}, {"Label2", -1}};
        for (auto [name, index] : passive) {
            h.click("Form1", name, index);
            // A double click follows the single one, at a point near the corner, so both kinds of
            // click are shown to leave screen and focus alone.
            h.doubleClickAt(h.control("Form1", name, index), QPoint(2, 2));
            QCOMPARE(h.visibleForm(), QString("Form1"));
            QCOMPARE(h.focusName(), QString("Command1"));
        }
        QVERIFY(!h.ended());
    }

    void escAndAltLettersChangeNothing()
    {
        Harness h;
        h.key(Qt::Key_Escape);
        // Qt's letter key codes are consecutive, so the loop covers all 26. A mnemonic in a button
        // caption would react to its Alt letter and change the screen.
        for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
            h.key(k, Qt::AltModifier);
        QCOMPARE(h.visibleForm(), QString("Form1"));
        QCOMPARE(h.focusName(), QString("Command1"));
    }

    void inventedTextsFitTheirLabels()
    {
        Harness h;
        for (int index : {0, 1}) {
            auto* label = qobject_cast<forms::LabelWidget*>(h.control("Form1", "Label1", index));
            QCOMPARE(label->lines().size(), 1);
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
        }
        auto* version = qobject_cast<forms::LabelWidget*>(h.control("Form1", "Label2"));
        QCOMPARE(version->lines().size(), 1);
        // The version line reaches past the client area; its text ends inside it.
        QVERIFY(version->x() + version->fontMetrics().horizontalAdvance(version->text()) < 582);
    }

    void registrationCaptionWrapsOntoTwoLines()
    {
        Harness h;
        QWidget* b = h.control("Form1", "Command2");
        const QFontMetrics fm(b->font());
        // The wrap is inferred from measurements: the whole caption is too wide for the button,
        // its first word fits with 8 pixels to spare, and two lines fit the height.
        QVERIFY(fm.horizontalAdvance("Registration Information") > b->width());
        QVERIFY(fm.horizontalAdvance("Registration") < b->width() - 8);
        QVERIFY(2 * fm.height() < b->height());
        QCOMPARE(b->palette().color(QPalette::Button), QColor(255, 255, 255));
    }
};

QTEST_MAIN(TitleScreenUiTest)
#include "title_screen_ui_test.moc"
