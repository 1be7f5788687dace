/*
 * Splits a sample URL into scheme, host, port and query items with regular expressions, then
 * rebuilds it with four values replaced by placeholders. ParseUrl has to run before
 * CreateTemplate, which works on the URL text and items left by it. Each item carries the offset
 * of its value in the full text, and that offset lets the rebuild copy the rest unchanged.
 * Failures come back as result codes, and a failed CreateTemplate leaves the previous template and
 * separator in place.
 */
#include "apps/notification/NotifySmsUrlTemplate.h"

#include <QRegularExpression>

namespace NotifySmsUrlTemplateFile {

// The order must follow the Category enum: Placeholder indexes this array by category, and
// CategoryOf returns the index it found as the category.
const char *const kPlaceholders[] = {"@@USER@@", "@@PASS@@", "@@PHONE@@", "@@TEXT@@"};
constexpr int kPlaceholderCount = 4;
constexpr int kMaxPort = 65535;

// Group 1 is the scheme, 2 the host, 3 the port with its colon and 4 the query with its "?". The
// last two are optional in the pattern, so ParseUrl tests them for being empty.
const QRegularExpression &UrlPattern()
{
    static const QRegularExpression re(QStringLiteral("(http|https):\\/\\/([A-Za-z0-9\\.-]+)(:\\d+)?[^\\?]*(\\?.+)?"));
    return re;
}

const QRegularExpression &ItemPattern()
{
    static const QRegularExpression re(QStringLiteral("&?(\\w*)=([^&]*)&?(.*)?"));
    return re;
}

const QRegularExpression &SeparatorPattern()
{
    static const QRegularExpression re(QStringLiteral("[\\w]{5}(.){1}[\\w]{5}"));
    return re;
}

}  // namespace NotifySmsUrlTemplateFile

QString NotifySmsUrlTemplate::Placeholder(int category)
{
    using namespace NotifySmsUrlTemplateFile;
    if (category < 0 || category >= kPlaceholderCount) {
        return QString();
    }
    return QString::fromLatin1(kPlaceholders[category]);
}

int NotifySmsUrlTemplate::CategoryOf(const QString &value)
{
    using namespace NotifySmsUrlTemplateFile;
    for (int i = 0; i < kPlaceholderCount; ++i) {
        if (value == QLatin1String(kPlaceholders[i])) {
            return i;
        }
    }
    return CATEGORY_OTHERS;
}

bool NotifySmsUrlTemplate::FindSeparator(const QString &value, QString *separator)
{
    const QRegularExpressionMatch match = NotifySmsUrlTemplateFile::SeparatorPattern().match(value);
    if (!match.hasMatch()) {
        return false;
    }
    if (separator) {
        *separator = match.captured(1);
    }
    return true;
}

QList<PairKeyValue> NotifySmsUrlTemplate::ParseItems(const QString &text, int offset)
{
    QList<PairKeyValue> items;
    QString rest = text;
    int base = offset;
    while (items.size() <= kMaxItems) {
        const QRegularExpressionMatch match = NotifySmsUrlTemplateFile::ItemPattern().match(rest);
        if (!match.hasMatch()) {
            break;
        }
        PairKeyValue item;
        item.key = match.captured(1);
        item.value = match.captured(2);
        // Match offsets count from the start of rest, so base moves along with it. For
        // "?user=bob&pass=x" with offset 20, bob starts at 20 + 6 = 26; the remainder starts at
        // 10, base becomes 30, and x is at 30 + 5 = 35.
        item.valueStart = base + match.capturedStart(2);
        items.append(item);
        if (match.capturedStart(3) < 0) {
            break;
        }
        base += match.capturedStart(3);
        rest = match.captured(3);
    }
    return items;
}

QList<PairKeyValue> NotifySmsUrlTemplate::ParseTemplateItems(const QString &tpl)
{
    const int query = qMax(0, tpl.indexOf(QLatin1Char('?')));
    return ParseItems(tpl.mid(query), query);
}

int NotifySmsUrlTemplate::ParseUrl(const QString &url)
{
    using namespace NotifySmsUrlTemplateFile;
    m_url = url;
    m_items.clear();
    const QRegularExpressionMatch match = UrlPattern().match(url);
    if (!match.hasMatch() || match.captured(1).isEmpty() || match.captured(2).isEmpty() ||
        match.captured(4).isEmpty()) {
        return RESULT_BAD_URL;
    }
    m_ssl = match.captured(1) == QLatin1String("https");
    m_host = match.captured(2);
    m_port = m_ssl ? 443 : 80;
    const QString port = match.captured(3);
    if (!port.isEmpty()) {
        bool ok = false;
        // mid(1) drops the colon. 70000 is above kMaxPort, and a number too long for an int fails
        // in toInt; either way the port goes back to 80 and the URL is refused.
        m_port = port.mid(1).toInt(&ok);
        if (!ok || m_port < 1 || m_port > kMaxPort) {
            m_port = 80;
            return RESULT_BAD_URL;
        }
    }
    // The items stay stored even if their number is refused below, so GetItems can be non-empty
    // after an error.
    m_items = ParseItems(match.captured(4), match.capturedStart(4));
    if (m_items.size() < kMinItems) {
        return RESULT_TOO_FEW;
    }
    if (m_items.size() > kMaxItems) {
        return RESULT_TOO_MANY;
    }
    return RESULT_OK;
}

int NotifySmsUrlTemplate::CreateTemplate(const QList<int> &categories)
{
    if (m_items.isEmpty()) {
        return RESULT_TOO_FEW;
    }
    bool used[CATEGORY_COUNT] = {};
    QString separator;
    QList<int> replacedItems;
    for (int i = 0; i < m_items.size(); ++i) {
        // Items past the end of categories count as Others and are not replaced, so an index kept
        // in replacedItems is valid for categories too.
        const int c = i < categories.size() ? categories[i] : int(CATEGORY_OTHERS);
        if (c < 0 || c >= CATEGORY_COUNT) {
            continue;
        }
        if (used[c]) {
            if (c != CATEGORY_OTHERS) {
                return RESULT_CATEGORY_TWICE;
            }
            continue;
        }
        used[c] = true;
        if (c == CATEGORY_OTHERS) {
            continue;
        }
        if (c == CATEGORY_TEXT && !FindSeparator(m_items[i].value, &separator)) {
            return RESULT_NO_SEPARATOR;
        }
        replacedItems.append(i);
    }
    // CATEGORY_OTHERS is 4, which is also the number of categories before it. Repeats have already
    // returned, so four entries mean that user, password, phone and text occur once each.
    if (replacedItems.size() != CATEGORY_OTHERS) {
        return RESULT_TOO_FEW;
    }
    // Rebuilt by position: the text between the replaced values is copied as it stands.
    QString tpl;
    int copied = 0;
    for (int i : replacedItems) {
        const PairKeyValue &item = m_items[i];
        tpl += m_url.midRef(copied, item.valueStart - copied);
        tpl += Placeholder(categories[i]);
        // With "bob" at 26, the text before 26 is copied, the placeholder is added and copying
        // resumes at 26 + 3 = 29. This needs ascending offsets, which the loop above gives by
        // collecting the items in URL order.
        copied = item.valueStart + item.value.size();
    }
    tpl += m_url.midRef(copied);
    m_template = tpl;
    m_separator = separator;
    return RESULT_OK;
}
