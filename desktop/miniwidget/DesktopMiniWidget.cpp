#include "desktop/miniwidget/DesktopMiniWidget.h"

#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "desktop/miniwidget/MiniWidgetHeader.h"
#include "skin/Skin.h"

DesktopMiniWidget::DesktopMiniWidget(QWidget *parent, const QString &iconPath, QString (*sheet)())
    : QWidget(parent), m_iconPath(iconPath), m_sheet(sheet)
{
    // A sheet of the widget's own is parsed, and matched for each of its parts, at every opening
    // of the panel: the application sheet's rules serve the skin's usual values.
    if (!SkinAsApplicationSheet()) {
        setStyleSheet(OwnSheet());
    }
    m_header = new MiniWidgetHeader(this);
    m_layout = new QVBoxLayout(this);
    m_layout->setSpacing(5);
    m_layout->setContentsMargins(5, 5, 5, 5);
    m_layout->addWidget(m_header);
    connect(m_header, &MiniWidgetHeader::SigBtnClosed, this, &DesktopMiniWidget::SigBtnClosed);
    connect(m_header, &MiniWidgetHeader::SigBtnTogged, this, &DesktopMiniWidget::SigBtnTogged);
    connect(m_header, &MiniWidgetHeader::SigCreateMainApp, this, &DesktopMiniWidget::SlotCreateMainApp);
    m_header->RetranslateUi();
}

QString DesktopMiniWidget::OwnSheet() const
{
    return (m_sheet ? m_sheet() : QString()) + MiniWidgetHeader::SheetRules(m_iconPath);
}

bool DesktopMiniWidget::SkinAsApplicationSheet()
{
    // The values the application sheet's mini-widget rules are written with.
    const Skin *skin = GetSkinInstance();
    const auto size = [skin](int key) { return skin->GetInt(SKIN_MODULE::DESKTOP_MINI_WIDGET, key); };
    return size(SKIN_DESKTOP_MINI_WIDGET::HEADER_LABEL_FONT_SIZE) == 13 &&
           size(SKIN_DESKTOP_MINI_WIDGET::HOME_MODE_LABEL_FONT_SIZE) == 12 &&
           size(SKIN_DESKTOP_MINI_WIDGET::CLIENT_STATUS_ROW_LABEL_FONT_SIZE) == 12 &&
           skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_COLOR) == QColor(0x36, 0x43, 0x4D);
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
    if (m_loadedUnshown) {
        m_loadedUnshown = false;
        return;
    }
    Load();
}

void DesktopMiniWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
