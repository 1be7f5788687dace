#pragma once
// The rule, account and profile records of the dual-authentication app's last list load, each
// exactly as the server sent it, keyed by rule id, account uid and profile id. The app window
// owns and refills it; its editor, wizard and their tabs only read it. GUI thread only.

#include <QMap>
#include <QObject>
#include <json/json.h>

class DualAuthStore : public QObject
{
    Q_OBJECT
public:
    explicit DualAuthStore(QObject *parent = nullptr) : QObject(parent) {}

    QMap<uint, Json::Value> rules;
    QMap<uint, Json::Value> users;
    QMap<uint, Json::Value> profiles;
};
