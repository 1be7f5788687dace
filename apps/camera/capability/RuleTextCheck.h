#pragma once
// The check every constraint and execution text of a camera model passes, after its keywords
// were replaced, before the rule engine evaluates it. The texts come from the server, so only
// the rule language's own expressions are let through: decimal numbers (NaN and Infinity
// included), true and false, parentheses, the comparison operators (< > <= >= == != === !==),
// arithmetic (+ - * / % and unary + -) and logic (&& || !), and in an action the names of the
// option under test, reso, fps and cbr. Calls, member access, assignments, increments, strings,
// comments, other names and every other character are refused, and so are texts longer than
// kMaxLength characters or nested deeper than kMaxDepth. What passes is a single expression
// without side effects that always ends. Pure and thread-safe.

#include <QString>

class RuleTextCheck
{
public:
    enum Kind
    {
        CONSTRAINT,
        ACTION,
    };

    static constexpr int kMaxLength = 2048;
    static constexpr int kMaxDepth = 64;

    RuleTextCheck() = delete;

    // Empty when the text is an expression of the rule language for that kind of text; else
    // why it is not (in English, for the journal).
    static QString Check(const QString &text, Kind kind);
};
