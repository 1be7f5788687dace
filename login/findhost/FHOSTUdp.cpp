#include "login/findhost/FHOSTUdp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "login/findhost/FHOSTIface.h"
#include "login/findhost/FHOSTLog.h"
#include "login/findhost/FHOSTPacket.h"
#include "platform/SocketCompat.h"

namespace FHOSTUdpFile {
const char kSource[] = "findhost/udp";
constexpr int kWaitMs = 2000;

// The configured address as text: the field need not be NUL-terminated.
std::string AddressText(const char (&field)[sizeof(FHOSTConfig::address)])
{
    return std::string(field, strnlen(field, sizeof(field)));
}

// A UDP socket that may share its address; -1 (logged) when none can be created.
int OpenUdpSocket(FHOSTLogContext *context)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) {
        FHOSTLog(context, 1, "%s:%d create socket error.\n", kSource, __LINE__);
        return -1;
    }
    const int on = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0)
        FHOSTLog(context, 1, "%s:%d control setsockopt (SO_REUSEADDR)\n", kSource, __LINE__);
    return fd;
}

long NowSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long>(ts.tv_sec);
}
}  // namespace FHOSTUdpFile

int FHOSTSocketInit(FHOSTLogContext *context)
{
    const int rc = SocketCompat::Startup();
    if (rc != 0) {
        FHOSTLog(context, 1, "%s:%d WSAStartup() returned error code: %d\n", FHOSTUdpFile::kSource, __LINE__,
                 rc);
        return -1;
    }
    return 0;
}

int FHOSTUDPSend(FHOSTLogContext *context, const uint8_t *packet, int length, const FHOSTConfig *config,
                 const FHOSTIface *iface, bool bind)
{
    if (!packet || !config || (bind && !iface))
        return -1;
    if (FHOSTSocketInit(context) != 0) {
        FHOSTLog(context, 1, "%s:%d Init socket error.\n", FHOSTUdpFile::kSource, __LINE__);
        return -1;
    }
    sockaddr_in source;
    std::memset(&source, 0, sizeof(source));
    if (bind) {
        if (iface->ip == 0 || iface->ip == 0xFFFFFFFFu) {
            FHOSTLog(context, 1, "%s:%d fail to init Iface [%s] src addr [%X]\n", FHOSTUdpFile::kSource,
                     __LINE__, iface->name, iface->ip);
            return -1;
        }
        source.sin_family = AF_INET;
        source.sin_addr.s_addr = htonl(iface->ip);
        source.sin_port = htons(FHOST_QUERY_SOURCE_PORT);
    }
    sockaddr_in destination;
    std::memset(&destination, 0, sizeof(destination));
    destination.sin_family = AF_INET;
    destination.sin_port = htons(config->port);
    const std::string address = FHOSTUdpFile::AddressText(config->address);
    if (address == "255.255.255.255") {
        // A limited broadcast follows the route, not the bound address: a bound query goes to
        // its interface's directed broadcast address instead.
        destination.sin_addr.s_addr = bind && iface->netmask != 0
                                          ? htonl((iface->ip & iface->netmask) | ~iface->netmask)
                                          : htonl(INADDR_BROADCAST);
    } else if (inet_pton(AF_INET, address.c_str(), &destination.sin_addr) != 1) {
        FHOSTLog(context, 1, "%s:%d fail to translate IP addr\n", FHOSTUdpFile::kSource, __LINE__);
        return -1;
    }
    const int fd = FHOSTUdpFile::OpenUdpSocket(context);
    if (fd < 0)
        return -1;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on));
    if (bind && ::bind(fd, reinterpret_cast<sockaddr *>(&source), sizeof(source)) != 0) {
        const int error = SocketCompat::LastError();
        FHOSTLog(context, 1, "%s:%d bind(sockfd=%d, brdcast.sin_addr.s_addr = %lu) error!! error: %d [%s]\n",
                 FHOSTUdpFile::kSource, __LINE__, fd, static_cast<unsigned long>(source.sin_addr.s_addr),
                 error, std::strerror(error));
        SocketCompat::Close(fd);
        return -1;
    }
    const ssize_t sent =
        SocketCompat::SendTo(fd, packet, static_cast<size_t>(length), 0, &destination, sizeof(destination));
    if (sent != length) {
        const int error = SocketCompat::LastError();
        FHOSTLog(context, 1, "%s:%d sendto error ret=[%d] %d [%s]\n", FHOSTUdpFile::kSource, __LINE__,
                 static_cast<int>(sent), error, std::strerror(error));
        SocketCompat::Close(fd);
        return -1;
    }
    SocketCompat::Close(fd);
    return static_cast<int>(sent);
}

int FHOSTUDPClient(const FHOSTConfig *config, FHOSTSendList *list)
{
    if (!config || !list)
        return -1;
    FHOSTLogContext *context = config->log;
    std::vector<uint8_t> packet(FHOST_MAX_PACKET);
    FHOSTIface ifaces[FHOST_MAX_IFACES];
    const int count = FHOSTIfaceInit(context, ifaces, FHOST_MAX_IFACES);
    if (count <= 0) {
        FHOSTLog(context, 1, "%s:%d get physical interface error or no interface\n", FHOSTUdpFile::kSource,
                 __LINE__);
        return -1;
    }
    FHOSTLog(context, 1, "%s:%d FHOSTIfaceInit number of interafce: %d\n", FHOSTUdpFile::kSource, __LINE__,
             count);
    int length = 0;
    for (int i = 0; i < count; ++i) {
        if (config->cancel && config->cancel() == 1)
            return -1;
        char mac[18];
        std::snprintf(mac, sizeof(mac), "%02x:%02x:%02x:%02x:%02x:%02x", ifaces[i].mac[0], ifaces[i].mac[1],
                      ifaces[i].mac[2], ifaces[i].mac[3], ifaces[i].mac[4], ifaces[i].mac[5]);
        FHOSTSendPktIDSet(context, list, 0x7C, mac, static_cast<int>(std::strlen(mac)));
        std::fill(packet.begin(), packet.end(), 0);
        length = FHOSTPacketWrite(context, packet, list);
        if (length == 0) {
            FHOSTLog(context, 1, "%s:%d fail to create output-packet content.\n", FHOSTUdpFile::kSource,
                     __LINE__);
            return -1;
        }
        if (FHOSTUDPSend(context, packet.data(), length, config, &ifaces[i], true) != length)
            FHOSTLog(context, 1, "%s:%d UDPSend error. interface: %s\n", FHOSTUdpFile::kSource, __LINE__,
                     ifaces[i].name);
    }
    FHOSTUDPSend(context, packet.data(), length, config, nullptr, false);
    return 0;
}

int VTRYFHOSTUDPServer(const FHOSTConfig *listen, const FHOSTCallbacks *callbacks, const FHOSTConfig *send,
                       FHOSTSendList *list)
{
    if (!listen || !send || !list)
        return -1;
    FHOSTLogContext *context = listen->log;
    if (FHOSTSocketInit(context) != 0) {
        FHOSTLog(context, 1, "%s:%d Init socket error.\n", FHOSTUdpFile::kSource, __LINE__);
        return -1;
    }
    const int fd = FHOSTUdpFile::OpenUdpSocket(context);
    if (fd < 0)
        return -1;
    const int receiveBuffer = 65536;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer)) != 0)
        FHOSTLog(context, 1, "%s:%d set sock opt error: %s\n", FHOSTUdpFile::kSource, __LINE__,
                 std::strerror(errno));
    sockaddr_in local;
    std::memset(&local, 0, sizeof(local));
    local.sin_family = AF_INET;
    local.sin_port = htons(listen->port);
    if (inet_pton(AF_INET, FHOSTUdpFile::AddressText(listen->address).c_str(), &local.sin_addr) != 1) {
        FHOSTLog(context, 1, "%s:%d fail to translate IP addr\n", FHOSTUdpFile::kSource, __LINE__);
        SocketCompat::Close(fd);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof(local)) != 0) {
        const int error = SocketCompat::LastError();
        FHOSTLog(context, 1, "%s:%d bind(sockfd=%d, servaddr.sin_addr.s_addr = %lu) error!! errno: %d [%s]\n",
                 FHOSTUdpFile::kSource, __LINE__, fd, static_cast<unsigned long>(local.sin_addr.s_addr),
                 error, std::strerror(error));
        SocketCompat::Close(fd);
        return -1;
    }
    const long start = FHOSTUdpFile::NowSeconds();
    int result = 0;
    bool first = true;
    int pass = 0;
    long nextSend = 0;
    std::vector<uint8_t> packet(FHOST_MAX_PACKET);
    for (;;) {
        const long elapsed = FHOSTUdpFile::NowSeconds() - start;
        if (listen->time > 0 && elapsed > listen->time)
            break;
        if (listen->cancel && listen->cancel() == 1)
            break;
        if (callbacks && callbacks->progress)
            callbacks->progress(listen->time, static_cast<int>(elapsed), 0);
        ++pass;
        bool sendNow = false;
        if (first) {
            sendNow = true;
            nextSend = send->time;
        } else if (send->time == -1) {
            sendNow = pass == 2;
        } else if (send->time > 0 && elapsed > nextSend) {
            sendNow = true;
            nextSend += send->time;
        }
        if (sendNow && FHOSTUDPClient(send, list) != 0) {
            FHOSTLog(context, 1, "%s:%d broadcast query packet error!\n", FHOSTUdpFile::kSource, __LINE__);
            result = -1;
            break;
        }
        first = false;
        pollfd waiter{fd, POLLIN, 0};
        if (::poll(&waiter, 1, FHOSTUdpFile::kWaitMs) <= 0 || !(waiter.revents & POLLIN))
            continue;
        sockaddr_in from;
        socklen_t fromLength = sizeof(from);
        const ssize_t got =
            ::recvfrom(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
        if (got < 0) {
            FHOSTLog(context, 1, "%s:%d recvfrom error ,getlasterror=%d,recvdatalen=%d\n",
                     FHOSTUdpFile::kSource, __LINE__, SocketCompat::LastError(), static_cast<int>(got));
            continue;
        }
        NASINFO info;
        std::memset(&info, 0, sizeof(info));
        const int parsed = FHOSTPacketRead(context, packet.data(), static_cast<int>(got), &info);
        if (parsed == 0) {
            FHOSTLog(context, 1, "%s:%d PacketRead Error! ret=[%d]\n", FHOSTUdpFile::kSource, __LINE__,
                     parsed);
            continue;
        }
        if (callbacks && callbacks->accept && callbacks->accept(&info) != 1)
            continue;
        if (callbacks && callbacks->lock)
            callbacks->lock(1);
        if (callbacks && callbacks->found)
            callbacks->found(&info);
        if (callbacks && callbacks->lock)
            callbacks->lock(0);
    }
    SocketCompat::Close(fd);
    return result;
}
