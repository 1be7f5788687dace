/*
 * Holds one transaction parsing rule as JSON and applies it to text: three markers under "begin",
 * "complete" and "cancel", and an ordered array of text rules. The markers are read as search
 * rules for Match and SplitBegin, while Replace applies the text rules and produces HTML. For
 * editing, GetRowItems turns the JSON into rows of three items, and GetJsonRule reads such rows
 * back from the model. The item roles are the contract between these two: the visible texts are
 * never read back, so a role changed on one side must change on the other.
 */
#include "storeutil/TransParsingRule.h"

#include <QHash>
#include <QMap>
#include <QRegExp>
#include <QStandardItem>
#include <QStandardItemModel>

#include "core/VTRYJson.h"
#include "storeutil/TransUtils.h"
#include "strings/StrTable.h"

namespace TransParsingRuleFile {

const char kBegin[] = "begin";
const char kComplete[] = "complete";
const char kCancel[] = "cancel";
const char kTextRule[] = "text_rule";

QString Utf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string ToUtf8(const QVariant &value)
{
    return value.toString().toStdString();
}

// Returns a reference either into the given rule or to a shared empty array, so callers can loop
// without checking for a missing or mistyped member. The rule must outlive the loop.
const Json::Value &TextRules(const Json::Value &rule)
{
    static const Json::Value kNone(Json::arrayValue);
    const Json::Value *rules = VTRYJson::FindMember(rule, kTextRule);
    return rules && rules->isArray() ? *rules : kNone;
}

QStandardItem *NewItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    return item;
}

// One pass of Match: the next occurrence at or after `from`.
int FindFrom(const QString &text, const TransParsingRule::SearchRule &rule, const QRegExp *rx, int from, int &len)
{
    if (rule.isRegExp) {
        // With CaretAtZero, "^" matches only at the start of the whole text and not at each
        // position where a later search begins.
        const int pos = rx->indexIn(text, from, QRegExp::CaretAtZero);
        len = pos >= 0 ? rx->matchedLength() : -1;
        return pos;
    }
    const int pos = text.indexOf(rule.pattern, from, Qt::CaseSensitive);
    len = pos >= 0 ? rule.pattern.size() : -1;
    return pos;
}

QString ReplacementSuffix(const QString &replacement)
{
    return QStringLiteral("(\"%1\")").arg(TransUtils::GetDisplayPattern(replacement));
}

}  // namespace TransParsingRuleFile

using namespace TransParsingRuleFile;

// An empty text is not parsed and leaves the rule null. The getters then find no markers and no
// text rules, and IsValid returns false.
TransParsingRule::TransParsingRule(const QString &text)
{
    if (!text.isEmpty() && VTRYJson::Parse(text.toStdString(), m_rule) != 0) {
        // What the reader made of a broken text is unspecified: nothing of it is kept.
        m_rule = Json::Value();
    }
}

TransParsingRule::TransParsingRule(const Json::Value &rule) : m_rule(rule) {}

TransParsingRule::TransParsingRule(const QStandardItemModel *model) : m_rule(GetJsonRule(model)) {}

// All members are present but the patterns are empty, so IsValid stays false until the begin and
// complete patterns are filled in. Match type 1 is a plain string, 2 a regular expression.
Json::Value TransParsingRule::InitEmptyRule()
{
    Json::Value rule(Json::objectValue);
    for (const char *key : {kBegin, kComplete, kCancel}) {
        Json::Value marker(Json::objectValue);
        marker["pattern"] = "";
        marker["match_type"] = 1;
        rule[key] = marker;
    }
    rule[kTextRule] = Json::Value(Json::arrayValue);
    return rule;
}

// Column 0 supplies the key and the raw pattern, column 1 the type and the replacement. Rows keyed
// "text_rule" are appended in row order, which later decides the order of application. Other rows
// are stored under their own key, so the last of two rows with the same key wins. A null model
// gives just the empty array.
Json::Value TransParsingRule::GetJsonRule(const QStandardItemModel *model)
{
    Json::Value rule;
    rule[kTextRule] = Json::Value(Json::arrayValue);
    if (!model)
        return rule;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QString key = model->data(model->index(row, 0), kKeyRole).toString();
        const QVariant raw = model->data(model->index(row, 0), kRawRole);
        const QModelIndex action = model->index(row, 1);
        if (key == QLatin1String(kTextRule)) {
            Json::Value textRule(Json::objectValue);
            textRule["find"] = ToUtf8(raw);
            textRule["type"] = model->data(action, kRawRole).toInt();
            textRule["replacement"] = ToUtf8(model->data(action, kReplacementRole));
            rule[kTextRule].append(textRule);
        } else {
            Json::Value marker(Json::objectValue);
            marker["pattern"] = ToUtf8(raw);
            marker["match_type"] = model->data(action, kRawRole).toInt();
            rule[key.toStdString()] = marker;
        }
    }
    return rule;
}

// A missing marker gives an empty pattern, and any match type other than 2 is treated as a plain
// string.
TransParsingRule::SearchRule TransParsingRule::GetSearchRule(const char *key) const
{
    const Json::Value &marker = VTRYJson::MemberOrNull(m_rule, key);
    SearchRule rule;
    rule.pattern = Utf8(JsonIn(marker, "pattern", ""));
    rule.isRegExp = JsonIn(marker, "match_type", 1) == 2;
    return rule;
}

TransParsingRule::SearchRule TransParsingRule::GetBegin() const
{
    return GetSearchRule(kBegin);
}

TransParsingRule::SearchRule TransParsingRule::GetComplete() const
{
    return GetSearchRule(kComplete);
}

TransParsingRule::SearchRule TransParsingRule::GetCancel() const
{
    return GetSearchRule(kCancel);
}

bool TransParsingRule::IsValid() const
{
    // A device that never cancels has no cancel marker: its transactions still begin and end.
    return !GetBegin().pattern.isEmpty() && !GetComplete().pattern.isEmpty();
}

// Finds occurrence n, counted from 0, and returns the offset just after it. In "ab--ab" with
// pattern "ab" and n = 1, the first pass continues from 2, the second finds position 4, and the
// result is 6. No match returns -1 with pos and len at -1; an empty pattern sets them likewise but
// returns 0. A negative n returns -1 and leaves both untouched.
int TransParsingRule::Match(const QString &text, const SearchRule &rule, int &pos, int &len, int n)
{
    if (rule.pattern.isEmpty()) {
        pos = -1;
        len = -1;
        return 0;
    }
    if (n < 0)
        return -1;
    const QRegExp rx(rule.pattern, Qt::CaseSensitive, QRegExp::RegExp);
    int from = 0;
    for (int pass = 0; pass <= n; ++pass) {
        int found = -1;
        pos = FindFrom(text, rule, &rx, from, found);
        len = found;
        if (pos < 0) {
            pos = -1;
            len = -1;
            return -1;
        }
        from = pos + len;
    }
    return pos + len;
}

// Cuts the text so that each piece starts with a begin marker; whatever precedes the first one is
// dropped. With the marker "BEG", "xBEG1BEG2" gives "BEG1" and "BEG2". The rule must be valid as a
// whole, so an empty complete pattern also gives an empty list.
QStringList TransParsingRule::SplitBegin(const QString &text) const
{
    const SearchRule begin = GetBegin();
    if (begin.pattern.isEmpty() || !IsValid())
        return {};
    const QRegExp rx(begin.pattern, Qt::CaseSensitive, QRegExp::RegExp);
    int len = 0;
    int b = FindFrom(text, begin, &rx, 0, len);
    if (b < 0)
        return {};
    QStringList pieces;
    int d = FindFrom(text, begin, &rx, b + 1, len);
    while (d >= 0) {
        pieces << text.mid(b, d - b);
        b = d;
        // Searching from one past the marker's start moves forward even when a regular expression
        // matches empty text, so the loop ends.
        d = FindFrom(text, begin, &rx, d + 1, len);
    }
    pieces << text.mid(b);
    return pieces;
}

// The default of -1 keeps elements without a type out of every list. Type 0 is a line break, 1 a
// replacement and 2 ignored text.
QStringList TransParsingRule::GetFinds(TEXT_RULE_TYPE type) const
{
    QStringList finds;
    for (const Json::Value &rule : TextRules(m_rule)) {
        if (JsonIn(rule, "type", -1) == type)
            finds << Utf8(JsonIn(rule, "find", ""));
    }
    return finds;
}

QStringList TransParsingRule::GetLineBreak() const
{
    return GetFinds(0);
}

QStringList TransParsingRule::GetIgnore() const
{
    return GetFinds(2);
}

QList<QPair<QString, QString>> TransParsingRule::GetReplace() const
{
    QList<QPair<QString, QString>> pairs;
    for (const Json::Value &rule : TextRules(m_rule)) {
        if (JsonIn(rule, "type", -1) == 1)
            pairs.append({Utf8(JsonIn(rule, "find", "")), Utf8(JsonIn(rule, "replacement", ""))});
    }
    return pairs;
}

// The order matters: ignored text goes first, then the text is split, and replacements work within
// single lines. Escaping follows, so replacement text is shown literally, and the "<br>" added
// last stays markup. Ignoring "#", breaking at "|" and replacing "A" by "<B>" turns "#A|C&" into
// "&lt;B&gt;<br>C&amp;".
void TransParsingRule::Replace(QString &text) const
{
    for (const QString &ignore : GetIgnore()) {
        if (!ignore.isEmpty())
            text.remove(ignore, Qt::CaseSensitive);
    }
    QStringList lines{text};
    for (const QString &lineBreak : GetLineBreak()) {
        if (lineBreak.isEmpty())
            continue;
        QStringList split;
        // Each line break splits the lines left by the previous one. Empty parts are kept, so two
        // breaks in a row show as a blank line.
        for (const QString &line : lines)
            split << line.split(lineBreak, QString::KeepEmptyParts, Qt::CaseSensitive);
        lines = split;
    }
    const QList<QPair<QString, QString>> replace = GetReplace();
    for (QString &line : lines) {
        // The pairs run in rule order, so a later one also sees what an earlier one inserted. An
        // empty find text is skipped because it would match between all characters.
        for (const QPair<QString, QString> &pair : replace) {
            if (!pair.first.isEmpty())
                line.replace(pair.first, pair.second, Qt::CaseSensitive);
        }
        // The ampersand first, or the entities of the brackets would be escaped again.
        line.replace(QLatin1Char('&'), QLatin1String("&amp;"));
        line.replace(QLatin1Char('<'), QLatin1String("&lt;"));
        line.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    }
    text = lines.join(QLatin1String("<br>"));
}

// The map holds string ids and the text is loaded at each call. An unknown key or type gives an
// empty string; plain removes the bold tags for places that do not render rich text.
QString TransParsingRule::GetActionString(const QString &key, MATCH_TYPE type, bool plain)
{
    static const QHash<QString, QMap<int, int>> kActionMap{
        {QLatin1String(kBegin),
         {{1, StrTable::transactions_rule_begin_string}, {2, StrTable::transactions_rule_begin_regex}}},
        {QLatin1String(kComplete),
         {{1, StrTable::transactions_rule_complete_string}, {2, StrTable::transactions_rule_complete_regex}}},
        {QLatin1String(kCancel),
         {{1, StrTable::transactions_rule_cancel_string}, {2, StrTable::transactions_rule_cancel_regex}}},
    };
    const auto types = kActionMap.constFind(key);
    if (types == kActionMap.constEnd() || !types->contains(type))
        return QString();
    QString text = StrTable::LoadStr(types->value(type));
    if (plain) {
        text.remove(QLatin1String("<b>"));
        text.remove(QLatin1String("</b>"));
    }
    return text;
}

QString TransParsingRule::GetActionString(const QString &key, TEXT_RULE_TYPE type)
{
    if (key != QLatin1String(kTextRule))
        return QString();
    switch (type) {
    case 0:
        return StrTable::LoadStr(StrTable::transactions_rule_line_break);
    case 1:
        return StrTable::LoadStr(StrTable::transactions_rule_text);
    case 2:
        return StrTable::LoadStr(StrTable::transactions_rule_ignored);
    default:
        return QString();
    }
}

// Builds a row even when the rule lacks this marker, with an empty pattern and type 1. A stored
// type of 0 is also shown and kept as 1. The first item displays a readable form, while kRawRole
// keeps the exact pattern for GetJsonRule.
QList<QStandardItem *> TransParsingRule::GetSearchTypeItem(const QString &key) const
{
    const Json::Value &marker = VTRYJson::MemberOrNull(m_rule, key.toUtf8().constData());
    int type = JsonIn(marker, "match_type", 1);
    if (type == 0)
        type = 1;
    const QString pattern = Utf8(JsonIn(marker, "pattern", ""));
    QStandardItem *find = NewItem(TransUtils::GetDisplayPattern(pattern));
    find->setData(pattern, kRawRole);
    find->setData(key, kKeyRole);
    QStandardItem *action = NewItem(GetActionString(key, type, false));
    action->setData(type, kRawRole);
    action->setData(true, kRichTextRole);
    QStandardItem *remove = NewItem(QString());
    remove->setData(false, kDeleteButtonRole);
    return {find, action, remove};
}

QList<QList<QStandardItem *>> TransParsingRule::GetReplaceTypeItem() const
{
    QList<QList<QStandardItem *>> rows;
    for (const Json::Value &rule : TextRules(m_rule)) {
        const int type = JsonIn(rule, "type", 1);
        const QString findText = Utf8(JsonIn(rule, "find", ""));
        const QString replacement = Utf8(JsonIn(rule, "replacement", ""));
        QStandardItem *find = NewItem(TransUtils::GetDisplayPattern(findText));
        find->setData(findText, kRawRole);
        find->setData(QLatin1String(kTextRule), kKeyRole);
        QString actionText = GetActionString(QLatin1String(kTextRule), type);
        if (type == 1)
            actionText += ReplacementSuffix(replacement);
        QStandardItem *action = NewItem(actionText);
        action->setData(type, kRawRole);
        action->setData(replacement, kReplacementRole);
        QStandardItem *remove = NewItem(QString());
        remove->setData(true, kDeleteButtonRole);
        rows.append({find, action, remove});
    }
    return rows;
}

// The three marker rows always come first, in fixed order, followed by the text rules. The items
// belong to no model yet, so the caller must add them to one or delete them.
QList<QList<QStandardItem *>> TransParsingRule::GetRowItems() const
{
    QList<QList<QStandardItem *>> rows;
    for (const char *key : {kBegin, kComplete, kCancel})
        rows.append(GetSearchTypeItem(QLatin1String(key)));
    rows.append(GetReplaceTypeItem());
    return rows;
}

// A new row starts as a replacement (type 1) with empty texts and can be deleted, unlike the
// marker rows. Replace skips it for as long as its find text is empty.
QList<QStandardItem *> TransParsingRule::GetNewItem()
{
    QStandardItem *find = NewItem(QString());
    find->setData(QString(), kRawRole);
    find->setData(QLatin1String(kTextRule), kKeyRole);
    QStandardItem *action =
        NewItem(GetActionString(QLatin1String(kTextRule), 1) + ReplacementSuffix(QString()));
    action->setData(1, kRawRole);
    action->setData(QString(), kReplacementRole);
    QStandardItem *remove = NewItem(QString());
    remove->setData(true, kDeleteButtonRole);
    return {find, action, remove};
}
