/*
 * Sets the window title and mode, and creates the camera selector on demand.
 */
#include "apps/camera/standin/FullCameraEdit.h"

#include "apps/camera/DpCameraSelector.h"
#include "strings/StrTable.h"

FullCameraEdit::FullCameraEdit(BorvBaseWindow *, MODE mode)
    : CamPlaceholderWindow(StrTable::LoadStr(StrTable::vtry_common_common_edit))
    , m_mode(mode)
{
}

DpCameraSelector *FullCameraEdit::GetDpCameraSelector()
{
    // Built and tied to this editor once; later calls return the same selector.
    if (!m_selector) {
        m_selector = DpCameraSelector::Create(this);
        m_selector->SetCameraEdit(this);
    }
    return m_selector;
}
