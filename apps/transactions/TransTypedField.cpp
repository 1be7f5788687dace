#include "apps/transactions/TransTypedField.h"

#include "strings/StrTable.h"
#include "widget/input/BorvLineEdit.h"

namespace TransTypedField {

QString RangeReason(int min, int max)
{
    return StrTable::LoadStr(StrTable::event_detection_enter_value_between)
        .replace(QLatin1String("{0}"), QString::number(min))
        .replace(QLatin1String("{1}"), QString::number(max));
}

void KeepTyped(BorvLineEdit *field, const QString &reason)
{
    if (!field)
        return;
    field->setValidator(nullptr);
    if (!reason.isEmpty()) {
        field->SetInvalidToolTip(REASON_FORMAT, reason);
        return;
    }
    const std::pair<int, int> range = field->GetIntRange();
    field->SetInvalidToolTip(REASON_FORMAT, RangeReason(range.first, range.second));
}

}  // namespace TransTypedField
