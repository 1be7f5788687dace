/*
 * Parses as a 64-bit decimal and accepts a value equal to the bound; message is filled even on a
 * pass.
 */
#include "apps/transactions/UpperBoundValidator.h"

#include "strings/StrTable.h"

bool UpperBoundValidator::Validate(const QString &text, QString &message) const
{
    message = StrTable::LoadStr(StrTable::liveview_alert_adv_rec_over_log);
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return !ok || value <= m_bound;
}
