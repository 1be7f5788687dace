#pragma once
// The round level indicator of the two-way audio window: a microphone picture over a blue disc
// (the magnitude circle) that the audio output grows between the circle's minimum and maximum
// size with the microphone level. The circle stays centred whenever it or the indicator is
// resized; SetMicEnabled switches the picture between its normal and disabled look. GUI thread
// only.

#include <QWidget>

class MagnitudeIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit MagnitudeIndicator(QWidget *parent = nullptr);

    QWidget *GetMagnitudeCircle() const { return m_circle; }
    void SetMicEnabled(bool enabled);
    bool IsMicEnabled() const { return m_micEnabled; }

public slots:
    void SlotCenterMagnitudeCircle();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_background = nullptr;
    QWidget *m_circle = nullptr;
    bool m_micEnabled = true;
};
