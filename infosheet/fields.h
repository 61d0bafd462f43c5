// The seventeen texts of the description sheet, each named after the
// sheet's control that holds it.
#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace infosheet {

// The names of the fields, in the order the file writes them. Ldesc may hold
// CR LF line breaks; every text is written as it stands.
inline constexpr std::array<std::string_view, 17> kFieldNames = {
    "Pname", "vernum", "yname",  "Cname", "email", "softcat",  "Combo1",    "fsize",      "fdate",
    "Combo2", "swfee", "Sysreq", "Brief", "Ldesc", "cwwwpage", "filelocat", "filelocat2",
};

// The place of a name in kFieldNames; nothing when no field has that name.
constexpr std::optional<std::size_t> fieldIndex(std::string_view name)
{
    for (std::size_t i = 0; i < kFieldNames.size(); ++i)
        if (kFieldNames[i] == name)
            return i;
    return std::nullopt;
}

// A field's name checked when the program is compiled: values["Pname"].
struct FieldName {
    std::size_t index;
    consteval FieldName(const char* name) : index(fieldIndex(name).value()) {}
};

// The current texts of the sheet's fields.
class SheetValues {
public:
    QString& operator[](FieldName f) { return texts_[f.index]; }
    const QString& operator[](FieldName f) const { return texts_[f.index]; }
    // The field of that control name, or nullptr when no field has that name.
    QString* find(std::string_view name)
    {
        const auto i = fieldIndex(name);
        return i ? &texts_[*i] : nullptr;
    }
    const QString* find(std::string_view name) const
    {
        const auto i = fieldIndex(name);
        return i ? &texts_[*i] : nullptr;
    }
    const std::array<QString, kFieldNames.size()>& texts() const { return texts_; }

private:
    std::array<QString, kFieldNames.size()> texts_;
};

}  // namespace infosheet
