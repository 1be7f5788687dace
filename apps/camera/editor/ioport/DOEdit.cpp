/*
 * Loads the outputs of one camera, reads the current state of each with a request of its own,
 * saves changed settings and switches an output when its trigger box is clicked. DOEnumCallBack
 * and a successful SaveCallBack both call DoSync, which locks the trigger and polls;
 * DOPollStsCallback shows the state and unlocks it again. Save and a click on the trigger both end
 * in SaveMulti, and the holder sent along tells SaveCallBack which outputs were meant and whether
 * a failure has to undo a click. m_pollReqs holds the running poll of each index.
 */
#include "apps/camera/editor/ioport/DOEdit.h"

#include <QSignalBlocker>

#include <json/json.h>

#include "apps/camera/editor/ioport/DOFieldSet.h"
#include "apps/camera/editor/ioport/DOIndexHolder.h"
#include "apps/camera/editor/ioport/DOIndexVecHolder.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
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

}  // namespace DOEditFile

DOEdit::DOEdit(QWidget *parent) : CamIoPortEdit(parent, QStringLiteral("io_port_digital_output"))
{
}

DOEdit::~DOEdit()
{
    // There can be one poll per output, so the whole map is walked; a value of 0 stands for no
    // request.
    for (int id : qAsConst(m_pollReqs)) {
        if (id > 0)
            AbortReq(id);
    }
    // The answers to the question work on this page's field sets, so it does not stay open without
    // the page.
    if (m_question)
        m_question->close();
}

void DOEdit::InitUI()
{
    if (m_uiInited)
        return;
    BuildPage(StrTable::LoadStr(StrTable::camera_io_do_state_unsupported));
}

CamIoPortFieldSet *DOEdit::NewFieldSet(int index)
{
    auto *set = new DOFieldSet(this);
    m_fieldSets.insert(index, set);
    // Whether a port is a relay is known only from the enumerate reply, so the set starts with the
    // default title and DOEnumCallBack replaces it.
    AdoptFieldSet(index, set, BaseTitle(index, false));
    connect(set, &DOFieldSet::SigTrigger, this, &DOEdit::SlotTrigger);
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
    // The cut comes first, so that field sets are made for the reduced count.
    m_doNum = CutPortCount(m_doNum, "Output");
    EnsureFieldSets("CheckDOFieldNum FiledSetNum[%d] DONum[%d]");
}

void DOEdit::InitData()
{
    Json::Value params(Json::objectValue);
    // The request goes to the owner server, hence the camera's id there. SaveMulti sends to server
    // 0 and therefore uses m_camId.
    params["camId"] = m_camIdOnRec;
    m_dataLoaded = false;
    SendEnumOrSave(DOEditFile::kApi, QStringLiteral("Enum"), DOEditFile::kVersion, m_ownerCrvId, params,
                   new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::DOEnumCallBack));
}

void DOEdit::DOEnumCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    EnumAnswered("Do", success, data);
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    // A reply without a usable "list" and one that finds the page unbuilt end in the same branch
    // as a failure; the loading state is cleared in either case.
    if (success && list.isArray() && m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Do enum SUCCESS");
        ForEachListedPort(list, [this](int i, const Json::Value &item) {
            const bool keep = JsonIn(item, "keep_setting", false);
            const int normal = JsonIn(item, "normal_state", 0);
            // This value is just logged here; the state on show comes from the poll that DoSync
            // starts.
            const int current = JsonIn(item, "current_state", -1);
            const bool trigger = JsonIn(item, "trigger_state", false);
            const QString title = PortTitle(BaseTitle(i, JsonIn(item, "relay_port", false)), i, m_doorLockId,
                                            StrTable::LoadStr(StrTable::camera_intercom_door_lock));
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO,
                     "Do enum callback idx[%d] blKeep[%d] NormalState[%d] CurrentState[%d] blTrigger[%d] setDOCap[%d]", i,
                     keep ? 1 : 0, normal, current, trigger ? 1 : 0, m_setDOCap ? 1 : 0);
            DOFieldSet *set = m_fieldSets.at(i);
            set->SetTitle(title);
            set->LoadPort(keep, normal, QString::fromUtf8(JsonIn(item, "name", "").c_str()));
            DoSync(i);
            {
                // Writing the reported state must not look like a click: with signals let through,
                // it could reach SlotTrigger and raise the question or send a save.
                const QSignalBlocker triggerBlocker(set->GetTrigger());
                set->SetTriggerState(trigger);
            }
            // Last, so that the loaded settings and the trigger just written are what later edits
            // are compared with.
            set->SaveOriginalState();
        });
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
    // Locked until the poll is answered, so that a click does not cross a state still being read.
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
    // With nothing selected the index is -1 and there is no text to map, so the backup value is
    // sent instead.
    const int chosen = set->GetNormalState()->currentIndex() >= 0
                           ? CamCapUtils::MapDONormalStateFromValue(set->GetNormalState()->currentText())
                           : static_cast<int>(set->GetNormalStateBackupValue());
    params["normal"] = chosen;
    params["trigger"] = set->GetTrigger()->isChecked();
    params["timeOut"] = DOEditFile::kPollTimeoutMs;
    // value() does not add an entry for an index that has none, as operator[] would.
    const int pending = m_pollReqs.value(index, 0);
    // The older poll has to go before its id is overwritten; otherwise the destructor could not
    // abort it, and its late answer could replace a newer state.
    if (pending > 0) {
        AbortReq(pending);
        m_pollReqs[index] = 0;
    }
    // The index travels with the request in the holder, since polls of several outputs share one
    // callback and it has no other way to tell them apart.
    m_pollReqs[index] = SendWebApi(
        DOEditFile::kApi, QStringLiteral("PollState"), DOEditFile::kVersion, m_ownerCrvId, params, QSharedPointer<Destructible>(new DOIndexHolder(index)),
        QSharedPointer<BorvWebApiCallback>(new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::DOPollStsCallback)),
        QList<std::string>(), nullptr, BorvWebApi::REDIRECT_TYPE(0), false, false);
}

void DOEdit::DOPollStsCallback(bool success, const Json::Value &data, const Json::Value &,
                               QSharedPointer<Destructible> owner)
{
    // Gives null for a missing owner as well as for one of another type.
    auto *holder = dynamic_cast<DOIndexHolder *>(owner.data());
    if (!holder) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        return;
    }
    const int index = holder->GetIndex();
    // Done before the field set is looked up, so a finished id does not stay in the map even if
    // the set no longer exists.
    m_pollReqs.remove(index);
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    if (success) {
        const int state = JsonIn(data, "current_state", -1);
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DO poll state successed");
        set->SetCurrentState(state);
        // One unreadable output is enough to show the page's footnote; a readable one does not
        // hide it here.
        if (state == DO_STATE_UNREADABLE)
            GetFootnote()->show();
    }
    // Reached after a failed poll too: the state on show then stays as it was, but the trigger
    // must not remain locked.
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

CamIoPortFieldSet *DOEdit::PortFieldSet(int index) const
{
    return m_fieldSets.at(index);
}

void DOEdit::Save()
{
    if (RefuseSave())
        return;
    std::vector<int> indexes;
    for (int i : DirtyPorts()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Saving do with index = '%d'", i);
        indexes.push_back(i);
    }
    // False marks an ordinary save: if it fails, the trigger boxes are left alone.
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
        // An index without a field set is left out of the request but stays in the holder, so
        // SaveCallBack repeats the check.
        if (!set)
            continue;
        Json::Value item = set->SaveItem("keep_setting", "normal_state");
        // The item carries the output's settings together with the trigger, also when just the
        // trigger was clicked.
        item["trigger_state"] = set->GetTrigger()->isChecked();
        const bool keep = set->GetKeep()->isChecked();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save DO Idx[%d] Keep[%d] Triggered[%d]", index, keep ? 1 : 0,
                 set->GetTrigger()->isChecked() ? 1 : 0);
        list.append(item);
    }
    params["DOData"] = list;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save do webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    SendEnumOrSave(DOEditFile::kApi, QStringLiteral("SaveMulti"), DOEditFile::kVersion, 0, params,
                   new BorvWebApiCallbackAdapter<DOEdit>(this, &DOEdit::SaveCallBack),
                   QSharedPointer<Destructible>(new DOIndexVecHolder(indexes, trigger)));
}

void DOEdit::SaveCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible> owner)
{
    SaveAnswered(success, data);
    auto *holder = dynamic_cast<DOIndexVecHolder *>(owner.data());
    if (!holder) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Failed to dynamic_cast");
        return;
    }
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save multi failed");
        // The box had already changed when the user clicked, so a failed switch has to be undone
        // on screen. After an ordinary save the edits stay for another try.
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
        set->KeepChosenNormalState();
        set->SaveOriginalState();
        // The save may have changed what the output does, so its current state is read anew.
        DoSync(index);
    }
    // A switched trigger saves one output while others may still hold edits; the message then asks
    // for a save instead of reporting all as applied.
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
    // Flipping the box back must not arrive as a new click.
    const QSignalBlocker blocker(set->GetTrigger());
    // Inverts whatever is shown, so it has to run once per refused click: a box just checked goes
    // back to unchecked, and a second run would check it again.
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
    // One question at a time: a click on another output closes the earlier one, which counts as
    // declined if it had no answer yet.
    if (m_question)
        m_question->close();
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(
        this, StrTable::LoadStr(StrTable::camera_io_activate_confirm).arg(set->GetTitle()), ICON_TYPE_QUESTION,
        MSG_BTNS_YES_NO);
    m_question = box;
    // Without a box no answer can come, so the click is undone at once.
    if (!box) {
        PutTriggerBack(index);
        return;
    }
    // The lambdas hold copies of this pointer and so share one flag: the first answer wins.
    // Without it the end of the box after a Yes would run decline and uncheck the trigger just
    // sent.
    auto answered = QSharedPointer<bool>::create(false);
    // The box can outlast the field set, for which decline then has nothing left to put back.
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
    // A box that goes away without a button being pressed counts as a No.
    connect(box, &QObject::destroyed, this, decline);
}

void DOEdit::SendTrigger(int index)
{
    DOFieldSet *set = GetFieldSet(index);
    if (!set)
        return;
    // Activations are logged with output, camera and user before the request goes out; releases
    // are not. Without a source list the camera's name stays empty, and without global info the
    // user's.
    if (set->GetTrigger()->isChecked()) {
        QString camera;
        if (BorvSrcList *list = GlobalStore::GetSrcList())
            camera = list->GetCamInfo(0, m_camId, 0, 0).name;
        const BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_NOTICE, "Output '%s' of camera [%d] '%s' activated by '%s'",
                 qPrintable(set->GetTitle()), m_camId, qPrintable(camera), info ? qPrintable(info->GetUserName()) : "");
    }
    // True makes SaveCallBack put the box back if the save fails.
    SaveMulti({index}, true);
}

void DOEdit::PageShown()
{
    // Showing the page sends nothing: unlike the inputs, outputs are not polled in a loop but once
    // after an enumerate and after a save.
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Enter DOEdit show event");
}
