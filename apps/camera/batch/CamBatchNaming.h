#pragma once
// The naming rule of the batch verification forms: a name is a base (the camera's model or a
// typed prefix), a hyphen and a three-digit number, and the number is the lowest (001 to 999)
// whose name is free. A name already of that form for the same base is kept when it is free.
// The base is matched literally and the whole name must fit, so a base holding pattern
// characters ("A+B", "N/A", "1.0") neither fails to match itself nor lets another name pass.
// Names compare exactly, letter case included. Plain functions of their arguments; the server
// names come from the global source list (GUI thread).

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class CamBatchNaming
{
public:
    CamBatchNaming() = delete;

    static constexpr int kMaxNumber = 999;

    // "<base>-<nnn>".
    static QString Candidate(const QString &base, int number);
    // The name is the base, a hyphen and three digits, nothing before or after.
    static bool FitsRule(const QString &base, const QString &name);
    // The current name when it fits the rule and is free; else the first free candidate; when
    // none is free, the last candidate ("<base>-999"), which the caller treats as taken.
    static QString FindValidBatchName(const QString &base, const QString &name,
                                      const std::function<bool(const QString &)> &isFree);
    // The names of the server's cameras and of its deleted cameras (their " (Deleted)" suffix
    // taken off, in the current language): the names a new camera must not take.
    static QSet<QString> ServerNames(int serverId);
};
