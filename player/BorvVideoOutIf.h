#pragma once
// What the image-processing pool and the repaint timer need of a video-out widget: the pool
// keys its queue by it (and calls nothing), the timer asks it at every tick to take its newest
// result as the picture to paint, to schedule its repaint, and for its GPU renderer. The
// video-out widget implements it; tests use small fakes. GUI thread only.

class BorvVideoOutBase;

class BorvVideoOutIf
{
public:
    virtual ~BorvVideoOutIf() = default;
    // Takes the newest processed frame as the one the next paint draws.
    virtual void UpdateBackupVideoFrame() = 0;
    // Schedules a repaint (QWidget::update of the widget).
    virtual void RepaintVideoOut() = 0;
    // The renderer of frames kept on the GPU (a plain one without a widget when there is no GPU
    // device); null when there is none.
    virtual BorvVideoOutBase *GetGpuRenderer() const = 0;
};
