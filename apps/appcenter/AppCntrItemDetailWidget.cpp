/*
 * Builds one wide row from the icon, name, status and button of the base class plus a description
 * label of its own. The constructor runs InitUi, which first lets the base set up its widgets and
 * then arranges them from left to right. Only the height is fixed here; the width comes from the
 * group.
 */
#include "apps/appcenter/AppCntrItemDetailWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "apps/appcenter/AppCntrItemStatus.h"
#include "apps/appcenter/AppCntrItemWidgetBtn.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "widget/window/WindowLookups.h"

AppCntrItemDetailWidget::AppCntrItemDetailWidget(QWidget *parent, AppCntrItemStatus &record)
    : AppCntrItemWidgetBase(parent, record)
{
    // Called here, not left to the base: in the base constructor a virtual call would not reach
    // this override.
    InitUi();
}

AppCntrItemWidgetBase *AppCntrItemDetailWidget::CreateItem(QWidget *parent, AppCntrItemStatus &record)
{
    return new AppCntrItemDetailWidget(parent, record);
}

QString AppCntrItemDetailWidget::LineHeightOf(const QString &language)
{
    return language == QLatin1String("cht") ? QStringLiteral("105") : QStringLiteral("120");
}

void AppCntrItemDetailWidget::InitUi()
{
    const Skin *skin = GetSkinInstance();
    setFixedHeight(skin->GetInt(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::APPCTNR_APP_DETAIL_ITEM_H));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    AppCntrItemWidgetBase::InitUi();
    // The minimum keeps short names from narrowing the text column.
    m_name->setMinimumWidth(skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::DETAIL_TITLE_MIN_WIDTH));

    const QString language = GetCurLanguage();
    const QString lineHeight = LineHeightOf(language);
    VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_DEBUG, "Lang:%s LineHeight:%s", qPrintable(language), qPrintable(lineHeight));
    // With false, placeholders that have an argument are blanked instead of filled in.
    const QString desc = m_record.GetDesc(false);
    // Both values go in through one arg call, so a %1 inside the description is left as it is.
    m_desc = new QLabel(QStringLiteral("<p style=\"line-height:%1%\">%2<p>").arg(lineHeight, desc), this);
    // The tag makes Qt treat the tooltip as rich text, which it wraps; plain text would stay on
    // one long line.
    m_desc->setToolTip(QStringLiteral("<a>%1</a>").arg(desc));
    m_desc->setWordWrap(true);
    m_desc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_desc->setOpenExternalLinks(true);
    m_desc->setObjectName(QStringLiteral("AppCntrItemDesc"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 10, 0, 10);
    row->setSpacing(0);
    auto *iconColumn = new QVBoxLayout();
    iconColumn->setContentsMargins(16, 0, 16, 0);
    iconColumn->setSpacing(0);
    iconColumn->addWidget(m_icon);
    iconColumn->addStretch();
    row->addLayout(iconColumn);
    auto *textColumn = new QVBoxLayout();
    textColumn->setContentsMargins(
        0, skin->GetInt(SKIN_MODULE::APP_CENTER, SKIN_APP_CENTER::ITEM_WIDGET_TEXT_MARGIN_TOP), 8, 20);
    textColumn->setSpacing(0);
    textColumn->addStretch();
    textColumn->addWidget(m_name);
    textColumn->addSpacing(4);
    textColumn->addWidget(m_status);
    textColumn->addStretch();
    row->addLayout(textColumn);
    row->addSpacing(8);
    // The one stretch factor in the row: the description gets the width the other parts leave
    // over.
    row->addWidget(m_desc, 1);
    row->addSpacing(16);
    auto *buttonRow = new QHBoxLayout();
    buttonRow->addWidget(m_btn);
    buttonRow->addStretch();
    row->addLayout(buttonRow);
    row->addSpacing(16);

    // Filled by the base's InitUi, before the layout: a label shown or hidden inside a layout
    // has the layout measure its wrapped text again.
    setObjectName(QStringLiteral("AppCntrItemBody"));
}
