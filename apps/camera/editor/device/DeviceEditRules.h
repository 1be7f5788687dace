#pragma once
// The rules of the device page that need no widget: the names and recording folders a camera's
// name must not take on its server (as a list, or as a rule asked at each check against the
// server's list as it stands), the footnote of a user-defined source type, and the file
// name a server path shows. Stateless; GUI thread (the texts come from the string table).

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class BorvSrcInfo;
class BorvSrcList;

// The names UniqueNames gives for a server's set, case folded, each with the one camera that
// holds it: whether a name is taken for a camera is one lookup, not a walk of the set.
class DeviceTakenNames
{
public:
    explicit DeviceTakenNames(const BorvSrcInfo &set);
    // Whether a camera other than camId (or a deleted camera) holds the name, case aside.
    bool Takes(const QString &name, int camId) const;

private:
    // The camera holding a name; kShared when two or more do, or a deleted camera does.
    static constexpr int kShared = -2147483647 - 1;
    QHash<QString, int> m_holders;
};

class DeviceEditRules
{
public:
    // The names of the server's cameras but camId, then those of its deleted cameras with every
    // " (Deleted)" (translated) removed.
    static QStringList UniqueNames(const BorvSrcInfo &set, int camId);
    // The same names as a field's rule (BorvLineEdit::SetUniqueTextRule) over the list's set of
    // server crvId as it is when asked: the names are gathered at the first check and again only
    // after the list changed, so that an editor opened at thousands of cameras gathers none.
    static std::function<bool(const QString &)> TakenNameRule(BorvSrcList *list, int crvId, int camId);
    // The folder paths of the server's cameras but camId and of its deleted cameras, each once.
    static QStringList UniqueFolders(const BorvSrcInfo &set, int camId);
    // The path format note of source type 1 (RTSP) or 2 (HTTP), the MP4 note of 3; empty, with a
    // warning line, for any other type.
    static QString UserDefineFootnote(int sourceType);
    // The part after the last "/"; the path itself without one.
    static QString FileNameOfPath(const QString &path);
};
