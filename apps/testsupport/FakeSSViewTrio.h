#pragma once
// A playback cell for the smart-search tests: the view, player and video-out operations of
// SSViewTrio recorded instead of played, with a real detection-zone editor. The test plays the
// player's part: CompletePlay binds an engine player (any address, an old one again included)
// and reports the stream-type change as a player does when its play call completes; StopPlayer
// unbinds it and reports the same; ReportShownStream reports a new frame rate or picture size of
// the stream playing; EmitFrame and EmitResult stand for the video-out widget.
//
//   auto *trio = new FakeSSViewTrio;
//   SmartSearchViewController controller(trio, nullptr);  // takes the trio
//   controller.PlayVideo(info);
//   trio->CompletePlay(trio->EngineAddress());            // the same address again
//
// GUI thread only.

#include <QCursor>
#include <QImage>
#include <QList>

#include <memory>

#include "apps/smartsearch/SSViewTrio.h"

class FakeSSViewTrio : public SSViewTrio
{
    Q_OBJECT
public:
    explicit FakeSSViewTrio(QObject *parent = nullptr);
    ~FakeSSViewTrio() override;

    BorvBaseView *GetView() const override { return nullptr; }
    BorvPlayer *GetPlayer() const override { return nullptr; }

    void StopVideo() override;
    void RetranslateView() override { ++retranslations; }
    void SetViewCursor(const QCursor &cursor) override { cursorShape = cursor.shape(); }

    bool Play(const sMediaInfo &info, bool force) override;
    void Pause() override { paused = true; }
    void Resume() override { paused = false; }
    bool IsMediaPlayerStop() const override { return m_engine == nullptr; }
    bool HasMediaPlayer() const override { return m_engine != nullptr; }
    void SetMediaInfo(const sMediaInfo &info) override { mediaInfo = info; }
    sMediaInfo GetMediaInfo() const override { return mediaInfo; }
    void SetMaxPlayRate(bool maxRate) override { this->maxRate = maxRate; }
    qint64 GetPlayerCurrentTime(qint64) const override { return currentTimeMs; }
    bool GetSnapshotImage(QImage &image, bool) override;
    void ShowMask(MASK_HINT_TYPE hint) override { masks.append(hint); }

    void SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped) override;
    ImageAnalysisInfo GetAnalysisConfig() const override { return analysis; }
    void ResetAnlysParam() override { ++analysisResets; }
    void RepaintVideoOut() override { ++repaints; }

    void ShowAnlysOsd() override { editorShown = true; }
    void HideAnlysOsd() override { editorShown = false; }
    BorvOsdAnlysPanel *GetAnlysPanel() const override;

    // ---- The player's part ----
    // Binds an engine player at the address and reports the completed play.
    void CompletePlay(const void *engineAddress);
    // Unbinds the engine player and reports the stop.
    void StopPlayer();
    // Reports a change of the playing stream that is no new play: the frame rate or picture
    // size the cell shows, measured anew.
    void ReportShownStream() { emit SigStmTypeChanged(); }
    const void *EngineAddress() const { return m_engine; }
    void EmitFrame() { emit SigFrameUpdated(); }
    void EmitResult(const ImageAnalysisInfo &info, const sDetectResult &result)
    {
        emit SigAnalysisResultUpdated(info, result);
    }

    // ---- What the controller did ----
    // What the next Play answers (a refused play reports its stop at once, as the player does).
    bool playAnswer = true;
    QList<sMediaInfo> plays;
    int stops = 0;
    int retranslations = 0;
    Qt::CursorShape cursorShape = Qt::BitmapCursor;
    bool paused = false;
    bool maxRate = false;
    qint64 currentTimeMs = 0;
    QImage snapshot;
    QList<MASK_HINT_TYPE> masks;
    sMediaInfo mediaInfo;
    ImageAnalysisInfo analysis;
    QList<bool> analyseDewarped;
    int analysisResets = 0;
    int repaints = 0;
    bool editorShown = false;

private:
    const void *m_engine = nullptr;
    std::unique_ptr<BorvOsdAnlysPanel> m_panel;
};
