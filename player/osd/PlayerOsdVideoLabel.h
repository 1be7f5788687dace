#pragma once
// The small box in the top-left corner of a player's video that tells what is played: codec,
// frame rate, bit rate and resolution. The operator switches it with the video-information button
// (SlotSetVisible); it shows only while switched on, while there is video to describe (a video
// type other than none and e-map, and a player that is not stopped) and while the panel is at
// least 8 px wider and taller than the box. It refreshes itself once a second while it is switched
// on and its panel is shown, and not at all otherwise (a hidden or pooled cell, a box switched
// off). It moves to the top-right corner while it would cover the analytics overlay's group
// panel. The panel creates it and it lives as long as the panel. GUI thread.

#include <QRectF>
#include <QWidget>

#include <functional>

#include "player/osd/BorvOsdFeatureBase.h"
#include "store/sMediaInfo.h"

class BorvOsdPanel;
class QLabel;
class QTimer;

class PlayerOsdVideoLabel : public QWidget, public BorvOsdFeatureBase
{
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 1000;
    static constexpr int kMargin = 4;

    // What the box describes: the panel's media description and the player's counters.
    struct VideoData
    {
        VIDEO_TYPE videoType = VIDEO_TYPE_NONE;
        int frameCount = 0;
        int bitRate = 0;
        int width = 0;
        int height = 0;
        int playerStatus = 0;
    };

    explicit PlayerOsdVideoLabel(BorvOsdPanel *panel);

    // Replaces where the data come from (the panel and its player); null restores that.
    void SetDataSource(std::function<VideoData()> source);
    bool IsShownByUser() const { return m_shown; }
    // Whether the once-a-second refresh runs.
    bool IsRefreshing() const;
    bool IsDataReady() const;
    bool IsOsdHasSufficientSpaceShowLabel() const;
    void UpdatePos();
    QString GetLineText(int row) const;
    QRectF GetGroupRect() const { return m_groupRect; }

public slots:
    void SlotSetVisible(bool blShow);
    void SlotUpdateText();
    void SlotUpdatePosAccordingQVA(bool shown, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VideoData ReadData() const;
    // Runs the refresh while the box is switched on and the panel shown, stops it otherwise.
    void UpdateRefresh();

    bool m_shown = false;
    BorvOsdPanel *m_panel;
    QLabel *m_lines[4] = {};
    QRectF m_groupRect;
    std::function<VideoData()> m_source;
    QTimer *m_refresh = nullptr;
};
