#pragma once
// The colon between the digital clock's digit groups: a fixed-size widget whose image comes from
// the application style sheet. It does not blink. GUI thread only.

#include <QWidget>

class BorvClockColon : public QWidget
{
    Q_OBJECT
public:
    explicit BorvClockColon(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
