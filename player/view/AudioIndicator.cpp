/*
 * Shows a mark of the skin's indicator size, painted through IndicatorStyle, with a translated
 * tooltip that RetranslateUi loads at construction and can load again later.
 */
#include "player/view/AudioIndicator.h"

#include "player/view/IndicatorStyle.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

AudioIndicator::AudioIndicator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::BORV_BASE_VIEW, SKIN_BORV_BASE_VIEW::ICON_INDICATOR_SIZE));
    RetranslateUi();
}

void AudioIndicator::RetranslateUi()
{
    setToolTip(StrTable::LoadStr(StrTable::camera_camera_audio));
}

void AudioIndicator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    IndicatorStyle::PaintStyled(this);
}
