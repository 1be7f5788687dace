#pragma once
// The key of anything that can be placed in a layout or on an e-map and can carry a live
// status or an alert: its kind, its id and its server, plus the port fields of an I/O item.

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>

#include "store/sMediaInfo.h"

// Port type of an I/O item (input or output).
typedef int DEVIO_TYPE;

class ItemIdentifier
{
public:
    ItemIdentifier(LAYOUT_ITEM_TYPE type = LAYOUT_ITEM_NONE, int devId = -1, int crvId = 0)
        : m_type(type), m_devId(devId), m_crvId(crvId)
    {
    }
    ItemIdentifier(const ItemIdentifier &) = default;
    ItemIdentifier &operator=(const ItemIdentifier &) = default;
    virtual ~ItemIdentifier() = default;

    LAYOUT_ITEM_TYPE GetType() const { return m_type; }
    int GetDevId() const { return m_devId; }
    int GetCrvId() const { return m_crvId; }
    int GetDIPortIdx() const { return m_diPortIdx; }
    DEVIO_TYPE GetPortType() const { return m_portType; }
    void SetDIPortIdx(int idx) { m_diPortIdx = idx; }
    void SetPortType(DEVIO_TYPE type) { m_portType = type; }

    bool operator==(const ItemIdentifier &o) const
    {
        return m_type == o.m_type && m_devId == o.m_devId && m_crvId == o.m_crvId &&
               m_diPortIdx == o.m_diPortIdx && m_portType == o.m_portType;
    }
    bool operator!=(const ItemIdentifier &o) const { return !(*this == o); }
    // By server, then kind, then id; the port fields do not take part.
    bool operator<(const ItemIdentifier &o) const;

    bool IsValid() const { return m_type != LAYOUT_ITEM_NONE && m_devId >= 0; }
    bool IsSameDevice(const ItemIdentifier &o) const
    {
        return m_type == o.m_type && m_devId == o.m_devId && m_crvId == o.m_crvId;
    }
    // The item's server is enabled and the app of its kind is enabled.
    bool IsVisibleOnEmap() const;

    // For logging: the keys in order, each "(type, devId, crvId, diPortIdx, portType) ".
    static QString GetItemsString(const QSet<ItemIdentifier> &items);

private:
    LAYOUT_ITEM_TYPE m_type;
    int m_devId;
    int m_crvId;
    int m_diPortIdx = 0;
    DEVIO_TYPE m_portType = 0;
};

inline uint qHash(const ItemIdentifier &key, uint seed = 0)
{
    return static_cast<uint>(key.GetType()) ^ static_cast<uint>(key.GetDevId()) ^
           static_cast<uint>(key.GetCrvId()) ^ seed;
}

Q_DECLARE_METATYPE(ItemIdentifier)
