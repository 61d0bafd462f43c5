#include "screenwindow.h"

#include "conversions.h"
#include "failure.h"
#include "linkdoc.h"
#include "look.h"
#include "picturecache.h"
#include "runtime.h"
#include "widgets.h"

#include <QCloseEvent>

#include <algorithm>
#include <string>

namespace forms {

ScreenWindow::ScreenWindow(Runtime& rt, int screen) : QWidget(nullptr), rt_(rt), screen_(screen)
{
    const ScreenDesc& d = desc();
    setObjectName(toQString(d.form));
    setWindowTitle(toQString(d.caption));
    setWindowIcon(PictureCache::icon(d.icon));
    // The controls take the system colours from here; the screen's own
    // background is the table's.
    QPalette pal = classicPalette();
    pal.setColor(QPalette::Window, toQColor(d.back));
    setPalette(pal);
    setAutoFillBackground(true);
    setGeometry(pixelRect(d.client));

    // Frames first, so that their children have a parent to go into.
    for (const ControlDesc& c : d.controls)
        if (c.frame.empty())
            controls_.emplace_back(&c, make(c, this));
    for (const ControlDesc& c : d.controls) {
        if (c.frame.empty())
            continue;
        QWidget* frame = control(c.frame);
        if (!frame)
            throw Failure("No frame named " + std::string(c.frame) + " on " + std::string(d.form));
        controls_.emplace_back(&c, make(c, frame));
    }
    // Stacking order: the first control of the list lies on top.
    for (auto it = d.controls.rbegin(); it != d.controls.rend(); ++it)
        if (QWidget* w = control(it->name, it->index))
            w->raise();

    for (const ControlDesc* c : tabOrder(d))
        tabChain_.push_back(control(c->name, c->index));
    for (std::size_t i = 1; i < tabChain_.size(); ++i)
        QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

QWidget* ScreenWindow::make(const ControlDesc& c, QWidget* parent)
{
    switch (c.kind) {
    case Kind::Label:
        return new LabelWidget(c, parent);
    case Kind::Button: {
        auto* b = new ButtonWidget(c, parent);
        QObject::connect(b, &QPushButton::clicked, this, [this, &c] { rt_.click(*this, c); });
        return b;
    }
    case Kind::Picture: {
        auto* p = new PictureWidget(c, parent);
        QObject::connect(p, &PictureWidget::clicked, this, [this, &c] { rt_.click(*this, c); });
        return p;
    }
    case Kind::Frame:
        return new FrameWidget(c, parent);
    case Kind::TextBox:
        if (c.multiLine)
            return new MultiLineBox(c, parent);
        return new LineBox(c, parent);
    case Kind::ComboBox:
        return new ComboWidget(c, parent);
    case Kind::LinkDoc: {
        auto* l = new LinkDocContainer(c, parent);
        QObject::connect(l, &LinkDocContainer::openRequested, this,
                         [this, l] { rt_.openDocument(l->document()); });
        return l;
    }
    }
    return nullptr;
}

const ScreenDesc& ScreenWindow::desc() const
{
    return rt_.registry().desc(screen_);
}

QWidget* ScreenWindow::control(std::string_view name, int index) const
{
    for (const auto& [d, w] : controls_)
        if (d->name == name && d->index == index)
            return w;
    return nullptr;
}

const ControlDesc* ScreenWindow::descOf(const QWidget* w) const
{
    for (const auto& [d, cw] : controls_)
        if (cw == w)
            return d;
    return nullptr;
}

QWidget* ScreenWindow::chainMember(QWidget* w) const
{
    for (; w && w != this; w = w->parentWidget())
        if (std::find(tabChain_.begin(), tabChain_.end(), w) != tabChain_.end())
            return w;
    return nullptr;
}

void ScreenWindow::stepFocus(bool forward)
{
    if (tabChain_.empty())
        return;
    const auto n = std::ptrdiff_t(tabChain_.size());
    auto it = std::find(tabChain_.begin(), tabChain_.end(), chainMember(focusWidget()));
    std::ptrdiff_t i = it == tabChain_.end() ? (forward ? -1 : 0) : it - tabChain_.begin();
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    tabChain_[i]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ScreenWindow::placeInitialFocus()
{
    if (!tabChain_.empty())
        tabChain_.front()->setFocus(Qt::OtherFocusReason);
}

void ScreenWindow::closeEvent(QCloseEvent* e)
{
    // The close box ends the program, as the end-program action does, so that
    // the program never runs on with no screen visible.
    e->ignore();
    rt_.registry().endProgram(screen_);
}

}  // namespace forms
