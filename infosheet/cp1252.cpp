#include "cp1252.h"

namespace infosheet {

namespace {

// Unicode code points of the Windows-1252 bytes 0x80 to 0x9F; 0 where the
// code page leaves the byte undefined.
constexpr char16_t kCodePoints0x80To0x9F[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char cp1252Byte(char16_t c)
{
    if (c < 0x80)
        return (c == 0x00 || c == 0x1A) ? '?' : char(c);
    if (c >= 0xA0 && c <= 0xFF)
        return char(c);
    if (c >= 0x0100) {  // 0x80..0x9F as code points are C1 controls: "?"
        for (int i = 0; i < 32; ++i) {
            if (kCodePoints0x80To0x9F[i] == c)
                return char(0x80 + i);
        }
    }
    return '?';
}

// Encodes s at out, one byte per character; returns the end of what it wrote.
// A UTF-16 unit never gives more than one byte, so out needs s.size() bytes.
char* encode(QStringView s, char* out)
{
    const qsizetype n = s.size();
    const char16_t* p = s.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            *out++ = '?';
            ++i;
        } else {
            *out++ = cp1252Byte(c);
        }
    }
    return out;
}

}  // namespace

void appendWindows1252(QByteArray& out, QStringView s)
{
    const qsizetype at = out.size();
    out.resize(at + s.size());
    out.truncate(encode(s, out.data() + at) - out.constData());
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

}  // namespace infosheet
