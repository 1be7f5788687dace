/*
 * Wraps an image enhancement panel in a fixed-size window and relays both ways: slider values go
 * down to the panel, and its change signals go out as the window's own. InitUI has to run before
 * RetranslateUi and the slider setters, since these use the label and the panel without a null
 * check; the constructor keeps that order.
 */
#include "player/TimelineImgEnhanceWidget.h"

#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

#include "player/ImageEnhancePanel.h"
#include "strings/StrTable.h"
#include "widget/window/BorvAppWindow.h"

TimelineImgEnhanceWidget::TimelineImgEnhanceWidget(BorvAppWindow *app) : BorvBaseWindow(WINDOW_MARGIN_NONE, nullptr)
{
    SetApp(app);
    // Closing destroys the object, so a pointer kept elsewhere must be guarded or cleared on
    // destroyed().
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(350, 408);
    // A null app is accepted; the window's life is then not tied to another window here.
    if (app) {
        // Never left behind by a window that is gone.
        connect(app, &QObject::destroyed, this, &QObject::deleteLater);
    }
    InitUI();
    RetranslateUi();
}

TimelineImgEnhanceWidget::~TimelineImgEnhanceWidget() = default;

void TimelineImgEnhanceWidget::InitUI()
{
    auto *content = new QWidget(this);
    content->setContentsMargins(12, 0, 12, 0);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(8, 0, 8, 0);
    column->setSpacing(0);
    m_Title = new QLabel(content);
    m_Title->setObjectName(QStringLiteral("ImgEnhanceTitle"));
    m_Title->setMinimumSize(100, 28);
    m_Title->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    m_Panel = new ImageEnhancePanel(content);
    // A panel without a layout simply keeps its own margins.
    if (QLayout *layout = m_Panel->layout()) {
        layout->setContentsMargins(2, 0, 2, 14);
    }
    column->addWidget(m_Title);
    column->addWidget(m_Panel);
    AddContent(content);
    // Signals are chained directly to signals, so the values pass on unchanged.
    connect(m_Panel, &ImageEnhancePanel::SigBrightnessChanged, this, &TimelineImgEnhanceWidget::SigBrightnessChanged);
    connect(m_Panel, &ImageEnhancePanel::SigContrastChanged, this, &TimelineImgEnhanceWidget::SigContrastChanged);
    connect(m_Panel, &ImageEnhancePanel::SigSaturationChanged, this, &TimelineImgEnhanceWidget::SigSaturationChanged);
    connect(m_Panel, &ImageEnhancePanel::SigSharpnessChanged, this, &TimelineImgEnhanceWidget::SigSharpnessChanged);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &TimelineImgEnhanceWidget::SlotClose);
}

void TimelineImgEnhanceWidget::SetCamName(const QString &name)
{
    // Only stores the name; the title changes when RetranslateUi runs again.
    m_CamName = name;
}

void TimelineImgEnhanceWidget::RetranslateUi()
{
    // The constructor's own call passes an empty name, as SetCamName cannot have run yet.
    SetTitle(m_CamName);
    m_Title->setText(StrTable::LoadStr(StrTable::vtry_common_common_image_enhancement));
}

void TimelineImgEnhanceWidget::SlotClose()
{
    // With WA_DeleteOnClose set, an accepted close also schedules the deletion.
    close();
}

void TimelineImgEnhanceWidget::SetBrightnessSlider(int value)
{
    m_Panel->SetBrightnessSlider(value);
}

void TimelineImgEnhanceWidget::SetContrastSlider(int value)
{
    m_Panel->SetContrastSlider(value);
}

void TimelineImgEnhanceWidget::SetSaturationSlider(int value)
{
    m_Panel->SetSaturationSlider(value);
}

void TimelineImgEnhanceWidget::SetSharpnessSlider(int value)
{
    m_Panel->SetSharpnessSlider(value);
}
