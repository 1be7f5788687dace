#pragma once
// Search for storage servers on the local network: runs the discovery exchange on the search
// thread and collects one record per server found into a process-wide list.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>
#include <cstdint>

struct NASINFO;

struct INFO_CRV
{
    uint32_t port = 0;
    uint32_t values[6] = {0, 0, 0, 0, 0, 0};
    QString name;
    QString ip;
    QString identity;
    QString version;
    QString model;
};

class CrvSearch : public QObject
{
    Q_OBJECT
public:
    // The port of the discovery exchange unless the local settings name another
    // (RelaySettings::LanSearchPort).
    static constexpr uint16_t kDiscoveryPort = 19998;
    static constexpr int kSearchSeconds = 15;
    static constexpr int kResendSeconds = 3;

    explicit CrvSearch(QObject *parent = nullptr);

    // Empties the list and queues a search on the search thread (the object must live there).
    void StartCrvSearch();
    // Stops the running search; this object never searches again.
    void StopCrvSearch();
    // The records found since the previous call.
    QList<INFO_CRV> GetNewCrvInfo();

    static int IsAccept(const NASINFO *info);
    static int AddCrvInfoToList(const NASINFO *info);
    static int IsCancelCrvSearch();
    static bool IsCrvDuplicated(const QString &identity);

signals:
    void SigCrvSearchDone();

public slots:
    void SlotDoCrvSearch();

private:
    std::atomic<bool> m_blStop{false};
    int m_readCount = 0;

    static std::atomic<bool> m_blCancelSearch;
    static QMutex m_CrvInfoListLock;
    static QList<INFO_CRV> m_CrvInfoList;
};
