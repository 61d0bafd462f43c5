// Qt side of the benchmark helpers: seeing when a window has been painted.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace perf {

// Counts the paint events that top-level windows receive themselves (their
// children are painted in the same pass, right after them). Installed on the
// application, so that it sees a window's first paint however it comes:
// from an expose of the platform or from an update request.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    int paints(const QWidget* window) const { return counts_.value(window); }
    // Called at the start of every window paint, before the window draws.
    std::function<void(QWidget* window)> onPaint;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() == QEvent::Paint && obj->isWidgetType()) {
            auto* w = static_cast<QWidget*>(obj);
            if (w->isWindow()) {
                ++counts_[w];
                if (onPaint)
                    onPaint(w);
            }
        }
        return false;
    }

private:
    QHash<const QWidget*, int> counts_;
};

// Returns once `window` has been painted (again): a synchronous repaint()
// where the platform allows it, otherwise the event loop runs until the
// window's expose has been handled. False when no paint came within the
// timeout. `waited` tells which of the two it took.
inline bool paintNow(QWidget* window, PaintWatch& watch, bool* waited = nullptr, int timeoutMs = 5000)
{
    const int before = watch.paints(window);
    window->repaint();
    if (waited)
        *waited = false;
    if (watch.paints(window) > before)
        return true;
    if (waited)
        *waited = true;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto previous = watch.onPaint;
    watch.onPaint = [&](QWidget* w) {
        if (previous)
            previous(w);
        // Quits once the event that paints the window has been handled whole.
        if (w == window)
            loop.quit();
    };
    timeout.start(timeoutMs);
    if (watch.paints(window) == before)
        loop.exec();
    watch.onPaint = previous;
    return watch.paints(window) > before;
}

}  // namespace perf
