#pragma once
// A POS device's parsing rule: where a transaction begins, ends and is canceled in the device's
// text, and which texts break a line, are dropped or replaced. Held as the JSON the device
// record carries ("pos_parsing_rule") and stored unchanged; every reader falls back to the empty
// rule's value for a missing member or one of another kind. Offers the preview operations of
// the data definition page (Match, SplitBegin, Replace) and the round trip through the rows of
// the text-filter table. A value type, passed in signals; GUI thread for the texts and items.

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <json/json.h>

class QStandardItem;
class QStandardItemModel;

// How a marker's pattern is matched: 1 plain text, 2 regular expression (any other: plain).
typedef int MATCH_TYPE;
// 0 the found text ends a line, 1 it is replaced, 2 it is dropped.
typedef int TEXT_RULE_TYPE;

class TransParsingRule
{
public:
    // Item roles of the text-filter table's rows.
    enum {
        kRawRole = 256,          // column 0: the raw pattern or found text; column 1: the type
        kKeyRole = 257,          // column 0: "begin", "complete", "cancel" or "text_rule"
        kReplacementRole = 258,  // column 1 of a text rule: the raw replacement
        kRichTextRole = 2268,    // column 1 of a marker: the display text is HTML
        kDeleteButtonRole = 3139,
    };

    struct SearchRule
    {
        QString pattern;
        bool isRegExp = false;
    };

    // An empty text gives the empty rule; any other is parsed (comments allowed).
    explicit TransParsingRule(const QString &text = QString());
    explicit TransParsingRule(const Json::Value &rule);
    explicit TransParsingRule(const QStandardItemModel *model);

    static Json::Value InitEmptyRule();
    // The rule read back from the table's rows (keys and raw roles only, never display texts).
    static Json::Value GetJsonRule(const QStandardItemModel *model);

    const Json::Value &GetJson() const { return m_rule; }
    SearchRule GetBegin() const;
    SearchRule GetComplete() const;
    SearchRule GetCancel() const;
    // The start and end patterns are non-empty (the cancel marker is optional).
    bool IsValid() const;

    // Occurrence n (from 0) of the marker in the text: returns its end index, with its start in
    // pos and its length in len; -1 (and pos, len -1) when there is none; 0 (pos, len -1) for an
    // empty pattern. Occurrences do not overlap; an invalid expression matches nothing.
    static int Match(const QString &text, const SearchRule &rule, int &pos, int &len, int n);
    // The text cut into pieces that each start at a begin marker; text before the first one is
    // dropped. Empty when there is no begin marker or the rule is not valid.
    QStringList SplitBegin(const QString &text) const;

    QStringList GetLineBreak() const;
    QStringList GetIgnore() const;
    QList<QPair<QString, QString>> GetReplace() const;
    // Drops the ignored texts, breaks lines, replaces, escapes "&", "<" and ">" of every line and
    // joins the lines with "<br>": the text becomes an HTML fragment.
    void Replace(QString &text) const;

    // The marker description ("String used as <b>Start of transaction</b>"); without its bold
    // tags when plain. Empty for a key or type the table does not hold.
    static QString GetActionString(const QString &key, MATCH_TYPE type, bool plain);
    static QString GetActionString(const QString &key, TEXT_RULE_TYPE type);

    // The rows of the text-filter table; the caller appends them and owns the items.
    QList<QStandardItem *> GetSearchTypeItem(const QString &key) const;
    QList<QList<QStandardItem *>> GetReplaceTypeItem() const;
    QList<QList<QStandardItem *>> GetRowItems() const;
    static QList<QStandardItem *> GetNewItem();

private:
    SearchRule GetSearchRule(const char *key) const;
    QStringList GetFinds(TEXT_RULE_TYPE type) const;

    Json::Value m_rule;
};

Q_DECLARE_METATYPE(TransParsingRule)
