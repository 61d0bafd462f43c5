// The web-page section through the real program, offscreen: focus and keys
// on each fresh screen, every binding, clicks that do nothing, label texts
// that fit, and the bordered and stretched pictures of AddMe.
#include "guide_screens.h"
#include "harness.h"
#include "widgets.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdlib>

using namespace forms;
using testing::Harness;

namespace {

// Brings a fresh program to the screen, as if the user had come there; the
// screen's window, or null when it is not the one visible screen.
ScreenWindow* reach(Harness& h, const QString& form)
{
    auto& reg = h.rt().registry();
    reg.navigate(reg.indexOf("Form1"), form.toStdString());
    QCoreApplication::processEvents();
    return h.visibleForm() == form ? h.window(qPrintable(form)) : nullptr;
}

const char* const kForms[] = {"Form6", "WWWpromo", "AddMe", "regit"};

void addFormRows()
{
    QTest::addColumn<QString>("form");
    for (const char* f : kForms)
        QTest::newRow(f) << QString(f);
}

// Mean difference per channel of two images of one size.
double meanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), r = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(r)) + std::abs(qGreen(p) - qGreen(r)) + std::abs(qBlue(p) - qBlue(r));
        }
    return sum / (3.0 * x.width() * x.height());
}

// The 2-pixel border ring of a grabbed picture: each of its four lines on
// each side one colour along its length, the inner line differing from the
// picture's edge pixels.
void checkBorderRing(const QImage& g)
{
    const int w = g.width(), h = g.height();
    for (int d = 0; d < 2; ++d) {
        for (int x = 2; x < w - 2; ++x) {
            QCOMPARE(g.pixel(x, d), g.pixel(2, d));
            QCOMPARE(g.pixel(x, h - 1 - d), g.pixel(2, h - 1 - d));
        }
        for (int y = 2; y < h - 2; ++y) {
            QCOMPARE(g.pixel(d, y), g.pixel(d, 2));
            QCOMPARE(g.pixel(w - 1 - d, y), g.pixel(w - 1 - d, 2));
        }
    }
    // Sunken: darker at the top and left than at the bottom and right.
    QVERIFY(qGray(g.pixel(w / 2, 0)) < qGray(g.pixel(w / 2, h - 1)));
    QVERIFY(qGray(g.pixel(0, h / 2)) < qGray(g.pixel(w - 1, h / 2)));
}

}  // namespace

class WebpageScreensUiTest : public QObject {
    Q_OBJECT
private slots:
    void tabCycle_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("Form6") << "Form6" << QStringList{"Command1", "Command2"};
        QTest::newRow("WWWpromo") << "WWWpromo"
                                  << QStringList{"Command1", "Command2(0)", "Command3", "Command4", "OLE1"};
        QTest::newRow("AddMe") << "AddMe" << QStringList{"Command1"};
        QTest::newRow("regit") << "regit" << QStringList{"Command1", "Command2"};
    }

    // The first focus, then Tab once round and Shift+Tab once round back.
    void tabCycle()
    {
        QFETCH(QString, form);
        QFETCH(QStringList, cycle);
        Harness h;
        QVERIFY(reach(h, form));
        QCOMPARE(h.focusName(), cycle.front());
        for (qsizetype i = 1; i <= cycle.size(); ++i) {
            h.key(Qt::Key_Tab);
            QCOMPARE(h.focusName(), cycle[i % cycle.size()]);
        }
        for (qsizetype i = cycle.size() - 1; i >= 0; --i) {
            h.key(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(h.focusName(), cycle[i]);
        }
        QCOMPARE(h.visibleForm(), form);
    }

    void keysOnFreshScreen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("target");
        const std::pair<const char*, const char*> kTargets[] = {
            {"Form6", "WWWpromo"}, {"WWWpromo", "AddMe"}, {"AddMe", "WWWpromo"}, {"regit", "Form3"}};
        for (auto [form, target] : kTargets) {
            QTest::addRow("%s Enter", form) << form << int(Qt::Key_Return) << target;
            QTest::addRow("%s Space", form) << form << int(Qt::Key_Space) << target;
        }
    }

    // Enter or Space presses the button that has the first focus.
    void keysOnFreshScreen()
    {
        QFETCH(QString, form);
        QFETCH(int, key);
        QFETCH(QString, target);
        Harness h;
        QVERIFY(reach(h, form));
        h.key(key);
        QCOMPARE(h.visibleForm(), target);
        QVERIFY(!h.ended());
    }

    void bindings_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("target");
        QTest::newRow("Form6 Continue") << "Form6" << "Command1" << kNoIndex << "WWWpromo";
        QTest::newRow("Form6 Main Menu") << "Form6" << "Command2" << kNoIndex << "Menu";
        QTest::newRow("WWWpromo left Info") << "WWWpromo" << "Command1" << kNoIndex << "AddMe";
        QTest::newRow("WWWpromo right Info") << "WWWpromo" << "Command2" << 0 << "regit";
        QTest::newRow("WWWpromo Exit") << "WWWpromo" << "Command3" << kNoIndex << "Form3";
        QTest::newRow("WWWpromo Main Menu") << "WWWpromo" << "Command4" << kNoIndex << "Menu";
        QTest::newRow("AddMe Main Menu") << "AddMe" << "Command1" << kNoIndex << "WWWpromo";
        QTest::newRow("regit Exit") << "regit" << "Command1" << kNoIndex << "Form3";
        QTest::newRow("regit Main Menu") << "regit" << "Command2" << kNoIndex << "WWWpromo";
    }

    // A click hides the own screen and shows only the target.
    void bindings()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, target);
        Harness h;
        QVERIFY(reach(h, form));
        h.click(qPrintable(form), qPrintable(control), index);
        QCOMPARE(h.visibleForm(), target);
        QCOMPARE(h.rt().registry().state(form.toStdString()), RunState::Hidden);
        QCOMPARE(h.rt().registry().visibleCount(), 1);
        QVERIFY(!h.ended());
    }

    // Both how-to pages lead back to the one section page, which then acts
    // as before.
    void howToPagesReturnToTheSameSectionPage()
    {
        Harness h;
        QVERIFY(reach(h, "Form6"));
        h.click("Form6", "Command1");
        auto* section = h.window("WWWpromo");
        QVERIFY(section);
        h.click("WWWpromo", "Command1");
        QCOMPARE(h.visibleForm(), QString("AddMe"));
        h.click("AddMe", "Command1");
        QCOMPARE(h.visibleForm(), QString("WWWpromo"));
        QCOMPARE(h.window("WWWpromo"), section);
        h.click("WWWpromo", "Command2", 0);
        QCOMPARE(h.visibleForm(), QString("regit"));
        h.click("regit", "Command2");
        QCOMPARE(h.visibleForm(), QString("WWWpromo"));
        QCOMPARE(h.window("WWWpromo"), section);
        QCOMPARE(h.rt().registry().state("Menu"), RunState::NotCreated);
        h.click("WWWpromo", "Command1");
        QCOMPARE(h.visibleForm(), QString("AddMe"));
    }

    void clicksOnLabelsPicturesFramesAndBackground_data() { addFormRows(); }

    // Nothing but the buttons reacts: the screen and the focus stay.
    void clicksOnLabelsPicturesFramesAndBackground()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = reach(h, form);
        QVERIFY(w);
        const QString focus = h.focusName();
        for (const ControlDesc& c : w->desc().controls) {
            if (takesFocus(c.kind))
                continue;
            QWidget* widget = w->control(c.name, c.index);
            QVERIFY(widget);
            // A frame's border, clear of what it holds; elsewhere the middle.
            const QPoint at = c.kind == Kind::Frame ? QPoint(1, widget->height() / 2) : widget->rect().center();
            h.clickAt(widget, at);
            h.doubleClickAt(widget, at);
            QVERIFY2(h.visibleForm() == form, qPrintable(c.name.data()));
            QCOMPARE(h.focusName(), focus);
        }
        // The background at the bottom right corner.
        const QPoint corner(w->width() - 3, w->height() - 3);
        QCOMPARE(w->childAt(corner), nullptr);
        h.clickAt(w, corner);
        QCOMPARE(h.visibleForm(), form);
        QCOMPARE(h.focusName(), focus);
        QVERIFY(!h.ended());
    }

    void contentsFitTheirRectangles_data() { addFormRows(); }

    // Every line of every label lies inside the label, and lines break only
    // after a space: "On-Screen" stays whole. A
    // picture that is neither bordered nor stretched stands in a rectangle of
    // exactly its own size.
    void contentsFitTheirRectangles()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = reach(h, form);
        QVERIFY(w);
        for (const ControlDesc& c : w->desc().controls) {
            QWidget* widget = w->control(c.name, c.index);
            if (auto* picture = qobject_cast<PictureWidget*>(widget); picture && c.pictureMode == PictureMode::Natural)
                QCOMPARE(picture->pixmap().size(), picture->size());
            auto* label = qobject_cast<LabelWidget*>(widget);
            if (!label)
                continue;
            const QStringList lines = label->lines();
            const QString what = label->objectName() + QString(": %1 lines").arg(lines.size());
            QVERIFY2(lines.size() * QFontMetricsF(label->font()).height() <= label->height(), qPrintable(what));
            QCOMPARE(lines.join(QString()), label->text());
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                QVERIFY2(lines[i].endsWith(' '),
                         qPrintable(what + " at \"" + lines[i] + "\""));
        }
    }

    // The page-information screenshot at its own size inside the border.
    void borderedPictureSitsInsideItsBorder()
    {
        Harness h;
        QVERIFY(reach(h, "AddMe"));
        auto* picture = qobject_cast<PictureWidget*>(h.control("AddMe", "Image2"));
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(292, 244));
        QCOMPARE(picture->pixmap().size(), QSize(288, 240));
        const QImage g = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(g.size(), QSize(292, 244));
        checkBorderRing(g);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(g.copy(2, 2, 288, 240), picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // The submission-button screenshot narrowed to the inside of its border,
    // at its full height: closer to the picture scaled to 389 x 93 than to
    // the picture cut off at its own size or scaled with its proportions.
    void stretchedPictureFillsTheInsideOfItsBorder()
    {
        Harness h;
        QVERIFY(reach(h, "AddMe"));
        auto* picture = qobject_cast<PictureWidget*>(h.control("AddMe", "Image3"));
        QVERIFY(picture);
        QCOMPARE(picture->size(), QSize(393, 97));
        const QImage source = picture->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(source.size(), QSize(509, 93));
        const QImage g = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
        checkBorderRing(g);
        if (QTest::currentTestFailed())
            return;
        const QImage inside = g.copy(2, 2, 389, 93);
        const double stretched =
            meanDifference(inside, source.scaled(389, 93, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        const double cut = meanDifference(inside, source.copy(0, 0, 389, 93));
        QImage kept(389, 93, QImage::Format_RGB32);
        kept.fill(g.pixel(200, 48));
        const QImage proportional = source.scaled(389, 93, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        for (int y = 0; y < proportional.height(); ++y)
            for (int x = 0; x < proportional.width(); ++x)
                kept.setPixel(x, y, proportional.pixel(x, y));
        const double aspect = meanDifference(inside, kept);
        const QString diffs = QString("stretched %1, cut %2, proportional %3").arg(stretched).arg(cut).arg(aspect);
        // Smoothing filters differ a little; the other ways of drawing differ a lot.
        QVERIFY2(stretched < 8.0, qPrintable(diffs));
        QVERIFY2(2 * stretched < cut && 2 * stretched < aspect, qPrintable(diffs));
    }
};

QTEST_MAIN(WebpageScreensUiTest)
#include "webpage_screens_ui_test.moc"
