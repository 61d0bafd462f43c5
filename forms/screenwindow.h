// One top-level window of a screen: its controls built from the screen's
// description, placed absolutely, with the screen's tab chain.
#pragma once

#include "forms.h"

#include <QWidget>

#include <string_view>
#include <utility>
#include <vector>

namespace forms {

class Runtime;

class ScreenWindow : public QWidget {
    Q_OBJECT
public:
    ScreenWindow(Runtime& rt, int screen);
    int screen() const { return screen_; }
    const ScreenDesc& desc() const;
    QWidget* control(std::string_view name, int index = kNoIndex) const;
    const ControlDesc* descOf(const QWidget* w) const;
    // Focusable widgets in tab order.
    const std::vector<QWidget*>& tabChain() const { return tabChain_; }
    // Moves the focus one step along the tab chain.
    void stepFocus(bool forward);
    // The chain member that holds w (w itself or one of its ancestors), or null.
    QWidget* chainMember(QWidget* w) const;
    void placeInitialFocus();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QWidget* make(const ControlDesc& c, QWidget* parent);

    Runtime& rt_;
    int screen_;
    std::vector<std::pair<const ControlDesc*, QWidget*>> controls_;
    std::vector<QWidget*> tabChain_;
};

}  // namespace forms
