// Which start-ups the display check refuses and which it leaves to Qt; the
// real program against real servers is tried in tests/e2e/nodisplay.
#include "display.h"

#include <QtTest>

namespace {

// The X server the check connects to, standing in for a real one: whether
// it lets us in, else what it says.
int probes = 0;
// The display named in the latest call. Together with the counter it shows whether the check
// connected and to which server.
std::string probed;
// An empty optional lets the caller in. A string is a refusal, and it may hold no words at all, as
// from a server that does not answer. Each test sets it before the call.
std::optional<std::string> reply;

// Has the signature the display functions expect of their connection check, so it can be passed to
// them in place of a real connection. It records the call and gives the prepared answer.
std::optional<std::string> standIn(const std::string& display)
{
    ++probes;
    probed = display;
    return reply;
}

// A marker for the server column, since a QString column cannot hold an empty optional. problem()
// turns it into one.
const QString kLetsIn = QStringLiteral("(lets us in)");

}  // namespace

class DisplayTest : public QObject {
    Q_OBJECT
private slots:
    void problem_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("server");  // kLetsIn, or what it says
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("probedDisplay");  // empty: no connection tried

        // mute is left default-constructed. It differs from kLetsIn, so it becomes a refusal
        // without a text, and the message then ends after the display name with no colon.
        const QString ok = kLetsIn, no = QStringLiteral("Authorization required"), mute;
        QTest::newRow("default, X answers") << "" << ":5" << "" << ok << "" << ":5";
        QTest::newRow("default, X refuses") << "" << ":5" << "" << no
                                            << "cannot reach the X server at :5: Authorization required" << ":5";
        QTest::newRow("default, nothing answers") << "" << ":5" << "" << mute << "cannot reach the X server at :5"
                                                  << ":5";
        // The server would let us in, yet it must not be asked: with no display named there is
        // nothing to connect to.
        QTest::newRow("default, no display")
            << "" << "" << "" << ok << "no display: neither DISPLAY nor WAYLAND_DISPLAY is set" << "";
        // A Wayland session is Qt's to reach; its X server (perhaps started
        // only on demand) is not woken.
        QTest::newRow("default, Wayland session") << "" << ":0" << "wayland-0" << no << "" << "";
        QTest::newRow("default, Wayland only") << "" << "" << "wayland-0" << no << "" << "";
        // The entries of a platform list are alternatives. Wayland is there, so the start-up
        // passes and the refusing X server is never tried.
        QTest::newRow("wayland;xcb, Wayland there") << "wayland;xcb" << ":0" << "wayland-1" << no << "" << "";
        // The same list without a Wayland display leaves only xcb, so its server is asked and its
        // refusal becomes the problem.
        QTest::newRow("wayland;xcb, only X") << "wayland;xcb" << ":0" << "" << no
                                             << "cannot reach the X server at :0: Authorization required" << ":0";
        // The X display is set and would answer, but it does not help a platform that runs on
        // Wayland alone. The message repeats the platform as it was given.
        QTest::newRow("wayland-egl, none")
            << "wayland-egl" << ":0" << "" << ok << "no display: WAYLAND_DISPLAY is not set (platform wayland-egl)"
            << "";
        // What follows the colon is an argument to the platform, so "xcb:nograb" is handled as
        // xcb.
        QTest::newRow("xcb with arguments") << "xcb:nograb" << ":3" << "" << no
                                            << "cannot reach the X server at :3: Authorization required" << ":3";
        QTest::newRow("xcb, only Wayland") << "xcb" << "" << "wayland-0" << ok
                                           << "no display: DISPLAY is not set (platform xcb)" << "";
        // Platforms that need no display, or that we do not know.
        QTest::newRow("offscreen") << "offscreen" << "" << "" << no << "" << "";
        QTest::newRow("vnc with arguments") << "vnc:size=800x600" << ":9" << "" << no << "" << "";
        // One entry that needs no display is enough for the whole list to pass, so the X server is
        // not tried although it would refuse.
        QTest::newRow("xcb, else offscreen") << "xcb;offscreen" << ":9" << "" << no << "" << "";
        // The empty entries around xcb are passed over; they do not count as unknown platforms,
        // which would let the list through without a connection.
        QTest::newRow("empty entries") << ";xcb;" << ":2" << "" << ok << "" << ":2";
    }
    void problem()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, server);
        QFETCH(QString, problem);
        QFETCH(QString, probedDisplay);
        probes = 0;
        probed.clear();
        reply = server == kLetsIn ? std::nullopt : std::optional(server.toStdString());
        const app::DisplaySetting s{platform.toStdString(), display.toStdString(), wayland.toStdString()};
        QCOMPARE(QString::fromStdString(app::displayProblem(s, standIn)), problem);
        // An exact count, so that connecting twice fails as well as connecting when nothing should
        // be tried.
        QCOMPARE(probes, probedDisplay.isEmpty() ? 0 : 1);
        QCOMPARE(QString::fromStdString(probed), probedDisplay);
    }

    // Only X11 lets the screens stand at their places: in a Wayland session
    // with no platform chosen, an X server that lets us in is taken.
    void x11Preferred_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<bool>("serverLetsIn");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("probed");

        QTest::newRow("Wayland session with XWayland") << "" << ":0" << "wayland-0" << true << true << true;
        // The server is asked and refuses, so X11 is not preferred. This is an answer of false and
        // not an error.
        QTest::newRow("XWayland refuses") << "" << ":0" << "wayland-0" << false << false << true;
        QTest::newRow("Wayland without X") << "" << "" << "wayland-0" << true << false << false;
        // With no Wayland session there is nothing to prefer X11 over, so the answer is false
        // without a connection. The server would have let us in.
        QTest::newRow("plain X session") << "" << ":0" << "" << true << false << false;
        QTest::newRow("wayland chosen") << "wayland" << ":0" << "wayland-0" << true << false << false;
        QTest::newRow("offscreen chosen") << "offscreen" << ":0" << "wayland-0" << true << false << false;
    }
    void x11Preferred()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(bool, serverLetsIn);
        QFETCH(bool, x11);
        // This local flag hides the string of the same name at the top of the file; here it only
        // says whether a connection is expected.
        QFETCH(bool, probed);
        probes = 0;
        reply = serverLetsIn ? std::nullopt : std::optional(std::string("Authorization required"));
        const app::DisplaySetting s{platform.toStdString(), display.toStdString(), wayland.toStdString()};
        QCOMPARE(app::prefersX11(s, standIn), x11);
        QCOMPARE(probes, probed ? 1 : 0);
    }

    // The command line wins over the environment, as in Qt.
    void setting_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");

        QTest::newRow("environment") << QStringList{} << "xcb" << ":1";
        QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << "offscreen" << ":1";
        QTest::newRow("--platform") << QStringList{"--platform", "offscreen"} << "offscreen" << ":1";
        QTest::newRow("-display") << QStringList{"-display", ":7"} << "xcb" << ":7";
        // Options are found between arguments that mean nothing here, and the two may come in
        // either order.
        QTest::newRow("both, among others") << QStringList{"-x", "-display", "h:2", "-platform", "minimal", "y"}
                                            << "minimal" << "h:2";
        // With nothing after the option, the value from the environment stays.
        QTest::newRow("-platform without a value") << QStringList{"-platform"} << "xcb" << ":1";
        QTest::newRow("---platform is no option") << QStringList{"---platform", "offscreen"} << "xcb" << ":1";
    }
    void setting()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, platform);
        QFETCH(QString, display);
        // Set anew for each row, so that the result does not depend on the session the test runs
        // in. Rows without an option must give these values back.
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", ":1");
        qputenv("WAYLAND_DISPLAY", "wl");
        // Owns the characters that argv points into. It is filled completely before the first
        // pointer is taken, and it must live until displaySetting() returns. The first entry
        // stands for the program name.
        std::vector<QByteArray> bytes{"tolvex"};
        for (const QString& a : args)
            bytes.push_back(a.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        // A null pointer ends the array, as in main(). It is not counted: the count passed below
        // is the size of bytes.
        argv.push_back(nullptr);
        const app::DisplaySetting s = app::displaySetting(int(bytes.size()), argv.data());
        QCOMPARE(QString::fromStdString(s.platform), platform);
        QCOMPARE(QString::fromStdString(s.display), display);
        // The same in each row, as none of the arguments used here touches the Wayland display.
        QCOMPARE(QString::fromStdString(s.waylandDisplay), QStringLiteral("wl"));
    }
};

// No application object is made, so the platform and display variables that setting() changes do
// not affect the test program itself.
QTEST_APPLESS_MAIN(DisplayTest)
#include "display_test.moc"
