#pragma once
// One item placed on an e-map: a flat push button showing the device's icon (by kind, direction,
// size, state, selection and alert; EmapItemRules picks the image) with the item's name in a
// label beside it, and the disconnected mark over the icon while the device or its server is
// offline. It holds the item's record (an item record of a "Load" reply) and turns the record's
// stored centre into a place on the drawn map and back.
//
// By the view's mode a left press opens the device's preview (viewer), checks the item and
// emits SigSetFocus (live view; a double click opens), or starts the editor's drag (edit mode,
// where a double click turns a camera). Items are made and laid out by EmapViewWidget. GUI
// thread only.

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

#include <json/json.h>

#include "desktop/drag/BorvDragItem.h"
#include "skin/CursorMgr.h"
#include "store/EmapUtils.h"
#include "store/ItemIdentifier.h"
#include "widget/srctree/BorvSrcItem.h"
#include "widget/srctree/EmapPlacedItem.h"

class QLabel;
class QMimeData;

class EmapItemWidget : public BorvDragItem, public EmapPlacedItem
{
    Q_OBJECT
public:
    EmapItemWidget(QWidget *parent, EMAP_VIEW_MODE mode);
    ~EmapItemWidget() override;

    // ---- record ----
    void SetItemData(const Json::Value &record);
    // The record of a drag from the source tree.
    void SetItemData(const QMimeData *mime);
    Json::Value GetItemData() const override { return m_itemData; }
    ItemIdentifier GetItemIdentifier() const;
    int GetCrvId() const;
    int GetType() const;
    int GetTextPos() const;
    EMAP_VIEW_MODE GetViewMode() const { return m_mode; }

    // ---- look ----
    void SetText(const QString &text);
    QString GetText() const;
    // Status -1 keeps the current one.
    void SetIcon(int type, int direction, int status);
    void SetTextPos(int pos);
    void SetAttr(bool hideItemName, bool smallItemSize);
    void RelayoutItem();
    void adjustSize();
    void SetDisconnectedIconPos(int direction);
    QSize GetIconSize() const;
    QSize GetTextSize() const;
    QPoint GetIconCenterHotspotPoint() const;
    // The image the icon shows now (empty before any loaded) and whether the mark shows.
    QString GetIconPath() const { return m_iconPath; }
    bool IsDisconnectedMarkShown() const;
    bool IsNameShown() const;

    // ---- state ----
    void SetItemStatus(EMAP_ITEM_TYPE type, int status);
    void UpdateEmapItemStatus(EMAP_ITEM_STATUS status);
    EMAP_ITEM_STATUS GetStatus() const { return m_status; }
    void SetAlerting(bool alerting);
    bool IsAlerting() const { return m_alerting; }
    bool IsItemVisible() const;
    void UpdateSelect(const ItemIdentifier &selection);
    bool IsSpeakerPairedCam(const ItemIdentifier &camera) const;

    // ---- behaviour ----
    // The server is a recording server (not 0) that is offline now.
    static bool IsServerDisconnect(int crvId);
    static bool IsUnsupportedItem(EMAP_ITEM_TYPE type) { return type == EMAP_ITEM_UNSUPPORTED; }
    bool IsNoPreviewerItem(EMAP_ITEM_TYPE type) const;
    CURSOR_TYPE GetItemCursorType() const;
    QString GetItemTooltip() const;
    QString GetItemStatusTooltip() const;
    QString GetIOPortTooltip() const;
    void OpenItemPreviewer();

    // ---- position ----
    void SetJsonPosition(QPoint pos, QSize displaySize, QSize imageSize);
    void SetDisplayJsonPos(QPoint pos);
    void SetOriginJsonPos(QSize displaySize, QSize imageSize);
    void AdjustPosition(QPoint offset, QSize displaySize, QSize imageSize);
    // An item put back where its kept record draws it (at this display size) takes that record's
    // place again (centre, position, name side), so a move undone is no change.
    void KeepPlaceWhenUnmoved(QSize displaySize, QSize imageSize);

    // ---- change ----
    // The record as it is now becomes the one the item is compared with.
    void KeepRecord() { m_keptData = m_itemData; }
    // The record differs from the kept one (always for an item never kept: a new one).
    bool IsChanged() const { return m_keptData.isNull() || m_keptData != m_itemData; }
    bool IsKept() const { return !m_keptData.isNull(); }

    // ---- drag ----
    void SetDragScopeId(const QByteArray &scopeId) { m_dragScopeId = scopeId; }
    void MoveByMousePosition(QPoint pos) override;
    void SetValid(bool valid) override;

signals:
    void SigItemRemove();
    void SigCamItemPress(int ItemId, QString strName);
    void SigEmapItemPress(int ItemId, const QString &strName);
    void SigIOModuleItemPress(int PairedCamId, QString strCamName);
    void SigDoorItemPress(int DoorId, int CamId, QString strCamName);
    void SigPosItemPress(int CrvId, int PosIdOnHost, int PosIdOnRec, int CamIdOnHost, QString strName);
    void SigSpeakerItemPress(int SpeakerIdOnHost);
    void SigSpeakerGrpItemPress(int SpeakerGrpId);
    void SigItemEdited();
    void SigSetFocus(ItemIdentifier Identifier);
    void SigReturnToSrcList(BorvSrcItem SrcData);

public slots:
    void SlotUpdateIcon();
    void SlotUpdateVisible();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void InitUi();
    QString NameStyle(bool hidden) const;
    void StartDrag(const QPoint &hotSpot);

    bool m_hideItemName = false;
    bool m_smallItemSize = false;
    bool m_sizeChanged = false;
    EMAP_VIEW_MODE m_mode;
    EMAP_ITEM_STATUS m_status = EMAP_ITEM_STATUS_NORMAL;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_disconnLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    Json::Value m_itemData;
    Json::Value m_keptData;
    QPoint m_pressPos;
    QByteArray m_dragScopeId;
    bool m_alerting = false;
    QString m_iconPath;
    ItemIdentifier m_identifier;
};
