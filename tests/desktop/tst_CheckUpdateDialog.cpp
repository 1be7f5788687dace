// The check-for-update dialog against the fake update service: the page each answer leads to
// (newer, equal or older build number, unreadable or failed query), the buttons of each page,
// the delay before the query, a dialog closed while the query runs, and OK on a newer offer
// handing it to the update dialog.
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QtTest>

#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/CheckUpdateDialog.h"
#include "desktop/update/QueryingState.h"
#include "desktop/update/UpdateSettings.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "store/GlobalStore.h"
#include "storeutil/VersionUtils.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/TestSupport.h"
#include "tests/common/UpdateService.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/testsupport/FakeMainDialog.h"

using TestSupport::kWaitMs;

namespace {
// A missing page or a page without the label gives an empty text, so a caller's comparison fails
// where a null pointer would have crashed the run.
QString PageText(CheckUpdateDialog *dialog)
{
    auto *label = dialog->GetCurrentPage() ? dialog->GetCurrentPage()->findChild<BorvElideLabel *>() : nullptr;
    return label ? label->GetCompleteText() : QString();
}

// The bar's visible buttons, left to right as ids.
QList<int> Buttons(CheckUpdateDialog *dialog)
{
    // Pairs of x position and id, so sorting them puts the ids in screen order: OK at x 300 and
    // Cancel at x 400 give {OK, Cancel}, though Cancel is looked up first.
    QList<QPair<int, int>> placed;
    for (BOTTOM_BUTTON_ID id : {BOTTOM_BTN_CANCEL, BOTTOM_BTN_OK}) {
        BorvBaseButton *button = dialog->GetBottomButton(id);
        // isHidden() asks about the button's own flag alone; isVisible() would also be false while
        // the dialog itself is not shown.
        if (!button->isHidden()) {
            // Mapped to the dialog, the positions stay comparable even if the buttons sit in
            // different parent widgets.
            placed.append({button->mapTo(dialog, QPoint(0, 0)).x(), int(id)});
        }
    }
    std::sort(placed.begin(), placed.end());
    QList<int> ids;
    for (const auto &entry : placed) {
        ids << entry.second;
    }
    return ids;
}
}  // namespace

// Each test builds its own dialog on the shared main dialog, lets the real controller query the
// local service over the network, and compares state id, page text and buttons. As these tests use
// them, state 0 is the running query, 1 an offer, 2 no newer version and 3 a failure.
class TestCheckUpdateDialog : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // One service runs for the whole class; init() resets it before every test and data row, so
    // answers set and requests counted by one row do not reach the next.
    UpdateService m_service;
    // Parent of the dialogs under test. It is created only after the test environment and the
    // global store are set up.
    FakeMainDialog *m_main = nullptr;

    // Shows a dialog and lets its query run; the state reached.
    int RunToResult(CheckUpdateDialog *dialog)
    {
        dialog->show();
        // The wait keeps the event loop running, which the delay timer and the network reply both
        // need.
        if (!QTest::qWaitFor([&] { return dialog->GetController()->GetCurrentStateId() != 0; }, kWaitMs)) {
            // No row expects -1, so a query that never ends shows up as a plain mismatch in the
            // caller's comparison.
            return -1;
        }
        return dialog->GetController()->GetCurrentStateId();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home and configuration folders are redirected before the environment and the global
        // store are initialised, so neither picks up the real user's files.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        m_main = new FakeMainDialog({QRect(0, 0, 1000, 700)}, 40);
        m_main->resize(1000, 700);
        m_main->show();
        QVERIFY2(m_service.Start(), qPrintable(m_service.ErrorText()));
        // The service's certificate becomes the CA bundle, so that an https connection to it can
        // be verified.
        UpdateSettings::SetCaBundlePath(m_service.CertPath());
        // The empty function replaces the wizard's own reveal step for the whole run;
        // cleanupTestCase() takes it back with a null one.
        UpdateVtrycWizard::SetRevealFunction([](const QString &) {});
    }
    void cleanupTestCase()
    {
        UpdateVtrycWizard::SetRevealFunction(nullptr);
        // Deleting the parent also deletes any dialog that a failed test left open.
        delete m_main;
    }
    void init()
    {
        QVERIFY2(m_service.Reset(), qPrintable(m_service.ErrorText()));
        // Set anew each time because the "no service" row of pages() points the address at a dead
        // port.
        UpdateSettings::SetServerUrl(m_service.Url(QStringLiteral("/update")));
    }

    void pages_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("buttons");

        // The rows count from the running build, so they hold for whatever version the tests are
        // built with.
        const int running = VersionUtils::GetBuildNumFromVersion(VersionUtils::GetClientFullVersion());
        // The build number is sent as text, like the other version parts; only the major and the
        // build differ between rows.
        auto offer = [](const QString &major, int build) {
            return QStringLiteral("{\"offer\": {\"major\": \"%1\", \"minor\": \"0\", \"hotfix\": \"0\", "
                                  "\"build_number\": \"%2\", \"name\": \"vantory-client.deb\"}}")
                .arg(major)
                .arg(build)
                .toUtf8();
        };
        const QString none = QStringLiteral(
            "No available version was found. You Borvath Vantory Client version is already up-to-date.");
        // Expected order on screen, left to right, as Buttons() reports it.
        const QList<int> cancelOk{BOTTOM_BTN_OK, BOTTOM_BTN_CANCEL};
        QTest::newRow("newer build") << offer("1", running + 1) << 1
                                     << QStringLiteral(
                                            "Found a new Borvath Vantory Client version 1.0.0-%1. Do you "
                                            "want to download and install it now?")
                                            .arg(running + 1)
                                     << cancelOk;
        // The build number alone decides: major 99 with an equal build is still no update.
        QTest::newRow("same build, higher major") << offer("99", running) << 2 << none << QList<int>{BOTTOM_BTN_OK};
        QTest::newRow("older build") << offer("99", running - 1) << 2 << none << QList<int>{BOTTOM_BTN_OK};
        // Numbers where texts belong read as empty: build 0.
        QTest::newRow("numeric version parts")
            << QByteArray("{\"reply\": \"raw\", \"reply_body\": \"{\\\"version\\\": {\\\"major\\\": 9, "
                          "\\\"build_number\\\": 99999}, \\\"installer\\\": {}}\"}")
            << 2 << none << QList<int>{BOTTOM_BTN_OK};
        // Shares state 3 with the failed query of the next row; the message is what tells the two
        // apart.
        QTest::newRow("unreadable answer") << QByteArray("{\"reply\": \"array\"}") << 3
                                           << StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_parse_update_info_error)
                                           << QList<int>{BOTTOM_BTN_OK};
        // The empty configuration is a mark for pages(), which then aims the client at a closed
        // port.
        QTest::newRow("no service") << QByteArray() << 3
                                    << StrTable::LoadStr(StrTable::vtry_client_upgrade_msg_check_vtryc_version_error)
                                    << QList<int>{BOTTOM_BTN_OK};
    }
    void pages()
    {
        QFETCH(QByteArray, config);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QList<int>, buttons);
        if (config.isEmpty()) {
            // A port nobody listens on any more: the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            // The port has to be read before close(), since a closed server reports port 0.
            const quint16 port = closed.serverPort();
            closed.close();
            UpdateSettings::SetServerUrl(QStringLiteral("https://127.0.0.1:%1/update").arg(port));
        } else {
            QVERIFY(m_service.Configure(config));
        }
        // The dialog deletes itself after closing. The QPointer turns null at that moment, which
        // is what the waits below look for.
        QPointer<CheckUpdateDialog> dialog = new CheckUpdateDialog(m_main);
        QCOMPARE(dialog->size(), QSize(500, 200));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Check Updates"));
        QCOMPARE(RunToResult(dialog), state);
        QCOMPARE(PageText(dialog), text);
        QCOMPARE(Buttons(dialog), buttons);
        // One dialog sends exactly one request; a refused connection never reaches the service,
        // hence 0 there.
        QCOMPARE(m_service.Requests().size(), config.isEmpty() ? 0 : 1);
        // OK closes every page but the offer's, which hands on (below).
        if (state != 1) {
            dialog->GetBottomButton(BOTTOM_BTN_OK)->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        } else {
            dialog->GetBottomButton(BOTTOM_BTN_CANCEL)->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
            // Cancel on an offer must close the dialog without opening the update dialog.
            QVERIFY(m_main->findChildren<UpdateVntClientDialog *>().isEmpty());
        }
    }

    // The querying page waits 1000 ms before it asks; Cancel is its only button.
    void queryDelay()
    {
        QPointer<CheckUpdateDialog> dialog = new CheckUpdateDialog(m_main);
        dialog->show();
        CheckUpdateController *controller = dialog->GetController();
        QCOMPARE(controller->GetCurrentStateId(), 0);
        QCOMPARE(PageText(dialog), QStringLiteral("Checking update of Borvath Vantory Client..."));
        QCOMPARE(Buttons(dialog), QList<int>{BOTTOM_BTN_CANCEL});
        // The cast relies on the controller keeping a QueryingState under STATE_QUERYING.
        auto *querying = static_cast<QueryingState *>(controller->GetState(CheckUpdateController::STATE_QUERYING));
        QVERIFY(querying->GetQueryTimer()->isActive());
        QCOMPARE(querying->GetQueryTimer()->interval(), 1000);
        // Nothing is asked before the delay's end.
        QCoreApplication::processEvents();
        QVERIFY(!querying->GetQuerier()->IsQuerying());
        QVERIFY(m_service.Requests().isEmpty());
        // Restarting the timer with 0 skips the delay. State 1 then follows because a freshly
        // reset service offers a newer build.
        querying->GetQueryTimer()->start(0);
        QTRY_COMPARE_WITH_TIMEOUT(controller->GetCurrentStateId(), 1, kWaitMs);
        delete dialog;
    }

    // Closed while the service holds its answer: no page follows, nothing is left behind.
    void closedWhileQuerying()
    {
        QVERIFY(m_service.Configure("{\"hold\": true}"));
        QPointer<CheckUpdateDialog> dialog = new CheckUpdateDialog(m_main);
        dialog->show();
        // Waiting for the request to arrive makes sure that Cancel hits a running query, not the
        // delay before it.
        QTRY_COMPARE_WITH_TIMEOUT(m_service.Requests().size(), 1, kWaitMs);
        dialog->GetBottomButton(BOTTOM_BTN_CANCEL)->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        // What the ended query queued (an abort's answer, a page) has run.
        QCoreApplication::processEvents();
        // processEvents() does not carry out deferred deletions here, so they are sent explicitly
        // before the windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the main dialog may still be showing; the message names the class of any other
        // window.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            QVERIFY2(!widget->isVisible() || widget == m_main, widget->metaObject()->className());
        }
    }

    // OK on a newer offer opens the update dialog with it and closes in the same step.
    void okHandsOn()
    {
        QPointer<CheckUpdateDialog> dialog = new CheckUpdateDialog(m_main);
        QCOMPARE(RunToResult(dialog), 1);
        dialog->GetBottomButton(BOTTOM_BTN_OK)->click();
        // Checked without turning the event loop, so the hiding must happen inside the click
        // itself.
        QVERIFY(!dialog->isVisible());
        // The update dialog is looked up under the main dialog: it has to outlive the dialog that
        // opened it.
        const QList<UpdateVntClientDialog *> updates = m_main->findChildren<UpdateVntClientDialog *>();
        QCOMPARE(updates.size(), 1);
        QVERIFY(updates.first()->isVisible());
        UpdateVtrycWizard *wizard = updates.first()->GetWizard();
        // The version text is major.minor.hotfix-build, taken from the service's default offer.
        QCOMPARE(wizard->Field(QStringLiteral("FieldInstallerVersion")).toString(), QStringLiteral("9.9.9-99999"));
        QCOMPARE(wizard->Field(QStringLiteral("FieldInstallerName")).toString(), QStringLiteral("vantory-client.deb"));
        QCOMPARE(wizard->Field(QStringLiteral("FieldInstallerUrl")).toString(),
                 m_service.Url(QStringLiteral("/files/vantory-client.deb")));
        QCOMPARE(wizard->Field(QStringLiteral("FieldInstallerCheckSum")).toString().size(), 32);
        // A test program is no installed client: the folder page comes first.
        QCOMPARE(wizard->GetHistory(), QList<int>{1});
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isNull(), kWaitMs);
        // Deleted by hand because it hangs on the shared main dialog, where pages() demands that
        // no update dialog exists.
        delete updates.first();
    }
};

QTEST_MAIN(TestCheckUpdateDialog)
#include "tst_CheckUpdateDialog.moc"
