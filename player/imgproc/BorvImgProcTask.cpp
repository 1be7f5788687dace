#include "player/imgproc/BorvImgProcTask.h"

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
        return;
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
