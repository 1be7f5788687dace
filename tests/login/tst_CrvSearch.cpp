// LAN server search against the loopback responder (sim/lan_responder.py): discovery queries go
// to 127.0.0.1 (a setting) and answers come back as loopback broadcasts.
#include <json/json.h>
#include <QNetworkInterface>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "login/CrvSearch.h"
#include "login/CrvSearchThread.h"
#include "login/RelaySettings.h"
#include "tests/common/TestSupport.h"

// Runs CrvSearch objects on the shared CrvSearchThread against a child responder process and
// checks which records come back, which queries go out and how the port setting is read.
// StartResponder() writes the answers, starts the process and stores its port in the settings, so
// it has to come before the start of a search that expects answers. Search() then polls for
// records until enough marks have come, stops the search, and leaves the queries in m_queries and
// the done count in m_lastDone for the test to check. The responder and the stored port outlast a
// test and stay until something replaces them.
class TestCrvSearch : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QProcess *m_responder = nullptr;
    QStringList m_queries;

    // The search under test goes to the port the responder was given by the system (from its
    // "LISTENING <port>" line): other processes' searches and responders keep to theirs.
    static bool UseResponderPort(const QByteArray &line)
    {
        if (!line.startsWith("LISTENING "))
            return false;
        bool isNumber = false;
        // mid(10) skips the ten characters of "LISTENING ", and trimmed() drops the line end that
        // readLine() keeps: "LISTENING 40123\n" gives 40123. Text that is no number clears
        // isNumber, and the settings are then left as they were.
        const int port = line.mid(10).trimmed().toInt(&isNumber);
        if (!isNumber || port <= 0)
            return false;
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kLanPortKey, port);
        settings.sync();
        return true;
    }

    // With marks, the responder ends each query's answers with a record "MARK-<n>" (n counting
    // its queries): once the search has it, every answer to that query has been read.
    bool StartResponder(const QByteArray &answersJson, bool marks = true)
    {
        // The old process has to go first: m_responder is overwritten below, and the answers file
        // is written anew under the same name.
        StopResponder();
        QFile file(m_dir.filePath(QStringLiteral("answers.json")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(answersJson);
        file.close();
        m_queries.clear();
        m_responder = new QProcess();
        // Port 0 asks the system for a free port, so the number is known just from the line the
        // responder prints once it listens.
        QStringList arguments{QStringLiteral(VANTORY_SIM_DIR "/lan_responder.py"),
                              QStringLiteral("--answers"), file.fileName(), QStringLiteral("--port"),
                              QStringLiteral("0")};
        if (marks)
            arguments << QStringLiteral("--mark");
        m_responder->start(QStringLiteral(VANTORY_PYTHON), arguments);
        if (!m_responder->waitForStarted(10000))
            return false;
        // Returning true means that the port is already in the settings, so a search may start at
        // once. The wait ends with false after 20 seconds without new output, or when the process
        // ends. m_responder stays set then, and the next StopResponder() disposes of it.
        while (m_responder->waitForReadyRead(20000)) {
            if (m_responder->canReadLine() && UseResponderPort(m_responder->readLine()))
                return true;
        }
        return false;
    }

    // Does nothing without a responder, so it can be called before the first start and again after
    // a stop. A process that has not ended 5 seconds after terminate() is killed, and the object
    // is deleted after that, with the pointer cleared for the next call.
    void StopResponder()
    {
        if (!m_responder)
            return;
        m_responder->terminate();
        if (!m_responder->waitForFinished(5000)) {
            m_responder->kill();
            m_responder->waitForFinished(5000);
        }
        delete m_responder;
        m_responder = nullptr;
    }

    // Takes just the complete lines that have already arrived and does not wait. A half-received
    // line stays buffered for the next call, and lines that are not queries are dropped. The text
    // after "QUERY " is kept in order of arrival.
    void CollectQueries()
    {
        if (!m_responder)
            return;
        while (m_responder->canReadLine()) {
            const QByteArray line = m_responder->readLine().trimmed();
            if (line.startsWith("QUERY "))
                m_queries << QString::fromLatin1(line.mid(6));
        }
    }

    // The MAC texts of the queries a search sends at its start, one per IPv4 address entry, in
    // the system's order; one more query follows them unbound.
    static QStringList InterfaceMacs()
    {
        QStringList macs;
        for (const QNetworkInterface &iface : QNetworkInterface::allInterfaces()) {
            for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
                // The loop counts addresses, not interfaces: one with two IPv4 addresses puts its
                // MAC in the list twice, and one with just IPv6 addresses is left out.
                if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
                    continue;
                // An empty hardware address matches nothing in sscanf and leaves the zeros, which
                // gives "00:00:00:00:00:00". Reading the parts as numbers and printing them again
                // also settles the letter case: "0A:1B" becomes "0a:1b".
                unsigned m[6] = {0, 0, 0, 0, 0, 0};
                std::sscanf(iface.hardwareAddress().toLatin1().constData(), "%x:%x:%x:%x:%x:%x", &m[0], &m[1],
                            &m[2], &m[3], &m[4], &m[5]);
                macs << QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", m[0], m[1], m[2], m[3], m[4],
                                          m[5]);
            }
        }
        return macs;
    }

    // Runs one search against a marking responder until every query of the search's start has
    // been answered and its answers read (repeated queries answer the same records again), then
    // stops it and waits for its done signal. The marks are not among the records returned.
    QList<INFO_CRV> Search()
    {
        // One mark is expected for each bound query and one for the unbound query: with two IPv4
        // entries the search has to read three marks.
        const int queries = InterfaceMacs().size() + 1;
        auto *search = new CrvSearch();
        search->moveToThread(CrvSearchThread::GetInstance());
        // The spy is connected before the search starts, so that a done signal cannot come before
        // anything counts it.
        QSignalSpy done(search, &CrvSearch::SigCrvSearchDone);
        search->StartCrvSearch();
        QList<INFO_CRV> found;
        int marks = 0;
        const bool answered = QTest::qWaitFor(
            [&] {
                // GetNewCrvInfo() hands out a record once, so what each poll returns has to be
                // gathered here; a later poll will not bring it again.
                for (const INFO_CRV &crv : search->GetNewCrvInfo()) {
                    if (crv.identity.startsWith(QLatin1String("MARK-")))
                        ++marks;
                    else
                        found << crv;
                }
                // More marks than expected are fine, since a search may repeat its queries and
                // each repeat is marked too.
                return marks >= queries;
            },
            TestSupport::kWaitMs);
        if (!answered)
            qWarning("answers to %d of %d queries read", marks, queries);
        search->StopCrvSearch();
        done.wait(10000);
        // The result of the wait is not checked here. The count is kept so that the test can tell
        // a search that ended once (1) from one that gave no signal (0).
        m_lastDone = done.count();
        // A query's line is written before its answers are sent.
        CollectQueries();
        // The marks come over the network and the query lines through the process's output, so a
        // mark can be read before its line is. The loop goes on until there is a line for each
        // mark, or until no output comes within the wait.
        while (m_responder && m_queries.size() < marks && m_responder->waitForReadyRead(TestSupport::kWaitMs))
            CollectQueries();
        search->deleteLater();
        return found;
    }
    // The number of done signals seen by the latest Search(); a search that ends properly leaves
    // 1.
    int m_lastDone = 0;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // setPath() has no effect on QSettings objects that already exist, so it comes before the
        // first one is made. From here on, reads and writes of the user's settings stay in the
        // temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
        settings.setValue(RelaySettings::kLanDestinationKey, QStringLiteral("127.0.0.1"));
        settings.sync();
        CrvSearchThread::CreateInstance();
    }

    void cleanupTestCase()
    {
        StopResponder();
        CrvSearchThread::FreeInstance();
    }

    // The thread is made unstarted, as the start-up makes it; the first search moved onto it
    // starts it and runs.
    void firstSearchOnAThreadJustMadeRuns()
    {
        // Replaces the thread from initTestCase(), so the test holds whichever tests have used
        // that thread before it.
        CrvSearchThread::FreeInstance();
        CrvSearchThread::CreateInstance();
        QVERIFY(CrvSearchThread::Exists());
        QVERIFY(StartResponder(R"([{"name": "first", "identity": "FIRST"}])"));
        const QList<INFO_CRV> found = Search();
        QCOMPARE(m_lastDone, 1);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().name, QStringLiteral("first"));
    }

    void findsServerWithItsFields()
    {
        // The last value, 4294967295, is the largest that 32 unsigned bits hold; it would not
        // survive a step through a signed 32-bit number.
        QVERIFY(StartResponder(R"([{"type": 2, "name": "Store Room NVR", "ip": "10.20.30.40", "port": 5001,
            "identity": "0011AABBCCDD", "version": "9.2.1-1234", "model": "CRV-4000",
            "values": [1, 2, 3, 4, 5, 4294967295]}])"));
        const QList<INFO_CRV> found = Search();
        QCOMPARE(m_lastDone, 1);
        QCOMPARE(found.size(), 1);
        const INFO_CRV &crv = found.first();
        QCOMPARE(crv.name, QStringLiteral("Store Room NVR"));
        QCOMPARE(crv.ip, QStringLiteral("10.20.30.40"));
        QCOMPARE(crv.port, 5001u);
        QCOMPARE(crv.version, QStringLiteral("9.2.1-1234"));
        QCOMPARE(crv.model, QStringLiteral("CRV-4000"));
        QCOMPARE(crv.identity, QStringLiteral("0011AABBCCDD"));
        QCOMPARE(crv.values[0], 1u);
        QCOMPARE(crv.values[5], 4294967295u);
    }

    void queryGoesOutOncePerInterfaceAndOnceUnbound()
    {
        // With no answers to give, the responder still sends its marks, so Search() ends in the
        // usual way and returns an empty list.
        QVERIFY(StartResponder("[]"));
        QVERIFY(Search().isEmpty());
        const QStringList macs = InterfaceMacs();
        QVERIFY(!macs.isEmpty());
        // Repeated queries can make the list longer, so the test asks for a minimum and then
        // compares just the first round, in order.
        QVERIFY2(m_queries.size() >= macs.size() + 1, qPrintable(m_queries.join(QLatin1Char('|'))));
        for (int i = 0; i < macs.size(); ++i)
            QCOMPARE(m_queries.at(i), macs.at(i) + QStringLiteral(" 0x1020000 120"));
        // The unbound send repeats the last interface's packet.
        QCOMPARE(m_queries.at(macs.size()), macs.last() + QStringLiteral(" 0x1020000 120"));
    }

    void acceptsOnlyServerAnswers_data()
    {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("same identity twice: the first answer wins")
            << QByteArray(R"([{"name": "first", "ip": "10.0.0.1", "identity": "ID-1"},
                             {"name": "second", "ip": "10.0.0.2", "identity": "ID-1"},
                             {"name": "other", "ip": "10.0.0.3", "identity": "ID-2"}])")
            << QStringList{QStringLiteral("first"), QStringLiteral("other")};
        // The names are compared in order of arrival, so "six" has to come before "two", as in the
        // answers.
        QTest::newRow("answer types 2 and 6 accepted, others not")
            << QByteArray(R"([{"type": 5, "name": "five", "identity": "T5"},
                             {"type": 1, "name": "query", "identity": "T1"},
                             {"type": 6, "name": "six", "identity": "T6"},
                             {"type": 2, "name": "two", "identity": "T2"}])")
            << QStringList{QStringLiteral("six"), QStringLiteral("two")};
        // Header, 0x01=2, 0x11 with a length running past the end of the packet.
        QTest::newRow("malformed answers dropped")
            << QByteArray(R"([{"raw": "12345678424f5256010402000000112046"},
                             {"raw": "1234567842"},
                             {"name": "no-a4", "identity": "X", "a4": 0, "raw": "12345678424f52560104020000001103616263"},
                             {"name": "good", "identity": "G"}])")
            << QStringList{QStringLiteral("good")};
    }

    void acceptsOnlyServerAnswers()
    {
        QFETCH(QByteArray, answers);
        QFETCH(QStringList, names);
        QVERIFY(StartResponder(answers));
        const QList<INFO_CRV> found = Search();
        QStringList got;
        for (const INFO_CRV &crv : found)
            got << crv.name;
        QCOMPARE(got, names);
    }

    void newInfoIsHandedOutOnce()
    {
        // Marks are turned off because a mark is handed out as a record like any other and would
        // upset the count of one below.
        QVERIFY(StartResponder(R"([{"name": "once", "identity": "ONCE"}])", false));
        auto *search = new CrvSearch();
        search->moveToThread(CrvSearchThread::GetInstance());
        QSignalSpy done(search, &CrvSearch::SigCrvSearchDone);
        search->StartCrvSearch();
        QList<INFO_CRV> first;
        QVERIFY(QTest::qWaitFor(
            [&] {
                first = search->GetNewCrvInfo();
                return !first.isEmpty();
            },
            TestSupport::kWaitMs));
        QCOMPARE(first.size(), 1);
        QCOMPARE(search->GetNewCrvInfo().size(), 0);
        search->StopCrvSearch();
        QVERIFY(done.wait(10000));
        search->deleteLater();
    }

    void stopBeforeTheSlotRunsSkipsTheSearch()
    {
        auto *search = new CrvSearch();
        search->moveToThread(CrvSearchThread::GetInstance());
        QSignalSpy done(search, &CrvSearch::SigCrvSearchDone);
        // The stop comes before the start on purpose: the request has to be remembered until the
        // search's slot runs on the other thread, and starting must not clear it.
        search->StopCrvSearch();
        search->StartCrvSearch();
        // A second object's search, queued after the first, shows the first slot has run.
        auto *probe = new CrvSearch();
        probe->moveToThread(CrvSearchThread::GetInstance());
        QSignalSpy probeDone(probe, &CrvSearch::SigCrvSearchDone);
        // The responder has to be up before the probe starts, since this call also stores the port
        // that the probe's queries go to.
        QVERIFY(StartResponder(R"([{"name": "probe", "identity": "P"}])", false));
        probe->StartCrvSearch();
        QList<INFO_CRV> found;
        QVERIFY(QTest::qWaitFor(
            [&] {
                found = probe->GetNewCrvInfo();
                return !found.isEmpty();
            },
            TestSupport::kWaitMs));
        QCOMPARE(found.size(), 1);
        probe->StopCrvSearch();
        QVERIFY(probeDone.wait(10000));
        // Checked after the probe has finished, when the first object's slot has had its turn. A
        // skipped search gives no done signal at all, so the count is 0 and not 1.
        QCOMPARE(done.count(), 0);
        search->deleteLater();
        probe->deleteLater();
    }

    // The port the search goes to: a port number of the settings, or else the usual one.
    void portSetting_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("port");
        // An invalid QVariant stands for a key that is absent. The "empty" row differs from it:
        // there the key exists and holds an empty string.
        QTest::newRow("unset") << QVariant() << int(CrvSearch::kDiscoveryPort);
        QTest::newRow("a port") << QVariant(QStringLiteral("20001")) << 20001;
        QTest::newRow("a port among spaces") << QVariant(QStringLiteral(" 20001 ")) << 20001;
        QTest::newRow("the highest port") << QVariant(65535) << 65535;
        QTest::newRow("the lowest port") << QVariant(1) << 1;
        QTest::newRow("0") << QVariant(0) << int(CrvSearch::kDiscoveryPort);
        // The accepted range is 1 to 65535. Cut down to 16 bits, 65536 would turn into 0 and -5
        // into 65531, so the range has to be checked before the number is narrowed.
        QTest::newRow("past the highest") << QVariant(65536) << int(CrvSearch::kDiscoveryPort);
        QTest::newRow("negative") << QVariant(-5) << int(CrvSearch::kDiscoveryPort);
        QTest::newRow("not a number") << QVariant(QStringLiteral("port")) << int(CrvSearch::kDiscoveryPort);
        QTest::newRow("empty") << QVariant(QString()) << int(CrvSearch::kDiscoveryPort);
    }

    void portSetting()
    {
        QFETCH(QVariant, value);
        QFETCH(int, port);
        {
            QSettings settings(RelaySettings::kOrganisation, RelaySettings::kApplication);
            // Removing the key matters for the "unset" row, because StartResponder() in an earlier
            // test may have left a port there.
            if (value.isValid())
                settings.setValue(RelaySettings::kLanPortKey, value);
            else
                settings.remove(RelaySettings::kLanPortKey);
            settings.sync();
        }
        // The fallback is passed in by the caller, so rows with an unusable value expect
        // kDiscoveryPort back unchanged.
        QCOMPARE(int(RelaySettings::LanSearchPort(CrvSearch::kDiscoveryPort)), port);
    }
};

QTEST_MAIN(TestCrvSearch)
#include "tst_CrvSearch.moc"
