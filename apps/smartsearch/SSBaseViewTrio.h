#pragma once
// The trio (SSViewTrio) of a real playback view: every operation goes to the view, its player,
// the player's video-out widget or its on-screen display; the three signals are the view's
// SigStmTypeChanged and the video-out widget's SigFrameUpdated and SigAnalysisResultUpdated,
// connected directly. The view is not owned and outlives the trio (both belong to one window).
// GUI thread only.

#include "apps/smartsearch/SSViewTrio.h"

class BorvVideoOutWidget;

class SSBaseViewTrio : public SSViewTrio
{
    Q_OBJECT
public:
    SSBaseViewTrio(BorvBaseView *view, QObject *parent);

    BorvBaseView *GetView() const override { return m_view; }
    BorvPlayer *GetPlayer() const override;

    void StopVideo() override;
    void RetranslateView() override;
    void SetViewCursor(const QCursor &cursor) override;

    bool Play(const sMediaInfo &info, bool force) override;
    void Pause() override;
    void Resume() override;
    bool IsMediaPlayerStop() const override;
    bool HasMediaPlayer() const override;
    void SetMediaInfo(const sMediaInfo &info) override;
    sMediaInfo GetMediaInfo() const override;
    void SetMaxPlayRate(bool maxRate) override;
    qint64 GetPlayerCurrentTime(qint64 nowMs) const override;
    bool GetSnapshotImage(QImage &image, bool flag) override;
    void ShowMask(MASK_HINT_TYPE hint) override;

    void SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped) override;
    ImageAnalysisInfo GetAnalysisConfig() const override;
    void ResetAnlysParam() override;
    void RepaintVideoOut() override;

    void ShowAnlysOsd() override;
    void HideAnlysOsd() override;
    BorvOsdAnlysPanel *GetAnlysPanel() const override;

private:
    BorvVideoOutWidget *VoWidget() const;

    BorvBaseView *m_view = nullptr;
};
