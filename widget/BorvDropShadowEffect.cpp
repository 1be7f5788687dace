#include "widget/BorvDropShadowEffect.h"

#include <QMap>
#include <QWidget>

#include "core/DpiUtils.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/BorvButtonShadow.h"
#include "widget/BorvWidgetShadow.h"

namespace BorvDropShadowEffectImpl {

const QMap<int, BorvDropShadowEffect::EffectArguments> &Presets()
{
    static const QMap<int, BorvDropShadowEffect::EffectArguments> presets = {
        {BorvDropShadowEffect::EFFECT_PRESET_SOFT, {4, 0, 2, QColor(0, 0, 0, 63)}},
        {BorvDropShadowEffect::EFFECT_PRESET_BUTTON, {4, 0, 1, QColor(0, 0, 0, 38)}},
        {BorvDropShadowEffect::EFFECT_PRESET_LINE_EDIT, {1, 0, 1, QColor(255, 255, 255, 178)}},
    };
    return presets;
}

}  // namespace BorvDropShadowEffectImpl

BorvDropShadowEffect::BorvDropShadowEffect(QObject *parent) : QGraphicsDropShadowEffect(parent)
{
    const Skin *skin = GetSkinInstance();
    setBlurRadius(skin->GetInt(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_BLUR_RADIUS));
    setColor(skin->GetColor(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::MASK_COLOR));
    setOffset(skin->GetPoint(SKIN_MODULE::BORV_SHADOW, SKIN_BORV_SHADOW::WINDOW_SHADOW_OFFSET));
}

BorvDropShadowEffect::BorvDropShadowEffect(const EffectArguments &arguments)
    : QGraphicsDropShadowEffect(nullptr)
{
    setBlurRadius(arguments.blurRadius);
    setOffset(arguments.xOffset, arguments.yOffset);
    setColor(arguments.color);
}

bool BorvDropShadowEffect::PresetArguments(int preset, EffectArguments &arguments)
{
    const auto &presets = BorvDropShadowEffectImpl::Presets();
    auto it = presets.constFind(preset);
    if (it == presets.constEnd()) {
        return false;
    }
    arguments = it.value();
    return true;
}

void BorvDropShadowEffect::ApplyEffect(QWidget *widget, const EffectArguments &arguments)
{
    if (!widget || !DpiUtils::IsDprInt()) {
        return;
    }
    // The widget owns the effect and deletes a previous one.
    widget->setGraphicsEffect(new BorvDropShadowEffect(arguments));
}

void BorvDropShadowEffect::ApplyEffect(QWidget *widget, EFFECT_PRESET preset, bool allowFallback)
{
    if (!widget) {
        return;
    }
    if (DpiUtils::IsDprInt()) {
        EffectArguments arguments{};
        if (!PresetArguments(preset, arguments)) {
            VTRY_LOG(LOG_CATEG_UI, LOG_LEVEL_ERROR, "BorvDropShadowEffect: Unknown preset: %d",
                     static_cast<int>(preset));
            return;
        }
        ApplyEffect(widget, arguments);
        return;
    }
    if (!allowFallback) {
        return;
    }
    if (preset == EFFECT_PRESET_BUTTON || preset == EFFECT_PRESET_LINE_EDIT) {
        new BorvButtonShadow(widget);
    } else {
        new BorvWidgetShadow(widget);
    }
}

void BorvDropShadowEffect::RemoveEffect(QWidget *widget)
{
    if (!widget) {
        return;
    }
    if (DpiUtils::IsDprInt()) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    QWidget *parent = widget->parentWidget();
    if (!parent) {
        return;
    }
    const auto shadows = parent->findChildren<BorvShadow *>();
    for (BorvShadow *shadow : shadows) {
        if (shadow->GetShadowedWidget() == widget) {
            shadow->deleteLater();
        }
    }
}
