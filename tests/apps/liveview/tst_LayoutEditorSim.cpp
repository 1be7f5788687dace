// The live view's layout editor against the simulator's editor set: the full load (camera
// records merged into a layout's channels when it is first selected, the automatic layout
// pinned, sequences cleaned), the camera enumeration failing, saving with each outcome, adding,
// deleting (also the owner's layout), the store's update reselecting the layout, change
// detection for the owner, the e-map choice following e-map changes only while shown, and the
// live view opening the editor from "Management" and refilling its combo box when it closes.
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

#include <memory>

#include "SimSignIn.h"
#include "apps/liveview/LiveviewBridge.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/layouteditor/LayoutEditorLayoutPanel.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "player/BorvPlayer.h"
#include "player/BorvVideoOutTimer.h"
#include "player/FunctionBase.h"
#include "player/camera/CamStatusMgr.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvSortInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvAddDelListView.h"
#include "widget/itemview/BorvAddDelListViewModel.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/selector/BorvEditableTreeComboBox.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

using TestSupport::kWaitMs;

using TestSupport::ParseJsonOk;

namespace {

// The status line's text; empty while it is cleared (hidden).
QString Status(BaseLayoutEditor *editor)
{
    const BorvStatusWidget *status = editor->GetBottomBar()->GetStatusWidget();
    return status->isVisibleTo(editor) ? status->GetTextLabel()->GetCompleteText() : QString();
}

int CurrentId(const BaseLayoutEditor *editor)
{
    const int idx = editor->GetCurLayoutIdx();
    return idx >= 0 && idx < editor->GetLayoutList().size() ? editor->GetLayoutList().at(idx).id : -100;
}

void Press(BaseLayoutEditor *editor, int id)
{
    BorvAddDelGridPanel *panel = editor->GetLayoutPanel();
    const QModelIndex index = panel->GetItem(QVariant(id), BORV_SORT_ROLE_ID);
    panel->GetListView()->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    editor->SlotLayoutPressed(index);
}

LayoutInfo::ChannelElement Camera(int id, int location, const QString &name)
{
    LayoutInfo::ChannelElement e;
    e.itemType = LAYOUT_ITEM_CAMERA;
    e.itemId = id;
    e.camId = id;
    e.location = location;
    e.name = name;
    return e;
}

}  // namespace

class TestLayoutEditorSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fullLoad();
    void cameraEnumerationFails();
    void save_data();
    void save();
    void addLayout();
    void deleteLayouts();
    void deleteFails();
    void storeUpdateReselects();
    void emapChoiceFollowsChanges();
    void liveViewManagement();
    void formScrollsInAWindowFittedToASmallDesktop();

private:
    void SignIn(const QString &account);
    int Calls(const char *method, Json::Value *last = nullptr);
    // Opens the editor over the app window as the live view does and waits for the full load.
    bool Open(int preselect);

    SimServer m_sim;
    std::unique_ptr<FakeMainDialog> m_dialog;
    std::unique_ptr<BorvAppWindow> m_owner;
    std::unique_ptr<LiveviewLayoutEditor> m_editor;
};

void TestLayoutEditorSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    AppSignaler::CreateInstance();
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    BorvVideoOutTimer::CreateInstance();
    BorvImgProcThreadPool::CreateInstance();
    m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1600, 1000)}, 0));
    m_dialog->show();
    LiveviewBridge::Install();
}

void TestLayoutEditorSim::cleanupTestCase()
{
    WebSocketNotifier::GetInstance()->DeActivate();
    SourceStoreBridge::Install(nullptr);
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
    m_dialog.reset();
    BorvImgProcThreadPool::FreeInstance();
    BorvVideoOutTimer::FreeInstance();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void TestLayoutEditorSim::init()
{
    SignIn(QStringLiteral("admin"));
}

void TestLayoutEditorSim::cleanup()
{
    DropMsgBoxes();
    m_editor.reset();
    m_owner.reset();
    WebSocketNotifier::GetInstance()->DeActivate();
    FunctionBase::WaitForAllJobs();
    QCoreApplication::sendPostedEvents();
}

void TestLayoutEditorSim::SignIn(const QString &account)
{
    WebSocketNotifier::GetInstance()->DeActivate();
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(JsonIn(m_sim.Control("POST", QStringLiteral("/__sim/layouts/editor"), Json::Value(Json::objectValue)),
                   "success", false));
    QVERIFY(SimSignIn::SignInWithStores(m_sim, account));
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    BorvLayoutInfo *layouts = GlobalStore::GetLayoutInfo();
    QSignalSpy loaded(layouts, &BorvLayoutInfo::SigLvLayoutUpdated);
    layouts->UpdateLvLayout();
    QVERIFY(loaded.wait(kWaitMs));
    QCOMPARE(layouts->GetLiveviewLayoutData().size(), 11u);
    WebSocketNotifier::GetInstance()->Activate(GlobalStore::GetGlobalInfo()->GetConnectionInfo());
    QTRY_VERIFY_WITH_TIMEOUT(
        m_sim.Control("GET", QStringLiteral("/__sim/push/state"))["data"]["open"].asInt() == 1, kWaitMs);
}

int TestLayoutEditorSim::Calls(const char *method, Json::Value *last)
{
    int count = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Layout" && entry["api_method"].asString() == method) {
            ++count;
            if (last) {
                *last = entry["params"];
                for (const char *key : {"api", "method", "version"}) {
                    last->removeMember(key);
                }
            }
        }
    }
    return count;
}

bool TestLayoutEditorSim::Open(int preselect)
{
    if (!m_owner) {
        m_owner.reset(new BorvAppWindow(BORV_APP(0), 0, nullptr));
        m_owner->resize(1500, 950);
        m_owner->show();
    }
    if (!m_editor) {
        m_editor.reset(new LiveviewLayoutEditor(nullptr));
    }
    m_editor->SetInitSelectLayoutId(preselect);
    m_editor->LoadLayout(true);
    m_editor->resize(1400, 900);
    m_editor->ShowAsModalWindow(m_owner.get());
    m_editor->SetAppFixedRatio(false);
    m_editor->SetAutoUpdate();
    // The caller checks the outcome below.
    (void)QTest::qWaitFor([this]() { return m_editor->GetLoadDataFlags() == 0; }, kWaitMs);
    return m_editor->GetLoadDataFlags() == 0 && m_editor->isVisible() && !m_editor->IsMasking();
}

void TestLayoutEditorSim::fullLoad()
{
    m_editor.reset(new LiveviewLayoutEditor(nullptr));
    m_editor->SetInitSelectLayoutId(18);
    m_editor->LoadLayout(true);
    // The layout list came from the store at once; the cameras are on their way.
    QVERIFY(m_editor->GetLoadDataFlags() & BaseLayoutEditor::LOAD_FLAG_CAM_LIST);
    QVERIFY(!(m_editor->GetLoadDataFlags() & BaseLayoutEditor::LOAD_FLAG_LAYOUT_LIST));
    QVERIFY(m_editor->IsMasking());
    QCOMPARE(Status(m_editor.get()), QStringLiteral("Loading..."));
    m_editor->LoadLayout(true);  // pending: nothing more is asked
    QVERIFY(Open(18));
    Json::Value params;
    QCOMPARE(Calls("CamEnumAll", &params), 1);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params, true)),
             QStringLiteral(R"({"appType":0,"crvId":-1,"enableCrvOnly":true,"incDeleted":true,"onlineCrvOnly":true})"));
    QVERIFY(m_editor->GetCamInfoCount() > 3);
    QCOMPARE(m_editor->GetLayoutList().size(), 11);
    QCOMPARE(m_editor->GetLayoutPanel()->GetRowCnt(), 11);

    // The owner's layout is selected and its channels carry the camera records' members.
    QCOMPARE(CurrentId(m_editor.get()), 18);
    QVERIFY(m_editor->IsCurLayoutCameraLoaded());
    QCOMPARE(m_editor->GetLayoutForm()->GetChannelList().value(0).name, QStringLiteral("Parking Lot"));
    QCOMPARE(m_editor->GetLayoutListJson()[8u]["Channels"][0u]["vendor"].isString(), true);
    // Other layouts are filled when first selected.
    QVERIFY(!JsonIn(m_editor->GetLayoutListJson()[1u], "CamLoaded", false));

    // The automatic layout is the top row, pinned; the default layout's name is blue.
    BorvAddDelGridPanel *panel = m_editor->GetLayoutPanel();
    const QModelIndex top = panel->GetListView()->model()->index(0, 0);
    QCOMPARE(top.data().toString(), QStringLiteral("auto"));
    QVERIFY(top.data(BorvAddDelListViewModel::BORV_ROLE_PINNED).toBool());
    const QModelIndex lobby = panel->GetItem(QVariant(11), BORV_SORT_ROLE_ID);
    const Skin *skin = GetSkinInstance();
    QCOMPARE(lobby.data(Qt::ForegroundRole).value<QColor>(),
             QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR)));
    QCOMPARE(top.data(Qt::ForegroundRole).value<QColor>(),
             QColor(skin->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR)));
    QVERIFY(!lobby.data(Qt::DecorationRole).value<QPixmap>().isNull());

    // Sequences keep only valid, first references, named after the layouts they show.
    const LayoutInfo tour = m_editor->GetLayoutInfoByLayoutId(16);
    QCOMPARE(tour.channels.size(), 2);
    QCOMPARE(tour.channels.at(0).name, QStringLiteral("Site map"));
    QCOMPARE(tour.channels.at(1).name, QStringLiteral("Lobby and parking"));
    // A camera-group layout whose group is gone keeps no group.
    QCOMPARE(m_editor->GetLayoutInfoByLayoutId(15).type, -2);
    QCOMPARE(m_editor->GetLayoutInfoByLayoutId(15).camGrpId, 0);
    QCOMPARE(m_editor->GetLayoutInfoByLayoutId(14).camGrpId, 1);

    // Selecting the e-map layout shows its e-map; the locked one offered no editing.
    QVERIFY(m_editor->GetLayoutForm()->GetEditMask()->isVisible());
    Press(m_editor.get(), 12);
    QCOMPARE(CurrentId(m_editor.get()), 12);
    QCOMPARE(m_editor->GetLayoutForm()->GetEmapId(), 1);
    QCOMPARE(m_editor->GetLayoutForm()->GetEmapCmb()->currentText(), QStringLiteral("Site"));
    QVERIFY(!m_editor->GetLayoutForm()->GetEditMask()->isVisible());
    QVERIFY(!m_editor->IsDirty());
    // Reopening asks for cameras once more.
    m_editor->SlotClose();
    QVERIFY(!m_editor->isVisible());
    QVERIFY(Open(12));
    QCOMPARE(Calls("CamEnumAll"), 2);
}

void TestLayoutEditorSim::cameraEnumerationFails()
{
    QVERIFY(m_sim.Script(ParseJsonOk(R"({"match": {"api": "BORV.Vantory.Layout", "method": "CamEnumAll"},
                              "reply": {"success": false, "error": {"code": 117}}})")));
    JournalCapture journal;
    // The load ends: the mask goes and the layouts work without camera records.
    QVERIFY(Open(18));
    QVERIFY(journal.Contains(QStringLiteral("fail to get CamInfo")));
    QCOMPARE(m_editor->GetCamInfoCount(), 0);
    QCOMPARE(m_editor->GetCamEnumReqId(), 0);
    QCOMPARE(CurrentId(m_editor.get()), 18);
    QCOMPARE(m_editor->GetLayoutForm()->GetChannelList().value(0).name, QStringLiteral("Parking (old name)"));
    // A later load is not refused.
    m_editor->SlotClose();
    QVERIFY(Open(18));
    QCOMPARE(Calls("CamEnumAll"), 2);
    QCOMPARE(m_editor->GetLayoutForm()->GetChannelList().value(0).name, QStringLiteral("Parking Lot"));
}

void TestLayoutEditorSim::save_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("name");  // empty: unchanged
    QTest::addColumn<bool>("serverFails");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("outcome");  // the status line, or "box" for a message box
    QTest::newRow("success") << "admin" << "Lobby only" << false << 1 << "Setting applied.";
    QTest::newRow("unchanged") << "admin" << "" << false << 0 << "No settings were changed.";
    QTest::newRow("invalid") << "admin" << "Site map" << false << 0
                             << "Some of your settings are invalid. Please enter them again.";
    QTest::newRow("refused") << "no-layout-edit" << "Lobby only" << false << 1 << "box";
    QTest::newRow("server failure") << "admin" << "Lobby only" << true << 1 << "box";
}

void TestLayoutEditorSim::save()
{
    QFETCH(QString, account);
    QFETCH(QString, name);
    QFETCH(bool, serverFails);
    QFETCH(int, requests);
    QFETCH(QString, outcome);
    if (account != QLatin1String("admin")) {
        SignIn(account);
    }
    if (serverFails) {
        QVERIFY(m_sim.Script(ParseJsonOk(R"({"match": {"api": "BORV.Vantory.Layout", "method": "LayoutSave"}, "status": 500,
                                  "body": "busy"})")));
    }
    QVERIFY(Open(11));
    LayoutForm *form = m_editor->GetLayoutForm();
    if (!name.isEmpty()) {
        form->GetNameEdit()->setText(name);
    }
    QSignalSpy updated(GlobalStore::GetLayoutInfo(), &BorvLayoutInfo::SigLvLayoutUpdated);
    m_editor->SlotSave();
    if (requests > 0) {
        QTRY_COMPARE_WITH_TIMEOUT(Calls("LayoutSave"), requests, kWaitMs);
    }
    if (outcome == QLatin1String("box")) {
        QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<BorvMsgWidget>().size(), 1, kWaitMs);
        QVERIFY(!m_editor->IsMasking());
        QVERIFY2(Status(m_editor.get()).isEmpty(), qPrintable(Status(m_editor.get())));
        QVERIFY(!ShownRichText(VisibleWidgets<BorvMsgWidget>().first()->GetMsgLabel()->text()).isEmpty());
        if (!serverFails) {
            QCOMPARE(ShownRichText(VisibleWidgets<BorvMsgWidget>().first()->GetMsgLabel()->text()),
                     ShownRichText(GetErrorMsg(ParseJsonOk(R"({"success": false, "error": {"code": 105}})"))));
        }
        // The form keeps the edits, and nothing was reloaded.
        QCOMPARE(form->GetName(), name);
        QVERIFY(m_editor->IsDirty());
        QCOMPARE(updated.size(), 0);
        return;
    }
    if (requests > 0) {
        Json::Value params;
        Calls("LayoutSave", &params);
        QCOMPARE(params["id"].asInt(), 11);
        QCOMPARE(params["isDefault"].asInt(), 1);
        QCOMPARE(params["camList"].size(), 2u);
        QVERIFY(params["customPosList"].isString());
        // The store's update reloads the list, reselects the layout and reports the save.
        QTRY_VERIFY_WITH_TIMEOUT(updated.size() > 0, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(Status(m_editor.get()), outcome, kWaitMs);
        QVERIFY(!m_editor->IsMasking());
        QCOMPARE(CurrentId(m_editor.get()), 11);
        QCOMPARE(form->GetName(), name);
        QVERIFY(!m_editor->IsDirty());
        QVERIFY(m_editor->IsCurLayoutChanged());
        return;
    }
    QCOMPARE(Calls("LayoutSave"), 0);
    QCOMPARE(Status(m_editor.get()), outcome);
    QVERIFY(!m_editor->IsCurLayoutChanged());
}

void TestLayoutEditorSim::addLayout()
{
    QVERIFY(Open(11));
    LayoutForm *form = m_editor->GetLayoutForm();
    m_editor->SlotAddLayout();
    QCOMPARE(m_editor->GetCurLayoutIdx(), -1);
    QCOMPARE(form->GetLayoutType(), LAYOUT_TYPE(4));
    QVERIFY(m_editor->GetLayoutPanel()->GetSelectionIndexList().isEmpty());
    form->GetNameEdit()->setText(QStringLiteral("Garden"));
    form->SetChannelList({Camera(2, 1, QStringLiteral("Parking Lot"))});
    QSignalSpy updated(GlobalStore::GetLayoutInfo(), &BorvLayoutInfo::SigLvLayoutUpdated);
    m_editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("LayoutSave"), 1, kWaitMs);
    Json::Value params;
    Calls("LayoutSave", &params);
    QCOMPARE(params["id"].asInt(), -1);
    QCOMPARE(params["camList"][0u]["camId"].asInt(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(Status(m_editor.get()), QStringLiteral("Setting applied."), kWaitMs);
    // The new layout, last of the list, is selected; the owner's layout did not change.
    QCOMPARE(m_editor->GetLayoutList().size(), 12);
    QCOMPARE(m_editor->GetCurLayoutIdx(), 11);
    QCOMPARE(form->GetName(), QStringLiteral("Garden"));
    QCOMPARE(form->GetChannelList().size(), 1);
    QVERIFY(!m_editor->IsCurLayoutChanged());
}

void TestLayoutEditorSim::deleteLayouts()
{
    QVERIFY(Open(12));
    QCOMPARE(CurrentId(m_editor.get()), 12);
    m_editor->SlotDeleteLayout();
    QCOMPARE(VisibleWidgets<BorvMsgWidget>().size(), 1);
    emit VisibleWidgets<BorvMsgWidget>().first()->SigYesClicked();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("LayoutDelete"), 1, kWaitMs);
    Json::Value params;
    Calls("LayoutDelete", &params);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params, true)),
             QStringLiteral(R"({"appType":0,"archId":0,"idList":"12"})"));
    QTRY_COMPARE_WITH_TIMEOUT(Status(m_editor.get()), QStringLiteral("Setting applied."), kWaitMs);
    // The layout with id 0 follows, and the owner's layout counts as changed.
    QCOMPARE(m_editor->GetLayoutList().size(), 10);
    QCOMPARE(CurrentId(m_editor.get()), 0);
    QVERIFY(m_editor->IsCurLayoutChanged());
    QVERIFY(!m_editor->GetLayoutPanel()->GetDelBtn()->isEnabled());
}

void TestLayoutEditorSim::deleteFails()
{
    QVERIFY(Open(13));
    QVERIFY(m_sim.Script(ParseJsonOk(R"({"match": {"api": "BORV.Vantory.Layout", "method": "LayoutDelete"},
                              "reply": {"success": false, "error": {"code": 117}}})")));
    m_editor->SlotDeleteLayout();
    emit VisibleWidgets<BorvMsgWidget>().first()->SigYesClicked();
    DropMsgBoxes();
    QTRY_COMPARE_WITH_TIMEOUT(VisibleWidgets<BorvMsgWidget>().size(), 1, kWaitMs);
    QCOMPARE(ShownRichText(VisibleWidgets<BorvMsgWidget>().first()->GetMsgLabel()->text()),
             ShownRichText(GetErrorMsg(ParseJsonOk(R"({"success": false, "error": {"code": 117}})"))));
    QVERIFY(!m_editor->IsMasking());
    QCOMPARE(m_editor->GetLayoutList().size(), 11);
    QCOMPARE(CurrentId(m_editor.get()), 13);
    QCOMPARE(m_editor->GetCurSelLayoutId(), 13);
    QVERIFY(!m_editor->IsCurLayoutChanged());
}

void TestLayoutEditorSim::storeUpdateReselects()
{
    QVERIFY(Open(11));
    Press(m_editor.get(), 13);
    QCOMPARE(CurrentId(m_editor.get()), 13);
    // Another client renames the layout: the editor loads again and stays on it.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"),
                          ParseJsonOk(R"({"kind": "layout", "update": {"id": 13, "name": "Custom hall"}})"))["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->GetLayoutForm()->GetName(), QStringLiteral("Custom hall"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->GetLoadDataFlags(), 0, kWaitMs);
    QCOMPARE(CurrentId(m_editor.get()), 13);
    QVERIFY(!m_editor->IsMasking());
    // The owner's layout stayed as it was.
    QVERIFY(!m_editor->IsCurLayoutChanged());
    // Closed, the editor no longer follows the store.
    m_editor->SlotClose();
    const int enumerations = Calls("CamEnumAll");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"),
                          ParseJsonOk(R"({"kind": "layout", "update": {"id": 13, "name": "Custom"}})"))["success"].asBool());
    QTest::qWait(300);
    QCOMPARE(Calls("CamEnumAll"), enumerations);
}

void TestLayoutEditorSim::emapChoiceFollowsChanges()
{
    QVERIFY(Open(12));
    BorvComboBox *emaps = m_editor->GetLayoutForm()->GetEmapCmb();
    QCOMPARE(emaps->count(), 4);  // "[None]", Site, Hall, Annex
    QCOMPARE(emaps->itemText(0), QStringLiteral("[None]"));
    // The linked e-map goes: nothing is chosen and the form is illegal.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"),
                          ParseJsonOk(R"({"kind": "emap", "delete": 1})"))["success"].asBool());
    QTRY_COMPARE_WITH_TIMEOUT(emaps->count(), 3, kWaitMs);
    QCOMPARE(emaps->currentIndex(), -1);
    QVERIFY(!m_editor->GetLayoutForm()->IsLegal());
    // Hidden, the editor leaves its choice alone.
    m_editor->SlotClose();
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"),
                          ParseJsonOk(R"({"kind": "emap", "delete": 2})"))["success"].asBool());
    QTRY_VERIFY_WITH_TIMEOUT(!GlobalStore::GetSrcList()->GetEmapIdJsonMap().contains(2), kWaitMs);
    QCOMPARE(emaps->count(), 3);
}

void TestLayoutEditorSim::liveViewManagement()
{
    CamStatusMgr::CreateInstance();
    std::unique_ptr<LiveviewWidget> window(new LiveviewWidget(0, nullptr));
    window->resize(1400, 900);
    window->show();
    window->Activate();
    QCOMPARE(window->GetCurLayoutId(), 11);
    const int rows = window->GetLayoutCmb()->GetCount();
    // The editor is made when it is first opened.
    QVERIFY(!window->GetLayoutEditor());
    QVERIFY(!window->IsLayoutEditorVisible());
    window->GetLayoutEditorBtn()->click();
    LiveviewLayoutEditor *editor = window->GetLayoutEditor();
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(window->IsLayoutEditorVisible());
    QCOMPARE(editor->GetModalWinPair().second, static_cast<BorvBaseWindow *>(window.get()));
    QCOMPARE(editor->GetApp(), static_cast<BorvAppWindow *>(window.get()));
    QCOMPARE(editor->GetPreSelectLayoutId(), 11);
    QTRY_COMPARE_WITH_TIMEOUT(editor->GetLoadDataFlags(), 0, kWaitMs);
    QCOMPARE(CurrentId(editor), 11);
    // A new layout saved in the editor is in the combo box once the editor closes.
    editor->SlotAddLayout();
    editor->GetLayoutForm()->GetNameEdit()->setText(QStringLiteral("Garden"));
    editor->GetLayoutForm()->SetChannelList({Camera(1, 0, QStringLiteral("Lobby"))});
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Status(editor), QStringLiteral("Setting applied."), kWaitMs);
    QSignalSpy closed(editor, &BaseLayoutEditor::SigClose);
    editor->SlotClose();
    QCOMPARE(closed.size(), 1);
    QVERIFY(!editor->isVisible());
    QVERIFY(!window->IsLayoutEditorVisible());
    QCOMPARE(window->GetLayoutCmb()->GetCount(), rows + 1);
    QVERIFY(window->GetLayoutCmb()->GetItemIdxByKey(22) >= 0);
    // The editor goes with the live view.
    QPointer<LiveviewLayoutEditor> guard(editor);
    window.reset();
    QTRY_VERIFY_WITH_TIMEOUT(guard.isNull(), kWaitMs);
    FunctionBase::WaitForAllJobs();
    QTRY_COMPARE_WITH_TIMEOUT(BorvPlayer::GetPlayerCount(), 0, kWaitMs);
    CamStatusMgr::FreeInstance();
}

void TestLayoutEditorSim::formScrollsInAWindowFittedToASmallDesktop()
{
    // Opened over a desktop smaller than its least size (a 1280 x 720 screen at scale 2 has a
    // desktop of 640 x 330), the window is fitted to it: its parts keep the room they need and
    // scroll, in place of the grid lying over the source tree; Save is scrolled to.
    QVERIFY(Open(11));
    LayoutForm *form = m_editor->GetLayoutForm();
    const QSize desktop(640, 330);
    const QSize least = m_editor->minimumSize();
    m_editor->setMinimumSize(m_editor->minimumSize().boundedTo(desktop));
    m_editor->resize(desktop);
    QTRY_COMPARE_WITH_TIMEOUT(m_editor->size(), desktop, kWaitMs);
    QCoreApplication::processEvents();
    // The visible parts of the form smaller than what their own parts need.
    auto squeezed = [form] {
        QStringList seen;
        QList<QWidget *> parts = form->findChildren<QWidget *>();
        parts << form;
        for (QWidget *part : parts) {
            const QSize needed = part->layout() ? part->layout()->minimumSize() : QSize();
            // (Qt's own parts of a scroll area are sized by it.)
            if (part->isVisible() && part->layout() && !part->objectName().startsWith(QLatin1String("qt_")) &&
                (part->width() < needed.width() || part->height() < needed.height())) {
                seen << QStringLiteral("%1 %2 x %3 of %4 x %5")
                            .arg(part->objectName().isEmpty() ? part->metaObject()->className() : part->objectName())
                            .arg(part->width())
                            .arg(part->height())
                            .arg(needed.width())
                            .arg(needed.height());
            }
        }
        return seen.join(QStringLiteral("; "));
    };
    QCOMPARE(squeezed(), QString());
    // The source tree and the edit zone beside it do not meet.
    const QRect tree(form->GetSrcListWidget()->mapTo(form, QPoint(0, 0)), form->GetSrcListWidget()->size());
    const QRect zone(form->GetEditZone()->mapTo(form, QPoint(0, 0)), form->GetEditZone()->size());
    QVERIFY(zone.contains(tree));
    QVERIFY(!form->GetSrcListWidget()->geometry().isEmpty());
    auto *scroll = m_editor->findChild<QScrollArea *>(QStringLiteral("LayoutEditorScroll"));
    QVERIFY(scroll);
    QVERIFY(scroll->isAncestorOf(form));
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QVERIFY(scroll->horizontalScrollBar()->maximum() > 0);
    // Scrolled to its end, the window shows Save whole.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
    QAbstractButton *save = m_editor->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE);
    QVERIFY(save->isVisible());
    QVERIFY(scroll->viewport()->rect().contains(QRect(save->mapTo(scroll->viewport(), QPoint(0, 0)), save->size())));
    // At its least size and larger the parts fill the window again without scroll bars, and
    // nothing is squeezed there either.
    m_editor->setMinimumSize(least);
    for (const QSize size : {least, QSize(1400, 900)}) {
        m_editor->resize(size);
        QTRY_COMPARE_WITH_TIMEOUT(m_editor->size(), size, kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->verticalScrollBar()->maximum(), 0, kWaitMs);
        QCOMPARE(scroll->horizontalScrollBar()->maximum(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(scroll->widget()->size(), scroll->viewport()->size(), kWaitMs);
        QCOMPARE(squeezed(), QString());
    }
}

QTEST_MAIN(TestLayoutEditorSim)
#include "tst_LayoutEditorSim.moc"
