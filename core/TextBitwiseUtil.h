#pragma once
// Sets of flags held as text: one character per flag position, "1" for a set flag and "0" for
// a clear one (any other character counts as clear). Position 0 is the leftmost character.
// No function changes the length of a flag text; positions outside it are skipped.

#include <QList>
#include <QString>

class TextBitwiseUtil
{
public:
    TextBitwiseUtil() = delete;

    static QString GetAllZeroText(int length);
    static bool HasAnyFlags(const QString &flags);
    static bool IsFlag(const QString &flags, int pos);
    // True when some position below the shorter length is "1" in both texts.
    static bool IsFlags(const QString &a, const QString &b);
    // True when some listed position inside the text holds "1".
    static bool IsFlags(const QString &flags, const QList<int> &positions);
    static void SetFlag(QString &flags, int pos);
    static void ClearFlag(QString &flags, int pos);
    // Sets (clears) every position below the shorter length where mask holds "1".
    static void SetFlags(QString &flags, const QString &mask);
    static void ClearFlags(QString &flags, const QString &mask);
    static void SetFlags(QString &flags, const QList<int> &positions);
    static void ClearFlags(QString &flags, const QList<int> &positions);
    // 32 characters; position i is "1" exactly when bit i (bit 0 least significant) is set.
    static QString BitFlagToString(int bits);
    // The reverse of BitFlagToString: bit i is set exactly when position i (below 32) is "1".
    static int StringToBitFlag(const QString &flags);
};
