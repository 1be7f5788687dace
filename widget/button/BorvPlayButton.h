#pragma once
// A button that paints a play icon following hover and press.

#include <QPushButton>

class BorvPlayButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvPlayButton(QWidget *parent = nullptr);

    // The skin path of the image for the current state (pressed, hovered, normal).
    QString CurrentImagePath() const;

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
