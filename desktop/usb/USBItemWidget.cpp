/*
 * Builds one fixed-size row from two buttons and leaves their clicks to the owner, which reaches
 * them through the getters. The row keeps only its index, which the menu compares when it ticks
 * the chosen device.
 */
#include "desktop/usb/USBItemWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStyleOption>

#include "core/CommonUtils.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"

USBItemWidget::USBItemWidget(QWidget *parent, int index, const QString &product) : QWidget(parent), m_index(index)
{
    // The menu computes its height from 40 pixels for each row, so the two values must change
    // together.
    setFixedSize(290, 40);
    m_tick = new BorvTickButton(this);
    m_tick->setFixedSize(262, 36);
    // The index counts from 0 and the label from 1: index 0 reads as drive 1. The product name is
    // always in the tooltip.
    m_tick->setText(HasCrvm() ? StrTable::LoadStr(StrTable::usb_disk) + QStringLiteral(" - ") + product
                              : StrTable::LoadStr(StrTable::usb_drive_n).replace(QLatin1String("{0}"),
                                                                                 QString::number(index + 1)));
    m_tick->setToolTip(product);
    m_eject = new BorvFlatButton(this);
    m_eject->setFixedSize(28, 28);
    m_eject->setToolTip(StrTable::LoadStr(StrTable::usb_eject));
    const Skin *skin = GetSkinInstance();
    m_eject->setStyleSheet(
        QStringLiteral("QPushButton{background-image: url(%1); background-repeat: no-repeat; background-position: left;}"
                       "QPushButton:hover:!pressed{background-image: url(%2);}"
                       "QPushButton:hover:pressed{background-image: url(%3);}")
            .arg(skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::USB_BTN_EJECT_NORMAL),
                 skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::USB_BTN_EJECT_HOVER),
                 skin->GetPath(SKIN_MODULE::TASKBAR, SKIN_TASKBAR::USB_BTN_EJECT_PRESSED)));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tick);
    layout->addWidget(m_eject);
}

void USBItemWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget subclass shows a style sheet background only when its paint event draws
    // PE_Widget.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
