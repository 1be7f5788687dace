#pragma once
// Stand-in: the e-map view of an e-map cell, which the player stacks under its on-screen display
// over the whole cell. Replaced by the e-map app's EmapViewWidget (item images, zoom and pan);
// until then the least of it: the map image drawn over the cell (kept to its proportions when
// the aspect ratio is fixed) on the player's background colour, the placed items as dots at
// their stored icon centres with their status colour and alert, and the questions the cell asks
// about the item under the mouse pointer. Door and I/O-module states are read with the e-map's
// state tables (EmapUtils): green usable, grey disabled, offline in a disconnected camera's
// colour.
//
// The owner routes the mouse (the on-screen display lies over the view): a press on an item
// that is not checked presses it, which emits SigEmapItemPress for a sub-map item and
// SigSetFocus for any other (checking it in the live-view mode, one item at a time). GUI thread
// only.

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QWidget>

#include <json/json.h>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "store/BorvAppsStatus.h"
#include "store/EmapUtils.h"
#include "store/ItemIdentifier.h"

class EmapItemWidget;

class EmapViewWidget : public QWidget
{
    Q_OBJECT
public:
    explicit EmapViewWidget(QWidget *parent = nullptr, EMAP_VIEW_MODE mode = EMAP_VIEW_MODE_PREVIEW);
    ~EmapViewWidget() override;

    EMAP_VIEW_MODE GetViewMode() const { return m_mode; }
    QList<EmapItemWidget *> GetItems() const { return m_items; }
    void SetImage(const QImage &image);
    const QImage &GetImage() const { return m_image; }
    void ClearImage();
    // No items, statuses, alerts or selection.
    void ResetToDefault();
    void SetEmapId(int emapId) { m_emapId = emapId; }
    int GetEmapId() const { return m_emapId; }
    // Builds the view's own item widgets from the items' records.
    void SetViewItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize);
    // 0 grey, 1 black.
    void SetBackgroundStyle(int style);
    int GetBackgroundStyle() const { return m_bgStyle; }
    void SetFixedAspectRatio(bool fixed);
    bool IsFixedAspectRatio() const { return m_fixedAspect; }
    // Checks the item of that device (live-view mode) without pressing it; another key
    // unchecks every item.
    void HighlightSelect(const ItemIdentifier &item);

    // ---- the item under the mouse pointer ----
    bool HighlightSelectFromGlbPos();
    bool OpenSelectedItemPrivewFromGlbPos();
    int GetCursorTypeFromGlbPos() const;
    QString GetTooltipFromGlbPos() const;
    EmapItemWidget *ItemAtGlobal(const QPoint &global) const;
    // Where an item's dot lies in the view.
    QPoint ItemAnchorInView(const EmapItemWidget *item) const;
    // The rectangle the image is drawn in.
    QRect GetImageRect() const;

    // ---- status and alerts ----
    bool HasAlertItem(const ItemIdentifier &item) const;
    // Marks the placed devices of the set alerting (and no other) and returns their keys.
    QSet<ItemIdentifier> UpdateItemAlerting(const QSet<ItemIdentifier> &alerting);
    void UpdateItemStatus(const CameraStatusInfo &status);
    void UpdateItemStatus(const IoModuleStatusInfo &status);
    void UpdateItemStatus(const ItemIdentifier &door, int status);
    void UpdateItemStatus(ADDON_SERVICE service, bool enabled);
    // Shows or hides the items of these servers by whether they may show on a map now.
    void UpdateItemStatus(const QList<int> &serverIds);

signals:
    void SigSetFocus(const ItemIdentifier &Identifier);
    void SigEmapItemPress(int EmapId, const QString &strName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void PressItem(EmapItemWidget *item);
    void PlaceItems();
    void ClearItems();

    EMAP_VIEW_MODE m_mode;
    QImage m_image;
    QList<EmapItemWidget *> m_items;
    int m_emapId = 0;
    int m_bgStyle = 0;
    bool m_fixedAspect = true;
    bool m_doorServiceOn = true;
};
