#include "StoredLoginHistory.h"

#include <QSettings>

#include "core/VTRYJson.h"
#include "login/history/HistoryManager.h"

bool StoredLoginHistory::DamageNewestPassword()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Borvath"),
                    QStringLiteral("Vantory Client"));
    Json::Value history;
    VTRYJson::Parse(store.value(QStringLiteral("LoginHistory")).toString().toStdString(), history);
    QByteArray blob = QByteArray::fromBase64(QByteArray::fromStdString(JsonIn(history[0], "Password", "")));
    if (blob.size() < 2)
        return false;
    blob[blob.size() - 2] = char(blob[blob.size() - 2] ^ 0x04);
    history[0]["Password"] = blob.toBase64().toStdString();
    store.setValue(QStringLiteral("LoginHistory"), QString::fromStdString(VTRYJson::Write(history, true)));
    return true;
}

HistoryManager *StoredLoginHistory::Restart()
{
    HistoryManager::FreeInstance();
    HistoryManager::CreateInstance();
    HistoryManager::GetInstance()->Init();
    return HistoryManager::GetInstance();
}
