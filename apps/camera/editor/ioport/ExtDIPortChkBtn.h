#pragma once
// One port entry of the external digital input page's port menu: a checkable entry that shows
// the port's name (not translated) and holds the port's number, counted from 1 in the module's
// digital input order. GUI thread only.

#include "widget/menu/BorvAction.h"

class ExtDIPortChkBtn : public BorvAction
{
    Q_OBJECT
public:
    ExtDIPortChkBtn(QWidget *parent, int number, const QString &name);

    void SetIdx(int number) { m_idx = number; }
    int GetIdx() const { return m_idx; }
    // The flag of port n (from 1) in the exported mask: bit (n - 1) mod 32; 0 below 1.
    static int IndexToFlag(int number);

private:
    int m_idx = 0;
};
