#include "login/standin/ClientAppUtils.h"

#include <QHostInfo>
#include <QSettings>

#include "platform/ClientSettingsStore.h"

QString ClientAppUtils::GetName(bool takeDefault)
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    QString name = store->value(QStringLiteral("Name")).toString();
    if (name.isEmpty() && takeDefault) {
        name = QHostInfo::localHostName();
        store->setValue(QStringLiteral("Name"), name);
        store->sync();
    }
    return name;
}
