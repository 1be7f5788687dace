#pragma once
// The login session's named settings, handed over by the server once per sign-in as a script
// text ("... BORV.BQX.Session = {...};"). Read with typed getters and defaults. GUI thread.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QVariant>

class Destructible;

class BorvSessionData : public QObject
{
    Q_OBJECT
public:
    explicit BorvSessionData(QObject *parent = nullptr);
    ~BorvSessionData() override;

    // Requests "BORV.Vantory.Preload" "GetSession" v2 from the host; returns the request id.
    int Load();
    void LoadSSInfoCallback(QByteArray reply, QNetworkReply::NetworkError error,
                            QList<QPair<QByteArray, QByteArray>> headers, QSharedPointer<Destructible> owner);
    // Aborts a pending load, empties the map, emits SigInfoChanged().
    void Reset();

    // A present key is converted with Qt's variant conversion (a value that does not convert
    // gives 0, false or empty, not the default); an absent key gives the default.
    int GetIntData(const QString &key, int def) const;
    qint64 GetInt64Data(const QString &key, int def) const;
    bool GetBoolData(const QString &key, bool def) const;
    float GetFloatData(const QString &key, float def) const;
    QString GetStrData(const QString &key, const QString &def) const;
    QMap<QString, QVariant> GetMapData(const QString &key, const QMap<QString, QVariant> &def) const;
    QList<QVariant> GetListData(const QString &key, const QList<QVariant> &def) const;
    QVariant GetVarData(const QString &key, const QVariant &def) const;

    QMap<QString, QVariant> Data() const { return m_data; }
    void SetVarData(const QString &key, const QVariant &value) { m_data.insert(key, value); }

signals:
    void SigInfoChanged();

private:
    QMap<QString, QVariant> m_data;
    int m_loadReqId = 0;
};
