// The maker's and the author's data that the shell screens show. The
// values are fictional; host names use the reserved .example domain.
#pragma once

#include <string_view>

namespace shell::personal {

inline constexpr std::string_view kMaker = "Zandri Software";
inline constexpr std::string_view kCopyright = "Copyright \u00A9 1999 Zandri Software";
inline constexpr std::string_view kMakerWebAddress = "http://www.zandrisoft.example";

// The author's postal and e-mail address, one line each.
inline constexpr std::string_view kAuthorName = "Corin Zandri";
inline constexpr std::string_view kAuthorStreet = "412 Birch Hollow Rd.";
inline constexpr std::string_view kAuthorTown = "Millbrook, OH 45099";
inline constexpr std::string_view kAuthorEmail = "cz@zandrisoft.example";

// The author's self-description: two sentences, each broken over two lines.
inline constexpr std::string_view kAuthorAbout[] = {
    "I am 20 years old and a college student in Computer",
    "Science, and I plan to graduate in the spring of 2001.",
    "This is my second program and also my second step",
    "toward building my own software & computer company.",
};

}  // namespace shell::personal
