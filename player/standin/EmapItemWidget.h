#pragma once
// Stand-in: one item placed on an e-map as the e-map viewer shows it, a checkable button drawn
// as a dot (its status colour, red while alerting) with the item's name under it. Replaced by
// the e-map app's EmapItemWidget (item images per kind and size), which keeps GetItemIdentifier,
// GetItemData and the place in image pixels. GUI thread only.

#include <QAbstractButton>
#include <QColor>
#include <QPoint>

#include <json/json.h>

#include "store/ItemIdentifier.h"
#include "store/EmapUtils.h"

class EmapItemWidget : public QAbstractButton
{
    Q_OBJECT
public:
    EmapItemWidget(const Json::Value &item, QWidget *parent);

    // The record of the item as the map's data holds it.
    const Json::Value &GetItemData() const { return m_item; }
    EMAP_ITEM_TYPE GetEmapItemType() const { return m_type; }
    ItemIdentifier GetItemIdentifier() const { return m_key; }
    // A sub-map item: the e-map it stands for; 0 for other kinds.
    int GetSubEmapId() const;
    QString GetName() const { return m_name; }
    // The item's icon centre on a map image of that size, in image pixels, by the record's
    // stored centre (EmapItemRules::PlacedTopLeft: new and old records).
    QPoint GetImagePos(const QSize &imageSize) const;

    void SetStatus(const QColor &color, const QString &text);
    QColor GetStatusColor() const { return m_color; }
    QString GetStatusText() const { return m_statusText; }
    void SetAlerting(bool alerting);
    bool IsAlerting() const { return m_alerting; }
    void SetNameHidden(bool hidden);
    void SetSmallSize(bool small);
    // The dot's centre in the widget.
    QPoint GetAnchor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateSize();

    Json::Value m_item;
    EMAP_ITEM_TYPE m_type;
    ItemIdentifier m_key;
    QString m_name;
    QColor m_color;
    QString m_statusText;
    bool m_alerting = false;
    bool m_nameHidden = false;
    bool m_small = false;
};
