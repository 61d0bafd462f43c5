#include "layout.h"

#include "cp1252.h"

namespace infosheet {

namespace {

// Appends the lines of the file to one buffer reserved for the whole file.
class LineWriter {
public:
    explicit LineWriter(QByteArray& out) : out_(out) {}

    LineWriter& text(std::string_view fixed)
    {
        out_.append(fixed.data(), qsizetype(fixed.size()));
        return *this;
    }
    LineWriter& field(const QString& value)
    {
        appendWindows1252(out_, value);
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
    for (const QString& text : values.texts())
        n += text.size();
    return n;
}

}  // namespace

QByteArray describe(const SheetValues& v)
{
    QByteArray out;
    out.reserve(capacityFor(v));
    LineWriter file(out);
    file.field(v["Pname"]).text("  Version ").field(v["vernum"]).endLine();   // 1
    file.text("Author: ").field(v["yname"]).endLine();                     // 2
    file.text("Company: ").field(v["Cname"]).endLine();                    // 3
    file.text("Email: ").field(v["email"]).endLine();                      // 4
    file.endLine();                                                     // 5
    file.text("Category: ").field(v["softcat"]).endLine();                 // 6
    file.text("Platform: ").field(v["Combo1"]).endLine();                  // 7
    file.text("File Size: ").field(v["fsize"]).endLine();                  // 8
    file.text("File Date: ").field(v["fdate"]).endLine();                  // 9
    file.endLine();                                                     // 10
    file.field(v["Combo2"]).endLine();                                     // 11
    file.text("Shareware Fee, If Applicable: ").field(v["swfee"]).endLine();  // 12
    file.endLine();                                                     // 13
    file.text("System Requirement: ").field(v["Sysreq"]).endLine();        // 14
    file.endLine();                                                     // 15
    file.text("Short Description: ").field(v["Brief"]).endLine();          // 16
    file.endLine();                                                     // 17
    file.text("Program Description:").endLine();                        // 18
    file.field(v["Ldesc"]).endLine();                                      // 19
    file.endLine();                                                     // 20
    file.text("Program Homepage: ").field(v["cwwwpage"]).endLine();        // 21
    file.endLine();                                                     // 22
    file.text("File Location(s):").endLine();                           // 23
    file.field(v["filelocat"]).endLine();                                  // 24
    file.field(v["filelocat2"]).endLine();                                 // 25
    return out;
}

}  // namespace infosheet
