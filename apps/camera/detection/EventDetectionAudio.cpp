#include "apps/camera/detection/EventDetectionAudio.h"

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

namespace EventDetectionAudioFile {

const QString kKept = QStringLiteral("--");

}  // namespace EventDetectionAudioFile

EventDetectionAudio::EventDetectionAudio(QWidget *parent, EventDetectionTab *tab,
                                         EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player), m_stored(Json::objectValue)
{
    m_form.Build(this, player, StrTable::LoadStr(StrTable::event_detection_alarm_level),
                 StrTable::LoadStr(StrTable::camera_camera_audio));
    m_form.keepRow->hide();
    m_form.SetFieldShown(false);
    m_form.triggerCheck->hide();

    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAudio::SlotCheckDirty);
    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionAudio::SlotComboBoxIndexChanged);
    connect(m_form.keepCheck, &QAbstractButton::toggled, this, &EventDetectionAudio::SlotOriginChecked);
    connect(m_form.keepCheck, &QAbstractButton::clicked, this, &EventDetectionAudio::SlotCheckDirty);
    connect(m_form.field, &QLineEdit::editingFinished, this, &EventDetectionAudio::SlotCheckDirty);
    connect(m_form.triggerCheck, &BorvWordWrapCheckBox::SigToggled, this,
            &EventDetectionAudio::SlotCheckDirty);
    UpdateFootnote();
}

EventDetectionAudio::~EventDetectionAudio()
{
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

const Json::Value &EventDetectionAudio::Level() const
{
    return VTRYJson::MemberOrNull(m_stored, "level");
}

QString EventDetectionAudio::StoredLevelText() const
{
    return QString::number(JsonIn(Level(), "value", 0));
}

int EventDetectionAudio::StoredSource() const
{
    // The combo box offers "Disable" and "By camera"; any other source shows as "Disable".
    const int source = JsonIn(m_stored, "source", 0);
    return source == DET_SRC_CAMERA ? DET_SRC_CAMERA : DET_SRC_NONE;
}

void EventDetectionAudio::RequestADEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                            QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "AD enum reply = [%s]",
                 VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request AD Enum Failed");
        return;
    }
    const Json::Value &param = VTRYJson::MemberOrNull(data, "ADParam");
    m_stored = param.isObject() ? param : Json::Value(Json::objectValue);
    SetComboBox();
    m_loaded = true;
    // The player follows this page only while it is the page shown with the player.
    if (HoldsPlayer())
        TellPlayer();
}

void EventDetectionAudio::SetComboBox()
{
    m_form.keepCheck->setChecked(JsonIn(m_stored, "keep", false));
    m_form.FillSources(StoredSource());
    SlotComboBoxIndexChanged();
    const bool blocked = m_form.triggerCheck->blockSignals(true);
    m_form.triggerCheck->SetChecked(JsonIn(m_stored, "triggerMotion", false));
    m_form.triggerCheck->blockSignals(blocked);
}

void EventDetectionAudio::SlotComboBoxIndexChanged()
{
    using namespace EventDetectionAudioFile;
    const bool camera = m_form.CurrentSource() == DET_SRC_CAMERA;
    m_form.keepRow->setVisible(camera);
    m_form.keepCheck->setVisible(camera);
    m_form.infoIcon->setVisible(camera);
    m_form.triggerCheck->setVisible(camera);
    if (!camera) {
        m_form.SetFieldShown(false);
        m_form.field->setEnabled(true);
        m_form.field->setText(StoredLevelText());
    } else {
        m_form.SetFieldShown(JsonIn(Level(), "cap", false));
        const bool kept = m_form.keepCheck->isChecked();
        m_form.field->setEnabled(!kept);
        m_form.field->setText(kept ? kKept : StoredLevelText());
    }
    m_form.field->SetIntRange(JsonIn(Level(), "minValue", 0), JsonIn(Level(), "maxValue", 0), true);
}

void EventDetectionAudio::SlotOriginChecked(bool blChecked)
{
    m_form.field->setEnabled(!blChecked);
    m_form.field->setText(blChecked ? EventDetectionAudioFile::kKept : StoredLevelText());
}

Json::Value EventDetectionAudio::SaveParams() const
{
    Json::Value record(Json::objectValue);
    const bool keep = m_form.keepCheck->isChecked();
    const int source = m_form.CurrentSource();
    record["camId"] = m_mediaInfo.cameraId;
    record["keep"] = keep;
    record["source"] = source;
    // A level the operator cannot see or may not set is not part of the record.
    if (!keep && source == DET_SRC_CAMERA && JsonIn(Level(), "cap", false) && m_form.field->isEnabled() &&
        m_form.IsFieldShown())
        record["level"] = m_form.field->text().toStdString();
    record["triggerMotion"] = m_form.triggerCheck->IsChecked();
    return record;
}

bool EventDetectionAudio::IsDirty()
{
    if (!m_loaded)
        return false;
    const Json::Value record = SaveParams();
    if (JsonIn(record, "keep", false) != JsonIn(m_stored, "keep", false) ||
        JsonIn(record, "source", 0) != StoredSource() ||
        JsonIn(record, "triggerMotion", false) != JsonIn(m_stored, "triggerMotion", false))
        return true;
    if (JsonIn(record, "keep", false))
        return false;
    const Json::Value *level = VTRYJson::FindMember(record, "level");
    return level && QString::fromStdString(JsonIn(record, "level", "")) != StoredLevelText();
}

void EventDetectionAudio::Validate()
{
    if (m_form.keepCheck->isChecked())
        m_form.field->SetLegal(true);
    else
        m_form.field->Validate();
}

bool EventDetectionAudio::IsLegal()
{
    if (!m_form.field->isEnabled() || !m_form.IsFieldShown())
        return true;
    return m_form.field->Validate() == REASON_NONE;
}

void EventDetectionAudio::Revert()
{
    SetComboBox();
    Validate();
}

void EventDetectionAudio::SlotCheckDirty()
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

bool EventDetectionAudio::IsTriggerMotionChecked() const
{
    return JsonIn(m_stored, "source", 0) == DET_SRC_CAMERA && JsonIn(m_stored, "triggerMotion", false);
}

void EventDetectionAudio::Save()
{
    if (!EventDetectionSave::Begin(this, IsLegal(), m_player))
        return;
    m_sent = SaveParams();
    EventDetectionSave::Send(this, QStringLiteral("ADParamSave"), m_mediaInfo.serverId, m_sent, &m_pendingSave,
                             &EventDetectionAudio::SaveDone);
}

void EventDetectionAudio::SaveStoreData(const Json::Value &sent)
{
    m_stored["source"] = JsonIn(sent, "source", int(DET_SRC_NONE));
    if (VTRYJson::FindMember(sent, "keep"))
        m_stored["keep"] = JsonIn(sent, "keep", false);
    if (VTRYJson::FindMember(sent, "level")) {
        bool ok = false;
        const int value = QString::fromStdString(JsonIn(sent, "level", "")).toInt(&ok);
        if (ok) {
            Json::Value &level = m_stored["level"];
            if (!level.isObject())
                level = Json::Value(Json::objectValue);
            level["value"] = value;
        }
    }
    m_stored["triggerMotion"] = JsonIn(sent, "triggerMotion", false);
}

void EventDetectionAudio::SaveDone(bool success, const Json::Value &data, const Json::Value &,
                                   QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        // What was sent, not what the controls say by now.
        SaveStoreData(m_sent);
        SlotOriginChecked(JsonIn(m_sent, "keep", false));
    } else {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
    }
    TellPlayer();
    if (m_player)
        m_player->StartLevelBar();
}

bool EventDetectionAudio::HoldsPlayer() const
{
    return m_player && m_player->parentWidget() == m_form.right && !isHidden();
}

void EventDetectionAudio::TellPlayer()
{
    if (m_player)
        m_player->SetDetectParam(DET_MODE_AUDIO, JsonIn(m_stored, "source", int(DET_SRC_NONE)));
}

void EventDetectionAudio::ObtainPlayer()
{
    if (!m_player)
        return;
    m_form.PlacePlayer(m_player);
    TellPlayer();
}

void EventDetectionAudio::SetComponentVisible(bool visible)
{
    m_form.SetComponentVisible(visible);
}

void EventDetectionAudio::UpdateFootnote()
{
    m_form.SetFootnote(m_tab ? m_tab->HintFootnote(QStringLiteral("DET_AD")) : QString());
}

void EventDetectionAudio::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ObtainPlayer();
    UpdateFootnote();
}

QString EventDetectionAudio::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_audio"));
}
