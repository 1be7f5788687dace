#pragma once
// One tick mark of a timeline's hour scale: 3 x 1 pixels when large, 2 x 1 when small, its look
// entirely the style sheet's. The caller places the ticks. GUI thread only.

#include <QWidget>

class BorvScaleBar : public QWidget
{
    Q_OBJECT
public:
    explicit BorvScaleBar(QWidget *parent = nullptr, bool large = true);

    void SetLargeScale(bool large);

protected:
    void paintEvent(QPaintEvent *event) override;
};
