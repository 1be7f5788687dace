/*
 * Builds the page text from the offer that the querying page left in the controller's fields, and
 * on OK packs the same fields into an InstallerInfo for the update dialog. The fields are the only
 * link between the two pages, so the offer must be stored before this page is entered.
 */
#include "desktop/update/HasNewVersionState.h"

#include "desktop/update/CheckUpdateController.h"
#include "desktop/update/UpdateVntClientDialog.h"
#include "desktop/update/UpdateVtrycWizard.h"
#include "strings/StrTable.h"
#include "widget/window/MainDialogBase.h"

namespace HasNewVersionStateFile {
QString Text(CheckUpdateController *controller, const char *name)
{
    return controller->GetField(QString::fromLatin1(name)).toString();
}
}  // namespace HasNewVersionStateFile

QWidget *HasNewVersionState::GetContentForm(QWidget *parent)
{
    using HasNewVersionStateFile::Text;
    return CreateSingleLineForm(parent, StrTable::LoadStr(StrTable::vtry_client_upgrade_has_new_vtryc_version)
                                            .replace(QStringLiteral("{0}"), ClientName())
                                            .replace(QStringLiteral("{1}"),
                                                     Text(Controller(), UpdateVtrycWizard::kFieldInstallerVersion)));
}

QList<BOTTOM_BUTTON_ID> HasNewVersionState::GetSupportedButtonTypes()
{
    return {BOTTOM_BTN_CANCEL, BOTTOM_BTN_OK};
}

// Reads the whole offer before anything closes, since the fields belong to the controller. The
// update dialog gets the main dialog as parent, not this one, which CloseDialog() ends as the last
// step.
void HasNewVersionState::SlotOk()
{
    using HasNewVersionStateFile::Text;
    UpdateQuerier::InstallerInfo info;
    info.name = Text(Controller(), UpdateVtrycWizard::kFieldInstallerName);
    info.version = Text(Controller(), UpdateVtrycWizard::kFieldInstallerVersion);
    info.url = Text(Controller(), UpdateVtrycWizard::kFieldInstallerUrl);
    info.checksum = Text(Controller(), UpdateVtrycWizard::kFieldInstallerCheckSum);
    auto *dialog = new UpdateVntClientDialog(GetMainDialog(), info);
    dialog->show();
    dialog->raise();
    CloseDialog();
}
