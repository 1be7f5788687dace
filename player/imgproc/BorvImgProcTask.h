#pragma once
// One frame of one video-out widget on its way through the image-processing pool. The widget
// makes it on the GUI thread, fills its record, connects SigImageProcessed and queues it; a
// worker runs the stages (Run) on its own thread; back on the GUI thread the pool fires the
// result unless the task was aborted meanwhile. Shared through QSharedPointer by the queue, the
// running worker and the widget.
//
// Run: a frame holding a GPU image passes untouched. A frame whose picture the decoding thread
// fitted to the cell (the CPU road) is first converted again from its decoded picture when it was
// fitted for other settings, or when a fisheye layout or analytics need the whole picture.
// Then each stage whose up-to-date flag is false runs (enhance, then dewarp, then scale), and a
// stage that runs clears the flag of the next so that the change travels down; the analytics stage runs when
// its flag is false, on the dewarped picture when the settings ask for it, else on the source frame. No stage
// sets its own flag.
//
// The record is written by the worker during Run and read on the GUI thread only after the
// worker has finished; the abort flag lives on the GUI thread.

#include <QObject>

#include "player/imgproc/BorvImgProcParam.h"

class BorvImgProcTask : public QObject
{
    Q_OBJECT
public:
    BorvImgProcTask();
    ~BorvImgProcTask() override;

    void SetImgProcParam(const BorvImgProcParam &param);
    const BorvImgProcParam &GetImgProcParam() const { return m_param; }

    virtual void Run();
    // Emits SigImageProcessed with the record, or SigTaskAborted with its decoded frame when the
    // task was aborted meanwhile (so that its owner can give the frame back).
    void FireImageProcessed();

    void SetAbort(bool abort) { m_abort = abort; }
    bool IsAborted() const { return m_abort; }

signals:
    void SigImageProcessed(const BorvImgProcParam &ImgProcParam);
    void SigTaskAborted(QSharedPointer<VideoFrameQt> pRawFrame);

private:
    BorvImgProcParam m_param;
    bool m_abort = false;
};
