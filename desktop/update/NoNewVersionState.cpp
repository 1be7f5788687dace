/*
 * Fills the client's name into a fixed text and offers only OK, which keeps the base class's
 * closing behaviour.
 */
#include "desktop/update/NoNewVersionState.h"

#include "strings/StrTable.h"

QWidget *NoNewVersionState::GetContentForm(QWidget *parent)
{
    return CreateSingleLineForm(parent, StrTable::LoadStr(StrTable::vtry_client_upgrade_no_new_vtryc_version)
                                            .replace(QStringLiteral("{0}"), ClientName()));
}

QList<BOTTOM_BUTTON_ID> NoNewVersionState::GetSupportedButtonTypes()
{
    return {BOTTOM_BTN_OK};
}
