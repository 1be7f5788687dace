// The smart-search results panel: its layout, the empty state, the row count and the clear-all
// button, the lock, unlock and download buttons by selection, lock state and privileges, the id
// list of a lock request (each recording once), the answers of lock and unlock requests (every
// row of a recording follows; a refusal changes nothing and says why; an answer changes the rows
// of its own request only), the refusal of locking a mounted recording, the order of the clear
// signals, the download of a hit's piece under a cleaned name, and the search-type label.

#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "apps/recording/RecUtils.h"
#include "apps/smartsearch/SSResultRules.h"
#include "apps/smartsearch/SmartSearchDefs.h"
#include "apps/smartsearch/SmartSearchResultsListDelegate.h"
#include "apps/smartsearch/SmartSearchResultsListView.h"
#include "apps/smartsearch/SmartSearchResultsPanel.h"
#include "apps/testsupport/SSFixtures.h"
#include "desktop/download/DownloadInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace {

// The panel's outer size, which the layout test works its expected rectangles from: with a height
// of 560 the list is 510 high, from 21 down to 531, where the 30 pixel bar begins.
constexpr int kWidth = 200;
constexpr int kHeight = 560;

// The operations string of the session: position n '1' takes operation n away.
void SetOperations(bool mayDownload, bool mayLock)
{
    // Both operation indexes must lie below 70, the length given here.
    QString flags(70, QLatin1Char('0'));
    flags[SSResultRules::kOperDownload] = mayDownload ? QLatin1Char('0') : QLatin1Char('1');
    flags[SSResultRules::kOperLock] = mayLock ? QLatin1Char('0') : QLatin1Char('1');
    // The string goes into the session all tests share, so it outlives the test that set it;
    // init() puts both rights back.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

// A panel in a window of its own, with helpers that fill it, select rows and read its state back.
// The host is a Qt child of the dialog member, so it is deleted with it and the raw pointers need
// no clean-up.
struct Panel
{
    // With show false the window stays hidden, so rows can be added before the panel is first
    // shown.
    explicit Panel(bool show = true) : dialog({QRect(0, 0, 900, 700)}, 0)
    {
        host = new QWidget(&dialog);
        host->setGeometry(0, 0, 900, 700);
        panel = new SmartSearchResultsPanel(host);
        panel->SetGeometry(QRect(10, 0, kWidth, kHeight));
        if (show) {
            dialog.show();
        }
    }
    // Rows of the recordings (a recording may hold several hits), row 0 the last given.
    void Fill(const QList<QPair<int, bool>> &recordings)
    {
        int n = 0;
        for (const auto &recording : recordings) {
            SSFixtures::Hit hit;
            hit.recordingId = recording.first;
            hit.locked = recording.second;
            // Hits start 60 seconds apart in the order given: three recordings start 0, 60 and 120
            // seconds after the fixture's own start time.
            hit.start += 60 * n++;
            panel->InsertItem(SSFixtures::ResultRow(hit));
        }
    }
    // Replaces the selection and lets the panel react once it is complete. An empty list clears
    // the selection but leaves the current index where it was.
    void Select(const QList<int> &rows)
    {
        QItemSelectionModel *selection = panel->GetListView()->selectionModel();
        selection->clearSelection();
        for (int row : rows) {
            selection->select(panel->GetModel()->index(row, 0), QItemSelectionModel::Select);
        }
        if (!rows.isEmpty()) {
            // NoUpdate moves the current index without touching the selection just built; a
            // selecting flag here could change which rows are selected.
            selection->setCurrentIndex(panel->GetModel()->index(rows.first(), 0), QItemSelectionModel::NoUpdate);
        }
        // The slot is called directly after the last change, so the buttons are worked out from
        // the whole selection, also when it is empty.
        panel->SlotSelected();
    }
    // Puts the state of the three buttons into three letters, so that one comparison covers them
    // all. Hidden comes before enabled: a hidden button gives '-' in either case.
    QString Buttons() const
    {
        QString state;
        for (BorvBaseButton *button : {panel->GetLockButton(), panel->GetUnlockButton(), panel->GetDownloadButton()}) {
            // isHidden() reads the button's own flag, while isVisible() would also be false
            // whenever a parent is hidden.
            state += button->isHidden() ? QLatin1Char('-') : (button->isEnabled() ? QLatin1Char('E') : QLatin1Char('d'));
        }
        return state;
    }
    // The lock flag of each row, top row first, read from the model and not from what is painted.
    // A recording with two hits appears twice.
    QList<bool> Locks() const
    {
        QList<bool> locks;
        for (int row = 0; row < panel->GetListItemCnt(); ++row) {
            locks << panel->GetModel()->item(row)->data(REC_ROLE_LOCKED).toBool();
        }
        return locks;
    }
    FakeMainDialog dialog;
    QWidget *host = nullptr;
    SmartSearchResultsPanel *panel = nullptr;
};

// Wraps the recording ids the way LockDone() and UnlockDone() take them back with an answer. The
// ids, not the selection, decide which rows the answer changes.
QSharedPointer<Destructible> Request(const QSet<int> &ids)
{
    return QSharedPointer<Destructible>(new SSResultRules::LockRequest(ids));
}

}  // namespace

// Each test builds its own panel; what they share is the session's operations string and any
// message box left open, and init() resets both.
class TestSSResultsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        // The store must exist before init() first runs, because SetOperations() writes into its
        // session.
        GlobalStore::InitGlobalStore();
    }
    void init()
    {
        // This runs before each test function and each data row, so rights taken away by one row
        // of buttons() do not reach the next. A message box left open would likewise be found by a
        // later ShownMsgBox().
        SetOperations(true, true);
        DropMsgBoxes();
    }

    // The panel's parts are built when it first shows, after rows may have come: it then shows
    // what a panel built with them shows, whether it shows with its parent or on its own.
    void builtWhenFirstShown_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("withParent");
        QTest::newRow("empty, shown with its parent") << 0 << true;
        QTest::newRow("empty, shown on its own") << 0 << false;
        QTest::newRow("rows, shown with its parent") << 3 << true;
        QTest::newRow("rows, shown on its own") << 3 << false;
    }

    void builtWhenFirstShown()
    {
        QFETCH(int, rows);
        QFETCH(bool, withParent);
        QList<QPair<int, bool>> recordings;
        for (int i = 0; i < rows; ++i) {
            // Ids run from 700 and only the second recording is locked: three rows give 700
            // unlocked, 701 locked and 702 unlocked.
            recordings << qMakePair(700 + i, i == 1);
        }
        Panel first;
        // The reference panel is already shown by its constructor, and its list is asked for
        // before any row comes.
        first.panel->GetListView();
        first.Fill(recordings);

        Panel late(false);
        if (!withParent) {
            // A widget hidden explicitly stays hidden when its parent is shown. This must come
            // before the dialog is shown, or the panel would come up with it.
            late.panel->hide();
        }
        late.Fill(recordings);
        late.dialog.show();
        // In the cases shown on their own this also proves that adding rows and showing the parent
        // build nothing.
        QCOMPARE(late.panel->IsUiBuilt(), withParent);
        if (!withParent) {
            late.panel->show();
        }
        QVERIFY(late.panel->IsUiBuilt());
        QVERIFY(late.panel->GetCountLabel()->isVisible());
        QCOMPARE(late.panel->GetListView()->isVisible(), rows > 0);
        QCOMPARE(late.panel->GetEmptyLabel()->isVisible(), rows == 0);
        QCOMPARE(late.Buttons(), first.Buttons());
        QCOMPARE(late.panel->GetCountLabel()->text(), first.panel->GetCountLabel()->text());
        QCOMPARE(late.panel->GetClearAllButton()->isEnabled(), first.panel->GetClearAllButton()->isEnabled());
        // Both panels have the same size, place and rows, so their pictures must agree pixel for
        // pixel.
        QCOMPARE(late.panel->grab().toImage(), first.panel->grab().toImage());
    }

    void layout()
    {
        Panel p;
        QCOMPARE(p.panel->geometry(), QRect(10, 0, kWidth, kHeight));
        QCOMPARE(p.panel->GetListView()->geometry(), QRect(0, 21, kWidth, kHeight - 50));
        QWidget *bar = p.panel->GetCountLabel()->parentWidget();
        QCOMPARE(bar->geometry(), QRect(0, 21 + kHeight - 50, kWidth, 30));
        // The empty block is centred in the list area; the label 116 pixels under its top.
        const int labelHeight = p.panel->GetEmptyLabel()->height();
        // Half of the height left over goes above the block, rounded down. A label 20 pixels high
        // would give (510 - 20 - 116) / 2 = 187, so the block starts at 21 + 187 = 208 and the
        // label at 324.
        const int blockTop = 21 + (kHeight - 50 - labelHeight - 116) / 2;
        QCOMPARE(p.panel->GetEmptyTextPos(), QPoint((kWidth - 168) / 2, blockTop + 116));
        QCOMPARE(p.panel->GetEmptyLabel()->pos(), p.panel->GetEmptyTextPos());
        // The same block measured from the icon: 108 pixels of icon and a gap of 8 make up the 116
        // above the label, so the icon's top is the top of the block.
        QCOMPARE(p.panel->GetEmptyIconPos(QSize(108, 108)),
                 QPoint((kWidth - 108) / 2, 21 + (kHeight - 50 - labelHeight - 108 - 8) / 2));
    }

    void emptyAndFirstRow()
    {
        Panel p;
        QVERIFY(p.panel->GetListView()->isHidden());
        QVERIFY(!p.panel->GetEmptyLabel()->isHidden());
        QCOMPARE(p.panel->GetEmptyLabel()->text(), StrTable::LoadStr(StrTable::smartsearch_no_item_list));
        QCOMPARE(p.panel->GetCountLabel()->text(), QStringLiteral("0"));
        // With nothing selected the lock button stays in view but disabled, and the unlock button
        // is hidden.
        QCOMPARE(p.Buttons(), QStringLiteral("d-d"));
        QVERIFY(!p.panel->GetClearAllButton()->isEnabled());
        // A null row must be ignored: the count stays 0.
        p.panel->InsertItem(nullptr);
        QCOMPARE(p.panel->GetListItemCnt(), 0);
        p.Fill({{3001, false}});
        QVERIFY(!p.panel->GetListView()->isHidden());
        QVERIFY(p.panel->GetEmptyLabel()->isHidden());
        QVERIFY(p.panel->GetClearAllButton()->isEnabled());
        QCOMPARE(p.panel->GetCountLabel()->text(), QStringLiteral("1"));
        QCOMPARE(p.panel->GetTopItem()->data(REC_ROLE_ID).toInt(), 3001);
    }

    // Buttons as "<lock><unlock><download>": E enabled, d disabled, - hidden.
    void buttons_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<bool>("mayDownload");
        QTest::addColumn<bool>("mayLock");
        QTest::addColumn<QString>("buttons");
        // Rows: 0 recording 3002 locked, 1 recording 3001 unlocked.
        QTest::newRow("unlocked row") << QList<int>{1} << true << true << "E-E";
        QTest::newRow("locked row") << QList<int>{0} << true << true << "-EE";
        // A missing right disables the button but does not hide it; which of lock and unlock is in
        // view still follows the row's lock state.
        QTest::newRow("no lock privilege") << QList<int>{1} << true << false << "d-E";
        QTest::newRow("no download privilege") << QList<int>{0} << false << true << "-Ed";
        // One locked and one unlocked row together give the same buttons as no selection.
        QTest::newRow("two rows") << QList<int>{1, 0} << true << true << "d-d";
        QTest::newRow("nothing") << QList<int>{} << true << true << "d-d";
    }
    void buttons()
    {
        QFETCH(QList<int>, selected);
        QFETCH(bool, mayDownload);
        QFETCH(bool, mayLock);
        QFETCH(QString, buttons);
        Panel p;
        p.Fill({{3001, false}, {3002, true}});
        // The rights change after the rows are in, so the selection that follows must read them
        // afresh.
        SetOperations(mayDownload, mayLock);
        p.Select(selected);
        QCOMPARE(p.Buttons(), buttons);
    }

    void idListTakesEachRecordingOnce()
    {
        Panel p;
        // Recording 3001 ends up at rows 0 and 2 and 3002 at row 1, so three selected rows must
        // give two entries, in order from the top.
        p.Fill({{3001, false}, {3002, false}, {3001, false}});
        p.Select({0, 1, 2});
        QSet<int> ids;
        const Json::Value list =
            SSResultRules::BuildIdList(p.panel->GetListView()->selectionModel()->selectedRows(), &ids);
        QCOMPARE(int(list.size()), 2);
        QCOMPARE(QString::fromStdString(list[0]["id"].asString()), QStringLiteral("0:3001"));
        QCOMPARE(list[0]["crvId"].asInt(), 0);
        QCOMPARE(QString::fromStdString(list[1]["id"].asString()), QStringLiteral("0:3002"));
        QCOMPARE(ids, (QSet<int>{3001, 3002}));
        // An empty selection gives a null value, not an empty array.
        QVERIFY(SSResultRules::BuildIdList(QModelIndexList(), &ids).isNull());
    }

    void lockAnswers()
    {
        Panel p;
        // Row order after filling: 0 3003, 1 3001, 2 3002, 3 3001.
        p.Fill({{3001, false}, {3002, true}, {3001, false}, {3003, false}});
        // The lock of 3001 is refused: nothing changes and the server's reason shows.
        Json::Value refusal;
        refusal["success"] = false;
        refusal["error"]["code"] = 105;
        // No row is selected in this test, so the answers can find their rows by recording id
        // alone.
        p.panel->LockDone(false, refusal, Json::Value(), Request({3001}));
        QCOMPARE(p.Locks(), (QList<bool>{false, false, true, false}));
        QVERIFY(ShownMsgBox());
        // A refused request must not leave its ids waiting.
        QVERIFY(p.panel->GetPendingLockIds().isEmpty());
        // Without this the box of the refusal would still be found by the last check, which
        // expects the two successful answers to show none.
        DropMsgBoxes();
        // An unlock of 3002 answered later changes only 3002's rows; a lock of 3001 all of its rows.
        p.panel->UnlockDone(true, Json::Value(Json::objectValue), Json::Value(), Request({3002}));
        // 3002 at row 2 was the one locked recording, so its unlock leaves no row locked.
        QCOMPARE(p.Locks(), (QList<bool>{false, false, false, false}));
        p.panel->LockDone(true, Json::Value(Json::objectValue), Json::Value(), Request({3001}));
        // Both hits of 3001, rows 1 and 3, are locked by the one answer; 3003 and 3002 keep their
        // state.
        QCOMPARE(p.Locks(), (QList<bool>{false, true, false, true}));
        QVERIFY(!ShownMsgBox());
    }

    void mountedRecordingsAreNotLocked()
    {
        Panel p;
        SSFixtures::Hit hit;
        // A mount id other than 0 makes this a hit of a mounted recording.
        hit.mountId = 7;
        p.panel->InsertItem(SSFixtures::ResultRow(hit));
        p.Select({0});
        // Calling the slot directly shows that it refuses by itself, whatever state the button is
        // in.
        p.panel->SlotLock();
        BorvMsgWidget *box = ShownMsgBox();
        QVERIFY(box);
        QCOMPARE(ShownRichText(box->GetMsgLabel()->text()),
                 StrTable::LoadStr(StrTable::smartsearch_mounted_lock_refused));
        QVERIFY(p.panel->GetPendingLockIds().isEmpty());
    }

    void clearSignals()
    {
        Panel p;
        p.Fill({{3001, false}, {3002, false}, {3003, false}});
        QList<QPair<int, int>> seen;  // (row, rows left) at each signal
        // Counting the rows inside the handler tells whether the signal comes before or after the
        // removal.
        connect(p.panel, &SmartSearchResultsPanel::SigClearSearchEvent, this,
                [&](int row) { seen << qMakePair(row, p.panel->GetListItemCnt()); });
        p.Select({0});
        p.panel->SlotClearOne();
        QCOMPARE(p.panel->GetListItemCnt(), 2);
        QCOMPARE(p.panel->GetTopItem()->data(REC_ROLE_ID).toInt(), 3002);
        QCOMPARE(p.panel->GetCountLabel()->text(), QStringLiteral("2"));
        p.panel->SlotClearAll();
        // Clearing one row signals while the row is still in the model, so a receiver can still
        // read it: row 0 with 3 rows left. Clearing all signals once, with row 0, when the list is
        // already empty.
        QCOMPARE(seen, (QList<QPair<int, int>>{{0, 3}, {0, 0}}));
        QVERIFY(p.panel->GetListView()->isHidden());
        QVERIFY(!p.panel->GetClearAllButton()->isEnabled());
        QCOMPARE(p.Buttons(), QStringLiteral("d-d"));
    }

    void download_data()
    {
        QTest::addColumn<qint64>("recStart");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<int>("mount");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<qint64>("offsetMs");
        QTest::addColumn<qint64>("playMs");
        QTest::addColumn<QString>("name");
        const qint64 rec = 1704096000;  // 2024-01-01 08:00:00 in the client's zone of the test
        // The offset runs from the start of the recording and the play time from the start of the
        // hit, both in milliseconds: 30 seconds in gives 30000, and 42 - 30 = 12 seconds give
        // 12000.
        QTest::newRow("closed hit") << rec << rec + 30 << rec + 42 << 0 << "Lobby" << qint64(30000) << qint64(12000)
                                    << "Lobby";
        QTest::newRow("open hit") << rec << rec + 5 << rec + 6 << 0 << "Lobby" << qint64(5000) << qint64(1000)
                                  << "Lobby";
        QTest::newRow("mounted") << rec << rec << rec + 10 << 7 << "Archive" << qint64(0) << qint64(10000) << "Archive";
        // In the expected name the double dots and the control character are gone and each slash
        // or backslash has become an underscore: "../../etc/" turns into "__etc_".
        QTest::newRow("hostile prefix") << rec << rec + 1 << rec + 2 << 0 << "../../etc/\x01pass..wd\\x"
                                        << qint64(1000) << qint64(1000) << "__etc_passwd_x";
    }
    void download()
    {
        QFETCH(qint64, recStart);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(int, mount);
        QFETCH(QString, prefix);
        QFETCH(qint64, offsetMs);
        QFETCH(qint64, playMs);
        QFETCH(QString, name);
        SSFixtures::Hit hit;
        hit.recordingId = 3005;
        hit.serverId = 3;
        hit.mountId = mount;
        hit.recStart = recStart;
        hit.start = start;
        hit.end = end;
        hit.prefix = prefix;
        QStandardItemModel model;
        // The download is built from a model index, so the row needs a model around it; the model
        // takes ownership of the row.
        model.appendRow(SSFixtures::ResultRow(hit));
        const DownloadInfo info = SSResultRules::BuildDownloadInfo(model.index(0, 0));
        QCOMPARE(info.m_FileType, int(DOWNLOAD_FILE_RECORDING_PART));
        QCOMPARE(info.m_CrvId, 3);
        QCOMPARE(info.m_JsonParams["eventId"].asInt(), 3005);
        QCOMPARE(info.m_JsonParams["mountId"].asInt(), mount);
        // QCOMPARE wants the same type on both sides, and the JSON library's 64-bit integer need
        // not be the same type as qint64.
        QCOMPARE(qint64(info.m_JsonParams["offsetTimeMs"].asInt64()), offsetMs);
        QCOMPARE(qint64(info.m_JsonParams["playTimeMs"].asInt64()), playMs);
        QVERIFY(DownloadInfo::IsPlainFileName(info.m_FileName));
        // Only the beginning of the name is checked, up to the separator; what follows it is left
        // open.
        QVERIFY2(info.m_FileName.startsWith(name + QStringLiteral(" - ")), qPrintable(info.m_FileName));
    }

    void typeTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        // 0 and 7 lie just outside the range 1 to 6 that has texts, and both must give an empty
        // string.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("motion") << 1 << "Motion Detection";
        QTest::newRow("missing") << 2 << "Missing Object";
        QTest::newRow("foreign") << 3 << "Foreign Object";
        QTest::newRow("occlusion") << 4 << "Camera Occlusion";
        QTest::newRow("focus") << 5 << "Focus Lost";
        QTest::newRow("loitering") << 6 << "No-Idle Zone";
        QTest::newRow("7") << 7 << "";
    }
    void typeTexts()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(SSResultRules::DetectTypeText(type), text);
    }

    // The label's box holds text for a search type and nothing for another value.
    void typeLabelPainted()
    {
        SmartSearchResultsListDelegate delegate;
        QStandardItemModel model;
        auto paint = [&](int type) {
            SSFixtures::Hit hit;
            hit.type = type;
            // The previous row is deleted here, so index (0, 0) below is the new hit.
            model.clear();
            model.appendRow(SSFixtures::ResultRow(hit));
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, kWidth, delegate.sizeHint(option, model.index(0, 0)).height());
            QImage image(option.rect.size(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels; without the fill, two pictures could differ
            // where nothing was painted.
            image.fill(Qt::white);
            QPainter painter(&image);
            delegate.paint(&painter, option, model.index(0, 0));
            // Painting must be finished before the picture is read.
            painter.end();
            // Cutting out the label's box keeps other differences in the row out of the
            // comparison. The row starts at (0, 0), so its coordinates are also those of the
            // image.
            return image.copy(SmartSearchResultsListDelegate::GetTypeRect(option.rect));
        };
        // Type 0 has no text and serves as the blank picture: type 1 must differ from it, and the
        // unknown type 9 must match it exactly.
        const QImage none = paint(0);
        QVERIFY(paint(1) != none);
        QCOMPARE(paint(9), none);
    }
};

// The generated main() creates the application object before the tests run, which widgets cannot
// do without.
QTEST_MAIN(TestSSResultsPanel)
#include "tst_SSResultsPanel.moc"
