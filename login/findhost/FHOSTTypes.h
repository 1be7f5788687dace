#pragma once
// Records of the LAN discovery library: the content of one packet, the list of elements to
// send, the discovery configurations, search callbacks, log context and interface records.

#include <cstdint>

constexpr int FHOSTHeaderSize = 8;
constexpr int FHOST_MAX_PACKET = 8192;
constexpr int FHOST_MAX_ELEMENTS = 64;
constexpr int FHOST_MAX_SEND_IDS = 256;
constexpr int FHOST_MAX_IFACES = 8;
constexpr int FHOST_LONG_TEXT_CAPACITY = 1540;
constexpr int FHOST_LONG_TEXT_LIMIT = 1536;
constexpr uint16_t FHOST_QUERY_SOURCE_PORT = 19997;

enum FHOST_PKT_TYPE : uint32_t
{
    FHOST_PKT_QUERY = 1,
    FHOST_PKT_ANSWER = 2,
    FHOST_PKT_NETSETTING = 3,
    FHOST_PKT_ANSWER_EXT = 6,
};

struct stFHOSTHeader
{
    uint8_t magic[4];  // 0x12 0x34 0x56 0x78
    char tag[4];       // "BORV"
};

struct NASINFO
{
    uint32_t pktType;                         // 0x01
    uint32_t value10;                         // 0x10
    char name[36];                            // 0x11
    uint32_t ip;                              // 0x12, address bytes in address order
    uint32_t value13;                         // 0x13
    uint32_t value14;                         // 0x14
    uint32_t value15;                         // 0x15
    uint32_t value16;                         // 0x16
    uint32_t value18;                         // 0x18
    char identity[36];                        // 0x19
    char longText[FHOST_LONG_TEXT_CAPACITY];  // 0x1A, 0x2A and the 0x72 pieces
    uint32_t value1E;                         // 0x1E
    uint32_t value1F;                         // 0x1F
    uint32_t value48;                         // 0x48
    char text4A[496];                         // 0x4A
    uint32_t value60;                         // 0x60
    char text70[68];                          // 0x70
    uint32_t port;                            // 0x75
    uint32_t value76;                         // 0x76
    char model[48];                           // 0x78
    char mac[36];                             // 0x7C
    char version[48];                         // 0x7F
    uint32_t values[6];                       // 0x80 to 0x85
    uint32_t valueA0;                         // 0xA0
    char textA1[68];                          // 0xA1
    char textA2[36];                          // 0xA2
    uint32_t valueA3;                         // 0xA3
    uint32_t valueA4;                         // 0xA4
    uint32_t valueA6;                         // 0xA6
};

struct FHOSTSendList
{
    NASINFO info;
    int count;
    uint8_t ids[FHOST_MAX_SEND_IDS];
};

struct FHOSTLogContext
{
    // Called with 1 before and 0 after each line; a result of -1 skips the line.
    int (*lock)(int on);
    int reserved;
    // Writers of level 1 (errors) and level 2 (details).
    void (*writers[2])(const char *text);
};

struct FHOSTConfig
{
    char address[16];
    uint16_t port;
    // Listening side: total search time in seconds (0 or below: unlimited). Sending side:
    // repeat interval in seconds (0: no repeat, -1: one repeat).
    int time;
    int reserved;
    int (*cancel)();
    FHOSTLogContext *log;
};

struct FHOSTCallbacks
{
    int (*lock)(int on);
    int (*accept)(const NASINFO *info);
    int (*found)(const NASINFO *info);
    int (*progress)(int total, int elapsed, int reserved);
};

struct FHOSTIface
{
    char name[64];
    uint8_t mac[6];
    uint32_t ip;       // host byte order
    uint32_t netmask;  // host byte order
    uint32_t reserved[3];
    uint32_t dhcp;
    uint32_t flags;
};
