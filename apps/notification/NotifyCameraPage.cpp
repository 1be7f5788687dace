/*
 * Fills the shared source-page table with camera records and answers its questions about them.
 * UpdateCamData turns the profile list into rows, the icon, tool tip and status hooks read one
 * record through NotifyUtils, and ValidatePage looks at the ticked ids.
 */
#include "apps/notification/NotifyCameraPage.h"

#include <QPixmap>
#include <QStandardItem>

#include "apps/notification/NotifySettingsRoles.h"
#include "storeutil/NotifyUtils.h"
#include "strings/StrTable.h"

NotifyCameraPage::NotifyCameraPage(QWidget *parent)
    : NotifyBatchSourcePage(StrTable::notification_batch_page_cameras, StrTable::vtry_common_cameras, 2, {0, 1},
                            parent)
{
}

void NotifyCameraPage::UpdateCamData(const Json::Value &authCamList)
{
    // The records must be set first, because InitGridItem builds its rows from them; it appends,
    // so a second call would add rows to those already there.
    SetRecords(LoadAuthObjList(authCamList, 2, StrTable::LoadStr(StrTable::privilege_all_cameras)));
    InitGridItem();
}

WIZARD_VALIDATE_RESULT NotifyCameraPage::ValidatePage()
{
    // One ticked camera group is enough even with no camera ticked, and the reverse.
    return ValidateSelection(!GetSelectedCamIdString().isEmpty() || !GetSelectedCamGrpIdString().isEmpty(),
                             StrTable::camera_batch_must_sel_cam_to_add, VALIDATE_ERROR_SHOWN);
}

QPixmap NotifyCameraPage::Icon(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetCamIcon(record.type, record.status, record.deviceType);
}

QString NotifyCameraPage::IconToolTip(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::GetCamIconToolTip(record.type, record.status, record.deviceType);
}

QString NotifyCameraPage::StatusText(const NotifyBatchEditInfo &record) const
{
    return NotifyUtils::CamStatusToString(record.status);
}

void NotifyCameraPage::SetExtraRoles(QStandardItem *item, const NotifyBatchEditInfo &record) const
{
    item->setData(record.status, NOTIFY_ROLE_STATUS);
    item->setData(record.deviceType, NOTIFY_ROLE_DEVICE_TYPE);
}
