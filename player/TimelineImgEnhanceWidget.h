#pragma once
// The small floating window in which the user adjusts brightness, contrast, saturation and
// sharpness of one playback cell of the timeline: a frameless base window (350 x 408, deleted
// when closed) with a title label and the shared ImageEnhancePanel, whose change signals it passes
// on. The playback cell makes it on first use for its timeline window, fills it with the cell's
// current levels and applies what it reports. The camera name becomes the window title from the
// next RetranslateUi on. It is deleted with its app window as well. GUI thread only.

#include "widget/window/BorvBaseWindow.h"

class BorvAppWindow;
class ImageEnhancePanel;
class QLabel;

class TimelineImgEnhanceWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    explicit TimelineImgEnhanceWidget(BorvAppWindow *app);
    ~TimelineImgEnhanceWidget() override;

    void SetCamName(const QString &name);
    QString GetCamName() const { return m_CamName; }
    void RetranslateUi();
    // Each sets the panel's slider, which then reports a change (only when the value differs).
    void SetBrightnessSlider(int value);
    void SetContrastSlider(int value);
    void SetSaturationSlider(int value);
    void SetSharpnessSlider(int value);
    ImageEnhancePanel *GetPanel() const { return m_Panel; }
    QLabel *GetTitleLabel() const { return m_Title; }

signals:
    void SigBrightnessChanged(int Value);
    void SigContrastChanged(int Value);
    void SigSaturationChanged(int Value);
    void SigSharpnessChanged(int Value);

public slots:
    void SlotClose();

private:
    void InitUI();

    QString m_CamName;
    QLabel *m_Title = nullptr;
    ImageEnhancePanel *m_Panel = nullptr;
};
