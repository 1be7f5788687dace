#include "apps/recording/storage/RecMountModePage.h"

#include <QButtonGroup>
#include <QGridLayout>

#include "strings/StrTable.h"
#include "widget/BorvRadioButton.h"
#include "widget/BorvWordWrapLabel.h"

RecMountModePage::RecMountModePage(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::camera_camera_model_selection));
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 175);
    grid->setColumnStretch(1, 475);
    grid->setRowStretch(2, 1);
    auto *label = new BorvWordWrapLabel(content);
    label->SetText(LoadStrColon(StrTable::rec_storage_select_mode));
    label->setContentsMargins(0, 4, 0, 4);
    m_mounted = new BorvRadioButton(content);
    m_mounted->setText(StrTable::LoadStr(StrTable::rec_storage_use_mounted));
    m_remote = new BorvRadioButton(content);
    m_remote->setText(StrTable::LoadStr(StrTable::rec_storage_mount_remote_folder));
    auto *group = new QButtonGroup(this);
    group->addButton(m_mounted);
    group->addButton(m_remote);
    m_mounted->setChecked(true);
    grid->addWidget(label, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_mounted, 0, 1);
    grid->addWidget(m_remote, 1, 1);
    SetPageContent(content);
}

int RecMountModePage::NextId()
{
    return m_mounted->isChecked() ? 1 : 2;
}

WIZARD_VALIDATE_RESULT RecMountModePage::ValidatePage()
{
    return m_mounted->isChecked() || m_remote->isChecked() ? VALIDATE_PASS : VALIDATE_INVALID;
}

bool RecMountModePage::IsSelectMounted() const
{
    return m_mounted->isChecked();
}
