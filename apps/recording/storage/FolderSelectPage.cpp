#include "apps/recording/storage/FolderSelectPage.h"

#include <QGridLayout>
#include <QLabel>

#include "apps/recording/storage/RecStorageController.h"
#include "desktop/CmsUtil.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "webapi/BorvServerInfo.h"
#include "widget/input/BorvComboBox.h"

QGridLayout *FolderSelectPage::InformationGrid(QWidget *content, int topMargin)
{
    auto *grid = new QGridLayout(content);
    grid->setAlignment(Qt::AlignTop);
    grid->setContentsMargins(0, topMargin, 0, 0);
    grid->setSpacing(4);
    grid->setColumnStretch(0, 169);
    grid->setColumnStretch(1, 365);
    grid->setColumnStretch(2, 190);
    return grid;
}

FolderSelectPage::FolderSelectPage(RecStorageController *controller, QWidget *parent)
    : BorvWizardPage(parent), m_controller(controller)
{
    SetPageTitle(StrTable::LoadStr(StrTable::vtry_common_device_info));
    setFocusPolicy(Qt::StrongFocus);
    auto *content = new QWidget(this);
    QGridLayout *grid = InformationGrid(content, 0);
    m_hint = new QLabel(StrTable::LoadStr(StrTable::rec_storage_cow_hint), content);
    m_hint->setWordWrap(true);
    const BorvSessionData *session = GlobalStore::GetSession();
    m_hint->setVisible(session && session->GetBoolData(QStringLiteral("IS_BTRFS"), false));
    auto *sourceLabel = new QLabel(LoadStrColon(StrTable::vtry_common_source), content);
    sourceLabel->setWordWrap(true);
    m_source = new BorvComboBox(content);
    if (m_controller) {
        for (const BorvServerInfo &server : m_controller->GetAvailServerList())
            m_source->addItem(server.GetName(), server.GetCrvId());
    }
    const bool cmsHost = CmsUtil::IsCmsHost();
    sourceLabel->setVisible(cmsHost);
    m_source->setVisible(cmsHost);
    auto *folderLabel = new QLabel(LoadStrColon(StrTable::rec_storage_shared_folder), content);
    folderLabel->setWordWrap(true);
    m_folder = new BorvComboBox(content);
    m_folder->SetEmptyText(StrTable::LoadStr(StrTable::share_folder_no_avaliable_folder));
    grid->addWidget(m_hint, 0, 0, 1, -1);
    grid->addWidget(sourceLabel, 1, 0, Qt::AlignTop);
    grid->addWidget(m_source, 1, 1, Qt::AlignTop);
    grid->addWidget(folderLabel, 2, 0, Qt::AlignTop);
    grid->addWidget(m_folder, 2, 1, Qt::AlignTop);
    grid->setRowStretch(3, 1);
    SetPageContent(content);
    if (m_controller)
        connect(m_controller, &RecStorageController::SigGetExistFolders, this, &FolderSelectPage::SlotSetComboBox);
    connect(m_source, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &FolderSelectPage::SlotSetSource);
}

void FolderSelectPage::showEvent(QShowEvent *event)
{
    BorvWizardPage::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        SlotSetSource();
    }
}

void FolderSelectPage::SlotSetSource()
{
    const int server = m_source->GetCurrentData(0).toInt();
    MaskWithStatus(STATUS_LOADING);
    if (m_controller)
        m_controller->GetExistFolder(server);
}

void FolderSelectPage::SlotSetComboBox(QList<FolderSetting> FolderList)
{
    m_folder->clear();
    m_candidates = FolderList;
    for (int i = 0; i < m_candidates.size(); ++i)
        m_folder->addItem(m_candidates.at(i).shareName, i);
    if (m_candidates.isEmpty())
        m_folder->SetLegal(false);
    UnmaskWithClear();
}

WIZARD_VALIDATE_RESULT FolderSelectPage::ValidatePage()
{
    bool ok = false;
    const int index = m_folder->GetCurrentData().toInt(&ok);
    return ok && index >= 0 && index < m_candidates.size() ? VALIDATE_PASS : VALIDATE_INVALID;
}

FolderSetting FolderSelectPage::GetFolderSetting() const
{
    bool ok = false;
    const int index = m_folder->GetCurrentData().toInt(&ok);
    return ok && index >= 0 && index < m_candidates.size() ? m_candidates.at(index) : FolderSetting();
}
