#pragma once
// A word-wrapping note with an icon in a column at its left, sized for the width given at
// construction (icon column included).

#include <QIcon>

#include "widget/label/BorvWrapLabel.h"

class BorvIconLabel : public BorvWrapLabel
{
    Q_OBJECT
public:
    BorvIconLabel(QWidget *parent, QString iconPath, QString text, int width);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_width;
    QIcon m_icon;
};
