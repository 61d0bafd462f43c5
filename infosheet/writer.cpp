// The description file writer.
#include "writer.h"

#include "durable.h"

#include <QDir>

namespace infosheet {

namespace {

SaveResult failed(const QString& path, const QString& cause)
{
    // The two-argument arg() fills both places in one pass, so a path that itself contains %2
    // comes through unchanged.
    return {false, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), cause)};
}

}  // namespace

QString descriptionFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\file_id.diz");
#else
    const QString home = forms::homeDirectory();
    if (home.isEmpty())
        return {};
    // A home of / gives /file_id.diz and /home/ann gives /home/ann/file_id.diz, without a doubled
    // slash.
    return home + (home.endsWith(u'/') ? QStringLiteral("file_id.diz") : QStringLiteral("/file_id.diz"));
#endif
}

SaveResult save(const SheetValues& values, const QString& path)
{
    // The default argument yields an empty path without a home, so the message names ~/file_id.diz
    // instead.
    if (path.isEmpty())
        return failed(QStringLiteral("~/file_id.diz"),
                      QStringLiteral("there is no home directory (HOME is not set and the account has none)"));
    const forms::WriteOutcome out = forms::replaceFile(path, describe(values));
    return out.ok ? SaveResult{true, {}} : failed(path, out.cause);
}

}  // namespace infosheet
