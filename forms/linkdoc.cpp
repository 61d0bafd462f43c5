/*
 * Draws a picture box and turns three kinds of input into one signal, openRequested: a left
 * double-click, a plain Enter or Return, and the menu's Open. Nothing here opens the document; the
 * receiver of the signal does, and document() gives it the name.
 */
#include "linkdoc.h"

#include "conversions.h"
#include "picturecache.h"
#include "widgets.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace forms {

namespace {

constexpr std::string_view kDocumentPicture = ":/assets/document_picture.png";
constexpr int kBorder = 2;  // qDrawWinPanel's width

}  // namespace

LinkDocContainer::LinkDocContainer(const ControlDesc& desc, QWidget* parent)
    : QWidget(parent), document_(toQString(desc.document)), picture_(PictureCache::pixmap(kDocumentPicture))
{
    place(this, desc);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background before paintEvent, so the panel's red brush has to cover
    // the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // desc.inertSetting: the e-mail page's container carries the value 1
    // and the others 0. It changes nothing: every container draws its
    // picture cut off and opens on a double-click, Enter or its menu.
}

void LinkDocContainer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QBrush red(toQColor(kRed));
    qDrawWinPanel(&p, rect(), palette(), true, &red);
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    p.setClipRect(inside);
    p.drawPixmap(inside.topLeft(), picture_);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        // A 1-pixel outline reaches one pixel past the rectangle's width and height; without the
        // -1 its right and bottom lines would be clipped away.
        p.drawRect(inside.adjusted(0, 0, -1, -1));
    }
}

void LinkDocContainer::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit openRequested();
    e->accept();
}

void LinkDocContainer::keyPressEvent(QKeyEvent* e)
{
    // The keypad's Enter carries KeypadModifier, so that one is let through; Ctrl+Enter or
    // Shift+Enter goes to QWidget.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        emit openRequested();
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void LinkDocContainer::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu menu(this);
    QAction* open = menu.addAction(QStringLiteral("Open"));
    QFont bold = open->font();
    bold.setBold(true);
    open->setFont(bold);
    menu.setDefaultAction(open);
    connect(open, &QAction::triggered, this, &LinkDocContainer::openRequested);
    // A menu asked for from the keyboard has no mouse position to use, so it opens at the centre.
    const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(rect().center());
    menu.exec(at);
    e->accept();
}

}  // namespace forms
