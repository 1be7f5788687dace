// Recording-server list: push-driven updates (added, updated, deleted, status changes) and
// the lookups, filters and failover views over the listed servers.
#include <QtTest>

#include "core/VTRYJson.h"
#include "store/BorvServerList.h"
#include "store/StoreLinks.h"
#include "strings/StrTable.h"

// Feeds a BorvServerList with JSON push messages through SlotWebSocketUpdate() and checks what it
// reports by signal, by the badge hook and by its lookups. Most tests push the same seven servers
// of kServers, wrapped by UpdateMsg(), and then compare ids, where the order counts as well as the
// content. init() builds a new list for each test and data row, so no server carries over, while
// the StoreLinks hooks are shared by the process and have to be set or cleared by the tests. The
// declaration here lets filter_data() keep a ServListFilterCfg in a test column.
Q_DECLARE_METATYPE(ServListFilterCfg)

namespace {
// Parse() returns 0 on success. A fixture that does not parse ends the run through qFatal(), so a
// typing mistake in the JSON can't pass for a wrong result of the list.
Json::Value J(const QByteArray &text)
{
    Json::Value v;
    if (VTRYJson::Parse(text.toStdString(), v) != 0) {
        qFatal("bad fixture %s", text.constData());
    }
    return v;
}

// Both arguments are pasted in as raw JSON text, so each must be a complete array. Without the
// second one the message carries an empty deletion list.
Json::Value UpdateMsg(const QByteArray &records, const QByteArray &deleted = "[]")
{
    return J("{\"crvRecord\":{\"updData\":{\"data\":{\"slavecrv\":" + records +
             "}},\"delData\":{\"data\":" + deleted + "}}}");
}

const WEBSOCKET_MSG_CMD kCrvUpdate = static_cast<WEBSOCKET_MSG_CMD>(14);

// Servers: 1 normal, 2 disabled, 3 offline (status 3), 4 failover server, 5 "Quillet",
// 6 in failover state (status 1, partner 4), 7 disabled failover server.
const QByteArray kServers = R"([
  {"id":1,"name":"Alpha","ip":"10.0.0.1","port":5000,"status":0,"enable":true},
  {"id":2,"name":"Bravo","ip":"10.0.0.2","port":5000,"status":0,"enable":false},
  {"id":3,"name":"Charlie","ip":"10.0.0.3","port":5001,"status":3,"enable":true},
  {"id":4,"name":"Delta","ip":"10.0.0.4","status":0,"enable":true,"slave_mode":1},
  {"id":5,"name":"Echo","ip":"10.0.0.5","status":14,"enable":true,"crv_model":"Quillet"},
  {"id":6,"name":"Foxtrot","ip":"10.0.0.6","status":17,"enable":true,"failoverStatus":1,"failover_pair_id":4},
  {"id":7,"name":"Golf","ip":"10.0.0.7","status":0,"enable":false,"slave_mode":1}
])";

// Keeps the order of the list, so comparing the result checks the sorting of a view as well as its
// members.
QList<int> IdsOf(const QList<BorvServerInfo> &list)
{
    QList<int> ids;
    for (const BorvServerInfo &s : list) {
        ids.append(s.GetCrvId());
    }
    return ids;
}
}  // namespace

class tst_ServerList : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void hostRecordBeforeLoad();
    void pushAddsUpdatesDeletes();
    void statusChanges_data();
    void statusChanges();
    void pushIgnored_data();
    void pushIgnored();
    void lookups();
    void filter_data();
    void filter();
    void failoverViews();
    void resetKeepsNothing();

private:
    // Points at the object m_owner holds and is set again in init(); it must not be deleted
    // through this pointer.
    BorvServerList *m_list = nullptr;
    QScopedPointer<BorvServerList> m_owner;
    // One pair of app number and count for each badge call since the last init().
    QList<QPair<int, int>> m_badges;
};

void tst_ServerList::init()
{
    // lookups() and resetKeepsNothing() compare names with texts from this table, so it is filled
    // before the list is built.
    StrTable::InitStrTable();
    m_owner.reset(new BorvServerList);
    m_list = m_owner.data();
    m_badges.clear();
    // The hook is shared by the process and captures this test object. It records the calls in
    // place of a real badge, and the tests read the latest one with last(), which needs at least
    // one call to have come.
    StoreLinks::setBadgeNum = [this](int app, int count) { m_badges.append(qMakePair(app, count)); };
}

void tst_ServerList::hostRecordBeforeLoad()
{
    // Id 0 is the host, which has a record before any message has come in.
    const BorvServerInfo host = m_list->GetServerInfo(0);
    QCOMPARE(host.GetIp(), QStringLiteral("127.0.0.1"));
    QVERIFY(host.IsEnabled());
    QCOMPARE(int(host.GetStatus()), 0);
    // An id that is not listed answers with status 22 and an empty name instead of an error;
    // statusChanges() relies on the same value.
    QCOMPARE(int(m_list->GetServerInfo(7).GetStatus()), 22);
    QVERIFY(m_list->GetServerInfo(7).GetName().isEmpty());
    QVERIFY(!m_list->IsReady());
    QVERIFY(m_list->IsServEnabled(0) && m_list->IsRecServExist(0));
}

void tst_ServerList::pushAddsUpdatesDeletes()
{
    QSignalSpy updated(m_list, &BorvServerList::SigServerListUpdated);
    m_list->SlotWebSocketUpdate(kCrvUpdate, UpdateMsg(kServers));
    QCOMPARE(updated.count(), 1);
    // Argument 0 holds the ids added or updated and argument 2 only those that were not known
    // before. On the first push the two are equal; when server 1 comes again below, it is in
    // argument 0 alone.
    QCOMPARE(updated[0][0].value<QList<int>>(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(updated[0][2].value<QList<int>>(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(updated[0][1].value<QList<int>>().isEmpty());
    QCOMPARE(m_badges.last(), qMakePair(16, 1));  // server 6: slave mode 0, failover state 1
    // The badge counts listed recording servers in normal failover state.
    m_list->SlotWebSocketUpdate(kCrvUpdate,
                                UpdateMsg(R"([{"id":8,"name":"H","enable":true,"failoverStatus":2}])"));
    QCOMPARE(m_badges.last(), qMakePair(16, 2));

    // A server that becomes disabled moves to the disabled list; a deleted one leaves both.
    m_list->SlotWebSocketUpdate(
        kCrvUpdate, UpdateMsg(R"([{"id":1,"name":"Alpha","enable":false}])", R"([{"id":3},{"id":2}])"));
    QCOMPARE(updated.last()[0].value<QList<int>>(), QList<int>{1});
    // Argument 1 keeps the order of the deletion list, 3 before 2. Server 3 was enabled and server
    // 2 disabled, so one message removes from both lists.
    QCOMPARE(updated.last()[1].value<QList<int>>(), (QList<int>{3, 2}));
    QVERIFY(updated.last()[2].value<QList<int>>().isEmpty());
    QVERIFY(!m_list->IsServEnabled(1));
    // Existence counts disabled servers, while IsServEnabled() does not.
    QVERIFY(m_list->IsRecServExist(1));
    QVERIFY(!m_list->IsRecServExist(2) && !m_list->IsRecServExist(3));
    // The update replaced the whole record: members it lacks take their defaults.
    BorvServerInfo one;
    // The last argument, true, lets the lookup find server 1 although it is now disabled.
    QCOMPARE(m_list->GetServerInfo(1, one, true), 0);
    QCOMPARE(one.GetPort(), 5000);
    // The empty address is what shows the replacement, since the port was 5000 before as well.
    QVERIFY(one.GetIp().isEmpty());
    QVERIFY(one.IsCrossSite());
}

void tst_ServerList::statusChanges_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("changed");
    // The rows put the statuses in two groups, 0, 14 and 17 against 2, 3, 20 and 22, and expect a
    // change only when the groups differ. So 14 to 17 stays inside the first group, and 17 to 2
    // leaves it.
    QTest::newRow("3 to 0") << 3 << 0 << true;
    QTest::newRow("0 to 14") << 0 << 14 << false;
    QTest::newRow("14 to 17") << 14 << 17 << false;
    QTest::newRow("17 to 2") << 17 << 2 << true;
    QTest::newRow("3 to 20") << 3 << 20 << false;
    QTest::newRow("0 to 22") << 0 << 22 << true;
}

void tst_ServerList::statusChanges()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, changed);
    m_list->SlotWebSocketUpdate(
        kCrvUpdate, UpdateMsg(QStringLiteral(R"([{"id":9,"enable":true,"status":%1}])").arg(from).toUtf8()));
    // The spy is made after the first push, so it counts only the second one.
    QSignalSpy updated(m_list, &BorvServerList::SigServerListUpdated);
    // This push changes the status and disables the server at once, so the new status has to be
    // compared with the old record even though the server moves to the disabled list.
    m_list->SlotWebSocketUpdate(
        kCrvUpdate, UpdateMsg(QStringLiteral(R"([{"id":9,"enable":false,"status":%1}])").arg(to).toUtf8()));
    QCOMPARE(updated.count(), 1);
    // Argument 3 holds the ids whose status went from one group to the other.
    QCOMPARE(updated[0][3].value<QList<int>>(), changed ? QList<int>{9} : QList<int>{});
    // A known server that becomes disabled is not reported as new.
    QVERIFY(updated[0][2].value<QList<int>>().isEmpty());
    QCOMPARE(int(m_list->GetServerInfo(9).GetStatus()), 22);  // now disabled: not listed
}

void tst_ServerList::pushIgnored_data()
{
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QByteArray>("message");
    // The message itself is well formed; only the command number, 6 instead of 14, must keep it
    // out.
    QTest::newRow("other command") << 6
                                   << QByteArray(
                                          R"({"crvRecord":{"updData":{"data":{"slavecrv":[{"id":1}]}}}})");
    QTest::newRow("no record group") << 14 << QByteArray(R"({"camRecord":{}})");
    // The record has no id, which the row treats as id 0, the host. It must neither add a server
    // nor overwrite the host's record.
    QTest::newRow("host id in a record")
        << 14
        << QByteArray(R"({"crvRecord":{"updData":{"data":{"slavecrv":[{"name":"x","enable":true}]}}}})");
}

void tst_ServerList::pushIgnored()
{
    QFETCH(int, cmd);
    QFETCH(QByteArray, message);
    QSignalSpy updated(m_list, &BorvServerList::SigServerListUpdated);
    m_list->SlotWebSocketUpdate(static_cast<WEBSOCKET_MSG_CMD>(cmd), J(message));
    // The list may stay silent or send the signal without updated ids; both pass. What counts is
    // that no server was added and that the host keeps its address.
    QVERIFY(updated.count() <= 1);
    if (updated.count() == 1) {
        QVERIFY(updated[0][0].value<QList<int>>().isEmpty());
    }
    QVERIFY(m_list->GetRecServMap().isEmpty());
    QCOMPARE(m_list->GetServerInfo(0).GetIp(), QStringLiteral("127.0.0.1"));
}

void tst_ServerList::lookups()
{
    m_list->SlotWebSocketUpdate(kCrvUpdate, UpdateMsg(kServers));
    m_list->RetranslateUi();
    const QString localHost = StrTable::LoadStr(QStringLiteral("vtry_common_local_host"));
    const QString unknown = StrTable::LoadStr(QStringLiteral("vtry_common_status_unknown"));

    BorvServerInfo out;
    out.SetIp(QStringLiteral("kept"));
    // Server 2 is disabled and the last argument excludes disabled servers, so the call returns
    // -1. It still writes the id asked for and the local host name into the record and leaves the
    // address alone, so a caller has to check the result before using the record.
    QCOMPARE(m_list->GetServerInfo(2, out, false), -1);
    QCOMPARE(out.GetCrvId(), 2);
    QCOMPARE(out.GetName(), localHost);
    QCOMPARE(out.GetIp(), QStringLiteral("kept"));
    QCOMPARE(m_list->GetServerInfo(2, out, true), 0);
    QCOMPARE(out.GetName(), QStringLiteral("Bravo"));

    // For a server that is not found, the second argument chooses between the "unknown" text and
    // an empty name, as the call with 99 below shows. The third lets disabled servers be found.
    QCOMPARE(m_list->GetServName(2, true, false), unknown);
    QCOMPARE(m_list->GetServName(2, false, true), QStringLiteral("Bravo"));
    QCOMPARE(m_list->GetServName(0, true, false), localHost);
    QVERIFY(m_list->GetServName(99, false, true).isEmpty());

    QVERIFY(m_list->IsRecServNormal(5));   // status 14
    QVERIFY(!m_list->IsRecServNormal(6));  // status 17: online, not normal
    QVERIFY(m_list->IsRecServOnline(6));
    QVERIFY(!m_list->IsRecServOnline(3));
    QVERIFY(!m_list->IsRecServOnline(2));  // disabled
    QVERIFY(m_list->IsRecServNormal(QStringLiteral("Echo")));
    // Bravo has status 0 but is disabled, and that is enough to fail the lookup by name.
    QVERIFY(!m_list->IsRecServNormal(QStringLiteral("Bravo")));

    // Id 9 is not listed, so it plays a server about to be added. A clash needs the same address
    // and the same port, and a server never clashes with its own record.
    QVERIFY(m_list->IsServerExist(9, QStringLiteral("10.0.0.2"), 5000));   // a disabled one counts
    QVERIFY(!m_list->IsServerExist(2, QStringLiteral("10.0.0.2"), 5000));  // itself does not
    QVERIFY(!m_list->IsServerExist(9, QStringLiteral("10.0.0.2"), 5001));

    // The 42 must be gone afterwards: the call replaces the contents of the list and does not
    // append.
    QList<int> ids{42};
    m_list->GetMatchServerList(QString(), ids);
    // An empty search text matches the host and each enabled server; 2 and 7 are disabled and
    // missing.
    QCOMPARE(ids, (QList<int>{0, 1, 3, 4, 5, 6}));
    // The search ignores case: Delta has only a lower-case "a".
    m_list->GetMatchServerList(QStringLiteral("A"), ids);
    QList<int> withA{1, 3, 4};  // Alpha, Charlie, Delta, after the host when its text matches
    // The host's name comes from the string table, so whether it contains an "a" depends on the
    // text loaded.
    if (localHost.contains(QLatin1Char('a'), Qt::CaseInsensitive)) {
        withA.prepend(0);
    }
    QCOMPARE(ids, withA);
    // Server 4 is enabled but missing, because it is a failover server and not a recording server.
    QCOMPARE(m_list->GetRecServMap().keys(), (QList<int>{1, 3, 5, 6}));
    const auto names = m_list->GetServNameIdList(true);
    // Six fits the host, the four recording servers of the map above and the disabled Bravo, which
    // comes after the enabled ones.
    QCOMPARE(names.size(), 6);
    QCOMPARE(names.first(), qMakePair(localHost, 0));
    QCOMPARE(names.last(), qMakePair(QStringLiteral("Bravo"), 2));
}

void tst_ServerList::filter_data()
{
    QTest::addColumn<ServListFilterCfg>("cfg");
    QTest::addColumn<QList<int>>("ids");
    ServListFilterCfg hostNoDisabled;
    hostNoDisabled.includeHost = true;
    hostNoDisabled.excludeDisabled = true;
    // Servers 2 and 7 drop out as disabled and 5 because keepQuillet is not set.
    QTest::newRow("host, no disabled, no Quillet") << hostNoDisabled << QList<int>{0, 1, 3, 4, 6};
    ServListFilterCfg all;
    all.keepQuillet = true;
    // The host is missing because includeHost is not set. Disabled servers follow all the enabled
    // ones, so 2 and 7 stand at the end and not in id order.
    QTest::newRow("everything, disabled untested") << all << QList<int>{1, 3, 4, 5, 6, 2, 7};
    ServListFilterCfg strict;
    strict.normalOnly = true;
    strict.excludeSlave = true;
    strict.excludeFailover = true;
    strict.excludeDisabled = true;
    strict.keepQuillet = true;
    // Server 5 is missing although keepQuillet is set and IsRecServNormal() accepts its status 14,
    // so the filter's normalOnly is stricter than that lookup.
    QTest::newRow("normal recording servers only") << strict << QList<int>{1};
}

void tst_ServerList::filter()
{
    QFETCH(ServListFilterCfg, cfg);
    QFETCH(QList<int>, ids);
    m_list->SlotWebSocketUpdate(kCrvUpdate, UpdateMsg(kServers));
    QCOMPARE(IdsOf(m_list->GetFilteredList(cfg)), ids);
}

void tst_ServerList::failoverViews()
{
    m_list->SlotWebSocketUpdate(kCrvUpdate, UpdateMsg(kServers));
    // Server 6 runs under failover with partner 4: before the swap it had 4's name and mode.
    const BorvServerInfo before = m_list->GetServInfoBeforeFailover(6);
    QCOMPARE(before.GetName(), QStringLiteral("Delta"));
    QCOMPARE(before.GetSlaveMode(), 1);
    QCOMPARE(m_list->GetServInfoBeforeFailover(1).GetName(), QStringLiteral("Alpha"));
    // An unknown id gives a record that carries the id but no name.
    QCOMPARE(m_list->GetServInfoBeforeFailover(99).GetCrvId(), 99);
    QVERIFY(m_list->GetServInfoBeforeFailover(99).GetName().isEmpty());
    // The failover servers by their own records: 6, under failover, is a recording server still.
    QCOMPARE(IdsOf(m_list->GetOriFailoverList()), (QList<int>{4, 7}));
    QCOMPARE(m_list->GetOriFailoverList().first().GetName(), QStringLiteral("Delta"));
    QCOMPARE(IdsOf(m_list->GetRecServInFailoverList()), QList<int>{6});
    QCOMPARE(m_list->GetInProgRecCrvCnt(), 1);
    StoreLinks::isCrvHasQva = [](int id) { return id == 0 || id == 4 || id == 5; };
    // The hook says yes to 0, 4 and 5, yet 4 is left out as a failover server.
    QCOMPARE(m_list->GetQvaServIdList(), (QList<int>{0, 5}));
    // init() does not touch this hook, and it would otherwise stay set for the tests that follow.
    StoreLinks::isCrvHasQva = nullptr;
}

void tst_ServerList::resetKeepsNothing()
{
    m_list->SlotWebSocketUpdate(kCrvUpdate, UpdateMsg(kServers));
    m_list->RetranslateUi();
    // These values differ from those the host starts with, so the checks after Reset() can tell a
    // restored record from an untouched one.
    m_list->SetLocalhostConnectionInfo(QStringLiteral("192.168.1.2"), 5001, QStringLiteral("sid-x"), true);
    m_list->SetLocalhostModel(QStringLiteral("CRV-920"));
    m_list->Reset();
    // Server 1 was enabled and server 2 disabled, so both lists must have been emptied.
    QVERIFY(!m_list->IsRecServExist(1) && !m_list->IsRecServExist(2));
    const BorvServerInfo host = m_list->GetLocalhost();
    QCOMPARE(host.GetIp(), QStringLiteral("127.0.0.1"));
    QVERIFY(host.GetSid().isEmpty());
    QVERIFY(host.GetModel().isEmpty());
    QVERIFY(!host.IsHttps());
    // The host has its name after Reset() without another call of RetranslateUi().
    QCOMPARE(host.GetName(), StrTable::LoadStr(QStringLiteral("vtry_common_local_host")));
    QVERIFY(!m_list->IsReady());
}

QTEST_GUILESS_MAIN(tst_ServerList)
#include "tst_ServerList.moc"
