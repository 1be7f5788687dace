// Common-library helpers: build predicates, number and text conversions, splitting, joining,
// quoting, Base64, line files and pid files.
#include <QtTest>

#include <QTemporaryDir>
#include <cstdlib>
#include <limits>
#include <list>

#include "core/CommonUtils.h"
#include "tests/common/JournalCapture.h"

using StrVector = std::vector<std::string>;
using IntVector = std::vector<int>;
// The test tables keep their cells as metatypes; the declaration lets the two vector types be used
// with addColumn and QFETCH.
Q_DECLARE_METATYPE(StrVector)
Q_DECLARE_METATYPE(IntVector)

namespace {
// Converts by length, so a zero byte inside the text would not cut it, and gives QCOMPARE a type
// whose content it can print when a comparison fails.
QByteArray Bytes(const std::string &text)
{
    return QByteArray(text.data(), int(text.size()));
}

// Writes raw bytes (no text conversion) into a file of the folder.
QString WriteRaw(const QTemporaryDir &dir, const QByteArray &content)
{
    // The name is fixed, so a second call with the same folder replaces the first content. The
    // QFile closes as it goes out of scope, which puts the content on disk before the caller opens
    // the returned path.
    const QString path = dir.filePath(QStringLiteral("lines.txt"));
    QFile file(path);
    // QVERIFY returns without a value and so cannot be used in a function returning QString;
    // qFatal ends the run instead.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write fixture");
    file.write(content);
    return path;
}
}  // namespace

// A slot with a partner ending in _data runs once for each row of that partner's table; the others
// run once. The slots share no members, and those that need files make their own temporary folder.
class TestCommonUtils : public QObject
{
    Q_OBJECT
private slots:
    void buildPredicates();
    void itosText_data();
    void itosText();
    void ftosText_data();
    void ftosText();
    void atoll_data();
    void atoll();
    void trim_data();
    void trim();
    void wrapDoubleQuote_data();
    void wrapDoubleQuote();
    void splitStrings_data();
    void splitStrings();
    void splitInts_data();
    void splitInts();
    void join();
    void checkStringAndAddToList();
    void base64_data();
    void base64();
    void readLines_data();
    void readLines();
    void readLinesFromOpenFileKeepsCarriageReturn();
    void readLinesFailures();
    void writeLinesRoundTrip();
    void writeLinesFailures();
    void removePidFile();
};

void TestCommonUtils::buildPredicates()
{
    // Runs before the first predicate is asked, so the answers below are those after the system
    // parameters are prepared.
    PrepareSysParam();
    QVERIFY(IsVtryc());
    QVERIFY(!IsLumenbox());
    QVERIFY(!IsLMX100());
    QVERIFY(!HasCrvm());
    QVERIFY(!HasBorvSdk());
    QVERIFY(!HasHardwareDecoder());
    // A null QByteArray equals an empty one, so this check and the next accept a null pointer as
    // well as "".
    QCOMPARE(QByteArray(GetLocalDevModelName()), QByteArray());
    QCOMPARE(QByteArray(GetCrvmVersion()), QByteArray());
    QCOMPARE(CreatePidFile("x"), 0);
    QCOMPARE(SetFileOwnerToVTRY("/tmp"), 0);
}

void TestCommonUtils::itosText_data()
{
    QTest::addColumn<qlonglong>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("zero") << qlonglong(0) << QByteArray("0");
    QTest::newRow("negative") << qlonglong(-17) << QByteArray("-17");
    // The smallest value has no positive counterpart in 64 bits, so a conversion that first
    // negates and then prints the digits would overflow here.
    QTest::newRow("int64 min") << std::numeric_limits<qlonglong>::min() << QByteArray("-9223372036854775808");
    QTest::newRow("int64 max") << std::numeric_limits<qlonglong>::max() << QByteArray("9223372036854775807");
}

void TestCommonUtils::itosText()
{
    QFETCH(qlonglong, value);
    QFETCH(QByteArray, text);
    QCOMPARE(Bytes(itos(value)), text);
}

// The expected text has at most six significant digits, without trailing zeros, and takes an
// exponent for very large or small values: 1234567 becomes 1.23457e+06. Reading the text back may
// therefore give another number.
void TestCommonUtils::ftosText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
    QTest::newRow("hundred") << 100.0 << QByteArray("100");
    QTest::newRow("two thirds") << 2.0 / 3.0 << QByteArray("0.666667");
    QTest::newRow("large") << 1234567.0 << QByteArray("1.23457e+06");
    QTest::newRow("small") << 0.00001 << QByteArray("1e-05");
    QTest::newRow("negative") << -2.5 << QByteArray("-2.5");
}

void TestCommonUtils::ftosText()
{
    QFETCH(double, value);
    QFETCH(QByteArray, text);
    QCOMPARE(Bytes(ftos(value)), text);
}

// Leading blanks and one sign are accepted and reading stops at the first character that is no
// digit, so "\t-12 3" gives -12. Text without a number gives 0, which a caller cannot tell from a
// real "0".
void TestCommonUtils::atoll_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<qlonglong>("value");
    QTest::newRow("blank then digits") << QByteArray(" 42abc") << qlonglong(42);
    QTest::newRow("letters") << QByteArray("abc") << qlonglong(0);
    // Twenty nines exceed the 64-bit maximum of 9223372036854775807. The result must stop at the
    // limit on the side of the sign, not wrap round.
    QTest::newRow("twenty nines") << QByteArray("99999999999999999999")
                                  << std::numeric_limits<qlonglong>::max();
    QTest::newRow("minus twenty nines")
        << QByteArray("-99999999999999999999") << std::numeric_limits<qlonglong>::min();
    QTest::newRow("plus sign") << QByteArray("+7") << qlonglong(7);
    QTest::newRow("negative") << QByteArray("\t-12 3") << qlonglong(-12);
    QTest::newRow("empty") << QByteArray("") << qlonglong(0);
    QTest::newRow("blanks only") << QByteArray("   ") << qlonglong(0);
    QTest::newRow("sign only") << QByteArray("-") << qlonglong(0);
}

void TestCommonUtils::atoll()
{
    QFETCH(QByteArray, text);
    QFETCH(qlonglong, value);
    QCOMPARE(VTRYAtoll(text.toStdString()), static_cast<long long>(value));
}

void TestCommonUtils::trim_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("chars");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("blanks") << QByteArray("  a b  ") << QByteArray(" ") << QByteArray("a b");
    // Only the outer quotes go; the one between a and b stays, as trimming ends at the first
    // character outside the set on each side.
    QTest::newRow("quotes at ends only") << QByteArray("\"a\"b\"") << QByteArray("\"") << QByteArray("a\"b");
    QTest::newRow("only trimmed chars") << QByteArray(" \t ") << QByteArray(" \t") << QByteArray("");
    // The characters are a set, not a word: "xy" is removed at both ends although the argument
    // reads "yx".
    QTest::newRow("set of chars") << QByteArray("xyaxy") << QByteArray("yx") << QByteArray("a");
    QTest::newRow("nothing to trim") << QByteArray("abc") << QByteArray(" ") << QByteArray("abc");
    QTest::newRow("empty text") << QByteArray("") << QByteArray(" ") << QByteArray("");
}

void TestCommonUtils::trim()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, chars);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(Trim(text.toStdString(), chars.constData())), expected);
    // A null set means nothing is trimmed, so the text must come back whole, checked with the text
    // of every row.
    QCOMPARE(Bytes(Trim(text.toStdString(), nullptr)), text);
}

void TestCommonUtils::wrapDoubleQuote_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QByteArray>("expected");
    // Without the C++ escapes, the expected text is four characters: quote, two backslashes,
    // quote. With escaping off, in the next row, it is three, the backslash being copied as it is.
    QTest::newRow("backslash escaped") << QByteArray("\\") << true << QByteArray("\"\\\\\"");
    QTest::newRow("backslash plain") << QByteArray("\\") << false << QByteArray("\"\\\"");
    QTest::newRow("quote escaped") << QByteArray("a\"b") << true << QByteArray("\"a\\\"b\"");
    QTest::newRow("quote plain") << QByteArray("a\"b") << false << QByteArray("\"a\"b\"");
    QTest::newRow("empty") << QByteArray("") << true << QByteArray("\"\"");
}

void TestCommonUtils::wrapDoubleQuote()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, escape);
    QFETCH(QByteArray, expected);
    QCOMPARE(Bytes(WrapDoubleQuote(text.toStdString(), escape)), expected);
}

void TestCommonUtils::splitStrings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("delimiter");
    QTest::addColumn<StrVector>("pieces");
    // There is always one piece more than there are delimiters: three commas give four pieces, the
    // last one empty. By the same rule an empty text gives one empty piece, not an empty vector.
    QTest::newRow("empty pieces") << QByteArray("a,,b,") << QByteArray(",") << StrVector{"a", "", "b", ""};
    QTest::newRow("leading delimiter") << QByteArray(",a") << QByteArray(",") << StrVector{"", "a"};
    QTest::newRow("empty text") << QByteArray("") << QByteArray(",") << StrVector{""};
    QTest::newRow("two-char delimiter") << QByteArray("a::b:c") << QByteArray("::") << StrVector{"a", "b:c"};
    // The search goes from left to right and resumes after a match: the colons at 1 and 2 are the
    // delimiter, and the one at 3 belongs to the next piece.
    QTest::newRow("no overlap") << QByteArray("a:::b") << QByteArray("::") << StrVector{"a", ":b"};
    QTest::newRow("bar") << QByteArray("int|") << QByteArray("|") << StrVector{"int", ""};
    // An empty delimiter matches at every position, so a plain search loop would never advance;
    // the text must come back as a single piece.
    QTest::newRow("empty delimiter splits nothing")
        << QByteArray("abc") << QByteArray("") << StrVector{"abc"};
}

void TestCommonUtils::splitStrings()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, delimiter);
    QFETCH(StrVector, pieces);
    QCOMPARE(String2StrVector(text.toStdString(), delimiter.toStdString()), pieces);
}

// Conversion is all or nothing: one bad piece empties the result, so "1,-2147483649" loses its
// valid 1 too. Text after the digits is tolerated ("12abc" is 12), but a piece without digits or
// outside the range of int fails. Empty text is a failure, not an empty success.
void TestCommonUtils::splitInts_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<IntVector>("numbers");
    QTest::newRow("blanks and signs") << QByteArray("1, 2,-3") << true << IntVector{1, 2, -3};
    QTest::newRow("plus and trailing text") << QByteArray(" +5,12abc") << true << IntVector{5, 12};
    QTest::newRow("int limits") << QByteArray("-2147483648,2147483647") << true
                                << IntVector{std::numeric_limits<int>::min(),
                                             std::numeric_limits<int>::max()};
    QTest::newRow("empty piece") << QByteArray("1,,2") << false << IntVector{};
    QTest::newRow("not a number") << QByteArray("1,x") << false << IntVector{};
    QTest::newRow("above int") << QByteArray("2147483648") << false << IntVector{};
    QTest::newRow("below int") << QByteArray("1,-2147483649") << false << IntVector{};
    QTest::newRow("far beyond long") << QByteArray("99999999999999999999") << false << IntVector{};
    QTest::newRow("empty text") << QByteArray("") << false << IntVector{};
}

void TestCommonUtils::splitInts()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(IntVector, numbers);
    // Starts as the opposite of the expected answer, so a conversion that forgets to set the flag
    // fails the test whichever answer is due.
    bool converted = !ok;
    QCOMPARE(String2IntVector(text.toStdString(), ",", &converted), numbers);
    QCOMPARE(converted, ok);
    // The flag is optional; without it a failure shows only as an empty vector.
    QCOMPARE(String2IntVector(text.toStdString(), ","), numbers);
}

void TestCommonUtils::join()
{
    const std::vector<int> ints{1, 2, 3};
    QCOMPARE(Bytes(Join(ints.begin(), ints.end(), ", ")), QByteArray("1, 2, 3"));
    const std::list<int> intList{-4};
    QCOMPARE(Bytes(Join(intList.begin(), intList.end(), ",")), QByteArray("-4"));
    const std::list<std::string> strings{"a", "", "c"};
    // Empty elements keep their place, hence the two bars in a row. Separators stand only between
    // elements, so an empty range, below, gives an empty text.
    QCOMPARE(Bytes(Join(strings.begin(), strings.end(), "|")), QByteArray("a||c"));
    const std::vector<int> none;
    QCOMPARE(Bytes(Join(none.begin(), none.end(), ", ")), QByteArray(""));
}

void TestCommonUtils::checkStringAndAddToList()
{
    std::list<std::string> list;
    CheckStringAndAddToList(list, "a");
    CheckStringAndAddToList(list, "b");
    CheckStringAndAddToList(list, "a");
    CheckStringAndAddToList(list, "");
    // The second "a" is dropped and the first keeps its position. The empty string is an element
    // like any other and is added.
    QCOMPARE(list, (std::list<std::string>{"a", "b", ""}));
}

void TestCommonUtils::base64_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("one byte") << QByteArray("f");
    QTest::newRow("two bytes") << QByteArray("fo");
    QTest::newRow("three bytes") << QByteArray("foo");
    QTest::newRow("six bytes") << QByteArray("foobar");
    QTest::newRow("high bytes") << QByteArray("\xff\xfe\x80\x7f");
    QTest::newRow("credentials") << QByteArray("user:p\xc3\xa4ss");
    // Three bytes of 0xfb encode as "+/v7", so the row covers both non-alphanumeric characters of
    // the standard alphabet. At this length it also shows that no line breaks are put in.
    QTest::newRow("long") << QByteArray(1000, '\xfb');
}

void TestCommonUtils::base64()
{
    QFETCH(QByteArray, input);
    // The encoder takes a C string without a length, so an input in the table must not contain a
    // zero byte, which would end it early.
    char *encoded = HttpBase64Encode(input.constData());
    QVERIFY(encoded);
    const QByteArray text(encoded);
    // The caller owns the returned buffer and releases it with free, not delete; the text was
    // copied out just before.
    std::free(encoded);
    QCOMPARE(text, input.toBase64());
    // Each started group of three bytes gives four characters, padding included: 1000 bytes make
    // 334 groups and 1336 characters.
    QCOMPARE(text.size(), (input.size() + 2) / 3 * 4);
}

// Lines of the file content as read through the path.
void TestCommonUtils::readLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<StrVector>("lines");
    // The lengths lie around the edge of a 1024-byte line buffer: 1023 characters and the
    // terminator fill one, leaving the newline for the next read. The 3000 characters need several
    // reads, and their two halves differ so that a lost or swapped part shows.
    const std::string l1022(1022, 'a');
    const std::string l1023(1023, 'b');
    const std::string l3000 = std::string(1500, 'c') + std::string(1500, 'd');
    QTest::newRow("1022 chars") << Bytes(l1022 + "\nx\n") << StrVector{l1022, "x"};
    QTest::newRow("1023 chars") << Bytes(l1023 + "\nx\n") << StrVector{l1023, "x"};
    QTest::newRow("3000 chars") << Bytes("a\n" + l3000 + "\nb\n") << StrVector{"a", l3000, "b"};
    QTest::newRow("last line without newline") << Bytes("a\n" + l3000) << StrVector{"a", l3000};
    // A newline ends a line and does not separate two: four newlines give four lines, with no
    // empty fifth one. This differs from String2StrVector, where a final delimiter adds an empty
    // piece.
    QTest::newRow("empty lines kept") << QByteArray("\n\na\n\n") << StrVector{"", "", "a", ""};
    QTest::newRow("empty file") << QByteArray("") << StrVector{};
    QTest::newRow("crlf line ends") << QByteArray("a\r\nb\r\n") << StrVector{"a", "b"};
}

void TestCommonUtils::readLines()
{
    QFETCH(QByteArray, content);
    QFETCH(StrVector, lines);
    QTemporaryDir dir;
    const QString path = WriteRaw(dir, content);
    // The reader appends to the vector it is given; the entry already there must survive in front
    // of the lines read.
    StrVector read{"kept"};
    QCOMPARE(ReadLinesFromFile(path.toStdString(), read), 0);
    lines.insert(lines.begin(), "kept");
    QCOMPARE(read, lines);
}

void TestCommonUtils::readLinesFromOpenFileKeepsCarriageReturn()
{
    QTemporaryDir dir;
    const QString path = WriteRaw(dir, QByteArray("a\r\nb"));
    FILE *file = std::fopen(path.toLocal8Bit().constData(), "r");
    QVERIFY(file);
    StrVector read;
    // Given an open file, the reader leaves "\r" in place, whereas reading by path strips it, as
    // the crlf row above shows. The file stays open and is the caller's to close.
    QCOMPARE(ReadLinesFromFile(file, read), 0);
    std::fclose(file);
    QCOMPARE(read, (StrVector{"a\r", "b"}));
}

void TestCommonUtils::readLinesFailures()
{
    QTemporaryDir dir;
    StrVector read;
    QCOMPARE(ReadLinesFromFile(dir.filePath("missing").toStdString(), read), -1);
    // Created after the missing-file case, so that the message looked for below comes from reading
    // the folder.
    JournalCapture journal;
    // A folder opens but cannot be read.
    QCOMPARE(ReadLinesFromFile(dir.path().toStdString(), read), -1);
    // Neither failure may leave lines behind in the vector.
    QVERIFY(read.empty());
    QVERIFY(journal.Contains("Failed to read file: "));
}

void TestCommonUtils::writeLinesRoundTrip()
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("out.txt").toStdString();
    QCOMPARE(WriteLinesToFile(path, StrVector{"old", "content", "longer"}), 0);
    const StrVector lines{"first", "", std::string(3000, 'z'), "last"};
    // The second write must replace the lines of the first, not follow them.
    QCOMPARE(WriteLinesToFile(path, lines), 0);
    QFile file(QString::fromStdString(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Every line gets a newline, the last one too, and an empty line is a newline alone; this is
    // what lets the reader return the same lines.
    QCOMPARE(file.readAll(), Bytes("first\n\n" + std::string(3000, 'z') + "\nlast\n"));
    StrVector read;
    QCOMPARE(ReadLinesFromFile(path, read), 0);
    QCOMPARE(read, lines);
}

void TestCommonUtils::writeLinesFailures()
{
    QTemporaryDir dir;
    // Missing parent folders are not created; the write fails.
    QCOMPARE(WriteLinesToFile(dir.filePath("no/such/folder/f").toStdString(), StrVector{"a"}), -1);
    if (!QFile::exists("/dev/full"))
        QSKIP("no /dev/full on this system");
    JournalCapture journal;
    // Every write to this device fails once it reaches the device: lines that stay in a buffer
    // must not count as written.
    QCOMPARE(WriteLinesToFile("/dev/full", StrVector{"a", "b"}), -1);
    FILE *full = std::fopen("/dev/full", "w");
    QVERIFY(full);
    // One short line fits into the stream's buffer, so the error appears only on flushing. That
    // has to happen within the call, since the caller closes the file after the answer is given.
    QCOMPARE(WriteLinesToFile(full, StrVector{"a"}), -1);
    std::fclose(full);
    QVERIFY(journal.Contains("Write file failed: "));
}

void TestCommonUtils::removePidFile()
{
    // The process id in the name keeps test runs side by side from removing each other's file in
    // the shared /tmp.
    const QByteArray name = "vtry-test-" + QByteArray::number(QCoreApplication::applicationPid());
    const QString path = "/tmp/" + QString::fromLatin1(name) + ".pid";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(RemovePidFile(name.constData()), 0);
    QVERIFY(!QFile::exists(path));
    // The file is gone by now, and removing a missing one is reported as a failure.
    QCOMPARE(RemovePidFile(name.constData()), -1);
    // Names that would leave the folder are refused.
    QCOMPARE(RemovePidFile("../tmp/x"), -1);
    // An empty name would otherwise lead to the file "/tmp/.pid"; a null one has to be caught
    // before it is used as text.
    QCOMPARE(RemovePidFile(""), -1);
    QCOMPARE(RemovePidFile(nullptr), -1);
}

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestCommonUtils)
#include "tst_CommonUtils.moc"
