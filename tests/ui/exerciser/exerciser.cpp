/*
 * Plays a random user against a running program and holds the result against a navigation model.
 * run() gives an event its log entry, lets step() send the input, and then calls check(), which
 * ends the run at the first broken rule. The functions that send input also tell the model what
 * should follow: press() and keyEvent() go through activated() and documentOpened(), and the close
 * box goes straight to model_. These leave their expectations in counters, documentsExpected_ and
 * pending_ for check() to compare. All random choices come from one generator, so a seed replays a
 * run as long as the order of the draws stays the same.
 */
#include "exerciser.h"

#include "linkdoc.h"
#include "widgets.h"
#include "writer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

// Present when the program is built with a sanitizer: called before the
// process dies of a report.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace exerciser {

using forms::ControlDesc;
using forms::Kind;
using forms::ScreenWindow;

namespace {

// ---------------------------------------------------------------- crash report

// Seed and event of the run in progress, for a crash or a sanitizer report:
// the test cannot print them any more once the process dies.
char gWhere[160] = "";
// Indexed by signal number: the handlers that were in place before ours, so that onFatalSignal()
// can pass the signal on to them.
struct sigaction gPrevious[NSIG];

// Runs inside a signal handler, so it does no more than write() text that is ready. An empty
// gWhere means that no run is in progress, and nothing is printed.
void tellWhere()
{
    if (gWhere[0])
        [[maybe_unused]] auto n = ::write(STDERR_FILENO, gWhere, std::strlen(gWhere));
}

// Prints the seed and then hands the signal to the earlier handler, if there was one. Otherwise
// the default action is put back and the signal raised again. It is blocked while this handler
// runs, so it is delivered on return, and the process still dies of the original signal.
void onFatalSignal(int sig, siginfo_t* info, void* context)
{
    tellWhere();
    const struct sigaction& prev = gPrevious[sig];
    // The flag tells which of the two handler members is valid; they may share storage, so the
    // other must not be read.
    if (prev.sa_flags & SA_SIGINFO) {
        if (prev.sa_sigaction) {
            prev.sa_sigaction(sig, info, context);
            return;
        }
    } else if (prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
        prev.sa_handler(sig);
        return;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// Must take effect once per process. A second pass would store onFatalSignal itself in gPrevious,
// and the handler would then call itself without end.
void installCrashReport()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction sa {};
        sa.sa_sigaction = onFatalSignal;
        // SA_SIGINFO selects the three-argument handler. SA_RESETHAND restores the default action
        // on entry, so the same fault coming again ends the process instead of entering the
        // handler again.
        sa.sa_flags = SA_SIGINFO | SA_RESETHAND;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, &gPrevious[sig]);
    }
    // A weak symbol has a null address when no sanitizer is linked in, hence the test before the
    // call.
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(tellWhere);
}

// Formats the text ahead of time, because snprintf() is not among the functions that may be called
// from a signal handler. A seed of 20 digits, printed twice, still fits in the 160 characters.
void setWhere(std::uint64_t seed, int event)
{
    std::snprintf(gWhere, sizeof gWhere,
                  "\n*** exerciser: seed %llu, event %d; replay with TOLVEX_EXERCISER_SEED=%llu\n",
                  static_cast<unsigned long long>(seed), event, static_cast<unsigned long long>(seed));
}

// ---------------------------------------------------------------- helpers

QString nameOf(const forms::ScreenDesc& s, const ControlDesc& c)
{
    // This text is also the key in lists_ and in the sets of the stats, so two controls that gave
    // the same text would be taken for one.
    return forms::toQString(s.form) + u'.' + QString::fromStdString(forms::controlId(c));
}

QString where(QPoint p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

// What of the window the user can reach: the window system's window, which
// stays at the screen's size while maximized whatever the widget's size.
QRect clientArea(const ScreenWindow* win)
{
    // The overlap of the widget and its native window. With a widget of 900x700 in a native window
    // of 800x600, points are taken from 800x600. Before the native window exists, the widget's own
    // rectangle is used.
    QRect area = win->rect();
    if (const QWindow* handle = win->windowHandle())
        area &= QRect(QPoint(0, 0), handle->size());
    return area;
}

bool isBound(const ControlDesc& c)
{
    return c.click.type != forms::Action::Type::None;
}

bool isField(const ControlDesc& c)
{
    return c.kind == Kind::TextBox || c.kind == Kind::ComboBox;
}

// What typing brings: letters, digits, signs, spaces, and characters inside
// and outside Windows-1252, one of them outside the 16-bit range.
const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                         "   .,-_/:@$!?()\u00e9\u00fc\u00df\u00f1\u20ac\u2122\u03a9\u0416\u4e2d"
                                         "\u05e9\u0301");
// Kept out of kAlphabet because typeEvent() picks from that string one 16-bit unit at a time,
// which would tear this two-unit character in half.
const QString kEmoji = QStringLiteral("\U0001F600");

// The lists of the description sheet, as its load action fills them.
struct ExpectedList {
    const char* form;
    const char* combo;
    QStringList items;
};
// checkSheetLists() compares these item by item, so the order counts as well as the texts.
const ExpectedList kSheetLists[] = {
    {"ProgInfo", "Combo1", {"Windows 95/NT", "Windows 3.x", "Other"}},
    {"ProgInfo", "Combo2", {"Shareware", "Freeware", "Commercial Demo", "Other"}},
};

QStringList itemsOf(const QComboBox* c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// Types text as a keyboard does: one key event for each character, a
// character outside the 16-bit range in one event.
void typeText(QWidget* w, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate is taken together with the unit after it; one at the very end of the
        // text goes alone.
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        // Zero for anything but a single ASCII character. Such a key event carries Key_unknown,
        // and the character arrives through the event's text alone.
        const char ascii = ch.size() == 1 && ch.at(0).unicode() < 0x80 ? char(ch.at(0).unicode()) : 0;
        QTest::sendKeyEvent(QTest::Click, w, ascii ? QTest::asciiToKey(ascii) : Qt::Key_unknown, ch,
                            Qt::NoModifier);
        // The loop adds one more. For a letter followed by an emoji, i goes 0, 1 and then 3, past
        // the second half of the pair.
        i += n - 1;
    }
}

}  // namespace

// ---------------------------------------------------------------- run

Exerciser::Exerciser(std::uint64_t seed, navmodel::Screens program, navmodel::Screens model, QString home,
                     testing::RecordingOpener& opener)
    : seed_(seed), programScreens_(program), modelScreens_(model), home_(std::move(home)), opener_(opener),
      rng_(seed)
{
    installCrashReport();
    // A single shot at zero delay fires in the next event loop that runs, including the nested one
    // of a menu that blocks its caller. That is how rightClickEvent() gets an answer into such a
    // menu.
    popupTimer_.setSingleShot(true);
    popupTimer_.setInterval(0);
    QObject::connect(&popupTimer_, &QTimer::timeout, [this] { resolvePopups(); });

    // Every run starts from the same outside world.
    const QString diz = infosheet::descriptionFilePath();
    // Stops a debug build before the removals below if HOME does not lead to home_, as they would
    // then touch a file elsewhere.
    Q_ASSERT(QFileInfo(diz).absolutePath() == QFileInfo(home_).absoluteFilePath());
    // The path may hold a saved file or the directory made by toggleBlocker(). QFile::remove()
    // deals with the first and rmdir() with an empty directory, so a failure of either one is
    // expected and ignored.
    QFile::remove(diz);
    QDir().rmdir(diz);
    QGuiApplication::clipboard()->clear();
    opener_.clear();
    startProgram();
}

Exerciser::~Exerciser()
{
    // The timer's slot uses this object, so it is stopped before the program is taken down.
    popupTimer_.stop();
    harness_.reset();
    QDir().rmdir(infosheet::descriptionFilePath());
    // A crash after this point no longer belongs to this run, so the report is emptied.
    gWhere[0] = 0;
}

// Returns a number from 0 to n - 1, or 0 for an n of zero or less, in which case nothing is drawn.
// The plain remainder gives the same choices with any standard library, which the standard
// distributions do not promise. Adding, dropping or reordering a call changes what an existing
// seed replays.
int Exerciser::pick(int n)
{
    return n <= 0 ? 0 : int(rng_() % std::uint64_t(n));
}

bool Exerciser::chance(int percent)
{
    return pick(100) < percent;
}

// Starts program and model together and clears what belongs to one program's life.
// documentsExpected_ stays, because opener_ keeps its list across restarts, and blocked_ stays,
// because the directory on disk outlives the program.
void Exerciser::startProgram()
{
    // Destroys the old program before the new one is built; the assignment below alone would have
    // both alive at once.
    harness_.reset();
    harness_ = std::make_unique<testing::Harness>(programScreens_, &opener_);
    model_ = std::make_unique<navmodel::NavigationModel>(modelScreens_);
    model_->start();
    windows_.assign(programScreens_.size(), nullptr);
    recorded_.assign(programScreens_.size(), false);
    lists_.clear();
    messagesSeen_ = 0;
    messagesExpected_ = 0;
    goal_ = pick(int(modelScreens_.size()));
    settle();
}

ScreenWindow* Exerciser::visibleWindow() const
{
    // Null once the program has ended, so callers test the result before using it.
    return harness_->ended() ? nullptr : harness_->rt().visibleWindow();
}

bool Exerciser::run(int events)
{
    for (int event = 1; event <= events; ++event) {
        setWhere(seed_, event);
        // The event functions overwrite or extend log_.last(), so an entry must exist before
        // step() runs. With a limit of 16, a failure shows the current event and up to 15 before
        // it.
        log_ << QString();
        if (log_.size() > 16)
            log_.removeFirst();
        ++stats_.events;
        // Both must have ended. If just one has, check() reports the difference at that event. A
        // restart takes the place of the event, and the fresh program is checked like any other
        // outcome.
        if (model_->ended() && harness_->ended()) {
            log_.last() = QStringLiteral("start a fresh program");
            ++stats_.restarts;
            startProgram();
        } else {
            step();
        }
        const QString broken = check();
        if (!broken.isEmpty()) {
            QStringList before = log_.mid(0, log_.size() - 1);
            // The three texts go in through one arg() call, which replaces them in a single pass,
            // so a place marker that happens to stand inside one of them is left alone.
            failure_ = QStringLiteral("seed %1, event %2: %3\n  the event: %4\n  the events before it:\n    %5\n"
                                      "  replay with TOLVEX_EXERCISER_SEED=%1")
                           .arg(seed_)
                           .arg(event)
                           .arg(broken, log_.last(), before.join(QStringLiteral("\n    ")));
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- events

void Exerciser::step()
{
    ScreenWindow* win = visibleWindow();
    if (!win) {
        log_.last() = QStringLiteral("nothing: no screen is visible");
        return;
    }
    bool fields = false;
    for (const ControlDesc& c : win->desc().controls)
        fields = fields || isField(c);

    // Comes before the other choices, as those send mouse and key input that a minimized screen
    // could not get from a user.
    if (win->isMinimized()) {
        // All a user can do with a minimized screen is bring it back.
        const bool restore = chance(70);
        log_.last() = win->objectName() + (restore ? QStringLiteral(": restore from minimized")
                                                   : QStringLiteral(": maximize from minimized"));
        restore ? win->showNormal() : win->showMaximized();
    } else if (chance(15) && towardsGoal(win)) {
        // Now and then the user heads for the screen they came for.
    } else if (fields && chance(40)) {
        // On a screen with fields, a user mostly fills them in.
        typeEvent(win);
    } else {
        // Out of 100: 28 clicks, 8 double-clicks, 5 right-clicks, 24 keys, 12 typing, 10 window
        // changes, 1 for the blocker, 2 visits and 10 aimed clicks. At 87 an existing blocker is
        // removed at once, but a new one is made in one case of four, and otherwise a visit takes
        // its place. A block thus starts in about 1 of 400 draws and ends in 1 of 100.
        const int r = pick(100);
        if (r < 28)
            clickEvent(win, chance(50));
        else if (r < 36)
            doubleClickEvent(win);
        else if (r < 41)
            rightClickEvent(win);
        else if (r < 65)
            keyEvent(win);
        else if (r < 77)
            typeEvent(win);
        else if (r < 87)
            windowEvent(win);
        else if (r < 88 && (blocked_ || chance(25)))
            toggleBlocker();  // blocked now and then, for a while
        else if (r < 90)
            visitEvent(win);
        else
            clickEvent(win, true);
    }
    settle();
}

QPoint Exerciser::randomPoint(ScreenWindow* win, bool aimed)
{
    const QRect area = clientArea(win);
    if (aimed && !win->desc().controls.empty()) {
        // Aimed clicks go for a bound control, a field or link document, or
        // any control: labels, pictures and frames as well.
        std::vector<const ControlDesc*> candidates;
        // Drawn once, outside the loop, so that one rule applies to the whole list: 40 in 100 for
        // bound controls, 25 for fields and link documents, 35 for any control.
        const int kind = pick(100);
        for (const ControlDesc& c : win->desc().controls)
            if (kind < 40 ? isBound(c) : kind < 65 ? isField(c) || c.kind == Kind::LinkDoc : true)
                candidates.push_back(&c);
        if (!candidates.empty()) {
            const ControlDesc* c = candidates[std::size_t(pick(int(candidates.size())))];
            if (QWidget* w = win->control(c->name, c->index); w && w->isVisibleTo(win)) {
                const QPoint in(pick(w->width()), pick(w->height()));
                const QPoint p = w->mapTo(win, in);
                // After a resize a control may lie partly or wholly outside the window. Such a
                // point is dropped for one anywhere in the client area.
                if (area.contains(p))
                    return p;
            }
        }
    }
    return {pick(area.width()), pick(area.height())};
}

QWidget* Exerciser::widgetAt(ScreenWindow* win, QPoint p, QPoint* local) const
{
    // childAt() gives null where no visible child lies; the press then goes to the window itself.
    QWidget* w = win->childAt(p);
    if (!w)
        w = win;
    *local = w->mapFrom(win, p);
    return w;
}

// Looks up the target from the point, not from the control the caller had in mind. If another
// control lies on top, it gets the click, and the log and the model hear of that one.
void Exerciser::press(ScreenWindow* win, QPoint p, bool second)
{
    QPoint local;
    QWidget* target = widgetAt(win, p, &local);
    const ControlDesc* d = win->descOf(target);
    log_.last() += QStringLiteral(" -> ") +
                   (d ? nameOf(win->desc(), *d) : QString::fromLatin1(target->metaObject()->className()));
    if (second) {
        // The release is sent separately, so that the button does not stay down after the
        // double-click event.
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
        QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, local);
    } else {
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
    }
    // Told to the model after the real click, for the second half of a double-click too: a bound
    // button hit twice without leaving the screen is reported twice. A link document is expected
    // to open on the second half alone.
    if (d && (d->kind == Kind::Button || d->kind == Kind::Picture) && isBound(*d))
        activated(win, *d, true);
    if (second && d && d->kind == Kind::LinkDoc)
        documentOpened(forms::toQString(d->document));
}

void Exerciser::clickEvent(ScreenWindow* win, bool aimed)
{
    const QPoint p = randomPoint(win, aimed);
    // Set before press(), which appends the control that was hit.
    log_.last() = win->objectName() + QStringLiteral(": click at ") + where(p);
    press(win, p, false);
}

void Exerciser::doubleClickEvent(ScreenWindow* win)
{
    const QPoint p = randomPoint(win, chance(60));
    log_.last() = win->objectName() + QStringLiteral(": double-click at ") + where(p);
    press(win, p, false);
    // Lets a change of screen caused by the first click take effect before the visible window is
    // looked up again.
    QCoreApplication::processEvents();
    ScreenWindow* now = visibleWindow();
    if (!now)
        return;
    if (now == win) {
        press(win, p, true);
        return;
    }
    // The first click brought up another screen: the second press is a
    // plain click on whatever now lies under the mouse.
    const QPoint q = now->mapFromGlobal(win->mapToGlobal(p));
    log_.last() += QStringLiteral(", then on ") + now->objectName() + QStringLiteral(" at ") + where(q);
    // If the new window is minimized or does not reach under the mouse, the second press hits
    // nothing of ours and is left out.
    if (clientArea(now).contains(q) && !now->isMinimized())
        press(now, q, false);
}

void Exerciser::rightClickEvent(ScreenWindow* win)
{
    QPoint p;
    std::vector<QWidget*> containers;
    for (const ControlDesc& c : win->desc().controls)
        if (c.kind == Kind::LinkDoc)
            if (QWidget* w = win->control(c.name, c.index); w && w->isVisibleTo(win))
                containers.push_back(w);
    // Stays false when no link document is visible, when the 70 in 100 chance fails, or when the
    // point falls outside the client area; a general point is then used.
    bool placed = false;
    if (!containers.empty() && chance(70)) {
        QWidget* w = containers[std::size_t(pick(int(containers.size())))];
        p = w->mapTo(win, QPoint(pick(w->width()), pick(w->height())));
        placed = clientArea(win).contains(p);
    }
    if (!placed)
        p = randomPoint(win, chance(50));
    QPoint local;
    QWidget* target = widgetAt(win, p, &local);
    const ControlDesc* d = win->descOf(target);
    log_.last() = win->objectName() + QStringLiteral(": right-click at ") + where(p) + QStringLiteral(" -> ") +
                  (d ? nameOf(win->desc(), *d) : QString::fromLatin1(target->metaObject()->className()));
    // Through the window system, which makes the context menu; a menu that
    // runs its own event loop is answered from the timer.
    popupTimer_.start();
    // Goes to the native window, so p stays in window coordinates here; the widget found above
    // serves the log.
    QTest::mouseClick(win->windowHandle(), Qt::RightButton, Qt::NoModifier, p);
    // Without the stop, a timer that has not fired could answer a popup of some later event. The
    // direct call then handles a menu that opened without a loop of its own and is still up.
    popupTimer_.stop();
    resolvePopups();
}

void Exerciser::keyEvent(ScreenWindow* win)
{
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };
    // The two Key_A rows stand for a random letter, chosen below.
    static const Key kKeys[] = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Return, Qt::NoModifier, "Return"},
        {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_A, Qt::AltModifier, "Alt+letter"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_A, Qt::NoModifier, "letter"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Return, Qt::AltModifier, "Alt+Return"},
    };
    const Key& k = kKeys[pick(int(std::size(kKeys)))];
    QWidget* target = QApplication::focusWidget();
    // With the focus in another window or nowhere, the key goes to the widget this screen
    // remembers as focused, or else to the screen itself.
    if (!target || target->window() != win)
        target = win->focusWidget() ? win->focusWidget() : win;
    // Worked out before the key is sent, since the key may move the focus or bring up another
    // screen. The model must hear of the control that had the focus at that moment.
    QWidget* member = win->chainMember(target);
    const ControlDesc* d = member ? win->descOf(member) : nullptr;
    log_.last() = win->objectName() + QStringLiteral(": key ") + QString::fromLatin1(k.name);
    if (k.key == Qt::Key_A) {
        const char letter = char((k.mods & Qt::AltModifier ? 'A' : 'a') + pick(26));
        log_.last() += u' ' + QChar(letter);
        QTest::keyClick(target, letter, k.mods);
    } else {
        QTest::keyClick(target, k.key, k.mods);
    }
    log_.last() += QStringLiteral(" on ") + (d ? nameOf(win->desc(), *d) : QStringLiteral("the screen"));
    const bool enter = (k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.mods & Qt::AltModifier);
    // Enter counts for a button even when the focus is on a widget that chainMember() maps to it;
    // Space counts when the button itself has the focus. Alt+Return is not counted as Enter.
    if (d && d->kind == Kind::Button && (enter || (k.key == Qt::Key_Space && member == target)))
        activated(win, *d, false);
    if (d && d->kind == Kind::LinkDoc && enter && member == target)
        documentOpened(forms::toQString(d->document));
}

void Exerciser::typeEvent(ScreenWindow* win)
{
    std::vector<QWidget*> fields;
    for (const ControlDesc& c : win->desc().controls)
        if (isField(c))
            if (QWidget* w = win->control(c.name, c.index); w && w->isVisibleTo(win))
                fields.push_back(w);
    // A screen without a reachable field still gets an event: a key press takes the place of the
    // typing.
    if (fields.empty()) {
        keyEvent(win);
        return;
    }
    QWidget* field = fields[std::size_t(pick(int(fields.size())))];
    const QPoint p = field->mapTo(win, QPoint(pick(field->width()), pick(field->height())));
    if (!clientArea(win).contains(p)) {
        keyEvent(win);
        return;
    }
    log_.last() = win->objectName() + QStringLiteral(": click into ") + field->objectName() +
                  QStringLiteral(" at ") + where(p);
    press(win, p, false);
    QCoreApplication::processEvents();
    if (visibleWindow() != win)
        return;
    // The click may have landed on something over the field, or been refused the focus, so the
    // focus is read afresh. The text goes to the widget that has it, which need not be the one
    // that was clicked.
    QWidget* focus = QApplication::focusWidget();
    const ControlDesc* d = focus ? win->descOf(win->chainMember(focus)) : nullptr;
    if (!d || !isField(*d)) {
        log_.last() += QStringLiteral(", the focus is elsewhere: nothing typed");
        return;
    }
    QString text;
    // One to ten characters, each with 3 chances in 100 of being the emoji.
    for (int n = 1 + pick(10); n > 0; --n)
        text += chance(3) ? kEmoji : QString(kAlphabet.at(pick(int(kAlphabet.size()))));
    log_.last() += QStringLiteral(", type \"%1\"").arg(text);
    typeText(focus, text);
}

void Exerciser::windowEvent(ScreenWindow* win)
{
    const QString form = win->objectName();
    // Three cases in ten resize, two each minimize, maximize and restore, and one uses the close
    // box. Sizes run from 60x40 to 959x739, so controls are often cut off.
    switch (pick(10)) {
    case 0:
    case 1:
    case 2: {
        // A maximized window has no borders to drag: it is restored first.
        const QSize size(60 + pick(900), 40 + pick(700));
        log_.last() = form + QStringLiteral(": resize to %1x%2").arg(size.width()).arg(size.height());
        if (win->isMaximized()) {
            log_.last() += QStringLiteral(", restored first");
            win->showNormal();
        }
        win->resize(size);
        break;
    }
    case 3:
    case 4:
        log_.last() = form + QStringLiteral(": minimize");
        win->showMinimized();
        break;
    case 5:
    case 6:
        log_.last() = form + QStringLiteral(": maximize");
        win->showMaximized();
        break;
    case 7:
    case 8:
        log_.last() = form + QStringLiteral(": restore");
        win->showNormal();
        break;
    default:
        log_.last() = form + QStringLiteral(": close box");
        win->close();
        // The model follows the real close, so that check() can compare where both have ended up.
        model_->close(win->screen());
        break;
    }
}

// Puts a directory in the way of the description file, so that a save has to fail, or takes it
// away again. blocked_ follows the outcome of the disk operation and not the intent, because
// activated() relies on it to expect a message box. A saved file is removed first, as mkdir()
// fails on a path that exists.
void Exerciser::toggleBlocker()
{
    const QString diz = infosheet::descriptionFilePath();
    if (blocked_) {
        log_.last() = QStringLiteral("outside: remove the directory at ~/file_id.diz");
        blocked_ = !QDir().rmdir(diz);
    } else {
        log_.last() = QStringLiteral("outside: a directory at ~/file_id.diz");
        QFile::remove(diz);
        blocked_ = QDir().mkdir(diz);
    }
}

void Exerciser::visitEvent(ScreenWindow* win)
{
    // Every screen is reached by clicks from the start screen; one that is
    // not has lost the binding that leads to it.
    const std::vector<bool> reachable = model_->reachable();
    for (std::size_t i = 0; i < reachable.size(); ++i)
        if (!reachable[i]) {
            // This looks at the model's own tables, without touching the program. The text waits
            // in pending_ until check() returns it as the failure of this event.
            pending_ = QStringLiteral("no click leads from the start screen to ") +
                       forms::toQString(modelScreens_[i]->form);
            return;
        }
    clickEvent(win, true);
}

bool Exerciser::towardsGoal(ScreenWindow* win)
{
    // The way is worked out anew from the current screen and just its first step is taken, so the
    // random events in between cannot make it stale. It is empty on the goal screen itself, and
    // step() then chooses another event.
    const auto path = model_->pathTo(goal_, win->screen());
    if (!path || path->empty())
        return false;
    const ControlDesc& next = *path->front().control;
    // The path points into the model's tables, so the program's widget is found by name and index.
    QWidget* w = win->control(next.name, next.index);
    if (!w || !w->isVisibleTo(win))
        return false;
    const QPoint p = w->mapTo(win, QPoint(pick(w->width()), pick(w->height())));
    if (!clientArea(win).contains(p))
        return false;
    log_.last() = win->objectName() + QStringLiteral(": on the way to ") + forms::toQString(modelScreens_[std::size_t(goal_)]->form) +
                  QStringLiteral(", click at ") + where(p);
    press(win, p, false);
    return true;
}

// ---------------------------------------------------------------- outcomes

void Exerciser::activated(ScreenWindow* win, const ControlDesc& c, bool byMouse)
{
    // The model reads its own tables: the same row there.
    const forms::ScreenDesc& modelScreen = *modelScreens_[std::size_t(win->screen())];
    const ControlDesc* own = forms::findControl(modelScreen, c.name, c.index);
    // The program shows a control that the model does not know. The fault waits in pending_, as
    // this function returns nothing to its caller.
    if (!own) {
        pending_ = nameOf(win->desc(), c) + QStringLiteral(" is not in the model's tables");
        return;
    }
    // When the model refuses the action, nothing is counted and no save or message is expected.
    if (!model_->activate(win->screen(), *own))
        return;
    const QString name = nameOf(modelScreen, *own);
    ++stats_.activations;
    stats_.activated.insert(name);
    if (byMouse)
        stats_.clickedByMouse.insert(name);
    // An action of type Run is taken for a save. blocked_ cannot change within such an event, so
    // it decides here whether check() should find one more message box. The screen is kept for
    // checkSave() to read the fields from.
    if (own->click.type == forms::Action::Type::Run) {
        ++savesThisEvent_;
        savedScreen_ = win->screen();
        ++stats_.saves;
        if (blocked_) {
            ++messagesExpected_;
            ++stats_.failedSaves;
        }
    }
}

void Exerciser::documentOpened(const QString& document)
{
    // check() compares the whole list with the opener's, so the order and repeated documents
    // matter.
    documentsExpected_ << document;
    ++stats_.documents;
    stats_.documentsOpened.insert(document);
}

void Exerciser::resolvePopups()
{
    // A choice may bring up another popup, so the search is repeated, but at most four times, to
    // keep a popup that reopens itself from holding up the run.
    for (int guard = 0; guard < 4; ++guard) {
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return;
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            std::vector<QAction*> actions;
            for (QAction* a : menu->actions())
                if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu())
                    actions.push_back(a);
            if (!actions.empty() && chance(60)) {
                QAction* a = actions[std::size_t(pick(int(actions.size())))];
                log_.last() += QStringLiteral(", menu: ") + a->text();
                auto* container = qobject_cast<forms::LinkDocContainer*>(menu->parentWidget());
                // Noted before the key is sent, while the menu and its parent are sure to exist;
                // the choice may take them away.
                if (container && a->text() == QLatin1String("Open"))
                    documentOpened(container->document());
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
            } else {
                log_.last() += QStringLiteral(", menu dismissed");
                QTest::keyClick(menu, Qt::Key_Escape);
            }
        } else {
            // A combo box's list: an item chosen with the keys, or Esc.
            QWidget* view = popup->findChild<QAbstractItemView*>();
            // A popup without an item view gets the keys itself.
            if (!view)
                view = popup;
            if (chance(60)) {
                const int down = 1 + pick(3);
                log_.last() += QStringLiteral(", list: %1 down, Return").arg(down);
                for (int i = 0; i < down; ++i)
                    QTest::keyClick(view, Qt::Key_Down);
                QTest::keyClick(view, Qt::Key_Return);
            } else {
                log_.last() += QStringLiteral(", list dismissed");
                QTest::keyClick(view, Qt::Key_Escape);
            }
        }
        // A popup that ignored the keys is closed by force, or it would swallow the input of later
        // events. The comparison comes first because the popup may already be deleted, and it must
        // not be touched unless it is still the active one.
        if (popup == QApplication::activePopupWidget() && popup->isVisible()) {
            log_.last() += QStringLiteral(" (closed)");
            popup->close();
        }
    }
}

void Exerciser::settle()
{
    QCoreApplication::processEvents();
    // processEvents() by itself does not carry out a deleteLater() here, so these deletions are
    // forced. A window that was wrongly given up is then gone by the time check() looks for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScreenWindow* win = visibleWindow();
    if (win && !win->isMinimized() && QApplication::activeWindow() != win) {
        win->activateWindow();
        QCoreApplication::processEvents();
    }
}

// ---------------------------------------------------------------- invariants

QString Exerciser::check()
{
    // Faults noted during the event come first, and taking the text also clears it.
    if (!pending_.isEmpty())
        return std::exchange(pending_, QString());
    forms::Runtime& rt = harness_->rt();
    const forms::Registry& reg = rt.registry();

    if (model_->failed())
        return QStringLiteral("an action named a screen that does not exist");
    const std::string diff = navmodel::compare(*model_, reg);
    if (!diff.empty())
        return QStringLiteral("navigation: ") + QString::fromStdString(diff);

    int shown = 0;
    ScreenWindow* shownWindow = nullptr;
    for (std::size_t i = 0; i < programScreens_.size(); ++i) {
        if (ScreenWindow* w = rt.window(int(i)); w && w->isVisible()) {
            ++shown;
            shownWindow = w;
        }
    }
    // Both directions are tested: an ended program shows no window, and a running one shows
    // exactly one, which must be the very window of the model's visible screen.
    if (model_->ended()) {
        if (!harness_->ended())
            return QStringLiteral("the program has not ended");
        if (shown)
            return QStringLiteral("%1 is still visible after the end").arg(shownWindow->objectName());
    } else {
        if (harness_->ended())
            return QStringLiteral("the program ended");
        if (shown != 1)
            return QStringLiteral("%1 windows are visible").arg(shown);
        if (shownWindow != rt.window(model_->visible()))
            return QStringLiteral("the window of %1 is visible, not that of %2")
                .arg(shownWindow->objectName(), QString::fromStdString(model_->expected()));
        stats_.visible.insert(QString::fromStdString(model_->expected()));
    }

    for (std::size_t i = 0; i < programScreens_.size(); ++i) {
        const bool exists = reg.state(int(i)) != forms::RunState::NotCreated;
        const QString form = forms::toQString(programScreens_[i]->form);
        // A window is noted when its screen is first seen as created. recorded_ is needed beside
        // windows_, because a null QPointer alone cannot tell a window that was never created from
        // one that was destroyed. The second comparison catches a new window in the place of the
        // old.
        if (exists && !recorded_[i]) {
            windows_[i] = rt.window(int(i));
            recorded_[i] = true;
        }
        if (recorded_[i] && (windows_[i].isNull() || windows_[i] != rt.window(int(i))))
            return QStringLiteral("the window of %1 was destroyed or replaced").arg(form);
    }

    if (!model_->ended()) {
        // Hidden screens beyond the ones the policy keeps have given their
        // drawing buffers back.
        QStringList holding;
        for (std::size_t i = 0; i < programScreens_.size(); ++i) {
            const QBackingStore* store = rt.window(int(i)) ? rt.window(int(i))->backingStore() : nullptr;
            // A hidden screen counts if its backing store still has a size. With kept() at 2, a
            // third such screen is a failure.
            if (reg.state(int(i)) == forms::RunState::Hidden && store && !store->size().isEmpty())
                holding << forms::toQString(programScreens_[i]->form);
        }
        if (holding.size() > rt.bufferPolicy().kept())
            return QStringLiteral("%1 hidden screens hold drawing buffers (%2), %3 should")
                .arg(holding.size())
                .arg(holding.join(u','))
                .arg(rt.bufferPolicy().kept());
    }

    if (const QString lists = checkSheetLists(); !lists.isEmpty())
        return lists;

    // Both counts run from the start of the program, so a missing box and an unexpected one are
    // both caught. messagesSeen_ marks where this event's messages begin, so older ones are not
    // examined again.
    const QStringList& messages = harness_->messages();
    if (messages.size() != messagesExpected_)
        return QStringLiteral("%1 message boxes, %2 expected (one for each failed save): %3")
            .arg(messages.size())
            .arg(messagesExpected_)
            .arg(messages.mid(messagesSeen_).join(QStringLiteral(" | ")));
    for (qsizetype i = messagesSeen_; i < messages.size(); ++i)
        if (!messages[i].contains(infosheet::descriptionFilePath()))
            return QStringLiteral("the message of a failed save does not name the file: ") + messages[i];
    messagesSeen_ = int(messages.size());

    if (opener_.fileNames() != documentsExpected_)
        return QStringLiteral("documents opened: [%1], expected [%2]")
            .arg(opener_.fileNames().join(u','), documentsExpected_.join(u','));

    // While blocked, the message count above has already covered the save. Otherwise the file
    // itself is compared.
    if (savesThisEvent_ > 0 && !blocked_)
        if (const QString save = checkSave(); !save.isEmpty())
            return save;
    savesThisEvent_ = 0;
    return {};
}

// Relies on recorded_, which check() brings up to date beforehand; screens not yet created are
// skipped. The first sight of a list is stored, and later ones must equal it, so typing into a
// combo box must not add items. Lists named in kSheetLists must also hold the fixed items.
QString Exerciser::checkSheetLists()
{
    forms::Runtime& rt = harness_->rt();
    for (std::size_t i = 0; i < programScreens_.size(); ++i) {
        if (!recorded_[i])
            continue;
        const forms::ScreenDesc& s = *programScreens_[i];
        for (const ControlDesc& c : s.controls) {
            if (c.kind != Kind::ComboBox)
                continue;
            const auto* combo = qobject_cast<const QComboBox*>(rt.control(s.form, c.name, c.index));
            if (!combo)
                return nameOf(s, c) + QStringLiteral(" is not a combo box");
            const QString key = nameOf(s, c);
            const QStringList items = itemsOf(combo);
            auto it = lists_.constFind(key);
            if (it == lists_.constEnd())
                lists_.insert(key, items);
            else if (items != *it)
                return QStringLiteral("the list of %1 became [%2], it was [%3]")
                    .arg(key, items.join(u','), it->join(u','));
            for (const ExpectedList& e : kSheetLists)
                if (s.form == e.form && c.name == e.combo && items != e.items)
                    return QStringLiteral("the list of %1 holds [%2]").arg(key, items.join(u','));
        }
    }
    return {};
}

QString Exerciser::checkSave()
{
    // Reads the fields after the event, on the screen of the last save in it. The comparison holds
    // as long as nothing changes the texts between the save and this point.
    ScreenWindow* sheet = harness_->rt().window(savedScreen_);
    infosheet::SheetValues values;
    for (std::string_view name : infosheet::kFieldNames) {
        QWidget* field = sheet ? sheet->control(name) : nullptr;
        // A screen that lacks one of the fields is not the sheet, so its action wrote nothing to
        // compare, and that is no failure.
        if (!field)
            return {};  // a handler of another screen
        *values.find(name) = forms::fieldText(field);
    }
    QFile file(infosheet::descriptionFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Save File wrote no file: ") + file.errorString();
    const QByteArray bytes = file.readAll();
    const QByteArray expected = infosheet::describe(values);
    // Compares bytes, not text, so a difference in encoding or line ends counts too.
    if (bytes != expected)
        return QStringLiteral("the saved file (%1 bytes) is not the sheet's texts (%2 bytes)")
            .arg(bytes.size())
            .arg(expected.size());
    return {};
}

}  // namespace exerciser
