// Every embedded picture and icon: its file format read from the bytes, and
// what Qt makes of it.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Gif87 and Gif89 are separate values because checkGif picks the expected signature by them and
// refuses extension blocks in the older kind.
enum class Format { Jpeg, Bmp, Gif87, Gif89, Ico, Png };

// One row is what a single resource must turn out to be. Width and height are compared with the
// file's own header for JPEG, BMP and GIF, and with Qt's decoded size for all formats. For an icon
// they describe the first image in the file; checkIco carries its own list of sizes. The last two
// fields are read for GIFs alone.
struct Asset {
    const char* name;
    Format format;
    int width;
    int height;
    int palette;      // GIF: entries of the global colour table
    bool greenStrip;  // GIF screenshots: green strip at the left edge
};

// The table drives fileFormat, qtDecodes and icons, which receive a position in it as test data. A
// new picture needs a row here to be covered by them; the order of the rows does not matter.
constexpr Asset kAssets[] = {
    {"books.ico", Format::Ico, 32, 32, 0, false},
    {"hand_down.ico", Format::Ico, 32, 32, 0, false},
    {"hand_right.ico", Format::Ico, 32, 32, 0, false},
    {"notepad.ico", Format::Ico, 32, 32, 0, false},
    {"title_banner.jpg", Format::Jpeg, 432, 72, 0, false},
    {"menu_banner.bmp", Format::Bmp, 576, 72, 0, false},
    {"registration_banner.bmp", Format::Bmp, 432, 72, 0, false},
    {"about_banner.bmp", Format::Bmp, 432, 72, 0, false},
    {"web_banner.jpg", Format::Jpeg, 396, 72, 0, false},
    {"addme_logo.gif", Format::Gif89, 250, 83, 256, false},
    {"registerit_logo.gif", Format::Gif89, 208, 67, 256, false},
    {"page_info.gif", Format::Gif89, 288, 240, 32, true},
    {"submit_button.gif", Format::Gif87, 509, 93, 256, true},
    {"free_link.gif", Format::Gif87, 348, 69, 256, false},
    {"software_banner.jpg", Format::Jpeg, 324, 72, 0, false},
    {"methods_banner.jpg", Format::Jpeg, 432, 72, 0, false},
    {"method_email.jpg", Format::Jpeg, 144, 72, 0, false},
    {"method_forms.jpg", Format::Jpeg, 144, 72, 0, false},
    {"method_upload.jpg", Format::Jpeg, 144, 72, 0, false},
    {"document_picture.png", Format::Png, 140, 68, 0, false},
};

// The standard 16-colour Windows palette, as RGB.
constexpr std::array<QRgb, 16> kWindows16 = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// qRgb sets the alpha byte to 255, so comparisons mask both sides with 0xFFFFFF.
const QRgb kPageGrey = qRgb(247, 247, 247);

QString resourcePath(const char* name)
{
    return QStringLiteral(":/assets/") + QLatin1String(name);
}

// A resource that cannot be opened gives an empty array, the same as an empty file. fileFormat
// tests for that first, and checkIco rejects it by its size test.
QByteArray bytesOf(const char* name)
{
    QFile f(resourcePath(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// at() returns a plain char, which may be signed. Without the cast to quint8, byte 0xFF would
// widen to 0xFFFFFFFF and spoil each comparison and shift built on it. The position must lie
// inside the array.
quint32 u8(const QByteArray& b, qsizetype at)
{
    return quint8(b.at(at));
}

// Low byte first, as BMP, GIF and ICO store numbers: bytes B0 01 give 0x01B0, or 432. The shift
// binds tighter than the OR, so no brackets are needed.
quint32 le16(const QByteArray& b, qsizetype at)
{
    return u8(b, at) | u8(b, at + 1) << 8;
}

quint32 le32(const QByteArray& b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// High byte first, as JPEG stores numbers: 432 is written 01 B0 there.
quint32 be16(const QByteArray& b, qsizetype at)
{
    return u8(b, at) << 8 | u8(b, at + 1);
}

// Each checker reports the first fault it finds, or an empty string.

QString checkJpeg(const QByteArray& b, const Asset& a)
{
    // The size test comes first so that the two reads after it stay inside the array.
    if (b.size() < 4 || u8(b, 0) != 0xFF || u8(b, 1) != 0xD8)
        return "no SOI marker";
    // SOI has no length field, so the walk over the segments starts right behind its two bytes.
    qsizetype at = 2;
    // Each step reads a two-byte marker and a two-byte length, hence the four bytes that must
    // remain.
    while (at + 4 <= b.size()) {
        if (u8(b, at) != 0xFF)
            return QString("no marker at byte %1").arg(at);
        const quint32 marker = u8(b, at + 1);
        // A marker may be preceded by extra 0xFF bytes. Moving on by one byte and reading again
        // makes FF FF C0 come out as marker C0.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const quint32 len = be16(b, at + 2);
        // C0 to CF are frame headers except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
        // coding conditions), which share the range.
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            // Other frame types, such as progressive C2, are valid JPEG but are refused here.
            if (marker != 0xC0)
                return QString("frame marker 0xFF%1 is not baseline SOF0").arg(marker, 2, 16, QChar('0'));
            // Ten bytes reach from the marker to the component count: marker 2, length 2,
            // precision 1, height 2, width 2, count 1.
            if (at + 10 > b.size())
                return "SOF0 cut off";
            if (u8(b, at + 4) != 8)
                return "sample precision is not 8 bits";
            // JPEG stores the height before the width.
            const int h = int(be16(b, at + 5)), w = int(be16(b, at + 7));
            if (w != a.width || h != a.height)
                return QString("SOF0 says %1x%2").arg(w).arg(h);
            // Three components mean a colour picture; greyscale with one and CMYK with four fail.
            if (u8(b, at + 9) != 3)
                return QString("%1 components, not 3").arg(u8(b, at + 9));
            return {};
        }
        // Entropy-coded data follows a scan header without any length, so the walk by segments
        // cannot go on past it.
        if (marker == 0xDA)
            return "scan data before any frame header";
        // The length counts its own two bytes but not the marker: a length of 16 moves the
        // position by 18. Even a length of 0 moves it by 2, so the loop ends.
        at += 2 + qsizetype(len);
    }
    return "no frame header";
}

QString checkBmp(const QByteArray& b, const Asset& a)
{
    // 54 bytes are the 14-byte file header and the 40-byte info header. Every fixed offset read
    // below lies within them.
    if (b.size() < 54 || !b.startsWith("BM"))
        return "no BM signature";
    if (le32(b, 2) != quint32(b.size()))
        return QString("file size field %1, file has %2 bytes").arg(le32(b, 2)).arg(b.size());
    if (le32(b, 14) != 40)
        return "header is not a BITMAPINFOHEADER";
    // The cast to int turns the height of a top-down bitmap into a negative number, which then
    // fails to match the table.
    if (int(le32(b, 18)) != a.width || int(le32(b, 22)) != a.height)
        return QString("header says %1x%2").arg(int(le32(b, 18))).arg(int(le32(b, 22)));
    if (le16(b, 26) != 1 || le16(b, 28) != 24)
        return QString("%1 bits a pixel, not 24").arg(le16(b, 28));
    if (le32(b, 30) != 0)
        return QString("compression %1, not BI_RGB").arg(le32(b, 30));
    // Rows are padded to a multiple of 4 bytes. 432 pixels take 1296 bytes and need no padding;
    // 433 would take 1299 and be rounded up to 1300.
    const qsizetype stride = (a.width * 3 + 3) & ~3;
    // The pixel offset plus all rows must equal the file size exactly. At 432 x 72 with pixels
    // from byte 54 that is 54 + 1296 * 72 = 93366.
    if (le32(b, 10) + stride * a.height != quint32(b.size()))
        return "pixel data does not fill the file";
    return {};
}

QString checkGif(const QByteArray& b, const Asset& a)
{
    const QByteArray sig = a.format == Format::Gif87 ? "GIF87a" : "GIF89a";
    if (!b.startsWith(sig))
        return QString("signature is not %1").arg(QString::fromLatin1(sig));
    // The signature takes 6 bytes and the logical screen descriptor 7; the colour table starts at
    // byte 13.
    if (b.size() < 13)
        return "cut off";
    if (int(le16(b, 6)) != a.width || int(le16(b, 8)) != a.height)
        return QString("screen is %1x%2").arg(le16(b, 6)).arg(le16(b, 8));
    const quint32 flags = u8(b, 10);
    if (!(flags & 0x80))
        return "no global colour table";
    // The low three bits hold the power of two less one: 7 gives 256 entries and 4 gives 32.
    const int entries = 2 << (flags & 7);
    if (entries != a.palette)
        return QString("global colour table has %1 entries").arg(entries);
    // Entries are three bytes each, so the first block after a 256-entry table is at byte 781.
    qsizetype at = 13 + 3 * entries;
    // Moves the shared position past a chain of sub-blocks, each a length byte and that many data
    // bytes, up to and including the zero length that ends the chain. The bytes 02 AA BB 00 move
    // it by 4. It returns false if the file runs out before the zero.
    auto skipSubBlocks = [&]() {
        while (at < b.size()) {
            const quint32 n = u8(b, at);
            at += 1 + n;
            if (n == 0)
                return true;
        }
        return false;
    };
    int images = 0;
    while (at < b.size()) {
        const quint32 kind = u8(b, at);
        // The image count can be judged only at the trailer, when all blocks have been seen. An
        // animation or a file without a picture fails here.
        if (kind == 0x3B) {
            if (images != 1)
                return QString("%1 images, not 1").arg(images);
            return {};
        }
        if (kind == 0x21) {
            // Extension blocks belong to GIF89a.
            if (a.format == Format::Gif87)
                return "extension block in a GIF87a file";
            if (at + 2 > b.size())
                return "cut off";
            const quint32 label = u8(b, at + 1);
            // In a graphic control extension the flags follow the introducer, the label and the
            // block size, so they are at offset 3; bit 0 turns transparency on.
            if (label == 0xF9 && at + 4 <= b.size() && (u8(b, at + 3) & 1))
                return "graphic control extension sets a transparent colour";
            // This leaves the position on the first length byte, where skipSubBlocks expects it.
            // The block size of a fixed extension header is itself such a length, so one skip
            // covers all labels.
            at += 2;
            if (!skipSubBlocks())
                return "extension cut off";
        } else if (kind == 0x2C) {
            if (at + 10 > b.size())
                return "image descriptor cut off";
            ++images;
            const quint32 imageFlags = u8(b, at + 9);
            if (imageFlags & 0x40)
                return "image is interlaced";
            // A local colour table would lie between the descriptor and the image data. The fixed
            // skip below is right only because such files are refused here.
            if (imageFlags & 0x80)
                return "image has a local colour table";
            at += 10 + 1;  // descriptor, LZW minimum code size
            if (!skipSubBlocks())
                return "image data cut off";
        } else {
            return QString("unknown block 0x%1 at byte %2").arg(kind, 2, 16, QChar('0')).arg(at);
        }
    }
    // Reached when the blocks end with the file and no 0x3B was met.
    return "no trailer";
}

// One image of an icon as stored in the file. The accessors do no checking: they rely on checkIco
// having confirmed the side length, the 16-entry palette and the exact byte count.
struct IcoImage {
    int size = 0;
    QByteArray dib;  // BITMAPINFOHEADER, palette, XOR bits, AND mask
    // Four bits a pixel, padded to whole 32-bit words: 16 bytes for a side of 32, 8 bytes for a
    // side of 16.
    int xorStride() const { return ((size * 4 + 31) / 32) * 4; }
    // One bit a pixel with the same padding. Both sizes come to 4 bytes, so half of each row is
    // padding at a side of 16.
    int andStride() const { return ((size + 31) / 32) * 4; }
    int index(int x, int y) const  // row 0 is the top row
    {
        // Rows are stored bottom up, after 40 bytes of header and 64 of palette. With a side of 32
        // the top row is the last, at 104 + 31 * 16 = 600.
        const qsizetype row = 40 + 64 + qsizetype(size - 1 - y) * xorStride();
        const quint32 byte = u8(dib, row + x / 2);
        // Two pixels share a byte, the left one in the high half: x 5 is the low half of byte 2.
        return int(x % 2 ? byte & 0x0F : byte >> 4);
    }
    bool masked(int x, int y) const
    {
        // The mask follows the whole colour block and is also bottom up. With a side of 32 it
        // begins at 104 + 512 = 616 and its top row at 740.
        const qsizetype row = 40 + 64 + qsizetype(size) * xorStride() + qsizetype(size - 1 - y) * andStride();
        // The leftmost pixel is the highest bit: x 10 is bit 0x20 of byte 1.
        return u8(dib, row + x / 8) & (0x80 >> (x % 8));
    }
};

// Parses the directory and checks every entry; fills images in directory order.
QString checkIco(const QByteArray& b, std::vector<IcoImage>* images)
{
    // A type of 1 means icon; a cursor file has 2 there.
    if (b.size() < 6 || le16(b, 0) != 0 || le16(b, 2) != 1)
        return "not an icon directory";
    if (le16(b, 4) != 2)
        return QString("%1 images, not 2").arg(le16(b, 4));
    // The order counts: icons() pairs these images one by one with those the Qt reader delivers.
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        // A 6-byte header is followed by 16-byte entries, so they start at bytes 6 and 22.
        const qsizetype e = 6 + 16 * i;
        if (e + 16 > b.size())
            return "directory cut off";
        const int n = sizes[i];
        if (int(u8(b, e)) != n || int(u8(b, e + 1)) != n)
            return QString("entry %1 is %2x%3, not %4x%4").arg(i).arg(u8(b, e)).arg(u8(b, e + 1)).arg(n);
        if (u8(b, e + 2) != 16 || le16(b, e + 4) != 1 || le16(b, e + 6) != 4)
            return QString("entry %1: not 16 colours on one plane at 4 bits").arg(i);
        const quint32 length = le32(b, e + 8), offset = le32(b, e + 12);
        if (offset + length > quint32(b.size()))
            return QString("entry %1 reaches past the file").arg(i);
        IcoImage img{n, b.mid(offset, length)};
        const QByteArray& d = img.dib;
        // The height in an icon's header covers the colour rows and the mask rows together, so it
        // is twice the side: 64 for the 32-pixel image.
        if (le32(d, 0) != 40 || int(le32(d, 4)) != n || int(le32(d, 8)) != 2 * n)
            return QString("entry %1: BITMAPINFOHEADER is not %2 wide and %3 high").arg(i).arg(n).arg(2 * n);
        if (le16(d, 12) != 1 || le16(d, 14) != 4 || le32(d, 16) != 0)
            return QString("entry %1: biBitCount %2, compression %3").arg(i).arg(le16(d, 14)).arg(le32(d, 16));
        // The sum is 744 bytes for a side of 32 and 296 for a side of 16. An exact match is what
        // keeps index() and masked() within the data.
        if (length != quint32(40 + 64 + n * img.xorStride() + n * img.andStride()))
            return QString("entry %1: %2 bytes, no room for XOR bits and AND mask").arg(i).arg(length);
        for (int c = 0; c < 16; ++c) {
            // Palette entries are stored as blue, green, red and a spare byte, so red is at offset
            // 2.
            const QRgb rgb = qRgb(int(u8(d, 40 + 4 * c + 2)), int(u8(d, 40 + 4 * c + 1)), int(u8(d, 40 + 4 * c)));
            if ((rgb & 0xFFFFFF) != kWindows16[c])
                return QString("entry %1: palette entry %2 is not the standard colour").arg(i).arg(c);
        }
        // An image is added once its entry has passed. If a later entry fails, the vector still
        // holds the earlier one, so callers look at the returned fault first.
        images->push_back(img);
    }
    return {};
}

// For icons the parsed images are thrown away, as the fault text is all that counts here. For PNG
// nothing beyond the 8-byte signature is read; its size is compared in qtDecodes.
QString checkFormat(const QByteArray& b, const Asset& a)
{
    switch (a.format) {
    case Format::Jpeg:
        return checkJpeg(b, a);
    case Format::Bmp:
        return checkBmp(b, a);
    case Format::Gif87:
    case Format::Gif89:
        return checkGif(b, a);
    case Format::Ico: {
        std::vector<IcoImage> images;
        return checkIco(b, &images);
    }
    case Format::Png:
        return b.startsWith("\x89PNG\r\n\x1a\n") ? QString() : QString("no PNG signature");
    }
    return "unknown format";
}

void addAssetRows()
{
    // The column name must match the one given to QFETCH. The file name labels the row, so a
    // failure names the picture.
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kAssets)); ++i)
        QTest::newRow(kAssets[i].name) << i;
}

}  // namespace

// QtTest runs each private slot as a test and calls the slot with the same name plus _data
// beforehand to fill its rows.
class AssetTest : public QObject {
    Q_OBJECT

private slots:
    void fileFormat_data() { addAssetRows(); }
    void fileFormat()
    {
        QFETCH(int, row);
        const Asset& a = kAssets[row];
        const QByteArray b = bytesOf(a.name);
        QVERIFY2(!b.isEmpty(), "not among the embedded resources");
        // The checkers return text because a QVERIFY2 inside a helper would leave just the helper;
        // here it ends the test.
        const QString fault = checkFormat(b, a);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void qtDecodes_data() { addAssetRows(); }
    void qtDecodes()
    {
        QFETCH(int, row);
        const Asset& a = kAssets[row];
        // For an icon this loads the first image alone; icons() goes through both.
        const QImage img(resourcePath(a.name));
        QVERIFY2(!img.isNull(), "Qt cannot decode it");
        QCOMPARE(img.size(), QSize(a.width, a.height));
        if (a.format == Format::Gif87 || a.format == Format::Gif89) {
            // The top right pixel must have the page colour, at x 287 for a GIF 288 wide.
            QCOMPARE(img.pixel(a.width - 1, 0) & 0xFFFFFF, kPageGrey & 0xFFFFFF);
            if (a.greenStrip) {
                // One pixel in from the left edge at half height, (1, 120) for a GIF 240 high. The
                // wide limits accept a range of greens.
                const QColor strip = img.pixelColor(1, a.height / 2);
                QVERIFY2(strip.green() > 150 && strip.red() < 100 && strip.blue() < 100, "no green strip");
            }
        }
    }

    // Qt's reading of each icon against its own bits: two images, the 32 x 32
    // one first, transparent exactly where the AND mask is set, colours from
    // the palette elsewhere.
    void icons_data()
    {
        QTest::addColumn<int>("row");
        // Other formats are skipped, but the number passed on is still the position in the full
        // table.
        for (int i = 0; i < int(std::size(kAssets)); ++i)
            if (kAssets[i].format == Format::Ico)
                QTest::newRow(kAssets[i].name) << i;
    }
    void icons()
    {
        QFETCH(int, row);
        const Asset& a = kAssets[row];
        std::vector<IcoImage> images;
        const QString fault = checkIco(bytesOf(a.name), &images);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));

        QImageReader reader(resourcePath(a.name));
        // The loop below takes one image from the reader for each parsed one, so the counts must
        // agree first.
        QCOMPARE(reader.imageCount(), 2);
        for (const IcoImage& ico : images) {
            const QImage img = reader.read();
            QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(img.size(), QSize(ico.size, ico.size));
            const int last = ico.size - 1;
            // The pixel comparison below would accept a full square too, so the corners are tested
            // on their own.
            for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
                QVERIFY2(ico.masked(corner.x(), corner.y()), "a corner is not masked out");
            int opaque = 0;
            for (int y = 0; y < ico.size; ++y) {
                for (int x = 0; x < ico.size; ++x) {
                    const QRgb px = img.pixel(x, y);
                    if (ico.masked(x, y)) {
                        // A set mask bit over a non-black colour would invert the screen there.
                        QVERIFY2(ico.index(x, y) == 0, qPrintable(QString("masked pixel %1,%2 is not colour 0").arg(x).arg(y)));
                        QVERIFY2(qAlpha(px) == 0, qPrintable(QString("pixel %1,%2 not transparent").arg(x).arg(y)));
                    } else {
                        ++opaque;
                        QCOMPARE(qAlpha(px), 255);
                        // checkIco has proved the icon's palette equal to this one, so the index
                        // can be looked up here.
                        QCOMPARE(px & 0xFFFFFF, kWindows16[ico.index(x, y)]);
                    }
                }
            }
            // An image masked out everywhere would pass the comparisons above. A quarter means at
            // least 256 opaque pixels of 1024, or 64 of 256.
            QVERIFY2(opaque >= ico.size * ico.size / 4, "the picture is nearly empty");
            // Keeps the reader in step with the vector. The result is ignored because there is
            // nothing left to move to after the last image.
            reader.jumpToNextImage();
        }
    }

    void aboutBannerRightColumnsBlack()
    {
        const QImage img = QImage(resourcePath("about_banner.bmp")).convertToFormat(QImage::Format_RGB32);
        // A picture that failed to load has size 0 x 0 and stops here, before the loops could pass
        // over nothing.
        QCOMPARE(img.size(), QSize(432, 72));
        bool lettering = false;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                // BMP keeps colours exactly, so columns 369 to 431 must be pure black with no
                // tolerance. To their left, the red limit keeps white or yellow pixels from
                // counting as green lettering.
                if (x >= 369)
                    QVERIFY2((px & 0xFFFFFF) == 0, qPrintable(QString("pixel %1,%2 is not black").arg(x).arg(y)));
                else if (qGreen(px) > 200 && qRed(px) < 200)
                    lettering = true;
            }
        }
        QVERIFY2(lettering, "no bright green lettering left of column 369");
    }

    void methodsBannerRows()
    {
        const QImage img = QImage(resourcePath("methods_banner.jpg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(img.size(), QSize(432, 72));
        bool lettering = false;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                // Taking the brightest channel lets one limit stand for all three.
                const int top = std::max({qRed(px), qGreen(px), qBlue(px)});
                // JPEG is lossy, so black is allowed to stray: up to 8 from row 48 down and up to
                // 40 above row 23. Lettering is looked for in the rows between.
                if (y >= 48)
                    QVERIFY2(top <= 8, qPrintable(QString("pixel %1,%2 is not black").arg(x).arg(y)));
                else if (y < 23)
                    QVERIFY2(top <= 40, qPrintable(QString("lettering at %1,%2, above row 23").arg(x).arg(y)));
                else if (qGreen(px) > 150 && qGreen(px) > qRed(px) && qGreen(px) > qBlue(px))
                    lettering = true;
            }
        }
        QVERIFY2(lettering, "no green lettering in rows 23 to 47");
    }

    // The icon square at 54,0 and the two caption lines are the only
    // painted parts; the caption is black and centred on x 70.
    void documentPicture()
    {
        // This format keeps alpha apart from unmultiplied colour, so the black test below also
        // holds for half-transparent edge pixels.
        const QImage img = QImage(resourcePath("document_picture.png")).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(140, 68));
        const QRect icon(54, 0, 32, 32);
        // The bands are rows 36 to 48 and 52 to 64. Paint in the gap between them or below the
        // second one fails.
        const QRect lines[] = {QRect(0, 36, 140, 13), QRect(0, 52, 140, 13)};
        int iconOpaque = 0;
        // The start values lie beyond the opposite edges, so the first painted pixel replaces
        // both. A line without pixels keeps -1 - 140 = -141 and fails the width test below.
        int lineLeft[2] = {140, 140}, lineRight[2] = {-1, -1};
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb px = img.pixel(x, y);
                if (x < 54 && y < 36)
                    QVERIFY2(qAlpha(px) == 0, qPrintable(QString("pixel %1,%2 is painted").arg(x).arg(y)));
                if (qAlpha(px) == 0)
                    continue;
                if (icon.contains(x, y)) {
                    // Adds 1 for a fully opaque pixel and 0 for a partly transparent one.
                    iconOpaque += qAlpha(px) == 255;
                    continue;
                }
                int line = lines[0].contains(x, y) ? 0 : lines[1].contains(x, y) ? 1 : -1;
                QVERIFY2(line >= 0, qPrintable(QString("pixel %1,%2 lies outside the icon and the caption").arg(x).arg(y)));
                QVERIFY2(qRed(px) <= 8 && qGreen(px) <= 8 && qBlue(px) <= 8, "caption is not black");
                lineLeft[line] = std::min(lineLeft[line], x);
                lineRight[line] = std::max(lineRight[line], x);
            }
        }
        QVERIFY2(iconOpaque > 200, "the icon is missing");
        for (const QPoint corner : {QPoint(54, 0), QPoint(85, 0), QPoint(54, 31), QPoint(85, 31)})
            QVERIFY2(qAlpha(img.pixel(corner)) == 0, "the icon is not transparent around the sheet");
        for (int i = 0; i < 2; ++i) {
            QVERIFY2(lineRight[i] - lineLeft[i] > 40, qPrintable(QString("caption line %1 is missing").arg(i + 1)));
            // The 1 turns the last painted column into the right edge: columns 40 to 99 give (40 +
            // 99 + 1) / 2 = 70, the middle of the 140-pixel width.
            const double centre = (lineLeft[i] + lineRight[i] + 1) / 2.0;
            QVERIFY2(std::abs(centre - 70) <= 3, qPrintable(QString("caption line %1 centred on %2").arg(i + 1).arg(centre)));
        }
    }
};

// QImage and its readers need no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(AssetTest)
#include "asset_test.moc"
