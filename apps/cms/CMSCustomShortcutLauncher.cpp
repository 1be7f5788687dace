#include "apps/cms/CMSCustomShortcutLauncher.h"

#include "storeutil/CMSDefs.h"

CMSCustomShortcutLauncher::CMSCustomShortcutLauncher(QWidget *parent, bool recordingServerList)
    : CustomShortcutLauncher(parent), m_recList(recordingServerList)
{
    SetItemIdRole(CMS_ROLE_ID);
}

QString CMSCustomShortcutLauncher::ListCategType(const QString &storedType, bool recordingServerList)
{
    if (storedType == QLatin1String("crv_status")) {
        return recordingServerList ? QStringLiteral("recServ") : QStringLiteral("failover");
    }
    if (storedType == QLatin1String("crv_model")) {
        return QStringLiteral("model");
    }
    return storedType;
}

void CMSCustomShortcutLauncher::PatchCategoryInfoFromWebJson()
{
    SetCategType(ListCategType(GetCategType(), m_recList));
}

void CMSCustomShortcutLauncher::ChangeCategoryType()
{
    if (m_switcher) {
        m_switcher(GetCategType());
    }
}
