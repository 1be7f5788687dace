#pragma once
// The members of one JSON object by name, read once: for a reader that takes many members of
// one record (a camera record has some 60 and its reader asks for about as many), each lookup is
// then a hash and one comparison instead of a walk down the object's tree. An index of anything
// but an object is empty. The index points into the object: it is valid while the object lives
// unchanged. The JsonIn overloads below read a member exactly as JsonIn of the object does
// (types, defaults, range errors). Any thread; one index is used by one thread.
//
// An object of at most kSmall members (a channel of a layout, a step of a sequence) keeps its
// members in a short table looked through in order: for so few, hashing the names costs more
// than comparing them.
//
// The names come from a server: names chosen to share a slot would make the index quadratic
// to build, so a member that finds no free slot within kMaxProbes gives the index up and every
// lookup goes to the object itself.

#include <string>
#include <vector>

#include <QString>

#include <json/json.h>

class JsonMemberIndex
{
public:
    explicit JsonMemberIndex(const Json::Value &object);

    static constexpr size_t kMaxProbes = 32;
    static constexpr size_t kSmall = 8;

    const Json::Value &Object() const { return m_object; }
    // The member of that name, or null when there is none.
    const Json::Value *Find(const char *key) const;
    // Whether lookups go through the index (an object whose names all found a slot).
    bool IsIndexed() const { return m_smallCount > 0 || !m_slots.empty(); }
    // The slot hash of a name (for tests).
    static size_t Hash(const char *name, size_t length);

private:
    struct Slot
    {
        const char *name = nullptr;
        size_t length = 0;
        const Json::Value *value = nullptr;
    };

    // The short table's entries: a Slot without initializers, so that the table costs nothing to
    // make for an object of more members (only its first m_smallCount entries are ever set).
    struct ShortEntry
    {
        const char *name;
        size_t length;
        const Json::Value *value;
    };

    const Json::Value &m_object;
    ShortEntry m_small[kSmall];
    size_t m_smallCount = 0;
    std::vector<Slot> m_slots;  // open addressing; the size a power of two, at least twice the members
    size_t m_mask = 0;
};

bool HasJsonMember(const JsonMemberIndex &members, const char *key);
bool JsonIn(const JsonMemberIndex &members, const char *key, bool defaultValue);
int JsonIn(const JsonMemberIndex &members, const char *key, int defaultValue);
unsigned int JsonIn(const JsonMemberIndex &members, const char *key, unsigned int defaultValue);
double JsonIn(const JsonMemberIndex &members, const char *key, double defaultValue);
std::string JsonIn(const JsonMemberIndex &members, const char *key, const char *defaultValue);
// The reads of a member already found (null when there is none), exactly as JsonIn of its
// container reads it; object and key name the member in a range error line. For a reader that
// walks a record's members once.
bool JsonBoolOf(const Json::Value *member, bool defaultValue);
int JsonIntOf(const Json::Value *member, const Json::Value &object, const char *key, int defaultValue);
// The member, or a null value when there is none.
const Json::Value &JsonMemberOrNull(const JsonMemberIndex &members, const char *key);
// A text member as QString::fromStdString(JsonIn(..., defaultValue)) reads it (a member of
// another type, or none, gives the default), converted from the member's own bytes without a
// copy of them first; an empty text is empty, never null, and allocates nothing.
QString JsonTextOf(const Json::Value *member, const char *defaultValue = "");
QString JsonTextIn(const JsonMemberIndex &members, const char *key, const char *defaultValue = "");
