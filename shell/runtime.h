// The forms run time: builds Qt windows and widgets from the screen
// descriptions and carries out the registry's actions on them.
#pragma once

#include "bufferpolicy.h"
#include "forms.h"
#include "registry.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace forms {

// Conversions, done here and nowhere else.
constexpr int pixels(int twips) { return twips / 15; }
// A description's UTF-8 text as a QString.
inline QString toQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
QColor toQColor(Color c);
// "MS Sans Serif" becomes Liberation Sans, "MS Serif" and "Times New Roman"
// Liberation Serif; points become pixels at 96 dots per inch.
QString fontFamily(std::string_view name);
int pixelSize(double points);
inline constexpr int kFontStretch = 97;
QFont toQFont(const Font& f);

// Makes the widget of a link-document container (guide::installLinkDocuments
// sets it). A screen with such a container fails to be created without one.
using ContainerFactory = QWidget* (*)(const ControlDesc& desc, QWidget* parent);
void setContainerFactory(ContainerFactory factory);

// Decoded pictures and icons of the program, read once.
class Pictures {
public:
    static QPixmap pixmap(std::string_view resource);  // throws Failure when unreadable
    static QIcon icon(std::string_view resource);
};

class Runtime;

// One top-level window of a screen.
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
    friend class Runtime;
    Runtime& rt_;
    int screen_;
    std::vector<std::pair<const ControlDesc*, QWidget*>> controls_;
    std::vector<QWidget*> tabChain_;
};

class Runtime : public QObject, private ScreenHost {
    Q_OBJECT
public:
    explicit Runtime(std::span<const ScreenDesc* const> screens, QObject* parent = nullptr);
    ~Runtime() override;

    Registry& registry() { return registry_; }
    const Registry& registry() const { return registry_; }

    // Start-up: the first screen of the registry, shown.
    void start();

    // The window of a created screen, or null.
    ScreenWindow* window(int screen) const;
    ScreenWindow* window(std::string_view form) const;
    // The one visible screen's window, or null.
    ScreenWindow* visibleWindow() const;
    QWidget* control(std::string_view form, std::string_view name, int index = kNoIndex) const;

    // Runs the click action bound to a control. Failures go to the report.
    void click(ScreenWindow& w, const ControlDesc& control);
    // Shows the "Kestrune" message box; the program goes on.
    void message(const QString& text);
    // Shows the "Kestrune" message box naming the failure, then ends the program.
    void reportFailure(const QString& text);

    // Test doubles. By default the message box is a modal QMessageBox and the
    // end hides every window and quits the event loop with the exit code.
    std::function<void(const QString&)> messageBox;
    std::function<void(int exitCode)> onEnd;

    // Counts how often a screen's load action ran.
    int loadCount(int screen) const { return loadCounts_[screen]; }

    // Which hidden screens keep their drawing buffers. Replace it while no
    // screen is hidden to keep another number (the benchmarks do).
    BufferPolicy& bufferPolicy() { return bufferPolicy_; }
    const BufferPolicy& bufferPolicy() const { return bufferPolicy_; }

private:
    void create(int screen) override;
    void load(int screen) override;
    void show(int screen, bool firstShowing) override;
    void hide(int screen) override;
    void end(int exitCode) override;
    template <class F> void guarded(F&& f);

    Registry registry_;
    std::vector<std::unique_ptr<ScreenWindow>> windows_;
    std::vector<int> loadCounts_;
    BufferPolicy bufferPolicy_;
    std::unique_ptr<QObject> keyGuard_;
};

}  // namespace forms
