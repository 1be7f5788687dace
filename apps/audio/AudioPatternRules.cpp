#include "apps/audio/AudioPatternRules.h"

#include <QFileInfo>
#include <QTime>

#include "core/VTRYJson.h"
#include "player/audio/AudioPatternUtils.h"
#include "strings/StrTable.h"

namespace AudioPatternRulesFile {

QString RecordText(const Json::Value &record, const char *key)
{
    return QString::fromStdString(JsonIn(record, key, ""));
}

// A header value may hold visible ASCII; anything else in an extension is dropped.
bool IsTokenChar(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '+' || u == '-' ||
           u == '.' || u == '_';
}

}  // namespace AudioPatternRulesFile

using namespace AudioPatternRulesFile;

bool AudioPatternRules::ReadList(const Json::Value &data, Json::Value *records, int *count)
{
    const Json::Value *list = VTRYJson::FindMember(data, "audioPattern");
    const int total = JsonIn(data, "total", -1);
    if (!list || !list->isArray() || total < 0 || total > kMaxRecords || int(list->size()) != total) {
        return false;
    }
    *records = *list;
    *count = total;
    return true;
}

const Json::Value *AudioPatternRules::FindRecord(const Json::Value &records, int count, int id)
{
    if (!records.isArray()) {
        return nullptr;
    }
    const int last = qMin(count, int(records.size()));
    for (int i = 0; i < last; ++i) {
        const Json::Value &record = records[Json::ArrayIndex(i)];
        if (VTRYJson::FindMember(record, "id") && JsonIn(record, "id", 0) == id && record["id"].isInt()) {
            return &record;
        }
    }
    return nullptr;
}

int AudioPatternRules::DurationKey(int seconds)
{
    return seconds == 0 ? 1 : seconds;
}

QString AudioPatternRules::DurationText(int seconds)
{
    // A time of day from midnight: a length past an hour shows its minutes and seconds only.
    const QTime time = QTime(0, 0).addSecs(DurationKey(seconds));
    return time.toString(QStringLiteral("mm:ss"));
}

QString AudioPatternRules::NameText(const Json::Value &record)
{
    const QString name = RecordText(record, "name");
    return JsonIn(record, "isDefault", false) ? AudioPatternUtils::GetAudioPatternDefName(name) : name;
}

QString AudioPatternRules::DescriptionText(const Json::Value &record)
{
    const QString desc = RecordText(record, "desc");
    if (JsonIn(record, "isDefault", false)) {
        const QString last = desc.section(QLatin1Char(' '), -1);
        return StrTable::LoadStr(StrTable::audio_pattern_system_default) + QLatin1Char(' ') + last;
    }
    return desc.isEmpty() ? QStringLiteral("--") : desc;
}

AudioPatternRules::ButtonState AudioPatternRules::Buttons(const QList<bool> &selectedDefaults)
{
    ButtonState state;
    const bool anyDefault = selectedDefaults.contains(true);
    state.deleteEnabled = !selectedDefaults.isEmpty() && !anyDefault;
    state.editEnabled = selectedDefaults.size() == 1 && !anyDefault;
    return state;
}

QByteArray AudioPatternRules::UploadDisposition(const QString &path)
{
    // The escapes browsers use in a form's file name.
    QByteArray name = QFileInfo(path).fileName().toUtf8();
    name.replace('%', "%25");
    name.replace('"', "%22");
    name.replace('\r', "%0D");
    name.replace('\n', "%0A");
    return "form-data; name=\"audioPattern\"; filename=\"" + name + "\"";
}

QByteArray AudioPatternRules::UploadContentType(const QString &path)
{
    // The extension of the file's own name: a dot in a folder name is no extension.
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString ext = dot < 0 ? QString() : fileName.mid(dot + 1);
    QString kept;
    for (const QChar c : ext) {
        if (IsTokenChar(c)) {
            kept.append(c);
        }
    }
    return "audio/" + kept.toLatin1();
}

QStringList AudioPatternRules::UniqueNames(const Json::Value &records, int editedId)
{
    QStringList names;
    if (!records.isArray()) {
        return names;
    }
    for (const Json::Value &record : records) {
        if (JsonIn(record, "id", -1) != editedId && !JsonIn(record, "isDefault", true)) {
            names.append(RecordText(record, "name"));
        }
    }
    return names;
}

QString AudioPatternRules::RecFileName(qint64 startMs)
{
    return QString::number(startMs) + QLatin1String(kRecFileSuffix);
}

Json::Value AudioPatternRules::SetParams(int mode, int source, const AudioStreamingInfo sources[3],
                                         const QString &name, const QString &desc)
{
    const bool edit = mode == ADO_EDIT_EDIT;
    const int current = source >= 0 && source < ADO_SRC_COUNT ? source : ADO_SRC_UPLOAD;
    Json::Value params(Json::objectValue);
    params["id"] = edit ? sources[ADO_SRC_ORIGINAL].patternId : -1;
    params["name"] = name.toStdString();
    params["desc"] = desc.toStdString();
    params["fileName"] = edit ? sources[ADO_SRC_ORIGINAL].fileName.toStdString() : std::string("null");
    params["length"] = sources[current].length;
    params["fileSrc"] = current;
    params["startRecTime"] = Json::Int64(sources[ADO_SRC_RECORD].startTime);
    params["tmpFileName"] = sources[ADO_SRC_UPLOAD].fileName.toStdString();
    return params;
}

AudioPatternRules::SaveRefusal AudioPatternRules::CheckSave(int source, const AudioStreamingInfo sources[3])
{
    if (source == ADO_SRC_UPLOAD) {
        if (sources[ADO_SRC_UPLOAD].uploadState == AudioStreamingInfo::UPLOAD_REJECTED) {
            return SAVE_BAD_FORMAT;
        }
        if (sources[ADO_SRC_UPLOAD].uploadState == AudioStreamingInfo::UPLOAD_NONE) {
            return SAVE_NO_SOUND;
        }
    } else if (source == ADO_SRC_RECORD && sources[ADO_SRC_RECORD].startTime == 0) {
        return SAVE_NO_SOUND;
    }
    return SAVE_OK;
}

QString AudioPatternRules::ElapsedText(qint64 ms)
{
    const qint64 seconds = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
