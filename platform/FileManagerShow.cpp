/*
 * Passes the request on to the session bus calls, or runs any given fallback at once when Get()
 * returns null.
 */
#include "platform/FileManagerShow.h"

#include "platform/SessionBusModule.h"

void FileManagerShow::ShowItem(const QString &filePath, std::function<void()> fallback)
{
    const SessionBusModule::Calls *bus = SessionBusModule::Get();
    if (!bus) {
        if (fallback)
            fallback();
        return;
    }
    bus->showItem(filePath, std::move(fallback));
}
