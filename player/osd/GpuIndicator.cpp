/*
 * Keeps two switches apart: the video-out widget's signal drives the visibility, while the user's
 * setting drives the fixed size, so neither needs the other's state. SetDisplay goes back through
 * SetSmallSize with the remembered size kind.
 */
#include "player/osd/GpuIndicator.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include "desktop/AppSignaler.h"
#include "desktop/ClientSettings.h"
#include "player/BorvVideoOutWidget.h"
#include "player/osd/BorvOsdUtils.h"

GpuIndicator::GpuIndicator(QWidget *parent, BorvVideoOutWidget *videoOut) : QWidget(parent)
{
    m_display = ClientSettings().IsShowHwLabel();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Needs m_display from above: with the mark off, the size starts at 0 x 0.
    SetSmallSize(false);
    if (videoOut) {
        connect(videoOut, &BorvVideoOutWidget::SigUseHwRender, this, &QWidget::setVisible);
    }
    if (AppSignaler *signaler = AppSignaler::GetInstance()) {
        connect(signaler, &AppSignaler::SigShowHwAccIcon, this, &GpuIndicator::SetDisplay);
    }
}

void GpuIndicator::SetSmallSize(bool small)
{
    m_smallSize = small;
    if (m_display) {
        setFixedSize(BorvOsdUtils::GetBtnSize(small ? OSD_ITEM_SIZE_A : OSD_ITEM_SIZE_B));
    } else {
        setFixedSize(0, 0);
    }
    // An indicator not polished yet reads the size at its first polish (every playback cell makes
    // one, hidden); polishing it now would only style it twice.
    if (testAttribute(Qt::WA_WState_Polished)) {
        // A style sheet rule that selects by property is not evaluated again when the property
        // changes; polishing anew applies it.
        style()->unpolish(this);
        style()->polish(this);
    }
    update();
}

void GpuIndicator::SetDisplay(bool display)
{
    m_display = display;
    SetSmallSize(m_smallSize);
}

void GpuIndicator::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass with its own paintEvent shows no style sheet background unless it draws
    // this primitive.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
