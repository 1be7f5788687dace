#include "apps/appcenter/standin/AppCntrOperations.h"

#include "core/JournalSender.h"
#include "strings/StrTable.h"
#include "widget/BorvMsgWidget.h"

void AppCntrOperations::Start(QWidget *window, APPLICATION app, APPLICATION_OPERATION op)
{
    VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_INFO, "operation %d of add-on %d not built", static_cast<int>(op),
             static_cast<int>(app));
    BorvMsgWidget::ShowMsgBox(window, StrTable::LoadStr(StrTable::appcenter_action_coming), ICON_TYPE_EXCLAMATION,
                              MSG_BTNS_OK);
}
