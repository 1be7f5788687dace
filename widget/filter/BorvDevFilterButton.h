#pragma once
// The square toggle that switches a device list between all devices and unadded devices only.

#include <QPushButton>

class BorvDevFilterButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BorvDevFilterButton(QWidget *parent = nullptr);

public slots:
    void UpdateTooltip(bool checked);
};
