#include "storeutil/ClientAppUtils.h"

#include <QSettings>

#include <memory>

#include "platform/ClientSettingsStore.h"
#include "webapi/ClientStatusStore.h"

namespace ClientAppUtilsFile {

struct TypeRow
{
    const char *defaultName;
    bool hasName;
};

// Indexed by the client-type code.
const TypeRow kTypes[] = {
    {nullptr, false},         // 0 web client
    {"Vazero Zovudo", true},  // 1
    {"LMX100", true},         // 2 decoder device
    {"LMX200", true},         // 3 decoder device
    {nullptr, false},         // 4
    {nullptr, false},         // 5
    {nullptr, false},         // 6 archiving
    {"Vazero Zovudo", true},  // 7 this client
    {"Vazero Zovudo", true},  // 8
    {nullptr, false},         // 9 local display
    {nullptr, false},         // 10
    {nullptr, false},         // 11
};

const TypeRow *Row(int type)
{
    if (type < 0 || type >= int(sizeof(kTypes) / sizeof(kTypes[0]))) {
        return nullptr;
    }
    return &kTypes[type];
}

// The characters the client name field refuses (its validation type 1).
const QString &RefusedChars()
{
    static const QString chars = QStringLiteral("\\{}|^[]?=:+/*()$!.#%&',;<>@~\"`");
    return chars;
}

}  // namespace ClientAppUtilsFile

int ClientAppUtils::GetClientType()
{
    return ClientStatusStore::CLIENT_TYPE_DESKTOP;
}

QString ClientAppUtils::GetDefaultName()
{
    return GetDefaultName(GetClientType());
}

QString ClientAppUtils::GetDefaultName(int type)
{
    const ClientAppUtilsFile::TypeRow *row = ClientAppUtilsFile::Row(type);
    return row && row->defaultName ? QString::fromLatin1(row->defaultName) : QString();
}

QString ClientAppUtils::GetName(bool takeDefault)
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    QString name = store->value(QStringLiteral("Name")).toString();
    if (name.isEmpty() && takeDefault) {
        name = GetDefaultName();
        SetName(name);
    }
    return name;
}

void ClientAppUtils::SetName(const QString &name)
{
    const std::unique_ptr<QSettings> store = ClientSettingsStore::Open();
    store->setValue(QStringLiteral("Name"), name);
    store->sync();
}

bool ClientAppUtils::IsTypeSupportName(int type)
{
    const ClientAppUtilsFile::TypeRow *row = ClientAppUtilsFile::Row(type);
    return row && row->hasName;
}

bool ClientAppUtils::IsValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength) {
        return false;
    }
    if (name.front() == QLatin1Char(' ') || name.back() == QLatin1Char(' ')) {
        return false;
    }
    const QString &refused = ClientAppUtilsFile::RefusedChars();
    for (const QChar c : name) {
        if (refused.contains(c)) {
            return false;
        }
    }
    return true;
}
