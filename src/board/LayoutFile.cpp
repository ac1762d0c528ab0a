#include "board/LayoutFile.h"

#include <climits>
#include <optional>

namespace layoutfile {

namespace {

constexpr std::size_t kFieldWidth = 3;

// Blanks and control characters: every byte of code 32 or below, with bytes
// taken as unsigned so that 0x80..0xFF are never trimmed.
bool isBlankOrControl(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlankOrControl(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlankOrControl(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    if (value < 0 || value >= base) return std::nullopt;
    return value;
}

// One or more digits of the base; nullopt when there are none, when another
// character is among them, or when the number does not fit an int (a caller
// may hand in a field longer than three characters).
std::optional<int> parseDigits(std::string_view digits, int base, bool negative)
{
    if (digits.empty()) return std::nullopt;
    // Magnitude limit: INT_MIN's magnitude for negatives, INT_MAX otherwise.
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (char c : digits) {
        const std::optional<int> digit = digitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::optional<int> parseNumber(std::string_view text)
{
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) return parseDigits(text.substr(prefix.size()), 16, false);
    }
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return parseDigits(text, 10, negative);
}

}  // namespace

std::string formatField(int value)
{
    std::string field = std::to_string(value);
    field.resize(kFieldWidth, ' ');
    return field;
}

std::string writeLines(const std::vector<LabelLine>& labels)
{
    std::string text;
    for (const LabelLine& label : labels) {
        text += formatField(label.top);
        text += formatField(label.left);
        text += label.caption;
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));

    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = end + 1;
        // CR LF is one line end; LF CR is two.
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

int parseField(std::string_view field)
{
    const std::string_view text = trimmed(field);
    if (const std::optional<int> value = parseNumber(text)) return *value;
    throw FormatError("'" + std::string(text) + "' is not a valid integer value");
}

LineFields fieldsOf(std::string_view line)
{
    const auto part = [line](std::size_t from, std::size_t count) {
        return from < line.size() ? line.substr(from, count) : std::string_view();
    };
    return {part(0, kFieldWidth), part(kFieldWidth, kFieldWidth), part(2 * kFieldWidth, std::string_view::npos)};
}

std::string tooFewLinesMessage(std::size_t lineCount)
{
    return "List index out of bounds (" + std::to_string(lineCount) + ")";
}

}  // namespace layoutfile
