#pragma once
// A standalone scroll bar with the kit's click behaviour: a left click on the track jumps there.

#include <QScrollBar>

class BorvScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit BorvScrollBar(QWidget *parent = nullptr);
};
