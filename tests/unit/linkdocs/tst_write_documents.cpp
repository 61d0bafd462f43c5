// The program that writes the link documents at build time: what it writes
// is what the build embeds, and a run that fails (no folder, a name taken, a
// full disk) says so in its exit code and leaves no partial document that a
// later build would take for finished.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

const QStringList kDocuments = {"email.html", "forms.html", "upload.html", "web.html"};

QByteArray embedded(const QString& name)
{
    QFile f(QStringLiteral(":/assets/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

enum class Setup { Empty, Stale, NameTakenByFolder, FolderIsAFile, NoArgument, DiskFull };

// Bytes a file may grow to in the DiskFull case: less than the smallest
// document, so that every one of them fails part way.
constexpr rlim_t kDiskRoom = 64;

}  // namespace

Q_DECLARE_METATYPE(Setup)

class WriteDocuments : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(QStringLiteral(WRITE_DOCUMENTS)), WRITE_DOCUMENTS " not built");
        for (const QString& name : kDocuments)
            QVERIFY2(!embedded(name).isEmpty(), qPrintable(name + " is not embedded"));
    }

    void run_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("written");  // documents that end up as embedded
        QTest::newRow("into an empty folder") << Setup::Empty << 0 << kDocuments;
        QTest::newRow("over documents of an earlier run") << Setup::Stale << 0 << kDocuments;
        QTest::newRow("forms.html is a folder") << Setup::NameTakenByFolder << 1
                                                << QStringList{"email.html", "upload.html", "web.html"};
        QTest::newRow("the folder is a file") << Setup::FolderIsAFile << 1 << QStringList{};
        QTest::newRow("no folder given") << Setup::NoArgument << 2 << QStringList{};
        QTest::newRow("disk full") << Setup::DiskFull << 1 << QStringList{};
    }

    void run()
    {
        QFETCH(Setup, setup);
        QFETCH(int, exitCode);
        QFETCH(QStringList, written);

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString folder = tmp.filePath("documents");
        QStringList args{folder};
        QProcess p;
        switch (setup) {
        case Setup::Empty:
            break;
        case Setup::Stale:
            QVERIFY(QDir().mkdir(folder));
            for (const QString& name : kDocuments) {
                QFile f(folder + "/" + name);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(embedded(name) + "\r\nan older line");
            }
            break;
        case Setup::NameTakenByFolder:
            QVERIFY(QDir().mkpath(folder + "/forms.html/inside"));
            break;
        case Setup::FolderIsAFile: {
            QFile f(folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
            break;
        }
        case Setup::NoArgument:
            args.clear();
            break;
        case Setup::DiskFull:
            // Past the limit a write fails with EFBIG, as on a full disk,
            // once the signal that would otherwise end the process is ignored.
            p.setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit room{kDiskRoom, kDiskRoom};
                setrlimit(RLIMIT_FSIZE, &room);
            });
            break;
        }

        p.start(QStringLiteral(WRITE_DOCUMENTS), args);
        QVERIFY2(p.waitForFinished(30000), "write_documents did not finish");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(QStringLiteral("exit %1: %2").arg(p.exitCode()).arg(errors)));
        // A failed run says why; a good one says nothing.
        QCOMPARE(errors.isEmpty(), exitCode == 0);

        // The folder holds the written documents and nothing half-written.
        const QFileInfo info(folder);
        if (!info.isDir()) {
            QVERIFY(written.isEmpty());
            return;
        }
        for (const QString& entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QVERIFY2(written.contains(entry), qPrintable("unexpected file " + entry));
        for (const QString& name : written)
            QVERIFY2(fileBytes(folder + "/" + name) == embedded(name),
                     qPrintable(name + " differs from the embedded document"));
    }
};

QTEST_GUILESS_MAIN(WriteDocuments)
#include "tst_write_documents.moc"
