/*
 * Puts the two-list camera picker and a skin-coloured hint into one wizard page. The picker holds
 * the chosen cameras itself; the page keeps no copy, so ValidatePage asks the picker each time and
 * outside code reads the choice through GetPicker.
 */
#include "apps/camera/importexport/ExportCamSelector.h"

#include <QLabel>
#include <QVBoxLayout>

#include "apps/camera/picker/CamGroupCamSelectWidget.h"
#include "apps/camera/picker/SelectedCamListWidget.h"
#include "skin/Skin.h"
#include "store/BorvDevInfo.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ExportCamSelector::ExportCamSelector(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cam_archiving_export_wizard_camera));
    setFocusPolicy(Qt::ClickFocus);
    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(4);
    m_picker = new CamGroupCamSelectWidget(content, SRC_LIST_MODE_CAM_SELECT);
    m_picker->SetTransparentBg(true);
    m_picker->layout()->setContentsMargins(0, 0, 5, 0);
    m_picker->GetSelectedCamListWidget()->SetTitle(StrTable::LoadStr(StrTable::cam_archiving_cam_to_export));
    auto *note = new QLabel(QStringLiteral("*") + StrTable::LoadStr(StrTable::vtry_common_choose_ctrl_remind), content);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel {") + QStringLiteral("color: ") +
                        GetSkinInstance()->GetString(SKIN_MODULE::GENERAL, SKIN_GENERAL::SECONDARY_TEXT_COLOR) +
                        QStringLiteral("; ") + QStringLiteral("}"));
    // The stretch factor of 1 gives the spare height to the picker, while the wrapped note below
    // takes only what its text needs.
    layout->addWidget(m_picker, 1);
    layout->addWidget(note);
    SetPageContent(content);
}

// An empty choice is explained in a message box here, and the returned value tells the wizard that
// the error has already been shown. One selected camera is enough to pass.
WIZARD_VALIDATE_RESULT ExportCamSelector::ValidatePage()
{
    if (m_picker->GetSelectedCamList().isEmpty()) {
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::event_achieving_export_msg_no_select),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}
