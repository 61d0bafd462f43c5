// The pictures that several screens of the guide show, named once.
#pragma once

#include <string_view>

namespace guide::pictures {

inline constexpr std::string_view kWebBanner = ":/assets/web_banner.jpg";
inline constexpr std::string_view kAddMeLogo = ":/assets/addme_logo.gif";
inline constexpr std::string_view kRegisterItLogo = ":/assets/registerit_logo.gif";
inline constexpr std::string_view kSoftwareBanner = ":/assets/software_banner.jpg";
inline constexpr std::string_view kEmailMethod = ":/assets/method_email.jpg";
inline constexpr std::string_view kFormsMethod = ":/assets/method_forms.jpg";
inline constexpr std::string_view kUploadMethod = ":/assets/method_upload.jpg";

}  // namespace guide::pictures
