#include "player/imgproc/BorvImgProcTask.h"

#include "media/GpuImgYuv.h"
#include "player/analysis/BorvImgAnlysUtils.h"
#include "player/imgproc/BorvImgDewarpUtils.h"
#include "player/imgproc/BorvImgEnhUtils.h"
#include "player/imgproc/BorvImgScaleUtils.h"

BorvImgProcTask::BorvImgProcTask() = default;
BorvImgProcTask::~BorvImgProcTask() = default;

void BorvImgProcTask::SetImgProcParam(const BorvImgProcParam &param)
{
    m_param = param;
}

void BorvImgProcTask::Run()
{
    BorvImgProcParam &p = m_param;
    if (p.srcFrame.IsGpuImg()) {
        // A picture on a GPU surface is drawn by the GPU renderer and skips the stages; one kept
        // in its YUV planes in main memory comes here for a CPU stage (fisheye, analytics) or a
        // cell without a GPU renderer, and is converted to RGB once.
        auto *yuv = dynamic_cast<GpuImgYuv *>(p.srcFrame.m_gpuImg.data());
        if (!yuv) {
            return;
        }
        if (p.srcFrame.m_image.isNull()) {
            p.srcFrame.m_image = yuv->GetSnapshotImg();
        }
        if (p.srcFrame.m_image.isNull()) {
            return;
        }
    }
    if (p.srcFrame.IsFitted()) {
        // Fitted by the decoding thread to the cell as it was then. Enhancement works on the
        // cell's picture, fisheye dewarping and analytics on the whole one: a picture made for
        // anything else is converted again from the decoded picture behind it.
        const bool whole = p.dewarpParam.region.type != -1 || p.anlysParam.info.analyticsType != 0;
        const VideoFrameFit want = whole ? VideoFrameFit() : BorvImgScaleUtils::FitOf(p.scaleParam);
        if (p.srcFrame.m_fit != want) {
            if (!BorvImgScaleUtils::Refit(p.srcFrame, want)) {
                return;
            }
            p.enhParam.SetEnhanced(false);
        }
    }
    if (!p.enhParam.IsEnhanced()) {
        BorvImgEnhUtils::ProcessImage(p.enhFrame, p.srcFrame, p.enhParam);
        p.dewarpParam.upToDate = false;
    }
    if (!p.dewarpParam.upToDate) {
        BorvImgDewarpUtils::ProcessImage(p.dewarpFrame, p.enhFrame, p.dewarpParam);
        p.scaleParam.upToDate = false;
    }
    if (!p.scaleParam.upToDate) {
        BorvImgScaleUtils::ProcessImage(p.outFrame, p.dewarpFrame, p.scaleParam);
    }
    if (!p.anlysParam.upToDate) {
        BorvImgAnlysUtils::ProcessImage(p.anlysResult, p.anlysParam.analyseDewarped ? p.dewarpFrame : p.srcFrame,
                                        p.anlysParam);
    }
}

void BorvImgProcTask::FireImageProcessed()
{
    if (!m_abort) {
        emit SigImageProcessed(m_param);
    } else {
        emit SigTaskAborted(m_param.rawFrame);
    }
}
