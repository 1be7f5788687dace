#pragma once
// The view of one e-map: its image scaled to the room it has (EmapCanvas), with the placed items
// (EmapItemWidget) laid over it at the places their records give. It is used by the e-map cell
// of the viewer (preview mode) and of live-view layouts (live-view mode), and by the e-map
// editor (edit mode, where it takes drops from the source tree and from itself). It applies the
// live states of cameras, I/O modules, doors, add-on services and recording servers to its
// items, marks the items that alert, checks the item of the device live view focuses, and
// answers the cell's questions about the item under the mouse pointer (the cell's on-screen
// display lies over the view and routes its mouse events here).
//
// The items are children of a container that fills the view; the canvas fills the container
// (the image drawn centred in it), in edit mode it has exactly the drawn image's size and sits
// centred. GUI thread only.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSet>
#include <QWidget>

#include <json/json.h>

#include "player/camera/CameraStatusInfo.h"
#include "player/camera/IoModuleStatusInfo.h"
#include "skin/CursorMgr.h"
#include "store/BorvAppsStatus.h"
#include "store/EmapUtils.h"
#include "store/ItemIdentifier.h"
#include "widget/srctree/BorvSrcItem.h"

class EmapCanvas;
class EmapItemWidget;
class QButtonGroup;
class QMimeData;

class EmapViewWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int BackgroundColor READ GetBgColor WRITE SetBgColor)
public:
    explicit EmapViewWidget(QWidget *parent = nullptr, EMAP_VIEW_MODE mode = EMAP_VIEW_MODE_PREVIEW);
    ~EmapViewWidget() override;

    EMAP_VIEW_MODE GetViewMode() const { return m_mode; }
    void SetEmapId(int emapId) { m_emapId = emapId; }
    int GetEmapId() const { return m_emapId; }

    // ---- image ----
    // A null image is refused (journal line); the previous one stays. `scaled`, when given, is
    // the image already scaled for the room GetScaleRoom() gave (ScaleInto on another thread): it
    // is drawn as it is when the room is still the same, else the view scales the image itself.
    void SetImage(const QImage &image, const QImage &scaled = QImage());
    // Where the view would draw an image now: the screen's pixel ratio, the container's size
    // and the rules. Read on the GUI thread; ScaleInto then runs on any thread.
    struct ScaleRoom
    {
        qreal ratio = 1.0;
        QSize container;
        bool fixedAspectRatio = false;
        bool editMode = false;
        bool operator==(const ScaleRoom &other) const
        {
            return ratio == other.ratio && container == other.container &&
                   fixedAspectRatio == other.fixedAspectRatio && editMode == other.editMode;
        }
    };
    ScaleRoom GetScaleRoom() const;
    // The image scaled as the view draws it in that room (a null image when there is no room).
    static QImage ScaleInto(const QImage &source, const ScaleRoom &room);
    QImage GetImage() const { return m_image; }
    void ClearImage();
    // No image; in the editor the placeholder image is shown. The items go.
    void ResetToDefault();
    void SetFixedAspectRatio(bool fixed);
    bool IsFixedAspectRatio() const { return m_fixedAspectRatio; }
    // The player's background: -1 the editor's light grey, 0 grey, 1 black.
    void SetBackgroundStyle(int style) { SetBgColor(style); }
    void SetBgColor(int color);
    int GetBgColor() const { return m_bgColor; }
    EmapCanvas *GetCanvas() const { return m_canvas; }
    QWidget *GetContainer() const { return m_container; }

    // ---- items ----
    // The view makes its own items from the records (the viewer and live view).
    void SetViewItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize);
    // The editor's items.
    void SetEditItemsAndAttr(const QList<Json::Value> &items, bool hideItemName, bool smallItemSize);
    void UpdateAllItems(bool hideItemName, bool smallItemSize);
    void SetAttr(bool hideItemName, bool smallItemSize);
    QList<EmapItemWidget *> GetItems() const { return m_items; }
    void ClearItems();

    // ---- editor ----
    void SetDragScopeId(const QByteArray &scopeId) { m_dragScopeId = scopeId; }
    // An item added, removed, moved or turned since the last CommitChanged; one moved or turned
    // back to how it was is no change.
    bool IsItemEdited() const;
    void CommitChanged();
    QPoint GetEditorOffset() const;
    void AcceptDropEvent(QDropEvent *event, QPoint pos);

    // ---- live state ----
    void UpdateItemStatus(const CameraStatusInfo &info);
    void UpdateItemStatus(const IoModuleStatusInfo &info);
    void UpdateItemStatus(const ItemIdentifier &door, int doorStatus);
    void UpdateItemStatus(ADDON_SERVICE service, bool enabled);
    void UpdateItemStatus(const QList<int> &crvIds);
    // Marks the items that the set names alerting and returns the members this map shows.
    QSet<ItemIdentifier> UpdateItemAlerting(const QSet<ItemIdentifier> &alerting);
    bool HasAlertItem(const ItemIdentifier &item) const;
    bool HasItem(const ItemIdentifier &item) const;
    static ItemIdentifier FindDIAlertingItem(const QSet<ItemIdentifier> &alerting, const ItemIdentifier &item);
    static ItemIdentifier FindSpeakerAlertingItem(const QSet<ItemIdentifier> &alerting, EmapItemWidget *item);

    // ---- selection and the item under the mouse pointer ----
    void HighlightSelect(const ItemIdentifier &item);
    EmapItemWidget *FindItemFromGlbPos() const;
    bool HighlightSelectFromGlbPos();
    CURSOR_TYPE GetCursorTypeFromGlbPos() const;
    QString GetTooltipFromGlbPos() const;
    bool OpenSelectedItemPrivewFromGlbPos();

    // ---- layout of items ----
    void UpdateItemSize();
    void UpdateItemPos();
    void AdjustItemPos(EmapItemWidget *item, QPoint pos);
    int GetInsideArea(EmapItemWidget *item, QPoint corner) const;
    void SetItemsFromDrop(const QMimeData *data, const QPoint &pos);
    void ScaleOutputImage(const QImage &source, const QImage &prescaled = QImage());
    // The stored image's size in logical pixels.
    QSize GetOriginImageSize() const;
    // The drawn image in the view's coordinates.
    QRect GetDrawnImageRect() const;

signals:
    void SigEmapItemPress(int ItemId, const QString &strName);
    void SigSetFocus(ItemIdentifier Identifier);
    void SigReturnToSrcList(BorvSrcItem SrcData);
    void SigExternImageDropped(QString strImagePath = QString());

public slots:
    void SlotRemove();
    void SlotCamItemPress(int CamId, QString strName);
    void SlotIOModuleItemPress(int PairedCamId, QString strCamName);
    void SlotDoorItemPress(int DoorId, int CamId, QString strName);
    void SlotPosItemPress(int CrvId, int PosIdOnHost, int PosIdOnRec, int CamIdOnHost, QString strName);
    void SlotSpeakerItemPress(int SpeakerIdOnHost);
    void SlotSpeakerGrpItemPress(int SpeakerGrpId);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    EmapItemWidget *NewEditItem();
    void ConnectViewItem(EmapItemWidget *item);

    int m_emapId = 0;
    EMAP_VIEW_MODE m_mode;
    bool m_hideItemName = false;
    bool m_smallItemSize = false;
    // A kept item was removed.
    bool m_itemEdited = false;
    bool m_fixedAspectRatio = false;
    QPoint m_dropPos;
    QImage m_image;
    QWidget *m_container = nullptr;
    EmapCanvas *m_canvas = nullptr;
    QList<EmapItemWidget *> m_items;
    QButtonGroup *m_btnGroup = nullptr;
    QByteArray m_dragScopeId;
    int m_bgColor = 0;
};
