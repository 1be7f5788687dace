/*
 * Fits the shared batch source page to I/O modules: loading turns the privilege list into the
 * page's records and builds the grid from them, and the overrides supply the icon, tooltip, status
 * text and item roles of a record.
 */
#include "apps/notification/NotifyIoModulePage.h"

#include <QPixmap>
#include <QStandardItem>

#include "apps/notification/NotifySettingsRoles.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"

NotifyIoModulePage::NotifyIoModulePage(QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_iomodules, StrTable::vtry_common_common_iomodule, 8,
                            {7}, parent)
{
}

void NotifyIoModulePage::UpdateIoModuleData(const Json::Value &authIOList)
{
    SetRecords(LoadAuthObjList(authIOList, 8, StrTable::LoadStr(StrTable::privilege_all_i_o_modules)));
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifyIoModulePage::ValidatePage()
{
    // Validity hangs on the id string for type 7 alone: while it is empty the page answers
    // VALIDATE_INVALID with the no-device text.
    return ValidateSelection(!GetSelectedIoModuleIdString().isEmpty(), StrTable::notification_batch_no_device,
                             VALIDATE_INVALID);
}

QPixmap NotifyIoModulePage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetIoModuleIcon(record.type, record.status);
}

QString NotifyIoModulePage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetIoModuleIconToolTip(record.type, record.status);
}

QString NotifyIoModulePage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::IoModuleStatusToString(record.status);
}

void NotifyIoModulePage::SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const
{
    // Kept as values beside the translated StatusText(), so that a reader of these roles need not
    // parse a text.
    item->setData(record.status, NOTIFY_ROLE_STATUS);
    item->setData(record.access, NOTIFY_ROLE_ACCESS);
}
