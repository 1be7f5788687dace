#pragma once
// A BorvTable in which a plain left click selects the clicked row before the table's own press
// handling, and a plain left click below the last row changes nothing (the selection stays and
// neither its press nor its release emits SigSelected). Other presses behave as in BorvTable.

#include "widget/itemview/BorvTable.h"

class BorvMultiSelectTable : public BorvTable
{
    Q_OBJECT
public:
    explicit BorvMultiSelectTable(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressIgnored = false;
};
