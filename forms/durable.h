// Writing a file whole or not at all, the home directory, and the signal
// dispositions that keep a save from being cut short by a signal or leaving
// its temporary file behind.
//
// A save writes a temporary file beside the target, named
// ".<name>.tolvex-XXXXXX", syncs it, and renames it over the target, then
// syncs the folder. On any failure before the rename the temporary file is
// removed and the earlier file is left as it was; the first failure is the
// one reported. Only a failed sync of the folder comes after the rename: the
// new file is then in place, but the failure is still reported.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace forms {

struct WriteOutcome {
    bool ok = false;
    QString cause;  // on failure: the system's text ("No space left on device") or what stood there
};

// Replaces the file at path with bytes. A symbolic link at path is followed
// to the end of its chain, and the file there is replaced: the link stays a
// link. A named pipe, socket or device there is refused, never opened. The
// new file keeps the owner, group and mode of the file it replaces (as far as
// the caller may set them); a new file gets 0666 less the umask.
WriteOutcome replaceFile(const QString& path, QByteArrayView bytes);

// Replaces the entry `name` of the directory open at dirFd with a new
// regular file holding bytes, owned by the caller, mode 0666 less the umask.
// Whatever stood there (a file, a link, a pipe) is replaced, never followed
// or opened; a directory there is a failure.
WriteOutcome replaceFileAt(int dirFd, const QByteArray& name, QByteArrayView bytes);

// The user's home: $HOME when it is set and absolute, otherwise the home of
// the account in the password database; empty when there is none.
QString homeDirectory();

// The system's text for an error number ("No space left on device").
QString systemErrorText(int code);

// Ignores SIGPIPE and SIGXFSZ, so that a closed pipe or a file-size limit
// comes back as an error (EPIPE, EFBIG) and not as the end of the program.
// SIGTERM, SIGINT and SIGHUP remove the temporary file of a save in
// progress, then end the program as they would have.
void installSignalHandling();

}  // namespace forms
