#include "widget/itemview/BorvListEmptyPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "skin/Skin.h"

BorvListEmptyPanel::BorvListEmptyPanel(QWidget *parent) : QWidget(parent)
{
    Skin *skin = GetSkinInstance();
    const int iconSize =
        skin->GetInt(SKIN_MODULE::BORV_EMPTY_WIDGET, SKIN_BORV_EMPTY_WIDGET::EMPTY_ICON_FIX_SIZE);
    const int padding =
        skin->GetInt(SKIN_MODULE::BORV_EMPTY_WIDGET, SKIN_BORV_EMPTY_WIDGET::EMPTY_TEXT_PADDING);

    m_pIconLabel = new QLabel(this);
    m_pIconLabel->setObjectName(QStringLiteral("ListEmptyPanelIcon"));
    m_pIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_pIconLabel->setAlignment(Qt::AlignCenter);
    m_pIconLabel->setFixedSize(iconSize, iconSize);
    m_pIconLabel->setStyleSheet(
        QStringLiteral("QLabel#ListEmptyPanelIcon{border-image: url(%1);}")
            .arg(skin->GetPath(SKIN_MODULE::BORV_EMPTY_WIDGET, SKIN_BORV_EMPTY_WIDGET::NO_DATA_PNG)));

    m_pTextLabel = new QLabel(this);
    m_pTextLabel->setObjectName(QStringLiteral("ListEmptyPanelText"));
    m_pTextLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pTextLabel->setAlignment(Qt::AlignCenter);
    m_pTextLabel->setStyleSheet(
        QStringLiteral("QLabel#ListEmptyPanelText{color: %1; font-size: 14px;}")
            .arg(skin->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR).name().toUpper()));
    m_pTextLabel->setWordWrap(true);

    auto *iconRow = new QHBoxLayout();
    iconRow->addWidget(m_pIconLabel);
    iconRow->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(padding, 0, padding, 0);
    layout->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addLayout(iconRow);
    layout->addWidget(m_pTextLabel);
    layout->addStretch(1);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    hide();
}

void BorvListEmptyPanel::SetText(const QString &text)
{
    m_pTextLabel->setText(text);
}

QString BorvListEmptyPanel::GetText() const
{
    return m_pTextLabel->text();
}
