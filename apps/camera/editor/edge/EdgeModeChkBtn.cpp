/*
 * Builds a checkable entry that stands for motion until SetMode changes it.
 */
#include "apps/camera/editor/edge/EdgeModeChkBtn.h"

EdgeModeChkBtn::EdgeModeChkBtn(QWidget *parent, StrTable::StringID id) : BorvAction(parent, id, true)
{
    setCheckable(true);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    RetranslateUi();
}
