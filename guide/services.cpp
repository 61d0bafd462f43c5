// The pages of the two submission services.
#include "guide_screens.h"
#include "pictures.h"
#include "sites.h"

namespace guide {

using namespace forms;

namespace {

// Stacking order, top-most first. Label1(2) covers the top line of
// Image3's border.
constexpr ControlDesc kAddMeControls[] = {
    {.name = "Command1", .kind = Kind::Button, .rect = {6480, 5520, 1815, 615}, .caption = "Return to Main Menu",
     .tabIndex = 3, .click = navigate("WWWpromo")},
    {.name = "Label1", .index = 3, .kind = Kind::Label, .rect = {6000, 4320, 2895, 1095},
     .caption = "Thats it!  Just follow the On-Screen Instructions and you're finished.", .fore = kCyan,
     .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 4},
    {.name = "Label1", .index = 2, .kind = Kind::Label, .rect = {240, 3240, 4095, 1455},
     .caption = "Next, find this button pictured below and click it.  This will take you to a list of 34 different "
                "sites where you can register your web page.",
     .fore = kYellow, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 2},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {240, 2280, 4095, 735},
     .caption = "First off, fill out the Page Information form seen to the right ==>.", .fore = kGreen,
     .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 1},
    {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {600, 120, 3015, 375},
     .caption = "How to register with", .fore = kBlue, .back = kBlack, .align = Align::Center, .font = serif(15),
     .tabIndex = 0},
    {.name = "Image3", .kind = Kind::Picture, .rect = {0, 4680, 5895, 1455}, .picture = ":/assets/submit_button.gif",
     .pictureMode = PictureMode::StretchedBordered},
    {.name = "Image2", .kind = Kind::Picture, .rect = {4680, 360, 4380, 3660}, .picture = ":/assets/page_info.gif",
     .pictureMode = PictureMode::Bordered},
    {.name = "Image1", .kind = Kind::Picture, .rect = {240, 600, 3750, 1245}, .picture = pictures::kAddMeLogo},
};

// Stacking order, top-most first; no two controls overlap.
constexpr ControlDesc kRegitControls[] = {
    {.name = "Command2", .kind = Kind::Button, .rect = {4800, 5160, 1935, 615}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 1, .click = navigate("WWWpromo")},
    {.name = "Command1", .kind = Kind::Button, .rect = {6960, 5160, 735, 615}, .caption = "Exit",
     .font = serif(9.75, true), .tabIndex = 0, .click = navigate("Form3")},
    {.name = "Label2", .kind = Kind::Label, .rect = {360, 1800, 6975, 1455},
     .caption = "On the main page you will see a list of items to choose from.  Just click the !Register-It! Free "
                "link (like the one seen below) and it will take you to a form you must fill out which will give "
                "Register-It all the information about your page.  Then you just follow the onscreen instructions "
                "and you're done!",
     .fore = kRed, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 3},
    {.name = "Label1", .kind = Kind::Label, .rect = {2400, 1320, 2895, 375}, .caption = sites::kRegisterIt.host,
     .fore = kGreen, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 2},
    {.name = "Image2", .kind = Kind::Picture, .rect = {1320, 3480, 5220, 1035}, .picture = ":/assets/free_link.gif"},
    {.name = "Image1", .kind = Kind::Picture, .rect = {2280, 240, 3120, 1005},
     .picture = pictures::kRegisterItLogo},
};

}  // namespace

const ScreenDesc AddMeScreen = {
    .form = "AddMe",
    .caption = "Registering with AddMe!",
    .client = {120, 405, 9240, 6525},
    .controls = kAddMeControls,
};

const ScreenDesc regitScreen = {
    .form = "regit",
    .caption = "Using Register-It!",
    .client = {1050, 675, 7830, 5940},
    .controls = kRegitControls,
};

}  // namespace guide
