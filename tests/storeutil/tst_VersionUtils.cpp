// Version texts: the embedded version resource, parsing, comparison, build numbers, the
// dotted VersionNum and the server's version texts.
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "tests/common/JournalCapture.h"

// Qt Test calls the slots in the order they are declared, and the numbers behind VersionUtils and
// GlobalStore outlive each slot, so the declaration order is part of the test. A slot that changes
// shared numbers belongs after those that expect the old ones.
class TestVersionUtils : public QObject
{
    Q_OBJECT
private slots:
    // These read the embedded resource and must run before the tests that change the numbers.
    void clientVersionFromResource();
    // Slots ending in _data only fill a table; the slot of the same name without the ending then
    // runs once for each row.
    void minimumServerVersionFromResource();

    void parseVersion_data();
    void parseVersion();
    void compareVersion_data();
    void compareVersion();
    void unparsableIsLogged();
    void buildNumber_data();
    void buildNumber();
    void compareBuildNum_data();
    void compareBuildNum();
    void versionNum_data();
    void versionNum();
    void versionNumOrder();
    void serverVersionsWithEmptyMap();
    void serverVersionsFromUserInfo();

    // Changes the process-wide numbers.
    void parseLine_data();
    void parseLine();
};

void TestVersionUtils::clientVersionFromResource()
{
    // The build keeps its leading zero in the texts, although it compares as the number 981.
    QCOMPARE(VersionUtils::GetClientFullVersion(), QStringLiteral("1.2.8-0981"));
    QCOMPARE(VersionUtils::GetClientVersion("%m.%i.%h"), QStringLiteral("1.2.8"));
    // A placeholder may be repeated and may stand next to another: %m%m gives the major number 1
    // twice, so "11". Characters outside the placeholders, here v and /, are copied as they stand.
    QCOMPARE(VersionUtils::GetClientVersion("v%b/%m%m"), QStringLiteral("v0981/11"));
    QCOMPARE(VersionUtils::GetPlatformVersion(), QStringLiteral("1.2.8-0981"));
}

void TestVersionUtils::minimumServerVersionFromResource()
{
    // The result is dropped on purpose. The call makes sure the client's numbers have been asked
    // for before the minimum is, also when this slot is run alone.
    VersionUtils::GetClientFullVersion();
    QCOMPARE(VersionUtils::GetClientVntMinVersion(), QStringLiteral("8.2.7-6219"));
    QCOMPARE(VersionUtils::GetVntMinVersionForPlatform(), QStringLiteral("8.2.7-6219"));
}

void TestVersionUtils::parseVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matched");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("plain") << "8.2.7-6219" << true << QList<int>{8, 2, 7, 6219};
    // The first two separators may be any character, but the build must still follow a dash.
    QTest::newRow("any separator") << "1x2y3-4" << true << QList<int>{1, 2, 3, 4};
    QTest::newRow("leading zeros") << "01.02.03-0042" << true << QList<int>{1, 2, 3, 42};
    // The separators match any character, digits too: the pattern then backtracks to the first
    // split that fits.
    QTest::newRow("digits as separators") << "12345-6" << true << QList<int>{1, 3, 5, 6};
    // One line feed at the very end does not spoil the match, whereas other trailing text does, as
    // the " beta" row shows.
    QTest::newRow("final line break") << "8.2.7-6219\n" << true << QList<int>{8, 2, 7, 6219};
    // The pattern checks digits, not range. 99999999999 does not fit an int and reads as 0, yet
    // the match still counts as a success and the other three numbers are kept.
    QTest::newRow("number too large") << "99999999999.2.7-1" << true << QList<int>{0, 2, 7, 1};
    // On a failed match the four output arguments keep what the caller put in them, here -1.
    QTest::newRow("no build") << "1.2.3" << false << QList<int>{-1, -1, -1, -1};
    QTest::newRow("empty part") << "1..3-4" << false << QList<int>{-1, -1, -1, -1};
    QTest::newRow("trailing text") << "1.2.3-4 beta" << false << QList<int>{-1, -1, -1, -1};
    QTest::newRow("empty") << "" << false << QList<int>{-1, -1, -1, -1};
}

void TestVersionUtils::parseVersion()
{
    QFETCH(QString, text);
    QFETCH(bool, matched);
    QFETCH(QList<int>, numbers);
    // No successful parse in the table yields -1, so a number that is still -1 afterwards shows
    // that ParseVersion did not write it.
    int major = -1, minor = -1, hotfix = -1, build = -1;
    QCOMPARE(VersionUtils::ParseVersion(text, major, minor, hotfix, build), matched);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{major, minor, hotfix, build}), numbers);
}

void TestVersionUtils::compareVersion_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");
    // Compared as texts, "8.2.10" would sort before "8.2.9". As numbers 10 is above 9, which
    // settles the result before the builds 1 and 9999 are looked at.
    QTest::newRow("numbers not texts") << "8.2.10-1"
                                       << "8.2.9-9999" << 1;
    QTest::newRow("equal") << "8.2.7-6219"
                           << "8.2.7-6219" << 0;
    QTest::newRow("build decides") << "8.2.7-6219"
                                   << "8.2.7-6220" << -1;
    // This row and the next give the older version the larger lower parts, so a comparison that
    // weighed those first would get the sign wrong.
    QTest::newRow("major decides") << "9.0.0-0"
                                   << "8.9.9-9999" << 1;
    QTest::newRow("minor decides") << "8.1.9-9999"
                                   << "8.2.0-0" << -1;
    QTest::newRow("padding ignored") << "1.2.8-0981"
                                     << "1.2.8-981" << 0;
    // An unparsable text counts as 0.0.0-0.
    QTest::newRow("unparsable vs zero") << "garbage"
                                        << "0.0.0-0" << 0;
    QTest::newRow("unparsable is older") << ""
                                         << "0.0.0-1" << -1;
    // "8.2" looks newer than 1.2.8 but has too few parts to parse. It therefore counts as 0.0.0-0
    // and loses.
    QTest::newRow("anything newer than unparsable") << "1.2.8-0981"
                                                    << "8.2" << 1;
    QTest::newRow("both unparsable") << "x"
                                     << "y" << 0;
}

void TestVersionUtils::compareVersion()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    QCOMPARE(VersionUtils::CompareVersion(a, b), result);
    // Each row also runs with its texts swapped, which must flip the sign; a result of 0 stays 0.
    QCOMPARE(VersionUtils::CompareVersion(b, a), -result);
}

void TestVersionUtils::unparsableIsLogged()
{
    // The capture has to exist before the call whose message it should catch. The result of the
    // comparison itself does not matter here.
    JournalCapture journal;
    VersionUtils::CompareVersion("8.2", "8.2.7-6219");
    QVERIFY(journal.Contains("Matching version string [8.2] with regular expression failed"));
}

void TestVersionUtils::buildNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("build");
    QTest::newRow("full version") << "8.2.7-6219" << 6219;
    // Without a dash the whole text is taken as the build, so "1234" gives 1234, while "1.2.3" is
    // no whole number and gives 0.
    QTest::newRow("no dash, number") << "1234" << 1234;
    QTest::newRow("no dash, dotted") << "1.2.3" << 0;
    QTest::newRow("padded") << "1.2.8-0981" << 981;
    // A second dash makes the build unreadable: the result is 0, neither 2 nor 3.
    QTest::newRow("second dash") << "1-2-3" << 0;
    QTest::newRow("nothing after dash") << "1.2.3-" << 0;
}

void TestVersionUtils::buildNumber()
{
    QFETCH(QString, text);
    QFETCH(int, build);
    QCOMPARE(VersionUtils::GetBuildNumFromVersion(text), build);
}

void TestVersionUtils::compareBuildNum_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");
    QTest::newRow("smaller") << "8.2.7-6219"
                             << "8.2.7-6220" << -1;
    // Only the builds count, 10 against 9. The dotted parts, which would give the opposite answer,
    // are ignored.
    QTest::newRow("greater despite older version") << "1.0.0-10"
                                                   << "9.0.0-9" << 1;
    // A bare build and a full version can be compared with each other: "0042" and "1.2.3-42" both
    // come down to 42.
    QTest::newRow("equal") << "0042"
                           << "1.2.3-42" << 0;
}

void TestVersionUtils::compareBuildNum()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    QCOMPARE(VersionUtils::CompareBuildNum(a, b), result);
}

void TestVersionUtils::versionNum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("numbers");
    // VersionNum is more lenient than ParseVersion. Missing or unreadable parts become 0 instead
    // of making the whole text fail, so "7.1" is usable here but not there.
    QTest::newRow("empty") << "" << QList<int>{0, 0, 0, 0};
    QTest::newRow("two parts") << "7.1" << QList<int>{7, 1, 0, 0};
    QTest::newRow("full") << "7.1.2-345" << QList<int>{7, 1, 2, 345};
    QTest::newRow("not numbers") << "a.b.c-d" << QList<int>{0, 0, 0, 0};
    // The dash introduces the build and is not a minus sign, so the result is 5 with an empty
    // dotted part before it.
    QTest::newRow("build only") << "-5" << QList<int>{0, 0, 0, 5};
}

void TestVersionUtils::versionNum()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, numbers);
    const VersionNum v(text);
    QCOMPARE((QList<int>{v.majorNum, v.minorNum, v.thirdNum, v.buildNum}), numbers);
}

void TestVersionUtils::versionNumOrder()
{
    QVERIFY(VersionNum("8.2.10-1") > VersionNum("8.2.9-9999"));
    // The missing parts of "7.1" are zeros, so it equals 7.1.0-0 and lies just below 7.1.0-1.
    QVERIFY(VersionNum("7.1") < VersionNum("7.1.0-1"));
    QVERIFY(VersionNum("7.1") == VersionNum("7.1.0-0"));
    QVERIFY(VersionNum("7.1.2") >= VersionNum("7.1.2"));
    QVERIFY(VersionNum() <= VersionNum(""));
}

void TestVersionUtils::serverVersionsWithEmptyMap()
{
    // Nothing has been stored yet, so only the separators between the empty values remain: two
    // dots when the third number is asked for, one when it is not. This slot must run before a
    // reply is stored.
    QCOMPARE(VersionUtils::GetServerMajorMinorVersion(true), QStringLiteral(".."));
    QCOMPARE(VersionUtils::GetServerMajorMinorVersion(false), QStringLiteral("."));
    QCOMPARE(VersionUtils::GetServerFullVersion(false), QStringLiteral(".-"));
    QCOMPARE(VersionUtils::GetServerFullVersion(true), QStringLiteral("..-"));
    // These two give an empty text when nothing is known, not bare separators, so a caller can
    // test them with isEmpty().
    QCOMPARE(VersionUtils::GetVntVersion(), QString());
    QCOMPARE(VersionUtils::GetMinVersionForPlatform(), QString());
}

void TestVersionUtils::serverVersionsFromUserInfo()
{
    // The user-info reply of a sign-in fills the map; numbers and texts both read as text.
    Json::Value reply;
    reply["CMSMinVersion"] = "9.1.2-11800";
    reply["VntClientMinVersion"] = "1.2.0-0100";
    reply["version"]["major"] = "9";
    reply["version"]["minor"] = 1;
    reply["version"]["small"] = "2";
    reply["version"]["build"] = 11800;
    GlobalStore::GetGlobalInfo()->SetUserInfo(reply);
    QCOMPARE(VersionUtils::GetServerMajorMinorVersion(true), QStringLiteral("9.1.2"));
    QCOMPARE(VersionUtils::GetServerMajorMinorVersion(false), QStringLiteral("9.1"));
    QCOMPARE(VersionUtils::GetServerFullVersion(true), QStringLiteral("9.1.2-11800"));
    QCOMPARE(VersionUtils::GetServerFullVersion(false), QStringLiteral("9.1-11800"));
    QCOMPARE(VersionUtils::GetVntVersion(), QStringLiteral("9.1.2-11800"));
    // The text comes back exactly as the server sent it, with the zero in front of the build.
    QCOMPARE(VersionUtils::GetMinVersionForPlatform(), QStringLiteral("1.2.0-0100"));
    // Signing out forgets the server's versions.
    GlobalStore::GetGlobalInfo()->Reset();
    // The result matches that of the empty map again, so slots that run later find the state this
    // one started from.
    QCOMPARE(VersionUtils::GetServerFullVersion(true), QStringLiteral("..-"));
    QCOMPARE(VersionUtils::GetVntVersion(), QString());
}

// A line of the version resource, and the client and minimum versions afterwards (from the
// previous row's state when the line changes nothing).
void TestVersionUtils::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("minimum");
    // The rows build on each other and cannot be reordered or run singly. This one changes only
    // the client version, whose build 42 is shown filled up to four digits; the minimum is still
    // the one from the resource.
    QTest::newRow("client build padded") << R"(version="3.0.1-42")"
                                         << "3.0.1-0042"
                                         << "8.2.7-6219";
    // The minimum version keeps its build as written, 42 and not 0042, and the client version of
    // the row before stays.
    QTest::newRow("minimum build not padded") << R"(vtry_min_ver="1.0.0-42")"
                                              << "3.0.1-0042"
                                              << "1.0.0-42";
    QTest::newRow("value without quotes ignored") << "version=4.0.0-1"
                                                  << "3.0.1-0042"
                                                  << "1.0.0-42";
    // A second equals sign makes the whole line void, even though it lies within the quotes.
    QTest::newRow("further equals sign ignored") << R"(version="5.0.0-1=")"
                                                 << "3.0.1-0042"
                                                 << "1.0.0-42";
    QTest::newRow("unknown key ignored") << R"(other="6.0.0-1")"
                                         << "3.0.1-0042"
                                         << "1.0.0-42";
    QTest::newRow("key is case-sensitive") << R"(Version="6.0.0-1")"
                                           << "3.0.1-0042"
                                           << "1.0.0-42";
    // Single quotes serve as well as double ones. The build 7 is filled up to 0007.
    QTest::newRow("any quote characters dropped") << "version='7.0.0-7'"
                                                  << "7.0.0-0007"
                                                  << "1.0.0-42";
}

void TestVersionUtils::parseLine()
{
    QFETCH(QString, line);
    QFETCH(QString, client);
    QFETCH(QString, minimum);
    // Asking for the version first means that a first read of the embedded resource happens before
    // the line is applied, not after it.
    VersionUtils::GetClientFullVersion();
    VersionUtils::ParseLine(line);
    QCOMPARE(VersionUtils::GetClientFullVersion(), client);
    QCOMPARE(VersionUtils::GetClientVntMinVersion(), minimum);
}

// These tests need no window system, so the main function creates only a core application. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVersionUtils)
#include "tst_VersionUtils.moc"
