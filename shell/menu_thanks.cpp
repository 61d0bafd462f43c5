// The main menu and the thanks screen.
#include "shell_screens.h"
#include "thanks.h"

namespace shell {

using namespace forms;

namespace {

// No two controls overlap.
constexpr ControlDesc kMenuControls[] = {
    {.name = "Command2", .kind = Kind::Button, .rect = {5640, 3600, 855, 855}, .caption = "Exit", .tabIndex = 0,
     .click = endProgram()},
    {.name = "Command4", .kind = Kind::Button, .rect = {1320, 3600, 2295, 855}, .caption = "Promoting Your Software",
     .tabIndex = 1, .click = navigate("Form5")},
    {.name = "Command1", .kind = Kind::Button, .rect = {1320, 1800, 2295, 855}, .caption = "Promoting Your Web Page",
     .tabIndex = 2, .click = navigate("Form6")},
    {.name = "Label1", .kind = Kind::Label, .rect = {4080, 2040, 3855, 1215},
     .caption = "Remember that your own personal web site can be one of the best places to promote your own "
                "software, and the option to download it from your page is always  recommended.",
     .fore = kGreen, .back = kBlack, .align = Align::Center, .font = serif(9.75), .tabIndex = 3},
    {.name = "Image1", .kind = Kind::Picture, .rect = {120, 240, 8640, 1080}, .picture = ":/assets/menu_banner.bmp"},
};

// Stacking order, top-most first: Label1(4) lies over the bottom strip of Label1(3).
constexpr ControlDesc kThanksControls[] = {
    thanks::label(0, {960, 1320, 6735, 1215}),
    thanks::label(1, {960, 2640, 6735, 1455}),
    thanks::label(2, {1440, 4320, 2415, 255}),
    thanks::label(4, {1080, 5040, 3255, 375}),
    thanks::label(3, {1440, 4680, 2415, 375}),
    thanks::label(5, {1440, 5520, 2415, 375}),
    {.name = "Command1", .kind = Kind::Button, .rect = {5760, 4560, 1455, 1095}, .caption = "OK, Thanks!",
     .font = serif(13.5), .tabIndex = 6, .click = endProgram()},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1080, 120, 6480, 1080}, .picture = thanks::kBanner},
};

}  // namespace

// The client area is 592 by 341 pixels. Exit has tab index 0, so it holds the focus when the menu
// first appears, and Enter pressed at once ends the program. Renumbering the tab indexes changes
// which button that is. On a later return the window is the same one, and its focus is not reset.
const ScreenDesc MenuScreen = {
    .form = "Menu",
    .caption = "How to Promote....",
    .client = {600, 840, 8880, 5115},
    .controls = kMenuControls,
};

// OK ends the program here, whereas the button of reginfo returns to Form1. It is the sole button,
// so Tab steps from it back to itself and Enter presses it. The labels and the banner come from
// thanks.h, which reginfo also uses, so a change there affects both screens; the rectangles are
// set separately for each.
const ScreenDesc Form3Screen = {
    .form = "Form3",
    .caption = "THANKS!",
    .client = {675, 420, 8625, 6225},
    .controls = kThanksControls,
};

}  // namespace shell
