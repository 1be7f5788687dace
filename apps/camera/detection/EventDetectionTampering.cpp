#include "apps/camera/detection/EventDetectionTampering.h"

#include <QShowEvent>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CameraCapInfo.h"
#include "apps/camera/detection/DetectValueParser.h"
#include "apps/camera/detection/EventDetectionPlayerWidget.h"
#include "apps/camera/detection/EventDetectionTab.h"
#include "apps/camera/detection/EventDetectionSave.h"
#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/HelpUtils.h"
#include "player/camera/CameraUtils.h"
#include "strings/StrTable.h"
#include "webapi/BorvWebApi.h"
#include "webapi/BorvWebApiCallbackAdapter.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/button/BorvWordWrapCheckBox.h"

namespace EventDetectionTamperingFile {

const QString kKeptText = QStringLiteral("--");
constexpr int kDisconnected = 400;

}  // namespace EventDetectionTamperingFile

EventDetectionTampering::EventDetectionTampering(QWidget *parent, EventDetectionTab *tab,
                                                 EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player)
{
    m_form.Build(this, player,
                 QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::event_detection_time_to_trigger),
                                              StrTable::LoadStr(StrTable::vtry_common_common_second)),
                 StrTable::LoadStr(StrTable::event_detection_tampering));
    // Until a load the page shows no source: nothing of the camera's column.
    m_form.keepRow->hide();
    m_form.SetFieldShown(false);
    m_form.triggerCheck->hide();

    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionTampering::SlotComboBoxIndexChanged);
    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionTampering::SlotCheckDirty);
    connect(m_form.keepCheck, &QAbstractButton::toggled, this, &EventDetectionTampering::SlotOriginChecked);
    connect(m_form.keepCheck, &QAbstractButton::clicked, this, &EventDetectionTampering::SlotCheckDirty);
    connect(m_form.field, &QLineEdit::editingFinished, this, &EventDetectionTampering::SlotCheckDirty);
    connect(m_form.triggerCheck, &BorvWordWrapCheckBox::SigToggled, this, &EventDetectionTampering::SlotCheckDirty);
    UpdateFootnote();
}

EventDetectionTampering::~EventDetectionTampering()
{
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

void EventDetectionTampering::RequestTDEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Request tamper detection enum done, response = [%s]",
                 VTRYJson::WriteRedacted(data).c_str());
    m_pendingSave = 0;
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request TD Enum Failed");
        return;
    }
    const Json::Value &param = VTRYJson::MemberOrNull(data, "TDParam");
    const Json::Value &duration = VTRYJson::MemberOrNull(param, "duration");
    Params loaded;
    // The page offers "Disable" and "By camera" only; any other source shows (and counts) as disabled.
    loaded.source = JsonIn(param, "source", int(DET_SRC_NONE)) == DET_SRC_CAMERA ? int(DET_SRC_CAMERA) : int(DET_SRC_NONE);
    loaded.keep = JsonIn(param, "keep", false);
    loaded.triggerMotion = JsonIn(param, "triggerMotion", false);
    loaded.duration = JsonIn(duration, "value", 0);
    loaded.durationCap = JsonIn(duration, "cap", false);
    loaded.durationMin = JsonIn(duration, "minValue", 0);
    loaded.durationMax = JsonIn(duration, "maxValue", 0);
    m_loadedParams = loaded;
    SetComboBox();
    m_loaded = true;
    // The player follows this page only while it is the page shown with the player.
    if (HoldsPlayer())
        TellPlayer();
}

void EventDetectionTampering::SetComboBox()
{
    m_form.keepCheck->setChecked(m_loadedParams.keep);
    m_form.FillSources(m_loadedParams.source);
    SlotComboBoxIndexChanged();
    m_form.triggerCheck->SetChecked(m_loadedParams.triggerMotion);
    SlotCheckDirty();
}

void EventDetectionTampering::SlotComboBoxIndexChanged()
{
    using namespace EventDetectionTamperingFile;
    const bool camera = m_form.CurrentSource() == DET_SRC_CAMERA;
    m_form.keepRow->setVisible(camera);
    m_form.keepCheck->setVisible(camera);
    m_form.infoIcon->setVisible(camera);
    m_form.triggerCheck->setVisible(camera);
    m_form.SetFieldShown(camera && m_loadedParams.durationCap);
    if (camera && m_form.keepCheck->isChecked()) {
        m_form.field->setEnabled(false);
        m_form.field->setText(kKeptText);
    } else {
        m_form.field->setEnabled(true);
        m_form.field->setText(QString::number(m_loadedParams.duration));
    }
    m_form.field->SetIntRange(m_loadedParams.durationMin, m_loadedParams.durationMax, true);
}

void EventDetectionTampering::SlotOriginChecked(bool blChecked)
{
    m_form.field->setEnabled(!blChecked);
    m_form.field->setText(blChecked ? EventDetectionTamperingFile::kKeptText
                                    : QString::number(m_loadedParams.duration));
}

void EventDetectionTampering::Validate()
{
    if (m_form.keepCheck->isChecked())
        m_form.field->SetLegal(true);
    else
        m_form.field->Validate();
}

bool EventDetectionTampering::IsLegal()
{
    if (!m_form.field->isEnabled() || !m_form.IsFieldShown())
        return true;
    // Asked of the field now: a value typed without leaving the field counts too.
    return m_form.field->Validate() == REASON_NONE;
}

Json::Value EventDetectionTampering::SaveParams() const
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    params["keep"] = m_form.keepCheck->isChecked();
    const int source = m_form.sourceCombo->GetCurrentData(QVariant(0)).toInt();
    params["source"] = source;
    // A camera that takes no duration, or a disabled detection, is sent none.
    if (!m_form.keepCheck->isChecked() && source == DET_SRC_CAMERA && m_loadedParams.durationCap)
        params["duration"] = m_form.field->text().toStdString();
    params["triggerMotion"] = m_form.triggerCheck->IsChecked();
    return params;
}

bool EventDetectionTampering::IsDirty()
{
    if (!m_loaded)
        return false;
    const Json::Value current = SaveParams();
    if (JsonIn(current, "keep", false) != m_loadedParams.keep)
        return true;
    if (JsonIn(current, "source", 0) != m_loadedParams.source)
        return true;
    if (JsonIn(current, "triggerMotion", false) != m_loadedParams.triggerMotion)
        return true;
    if (m_loadedParams.keep)
        return false;
    // The field's text as typed: a leading zero counts as a change. A detection that sends no
    // duration has none to change.
    if (!current.isMember("duration"))
        return false;
    return QString::fromStdString(JsonIn(current, "duration", "")) != QString::number(m_loadedParams.duration);
}

void EventDetectionTampering::Revert()
{
    if (!m_loaded)
        return;
    SetComboBox();
    Validate();
}

void EventDetectionTampering::SlotCheckDirty()
{
    if (!isVisible() || !m_loaded)
        return;
    Validate();
    if (!IsLegal())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_forminvalid), 0, 0);
    else if (IsDirty())
        emit SigSetStatusWidget(2, StrTable::LoadStr(StrTable::vtry_common_save_to_obain_new_status), 0, 0);
    else
        emit SigSetStatusWidget(3, QString(), 0, 0);
}

bool EventDetectionTampering::IsTriggerMotionChecked() const
{
    return m_loadedParams.source == DET_SRC_CAMERA && m_loadedParams.triggerMotion;
}

void EventDetectionTampering::Save()
{
    if (!EventDetectionSave::Begin(this, IsLegal(), m_player))
        return;
    EventDetectionSave::Send(this, QStringLiteral("TDParamSave"), m_mediaInfo.serverId, SaveParams(), &m_pendingSave,
                             &EventDetectionTampering::SaveDone);
}

void EventDetectionTampering::SaveDone(bool success, const Json::Value &data, const Json::Value &params,
                                       QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'", int(success),
             VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        // The sent values become the loaded ones.
        m_loadedParams.source = JsonIn(params, "source", m_loadedParams.source);
        m_loadedParams.keep = JsonIn(params, "keep", m_loadedParams.keep);
        if (params.isMember("duration") && m_form.field->isEnabled()) {
            bool ok = false;
            const int value = QString::fromStdString(JsonIn(params, "duration", "")).toInt(&ok);
            if (ok)
                m_loadedParams.duration = value;
        }
        m_loadedParams.triggerMotion = JsonIn(params, "triggerMotion", m_loadedParams.triggerMotion);
        SlotOriginChecked(m_loadedParams.keep);
    } else {
        const Json::Value &error = VTRYJson::MemberOrNull(data, "error");
        const QString text = JsonIn(error, "code", 0) == EventDetectionTamperingFile::kDisconnected
                                 ? StrTable::LoadStr(StrTable::camera_save_when_disconnect)
                                 : GetErrorMsg(data);
        emit SigSetStatusWidget(2, text, 2, 5000);
    }
    if (m_player) {
        m_player->SetDetectParam(DET_MODE_TAMPERING, DET_SRC_TYPE(m_loadedParams.source));
        m_player->StartLevelBar();
    }
}

bool EventDetectionTampering::HoldsPlayer() const
{
    return m_player && m_player->parentWidget() == m_form.right && !isHidden();
}

void EventDetectionTampering::TellPlayer()
{
    if (m_player)
        m_player->SetDetectParam(DET_MODE_TAMPERING, DET_SRC_TYPE(m_loadedParams.source));
}

void EventDetectionTampering::ObtainPlayer()
{
    if (!m_player)
        return;
    m_form.PlacePlayer(m_player);
    TellPlayer();
}

void EventDetectionTampering::SetComponentVisible(bool visible)
{
    m_form.SetComponentVisible(visible);
}

void EventDetectionTampering::UpdateFootnote()
{
    m_form.SetFootnote(m_tab ? m_tab->HintFootnote(QStringLiteral("DET_TD")) : QString());
}

void EventDetectionTampering::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ObtainPlayer();
    UpdateFootnote();
}

QString EventDetectionTampering::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_tampering"));
}
