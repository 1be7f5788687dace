#include "player/BorvVideoOutWidget.h"

#include <algorithm>

#include <QPainter>
#include <QResizeEvent>
#include <QStackedLayout>

#include <cmath>

#include "core/JournalDefs.h"
#include "core/JournalSender.h"
#include "core/VideoRoad.h"
#include "media/GpuImgYuv.h"
#include "media/MediaAgent.h"
#include "player/AcapDetectionRegion.h"
#include "player/BorvAnlysResultWidget.h"
#include "player/BorvVideoOutBase.h"
#include "player/BorvVideoOutTimer.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgEnhUtils.h"
#include "player/imgproc/BorvImgPaintUtils.h"
#include "player/imgproc/BorvImgProcTask.h"
#include "player/imgproc/BorvImgProcThreadPool.h"
#include "player/imgproc/BorvImgScaleUtils.h"

namespace BorvVideoOutWidgetFile {

bool SameAnlysSettings(const ImageAnalysisInfo &a, const ImageAnalysisInfo &b)
{
    return a.analyticsType == b.analyticsType && a.analyticsSens == b.analyticsSens &&
           a.analyticsDirection == b.analyticsDirection && a.analyticsDwellTime == b.analyticsDwellTime &&
           a.analyticsObjSize == b.analyticsObjSize && a.analyticsRegion == b.analyticsRegion &&
           a.interval == b.interval;
}

std::function<BorvImgProcTask *()> &TaskMaker()
{
    static std::function<BorvImgProcTask *()> maker;
    return maker;
}

}  // namespace BorvVideoOutWidgetFile
using namespace BorvVideoOutWidgetFile;

void BorvVideoOutWidget::SetTaskMaker(std::function<BorvImgProcTask *()> maker)
{
    TaskMaker() = std::move(maker);
}

BorvVideoOutWidget::BorvVideoOutWidget(QWidget *parent) : QWidget(parent)
{
    BorvImgProcParam::RegisterMetaType();
    VideoFrameQt::RegisterMetaType();
    // The plain form until a frame for the OpenGL renderer arrives (EnsureGpuRenderer).
    m_gpuRenderer = new BorvVideoOutBase(this);

    auto *layout = new QStackedLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setStackingMode(QStackedLayout::StackAll);
    m_gpuRenderer->SetVisible(false);

    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A picture kept in YUV that came before the road was found out waits for the answer
    // (SendImageProcessTask), then takes the road decided.
    connect(VideoRoad::Instance(), &VideoRoad::SigDecided, this, [this] {
        if (!m_waitingForRoad) {
            return;
        }
        m_waitingForRoad = false;
        EnsureGpuRenderer(m_curFrame);
        UpdateGpuRenderVisibility();
        SendImageProcessTask();
    });
}

BorvVideoOutWidget::~BorvVideoOutWidget()
{
    if (BorvVideoOutTimer *timer = BorvVideoOutTimer::GetInstance()) {
        timer->UnregVideoOut(this);
    }
    AbortRunningTask();
    RemoveTaskAndRecycleFrame();
    // A task still running keeps its frame until it ends; it then goes straight to the agent.
    // Every other frame the widget still owes goes back now.
    QSet<QSharedPointer<VideoFrameQt>> running;
    for (const QWeakPointer<BorvImgProcTask> &weak : qAsConst(m_sentTasks)) {
        const QSharedPointer<BorvImgProcTask> task = weak.toStrongRef();
        if (!task) {
            continue;
        }
        disconnect(task.data(), nullptr, this, nullptr);
        const QSharedPointer<VideoFrameQt> frame = task->GetImgProcParam().rawFrame;
        if (m_lent.contains(frame)) {
            running.insert(frame);
            if (m_lender) {
                connect(task.data(), &BorvImgProcTask::SigTaskAborted, m_lender.data(),
                        &MediaAgent::SlotRecycleVideoFrame);
            }
        }
    }
    const QSet<QSharedPointer<VideoFrameQt>> owed = m_lent - running;
    for (const QSharedPointer<VideoFrameQt> &frame : owed) {
        GiveBack(frame);
    }
    delete m_gpuRenderer;
}

void BorvVideoOutWidget::GiveBack(const QSharedPointer<VideoFrameQt> &frame)
{
    // A frame goes back once, however many of the widget's records held it.
    if (frame && m_lent.remove(frame)) {
        ++m_counts.returned;
        if (m_shown.remove(frame)) {
            ++m_counts.shown;
        } else {
            ++m_counts.unshown;
        }
        emit SigRecycleVideoFrame(frame);
    }
}

void BorvVideoOutWidget::GiveBackUnlessHeld(const QSharedPointer<VideoFrameQt> &frame,
                                            const BorvImgProcTask *dropped)
{
    if (!frame || frame == m_rawFrame || frame == m_lastResult.rawFrame || m_directResults.contains(frame)) {
        return;
    }
    for (const QWeakPointer<BorvImgProcTask> &weak : qAsConst(m_sentTasks)) {
        const QSharedPointer<BorvImgProcTask> task = weak.toStrongRef();
        if (task && task.data() != dropped && task->GetImgProcParam().rawFrame == frame) {
            return;
        }
    }
    GiveBack(frame);
}

void BorvVideoOutWidget::SetFrameLender(MediaAgent *agent)
{
    m_lender = agent;
    m_fitTold = false;
    m_mayWaitTold = false;
    UpdateFrameFit();
}

void BorvVideoOutWidget::TellFramesMayWait(bool mayWait)
{
    if (m_lender && (!m_mayWaitTold || mayWait != m_toldMayWait)) {
        m_lender->SetFramesMayWait(mayWait);
        m_toldMayWait = mayWait;
        m_mayWaitTold = true;
    }
}

VideoFrameFit BorvVideoOutWidget::GetWantedFit() const
{
    if (m_dewarpParam.region.type != -1 || m_anlysParam.info.analyticsType != 0 ||
        m_scaleParam.targetSize.width() <= 0 || m_scaleParam.targetSize.height() <= 0) {
        return VideoFrameFit();
    }
    return BorvImgScaleUtils::FitOf(m_scaleParam);
}

void BorvVideoOutWidget::UpdateFrameFit()
{
    const qreal ratio = devicePixelRatioF();
    if (width() > 0 && height() > 0) {
        // Rounded up: the picture covers the widget, which paints nothing under it.
        m_scaleParam.targetSize = QSize(static_cast<int>(std::ceil(width() * ratio)),
                                        static_cast<int>(std::ceil(height() * ratio)));
    }
    m_scaleParam.pixelRatio = ratio;
    const VideoFrameFit fit = GetWantedFit();
    if (m_lender && (!m_fitTold || fit != m_toldFit)) {
        m_lender->SetFrameFit(fit);
        m_toldFit = fit;
        m_fitTold = true;
    }
}

// The two overlays lie over the whole widget in its layout, the client-analytics overlay on top,
// the camera-analytics one under it and a renderer added since under both, whichever is made
// first. Both start hidden (the layout shows the first widget it is given).
BorvAnlysResultWidget *BorvVideoOutWidget::GetAnlysResultWidget() const
{
    if (!m_anlysWidget) {
        auto *self = const_cast<BorvVideoOutWidget *>(this);
        self->m_anlysWidget = new BorvAnlysResultWidget(self);
        static_cast<QStackedLayout *>(self->layout())->addWidget(m_anlysWidget);
        // Shown while the cell has client analytics (SetAnalysisInfo): a shown overlay is painted
        // again with every picture under it, even drawing nothing.
        m_anlysWidget->hide();
        m_anlysWidget->raise();
    }
    return m_anlysWidget;
}

AcapDetectionRegion *BorvVideoOutWidget::GetAcapRegion() const
{
    if (!m_acapRegion) {
        auto *self = const_cast<BorvVideoOutWidget *>(this);
        self->m_acapRegion = new AcapDetectionRegion(self);
        static_cast<QStackedLayout *>(self->layout())->addWidget(m_acapRegion);
        m_acapRegion->hide();
        if (m_anlysWidget) {
            m_acapRegion->stackUnder(m_anlysWidget);
        } else {
            m_acapRegion->raise();
        }
    }
    return m_acapRegion;
}

void BorvVideoOutWidget::EnsureGpuRenderer(const VideoFrameQt &frame)
{
    // Only a picture kept in YUV asks for it, and only the OpenGL road keeps pictures in YUV; a
    // cell with a CPU stage (fisheye layout, client analytics) has its pictures converted there.
    if (m_gpuRenderer->GetWidget() || !dynamic_cast<const GpuImgYuv *>(frame.m_gpuImg.data()) ||
        m_dewarpParam.region.type != -1 || m_anlysParam.info.analyticsType != 0 ||
        !VideoRoad::Instance()->IsDecided() || VideoRoad::Instance()->Get().road != VideoRoad::ROAD_OPENGL) {
        return;
    }
    BorvVideoOutBase *renderer = BorvVideoOutBase::GetVideoOutWidget(this);
    if (!renderer->GetWidget()) {
        delete renderer;
        return;
    }
    const bool visible = !m_gpuRenderer->IsHidden();
    delete m_gpuRenderer;
    m_gpuRenderer = renderer;
    if (auto *stack = qobject_cast<QStackedLayout *>(layout())) {
        stack->addWidget(renderer->GetWidget());
    }
    m_gpuRenderer->SetVisible(visible);
}

bool BorvVideoOutWidget::IsReadyToPaint(const VideoFrameQt &frame) const
{
    return frame.IsFitted() && !frame.IsGpuImg() && frame.m_fit == GetWantedFit() &&
           !BorvImgEnhUtils::IsEnhancementNeeded(m_enhParam);
}

void BorvVideoOutWidget::DeliverDirect(const BorvImgProcParam &p)
{
    // Handed over from the event loop, as a pool result would be; a result made before the
    // picture was dropped (ResetRawImage) only gives its frame back.
    const quint64 generation = m_resetGeneration;
    m_directResults.append(p.rawFrame);
    QMetaObject::invokeMethod(
        this,
        [this, p, generation] {
            m_directResults.removeOne(p.rawFrame);
            if (generation != m_resetGeneration) {
                GiveBackUnlessHeld(p.rawFrame, nullptr);
                return;
            }
            SlotUpdateProcessResult(p);
        },
        Qt::QueuedConnection);
}

void BorvVideoOutWidget::SlotUpdateRawVideoFrame(QSharedPointer<VideoFrameQt> pRawVdoFrm)
{
    const QSharedPointer<VideoFrameQt> previous = m_rawFrame;
    m_rawFrame = pRawVdoFrm;
    if (pRawVdoFrm && !m_lent.contains(pRawVdoFrm)) {
        m_lent.insert(pRawVdoFrm);
        ++m_counts.received;
    }
    bool sizeChanged = true;
    if (pRawVdoFrm) {
        sizeChanged = GpuImgYuv::FrameSize(*pRawVdoFrm) != GpuImgYuv::FrameSize(m_curFrame);
        m_curFrame = *pRawVdoFrm;
    } else {
        m_curFrame = VideoFrameQt();
    }
    UpdateGpuRenderVisibility();
    if (m_curFrame.IsValid()) {
        m_frameSerial = m_frameSerial >= 65535 ? 0 : m_frameSerial + 1;
    } else {
        m_frameSerial = -1;
    }
    if (sizeChanged) {
        UpdateDewarpSubrgnInfo();
        CopyDewarpPosMap(m_dewarpParam);
        FireDewarpConfigUpdated();
        m_anlysParam.detection.reset();
    }
    SendImageProcessTask();
    // The picture it replaced goes back unless a task or the result shown still holds it: one
    // that went to no task (waiting for the road, or no image-processing pool to draw it) was
    // held by nothing else, and kept, such frames took the engine's whole pool one by one until
    // its decoder stopped for good.
    if (previous != m_rawFrame) {
        GiveBackUnlessHeld(previous, nullptr);
    }
    emit SigFrameUpdated();
}

void BorvVideoOutWidget::SendImageProcessTask()
{
    RemoveTaskAndRecycleFrame();
    if (!m_rawFrame || !m_rawFrame->IsValid()) {
        return;
    }
    if (!m_anlysParam.detection && BorvImgAnlysUtils::IsAnlysNeeded(m_anlysParam)) {
        // Made here, not by the first task that runs: every task of the play then shares it, in
        // the order they run, also those sent before the first result comes back.
        BorvImgAnlysUtils::InitDetection(m_anlysParam);
    }
    BorvImgProcParam p;
    p.frameSerial = static_cast<quint32>(m_frameSerial);
    p.rawFrame = m_rawFrame;
    p.srcFrame = m_curFrame;
    p.enhFrame = m_lastResult.enhFrame;
    p.dewarpFrame = m_lastResult.dewarpFrame;
    p.outFrame = m_lastResult.outFrame;
    p.anlysResult = m_lastResult.anlysResult;
    p.enhParam = m_enhParam;
    p.dewarpParam = m_dewarpParam;
    p.scaleParam = m_scaleParam;
    p.anlysParam = m_anlysParam;
    const bool sameFrame = p.frameSerial == m_lastResult.frameSerial;
    p.enhParam.SetEnhanced(sameFrame && p.enhParam == m_lastResult.enhParam);
    p.dewarpParam.upToDate = sameFrame && p.dewarpParam == m_lastResult.dewarpParam;
    p.scaleParam.upToDate = sameFrame && p.scaleParam == m_lastResult.scaleParam;
    p.anlysParam.upToDate = sameFrame && p.anlysParam == m_lastResult.anlysParam;

    // Until the road is decided a YUV picture has none: the OpenGL renderer is made only on the
    // OpenGL road, and the pool's conversion would be the CPU road's. It is sent when the answer
    // comes (SigDecided); a newer picture replaces it meanwhile. A widget not shown yet has not
    // asked for the road: asked here, it may be decided at once (no OpenGL to find out about).
    m_waitingForRoad = false;
    if (!m_gpuRenderer->GetWidget() && dynamic_cast<const GpuImgYuv *>(m_rawFrame->m_gpuImg.data()) &&
        !VideoRoad::Instance()->IsDecided()) {
        VideoRoad::Instance()->Prepare();
        if (!VideoRoad::Instance()->IsDecided()) {
            m_waitingForRoad = true;
            return;
        }
        EnsureGpuRenderer(m_curFrame);
        UpdateGpuRenderVisibility();
    }
    const bool ready = IsReadyToPaint(*m_rawFrame);
    TellFramesMayWait(ready);
    if (DrawsOnGpu(*m_rawFrame) || ready) {
        // Drawn by the OpenGL renderer, or already the picture to paint: no stage to run.
        p.enhFrame = p.srcFrame;
        p.dewarpFrame = p.srcFrame;
        p.outFrame = p.srcFrame;
        if (ready && !m_delivering) {
            // A picture to paint as it came (no dewarp, no analytics: taking it asks for no
            // other task) is taken at once, without another event per frame.
            m_delivering = true;
            SlotUpdateProcessResult(p);
            m_delivering = false;
        } else {
            DeliverDirect(p);
        }
        return;
    }
    BorvImgProcThreadPool *pool = BorvImgProcThreadPool::GetInstance();
    if (!pool) {
        VTRY_LOG(LOG_CATEG_BORVBASEVIEW, LOG_LEVEL_DEBUG,
                 "No image-processing pool: picture %d is not drawn.", m_frameSerial);
        return;
    }
    BorvImgProcTask *task = TaskMaker() ? TaskMaker()() : new BorvImgProcTask();
    task->SetImgProcParam(p);
    connect(task, &BorvImgProcTask::SigImageProcessed, this, &BorvVideoOutWidget::SlotUpdateProcessResult);
    connect(task, &BorvImgProcTask::SigTaskAborted, this, [this, task](QSharedPointer<VideoFrameQt> frame) {
        // The frame of an aborted task, unless it is still shown or to be processed.
        GiveBackUnlessHeld(frame, task);
    });
    QSharedPointer<BorvImgProcTask> shared(task, &QObject::deleteLater);
    m_sentTasks.erase(std::remove_if(m_sentTasks.begin(), m_sentTasks.end(),
                                     [](const QWeakPointer<BorvImgProcTask> &t) { return t.isNull(); }),
                      m_sentTasks.end());
    m_sentTasks.append(shared);
    pool->EnqueueTask(this, shared);
}

void BorvVideoOutWidget::RemoveTaskAndRecycleFrame()
{
    BorvImgProcThreadPool *pool = BorvImgProcThreadPool::GetInstance();
    if (!pool) {
        return;
    }
    const QSharedPointer<BorvImgProcTask> task = pool->RemoveQueuedTask(this);
    if (!task) {
        return;
    }
    disconnect(task.data(), nullptr, this, nullptr);
    // The running task may be reading the same frame (sent again for new settings).
    GiveBackUnlessHeld(task->GetImgProcParam().rawFrame, task.data());
}

void BorvVideoOutWidget::AbortRunningTask()
{
    if (BorvImgProcThreadPool *pool = BorvImgProcThreadPool::GetInstance()) {
        pool->AbortTask(this);
    }
}

void BorvVideoOutWidget::SlotUpdateProcessResult(const BorvImgProcParam &ImgProcParam)
{
    // A task sent before the cell's analysis settings changed (it was running, or its result was
    // on its way) analysed for the old ones: its picture is shown, its analysis neither drawn,
    // handed to the next task nor reported.
    const bool staleAnalysis = !SameAnlysSettings(ImgProcParam.anlysParam.info, m_anlysParam.info);
    const QSharedPointer<VideoFrameQt> previous = m_lastResult.rawFrame;
    m_lastResult = ImgProcParam;
    if (staleAnalysis) {
        m_lastResult.anlysResult.Reset();
    }
    if (previous != m_lastResult.rawFrame) {
        GiveBackUnlessHeld(previous, nullptr);
    }
    if (CopyDewarpPosMap(m_dewarpParam)) {
        FireDewarpConfigUpdated();
        RegisterRepaint();
        SendImageProcessTask();
    } else {
        RegisterRepaint();
        if (!staleAnalysis) {
            emit SigAnalysisResultUpdated(m_lastResult.anlysParam.info, m_lastResult.anlysResult);
        }
    }
}

bool BorvVideoOutWidget::CopyDewarpPosMap(BorvImgDewarpParam &dst)
{
    const BorvImgDewarpParam &src = m_lastResult.dewarpParam;
    const QSize cur = GpuImgYuv::FrameSize(m_curFrame);
    const QSize last = GpuImgYuv::FrameSize(m_lastResult.srcFrame);
    const bool ok = dst.region.type != -1 && src.region.type != -1 && !cur.isEmpty() && !last.isEmpty() &&
                    cur == last && dst.outputSize == src.outputSize &&
                    dst.region.param == src.region.param && dst.region.mountType == src.region.mountType &&
                    dst.region.type == src.region.type &&
                    dst.region.subregions.size() == src.region.subregions.size();
    // Panes are read before they are written: a write access detaches the list, which the last
    // task sent shares, into a copy of every pane; this runs for every result, also for the
    // empty list of a cell that dewarps nothing.
    QList<FisheyeSubregionInfo> &panes = dst.region.subregions;
    if (!ok) {
        for (int i = 0; i < panes.size(); ++i) {
            if (panes.at(i).posMap || panes.at(i).posMapReady) {
                FisheyeSubregionInfo &sub = panes[i];
                sub.posMap.reset();
                sub.posMapReady = false;
            }
        }
        return false;
    }
    bool changed = false;
    const int mount = dst.region.mountType;
    for (int i = 0; i < panes.size(); ++i) {
        const FisheyeSubregionInfo &d = panes.at(i);
        const FisheyeSubregionInfo &s = src.region.subregions.at(i);
        const bool panoramic = BorvImgDewarpUtils::IsSubregionPanoramic360(mount, d.type) &&
                               BorvImgDewarpUtils::IsSubregionPanoramic360(mount, s.type) &&
                               d.rect.size() == s.rect.size();
        if ((!panoramic && !(d == s)) || (d.posMap == s.posMap && d.posMapReady == s.posMapReady)) {
            continue;
        }
        FisheyeSubregionInfo &written = panes[i];
        written.posMap = s.posMap;
        written.posMapReady = s.posMapReady;
        changed = true;
    }
    return changed;
}

void BorvVideoOutWidget::SetRegionInfo(const FisheyeRegionInfo &region)
{
    m_dewarpParam.region = region;
    UpdateFrameFit();
    UpdateGpuRenderVisibility();
    UpdateDewarpSubrgnInfo();
    CopyDewarpPosMap(m_dewarpParam);
    FireDewarpConfigUpdated();
    SendImageProcessTask();
}

void BorvVideoOutWidget::SlotUpdateRegionInfo(const FisheyeRegionInfo &RegionInfo)
{
    if (!(RegionInfo == m_dewarpParam.region)) {
        SetRegionInfo(RegionInfo);
    }
}

void BorvVideoOutWidget::UpdateDewarpSubrgnInfo()
{
    const QSize frameSize = GpuImgYuv::FrameSize(m_curFrame);
    if (frameSize.isEmpty()) {
        m_dewarpParam.outputSize = QSize(0, 0);
        for (FisheyeSubregionInfo &sub : m_dewarpParam.region.subregions) {
            sub.posMap.reset();
            sub.posMapReady = false;
        }
        return;
    }
    const FisheyeRegionInfo &region = m_dewarpParam.region;
    m_dewarpParam.outputSize =
        BorvImgDewarpUtils::GetDstImgSize(frameSize, region.mountType, region.type);
    for (int i = 0; i < m_dewarpParam.region.subregions.size(); ++i) {
        FisheyeSubregionInfo &sub = m_dewarpParam.region.subregions[i];
        BorvImgDewarpUtils::GetSubregionRect(sub.rect, sub.type, region.type, i, m_dewarpParam.outputSize);
    }
}

void BorvVideoOutWidget::FireDewarpConfigUpdated()
{
    if (!GpuImgYuv::FrameSize(m_curFrame).isEmpty()) {
        emit SigRegionInfoUpdated(m_dewarpParam.region);
    }
}

void BorvVideoOutWidget::SetAnalysisInfo(const ImageAnalysisInfo &info, bool analyseDewarped)
{
    if (!SameAnlysSettings(m_anlysParam.info, info)) {
        // A detector of the new settings learns the scene afresh (made with the next task), and
        // from no result: the last one is the old detector's, whose boxes the next task would
        // hand back unanalysed while the gate counts from the old analysis.
        m_anlysParam.detection.reset();
        m_lastResult.anlysResult.Reset();
    }
    m_anlysParam.info = info;
    m_anlysParam.analyseDewarped = analyseDewarped;
    // Made with the first analysis settings, which start its drawing over.
    GetAnlysResultWidget()->SetRenderConfig(info.analyticsFrame, info.analyticsLine,
                                            info.analyticsVirtualFence);
    m_anlysWidget->setVisible(info.analyticsType != 0);
    UpdateFrameFit();
    UpdateGpuRenderVisibility();
    SendImageProcessTask();
}

void BorvVideoOutWidget::ResetAnlysParam()
{
    m_anlysParam.detection.reset();
    m_lastResult.anlysResult.Reset();
    UpdateAnlysResultWidgetImgSize();
    m_curFrame.m_pts = 0;
    AbortRunningTask();
    SendImageProcessTask();
}

void BorvVideoOutWidget::UpdateAnlysResultWidgetImgSize()
{
    if (!m_anlysWidget) {
        return;  // nothing of it shows before the first analysis settings, which start it over
    }
    const BorvImgAnlysParam &anlys = m_lastResult.anlysParam;
    const QImage &image = anlys.analyseDewarped ? m_lastResult.dewarpFrame.m_image : m_lastResult.srcFrame.m_image;
    m_anlysWidget->SetAnalyzedImgSize(image.size());
}

void BorvVideoOutWidget::SetCropRect(const QRect &crop)
{
    // The player applies its crop again on every resize, which already asked for a picture.
    if (crop == QRect(QPoint(m_scaleParam.cropLeft, m_scaleParam.cropTop),
                      QPoint(m_scaleParam.cropRight, m_scaleParam.cropBottom))) {
        return;
    }
    m_scaleParam.cropLeft = crop.left();
    m_scaleParam.cropTop = crop.top();
    m_scaleParam.cropRight = crop.right();
    m_scaleParam.cropBottom = crop.bottom();
    UpdateFrameFit();
    SendImageProcessTask();
}

void BorvVideoOutWidget::SetBrightness(int value)
{
    m_enhParam.SetBrightness(value);
}

void BorvVideoOutWidget::SetContrast(int value)
{
    m_enhParam.SetContrast(value);
}

void BorvVideoOutWidget::SetSaturation(int value)
{
    m_enhParam.SetSaturation(value);
}

void BorvVideoOutWidget::SetSharpness(int value)
{
    m_enhParam.SetSharpness(value);
}

void BorvVideoOutWidget::ResetImgEnhParam()
{
    m_enhParam.Reset();
}

bool BorvVideoOutWidget::DrawsOnGpu(const VideoFrameQt &frame) const
{
    if (!frame.IsGpuImg()) {
        return false;
    }
    // A picture on a GPU surface has no other road.
    if (!dynamic_cast<const GpuImgYuv *>(frame.m_gpuImg.data())) {
        return true;
    }
    // One kept in YUV in main memory takes the CPU road in a cell with a CPU stage (fisheye
    // layout, client analytics) or whose renderer cannot draw (no OpenGL).
    return m_gpuRenderer->GetWidget() && m_dewarpParam.region.type == -1 && m_anlysParam.info.analyticsType == 0;
}

void BorvVideoOutWidget::UpdateGpuRenderVisibility()
{
    // A CPU stage switched off: the current picture is drawn by a renderer made now.
    EnsureGpuRenderer(m_curFrame);
    const bool gpu = DrawsOnGpu(m_curFrame);
    if (m_gpuRenderer->IsHidden() == gpu) {
        SetGpuRenderVisibility(gpu);
    }
    if (!gpu) {
        ReleaseGpuRenderer();
    }
}

void BorvVideoOutWidget::ReleaseGpuRenderer()
{
    if (!m_gpuRenderer->GetWidget()) {
        return;
    }
    // Hidden, it draws nothing; its context, framebuffers and textures go with it rather than
    // wait for the cell's next YUV picture, which makes a renderer again.
    BorvVideoOutBase *plain = new BorvVideoOutBase(this);
    plain->SetVisible(!m_gpuRenderer->IsHidden());
    delete m_gpuRenderer;
    m_gpuRenderer = plain;
}

void BorvVideoOutWidget::SetGpuRenderVisibility(bool visible)
{
    m_gpuRenderer->SetVisible(visible);
    emit SigUseHwRender(visible);
}

bool BorvVideoOutWidget::GetSnapshotImage(QImage &image, bool unprocessed) const
{
    if (m_lastResult.rawFrame && m_lastResult.rawFrame->IsGpuImg()) {
        image = m_lastResult.rawFrame->GetSnapshotImg();
    } else if (unprocessed) {
        image = m_lastResult.srcFrame.GetSnapshotImg();
    } else if (m_lastResult.srcFrame.IsFitted() &&
               BorvImgEnhUtils::IsEnhancementNeeded(m_lastResult.enhParam)) {
        // The enhanced picture is the cell's; the snapshot is enhanced at the picture's own size.
        VideoFrameQt whole = m_lastResult.srcFrame;
        whole.m_image = m_lastResult.srcFrame.GetSnapshotImg();
        whole.m_fit = VideoFrameFit();
        VideoFrameQt enhanced;
        BorvImgEnhUtils::ProcessImage(enhanced, whole, m_lastResult.enhParam);
        image = enhanced.m_image;
    } else {
        image = m_lastResult.dewarpFrame.GetSnapshotImg();
    }
    return !image.isNull();
}

void BorvVideoOutWidget::ResetRawImage()
{
    ++m_resetGeneration;
    SlotUpdateRawVideoFrame({});
    m_lastResult.frameSerial = BorvImgProcParam::kNoFrame;
    m_lastResult.srcFrame.Reset();
    m_lastResult.srcFrame.m_image = QImage();
    m_lastResult.enhFrame = VideoFrameQt();
    m_lastResult.dewarpFrame = VideoFrameQt();
    m_lastResult.outFrame = VideoFrameQt();
    m_lastResult.anlysResult.Reset();
    // A stopped cell (also a spare one waiting in the view pool for a later layout) keeps no
    // picture: what it painted goes now rather than at the next repaint tick, so that nothing of
    // its old camera is held meanwhile or shown when the cell is taken for another.
    m_paintedDewarpFrame = VideoFrameQt();
    m_paintedOutFrame = VideoFrameQt();
    m_paintedScaleParam = BorvImgScaleParam();
    UpdateAnlysResultWidgetImgSize();
    // The last result no longer shows its frame: it goes back now rather than never.
    if (m_lastResult.rawFrame) {
        const QSharedPointer<VideoFrameQt> frame = m_lastResult.rawFrame;
        m_lastResult.rawFrame.reset();
        GiveBack(frame);
    }
    RegisterRepaint();
    AbortRunningTask();
    RemoveTaskAndRecycleFrame();
    SetGpuRenderVisibility(false);
}

void BorvVideoOutWidget::RegisterRepaint()
{
    if (BorvVideoOutTimer *timer = BorvVideoOutTimer::GetInstance()) {
        timer->RegVideoOut(this);
    }
}

void BorvVideoOutWidget::UpdateBackupVideoFrame()
{
    if (m_lastResult.rawFrame && m_lent.contains(m_lastResult.rawFrame)) {
        m_shown.insert(m_lastResult.rawFrame);
    }
    m_paintedDewarpFrame = m_lastResult.dewarpFrame;
    m_paintedOutFrame = m_lastResult.outFrame;
    m_paintedScaleParam = m_lastResult.scaleParam;
    UpdateAnlysResultWidgetImgSize();
    if (!m_anlysWidget) {
        return;
    }
    const sDetectResult &result = m_lastResult.anlysResult;
    // A frame without a result hands over empty lists (the result was reset).
    m_anlysWidget->SetDetectionFrame(result.objectRects);
    m_anlysWidget->SetPathTracking(result.blobs);
    if (const QSharedPointer<Detection> &detection = m_lastResult.anlysParam.detection) {
        m_anlysWidget->SetVirtualZone(detection->GetDetectionQuad(), detection->IsSetZoneDone());
    }
}

void BorvVideoOutWidget::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (!m_gpuRenderer->IsHidden()) {
        return;
    }
    if (!qFuzzyCompare(devicePixelRatioF(), m_scaleParam.pixelRatio)) {
        // Moved to a screen of another pixel ratio: pictures follow from now on.
        UpdateFrameFit();
    }
    QPainter painter(this);
    if (m_paintedOutFrame.m_image.isNull()) {
        painter.fillRect(0, 0, width(), height(), QColor("#000000"));
        return;
    }
    if (m_scaleParam == m_paintedScaleParam) {
        BorvImgPaintUtils::PaintOpaque(painter, m_paintedOutFrame.m_image);
        return;
    }
    if (m_paintedDewarpFrame.m_image.isNull()) {
        painter.fillRect(0, 0, width(), height(), QColor("#000000"));
        return;
    }
    m_paintedScaleParam = m_scaleParam;
    BorvImgScaleUtils::ProcessImage(m_paintedOutFrame, m_paintedDewarpFrame, m_paintedScaleParam);
    BorvImgPaintUtils::PaintOpaque(painter, m_paintedOutFrame.m_image);
}

void BorvVideoOutWidget::resizeEvent(QResizeEvent *event)
{
    Q_UNUSED(event);
    UpdateFrameFit();
    SendImageProcessTask();
}

void BorvVideoOutWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The first cell shown starts finding out how video is drawn; its stream's decoder will ask.
    VideoRoad::Instance()->Prepare();
    UpdateFrameFit();
}
