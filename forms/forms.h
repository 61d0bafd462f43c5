// Screens and their controls as plain data.
//
// Every screen of the program is one constant ScreenDesc whose controls are
// listed in stacking order, top-most first. Rectangles are in twips (15 to
// the pixel), colours are Windows colour values 0x00BBGGRR. Nothing here
// depends on Qt: the tables can be read and checked without a display.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    constexpr int right() const { return left + width; }
    constexpr int bottom() const { return top + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// 0x00BBGGRR. kSystem stands for the platform's own colour of that role
// (button face, window background, window text).
using Color = std::uint32_t;
inline constexpr Color kSystem = 0xFF000000u;
inline constexpr Color kBlack = 0x00000000u;
inline constexpr Color kWhite = 0x00FFFFFFu;
inline constexpr Color kYellow = 0x0000FFFFu;
inline constexpr Color kCyan = 0x00FFFF00u;
inline constexpr Color kGreen = 0x0000FF00u;
inline constexpr Color kRed = 0x000000FFu;
inline constexpr Color kBlue = 0x00FF0000u;
inline constexpr Color kMagenta = 0x00FF00FFu;
inline constexpr Color kPink = 0x00FF80FFu;
inline constexpr Color kLightRose = 0x00C0C0FFu;

struct Font {
    std::string_view name;
    double points = 8.25;
    bool bold = false;
    bool underline = false;
    constexpr bool operator==(const Font&) const = default;
};

// Font shorthands for the tables.
constexpr Font sansSerif(double pt, bool bold = false) { return {"MS Sans Serif", pt, bold, false}; }
constexpr Font serif(double pt, bool bold = false) { return {"MS Serif", pt, bold, false}; }
constexpr Font timesRoman(double pt, bool underline = false) { return {"Times New Roman", pt, false, underline}; }

enum class Kind { Label, Button, Picture, Frame, TextBox, ComboBox, LinkDoc };
enum class Align { Left, Center };
enum class WindowState { Normal, Maximized };
enum class PictureMode {
    Natural,           // own pixel size from the top-left corner
    Bordered,          // 2-pixel picture border inside the rectangle, picture inside it
    StretchedBordered  // as Bordered, the picture scaled to the inside of the border
};

// Defaults of the control kinds: whatever a table row leaves out.
inline constexpr Font kDefaultFont = sansSerif(8.25);
inline constexpr int kNoIndex = -1;     // not a member of a control array
inline constexpr int kNoTabIndex = -1;  // pictures take no tab index

// What a handler may do with the screen it belongs to.
class ScreenAccess {
public:
    virtual ~ScreenAccess() = default;
    // Current text of a text box or combo box, UTF-8; a multi-line box gives
    // CR LF for each line break.
    virtual std::string text(std::string_view control) const = 0;
    // Appends an item to the end of a combo box's list.
    virtual void addItem(std::string_view control, std::string_view item) = 0;
    // The "Kestrune" message box; the program goes on after OK.
    virtual void message(std::string_view text) = 0;
};

using Handler = void (*)(ScreenAccess&);

struct Action {
    enum class Type { None, Navigate, EndProgram, Run };
    Type type = Type::None;
    std::string_view target{};  // form name, for Navigate
    Handler run = nullptr;      // for Run
    constexpr bool operator==(const Action&) const = default;
};
constexpr Action navigate(std::string_view form) { return {Action::Type::Navigate, form, nullptr}; }
constexpr Action endProgram() { return {Action::Type::EndProgram, {}, nullptr}; }
constexpr Action run(Handler h) { return {Action::Type::Run, {}, h}; }

struct ControlDesc {
    std::string_view name;
    int index = kNoIndex;
    Kind kind = Kind::Label;
    Rect rect{};
    std::string_view caption{};  // label, button and frame caption; a text box's initial text
    Color fore = kSystem;
    Color back = kSystem;
    Align align = Align::Left;
    Font font = kDefaultFont;
    int tabIndex = kNoTabIndex;
    std::string_view picture{};  // resource path of a picture (":/assets/...")
    PictureMode pictureMode = PictureMode::Natural;
    std::string_view frame{};     // name of the frame that holds the control, if any
    bool multiLine = false;       // text boxes
    std::string_view document{};  // link-document container: the document's label
    int inertSetting = 0;         // link-document container: a setting it carries that changes nothing
    Action click{};
};

inline constexpr std::string_view kProgramIcon = ":/assets/books.ico";

struct ScreenDesc {
    std::string_view form;
    std::string_view caption;
    Rect client{};  // client area's top-left corner on the desktop, and its size
    WindowState state = WindowState::Normal;
    std::string_view icon = kProgramIcon;  // resource path
    Color back = kBlack;
    std::span<const ControlDesc> controls{};  // stacking order, top-most first
    Handler load = nullptr;
};

inline constexpr std::string_view kApplicationTitle = "Kestrune";

// Kinds that take the keyboard focus.
constexpr bool takesFocus(Kind k)
{
    return k == Kind::Button || k == Kind::TextBox || k == Kind::ComboBox || k == Kind::LinkDoc;
}

// How a control is named wherever one is shown or looked up by text: its
// name, followed by "(index)" for a member of a control array ("Command1",
// "Label2(3)").
std::string controlId(std::string_view name, int index = kNoIndex);
inline std::string controlId(const ControlDesc& c) { return controlId(c.name, c.index); }

// Looks a control up by name and array index; nullptr when there is none.
const ControlDesc* findControl(const ScreenDesc& s, std::string_view name, int index = kNoIndex);

// The focusable controls of a screen in tab order (the order of Tab).
std::vector<const ControlDesc*> tabOrder(const ScreenDesc& s);

// The control that takes the focus when the screen is first shown.
const ControlDesc* initialFocus(const ScreenDesc& s);

}  // namespace forms
