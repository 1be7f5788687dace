#include "core/StyleSheetRules.h"

namespace StyleSheetRulesFile {

// What a sheet may name: the classes as a sheet writes them, and the object names.
struct Wanted
{
    QSet<QString> classes;
    const QSet<QString> &names;
    // The name being looked up, over the sheet's own text: one string header for the whole
    // sheet rather than one per name.
    mutable QString ident;
};

inline bool IsCommentAt(const QString &text, int i)
{
    return text.at(i) == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*');
}

inline bool IsQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Index just past the comment that opens at `i`; -1 when it is not closed.
int SkipComment(const QString &text, int i)
{
    const int end = text.indexOf(QLatin1String("*/"), i + 2);
    return end < 0 ? -1 : end + 2;
}

// Index just past the string whose quote is at `i` (a backslash escapes the next character);
// -1 when it is not closed.
int SkipString(const QString &text, int i, int end)
{
    const QChar quote = text.at(i);
    for (++i; i < end; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == quote) {
            return i + 1;
        }
    }
    return -1;
}

// At a comment or a string: the index just past it (-1 when it is not closed); elsewhere `i`.
inline int SkipCommentOrString(const QString &text, int i, int end)
{
    if (IsCommentAt(text, i)) {
        return SkipComment(text, i);
    }
    return IsQuote(text.at(i)) ? SkipString(text, i, end) : i;
}

bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c.unicode() > 0x7f;
}

// Reads the name that starts at `i` and moves `i` past it; false when it holds an escape (its
// meaning is then not looked at).
bool ReadIdent(const QString &text, int &i, int end, QString *ident)
{
    const int start = i;
    bool plain = true;
    while (i < end) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\')) {
            plain = false;
            i += 2;
        } else if (IsIdentChar(c)) {
            ++i;
        } else {
            break;
        }
    }
    i = qMin(i, end);
    // Only looked up while the text lives: no copy, and the caller's string keeps its header.
    ident->setRawData(text.constData() + start, i - start);
    return plain;
}

// Whether the compound selector text[begin, end) can select a widget of the wanted classes and
// names: its type, class selectors and ids are looked at, nothing else.
bool CompoundMayMatch(const QString &text, int begin, int end, const Wanted &wanted)
{
    int i = begin;
    QString &ident = wanted.ident;
    if (text.at(i) == QLatin1Char('*')) {
        ++i;
    } else if (IsIdentChar(text.at(i)) || text.at(i) == QLatin1Char('\\')) {
        if (ReadIdent(text, i, end, &ident) && !wanted.classes.contains(ident)) {
            return false;
        }
    }
    bool inBracket = false;
    while (i < end) {
        const QChar c = text.at(i);
        if (IsQuote(c)) {
            const int next = SkipString(text, i, end);
            i = next < 0 ? end : next;
        } else if (inBracket) {
            inBracket = c != QLatin1Char(']');
            ++i;
        } else if (c == QLatin1Char('[')) {
            inBracket = true;
            ++i;
        } else if (c == QLatin1Char('.') || c == QLatin1Char('#')) {
            ++i;
            if (ReadIdent(text, i, end, &ident) && !ident.isEmpty()) {
                const bool known =
                    c == QLatin1Char('.') ? wanted.classes.contains(ident) : wanted.names.contains(ident);
                if (!known) {
                    return false;
                }
            }
        } else if (c == QLatin1Char(':')) {
            // A pseudo-state or sub-control: its name is not a class.
            ++i;
            while (i < end && (text.at(i) == QLatin1Char(':') || text.at(i) == QLatin1Char('!'))) {
                ++i;
            }
            ReadIdent(text, i, end, &ident);
        } else {
            ++i;
        }
    }
    return true;
}

// text[begin, end) with each comment made a space (strings are copied as they are).
QString WithoutComments(const QString &text, int begin, int end)
{
    QString out;
    out.reserve(end - begin);
    int i = begin;
    while (i < end) {
        const int next = SkipCommentOrString(text, i, end);
        const int stop = next < 0 ? end : next;
        if (stop == i) {
            out += text.at(i);
            ++i;
            continue;
        }
        if (IsCommentAt(text, i)) {
            out += QLatin1Char(' ');
        } else {
            out += text.midRef(i, stop - i);
        }
        i = stop;
    }
    return out;
}

// Whether one of the comma-separated selectors can select a wanted widget: each compound
// selector of it, the subject's and those of the ancestors and siblings it names, is to name
// wanted classes and names (the widgets' own ancestors and siblings are among the wanted ones).
// One pass: a compound is looked at when the combinator, comma or end after it is reached.
bool SelectorsMayMatch(const QString &selectors, const Wanted &wanted)
{
    const QChar *chars = selectors.constData();
    const int size = selectors.size();
    // Where the compound being read begins (-1: none is being read).
    int compoundBegin = -1;
    // Whether the selector being read has a compound yet, and whether all of them may match.
    bool hasCompound = false;
    bool mayMatch = true;
    bool inBracket = false;
    auto endCompound = [&](int end) {
        if (compoundBegin >= 0) {
            mayMatch = mayMatch && CompoundMayMatch(selectors, compoundBegin, end, wanted);
            compoundBegin = -1;
        }
    };
    // An empty selector is the style sheet parser's to refuse: the rule is kept.
    auto selectorMayMatch = [&] { return !hasCompound || mayMatch; };
    int i = 0;
    while (i < size) {
        const QChar c = chars[i];
        if (!inBracket) {
            if (c == QLatin1Char(',')) {
                endCompound(i);
                if (selectorMayMatch()) {
                    return true;
                }
                hasCompound = false;
                mayMatch = true;
                ++i;
                continue;
            }
            if (c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')) {
                endCompound(i);
                ++i;
                continue;
            }
        }
        if (compoundBegin < 0) {
            compoundBegin = i;
            hasCompound = true;
        }
        if (IsQuote(c)) {
            const int next = SkipString(selectors, i, size);
            if (next < 0) {
                return true;
            }
            i = next;
            continue;
        }
        if (c == QLatin1Char('[')) {
            inBracket = true;
        } else if (c == QLatin1Char(']')) {
            inBracket = false;
        }
        ++i;
    }
    endCompound(size);
    return selectorMayMatch();
}

}  // namespace StyleSheetRulesFile

QStringList StyleSheetRules::Pick(const QString &sheet, const QSet<QString> &classes,
                                  const QSet<QString> &names)
{
    using namespace StyleSheetRulesFile;
    Wanted wanted{{}, names, {}};
    for (const QString &name : classes) {
        wanted.classes.insert(name);
        if (name.contains(QLatin1String("::"))) {
            wanted.classes.insert(QString(name).replace(QLatin1String("::"), QLatin1String("--")));
        }
    }
    const QStringList whole{sheet};
    const QChar *chars = sheet.constData();
    const int n = sheet.size();
    QStringList rules;
    int i = 0;
    while (i < n) {
        const QChar c = sheet.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (IsCommentAt(sheet, i)) {
            i = SkipComment(sheet, i);
            if (i < 0) {
                return whole;
            }
            continue;
        }
        if (c == QLatin1Char('@') || c == QLatin1Char('{') || c == QLatin1Char('}') ||
            c == QLatin1Char(';')) {
            return whole;
        }
        // The selectors, up to the block.
        const int start = i;
        bool commented = false;
        bool inBracket = false;
        while (i < n) {
            const ushort s = chars[i].unicode();
            if (s == '{' && !inBracket) {
                break;
            }
            if (s == '/' || s == '"' || s == '\'') {
                const int next = SkipCommentOrString(sheet, i, n);
                if (next < 0) {
                    return whole;
                }
                if (next != i) {
                    commented = commented || s == '/';
                    i = next;
                    continue;
                }
            } else if (s == '}' || s == ';' || s == '@') {
                return whole;
            } else if (s == '[') {
                inBracket = true;
            } else if (s == ']') {
                inBracket = false;
            }
            ++i;
        }
        if (i >= n) {
            return whole;
        }
        // Without their comments (each one a space); else the sheet's own text, not copied.
        const QString selectors = commented ? WithoutComments(sheet, start, i)
                                            : QString::fromRawData(sheet.constData() + start, i - start);
        // The block, up to its brace.
        int j = i + 1;
        while (j < n) {
            const ushort b = chars[j].unicode();
            if (b == '}') {
                break;
            }
            if (b == '{') {
                return whole;
            }
            if (b == '/' || b == '"' || b == '\'') {
                const int next = SkipCommentOrString(sheet, j, n);
                if (next < 0) {
                    return whole;
                }
                j = next > j ? next : j + 1;
                continue;
            }
            ++j;
        }
        if (j >= n) {
            return whole;
        }
        if (SelectorsMayMatch(selectors, wanted)) {
            rules.append(sheet.mid(start, j + 1 - start));
        }
        i = j + 1;
    }
    return rules;
}
