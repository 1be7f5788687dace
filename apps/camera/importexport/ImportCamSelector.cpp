#include "apps/camera/importexport/ImportCamSelector.h"

#include "apps/camera/importexport/CamImportTable.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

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
    MaskWithStatus(STATUS_LOADING);
    m_table->ResetSortState();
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
        BorvMsgWidget::ShowMsgBox(this, StrTable::LoadStr(StrTable::cam_archiving_import_msg_no_select),
                                  ICON_TYPE_NONE, MSG_BTNS_OK);
        return VALIDATE_ERROR_SHOWN;
    }
    return VALIDATE_PASS;
}
