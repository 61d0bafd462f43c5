/*
 * Keeps a line edit quick by switching between two displays: QLineEdit's own, and one drawn here
 * from a slice of at most 4096 characters. Text, cursor and selection stay in QLineEdit under
 * both; own_ tells which display is on, and fit() is where it changes. Pastes, drops and input
 * method commits call fit() ahead of the change, and textWasChanged calls it again after it. While
 * own_ is set, view_ and shift_ hold the scroll: keepCursorInView moves them, and painting and
 * mouse hits use them through viewLayout.
 */
#include "longlineedit.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>

namespace forms {

namespace {

// Characters laid out around the cursor or the view: more than any field
// shows at once.
constexpr qsizetype kSlice = 4096;

// Positions are qsizetype here but int in QLineEdit and QTextLayout. Only the upper end is
// limited; negative lengths, which select backwards, pass unchanged.
int toInt(qsizetype n)
{
    return int(std::min<qsizetype>(n, std::numeric_limits<int>::max()));
}

// A text laid out on one line, unwrapped.
void layoutOneLine(QTextLayout& layout)
{
    QTextOption opt;
    opt.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(opt);
    // Without the cache QTextLayout drops most of its work after endLayout and would do it again
    // for each draw or cursor query.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// Whether Left and Right with a selection go to its start and end (else
// one character on from the cursor, as on some platforms): the answer of a
// Qt line edit, asked once.
bool arrowsLeaveSelectionAtItsEnd()
{
    static const bool atEnd = [] {
        QLineEdit probe;
        probe.setText(QStringLiteral("abcd"));
        // Selects positions 1 to 3 with the cursor at 1. Right then gives 3 where arrows go to the
        // selection's end, and 2 where they move on from the cursor.
        probe.setSelection(3, -2);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(&probe, &right);
        return probe.cursorPosition() == 3;
    }();
    return atEnd;
}

// Moves a position off the second half of a surrogate pair.
qsizetype onCharacter(const QString& t, qsizetype pos)
{
    // With a pair at positions 4 and 5, position 5 becomes 4. The start and the end of the text
    // stay as they are, which also keeps at() within range.
    return pos > 0 && pos < t.size() && t.at(pos).isLowSurrogate() ? pos - 1 : pos;
}

}  // namespace

LongLineEdit::LongLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // QLineEdit's default limit of 32767 characters would cut long texts short.
    setMaxLength(std::numeric_limits<int>::max());
    connect(this, &QLineEdit::textChanged, this, &LongLineEdit::textWasChanged);
    // Keys handled by QLineEdit and calls from outside move the cursor too, so the view follows
    // this signal and not the single event handlers.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] {
        if (own_) {
            keepCursorInView();
            update();
        }
    });
    connect(this, &QLineEdit::selectionChanged, this, [this] {
        if (own_)
            update();
    });
}

LongLineEdit::~LongLineEdit() = default;

void LongLineEdit::fit(qsizetype length)
{
    // Two limits keep the display from switching back and forth around one length. It turns on at
    // 16385 characters, stays on when the text shrinks to 10000, and turns off at 8191.
    if (own_ == (own_ ? length >= kShortAgain : length > kLongText))
        return;
    // The echo mode sets input method hints for hidden text; the text is not.
    const Qt::InputMethodHints hints = inputMethodHints();
    own_ = !own_;
    layout_.reset();
    // No view_ is ever -1, so the next viewLayout call is certain to lay the text out again.
    layoutStart_ = -1;
    view_ = 0;
    shift_ = 0;
    // NoEcho leaves QLineEdit an empty display text to lay out, while text() still returns
    // everything.
    setEchoMode(own_ ? QLineEdit::NoEcho : QLineEdit::Normal);
    setInputMethodHints(hints);
    if (own_) {
        keepCursorInView();
        if (hasFocus())
            restartBlink();
    } else {
        blink_.stop();
    }
    update();
}

void LongLineEdit::fitForInsert(qsizetype inserted)
{
    // The insertion replaces the selection, so its length comes off first: 16000 characters with
    // 1000 selected and 2000 pasted make 17000, over the limit. Switching now spares QLineEdit one
    // layout of the long text.
    fit(text().size() - selectionLength() + inserted);
}

void LongLineEdit::textWasChanged()
{
    // Has to come before keepCursorInView: view_ may be the same as before while the characters
    // after it have changed, and the old layout would be measured.
    layoutStart_ = -1;
    fit(text().size());
    if (own_) {
        keepCursorInView();
        update();
    }
}

QTextLayout& LongLineEdit::viewLayout()
{
    if (!layout_ || layoutStart_ != view_) {
        // Near the end of the text mid() returns fewer than kSlice characters, so callers compare
        // with the layout's own text size.
        layout_ = std::make_unique<QTextLayout>(text().mid(view_, kSlice), font());
        layoutOneLine(*layout_);
        layoutStart_ = view_;
        // QLineEdit centres the height of its text's bounding box, when
        // that is taller than the font's line; here, of the part in view.
        const QFontMetrics fm(font());
        textHeight_ = std::max(fm.height(), fm.boundingRect(layout_->text()).height());
    }
    return *layout_;
}

QRect LongLineEdit::lineRect() const
{
    // Where QLineEdit puts its line of text: inside the frame's contents and
    // the margins, 2 pixels in from each side, centred vertically.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics fm(font());
    return QRect(r.x() + 2, r.y() + (r.height() - fm.height() + 1) / 2, r.width() - 4, fm.height());
}

void LongLineEdit::keepCursorInView()
{
    // As QLineEdit scrolls: by the least that shows the cursor, and no
    // empty room after the end while text is hidden on the left. The
    // scroll is kept as the first character in view and the pixels of it
    // hidden on the left.
    const QString t = text();
    const qsizetype cur = cursorPosition();
    const int width = lineRect().width();
    // Scrolls so that the pixel column `right` pixels after the start of
    // the text before `end` comes to the right edge.
    auto scrollTo = [&](qsizetype end, bool toCursor) {
        // Lays out only the slice that ends at `end`; columns are measured from `from`, not from
        // the start of the whole text.
        const qsizetype from = std::max<qsizetype>(0, end - kSlice);
        QTextLayout back(t.mid(from, end - from), font());
        layoutOneLine(back);
        const QTextLine line = back.lineAt(0);
        // `target` is the column to bring to the left edge. In a width of 200 a cursor at 500
        // gives 301 and lands on column 199, the last visible one; a text end at 500 gives 302,
        // which leaves 2 pixels free after it.
        const qreal target = toCursor ? qRound(line.cursorToX(toInt(end - from))) - width + 1
                                      : qRound(line.naturalTextWidth()) + 2 - width;
        // Everything before `end` fits in the line, so the view returns to the start of the text.
        if (target <= 0 && from == 0) {
            view_ = 0;
            shift_ = 0;
            return;
        }
        // xToCursor picks the nearest character edge, which can lie right of the target. With
        // edges at 296 and 304 and a target of 301 it picks 304; the loop steps back to 296, and
        // shift_ becomes 5 instead of negative.
        int i = line.xToCursor(std::max<qreal>(0, target));
        while (i > 0 && line.cursorToX(i) > target)
            --i;
        // The view must not begin with the second half of a surrogate pair.
        if (i > 0 && back.text().at(i).isLowSurrogate())
            --i;
        view_ = from + i;
        shift_ = target - line.cursorToX(i);
    };
    if (cur < view_) {
        view_ = onCharacter(t, cur);
        shift_ = 0;
        return;
    }
    const QTextLayout& shown = viewLayout();
    const qsizetype rel = cur - view_;
    // A cursor past the end of the slice has no column in this layout; taking it as `width` sends
    // it to the branch that scrolls right.
    const qreal x = rel <= shown.text().size() ? qRound(shown.lineAt(0).cursorToX(toInt(rel))) - shift_ : width;
    if (x >= width) {
        scrollTo(cur, true);
    } else if (x < 0) {
        // Reached when the cursor stands before the first character in view and shift_ hides that
        // character's left part.
        view_ = onCharacter(t, cur);
        shift_ = 0;
    } else if ((view_ > 0 || shift_ > 0) && view_ + shown.text().size() == t.size() &&
               qRound(shown.lineAt(0).naturalTextWidth()) + 1 - shift_ < width) {
        // The slice reaches the end of the text and leaves room at the right, as after a deletion,
        // so hidden text is pulled back in from the left.
        scrollTo(t.size(), false);
    }
}

qsizetype LongLineEdit::step(qsizetype from, bool forward, bool words) const
{
    const QString t = text();
    // Looks at no more than 4096 characters on each side, so the cost does not grow with the text.
    // From 10000 the slice starts at 5904 and the cursor is at 4096 in it; one character forward
    // gives 4097, which is 10001 in the text.
    const qsizetype a = std::max<qsizetype>(0, from - kSlice);
    const qsizetype b = std::min<qsizetype>(t.size(), from + kSlice);
    QTextLayout around(t.mid(a, b - a), font());
    const auto mode = words ? QTextLayout::SkipWords : QTextLayout::SkipCharacters;
    const int rel = toInt(from - a);
    return a + (forward ? around.nextCursorPosition(rel, mode) : around.previousCursorPosition(rel, mode));
}

qsizetype LongLineEdit::anchor() const
{
    if (!hasSelectedText())
        return cursorPosition();
    // The cursor stands at one end of the selection and the anchor is the other: for 5 to 9 with
    // the cursor at 5 it is 9.
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void LongLineEdit::moveTo(qsizetype pos, bool mark)
{
    if (mark) {
        const qsizetype a = anchor();
        // setSelection leaves the cursor at start plus length, so a negative length extends to the
        // left: anchor 9 and position 5 give (9, -4), with the cursor at 5.
        setSelection(toInt(a), toInt(pos - a));
    } else {
        setCursorPosition(toInt(pos));
    }
}

qsizetype LongLineEdit::positionAt(int x)
{
    const QRect line = lineRect();
    // A pointer left of the line yields the position one character before the view, so each mouse
    // move of a drag out there scrolls by one character.
    if (x < line.x() && view_ > 0)
        return step(view_, false, false);
    // The layout starts shift_ pixels left of the line, so with 5 pixels hidden a click 20 pixels
    // into the line is at 25 in the layout.
    return std::min<qsizetype>(text().size(), view_ + viewLayout().lineAt(0).xToCursor(x - line.x() + shift_));
}

void LongLineEdit::restartBlink()
{
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one showing and one hiding, so 1000 ms toggles the caret every 500.
    // Below 2 there is no half to time: the timer stops and the caret stays on.
    if (flash >= 2)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
    update();
}

void LongLineEdit::timerEvent(QTimerEvent* e)
{
    // QLineEdit runs timers of its own on the same object, so ids other than the blink's are
    // passed on.
    if (e->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(e);
        return;
    }
    caretOn_ = !caretOn_;
    update();
}

void LongLineEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (own_)
        restartBlink();
}

void LongLineEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    blink_.stop();
    // Keeps the caret hidden until focusInEvent or the next input turns it on again.
    caretOn_ = false;
    update();
}

void LongLineEdit::paintEvent(QPaintEvent* e)
{
    if (!own_) {
        QLineEdit::paintEvent(e);
        return;
    }
    // What QLineEdit draws, from the part of the text in view.
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    // The first character may begin left of the contents by shift_ pixels; the clip keeps it off
    // the frame and margins.
    p.setClipRect(contents);
    QTextLayout& shown = viewLayout();
    const QFontMetrics fm(font());
    // A fallback font in the slice can give the line a higher ascent than the edit's font. Taking
    // off the difference, for example 16 - 13 = 3, keeps the baseline where the edit's own font
    // would have it.
    const QPointF origin(lineRect().x() - shift_, contents.y() + (contents.height() - textHeight_ + 1) / 2 -
                                             (qRound(shown.lineAt(0).ascent()) - fm.ascent()));
    QList<QTextLayout::FormatRange> selection;
    if (hasSelectedText()) {
        // Cuts the selection to the slice and counts from its start: with view_ at 5000, a
        // selection from 4990 to 5010 becomes 0 to 10. One wholly outside gives b <= a and is not
        // drawn.
        const qsizetype a = std::max<qsizetype>(selectionStart(), view_) - view_;
        const qsizetype b = std::min<qsizetype>(selectionEnd(), view_ + shown.text().size()) - view_;
        if (b > a) {
            QTextLayout::FormatRange range;
            range.start = int(a);
            range.length = int(b - a);
            range.format.setBackground(palette().brush(QPalette::Highlight));
            range.format.setForeground(palette().brush(QPalette::HighlightedText));
            selection << range;
        }
    }
    p.setPen(palette().color(QPalette::Text));
    shown.draw(&p, origin, selection, contents);
    const qsizetype rel = cursorPosition() - view_;
    if (caretOn_ && hasFocus() && !isReadOnly() && rel >= 0 && rel <= shown.text().size())
        shown.drawCursor(&p, origin, int(rel), style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this));
}

bool LongLineEdit::replaceLong(const QString& with)
{
    if (isReadOnly() || (selectionLength() <= kLongText && with.size() <= kLongText))
        return false;
    // Read before setText, which drops the selection and moves the cursor.
    const qsizetype from = hasSelectedText() ? selectionStart() : cursorPosition();
    QString t = text();
    t.replace(from, selectionLength(), with);
    // The display is chosen before the text is set, so QLineEdit does not lay out a long text
    // first.
    fit(t.size());
    setText(t);
    setCursorPosition(toInt(from + with.size()));
    return true;
}

void LongLineEdit::keyPressEvent(QKeyEvent* e)
{
    if (!isReadOnly()) {
        const bool cut = e->matches(QKeySequence::Cut);
        const bool removes = cut || e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
        // Control characters and combinations with Ctrl, Alt or Meta are commands and must not
        // replace the selection.
        const bool types = !e->text().isEmpty() && e->text().front().isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (e->matches(QKeySequence::Paste)) {
            const QString clip = QGuiApplication::clipboard()->text();
            if (replaceLong(clip)) {
                e->accept();
                return;
            }
            // A short paste is left to the code below and stays undoable; only the display is
            // chosen here, ahead of it.
            fitForInsert(clip.size());
        } else if (selectionLength() > kLongText && (removes || types)) {
            // The selection is gone after replaceLong, so it goes to the clipboard first.
            if (cut)
                QGuiApplication::clipboard()->setText(selectedText());
            replaceLong(removes ? QString() : e->text());
            e->accept();
            return;
        }
    }
    if (!own_) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // The keys for which QLineEdit asks its display where the cursor goes,
    // and copying, which it refuses while it shows nothing.
    struct Move {
        QKeySequence::StandardKey key;
        bool forward, words, mark;
    };
    // The deleting keys have `mark` set: they select up to where the cursor would go, and del()
    // then removes that selection.
    static constexpr Move moves[] = {
        {QKeySequence::MoveToNextChar, true, false, false},   {QKeySequence::MoveToPreviousChar, false, false, false},
        {QKeySequence::SelectNextChar, true, false, true},    {QKeySequence::SelectPreviousChar, false, false, true},
        {QKeySequence::MoveToNextWord, true, true, false},    {QKeySequence::MoveToPreviousWord, false, true, false},
        {QKeySequence::SelectNextWord, true, true, true},     {QKeySequence::SelectPreviousWord, false, true, true},
        {QKeySequence::DeleteEndOfWord, true, true, true},    {QKeySequence::DeleteStartOfWord, false, true, true},
        {QKeySequence::Delete, true, false, true},
    };
    for (const Move& m : moves) {
        if (!e->matches(m.key))
            continue;
        const bool deletes = m.key == QKeySequence::DeleteEndOfWord || m.key == QKeySequence::DeleteStartOfWord ||
                             m.key == QKeySequence::Delete;
        // Leaves the loop, not the method: the key goes on to the code below and in the end to
        // QLineEdit.
        if (deletes && isReadOnly())
            break;
        // Only plain character steps collapse a selection; word steps and marking steps move on
        // from the cursor. Delete with a selection moves nothing and removes just what is
        // selected.
        if (!m.mark && !m.words && hasSelectedText() && arrowsLeaveSelectionAtItsEnd())
            moveTo(m.forward ? selectionEnd() : selectionStart(), false);
        else if (!(m.key == QKeySequence::Delete && hasSelectedText()))
            moveTo(step(cursorPosition(), m.forward, m.words), m.mark);
        // At the end of the text Delete has nothing to select, and so nothing is removed.
        if (deletes && hasSelectedText())
            del();
        e->accept();
        restartBlink();
        return;
    }
    // Qt's line edit undoes nothing but emptying itself while it shows
    // nothing; a long text is kept.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        e->accept();
        return;
    }
    if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            QGuiApplication::clipboard()->setText(selectedText());
            if (e->matches(QKeySequence::Cut) && !isReadOnly())
                del();
        }
        e->accept();
        return;
    }
    // Other keys change the text or the cursor inside QLineEdit, whose signals bring the view
    // along; the caret is then shown at once.
    QLineEdit::keyPressEvent(e);
    restartBlink();
}

void LongLineEdit::mousePressEvent(QMouseEvent* e)
{
    if (!own_ || e->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    const qsizetype pos = positionAt(int(e->position().x()));
    // A press soon after a double-click is a triple click and selects everything. The timer is
    // started by mouseDoubleClickEvent and cleared below, so a fourth press counts as a plain one.
    if (e->button() == Qt::LeftButton && tripleClick_.isValid() &&
        tripleClick_.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval()) {
        selectAll();
    } else {
        moveTo(pos, e->modifiers() & Qt::ShiftModifier);
    }
    // Taken after the move: normally the pressed position, with Shift the far end of the extended
    // selection. -1 means no drag is under way.
    dragAnchor_ = e->button() == Qt::LeftButton ? anchor() : -1;
    tripleClick_.invalidate();
    restartBlink();
    e->accept();
}

void LongLineEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (!own_) {
        QLineEdit::mouseMoveEvent(e);
        return;
    }
    if ((e->buttons() & Qt::LeftButton) && dragAnchor_ >= 0) {
        const qsizetype pos = positionAt(int(e->position().x()));
        setSelection(toInt(dragAnchor_), toInt(pos - dragAnchor_));
    }
    e->accept();
}

void LongLineEdit::mouseReleaseEvent(QMouseEvent* e)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool middlePaste = e->button() == Qt::MiddleButton && clipboard->supportsSelection() && !isReadOnly();
    // Done before own_ is tested, as the length after the paste decides who pastes: QLineEdit
    // below the limit, this method above it.
    if (middlePaste)
        fitForInsert(clipboard->text(QClipboard::Selection).size());
    if (!own_) {
        QLineEdit::mouseReleaseEvent(e);
        return;
    }
    if (e->button() == Qt::LeftButton && clipboard->supportsSelection() && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
    // Shorter texts go in through insert(), which keeps them undoable.
    if (middlePaste && !replaceLong(clipboard->text(QClipboard::Selection)))
        insert(clipboard->text(QClipboard::Selection));
    dragAnchor_ = -1;
    e->accept();
}

void LongLineEdit::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (!own_ || e->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(e);
        return;
    }
    const QString t = text();
    const qsizetype pos = positionAt(int(e->position().x()));
    const qsizetype a = std::max<qsizetype>(0, pos - kSlice);
    const QString around = t.mid(a, 2 * kSlice);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, around);
    const qsizetype rel = pos - a;
    words.setPosition(rel);
    // In "one two" position 5 is inside a word, so the search goes back to 4 and then on to 7,
    // selecting "two". Position 4 is a boundary already and is kept.
    const qsizetype start = words.isAtBoundary() ? rel : words.toPreviousBoundary();
    // toPreviousBoundary has moved the finder, so it is set back before the search forward.
    words.setPosition(rel);
    const qsizetype end = words.toNextBoundary();
    // At the end of the text there is no next boundary and `end` is -1, so the selection is left
    // alone.
    if (start >= 0 && end > start)
        setSelection(toInt(a + start), toInt(end - start));
    dragAnchor_ = -1;
    tripleClick_.start();
    e->accept();
}

void LongLineEdit::contextMenuEvent(QContextMenuEvent* e)
{
    // createStandardContextMenu hands the menu to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu's Paste, Copy and Cut go through the same ways as the keys.
    // The menu of an editable line edit starts with Undo, Redo, a line, Cut,
    // Copy, Paste (whether it shows the keys or not).
    QList<QAction*> actions;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            actions << a;
    auto find = [&](QKeySequence::StandardKey key) -> QAction* {
        static constexpr QKeySequence::StandardKey order[] = {QKeySequence::Undo, QKeySequence::Redo,
                                                              QKeySequence::Cut, QKeySequence::Copy,
                                                              QKeySequence::Paste};
        // The place in `order` is the index into the menu without its separators: Paste is 4, so
        // at least five actions are needed.
        const auto i = std::find(std::begin(order), std::end(order), key) - std::begin(order);
        return !isReadOnly() && actions.size() > i ? actions[i] : nullptr;
    };
    if (QAction* pasting = find(QKeySequence::Paste)) {
        // Without this the built-in handler would paste as well.
        disconnect(pasting, &QAction::triggered, nullptr, nullptr);
        connect(pasting, &QAction::triggered, this, [this] {
            const QString clip = QGuiApplication::clipboard()->text();
            if (!replaceLong(clip)) {
                fitForInsert(clip.size());
                paste();
            }
        });
    }
    if (own_) {
        for (QKeySequence::StandardKey key : {QKeySequence::Undo, QKeySequence::Redo})
            if (QAction* a = find(key))
                a->setEnabled(false);
        for (auto [key, cut] : {std::pair{QKeySequence::Copy, false}, std::pair{QKeySequence::Cut, true}}) {
            QAction* a = find(key);
            if (!a)
                continue;
            // QLineEdit disables Copy and Cut while its echo mode is not Normal, so they are
            // enabled again here.
            a->setEnabled(hasSelectedText() && !(cut && isReadOnly()));
            disconnect(a, &QAction::triggered, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this, cut] {
                QGuiApplication::clipboard()->setText(selectedText());
                // A short selection is removed with del(), which can be undone.
                if (cut && !replaceLong(QString()))
                    del();
            });
        }
    }
    menu->exec(e->globalPos());
}

void LongLineEdit::inputMethodEvent(QInputMethodEvent* e)
{
    // The length is worked out ahead, before QLineEdit inserts the text; textWasChanged then calls
    // fit() with the actual one.
    fitForInsert(e->commitString().size());
    QLineEdit::inputMethodEvent(e);
}

void LongLineEdit::dropEvent(QDropEvent* e)
{
    if (e->mimeData() && e->mimeData()->hasText())
        fitForInsert(e->mimeData()->text().size());
    QLineEdit::dropEvent(e);
}

}  // namespace forms
