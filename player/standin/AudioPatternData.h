#pragma once
// Stand-in: a server's audio pattern as the intercom editor lists it. Replaced by the record of
// the per-camera apps (intercom settings and audio patterns), which keeps this class name and
// these fields; until then a plain record that the camera helpers convert for playback.

#include <QString>

class AudioPatternData
{
public:
    virtual ~AudioPatternData() = default;

    int serverId = 0;
    int id = 0;             // "id"
    bool isDefault = true;  // "isDefault"
    int length = 0;         // "length"
    QString name;           // "name"
    QString fmt = QStringLiteral(".mp3");  // "fmt": the file-name extension of the format
};
