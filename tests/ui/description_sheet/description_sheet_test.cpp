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

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using testing::Harness;

namespace {

// Field names in the order Tab visits them, starting with the one that has focus when the sheet
// opens. The Tab test depends on this order; the save test only loops over the names to read each
// field's text.
const QStringList kFields{"Pname",  "vernum",   "yname",  "Cname", "email",  "softcat", "fsize",
                          "fdate",  "Combo1",   "filelocat", "Combo2", "filelocat2", "swfee", "cwwwpage",
                          "Sysreq", "Brief",    "Ldesc"};

// A file that cannot be opened yields the marker "<missing>", so it differs from a file that
// exists but is empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Reads a named pipe as a slow program would: it opens it at once, takes
// the first 4 KB that come, then waits until told to finish (or a minute
// passes, so that a writer stuck on the pipe is let go in the end) and
// drains the rest.
class SlowReader {
public:
    // Without O_NONBLOCK, opening a pipe for reading would wait until some writer opened it, and
    // the test would hang here. The thread starts in the constructor body, once done_ and
    // received_ are initialised, and only if the open succeeded.
    explicit SlowReader(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        if (fd_ >= 0)
            thread_ = std::thread([this] { run(); });
    }
    ~SlowReader() { finish(); }
    bool opened() const { return fd_ >= 0; }
    // Lets the reader drain and leave; returns the bytes it received.
    qint64 finish()
    {
        // done_ must be set before the join, because run() does not return until it sees it. The
        // descriptor is closed after the join, so the thread never polls a closed one. A second
        // call, such as the destructor's after an explicit finish(), finds nothing to join or
        // close and returns the same count.
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        if (fd_ >= 0)
            ::close(std::exchange(fd_, -1));
        return received_;
    }

private:
    // Reads what is there; 0 at the end of the pipe or when nothing came.
    ssize_t take(int waitMs)
    {
        char buf[4096];
        pollfd p{fd_, POLLIN, 0};
        // A timeout and a failed poll both count as nothing received. The short waits used by the
        // callers let them notice done_ soon.
        if (::poll(&p, 1, waitMs) <= 0)
            return 0;
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0)
            received_ += n;
        return n;
    }
    // Runs on the reader's thread in three stages: poll in 10 ms steps until something arrives,
    // hold still with the pipe left to fill up, then drain. If finish() comes before any byte, the
    // first two loops end at once and a single take(0) finds the pipe empty.
    void run()
    {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!done_ && received_ == 0)
            take(10);
        while (!done_ && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A writer still holding the pipe is drained to its end.
        while (take(done_ ? 0 : 1000) > 0 || !done_) {
        }
    }

    int fd_;
    std::atomic<bool> done_{false};
    // Written by the reader's thread and read by finish(), hence atomic like done_.
    std::atomic<qint64> received_{0};
    std::thread thread_;
};

}  // namespace

// Each test builds its own Harness, so no sheet state passes from one to the next. The temporary
// home is shared by all of them, and init() clears the save path in it.
class DescriptionSheetTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;

    // A failing QCOMPARE in a helper returns only from that helper. Callers that must not go on
    // after a failure check QTest::currentTestFailed() themselves.
    void openSheet(Harness& h)
    {
        h.showScreen("ProgInfo");
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
    }
    QString text(Harness& h, const char* name) { return forms::fieldText(h.control("ProgInfo", name)); }
    QComboBox* combo(Harness& h, const char* name) { return qobject_cast<QComboBox*>(h.control("ProgInfo", name)); }
    QString diz() const { return home_.filePath("file_id.diz"); }
    // The sheet open with a program name typed and a long description of
    // `length` times c.
    void fillSheet(Harness& h, const char* name, qsizetype length, char16_t c)
    {
        openSheet(h);
        // The typed name lands in Pname because that field has the focus when the sheet is first
        // shown.
        h.type(QString::fromUtf8(name));
        auto* ldesc = qobject_cast<QPlainTextEdit*>(h.control("ProgInfo", "Ldesc"));
        QVERIFY(ldesc);
        // Set directly rather than typed, since a caller may ask for 200 KB of text.
        ldesc->setPlainText(QString(length, QChar(c)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // Must come before any sheet saves, so that files go to the temporary directory and not to
        // the real home. If a check here fails, Qt Test runs none of the test functions.
        qputenv("HOME", home_.path().toLocal8Bit());
        QCOMPARE(QDir::homePath(), home_.path());
    }
    void init()
    {
        // An earlier test may have left a file, a pipe or an empty directory at this path.
        // remove() deals with the first two and rmdir() with the last; the results are ignored
        // because usually there is nothing to remove.
        QFile::remove(diz());
        QDir().rmdir(diz());
    }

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
        // Pname at the end checks that Tab wraps round from the last button to the first field.
        expected << "Command1" << "Command2" << "Command3" << "Pname";
        for (const QString& name : expected) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), name);
        }
        // Focus already rests on the last entry, Pname, so the way back starts one before it, at
        // Command3, and ends at vernum.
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
        // Lists refilled on every showing would hold 12 and 16 items after these four showings,
        // not 3 and 4.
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
        // The line break typed with Return is read back as CR LF.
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
        // The exact size also covers the middle of the file, which the two checks below do not
        // look at.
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
        // Also rules out that both reads gave "<missing>", which would have compared equal above.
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
        // A directory at the file's path makes the save fail, since it cannot be opened for
        // writing as a file.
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
        // Messages accumulate in the harness, so a count still at 1 means the second save reported
        // nothing.
        QCOMPARE(h.messages().size(), 1);
    }

    // A named pipe at the file's place with a slow reader on it: the save
    // is refused at once, naming it, not a byte goes into the pipe, and
    // the program goes on; once the pipe is gone the save is made.
    void namedPipeIsRefused()
    {
        Harness h;
        fillSheet(h, "Piped", 200 * 1024, u'p');  // more than a pipe holds
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(::mkfifo(QFile::encodeName(diz()).constData(), 0600), 0);
        // The reader is in place before the save, so a writer that did open the pipe would get
        // through and its bytes would be counted.
        SlowReader reader(diz());
        QVERIFY(reader.opened());

        h.click("ProgInfo", "Command1");
        QCOMPARE(h.messages(), QStringList{"Cannot write " + diz() + ": it is a named pipe, not a file"});
        QCOMPARE(reader.finish(), qint64(0));
        QVERIFY(!h.ended());
        QCOMPARE(h.visibleForm(), QString("ProgInfo"));
        struct stat st {};
        // lstat looks at the path itself, showing that the refused save neither removed the pipe
        // nor put a regular file in its place.
        QVERIFY(::lstat(QFile::encodeName(diz()).constData(), &st) == 0 && S_ISFIFO(st.st_mode));

        QVERIFY(QFile::remove(diz()));
        h.click("ProgInfo", "Command1");
        const QByteArray bytes = readAll(diz());
        QVERIFY(bytes.startsWith("Piped  Version \r\n"));
        QVERIFY(bytes.contains(QByteArray(200 * 1024, 'p')));
        QCOMPARE(h.messages().size(), 1);
    }

    // The running program turns a file-size limit and a pipe without a
    // reader into errors: the save says "File too large", the earlier file
    // stays, and a write to the pipe fails with EPIPE; nothing ends.
    void limitsAndClosedPipesAreErrors()
    {
        Harness h;
        fillSheet(h, "Limited", 10 * 1024, u'l');
        if (QTest::currentTestFailed())
            return;
        {
            QFile old(diz());
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier\r\n");
        }
        rlimit was{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &was), 0);
        rlimit small = was;
        // Only the soft limit is lowered, so it may be raised again afterwards. The description
        // alone is 10,240 bytes, well past 4096.
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        h.click("ProgInfo", "Command1");
        // The limit applies to the whole process, so it is restored before any check on the save
        // can return early.
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &was), 0);
        QCOMPARE(h.messages(), QStringList{"Cannot write " + diz() + ": " + QString::fromLocal8Bit(strerror(EFBIG))});
        QCOMPARE(readAll(diz()), QByteArray("earlier\r\n"));
        // Hidden entries are listed too, so a partly written temporary file left in the home would
        // show up.
        QCOMPARE(QDir(home_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"file_id.diz"});

        int fds[2];
        QCOMPARE(::pipe2(fds, O_CLOEXEC), 0);
        ::close(fds[0]);
        errno = 0;
        // By default SIGPIPE would end the process here. Getting -1 with EPIPE shows that the
        // signal does not; errno is cleared first so that an old value cannot pass for it.
        QCOMPARE(::write(fds[1], "x", 1), ssize_t(-1));
        QCOMPARE(errno, EPIPE);
        ::close(fds[1]);

        // With the limit restored, the same sheet saves in full over the earlier file.
        h.click("ProgInfo", "Command1");
        QVERIFY(readAll(diz()).startsWith("Limited  Version \r\n"));
        QVERIFY(!h.ended());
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
            // Two pixels of overrun are tolerated: two lines in a font 15 pixels high need 30, so
            // a box of 28 passes and one of 27 fails.
            QVERIFY2(lines * label->fontMetrics().height() <= label->height() + 2,
                     qPrintable(label->objectName() + ": " + label->lines().join('|')));
        }
    }
};

// Creates the application and runs the private slots in the order declared, with init() before
// each test.
QTEST_MAIN(DescriptionSheetTest)
#include "description_sheet_test.moc"
