// Edge inputs of the engine helpers: URL and media-locator splitting, percent-decoding,
// UTF-8 checks, base64, session-id packing and MD5.
#include <QtTest>
#include <cstdlib>
#include <cstring>

#include "media/MD5.h"
#include "media/MediaUtils.h"

// A slot with a _data twin runs once per row of that table. QFETCH and QTEST find columns by their
// text name, so a renamed column fails at run time, not when compiling.
class tst_MediaUtils : public QObject
{
    Q_OBJECT
private slots:
    void urlParse_data();
    void urlParse();
    void urlParseNullAndClean();
    void splitMrl_data();
    void splitMrl();
    void decodeUri_data();
    void decodeUri();
    void utf8_data();
    void utf8();
    void base64_data();
    void base64();
    void base64NeverWritesPastCapacity();
    void sessionPacking_data();
    void sessionPacking();
    void md5_data();
    void md5();
    void md5FedInPieces();
};

namespace {
// Turns a null pointer into visible text. QByteArray counts a null array and an empty one as
// equal, so without this a missing URL part and an empty one would both pass.
QByteArray Str(const char *s)
{
    return s ? QByteArray(s) : QByteArray("<null>");
}
}  // namespace

void tst_MediaUtils::urlParse_data()
{
    QTest::addColumn<QByteArray>("url");
    // The character that starts the option text. Rows with '\0' name no such character and expect
    // no option at all.
    QTest::addColumn<char>("option");
    QTest::addColumn<QByteArray>("scheme");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("secondPort");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("optionText");

    // The '@' splits off "admin:p%40ss", whose password is then percent-decoded to "p@ss". The
    // host keeps its brackets, and only the colon after ']' starts a port. The option text comes
    // without its '?'.
    QTest::newRow("full ipv6") << QByteArray("rtsp://admin:p%40ss@[fe80::1]:554/live/ch1?res=hd") << '?'
                               << QByteArray("rtsp") << QByteArray("admin") << QByteArray("p@ss")
                               << QByteArray("[fe80::1]") << 554 << 0 << QByteArray("/live/ch1")
                               << QByteArray("res=hd");
    QTest::newRow("two ports, no scheme")
        << QByteArray("host:80:8080/p") << '\0' << QByteArray("<null>") << QByteArray("<null>")
        << QByteArray("<null>") << QByteArray("host") << 80 << 8080 << QByteArray("/p")
        << QByteArray("<null>");
    // A leading slash makes the whole text a path, so neither '@' nor ":1" is read as user or
    // port.
    QTest::newRow("leading slash") << QByteArray("/a/b@c:1") << '\0' << QByteArray("<null>")
                                   << QByteArray("<null>") << QByteArray("<null>") << QByteArray("<null>")
                                   << 0 << 0 << QByteArray("/a/b@c:1") << QByteArray("<null>");
    // Without a colon before '@' the password is null, not empty; without a slash the path is null
    // too.
    QTest::newRow("user and host only") << QByteArray("bob@camera") << '\0' << QByteArray("<null>")
                                        << QByteArray("bob") << QByteArray("<null>") << QByteArray("camera")
                                        << 0 << 0 << QByteArray("<null>") << QByteArray("<null>");
    QTest::newRow("ipv6 without port")
        << QByteArray("http://[::1]/x") << '\0' << QByteArray("http") << QByteArray("<null>")
        << QByteArray("<null>") << QByteArray("[::1]") << 0 << 0 << QByteArray("/x") << QByteArray("<null>");
    // With no ']' to end the address, no colon can be told apart as the port mark: the host keeps
    // ":80" and the port stays 0.
    QTest::newRow("unclosed bracket") << QByteArray("http://[::1:80/x") << '\0' << QByteArray("http")
                                      << QByteArray("<null>") << QByteArray("<null>") << QByteArray("[::1:80")
                                      << 0 << 0 << QByteArray("/x") << QByteArray("<null>");
    // One slash after the colon is enough for a scheme but opens no authority, so the host is null
    // and the path starts at that slash.
    QTest::newRow("scheme with single slash")
        << QByteArray("file:/tmp/a.mp4") << '\0' << QByteArray("file") << QByteArray("<null>")
        << QByteArray("<null>") << QByteArray("<null>") << 0 << 0 << QByteArray("/tmp/a.mp4")
        << QByteArray("<null>");
    // A space cannot be part of a scheme, so "a b" is read as the host, and the empty port after
    // its colon gives 0.
    QTest::newRow("not a scheme") << QByteArray("a b:/x") << '\0' << QByteArray("<null>")
                                  << QByteArray("<null>") << QByteArray("<null>") << QByteArray("a b") << 0
                                  << 0 << QByteArray("/x") << QByteArray("<null>");
    QTest::newRow("at sign after the path starts")
        << QByteArray("http://h/p@q") << '\0' << QByteArray("http") << QByteArray("<null>")
        << QByteArray("<null>") << QByteArray("h") << 0 << 0 << QByteArray("/p@q") << QByteArray("<null>");
    QTest::newRow("empty authority") << QByteArray("http://") << '\0' << QByteArray("http")
                                     << QByteArray("<null>") << QByteArray("<null>") << QByteArray("<null>")
                                     << 0 << 0 << QByteArray("<null>") << QByteArray("<null>");
    // The last '@' before the path ends the credentials and the first ':' ends the user: "u:a@b"
    // gives "u" and "a@b". The lone slash is a path, not a null one.
    QTest::newRow("password with raw at sign")
        << QByteArray("http://u:a@b@h:8/") << '\0' << QByteArray("http") << QByteArray("u")
        << QByteArray("a@b") << QByteArray("h") << 8 << 0 << QByteArray("/") << QByteArray("<null>");
}

void tst_MediaUtils::urlParse()
{
    QFETCH(QByteArray, url);
    QFETCH(char, option);
    URLInfo info;
    UTIL_UrlParse(&info, url.constData(), option);
    QTEST(Str(info.scheme), "scheme");
    QTEST(Str(info.user), "user");
    QTEST(Str(info.password), "password");
    QTEST(Str(info.host), "host");
    QTEST(info.port, "port");
    QTEST(info.secondPort, "secondPort");
    QTEST(Str(info.path), "path");
    QTEST(Str(info.option), "optionText");
    // Cleaning must come after the last comparison, because it clears the buffer and the part
    // pointers.
    UTIL_UrlClean(&info);
    QVERIFY(!info.buffer && !info.host && !info.path);
}

void tst_MediaUtils::urlParseNullAndClean()
{
    URLInfo info;
    // Fills the struct with non-null rubbish. The checks below hold only if parsing resets the
    // fields first and neither reads nor frees what was there, even for a null URL.
    memset(&info, 0x5A, sizeof(info));
    UTIL_UrlParse(&info, nullptr, '?');
    QVERIFY(!info.buffer && !info.host && !info.scheme && info.port == 0);
    UTIL_UrlParse(nullptr, "http://x/", '?');  // ignored
    UTIL_UrlClean(nullptr);
    // The null URL left no buffer, so this cleans a struct that owns nothing.
    UTIL_UrlClean(&info);
}

void tst_MediaUtils::splitMrl_data()
{
    QTest::addColumn<QByteArray>("mrl");
    QTest::addColumn<QByteArray>("access");
    QTest::addColumn<QByteArray>("demux");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("access/demux") << QByteArray("rtsp/mf://x") << QByteArray("rtsp") << QByteArray("mf")
                                  << QByteArray("x");
    QTest::newRow("dollar access") << QByteArray("$rtsp/mf://x") << QByteArray("rtsp") << QByteArray("mf")
                                   << QByteArray("x");
    // Only a slash before "://" divides access from demux; the one in "h/f" stays in the path. The
    // '$' is dropped from either name.
    QTest::newRow("dollar demux") << QByteArray("http/$mp4://h/f") << QByteArray("http") << QByteArray("mp4")
                                  << QByteArray("h/f");
    QTest::newRow("access only") << QByteArray("http://h/f.mp4") << QByteArray("http") << QByteArray("")
                                 << QByteArray("h/f.mp4");
    // A drive colon without "://" is no access mark, so the whole text is the path.
    QTest::newRow("windows path") << QByteArray("C:\\rec\\a.avi") << QByteArray("") << QByteArray("")
                                  << QByteArray("C:\\rec\\a.avi");
    QTest::newRow("empty") << QByteArray("") << QByteArray("") << QByteArray("") << QByteArray("");
}

void tst_MediaUtils::splitMrl()
{
    QFETCH(QByteArray, mrl);
    // The split takes a writable string. data() detaches this copy from the row, so changes made
    // in place do not reach the test data, and the buffer outlives the three result pointers.
    QByteArray buffer = mrl;
    const char *access = nullptr;
    const char *demux = nullptr;
    char *path = nullptr;
    UTIL_SplitMRL(&access, &demux, &path, buffer.data());
    // Missing parts must come back as empty strings. A null would otherwise slip through, since
    // QByteArray(nullptr) equals an empty array.
    QVERIFY(access && demux && path);
    QTEST(QByteArray(access), "access");
    QTEST(QByteArray(demux), "demux");
    QTEST(QByteArray(path), "path");
}

void tst_MediaUtils::decodeUri_data()
{
    QTest::addColumn<QByteArray>("input");
    // True where the text ends inside an escape. The buffer is compared in those rows as well: it
    // must hold what was decoded before the cut.
    QTest::addColumn<bool>("nullResult");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("escapes and plus") << QByteArray("a%20b+c%2F") << false << QByteArray("a b c/");
    QTest::newRow("not hex stays literal") << QByteArray("100%zz!") << false << QByteArray("100%zz!");
    // Two characters do follow the '%', but 'g' is not a hex digit, so the escape is copied as it
    // is. In "ab%4" the second character is missing, which counts as a failure.
    QTest::newRow("one hex digit stays literal") << QByteArray("%4g") << false << QByteArray("%4g");
    // Decoding this would put a terminator in the middle of the C string and lose the "b".
    QTest::newRow("escaped NUL stays literal") << QByteArray("a%00b") << false << QByteArray("a%00b");
    QTest::newRow("cut short") << QByteArray("ab%4") << true << QByteArray("ab");
    QTest::newRow("percent at end") << QByteArray("ab%") << true << QByteArray("ab");
    QTest::newRow("control byte") << QByteArray("a\tb") << false << QByteArray("a?b");
    // Raw bytes outside ASCII become one '?' each. The same two bytes written as escapes are kept,
    // as the next row shows.
    QTest::newRow("raw high byte") << QByteArray("\xC3\xA9") << false << QByteArray("??");
    QTest::newRow("escaped utf8") << QByteArray("%C3%A9") << false << QByteArray("\xC3\xA9");
    // The UTF-8 check also covers decoded bytes: C3 announces a second byte that never comes.
    QTest::newRow("escaped broken utf8") << QByteArray("x%C3") << false << QByteArray("x?");
}

void tst_MediaUtils::decodeUri()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, nullResult);
    QByteArray buffer = input;
    char *result = UTIL_DecodeURI(buffer.data());
    QCOMPARE(result == nullptr, nullResult);
    // Reads the buffer and not the result, which is null in the rows that are cut short.
    QTEST(QByteArray(buffer.constData()), "output");
    QVERIFY(UTIL_DecodeURI(nullptr) == nullptr);
}

void tst_MediaUtils::utf8_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("valid");
    // The text after repair: each byte of a broken sequence becomes one '?', so the length never
    // changes and the repair fits in place.
    QTest::addColumn<QByteArray>("ensured");
    QTest::newRow("ascii") << QByteArray("abc") << true << QByteArray("abc");
    QTest::newRow("U+0939") << QByteArray("\xE0\xA4\xB9") << true << QByteArray("\xE0\xA4\xB9");
    // These bytes decode to 0x2F, the slash, which needs only one byte. Accepting them would let
    // one character have several spellings.
    QTest::newRow("overlong slash") << QByteArray("\xE0\x80\xAF") << false << QByteArray("???");
    QTest::newRow("overlong two bytes") << QByteArray("\xC0\xAF") << false << QByteArray("??");
    // The terminator is not a continuation byte, so the check has to stop there and not read past
    // the end.
    QTest::newRow("lead cut by end") << QByteArray("a\xC3") << false << QByteArray("a?");
    QTest::newRow("lone continuation") << QByteArray("\x80z") << false << QByteArray("?z");
    QTest::newRow("FE and FF") << QByteArray("\xFE\xFF") << false << QByteArray("??");
    QTest::newRow("four bytes") << QByteArray("\xF0\x9F\x98\x80") << true << QByteArray("\xF0\x9F\x98\x80");
    // Decodes to 0xFFFF, which fits in three bytes, so the four-byte form is refused.
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << false << QByteArray("????");
    // E2 needs two continuation bytes but meets 'x' after one. Both bytes are replaced, 'x'
    // survives, and the scan picks up again at the valid C3 A9.
    QTest::newRow("broken then valid")
        << QByteArray("\xE2\x82x\xC3\xA9") << false << QByteArray("??x\xC3\xA9");
}

void tst_MediaUtils::utf8()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, valid);
    QCOMPARE(IsUTF8(input.constData()) != nullptr, valid);
    QByteArray buffer = input;
    // Null means that something had to be replaced; the repaired text is still in the buffer.
    QCOMPARE(EnsureUTF8(buffer.data()) != nullptr, valid);
    QTEST(QByteArray(buffer.constData()), "ensured");
}

void tst_MediaUtils::base64_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("full groups") << QByteArray("Zm9vYmFy") << 6 << QByteArray("foobar");
    QTest::newRow("padding two") << QByteArray("Zm8=") << 2 << QByteArray("fo");
    QTest::newRow("padding one") << QByteArray("Zg==") << 1 << QByteArray("f");
    // Four characters give "foo"; the other two carry 12 bits, enough for one more byte, so
    // missing padding does no harm.
    QTest::newRow("unpadded") << QByteArray("Zm9vYg") << 4 << QByteArray("foob");
    // One character left over carries only 6 bits, less than a byte, and is dropped.
    QTest::newRow("single leftover") << QByteArray("Zm9vY") << 3 << QByteArray("foo");
    QTest::newRow("stops at space") << QByteArray("Zm9v YmFy") << 3 << QByteArray("foo");
    // The explicit size is needed because the first output byte is zero, where a C string would
    // end.
    QTest::newRow("binary") << QByteArray("AP8=") << 2 << QByteArray("\x00\xFF", 2);
    QTest::newRow("empty") << QByteArray("") << 0 << QByteArray();
}

void tst_MediaUtils::base64()
{
    QFETCH(QByteArray, input);
    QFETCH(int, length);
    unsigned char out[16];
    // A marker value, so that a byte the decoder skipped does not pass for a decoded zero.
    memset(out, 0xEE, sizeof(out));
    QCOMPARE(Base64Decode(input.constData(), out, sizeof(out)), length);
    QTEST(QByteArray(reinterpret_cast<char *>(out), length), "output");
}

void tst_MediaUtils::base64NeverWritesPastCapacity()
{
    unsigned char out[8];
    memset(out, 0xEE, sizeof(out));
    // The text decodes to 6 bytes and the capacity is 5: the call fails, and the byte just past
    // the limit keeps its marker.
    QCOMPARE(Base64Decode("Zm9vYmFy", out, 5), -1);
    QCOMPARE(out[5], static_cast<unsigned char>(0xEE));
    QCOMPARE(Base64Decode("Zm9vYg", out, 3), -1);  // the tail of 1 byte would not fit
    QCOMPARE(out[3], static_cast<unsigned char>(0xEE));
    QCOMPARE(Base64Decode(nullptr, out, 8), 0);
}

void tst_MediaUtils::sessionPacking_data()
{
    QTest::addColumn<int>("sid");
    QTest::addColumn<qlonglong>("pts");
    QTest::newRow("5 / 1234") << 5 << 1234LL;
    // Seven bits of id and 51 bits of time must fit together with the sign bit still clear, as the
    // check for a positive value demands.
    QTest::newRow("127 / large") << 127 << (1LL << 50) + 7;
    QTest::newRow("1 / 0") << 1 << 0LL;
}

void tst_MediaUtils::sessionPacking()
{
    QFETCH(int, sid);
    QFETCH(qlonglong, pts);
    long long packed = 0;
    MergeSessionIdPtsMs(packed, sid, pts);
    QVERIFY(packed > 0);
    int outSid = 0;
    // Starts at a value no row uses, so a split that leaves it unset fails even where the time is
    // 0.
    long long outPts = -1;
    SplitSessionIdPtsMs(outSid, outPts, packed);
    QCOMPARE(outSid, sid);
    QCOMPARE(static_cast<qlonglong>(outPts), pts);
}

void tst_MediaUtils::md5_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("empty") << QByteArray("") << QByteArray("d41d8cd98f00b204e9800998ecf8427e");
    QTest::newRow("abc") << QByteArray("abc") << QByteArray("900150983cd24fb0d6963f7d28e17f72");
    // MD5 appends one marker byte and an 8-byte length: 56 + 1 + 8 = 65, one more than a 64-byte
    // block, so the padding needs a second block.
    QTest::newRow("56 bytes, padding spills")
        << QByteArray(56, 'a') << QByteArray("3b0c8ac703f828b04c6c197006d17218");
    QTest::newRow("digits 80") << QByteArray("1234567890").repeated(8)
                               << QByteArray("57edf4a22be3c955ac49da2e2107b67a");
}

void tst_MediaUtils::md5()
{
    QFETCH(QByteArray, input);
    MD5 md5;
    md5.AddMD5(reinterpret_cast<const unsigned char *>(input.constData()), input.size());
    md5.EndMD5();
    // The text is allocated for the caller, who releases it with free.
    char *text = md5.psz_md5_hash();
    QTEST(QByteArray(text), "digest");
    free(text);
}

void tst_MediaUtils::md5FedInPieces()
{
    const QByteArray input = QByteArray("1234567890").repeated(8);
    MD5 md5;
    // Pieces of 7 do not divide 64: the tenth covers bytes 63 to 69 and so crosses a block edge,
    // and the last holds 3 bytes. The digest must equal that of the same 80 bytes fed at once.
    for (int i = 0; i < input.size(); i += 7) {
        const int n = qMin(7, input.size() - i);
        md5.AddMD5(reinterpret_cast<const unsigned char *>(input.constData() + i), n);
    }
    md5.EndMD5();
    char *text = md5.psz_md5_hash();
    QCOMPARE(QByteArray(text), QByteArray("57edf4a22be3c955ac49da2e2107b67a"));
    free(text);
    // Init makes a finished object usable again. With nothing added, the digest must be that of
    // empty input, so no earlier state may remain.
    md5.Init();
    md5.EndMD5();
    text = md5.psz_md5_hash();
    QCOMPARE(QByteArray(text), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    free(text);
}

QTEST_APPLESS_MAIN(tst_MediaUtils)
#include "tst_MediaUtils.moc"
