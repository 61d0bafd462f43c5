// Hostile texts on the description sheet, through its widgets: ten
// megabytes pasted into the long description and into a one-line field,
// right-to-left and combining characters, emoji, control characters. The
// sheet takes them whole, "Save File" writes them as the layout says ("?"
// for what Windows-1252 cannot hold), and a failed save loses nothing.
#include "harness.h"
#include "widgets.h"
#include "writer.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing::Harness;

namespace {

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;

// The first place where two long texts differ, for a message that does not
// print megabytes.
template <class T> QString firstDifference(const T& a, const T& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    if (i == n && a.size() == b.size())
        return {};
    return QStringLiteral("sizes %1 and %2, first difference at %3").arg(a.size()).arg(b.size()).arg(i);
}

// Ten megabytes of text and, built beside it by hand, its Windows-1252
// bytes: ASCII, Latin-1 and code page letters, Hebrew, an emoji, a
// combining accent; lines joined by `lineBreak` (bytes: `byteBreak`).
struct BigText {
    QString text;
    QByteArray bytes;
};

BigText bigText(const QString& lineBreak, const QByteArray& byteBreak)
{
    BigText big;
    big.text.reserve(kTenMegabytes + 200);
    big.bytes.reserve(kTenMegabytes + 200);
    for (int line = 0; big.text.size() < kTenMegabytes; ++line) {
        if (line > 0) {
            big.text += lineBreak;
            big.bytes += byteBreak;
        }
        const QString n = QString::number(line);
        big.text += QStringLiteral("Line ") + n +
                    QStringLiteral(": caf\u00e9 \u20ac5 \u2013 \u05e9\u05dc\u05d5\u05dd \U0001F600 e\u0301 end");
        big.bytes += "Line " + n.toLatin1() + ": caf\xe9 \x80" "5 \x96 ???? ? e? end";
    }
    return big;
}

struct Hostile {
    const char* name;
    QString text;
    QByteArray bytes;  // in the file
    bool typable;      // a keyboard can produce it
};

QString withNul()
{
    QString s = QStringLiteral("a");
    s += QChar(u'\0');
    s += QStringLiteral("b\x1a" "c");
    return s;
}

QString loneSurrogate()
{
    QString s = QStringLiteral("x");
    s += QChar(char16_t(0xD83D));
    s += QStringLiteral("y");
    return s;
}

// Each text with the bytes that stand for it in the file.
const QList<Hostile>& hostileTexts()
{
    static const QList<Hostile> texts = {
        {"right-to-left", QStringLiteral("\u05e9\u05dc\u05d5\u05dd \u0639\u0627\u0644\u0645"), "???? ????", true},
        {"bidirectional controls", QStringLiteral("abc \u202edcba\u202c 12 \u200f!"), "abc ?dcba? 12 ?!", true},
        {"combining marks", QStringLiteral("e\u0301 a\u0308 Z\u0351\u036b\u0360"), "e? a? Z???", true},
        {"precomposed Latin-1", QStringLiteral("\u00e9\u00e4\u00f1\u00df\u00ff\u00a9"), "\xe9\xe4\xf1\xdf\xff\xa9", true},
        {"code page letters",
         QStringLiteral("\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6\u2030\u0160\u2039\u0152\u017d\u2018\u2019"
                        "\u201c\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a\u0153\u017e\u0178"),
         "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8e\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9a\x9b\x9c\x9e"
         "\x9f",
         true},
        {"emoji", QStringLiteral("\U0001F600 \U0001F44D\U0001F3FD \U0001F468\u200d\U0001F469 \U0001F1E9\U0001F1EA"),
         "? ?? ??? ??", true},
        {"non-breaking space", QStringLiteral("10\u00a0MB"), "10\xa0MB", true},
        {"control characters", QStringLiteral("a\tb\x01" "c\x7f\x1b"), "a\tb\x01" "c\x7f\x1b", false},
        {"NUL and end of file", withNul(), "a?b?c", false},
        {"C1 controls", QStringLiteral("\u0085\u0081\u009d"), "???", false},
        {"lone surrogate", loneSurrogate(), "x?y", false},
        {"byte order mark and noncharacters", QStringLiteral("\ufeff\ufffe\uffff"), "???", false},
        {"byte order mark inside", QStringLiteral("a\ufeffb"), "a?b", false},
    };
    return texts;
}

}  // namespace

class HostileTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<Harness> h_;

    QString diz() const { return home_.filePath(QStringLiteral("file_id.diz")); }
    forms::ScreenWindow* sheet() const { return h_->window("ProgInfo"); }
    QWidget* field(const char* name) const { return h_->control("ProgInfo", name); }

    // A click into the field where a user would click, as the window
    // system would deliver it: to the widget under the point.
    void clickInto(const char* name)
    {
        QWidget* w = field(name);
        const QPoint p = w->mapTo(sheet(), QPoint(w->width() / 2, w->height() / 2));
        QWidget* target = sheet()->childAt(p);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(sheet(), p));
        QCoreApplication::processEvents();
        QVERIFY2(sheet()->chainMember(QApplication::focusWidget()) == w, name);
    }

    // Select all and paste, replacing what the field held.
    void paste(const char* name, const QString& text)
    {
        clickInto(name);
        QGuiApplication::clipboard()->setText(text);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }

    // Typed at the end of the field: one key event for each character, a
    // character outside the 16-bit range in one event, as a keyboard sends.
    void type(const char* name, const QString& text)
    {
        clickInto(name);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
            i += n - 1;
        }
        QCoreApplication::processEvents();
    }

    // The texts of a sheet left as it first shows.
    static infosheet::SheetValues untouched()
    {
        infosheet::SheetValues v;
        v["filelocat"] = v["filelocat2"] = QStringLiteral("http://  or  ftp://");
        v["swfee"] = QStringLiteral("$");
        v["cwwwpage"] = QStringLiteral("http://");
        return v;
    }

    void save()
    {
        QWidget* button = field("Command1");
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        QCoreApplication::processEvents();
    }

    QByteArray savedBytes() const
    {
        QFile f(diz());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }

    // The fields whose texts differ from `expected`, "" when none does; the
    // two lists must still hold their items.
    QString sheetDifferences(const infosheet::SheetValues& expected) const
    {
        QStringList out;
        for (std::string_view name : infosheet::kFieldNames) {
            const QString now = forms::fieldText(sheet()->control(name));
            const QString diff = firstDifference(now, *expected.find(name));
            if (!diff.isEmpty())
                out << forms::toQString(name) + QStringLiteral(": ") + diff;
        }
        if (qobject_cast<QComboBox*>(field("Combo1"))->count() != 3)
            out << QStringLiteral("Combo1 does not hold three items");
        if (qobject_cast<QComboBox*>(field("Combo2"))->count() != 4)
            out << QStringLiteral("Combo2 does not hold four items");
        return out.join(QStringLiteral("; "));
    }

    void checkSheetKept(const infosheet::SheetValues& expected)
    {
        const QString diff = sheetDifferences(expected);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        QCOMPARE(infosheet::descriptionFilePath(), diz());
    }

    void init()
    {
        QFile::remove(diz());
        QDir().rmdir(diz());
        h_ = std::make_unique<Harness>();
        h_->showScreen("ProgInfo");
        QCOMPARE(h_->visibleForm(), QString("ProgInfo"));
    }

    void cleanup()
    {
        h_.reset();
        QGuiApplication::clipboard()->clear();
        QDir().rmdir(diz());
    }

    // Ten megabytes pasted into the long description (lines) and into a
    // one-line field (one line): held whole, saved whole, and the sheet
    // still answers keys and leads on.
    void tenMegabytesPasted_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("Ldesc") << QStringLiteral("Ldesc") << QStringLiteral("\n");
        QTest::newRow("Brief") << QStringLiteral("Brief") << QStringLiteral(" ");
    }
    void tenMegabytesPasted()
    {
        QFETCH(QString, name);
        QFETCH(QString, lineBreak);
        const QByteArray field = name.toLatin1();
        const bool multiLine = lineBreak == u'\n';
        const BigText big = bigText(lineBreak, multiLine ? QByteArray("\r\n") : QByteArray(" "));
        QElapsedTimer clock;
        clock.start();
        paste(field.constData(), big.text);
        const qint64 pasted = clock.restart();

        infosheet::SheetValues expected = untouched();
        *expected.find(field.toStdString()) =
            multiLine ? QString(big.text).replace(u'\n', QStringLiteral("\r\n")) : big.text;
        checkSheetKept(expected);

        save();
        const qint64 saved = clock.elapsed();
        QCOMPARE(h_->messages(), QStringList());
        const QByteArray bytes = savedBytes();
        const QString diff = firstDifference(bytes, infosheet::describe(expected));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        const QByteArray line = multiLine ? "\r\nProgram Description:\r\n" + big.bytes + "\r\n\r\nProgram Homepage: "
                                          : "\r\nShort Description: " + big.bytes + "\r\n\r\nProgram Description:";
        QVERIFY(bytes.indexOf(line) > 0);
        qInfo("%lld characters: pasted in %lld ms, saved in %lld ms", static_cast<long long>(big.text.size()),
              static_cast<long long>(pasted), static_cast<long long>(saved));

        // The sheet goes on: a key moves the focus, the screen leads away
        // and back, and the text is still there.
        h_->key(Qt::Key_Tab);
        QVERIFY(h_->focusName() != name);
        h_->click("ProgInfo", "Command3");
        QCOMPARE(h_->visibleForm(), QString("SoftPromote"));
        auto& r = h_->rt().registry();
        r.navigate(r.indexOf("SoftPromote"), "ProgInfo");
        QCOMPARE(h_->visibleForm(), QString("ProgInfo"));
        checkSheetKept(expected);
        QVERIFY(!h_->ended());
    }

    // Each text pasted into a one-line field, a list's box and the long
    // description, and typed into another field where a keyboard can make
    // it: the widgets hold it as it is and the file has it as the layout
    // says.
    void hostileTextsReachTheFile_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < hostileTexts().size(); ++i)
            QTest::newRow(hostileTexts()[i].name) << i;
    }
    void hostileTextsReachTheFile()
    {
        QFETCH(int, row);
        const Hostile& t = hostileTexts()[row];
        infosheet::SheetValues expected = untouched();
        for (const char* name : {"Pname", "Combo1", "Ldesc"}) {
            paste(name, t.text);
            *expected.find(name) = t.text;
        }
        if (t.typable) {
            type("Sysreq", t.text);
            expected["Sysreq"] = t.text;
        }
        const QString held = sheetDifferences(expected);
        QVERIFY2(held.isEmpty(), qPrintable(held));

        save();
        QCOMPARE(h_->messages(), QStringList());
        const QByteArray bytes = savedBytes();
        QStringList wrong;
        if (bytes != infosheet::describe(expected))
            wrong << QStringLiteral("not the layout of the texts: ") + firstDifference(bytes, infosheet::describe(expected));
        const QByteArray sysreq = t.typable ? t.bytes : QByteArray();
        const QList<QByteArray> lines = {t.bytes + "  Version \r\n", "\r\nPlatform: " + t.bytes + "\r\n",
                                         "\r\nSystem Requirement: " + sysreq + "\r\n",
                                         "\r\nProgram Description:\r\n" + t.bytes + "\r\n\r\n"};
        for (const QByteArray& line : lines)
            if (!bytes.contains(line))
                wrong << QStringLiteral("no line ") + QString::fromLatin1(line.toPercentEncoding());
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QVERIFY(!bytes.contains('\0'));
        QVERIFY(!bytes.contains('\x1a'));
    }

    // A save that fails (a directory where the file goes) is reported once
    // and loses nothing: every field keeps its text, here and after leaving
    // the sheet and coming back, and the next save writes them all.
    void failedSaveLosesNothing()
    {
        infosheet::SheetValues expected;
        const QList<Hostile>& texts = hostileTexts();
        int i = 0;
        for (std::string_view name : infosheet::kFieldNames) {
            const QByteArray field(name.data(), qsizetype(name.size()));
            QString text = QStringLiteral("%1: ").arg(i) + texts[i % texts.size()].text;
            if (name == "Ldesc")
                text = bigText(QStringLiteral("\n"), "\r\n").text;
            paste(field.constData(), text);
            *expected.find(name) = name == "Ldesc" ? text.replace(u'\n', QStringLiteral("\r\n")) : text;
            ++i;
        }
        checkSheetKept(expected);

        QVERIFY(QDir().mkdir(diz()));
        save();
        QCOMPARE(h_->messages().size(), 1);
        QVERIFY2(h_->messages().front().contains(diz()), qPrintable(h_->messages().front()));
        QVERIFY(!h_->ended());
        QCOMPARE(h_->visibleForm(), QString("ProgInfo"));
        checkSheetKept(expected);
        QVERIFY(QDir(diz()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        QCOMPARE(QDir(home_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());

        h_->click("ProgInfo", "Command3");
        QCOMPARE(h_->visibleForm(), QString("SoftPromote"));
        auto& r = h_->rt().registry();
        r.navigate(r.indexOf("SoftPromote"), "ProgInfo");
        checkSheetKept(expected);

        QVERIFY(QDir().rmdir(diz()));
        save();
        QCOMPARE(h_->messages().size(), 1);
        const QString diff = firstDifference(savedBytes(), infosheet::describe(expected));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }
};

QTEST_MAIN(HostileTextsTest)
#include "hostile_texts_test.moc"
