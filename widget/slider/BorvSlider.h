#pragma once
// The kit's slider: a QSlider whose style makes a left click jump to the clicked value. It can be
// made read-only (presses and drags are ignored, the value still changes from code), reports the
// pointer entering, moving over and leaving it, and converts between pixel positions and values
// over the track (the widget less one handle width). SetValue drops a change too small to move
// the handle by a pixel, so a stream of fine updates (a playing recording) repaints only when
// something shows. GUI thread only.

#include <QSlider>

class BorvSlider : public QSlider
{
    Q_OBJECT
public:
    BorvSlider(QWidget *parent, Qt::Orientation orientation);

    // Width of the handle the style reports.
    int GetHandleWidth() const;
    // The value under a horizontal pixel position (the handle's centre at x).
    int GetValueFromPos(int x) const;
    void SetReadOnly(const bool &readOnly);
    bool IsReadOnly() const;

    virtual void InitStyle();
    // Sets the value only when its pixel position on the track differs from the current one.
    virtual void SetValue(int value);

signals:
    void SigMouseEnter();
    void SigMouseMove();
    void SigMouseLeave();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool m_readOnly = false;
};
