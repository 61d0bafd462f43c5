// The look of the screens: text drawn crisp in its own colour, the classic
// system colours on the raised and sunken edges, captions broken at spaces.
#include "harness.h"
#include "runtime.h"
#include "screens.h"
#include "widgets.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

using forms::ControlDesc;
using forms::Kind;
using forms::LabelWidget;
using forms::ScreenWindow;
using testing::Harness;

Q_DECLARE_METATYPE(forms::Kind)

namespace {

// The classic standard scheme.
const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kShadow(0x80, 0x80, 0x80);
const QColor kDarkShadow(0, 0, 0);
const QColor kHighlight(0xFF, 0xFF, 0xFF);
const QColor kSelection(0, 0, 0x80);

void addScreenRows()
{
    QTest::addColumn<QString>("form");
    for (const forms::ScreenDesc* s : app::screenRegistry())
        QTest::newRow(s->form.data()) << forms::toQString(s->form);
}

ScreenWindow* open(Harness& h, const QString& form)
{
    return h.showScreen(qPrintable(form));
}

QImage grabbed(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb pixel, const QColor& c, int tolerance)
{
    return std::abs(qRed(pixel) - c.red()) <= tolerance && std::abs(qGreen(pixel) - c.green()) <= tolerance &&
           std::abs(qBlue(pixel) - c.blue()) <= tolerance;
}

QString name(QRgb p)
{
    return QString("(%1,%2,%3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

}  // namespace

class LookTest : public QObject {
    Q_OBJECT

private slots:
    // Set on every font the run time makes, and visible in its pixels: black
    // text on white holds no grey at all.
    void fontsAreCrispAndFullyHinted_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("underline");
        QTest::newRow("sans 8.25") << "MS Sans Serif" << 8.25 << false << false;
        QTest::newRow("sans 9.75 bold") << "MS Sans Serif" << 9.75 << true << false;
        QTest::newRow("serif 12") << "MS Serif" << 12.0 << false << false;
        QTest::newRow("serif 15.75 bold") << "MS Serif" << 15.75 << true << false;
        QTest::newRow("times 13.5 underlined") << "Times New Roman" << 13.5 << false << true;
    }

    void fontsAreCrispAndFullyHinted()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, underline);
        const QByteArray name = family.toUtf8();
        const QFont f = forms::toQFont({name.constData(), points, bold, underline});
        QVERIFY(f.styleStrategy() & QFont::NoAntialias);
        QCOMPARE(f.hintingPreference(), QFont::PreferFullHinting);
        // Fully hinted glyphs advance by whole pixels; unhinted and
        // vertically hinted ones of these faces by fractions.
        const QFontMetricsF fm(f);
        for (QChar ch : QStringLiteral("ailmrstwAMW0"))
            QVERIFY2(fm.horizontalAdvance(ch) == std::round(fm.horizontalAdvance(ch)),
                     qPrintable(QString("%1: %2").arg(ch).arg(fm.horizontalAdvance(ch))));

        QImage img(400, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QPointF(4, 40), QStringLiteral("Quick brown fox, 0123 Wg@& ~ajmy"));
        }
        int ink = 0, grey = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                ink += p == qRgb(0, 0, 0);
                grey += p != qRgb(0, 0, 0) && p != qRgb(255, 255, 255);
            }
        QVERIFY(ink > 100);
        QCOMPARE(grey, 0);
    }

    // Every text widget of every screen, the combo boxes' lists too, draws
    // with such a font.
    void everyTextOfTheScreensIsCrisp_data() { addScreenRows(); }

    void everyTextOfTheScreensIsCrisp()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = open(h, form);
        QVERIFY(w);
        for (const ControlDesc& c : w->desc().controls) {
            if (c.kind == Kind::Picture || c.kind == Kind::LinkDoc)
                continue;  // no text
            QWidget* widget = w->control(c.name, c.index);
            QVERIFY(widget);
            QVERIFY2(widget->font().styleStrategy() & QFont::NoAntialias, qPrintable(widget->objectName()));
            QCOMPARE(widget->font().hintingPreference(), QFont::PreferFullHinting);
            if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                combo->addItem(QStringLiteral("an item"));
                combo->showPopup();
                QCoreApplication::processEvents();
                const QFont listFont = combo->view()->font();
                QVERIFY2(listFont.styleStrategy() & QFont::NoAntialias, qPrintable(combo->objectName()));
                QCOMPARE(listFont.hintingPreference(), QFont::PreferFullHinting);
                QCOMPARE(combo->view()->palette().color(QPalette::Highlight), kSelection);
                QCOMPARE(combo->view()->palette().color(QPalette::HighlightedText), kHighlight);
                combo->hidePopup();
            }
        }
    }

    // A coloured label on black: at least half of the pixels that are not
    // its background have its own colour.
    void colouredLabelsShowTheirColour_data() { addScreenRows(); }

    void colouredLabelsShowTheirColour()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = open(h, form);
        QVERIFY(w);
        double lowest = 1, highest = 0;
        int measured = 0;
        QStringList faint;
        for (const ControlDesc& c : w->desc().controls) {
            if (c.kind != Kind::Label || c.back != forms::kBlack || c.fore == forms::kBlack ||
                c.fore == forms::kSystem)
                continue;
            const QColor fore = forms::toQColor(c.fore);
            QWidget* label = w->control(c.name, c.index);
            const QImage img = grabbed(label);
            int ink = 0, own = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x) {
                    const QRgb p = img.pixel(x, y);
                    if (p == qRgb(0, 0, 0))
                        continue;
                    ++ink;
                    own += near(p, fore, 40);
                }
            QVERIFY2(ink > 0, qPrintable(label->objectName() + " draws nothing"));
            const double ratio = double(own) / ink;
            if (2 * own < ink)
                faint << QString("%1 %2/%3").arg(label->objectName()).arg(own).arg(ink);
            lowest = std::min(lowest, ratio);
            highest = std::max(highest, ratio);
            ++measured;
        }
        if (measured)
            qInfo("%s: %d coloured labels on black, %.2f to %.2f of their ink in their own colour", qPrintable(form),
                  measured, lowest, highest);
        QVERIFY2(faint.isEmpty(), qPrintable("less than half of the ink in the label's colour: " + faint.join(", ")));
    }

    // The system colours of every control of every screen are the classic
    // scheme's, but for a colour the control's table row gives.
    void controlsHoldTheClassicScheme_data() { addScreenRows(); }

    void controlsHoldTheClassicScheme()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = open(h, form);
        QVERIFY(w);
        for (const ControlDesc& c : w->desc().controls) {
            if (c.kind == Kind::Label || c.kind == Kind::Frame)
                continue;  // they draw their own table colours
            const QPalette pal = w->control(c.name, c.index)->palette();
            const QString what = w->control(c.name, c.index)->objectName();
            const bool field = c.kind == Kind::TextBox || c.kind == Kind::ComboBox;
            const struct {
                QPalette::ColorRole role;
                QColor expected;
            } roles[] = {
                {QPalette::Button, c.kind == Kind::Button && c.back != forms::kSystem ? forms::toQColor(c.back) : kFace},
                {QPalette::Light, kHighlight},
                {QPalette::Midlight, kFace},
                {QPalette::Dark, kShadow},
                {QPalette::Mid, kShadow},
                {QPalette::Shadow, kDarkShadow},
                {QPalette::ButtonText, QColor(0, 0, 0)},
                {QPalette::Base, field && c.back != forms::kSystem ? forms::toQColor(c.back) : QColor(255, 255, 255)},
                {QPalette::Text, field && c.fore != forms::kSystem ? forms::toQColor(c.fore) : QColor(0, 0, 0)},
                {QPalette::Highlight, kSelection},
                {QPalette::HighlightedText, kHighlight},
            };
            for (const auto& r : roles)
                QVERIFY2(pal.color(QPalette::Active, r.role) == r.expected,
                         qPrintable(QString("%1 role %2: %3").arg(what).arg(int(r.role)).arg(pal.color(r.role).name())));
            QCOMPARE(pal.color(QPalette::Disabled, QPalette::Text), kShadow);
            QCOMPARE(pal.color(QPalette::Disabled, QPalette::ButtonText), kShadow);
            if (c.kind != Kind::LinkDoc && c.kind != Kind::Picture)
                QVERIFY2(pal.color(QPalette::Window) == kFace, qPrintable(what));
        }
    }

    // The two rings of each edge, read from a grab in the middle of each side.
    void edgesAreDrawnInTheSchemeColours_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QList<QColor>>("rings");  // outer top-left, outer bottom-right, inner top-left, inner bottom-right
        const QList<QColor> raised{kHighlight, kDarkShadow, kFace, kShadow};
        const QList<QColor> sunken{kShadow, kHighlight, kDarkShadow, kFace};
        QTest::newRow("raised button") << "ProgInfo" << "Command2" << false << raised;
        QTest::newRow("pressed button") << "ProgInfo" << "Command2" << true << QList<QColor>{kDarkShadow, kHighlight, kShadow, kFace};
        QTest::newRow("text box") << "ProgInfo" << "Pname" << false << sunken;
        QTest::newRow("multi-line box") << "ProgInfo" << "Ldesc" << false << sunken;
        QTest::newRow("combo box") << "ProgInfo" << "Combo1" << false << sunken;
        QTest::newRow("link-document container") << "email" << "OLE1" << false << sunken;
        QTest::newRow("bordered picture") << "AddMe" << "Image2" << false << sunken;
    }

    void edgesAreDrawnInTheSchemeColours()
    {
        QFETCH(QString, form);
        QFETCH(QString, control);
        QFETCH(bool, pressed);
        QFETCH(QList<QColor>, rings);
        Harness h;
        QVERIFY(open(h, form));
        QWidget* widget = h.control(qPrintable(form), qPrintable(control));
        QVERIFY(widget);
        if (pressed) {
            auto* b = qobject_cast<QPushButton*>(widget);
            QVERIFY(b);
            b->setDown(true);
        }
        const QImage img = grabbed(widget);
        const int w = img.width(), hh = img.height(), mx = w / 2, my = hh / 2;
        const struct {
            const char* side;
            QPoint at;
            int ring;
        } points[] = {
            {"outer left", {0, my}, 0},      {"outer top", {mx, 0}, 0},       {"outer right", {w - 1, my}, 1},
            {"outer bottom", {mx, hh - 1}, 1}, {"inner left", {1, my}, 2},      {"inner top", {mx, 1}, 2},
            {"inner right", {w - 2, my}, 3}, {"inner bottom", {mx, hh - 2}, 3},
        };
        for (const auto& p : points) {
            const QRgb got = img.pixel(p.at);
            QVERIFY2(got == rings[p.ring].rgb(),
                     qPrintable(QString("%1 at (%2,%3): %4, not %5")
                                    .arg(p.side).arg(p.at.x()).arg(p.at.y()).arg(name(got), name(rings[p.ring].rgb()))));
        }
    }

    // Lines break at spaces only: not after a hyphen or a slash. A word wider
    // than the whole label is broken inside, and nothing is lost.
    void labelsBreakAtSpacesOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("firstLine");  // the label is just wider than this
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("hyphen at the line's end")
            << "Information On-Screen" << "Information On-" << QStringList{"Information ", "On-Screen"};
        QTest::newRow("slash at the line's end")
            << "reach the www.site.com/a" << "reach the www.site.com/" << QStringList{"reach the ", "www.site.com/a"};
        QTest::newRow("spaces kept at the break")
            << "Information   On-Screen" << "Information  " << QStringList{"Information   ", "On-Screen"};
        QTest::newRow("fits on one line") << "Information On-Screen" << "Information On-Screen"
                                          << QStringList{"Information On-Screen"};
    }

    void labelsBreakAtSpacesOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, firstLine);
        QFETCH(QStringList, lines);
        const QByteArray caption = text.toUtf8();
        const ControlDesc c{.name = "L", .kind = Kind::Label, .rect = {0, 0, 3000, 1500}, .caption = caption.constData()};
        QWidget parent;
        LabelWidget label(c, &parent);
        label.resize(int(QFontMetricsF(label.font()).horizontalAdvance(firstLine)) + 1, label.height());
        QCOMPARE(label.lines(), lines);
    }

    void aWordWiderThanTheLabelIsBrokenInside()
    {
        const ControlDesc c{.name = "L", .kind = Kind::Label, .rect = {0, 0, 3000, 1500},
                            .caption = "ab Supercalifragilisticexpialidocious cd"};
        QWidget parent;
        LabelWidget label(c, &parent);
        const QFontMetricsF fm(label.font());
        label.resize(int(fm.horizontalAdvance("Supercali")) + 1, label.height());
        const QStringList lines = label.lines();
        QVERIFY2(lines.size() >= 4, qPrintable(lines.join('|')));
        QCOMPARE(lines.front(), QString("ab "));
        QCOMPARE(lines.join(QString()), label.text());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(fm.horizontalAdvance(lines[i].trimmed()) <= label.width(), qPrintable(lines[i]));
            // A piece of the long word fills its line: one more letter would not fit.
            if (i + 1 < lines.size() && !lines[i].endsWith(' '))
                QVERIFY2(fm.horizontalAdvance(lines[i] + lines[i + 1].front()) > label.width(), qPrintable(lines[i]));
        }
    }

    // A caption drawn once and then given a new width, font or text draws
    // as a control made with those from the start: lines and pixels.
    void captionsFollowTheirWidthFontAndText_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("centred");
        QTest::addColumn<QString>("change");
        for (const char* change : {"narrower", "wider", "font"}) {
            QTest::addRow("label, %s", change) << Kind::Label << false << change;
            QTest::addRow("centred label, %s", change) << Kind::Label << true << change;
            QTest::addRow("button, %s", change) << Kind::Button << true << change;
        }
        QTest::addRow("button, text") << Kind::Button << true << "text";
    }

    void captionsFollowTheirWidthFontAndText()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, centred);
        QFETCH(QString, change);
        ControlDesc c{.name = "C", .kind = kind, .rect = {0, 0, 1800, 1200},
                      .caption = "Return to the Main Menu of the guide", .align = centred ? forms::Align::Center : forms::Align::Left};
        auto make = [&](QWidget* parent) -> QWidget* {
            if (kind == Kind::Label)
                return new LabelWidget(c, parent);
            return new forms::ButtonWidget(c, parent);
        };
        auto lines = [](QWidget* w) {
            if (auto* l = qobject_cast<LabelWidget*>(w))
                return l->lines();
            return qobject_cast<forms::ButtonWidget*>(w)->lines();
        };
        QFont bigger;
        QSize size;
        QWidget parent;
        QWidget* changed = make(&parent);
        const QImage before = grabbed(changed);
        const QStringList linesBefore = lines(changed);
        size = changed->size();
        bigger = changed->font();
        if (bigger.pixelSize() > 0)
            bigger.setPixelSize(bigger.pixelSize() * 3 / 2);
        else
            bigger.setPointSizeF(bigger.pointSizeF() * 1.5);
        auto apply = [&](QWidget* w) {
            if (change == "narrower")
                w->resize(size.width() * 2 / 3, size.height());
            else if (change == "wider")
                w->resize(size.width() * 3 / 2, size.height());
            else if (change == "font")
                w->setFont(bigger);
            else
                qobject_cast<QPushButton*>(w)->setText("Back");
        };
        apply(changed);
        QWidget freshParent;
        QWidget* fresh = make(&freshParent);
        apply(fresh);
        QCOMPARE(lines(changed), lines(fresh));
        QVERIFY2(lines(changed) != linesBefore, qPrintable(linesBefore.join('|')));
        const QImage after = grabbed(changed);
        QCOMPARE(after, grabbed(fresh));
        QVERIFY(after != before);
    }

    // A caption keeps a pixel clear of the focus rectangle on every side and
    // loses no word: where one line is too wide it wraps at its spaces.
    void captionsKeepClearOfTheFocusRectangle_data() { addScreenRows(); }

    void captionsKeepClearOfTheFocusRectangle()
    {
        QFETCH(QString, form);
        Harness h;
        ScreenWindow* w = open(h, form);
        QVERIFY(w);
        for (const ControlDesc& c : w->desc().controls) {
            if (c.kind != Kind::Button)
                continue;
            auto* b = qobject_cast<forms::ButtonWidget*>(w->control(c.name, c.index));
            QVERIFY(b);
            b->setFocus();
            QCoreApplication::processEvents();
            QVERIFY(b->hasFocus());
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.features = QStyleOptionButton::None;
            const QRect focus = b->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, b);
            const QImage img = grabbed(b);
            const QRgb face = b->palette().color(QPalette::Button).rgb();
            const QRect clear = focus.adjusted(1, 1, -1, -1);
            int ink = 0;
            for (int y = clear.top(); y <= clear.bottom(); ++y)
                for (int x = clear.left(); x <= clear.right(); ++x) {
                    const bool ring = x == clear.left() || x == clear.right() || y == clear.top() || y == clear.bottom();
                    if (ring)
                        QVERIFY2(img.pixel(x, y) == face, qPrintable(QString("%1: caption touches the focus rectangle at (%2,%3)")
                                                                      .arg(b->objectName()).arg(x).arg(y)));
                    else
                        ink += img.pixel(x, y) != face;
                }
            QVERIFY2(ink > 0, qPrintable(b->objectName()));
            const QStringList lines = b->lines();
            QCOMPARE(lines.join(QString()), b->text());
            const QFontMetricsF fm(b->font());
            QVERIFY2(lines.size() * fm.height() <= clear.height() - 2,
                     qPrintable(b->objectName() + ": " + lines.join('|')));
            for (const QString& line : lines)
                QVERIFY2(fm.horizontalAdvance(line.trimmed()) <= clear.width() - 2, qPrintable(b->objectName() + ": " + line));
        }
    }
};

QTEST_MAIN(LookTest)
#include "look_test.moc"
