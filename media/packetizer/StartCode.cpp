#include "media/packetizer/StartCode.h"

#include <cstring>

namespace StartCode {

inline bool IsStartCode(const uint8_t *p)
{
    return p[0] == 0 && p[1] == 0 && p[2] == 1;
}

}  // namespace StartCode

const uint8_t *startcode_FindAnnexB(const uint8_t *p, const uint8_t *end)
{
    if (!p || end - p < 4)
        return nullptr;
    // The last position at which a code may begin: three code bytes and one byte after them.
    const uint8_t *last = end - 4;
    for (; p <= last && (reinterpret_cast<uintptr_t>(p) & 3); ++p) {
        if (StartCode::IsStartCode(p))
            return p;
    }
    for (; p + 3 <= last; p += 4) {
        uint32_t w;
        memcpy(&w, p, 4);
        // A code begins with a zero byte: words without one are passed over whole.
        if (!((w - 0x01010101u) & ~w & 0x80808080u))
            continue;
        for (int k = 0; k < 4; ++k) {
            if (StartCode::IsStartCode(p + k))
                return p + k;
        }
    }
    for (; p <= last; ++p) {
        if (StartCode::IsStartCode(p))
            return p;
    }
    return nullptr;
}
