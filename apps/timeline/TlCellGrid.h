#pragma once
// The timeline window's grid of playback cells (a BorvPlayerLayoutPanel) and a record per channel
// of the layout shown (TlViewData: its cell and the cell's player, its bar, its recordings and its
// position), with the layout's configuration and the channels that have a place in the grid.
//
// Life: the grid holds no cell at first. ApplyLayout places the cells of the configuration set
// last and asks the window for each channel's record the grid lacks (the window composes the
// cell, the bar of the time bar and the playback's connections); Clear empties the grid and
// forgets the channels' lists; Release deletes the cells and bars, so that a window waiting in
// the pool holds no players. Besides the video the cells show the
// loading mask, "no recording", the masks of cells that hold no camera, the time labels and the
// info bar's camera icon; all of it is written here.
// Channel indices are the configuration's; the focus is the focused cell's channel. GUI thread
// only.

#include <QList>

#include <functional>

#include "apps/liveview/LayoutConf.h"
#include "apps/timeline/TlContentToken.h"
#include "apps/timeline/TlViewData.h"

class BorvBaseView;
class BorvPlayerLayoutPanel;
class QWidget;

class TlCellGrid
{
public:
    // What every placed cell takes over from the window and the playback.
    struct Look
    {
        int zorder = 0;
        bool infoBar = true;
        bool fixedRatio = false;
        bool videoLabel = false;
        int rateIdx = 3;
        bool reverse = false;
    };

    // Makes the grid's panel in parent, without a cell.
    explicit TlCellGrid(QWidget *parent);

    BorvPlayerLayoutPanel *GetPanel() const { return m_Panel; }
    QList<TlViewData> &Channels() { return m_Channels; }
    const QList<TlViewData> &GetChannels() const { return m_Channels; }
    const QList<BorvBaseView *> &GetViews() const { return m_Views; }
    LayoutConf &Conf() { return m_Conf; }
    const LayoutConf &GetConf() const { return m_Conf; }
    // The channels with a place in the grid, in grid order.
    const QList<int> &GetVisible() const { return m_Visible; }
    // The configuration's channels.
    int GetCount() const { return m_Conf.channels.size(); }
    // Channels 0 .. this - 1 have both a configuration and a record.
    int GetPlayableCount() const;
    bool Has(int channel) const { return channel >= 0 && channel < m_Channels.size(); }
    // The focused cell's channel (the focused cell's index where it has none).
    int GetFocus() const;
    // The focused channel's record; null without one.
    TlViewData *Focused();
    const TlViewData *Focused() const;
    // In place (an empty one for a channel the layout has not), valid until the layout changes.
    const LayoutChnConf &ChannelConf(int channel) const;
    // The channel shows a camera.
    bool IsCamera(int channel) const;
    // Channel -2: whether any channel has a recording to play.
    bool IsReadyPlay(int channel) const;
    // A camera of the recording server itself (no archive) can be searched by motion.
    bool IsSmartSearchable(int channel) const;
    TlContentMap BuildContentMap() const;

    // Places the cells of the configuration (set last, of layout type `type`) with their titles
    // and masks; addChannel makes the next channel's record while there are fewer than cells.
    void ApplyLayout(int type, const Look &look, const std::function<void()> &addChannel);
    // Channel -2: every one.
    void ShowMask(int channel, bool show);
    // A camera channel with no recording at the time: the player says so.
    void ShowNoRecording(int channel);
    // The mask and time label of a stopped cell by what it holds.
    void ShowStopped(int channel);
    // The cells' time labels: the channels' positions, a placeholder where nothing plays.
    void ShowTimes(qint64 dayEnd);
    // The info bar's camera icon on the camera channels.
    void UpdateInfoBarIcons();
    // No cell placed, no configuration, no channel lists or titles.
    void Clear();
    void ClearVisible() { m_Visible.clear(); }
    // Deletes the cells and their bars.
    void Release();

private:
    QList<TlViewData> m_Channels;
    // The cells the panel holds (it keeps a reference to the list).
    QList<BorvBaseView *> m_Views;
    LayoutConf m_Conf;
    QList<int> m_Visible;
    BorvPlayerLayoutPanel *m_Panel = nullptr;
};
