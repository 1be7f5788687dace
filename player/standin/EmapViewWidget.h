#pragma once
// Stand-in: the e-map view of an e-map cell, which the player stacks under its on-screen display
// over the whole cell. Replaced by the e-map layer's EmapViewWidget; until then a plain widget.

#include <QWidget>

class EmapViewWidget : public QWidget
{
public:
    explicit EmapViewWidget(QWidget *parent = nullptr) : QWidget(parent) {}
};
