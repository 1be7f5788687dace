#pragma once
// The renderer that lies on top of a video-out widget and draws the frames that stay in GPU
// memory, and its plain form: the one every widget gets while no GPU device is available, which
// has no widget and is never shown (it only remembers whether it was asked to be visible). A GPU
// renderer derives from it and supplies the widget.
//
// The video-out widget makes its renderer with GetVideoOutWidget(this) and owns it; the repaint
// timer calls UpdateWidget() at every tick. GUI thread only.

class BorvVideoOutWidget;
class QWidget;

class BorvVideoOutBase
{
public:
    explicit BorvVideoOutBase(BorvVideoOutWidget *videoOut);
    virtual ~BorvVideoOutBase();

    virtual void SetVisible(bool visible);
    virtual bool IsHidden() const;
    // The renderer's widget; null for the plain form.
    virtual QWidget *GetWidget() const;

    // Schedules a repaint of the renderer's widget, when it has one.
    void UpdateWidget();

    // The renderer for a video-out widget: the OpenGL renderer where OpenGL with shaders exists
    // (BorvVideoOutGl::IsGlAvailable), which also keeps streams opened afterwards in YUV; else
    // the plain form, and streams convert to RGB. The caller owns it.
    static BorvVideoOutBase *GetVideoOutWidget(BorvVideoOutWidget *videoOut);

protected:
    BorvVideoOutWidget *m_videoOut = nullptr;
    bool m_visible = false;
};
