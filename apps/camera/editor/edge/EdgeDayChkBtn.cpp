#include "apps/camera/editor/edge/EdgeDayChkBtn.h"

EdgeDayChkBtn::EdgeDayChkBtn(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    RetranslateUi();
}
