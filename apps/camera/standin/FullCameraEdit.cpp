#include "apps/camera/standin/FullCameraEdit.h"

#include "strings/StrTable.h"

FullCameraEdit::FullCameraEdit(BorvBaseWindow *, MODE mode)
    : CamPlaceholderWindow(StrTable::LoadStr(StrTable::vtry_common_common_edit))
    , m_mode(mode)
{
}
