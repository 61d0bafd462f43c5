// A running program for ui tests: the real run time over the real screens,
// with the message box and the end of the program recorded instead of shown.
#pragma once

#include "fields.h"
#include "recording_opener.h"
#include "runtime.h"

#include <QApplication>
#include <QStringList>
#include <QTest>

#include <span>

namespace testing {

class Harness {
public:
    // The fifteen screens of the program, or a set of the test's own. The
    // documents the program opens go to opener, or to the harness's own.
    Harness();
    explicit Harness(std::span<const forms::ScreenDesc* const> screens, RecordingOpener* opener = nullptr);

    forms::Runtime& rt() { return rt_; }

    // Name of the one visible screen; "" when none is, "<several>" when more are.
    QString visibleForm() const;
    forms::ScreenWindow* window(const char* form) const { return rt_.window(form); }
    QWidget* control(const char* form, const char* name, int index = forms::kNoIndex) const;
    // objectName of the chain member that has the focus in the visible screen.
    QString focusName() const;

    // Shows form in place of the visible screen, as a navigation does, and
    // returns its window (null when there is no such screen).
    forms::ScreenWindow* showScreen(const char* form);
    // The description sheet's current texts, as "Save File" takes them.
    infosheet::SheetValues sheetValues() const;

    // The user's input, sent where a user's would go.
    void click(const char* form, const char* name, int index = forms::kNoIndex);
    void clickAt(QWidget* w, QPoint pos, Qt::MouseButton button = Qt::LeftButton);
    void doubleClickAt(QWidget* w, QPoint pos);
    void key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    void type(const QString& text);

    bool ended() const { return endCode_ >= 0; }
    int endCode() const { return endCode_; }
    const QStringList& messages() const { return messages_; }
    RecordingOpener& opener() { return *opener_; }

private:
    RecordingOpener ownOpener_;
    RecordingOpener* opener_;
    forms::Runtime rt_;
    QStringList messages_;
    int endCode_ = -1;
};

}  // namespace testing
