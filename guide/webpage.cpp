// The web-page section: introduction and section page.
#include "guide_screens.h"
#include "pictures.h"
#include "sites.h"
#include "textjoin.h"

#include <string_view>

namespace guide {

using namespace forms;

namespace {

// Adjacent literals are glued together by the compiler with nothing between them, so each piece
// carries its own trailing space: "engines, " is followed directly by "including". The view points
// at static storage, which lets the constexpr control table below hold it as the caption of
// Label1(0).
constexpr std::string_view kIntro1 =
    "Here you will find the information needed to get your site recognized on over 35 different search engines, "
    "including Yahoo, Excite, Hotbot, AltaVista, Lycos, Infoseek and many others.  The best thing about it is not "
    "only is this free, but its also very quick and easy to do.";

// The second paragraph names the two services by their domain names.
constexpr std::string_view kIntro2Parts[] = {
    "Thanks to sites such as ",
    sites::kAddMe.domain,
    " and ",
    sites::kRegisterIt.domain,
    ", you can submit your site information to over 34 different search engines all for free.  It is possible to "
    "go to each individual site and register your web page, but that would be very tedious and time consuming.",
};
// The five parts are joined while compiling: joinedSize has to be known first because it is the
// template argument that sets the size of the result. Both arrays must therefore stay constexpr,
// and so must the domains they take from sites. The joined text lives at namespace scope because
// the caption of Label1(1) in kForm6Controls is built from its view(); a local object could not
// serve a constexpr table.
constexpr auto kIntro2 = join<joinedSize(kIntro2Parts)>(kIntro2Parts);

// Here the two services are spelled out in the literal, unlike the introduction, which takes their
// domains from sites. A change in sites thus reaches kIntro2 but not this text, nor the two Label2
// captions further down.
constexpr std::string_view kSectionText =
    "These 2 sites, AddMe and Register-It, will be featured in this program because they are quick, easy, and "
    "free.  The combined efforts of these sites will get your web page recognized on well over 30 different "
    "search engines.";

// No two controls overlap: tab order, the picture last.
constexpr ControlDesc kForm6Controls[] = {
    {.name = "Label1", .index = 0, .kind = Kind::Label, .rect = {1080, 1800, 6855, 1215}, .caption = kIntro1,
     .fore = kGreen, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 0},
    {.name = "Label1", .index = 1, .kind = Kind::Label, .rect = {1200, 3240, 6855, 1215}, .caption = kIntro2.view(),
     .fore = kGreen, .back = kBlack, .align = Align::Center, .font = serif(12), .tabIndex = 1},
    {.name = "Command1", .kind = Kind::Button, .rect = {2880, 4680, 3375, 615}, .caption = "Click Here to Continue",
     .font = serif(9.75), .tabIndex = 2, .click = navigate("WWWpromo")},
    {.name = "Command2", .kind = Kind::Button, .rect = {3600, 5520, 2055, 495}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 3, .click = navigate("Menu")},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1440, 240, 5940, 1080}, .picture = pictures::kWebBanner},
};

// No two controls overlap but OLE1 inside its frame: tab order, the
// pictures last, from the top and from the left.
constexpr ControlDesc kWWWpromoControls[] = {
    {.name = "Label1", .kind = Kind::Label, .rect = {1080, 1440, 6855, 855}, .caption = kSectionText, .fore = kCyan,
     .back = kBlack, .align = Align::Center, .font = serif(9.75), .tabIndex = 0},
    {.name = "Command1", .kind = Kind::Button, .rect = {2160, 4560, 615, 495}, .caption = "Info", .tabIndex = 1,
     .click = navigate("AddMe")},
    {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {720, 3720, 3495, 615},
     .caption = "Click below to see how to add your site to AddMe!", .fore = kRed, .back = kBlack,
     .align = Align::Center, .font = serif(12), .tabIndex = 2},
    {.name = "Label2", .index = 2, .kind = Kind::Label, .rect = {5040, 3720, 3615, 615},
     .caption = "Click below to see how to add your site to Reigster-It!", .fore = kRed, .back = kBlack,
     .align = Align::Center, .font = serif(12), .tabIndex = 3},
    {.name = "Command2", .index = 0, .kind = Kind::Button, .rect = {6600, 4560, 615, 495}, .caption = "Info",
     .tabIndex = 4, .click = navigate("regit")},
    {.name = "Command3", .kind = Kind::Button, .rect = {8040, 5520, 735, 615}, .caption = "Exit",
     .font = serif(9.75, true), .tabIndex = 5, .click = navigate("Form3")},
    {.name = "Frame1", .kind = Kind::Frame, .rect = {3720, 4440, 1695, 1335}, .caption = "Links to these sites",
     .fore = kGreen, .back = kBlack, .tabIndex = 6},
    {.name = "Command4", .kind = Kind::Button, .rect = {5880, 5520, 1935, 615}, .caption = "Return to Main Menu",
     .font = serif(9.75), .tabIndex = 7, .click = navigate("Menu")},
    {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {480, 360, 735, 615}, .tabIndex = 8, .frame = "Frame1",
     .document = "web.html"},
    {.name = "Image3", .kind = Kind::Picture, .rect = {1440, 120, 5940, 1080}, .picture = pictures::kWebBanner},
    {.name = "Image1", .kind = Kind::Picture, .rect = {480, 2400, 3750, 1245}, .picture = pictures::kAddMeLogo},
    {.name = "Image2", .kind = Kind::Picture, .rect = {5280, 2520, 3120, 1005},
     .picture = pictures::kRegisterItLogo},
};

}  // namespace

const ScreenDesc Form6Screen = {
    .form = "Form6",
    .caption = "How to Promote Your Web Page",
    .client = {345, 420, 9045, 6225},
    .controls = kForm6Controls,
};

const ScreenDesc WWWpromoScreen = {
    .form = "WWWpromo",
    .caption = "Where to Promote Your Web Page",
    .client = {270, 390, 8985, 6285},
    .controls = kWWWpromoControls,
};

}  // namespace guide
