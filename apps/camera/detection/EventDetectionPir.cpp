#include "apps/camera/detection/EventDetectionPir.h"

#include "apps/camera/detection/DetectValueParser.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace EventDetectionPirFile {

const QString kKept = QStringLiteral("--");

}  // namespace EventDetectionPirFile

EventDetectionPir::EventDetectionPir(QWidget *parent, EventDetectionTab *tab,
                                     EventDetectionPlayerWidget *player)
    : DetectionSourcePage(
          parent, tab, player,
          {StrTable::LoadStr(StrTable::camera_camera_summary_sensitivity),
           StrTable::LoadStr(StrTable::camera_pir), DET_MODE_PIR, "PDParamSave", "DET_PIR",
           "event_detection_pir", "PIR enum reply = [%s]", "Request Pir Enum Failed",
           // The dirty check runs before the source change, as the combo box's first receiver.
           /*checkBeforeSourceChange=*/true, /*dashesHiddenField=*/false})
{
}

void EventDetectionPir::RequestPirEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                           QSharedPointer<Destructible>)
{
    if (!Answered(success, data))
        return;
    const Json::Value &param = VTRYJson::MemberOrNull(data, "PDParam");
    const Json::Value &sensitivity = VTRYJson::MemberOrNull(param, "sensitivity");
    m_sensMin = JsonIn(sensitivity, "minValue", 0);
    m_sensMax = JsonIn(sensitivity, "maxValue", 0);
    m_sensCap = JsonIn(sensitivity, "cap", true);
    m_form.field->SetOriText(QString::number(JsonIn(sensitivity, "value", 0)));
    FillControls(JsonIn(param, "keep", false), JsonIn(param, "source", int(DET_SRC_NONE)),
                 JsonIn(param, "triggerMotion", false), false);
    CommitChange();
    Loaded();
}

QString EventDetectionPir::StoredFieldText() const
{
    return m_form.field->GetOriText();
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

void EventDetectionPir::RevertControls()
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
}

bool EventDetectionPir::IsTriggerMotionChecked() const
{
    return m_form.CurrentSource() == DET_SRC_CAMERA && m_form.triggerCheck->IsChecked();
}

Json::Value EventDetectionPir::SaveParams() const
{
    Json::Value params = CommonSaveParams(m_form.CurrentSource());
    if (!m_form.keepCheck->isChecked() && m_sensCap) {
        // Only the shown field has been checked: a hidden one sends what was last committed.
        const bool shown = m_form.field->isEnabled() && m_form.IsFieldShown();
        params["sensitivity"] = (shown ? m_form.field->text() : m_form.field->GetOriText()).toStdString();
    }
    return params;
}
