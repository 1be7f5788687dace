// The remote management of this client: a pushed "clientAppEdit" renames the client only with a
// name the name field would take (journalled, with a notice either way), and places its
// "layoutConf" elements on live-view windows of the given screens (found, moved at the window
// limit, or made). Plain app windows stand for the live view; the applier records what each got.
#include <QtTest>

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>

#include <json/json.h>

#include <memory>

#include "apps/client/RemoteManageCtrler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/notify/TaskQueueAnimatedPanel.h"
#include "platform/ClientSettingsStore.h"
#include "storeutil/ClientAppUtils.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/AppFactoryIf.h"
#include "widget/interface/AppFactoryStandIn.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/interface/WindowMgrIf.h"
#include "widget/interface/WindowMgrStandIn.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"
#include "widget/window/BorvAppWindow.h"

class TestRemoteManageCtrler : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pushedName_data();
    void pushedName();
    void nameRuleIsTheNameField_data();
    void nameRuleIsTheNameField();
    void otherPushesIgnored();
    void layoutOnScreenWithoutWindow();
    void layoutReusesWindowOfScreen();
    void renameAndLayoutInOneNotice();
    void windowLimitMovesFirstNotFullScreen();
    void unknownOrHiddenScreenSkipped();
    void firmwareInstallingFalseAtStart();

private:
    struct Applied
    {
        BorvAppWindow *window;
        Json::Value element;
    };
    RemoteManageCtrler *Ctrler() const { return RemoteManageCtrler::GetInstance(); }
    void Push(const Json::Value &data);
    static Json::Value Element(int monitor, int layoutId, int fullscreen = -1, int alertPanel = -1);
    static Json::Value Edit(const Json::Value &elements, const char *name = nullptr);
    BorvAppWindow *OpenWindow(int screen);
    QStringList Notices() const;

    QTemporaryDir m_dir;
    std::unique_ptr<FakeMainDialog> m_dialog;
    AppFactoryStandIn m_factory;
    WindowMgrStandIn m_windows;
    QList<Applied> m_applied;
    int m_loginInfoSent = 0;
};

void TestRemoteManageCtrler::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY(m_dir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 800, 600), QRect(800, 0, 800, 600)}, 0));
    m_dialog->show();
    m_factory.Register(
        APP_LIVEVIEW,
        [](int serverId, ScreenBaseIf *screen) { return new BorvAppWindow(APP_LIVEVIEW, serverId, screen); },
        5, false, QString());
    AppFactoryIf::Install(&m_factory);
    WindowMgrIf::Install(&m_windows);
}

void TestRemoteManageCtrler::init()
{
    ClientSettingsStore::Open()->clear();
    RemoteManageCtrler::CreateInstance();
    Ctrler()->SetConfigApplier([this](BorvAppWindow *window, const Json::Value &element) {
        m_applied.append({window, element});
    });
    Ctrler()->SetLoginInfoSender([this]() { ++m_loginInfoSent; });
    m_applied.clear();
    m_loginInfoSent = 0;
}

void TestRemoteManageCtrler::cleanup()
{
    RemoteManageCtrler::FreeInstance();
    for (BorvAppWindow *window : m_windows.RetrieveAppListByType(APP_LIVEVIEW, 0)) {
        m_windows.CloseApp(window);
    }
    m_windows.Clear();
    qDeleteAll(m_dialog->findChildren<QWidget *>(QStringLiteral("TaskQueueAnimatedPanelParent"),
                                                 Qt::FindDirectChildrenOnly));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRemoteManageCtrler::cleanupTestCase()
{
    WindowMgrIf::Install(nullptr);
    AppFactoryIf::Install(nullptr);
    m_dialog.reset();
}

void TestRemoteManageCtrler::Push(const Json::Value &data)
{
    // As the push channel delivers it.
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_CLIENT_APP_EDIT, data);
}

Json::Value TestRemoteManageCtrler::Element(int monitor, int layoutId, int fullscreen, int alertPanel)
{
    Json::Value element(Json::objectValue);
    element["monitor"] = monitor;
    element["layoutId"] = layoutId;
    element["fullscreen"] = fullscreen;
    element["alertPanel"] = alertPanel;
    return element;
}

Json::Value TestRemoteManageCtrler::Edit(const Json::Value &elements, const char *name)
{
    Json::Value data(Json::objectValue);
    data["layoutConf"] = elements;
    if (name) {
        data["client_name"] = name;
    }
    return data;
}

BorvAppWindow *TestRemoteManageCtrler::OpenWindow(int screen)
{
    auto *window = qobject_cast<BorvAppWindow *>(
        m_windows.CreateApp(m_dialog->GetScreen(screen), APP_LIVEVIEW, 0, nullptr));
    return window;
}

QStringList TestRemoteManageCtrler::Notices() const
{
    QStringList texts;
    for (TaskQueueAnimatedPanel *notice : m_dialog->findChildren<TaskQueueAnimatedPanel *>()) {
        texts << notice->GetTextLabel()->text();
    }
    return texts;
}

void TestRemoteManageCtrler::pushedName_data()
{
    QTest::addColumn<QString>("pushed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("journal");
    QTest::addColumn<QString>("notice");
    QTest::newRow("valid") << "Front desk"
                           << "Front desk"
                           << "Renamed remotely from [Desk] to [Front desk]"
                           << "An administrator renamed this client \"Front desk\".";
    QTest::newRow("33 characters") << QString(33, QLatin1Char('n')) << "Desk"
                                   << "Remote rename to [" + QString(33, QLatin1Char('n')) + "] refused"
                                   << "keeps the name \"Desk\"";
    QTest::newRow("refused character") << "desk/2"
                                       << "Desk"
                                       << "Remote rename to [desk/2] refused"
                                       << "the name \"desk/2\", which it did not take";
    QTest::newRow("leading blank") << " desk"
                                   << "Desk"
                                   << "Remote rename to [ desk] refused"
                                   << "did not take";
    QTest::newRow("empty keeps") << QString() << "Desk" << QString() << QString();
    QTest::newRow("same name") << "Desk"
                               << "Desk" << QString() << QString();
}

void TestRemoteManageCtrler::pushedName()
{
    QFETCH(QString, pushed);
    QFETCH(QString, kept);
    QFETCH(QString, journal);
    QFETCH(QString, notice);
    ClientAppUtils::SetName(QStringLiteral("Desk"));
    JournalCapture capture;
    Json::Value data(Json::objectValue);
    data["client_name"] = pushed.toStdString();
    Push(data);
    QCOMPARE(ClientAppUtils::GetName(false), kept);
    // The server learns a new name at once; nothing is sent for a name not taken.
    QCOMPARE(m_loginInfoSent, kept != QLatin1String("Desk") ? 1 : 0);
    if (journal.isEmpty()) {
        QVERIFY(Notices().isEmpty());
        return;
    }
    QVERIFY2(capture.Contains(journal), qPrintable(capture.Lines().join('\n')));
    const QStringList notices = Notices();
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.first().contains(notice), qPrintable(notices.first()));
}

void TestRemoteManageCtrler::nameRuleIsTheNameField_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Front desk";
    QTest::newRow("32") << QString(32, QLatin1Char('x'));
    QTest::newRow("33") << QString(33, QLatin1Char('x'));
    QTest::newRow("leading blank") << " x";
    QTest::newRow("trailing blank") << "x ";
    QTest::newRow("inner blanks") << "a  b";
    QTest::newRow("empty") << QString();
    for (const QChar c : QStringLiteral("\\{}|^[]?=:+/*()$!.#%&',;<>@~\"`-_")) {
        QTest::newRow(qPrintable(QStringLiteral("char %1").arg(c.unicode())))
            << QStringLiteral("a%1b").arg(c);
    }
}

void TestRemoteManageCtrler::nameRuleIsTheNameField()
{
    // A pushed name is taken exactly when the remote edit window's name field would send it.
    QFETCH(QString, name);
    BorvLineEdit field(nullptr, VTYPE_NAME, false);
    field.setText(name);
    const bool fieldTakes = field.text() == name && field.Validate() == REASON_NONE;
    QCOMPARE(ClientAppUtils::IsValidName(name), fieldTakes);
}

void TestRemoteManageCtrler::otherPushesIgnored()
{
    ClientAppUtils::SetName(QStringLiteral("Desk"));
    Json::Value data = Edit(Json::Value(Json::arrayValue), "Other");
    data["layoutConf"].append(Element(0, 12));
    emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_CLIENT_UPDATE, data);
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Desk"));
    QVERIFY(m_applied.isEmpty());
    // A body of another kind, and members of other types, change nothing.
    Push(Json::Value("clientAppEdit"));
    Json::Value odd(Json::objectValue);
    odd["client_name"] = 42;
    odd["layoutConf"] = "all";
    Push(odd);
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Desk"));
    QVERIFY(m_applied.isEmpty());
    QCOMPARE(m_loginInfoSent, 0);
}

void TestRemoteManageCtrler::layoutOnScreenWithoutWindow()
{
    // An empty name keeps the name and sends nothing; the layout opens in a new window on screen 0.
    ClientAppUtils::SetName(QStringLiteral("Desk"));
    Json::Value elements(Json::arrayValue);
    elements.append(Element(0, 12));
    Push(Edit(elements, ""));
    QCOMPARE(ClientAppUtils::GetName(false), QStringLiteral("Desk"));
    QCOMPARE(m_loginInfoSent, 0);
    QCOMPARE(m_applied.size(), 1);
    QCOMPARE(m_applied[0].window->GetScreen()->GetScreenId(), 0);
    QCOMPARE(m_applied[0].element["layoutId"].asInt(), 12);
    QVERIFY(m_applied[0].window->isVisible());
    QCOMPARE(m_windows.RetrieveAppListByType(APP_LIVEVIEW, 0).size(), 1);
    QCOMPARE(Notices(), QStringList{"An administrator changed the Live View settings of this client."});
}

void TestRemoteManageCtrler::layoutReusesWindowOfScreen()
{
    BorvAppWindow *first = OpenWindow(0);
    BorvAppWindow *second = OpenWindow(1);
    Json::Value elements(Json::arrayValue);
    elements.append(Element(1, 3, 0, 0));
    elements.append(Element(0, 4));
    Push(Edit(elements));
    QCOMPARE(m_applied.size(), 2);
    QCOMPARE(m_applied[0].window, second);
    QCOMPARE(m_applied[0].element["fullscreen"].asInt(), 0);
    QCOMPARE(m_applied[1].window, first);
    QCOMPARE(m_windows.RetrieveAppListByType(APP_LIVEVIEW, 0).size(), 2);
}

void TestRemoteManageCtrler::renameAndLayoutInOneNotice()
{
    // A later notice hides an earlier one at once: both changes are said in one.
    ClientAppUtils::SetName(QStringLiteral("Desk"));
    Json::Value elements(Json::arrayValue);
    elements.append(Element(0, 12));
    Push(Edit(elements, "Front desk"));
    QCOMPARE(m_applied.size(), 1);
    QCOMPARE(Notices(), QStringList{"An administrator renamed this client \"Front desk\".\n"
                                    "An administrator changed the Live View settings of this client."});
}

void TestRemoteManageCtrler::windowLimitMovesFirstNotFullScreen()
{
    QList<BorvAppWindow *> open;
    for (int i = 0; i < 5; ++i) {
        open << OpenWindow(0);
    }
    open[0]->SetFullScreenStyle(true);
    Json::Value elements(Json::arrayValue);
    elements.append(Element(1, 7));
    Push(Edit(elements));
    QCOMPARE(m_applied.size(), 1);
    QCOMPARE(m_applied[0].window, open[1]);
    QCOMPARE(open[1]->GetScreen()->GetScreenId(), 1);
    QVERIFY(m_dialog->GetScreen(1)->GetDesktopRect().contains(open[1]->geometry()));
    QCOMPARE(m_windows.RetrieveAppListByType(APP_LIVEVIEW, 0).size(), 5);
}

void TestRemoteManageCtrler::unknownOrHiddenScreenSkipped()
{
    Json::Value elements(Json::arrayValue);
    elements.append(Element(3, 1));
    elements.append("not an element");
    elements.append(Element(1, 2));
    elements.append(Element(0, 5));
    m_dialog->Screen(1)->hide();
    Push(Edit(elements));
    m_dialog->Screen(1)->show();
    QCOMPARE(m_applied.size(), 1);
    QCOMPARE(m_applied[0].element["layoutId"].asInt(), 5);
    QCOMPARE(m_applied[0].window->GetScreen()->GetScreenId(), 0);
}

void TestRemoteManageCtrler::firmwareInstallingFalseAtStart()
{
    QVERIFY(!Ctrler()->IsFirmwareinstalling());
}

QTEST_MAIN(TestRemoteManageCtrler)
#include "tst_RemoteManageCtrler.moc"
