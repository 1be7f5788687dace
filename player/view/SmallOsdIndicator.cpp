/*
 * Holds the size switch and the painting that picture-only marks share; the picture itself comes
 * from the style sheet.
 */
#include "player/view/SmallOsdIndicator.h"

#include "player/osd/BorvOsdUtils.h"
#include "player/view/IndicatorStyle.h"

SmallOsdIndicator::SmallOsdIndicator(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetSmallSize(false);
}

void SmallOsdIndicator::SetSmallSize(bool small)
{
    m_smallSize = small;
    setFixedSize(BorvOsdUtils::GetBtnSize(small ? OSD_ITEM_SIZE_A : OSD_ITEM_SIZE_B));
    // Qt does not re-evaluate property selectors by itself when a property changes.
    IndicatorStyle::Repolish(this);
}

void SmallOsdIndicator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    IndicatorStyle::PaintStyled(this);
}
