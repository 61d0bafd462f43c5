#include "keyguard.h"

#include "screenwindow.h"

#include <QKeyEvent>
#include <QPushButton>

namespace forms {

bool KeyGuard::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(obj);
    if (!widget)
        return false;
    auto* win = qobject_cast<ScreenWindow*>(widget->window());
    if (!win)
        return false;  // popups of combo boxes, message boxes
    // Act once per key: on the widget the key was sent to first, the
    // screen's focus widget (the screen itself when none has the focus).
    QWidget* focus = win->focusWidget();
    if (widget != (focus ? focus : win))
        return false;
    auto* key = static_cast<QKeyEvent*>(ev);
    const bool alt = key->modifiers() & Qt::AltModifier;
    QWidget* member = win->chainMember(focus);
    const ControlDesc* d = member ? win->descOf(member) : nullptr;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        win->stepFocus(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (alt)
            return true;
        if (d && d->kind == Kind::Button) {
            static_cast<QPushButton*>(member)->click();
            return true;
        }
        // A multi-line box takes Enter as a new line, a container opens
        // its document; anywhere else Enter presses nothing.
        return !(d && ((d->kind == Kind::TextBox && d->multiLine) || d->kind == Kind::LinkDoc));
    case Qt::Key_Escape:
        return true;
    default:
        break;
    }
    // No caption holds an access key: Alt with a letter, digit or sign
    // does nothing and types nothing.
    return alt && !key->text().isEmpty() && key->text().front().isPrint();
}

}  // namespace forms
