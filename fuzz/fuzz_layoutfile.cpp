// Feeds arbitrary bytes to the layout file reader and checks what it promises:
// lines hold no line ends or zero bytes, fields never reach past their line,
// a refused field names itself in the fixed message, and writing the labels
// read from a file and reading them back gives the same labels.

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

    std::vector<LabelLine> labels;
    for (const std::string& line : lines) {
        const LineFields fields = fieldsOf(line);
        checkFields(line, fields);
        const std::optional<int> top = readField(fields.top);
        const std::optional<int> left = readField(fields.left);
        if (top && left) labels.push_back({*top, *left, std::string(fields.caption)});
    }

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
