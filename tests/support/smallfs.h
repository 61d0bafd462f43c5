// A small tmpfs for tests of full file systems: mounted on a directory,
// filled to the byte, unmounted when it goes. Header only, so that unit and
// ui tests share it without linking more.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace testing {

// True for a machine on which no small tmpfs can be mounted at all: not
// root, or no tmpfs in the kernel. Anywhere else a failed mount fails the test.
inline QString whyNoMount()
{
    if (::geteuid() != 0)
        return QStringLiteral("not root: cannot mount a tmpfs");
    QFile fs(QStringLiteral("/proc/filesystems"));
    if (fs.open(QIODevice::ReadOnly) && !fs.readAll().contains("\ttmpfs\n"))
        return QStringLiteral("the kernel has no tmpfs");
    return {};
}

// A tmpfs of a few pages mounted on an empty directory, unmounted when it
// goes; fill() takes all its room but the bytes asked for.
class SmallFileSystem {
public:
    // Mounts; on failure error() says why.
    SmallFileSystem(const QString& mountPoint, int kilobytes) : point_(QFile::encodeName(mountPoint))
    {
        QDir().mkpath(mountPoint);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        if (::mount("tolvex-test", point_.constData(), "tmpfs", 0, options.constData()) != 0)
            error_ = QStringLiteral("cannot mount a small tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        else
            mounted_ = true;
    }
    ~SmallFileSystem()
    {
        if (mounted_)
            ::umount2(point_.constData(), MNT_DETACH);
    }
    const QString& error() const { return error_; }
    QString path(const QString& name) const { return QFile::decodeName(point_) + u'/' + name; }

    qint64 freeBytes() const
    {
        struct statvfs vfs {};
        return ::statvfs(point_.constData(), &vfs) == 0 ? qint64(vfs.f_bavail) * qint64(vfs.f_frsize) : -1;
    }
    // Fills the file system with one file, then gives back `leave` bytes.
    bool fill(qint64 leave)
    {
        const QByteArray filler = point_ + "/filler";
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(4096, 'f');
        while (::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        struct stat st {};
        const bool ok = ::fstat(fd, &st) == 0 && ::ftruncate(fd, std::max<off_t>(0, st.st_size - leave)) == 0;
        ::close(fd);
        return ok && freeBytes() == leave;
    }
    bool makeRoom() { return ::unlink((point_ + "/filler").constData()) == 0; }

private:
    QByteArray point_;
    QString error_;
    bool mounted_ = false;
};

}  // namespace testing

// In a test function: goes on when fs is mounted; skips when the machine
// cannot mount at all (says which), and fails otherwise.
#define TOLVEX_REQUIRE_MOUNTED(fs)                                   \
    do {                                                             \
        if (!(fs).error().isEmpty()) {                               \
            if (!testing::whyNoMount().isEmpty())                    \
                QSKIP(qPrintable(testing::whyNoMount()));            \
            QFAIL(qPrintable((fs).error()));                         \
        }                                                            \
    } while (false)
