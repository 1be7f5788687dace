// The download history store: the stored form of every status, a record written and read back
// (also with members of other kinds, names that would leave their folder and relative folders),
// when the history counts as changed, removal of records and their partial files, new task ids
// for loaded records, and the saver called only for a changed history.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include "core/VTRYJson.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/FileDownloadMgr.h"

namespace {
// Opening for writing creates or empties the file, and the local QFile closes it on return, so
// callers can check the disk straight away. A short write counts as failure.
bool Touch(const QString &path, const QByteArray &bytes = "x")
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Text that does not parse, or whose top level is not an object, yields an empty object instead of
// an error. A typo in a test literal therefore shows up as missing members.
QJsonObject Object(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}
}  // namespace

// QtTest runs the private slots in order of declaration and feeds each row of a function ending in
// _data to the slot of the same name without that suffix.
class TestDownloadHistoryMgr : public QObject
{
    Q_OBJECT

private:
    // Shared by all tests and deleted with the test object, so tests that create files in it use
    // different file names.
    QTemporaryDir m_dir;

    // Builds a record in memory only; no file is created. The folder is absolute because reading a
    // record back drops a relative one.
    DownloadInfo Record(int id, int status, const QString &name = QStringLiteral("clip.mp4"))
    {
        DownloadInfo info;
        info.m_TaskId = id;
        info.m_Status = status;
        info.m_FileName = name;
        info.m_DownloadPath = m_dir.path();
        info.m_FileType = DOWNLOAD_FILE_RECORDING;
        return info;
    }

private slots:
    // A failure here makes QtTest skip the remaining tests, which all presume a usable folder.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void storedStatus_data()
    {
        // The columns are int, so the enum values below need their casts: QtTest requires the
        // streamed type to match the column type exactly.
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("stored");
        // No status is stored as failed, while an unknown number such as 42 in the last row is
        // stored as canceled. The two cases must stay apart.
        QTest::newRow("none") << int(DOWNLOAD_TASK_NONE) << int(DOWNLOAD_TASK_FAILED);
        QTest::newRow("waiting") << int(DOWNLOAD_TASK_WAITING) << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("completed") << int(DOWNLOAD_TASK_COMPLETED) << int(DOWNLOAD_TASK_COMPLETED);
        QTest::newRow("downloading") << int(DOWNLOAD_TASK_DOWNLOADING) << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("paused") << int(DOWNLOAD_TASK_PAUSED) << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("canceled") << int(DOWNLOAD_TASK_CANCELED) << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("failed") << int(DOWNLOAD_TASK_FAILED) << int(DOWNLOAD_TASK_FAILED);
        QTest::newRow("finishing") << int(DOWNLOAD_TASK_FINISHING) << int(DOWNLOAD_TASK_CANCELED);
        QTest::newRow("unknown") << 42 << int(DOWNLOAD_TASK_CANCELED);
    }
    void storedStatus()
    {
        QFETCH(int, status);
        QFETCH(int, stored);
        QCOMPARE(DownloadHistoryMgr::GetStateForHistory(status), stored);
        // What is written is read back in the same form.
        DownloadInfo info = Record(1, status);
        const QJsonObject json = DownloadHistoryMgr::WriteRecordToJson(info);
        QCOMPARE(json.value(QStringLiteral("Status")).toInt(), stored);
        // Reading must leave a stored status alone: paused is written as canceled and comes back
        // as canceled.
        QCOMPARE(DownloadHistoryMgr::CreateInfoFromJson(json).m_Status, stored);
    }

    void recordRoundTrip()
    {
        DownloadInfo info = Record(7, DOWNLOAD_TASK_DOWNLOADING);
        info.m_Account = QStringLiteral("operator");
        info.m_Host = QStringLiteral("10.0.0.5");
        info.m_CrvId = 3;
        // Larger than 32 bits can hold, so a size cut to an unsigned int on the way would come
        // back as 705032827. A JSON double still holds it exactly.
        info.m_FileSizeByte = 5000000123LL;
        info.m_Url = QStringLiteral("http://host/x.bin");
        info.m_JsonParams["eventId"] = 12;
        info.m_JsonParams["mountId"] = "m";
        // Set only to prove that it is left out of the stored form, like the task id 7.
        info.m_LocalPath = QStringLiteral("/not/kept");
        const QJsonObject json = DownloadHistoryMgr::WriteRecordToJson(info);
        // QJsonObject returns its keys sorted, hence the alphabetical list. Storing another member
        // fails here until the list is extended.
        QCOMPARE(json.keys(), (QStringList{"Account", "CrvId", "DownloadPath", "FileName", "FileSizeByte", "FileType",
                                           "Host", "JsonParams", "Status", "Url"}));
        // The parameters are stored as a string holding compact JSON text, not as a nested object.
        QCOMPARE(json.value(QStringLiteral("JsonParams")).toString(), QStringLiteral("{\"eventId\":12,\"mountId\":\"m\"}"));
        const DownloadInfo back = DownloadHistoryMgr::CreateInfoFromJson(json);
        QCOMPARE(back.m_Account, info.m_Account);
        QCOMPARE(back.m_Host, info.m_Host);
        QCOMPARE(back.m_CrvId, 3);
        QCOMPARE(back.m_FileSizeByte, info.m_FileSizeByte);
        QCOMPARE(back.m_FileType, int(DOWNLOAD_FILE_RECORDING));
        QCOMPARE(back.m_FileName, info.m_FileName);
        QCOMPARE(back.m_DownloadPath, info.m_DownloadPath);
        QCOMPARE(back.m_Url, info.m_Url);
        QCOMPARE(back.m_JsonParams, info.m_JsonParams);
        QCOMPARE(back.m_Status, int(DOWNLOAD_TASK_CANCELED));
        QVERIFY(back.m_LocalPath.isEmpty());
        // A single record read back has no id yet; ids are handed out when a whole history is
        // loaded.
        QCOMPARE(back.m_TaskId, 0);
        // A null parameter value is written as "null" and read back as null.
        QCOMPARE(DownloadHistoryMgr::WriteRecordToJson(Record(1, 2)).value(QStringLiteral("JsonParams")).toString(),
                 QStringLiteral("null"));
    }

    void readBack_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("type");
        QTest::newRow("no status reads as failed")
            << R"({"FileName":"a.mp4","DownloadPath":"/tmp","FileSizeByte":10,"FileType":2})" << "a.mp4" << "/tmp"
            << int(DOWNLOAD_TASK_FAILED) << qint64(10) << 2;
        // Strings are not converted: "Status":"2" counts as missing and gives failed, although the
        // number 2 reads as completed in the next row.
        QTest::newRow("members of other kinds are missing")
            << R"({"FileName":5,"DownloadPath":["/tmp"],"FileSizeByte":"10","FileType":"2","Status":"2"})" << ""
            << "" << int(DOWNLOAD_TASK_FAILED) << qint64(0) << 0;
        // The cleaned name has no separators left, so joining it to the folder cannot lead out of
        // it.
        QTest::newRow("name with folders is cleaned")
            << R"({"FileName":"../../etc/passwd","DownloadPath":"/tmp","Status":2})" << "etcpasswd" << "/tmp"
            << int(DOWNLOAD_TASK_COMPLETED) << qint64(0) << 0;
        // Only the folder is emptied; the record keeps its name and status.
        QTest::newRow("relative folder is dropped")
            << R"({"FileName":"a.mp4","DownloadPath":"downloads","Status":4})" << "a.mp4" << ""
            << int(DOWNLOAD_TASK_CANCELED) << qint64(0) << 0;
        // The size -5 becomes 0, and so does the file type 1e300, which no int can hold.
        QTest::newRow("negative and huge sizes are no sizes")
            << R"({"FileName":"a","DownloadPath":"/tmp","FileSizeByte":-5,"FileType":1e300})" << "a" << "/tmp"
            << int(DOWNLOAD_TASK_FAILED) << qint64(0) << 0;
    }
    void readBack()
    {
        QFETCH(QString, json);
        const DownloadInfo info = DownloadHistoryMgr::CreateInfoFromJson(Object(json.toUtf8().constData()));
        QTEST(info.m_FileName, "name");
        QTEST(info.m_DownloadPath, "folder");
        QTEST(info.m_Status, "status");
        QTEST(info.m_FileSizeByte, "size");
        QTEST(info.m_FileType, "type");
    }

    // Only changes of what is stored make the history stale.
    void dirtyMarking()
    {
        DownloadHistoryMgr history;
        QVERIFY(!history.IsDirty());
        DownloadInfo waiting = Record(1, DOWNLOAD_TASK_WAITING);
        history.UpdateRecord(waiting);
        QVERIFY(history.IsDirty());
        int saves = 0;
        // The saver is static, shared by all histories. This one only counts its calls.
        DownloadHistoryMgr::SetSaver([&saves] { ++saves; });
        history.Flush();
        QCOMPARE(saves, 1);
        history.Flush();
        QCOMPARE(saves, 1);
        // Waiting is already stored as canceled, and so are these three, so the stored form stays
        // the same.
        history.SetStatus(1, DOWNLOAD_TASK_DOWNLOADING);
        history.SetStatus(1, DOWNLOAD_TASK_FINISHING);
        history.SetStatus(1, DOWNLOAD_TASK_PAUSED);
        QVERIFY(!history.IsDirty());
        // An unknown id is ignored and adds no record.
        history.SetStatus(99, DOWNLOAD_TASK_COMPLETED);
        QVERIFY(!history.IsDirty());
        history.SetStatus(1, DOWNLOAD_TASK_COMPLETED);
        QVERIFY(history.IsDirty());
        history.Flush();
        history.SetFileSize(1, 10);
        QVERIFY(history.IsDirty());
        history.Flush();
        history.RemoveRecords({99});
        QVERIFY(!history.IsDirty());
        // A repeated id in the list does no harm.
        history.RemoveRecords({1, 1});
        QVERIFY(history.IsDirty());
        QVERIFY(history.IsEmpty());
        history.Flush();
        history.RemoveRecords({1});
        QVERIFY(!history.IsDirty());
        // One save each for the added record, the completed status, the file size and the removal.
        QCOMPARE(saves, 4);
        // The lambda refers to the local counter, so it must not outlive this function.
        DownloadHistoryMgr::SetSaver({});
    }

    void removalDeletesPartialFilesOfUnfinishedRecords()
    {
        DownloadHistoryMgr history;
        DownloadInfo paused = Record(1, DOWNLOAD_TASK_PAUSED, QStringLiteral("p.mp4"));
        DownloadInfo canceled = Record(2, DOWNLOAD_TASK_CANCELED, QStringLiteral("c.mp4"));
        DownloadInfo completed = Record(3, DOWNLOAD_TASK_COMPLETED, QStringLiteral("d.mp4"));
        DownloadInfo failed = Record(4, DOWNLOAD_TASK_FAILED, QStringLiteral("f.mp4"));
        // Each record gets both a partial file and a file under its final name, to tell which of
        // them removal touches.
        for (DownloadInfo *info : {&paused, &canceled, &completed, &failed}) {
            QVERIFY(Touch(info->GetPartialFilePath()));
            QVERIFY(Touch(m_dir.filePath(info->m_FileName)));
            history.UpdateRecord(*info);
        }
        history.RemoveRecords({1, 2, 3, 4});
        QVERIFY(!QFile::exists(paused.GetPartialFilePath()));
        QVERIFY(!QFile::exists(canceled.GetPartialFilePath()));
        // Completed and failed records leave the history, but their partial files stay on disk.
        QVERIFY(QFile::exists(completed.GetPartialFilePath()));
        QVERIFY(QFile::exists(failed.GetPartialFilePath()));
        // Files under the final name survive removal whatever the status.
        for (const char *name : {"p.mp4", "c.mp4", "d.mp4", "f.mp4"})
            QVERIFY(QFile::exists(m_dir.filePath(QLatin1String(name))));
    }

    // A partial file that is a link to a file elsewhere is not followed.
    void removalStaysInTheFolder()
    {
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("keep.txt"));
        QVERIFY(Touch(victim));
        // Paused is a status for which removal does delete the partial file, so the link is really
        // put to the test.
        DownloadInfo paused = Record(5, DOWNLOAD_TASK_PAUSED, QStringLiteral("link.mp4"));
        QVERIFY(QFile::link(victim, paused.GetPartialFilePath()));
        DownloadHistoryMgr history;
        history.UpdateRecord(paused);
        history.RemoveRecords({5});
        QVERIFY(QFile::exists(victim));
        // Removing a symbolic link leaves its target alone. The result is ignored, since the link
        // may already be gone.
        QFile::remove(paused.GetPartialFilePath());
    }

    void loadGivesNewIdsInOrder()
    {
        const QJsonObject stored = Object(R"({"record_list":[
            {"FileName":"first.mp4","DownloadPath":"/tmp","Status":2,"Account":"admin","Host":"h"},
            {"FileName":"second.mp4","DownloadPath":"/tmp","Status":4},
            "not an object",
            {"FileName":"fourth.mp4","DownloadPath":"/tmp","Status":6}]})");
        // Starting two below the largest int makes the counter wrap during the load: the four
        // records get 2147483645, 2147483646, 1 and 2.
        FileDownloadMgr::SetNextTaskId(2147483645);
        DownloadHistoryMgr history;
        history.InitHistoryFromJson(stored);
        // Loading is not a change, so it must not trigger a save.
        QVERIFY(!history.IsDirty());
        const QList<DownloadInfo> list = history.GetDownLoadHistory();
        // The entry that is not an object still becomes a record with default values and takes an
        // id, so the later ones keep their positions.
        QCOMPARE(list.size(), 4);
        QCOMPARE(list.at(0).m_FileName, QStringLiteral("first.mp4"));
        QCOMPARE(list.at(0).m_TaskId, 2147483645);
        QCOMPARE(list.at(1).m_TaskId, 2147483646);
        // The counter never hands out 2147483647.
        QCOMPARE(list.at(2).m_TaskId, 1);
        QCOMPARE(list.at(1).m_Status, int(DOWNLOAD_TASK_CANCELED));
        QCOMPARE(list.at(3).m_FileName, QStringLiteral("fourth.mp4"));
        DownloadInfo found;
        // Id 1 belongs to the record made from the plain string, the first one after the wrap.
        QVERIFY(history.GetRecord(1, found));
        QVERIFY(!history.GetRecord(77, found));
        // Written again as it was read, in the same order.
        const QJsonArray written = history.CreateHistoryRecord().value(QStringLiteral("record_list")).toArray();
        QCOMPARE(written.size(), 4);
        QCOMPARE(written.at(0).toObject().value(QStringLiteral("Account")).toString(), QStringLiteral("admin"));
        QCOMPARE(written.at(3).toObject().value(QStringLiteral("Status")).toInt(), int(DOWNLOAD_TASK_FAILED));
        // Neither a missing list nor a list of another kind loads anything.
        DownloadHistoryMgr empty;
        empty.InitHistoryFromJson(Object(R"({"record_list":{"a":1}})"));
        empty.InitHistoryFromJson(QJsonObject());
        QVERIFY(empty.IsEmpty());
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDownloadHistoryMgr)
#include "tst_DownloadHistoryMgr.moc"
