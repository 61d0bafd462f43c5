// The description sheet: seventeen fields, their labels, and the buttons
// that save the description file or leave the sheet.
#include "infosheet_screens.h"
#include "writer.h"

#include <QString>
#include <QStringDecoder>

namespace infosheet {

using namespace forms;

namespace {

// The two lists, filled once when the sheet is created.
void fillLists(ScreenAccess& sheet)
{
    // These strings are more than display text: saveFile reads the combo's text back and describe
    // writes it unchanged, giving "Platform: Windows 95/NT". Rewording an item changes the saved
    // file.
    sheet.addItem("Combo1", "Windows 95/NT");
    sheet.addItem("Combo1", "Windows 3.x");
    sheet.addItem("Combo1", "Other");
    // The text of Combo2 stands alone on its line of the file, with no label before it, so each
    // item has to make sense by itself.
    sheet.addItem("Combo2", "Shareware");
    // The choice has no effect on the other fields: the file's "Shareware Fee, If Applicable: "
    // line is written for Freeware too, with whatever swfee holds.
    sheet.addItem("Combo2", "Freeware");
    sheet.addItem("Combo2", "Commercial Demo");
    sheet.addItem("Combo2", "Other");
}

// A field's text as the sheet hands it over, a byte order mark at its start
// included (QString::fromUtf8 would drop it).
QString fromUtf8(const std::string& text)
{
    // A decoder keeps state between calls, so each text gets a fresh one and its first bytes count
    // as the start of a text. With this flag a leading mark is decoded to U+FEFF instead of being
    // skipped. Windows-1252 has no such character, so the bytes EF BB BF 41 end up as "?A" in the
    // saved file.
    QStringDecoder decode(QStringDecoder::Utf8, QStringConverter::Flag::ConvertInitialBom);
    // The call yields a lazy result; the decoding happens in its conversion to the QString return
    // type, while decode and text are both still alive. Returning auto here would leave it
    // referring to a dead decoder. The length is passed explicitly, so a NUL inside the text does
    // not cut it short, and an empty text gives an empty string.
    return decode(QByteArrayView(text.data(), qsizetype(text.size())));
}

// "Save File": writes the current texts; the sheet stays as it is. A save
// that fails is reported and the sheet keeps every text for another try.
void saveFile(ScreenAccess& sheet)
{
    infosheet::SheetValues values;
    for (std::string_view name : infosheet::kFieldNames)
        *values.find(name) = fromUtf8(sheet.text(name));
    const infosheet::SaveResult result = infosheet::save(values);
    if (!result.ok)
        sheet.message(result.message.toStdString());
}

#ifdef Q_OS_WIN
constexpr std::string_view kSaveNote = "file will be saved as C:\\FILE_ID.DIZ";
#else
constexpr std::string_view kSaveNote = "file will be saved as ~/file_id.diz";
#endif

// Shared by the fifteen text boxes. The two combo boxes set no font and keep the default of
// ControlDesc.
constexpr Font kField = serif(8.25);
// Shared by the seventeen field labels and two of the buttons. Exit builds its own font of the
// same size with a second argument, so a new size here has to be repeated there.
constexpr Font kCaption = serif(9.75);

// Tab order, which is also the stacking order: the fields lie over the
// labels that reach into them.
constexpr ControlDesc kControls[] = {
    {.name = "Pname", .kind = Kind::TextBox, .rect = {1560, 120, 3975, 285}, .font = kField, .tabIndex = 0},
    {.name = "vernum", .kind = Kind::TextBox, .rect = {8040, 120, 975, 285}, .font = kField, .tabIndex = 1},
    {.name = "yname", .kind = Kind::TextBox, .rect = {1560, 600, 2415, 285}, .font = kField, .tabIndex = 2},
    {.name = "Cname", .kind = Kind::TextBox, .rect = {6600, 600, 2415, 285}, .font = kField, .tabIndex = 3},
    {.name = "email", .kind = Kind::TextBox, .rect = {1560, 1080, 2655, 285}, .font = kField, .tabIndex = 4},
    {.name = "softcat", .kind = Kind::TextBox, .rect = {6600, 1080, 2415, 285}, .font = kField, .tabIndex = 5},
    {.name = "fsize", .kind = Kind::TextBox, .rect = {1560, 1560, 1215, 285}, .font = kField, .tabIndex = 6},
    {.name = "fdate", .kind = Kind::TextBox, .rect = {4080, 1560, 1215, 285}, .font = kField, .tabIndex = 7},
    {.name = "Combo1", .kind = Kind::ComboBox, .rect = {7080, 1560, 1935, 315}, .tabIndex = 8},
    {.name = "filelocat", .kind = Kind::TextBox, .rect = {1560, 2040, 4095, 285}, .caption = "http://  or  ftp://",
     .font = kField, .tabIndex = 9},
    {.name = "Combo2", .kind = Kind::ComboBox, .rect = {7080, 2040, 1935, 315}, .tabIndex = 10},
    {.name = "filelocat2", .kind = Kind::TextBox, .rect = {1560, 2520, 4095, 285}, .caption = "http://  or  ftp://",
     .font = kField, .tabIndex = 11},
    {.name = "swfee", .kind = Kind::TextBox, .rect = {7560, 2520, 1455, 285}, .caption = "$", .font = kField,
     .tabIndex = 12},
    {.name = "cwwwpage", .kind = Kind::TextBox, .rect = {3120, 3000, 5895, 285}, .caption = "http://", .font = kField,
     .tabIndex = 13},
    {.name = "Sysreq", .kind = Kind::TextBox, .rect = {2160, 3480, 6855, 285}, .font = kField, .tabIndex = 14},
    {.name = "Brief", .kind = Kind::TextBox, .rect = {1560, 3960, 7455, 285}, .font = kField, .tabIndex = 15},
    {.name = "Ldesc", .kind = Kind::TextBox, .rect = {1560, 4440, 7455, 1215}, .font = kField, .tabIndex = 16,
     .multiLine = true},
    {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {480, 600, 975, 255}, .caption = "Your Name",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 17},
    {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {240, 120, 1335, 255}, .caption = "Program Name",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 18},
    {.name = "Command1", .kind = Kind::Button, .rect = {1680, 5760, 1215, 495}, .caption = "Save File",
     .font = kCaption, .tabIndex = 19, .click = run(saveFile)},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {5160, 600, 1455, 255}, .caption = "Company Name",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 20},
    {.name = "Label1", .index = 2, .kind = Kind::Label, .rect = {7080, 120, 975, 255}, .caption = "Version #",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 21},
    {.name = "Label1", .index = 3, .kind = Kind::Label, .rect = {360, 1560, 1215, 255}, .caption = "File Size (KB)",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 22},
    {.name = "Label1", .index = 4, .kind = Kind::Label, .rect = {3240, 1560, 735, 255}, .caption = "File Date",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 23},
    {.name = "Label1", .index = 5, .kind = Kind::Label, .rect = {6240, 1560, 735, 255}, .caption = "Platform",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 24},
    {.name = "Label1", .index = 6, .kind = Kind::Label, .rect = {240, 3480, 1815, 255},
     .caption = "System Requirements", .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 25},
    {.name = "Label1", .index = 7, .kind = Kind::Label, .rect = {360, 3840, 1095, 495}, .caption = "Brief Description",
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kCaption, .tabIndex = 26},
    {.name = "Label1", .index = 8, .kind = Kind::Label, .rect = {240, 4680, 1335, 495},
     .caption = "Extended Description", .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kCaption,
     .tabIndex = 27},
    {.name = "Label2", .index = 1, .kind = Kind::Label, .rect = {360, 2040, 1215, 255}, .caption = "File Location",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 28},
    {.name = "Label2", .index = 2, .kind = Kind::Label, .rect = {240, 3000, 2775, 255},
     .caption = "Company or Program Web Page", .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 29},
    {.name = "Label2", .index = 3, .kind = Kind::Label, .rect = {240, 2520, 1335, 255}, .caption = "Alternate URL",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 30},
    {.name = "Label2", .index = 4, .kind = Kind::Label, .rect = {6240, 2040, 735, 255}, .caption = "License",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 31},
    {.name = "Label2", .index = 5, .kind = Kind::Label, .rect = {6120, 2520, 1335, 255}, .caption = "Shareware Fee",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 32},
    {.name = "Label1", .index = 9, .kind = Kind::Label, .rect = {240, 1080, 1215, 255}, .caption = "Email Address",
     .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 33},
    {.name = "Label1", .index = 10, .kind = Kind::Label, .rect = {4920, 1080, 1575, 255},
     .caption = "Software Category", .fore = kCyan, .back = kBlack, .font = kCaption, .tabIndex = 34},
    {.name = "Command2", .kind = Kind::Button, .rect = {8160, 5760, 855, 495}, .caption = "Exit",
     .font = serif(9.75, true), .tabIndex = 35, .click = navigate("Form3")},
    {.name = "Command3", .kind = Kind::Button, .rect = {5880, 5760, 1935, 495}, .caption = "Return to Main Menu",
     .font = kCaption, .tabIndex = 36, .click = navigate("SoftPromote")},
    {.name = "Label3", .kind = Kind::Label, .rect = {3000, 5880, 2535, 255}, .caption = kSaveNote, .fore = kRed,
     .back = kBlack, .tabIndex = 37},
};

}  // namespace

const ScreenDesc ProgInfoScreen = {
    .form = "ProgInfo",
    .caption = "Enter Your Information",
    .client = {210, 420, 9225, 6195},
    .state = WindowState::Maximized,
    .icon = ":/assets/notepad.ico",
    .controls = kControls,
    .load = fillLists,
};

}  // namespace infosheet
