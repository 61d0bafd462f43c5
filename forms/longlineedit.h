// The one-line edit of the text boxes and combo boxes, which stays quick
// however long its text grows.
#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>

#include <memory>

class QTextLayout;

namespace forms {

// A one-line edit that answers at once whatever the length of its text.
// Up to kLongText characters it is a plain QLineEdit. QLineEdit lays out and
// draws its whole text on every change and on every blink of the cursor,
// which for megabytes takes seconds; beyond kLongText the edit still holds
// every character (text() is exact, undo, paste and selection are QLineEdit's
// own), but its own display is off (NoEcho) and this class draws only the
// part in view, laid out on its own, and moves the cursor where QLineEdit
// would need its display to do so. Pasting or removing more than kLongText
// characters at once is not kept for undo, and while the edit draws its
// text itself undo and redo do nothing (Qt's line edit would empty itself).
class LongLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LongLineEdit(QWidget* parent);
    ~LongLineEdit() override;
    // Lengths at which the edit draws its own text and hands it back.
    static constexpr qsizetype kLongText = 16 * 1024;
    static constexpr qsizetype kShortAgain = kLongText / 2;
    bool drawsItself() const { return own_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    // Chooses the display for a text of `length` characters.
    void fit(qsizetype length);
    void fitForInsert(qsizetype inserted);
    // Puts `with` in place of the selection, or at the cursor, in one step,
    // when either is longer than kLongText: QLineEdit would keep an undo
    // entry of tens of bytes for every character. That step cannot be
    // undone. False, and nothing done, for shorter texts.
    bool replaceLong(const QString& with);
    void textWasChanged();
    void keepCursorInView();
    // The laid-out part of the text from view_, made again when stale.
    QTextLayout& viewLayout();
    QRect lineRect() const;
    qsizetype positionAt(int x);
    qsizetype step(qsizetype from, bool forward, bool words) const;
    void moveTo(qsizetype pos, bool mark);
    qsizetype anchor() const;
    void restartBlink();

    bool own_ = false;
    qsizetype view_ = 0;  // first character in view
    qreal shift_ = 0;     // its pixels hidden on the left
    std::unique_ptr<QTextLayout> layout_;
    qsizetype layoutStart_ = -1;
    int textHeight_ = 0;
    bool caretOn_ = false;
    QBasicTimer blink_;
    qsizetype dragAnchor_ = -1;
    QElapsedTimer tripleClick_;
};

}  // namespace forms
