/*
 * Maps a step number to its string ids and app, and loads the strings only when a text is asked
 * for. Of picks the row; Title and Text turn its ids into words, with a negative id giving an
 * empty string.
 */
#include "desktop/tutorial/DesktopTutorialSteps.h"

#include "strings/StrTable.h"

DesktopTutorialStep DesktopTutorialStep::Of(int step)
{
    switch (step) {
        case 1:
            return {StrTable::vtry_common_tip_main_menu_title, StrTable::vtry_common_tip_main_menu_desc,
                    APP_INVALID};
        case 2:
            return {StrTable::vtry_common_tip_liveview_title, StrTable::vtry_common_tip_liveview_desc,
                    APP_LIVEVIEW};
        case 3:
            return {StrTable::vtry_common_tip_timeline_title, StrTable::vtry_common_tip_timeline_desc,
                    APP_TIMELINE};
        case 4:
            return {StrTable::vtry_common_tip_camera_title, StrTable::vtry_common_tip_camera_desc,
                    APP_CAMERA};
        case 5:
            return {StrTable::vtry_common_tip_qva_title, StrTable::vtry_common_tip_qva_desc,
                    APP_VIDEO_ANALYTICS};
        default:
            // Step 0 or 6, say, keeps the defaults: both ids -1 and APP_INVALID.
            return {};
    }
}

// The row does not store its number, so pass the step that was given to Of.
QString DesktopTutorialStep::Title(int step) const
{
    if (titleId < 0) {
        return QString();
    }
    return StrTable::LoadStr(titleId).replace(QStringLiteral("{0}"), QString::number(step));
}

QString DesktopTutorialStep::Text() const
{
    return textId < 0 ? QString() : StrTable::LoadStr(textId);
}
