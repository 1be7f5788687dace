/*
 * Supplies the transaction device specifics to NotifyEnumSourcePage, which gets the API name, the
 * grouping key, the row types and the summary title at construction. A reply enters through
 * LoadTransDataBack and goes on to LoadListBack, and the display overrides pass a record's status
 * to the POS helpers of NotifyUtils.
 */
#include "apps/notification/NotifyTransPage.h"

#include <QPixmap>

#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"

NotifyTransPage::NotifyTransPage(int serverId, QWidget *parent)
    : NotifyEnumSourcePage(StrTable::notification_batch_page_trans, StrTable::transactions_transactions_device,
                           {"BORV.Vantory.Transactions.Device", "crv_id", 13, 14,
                            StrTable::notification_all_trans_devices},
                           serverId, parent)
{
}

void NotifyTransPage::LoadTransDataBack(bool success, const Json::Value &data, const Json::Value &,
                                        QSharedPointer<Destructible>)
{
    LoadListBack(success, data);
}

WIZARD_VALIDATE_RESULT NotifyTransPage::ValidatePage()
{
    // An empty selection gives the same message as on the speakers page, but the result passed
    // along is VALIDATE_ERROR_SHOWN instead of VALIDATE_INVALID.
    return ValidateSelection(!GetSelectedTransIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_ERROR_SHOWN);
}

QPixmap NotifyTransPage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetPosIcon(record.type, record.status);
}

QString NotifyTransPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetPosIconToolTip(record.type, record.status);
}

QString NotifyTransPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::PosStatusToString(record.status);
}
