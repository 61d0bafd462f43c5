// The random exerciser over the real program, offscreen: several fixed
// seeds of thousands of events each, every event checked against the
// navigation model and the invariants. A failure prints its seed and event;
//   TOLVEX_EXERCISER_SEED=<seed>    runs that seed alone
//   TOLVEX_EXERCISER_EVENTS=<n>     sets the events of each seed
#include "exerciser.h"

#include "screens.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr quint64 kSeeds[] = {1, 2, 3, 4};
constexpr int kEventsPerSeed = 5000;

// The offscreen platform tells about what it cannot do (raise a window,
// grab the keyboard for a menu); those notes are left out of the log.
QtMessageHandler gQtTestHandler = nullptr;

void leaveOutPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    gQtTestHandler(type, context, text);
}

QString formOf(navmodel::Screens screens, int i)
{
    return forms::toQString(screens[std::size_t(i)]->form);
}

}  // namespace

class ExerciserTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    testing::RecordingOpener opener_;
    exerciser::Stats total_;
    bool everySeed_ = true;
    int events_ = kEventsPerSeed;

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        qunsetenv("XDG_CACHE_HOME");
        QCOMPARE(QDir::homePath(), home_.path());
        gQtTestHandler = qInstallMessageHandler(leaveOutPlatformNotes);
        if (qEnvironmentVariableIsSet("TOLVEX_EXERCISER_EVENTS"))
            events_ = qEnvironmentVariableIntValue("TOLVEX_EXERCISER_EVENTS");
        QVERIFY(events_ > 0);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(gQtTestHandler);
    }

    void randomUse_data()
    {
        QTest::addColumn<quint64>("seed");
        bool ok = false;
        const quint64 one = qEnvironmentVariable("TOLVEX_EXERCISER_SEED").toULongLong(&ok);
        everySeed_ = !ok;
        if (ok) {
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(one))) << one;
            return;
        }
        for (quint64 seed : kSeeds)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }

    void randomUse()
    {
        QFETCH(quint64, seed);
        exerciser::Exerciser ex(seed, app::screenRegistry(), app::screenRegistry(), home_.path(), opener_);
        const bool ok = ex.run(events_);
        const exerciser::Stats& s = ex.stats();
        qInfo("seed %llu: %d events, %d fresh programs, %d actions, %d documents, %d saves (%d failed), "
              "%d screens seen",
              static_cast<unsigned long long>(seed), s.events, s.restarts, s.activations, s.documents, s.saves,
              s.failedSaves, int(s.visible.size()));
        total_.visible.unite(s.visible);
        total_.activated.unite(s.activated);
        total_.clickedByMouse.unite(s.clickedByMouse);
        total_.documentsOpened.unite(s.documentsOpened);
        total_.failedSaves += s.failedSaves;
        QVERIFY2(ok, qPrintable(ex.failure()));
    }

    // Over the seeds together, every screen was visible, every bound control
    // ran its action, each of them from a mouse click as well (a control
    // that lies under another could not be clicked), every link document
    // was opened, and a save failed.
    void everyScreenAndControlReached()
    {
        if (!everySeed_)
            QSKIP("one seed only");
        const navmodel::Screens screens = app::screenRegistry();
        for (std::size_t i = 0; i < screens.size(); ++i)
            QVERIFY2(total_.visible.contains(formOf(screens, int(i))), qPrintable(formOf(screens, int(i))));
        for (const navmodel::Binding& b : navmodel::bindings(screens)) {
            const QString name = QString::fromStdString(navmodel::nameOf(screens, b));
            QVERIFY2(total_.activated.contains(name), qPrintable(name + " never ran"));
            QVERIFY2(total_.clickedByMouse.contains(name), qPrintable(name + " never took a mouse click"));
        }
        for (const forms::ScreenDesc* s : screens)
            for (const forms::ControlDesc& c : s->controls)
                if (c.kind == forms::Kind::LinkDoc)
                    QVERIFY2(total_.documentsOpened.contains(forms::toQString(c.document)),
                             std::string(c.document).c_str());
        QVERIFY(total_.failedSaves > 0);
    }

    // The exerciser's comparison is no formality: a program whose first
    // navigation of the start screen leads elsewhere than the tables say is
    // caught, and the failure names both screens.
    void programWithAnAlteredBindingIsCaught()
    {
        const navmodel::Screens screens = app::screenRegistry();
        const navmodel::NavigationModel model(screens);
        const forms::ControlDesc* first = nullptr;
        for (const navmodel::Binding& b : navmodel::bindings(screens))
            if (!first && b.screen == 0 && b.control->click.type == forms::Action::Type::Navigate)
                first = b.control;
        QVERIFY(first);
        const int target = model.indexOf(first->click.target);
        const int wrong = (target + 1) % int(screens.size());
        navmodel::TableCopy copy(screens);
        forms::ControlDesc* altered = copy.control(screens[0]->form, first->name, first->index);
        QVERIFY(altered);
        altered->click = forms::navigate(screens[std::size_t(wrong)]->form);

        exerciser::Exerciser ex(kSeeds[0], copy.screens(), screens, home_.path(), opener_);
        QVERIFY2(!ex.run(events_), "the altered binding went unnoticed");
        const QString expected = QStringLiteral("navigation: expected %1, the program shows %2")
                                     .arg(formOf(screens, target), formOf(screens, wrong));
        QVERIFY2(ex.failure().contains(expected), qPrintable(ex.failure()));
        QVERIFY2(ex.failure().contains(QStringLiteral("TOLVEX_EXERCISER_SEED=%1").arg(kSeeds[0])),
                 qPrintable(ex.failure()));
    }
};

QTEST_MAIN(ExerciserTest)
#include "exerciser_test.moc"
