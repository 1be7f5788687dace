#pragma once
// The record that carries one frame and the cell's stage settings through the image-processing
// pool and comes back with the results: the frame's serial (0..65535, all bits set for none),
// the decoded frame it was taken from (given back to the media engine when the task is
// dropped), the source frame and the outputs of the enhancement, dewarp and scale stages, the
// analytics result, and the four stage settings, each with its up-to-date flag.
//
// Copies are member-wise and shallow: pictures, GPU images, position maps and the detector are
// shared. Registered as the meta-type "BorvImgProcParam" for queued calls.

#include <QMetaType>
#include <QSharedPointer>

#include "media/VideoFrameQt.h"
#include "player/analysis/BorvImgAnlysParam.h"
#include "player/analysis/sDetectResult.h"
#include "player/imgproc/BorvImgDewarpParam.h"
#include "player/imgproc/BorvImgEnhParam.h"
#include "player/imgproc/BorvImgScaleParam.h"

class BorvImgProcParam
{
public:
    static constexpr quint32 kNoFrame = 0xffffffffu;

    // Registers the meta-type; idempotent.
    static void RegisterMetaType();

    quint32 frameSerial = kNoFrame;
    QSharedPointer<VideoFrameQt> rawFrame;
    VideoFrameQt srcFrame;
    VideoFrameQt enhFrame;
    VideoFrameQt dewarpFrame;
    VideoFrameQt outFrame;
    sDetectResult anlysResult;
    BorvImgEnhParam enhParam;
    BorvImgDewarpParam dewarpParam;
    BorvImgScaleParam scaleParam;
    BorvImgAnlysParam anlysParam;
};

Q_DECLARE_METATYPE(BorvImgProcParam)
