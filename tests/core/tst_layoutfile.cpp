// The layout file format (fields, lines, line ends) and its code page, through
// the two calls the board makes: writeLines and readLabels.

#include <QtTest>
#include <algorithm>
#include <string>
#include <vector>

#include "core/Cp1252.h"
#include "core/LayoutFile.h"

using namespace layoutfile;

namespace {

// Byte strings from literals that may hold zero bytes.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's closing zero too, so N - 1 drops that one and keeps those written
    // inside: bytes("\0") is one byte, bytes("") is none.
    return QByteArray(literal, N - 1);
}

QByteArray toBytes(std::string_view text)
{
    // The length is passed along, so a zero byte inside does not end the copy. The result owns its
    // bytes and may outlive the view.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view viewOf(const QByteArray& data)
{
    // The view borrows the array's bytes, so the array must stay alive and unchanged while the
    // view is in use.
    return std::string_view(data.constData(), static_cast<std::size_t>(data.size()));
}

// A source that gives text in chunks of at most chunk bytes.
ByteSource chunksOf(const QByteArray& text, std::size_t chunk)
{
    // The position lives in the lambda and moves on with each call, hence mutable; text is
    // captured by copy, so the source does not depend on the caller's array. Eight bytes in chunks
    // of 3 come as 3, 3, 2 and then 0, which marks the end.
    return [text, chunk, at = std::size_t{0}](char* buffer, std::size_t size) mutable {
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
    // The position is the caller's own counter, held by reference. It must outlive the source and
    // be 0 when a new source starts, or the head would be skipped.
    return [head, body, &given, count, tail](char* buffer, std::size_t size) {
        const auto take = [&](std::size_t from, std::size_t length) {
            // How many bytes to give from offset from of a part that is length bytes long: what is
            // left of it, cut to the buffer's size, or 0 once the part is used up.
            return from < length ? std::min(size, length - from) : 0;
        };
        const auto headSize = static_cast<std::size_t>(head.size());
        std::size_t n = take(given, headSize);
        if (n > 0) {
            // One call gives bytes of one part, even if the buffer has room for more: a head of 6
            // bytes comes alone, and the body starts with the next call. Readers therefore have to
            // cope with short reads that are not the end.
            std::copy_n(head.constData() + given, n, buffer);
        } else if ((n = take(given - headSize, count)) > 0) {
            // For a buffer with room, this branch is reached once the head is used up, so given -
            // headSize does not wrap below zero. With the default count of SIZE_MAX the body does
            // not run out in practice.
            std::fill_n(buffer, n, body);
        } else if ((n = take(given - headSize - count, static_cast<std::size_t>(tail.size()))) > 0) {
            // The offset into the tail is what remains after head and body: with a head of 6 and a
            // body of 100 bytes, given = 108 continues at tail byte 2.
            std::copy_n(tail.constData() + (given - headSize - count), n, buffer);
        }
        given += n;
        return n;
    };
}

// Bytes shown one character each, so that high bytes compare exactly.
QString latin1(std::string_view text)
{
    // Latin-1 turns byte n into character n for all 256 values, so this view does not depend on
    // the cp1252 table, which is tested separately.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// What reading gives a board, in one line of text: the labels read, the
// failing label's new Top, and where and why reading failed.
QString summaryOf(const ReadResult& read)
{
    QStringList parts;
    for (const LabelLine& label : read.labels)
        parts << QStringLiteral("%1,%2 '%3'").arg(label.top).arg(label.left).arg(latin1(label.caption));
    // Present when the top field was read but the left one failed, so it stands between the
    // complete labels and the failure.
    if (read.failedTop) parts << QStringLiteral("Top %1").arg(*read.failedTop);
    if (read.failure) {
        // The words are picked by the enumerator's number, so they must stand in the same order as
        // the enumerators of the failure's field.
        const char* field[] = {"line", "top", "left"};
        parts << QStringLiteral("label %1 %2: %3")
                     .arg(read.failure->labelNumber)
                     .arg(field[static_cast<int>(read.failure->field)])
                     .arg(latin1(read.failure->message));
    }
    return parts.join(QStringLiteral(" | "));
}

// What reading text for a board of labelCount labels gives; the same text
// arriving a byte at a time must give the same.
QString readOf(const QByteArray& text, int labelCount)
{
    const auto count = static_cast<std::size_t>(labelCount);
    // The two calls take the two kinds of input, a view of the whole text and a source. With
    // chunks of one byte, fields, captions and a CR LF pair are all split between calls.
    const QString whole = summaryOf(readLabels(viewOf(text), count));
    const QString byByte = summaryOf(readLabels(chunksOf(text, 1), count));
    // On a difference both results are returned in one string, which matches no expected text, so
    // the caller's QCOMPARE fails and prints the two side by side.
    return whole == byByte ? whole : QStringLiteral("%1 <> a byte at a time: %2").arg(whole, byByte);
}

// A field as the top field (blank-padded to three characters) and as the
// left field of a one-line file.
QByteArray asTop(const QByteArray& field)
{
    // Padding keeps the left field at the fourth byte: "7a" becomes "7a " followed by "  0".
    // leftJustified does not cut here, so a field longer than three bytes would push the left
    // field out of place.
    return field.leftJustified(3, ' ') + "  0";
}

QByteArray asLeft(const QByteArray& field)
{
    // Not padded, unlike the top field: a short field is ended by the end of the input, so "7a"
    // also tests a line that stops inside its left field.
    return "  0" + field;
}

}  // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table for the
// slot of the same name, which then runs once for each row. The class has no fields, so no test
// depends on what another left behind.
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
    void representableTextIsOneLineOfTheCodePage_data();
    void representableTextIsOneLineOfTheCodePage();
};

void TestLayoutFile::readsValidPositionField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("value");

    QTest::newRow("plus sign") << bytes("+5 ") << 5;
    QTest::newRow("leading zeros") << bytes("007") << 7;
    QTest::newRow("blanks around") << bytes(" 7 ") << 7;
    // A hex prefix takes its place out of the three characters: "$1F" leaves two digits, 1 * 16 +
    // 15 = 31, while "0x9" leaves one.
    QTest::newRow("dollar hex") << bytes("$1F") << 31;
    QTest::newRow("x hex") << bytes("x1F") << 31;
    QTest::newRow("X hex lower digits") << bytes("X1f") << 31;
    QTest::newRow("0x hex") << bytes("0x9") << 9;
    QTest::newRow("0X hex") << bytes("0Xa") << 10;
    QTest::newRow("highest hex") << bytes("$FF") << 255;
    QTest::newRow("lowest written") << bytes("-99") << -99;
    QTest::newRow("highest written") << bytes("999") << 999;
    QTest::newRow("minus zero") << bytes("-0 ") << 0;
    // Trimming takes control bytes as well as blanks, at both ends: the tab before the 5 and the
    // byte 1 after it.
    QTest::newRow("controls trimmed") << bytes("\t5\x01") << 5;
}

void TestLayoutFile::readsValidPositionField()
{
    QFETCH(QByteArray, field);
    QFETCH(int, value);
    // The same field is read in both places, with 0 in the other one: "$1F" must give "31,0 ''"
    // and then "0,31 ''". The empty quotes are the caption, as the line ends after its fields.
    QCOMPARE(readOf(asTop(field), 1), QStringLiteral("%1,0 ''").arg(value));
    QCOMPARE(readOf(asLeft(field), 1), QStringLiteral("0,%1 ''").arg(value));
}

void TestLayoutFile::refusesInvalidPositionFieldNamingItTrimmed_data()
{
    QTest::addColumn<QByteArray>("field");
    // The field as the message quotes it: blanks around it are gone, blanks inside stay.
    QTest::addColumn<QByteArray>("named");

    QTest::newRow("blank inside") << bytes("1 2") << bytes("1 2");
    QTest::newRow("letter after digit") << bytes("7a") << bytes("7a");
    QTest::newRow("sign alone") << bytes("-  ") << bytes("-");
    QTest::newRow("three blanks") << bytes("   ") << bytes("");
    // As a top field this is padded to three blanks; as a left field there is nothing at all after
    // the top. Both are named as an empty text.
    QTest::newRow("empty") << bytes("") << bytes("");
    // A sign goes with decimal digits: "+5" is read as 5, but a sign before a hex prefix is
    // refused.
    QTest::newRow("sign before prefix") << bytes("+$1") << bytes("+$1");
    QTest::newRow("minus before prefix") << bytes("-x1") << bytes("-x1");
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
    // Where char is signed, this byte is -1 and so compares below a blank. A trim that compared
    // plain char values would take it off and read a valid 5.
    QTest::newRow("byte 255 kept") << bytes("5\xFF") << bytes("5\xFF");
}

void TestLayoutFile::refusesInvalidPositionFieldNamingItTrimmed()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, named);
    // Latin-1 here matches latin1() in summaryOf, so a high byte in the message compares as the
    // same character on both sides.
    const QString message = "'" + QString::fromLatin1(named) + "' is not a valid integer value";
    // A bad top field leaves the label as it is; a bad left field still
    // gives it the top read before.
    QCOMPARE(readOf(asTop(field), 1), "label 1 top: " + message);
    QCOMPARE(readOf(asLeft(field), 1), "Top 0 | label 1 left: " + message);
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
    // The cut drops the last digits, so the file holds another number: -120 is written as "-12"
    // and would be read back as -12.
    QTest::newRow("negative cut") << -120 << bytes("-12");
    QTest::newRow("four digits cut") << 1234 << bytes("123");
}

void TestLayoutFile::writesFieldPaddedAndCutToThreeCharacters()
{
    QFETCH(int, value);
    QFETCH(QByteArray, field);
    // The value goes into both fields, which touch without a separator: -120 gives "-12-12A". The
    // fixed width alone tells where one field ends.
    QCOMPARE(toBytes(writeLines({{value, value, "A"}})), field + field + "A\r\n");
}

void TestLayoutFile::readsBackEveryWrittenPositionFromMinus99To999()
{
    std::vector<LabelLine> written;
    // All 1099 values that fit in three characters go into the top field. The left field runs from
    // 9 down to -99, which fits as well, and differs from the top except at 0, so swapped fields
    // would be noticed.
    for (int value = -99; value <= 999; ++value) written.push_back({value, -value / 10, ""});
    const ReadResult read = readLabels(writeLines(written), written.size());
    QVERIFY(!read.failure);
    // A failed QCOMPARE leaves the function, so the loop below does not index past a shorter
    // result.
    QCOMPARE(read.labels.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        QCOMPARE(read.labels[i].top, written[i].top);
        QCOMPARE(read.labels[i].left, written[i].left);
    }
}

void TestLayoutFile::splitsLinesAtEveryKindOfLineEnd_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QString>("read");

    // Each line puts its label at 1,2 with the rest of the line as caption;
    // an empty line fails at its top field.
    const QByteArray at = "  1  2";
    // Asking for three labels of a two-line text shows how many lines were found: the failure on
    // the third names index 2, counted from 0.
    const QString twoThenEnd = "1,2 'a' | 1,2 'b' | label 3 line: List index out of bounds (2)";
    const QString emptySecond = "1,2 'a' | label 2 top: '' is not a valid integer value";
    QTest::newRow("CR LF") << at + "a\r\n" + at + "b\r\n" << 3 << twoThenEnd;
    QTest::newRow("CR alone") << at + "a\r" + at + "b\r" << 3 << twoThenEnd;
    QTest::newRow("LF alone") << at + "a\n" + at + "b\n" << 3 << twoThenEnd;
    QTest::newRow("last line without end") << at + "a\r\n" + at + "b" << 3 << twoThenEnd;
    // The LF ends the first line and the CR then ends an empty second one. Only CR followed by LF
    // is a pair.
    QTest::newRow("LF CR is two ends") << at + "a\n\r" + at + "b" << 3 << emptySecond;
    // The first CR ends line one, and the CR LF after it ends an empty line two, so "b" would be
    // the third line.
    QTest::newRow("CR CR LF") << at + "a\r\r\n" + at + "b" << 3 << emptySecond;
    QTest::newRow("empty line kept") << at + "a\r\n\r\n" + at + "b" << 3 << emptySecond;
    // No input means no lines, not one empty line: the failure is at the line itself and not at
    // its top field.
    QTest::newRow("empty input") << bytes("") << 1 << "label 1 line: List index out of bounds (0)";
    // The second line ends at the zero byte and still counts, with caption "b". The "c" and the
    // whole line of "d" after it are not read.
    QTest::newRow("zero byte ends text") << at + "a\r\n" + at + bytes("b\0c\r\n") + at + "d\r\n" << 3 << twoThenEnd;
    QTest::newRow("zero byte first") << bytes("\0") + at + "a\r\n" << 1 << "label 1 line: List index out of bounds (0)";
    // The CR has ended the first line, and the zero stands where an LF might follow. Neither it
    // nor the LF behind it may open an empty second line, which would fail at its top field
    // instead.
    QTest::newRow("zero byte after line end")
        << at + bytes("a\r\0\n") + at + "b" << 2 << "1,2 'a' | label 2 line: List index out of bounds (1)";
    QTest::newRow("blanks and high bytes kept") << at + " a \xFF\r\n" << 1 << QString::fromLatin1("1,2 ' a \xFF'");
}

void TestLayoutFile::splitsLinesAtEveryKindOfLineEnd()
{
    QFETCH(QByteArray, text);
    QFETCH(int, labelCount);
    QFETCH(QString, read);
    // readOf also reads a byte at a time: a CR LF split between two reads is
    // still one line end.
    QCOMPARE(readOf(text, labelCount), read);
}

void TestLayoutFile::readsLabelsUpToTheFirstFailure_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("labelCount");
    QTest::addColumn<QString>("read");

    const QByteArray two = bytes("  1  2A\r\n  3  4B\r\n");
    QTest::newRow("every label") << two << 2 << "1,2 'A' | 3,4 'B'";
    // The third line would fail at its top field if it were read; with two labels asked for, it
    // must not be.
    QTest::newRow("extra lines ignored, however bad") << two + "7a 7a \r\n" << 2 << "1,2 'A' | 3,4 'B'";
    QTest::newRow("too few lines") << two << 3 << "1,2 'A' | 3,4 'B' | label 3 line: List index out of bounds (2)";
    QTest::newRow("empty file") << bytes("") << 2 << "label 1 line: List index out of bounds (0)";
    // With no labels asked for, even an empty input is a success, and the summary is empty.
    QTest::newRow("no labels read nothing") << bytes("") << 0 << "";
    // The line splits into "7a ", "325" and "C". The left field is valid, but the top field fails
    // first, so no Top is reported. The good line after it is not read either.
    QTest::newRow("bad top field: label unchanged")
        << two + "7a 325C\r\n  5  6D\r\n"
        << 4 << "1,2 'A' | 3,4 'B' | label 3 top: '7a' is not a valid integer value";
    // The line splits into "33 ", "7a " and "C": 33 is already read when the left field fails, so
    // it is reported as Top.
    QTest::newRow("bad left field: only its Top")
        << two + "33 7a C\r\n  5  6D\r\n"
        << 4 << "1,2 'A' | 3,4 'B' | Top 33 | label 3 left: '7a' is not a valid integer value";
    // The line ends right after its top field. The left field is then empty; it must not be filled
    // from the line end.
    QTest::newRow("short line: empty left field")
        << bytes("  1\r\n") << 1 << "Top 1 | label 1 left: '' is not a valid integer value";
    QTest::newRow("zero byte ends the text")
        << bytes("  1  2A\r\n\0  3  4B\r\n") << 2 << "1,2 'A' | label 2 line: List index out of bounds (1)";
}

void TestLayoutFile::readsLabelsUpToTheFirstFailure()
{
    QFETCH(QByteArray, text);
    QFETCH(int, labelCount);
    QFETCH(QString, read);

    const auto count = static_cast<std::size_t>(labelCount);
    QCOMPARE(summaryOf(readLabels(viewOf(text), count)), read);
    // Arriving a few bytes at a time changes nothing.
    QCOMPARE(summaryOf(readLabels(chunksOf(text, 3), count)), read);
}

void TestLayoutFile::readsNothingAfterTheLastLabelsLine()
{
    // A file of endless line ends: reading stops after the lines the labels
    // use (the first, empty, fails), having read at most one chunk of it.
    std::size_t given = 0;
    // Thirty-six labels are asked for, but the first line fails already, so the source should
    // hardly be drawn on. A reader that first collected the whole input would run on to the input
    // limit.
    QCOMPARE(summaryOf(readLabels(endless({}, '\n', given), 36)), "label 1 top: '' is not a valid integer value");
    QVERIFY2(given <= 64 * 1024, QByteArray::number(qulonglong(given)));

    // The source keeps its position in given, so without this reset the second one would start
    // past its head.
    given = 0;
    // The head holds the one line that is needed, and what follows is empty lines that would fail.
    // Success shows that none of them was taken for a label.
    const ReadResult read = readLabels(endless(bytes("  1  2A\n"), '\n', given), 1);
    QCOMPARE(summaryOf(read), "1,2 'A'");
    QVERIFY2(given <= 64 * 1024, QByteArray::number(qulonglong(given)));
}

void TestLayoutFile::cutsAnOverlongCaptionAndReadsOn()
{
    // A first caption of 50 MB: the label keeps its first MaxCaptionBytes
    // bytes, and the next line loads as usual.
    std::size_t given = 0;
    // That is 52,428,800 bytes, made as they are read and not held in memory. MaxInputBytes has to
    // stay above this, or the second line would not be reached.
    const std::size_t captionBytes = std::size_t{50} << 20;
    const ReadResult read = readLabels(endless(bytes("  1  2"), 'a', given, captionBytes, "\r\n  3  4B\r\n"), 2);
    QVERIFY(!read.failure);
    QCOMPARE(read.labels.size(), std::size_t{2});
    // Compared in full and not just by length, so that bytes kept from the head or from the next
    // line would show.
    QCOMPARE(read.labels[0].caption, std::string(MaxCaptionBytes, 'a'));
    QCOMPARE(toBytes(read.labels[1].caption), QByteArray("B"));
}

void TestLayoutFile::endlessLineEndsAtTheInputLimit()
{
    // A pipe that never sends a line end: reading ends after MaxInputBytes,
    // as if the file ended there.
    std::size_t given = 0;
    const ReadResult read = readLabels(endless(bytes("  1  2"), 'a', given), 2);
    // The source fills whatever room it is given, so an exact match shows that the reader neither
    // asked for bytes beyond the limit nor stopped before it.
    QCOMPARE(given, MaxInputBytes);
    // The line cut off by the limit still counts as a line and gives its label. Index 1, the
    // second line, is then the one that is missing.
    QCOMPARE(read.labels.size(), std::size_t{1});
    QCOMPARE(read.labels[0].caption.size(), MaxCaptionBytes);
    QCOMPARE(toBytes(read.failure->message), QByteArray("List index out of bounds (1)"));
}

void TestLayoutFile::takesFieldsOfShortLinesWithoutReadingPastTheEnd_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("read");

    const QString noLeft = "label 1 left: '' is not a valid integer value";
    // Bytes 1 to 3 of a line are the top field, 4 to 6 the left field, and the rest is the
    // caption. The rows step through the lengths around these borders.
    QTest::newRow("1 char") << bytes("7") << "Top 7 | " + noLeft;
    QTest::newRow("3 chars") << bytes("76 ") << "Top 76 | " + noLeft;
    QTest::newRow("4 chars") << bytes("76 2") << "76,2 ''";
    QTest::newRow("5 chars") << bytes("76 20") << "76,20 ''";
    // The line ends exactly where the caption would start, which gives an empty caption and no
    // failure.
    QTest::newRow("6 chars: empty caption") << bytes("76 201") << "76,201 ''";
    QTest::newRow("caption") << bytes("76 201A") << "76,201 'A'";
    // The fields are "5  " and "40 ", so the two blanks that follow belong to the caption, as do
    // those after the name.
    QTest::newRow("caption keeps blanks") << bytes("5  40   Anna  ") << "5,40 '  Anna  '";
}

void TestLayoutFile::takesFieldsOfShortLinesWithoutReadingPastTheEnd()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, read);

    // The line as the whole file, an exact-size heap copy with no line end
    // and no terminator, so that AddressSanitizer catches any read past it.
    const std::vector<char> exact(line.begin(), line.end());
    // Read directly and not through readOf, which takes a QByteArray: its buffer has a zero behind
    // the data, and a read one byte too far would go unnoticed there.
    QCOMPARE(summaryOf(readLabels(std::string_view(exact.data(), exact.size()), 1)), read);
}

void TestLayoutFile::writesCrLfAfterEveryLineIncludingTheLast()
{
    const std::vector<LabelLine> labels{
        {76, 201, "A"},
        {17, 168, "1"},
        {5, -120, ""},
    };
    // In the second line, "1681" is the left field 168 and the caption "1", told apart by the
    // width alone. In the third, -120 is cut to "-12".
    QCOMPARE(toBytes(writeLines(labels)), bytes("76 201A\r\n17 1681\r\n5  -12\r\n"));
    // No labels give an empty file, not a lone line end.
    QCOMPARE(toBytes(writeLines({})), QByteArray());
}

void TestLayoutFile::readsBackWrittenLabelsWithTheirBlanks()
{
    // Captions are code page bytes already, so E9 and 80 must pass through writing and reading
    // unchanged. The positions include -99 and 999, the ends of the range that is written without
    // a cut.
    const std::vector<LabelLine> labels{
        {5, 40, "  Anna  "},
        {-99, 999, "\xE9t\xE9 \x80"},
        {0, 0, ""},
    };
    const ReadResult read = readLabels(writeLines(labels), labels.size());
    QVERIFY(!read.failure);
    QCOMPARE(read.labels.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        QCOMPARE(read.labels[i].top, labels[i].top);
        QCOMPARE(read.labels[i].left, labels[i].left);
        QCOMPARE(toBytes(read.labels[i].caption), toBytes(labels[i].caption));
    }
}

void TestLayoutFile::namesLineCountWhenTooFewLines()
{
    // A file of 23 lines for a board of 24 labels.
    std::string text;
    // These are valid lines with empty captions, so the missing line is the one thing that can
    // fail.
    for (int line = 0; line < 23; ++line) text += "  0  0\r\n";
    const ReadResult read = readLabels(text, 24);
    QCOMPARE(read.labels.size(), std::size_t{23});
    // The label number counts from 1 and the index in the message from 0, so the same missing line
    // is 24 here and 23 there.
    QCOMPARE(read.failure->labelNumber, std::size_t{24});
    QCOMPARE(toBytes(read.failure->message), bytes("List index out of bounds (23)"));
}

void TestLayoutFile::roundTripsEveryByteThroughCodePage()
{
    std::string all;
    // Starts at 1, because representable cuts the text at a zero character and would return
    // nothing of the rest.
    for (int byte = 1; byte <= 255; ++byte) all += static_cast<char>(byte);

    const QString text = cp1252::decode(all);
    // One UTF-16 unit for each byte, so no byte was dropped or turned into a surrogate pair.
    QCOMPARE(text.size(), qsizetype(255));
    QCOMPARE(toBytes(cp1252::encode(text)), toBytes(all));
    // A caption holds every character but the line breaks.
    QString caption = text;
    // representable stops at the first line break, so with these two left in, the comparison would
    // fail at character 10. Without them 253 characters remain.
    caption.remove(u'\r').remove(u'\n');
    QCOMPARE(cp1252::representable(caption), caption);

    // No two bytes share a character, or a byte would come back as another.
    QSet<QChar> distinct(text.begin(), text.end());
    QCOMPARE(distinct.size(), qsizetype(255));
}

void TestLayoutFile::mapsWindowsCharactersToTheirBytes_data()
{
    QTest::addColumn<QByteArray>("byte");
    QTest::addColumn<QString>("character");

    QTest::newRow("euro") << bytes("\x80") << QString(QChar(0x20AC));
    // The code page assigns nothing to this byte and the four below. They map to the control
    // character of the same number, so that such a byte is not lost on the way back.
    QTest::newRow("undefined 81") << bytes("\x81") << QString(QChar(0x0081));
    QTest::newRow("undefined 8D") << bytes("\x8D") << QString(QChar(0x008D));
    QTest::newRow("undefined 8F") << bytes("\x8F") << QString(QChar(0x008F));
    QTest::newRow("undefined 90") << bytes("\x90") << QString(QChar(0x0090));
    QTest::newRow("undefined 9D") << bytes("\x9D") << QString(QChar(0x009D));
    QTest::newRow("left double quote") << bytes("\x93") << QString(QChar(0x201C));
    QTest::newRow("Y diaeresis") << bytes("\x9F") << QString(QChar(0x0178));
    QTest::newRow("no-break space") << bytes("\xA0") << QString(QChar(0x00A0));
    QTest::newRow("e acute") << bytes("\xE9") << QString(QChar(0x00E9));
    QTest::newRow("y diaeresis") << bytes("\xFF") << QString(QChar(0x00FF));
}

void TestLayoutFile::mapsWindowsCharactersToTheirBytes()
{
    QFETCH(QByteArray, byte);
    QFETCH(QString, character);
    QCOMPARE(cp1252::decode(viewOf(byte)), character);
    // The other direction of the same row, so that decoding and encoding cannot disagree about a
    // character.
    QCOMPARE(toBytes(cp1252::encode(character)), byte);
}

void TestLayoutFile::writesQuestionMarkForUnmappableCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("encoded");

    QTest::newRow("Latin Extended") << QString::fromUtf16(u"A\u0100B") << bytes("A?B");
    // One question mark for each character, so two here.
    QTest::newRow("CJK") << QString::fromUtf16(u"\u65E5\u672C") << bytes("??");
    // U+0080 is a C1 control the code page does not hold (byte 80 is the euro).
    QTest::newRow("C1 control 80") << QString(QChar(0x0080)) << bytes("?");
    QTest::newRow("beyond BMP is one character") << QString::fromUtf16(u"a\U0001F600b") << bytes("a?b");
    // A high surrogate without its partner gives one question mark by itself; the "x" behind it
    // must not be swallowed as the second half.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + u'x' << bytes("?x");
    QTest::newRow("lone low surrogate") << QString(QChar(0xDE00)) << bytes("?");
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

void TestLayoutFile::representableTextIsOneLineOfTheCodePage_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QChar zero(0);
    // The character that cannot be encoded is already a question mark in the returned text, so the
    // caller sees what a file would hold.
    QTest::newRow("unmappable") << QString::fromUtf16(u"\u00E9t\u00E9\u2192") << QString::fromUtf16(u"\u00E9t\u00E9?");
    // Cut at the zero, in line with readLabels, which takes a zero byte as the end of the text.
    QTest::newRow("zero character") << QStringLiteral("ab") + zero + QStringLiteral("cd") << QStringLiteral("ab");
    QTest::newRow("zero first") << QString(zero) + u'x' << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("line feed") << QStringLiteral("Anna\nBert") << QStringLiteral("Anna");
    QTest::newRow("carriage return") << QStringLiteral("Anna\rBert") << QStringLiteral("Anna");
    // The text ends at the first break; the second line is dropped, not joined to the first.
    QTest::newRow("CR LF") << QStringLiteral("Anna\r\nBert\r\n") << QStringLiteral("Anna");
    QTest::newRow("line break first") << QStringLiteral("\nBert") << QString();
    // Tab and byte 0B do not end a line for the reader, so a caption can hold them.
    QTest::newRow("other control characters stay") << QStringLiteral("a\tb\x0B") << QStringLiteral("a\tb\x0B");
}

void TestLayoutFile::representableTextIsOneLineOfTheCodePage()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(cp1252::representable(text), expected);
    // What representable should return is one line already, so oneLine must leave it as it is.
    QCOMPARE(cp1252::oneLine(expected), expected);
}

// Makes a main without an application object, as the tests here use no event loop and no windows.
QTEST_APPLESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
