#include "store/ItemIdentifier.h"

#include <QList>
#include <algorithm>

#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"

namespace ItemIdentifierFile {
const int kRegistered = qRegisterMetaType<ItemIdentifier>("ItemIdentifier");
}

bool ItemIdentifier::operator<(const ItemIdentifier &o) const
{
    if (m_crvId != o.m_crvId) {
        return m_crvId < o.m_crvId;
    }
    if (m_type != o.m_type) {
        return m_type < o.m_type;
    }
    return m_devId < o.m_devId;
}

bool ItemIdentifier::IsVisibleOnEmap() const
{
    return GlobalStore::GetServerList()->IsServEnabled(m_crvId) &&
           GlobalStore::GetAppsStatus()->IsAppEnabled(m_type);
}

QString ItemIdentifier::GetItemsString(const QSet<ItemIdentifier> &items)
{
    QList<ItemIdentifier> sorted = items.values();
    std::stable_sort(sorted.begin(), sorted.end());
    QString text;
    for (const ItemIdentifier &item : sorted) {
        text += QStringLiteral("(%1, %2, %3, %4, %5) ")
                    .arg(static_cast<int>(item.m_type))
                    .arg(item.m_devId)
                    .arg(item.m_crvId)
                    .arg(item.m_diPortIdx)
                    .arg(item.m_portType);
    }
    return text;
}
