#pragma once
// The cell of recorded video (the timeline's cells, the recording players, the smart-search
// player): a base view with a time label at the right of its info bar, a GPU mark in its
// on-screen strip, and an image-enhancement window whose sliders drive the video-out widget's
// enhancement levels at once (they take effect with its next processed frame). The window is made
// on first use over the owning window (the timeline widget, else the cell), reused while open and
// forgotten when its close button is pressed. GUI thread only.

#include <QPointer>

#include "player/view/BorvBaseView.h"
#include "store/OsdButtonType.h"

class BorvOsdIndicatorPanel;
class BorvPlayerTimeLabel;
class GpuIndicator;
class TimelineImgEnhanceWidget;

class BorvPlaybackView : public BorvBaseView
{
    Q_OBJECT
public:
    BorvPlaybackView(QWidget *parent, VIEW_TYPE type);
    ~BorvPlaybackView() override;

    // The window the cell belongs to; the parent of the enhancement window.
    void SetTimelineWidget(QWidget *timeline) { m_timeline = timeline; }
    QWidget *GetTimeLabel() override;
    BorvPlayerTimeLabel *GetPlayerTimeLabel() const { return m_timeLabel; }
    QWidget *CreateInfoBarLeftWidget() override;
    void RetranslateUi() override;
    TimelineImgEnhanceWidget *GetTimelineImgEnhWidget();
    GpuIndicator *GetGpuIndicator() const { return m_gpu; }
    BorvOsdIndicatorPanel *GetIndicatorPanel() const { return m_indicatorPanel; }

public slots:
    void SlotSetBrightness(int Value);
    void SlotSetContrast(int Value);
    void SlotSetSaturation(int Value);
    void SlotSetSharpness(int Value);
    void SlotOpenImgEnhanceWin();
    void SlotImgEnhWidgetClosed();
    void SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize);

private:
    void InitUi();
    void InitSignal();

    QPointer<QWidget> m_timeline;
    QPointer<TimelineImgEnhanceWidget> m_imgEnh;
    BorvPlayerTimeLabel *m_timeLabel = nullptr;
    BorvOsdIndicatorPanel *m_indicatorPanel = nullptr;
    GpuIndicator *m_gpu = nullptr;
};
