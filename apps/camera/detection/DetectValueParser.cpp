/*
 * Turns one part of the detection stream into a DetectPartResult and builds the request path the
 * stream is fetched from. Parse picks the mode's keys, has GetValFromKey cut out the field's text
 * and ToInt turn it into a number. A missing field needs no branch of its own: its text stays
 * empty and reads as 0, not triggered. StreamPath is independent of the parsing.
 */
#include "apps/camera/detection/DetectValueParser.h"

#include <QUrl>

#include <climits>
#include <cstring>

namespace DetectValueParserFile {

bool IsSeparator(char c)
{
    return c == '&' || c == '\r' || c == '\n';
}

}  // namespace DetectValueParserFile

// Walks the text field by field and stops at the first match, so of two fields with the same name
// the earlier one counts. With key "MDValue", the text "MDValue=37&MDTrigger=1" gives a first
// field of 10 characters, a value start of 8 and the value "37". "MDValue=" is found too, with an
// empty value.
bool DetectValueParser::GetValFromKey(const char *content, std::size_t length, const std::string &key,
                                      std::string &out)
{
    using DetectValueParserFile::IsSeparator;
    out.clear();
    if (!content || key.empty())
        return false;
    std::size_t start = 0;
    while (start < length) {
        std::size_t end = start;
        while (end < length && !IsSeparator(content[end]))
            ++end;
        const std::size_t fieldLength = end - start;
        // The length test comes first: it keeps the look at the "=" and the memcmp inside the
        // field, and so inside the buffer.
        if (fieldLength > key.size() && content[start + key.size()] == '='
            && std::memcmp(content + start, key.data(), key.size()) == 0) {
            const std::size_t valueStart = start + key.size() + 1;
            std::size_t valueLength = end - valueStart;
            if (valueLength > std::size_t(kMaxValueChars))
                valueLength = kMaxValueChars;
            out.assign(content + valueStart, valueLength);
            return true;
        }
        start = end + 1;
    }
    return false;
}

int DetectValueParser::ToInt(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Holding the value at INT_MAX + 1 keeps a long run of digits from overflowing the long
        // long, yet leaves enough room for "-2147483648" to come out as INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

const char *DetectValueParser::ValueKey(int mode)
{
    switch (mode) {
    case DET_MODE_MOTION:
        return "MDValue";
    case DET_MODE_AUDIO:
        return "ADValue";
    case DET_MODE_TAMPERING:
        return "TDValue";
    case DET_MODE_PIR:
        return "PDValue";
    default:
        return "";
    }
}

const char *DetectValueParser::TriggerKey(int mode)
{
    switch (mode) {
    case DET_MODE_MOTION:
        return "MDTrigger";
    case DET_MODE_AUDIO:
        return "ADTrigger";
    case DET_MODE_TAMPERING:
        return "TDTrigger";
    case DET_MODE_PIR:
        return "PDTrigger";
    case DET_MODE_APP:
        return "AppTrigger";
    default:
        return "";
    }
}

DetectPartResult DetectValueParser::Parse(const char *content, std::size_t length, int mode, int appIdx)
{
    DetectPartResult result;
    std::string text;
    if (mode >= DET_MODE_MOTION && mode <= DET_MODE_PIR) {
        GetValFromKey(content, length, ValueKey(mode), text);
        result.value = ToInt(text);
        GetValFromKey(content, length, TriggerKey(mode), text);
        result.triggered = ToInt(text) != 0;
    } else if (mode == DET_MODE_APP) {
        GetValFromKey(content, length, TriggerKey(mode), text);
        const int mask = ToInt(text);
        // The index is checked before the shift, since shifting by a negative count or by 32 and
        // more is undefined. A mask of 5 (binary 101) triggers indexes 0 and 2 but not 1.
        result.triggered = appIdx >= 0 && appIdx <= kMaxAppIndex && ((mask >> appIdx) & 1) != 0;
        // An application has no level of its own here, so the bar is given either full or empty.
        result.value = result.triggered ? 100 : 0;
        result.app = true;
        AcapUtils::ParseAppTrigger(mask, result.triggers);
        if (content)
            AcapUtils::ParseAppDetectRegionPos(QString::fromLatin1(content, int(length)), result.positions);
    }
    return result;
}

QString DetectValueParser::StreamPath(int ownerServerId, int camId, int source)
{
    const QString prefix = QStringLiteral("/webapi/") + QString(55, QLatin1Char('_'));
    const int camMode = CamModeFlag(source);
    if (ownerServerId == 0) {
        return prefix + QStringLiteral("entry.cgi?api=BORV.Vantory.Camera&method=DetectValue&version=8&camId=%1&blCamMode=%2")
                            .arg(camId)
                            .arg(camMode);
    }
    // The inner call keeps its members, order and types; it travels percent-encoded.
    const QByteArray call = QStringLiteral("{\"api\":\"BORV.Vantory.Camera\",\"method\":\"DetectValue\",\"version\":\"8\", "
                                           "\"camId\":\"%1\",\"blCamMode\":%2}")
                                .arg(camId)
                                .arg(camMode)
                                .toUtf8();
    // The encoded call is appended after arg() has run, so its percent sequences are not taken for
    // place markers. Encoding also keeps the quotes, braces and commas of the JSON within the one
    // webAPI parameter.
    return prefix
        + QStringLiteral("entry.cgi?api=BORV.Vantory.CMS&version=1&method=Redirect&crvId=%1&isMFStream=true&webAPI=")
              .arg(ownerServerId)
        + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(call)));
}
