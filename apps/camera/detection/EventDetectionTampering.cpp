/*
 * Turns the camera's tampering reply into typed values, shows them in the form and builds the
 * parameters that a save sends back. RequestTDEnumDone fills m_loadedParams, and SetComboBox
 * copies them to the controls, both after a load and on a revert. SaveParams reads the controls
 * rather than the loaded values, and Saved folds what was sent back into m_loadedParams, so the
 * next comparison starts from the saved state.
 */
#include "apps/camera/detection/EventDetectionTampering.h"

#include "apps/camera/detection/DetectValueParser.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace EventDetectionTamperingFile {

constexpr int kDisconnected = 400;

}  // namespace EventDetectionTamperingFile

EventDetectionTampering::EventDetectionTampering(QWidget *parent, EventDetectionTab *tab,
                                                 EventDetectionPlayerWidget *player)
    : DetectionSourcePage(
          parent, tab, player,
          {QStringLiteral("%1 (%2)").arg(StrTable::LoadStr(StrTable::event_detection_time_to_trigger),
                                         StrTable::LoadStr(StrTable::vtry_common_common_second)),
           StrTable::LoadStr(StrTable::event_detection_tampering), DET_MODE_TAMPERING, "TDParamSave",
           "DET_TD", "event_detection_tampering", "Request tamper detection enum done, response = [%s]",
           "Request TD Enum Failed",
           /*checkBeforeSourceChange=*/false, /*dashesHiddenField=*/true})
{
}

void EventDetectionTampering::RequestTDEnumDone(bool success, const Json::Value &data, const Json::Value &,
                                                QSharedPointer<Destructible>)
{
    // Returning here leaves the controls and m_loadedParams as they were, so a failed reply never
    // replaces values loaded earlier.
    if (!Answered(success, data))
        return;
    const Json::Value &param = VTRYJson::MemberOrNull(data, "TDParam");
    // In the reply the duration is an object with value, cap, minValue and maxValue, whereas
    // SaveParams sends it as one flat string.
    const Json::Value &duration = VTRYJson::MemberOrNull(param, "duration");
    Params loaded;
    // The page offers "Disable" and "By camera" only; any other source shows (and counts) as disabled.
    loaded.source = JsonIn(param, "source", int(DET_SRC_NONE)) == DET_SRC_CAMERA ? int(DET_SRC_CAMERA)
                                                                                 : int(DET_SRC_NONE);
    loaded.keep = JsonIn(param, "keep", false);
    loaded.triggerMotion = JsonIn(param, "triggerMotion", false);
    loaded.duration = JsonIn(duration, "value", 0);
    loaded.durationCap = JsonIn(duration, "cap", false);
    loaded.durationMin = JsonIn(duration, "minValue", 0);
    loaded.durationMax = JsonIn(duration, "maxValue", 0);
    // Must come before SetComboBox, which takes its values from m_loadedParams and not from the
    // reply.
    m_loadedParams = loaded;
    SetComboBox();
    Loaded();
}

void EventDetectionTampering::SetComboBox()
{
    FillControls(m_loadedParams.keep, m_loadedParams.source, m_loadedParams.triggerMotion, false);
}

// The limits change only with a new reply, as Saved does not touch them. Until the first one there
// is no settable duration and the range is 0 to 0.
DetectionSourcePage::FieldLimits EventDetectionTampering::Limits() const
{
    return {m_loadedParams.durationCap, m_loadedParams.durationMin, m_loadedParams.durationMax};
}

Json::Value EventDetectionTampering::SaveParams() const
{
    // With "By camera" chosen, keep unchecked, a settable duration and "5" in the field, the
    // result carries duration "5" as text. Checking keep drops that member.
    const int source = m_form.sourceCombo->GetCurrentData(QVariant(0)).toInt();
    Json::Value params = CommonSaveParams(source);
    // A camera that takes no duration, or a disabled detection, is sent none.
    if (!m_form.keepCheck->isChecked() && source == DET_SRC_CAMERA && m_loadedParams.durationCap)
        params["duration"] = m_form.field->text().toStdString();
    return params;
}

bool EventDetectionTampering::IsDirty()
{
    // A detection that sends no duration has none to change.
    return SendsAChange(m_loadedParams.keep, m_loadedParams.source, m_loadedParams.triggerMotion, "duration");
}

// Answers from the loaded state, so a tick not yet saved does not count. A stored trigger is also
// reported as false while the source is disabled.
bool EventDetectionTampering::IsTriggerMotionChecked() const
{
    return m_loadedParams.source == DET_SRC_CAMERA && m_loadedParams.triggerMotion;
}

// A member absent from the sent parameters keeps its loaded value, because each read falls back to
// the current one.
void EventDetectionTampering::Saved(const Json::Value &sent)
{
    m_loadedParams.source = JsonIn(sent, "source", m_loadedParams.source);
    m_loadedParams.keep = JsonIn(sent, "keep", m_loadedParams.keep);
    if (sent.isMember("duration") && m_form.field->isEnabled()) {
        bool ok = false;
        const int value = QString::fromStdString(JsonIn(sent, "duration", "")).toInt(&ok);
        // Text that is no whole number leaves the old duration: "12" is stored as 12, an empty
        // string changes nothing.
        if (ok)
            m_loadedParams.duration = value;
    }
    m_loadedParams.triggerMotion = JsonIn(sent, "triggerMotion", m_loadedParams.triggerMotion);
    // Runs last, so that anything reading the loaded parameters from here on sees the saved ones.
    SlotOriginChecked(m_loadedParams.keep);
}

// Error code 400 gives the disconnection text. A reply without a code reads as 0 and gets the
// general message.
QString EventDetectionTampering::SaveErrorText(const Json::Value &data) const
{
    const Json::Value &error = VTRYJson::MemberOrNull(data, "error");
    if (JsonIn(error, "code", 0) == EventDetectionTamperingFile::kDisconnected)
        return StrTable::LoadStr(StrTable::camera_save_when_disconnect);
    return GetErrorMsg(data);
}
