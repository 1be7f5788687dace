#include "media/net/MultipartUtils.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "media/net/VTRYHttpClient.h"

int MultipartUtils::ParseContentType(const char *value, QByteArray &delimiter)
{
    if (!value)
        return -1;
    const QByteArray text(value);
    const char *start = text.constData();
    while (*start == ' ' || *start == '\t')
        ++start;
    const QByteArray type(start, static_cast<int>(strcspn(start, " :;=")));
    if (!type.contains("multipart/x-mixed-replace") && !type.contains("multipart/mixed"))
        return -1;
    const QList<QByteArray> params = QByteArray(start + type.size()).split(';');
    for (const QByteArray &param : params) {
        const int eq = param.indexOf('=');
        if (eq < 0 || param.left(eq).trimmed().toLower() != "boundary")
            continue;
        QByteArray boundary = param.mid(eq + 1).trimmed();
        if (boundary.startsWith('"')) {
            const int close = boundary.indexOf('"', 1);
            boundary = close < 0 ? boundary.mid(1) : boundary.mid(1, close - 1);
        }
        if (boundary.isEmpty() || boundary.size() + 2 > kMaxDelimiter)
            return -2;
        delimiter = "--" + boundary;
        return 0;
    }
    return -2;
}

QByteArray MultipartUtils::SearchKey(const QByteArray &delimiter)
{
    int dashes = 2;
    while (dashes < delimiter.size() && delimiter[dashes] == '-')
        ++dashes;
    if (dashes == 2 || dashes == delimiter.size())
        return delimiter;
    return "--" + delimiter.mid(dashes);
}

bool MultipartUtils::LineHasBoundary(const char *line, const QByteArray &delimiter)
{
    return line && !delimiter.isEmpty() && strstr(line, SearchKey(delimiter).constData()) != nullptr;
}

int MultipartUtils::ScanBody(VTRYHttpClient *client, unsigned char *buf, int capacity,
                             const QByteArray &delimiter, int &bodyLen)
{
    const QByteArray key = SearchKey(delimiter);
    const int k = key.size();
    const int leadingDashes = delimiter.size() - k;
    if (k <= 0 || capacity <= k)
        return -2;
    char *data = reinterpret_cast<char *>(buf);
    if (client->ReadData(data, k) != k)
        return -1;
    int total = k;
    const char last = key[k - 1];
    while (data[total - 1] != last ||
           memcmp(data + total - k, key.constData(), static_cast<size_t>(k)) != 0) {
        if (total >= capacity - 1)
            return -2;
        if (client->ReadData(data + total, 1) <= 0)
            return -1;
        ++total;
    }
    int end = total - k;
    for (int d = 0; d < leadingDashes && end > 0 && data[end - 1] == '-'; ++d)
        --end;
    if (end >= 2 && data[end - 2] == '\r')
        end -= 2;
    else if (end >= 1 && data[end - 1] == '\n')
        end -= 1;
    bodyLen = end;
    return 0;
}

bool MultipartUtils::DropBytes(VTRYHttpClient *client, unsigned char *buf, int capacity, int len)
{
    while (len > 0) {
        const int want = len < capacity ? len : capacity;
        const int got = client->ReadData(reinterpret_cast<char *>(buf), want);
        if (got != want)
            return false;
        len -= got;
    }
    return true;
}

int MultipartUtils::FindBoundary(VTRYHttpClient *client, char *line, int lineSize,
                                 const QByteArray &delimiter, int maxLines, int &bodyLen)
{
    for (int i = 0; i < maxLines; ++i) {
        const int n = client->ReadToLineEnd(line, lineSize);
        if (n < 0)
            return -1;
        if (n == 0)
            continue;
        if (LineHasBoundary(line, delimiter))
            return 0;
        StringToLower(line, lineSize);
        // A part head without a boundary line before it.
        const char *p = line + strspn(line, " :");
        const size_t nameLen = strcspn(p, " :");
        if (nameLen != 14 || strncmp(p, "content-length", 14) != 0)
            continue;
        p += nameLen;
        p += strspn(p, " :");
        if (!ParseLength(p, bodyLen))
            return -2;
        SkipToHeaderEnd(client, line, lineSize, maxLines);
        return 1;
    }
    return -2;
}

int MultipartUtils::SkipToHeaderEnd(VTRYHttpClient *client, char *line, int lineSize, int maxLines)
{
    for (int i = 0; i < maxLines; ++i) {
        const int n = client->ReadToLineEnd(line, lineSize);
        if (n < 0)
            return -1;
        if (n == 0)
            return 0;
    }
    return -2;
}

bool MultipartUtils::ParseLength(const char *text, int &out)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text < '0' || *text > '9')
        return false;
    errno = 0;
    char *end = nullptr;
    const long long value = strtoll(text, &end, 10);
    if (errno != 0 || value > INT_MAX)
        return false;
    out = static_cast<int>(value);
    return true;
}

void MultipartUtils::StringToLower(char *text, int max)
{
    if (!text)
        return;
    for (int i = 0; i < max && text[i]; ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z')
            text[i] = static_cast<char>(text[i] - 'A' + 'a');
    }
}
