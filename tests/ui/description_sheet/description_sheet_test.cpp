// The description sheet through its real widgets: fields, lists, keys, and
// "Save File" writing into a temporary home.
#include "harness.h"
#include "widgets.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using testing::Harness;

namespace {

const QStringList kFields{"Pname",  "vernum",   "yname",  "Cname", "email",  "softcat", "fsize",
                          "fdate",  "Combo1",   "filelocat", "Combo2", "filelocat2", "swfee", "cwwwpage",
                          "Sysreq", "Brief",    "Ldesc"};

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

class DescriptionSheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

    void openSheet(Harness& h)
    {
        auto& r = h.rt().registry();
        const int from = r.indexOf(h.visibleForm().toStdString());
        r.navigate(from, "ProgInfo");
        QCoreApplication::processEvents();
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
    }
    QString text(Harness& h, const char* name) { return forms::fieldText(h.control("ProgInfo", name)); }
    QComboBox* combo(Harness& h, const char* name) { return qobject_cast<QComboBox*>(h.control("ProgInfo", name)); }
    QString diz() const { return home_.filePath("file_id.diz"); }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toLocal8Bit());
        QCOMPARE(QDir::homePath(), home_.path());
    }
    void init() { QFile::remove(diz()); }

    void firstShowing()
    {
        Harness h;
        openSheet(h);
        QVERIFY(h.window("ProgInfo")->isMaximized());
        QCOMPARE(h.window("ProgInfo")->windowTitle(), QString("Enter Your Information"));
        QCOMPARE(h.focusName(), QString("Pname"));
        QCOMPARE(text(h, "filelocat"), QString("http://  or  ftp://"));
        QCOMPARE(text(h, "filelocat2"), QString("http://  or  ftp://"));
        QCOMPARE(text(h, "swfee"), QString("$"));
        QCOMPARE(text(h, "cwwwpage"), QString("http://"));
        for (const char* empty : {"Pname", "vernum", "Combo1", "Combo2", "Ldesc"})
            QCOMPARE(text(h, empty), QString());
        QCOMPARE(combo(h, "Combo1")->currentIndex(), -1);
        QCOMPARE(combo(h, "Combo2")->currentIndex(), -1);
    }

    void tabVisitsFieldsThenButtonsAndBack()
    {
        Harness h;
        openSheet(h);
        QStringList expected = kFields.mid(1);
        expected << "Command1" << "Command2" << "Command3" << "Pname";
        for (const QString& name : expected) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), name);
        }
        for (auto it = expected.crbegin() + 1; it != expected.crend(); ++it) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(h.focusName(), *it);
        }
    }

    void listsFilledOnceAcrossVisits()
    {
        Harness h;
        openSheet(h);
        h.type("Spelling Bee");
        for (int visit = 0; visit < 3; ++visit) {
            h.click("ProgInfo", "Command3");
            QCOMPARE(h.visibleForm(), QString("SoftPromote"));
            openSheet(h);
        }
        auto items = [](QComboBox* c) {
            QStringList l;
            for (int i = 0; i < c->count(); ++i)
                l << c->itemText(i);
            return l;
        };
        QCOMPARE(items(combo(h, "Combo1")), (QStringList{"Windows 95/NT", "Windows 3.x", "Other"}));
        QCOMPARE(items(combo(h, "Combo2")), (QStringList{"Shareware", "Freeware", "Commercial Demo", "Other"}));
        QCOMPARE(text(h, "Pname"), QString("Spelling Bee"));
        QVERIFY(!QFile::exists(diz()));  // leaving saves nothing
    }

    void comboTakesTypedTextOrAPickedItem()
    {
        Harness h;
        openSheet(h);
        combo(h, "Combo1")->setFocus();
        h.type("BeOS");
        QCOMPARE(text(h, "Combo1"), QString("BeOS"));
        QCOMPARE(combo(h, "Combo1")->count(), 3);
        h.key(Qt::Key_Return);  // presses nothing and adds nothing
        QCOMPARE(combo(h, "Combo1")->count(), 3);
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
        combo(h, "Combo2")->setCurrentIndex(3);
        QCOMPARE(text(h, "Combo2"), QString("Other"));
    }

    void enterStartsALineOnlyInTheLongDescription()
    {
        Harness h;
        openSheet(h);
        h.control("ProgInfo", "Ldesc")->setFocus();
        h.type("one");
        h.key(Qt::Key_Return);
        h.type("two");
        QCOMPARE(text(h, "Ldesc"), QString("one\r\ntwo"));
        h.control("ProgInfo", "Brief")->setFocus();
        h.type("short");
        h.key(Qt::Key_Return);
        QCOMPARE(text(h, "Brief"), QString("short"));
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
        QVERIFY(!QFile::exists(diz()));
    }

    void altLettersTypeNothing()
    {
        Harness h;
        openSheet(h);
        h.type("ab");
        h.key(Qt::Key_S, Qt::AltModifier);
        h.key(Qt::Key_E, Qt::AltModifier);
        QCOMPARE(text(h, "Pname"), QString("ab"));
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
    }

    void untouchedSheetSaves296Bytes()
    {
        Harness h;
        openSheet(h);
        h.click("ProgInfo", "Command1");
        const QByteArray bytes = readAll(diz());
        QCOMPARE(bytes.size(), 296);
        QVERIFY(bytes.startsWith("  Version \r\nAuthor: \r\n"));
        QVERIFY(bytes.endsWith("File Location(s):\r\nhttp://  or  ftp://\r\nhttp://  or  ftp://\r\n"));
        QVERIFY(h.messages().isEmpty());
    }

    void savingTwiceChangesNothingOnTheSheet()
    {
        Harness h;
        openSheet(h);
        h.type("Quill");
        h.control("ProgInfo", "Ldesc")->setFocus();
        h.type("a");
        h.key(Qt::Key_Return);
        h.type("b");
        QStringList before;
        for (const QString& f : kFields)
            before << text(h, qPrintable(f));
        h.click("ProgInfo", "Command1");
        const QByteArray first = readAll(diz());
        h.click("ProgInfo", "Command1");
        QCOMPARE(readAll(diz()), first);
        QVERIFY(first.startsWith("Quill  Version \r\n"));
        QVERIFY(first.contains("Program Description:\r\na\r\nb\r\n\r\nProgram Homepage: http://\r\n"));
        QStringList after;
        for (const QString& f : kFields)
            after << text(h, qPrintable(f));
        QCOMPARE(after, before);
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
    }

    void failedSaveIsReportedAndKeepsTheSheet()
    {
        Harness h;
        openSheet(h);
        h.type("Keep me");
        QVERIFY(QDir(home_.path()).mkdir("file_id.diz"));
        h.click("ProgInfo", "Command1");
        QCOMPARE(h.messages().size(), 1);
        QVERIFY2(h.messages().front().contains(diz()), qPrintable(h.messages().front()));
        QVERIFY(!h.ended());
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
        QCOMPARE(text(h, "Pname"), QString("Keep me"));
        // Once the way is clear, a later save succeeds.
        QVERIFY(QDir(home_.path()).rmdir("file_id.diz"));
        h.click("ProgInfo", "Command1");
        QVERIFY(readAll(diz()).startsWith("Keep me  Version \r\n"));
        QCOMPARE(h.messages().size(), 1);
    }

    void exitShowsTheThanksScreen()
    {
        Harness h;
        openSheet(h);
        h.click("ProgInfo", "Command2");
        QCOMPARE(h.visibleForm(), QString("Form3"));
        QVERIFY(!h.ended());
        QVERIFY(!QFile::exists(diz()));
    }

    void labelsFitTheirBoxes()
    {
        Harness h;
        openSheet(h);
        for (const forms::ControlDesc& c : h.window("ProgInfo")->desc().controls) {
            if (c.kind != forms::Kind::Label)
                continue;
            auto* label = qobject_cast<forms::LabelWidget*>(h.control("ProgInfo", std::string(c.name).c_str(), c.index));
            const int lines = int(label->lines().size());
            QVERIFY2(lines * label->fontMetrics().height() <= label->height() + 2,
                     qPrintable(label->objectName() + ": " + label->lines().join('|')));
        }
    }
};

QTEST_MAIN(DescriptionSheetTest)
#include "description_sheet_test.moc"
