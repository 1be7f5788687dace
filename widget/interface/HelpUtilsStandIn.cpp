#include "widget/interface/HelpUtilsStandIn.h"

#include "core/JournalSender.h"
#include "widget/interface/InstalledIf.h"

HelpUtilsIf *HelpUtilsIf::GetInstance()
{
    return InstalledIf<HelpUtilsIf, HelpUtilsStandIn>::Get();
}

void HelpUtilsIf::Install(HelpUtilsIf *helpers)
{
    InstalledIf<HelpUtilsIf, HelpUtilsStandIn>::Set(helpers);
}

QString HelpUtilsStandIn::GetHelpIndex(BORV_APP)
{
    return QString();
}

void HelpUtilsStandIn::OpenHelpAppWithIndex(const QString &index, ScreenBaseIf *)
{
    VTRY_LOG(LOG_CATEG_HELP, LOG_LEVEL_DEBUG, "Show help with index = [%s]", qUtf8Printable(index));
}
