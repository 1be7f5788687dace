#pragma once
// The identifier of a hardware decoder mode (a GUID as the drivers report it), compared as four
// 32-bit words. A plain value, any thread.

#include <cstdint>
#include <cstring>

struct GpuGuid
{
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};

    bool operator==(const GpuGuid &other) const
    {
        uint32_t a[4];
        uint32_t b[4];
        std::memcpy(a, this, sizeof(a));
        std::memcpy(b, &other, sizeof(b));
        return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
    }
    bool operator!=(const GpuGuid &other) const { return !(*this == other); }
    bool IsNull() const { return *this == GpuGuid(); }
};
static_assert(sizeof(GpuGuid) == 16, "a GUID is four 32-bit words");
