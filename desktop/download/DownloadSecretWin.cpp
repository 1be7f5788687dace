/*
 * Builds a small modal form with one password field and hands the typed text to whoever listens to
 * SigAnswered. The file type only picks the wording. OK and the Return key both end in SlotOk;
 * Cancel and the header's button go straight to close, so a listener hears nothing then.
 */
#include "desktop/download/DownloadSecretWin.h"

#include <QGridLayout>

#include "desktop/download/DownloadInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvWordWrapLabel.h"

namespace DownloadSecretWinFile {
const QSize kSize(500, 200);
const int kLabelWidth = 180;
const int kEditWidth = 200;
const int kMaxLength = 64;
}  // namespace DownloadSecretWinFile

DownloadSecretWin::DownloadSecretWin(int fileType)
{
    using namespace DownloadSecretWinFile;
    const bool key = fileType == DOWNLOAD_FILE_CRYPTO_KEY;
    SetTitle(StrTable::LoadStr(key ? StrTable::share_folder_export_key : StrTable::rec_storage_enter_password));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSize);
    auto *content = new QWidget(GetContent());
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *label = new BorvWordWrapLabel(content);
    label->SetText(LoadStrColon(key ? StrTable::share_folder_enter_enc_key : StrTable::vtry_common_password));
    m_secret = new BorvLineEdit(content, VTYPE_NONE, false, kMaxLength);
    m_secret->setEchoMode(QLineEdit::Password);
    grid->addWidget(label, 0, 0, Qt::AlignTop);
    grid->addWidget(m_secret, 0, 1, Qt::AlignTop);
    // The empty second row and third column take the spare space, which keeps the label and the
    // field at the top left.
    grid->setRowStretch(1, 1);
    grid->setColumnMinimumWidth(0, kLabelWidth);
    grid->setColumnMinimumWidth(1, kEditWidth);
    grid->setColumnStretch(2, 1);
    AddContent(content);
    AddRightBtn(BOTTOM_BTN_CANCEL);
    AddRightBtn(BOTTOM_BTN_OK);
    connect(GetButton(BOTTOM_BTN_OK), &QAbstractButton::clicked, this, &DownloadSecretWin::SlotOk);
    connect(m_secret, &QLineEdit::returnPressed, this, &DownloadSecretWin::SlotOk);
    connect(GetButton(BOTTOM_BTN_CANCEL), &QAbstractButton::clicked, this, &QWidget::close);
    connect(this, &BorvBaseWindow::SigCloseClicked, this, &QWidget::close);
    m_secret->setFocus();
}

void DownloadSecretWin::SlotOk()
{
    // A text that fails validation leaves the window open and emits nothing.
    if (m_secret->Validate() != REASON_NONE)
        return;
    const QString secret = m_secret->text();
    // The field is emptied before the window goes, so that no copy of the text outlives it.
    m_secret->clear();
    // With WA_DeleteOnClose, close only schedules the deletion for the event loop, so the object
    // still exists for the emit below. Listeners run with the window already closed.
    close();
    emit SigAnswered(secret);
}
