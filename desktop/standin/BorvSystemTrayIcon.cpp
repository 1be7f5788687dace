#include "desktop/standin/BorvSystemTrayIcon.h"

#include <QMenu>

#include "core/DpiUtils.h"
#include "strings/StrTable.h"
#include "widget/MainDialogBase.h"

namespace BorvSystemTrayIconFile {
void CallMainDialog(const char *slot)
{
    if (MainDialogBase *dialog = GetMainDialog()) {
        QMetaObject::invokeMethod(dialog, slot, Qt::QueuedConnection);
    }
}
}  // namespace BorvSystemTrayIconFile

BorvSystemTrayIcon::BorvSystemTrayIcon(QObject *parent) : QSystemTrayIcon(parent)
{
    setIcon(QIcon(
        DpiUtils::GetImageDprReplacedPath(QStringLiteral(":/ux/images/%x/login_window/borvlogo.png"), 0)));
    setToolTip(StrTable::LoadStr(StrTable::vtry_client_app_name));
    m_menu = new QMenu();
    m_menu->addAction(StrTable::LoadStr(StrTable::vtry_client_app_name),
                      []() { BorvSystemTrayIconFile::CallMainDialog("SlotShowMainApp"); });
    m_menu->addAction(StrTable::LoadStr(StrTable::vtry_common_common_logout),
                      []() { BorvSystemTrayIconFile::CallMainDialog("SlotSignOutByUser"); });
    setContextMenu(m_menu);
}

BorvSystemTrayIcon::~BorvSystemTrayIcon()
{
    delete m_menu;
}
