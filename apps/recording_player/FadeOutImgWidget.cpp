/*
 * Darkens a picture by animation: each valueChanged sets m_opacity and asks for a repaint, and
 * paintEvent draws the cached picture, then a black layer of that opacity.
 */
#include "apps/recording_player/FadeOutImgWidget.h"

#include <QPainter>

#include <cmath>

namespace FadeOutImgWidgetFile {
constexpr int kDurationMs = 500;
constexpr double kStart = 0.0;
constexpr double kEnd = 0.5;
}  // namespace FadeOutImgWidgetFile

FadeOutImgWidget::FadeOutImgWidget(QWidget *parent) : QWidget(parent)
{
    using namespace FadeOutImgWidgetFile;
    m_animation.setDuration(kDurationMs);
    m_animation.setStartValue(kStart);
    m_animation.setEndValue(kEnd);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    m_animation.setCurrentTime(0);
    m_opacity = static_cast<float>(kStart);
    // Connected last, so that the set-up above does not reach the slot.
    connect(&m_animation, &QVariantAnimation::valueChanged, this, &FadeOutImgWidget::SlotUpdateOpacity);
}

void FadeOutImgWidget::SetFadeOutImg(QImage img)
{
    m_image = img;
    // The unscaled picture serves as the cache until a paint finds that its size is not the
    // target's.
    m_cache = img;
    if (img.isNull()) {
        m_animation.stop();
        update();
    }
}

void FadeOutImgWidget::Start()
{
    if (m_image.isNull()) {
        return;
    }
    // start() does nothing on a running animation, so it is stopped and rewound first.
    m_animation.stop();
    m_animation.setCurrentTime(0);
    m_opacity = m_animation.startValue().toFloat();
    m_animation.start();
}

void FadeOutImgWidget::SlotUpdateOpacity(const QVariant &value)
{
    m_opacity = value.toFloat();
    update();
}

QSize FadeOutImgWidget::TargetSize(const QSize &size, double ratio)
{
    // Halves round up.
    return QSize(static_cast<int>(std::floor(ratio * size.width() + 0.5)),
                 static_cast<int>(std::floor(ratio * size.height() + 0.5)));
}

int FadeOutImgWidget::MaskAlpha(float opacity)
{
    return static_cast<int>(255 * opacity);
}

void FadeOutImgWidget::paintEvent(QPaintEvent *)
{
    if (m_image.isNull()) {
        return;
    }
    // The metric is the ratio times 65536, which keeps fractions: at 1.5 a widget of 101 x 50 gets
    // a picture of 152 x 75.
    const double ratio = metric(QPaintDevice::PdmDevicePixelRatioScaled) / 65536.0;
    const QSize target = TargetSize(size(), ratio);
    if (m_cache.size() != target) {
        m_cache = m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    QPainter painter(this);
    painter.drawImage(QRect(0, 0, width(), height()), m_cache);
    painter.fillRect(rect(), QColor(0, 0, 0, MaskAlpha(m_opacity)));
}
