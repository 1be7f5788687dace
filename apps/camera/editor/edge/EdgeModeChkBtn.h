#pragma once
// One event entry of the edge recording's mode menu (EdgeModeMenu): the mode it stands for. Its
// bit in the menu's exported value is 1 << mode. GUI thread only.

#include "widget/menu/BorvAction.h"

// The event modes of edge recording; the exported value 0 is "Same as camera", 1 "Continuous".
enum EDGE_STORAGE_MODE : int
{
    EDGE_MODE_MOTION = 1,
    EDGE_MODE_DIGITAL_INPUT = 2,
    EDGE_MODE_AUDIO = 3,
    EDGE_MODE_TAMPERING = 4,
};

class EdgeModeChkBtn : public BorvAction
{
    Q_OBJECT
public:
    EdgeModeChkBtn(QWidget *parent, StrTable::StringID id);

    void SetMode(EDGE_STORAGE_MODE mode) { m_mode = mode; }
    EDGE_STORAGE_MODE GetMode() const { return m_mode; }
    int Flag() const { return 1 << static_cast<int>(m_mode); }

private:
    EDGE_STORAGE_MODE m_mode = EDGE_MODE_MOTION;
};
