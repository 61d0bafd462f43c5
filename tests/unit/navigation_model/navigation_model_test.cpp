// The navigation model against the registry, no display: the model read
// from the tables agrees with the registry running the same tables on every
// bound control, and tells a registry running an altered copy apart.
#include "runtime.h"
#include "navigation_model.h"

#include "failure.h"
#include "screens.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace forms;
using navmodel::Binding;
using navmodel::NavigationModel;
using navmodel::Screens;

namespace {

// The registry over a host without windows; a failure ends the program as
// the run time's report does.
class RegistryProgram : private ScreenHost, private ScreenAccess {
public:
    explicit RegistryProgram(Screens screens) : registry(screens, *this) { registry.start(); }

    void click(int screen, const ControlDesc& c)
    {
        guarded([&] { registry.click(screen, c, *this); });
    }
    int visible() const
    {
        for (std::size_t i = 0; i < registry.screens().size(); ++i)
            if (registry.state(int(i)) == RunState::Visible)
                return int(i);
        return -1;
    }

    Registry registry;
    QStringList messages;

private:
    template <class F> void guarded(F&& f)
    {
        try {
            f();
        } catch (const Failure& e) {
            messages << QString::fromUtf8(e.what());
            registry.endProgram(visible(), 1);
        }
    }
    void create(int) override {}
    void load(int) override {}
    void show(int, bool) override {}
    void hide(int) override {}
    void end(int) override {}
    std::string text(std::string_view) const override { return {}; }
    void addItem(std::string_view, std::string_view) override {}
    void message(std::string_view text) override { messages << forms::toQString(text); }
};

// The same control in another set of tables (a copy), by form, name and index.
const ControlDesc& counterpart(Screens in, const Binding& b, Screens from)
{
    const ScreenDesc& s = *in[std::size_t(b.screen)];
    Q_ASSERT(s.form == from[std::size_t(b.screen)]->form);
    const ControlDesc* c = findControl(s, b.control->name, b.control->index);
    Q_ASSERT(c);
    return *c;
}

// Brings model and program to `screen` along the model's shortest chain of
// clicks from the start screen. Fails at the first difference, and where no
// chain of clicks leads there.
void walkTo(NavigationModel& model, RegistryProgram& program, Screens programScreens, int screen)
{
    model.start();
    QCOMPARE(navmodel::compare(model, program.registry), std::string());
    const auto path = model.pathTo(screen);
    QVERIFY2(path, ("no chain of clicks leads from the start screen to " +
                    std::string(model.screens()[std::size_t(screen)]->form)).c_str());
    for (const Binding& step : *path) {
        model.activate(step.screen, *step.control);
        program.click(step.screen, counterpart(programScreens, step, model.screens()));
        const std::string diff = navmodel::compare(model, program.registry);
        QVERIFY2(diff.empty(), (navmodel::nameOf(model.screens(), step) + ": " + diff).c_str());
    }
    QCOMPARE(navmodel::compare(model, program.registry), std::string());
    QCOMPARE(model.visible(), screen);
}

void addBindingRows(Screens screens, bool navigationOnly)
{
    QTest::addColumn<int>("binding");
    const auto all = navmodel::bindings(screens);
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Action::Type t = all[i].control->click.type;
        if (navigationOnly && t != Action::Type::Navigate && t != Action::Type::EndProgram)
            continue;
        QTest::newRow(navmodel::nameOf(screens, all[i]).c_str()) << int(i);
    }
}

// Tables of the test's own for what the program's tables do not hold.
const ControlDesc kA[] = {
    {.name = "ToB", .kind = Kind::Button, .tabIndex = 0, .click = navigate("B")},
    {.name = "Nowhere", .kind = Kind::Button, .tabIndex = 1, .click = navigate("Z")},
    {.name = "Self", .kind = Kind::Button, .tabIndex = 2, .click = navigate("A")},
};
const ControlDesc kB[] = {
    {.name = "ToC", .kind = Kind::Button, .tabIndex = 0, .click = navigate("C")},
    {.name = "Quit", .kind = Kind::Button, .tabIndex = 1, .click = endProgram()},
};
const ScreenDesc kScreenA{.form = "A", .caption = "a", .controls = kA};
const ScreenDesc kScreenB{.form = "B", .caption = "b", .controls = kB};
const ScreenDesc kScreenC{.form = "C", .caption = "c"};
const ScreenDesc kScreenD{.form = "D", .caption = "d"};
const ScreenDesc* const kSmall[] = {&kScreenA, &kScreenB, &kScreenC, &kScreenD};

}  // namespace

class NavigationModelTest : public QObject {
    Q_OBJECT

    // "Save File" writes into the home directory.
    QTemporaryDir home_;

private slots:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        qputenv("HOME", QFile::encodeName(home_.path()));
        QCOMPARE(QDir::homePath(), home_.path());
        QVERIFY(!navmodel::bindings(app::screenRegistry()).empty());
    }

    // Every bound control of the program's tables: reached and clicked, the
    // model and the registry show the same screen and have made the same.
    void modelAgreesWithTheRegistry_data() { addBindingRows(app::screenRegistry(), false); }
    void modelAgreesWithTheRegistry()
    {
        QFETCH(int, binding);
        const Screens screens = app::screenRegistry();
        const Binding b = navmodel::bindings(screens)[std::size_t(binding)];
        NavigationModel model(screens);
        RegistryProgram program(screens);
        walkTo(model, program, screens, b.screen);
        if (QTest::currentTestFailed())
            return;
        model.activate(b.screen, *b.control);
        program.click(b.screen, *b.control);
        QCOMPARE(navmodel::compare(model, program.registry), std::string());
        QCOMPARE(program.messages, QStringList());
        if (b.control->click.type == Action::Type::Navigate)
            QCOMPARE(model.expected(), std::string(b.control->click.target));
        if (b.control->click.type == Action::Type::EndProgram)
            QVERIFY(model.ended());
    }

    // A program whose copy of one table leads one control elsewhere (another
    // screen for a navigation, the start screen for an end): the comparison
    // holds up to that click and fails on it.
    void alteredBindingIsCaught_data() { addBindingRows(app::screenRegistry(), true); }
    void alteredBindingIsCaught()
    {
        QFETCH(int, binding);
        const Screens screens = app::screenRegistry();
        const Binding b = navmodel::bindings(screens)[std::size_t(binding)];
        navmodel::TableCopy copy(screens);
        ControlDesc* altered = copy.control(screens[std::size_t(b.screen)]->form, b.control->name, b.control->index);
        QVERIFY(altered);
        std::string_view wrongTarget = screens[0]->form;
        if (b.control->click.type == Action::Type::Navigate) {
            const int original = NavigationModel(screens).indexOf(b.control->click.target);
            wrongTarget = screens[std::size_t((original + 1) % int(screens.size()))]->form;
        }
        const Action original = b.control->click;
        altered->click = navigate(wrongTarget);
        QVERIFY(altered->click != original);
        QVERIFY(b.control->click == original);  // the program's own table is untouched

        NavigationModel model(screens);
        RegistryProgram program(copy.screens());
        walkTo(model, program, copy.screens(), b.screen);
        if (QTest::currentTestFailed())
            return;
        model.activate(b.screen, *b.control);
        program.click(b.screen, *altered);
        const std::string diff = navmodel::compare(model, program.registry);
        QCOMPARE(diff, "expected " + model.expected() + ", the program shows " + std::string(wrongTarget));
    }

    // What the program's tables do not show: a target that names no screen
    // ends the program as a failure, a control of a hidden screen does
    // nothing, a screen may lead to itself, and the close box ends.
    void edgesOfTheNavigation()
    {
        {
            NavigationModel model(kSmall);
            RegistryProgram program(kSmall);
            model.start();
            model.activate(0, kA[1]);
            program.click(0, kA[1]);
            QVERIFY(model.failed());
            QCOMPARE(model.expected(), std::string("<ended>"));
            QCOMPARE(navmodel::compare(model, program.registry), std::string());
            QCOMPARE(program.messages, QStringList{"No screen named Z"});
        }
        {
            NavigationModel model(kSmall);
            RegistryProgram program(kSmall);
            model.start();
            // A leads to itself, to B, then (hidden) nowhere; B leads to C.
            const std::pair<int, const ControlDesc*> steps[] = {{0, &kA[2]}, {0, &kA[0]}, {0, &kA[0]}, {1, &kB[0]}};
            for (const auto& [screen, control] : steps) {
                model.activate(screen, *control);
                program.click(screen, *control);
                QCOMPARE(navmodel::compare(model, program.registry), std::string());
            }
            QCOMPARE(model.expected(), std::string("C"));
            QVERIFY(model.created(1) && !model.created(3));
            model.activate(1, kB[1]);  // B is hidden: its Quit does nothing
            QCOMPARE(model.expected(), std::string("C"));
            model.close(2);
            QVERIFY(model.ended() && !model.failed());
        }
        NavigationModel model(kSmall);
        QCOMPARE(model.reachable(), (std::vector<bool>{true, true, true, false}));
        const auto path = model.pathTo(2);
        QVERIFY(path && path->size() == 2);
        QCOMPARE(navmodel::nameOf(kSmall, (*path)[0]) + " " + navmodel::nameOf(kSmall, (*path)[1]),
                 std::string("A.ToB B.ToC"));
        QVERIFY(!model.pathTo(3));
        QVERIFY(model.pathTo(1, 1) && model.pathTo(1, 1)->empty());
        QCOMPARE(model.pathTo(2, 1)->size(), std::size_t(1));
        QVERIFY(!model.pathTo(0, 2));  // C leads nowhere
    }

    // The comparison itself: a visible screen the model does not expect, two
    // visible screens, and a screen created behind the model's back.
    void comparisonNamesTheDifference()
    {
        NavigationModel model(kSmall);
        RegistryProgram program(kSmall);
        model.start();
        program.registry.show(1);
        QCOMPARE(navmodel::compare(model, program.registry), std::string("expected A, the program shows A+B"));
        program.registry.hide(0);
        QCOMPARE(navmodel::compare(model, program.registry), std::string("expected A, the program shows B"));
        program.registry.hide(1);
        program.registry.show(0);
        QCOMPARE(navmodel::compare(model, program.registry),
                 std::string("B was created, the model has it not created"));
        program.registry.endProgram(0);
        model.close(0);
        QCOMPARE(navmodel::observed(program.registry), std::string("<ended>"));
    }
};

QTEST_GUILESS_MAIN(NavigationModelTest)
#include "navigation_model_test.moc"
