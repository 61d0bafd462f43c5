// The title screen.
#include "personal.h"
#include "shell_screens.h"

namespace shell {

using namespace forms;

namespace {

// Stacking order, top-most first.
constexpr ControlDesc kControls[] = {
    {.name = "Command3", .kind = Kind::Button, .rect = {6120, 3120, 1935, 855}, .caption = "Click here to begin!",
     .font = serif(9.75), .tabIndex = 3, .click = navigate("Menu")},
    {.name = "Command2", .kind = Kind::Button, .rect = {3480, 3000, 1815, 1095}, .caption = "Registration Information",
     .back = kWhite, .font = sansSerif(12), .tabIndex = 2, .click = navigate("reginfo")},
    {.name = "Command1", .kind = Kind::Button, .rect = {720, 3120, 1935, 855}, .caption = "About the Author",
     .font = serif(9.75), .tabIndex = 1, .click = navigate("Form2")},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {2040, 2160, 4695, 375},
     .caption = personal::kMakerWebAddress, .fore = kCyan, .back = kBlack, .align = Align::Center,
     .font = timesRoman(12, true), .tabIndex = 5},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1080, 480, 6480, 1080}, .picture = ":/assets/title_banner.jpg"},
    {.name = "Label2", .kind = Kind::Label, .rect = {6240, 4560, 2535, 255}, .caption = "March, 1999    Version 1.2",
     .fore = kRed, .back = kBlack, .font = timesRoman(9.75), .tabIndex = 4},
    {.name = "Image2", .kind = Kind::Picture, .rect = {6840, 2520, 480, 480}, .picture = ":/assets/hand_down.ico"},
    {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {2160, 1800, 4455, 375},
     .caption = personal::kCopyright, .fore = kYellow, .back = kBlack, .align = Align::Center,
     .font = timesRoman(15.75), .tabIndex = 0},
};

}  // namespace

const ScreenDesc Form1Screen = {
    .form = "Form1",
    .caption = "Halvarne",
    .client = {450, 1440, 8730, 4860},
    .controls = kControls,
};

}  // namespace shell
