// The action-rule app against the simulator (data/action_rule.json: seven rules of both types,
// 120 history entries, the history rotation, the add-on list of recording server 3), every
// request checked in the simulator's log: the app opened through the window manager; the list's
// pages; enable, disable and delete of selected rules with refusals shown as the server's text;
// the history paged, cleared (and a refused clear) and downloaded into a file; the advanced
// settings loaded, saved and refused; the window on server 3 masked until its add-on list
// arrives (and usable after a failed one); a rule selected by name once the list loads; the rule
// editor and wizard: a rule edited and saved, one added, a notification rule with every channel
// off, a refused save, a rule on recording servers 3 and 5 fetched through the redirect, a
// phase-one request aborted, and the two external test requests (no secret in the journal);
// with the simulator's device set on, a rule's I/O-module output and door actions on the host and
// on server 3 read, listed per module and server (a disconnected one refused) and saved.

#include <QDir>
#include <QTabBar>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>

#include <algorithm>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <json/json.h>

#include <QApplication>
#include <QClipboard>
#include "RecSimSession.h"
#include "RecordingAudioDevice.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/actionrule/ActRuleAdvWidget.h"
#include "apps/actionrule/ActRuleEditor.h"
#include "apps/actionrule/ActRuleHistWidget.h"
#include "apps/actionrule/ActRuleListDelegate.h"
#include "apps/actionrule/ActRuleListWidget.h"
#include "apps/actionrule/ActRulePageMgr.h"
#include "apps/actionrule/ActRuleUtils.h"
#include "apps/actionrule/ActRuleWidget.h"
#include "apps/actionrule/ActRuleWizard.h"
#include "apps/actionrule/ActionFieldSet.h"
#include "apps/actionrule/ActionPage.h"
#include "apps/actionrule/EventFieldSet.h"
#include "apps/actionrule/EventPage.h"
#include "apps/actionrule/InfoPage.h"
#include "apps/actionrule/RecServiceMap.h"
#include "apps/audio/AudioPatternThread.h"
#include "apps/log/LogArchiveFieldSet.h"
#include "common/WebApiIdle.h"
#include "core/JournalConfigurer.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/ClientSettings.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/FileDownloadMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "media/audio/AudioDeviceBase.h"
#include "media/audio/AudioMixerThread.h"
#include "skin/Skin.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/PeakMemory.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/category/BorvCategoryPageBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvTextEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListDelegate.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvLoadingMask.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/progress/BorvSyncPanel.h"
#include "widget/tab/BorvLazyTabPage.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include "widget/window/ListOpeningFit.h"

using TestSupport::kWaitMs;

namespace {

QString Pairs(const ActRuleNameIdList &list)
{
    QStringList out;
    for (const auto &pair : list) {
        out << QStringLiteral("%1:%2").arg(pair.first).arg(pair.second);
    }
    return out.join(QLatin1Char(','));
}

// A list's entries as "text:data", joined by ",".
QString ComboEntries(BorvComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) {
        out << QStringLiteral("%1:%2").arg(combo->itemText(i)).arg(combo->itemData(i).toInt());
    }
    return out.join(QLatin1Char(','));
}

// A list's item data, joined by ",".
QString ComboCodes(BorvComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) {
        out << QString::number(combo->itemData(i).toInt());
    }
    return out.join(QLatin1Char(','));
}

QString StatusText(BorvBottomBar *bar)
{
    return bar->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

}  // namespace

class tst_ActRuleAppSim : public QObject
{
    Q_OBJECT
private slots:
    void longNameCostsLittle();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void listPages();
    void fieldSetContentMadeInPlace_data();
    void fieldSetContentMadeInPlace();
    void madeRulesOpenValidAndUnchanged_data();
    void madeRulesOpenValidAndUnchanged();
    void enableDisableDelete_data();
    void enableDisableDelete();
    void laterTabsBuiltWhenFirstShown_data();
    void laterTabsBuiltWhenFirstShown();
    void historyPagedClearedDownloaded();
    void historyFollowsFiredRules();
    void advancedSavedAndRefused();
    void recordingServerMaskedUntilAddons_data();
    void recordingServerMaskedUntilAddons();
    void ruleSelectedByNameOnceLoaded();

    void editorLoadsAndSaves();
    void wizardAddsRule();
    void ruleMadeInTheClientRunsOnItsEvent();
    void notificationRuleConfirmed_data();
    void notificationRuleConfirmed();
    void saveRefusalShown();
    void recordingServersThroughRedirect();
    void abortedPhaseOneStillUnmasks();
    void audioPatternPreview();
    void actionFieldSetsOnCentralManagementHost();
    void actionFieldSetFetchesServerCameras();
    void phaseOneRequests_data();
    void phaseOneRequests();
    void externalTestRequests_data();
    void externalTestRequests();
    void webhookUrlCalled();
    void webhookEventSaved();
    void eventTabShowsTheRuleEvents();
    void deviceRuleActionsFromTheSimulator();
    void ioModuleActionsPerModule_data();
    void ioModuleActionsPerModule();
    void doorActionsPerServer_data();
    void doorActionsPerServer();
    void cameraActionsPerCapabilityRecord_data();
    void cameraActionsPerCapabilityRecord();
    void opensShowingEveryRow_data();
    void opensShowingEveryRow();

private:
    // The main dialog again, on one screen of that size.
    void UseScreen(const QSize &screen);
    // Switches on the simulator's rule-editor device set (I/O modules with ports, the rule
    // "Gate and doors") and the I/O-module add-on of the signed-in session.
    // withoutCounts: modules whose records leave their counts of inputs and outputs out.
    void EnableDevices(const QList<int> &withoutCounts = {});
    ActRuleWidget *Open(int crvId = 0);
    ActRuleListWidget *OpenList();
    QList<Json::Value> Requests(const char *method);
    int Answered(const char *method);
    void Control(const char *json);
    Json::Value SimState();
    void Select(const QStringList &names);
    // A shown message box whose text holds text; null when none does.
    static BorvMsgWidget *ShownBoxWith(const QString &text);
    // The parameters of every call of api/method to server crvId (0 the host; another id
    // through the redirect), in order.
    QList<Json::Value> CallsOf(const char *api, const char *method, int crvId);
    // The editor of the named rule opened from the list, once its data are in.
    ActRuleEditor *OpenEditor(const QString &name);

    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    RecordingAudioDevice *m_device = nullptr;
    QPointer<ActRuleWidget> m_app;
    QTemporaryDir m_home;
};

void tst_ActRuleAppSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
    ClientSettings settings;
    settings.SetDownloadLocation(m_home.filePath(QStringLiteral("downloads")));
    settings.SetAlwaysAskDownloadLocation(false);
    settings.Save();
    QVERIFY(QDir().mkpath(m_home.filePath(QStringLiteral("downloads"))));
    FileDownloadMgr::CreateInstance();
    // The preview plays through the mixer into the audio tests' recording device.
    m_device = new RecordingAudioDevice();
    AudioDeviceBase::SetInstance(m_device);
    AudioMixerThread::CreateInstance();
    AudioMixerThread::GetInstance()->Start();
    AudioPatternThread::CreateInstance();
}

void tst_ActRuleAppSim::cleanupTestCase()
{
    AudioPatternThread::FreeInstance();
    AudioMixerThread::GetInstance()->Stop();
    AudioMixerThread::FreeInstance();
    FileDownloadMgr::FreeInstance();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    AudioDeviceBase::FreeInstance();
    m_sim.Stop();
}

void tst_ActRuleAppSim::init()
{
    GlobalStore::Reset();
    CMSInfo::GetInstance()->Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    // The connected host's name, as the main dialog sets it after sign-in.
    GlobalStore::GetServerList()->RetranslateUi();
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_ActRuleAppSim::cleanup()
{
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ActRuleWidget *tst_ActRuleAppSim::Open(int crvId)
{
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ACTION_RULE, crvId, nullptr);
    m_app = qobject_cast<ActRuleWidget *>(window);
    if (!m_app) {
        return nullptr;
    }
    m_app->resize(1100, 700);
    m_app->show();
    return m_app;
}

ActRuleListWidget *tst_ActRuleAppSim::OpenList()
{
    if (!Open()) {
        return nullptr;
    }
    ActRuleListWidget *list = m_app->GetListTab();
    if (!QTest::qWaitFor(
            [&] { return Answered("List") >= 1 && list->HasData() && !list->GetLoadingMask()->isVisible(); },
            kWaitMs)) {
        return nullptr;
    }
    return list;
}

QList<Json::Value> tst_ActRuleAppSim::Requests(const char *method)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.ActionRule" &&
            entry["api_method"].asString() == method) {
            out << entry;
        }
    }
    return out;
}

int tst_ActRuleAppSim::Answered(const char *method)
{
    int answered = 0;
    for (const Json::Value &entry : Requests(method)) {
        answered += entry["outcome"].asString() == "answered" ? 1 : 0;
    }
    return answered;
}

void tst_ActRuleAppSim::Control(const char *json)
{
    QVERIFY(m_sim
                .Control("POST", QStringLiteral("/__sim/actionrule"),
                         TestSupport::ParseJsonOk(QString::fromUtf8(json)))
                .isObject());
}

Json::Value tst_ActRuleAppSim::SimState()
{
    return m_sim.Control("GET", QStringLiteral("/__sim/actionrule"), Json::Value())["data"];
}

void tst_ActRuleAppSim::Select(const QStringList &names)
{
    ActRuleListWidget *list = m_app->GetListTab();
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    selection->clearSelection();
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QModelIndex index = list->GetModel()->index(row, 0);
        if (names.contains(index.data(ACTRULE_ROLE_NAME).toString())) {
            selection->select(index, QItemSelectionModel::Select);
        }
    }
}

BorvMsgWidget *tst_ActRuleAppSim::ShownBoxWith(const QString &text)
{
    for (BorvMsgWidget *box : VisibleWidgets<BorvMsgWidget>()) {
        if (box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

// A rule named 30 MB of "A" (under the reply's byte and value limits): the list shows a name
// of what a server stores, and the reply costs far less than the 700 MB it once did.
void tst_ActRuleAppSim::longNameCostsLittle()
{
    constexpr int kNameBytes = 30 * 1024 * 1024;
    Control(QStringLiteral(R"({"longName": %1})").arg(kNameBytes).toUtf8().constData());
    QVERIFY(PeakMemory::Reset());
    const qint64 before = PeakMemory::ResidentKiB();
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    QVERIFY(list->GetModel()->rowCount() > 0);
    const qint64 grown = PeakMemory::PeakKiB() - before;
    qInfo("peak memory of a 30 MB rule name: +%lld MB", grown / 1024);
    int longest = 0;
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        longest = qMax(longest, list->GetModel()->index(row, 0).data(ACTRULE_ROLE_NAME).toString().size());
    }
    QCOMPARE(longest, ActRuleListWidget::kMaxNameChars);
    if (PeakMemory::PeaksComparable()) {
        QVERIFY2(grown < 300 * 1024, qPrintable(QStringLiteral("+%1 MB").arg(grown / 1024)));
    }
}

void tst_ActRuleAppSim::fieldSetContentMadeInPlace_data()
{
    QTest::addColumn<bool>("action");
    QTest::newRow("event field set") << false;
    QTest::newRow("action field set") << true;
}

// Under the kit's style sheet, a field set's rows are made where they are shown, in the panel's
// body: no part of it that holds widgets moves to another parent while it is built (the content
// was made elsewhere and moved into the body, which styled its whole tree a second time: half of
// an action field set's building).
void tst_ActRuleAppSim::fieldSetContentMadeInPlace()
{
    QFETCH(bool, action);
    QVERIFY(!qApp->styleSheet().isEmpty());
    ActRuleEditor editor{Json::Value(Json::arrayValue), QString()};
    ActRulePageMgr *mgr = editor.GetPageMgr();
    QWidget *parent = action ? static_cast<QWidget *>(mgr->GetActionPage()) : mgr->GetEventPage();
    // The widgets that held widgets when they moved.
    struct Watch : QObject
    {
        QSet<QObject *> movedWhole;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && event->type() == QEvent::ParentChange &&
                !widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty()) {
                movedWhole.insert(watched);
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    std::unique_ptr<BorvFieldSet> fieldSet;
    if (action) {
        fieldSet.reset(new ActionFieldSet(parent, mgr, 9));
    } else {
        fieldSet.reset(new EventFieldSet(parent, mgr, 9));
    }
    qApp->removeEventFilter(&watch);
    const QList<QWidget *> widgets = fieldSet->findChildren<QWidget *>();
    QVERIFY(widgets.size() > 20);
    for (QWidget *widget : widgets) {
        if (!widget->findChildren<QWidget *>().isEmpty() && watch.movedWhole.contains(widget)) {
            QFAIL(qPrintable(QStringLiteral("a %1 of %2 widgets moved with them")
                                 .arg(QString::fromLatin1(widget->metaObject()->className()))
                                 .arg(widget->findChildren<QWidget *>().size())));
        }
    }
}

void tst_ActRuleAppSim::madeRulesOpenValidAndUnchanged_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("triggered") << QStringLiteral("Rule 00001");
    QTest::newRow("scheduled") << QStringLiteral("Rule 00002");
}

// The rules of the simulator's list size name the host's cameras: each opens with every field
// valid and nothing changed, so Close asks nothing (rules naming cameras the server does not list
// opened with invalid event and action fields, and Close asked about changes no one made).
void tst_ActRuleAppSim::madeRulesOpenValidAndUnchanged()
{
    QFETCH(QString, name);
    Json::Value size;
    size["records"] = 20;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/size"), size)["success"].asBool());
    QPointer<ActRuleEditor> editor = OpenEditor(name);
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    QCOMPARE(mgr->GetInfoPage()->GetNameEdit()->text(), name);
    QVERIFY(!mgr->GetEventPage()->IsLocked());
    QVERIFY(!mgr->GetActionPage()->IsLocked());
    QVERIFY(!mgr->IsLocked());
    QVERIFY(!mgr->IsDirty());
    delete editor.data();
}

void tst_ActRuleAppSim::listPages()
{
    Control(R"({"generate": 120})");
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    QCOMPARE(m_app->GetTabWidget()->count(), 3);
    QCOMPARE(m_app->GetTabWidget()->tabText(2), StrTable::LoadStr(StrTable::vtry_common_advanced));
    QCOMPARE(list->GetModel()->rowCount(), 50);
    QCOMPARE(list->GetPageBar()->GetPageCount(), 3);
    const Json::Value first = Requests("List").at(0)["params"];
    QCOMPARE(first["start"].asInt(), 0);
    QCOMPARE(first["limit"].asInt(), 50);
    QCOMPARE(Requests("List").at(0)["version"].asInt(), 3);
    // The last page.
    list->GetPageBar()->SetCurrentPage(2);
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetModel()->rowCount(), 20, kWaitMs);
    QCOMPARE(Requests("List").at(1)["params"]["start"].asInt(), 100);
    QCOMPARE(list->GetModel()->item(0)->data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Rule 00101"));
    // A refused list keeps the rows.
    Control(R"({"fail": "List", "code": 117})");
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("List").size(), 3, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 20);
}

void tst_ActRuleAppSim::enableDisableDelete_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("idList");
    QTest::newRow("enable") << "Enable" << QStringList{QStringLiteral("Switched-off webhook")} << "41";
    QTest::newRow("disable") << "Disable"
                             << QStringList{QStringLiteral("Lobby motion snapshot"),
                                            QStringLiteral("Night door alarm")}
                             << "11,12,21,22";
    QTest::newRow("delete") << "Delete"
                            << QStringList{QStringLiteral("Deleted camera"), QStringLiteral("Weekend patrol")}
                            << "31,51";
}

void tst_ActRuleAppSim::enableDisableDelete()
{
    QFETCH(QString, method);
    QFETCH(QStringList, names);
    QFETCH(QString, idList);
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    const QByteArray name = method.toLatin1();
    const auto run = [&] {
        Select(names);
        if (method == QLatin1String("Enable")) {
            QVERIFY(list->GetEnableBtn()->isEnabled());
            list->GetEnableBtn()->click();
        } else if (method == QLatin1String("Disable")) {
            QVERIFY(list->GetDisableBtn()->isEnabled());
            list->GetDisableBtn()->click();
        } else {
            const int sent = Requests(name.constData()).size();
            list->GetDeleteBtn()->click();
            BorvMsgWidget *box = ShownBoxWith(StrTable::LoadStr(StrTable::action_rule_delete_confirm));
            QVERIFY(box);
            QCOMPARE(Requests(name.constData()).size(), sent);
            emit box->SigYesClicked();
        }
    };
    // Refused first: the server's text is shown and the list reloads, unchanged.
    Control(QStringLiteral(R"({"fail": "%1", "code": 105})").arg(method).toUtf8().constData());
    const int listsBefore = Answered("List");
    run();
    QTRY_COMPARE_WITH_TIMEOUT(Requests(name.constData()).size(), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests(name.constData()).at(0)["params"]["idList"].asString()), idList);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), listsBefore + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QCOMPARE(list->GetModel()->rowCount(), 7);
    DropMsgBoxes();
    // Accepted: the current page is reloaded and the rows that stay remain selected.
    Control(QStringLiteral(R"({"fail": "%1", "code": 0})").arg(method).toUtf8().constData());
    run();
    QTRY_COMPARE_WITH_TIMEOUT(Answered(name.constData()), 2, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), listsBefore + 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    QVERIFY(!ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))));
    DropMsgBoxes();
    const Json::Value state = SimState();
    if (method == QLatin1String("Delete")) {
        QCOMPARE(state["rules"].asInt(), 5);
        QCOMPARE(list->GetModel()->rowCount(), 5);
        return;
    }
    const bool enabled = method == QLatin1String("Enable");
    for (const QString &id : idList.split(QLatin1Char(','))) {
        QCOMPARE(state["enabled"][id.toStdString()].asBool(), enabled);
    }
    QCOMPARE(list->GetListView()->selectionModel()->selectedIndexes().size(), names.size());
    for (int row = 0; row < list->GetModel()->rowCount(); ++row) {
        const QStandardItem *item = list->GetModel()->item(row);
        if (names.contains(item->data(ACTRULE_ROLE_NAME).toString())) {
            QCOMPARE(item->data(ACTRULE_ROLE_DISP_STATUS).toInt() == 1, !enabled);
        }
    }
}

void tst_ActRuleAppSim::laterTabsBuiltWhenFirstShown_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("byGetter");
    QTest::newRow("history, its tab clicked") << int(ActRuleWidget::TAB_HISTORY) << "ListHistory" << false;
    QTest::newRow("history, asked for") << int(ActRuleWidget::TAB_HISTORY) << "ListHistory" << true;
    QTest::newRow("advanced, its tab clicked") << int(ActRuleWidget::TAB_ADVANCED) << "LoadAdvanced" << false;
    QTest::newRow("advanced, asked for") << int(ActRuleWidget::TAB_ADVANCED) << "LoadAdvanced" << true;
}

// The history and advanced tabs are built when first shown or asked for, after the window's list
// has loaded; the tab bar is the same from the start, the built page is the getter's and it shows
// what a page built with the window shows.
void tst_ActRuleAppSim::laterTabsBuiltWhenFirstShown()
{
    QFETCH(int, tab);
    QFETCH(QString, method);
    QFETCH(bool, byGetter);
    const QByteArray name = method.toLatin1();
    QVERIFY(OpenList());
    BorvTabWidget *tabs = m_app->GetTabWidget();
    // A size of the user's: the opening fit follows no more, so a page's build alone could move
    // the window.
    ListOpeningFit *fit = m_app->findChild<ListOpeningFit *>();
    QVERIFY(fit);
    fit->Stop();
    const QSize windowSize = m_app->size();
    const QStringList texts{StrTable::LoadStr(StrTable::vtry_common_list),
                            StrTable::LoadStr(StrTable::action_rule_rule_history),
                            StrTable::LoadStr(StrTable::vtry_common_advanced)};
    QCOMPARE(tabs->count(), texts.size());
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->tabText(i), texts.at(i));
        QVERIFY(tabs->isTabEnabled(i));
    }
    auto *standIn = qobject_cast<BorvLazyTabPage *>(tabs->widget(tab));
    QVERIFY(standIn);
    QVERIFY(!standIn->IsBuilt());
    QCOMPARE(Requests(name.constData()).size(), 0);

    QWidget *asked = nullptr;
    if (byGetter) {
        asked = tab == ActRuleWidget::TAB_HISTORY ? static_cast<QWidget *>(m_app->GetHistoryTab())
                                                  : static_cast<QWidget *>(m_app->GetAdvancedTab());
        QVERIFY(asked);
        tabs->SetCurrentWidget(asked);
    } else {
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tab).center());
    }
    QCOMPARE(tabs->currentIndex(), tab);
    QVERIFY(standIn->IsBuilt());
    QWidget *page = tabs->GetPage(tab);
    if (asked) {
        QCOMPARE(page, asked);
    }
    QCOMPARE(page, tab == ActRuleWidget::TAB_HISTORY ? static_cast<QWidget *>(m_app->GetHistoryTab())
                                                     : static_cast<QWidget *>(m_app->GetAdvancedTab()));
    QTRY_COMPARE_WITH_TIMEOUT(Answered(name.constData()), 1, kWaitMs);
    QVERIFY(page->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page->geometry(), standIn->rect(), kWaitMs);
    if (tab == ActRuleWidget::TAB_HISTORY) {
        auto *history = m_app->GetHistoryTab();
        QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 50, kWaitMs);
        QVERIFY(!history->IsHintShown());
        QCOMPARE(history->GetPageBar()->GetPageCount(), 3);
    } else {
        LogArchiveFieldSet *form = m_app->GetAdvancedTab()->GetFieldSet();
        // The saved size differs from the form's default (128): waited for, the answer is shown; the
        // kept days equal their default (90), so they cannot tell.
        QTRY_COMPARE_WITH_TIMEOUT(form->GetSizeField()->text(), QStringLiteral("64"), kWaitMs);
        QCOMPARE(form->GetKeptDaysField()->text(), QStringLiteral("90"));
        QVERIFY(!m_app->GetAdvancedTab()->IsDirty());
    }
    // Built once: back to the list and again loads nothing more.
    tabs->setCurrentIndex(ActRuleWidget::TAB_LIST);
    tabs->setCurrentIndex(tab);
    QCOMPARE(tabs->GetPage(tab), page);
    QCOMPARE(Requests(name.constData()).size(), 1);
    // The window may grow for the rows of a page built later (the opening fit follows every list
    // it shows until the user sizes it), never shrink, and stays on the desktop.
    QCOMPARE(m_app->width(), windowSize.width());
    QVERIFY(m_app->height() >= windowSize.height());
    QVERIFY(m_dialog->geometry().contains(m_app->geometry()));
}

// The history follows the server's push: each rule the server runs is logged and pushed, and the
// shown page lists again without a refresh of the user's (nor a mask); a hidden history lists at
// its next show.
void tst_ActRuleAppSim::historyFollowsFiredRules()
{
    QVERIFY(Open());
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    ActRuleHistWidget *history = m_app->GetHistoryTab();
    m_app->GetTabWidget()->SetCurrentWidget(history);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 50, kWaitMs);
    QCOMPARE(history->GetPageBar()->GetTotalCount(), 120);
    Json::Value motion(Json::objectValue);
    motion["evtSrc"] = 0;
    motion["evtId"] = 5;
    motion["evtDevId"] = 1;
    const auto fire = [&] {
        return m_sim.Control("POST", QStringLiteral("/__sim/ruleengine/fire"), motion)["data"]["rules"].size();
    };
    QCOMPARE(fire(), 1u);
    QCOMPARE(fire(), 1u);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetPageBar()->GetTotalCount(), 122, kWaitMs);
    QCOMPARE(history->GetModel()->index(0, 2).data().toString(), QStringLiteral("Lobby motion snapshot"));
    QVERIFY(!history->GetLoadingMask()->isVisible());

    // Hidden, it lists again only when it shows.
    m_app->GetTabWidget()->setCurrentIndex(ActRuleWidget::TAB_LIST);
    QVERIFY(WebApiIdle::Wait());
    const int lists = Requests("ListHistory").size();
    QSignalSpy pushed(WebSocketNotifier::GetInstance(), &WebSocketNotifier::SigWebsocketUpdate);
    QCOMPARE(fire(), 1u);
    QTRY_VERIFY_WITH_TIMEOUT(!pushed.isEmpty(), kWaitMs);
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(Requests("ListHistory").size(), lists);
    m_app->GetTabWidget()->SetCurrentWidget(history);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetPageBar()->GetTotalCount(), 123, kWaitMs);
}

void tst_ActRuleAppSim::historyPagedClearedDownloaded()
{
    QVERIFY(Open());
    ActRuleHistWidget *history = m_app->GetHistoryTab();
    m_app->GetTabWidget()->SetCurrentWidget(history);
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 50, kWaitMs);
    QCOMPARE(history->GetPageBar()->GetPageCount(), 3);
    QVERIFY(!history->IsHintShown());
    history->GetPageBar()->SetCurrentPage(2);
    history->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(history->GetModel()->rowCount(), 20, kWaitMs);
    QCOMPARE(Requests("ListHistory").last()["params"]["start"].asInt(), 100);
    QCOMPARE(Requests("ListHistory").last()["params"]["limit"].asInt(), 50);

    // Downloaded into the download folder: the server's page for the client's language.
    QVERIFY(history->GetDownloadBtn()->isEnabled());
    history->GetDownloadBtn()->click();
    const QString file = m_home.filePath(QStringLiteral("downloads/wdxActHistory.html"));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(file), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("DownloadHistory"), 1, kWaitMs);
    QVERIFY(Requests("DownloadHistory").at(0)["params"]["lang"].isString());
    const auto pageText = [&file] {
        QFile page(file);
        return page.open(QIODevice::ReadOnly) ? page.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(pageText().contains("</html>"), kWaitMs);
    QVERIFY(pageText().contains("Night door alarm"));

    // A refused clear is told and the history stays.
    Control(R"({"fail": "DeleteHistory", "code": 105})");
    history->GetClearBtn()->click();
    QVERIFY(ShownMsgBox());
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("DeleteHistory").size(), 1, kWaitMs);
    QCOMPARE(QString::fromStdString(Requests("DeleteHistory").at(0)["params"]["idList"].asString()),
             QStringLiteral("-1"));
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(GetErrorStrId(WEBAPI_ERR_PRIVILEGE))), kWaitMs);
    QCOMPARE(SimState()["history"].asInt(), 120);
    DropMsgBoxes();
    // Cleared: the hint with its link back to the list, both buttons off.
    Control(R"({"fail": "DeleteHistory", "code": 0})");
    history->GetPageBar()->SetCurrentPage(0);
    history->GetClearBtn()->click();
    emit ShownMsgBox()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("DeleteHistory"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(history->IsHintShown(), kWaitMs);
    QCOMPARE(history->GetModel()->rowCount(), 0);
    QVERIFY(!history->GetClearBtn()->isEnabled());
    QVERIFY(!history->GetDownloadBtn()->isEnabled());
    emit history->GetHintPanel()->SigLinkActivated(QStringLiteral("#ACTRULE"));
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
}

void tst_ActRuleAppSim::advancedSavedAndRefused()
{
    QVERIFY(Open());
    ActRuleAdvWidget *advanced = m_app->GetAdvancedTab();
    LogArchiveFieldSet *form = advanced->GetFieldSet();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("LoadAdvanced"), 1, kWaitMs);
    // The size, unlike the kept days, differs from its default: it tells the answer is shown.
    QTRY_COMPARE_WITH_TIMEOUT(form->GetSizeField()->text(), QStringLiteral("64"), kWaitMs);
    QCOMPARE(form->GetKeptDaysField()->text(), QStringLiteral("90"));
    QVERIFY(!advanced->IsDirty());
    m_app->GetTabWidget()->SetCurrentWidget(advanced);
    BorvStatusWidget *status = advanced->GetBottomBar()->GetStatusWidget();

    // Refused by the form: nothing is sent, the kept days show their range beside the field,
    // which takes the focus, and the status line the general refusal.
    form->GetKeptDaysField()->setText(QStringLiteral("0"));
    advanced->SlotSave();
    QCOMPARE(Requests("SaveAdvanced").size(), 0);
    QCOMPARE(status->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QCOMPARE(ShownReasonField(advanced), static_cast<QWidget *>(form->GetKeptDaysField()));
    QVERIFY2(RefusalNamed(advanced, BorvInvalidField::NameOf(form->GetKeptDaysField())),
             qPrintable(RefusalShown(advanced)));
    QCOMPARE(advanced->window()->focusWidget(), static_cast<QWidget *>(form->GetKeptDaysField()));

    // Refused by the server: the failure is told, the edit stays and stays unsaved.
    form->GetKeptDaysField()->setText(QStringLiteral("45"));
    Control(R"({"fail": "SaveAdvanced", "code": 117})");
    advanced->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("SaveAdvanced").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ShownBoxWith(StrTable::LoadStr(StrTable::vtry_common_error_system)), kWaitMs);
    QVERIFY(!status->isVisible());
    QVERIFY(advanced->IsDirty());
    QCOMPARE(SimState()["advanced"]["log_archive_cfg"]["kept_days"].asInt(), 90);
    DropMsgBoxes();

    // Saved: the server holds the edit and the form is clean again.
    Control(R"({"fail": "SaveAdvanced", "code": 0})");
    advanced->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("SaveAdvanced"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!advanced->IsDirty(), kWaitMs);
    const Json::Value sent = Requests("SaveAdvanced").last()["params"]["log_archive_cfg"];
    QCOMPARE(sent["kept_days"].asInt(), 45);
    QCOMPARE(sent["limit_by_size"].asBool(), true);
    QCOMPARE(SimState()["advanced"]["log_archive_cfg"]["kept_days"].asInt(), 45);
    QVERIFY(status->GetTextLabel()->GetCompleteText().contains(
        StrTable::LoadStr(StrTable::vtry_common_setting_applied)));
    // A second save without edits sends nothing.
    advanced->SlotSave();
    QCOMPARE(Requests("SaveAdvanced").size(), 2);
}

void tst_ActRuleAppSim::recordingServerMaskedUntilAddons_data()
{
    QTest::addColumn<bool>("fail");
    QTest::newRow("listed") << false;
    QTest::newRow("refused") << true;
}

void tst_ActRuleAppSim::recordingServerMaskedUntilAddons()
{
    QFETCH(bool, fail);
    if (fail) {
        Control(R"({"fail": "AddOns.List", "code": 117})");
    }
    QVERIFY(Open(3));
    QVERIFY(m_app->IsMasking());
    QVERIFY(!m_app->GetRecServiceMap());
    QTRY_VERIFY_WITH_TIMEOUT(!m_app->IsMasking(), kWaitMs);
    int addonCalls = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.CMS" &&
            entry["params"]["webAPI"]["api"].asString() == "BORV.Vantory.AddOns") {
            ++addonCalls;
            QCOMPARE(entry["params"]["crvId"].asInt(), 3);
        }
    }
    QCOMPARE(addonCalls, 1);
    RecServiceMap *map = m_app->GetRecServiceMap();
    if (fail) {
        QVERIFY(!map);
    } else {
        QVERIFY(map);
        QVERIFY(map->IsEnabled(1));
        QVERIFY(map->IsEnabled(4));  // the later of the two entries
        QVERIFY(!map->IsEnabled(7));
    }
    // The window works on server 3: its list goes through the redirect.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Json::Value &entry : m_sim.Log()) {
                if (entry["params"]["webAPI"]["api"].asString() == "BORV.Vantory.ActionRule" &&
                    entry["params"]["webAPI"]["method"].asString() == "List") {
                    return true;
                }
            }
            return false;
        }(),
        kWaitMs);
}

void tst_ActRuleAppSim::ruleSelectedByNameOnceLoaded()
{
    QVERIFY(Open());
    // Asked before the first reply: waits for it, and runs once.
    m_app->GetTabWidget()->setCurrentIndex(ActRuleWidget::TAB_HISTORY);
    m_app->DelaySelectListTabRule(QStringLiteral("Night door alarm"));
    ActRuleListWidget *list = m_app->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(list->HasData(), kWaitMs);
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
    QModelIndexList selected = list->GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Night door alarm"));
    QVERIFY(list->GetEditBtn()->isEnabled());
    list->GetListView()->selectionModel()->clearSelection();
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), 2, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetLoadingMask()->isVisible(), kWaitMs);
    for (const QModelIndex &index : list->GetListView()->selectionModel()->selectedIndexes()) {
        QVERIFY(index.data(ACTRULE_ROLE_NAME).toString() != QStringLiteral("Night door alarm"));
    }

    // With unsaved advanced settings the question comes first; No keeps the tab and the edit.
    ActRuleAdvWidget *advanced = m_app->GetAdvancedTab();
    QTRY_VERIFY_WITH_TIMEOUT(Answered("LoadAdvanced") == 1, kWaitMs);
    m_app->GetTabWidget()->SetCurrentWidget(advanced);
    advanced->GetFieldSet()->GetKeptDaysField()->setText(QStringLiteral("12"));
    QVERIFY(advanced->IsDirty());
    m_app->DelaySelectListTabRule(QStringLiteral("Weekend patrol"));
    BorvMsgWidget *box = ShownMsgBox();
    QVERIFY(box);
    emit box->SigNoClicked();
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_ADVANCED));
    QVERIFY(advanced->IsDirty());
    DropMsgBoxes();
    m_app->ProcSelectListTabRule(QStringLiteral("Weekend patrol"));
    emit ShownMsgBox()->SigYesClicked();
    QCOMPARE(m_app->GetTabWidget()->currentIndex(), int(ActRuleWidget::TAB_LIST));
    QVERIFY(!advanced->IsDirty());
    selected = list->GetListView()->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().data(ACTRULE_ROLE_NAME).toString(), QStringLiteral("Weekend patrol"));
}


// ---- the rule editor and wizard ------------------------------------------------------------------

QList<Json::Value> tst_ActRuleAppSim::CallsOf(const char *api, const char *method, int crvId)
{
    QList<Json::Value> out;
    for (const Json::Value &entry : m_sim.Log()) {
        const bool redirected = entry["api"].asString() == "BORV.Vantory.CMS";
        const Json::Value &call = redirected ? entry["params"]["webAPI"] : entry;
        const std::string name = redirected ? call["method"].asString() : entry["api_method"].asString();
        const int target = redirected ? entry["params"]["crvId"].asInt() : 0;
        // The stores' own camera lists (version 8) are not the rule editor's.
        const bool editorCall = std::string(method) != "List" || std::string(api) != "BORV.Vantory.Camera" ||
                                call["params"].isMember("ownerCrvId") || call.isMember("ownerCrvId");
        if (call["api"].asString() == api && name == method && target == crvId && editorCall) {
            out << (redirected ? call : entry["params"]);
        }
    }
    return out;
}

ActRuleEditor *tst_ActRuleAppSim::OpenEditor(const QString &name)
{
    ActRuleListWidget *list = OpenList();
    if (!list) {
        return nullptr;
    }
    Select({name});
    list->SlotEdit();
    auto *editor = qobject_cast<ActRuleEditor *>(list->GetLastEditor());
    if (!editor || !QTest::qWaitFor([&] { return editor->IsLoaded() && !editor->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    return editor;
}

void tst_ActRuleAppSim::editorLoadsAndSaves()
{
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Switched-off webhook"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    // Phase one asked the host for its own cameras (the rule names no other server) and its
    // audio patterns; the pages hold the simulator's rule.
    const QList<Json::Value> cams = CallsOf("BORV.Vantory.Camera", "List", 0);
    QCOMPARE(cams.size(), 1);
    QCOMPARE(cams.first()["ownerCrvId"].asInt(), 0);
    QCOMPARE(cams.first()["blServerChecked"].asBool(), true);
    QCOMPARE(CallsOf("BORV.Vantory.AudioPattern", "List", 0).size(), 1);
    QCOMPARE(Pairs(mgr->GetCamNameIdList(0, ACTRULE_PAGE_ACTION)),
             QStringLiteral("Lobby:1,Parking Lot:2,Loading Dock:3"));
    // The presets are the PTZ app's: the Parking Lot has some, the Lobby (no PTZ settings) none.
    QVERIFY(mgr->HasPresetCap(0, 2));
    QVERIFY(!mgr->HasPresetCap(0, 1));
    QCOMPARE(mgr->GetInfoPage()->GetNameEdit()->text(), QStringLiteral("Switched-off webhook"));
    QCOMPARE(mgr->GetMultiRuleId(), 4);
    // Renamed and saved: the record goes out, the list reloads and retitles the open editor.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Webhook renamed"));
    const int lists = Answered("List");
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    const Json::Value sent = Requests("Save").at(0);
    QCOMPARE(sent["version"].asInt(), 3);
    QCOMPARE(sent["params"]["multiRuleId"].asInt(), 4);
    QTRY_VERIFY_WITH_TIMEOUT(StatusText(editor->GetBottomBar()).contains(
                                 StrTable::LoadStr(StrTable::vtry_common_setting_applied)),
                             kWaitMs);
    QVERIFY(!editor->IsMasking());
    QVERIFY(!mgr->IsDirty());
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), lists + 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetHeader()->GetTitle().endsWith(QStringLiteral(" - Webhook renamed")), kWaitMs);
    const Json::Value state = SimState();
    QVERIFY(state["ruleNames"].toStyledString().find("Webhook renamed") != std::string::npos);
    QCOMPARE(state["saved"][0]["actions"][0]["extUrl"].asString(), std::string("https://hooks.example.net/alarm"));
    // The webhook password went to the server only inside the encrypted block, and into no
    // journal line.
    QVERIFY(sent["params"].toStyledString().find("webhook-secret-991") == std::string::npos);
    QVERIFY(!sent["params"]["actions"][0].isMember("password"));
    QCOMPARE(state["sealed"][0][0].asBool(), true);
    QVERIFY(journal.Contains(QStringLiteral("Webhook renamed")));
    QVERIFY(!journal.Contains(QStringLiteral("webhook-secret-991")));
    delete editor.data();
}

void tst_ActRuleAppSim::wizardAddsRule()
{
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    list->SlotAdd();
    QPointer<ActRuleWizard> wizard = qobject_cast<ActRuleWizard *>(list->GetLastWizard());
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->IsLoaded() && !wizard->IsMasking(), kWaitMs);
    ActRulePageMgr *mgr = wizard->GetPageMgr();
    // A new rule: no presets asked, as the first camera (the Lobby, without PTZ settings) has none.
    QVERIFY(WebApiIdle::Wait());
    QCOMPARE(CallsOf("BORV.Vantory.PTZ.Patrol", "EnumPartial", 0).size(), 0);
    QCOMPARE(CallsOf("BORV.Vantory.PTZ", "ListPreset", 0).size(), 0);
    // A taken name keeps the wizard on its first page.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Weekend patrol"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_INFO));
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Added in the wizard"));
    // Scheduled: the event page is skipped.
    mgr->GetInfoPage()->GetRuleTypeCombo()->setCurrentIndex(1);
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_ACTION));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_SCHEDULE));
    const int lists = Answered("List");
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    const Json::Value params = Requests("Save").at(0)["params"];
    QCOMPARE(params["multiRuleId"].asInt(), -1);
    QCOMPARE(params["ruleType"].asInt(), 1);
    QCOMPARE(params["actSchedule"].asString(), std::string(336, '1'));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), lists + 1, kWaitMs);
    QCOMPARE(SimState()["rules"].asInt(), 8);
}

// End to end: a rule made in the wizard (a camera's event switches an I/O module's output) is
// listed back with its devices' names (valid, not "Invalid"); its event, fired at the
// simulator's rule engine, switches the output and adds the run to the history the client reads.
void tst_ActRuleAppSim::ruleMadeInTheClientRunsOnItsEvent()
{
    EnableDevices();
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    list->SlotAdd();
    QPointer<ActRuleWizard> wizard = qobject_cast<ActRuleWizard *>(list->GetLastWizard());
    QVERIFY(wizard);
    QTRY_VERIFY_WITH_TIMEOUT(wizard->IsLoaded() && !wizard->IsMasking(), kWaitMs);
    ActRulePageMgr *mgr = wizard->GetPageMgr();
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Motion raises the barrier"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_EVENT));
    EventFieldSet *event = mgr->GetEventPage()->GetEventFieldSets().first();
    QCOMPARE(event->GetCmbSource()->currentData().toInt(), int(ACTRULE_EVT_SRC_CAMERA));
    QVERIFY(!event->GetDeviceIdList().isEmpty());
    const int camera = event->GetDeviceIdList().first();
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_ACTION));
    ActionFieldSet *action = mgr->GetActionPage()->GetFieldSets().first();
    action->GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(7, -1);
    action->GetCombo(ActionFieldSet::ROW_IOMODULE)->SelectByData(8, -1);
    action->GetCombo(ActionFieldSet::ROW_ACTION)->SelectByData(10, -1);
    action->GetCombo(ActionFieldSet::ROW_DO)->SelectByData(2, -1);
    QCOMPARE(action->GetCombo(ActionFieldSet::ROW_DO)->currentText(), QStringLiteral("Barrier"));
    wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(wizard->CurrentPage(), wizard->GetPage(ACTRULE_PAGE_SCHEDULE));
    const int lists = Answered("List");
    wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(Answered("List"), lists + 1, kWaitMs);

    // Listed back as a host lists it: the devices named, the rule valid.
    Json::Value listed;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            for (const Json::Value &rule : list->GetListData()) {
                if (rule["name"].asString() == "Motion raises the barrier") {
                    listed = rule;
                }
            }
            return listed.isObject();
        }(),
        kWaitMs);
    QCOMPARE(listed["actions"][0]["actDevName"].asString(), std::string("Barrier IO"));
    QVERIFY(!listed["events"][0]["evtDevName"].asString().empty());
    QCOMPARE(ActRuleUtils::GetDispStatus(listed, false), ACTRULE_DISP_STATUS_NORMAL);

    // The camera's event, as the rule names it, fired at the rule engine.
    const Json::Value saved = listed["events"][0];
    Json::Value fired(Json::objectValue);
    fired["evtSrc"] = saved["evtSrc"];
    fired["evtId"] = saved["evtId"];
    fired["evtDevId"] = camera;
    const Json::Value ran = m_sim.Control("POST", QStringLiteral("/__sim/ruleengine/fire"), fired);
    // Every enabled rule on that event runs: the fixture's "Lobby motion snapshot" too.
    QVERIFY(ran["data"]["rules"].toStyledString().find(std::to_string(listed["id"].asInt())) != std::string::npos);
    QCOMPARE(ran["data"]["rules"].size(), 2u);
    const Json::Value outputs = m_sim.Control("GET", QStringLiteral("/__sim/digital_output"))["data"]["ports"];
    QVERIFY(outputs["iomodule"]["8"]["1"]["trigger_state"].asBool());

    // The history tab shows the run first.
    m_app->GetTabWidget()->setCurrentIndex(ActRuleWidget::TAB_HISTORY);
    ActRuleHistWidget *history = m_app->GetHistoryTab();
    QVERIFY(history);
    history->SlotRefresh();
    auto newest = [history](int row) { return history->GetModel()->index(row, 2).data().toString(); };
    QTRY_VERIFY_WITH_TIMEOUT(history->GetModel()->rowCount() > 1 &&
                                 QStringList({newest(0), newest(1)}).contains(QStringLiteral("Motion raises the barrier")),
                             kWaitMs);
    m_app->GetTabWidget()->setCurrentIndex(ActRuleWidget::TAB_LIST);
}

void tst_ActRuleAppSim::notificationRuleConfirmed_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("every channel off, Save") << R"({"noti": {}})" << true << true << true;
    QTest::newRow("every channel off, Cancel") << R"({"noti": {}})" << true << false << false;
    QTest::newRow("status refused, Save") << R"({"fail": "GetNotiServiceStatus", "code": 117})" << true << true << true;
    QTest::newRow("mail on: no question") << R"({"noti": {"enable_mail": true}})" << false << false << true;
    QTest::newRow("mobile on: no question") << R"({"noti": {"enable_mobile": true}})" << false << false << true;
}

void tst_ActRuleAppSim::notificationRuleConfirmed()
{
    QFETCH(QString, status);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    QFETCH(bool, saved);
    Control(status.toUtf8().constData());
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Lobby motion snapshot"));
    QVERIFY(editor);
    editor->GetPageMgr()->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Lobby notified"));
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(CallsOf("BORV.Vantory.Notification", "GetNotiServiceStatus", 0).size(), 1, kWaitMs);
    const QString question = StrTable::LoadStr(StrTable::action_rule_notification);
    if (asked) {
        QTRY_VERIFY_WITH_TIMEOUT(editor->GetPageMgr()->GetNotiConfirmBox(), kWaitMs);
        auto *box = qobject_cast<BorvMsgWidget *>(editor->GetPageMgr()->GetNotiConfirmBox());
        QVERIFY(box->GetMsgLabel()->text().contains(QStringLiteral("href=\"#notification\"")));
        QVERIFY(box->GetMsgLabel()->text().contains(question));
        QCOMPARE(Requests("Save").size(), 0);
        // The link opens the notification app and leaves the question open.
        QVERIFY(WindowMgr::GetInstance()->RetrieveAppListByType(APP_NOTIFICATION).isEmpty());
        emit box->SigMsgLinkClick(QStringLiteral("#notification"));
        QTRY_COMPARE_WITH_TIMEOUT(WindowMgr::GetInstance()->RetrieveAppListByType(APP_NOTIFICATION).size(), 1,
                                  kWaitMs);
        QVERIFY(editor->GetPageMgr()->GetNotiConfirmBox());
        // The choices say what they do: Save the rule as it is, or Cancel the save.
        QVERIFY(!box->GetButton(MSG_BTN_YES) && !box->GetButton(MSG_BTN_NO));
        QCOMPARE(box->GetButton(MSG_BTN_SAVE)->text(), StrTable::LoadStr(StrTable::vtry_common_common_save));
        QCOMPARE(box->GetButton(MSG_BTN_CANCEL)->text(), StrTable::LoadStr(StrTable::vtry_common_common_cancel));
        box->GetButton(yes ? MSG_BTN_SAVE : MSG_BTN_CANCEL)->click();
    }
    if (saved) {
        QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
        QCOMPARE(Requests("Save").at(0)["params"]["name"].asString(), std::string("Lobby notified"));
    } else {
        QVERIFY(WebApiIdle::Wait());
        QCOMPARE(Requests("Save").size(), 0);
        // Nothing saved, said so; the edit is still there to save later.
        QCOMPARE(StatusText(editor->GetBottomBar()), StrTable::LoadStr(StrTable::vtry_common_change_not_save));
        QCOMPARE(editor->GetPageMgr()->GetInfoPage()->GetNameEdit()->text(), QStringLiteral("Lobby notified"));
        QVERIFY(editor->GetPageMgr()->IsDirty());
        QVERIFY(!editor->IsMasking());
    }
    DropMsgBoxes();
    delete editor.data();
}

void tst_ActRuleAppSim::saveRefusalShown()
{
    Control(R"({"fail": "Save", "code": 434})");
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Weekend patrol"));
    QVERIFY(editor);
    editor->GetPageMgr()->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Weekend patrol 2"));
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Requests("Save").size(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetExistingMessageBox() && editor->GetExistingMessageBox()->isVisible(), kWaitMs);
    QVERIFY(editor->GetExistingMessageBox()->GetMsgLabel()->text().contains(
        StrTable::LoadStr(StrTable::action_rule_same_rule_exist).left(30)));
    QVERIFY(!editor->IsMasking());
    QVERIFY(editor->GetPageMgr()->IsDirty());
    QCOMPARE(SimState()["ruleNames"].toStyledString().find("Weekend patrol 2"), std::string::npos);
    DropMsgBoxes();
    delete editor.data();
}

void tst_ActRuleAppSim::recordingServersThroughRedirect()
{
    Control(R"({"addCrossRule": true})");
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Dock and yard"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    // The host lists the cameras of each server the rule names (server 3 twice).
    QList<int> owners;
    for (const Json::Value &params : CallsOf("BORV.Vantory.Camera", "List", 0)) {
        owners << params["ownerCrvId"].asInt();
    }
    std::sort(owners.begin(), owners.end());
    // And server 5's for the snapshot-server list of the speaker-group action.
    QCOMPARE(owners, QList<int>({0, 3, 3, 5}));
    QCOMPARE(Pairs(mgr->GetCamNameIdList(3, ACTRULE_PAGE_EVENT)), QStringLiteral("Gate:1001,Archive Shelf:1002"));
    QCOMPARE(Pairs(mgr->GetCamNameIdList(3, ACTRULE_PAGE_ACTION)), QStringLiteral("Gate:4,Archive Shelf:14"));
    // Server 5's speaker groups through the redirect; the action camera's presets from server 3
    // under its id there.
    QCOMPARE(CallsOf("BORV.Vantory.IPSpeaker.Group", "Enum", 5).size(), 1);
    QVERIFY(mgr->HasRecSpeakerGrpData(5));
    const QList<Json::Value> presets = CallsOf("BORV.Vantory.PTZ", "ListPreset", 3);
    QCOMPARE(presets.size(), 1);
    QCOMPARE(presets.first()["cameraId"].asInt(), 1001);
    QCOMPARE(presets.first()["version"].asInt(), 4);
    QCOMPARE(Pairs(mgr->GetReturnPosList(3, 4)),
             QStringLiteral("Gate:1,%1:-2").arg(StrTable::LoadStr(StrTable::vtry_common_common_none)));
    // Audio patterns of every recording server.
    QVERIFY(CallsOf("BORV.Vantory.AudioPattern", "List", 3).size() >= 1);
    // Door access on the host: server 5's lists fail and leave the placeholder.
    if (GlobalStore::GetAppsStatus()->IsServiceEnabled(ADDON_SERVICE(5))) {
        QCOMPARE(CallsOf("BORV.Vantory.AxisAcsCtrler", "Enum", 5).size(), 1);
        QVERIFY(mgr->HasAcsCtrlerCap(5));
        QVERIFY(mgr->GetAcsCtrlerNameIdList(5).isEmpty());
        QCOMPARE(Pairs(mgr->GetAcsCtrlerNameIdList(0)), QStringLiteral("Main controller:61,Annex controller:62"));
    }
    // On demand: another server's cameras, masked until they arrive.
    QSignalSpy camDone(mgr, &ActRulePageMgr::SigEnumRecCamCapDone);
    mgr->EnumRecCamCap(5);
    QTRY_COMPARE_WITH_TIMEOUT(camDone.count(), 1, kWaitMs);
    QCOMPARE(Pairs(mgr->GetCamNameIdList(5, ACTRULE_PAGE_EVENT)), QStringLiteral("Warehouse Aisle:2001"));
    delete editor.data();
}

void tst_ActRuleAppSim::abortedPhaseOneStillUnmasks()
{
    ActRuleListWidget *list = OpenList();
    QVERIFY(list);
    Control(R"({"hold": "Camera.List"})");
    Select({QStringLiteral("Switched-off webhook")});
    list->SlotEdit();
    QPointer<ActRuleEditor> editor = qobject_cast<ActRuleEditor *>(list->GetLastEditor());
    QVERIFY(editor);
    QTRY_COMPARE_WITH_TIMEOUT(SimState()["holding"].asInt(), 1, kWaitMs);
    // Only the held camera list is left in flight; the web-API layer aborts it.
    QTRY_COMPARE_WITH_TIMEOUT(BorvWebApiMgr::GetInstance()->GetReqIdList(false).size(), 1, kWaitMs);
    QVERIFY(editor->IsMasking());
    AbortReq(BorvWebApiMgr::GetInstance()->GetReqIdList(false).first());
    QTRY_VERIFY_WITH_TIMEOUT(editor->IsLoaded() && !editor->IsMasking(), kWaitMs);
    QVERIFY(!editor->GetPageMgr()->IsCrvCamLoaded(0));
    Control(R"({"release": true})");
    delete editor.data();
}

void tst_ActRuleAppSim::audioPatternPreview()
{
    AudioPatternThread *thread = AudioPatternThread::GetInstance();
    thread->SetMsPerSecond(1000);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    QSignalSpy patterns(&mgr, &ActRulePageMgr::SigEnumRecAdoPatternDone);
    mgr.EnumRecAdoPatternData(0);
    QTRY_VERIFY_WITH_TIMEOUT(mgr.HasAdoPatternData(0), kWaitMs);
    const ActRuleNameIdList list = mgr.GetAdoPatternList(0);
    QVERIFY(list.size() >= 2);
    auto *fieldSet = new ActionFieldSet(&parent, &mgr, 1);
    fieldSet->ResetContent();
    // The server's own audio output: the first pattern is chosen and may be played.
    fieldSet->GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(4, -1);
    BorvComboBox *patternList = fieldSet->GetCombo(ActionFieldSet::ROW_ADO_PATTERN);
    BorvImgToggleButton *toggle = fieldSet->GetAdoPlayBtn();
    QVERIFY(fieldSet->IsRowShown(ActionFieldSet::ROW_ADO_PATTERN));
    QCOMPARE(patternList->currentData().toInt(), list.first().second);
    QVERIFY(toggle->isEnabled());
    toggle->click();
    QVERIFY(toggle->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    QCOMPARE(thread->GetRequester(), static_cast<QWidget *>(fieldSet));
    QCOMPARE(thread->GetPatternInfo().id, list.first().second);
    QVERIFY(!thread->GetPatternInfo().fileName.isEmpty());
    // Another pattern stops the preview and unchecks the toggle.
    QSignalSpy stopped(thread, &AudioPatternThread::SigAudioStop);
    patternList->setCurrentIndex(1);
    QVERIFY(!toggle->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
    // Played again, it ends on its own: the stop signal unchecks the toggle.
    thread->SetMsPerSecond(50);
    toggle->click();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    QCOMPARE(thread->GetPatternInfo().id, list.at(1).second);
    QTRY_VERIFY_WITH_TIMEOUT(!toggle->isChecked(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
    QVERIFY(stopped.count() >= 1);
    // Nothing chosen: the toggle is disabled.
    patternList->setCurrentIndex(-1);
    QVERIFY(!toggle->isEnabled());
    // A field set that goes while it plays ends its playback.
    patternList->setCurrentIndex(0);
    thread->SetMsPerSecond(1000);
    toggle->click();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), kWaitMs);
    delete fieldSet;
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), kWaitMs);
}

void tst_ActRuleAppSim::actionFieldSetsOnCentralManagementHost()
{
    Control(R"({"addCrossRule": true})");
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Dock and yard"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    const QList<ActionFieldSet *> fieldSets = mgr->GetActionPage()->GetFieldSets();
    QCOMPARE(fieldSets.size(), 2);
    // Server 5 ("Warehouse NVR", status 3) is disconnected: the import said so and kept it.
    QVERIFY(editor->GetExistingMessageBox());
    QVERIFY(editor->GetExistingMessageBox()->GetMsgLabel()->text().contains(QStringLiteral("Warehouse NVR")));
    QCOMPARE(fieldSets[1]->Export()["actCrvId"].asInt(), 5);
    // The camera action on server 3, with the Server row of a central-management host.
    ActionFieldSet *camera = fieldSets[0];
    QVERIFY(camera->IsRowShown(ActionFieldSet::ROW_SERVER));
    QCOMPARE(camera->Export()["actCrvId"].asInt(), 3);
    QCOMPARE(camera->Export()["actDevId"].asInt(), 4);
    QCOMPARE(camera->GetCombo(ActionFieldSet::ROW_CAM)->currentText(), QStringLiteral("Gate"));
    DropMsgBoxes();
    // Choosing the disconnected server reports it and falls back to the connected host.
    camera->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(5, -1);
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetExistingMessageBox() && editor->GetExistingMessageBox()->isVisible(), kWaitMs);
    QCOMPARE(camera->GetCombo(ActionFieldSet::ROW_SERVER)->currentData().toInt(), 0);
    QCOMPARE(camera->GetCombo(ActionFieldSet::ROW_CAM)->currentText(), QStringLiteral("Lobby"));
    DropMsgBoxes();
    // Server 3 again: its cameras are cached, no new request.
    const int before = CallsOf("BORV.Vantory.Camera", "List", 0).size();
    camera->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(3, -1);
    QCOMPARE(camera->GetCombo(ActionFieldSet::ROW_CAM)->currentText(), QStringLiteral("Gate"));
    QCOMPARE(CallsOf("BORV.Vantory.Camera", "List", 0).size(), before);
    delete editor.data();
}

void tst_ActRuleAppSim::actionFieldSetFetchesServerCameras()
{
    // A host-only rule: choosing server 3 asks the host for that server's cameras once and fills
    // the device list when they arrive.
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Lobby motion snapshot"));
    QVERIFY(editor);
    ActionFieldSet *camera = editor->GetPageMgr()->GetActionPage()->GetFieldSets().first();
    QVERIFY(!editor->GetPageMgr()->IsCrvCamLoaded(3));
    camera->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(3, -1);
    QTRY_COMPARE_WITH_TIMEOUT(camera->GetCombo(ActionFieldSet::ROW_CAM)->currentText(), QStringLiteral("Gate"),
                              kWaitMs);
    QList<int> owners;
    for (const Json::Value &params : CallsOf("BORV.Vantory.Camera", "List", 0)) {
        owners << params["ownerCrvId"].asInt();
    }
    QCOMPARE(owners.count(3), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    delete editor.data();
}

void tst_ActRuleAppSim::phaseOneRequests_data()
{
    QTest::addColumn<QString>("ruleName");
    QTest::addColumn<QList<int>>("owners");
    QTest::addColumn<int>("speakerServer");
    QTest::addColumn<int>("presetServer");
    QTest::addColumn<int>("presetCamera");
    QTest::addColumn<int>("presetCalls");
    // A new rule: the host only; no presets of its first camera, which has none.
    QTest::newRow("new rule") << QString() << QList<int>{0} << 0 << 0 << 1 << 0;
    // Every event and camera action of the host repeats its server.
    QTest::newRow("host rule") << "Lobby motion snapshot" << QList<int>{0, 0, 0, 0} << 0 << 0 << 1 << 1;
    // The patrol of the host's PTZ camera.
    QTest::newRow("patrol rule") << "Weekend patrol" << QList<int>{0, 0, 0} << 0 << 0 << 2 << 1;
    // A camera action on server 3 whose host id the host did not list: asked as 0 there.
    QTest::newRow("rule on server 3") << "Night door alarm" << QList<int>{0, 3} << 0 << 3 << 0 << 1;
    // The speaker-group action of server 5 puts that server into its snapshot-server list on
    // import, which asks for server 5's cameras.
    QTest::newRow("rule on servers 3 and 5") << "Dock and yard" << QList<int>{0, 3, 3, 5} << 5 << 3 << 1001 << 1;
}

void tst_ActRuleAppSim::phaseOneRequests()
{
    QFETCH(QString, ruleName);
    QFETCH(QList<int>, owners);
    QFETCH(int, speakerServer);
    QFETCH(int, presetServer);
    QFETCH(int, presetCamera);
    QFETCH(int, presetCalls);
    Control(R"({"addCrossRule": true})");
    QPointer<BorvBaseWindow> window;
    if (ruleName.isEmpty()) {
        ActRuleListWidget *list = OpenList();
        QVERIFY(list);
        list->SlotAdd();
        auto *wizard = qobject_cast<ActRuleWizard *>(list->GetLastWizard());
        QVERIFY(wizard);
        window = wizard;
        QTRY_VERIFY_WITH_TIMEOUT(wizard->IsLoaded() && !wizard->IsMasking(), kWaitMs);
    } else {
        window = OpenEditor(ruleName);
        QVERIFY(window);
    }
    QList<int> sent;
    for (const Json::Value &params : CallsOf("BORV.Vantory.Camera", "List", 0)) {
        sent << params["ownerCrvId"].asInt();
    }
    std::sort(sent.begin(), sent.end());
    QCOMPARE(sent, owners);
    QCOMPARE(CallsOf("BORV.Vantory.IPSpeaker.Group", "Enum", 5).size(), speakerServer == 5 ? 1 : 0);
    // The audio patterns of the host and of each recording server.
    QCOMPARE(CallsOf("BORV.Vantory.AudioPattern", "List", 0).size(), 1);
    // The rule's camera once; the action field sets ask for the cameras they show on their own.
    QList<Json::Value> presets = CallsOf("BORV.Vantory.PTZ", "ListPreset", presetServer);
    presets.erase(std::remove_if(presets.begin(), presets.end(),
                                 [presetCamera](const Json::Value &p) { return p["cameraId"].asInt() != presetCamera; }),
                  presets.end());
    QCOMPARE(presets.size(), presetCalls);
    QCOMPARE(CallsOf("BORV.Vantory.PTZ.Patrol", "EnumPartial", presetServer).size() >= 1, presetCalls > 0);
    delete window.data();
}

void tst_ActRuleAppSim::externalTestRequests_data()
{
    QTest::addColumn<bool>("webhook");
    QTest::addColumn<int>("code");
    QTest::newRow("IFTTT sent") << false << 0;
    QTest::newRow("IFTTT unreachable") << false << 544;
    QTest::newRow("IFTTT key refused") << false << 545;
    QTest::newRow("webhook sent") << true << 0;
    QTest::newRow("webhook failed") << true << 547;
}

void tst_ActRuleAppSim::externalTestRequests()
{
    QFETCH(bool, webhook);
    QFETCH(int, code);
    const char *kind = webhook ? "Webhook" : "IFTTT";
    if (code) {
        QVERIFY(m_sim
                    .Control("POST", QStringLiteral("/__sim/externaldevice"),
                             TestSupport::ParseJsonOk(QStringLiteral(R"({"fail": "%1", "code": %2})")
                                                          .arg(QLatin1String(kind))
                                                          .arg(code)))
                    .isObject());
    }
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3);
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    auto *fieldSet = new ActionFieldSet(&parent, &mgr, 1);
    parent.show();
    fieldSet->GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(webhook ? 1 : 12, -1);
    if (webhook) {
        fieldSet->GetEdit(ActionFieldSet::ROW_URL)->setText(QStringLiteral("https://hooks.example.net/test"));
        fieldSet->GetEdit(ActionFieldSet::ROW_USER)->setText(QStringLiteral("hook"));
        fieldSet->GetEdit(ActionFieldSet::ROW_PASSWORD)->setText(QStringLiteral("hookPwSECRET"));
        fieldSet->GetCombo(ActionFieldSet::ROW_METHOD)->SelectByData(2, -1);
        fieldSet->GetEdit(ActionFieldSet::ROW_BODY)->setText(QStringLiteral("{\"door\": 1}"));
    } else {
        fieldSet->GetEdit(ActionFieldSet::ROW_KEY)->setText(QStringLiteral("iftttKeySECRET"));
        fieldSet->GetEdit(ActionFieldSet::ROW_EVENT)->setText(QStringLiteral("door_open"));
        for (ActionFieldSet::ROW row : {ActionFieldSet::ROW_VALUE1, ActionFieldSet::ROW_VALUE2, ActionFieldSet::ROW_VALUE3}) {
            fieldSet->GetEdit(row)->setText(QStringLiteral("v"));
        }
    }
    BorvSyncPanel *panel = fieldSet->GetTestPanel();
    QVERIFY(!panel->isHidden());
    panel->GetButton(0)->click();
    QCOMPARE(panel->GetSyncState(), BorvSyncPanel::SYNC_SYNCING);
    QTRY_VERIFY_WITH_TIMEOUT(panel->GetSyncState() != BorvSyncPanel::SYNC_SYNCING, kWaitMs);
    QCOMPARE(panel->GetSyncState(), code == 0 ? BorvSyncPanel::SYNC_SUCCESS : BorvSyncPanel::SYNC_IDLE);
    if (code) {
        const QString text = webhook ? StrTable::LoadStr(StrTable::action_rule_webhook_test_req_failed)
                                     : StrTable::LoadStr(GetErrorStrId(VTRY_WEBAPI_ERR_CODE(code)));
        QVERIFY(!text.isEmpty());
        // The field set is in no app window here: the box is made masked, not window-modal.
        auto boxWith = [&text]() -> BorvMsgWidget * {
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *box = qobject_cast<BorvMsgWidget *>(widget);
                if (box && box->GetMsgLabel()->text().contains(text)) {
                    return box;
                }
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(boxWith() != nullptr, kWaitMs);
        boxWith()->close();
    }
    // The form reached the server with the secret only inside the encrypted block, and no
    // journal line holds it.
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/externaldevice"), Json::Value())["data"]["calls"];
    QCOMPARE(calls.size(), 1u);
    QCOMPARE(calls[0]["kind"].asString(), std::string(kind));
    QCOMPARE(calls[0]["clear"].size(), 0u);
    QVERIFY(calls[0]["secretSeen"].asBool());
    QVERIFY(calls[0]["encrypted"].toStyledString().find(webhook ? "password" : "key") != std::string::npos);
    const Json::Value sent = calls[0]["params"];
    if (webhook) {
        QCOMPARE(QString::fromStdString(sent["extUrl"].asString()), QStringLiteral("https://hooks.example.net/test"));
        QCOMPARE(QString::fromStdString(sent["userName"].asString()), QStringLiteral("hook"));
        const Json::Value &method = sent["webhookReqMethod"];
        QCOMPARE(method.isString() ? QString::fromStdString(method.asString()) : QString::number(method.asInt()),
                 QStringLiteral("2"));
    } else {
        QCOMPARE(QString::fromStdString(sent["event"].asString()), QStringLiteral("door_open"));
    }
    QVERIFY(journal.Contains(webhook ? QStringLiteral("Test connection WEBHOOK params")
                                     : QStringLiteral("Test connection IFTTT params")));
    QVERIFY(!journal.Contains(QStringLiteral("SECRET")));
    // A reply for a field set that is gone is dropped.
    Json::Value params(Json::objectValue);
    params["event"] = "door_open";
    params["key"] = "iftttKeySECRET";
    auto *gone = new ActionFieldSet(&parent, &mgr, 2);
    mgr.TestSendReqIFTTT(gone, params);
    delete gone;
    QTRY_COMPARE_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/externaldevice"), Json::Value())["data"]["calls"].size(), 2u,
        kWaitMs);
    QVERIFY(WebApiIdle::Wait());  // the answers' callbacks have run
    QCOMPARE(panel->GetSyncState(), code == 0 ? BorvSyncPanel::SYNC_SUCCESS : BorvSyncPanel::SYNC_IDLE);
}


void tst_ActRuleAppSim::webhookUrlCalled()
{
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_WEBAPI, LOG_LEVEL_DEBUG3);
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    QWidget parent;
    ActRulePageMgr mgr(&parent, Json::Value(Json::arrayValue), QString());
    EventFieldSet set(&parent, &mgr, 1);
    set.ResetContent();
    // Switching to the webhook source without a token asks for one; the simulator's tokens
    // hold "+", "/", "&" and "=".
    set.GetCmbSource()->setCurrentIndex(set.GetCmbSource()->findData(int(ACTRULE_EVT_SRC_WEBHOOK)));
    QTRY_VERIFY_WITH_TIMEOUT(!set.GetWebhookToken().isEmpty(), kWaitMs);
    const QString token = set.GetWebhookToken();
    QVERIFY(token.contains(QLatin1Char('+')) && token.contains(QLatin1Char('/')) && token.contains(QLatin1Char('=')));
    QCOMPARE(CallsOf("BORV.Vantory.Webhook", "GenerateToken", 0).size(), 1);
    // Away and back with the token held: no second request.
    set.GetCmbSource()->setCurrentIndex(set.GetCmbSource()->findData(int(ACTRULE_EVT_SRC_EXTERNAL)));
    set.GetCmbSource()->setCurrentIndex(set.GetCmbSource()->findData(int(ACTRULE_EVT_SRC_WEBHOOK)));
    QCOMPARE(CallsOf("BORV.Vantory.Webhook", "GenerateToken", 0).size(), 1);
    // The copied URL, called as another system would, without signing in.
    set.SlotCopyWebhookUrl();
    const QString url = QApplication::clipboard()->text();
    QCOMPARE(url, set.GetUrlField()->toPlainText());
    QNetworkAccessManager net;
    QNetworkReply *reply = net.get(QNetworkRequest(QUrl(url)));
    connect(reply, &QNetworkReply::sslErrors, reply, [reply] { reply->ignoreSslErrors(); });
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), kWaitMs);
    const Json::Value answer = TestSupport::ParseJson(reply->readAll());
    reply->deleteLater();
    QVERIFY2(answer["success"].asBool(), answer.toStyledString().c_str());
    const Json::Value incoming =
        m_sim.Control("GET", QStringLiteral("/__sim/externaldevice"), Json::Value())["data"]["incoming"];
    QCOMPARE(incoming.size(), 1u);
    QCOMPARE(QString::fromStdString(incoming[0].asString()), token);
    // Neither the token nor the URL reached the journal.
    QVERIFY(!journal.Contains(token));
    QVERIFY(!journal.Contains(QString::fromLatin1(QUrl::toPercentEncoding(token))));
    // Refresh: a new token, and the next export carries it.
    set.SlotRefreshWebhookUrl();
    QTRY_VERIFY_WITH_TIMEOUT(set.GetWebhookToken() != token, kWaitMs);
    QCOMPARE(QString::fromStdString(JsonIn(set.Export(), "evtWebhookToken", "")), set.GetWebhookToken());
}

void tst_ActRuleAppSim::webhookEventSaved()
{
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Switched-off webhook"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    EventPage *page = mgr->GetEventPage();
    // A second event: a webhook with its own token, beside the rule's own events.
    page->SlotAdd();
    EventFieldSet *added = page->GetEventFieldSets().last();
    added->GetCmbSource()->setCurrentIndex(added->GetCmbSource()->findData(int(ACTRULE_EVT_SRC_WEBHOOK)));
    QTRY_VERIFY_WITH_TIMEOUT(!added->GetWebhookToken().isEmpty(), kWaitMs);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    const Json::Value events = Requests("Save").at(0)["params"]["events"];
    QCOMPARE(int(events.size()), page->GetEventFieldSetCount());
    const Json::Value last = events[events.size() - 1];
    QCOMPARE(last["evtSrc"].asInt(), 13);
    QCOMPARE(last["evtDevId"].asInt(), -1);
    // The token went only inside the encrypted block; the server put it back into its event.
    const std::string token = added->GetWebhookToken().toStdString();
    QVERIFY(Requests("Save").at(0)["params"].toStyledString().find(token) == std::string::npos);
    QVERIFY(!last.isMember("evtWebhookToken"));
    const Json::Value state = SimState();
    const Json::Value sealed = state["sealedTokens"][state["sealedTokens"].size() - 1];
    QCOMPARE(int(sealed.size()), page->GetEventFieldSetCount());
    QCOMPARE(sealed[sealed.size() - 1].asBool(), true);
    const Json::Value saved = state["saved"][state["saved"].size() - 1]["events"];
    QCOMPARE(saved[saved.size() - 1]["evtWebhookToken"].asString(), token);
    delete editor.data();
}

void tst_ActRuleAppSim::eventTabShowsTheRuleEvents()
{
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Lobby motion snapshot"));
    QVERIFY(editor);
    BorvTabWidget *tabs = editor->GetTabWidget();
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    QCOMPARE(tabs->currentIndex(), 1);
    EventPage *page = editor->GetPageMgr()->GetEventPage();
    QCOMPARE(tabs->currentWidget(), static_cast<QWidget *>(page));
    // The rule's two camera events, each with its camera and event.
    const QList<EventFieldSet *> sets = page->GetEventFieldSets();
    QCOMPARE(sets.size(), 2);
    QCOMPARE(sets[0]->GetDeviceIdList(), QList<int>{1});
    QCOMPARE(sets[0]->GetEventId(), 5);
    QCOMPARE(sets[1]->GetDeviceIdList(), QList<int>{2});
    QCOMPARE(sets[1]->GetEventId(), 8);
    // Camera 2 reports neither tampering detection nor digital inputs: those events are not offered.
    QVERIFY(sets[1]->GetCmbEvent()->findData(7) < 0);
    QVERIFY(sets[1]->GetCmbEvent()->findData(6) < 0);
    QVERIFY(sets[0]->GetCmbEvent()->findData(7) >= 0);
    QVERIFY(!editor->IsMasking());
    delete editor.data();
}

void tst_ActRuleAppSim::EnableDevices(const QList<int> &withoutCounts)
{
    Json::Value body = TestSupport::ParseJsonOk(QStringLiteral(R"({"enabled": true, "withoutCounts": []})"));
    for (int module : withoutCounts) {
        body["withoutCounts"].append(module);
    }
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/actionrule/devices"), body).isObject());
    // The add-ons of the signed-in session (door access, speakers, ...), and the I/O modules
    // that the switch enabled for later sign-ins.
    GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE(16), true);
}

void tst_ActRuleAppSim::deviceRuleActionsFromTheSimulator()
{
    EnableDevices();
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Gate and doors"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    // Phase one asked the host for its I/O modules and the doors of the host and of server 3.
    int moduleLists = 0;
    for (const Json::Value &params : CallsOf("BORV.Vantory.IOModule", "Enum", 0)) {
        moduleLists += params.isMember("blFromList") ? 0 : 1;  // not the source store's
    }
    QCOMPARE(moduleLists, 1);
    QCOMPARE(CallsOf("BORV.Vantory.AxisAcsCtrler", "ListDoor", 0).size(), 1);
    QCOMPARE(CallsOf("BORV.Vantory.AxisAcsCtrler", "ListDoor", 3).size(), 1);
    const QList<ActionFieldSet *> sets = mgr->GetActionPage()->GetFieldSets();
    QCOMPARE(sets.size(), 5);
    // 1: output 2 of the host's Barrier IO.
    ActionFieldSet *gate = sets[0];
    QVERIFY(gate->IsRowShown(ActionFieldSet::ROW_IOMODULE));
    QVERIFY(!gate->IsRowShown(ActionFieldSet::ROW_CAM));
    QCOMPARE(ComboEntries(gate->GetCombo(ActionFieldSet::ROW_IOMODULE)),
             QStringLiteral("Barrier IO:8,Spare IO:9,Lobby IO:21"));
    QCOMPARE(gate->GetCombo(ActionFieldSet::ROW_IOMODULE)->currentData().toInt(), 8);
    QCOMPARE(ComboEntries(gate->GetCombo(ActionFieldSet::ROW_ACTION)),
             QStringLiteral("Activate digital output:10,Deactivate digital output:14"));
    QVERIFY(gate->IsRowShown(ActionFieldSet::ROW_DO));
    QCOMPARE(ComboEntries(gate->GetCombo(ActionFieldSet::ROW_DO)), QStringLiteral("Barrier:2,Warning light:3"));
    QCOMPARE(gate->GetCombo(ActionFieldSet::ROW_DO)->currentData().toInt(), 2);
    QVERIFY(gate->IsRowShown(ActionFieldSet::ROW_DURATION));
    QCOMPARE(gate->GetEdit(ActionFieldSet::ROW_DURATION)->text(), QStringLiteral("20"));
    // 2: unlock the host's Front door.
    ActionFieldSet *front = sets[1];
    QVERIFY(front->IsRowShown(ActionFieldSet::ROW_DOOR));
    QCOMPARE(ComboEntries(front->GetCombo(ActionFieldSet::ROW_DOOR)),
             QStringLiteral("Front door:101,Back door:102,Store room:103"));
    QCOMPARE(front->GetCombo(ActionFieldSet::ROW_DOOR)->currentData().toInt(), 101);
    QCOMPARE(front->GetCombo(ActionFieldSet::ROW_ACTION)->currentData().toInt(), 20);
    QVERIFY(!front->IsRowShown(ActionFieldSet::ROW_DO));
    // 3: Dock IO of server 3, listed by the host under its host id, its ports under its id there.
    ActionFieldSet *dock = sets[2];
    QCOMPARE(dock->GetCombo(ActionFieldSet::ROW_SERVER)->currentData().toInt(), 3);
    QCOMPARE(ComboEntries(dock->GetCombo(ActionFieldSet::ROW_IOMODULE)), QStringLiteral("Dock IO:22"));
    QCOMPARE(dock->GetCombo(ActionFieldSet::ROW_ACTION)->currentData().toInt(), 14);
    QCOMPARE(ComboEntries(dock->GetCombo(ActionFieldSet::ROW_DO)), QStringLiteral("Dock light:2"));
    QCOMPARE(dock->GetTimeUnitCombo()->currentData().toInt(), 2);
    // 4: lock server 3's Dock door.
    ActionFieldSet *dockDoor = sets[3];
    QCOMPARE(ComboEntries(dockDoor->GetCombo(ActionFieldSet::ROW_DOOR)), QStringLiteral("Dock door:7"));
    QCOMPARE(dockDoor->GetCombo(ActionFieldSet::ROW_ACTION)->currentData().toInt(), 19);
    // 5: a pattern on server 3's speaker group.
    ActionFieldSet *speakers = sets[4];
    QCOMPARE(ComboEntries(speakers->GetCombo(ActionFieldSet::ROW_SPEAKER)), QStringLiteral("Dock speakers:6"));
    QVERIFY(speakers->IsRowShown(ActionFieldSet::ROW_ADO_PATTERN));
    QCOMPARE(speakers->GetCombo(ActionFieldSet::ROW_ADO_PATTERN)->currentData().toInt(), 201);
    for (ActionFieldSet *set : sets) {
        QVERIFY2(!set->IsLocked(), qPrintable(QString::number(set->GetIdx())));
        QVERIFY(!set->IsDirty());
    }
    QVERIFY(!editor->GetExistingMessageBox());
    // Saved unchanged: each action in the save form, with the devices and items it was read with.
    mgr->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate and doors saved"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_COMPARE_WITH_TIMEOUT(Answered("Save"), 1, kWaitMs);
    const Json::Value saved = SimState()["saved"][0]["actions"];
    QCOMPARE(saved.size(), 5u);
    const int expected[5][5] = {{7, 0, 8, 10, 2}, {2, 0, 101, 20, -1}, {7, 3, 22, 14, 2}, {2, 3, 7, 19, -1},
                                {10, 3, 6, 9, 201}};
    for (Json::ArrayIndex i = 0; i < saved.size(); ++i) {
        const Json::Value &action = saved[i];
        const QList<int> got{action["actSrc"].asInt(), action["actCrvId"].asInt(), action["actDevId"].asInt(),
                             action["actId"].asInt(), action["actItemId"].asInt()};
        const QList<int> want(std::begin(expected[i]), std::end(expected[i]));
        QCOMPARE(got, want);
    }
    QCOMPARE(QString::fromStdString(saved[0]["actTimeDur"].asString()), QStringLiteral("20"));
    QVERIFY(!journal.Contains(QStringLiteral("Failed to parse IOModule cap")));
    delete editor.data();
}

void tst_ActRuleAppSim::ioModuleActionsPerModule_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("module");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("outputs");
    QTest::addColumn<bool>("capParsed");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("withoutCounts");  // the module's record without "DINum" and "DONum"
    // Two outputs and "DONum" 2: both actions, both outputs.
    QTest::newRow("Barrier IO") << 0 << 8 << "Activate digital output:10,Deactivate digital output:14"
                              << "Barrier:2,Warning light:3" << true << false << false;
    // "DONum" 0: neither output action is offered.
    QTest::newRow("Spare IO") << 0 << 9 << QString() << QString() << true << true << false;
    // "DONum" 1, its siren.
    QTest::newRow("Lobby IO") << 0 << 21 << "Activate digital output:10,Deactivate digital output:14" << "Siren:2"
                              << true << false << false;
    // No "DONum" in the record, but its port list names an output (its siren): the actions lead
    // to that output.
    QTest::newRow("Lobby IO without DONum") << 0 << 21 << "Activate digital output:10,Deactivate digital output:14"
                                            << "Siren:2" << false << false << true;
    // A module of recording server 3: its record is the one filed under its id there.
    QTest::newRow("Dock IO on server 3") << 3 << 22 << "Activate digital output:10,Deactivate digital output:14"
                                         << "Dock light:2" << true << false << false;
}

void tst_ActRuleAppSim::ioModuleActionsPerModule()
{
    QFETCH(int, server);
    QFETCH(int, module);
    QFETCH(QString, actions);
    QFETCH(QString, outputs);
    QFETCH(bool, capParsed);
    QFETCH(bool, locked);
    QFETCH(bool, withoutCounts);
    EnableDevices(withoutCounts ? QList<int>{module} : QList<int>{});
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Gate and doors"));
    QVERIFY(editor);
    ActionFieldSet *set = editor->GetPageMgr()->GetActionPage()->GetFieldSets().first();
    // Another module chosen in the list: the actions and outputs follow it.
    set->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(server, -1);
    set->GetCombo(ActionFieldSet::ROW_IOMODULE)->SelectByData(module, -1);
    QCOMPARE(set->GetCombo(ActionFieldSet::ROW_IOMODULE)->currentData().toInt(), module);
    QCOMPARE(ComboEntries(set->GetCombo(ActionFieldSet::ROW_ACTION)), actions);
    QCOMPARE(set->IsRowShown(ActionFieldSet::ROW_DO), !actions.isEmpty());
    if (!actions.isEmpty()) {
        QCOMPARE(ComboEntries(set->GetCombo(ActionFieldSet::ROW_DO)), outputs);
    }
    QCOMPARE(set->IsLocked(), locked);
    // A rule read with an output action on that module: the actions its record allows.
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    Json::Value record = TestSupport::ParseJsonOk(QStringLiteral(
        R"({"id": 81, "actSrc": 7, "actId": 10, "actDevEnable": true, "enabled": true, "status": 0,
            "actTimeDur": 5, "actTimeUnit": 1, "actItem": {"id": 2}})"));
    record["actCrvId"] = server;
    record["actDevId"] = module;
    set->Import(record);
    QCOMPARE(set->GetCombo(ActionFieldSet::ROW_IOMODULE)->currentData().toInt(), module);
    QCOMPARE(ComboEntries(set->GetCombo(ActionFieldSet::ROW_ACTION)), actions);
    QCOMPARE(journal.Contains(QStringLiteral("Failed to parse IOModule cap")), !capParsed);
    QCOMPARE(set->IsRowShown(ActionFieldSet::ROW_DO), !actions.isEmpty());
    if (!actions.isEmpty()) {
        QCOMPARE(ComboEntries(set->GetCombo(ActionFieldSet::ROW_DO)), outputs);
    }
    QCOMPARE(set->IsLocked(), locked);
    delete editor.data();
}

void tst_ActRuleAppSim::doorActionsPerServer_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<QString>("doors");
    QTest::addColumn<int>("serverAfter");
    QTest::addColumn<bool>("disconnectShown");
    QTest::newRow("host") << 0 << "Front door:101,Back door:102,Store room:103" << 0 << false;
    QTest::newRow("server 3") << 3 << "Dock door:7" << 3 << false;
    // Server 5 is disconnected: the message, and the host's doors again.
    QTest::newRow("disconnected server 5") << 5 << "Front door:101,Back door:102,Store room:103" << 0 << true;
}

void tst_ActRuleAppSim::doorActionsPerServer()
{
    QFETCH(int, server);
    QFETCH(QString, doors);
    QFETCH(int, serverAfter);
    QFETCH(bool, disconnectShown);
    EnableDevices();
    // A rule that names no door: the doors of the chosen server are fetched when it is chosen.
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Lobby motion snapshot"));
    QVERIFY(editor);
    ActRulePageMgr *mgr = editor->GetPageMgr();
    ActionFieldSet *set = mgr->GetActionPage()->GetFieldSets().first();
    set->GetCombo(ActionFieldSet::ROW_SRC)->SelectByData(2, -1);
    QVERIFY(set->IsRowShown(ActionFieldSet::ROW_SERVER));
    QVERIFY(set->IsRowShown(ActionFieldSet::ROW_DOOR));
    set->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(server, -1);
    QTRY_COMPARE_WITH_TIMEOUT(ComboEntries(set->GetCombo(ActionFieldSet::ROW_DOOR)), doors, kWaitMs);
    QCOMPARE(set->GetCombo(ActionFieldSet::ROW_SERVER)->currentData().toInt(), serverAfter);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QCOMPARE(editor->GetExistingMessageBox() != nullptr, disconnectShown);
    if (disconnectShown) {
        QVERIFY(editor->GetExistingMessageBox()->GetMsgLabel()->text().contains(QStringLiteral("Warehouse NVR")));
    }
    QCOMPARE(ComboEntries(set->GetCombo(ActionFieldSet::ROW_ACTION)), QStringLiteral("Access:18,Lock:19,Unlock:20"));
    QCOMPARE(set->GetCombo(ActionFieldSet::ROW_DOOR)->currentIndex(), 0);
    QVERIFY(!set->IsLocked());
    const Json::Value exported = set->Export();
    QCOMPARE(exported["actCrvId"].asInt(), serverAfter);
    QCOMPARE(exported["actDevId"].asInt(), set->GetCombo(ActionFieldSet::ROW_DOOR)->currentData().toInt());
    DropMsgBoxes();
    delete editor.data();
}

void tst_ActRuleAppSim::cameraActionsPerCapabilityRecord_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<int>("camera");
    QTest::addColumn<QString>("actions");
    QTest::addColumn<bool>("capParsed");
    // Auto pan, audio output; no presets (no PTZ settings), no object tracking; not an intercom.
    // Its record counts an output ("DONum" 1), but the camera list gives it none to switch: no
    // output action.
    QTest::newRow("Lobby") << 0 << 1 << "3,13,4,7,9,1,2,21" << true;
    // The PTZ camera: its presets and patrols, audio output.
    QTest::newRow("Parking Lot") << 0 << 2 << "3,13,4,5,6,9,1,2,21" << true;
    // Object tracking, no presets, no auto pan, no audio output, no output.
    QTest::newRow("Hall Stream") << 0 << 16 << "3,13,4,8,1,2,21" << true;
    // An intercom without presets (and, as the Lobby camera, no listed output).
    QTest::newRow("Loading Dock") << 0 << 3 << "3,13,4,9,1,2,17,21" << true;
    // Server 3's record lacks "autoPan", "objTrack" and "DONum": every camera action is offered
    // but the output actions, as no output is listed.
    QTest::newRow("Gate on server 3") << 3 << 4 << "3,13,4,5,6,7,8,9,1,2,17,21" << false;
}

void tst_ActRuleAppSim::cameraActionsPerCapabilityRecord()
{
    QFETCH(int, server);
    QFETCH(int, camera);
    QFETCH(QString, actions);
    QFETCH(bool, capParsed);
    EnableDevices();
    QPointer<ActRuleEditor> editor = OpenEditor(QStringLiteral("Lobby motion snapshot"));
    QVERIFY(editor);
    ActionFieldSet *set = editor->GetPageMgr()->GetActionPage()->GetFieldSets().first();
    JournalCapture journal;
    journal.Configurer()->SetLevel(LOG_CATEG_ACTRULE, LOG_LEVEL_DEBUG3);
    set->GetCombo(ActionFieldSet::ROW_SERVER)->SelectByData(server, -1);
    QTRY_VERIFY_WITH_TIMEOUT(set->GetCombo(ActionFieldSet::ROW_CAM)->findData(camera) >= 0, kWaitMs);
    set->GetCombo(ActionFieldSet::ROW_CAM)->SelectByData(camera, -1);
    QCOMPARE(set->GetCombo(ActionFieldSet::ROW_CAM)->currentData().toInt(), camera);
    QCOMPARE(ComboCodes(set->GetCombo(ActionFieldSet::ROW_ACTION)), actions);
    QCOMPARE(journal.Contains(QStringLiteral("Failed to parse cam cap")), !capParsed);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    delete editor.data();
}

void tst_ActRuleAppSim::opensShowingEveryRow_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1366x768") << QSize(1366, 768);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// Opened without a size of the user's, the window shows every row of its list (on a screen too
// low for them, as many as the desktop's height holds) and fits the desktop.
void tst_ActRuleAppSim::opensShowingEveryRow()
{
    QFETCH(QSize, screen);
    UseScreen(screen);
    BorvBaseWindow *window =
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_ACTION_RULE, 0, nullptr);
    m_app = qobject_cast<ActRuleWidget *>(window);
    QVERIFY(m_app);
    m_app->Show(nullptr);
    QAbstractItemView *list = m_app->GetListTab()->GetListView();
    QTRY_VERIFY_WITH_TIMEOUT(list->model() && list->model()->rowCount() > 0 && !m_app->IsMasking(), kWaitMs);
    QCoreApplication::processEvents();
    const int row = list->sizeHintForRow(0);
    QVERIFY(row > 0);
    const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
    // A window that opens no larger than the desktop leaves room around it.
    constexpr int kMargin = 10;
    QVERIFY(desktop.contains(m_app->geometry()));
    const int rows = ListOpeningFit::RowsHeight(list, QWIDGETSIZE_MAX);
    QVERIFY(rows >= row);
    QVERIFY2(list->viewport()->height() >= rows || m_app->height() >= desktop.height() - 2 * kMargin,
             qPrintable(QStringLiteral("%1 px for rows of %2 px in a window %3 px high")
                            .arg(list->viewport()->height())
                            .arg(rows)
                            .arg(m_app->height())));
    // Wide enough for every rule's name, bold, and its status label after it (the simulator's
    // longest name was cut at the window's least width with room left on the desktop).
    auto *delegate = qobject_cast<BorvListDelegate *>(list->itemDelegate());
    QVERIFY(delegate);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, list->viewport()->width(), row);
    QFont bold = list->font();
    bold.setWeight(QFont::Bold);
    bold.setPixelSize(GetSkinInstance()->GetInt(SKIN_MODULE::GENERAL, SKIN_GENERAL::FONT_SIZE_NORMAL));
    QFont normal = bold;
    normal.setWeight(QFont::Normal);
    for (int i = 0; i < list->model()->rowCount(); ++i) {
        const QModelIndex index = list->model()->index(i, 0);
        const QString name = index.data(ACTRULE_ROLE_NAME).toString();
        const QString label = ActRuleListDelegate::StatusLabel(index.data(ACTRULE_ROLE_DISP_STATUS).toInt());
        const int need =
            QFontMetrics(bold).horizontalAdvance(name) +
            (label.isEmpty() ? 0 : QFontMetrics(normal).horizontalAdvance(QStringLiteral(" - ") + label));
        const int shown = delegate->GetTitleRect(option, index).width();
        QVERIFY2(shown >= need,
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, its title has %3 in a window %4 px wide")
                                .arg(name)
                                .arg(need)
                                .arg(shown)
                                .arg(m_app->width())));
    }
}

void tst_ActRuleAppSim::UseScreen(const QSize &screen)
{
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = new FakeMainDialog({QRect(QPoint(0, 0), screen)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

QTEST_MAIN(tst_ActRuleAppSim)
#include "tst_ActRuleAppSim.moc"
