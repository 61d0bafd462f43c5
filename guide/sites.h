// The outside sites that the guide names: the two submission services and
// download sites A to L. One table, so that a screen and a link document
// that show a site show the same values. All values are fictional; the host
// names use the reserved .example domain.
#pragma once

#include <string_view>

namespace guide::sites {

struct Service {
    std::string_view name;    // as the screens write it
    std::string_view domain;  // domain name, as the introduction text names it
    std::string_view host;    // host name, as labels and links show it
    std::string_view home;    // home page address, the link target
};

inline constexpr Service kAddMe{"AddMe!", "addme.example", "www.addme.example", "http://www.addme.example/"};
inline constexpr Service kRegisterIt{"Register-It!", "register-it.example", "www.register-it.example",
                                     "http://www.register-it.example/"};

struct DownloadSite {
    char letter;
    std::string_view host;    // web address as shown: a bare host name
    std::string_view host2;   // second web address (site C only), else empty
    std::string_view link;    // link target in the link documents, empty where no document links it
    std::string_view email;   // submission e-mail address (sites A to E), else empty
};

inline constexpr DownloadSite kSiteA{'A', "dlhut.example", {}, {}, "submit@dlhut.example"};
inline constexpr DownloadSite kSiteB{'B', "www.bytebarn.example", {}, "http://www.bytebarn.example/",
                                     "files@bytebarn.example"};
inline constexpr DownloadSite kSiteC{'C', "www.cdrop.example", "ftp.cdrop.example",
                                     "http://www.cdrop.example/submit/form.html", "new@cdrop.example"};
inline constexpr DownloadSite kSiteD{'D', "www.dlbox.example", {}, "http://www.dlbox.example/authors/add.html",
                                     "send@dlbox.example"};
inline constexpr DownloadSite kSiteE{'E', "www.filecove.example", {}, {}, "submit@filecove.example"};
inline constexpr DownloadSite kSiteF{'F', "www.progpile.example", {}, "http://www.progpile.example/submit.html", {}};
inline constexpr DownloadSite kSiteG{'G', "www.kitlist.example", {}, "http://www.kitlist.example/", {}};
inline constexpr DownloadSite kSiteH{'H', "www.netapps.example", {}, "http://www.netapps.example/new/index.html", {}};
inline constexpr DownloadSite kSiteI{'I', "www.webtools.example", {}, "http://www.webtools.example/submit/", {}};
inline constexpr DownloadSite kSiteJ{'J', "www.appattic.example", {}, "http://www.appattic.example/upload.html", {}};
inline constexpr DownloadSite kSiteK{'K', "www.uplink.example", {}, "http://www.uplink.example/", {}};
inline constexpr DownloadSite kSiteL{'L', "www.filebay.example", {}, "http://www.filebay.example/", {}};

inline constexpr const DownloadSite* kDownloadSites[] = {&kSiteA, &kSiteB, &kSiteC, &kSiteD, &kSiteE, &kSiteF,
                                                         &kSiteG, &kSiteH, &kSiteI, &kSiteJ, &kSiteK, &kSiteL};

}  // namespace guide::sites
