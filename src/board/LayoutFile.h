#pragma once
// The layout file: one line per label, "TTTLLLcaption" + CR LF, single-byte
// text. This module knows only bytes: it has no Qt and no widgets, so that it
// can be fuzzed on its own. Captions are byte strings in the file's code page
// (see platform/Cp1252.h for the conversion to and from text).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace layoutfile {

// A failure while reading a layout file. what() is the message shown to the
// user, in the file's single-byte code page.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One label as the file stores it.
struct LabelLine {
    int top = 0;
    int left = 0;
    std::string caption;  // bytes, never containing a zero byte
};

// A position as a 3-character field: decimal, minus sign for negatives, padded
// with blanks to 3 characters, cut to the first 3 when longer.
std::string formatField(int value);

// The whole file: one line per label, each ended by CR LF.
std::string writeLines(const std::vector<LabelLine>& labels);

// Splits a whole file into lines. CR LF, CR alone and LF alone each end a line
// (LF CR is two ends); a line end at the very end starts no further line; the
// first zero byte ends the text.
std::vector<std::string> splitLines(std::string_view bytes);

// Reads a position field (at most 3 characters). Characters of code 32 or
// below are trimmed from both ends; what is left must be an optional sign and
// decimal digits, or one of "$", "x", "X", "0x", "0X" and hex digits.
// Throws FormatError("'<trimmed field>' is not a valid integer value").
int parseField(std::string_view field);

// The three parts of a line, never reading past its end: top field (columns
// 1-3), left field (4-6) and caption (7 to the end). Short lines give short
// or empty fields.
struct LineFields {
    std::string_view top;
    std::string_view left;
    std::string_view caption;
};
LineFields fieldsOf(std::string_view line);

// The message for a file with fewer lines than the board has labels.
std::string tooFewLinesMessage(std::size_t lineCount);

}  // namespace layoutfile
