#pragma once
// The test panel of the CH Products model: ten numbered buttons and L and R (product name "CH PRODUCTS IP DESKTOP CONTROLLER").
// Threads: GUI thread only.

#include "apps/joystick/JoystickBasePanel.h"

class JoystickCHProductsIPDPanel : public JoystickBasePanel
{
    Q_OBJECT
public:
    static constexpr int kMaxButtonIndex = 11;

    explicit JoystickCHProductsIPDPanel(QWidget *parent);

    QString GetProductName() const override;
    QLabel *GetStick() const override { return m_parts.stick; }
    QLabel *GetLeftArrow() const override { return m_parts.leftArrow; }
    QLabel *GetRightArrow() const override { return m_parts.rightArrow; }
    QLabel *GetMarker(int buttonIndex) const override { return m_parts.markers.value(buttonIndex); }
    QWidget *GetPicture() const { return m_parts.picture; }
    // The centres of the button markers, by button index.
    QMap<int, QPoint> GetButtonCentres() const { return m_centres; }

public slots:
    void InitUi() override;
    void SlotUpdateAxisBar(QList<int> Axes, QString strProductName) override;
    void SlotUpdateButton(QList<int> Buttons, QString strProductName, int Idx) override;

private:
    QMap<int, QPoint> m_centres;
    Parts m_parts;
};
