#include "apps/camera/editor/ioport/DOEdit.h"

#include <QSignalBlocker>

#include <json/json.h>

#include "apps/camera/editor/ioport/DOFieldSet.h"
#include "apps/camera/editor/ioport/DOIndexHolder.h"
#include "apps/camera/editor/ioport/DOIndexVecHolder.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"
#include "widget/progress/BorvSyncingWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace DOEditFile {

const QString kApi = QStringLiteral("BORV.Vantory.DigitalOutput");
constexpr int kVersion = 1;
constexpr int kPollTimeoutMs = 5000;
// More outputs than any device has: a capability beyond it is cut there.
constexpr int kMaxOutputs = 64;

}  // namespace DOEditFile

DOEdit::DOEdit(QWidget *parent) : CamIoPortEdit(parent)
{
}

DOEdit::~DOEdit()
{
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    for (int id : qAsConst(m_pollReqs)) {
        if (id > 0)
            AbortReq(id);
    }
    if (m_question)
        m_question->close();
}

void DOEdit::InitUI()
{
    if (m_uiInited)
        return;
    InitFrame(StrTable::LoadStr(StrTable::camera_io_do_state_unsupported));
    for (int index = 0; index < 2; ++index)
        AddFieldSet(index)->hide();
    EndInitUI();
}

DOFieldSet *DOEdit::AddFieldSet(int index)
{
    auto *set = new DOFieldSet(this);
    set->SetIndex(index);
    set->SetTitle(BaseTitle(index, false));
    InsertFieldSet(index, set);
    m_fieldSets.insert(index, set);
    connect(set, &DOFieldSet::SigTrigger, this, &DOEdit::SlotTrigger);
    WatchFieldSet(set);
    return set;
}

QString DOEdit::BaseTitle(int index, bool relay) const
{
    // Relays count from 0 as the device names them, the default titles from 1.
    if (relay)
        return QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_io_relay)).arg(index);
    return QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::digital_output_digital_output)).arg(index + 1);
}

void DOEdit::CheckDOFieldNum()
{
    InitUI();
    if (m_doNum > DOEditFile::kMaxOutputs) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Output count [%d] cut to [%d]", m_doNum, DOEditFile::kMaxOutputs);
        m_doNum = DOEditFile::kMaxOutputs;
    }
    if (m_fieldSets.size() >= m_doNum)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CheckDOFieldNum FiledSetNum[%d] DONum[%d]", m_fieldSets.size(), m_doNum);
    for (int index = m_fieldSets.size(); index < m_doNum; ++index)
        AddFieldSet(index)->hide();
}

void DOEdit::HideAllDOFieldSets()
{
    for (DOFieldSet *set : qAsConst(m_fieldSets))
        set->hide();
}

void DOEdit::UpdateDOFieldSetsVisible()
{
    for (int i = 0; i < m_fieldSets.size(); ++i)
        m_fieldSets.at(i)->setVisible(i < m_doNum);
}

void DOEdit::InitData()
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_camIdOnRec;
    m_dataLoaded = false;
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    m_enumSaveReq = SendWebApi(DOEditFile::kApi, QStringLiteral("Enum"), DOEditFile::kVersion, m_ownerCrvId, params,
                               QSharedPointer<BorvWebApiCallback>(
                                   new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::DOEnumCallBack)));
}

void DOEdit::DOEnumCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Do enum callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::Write(data, true).c_str());
    m_enumSaveReq = 0;
    m_dataLoaded = true;
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    if (success && list.isArray() && m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Do enum SUCCESS");
        const int count = qMin(m_doNum, m_fieldSets.size());
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
            const Json::Value &item = list[Json::ArrayIndex(i)];
            if (item.isNull())
                continue;
            const bool keep = JsonIn(item, "keep_setting", false);
            const int normal = JsonIn(item, "normal_state", 0);
            const int current = JsonIn(item, "current_state", -1);
            const bool relay = JsonIn(item, "relay_port", false);
            const bool trigger = JsonIn(item, "trigger_state", false);
            const QString name = QString::fromUtf8(JsonIn(item, "name", "").c_str());
            QString title = BaseTitle(i, relay);
            if (m_doorLockId > 0 && m_doorLockId == i + 1)
                title += QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_intercom_door_lock));
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                     "Do enum callback idx[%d] blKeep[%d] NormalState[%d] CurrentState[%d] blTrigger[%d] setDOCap[%d]", i,
                     keep ? 1 : 0, normal, current, trigger ? 1 : 0, m_setDOCap ? 1 : 0);
            DOFieldSet *set = m_fieldSets.at(i);
            set->SetTitle(title);
            {
                const QSignalBlocker keepBlocker(set->GetKeep());
                const QSignalBlocker normalBlocker(set->GetNormalState());
                set->SetKeepChecked(keep);
                set->SetNormalState(normal);
                set->SetNormalStateBackupValue(normal == DO_STATE_GROUNDED_CIRCUIT ? DO_STATE_GROUNDED_CIRCUIT
                                                                                   : DO_STATE_OPEN_CIRCUIT);
                set->SetPortName(name);
            }
            DoSync(i);
            {
                const QSignalBlocker triggerBlocker(set->GetTrigger());
                set->SetTriggerState(trigger);
            }
            set->SaveOriginalState();
            set->UpdateNormalStateEnable();
        }
        UpdateDOFieldSetsVisible();
    } else {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Do enum FAILED");
    }
    ClearLoading(isVisible());
}

void DOEdit::DoSync(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    set->GetSyncingWidget()->SetStatusSync();
    set->GetTrigger()->setEnabled(false);
    PollDoState(index);
}

void DOEdit::PollDoState(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    Json::Value params(Json::objectValue);
    params["camId"] = m_camIdOnRec;
    params["idx"] = index;
    params["keep"] = set->GetKeep()->isChecked();
    params["setNormalCap"] = m_setDOCap;
    const int chosen = set->GetNormalState()->currentIndex() >= 0
                           ? CamCapUtils::MapDONormalStateFromValue(set->GetNormalState()->currentText())
                           : static_cast<int>(set->GetNormalStateBackupValue());
    params["normal"] = chosen;
    params["trigger"] = set->GetTrigger()->isChecked();
    params["timeOut"] = DOEditFile::kPollTimeoutMs;
    const int pending = m_pollReqs.value(index, 0);
    if (pending > 0) {
        AbortReq(pending);
        m_pollReqs[index] = 0;
    }
    m_pollReqs[index] = SendWebApi(
        DOEditFile::kApi, QStringLiteral("PollState"), DOEditFile::kVersion, m_ownerCrvId, params, QSharedPointer<Destructible>(new DOIndexHolder(index)),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::DOPollStsCallback)),
        QList<std::string>(), nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void DOEdit::DOPollStsCallback(bool success, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible> owner)
{
    auto *holder = dynamic_cast<DOIndexHolder *>(owner.data());
    if (!holder) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        return;
    }
    const int index = holder->GetIndex();
    m_pollReqs.remove(index);
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    if (success) {
        const int state = JsonIn(data, "current_state", -1);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DO poll state successed");
        set->SetCurrentState(state);
        if (state == DO_STATE_UNREADABLE)
            GetFootnote()->show();
    }
    set->GetTrigger()->setEnabled(true);
    DoSyncDone(index);
}

void DOEdit::DoSyncDone(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    set->GetSyncingWidget()->SetStatusClear();
    set->GetTrigger()->setEnabled(true);
}

void DOEdit::Reset()
{
    if (!m_uiInited)
        return;
    for (DOFieldSet *set : qAsConst(m_fieldSets)) {
        set->SetCollapse(false, true);
        set->SetCurrentState(DO_STATE_UNKNOWN);
    }
    m_dataLoaded = false;
}

CamIoPortFieldSet *DOEdit::PortFieldSet(int index) const
{
    return m_fieldSets.at(index);
}

QString DOEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("io_port_digital_output"));
}

void DOEdit::Save()
{
    if (RefuseSave())
        return;
    std::vector<int> indexes;
    for (int i = 0; i < m_doNum && i < m_fieldSets.size(); ++i) {
        if (m_fieldSets.at(i)->IsDirty()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Saving do with index = '%d'", i);
            indexes.push_back(i);
        }
    }
    SaveMulti(indexes, false);
}

void DOEdit::SaveMulti(std::vector<int> indexes, bool trigger)
{
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    Json::Value list(Json::arrayValue);
    for (int index : indexes) {
        DOFieldSet *set = GetFieldSet(index);
        if (!set)
            continue;
        Json::Value item(Json::objectValue);
        const bool keep = set->GetKeep()->isChecked();
        item["idx"] = index;
        item["keep_setting"] = keep;
        item["trigger_state"] = set->GetTrigger()->isChecked();
        item["name"] = set->GetPortName().toUtf8().toStdString();
        if (m_setDOCap && !keep)
            item["normal_state"] = CamCapUtils::MapDONormalStateFromValue(set->GetNormalState()->currentText());
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save DO Idx[%d] Keep[%d] Triggered[%d]", index, keep ? 1 : 0,
                 set->GetTrigger()->isChecked() ? 1 : 0);
        list.append(item);
    }
    params["DOData"] = list;
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save do webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    m_enumSaveReq = SendWebApi(
        DOEditFile::kApi, QStringLiteral("SaveMulti"), DOEditFile::kVersion, 0, params,
        QSharedPointer<Destructible>(new DOIndexVecHolder(indexes, trigger)),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::SaveCallBack)),
        QList<std::string>(), nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void DOEdit::SaveCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner)
{
    m_enumSaveReq = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::Write(data, true).c_str());
    auto *holder = dynamic_cast<DOIndexVecHolder *>(owner.data());
    if (!holder) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        return;
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save multi failed");
        if (holder->IsTrigger()) {
            for (int index : holder->GetIndexes())
                PutTriggerBack(index);
        }
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, kStatusMs);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save multi success");
    for (int index : holder->GetIndexes()) {
        DOFieldSet *set = GetFieldSet(index);
        if (!set)
            continue;
        const int chosen = set->GetNormalState()->currentIndex();
        if (chosen >= 0)
            set->SetNormalStateBackupValue(static_cast<DO_STATE>(chosen));
        set->SaveOriginalState();
        DoSync(index);
    }
    if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_press_save), 2, 0);
    else
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, kStatusMs);
}

void DOEdit::PutTriggerBack(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    const QSignalBlocker blocker(set->GetTrigger());
    set->SetTriggerState(!set->GetTrigger()->isChecked());
    set->GetTrigger()->setEnabled(true);
}

void DOEdit::SlotTrigger(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    // Releasing goes at once; activating (an intercom's door lock opens) is asked first.
    if (!set->GetTrigger()->isChecked()) {
        SendTrigger(index);
        return;
    }
    if (m_question)
        m_question->close();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::camera_io_activate_confirm).arg(set->GetTitle()), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    m_question = box;
    if (!box) {
        PutTriggerBack(index);
        return;
    }
    auto answered = QSharedPointer<bool>::create(false);
    const QPointer<DOFieldSet> guard(set);
    connect(box, &BorvMsgWidget::SigYesClicked, this, [this, index, answered] {
        if (*answered)
            return;
        *answered = true;
        SendTrigger(index);
    });
    auto decline = [this, index, answered, guard] {
        if (*answered || !guard)
            return;
        *answered = true;
        PutTriggerBack(index);
    };
    connect(box, &BorvMsgWidget::SigNoClicked, this, decline);
    connect(box, &QObject::destroyed, this, decline);
}

void DOEdit::SendTrigger(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    if (set->GetTrigger()->isChecked()) {
        QString camera;
        if (BorvSrcList *list = GlobalStore::GetSrcList())
            camera = list->GetCamInfo(0, m_camId, 0, 0).name;
        const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Output '%s' of camera [%d] '%s' activated by '%s'",
                 qPrintable(set->GetTitle()), m_camId, qPrintable(camera), info ? qPrintable(info->GetUserName()) : "");
    }
    SaveMulti({index}, true);
}

void DOEdit::PageShown()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Enter DOEdit show event");
}
