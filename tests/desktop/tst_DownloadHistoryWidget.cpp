// The download list: speed, time-left, progress and size texts, status texts and colours, the
// icon of each download type, rows newest first with the selection kept over a reload (written
// into the rows the list had), the
// buttons over every kind of selection (signed in or not), what the folder and open commands
// point at, the clean-up of a row that ends, and the commands handed to the manager.
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMap>
#include <QScreen>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <tuple>

#include "desktop/BorvAppDefs.h"
#include "desktop/download/DownloadHistoryDialog.h"
#include "desktop/download/DownloadHistoryMgr.h"
#include "desktop/download/DownloadHistoryWidget.h"
#include "desktop/download/FileDownloadMgr.h"
#include "skin/Skin.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvFlatButton.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvTable.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/testsupport/FakeMainDialog.h"

namespace {
// The statuses of the fixture's rows, oldest record first (so the list shows them reversed).
const int kStatuses[] = {DOWNLOAD_TASK_WAITING, DOWNLOAD_TASK_COMPLETED, DOWNLOAD_TASK_DOWNLOADING,
                         DOWNLOAD_TASK_PAUSED,  DOWNLOAD_TASK_CANCELED,  DOWNLOAD_TASK_FAILED,
                         DOWNLOAD_TASK_FINISHING};
}  // namespace

// Every test follows one pattern: records go into the history held by the FileDownloadMgr
// singleton, a DownloadHistoryWidget is built over them, and its model, buttons or commands are
// compared with expected values. A list loads itself when constructed, so records have to be
// stored first; records added later show up only after Load() or the manager's refresh signal.
class TestDownloadHistoryWidget : public QObject
{
    Q_OBJECT

private:
    // Serves as the download path of the fixture's records. The tests put no files into it, so
    // whatever the list reads from disk for these records comes out as nothing written.
    QTemporaryDir m_dir;
    // Lives through the whole run, unlike the manager, which is made anew for each test. Its
    // sign-in state therefore carries over from one test to the next unless it is set again.
    QScopedPointer<FakeMainDialog> m_dialog;
    // With seven records and the newest on top, the id at position i sits in row 6 - i:
    // m_ids.at(1), the completed one, is in row 5.
    QList<int> m_ids;  // task ids in the order of kStatuses

    // Stores one record per status, all of 2048 bytes, and notes their ids. Call it before
    // constructing the list, because it neither reloads a list nor sends a signal.
    void Fill()
    {
        // QtTest runs all test functions and data rows on the same object, so ids from an earlier
        // test would still be here and shift every m_ids.at() lookup.
        m_ids.clear();
        for (int status : kStatuses) {
            DownloadInfo info;
            info.m_TaskId = FileDownloadMgr::GetTaskId();
            info.m_Status = status;
            info.m_FileType = DOWNLOAD_FILE_RECORDING;
            // The status number makes the name unique and predictable: the paused record (4) is
            // file-4.mp4, which commandPaths relies on.
            info.m_FileName = QStringLiteral("file-%1.mp4").arg(status);
            info.m_DownloadPath = m_dir.path();
            info.m_FileSizeByte = 2048;
            FileDownloadMgr::GetHistoryMgr()->UpdateRecord(info);
            m_ids << info.m_TaskId;
        }
    }

    // Replaces the selection with every row whose status is in the given list. Rows are found by
    // status rather than by position, so it still works after rows were added or removed; a status
    // that no row has simply selects nothing.
    static void Select(DownloadHistoryWidget &list, const QList<int> &statuses)
    {
        QItemSelectionModel *selection = list.GetTable()->selectionModel();
        selection->clearSelection();
        for (int row = 0; row < list.GetModel()->rowCount(); ++row) {
            // The status comes from the number stored in the cell, not from its text, since
            // downloading and finishing both read "Downloading".
            if (statuses.contains(list.StatusFromIndex(list.GetModel()->index(row, DownloadHistoryWidget::COL_STATUS))))
                selection->select(list.GetModel()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

private slots:
    // Runs once before all tests. A failed check here makes QtTest skip the test functions, so
    // none of them has to test m_dialog for null.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(InitKitTestEnv());
        m_dialog.reset(new FakeMainDialog({QRect(0, 0, 1280, 720)}, 40));
    }

    // Runs before every test and every data row. A new manager lets a test count rows exactly, and
    // the sign-in is restored because the signed-out rows of buttonStates switch it off on the
    // shared dialog.
    void init()
    {
        FileDownloadMgr::CreateInstance();
        m_dialog->SetUserSignIn(true);
    }

    // Runs after the test function has returned, when lists declared as locals are already
    // destroyed, so they never outlive the manager they are connected to.
    void cleanup() { FileDownloadMgr::FreeInstance(); }

    // QtTest calls speedText once for each row made here. The unit changes at 1024 of the
    // unrounded value: 1023.9 is still shown in bytes, while 1536 / 1024 gives 1.5 KB/s.
    void speedText_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0.0 B/s";
        QTest::newRow("below a kilobyte") << 1023.9 << "1023.9 B/s";
        QTest::newRow("a kilobyte") << 1024.0 << "1.0 KB/s";
        QTest::newRow("one and a half") << 1536.0 << "1.5 KB/s";
        QTest::newRow("a megabyte") << 1048576.0 << "1.0 MB/s";
    }
    void speedText()
    {
        QFETCH(double, speed);
        QTEST(DownloadHistoryWidget::SpeedText(speed), "text");
    }

    // The time is (total - written) / speed, rounded up to whole seconds: 7401 / 100 = 74.01
    // becomes 75 seconds, "01:15". Hours appear only when needed (3725 s = 1 h 2 min 5 s). At 30
    // hours the text is empty, while zero speed and a negative remainder both give "00:00".
    void remainingTimeText_data()
    {
        QTest::addColumn<double>("speed");
        // Values streamed into a row must have exactly the type of their column, hence the
        // qint64() around plain literals below; QFETCH has to name the same type again.
        QTest::addColumn<qint64>("written");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("no speed") << 0.0 << qint64(0) << qint64(1000) << "00:00";
        QTest::newRow("rounded up") << 100.0 << qint64(0) << qint64(7401) << "01:15";
        QTest::newRow("over an hour") << 1.0 << qint64(0) << qint64(3725) << "01:02:05";
        QTest::newRow("a day or more") << 1.0 << qint64(0) << qint64(30 * 3600) << "";
        QTest::newRow("more written than announced") << 10.0 << qint64(200) << qint64(100) << "00:00";
    }
    void remainingTimeText()
    {
        QFETCH(double, speed);
        QFETCH(qint64, written);
        QFETCH(qint64, total);
        QTEST(DownloadHistoryWidget::RemainingTimeText(speed, written, total), "text");
    }

    // The percentage is cut off and held between 0 and 100, while the size is rounded to a whole
    // unit: 1536 bytes are 1.5 KB and read "2 KB". 5000 of 1000 bytes stays at 100%, and a total
    // of zero gives 0% instead of a division by zero.
    void progressText_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("rounded half up") << qint64(1536) << qint64(1536) << "100% (2 KB)";
        QTest::newRow("bytes") << qint64(0) << qint64(1023) << "0% (1023 Bytes)";
        QTest::newRow("truncated percent") << qint64(6606029) << qint64(15728640) << "42% (15 MB)";
        QTest::newRow("more than the total") << qint64(5000) << qint64(1000) << "100% (1000 Bytes)";
        QTest::newRow("no total") << qint64(10) << qint64(0) << "0% (0 Bytes)";
        // Three times 2^40 does not fit in 32 bits, so this row also catches a size that is
        // narrowed to int on its way to the text.
        QTest::newRow("terabytes") << qint64(0) << qint64(3) * 1099511627776LL << "0% (3 TB)";
    }
    void progressText()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QTEST(DownloadHistoryWidget::ProgressText(done, total), "text");
    }

    // Each row gives the text, the colour and the status number the cell must keep. Finishing
    // looks just like downloading but is stored as 7, so code that reads the cell can still tell
    // them apart; an unknown status such as 9 is stored as 0 with no text.
    void statusCells_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");  // skin key of GENERAL, -1 for the table's own colour
        QTest::addColumn<int>("stored");
        QTest::newRow("none") << 0 << "" << -1 << 0;
        QTest::newRow("waiting") << 1 << "Waiting" << -1 << 1;
        QTest::newRow("completed") << 2 << "Completed" << int(SKIN_GENERAL::SECONDARY_TEXT_COLOR) << 2;
        QTest::newRow("downloading") << 3 << "Downloading" << int(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) << 3;
        QTest::newRow("paused") << 4 << "Paused" << -1 << 4;
        QTest::newRow("canceled") << 5 << "Canceled" << int(SKIN_GENERAL::STATUS_TEXT_RED_COLOR) << 5;
        QTest::newRow("failed") << 6 << "Failed" << int(SKIN_GENERAL::STATUS_TEXT_RED_COLOR) << 6;
        QTest::newRow("finishing") << 7 << "Downloading" << int(SKIN_GENERAL::STATUS_TEXT_BLUE_COLOR) << 7;
        QTest::newRow("unknown") << 9 << "" << -1 << 0;
    }
    // Uses a bare QStandardItem, so neither a list nor a record is involved. The item is written
    // three times to cover both a new cell and one that is reused.
    void statusCells()
    {
        QFETCH(int, status);
        QFETCH(int, colour);
        QStandardItem item;
        DownloadHistoryWidget::SetStatusItemData(&item, DOWNLOAD_TASK_STATUS(status));
        QTEST(item.text(), "text");
        QCOMPARE(item.toolTip(), item.text());
        QTEST(item.data(DownloadHistoryWidget::kStatusRole).toInt(), "stored");
        // Without a colour the foreground role must be absent altogether, not merely set to some
        // default; only then does the view fall back on the table's own text colour.
        QCOMPARE(item.data(Qt::ForegroundRole).isValid(), colour >= 0);
        if (colour >= 0)
            QCOMPARE(item.foreground().color(), GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, colour));
        // A cell that changes to a status without colour loses the old one.
        DownloadHistoryWidget::SetStatusItemData(&item, DOWNLOAD_TASK_FAILED);
        // The cell has just been made red by the failed status. For waiting (1) the role must be
        // gone again, while for completed (2) it must be set.
        DownloadHistoryWidget::SetStatusItemData(&item, DOWNLOAD_TASK_STATUS(status));
        QCOMPARE(item.data(Qt::ForegroundRole).isValid(), colour >= 0);
        // A null item has to be accepted and ignored; the test passes here simply by not crashing.
        DownloadHistoryWidget::SetStatusItemData(nullptr, DOWNLOAD_TASK_STATUS(status));
    }

    // Maps file types to the application whose icon the row shows. -1 stands for no application,
    // which both type 0 and the out-of-range type 20 must give.
    void typeIcons_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("app");
        QTest::newRow("snapshot") << 1 << int(APP_SNAPSHOT);
        QTest::newRow("range export") << 5 << int(APP_EVENT);
        QTest::newRow("crypto key") << 6 << int(APP_EVENT);
        QTest::newRow("event log") << 8 << int(APP_LOG);
        QTest::newRow("url") << 12 << int(APP_APP_CENTER);
        QTest::newRow("intercom") << 15 << int(APP_INTERCOM);
        QTest::newRow("transaction recording") << 17 << int(APP_TRANSACTIONS);
        QTest::newRow("e-map") << 19 << int(APP_EMAP);
        QTest::newRow("none") << 0 << -1;
        QTest::newRow("unknown") << 20 << -1;
    }
    // Checks the mapping and then its effect on the name cell: an icon is present exactly when the
    // type has an application. The task id must be in the cell either way.
    void typeIcons()
    {
        QFETCH(int, type);
        QFETCH(int, app);
        QCOMPARE(FileDownloadMgr::AppTypeOfFileType(type), app);
        DownloadInfo info;
        info.m_FileType = type;
        info.m_FileName = QStringLiteral("a.bin");
        info.m_TaskId = 4;
        // The builder hands over an item that belongs to no model, so the caller has to delete it.
        QScopedPointer<QStandardItem> item(DownloadHistoryWidget::CreateNameStdItem(info));
        QCOMPARE(item->data(Qt::DecorationRole).isValid(), app >= 0);
        QCOMPARE(item->data(DownloadHistoryWidget::kIdRole).toInt(), 4);
    }

    void emptyList()
    {
        DownloadHistoryWidget list;
        QCOMPARE(list.GetModel()->rowCount(), 0);
        // Visits every button, which relies on the DH_BTN values running without gaps from 0 to
        // DH_BTN_CLEAR as the last one.
        for (int kind = 0; kind <= DownloadHistoryWidget::DH_BTN_CLEAR; ++kind)
            QVERIFY(!list.GetButton(DownloadHistoryWidget::DH_BTN(kind))->isEnabled());
        // The empty list says so in words, not with bare headers.
        auto *empty = qobject_cast<BorvHintPanel *>(list.GetTable()->GetEmptyWidget());
        QVERIFY(empty);
        // The list itself is never shown in this test, so isVisible() would be false for all its
        // children. isVisibleTo() asks whether the child would be visible if the list were.
        QVERIFY(empty->isVisibleTo(&list));
        QVERIFY(!list.GetTable()->horizontalHeader()->isVisibleTo(&list));
        QCOMPARE(empty->GetText(), StrTable::LoadStr(StrTable::vtry_client_history_empty));
        DownloadInfo info;
        info.m_TaskId = FileDownloadMgr::GetTaskId();
        info.m_FileName = QStringLiteral("one.bin");
        FileDownloadMgr::GetHistoryMgr()->UpdateRecord(info);
        // Storing the record sent no signal to the list, so it has to be reloaded by hand before
        // the hint gives way to the headers.
        list.Load();
        QVERIFY(!empty->isVisibleTo(&list));
        QVERIFY(list.GetTable()->horizontalHeader()->isVisibleTo(&list));
        QVERIFY(list.GetButton(DownloadHistoryWidget::DH_BTN_CLEAR)->isEnabled());
        // Nothing downloads: the list is not refreshed by the clock.
        QVERIFY(!list.GetRefreshTimer()->isActive());
    }

    // Row numbers here run against the order of kStatuses: finishing is row 0, paused row 3,
    // completed row 5 and waiting row 6.
    void rowsNewestFirstAndSelectionKept()
    {
        Fill();
        DownloadHistoryWidget list;
        QCOMPARE(list.GetModel()->rowCount(), 7);
        QCOMPARE(list.IdAtRow(0), m_ids.last());
        QCOMPARE(list.IdAtRow(6), m_ids.first());
        QCOMPARE(list.RowWithId(m_ids.at(1)), 5);
        QCOMPARE(list.RowWithId(-5), -1);
        QCOMPARE(list.GetModel()->item(0, DownloadHistoryWidget::COL_PATH)->text(), m_dir.path());
        // Completed and finishing rows show the whole size; a paused row what is on disk.
        QCOMPARE(list.GetModel()->item(5, DownloadHistoryWidget::COL_PROGRESS)->text(), QStringLiteral("100% (2 KB)"));
        // The paused record claims 2048 bytes but has no file on disk, so its progress is 0% of 2
        // KB.
        QCOMPARE(list.GetModel()->item(3, DownloadHistoryWidget::COL_PROGRESS)->text(), QStringLiteral("0% (2 KB)"));
        QVERIFY(list.GetModel()->item(6, DownloadHistoryWidget::COL_PROGRESS)->text().isEmpty());
        Select(list, {DOWNLOAD_TASK_PAUSED});
        DownloadInfo added;
        added.m_TaskId = FileDownloadMgr::GetTaskId();
        added.m_FileName = QStringLiteral("newest.bin");
        FileDownloadMgr::GetHistoryMgr()->UpdateRecord(added);
        // The signal is emitted by the test in the manager's place. The list reloads within the
        // emit, so the checks can follow without waiting.
        emit FileDownloadMgr::GetInstance()->SigDisplayRefresh();
        QCOMPARE(list.GetModel()->rowCount(), 8);
        QCOMPARE(list.IdAtRow(0), added.m_TaskId);
        const QModelIndexList selected = list.GetTable()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        // The new record pushes the paused row from 3 to 4. Comparing ids rather than rows proves
        // that the selection followed the record; one kept by row number would now be on the
        // canceled record.
        QCOMPARE(list.IdAtRow(selected.first().row()), m_ids.at(3));
    }

    // Pause and resume are enabled as soon as one selected row allows them, so waiting with paused
    // enables both. The folder button needs a single row that has something to show, which
    // waiting, canceled and failed rows do not. Signing out disables pause and resume but leaves
    // remove and clear.
    void buttonStates_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QList<bool>>("enabled");  // pause, resume, folder, remove, clear
        QTest::newRow("nothing") << QList<int>() << true << QList<bool>{false, false, false, false, true};
        QTest::newRow("waiting") << QList<int>{1} << true << QList<bool>{true, false, false, true, true};
        QTest::newRow("downloading") << QList<int>{3} << true << QList<bool>{true, false, true, true, true};
        QTest::newRow("paused") << QList<int>{4} << true << QList<bool>{false, true, true, true, true};
        QTest::newRow("completed") << QList<int>{2} << true << QList<bool>{false, false, true, true, true};
        QTest::newRow("finishing") << QList<int>{7} << true << QList<bool>{false, false, true, true, true};
        QTest::newRow("failed") << QList<int>{6} << true << QList<bool>{false, false, false, true, true};
        QTest::newRow("waiting and paused") << QList<int>{1, 4} << true << QList<bool>{true, true, false, true, true};
        QTest::newRow("signed out") << QList<int>{1, 4} << false << QList<bool>{false, false, false, true, true};
        QTest::newRow("canceled") << QList<int>{5} << false << QList<bool>{false, false, false, true, true};
    }
    void buttonStates()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, signedIn);
        QFETCH(QList<bool>, enabled);
        Fill();
        // Set before the list is built and the selection made, so the button states are worked out
        // with this value from the start.
        m_dialog->SetUserSignIn(signedIn);
        DownloadHistoryWidget list;
        Select(list, selected);
        QList<bool> states;
        for (int kind = 0; kind <= DownloadHistoryWidget::DH_BTN_CLEAR; ++kind)
            states << list.GetButton(DownloadHistoryWidget::DH_BTN(kind))->isEnabled();
        // Comparing the five states as one list checks them together, in the button order given at
        // the column.
        QCOMPARE(states, enabled);
    }

    // An unfinished download is kept under its name plus ".vntdownload", so the folder command
    // points at that file and the open command has no path. Only the completed row yields the
    // final name for both.
    void commandPaths_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("folderTarget");
        QTest::addColumn<bool>("opens");
        QTest::newRow("paused") << 4 << "file-4.mp4.vntdownload" << false;
        QTest::newRow("downloading") << 3 << "file-3.mp4.vntdownload" << false;
        QTest::newRow("completed") << 2 << "file-2.mp4" << true;
    }
    void commandPaths()
    {
        QFETCH(int, status);
        QFETCH(QString, folderTarget);
        QFETCH(bool, opens);
        Fill();
        DownloadHistoryWidget list;
        Select(list, {status});
        // The two commands differ in form: the folder path uses the platform's separators, the
        // open path keeps Qt's forward slashes. On Windows these are different strings.
        QCOMPARE(list.FolderCommandPath(), QDir::toNativeSeparators(m_dir.filePath(folderTarget)));
        QCOMPARE(list.OpenCommandPath(), opens ? m_dir.filePath(folderTarget) : QString());
        // With two rows selected neither command has a single target, so both paths must be empty,
        // even though the completed row alone would give one.
        Select(list, {2, 4});
        QVERIFY(list.FolderCommandPath().isEmpty());
        QVERIFY(list.OpenCommandPath().isEmpty());
    }

    // A row that ends loses its live cells; a completed one shows its whole size.
    void statusChangeCleansTheRow()
    {
        Fill();
        DownloadHistoryWidget list;
        const int id = m_ids.at(2);
        const int row = list.RowWithId(id);
        // Filled by hand to imitate a running download; without text in these cells, their being
        // empty afterwards would prove nothing.
        list.GetModel()->item(row, DownloadHistoryWidget::COL_SPEED)->setText(QStringLiteral("1.0 KB/s"));
        list.GetModel()->item(row, DownloadHistoryWidget::COL_TIME_LEFT)->setText(QStringLiteral("00:02"));
        // The record is changed before the signal goes out, so a slot that looks up the record
        // finds the same status as the one it is told.
        FileDownloadMgr::GetHistoryMgr()->SetStatus(id, DOWNLOAD_TASK_COMPLETED);
        emit FileDownloadMgr::GetInstance()->SigStatusChanged(id, DOWNLOAD_TASK_COMPLETED);
        QCOMPARE(list.GetModel()->item(row, DownloadHistoryWidget::COL_STATUS)->text(), QStringLiteral("Completed"));
        QVERIFY(list.GetModel()->item(row, DownloadHistoryWidget::COL_SPEED)->text().isEmpty());
        QVERIFY(list.GetModel()->item(row, DownloadHistoryWidget::COL_TIME_LEFT)->text().isEmpty());
        QCOMPARE(list.GetModel()->item(row, DownloadHistoryWidget::COL_PROGRESS)->text(), QStringLiteral("100% (2 KB)"));
        // A failed one shows no progress.
        emit FileDownloadMgr::GetInstance()->SigStatusChanged(m_ids.at(0), DOWNLOAD_TASK_FAILED);
        QVERIFY(list.GetModel()->item(list.RowWithId(m_ids.at(0)), DownloadHistoryWidget::COL_PROGRESS)->text().isEmpty());
    }

    // Every cell of a load holds what the one-cell builders make for its record, newest row
    // first, over every status (and one out of range), types with and without an icon, and
    // neighbouring rows of equal and of different sizes; a later change of one row leaves the
    // rows that began with the same cells as they were. A reload writes into the rows the list
    // had (of other records, types and statuses, their live cells filled): every cell is then
    // as a fresh list's, with more rows than before and with fewer.
    void loadMatchesRecords_data()
    {
        // The number of old rows the list holds before the twelve new records arrive: 5 forces the
        // reload to add rows, 20 forces it to drop some, and 0 is the plain first load.
        QTest::addColumn<int>("before");
        QTest::newRow("a fresh list") << 0;
        QTest::newRow("a reload over fewer rows") << 5;
        QTest::newRow("a reload over more rows") << 20;
    }
    void loadMatchesRecords()
    {
        QFETCH(int, before);
        std::unique_ptr<DownloadHistoryWidget> shown;
        if (before > 0) {
            QList<int> previous;
            QMap<int, std::tuple<double, qint64>> live;
            for (int i = 0; i < before; ++i) {
                DownloadInfo info;
                info.m_TaskId = FileDownloadMgr::GetTaskId();
                // The newest old record must be downloading, because row 0 is checked for a speed
                // below. For 5 and 20 records the last i is 4 and 19, and both leave 1 when
                // divided by 3; a count of 4 would end on a completed row.
                info.m_Status = i % 3 == 0 ? DOWNLOAD_TASK_COMPLETED : DOWNLOAD_TASK_DOWNLOADING;
                info.m_FileType = i % 2 ? DOWNLOAD_FILE_NONE : DOWNLOAD_FILE_RECORDING;
                info.m_FileName = QStringLiteral("old-%1.mp4").arg(i);
                info.m_DownloadPath = m_dir.path() + QStringLiteral("/old");
                info.m_Account = QStringLiteral("old");
                info.m_Host = QStringLiteral("10.1.1.1");
                info.m_FileSizeByte = 1 << 20;
                FileDownloadMgr::GetHistoryMgr()->UpdateRecord(info);
                previous << info.m_TaskId;
                live.insert(info.m_TaskId, std::make_tuple(1024.0, qint64(512)));
            }
            // Built only after the old records are stored, so its first load creates the rows that
            // the later Load() writes over.
            shown.reset(new DownloadHistoryWidget);
            shown->UpdateLiveCells(live);
            QVERIFY(!shown->GetModel()->item(0, DownloadHistoryWidget::COL_SPEED)->text().isEmpty());
            // Takes the old records out of the history, so the coming Load() finds the twelve new
            // ones and nothing else.
            FileDownloadMgr::GetHistoryMgr()->RemoveRecords(previous);
        }
        // The first two records share status and size, so their status and progress cells begin
        // equal; the change to the oldest record further down depends on that pair. The 9 at the
        // end is the status out of range.
        const int statuses[] = {DOWNLOAD_TASK_COMPLETED, DOWNLOAD_TASK_COMPLETED,   DOWNLOAD_TASK_COMPLETED,
                                DOWNLOAD_TASK_PAUSED,    DOWNLOAD_TASK_FINISHING,   DOWNLOAD_TASK_NONE,
                                DOWNLOAD_TASK_WAITING,   DOWNLOAD_TASK_DOWNLOADING, DOWNLOAD_TASK_DOWNLOADING,
                                DOWNLOAD_TASK_CANCELED,  DOWNLOAD_TASK_FAILED,      9};
        // Runs parallel to statuses and must have as many entries, since the loop takes its bound
        // from statuses alone. The LL matters: 3 << 30 would overflow a 32-bit int.
        const qint64 sizes[] = {2048, 2048, 5 << 20, 5 << 20, 3LL << 30, 0, 700, 1, 1023, 2048, 4096, 2048};
        QList<DownloadInfo> records;
        for (int i = 0; i < int(sizeof(statuses) / sizeof(statuses[0])); ++i) {
            DownloadInfo info;
            info.m_TaskId = FileDownloadMgr::GetTaskId();
            info.m_Status = statuses[i];
            info.m_FileType = i % 2 ? DOWNLOAD_FILE_RECORDING : DOWNLOAD_FILE_NONE;
            info.m_FileName = QStringLiteral("rec-%1.mp4").arg(i);
            info.m_DownloadPath = m_dir.path() + QStringLiteral("/d%1").arg(i);
            info.m_Account = QStringLiteral("user%1").arg(i);
            info.m_Host = QStringLiteral("10.0.0.%1").arg(i);
            info.m_FileSizeByte = sizes[i];
            FileDownloadMgr::GetHistoryMgr()->UpdateRecord(info);
            // Prepending keeps the records newest first, so the index in this list equals the row
            // in the table: record i ends up at 11 - i.
            records.prepend(info);
        }
        if (!shown)
            shown.reset(new DownloadHistoryWidget);
        DownloadHistoryWidget &list = *shown;
        // For a fresh list this is a second load over its own rows; for the others it is the
        // reload under test.
        list.Load();
        QStandardItemModel *model = list.GetModel();
        QCOMPARE(model->rowCount(), records.size());
        // The complete content of an idle live cell. Because whole role maps are compared,
        // leftover text fails the test, and so does an empty string stored in place of no text.
        const QMap<int, QVariant> centred{{Qt::TextAlignmentRole, int(Qt::AlignCenter)}};
        for (int row = 0; row < records.size(); ++row) {
            const DownloadInfo &info = records.at(row);
            const auto cell = [&](int column) { return model->itemData(model->index(row, column)); };
            // Takes ownership of a builder's item and returns its roles as a model reports them,
            // so both sides of the comparison are read the same way. The clone is needed because
            // the temporary model deletes the item it is given, and the original is deleted here
            // as well.
            const auto made = [](QStandardItem *item) {
                const std::unique_ptr<QStandardItem> owned(item);
                QStandardItemModel one;
                one.appendRow(owned->clone());
                return one.itemData(one.index(0, 0));
            };
            QCOMPARE(cell(DownloadHistoryWidget::COL_NAME),
                     made(DownloadHistoryWidget::CreateNameStdItem(info)));
            QCOMPARE(cell(DownloadHistoryWidget::COL_TIME_LEFT), centred);
            QCOMPARE(cell(DownloadHistoryWidget::COL_SPEED), centred);
            QCOMPARE(cell(DownloadHistoryWidget::COL_PROGRESS),
                     made(DownloadHistoryWidget::CreateProgressStdItem(info)));
            QCOMPARE(cell(DownloadHistoryWidget::COL_STATUS),
                     made(DownloadHistoryWidget::CreateStatusStdItem(info)));
            QCOMPARE(model->item(row, DownloadHistoryWidget::COL_PATH)->text(), info.m_DownloadPath);
            QCOMPARE(model->item(row, DownloadHistoryWidget::COL_ACCOUNT)->text(), info.m_Account);
            QCOMPARE(model->item(row, DownloadHistoryWidget::COL_HOST)->text(), info.m_Host);
        }
        // Row 12 - 3 = 9 holds record 2, completed with 5 << 20 bytes. The fixed text guards
        // against an error that the list and the builder might share.
        QCOMPARE(model->item(records.size() - 3, DownloadHistoryWidget::COL_PROGRESS)->text(),
                 QStringLiteral("100% (5 MB)"));
        // Row 7 holds record 4, the finishing one, which shows its full 3 GB although it is not
        // yet completed.
        QCOMPARE(model->item(records.size() - 5, DownloadHistoryWidget::COL_PROGRESS)->text(),
                 QStringLiteral("100% (3 GB)"));

        const int oldest = records.last().m_TaskId;
        // Row 3 is record 8, a downloading one; row 4 below it is record 7, also downloading but
        // left out of the progress map.
        const int downloading = records.at(3).m_TaskId;
        emit FileDownloadMgr::GetInstance()->SigStatusChanged(oldest, DOWNLOAD_TASK_FAILED);
        QMap<int, std::tuple<double, qint64>> progress;
        progress.insert(downloading, std::make_tuple(1.0, qint64(0)));
        list.UpdateLiveCells(progress);
        // Row 10 is record 1, which began with the same status and size as the oldest in row 11.
        // It must remain completed after its neighbour failed, which would not hold if the two
        // rows shared one item.
        QCOMPARE(list.StatusFromIndex(model->index(records.size() - 2, DownloadHistoryWidget::COL_STATUS)),
                 int(DOWNLOAD_TASK_COMPLETED));
        QCOMPARE(model->item(records.size() - 2, DownloadHistoryWidget::COL_STATUS)->text(),
                 QStringLiteral("Completed"));
        QVERIFY(!model->item(3, DownloadHistoryWidget::COL_SPEED)->text().isEmpty());
        // A downloading row whose id is missing from the map stays blank, so the values of row 3
        // must not spill over to it.
        QVERIFY(model->item(4, DownloadHistoryWidget::COL_SPEED)->text().isEmpty());
        QVERIFY(model->item(4, DownloadHistoryWidget::COL_PROGRESS)->text().isEmpty());
    }

    // A tick fills the live cells of downloading and finishing rows only.
    void liveCells()
    {
        Fill();
        DownloadHistoryWidget list;
        QMap<int, std::tuple<double, qint64>> progress;
        // Progress is supplied for every record, even idle ones, so it is the list that has to
        // pick the rows by status.
        for (int id : m_ids)
            progress.insert(id, std::make_tuple(1024.0, qint64(1024)));
        list.UpdateLiveCells(progress);
        const auto cells = [&list](int id) {
            const int row = list.RowWithId(id);
            return QStringList{list.GetModel()->item(row, DownloadHistoryWidget::COL_TIME_LEFT)->text(),
                               list.GetModel()->item(row, DownloadHistoryWidget::COL_SPEED)->text(),
                               list.GetModel()->item(row, DownloadHistoryWidget::COL_PROGRESS)->text()};
        };
        // At 1024 B/s with 1024 of 2048 bytes written, one second is left and half is done. The
        // total comes from the record, as the map carries just speed and bytes written.
        const QStringList live{"00:01", "1.0 KB/s", "50% (2 KB)"};
        QCOMPARE(cells(m_ids.at(2)), live);
        QCOMPARE(cells(m_ids.at(6)), live);
        QCOMPARE(cells(m_ids.at(0)), (QStringList{"", "", ""}));
        // The paused row keeps the 0% from its load; the 1024 bytes offered by the tick must not
        // reach it.
        QCOMPARE(cells(m_ids.at(3)), (QStringList{"", "", "0% (2 KB)"}));
        QCOMPARE(cells(m_ids.at(1)), (QStringList{"", "", "100% (2 KB)"}));
    }

    // "Clear completed items" removes completed and cancelled rows, selected or not.
    void clearCompleted()
    {
        Fill();
        DownloadHistoryWidget list;
        // The failed row is selected to show that clearing goes by status: it must survive, while
        // the unselected completed and canceled rows go.
        Select(list, {DOWNLOAD_TASK_FAILED});
        list.GetButton(DownloadHistoryWidget::DH_BTN_CLEAR)->click();
        // Seven rows less the completed and the canceled one leave five. QTRY_COMPARE keeps the
        // event loop running, so the removal need not be finished when click() returns.
        QTRY_COMPARE(list.GetModel()->rowCount(), 5);
        QCOMPARE(list.RowWithId(m_ids.at(1)), -1);
        QCOMPARE(list.RowWithId(m_ids.at(4)), -1);
        QVERIFY(list.RowWithId(m_ids.at(5)) >= 0);
        // Select() looks the rows up afresh, as the first removal has moved them. Taking out these
        // two leaves downloading, paused and finishing.
        Select(list, {DOWNLOAD_TASK_FAILED, DOWNLOAD_TASK_WAITING});
        list.GetButton(DownloadHistoryWidget::DH_BTN_REMOVE)->click();
        QTRY_COMPARE(list.GetModel()->rowCount(), 3);
        // Checks the history as well as the table, since rows that vanished only from the view
        // would return with the next load.
        QCOMPARE(FileDownloadMgr::GetHistoryMgr()->GetDownLoadHistory().size(), 3);
    }

    // On a desktop smaller than the list's least size (1140 x 660; scale 2 on a full-HD screen
    // leaves 960 x 560) the window opens no larger than it, its title and edges on the screen.
    void opensInsideASmallDesktop()
    {
        const QRect desktop = m_dialog->GetScreen(0)->GetDesktopRect();
        const QRect system = QGuiApplication::primaryScreen()->availableGeometry();
        // The fake dialog's desktop is in its own coordinates, so it is mapped to global ones and
        // then cut to what the real screen offers. The window has to fit the smaller of the two.
        const QRect area =
            QRect(m_dialog->mapToGlobal(desktop.topLeft()), desktop.size()).intersected(system);
        // A precondition of the test: if the area could hold 1140 x 660, the window would fit
        // anyway and the checks below would say nothing.
        QVERIFY(area.width() < 1140 || area.height() < 660);
        DownloadHistoryDialog *dialog = DownloadHistoryWidget::ShowAndRaise();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // As large as the desktop at most (the platform's frame around it aside), and centred on it.
        QVERIFY2(dialog->width() <= area.width() && dialog->height() <= area.height(),
                 qPrintable(QStringLiteral("%1 x %2 on %3 x %4")
                                .arg(dialog->width())
                                .arg(dialog->height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(area.contains(dialog->geometry().center()));
        // The pointer turns null once the dialog is destroyed. Waiting for that keeps the window
        // from lasting into cleanup(), which frees the manager, and from being picked up by the
        // next ShowAndRaise().
        QPointer<DownloadHistoryDialog> gone(dialog);
        dialog->close();
        QTRY_VERIFY(gone.isNull());
    }

    void showAndRaiseReusesTheWindow()
    {
        DownloadHistoryDialog *first = DownloadHistoryWidget::ShowAndRaise();
        QVERIFY(first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Download List"));
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        first->showMinimized();
        // A second call must return the same window and also bring it back from its minimized
        // state, not just leave it in the taskbar.
        QCOMPARE(DownloadHistoryWidget::ShowAndRaise(), first);
        QVERIFY(!(first->windowState() & Qt::WindowMinimized));
        QPointer<DownloadHistoryDialog> gone(first);
        first->close();
        QTRY_VERIFY(gone.isNull());
        // After the first window is destroyed a new one has to be created, so the remembered
        // pointer must not outlive its window. The addresses are not compared, because the new
        // dialog may be given the old one's memory.
        DownloadHistoryDialog *second = DownloadHistoryWidget::ShowAndRaise();
        QVERIFY(second);
        second->close();
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestDownloadHistoryWidget)
#include "tst_DownloadHistoryWidget.moc"
