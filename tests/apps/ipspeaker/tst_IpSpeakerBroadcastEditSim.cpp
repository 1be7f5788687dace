// The broadcast editor and its add wizard against the simulator, as an administrator uses them:
// the applied target and its devices are one choice across the Information and Devices pages,
// changed in either order, kept through every page switch (no question between the pages) and a
// revert of the information page, and saved together; an empty target is refused on the devices
// page with its rule beside the table (window and wizard, both targets); "Times" out of range
// names its range; a save the server refuses says the text of its code, else the server's own
// words, else the general failure, and keeps the window open with the changes.
#include <QtTest>

#include <QApplication>
#include <QPointer>
#include <QStandardItem>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>

#include "RecSimSession.h"

#include "apps/AppRegistrar.h"
#include "apps/ipspeaker/IpSpeakerAddBroadcastWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "apps/ipspeaker/IpSpeakerBroadcastWidget.h"
#include "apps/ipspeaker/IpSpeakerWidget.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/FunctionBase.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

using TestSupport::kWaitMs;
using TestSupport::ParseJsonOk;

namespace IpSpeakerBroadcastEditSimFile {

constexpr int kInfoTab = 0;
constexpr int kSettingTab = 1;
constexpr int kDevicesTab = 2;

// A left press on a tab as the user makes it (the tab widget checks its pages on presses).
void ClickTab(BorvTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// The message boxes that show now, over any window.
QList<BorvMsgWidget *> Boxes()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            if (box->isVisible()) {
                boxes << box;
            }
        }
    }
    return boxes;
}

int ShownBoxes()
{
    return Boxes().size();
}

void CloseBoxes()
{
    for (BorvMsgWidget *box : Boxes()) {
        box->close();
    }
}

QString StatusOf(BorvBottomBar *bar)
{
    return bar->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

bool Checked(IpSpeakerBroadcastPageDevice *page, int id)
{
    QStandardItem *item = page->GetCheckItem(id);
    return item && item->data(Qt::DisplayRole).toBool();
}

// A tick of a row's Apply box as the delegate makes it.
void Tick(IpSpeakerBroadcastPageDevice *page, QStandardItem *apply, bool on)
{
    QVERIFY(apply);
    apply->setData(on, Qt::DisplayRole);
    page->SlotUpdateChecked(page->GetProxy()->mapFromSource(apply->index()));
}

}  // namespace IpSpeakerBroadcastEditSimFile

using namespace IpSpeakerBroadcastEditSimFile;

class tst_IpSpeakerBroadcastEditSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void targetAndDevicesBothWays();
    void revertKeepsSavedTargets();
    void emptyTargetRefused_data();
    void emptyTargetRefused();
    void timesRangeNamed_data();
    void timesRangeNamed();
    void refusedSaveSaysWhy_data();
    void refusedSaveSaysWhy();
    void firstAllSpeakersTickHides();

private:
    bool Open();
    void Close();
    Json::Value BcState()
    {
        return m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker_broadcast"), Json::Value())["data"];
    }
    // The edit window of task id, opened from its row, patterns loaded.
    IpSpeakerBroadcastEditorWin *Edit(int id);
    IpSpeakerAddBroadcastWizard *Add();

    QTemporaryDir m_home;
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
    QPointer<IpSpeakerWidget> m_window;
};

void tst_IpSpeakerBroadcastEditSim::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.filePath(QStringLiteral("settings")));
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    QVERIFY(Open());
}

void tst_IpSpeakerBroadcastEditSim::cleanupTestCase()
{
    Close();
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool tst_IpSpeakerBroadcastEditSim::Open()
{
    RecSimSession::SignIn(m_sim, "admin", false);
    if (QTest::currentTestFailed() || !RecSimSession::OpenPushSocket(m_sim, kWaitMs)) {
        return false;
    }
    GlobalStore::GetAppsStatus()->ImportSessionServiceStatus();
    GlobalStore::GetServerList()->RetranslateUi();
    // The speakers the tasks name: the host's and its recording servers' fleet.
    if (!m_sim.Control("POST", QStringLiteral("/__sim/ipspeaker"), ParseJsonOk(R"({"fleet": true})"))["success"].asBool()) {
        return false;
    }
    const Json::Value state = m_sim.Control("GET", QStringLiteral("/__sim/ipspeaker"), Json::Value())["data"];
    Json::Value speakers(Json::objectValue);
    speakers["ipSpeakers"] = state["speakers"];
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(speakers, true);
    Json::Value groups(Json::objectValue);
    groups["ipSpeakerGrps"] = state["groups"];
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(groups, true);
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
    m_window = qobject_cast<IpSpeakerWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_IP_SPEAKER, 0, nullptr));
    if (!m_window) {
        return false;
    }
    m_window->Show(nullptr);
    m_window->SetCurTab(IpSpeakerWidget::kBroadcastTab);
    IpSpeakerBroadcastWidget *tab = m_window->GetIpSpeakerBroadcastWidget();
    return QTest::qWaitFor([tab] { return tab->GetTaskCount() == 7; }, kWaitMs) &&
           QTest::qWaitFor([this] { return !m_window->IsMasking(); }, kWaitMs);
}

void tst_IpSpeakerBroadcastEditSim::Close()
{
    if (!m_dialog) {
        return;
    }
    CloseBoxes();
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *app = qobject_cast<BorvAppWindow *>(widget)) {
            app->close();
        }
    }
    FunctionBase::WaitForAllJobs();
    QTest::qWait(50);
    WebSocketNotifier::GetInstance()->DeActivate();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

IpSpeakerBroadcastEditorWin *tst_IpSpeakerBroadcastEditSim::Edit(int id)
{
    IpSpeakerBroadcastWidget *tab = m_window->GetIpSpeakerBroadcastWidget();
    if (!tab->SelectTask(id)) {
        return nullptr;
    }
    tab->GetEditButton()->click();
    auto *editor = qobject_cast<IpSpeakerBroadcastEditorWin *>(tab->GetLastWindow());
    if (!editor || !QTest::qWaitFor([editor] { return !editor->IsMasking(); }, kWaitMs)) {
        return nullptr;
    }
    editor->show();
    if (!QTest::qWaitForWindowExposed(editor)) {
        return nullptr;
    }
    return editor;
}

IpSpeakerAddBroadcastWizard *tst_IpSpeakerBroadcastEditSim::Add()
{
    IpSpeakerBroadcastWidget *tab = m_window->GetIpSpeakerBroadcastWidget();
    tab->GetAddButton()->click();
    auto *wizard = qobject_cast<IpSpeakerAddBroadcastWizard *>(tab->GetLastWindow());
    if (!wizard) {
        return nullptr;
    }
    IpSpeakerBroadcastPageInfo *info = wizard->GetPageMgr()->GetBuiltInfoPage();
    if (!QTest::qWaitFor([wizard, info] { return !wizard->IsMasking() && info->GetPatternCombo()->count() > 0; },
                         kWaitMs)) {
        return nullptr;
    }
    return wizard;
}

void tst_IpSpeakerBroadcastEditSim::targetAndDevicesBothWays()
{
    // Task 1 plays on the host's speaker 41 and recording server 5's speaker 42.
    QPointer<IpSpeakerBroadcastEditorWin> editor = Edit(1);
    QVERIFY(editor);
    IpSpeakerBroadcastPageMgr *mgr = editor->GetPageMgr();
    IpSpeakerBroadcastPageInfo *info = mgr->GetBuiltInfoPage();
    IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
    BorvTabWidget *tabs = editor->GetTabs();
    QVERIFY(Checked(device, 41) && Checked(device, 42));

    // Target first: a group on Information, then the Devices tab, without a question.
    info->GetTargetCombo()->SelectByData(1, -1);
    ClickTab(tabs, kDevicesTab);
    QCOMPARE(tabs->currentIndex(), kDevicesTab);
    QCOMPARE(ShownBoxes(), 0);
    Tick(device, device->GetCheckItem(51), true);
    // Back to Information: the target stays, and so does the group.
    ClickTab(tabs, kInfoTab);
    QCOMPARE(tabs->currentIndex(), kInfoTab);
    QCOMPARE(ShownBoxes(), 0);
    QVERIFY(info->IsAppliedGroupSpeaker());
    // The other target and back: each keeps its own choice.
    info->GetTargetCombo()->SelectByData(0, -1);
    QVERIFY(Checked(device, 41) && Checked(device, 42));
    info->GetTargetCombo()->SelectByData(1, -1);
    QVERIFY(Checked(device, 51));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->IsDirty(), kWaitMs);
    Json::Value saved = BcState()["tasks"][0];
    QCOMPARE(saved["applied_target"].asInt(), 1);
    QCOMPARE(saved["device_ids"].asString(), std::string("51"));

    // Devices first: speakers again, their tab left for Information and the target changed there.
    ClickTab(tabs, kInfoTab);
    info->GetTargetCombo()->SelectByData(0, -1);
    ClickTab(tabs, kDevicesTab);
    QCOMPARE(ShownBoxes(), 0);
    Tick(device, device->GetCheckItem(41), false);
    Tick(device, device->GetCheckItem(44), true);
    ClickTab(tabs, kSettingTab);
    ClickTab(tabs, kInfoTab);
    QCOMPARE(ShownBoxes(), 0);
    QVERIFY(!info->IsAppliedGroupSpeaker());
    QVERIFY(!Checked(device, 41) && Checked(device, 42) && Checked(device, 44));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!mgr->IsDirty(), kWaitMs);
    saved = BcState()["tasks"][0];
    QCOMPARE(saved["applied_target"].asInt(), 0);
    // The host's speakers first, then each recording server's.
    QCOMPARE(saved["device_ids"].asString(), std::string("44,42"));
    // Nothing changed since: Close asks nothing.
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QCOMPARE(ShownBoxes(), 0);
}

void tst_IpSpeakerBroadcastEditSim::revertKeepsSavedTargets()
{
    // Task 7 plays on 42 and every speaker of server 3; the information page reverted after a
    // change of target (as a Yes to a question about leaving it did) brings them back, ticked, and
    // leaves nothing to ask.
    QPointer<IpSpeakerBroadcastEditorWin> editor = Edit(7);
    QVERIFY(editor);
    IpSpeakerBroadcastPageMgr *mgr = editor->GetPageMgr();
    IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
    auto bothTicked = [device] {
        return Checked(device, 42) && device->GetAllSpeakersItem(3) &&
               device->GetAllSpeakersItem(3)->data(Qt::DisplayRole).toBool();
    };
    QVERIFY(bothTicked());
    mgr->GetBuiltInfoPage()->GetTargetCombo()->SelectByData(1, -1);
    QVERIFY(mgr->IsDirty());
    mgr->GetBuiltInfoPage()->Revert();
    QVERIFY(bothTicked());
    QVERIFY(!mgr->IsDirty());
    editor->GetButton(BOTTOM_BTN_CLOSE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(!editor, kWaitMs);
    QCOMPARE(ShownBoxes(), 0);
}

void tst_IpSpeakerBroadcastEditSim::emptyTargetRefused_data()
{
    QTest::addColumn<bool>("wizard");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("shown");
    QTest::newRow("editor, speakers") << false << 0 << "Speakers: Please select at least one speaker.";
    QTest::newRow("editor, group") << false << 1 << "Speaker group: Please select a speaker group.";
    QTest::newRow("wizard, speakers") << true << 0 << "Speakers: Please select at least one speaker.";
    QTest::newRow("wizard, group") << true << 1 << "Speaker group: Please select a speaker group.";
}

void tst_IpSpeakerBroadcastEditSim::emptyTargetRefused()
{
    QFETCH(bool, wizard);
    QFETCH(int, target);
    QFETCH(QString, shown);
    const int saves = BcState()["calls"]["Save"].asInt();
    if (!wizard) {
        QPointer<IpSpeakerBroadcastEditorWin> editor = Edit(1);
        QVERIFY(editor);
        IpSpeakerBroadcastPageMgr *mgr = editor->GetPageMgr();
        IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
        mgr->GetBuiltInfoPage()->GetTargetCombo()->SelectByData(target, -1);
        // Task 1 as the first test left it or as the fixture has it.
        for (int id : {41, 42, 44}) {
            if (Checked(device, id)) {
                Tick(device, device->GetCheckItem(id), false);
            }
        }
        editor->GetTabs()->setCurrentIndex(kInfoTab);
        editor->GetButton(BOTTOM_BTN_SAVE)->click();
        QCOMPARE(editor->GetTabs()->currentIndex(), kDevicesTab);
        QCOMPARE(StatusOf(editor->GetBottomBar()), GeneralRefusal());
        QCOMPARE(RefusalShown(editor), shown);
        // A tick clears the note; the choice is legal again.
        Tick(device, target == 1 ? device->GetCheckItem(51) : device->GetAllSpeakersItem(0), true);
        QCOMPARE(ShownReason(editor), QString());
        QVERIFY(mgr->IsLegal());
        editor->close();
        CloseBoxes();
    } else {
        QPointer<IpSpeakerAddBroadcastWizard> add = Add();
        QVERIFY(add);
        IpSpeakerBroadcastPageMgr *mgr = add->GetPageMgr();
        mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QStringLiteral("Fire drill"));
        mgr->GetBuiltInfoPage()->GetTargetCombo()->SelectByData(target, -1);
        add->show();
        QVERIFY(QTest::qWaitForWindowExposed(add));
        add->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        add->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(add->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_DEVICE));
        add->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QVERIFY(add);
        QCOMPARE(add->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_DEVICE));
        QCOMPARE(RefusalShown(add), shown);
        add->close();
    }
    QCOMPARE(BcState()["calls"]["Save"].asInt(), saves);
}

void tst_IpSpeakerBroadcastEditSim::timesRangeNamed_data()
{
    QTest::addColumn<QString>("times");
    QTest::newRow("0") << "0";
    QTest::newRow("101") << "101";
}

void tst_IpSpeakerBroadcastEditSim::timesRangeNamed()
{
    QFETCH(QString, times);
    QPointer<IpSpeakerBroadcastEditorWin> editor = Edit(1);
    QVERIFY(editor);
    editor->GetPageMgr()->GetBuiltSettingPage()->GetTimesEdit()->setText(times);
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QCOMPARE(editor->GetTabs()->currentIndex(), kSettingTab);
    QCOMPARE(StatusOf(editor->GetBottomBar()), GeneralRefusal());
    QCOMPARE(RefusalShown(editor), QStringLiteral("Times: Please enter a value between 1 and 100."));
    editor->close();
    CloseBoxes();
}

void tst_IpSpeakerBroadcastEditSim::refusedSaveSaysWhy_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sec");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("said");
    QTest::newRow("a code with its text (105)")
        << 105 << QString() << QString() << StrTable::LoadStr(StrTable::vtry_common_error_privilege_not_enough);
    QTest::newRow("the server's words") << 120 << "ip_speaker" << "broadcast_select_group"
                                        << StrTable::LoadStr(StrTable::ip_speaker_broadcast_select_group);
    QTest::newRow("neither (120)") << 120 << QString() << QString()
                                   << StrTable::LoadStr(StrTable::vtry_common_error_system);
}

void tst_IpSpeakerBroadcastEditSim::refusedSaveSaysWhy()
{
    QFETCH(int, code);
    QFETCH(QString, sec);
    QFETCH(QString, key);
    QFETCH(QString, said);
    QPointer<IpSpeakerBroadcastEditorWin> editor = Edit(1);
    QVERIFY(editor);
    IpSpeakerBroadcastPageMgr *mgr = editor->GetPageMgr();
    Json::Value script;
    script["match"]["api"] = "BORV.Vantory.IPSpeaker.Broadcast";
    script["match"]["method"] = "Save";
    script["reply"]["success"] = false;
    script["reply"]["error"]["code"] = code;
    if (!sec.isEmpty()) {
        script["reply"]["error"]["errors"]["errinfo"]["sec"] = sec.toStdString();
        script["reply"]["error"]["errors"]["errinfo"]["key"] = key.toStdString();
    }
    QVERIFY(m_sim.Script(script));
    mgr->GetBuiltSettingPage()->GetTimesEdit()->setText(QStringLiteral("5"));
    editor->GetButton(BOTTOM_BTN_SAVE)->click();
    QTRY_VERIFY_WITH_TIMEOUT(mgr->GetLastMessage(), kWaitMs);
    QVERIFY2(mgr->GetLastMessage()->GetMsgLabel()->text().contains(said),
             qPrintable(mgr->GetLastMessage()->GetMsgLabel()->text()));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsMasking(), kWaitMs);
    QVERIFY(editor && editor->isVisible());
    QVERIFY(mgr->IsDirty());
    QCOMPARE(mgr->GetBuiltSettingPage()->GetTimesEdit()->text(), QStringLiteral("5"));
    CloseBoxes();
    editor->close();
    CloseBoxes();
}

void tst_IpSpeakerBroadcastEditSim::firstAllSpeakersTickHides()
{
    // A fresh wizard: the first tick of a server's "All speakers" hides that server's speakers.
    QPointer<IpSpeakerAddBroadcastWizard> add = Add();
    QVERIFY(add);
    add->show();
    QVERIFY(QTest::qWaitForWindowExposed(add));
    IpSpeakerBroadcastPageMgr *mgr = add->GetPageMgr();
    mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QStringLiteral("Closing time"));
    add->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    add->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
    QCOMPARE(add->GetHistory().last(), int(IPSPEAKER_BROADCAST_PAGE_DEVICE));
    IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
    BorvTable *table = device->GetTable();
    QStandardItem *all = device->GetAllSpeakersItem(0);
    QVERIFY(all);
    const QModelIndex cell = device->GetProxy()->mapFromSource(all->index());
    table->scrollTo(cell);
    const int before = device->GetProxy()->rowCount();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(cell).center());
    QVERIFY(all->data(Qt::DisplayRole).toBool());
    QVERIFY(device->IsServerFilterInstalled(0));
    QVERIFY(!device->GetProxy()->mapFromSource(device->GetCheckItem(43)->index()).isValid());
    QVERIFY(device->GetProxy()->rowCount() < before);
    add->close();
}

QTEST_MAIN(tst_IpSpeakerBroadcastEditSim)
#include "tst_IpSpeakerBroadcastEditSim.moc"
