#pragma once
// The renderer that lies on top of a video-out widget and draws the frames that stay in GPU
// memory, and its plain form: the one every widget gets while no GPU device is available, which
// has no widget and is never shown (it only remembers whether it was asked to be visible). A GPU
// renderer derives from it and supplies the widget.
//
// The video-out widget starts with the plain form and makes its renderer with
// GetVideoOutWidget(this) when its first frame for the OpenGL renderer arrives; it owns it. The
// repaint timer calls UpdateWidget() at every tick. GUI thread only.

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

    // The renderer for a video-out widget: the OpenGL renderer on the OpenGL road (VideoRoad,
    // whose decision it waits for), else the plain form. The caller owns it.
    static BorvVideoOutBase *GetVideoOutWidget(BorvVideoOutWidget *videoOut);

protected:
    BorvVideoOutWidget *m_videoOut = nullptr;
    bool m_visible = false;
};
