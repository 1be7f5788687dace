/*
 * Puts the editor's intercom page into a wizard page: the constructor takes the widget from the
 * FullCameraEdit, and only for a batch add does InitializePage build its UI and set the field set
 * width.
 */
#include "apps/camera/editor/intercom/IntercomEditPage.h"

#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"

IntercomEditPage::IntercomEditPage(FullCameraEdit *edit, const CAM_EDITOR_TYPE &type) : m_edit(edit), m_type(type)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_intercom_camera));
    if (m_edit) {
        SetPageContent(m_edit->GetIntercomEdit());
    }
}

void IntercomEditPage::InitializePage()
{
    if (m_type != CAM_EDITOR_BATCH_ADD || !m_edit) {
        return;
    }
    const Skin *skin = GetSkinInstance();
    IntercomEdit *page = m_edit->GetIntercomEdit();
    page->InitUi();
    // A missing skin gives a width of 0.
    page->SetFieldSetWidth(skin ? skin->GetInt(SKIN_MODULE::CAMERA, SKIN_CAMERA::BATCH_ADD_FIELDSET_WIDTH) : 0);
}

WIZARD_VALIDATE_RESULT IntercomEditPage::ValidatePage()
{
    emit SigAddCam();
    return VALIDATE_PENDING;
}
