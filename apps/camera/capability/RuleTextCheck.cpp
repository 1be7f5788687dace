#include "apps/camera/capability/RuleTextCheck.h"

#include <QVector>

namespace RuleTextCheck_ {

enum TokenType
{
    TOKEN_NUMBER,
    TOKEN_NAME,
    TOKEN_OPERATOR,
    TOKEN_OPEN,
    TOKEN_CLOSE,
    TOKEN_BAD,  // what no token may hold; the text says why
    TOKEN_END,
};

struct Token
{
    TokenType type;
    QString text;
    int at;
};

// Longest first, so that "===" is not read as "==" and "=".
const char *const kOperators[] = {"===", "!==", "==", "!=", "<=", ">=", "&&", "||", "++", "--", "//", "/*",
                                  "<",   ">",   "+",  "-",  "*",  "/",  "%",  "!",  "=",  "?",  ":",  ","};

bool IsBinary(const QString &op)
{
    static const QStringList binary{"===", "!==", "==", "!=", "<=", ">=", "&&", "||",
                                    "<",   ">",   "+",  "-",  "*",  "/",  "%"};
    return binary.contains(op);
}

bool IsUnary(const QString &op)
{
    return op == QLatin1String("!") || op == QLatin1String("-") || op == QLatin1String("+");
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsNameStart(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Splits the text into tokens, up to a bad one, so that the parser reports the first fault in
// reading order.
void Tokenize(const QString &text, QVector<Token> &tokens)
{
    int i = 0;
    const int n = text.size();
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r')) {
            ++i;
            continue;
        }
        const int start = i;
        if (IsDigit(c) || (c == QLatin1Char('.') && i + 1 < n && IsDigit(text.at(i + 1)))) {
            while (i < n && IsDigit(text.at(i)))
                ++i;
            // "0500" or "08": the engine reads no number whose digits start with a zero.
            if (i - start > 1 && c == QLatin1Char('0')) {
                tokens.append({TOKEN_BAD, QStringLiteral("number with a leading zero at %1").arg(start), start});
                return;
            }
            if (i < n && text.at(i) == QLatin1Char('.')) {
                ++i;
                while (i < n && IsDigit(text.at(i)))
                    ++i;
            }
            if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
                    ++j;
                if (j < n && IsDigit(text.at(j))) {
                    while (j < n && IsDigit(text.at(j)))
                        ++j;
                    i = j;
                }
            }
            // "1280x720" or "5abc": a number runs into a name.
            if (i < n && (IsNameStart(text.at(i)) || IsDigit(text.at(i)) || text.at(i) == QLatin1Char('.'))) {
                tokens.append({TOKEN_BAD, QStringLiteral("malformed number at %1").arg(start), start});
                return;
            }
            tokens.append({TOKEN_NUMBER, text.mid(start, i - start), start});
            continue;
        }
        if (IsNameStart(c)) {
            while (i < n && (IsNameStart(text.at(i)) || IsDigit(text.at(i))))
                ++i;
            tokens.append({TOKEN_NAME, text.mid(start, i - start), start});
            continue;
        }
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tokens.append({c == QLatin1Char('(') ? TOKEN_OPEN : TOKEN_CLOSE, QString(c), start});
            ++i;
            continue;
        }
        bool matched = false;
        for (const char *op : kOperators) {
            const QLatin1String candidate(op);
            if (text.midRef(i, candidate.size()) == candidate) {
                tokens.append({TOKEN_OPERATOR, QString(candidate), start});
                i += candidate.size();
                matched = true;
                break;
            }
        }
        if (!matched) {
            tokens.append({TOKEN_BAD, QStringLiteral("character '%1' at %2").arg(c).arg(start), start});
            return;
        }
    }
    tokens.append({TOKEN_END, QString(), n});
}

// expression := unary (binary-operator unary)*
// unary      := ("!" | "-" | "+") unary | number | name | "(" expression ")"
// Precedence does not matter for the check: every operator joins two operands the same way.
class Parser
{
public:
    Parser(const QVector<Token> &tokens, RuleTextCheck::Kind kind) : m_tokens(tokens), m_kind(kind) {}

    bool ParseAll(QString &why)
    {
        if (!Expression(0, why))
            return false;
        if (Peek().type != TOKEN_END) {
            why = Unexpected();
            return false;
        }
        return true;
    }

private:
    const Token &Peek() const { return m_tokens.at(m_pos); }

    QString Unexpected() const
    {
        const Token &token = Peek();
        if (token.type == TOKEN_END)
            return QStringLiteral("unexpected end");
        if (token.type == TOKEN_BAD)
            return token.text;
        return QStringLiteral("unexpected '%1' at %2").arg(token.text).arg(token.at);
    }

    bool Expression(int depth, QString &why)
    {
        if (!Unary(depth, why))
            return false;
        while (Peek().type == TOKEN_OPERATOR && IsBinary(Peek().text)) {
            ++m_pos;
            if (!Unary(depth, why))
                return false;
        }
        return true;
    }

    bool Unary(int depth, QString &why)
    {
        if (depth > RuleTextCheck::kMaxDepth) {
            why = QStringLiteral("nested deeper than %1").arg(RuleTextCheck::kMaxDepth);
            return false;
        }
        const Token &token = Peek();
        switch (token.type) {
            case TOKEN_OPERATOR:
                if (!IsUnary(token.text)) {
                    why = Unexpected();
                    return false;
                }
                ++m_pos;
                return Unary(depth + 1, why);
            case TOKEN_NUMBER:
                ++m_pos;
                return true;
            case TOKEN_NAME:
                if (!IsAllowedName(token.text)) {
                    why = QStringLiteral("name '%1' at %2").arg(token.text).arg(token.at);
                    return false;
                }
                ++m_pos;
                return true;
            case TOKEN_OPEN:
                ++m_pos;
                if (!Expression(depth + 1, why))
                    return false;
                if (Peek().type != TOKEN_CLOSE) {
                    why = Unexpected();
                    return false;
                }
                ++m_pos;
                return true;
            case TOKEN_CLOSE:
            case TOKEN_BAD:
            case TOKEN_END:
                break;
        }
        why = Unexpected();
        return false;
    }

    bool IsAllowedName(const QString &name) const
    {
        static const QStringList values{"true", "false", "NaN", "Infinity"};
        static const QStringList options{"reso", "fps", "cbr"};
        return values.contains(name) || (m_kind == RuleTextCheck::ACTION && options.contains(name));
    }

    const QVector<Token> &m_tokens;
    RuleTextCheck::Kind m_kind;
    int m_pos = 0;
};

}  // namespace RuleTextCheck_

QString RuleTextCheck::Check(const QString &text, Kind kind)
{
    using namespace RuleTextCheck_;
    if (text.size() > kMaxLength)
        return QStringLiteral("longer than %1 characters").arg(kMaxLength);
    QVector<Token> tokens;
    Tokenize(text, tokens);
    QString why;
    Parser parser(tokens, kind);
    if (!parser.ParseAll(why))
        return why;
    return QString();
}
