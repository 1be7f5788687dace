#pragma once
// The grid of the layout form's customise window: the user drags across cells of the form's
// layout to merge them into one larger cell, and splits a merged cell again from its context
// menu ("Split"). Merging never changes the number of cells, only their shapes: a cell merged
// away keeps its index as a hidden 0 x 0 button.
//
// Contract. SetLayout lays out the form's layout as it stands (its custom cells when it has
// some), rebuilds the merge map from the form's custom position list and copies the form's
// channels; every edit stays in the buttons' geometry, the merge map and that copy until
// SlotCustomLayoutOK writes the copy and the grid's position list back into the form (an empty
// list when no cell is merged away). A selection always covers whole cells, growing over every
// merged cell it touches; the channels of cells merged or split are dropped from the copy.
// SlotCustomLayoutReset reloads from the form; IsCustomLayoutChanged tells whether OK would
// change the form. A hint box shows at the first show for 3 seconds or until the first left
// click on a cell. GUI thread only; the hint timer is a QObject timer of the widget.

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>

#include "apps/liveview/layouteditor/LayoutDisplayWidget.h"
#include "storeutil/LayoutInfo.h"

class BorvContextMenu;
class QLabel;

class CustomizeLayoutDisplayWidget : public LayoutDisplayWidget
{
    Q_OBJECT
public:
    CustomizeLayoutDisplayWidget(LayoutForm *form, QWidget *parent);
    ~CustomizeLayoutDisplayWidget() override;

    void SetLayout();
    bool IsCustomLayoutChanged();
    void RemoveFromChannelList(int index);
    void InitMergeMap();

    // The drag-selection: press point, each move, and the merge of what it covers.
    void StartEdit(const QPoint &point, QWidget *widget);
    void UpdateGrid(const QPoint &point);
    void MergeGrid();

    bool IsPreviewEnabled() const override { return false; }
    bool IsPostfixEnabled() const override { return false; }
    int GetGridBtnStyle() const override { return 0; }

    // State, for the form's tests and the gallery.
    const QMap<int, QList<int>> &GetMergeMap() const { return m_MergeMap; }
    const QList<LayoutInfo::ChannelElement> &GetChannelCopy() const { return m_ChannelCopy; }
    QRect GetSelection() const { return m_Selection; }
    bool IsGridSelected(int index) const;
    int GetMenuCell() const { return m_MenuCell; }
    BorvContextMenu *GetContextMenu() const { return m_pContextMenu; }
    QWidget *GetTip() const { return m_pTip; }
    QLabel *GetTipLabel() const { return m_pTipLabel; }
    int GetTipTimerId() const { return m_TipTimer; }
    void ResizeTip();
    void ShowTip();
    void HideTip();

public slots:
    void SlotCustomLayoutOK();
    void SlotCustomLayoutReset();
    void SlotSplit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void GridButtonMade(int index, LayoutGridButton *button) override;

private:
    void InitGrids();
    void InitTip();
    void InitContextMenu();
    QList<QRect> ShownPosList() const;

    BorvContextMenu *m_pContextMenu = nullptr;
    QPoint m_PressPoint;
    QRect m_Selection;
    bool m_Selected[kMaxGrids];
    QList<LayoutInfo::ChannelElement> m_ChannelCopy;
    QMap<QObject *, int> m_BtnIndexMap;
    QMap<int, QList<int>> m_MergeMap;
    int m_MenuCell = -1;
    int m_TipTimer = 0;
    QWidget *m_pTipIcon = nullptr;
    QWidget *m_pTip = nullptr;
    QLabel *m_pTipLabel = nullptr;
    bool m_FirstShow = true;
};
