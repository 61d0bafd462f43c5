// The description file writer: the bytes of the layout, the encoding, and
// saving whole or not at all.
#include "durable.h"
#include "smallfs.h"
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using infosheet::SheetValues;

// Lets a whole sheet travel through a QVariant, which addColumn and QFETCH in the layout test
// depend on. It stands outside the unnamed namespace because the macro specialises a template of
// Qt's global scope.
Q_DECLARE_METATYPE(SheetValues)

namespace {

// The 25 lines of a sheet whose seventeen texts are empty.
const QList<QByteArray> kEmptySheetLines = {
    "  Version ",
    "Author: ",
    "Company: ",
    "Email: ",
    "",
    "Category: ",
    "Platform: ",
    "File Size: ",
    "File Date: ",
    "",
    "",
    "Shareware Fee, If Applicable: ",
    "",
    "System Requirement: ",
    "",
    "Short Description: ",
    "",
    "Program Description:",
    "",
    "",
    "Program Homepage: ",
    "",
    "File Location(s):",
    "",
    "",
};

// For each field: the line it is written on and the fixed text around it.
struct Placement {
    const char* name;
    int line;
    // The text on both sides holds while the other fields are empty: for Pname the line ends with
    // "  Version " because vernum adds nothing after it, and for vernum it begins with the same
    // text because Pname adds nothing before it.
    QByteArray before;
    QByteArray after;
};
// The order of the rows does not matter, but there must be one row per field: fieldsByName
// compares the count with infosheet::kFieldNames, and layoutProperty draws a random text for each
// row.
const Placement kPlacements[] = {
    {"Pname", 1, "", "  Version "},
    {"vernum", 1, "  Version ", ""},
    {"yname", 2, "Author: ", ""},
    {"Cname", 3, "Company: ", ""},
    {"email", 4, "Email: ", ""},
    {"softcat", 6, "Category: ", ""},
    {"Combo1", 7, "Platform: ", ""},
    {"fsize", 8, "File Size: ", ""},
    {"fdate", 9, "File Date: ", ""},
    {"Combo2", 11, "", ""},
    {"swfee", 12, "Shareware Fee, If Applicable: ", ""},
    {"Sysreq", 14, "System Requirement: ", ""},
    {"Brief", 16, "Short Description: ", ""},
    {"Ldesc", 19, "", ""},
    {"cwwwpage", 21, "Program Homepage: ", ""},
    {"filelocat", 24, "", ""},
    {"filelocat2", 25, "", ""},
};

// Fields that are not listed keep their default empty text. A name that find does not know ends
// the run through qFatal, so a misspelt field in a test row cannot pass as an empty one.
SheetValues sheet(std::initializer_list<std::pair<const char*, QString>> texts)
{
    SheetValues v;
    for (const auto& [name, text] : texts) {
        QString* f = v.find(name);
        if (!f)
            qFatal("no sheet field %s", name);
        *f = text;
    }
    return v;
}

// The texts that a sheet holds before anyone types in it. They add 1 + 7 + 19 + 19 = 46 bytes to
// the 250 of the empty sheet, which gives the 296 used in several tests.
SheetValues untouchedSheet()
{
    return sheet({{"swfee", "$"},
                  {"cwwwpage", "http://"},
                  {"filelocat", "http://  or  ftp://"},
                  {"filelocat2", "http://  or  ftp://"}});
}

// The last line is closed like the others, so 25 lines bring 50 bytes of line ends, and an empty
// line still costs two bytes.
QByteArray joinLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

// Cuts at CR LF pairs and leaves a lone CR or LF inside its piece. What follows the last pair is
// added even when empty: "a\r\nb\r\n" gives "a", "b" and "", and empty input gives one empty
// piece.
QList<QByteArray> splitCrLf(const QByteArray& bytes)
{
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype at; (at = bytes.indexOf("\r\n", from)) >= 0; from = at + 2)
        pieces += bytes.mid(from, at - from);
    pieces += bytes.mid(from);
    return pieces;
}

// The empty sheet's file with some of its lines (numbered from 1) replaced.
QByteArray fileWith(std::initializer_list<std::pair<int, QByteArray>> changed)
{
    QList<QByteArray> lines = kEmptySheetLines;
    for (const auto& [number, text] : changed)
        lines[number - 1] = text;
    return joinLines(lines);
}

// A text given as UTF-16 code units, so that it may hold lone surrogates.
QString units(std::initializer_list<char16_t> codeUnits)
{
    // The length is passed explicitly, so a zero unit in the middle stays part of the text instead
    // of ending it.
    return QString(reinterpret_cast<const QChar*>(std::data(codeUnits)), qsizetype(codeUnits.size()));
}

// A file that cannot be opened gives a marker text rather than empty bytes, so that it is not
// mistaken for an empty file in a comparison.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

// Replaces what the file held before. The flush pushes Qt's buffer out while the result can still
// be returned; otherwise an error such as a full disk would surface when the QFile closes, after
// the caller was told of success.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Everything below dir: relative path -> kind and bytes (or link target).
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> tree;
    // Hidden is needed because the temporary files begin with a dot, and System brings in pipes,
    // sockets and broken links. Links to directories are listed but not entered.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what;
        // The link test comes first because isDir and isFile follow links: a link to a file would
        // otherwise be recorded as the file, and replacing the link by a plain copy would go
        // unnoticed.
        if (info.isSymbolicLink())
            what = "link -> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            what = "dir";
        else if (!info.isFile())
            what = "special";  // a pipe or socket: never opened
        else
            what = "file: " + readFile(path);
        // Relative paths are the keys, and directories get an entry too, so a file or directory
        // added or removed shows up as a difference between two snapshots.
        tree.insert(QDir(dir).relativeFilePath(path), what);
    }
    return tree;
}

// Sorted names of what lies directly in dir, dot files and broken links included. Tests compare
// the whole list to show that a save left nothing beside its file.
QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                               QDir::Name);
}

QString errnoText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Runs its function when it goes out of scope.
struct Undo {
    // May stay empty, in which case the destructor does nothing. What the function captures lives
    // until it has run, which some cases use to keep an object alive.
    std::function<void()> run;
    void now()
    {
        // The member is emptied before the function is called, so an early now() is not repeated
        // by the destructor, and the captures are released as soon as the call is over.
        if (run)
            std::exchange(run, nullptr)();
    }
    ~Undo() { now(); }
};

// A sheet whose file is about `bytes` long.
SheetValues sheetOfSize(qsizetype bytes, char16_t fill)
{
    // The untouched sheet takes 296 bytes, and the fill adds one byte per character as long as it
    // is a character with a code of its own in the file. For 400 bytes that is 104 characters;
    // below 296 the size stays at 296.
    SheetValues v = untouchedSheet();
    v["Ldesc"] = QString(std::max<qsizetype>(0, bytes - 296), QChar(fill));
    return v;
}

// Runs body in a child process and returns its wait status; the child
// ends with the parent.
template <class F> int inChild(F body)
{
    // The child gets a copy of the test process. It leaves through _exit, so it neither unwinds
    // into the caller's test code nor runs exit handlers or flushes buffers that belong to the
    // parent.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        body();
        ::_exit(0);
    }
    // Stays -1 when fork fails. WIFEXITED is false for that value, so a caller that checks the
    // status sees a failure and not a clean end.
    int status = -1;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    return status;
}

// Starts a child process that saves a and b to path in turn, with the
// program's signal handling, until it is killed; returns its id once it
// has begun (or -1).
pid_t startSaving(const QString& path, const SheetValues& a, const SheetValues& b)
{
    // The pipe makes the start certain: the child writes one byte after its signal handling is in
    // place, and the parent waits for it. Without this a signal could land before the handlers
    // exist and the test would measure nothing.
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        forms::installSignalHandling();
        ::write(ready[1], "r", 1);
        // The loop has no way out, so the child cannot fall through into the parent's code below.
        // Two different sheets in turn mean that the file keeps changing while the parent waits to
        // send its signal.
        for (;;) {
            infosheet::save(a, path);
            infosheet::save(b, path);
        }
    }
    ::close(ready[1]);
    char c = 0;
    // The parent has closed its own writing end by now. If the child dies before writing, read
    // returns 0 for end of file instead of blocking, and the caller gets -1.
    const bool began = pid > 0 && ::read(ready[0], &c, 1) == 1;
    ::close(ready[0]);
    return began ? pid : -1;
}

// Microseconds one save of values takes here, to spread signals over a save.
qint64 saveMicros(const SheetValues& values, const QString& path)
{
    // The measured save is a real one and leaves values in the file at path, so callers that need
    // other contents must write them afterwards. The result is at least 1000, which keeps the
    // range of random delays from shrinking to nothing on a fast disk.
    QElapsedTimer clock;
    clock.start();
    infosheet::save(values, path);
    return std::max<qint64>(1000, clock.nsecsElapsed() / 1000);
}

QStringList temporaries(const QString& dir)
{
    // Matches the infix anywhere in the name, whichever file the temporary belongs to.
    return entries(dir).filter(QStringLiteral(".tolvex-"));
}

// One value per kind of obstacle. saveFailure_data pairs it with the expected end of the message,
// and the switch in saveFailure builds the situation, so a new value needs both.
enum class Failure {
    Directory,
    MissingParent,
    DeviceFull,
    FullFileSystem,
    FileSizeLimit,
    SymlinkLoop,
    ReadOnlyDirectory,
    ReadOnlyFile,
    ReadOnlyFileSystem,
    ImmutableFile,
    NamedPipe,
    LinkToNamedPipe,
    Socket,
};

// Full leaves no free bytes and OnePage leaves 4096. SizeLimit does not fill the file system at
// all but lowers the process's own limit on file size to 4096 bytes.
enum class Room { Full, OnePage, SizeLimit };

}  // namespace

// These must come after the enums and outside the unnamed namespace, whose names are still visible
// here. Without them the two types could not be columns of a data table.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Room)

class WriterTest : public QObject {
    Q_OBJECT

private slots:
    // As the program does at start: a size limit or a closed pipe must come
    // back as an error, never end the test.
    void initTestCase() { forms::installSignalHandling(); }
    // Qt Test links the slots by name: it calls the one ending in _data to fill the table, then
    // the slot without that ending once per row. Renaming one without the other would leave the
    // test without its rows.
    void layout_data();
    void layout();
    void fieldsByName();
    void encoding_data();
    void encoding();
    void encodingOfEveryCodeUnit();
    void layoutProperty();
    void saveWritesTheBytes();
    void saveGoesToTheHomeFileByDefault();
    void saveThroughSymlink_data();
    void saveThroughSymlink();
    void saveFailure_data();
    void saveFailure();
    void smallFileSystem_data();
    void smallFileSystem();
    void signalDuringSave_data();
    void signalDuringSave();
    void leftoversOfAKilledSaveAreSwept();
    void rootKeepsOwnerGroupAndMode();
    void homeFromThePasswordDatabase_data();
    void homeFromThePasswordDatabase();
    void noHomeRefusesTheSave();
};

void WriterTest::layout_data()
{
    QTest::addColumn<SheetValues>("values");
    QTest::addColumn<QByteArray>("expected");
    // Counts the CR LF pairs in the entire file, those typed inside a field included, so it
    // exceeds 25 when a text has line breaks of its own.
    QTest::addColumn<int>("lines");

    // Written out in full instead of being built from kEmptySheetLines, so that this row does not
    // share a mistake with the table and the helpers the other rows rely on.
    const QByteArray untouched =
        "  Version \r\n"
        "Author: \r\n"
        "Company: \r\n"
        "Email: \r\n"
        "\r\n"
        "Category: \r\n"
        "Platform: \r\n"
        "File Size: \r\n"
        "File Date: \r\n"
        "\r\n"
        "\r\n"
        "Shareware Fee, If Applicable: $\r\n"
        "\r\n"
        "System Requirement: \r\n"
        "\r\n"
        "Short Description: \r\n"
        "\r\n"
        "Program Description:\r\n"
        "\r\n"
        "\r\n"
        "Program Homepage: http://\r\n"
        "\r\n"
        "File Location(s):\r\n"
        "http://  or  ftp://\r\n"
        "http://  or  ftp://\r\n";
    QCOMPARE(untouched.size(), 296);
    QTest::newRow("untouched sheet, 296 bytes") << untouchedSheet() << untouched << 25;

    // The fixed texts come to 200 bytes and the 25 line ends to 50.
    const QByteArray empty = joinLines(kEmptySheetLines);
    QCOMPARE(empty.size(), 250);
    QTest::newRow("seventeen empty texts, 250 bytes") << SheetValues{} << empty << 25;

    QTest::newRow("name and version")
        << sheet({{"Pname", "abc"}, {"vernum", "2.1"}}) << fileWith({{1, "abc  Version 2.1"}}) << 25;
    QTest::newRow("licence from the list stands alone")
        << sheet({{"Combo2", "Shareware"}}) << fileWith({{11, "Shareware"}}) << 25;
    QTest::newRow("typed platform and licence")
        << sheet({{"Combo1", "Linux/x86-64"}, {"Combo2", "Public domain, sort of"}})
        << fileWith({{7, "Platform: Linux/x86-64"}, {11, "Public domain, sort of"}}) << 25;
    // Two breaks inside the field are added to the 25 of the layout, hence 27 lines.
    QTest::newRow("three-line long description")
        << sheet({{"Ldesc", "First line.\r\nSecond line.\r\nThird line."}})
        << fileWith({{19, "First line.\r\nSecond line.\r\nThird line."}}) << 27;
    // The break typed at the end is kept and the layout's own follows it, which leaves an empty
    // line before the usual blank one and gives 26.
    QTest::newRow("long description ending with a line break")
        << sheet({{"Ldesc", "Only line.\r\n"}}) << fileWith({{19, "Only line.\r\n"}}) << 26;
    // A lone CR or LF is copied as it is and does not count as a CR LF pair, so the number stays
    // 25.
    QTest::newRow("line breaks in a one-line field pass through")
        << sheet({{"Brief", "a\rb\nc"}}) << fileWith({{16, "Short Description: a\rb\nc"}}) << 25;
    // Nothing is trimmed. The space after "Name" joins the two before "Version" to make three, and
    // three typed spaces after "Author: " make four.
    QTest::newRow("leading and trailing spaces")
        << sheet({{"Pname", "  Name "}, {"vernum", " 1.0  "}, {"yname", "   "}, {"filelocat2", " x "}})
        << fileWith({{1, "  Name   Version  1.0  "}, {2, "Author:    "}, {25, " x "}}) << 25;

    QString longText;
    // Stops at the first length of 6000 or more. The words are plain ASCII, so toLatin1 gives the
    // very bytes expected in the file, and a writer that wrapped long text would fail here.
    for (int i = 0; longText.size() < 6000; ++i)
        longText += QStringLiteral("word%1 ").arg(i);
    QTest::newRow("several thousand characters stay one line")
        << sheet({{"Brief", longText}}) << fileWith({{16, "Short Description: " + longText.toLatin1()}}) << 25;
}

void WriterTest::layout()
{
    QFETCH(SheetValues, values);
    QFETCH(QByteArray, expected);
    QFETCH(int, lines);

    const QByteArray bytes = infosheet::describe(values);
    QCOMPARE(bytes, expected);
    // Partly repeats the comparison above, but checks the expected bytes of the row as well: a
    // wrong number of line ends typed into the table is caught even if the writer agreed with it.
    QCOMPARE(int(bytes.count("\r\n")), lines);
    QVERIFY(bytes.endsWith("\r\n"));
}

void WriterTest::fieldsByName()
{
    // Fails when a field is added to the sheet without a row in the placement table, which would
    // otherwise go untested in the loop below.
    QCOMPARE(infosheet::kFieldNames.size(), std::size(kPlacements));
    for (const Placement& p : kPlacements) {
        SheetValues values;
        QString* f = values.find(p.name);
        QVERIFY2(f, p.name);
        // The marker carries the field's own name, such as "<fsize>", so a text written on another
        // field's line cannot match by chance.
        const QByteArray marker = QByteArray("<") + p.name + ">";
        *f = QString::fromLatin1(marker);
        // The lookup on a const sheet must reach the very same string, not a copy or another
        // field.
        QCOMPARE(std::as_const(values).find(p.name), f);

        // Cutting at LF alone leaves the CR at the end of each line, so that it is compared too:
        // fsize must give "File Size: <fsize>\r". value() yields an empty array when the line does
        // not exist, which fails the comparison instead of reading past the list.
        const QList<QByteArray> lines = infosheet::describe(values).split('\n');
        QCOMPARE(lines.value(p.line - 1), p.before + marker + p.after + "\r");
        // Nothing else moved.
        QList<QByteArray> rest = lines;
        // With the field's own line taken out of both files, the remaining lines must equal those
        // of an empty sheet. A text that also leaked onto a second line would show here.
        rest.removeAt(p.line - 1);
        QList<QByteArray> emptyRest = infosheet::describe(SheetValues{}).split('\n');
        emptyRest.removeAt(p.line - 1);
        QCOMPARE(rest, emptyRest);
    }

    SheetValues values;
    // Names match exactly: a different case, a trailing space and the empty name find nothing, and
    // so do names that are not fields of the sheet.
    for (const char* name : {"", "pname", "Pname ", "Label1", "Command1", "file_id.diz"})
        QVERIFY2(!values.find(name), name);
}

void WriterTest::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("ASCII") << QStringLiteral("Plain ASCII ~\x7F") << QByteArray("Plain ASCII ~\x7F");
    QTest::newRow("e acute") << QStringLiteral("caf\u00E9") << QByteArray("caf\xE9");
    QTest::newRow("euro sign") << QStringLiteral("\u20AC 5") << QByteArray("\x80 5");
    QTest::newRow("Latin-1 edges") << QStringLiteral("\u00A0\u00FF") << QByteArray("\xA0\xFF");
    // The literal is split after \xF3 because a hex escape takes as many hex digits as follow, and
    // the "d" would be read as one of them. The row with \x1A and "b" is split for the same
    // reason.
    QTest::newRow("l with stroke") << QStringLiteral("\u0142\u00F3d\u017A") << QByteArray("?\xF3""d?");
    QTest::newRow("CJK character") << QStringLiteral("x\u4E2Dy") << QByteArray("x?y");
    // The emoji takes two code units in the QString but must give one question mark, not two.
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0010FFFF") << QByteArray("??");
    QTest::newRow("lone high surrogate")
        << units({u'a', 0xD83D, u'b'}) << QByteArray("a?b");
    QTest::newRow("lone high surrogate at the end") << units({u'a', 0xD83D}) << QByteArray("a?");
    QTest::newRow("lone low surrogate") << units({0xDE00, u'b'}) << QByteArray("?b");
    // A low surrogate before a high one forms no pair, so each stands alone and gets its own
    // question mark, unlike a proper pair.
    QTest::newRow("pair in the wrong order") << units({0xDE00, 0xD83D}) << QByteArray("??");
    QTest::newRow("NUL") << units({u'a', 0, u'b'}) << QByteArray("a?b");
    QTest::newRow("end-of-file byte") << QStringLiteral("a\x1A""b") << QByteArray("a?b");
    QTest::newRow("CR and LF") << QStringLiteral("\r\n\r\n") << QByteArray("\r\n\r\n");
    // These code points are controls and not the characters that Windows-1252 keeps at the same
    // numbers. U+0080 must not become byte 0x80, since that byte is the euro sign.
    QTest::newRow("C1 controls") << QStringLiteral("\u0080\u0081\u008D\u009F") << QByteArray("????");
    QTest::newRow("byte order mark and replacement character")
        << QStringLiteral("\uFEFF\uFFFD") << QByteArray("??");
    // Of the 32 positions from 0x80 to 0x9F, five have no character: 0x81, 0x8D, 0x8F, 0x90 and
    // 0x9D. They are skipped in the expected bytes.
    QTest::newRow("the 27 characters of 0x80-0x9F")
        << QStringLiteral("\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D"
                          "\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178")
        << QByteArray("\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"
                      "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F");
}

void WriterTest::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);

    QCOMPARE(infosheet::toWindows1252(text), expected);
    // The same bytes in the file, in any field.
    SheetValues values;
    // One field has a fixed text before it and the other stands on a line of its own, so both
    // kinds of line are seen to go through the same encoding. Both are set at once, which also
    // shows that they do not disturb each other.
    values["email"] = text;
    values["Ldesc"] = text;
    QCOMPARE(infosheet::describe(values),
             fileWith({{4, "Email: " + expected}, {19, expected}}));
}

void WriterTest::encodingOfEveryCodeUnit()
{
    // The characters that Windows-1252 places at 0x80 to 0x9F.
    const QMap<char16_t, char> high = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'},
        {0x2020, '\x86'}, {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'},
        {0x2039, '\x8B'}, {0x0152, '\x8C'}, {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'},
        {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'}, {0x2013, '\x96'}, {0x2014, '\x97'},
        {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'}, {0x0153, '\x9C'},
        {0x017E, '\x9E'}, {0x0178, '\x9F'},
    };
    // A character entered twice would collapse into one key, so the size guards the table itself
    // before it is used as the reference.
    QCOMPARE(high.size(), 27);
    int mapped = 0;
    // The counter is an int because a char16_t would wrap from 0xFFFF to 0 and the loop would not
    // end.
    for (int c = 0; c <= 0xFFFF; ++c) {
        char expected = '?';
        // In these ranges the byte equals the code point. NUL and 0x1A are left out, so they keep
        // the question mark, as do 0x80 to 0x9F and single surrogates.
        if ((c < 0x80 && c != 0x00 && c != 0x1A) || (c >= 0xA0 && c <= 0xFF))
            expected = char(c);
        else if (high.contains(char16_t(c)))
            expected = high.value(char16_t(c));
        const QByteArray got = infosheet::toWindows1252(QString(QChar(char16_t(c))));
        // Compared by hand so that the failure can name the code unit and show the bytes it gave,
        // which a plain comparison of two arrays would not tell.
        if (got != QByteArray(1, expected))
            QFAIL(qPrintable(QStringLiteral("U+%1 gave %2").arg(c, 4, 16, QChar(u'0')).arg(QString::fromLatin1(got.toHex()))));
        // A real question mark gives the same byte as a replacement, so it is told apart by its
        // code and counted as mapped.
        if (expected != '?' || c == '?')
            ++mapped;
    }
    // The sum is 126 + 96 + 27 = 249. It checks the conditions above: a slip in one of the ranges
    // would change the count even if the writer made the same slip.
    QCOMPARE(mapped, 0x7F - 1 + 0x60 + 27);  // 1-0x7F without 0x1A, 0xA0-0xFF, the 27
    // The first and last code points beyond U+FFFF and one in between. Each takes two code units,
    // which the loop over single units could not cover.
    for (char32_t c : {U'\U00010000', U'\U0001F600', U'\U0010FFFF'}) {
        const QString s = QString::fromUcs4(&c, 1);
        QCOMPARE(s.size(), 2);
        QCOMPARE(infosheet::toWindows1252(s), QByteArray("?"));
    }
}

// Random sheets against the layout stated as 25 lines of fixed text and
// field, each closed by CR LF, with the fields' bytes known in advance.
void WriterTest::layoutProperty()
{
    struct Piece {
        QString text;
        QByteArray bytes;
    };
    // The pieces must encode the same alone and side by side. The high surrogate therefore carries
    // an "x" behind it: left bare, it could be followed by the 0xDC00 piece and become one
    // character, giving one question mark where two are expected.
    const QList<Piece> pieces = {
        {"a", "a"},
        {"Z9", "Z9"},
        {" ", " "},
        {"\t", "\t"},
        {"\r\n", "\r\n"},
        {"\r", "\r"},
        {"\n", "\n"},
        {QStringLiteral("\u00E9"), "\xE9"},
        {QStringLiteral("\u20AC"), "\x80"},
        {QStringLiteral("\u0178"), "\x9F"},
        {QStringLiteral("\u0142"), "?"},
        {QStringLiteral("\u4E2D"), "?"},
        {QStringLiteral("\U0001F600"), "?"},
        {QStringLiteral("\u0090"), "?"},
        {QString(QChar(0)), "?"},
        {QStringLiteral("\x1A"), "?"},
        {QString(QChar(0xDC00)), "?"},
        {units({0xD800, u'x'}), "?x"},
        {"?", "?"},
    };

    // The constant seed makes the rounds the same in each run, so the round number in a failure
    // message is enough to find the sheet again.
    QRandomGenerator random(20240601);
    for (int round = 0; round < 3000; ++round) {
        SheetValues values;
        QMap<QByteArray, QByteArray> fieldBytes;
        qsizetype fieldTotal = 0;
        for (const Placement& p : kPlacements) {
            // Most fields get 0 to 11 pieces, so empty ones occur often. About one in fifty gets
            // up to 2999, which brings long texts in without making the test slow.
            const int length = random.bounded(50) == 0 ? int(random.bounded(3000)) : int(random.bounded(12));
            QString text;
            QByteArray bytes;
            for (int i = 0; i < length; ++i) {
                const Piece& piece = pieces[random.bounded(int(pieces.size()))];
                text += piece.text;
                bytes += piece.bytes;
            }
            *values.find(p.name) = text;
            fieldBytes.insert(p.name, bytes);
            fieldTotal += bytes.size();
        }

        QList<QByteArray> lines = kEmptySheetLines;
        lines[0] = fieldBytes["Pname"] + "  Version " + fieldBytes["vernum"];
        for (const Placement& p : kPlacements) {
            if (p.line != 1)
                lines[p.line - 1] = p.before + fieldBytes[p.name];
        }

        const QByteArray file = infosheet::describe(values);
        const QByteArray where = "in round " + QByteArray::number(round);
        // 200 bytes of fixed text and 25 line ends of two bytes frame the fields. A byte lost or
        // added by the writer is caught here before the contents are compared.
        QVERIFY2(file.size() == 200 + fieldTotal + 50, where.constData());
        QVERIFY2(!file.contains('\0') && !file.contains('\x1A'), where.constData());
        // Line by line: the file's lines, cut at CR LF, are the layout's
        // lines each cut at the CR LF pairs its field holds.
        QList<QByteArray> expectedPieces;
        // A field may hold CR LF, also by a "\r" piece meeting a "\n" piece, so a line of the
        // layout can give several pieces. "a\r\nb" gives two, just as it does when the whole file
        // is cut.
        for (const QByteArray& line : lines)
            expectedPieces += splitCrLf(line);
        QList<QByteArray> filePieces = splitCrLf(file);
        // Takes the empty piece after the last CR LF off the list as well as checking it, because
        // expectedPieces has no counterpart for it.
        QVERIFY2(filePieces.takeLast().isEmpty(), where.constData());  // nothing after the last line end
        QVERIFY2(filePieces == expectedPieces, where.constData());
        QVERIFY2(file == joinLines(lines), where.constData());
    }
}

void WriterTest::saveWritesTheBytes()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("file_id.diz");

    // A new file.
    const SheetValues untouched = untouchedSheet();
    infosheet::SaveResult r = infosheet::save(untouched, path);
    QVERIFY2(r.ok, qPrintable(r.message));
    QVERIFY(r.message.isEmpty());
    QCOMPARE(readFile(path), infosheet::describe(untouched));
    // The listing includes hidden files, so a temporary file left behind by the save would appear
    // here.
    QCOMPARE(entries(dir.path()), QStringList{"file_id.diz"});

    // A longer file is replaced entirely, and keeps its permissions.
    QVERIFY(writeFile(path, QByteArray(20000, 'X') + "\r\ntail"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    r = infosheet::save(untouched, path);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readFile(path).size(), 296);
    QCOMPARE(readFile(path), infosheet::describe(untouched));
    // The mask keeps the bits for owner, group and others. Qt reports a fourth set, for the
    // current user, which depends on who runs the test and is left out.
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    // Two saves of the same texts give the same bytes; one changed field
    // changes only its own line.
    const QByteArray first = readFile(path);
    QVERIFY(infosheet::save(untouched, path).ok);
    QCOMPARE(readFile(path), first);
    SheetValues changed = untouched;
    changed["fsize"] = "1234";
    QVERIFY(infosheet::save(changed, path).ok);
    QByteArray expected = first;
    // The expected file is made from the saved bytes by changing one line, so any other difference
    // between the two saves fails the comparison.
    expected.replace("File Size: \r\n", "File Size: 1234\r\n");
    QCOMPARE(readFile(path), expected);
    QCOMPARE(entries(dir.path()), QStringList{"file_id.diz"});
}

void WriterTest::saveGoesToTheHomeFileByDefault()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // QCOMPARE and QVERIFY return from the method when they fail. The scope guard puts HOME back
    // on that path too, so that later tests do not work in a directory that is gone.
    Undo restore{[&] { qputenv("HOME", oldHome); }};
    qputenv("HOME", QFile::encodeName(home.path()));

    QCOMPARE(infosheet::descriptionFilePath(), home.path() + "/file_id.diz");
    const SheetValues values = sheet({{"Pname", "Home"}});
    // Called without a path, save must choose the file that descriptionFilePath names under the
    // HOME just set.
    const infosheet::SaveResult r = infosheet::save(values);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readFile(home.filePath("file_id.diz")), infosheet::describe(values));
}

void WriterTest::saveThroughSymlink_data()
{
    QTest::addColumn<bool>("targetExists");
    QTest::newRow("link to a file") << true;
    QTest::newRow("link to a missing file") << false;
}

void WriterTest::saveThroughSymlink()
{
    QFETCH(bool, targetExists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/target.diz");
    const QString link = dir.filePath("file_id.diz");
    if (targetExists)
        QVERIFY(writeFile(target, QByteArray(5000, 'o')));
    // The target is relative and counts from the directory of the link, not from the working
    // directory, so the writer has to resolve it that way.
    QCOMPARE(::symlink("real/target.diz", QFile::encodeName(link).constData()), 0);

    const SheetValues values = sheet({{"Brief", "through a link"}});
    const infosheet::SaveResult r = infosheet::save(values, link);
    QVERIFY2(r.ok, qPrintable(r.message));

    const QFileInfo linkInfo(link);
    // Renaming a finished file onto the link's own name would turn it into a plain file. The link
    // must survive and the bytes must be found behind it.
    QVERIFY(linkInfo.isSymbolicLink());
    QCOMPARE(linkInfo.symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(readFile(target), infosheet::describe(values));
    // Both directories are listed, since a temporary file could be left beside the link or beside
    // its target.
    QCOMPARE(entries(dir.path()), (QStringList{"file_id.diz", "real"}));
    QCOMPARE(entries(dir.filePath("real")), QStringList{"target.diz"});
}

void WriterTest::saveFailure_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("cause");  // what the message ends with

    QTest::newRow("a directory stands at the path") << Failure::Directory << errnoText(EISDIR);
    QTest::newRow("the parent directory is missing") << Failure::MissingParent << errnoText(ENOENT);
    QTest::newRow("a link to a device") << Failure::DeviceFull << "it is a character device, not a file";
    QTest::newRow("a full file system") << Failure::FullFileSystem << errnoText(ENOSPC);
    QTest::newRow("the file size limit is reached") << Failure::FileSizeLimit << errnoText(EFBIG);
    QTest::newRow("a loop of links") << Failure::SymlinkLoop << errnoText(ELOOP);
    QTest::newRow("a read-only directory") << Failure::ReadOnlyDirectory << errnoText(EACCES);
    QTest::newRow("a read-only file") << Failure::ReadOnlyFile << errnoText(EACCES);
    QTest::newRow("a read-only file system") << Failure::ReadOnlyFileSystem << errnoText(EROFS);
    QTest::newRow("an immutable file") << Failure::ImmutableFile << errnoText(EPERM);
    QTest::newRow("a named pipe") << Failure::NamedPipe << "it is a named pipe, not a file";
    QTest::newRow("a link to a named pipe") << Failure::LinkToNamedPipe << "it is a named pipe, not a file";
    QTest::newRow("a socket") << Failure::Socket << "it is a socket, not a file";
}

// Each case sets up a directory with an earlier file in it and a path that
// cannot be written; the save must fail, say why, and change nothing.
void WriterTest::saveFailure()
{
    QFETCH(Failure, failure);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Undo undo;  // declared after dir: undone before dir is removed
    // The directory whose contents must not change. Cases that mount a file system point it at the
    // mount, where the save takes place.
    QString watched = dir.path();
    QString path = dir.filePath("file_id.diz");
    const QByteArray oldBytes = "Earlier description\r\n";
    QVERIFY(writeFile(dir.filePath("other.txt"), "a neighbour\r\n"));

    SheetValues values = untouchedSheet();
    values["Ldesc"] = QString(256 * 1024, QChar(u'L'));  // more than the small limits below

    switch (failure) {
    case Failure::Directory:
        QVERIFY(QDir(dir.path()).mkdir("file_id.diz"));
        QVERIFY(writeFile(dir.filePath("file_id.diz/inside.txt"), oldBytes));
        break;
    case Failure::MissingParent:
        path = dir.filePath("missing/file_id.diz");
        break;
    case Failure::DeviceFull: {
        struct stat st {};
        if (::stat("/dev/full", &st) != 0 || !S_ISCHR(st.st_mode))
            QSKIP("no /dev/full here");
        QCOMPARE(::symlink("/dev/full", QFile::encodeName(path).constData()), 0);
        break;
    }
    case Failure::FullFileSystem: {
        watched = dir.filePath("small");
        auto fs = std::make_shared<testing::SmallFileSystem>(watched, 64);
        TOLVEX_REQUIRE_MOUNTED(*fs);
        // The function has nothing to do; its captured pointer keeps the file system object alive
        // beyond the switch. When undo runs, the last reference goes and the object is destroyed.
        undo.run = [fs] {};
        path = watched + "/file_id.diz";
        QVERIFY(writeFile(path, oldBytes));
        // The earlier file is written before the space is used up, as it could not be written
        // afterwards.
        QVERIFY(fs->fill(0));
        break;
    }
    case Failure::FileSizeLimit: {
        QVERIFY(writeFile(path, oldBytes));
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        // Lowering just the soft limit lets the process raise it again later without special
        // rights.
        small.rlim_cur = 64 * 1024;
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with EFBIG instead, which is the error the message must report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        undo.run = [old, oldHandler] {
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        };
        break;
    }
    case Failure::SymlinkLoop:
        // file_id.diz leads to loop and loop leads back to file_id.diz, so following the path has
        // no end and the system gives ELOOP.
        QCOMPARE(::symlink("loop", QFile::encodeName(path).constData()), 0);
        QCOMPARE(::symlink("file_id.diz", QFile::encodeName(dir.filePath("loop")).constData()), 0);
        break;
    case Failure::ReadOnlyDirectory:
        if (::geteuid() == 0)
            QSKIP("root may write into a read-only directory");
        QVERIFY(writeFile(path, oldBytes));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // Write permission has to come back, because the temporary directory cannot delete its
        // contents without it.
        undo.run = [d = dir.path()] { QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); };
        break;
    case Failure::ReadOnlyFile:
        if (::geteuid() == 0)
            QSKIP("root may write a read-only file");
        QVERIFY(writeFile(path, oldBytes));
        // Renaming a new file over this one needs rights on the directory alone, which is writable
        // here. The case thus shows that a read-only file is respected even where replacing it
        // would be possible.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        break;
    case Failure::ReadOnlyFileSystem:
    case Failure::ImmutableFile: {
        watched = dir.filePath("small");
        path = watched + "/file_id.diz";
        auto fs = std::make_shared<testing::SmallFileSystem>(watched, 256);
        TOLVEX_REQUIRE_MOUNTED(*fs);
        QVERIFY(writeFile(path, oldBytes));
        const QByteArray point = QFile::encodeName(watched);
        if (failure == Failure::ReadOnlyFileSystem) {
            // Remounted after the earlier file was written, since a file system that was read-only
            // from the start could not hold it.
            QCOMPARE(::mount("tolvex-test", point.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
            undo.run = [fs] {};
            break;
        }
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        int flags = 0;
        // The present flags are read first so that the new bit is added to them. The comma
        // expression sets the bit and then hands the result to the second call, which runs only if
        // the first succeeded.
        const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                         (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
        // Copied at once, because the close that follows may change errno.
        const int err = errno;
        ::close(fd);
        // These two codes mean that the file system does not know the request, so the case is
        // skipped. Another error, such as missing rights, fails the test below.
        if (!set && (err == ENOTTY || err == EOPNOTSUPP))
            QSKIP("this kernel's tmpfs has no immutable flag");
        QVERIFY2(set, qPrintable(errnoText(err)));
        // The flag must be cleared before the file system object is released, as an immutable file
        // cannot be deleted. The function captures the pointer for that reason and opens the file
        // anew.
        undo.run = [fs, path] {
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            ::close(fd);
        };
        break;
    }
    case Failure::NamedPipe:
        // Nobody reads from the pipe, so a plain open for writing would block. The save has to
        // recognise the pipe beforehand and return.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Failure::LinkToNamedPipe:
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QCOMPARE(::symlink("pipe", QFile::encodeName(path).constData()), 0);
        break;
    case Failure::Socket: {
        const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(sock >= 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray where = QFile::encodeName(path);
        // Strictly smaller, so that the zeroed address keeps at least one zero byte after the
        // path, which is what ends it.
        QVERIFY(size_t(where.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, where.constData(), size_t(where.size()));
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        QCOMPARE(::listen(sock, 1), 0);
        undo.run = [sock] { ::close(sock); };
        break;
    }
    }

    const QMap<QString, QByteArray> before = snapshot(watched);
    // False for a directory, a device, a pipe, a socket and a missing file; it tells whether there
    // are earlier bytes to compare at the end. It follows links and is taken before the save.
    const bool oldFileAtPath = QFileInfo(path).isFile();
    const infosheet::SaveResult r = infosheet::save(values, path);
    const QMap<QString, QByteArray> after = snapshot(watched);
    // Read before undo runs, because with some cases the mounted file system that holds the file
    // goes away there.
    const QByteArray atPathAfter = oldFileAtPath ? readFile(path) : QByteArray();
    // Limits, permissions and mounts are put back before the checks, so that a failing check finds
    // the process in its normal state.
    undo.now();

    QVERIFY(!r.ok);
    // The message names the path as it was given to save, also when the path is a link.
    const QString expectedStart = "Cannot write " + path + ": ";
    QVERIFY2(r.message.startsWith(expectedStart), qPrintable(r.message));
    QVERIFY2(r.message.endsWith(cause), qPrintable(r.message));
    QCOMPARE(after, before);
    if (failure == Failure::DeviceFull) {
        // With enough rights a careless save could replace the device by a plain file, which would
        // harm the whole machine, so the device itself is checked and not just the link.
        struct stat st {};
        QVERIFY(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode));
        QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/full"));
    }
    if (oldFileAtPath)
        QCOMPARE(atPathAfter, oldBytes);
}

// A small file system, full or nearly so, and a file-size limit, at sheet
// sizes below and above the 16 KB a buffered writer may hold back: a save
// that cannot be whole leaves the earlier file byte for byte and nothing
// beside it, and says why; once there is room, the next save is whole.
void WriterTest::smallFileSystem_data()
{
    QTest::addColumn<Room>("room");
    QTest::addColumn<int>("sheetBytes");
    QTest::addColumn<QString>("cause");  // empty: the save fits

    const QString full = errnoText(ENOSPC);
    const QString tooLarge = errnoText(EFBIG);
    // 400 bytes fit into one page of 4096, while 10 KB and 40 KB do not. The last two lie below
    // and above the buffer size named above, so the error may come at the final flush or in the
    // middle of writing.
    for (int bytes : {400, 10 * 1024, 40 * 1024}) {
        QTest::addRow("full, %d-byte sheet", bytes) << Room::Full << bytes << full;
        // The empty cause marks a save that must succeed. With no byte free even 400 bytes fail,
        // because the earlier file has to stay while the new one is written.
        QTest::addRow("one page free, %d-byte sheet", bytes) << Room::OnePage << bytes << (bytes < 4096 ? QString() : full);
        QTest::addRow("4 KB size limit, %d-byte sheet", bytes) << Room::SizeLimit << bytes << (bytes < 4096 ? QString() : tooLarge);
    }
}

void WriterTest::smallFileSystem()
{
    QFETCH(Room, room);
    QFETCH(int, sheetBytes);
    QFETCH(QString, cause);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    testing::SmallFileSystem fs(dir.filePath("small"), 128);
    TOLVEX_REQUIRE_MOUNTED(fs);
    const QString path = fs.path("file_id.diz");
    QByteArray oldBytes;
    // A line has 33 bytes, so the loop stops after 13 of them at 429 bytes, still within one page.
    while (oldBytes.size() < 400)
        oldBytes += "Earlier description, kept whole\r\n";
    QVERIFY(writeFile(path, oldBytes));

    Undo undo;
    if (room == Room::SizeLimit) {
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 4096;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        undo.run = [old] { ::setrlimit(RLIMIT_FSIZE, &old); };
    } else {
        QVERIFY2(fs.fill(room == Room::Full ? 0 : 4096), qPrintable(QString::number(fs.freeBytes())));
    }

    const SheetValues values = sheetOfSize(sheetBytes, u'n');
    const QByteArray expected = infosheet::describe(values);
    // Checks the helper and not the writer: if the untouched sheet changed in length, the sizes in
    // the table would no longer lie where the rows need them.
    QVERIFY(qAbs(expected.size() - sheetBytes) < 16);
    const QString top = QFileInfo(path).absolutePath();
    const QMap<QString, QByteArray> before = snapshot(top);
    const infosheet::SaveResult r = infosheet::save(values, path);
    const QMap<QString, QByteArray> after = snapshot(top);
    // Lifted here so that the limit does not apply to the second save, which must succeed for
    // every row.
    undo.now();

    if (cause.isEmpty()) {
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(readFile(path), expected);
    } else {
        QVERIFY(!r.ok);
        // Compared in full, whereas saveFailure checks the beginning and the end of the message.
        QCOMPARE(r.message, "Cannot write " + path + ": " + cause);
        QCOMPARE(after, before);
        QCOMPARE(readFile(path), oldBytes);
    }

    // Room made: the next save holds the texts, and nothing is left beside.
    if (room != Room::SizeLimit)
        QVERIFY(fs.makeRoom());
    // Filled with another letter than the first sheet, so bytes left over from the earlier attempt
    // could not pass for the new text.
    const SheetValues next = sheetOfSize(sheetBytes, u'm');
    const infosheet::SaveResult again = infosheet::save(next, path);
    QVERIFY2(again.ok, qPrintable(again.message));
    QCOMPARE(readFile(path), infosheet::describe(next));
    QCOMPARE(entries(QFileInfo(path).absolutePath()), QStringList{"file_id.diz"});
}

// A signal that ends the program during the save of a 10 MB sheet leaves
// the earlier file or the new one, whole, and no temporary file; the
// program still ends by that signal.
void WriterTest::signalDuringSave_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void WriterTest::signalDuringSave()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("file_id.diz");
    const QByteArray oldBytes(1000, 'o');
    const SheetValues a = sheetOfSize(10 * 1024 * 1024, u'a');
    const SheetValues b = sheetOfSize(10 * 1024 * 1024, u'b');
    const QByteArray bytesA = infosheet::describe(a);
    const QByteArray bytesB = infosheet::describe(b);

    // Measured once for both rounds and delays. It also writes sheet a to the path, which each
    // round replaces with the old bytes.
    const qint64 micros = saveMicros(a, path);
    // The seed comes from the signal number, so the two rows use different delays that stay the
    // same from run to run.
    QRandomGenerator random(uint(signal) * 7919u);
    for (int round = 0; round < 20; ++round) {
        QVERIFY(writeFile(path, oldBytes));
        const pid_t pid = startSaving(path, a, b);
        QVERIFY(pid > 0);
        ::usleep(useconds_t(random.bounded(quint64(2 * micros))));
        QCOMPARE(::kill(pid, signal), 0);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);

        const QByteArray where = "round " + QByteArray::number(round);
        // The status must show death by this very signal. A handler that cleaned up and then
        // called exit would leave the same files but give a normal exit status, and fail here.
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == signal, where.constData());
        const QByteArray now = readFile(path);
        // The child saves a and b in turn and may have finished several saves, so three whole
        // contents are allowed; anything cut short or mixed matches none of them.
        QVERIFY2(now == oldBytes || now == bytesA || now == bytesB, where.constData());
        QVERIFY2(entries(dir.path()) == QStringList{"file_id.diz"}, qPrintable(entries(dir.path()).join(", ")));
    }
}

// A save ended by SIGKILL leaves its temporary file; the next save removes
// it, and only it: a live save's file (locked), one of another user and
// other neighbours stay.
void WriterTest::leftoversOfAKilledSaveAreSwept()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("file_id.diz");
    const SheetValues big = sheetOfSize(10 * 1024 * 1024, u'k');
    QVERIFY(writeFile(path, "old\r\n"));

    const qint64 micros = saveMicros(big, path);
    QRandomGenerator random(4242);
    // A kill may fall between two saves and leave nothing, so the attempt is repeated up to 50
    // times. It stops at the first leftover, since the next save would sweep it away.
    for (int round = 0; round < 50 && temporaries(dir.path()).isEmpty(); ++round) {
        const pid_t pid = startSaving(path, big, big);
        QVERIFY(pid > 0);
        ::usleep(useconds_t(random.bounded(quint64(2 * micros))));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    const QStringList left = temporaries(dir.path());
    // Without a leftover there is nothing to sweep, and the rest of the test would pass without
    // proving anything.
    QVERIFY2(left.size() == 1, "no SIGKILL landed during a save");
    QVERIFY(left[0].startsWith(".file_id.diz.tolvex-"));

    // Neighbours that must stay.
    QVERIFY(writeFile(dir.filePath(".file_id.diz.tolvex-Live01"), "a save in progress"));
    QFile live(dir.filePath(".file_id.diz.tolvex-Live01"));
    QVERIFY(live.open(QIODevice::ReadOnly));
    // The lock belongs to this open file, and live stays open until the end of the method, so the
    // file counts as in use during the save below. LOCK_NB makes a conflict fail at once instead
    // of hanging the test.
    QCOMPARE(::flock(live.handle(), LOCK_EX | LOCK_NB), 0);
    // Apart from the locked file, these miss the pattern in one way each: no leading dot and
    // infix, a suffix of eight characters instead of six, and another file's name in front.
    QStringList stay = {".file_id.diz.tolvex-Live01", "file_id.diz.backup", ".file_id.diz.tolvex-toolong1",
                        ".other.diz.tolvex-abcdef"};
    // Skips the first name, whose file already exists and is locked.
    for (const QString& name : stay.mid(1))
        QVERIFY(writeFile(dir.filePath(name), "keep"));
    if (::geteuid() == 0) {
        QVERIFY(writeFile(dir.filePath(".file_id.diz.tolvex-theirs"), "another user's"));
        // The name fits the pattern and no lock is held, so the owner is the one thing that keeps
        // this file. Giving a file away needs root, hence the condition around it.
        QCOMPARE(::chown(QFile::encodeName(dir.filePath(".file_id.diz.tolvex-theirs")).constData(), 4321, 4321), 0);
        stay << ".file_id.diz.tolvex-theirs";
    }

    const SheetValues small = sheet({{"Pname", "after the kill"}});
    const infosheet::SaveResult r = infosheet::save(small, path);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readFile(path), infosheet::describe(small));
    // The leftover of the killed save is deliberately absent from the list, so the final
    // comparison proves both that it was removed and that its neighbours were not.
    stay << "file_id.diz";
    stay.sort();
    QCOMPARE(entries(dir.path()), stay);
}

// Root saving over another user's file leaves it that user's, with its
// group and mode, so that its owner can still read it.
void WriterTest::rootKeepsOwnerGroupAndMode()
{
    if (::geteuid() != 0)
        QSKIP("not root: cannot give a file to another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("file_id.diz");
    const QByteArray where = QFile::encodeName(path);
    QVERIFY(writeFile(path, "the user's own\r\n"));
    // User and group get different numbers, so that exchanging the two would be noticed.
    QCOMPARE(::chown(where.constData(), 4321, 4322), 0);
    QCOMPARE(::chmod(where.constData(), 0640), 0);

    const SheetValues values = sheet({{"Pname", "saved by root"}});
    const infosheet::SaveResult r = infosheet::save(values, path);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readFile(path), infosheet::describe(values));
    struct stat st {};
    QCOMPARE(::stat(where.constData(), &st), 0);
    QCOMPARE(int(st.st_uid), 4321);
    QCOMPARE(int(st.st_gid), 4322);
    // The mask drops the bits for the file type and keeps the permissions with the setuid, setgid
    // and sticky bits.
    QCOMPARE(int(st.st_mode & 07777), 0640);

    // A new file is root's, with the usual mode.
    QVERIFY(QFile::remove(path));
    QVERIFY(infosheet::save(values, path).ok);
    QCOMPARE(::stat(where.constData(), &st), 0);
    QCOMPARE(int(st.st_uid), 0);
    // The umask can be read only by setting it, so a value is put in for a moment and the old one
    // restored on the next line. With a mask of 022 the expected mode is 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    QCOMPARE(int(st.st_mode & 07777), int(0666 & ~mask));
}

// Without an absolute HOME the home is the account's own.
void WriterTest::homeFromThePasswordDatabase_data()
{
    // Keeps an unset HOME apart from an empty one; the home column is the same empty array in both
    // rows.
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("home");
    QTest::newRow("HOME unset") << false << QByteArray();
    QTest::newRow("HOME empty") << true << QByteArray();
    QTest::newRow("HOME relative") << true << QByteArray("relative/home");
    QTest::newRow("HOME a bare name") << true << QByteArray("file_id.diz");
}

void WriterTest::homeFromThePasswordDatabase()
{
    QFETCH(bool, set);
    QFETCH(QByteArray, home);
    const struct passwd* pw = ::getpwuid(::getuid());
    QVERIFY2(pw && pw->pw_dir && pw->pw_dir[0] == '/', "this account has no home in the password database");
    // Copied into a string of its own right away, because getpwuid returns storage that a later
    // lookup, also one made inside the tested code, may overwrite.
    const QString accountHome = QDir::cleanPath(QFile::decodeName(pw->pw_dir));

    const QByteArray oldHome = qgetenv("HOME");
    Undo restore{[&] { qputenv("HOME", oldHome); }};
    if (set)
        qputenv("HOME", home);
    else
        qunsetenv("HOME");
    QCOMPARE(forms::homeDirectory(), accountHome);
    // Joined through QDir, which adds no second slash if the account's home is the root directory.
    QCOMPARE(infosheet::descriptionFilePath(), QDir(accountHome).filePath("file_id.diz"));
}

// An account with no home and no HOME: the save is refused, and nothing is
// written at the root.
void WriterTest::noHomeRefusesTheSave()
{
    if (::geteuid() != 0)
        QSKIP("not root: cannot become an account that is not in the password database");
    uid_t stranger = 54321;
    // Looks for a user number without an entry in the password database, counting up from the
    // start value while one is taken.
    while (::getpwuid(stranger))
        ++stranger;
    // The save runs in a child because giving up root cannot be taken back. A failed check there
    // would not reach this process's test log, so the child sends its result as text through the
    // pipe.
    int out[2];
    QCOMPARE(::pipe2(out, O_CLOEXEC), 0);
    const int status = inChild([&] {
        ::close(out[0]);
        // The group has to change first: once the user number is no longer root's, setgid would be
        // refused. Exit code 3 makes the status check below fail.
        if (::setgid(stranger) != 0 || ::setuid(stranger) != 0)
            ::_exit(3);
        ::unsetenv("HOME");
        const infosheet::SaveResult r = infosheet::save(SheetValues{});
        const QByteArray text = (r.ok ? "saved " : "refused ") + r.message.toUtf8() + " | " +
                                QFile::encodeName(infosheet::descriptionFilePath());
        ::write(out[1], text.constData(), size_t(text.size()));
    });
    ::close(out[1]);
    // The child has ended and this process has closed its writing end, so the loop meets end of
    // file. The text is short enough for the pipe's buffer, which lets the child finish before
    // anyone reads.
    QByteArray text;
    char buf[512];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, n);
    ::close(out[0]);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The text ends right after the bar: with no home, descriptionFilePath gives an empty path and
    // not one at the root. The message shows ~ in place of the missing directory.
    QCOMPARE(text, QByteArray("refused Cannot write ~/file_id.diz: there is no home directory "
                              "(HOME is not set and the account has none) | "));
}

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(WriterTest)
#include "writer_test.moc"
