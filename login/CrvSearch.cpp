/*
 * Queries the local network over UDP and gathers the servers that answer, one record per identity.
 * StartCrvSearch empties the list and queues SlotDoCrvSearch, whose exchange calls back through
 * plain functions into the static methods, so the list and the cancel flag are shared by all
 * CrvSearch objects. Readers poll GetNewCrvInfo, and m_CrvInfoListLock guards the list between
 * them and the exchange.
 */
#include "login/CrvSearch.h"

#include <arpa/inet.h>
#include <QMutexLocker>
#include <cstring>

#include "core/JournalSender.h"
#include "login/RelaySettings.h"
#include "login/findhost/FHOSTPacket.h"
#include "login/findhost/FHOSTUdp.h"

std::atomic<bool> CrvSearch::m_blCancelSearch{false};
QMutex CrvSearch::m_CrvInfoListLock;
QList<INFO_CRV> CrvSearch::m_CrvInfoList;

CrvSearch::CrvSearch(QObject *parent) : QObject(parent)
{
}

void CrvSearch::StartCrvSearch()
{
    {
        QMutexLocker locker(&m_CrvInfoListLock);
        m_CrvInfoList.clear();
        m_readCount = 0;
    }
    QMetaObject::invokeMethod(this, "SlotDoCrvSearch", Qt::QueuedConnection);
}

void CrvSearch::StopCrvSearch()
{
    // m_blStop is set first because SlotDoCrvSearch clears the shared cancel flag and then looks
    // at m_blStop. A stop before the clearing is caught by m_blStop; a later one leaves the cancel
    // flag set for the exchange to see.
    m_blStop = true;
    m_blCancelSearch = true;
}

QList<INFO_CRV> CrvSearch::GetNewCrvInfo()
{
    QMutexLocker locker(&m_CrvInfoListLock);
    // The list may have been emptied by another owner's start since the previous look.
    if (m_readCount > m_CrvInfoList.size())
        m_readCount = 0;
    // With 3 of 5 records already read, mid(3) returns the last 2 and the count becomes 5.
    QList<INFO_CRV> fresh = m_CrvInfoList.mid(m_readCount);
    m_readCount = m_CrvInfoList.size();
    return fresh;
}

int CrvSearch::IsAccept(const NASINFO *info)
{
    if (!info)
        return -1;
    return (info->pktType == FHOST_PKT_ANSWER || info->pktType == FHOST_PKT_ANSWER_EXT) ? 1 : 0;
}

int CrvSearch::IsCancelCrvSearch()
{
    return m_blCancelSearch ? 1 : 0;
}

// The caller must hold m_CrvInfoListLock. The mutex is not recursive, so locking it here would
// deadlock AddCrvInfoToList.
bool CrvSearch::IsCrvDuplicated(const QString &identity)
{
    for (const INFO_CRV &info : m_CrvInfoList) {
        if (info.identity == identity)
            return true;
    }
    return false;
}

int CrvSearch::AddCrvInfoToList(const NASINFO *info)
{
    QMutexLocker locker(&m_CrvInfoListLock);
    if (!info)
        return -1;
    // strnlen bounds the read, because a text that fills its array has no ending zero.
    const QString identity =
        QString::fromUtf8(info->identity, int(strnlen(info->identity, sizeof(info->identity))));
    if (IsCrvDuplicated(identity))
        return -1;
    INFO_CRV record;
    record.port = info->port;
    for (int i = 0; i < 6; ++i)
        record.values[i] = info->values[i];
    record.name = QString::fromUtf8(info->name, int(strnlen(info->name, sizeof(info->name))));
    char dotted[INET_ADDRSTRLEN] = {0};
    in_addr address;
    address.s_addr = info->ip;  // the address bytes are kept in address order
    inet_ntop(AF_INET, &address, dotted, sizeof(dotted));
    record.ip = QString::fromLatin1(dotted);
    record.identity = identity;
    record.version = QString::fromUtf8(info->version, int(strnlen(info->version, sizeof(info->version))));
    record.model = QString::fromUtf8(info->model, int(strnlen(info->model, sizeof(info->model))));
    m_CrvInfoList.append(record);
    return 0;
}

namespace CrvSearchFile {
int Accept(const NASINFO *info)
{
    return CrvSearch::IsAccept(info);
}
int Found(const NASINFO *info)
{
    return CrvSearch::AddCrvInfoToList(info);
}
int Cancel()
{
    return CrvSearch::IsCancelCrvSearch();
}
}  // namespace CrvSearchFile

void CrvSearch::SlotDoCrvSearch()
{
    m_blCancelSearch = false;
    if (m_blStop)
        return;
    const uint16_t port = RelaySettings::LanSearchPort(kDiscoveryPort);
    FHOSTConfig listen;
    std::memset(&listen, 0, sizeof(listen));
    // strncpy copies at most one byte less than the array holds, so the zeroed last byte ends the
    // address.
    std::strncpy(listen.address, "0.0.0.0", sizeof(listen.address) - 1);
    listen.port = port;
    listen.time = kSearchSeconds;
    listen.cancel = &CrvSearchFile::Cancel;
    FHOSTConfig send;
    std::memset(&send, 0, sizeof(send));
    const QByteArray destination = RelaySettings::LanSearchDestination().toLatin1();
    std::strncpy(send.address, destination.constData(), sizeof(send.address) - 1);
    send.port = port;
    send.time = kResendSeconds;
    FHOSTCallbacks callbacks;
    std::memset(&callbacks, 0, sizeof(callbacks));
    callbacks.accept = &CrvSearchFile::Accept;
    callbacks.found = &CrvSearchFile::Found;
    auto *list = new FHOSTSendList;
    std::memset(list, 0, sizeof(*list));
    const uint32_t a4 = 0x01020000;
    const uint32_t a6 = 120;
    const uint32_t type = FHOST_PKT_QUERY;
    FHOSTSendPktIDSet(nullptr, list, 0xA4, &a4, sizeof(a4));
    FHOSTSendPktIDSet(nullptr, list, 0xA6, &a6, sizeof(a6));
    FHOSTSendPktIDSet(nullptr, list, 0x01, &type, sizeof(type));
    if (VTRYFHOSTUDPServer(&listen, &callbacks, &send, list) == -1)
        VTRY_LOG(LOG_CATEG_LOGIN, LOG_LEVEL_ERROR, "Fail to send crv search packet!");
    delete list;
    // Emitted after a failed exchange too, but not when m_blStop ended the slot early.
    emit SigCrvSearchDone();
}
