// Screens shown again after their drawing buffers were given back, or kept,
// through the real widgets offscreen: each shows the pixels it showed when
// it was hidden, and the sheet keeps its texts, choices, focus and state.
#include "harness.h"
#include "widgets.h"

#include <QBackingStore>
#include <QComboBox>
#include <QScreen>
#include <QTest>

#include <functional>
#include <map>

using testing::Harness;

namespace {

// What the window puts on the screen once its pending paints are done: the
// offscreen platform's grab reads the window's drawing buffer.
QImage presented(QWidget* w)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool holdsBuffer(QWidget* w)
{
    const QBackingStore* store = w->backingStore();
    return store && store->size() == w->size();
}

bool dropped(QWidget* w)
{
    const QBackingStore* store = w->backingStore();
    return store && store->size().isEmpty();
}

// What a screen showed, and where its focus was, when it was left.
struct Seen {
    QImage pixels;
    QString focus;
    QRect geometry;
    Qt::WindowStates state;
};

}  // namespace

class DrawingBuffersTest : public QObject {
    Q_OBJECT

    Harness* h_ = nullptr;
    std::map<int, Seen> seen_;
    int keptReturns_ = 0, droppedReturns_ = 0;

    forms::Registry& reg() { return h_->rt().registry(); }
    int visible() { return h_->rt().visibleWindow()->screen(); }
    QString form(int screen) { return forms::toQString(reg().desc(screen).form); }

    // Leaves the visible screen for `screen`, as its navigation does.
    // `atShowing`, when given, runs right after the screen was shown, before
    // anything is painted.
    void go(int screen, const std::function<void()>& atShowing = {})
    {
        reg().hide(visible());
        reg().show(screen);
        if (atShowing)
            atShowing();
        QCoreApplication::processEvents();
        QCOMPARE(h_->visibleForm(), form(screen));
    }
    Seen look()
    {
        forms::ScreenWindow* w = h_->rt().visibleWindow();
        return {presented(w), h_->focusName(), w->geometry(), w->windowState()};
    }
    // Comes back to `screen` and compares it with what it showed when left;
    // counts whether its buffer had been kept or given back.
    void comeBack(int screen)
    {
        forms::ScreenWindow* w = h_->rt().window(screen);
        QVERIFY(w);
        const bool kept = h_->rt().bufferPolicy().keeps(screen);
        ++(kept ? keptReturns_ : droppedReturns_);
        bool asKept = false;
        go(screen, [&] { asKept = kept ? holdsBuffer(w) : dropped(w); });
        QVERIFY2(asKept, qPrintable(form(screen) + (kept ? " lost its buffer" : " kept its buffer")));
        const Seen now = look();
        QVERIFY2(holdsBuffer(w), qPrintable(form(screen)));
        const Seen& before = seen_.at(screen);
        QCOMPARE(now.focus, before.focus);
        QCOMPARE(now.geometry, before.geometry);
        QCOMPARE(now.state, before.state);
        QVERIFY2(now.pixels == before.pixels,
                 qPrintable(form(screen) + (kept ? " (kept)" : " (given back)") + " shows other pixels"));
        // And those are the screen's own rendering, not a stale frame.
        QCOMPARE(now.pixels, w->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    void fillSheet()
    {
        h_->type("Spelling Bee");  // into the first field, which has the focus
        h_->control("ProgInfo", "Ldesc")->setFocus();
        h_->type("one");
        h_->key(Qt::Key_Return);
        h_->type("two");
        qobject_cast<QComboBox*>(h_->control("ProgInfo", "Combo2"))->setCurrentIndex(1);
        h_->control("ProgInfo", "Combo1")->setFocus();
        h_->type("BeOS");
    }
    void checkSheet()
    {
        QCOMPARE(forms::fieldText(h_->control("ProgInfo", "Pname")), QString("Spelling Bee"));
        QCOMPARE(forms::fieldText(h_->control("ProgInfo", "Ldesc")), QString("one\r\ntwo"));
        QCOMPARE(forms::fieldText(h_->control("ProgInfo", "Combo1")), QString("BeOS"));
        auto* combo2 = qobject_cast<QComboBox*>(h_->control("ProgInfo", "Combo2"));
        QCOMPARE(combo2->currentIndex(), 1);
        QCOMPARE(combo2->currentText(), QString("Freeware"));
        QCOMPARE(combo2->count(), 4);
        QCOMPARE(h_->focusName(), QString("Combo1"));
        QVERIFY(h_->window("ProgInfo")->isMaximized());
    }

private slots:
    void initTestCase()
    {
        // A steady text cursor, so that two grabs of a focused field agree.
        QApplication::setCursorFlashTime(0);
    }

    // Every screen shown in turn, then each one come back to twice: after
    // every other screen was shown (its buffer given back) and on the way
    // back right after (its buffer kept).
    void screensShownAgainShowWhatTheyShowed()
    {
        Harness h;
        h_ = &h;
        const int n = int(reg().screens().size());
        const int sheet = reg().indexOf("ProgInfo");
        QVERIFY(sheet >= 0);
        QCOMPARE(visible(), 0);
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                go(i);
            if (i == sheet)
                fillSheet();
            seen_[i] = look();
            QVERIFY(!QTest::currentTestFailed());
            QVERIFY2(!seen_[i].pixels.isNull(), qPrintable(form(i)));
        }
        // From the last screen to each other one, which was left long ago,
        // and back: each way, the screen just left comes back.
        const int hub = n - 1;
        for (int i = 0; i < hub && !QTest::currentTestFailed(); ++i) {
            for (int twice = 0; twice < 2; ++twice) {
                comeBack(i);
                if (i == sheet)
                    checkSheet();
                comeBack(hub);
            }
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(droppedReturns_ > 0, "no screen came back after giving its buffer back");
        QVERIFY2(keptReturns_ > 0, "no screen came back with its buffer kept");
        h_ = nullptr;
    }
};

QTEST_MAIN(DrawingBuffersTest)
#include "drawing_buffers_test.moc"
