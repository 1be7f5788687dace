#include "player/camera/CamStatusClientInfo.h"

#include "core/JournalSender.h"

CamStatusClientInfo::CamStatusClientInfo(QObject *parent, QObject *relatedClient)
    : QObject(parent), m_relatedClient(relatedClient)
{
}

void CamStatusClientInfo::SetItems(QSet<ItemIdentifier> items)
{
    for (auto it = items.begin(); it != items.end();) {
        if (it->IsValid())
            ++it;
        else
            it = items.erase(it);
    }
    if (items == m_items)
        return;
    if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG))
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG, "Setting items, items = '%s'",
                 ItemIdentifier::GetItemsString(items).toUtf8().constData());
    m_items = items;
    emit SigItemsChanged();
}
