#include "runtime.h"

#include "documents.h"
#include "failure.h"
#include "keyguard.h"
#include "widgets.h"

#include <QApplication>
#include <QBackingStore>
#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

#include <string>

namespace forms {

namespace {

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
        combo->appendItem(toQString(item));
    }
    void message(std::string_view text) override { rt_.message(toQString(text)); }

private:
    Runtime& rt_;
    ScreenWindow& w_;
};

}  // namespace

Runtime::Runtime(std::span<const ScreenDesc* const> screens, Hooks hooks, QObject* parent)
    : QObject(parent), hooks_(std::move(hooks)), registry_(screens, *this), windows_(screens.size())
{
    keyGuard_ = std::make_unique<KeyGuard>();
    qApp->installEventFilter(keyGuard_.get());
    if (!hooks_.openFile)
        // Whether a browser came up is the desktop's business.
        hooks_.openFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    if (!hooks_.messageBox)
        hooks_.messageBox = [](const QString& text) {
            QMessageBox box(QMessageBox::Critical, toQString(kApplicationTitle), text, QMessageBox::Ok);
            box.exec();
        };
    if (!hooks_.end)
        hooks_.end = [this](int code) {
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
    hooks_.messageBox(text);
}

void Runtime::reportFailure(const QString& text)
{
    if (registry_.ended())
        return;
    hooks_.messageBox(text);
    ScreenWindow* w = visibleWindow();
    registry_.endProgram(w ? w->screen() : -1, 1);
}

void Runtime::openDocument(const QString& label)
{
    const DocumentCopy copy = writeOutDocument(label);
    if (!copy.ok) {
        message(copy.message);
        return;
    }
    hooks_.openFile(copy.path);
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
    // every control is repainted then anyway. Emptied, not shrunk: under X11
    // even a one-pixel buffer is a shared-memory segment of its own, made
    // with a round trip to the server.
    for (int s : bufferPolicy_.shown(screen))
        if (QBackingStore* store = windows_[s]->backingStore())
            store->resize(QSize(0, 0));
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
    hooks_.end(exitCode);
}

}  // namespace forms
