#include "documents.h"

#include "durable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// The base of the user's cache: $XDG_CACHE_HOME when it is an absolute
// path (a relative one does not count), otherwise ~/.cache.
QString cacheBase()
{
    const QByteArray xdg = qgetenv("XDG_CACHE_HOME");
    if (xdg.startsWith('/'))
        return QDir::cleanPath(QFile::decodeName(xdg));
    const QString home = homeDirectory();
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

// Makes the cache base and its parents as an ordinary mkdir -p does; the
// base may be a link the user made.
bool makeBase(const QByteArray& base, QString& cause)
{
    for (qsizetype at = 1; at <= base.size(); ++at) {
        if (at < base.size() && base[at] != '/')
            continue;
        const QByteArray part = base.left(at);
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            cause = systemErrorText(errno);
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
        cause = systemErrorText(errno);
        return -1;
    }
    QString path = base;
    const QStringList folders = documentFolders();
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QByteArray name = QFile::encodeName(folders[i]);
        const bool last = i + 1 == folders.size();
        path += u'/' + folders[i];
        if (::mkdirat(fd, name.constData(), last ? 0700 : 0777) != 0 && errno != EEXIST) {
            cause = systemErrorText(errno);
            ::close(fd);
            return -1;
        }
        const int next = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int err = errno;
        ::close(fd);
        if (next < 0) {
            cause = err == ELOOP || err == ENOTDIR
                        ? QStringLiteral("%1 is not a directory").arg(path)
                        : systemErrorText(err);
            return -1;
        }
        fd = next;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        cause = systemErrorText(errno);
    } else if (st.st_uid != ::geteuid()) {
        cause = QStringLiteral("%1 belongs to another user").arg(path);
    } else if ((st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        cause = systemErrorText(errno);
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
}  // namespace

QString documentDirectory()
{
    const QString base = cacheBase();
    return base.isEmpty() ? QString() : base + u'/' + documentFolders().join(u'/');
}

DocumentCopy writeOutDocument(const QString& name)
{
    auto failed = [&](const QString& cause) {
        return DocumentCopy{false, {}, QStringLiteral("Cannot open %1: %2").arg(name, cause)};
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
    const WriteOutcome out = replaceFileAt(dirFd, entry, bytes);
    const bool whole = out.ok && holds(dirFd, entry, bytes);
    ::close(dirFd);
    if (!out.ok)
        return failed(out.cause);
    if (!whole)
        return failed(QStringLiteral("the written copy differs from the document"));
    return {true, documentDirectory() + u'/' + name, {}};
}

}  // namespace forms
