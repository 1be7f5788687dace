#include "apps/recording/storage/StorageAdvForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <json/json.h>

#include "apps/recording/storage/EncryptPasswordValidator.h"
#include "strings/StrTable.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/input/PasswordConfirmValidator.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvWordWrapLabel.h"

namespace StorageAdvFormFile {
const int kKeyLength = 64;
}  // namespace StorageAdvFormFile

StorageAdvForm::StorageAdvForm(STORAGE_INFO_FORM_TYPE type, const FolderSetting &folder, QWidget *parent,
                               StorageFormHelper *helper)
    : QWidget(parent), m_type(type), m_folder(folder), m_helper(helper)
{
    InitUi();
    AddRevertable(m_encrypt);
    AddRevertable(m_key);
    AddRevertable(m_confirm);
    InitContent();
    connect(m_encrypt, &QAbstractButton::toggled, this, &StorageAdvForm::SlotEncryptToggled);
}

void StorageAdvForm::InitUi()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    m_encrypt = new BorvCheckBox(StrTable::LoadStr(StrTable::share_folder_encrypt_share), this);
    m_info = new BorvInfoIcon(this);
    m_info->setToolTip(QStringLiteral("<a>%1</a>").arg(StrTable::LoadStr(StrTable::share_folder_encrypt_hint)));
    top->addWidget(m_encrypt);
    top->addWidget(m_info);
    top->addStretch(1);
    column->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setColumnMinimumWidth(0, 24);
    grid->setColumnMinimumWidth(1, 150);
    grid->setColumnMinimumWidth(2, 200);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(3, 1);
    auto *keyLabel = new BorvWordWrapLabel(this);
    keyLabel->SetText(LoadStrColon(StrTable::share_folder_enc_key));
    m_key = new BorvLineEdit(this, VTYPE_NONE, false, StorageAdvFormFile::kKeyLength);
    m_key->setEchoMode(QLineEdit::Password);
    m_key->AddValidator(new EncryptPasswordValidator(m_key));
    auto *confirmLabel = new BorvWordWrapLabel(this);
    confirmLabel->SetText(LoadStrColon(StrTable::share_folder_confirm_key));
    m_confirm = new BorvLineEdit(this, VTYPE_NONE, true, 0);
    m_confirm->setEchoMode(QLineEdit::Password);
    auto *confirmation = new PasswordConfirmValidator(m_confirm);
    confirmation->SetPasswordLineEdit(m_key);
    m_confirm->AddValidator(confirmation);
    grid->addWidget(keyLabel, 0, 1, Qt::AlignTop);
    grid->addWidget(m_key, 0, 2, Qt::AlignTop);
    grid->addWidget(confirmLabel, 1, 1, Qt::AlignTop);
    grid->addWidget(m_confirm, 1, 2, Qt::AlignTop);
    column->addLayout(grid, 1);
}

void StorageAdvForm::InitContent()
{
    const bool edit = m_type == STORAGE_INFO_FORM_EDIT;
    const bool encrypted = edit && (m_folder.encType == 1 || m_folder.encType == 2);
    m_encrypt->setChecked(encrypted);
    m_encrypt->setEnabled(!(edit && m_folder.encType == 1));
    m_key->setEnabled(false);
    m_confirm->setEnabled(false);
    CommitChange();
}

void StorageAdvForm::SlotEncryptToggled(bool on)
{
    if (m_type == STORAGE_INFO_FORM_CREATE || m_folder.encType != 2) {
        m_key->setEnabled(on);
        m_confirm->setEnabled(on);
    }
    m_key->SetStatus(true, QString(), false);
    m_confirm->SetStatus(true, QString(), false);
}

bool StorageAdvForm::IsLegal()
{
    if (!m_encrypt->isChecked())
        return true;
    if (!m_key->isEnabled() || !m_confirm->isEnabled())
        return true;
    const bool key = m_key->Validate() == REASON_NONE;
    const bool confirm = m_confirm->Validate() == REASON_NONE;
    return key && confirm;
}

void StorageAdvForm::Export(Json::Value &params) const
{
    params["blEncryption"] = m_encrypt->isChecked();
    params["encPasswd"] = m_key->text().toStdString();
}
