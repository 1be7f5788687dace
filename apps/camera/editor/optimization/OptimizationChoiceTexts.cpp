/*
 * Carries a fixed choice text from the UI language it was filled in over to the current one, by
 * position. Record keeps the list CurrentTexts builds for each field, and ToCurrent looks a text
 * up there and takes the entry at the same index of a freshly built list. The order in
 * CurrentTexts must therefore not depend on the language.
 */
#include "apps/camera/editor/optimization/OptimizationChoiceTexts.h"

#include "player/camera/CamCapUtils.h"
#include "strings/StrTable.h"

QStringList OptimizationChoiceTexts::CurrentTexts(Field field)
{
    const QString bySettings = StrTable::LoadStr(StrTable::camera_by_camera_settings);
    const QString disable = StrTable::LoadStr(StrTable::camera_cam_param_disable);
    const QString enable = StrTable::LoadStr(StrTable::camera_cam_param_enable);
    QStringList texts{bySettings};
    switch (field) {
        case NTP_SERVER:
            texts << disable;
            break;
        case EXPO_CTRL:
            // Value 6 is left out, so value and index part here: after the leading entry, value 5
            // stands at index 6 and value 7 at index 7.
            for (int value : {0, 1, 2, 3, 4, 5, 7})
                texts << CamCapUtils::MapExpoCtrl(value);
            break;
        case EXPO_MODE:
            for (int value = 0; value <= 3; ++value)
                texts << CamCapUtils::MapDayNightMode(value);
            break;
        case TIME_STAMP:
        case MIRROR:
        case FLIP:
            texts << disable << enable;
            break;
        case OSD_POSITION:
            for (int value = 0; value <= 5; ++value)
                texts << CamCapUtils::MapOsdPosition(value);
            break;
        case ROTATION:
            for (int value = 0; value <= 3; ++value)
                texts << CamCapUtils::MapVideoRotate(value);
            break;
        case FIELD_COUNT:
            break;
    }
    return texts;
}

void OptimizationChoiceTexts::Record()
{
    for (int field = 0; field < FIELD_COUNT; ++field)
        m_filled[field] = CurrentTexts(static_cast<Field>(field));
    m_recorded = true;
}

QString OptimizationChoiceTexts::ToCurrent(Field field, const QString &text) const
{
    if (!m_recorded || field < 0 || field >= FIELD_COUNT || text.isEmpty())
        return text;
    // Takes the first match: should two choices of a field read alike in the fill language, the
    // earlier one is used.
    const int index = m_filled[field].indexOf(text);
    if (index < 0)
        return text;
    const QStringList current = CurrentTexts(field);
    return index < current.size() ? current.at(index) : text;
}
