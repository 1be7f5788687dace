/*
 * Builds the compact tile, with name, status and button stacked beside the icon. The groups make
 * their tiles through CreateItem, which picks the class that suits the record. InitUi lets the
 * base set up the shared widgets before it arranges them.
 */
#include "apps/appcenter/AppCntrItemLiteWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/appcenter/AppCntrCmsItemLiteWidget.h"
#include "apps/appcenter/AppCntrItemStatus.h"
#include "apps/appcenter/AppCntrItemWidgetBtn.h"
#include "skin/Skin.h"

AppCntrItemLiteWidget::AppCntrItemLiteWidget(QWidget *parent, AppCntrItemStatus &record)
    : AppCntrItemWidgetBase(parent, record)
{
    InitUi();
}

// The choice goes by m_application, so the record has to be loaded before its tile is made.
AppCntrItemWidgetBase *AppCntrItemLiteWidget::CreateItem(QWidget *parent, AppCntrItemStatus &record)
{
    if (record.m_application == APPLICATION_CMS) {
        return new AppCntrCmsItemLiteWidget(parent, record);
    }
    return new AppCntrItemLiteWidget(parent, record);
}

void AppCntrItemLiteWidget::InitUi()
{
    const Skin *skin = GetSkinInstance();
    // The group takes its first tile's size as the grid step for all, so tiles shown together have
    // to agree in size.
    setFixedSize(skin->GetSize(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::APPCTNR_APP_LITE_ITEM_SIZE));
    AppCntrItemWidgetBase::InitUi();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(0);
    auto *iconColumn = new QVBoxLayout();
    iconColumn->setContentsMargins(16, 12, 16, 0);
    iconColumn->setSpacing(0);
    iconColumn->addWidget(m_icon);
    iconColumn->addStretch();
    row->addLayout(iconColumn);
    auto *textColumn = new QVBoxLayout();
    textColumn->setContentsMargins(
        0, skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::ITEM_WIDGET_TEXT_MARGIN_TOP), 8, 0);
    textColumn->setSpacing(4);
    textColumn->addWidget(m_name);
    textColumn->addWidget(m_status);
    // The stretch pushes the button to the bottom, so it sits at the same height in neighbouring
    // tiles.
    textColumn->addStretch();
    textColumn->addWidget(m_btn, 0, Qt::AlignLeft | Qt::AlignVCenter);
    row->addLayout(textColumn);

    // Filled by the base's InitUi, before the layout: a label shown or hidden inside a layout
    // has the layout measure its wrapped text again.
    setObjectName(QStringLiteral("AppCntrItemBody"));
}
