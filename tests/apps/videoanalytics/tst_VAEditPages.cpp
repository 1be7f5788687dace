// The pages of an analytics task's editor: the information page (cameras of the window's server,
// MxPEG refused, names unique among the other tasks with case, recording times kept as imported
// when the lists lack them, the recording switch, wizard and edit modes) and the schedule page
// (schedule texts, malformed ones shown empty, painting, always in force) and the settings page
// (tags offered by type and kept bits, motion integration, the day/night filter's times), and the
// object-size editor (values clamped and rounded whether opened, typed or dragged, the overlay
// following without echo, OK, Cancel, the camera's status, the round trip into the form); and the
// merge-counting group windows (the settings form's records, member, name and limit checks and
// reset rows, the group list's rows and buttons, the workers' reload before their report, the
// editor's dirty state and kept "enable", the wizard's refusals); and the archive settings tab
// (fields to parameters and back with the MB limit kept unless edited, validity by the share's
// quota, the no-storage signal, migration polling on the tab's timer, nothing for non-admins).

#include <QPointer>
#include <QtTest>

#include "apps/videoanalytics/BorvApplyWizard.h"
#include "apps/videoanalytics/VAArchiveSettingsTab.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvGlobalInfo.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/progress/BorvSyncingWidget.h"
#include <QLabel>
#include <QTimer>
#include "apps/videoanalytics/Group/VAGroupEditor.h"
#include "apps/videoanalytics/Group/VAGroupGeneralWidget.h"
#include "apps/videoanalytics/Group/VAGroupList.h"
#include "apps/videoanalytics/Group/VAGroupTaskField.h"
#include "apps/videoanalytics/Group/VAGroupWizard.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VASchedulePage.h"
#include "apps/videoanalytics/VASettingPage.h"
#include "core/VTRYJson.h"
#include "player/osd/BorvOsdVideoAnalysisPanel.h"
#include "player/osd/VAElementMuitiRegion.h"
#include "player/osd/VAElementObjSize.h"
#include "player/osd/VASettingForm.h"
#include "player/view/BorvBaseView.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/analytics/VAGrpData.h"
#include "widget/analytics/VATaskData.h"
#include "widget/button/BorvButton.h"
#include "widget/button/MultiSelectModeBtn.h"
#include "widget/datetime/BorvHourMinPicker.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/BorvMultiSelectField.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/menu/BorvMultiSelectMenu.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/schedule/BorvScheduleLegend.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWindowHeader.h"
#include <QPushButton>
#include <QStandardItemModel>
#include <QItemSelectionModel>
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/testsupport/FakeScreen.h"

namespace tst_VAEditPages_ {

Json::Value Parse(const QString &text)
{
    Json::Value v;
    Json::Reader().parse(text.toStdString(), v);
    return v;
}

// An analytics app window of the host with a task cache of three tasks.
struct AppFixture
{
    AppFixture() : window(BORV_APP(45), 0)
    {
        tasks = new VATaskData(&window, 0);
        window.SetStore(QStringLiteral("TaskList"), tasks);
        tasks->RefreshBack(true, Parse(QStringLiteral(R"({"task": [
            {"id": 71, "name": "Lobby", "analyze_type": 1, "camera_id": 1, "deleted": false},
            {"id": 72, "name": "Dock gate", "analyze_type": 8, "camera_id": 2, "deleted": false},
            {"id": 73, "name": "Old", "analyze_type": 2, "camera_id": 2, "deleted": true}]})")),
                           Json::Value(), nullptr);
    }
    BorvAppWindow window;
    VATaskData *tasks = nullptr;
};

// An analytics app window of the host with people-counting tasks 81 to 85 (84 deleted, 86 of
// another type) and the groups "Dock" (81, 82; enabled) and "Yard" (83 and an unknown 99;
// disabled).
struct GroupFixture
{
    GroupFixture() : window(BORV_APP(45), 0)
    {
        tasks = new VATaskData(&window, 0);
        window.SetStore(QStringLiteral("TaskList"), tasks);
        tasks->RefreshBack(true, Parse(QStringLiteral(R"({"task": [
            {"id": 81, "name": "North door", "analyze_type": 3, "camera_id": 1, "deleted": false, "groupId": 1},
            {"id": 82, "name": "South door", "analyze_type": 6, "camera_id": 2, "deleted": false, "groupId": 1},
            {"id": 83, "name": "Gate", "analyze_type": 3, "camera_id": 2, "deleted": false, "groupId": 2},
            {"id": 84, "name": "Old count", "analyze_type": 3, "camera_id": 2, "deleted": true},
            {"id": 85, "name": "Ramp", "analyze_type": 6, "camera_id": 1, "deleted": false, "groupId": 0},
            {"id": 86, "name": "Fence", "analyze_type": 1, "camera_id": 1, "deleted": false}]})")),
                           Json::Value(), nullptr);
        groups = new VAGrpData(&window, 0);
        window.SetStore(QStringLiteral("GrpList"), groups);
        LoadGroups(QStringLiteral(R"({"groups": [
            {"id": 1, "name": "Dock", "task_ids": "81,82", "enable": true, "people_display_info": 768,
             "people_enable_stay_max": true, "people_stay_max": 40, "reset_cnt_frequency": 2, "reset_date": 5,
             "reset_time_hour": 6, "reset_time_minute": 30, "reset_weekday": 1},
            {"id": 2, "name": "Yard", "task_ids": "83,99", "enable": false}]})"));
    }
    void LoadGroups(const QString &json) { groups->ListBack(true, Parse(json), Json::Value(), nullptr); }
    BorvAppWindow window;
    VATaskData *tasks = nullptr;
    VAGrpData *groups = nullptr;
};

// A group settings form inside a window of the fixture's app, its choices built for a group.
struct GroupForm
{
    explicit GroupForm(int groupId)
    {
        host.SetApp(&app.window);
        form = new VAGroupGeneralWidget(&host);
        form->UpdateOption(groupId);
        if (groupId != 0) {
            form->Import(groupId, app.groups->GetJson(groupId));
        }
    }
    GroupFixture app;
    BorvWindow host;
    VAGroupGeneralWidget *form = nullptr;
};

QString Compact(const Json::Value &value)
{
    return QString::fromStdString(VTRYJson::Write(value, true));
}

// An archive settings tab of an administrator inside a window of the host, its share list
// answered: "wardex" (500 GB), "cifs_rec" (quota 0), "small" (2 GB).
struct ArchiveTab
{
    explicit ArchiveTab(int priv = 1)
    {
        GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(priv));
        tab = new VAArchiveSettingsTab(&host);
        host.resize(900, 600);
        tab->resize(880, 520);
    }
    ~ArchiveTab() { GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(1)); }
    void Shares()
    {
        tab->GetShares()->RequestShareFolderDone(true, Parse(QStringLiteral(R"({"total": 3, "sharelist": [
            {"shareName": "wardex", "sharePath": "/volume1/wardex", "quota": 500},
            {"shareName": "cifs_rec", "sharePath": "/volume1/cifs_rec", "quota": 0},
            {"shareName": "small", "sharePath": "/volume2/small", "quota": 2.9}]})")),
                                                 Json::Value(), nullptr);
    }
    void Settings(const QString &json) { tab->GetSettingsBack(true, Parse(json), Json::Value(), nullptr); }
    BorvWindow host;
    VAArchiveSettingsTab *tab = nullptr;
};

// A wizard of four pages in a row (0 to 3); the page check answers what "result" says.
struct ApplyWizard : public BorvApplyWizard
{
    struct Page : public BorvWizardPage
    {
        Page(int next, WIZARD_VALIDATE_RESULT *result) : m_next(next), m_result(result) {}
        int NextId() override { return m_next; }
        WIZARD_VALIDATE_RESULT ValidatePage() override { return *m_result; }
        int m_next;
        WIZARD_VALIDATE_RESULT *m_result;
    };
    explicit ApplyWizard(int applyId)
    {
        for (int id = 0; id < 4; ++id) {
            SetPage(id, new Page(id == 3 ? -1 : id + 1, &result));
        }
        SlotSetApplyPageId(applyId);
    }
    void DoFinish() override
    {
        ++finished;
        GoNext();
    }
    // The shown buttons from left to right (the right row shows the first added rightmost).
    QString Buttons()
    {
        BorvBottomBar *bar = GetBottomBar();
        // The rows are laid out on the next turn after a rebuild.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QList<BorvBaseButton *> shown = VisibleChildren<BorvBaseButton>(bar);
        std::sort(shown.begin(), shown.end(), [bar](BorvBaseButton *a, BorvBaseButton *b) {
            return a->mapTo(bar, QPoint()).x() < b->mapTo(bar, QPoint()).x();
        });
        QStringList texts;
        for (BorvBaseButton *button : shown) {
            texts << button->text();
        }
        return texts.join(QLatin1Char('|'));
    }
    WIZARD_VALIDATE_RESULT result = VALIDATE_PASS;
    int finished = 0;
};

// The object-size editor of camera 1 on the host, shown, its overlay laid out over the view.
struct SizeEditor
{
    explicit SizeEditor(double percent, bool peopleCounting = false)
    {
        sMediaInfo media;
        media.cameraId = 1;
        window = new VAObjectSizeEditWindow(media, true, percent, peopleCounting);
        // On the desktop a window is a child of its screen, as here.
        screen.resize(1400, 900);
        window->setParent(&screen);
        screen.show();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        overlay = window->GetOverlay();
    }
    ~SizeEditor() { delete window.data(); }
    // Types the text and leaves the field, as the operator does.
    void Type(const QString &text)
    {
        window->GetEdit()->setText(text);
        emit window->GetEdit()->editingFinished();
    }
    void Mouse(QEvent::Type type, const QPointF &pos)
    {
        QMouseEvent event(type, pos, overlay->mapToGlobal(pos.toPoint()), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(overlay, &event);
    }
    QWidget screen;
    QPointer<VAObjectSizeEditWindow> window;
    BorvOsdVideoAnalysisPanel *overlay = nullptr;
};

}  // namespace tst_VAEditPages_

using namespace tst_VAEditPages_;

class TestVAEditPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        GlobalStore::InitGlobalStore();
        GlobalStore::GetSrcList()->UpdateCamList(Parse(QStringLiteral(R"({"cameras": [
            {"id": 1, "name": "Lobby cam", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false,
             "camVideoType": "H.264"},
            {"id": 2, "name": "Dock", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false,
             "camVideoType": "H.265"},
            {"id": 3, "name": "Old MxPEG", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false,
             "camVideoType": "MXPEG"}]})")),
                                                 true);
    }
    void cleanup() { DropMsgBoxes(); }

    // "Save and Preview" held off says by what, first condition first; free, it says nothing.
    void previewHeldReason_data()
    {
        QTest::addColumn<bool>("cameraNormal");
        QTest::addColumn<bool>("scheduleOn");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("limitReached");
        QTest::addColumn<QString>("reason");
        const QString camera = StrTable::LoadStr(StrTable::video_analytics_preview_needs_camera);
        const QString schedule = StrTable::LoadStr(StrTable::video_analytics_preview_needs_schedule);
        QTest::newRow("free") << true << true << true << true << QString();
        QTest::newRow("disabled under the limit") << true << true << false << false << QString();
        QTest::newRow("camera not connected") << false << false << false << true << camera;
        QTest::newRow("off schedule") << true << false << true << false << schedule;
        QTest::newRow("disabled, the limit reached")
            << true << true << false << true
            << QStringLiteral("Neuravue currently supports 4 active tasks. To add or enable tasks, please disable "
                              "active tasks first.");
    }
    void previewHeldReason()
    {
        QFETCH(bool, cameraNormal);
        QFETCH(bool, scheduleOn);
        QFETCH(bool, enabled);
        QFETCH(bool, limitReached);
        QFETCH(QString, reason);
        QCOMPARE(VAParamPage::PreviewHeldReason(cameraNormal, scheduleOn, enabled, limitReached), reason);
    }

    // Records into the form and back: every member written, whatever the period; values no
    // choice holds and members of another type read as their defaults (0, written as 0).
    void groupFormRecords_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("exported");
        QTest::newRow("untouched new form") << QString()
                                            << R"({"name":"","people_display_info":0,"people_enable_stay_max":false,)"
                                               R"("people_stay_max":100,"reset_cnt_frequency":1,"reset_date":1,)"
                                               R"("reset_time_hour":0,"reset_time_minute":0,"reset_weekday":0,"task_ids":""})";
        QTest::newRow("whole record") << R"({"name":"Dock","task_ids":"82,81","people_display_info":768,)"
                                         R"("people_enable_stay_max":true,"people_stay_max":1000000,"reset_cnt_frequency":3,)"
                                         R"("reset_date":31,"reset_time_hour":23,"reset_time_minute":59,"reset_weekday":6})"
                                      << R"({"name":"Dock","people_display_info":768,"people_enable_stay_max":true,)"
                                         R"("people_stay_max":1000000,"reset_cnt_frequency":3,"reset_date":31,)"
                                         R"("reset_time_hour":23,"reset_time_minute":59,"reset_weekday":6,"task_ids":"81,82"})";
        QTest::newRow("daily keeps its hidden days") << R"({"name":"A","task_ids":"81,,85,","reset_cnt_frequency":1,)"
                                                        R"("reset_date":12,"reset_weekday":3,"people_display_info":256})"
                                                     << R"({"name":"A","people_display_info":256,"people_enable_stay_max":false,)"
                                                        R"("people_stay_max":0,"reset_cnt_frequency":1,"reset_date":12,)"
                                                        R"("reset_time_hour":0,"reset_time_minute":0,"reset_weekday":3,"task_ids":"81,85"})";
        QTest::newRow("outside the choices and mistyped")
            << R"({"name":7,"task_ids":"86,84,99,x","reset_cnt_frequency":4,"reset_date":0,"reset_time_hour":24,)"
               R"("reset_time_minute":"5","reset_weekday":7,"people_display_info":"768","people_stay_max":"40",)"
               R"("people_enable_stay_max":"true"})"
            << R"({"name":"","people_display_info":0,"people_enable_stay_max":false,"people_stay_max":0,)"
               R"("reset_cnt_frequency":0,"reset_date":0,"reset_time_hour":0,"reset_time_minute":0,)"
               R"("reset_weekday":0,"task_ids":""})";
    }
    void groupFormRecords()
    {
        QFETCH(QString, record);
        QFETCH(QString, exported);
        GroupForm f(0);
        if (!record.isEmpty()) {
            f.form->Import(5, Parse(record));
            QCOMPARE(f.form->GetGroupId(), 5);
        }
        QCOMPARE(Compact(f.form->Export()), exported);
        // Imported values are not the saved state until the caller commits them.
        QCOMPARE(f.form->IsDirty(), !record.isEmpty());
        f.form->CommitChange();
        QVERIFY(!f.form->IsDirty());
    }

    // The offered members (the server's people-counting tasks, deleted ones left out, tasks of
    // every group included) and the member check: at least two; none that a group with another
    // id lists, the taken ones named in a message.
    void groupFormMembers_data()
    {
        QTest::addColumn<int>("groupId");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<bool>("legal");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QString>("message");
        const QString few = StrTable::LoadStr(StrTable::video_analytics_no_enough_task_error_tip);
        const QString taken = StrTable::LoadStr(StrTable::video_analytics_merged_counting_added_error_tip);
        QTest::newRow("new: none") << 0 << QList<int>{} << false << few << QString();
        QTest::newRow("new: one") << 0 << QList<int>{85} << false << few << QString();
        QTest::newRow("new: two, one taken") << 0 << QList<int>{81, 85} << false << taken
                                             << "North door already belongs to a Merge Counting task and cannot be "
                                                "added again.";
        QTest::newRow("new: three, two taken") << 0 << QList<int>{83, 85, 82} << false << taken
                                               << "South door,Gate already belongs to a Merge Counting task and "
                                                  "cannot be added again.";
        QTest::newRow("edit: its own and a free one") << 1 << QList<int>{81, 82, 85} << true << QString() << QString();
        QTest::newRow("edit: another group's") << 1 << QList<int>{81, 83} << false << taken
                                               << "Gate already belongs to a Merge Counting task and cannot be added "
                                                  "again.";
    }
    void groupFormMembers()
    {
        QFETCH(int, groupId);
        QFETCH(QList<int>, chosen);
        QFETCH(bool, legal);
        QFETCH(QString, tip);
        QFETCH(QString, message);
        GroupForm f(groupId);
        VAGroupTaskField *field = f.form->GetTaskField();
        QCOMPARE(field->GetModeCount(), 4);
        // A new group starts with no member chosen.
        if (groupId == 0) {
            QVERIFY(field->GetSelectedModes().isEmpty());
        }
        field->SetMode(chosen);
        emit field->SigFloatMenuHide();
        QCOMPARE(field->IsLegal(), legal);
        if (!legal) {
            QCOMPARE(field->GetInvalidTip(), tip);
        }
        // The words a refused Save or Finish shows beside the field: the taken tasks named (in
        // the status line too), else the tip; no box says them.
        const QString reason = legal ? QString() : message.isEmpty() ? tip : message;
        QCOMPARE(field->property("InvalidText").toString(), reason);
        QCOMPARE(BorvInvalidField::Message(field), message.isEmpty() ? GeneralRefusal() : message);
        QVERIFY(MsgBoxes().isEmpty());
    }

    // The member field makes its menu entries on later turns of the event loop: the selection set
    // before they exist is the one they show, reads back the same (offered order, ids not offered
    // dropped, names joined with ", ") and a tick in the menu and Revert read back after.
    void groupTaskField_data()
    {
        QTest::addColumn<bool>("builtFirst");
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("before the entries") << false << QList<int>{30, 10, 99, 10} << QList<int>{10, 30}
                                            << QStringLiteral("Hall, Stairs");
        QTest::newRow("after the entries") << true << QList<int>{30, 10, 99, 10} << QList<int>{10, 30}
                                           << QStringLiteral("Hall, Stairs");
        QTest::newRow("none before the entries") << false << QList<int>{} << QList<int>{} << QString();
    }
    void groupTaskField()
    {
        QFETCH(bool, builtFirst);
        QFETCH(QList<int>, chosen);
        QFETCH(QList<int>, selected);
        QFETCH(QString, text);
        VAGroupTaskField field(nullptr);
        field.resize(600, field.height());
        field.SetTasks({{QStringLiteral("Hall"), 10}, {QStringLiteral("Gate"), 20}, {QStringLiteral("Stairs"), 30}});
        QVERIFY(!field.IsBuilt());
        QCOMPARE(field.BorvMultiSelectField::GetMenu()->GetBtnNum(), 0);
        QCOMPARE(field.GetModeCount(), 3);
        field.CommitChange();
        if (builtFirst) {
            QTRY_VERIFY(field.IsBuilt());
        }
        field.SetMode(chosen);
        QCOMPARE(field.GetSelectedModes(), selected);
        QStringList numbers;
        for (int id : selected) {
            numbers.append(QString::number(id));
        }
        QCOMPARE(field.GetSelectedModesNumStr(), numbers.join(QLatin1Char(',')));
        QCOMPARE(field.text(), text);
        QCOMPARE(field.IsDirty(), !selected.isEmpty());
        QTRY_VERIFY(field.IsBuilt());
        BorvMultiSelectMenu *menu = field.GetMenu();
        QCOMPARE(menu->GetBtnNum(), 3);
        QCOMPARE(menu->GetMode(false), selected);
        QCOMPARE(field.GetSelectedModes(), selected);
        // The user ticks Gate.
        menu->GetModeBtn(20)->click();
        QList<int> ticked = selected;
        ticked.insert(selected.isEmpty() ? 0 : 1, 20);
        QCOMPARE(field.GetSelectedModes(), ticked);
        QVERIFY(field.text().contains(QStringLiteral("Gate")));
        QVERIFY(field.IsDirty());
        field.Revert();
        QVERIFY(field.GetSelectedModes().isEmpty() && menu->GetMode(false).isEmpty());
        QVERIFY(!field.IsDirty());
    }

    // Pressing the field makes the entries not made yet before the menu opens; offering tasks
    // again keeps the chosen ones still offered.
    void groupTaskFieldPressAndReoffer()
    {
        VAGroupTaskField field(nullptr);
        field.SetTasks({{QStringLiteral("Hall"), 10}, {QStringLiteral("Gate"), 20}, {QStringLiteral("Stairs"), 30}});
        field.SetMode(QList<int>{20, 30});
        field.CommitChange();
        QTest::mousePress(&field, Qt::LeftButton);
        QVERIFY(field.IsBuilt());
        QCOMPARE(field.BorvMultiSelectField::GetMenu()->GetMode(false), (QList<int>{20, 30}));
        QTest::mouseRelease(&field, Qt::LeftButton);
        field.SetTasks({{QStringLiteral("Stairs"), 30}, {QStringLiteral("Yard"), 40}});
        QCOMPARE(field.GetSelectedModes(), QList<int>{30});
        QCOMPARE(field.text(), QStringLiteral("Stairs"));
        QTRY_VERIFY(field.IsBuilt());
        QCOMPARE(field.GetMenu()->GetMode(false), QList<int>{30});
    }

    // Name (not blank, at most 32, unique among the other groups with case) and limit (1 to
    // 1000000 while crowd detection is on; not judged while off) decide Validate.
    void groupFormChecks_data()
    {
        QTest::addColumn<int>("groupId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("crowd");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("valid");
        const QString n32(32, QLatin1Char('n'));
        QTest::newRow("32 characters") << 0 << n32 << true << "1000000" << true;
        QTest::newRow("33 characters") << 0 << n32 + "n" << true << "1" << false;
        QTest::newRow("empty name") << 0 << QString() << false << "100" << false;
        QTest::newRow("another group's name") << 0 << "Yard" << false << "100" << false;
        QTest::newRow("in another case") << 0 << "yard" << false << "100" << true;
        QTest::newRow("its own name") << 2 << "Yard" << false << "100" << true;
        QTest::newRow("limit 0") << 0 << "Hall" << true << "0" << false;
        QTest::newRow("limit past the bound") << 0 << "Hall" << true << "1000001" << false;
        QTest::newRow("limit off is not judged") << 0 << "Hall" << false << "0" << true;
    }
    void groupFormChecks()
    {
        QFETCH(int, groupId);
        QFETCH(QString, name);
        QFETCH(bool, crowd);
        QFETCH(QString, limit);
        QFETCH(bool, valid);
        GroupForm f(groupId);
        // Members that pass: group 2's own task and the free one (for a new group 83 is freed).
        f.form->GetTaskField()->SetMode(QList<int>{83, 85});
        f.form->GetNameEdit()->setText(name);
        f.form->GetCrowdCmb()->SelectByData(crowd, -1);
        QCOMPARE(f.form->GetLimitEdit()->isEnabled(), crowd);
        f.form->GetLimitEdit()->setText(limit);
        if (groupId == 0) {
            f.app.LoadGroups(QStringLiteral(R"({"groups": [{"id": 1, "name": "Dock", "task_ids": "81,82"},
                                                           {"id": 2, "name": "Yard", "task_ids": "99"}]})"));
        }
        QCOMPARE(f.form->Validate(), valid);
        QVERIFY(MsgBoxes().isEmpty());
        // The limit's text goes out as it stands, also while the field is off.
        QCOMPARE(f.form->Export()["people_stay_max"].asInt(), limit.toInt());
    }

    // The period shows its own day choice: none (a disabled placeholder) for daily.
    void groupFormPeriodDays_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("shown");
        QTest::newRow("daily") << 1 << "placeholder";
        QTest::newRow("weekly") << 2 << "week";
        QTest::newRow("monthly") << 3 << "month";
        QTest::newRow("none") << 9 << "";
    }
    void groupFormPeriodDays()
    {
        QFETCH(int, period);
        QFETCH(QString, shown);
        GroupForm f(0);
        f.host.resize(900, 400);
        f.host.show();
        f.form->GetPeriodCmb()->SelectByData(period == 1 ? 2 : 1, -1);
        f.form->GetPeriodCmb()->SelectByData(period, -1);
        QStringList visible;
        if (f.form->GetDayPlaceholder()->isVisible()) {
            visible << "placeholder";
        }
        if (f.form->GetWeekDayCmb()->isVisible()) {
            visible << "week";
        }
        if (f.form->GetMonthDayCmb()->isVisible()) {
            visible << "month";
        }
        QCOMPARE(visible.join(','), shown);
        QVERIFY(!f.form->GetDayPlaceholder()->isEnabled());
        QVERIFY(f.form->GetHourCmb()->isVisible() && f.form->GetMinuteCmb()->isVisible());
    }

    // The group list: rows in id order with the member names the task cache knows, the state
    // (greyed when disabled), the empty page, and the buttons by selection.
    void groupListRowsAndButtons_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("states");
        QTest::newRow("none") << QList<int>{} << "delete 0 edit 0 menu 0 enable 0 disable 0 reset 0";
        QTest::newRow("one enabled") << QList<int>{0} << "delete 1 edit 1 menu 1 enable 0 disable 1 reset 1";
        QTest::newRow("one disabled") << QList<int>{1} << "delete 1 edit 1 menu 1 enable 1 disable 0 reset 0";
        QTest::newRow("both") << QList<int>{0, 1} << "delete 1 edit 0 menu 1 enable 1 disable 1 reset 0";
    }
    void groupListRowsAndButtons()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, states);
        GroupFixture app;
        auto *list = new VAGroupList();
        QPointer<VAGroupList> guard(list);
        list->SetApp(&app.window);
        list->show();
        QStandardItemModel *model = list->GetModel();
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->item(0, 0)->text(), QStringLiteral("Dock"));
        QCOMPARE(model->item(0, 1)->text(), QStringLiteral("North door, South door"));
        QCOMPARE(model->item(0, 2)->text(), StrTable::LoadStr(StrTable::vtry_common_common_enabled));
        QVERIFY(!model->item(0, 2)->data(Qt::ForegroundRole).isValid());
        // An id the task cache lacks is left out.
        QCOMPARE(model->item(1, 1)->text(), QStringLiteral("Gate"));
        QCOMPARE(model->item(1, 2)->text(), StrTable::LoadStr(StrTable::vtry_common_common_disabled));
        QCOMPARE(model->item(1, 2)->data(Qt::ForegroundRole).value<QBrush>().color(), QColor("#8C94A4"));
        QCOMPARE(model->item(1, 0)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QCOMPARE(list->GetCurrentPage(), int(VAGroupList::kTablePage));
        QItemSelectionModel *selection = list->GetTable()->selectionModel();
        for (int row : rows) {
            selection->select(model->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        const QString shown = QStringLiteral("delete %1 edit %2 menu %3 enable %4 disable %5 reset %6")
                                  .arg(list->GetDeleteButton()->isEnabled())
                                  .arg(list->GetEditButton()->isEnabled())
                                  .arg(list->GetEnableMenu()->isEnabled())
                                  .arg(list->GetEnableEntry()->isEnabled())
                                  .arg(list->GetDisableEntry()->isEnabled())
                                  .arg(list->GetResetButton()->isEnabled());
        QCOMPARE(shown, states);
        QVERIFY(list->GetAddButton()->isEnabled());
        QStringList ids;
        for (int row : rows) {
            ids << QString::number(row + 1);
        }
        QCOMPARE(list->GetSelectedIdList(), ids);
        list->close();
        delete guard.data();
    }

    // A command's success reloads the group cache first: the table follows the reload and the
    // selection of the groups still there survives; the report comes once, after the reload. A
    // refusal says "The operation failed." and changes nothing.
    void groupListReloadThenReport_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("success");
        for (const char *method : {"Enable", "Disable", "Delete", "ResetPeopleCount"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 done").arg(method))) << method << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 refused").arg(method))) << method << false;
        }
    }
    void groupListReloadThenReport()
    {
        QFETCH(QString, method);
        QFETCH(bool, success);
        GroupFixture app;
        auto *list = new VAGroupList();
        QPointer<VAGroupList> guard(list);
        list->SetApp(&app.window);
        list->show();
        list->GetTable()->selectionModel()->select(list->GetModel()->index(1, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        VAGroupListImpl *impl = list->GetImpl();
        QSignalSpy deleted(impl, &VAGroupListImpl::SigDelDone);
        QSignalSpy enabled(impl, &VAGroupListImpl::SigEnableDone);
        QSignalSpy disabled(impl, &VAGroupListImpl::SigDisableDone);
        QSignalSpy reset(impl, &VAGroupListImpl::SigResetDone);
        const QHash<QString, QSignalSpy *> spies{
            {"Enable", &enabled}, {"Disable", &disabled}, {"Delete", &deleted}, {"ResetPeopleCount", &reset}};
        using Back = void (VAGroupListImpl::*)(bool, const Json::Value &, const Json::Value &,
                                               QSharedPointer<Destructible>);
        const QHash<QString, Back> backs{{"Enable", &VAGroupListImpl::EnableBack},
                                         {"Disable", &VAGroupListImpl::DisableBack},
                                         {"Delete", &VAGroupListImpl::DeleteBack},
                                         {"ResetPeopleCount", &VAGroupListImpl::ResetCntBack}};
        (impl->*backs.value(method))(success, Json::Value(), Json::Value(), nullptr);
        const bool reloads = success && method != "ResetPeopleCount";
        QCOMPARE(spies.value(method)->count(), reloads ? 0 : 1);
        QCOMPARE(list->GetLastMessage() != nullptr, !success);
        if (!success) {
            QCOMPARE(ShownRichText(list->GetLastMessage()->GetMsgLabel()->text()),
                     StrTable::LoadStr(StrTable::vtry_common_error_system));
            QCOMPARE(spies.value(method)->first().first().toBool(), false);
        }
        app.LoadGroups(QStringLiteral(R"({"groups": [{"id": 2, "name": "Yard", "task_ids": "83", "enable": true},
                                                     {"id": 3, "name": "Hall", "task_ids": ""}]})"));
        QCOMPARE(spies.value(method)->count(), 1);
        QCOMPARE(spies.value(method)->first().first().toBool(), success);
        QCOMPARE(list->GetModel()->rowCount(), 2);
        QCOMPARE(list->GetModel()->item(0, 0)->text(), reloads ? QStringLiteral("Yard") : QStringLiteral("Dock"));
        QCOMPARE(list->GetSelectedIdList(), QStringList{"2"});
        // Once: a later reload reports nothing more.
        app.LoadGroups(QStringLiteral(R"({"groups": []})"));
        QCOMPARE(spies.value(method)->count(), 1);
        list->close();
        delete guard.data();
    }

    void groupListEmpty()
    {
        GroupFixture app;
        app.LoadGroups(QStringLiteral(R"({"groups": []})"));
        VAGroupList list;
        list.SetApp(&app.window);
        list.show();
        QCOMPARE(list.GetCurrentPage(), int(VAGroupList::kEmptyPage));
        QVERIFY(list.GetAddButton()->isEnabled() && !list.GetDeleteButton()->isEnabled());
        // Add with one free people-counting task (85) says why and opens nothing.
        list.SlotAdd();
        QVERIFY(!list.GetLastWindow());
        QVERIFY(list.GetLastMessage());
        QCOMPARE(ShownRichText(list.GetLastMessage()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::video_analytics_add_merged_counting_insufficient_hint));
    }

    // The editor: the cached record loaded as saved (Close closes at once), a change asked
    // about, a refused page named and sent nowhere, "enable" copied from the cache.
    void groupEditorDirtyAndEnable()
    {
        GroupFixture app;
        auto *editor = new VAGroupEditor(2, QStringLiteral("Yard"));
        QPointer<VAGroupEditor> guard(editor);
        editor->SetApp(&app.window);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->GetHeader()->GetTitle(), QStringLiteral("Edit Merge Counting Task - Yard"));
        VAGroupGeneralWidget *form = editor->GetSettingsPage()->GetContentPage();
        QVERIFY(!editor->GetSettingsPage()->IsDirty());
        QCOMPARE(form->GetTaskField()->GetSelectedModes(), QList<int>{83});
        // A disabled group stays disabled.
        const Json::Value params = editor->GetImpl()->EditParams();
        QCOMPARE(params["id"].asInt(), 2);
        QVERIFY(params["enable"].isBool() && !params["enable"].asBool());
        QCOMPARE(QString::fromStdString(params["task_ids"].asString()), QStringLiteral("83"));
        // One member: refused before anything is sent, the field named.
        editor->SlotSave();
        QVERIFY(!editor->IsSaving());
        QVERIFY(!form->GetTaskField()->IsLegal());
        // The field shows why beside it.
        QCOMPARE(editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        QCOMPARE(RefusalShown(editor),
                 QStringLiteral("Task: ") + StrTable::LoadStr(StrTable::video_analytics_no_enough_task_error_tip));
        form->GetNameEdit()->setText(QStringLiteral("Yard west"));
        QVERIFY(editor->GetSettingsPage()->IsDirty());
        editor->SlotCheckClose();
        QVERIFY(editor->GetLastMessage());
        QCOMPARE(ShownRichText(editor->GetLastMessage()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange));
        emit editor->GetLastMessage()->SigNoClicked();
        QVERIFY(editor->isVisible());
        // Saved with two members: "Saving..." until the reload after the reply.
        form->GetTaskField()->SetMode(QList<int>{83, 85});
        editor->SlotSave();
        QVERIFY(editor->IsSaving());
        QSignalSpy done(editor, &VAGroupEditor::SigEditAndRefreshDone);
        editor->GetImpl()->EditBack(true, Json::Value(), Json::Value(), nullptr);
        QCOMPARE(done.count(), 0);
        QVERIFY(editor->isVisible());
        app.LoadGroups(QStringLiteral(R"({"groups": [{"id": 2, "name": "Yard west", "task_ids": "83,85"}]})"));
        QCOMPARE(done.count(), 1);
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        delete guard.data();
    }

    void groupEditorUnchangedClosesAtOnce()
    {
        GroupFixture app;
        auto *editor = new VAGroupEditor(1, QStringLiteral("Dock"));
        QPointer<VAGroupEditor> guard(editor);
        editor->SetApp(&app.window);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QVERIFY(!editor->GetSettingsPage()->IsDirty());
        QCOMPARE(Compact(editor->GetSettingsPage()->Export()),
                 QStringLiteral(R"({"name":"Dock","people_display_info":768,"people_enable_stay_max":true,)"
                                R"("people_stay_max":40,"reset_cnt_frequency":2,"reset_date":5,"reset_time_hour":6,)"
                                R"("reset_time_minute":30,"reset_weekday":1,"task_ids":"81,82"})"));
        // A refused Edit keeps the window and the values.
        editor->SlotSave();
        QVERIFY(editor->IsSaving());
        editor->GetImpl()->EditBack(false, Json::Value(), Json::Value(), nullptr);
        QVERIFY(!editor->IsSaving() && editor->isVisible());
        QCOMPARE(ShownRichText(editor->GetLastMessage()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::vtry_common_error_system));
        DropMsgBoxes();
        editor->SlotCheckClose();
        QVERIFY(MsgBoxes().isEmpty());
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        delete guard.data();
    }

    // An untouched wizard closes without a question; a chosen member is a change to ask about.
    void groupWizardCancel()
    {
        GroupFixture app;
        app.LoadGroups(QStringLiteral(R"({"groups": []})"));
        for (bool touched : {false, true}) {
            auto *wizard = new VAGroupWizard();
            QPointer<VAGroupWizard> guard(wizard);
            wizard->SetApp(&app.window);
            wizard->show();
            QVERIFY(QTest::qWaitForWindowExposed(wizard));
            if (touched) {
                wizard->GetSettingsPage()->GetContentPage()->GetTaskField()->GetMenu()->SetModeChecked(true, {85});
            }
            wizard->GetBottomBarButton(BOTTOM_BTN_CANCEL)->click();
            QCOMPARE(!MsgBoxes().isEmpty(), touched);
            if (!touched) {
                QTRY_VERIFY(guard.isNull() || !guard->isVisible());
            }
            DropMsgBoxes();
            delete guard.data();
        }
    }

    // The wizard: a page refused at Finish asks nothing; No keeps it unmasked; Yes sends the
    // record with "enable" true under "Saving..."; a refusal unmasks and keeps the values.
    void groupWizardFinish()
    {
        GroupFixture app;
        app.LoadGroups(QStringLiteral(R"({"groups": [{"id": 1, "name": "Dock", "task_ids": "81"}]})"));
        auto *wizard = new VAGroupWizard();
        QPointer<VAGroupWizard> guard(wizard);
        wizard->SetApp(&app.window);
        wizard->show();
        QVERIFY(QTest::qWaitForWindowExposed(wizard));
        VAGroupGeneralWidget *form = wizard->GetSettingsPage()->GetContentPage();
        QCOMPARE(form->GetTaskField()->GetModeCount(), 4);
        form->GetNameEdit()->setText(QStringLiteral("Hall"));
        form->GetTaskField()->SetMode(QList<int>{85});
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QVERIFY(!wizard->GetLastMessage());
        QVERIFY(!wizard->IsSaving());
        form->GetTaskField()->SetMode(QList<int>{82, 85});
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QVERIFY(wizard->GetLastMessage());
        QCOMPARE(ShownRichText(wizard->GetLastMessage()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::video_analytics_merged_counting_add_hint));
        emit wizard->GetLastMessage()->SigNoClicked();
        QVERIFY(!wizard->IsSaving() && !wizard->IsMasking());
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        emit wizard->GetLastMessage()->SigYesClicked();
        QVERIFY(wizard->IsSaving() && wizard->IsMasking());
        const Json::Value params = wizard->GetImpl()->CreateParams();
        QVERIFY(params["enable"].asBool() && !params.isMember("id"));
        QCOMPARE(QString::fromStdString(params["task_ids"].asString()), QStringLiteral("82,85"));
        wizard->GetImpl()->AddBack(false, Json::Value(), Json::Value(), nullptr);
        QVERIFY(!wizard->IsSaving() && !wizard->IsMasking() && wizard->isVisible());
        QCOMPARE(ShownRichText(wizard->GetLastMessage()->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::vtry_common_error_system));
        QCOMPARE(form->GetNameEdit()->text(), QStringLiteral("Hall"));
        // A success closes only after the cache reported its reload.
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        emit wizard->GetLastMessage()->SigYesClicked();
        QSignalSpy done(wizard, &VAGroupWizard::SigAddAndRefreshDone);
        wizard->GetImpl()->AddBack(true, Json::Value(), Json::Value(), nullptr);
        QCOMPARE(done.count(), 0);
        app.LoadGroups(QStringLiteral(R"({"groups": [{"id": 3, "name": "Hall", "task_ids": "82,85"}]})"));
        QCOMPARE(done.count(), 1);
        QTRY_VERIFY(guard.isNull() || !guard->isVisible());
        delete guard.data();
    }

    // The loaded settings go out as they came (the MB limit whatever its GB text) unless a
    // field was edited; the shares may come before or after the settings.
    void archiveParams_data()
    {
        QTest::addColumn<bool>("sharesFirst");
        QTest::addColumn<QString>("limitText");
        QTest::addColumn<QString>("params");
        const QString loaded = R"({"blLimitRecSize":true,"daysKeepHistory":30,"limitRecSize":1536,"recLimitSizeGB":1,)"
                               R"("rotateOption":1,"storagePath":"/volume1/wardex"})";
        QTest::newRow("untouched, shares first") << true << QString() << loaded;
        QTest::newRow("untouched, settings first") << false << QString() << loaded;
        QTest::newRow("size edited") << true << "2"
                                     << R"({"blLimitRecSize":true,"daysKeepHistory":30,"limitRecSize":2048,)"
                                        R"("recLimitSizeGB":2,"rotateOption":1,"storagePath":"/volume1/wardex"})";
        QTest::newRow("edited back to its text") << true << "1" << loaded;
    }
    void archiveParams()
    {
        QFETCH(bool, sharesFirst);
        QFETCH(QString, limitText);
        QFETCH(QString, params);
        ArchiveTab f;
        const QString settings = QStringLiteral(R"({"storagePath": "/volume1/wardex", "daysKeepHistory": 30,
            "blLimitRecSize": true, "limitRecSize": 1536, "rotateOption": 1})");
        if (sharesFirst) {
            f.Shares();
            f.Settings(settings);
        } else {
            f.Settings(settings);
            f.Shares();
        }
        QCOMPARE(f.tab->GetStorageCmb()->currentData().toString(), QStringLiteral("/volume1/wardex"));
        QCOMPARE(f.tab->GetLimitEdit()->text(), QStringLiteral("1"));
        QVERIFY(f.tab->GetLimitEdit()->isEnabled());
        QVERIFY(!f.tab->IsDirty());
        QVERIFY(f.tab->IsLegal());
        if (!limitText.isEmpty()) {
            f.tab->GetLimitEdit()->setText(limitText);
        }
        QCOMPARE(Compact(f.tab->SaveParams()), params);
    }

    // Validity: the limit field against the chosen share's quota (a share without one refuses
    // also while the limit is off), the days 1 to 1000; Save names the refusal and sends nothing.
    void archiveValidity_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<bool>("limited");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("legal");
        // The refused field and its reason as the user reads them.
        QTest::addColumn<QString>("refusal");
        QTest::newRow("within the quota") << "/volume1/wardex" << true << "500" << "1000" << true << QString();
        QTest::newRow("past the quota") << "/volume2/small" << true << "3" << "90" << false
                                        << QStringLiteral("Please enter a value between 1 and 2.");
        QTest::newRow("quota truncated") << "/volume2/small" << true << "2" << "1" << true << QString();
        QTest::newRow("share without a quota, limit off")
            << "/volume1/cifs_rec" << false << "10" << "90" << false
            << StrTable::LoadStr(StrTable::video_analytics_archive_storage_no_size);
        // No share: the storage refuses (the size is not at fault).
        QTest::newRow("no share") << "" << false << "10" << "90" << false
                                  << StrTable::LoadStr(StrTable::extlang_fieldblank);
        QTest::newRow("days 0") << "/volume1/wardex" << false << "10" << "0" << false
                                << QStringLiteral("Please enter a value between 1 and 1000.");
        QTest::newRow("days 1001") << "/volume1/wardex" << false << "10" << "1001" << false
                                   << QStringLiteral("Please enter a value between 1 and 1000.");
    }
    void archiveValidity()
    {
        QFETCH(QString, share);
        QFETCH(bool, limited);
        QFETCH(QString, limit);
        QFETCH(QString, days);
        QFETCH(bool, legal);
        QFETCH(QString, refusal);
        ArchiveTab f;
        f.Shares();
        f.tab->GetStorageCmb()->SelectByData(share, -1);
        f.tab->GetLimitCheck()->setChecked(limited);
        f.tab->GetLimitEdit()->setText(limit);
        f.tab->GetDaysEdit()->setText(days);
        const int sent = f.tab->GetRequestCount();
        f.tab->Save();
        QCOMPARE(ShownReason(f.tab), refusal);
        f.tab->GetDaysEdit()->Validate();
        if (f.tab->GetLimitEdit()->isEnabled()) {
            f.tab->GetLimitEdit()->Validate();
        }
        QCOMPARE(f.tab->IsLegal(), legal);
        QCOMPARE(f.tab->GetRequestCount() > sent, legal);
        if (!legal) {
            QCOMPARE(f.tab->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        }
    }

    // Switching the limit off with an illegal value puts 10 back; the location note follows the
    // share (escaped); an empty stored path asks the window for this tab; unchanged, Save says so.
    void archiveLoadAndNoStorage()
    {
        ArchiveTab f;
        f.host.show();
        f.Shares();
        QSignalSpy noStorage(f.tab, &VAArchiveSettingsTab::SigNoStorage);
        f.Settings(QStringLiteral(R"({"storagePath": "", "daysKeepHistory": "7", "limitRecSize": 99999999999})"));
        QCOMPARE(noStorage.count(), 1);
        QVERIFY(f.tab->GetLocation()->isHidden());
        QCOMPARE(f.tab->GetDaysEdit()->text(), QStringLiteral("0"));
        QCOMPARE(f.tab->GetLimitEdit()->text(), QStringLiteral("0"));
        QVERIFY(!f.tab->GetLimitCheck()->isChecked());
        f.Settings(QStringLiteral(R"({"storagePath": "/volume1/wardex", "daysKeepHistory": 14, "limitRecSize": 10240})"));
        QCOMPARE(noStorage.count(), 1);
        QVERIFY(f.tab->GetLocation()->isVisible());
        QCOMPARE(f.tab->GetLocation()->text().contains(QStringLiteral("<B>/volume1/wardex/@VideoAnalytics</B>")), true);
        f.tab->Save();
        QCOMPARE(f.tab->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
        f.tab->GetLimitCheck()->setChecked(true);
        f.tab->GetLimitEdit()->setText(QStringLiteral("9999"));
        f.tab->GetLimitEdit()->Validate();
        QVERIFY(!f.tab->GetLimitEdit()->IsLegal());
        f.tab->GetLimitCheck()->setChecked(false);
        QCOMPARE(f.tab->GetLimitEdit()->text(), QStringLiteral("10"));
        QVERIFY(!f.tab->GetLimitEdit()->isEnabled());
        // A failed load keeps the fields and says so.
        f.tab->GetSettingsBack(false, Json::Value(), Json::Value(), nullptr);
        QCOMPARE(f.tab->GetDaysEdit()->text(), QStringLiteral("14"));
        QVERIFY(!MsgBoxes().isEmpty());
    }

    // A save before the share list came (the tab made later than the window) still needs a
    // folder: refused on the folder, nothing sent.
    void archiveSaveBeforeTheShares()
    {
        ArchiveTab f;
        f.host.show();
        f.Settings(QStringLiteral(R"({"storagePath": "", "daysKeepHistory": 14, "limitRecSize": 10240})"));
        f.tab->GetDaysEdit()->setText(QStringLiteral("15"));
        const int sent = f.tab->GetRequestCount();
        f.tab->Save();
        QCOMPARE(f.tab->GetRequestCount(), sent);
        QVERIFY(!f.tab->GetStorageCmb()->IsLegal());
        QCOMPARE(BorvInvalidField::FirstField(f.tab), f.tab->GetStorageCmb());
        QCOMPARE(f.tab->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    }

    // After a save the migration is polled on the tab's own timer while the server reports
    // one: the share choice is off and says "Migrating" meanwhile; a failed poll stops it.
    void archiveMigrationPolling()
    {
        ArchiveTab f;
        f.host.show();
        f.Shares();
        f.Settings(QStringLiteral(R"({"storagePath": "/volume1/wardex", "daysKeepHistory": 14, "limitRecSize": 10240})"));
        f.tab->GetStorageCmb()->SelectByData(QStringLiteral("/volume2/small"), -1);
        QSignalSpy unmask(f.tab, &VAArchiveSettingsTab::SigUnmaskAll);
        f.tab->SaveSettingsBack(true, Json::Value(), f.tab->SaveParams(), nullptr);
        QCOMPARE(unmask.count(), 1);
        QVERIFY(!f.tab->IsDirty());
        QTimer *timer = f.tab->GetMigrationTimer();
        QVERIFY(!timer->isActive());
        for (int poll = 0; poll < 2; ++poll) {
            f.tab->CheckMigratingBack(true, Parse(QStringLiteral(R"({"blMigrating": true})")), Json::Value(), nullptr);
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), VAArchiveSettingsTab::kMigrationPollMs);
            QVERIFY(!f.tab->GetStorageCmb()->isEnabled());
            QVERIFY(f.tab->GetMigrating()->GetTextLabel()->isVisible());
            timer->stop();
        }
        f.tab->CheckMigratingBack(true, Parse(QStringLiteral(R"({"blMigrating": false})")), Json::Value(), nullptr);
        QVERIFY(!timer->isActive());
        QVERIFY(f.tab->GetStorageCmb()->isEnabled());
        QVERIFY(!f.tab->GetMigrating()->GetTextLabel()->isVisible());
        // A refused poll, or a reply of another type, stops without changing the choice.
        f.tab->CheckMigratingBack(false, Json::Value(), Json::Value(), nullptr);
        f.tab->CheckMigratingBack(true, Parse(QStringLiteral(R"({"blMigrating": "yes"})")), Json::Value(), nullptr);
        QVERIFY(!timer->isActive() && f.tab->GetStorageCmb()->isEnabled());
        // A refused save keeps the fields dirty and shows the server's words.
        f.tab->GetDaysEdit()->setText(QStringLiteral("20"));
        f.tab->SaveSettingsBack(false, Parse(QStringLiteral(R"({"error": {"code": 105}})")), Json::Value(), nullptr);
        QVERIFY(f.tab->IsDirty());
        QVERIFY(!MsgBoxes().isEmpty());
    }

    // Anyone but an administrator: nothing is loaded, listed or followed.
    void archiveNothingForOthers()
    {
        ArchiveTab f(2);
        f.tab->RequestSettings(true);
        f.tab->SlotSettingChanged();
        QCOMPARE(f.tab->GetRequestCount(), 0);
        QCOMPARE(f.tab->GetShares()->GetCrvId(), 0);
        QCOMPARE(f.tab->GetStorageCmb()->count(), 0);
        QCOMPARE(f.tab->GetDaysEdit()->text(), QStringLiteral("90"));
        QCOMPARE(f.tab->GetLimitEdit()->text(), QStringLiteral("10"));
        QVERIFY(!f.tab->IsDirty());
    }

    // The buttons of each page, walked with Next (Apply on the apply page), and Previous from
    // the page after the apply page offering Apply again.
    void applyWizardButtons_data()
    {
        QTest::addColumn<int>("applyId");
        QTest::addColumn<QStringList>("pages");
        QTest::newRow("no apply page") << -1
                                       << QStringList{"Next|Cancel", "Previous|Next|Cancel", "Previous|Next|Cancel",
                                                      "Save|Close"};
        QTest::newRow("second page applies") << 1
                                             << QStringList{"Next|Cancel", "Previous|Apply|Cancel",
                                                            "Previous|Next|Cancel", "Save|Close"};
        QTest::newRow("first page applies") << 0
                                            << QStringList{"Previous|Apply|Cancel", "Previous|Next|Cancel",
                                                           "Previous|Next|Cancel", "Save|Close"};
        QTest::newRow("last page applies") << 3
                                           << QStringList{"Next|Cancel", "Previous|Next|Cancel",
                                                          "Previous|Next|Cancel", "Previous|Apply|Cancel"};
    }
    void applyWizardButtons()
    {
        QFETCH(int, applyId);
        QFETCH(QStringList, pages);
        ApplyWizard wizard(applyId);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        for (int id = 0; id < pages.size(); ++id) {
            QCOMPARE(wizard.GetHistory().last(), id);
            QCOMPARE(wizard.Buttons(), pages.at(id));
            QCOMPARE(wizard.IsCurApplyPage(), id == applyId);
            if (id + 1 < pages.size()) {
                wizard.GetBottomBarButton(id == applyId ? BOTTOM_BTN_APPLY : BOTTOM_BTN_NEXT)->click();
            }
        }
        QCOMPARE(wizard.finished, applyId >= 0 && applyId < 3 ? 1 : 0);
        if (applyId == 1) {
            // Back from the page after the apply page: Apply is offered again.
            wizard.SlotClose();
            wizard.show();
            wizard.GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            wizard.GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
            QCOMPARE(wizard.GetHistory().last(), 2);
            wizard.GetBottomBarButton(BOTTOM_BTN_PREVIOUS)->click();
            QCOMPARE(wizard.Buttons(), QStringLiteral("Previous|Apply|Cancel"));
        }
    }

    // Save emits once and stays; Apply on a refused page says so and stays; one Close click
    // closes once.
    void applyWizardSaveApplyClose()
    {
        ApplyWizard wizard(1);
        QSignalSpy saved(&wizard, &BorvApplyWizard::SigSave);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        wizard.result = VALIDATE_INVALID;
        wizard.GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
        QCOMPARE(wizard.finished, 0);
        QCOMPARE(wizard.GetHistory().last(), 1);
        QCOMPARE(wizard.GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 StrTable::LoadStr(StrTable::vtry_common_forminvalid));
        wizard.result = VALIDATE_PASS;
        wizard.GetBottomBarButton(BOTTOM_BTN_APPLY)->click();
        QCOMPARE(wizard.finished, 1);
        wizard.GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(wizard.GetHistory().last(), 3);
        wizard.GetBottomBarButton(BOTTOM_BTN_SAVE)->click();
        QCOMPARE(saved.count(), 1);
        QCOMPARE(wizard.GetHistory().last(), 3);
        wizard.GetBottomBarButton(BOTTOM_BTN_CLOSE)->click();
        QVERIFY(wizard.GetHistory().isEmpty());
    }

    // Every value shown is clamped to 0.2-25 and rounded half up to one decimal, without ".0";
    // the overlay's element opens on the shown value, and the window opens clean.
    void objectSizeOpened_data()
    {
        QTest::addColumn<double>("percent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("above the range") << 30.0 << "25";
        QTest::newRow("zero") << 0.0 << "0.2";
        QTest::newRow("negative") << -3.0 << "0.2";
        QTest::newRow("least") << 0.2 << "0.2";
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("half up") << 2.25 << "2.3";
        QTest::newRow("no number") << std::nan("") << "0.2";
    }
    void objectSizeOpened()
    {
        QFETCH(double, percent);
        QFETCH(QString, shown);
        SizeEditor editor(percent);
        QVERIFY(editor.overlay);
        QCOMPARE(editor.window->GetEdit()->text(), shown);
        QCOMPARE(editor.overlay->GetPanelMode(), VA_PANEL_MODE_EDIT_OBJECT_SIZE);
        QCOMPARE(editor.overlay->GetObjSizeElement()->GetObjectSize(), shown.toDouble());
        QVERIFY(!editor.window->IsDirty());
        QCOMPARE(editor.window->GetView()->GetViewType(), VIEW_TYPE_VA_OBJECT_SIZE_LIVE);
        // The window holds its picture and its buttons whole.
        const QRect view(editor.window->GetView()->mapTo(editor.window.data(), QPoint()),
                         editor.window->GetView()->size());
        QVERIFY2(editor.window->rect().contains(view), qPrintable(QStringLiteral("%1x%2").arg(editor.window->width()).arg(editor.window->height())));
        BorvBaseButton *ok = editor.window->GetButton(BOTTOM_BTN_OK);
        QVERIFY(editor.window->rect().contains(QRect(ok->mapTo(editor.window.data(), QPoint()), ok->size())));
    }

    // A typed text is brought into range and to one decimal (never refused), the overlay follows
    // without sending the change back, and OK hands over the shown value and closes.
    void objectSizeTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letters") << "abc" << "0.2";
        QTest::newRow("blank") << "" << "0.2";
        QTest::newRow("two decimals") << "2.37" << "2.4";
        QTest::newRow("one decimal") << "2.3" << "2.3";
        QTest::newRow("above") << "31.5" << "25";
        QTest::newRow("below") << "0.1" << "0.2";
    }
    void objectSizeTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SizeEditor editor(5.0);
        QSignalSpy echo(editor.overlay, &BorvOsdVideoAnalysisPanel::SigObjectSizeChanged);
        QSignalSpy chosen(editor.window.data(), &VAObjectSizeEditWindow::SigObjectSizeChanged);
        editor.Type(typed);
        QCOMPARE(editor.window->GetEdit()->text(), shown);
        QVERIFY(editor.window->GetEdit()->IsLegal());
        QCOMPARE(editor.overlay->GetObjSizeElement()->GetObjectSize(), shown.toDouble());
        QCOMPARE(echo.count(), 0);
        // Typed straight into OK (the field not left yet): OK validates it the same way.
        editor.window->GetEdit()->setText(typed);
        editor.window->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.at(0).at(0).toFloat(), shown.toFloat());
        QTRY_VERIFY(editor.window.isNull());
    }

    // Resizing the element on the overlay shows its size in the field and makes the window
    // dirty: Cancel then asks; right after opening it closes at once.
    void objectSizeDragged()
    {
        {
            SizeEditor editor(5.0);
            editor.window->GetButton(BOTTOM_BTN_CANCEL)->click();
            QVERIFY(MsgBoxes().isEmpty());
            QTRY_VERIFY(editor.window.isNull());
        }
        SizeEditor editor(5.0);
        VAElementObjSize *element = editor.overlay->GetObjSizeElement();
        // The overlay shows with the first frame the player displays.
        editor.overlay->UpdateVibilityByShow(true);
        QVERIFY(editor.overlay->isVisible() && editor.overlay->width() > 100);
        const QPointF corner = element->GetPixelCorners()[2];
        editor.Mouse(QEvent::MouseButtonPress, corner);
        editor.Mouse(QEvent::MouseMove, corner + QPointF(60, 40));
        editor.Mouse(QEvent::MouseButtonRelease, corner + QPointF(60, 40));
        QVERIFY(element->GetObjectSize() > 5.0);
        QCOMPARE(editor.window->GetEdit()->text(), VAObjectSizeEditWindow::ToShownText(element->GetObjectSize()));
        QVERIFY(editor.window->IsDirty());
        editor.window->GetButton(BOTTOM_BTN_CANCEL)->click();
        QCOMPARE(MsgBoxes().size(), 1);
        BorvMsgWidget *box = MsgBoxes().first();
        QVERIFY(box->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_confirm_lostchange)));
        QVERIFY(!editor.window.isNull());
        DropMsgBoxes();
    }

    // The texts of each kind; statuses of other cameras do not reach the view.
    void objectSizeKindsAndStatus()
    {
        {
            SizeEditor editor(2.0, true);
            QCOMPARE(editor.window->GetHeader()->GetTitle(), QStringLiteral("Edit On-Screen Head Size"));
            QCOMPARE(editor.window->GetLabel()->GetCompleteText(), QStringLiteral("On-screen head size (%):"));
        }
        SizeEditor editor(2.0);
        QCOMPARE(editor.window->GetHeader()->GetTitle(), QStringLiteral("Edit minimum object size"));
        QCOMPARE(editor.window->GetLabel()->GetCompleteText(), QStringLiteral("Minimum object size (%):"));
        QCOMPARE(editor.window->GetEdit()->toolTip(), QStringLiteral("Please enter a value between 0.2 and 25.0."));
        CameraStatusInfo other;
        other.key = ItemIdentifier(LAYOUT_ITEM_CAMERA, 2, 0);
        other.connStatus = 5;
        editor.window->SlotCamStatusChanged(other);
        QCOMPARE(editor.window->GetView()->GetLatestCameraStatus(), -2);
        CameraStatusInfo own = other;
        own.key = ItemIdentifier(LAYOUT_ITEM_CAMERA, 1, 0);
        editor.window->SlotCamStatusChanged(own);
        QCOMPARE(editor.window->GetView()->GetLatestCameraStatus(), 5);
    }

    // The parameter page opens the editor on the form's value of the clicked set; OK comes back
    // into that set with its one decimal.
    void objectSizeIntoForm()
    {
        AppFixture app;
        VAParamPage page(&app.window, false);
        page.Import(Parse(QStringLiteral(R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "region_type": 0, "det_region_cnt": 1, "min_obj_size": 3.5, "deleted": false})")),
                    true);
        QPointer<VAObjectSizeEditWindow> opened;
        connect(&page, &VAParamPage::SigObjectSizeEditorOpened, this,
                [&opened](VAObjectSizeEditWindow *window) { opened = window; });
        emit page.GetForm()->SigObjectSizeEditClicked(1);
        QVERIFY(opened);
        QCOMPARE(opened->GetEdit()->text(), QStringLiteral("3.5"));
        opened->GetEdit()->setText(QStringLiteral("2.3"));
        opened->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(page.GetForm()->GetSmailObjectSizePercent(1), 2.3);
        QVERIFY(page.IsDirty());
        QTRY_VERIFY(opened.isNull());
    }

    // On its screen the editor holds its picture and its buttons whole inside the desktop, on a
    // roomy desktop and on one as small as a scale-2 client has.
    void objectSizeOnDesktop_data()
    {
        QTest::addColumn<QSize>("desktop");
        QTest::newRow("roomy") << QSize(1400, 900);
        QTest::newRow("small") << QSize(760, 440);
    }
    void objectSizeOnDesktop()
    {
        QFETCH(QSize, desktop);
        FakeMainDialog dialog({QRect(QPoint(), desktop)}, 30);
        dialog.resize(desktop);
        dialog.show();
        // Opened from the parameter page of an app on that screen.
        AppFixture app;
        app.window.setParent(dialog.Screen(0));
        app.window.SetScreen(dialog.GetScreen(0));
        VAParamPage page(&app.window, false);
        app.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        page.Import(Parse(QStringLiteral(R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "region_type": 0, "det_region_cnt": 1, "min_obj_size": 3.5, "deleted": false})")),
                    true);
        QPointer<VAObjectSizeEditWindow> opened;
        connect(&page, &VAParamPage::SigObjectSizeEditorOpened, this,
                [&opened](VAObjectSizeEditWindow *window) { opened = window; });
        emit page.GetForm()->SigObjectSizeEditClicked(1);
        QVERIFY(opened);
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        const QString sizes = QStringLiteral("window %1x%2, picture %3x%4")
                                  .arg(opened->width())
                                  .arg(opened->height())
                                  .arg(opened->GetView()->width())
                                  .arg(opened->GetView()->height());
        QVERIFY2(opened->height() <= desktop.height() && opened->width() <= desktop.width(), qPrintable(sizes));
        QVERIFY2(opened->GetView()->width() >= 320 && opened->GetView()->height() >= 180, qPrintable(sizes));
        for (QWidget *part : {static_cast<QWidget *>(opened->GetView()),
                              static_cast<QWidget *>(opened->GetButton(BOTTOM_BTN_OK)),
                              static_cast<QWidget *>(opened->GetEdit())}) {
            QVERIFY2(part->isVisible(), qPrintable(sizes));
            QVERIFY2(opened->rect().contains(QRect(part->mapTo(opened.data(), QPoint()), part->size())),
                     qPrintable(sizes));
        }
        delete opened.data();
    }

    // Edit mode: the task's own name stays allowed, another task's is refused (with case).
    void infoNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");
        QTest::newRow("its own name") << "Lobby" << true;
        QTest::newRow("another task's") << "Dock gate" << false;
        QTest::newRow("a deleted task's") << "Old" << false;
        QTest::newRow("another's in other case") << "dock GATE" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("65 characters") << QString(65, QLatin1Char('a')) << false;
        QTest::newRow("64 characters") << QString(64, QLatin1Char('a')) << true;
    }
    void infoNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, valid);
        AppFixture app;
        auto *page = new VAInfoPage(&app.window, false);
        page->InitComponent();
        page->Import(app.tasks->GetMap().value(71));
        QVERIFY(!page->IsDirty());
        QVERIFY(!page->GetCameraCombo()->isEnabled());
        QVERIFY(!page->GetTypeCombo()->isEnabled());
        QCOMPARE(page->GetCamera(), 1);
        page->GetNameEdit()->setText(name);
        QCOMPARE(page->IsValid(), valid);
        QVERIFY(MsgBoxes().isEmpty());
    }

    // Times the lists lack stay as imported until the user picks one; a camera the list lacks
    // or a type no longer offered stays the task's own (edit mode cannot change either).
    void infoRoundTrip_data()
    {
        QTest::addColumn<QString>("record");
        QTest::newRow("listed times") << R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "enable_recording": true, "pre_rec_time": 30, "post_rec_time": 120})";
        QTest::newRow("listed times, recording off") << R"({"id": 71, "name": "Lobby", "camera_id": 1,
            "analyze_type": 1, "enable_recording": false, "pre_rec_time": 20, "post_rec_time": 90})";
        QTest::newRow("times off the lists") << R"({"id": 71, "name": "Lobby", "camera_id": 2, "analyze_type": 8,
            "enable_recording": false, "pre_rec_time": 45, "post_rec_time": 7})";
        QTest::newRow("camera the list lacks") << R"({"id": 71, "name": "Lobby", "camera_id": 1002,
            "analyze_type": 2, "enable_recording": true, "pre_rec_time": 5, "post_rec_time": 5})";
        QTest::newRow("type not offered") << R"({"id": 71, "name": "Lobby", "camera_id": 1,
            "analyze_type": 3, "enable_recording": true, "pre_rec_time": 5, "post_rec_time": 5})";
    }
    void infoRoundTrip()
    {
        QFETCH(QString, record);
        AppFixture app;
        auto *page = new VAInfoPage(&app.window, false);
        page->InitComponent();
        const Json::Value task = Parse(record);
        page->Import(task);
        Json::Value out = page->Export();
        for (const std::string &key : out.getMemberNames()) {
            QVERIFY2(out[key] == task[key], key.c_str());
        }
        page->GetRecordCheck()->setChecked(true);
        page->GetPreRecCombo()->SelectByData(10, -1);
        QCOMPARE(page->Export()["pre_rec_time"].asInt(), 10);
    }

    // Clearing the recording switch disables the times and puts back the saved ones.
    void infoRecordingSwitch()
    {
        AppFixture app;
        auto *page = new VAInfoPage(&app.window, false);
        page->InitComponent();
        page->Import(Parse(QStringLiteral(R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "pre_rec_time": 15, "post_rec_time": 60})")));
        QVERIFY(page->GetPreRecCombo()->isEnabled());
        page->GetPreRecCombo()->SelectByData(25, -1);
        page->GetPostRecCombo()->SelectByData(90, -1);
        page->GetRecordCheck()->setChecked(false);
        QVERIFY(!page->GetPreRecCombo()->isEnabled());
        QVERIFY(!page->GetPostRecCombo()->isEnabled());
        const Json::Value out = page->Export();
        QCOMPARE(out["enable_recording"].asBool(), false);
        QCOMPARE(out["pre_rec_time"].asInt(), 15);
        QCOMPARE(out["post_rec_time"].asInt(), 60);
    }

    // The wizard chooses camera and type; an MxPEG camera is refused with a message.
    void infoWizardCameras()
    {
        AppFixture app;
        app.window.show();
        auto *page = new VAInfoPage(&app.window, true);
        page->Import(Json::Value());
        page->InitComponent();
        QVERIFY(page->GetCameraCombo()->isEnabled());
        QCOMPARE(page->GetCameraCombo()->count(), 3);
        QCOMPARE(page->GetAnalyzeType(), 1);
        page->GetNameEdit()->setText(QStringLiteral("Lobby"));
        QVERIFY(!page->IsValid());
        page->GetNameEdit()->setText(QStringLiteral("Yard"));
        QCOMPARE(page->GetCamera(), 1);  // the first camera is chosen
        page->GetCameraCombo()->SelectByData(3, -1);
        QVERIFY(!page->IsValid());
        QCOMPARE(MsgBoxes().size(), 1);
        QVERIFY(!page->GetCameraCombo()->IsLegal());
        DropMsgBoxes();
        page->GetCameraCombo()->SelectByData(2, -1);
        QVERIFY(page->IsValid());
        QVERIFY(MsgBoxes().isEmpty());
        const Json::Value out = page->Export();
        QCOMPARE(out["camera_id"].asInt(), 2);
        QCOMPARE(out["analyze_type"].asInt(), 1);
        QCOMPARE(QString::fromStdString(out["name"].asString()), QStringLiteral("Yard"));
    }

    // A server without cameras: nothing to choose, and the page cannot be saved.
    void infoServerWithoutCameras()
    {
        BorvAppWindow window(BORV_APP(45), 77);
        auto *page = new VAInfoPage(&window, true);
        page->InitComponent();
        QCOMPARE(page->GetCameraCombo()->count(), 0);
        QCOMPARE(page->GetCameraCombo()->FaceText(), QStringLiteral("No device available"));
        page->GetNameEdit()->setText(QStringLiteral("Yard"));
        QVERIFY(!page->IsValid());
    }

    void scheduleTexts_data()
    {
        QTest::addColumn<bool>("hasMember");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("exported");
        const QString week = QString(48, QLatin1Char('1')) + QString(48 * 5, QLatin1Char('0')) +
                             QString(24, QLatin1Char('0')) + QString(24, QLatin1Char('1'));
        const QString empty(336, QLatin1Char('0'));
        QTest::newRow("a week") << true << week << week;
        QTest::newRow("missing") << false << QString() << empty;
        QTest::newRow("cut short") << true << week.left(335) << empty;
        QTest::newRow("too long") << true << week + QStringLiteral("1") << empty;
        QTest::newRow("not digits") << true << week.left(335) + QStringLiteral("x") << empty;
        QTest::newRow("empty") << true << QString() << empty;
    }
    void scheduleTexts()
    {
        QFETCH(bool, hasMember);
        QFETCH(QString, text);
        QFETCH(QString, exported);
        VASchedulePage page(nullptr);
        // What an earlier task showed never stays behind a malformed schedule.
        page.Import(Parse(QStringLiteral(R"({"schedule": "%1"})").arg(QString(336, QLatin1Char('1')))));
        Json::Value task(Json::objectValue);
        task["enable_schedule"] = false;
        if (hasMember) {
            task["schedule"] = text.toStdString();
        }
        page.Import(task);
        QVERIFY(!page.IsDirty());
        const Json::Value out = page.Export();
        QCOMPARE(QString::fromStdString(out["schedule"].asString()), exported);
        QCOMPARE(out["enable_schedule"].asBool(), true);
    }

    // Painting the whole week from the corner with "Delete", then with "Execute time".
    void schedulePainting()
    {
        VASchedulePage page(nullptr);
        page.resize(900, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.Import(Parse(QStringLiteral(R"({"schedule": "%1"})").arg(QString(336, QLatin1Char('1')))));
        BorvSchedulePicker *picker = page.GetPicker();
        // The corner of the grid (default skin geometry); moves go straight to the picker.
        const QPoint corner(25, 12);
        const auto paint = [picker, corner]() {
            QMouseEvent move(QEvent::MouseMove, corner, picker->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(picker, &move);
            QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, corner);
            QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, corner);
        };
        page.GetLegend()->SetScheduleType(0);
        paint();
        QVERIFY(page.IsDirty());
        QCOMPARE(QString::fromStdString(page.Export()["schedule"].asString()), QString(336, QLatin1Char('0')));
        page.GetLegend()->SetScheduleType(1);
        paint();
        QCOMPARE(QString::fromStdString(page.Export()["schedule"].asString()), QString(336, QLatin1Char('1')));
        QVERIFY(!page.IsDirty());
    }

    void settingTags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("offered");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("deep motion all") << 1 << 31 << QList<int>{1, 2, 4, 8} << QList<int>{1, 2, 4, 8};
        QTest::newRow("intrusion all") << 8 << 31 << QList<int>{1, 2, 4} << QList<int>{1, 2, 4};
        QTest::newRow("no-idle without animals") << 2 << 5 << QList<int>{1, 2} << QList<int>{1};
        QTest::newRow("deep motion high bits") << 1 << (64 | 8 | 2) << QList<int>{1, 2, 4, 8} << QList<int>{2, 8};
        QTest::newRow("people counting none") << 6 << 31 << QList<int>() << QList<int>();
    }
    void settingTags()
    {
        QFETCH(int, type);
        QFETCH(int, stored);
        QFETCH(QList<int>, offered);
        QFETCH(QList<int>, selected);
        VASettingPage page(nullptr);
        Json::Value task(Json::objectValue);
        task["analyze_type"] = type;
        task["smart_tag_categ"] = stored;
        page.Import(task);
        QCOMPARE(page.GetTagFieldSet()->isHidden(), offered.isEmpty());
        QCOMPARE(page.GetTagField()->GetModeCount(), offered.size());
        QCOMPARE(page.GetTagField()->GetSelectedModes(), selected);
        QVERIFY(page.GetDayNightFieldSet()->isHidden());
        // Saved unchanged, the stored bits go out as they came; a changed choice exports what it shows.
        QCOMPARE(page.Export()["smart_tag_categ"].asInt(), stored);
        if (!offered.isEmpty()) {
            page.GetTagField()->SetMode(QList<int>{offered.last()});
            QCOMPARE(page.Export()["smart_tag_categ"].asInt(), offered.last());
        }
    }

    void settingBits()
    {
        QCOMPARE(VASettingPage::Bits2List(0), QList<int>());
        QCOMPARE(VASettingPage::Bits2List(37), (QList<int>{1, 4}));
        QCOMPARE(VASettingPage::List2Bits(QList<int>()), 0);
        QCOMPARE(VASettingPage::List2Bits(QList<int>{1, 2, 16}), 19);
    }

    // Deep motion detection always triggers motion detection; other types keep the stored choice.
    void settingIntegration_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("exported");
        QTest::newRow("deep motion off") << 1 << false << false << true;
        QTest::newRow("no-idle off") << 2 << false << true << false;
        QTest::newRow("intrusion on") << 8 << true << true << true;
    }
    void settingIntegration()
    {
        QFETCH(int, type);
        QFETCH(bool, stored);
        QFETCH(bool, enabled);
        QFETCH(bool, exported);
        VASettingPage page(nullptr);
        Json::Value task(Json::objectValue);
        task["analyze_type"] = type;
        task["event_integration"] = stored;
        page.Import(task);
        QCOMPARE(page.GetIntegrationCheck()->isEnabled(), enabled);
        QCOMPARE(page.Export()["event_integration"].asBool(), exported);
        QVERIFY(!page.IsDirty());
    }

    // The night times show only for filtering by specified time; leaving it puts them back.
    void settingFilterTimes()
    {
        VASettingPage page(nullptr);
        page.Import(Parse(QStringLiteral(R"({"analyze_type": 1, "day_night_filter_mode": 2, "leave_night_hour": 7,
            "leave_night_min": 30, "enter_night_hour": 19, "enter_night_min": 15, "day_night_filter_time": 20})")));
        QVERIFY(!page.GetLeavePicker()->isHidden());
        const Json::Value saved = page.Export();
        QCOMPARE(saved["leave_night_hour"].asInt(), 7);
        QCOMPARE(saved["enter_night_min"].asInt(), 15);
        QCOMPARE(saved["day_night_filter_time"].asInt(), 20);
        QCOMPARE(saved.size(), 8u);
        page.GetLeavePicker()->ImportLocalTime(QTime(5, 0));
        page.GetFilterTimeCombo()->SelectByData(5, -1);
        page.GetFilterModeCombo()->SelectByData(0, -1);
        QVERIFY(page.GetLeavePicker()->isHidden());
        QVERIFY(page.GetFilterTimeCombo()->isHidden());
        const Json::Value out = page.Export();
        QCOMPARE(out["day_night_filter_mode"].asInt(), 0);
        QCOMPARE(out["leave_night_hour"].asInt(), 7);
        QCOMPARE(out["day_night_filter_time"].asInt(), 20);
        // Hours and minutes out of range are held to the clock.
        page.Import(Parse(QStringLiteral(R"({"analyze_type": 1, "leave_night_hour": 99, "enter_night_min": -4})")));
        QCOMPARE(page.Export()["leave_night_hour"].asInt(), 23);
        QCOMPARE(page.Export()["enter_night_min"].asInt(), 0);
    }

    // A zone that crosses itself is refused on the Parameters tab: the general status, the zone
    // named with its reason beside it, nothing to save; moved back into shape, the task saves.
    void crossedZoneRefused()
    {
        const QString zone = QStringLiteral("0.1000,0.1000,0.9000,0.1000,0.9000,0.9000,0.1000,0.9000");
        const QString bowTie = QStringLiteral("0.1000,0.1000,0.9000,0.9000,0.9000,0.1000,0.1000,0.9000");
        Json::Value task = Parse(QStringLiteral(R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "region_type": 0, "det_region_cnt": 2, "enable": true, "deleted": false, "stream_profile": 0,
            "det_region": "%1;%2;%1", "schedule": "%3"})")
                                     .arg(zone, bowTie, QString(336, QLatin1Char('1'))));
        AppFixture app;
        auto *window = new VAEditWindow(task);
        QPointer<VAEditWindow> guard(window);
        window->SetApp(&app.window);
        window->show();
        QTRY_VERIFY(window->IsReady());
        BorvOsdVideoAnalysisPanel *overlay = window->GetParamPage()->GetOverlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->GetMultiRegionElement()->FirstCrossedZone(), 1);
        QVERIFY(!window->CanSave(true));
        QCOMPARE(window->GetTabs()->currentWidget(), window->GetTabs()->GetPage(2));
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        // Beside the form's zone field (the picture takes no focus), which names it.
        VASettingForm *form = window->GetParamPage()->GetForm();
        QWidget *field = ShownReasonField(window);
        QVERIFY(field == form->GetRegionCountCombo() || field == form->GetRegionModeCombo() ||
                field == form->GetRegionTypeCombo());
        QVERIFY(!BorvInvalidField::NameOf(field).isEmpty());
        QCOMPARE(ShownReason(window), StrTable::LoadStr(StrTable::video_analytics_zone_crosses_itself)
                                          .replace(QStringLiteral("{0}"), QStringLiteral("2")));
        // A single zone: the crossed second zone is not drawn and not in the way.
        QCOMPARE(field, form->GetRegionModeCombo());
        form->GetRegionModeCombo()->SelectByData(1, -1);
        QCOMPARE(overlay->GetMultiRegionElement()->FirstCrossedZone(), -1);
        QVERIFY(window->CanSave(true));
        window->close();
        delete guard.data();
    }

    // The edit window's tabs and what it saves: a task of the camera app has no Schedule tab but
    // still saves its schedule; the pages' members go over the record without "enable" and
    // "deleted", and a later page's member wins.
    void editWindowTabsAndExport_data()
    {
        QTest::addColumn<int>("ownerApp");
        QTest::addColumn<int>("tabs");
        QTest::newRow("own task") << 0 << 4;
        QTest::newRow("camera app's task") << 1 << 3;
    }
    void editWindowTabsAndExport()
    {
        QFETCH(int, ownerApp);
        QFETCH(int, tabs);
        Json::Value task = Parse(QStringLiteral(R"({"id": 71, "name": "Lobby", "camera_id": 1, "analyze_type": 1,
            "region_type": 0, "det_region_cnt": 1, "enable": true, "deleted": false, "stream_profile": 0,
            "extra_member": "kept", "schedule": "%1"})").arg(QString(336, QLatin1Char('1'))));
        task["owner_app"] = ownerApp;
        AppFixture app;
        auto *window = new VAEditWindow(task);
        window->SetApp(&app.window);
        QVERIFY(window->IsMasking());
        window->show();
        // Its pages are built a turn of the event loop each, under the mask.
        QVERIFY(window->IsMasking() && !window->IsReady());
        QTRY_VERIFY(window->IsReady());
        QVERIFY(!window->IsMasking());
        QCOMPARE(window->GetTabs()->count(), tabs);
        QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Edit Neuravue Task - Lobby"));
        QVERIFY(!window->IsDirty());
        const Json::Value out = window->Export();
        QCOMPARE(QString::fromStdString(out["schedule"].asString()), QString(336, QLatin1Char('1')));
        QVERIFY(out["enable_schedule"].asBool());
        QVERIFY(out["blEditMode"].asBool());
        QVERIFY(!out.isMember("enable") && !out.isMember("deleted"));
        QCOMPARE(QString::fromStdString(out["extra_member"].asString()), QStringLiteral("kept"));
        QCOMPARE(out["stream_profile"].asInt(), 0);
        QVERIFY(out.isMember("sensitivity_2") && out.isMember("smart_tag_categ") && out.isMember("pre_rec_time"));
        // Unchanged, Save says so; the name page is checked before the parameters.
        QVERIFY(!window->CanSave(false));
        QVERIFY(window->CanSave(true));
        // Refused from another tab: the General tab comes back with its name field, named.
        window->GetTabs()->SetCurrentWidget(window->GetTabs()->GetPage(2));
        window->GetInfoPage()->GetNameEdit()->setText(QString());
        QVERIFY(!window->CanSave(true));
        QCOMPARE(window->GetTabs()->currentIndex(), 0);
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        QVERIFY2(RefusalNamed(window, QStringLiteral("Name")), qPrintable(RefusalShown(window)));
        QPointer<VAEditWindow> guard(window);
        window->close();
        delete guard.data();
    }
};

QTEST_MAIN(TestVAEditPages)
#include "tst_VAEditPages.moc"
