#include "runtime.h"

#include "failure.h"
#include "widgets.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPixmap>

#include <algorithm>

namespace forms {

namespace {

ContainerFactory gContainerFactory = nullptr;

}  // namespace

// ---------------------------------------------------------------- conversions

QColor toQColor(Color c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QString fontFamily(std::string_view name)
{
    if (name == "MS Sans Serif")
        return QStringLiteral("Liberation Sans");
    if (name == "MS Serif" || name == "Times New Roman")
        return QStringLiteral("Liberation Serif");
    return forms::toQString(name);
}

int pixelSize(double points)
{
    // 96 dots per inch: 72 points make 96 pixels. 8.25 pt is 11 px, 9.75 is
    // 13, 12 is 16, 13.5 is 18, 15 is 20 and 15.75 is 21.
    return int(points * 96.0 / 72.0);
}

QFont toQFont(const Font& f)
{
    QFont font(fontFamily(f.name));
    font.setPixelSize(pixelSize(f.points));
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    // The Liberation faces run a little wider than the faces these screens
    // were laid out in; at 97% of their width the fixed texts fit their labels.
    font.setStretch(kFontStretch);
    font.setStyleStrategy(QFont::PreferMatch);
    return font;
}

void setContainerFactory(ContainerFactory factory)
{
    gContainerFactory = factory;
}

namespace {

// Reads a picture or icon of the program the first time it is asked for.
template <class T> T loadOnce(std::string_view resource, const char* what)
{
    static QHash<QString, T> cache;
    const QString key = toQString(resource);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    T loaded(key);
    if (loaded.isNull())
        throw Failure(std::string("Cannot load ") + what + " " + std::string(resource));
    cache.insert(key, loaded);
    return loaded;
}

}  // namespace

QPixmap Pictures::pixmap(std::string_view resource)
{
    return loadOnce<QPixmap>(resource, "picture");
}

QIcon Pictures::icon(std::string_view resource)
{
    return loadOnce<QIcon>(resource, "icon");
}

// ---------------------------------------------------------------- keyboard

namespace {

// Keys of every screen: Tab and Shift+Tab follow the tab indexes, Enter
// presses the focused button, Esc and Alt with a letter do nothing.
class KeyGuard : public QObject {
public:
    KeyGuard() : QObject(nullptr) {}

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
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
};

// Gives handlers the texts and lists of their screen.
class WindowAccess : public ScreenAccess {
public:
    WindowAccess(Runtime& rt, ScreenWindow& w) : rt_(rt), w_(w) {}
    std::string text(std::string_view control) const override
    {
        return fieldText(w_.control(control)).toStdString();
    }
    void addItem(std::string_view control, std::string_view item) override
    {
        auto* combo = qobject_cast<ComboWidget*>(w_.control(control));
        if (!combo)
            throw Failure("No combo box named " + std::string(control));
        combo->appendItem(forms::toQString(item));
    }
    void message(std::string_view text) override { rt_.message(forms::toQString(text)); }

private:
    Runtime& rt_;
    ScreenWindow& w_;
};

}  // namespace

// ---------------------------------------------------------------- screen window

ScreenWindow::ScreenWindow(Runtime& rt, int screen) : QWidget(nullptr), rt_(rt), screen_(screen)
{
    const ScreenDesc& d = desc();
    setObjectName(forms::toQString(d.form));
    setWindowTitle(forms::toQString(d.caption));
    setWindowIcon(Pictures::icon(d.icon.empty() ? kProgramIcon : d.icon));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(d.back));
    setPalette(pal);
    setAutoFillBackground(true);
    setGeometry(pixels(d.client.left), pixels(d.client.top), pixels(d.client.width), pixels(d.client.height));

    // Frames first, so that their children have a parent to go into.
    auto make = [&](const ControlDesc& c, QWidget* parent) -> QWidget* {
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
        case Kind::LinkDoc:
            if (!gContainerFactory)
                throw Failure("No link-document container for " + std::string(c.name));
            return gContainerFactory(c, parent);
        }
        return nullptr;
    };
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

// ---------------------------------------------------------------- run time

Runtime::Runtime(std::span<const ScreenDesc* const> screens, QObject* parent)
    : QObject(parent), registry_(screens, *this), windows_(screens.size()), loadCounts_(screens.size(), 0)
{
    keyGuard_ = std::make_unique<KeyGuard>();
    qApp->installEventFilter(keyGuard_.get());
    messageBox = [](const QString& text) {
        QMessageBox box(QMessageBox::Critical, forms::toQString(kApplicationTitle), text, QMessageBox::Ok);
        box.exec();
    };
    onEnd = [this](int code) {
        for (auto& w : windows_)
            if (w)
                w->hide();
        QCoreApplication::exit(code);
    };
}

Runtime::~Runtime()
{
    qApp->removeEventFilter(keyGuard_.get());
}

template <class F> void Runtime::guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        reportFailure(QString::fromUtf8(e.what()));
    }
}

void Runtime::start()
{
    guarded([this] { registry_.start(); });
}

ScreenWindow* Runtime::window(int screen) const
{
    return screen >= 0 && std::size_t(screen) < windows_.size() ? windows_[screen].get() : nullptr;
}

ScreenWindow* Runtime::window(std::string_view form) const
{
    return window(registry_.indexOf(form));
}

ScreenWindow* Runtime::visibleWindow() const
{
    for (std::size_t i = 0; i < windows_.size(); ++i)
        if (registry_.state(int(i)) == RunState::Visible)
            return windows_[i].get();
    return nullptr;
}

QWidget* Runtime::control(std::string_view form, std::string_view name, int index) const
{
    ScreenWindow* w = window(form);
    return w ? w->control(name, index) : nullptr;
}

void Runtime::click(ScreenWindow& w, const ControlDesc& control)
{
    guarded([&] {
        WindowAccess access(*this, w);
        registry_.click(w.screen(), control, access);
    });
}

void Runtime::message(const QString& text)
{
    messageBox(text);
}

void Runtime::reportFailure(const QString& text)
{
    if (registry_.ended())
        return;
    messageBox(text);
    ScreenWindow* w = visibleWindow();
    registry_.endProgram(w ? w->screen() : -1, 1);
}

void Runtime::create(int screen)
{
    windows_[screen] = std::make_unique<ScreenWindow>(*this, screen);
}

void Runtime::load(int screen)
{
    const ScreenDesc& d = registry_.desc(screen);
    if (!d.load)
        return;
    ++loadCounts_[screen];
    WindowAccess access(*this, *windows_[screen]);
    d.load(access);
}

void Runtime::show(int screen, bool firstShowing)
{
    ScreenWindow& w = *windows_[screen];
    if (firstShowing && w.desc().state == WindowState::Maximized)
        w.setWindowState(Qt::WindowMaximized);
    // Hidden screens beyond the ones the policy keeps give their drawing
    // buffers back; they are made again when those screens are shown, and
    // every control is repainted then anyway.
    for (int s : bufferPolicy_.shown(screen))
        if (QBackingStore* store = windows_[s]->backingStore())
            store->resize(QSize(1, 1));
    w.setVisible(true);
    w.raise();
    w.activateWindow();
    if (firstShowing)
        w.placeInitialFocus();
}

void Runtime::hide(int screen)
{
    // A hidden screen keeps its controls, texts, place, size and state, and
    // its drawing buffer as long as the policy keeps it.
    windows_[screen]->hide();
    bufferPolicy_.hidden(screen);
}

void Runtime::end(int exitCode)
{
    onEnd(exitCode);
}

}  // namespace forms
