#include "desktop/ClientSettings.h"

#include <QSettings>

ClientSettings::ClientSettings()
{
    LoadClientSettingsFromSys();
}

void ClientSettings::LoadClientSettingsFromSys()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                    QStringLiteral("Vantory Client"));
    bool ok = false;
    const float zoom = store.value(QStringLiteral("DisplayZoom"), m_displayZoom).toFloat(&ok);
    m_displayZoom = ok ? zoom : 0.0f;
}
