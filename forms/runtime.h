// The forms run time: builds Qt windows and widgets from the screen
// descriptions and carries out the registry's actions on them.
#pragma once

#include "bufferpolicy.h"
#include "conversions.h"
#include "forms.h"
#include "picturecache.h"
#include "registry.h"
#include "screenwindow.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace forms {

// What the run time hands to the world outside it. Each hook left empty
// takes the program's own: the opener hands a written-out link document to
// the desktop's program for the file type (QDesktopServices::openUrl), the
// message box is a modal QMessageBox captioned "Kestrune", the end hides
// every window and quits the event loop with the exit code.
struct Hooks {
    std::function<void(const QString& filePath)> openFile{};
    std::function<void(const QString& text)> messageBox{};
    std::function<void(int exitCode)> end{};
};

class Runtime : public QObject, private ScreenHost {
    Q_OBJECT
public:
    explicit Runtime(std::span<const ScreenDesc* const> screens, Hooks hooks = {}, QObject* parent = nullptr);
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

    // Which hidden screens keep their drawing buffers. Replace it while no
    // screen is hidden to keep another number (the benchmarks do).
    BufferPolicy& bufferPolicy() { return bufferPolicy_; }
    const BufferPolicy& bufferPolicy() const { return bufferPolicy_; }

    // Writes the link document out and hands it to the opener; one that
    // cannot be written out is named in the message box, and the program
    // goes on.
    void openDocument(const QString& label);

private:
    void create(int screen) override;
    void load(int screen) override;
    void show(int screen, bool firstShowing) override;
    void hide(int screen) override;
    void end(int exitCode) override;
    template <class F> void guarded(F&& f);

    Hooks hooks_;
    Registry registry_;
    std::vector<std::unique_ptr<ScreenWindow>> windows_;
    BufferPolicy bufferPolicy_;
    std::unique_ptr<QObject> keyGuard_;
};

}  // namespace forms
