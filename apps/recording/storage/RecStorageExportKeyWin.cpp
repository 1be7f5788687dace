/*
 * Builds a form with one hidden-text key field and runs a request cycle around it. SlotExportKey
 * checks the field, masks the window and passes the folder and the key to the controller; the
 * outcome comes back through the two controller signals connected in the constructor. A failure
 * leaves the window open with the typed key still in the field, so the user can correct it and
 * press OK again.
 */
#include "apps/recording/storage/RecStorageExportKeyWin.h"

#include <QGridLayout>

#include "apps/recording/storage/EncryptPasswordValidator.h"
#include "apps/recording/storage/RecStorageController.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvWordWrapLabel.h"

namespace RecStorageExportKeyWinFile {
const QSize kSize(500, 200);
const int kKeyLength = 64;
const int kWarningMs = 5000;
}  // namespace RecStorageExportKeyWinFile

RecStorageExportKeyWin::RecStorageExportKeyWin(QString name, int crvId, RecStorageController *controller)
    : m_name(std::move(name)), m_crvId(crvId), m_controller(controller)
{
    using namespace RecStorageExportKeyWinFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    SetTitle(StrTable::LoadStr(StrTable::share_folder_export_key));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *label = new BorvWordWrapLabel(content);
    label->SetText(LoadStrColon(StrTable::share_folder_enter_enc_key));
    m_key = new BorvLineEdit(content, VTYPE_NONE, false, kKeyLength);
    m_key->setEchoMode(QLineEdit::Password);
    m_key->AddValidator(new EncryptPasswordValidator(m_key));
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addWidget(m_key, 0, 1, Qt::AlignTop);
    grid->setRowStretch(1, 1);
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(2, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecStorageExportKeyWin::SlotExportKey);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // Without a controller the window still opens, but there is nothing to connect; SlotExportKey
    // tests the pointer as well.
    if (m_controller) {
        connect(m_controller, &RecStorageController::SigExportKeyDone, this, &QWidget::close);
        connect(m_controller, &RecStorageController::SigExportKeyFailed, this,
                &RecStorageExportKeyWin::SlotExportKeyFailed);
    }
    m_key->setFocus();
}

void RecStorageExportKeyWin::SlotExportKey()
{
    // The QPointer turns null when the controller is destroyed, so OK then does nothing instead of
    // using a dead object.
    if (!m_controller)
        return;
    if (m_key->Validate() != REASON_NONE) {
        // The field takes the focus, its rule beside it.
        BorvInvalidField::Reveal(m_key);
        SlotShowWarning(BorvInvalidField::Message(m_key), RecStorageExportKeyWinFile::kWarningMs);
        return;
    }
    // The mask goes up before VerifyKey runs, so a failure reported from inside that call would
    // still find it in place and SlotExportKeyFailed could lift it.
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_msg_waiting));
    m_controller->VerifyKey(m_name, m_crvId, m_key->text());
}

void RecStorageExportKeyWin::SlotExportKeyFailed(const QString &strMsg)
{
    SlotUnmask();
    SlotShowWarning(strMsg, RecStorageExportKeyWinFile::kWarningMs);
}
