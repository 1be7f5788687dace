/*
 * Turns the text of one stream part into camera, IO module and alert time records. Parse finds the
 * first place of each key, cuts the text into sections between them, and lets a Reader scan the
 * sections it uses and write into the parser's public results. FindEnclosed picks bracketed or
 * braced contents, and FindInts picks number groups from them or from the bare section. The camera
 * section is read before the sections that refine its records, and server statuses before the
 * final check that may reset the records.
 */
#include "player/camera/CrvMfPartParser.h"

#include <QString>
#include <algorithm>
#include <cstring>

#include "core/JournalSender.h"
#include "storeutil/ServerLookupUtils.h"
#include "storeutil/AcapUtils.h"

namespace CrvMfPartParserFile {

enum Key
{
    kAlertDetectType,
    kStatus,
    kDoorStatus,
    kIoModuleStatus,
    kCrvStatus,
    kTimestamp,
    kAlertLastTime,
    kCamAlertDIs,
    kPosStatus,
    kSpeakerStatus,
    kIvaStatus,
    kKeyCount
};

struct KeyInfo
{
    const char *text;
    bool required;
};

// Indexed by Key, so the rows must stay in the order of the enum. The text includes the equals
// sign and is matched by case.
const KeyInfo kKeys[kKeyCount] = {
    {"alertdetecttype=", false}, {"status=", true},         {"doorStatus=", true},  {"iomoduleStatus=", true},
    {"crvStatus=", true},        {"timestamp=", true},      {"alertlasttime=", true}, {"camAlertDIs=", true},
    {"posStatus=", true},        {"speakerStatus=", false}, {"ivaStatus=", true},
};

const int kUnknownPosStatus = 9;

// [begin, end) of the part's text.
struct Span
{
    int begin = 0;
    int end = 0;
    int Size() const { return end - begin; }
};

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

inline bool IsSign(char c)
{
    return c == '+' || c == '-';
}

// Where a number starts at p: the first digit (after a sign when signs are allowed), or -1.
inline int NumberDigits(const char *s, int p, int end, bool withSign)
{
    if (p < end && IsDigit(s[p]))
        return p;
    if (withSign && p + 1 < end && IsSign(s[p]) && IsDigit(s[p + 1]))
        return p + 1;
    return -1;
}

// The leftmost run of `count` integers joined by single `sep` characters in `range`, starting
// at or after `from`: what "[-+]?\d+" (withSign) or "\d+", repeated with the separator, finds.
// A failed attempt fails the same from every digit of its first number, so the next attempt
// starts at its second number (or after the first): every character is read a bounded number of
// times.
bool FindInts(const char *s, int from, int end, int count, bool withSign, char sep, Span &out)
{
    int i = from;
    while (i < end) {
        int digits = NumberDigits(s, i, end, withSign);
        if (digits < 0) {
            ++i;
            continue;
        }
        const int start = i;
        int q = digits;
        int read = 0;
        int second = -1;
        for (;;) {
            while (q < end && IsDigit(s[q]))
                ++q;
            if (++read == count) {
                out.begin = start;
                out.end = q;
                return true;
            }
            // Exactly one separator may stand between numbers: with a blank as separator, two
            // blanks in a row end the run.
            if (q + 1 < end && s[q] == sep) {
                const int next = NumberDigits(s, q + 1, end, withSign);
                if (next >= 0) {
                    // Kept at the sign, if there is one, while q moves on to the digit; a new
                    // attempt must see the sign again.
                    if (second < 0)
                        second = q + 1;
                    q = next;
                    continue;
                }
            }
            break;
        }
        // Looking for three numbers in "1 2 x 3 4 5": the attempt at 1 stops after 2 and resumes
        // at offset 2, the attempt at 2 finds no second number and resumes at offset 3, and the
        // match is offsets 6 to 11, "3 4 5".
        i = second >= 0 ? second : q;
    }
    return false;
}

// The next text enclosed in open/close characters at or after `from` (what "\[([^\]]+)\]"
// finds: at least one character, no closing one inside). False when there is none.
bool FindEnclosed(const char *s, int from, int end, char open, char close, Span &content, int &next)
{
    int i = from;
    for (;;) {
        const void *o = i < end ? memchr(s + i, open, size_t(end - i)) : nullptr;
        if (!o)
            return false;
        const int at = int(static_cast<const char *>(o) - s);
        const void *c = at + 1 < end ? memchr(s + at + 1, close, size_t(end - at - 1)) : nullptr;
        if (!c)
            return false;  // no closing character after this one: none after a later one either
        const int closeAt = int(static_cast<const char *>(c) - s);
        // In "[][5]" the first pair is empty, the search goes on at offset 1 and returns the
        // content "5" with next at 5.
        if (closeAt == at + 1) {
            i = at + 1;  // empty: the pattern needs a character
            continue;
        }
        content.begin = at + 1;
        content.end = closeAt;
        next = closeAt + 1;
        return true;
    }
}

inline QString Latin1(const char *s, const Span &span)
{
    return QString::fromLatin1(s + span.begin, span.Size());
}

class Reader
{
public:
    Reader(int crvId, const char *s, CrvMfPartParser &out) : m_crvId(crvId), m_s(s), m_out(out) {}

    void Cameras(const Span &section)
    {
        Span content;
        int pos = section.begin;
        while (FindEnclosed(m_s, pos, section.end, '[', ']', content, pos)) {
            Span group;
            // A bracket with fewer than nine joined numbers is skipped; the others in the section
            // are still read.
            if (!FindInts(m_s, content.begin, content.end, 9, true, ' ', group))
                continue;
            CameraStatusInfo info = CameraStatusInfo::ImportFromString(m_crvId, Latin1(m_s, group));
            // The search is bounded by the bracket, because the content is not zero-terminated
            // there; 6 is the length of the key without its final zero. The full content is needed
            // here, as the group holds just the nine numbers.
            if (std::search(m_s + content.begin, m_s + content.end, kAppIdx, kAppIdx + 6) != m_s + content.end) {
                AcapUtils::ParseAppDetectRegionPos(Latin1(m_s, content), info.appRegions);
                AcapUtils::ParseAppTrigger(AcapUtils::AlertEventTypeToAppIndexFlags(info.allTrigEvt),
                                           info.appTriggers);
            }
            m_out.cameras.insert(info.key, info);
        }
    }

    // Bracketed pairs of a camera id and a value, handed to `apply` with the map.
    template <typename Apply>
    void CameraPairs(const Span &section, Apply apply)
    {
        Span content;
        int pos = section.begin;
        while (FindEnclosed(m_s, pos, section.end, '[', ']', content, pos)) {
            Span pair;
            if (FindInts(m_s, content.begin, content.end, 2, true, ' ', pair))
                apply(m_out.cameras, m_crvId, Latin1(m_s, pair));
        }
    }

    void IoModules(const Span &section)
    {
        Span group;
        int pos = section.begin;
        while (FindInts(m_s, pos, section.end, 3, false, ' ', group)) {
            m_out.ioModules.append(IoModuleStatusInfo::ImportFromString(m_crvId, Latin1(m_s, group)));
            // Continuing at the end of the match keeps groups apart: "1 1 0 2 0 1" gives "1 1 0"
            // and "2 0 1".
            pos = group.end;
        }
    }

    void ServerStatuses(const Span &section)
    {
        Span pair;
        int pos = section.begin;
        while (FindInts(m_s, pos, section.end, 2, false, ' ', pair)) {
            // Moved before the checks, so that the continue below cannot meet the same pair again.
            pos = pair.end;
            const QString text = Latin1(m_s, pair);
            if (VTRY_LOG_ENABLED(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3))
                VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Parse single crv status, status string = '%s'",
                         text.toLatin1().constData());
            // FindInts has matched exactly one blank: "3 1" splits into id "3" and status 1.
            const int blank = text.indexOf(QLatin1Char(' '));
            const QString id = text.left(blank);
            if (GetRecCrvStatus(id) == -1) {
                VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Can't find crv with id = '%d'", id.toInt());
                continue;
            }
            SetRecCrvStatus(id, text.mid(blank + 1).toInt());
        }
    }

    void AlertTimes(const Span &section)
    {
        Span pair;
        // Takes the first pair: "100,95" gives alert time 100 and delayed time 95. Without a pair
        // hasAlertTime stays false and the rest of the part is still used.
        if (!FindInts(m_s, section.begin, section.end, 2, false, ',', pair)) {
            VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Alert time string format error, failed to parse string");
            return;
        }
        const QByteArray text(m_s + pair.begin, pair.Size());
        const int comma = text.indexOf(',');
        m_out.alertTime = text.left(comma).toLongLong();
        m_out.alertDelayedTime = text.mid(comma + 1).toLongLong();
        m_out.hasAlertTime = true;
        VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_DEBUG3, "Alert time = '%lld', Alert delayed time = '%lld'",
                 m_out.alertTime, m_out.alertDelayedTime);
    }

    // Braced groups of `count` numbers, each a record of the camera map.
    template <typename Make>
    void BracedRecords(const Span &section, int count, Make make)
    {
        Span content;
        int pos = section.begin;
        while (FindEnclosed(m_s, pos, section.end, '{', '}', content, pos)) {
            Span group;
            // A group with too few numbers adds no record; numbers beyond the count needed are
            // ignored.
            if (!FindInts(m_s, content.begin, content.end, count, true, ' ', group))
                continue;
            const CameraStatusInfo info = make(m_crvId, Latin1(m_s, group));
            m_out.cameras.insert(info.key, info);
        }
    }

private:
    static constexpr const char kAppIdx[] = "appIdx";
    int m_crvId;
    const char *m_s;
    CrvMfPartParser &m_out;
};

}  // namespace CrvMfPartParserFile

bool CrvMfPartParser::Parse(int crvId, const QByteArray &part)
{
    using namespace CrvMfPartParserFile;
    // Cleared before the checks, so a rejected part leaves empty results and not those of an
    // earlier call.
    cameras.clear();
    ioModules.clear();
    hasAlertTime = false;
    alertTime = 0;
    alertDelayedTime = 0;

    const char *s = part.constData();
    const int size = int(strnlen(s, size_t(part.size())));
    const QByteArray text = QByteArray::fromRawData(s, size);

    int at[kKeyCount];
    for (int k = 0; k < kKeyCount; ++k) {
        // The match is case-sensitive, so "status=" is not found inside "doorStatus=" or
        // "crvStatus=".
        at[k] = text.indexOf(kKeys[k].text);
        if (at[k] < 0 && kKeys[k].required) {
            VTRY_LOG(LOG_CATEG_CAM_STATUS, LOG_LEVEL_ERROR, "Incorrect multipart data '%s'", QByteArray(s, size).constData());
            return false;
        }
    }
    // A section ends where the next key found in the part begins.
    Span sections[kKeyCount];
    // With "status=" at 0, "doorStatus=" at 40 and "iomoduleStatus=" at 60, the first section is 0
    // to 40. The key itself stays in its section without disturbing the scans, since no key holds
    // a digit, sign, bracket or brace.
    for (int k = 0; k < kKeyCount; ++k) {
        if (at[k] < 0)
            continue;
        int end = size;
        for (int j = 0; j < kKeyCount; ++j) {
            if (at[j] > at[k] && at[j] < end)
                end = at[j];
        }
        sections[k].begin = at[k];
        sections[k].end = end;
    }

    Reader reader(crvId, s, *this);
    // Runs first wherever the key stands in the part: the pair sections below are applied to the
    // cameras this one has put in the map.
    reader.Cameras(sections[kStatus]);
    if (at[kAlertDetectType] >= 0)
        reader.CameraPairs(sections[kAlertDetectType], &CameraStatusInfo::ImportAlertDetectType);
    reader.IoModules(sections[kIoModuleStatus]);
    reader.ServerStatuses(sections[kCrvStatus]);
    reader.AlertTimes(sections[kAlertLastTime]);
    reader.CameraPairs(sections[kCamAlertDIs], &CameraStatusInfo::ImportDIStatus);
    reader.BracedRecords(sections[kPosStatus], 3, &CameraStatusInfo::ParsePosStatusFromString);
    if (at[kSpeakerStatus] >= 0)
        reader.BracedRecords(sections[kSpeakerStatus], 2, &CameraStatusInfo::ParseSpeakerStatusFromString);

    // Looked up after ServerStatuses, so a change reported in this very part already counts.
    // Server 0 is not looked up and its records stay as read.
    const int status = crvId == 0 ? -1 : GetRecCrvStatus(QString::number(crvId));
    if (status != -1 && status != 0) {
        for (CameraStatusInfo &info : cameras) {
            // Reset comes first, so that the POS status set after it stands.
            info.Reset();
            info.posStatus = kUnknownPosStatus;
        }
        for (IoModuleStatusInfo &info : ioModules)
            info.Reset();
    }
    return true;
}
