#pragma once
// The rules of the device page that need no widget: the names and recording folders a camera's
// name must not take on its server, the footnote of a user-defined source type, and the file
// name a server path shows. Stateless; GUI thread (the texts come from the string table).

#include <QString>
#include <QStringList>

class BorvSrcInfo;

class DeviceEditRules
{
public:
    // The names of the server's cameras but camId, then those of its deleted cameras with every
    // " (Deleted)" (translated) removed.
    static QStringList UniqueNames(const BorvSrcInfo &set, int camId);
    // The folder paths of the server's cameras but camId and of its deleted cameras, each once.
    static QStringList UniqueFolders(const BorvSrcInfo &set, int camId);
    // The path format note of source type 1 (RTSP) or 2 (HTTP), the MP4 note of 3; empty, with a
    // warning line, for any other type.
    static QString UserDefineFootnote(int sourceType);
    // The part after the last "/"; the path itself without one.
    static QString FileNameOfPath(const QString &path);
};
