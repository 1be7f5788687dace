#pragma once
// The cell that cycles through the channels of a sequence (a camera group in one layout cell).
// It owns two players so that a switch shows no black gap: while one shows the current channel,
// the other starts the next channel 3 s before the switch (prepare timer: interval - 3 s), and at
// the switch (switch timer: interval) the two change places and the previous player stops. The
// interval is at least 5 s; 0 (the default) never switches. Channels of item type -1 are left
// out; a channel that cannot be played here shows its mask on its player in its turn.
//
// The timers are single-shot QTimers the cell exposes (GetSwitchTimer, GetPrepareTimer), so tests
// read their intervals and fire SlotPreparePlayer and SlotSwitchView themselves, without waiting.
// Both players stay on screen (stacked, the current one on top), so the prepared one processes
// its pictures at the cell's size. Status: only the current channel's key is taken; its item
// status is kept in the channel list for the next time it is shown. GUI thread only.

#include <QList>
#include <QMap>

#include "player/view/BorvBaseView.h"
#include "store/ItemIdentifier.h"
#include "store/OsdButtonType.h"
#include "storeutil/LayoutChnConf.h"

class AudioIndicator;
class BorvOsdIndicatorPanel;
class GpuIndicator;
class QStackedLayout;
class QTimer;
class RecordIndicator;

typedef int SEQUENCE_PLAYER_IDX;

class BorvSeqView : public BorvBaseView
{
    Q_OBJECT
public:
    static constexpr int kMinIntervalSec = 5;
    static constexpr int kPrepareAheadMs = 3000;

    BorvSeqView(QWidget *parent, VIEW_TYPE type);
    ~BorvSeqView() override;

    void RetranslateUi() override;
    bool PlayVideo(const sMediaInfo &info) override;
    void StopVideo() override;
    BorvPlayer *GetPlayer() const override;
    void SetFixedAspectRatio(bool set) override;
    void UpdateZOrder(int zOrder) override;
    void ShowVideoLabel(bool show) override;
    void UpdateCamStatus(CameraStatusInfo status) override;
    void PostInitialization() override;
    void InitLayout() override;
    void UpdatePlayerFocus() override;

    void SetChannelConf(const QMap<int, LayoutChnConf> &channels);
    void SetIntervalSec(int seconds);
    int GetInterval() const { return m_interval; }
    // The channel at the index; an index outside the list means the current one; null when empty.
    LayoutChnConf *GetChnConf(int index);
    int GetChannelCount() const { return m_channels.size(); }
    int GetCurrentChannel() const { return m_curChannel; }
    SEQUENCE_PLAYER_IDX GetCurrentPlayerIdx() const { return m_curPlayer; }
    BorvPlayer *GetPlayerAt(SEQUENCE_PLAYER_IDX index) const;
    bool IsItemPlayable(const LayoutChnConf *channel) const;
    ItemIdentifier GetItemIdentifier();
    QTimer *GetSwitchTimer() const { return m_switchTimer; }
    QTimer *GetPrepareTimer() const { return m_prepareTimer; }
    AudioIndicator *GetAudioIndicator() const { return m_audioIndicator; }
    RecordIndicator *GetRecordIndicator() const { return m_recordIndicator; }

signals:
    void SigUpdateCurChnConf(const LayoutChnConf &Conf);

public slots:
    void SlotPreparePlayer();
    void SlotSwitchView();
    void SlotUpdateIndicatorSize(OSD_ITEM_SIZE ItemSize);

private:
    void InitInfoBarIcons();
    void InitIndicatorPanel();
    void ResetSettings();
    void SetupInfoBarIcons();
    void ResetInfoBarIcons();
    void StartPlayer(SEQUENCE_PLAYER_IDX player, int channel);
    void SwitchViewAndPlay();
    SEQUENCE_PLAYER_IDX OtherPlayer() const { return 1 - m_curPlayer; }

    int m_interval = 0;
    int m_curChannel = 0;
    SEQUENCE_PLAYER_IDX m_curPlayer = 0;
    QTimer *m_switchTimer = nullptr;
    QTimer *m_prepareTimer = nullptr;
    QList<LayoutChnConf> m_channels;
    QStackedLayout *m_stack = nullptr;
    BorvPlayer *m_second = nullptr;
    AudioIndicator *m_audioIndicator = nullptr;
    RecordIndicator *m_recordIndicator = nullptr;
    BorvOsdIndicatorPanel *m_panels[2] = {nullptr, nullptr};
    GpuIndicator *m_gpuIndicators[2] = {nullptr, nullptr};
};
