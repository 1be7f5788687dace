#pragma once
// Test helpers of the alert settings tests: an event row of the page's model found by its
// device, event, input index and trigger bits, and the text of the latest message box.
// Header-only; GUI thread.

#include <QModelIndex>
#include <QStandardItemModel>

#include "apps/alert/LiveviewAlertSettingsWidget.h"
#include "tests/common/KitTestEnv.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/window/BorvMsgWidget.h"

namespace AlertSettingsRows {

// The cell in column of the source model's event row; invalid when there is none.
inline QModelIndex Row(const LiveviewAlertSettingsWidget *page, int devType, int devId, int eventId, int index = 0,
                       int trigger = 0, int column = 1)
{
    const QStandardItemModel *model = page->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, 0);
        if (!IsGroupItem(cell) && cell.data(ALERT_SETTING_ROLE_DEV_TYPE).toInt() == devType &&
            cell.data(ALERT_SETTING_ROLE_DEV_ID).toInt() == devId &&
            cell.data(ALERT_SETTING_ROLE_EVENT_ID).toInt() == eventId &&
            cell.data(ALERT_SETTING_ROLE_INDEX).toInt() == index &&
            cell.data(ALERT_SETTING_ROLE_TRIGGER_TYPE).toInt() == trigger) {
            return model->index(row, column);
        }
    }
    return QModelIndex();
}

// The latest message box of the application, null when there is none.
inline BorvMsgWidget *LatestBox()
{
    const QList<BorvMsgWidget *> boxes = MsgBoxes();
    return boxes.isEmpty() ? nullptr : boxes.last();
}

inline QString LatestBoxText()
{
    BorvMsgWidget *box = LatestBox();
    return box ? ShownRichText(box->GetMsgLabel()->text()) : QString();
}

}  // namespace AlertSettingsRows
