#pragma once
// The parsing behind the SMS provider wizard: a sample URL that would send "Hello world" through
// an SMS service provider is read into its scheme, host, port and query items, and a template is
// built from it in which the values of the user-name, password, phone-number and message items
// become the placeholders "@@USER@@", "@@PASS@@", "@@PHONE@@" and "@@TEXT@@".
//
// Contract:
// - ParseUrl accepts "http" or "https" (lower case), "://", a host of letters, digits, "." and
//   "-", an optional ":port", a path without "?", and a query of 4 to 10 items "key=value" (key of
//   word characters, value without "&"); text before the scheme is skipped, and query text that
//   forms no such item (an item without "=") is skipped and not counted.
// - The template is rebuilt by item position: only the value ranges of the four categorised
//   items change, every other byte stays as in the sample URL, so a categorised "key=value" that
//   also occurs inside another item leaves that item alone.
// - The separator is the character between the first two runs of five word characters in the
//   message value ("Hello+world" gives "+").
// Plain value class; the input is the user's text and may be anything. Any thread.

#include <QList>
#include <QString>

// One query item of a sample URL or template, in URL order; valueStart is the offset of the
// value in the text it was read from.
struct PairKeyValue
{
    QString key;
    QString value;
    int valueStart = 0;
};

class NotifySmsUrlTemplate
{
public:
    enum Result : int
    {
        RESULT_OK = 0,
        RESULT_BAD_URL = -2,
        RESULT_TOO_FEW = -3,
        RESULT_TOO_MANY = -4,
        RESULT_CATEGORY_TWICE = -5,
        RESULT_NO_SEPARATOR = -6,
    };
    // The index of each category in the wizard's combo boxes.
    enum Category : int
    {
        CATEGORY_USER = 0,
        CATEGORY_PASS = 1,
        CATEGORY_PHONE = 2,
        CATEGORY_TEXT = 3,
        CATEGORY_OTHERS = 4,
        CATEGORY_COUNT = 5,
    };
    static constexpr int kMinItems = 4;
    static constexpr int kMaxItems = 10;

    // Reads url; on RESULT_OK the scheme, host, port and items below are set.
    int ParseUrl(const QString &url);
    // The items of any text by the query-item rule, each "=" starting one; at most
    // kMaxItems + 1 are read (more make the URL too long anyway).
    static QList<PairKeyValue> ParseItems(const QString &text, int offset = 0);
    // The items of a stored template's query (from its first "?"; the whole text without one),
    // so that an "=" in the path does not shift them against the sample URL's items.
    static QList<PairKeyValue> ParseTemplateItems(const QString &tpl);
    // categories: one per parsed item, in item order. On RESULT_OK the template and separator
    // are set.
    int CreateTemplate(const QList<int> &categories);

    // "@@USER@@" and so on for 0 to 3; empty for Others or anything else.
    static QString Placeholder(int category);
    // The category of a placeholder text; CATEGORY_OTHERS for any other text.
    static int CategoryOf(const QString &value);
    // The separator of a message value; false without one.
    static bool FindSeparator(const QString &value, QString *separator);

    const QString &GetUrl() const { return m_url; }
    const QString &GetHost() const { return m_host; }
    int GetPort() const { return m_port; }
    bool IsSSLNeeded() const { return m_ssl; }
    const QList<PairKeyValue> &GetItems() const { return m_items; }
    const QString &GetTemplate() const { return m_template; }
    const QString &GetSeparator() const { return m_separator; }

private:
    QString m_url;
    QString m_host;
    int m_port = 80;
    bool m_ssl = false;
    QList<PairKeyValue> m_items;
    QString m_template;
    QString m_separator;
};
