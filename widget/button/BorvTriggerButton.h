#pragma once
// The face of pop-up fields: a checkable base button that opens something while checked, can
// be marked invalid through its Legal property (red in the style sheet) and can show a dash
// instead of its text while disabled.

#include "widget/button/BorvBaseButton.h"

class BorvTriggerButton : public BorvBaseButton
{
    Q_OBJECT
    Q_PROPERTY(bool Legal READ IsLegal WRITE SetLegal)
public:
    explicit BorvTriggerButton(QWidget *parent = nullptr);

    bool IsLegal() const;
    // Stores the value and re-polishes, so that the Legal rules apply at once.
    void SetLegal(bool legal);
    // Unchecks the button and makes it legal again.
    void Reset();
    void ShowDashOnDisabled(const bool &show);

    // The text the button paints: "--" while disabled with the dash flag set.
    QString PaintedText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_legal = true;
    bool m_dashOnDisabled = false;
};
