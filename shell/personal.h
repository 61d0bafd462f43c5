// The maker's and the author's data that the shell screens show. The
// values are fictional; host names use the reserved .example domain.
#pragma once

#include <string_view>

namespace personal {

inline constexpr std::string_view kMaker = "Zandri Software";
inline constexpr std::string_view kCopyright = "Copyright \u00A9 1999 Zandri Software";
inline constexpr std::string_view kMakerWebAddress = "http://www.zandrisoft.example";

}  // namespace personal
