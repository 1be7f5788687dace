#include "player/standin/TimelineImgEnhanceWidget.h"

#include "player/ImageEnhancePanel.h"

TimelineImgEnhanceWidget::TimelineImgEnhanceWidget(QWidget *owner) : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    m_panel = new ImageEnhancePanel(this);
    AddContent(m_panel);
    connect(m_panel, &ImageEnhancePanel::SigBrightnessChanged, this, &TimelineImgEnhanceWidget::SigBrightnessChanged);
    connect(m_panel, &ImageEnhancePanel::SigContrastChanged, this, &TimelineImgEnhanceWidget::SigContrastChanged);
    connect(m_panel, &ImageEnhancePanel::SigSaturationChanged, this, &TimelineImgEnhanceWidget::SigSaturationChanged);
    connect(m_panel, &ImageEnhancePanel::SigSharpnessChanged, this, &TimelineImgEnhanceWidget::SigSharpnessChanged);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::hide);
    if (owner) {
        connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
    }
}

void TimelineImgEnhanceWidget::SetCamName(const QString &name)
{
    m_camName = name;
    SetTitle(name);
}

void TimelineImgEnhanceWidget::RetranslateUi()
{
    SetTitle(m_camName);
}

void TimelineImgEnhanceWidget::SetBrightnessSlider(int value)
{
    m_panel->SetBrightnessSlider(value);
}

void TimelineImgEnhanceWidget::SetContrastSlider(int value)
{
    m_panel->SetContrastSlider(value);
}

void TimelineImgEnhanceWidget::SetSaturationSlider(int value)
{
    m_panel->SetSaturationSlider(value);
}

void TimelineImgEnhanceWidget::SetSharpnessSlider(int value)
{
    m_panel->SetSharpnessSlider(value);
}
