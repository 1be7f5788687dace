/*
 * Asks where new recordings go after the migration and what happens to the old ones. Each
 * InitializePage masks the wizard and refreshes the shared folders of the selected server; the
 * answer arrives in SlotUpdateShareFolder or SlotShareFolderFailed, and both lift the mask. The
 * radio button ids tie the rest together: TipTextOf turns the checked id into the tip, DelModeOf
 * into the number that GetDelMode returns. While m_storageFailed is set, the failure message keeps
 * the tip label.
 */
#include "apps/cms/MigrateRecordPage.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

#include "apps/cms/MigrateWizard.h"
#include "player/camera/ShareFolderInfo.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButtonGroup.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"

MigrateRecordPage::MigrateRecordPage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cms_migration));
    m_shares = new ShareFolderInfo(this);
    connect(m_shares, &ShareFolderInfo::SigRefresh, this, &MigrateRecordPage::SlotUpdateShareFolder);
    connect(m_shares, &ShareFolderInfo::SigRefreshFailed, this, &MigrateRecordPage::SlotShareFolderFailed);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    m_newSet = new BorvFieldSet(content);
    m_newSet->SetTitle(StrTable::LoadStr(StrTable::cms_mig_new_rec));
    auto *newPanel = new QWidget(m_newSet);
    auto *newGrid = new QGridLayout(newPanel);
    auto *storageLabel = new QLabel(LoadStrColon(StrTable::cms_mig_new_storage), newPanel);
    storageLabel->setMinimumWidth(300);
    m_storage = new BorvComboBox(newPanel);
    m_storage->setObjectName(QStringLiteral("migrateStorage"));
    m_storage->setMinimumWidth(250);
    newGrid->addWidget(storageLabel, 0, 0);
    newGrid->addWidget(m_storage, 0, 1);
    newGrid->setColumnMinimumWidth(0, 300);
    newGrid->setColumnMinimumWidth(1, 250);
    newGrid->setRowStretch(1, 1);
    newGrid->setColumnStretch(2, 1);
    InitFldset(m_newSet, newPanel, true);
    m_newSet->EnableAutoWidth(true);

    m_oldSet = new BorvFieldSet(content);
    m_oldSet->SetTitle(StrTable::LoadStr(StrTable::cms_mig_old_rec));
    auto *oldPanel = new QWidget(m_oldSet);
    auto *oldGrid = new QGridLayout(oldPanel);
    auto *question = new QLabel(StrTable::LoadStr(StrTable::cms_mig_old_question), oldPanel);
    oldGrid->addWidget(question, 0, 0);
    m_group = new BorvButtonGroup(this);
    const StrTable::StringID texts[] = {StrTable::cms_mig_reserve_rec, StrTable::cms_mig_delete_rec,
                                        StrTable::cms_mig_move_rec};
    // The ids must run from 1 to 3 in the order of texts: id - 1 picks the text and id is the grid
    // row, so id 1 takes texts[0] and row 1, under the question in row 0.
    for (int id = BTN_RESERVE; id <= BTN_MIGRATE; ++id) {
        auto *radio = new BorvRadioButton(StrTable::LoadStr(texts[id - 1]), oldPanel);
        radio->setObjectName(QStringLiteral("migrateOld%1").arg(id));
        m_group->addButton(radio, id);
        oldGrid->addWidget(radio, id, 0);
        if (id == BTN_RESERVE) {
            m_group->SetDefault(radio);
        }
    }
    m_group->button(BTN_RESERVE)->setChecked(true);
    // Row 4 is empty and takes the spare height, so rows 0 to 3 stay together at the top.
    oldGrid->setRowStretch(4, 1);
    oldGrid->setColumnStretch(1, 1);
    // Read after all rows are added, so that the hint covers the question and the three buttons.
    oldPanel->setMinimumHeight(oldGrid->sizeHint().height());
    InitFldset(m_oldSet, oldPanel, true);
    m_oldSet->EnableAutoWidth(true);

    auto *tipRow = new QHBoxLayout;
    m_infoIcon = new BorvInfoIcon(content);
    m_tip = new BorvWrapLabel(content, m_oldSet, 0.9f);
    m_tip->setObjectName(QStringLiteral("migrateTip"));
    // Set by hand, because setChecked() does not emit buttonClicked and so would not fill the tip.
    m_tip->setText(TipTextOf(BTN_RESERVE));
    tipRow->addWidget(m_infoIcon, 0, Qt::AlignTop);
    tipRow->addWidget(m_tip);
    tipRow->addStretch(1);

    column->addWidget(m_newSet);
    column->addWidget(m_oldSet);
    column->addStretch(1);
    column->addLayout(tipRow);
    SetPageContent(content);

    // buttonClicked is overloaded; the cast picks the form that passes the button's id, which
    // SlotUpdateTipText expects.
    connect(m_group, static_cast<void (QButtonGroup::*)(int)>(&QButtonGroup::buttonClicked), this,
            &MigrateRecordPage::SlotUpdateTipText);
    connect(m_oldSet, &BorvPanel::SigSizeChanged, this, &MigrateRecordPage::SlotUpdateTipVisible);
}

// Reserve gives 0, delete 1 and migrate 2. Any other id gives -1, including the -1 that
// checkedId() returns when no button is checked.
int MigrateRecordPage::DelModeOf(int buttonId)
{
    switch (buttonId) {
    case BTN_RESERVE:
        return 0;
    case BTN_DELETE:
        return 1;
    case BTN_MIGRATE:
        return 2;
    default:
        return -1;
    }
}

QString MigrateRecordPage::TipTextOf(int buttonId)
{
    switch (buttonId) {
    case BTN_RESERVE:
        return StrTable::LoadStr(StrTable::cms_mig_reserve_tip);
    case BTN_DELETE:
        return StrTable::LoadStr(StrTable::cms_mig_delete_tip);
    case BTN_MIGRATE:
        return StrTable::LoadStr(StrTable::cms_mig_move_tip);
    default:
        return QString();
    }
}

int MigrateRecordPage::GetCheckedButtonId() const
{
    return m_group->checkedId();
}

int MigrateRecordPage::GetDelMode() const
{
    return DelModeOf(GetCheckedButtonId());
}

QString MigrateRecordPage::GetSharedPath() const
{
    // A failed refresh, or one without folders, leaves the combo box without entries, and the path
    // is then an empty string.
    return m_storage->count() > 0 ? m_storage->currentData().toString() : QString();
}

void MigrateRecordPage::InitializePage()
{
    // The mask goes up before Refresh(), so that even an answer arriving within that call finds it
    // in place and can lift it.
    if (GetWizard()) {
        GetWizard()->MaskWithStatus(STATUS_LOADING);
    }
    auto *wizard = qobject_cast<MigrateWizard *>(GetWizard());
    // Cleared before the tip is updated below; otherwise the message of an earlier failure would
    // stay in the label.
    m_storageFailed = false;
    // The cast gives null when there is no wizard or it is of another type; server id 0 is used
    // then.
    m_shares->SetCrvId(wizard ? wizard->GetSelectedCrvId() : 0);
    m_shares->Refresh();
    SlotUpdateTipText(GetCheckedButtonId());
    m_newSet->adjustSize();
    m_oldSet->adjustSize();
}

void MigrateRecordPage::SlotUpdateShareFolder()
{
    m_storage->clear();
    const QList<QString> names = m_shares->GetDisplayNameList();
    const QList<QString> paths = m_shares->GetSharePathList();
    // Names and paths are paired by index up to the shorter list, so three names and two paths
    // give two entries. The path goes in as item data, which GetSharedPath reads back.
    for (int i = 0; i < names.size() && i < paths.size(); ++i) {
        m_storage->addItem(names.at(i), paths.at(i));
    }
    if (m_storage->count() > 0) {
        m_storage->setCurrentIndex(0);
    }
    // Has to come before the tip update, which returns early while the flag is set.
    m_storageFailed = false;
    SlotUpdateTipText(GetCheckedButtonId());
    if (GetWizard()) {
        GetWizard()->UnmaskWithClear();
    }
}

void MigrateRecordPage::SlotShareFolderFailed()
{
    // Without this the page would stay masked: the storage list never arrives.
    m_storage->clear();
    m_storageFailed = true;
    // Written to the label directly, because SlotUpdateTipText does nothing once the flag is set.
    m_tip->setText(StrTable::LoadStr(StrTable::cms_mig_storage_failed));
    if (GetWizard()) {
        GetWizard()->UnmaskWithClear();
    }
}

void MigrateRecordPage::SlotUpdateTipText(int ClickedBtnId)
{
    // After a failed refresh a click still changes the checked button, but the failure message
    // stays.
    if (m_storageFailed) {
        return;
    }
    m_tip->setText(TipTextOf(ClickedBtnId));
}

void MigrateRecordPage::SlotUpdateTipVisible()
{
    // The tip row lies outside the field set it explains, so collapsing the set does not hide it;
    // icon and text follow the collapsed state here.
    const bool shown = !m_oldSet->IsCollapsed();
    m_infoIcon->setVisible(shown);
    m_tip->setVisible(shown);
}
