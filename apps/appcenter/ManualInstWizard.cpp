#include "apps/appcenter/ManualInstWizard.h"

#include "apps/appcenter/ConfirmPage.h"
#include "apps/appcenter/UploadPage.h"
#include "core/JournalSender.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "widget/window/BorvMsgWidget.h"

ManualInstWizard::ManualInstWizard(int crvId) : m_crvId(crvId)
{
    VTRY_LOG(LOG_CATEG_ADDONS, LOG_LEVEL_DEBUG3, "Open Manual Install CrvId[%d]", crvId);
    setAttribute(Qt::WA_DeleteOnClose);
    SetWizardTitle(StrTable::LoadStr(StrTable::appcenter_manual_install));
    setFixedSize(GetSkinInstance()->GetSize(SKIN_MODULE::ADD_ONS, SKIN_ADD_ONS::MANUAL_INSTALL_SIZE));
    SetPage(0, new UploadPage(this));
    SetPage(1, new ConfirmPage(this));
    SetStartId(0);
}

QString ManualInstWizard::RestartedName(int service)
{
    return service == 6 ? StrTable::LoadStr(StrTable::localdisplay_local_display)
                        : StrTable::LoadStr(StrTable::common_displayname);
}

void ManualInstWizard::DoFinish()
{
    const QString text = StrTable::LoadStr(StrTable::addons_restart_confirm)
                             .replace(QLatin1String("{0}"), RestartedName(Field(QStringLiteral("service")).toInt()));
    BorvMsgWidget *box = BorvMsgWidget::ShowMsgBox(this, text, ICON_TYPE_QUESTION, MSG_BTNS_YES_NO);
    if (box) {
        connect(box, &BorvMsgWidget::SigYesClicked, this, &ManualInstWizard::SlotStartUpdate);
    }
}

void ManualInstWizard::SlotStartUpdate()
{
    const QString path = Field(QStringLiteral("filePath")).toString();
    const int service = Field(QStringLiteral("service")).toInt();
    emit SigStartUpdate(service, path);
    SlotClose();
}
