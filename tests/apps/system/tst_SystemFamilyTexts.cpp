// The texts the system settings, client management and decoder-device lists show for a value the
// server left out or a key this client does not know: "--" where the value would stand, the
// moment a storage status names filled in, never a raw "{0}", an empty cell or empty brackets.
#include <QtTest>

#include <QLabel>
#include <QStandardItemModel>
#include <QTextDocument>

#include <functional>

#include <json/json.h>

#include "apps/client/ClientListRules.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxListDelegate.h"
#include "apps/system/NetInterfaceInfo.h"
#include "apps/system/NetworkListDelegate.h"
#include "apps/system/StorageCapUtils.h"
#include "apps/system/StorageCapacityWidget.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/ClientStatusStore.h"

namespace SystemFamilyTextsFile {

// A one-row model whose item carries the given roles.
QString FromRow(const QMap<int, QVariant> &roles, const std::function<QString(const QModelIndex &)> &text)
{
    // The model lives only for this call, so the index is valid only while text runs; the callback
    // therefore returns its result as a QString.
    QStandardItemModel model;
    auto *item = new QStandardItem;
    // A role left out of the map reads back as an invalid QVariant, which is not the same input as
    // a role set to "".
    for (auto it = roles.cbegin(); it != roles.cend(); ++it) {
        item->setData(it.value(), it.key());
    }
    // The model takes ownership of the item here and deletes it when it goes out of scope.
    model.appendRow(item);
    return text(model.index(0, 0));
}

// Goes through the real widget, so the number taken from the volume id and the brackets around the
// status are covered too.
QString CardTitle(const QString &name, const QString &status, const QString &when)
{
    StorageCapacityWidget card(nullptr);
    card.SetVolumeInfo(name, status, when);
    // The label's text() gives back its markup; passing it through a document leaves the words a
    // user reads, so the expectations hold no tags.
    QTextDocument plain;
    plain.setHtml(card.GetInfoLabel()->text());
    return plain.toPlainText();
}

}  // namespace SystemFamilyTextsFile

using namespace SystemFamilyTextsFile;

class tst_SystemFamilyTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(InitKitTestEnv(false)); }
    void shownText_data();
    void shownText();
};

// Each text is produced while the rows are being built, before shownText() runs for the first of
// them; that slot only compares.
void tst_SystemFamilyTexts::shownText_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    QTest::newRow("volume scheduled at a moment")
        << StorageCapUtils::GetVolStatusStr("schedule_on", "2024/06/01 02:00") << "Scheduled on 2024/06/01 02:00";
    QTest::newRow("volume last run at a moment")
        << StorageCapUtils::GetVolStatusStr("last_run_on", "2024/05/01 02:00") << "Last run on 2024/05/01 02:00";
    QTest::newRow("volume scheduled, no moment given") << StorageCapUtils::GetVolStatusStr("schedule_on")
                                                       << "Scheduled on --";
    QTest::newRow("volume status unknown") << StorageCapUtils::GetVolStatusStr("quantum_flux") << "--";
    // The moment is passed to a status whose text has no place for it, and it must be dropped
    // rather than appended.
    QTest::newRow("a moment is no status of its own")
        << StorageCapUtils::GetVolStatusStr("normal", "2024/06/01 02:00") << "Normal";
    QTest::newRow("drive status unknown") << StorageCapUtils::GetDiskStatusText("online") << "--";
    QTest::newRow("volume card, status unknown") << CardTitle("volume_5", "quantum_flux", QString())
                                                 << "Volume 5 (--)";
    // Two digits show that the whole number is read: taking just the last character of "volume_55"
    // would give "Volume 5".
    QTest::newRow("volume card, scheduled")
        << CardTitle("volume_55", "schedule_on", "2024/06/01 02:00") << "Volume 55 (Scheduled on 2024/06/01 02:00)";
    // Only the name falls back to "--"; the status in the brackets is still worded.
    QTest::newRow("volume card, id without a number") << CardTitle("volume", "normal", QString()) << "-- (Normal)";

    QTest::newRow("decoder device without a model")
        << FromRow({{LMX_ROLE_NAME, "Test bench"}, {LMX_ROLE_PLATFORM, ""}},
                   [](const QModelIndex &index) { return LumenboxListDelegate::TitleOf(index).first; })
        << "Test bench [--]";
    QTest::newRow("decoder device with a model")
        << FromRow({{LMX_ROLE_NAME, "Lobby wall"}, {LMX_ROLE_PLATFORM, "LMX200"}},
                   [](const QModelIndex &index) { return LumenboxListDelegate::TitleOf(index).first; })
        << "Lobby wall [LMX200]";
    QTest::newRow("decoder device of no named server")
        << FromRow({{LMX_ROLE_OWNER_NAME, ""}}, [](const QModelIndex &index) {
               return LumenboxListDelegate::DescRightOf(index);
           })
        << "[--]";

    // Entries 1 and 2 of the detail values are compared as address and mask, so reordering that
    // list breaks these rows. A shorter list makes mid() return less, and the comparison fails
    // without reading out of range.
    const auto address = [](const QModelIndex &index) {
        const QStringList values = NetworkListDelegate::DetailValues(index);
        return values.mid(1, 2).join(QLatin1Char('|'));
    };
    QTest::newRow("port with a lost link has no address")
        << FromRow({{NET_ROLE_IP, ""}, {NET_ROLE_MASK, ""}, {NET_ROLE_USE_DHCP, true}}, address) << "--|--";
    QTest::newRow("port with an address")
        << FromRow({{NET_ROLE_IP, "192.168.10.20"}, {NET_ROLE_MASK, "255.255.255.0"}}, address)
        << "192.168.10.20|255.255.255.0";

    const auto client = [](int type, bool me) {
        Json::Value record(Json::objectValue);
        record["client_type"] = type;
        record["me"] = me;
        return ClientListRules::TypeText(record);
    };
    QTest::newRow("client type of a newer kind") << client(12, false) << "--";
    QTest::newRow("own client of a newer kind") << client(12, true) << "-- (Me)";
    QTest::newRow("client type known") << client(4, false) << "Glancer";
    // The expected text comes from the store, so this row checks that both agree, whatever the
    // wording is.
    QTest::newRow("own client type known") << client(7, true) << ClientStatusStore::GetClientTypeDisplayText(7, true);
}

void tst_SystemFamilyTexts::shownText()
{
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    // Checked first, because a failing QVERIFY2 ends the function and its message then shows the
    // text with the unfilled placeholder.
    QVERIFY2(!shown.contains(QLatin1String("{0}")), qPrintable(shown));
    QCOMPARE(shown, expected);
}

QTEST_MAIN(tst_SystemFamilyTexts)
#include "tst_SystemFamilyTexts.moc"
