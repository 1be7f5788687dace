#pragma once
// STAND-IN: the digital input page (no editor index) in its least form until its own work lands,
// which replaces this file; see CamLeastPageStandIn.h. GUI thread only.

#include "apps/camera/standin/CamLeastPageStandIn.h"

class DIEdit : public CamLeastPageStandIn
{
public:
    explicit DIEdit(QWidget *parent = nullptr);

    void SetDINum(int count, bool) { m_count = count; }
    int GetDINum() const { return m_count; }
    void InitData() {}

private:
    int m_count = 0;
};
