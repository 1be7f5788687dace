/*
 * Puts a camera picker with a note below it into a wizard page and keeps the wizard from going on
 * with an empty selection. The picker alone holds the selection; GetSelectedCamList asks it on
 * each call, so no copy here can go stale.
 */
#include "apps/cms/MigrateCamPage.h"

#include <QBoxLayout>

#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "strings/StrTable.h"
#include "widget/label/BorvIconType.h"
#include "widget/label/BorvNoteLabel.h"
#include "widget/window/BorvMsgWidget.h"

MigrateCamPage::MigrateCamPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cms_mig_select_cameras));
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(4);
    m_picker = new CamGroupCamSelectWidget(content, SRC_LIST_MODE_CAM_SELECT);
    m_picker->GetSelectedCamListWidget()->SetTitle(StrTable::LoadStr(StrTable::cms_mig_cams_title));
    m_picker->SetTransparentBg(true);
    // Stretch 1 gives the picker the spare height, while the note below keeps its own.
    column->addWidget(m_picker, 1);
    column->addWidget(
        new BorvNoteLabel(content, QStringLiteral("*") + StrTable::LoadStr(StrTable::cms_mig_multi_select)));
    SetPageContent(content);
}

QList<BorvDevInfo> MigrateCamPage::GetSelectedCamList() const
{
    return m_picker->GetSelectedCamList();
}

WIZARD_VALIDATE_RESULT MigrateCamPage::ValidatePage()
{
    if (GetSelectedCamList().isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cms_mig_no_camera), ICON_TYPE_NONE, MSG_BTNS_OK);
        // The message box has already told the user the reason, which this result value reports.
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}
