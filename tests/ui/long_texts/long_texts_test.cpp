// Long texts in the sheet's fields: pasted whole, held whole, saved whole;
// and a one-line field that draws a long text itself still edits, moves,
// selects, copies and draws as Qt's own line edit does.
#include "harness.h"
#include "widgets.h"
#include "writer.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing::Harness;

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// Words of five to eight letters, or the same letters without a space.
QString letters(qsizetype n, bool spaces)
{
    QString t;
    t.reserve(n + 10);
    for (int i = 0; t.size() < n; ++i) {
        t += QStringLiteral("quill").left(5) + QString(i % 4, QChar(u'a' + i % 26));
        if (spaces)
            t += u' ';
    }
    t.truncate(n);
    return t;
}

// A text just long enough for a field to draw it itself, with letters from
// outside the 16-bit range, combining marks and right-to-left words around
// its middle.
QString longMixedText()
{
    QString t = letters(forms::LongLineEdit::kLongText, true);
    t.insert(t.size() / 2, QStringLiteral(" caf\u00e9 e\u0301t\u00e9 \U0001F600\U0001F44D x\u0308y \u05e9\u05dc\u05d5\u05dd end "));
    return t;
}

QString firstDifference(const QString& a, const QString& b)
{
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && a.size() == b.size())
        return {};
    return QStringLiteral("sizes %1 and %2, first difference at %3").arg(a.size()).arg(b.size()).arg(i);
}

struct EditState {
    QString text;
    int cursor, selectionStart;
    QString selected, clipboard;
};

using KeyList = QList<QPair<int, Qt::KeyboardModifiers>>;

struct Keys {
    const char* name;
    KeyList keys;
};

// Each key as a keyboard sends it: a letter without Ctrl types itself.
void press(QWidget* to, const KeyList& keys)
{
    for (auto [key, mods] : keys) {
        const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z && !(mods & Qt::ControlModifier);
        QTest::keyClick(to, Qt::Key(key), mods, letter ? char('a' + (key - Qt::Key_A)) : 0);
    }
}

}  // namespace

class LongTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<Harness> h_;

    forms::ScreenWindow* sheet() const { return h_->window("ProgInfo"); }
    QWidget* field(const char* name) const { return h_->control("ProgInfo", name); }
    // The widget that takes the keys of a field.
    QWidget* editOf(const char* name) const
    {
        QWidget* w = field(name);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            return combo->lineEdit();
        return w;
    }

    void paste(const char* name, const QString& text)
    {
        QWidget* edit = editOf(name);
        edit->setFocus();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // A Qt line edit in the same window, with the field's font, size and
    // palette, holding the same text and cursor.
    std::unique_ptr<QLineEdit> twinOf(const QLineEdit* edit, QWidget* window)
    {
        auto twin = std::make_unique<QLineEdit>(window);
        twin->setMaxLength(std::numeric_limits<int>::max());
        twin->setFont(edit->font());
        twin->setPalette(edit->palette());
        twin->resize(edit->size());
        twin->setText(edit->text());
        twin->setCursorPosition(edit->cursorPosition());
        twin->show();
        return twin;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        QCOMPARE(infosheet::descriptionFilePath(), home_.filePath(QStringLiteral("file_id.diz")));
    }

    void init()
    {
        h_ = std::make_unique<Harness>();
        h_->showScreen("ProgInfo");
        QCOMPARE(h_->visibleForm(), QString("ProgInfo"));
    }

    void cleanup()
    {
        h_.reset();
        QGuiApplication::clipboard()->clear();
    }

    // A megabyte pasted, a letter typed at its end: the field gives every
    // character back, the file holds them, and the sheet leads away and
    // back with the text kept.
    void megabytePastedIsHeldAndSaved_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("spaces");
        QTest::newRow("one-line field, words") << QStringLiteral("Brief") << true;
        QTest::newRow("list's box, words") << QStringLiteral("Combo1") << true;
        QTest::newRow("long description, one word") << QStringLiteral("Ldesc") << false;
    }
    void megabytePastedIsHeldAndSaved()
    {
        QFETCH(QString, name);
        QFETCH(bool, spaces);
        const QByteArray n = name.toLatin1();
        const QString text = letters(kMegabyte, spaces);
        paste(n.constData(), text);
        QWidget* edit = editOf(n.constData());
        QTest::keyClick(edit, Qt::Key_End, qobject_cast<QPlainTextEdit*>(edit) ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClicks(edit, QStringLiteral("z"));
        const QString expected = text + u'z';
        QString diff = firstDifference(forms::fieldText(field(n.constData())), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        // The cheap ways were taken.
        if (auto* line = qobject_cast<forms::LongLineEdit*>(edit))
            QVERIFY(line->drawsItself());
        if (auto* box = qobject_cast<forms::MultiLineBox*>(edit))
            QVERIFY(box->breaksAnywhere());

        const infosheet::SheetValues values = h_->sheetValues();
        QCOMPARE(*values.find(n.toStdString()), expected);
        h_->click("ProgInfo", "Command1");
        QCOMPARE(h_->messages(), QStringList());
        QFile file(infosheet::descriptionFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY2(bytes == infosheet::describe(values), "the file is not the layout of the sheet's texts");
        QVERIFY(bytes.contains(expected.toLatin1()));

        h_->click("ProgInfo", "Command3");
        QCOMPARE(h_->visibleForm(), QString("SoftPromote"));
        auto& r = h_->rt().registry();
        r.navigate(r.indexOf("SoftPromote"), "ProgInfo");
        diff = firstDifference(forms::fieldText(field(n.constData())), expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // The same keys on the sheet's field, drawing a long text itself, and
    // on a Qt line edit holding the same text: the same text, cursor,
    // selection and clipboard after each sequence.
    void keysActAsOnQtsLineEdit_data()
    {
        using K = KeyList;
        const auto none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const QList<Keys> table = {
            {"characters right", K{{Qt::Key_Right, none}, {Qt::Key_Right, none}, {Qt::Key_Right, none}}},
            {"characters left", K{{Qt::Key_Left, none}, {Qt::Key_Left, none}, {Qt::Key_Left, none}}},
            {"words right", K{{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}}},
            {"words left", K{{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}}},
            {"select characters", K{{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Left, shift}}},
            {"select words", K{{Qt::Key_Right, ctrlShift}, {Qt::Key_Right, ctrlShift}}},
            {"select back, then right", K{{Qt::Key_Left, ctrlShift}, {Qt::Key_Left, shift}, {Qt::Key_Right, none}}},
            {"select, then left", K{{Qt::Key_Right, ctrlShift}, {Qt::Key_Left, none}}},
            {"select and copy", K{{Qt::Key_Right, ctrlShift}, {Qt::Key_Right, ctrlShift}, {Qt::Key_C, ctrl}}},
            {"select and cut", K{{Qt::Key_Left, ctrlShift}, {Qt::Key_X, ctrl}}},
            {"delete words", K{{Qt::Key_Delete, ctrl}, {Qt::Key_Backspace, ctrl}, {Qt::Key_Backspace, ctrl}}},
            {"delete a selection word-wise", K{{Qt::Key_Right, shift}, {Qt::Key_Delete, ctrl}}},
            {"backspace and delete", K{{Qt::Key_Backspace, none}, {Qt::Key_Delete, none}, {Qt::Key_Delete, none}}},
            {"start, end, select to start", K{{Qt::Key_Home, none}, {Qt::Key_End, none}, {Qt::Key_Home, shift}}},
            {"select all and copy", K{{Qt::Key_A, ctrl}, {Qt::Key_C, ctrl}}},
            {"select all and cut", K{{Qt::Key_A, ctrl}, {Qt::Key_X, ctrl}}},
            {"select all and type", K{{Qt::Key_A, ctrl}, {Qt::Key_Q, none}}},
            {"select all and delete", K{{Qt::Key_A, ctrl}, {Qt::Key_Delete, none}}},
        };
        QTest::addColumn<int>("start");
        QTest::addColumn<KeyList>("keys");
        const qsizetype middle = longMixedText().size() / 2;
        // In the middle of the letters, marks and pairs, and at both ends.
        for (const Keys& k : table)
            for (auto [where, at] : {std::pair{"middle", middle + 7}, std::pair{"mixed", middle + 18},
                                     std::pair{"start", qsizetype(0)}, std::pair{"end", longMixedText().size()}})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(k.name, where))) << int(at) << k.keys;
    }
    void keysActAsOnQtsLineEdit()
    {
        QFETCH(int, start);
        QFETCH(KeyList, keys);
        paste("Brief", longMixedText());
        auto* edit = qobject_cast<forms::LongLineEdit*>(field("Brief"));
        QVERIFY(edit);
        QVERIFY(edit->drawsItself());
        edit->setCursorPosition(start);
        auto twin = twinOf(edit, sheet());
        // Each with the focus while it takes its keys, as shortcuts go to
        // the focus; its state read before it loses the focus.
        auto run = [&](QLineEdit* on) {
            on->setFocus();
            QGuiApplication::clipboard()->setText(QStringLiteral("before"));
            press(on, keys);
            return EditState{on->text(), on->cursorPosition(), on->selectionStart(), on->selectedText(),
                             QGuiApplication::clipboard()->text()};
        };
        const EditState mine = run(edit), qts = run(twin.get());
        const QString diff = firstDifference(mine.text, qts.text);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(mine.cursor, qts.cursor);
        QCOMPARE(mine.selectionStart, qts.selectionStart);
        QCOMPARE(mine.selected, qts.selected);
        QCOMPARE(mine.clipboard, qts.clipboard);
    }

    // Drawn itself, the field shows what Qt's line edit shows, with a
    // cursor or a selection, and a click lands on the same character. (Not
    // pixel for pixel once scrolled: Qt places the letters at their
    // fractions of a pixel from the start of the whole text, the field from
    // the first letter in view. And Qt's line edit centres the bounding box
    // of its whole text, which a tall letter anywhere moves; the field
    // centres the part in view, so the text here is of one script.)
    void drawsAndClicksAsQtsLineEdit_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selectBack");
        QTest::newRow("cursor at the start") << 0 << 0;
        QTest::newRow("selection at the start") << 12 << 9;
        QTest::newRow("cursor at the right edge") << 60 << 0;
    }
    void drawsAndClicksAsQtsLineEdit()
    {
        QFETCH(int, cursor);
        QFETCH(int, selectBack);
        paste("Brief", letters(forms::LongLineEdit::kLongText + 100, true));
        auto* edit = qobject_cast<forms::LongLineEdit*>(field("Brief"));
        QVERIFY(edit && edit->drawsItself());
        auto twin = twinOf(edit, sheet());
        // Without the focus, so that neither draws a blinking cursor; both
        // drawn at each step, as the view follows the cursor from where it
        // was.
        edit->clearFocus();
        for (QLineEdit* e : {static_cast<QLineEdit*>(edit), twin.get()}) {
            e->setCursorPosition(0);
            e->grab();
            e->setCursorPosition(cursor);
            e->grab();
            if (selectBack)
                e->setSelection(cursor, -selectBack);
        }
        QCOMPARE(edit->grab().toImage(), twin->grab().toImage());

        for (int x : {3, edit->width() / 3, edit->width() - 8}) {
            const QPoint at(x, edit->height() / 2);
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseClick(twin.get(), Qt::LeftButton, Qt::NoModifier, at);
            QCOMPARE(edit->cursorPosition(), twin->cursorPosition());
        }
    }

    // The long description breaks anywhere only while it holds a very long
    // word; a one-line field drawing a long text itself keeps it on undo,
    // and goes back to Qt's own drawing when the text is short again.
    void shortAgainIsDrawnAsBefore()
    {
        const QString word(forms::MultiLineBox::kLongRun + 1, QChar(u'w'));
        paste("Ldesc", QStringLiteral("one ") + word + QStringLiteral(" two"));
        auto* box = qobject_cast<forms::MultiLineBox*>(field("Ldesc"));
        QVERIFY(box && box->breaksAnywhere());
        QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);  // the run is a letter shorter
        QVERIFY(!box->breaksAnywhere());
        QCOMPARE(forms::fieldText(box), QStringLiteral("one ") + word.mid(1) + QStringLiteral(" two"));

        paste("Pname", longMixedText());
        auto* edit = qobject_cast<forms::LongLineEdit*>(field("Pname"));
        QVERIFY(edit && edit->drawsItself());
        // Qt's line edit, showing nothing, would empty itself on undo.
        QTest::keyClicks(edit, QStringLiteral("ab"));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(edit->text().size(), longMixedText().size() + 2);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("Quill"));
        QVERIFY(!edit->drawsItself());
        QCOMPARE(forms::fieldText(edit), QStringLiteral("Quill"));
        QCOMPARE(edit->echoMode(), QLineEdit::Normal);
    }
};

QTEST_MAIN(LongTextsTest)
#include "long_texts_test.moc"
