#pragma once
// Stand-in: the timeline's image-enhancement window. Replaced by the timeline app's
// TimelineImgEnhanceWidget (same operations and signals); until then a plain window holding the
// player's four-slider panel, titled with the camera's name. Its header's close button emits
// SigCloseClicked and hides it. It is deleted with the widget given as its owner. GUI thread only.

#include "widget/BorvBaseWindow.h"

class ImageEnhancePanel;

class TimelineImgEnhanceWidget : public BorvBaseWindow
{
    Q_OBJECT
public:
    explicit TimelineImgEnhanceWidget(QWidget *owner);

    void SetCamName(const QString &name);
    QString GetCamName() const { return m_camName; }
    void RetranslateUi();
    void SetBrightnessSlider(int value);
    void SetContrastSlider(int value);
    void SetSaturationSlider(int value);
    void SetSharpnessSlider(int value);
    ImageEnhancePanel *GetPanel() const { return m_panel; }

signals:
    void SigBrightnessChanged(int Value);
    void SigContrastChanged(int Value);
    void SigSaturationChanged(int Value);
    void SigSharpnessChanged(int Value);

private:
    ImageEnhancePanel *m_panel = nullptr;
    QString m_camName;
};
