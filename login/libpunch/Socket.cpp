#include "login/libpunch/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include "login/libpunch/UdtLib.h"
#include "platform/SocketCompat.h"

namespace LibPunch {

namespace SocketFile {
int BindAny(int fd, int port)
{
    sockaddr_in address;
    Socket::initial_sockaddr(&address, AF_INET, port, nullptr);
    return ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address));
}

// An IPv4 socket of the type and protocol, non-blocking, with the IP header supplied by the
// caller when asked; -1 (nothing left open) when any step fails.
int OpenNonBlocking(int type, int protocol, bool headerIncluded)
{
    int fd = ::socket(AF_INET, type, protocol);
    if (fd < 0)
        return -1;
    if ((headerIncluded && Socket::set_hdrincl(fd, true) != 0) || Socket::set_blocking(fd, false) != 0) {
        Socket::close_socket(fd);
        return -1;
    }
    return fd;
}

bool UdtPeer(int udtSocket, sockaddr_in &sa)
{
    int len = sizeof(sa);
    return UdtLib::GetPeerName(udtSocket, reinterpret_cast<sockaddr *>(&sa), &len) != UdtLib::kError;
}
}  // namespace SocketFile

int Socket::create_tcp_listen_socket(int port, const char *address)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_in sa;
    if (set_reuseaddr(fd) != 0 || set_blocking(fd, false) != 0 ||
        initial_sockaddr(&sa, AF_INET, port, (address && *address) ? address : nullptr) != 0 ||
        ::bind(fd, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) != 0 || ::listen(fd, 64) != 0) {
        close_socket(fd);
        return -1;
    }
    return fd;
}

int Socket::create_udp_socket(int port, bool blocking)
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    if (set_reuseaddr(fd) != 0 || set_blocking(fd, blocking) != 0 || SocketFile::BindAny(fd, port) != 0) {
        close_socket(fd);
        return -1;
    }
    return fd;
}

int Socket::get_unused_udp_port()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return -1;
    int port = -1;
    if (set_blocking(fd, false) == 0 && SocketFile::BindAny(fd, 0) == 0)
        port = get_socket_port(fd);
    close_socket(fd);
    return port;
}

int Socket::get_socket_port(int fd)
{
    if (fd < 0)
        return -1;
    sockaddr_in sa;
    socklen_t len = sizeof(sa);
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&sa), &len) != 0)
        return -1;
    return ntohs(sa.sin_port);
}

int Socket::apply_udt_options(int u)
{
    const int mss = 1500;
    const int udpBuf = 96000;
    const int udtBuf = 192000;
    const bool no = false;
    if (UdtLib::SetSockOpt(u, 0, UDT_MSS, &mss, sizeof(mss)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDP_SNDBUF, &udpBuf, sizeof(udpBuf)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDP_RCVBUF, &udpBuf, sizeof(udpBuf)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDT_SNDBUF, &udtBuf, sizeof(udtBuf)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDT_RCVBUF, &udtBuf, sizeof(udtBuf)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDT_SNDSYN, &no, sizeof(no)) == UdtLib::kError)
        return -1;
    if (UdtLib::SetSockOpt(u, 0, UDT_RCVSYN, &no, sizeof(no)) == UdtLib::kError)
        return -1;
    return 0;
}

int Socket::create_udt_channel_socket(int port)
{
    UDTSOCKET u = UdtLib::Socket(AF_INET, SOCK_STREAM, 0);
    if (u == UdtLib::kInvalidSock)
        return -1;
    const bool yes = true;
    sockaddr_in sa;
    initial_sockaddr(&sa, AF_INET, port, nullptr);
    if (apply_udt_options(u) != 0 || UdtLib::SetSockOpt(u, 0, UDT_RENDEZVOUS, &yes, sizeof(yes)) == UdtLib::kError ||
        UdtLib::Bind(u, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) == UdtLib::kError) {
        UdtLib::Close(u);
        return -1;
    }
    return u;
}

int Socket::create_udt_listen_socket(int port)
{
    UDTSOCKET u = UdtLib::Socket(AF_INET, SOCK_STREAM, 0);
    if (u == UdtLib::kInvalidSock)
        return -1;
    sockaddr_in sa;
    initial_sockaddr(&sa, AF_INET, port, nullptr);
    if (apply_udt_options(u) != 0 ||
        UdtLib::Bind(u, reinterpret_cast<sockaddr *>(&sa), sizeof(sa)) == UdtLib::kError ||
        UdtLib::Listen(u, 64) == UdtLib::kError) {
        UdtLib::Close(u);
        return -1;
    }
    return u;
}

int Socket::create_udt_client_socket()
{
    UDTSOCKET u = UdtLib::Socket(AF_INET, SOCK_STREAM, 0);
    if (u == UdtLib::kInvalidSock)
        return -1;
    if (apply_udt_options(u) != 0) {
        UdtLib::Close(u);
        return -1;
    }
    return u;
}

int Socket::get_udt_channel_port(int udtSocket)
{
    sockaddr_in sa;
    int len = sizeof(sa);
    if (UdtLib::GetSockName(udtSocket, reinterpret_cast<sockaddr *>(&sa), &len) == UdtLib::kError)
        return -1;
    return ntohs(sa.sin_port);
}

uint32_t Socket::get_remote_udt_ip(int udtSocket)
{
    sockaddr_in sa;
    return SocketFile::UdtPeer(udtSocket, sa) ? ntohl(sa.sin_addr.s_addr) : 0;
}

uint16_t Socket::get_remote_udt_port(int udtSocket)
{
    sockaddr_in sa;
    return SocketFile::UdtPeer(udtSocket, sa) ? ntohs(sa.sin_port) : 0;
}

int Socket::create_tcp_socket()
{
    return SocketFile::OpenNonBlocking(SOCK_STREAM, 0, false);
}

int Socket::create_udp_raw_socket()
{
    return SocketFile::OpenNonBlocking(SOCK_RAW, IPPROTO_UDP, true);
}

int Socket::create_icmp_raw_socket()
{
    return SocketFile::OpenNonBlocking(SOCK_RAW, IPPROTO_RAW, true);
}

int Socket::create_icmp_listen_socket()
{
    return SocketFile::OpenNonBlocking(SOCK_RAW, IPPROTO_ICMP, false);
}

int Socket::initial_sockaddr(sockaddr_in *address, int family, int port, const char *text)
{
    if (!address)
        return -1;
    std::memset(address, 0, sizeof(*address));
    address->sin_family = static_cast<sa_family_t>(family);
    address->sin_port = htons(static_cast<uint16_t>(port));
    if (!text || !*text) {
        address->sin_addr.s_addr = htonl(INADDR_ANY);
        return 0;
    }
    return inet_pton(AF_INET, text, &address->sin_addr) == 1 ? 0 : -1;
}

namespace SocketFile {
uint32_t SumWords(const void *data, int length, uint32_t sum)
{
    const auto *bytes = static_cast<const uint8_t *>(data);
    int i = 0;
    for (; i + 1 < length; i += 2)
        sum += (uint32_t(bytes[i]) << 8) | bytes[i + 1];
    if (i < length)
        sum += uint32_t(bytes[i]) << 8;
    return sum;
}
uint16_t Fold(uint32_t sum)
{
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum & 0xFFFF);
}
}  // namespace SocketFile

// Checksums are returned in network byte order, ready to be stored in a header.
uint16_t Socket::udp_checksum(const void *data, int length, uint32_t source, uint32_t destination)
{
    // source and destination are in network byte order, as they sit in an IP header.
    const uint32_t src = ntohl(source);
    const uint32_t dst = ntohl(destination);
    uint32_t sum =
        (src >> 16) + (src & 0xFFFF) + (dst >> 16) + (dst & 0xFFFF) + IPPROTO_UDP + uint32_t(length);
    uint16_t result = SocketFile::Fold(SocketFile::SumWords(data, length, sum));
    if (result == 0)
        result = 0xFFFF;  // a computed zero is sent as all ones (RFC 768)
    return htons(result);
}

uint16_t Socket::ip_checksum(const void *data, int length)
{
    return htons(SocketFile::Fold(SocketFile::SumWords(data, length, 0)));
}

int Socket::close_socket(int fd)
{
    return SocketCompat::Close(fd);
}

ssize_t Socket::my_recv(int fd, void *buffer, size_t length, int flags)
{
    return ::recv(fd, buffer, length, flags);
}

ssize_t Socket::my_send(int fd, const void *buffer, size_t length, int flags)
{
    return SocketCompat::Send(fd, buffer, length, flags);
}

int Socket::set_reuseaddr(int fd)
{
    const int on = 1;
    return ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) == 0 ? 0 : -1;
}

int Socket::set_blocking(int fd, bool blocking)
{
    int flags = ::fcntl(fd, F_GETFL, 0);
    if (flags < 0)
        return -1;
    flags = blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK);
    return ::fcntl(fd, F_SETFL, flags) == 0 ? 0 : -1;
}

int Socket::set_hdrincl(int fd, bool on)
{
    const int value = on ? 1 : 0;
    return ::setsockopt(fd, IPPROTO_IP, IP_HDRINCL, &value, sizeof(value)) == 0 ? 0 : -1;
}

int Socket::set_recv_timeout(int fd, int milliseconds)
{
    timeval tv;
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof(tv)) == 0 ? 0 : -1;
}

int Socket::set_ip_ttl(int fd, int ttl)
{
    return ::setsockopt(fd, IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl)) == 0 ? 0 : -1;
}

int Socket::set_nosignal(int)
{
    return -1;
}

}  // namespace LibPunch
