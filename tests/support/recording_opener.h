// Records what the program would hand to the desktop instead of opening a
// browser: each file's path, and its bytes at that moment.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringList>

#include <functional>

namespace testing {

struct RecordingOpener {
    QStringList paths;
    QList<QByteArray> contents;

    void open(const QString& filePath)
    {
        paths << filePath;
        QFile f(filePath);
        contents << (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    QStringList fileNames() const
    {
        QStringList names;
        for (const QString& p : paths)
            names << QFileInfo(p).fileName();
        return names;
    }
    void clear()
    {
        paths.clear();
        contents.clear();
    }
    // The run time's opener hook.
    std::function<void(const QString&)> hook()
    {
        return [this](const QString& filePath) { open(filePath); };
    }
};

}  // namespace testing
