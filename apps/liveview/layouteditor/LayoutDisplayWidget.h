#pragma once
// One layout of the layout editor drawn as a grid of cells (LayoutGridButton). A cell that holds
// a channel shows the channel's text or, in the form's preview mode, its preview image (the
// snapshot or e-map picture the form fetched, else a placeholder of its kind and status; a
// camera-group cell rotates through its members' snapshots on a timer).
//
// Contract. The layout comes from the form (own-layout flag false: the form's type, channels,
// customised cells and saved interval) or from a record held by the widget (flag true, set with
// SetLayoutInfo: the read-only preview of one layout of a sequence). A position list is a list
// of rectangles in cells (left = column, top = row); a cell of r rows and c columns in a widget
// of w x h pixels is (w / c) x (h / r), so the few pixels the integer division leaves at the
// right and bottom belong to no cell; a rectangle 0 cells wide or high keeps its button hidden
// (a cell merged away). A button is made the first time a layout uses its cell (at most 100)
// and then only moved, resized, shown and hidden. A channel whose location is outside the cells
// in use is left out (logged), and a camera group shows member shownMemberIdx modulo its member
// count, so a group that shrank never indexes outside its members. GUI thread only; the preview
// timer is a GUI-thread timer.

#include <QList>
#include <QRect>
#include <QSize>

#include <memory>

#include "apps/liveview/layouteditor/LayoutDisplayBaseWidget.h"
#include "storeutil/LayoutInfo.h"
#include "storeutil/LayoutType.h"

class LayoutGridButton;
class QImage;
class QTimer;

class LayoutDisplayWidget : public LayoutDisplayBaseWidget
{
    Q_OBJECT
public:
    static const int kMaxGrids = 100;

    LayoutDisplayWidget(LayoutForm *form, QWidget *parent, bool ownLayout);
    ~LayoutDisplayWidget() override;

    // Grid button index, made on first use (hidden, as a cell no layout uses).
    LayoutGridButton *GridButton(int index);
    // Cells in use: the length of the last position list applied.
    int GetGridCount() const;
    // The first cell in use whose geometry holds the point (edges included); -1 when none.
    int GetGridIdxByPostion(const QPoint &pos) const;
    // (rows, columns) of a layout type as QSize(columns, rows); (1, 1) for a type not listed.
    QSize GetLayoutSize(LAYOUT_TYPE type) const;
    bool IsOwnLayout() const;
    QTimer *GetPreviewTimer() const;

    void SetLayoutInfo(const LayoutInfo &layout);
    LayoutInfo GetLayoutInfo() const;

    void SetLayoutByPosList(LAYOUT_TYPE type, const QList<QRect> &list);
    void SetChannelByPosList(LAYOUT_TYPE type, const QList<QRect> &list, int index);
    void SetEmptyLayout() override;
    void UpdateLayoutAndText() override;
    // Lays the current cells out again after a resize (the customise window).
    void UpdateCustomLayoutAndText();
    // The button geometry as a position list; empty unless a cell is merged away.
    void GenCustomPosList(QList<QRect> &out, bool rescale, QSize reference) const;
    void DoUpdateLayoutAndText();
    void GetGridText(const LayoutInfo::ChannelElement &channel, QString &text, QString &tooltip) const;
    // True when the image is a snapshot or e-map picture, false for a placeholder (or none).
    bool GetChannelImage(const LayoutInfo::ChannelElement &channel, QImage &image) const;
    void SetPreviewImgToGrid(const LayoutInfo::ChannelElement &channel, LayoutGridButton &button) const;
    void GetAllPreviewOnCurLayout();

    virtual bool IsPreviewEnabled() const;
    virtual bool IsPostfixEnabled() const;
    virtual int GetGridBtnStyle() const;

public slots:
    void SlotChangePreviewImage();

protected:
    // What the shown layout holds: the form's, or the held record's with the own-layout flag.
    LAYOUT_TYPE CurLayoutType() const;
    int CurCamGrpId() const;
    int CurInterval() const;
    QList<LayoutInfo::ChannelElement> &CurChannels();
    const QList<LayoutInfo::ChannelElement> &CurChannels() const;
    QList<QRect> &CurCustomRects();
    // The buttons made so far (for the drag-and-drop grid's checkable states): every cell in
    // use, and null or missing entries beyond them.
    const QList<LayoutGridButton *> &GridButtons() const;
    // Called for each button GridButton makes after the construction (during it, the derived
    // constructor finds the buttons made so far in GridButtons()).
    virtual void GridButtonMade(int index, LayoutGridButton *button);

private:
    class Private;

    void Init();
    void InitLayoutSize();

    std::unique_ptr<Private> d;
};
