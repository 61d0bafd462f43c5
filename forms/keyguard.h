// The keys of every screen: Tab and Shift+Tab follow the tab indexes, Enter
// presses the focused button, Esc and Alt with a printable key do nothing.
// Installed on the application by the run time.
#pragma once

#include <QObject>

namespace forms {

class KeyGuard : public QObject {
public:
    KeyGuard() : QObject(nullptr) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
};

}  // namespace forms
