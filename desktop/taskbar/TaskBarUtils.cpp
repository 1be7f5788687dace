/*
 * Answers a privilege question and builds a style sheet from a skin path.
 */
#include "desktop/taskbar/TaskBarUtils.h"

#include "skin/Skin.h"
#include "store/PrivUtils.h"

bool TaskBarUtils::IsResourceMonitorAvailable()
{
    return PrivUtils::IsAdmin();
}

QString TaskBarUtils::ResourceMonitorImageStyle(int skinKey)
{
    // The QWidget selector also matches descendants, so a child placed inside such a part would
    // get the image too.
    return QStringLiteral("QWidget{background-image: url(") +
           GetSkinInstance()->GetPath(SKIN_MODULE::RESOURCE_MONITOR, skinKey) + QStringLiteral(");}");
}
