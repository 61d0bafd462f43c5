// The link-document container: the box on four guide screens that holds one
// of the link documents (web.html, email.html, forms.html, upload.html) and
// opens it in the desktop's web browser.
#pragma once

#include "forms.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace guide {

// Hands a written-out document file to the desktop. Nothing comes back.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    virtual void open(const QString& filePath) = 0;
};

// The desktop's program for the file type (QDesktopServices::openUrl).
class DesktopOpener : public DocumentOpener {
public:
    void open(const QString& filePath) override;
};

// Replaces the opener (not owned; nullptr restores the desktop's). Returns
// the one it replaces, or nullptr when that was the desktop's.
DocumentOpener* setDocumentOpener(DocumentOpener* opener);

// Where opened documents are written: a directory private to the user,
// "documents" in the application's folder of the user's cache
// ($XDG_CACHE_HOME when it is absolute, else ~/.cache). Empty when there is
// no such place.
QString documentDirectory();

struct OpenResult {
    bool ok = false;
    QString message;  // on failure: "Cannot open <label>: <cause>"
};

// Writes the stored document ":/assets/<label>" unchanged to a new file named
// <label> in documentDirectory() (made, or narrowed, to mode 0700, and
// opened without following links), replacing whatever stood at that name,
// checks its bytes, and hands that file to the opener. Hands nothing over
// when the document cannot be read or written.
OpenResult openLinkDocument(const QString& label);

// The container widget: a sunken 2-pixel border, the inside red, the
// document picture drawn from the inside's top-left corner at its own size
// and cut off at the edges. A click focuses it; a double-click, Enter or
// Return, or "Open" in its right-click menu opens the document.
class LinkDocContainer : public QWidget {
    Q_OBJECT
public:
    LinkDocContainer(const forms::ControlDesc& desc, QWidget* parent);
    QString document() const { return document_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void openDocument();

    QString document_;
    QPixmap picture_;
};

// Makes the run time build LinkDocContainer for every link-document control.
void installLinkDocuments();

}  // namespace guide
