#pragma once
// The layout file's code page, Windows-1252, so that files made on Windows keep
// their accents. Every byte 1..255 maps to one character and back: the five
// bytes that Windows-1252 leaves undefined map to U+0081, U+008D, U+008F,
// U+0090 and U+009D.

#include <QString>
#include <string>
#include <string_view>

namespace cp1252 {

QString decode(std::string_view bytes);

// Characters the code page cannot hold become '?'.
std::string encode(const QString& text);

// The text up to its first line break (CR or LF) or zero character: what one
// line of a layout file, and so one caption, can carry.
QString oneLine(const QString& text);

// The text as a caption in the code page carries it: what cannot be held
// becomes '?', and the text ends where oneLine ends it.
QString representable(const QString& text);

}  // namespace cp1252
