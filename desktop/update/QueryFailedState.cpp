/*
 * Shows the message SlotShowError stored in the controller's field before the change of page; OK
 * keeps the base behaviour.
 */
#include "desktop/update/QueryFailedState.h"

#include "desktop/update/CheckUpdateController.h"

QWidget *QueryFailedState::GetContentForm(QWidget *parent)
{
    return CreateSingleLineForm(
        parent, Controller()->GetField(QString::fromLatin1(CheckUpdateController::kFieldQueryFailedMsg)).toString());
}

QList<BOTTOM_BUTTON_ID> QueryFailedState::GetSupportedButtonTypes()
{
    return {BOTTOM_BTN_OK};
}
