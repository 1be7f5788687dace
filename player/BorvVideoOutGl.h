#pragma once
// The OpenGL renderer of a video-out widget: an OpenGL widget lying on top of it that draws the
// widget's newest picture kept in its YUV planes (GpuImgYuv). The planes are uploaded as
// textures once per new picture; a shader converts them by the picture's matrix (BT.601 or
// BT.709) and range, then applies the cell's enhancement the way the CPU stage does (brightness,
// contrast against the picture's mean grey, saturation through HSI, then sharpness), and the
// cell's digital-zoom crop fills the widget. Without enhancement the picture is drawn in one
// pass; contrast adds a small pass that measures the mean grey (64 x 64 samples reduced to one),
// and sharpness draws the enhanced picture at its own size first, so that the 3 x 3 kernel reads
// neighbouring pixels of the picture, not of the screen.
//
// What is drawn: the picture of the video-out widget's last result (GetProcParam), with the
// widget's current enhancement and crop, so a paused picture follows the settings at once.
// Without a picture it paints black. GL resources are made at the first paint and freed with the
// widget. GUI thread only.

#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSharedPointer>

#include <memory>

#include "player/BorvVideoOutBase.h"

class BorvImgEnhParam;
class BorvImgScaleParam;
class GpuImgYuv;
class QOpenGLShaderProgram;

class BorvVideoOutGl : public QOpenGLWidget, public BorvVideoOutBase, protected QOpenGLFunctions
{
    Q_OBJECT
public:
    explicit BorvVideoOutGl(BorvVideoOutWidget *videoOut);
    ~BorvVideoOutGl() override;

    void SetVisible(bool visible) override;
    bool IsHidden() const override;
    QWidget *GetWidget() const override;

    // Whether this process draws video with OpenGL (VideoRoad's decision, waited for).
    static bool IsGlAvailable();

    // Draws `image` instead of the video-out widget's picture (galleries, benchmarks); null
    // returns to the widget's picture. The image is held until replaced.
    void SetStillImage(const QSharedPointer<GpuImgYuv> &image);

public slots:
    void SlotCleanup();

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    class Private;
    std::unique_ptr<Private> d;
};
