#pragma once
// The camera status manager's record of one registered client: the items it shows (valid ones
// only) and a related client whose registration also re-sends these items. SigItemsChanged when
// SetItems changes the set. GUI thread; a child of the manager.

#include <QObject>
#include <QSet>

#include "store/ItemIdentifier.h"

class CamStatusClientInfo : public QObject
{
    Q_OBJECT
public:
    CamStatusClientInfo(QObject *parent, QObject *relatedClient);

    void SetItems(QSet<ItemIdentifier> items);
    QSet<ItemIdentifier> GetItems() const { return m_items; }
    bool ShouldAlsoUpdate(QObject *obj) const { return obj == m_relatedClient; }

signals:
    void SigItemsChanged();

private:
    QSet<ItemIdentifier> m_items;
    QObject *m_relatedClient;
};
