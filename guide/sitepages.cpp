// The site pages of the three submission methods.
#include "guide_screens.h"
#include "pictures.h"
#include "sites.h"
#include "textjoin.h"

namespace guide {

using namespace forms;

namespace {

// Download site C's label: its two web addresses, joined differently on the
// two pages that show it.
constexpr std::string_view kSiteCOnEmailParts[] = {sites::kSiteC.host, "  or  ", sites::kSiteC.host2};
// The separator has two spaces before "or" and one after it, where the e-mail page has two on both
// sides. The pieces add up to 17 + 5 + 17 = 39 characters here and 17 + 6 + 17 = 40 there, so one
// array cannot serve both pages without changing what one of them shows.
constexpr std::string_view kSiteCOnFormsParts[] = {sites::kSiteC.host, "  or ", sites::kSiteC.host2};
// The size is a template argument, so it has to be a constant expression, which is why the parts
// are constexpr and stand above this line. The result is a named object at namespace scope because
// kEmailControls is constexpr and may hold pointers only to objects with static storage; text
// joined in a temporary inside the table would not compile.
constexpr auto kSiteCOnEmail = join<joinedSize(kSiteCOnEmailParts)>(kSiteCOnEmailParts);
// This is a second object and not a variant of the first, since its text is one character shorter.
// Label2(1) of the forms page shows it in a box 615 twips high, where the labels with a single
// host have 375; a longer host name for site C has to be checked against that box and the one on
// the e-mail page.
constexpr auto kSiteCOnForms = join<joinedSize(kSiteCOnFormsParts)>(kSiteCOnFormsParts);

// The parts every site page shares.
constexpr std::string_view kLinksCaption = "Links to these sites";
// Each label that shows a site's host name uses this font, in cyan, on all three pages. Label2(0)
// of the forms page is the exception among the Label2 entries there: it holds explanatory text and
// takes kTextFont. A larger size has to fit boxes that are mostly 375 twips high.
constexpr Font kWebAddressFont = serif(13.5);
// Used by the red Label4 entries, which occur on the e-mail and upload pages only. The boxes are
// 2535 twips wide except the one for site E, whose address is the longest at 23 characters and
// gets 2895. Check these widths before raising the size or lengthening an address.
constexpr Font kMailAddressFont = serif(12);
// Covers most of the running text, but a change here does not reach every label. Label1 of the
// e-mail page asks for sansSerif(9.75) instead, and Label3 of the forms page names no font, so it
// keeps the default of ControlDesc, as the Frame1 entries do.
constexpr Font kTextFont = serif(9.75);
// Holds the same value as kTextFont but is kept apart, so that text and buttons can be changed
// separately. It belongs to the button that leads back to SoftPromote, which is Command2 on the
// e-mail page and Command1 on the other two; go by the click target, not by the control name.
constexpr Font kButtonFont = serif(9.75);
// Differs from kButtonFont only in the second argument. It is for the buttons that navigate to
// Form3: Command1 on the e-mail page, Command2 on the forms and upload pages. The other screens of
// the guide write serif(9.75, true) out in their own tables, so a change here leaves their Exit
// buttons as they were.
constexpr Font kExitFont = serif(9.75, true);

// email, stacking order, top-most first. Frame1 covers the leftmost 135
// twips of Label2(2), clear of its centred text; Label3(4) covers the empty
// bottom of Label5; the labels of a site block share one row of 15 twips.
constexpr ControlDesc kEmailControls[] = {
    {.name = "Frame1", .kind = Kind::Frame, .rect = {3360, 3120, 1695, 1695}, .caption = kLinksCaption,
     .fore = kGreen, .back = kBlack, .tabIndex = 18},
    {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {360, 480, 975, 735}, .tabIndex = 19, .frame = "Frame1",
     .document = "email.html", .inertSetting = 1},
    {.name = "Command2", .kind = Kind::Button, .rect = {5160, 5400, 1935, 615}, .caption = "Return to Menu",
     .font = kButtonFont, .tabIndex = 14, .click = navigate("SoftPromote")},
    {.name = "Command1", .kind = Kind::Button, .rect = {7560, 5400, 735, 615}, .caption = "Exit",
     .font = kExitFont, .tabIndex = 13, .click = navigate("Form3")},
    {.name = "Label4", .index = 4, .kind = Kind::Label, .rect = {720, 3240, 2535, 375},
     .caption = sites::kSiteA.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 17},
    {.name = "Label3", .index = 4, .kind = Kind::Label, .rect = {1200, 3000, 1455, 255},
     .caption = "Email file info to:", .fore = kPink, .back = kBlack, .font = kTextFont, .tabIndex = 16},
    {.name = "Label5", .kind = Kind::Label, .rect = {960, 2640, 1935, 495}, .caption = sites::kSiteA.host,
     .fore = kCyan, .back = kBlack, .font = kWebAddressFont, .tabIndex = 15},
    {.name = "Label4", .index = 3, .kind = Kind::Label, .rect = {5280, 3240, 2535, 375},
     .caption = sites::kSiteD.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 12},
    {.name = "Label4", .index = 2, .kind = Kind::Label, .rect = {5160, 4320, 2895, 375},
     .caption = sites::kSiteE.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 11},
    {.name = "Label4", .index = 1, .kind = Kind::Label, .rect = {720, 4320, 2535, 375},
     .caption = sites::kSiteB.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 10},
    {.name = "Label4", .index = 0, .kind = Kind::Label, .rect = {600, 5760, 2535, 375},
     .caption = sites::kSiteC.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 9},
    {.name = "Label3", .index = 3, .kind = Kind::Label, .rect = {5760, 4080, 1455, 255},
     .caption = "Email file info to:", .fore = kPink, .back = kBlack, .font = kTextFont, .tabIndex = 8},
    {.name = "Label3", .index = 2, .kind = Kind::Label, .rect = {960, 4080, 1935, 255},
     .caption = "Email FILE with info to:", .fore = kPink, .back = kBlack, .font = kTextFont, .tabIndex = 7},
    {.name = "Label3", .index = 1, .kind = Kind::Label, .rect = {5760, 3000, 1455, 255},
     .caption = "Email file info to:", .fore = kPink, .back = kBlack, .font = kTextFont, .tabIndex = 6},
    {.name = "Label3", .index = 0, .kind = Kind::Label, .rect = {1200, 5520, 1455, 255},
     .caption = "Email file info to:", .fore = kPink, .back = kBlack, .font = kTextFont, .tabIndex = 5},
    {.name = "Label2", .index = 3, .kind = Kind::Label, .rect = {5280, 2640, 2415, 375}, .caption = sites::kSiteD.host,
     .fore = kCyan, .back = kBlack, .font = kWebAddressFont, .tabIndex = 4},
    {.name = "Label2", .index = 2, .kind = Kind::Label, .rect = {4920, 3720, 3015, 375}, .caption = sites::kSiteE.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 3},
    {.name = "Label2", .index = 1, .kind = Kind::Label, .rect = {480, 3720, 2775, 375}, .caption = sites::kSiteB.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 2},
    {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {600, 4800, 2655, 735},
     .caption = kSiteCOnEmail.view(), .fore = kCyan, .back = kBlack, .font = kWebAddressFont, .tabIndex = 1},
    {.name = "Label1", .kind = Kind::Label, .rect = {3240, 1440, 4455, 1095},
     .caption = "You may submit your program to these sites just by emailing them either the information about "
                "the file or files OR by sending them the actual program.",
     .fore = kRed, .back = kBlack, .align = Align::Center, .font = sansSerif(9.75), .tabIndex = 0},
    {.name = "Image2", .kind = Kind::Picture, .rect = {480, 1320, 2160, 1080}, .picture = pictures::kEmailMethod},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1800, 120, 4860, 1080}, .picture = pictures::kSoftwareBanner},
};

// forms, stacking order, top-most first. The hand in Frame1 points at the
// link document, 120 twips to its left; Label3 covers the bottom 15 twips
// of Label2(2).
constexpr ControlDesc kFormsControls[] = {
    {.name = "Command1", .kind = Kind::Button, .rect = {5880, 5520, 1935, 615}, .caption = "Return to Main Menu",
     .font = kButtonFont, .tabIndex = 12, .click = navigate("SoftPromote")},
    {.name = "Frame1", .kind = Kind::Frame, .rect = {3720, 3720, 1695, 1095}, .caption = kLinksCaption,
     .fore = kGreen, .back = kBlack, .tabIndex = 11},
    {.name = "Image3", .kind = Kind::Picture, .rect = {240, 360, 480, 480}, .picture = ":/assets/hand_right.ico",
     .frame = "Frame1"},
    {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {840, 360, 615, 495}, .tabIndex = 13, .frame = "Frame1",
     .document = "forms.html"},
    {.name = "Command2", .kind = Kind::Button, .rect = {8160, 5520, 735, 615}, .caption = "Exit",
     .font = kExitFont, .tabIndex = 0, .click = navigate("Form3")},
    {.name = "Label3", .kind = Kind::Label, .rect = {5640, 4320, 2775, 375},
     .caption = "This site only carries files for Windows 95 that are web-related.", .fore = kMagenta,
     .back = kBlack, .align = Align::Center, .tabIndex = 10},
    {.name = "Label2", .index = 7, .kind = Kind::Label, .rect = {480, 5520, 3015, 375}, .caption = sites::kSiteG.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 9},
    {.name = "Label2", .index = 6, .kind = Kind::Label, .rect = {360, 3360, 3015, 375}, .caption = sites::kSiteD.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 8},
    {.name = "Label2", .index = 5, .kind = Kind::Label, .rect = {5640, 4920, 3015, 375}, .caption = sites::kSiteJ.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 7},
    {.name = "Label2", .index = 4, .kind = Kind::Label, .rect = {360, 3960, 3015, 375}, .caption = sites::kSiteF.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 6},
    {.name = "Label2", .index = 3, .kind = Kind::Label, .rect = {5520, 3360, 3015, 375}, .caption = sites::kSiteH.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 5},
    {.name = "Label2", .index = 1, .kind = Kind::Label, .rect = {480, 4560, 3015, 615},
     .caption = kSiteCOnForms.view(), .fore = kCyan, .back = kBlack, .align = Align::Center,
     .font = kWebAddressFont, .tabIndex = 4},
    {.name = "Label2", .index = 2, .kind = Kind::Label, .rect = {5520, 3960, 3015, 375}, .caption = sites::kSiteI.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 3},
    {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {3120, 2160, 5055, 975},
     .caption = "All of these sites require that you have your program file located somewhere on the internet "
                "already.  I recommend that you store it on the server where you have your web page so that you "
                "may also promote the program on your page.",
     .fore = kRed, .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 2},
    {.name = "Label1", .kind = Kind::Label, .rect = {3120, 1320, 5055, 735},
     .caption = "The most popular method that software sites use to have new programs added to their sites is to "
                "have the user fill out a form.  This can be done online and is very easy to do.",
     .fore = kYellow, .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 1},
    {.name = "Image2", .kind = Kind::Picture, .rect = {480, 1680, 2160, 1080}, .picture = pictures::kFormsMethod},
    {.name = "Image1", .kind = Kind::Picture, .rect = {2160, 120, 4860, 1080}, .picture = pictures::kSoftwareBanner},
};

// upload, stacking order, top-most first. The labels of a site block share
// one row of 15 twips; nothing else overlaps.
constexpr ControlDesc kUploadControls[] = {
    {.name = "Frame1", .kind = Kind::Frame, .rect = {3480, 3360, 1695, 1215}, .caption = kLinksCaption,
     .fore = kGreen, .back = kBlack, .tabIndex = 11},
    {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {480, 360, 735, 615}, .tabIndex = 12, .frame = "Frame1",
     .document = "upload.html"},
    {.name = "Command1", .kind = Kind::Button, .rect = {5160, 5400, 1935, 615}, .caption = "Return to Main Menu",
     .font = kButtonFont, .tabIndex = 10, .click = navigate("SoftPromote")},
    {.name = "Command2", .kind = Kind::Button, .rect = {7680, 5400, 735, 615}, .caption = "Exit",
     .font = kExitFont, .tabIndex = 0, .click = navigate("Form3")},
    {.name = "Label3", .index = 3, .kind = Kind::Label, .rect = {5400, 4320, 2655, 255},
     .caption = "Email the file and file_id.diz to:", .fore = kPink, .back = kBlack, .align = Align::Center,
     .font = kTextFont, .tabIndex = 9},
    {.name = "Label3", .index = 1, .kind = Kind::Label, .rect = {720, 5040, 2295, 855},
     .caption = "This site requires you to fill out a form and then upload the file to them.", .fore = kPink,
     .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 8},
    {.name = "Label4", .index = 1, .kind = Kind::Label, .rect = {5520, 4560, 2535, 375},
     .caption = sites::kSiteB.email, .fore = kRed, .back = kBlack, .font = kMailAddressFont, .tabIndex = 7},
    {.name = "Label3", .index = 0, .kind = Kind::Label, .rect = {5400, 3480, 2775, 855},
     .caption = "You must send your file to this site via Email and be sure to include your file_id.diz with it.",
     .fore = kPink, .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 6},
    {.name = "Label3", .index = 2, .kind = Kind::Label, .rect = {600, 3480, 2655, 975},
     .caption = "This site requires you to sign on with a login name and password, so that you can make changes "
                "more easily.",
     .fore = kPink, .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 5},
    {.name = "Label2", .index = 2, .kind = Kind::Label, .rect = {5400, 3120, 2775, 375}, .caption = sites::kSiteB.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 4},
    {.name = "Label2", .index = 0, .kind = Kind::Label, .rect = {480, 4680, 2775, 375}, .caption = sites::kSiteL.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 3},
    {.name = "Label2", .index = 1, .kind = Kind::Label, .rect = {480, 3120, 2775, 375}, .caption = sites::kSiteK.host,
     .fore = kCyan, .back = kBlack, .align = Align::Center, .font = kWebAddressFont, .tabIndex = 2},
    {.name = "Label1", .kind = Kind::Label, .rect = {3240, 1320, 4815, 1335},
     .caption = "In order to get your program on these sites you have to upload your file to them.  This may "
                "require a special plugin for your web browser, and instructions for obtaining this plugin will be "
                "posted on the sites.  Be sure to read all instructions on these sites before uploading your file.",
     .fore = kRed, .back = kBlack, .align = Align::Center, .font = kTextFont, .tabIndex = 1},
    {.name = "Image2", .kind = Kind::Picture, .rect = {480, 1440, 2160, 1080},
     .picture = pictures::kUploadMethod},
    {.name = "Image1", .kind = Kind::Picture, .rect = {1920, 120, 4860, 1080}, .picture = pictures::kSoftwareBanner},
};

}  // namespace

const ScreenDesc emailScreen = {
    .form = "email",
    .caption = "Emailing Your File",
    .client = {510, 375, 8595, 6255},
    .controls = kEmailControls,
};

const ScreenDesc formsScreen = {
    .form = "forms",
    .caption = "Filling Out Forms",
    .client = {300, 420, 9075, 6285},
    .controls = kFormsControls,
};

const ScreenDesc uploadScreen = {
    .form = "upload",
    .caption = "Uploading Your File",
    .client = {510, 390, 8685, 6315},
    .controls = kUploadControls,
};

}  // namespace guide
