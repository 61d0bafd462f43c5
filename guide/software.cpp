// The software section: introduction and section page.
#include "guide_screens.h"
#include "pictures.h"

namespace guide {

using namespace forms;

namespace {

// Form5, stacking order, top-most first. Command1 lies over the bottom 15
// twips of Label1(2).
constexpr ControlDesc kIntroControls[] = {
    {.name = "Command2", .kind = Kind::Button, .rect = {3360, 5520, 2055, 495}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 4, .click = navigate("Menu")},
    {.name = "Command1", .kind = Kind::Button, .rect = {2880, 4680, 2895, 615}, .caption = "Click Here to Continue",
     .font = serif(9.75), .tabIndex = 3, .click = navigate("SoftPromote")},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1800, 120, 4860, 1080},
     .picture = pictures::kSoftwareBanner},
    {.name = "Label1", .index = 2, .kind = Kind::Label, .rect = {360, 4200, 7815, 495},
     .caption = "Click below to see a list of sites and instructions on how to submit to them.", .fore = kCyan,
     .back = kBlack, .align = Align::Center, .font = sansSerif(12), .tabIndex = 2},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {720, 2520, 7095, 1575},
     .caption = "The beauty of this is that you can distribute your program all over the internet for free.  "
                "Many sites offer files for download and they depend on programmers who send them their "
                "programs.  You are helping them by supplying new software to visitors of their site, while they "
                "are helping you by making this software available.",
     .fore = kLightRose, .back = kBlack, .align = Align::Center, .font = sansSerif(12), .tabIndex = 1},
    {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {720, 1440, 7095, 975},
     .caption = "When a programmer makes his or her own program, the first thing they want to do is to make it "
                "available for download, especially with shareware or freeware.",
     .fore = kLightRose, .back = kBlack, .align = Align::Center, .font = sansSerif(12), .tabIndex = 0},
};

// SoftPromote, stacking order, top-most first. Label1 covers the bottom 120
// twips of the methods banner (plain black there); Label4 covers the bottom
// 15 twips of Label3. The three method pictures are the only pictures of the
// program that react to a click.
constexpr ControlDesc kSectionControls[] = {
    {.name = "Command3", .kind = Kind::Button, .rect = {4320, 4920, 1455, 855}, .caption = "File Information",
     .font = serif(9.75), .tabIndex = 5, .click = navigate("ProgInfo")},
    {.name = "Command2", .kind = Kind::Button, .rect = {6840, 5400, 735, 615}, .caption = "Exit",
     .font = serif(9.75, true), .tabIndex = 4, .click = navigate("Form3")},
    {.name = "Command1", .kind = Kind::Button, .rect = {6240, 4800, 1935, 495}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 3, .click = navigate("Menu")},
    {.name = "Label4", .kind = Kind::Label, .rect = {240, 4680, 3735, 1455},
     .caption = "If you have not already done so, you will need to create a FILE_ID.DIZ file for each of your "
                "programs.  This is just a simple text file that contains a description of your program.  If you "
                "would like to create on now, click the 'File Information' button.",
     .fore = kRed, .back = kBlack, .align = Align::Center, .font = serif(9.75), .tabIndex = 6},
    {.name = "Label3", .kind = Kind::Label, .rect = {1680, 4320, 5295, 375},
     .caption = "Click one of the pictures above to see that information.", .fore = kCyan, .back = kBlack,
     .font = serif(12), .tabIndex = 2},
    {.name = "Image4", .kind = Kind::Picture, .rect = {5760, 3000, 2160, 1080},
     .picture = pictures::kUploadMethod, .click = navigate("upload")},
    {.name = "Image3", .kind = Kind::Picture, .rect = {3240, 3000, 2160, 1080},
     .picture = pictures::kFormsMethod, .click = navigate("forms")},
    {.name = "Image2", .kind = Kind::Picture, .rect = {720, 3000, 2160, 1080},
     .picture = pictures::kEmailMethod, .click = navigate("email")},
    {.name = "Label2", .kind = Kind::Label, .rect = {1440, 2280, 5655, 615},
     .caption = "Discussed here are some of the different sites and the methods that they use.", .fore = kRed,
     .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 1},
    {.name = "Label1", .kind = Kind::Label, .rect = {840, 960, 6975, 1215},
     .caption = "Currently, there are three main ways in which to distribute your program to the different "
                "software promotion sites on the internet.  (1)  Email the file information to them,  (2)  Fill "
                "out an information form on their web page, or (3)  Email the actual file and its information to "
                "them.",
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 0},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1080, 0, 6480, 1080}, .picture = ":/assets/methods_banner.jpg"},
};

}  // namespace

const ScreenDesc Form5Screen = {
    .form = "Form5",
    .caption = "How to Promote Your Own Programs",
    .client = {525, 435, 8580, 6225},
    .controls = kIntroControls,
};

const ScreenDesc SoftPromoteScreen = {
    .form = "SoftPromote",
    .caption = "Promoting Your Software",
    .client = {480, 375, 8520, 6315},
    .controls = kSectionControls,
};

}  // namespace guide
