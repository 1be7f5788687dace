/*
 * Mounts an encrypted folder with either a typed key or a key file. The radio buttons decide which
 * input is enabled and which controller call SlotDecrypt makes. While the request runs the window
 * is masked; the controller's done signal closes it, and its failed signal makes it usable again
 * for another try.
 */
#include "apps/recording/storage/RecStorageEncMntWin.h"

#include <QGridLayout>

#include "apps/recording/storage/RecStorageController.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"

namespace RecStorageEncMntWinFile {
const QSize kSize(600, 260);
const int kKeyLength = 64;
}  // namespace RecStorageEncMntWinFile

RecStorageEncMntWin::RecStorageEncMntWin(QString name, int crvId, RecStorageController *controller)
    : m_name(std::move(name)), m_crvId(crvId), m_controller(controller)
{
    using namespace RecStorageEncMntWinFile;
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    SetTitle(StrTable::LoadStr(StrTable::event_achieving_event_mount));
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    m_keyRadio = new BorvRadioButton(LoadStrColon(StrTable::share_folder_enter_enc_key), content);
    m_key = new BorvLineEdit(content, VTYPE_NONE, false, kKeyLength);
    m_key->setEchoMode(QLineEdit::Password);
    m_fileRadio = new BorvRadioButton(StrTable::LoadStr(StrTable::share_folder_import_enc_key), content);
    m_fileName = new BorvLineEdit(content, VTYPE_NONE, true, 0);
    // Display only: the text is set by SlotFileSelected, and the path that is sent is kept in
    // m_keyFilePath.
    m_fileName->setReadOnly(true);
    m_fileName->setFocusPolicy(Qt::NoFocus);
    m_browse = new BorvFileButton(content, false, false);
    m_browse->setText(StrTable::LoadStr(StrTable::vtry_common_upload_browse));
    m_browse->SetFilesType(QStringLiteral("(*.*)"));
    grid->addWidget(m_keyRadio, 0, 0);
    grid->addWidget(m_key, 0, 1);
    grid->addWidget(m_fileRadio, 2, 0);
    grid->addWidget(m_fileName, 2, 1);
    grid->addWidget(m_browse, 2, 2);
    // Row 1 holds no widget; it is the 16 pixel gap between the key row and the file row.
    grid->setRowMinimumHeight(1, 16);
    grid->setRowStretch(3, 1);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(1, 200);
    grid->setColumnStretch(3, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);

    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &RecStorageEncMntWin::SlotDecrypt);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    // One connection serves both radio buttons, as choosing the file unchecks the key button and
    // so calls the slot with false.
    connect(m_keyRadio, &QAbstractButton::toggled, this, &RecStorageEncMntWin::SlotKeyToggled);
    connect(m_browse, &BorvFileButton::SigFileSelected, this, &RecStorageEncMntWin::SlotFileSelected);
    if (m_controller) {
        // Neither signal names a folder, so this window takes a decrypt result of its controller
        // as its own. Closing also destroys it, through WA_DeleteOnClose.
        connect(m_controller, &RecStorageController::SigDecryptDone, this, &QWidget::close);
        connect(m_controller, &RecStorageController::SigDecryptFailed, this, &RecStorageEncMntWin::SlotDecryptFailed);
    }
    SetDefStatus();
}

void RecStorageEncMntWin::SetDefStatus()
{
    m_keyRadio->setChecked(true);
    // Called directly because setChecked emits toggled only when the state changes; a second run
    // after the signal sets the same states again.
    SlotKeyToggled(true);
    m_key->setFocus();
}

void RecStorageEncMntWin::SlotKeyToggled(bool checked)
{
    m_key->setEnabled(checked);
    m_fileName->setEnabled(!checked);
    m_browse->setEnabled(!checked);
}

void RecStorageEncMntWin::SlotFileSelected(QString strFilePath)
{
    m_keyFilePath = strFilePath;
    // Shows the part after the last slash: for "/tmp/a.key" the slash is at 4 and mid(5) gives
    // "a.key". Without a slash lastIndexOf gives -1, so mid(0) keeps the whole text.
    m_fileName->setText(strFilePath.mid(strFilePath.lastIndexOf(QLatin1Char('/')) + 1));
}

void RecStorageEncMntWin::SlotDecrypt()
{
    // Leaves before any masking, since without a controller no signal would come to remove it.
    if (!m_controller)
        return;
    if (m_keyRadio->isChecked()) {
        m_key->Validate();
        if (!m_key->IsLegal()) {
            BorvInvalidField::Reveal(m_key);
            SlotShowWarning(BorvInvalidField::Message(m_key));
            return;
        }
        // Masked only once the key has passed its check, and before the request, so that
        // SlotDecryptFailed finds the mask in place whenever the answer comes.
        SlotMask(false);
        SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_msg_waiting));
        m_controller->DoDecrypt(m_name, m_crvId, m_key->text());
        return;
    }
    // With no file chosen OK does nothing. The shown name is set only together with m_keyFilePath,
    // so it can stand for the path in this test.
    if (m_fileName->text().isEmpty())
        return;
    SlotMask(false);
    SlotShowLoading(StrTable::LoadStr(StrTable::vtry_common_msg_waiting));
    m_controller->DoDecryptByFile(m_name, m_crvId, m_keyFilePath);
}

void RecStorageEncMntWin::SlotDecryptFailed()
{
    // The typed key and the chosen file are left as they are, so the user can correct one of them
    // and press OK again.
    SlotUnmask();
    SlotClearStatus();
}
