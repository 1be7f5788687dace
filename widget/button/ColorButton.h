#pragma once
// One colour swatch of a colour picker: a checkable, square push button that paints its colour
// inside a one-pixel frame. In the check-mark look the chosen swatch shows a check image and the
// grey highlight only follows the pointer; otherwise the highlight shows under the pointer and
// while chosen. GUI thread only.

#include <QPushButton>

class ColorButton : public QPushButton
{
    Q_OBJECT
public:
    ColorButton(QWidget *parent, const QString &color, int size, bool checkMark);

    QString GetColor() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString m_color;
    bool m_checkMark = false;
};
