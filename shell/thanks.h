// What the thanks screen and the registration information show alike: the
// two thanks paragraphs, the author's contact lines and the registration
// banner. Only the rectangles differ between the two screens.
#pragma once

#include "forms.h"
#include "personal.h"

namespace shell::thanks {

inline constexpr std::string_view kFirstParagraph =
    "Here is how this is going to work:  I am not going to ask for a set amount of money because "
    "registering this piece of software will not add anything to it.  This is the full version and is "
    "not disabled in any way, nor is there a trial period.";
inline constexpr std::string_view kSecondParagraph =
    "This is what I want from you: If you think the information presented in this program has been of "
    "ANY benefit to you, let me know.  If you would like to send me a few dollars just to show thanks, I "
    "would gladly appreciate it because I spent a good bit of time looking up all of these sites and "
    "putting this information together.";

inline constexpr std::string_view kBanner = ":/assets/registration_banner.bmp";

// Label1 member `index` at `rect`: the paragraphs are 0 and 1, then the
// author's name, street, town line and e-mail address are 2 to 5. The
// paragraphs are cyan, the postal lines red and the e-mail address yellow.
constexpr forms::ControlDesc label(int index, forms::Rect rect)
{
    using namespace forms;
    constexpr std::string_view kTexts[] = {
        kFirstParagraph,         kSecondParagraph,      personal::kAuthorName,
        personal::kAuthorStreet, personal::kAuthorTown, personal::kAuthorEmail,
    };
    return {.name = "Label1", .index = index, .kind = Kind::Label, .rect = rect, .caption = kTexts[index],
            .fore = index < 2 ? kCyan : index < 5 ? kRed : kYellow, .back = kBlack, .align = Align::Center,
            .font = serif(12), .tabIndex = index};
}

}  // namespace shell::thanks
