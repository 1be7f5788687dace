#pragma once
// The data object every window of one decoder-device app window shares: the server's decoder
// devices ("BORV.Vantory.Lumenbox" "Enum") and time zones ("BORV.Vantory.System" "TimeGet"),
// the server the app works on (GetAppCrvId of the parent, taken once), the uniqueness tests of
// names, addresses and MAC addresses, and the keyword filter. The records are read by
// LumenboxReader on the web API's parse thread with the keys of each device (the GUI thread takes
// both, and frees what they replace on a worker); the filter and the counts read the keys only.
// A failed or malformed reply leaves what is held and says so with the failure signal and its
// text, so a window can lift its loading state and offer a retry. GUI thread.

#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <json/json.h>

#include <memory>

#include "apps/lumenbox/LumenboxReader.h"

class Destructible;
class QWidget;

class LumenboxController : public QObject
{
    Q_OBJECT
public:
    explicit LumenboxController(QWidget *parent);

    void LoadLmxList();
    void LoadTimezone();

    // The device list as held (null before the first reply).
    const Json::Value &GetLmxList() const { return m_lmxList ? *m_lmxList : Json::Value::nullSingleton(); }
    // The same list, shared: it stays as it is while held (a new reply replaces the pointer).
    std::shared_ptr<const Json::Value> GetLmxListShared() const { return m_lmxList; }
    // The keys of each device of the list, in list order (empty before the first reply).
    const QVector<LumenboxReader::DeviceKeys> &GetKeys() const;
    int GetTotalLmxCount() const;
    bool HasLmxConfiguring() const;
    const QList<QPair<QString, QString>> &GetTimezoneList() const { return m_timezones; }
    QString GetSysTimezone() const { return m_sysTimezone; }
    int GetCrvId() const { return m_crvId; }

    // Some device's member key, read as a text (missing: empty), equals value exactly.
    bool IsLmxFieldExisted(const QString &key, const QString &value) const;
    bool IsLmxNameExisted(const QString &name) const;
    bool IsLmxIpExisted(const QString &ip) const;
    bool IsLmxMacExisted(const QString &mac) const;
    // Clears out and appends, in list order, every device that matches keyword.
    void GetFilteredLmxList(const QString &keyword, Json::Value &out) const;
    // The positions in the list of the devices that match keyword, in list order (no copy).
    QVector<int> GetFilteredLmxPositions(const QString &keyword) const;

    // The replies as the callbacks take them (ok, reply data); public for the tests.
    void TakeLmxListReply(bool ok, const Json::Value &data);
    void TakeTimezoneReply(bool ok, const Json::Value &data);
    // A list read already (on the parse thread) and the keys of its devices (made here when
    // missing or of another length): held from now on, the old ones freed elsewhere.
    using KeysPtr = std::shared_ptr<const QVector<LumenboxReader::DeviceKeys>>;
    void TakeList(std::shared_ptr<const Json::Value> list, KeysPtr keys = KeysPtr());

signals:
    void SigLoadLmxListDone();
    void SigLoadTimezoneDone();
    void SigLoadLmxListFailed(const QString &text);
    void SigLoadTimezoneFailed(const QString &text);

private:
    void LmxListCallback(bool ok, const Json::Value &data, const Json::Value &params,
                         QSharedPointer<Destructible> owner);
    void TimezoneCallback(bool ok, const Json::Value &data, const Json::Value &params,
                          QSharedPointer<Destructible> owner);

    std::shared_ptr<const Json::Value> m_lmxList;
    KeysPtr m_keys;
    QList<QPair<QString, QString>> m_timezones;
    QString m_sysTimezone;
    int m_crvId = 0;
};

// The device's address, name, model and version, "dhcp" for a DHCP device and "unknown" for one
// at "0.0.0.0": whether keyword occurs in one of them regardless of case (an empty one always).
bool IsLmxMatchKeyword(const Json::Value &device, const QString &keyword);
