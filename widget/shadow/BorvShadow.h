#pragma once
// A painted drop shadow: a mouse-transparent sibling widget just under the shadowed widget,
// slightly larger than it, that paints a nine-slice shadow image and follows the widget's size,
// position, visibility, parent and stacking. Subclasses choose the image and the slice sizes in
// Init(). The shadow deletes itself (deferred) when its widget is destroyed. The nine slices are
// scaled once per size and device-pixel ratio into a pixmap that all shadows of that image and
// size share (menus and buttons open by the dozen), and that pixmap is what a paint draws; a
// shadow too large for that (a window's) keeps its eight edge and corner slices that way, so
// that a window opened again at its size, or moved, stretches none of them again.

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QWidget>

class BorvShadow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSliceCount = 9;
    static constexpr int kTwinkleIntervalMs = 80;

    // The shadow is a child of parent (a top-level shadowed widget needs one given).
    BorvShadow(QWidget *parent, QWidget *shadowed);
    // The shadow is a child of the shadowed widget's parent.
    explicit BorvShadow(QWidget *shadowed);
    ~BorvShadow() override;

    virtual void Init() = 0;
    // Follows the widget's current size, place and visibility at once.
    virtual void UpdateWidgetStatus();
    // The nine slices of a W x H area for the corner width and slice heights, scaled by ratio.
    virtual void UpdateShadowRect(int width, int height, QRect *slices, double devicePixelRatio);

    // Blinks the shadow: six visibility toggles, one every 80 ms, ending as visible as before.
    void Twinkle();
    QWidget *GetShadowedWidget() const;

    int ExtentLeftRight() const { return m_extentLeftRight; }
    int ExtentTop() const { return m_extentTop; }
    int ExtentBottom() const { return m_extentBottom; }
    QRect SourceSlice(int index) const { return m_sourceSlices[index]; }
    QRect TargetSlice(int index) const { return m_targetSlices[index]; }
    const QImage &Image() const { return m_image; }
    // Id of the running twinkle timer, 0 when the shadow is not twinkling.
    int TwinkleTimerId() const { return m_twinkleTimer; }

public slots:
    void SlotWidgetResized(QWidget *pWidget);
    void SlotWidgetShown(QWidget *pWidget);
    void SlotWidgetMoved(QWidget *pWidget);
    void SlotWidgetHidden(QWidget *pWidget);
    void SlotWidgetParentChanged(QWidget *pWidget);
    void SlotWidgetZOrderChanged(QWidget *pWidget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

    // Used by the subclasses' Init().
    void SetExtents(int leftRight, int top, int bottom);
    void SetSliceSizes(int cornerWidth, int topHeight, int bottomHeight);
    // Loads the image (32-bit ARGB) and computes the source slices from it.
    void LoadShadowImage(const QString &path);

    int m_extentLeftRight = 0;
    int m_extentTop = 0;
    int m_extentBottom = 0;
    int m_cornerWidth = 0;
    int m_topSliceHeight = 0;
    int m_bottomSliceHeight = 0;
    int m_twinkleTimer = 0;
    QImage m_image;
    QWidget *m_shadowed = nullptr;
    QRect m_sourceSlices[kSliceCount];
    QRect m_targetSlices[kSliceCount];

private:
    // The image's centre slice holds no visible pixel: drawing it is skipped.
    bool m_centreClear = false;
    void SetUp(QWidget *shadowed);
    // Whether the centre slice lies wholly under the shadowed widget, which covers it.
    bool CentreCovered() const;
    void DrawSlices(QPainter &painter, bool skipCentre = false) const;
    // The slices of a shadow too large to keep whole: each edge and corner stretched once per
    // size and whole device-pixel ratio and kept in the shared cache, the centre drawn.
    void DrawKeptSlices(QPainter &painter, qreal devicePixelRatio, bool skipCentre) const;
    // The nine slices drawn at the current size onto transparent pixels.
    QPixmap RenderSlices(qreal devicePixelRatio) const;
    bool CheckSensed(QWidget *pWidget) const;
    void StopTwinkle();

    // Ticks of the running twinkle; each shadow counts its own.
    int m_twinkleCount = 0;
    // Names the image in the shared cache of scaled shadows.
    QString m_imageKey;
};
