/*
 * Drives a real forms::Runtime from a test: it starts the screens, sends mouse and key events
 * through QTest and reads back what became visible or was recorded. The constructor hands the run
 * time hooks that write to this object, so an opened file, a message or the end of the program
 * turns into data the test can query. Pending events are processed after input is sent, so a check
 * right after it sees the result.
 */
#include "harness.h"

#include "screens.h"
#include "widgets.h"

namespace testing {

Harness::Harness() : Harness(app::screenRegistry()) {}

// The comma expression prepares the application before the run time is built. messages_ and
// endCode_ are declared after rt_ and so initialised after it; the hooks may therefore first be
// called from start(), not from the Runtime constructor.
Harness::Harness(std::span<const forms::ScreenDesc* const> screens, RecordingOpener* opener)
    : opener_(opener ? opener : &ownOpener_),
      rt_((app::prepareApplication(), screens), forms::Hooks{
              .openFile = opener_->hook(),
              .messageBox = [this](const QString& text) { messages_ << text; },
              .end =
                  [this](int code) {
                      endCode_ = code;
                      // Once the end is recorded no screen stays visible, so visibleForm() gives
                      // an empty string.
                      for (std::size_t i = 0; i < rt_.registry().screens().size(); ++i)
                          if (auto* w = rt_.window(int(i)))
                              w->hide();
                  },
          })
{
    rt_.start();
    QCoreApplication::processEvents();
}

QString Harness::visibleForm() const
{
    QString found;
    int n = 0;
    for (std::size_t i = 0; i < rt_.registry().screens().size(); ++i) {
        auto* w = rt_.window(int(i));
        if (w && w->isVisible()) {
            found = w->objectName();
            ++n;
        }
    }
    return n > 1 ? QStringLiteral("<several>") : found;
}

QWidget* Harness::control(const char* form, const char* name, int index) const
{
    return rt_.control(form, name, index);
}

QString Harness::focusName() const
{
    forms::ScreenWindow* w = rt_.visibleWindow();
    if (!w)
        return {};
    QWidget* m = w->chainMember(w->focusWidget());
    return m ? m->objectName() : QString();
}

forms::ScreenWindow* Harness::showScreen(const char* form)
{
    auto& r = rt_.registry();
    if (visibleForm() != QLatin1String(form))
        r.navigate(r.indexOf(visibleForm().toStdString()), form);
    QCoreApplication::processEvents();
    return rt_.window(form);
}

infosheet::SheetValues Harness::sheetValues() const
{
    infosheet::SheetValues v;
    for (std::string_view name : infosheet::kFieldNames)
        *v.find(name) = forms::fieldText(rt_.control("ProgInfo", name));
    return v;
}

void Harness::click(const char* form, const char* name, int index)
{
    QWidget* w = control(form, name, index);
    // QVERIFY2 returns from this method alone: the failure is recorded, but the calling test runs
    // on unless it checks.
    QVERIFY2(w, qPrintable(QStringLiteral("no control %1.%2").arg(form, name)));
    clickAt(w, w->rect().center());
}

void Harness::clickAt(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    QTest::mouseClick(w, button, Qt::NoModifier, pos);
    QCoreApplication::processEvents();
}

void Harness::doubleClickAt(QWidget* w, QPoint pos)
{
    // What a user's double-click delivers: press, release, double-click, release.
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, pos);
    QCoreApplication::processEvents();
}

void Harness::key(int key, Qt::KeyboardModifiers mods)
{
    forms::ScreenWindow* win = rt_.visibleWindow();
    QWidget* target = QApplication::focusWidget();
    // Without a focus widget in the visible screen, the key goes to the one that screen remembers,
    // or else to the window itself.
    if (!target || (win && target->window() != win))
        target = win ? (win->focusWidget() ? win->focusWidget() : win) : nullptr;
    if (!target)
        return;
    QTest::keyClick(target, Qt::Key(key), mods);
    QCoreApplication::processEvents();
}

void Harness::type(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (target)
        QTest::keyClicks(target, text);
    QCoreApplication::processEvents();
}

}  // namespace testing
