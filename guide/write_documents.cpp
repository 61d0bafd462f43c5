// Writes the four link documents (web.html, email.html, forms.html,
// upload.html) into the folder given as the only argument, taking every
// address from the site table in sites.h; the build runs it and embeds what
// it writes. Lines end in CR LF, the last line in nothing.
//
// Each file is written beside its final name and renamed into place, so a
// failed run leaves no partial document that a later build takes for done.
#include "sites.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using guide::sites::DownloadSite;
using Lines = std::vector<std::string>;

std::string link(std::string_view target, std::string_view text)
{
    return std::string("<a href=\"").append(target).append("\">").append(text).append("</a>");
}

std::string mailLink(std::string_view address)
{
    return link(std::string("mailto:").append(address), address);
}

// Site C has two addresses; the documents name both.
std::string bothHosts(const DownloadSite& site)
{
    return std::string(site.host).append(" or ").append(site.host2);
}

Lines head(std::string_view title)
{
    return {"<html>", std::string("<title>").append(title).append("</title>"), "<h1><center>Halvarne</center></h1>"};
}

void append(Lines& to, std::initializer_list<std::string> lines)
{
    to.insert(to.end(), lines);
}

const std::string kEmailTo = "Email the file information to ";

Lines webDocument()
{
    using guide::sites::kAddMe, guide::sites::kRegisterIt;
    Lines d = head("Promoting your WWW page");
    append(d, {"<h2>", "<center>", "<br>",
               link(kAddMe.home, kAddMe.host), "<br>", "<br>",
               link(kRegisterIt.home, kRegisterIt.host), "<br>", "<br>"});
    return d;
}

Lines emailDocument()
{
    using namespace guide::sites;
    Lines d = head("Using Email");
    append(d, {"<h2>", "<center>",
               "These sites just require that you send them the information on your program via email and they "
               "will do the rest.  I recommend using my File_Id.Diz maker (click the File Information button to "
               "get to it) and then sending them that information.",
               "<br>", "<br>", bothHosts(kSiteC), "<br>", "<h3>", kEmailTo + mailLink(kSiteC.email)});
    for (const DownloadSite* site : {&kSiteE, &kSiteA, &kSiteD})
        append(d, {"<h2>", "<br>", std::string(site->host), "<br>", "<h3>", kEmailTo + mailLink(site->email)});
    return d;
}

Lines formsDocument()
{
    using namespace guide::sites;
    Lines d = head("Using Forms");
    append(d, {"<br>", "<h2>", "<center>",
               "All of these sites require that your program already be located somewhere on the internet.  I "
               "recommend uploading it to your web page server.",
               "<br>", "<br>", link(kSiteI.link, kSiteI.host), "<br>",
               "This site is for software related to the internet only. ", "<br>", "<h2>",
               link(kSiteC.link, bothHosts(kSiteC)) + " ", "<br>",
               "This site is for Windows 95 software only.", "<br>", "<br>"});
    for (const DownloadSite* site : {&kSiteH, &kSiteF, &kSiteJ, &kSiteD})
        append(d, {link(site->link, site->host), "<br>", "<br>"});
    append(d, {link(kSiteG.link, kSiteG.host), "<br>",
               "On this site just click SUBMIT and fill out the form.", "<br>", "<br>"});
    return d;
}

Lines uploadDocument()
{
    using namespace guide::sites;
    Lines d = head("Uploading your Program");
    append(d, {"<h2>", "<br>", "<center>", link(kSiteK.link, kSiteK.host), "<h3>",
               "This site requires that you sign up with them before you can upload.  Signing up is",
               "free.  If your browser needs a special plugin to upload files you will be given instructions as "
               "to where you can download this plugin.",
               "<h2>", "<br>", link(kSiteB.link, kSiteB.host), "<h3>",
               "To get your program on this site you must send your file via email to " + mailLink(kSiteB.email),
               "<h2>", "<br>", link(kSiteL.link, kSiteL.host), "<h3>",
               "On this site you must fill out a form that gives your programs information and location and "
               "then upload the file to them.",
               "<br>", "<br>"});
    return d;
}

std::string joined(const Lines& lines)
{
    std::string out;
    for (const std::string& line : lines) {
        if (&line != &lines.front())
            out += "\r\n";
        out += line;
    }
    return out;
}

bool write(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::path partial = path;
    partial += ".partial";
    std::error_code error;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "write_documents: cannot write %s\n", partial.c_str());
            std::filesystem::remove(partial, error);
            return false;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::fprintf(stderr, "write_documents: cannot rename %s to %s: %s\n", partial.c_str(), path.c_str(),
                     error.message().c_str());
        std::filesystem::remove(partial, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_documents FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "write_documents: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    const struct {
        const char* name;
        Lines lines;
    } documents[] = {
        {"web.html", webDocument()},
        {"email.html", emailDocument()},
        {"forms.html", formsDocument()},
        {"upload.html", uploadDocument()},
    };
    bool ok = true;
    for (const auto& document : documents)
        ok = write(folder / document.name, joined(document.lines)) && ok;
    return ok ? 0 : 1;
}
