/*
 * Judges a text by parsing it as a base 10 integer, and writes errorText only on failure.
 */
#include "apps/camera/editor/optimization/RestartDayValidator.h"

#include "strings/StrTable.h"

RestartDayValidator::RestartDayValidator(QObject *parent) : BorvLineEditValidator(parent)
{
}

bool RestartDayValidator::Validate(const QString &text, QString &errorText) const
{
    bool ok = false;
    const int days = text.toInt(&ok, 10);
    // Empty text, "1.5" and numbers too large for int clear ok, so they fail just as 0 and 366 do.
    if (ok && days >= kMinDays && days <= kMaxDays)
        return true;
    errorText = StrTable::LoadStr(StrTable::event_detection_enter_value_between)
                    .replace(QLatin1String("{0}"), QString::number(kMinDays))
                    .replace(QLatin1String("{1}"), QString::number(kMaxDays));
    return false;
}
