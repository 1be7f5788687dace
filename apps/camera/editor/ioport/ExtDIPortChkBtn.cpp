#include "apps/camera/editor/ioport/ExtDIPortChkBtn.h"

ExtDIPortChkBtn::ExtDIPortChkBtn(QWidget *parent, int number, const QString &name)
    : BorvAction(parent, StrTable::StringID(0)), m_idx(number)
{
    SetText(name);
    setCheckable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

int ExtDIPortChkBtn::IndexToFlag(int number)
{
    if (number < 1)
        return 0;
    // A module with more than 32 inputs wraps: port 33 shares the first port's flag.
    return static_cast<int>(1u << ((number - 1) % 32));
}
