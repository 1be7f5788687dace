#include "apps/camera/detection/EventDetectionPir.h"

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

namespace EventDetectionPirFile {

const QString kKept = QStringLiteral("--");

}  // namespace EventDetectionPirFile

EventDetectionPir::EventDetectionPir(QWidget *parent, EventDetectionTab *tab,
                                     EventDetectionPlayerWidget *player)
    : QWidget(parent), m_tab(tab), m_player(player)
{
    m_form.Build(this, player, StrTable::LoadStr(StrTable::camera_camera_summary_sensitivity),
                 StrTable::LoadStr(StrTable::camera_pir));
    // Until a load the page shows no source: nothing of the camera's column.
    m_form.keepRow->hide();
    m_form.SetFieldShown(false);
    m_form.triggerCheck->hide();

    // The dirty check runs before the source change, as the combo box's first receiver.
    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionPir::SlotCheckDirty);
    connect(m_form.sourceCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EventDetectionPir::SlotComboBoxIndexChanged);
    connect(m_form.keepCheck, &QAbstractButton::toggled, this, &EventDetectionPir::SlotOriginChecked);
    connect(m_form.keepCheck, &QAbstractButton::clicked, this, &EventDetectionPir::SlotCheckDirty);
    connect(m_form.field, &QLineEdit::editingFinished, this, &EventDetectionPir::SlotCheckDirty);
    connect(m_form.triggerCheck, &BorvWordWrapCheckBox::SigToggled, this, &EventDetectionPir::SlotCheckDirty);
    UpdateFootnote();
}

EventDetectionPir::~EventDetectionPir()
{
    if (m_pendingSave > 0)
        AbortReq(m_pendingSave);
}

void EventDetectionPir::RequestPirEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "PIR enum reply = [%s]",
                 VTRYJson::WriteRedacted(data).c_str());
    if (!success) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_ERROR, "Request Pir Enum Failed");
        return;
    }
    const Json::Value &param = VTRYJson::MemberOrNull(data, "PDParam");
    const Json::Value &sensitivity = VTRYJson::MemberOrNull(param, "sensitivity");
    m_sensMin = JsonIn(sensitivity, "minValue", 0);
    m_sensMax = JsonIn(sensitivity, "maxValue", 0);
    m_sensCap = JsonIn(sensitivity, "cap", true);
    m_form.field->SetOriText(QString::number(JsonIn(sensitivity, "value", 0)));
    m_form.keepCheck->setChecked(JsonIn(param, "keep", false));
    m_form.FillSources(JsonIn(param, "source", int(DET_SRC_NONE)));
    SlotComboBoxIndexChanged();
    m_form.triggerCheck->SetChecked(JsonIn(param, "triggerMotion", false));
    m_loaded = true;
    CommitChange();
    // The player follows this page only while it is the page shown with the player.
    if (HoldsPlayer())
        TellPlayer();
}

void EventDetectionPir::SlotComboBoxIndexChanged()
{
    using namespace EventDetectionPirFile;
    const bool camera = m_form.CurrentSource() == DET_SRC_CAMERA;
    const bool sensitivity = camera && m_sensCap;
    m_form.keepRow->setVisible(camera);
    m_form.keepCheck->setVisible(camera);
    m_form.infoIcon->setVisible(camera);
    m_form.triggerCheck->setVisible(camera);
    m_form.SetFieldShown(sensitivity);
    if (sensitivity && m_form.keepCheck->isChecked()) {
        m_form.field->setEnabled(false);
        m_form.field->setText(kKept);
    } else {
        m_form.field->setEnabled(true);
        m_form.field->setText(m_form.field->GetOriText());
    }
    m_form.field->SetIntRange(m_sensMin, m_sensMax, true);
}

void EventDetectionPir::SlotOriginChecked(bool blChecked)
{
    m_form.field->setEnabled(!blChecked);
    m_form.field->setText(blChecked ? EventDetectionPirFile::kKept : m_form.field->GetOriText());
}

void EventDetectionPir::Validate()
{
    if (m_form.keepCheck->isChecked())
        m_form.field->SetLegal(true);
    else
        m_form.field->Validate();
}

bool EventDetectionPir::IsLegal()
{
    if (!m_form.field->isEnabled() || !m_form.IsFieldShown())
        return true;
    // Asked of the field now: a value typed without leaving the field counts too.
    return m_form.field->Validate() == REASON_NONE;
}

bool EventDetectionPir::IsDirty()
{
    if (!m_loaded)
        return false;
    if (m_form.sourceCombo->IsDirty())
        return true;
    if (m_form.CurrentSource() != DET_SRC_NONE) {
        if (m_form.keepCheck->IsDirty())
            return true;
        if (m_form.field->isEnabled() && m_form.IsFieldShown() && m_form.field->IsDirty())
            return true;
    }
    return m_form.triggerCheck->IsDirty();
}

void EventDetectionPir::CommitChange()
{
    m_form.sourceCombo->CommitChange();
    m_form.keepCheck->CommitChange();
    m_form.triggerCheck->CommitChange();
    // "--" stands for the camera's own value and never becomes the committed text.
    if (m_form.field->text() != EventDetectionPirFile::kKept)
        m_form.field->CommitChange();
}

void EventDetectionPir::Revert()
{
    const bool blocked = m_form.sourceCombo->blockSignals(true);
    m_form.sourceCombo->Revert();
    m_form.sourceCombo->blockSignals(blocked);
    m_form.keepCheck->Revert();
    m_form.field->Revert();
    const bool blockedTrigger = m_form.triggerCheck->blockSignals(true);
    m_form.triggerCheck->Revert();
    m_form.triggerCheck->blockSignals(blockedTrigger);
    // The field shows what the reverted source and keep box say of it.
    SlotComboBoxIndexChanged();
    Validate();
}

void EventDetectionPir::SlotCheckDirty()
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

bool EventDetectionPir::IsTriggerMotionChecked() const
{
    return m_form.CurrentSource() == DET_SRC_CAMERA && m_form.triggerCheck->IsChecked();
}

Json::Value EventDetectionPir::SaveParams() const
{
    Json::Value params(Json::objectValue);
    params["camId"] = m_mediaInfo.cameraId;
    params["source"] = m_form.CurrentSource();
    params["keep"] = m_form.keepCheck->isChecked();
    params["triggerMotion"] = m_form.triggerCheck->IsChecked();
    if (!m_form.keepCheck->isChecked() && m_sensCap) {
        // Only the shown field has been checked: a hidden one sends what was last committed.
        const bool shown = m_form.field->isEnabled() && m_form.IsFieldShown();
        params["sensitivity"] = (shown ? m_form.field->text() : m_form.field->GetOriText()).toStdString();
    }
    return params;
}

void EventDetectionPir::Save()
{
    if (!EventDetectionSave::Begin(this, IsLegal(), m_player))
        return;
    EventDetectionSave::Send(this, QStringLiteral("PDParamSave"), m_mediaInfo.serverId, SaveParams(), &m_pendingSave,
                             &EventDetectionPir::SaveDone);
}

void EventDetectionPir::SaveDone(bool success, const Json::Value &data, const Json::Value &,
                                 QSharedPointer<Destructible>)
{
    m_pendingSave = 0;
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_DEBUG, "Save callback, success = '%d', response = '%s'",
             int(success), VTRYJson::WriteRedacted(data).c_str());
    if (success) {
        if (AppSignaler *signaler = AppSignaler::GetInstance())
            signaler->NotifyEventDetectionChanged(m_mediaInfo.cameraId, m_mediaInfo.serverId);
        emit SigSetStatusWidget(1, StrTable::LoadStr(StrTable::vtry_common_setting_applied), 2, 5000);
        CommitChange();
    } else {
        emit SigSetStatusWidget(2, GetErrorMsg(data), 2, 5000);
    }
    TellPlayer();
    if (m_player)
        m_player->StartLevelBar();
}

bool EventDetectionPir::HoldsPlayer() const
{
    return m_player && m_player->parentWidget() == m_form.right && !isHidden();
}

void EventDetectionPir::TellPlayer()
{
    if (m_player)
        m_player->SetDetectParam(DET_MODE_PIR, m_form.CurrentSource());
}

void EventDetectionPir::ObtainPlayer()
{
    if (!m_player)
        return;
    m_form.PlacePlayer(m_player);
    TellPlayer();
}

void EventDetectionPir::SetComponentVisible(bool visible)
{
    m_form.SetComponentVisible(visible);
}

void EventDetectionPir::UpdateFootnote()
{
    m_form.SetFootnote(m_tab ? m_tab->HintFootnote(QStringLiteral("DET_PIR")) : QString());
}

void EventDetectionPir::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    ObtainPlayer();
    UpdateFootnote();
}

QString EventDetectionPir::GetHelpIndex()
{
    return HelpUtils::GetHelpIndex(APP_CAMERA, QStringLiteral("event_detection_pir"));
}
