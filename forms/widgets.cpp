#include "widgets.h"

#include "runtime.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <qdrawutil.h>

#include <limits>

namespace forms {

namespace {

void place(QWidget* w, const ControlDesc& d)
{
    w->setObjectName(d.index == kNoIndex ? forms::toQString(d.name) : forms::toQString(d.name) + QString("(%1)").arg(d.index));
    w->setGeometry(pixelRect(d.rect));
    w->setFont(toQFont(d.font));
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

// Lays a caption out in lines of the given width, word boundaries first and
// anywhere when one word is wider than the line, until the text ends or the
// next line would start at or below the limit.
void layoutLines(QTextLayout& layout, Qt::Alignment align, int width, qreal limit)
{
    QTextOption opt(align);
    opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(opt);
    const qreal step = QFontMetricsF(layout.font()).height();
    layout.beginLayout();
    for (qreal y = 0; y < limit; y += step) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
    }
    layout.endLayout();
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
    QTextLayout layout(text_, font());
    layoutLines(layout, align_, width(), std::numeric_limits<qreal>::max());
    QStringList out;
    for (int i = 0; i < layout.lineCount(); ++i)
        out << text_.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return out;
}

void LabelWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    p.setPen(fore_);
    p.setFont(font());
    QTextLayout layout(text_, font());
    layoutLines(layout, align_, width(), height());
    layout.draw(&p, QPointF(0, 0));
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

void ButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
    if (isDown())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    p.setPen(palette().color(QPalette::ButtonText));
    p.setFont(font());
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption);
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
