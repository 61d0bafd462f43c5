#include "widgets.h"

#include "look.h"
#include "runtime.h"

#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextDocument>
#include <qdrawutil.h>

#include <algorithm>
#include <limits>

namespace forms {

void place(QWidget* w, const ControlDesc& d)
{
    w->setObjectName(QString::fromStdString(controlId(d)));
    w->setGeometry(pixelRect(d.rect));
    w->setFont(toQFont(d.font));
    // Not the screen's background, which the Windows style would take for
    // the light inner edge of a sunken field.
    w->setPalette(classicPalette());
}

namespace {

// The colours a table gives a control, in the roles its kind draws them
// with; kSystem leaves the scheme's colour of that role.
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

}  // namespace

const QStringList& CaptionLines::of(const QString& text, const QFont& font, int width)
{
    if (width != width_ || text != text_ || font != font_) {
        lines_ = breakLines(text, QFontMetricsF(font), width);
        text_ = text;
        font_ = font;
        width_ = width;
        drawnWidths_.clear();
    }
    return lines_;
}

void CaptionLines::draw(QPainter& p, qreal left, qreal top, qreal width, bool centred, qreal bottom)
{
    const QFontMetricsF fm(font_);
    if (centred && drawnWidths_.size() != lines_.size()) {
        drawnWidths_.clear();
        for (const QString& line : lines_) {
            qsizetype used = line.size();
            while (used > 0 && line[used - 1] == u' ')
                --used;
            drawnWidths_.append(fm.horizontalAdvance(line.left(used)));
        }
    }
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const qreal y = top + qreal(i) * fm.height();
        if (y >= bottom)
            break;
        const qreal x = centred ? left + (width - drawnWidths_[i]) / 2 : left;
        p.drawText(QPointF(x, y + fm.ascent()), lines_[i]);
    }
}

// ---------------------------------------------------------------- label

LabelWidget::LabelWidget(const ControlDesc& d, QWidget* parent)
    : QWidget(parent), text_(toQString(d.caption)), align_(d.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft)
{
    place(this, d);
    setColors(this, d, QPalette::WindowText, QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QStringList LabelWidget::lines() const
{
    return lines_.of(text_, font(), width());
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    lines_.of(text_, font(), width());
    lines_.draw(p, 0, 0, width(), align_ & Qt::AlignHCenter, height());
}

// ---------------------------------------------------------------- button

ButtonWidget::ButtonWidget(const ControlDesc& d, QWidget* parent) : QPushButton(forms::toQString(d.caption), parent)
{
    place(this, d);
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, d, QPalette::ButtonText, QPalette::Button);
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
    return lines_.of(text(), font(), captionRect(opt).width());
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
    const qsizetype count = lines().size();
    const qreal top = r.top() + (r.height() - qreal(count) * fm.height()) / 2;
    lines_.draw(p, r.left(), top, r.width(), true, std::numeric_limits<qreal>::max());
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
    : QWidget(parent), caption_(toQString(d.caption))
{
    place(this, d);
    setColors(this, d, QPalette::WindowText, QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor back = palette().color(QPalette::Button);
    p.fillRect(rect(), back);
    const QFontMetrics fm(font());
    const int lineY = fm.height() / 2;
    // Etched: a shadow line with a highlight just inside and below it.
    const QRect box(0, lineY, width() - 1, height() - lineY - 1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.adjusted(1, 1, 0, 0));
    if (caption_.isEmpty())
        return;
    const int textX = 8;
    const int textW = fm.horizontalAdvance(caption_);
    p.fillRect(QRect(textX - 1, 0, textW + 2, fm.height()), back);
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(font());
    p.drawText(QRect(textX, 0, width() - textX, fm.height()), Qt::AlignLeft | Qt::AlignTop, caption_);
}

// ---------------------------------------------------------------- text boxes

LineBox::LineBox(const ControlDesc& d, QWidget* parent) : LongLineEdit(parent)
{
    place(this, d);
    setText(forms::toQString(d.caption));
    setCursorPosition(0);
    setFocusPolicy(Qt::StrongFocus);
    setColors(this, d, QPalette::Text, QPalette::Base);
}

namespace {

// True when the text holds more than `limit` characters in a row without a
// space or line break.
bool hasLongRun(QStringView text, qsizetype limit)
{
    qsizetype run = 0;
    for (QChar c : text) {
        if (c.isSpace())
            run = 0;
        else if (++run > limit)
            return true;
    }
    return false;
}

}  // namespace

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
    contentsChanged(0, 0, document()->characterCount());
    connect(document(), &QTextDocument::contentsChange, this, &MultiLineBox::contentsChanged);
}

void MultiLineBox::setAnywhere(bool anywhere)
{
    if (anywhere == anywhere_)
        return;
    anywhere_ = anywhere;
    setWordWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MultiLineBox::insertFromMimeData(const QMimeData* source)
{
    // Before the text comes in, so that it is laid out once, the cheap way.
    if (!anywhere_ && source->hasText() && hasLongRun(source->text(), kLongRun))
        setAnywhere(true);
    QPlainTextEdit::insertFromMimeData(source);
}

void MultiLineBox::contentsChanged(int from, int removed, int added)
{
    const QTextDocument* doc = document();
    bool longRun = false;
    const QTextBlock last = doc->findBlock(from + added);
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        if (b.length() > kLongRun) {
            // A long paragraph keeps its glyphs; else every paint, the
            // cursor's blink too, works the whole paragraph out again.
            b.layout()->setCacheEnabled(true);
            // A long run can only have come where text came in.
            longRun = longRun || (!anywhere_ && hasLongRun(b.text(), kLongRun));
        }
        if (b == last)
            break;
    }
    if (longRun) {
        setAnywhere(true);
    } else if (anywhere_ && removed > 0) {
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            if (b.length() > kLongRun && hasLongRun(b.text(), kLongRun))
                return;
        setAnywhere(false);
    }
}

ComboWidget::ComboWidget(const ControlDesc& d, QWidget* parent) : QComboBox(parent)
{
    place(this, d);
    setEditable(true);
    // The same line edit as QComboBox's own, with its palette, that answers
    // at once with a long text.
    auto* edit = new LongLineEdit(this);
    edit->setPalette(palette());
    setLineEdit(edit);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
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
