// The description file writer.
#include "writer.h"

#include "durable.h"

#include <QDir>

namespace infosheet {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F; 0 where the
// code page leaves the byte undefined.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char cp1252Byte(char16_t c)
{
    if (c < 0x80)
        return (c == 0x00 || c == 0x1A) ? '?' : char(c);
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    if (c >= 0x0100) {  // 0x80..0x9F as code points are C1 controls: "?"
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] == c)
                return char(0x80 + i);
        }
    }
    return '?';
}

// Encodes s at out, one byte per character; returns the end of what it wrote.
// A UTF-16 unit never gives more than one byte, so out needs s.size() bytes.
char* encode(QStringView s, char* out)
{
    const qsizetype n = s.size();
    const char16_t* p = s.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            *out++ = '?';
            ++i;
        } else {
            *out++ = cp1252Byte(c);
        }
    }
    return out;
}

void appendEncoded(QByteArray& out, QStringView s)
{
    const qsizetype at = out.size();
    out.resize(at + s.size());
    out.truncate(encode(s, out.data() + at) - out.constData());
}

// The lines of the file, appended to one buffer reserved for the whole file.
class Layout {
public:
    explicit Layout(QByteArray& out) : out_(out) {}

    Layout& text(std::string_view fixed)
    {
        out_.append(fixed.data(), qsizetype(fixed.size()));
        return *this;
    }
    Layout& field(const QString& value)
    {
        appendEncoded(out_, value);
        return *this;
    }
    void endLine() { text("\r\n"); }

private:
    QByteArray& out_;
};

// Room for the whole file: the fields, and plenty for the fixed texts and
// line ends (a hint for reserve, not a limit).
qsizetype capacityFor(const SheetValues& values)
{
    qsizetype n = 512;
    for (const SheetField& f : sheetFields)
        n += (values.*f.member).size();
    return n;
}

SaveResult failed(const QString& path, const QString& cause)
{
    return {false, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), cause)};
}

}  // namespace

QString* field(SheetValues& values, std::string_view name)
{
    for (const SheetField& f : sheetFields) {
        if (f.name == name)
            return &(values.*f.member);
    }
    return nullptr;
}

const QString* field(const SheetValues& values, std::string_view name)
{
    return field(const_cast<SheetValues&>(values), name);
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    appendEncoded(out, text);
    return out;
}

QByteArray describe(const SheetValues& v)
{
    QByteArray out;
    out.reserve(capacityFor(v));
    Layout file(out);
    file.field(v.Pname).text("  Version ").field(v.vernum).endLine();   // 1
    file.text("Author: ").field(v.yname).endLine();                     // 2
    file.text("Company: ").field(v.Cname).endLine();                    // 3
    file.text("Email: ").field(v.email).endLine();                      // 4
    file.endLine();                                                     // 5
    file.text("Category: ").field(v.softcat).endLine();                 // 6
    file.text("Platform: ").field(v.Combo1).endLine();                  // 7
    file.text("File Size: ").field(v.fsize).endLine();                  // 8
    file.text("File Date: ").field(v.fdate).endLine();                  // 9
    file.endLine();                                                     // 10
    file.field(v.Combo2).endLine();                                     // 11
    file.text("Shareware Fee, If Applicable: ").field(v.swfee).endLine();  // 12
    file.endLine();                                                     // 13
    file.text("System Requirement: ").field(v.Sysreq).endLine();        // 14
    file.endLine();                                                     // 15
    file.text("Short Description: ").field(v.Brief).endLine();          // 16
    file.endLine();                                                     // 17
    file.text("Program Description:").endLine();                        // 18
    file.field(v.Ldesc).endLine();                                      // 19
    file.endLine();                                                     // 20
    file.text("Program Homepage: ").field(v.cwwwpage).endLine();        // 21
    file.endLine();                                                     // 22
    file.text("File Location(s):").endLine();                           // 23
    file.field(v.filelocat).endLine();                                  // 24
    file.field(v.filelocat2).endLine();                                 // 25
    return out;
}

QString descriptionFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\file_id.diz");
#else
    const QString home = forms::homeDirectory();
    if (home.isEmpty())
        return {};
    return home + (home.endsWith(u'/') ? QStringLiteral("file_id.diz") : QStringLiteral("/file_id.diz"));
#endif
}

SaveResult save(const SheetValues& values, const QString& path)
{
    if (path.isEmpty())
        return failed(QStringLiteral("~/file_id.diz"),
                      QStringLiteral("there is no home directory (HOME is not set and the account has none)"));
    const forms::WriteOutcome out = forms::replaceFile(path, describe(values));
    return out.ok ? SaveResult{true, {}} : failed(path, out.cause);
}

}  // namespace infosheet
