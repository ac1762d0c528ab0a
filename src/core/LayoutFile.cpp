#include "core/LayoutFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace layoutfile {

namespace {

constexpr std::size_t kFieldWidth = 3;
// How much of a file is read at a time.
constexpr std::size_t kChunkBytes = 64 * 1024;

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

// One or more digits of the base; nullopt when there are none or when another
// character is among them. A field has at most three characters, so its value
// always fits an int.
std::optional<int> parseDigits(std::string_view digits, int base, bool negative)
{
    if (digits.empty()) return std::nullopt;
    int magnitude = 0;
    for (char c : digits) {
        const std::optional<int> digit = digitValue(c, base);
        if (!digit) return std::nullopt;
        magnitude = magnitude * base + *digit;
    }
    return negative ? -magnitude : magnitude;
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

std::optional<int> fieldValue(std::string_view field)
{
    return parseNumber(trimmed(field));
}

// The messages are appended piece by piece: gcc 12 warns (-Wrestrict, a false
// alarm) on a literal + std::string chain in an optimized build.
std::string invalidIntegerMessage(std::string_view field)
{
    std::string message = "'";
    message += trimmed(field);
    message += "' is not a valid integer value";
    return message;
}

std::string tooFewLinesMessage(std::size_t lineCount)
{
    std::string message = "List index out of bounds (";
    message += std::to_string(lineCount);
    message += ')';
    return message;
}

std::string formatField(int value)
{
    std::string field = std::to_string(value);
    field.resize(kFieldWidth, ' ');
    return field;
}

// Splits a file into lines as it is read, a chunk at a time. A CR LF split
// between two chunks is one line end. Keeps only the line being read.
class LineReader {
public:
    explicit LineReader(ByteSource source)
        : source_(std::move(source)), buffer_(std::make_unique_for_overwrite<char[]>(kChunkBytes))
    {
    }

    // The next line, without its line end, cut to the first maxBytes bytes;
    // nullopt once the text has ended.
    std::optional<std::string> next(std::size_t maxBytes)
    {
        if (pos_ == end_ && !fill()) return std::nullopt;
        std::string line;
        for (;;) {
            const char* const begin = buffer_.get() + pos_;
            const char* const last = buffer_.get() + end_;
            const char* const stop = std::find_if(begin, last, [](char c) { return c == '\r' || c == '\n'; });
            const auto run = static_cast<std::size_t>(stop - begin);
            if (line.size() < maxBytes) line.append(begin, std::min(run, maxBytes - line.size()));
            pos_ += run;
            if (stop == last) {
                // A last line without a line end is still a line.
                if (!fill()) return line;
                continue;
            }
            ++pos_;
            // CR LF is one line end, also when a chunk ends between them; LF
            // CR is two.
            if (*stop == '\r' && (pos_ < end_ || fill()) && buffer_[pos_] == '\n') ++pos_;
            return line;
        }
    }

private:
    // false once the text has ended
    bool fill()
    {
        pos_ = end_ = 0;
        while (!ended_ && end_ == 0) {
            const std::size_t want = std::min(kChunkBytes, MaxInputBytes - consumed_);
            const std::size_t got = want == 0 ? 0 : std::min(source_(buffer_.get(), want), want);
            consumed_ += got;
            // The first zero byte ends the text: the buffer never holds one.
            const void* zero = std::memchr(buffer_.get(), 0, got);
            end_ = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer_.get()) : got;
            if (zero || got == 0) ended_ = true;
        }
        return end_ > 0;
    }

    ByteSource source_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::size_t consumed_ = 0;  // bytes taken from the source so far
    bool ended_ = false;
};

// The three parts of a line, never reading past its end.
struct LineFields {
    std::string_view top;
    std::string_view left;
    std::string_view caption;
};

LineFields fieldsOf(std::string_view line)
{
    const auto part = [line](std::size_t from, std::size_t count) {
        return from < line.size() ? line.substr(from, count) : std::string_view();
    };
    return {part(0, kFieldWidth), part(kFieldWidth, kFieldWidth), part(2 * kFieldWidth, std::string_view::npos)};
}

// The bytes of a whole file held in memory.
ByteSource sourceOf(std::string_view bytes)
{
    return [bytes](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min(size, bytes.size());
        std::copy_n(bytes.data(), count, buffer);
        bytes.remove_prefix(count);
        return count;
    };
}

}  // namespace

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

ReadResult readLabels(const ByteSource& source, std::size_t labelCount)
{
    // Only the line being read and the labels read so far are kept: a file
    // costs no more memory than the labels it gives.
    constexpr std::size_t kMaxLineBytes = 2 * kFieldWidth + MaxCaptionBytes;
    ReadResult result;
    LineReader reader(source);
    for (std::size_t index = 0; index < labelCount; ++index) {
        const std::size_t number = index + 1;
        const std::optional<std::string> line = reader.next(kMaxLineBytes);
        if (!line) {
            result.failure = ReadFailure{number, ReadFailure::Field::Line, tooFewLinesMessage(index)};
            break;
        }
        const LineFields fields = fieldsOf(*line);
        const std::optional<int> top = fieldValue(fields.top);
        if (!top) {
            result.failure = ReadFailure{number, ReadFailure::Field::Top, invalidIntegerMessage(fields.top)};
            break;
        }
        const std::optional<int> left = fieldValue(fields.left);
        if (!left) {
            result.failedTop = top;
            result.failure = ReadFailure{number, ReadFailure::Field::Left, invalidIntegerMessage(fields.left)};
            break;
        }
        result.labels.push_back({*top, *left, std::string(fields.caption)});
    }
    return result;
}

ReadResult readLabels(std::string_view bytes, std::size_t labelCount)
{
    return readLabels(sourceOf(bytes), labelCount);
}

}  // namespace layoutfile
