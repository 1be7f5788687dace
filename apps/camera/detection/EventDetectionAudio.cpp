#include "apps/camera/detection/EventDetectionAudio.h"

#include "apps/camera/detection/DetectValueParser.h"
#include "core/VTRYJson.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvLineEdit.h"

EventDetectionAudio::EventDetectionAudio(QWidget *parent, EventDetectionTab *tab,
                                         EventDetectionPlayerWidget *player)
    : DetectionSourcePage(
          parent, tab, player,
          {StrTable::LoadStr(StrTable::event_detection_alarm_level),
           StrTable::LoadStr(StrTable::camera_camera_audio), DET_MODE_AUDIO, "ADParamSave", "DET_AD",
           "event_detection_audio", "AD enum reply = [%s]", "Request AD Enum Failed",
           /*checkBeforeSourceChange=*/true, /*dashesHiddenField=*/true}),
      m_stored(Json::objectValue)
{
}

const Json::Value &EventDetectionAudio::Level() const
{
    return VTRYJson::MemberOrNull(m_stored, "level");
}

QString EventDetectionAudio::StoredFieldText() const
{
    return QString::number(JsonIn(Level(), "value", 0));
}

DetectionSourcePage::FieldLimits EventDetectionAudio::Limits() const
{
    return {JsonIn(Level(), "cap", false), JsonIn(Level(), "minValue", 0), JsonIn(Level(), "maxValue", 0)};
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
    if (!Answered(success, data))
        return;
    const Json::Value &param = VTRYJson::MemberOrNull(data, "ADParam");
    m_stored = param.isObject() ? param : Json::Value(Json::objectValue);
    SetComboBox();
    Loaded();
}

void EventDetectionAudio::SetComboBox()
{
    FillControls(JsonIn(m_stored, "keep", false), StoredSource(), JsonIn(m_stored, "triggerMotion", false),
                 true);
}

Json::Value EventDetectionAudio::SaveParams() const
{
    const bool keep = m_form.keepCheck->isChecked();
    const int source = m_form.CurrentSource();
    Json::Value record = CommonSaveParams(source);
    // A level the operator cannot see or may not set is not part of the record.
    if (!keep && source == DET_SRC_CAMERA && JsonIn(Level(), "cap", false) && m_form.field->isEnabled() &&
        m_form.IsFieldShown())
        record["level"] = m_form.field->text().toStdString();
    return record;
}

bool EventDetectionAudio::IsDirty()
{
    return SendsAChange(JsonIn(m_stored, "keep", false), StoredSource(),
                        JsonIn(m_stored, "triggerMotion", false), "level");
}

bool EventDetectionAudio::IsTriggerMotionChecked() const
{
    return JsonIn(m_stored, "source", 0) == DET_SRC_CAMERA && JsonIn(m_stored, "triggerMotion", false);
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

void EventDetectionAudio::Saved(const Json::Value &)
{
    SaveStoreData(m_sent);
    SlotOriginChecked(JsonIn(m_sent, "keep", false));
}

int EventDetectionAudio::PlayerSource() const
{
    return JsonIn(m_stored, "source", int(DET_SRC_NONE));
}
