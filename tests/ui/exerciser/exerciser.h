// A seeded random user for the real program, offscreen: clicks and
// double-clicks anywhere on the visible screen, keys, typing, window sizes
// and states, right-click menus, the close box. After every event it checks
// the program against the navigation model and a few invariants; a failure
// names the seed and the event, and the same seed replays the same run.
#pragma once

#include "harness.h"
#include "recording_opener.h"
#include "navigation_model.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <random>
#include <vector>

namespace exerciser {

struct Stats {
    int events = 0;
    int restarts = 0;
    int activations = 0;  // bound actions that ran
    int documents = 0;
    int saves = 0;
    int failedSaves = 0;
    QSet<QString> visible;          // forms seen as the visible screen
    QSet<QString> activated;        // bindings whose action ran, "Form.Control"
    QSet<QString> clickedByMouse;   // bindings whose action ran from a mouse click
    QSet<QString> documentsOpened;  // documents handed to the desktop
};

class Exerciser {
public:
    // The program runs `program`; the model reads `model` (the same tables,
    // or the real ones beside an altered copy). Files go to `home`, which is
    // HOME for the program; the documents it opens go to `opener`.
    Exerciser(std::uint64_t seed, navmodel::Screens program, navmodel::Screens model, QString home,
              testing::RecordingOpener& opener);
    ~Exerciser();

    // Runs `events` events, or up to the first one that breaks an invariant.
    // Returns false on a failure; failure() then describes it.
    bool run(int events);
    const QString& failure() const { return failure_; }
    const Stats& stats() const { return stats_; }

private:
    // Random choices.
    int pick(int n);
    bool chance(int percent);

    void startProgram();
    forms::ScreenWindow* visibleWindow() const;

    // One random event, described in log_.
    void step();
    void clickEvent(forms::ScreenWindow* win, bool aimed);
    void doubleClickEvent(forms::ScreenWindow* win);
    void rightClickEvent(forms::ScreenWindow* win);
    void keyEvent(forms::ScreenWindow* win);
    void typeEvent(forms::ScreenWindow* win);
    void windowEvent(forms::ScreenWindow* win);
    void toggleBlocker();
    void visitEvent(forms::ScreenWindow* win);
    // A click on the next control of the model's way to the goal screen;
    // false when there is no such way.
    bool towardsGoal(forms::ScreenWindow* win);

    QPoint randomPoint(forms::ScreenWindow* win, bool aimed);
    // Where a press at p of the window goes, and p in that widget.
    QWidget* widgetAt(forms::ScreenWindow* win, QPoint p, QPoint* local) const;
    // Press and release at p of the window; a double-click's second half
    // when `second` is set.
    void press(forms::ScreenWindow* win, QPoint p, bool second);
    // The bound action of a control ran, if its screen was the visible one.
    void activated(forms::ScreenWindow* win, const forms::ControlDesc& c, bool byMouse);
    void documentOpened(const QString& document);
    // Chooses in an open popup (menu or list), or dismisses it.
    void resolvePopups();
    // What the window system does once a popup has gone: activates the screen.
    void settle();

    // The invariants; "" when they hold.
    QString check();
    QString checkSheetLists();
    QString checkSave();

    std::uint64_t seed_;
    navmodel::Screens programScreens_;
    navmodel::Screens modelScreens_;
    QString home_;
    testing::RecordingOpener& opener_;
    std::mt19937_64 rng_;

    std::unique_ptr<testing::Harness> harness_;
    std::unique_ptr<navmodel::NavigationModel> model_;
    std::vector<QPointer<forms::ScreenWindow>> windows_;  // each created window, once created
    std::vector<bool> recorded_;
    QMap<QString, QStringList> lists_;  // "Form.Combo" -> items at creation
    int messagesSeen_ = 0;
    int messagesExpected_ = 0;
    int savesThisEvent_ = 0;
    int savedScreen_ = -1;
    QStringList documentsExpected_;
    bool blocked_ = false;  // a directory stands where the description file goes
    int goal_ = 0;          // the screen this program's user is heading for
    QTimer popupTimer_;

    QStringList log_;  // the latest events
    QString pending_;  // a fault found while an event ran
    QString failure_;
    Stats stats_;
};

}  // namespace exerciser
