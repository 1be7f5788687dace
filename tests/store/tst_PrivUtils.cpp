// Privilege tests: class tests, the operation flags of "INA_OPER", edit bit, widgets by admin.
#include <QWidget>
#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "store/PrivUtils.h"

// Checks the privilege queries of PrivUtils against state held in GlobalStore. The class,
// operation and widget tests store a privilege number through SetUserPriv() and then ask PrivUtils
// about it; the operation test also puts a flag text into the session. That state is shared by the
// whole process, so init() clears it before each test function and each data row. The edit bit
// test passes its values straight in and needs no stored state.
class tst_PrivUtils : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void beforeSignIn();
    void classes_data();
    void classes();
    void operations_data();
    void operations();
    void widgetsByAdmin_data();
    void widgetsByAdmin();
    void editBit();
};

void tst_PrivUtils::init()
{
    // The "absent" row of operations() depends on this: it stores no flags, so flags left by an
    // earlier row would be read instead.
    GlobalStore::Reset();
}

void tst_PrivUtils::beforeSignIn()
{
    QVERIFY(!PrivUtils::IsAdmin() && !PrivUtils::IsManager() && !PrivUtils::IsViewer());
    QVERIFY(!PrivUtils::HasMgrPriv());
    QVERIFY(PrivUtils::IsLmxStandaloneMode());
    QVERIFY(!PrivUtils::IsOperAllow(0));
}

void tst_PrivUtils::classes_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("viewer");
    QTest::addColumn<bool>("mgr");
    QTest::newRow("administrator") << 1 << true << false << false << true;
    QTest::newRow("manager") << 2 << false << true << false << true;
    QTest::newRow("viewer") << 4 << false << false << true << false;
    // 3 has the bits of both 1 and 2 set, so this row fails if the classes are tested as bit masks
    // instead of whole values.
    QTest::newRow("3 is no class") << 3 << false << false << false << false;
    QTest::newRow("none") << 0 << false << false << false << false;
}

void tst_PrivUtils::classes()
{
    QFETCH(int, priv);
    QFETCH(bool, admin);
    QFETCH(bool, manager);
    QFETCH(bool, viewer);
    QFETCH(bool, mgr);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    QCOMPARE(PrivUtils::IsAdmin(), admin);
    QCOMPARE(PrivUtils::IsManager(), manager);
    QCOMPARE(PrivUtils::IsViewer(), viewer);
    QCOMPARE(PrivUtils::HasMgrPriv(), mgr);
    QCOMPARE(PrivUtils::GetUserPriv(), priv);
}

void tst_PrivUtils::operations_data()
{
    QTest::addColumn<QVariant>("flags");  // invalid: key absent
    QTest::addColumn<int>("priv");
    QTest::addColumn<QList<int>>("allowed");
    QTest::addColumn<QList<int>>("denied");
    // The position in the text is the operation number and '0' allows it. Positions 0, 1 and 3
    // hold '0' and position 2 holds '1'; 4 and 66 lie past the end and -1 before the start, and
    // these are denied too.
    QTest::newRow("0010") << QVariant(QStringLiteral("0010")) << 4 << QList<int>{0, 1, 3}
                          << QList<int>{2, 4, 66, -1};
    QTest::newRow("single zero") << QVariant(QStringLiteral("0")) << 1 << QList<int>{0} << QList<int>{1, 2};
    // An empty QString still makes a valid QVariant, so the key is stored here, while the next row
    // leaves it out.
    QTest::newRow("empty, even for an administrator")
        << QVariant(QString()) << 1 << QList<int>{} << QList<int>{0, 1};
    QTest::newRow("absent") << QVariant() << 1 << QList<int>{} << QList<int>{0};
    // Positions 0 and 3 are '0'; the 'x' at 1 and the space at 2 must deny.
    QTest::newRow("non-digit denies")
        << QVariant(QStringLiteral("0x 0")) << 2 << QList<int>{0, 3} << QList<int>{1, 2};
}

void tst_PrivUtils::operations()
{
    QFETCH(QVariant, flags);
    QFETCH(int, priv);
    QFETCH(QList<int>, allowed);
    QFETCH(QList<int>, denied);
    if (flags.isValid()) {
        GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
    }
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    for (int oper : allowed) {
        QVERIFY2(PrivUtils::IsOperAllow(oper), qPrintable(QString::number(oper)));
    }
    for (int oper : denied) {
        QVERIFY2(!PrivUtils::IsOperAllow(oper), qPrintable(QString::number(oper)));
    }
}

void tst_PrivUtils::widgetsByAdmin_data()
{
    QTest::addColumn<int>("priv");
    QTest::addColumn<bool>("wanted");
    QTest::addColumn<bool>("result");
    QTest::newRow("admin, on") << 1 << true << true;
    QTest::newRow("admin, off") << 1 << false << false;
    QTest::newRow("manager, on") << 2 << true << false;
    QTest::newRow("viewer, on") << 4 << true << false;
}

void tst_PrivUtils::widgetsByAdmin()
{
    QFETCH(int, priv);
    QFETCH(bool, wanted);
    QFETCH(bool, result);
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    QWidget parent;
    QWidget *w = new QWidget(&parent);
    // isVisible() is true only when the ancestors are shown too, so without this the row that
    // expects a visible widget would fail.
    parent.show();
    PrivUtils::SetVisibleByAdmin(w, wanted);
    PrivUtils::SetEnableByAdmin(w, wanted);
    QCOMPARE(w->isVisible(), result);
    QCOMPARE(w->isEnabled(), result);
    // A null widget must be accepted; these two calls pass by returning.
    PrivUtils::SetVisibleByAdmin(nullptr, true);
    PrivUtils::SetEnableByAdmin(nullptr, true);
}

void tst_PrivUtils::editBit()
{
    // The values follow the lowest bit: 2 is binary 10 and is refused, 3 is binary 11 and is
    // accepted.
    QVERIFY(!PrivUtils::HasEditPriv(2));
    QVERIFY(PrivUtils::HasEditPriv(3));
    QVERIFY(PrivUtils::HasEditPriv(1));
    QVERIFY(!PrivUtils::HasEditPriv(0));
}

// The widget test needs a QApplication, which this macro creates.
QTEST_MAIN(tst_PrivUtils)
#include "tst_PrivUtils.moc"
