#include "apps/camera/editor/ioport/DIEdit.h"

#include <QElapsedTimer>
#include <QSignalBlocker>
#include <QTimer>

#include <json/json.h>

#include "apps/camera/editor/ioport/DIFieldSet.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvFootnoteLabel.h"

namespace DIEditFile {

const QString kApi = QStringLiteral("BORV.Vantory.Camera.Event");
constexpr int kVersion = 1;
// More inputs than any device has: a capability beyond it is cut there.
constexpr int kMaxInputs = 64;

qint64 SteadyNow()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}

}  // namespace DIEditFile

DIEdit::DIEdit(QWidget *parent) : CamIoPortEdit(parent), m_clock(&DIEditFile::SteadyNow)
{
    m_retryTimer = new QTimer(this);
    m_gapTimer = new QTimer(this);
    m_gapTimer->setSingleShot(true);
    connect(m_gapTimer, &QTimer::timeout, this, &DIEdit::SlotStartTrigStsPolling);
}

DIEdit::~DIEdit()
{
    AbortPollingWebApi();
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
}

void DIEdit::SetClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&DIEditFile::SteadyNow);
}

void DIEdit::InitUI()
{
    if (m_uiInited)
        return;
    m_retryTimer->setSingleShot(true);
    m_retryTimer->setInterval(kRetryMs);
    connect(m_retryTimer, &QTimer::timeout, this, &DIEdit::SlotStartTrigStsPolling);
    InitFrame(StrTable::LoadStr(StrTable::camera_io_di_apply_all));
    for (int index = 0; index < 2; ++index)
        AddFieldSet(index)->hide();
    EndInitUI();
}

DIFieldSet *DIEdit::AddFieldSet(int index)
{
    auto *set = new DIFieldSet(this);
    set->SetIndex(index);
    set->SetTitle(QStringLiteral("%1 %2").arg(StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input)).arg(index + 1));
    InsertFieldSet(index, set);
    m_fieldSets.insert(index, set);
    WatchFieldSet(set);
    return set;
}

void DIEdit::SetDINum(int count, bool multiple)
{
    m_multiDI = multiple;
    if (multiple) {
        if (count > DIEditFile::kMaxInputs) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Input count [%d] cut to [%d]", count, DIEditFile::kMaxInputs);
            count = DIEditFile::kMaxInputs;
        }
        m_diNum = qMax(0, count);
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
    InitUI();
    if (m_fieldSets.size() >= m_diNum)
        return;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "CheckDIFieldNum FiledSetNum[%d] DINum[%d]", m_fieldSets.size(), m_diNum);
    for (int index = m_fieldSets.size(); index < m_diNum; ++index)
        AddFieldSet(index)->hide();
}

void DIEdit::HideAllDIFieldSets()
{
    for (DIFieldSet *set : qAsConst(m_fieldSets))
        set->hide();
}

void DIEdit::UpdateDIFieldSetsVisible()
{
    for (int i = 0; i < m_fieldSets.size(); ++i)
        m_fieldSets.at(i)->setVisible(i < m_diNum);
}

void DIEdit::InitData()
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending DI enum, params = '%s'", VTRYJson::Write(params, true).c_str());
    m_dataLoaded = false;
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    m_enumSaveReq = SendWebApi(DIEditFile::kApi, QStringLiteral("DIEnum"), DIEditFile::kVersion, 0, params,
                               QSharedPointer<BorvWebApiCallback>(
                                   new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::DIEnumCallBack)));
}

void DIEdit::DIEnumCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "DI enum callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::Write(data, true).c_str());
    m_enumSaveReq = 0;
    m_dataLoaded = true;
    if (!success || !m_uiInited) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Di enum FAILED");
        ClearLoading(isVisible());
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Di enum SUCCESS");
    const Json::Value &list = VTRYJson::MemberOrNull(data, "DIParam");
    const int count = qMin(m_diNum, m_fieldSets.size());
    for (int i = 0; list.isArray() && i < count && i < static_cast<int>(list.size()); ++i) {
        const Json::Value &item = list[Json::ArrayIndex(i)];
        if (item.isNull())
            continue;
        DIFieldSet *set = m_fieldSets.at(i);
        QString title = StrTable::LoadStr(StrTable::camera_abbre_camera_digital_input);
        if (m_multiDI)
            title += QStringLiteral(" %1").arg(i + 1);
        if (m_doorButtonId > 0 && m_doorButtonId == i + 1)
            title += QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_intercom_rex_button));
        set->SetTitle(title);
        const bool keep = JsonIn(item, "keep", false);
        const int normal = JsonIn(item, "normal", 0);
        {
            const QSignalBlocker keepBlocker(set->GetKeep());
            const QSignalBlocker normalBlocker(set->GetNormalState());
            set->SetKeepChecked(keep);
            set->SetNormalState(normal);
            set->SetNormalStateBackupValue(normal == DI_STATE_GROUNDED_CIRCUIT ? DI_STATE_GROUNDED_CIRCUIT
                                                                               : DI_STATE_OPEN_CIRCUIT);
            set->SetPortName(QString::fromUtf8(JsonIn(item, "name", "").c_str()));
        }
        set->SlotKeepToggled(keep);
        set->SaveOriginalState();
    }
    UpdateDIFieldSetsVisible();
    ClearLoading(isVisible());
    SlotStartTrigStsPolling();
}

void DIEdit::SlotStartTrigStsPolling()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Start polling");
    AbortPollingWebApi();
    if (!isVisible()) {
        // Hidden: the next show polls at once.
        m_pollOnShow = true;
        return;
    }
    m_pollOnShow = false;
    Json::Value params(Json::objectValue);
    params["camId"] = m_ownerCrvId != 0 ? m_camIdOnRec : m_camId;
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < m_diNum && i < m_fieldSets.size(); ++i) {
        Json::Value item(Json::objectValue);
        item["idx"] = i;
        item["trigger"] = m_fieldSets.at(i)->GetShownTriggerState();
        list.append(item);
    }
    params["list"] = list;
    params["timeOut"] = kPollTimeoutMs;
    m_lastPollStart = m_clock();
    m_pollReq = SendWebApi(DIEditFile::kApi, QStringLiteral("DIStsPolling"), DIEditFile::kVersion, m_ownerCrvId, params,
                           QSharedPointer<BorvWebApiCallback>(
                               new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::TrigStsPollingCallBack)));
}

void DIEdit::AbortPollingWebApi()
{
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
    m_pollReq = 0;
    if (success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "DI poll successed");
        ApplyTriggerStates(data);
        ScheduleNextPoll();
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "DI poll failed");
    for (int i = 0; i < m_diNum && i < m_fieldSets.size(); ++i)
        m_fieldSets.at(i)->SetTriggerState(DI_TRIGGER_UNKNOWN);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG3, "Start timer to retry");
    m_retryTimer->start();
}

void DIEdit::ScheduleNextPoll()
{
    if (!isVisible()) {
        m_pollOnShow = true;
        return;
    }
    const qint64 wait = kPollGapMs - (m_clock() - m_lastPollStart);
    if (wait <= 0) {
        SlotStartTrigStsPolling();
        return;
    }
    m_gapTimer->start(static_cast<int>(qMin<qint64>(wait, kPollGapMs)));
}

void DIEdit::Reset()
{
    if (!m_uiInited)
        return;
    for (DIFieldSet *set : qAsConst(m_fieldSets)) {
        set->SetCollapse(false, true);
        set->SetTriggerState(DI_TRIGGER_UNKNOWN);
    }
    m_dataLoaded = false;
}

CamIoPortFieldSet *DIEdit::PortFieldSet(int index) const
{
    return m_fieldSets.at(index);
}

QString DIEdit::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("io_port_digital_input"));
}

void DIEdit::Save()
{
    if (RefuseSave())
        return;
    emit SigSetStatusWidget(0, StrTable::LoadStr(StrTable::vtry_common_common_saving), 1, 0);
    Json::Value params(Json::objectValue);
    params["camId"] = m_camId;
    Json::Value list(Json::arrayValue);
    for (int i = 0; i < m_diNum && i < m_fieldSets.size(); ++i) {
        DIFieldSet *set = m_fieldSets.at(i);
        if (!set->IsDirty())
            continue;
        Json::Value item(Json::objectValue);
        const bool keep = set->GetKeep()->isChecked();
        item["idx"] = i;
        item["keep"] = keep;
        item["name"] = set->GetPortName().toUtf8().toStdString();
        if (!keep && m_setDICap)
            item["normal"] = CamCapUtils::MapDINormalStateFromValue(set->GetNormalState()->currentText());
        list.append(item);
    }
    params["DIData"] = list;
    if (m_enumSaveReq > 0)
        AbortReq(m_enumSaveReq);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Sending save di webapi, params = '%s'",
             VTRYJson::Write(params, true).c_str());
    m_enumSaveReq = SendWebApi(DIEditFile::kApi, QStringLiteral("DIParamSave"), DIEditFile::kVersion, 0, params,
                               QSharedPointer<BorvWebApiCallback>(
                                   new BorvWebApiCallbackAdapter<DIEdit>(this, &DIEdit::DISaveCallBack)));
}

void DIEdit::DISaveCallBack(bool success, const Json::Value &data, const Json::Value &, QSharedPointer<Destructible>)
{
    m_enumSaveReq = 0;
    emit SigSetStatusWidget(3, QString(), 0, 0);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", success ? 1 : 0,
             VTRYJson::Write(data, true).c_str());
    if (!success) {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, kStatusMs);
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save successed");
    emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, kStatusMs);
    for (int i = 0; i < m_fieldSets.size(); ++i) {
        DIFieldSet *set = m_fieldSets.at(i);
        const int chosen = set->GetNormalState()->currentIndex();
        if (chosen >= 0)
            set->SetNormalStateBackupValue(static_cast<DI_STATE>(chosen));
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Save original value [%d]", i);
        set->SaveOriginalState();
    }
}

void DIEdit::PageShown()
{
    if (m_pollOnShow)
        SlotStartTrigStsPolling();
}

void DIEdit::PageHidden()
{
    if (m_pollReq > 0 || m_gapTimer->isActive() || m_retryTimer->isActive()) {
        AbortPollingWebApi();
        m_pollOnShow = true;
    }
}

