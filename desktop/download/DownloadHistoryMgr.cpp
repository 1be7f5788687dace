/*
 * Holds the download records in a hash keyed by task id and their order in a separate list of ids,
 * so a record can be found or rewritten without moving in the list. Changes set a dirty flag, and
 * Flush turns that flag into one call of the installed saver. CreateHistoryRecord and
 * InitHistoryFromJson are the way out to JSON and back in; both map statuses through
 * GetStateForHistory and drop secret parameters. Values read back are checked one by one, since a
 * member may be missing or of another kind.
 */
#include "desktop/download/DownloadHistoryMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonValue>

#include "core/JournalSender.h"
#include "core/VTRYJson.h"
#include "desktop/download/FileDownloadMgr.h"

namespace DownloadHistoryMgrFile {
// The saver lives in a function-local static, made at first use, so it can be installed before a
// manager exists and is shared by all managers.
std::function<void()> &Saver()
{
    static std::function<void()> saver;
    return saver;
}

// A member of the record of the wanted kind, else the default: the settings file is edited by
// hand now and then, and a member of another kind is a missing one.
QString TextOf(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

double NumberOf(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : 0.0;
}

// The range is tested before the cast, because converting a double outside the range of int is
// undefined. A fraction is cut off: 2.9 gives 2, while 3000000000 gives 0.
int IntOf(const QJsonObject &record, const char *key)
{
    const double number = NumberOf(record, key);
    return number >= -2147483648.0 && number <= 2147483647.0 ? int(number) : 0;
}
}  // namespace DownloadHistoryMgrFile

DownloadHistoryMgr::DownloadHistoryMgr(QObject *parent) : QObject(parent) {}

DownloadHistoryMgr::~DownloadHistoryMgr() = default;

void DownloadHistoryMgr::SetSaver(std::function<void()> saver)
{
    DownloadHistoryMgrFile::Saver() = std::move(saver);
}

// Mapping a stored form again changes nothing, so the same function serves writing, reading and
// the comparison in SetStatus.
int DownloadHistoryMgr::GetStateForHistory(int status)
{
    switch (status) {
    case DOWNLOAD_TASK_NONE:
    case DOWNLOAD_TASK_FAILED:
        return DOWNLOAD_TASK_FAILED;
    case DOWNLOAD_TASK_COMPLETED:
        return DOWNLOAD_TASK_COMPLETED;
    default:
        return DOWNLOAD_TASK_CANCELED;
    }
}

QList<DownloadInfo> DownloadHistoryMgr::GetDownLoadHistory() const
{
    QList<DownloadInfo> list;
    list.reserve(m_Order.size());
    for (int id : m_Order)
        list.append(m_Records.value(id));
    return list;
}

void DownloadHistoryMgr::VisitRecords(const std::function<void(int, const DownloadInfo &)> &visit) const
{
    // An id without a record is visited as this empty one, so the positions stay in step with
    // GetDownLoadHistory, which returns a default record there.
    static const DownloadInfo none;
    for (int position = 0; position < m_Order.size(); ++position) {
        const auto found = m_Records.constFind(m_Order.at(position));
        visit(position, found == m_Records.constEnd() ? none : found.value());
    }
}

bool DownloadHistoryMgr::GetRecord(int id, DownloadInfo &info) const
{
    const auto found = m_Records.constFind(id);
    if (found == m_Records.constEnd())
        return false;
    info = found.value();
    return true;
}

// A known id keeps its position and has its record replaced; a new one goes to the end. Secrets
// are left out of the stored copy only, so the caller's info still has them for the running task.
void DownloadHistoryMgr::UpdateRecord(DownloadInfo &info)
{
    if (!m_Records.contains(info.m_TaskId) && !m_Order.contains(info.m_TaskId))
        m_Order.append(info.m_TaskId);
    DownloadInfo record = info;
    record.m_JsonParams = info.ParamsWithoutSecrets();
    m_Records.insert(info.m_TaskId, record);
    m_blDirty = true;
}

void DownloadHistoryMgr::SetStatus(int id, DOWNLOAD_TASK_STATUS status)
{
    const auto found = m_Records.find(id);
    if (found == m_Records.end())
        return;
    // Only a change of the stored form needs a save. Downloading to paused is cancelled in both
    // forms and leaves the flag alone; downloading to completed changes it.
    if (GetStateForHistory(found->m_Status) != GetStateForHistory(status))
        m_blDirty = true;
    found->m_Status = status;
}

void DownloadHistoryMgr::SetFileSize(int id, qint64 size)
{
    const auto found = m_Records.find(id);
    if (found == m_Records.end())
        return;
    found->m_FileSizeByte = size;
    m_blDirty = true;
}

void DownloadHistoryMgr::RemoveRecords(const QList<int> &ids)
{
    int removed = 0;
    for (int id : ids) {
        removed += m_Order.removeAll(id);
        const auto found = m_Records.find(id);
        if (found == m_Records.end())
            continue;
        // Copied before the erase, which invalidates the iterator, because the status and the
        // partial file's path are needed afterwards. Records of other statuses lose only their
        // entry here, so a completed file stays on disk.
        const DownloadInfo info = found.value();
        m_Records.erase(found);
        if (info.m_Status == DOWNLOAD_TASK_PAUSED || info.m_Status == DOWNLOAD_TASK_CANCELED) {
            // Only a partial file that really lies in the record's folder is deleted.
            const QString partial = info.GetCheckedPartialFilePath();
            if (!partial.isEmpty())
                QFile::remove(partial);
        }
    }
    if (removed > 0)
        m_blDirty = true;
}

void DownloadHistoryMgr::Flush()
{
    if (!m_blDirty)
        return;
    // Cleared before the saver runs, so a change made while saving marks the history again and a
    // nested Flush returns at once.
    m_blDirty = false;
    if (DownloadHistoryMgrFile::Saver())
        DownloadHistoryMgrFile::Saver()();
}

QJsonObject DownloadHistoryMgr::CreateHistoryRecord() const
{
    QJsonArray list;
    for (int id : m_Order)
        list.append(WriteRecordToJson(m_Records.value(id)));
    QJsonObject history;
    history.insert(QStringLiteral("record_list"), list);
    return history;
}

QJsonObject DownloadHistoryMgr::WriteRecordToJson(const DownloadInfo &info)
{
    QJsonObject record;
    record.insert(QStringLiteral("Account"), info.m_Account);
    record.insert(QStringLiteral("CrvId"), info.m_CrvId);
    record.insert(QStringLiteral("DownloadPath"), info.m_DownloadPath);
    record.insert(QStringLiteral("FileName"), info.m_FileName);
    // JSON numbers are doubles here, which hold whole byte counts exactly up to 2^53.
    record.insert(QStringLiteral("FileSizeByte"), double(info.m_FileSizeByte));
    record.insert(QStringLiteral("FileType"), info.m_FileType);
    record.insert(QStringLiteral("Host"), info.m_Host);
    record.insert(QStringLiteral("JsonParams"),
                  QString::fromStdString(VTRYJson::Write(info.ParamsWithoutSecrets(), true)));
    if (!info.m_EncryptedNames.isEmpty()) {
        QJsonArray names;
        for (const std::string &name : info.m_EncryptedNames)
            names.append(QString::fromStdString(name));
        record.insert(QStringLiteral("EncryptedNames"), names);
    }
    record.insert(QStringLiteral("Status"), GetStateForHistory(info.m_Status));
    record.insert(QStringLiteral("Url"), info.m_Url);
    return record;
}

DownloadInfo DownloadHistoryMgr::CreateInfoFromJson(const QJsonObject &record)
{
    using namespace DownloadHistoryMgrFile;
    DownloadInfo info;
    info.m_Account = TextOf(record, "Account");
    info.m_CrvId = IntOf(record, "CrvId");
    info.m_DownloadPath = TextOf(record, "DownloadPath");
    info.m_FileName = TextOf(record, "FileName");
    // Sizes beyond 2^63 (or negative ones) are not sizes.
    const double size = NumberOf(record, "FileSizeByte");
    // The limit lies just below 2^63 (about 9.22e18), so the cast to qint64 cannot overflow. A
    // missing size reads as 0.
    info.m_FileSizeByte = size > 0.0 && size < 9.2e18 ? qint64(size) : 0;
    info.m_FileType = IntOf(record, "FileType");
    info.m_Host = TextOf(record, "Host");
    const QString params = TextOf(record, "JsonParams");
    Json::Value parsed;
    // Only text that parses with result 0 is taken; otherwise the parameters keep their default
    // and the rest of the record is still used.
    if (!params.isEmpty() && VTRYJson::Parse(params.toStdString(), parsed) == 0)
        info.m_JsonParams = parsed;
    const QJsonValue names = record.value(QLatin1String("EncryptedNames"));
    if (names.isArray()) {
        for (const QJsonValue &name : names.toArray()) {
            if (name.isString() && !name.toString().isEmpty())
                info.m_EncryptedNames.append(name.toString().toStdString());
        }
    }
    // A secret a hand-edited file holds is not taken.
    info.m_JsonParams = info.ParamsWithoutSecrets();
    // A missing status reads as 0 and so becomes failed; an unknown number such as 42 becomes
    // cancelled.
    info.m_Status = GetStateForHistory(IntOf(record, "Status"));
    info.m_Url = TextOf(record, "Url");
    // The record's file is touched later (size, resume, removal): its name must stay in its folder.
    if (!info.m_FileName.isEmpty() && !DownloadInfo::IsPlainFileName(info.m_FileName))
        info.m_FileName = DownloadInfo::CleanFileName(info.m_FileName);
    // A relative folder would be resolved against the process's working directory, so it is
    // emptied.
    if (!QDir::isAbsolutePath(info.m_DownloadPath))
        info.m_DownloadPath.clear();
    return info;
}

void DownloadHistoryMgr::InitHistoryFromJson(const QJsonObject &history, const std::function<int()> &nextId)
{
    const QJsonValue list = history.value(QStringLiteral("record_list"));
    if (list.isArray()) {
        for (const QJsonValue &element : list.toArray()) {
            // An element that is no object reads as an empty one and still becomes a record, with
            // empty texts and the status failed.
            DownloadInfo info = CreateInfoFromJson(element.toObject());
            info.m_TaskId = nextId ? nextId() : FileDownloadMgr::GetTaskId();
            if (!m_Records.contains(info.m_TaskId))
                m_Order.append(info.m_TaskId);
            m_Records.insert(info.m_TaskId, info);
        }
    }
    // What was just read needs no saving. The mark of an earlier, unflushed change is cleared as
    // well, so load the history before changing it.
    m_blDirty = false;
}
