// The description file writer: the bytes of the layout, the encoding, and
// saving whole or not at all.
#include "writer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <functional>
#include <utility>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using infosheet::SheetValues;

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
    QByteArray before;
    QByteArray after;
};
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

SheetValues sheet(std::initializer_list<std::pair<const char*, QString>> texts)
{
    SheetValues v;
    for (const auto& [name, text] : texts) {
        QString* f = infosheet::field(v, name);
        if (!f)
            qFatal("no sheet field %s", name);
        *f = text;
    }
    return v;
}

SheetValues untouchedSheet()
{
    return sheet({{"swfee", "$"},
                  {"cwwwpage", "http://"},
                  {"filelocat", "http://  or  ftp://"},
                  {"filelocat2", "http://  or  ftp://"}});
}

QByteArray joinLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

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
    return QString(reinterpret_cast<const QChar*>(std::data(codeUnits)), qsizetype(codeUnits.size()));
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<unreadable>";
    return f.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

// Everything below dir: relative path -> kind and bytes (or link target).
QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what;
        if (info.isSymbolicLink())
            what = "link -> " + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            what = "dir";
        else
            what = "file: " + readFile(path);
        tree.insert(QDir(dir).relativeFilePath(path), what);
    }
    return tree;
}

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
    std::function<void()> run;
    void now()
    {
        if (run)
            std::exchange(run, nullptr)();
    }
    ~Undo() { now(); }
};

enum class Failure {
    Directory,
    MissingParent,
    DeviceFull,
    FullFileSystem,
    FileSizeLimit,
    SymlinkLoop,
    ReadOnlyDirectory,
    ReadOnlyFile,
};

}  // namespace

Q_DECLARE_METATYPE(Failure)

class WriterTest : public QObject {
    Q_OBJECT

private slots:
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
};

void WriterTest::layout_data()
{
    QTest::addColumn<SheetValues>("values");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("lines");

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
    QTest::newRow("three-line long description")
        << sheet({{"Ldesc", "First line.\r\nSecond line.\r\nThird line."}})
        << fileWith({{19, "First line.\r\nSecond line.\r\nThird line."}}) << 27;
    QTest::newRow("long description ending with a line break")
        << sheet({{"Ldesc", "Only line.\r\n"}}) << fileWith({{19, "Only line.\r\n"}}) << 26;
    QTest::newRow("line breaks in a one-line field pass through")
        << sheet({{"Brief", "a\rb\nc"}}) << fileWith({{16, "Short Description: a\rb\nc"}}) << 25;
    QTest::newRow("leading and trailing spaces")
        << sheet({{"Pname", "  Name "}, {"vernum", " 1.0  "}, {"yname", "   "}, {"filelocat2", " x "}})
        << fileWith({{1, "  Name   Version  1.0  "}, {2, "Author:    "}, {25, " x "}}) << 25;

    QString longText;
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
    QCOMPARE(int(bytes.count("\r\n")), lines);
    QVERIFY(bytes.endsWith("\r\n"));
}

void WriterTest::fieldsByName()
{
    QCOMPARE(infosheet::sheetFieldNames.size(), std::size(kPlacements));
    for (const Placement& p : kPlacements) {
        SheetValues values;
        QString* f = infosheet::field(values, p.name);
        QVERIFY2(f, p.name);
        const QByteArray marker = QByteArray("<") + p.name + ">";
        *f = QString::fromLatin1(marker);
        QCOMPARE(infosheet::field(std::as_const(values), p.name), f);

        const QList<QByteArray> lines = infosheet::describe(values).split('\n');
        QCOMPARE(lines.value(p.line - 1), p.before + marker + p.after + "\r");
        // Nothing else moved.
        QList<QByteArray> rest = lines;
        rest.removeAt(p.line - 1);
        QList<QByteArray> emptyRest = infosheet::describe(SheetValues{}).split('\n');
        emptyRest.removeAt(p.line - 1);
        QCOMPARE(rest, emptyRest);
    }

    SheetValues values;
    for (const char* name : {"", "pname", "Pname ", "Label1", "Command1", "file_id.diz"})
        QVERIFY2(!infosheet::field(values, name), name);
}

void WriterTest::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("ASCII") << QStringLiteral("Plain ASCII ~\x7F") << QByteArray("Plain ASCII ~\x7F");
    QTest::newRow("e acute") << QStringLiteral("caf\u00E9") << QByteArray("caf\xE9");
    QTest::newRow("euro sign") << QStringLiteral("\u20AC 5") << QByteArray("\x80 5");
    QTest::newRow("Latin-1 edges") << QStringLiteral("\u00A0\u00FF") << QByteArray("\xA0\xFF");
    QTest::newRow("l with stroke") << QStringLiteral("\u0142\u00F3d\u017A") << QByteArray("?\xF3""d?");
    QTest::newRow("CJK character") << QStringLiteral("x\u4E2Dy") << QByteArray("x?y");
    QTest::newRow("emoji is one character") << QStringLiteral("a\U0001F600b") << QByteArray("a?b");
    QTest::newRow("two emoji") << QStringLiteral("\U0001F600\U0010FFFF") << QByteArray("??");
    QTest::newRow("lone high surrogate")
        << units({u'a', 0xD83D, u'b'}) << QByteArray("a?b");
    QTest::newRow("lone high surrogate at the end") << units({u'a', 0xD83D}) << QByteArray("a?");
    QTest::newRow("lone low surrogate") << units({0xDE00, u'b'}) << QByteArray("?b");
    QTest::newRow("pair in the wrong order") << units({0xDE00, 0xD83D}) << QByteArray("??");
    QTest::newRow("NUL") << units({u'a', 0, u'b'}) << QByteArray("a?b");
    QTest::newRow("end-of-file byte") << QStringLiteral("a\x1A""b") << QByteArray("a?b");
    QTest::newRow("CR and LF") << QStringLiteral("\r\n\r\n") << QByteArray("\r\n\r\n");
    QTest::newRow("C1 controls") << QStringLiteral("\u0080\u0081\u008D\u009F") << QByteArray("????");
    QTest::newRow("byte order mark and replacement character")
        << QStringLiteral("\uFEFF\uFFFD") << QByteArray("??");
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
    values.email = text;
    values.Ldesc = text;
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
    QCOMPARE(high.size(), 27);
    int mapped = 0;
    for (int c = 0; c <= 0xFFFF; ++c) {
        char expected = '?';
        if ((c < 0x80 && c != 0x00 && c != 0x1A) || (c >= 0xA0 && c <= 0xFF))
            expected = char(c);
        else if (high.contains(char16_t(c)))
            expected = high.value(char16_t(c));
        const QByteArray got = infosheet::toWindows1252(QString(QChar(char16_t(c))));
        if (got != QByteArray(1, expected))
            QFAIL(qPrintable(QStringLiteral("U+%1 gave %2").arg(c, 4, 16, QChar(u'0')).arg(QString::fromLatin1(got.toHex()))));
        if (expected != '?' || c == '?')
            ++mapped;
    }
    QCOMPARE(mapped, 0x7F - 1 + 0x60 + 27);  // 1-0x7F without 0x1A, 0xA0-0xFF, the 27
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

    QRandomGenerator random(20240601);
    for (int round = 0; round < 3000; ++round) {
        SheetValues values;
        QMap<QByteArray, QByteArray> fieldBytes;
        qsizetype fieldTotal = 0;
        for (const Placement& p : kPlacements) {
            const int length = random.bounded(50) == 0 ? int(random.bounded(3000)) : int(random.bounded(12));
            QString text;
            QByteArray bytes;
            for (int i = 0; i < length; ++i) {
                const Piece& piece = pieces[random.bounded(int(pieces.size()))];
                text += piece.text;
                bytes += piece.bytes;
            }
            *infosheet::field(values, p.name) = text;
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
        QVERIFY2(file.size() == 200 + fieldTotal + 50, where.constData());
        QVERIFY2(!file.contains('\0') && !file.contains('\x1A'), where.constData());
        // Line by line: the file's lines, cut at CR LF, are the layout's
        // lines each cut at the CR LF pairs its field holds.
        QList<QByteArray> expectedPieces;
        for (const QByteArray& line : lines)
            expectedPieces += splitCrLf(line);
        QList<QByteArray> filePieces = splitCrLf(file);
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
    QCOMPARE(entries(dir.path()), QStringList{"file_id.diz"});

    // A longer file is replaced entirely, and keeps its permissions.
    QVERIFY(writeFile(path, QByteArray(20000, 'X') + "\r\ntail"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    r = infosheet::save(untouched, path);
    QVERIFY2(r.ok, qPrintable(r.message));
    QCOMPARE(readFile(path).size(), 296);
    QCOMPARE(readFile(path), infosheet::describe(untouched));
    QCOMPARE(QFileInfo(path).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);

    // Two saves of the same texts give the same bytes; one changed field
    // changes only its own line.
    const QByteArray first = readFile(path);
    QVERIFY(infosheet::save(untouched, path).ok);
    QCOMPARE(readFile(path), first);
    SheetValues changed = untouched;
    changed.fsize = "1234";
    QVERIFY(infosheet::save(changed, path).ok);
    QByteArray expected = first;
    expected.replace("File Size: \r\n", "File Size: 1234\r\n");
    QCOMPARE(readFile(path), expected);
    QCOMPARE(entries(dir.path()), QStringList{"file_id.diz"});
}

void WriterTest::saveGoesToTheHomeFileByDefault()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    Undo restore{[&] { qputenv("HOME", oldHome); }};
    qputenv("HOME", QFile::encodeName(home.path()));

    QCOMPARE(infosheet::descriptionFilePath(), home.path() + "/file_id.diz");
    const SheetValues values = sheet({{"Pname", "Home"}});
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
    QCOMPARE(::symlink("real/target.diz", QFile::encodeName(link).constData()), 0);

    const SheetValues values = sheet({{"Brief", "through a link"}});
    const infosheet::SaveResult r = infosheet::save(values, link);
    QVERIFY2(r.ok, qPrintable(r.message));

    const QFileInfo linkInfo(link);
    QVERIFY(linkInfo.isSymbolicLink());
    QCOMPARE(linkInfo.symLinkTarget(), QFileInfo(target).absoluteFilePath());
    QCOMPARE(readFile(target), infosheet::describe(values));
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
    QString watched = dir.path();
    QString path = dir.filePath("file_id.diz");
    const QByteArray oldBytes = "Earlier description\r\n";
    QVERIFY(writeFile(dir.filePath("other.txt"), "a neighbour\r\n"));

    SheetValues values = untouchedSheet();
    values.Ldesc = QString(256 * 1024, QChar(u'L'));  // more than the small limits below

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
        QVERIFY(QDir(dir.path()).mkdir("small"));
        const QByteArray mountPoint = QFile::encodeName(watched);
        if (::mount("tolvex-test", mountPoint.constData(), "tmpfs", 0, "size=64k") != 0)
            QSKIP(qPrintable("cannot mount a small tmpfs: " + errnoText(errno)));
        undo.run = [mountPoint] { ::umount2(mountPoint.constData(), MNT_DETACH); };
        path = watched + "/file_id.diz";
        QVERIFY(writeFile(path, oldBytes));
        QFile filler(watched + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {
        }
        filler.close();
        break;
    }
    case Failure::FileSizeLimit: {
        QVERIFY(writeFile(path, oldBytes));
        rlimit old{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        undo.run = [old, oldHandler] {
            ::setrlimit(RLIMIT_FSIZE, &old);
            std::signal(SIGXFSZ, oldHandler);
        };
        break;
    }
    case Failure::SymlinkLoop:
        QCOMPARE(::symlink("loop", QFile::encodeName(path).constData()), 0);
        QCOMPARE(::symlink("file_id.diz", QFile::encodeName(dir.filePath("loop")).constData()), 0);
        break;
    case Failure::ReadOnlyDirectory:
        if (::geteuid() == 0)
            QSKIP("root may write into a read-only directory");
        QVERIFY(writeFile(path, oldBytes));
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        undo.run = [d = dir.path()] { QFile::setPermissions(d, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); };
        break;
    case Failure::ReadOnlyFile:
        if (::geteuid() == 0)
            QSKIP("root may write a read-only file");
        QVERIFY(writeFile(path, oldBytes));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        break;
    }

    const QMap<QString, QByteArray> before = snapshot(watched);
    const bool oldFileAtPath = QFileInfo(path).isFile();
    const infosheet::SaveResult r = infosheet::save(values, path);
    const QMap<QString, QByteArray> after = snapshot(watched);
    const QByteArray atPathAfter = oldFileAtPath ? readFile(path) : QByteArray();
    undo.now();

    QVERIFY(!r.ok);
    const QString expectedStart = "Cannot write " + path + ": ";
    QVERIFY2(r.message.startsWith(expectedStart), qPrintable(r.message));
    QVERIFY2(r.message.endsWith(cause), qPrintable(r.message));
    QCOMPARE(after, before);
    if (failure == Failure::DeviceFull) {
        struct stat st {};
        QVERIFY(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode));
        QCOMPARE(QFileInfo(path).symLinkTarget(), QStringLiteral("/dev/full"));
    }
    if (oldFileAtPath)
        QCOMPARE(atPathAfter, oldBytes);
}

QTEST_GUILESS_MAIN(WriterTest)
#include "writer_test.moc"
