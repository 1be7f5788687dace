#pragma once
// The small panel with which the user adjusts brightness, contrast, saturation and sharpness of
// a player's picture: four sliders from -5 to 5 (0 leaves the picture unchanged) and a reset
// button. It applies nothing: every slider change leaves as the matching signal, from the user
// or from a setter alike, and the host hands the values to the player and puts them back through
// the setters. Reset sets the four to 0 in the order brightness, contrast, saturation, sharpness;
// a slider already at 0 emits nothing. GUI thread only.

#include <QWidget>

class BorvButton;
class ImageEnhanceSlider;
class QHBoxLayout;

class ImageEnhancePanel : public QWidget
{
    Q_OBJECT
public:
    explicit ImageEnhancePanel(QWidget *parent = nullptr);

    // The slider clamps to -5 .. 5; a changed value emits its signal.
    void SetBrightnessSlider(int value);
    void SetContrastSlider(int value);
    void SetSaturationSlider(int value);
    void SetSharpnessSlider(int value);

    ImageEnhanceSlider *GetBrightnessSlider() const { return m_brightness; }
    ImageEnhanceSlider *GetContrastSlider() const { return m_contrast; }
    ImageEnhanceSlider *GetSaturationSlider() const { return m_saturation; }
    ImageEnhanceSlider *GetSharpnessSlider() const { return m_sharpness; }
    BorvButton *GetResetButton() const { return m_reset; }

signals:
    void SigBrightnessChanged(int Value);
    void SigContrastChanged(int Value);
    void SigSaturationChanged(int Value);
    void SigSharpnessChanged(int Value);

public slots:
    void SlotReset();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void InitUi();
    QHBoxLayout *CreateLabelRow(const QString &text);

    ImageEnhanceSlider *m_brightness = nullptr;
    ImageEnhanceSlider *m_contrast = nullptr;
    ImageEnhanceSlider *m_saturation = nullptr;
    ImageEnhanceSlider *m_sharpness = nullptr;
    BorvButton *m_reset = nullptr;
};
