/*
 * Hands the choices of the earlier pages to the import table and guards the step that finishes the
 * wizard. Entering the page masks it and starts a load from the wizard fields; the table's
 * SigLoadDone lifts the mask again.
 */
#include "apps/camera/importexport/ImportCamSelector.h"

#include "apps/camera/importexport/CamImportTable.h"
#include "strings/StrTable.h"
#include "widget/input/BorvInvalidField.h"

ImportCamSelector::ImportCamSelector(QWidget *parent) : BorvWizardPage(parent)
{
    SetPageTitle(StrTable::LoadStr(StrTable::cam_archiving_import_wizard_camera));
    setFocusPolicy(Qt::ClickFocus);
    m_table = new CamImportTable(this);
    SetPageContent(m_table);
    connect(m_table, &CamImportTable::SigLoadDone, this, &ImportCamSelector::SlotLoadDone);
}

void ImportCamSelector::InitializePage()
{
    // Masked before Load is called, so that even a load that ends at once finds the mask in place
    // to remove.
    MaskWithStatus(STATUS_LOADING);
    m_table->ResetSortState();
    // The server page is skipped outside central management, so "camServerId" may never have been
    // written there; toInt turns an invalid QVariant into 0.
    m_table->Load(Field(QStringLiteral("shareName")).toString(), Field(QStringLiteral("archiveName")).toString(),
                  Field(QStringLiteral("camServerId")).toInt());
}

void ImportCamSelector::SlotLoadDone()
{
    UnmaskWithClear();
}

WIZARD_VALIDATE_RESULT ImportCamSelector::ValidatePage()
{
    if (!m_table->HasCheckedRow()) {
        // Said in the status line and beside the table, ready for a tick: a box would cover it.
        BorvInvalidField::RefuseChoice(m_table,
                                       StrTable::LoadStr(StrTable::cam_archiving_import_msg_no_select));
        return VALIDATE_STAY;
    }
    return VALIDATE_PASS;
}
