#pragma once
// Stand-in for an item placed on an e-map (EmapItemWidget of the e-map editor), which replaces
// this file when the e-map app lands and keeps GetItemData unchanged: the widget carries the
// item's JSON object ("type", "crvId", "name", "id" and whatever else the map stores), which
// the source tree reads to hide what a map already holds. GUI thread only.

#include <QWidget>

#include <json/json.h>

class EmapItemWidget : public QWidget
{
public:
    explicit EmapItemWidget(const Json::Value &itemData, QWidget *parent = nullptr)
        : QWidget(parent), m_itemData(itemData)
    {
    }

    // A copy of the placed item's JSON object.
    Json::Value GetItemData() const { return m_itemData; }
    void SetItemData(const Json::Value &itemData) { m_itemData = itemData; }

private:
    Json::Value m_itemData;
};
