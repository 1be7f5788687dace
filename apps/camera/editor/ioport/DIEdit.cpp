/*
 * Fills one field set per input from an enumerate reply, sends the changed ones back and keeps the
 * trigger states current with a long poll. The poll is a loop: SlotStartTrigStsPolling sends it,
 * TrigStsPollingCallBack takes the answer, and either ScheduleNextPoll or the retry timer leads
 * back to the slot. m_pollReq, the two timers and m_pollOnShow together tell where the loop
 * stands: request out, waiting, or parked until the page is shown. InitUI has to run before the
 * enumerate reply comes in, as DIEnumCallBack treats a reply to an unbuilt page like a failed one.
 */
#include "apps/camera/editor/ioport/DIEdit.h"

#include <QElapsedTimer>
#include <QTimer>

#include <json/json.h>

#include "apps/camera/editor/ioport/DIFieldSet.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/label/BorvFootnoteLabel.h"

namespace DIEditFile {

const QString kApi = QStringLiteral("BORV.Vantory.Camera.Event");
constexpr int kVersion = 1;

qint64 SteadyNow()
{
    // Shared by the whole process and started by the first call, so a value means something only
    // as a difference to another one.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}  // namespace DIEditFile

DIEdit::DIEdit(QWidget *parent)
    : CamIoPortEdit(parent, QStringLiteral("io_port_digital_input")), m_clock(&DIEditFile::SteadyNow)
{
    // Both timers are made here and not in InitUI, because AbortPollingWebApi uses them unchecked
    // and the destructor calls it even for a page that was never built.
    m_retryTimer = new QTimer(this);
    m_gapTimer = new QTimer(this);
    m_gapTimer->setSingleShot(true);
    connect(m_gapTimer, &QTimer::timeout, this, &DIEdit::SlotStartTrigStsPolling);
}

DIEdit::~DIEdit()
{
    AbortPollingWebApi();
}

void DIEdit::SetClock(Clock clock)
{
    // Calling an empty std::function throws, so an empty clock is replaced by the default one.
    m_clock = clock ? std::move(clock) : Clock(&DIEditFile::SteadyNow);
}

void DIEdit::InitUI()
{
    // A second pass would connect the retry timer again, and one timeout would then run the slot
    // twice.
    if (m_uiInited)
        return;
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryMs);
    connect(m_retryTimer, &QTimer::timeout, this, &DIEdit::SlotStartTrigStsPolling);
    BuildPage(StrTable::LoadStr(StrTable::camera_io_di_apply_all));
}

CamIoPortFieldSet *DIEdit::NewFieldSet(int index)
{
    auto *set = new DIFieldSet(this);
    // The position in the list is the input's index: the "idx" of the poll and the ports of the
    // enumerate reply find their field set by it.
    m_fieldSets.insert(index, set);
    const QString input = StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input);
    AdoptFieldSet(index, set, QStringLiteral("%1 %2").arg(input).arg(index + 1));
    return set;
}

void DIEdit::SetDINum(int count, bool multiple)
{
    m_multiDI = multiple;
    // Without multiple inputs the count passed in is ignored: SetDINum(4, false) leaves m_diNum at
    // 1. The footnote is checked for null, so the numbers are set even when there is no footnote.
    if (multiple) {
        m_diNum = CutPortCount(count, "Input");
        if (GetFootnote())
            GetFootnote()->hide();
    } else {
        m_diNum = 1;
        if (GetFootnote())
            GetFootnote()->show();
    }
}

void DIEdit::CheckDIFieldNum()
{
    EnsureFieldSets("CheckDIFieldNum FiledSetNum[%d] DINum[%d]");
}

void DIEdit::InitData()
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending DI enum, params = '%s'", VTRYJson::Write(params, true).c_str());
    // Cleared before the request goes out, so that the flag does not keep the result of an earlier
    // enumerate while this one is under way.
    m_dataLoaded = false;
    SendEnumOrSave(DIEditFile::kApi, QStringLiteral("DIEnum"), DIEditFile::kVersion, 0, params,
                   new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::DIEnumCallBack));
}

void DIEdit::DIEnumCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    EnumAnswered("DI", success, data);
    if (!success || !m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Di enum FAILED");
        ClearLoading(isVisible());
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Di enum SUCCESS");
    ForEachListedPort(VTRYJson::MemberOrNull(data, "DIParam"), [this](int i, const Json::Value &item) {
        DIFieldSet *set = m_fieldSets.at(i);
        QString title = StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input);
        // A single input keeps the bare title; with several, index 0 reads "... 1".
        if (m_multiDI)
            title += QStringLiteral(" %1").arg(i + 1);
        set->SetTitle(
            PortTitle(title, i, m_doorButtonId, StrTable::LoadStr(StrTable::camera_intercom_rex_button)));
        set->LoadPort(JsonIn(item, "keep", false), JsonIn(item, "normal", 0),
                      QString::fromUtf8(JsonIn(item, "name", "").c_str()));
        // Comes after the title and LoadPort, so that the values just loaded become the original
        // state and not those shown before.
        set->SaveOriginalState();
    });
    UpdateDIFieldSetsVisible();
    ClearLoading(isVisible());
    // Needs no check for a poll that is already out, for instance on a second enumerate: the slot
    // aborts it first.
    SlotStartTrigStsPolling();
}

void DIEdit::SlotStartTrigStsPolling()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Start polling");
    // Keeps the loop single. Without it a new id would overwrite m_pollReq and the older request
    // could no longer be aborted, and a timer still running would start one more poll.
    AbortPollingWebApi();
    if (!isVisible()) {
        // Hidden: the next show polls at once.
        m_pollOnShow = true;
        return;
    }
    m_pollOnShow = false;
    Json::Value params(Json::objectValue);
    // The id has to match the server the request goes to: with an owner server it is the camera's
    // id there, with owner 0 the local one.
    params["camId"] = m_ownerCrvId != 0 ? m_camIdOnRec : m_camId;
    Json::Value list(Json::arrayValue);
    // Both bounds are needed, as SetDINum changes the count without touching the list.
    for (int i = 0; i < m_diNum && i < m_fieldSets.size(); ++i) {
        Json::Value item(Json::objectValue);
        item["idx"] = i;
        item["trigger"] = m_fieldSets.at(i)->GetShownTriggerState();
        list.append(item);
    }
    params["list"] = list;
    params["timeOut"] = kPollTimeoutMs;
    // Taken at the start of the poll, not at its answer, so the time the server holds the request
    // counts towards the gap.
    m_lastPollStart = m_clock();
    m_pollReq = SendWebApi(DIEditFile::kApi, QStringLiteral("DIStsPolling"), DIEditFile::kVersion, m_ownerCrvId, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::TrigStsPollingCallBack)));
}

void DIEdit::AbortPollingWebApi()
{
    // An id above 0 means a request is out. Setting it back to 0 makes a second call harmless. The
    // timers are stopped as well, so after this the loop rests until the slot is called again.
    if (m_pollReq > 0) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG2, "Abort polling webapi");
        AbortReq(m_pollReq);
        m_pollReq = 0;
    }
    m_retryTimer->stop();
    m_gapTimer->stop();
}

void DIEdit::ApplyTriggerStates(const Json::Value &data)
{
    const Json::Value &list = VTRYJson::MemberOrNull(data, "list");
    if (!list.isArray())
        return;
    // The loop is bounded by the count, but the field set is picked by the entry's own "idx", so
    // the reply may list inputs in any order and the index needs its own check. An entry without
    // "idx" yields -1 and is skipped; one without "trigger" shows as unknown.
    for (int i = 0; i < m_diNum && i < static_cast<int>(list.size()); ++i) {
        const Json::Value &item = list[Json::ArrayIndex(i)];
        if (item.isNull())
            continue;
        const int idx = JsonIn(item, "idx", -1);
        if (idx < 0 || idx >= m_fieldSets.size()) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Index [%d] is larger than DI list size [%d]", idx,
                     m_fieldSets.size());
            continue;
        }
        m_fieldSets.at(idx)->SetTriggerState(JsonIn(item, "trigger", -1));
    }
}

void DIEdit::TrigStsPollingCallBack(bool success, const Json::Value &data, const Json::Value &,
                                    QSharedPointer<Destructible>)
{
    // The request has ended, so its id must be gone before ScheduleNextPoll, which may call the
    // slot at once and would abort it.
    m_pollReq = 0;
    if (success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DI poll successed");
        ApplyTriggerStates(data);
        ScheduleNextPoll();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "DI poll failed");
    // No outdated state stays on show, and the next poll reports -1 for these inputs.
    for (int i = 0; i < m_diNum && i < m_fieldSets.size(); ++i)
        m_fieldSets.at(i)->SetTriggerState(DI_TRIGGER_UNKNOWN);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Start timer to retry");
    // If the page is hidden by the time this fires, the slot sends nothing and sets m_pollOnShow.
    m_retryTimer->start();
}

void DIEdit::ScheduleNextPoll()
{
    if (!isVisible()) {
        m_pollOnShow = true;
        return;
    }
    // A poll started at 5000 and answered at 5300 leaves 1000 - 300 = 700 ms to wait; answered at
    // 15000 it gives -9000, and the next one starts at once.
    const qint64 wait = kPollGapMs - (m_clock() - m_lastPollStart);
    if (wait <= 0) {
        SlotStartTrigStsPolling();
        return;
    }
    // The cap matters when the clock runs backwards: a start at 5000 read against 4000 would give
    // 2000 ms, which is cut to 1000.
    m_gapTimer->start(static_cast<int>(qMin<qint64>(wait, kPollGapMs)));
}

CamIoPortFieldSet *DIEdit::PortFieldSet(int index) const
{
    // The index must be in range here, unlike in GetFieldSet, which answers a bad one with
    // nullptr.
    return m_fieldSets.at(index);
}

void DIEdit::Save()
{
    if (RefuseSave())
        return;
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    Json::Value list(Json::arrayValue);
    // The key names are those of the input requests; DOEdit passes "keep_setting" and
    // "normal_state" for the same two settings.
    for (int i : DirtyPorts())
        list.append(m_fieldSets.at(i)->SaveItem("keep", "normal"));
    params["DIData"] = list;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save di webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    SendEnumOrSave(DIEditFile::kApi, QStringLiteral("DIParamSave"), DIEditFile::kVersion, 0, params,
                   new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::DISaveCallBack));
}

void DIEdit::DISaveCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    SaveAnswered(success, data);
    emit SigSetStatusWidget(3, QString(), 0, 0);
    // Returning here leaves the original states untouched, so after a failed save the edits still
    // differ from them and can be sent again.
    if (!success) {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, kStatusMs);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save successed");
    emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, kStatusMs);
    for (int i = 0; i < m_fieldSets.size(); ++i) {
        DIFieldSet *set = m_fieldSets.at(i);
        set->KeepChosenNormalState();
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save original value [%d]", i);
        set->SaveOriginalState();
    }
}

void DIEdit::PageShown()
{
    // The flag is not cleared here but in the slot, once that has found the page visible.
    if (m_pollOnShow)
        SlotStartTrigStsPolling();
}

void DIEdit::PageHidden()
{
    // Covers the three forms of a running loop: request out, gap, retry. If none applies, as
    // before the first enumerate reply, the flag stays as it is and showing the page does not
    // start a poll by itself.
    if (m_pollReq > 0 || m_gapTimer->isActive() || m_retryTimer->isActive()) {
        AbortPollingWebApi();
        m_pollOnShow = true;
    }
}

