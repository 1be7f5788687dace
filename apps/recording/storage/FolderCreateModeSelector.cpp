#include "apps/recording/storage/FolderCreateModeSelector.h"

#include <QGridLayout>

#include "strings/StrTable.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/label/BorvWordWrapLabel.h"

FolderCreateModeSelector::FolderCreateModeSelector(QWidget *parent, StrTable::StringID title,
                                                   StrTable::StringID first, StrTable::StringID second)
    : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(title));
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(0, 175);
    grid->setColumnStretch(1, 475);
    grid->setRowStretch(2, 1);
    auto *label = new BorvWordWrapLabel(content);
    label->SetText(LoadStrColon(StrTable::camera_camera_new_desc));
    label->setContentsMargins(0, 4, 0, 4);
    m_existing = new BorvRadioButton(content);
    m_existing->setText(StrTable::LoadStr(first));
    m_new = new BorvRadioButton(content);
    m_new->setText(StrTable::LoadStr(second));
    m_existing->setChecked(true);
    grid->addWidget(label, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(m_existing, 0, 1);
    grid->addWidget(m_new, 1, 1);
    SetPageContent(content);
}

int FolderCreateModeSelector::NextId()
{
    return m_existing->isChecked() ? NEXT_EXISTING : NEXT_NEW;
}

WIZARD_VALIDATE_RESULT FolderCreateModeSelector::ValidatePage()
{
    return m_existing->isChecked() || m_new->isChecked() ? VALIDATE_PASS : VALIDATE_INVALID;
}
