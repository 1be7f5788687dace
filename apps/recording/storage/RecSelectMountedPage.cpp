/*
 * Lists the remote folders a server has mounted and lets the user take one. A change of server
 * masks the page and sends a request; the answer arrives in SlotSetComboBox, which refills the
 * list, refreshes the source label and lifts the mask. Each list entry carries its whole
 * FolderSetting, so GetSaveParams returns the chosen one without a lookup.
 */
#include "apps/recording/storage/RecSelectMountedPage.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/recording/storage/FolderSelectPage.h"
#include "apps/recording/storage/RecStorageController.h"
#include "desktop/CmsUtil.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/input/BorvComboBox.h"

RecSelectMountedPage::RecSelectMountedPage(RecStorageController *controller, QWidget *parent)
    : BorvWizardPage(parent), m_controller(controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::lumenbox_detail_info));
    auto *content = new QWidget(this);
    QGridLayout *grid = FolderSelectPage::InformationGrid(content, 7);
    auto *sourceLabel = new QLabel(LoadStrColon(StrTable::vtry_common_source), content);
    m_source = new BorvComboBox(content);
    m_source->SetEmptyText(StrTable::LoadStr(StrTable::vtry_common_no_items));
    const bool cmsHost = CmsUtil::IsCmsHost();
    sourceLabel->setVisible(cmsHost);
    m_source->setVisible(cmsHost);
    m_folder = new BorvComboBox(content);
    m_folder->SetEmptyText(StrTable::LoadStr(StrTable::share_folder_no_avaliable_folder));
    m_remote = new QLabel(QStringLiteral("--"), content);
    m_remote->setContentsMargins(12, 0, 0, 0);
    grid->addWidget(sourceLabel, 0, 0);
    grid->addWidget(m_source, 0, 1);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::rec_storage_local_folder), content), 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(new QLabel(LoadStrColon(StrTable::share_folder_remote_folder), content), 2, 0);
    grid->addWidget(m_remote, 2, 1);
    SetPageContent(content);
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RecSelectMountedPage::SlotSourceChanged);
    connect(m_folder, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &RecSelectMountedPage::SlotFolderChanged);
    // The answer signal is connected before the first request goes out at the end of the
    // constructor.
    if (m_controller) {
        connect(m_controller, &RecStorageController::SigGetExistRemoteFolders, this,
                &RecSelectMountedPage::SlotSetComboBox);
        // The first item added moves the current index from -1 to 0. Unblocked, that would start a
        // request here, besides the one sent below.
        const QSignalBlocker blocker(m_source);
        for (const BorvServerInfo &server : m_controller->GetAvailServerList())
            m_source->addItem(server.GetName(), server.GetCrvId());
    }
    // Called by hand because the signals were blocked while the list was filled.
    SlotSourceChanged();
}

void RecSelectMountedPage::SlotSourceChanged()
{
    MaskWithStatus(STATUS_LOADING);
    // The controller keeps one request of this kind at a time, so choosing another server quickly
    // gives up the earlier request.
    if (m_controller)
        m_controller->GetExistRemoteFolder(m_source->GetCurrentData(0).toInt());
}

void RecSelectMountedPage::SlotSetComboBox(QList<FolderSetting> FolderList)
{
    {
        // Clearing and refilling would call SlotFolderChanged for passing states. It is called
        // once below, when the list is complete.
        const QSignalBlocker blocker(m_folder);
        m_folder->clear();
        if (FolderList.isEmpty()) {
            // Nothing to choose: the refusal says the field must be filled.
            m_folder->ResetErrMsg();
        } else {
            // With folders in the list, the one ground for refusal is a mount point that is too
            // long, so the error text names the limit.
            m_folder->SetErrorText(StrTable::LoadStr(StrTable::extlang_fieldmaxlen)
                                       .replace(QLatin1String("{0}"), QString::number(kMaxMountPoint)));
            for (const FolderSetting &folder : qAsConst(FolderList))
                m_folder->addItem(folder.sharePath, QVariant::fromValue(folder));
        }
    }
    SlotFolderChanged();
    // The controller emits its signal with an empty list after a failure too, so the mask also
    // goes then.
    UnmaskWithClear();
}

// Runs after a choice and after a refill. An empty list has no current data, so the label shows
// "--" and the field is marked as not legal.
void RecSelectMountedPage::SlotFolderChanged()
{
    const QVariant data = m_folder->GetCurrentData();
    const QString source = data.isValid() ? data.value<FolderSetting>().mountSource : QString();
    m_remote->setText(source.isEmpty() ? QStringLiteral("--") : source);
    m_remote->setToolTip(m_remote->text());
    // A mount point of 200 characters passes, one of 201 does not.
    m_folder->SetLegal(data.isValid() && m_folder->currentText().size() <= kMaxMountPoint);
}

WIZARD_VALIDATE_RESULT RecSelectMountedPage::ValidatePage()
{
    // Relies on the mark set by SlotFolderChanged, which therefore has to run after each change of
    // the list.
    return m_folder->GetCurrentData().isValid() && m_folder->IsLegal() ? VALIDATE_PASS : VALIDATE_INVALID;
}

FolderSetting RecSelectMountedPage::GetSaveParams(Json::Value &) const
{
    const QVariant data = m_folder->GetCurrentData();
    // ValidatePage refuses a page without a choice. The default FolderSetting covers a call made
    // without that check.
    return data.isValid() ? data.value<FolderSetting>() : FolderSetting();
}
