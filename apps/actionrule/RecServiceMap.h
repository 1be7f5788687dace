#pragma once
// The add-on service states of one recording server as the action-rule app fetched them: add-on
// service number (ADDON_SERVICE) to enabled. The app window keeps one in its object store
// ("actRuleRecServicetore") once the server's add-on list arrived; the rule editor reads which
// event and action sources the server offers from it, and counts a service it lacks as disabled.
// GUI thread only.

#include <QMap>
#include <QObject>

namespace Json {
class Value;
}

class RecServiceMap : public QObject
{
    Q_OBJECT
public:
    // The name of the app window's store entry (so spelled; the editor looks it up by it).
    static const char *StoreName() { return "actRuleRecServicetore"; }

    explicit RecServiceMap(QObject *parent = nullptr) : QObject(parent) {}

    // Fills the map from the "list" of an add-on list reply: per element, in order, its
    // "service" (int, 0 when missing) to the "blEnabled" of its "info" (false when missing); a
    // later element of a service wins. Elements that are no objects are skipped.
    void Fill(const Json::Value &list);
    bool IsEnabled(int service) const { return m_map.value(service, false); }
    bool Contains(int service) const { return m_map.contains(service); }
    const QMap<int, bool> &GetMap() const { return m_map; }

private:
    QMap<int, bool> m_map;
};
