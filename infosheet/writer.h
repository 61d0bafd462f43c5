// The description file writer: the seventeen texts of the description sheet
// laid out as file_id.diz, in Windows-1252, saved whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>

namespace infosheet {

// The current texts of the sheet's fields, each named after its control.
// Ldesc may hold CR LF line breaks; every text is written as it stands.
struct SheetValues {
    QString Pname;
    QString vernum;
    QString yname;
    QString Cname;
    QString email;
    QString softcat;
    QString Combo1;
    QString fsize;
    QString fdate;
    QString Combo2;
    QString swfee;
    QString Sysreq;
    QString Brief;
    QString Ldesc;
    QString cwwwpage;
    QString filelocat;
    QString filelocat2;
};

struct SheetField {
    std::string_view name;
    QString SheetValues::*member;
};

// Every field with its control name, in the order the file writes them.
inline constexpr std::array<SheetField, 17> sheetFields = {{
    {"Pname", &SheetValues::Pname},
    {"vernum", &SheetValues::vernum},
    {"yname", &SheetValues::yname},
    {"Cname", &SheetValues::Cname},
    {"email", &SheetValues::email},
    {"softcat", &SheetValues::softcat},
    {"Combo1", &SheetValues::Combo1},
    {"fsize", &SheetValues::fsize},
    {"fdate", &SheetValues::fdate},
    {"Combo2", &SheetValues::Combo2},
    {"swfee", &SheetValues::swfee},
    {"Sysreq", &SheetValues::Sysreq},
    {"Brief", &SheetValues::Brief},
    {"Ldesc", &SheetValues::Ldesc},
    {"cwwwpage", &SheetValues::cwwwpage},
    {"filelocat", &SheetValues::filelocat},
    {"filelocat2", &SheetValues::filelocat2},
}};

inline constexpr std::array<std::string_view, sheetFields.size()> sheetFieldNames = [] {
    std::array<std::string_view, sheetFields.size()> names{};
    for (std::size_t i = 0; i < names.size(); ++i)
        names[i] = sheetFields[i].name;
    return names;
}();

// The field of that control name, or nullptr when no field has that name.
QString* field(SheetValues& values, std::string_view name);
const QString* field(const SheetValues& values, std::string_view name);

// Windows-1252 bytes of a text. A character the code page cannot hold (a
// surrogate pair counts as one) becomes one "?", and so do NUL and 0x1A, so
// the result never holds either of those two bytes. CR and LF stay.
QByteArray toWindows1252(QStringView text);

// The exact bytes of the description file for these texts: 25 lines of fixed
// texts and fields, each line ended by CR LF.
QByteArray describe(const SheetValues& values);

// Where the description file goes: file_id.diz in the home directory
// (c:\file_id.diz on Windows). The home is $HOME when it is absolute, else
// the account's own; empty when there is none.
QString descriptionFilePath();

struct SaveResult {
    bool ok = false;
    QString message;  // on failure: "Cannot write <path>: <cause>"
};

// Writes describe(values) to path, replacing the file whole or not at all: a
// failed save leaves an earlier file as it was and no temporary file behind,
// and names the first cause. A symbolic link at path is written through and
// stays a link; a named pipe, socket or device there is refused. A file
// replaced keeps its owner, group and mode. An empty path (no home) is
// refused.
SaveResult save(const SheetValues& values, const QString& path = descriptionFilePath());

}  // namespace infosheet
