#include "linkdoc.h"

#include "runtime.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <qdrawutil.h>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace guide {

namespace {

constexpr std::string_view kDocumentPicture = ":/assets/document_picture.png";
constexpr int kBorder = 2;  // qDrawWinPanel's width

DocumentOpener* gOpener = nullptr;

DocumentOpener& opener()
{
    static DesktopOpener desktop;
    return gOpener ? *gOpener : desktop;
}

// Makes the directory (its parents as usual) and leaves it a real directory
// of ours with mode 0700, narrowing the mode of one that already exists.
bool makePrivateDirectory(const QString& dir)
{
    if (!QDir().mkpath(QFileInfo(dir).absolutePath()))
        return false;
#if defined(Q_OS_UNIX)
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // Checked and changed through one descriptor, so that a symbolic link
    // put in its place is neither followed nor chmod-ed.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
                    ((st.st_mode & 07777) == 0700 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return ok;
#else
    return QDir().mkpath(dir);
#endif
}

QWidget* makeContainer(const forms::ControlDesc& desc, QWidget* parent)
{
    return new LinkDocContainer(desc, parent);
}

}  // namespace

// ---------------------------------------------------------------- opening

void DesktopOpener::open(const QString& filePath)
{
    // Whether a browser came up is the desktop's business.
    QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

DocumentOpener* setDocumentOpener(DocumentOpener* opener)
{
    DocumentOpener* previous = gOpener;
    gOpener = opener;
    return previous;
}

QString documentDirectory()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return cache.isEmpty() ? QString() : cache + QStringLiteral("/documents");
}

bool openLinkDocument(const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return false;
    QFile source(QStringLiteral(":/assets/") + name);
    if (!source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();

    const QString dir = documentDirectory();
    if (dir.isEmpty() || !makePrivateDirectory(dir))
        return false;
    // QSaveFile writes beside the target and renames over it, so an earlier
    // copy is replaced whole, even while a browser still has it open.
    const QString path = dir + u'/' + name;
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return false;
    opener().open(path);
    return true;
}

// ---------------------------------------------------------------- container

LinkDocContainer::LinkDocContainer(const forms::ControlDesc& desc, QWidget* parent)
    : QWidget(parent), document_(forms::toQString(desc.document)), picture_(forms::PictureCache::pixmap(kDocumentPicture))
{
    setObjectName(desc.index == forms::kNoIndex ? forms::toQString(desc.name)
                                                : forms::toQString(desc.name) + QStringLiteral("(%1)").arg(desc.index));
    setGeometry(forms::pixels(desc.rect.left), forms::pixels(desc.rect.top), forms::pixels(desc.rect.width),
                forms::pixels(desc.rect.height));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // desc.containerSetting: the e-mail page's container carries the value 1
    // and the others 0. It changes nothing here: every container draws its
    // picture cut off and opens on a double-click, Enter or its menu.
}

void LinkDocContainer::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QBrush red(forms::toQColor(forms::kRed));
    qDrawWinPanel(&p, rect(), palette(), true, &red);
    const QRect inside = rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
    p.setClipRect(inside);
    p.drawPixmap(inside.topLeft(), picture_);
    if (hasFocus()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(inside.adjusted(0, 0, -1, -1));
    }
}

void LinkDocContainer::openDocument()
{
    // A document that cannot be written out or opened changes nothing: no
    // message, the screen and its focus stay as they are.
    openLinkDocument(document_);
}

void LinkDocContainer::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        openDocument();
    e->accept();
}

void LinkDocContainer::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        openDocument();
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
    connect(open, &QAction::triggered, this, &LinkDocContainer::openDocument);
    const QPoint at = e->reason() == QContextMenuEvent::Mouse ? e->globalPos() : mapToGlobal(rect().center());
    menu.exec(at);
    e->accept();
}

void installLinkDocuments()
{
    forms::setContainerFactory(&makeContainer);
}

}  // namespace guide
