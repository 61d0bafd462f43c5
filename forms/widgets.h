// The widgets of the control kinds. Each is placed absolutely by the run
// time and never moves or changes size on its own.
#pragma once

#include "forms.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QWidget>

namespace forms {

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
    QColor fore_, back_;
    Qt::Alignment align_;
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
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString caption_;
    QColor fore_, back_;
};

class LineBox : public QLineEdit {
    Q_OBJECT
public:
    LineBox(const ControlDesc& d, QWidget* parent);
};

// The multi-line text box: wraps at its width, no scroll bars.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    MultiLineBox(const ControlDesc& d, QWidget* parent);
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
