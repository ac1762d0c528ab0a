#pragma once
// The layout file: one line per label, "TTTLLLcaption" + CR LF, single-byte
// text. This module knows only bytes: it has no Qt and no widgets, so that it
// can be fuzzed on its own. Captions are byte strings in the file's code page
// (see core/Cp1252.h for the conversion to and from text).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layoutfile {

// One label as the file stores it.
struct LabelLine {
    int top = 0;
    int left = 0;
    std::string caption;  // bytes, never containing a zero byte
};

// The whole file: one line per label, each ended by CR LF. A position is
// written in decimal, a minus sign for negatives, padded with blanks to 3
// characters and cut to the first 3 when longer.
std::string writeLines(const std::vector<LabelLine>& labels);

// Reading keeps memory and time bounded whatever the file holds: a caption
// longer than this is cut to its first MaxCaptionBytes bytes (the rest of its
// line is read past, not kept). It is far more than a label can show, and it
// is the most a one-line text field holds.
constexpr std::size_t MaxCaptionBytes = 32767;
// Nothing beyond this many bytes of a file is read: an endless source (a pipe
// or device that never sends a line end) ends there, as if the file did.
constexpr std::size_t MaxInputBytes = std::size_t{256} << 20;

// The bytes of a file, a chunk at a time: fills buffer with up to size bytes
// and returns how many it gave; 0 at the end of the file. May throw: the
// reading functions pass it on.
using ByteSource = std::function<std::size_t(char* buffer, std::size_t size)>;

// Where reading a file for a board stopped early, and why.
struct ReadFailure {
    enum class Field { Line, Top, Left };
    std::size_t labelNumber = 0;  // from 1: the label, and so the line, that failed
    Field field = Field::Line;    // Line: the file has no such line
    std::string message;          // in the file's code page
};

// What a file gives a board of labelCount labels, in the order it is to be
// applied: every label in labels gets its Top, Left and caption, label 1
// first; then, when the next label's left field failed, that label gets
// failedTop as its Top (a bad top field leaves it unchanged); then the
// failure, if any, ends the load. Labels after the failing one keep theirs.
struct ReadResult {
    std::vector<LabelLine> labels;
    std::optional<int> failedTop;
    std::optional<ReadFailure> failure;
};

// Reads the lines that labelCount labels use, and nothing after them.
// CR LF, CR alone and LF alone each end a line (LF CR is two ends); a line end
// at the very end starts no further line; the first zero byte ends the text.
// A line holds the top field (columns 1-3), the left field (4-6) and the
// caption (7 to the end); a short line gives short or empty fields. A field
// is read with every character of code 32 or below trimmed from both ends:
// what is left must be an optional sign and decimal digits, or one of "$",
// "x", "X", "0x", "0X" and hex digits. The messages: "'<field, trimmed>' is
// not a valid integer value", and "List index out of bounds (<lines read>)"
// for a file with fewer lines than labels. Nothing throws but the source.
ReadResult readLabels(const ByteSource& source, std::size_t labelCount);
ReadResult readLabels(std::string_view bytes, std::size_t labelCount);

}  // namespace layoutfile
