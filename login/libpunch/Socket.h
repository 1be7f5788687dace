#pragma once
// Socket helpers of the relay library: system sockets (TCP listener, UDP, raw) and UDT
// sockets with the options every relay connection uses.

#include <sys/types.h>
#include <cstdint>

struct sockaddr_in;

namespace LibPunch {

class Socket
{
public:
    static int create_tcp_listen_socket(int port, const char *address);
    static int create_udp_socket(int port, bool blocking);
    static int get_unused_udp_port();
    static int get_socket_port(int fd);
    static int create_udt_channel_socket(int port);
    static int create_udt_listen_socket(int port);
    static int create_udt_client_socket();
    static int get_udt_channel_port(int udtSocket);
    static uint32_t get_remote_udt_ip(int udtSocket);
    static uint16_t get_remote_udt_port(int udtSocket);
    static int create_tcp_socket();
    static int create_udp_raw_socket();
    static int create_icmp_raw_socket();
    static int create_icmp_listen_socket();
    static int initial_sockaddr(sockaddr_in *address, int family, int port, const char *text);
    static uint16_t udp_checksum(const void *data, int length, uint32_t source, uint32_t destination);
    static uint16_t ip_checksum(const void *data, int length);
    static int close_socket(int fd);
    static ssize_t my_recv(int fd, void *buffer, size_t length, int flags);
    // Sends never raise SIGPIPE: a peer that has closed yields an error (EPIPE) instead.
    static ssize_t my_send(int fd, const void *buffer, size_t length, int flags);
    static int set_reuseaddr(int fd);
    static int set_blocking(int fd, bool blocking);
    static int set_hdrincl(int fd, bool on);
    static int set_recv_timeout(int fd, int milliseconds);
    static int set_ip_ttl(int fd, int ttl);
    // SIGPIPE is suppressed per call (MSG_NOSIGNAL) on this platform, so there is nothing to
    // set on the socket itself; kept for callers written against the option.
    static int set_nosignal(int fd);

private:
    static int apply_udt_options(int udtSocket);
};

}  // namespace LibPunch
