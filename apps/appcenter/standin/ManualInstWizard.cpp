#include "apps/appcenter/standin/ManualInstWizard.h"

#include "strings/StrTable.h"
#include "widget/BorvMsgWidget.h"

void ManualInstWizard::Open(QWidget *window, int)
{
    BorvMsgWidget::ShowMsgBox(window, StrTable::LoadStr(StrTable::appcenter_action_coming), ICON_TYPE_EXCLAMATION,
                              MSG_BTNS_OK);
}
