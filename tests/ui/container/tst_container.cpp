// The link-document container through the real run time: a small screen
// with a frame holding the container and two buttons, offscreen.
#include "documents.h"
#include "linkdoc.h"
#include "recording_opener.h"
#include "runtime.h"
#include "smallfs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <array>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace forms;

namespace {

constexpr Color kRedPixel = 0x000000FF;

// A one-screen program whose descriptions live in the object itself. desc_ refers to controls_,
// screens_ points to desc_ and the hooks capture this, so the object has to stay at one address;
// the tests hold it through a unique_ptr.
class TestScreen {
public:
    TestScreen(const char* document, int widthTwips, int heightTwips, int setting, testing::RecordingOpener& opener)
    {
        // The controls are listed out of tab order on purpose of the check in tabOrder: the
        // tabIndex values run 1, 2, 3, 0, so a chain built from the list order would start at
        // Command2 instead of Command1.
        controls_ = {{
            {.name = "Command2", .kind = Kind::Button, .rect = {4800, 1200, 1500, 500}, .caption = "Return",
             .tabIndex = 1},
            {.name = "Frame1", .kind = Kind::Frame, .rect = {240, 240, 3000, 2400},
             .caption = "Links to these sites", .fore = kYellow, .back = kBlack, .tabIndex = 2},
            {.name = "OLE1", .kind = Kind::LinkDoc, .rect = {480, 360, widthTwips, heightTwips}, .back = kRed,
             .tabIndex = 3, .frame = "Frame1", .document = document, .inertSetting = setting},
            {.name = "Command1", .kind = Kind::Button, .rect = {4800, 480, 1500, 500}, .caption = "Exit",
             .tabIndex = 0},
        }};
        desc_ = {.form = "links", .caption = "Links", .client = {600, 600, 7200, 4200},
                 .controls = controls_};
        screens_[0] = &desc_;
        // The descriptions have to be filled in before this point, because the run time is handed
        // a view of them and not the values.
        rt = std::make_unique<Runtime>(screens_, Hooks{.openFile = opener.hook(),
                                                       .messageBox = [this](const QString& text) { messages << text; },
                                                       .end = [this](int code) { ends << code; }});
        rt->start();
    }

    ScreenWindow* window() const { return rt->window("links"); }
    QWidget* container() const { return rt->control("links", "OLE1"); }
    QWidget* button(const char* name) const { return rt->control("links", name); }

    std::unique_ptr<Runtime> rt;
    QStringList messages;
    QList<int> ends;

private:
    std::array<ControlDesc, 4> controls_;
    ScreenDesc desc_;
    std::array<const ScreenDesc*, 1> screens_{};
};

// Gives an empty array when the resource is missing, so a comparison with it means something only
// if the bytes are known not to be empty; opens() checks how they begin.
QByteArray resourceBytes(const QString& label)
{
    QFile f(QStringLiteral(":/assets/") + label);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Brings the picture into the format that drawing() uses for its expected image, so that comparing
// two images compares their colours.
QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Leaves out the sunken border of two pixels on each side: a container of 49x41 has an inside of
// 45x37.
QRect insideOf(const QImage& img)
{
    return img.rect().adjusted(2, 2, -2, -2);
}

// Counts the inside pixels that differ from the plain background. 0 means that neither picture nor
// focus mark shows.
int nonRedInside(const QImage& img)
{
    int n = 0;
    const QRect in = insideOf(img);
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops.
    for (int y = in.top(); y <= in.bottom(); ++y)
        for (int x = in.left(); x <= in.right(); ++x)
            n += img.pixelColor(x, y) != toQColor(kRedPixel);
    return n;
}

// The mask can be read only by setting it, so it is 0 for a moment and then put back. It belongs
// to the whole process: a file made by another thread in between would get its mode unmasked.
mode_t umaskNow()
{
    const mode_t m = ::umask(0);
    ::umask(m);
    return m;
}

// lstat looks at the entry itself and not at what a link leads to. The result is -1 when there is
// no such entry, which no real mode can be.
int mode(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Hidden brings in dot files and System brings in pipes and dangling links, so a temporary file or
// a planted entry left behind shows up in the comparison.
QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets an environment variable for a while.
class ScopedEnv {
public:
    // The old state is read in the initialisers, before the body overwrites it. Only the pointer
    // to the name is kept, so the name has to outlive the object; a string literal does.
    ScopedEnv(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        qputenv(name, value);
    }
    // A variable that was not set is removed again instead of being set to an empty value, which
    // programs can tell apart.
    ~ScopedEnv()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

enum class Way { DoubleClick, Return, Enter, Menu };
enum class Planted { LinkToFile, HardLink, NamedPipe, DanglingLink, LinkToDirectory };

}  // namespace

// QTest keeps the values of a data column in QVariant, so both enums need a metatype for addColumn
// and QFETCH. The macro has to stand outside of any namespace.
Q_DECLARE_METATYPE(Way)
Q_DECLARE_METATYPE(Planted)

class Container : public QObject {
    Q_OBJECT

    QTemporaryDir cache_;
    // Declared before screen_ and so destroyed after it: the run time's hook refers to this opener
    // for as long as the screen lives.
    testing::RecordingOpener opener_;
    std::unique_ptr<TestScreen> screen_;

    // Builds a new screen in place of the current one and waits until its window is active, since
    // QApplication::focusWidget() is null without an active window. A timeout only warns here; the
    // focus checks of the tests then fail by themselves.
    TestScreen& show(const char* document, int w, int h, int setting)
    {
        screen_ = std::make_unique<TestScreen>(document, w, h, setting, opener_);
        if (!QTest::qWaitForWindowActive(screen_->window()))
            qWarning("window not active");
        return *screen_;
    }

    // The container at the size and with the setting of its guide page.
    TestScreen& show(const QString& document)
    {
        struct Page {
            const char* document;
            int width, height, setting;
        };
        // Sizes are in twips, 15 to the pixel: 735 by 615 becomes 49 by 41. A name that is not in
        // the table ends the whole run through qFatal, so a misspelt page cannot pass as a test.
        static constexpr Page pages[] = {{"web.html", 735, 615, 0},
                                         {"email.html", 975, 735, 1},
                                         {"forms.html", 615, 495, 0},
                                         {"upload.html", 735, 615, 0}};
        for (const Page& p : pages)
            if (document == QLatin1String(p.document))
                return show(p.document, p.width, p.height, p.setting);
        qFatal("no page for %s", qPrintable(document));
    }

    // Mouse input goes to the screen's window, as from the window system,
    // so that Qt itself makes a double-click out of two quick presses and a
    // context menu out of a right-click.
    static QPoint centreOf(TestScreen& s, QWidget* w) { return w->mapTo(s.window(), w->rect().center()); }
    static void click(TestScreen& s, QWidget* w, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(s.window()->windowHandle(), button, {}, centreOf(s, w));
    }
    static void doubleClick(TestScreen& s, QWidget* w)
    {
        QTest::mouseDClick(s.window()->windowHandle(), Qt::LeftButton, {}, centreOf(s, w));
    }

    // Opens the container's right-click menu and chooses its default entry
    // with the keyboard. Returns what the menu offered, as "text|default|bold"
    // for each entry.
    static QStringList chooseDefaultFromMenu(TestScreen& s)
    {
        QStringList offered;
        bool chose = false;
        // Armed before the right-click, because a menu that runs its own event loop holds click()
        // until it closes; the timer then fires inside that loop. The lambda writes to locals by
        // reference, so it has to run before this method returns.
        QTimer::singleShot(0, [&] {
            // Without a popup the lambda gives up, chose stays false and the result carries
            // "<nothing chosen>".
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* a : menu->actions())
                offered << QStringLiteral("%1|%2|%3")
                               .arg(a->text())
                               .arg(a == menu->defaultAction() ? "default" : "-")
                               .arg(a->font().bold() ? "bold" : "-");
            if (menu->defaultAction()) {
                // Return triggers the active entry of a menu, so the default one is made active
                // first.
                menu->setActiveAction(menu->defaultAction());
                QTest::keyClick(menu, Qt::Key_Return);
                chose = true;
            }
            // A menu still open here would keep its event loop, and with it the test, waiting for
            // input.
            if (menu->isVisible())
                menu->close();
        });
        click(s, s.container(), Qt::RightButton);
        // Both kinds of trouble are added to the list as extra entries, so one comparison with the
        // expected entries catches them too.
        if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }))
            offered << QStringLiteral("<menu left open>");
        if (!chose)
            offered << QStringLiteral("<nothing chosen>");
        return offered;
    }

    // Opens the document in the given way. The QCOMPAREs leave just this method when they fail, so
    // a caller has to look at QTest::currentTestFailed() before it goes on.
    static void activate(TestScreen& s, Way way)
    {
        QWidget* c = s.container();
        switch (way) {
        case Way::DoubleClick:
            doubleClick(s, c);
            break;
        case Way::Return:
        case Way::Enter:
            // A key press goes where the focus is, so a single click moves it to the container
            // first. The keypad's Enter has its own key code and comes with the keypad modifier.
            click(s, c);
            QCOMPARE(QApplication::focusWidget(), c);
            QTest::keyClick(c, way == Way::Return ? Qt::Key_Return : Qt::Key_Enter,
                            way == Way::Return ? Qt::NoModifier : Qt::KeypadModifier);
            break;
        case Way::Menu:
            QCOMPARE(chooseDefaultFromMenu(s), QStringList{QStringLiteral("Open|default|bold")});
            break;
        }
    }

    // No message but those expected, no end of the program, the screen
    // still the one visible screen, its focus on the container.
    static void checkScreenUnchanged(TestScreen& s, const QStringList& messages = {})
    {
        QCOMPARE(s.messages, messages);
        QCOMPARE(s.ends, QList<int>{});
        QCOMPARE(s.rt->registry().state("links"), RunState::Visible);
        QCOMPARE(s.rt->registry().visibleCount(), 1);
        QVERIFY(s.window()->isVisible());
        // The window remembers its focus widget even while it is inactive, so this holds before
        // the activation below; QApplication::focusWidget() can be compared only after it.
        QCOMPARE(s.window()->focusWidget(), s.container());
        // The offscreen platform leaves no window active once a popup menu
        // has closed (a desktop gives the activation back); activating the
        // screen again must bring the focus back to the container.
        if (QApplication::activeWindow() != s.window()) {
            s.window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(s.window()));
        }
        QCOMPARE(QApplication::focusWidget(), s.container());
    }

private slots:
    // Moves the cache into a temporary directory before any test asks for the document directory.
    // The check that this took effect matters because init() deletes that directory with all it
    // holds; when it fails, QTest runs none of the tests.
    void initTestCase()
    {
        QVERIFY(cache_.isValid());
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache_.path()));
        QVERIFY2(forms::documentDirectory().startsWith(cache_.path()), qPrintable(forms::documentDirectory()));
        // A pixmap that failed to load draws nothing, and the rows of drawing() that expect plain
        // red would then pass without a picture.
        QVERIFY2(!QPixmap(":/assets/document_picture.png").isNull(), "document picture missing");
    }

    // Each test and each data row starts without recorded files, without a document directory and
    // without the folder the links lead to.
    void init()
    {
        opener_.clear();
        const QString dir = forms::documentDirectory();
        // An earlier row may have left a link or a plain file at this path. It is removed as an
        // entry of its own first, so that the recursive removal works on a real directory and not
        // on the target of a link.
        if (QFileInfo(dir).isSymLink() || QFileInfo(dir).isFile())
            QFile::remove(dir);
        QDir(dir).removeRecursively();
        QDir(cache_.path() + "/elsewhere").removeRecursively();
    }

    // Ends the run time after each row, while opener_ and the temporary directory still exist.
    void cleanup() { screen_.reset(); }

    // Red inside the sunken border, the picture drawn from the inside's
    // top-left corner at its own size and cut off: at the three small sizes
    // nothing of it shows; at the e-mail page's size its edges peek in.
    void drawing_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("widthTwips");
        QTest::addColumn<int>("heightTwips");
        QTest::addColumn<int>("setting");
        // True when the picture leaves the inside plain red at this size, false when some of it
        // has to show.
        QTest::addColumn<bool>("plain");
        QTest::newRow("web.html 49x41") << "web.html" << 735 << 615 << 0 << true;
        QTest::newRow("forms.html 41x33") << "forms.html" << 615 << 495 << 0 << true;
        QTest::newRow("upload.html 49x41") << "upload.html" << 735 << 615 << 0 << true;
        QTest::newRow("email.html 65x49") << "email.html" << 975 << 735 << 1 << false;
    }
    void drawing()
    {
        QFETCH(QString, document);
        QFETCH(int, widthTwips);
        QFETCH(int, heightTwips);
        QFETCH(int, setting);
        QFETCH(bool, plain);
        TestScreen& s = show(qPrintable(document), widthTwips, heightTwips, setting);
        QWidget* c = s.container();
        QVERIFY(qobject_cast<forms::LinkDocContainer*>(c));
        QCOMPARE(c->size(), QSize(widthTwips / 15, heightTwips / 15));
        // The focus mark would add pixels that are not red, so the comparisons below need a
        // container without the focus.
        QVERIFY(!c->hasFocus());

        const QImage img = grabbed(c);
        const QRect in = insideOf(img);
        // Checks the whole ring outside the inside rectangle: one red pixel there means the border
        // is thinner than two pixels on that side.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (!in.contains(x, y))
                    QVERIFY2(img.pixelColor(x, y) != toQColor(kRedPixel),
                             qPrintable(QString("border pixel %1,%2 is red").arg(x).arg(y)));

        // Paints the same thing independently: the image has the size of the inside, so the
        // picture drawn at 0,0 is cut off at its edges just as the container should do it.
        QImage expected(in.size(), QImage::Format_RGB32);
        expected.fill(toQColor(kRedPixel));
        {
            // The painter has to be finished before the image is read, hence the block around it.
            QPainter p(&expected);
            p.drawPixmap(0, 0, QPixmap(":/assets/document_picture.png"));
        }
        QCOMPARE(img.copy(in), expected);
        if (plain)
            QCOMPARE(nonRedInside(img), 0);
        else
            QVERIFY(nonRedInside(img) > 0);
    }

    // A visible focus mark while it has the focus, gone when it leaves.
    void focusMark()
    {
        // This page's container is plain red without the focus, so each pixel of another colour is
        // part of the mark.
        TestScreen& s = show(QStringLiteral("web.html"));
        s.container()->setFocus(Qt::OtherFocusReason);
        QVERIFY(nonRedInside(grabbed(s.container())) > 0);
        s.button("Command1")->setFocus(Qt::OtherFocusReason);
        QCOMPARE(nonRedInside(grabbed(s.container())), 0);
    }

    void singleClickFocusesAndOpensNothing()
    {
        TestScreen& s = show(QStringLiteral("forms.html"));
        QCOMPARE(QApplication::focusWidget(), s.button("Command1"));
        click(s, s.container());
        QCOMPARE(QApplication::focusWidget(), s.container());
        // The second click meets a container that already has the focus, and that must not count
        // as opening it.
        click(s, s.container());
        QCOMPARE(opener_.paths, QStringList{});
        checkScreenUnchanged(s);
    }

    // Each way opens the document exactly once: its bytes unchanged, in a
    // file named by its label in the private directory; the screen, and
    // the focus on the container, stay as they were.
    void opens_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<Way>("way");
        const std::pair<const char*, Way> ways[] = {
            {"double-click", Way::DoubleClick}, {"Return", Way::Return}, {"Enter", Way::Enter}, {"menu", Way::Menu}};
        // Four documents in four ways make 16 rows, named like "web.html Return".
        for (const char* doc : {"web.html", "email.html", "forms.html", "upload.html"})
            for (const auto& [name, way] : ways)
                QTest::addRow("%s %s", doc, name) << QString(doc) << way;
    }
    void opens()
    {
        QFETCH(QString, document);
        QFETCH(Way, way);
        TestScreen& s = show(document);
        s.container()->setFocus(Qt::OtherFocusReason);
        // The picture is taken with the focus on the container, then the focus is moved away. The
        // way of opening has to bring it back, or the last comparison finds the focus mark
        // missing.
        const QImage before = grabbed(s.window());
        s.button("Command1")->setFocus(Qt::OtherFocusReason);

        activate(s, way);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(opener_.paths.size(), 1);
        const QFileInfo file(opener_.paths[0]);
        QCOMPARE(file.fileName(), document);
        QCOMPARE(file.absolutePath(), QFileInfo(forms::documentDirectory()).absoluteFilePath());
        const QByteArray bytes = resourceBytes(document);
        // Makes sure the resource was really read; an empty file would otherwise equal a missing
        // resource.
        QVERIFY(bytes.startsWith("<html>\r\n"));
        QCOMPARE(opener_.contents[0], bytes);
        checkScreenUnchanged(s);
        QCOMPARE(grabbed(s.window()), before);
    }

    // Tab reaches the container after both buttons, and goes on from it to
    // the first one; Shift+Tab goes back from the first to the container.
    void tabOrder()
    {
        TestScreen& s = show(QStringLiteral("upload.html"));
        // Sends Tab to whatever has the focus at that moment and returns where the focus went, so
        // the comparisons below form one continuous walk.
        auto tab = [](Qt::KeyboardModifiers mods = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
            return QApplication::focusWidget();
        };
        QCOMPARE(QApplication::focusWidget(), s.button("Command1"));
        // Follows the tabIndex values 0, 1 and 3. The frame has 2 but takes no focus, so it is
        // passed over.
        QCOMPARE(tab(), s.button("Command2"));
        QCOMPARE(tab(), s.container());
        QCOMPARE(tab(), s.button("Command1"));
        QCOMPARE(tab(Qt::ShiftModifier), s.container());
        QCOMPARE(opener_.paths, QStringList{});
    }

    // The directory is the user's alone: made with mode 0700, and an
    // existing one with another mode is narrowed to it.
    void privateDirectory_data()
    {
        QTest::addColumn<int>("existingMode");
        // A negative mode stands for no directory at all, so the program has to make it. In the
        // 0500 row the owner lacks the write permission, so the mode has to be set to 0700 exactly
        // and not just stripped of the bits for others.
        QTest::newRow("made new") << -1;
        QTest::newRow("existing 0755") << 0755;
        QTest::newRow("existing 0777") << 0777;
        QTest::newRow("existing 0500") << 0500;
    }
    void privateDirectory()
    {
        QFETCH(int, existingMode);
        const QString dir = forms::documentDirectory();
        if (existingMode >= 0) {
            QVERIFY(QDir().mkpath(dir));
            // chmod is not subject to the process's mask, which makes the starting mode exact; the
            // check after it confirms this.
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(existingMode)) == 0);
            QCOMPARE(mode(dir), existingMode);
        }
        TestScreen& s = show(QStringLiteral("web.html"));
        click(s, s.container());
        QTest::keyClick(s.container(), Qt::Key_Return);
        QCOMPARE(opener_.paths.size(), 1);
        QCOMPARE(mode(dir), 0700);
        QCOMPARE(opener_.contents[0], resourceBytes("web.html"));
    }

    // A second opening replaces the file whole, whatever stood there.
    void replacesEarlierCopy()
    {
        const QString dir = forms::documentDirectory();
        QVERIFY(QDir().mkpath(dir));
        QFile old(dir + "/email.html");
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Filled with bytes that differ from the document, so any rest of the old copy would show
        // in the recorded contents.
        old.write(QByteArray(20000, 'x'));
        old.close();

        TestScreen& s = show(QStringLiteral("email.html"));
        doubleClick(s, s.container());
        doubleClick(s, s.container());
        const QByteArray bytes = resourceBytes("email.html");
        // Two double-clicks give two openings and no more, and the recorder read the file anew
        // each time.
        QCOMPARE(opener_.contents, (QList<QByteArray>{bytes, bytes}));
        QCOMPARE(opener_.paths[1], opener_.paths[0]);
        // Hidden entries are listed too, so a temporary file left beside the document would fail
        // the test.
        QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"email.html"});
        checkScreenUnchanged(s);
    }

    // When the file cannot be written nothing is opened, the cause is named
    // in the message box at each try, and the screen stays as it was.
    void failureIsReported_data()
    {
        QTest::addColumn<QString>("obstacle");
        QTest::addColumn<QString>("cause");
        const QString dir = forms::documentDirectory();
        // The expected text comes from strerror in the locale's encoding, so it follows the
        // language of the machine.
        QTest::newRow("a directory where the file goes") << "file is directory" << QString::fromLocal8Bit(strerror(EISDIR));
        QTest::newRow("a file where the directory goes") << "directory is file" << dir + " is not a directory";
        QTest::newRow("a symbolic link where the directory goes") << "directory is symlink" << dir + " is not a directory";
        QTest::newRow("a directory of another user") << "directory of another user" << dir + " belongs to another user";
    }
    void failureIsReported()
    {
        QFETCH(QString, obstacle);
        QFETCH(QString, cause);
        const QString dir = forms::documentDirectory();
        // Makes the parent only. The rows that put a file or a link at the directory's own path
        // need that path to be free.
        QVERIFY(QDir().mkpath(QFileInfo(dir).absolutePath()));
        const QString elsewhere = cache_.path() + "/elsewhere";
        if (obstacle == "file is directory") {
            // A directory at the document's own name: the folder itself is fine, and the failure
            // comes from putting the file in place.
            QVERIFY(QDir().mkpath(dir + "/forms.html"));
        } else if (obstacle == "directory is file") {
            QFile f(dir);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (obstacle == "directory is symlink") {
            QVERIFY(QDir().mkpath(elsewhere));
            QVERIFY(QFile::link(elsewhere, dir));
        } else {
            if (::geteuid() != 0)
                QSKIP("only root can give a directory to another user");
            QVERIFY(QDir().mkpath(dir));
            // With 0777 the permissions would let anyone write, so the refusal can come only from
            // the check of the owner.
            QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
            QCOMPARE(::chown(QFile::encodeName(dir).constData(), 4321, 4321), 0);
        }
        TestScreen& s = show(QStringLiteral("forms.html"));
        // Moves the focus to the container before the picture is taken, so that the images before
        // and after both carry the focus mark.
        click(s, s.container());
        const QImage before = grabbed(s.window());
        // Two tries, one by key and one by mouse, must give the same message twice; an earlier
        // failure neither silences nor blocks a later try.
        QTest::keyClick(s.container(), Qt::Key_Return);
        doubleClick(s, s.container());
        QCOMPARE(opener_.paths, QStringList{});
        const QString message = "Cannot open forms.html: " + cause;
        checkScreenUnchanged(s, {message, message});
        QCOMPARE(grabbed(s.window()), before);
        if (obstacle == "directory is symlink") {
            // Nothing may be written through the link into the directory it leads to.
            QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
            QCOMPARE(mode(elsewhere), 0755 & ~umaskNow());
        }
        // The other user's directory stays as it was, empty and with its mode; it is refused
        // before anything in it changes.
        if (obstacle == "directory of another user") {
            QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
            QCOMPARE(mode(dir), 0777);
        }
    }

    // Something planted at the document's name in a folder once left open
    // to everyone: the folder is narrowed, the entry replaced by a new file
    // of ours, and whatever it led to is left as it was.
    void plantedEntry_data()
    {
        QTest::addColumn<Planted>("planted");
        QTest::newRow("a link to a file of the user") << Planted::LinkToFile;
        QTest::newRow("a hard link to a file of the user") << Planted::HardLink;
        QTest::newRow("a named pipe") << Planted::NamedPipe;
        QTest::newRow("a link to a missing file") << Planted::DanglingLink;
        QTest::newRow("a link to a directory") << Planted::LinkToDirectory;
    }
    void plantedEntry()
    {
        QFETCH(Planted, planted);
        const QString dir = forms::documentDirectory();
        const QString elsewhere = cache_.path() + "/elsewhere";
        const QString profile = elsewhere + "/.profile";
        const QString entry = dir + "/web.html";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(QDir().mkpath(elsewhere));
        // Opens the folder to everyone, as the mask would keep mkpath from doing.
        QCOMPARE(::chmod(QFile::encodeName(dir).constData(), 0777), 0);
        const QByteArray profileBytes = "export PATH=/usr/bin\n";
        {
            QFile f(profile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(profileBytes), profileBytes.size());
        }
        const QByteArray at = QFile::encodeName(entry);
        switch (planted) {
        // Opening this name for writing would follow the link and overwrite the profile.
        case Planted::LinkToFile:
            QCOMPARE(::symlink(QFile::encodeName(profile).constData(), at.constData()), 0);
            break;
        // A hard link is a regular file in its own right, so a test for symbolic links does not
        // notice it. Writing in place would change the profile, which shares its data.
        case Planted::HardLink:
            QCOMPARE(::link(QFile::encodeName(profile).constData(), at.constData()), 0);
            break;
        // Opening a pipe for writing waits until someone reads from it, so a program that opened
        // the entry itself would hang here.
        case Planted::NamedPipe:
            QCOMPARE(::mkfifo(at.constData(), 0666), 0);
            break;
        // Creating the file through this link would make "made" in the other folder; the listing
        // of that folder below would show it.
        case Planted::DanglingLink:
            QCOMPARE(::symlink(QFile::encodeName(elsewhere + "/made").constData(), at.constData()), 0);
            break;
        // The new file has to replace the link itself and must not end up inside the directory it
        // leads to.
        case Planted::LinkToDirectory:
            QCOMPARE(::symlink(QFile::encodeName(elsewhere).constData(), at.constData()), 0);
            break;
        }

        TestScreen& s = show(QStringLiteral("web.html"));
        doubleClick(s, s.container());
        QFile f(profile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), profileBytes);
        QCOMPARE(entriesOf(elsewhere), QStringList{".profile"});
        QCOMPARE(opener_.paths, QStringList{entry});
        QCOMPARE(opener_.contents, QList<QByteArray>{resourceBytes("web.html")});
        struct stat st {};
        // lstat again, so that a link still standing at the name is seen as a link. A link count
        // of 1 shows that the file is a new one and no longer shares the profile's data.
        QCOMPARE(::lstat(at.constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(int(st.st_nlink), 1);
        QCOMPARE(mode(dir), 0700);
        QCOMPARE(entriesOf(dir), QStringList{"web.html"});
        checkScreenUnchanged(s);
    }

    // A full cache: nothing is handed to the browser, the cause is named,
    // nothing is left behind; with room made the document opens.
    void fullCache()
    {
        const QString base = cache_.path() + "/full";
        // Declared before env, so at the end the variable is restored first and the file system
        // unmounted after it.
        testing::SmallFileSystem fs(base, 64);
        TOLVEX_REQUIRE_MOUNTED(fs);
        ScopedEnv env("XDG_CACHE_HOME", QFile::encodeName(base));
        const QString dir = forms::documentDirectory();
        QVERIFY2(dir.startsWith(base + "/"), qPrintable(dir));
        // The directory is made while there is still room, so what fails later is the writing of
        // the document and not mkpath.
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(fs.fill(0));

        TestScreen& s = show(QStringLiteral("upload.html"));
        click(s, s.container());
        QTest::keyClick(s.container(), Qt::Key_Return);
        QCOMPARE(opener_.paths, QStringList{});
        checkScreenUnchanged(s, {"Cannot open upload.html: " + QString::fromLocal8Bit(strerror(ENOSPC))});
        // Neither a partly written document nor a temporary file may stay in the directory.
        QCOMPARE(entriesOf(dir), QStringList{});

        QVERIFY(fs.makeRoom());
        // No click is needed this time: the container kept the focus through the failure, and the
        // same screen has to recover without a restart.
        QTest::keyClick(s.container(), Qt::Key_Return);
        QCOMPARE(opener_.paths, QStringList{dir + "/upload.html"});
        QCOMPARE(opener_.contents, QList<QByteArray>{resourceBytes("upload.html")});
        QCOMPARE(entriesOf(dir), QStringList{"upload.html"});
    }

    // A relative XDG_CACHE_HOME does not count: the documents go below
    // ~/.cache, and the browser gets an absolute path.
    void relativeCacheHomeIsIgnored()
    {
        const QString home = cache_.path() + "/home";
        QVERIFY(QDir().mkpath(home));
        // HOME is redirected as well, because with the relative path ignored the documents would
        // otherwise go into the real home directory.
        ScopedEnv homeEnv("HOME", QFile::encodeName(home));
        ScopedEnv cacheEnv("XDG_CACHE_HOME", "relative/cache");
        const QString dir = forms::documentDirectory();
        QCOMPARE(dir, home + "/.cache/" + QCoreApplication::applicationName() + "/documents");

        TestScreen& s = show(QStringLiteral("email.html"));
        doubleClick(s, s.container());
        QCOMPARE(opener_.paths, QStringList{dir + "/email.html"});
        QCOMPARE(opener_.contents, QList<QByteArray>{resourceBytes("email.html")});
        // Shows that the relative path was not used below the current directory either.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath("relative")));
        checkScreenUnchanged(s);
        // init() does not clear this folder, so the test removes it itself.
        QDir(home).removeRecursively();
    }
};

// Makes the application object and runs the private slots as tests. The moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(Container)
#include "tst_container.moc"
