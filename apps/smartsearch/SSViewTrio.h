#pragma once
// What the smart-search view controller uses of the one playback cell of its window: the cell
// (view), the cell's player and the player's video-out widget, with the detection-zone editor of
// the player's on-screen display. SSBaseViewTrio is the trio of a real playback view; tests put
// a fake trio of their own in (apps/testsupport/FakeSSViewTrio).
//
// Signals, forwarded as they come: the view's stream-type change (the player emits it when a
// play call has completed and when it stops), the video-out widget's frame shown and its result
// of an analysed frame (delivered on the GUI thread). GUI thread only.

#include <QObject>

#include "player/BorvPlayerDefs.h"
#include "player/analysis/sDetectResult.h"
#include "store/ImageAnalysisInfo.h"
#include "store/sMediaInfo.h"

class BorvBaseView;
class BorvOsdAnlysPanel;
class BorvPlayer;
class QCursor;
class QImage;

class SSViewTrio : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The real widgets; null for a fake trio.
    virtual BorvBaseView *GetView() const = 0;
    virtual BorvPlayer *GetPlayer() const = 0;

    // ---- The view ----
    // Hides the player's mask, stops the player and closes its transient message.
    virtual void StopVideo() = 0;
    virtual void RetranslateView() = 0;
    virtual void SetViewCursor(const QCursor &cursor) = 0;

    // ---- The player ----
    virtual bool Play(const sMediaInfo &info, bool force) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsMediaPlayerStop() const = 0;
    // Whether the player has a media-engine player bound (before and between plays it has none).
    virtual bool HasMediaPlayer() const = 0;
    virtual void SetMediaInfo(const sMediaInfo &info) = 0;
    virtual sMediaInfo GetMediaInfo() const = 0;
    virtual void SetMaxPlayRate(bool maxRate) = 0;
    // Milliseconds into the current media at the wall-clock time nowMs.
    virtual qint64 GetPlayerCurrentTime(qint64 nowMs) const = 0;
    virtual bool GetSnapshotImage(QImage &image, bool flag) = 0;
    virtual void ShowMask(MASK_HINT_TYPE hint) = 0;

    // ---- The video-out widget ----
    // Takes the analysis settings and starts a new image-processing task with them.
    virtual void SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped) = 0;
    virtual ImageAnalysisInfo GetAnalysisConfig() const = 0;
    // Aborts the pending analysis task and clears the detection result.
    virtual void ResetAnlysParam() = 0;
    virtual void RepaintVideoOut() = 0;

    // ---- The on-screen display's detection-zone editor ----
    virtual void ShowAnlysOsd() = 0;
    virtual void HideAnlysOsd() = 0;
    virtual BorvOsdAnlysPanel *GetAnlysPanel() const = 0;

signals:
    void SigStmTypeChanged();
    void SigFrameUpdated();
    void SigAnalysisResultUpdated(ImageAnalysisInfo AnlysInfo, sDetectResult AnlysResult);
};
