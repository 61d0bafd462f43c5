// The four link documents as the build writes and embeds them, byte by byte
// and line by line against the site table: a change to the writer
// (guide/write_documents.cpp), or an address in guide/sites.h that the
// documents do not follow, fails here.
#include "sites.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QtTest>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using guide::sites::DownloadSite;

// Makes a std::string of a view, because before C++26 the two cannot be joined with +.
std::string str(std::string_view v)
{
    return std::string(v);
}

// Writes href as the only attribute, in double quotes, which is the form that tags() and links()
// look for. Nothing is escaped, so target and text go in as they stand.
std::string link(std::string_view target, std::string_view text)
{
    return "<a href=\"" + str(target) + "\">" + str(text) + "</a>";
}

// Shows the bare address and puts "mailto:" only into the target; links() relies on that when it
// compares the two.
std::string mailLink(std::string_view address)
{
    return link("mailto:" + str(address), address);
}

// For a site with two host names. The text must be put together as in expectedWebText(), which
// links() compares it with.
std::string bothHosts(const DownloadSite& site)
{
    return str(site.host) + " or " + str(site.host2);
}

// Joins blocks of lines. The left side is taken by value and extended, so neither operand changes.
// Lines is an alias of a std type, so lookup by argument type would not find this operator; it is
// found because documents() stands in the same namespace.
Lines operator+(Lines a, const Lines& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first three lines of each document. The centre tag closed here is the one closing tag of its
// kind that tags() allows.
Lines head(std::string_view title)
{
    return {"<html>", "<title>" + str(title) + "</title>", "<h1><center>Halvarne</center></h1>"};
}

// Lines 13 to 30 of email.html: one site in six lines.
Lines emailSite(const DownloadSite& site)
{
    return {"<h2>", "<br>", str(site.host), "<br>", "<h3>", "Email the file information to " + mailLink(site.email)};
}

struct Document {
    const char* label;
    Lines lines;
};

// The expected text, built from the site table, so a changed address changes what is expected here
// too. The order of the documents gives the row numbers that the tests fetch.
const std::vector<Document>& documents()
{
    using namespace guide::sites;
    // Built on the first call and kept, so references into it stay valid. A comma starts a new
    // line of the document, while string literals that follow each other without one form a single
    // line. A comma too many or too few therefore shifts the lines after it.
    static const std::vector<Document> docs = {
        {"web.html", head("Promoting your WWW page") + Lines{
             "<h2>", "<center>", "<br>",
             link(kAddMe.home, kAddMe.host), "<br>", "<br>",
             link(kRegisterIt.home, kRegisterIt.host), "<br>", "<br>",
         }},
        {"email.html", head("Using Email") + Lines{
             "<h2>", "<center>",
             "These sites just require that you send them the information on your program via email and they will "
             "do the rest.  I recommend using my File_Id.Diz maker (click the File Information button to get to it) "
             "and then sending them that information.",
             "<br>", "<br>", bothHosts(kSiteC), "<br>", "<h3>",
             "Email the file information to " + mailLink(kSiteC.email),
         } + emailSite(kSiteE) + emailSite(kSiteA) + emailSite(kSiteD)},
        {"forms.html", head("Using Forms") + Lines{
             "<br>", "<h2>", "<center>",
             "All of these sites require that your program already be located somewhere on the internet.  I "
             "recommend uploading it to your web page server.",
             "<br>", "<br>", link(kSiteI.link, kSiteI.host), "<br>",
             "This site is for software related to the internet only. ", "<br>", "<h2>",
             link(kSiteC.link, bothHosts(kSiteC)) + " ", "<br>",
             "This site is for Windows 95 software only.", "<br>", "<br>",
             link(kSiteH.link, kSiteH.host), "<br>", "<br>",
             link(kSiteF.link, kSiteF.host), "<br>", "<br>",
             link(kSiteJ.link, kSiteJ.host), "<br>", "<br>",
             link(kSiteD.link, kSiteD.host), "<br>", "<br>",
             link(kSiteG.link, kSiteG.host), "<br>",
             "On this site just click SUBMIT and fill out the form.", "<br>", "<br>",
         }},
        {"upload.html", head("Uploading your Program") + Lines{
             "<h2>", "<br>", "<center>", link(kSiteK.link, kSiteK.host), "<h3>",
             "This site requires that you sign up with them before you can upload.  Signing up is",
             "free.  If your browser needs a special plugin to upload files you will be given instructions as to "
             "where you can download this plugin.",
             "<h2>", "<br>", link(kSiteB.link, kSiteB.host), "<h3>",
             "To get your program on this site you must send your file via email to " + mailLink(kSiteB.email),
             "<h2>", "<br>", link(kSiteL.link, kSiteL.host), "<h3>",
             "On this site you must fill out a form that gives your programs information and location and then "
             "upload the file to them.",
             "<br>", "<br>",
         }},
    };
    return docs;
}

// Gives the bytes of an embedded document, or an empty array if it cannot be opened, so callers
// must check for that themselves.
QByteArray stored(const char* label)
{
    QFile f(QStringLiteral(":/assets/") + QLatin1String(label));
    // Opened without the Text flag, which would turn CR LF into LF and hide the very bytes that
    // lineEnds() checks.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The lines between the CR LF pairs; a bare CR or LF stays in its line.
QStringList storedLines(const char* label)
{
    // Latin-1 turns each byte into exactly one character, so no byte is lost or merged before the
    // comparison.
    return QString::fromLatin1(stored(label)).split(QStringLiteral("\r\n"));
}

// Every address the documents may name, from the site table.
QSet<QString> knownTargets()
{
    // The set links() checks targets against, with e-mail addresses in their "mailto:" form, just
    // as they stand in an href.
    QSet<QString> t;
    for (const guide::sites::Service* s : {&guide::sites::kAddMe, &guide::sites::kRegisterIt})
        t << QString::fromUtf8(s->home.data(), s->home.size());
    for (const DownloadSite* d : guide::sites::kDownloadSites) {
        // A site may lack a link or an e-mail address. Without these checks an empty target, or a
        // bare "mailto:", would count as known.
        if (!d->link.empty())
            t << QString::fromUtf8(d->link.data(), d->link.size());
        if (!d->email.empty())
            t << QStringLiteral("mailto:") + QString::fromUtf8(d->email.data(), d->email.size());
    }
    return t;
}

// The link text a web address should show: its site's host name, or both of
// site C's joined by " or ".
QString expectedWebText(const QString& target)
{
    // QUrl gives the host without scheme, port or path, and in lower case, so a host name in the
    // table must be in lower case to match.
    const QString host = QUrl(target).host();
    for (const guide::sites::Service* s : {&guide::sites::kAddMe, &guide::sites::kRegisterIt})
        if (host == QLatin1String(s->host.data(), s->host.size()))
            return host;
    for (const DownloadSite* d : guide::sites::kDownloadSites) {
        const QString h1 = QString::fromUtf8(d->host.data(), d->host.size());
        const QString h2 = QString::fromUtf8(d->host2.data(), d->host2.size());
        // Either name of a site with two leads to the joined text. The check for an empty second
        // name keeps an address without a host from matching a site that has only one.
        if (host == h1 || (!h2.isEmpty() && host == h2))
            return h2.isEmpty() ? h1 : h1 + QStringLiteral(" or ") + h2;
    }
    // Cannot equal a real link text, because the pattern in links() allows no '<' there. The
    // failed comparison then shows which host was not found.
    return QStringLiteral("<no site with host %1>").arg(host);
}

}  // namespace

class LinkDocuments : public QObject {
    Q_OBJECT

private:
    // Shared by the four tests, each of which gets one row per document, named after it. It is not
    // a slot, so QTest does not run it as a test.
    static void addDocumentRows()
    {
        QTest::addColumn<int>("doc");
        for (int i = 0; i < int(documents().size()); ++i)
            QTest::newRow(documents()[i].label) << i;
    }

private slots:
    void lines_data() { addDocumentRows(); }
    void lines()
    {
        QFETCH(int, doc);
        const Document& d = documents()[doc];
        const QStringList got = storedLines(d.label);
        // Checked on the bytes because splitting an empty text still gives one empty line, so the
        // list of lines would not show that the document is missing.
        QVERIFY2(!stored(d.label).isEmpty(), "document missing or empty");
        // Goes to the end of the longer side. A missing or additional line is then reported at its
        // number, with "<no line>" on the side that has run out.
        const qsizetype count = std::max(got.size(), qsizetype(d.lines.size()));
        for (qsizetype i = 0; i < count; ++i) {
            const QString want = i < qsizetype(d.lines.size()) ? QString::fromStdString(d.lines[std::size_t(i)])
                                                               : QStringLiteral("<no line>");
            const QString have = i < got.size() ? got[i] : QStringLiteral("<no line>");
            // Passing both texts in one arg() call fills them in together. With two calls, a "%3"
            // inside the stored line would be taken for the place of the next text.
            QVERIFY2(have == want,
                     qPrintable(QStringLiteral("line %1:\n   got \"%2\"\n  want \"%3\"")
                                    .arg(i + 1)
                                    .arg(have, want)));
        }
    }

    // CR LF between lines and none after the last; nothing but printable
    // ASCII otherwise, so that the bytes read the same in Windows-1252.
    void lineEnds_data() { addDocumentRows(); }
    void lineEnds()
    {
        QFETCH(int, doc);
        const QByteArray bytes = stored(documents()[doc].label);
        QVERIFY(!bytes.isEmpty());
        QVERIFY2(!bytes.endsWith('\n') && !bytes.endsWith('\r'), "the last line ends in a line break");
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Plain char may be signed. As unsigned, a byte from 0x80 up keeps its value and is
            // printed as two hex digits in the message.
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == '\r') {
                QVERIFY2(i + 1 < bytes.size() && bytes[i + 1] == '\n', qPrintable(QString("bare CR at %1").arg(i)));
                // Steps over the LF of a pair, which the next round would otherwise report as a
                // bare one.
                ++i;
            } else {
                QVERIFY2(c != '\n', qPrintable(QString("bare LF at %1").arg(i)));
                // Lets through space to '~'; a tab, another control character, 0x7F and whatever
                // lies above it fail.
                QVERIFY2(c >= 0x20 && c < 0x7F, qPrintable(QString("byte 0x%1 at %2").arg(c, 2, 16).arg(i)));
            }
        }
    }

    // Only html, title, h1, h2, h3, center, br and a; only a has an
    // attribute, href in double quotes; only title, h1, the heading's center
    // and a are ever closed.
    void tags_data() { addDocumentRows(); }
    void tags()
    {
        QFETCH(int, doc);
        static const QSet<QString> allowed = {"html", "title", "h1", "h2", "h3", "center", "br", "a"};
        // Captures the slash, the name and the rest up to '>'. The rest must be empty or begin
        // with white space, so a form such as "<br/>" does not match and is caught by the check
        // for leftover brackets.
        static const QRegularExpression tag("<(/?)([A-Za-z0-9]+)((?:\\s[^<>]*)?)>");
        // The captured rest must be this and nothing more: one space, then href with a value that
        // is not empty. A second attribute or single quotes fail.
        static const QRegularExpression href("^ href=\"[^\"<>]+\"$");
        const QStringList lines = storedLines(documents()[doc].label);
        QVERIFY(!lines.isEmpty());
        int centerCloses = 0;
        // Lines are taken one at a time, so a tag broken over two of them matches in neither and
        // leaves a bracket behind.
        for (int n = 0; n < lines.size(); ++n) {
            const QString& line = lines[n];
            const QString where = QStringLiteral("line %1: %2").arg(n + 1).arg(line);
            QString rest = line;
            for (auto it = tag.globalMatch(line); it.hasNext();) {
                const auto m = it.next();
                const bool closing = !m.captured(1).isEmpty();
                const QString name = m.captured(2);
                QVERIFY2(allowed.contains(name), qPrintable(where));
                if (closing) {
                    QVERIFY2(m.captured(3).isEmpty(), qPrintable(where));
                    QVERIFY2(QStringList({"title", "h1", "center", "a"}).contains(name), qPrintable(where));
                    centerCloses += name == u"center";
                } else if (name == u"a") {
                    QVERIFY2(href.match(m.captured(3)).hasMatch(), qPrintable(where));
                } else {
                    QVERIFY2(m.captured(3).isEmpty(), qPrintable(where));
                }
                // Removes each copy of this tag from rest. The matches come from line, which stays
                // as it is, so a later copy is still checked and its removal then does nothing.
                rest.replace(m.captured(0), QString());
            }
            // With the matched tags taken out, a remaining bracket belongs to something the
            // pattern did not recognise as a tag.
            QVERIFY2(!rest.contains(u'<') && !rest.contains(u'>'), qPrintable(where));
        }
        // The heading closes its own centre tag; the one opened later in the body must stay open.
        QCOMPARE(centerCloses, 1);
    }

    // Every link is one anchor on one line; a web link shows the host name
    // of the site it leads to, an e-mail link the address it targets; every
    // target is an address of the site table.
    void links_data() { addDocumentRows(); }
    void links()
    {
        QFETCH(int, doc);
        // Captures target and text. The text may not contain '<', so a tag inside a link, or a
        // link that ends on another line, does not match.
        static const QRegularExpression anchor("<a href=\"([^\"]*)\">([^<]*)</a>");
        const QSet<QString> known = knownTargets();
        const QStringList lines = storedLines(documents()[doc].label);
        int links = 0;
        for (int n = 0; n < lines.size(); ++n) {
            const QString& line = lines[n];
            const QString where = QStringLiteral("line %1: %2").arg(n + 1).arg(line);
            // Counts openings separately from the pattern, so that a malformed link is noticed and
            // not passed over as a line without one.
            const int opens = int(line.count(QStringLiteral("<a ")));
            if (opens == 0)
                continue;
            // With a single opening, the one match below covers all the links of the line.
            QCOMPARE(opens, 1);
            const auto m = anchor.match(line);
            QVERIFY2(m.hasMatch(), qPrintable(where));
            const QString target = m.captured(1), text = m.captured(2);
            QVERIFY2(known.contains(target), qPrintable(where + " (target not in the site table)"));
            // The 7 is the length of "mailto:", so what remains is the address the link must show.
            // Web links are compared with the host name instead.
            if (target.startsWith(QStringLiteral("mailto:")))
                QCOMPARE(text, target.mid(7));
            else
                QCOMPARE(text, expectedWebText(target));
            ++links;
        }
        // The checks above run only on lines that have a link, so a document without one would
        // otherwise pass untested.
        QVERIFY(links > 0);
    }
};

// Embedded resources can be read without an application object, so none is made.
QTEST_APPLESS_MAIN(LinkDocuments)
#include "tst_linkdocs.moc"
