#pragma once
// One audio pattern of a recording server, as the server's pattern list names it: a copyable
// value that travels in signals (registered meta-type). The display name is the translated name
// of a built-in pattern, else the server's name. A record is playable (IsValid) only with an id,
// a length, a name and a display name. Any thread.

#include <QList>
#include <QMetaType>
#include <QString>

class AudioPatternData
{
public:
    virtual ~AudioPatternData() = default;

    bool IsValid() const { return id > 0 && length > 0 && !name.isEmpty() && !displayName.isEmpty(); }

    int serverId = 0;
    int id = 0;             // "id"
    bool isDefault = true;  // "isDefault"
    int length = 0;         // "length", seconds
    QString name;           // "name"
    QString displayName;    // the translated name of a built-in pattern, else name
    QString fmt = QStringLiteral(".mp3");  // "fmt": the file-name extension of the format
    QString desc;                          // "desc"
};

Q_DECLARE_METATYPE(AudioPatternData)
Q_DECLARE_METATYPE(QList<AudioPatternData>)
