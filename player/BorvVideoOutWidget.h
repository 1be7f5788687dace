#pragma once
// The child widget of a player on which the decoded video of one stream appears. On the CPU road
// (VideoRoad) the widget tells its stream's engine the fit it wants (its size in device pixels,
// pixel ratio and zoom; the whole picture while a fisheye layout or client analytics need it),
// and the decoding thread converts every picture straight to it: such a frame, fitted to the
// widget as it still is and wanting no enhancement, skips the pool and is painted as it came, a
// plain copy, taken as it arrives (no event of its own; such frames may wait for the repaint tick
// on their way, which paints them: BorvVideoOutTimer). Every other frame goes, with the cell's
// enhancement, dewarp, scale and analytics settings, as one task through the image-processing pool (which
// converts a fitted picture made for other settings again from the decoded picture behind it); the result
// comes back on the GUI thread and is painted at the next tick of the shared repaint timer. On the OpenGL
// road a frame whose picture stays in YUV skips the pool and is drawn by the OpenGL renderer lying on top of
// the widget (converted and enhanced there), unless the cell needs a CPU stage (fisheye layout,
// client analytics): then it goes through the pool, converted to RGB first. The OpenGL renderer
// is made with the first such frame, so that a widget that never draws with OpenGL makes no
// OpenGL context, and is deleted (its context, framebuffers and textures with it) as soon as the
// widget's picture stops being drawn by it: the picture dropped (a stopped cell, a spare one in
// the view pool) or a CPU stage switched on; the next such frame makes one again. The first
// widget shown asks the road to be found out (VideoRoad::Prepare). A
// YUV picture that comes before the road is decided is held (the latest one) until the decision
// comes, and then takes the road decided.
// The analytics overlay is shown only while the cell has client analytics. The cell's detector is
// made on the GUI thread with the first task of a play that analyses, and every task after it
// carries the same one until the analysis starts over (new settings, a new picture size,
// ResetAnlysParam): the detector keeps its last result for the next task, so a task that waited
// in the queue goes on from the frame analysed last. A result analysed for settings the cell no
// longer has (a task sent before SetAnalysisInfo changed them) shows its picture only: no boxes,
// no SigAnalysisResultUpdated.
//
// Lent frames: every frame the agent hands over comes back once through SigRecycleVideoFrame,
// as soon as none of the widget's records holds it any more: when a newer picture replaces it
// before any task or result took it (waiting for the road, or no pool to draw it), when its
// queued task is replaced or dropped, when a newer result replaces the result that holds it, when the picture is dropped
// (ResetRawImage), or, for a task that was running when the widget aborted it, when that task
// ends. A task the pool is running holds its frame like the others: a queued copy of the same
// frame that is dropped does not give it back while a worker still reads it. The widget keeps the
// set of frames it owes, so that a frame held by several of its records goes back only once.
// A running task still going when the widget is destroyed gives its frame straight back to the
// agent named by SetFrameLender; every other frame still owed goes back at destruction. The widget thus holds
// at most the current frame, the frame of its queued task, the frames of running tasks and the frame of its
// last result.
//
// GUI thread only; workers see only copies of the settings.

#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

#include "media/VideoFrameFit.h"
#include "media/VideoFrameQt.h"
#include "player/BorvVideoOutIf.h"
#include "player/imgproc/BorvImgProcParam.h"

class AcapDetectionRegion;
class BorvAnlysResultWidget;
class BorvImgProcTask;
class BorvVideoOutBase;
class MediaAgent;

class BorvVideoOutWidget : public QWidget, public BorvVideoOutIf
{
    Q_OBJECT
public:
    explicit BorvVideoOutWidget(QWidget *parent);
    ~BorvVideoOutWidget() override;

    // Makes the widgets' image-processing tasks; tests hold tasks at their start with it. Null
    // restores the plain task.
    static void SetTaskMaker(std::function<BorvImgProcTask *()> maker);

    void SetRegionInfo(const FisheyeRegionInfo &region);
    void SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped);
    void ResetAnlysParam();
    void SetCropRect(const QRect &crop);
    void SetBrightness(int value);
    void SetContrast(int value);
    void SetSaturation(int value);
    void SetSharpness(int value);
    void ResetImgEnhParam();
    void SetColorKeyOpaque() { m_colorKeyOpaque = true; }
    void SetGpuRenderVisibility(bool visible);
    // Whether a frame is drawn by the GPU renderer (skipping the pool): a picture on a GPU
    // surface always; one kept in YUV in a cell whose renderer draws and that needs no CPU stage
    // (fisheye layout, client analytics).
    bool DrawsOnGpu(const VideoFrameQt &frame) const;
    bool GetSnapshotImage(QImage &image, bool unprocessed) const;
    // Drops the picture: the widget paints black and holds no image until the next frame.
    void ResetRawImage();
    // The agent whose frames this widget shows; frames of tasks still running when the widget
    // goes are handed back to it directly, and it is told the fit the widget wants. Null when
    // the player has no engine player.
    void SetFrameLender(MediaAgent *agent);
    // The fit the widget asks its stream's pictures for (unfitted while a CPU stage needs the
    // whole picture or the widget has no size yet).
    VideoFrameFit GetWantedFit() const;

    // BorvVideoOutIf
    void UpdateBackupVideoFrame() override;
    void RepaintVideoOut() override { update(); }
    BorvVideoOutBase *GetGpuRenderer() const override { return m_gpuRenderer; }

    // The camera-analytics overlay, made (hidden) when first asked for: a cell without camera
    // analytics never shows it.
    AcapDetectionRegion *GetAcapRegion() const;
    bool IsAcapRegionMade() const { return m_acapRegion != nullptr; }
    // The client-analytics overlay, made (hidden) with the first analysis settings or when asked
    // for; until then no frame hands it anything (the settings start its drawing over).
    BorvAnlysResultWidget *GetAnlysResultWidget() const;
    bool IsAnlysResultWidgetMade() const { return m_anlysWidget != nullptr; }
    const BorvImgProcParam &GetProcParam() const { return m_lastResult; }
    const BorvImgEnhParam &GetImgEnhConfig() const { return m_enhParam; }
    const BorvImgDewarpParam &GetDewarpConfig() const { return m_dewarpParam; }
    const FisheyeRegionInfo &GetFisheyeRegionInfo() const { return m_dewarpParam.region; }
    const BorvImgAnlysParam &GetAnalysisConfig() const { return m_anlysParam; }
    const BorvImgScaleParam &GetScaleConfig() const { return m_scaleParam; }
    int GetFrameSerial() const { return m_frameSerial; }
    // What became of the frames lent to this widget since it was made: received, given back,
    // and of those given back how many a repaint tick had taken to the screen (shown) or not
    // (unshown: replaced by a newer frame first, or dropped with the picture).
    struct FrameCounts
    {
        qint64 received = 0;
        qint64 returned = 0;
        qint64 shown = 0;
        qint64 unshown = 0;
    };
    const FrameCounts &GetFrameCounts() const { return m_counts; }
    // Frames received and not yet given back.
    int GetFramesHeld() const { return m_lent.size(); }
    const VideoFrameQt &GetPaintedOutputFrame() const { return m_paintedOutFrame; }
    void FireDewarpConfigUpdated();

signals:
    void SigRegionInfoUpdated(const FisheyeRegionInfo &RegionInfo);
    void SigAnalysisResultUpdated(ImageAnalysisInfo AnlysInfo, sDetectResult AnlysResult);
    void SigFrameUpdated();
    void SigUseHwRender(bool blUseGpu);
    void SigRecycleVideoFrame(QSharedPointer<VideoFrameQt> pFrame);

public slots:
    void SlotUpdateRawVideoFrame(QSharedPointer<VideoFrameQt> pRawVdoFrm);
    void SlotUpdateProcessResult(const BorvImgProcParam &ImgProcParam);
    void SlotUpdateRegionInfo(const FisheyeRegionInfo &RegionInfo);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SendImageProcessTask();
    // Makes the OpenGL renderer when a frame to be drawn by it arrives and there is none yet.
    void EnsureGpuRenderer(const VideoFrameQt &frame);
    // Sets the scale parameters' target from the widget's size and pixel ratio and tells the
    // agent the fit wanted when it changed.
    void UpdateFrameFit();
    // A frame fitted by the decoding thread to the widget as it is, wanting nothing more.
    bool IsReadyToPaint(const VideoFrameQt &frame) const;
    // Tells the agent whether its frames may wait for the repaint tick on their way (while the
    // widget paints them as they come, the tick is when they show anyway), when that changed.
    void TellFramesMayWait(bool mayWait);
    // Hands `p` back to the widget from the event loop, as a pool result would come.
    void DeliverDirect(const BorvImgProcParam &p);
    // Shows the GPU renderer when the current frame is drawn by it, hides it otherwise; a hidden
    // OpenGL renderer is released (ReleaseGpuRenderer).
    void UpdateGpuRenderVisibility();
    // Replaces the OpenGL renderer by the plain form, with what it holds of OpenGL.
    void ReleaseGpuRenderer();
    void RemoveTaskAndRecycleFrame();
    // Aborts the widget's running task; its frame comes back when the task ends.
    void AbortRunningTask();
    bool CopyDewarpPosMap(BorvImgDewarpParam &dst);
    void UpdateDewarpSubrgnInfo();
    void UpdateAnlysResultWidgetImgSize();
    void RegisterRepaint();
    void GiveBack(const QSharedPointer<VideoFrameQt> &frame);
    // Gives the frame back unless a record still holds it: the current frame, the last result,
    // or a task handed to the pool (queued or running) other than `dropped`.
    void GiveBackUnlessHeld(const QSharedPointer<VideoFrameQt> &frame, const BorvImgProcTask *dropped);

    BorvAnlysResultWidget *m_anlysWidget = nullptr;
    AcapDetectionRegion *m_acapRegion = nullptr;
    BorvVideoOutBase *m_gpuRenderer = nullptr;
    int m_frameSerial = -1;
    VideoFrameQt m_curFrame;
    QSharedPointer<VideoFrameQt> m_rawFrame;
    BorvImgEnhParam m_enhParam;
    BorvImgDewarpParam m_dewarpParam;
    BorvImgScaleParam m_scaleParam;
    BorvImgAnlysParam m_anlysParam;
    BorvImgProcParam m_lastResult;
    VideoFrameQt m_paintedDewarpFrame;
    VideoFrameQt m_paintedOutFrame;
    BorvImgScaleParam m_paintedScaleParam;
    bool m_colorKeyOpaque = false;
    // The tasks handed to the pool that may still be queued or running.
    QList<QWeakPointer<BorvImgProcTask>> m_sentTasks;
    // The frames of results handed over through the event loop (DeliverDirect) not taken yet.
    QList<QSharedPointer<VideoFrameQt>> m_directResults;
    QPointer<MediaAgent> m_lender;
    // Frames received and not yet given back.
    QSet<QSharedPointer<VideoFrameQt>> m_lent;
    // The frames of m_lent that a repaint tick took to the screen.
    QSet<QSharedPointer<VideoFrameQt>> m_shown;
    FrameCounts m_counts;
    // Counts the ResetRawImage calls: GPU-road results made before the latest one are stale.
    quint64 m_resetGeneration = 0;
    // Set while a ready picture is taken straight from SendImageProcessTask: one sent while it is
    // taken goes through the event loop.
    bool m_delivering = false;
    // A YUV picture came before the road was decided (VideoRoad): it is sent when SigDecided comes.
    bool m_waitingForRoad = false;
    // The fit last told to the agent.
    VideoFrameFit m_toldFit;
    bool m_fitTold = false;
    // Whether the agent's frames may wait for the repaint tick, as last told to it.
    bool m_toldMayWait = false;
    bool m_mayWaitTold = false;
};
