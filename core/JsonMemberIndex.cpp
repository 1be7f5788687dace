/*
 * Gives fast look-ups by name over one JSON object by storing pointers to its names and values.
 * The constructor chooses the form: a short table, a hash table with linear probing, or no table
 * at all. Find recognizes the form from m_smallCount and m_slots and searches accordingly, turning
 * to the object itself when both are empty. The text readers build on Find and add the defaults.
 */
#include "core/JsonMemberIndex.h"

#include <cstdint>
#include <cstring>

// The length is part of the seed, so a name and the same name with trailing zero bytes start
// differently even though the tail is padded with zeros. A name of 11 bytes takes one full word
// and a tail of 3.
size_t JsonMemberIndex::Hash(const char *name, size_t length)
{
    // Eight bytes at a time, each word mixed by a multiply: member names are short.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ length;
    size_t at = 0;
    for (; at + 8 <= length; at += 8) {
        uint64_t word;
        std::memcpy(&word, name + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        // A multiply carries differences only upwards; this brings them down to the low bits,
        // which choose the slot.
        hash ^= hash >> 32;
    }
    if (at < length) {
        uint64_t word = 0;
        std::memcpy(&word, name + at, length - at);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
}

JsonMemberIndex::JsonMemberIndex(const Json::Value &object) : m_object(object)
{
    if (object.type() != Json::objectValue || object.empty())
        return;
    if (object.size() <= kSmall) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const char *end = nullptr;
            const char *name = it.memberName(&end);
            // The length comes from the end pointer because a JSON name may contain a NUL byte.
            m_small[m_smallCount++] = ShortEntry{name, static_cast<size_t>(end - name), &*it};
        }
        return;
    }
    // At most half the slots get filled, so a probe always meets a free one. Nine members need 18,
    // which gives 32 slots and a mask of 31.
    size_t size = 8;
    while (size < object.size() * 2)
        size *= 2;
    m_slots.resize(size);
    m_mask = size - 1;
    // The end is asked for once: each ask is a call into the library.
    const auto end = object.end();
    for (auto it = object.begin(); it != end; ++it) {
        const char *nameEnd = nullptr;
        const char *name = it.memberName(&nameEnd);
        const size_t length = static_cast<size_t>(nameEnd - name);
        // Names are unique in an object: the first free slot is the member's.
        size_t at = Hash(name, length) & m_mask;
        for (size_t probes = 0; m_slots[at].name; ++probes) {
            if (probes == kMaxProbes) {
                // An empty m_slots is what sends Find to the object, so the members already placed
                // must go too.
                m_slots.clear();
                m_slots.shrink_to_fit();
                m_mask = 0;
                return;
            }
            at = (at + 1) & m_mask;
        }
        m_slots[at] = Slot{name, length, &*it};
    }
}

const Json::Value *JsonMemberIndex::Find(const char *key) const
{
    if (!key)
        return nullptr;
    const size_t length = std::strlen(key);
    if (m_smallCount > 0) {
        for (size_t at = 0; at < m_smallCount; ++at) {
            const ShortEntry &entry = m_small[at];
            if (entry.length == length && std::memcmp(entry.name, key, length) == 0)
                return entry.value;
        }
        return nullptr;
    }
    // The type is tested first because find() of jsoncpp does not accept a value such as an array.
    if (m_slots.empty())
        return m_object.type() == Json::objectValue ? m_object.find(key, key + length) : nullptr;
    // Nothing is ever removed from the table, so the first free slot proves that the name is
    // absent.
    for (size_t at = Hash(key, length) & m_mask; m_slots[at].name; at = (at + 1) & m_mask) {
        const Slot &slot = m_slots[at];
        if (slot.length == length && std::memcmp(slot.name, key, length) == 0)
            return slot.value;
    }
    return nullptr;
}

const Json::Value &JsonMemberOrNull(const JsonMemberIndex &members, const char *key)
{
    const Json::Value *member = members.Find(key);
    // A member that is itself JSON null looks the same to the caller as a missing one.
    return member ? *member : Json::Value::nullSingleton();
}

// The default stands in only for a missing member or one of another type; a string member that is
// empty stays empty, whatever the default.
QString JsonTextOf(const Json::Value *member, const char *defaultValue)
{
    const char *begin = nullptr;
    const char *end = nullptr;
    if (member && member->type() == Json::stringValue) {
        if (member->getString(&begin, &end) && begin != end)
            return QString::fromUtf8(begin, static_cast<int>(end - begin));
    } else if (defaultValue && *defaultValue) {
        return QString::fromUtf8(defaultValue);
    }
    // The shared empty text (not the null one).
    return QString(QLatin1String(""));
}

QString JsonTextIn(const JsonMemberIndex &members, const char *key, const char *defaultValue)
{
    return JsonTextOf(members.Find(key), defaultValue);
}
