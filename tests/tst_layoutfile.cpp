// The layout file format (fields, lines, line ends) and its code page.

#include <QtTest>
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "board/LayoutFile.h"
#include "platform/Cp1252.h"

using namespace layoutfile;

namespace {

// Byte strings from literals that may hold zero bytes.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the closing zero of the literal, so N - 1 is the real length. Passing the length
    // keeps zero bytes inside: "\0a" gives two bytes, where a plain C string would end at once.
    return QByteArray(literal, N - 1);
}

// The size is passed along, so zero bytes survive and the view needs no terminator.
QByteArray toBytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The view owns nothing, so data must outlive it. That holds for a variable, and for a temporary
// up to the end of the full expression.
std::string_view viewOf(const QByteArray& data)
{
    return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

// A source that gives text in chunks of at most chunk bytes.
ByteSource chunksOf(const QByteArray& text, std::size_t chunk)
{
    // The lambda owns a copy of the text and its own position, hence mutable. Each call to
    // chunksOf() starts again at the first byte.
    return [text, chunk, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
        // The count is limited by the chunk, the room in the buffer and the bytes left. Eight
        // bytes in chunks of 3 arrive as 3, 3, 2 and then 0, and 0 tells the reader that the input
        // has ended.
        const std::size_t count = std::min({chunk, size, static_cast<std::size_t>(text.size()) - at});
        std::copy_n(text.constData() + at, count, buffer);
        at += count;
        return count;
    };
}

// A source that gives head, then body repeated without end (or until count
// bytes of it were given), then tail; given counts every byte it handed out.
ByteSource endless(QByteArray head, char body, std::size_t& given, std::size_t count = SIZE_MAX, QByteArray tail = {})
{
    // given is held by reference and is both the counter for the test and the read position. It
    // must outlive the source and be 0 before the first read, or part of the head is skipped.
    return [head, body, &given, count, tail](char* buffer, std::size_t size) {
        // Tells how many bytes one part can give from offset from on: 0 once the part is used up,
        // otherwise what is left of it or what fits in the buffer.
        const auto take = [&](std::size_t from, std::size_t length) {
            return from < length ? std::min(size, length - from) : 0;
        };
        const auto headSize = static_cast<std::size_t>(head.size());
        // One call never mixes two parts. With a head of 6 bytes and a large buffer, the first
        // call returns 6 and the next starts the body at offset 0. A later branch is tried when
        // the earlier part gave nothing, so with room in the buffer the unsigned subtractions
        // cannot wrap.
        std::size_t n = take(given, headSize);
        if (n > 0) {
            std::copy_n(head.constData() + given, n, buffer);
        } else if ((n = take(given - headSize, count)) > 0) {
            std::fill_n(buffer, n, body);
        } else if ((n = take(given - headSize - count, static_cast<std::size_t>(tail.size()))) > 0) {
            std::copy_n(tail.constData() + (given - headSize - count), n, buffer);
        }
        // With n = 0 the position stays put, so a source that has ended goes on reporting the end.
        given += n;
        return n;
    };
}

// What reading gives a board, in one line of text: the labels read, the
// failing label's new Top, and where and why reading failed.
QString summaryOf(const ReadResult& read)
{
    // The parts follow the order of reading: whole labels, then a Top that was still set, then the
    // failure. A label 2 with a bad left field gives "1,2 'A' | Top 33 | label 2 left: ...".
    QStringList parts;
    for (const LabelLine& label : read.labels)
        parts << QStringLiteral("%1,%2 '%3'").arg(label.top).arg(label.left).arg(toBytes(label.caption));
    if (read.failedTop) parts << QStringLiteral("Top %1").arg(*read.failedTop);
    if (read.failure) {
        // The value of the failure's field is used as index here, so these names must stay in the
        // order of that enum.
        const char* field[] = {"line", "top", "left"};
        parts << QStringLiteral("label %1 %2: %3")
                     .arg(read.failure->labelNumber)
                     .arg(field[static_cast<int>(read.failure->field)])
                     .arg(toBytes(read.failure->message));
    }
    return parts.join(QStringLiteral(" | "));
}

// The message parseField throws, or an empty text when it accepts the field.
QByteArray refusalOf(const QByteArray& field)
{
    // Just FormatError is turned into text. An exception of another type goes through and makes
    // the test fail.
    try {
        parseField(viewOf(field));
    } catch (const FormatError& error) {
        return QByteArray(error.what());
    }
    return {};
}

}  // namespace

// These tests call the format and code page functions directly with byte strings, without a board
// or a real file. Input of great size comes from sources that make it up as they are read.
class TestLayoutFile : public QObject {
    Q_OBJECT

private slots:
    void readsValidPositionField_data();
    void readsValidPositionField();
    void refusesInvalidPositionFieldNamingItTrimmed_data();
    void refusesInvalidPositionFieldNamingItTrimmed();

    void writesFieldPaddedAndCutToThreeCharacters_data();
    void writesFieldPaddedAndCutToThreeCharacters();
    void readsBackEveryWrittenPositionFromMinus99To999();

    void splitsLinesAtEveryKindOfLineEnd_data();
    void splitsLinesAtEveryKindOfLineEnd();

    void readsLabelsUpToTheFirstFailure_data();
    void readsLabelsUpToTheFirstFailure();
    void readsNothingAfterTheLastLabelsLine();
    void cutsAnOverlongCaptionAndReadsOn();
    void endlessLineEndsAtTheInputLimit();

    void takesFieldsOfShortLinesWithoutReadingPastTheEnd_data();
    void takesFieldsOfShortLinesWithoutReadingPastTheEnd();

    void writesCrLfAfterEveryLineIncludingTheLast();
    void readsBackWrittenLabelsWithTheirBlanks();
    void namesLineCountWhenTooFewLines();

    void roundTripsEveryByteThroughCodePage();
    void mapsWindowsCharactersToTheirBytes_data();
    void mapsWindowsCharactersToTheirBytes();
    void writesQuestionMarkForUnmappableCharacter_data();
    void writesQuestionMarkForUnmappableCharacter();
    void representableTextEndsAtFirstZeroCharacter();
};

void TestLayoutFile::readsValidPositionField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("value");

    QTest::newRow("plus sign") << bytes("+5 ") << 5;
    // Leading zeros do not switch to octal; the number stays decimal.
    QTest::newRow("leading zeros") << bytes("007") << 7;
    QTest::newRow("blanks around") << bytes(" 7 ") << 7;
    // Hexadecimal numbers can start with $, x or 0x, in either case: $1F is 1 * 16 + 15 = 31.
    QTest::newRow("dollar hex") << bytes("$1F") << 31;
    QTest::newRow("x hex") << bytes("x1F") << 31;
    QTest::newRow("X hex lower digits") << bytes("X1f") << 31;
    QTest::newRow("0x hex") << bytes("0x9") << 9;
    QTest::newRow("0X hex") << bytes("0Xa") << 10;
    // The next two are the ends of the range that fits in three characters, the minus sign
    // included.
    QTest::newRow("lowest written") << bytes("-99") << -99;
    QTest::newRow("highest written") << bytes("999") << 999;
    QTest::newRow("minus zero") << bytes("-0 ") << 0;
    // Trimming takes control characters as well as blanks: here a tab in front and byte 1 behind.
    QTest::newRow("controls trimmed") << bytes("\t5\x01") << 5;
    // Longer fields never come from a file, but must not overflow.
    QTest::newRow("long: int max") << bytes("2147483647") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the minus sign would
    // be applied to a wider type.
    QTest::newRow("long: int min") << bytes("-2147483648") << int(-2147483647 - 1);
    QTest::newRow("long: hex int max") << bytes("$7FFFFFFF") << 2147483647;
}

void TestLayoutFile::readsValidPositionField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, value);
    // Checked first, so that a field refused by mistake fails with its message shown, not with an
    // exception leaving the test.
    QCOMPARE(refusalOf(field), QByteArray());
    QCOMPARE(parseField(viewOf(field)), value);
}

void TestLayoutFile::refusesInvalidPositionFieldNamingItTrimmed_data()
{
    // The second column is the field as the message quotes it, with the blanks at both ends gone.
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("named");

    // Trimming works at the ends alone: a blank between digits stays and makes the field invalid
    // instead of ending the number.
    QTest::newRow("blank inside") << bytes("1 2") << bytes("1 2");
    QTest::newRow("letter after digit") << bytes("7a") << bytes("7a");
    QTest::newRow("sign alone") << bytes("-  ") << bytes("-");
    // Nothing is left after trimming, so the message quotes an empty text. A blank field is
    // refused and not read as 0.
    QTest::newRow("three blanks") << bytes("   ") << bytes("");
    QTest::newRow("empty") << bytes("") << bytes("");
    // A sign goes with decimal numbers alone; before a hexadecimal prefix it is refused, plus as
    // well as minus.
    QTest::newRow("sign before prefix") << bytes("+$1") << bytes("+$1");
    QTest::newRow("minus before prefix") << bytes("-x1") << bytes("-x1");
    // A prefix needs at least one digit after it, so this is not taken for a 0 with something
    // behind it.
    QTest::newRow("prefix alone") << bytes("0x ") << bytes("0x");
    QTest::newRow("dollar alone") << bytes(" $ ") << bytes("$");
    QTest::newRow("not a hex digit") << bytes("$1G") << bytes("$1G");
    QTest::newRow("two signs") << bytes("+-1") << bytes("+-1");
    QTest::newRow("sign after digit") << bytes("1- ") << bytes("1-");
    // Bytes above 127 are not blanks: they stay in the field and the message.
    QTest::newRow("high byte kept") << bytes(
                                           "\xA0"
                                           "5 ")
                                    << bytes(
                                           "\xA0"
                                           "5");
    QTest::newRow("byte 255 kept") << bytes("5\xFF") << bytes("5\xFF");
    // One above the highest int, and in the next row one below the lowest: both are refused, not
    // wrapped or clamped.
    QTest::newRow("long: above int max") << bytes("2147483648") << bytes("2147483648");
    QTest::newRow("long: below int min") << bytes("-2147483649") << bytes("-2147483649");
    // As a 32-bit pattern this would fit and come out negative; it has to be refused as a number
    // above the highest int.
    QTest::newRow("long: hex above int max") << bytes("$80000000") << bytes("$80000000");
    // 23 digits are too many even for 64 bits, so the range check must also hold when a wider sum
    // would overflow.
    QTest::newRow("long: many digits") << bytes("99999999999999999999999") << bytes("99999999999999999999999");
}

void TestLayoutFile::refusesInvalidPositionFieldNamingItTrimmed()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, named);
    // The message ends without a full stop here; a board adds one when it shows the text.
    QCOMPARE(refusalOf(field), "'" + named + "' is not a valid integer value");
}

void TestLayoutFile::writesFieldPaddedAndCutToThreeCharacters_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QByteArray>("field");

    QTest::newRow("one digit") << 5 << bytes("5  ");
    QTest::newRow("two digits") << 40 << bytes("40 ");
    QTest::newRow("zero") << 0 << bytes("0  ");
    QTest::newRow("negative one digit") << -5 << bytes("-5 ");
    QTest::newRow("lowest whole") << -99 << bytes("-99");
    QTest::newRow("highest whole") << 999 << bytes("999");
    // The cut drops characters at the end whatever they mean: "-120" becomes "-12", so a different
    // but valid number is read back later.
    QTest::newRow("negative cut") << -120 << bytes("-12");
    QTest::newRow("four digits cut") << 1234 << bytes("123");
}

void TestLayoutFile::writesFieldPaddedAndCutToThreeCharacters()
{
    QFETCH(int, value);
    QFETCH(QByteArray, field);
    QCOMPARE(toBytes(formatField(value)), field);
}

void TestLayoutFile::readsBackEveryWrittenPositionFromMinus99To999()
{
    // All 1099 values that fit uncut are tried. Beyond both ends a field loses its last digit and
    // could not be read back as the same number.
    for (int value = -99; value <= 999; ++value) {
        const std::string field = formatField(value);
        // On failure the message shows the written field, which tells which value of the loop went
        // wrong.
        QVERIFY2(parseField(field) == value, field.c_str());
    }
}

void TestLayoutFile::splitsLinesAtEveryKindOfLineEnd_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QByteArray>>("lines");

    QTest::newRow("CR LF") << bytes("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
    QTest::newRow("CR alone") << bytes("a\rb\r") << QList<QByteArray>{"a", "b"};
    QTest::newRow("LF alone") << bytes("a\nb\n") << QList<QByteArray>{"a", "b"};
    // Just a CR with an LF directly after it counts as one line end. The other way round there are
    // two, with an empty line between them.
    QTest::newRow("LF CR is two ends") << bytes("a\n\rb") << QList<QByteArray>{"a", "", "b"};
    // The first CR stands alone and the second pairs with the LF, so there is one empty line and
    // not two.
    QTest::newRow("CR CR LF") << bytes("a\r\r\nb") << QList<QByteArray>{"a", "", "b"};
    QTest::newRow("last line without end") << bytes("a\r\nb") << QList<QByteArray>{"a", "b"};
    QTest::newRow("empty lines kept") << bytes("\r\n\r\n") << QList<QByteArray>{"", ""};
    // Empty input has no lines at all, not one empty line; the message for an empty file counts on
    // this to say 0.
    QTest::newRow("empty input") << bytes("") << QList<QByteArray>{};
    // The zero byte ends the text but not without giving the line begun before it: "b" still
    // counts, while "c" and "d" are gone.
    QTest::newRow("zero byte ends text") << bytes("a\r\nb\0c\r\nd\r\n") << QList<QByteArray>{"a", "b"};
    // No line had begun before the zero byte, so not even an empty one is given.
    QTest::newRow("zero byte first") << bytes("\0a\r\n") << QList<QByteArray>{};
    // The reader must look past the CR for an LF, and finds a zero byte. The line ends there, and
    // the LF behind the zero byte is no longer seen.
    QTest::newRow("zero byte after line end") << bytes("a\r\0\nb") << QList<QByteArray>{"a"};
    QTest::newRow("blanks and high bytes kept") << bytes(" a \xFF\r\n") << QList<QByteArray>{bytes(" a \xFF")};
}

void TestLayoutFile::splitsLinesAtEveryKindOfLineEnd()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QByteArray>, lines);

    QList<QByteArray> actual;
    for (const std::string& line : splitLines(viewOf(text))) actual.append(toBytes(line));
    QCOMPARE(actual, lines);

    // A byte at a time: a CR LF split between two reads is still one line end.
    LineReader reader(chunksOf(text, 1));
    QList<QByteArray> streamed;
    while (const std::optional<std::string> line = reader.next()) streamed.append(toBytes(*line));
    // The streaming reader has to agree with splitLines() for each row, whatever the chunks are.
    QCOMPARE(streamed, lines);
}

void TestLayoutFile::readsLabelsUpToTheFirstFailure_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QString>("read");

    // Each line holds two fields of three characters and a caption: "  1", "  2" and "A" give top
    // 1, left 2. The blanks stand in front here, which reading accepts although writing puts them
    // behind.
    const QByteArray two = bytes("  1  2A\r\n  3  4B\r\n");
    QTest::newRow("every label") << two << 2 << "1,2 'A' | 3,4 'B'";
    // With two labels asked for, the third line is not parsed, so its bad fields cause no failure.
    QTest::newRow("extra lines ignored, however bad") << two + "7a 7a \r\n" << 2 << "1,2 'A' | 3,4 'B'";
    // Labels are numbered from 1 but the index in the message counts from 0, so label 3 fails with
    // index 2.
    QTest::newRow("too few lines") << two << 3 << "1,2 'A' | 3,4 'B' | label 3 line: List index out of bounds (2)";
    QTest::newRow("empty file") << bytes("") << 2 << "label 1 line: List index out of bounds (0)";
    QTest::newRow("no labels read nothing") << bytes("") << 0 << "";
    QTest::newRow("bad top field: label unchanged")
        << two + "7a 325C\r\n  5  6D\r\n"
        << 4 << "1,2 'A' | 3,4 'B' | label 3 top: '7a' is not a valid integer value";
    // The top was valid before the left failed, so 33 is handed over on its own, for a label that
    // keeps its left and caption.
    QTest::newRow("bad left field: only its Top")
        << two + "33 7a C\r\n  5  6D\r\n"
        << 4 << "1,2 'A' | 3,4 'B' | Top 33 | label 3 left: '7a' is not a valid integer value";
    QTest::newRow("short line: empty left field")
        << bytes("  1\r\n") << 1 << "Top 1 | label 1 left: '' is not a valid integer value";
    // The zero byte comes right after a line end, so just one line counts and label 2 finds none.
    QTest::newRow("zero byte ends the text")
        << bytes("  1  2A\r\n\0  3  4B\r\n") << 2 << "1,2 'A' | label 2 line: List index out of bounds (1)";
}

void TestLayoutFile::readsLabelsUpToTheFirstFailure()
{
    QFETCH(QByteArray, text);
    QFETCH(int, labelCount);
    QFETCH(QString, read);

    const auto count = static_cast<std::size_t>(labelCount);
    // The overload for a whole text and the one for a source must give the same summary.
    QCOMPARE(summaryOf(readLabels(viewOf(text), count)), read);
    // Arriving a few bytes at a time changes nothing.
    QCOMPARE(summaryOf(readLabels(chunksOf(text, 3), count)), read);
}

void TestLayoutFile::readsNothingAfterTheLastLabelsLine()
{
    // A file of endless line ends: reading stops after the lines the labels
    // use (the first, empty, fails), having read at most one chunk of it.
    std::size_t given = 0;
    QCOMPARE(summaryOf(readLabels(endless({}, '\n', given), 36)), "label 1 top: '' is not a valid integer value");
    // The limit allows for one read ahead into a buffer; a reader that collected all lines first
    // would never return from this source.
    QVERIFY2(given <= 64 * 1024, QByteArray::number(qulonglong(given)));

    // given is also the position of the next source, so without the reset its head would be
    // skipped and the first line would be empty.
    given = 0;
    const ReadResult read = readLabels(endless(bytes("  1  2A\n"), '\n', given), 1);
    QCOMPARE(summaryOf(read), "1,2 'A'");
    QVERIFY2(given <= 64 * 1024, QByteArray::number(qulonglong(given)));
}

void TestLayoutFile::cutsAnOverlongCaptionAndReadsOn()
{
    // A first caption of 50 MB: the label keeps its first MaxCaptionBytes
    // bytes, and the next line loads as usual.
    std::size_t given = 0;
    // 50 << 20 is 52428800 bytes. After that many the source passes on to its tail, which ends the
    // long line and holds the second label.
    const std::size_t captionBytes = std::size_t{50} << 20;
    const ReadResult read = readLabels(endless(bytes("  1  2"), 'a', given, captionBytes, "\r\n  3  4B\r\n"), 2);
    QVERIFY(!read.failure);
    QCOMPARE(read.labels.size(), std::size_t{2});
    QCOMPARE(read.labels[0].caption, std::string(MaxCaptionBytes, 'a'));
    // The second label shows that the rest of the long line was skipped up to its line end, not
    // taken for a line of its own.
    QCOMPARE(toBytes(read.labels[1].caption), QByteArray("B"));
}

void TestLayoutFile::endlessLineEndsAtTheInputLimit()
{
    // A pipe that never sends a line end: reading ends after MaxInputBytes,
    // as if the file ended there.
    std::size_t given = 0;
    const ReadResult read = readLabels(endless(bytes("  1  2"), 'a', given), 2);
    // The limit is exact: the reader asks for no byte beyond it, even though the source could go
    // on.
    QCOMPARE(given, MaxInputBytes);
    // The line cut off by the limit still counts as the last line and gives label 1. Label 2 then
    // has no line, just as in a file that is too short.
    QCOMPARE(read.labels.size(), std::size_t{1});
    QCOMPARE(read.labels[0].caption.size(), MaxCaptionBytes);
    QCOMPARE(toBytes(read.failure->message), QByteArray("List index out of bounds (1)"));
}

void TestLayoutFile::takesFieldsOfShortLinesWithoutReadingPastTheEnd_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("top");
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("caption");

    QTest::newRow("0 chars") << bytes("") << bytes("") << bytes("") << bytes("");
    QTest::newRow("1 char") << bytes("7") << bytes("7") << bytes("") << bytes("");
    QTest::newRow("3 chars") << bytes("76 ") << bytes("76 ") << bytes("") << bytes("");
    // A field takes what is there: the left field is the single character "2", and the caption is
    // empty.
    QTest::newRow("4 chars") << bytes("76 2") << bytes("76 ") << bytes("2") << bytes("");
    QTest::newRow("5 chars") << bytes("76 20") << bytes("76 ") << bytes("20") << bytes("");
    QTest::newRow("6 chars: empty caption") << bytes("76 201") << bytes("76 ") << bytes("201") << bytes("");
    QTest::newRow("caption") << bytes("76 201A") << bytes("76 ") << bytes("201") << bytes("A");
    // The caption starts at the seventh character and is not trimmed. The blank after 40 still
    // belongs to the left field, and the next two to the caption.
    QTest::newRow("caption keeps blanks")
        << bytes("5  40   Anna  ") << bytes("5  ") << bytes("40 ") << bytes("  Anna  ");
}

void TestLayoutFile::takesFieldsOfShortLinesWithoutReadingPastTheEnd()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, top);
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, caption);

    // An exact-size heap copy with no terminator, so that AddressSanitizer
    // catches any read past the end of the line.
    const std::vector<char> exact(line.begin(), line.end());
    // For an empty line the vector is empty and data() may be null; with size 0 that is still a
    // valid view.
    const LineFields fields = fieldsOf(std::string_view(exact.data(), exact.size()));
    QCOMPARE(toBytes(fields.top), top);
    QCOMPARE(toBytes(fields.left), left);
    QCOMPARE(toBytes(fields.caption), caption);
}

void TestLayoutFile::writesCrLfAfterEveryLineIncludingTheLast()
{
    const std::vector<LabelLine> labels{
        {76, 201, "A"},
        {17, 168, "1"},
        {5, -120, ""},
    };
    // Label by label: "76 " + "201" + "A", then "17 " + "168" + "1", then "5  " + "-12" with an
    // empty caption, where -120 has lost its last digit.
    QCOMPARE(toBytes(writeLines(labels)), bytes("76 201A\r\n17 1681\r\n5  -12\r\n"));
    // Without labels there is no text at all, not a lone line end.
    QCOMPARE(toBytes(writeLines({})), QByteArray());
}

void TestLayoutFile::readsBackWrittenLabelsWithTheirBlanks()
{
    // The cases that could get lost on the way: blanks at both ends of a caption, the outermost
    // positions, bytes above 127 and an empty caption.
    const std::vector<LabelLine> labels{
        {5, 40, "  Anna  "},
        {-99, 999, "\xE9t\xE9 \x80"},
        {0, 0, ""},
    };
    const std::vector<std::string> lines = splitLines(writeLines(labels));
    // Checked before the loop, which uses the same index for both lists.
    QCOMPARE(lines.size(), labels.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineFields fields = fieldsOf(lines[i]);
        QCOMPARE(parseField(fields.top), labels[i].top);
        QCOMPARE(parseField(fields.left), labels[i].left);
        QCOMPARE(toBytes(fields.caption), toBytes(labels[i].caption));
    }
}

void TestLayoutFile::namesLineCountWhenTooFewLines()
{
    // The function is given the number of lines found, which is also the zero-based index of the
    // first one lacking.
    QCOMPARE(toBytes(tooFewLinesMessage(23)), bytes("List index out of bounds (23)"));
    QCOMPARE(toBytes(tooFewLinesMessage(0)), bytes("List index out of bounds (0)"));
}

void TestLayoutFile::roundTripsEveryByteThroughCodePage()
{
    // Byte 0 is left out because it ends a text, so 255 bytes remain.
    std::string all;
    for (int byte = 1; byte <= 255; ++byte) all += static_cast<char>(byte);

    const QString text = cp1252::decode(all);
    QCOMPARE(text.size(), qsizetype(255));
    QCOMPARE(toBytes(cp1252::encode(text)), toBytes(all));
    // A text decoded from the code page has no character that needs replacing, so representable()
    // must hand it back unchanged.
    QCOMPARE(cp1252::representable(text), text);

    // No two bytes share a character, or a byte would come back as another.
    QSet<QChar> distinct(text.begin(), text.end());
    QCOMPARE(distinct.size(), qsizetype(255));
}

void TestLayoutFile::mapsWindowsCharactersToTheirBytes_data()
{
    // Each row is used in both directions, so a byte and its character must belong to each other
    // and to no other.
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("character");

    QTest::newRow("euro") << bytes("\x80") << QString(QChar(0x20AC));
    // This and the next four bytes have no printable character in the code page. They stand for
    // the control character with the same number, so they are not lost in a round trip.
    QTest::newRow("undefined 81") << bytes("\x81") << QString(QChar(0x0081));
    QTest::newRow("undefined 8D") << bytes("\x8D") << QString(QChar(0x008D));
    QTest::newRow("undefined 8F") << bytes("\x8F") << QString(QChar(0x008F));
    QTest::newRow("undefined 90") << bytes("\x90") << QString(QChar(0x0090));
    QTest::newRow("undefined 9D") << bytes("\x9D") << QString(QChar(0x009D));
    QTest::newRow("left double quote") << bytes("\x93") << QString(QChar(0x201C));
    QTest::newRow("Y diaeresis") << bytes("\x9F") << QString(QChar(0x0178));
    // From A0 on the byte and the Unicode number are the same, unlike the euro, the quote and the
    // Y above.
    QTest::newRow("no-break space") << bytes("\xA0") << QString(QChar(0x00A0));
    QTest::newRow("e acute") << bytes("\xE9") << QString(QChar(0x00E9));
    QTest::newRow("y diaeresis") << bytes("\xFF") << QString(QChar(0x00FF));
}

void TestLayoutFile::mapsWindowsCharactersToTheirBytes()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, character);
    QCOMPARE(cp1252::decode(viewOf(byte)), character);
    QCOMPARE(toBytes(cp1252::encode(character)), byte);
}

void TestLayoutFile::writesQuestionMarkForUnmappableCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Latin Extended") << QString::fromUtf16(u"A\u0100B") << bytes("A?B");
    QTest::newRow("CJK") << QString::fromUtf16(u"\u65E5\u672C") << bytes("??");
    // U+0080 is a C1 control the code page does not hold (byte 80 is the euro).
    QTest::newRow("C1 control 80") << QString(QChar(0x0080)) << bytes("?");
    // This character takes two QChars, a surrogate pair. Encoding has to treat the pair as one and
    // write a single question mark.
    QTest::newRow("beyond BMP is one character") << QString::fromUtf16(u"a\U0001F600b") << bytes("a?b");
    // A high surrogate without its partner is replaced on its own; the 'x' after it must not be
    // swallowed as the second half.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u'x' << bytes("?x");
    QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) << bytes("?");
    // The expected literal is split after \x80 because a hexadecimal escape runs on as long as
    // digits follow: "\x805" would be read as one number.
    QTest::newRow("mixed") << QString::fromUtf16(u"caf\u00E9 \u20AC5 \u2192")
                           << bytes(
                                  "caf\xE9 \x80"
                                  "5 ?");
}

void TestLayoutFile::writesQuestionMarkForUnmappableCharacter()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, encoded);
    QCOMPARE(toBytes(cp1252::encode(text)), encoded);
}

void TestLayoutFile::representableTextEndsAtFirstZeroCharacter()
{
    // representable() gives the text as it would come back from a file: the accented letters stay,
    // the arrow turns into a question mark.
    QCOMPARE(cp1252::representable(QString::fromUtf16(u"\u00E9t\u00E9\u2192")), QString::fromUtf16(u"\u00E9t\u00E9?"));
    // The zero character is added as a QChar because fromUtf16() stops at the first zero of a
    // literal.
    const QString withZero = QString::fromUtf16(u"ab") + QChar(0) + QString::fromUtf16(u"cd");
    QCOMPARE(cp1252::representable(withZero), QString::fromUtf16(u"ab"));
    // With the zero in front nothing is left, not even the 'x' behind it.
    QCOMPARE(cp1252::representable(QString(QChar(0)) + u'x'), QString());
    QCOMPARE(cp1252::representable(QString()), QString());
}

// The code under test needs no application object and no event loop, so the tests run without one.
QTEST_APPLESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
