/*
 * Builds the frame and passes the header's signals on: close and toggle leave as the frame's own
 * signals, while the icon click lands in a virtual slot. Loading hangs on the show event, where
 * m_loadedUnshown lets one load be skipped.
 */
#include "desktop/miniwidget/DesktopMiniWidget.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/miniwidget/MiniWidgetHeader.h"

DesktopMiniWidget::DesktopMiniWidget(QWidget *parent, const QString &iconPath, const QString &styleSheet)
    : QWidget(parent), m_iconPath(iconPath)
{
    setStyleSheet(styleSheet + MiniWidgetHeader::SheetRules(iconPath));
    m_header = new MiniWidgetHeader(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(5);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addWidget(m_header);
    connect(m_header, &MiniWidgetHeader::SigBtnClosed, this, &DesktopMiniWidget::SigBtnClosed);
    connect(m_header, &MiniWidgetHeader::SigBtnTogged, this, &DesktopMiniWidget::SigBtnTogged);
    connect(m_header, &MiniWidgetHeader::SigCreateMainApp, this, &DesktopMiniWidget::SlotCreateMainApp);
    // Called on the header itself, since a subclass's RetranslateUi override could not run from
    // this constructor.
    m_header->RetranslateUi();
}

void DesktopMiniWidget::SetHeaderTitle(const QString &title)
{
    m_header->SetTitle(title);
}

void DesktopMiniWidget::RetranslateUi()
{
    m_header->RetranslateUi();
}

void DesktopMiniWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Cleared by the first show, so hiding and showing the widget again does load it.
    if (m_loadedUnshown) {
        m_loadedUnshown = false;
        return;
    }
    Load();
}

void DesktopMiniWidget::paintEvent(QPaintEvent *)
{
    // Without this a QWidget subclass does not draw its style-sheet background.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
