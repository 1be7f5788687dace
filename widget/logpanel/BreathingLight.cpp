/*
 * Reduces a set of door status bits to one look and one tooltip. UpdateStatus tests the groups of
 * bits in a fixed order and returns at the first hit, so bits of later groups do not show.
 * UpdateStyle writes the look's name into the dynamic property, and GetStatusText reads it back
 * from there, so the look is stored in one place. InitStatusMask has to run before UpdateStatus,
 * because with zero masks no bit would count as an error or an alarm.
 */
#include "widget/logpanel/BreathingLight.h"

#include <QStyle>

#include "storeutil/standin/DoorUtils.h"
#include "strings/StrTable.h"
#include "widget/Repolish.h"

namespace BreathingLightFile {
// Fault, Disconnected, Incompatible.
const int kErrorMask = 0x4000 | 0x8000 | 0x20000;
// Door Open Too Long Warning, Open Too Long, Forced Open, Door Tampering Detected.
const int kAlarmMask = 0x400 | 0x800 | 0x1000 | 0x2000;
const int kDisabled = 0x10000;
const int kBlock = 0x200;

// These texts must match the Status values in the constructor's selectors letter for letter, or
// the look gets no background colour.
QString StatusText(BREATHING_LIGHT_STATUS status)
{
    switch (status) {
    case BREATHING_LIGHT_ERROR:
        return QStringLiteral("Error");
    case BREATHING_LIGHT_DISABLED:
        return QStringLiteral("Disabled");
    case BREATHING_LIGHT_ALARM:
        return QStringLiteral("Alarm");
    case BREATHING_LIGHT_BLOCK:
        return QStringLiteral("Block");
    default:
        return QStringLiteral("Normal");
    }
}
}  // namespace BreathingLightFile

BreathingLight::BreathingLight(QWidget *parent) : QLabel(parent)
{
    setStyleSheet(QStringLiteral("QLabel{border: 1px solid #FFFFFF; border-radius: 5px; margin-right: 6px;}"
                                 "QLabel[Status=\"Error\"]{background-color: #AE271F;}"
                                 "QLabel[Status=\"Disabled\"]{background-color: #666666;}"
                                 "QLabel[Status=\"Alarm\"]{background-color: #E0C800;}"
                                 "QLabel[Status=\"Block\"]{background-color: #873C91;}"
                                 "QLabel[Status=\"Normal\"]{background-color: #8CD400;}"));
    UpdateStyle(BREATHING_LIGHT_NORMAL);
    // The 6 px right margin is part of the width: 16 - 6 leaves a 10 by 10 box, which the 5 px
    // radius rounds to a disc.
    setFixedSize(16, 10);
    InitStatusMask();
}

void BreathingLight::InitStatusMask()
{
    m_errorMask = BreathingLightFile::kErrorMask;
    m_alarmMask = BreathingLightFile::kAlarmMask;
}

void BreathingLight::UpdateStyle(BREATHING_LIGHT_STATUS status)
{
    // A changed dynamic property does not restyle a polished widget by itself, hence the repolish.
    // The tooltip stays as it was.
    setProperty("Status", BreathingLightFile::StatusText(status));
    RepolishIfPolished(this);
}

QString BreathingLight::GetStatusText() const
{
    return property("Status").toString();
}

bool BreathingLight::UpdateStatus(int flags)
{
    // Zero means unknown here, not normal, and gets its own tooltip. With 0x4000 | 0x400 the look
    // is Error and the tooltip covers 0x4000 alone.
    if ((flags & m_errorMask) || flags == 0) {
        UpdateStyle(BREATHING_LIGHT_ERROR);
        const int errors = flags & m_errorMask;
        setToolTip(errors ? DoorUtils::GetStatusTooltip(errors) : StrTable::LoadStr(StrTable::vtry_common_status_unknown));
        return false;
    }
    if (flags & BreathingLightFile::kDisabled) {
        UpdateStyle(BREATHING_LIGHT_DISABLED);
        setToolTip(StrTable::LoadStr(StrTable::vtry_common_status_disabled));
        return false;
    }
    if (flags & m_alarmMask) {
        UpdateStyle(BREATHING_LIGHT_ALARM);
        setToolTip(DoorUtils::GetStatusTooltip(flags & m_alarmMask));
        return true;
    }
    if (flags & BreathingLightFile::kBlock) {
        UpdateStyle(BREATHING_LIGHT_BLOCK);
        setToolTip(StrTable::LoadStr(StrTable::axis_access_controller_block));
        return true;
    }
    // Reached by a nonzero value without any tested bit, such as 0x1.
    UpdateStyle(BREATHING_LIGHT_NORMAL);
    setToolTip(StrTable::LoadStr(StrTable::axis_access_controller_normal));
    return true;
}
