/*
 * Lets the user pick the download folder and hands it to the wizard. The line edit is the only
 * place the choice is held: entering the page fills in the default, the button's signal replaces
 * it, and ValidatePage sends it on as a wizard field. A folder that is chosen but not yet
 * validated therefore does not reach the field from here.
 */
#include "desktop/update/UpdateVtrycSelectDownloadPathPage.h"

#include <QDir>
#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"
#include "widget/button/BorvFileButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

UpdateVtrycSelectDownloadPathPage::UpdateVtrycSelectDownloadPathPage(QWidget *parent) : BorvWizardPage(parent)
{
    auto *content = new QWidget(this);
    QVBoxLayout *layout = UpdateVtrycWizard::CreatePageLayout(content);
    BorvElideLabel *label =
        UpdateVtrycWizard::CreateLabel(content, StrTable::LoadStr(StrTable::vtry_client_upgrade_select_download_dir));
    auto *row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new BorvLineEdit(content);
    // Read-only, so the text can only be the default or a folder from the button, and ValidatePage
    // has no typed path to check.
    m_edit->setReadOnly(true);
    m_button = new BorvFileButton(content, true, true);
    m_button->setText(StrTable::LoadStr(StrTable::vtry_client_change_folder));
    row->addWidget(m_edit, 1);
    row->addWidget(m_button);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addStretch();
    SetPageContent(content);
    connect(m_button, &BorvFileButton::SigFileSelected, this, &UpdateVtrycSelectDownloadPathPage::SlotUpdateLocatText);
}

int UpdateVtrycSelectDownloadPathPage::NextId()
{
    return UpdateVtrycWizard::PAGE_DOWNLOAD;
}

QString UpdateVtrycSelectDownloadPathPage::DefaultFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // writableLocation() returns an empty string when it cannot determine a place. If the Desktop
    // is unknown too, the result stays empty and the download page will find no file name.
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    }
    return QDir::toNativeSeparators(folder);
}

void UpdateVtrycSelectDownloadPathPage::InitializePage()
{
    // Replaces whatever the field held, so a folder chosen earlier does not outlast a new
    // initialization.
    m_edit->setText(DefaultFolder());
}

QString UpdateVtrycSelectDownloadPathPage::GetLocation() const
{
    return m_edit->text();
}

void UpdateVtrycSelectDownloadPathPage::SlotUpdateLocatText(QString strLocation)
{
    // An empty path leaves the folder shown so far in place.
    if (strLocation.isEmpty()) {
        return;
    }
    m_edit->setText(QDir::toNativeSeparators(strLocation));
    BorvFileButton::SetOpenPath(strLocation);
}

WIZARD_VALIDATE_RESULT UpdateVtrycSelectDownloadPathPage::ValidatePage()
{
    // Sent before the page passes, because the download page reads this field as soon as it is
    // entered.
    emit SigFieldChanged(QString::fromLatin1(UpdateVtrycWizard::kFieldDownloadPath), m_edit->text());
    return VALIDATE_PASS;
}
