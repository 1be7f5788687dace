#include "apps/cms/CMSCustomShortcutCreator.h"

#include <QModelIndex>

#include "storeutil/CMSDefs.h"

CMSCustomShortcutCreator::CMSCustomShortcutCreator(QWidget *parent, bool recordingServerList)
    : CustomShortcutCreator(parent), m_recList(recordingServerList)
{
}

QString CMSCustomShortcutCreator::StoredCategType(const QString &listCateg)
{
    if (listCateg == QLatin1String("recServ") || listCateg == QLatin1String("failover")) {
        return QStringLiteral("crv_status");
    }
    if (listCateg == QLatin1String("model")) {
        return QStringLiteral("crv_model");
    }
    return listCateg;
}

void CMSCustomShortcutCreator::GetListItemShortcutParam(Json::Value &shortcut, const QModelIndex &index)
{
    shortcut["title"] = index.data(CMS_ROLE_NAME).toString().toStdString();
    shortcut["param"]["itemId"] = index.data(CMS_ROLE_ID).toInt();
}

void CMSCustomShortcutCreator::GetCategItemShortcutParam(Json::Value &shortcut)
{
    PatchCategoryTypeToWebJson(shortcut);
    shortcut["param"]["tabInfo"] = m_recList ? 0 : 1;
}

void CMSCustomShortcutCreator::PatchCategoryTypeToWebJson(Json::Value &shortcut)
{
    shortcut["param"]["categInfo"]["type"] = StoredCategType(GetCurrentCategType()).toStdString();
}
