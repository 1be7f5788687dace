// The external device command: the text per scheme, address and event number (the event name
// percent-encoded, the account and password placeholders untouched), the window filled for a
// known server and left empty for an unknown one, and the note that credentials travel in the
// URL.

#include <QtTest>

#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "webapi/BorvServerInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/KitTestEnv.h"
#include "widget/window/BorvExtDevCmdWin.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/testsupport/FakeMainDialog.h"

// Checks the command text in two steps. The static builder is compared with complete literal
// commands first, so the window test can then use the builder to make its expected text from the
// server record. The global store has to be set up before the window test, which reads server 0
// from it.
class TestExtDevCmdWin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        m_main = new FakeMainDialog({QRect(0, 0, 1280, 900)}, 28);
    }
    void cleanupTestCase() { delete m_main; }

    // The expected commands are written out in full, so a change in order, quoting or encoding
    // shows up. The spaces in the event name become %20, while the quotes and the braces of
    // {account} and {password} stay as they are.
    void commandText_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("event");
        QTest::addColumn<QString>("command");
        QTest::newRow("https")
            << "https" << "10.0.0.5:5001" << 3
            << "https://10.0.0.5:5001/webapi/entry.cgi?api=BORV.Vantory.ExternalEvent&method=\"Trigger\"&version=1"
               "&eventId=3&eventName=\"This%20is%20external%20event3\"&account=\"{account}\"&password=\"{password}\"";
        QTest::newRow("http, two digits")
            << "http" << "nvr.local:5000" << 10
            << "http://nvr.local:5000/webapi/entry.cgi?api=BORV.Vantory.ExternalEvent&method=\"Trigger\"&version=1"
               "&eventId=10&eventName=\"This%20is%20external%20event10\"&account=\"{account}\"&password=\"{password}\"";
        // A host part holding a placeholder is not scanned again.
        QTest::newRow("no second pass")
            << "http" << "%3:80" << 7
            << "http://%3:80/webapi/entry.cgi?api=BORV.Vantory.ExternalEvent&method=\"Trigger\"&version=1"
               "&eventId=7&eventName=\"This%20is%20external%20event7\"&account=\"{account}\"&password=\"{password}\"";
    }
    void commandText()
    {
        QFETCH(QString, scheme);
        QFETCH(QString, host);
        QFETCH(int, event);
        QFETCH(QString, command);
        // In the "no second pass" row the host contains %3. Chained QString::arg() calls would put
        // a later value there, so the parts have to be filled in together or joined.
        QCOMPARE(BorvExtDevCmdWin::BuildCommand(scheme, host, event), command);
    }

    void windowFollowsTheServerRecord()
    {
        // The 4 is the event number and comes back as the last argument of the expected command
        // below.
        auto *window = new BorvExtDevCmdWin(4);
        QVERIFY(window->GetTextArea()->isReadOnly());
        QVERIFY(window->findChild<BorvNoteLabel *>(QStringLiteral("CredentialNote")));
        // Asked for first, while the text is still empty, so an unknown id must neither fill it
        // nor crash.
        window->UpdateContent(987);  // unknown
        QVERIFY(window->GetTextArea()->toPlainText().isEmpty());
        window->UpdateContent(0);
        const BorvServerInfo host = GlobalStore::GetServerList()->GetServerInfo(0);
        // Built from the same record that the window reads, with address and port joined by a
        // colon: port 5001 would add ":5001".
        QCOMPARE(window->GetTextArea()->toPlainText(),
                 BorvExtDevCmdWin::BuildCommand(host.GetUrlScheme(),
                                                host.GetIp() + QStringLiteral(":%1").arg(host.GetPort()), 4));
        delete window;
    }

private:
    FakeMainDialog *m_main = nullptr;
};

QTEST_MAIN(TestExtDevCmdWin)
#include "tst_ExtDevCmdWin.moc"
