#include "apps/alert/standin/AlertSettingsAppOpener.h"

#include <QWidget>

#include "core/JournalSender.h"
#include "desktop/BorvAppDefs.h"
#include "desktop/WindowMgr.h"
#include "widget/BorvBaseWindow.h"
#include "widget/WindowLookups.h"

namespace AlertSettingsAppOpenerFile {

QStringList &Log()
{
    static QStringList requests;
    return requests;
}

// The first open window of the type, or a new one on the screen of from, anchored to its window.
QWidget *AppOf(QWidget *from, BORV_APP type)
{
    WindowMgr *windows = WindowMgr::GetInstance();
    return windows ? windows->GetAppOrCreateOne(FindScreen(from), type, 0, GetBaseWindow(from)) : nullptr;
}

// Whether the window declares ManualSelect with these argument types (asked first: invoking a
// method a window lacks prints a warning).
bool Takes(QWidget *window, const char *signature)
{
    return window && window->metaObject()->indexOfMethod(signature) >= 0;
}

void Show(QWidget *window)
{
    if (auto *base = qobject_cast<BorvBaseWindow *>(window)) {
        base->Show(nullptr);
    }
}

void Handed(QWidget *window, bool taken, BORV_APP type, const QString &arguments)
{
    Log() << QStringLiteral("%1 %2").arg(int(type)).arg(arguments);
    if (!taken) {
        VTRY_LOG(LOG_CATEG_LIVEVIEW, LOG_LEVEL_INFO, "App [%d] window [%s] takes no selection yet: %s", int(type),
                 window ? window->metaObject()->className() : "none", arguments.toUtf8().constData());
    }
}

}  // namespace AlertSettingsAppOpenerFile

QWidget *AlertSettingsAppOpener::OpenTransactionApp(QWidget *from, int deviceId)
{
    using namespace AlertSettingsAppOpenerFile;
    QWidget *window = AppOf(from, APP_TRANSACTIONS);
    const bool taken = Takes(window, "ManualSelect(int)") &&
                       QMetaObject::invokeMethod(window, "ManualSelect", Q_ARG(int, deviceId));
    Handed(window, taken, APP_TRANSACTIONS, QString::number(deviceId));
    Show(window);
    return window;
}

QStringList AlertSettingsAppOpener::Requests()
{
    return AlertSettingsAppOpenerFile::Log();
}

void AlertSettingsAppOpener::ClearRequests()
{
    AlertSettingsAppOpenerFile::Log().clear();
}
