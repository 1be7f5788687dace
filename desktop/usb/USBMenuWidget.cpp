/*
 * Shows the device list under a title, or a loading or empty state in its place. Each showing
 * starts in the loading state and asks USBDevMgr for the list; SlotUpdateDevList then rebuilds the
 * rows. Two signal mappers turn row clicks into list positions, one for choosing and one for
 * ejecting. An ejection passes through a confirmation box, which carries the position until Yes is
 * clicked, and then goes to the manager.
 */
#include "desktop/usb/USBMenuWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalMapper>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/usb/USBDevMgr.h"
#include "desktop/usb/USBItemWidget.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/progress/BorvLoadingWidget.h"
#include "widget/shadow/BorvWidgetShadow.h"
#include "widget/window/BorvMsgWidget.h"

namespace USBMenuWidgetLocal {
// The title's 41 pixels plus the status area's 130.
constexpr int kStateHeight = 171;
}  // namespace USBMenuWidgetLocal

USBMenuWidget::USBMenuWidget(QWidget *parent, ScreenBaseIf *screen)
    : TaskbarFloatPanel(parent, screen),
      m_selectMapper(new QSignalMapper(this)),
      m_ejectMapper(new QSignalMapper(this))
{
    const Skin *skin = GetSkinInstance();
    // The 290 pixels of the rows plus the 16-pixel margin on either side.
    setFixedWidth(322);
    setStyleSheet(QStringLiteral("QWidget{background-color: ") +
                  skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::BORV_BACKGROUND_COLOR).name() +
                  QStringLiteral(";}"));
    new BorvWidgetShadow(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setFixedHeight(41);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setStyleSheet(QStringLiteral("QLabel{font-size: 18px; font-weight: bold; color: ") +
                           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR).name() +
                           QStringLiteral(";}"));
    m_status = new QWidget(this);
    m_status->setObjectName(QStringLiteral("StatusWidget"));
    m_status->setFixedSize(290, 130);
    // Selected by object name, so the line is drawn on this widget only and not on the labels
    // inside it.
    m_status->setStyleSheet(QStringLiteral("QWidget#StatusWidget{border-top: 1px solid #D4D4D4;}"));
    auto *statusLayout = new QHBoxLayout(m_status);
    m_loading = new BorvLoadingWidget(m_status);
    m_empty = new QLabel(m_status);
    m_empty->setStyleSheet(QStringLiteral("QLabel{font-size: 16pt; color: #575D61;}"));
    statusLayout->addStretch();
    statusLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    statusLayout->addWidget(m_empty, 0, Qt::AlignCenter);
    statusLayout->addStretch();
    m_listArea = new QWidget(this);
    m_listArea->setFixedWidth(290);
    layout->addWidget(m_title);
    layout->addWidget(m_status);
    layout->addWidget(m_listArea);
    // Connected once for the menu's lifetime; rebuilding the list only changes which buttons are
    // mapped.
    connect(m_selectMapper, QOverload<int>::of(&QSignalMapper::mapped), this, &USBMenuWidget::SlotSelectUSB);
    connect(m_ejectMapper, QOverload<int>::of(&QSignalMapper::mapped), this, &USBMenuWidget::SlotConfirmEjectUSB);
    // Creates the manager if there is none yet. The connection belongs to that instance.
    connect(this, &USBMenuWidget::SigEjectUSB, USBDevMgr::GetInstance(), &USBDevMgr::SlotEjectUSB);
    RetranslateUi();
    hide();
}

void USBMenuWidget::RetranslateUi()
{
    m_title->setText(StrTable::LoadStr(StrTable::usb_external_devices));
    m_loading->SetText(StrTable::LoadStr(StrTable::vtry_common_common_loading));
    m_empty->setText(StrTable::LoadStr(StrTable::usb_no_external_devices));
}

void USBMenuWidget::Abort()
{
    hide();
}

bool USBMenuWidget::IsLoadingShown() const
{
    // isHidden tells whether the widget itself was hidden, not whether it is on screen, so the
    // answer also holds while the menu is closed.
    return !m_status->isHidden() && !m_loading->isHidden();
}

bool USBMenuWidget::IsEmptyShown() const
{
    return !m_status->isHidden() && !m_empty->isHidden();
}

void USBMenuWidget::showEvent(QShowEvent *event)
{
    TaskbarFloatPanel::showEvent(event);
    // The loading state is complete before GetList is called, because the answer may arrive within
    // that call and would otherwise be painted over.
    setFixedHeight(USBMenuWidgetLocal::kStateHeight);
    m_listArea->hide();
    m_status->show();
    m_loading->show();
    m_empty->hide();
    USBDevMgr::GetInstance()->GetList(this, SLOT(SlotUpdateDevList(QList<UsbDevInfo>)));
}

void USBMenuWidget::SlotUpdateDevList(QList<UsbDevInfo> USBDevInfoVec)
{
    for (USBItemWidget *item : qAsConst(m_items)) {
        // Both mappings are removed while the buttons still exist; the row's deletion then takes
        // its buttons along.
        m_selectMapper->removeMappings(item->GetTickButton());
        m_ejectMapper->removeMappings(item->GetEjectButton());
        delete item;
    }
    m_items.clear();
    // A widget accepts only one layout, so the old one must go before the new one is made.
    // Deleting a layout does not delete widgets, which is why the rows are deleted separately
    // above.
    delete m_listArea->layout();
    m_status->hide();
    if (USBDevInfoVec.isEmpty()) {
        setFixedHeight(USBMenuWidgetLocal::kStateHeight);
        m_listArea->hide();
        m_status->show();
        m_loading->hide();
        m_empty->show();
    } else {
        auto *layout = new QVBoxLayout(m_listArea);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (int i = 0; i < USBDevInfoVec.size(); ++i) {
            auto *item = new USBItemWidget(m_listArea, i, USBDevInfoVec.at(i).product);
            connect(item->GetTickButton(), &QPushButton::clicked, m_selectMapper,
                    QOverload<>::of(&QSignalMapper::map));
            // The position in the received list serves as mapping and row index, and the manager
            // takes the same number for choice and eject.
            m_selectMapper->setMapping(item->GetTickButton(), i);
            connect(item->GetEjectButton(), &QPushButton::clicked, m_ejectMapper,
                    QOverload<>::of(&QSignalMapper::map));
            m_ejectMapper->setMapping(item->GetEjectButton(), i);
            layout->addWidget(item);
            m_items << item;
        }
        // Row height times count plus the title: two devices give 40 * 2 + 41 = 121.
        setFixedHeight(40 * USBDevInfoVec.size() + 41);
        m_listArea->show();
    }
    // The manager set its index for this list before sending it, so the two agree. An index of -1
    // matches no row and leaves them all unticked.
    SlotSelectUSB(USBDevMgr::GetInstance()->GetCurrentIndex());
}

void USBMenuWidget::SlotSelectUSB(int SelIdx)
{
    for (USBItemWidget *item : qAsConst(m_items)) {
        const bool chosen = item->GetIndex() == SelIdx;
        // Each row is set, so at most one stays ticked. Choosing 1 among three rows gives off, on,
        // off, and a click on the ticked row cannot untick it.
        item->GetTickButton()->setChecked(chosen);
        if (chosen) {
            USBDevMgr::GetInstance()->SetCurrentIndex(SelIdx);
        }
    }
}

void USBMenuWidget::SlotConfirmEjectUSB(int Idx)
{
    hide();
    BorvMsgWidget *box = BorvMsgWidget::ShowMaskMsgBox(this, StrTable::LoadStr(StrTable::usb_confirm_eject),
                                                       ICON_TYPE_QUESTION, MSG_BTNS_YES_NO,
                                                       SCREEN_MASK_PRIORITY_FEATURE);
    if (!box) {
        return;
    }
    // SigYesClicked carries no argument, so the position travels with the box. Only Yes is
    // connected; any other answer ejects nothing.
    box->SetCustomData(Idx);
    connect(box, SIGNAL(SigYesClicked()), this, SLOT(SlotEjectUSB()));
}

void USBMenuWidget::SlotEjectUSB()
{
    // Works only as a slot of the box: called directly, sender() is null and nothing happens.
    auto *box = qobject_cast<BorvMsgWidget *>(sender());
    if (!box) {
        return;
    }
    bool ok = false;
    const int index = box->GetCustomData().toInt(&ok);
    // Guards against data that is not a number, which toInt would return as 0, the first device.
    // The range is checked by the manager.
    if (ok) {
        emit SigEjectUSB(index);
    }
}

void USBMenuWidget::paintEvent(QPaintEvent *)
{
    // Needed for the background set by the style sheet, which a QWidget subclass does not draw by
    // itself.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
