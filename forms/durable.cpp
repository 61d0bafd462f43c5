// Whole-or-nothing file writes, the home directory and the signal handling
// around them. POSIX calls throughout: every step's result is checked, and the
// first failure is the one reported, with the system's own text.
#include "durable.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace forms {

namespace {

// The temporary file of the save in progress, for the signal handler: the
// directory descriptor and the name are written only while gPending is 0.
static_assert(std::atomic<int>::is_always_lock_free);
std::atomic<int> gPending{0};
std::atomic<int> gPendingDir{-1};
char gPendingName[NAME_MAX + 1];

extern "C" void onEndSignal(int sig)
{
    const int savedErrno = errno;
    if (gPending.load(std::memory_order_acquire))
        ::unlinkat(gPendingDir.load(std::memory_order_relaxed), gPendingName, 0);
    // End the program the way the signal would have: the default action,
    // raised again; it is delivered when this handler returns.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
    errno = savedErrno;
}

void recordPending(int dirFd, const QByteArray& name)
{
    gPending.store(0, std::memory_order_release);
    std::memcpy(gPendingName, name.constData(), size_t(name.size()) + 1);
    gPendingDir.store(dirFd, std::memory_order_relaxed);
    gPending.store(1, std::memory_order_release);
}

void clearPending()
{
    gPending.store(0, std::memory_order_release);
}

WriteOutcome failure(int code)
{
    return {false, systemErrorText(code)};
}

// What a non-regular entry is, for the refusal.
QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    return QStringLiteral("not a regular file");
}

mode_t currentUmask()
{
    // Read from /proc, so that no other thread sees the umask changed.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    return mode_t(value & 0777);
            }
        }
    }
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
}

QByteArray tempPrefix(const QByteArray& name)
{
    return '.' + name + ".tolvex-";
}
constexpr int kTempSuffix = 6;

// Removes temporary files of earlier saves of name that were ended before
// they could clean up: ours, regular, and locked by no running save.
void sweepLeftovers(int dirFd, const QByteArray& name)
{
    const QByteArray prefix = tempPrefix(name);
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    DIR* dir = ::fdopendir(listFd);
    if (!dir) {
        ::close(listFd);
        return;
    }
    while (const dirent* e = ::readdir(dir)) {
        const size_t len = std::strlen(e->d_name);
        if (len != size_t(prefix.size()) + kTempSuffix || std::memcmp(e->d_name, prefix.constData(), prefix.size()) != 0)
            continue;
        const int fd = ::openat(dirFd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, e->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

bool writeAll(int fd, const char* p, qsizetype left, int& error)
{
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        if (n == 0) {
            error = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes bytes to a new temporary file in dirFd and renames it to name.
// old, when given, is the regular file being replaced: its owner, group and
// mode go to the new file.
WriteOutcome writeAt(int dirFd, const QByteArray& name, QByteArrayView bytes, const struct stat* old)
{
    sweepLeftovers(dirFd, name);

    const QByteArray prefix = tempPrefix(name);
    if (prefix.size() + kTempSuffix > NAME_MAX)
        return failure(ENAMETOOLONG);
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = prefix;
        for (int i = 0; i < kTempSuffix; ++i)
            temp += kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))];
        // Recorded before it exists, so that a signal at any moment after
        // the file is made finds its name. (A signal just before an open
        // that fails with EEXIST removes a file of the same pattern: one
        // more leftover of ours.)
        recordPending(dirFd, temp);
        fd = ::openat(dirFd, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) {
            const int err = errno;
            clearPending();
            return failure(err);
        }
    }
    if (fd < 0) {
        clearPending();
        return failure(EEXIST);
    }
    // Marks the file as a live save for the sweep of other runs.
    ::flock(fd, LOCK_EX | LOCK_NB);

    auto abandon = [&](int err, const QString& cause = {}) {
        if (fd >= 0)
            ::close(fd);
        ::unlinkat(dirFd, temp.constData(), 0);
        clearPending();
        return WriteOutcome{false, cause.isEmpty() ? systemErrorText(err) : cause};
    };

    int err = 0;
    if (!writeAll(fd, bytes.data(), bytes.size(), err))
        return abandon(err);
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return abandon(errno);
    if (st.st_size != bytes.size())
        return abandon(EIO, QStringLiteral("%1 of %2 bytes written").arg(st.st_size).arg(bytes.size()));

    // The owner first (changing it clears set-id bits), then the mode.
    if (old && (old->st_uid != st.st_uid || old->st_gid != st.st_gid)) {
        // Only root may give a file away; anyone may keep a group they are in.
        if (::fchown(fd, old->st_uid, old->st_gid) != 0)
            ::fchown(fd, uid_t(-1), old->st_gid);
    }
    const mode_t mode = old ? (old->st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(fd, mode) != 0)
        return abandon(errno);
    if (::fsync(fd) != 0)
        return abandon(errno);
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 && errno != EINTR)
        return abandon(errno);
    if (::renameat(dirFd, temp.constData(), dirFd, name.constData()) != 0)
        return abandon(errno);
    clearPending();
    // The new name lasts once the directory is on the disk too; a file
    // system that cannot sync a directory says EINVAL.
    if (::fsync(dirFd) != 0 && errno != EINVAL)
        return failure(errno);
    return {true, {}};
}

// The end of the chain of symbolic links that starts at path.
bool resolveLinks(QByteArray path, QByteArray& target, int& error)
{
    for (int hops = 0; hops <= 40; ++hops) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return false;
            }
            target = path;  // a new file, or the missing end of a link
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            target = path;
            return true;
        }
        std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = ::readlink(path.constData(), buf.data(), buf.size());
        if (n < 0) {
            error = errno;
            return false;
        }
        QByteArray link(buf.data(), qsizetype(n));
        if (!link.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            link.prepend(slash < 0 ? QByteArray() : path.left(slash + 1));
        }
        path = link;
    }
    error = ELOOP;
    return false;
}

}  // namespace

WriteOutcome replaceFile(const QString& path, QByteArrayView bytes)
{
    QByteArray target;
    int err = 0;
    if (!resolveLinks(QFile::encodeName(path), target, err))
        return failure(err);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const QByteArray name = target.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..")
        return failure(EISDIR);

    const int dirFd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return failure(errno);
    WriteOutcome out;
    struct stat st {};
    if (::fstatat(dirFd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        out = errno == ENOENT ? writeAt(dirFd, name, bytes, nullptr) : failure(errno);
    } else if (S_ISDIR(st.st_mode)) {
        out = failure(EISDIR);
    } else if (S_ISLNK(st.st_mode)) {
        out = failure(ELOOP);  // made a link since the chain was followed
    } else if (!S_ISREG(st.st_mode)) {
        out = {false, QStringLiteral("it is %1, not a file").arg(kindOf(st.st_mode))};
    } else if (::faccessat(dirFd, name.constData(), W_OK, AT_EACCESS) != 0) {
        out = failure(errno);  // read-only file system, immutable or read-only file
    } else {
        out = writeAt(dirFd, name, bytes, &st);
    }
    ::close(dirFd);
    return out;
}

WriteOutcome replaceFileAt(int dirFd, const QByteArray& name, QByteArrayView bytes)
{
    if (name.isEmpty() || name.contains('/') || name == "." || name == "..")
        return failure(EINVAL);
    return writeAt(dirFd, name, bytes, nullptr);
}

QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

QString homeDirectory()
{
    const QByteArray env = qgetenv("HOME");
    if (env.startsWith('/'))
        return QDir::cleanPath(QFile::decodeName(env));
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(size_t(size > 0 ? size : 16384));
    struct passwd pw {};
    struct passwd* found = nullptr;
    int rc;
    while ((rc = ::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found)) == ERANGE && buf.size() < (1u << 20))
        buf.resize(buf.size() * 2);
    if (rc != 0 || !found || !found->pw_dir || found->pw_dir[0] != '/')
        return {};
    return QDir::cleanPath(QFile::decodeName(found->pw_dir));
}

void installSignalHandling()
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    ::sigaction(SIGXFSZ, &ignore, nullptr);

    struct sigaction end {};
    end.sa_handler = onEndSignal;
    sigemptyset(&end.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction old {};
        // A signal the program was started with ignored (nohup, a
        // background job) stays ignored.
        if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN)
            continue;
        ::sigaction(sig, &end, nullptr);
    }
}

}  // namespace forms
