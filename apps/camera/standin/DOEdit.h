#pragma once
// STAND-IN: the digital output page (no editor index) in its least form until its own work lands,
// which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class DOEdit : public CamLeastPageStandIn
{
public:
    explicit DOEdit(QWidget *parent = nullptr);

    void SetDONum(int count) { m_count = count; }
    int GetDONum() const { return m_count; }
    void InitData() {}

private:
    int m_count = 0;
};
