// The "About the Author" and registration-information screens. Both buttons
// lead back to the title screen, whatever their captions say.
#include "personal.h"
#include "shell_screens.h"
#include "thanks.h"

namespace shell {

using namespace forms;

namespace {

// A self-description line of the about screen.
constexpr ControlDesc aboutLine(int index, Rect rect)
{
    return {.name = "Label1", .index = index, .kind = Kind::Label, .rect = rect,
            .caption = personal::kAuthorAbout[index], .fore = kWhite, .back = kBlack, .align = Align::Center,
            .font = sansSerif(12), .tabIndex = index};
}

// Stacking order, top-most first: each of Label1(1) to Label1(3) lies over the
// bottom strip of the line above it. The banner reaches past the right edge.
constexpr ControlDesc kAboutControls[] = {
    aboutLine(3, {480, 2520, 5895, 375}),
    aboutLine(2, {480, 2160, 5895, 375}),
    aboutLine(1, {240, 1800, 6495, 375}),
    aboutLine(0, {480, 1440, 5895, 375}),
    {.name = "Label1", .index = 4, .kind = Kind::Label, .rect = {480, 3000, 5895, 375},
     .caption = "Zandri Software is here to stay!", .fore = kYellow, .back = kBlack, .align = Align::Center,
     .font = sansSerif(12), .tabIndex = 4},
    {.name = "Command1", .kind = Kind::Button, .rect = {1440, 3600, 3975, 495},
     .caption = "Click here to return to the main menu", .tabIndex = 5, .click = navigate("Form1")},
    {.name = "Image1", .kind = Kind::Picture, .rect = {600, 240, 6480, 1080}, .picture = ":/assets/about_banner.bmp"},
};

// Stacking order, top-most first: Label1(5) lies over the bottom strip of
// Label1(4), and Label1(4) over that of Label1(3).
constexpr ControlDesc kRegInfoControls[] = {
    thanks::label(0, {480, 1320, 6735, 1215}),
    thanks::label(1, {480, 2640, 6735, 1455}),
    thanks::label(2, {1680, 4320, 2415, 255}),
    thanks::label(5, {1800, 5400, 2415, 375}),
    thanks::label(4, {1320, 5040, 3255, 375}),
    thanks::label(3, {1680, 4680, 2415, 375}),
    {.name = "Command1", .kind = Kind::Button, .rect = {4800, 4680, 2295, 615}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 6, .click = navigate("Form1")},
    {.name = "Image1", .kind = Kind::Picture, .rect = {600, 120, 6480, 1080}, .picture = thanks::kBanner},
};

}  // namespace

const ScreenDesc Form2Screen = {
    .form = "Form2",
    .caption = "About the Author",
    .client = {1140, 1515, 6825, 4500},
    .controls = kAboutControls,
};

const ScreenDesc reginfoScreen = {
    .form = "reginfo",
    .caption = "Registration Info",
    .client = {1125, 450, 7740, 6075},
    .controls = kRegInfoControls,
};

}  // namespace shell
