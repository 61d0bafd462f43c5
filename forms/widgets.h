// The widgets of the control kinds. Each is placed absolutely by the run
// time and never moves or changes size on its own.
#pragma once

#include "forms.h"
#include "longlineedit.h"

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QWidget>

class QPainter;

namespace forms {

// Names the widget by its control's id, places it at its rectangle and gives
// it its font and the system colours: what every control kind starts with.
void place(QWidget* w, const ControlDesc& d);

// The lines a caption breaks into at one font and width, and the width each
// takes when drawn centred, kept until the caption, the font or the width
// changes: measuring the words again on every paint costs more than drawing
// the lines.
class CaptionLines {
public:
    const QStringList& of(const QString& text, const QFont& font, int width);
    // Draws the lines of the last of() one below the other from top, each
    // left-aligned at left or centred in width, in the painter's font, which
    // is the font given to of(); the spaces that end a line take no room in
    // it. Stops at bottom.
    void draw(QPainter& p, qreal left, qreal top, qreal width, bool centred, qreal bottom);

private:
    QString text_;
    QFont font_;
    int width_ = -1;
    QStringList lines_;
    QList<qreal> drawnWidths_;  // filled on the first centred draw
};

// Fills its rectangle with its back colour and draws its caption from the
// top, broken into lines at spaces, every space kept, cut off at the bottom.
class LabelWidget : public QWidget {
    Q_OBJECT
public:
    LabelWidget(const ControlDesc& d, QWidget* parent);
    QString text() const { return text_; }
    // The caption broken into the lines the label draws (also those cut off).
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    Qt::Alignment align_;
    mutable CaptionLines lines_;
};

// A standard push button whose caption breaks at spaces, as a label's does,
// onto centred lines inside its focus rectangle.
class ButtonWidget : public QPushButton {
    Q_OBJECT
public:
    ButtonWidget(const ControlDesc& d, QWidget* parent);
    // The caption broken into the lines the button draws.
    QStringList lines() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QRect captionRect(const QStyleOptionButton& opt) const;
    mutable CaptionLines lines_;
};

// A picture at its own pixel size from the top-left corner, or inside a
// 2-pixel border, or stretched to the inside of that border. It never takes
// the focus; a left click is reported only where the picture has an action.
class PictureWidget : public QWidget {
    Q_OBJECT
public:
    PictureWidget(const ControlDesc& d, QWidget* parent);
    const QPixmap& pixmap() const { return pixmap_; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap pixmap_;
    PictureMode mode_;
    bool clickable_;
    bool pressed_ = false;
};

// A captioned box with a thin etched border; its children are clipped to it.
class FrameWidget : public QWidget {
    Q_OBJECT
public:
    FrameWidget(const ControlDesc& d, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
};

class LineBox : public LongLineEdit {
    Q_OBJECT
public:
    LineBox(const ControlDesc& d, QWidget* parent);
};

// The multi-line text box: wraps at its width, no scroll bars. Lines break
// at word boundaries, and anywhere inside a word wider than the box. Qt
// finds that a word is too wide only at its end, once for every line, which
// costs the square of the word's length; while the text holds a run of more
// than kLongRun characters without a space, the box breaks anywhere, which
// draws such a word the same and costs its length once.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MultiLineBox(const ControlDesc& d, QWidget* parent);
    static constexpr qsizetype kLongRun = 4096;
    bool breaksAnywhere() const { return anywhere_; }

protected:
    void insertFromMimeData(const QMimeData* source) override;

private:
    void contentsChanged(int from, int removed, int added);
    void setAnywhere(bool anywhere);

    bool anywhere_ = false;
};

// An editable drop-down combo box: unsorted list, no completion, typing adds
// nothing to the list.
class ComboWidget : public QComboBox {
    Q_OBJECT
public:
    ComboWidget(const ControlDesc& d, QWidget* parent);
    // Appends an item without choosing it or changing the box's text.
    void appendItem(const QString& item);
};

// The current text of a text box or combo box widget; CR LF for line breaks.
QString fieldText(const QWidget* w);

}  // namespace forms
