#pragma once
// Shows a still picture (the last video frame) over the video and darkens it over 500 ms, from
// unchanged to covered by black at alpha 127, as the background of the play-again button at the
// end of playback. The picture is scaled once per device size (ignoring its aspect ratio, fast
// transformation) and cached. Without a picture it paints nothing; a null picture also stops a
// running darkening. Start restarts the darkening from the beginning; hiding does not stop it.
// The video-analytics tools derive their play-again mask from it. GUI thread only.

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

class FadeOutImgWidget : public QWidget
{
public:
    explicit FadeOutImgWidget(QWidget *parent);

    void SetFadeOutImg(QImage img);
    void Start();
    void SlotUpdateOpacity(const QVariant &value);

    float GetOpacity() const { return m_opacity; }
    const QImage &GetImage() const { return m_image; }
    const QImage &GetCache() const { return m_cache; }
    QVariantAnimation &GetAnimation() { return m_animation; }
    // The device size a widget of `size` caches its picture at, for a device pixel ratio.
    static QSize TargetSize(const QSize &size, double ratio);
    // 255 x opacity, truncated.
    static int MaskAlpha(float opacity);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QImage m_cache;
    QVariantAnimation m_animation;
    float m_opacity = 0.0f;
};
