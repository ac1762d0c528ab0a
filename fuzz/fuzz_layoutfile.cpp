// Feeds arbitrary bytes to the layout file reader, the one the boards use, and
// checks what it promises: lines hold no line ends or zero bytes, fields never
// reach past their line, a refused field names itself in the fixed message,
// reading stops where the labels' lines or a bad field end it, the chunks a
// file arrives in change nothing, and writing the labels read from a file and
// reading them back gives the same labels.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/LayoutFile.h"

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

bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

// Reads a field; when refused, the message must quote the field trimmed.
std::optional<int> readField(std::string_view field)
{
    try {
        return parseField(field);
    } catch (const FormatError& error) {
        // what() is a C string: it cannot carry a field with a zero byte
        // inside (a field read from a file never holds one).
        if (field.find('\0') != std::string_view::npos) return std::nullopt;
        const std::string_view message = error.what();
        const std::string_view suffix = "' is not a valid integer value";
        REQUIRE(message.size() >= 1 + suffix.size());
        REQUIRE(message.front() == '\'');
        REQUIRE(message.ends_with(suffix));
        const std::string_view named = message.substr(1, message.size() - 1 - suffix.size());
        REQUIRE(named.size() <= field.size());
        REQUIRE(named.empty() || (!isBlankOrControl(named.front()) && !isBlankOrControl(named.back())));
        REQUIRE(field.find(named) != std::string_view::npos);
        return std::nullopt;
    }
}

void checkSplit(std::string_view text, const std::vector<std::string>& lines)
{
    const std::string_view kept = text.substr(0, text.find('\0'));
    std::size_t total = 0;
    for (const std::string& line : lines) {
        REQUIRE(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
        total += line.size();
    }
    REQUIRE(total <= kept.size());
    REQUIRE(lines.size() <= kept.size());

    // The lines joined with CR LF split into the same lines.
    std::string joined;
    for (const std::string& line : lines) joined += line + "\r\n";
    REQUIRE(splitLines(joined) == lines);
}

void checkFields(std::string_view line, const LineFields& fields)
{
    REQUIRE(fields.top.size() <= 3 && fields.left.size() <= 3);
    REQUIRE(std::string(fields.top) + std::string(fields.left) + std::string(fields.caption) == line);
    if (!fields.caption.empty()) REQUIRE(fields.top.size() == 3 && fields.left.size() == 3);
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

// What reading a file for a board gives, against its lines: every label read
// has its line's fields, and the read stops at the first line or field that
// fails, with that failure's message.
void checkRead(const std::vector<std::string>& lines, std::size_t labelCount, const ReadResult& read)
{
    const std::size_t count = read.labels.size();
    REQUIRE(count <= labelCount);
    REQUIRE(read.failure.has_value() == (count < labelCount));
    for (std::size_t i = 0; i < count; ++i) {
        const LineFields fields = fieldsOf(lines[i]);
        REQUIRE(read.labels[i].top == parseField(fields.top));
        REQUIRE(read.labels[i].left == parseField(fields.left));
        REQUIRE(read.labels[i].caption == fields.caption);
    }
    if (!read.failure) {
        REQUIRE(!read.failedTop);
        return;
    }
    const ReadFailure& failure = *read.failure;
    REQUIRE(failure.labelNumber == count + 1);
    if (failure.field == ReadFailure::Field::Line) {
        REQUIRE(lines.size() == count);
        REQUIRE(failure.message == tooFewLinesMessage(count));
        REQUIRE(!read.failedTop);
        return;
    }
    REQUIRE(count < lines.size());
    const LineFields fields = fieldsOf(lines[count]);
    const std::string_view failing = failure.field == ReadFailure::Field::Top ? fields.top : fields.left;
    REQUIRE(!readField(failing));
    try {
        parseField(failing);
    } catch (const FormatError& error) {
        REQUIRE(failure.message == error.what());
    }
    if (failure.field == ReadFailure::Field::Top)
        REQUIRE(!read.failedTop);
    else
        REQUIRE(read.failedTop == readField(fields.top));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The whole input as one field: longer than any file field, so any
    // overflow in the number reading shows here.
    if (const std::optional<int> value = readField(text); value && *value >= -99 && *value <= 999)
        REQUIRE(parseField(formatField(*value)) == *value);

    const std::vector<std::string> lines = splitLines(text);
    checkSplit(text, lines);

    for (const std::string& line : lines) checkFields(line, fieldsOf(line));

    // A board of any size up to the five-item board's and a little beyond.
    const std::size_t labelCount = size == 0 ? 0 : data[0] % 40;
    const ReadResult read = readLabels(text, labelCount);
    checkRead(lines, labelCount, read);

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

    const std::vector<LabelLine>& labels = read.labels;
    // Written labels read back as themselves, as far as three characters carry.
    const std::string written = writeLines(labels);
    const std::vector<std::string> reread = splitLines(written);
    REQUIRE(reread.size() == labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const LineFields fields = fieldsOf(reread[i]);
        REQUIRE(fields.top == formatField(labels[i].top));
        REQUIRE(fields.left == formatField(labels[i].left));
        REQUIRE(fields.caption == labels[i].caption);
        const std::optional<int> top = readField(fields.top);
        const std::optional<int> left = readField(fields.left);
        if (labels[i].top >= -99 && labels[i].top <= 999) REQUIRE(top == labels[i].top);
        if (labels[i].left >= -99 && labels[i].left <= 999) REQUIRE(left == labels[i].left);
    }

    REQUIRE(tooFewLinesMessage(lines.size()) == "List index out of bounds (" + std::to_string(lines.size()) + ")");
    return 0;
}
