/*
 * Stacks a microphone picture over a level disc and keeps both fitted to the widget: the picture
 * fills it, the disc sits in its middle. The disc is resized from outside through its getter, so a
 * listener on it brings each new size back here for centring.
 */
#include "apps/audio/MagnitudeIndicator.h"

#include <QResizeEvent>

#include "core/DpiUtils.h"
#include "skin/Skin.h"
#include "widget/mixin/BorvListener.h"

MagnitudeIndicator::MagnitudeIndicator(QWidget *parent) : QWidget(parent)
{
    const Skin *skin = GetSkinInstance();
    const QSize size = skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_MIC_INDICATOR_MIN_SIZE);
    setFixedSize(size);
    m_circle = new QWidget(this);
    m_circle->setObjectName(QStringLiteral("MagnitudeCircle"));
    // A plain widget paints its style sheet's background only with this attribute.
    m_circle->setAttribute(Qt::WA_StyledBackground);
    m_circle->setMinimumSize(skin->GetSize(SKIN_MODULE::CAMERA, SKIN_CAMERA::AUDIOAPP_MIC_PIC_FIX_SIZE));
    m_circle->setMaximumSize(size);
    m_circle->resize(m_circle->minimumSize());
    // Hidden until a user of the disc shows it; nothing in this class does.
    m_circle->hide();
    m_background = new QWidget(this);
    m_background->setObjectName(QStringLiteral("MagnitudeBackground"));
    m_background->setAttribute(Qt::WA_StyledBackground);
    m_background->resize(size);
    m_background->raise();
    auto *listener = new BorvListener(m_circle);
    connect(listener, &BorvListener::SigResizeListened, this, &MagnitudeIndicator::SlotCenterMagnitudeCircle);
    // Last, because it styles m_background, which has to exist by then.
    SetMicEnabled(true);
}

void MagnitudeIndicator::SetMicEnabled(bool enabled)
{
    m_micEnabled = enabled;
    const QString path = GetSkinInstance()->GetPath(
        SKIN_MODULE::CAMERA, enabled ? SKIN_CAMERA::AUDIOAPP_MIC_NORMAL : SKIN_CAMERA::AUDIOAPP_MIC_DISABLED);
    m_background->setStyleSheet(
        DpiUtils::GetImageDprReplacedPath(QStringLiteral("QWidget{background: url(%1) no-repeat center;}").arg(path), 0));
}

void MagnitudeIndicator::SlotCenterMagnitudeCircle()
{
    // A disc of 40 in an indicator of 100 goes to 30; an odd difference is cut to the whole pixel
    // below.
    m_circle->move((width() - m_circle->width()) / 2, (height() - m_circle->height()) / 2);
}

void MagnitudeIndicator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background->resize(size());
    SlotCenterMagnitudeCircle();
}
