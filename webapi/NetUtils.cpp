#include "webapi/NetUtils.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace NetUtilsFile {
// ":<port>" followed by nothing but blanks; 0 to 65535.
bool ParsePortString(const char *text, int *port)
{
    int value = 0;
    char rest[33] = {0};
    if (std::sscanf(text, ":%d%32s", &value, rest) != 1) {
        return false;
    }
    if (static_cast<unsigned int>(value) > 65535u) {
        return false;
    }
    *port = value;
    return true;
}

bool IsHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// One run of groups from pos: groups of 1-4 hex digits separated by single colons. Stops at
// the end, before the second colon of "::", or after max groups. Returns -1 on a bad group.
int ParseIpv6IpPartial(const std::string &text, size_t &pos, unsigned int *groups, int max)
{
    int count = 0;
    while (pos < text.size() && count < max) {
        size_t start = pos;
        while (pos < text.size() && IsHexDigit(text[pos])) {
            ++pos;
        }
        const size_t digits = pos - start;
        if (digits == 0) {
            if (pos < text.size() && text[pos] != ':') {
                return -1;
            }
            break;
        }
        if (digits > 4) {
            return -1;
        }
        groups[count++] = static_cast<unsigned int>(std::stoul(text.substr(start, digits), nullptr, 16));
        if (pos >= text.size()) {
            break;
        }
        if (text[pos] != ':') {
            return -1;
        }
        if (pos + 1 < text.size() && text[pos + 1] == ':') {
            break;  // "::": the caller skips it
        }
        if (count == max) {
            break;
        }
        ++pos;
    }
    return count;
}

int ParseIpv6Ip(const std::string &text, unsigned int out[8])
{
    unsigned int head[8] = {0};
    unsigned int tail[8] = {0};
    size_t pos = 0;
    const int headCount = ParseIpv6IpPartial(text, pos, head, 8);
    if (headCount < 0) {
        return -1;
    }
    if (headCount == 8) {
        if (pos == text.size() || (pos + 1 == text.size() && text[pos] == ':')) {
            std::memcpy(out, head, sizeof(head));
            return 0;
        }
        return -1;
    }
    if (pos >= text.size() || text[pos] != ':') {
        return -1;
    }
    if (headCount == 0 && text.compare(pos, 2, "::") == 0) {
        pos += 2;
    } else if (headCount > 0 && text.compare(pos, 2, "::") == 0) {
        pos += 2;
    } else {
        pos += 1;
    }
    const int tailCount = ParseIpv6IpPartial(text, pos, tail, 8);
    if (tailCount < 0) {
        return -1;
    }
    if (!(pos == text.size() || (pos + 1 == text.size() && text[pos] == ':'))) {
        return -1;
    }
    const int total = headCount + tailCount;
    if (total < 1 || total > 7) {
        return -1;
    }
    unsigned int result[8] = {0};
    for (int i = 0; i < headCount; ++i) {
        result[i] = head[i];
    }
    for (int i = 0; i < tailCount; ++i) {
        result[8 - tailCount + i] = tail[i];
    }
    std::memcpy(out, result, sizeof(result));
    return 0;
}
}  // namespace NetUtilsFile

int NetUtils::ParseIPv4(const char *text, unsigned int ip[4], int *port)
{
    if (!text) {
        return -1;
    }
    unsigned int v[4] = {0};
    char rest[65] = {0};
    const int n = std::sscanf(text, "%u.%u.%u.%u%64s", &v[0], &v[1], &v[2], &v[3], rest);
    if (n != 4 && n != 5) {
        return -1;
    }
    for (unsigned int part : v) {
        if (part > 255) {
            return -1;
        }
    }
    int parsedPort = -1;
    if (n == 5 && !NetUtilsFile::ParsePortString(rest, &parsedPort)) {
        return -1;
    }
    std::memcpy(ip, v, sizeof(v));
    if (port) {
        *port = parsedPort;
    }
    return 0;
}

bool NetUtils::IsIPv4(const char *text)
{
    unsigned int ip[4];
    int port;
    return ParseIPv4(text, ip, &port) == 0;
}

int NetUtils::ParseIPv6(const char *input, unsigned int ip[8], int *port)
{
    if (!input) {
        return -1;
    }
    std::string text(input);
    // An embedded IPv4 part at the end of the address becomes two hexadecimal groups.
    const size_t bracket = text.rfind(']');
    const size_t searchEnd = (bracket == std::string::npos) ? std::string::npos : bracket;
    const size_t colon = (searchEnd == std::string::npos) ? text.rfind(':') : text.rfind(':', searchEnd);
    const size_t partStart = (colon == std::string::npos) ? 0 : colon + 1;
    const size_t partEnd = (bracket == std::string::npos) ? text.size() : bracket;
    if (partEnd > partStart) {
        const std::string part = text.substr(partStart, partEnd - partStart);
        unsigned int v4[4];
        int v4port;
        if (ParseIPv4(part.c_str(), v4, &v4port) == 0) {
            char groups[32];
            std::snprintf(groups, sizeof(groups), "%x%02x:%x%02x", v4[0], v4[1], v4[2], v4[3]);
            text.replace(partStart, partEnd - partStart, groups);
        }
    }
    text = text.substr(0, 127);
    char addr[65] = {0};
    char rest[65] = {0};
    unsigned int groups[8];
    if (std::sscanf(text.c_str(), "%64[0123456789abcdefABCDEF:]%64s", addr, rest) == 1) {
        if (NetUtilsFile::ParseIpv6Ip(addr, groups) != 0) {
            return -1;
        }
        std::memcpy(ip, groups, sizeof(groups));
        if (port) {
            *port = -1;
        }
        return 0;
    }
    addr[0] = rest[0] = 0;
    const int n = std::sscanf(text.c_str(), "[%64[0123456789abcdefABCDEF:]]%64s", addr, rest);
    if (n == 1) {
        if (NetUtilsFile::ParseIpv6Ip(addr, groups) != 0) {
            return -1;
        }
        std::memcpy(ip, groups, sizeof(groups));
        if (port) {
            *port = -1;
        }
        return 0;
    }
    if (n == 2) {
        int parsedPort = -1;
        if (!NetUtilsFile::ParsePortString(rest, &parsedPort) ||
            NetUtilsFile::ParseIpv6Ip(addr, groups) != 0) {
            return -1;
        }
        std::memcpy(ip, groups, sizeof(groups));
        if (port) {
            *port = parsedPort;
        }
        return 0;
    }
    return -1;
}

bool NetUtils::IsIPv6(const char *text)
{
    unsigned int ip[8];
    int port;
    return ParseIPv6(text, ip, &port) == 0;
}

bool NetUtils::IsLocalAddressv4(const unsigned int ip[4])
{
    return ip[0] == 10 || (ip[0] == 172 && ip[1] >= 16 && ip[1] <= 31) || (ip[0] == 192 && ip[1] == 168);
}

bool NetUtils::IsLocalAddressv6(const unsigned int ip[8])
{
    return (ip[0] & 0xFE00u) == 0xFC00u;
}
