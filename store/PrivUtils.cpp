#include "store/PrivUtils.h"

#include <QWidget>

#include "store/GlobalStore.h"

PRIV_AUTH_FLAG PrivUtils::GetUserPriv()
{
    return GlobalStore::GetGlobalInfo()->GetUserPriv();
}

bool PrivUtils::IsAdmin()
{
    return GetUserPriv() == 1;
}

bool PrivUtils::IsManager()
{
    return GetUserPriv() == 2;
}

bool PrivUtils::IsViewer()
{
    return GetUserPriv() == 4;
}

bool PrivUtils::HasMgrPriv()
{
    return IsAdmin() || IsManager();
}

bool PrivUtils::IsOperAllow(PRIV_OPER_SETTING oper)
{
    return GlobalStore::GetGlobalInfo()->IsOperAllow(oper);
}

bool PrivUtils::HasEditPriv(ITEM_PRIV_TYPE priv)
{
    return (priv & 1) != 0;
}

bool PrivUtils::IsLmxStandaloneMode()
{
    return GlobalStore::GetGlobalInfo()->GetIsLmxStandaloneMode();
}

void PrivUtils::SetEnableByAdmin(QWidget *w, bool enable)
{
    if (w) {
        w->setEnabled(enable && IsAdmin());
    }
}

void PrivUtils::SetVisibleByAdmin(QWidget *w, bool visible)
{
    if (w) {
        w->setVisible(visible && IsAdmin());
    }
}
