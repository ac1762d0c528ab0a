#include "core/Cp1252.h"

#include <array>

namespace cp1252 {

namespace {

// Bytes 0x80..0x9F; every other byte is the character of the same code. The
// five bytes the code page leaves undefined keep their own code, so that every
// byte comes back unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

bool isHighControlByte(unsigned code)
{
    return code >= 0x80 && code <= 0x9F;
}

QChar toChar(unsigned char byte)
{
    if (isHighControlByte(byte)) return QChar(kHighControls[byte - 0x80]);
    return QChar(byte);
}

char toByte(char16_t unit)
{
    if (unit <= 0xFF && !isHighControlByte(unit)) return static_cast<char>(unit);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == unit) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

QString decode(std::string_view bytes)
{
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes) *out++ = toChar(static_cast<unsigned char>(byte));
    return text;
}

std::string encode(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A character beyond the BMP is one character: one '?', not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        bytes += toByte(c.unicode());
    }
    return bytes;
}

QString oneLine(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == 0) return text.left(i);
    }
    return text;
}

QString representable(const QString& text)
{
    return oneLine(decode(encode(text)));
}

}  // namespace cp1252
