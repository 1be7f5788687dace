#pragma once
// The rules of the audio pattern app and its editor that need no window: which list reply is
// consistent, the lookups by id among the counted records, the texts of the Duration and
// Description columns, which buttons a selection enables, the headers of an upload's part,
// the names a new or edited pattern may not take, and the "Set" parameters and save refusals
// of the editor's sources. Static functions without state; the texts that are translated come
// from the string table, so those are GUI-thread only, the rest any thread.
//
// Records come from the server: every read goes through JsonIn, a member of another type is a
// missing value, and a list of more than kMaxRecords records is refused as inconsistent.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <json/json.h>

#include "apps/audio/AudioStreamingInfo.h"

class AudioPatternRules
{
public:
    AudioPatternRules() = delete;

    static constexpr int kMaxRecords = 100000;
    // A sound file larger than this is not sent (the server's own limit is far below it).
    static constexpr qint64 kMaxUploadBytes = 64LL * 1024 * 1024;
    static constexpr int kMaxFieldLength = 32;
    static constexpr const char *kRecFileSuffix = "vtry_audio_rec_file.pcm";

    // A "List" reply's data: consistent when "audioPattern" is an array of exactly "total"
    // elements (and not more than kMaxRecords). Then *records and *count take them.
    static bool ReadList(const Json::Value &data, Json::Value *records, int *count);
    // The first of the first `count` records whose "id" is `id`; null when none.
    static const Json::Value *FindRecord(const Json::Value &records, int count, int id);

    // "mm:ss" of a length in seconds as a time of day (hours dropped); 0 counts as 1 second.
    static QString DurationText(int seconds);
    // The sort key of the Duration column: the length, 0 counting as 1.
    static int DurationKey(int seconds);
    // The Name column: a built-in pattern's translated name, else the record's name.
    static QString NameText(const Json::Value &record);
    // The Description column: for a built-in pattern "System default pattern" and the last
    // blank-separated word of the server's description; else the description, "--" if empty.
    static QString DescriptionText(const Json::Value &record);

    struct ButtonState
    {
        bool deleteEnabled = false;
        bool editEnabled = false;
    };
    // Delete: a selection without built-in rows; Edit: exactly one row, not built-in.
    static ButtonState Buttons(const QList<bool> &selectedDefaults);

    // The part headers of an upload: the file's own name escaped (a quote, CR or LF would end
    // the header value or the header), and "audio/" with the file name's extension.
    static QByteArray UploadDisposition(const QString &path);
    static QByteArray UploadContentType(const QString &path);

    // Names the name field refuses: those of the user patterns other than `editedId` (a
    // record without "isDefault" counts as built-in, one without "id" as -1).
    static QStringList UniqueNames(const Json::Value &records, int editedId);

    // The file name of a recording started at `startMs`.
    static QString RecFileName(qint64 startMs);

    // The "Set" parameters of a save from source `source`.
    static Json::Value SetParams(int mode, int source, const AudioStreamingInfo sources[3], const QString &name,
                                 const QString &desc);
    // What refuses a save from `source` before any request: 0 nothing, 1 "Please upload an
    // audio pattern.", 2 the unsupported-format message.
    enum SaveRefusal
    {
        SAVE_OK = 0,
        SAVE_NO_SOUND = 1,
        SAVE_BAD_FORMAT = 2,
    };
    static SaveRefusal CheckSave(int source, const AudioStreamingInfo sources[3]);
    // "hh:mm:ss" of milliseconds.
    static QString ElapsedText(qint64 ms);
};
