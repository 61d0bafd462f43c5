#include "linkdoc.h"

#include "durable.h"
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
#include <QCoreApplication>
#include <QUrl>
#include <qdrawutil.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The base of the user's cache: $XDG_CACHE_HOME when it is an absolute
// path (a relative one does not count), otherwise ~/.cache.
QString cacheBase()
{
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (xdg.startsWith('/'))
        return QDir::cleanPath(QFile::decodeName(xdg));
    const QString home = forms::homeDirectory();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + QStringLiteral("/.cache"));
}

// The folders below the cache base, as the application's cache location
// names them: organization, application, then "documents".
QStringList documentFolders()
{
    QStringList parts;
    for (const QString& name : {QCoreApplication::organizationName(), QCoreApplication::applicationName()})
        parts += name.split(u'/', Qt::SkipEmptyParts);
    parts += QStringLiteral("documents");
    return parts;
}

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Makes the cache base and its parents as an ordinary mkdir -p does; the
// base may be a link the user made.
bool makeBase(const QByteArray& base, QString& cause)
{
    for (qsizetype at = 1; at <= base.size(); ++at) {
        if (at < base.size() && base[at] != '/')
            continue;
        const QByteArray part = base.left(at);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            cause = systemText(errno);
            return false;
        }
    }
    return true;
}

// Opens the private document directory, making what is missing, and returns
// its descriptor, or -1 with the cause. Below the cache base no link is
// followed, and the directory itself must be ours; it is narrowed to 0700
// through the descriptor, so that nothing put in its place is changed.
int openPrivateDirectory(QString& cause)
{
    const QString base = cacheBase();
    if (base.isEmpty()) {
        cause = QStringLiteral("there is no cache directory (no home directory)");
        return -1;
    }
    if (!makeBase(QFile::encodeName(base), cause))
        return -1;
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        cause = systemText(errno);
        return -1;
    }
    QString path = base;
    const QStringList folders = documentFolders();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QByteArray name = QFile::encodeName(folders[i]);
        const bool last = i + 1 == folders.size();
        path += u'/' + folders[i];
        if (::mkdirat(fd, name.constData(), last ? 0700 : 0777) != 0 && errno != EEXIST) {
            cause = systemText(errno);
            ::close(fd);
            return -1;
        }
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int err = errno;
        ::close(fd);
        if (next < 0) {
            cause = err == ELOOP || err == ENOTDIR
                        ? QStringLiteral("%1 is not a directory").arg(path)
                        : systemText(err);
            return -1;
        }
        fd = next;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        cause = systemText(errno);
    } else if (st.st_uid != ::geteuid()) {
        cause = QStringLiteral("%1 belongs to another user").arg(path);
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        cause = systemText(errno);
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Whether the entry name of dirFd is a regular file holding exactly bytes.
bool holds(int dirFd, const QByteArray& name, const QByteArray& bytes)
{
    const int fd = ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    QByteArray got(bytes.size() + 1, Qt::Uninitialized);
    qsizetype have = 0;
    for (ssize_t n; have < got.size() && (n = ::read(fd, got.data() + have, size_t(got.size() - have))) != 0;) {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        have += n;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular && have == bytes.size() && QByteArrayView(got.constData(), have) == bytes;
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
    const QString base = cacheBase();
    return base.isEmpty() ? QString() : base + u'/' + documentFolders().join(u'/');
}

OpenResult openLinkDocument(const QString& name)
{
    auto failed = [&](const QString& cause) {
        return OpenResult{false, QStringLiteral("Cannot open %1: %2").arg(name, cause)};
    };
    if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
        return failed(QStringLiteral("no such document"));
    QFile source(QStringLiteral(":/assets/") + name);
    if (!source.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("no such document"));
    const QByteArray bytes = source.readAll();

    QString cause;
    const int dirFd = openPrivateDirectory(cause);
    if (dirFd < 0)
        return failed(cause);
    // A new file is made beside the entry and renamed over it, so that an
    // earlier copy is replaced whole, even while a browser still has it
    // open, and whatever stood at the name is never followed.
    const QByteArray entry = QFile::encodeName(name);
    const forms::WriteOutcome out = forms::replaceFileAt(dirFd, entry, bytes);
    const bool whole = out.ok && holds(dirFd, entry, bytes);
    ::close(dirFd);
    if (!out.ok)
        return failed(out.cause);
    if (!whole)
        return failed(QStringLiteral("the written copy differs from the document"));
    opener().open(documentDirectory() + u'/' + name);
    return {true, {}};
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
    // A document that cannot be written out is named in the run time's
    // message box; the screen and its focus stay as they are.
    const OpenResult result = openLinkDocument(document_);
    if (result.ok)
        return;
    if (auto* screen = qobject_cast<forms::ScreenWindow*>(window()))
        screen->runtime().message(result.message);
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
