/*
 * Asks which kind of package is wanted and queries the update service for it before the wizard may
 * move on. ValidatePage starts the query, masks the wizard and answers pending; the querier's
 * signal later either stores the offer and goes to the next page, or shows the error and stays.
 * m_querying spans this wait, and both slots ignore a signal that finds it false.
 */
#include "desktop/update/UpdateVtrycSelectTargetPage.h"

#include <QButtonGroup>
#include <QVBoxLayout>

#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/window/BorvDialogMsgBox.h"

UpdateVtrycSelectTargetPage::UpdateVtrycSelectTargetPage(bool portableClient, QWidget *parent)
    : BorvWizardPage(parent), m_group(new QButtonGroup(this)), m_querier(new UpdateQuerier(this))
{
    auto *content = new QWidget(this);
    QVBoxLayout *layout = UpdateVtrycWizard::CreatePageLayout(content);
    BorvElideLabel *label =
        UpdateVtrycWizard::CreateLabel(content, StrTable::LoadStr(StrTable::vtry_client_upgrade_select_action));
    m_install = new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_client_upgrade_select_install_version), content);
    m_portable =
        new BorvRadioButton(StrTable::LoadStr(StrTable::vtry_client_upgrade_select_portable_version), content);
    // The button ids are the download modes themselves, which is why checkedId() can be compared
    // with them directly in the methods below.
    m_group->addButton(m_install, UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL);
    m_group->addButton(m_portable, UpdateVtrycWizard::DOWNLOAD_MODE_PORTABLE);
    (portableClient ? m_portable : m_install)->setChecked(true);
    layout->addWidget(label);
    layout->addWidget(m_install);
    layout->addWidget(m_portable);
    layout->addStretch();
    SetPageContent(content);

    connect(m_querier, &UpdateQuerier::SigFinished, this, &UpdateVtrycSelectTargetPage::SlotGetQueryResultAndContinue);
    connect(m_querier, &UpdateQuerier::SigError, this, &UpdateVtrycSelectTargetPage::SlotShowError);
}

int UpdateVtrycSelectTargetPage::NextId()
{
    // Only the portable package goes through the folder page; the installer leads straight to the
    // download.
    return m_group->checkedId() == UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL ? UpdateVtrycWizard::PAGE_DOWNLOAD
                                                                             : UpdateVtrycWizard::PAGE_SELECT_DOWNLOAD_PATH;
}

WIZARD_VALIDATE_RESULT UpdateVtrycSelectTargetPage::ValidatePage()
{
    // A repeated Next during the wait stays pending without starting a second query.
    if (m_querying) {
        return VALIDATE_PENDING;
    }
    m_querier->SetFileType(m_group->checkedId() == UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL
                               ? UpdateQuerier::FILE_TYPE_INSTALLER
                               : UpdateQuerier::FILE_TYPE_PORTABLE);
    // Set before the query goes out, because both result slots drop a signal that finds the flag
    // false.
    m_querying = true;
    m_querier->Query();
    if (BorvWizard *wizard = GetWizard()) {
        wizard->SlotMask(true);
    }
    return VALIDATE_PENDING;
}

void UpdateVtrycSelectTargetPage::AbortPendingCheck()
{
    // Gives up only the interest in the answer: the querier is not told to stop, and a signal
    // arriving while the flag is false is ignored.
    m_querying = false;
}

void UpdateVtrycSelectTargetPage::SlotGetQueryResultAndContinue()
{
    if (!m_querying) {
        return;
    }
    m_querying = false;
    auto *wizard = qobject_cast<UpdateVtrycWizard *>(GetWizard());
    if (!wizard) {
        return;
    }
    wizard->SetDownloadMode(m_group->checkedId() == UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL
                                ? UpdateVtrycWizard::DOWNLOAD_MODE_INSTALL
                                : UpdateVtrycWizard::DOWNLOAD_MODE_PORTABLE);
    // Mode and offer both have to be in the wizard before GoNext(), since the download page reads
    // them on entry and starts at once.
    wizard->SetUpdateQuerierInfo(m_querier->GetInstallerInfo());
    wizard->SlotUnmask();
    wizard->GoNext();
}

void UpdateVtrycSelectTargetPage::SlotShowError(QString strErrMsg)
{
    if (!m_querying) {
        return;
    }
    // Clearing the flag lets the next ValidatePage() start a new query; the page stays current, so
    // the user can choose again and retry.
    m_querying = false;
    auto *box = new BorvDialogMsgBox(window(), strErrMsg, MSG_BTNS_OK, ICON_TYPE_NONE);
    box->show();
    box->raise();
    if (BorvWizard *wizard = GetWizard()) {
        wizard->SlotUnmask();
    }
}
