// This client's identity: the table of client types (default names, which carry a name), the
// stored name with its default, and the client name rule.
#include <QtTest>

#include <QSettings>
#include <QTemporaryDir>

#include "platform/ClientSettingsStore.h"
#include "storeutil/ClientAppUtils.h"

// The tests work on real settings storage placed in a temporary directory, which goes away with
// the object, and each test starts from an emptied store.
class TestClientAppUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void types_data();
    void types();
    void storedName();
    void validName_data();
    void validName();

private:
    static bool HasStoredName();

    QTemporaryDir m_dir;
};

void TestClientAppUtils::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The path applies to QSettings objects created after this call, so it must be set before the
    // store is opened for the first time.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
}

void TestClientAppUtils::init()
{
    // QtTest calls init before each test function and each row, so a name stored by one test
    // cannot reach another.
    ClientSettingsStore::Open()->clear();
}

bool TestClientAppUtils::HasStoredName()
{
    // Asking for the key itself separates a name that was never stored from an empty one; reading
    // the value would give an empty text for both.
    return ClientSettingsStore::Open()->contains(QStringLiteral("Name"));
}

void TestClientAppUtils::types_data()
{
    // In these rows a type has a default name exactly when it supports a name, so the two columns
    // change together.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<bool>("hasName");
    QTest::newRow("web") << 0 << QString() << false;
    QTest::newRow("old desktop") << 1 << "Vazero Zovudo" << true;
    QTest::newRow("decoder 100") << 2 << "LMX100" << true;
    QTest::newRow("decoder 200") << 3 << "LMX200" << true;
    QTest::newRow("phone 4") << 4 << QString() << false;
    QTest::newRow("phone 5") << 5 << QString() << false;
    QTest::newRow("archiving") << 6 << QString() << false;
    // Type 7 is the one GetClientType returns, so this default name is the one storedName expects.
    QTest::newRow("this client") << 7 << "Vazero Zovudo" << true;
    QTest::newRow("mac") << 8 << "Vazero Zovudo" << true;
    QTest::newRow("local display") << 9 << QString() << false;
    QTest::newRow("phone 10") << 10 << QString() << false;
    QTest::newRow("last") << 11 << QString() << false;
    // The table ends at 11. The values 12, -1 and the largest int must read as unnamed types and
    // not reach outside it.
    QTest::newRow("past the table") << 12 << QString() << false;
    QTest::newRow("negative") << -1 << QString() << false;
    QTest::newRow("huge") << 2147483647 << QString() << false;
}

void TestClientAppUtils::types()
{
    QFETCH(int, type);
    QFETCH(QString, defaultName);
    QFETCH(bool, hasName);
    QCOMPARE(ClientAppUtils::GetDefaultName(type), defaultName);
    QCOMPARE(ClientAppUtils::IsTypeSupportName(type), hasName);
}

// The steps build on each other: the read without a default must come first, because the read with
// it stores the name.
void TestClientAppUtils::storedName()
{
    QCOMPARE(ClientAppUtils::GetClientType(), 7);
    // A fresh installation: no name, and asking without the default stores nothing.
    QCOMPARE(ClientAppUtils::GetName(false), QString());
    QVERIFY(!HasStoredName());
    // With the default: the type's default name (not the computer's), stored.
    QCOMPARE(ClientAppUtils::GetName(true), QStringLiteral("Vazero Zovudo"));
    QCOMPARE(ClientSettingsStore::Open()->value(QStringLiteral("Name")).toString(),
             QStringLiteral("Vazero Zovudo"));
    // A stored name is kept either way.
    ClientAppUtils::SetName(QStringLiteral("Front desk"));
    QCOMPARE(ClientAppUtils::GetName(true), QStringLiteral("Front desk"));
    // After SetName the argument no longer matters, so the default cannot replace a name that was
    // set.
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Front desk"));
}

void TestClientAppUtils::validName_data()
{
    // Blanks are allowed between characters, as in "Front desk", but not at either end. Letters
    // outside ASCII pass, while the punctuation in the later rows fails.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "Front desk" << true;
    QTest::newRow("dash and underscore") << "Desk_2-b" << true;
    QTest::newRow("not latin") << QString::fromUtf8("\xe5\x89\x8d\xe5\x8f\xb0") << true;
    // The limit is inclusive: 32 characters pass and 33 do not.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('a')) << true;
    QTest::newRow("33 characters") << QString(33, QLatin1Char('a')) << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("blank only") << " " << false;
    QTest::newRow("leading blank") << " desk" << false;
    QTest::newRow("trailing blank") << "desk " << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("full stop") << "desk.1" << false;
    QTest::newRow("angle brackets") << "<b>desk</b>" << false;
    QTest::newRow("double quote") << "the \"desk\"" << false;
    QTest::newRow("backslash") << "a\\b" << false;
}

void TestClientAppUtils::validName()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(ClientAppUtils::IsValidName(name), valid);
}

QTEST_GUILESS_MAIN(TestClientAppUtils)
#include "tst_ClientAppUtils.moc"
