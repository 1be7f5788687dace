// The readers of the notification events' server replies on arbitrary JSON: a "Filter" "Get"
// reply ({"list": [...]}) and an "Advance.FilterSettings" "list" reply ({"All": [...]}) taken
// into the Rules tab (rows made in both categories, the group filter, the dirty check of every
// cell switched, commit and revert), and the save parameters built from what was read. The same
// value as the advanced record (form filled, committed, written back), as both e-mail replies
// (the Email tab shows each source and builds both saves), as a template reply of both
// categories, and as both SMS setting replies and provider lists (the SMS tab shows each source
// and builds both saves), as both paired mobile device lists, and as every push settings reply
// (the Push Service tab shows each source, polls and builds both saves). The same value as the
// schedule editor's replies (camera, I/O module, door, controller, transaction and rule lists, a
// schedule of each kind of event, the save form built after it) and as the batch wizard's profile,
// rule, door and transaction lists (rows built, id texts read).
// Each input fills and saves every tab of the window (about 6 inputs a second in CI's build),
// so the check gives this program a fifth of the others' runs (fuzz-runs-divisor: 5).
#include <QStandardItemModel>

#include <cstddef>
#include <cstdint>

#include "apps/notification/NotifyActRulePage.h"
#include "apps/notification/NotifyAdvancedWidget.h"
#include "apps/notification/NotifyCameraPage.h"
#include "apps/notification/NotifyDoorPage.h"
#include "apps/notification/NotifyIoModulePage.h"
#include "apps/notification/NotifySettingsEditSchedule.h"
#include "apps/notification/NotifyTransPage.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "apps/notification/NotifyEmailInfo.h"
#include "apps/notification/NotifyEmailWidget.h"
#include "apps/notification/NotifySettingsEditMessage.h"
#include "apps/notification/NotifyPushInfo.h"
#include "apps/notification/NotifyPushMobileManageInfo.h"
#include "apps/notification/NotifyPushWidget.h"
#include "apps/notification/NotifySettingsWidget.h"
#include "apps/notification/NotifySmsSettingInfo.h"
#include "apps/notification/NotifySmsWidget.h"
#include "common/FuzzSupport.h"
#include "core/VTRYJson.h"
#include "skin/UiEnvironment.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/category/GroupItemUtils.h"

namespace {

NotifySettingsWidget &Panel()
{
    static NotifySettingsWidget *panel = [] {
        FuzzSupport::GuiApp();
        UiEnvironment::Init(false);
        GlobalStore::InitGlobalStore();
        auto *made = new NotifySettingsWidget(nullptr);
        made->SlotUpdateSyncCrvm(true);
        made->SlotUpdateCrvmJoinCms(true);
        return made;
    }();
    return *panel;
}

void SwitchEveryCell(NotifySettingsWidget &panel)
{
    QStandardItemModel *model = panel.GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 1; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (cell.data(Qt::UserRole + 3333).toBool()) {
                model->setData(cell, !cell.data().toBool());
            }
        }
    }
}

void Check(NotifySettingsWidget &panel, int category)
{
    QStandardItemModel *model = panel.GetModel();
    const int events = panel.GetEvents(category).size();
    FuzzSupport::Require(model->rowCount() <= 2 * events);
    FuzzSupport::Require(!panel.IsDirty());
    SwitchEveryCell(panel);
    FuzzSupport::Require(panel.IsDirty() == (model->rowCount() > 0));
    Json::Value params;
    if (category == 1) {
        panel.GetSaveVntParam(params);
        for (const std::string &member : params.getMemberNames()) {
            FuzzSupport::Require(params[member].isInt() && params[member].asInt() >= 0 && params[member].asInt() <= 7);
        }
    } else {
        panel.GetSaveCrvmParam(params);
        for (const Json::Value &element : params["settings"]) {
            FuzzSupport::Require(element["name"].isString() && element["conf"].isString());
        }
    }
    panel.Revert();
    FuzzSupport::Require(!panel.IsDirty());
    SwitchEveryCell(panel);
    panel.IsDirty();
    panel.CommitChange();
    FuzzSupport::Require(!panel.IsDirty());
    // Every group of the filter, then all again.
    for (int index = panel.GetFilter()->count() - 1; index >= 0; --index) {
        panel.GetFilter()->setCurrentIndex(index);
    }
}

NotifyAdvancedWidget &Advanced()
{
    Panel();
    static auto *panel = [] {
        auto *made = new NotifyAdvancedWidget(nullptr);
        // A clock that stands still: the remaining mute time read back must not depend on how
        // long the input took.
        made->SetClock([] { return qint64(0); });
        return made;
    }();
    return *panel;
}

NotifyEmailWidget &Email()
{
    Panel();
    static auto *panel = new NotifyEmailWidget(nullptr);
    return *panel;
}

void CheckAdvanced(const Json::Value &value)
{
    NotifyAdvancedWidget &panel = Advanced();
    // The first-opening offer is a question box, which wants a window: not asked here.
    Json::Value record = value;
    if (record.isObject()) {
        record["blFirstOpen"] = false;
    }
    panel.LoadBack(true, record, Json::Value(), nullptr);
    FuzzSupport::Require(!panel.IsDirty());
    FuzzSupport::Require(panel.GetRemainSeconds() >= 0);
    FuzzSupport::Require(panel.GetFormInfo().ToSaveParams().size() == 9u);
    FuzzSupport::Require(NotifyAdvancedWidget::DurationText(NotifyAdvancedInfo::FromJson(value).remainMuteTime).size() >= 2);
}

void CheckEmail(const Json::Value &value)
{
    NotifyEmailWidget &panel = Email();
    panel.LoadVntBack(true, value, Json::Value(), nullptr);
    panel.LoadCrvmBack(true, value, Json::Value(), nullptr);
    for (bool crvm : {false, true}) {
        panel.SlotUpdateSyncCrvm(crvm);
        FuzzSupport::Require(!panel.IsDirty());
        const NotifyEmailForm form = panel.GetForm();
        const NotifyEmailInfo save = NotifyEmailInfo::FromForm(form, panel.GetSaveInfo());
        FuzzSupport::Require(!save.strPrimaryEmail.isEmpty() || save.strSecondaryEmail.isEmpty());
        const Json::Value vnt = NotifyEmailInfo::VntSaveParams(form, save, crvm);
        FuzzSupport::Require(vnt["msgInterval"].isInt());
        const Json::Value os = NotifyEmailInfo::CrvmSaveParams(form, save, true);
        FuzzSupport::Require(os["mail"].size() == 2u);
    }
    FuzzSupport::Require(panel.GetCrvmInfo().strPassword == QLatin1String(NotifyEmailInfo::kPasswordPlaceholder));
}

void CheckSms(const Json::Value &value)
{
    Panel();
    static auto *panel = new NotifySmsWidget(nullptr);
    panel->SmsSettingLoadCallBack(true, value, Json::Value(), nullptr);
    panel->CrvmSettingLoadCallBack(true, value, Json::Value(), nullptr);
    panel->SmsProviderLoadCallBack(true, value, Json::Value(), nullptr);
    panel->CrvmProviderLoadCallBack(true, value, Json::Value(), nullptr);
    FuzzSupport::Require(panel->GetVntProviders().size() <= NotifySmsSettingInfo::kMaxProviders);
    FuzzSupport::Require(panel->GetCrvmInfo().password.isEmpty());
    for (bool crvm : {false, true}) {
        panel->SlotUpdateSyncCrvm(crvm);
        FuzzSupport::Require(!panel->IsDirty());
        FuzzSupport::Require(panel->GetNameList().size() == (crvm ? panel->GetCrvmProviders() : panel->GetVntProviders()).size());
        FuzzSupport::Require(panel->CrvmSaveParams()["phone_info"].size() == 2u);
        FuzzSupport::Require(panel->VntSaveParams()["minMessageInterval"].isInt());
    }
}

void CheckPush(const Json::Value &value)
{
    Panel();
    static auto *panel = new NotifyPushWidget(nullptr);
    panel->VntGetCallBack(true, value, Json::Value(), nullptr);
    panel->CrvmMailGetCallBack(true, value, Json::Value(), nullptr);
    panel->CrvmConfGetCallBack(true, value, Json::Value(), nullptr);
    for (const NotifyPushInfo &info : {panel->GetVntInfo(), panel->GetCrvmInfo()}) {
        FuzzSupport::Require(!info.strPrimaryEmail.isEmpty() || info.strSecondaryEmail.isEmpty());
        // The unverified list is the record's addresses that are not verified, in order: no
        // empty one (an address itself may hold a comma).
        const QString unverified = NotifyPushInfo::CrvmUnverified(info, value);
        const QString both = info.strPrimaryEmail + QLatin1Char(',') + info.strSecondaryEmail;
        FuzzSupport::Require(unverified.isEmpty() || unverified == info.strPrimaryEmail ||
                             (!info.strSecondaryEmail.isEmpty() &&
                              (unverified == info.strSecondaryEmail || unverified == both)));
    }
    for (bool crvm : {false, true}) {
        panel->SlotUpdateSyncCrvm(crvm);
        FuzzSupport::Require(!panel->IsDirty());
        panel->UpdateSaveEmailInfo();
        const Json::Value mail = panel->CrvmMailParams()["mail"];
        FuzzSupport::Require(mail.size() >= 1u && mail.size() <= 2u);
        FuzzSupport::Require(panel->VntSaveParams()["msgInterval"].isInt());
        panel->PollCallBack(true, value, Json::Value(), nullptr);
    }
}

void CheckTemplate(const Json::Value &value)
{
    for (NS_CATEGORY_KEY category : {NS_CATEGORY_VNT, NS_CATEGORY_CRVM}) {
        const NotifyMessageTexts texts = NotifyMessageTexts::FromReply(category, value);
        FuzzSupport::Require(!texts.subject.isEmpty() || texts.defaultSubject.isEmpty());
    }
}

}  // namespace

void CheckSchedule(const Json::Value &value)
{
    Panel();
    static const char *const kEvents[][2] = {{"2", "3"}, {"2", "7"}, {"2", "13"}, {"2", "6"}, {"2", "12"},
                                             {"3", "56"}, {"7", "52"}, {"7", "50"}, {"10", "67"}, {"12", "90"},
                                             {"1", "54"}};
    for (const auto &kind : kEvents) {
        NotifySettingsEvent event(NS_CATEGORY_VNT);
        event.group = QString::fromLatin1(kind[0]);
        event.name = QString::fromLatin1(kind[1]);
        NotifySettingsEditSchedule editor(event);
        editor.setAttribute(Qt::WA_DeleteOnClose, false);
        editor.LoadCamIomListBack(true, value, Json::Value(), nullptr);
        editor.LoadAcsListBack(true, value, Json::Value(), nullptr);
        editor.TransListCallback(true, value, Json::Value(), nullptr);
        editor.LoadActRuleCallBack(true, value, Json::Value(), nullptr);
        editor.LoadScheduleBack(true, value, Json::Value(), nullptr);
        FuzzSupport::Require(!editor.IsDirty());
        for (const QList<int> &day : editor.GetPicker()->Export()) {
            for (int slot : day) {
                FuzzSupport::Require(slot == 0 || slot == 1);
            }
        }
        const Json::Value params = editor.SaveParams();
        FuzzSupport::Require(params["schedule"].size() == 7u);
        editor.LoadParams();
    }
}

void CheckBatch(const Json::Value &value)
{
    Panel();
    const Json::Value *cams = VTRYJson::FindMember(value, "authCamList");
    NotifyCameraPage cameras;
    cameras.UpdateCamData(cams ? *cams : value);
    FuzzSupport::Require(cameras.GetModel()->rowCount() <= 2 * cameras.GetRecords().size());
    cameras.SlotHeaderClicked(1);
    cameras.GetSelectedCamIdString();
    NotifyIoModulePage modules;
    modules.UpdateIoModuleData(value);
    NotifyDoorPage doors(0);
    doors.LoadDoorDataBack(true, value, Json::Value(), nullptr);
    FuzzSupport::Require(!doors.GetRecords().isEmpty());
    NotifyTransPage trans(0);
    trans.LoadTransDataBack(true, value, Json::Value(), nullptr);
    NotifyActRulePage rules;
    rules.LoadActRuleCallBack(true, value, Json::Value(), nullptr);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    NotifySettingsWidget &panel = Panel();
    Json::Value value;
    if (VTRYJson::Parse(FuzzSupport::Text(data, size), value) != 0)
        return 0;
    panel.SelectCategory(1);
    panel.LoadVntBack(true, value, Json::Value(), nullptr);
    Check(panel, 1);
    panel.LoadCrvmBack(true, value, Json::Value(), nullptr);
    panel.SelectCategory(2);
    Check(panel, 2);
    const QList<NotifySettingsEvent> vnt = NotifySettingsWidget::ParseVnt(value);
    const QList<NotifySettingsEvent> crvm = NotifySettingsWidget::ParseCrvm(value);
    FuzzSupport::Require(NotifySettingsWidget::BuildCrvmSaveParam(crvm)["settings"].size() == unsigned(crvm.size()));
    NotifySettingsWidget::BuildVntSaveParam(vnt, crvm);
    panel.SelectCategory(1);
    panel.Reset();
    CheckAdvanced(value);
    CheckEmail(value);
    CheckTemplate(value);
    CheckSms(value);
    CheckPush(value);
    CheckSchedule(value);
    CheckBatch(value);
    for (ManageMode mode : {MANAGE_GLANCER, MANAGE_FINDLET}) {
        FuzzSupport::Require(NotifyPushMobileManageInfo::FromReply(mode, value).size() <=
                             NotifyPushMobileManageInfo::kMaxDevices);
    }
    return 0;
}
