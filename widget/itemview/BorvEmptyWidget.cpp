#include "widget/itemview/BorvEmptyWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include "skin/Skin.h"

BorvEmptyWidget::BorvEmptyWidget(QWidget *parent, StrTable::StringID id) : QWidget(parent), m_StrId(id)
{
    Skin *skin = GetSkinInstance();
    setStyleSheet(
        QStringLiteral(
            "QWidget#EmptyIcon{border-image: url(%1);}QLabel#EmptyLabel{color: %2; font-size: 14px;}")
            .arg(skin->GetPath(SKIN_MODULE::BORV_EMPTY_WIDGET, SKIN_BORV_EMPTY_WIDGET::NO_DATA_PNG),
                 skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name().toUpper()));
    InitUI();
}

void BorvEmptyWidget::InitUI()
{
    const int iconSize = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_EMPTY_WIDGET,
                                                   SKIN_BORV_EMPTY_WIDGET::EMPTY_ICON_FIX_SIZE);
    m_pMainLayout = new QVBoxLayout(this);
    m_pMainLayout->setContentsMargins(0, 0, 0, 0);
    m_pIconLayout = new QHBoxLayout();
    m_pLabel = new QLabel(this);
    m_pLabel->setObjectName(QStringLiteral("EmptyLabel"));
    m_pLabel->setWordWrap(true);
    m_pLabel->setAlignment(Qt::AlignHCenter);
    m_pMainLayout->addStretch(1);
    m_pMainLayout->addLayout(m_pIconLayout);
    m_pMainLayout->addWidget(m_pLabel);
    m_pMainLayout->addStretch(1);

    m_pIcon = new QWidget(this);
    m_pIcon->setObjectName(QStringLiteral("EmptyIcon"));
    // A plain QWidget paints its style-sheet image only with this attribute.
    m_pIcon->setAttribute(Qt::WA_StyledBackground);
    m_pIcon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pIcon->setMinimumSize(iconSize, iconSize);
    m_pIconLayout->setContentsMargins(0, 0, 0, 0);
    m_pIconLayout->addStretch(1);
    m_pIconLayout->addWidget(m_pIcon);
    m_pIconLayout->addStretch(1);
    RetranslateUi();
}

void BorvEmptyWidget::RetranslateUi()
{
    m_pLabel->setText(StrTable::LoadStr(m_StrId));
}

void BorvEmptyWidget::SetContentVisible(bool visible)
{
    m_pLabel->setVisible(visible);
    m_pIcon->setVisible(visible);
}

QString BorvEmptyWidget::GetText() const
{
    return m_pLabel->text();
}

void BorvEmptyWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
