#pragma once
// The dewarped preview of the fisheye dewarping window: one fisheye cell (view type 18) that plays
// the camera with a region applied, inside a 1-pixel margin, and a border that marks the sub-view
// the dewarp controls of the cell's on-screen display move (the focus) in a region of two or more
// sub-views. A press on the picture moves the focus to the sub-view under the pointer.
//
// Contract: the focus index stays within the region's sub-views (0 after construction; an index
// outside them is ignored); a single-view region never shows the border. A panorama of a camera
// on the ceiling or the floor keeps the picture's aspect ratio, every other region fills the
// cell. GUI thread only.

#include <QWidget>

#include "store/FisheyeRegionInfo.h"
#include "store/sMediaInfo.h"
#include "widget/window/BorvViewContainer.h"

class BorvBaseView;
class BorvPlayer;

class FisheyeDewarpPlayerWidget : public QWidget, public BorvViewContainer
{
    Q_OBJECT
public:
    explicit FisheyeDewarpPlayerWidget(QWidget *parent);
    ~FisheyeDewarpPlayerWidget() override;

    // The fixed aspect ratio a region gets: a ceiling (0) or floor (2) camera's panorama only.
    static bool KeepsAspectRatio(int mountType, int dewarpType);

    void StartPlayer(const sMediaInfo &info);
    void UpdateRegionInfo(const FisheyeRegionInfo &region);
    // The region the player uses: the picture's (the dewarp controls move it), or the one handed
    // to it while no picture plays.
    const FisheyeRegionInfo &GetRegionInfo() const;
    BorvBaseView *GetView() const { return m_view; }
    BorvPlayer *GetPlayer() const { return m_player; }
    bool IsPlaying() const;
    bool IsFixedAspectRatio() const { return m_fixedAspectRatio; }
    int GetDewarpRegionNum() const;
    int GetCurFocusIdx() const { return m_focusIdx; }
    QWidget *GetFocusBorder() const { return m_focusBorder; }

    void ChangeFocusView(int index);
    void ShowFocusBorder();
    void HideFocusBorder();
    // The first sub-view whose rectangle in the player holds the point; -1 when none does.
    int GetSelectedRegionLoc(const QPoint &pos) const;

    void UpdateViewZOrder(int zorder) override;
    void UpdateViewFocus(bool focus) override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_focusIdx = 0;
    bool m_fixedAspectRatio = false;
    BorvBaseView *m_view = nullptr;
    BorvPlayer *m_player = nullptr;
    QWidget *m_focusBorder = nullptr;
};
