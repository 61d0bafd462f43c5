#include "widgets.h"

#include "look.h"
#include "runtime.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <qdrawutil.h>

#include <limits>

namespace forms {

namespace {

void place(QWidget* w, const ControlDesc& d)
{
    w->setObjectName(d.index == kNoIndex ? forms::toQString(d.name) : forms::toQString(d.name) + QString("(%1)").arg(d.index));
    w->setGeometry(pixelRect(d.rect));
    w->setFont(toQFont(d.font));
    // Not the screen's background, which the Windows style would take for
    // the light inner edge of a sunken field.
    w->setPalette(classicPalette());
}

void setColors(QWidget* w, const ControlDesc& d, QPalette::ColorRole foreRole, QPalette::ColorRole backRole)
{
    QPalette pal = w->palette();
    if (d.fore != kSystem)
        pal.setColor(foreRole, toQColor(d.fore));
    if (d.back != kSystem)
        pal.setColor(backRole, toQColor(d.back));
    w->setPalette(pal);
}

// Breaks a caption into lines no wider than width, at spaces only: a line
// ends after a run of spaces, which hang past its right edge and are kept.
// Only a word wider than the whole width is broken inside, as late as it
// fits (after one letter at least).
QStringList breakLines(const QString& text, const QFontMetricsF& fm, qreal width)
{
    QStringList lines;
    const qsizetype n = text.size();
    for (qsizetype start = 0; start < n;) {
        qsizetype end = start;
        while (end < n) {
            qsizetype wordEnd = end;
            while (wordEnd < n && text[wordEnd] != u' ')
                ++wordEnd;
            if (fm.horizontalAdvance(text.mid(start, wordEnd - start)) > width)
                break;
            while (wordEnd < n && text[wordEnd] == u' ')
                ++wordEnd;
            end = wordEnd;
        }
        if (end == start) {
            end = start + 1;
            while (end < n && text[end] != u' ' && fm.horizontalAdvance(text.mid(start, end + 1 - start)) <= width)
                ++end;
        }
        lines << text.mid(start, end - start);
        start = end;
    }
    return lines;
}

// Draws lines one below the other from top, each left-aligned at left or
// centred in width; the spaces that end a line take no room in it.
void drawLines(QPainter& p, const QStringList& lines, const QFontMetricsF& fm, qreal left, qreal top, qreal width,
               bool centred, qreal bottom)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal y = top + qreal(i) * fm.height();
        if (y >= bottom)
            break;
        qsizetype used = lines[i].size();
        while (used > 0 && lines[i][used - 1] == u' ')
            --used;
        const qreal x = centred ? left + (width - fm.horizontalAdvance(lines[i].left(used))) / 2 : left;
        p.drawText(QPointF(x, y + fm.ascent()), lines[i]);
    }
}

}  // namespace

// ---------------------------------------------------------------- label

LabelWidget::LabelWidget(const ControlDesc& d, QWidget* parent)
    : QWidget(parent), text_(forms::toQString(d.caption)), fore_(toQColor(d.fore == kSystem ? kBlack : d.fore)),
      back_(toQColor(d.back == kSystem ? 0x00C0C0C0u : d.back)),
      align_(d.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft)
{
    place(this, d);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QStringList LabelWidget::lines() const
{
    return breakLines(text_, QFontMetricsF(font()), width());
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    p.setPen(fore_);
    p.setFont(font());
    drawLines(p, lines(), QFontMetricsF(font()), 0, 0, width(), align_ & Qt::AlignHCenter, height());
}

// ---------------------------------------------------------------- button

ButtonWidget::ButtonWidget(const ControlDesc& d, QWidget* parent) : QPushButton(forms::toQString(d.caption), parent)
{
    place(this, d);
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    if (d.back != kSystem) {
        QPalette pal = palette();
        pal.setColor(QPalette::Button, toQColor(d.back));
        setPalette(pal);
    }
}

QRect ButtonWidget::captionRect(const QStyleOptionButton& opt) const
{
    // One pixel clear of the dotted focus rectangle on every side.
    return style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, this).adjusted(2, 2, -2, -2);
}

QStringList ButtonWidget::lines() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return breakLines(text(), QFontMetricsF(font()), captionRect(opt).width());
}

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    QRect r = captionRect(opt);
    if (isDown())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    const QFontMetricsF fm(font());
    const QStringList caption = lines();
    const qreal top = r.top() + (r.height() - qreal(caption.size()) * fm.height()) / 2;
    drawLines(p, caption, fm, r.left(), top, r.width(), true, std::numeric_limits<qreal>::max());
}

// ---------------------------------------------------------------- picture

PictureWidget::PictureWidget(const ControlDesc& d, QWidget* parent)
    : QWidget(parent), pixmap_(PictureCache::pixmap(d.picture)), mode_(d.pictureMode),
      clickable_(d.click.type != Action::Type::None)
{
    place(this, d);
    setFocusPolicy(Qt::NoFocus);
}

void PictureWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (mode_ == PictureMode::Natural) {
        p.drawPixmap(0, 0, pixmap_);
        return;
    }
    qDrawWinPanel(&p, rect(), palette(), true);
    const QRect inside = rect().adjusted(2, 2, -2, -2);
    p.setClipRect(inside);
    if (mode_ == PictureMode::StretchedBordered) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(inside, pixmap_);
    } else {
        p.drawPixmap(inside.topLeft(), pixmap_);
    }
}

void PictureWidget::mousePressEvent(QMouseEvent* e)
{
    pressed_ = clickable_ && e->button() == Qt::LeftButton;
    e->setAccepted(clickable_);
}

void PictureWidget::mouseReleaseEvent(QMouseEvent* e)
{
    const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    pressed_ = false;
    e->setAccepted(clickable_);
    if (click)
        emit clicked();
}

// ---------------------------------------------------------------- frame

FrameWidget::FrameWidget(const ControlDesc& d, QWidget* parent)
    : QWidget(parent), caption_(forms::toQString(d.caption)), fore_(toQColor(d.fore == kSystem ? kBlack : d.fore)),
      back_(toQColor(d.back == kSystem ? 0x00C0C0C0u : d.back))
{
    place(this, d);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    const QFontMetrics fm(font());
    const int lineY = fm.height() / 2;
    // Etched: a dark line with a light one just inside and below it.
    const QRect box(0, lineY, width() - 1, height() - lineY - 1);
    p.setPen(QColor(128, 128, 128));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(QColor(255, 255, 255));
    p.drawRect(box.adjusted(1, 1, 0, 0));
    if (caption_.isEmpty())
        return;
    const int textX = 8;
    const int textW = fm.horizontalAdvance(caption_);
    p.fillRect(QRect(textX - 1, 0, textW + 2, fm.height()), back_);
    p.setPen(fore_);
    p.setFont(font());
    p.drawText(QRect(textX, 0, width() - textX, fm.height()), Qt::AlignLeft | Qt::AlignTop, caption_);
}

// ---------------------------------------------------------------- text boxes

LineBox::LineBox(const ControlDesc& d, QWidget* parent) : QLineEdit(parent)
{
    place(this, d);
    setMaxLength(std::numeric_limits<int>::max());
    setText(forms::toQString(d.caption));
    setCursorPosition(0);
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, d, QPalette::Text, QPalette::Base);
}

MultiLineBox::MultiLineBox(const ControlDesc& d, QWidget* parent) : QPlainTextEdit(parent)
{
    place(this, d);
    setPlainText(forms::toQString(d.caption));
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, d, QPalette::Text, QPalette::Base);
}

ComboWidget::ComboWidget(const ControlDesc& d, QWidget* parent) : QComboBox(parent)
{
    place(this, d);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
    setEditText(forms::toQString(d.caption));
}

void ComboWidget::appendItem(const QString& item)
{
    const int index = currentIndex();
    const QString text = currentText();
    addItem(item);
    if (index < 0) {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

QString fieldText(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (auto* t = qobject_cast<const QPlainTextEdit*>(w)) {
        // The raw text, not toPlainText(), which turns no-break spaces into
        // plain ones: every character as typed, CR LF for each line break.
        QString s = t->document()->toRawText();
        s.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        s.replace(QChar::LineSeparator, QLatin1String("\r\n"));
        return s;
    }
    return {};
}

}  // namespace forms
