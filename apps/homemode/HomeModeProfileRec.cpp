/*
 * Connects the home-mode recording editor to the server's stored record and to one save request.
 * Store updates enter through SlotUpdateUi(), which fills the grid and the four menus and then
 * commits them, so "dirty" means different from the last record shown. Save() sends the state of
 * the widgets, and SaveCallback() on success asks the store to reload rather than touching the
 * widgets. The m_saving flag links the two ends: it stays set from the request until the update
 * arrives or the server refuses.
 */
#include "apps/homemode/HomeModeProfileRec.h"

#include <QVBoxLayout>

#include <json/json.h>

#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/editor/recording/ScheduleEdit.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/Privilege.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/HomeModeInfo.h"
#include "store/PrivUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/schedule/BorvSchedulePicker.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/WindowLookups.h"

namespace HomeModeProfileRecFile {
const char kApi[] = "BORV.Vantory.HomeMode";
constexpr int kStatusMs = 5000;
const char kAppList[] = "rec_sch_custom_det_app_list";
}  // namespace HomeModeProfileRecFile

HomeModeProfileRec::HomeModeProfileRec(QWidget *parent) : QWidget(parent)
{
    // This has to come first, because the methods below use the editor and menu pointers it sets
    // without checking them.
    InitUi();
    // The editor as built is where the tab stands until the server's record comes: without a
    // saved state the editor counted as changed (leaving the tab and closing asked) until then,
    // and for good when the record never came.
    CommitChange();
    // With no store the tab still works as an editor, but no update signal reaches it.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        connect(home, &HomeModeInfo::SigInfoUpdated, this, &HomeModeProfileRec::SlotUpdateUi);
    }
}

HomeModeProfileRec::~HomeModeProfileRec()
{
    // A non-zero id means a save is still out; SaveCallback() sets it back to 0, so a finished
    // request is not aborted here.
    if (m_saveReqId != 0) {
        AbortReq(m_saveReqId);
    }
}

void HomeModeProfileRec::InitUi()
{
    m_editor = new ScheduleEdit(this, SCHEDULE_EDIT_MODE_HOME_MODE);
    m_editor->setObjectName(QStringLiteral("HomeModeRecScheduleEdit"));
    m_editor->InitUI();
    InitScheduleEditMember();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_editor);
}

// Takes the grid and the menus out of the editor once and keeps the pointers. In both arrays
// element 0 belongs to customize 1 and element 1 to customize 2, the order that loading and saving
// rely on.
void HomeModeProfileRec::InitScheduleEditMember()
{
    m_picker = m_editor->GetEditor<BorvSchedulePicker>(EDITOR_IDX_SCHEDULE);
    m_detect[0] = m_editor->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM1_DETECT);
    m_detect[1] = m_editor->GetEditor<DetectionModeMenu>(EDITOR_IDX_CUSTOM2_DETECT);
    m_input[0] = m_editor->GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM1_DI_DETECT);
    m_input[1] = m_editor->GetEditor<DigitalInputMenu>(EDITOR_IDX_CUSTOM2_DI_DETECT);
    // Each flag is joined by "or" over the server's cameras, so one capable camera is enough. With
    // one camera that has only audio and another that has only PIR, both menus offer motion, audio
    // and PIR. Without a source list or cameras the flags stay false and motion alone is offered.
    bool tampering = false;
    bool audio = false;
    bool pir = false;
    bool apps = false;
    if (BorvSrcList *sources = GlobalStore::GetSrcList()) {
        for (const BorvDevInfo &camera : sources->GetServSrcInfo(GetAppCrvId(this)).cameras) {
            tampering = tampering || camera.IsCamHasTd();
            audio = audio || camera.IsCamHasAd();
            pir = pir || camera.IsCamHasPir();
            apps = apps || camera.IsCamHasAcap();
        }
    }
    for (DetectionModeMenu *menu : m_detect) {
        // Everything is hidden first, so a mode that is not named below stays hidden.
        menu->HideAllMode();
        menu->ShowMode(SCHEDULE_DETECTION_MOTION);
        const std::pair<SCHEDULE_DETECTION_MODE, bool> offered[] = {{SCHEDULE_DETECTION_TAMPERING, tampering},
                                                                    {SCHEDULE_DETECTION_AUDIO, audio},
                                                                    {SCHEDULE_DETECTION_PIR, pir},
                                                                    {SCHEDULE_DETECTION_APPLICATION, apps}};
        for (const auto &mode : offered) {
            if (mode.second) {
                menu->ShowMode(mode.first);
            } else {
                menu->HideMode(mode.first);
            }
        }
    }
    for (DigitalInputMenu *menu : m_input) {
        // The same fixed values go to both menus: unlike the detections, the input choice does not
        // depend on the cameras looked at above.
        menu->SetDiSetting(0, true);
    }
}

void HomeModeProfileRec::Reset()
{
    m_editor->Reset();
}

void HomeModeProfileRec::Revert()
{
    m_editor->Revert();
}

bool HomeModeProfileRec::IsDirty()
{
    return m_editor->IsDirty();
}

bool HomeModeProfileRec::IsDefault()
{
    return m_editor->IsDefault();
}

void HomeModeProfileRec::CommitChange()
{
    m_editor->CommitChange();
}

// Runs on the store's signal, and is also called directly when the tab page is built. Updates for
// another server are ignored.
void HomeModeProfileRec::SlotUpdateUi(int CrvId)
{
    if (CrvId != GetAppCrvId(this)) {
        return;
    }
    // Must be tested before the flag is cleared below; an update with no save under way shows no
    // message.
    if (m_bar && m_saving) {
        m_bar->SlotShowSuccess(StrTable::LoadStr(StrTable::vtry_common_setting_applied), HomeModeProfileRecFile::kStatusMs);
    }
    m_saving = false;
    HomeModeInfo *home = GlobalStore::GetHomeModeInfo();
    // Without a store this is a null value, and the reads below fall back to their defaults.
    const Json::Value info = home ? home->GetJson(CrvId) : Json::Value();
    // A text that is not a whole schedule leaves the grid as it is (logged by the picker).
    m_picker->ImportSchedule(QString::fromStdString(JsonIn(info, "rec_schedule", "")));
    // The detection menus get the whole record and the customize number, whereas the input menus
    // get just their own number.
    m_detect[0]->ImportForHomeMode(info, 1);
    m_detect[1]->ImportForHomeMode(info, 2);
    m_input[0]->Import(JsonIn(info, "custom1_di", 0));
    m_input[1]->Import(JsonIn(info, "custom2_di", 0));
    m_editor->setEnabled(PrivUtils::IsOperAllow(Privilege::PRIV_OPER_EDIT_HOME_MODE));
    // Comes after all the imports: it makes the loaded values the state that IsDirty() compares
    // with. Without it a plain load would look like an edit by the user.
    CommitChange();
}

Json::Value HomeModeProfileRec::SaveParams() const
{
    Json::Value params(Json::objectValue);
    params["save_rec_schedule"] = true;
    params["rec_schedule"] = m_picker->ExportSchedule().toStdString();
    // Going through unsigned makes the mask a non-negative JSON number even when its top bit is
    // set.
    params["custom1_det"] = Json::UInt(unsigned(m_detect[0]->Export()));
    params["custom1_di"] = m_input[0]->Export();
    params["custom2_det"] = Json::UInt(unsigned(m_detect[1]->Export()));
    params["custom2_di"] = m_input[1]->Export();
    // Each vendor group's element carries both customize types' application masks.
    Json::Value apps = m_detect[0]->ExportForHomeMode(1);
    const Json::Value second = m_detect[1]->ExportForHomeMode(2);
    // The first export is the base, and just the customize 2 mask is copied in, matched by
    // position, so both exports must list the groups in the same order. The loop stops at the
    // shorter list: with 3 and 2 elements, elements 0 and 1 are merged and element 2 stays as
    // first exported.
    for (Json::ArrayIndex i = 0; i < apps.size() && i < second.size(); ++i) {
        apps[i]["custom2_app_det"] = second[i]["custom2_app_det"];
    }
    params[HomeModeProfileRecFile::kAppList] = apps;
    return params;
}

void HomeModeProfileRec::Save()
{
    using namespace HomeModeProfileRecFile;
    // One save at a time: a second call while the first is pending does nothing.
    if (m_saving) {
        return;
    }
    if (!IsDirty()) {
        if (m_bar) {
            m_bar->SlotShowWarning(StrTable::LoadStr(StrTable::vtry_common_setting_nochange), kStatusMs);
        }
        return;
    }
    // Raised before the request goes out, so that the update that follows is recognised as the
    // result of this save.
    m_saving = true;
    if (m_bar) {
        m_bar->SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_common_saving));
    }
    m_saveReqId = SendWebApi(QString::fromLatin1(kApi), QStringLiteral("SaveSysSetting"), 1, GetAppCrvId(this),
                             SaveParams(),
                             QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<HomeModeProfileRec>(
                                 this, &HomeModeProfileRec::SaveCallback)));
}

void HomeModeProfileRec::SaveCallback(bool ok, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // The request is over whatever its result, so the destructor must no longer abort it.
    m_saveReqId = 0;
    if (!ok) {
        // The edits stay, and the status line says why (the saving flag goes: no later update
        // of the server reads as this save's success).
        m_saving = false;
        const QString message = GetErrorMsg(data);
        VTRY_LOG(LOG_CATEG_HOME_MODE, LOG_LEVEL_ERROR, "Fail to save, errmsg: %s", message.toUtf8().constData());
        if (m_bar) {
            m_bar->SlotShowWarning(message);
        }
        return;
    }
    // The saving flag is left set on purpose: SlotUpdateUi() shows the success message and clears
    // it when the reloaded record arrives.
    if (HomeModeInfo *home = GlobalStore::GetHomeModeInfo()) {
        home->Load(GetAppCrvId(this));
    }
}
