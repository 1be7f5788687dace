#pragma once
// A painted ON/OFF slide switch of fixed size 64 x 24. A left-button click (press and release
// inside the switch) turns it over and emits SigToggleBtn once; a double click turns it over
// once, not twice. SetOn changes it from code without a signal.

#include <QAbstractButton>
#include <QLinearGradient>

class SwitchButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit SwitchButton(QWidget *parent = nullptr);

    void SetOn(bool on);
    bool IsOn() const;
    QRect GetThumbRect() const;
    QLinearGradient GetThumbGradient() const;
    bool IsHovered() const { return m_hovered; }

signals:
    void SigToggleBtn(bool blOn);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_on = false;
    bool m_hovered = false;
    // The release that ends a double click belongs to a click that already switched.
    bool m_skipRelease = false;
};
