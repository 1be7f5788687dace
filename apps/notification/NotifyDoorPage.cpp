/*
 * Supplies the door controller specifics of a source page that loads its list from the server. The
 * constructor hands the API name, grouping key, row types and "all" caption to the base, the reply
 * goes back to the base through LoadDoorDataBack, and the remaining overrides describe one record.
 */
#include "apps/notification/NotifyDoorPage.h"

#include <QPixmap>
#include <QStandardItem>

#include "apps/notification/NotifySettingsRoles.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"

NotifyDoorPage::NotifyDoorPage(int serverId, QWidget *parent)
    : NotifyEnumSourcePage(StrTable::notification_batch_page_doors, StrTable::notification_controller,
                           {"BORV.Vantory.AxisAcsCtrler", "grp_id", 11, 12, StrTable::notification_all_controllers},
                           serverId, parent)
{
}

void NotifyDoorPage::LoadDoorDataBack(bool success, const Json::Value &data, const Json::Value &,
                                      QSharedPointer<Destructible>)
{
    // Success and failure both go on to the base, so this handler must not filter either.
    LoadListBack(success, data);
}

WIZARD_VALIDATE_RESULT NotifyDoorPage::ValidatePage()
{
    // The id text is empty exactly when no row of type 11 is ticked.
    return ValidateSelection(!GetSelectedDoorIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_INVALID);
}

QPixmap NotifyDoorPage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetDoorIcon(record.type, record.status);
}

QString NotifyDoorPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetDoorIconToolTip(record.type, record.status);
}

QString NotifyDoorPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::DoorStatusToString(record.status);
}

void NotifyDoorPage::SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const
{
    item->setData(record.status, NOTIFY_ROLE_STATUS);
}
