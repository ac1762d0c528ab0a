// Feeds arbitrary bytes to the layout file reader, the one the boards use, and
// checks it against a small reader of its own below, written from the format's
// rules and sharing no code with the module: the same labels, the same failing
// label, field and message. Also checks that the chunks a file arrives in
// change nothing, that positions are written as the format says, and that
// labels written and read back come back as themselves.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/LayoutFile.h"

using namespace layoutfile;

namespace {

// Stops the run with the broken property named, so that libFuzzer keeps the input.
#define REQUIRE(condition) requireAt((condition), #condition, __LINE__)

void requireAt(bool holds, const char* property, int line)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz_layoutfile.cpp:%d: broken: %s\n", line, property);
        std::abort();
    }
}

// The reference reader: the whole text at once, one step of the format's
// rules at a time, favouring plainness over speed.

// The text up to its first zero byte, split at CR LF, CR alone and LF alone.
// A line end at the very end starts no further line.
std::vector<std::string> referenceLines(std::string_view text)
{
    const std::string_view kept = text.substr(0, text.find('\0'));
    std::vector<std::string> lines;
    std::string current;
    bool open = false;  // a line has started and not yet ended
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const char c = kept[i];
        if (c != '\r' && c != '\n') {
            current += c;
            open = true;
            continue;
        }
        lines.push_back(current);
        current.clear();
        open = false;
        if (c == '\r' && i + 1 < kept.size() && kept[i + 1] == '\n') ++i;
    }
    if (open) lines.push_back(current);
    return lines;
}

std::string referenceTrimmed(const std::string& field)
{
    std::size_t first = 0;
    std::size_t last = field.size();
    while (first < last && static_cast<unsigned char>(field[first]) <= 32) ++first;
    while (last > first && static_cast<unsigned char>(field[last - 1]) <= 32) --last;
    return field.substr(first, last - first);
}

// An optional sign and decimal digits, or a hex prefix ("0x", "0X", "$", "x",
// "X") and hex digits, with no sign before the prefix.
std::optional<int> referenceNumber(const std::string& field)
{
    const std::string text = referenceTrimmed(field);
    std::string digits;
    int base = 10;
    bool negative = false;
    if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) {
        base = 16;
        digits = text.substr(2);
    } else if (!text.empty() && std::strchr("$xX", text[0]) != nullptr) {
        base = 16;
        digits = text.substr(1);
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        digits = text.substr(1);
    } else {
        digits = text;
    }
    if (digits.empty()) return std::nullopt;
    for (char c : digits) {
        const int u = static_cast<unsigned char>(c);
        if (base == 10 ? !std::isdigit(u) : !std::isxdigit(u)) return std::nullopt;
    }
    const int value = static_cast<int>(std::strtol(digits.c_str(), nullptr, base));
    return negative ? -value : value;
}

ReadResult referenceRead(std::string_view text, std::size_t labelCount)
{
    const std::vector<std::string> lines = referenceLines(text);
    ReadResult result;
    for (std::size_t number = 1; number <= labelCount; ++number) {
        if (number > lines.size()) {
            result.failure = ReadFailure{number, ReadFailure::Field::Line,
                                         "List index out of bounds (" + std::to_string(lines.size()) + ")"};
            break;
        }
        const std::string& line = lines[number - 1];
        const std::string topField = line.substr(0, 3);
        const std::string leftField = line.size() > 3 ? line.substr(3, 3) : std::string();
        const std::string caption = line.size() > 6 ? line.substr(6, MaxCaptionBytes) : std::string();
        const auto refused = [](const std::string& field) {
            return "'" + referenceTrimmed(field) + "' is not a valid integer value";
        };
        const std::optional<int> top = referenceNumber(topField);
        if (!top) {
            result.failure = ReadFailure{number, ReadFailure::Field::Top, refused(topField)};
            break;
        }
        const std::optional<int> left = referenceNumber(leftField);
        if (!left) {
            result.failedTop = top;
            result.failure = ReadFailure{number, ReadFailure::Field::Left, refused(leftField)};
            break;
        }
        result.labels.push_back({*top, *left, caption});
    }
    return result;
}

// A position as the file writes it: decimal, padded with blanks to three
// characters, cut to the first three.
std::string referenceField(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%-3d", value);
    return std::string(text, 3);
}

bool sameLabel(const LabelLine& a, const LabelLine& b)
{
    return a.top == b.top && a.left == b.left && a.caption == b.caption;
}

bool sameRead(const ReadResult& a, const ReadResult& b)
{
    if (a.labels.size() != b.labels.size() || a.failedTop != b.failedTop) return false;
    for (std::size_t i = 0; i < a.labels.size(); ++i)
        if (!sameLabel(a.labels[i], b.labels[i])) return false;
    if (a.failure.has_value() != b.failure.has_value()) return false;
    return !a.failure || (a.failure->labelNumber == b.failure->labelNumber && a.failure->field == b.failure->field &&
                          a.failure->message == b.failure->message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A board of any size up to the five-item board's and a little beyond.
    const std::size_t labelCount = size == 0 ? 0 : data[0] % 40;
    const ReadResult read = readLabels(text, labelCount);
    REQUIRE(sameRead(read, referenceRead(text, labelCount)));

    // The same file arriving in small chunks (a CR LF may be split) reads the same.
    const std::size_t chunk = size < 2 ? 1 : 1 + data[1] % 7;
    std::string_view rest = text;
    const ReadResult chunked = readLabels(
        [&rest, chunk](char* buffer, std::size_t room) {
            const std::size_t count = std::min({chunk, room, rest.size()});
            std::copy_n(rest.data(), count, buffer);
            rest.remove_prefix(count);
            return count;
        },
        labelCount);
    REQUIRE(sameRead(chunked, read));

    // Every position read lies in -99..999, so the labels read, written and
    // read back, are themselves.
    const std::string written = writeLines(read.labels);
    const ReadResult reread = readLabels(written, read.labels.size());
    REQUIRE(!reread.failure && sameRead(reread, ReadResult{read.labels, {}, {}}));

    // Any position, taken from the input's bytes, is written as the format says.
    std::vector<LabelLine> positions;
    std::string expected;
    for (std::size_t at = 0; at + 4 <= size && positions.size() < 8; at += 4) {
        int value = 0;
        std::memcpy(&value, data + at, sizeof value);
        positions.push_back({value, value / 7, "c"});
        expected += referenceField(value) + referenceField(value / 7) + "c\r\n";
    }
    REQUIRE(writeLines(positions) == expected);
    return 0;
}
