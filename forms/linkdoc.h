// The link-document container: the box on four guide screens that holds one
// of the link documents (web.html, email.html, forms.html, upload.html); the
// run time opens the document when the container asks for it.
#pragma once

#include "forms.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace forms {

// A sunken 2-pixel border, the inside red, the document picture drawn from
// the inside's top-left corner at its own size and cut off at the edges. A
// click focuses it; a double-click, Enter or Return, or "Open" in its
// right-click menu asks for the document to be opened.
class LinkDocContainer : public QWidget {
    Q_OBJECT
public:
    LinkDocContainer(const ControlDesc& desc, QWidget* parent);
    QString document() const { return document_; }

signals:
    void openRequested();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QString document_;
    QPixmap picture_;
};

}  // namespace forms
