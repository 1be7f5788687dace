#include "apps/recording_player/standin/RecSettingPanel.h"

#include <QVBoxLayout>

#include "strings/StrTable.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvFlatButton.h"

RecSettingPanel::RecSettingPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RecSettingPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#RecSettingPanel{border: none; background: #DFDFDF;}"));
    m_timeSlice = new BorvCheckBox(this);
    m_imageEnhance = new BorvFlatButton(this);
    m_imageEnhance->setObjectName(QStringLiteral("BtnSettingForward"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_timeSlice);
    layout->addWidget(m_imageEnhance);
    connect(m_imageEnhance, &QPushButton::clicked, this, &RecSettingPanel::SigImageEnhanceClicked);
    hide();
    RetranslateUi();
}

void RecSettingPanel::SetTimeSliceVisible(bool visible)
{
    m_timeSlice->setVisible(visible);
}

void RecSettingPanel::SetImageEnhanceVisible(bool visible)
{
    m_imageEnhance->setVisible(visible);
}

void RecSettingPanel::AdjustSize()
{
    adjustSize();
}

void RecSettingPanel::RetranslateUi()
{
    m_timeSlice->setText(StrTable::LoadStr(StrTable::event_player_section));
    m_imageEnhance->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
    AdjustSize();
}
