#pragma once
// The editing grid of the layout form for grid layouts: sources dropped from the form's source
// tree are placed on the cell under the pointer and the following free cells; a cell dragged
// onto another swaps the two channels; a cell dragged out onto the source tree leaves the
// layout. Doors, point-of-sale devices and intercom cameras take a block of about half the
// grid around their cell (an expanded position), kept as the form's custom position list.
// While a drag is over the grid the cells a drop would fill are shown checked.
//
// Contract. Drags are taken only when their "DragScopeId" equals the grid's scope id byte for
// byte, with the format "DragFromSrcList" (the tree) or "DragFromLayoutDisplay" (this grid).
// Every change is made to the form's channel list and custom position list (the form saves
// them); an occupied cell is one whose button holds text, so in preview mode every cell counts
// as free. GUI thread only; a drag started here runs QDrag's nested event loop, inside which
// the drop handlers (this grid's too) run before the press handler goes on.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>
#include <QRegion>

#include "apps/liveview/layouteditor/LayoutDisplayWidget.h"

class QDrag;
class QDropEvent;

class DragDropLayoutDisplayWidget : public LayoutDisplayWidget
{
    Q_OBJECT
public:
    // The place found for one dropped item.
    struct DropPosition
    {
        bool valid = false;
        int gridIdx = 0;  // the cell that takes the item (the first cell of an expanded block)
        QRect rect;       // widget pixels: the cell, or the whole block
    };
    // (LAYOUT_ITEM_TYPE, device type) of a dropped item.
    typedef QPair<int, int> ItemDescriptor;

    static const int kIntercomDeviceType = 128;

    DragDropLayoutDisplayWidget(LayoutForm *form, QWidget *parent);

    void SetDragScopeId(const QByteArray &scopeId);
    QByteArray GetDragScopeId() const { return m_DragScopeId; }
    int GetPressedIdx() const { return m_PressedIdx; }

    static bool IsExpandableItem(int itemType, int deviceType);

    void SetAllGridCheckable(bool checkable);
    int GetDropGridIdx(const QDropEvent *event) const;
    int GetChannelListIdx(int gridIdx) const;
    int GetAcceptableLocation(int start, bool allowOccupied, const QRegion &taken) const;
    DropPosition GetExpandedPosition(int start, const QRegion &taken) const;
    QList<DropPosition> ComputeDropPositions(int target, const QList<ItemDescriptor> &items, bool allowOccupied) const;
    void AdjustGridPosition(const QList<DropPosition> &positions);
    void CheckValidExpand(int channelIdx);
    void HighlightDropPositions(const QList<DropPosition> &positions);
    void ShowDropTargetStyle(const QList<int> &gridIdxs);

    bool IsPreviewEnabled() const override;
    bool IsPostfixEnabled() const override;
    int GetGridBtnStyle() const override;

public slots:
    void SlotPress();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void DropFromSrcList(QDropEvent *event);
    void DropFromSelf(QDropEvent *event);
    void DropToSrcList();
    // Runs the drag of a cell and tells where it ended (null when nowhere in this program):
    // QDrag's exec with the move action; tests that cannot move a real pointer replace it.
    virtual Qt::DropAction RunDrag(QDrag *drag, QObject *&target);
    void GridButtonMade(int index, LayoutGridButton *button) override;

private:
    void InitGrids();
    void SetUpGridButton(LayoutGridButton *button);
    bool IsOccupied(int gridIdx) const;
    // The descriptors of the source tree's selected rows, in selection order.
    QList<ItemDescriptor> SelectedDescriptors() const;

    int m_PressedIdx = -1;
    bool m_GridsCheckable = false;
    QByteArray m_DragScopeId;
};
