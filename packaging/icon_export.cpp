// icon_export ICO (OUT.png SIZE)...: writes the image of each size that the
// icon file holds as a PNG, transparency included, for the desktop's icon
// theme. Fails when the icon has no image of a size asked for.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 4 || argc % 2) {
        std::fprintf(stderr, "usage: icon_export ICO (OUT.png SIZE)...\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "ico");
    QList<QImage> images;
    do {
        QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "icon_export: %s: %s\n", argv[1], qPrintable(reader.errorString()));
            return 1;
        }
        images.append(image);
    } while (reader.jumpToNextImage());

    for (int i = 2; i + 1 < argc; i += 2) {
        const QString out = QString::fromLocal8Bit(argv[i]);
        const int size = QString::fromLocal8Bit(argv[i + 1]).toInt();
        const QImage* found = nullptr;
        for (const QImage& image : images)
            if (image.width() == size && image.height() == size)
                found = &image;
        if (!found) {
            std::fprintf(stderr, "icon_export: %s holds no %dx%d image\n", argv[1], size, size);
            return 1;
        }
        QDir().mkpath(QFileInfo(out).absolutePath());
        if (!found->convertToFormat(QImage::Format_ARGB32).save(out, "PNG")) {
            std::fprintf(stderr, "icon_export: cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
