// The e-map app: the list's rules (sorting with ties, the filter, file sizes, download names,
// the reading of hostile "List" replies, the buttons by selection and rights) and, against the
// simulator, the app window from the registry: the first list, selection kept and asked for
// while a list runs, reloads by action time, deletes (the ids in selection order; a refused one
// says the server's words and reloads), the empty hint by rights.

#include <QtTest>

#include <QLabel>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTreeWidgetItemIterator>
#include <QStandardItemModel>

#include "RecSimSession.h"
#include "SimSignIn.h"
#include "apps/AppRegistrar.h"
#include "apps/emap/EmapAdvWidget.h"
#include "apps/emap/EmapCustomShortcutCreator.h"
#include "apps/emap/EmapEditorWidget.h"
#include "apps/emap/EmapListDefs.h"
#include "apps/emap/EmapListDelegate.h"
#include "apps/emap/EmapListReader.h"
#include "apps/emap/EmapListWidget.h"
#include "apps/emap/EmapPreviewWidget.h"
#include "apps/emap/EmapSortProxyModel.h"
#include "apps/emap/EmapWidget.h"
#include "apps/liveview/LiveviewLayoutEditor.h"
#include "apps/liveview/LiveviewWidget.h"
#include "apps/liveview/layouteditor/LayoutForm.h"
#include "core/VTRYJson.h"
#include "desktop/AppSignaler.h"
#include "desktop/BorvAppFactory.h"
#include "desktop/WindowMgr.h"
#include "desktop/download/DownloadInfo.h"
#include "desktop/taskqueue/TaskQueueMgr.h"
#include "player/emap/EmapCanvas.h"
#include "player/emap/EmapItemWidget.h"
#include "player/emap/EmapViewWidget.h"
#include "player/osd/BorvOsdPanel.h"
#include "player/view/BorvEmapView.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/HostileImages.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/category/BorvCategoryPage.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/interface/ScreenBaseIf.h"
#include "widget/itemview/BorvListView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/srctree/BorvSrcTreeWidget.h"
#include "widget/srctree/SrcTreeRow.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_EmapListSim_ {

// Upper bound, in milliseconds, for each wait on the simulator or the thread pool. The QTRY macros
// and qWaitFor return as soon as their condition holds, so a passing run doesn't spend these 20
// seconds; only a failing one does.
constexpr int kWaitMs = 20000;

// Reads column 0 of the top-level rows in the model's own order. Given the proxy, it therefore
// returns the ids as sorted and filtered; given the source model it would return reply order. A
// row without an id counts as 0.
QList<int> ShownIds(const QAbstractItemModel *model)
{
    QList<int> ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        ids.append(model->index(row, 0).data(EMAP_ROLE_ID).toInt());
    }
    return ids;
}

// Fills the item through EmapListWidget::SetItemData, so the rows carry the same roles as those of
// the real list and the proxy sorts and filters on them. appendRow hands the item to the model,
// which deletes it.
void AddRow(QStandardItemModel *model, int id, const QString &name, int privilege = 1)
{
    EmapListEntry entry;
    entry.id = id;
    entry.name = name;
    entry.privilege = privilege;
    auto *item = new QStandardItem;
    EmapListWidget::SetItemData(item, entry);
    model->appendRow(item);
}

// The session's operation flags ("0" allowed) with 19 and 20 as given.
void SetOperations(bool edit, bool addDelete)
{
    // The string starts with everything allowed, and the two writes below must land inside its 32
    // characters. A flag reads the other way round from the arguments: SetOperations(true, false)
    // leaves '0' at kEdit and puts '1', denied, at kAddDelete.
    QString flags(32, QLatin1Char('0'));
    flags[EmapOper::kEdit] = edit ? QLatin1Char('0') : QLatin1Char('1');
    flags[EmapOper::kAddDelete] = addDelete ? QLatin1Char('0') : QLatin1Char('1');
    // The flags live in the session store, not in a widget. Callers set them before they build the
    // list, so its buttons and its empty hint are worked out from these rights from the start.
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), flags);
}

// Searches all widgets and not just the top-level ones, so a box that is a child of another window
// is found too. allWidgets promises no order: with two boxes open either may be returned, and a
// test that may have two open uses BoxSaying.
BorvMsgWidget *OpenBox()
{
    for (QWidget *top : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(top);
        if (box && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// A PNG file of that many pixels, or only the start of one declaring them (its header).
QString WritePng(const QTemporaryDir &dir, const QString &name, QSize size, bool headerOnly = false)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path reports that the file could not be created.
    if (!file.open(QIODevice::WriteOnly)) {
        return QString();
    }
    // The short form lets a test declare a huge picture without building one: 60000 x 60000 pixels
    // at 4 bytes each would need 14.4 GB in the QImage of the other branch.
    if (headerOnly) {
        // The signature, IHDR, and a short IDAT and IEND: a reader learns the size from the
        // header once it meets the first data chunk.
        const auto chunk = [](const QByteArray &type, const QByteArray &data) {
            // Builds one PNG chunk: the length of the data alone, then type and data, then the
            // checksum, with both numbers written most significant byte first. The 13 data bytes
            // of IHDR give the length bytes 0, 0, 0, 13.
            QByteArray out;
            for (int shift : {24, 16, 8, 0}) {
                out.append(char((data.size() >> shift) & 0xff));
            }
            // The checksum covers the type and the data but not the length, so those two are
            // joined before it is computed.
            const QByteArray body = type + data;
            // The usual CRC-32: it starts with all bits set, takes each byte lowest bit first and
            // is inverted at the end. With a wrong checksum a decoder could reject the chunk as
            // damaged, and the test would then see a different refusal from the one for size.
            quint32 crc = 0xffffffffu;
            for (const char c : body) {
                // Without the cast a byte of 0x80 or more would be sign-extended where char is
                // signed, and would flip the upper 24 bits of the checksum too.
                crc ^= quint8(c);
                for (int bit = 0; bit < 8; ++bit) {
                    // Subtracting the low bit from zero gives a mask: all ones when the bit is
                    // set, zero when it is clear. The polynomial is thus mixed in only for a set
                    // bit, without a branch.
                    crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
                }
            }
            crc ^= 0xffffffffu;
            out.append(body);
            for (int shift : {24, 16, 8, 0}) {
                out.append(char((crc >> shift) & 0xff));
            }
            return out;
        };
        QByteArray ihdr;
        // Width and then height, four bytes each: 60000 is 0xEA60 and is written as 00 00 EA 60.
        for (int v : {size.width(), size.height()}) {
            for (int shift : {24, 16, 8, 0}) {
                ihdr.append(char((v >> shift) & 0xff));
            }
        }
        // The length is given because the bytes include zeros; the constructor that takes only a
        // pointer would stop at the first one and leave IHDR too short. The short IDAT data below
        // ends in a zero and needs its length for the same reason.
        ihdr.append(QByteArray("\x08\x02\x00\x00\x00", 5));
        file.write(QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
                   chunk("IDAT", QByteArray("\x78\x9c\x03\x00", 4)) + chunk("IEND", QByteArray()));
    } else {
        // A real picture of one flat colour. The tests tell such files apart by size and file
        // name, not by content.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        image.save(&file, "PNG");
    }
    return path;
}

// Looks for a box by a part of its text, for moments when another box, such as the question that
// was just answered, may still be visible. Null means that no visible box has the text.
BorvMsgWidget *BoxSaying(const QString &text)
{
    for (QWidget *top : QApplication::allWidgets()) {
        auto *box = qobject_cast<BorvMsgWidget *>(top);
        if (box && box->isVisible() && box->GetMsgLabel()->text().contains(text)) {
            return box;
        }
    }
    return nullptr;
}

// Whether a source list offers a row of that name and kind (shown, its parents too).
bool OfferedIn(BorvSrcListWidget *list, const QString &name, int type)
{
    // The iterator visits hidden rows as well, which is what lets the function tell a filtered row
    // from a shown one. Both a hidden row and an absent one come back as false.
    QTreeWidget *tree = list->GetTree();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(COL_NAME) != name || SrcTreeRow::IntCol(*it, COL_TYPE) != type) {
            continue;
        }
        bool shown = !(*it)->isHidden();
        // isHidden on a tree item tells only about the item itself, so a row below a hidden folder
        // would pass as shown. The walk up to the root catches that; a folder that is merely
        // collapsed does not count as hidden.
        for (QTreeWidgetItem *p = (*it)->parent(); shown && p; p = p->parent()) {
            shown = !p->isHidden();
        }
        // The first row with this name and kind decides. Later rows of the same name and kind are
        // not looked at.
        return shown;
    }
    return false;
}

bool Offered(EmapEditorWidget *editor, const QString &name, int type)
{
    return OfferedIn(editor->GetSrcList(), name, type);
}

// Reads the bottom bar of an editor. The settings tests use a lambda of their own for the same
// chain, since their bar belongs to the tab.
QString StatusText(EmapEditorWidget *editor)
{
    return editor->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

}  // namespace tst_EmapListSim_

using namespace tst_EmapListSim_;

// Qt Test runs the private slots in the order they are declared, and calls init and cleanup around
// each data row. The simulator, the web API object and the task queue last for the whole run,
// while the sign-in, the dialog, the factory and the app windows are made anew for each row. A
// test may therefore change or delete maps on the simulator without undoing it, as long as init
// resets it.
class tst_EmapListSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void sortAndFilter_data();
    void sortAndFilter();
    void fileSizeText_data();
    void fileSizeText();
    void downloadFileName_data();
    void downloadFileName();
    void readsHostileLists_data();
    void readsHostileLists();
    void buttonsBySelectionAndRights_data();
    void buttonsBySelectionAndRights();

    void listFromTheRegistry();
    void picturesAfterTheRows_data();
    void picturesAfterTheRows();
    void editActionOfAnEmapCell_data();
    void editActionOfAnEmapCell();
    void reloadsByActionTime();
    void deleteSendsSelectionOrderAndShowsRefusal();
    void emptyHintByRights_data();
    void emptyHintByRights();
    void failedListSaysSo();
    void refusedListSaysSo();

    void readImageFile_data();
    void readImageFile();
    void saveParams_data();
    void saveParams();
    void addEditorAgainstTheServer();
    void imageReadOffTheGuiThread();
    void editEditorAgainstTheServer();
    void nameTakenMeanwhileIsRefusedOnTheName();
    void savedMapReopensAndIsOffered();
    void editorOpeningSize_data();
    void editorOpeningSize();
    void editOfAMapDeletedMeanwhile();
    void itemDraggedBackOffTheMap();

    void shortcutMembers_data();
    void shortcutMembers();
    void shortcutLaunches_data();
    void shortcutLaunches();
    void settingsTab();
    void refusedSettingsSaveShowsTheServersReason_data();
    void refusedSettingsSaveShowsTheServersReason();

private:
    // The helpers below are declared as plain private methods and not as slots; otherwise Qt Test
    // would take them for tests and run those without arguments.
    EmapWidget *OpenApp();
    // The app opened on its list, map id selected and its editor opened and loaded; null if not.
    EmapEditorWidget *OpenEditorOf(int id);
    // Counts the e-map requests of that method in the simulator's log. Tests that compare the
    // result with a fixed number depend on each row starting with a fresh log; the others take the
    // count first and compare the difference.
    int Calls(const char *method);
    // The parameters of the latest such request, or a null value when there was none.
    Json::Value LastParams(const char *method);
    // Gives a map of the list a picture of one colour, 320 x 240.
    bool SetListPicture(int id, const QColor &colour);

    // Started once in initTestCase and reset in init. It outlives all the app windows and is
    // stopped last.
    SimServer m_sim;
    // Owned by the test: created in init, deleted in cleanup, null in between. Its screen 0 is the
    // place where OpenApp creates the window.
    FakeMainDialog *m_dialog = nullptr;
};

void tst_EmapListSim::initTestCase()
{
    // A failed check here keeps Qt Test from running any test function, so the tests can take the
    // environment, the simulator and the stores as given.
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
    TaskQueueMgr::CreateInstance();
    AppSignaler::CreateInstance();
}

void tst_EmapListSim::cleanupTestCase()
{
    // The web API object goes while the simulator still runs, so the client side is never left
    // with a server that has stopped.
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

void tst_EmapListSim::init()
{
    // The client's stores and the simulator are both put back before signing in. If only one were,
    // the client would hold records of the row before that the server no longer has, or the other
    // way round.
    GlobalStore::Reset();
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim, QStringLiteral("admin")));
    // The session's class, as the user-info reply of a full sign-in sets it.
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    GlobalStore::GetServerList()->RetranslateUi();
    // One screen of 1400 x 900. editorOpeningSize depends on it being roomy enough for the editor
    // to open larger than its least size.
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
    // The factory is installed before the apps register and before any test calls CreateApp.
    // OpenApp gets its window by the id APP_EMAP alone, so a missing registration shows up as a
    // null app.
    BorvAppFactory::Install();
    AppRegistrar::RegisterAll();
    WindowMgr::GetInstance()->SlotActivatePendingApp();
}

void tst_EmapListSim::cleanup()
{
    // Takes things down from the outside in: open boxes, the task queue, the app windows, then the
    // factory and the masks, and last the dialog on whose screen the windows were created.
    // Deleting the dialog first would leave those windows without their screen.
    DropMsgBoxes();
    TaskQueueMgr::GetInstance()->SlotStop();
    WindowMgr::FreeInstance();
    BorvAppFactory::Uninstall();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
    // No event loop runs between two rows, so objects given to deleteLater would live on into the
    // next one. Asking for the DeferredDelete events by type deletes them now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

EmapWidget *tst_EmapListSim::OpenApp()
{
    // Null when the factory makes no window or one of another class, since qobject_cast accepts
    // both cases. The window belongs to the window manager: cleanup ends it with FreeInstance and
    // no test deletes it.
    return qobject_cast<EmapWidget *>(
        WindowMgr::GetInstance()->CreateApp(m_dialog->GetScreen(0), APP_EMAP, 0, nullptr));
}

EmapEditorWidget *tst_EmapListSim::OpenEditorOf(int id)
{
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    // The selection is asked for before the list has arrived; the list keeps the id and applies it
    // when the rows come. The wait for exactly three maps ties this helper to a freshly reset
    // simulator.
    QMetaObject::invokeMethod(app, "SwitchToListTabAndSelectItem", Q_ARG(int, id));
    if (!QTest::qWaitFor([list] { return list->GetTotal() == 3; }, kWaitMs)) {
        return nullptr;
    }
    list->SlotEdit();
    // A QPointer, because the editor can be deleted while the event loop runs inside the wait. The
    // condition checks it each time before asking whether it still loads.
    QPointer<EmapEditorWidget> editor = list->GetEditor(id);
    if (!QTest::qWaitFor([editor] { return editor && !editor->IsLoading(); }, kWaitMs)) {
        return nullptr;
    }
    return editor;
}

int tst_EmapListSim::Calls(const char *method)
{
    int n = 0;
    for (const Json::Value &entry : m_sim.Log()) {
        // Both names are compared, since a method name such as "List" may occur in other APIs of
        // the same log.
        if (entry["api"].asString() == "BORV.Vantory.Emap" && entry["api_method"].asString() == method) {
            ++n;
        }
    }
    return n;
}

Json::Value tst_EmapListSim::LastParams(const char *method)
{
    // Stays null when the method was never called. Reading a member of it then gives an empty
    // value, so the comparison in the test fails instead of the test crashing.
    Json::Value last;
    for (const Json::Value &entry : m_sim.Log()) {
        if (entry["api"].asString() == "BORV.Vantory.Emap" && entry["api_method"].asString() == method) {
            last = entry["params"];
        }
    }
    return last;
}

bool tst_EmapListSim::SetListPicture(int id, const QColor &colour)
{
    // QColor::name gives the #rrggbb form, so QColor(200, 40, 40) is sent as #c82828. The result
    // is the simulator's own success flag, which the callers check before they rely on the
    // picture.
    Json::Value body;
    body["id"] = id;
    body["list"] = true;
    body["image"]["width"] = 320;
    body["image"]["height"] = 240;
    body["image"]["floor"] = colour.name().toStdString();
    return m_sim.Control("POST", QStringLiteral("/__sim/emap/change"), body)["success"].asBool();
}

// ---- rules ---------------------------------------------------------------------------------------

void tst_EmapListSim::sortAndFilter_data()
{
    // The key is cast to EMAP_SORT_KEY, where 0 sorts by name and 1 by creation, and an order of 1
    // means descending. Creation order is the order of the ids: the reply order 5, 2, 9, 1 becomes
    // 1, 2, 5, 9.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("shown");
    // Rows in reply order: 5 "apple", 2 "Banana", 9 "Apple", 1 "cherry".
    QTest::newRow("name ascending, equal names in reply order") << 0 << 0 << QString() << QList<int>{5, 9, 2, 1};
    // Descending is not the ascending list reversed, which would end in 9, 5. "apple" and "Apple"
    // are equal without regard to case, and equal names stay in reply order in both directions.
    QTest::newRow("name descending, equal names in reply order") << 0 << 1 << QString() << QList<int>{1, 2, 5, 9};
    QTest::newRow("creation ascending") << 1 << 0 << QString() << QList<int>{1, 2, 5, 9};
    QTest::newRow("creation descending") << 1 << 1 << QString() << QList<int>{9, 5, 2, 1};
    QTest::newRow("filter any case") << 0 << 0 << QStringLiteral("APP") << QList<int>{5, 9};
    // The filter matches anywhere in the name: "an" occurs inside "Banana" and in none of the
    // other three names.
    QTest::newRow("filter inside the name") << 1 << 1 << QStringLiteral("an") << QList<int>{2};
    QTest::newRow("filter without match") << 0 << 0 << QStringLiteral("pear") << QList<int>{};
}

void tst_EmapListSim::sortAndFilter()
{
    QFETCH(int, key);
    QFETCH(int, order);
    QFETCH(QString, filter);
    QFETCH(QList<int>, shown);
    // Declared before the proxy, so the proxy is destroyed first and never refers to a model that
    // is gone. The rows are added after setSourceModel and reach the proxy as insertions.
    QStandardItemModel model;
    EmapSortProxyModel proxy(nullptr);
    proxy.setSourceModel(&model);
    AddRow(&model, 5, QStringLiteral("apple"));
    AddRow(&model, 2, QStringLiteral("Banana"));
    AddRow(&model, 9, QStringLiteral("Apple"));
    AddRow(&model, 1, QStringLiteral("cherry"));
    proxy.SetSortKey(EMAP_SORT_KEY(key));
    proxy.SetSortOrder(order == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
    proxy.SetFilterText(filter);
    QCOMPARE(ShownIds(&proxy), shown);
}

void tst_EmapListSim::fileSizeText_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QString>("text");
    // Sizes are shown in units of 1024 bytes, rounded to the nearest: 1536 / 1024 is 1.5 and
    // becomes 2, 511 falls just short of a half and becomes 0, and 512 is exactly a half and
    // becomes 1.
    QTest::newRow("1536 bytes") << 1536 << QStringLiteral("2 KB");
    QTest::newRow("511 bytes") << 511 << QStringLiteral("0 KB");
    QTest::newRow("half a KB rounds up") << 512 << QStringLiteral("1 KB");
    // Close below the largest int, 2147483647, so a calculation that multiplies the bytes first
    // would overflow. 2000000000 / 1024 is exactly 1953125.
    QTest::newRow("large") << 2000000000 << QStringLiteral("1953125 KB");
}

void tst_EmapListSim::fileSizeText()
{
    QFETCH(int, bytes);
    QFETCH(QString, text);
    QCOMPARE(EmapListDelegate::FileSizeText(bytes), text);
}

void tst_EmapListSim::downloadFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    // The download takes the map's name and adds only the suffix of the server's file name.
    // Without a usable suffix the dot remains, as the next row expects.
    QTest::newRow("name and suffix") << QStringLiteral("Floor 1") << QStringLiteral("map.png")
                                     << QStringLiteral("Floor 1.png");
    QTest::newRow("no file name") << QStringLiteral("Floor 1") << QString() << QStringLiteral("Floor 1.");
    // Everything after the last dot would be "/etc/passwd", and adding it would turn the name into
    // a path. The part after the last separator has no dot, so there is no suffix.
    QTest::newRow("a path as the server's file name") << QStringLiteral("Floor 1")
                                                      << QStringLiteral("../../etc/passwd")
                                                      << QStringLiteral("Floor 1.");
    QTest::newRow("a dot in a folder of the path") << QStringLiteral("Plan") << QStringLiteral("a.b/c")
                                                   << QStringLiteral("Plan.");
    // Separators of both kinds and the leading dots are removed from the map's name. The suffix
    // keeps its letter case.
    QTest::newRow("separators in the name") << QStringLiteral("../up/and\\away") << QStringLiteral("x.JPG")
                                            << QStringLiteral("upandaway.JPG");
}

void tst_EmapListSim::downloadFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    const QString made = EmapListWidget::DownloadFileName(name, fileName);
    QCOMPARE(made, expected);
    // Checked for each row as well as the exact text: whatever the server sends, the result has to
    // be a bare file name, because it names a file written on the user's disk.
    QVERIFY(DownloadInfo::IsPlainFileName(made));
}

void tst_EmapListSim::readsHostileLists_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("rows");  // "id name file format WxH size privilege image"
    // Members that are absent read as empty text or 0. Empty fields still keep their separating
    // spaces, which is why three spaces stand between the name and 0x0.
    QTest::newRow("fewer records than total") << QStringLiteral(R"({"total": 5, "emap": [{"id": 3, "name": "A"}]})")
                                             << QStringList{QStringLiteral("3 A   0x0 0 0 none")};
    // The total limits the rows: with a total of 1 the second record is not read. In the row above
    // the total is larger than the array, and there the array's end is the limit.
    QTest::newRow("total below the records")
        << QStringLiteral(R"({"total": 1, "emap": [{"id": 3}, {"id": 4}]})") << QStringList{QStringLiteral("3    0x0 0 0 none")};
    // An absent total counts as 0, so the record beside it is not read.
    QTest::newRow("no total") << QStringLiteral(R"({"emap": [{"id": 3}]})") << QStringList{};
    QTest::newRow("no array") << QStringLiteral(R"({"total": 2, "emap": {"id": 3}})") << QStringList{};
    // The number and the null are no records and give no rows. In the third record each member of
    // the wrong type falls back to its default: the id "3" becomes 0, the name 5 becomes empty and
    // the width 10.5 becomes 0, while the height 20 is kept. The format SVG comes from the file
    // name's suffix.
    QTest::newRow("records of other types")
        << QStringLiteral(R"({"total": 3, "emap": [7, null, {"id": "3", "name": 5, "filename": "p.svg",
                             "imgWidth": 10.5, "imgHeight": 20, "filesize": "9", "privilege": true}]})")
        << QStringList{QStringLiteral("0  p.svg SVG 0x20 0 0 none")};
    // The 1x1 is the size of the decoded picture. The width and height of the record are absent
    // and stay 0x0, so the two sizes are shown to be independent.
    QTest::newRow("an image")
        << QStringLiteral(R"({"total": 1, "emap": [{"id": 8, "name": "B", "filename": "dir/b.png", "filesize": 67,
                             "imageData": "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg=="}]})")
        << QStringList{QStringLiteral("8 B dir/b.png PNG 0x0 67 0 1x1")};
}

void tst_EmapListSim::readsHostileLists()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, rows);
    Json::Value data;
    // Parse returns 0 on success. A row whose text is no valid JSON would fail here and not count
    // as an empty list.
    QCOMPARE(VTRYJson::Parse(reply.toStdString(), data), 0);
    QStringList read;
    for (const EmapListEntry &e : EmapListReader::ReadList(data)) {
        // The picture is read apart from the record, from the bytes the record kept.
        const QImage thumb = EmapListReader::ReadThumb(e.imageBytes);
        read << QStringLiteral("%1 %2 %3 %4 %5x%6 %7 %8 %9")
                    .arg(e.id)
                    .arg(e.name, e.fileName, e.format)
                    .arg(e.width)
                    .arg(e.height)
                    .arg(e.fileSize)
                    .arg(e.privilege)
                    .arg(thumb.isNull() ? QStringLiteral("none")
                                        : QStringLiteral("%1x%2").arg(thumb.width()).arg(thumb.height()));
        // ReadList sets the flag and ReadThumb sees only the bytes, so the two have to agree
        // without knowing of each other. A record with no picture at all counts as failed too.
        QCOMPARE(e.imageFailed, thumb.isNull());
        // ReadList leaves the picture undecoded. This is what allows the rows to be shown before
        // the costly decoding runs elsewhere.
        QVERIFY(e.thumb.isNull());
    }
    QCOMPARE(read, rows);
}

void tst_EmapListSim::buttonsBySelectionAndRights_data()
{
    // The rows together spell out the rule. Add and delete follow operation 20, and delete also
    // needs a selection. Download needs exactly one map. Edit needs exactly one as well, and then
    // a manager goes by operation 19 and a spectator by the map's own privilege, while the
    // administrator may edit even a map marked as not editable.
    QTest::addColumn<int>("userPriv");  // 1 administrator, 2 manager, 4 spectator
    QTest::addColumn<bool>("oper19");
    QTest::addColumn<bool>("oper20");
    QTest::addColumn<QList<int>>("select");  // rows of the list: 0 editable, 1 not
    QTest::addColumn<QString>("enabled");    // of add, delete, edit, download
    QTest::newRow("nothing selected") << 1 << true << true << QList<int>{} << QStringLiteral("add");
    QTest::newRow("one, administrator") << 1 << true << true << QList<int>{1}
                                        << QStringLiteral("add delete edit download");
    QTest::newRow("one, manager without 19") << 2 << false << true << QList<int>{0}
                                             << QStringLiteral("add delete download");
    QTest::newRow("one, manager without 20") << 2 << true << false << QList<int>{1}
                                             << QStringLiteral("edit download");
    QTest::newRow("one, spectator, editable map") << 4 << false << false << QList<int>{0}
                                                  << QStringLiteral("edit download");
    QTest::newRow("one, spectator, map not editable") << 4 << true << true << QList<int>{1}
                                                      << QStringLiteral("add delete download");
    QTest::newRow("two") << 1 << true << true << QList<int>{0, 1} << QStringLiteral("add delete");
}

void tst_EmapListSim::buttonsBySelectionAndRights()
{
    QFETCH(int, userPriv);
    QFETCH(bool, oper19);
    QFETCH(bool, oper20);
    QFETCH(QList<int>, select);
    QFETCH(QString, enabled);
    GlobalStore::GetGlobalInfo()->SetUserPriv(userPriv);
    // The user class and the flags are set before the widget is built, as the buttons are computed
    // from both.
    SetOperations(oper19, oper20);
    EmapListWidget list(nullptr);
    // The rows as a reply fills them (the request made by the constructor is not waited for).
    QVector<EmapListEntry> entries(2);
    entries[0].id = 4;
    entries[0].name = QStringLiteral("A");
    entries[0].privilege = 1;
    entries[1].id = 6;
    entries[1].name = QStringLiteral("B");
    entries[1].privilege = 0;
    list.LoadListCallback(true, entries, Json::Value(), QSharedPointer<Destructible>());
    QItemSelectionModel *selection = list.GetListView()->selectionModel();
    // Filling the list may leave a row selected. Clearing it makes the selection exactly the one
    // the data row names, including none at all.
    selection->clearSelection();
    for (int row : select) {
        // The view works on the proxy, so the indexes must come from there. The names A and B sort
        // into the order of the entries, which keeps row 0 the editable map.
        selection->select(list.GetProxy()->index(row, 0), QItemSelectionModel::Select);
    }
    QStringList on;
    // The names are tried in a fixed order, so the joined text can be compared directly with the
    // expected column.
    for (const char *name : {"add", "delete", "edit", "download"}) {
        if (list.GetButton(QLatin1String(name))->isEnabled()) {
            on << QLatin1String(name);
        }
    }
    QCOMPARE(on.join(QLatin1Char(' ')), enabled);
}

// ---- against the simulator -----------------------------------------------------------------------

void tst_EmapListSim::listFromTheRegistry()
{
    EmapWidget *app = OpenApp();
    QVERIFY(app);
    // Asked for while the first list runs: made current when it arrives.
    QMetaObject::invokeMethod(app, "SwitchToListTabAndSelectItem", Q_ARG(int, 2));
    EmapListWidget *list = app->GetListTab();
    // The id waits here until the rows arrive. After it has been applied the value goes back to
    // -1, which stands for no pending selection.
    QCOMPARE(list->GetPendingSelection(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    // Sorted by name, while GetEmapNameList further down returns the same maps in reply order:
    // Site, Hall, Annex.
    QCOMPARE(ShownIds(list->GetProxy()), (QList<int>{3, 2, 1}));  // Annex, Hall, Site
    QCOMPARE(list->GetListView()->currentIndex().data(EMAP_ROLE_ID).toInt(), 2);
    QCOMPARE(list->GetPendingSelection(), -1);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetThumbsPending(), 0, kWaitMs);
    const QModelIndex hall = list->GetListView()->currentIndex();
    QCOMPARE(hall.data(EMAP_ROLE_FORMAT).toString(), QStringLiteral("PNG"));
    QCOMPARE(EmapListDelegate::ResolutionText(hall), QStringLiteral("320x240"));
    // Read at the size its row draws it over (the icon inside its border), not larger.
    const Skin *skin = GetSkinInstance();
    const int border = skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_BORDER_WIDTH);
    const QSize drawn(skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_WIDTH) - 2 * border,
                      skin->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ICON_HEIGHT) - 2 * border);
    const qreal ratio = qMax<qreal>(1.0, list->devicePixelRatioF());
    // Rounded up, so the picture is never smaller than the area it covers on a scaled screen: at a
    // ratio of 1.5 a side of 45 needs 67.5 and therefore 68 pixels.
    QCOMPARE(hall.data(Qt::DecorationRole).value<QPixmap>().size(),
             QSize(qCeil(drawn.width() * ratio), qCeil(drawn.height() * ratio)));
    QCOMPARE(list->GetEmapNameList(), (QList<QString>{QStringLiteral("Site"), QStringLiteral("Hall"),
                                                      QStringLiteral("Annex")}));
    const Json::Value params = LastParams("List");
    // asString turns a JSON boolean into the word as well, so this holds whether the value is sent
    // as text or as a boolean. The pictures come with the list, the items on the maps do not.
    QCOMPARE(params["includeImage"].asString(), std::string("true"));
    QCOMPARE(params["includeItems"].asString(), std::string("false"));
    QCOMPARE(list->GetShown(), EmapListWidget::SHOWN_LIST);
    list->GetFilterBar()->setText(QStringLiteral("zzz"));
    // A filter that hides every row has a state of its own, apart from a list that holds no maps.
    // The total doesn't change, so the rows are back as soon as the filter matches again.
    QCOMPARE(list->GetShown(), EmapListWidget::SHOWN_NO_MATCH);
    list->GetFilterBar()->setText(QStringLiteral("HA"));
    QCOMPARE(ShownIds(list->GetProxy()), (QList<int>{2}));
}

void tst_EmapListSim::picturesAfterTheRows_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing") << QString();
    QTest::newRow("a map's picture changed, the list reloaded") << QStringLiteral("changed");
    QTest::newRow("a map deleted") << QStringLiteral("deleted");
}

void tst_EmapListSim::picturesAfterTheRows()
{
    QFETCH(QString, meanwhile);
    // Each map of the list its own picture, a floor of one colour.
    QMap<int, QColor> colours{{1, QColor(200, 40, 40)}, {2, QColor(40, 160, 40)}, {3, QColor(40, 40, 200)}};
    // The pictures are in place before the app opens, so the very first reply already carries
    // them.
    for (auto it = colours.cbegin(); it != colours.cend(); ++it) {
        QVERIFY(SetListPicture(it.key(), it.value()));
    }
    // The pictures are read on a pool held back until the rows have been looked at.
    QThreadPool pool;
    // One thread, and the first task blocks it on the semaphore. All picture jobs started later
    // queue up behind it, which gives the test full control over when they run.
    pool.setMaxThreadCount(1);
    QSemaphore gate;
    pool.start([&gate] { gate.acquire(); });
    // Covers the early return of a failed check: without the release the pool's destructor would
    // wait forever for the blocked task. The guard is declared after the pool and the gate and so
    // runs before either is destroyed. On the normal path the gate is released twice, which merely
    // raises its count.
    auto release = qScopeGuard([&] {
        gate.release();
        pool.waitForDone();
    });
    EmapWidget *app = OpenApp();
    QVERIFY(app);
    app->show();
    EmapListWidget *list = app->GetListTab();
    // Set before the event loop has run, so the first reply finds this pool and no picture is read
    // on another one.
    list->SetThumbPool(&pool);
    // The colour of the middle pixel identifies a picture, since each is one flat colour and stays
    // so when scaled. A row without a picture gives an invalid QColor, which equals none of the
    // expected ones.
    auto centre = [](const QModelIndex &index) {
        const QImage image = index.data(Qt::DecorationRole).value<QPixmap>().toImage();
        return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    // Every picture set on a row, with the map the row held then.
    QList<QPair<int, QColor>> set;
    // Watches the source model and not the proxy, so a filtered or re-sorted view can't hide a
    // change. The id is read at the moment of the change: a picture put on the wrong row is
    // recorded even if a later one covers it.
    connect(list->GetModel(), &QAbstractItemModel::dataChanged, list,
            [&](const QModelIndex &from, const QModelIndex &to, const QVector<int> &roles) {
                // By Qt's convention an empty list of roles means that any of them may have
                // changed, so it must not be skipped.
                if (!roles.isEmpty() && !roles.contains(Qt::DecorationRole)) {
                    return;
                }
                for (int row = from.row(); row <= to.row(); ++row) {
                    const QModelIndex index = from.sibling(row, 0);
                    set.append({index.data(EMAP_ROLE_ID).toInt(), centre(index)});
                }
            });
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    // The rows are in before their pictures: each draws an empty frame meanwhile.
    QStandardItemModel *model = list->GetModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY2(!model->index(row, 0).data(Qt::DecorationRole).isValid(), qPrintable(QString::number(row)));
    }
    QCOMPARE(list->GetThumbsPending(), 3);
    const int lists = Calls("List");
    if (meanwhile == QLatin1String("changed")) {
        colours[2] = QColor(230, 200, 40);
        QVERIFY(SetListPicture(2, colours[2]));
        // The three jobs of the first load are still queued when the list is reloaded. Their
        // results then belong to rows that have been replaced, and the old green picture of map 2
        // must not reach the new row.
        list->SlotRefresh();
    } else if (meanwhile == QLatin1String("deleted")) {
        // Found by id because its row depends on the sorting. It is map 3, whose picture job is
        // still waiting when the map is deleted.
        const QModelIndexList annex = list->GetProxy()->match(list->GetProxy()->index(0, 0), EMAP_ROLE_ID, 3, 1,
                                                              Qt::MatchExactly);
        QCOMPARE(annex.size(), 1);
        list->GetListView()->selectionModel()->select(annex.first(), QItemSelectionModel::ClearAndSelect);
        list->SlotDelete();
        // From here on the expected colours describe the list after the delete: two maps, and for
        // id 3 an invalid colour that no picture can match.
        colours.remove(3);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading() && Calls("List") == lists + (meanwhile.isEmpty() ? 0 : 1), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), colours.size(), kWaitMs);
    // Opened only once the reload is complete, so the old jobs are certain to finish after the
    // rows have changed. Opened earlier, the test would pass or fail by timing.
    gate.release();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetThumbsPending(), 0, kWaitMs);
    // Each row shows its own map's picture, read at its drawn size; none was ever given the
    // picture of a row gone.
    const QSize drawn = EmapListDelegate::ThumbSize(list->devicePixelRatioF());
    QCOMPARE(model->rowCount(), colours.size());
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const int id = index.data(EMAP_ROLE_ID).toInt();
        QCOMPARE(centre(index), colours.value(id));
        QCOMPARE(index.data(Qt::DecorationRole).value<QPixmap>().size(), drawn);
    }
    for (const auto &picture : qAsConst(set)) {
        QVERIFY2(picture.second == colours.value(picture.first),
                 qPrintable(QStringLiteral("map %1 given %2").arg(picture.first).arg(picture.second.name())));
    }
    // Exactly one picture was set for each remaining map. A larger count would mean that a result
    // of the earlier load was applied as well.
    QCOMPARE(set.size(), colours.size());
    // Loaded again with the same files, the rows keep their pictures: none is read again.
    list->SlotRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), kWaitMs);
    // The count is already 0 when the reload ends, without a wait, and the number of recorded
    // pictures below hasn't grown. Both would differ if the unchanged files were decoded again.
    QCOMPARE(list->GetThumbsPending(), 0);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        QCOMPARE(centre(index), colours.value(index.data(EMAP_ROLE_ID).toInt()));
    }
    QCOMPARE(set.size(), colours.size());
}

void tst_EmapListSim::editActionOfAnEmapCell_data()
{
    QTest::addColumn<bool>("listLoaded");
    QTest::addColumn<int>("emapId");
    QTest::newRow("list in") << true << 1;
    QTest::newRow("list still loading") << false << 2;
}

// A live-view e-map cell's Edit action reaches the open e-map app, which shows that map's row
// in its list (kept until the list arrives), and makes no second app.
void tst_EmapListSim::editActionOfAnEmapCell()
{
    QFETCH(bool, listLoaded);
    QFETCH(int, emapId);
    EmapWidget *app = OpenApp();
    QVERIFY(app);
    EmapListWidget *list = app->GetListTab();
    if (listLoaded) {
        QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
        // Makes sure the map is not the current one beforehand; otherwise the test would pass
        // although the Edit action did nothing.
        QVERIFY(list->GetListView()->currentIndex().data(EMAP_ROLE_ID).toInt() != emapId);
    }
    // The cell has no parent and belongs to the unique_ptr, which deletes it on every way out of
    // the test.
    std::unique_ptr<BorvBaseView> view(BorvBaseView::CreateView(VIEW_TYPE_EMAP, nullptr));
    auto *cell = qobject_cast<BorvEmapView *>(view.get());
    QVERIFY(cell);
    sMediaInfo info;
    info.itemType = LAYOUT_ITEM_EMAP;
    info.lvInfo.itemId = emapId;
    // Gives the cell its map id. The Edit signal carries no id of its own, so the app can learn
    // only from the cell which map is meant.
    cell->PlayVideo(info);
    emit cell->GetOsdPanel()->SigEmapEdit();
    QCOMPARE(WindowMgr::GetInstance()->RetrieveAppListByType(APP_EMAP, 0).size(), 1);
    // The test doesn't show the window itself, unlike most of the others.
    QVERIFY(app->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(list->GetListView()->currentIndex().data(EMAP_ROLE_ID).toInt(), emapId, kWaitMs);
    QCOMPARE(list->GetPendingSelection(), -1);
}

void tst_EmapListSim::reloadsByActionTime()
{
    EmapWidget *app = OpenApp();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    selection->clearSelection();
    selection->select(list->GetProxy()->index(0, 0), QItemSelectionModel::Select);  // Annex (3)
    const int before = Calls("List");
    // Deletes the selected map directly; the question comes from SlotConfirmDelete, which the next
    // test covers.
    list->SlotDelete();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 2, kWaitMs);
    // The time of the list's own action is the threshold for later events. Events at own and own -
    // 1 are dropped because the reload after the delete already shows their effect; own + 1 is
    // news from someone else.
    const int own = list->GetLastActionTime();
    QVERIFY(own > 0);
    QCOMPARE(Calls("List"), before + 1);
    // The server's event for that same delete (and older ones) reloads nothing; a later one and a
    // camera change do.
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("3"), own);
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("3"), own - 1);
    QVERIFY(!list->IsLoading());
    emit TaskQueueMgr::GetInstance()->SigUpdateEmap(QStringLiteral("3"), own + 1);
    QVERIFY(list->IsLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), kWaitMs);
    // A camera change carries the time 0, which is older than the delete, and still reloads: only
    // e-map events are compared with the action time.
    emit TaskQueueMgr::GetInstance()->SigUpdateCamera(QStringLiteral("1"), 0);
    QVERIFY(list->IsLoading());
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), kWaitMs);
    // One request came from the delete, one from the later event and one from the camera change,
    // which makes three. The two ignored events added none.
    QCOMPARE(Calls("List"), before + 3);
}

void tst_EmapListSim::deleteSendsSelectionOrderAndShowsRefusal()
{
    EmapWidget *app = OpenApp();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    // Hall (2), then Annex (3): the ids go in the order they were selected.
    QItemSelectionModel *selection = list->GetListView()->selectionModel();
    selection->clearSelection();
    // Row 1 is selected before row 0, so the two orders differ: by selection the ids are "2,3", by
    // row they would be "3,2".
    selection->select(list->GetProxy()->index(1, 0), QItemSelectionModel::Select);
    selection->select(list->GetProxy()->index(0, 0), QItemSelectionModel::Select);
    QVERIFY(list->GetButton(QStringLiteral("delete"))->isEnabled());
    Json::Value fail(Json::objectValue);
    fail["method"] = "Delete";
    fail["code"] = 419;
    // Makes the simulator refuse a call of this method with the given code. One refusal answers
    // one call: in the settings tests the same save succeeds on the second try.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/emap/fail"), fail)["success"].asBool());
    const int lists = Calls("List");
    list->SlotConfirmDelete();
    BorvMsgWidget *ask = OpenBox();
    QVERIFY(ask);
    QVERIFY(ask->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::emap_delete_confirm)));
    emit ask->SigYesClicked();
    // The refused delete must reload as well, since the client can't tell which maps the server
    // still has.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("List") == lists + 1 && !list->IsLoading(), kWaitMs);
    QCOMPARE(QString::fromStdString(LastParams("Delete")["emapIds"].asString()), QStringLiteral("2,3"));
    // Refused: the server's words, and the list as the server still has it.
    QTRY_VERIFY(BoxSaying(StrTable::LoadStr(StrTable::vtry_common_common_name_repetition)));
    QCOMPARE(list->GetTotal(), 3);
    // A refused delete leaves no action time, so later events of the server are not mistaken for
    // an echo of it.
    QCOMPARE(list->GetLastActionTime(), 0);
}

void tst_EmapListSim::emptyHintByRights_data()
{
    QTest::addColumn<bool>("addDelete");
    QTest::addColumn<bool>("link");
    QTest::newRow("may add") << true << true;
    QTest::newRow("may not add") << false << false;
}

void tst_EmapListSim::emptyHintByRights()
{
    QFETCH(bool, addDelete);
    QFETCH(bool, link);
    Json::Value params(Json::objectValue);
    params["emapIds"] = "1,2,3";
    // The maps are removed on the simulator before the app opens, so the first reply is already
    // empty and no earlier rows are involved.
    for (int id = 1; id <= 3; ++id) {
        Json::Value body(Json::objectValue);
        body["kind"] = "emap";
        body["delete"] = id;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    }
    SetOperations(true, addDelete);
    EmapWidget *app = OpenApp();
    EmapListWidget *list = app->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), kWaitMs);
    QCOMPARE(list->GetTotal(), 0);
    QCOMPARE(list->GetShown(), EmapListWidget::SHOWN_EMPTY);
    const QString text = list->GetEmptyHint()->GetText();
    // Only a user who may add gets the link in the hint. Without the right the plain text is
    // shown, so there is no link to an action that the add button denies.
    QCOMPARE(text.contains(QLatin1String("#EMAP_ADD")), link);
    if (!link) {
        QCOMPARE(text, StrTable::LoadStr(StrTable::emap_no_emap_available));
    }
    for (const char *name : {"delete", "edit", "download"}) {
        QVERIFY2(!list->GetButton(QLatin1String(name))->isEnabled(), name);
    }
    QCOMPARE(list->GetButton(QStringLiteral("add"))->isEnabled(), addDelete);
    QVERIFY(!list->GetFilterBar()->isEnabled());
}

void tst_EmapListSim::failedListSaysSo()
{
    Json::Value fail(Json::objectValue);
    fail["method"] = "List";
    fail["code"] = 105;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/emap/fail"), fail)["success"].asBool());
    EmapWidget *app = OpenApp();
    EmapListWidget *list = app->GetListTab();
    QTRY_VERIFY_WITH_TIMEOUT(!list->IsLoading(), kWaitMs);
    // A failed load uses the same place as an empty list; the failure text is what tells the two
    // apart.
    QCOMPARE(list->GetShown(), EmapListWidget::SHOWN_EMPTY);
    QVERIFY(!list->GetFailureText().isEmpty());
    QCOMPARE(list->GetEmptyHint()->GetText(), list->GetFailureText());
    // The page bar's refresh asks again; the list and the usual hint come back.
    list->SlotRefresh();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    // The text has to go on success. If it stayed, a list that becomes empty later would show an
    // old failure.
    QVERIFY(list->GetFailureText().isEmpty());
    QCOMPARE(list->GetShown(), EmapListWidget::SHOWN_LIST);
}

// A list larger than the client reads: none of it is shown, the rows of an earlier load go too,
// and the list's place says so in the words every list uses.
void tst_EmapListSim::refusedListSaysSo()
{
    EmapWidget *app = OpenApp();
    EmapListWidget *list = app->GetListTab();
    // A good load comes first, so that there are rows which the refused one has to remove.
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    Json::Value hostile;
    QCOMPARE(VTRYJson::Parse(R"({"oversize_every": 1, "oversize_mb": 33, "deep_every": 0, "mutate": 0,
                                  "push_interval_ms": 3600000})",
                             hostile),
             0);
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/hostile"), hostile)["success"].asBool());
    list->SlotRefresh();
    // Waits up to a minute, three times the usual bound, because the oversized reply must first be
    // made and sent.
    QTRY_VERIFY_WITH_TIMEOUT(!list->GetFailureText().isEmpty() && !list->IsLoading(), 60000);
    QCOMPARE(list->GetTotal(), 0);
    QCOMPARE(list->GetPage()->GetStackIndex(), 0);
    QCOMPARE(list->GetEmptyHint()->GetText(), StrTable::LoadStr(StrTable::list_refused_note));
    Json::Value off(Json::objectValue);
    off["off"] = true;
    // Switched off again so the simulator goes back to its normal replies.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/hostile"), off)["success"].asBool());
}

// ---- the editor ----------------------------------------------------------------------------------

void tst_EmapListSim::readImageFile_data()
{
    // The results are stored as int, and the test casts the returned value in the same way, so the
    // enum needs no registration as a metatype.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("result");
    QTest::newRow("a picture") << "png" << int(EmapEditorWidget::IMAGE_FILE_OK);
    QTest::newRow("no such file") << "missing" << int(EmapEditorWidget::IMAGE_FILE_UNREADABLE);
    QTest::newRow("no picture") << "text" << int(EmapEditorWidget::IMAGE_FILE_NOT_IMAGE);
    QTest::newRow("a header declaring 60000 x 60000") << "huge" << int(EmapEditorWidget::IMAGE_FILE_TOO_LARGE);
    QTest::newRow("a file past the byte bound") << "long" << int(EmapEditorWidget::IMAGE_FILE_TOO_LARGE);
    // A small frame on a screen the decoder would allocate whole: refused before it is decoded.
    QTest::newRow("a GIF frame on a 16383x16383 screen") << "gif" << int(EmapEditorWidget::IMAGE_FILE_TOO_LARGE);
}

void tst_EmapListSim::readImageFile()
{
    QFETCH(QString, kind);
    QFETCH(int, result);
    QTemporaryDir dir;
    // This file is never created, and the "missing" case uses the path as it is. The "text" and
    // "long" cases write to the same path, so their .png suffix says nothing true about the
    // content: the bytes must decide.
    QString path = dir.filePath(QStringLiteral("none.png"));
    if (kind == QLatin1String("png")) {
        path = WritePng(dir, QStringLiteral("plan.png"), QSize(64, 48));
    } else if (kind == QLatin1String("huge")) {
        path = WritePng(dir, QStringLiteral("huge.png"), QSize(60000, 60000), true);
    } else if (kind == QLatin1String("gif")) {
        path = dir.filePath(QStringLiteral("plan.gif"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // At 4 bytes a pixel a screen of 16383 x 16383 takes 1073610756 bytes, about 1 GiB,
        // although the frame on it is tiny. The limit has to look at the screen and not at the
        // frame.
        file.write(HostileImages::Gif(16383, 16383, 8, 6));
    } else if (kind != QLatin1String("missing")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("long")) {
            // Growing the file by resize avoids writing the content. It is one byte over the
            // bound, the smallest size that must be refused.
            QVERIFY(file.resize(EmapEditorWidget::kMaxImageBytes + 1));
        } else {
            file.write("not a picture");
        }
    }
    EmapEditorWidget::ImageFile read;
    QCOMPARE(int(EmapEditorWidget::ReadImageFile(path, read)), result);
    if (result == EmapEditorWidget::IMAGE_FILE_OK) {
        QCOMPARE(read.fileName, QStringLiteral("plan.png"));
        QCOMPARE(read.image.size(), QSize(64, 48));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The bytes are those of the file, not the picture encoded again, so the upload sends what
        // the user chose.
        QCOMPARE(read.bytes, file.readAll());
    } else {
        QVERIFY(read.bytes.isEmpty() && read.image.isNull());
    }
}

void tst_EmapListSim::saveParams_data()
{
    QTest::addColumn<int>("emapId");
    QTest::addColumn<bool>("newImage");
    QTest::addColumn<QString>("members");
    // The names are in sorted order, as the test sorts them before joining. A save without a new
    // image leaves out all five image members: byteSize, imgData, imgHeight, imgName and imgWidth.
    QTest::newRow("add with its image")
        << -1 << true
        << QStringLiteral("byteSize emapIds hideItemName imgData imgHeight imgName imgWidth items name smallItemSize");
    QTest::newRow("edit with a new image")
        << 7 << true
        << QStringLiteral("byteSize emapIds hideItemName imgData imgHeight imgName imgWidth items name smallItemSize");
    QTest::newRow("edit without a new image") << 7 << false
                                              << QStringLiteral("emapIds hideItemName items name smallItemSize");
}

void tst_EmapListSim::saveParams()
{
    QFETCH(int, emapId);
    QFETCH(bool, newImage);
    QFETCH(QString, members);
    EmapEditorWidget::ImageFile image;
    image.fileName = QStringLiteral("p.png");
    // Six bytes with a zero in the middle, so both the explicit length and a conversion that
    // ignores zeros are needed. In Base64 the first three bytes give iVBO and the last three RwD/,
    // whose slash also shows the standard alphabet.
    image.bytes = QByteArray("\x89PNG\x00\xff", 6);
    // The picture has nothing to do with the bytes beside it. So the test can tell that width and
    // height come from the decoded image and byteSize from the bytes.
    image.image = QImage(30, 20, QImage::Format_RGB32);
    Json::Value items(Json::arrayValue);
    items.append(Json::Value(Json::objectValue))["id"] = 4;
    // One flag is true and the other false, so swapping the two would be noticed below.
    const Json::Value params = EmapEditorWidget::MakeSaveParams(emapId, QStringLiteral("Räume"), items, true, false,
                                                                newImage ? &image : nullptr);
    QStringList names;
    for (const std::string &name : params.getMemberNames()) {
        names << QString::fromStdString(name);
    }
    names.sort();
    QCOMPARE(names.join(QLatin1Char(' ')), members);
    QCOMPARE(params["emapIds"].asInt(), emapId);
    QCOMPARE(QString::fromStdString(params["name"].asString()), QStringLiteral("Räume"));
    QCOMPARE(params["items"]["list"], items);
    QVERIFY(params["hideItemName"].asBool() && !params["smallItemSize"].asBool());
    if (newImage) {
        QCOMPARE(params["imgData"].asString(), std::string("iVBORwD/"));
        QCOMPARE(params["byteSize"].asInt(), 6);
        QCOMPARE((QSize(params["imgWidth"].asInt(), params["imgHeight"].asInt())), QSize(30, 20));
        QCOMPARE(params["imgName"].asString(), std::string("p.png"));
    }
}

void tst_EmapListSim::addEditorAgainstTheServer()
{
    QTemporaryDir dir;
    const QString plan = WritePng(dir, QStringLiteral("cellar.png"), QSize(200, 120));
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotAdd();
    QPointer<EmapEditorWidget> editor = list->GetAddEditor();
    QVERIFY(editor && editor->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
    // Until an image is chosen nothing can be placed.
    QVERIFY(!editor->GetSrcList()->isEnabled());
    QVERIFY(!editor->GetHideNamesBox()->isEnabled() && !editor->GetSmallIconsBox()->isEnabled());
    QCOMPARE(editor->GetFileLabel()->text(), StrTable::LoadStr(StrTable::emap_upload_no_file));
    // No name: refused in the bottom bar, the name focused with its rule beside it; a name but no
    // image: a message.
    editor->SlotSave();
    QCOMPARE(StatusText(editor), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    // The status text alone doesn't say which field is wrong, so the field shown with the reason
    // and the focus are checked as well.
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetNameEdit()));
    QVERIFY2(RefusalNamed(editor, BorvInvalidField::NameOf(editor->GetNameEdit())), qPrintable(RefusalShown(editor)));
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->GetNameEdit()));
    editor->GetNameEdit()->setText(QStringLiteral("Cellar"));
    editor->SlotSave();
    QVERIFY(OpenBox() && OpenBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::emap_please_upload_image)));
    DropMsgBoxes();
    // A name typed in add mode is a change: closing asks first (No keeps the editor).
    editor->SlotConfirmClose();
    BorvMsgWidget *ask = OpenBox();
    QVERIFY(ask);
    emit ask->SigNoClicked();
    DropMsgBoxes();
    QVERIFY(editor && editor->isVisible());
    // An oversized image is refused before anything is read or sent.
    const QString huge = WritePng(dir, QStringLiteral("huge.png"), QSize(60000, 60000), true);
    editor->SlotSelectImage(huge);
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox() && OpenBox()->GetMsgLabel()->text().contains(QStringLiteral("too large")),
                             kWaitMs);
    DropMsgBoxes();
    // The refused file leaves no trace: no picture and the label back to "no file", so a Save
    // afterwards would still ask for an image.
    QVERIFY(!editor->HasPicture());
    QCOMPARE(editor->GetFileLabel()->text(), StrTable::LoadStr(StrTable::emap_upload_no_file));
    editor->SlotSelectImage(plan);
    QTRY_VERIFY_WITH_TIMEOUT(editor->HasPicture(), kWaitMs);
    QVERIFY(editor->GetSrcList()->isEnabled() && editor->GetHideNamesBox()->isEnabled());
    QCOMPARE(editor->GetView()->GetImage().size(), QSize(200, 120));
    QCOMPARE(editor->GetFileLabel()->text(), QStringLiteral("cellar.png"));
    // Another map's name is refused, letter case kept.
    editor->GetNameEdit()->setText(QStringLiteral("Hall"));
    editor->SlotSave();
    QCOMPARE(StatusText(editor), StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetNameEdit()));
    QVERIFY2(RefusalNamed(editor, BorvInvalidField::NameOf(editor->GetNameEdit())), qPrintable(RefusalShown(editor)));
    // The name was refused by the client itself, against the names of the loaded list. "hall" is
    // then accepted, which shows that the comparison respects letter case, unlike the list's
    // sorting and filter.
    QCOMPARE(Calls("Save"), 0);
    editor->GetNameEdit()->setText(QStringLiteral("hall"));
    editor->SlotSave();
    // A successful save closes and deletes the editor; the QPointer turning null is the sign of
    // it.
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
    const Json::Value params = LastParams("Save");
    // An id of -1 in the request means a new map.
    QCOMPARE(params["emapIds"].asString(), std::string("-1"));
    // The name may arrive bare or in quotes. Either way it has no slash, so the folder on the
    // user's disk isn't sent to the server.
    QVERIFY(QString::fromStdString(params["imgName"].asString()).endsWith(QLatin1String("cellar.png\"")) ||
            params["imgName"].asString() == "cellar.png");
    QVERIFY(!QString::fromStdString(params["imgName"].asString()).contains(QLatin1Char('/')));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 4, kWaitMs);
    QVERIFY(list->GetEmapNameList().contains(QStringLiteral("hall")));
    QVERIFY(list->GetLastActionTime() > 0);
}

// A map saved with a new image, in the session: the server's record push puts it among Live
// View's map choices (the layout editor's e-map box and its source tree) without a new sign-in,
// and it reopens with its image in the editor and in the viewer.
void tst_EmapListSim::savedMapReopensAndIsOffered()
{
    // Opened before the map is saved, because the record push travels over this socket and would
    // be missed otherwise.
    QVERIFY(RecSimSession::OpenPushSocket(m_sim, kWaitMs));
    QTemporaryDir dir;
    const QString plan = WritePng(dir, QStringLiteral("cellar.png"), QSize(200, 120));
    LiveviewLayoutEditor layouts(nullptr);
    layouts.show();
    layouts.LoadLayout(false);
    LayoutForm *form = layouts.GetLayoutForm();
    BorvSrcListWidget *sources = form->GetSrcListWidget();
    // Waits for a map that exists before checking that the new one is absent. Without it the
    // absence could simply mean that the tree has not loaded yet.
    QTRY_VERIFY_WITH_TIMEOUT(OfferedIn(sources, QStringLiteral("Hall"), EMAP_ITEM_EMAP), kWaitMs);
    QVERIFY(!OfferedIn(sources, QStringLiteral("Cellar"), EMAP_ITEM_EMAP));

    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotAdd();
    QPointer<EmapEditorWidget> editor = list->GetAddEditor();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
    editor->GetNameEdit()->setText(QStringLiteral("Cellar"));
    editor->SlotSelectImage(plan);
    QTRY_VERIFY_WITH_TIMEOUT(editor->HasPicture(), kWaitMs);
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);

    // Offered in Live View: the e-map box and the source tree.
    QTRY_VERIFY_WITH_TIMEOUT(form->GetEmapCmb()->findText(QStringLiteral("Cellar")) >= 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(OfferedIn(sources, QStringLiteral("Cellar"), EMAP_ITEM_EMAP), kWaitMs);
    // The server chose the id, so it is looked up by name in the source store, which the push has
    // just updated. An entry may hold a null pointer and is checked before it is read.
    int id = 0;
    for (auto it = GlobalStore::GetSrcList()->GetEmapIdJsonMap().constBegin();
         it != GlobalStore::GetSrcList()->GetEmapIdJsonMap().constEnd(); ++it) {
        if (it.value() && JsonIn(*it.value(), "name", "") == std::string("Cellar")) {
            id = it.key();
        }
    }
    QVERIFY(id > 0);

    // Reopened in the editor, with its image.
    QTRY_VERIFY_WITH_TIMEOUT(list->GetEmapNameList().contains(QStringLiteral("Cellar")), kWaitMs);
    list->SelectItemById(id);
    list->SlotEdit();
    editor = list->GetEditor(id);
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
    QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Cellar"));
    QCOMPARE(editor->GetView()->GetImage().size(), QSize(200, 120));
    editor->close();

    // And in the viewer.
    QPointer<EmapPreviewWidget> viewer = EmapPreviewWidget::OpenPreviewerWin(nullptr, 0, id, QString(), false);
    QVERIFY(viewer);
    // The inner viewer may not exist yet, so the pointer is checked before the image is asked for.
    QTRY_VERIFY_WITH_TIMEOUT(viewer->GetView()->GetEmapViewer() &&
                                 !viewer->GetView()->GetEmapViewer()->GetImage().isNull(),
                             kWaitMs);
    QCOMPARE(viewer->GetView()->GetEmapViewer()->GetImage().size(), QSize(200, 120));
    QTRY_COMPARE_WITH_TIMEOUT(viewer->GetEmapName(), QStringLiteral("Cellar"), kWaitMs);
    viewer->close();
    // Ends the push connection opened at the start, so no push reaches the tests that follow.
    WebSocketNotifier::GetInstance()->DeActivate();
}

// The editor opens over most of the desktop, so that the map has room: never below its least
// size, never past the desktop.
void tst_EmapListSim::editorOpeningSize_data()
{
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<QSize>("opening");
    // The size is 80 % of the desktop's width and 90 % of its height: 1920 gives 1536 and 1040
    // gives 936.
    QTest::newRow("1920x1080 less the taskbar") << QRect(0, 40, 1920, 1040) << QSize(830, 590) << QSize(1536, 936);
    // Each side is bounded separately: 1280 gives a width of 1024, while 620 would give a height
    // of 558 and is raised to the least height of 590.
    QTest::newRow("low desktop: the least height") << QRect(0, 40, 1280, 620) << QSize(830, 590) << QSize(1024, 590);
    // Both sides fall short here, 720 against 830 and 540 against 590, so the least size is used.
    // A null desktop ends in the same result.
    QTest::newRow("small desktop: the least size") << QRect(0, 0, 900, 600) << QSize(830, 590) << QSize(830, 590);
    QTest::newRow("no desktop") << QRect() << QSize(830, 590) << QSize(830, 590);
}

void tst_EmapListSim::editorOpeningSize()
{
    QFETCH(QRect, desktop);
    QFETCH(QSize, least);
    QTEST(EmapEditorWidget::OpeningSize(desktop, least), "opening");
    // The add editor of the app takes it on its screen's desktop.
    if (QTest::currentDataTag() != QByteArray("1920x1080 less the taskbar")) {
        return;
    }
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotAdd();
    QPointer<EmapEditorWidget> editor = list->GetAddEditor();
    QVERIFY(editor);
    QCOMPARE(editor->size(),
             EmapEditorWidget::OpeningSize(app->GetScreen()->GetDesktopRect(), editor->minimumSize()));
    // Shows that the size came from the desktop. If both sides were merely raised to the minimum,
    // the comparison above would prove little.
    QVERIFY(editor->width() > editor->minimumWidth() && editor->height() > editor->minimumHeight());
    editor->close();
}

// A chosen file is read, decoded and scaled on a pool thread: the click returns with the window
// usable and saying it loads, Save waits for it, a newer choice wins over an older one still
// loading, and a window closed meanwhile drops the read.
void tst_EmapListSim::imageReadOffTheGuiThread()
{
    QTemporaryDir dir;
    // The two pictures differ in size, so the size shown later tells which choice has won.
    const QString first = WritePng(dir, QStringLiteral("first.png"), QSize(900, 700));
    const QString second = WritePng(dir, QStringLiteral("second.png"), QSize(300, 200));
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotAdd();
    QPointer<EmapEditorWidget> editor = list->GetAddEditor();
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
    editor->GetNameEdit()->setText(QStringLiteral("Cellar"));

    // The answer comes through the event loop: until it runs, the choice is still loading.
    editor->SlotSelectImage(first);
    QVERIFY(editor->IsImageLoading());
    QVERIFY(!editor->HasPicture());
    QCOMPARE(editor->GetFileLabel()->text(), StrTable::LoadStr(StrTable::vtry_common_common_loading));
    QVERIFY(!editor->IsMasking());
    editor->SlotSave();
    QCOMPARE(StatusText(editor), StrTable::LoadStr(StrTable::emap_image_loading));

    // The second choice wins, whichever read ends first.
    editor->SlotSelectImage(second);
    // Blocks without running the event loop: both reads have ended on their threads, but their
    // results are still to be delivered to the window.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsImageLoading(), kWaitMs);
    // Delivers whatever is still queued, including a late result of the first choice, before the
    // picture is checked. Without it an old result could arrive after the checks and go unnoticed.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(editor->GetView()->GetImage().size(), QSize(300, 200));
    QCOMPARE(editor->GetFileLabel()->text(), QStringLiteral("second.png"));
    QCOMPARE(editor->GetImageByteSize(), int(QFileInfo(second).size()));
    // Drawn at the size the view gives it in its room.
    const QImage drawn = EmapViewWidget::ScaleInto(editor->GetView()->GetImage(), editor->GetView()->GetScaleRoom());
    // The expected size is computed with the same function and room that the view uses, so the
    // check does not depend on the window's size.
    QCOMPARE(editor->GetView()->GetCanvas()->GetImage().size(), drawn.size());
    QVERIFY(!drawn.isNull());
    QCOMPARE(Calls("Save"), 0);

    // Closed while a choice loads: the read ends unseen.
    editor->SlotSelectImage(first);
    QVERIFY(editor->IsImageLoading());
    editor->close();
    // close only schedules the deletion; the event is sent here so that the window is gone before
    // its read is collected. The calls after the wait then deliver any result that is left, with
    // no window to receive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(editor.isNull());
    QVERIFY(QThreadPool::globalInstance()->waitForDone(kWaitMs));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void tst_EmapListSim::editEditorAgainstTheServer()
{
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QMetaObject::invokeMethod(app, "SwitchToListTabAndSelectItem", Q_ARG(int, 2));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotEdit();
    QPointer<EmapEditorWidget> editor = list->GetEditor(2);
    QVERIFY(editor);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->IsLoading(), kWaitMs);
    QVERIFY(!editor->GetView()->GetImage().isNull());
    QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Hall"));
    QVERIFY(!editor->IsEdited());
    // A second Edit raises the same editor.
    list->SlotEdit();
    // The list keeps at most one editor for a map. Two would let the later save overwrite the
    // earlier one.
    QCOMPARE(list->GetEditor(2), editor.data());
    // OK without a change closes without a request.
    editor->SlotSave();
    QTRY_VERIFY(editor.isNull());
    QCOMPARE(Calls("Save"), 0);
    // The list no longer returns the closed editor, so the next Edit builds a new one and loads
    // the map again.
    QVERIFY(!list->GetEditor(2));

    list->SlotEdit();
    editor = list->GetEditor(2);
    QTRY_VERIFY_WITH_TIMEOUT(editor && !editor->IsLoading(), kWaitMs);
    editor->GetSmallIconsBox()->setChecked(true);
    QVERIFY(editor->IsEdited());
    editor->SlotConfirmClose();
    QVERIFY(OpenBox());
    emit OpenBox()->SigNoClicked();
    DropMsgBoxes();
    editor->GetNameEdit()->setText(QStringLiteral("Hall 2"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
    const Json::Value params = LastParams("Save");
    QCOMPARE(params["emapIds"].asString(), std::string("2"));
    QCOMPARE(params["smallItemSize"].asString(), std::string("true"));
    // The image was not replaced, so the request carries neither its data nor its size.
    QVERIFY(!params.isMember("imgData") && !params.isMember("byteSize"));
    QTRY_VERIFY_WITH_TIMEOUT(list->GetEmapNameList().contains(QStringLiteral("Hall 2")), kWaitMs);
}

// A name the server refuses as another map's (taken since the list was read) is refused on the
// name field: the editor stays, the name focused with the reason beside it, no box.
void tst_EmapListSim::nameTakenMeanwhileIsRefusedOnTheName()
{
    QPointer<EmapEditorWidget> editor = OpenEditorOf(2);
    QVERIFY(editor);
    Json::Value fail(Json::objectValue);
    fail["method"] = "Save";
    fail["code"] = 419;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/emap/fail"), fail)["success"].asBool());
    // None of the loaded maps has this name, so the client's own check passes and the refusal can
    // only come from the server.
    editor->GetNameEdit()->setText(QStringLiteral("Hall 2"));
    editor->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("Save"), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->GetNameEdit()->IsLegal(), kWaitMs);
    QVERIFY(editor);
    QVERIFY(!OpenBox());
    QCOMPARE(ShownReasonField(editor), static_cast<QWidget *>(editor->GetNameEdit()));
    QCOMPARE(ShownReason(editor), StrTable::LoadStr(StrTable::vtry_common_common_name_repetition));
    QCOMPARE(editor->focusWidget(), static_cast<QWidget *>(editor->GetNameEdit()));
    QCOMPARE(editor->GetNameEdit()->text(), QStringLiteral("Hall 2"));
}

// An item dragged from the map and let go where nothing takes it (back over the source list)
// leaves the map: the map is changed and its Save no longer holds the item.
void tst_EmapListSim::itemDraggedBackOffTheMap()
{
    QPointer<EmapEditorWidget> editor = OpenEditorOf(1);
    QVERIFY(editor);
    // The item is searched by its name, as the order of the items on the map isn't fixed here.
    // "Lobby" is a camera placed on map 1.
    EmapItemWidget *lobby = nullptr;
    for (EmapItemWidget *item : editor->GetView()->GetItems()) {
        if (JsonIn(item->GetItemData(), "name", "") == std::string("Lobby")) {
            lobby = item;
        }
    }
    QVERIFY(lobby);
    const int placed = editor->GetView()->GetItems().size();
    QVERIFY(!editor->IsEdited());
    // The camera placed on the map is the source list's own: not offered while it is placed.
    QVERIFY(!Offered(editor, QStringLiteral("Lobby"), EMAP_ITEM_CAMERA));
    QVERIFY(Offered(editor, QStringLiteral("Parking Lot"), EMAP_ITEM_CAMERA));

    // The drag runs its own loop; the button let go over the source list, which takes no map item.
    QWidget *target = editor->GetSrcList()->GetTree()->viewport();
    // Scheduled before the drag begins, because sending the move below doesn't return until the
    // drag has ended. The timer fires inside the drag's own event loop and lets go of the button
    // there.
    QTimer::singleShot(0, target, [target] {
        const QPoint at = target->rect().center();
        QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    });
    QTest::mousePress(lobby, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Built by hand since QTest::mouseMove takes no button, and a move without the left button
    // held is no drag. From (5, 5) to (25, 25) the distance is 40 pixels, well over Qt's default
    // start distance of 10.
    QMouseEvent move(QEvent::MouseMove, QPoint(25, 25), lobby->mapToGlobal(QPoint(25, 25)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(lobby, &move);

    QTRY_COMPARE_WITH_TIMEOUT(editor->GetView()->GetItems().size(), placed - 1, kWaitMs);
    QVERIFY(editor->IsEdited());
    QTRY_VERIFY_WITH_TIMEOUT(Offered(editor, QStringLiteral("Lobby"), EMAP_ITEM_CAMERA), kWaitMs);
    // This is map 1's own name. Only the name of another map is refused, so the save goes through.
    editor->GetNameEdit()->setText(QStringLiteral("Site"));
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(editor.isNull(), kWaitMs);
    const Json::Value params = LastParams("Save");
    for (const Json::Value &item : params["items"]["list"]) {
        QVERIFY(JsonIn(item, "name", "") != std::string("Lobby"));
    }
    // Together with the loop this shows that just the one item is gone and the others are all
    // still sent.
    QCOMPARE(int(params["items"]["list"].size()), placed - 1);
}

void tst_EmapListSim::editOfAMapDeletedMeanwhile()
{
    EmapWidget *app = OpenApp();
    app->show();
    EmapListWidget *list = app->GetListTab();
    QMetaObject::invokeMethod(app, "SwitchToListTabAndSelectItem", Q_ARG(int, 1));
    QTRY_COMPARE_WITH_TIMEOUT(list->GetTotal(), 3, kWaitMs);
    list->SlotEdit();
    QPointer<EmapEditorWidget> editor = list->GetEditor(1);
    QTRY_VERIFY_WITH_TIMEOUT(editor && !editor->IsLoading(), kWaitMs);
    Json::Value body(Json::objectValue);
    body["kind"] = "emap";
    body["delete"] = 1;
    // Deleted on the server behind the open editor, which goes on showing the map.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    // Some change is needed: a save of an unchanged map closes the editor without asking the
    // server, and the deletion would never be noticed.
    editor->GetHideNamesBox()->setChecked(true);
    editor->SlotSave();
    QTRY_VERIFY_WITH_TIMEOUT(OpenBox(), kWaitMs);
    QVERIFY(OpenBox()->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::vtry_common_object_not_exist)));
    // The editor stays behind the message and closes only when it is acknowledged.
    QVERIFY(editor);
    emit OpenBox()->SigOkClicked();
    QTRY_VERIFY(editor.isNull());
}

// ---- shortcuts and settings ------------------------------------------------------------------------

void tst_EmapListSim::shortcutMembers_data()
{
    QTest::addColumn<int>("crvId");
    QTest::addColumn<QString>("interaction");
    // Only a map of the server signed in to, whose crvId is 0, gets interaction data. For another
    // server the member is null.
    QTest::newRow("the server signed in to") << 0 << QStringLiteral(R"({"crvId":0,"id":12,"type":1})");
    QTest::newRow("a recording server") << 3 << QStringLiteral("null");
}

void tst_EmapListSim::shortcutMembers()
{
    QFETCH(int, crvId);
    QFETCH(QString, interaction);
    QStandardItemModel model;
    EmapListEntry entry;
    entry.id = 12;
    entry.name = QStringLiteral("Floor 1");
    entry.fileName = QStringLiteral("f1.png");
    auto *item = new QStandardItem;
    EmapListWidget::SetItemData(item, entry);
    model.appendRow(item);
    Json::Value shortcut(Json::objectValue);
    // The template holds values that must be replaced: the icon flag has to turn false and the id
    // has to become 12. Starting without them, a function that skips them could go unnoticed.
    shortcut["param"]["blIconPathInModule"] = true;
    shortcut["param"]["itemId"] = 0;
    EmapCustomShortcutCreator::FillListItemShortcut(shortcut, model.index(0, 0), crvId);
    QCOMPARE(shortcut["title"].asString(), std::string("Floor 1"));
    const Json::Value &param = shortcut["param"];
    QVERIFY(!param["blIconPathInModule"].asBool() && param["blCmsApp"].asBool());
    QCOMPARE(param["itemId"].asInt(), 12);
    QCOMPARE(param["crvId"].asInt(), crvId);
    QCOMPARE(QString::fromStdString(VTRYJson::Write(param["interactionData"])), interaction);
    QCOMPARE(param["iconError"]["SZ_2X"].asString(), std::string("resources/images/2x/emap/icon_shortcut_emap_error.png"));
    const Json::Value &viewer = shortcut["launchParams"]["emap:emap_viewer"];
    QCOMPARE(viewer["className"].asString(), std::string("BORV.VTRY.App.EmapViewer.Instance"));
    QCOMPARE((QPair<int, int>(viewer["emapId"].asInt(), viewer["ownerCrvId"].asInt())), (QPair<int, int>(12, crvId)));
    const QString icon = QString::fromStdString(shortcut["icon"].asString());
    // The icon is the map's own picture, asked for through the image API by its file name, and not
    // a file of the module.
    QVERIFY2(icon.contains(QLatin1String("BORV.Vantory.Emap.Image")) && icon.contains(QLatin1String("f1.png")),
             qPrintable(icon));
}

void tst_EmapListSim::shortcutLaunches_data()
{
    QTest::addColumn<int>("emapId");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("a map that is there") << 2 << false;
    QTest::newRow("a map deleted meanwhile") << 2 << true;
}

void tst_EmapListSim::shortcutLaunches()
{
    QFETCH(int, emapId);
    QFETCH(bool, deleted);
    if (deleted) {
        Json::Value body(Json::objectValue);
        body["kind"] = "emap";
        body["delete"] = emapId;
        QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/sources/change"), body)["success"].asBool());
    }
    EmapWidget *app = OpenApp();
    app->resize(900, 600);
    app->show();
    EmapListWidget *list = app->GetListTab();
    Json::Value launch(Json::objectValue);
    launch["itemId"] = emapId;
    Json::Value shortcut(Json::objectValue);
    shortcut["param"] = launch;
    // Launched while the first list is still on its way.
    app->LaunchCustom(shortcut);
    // The map is checked with the server exactly once, even though the list was still loading at
    // the launch.
    QTRY_VERIFY_WITH_TIMEOUT(Calls("CheckEmapValid") == 1 && !list->IsLoading(), kWaitMs);
    if (deleted) {
        QTRY_VERIFY_WITH_TIMEOUT(BoxSaying(StrTable::LoadStr(StrTable::desktop_msg_shortcut_not_exist)), kWaitMs);
        // Another map may be selected, as the list picks its own row; only the deleted one must
        // not be.
        QVERIFY(list->GetListView()->selectionModel()->selectedIndexes().isEmpty() ||
                list->GetListView()->currentIndex().data(EMAP_ROLE_ID).toInt() != emapId);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(list->GetListView()->currentIndex().data(EMAP_ROLE_ID).toInt(), emapId, kWaitMs);
        QVERIFY(!OpenBox());
    }
}

void tst_EmapListSim::settingsTab()
{
    EmapWidget *app = OpenApp();
    app->show();
    EmapAdvWidget *tab = app->GetAdvTab();
    QVERIFY(app->GetTabWidget()->isTabEnabled(1));
    // The tab loads its settings when it is first shown, not when the app opens.
    QVERIFY(!tab->IsLoaded());
    app->GetTabWidget()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(tab->IsLoaded(), kWaitMs);
    // The server's open type is neither 0 nor 1: no choice shows; its fixed ratio is on.
    QCOMPARE(tab->GetOpenTypeBox()->count(), 2);
    QCOMPARE(tab->GetOpenTypeBox()->currentIndex(), -1);
    QVERIFY(tab->GetFixedRatioBox()->isChecked());
    QVERIFY(!tab->IsDirty());
    const auto status = [tab] { return tab->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(); };
    tab->SlotSave();
    // A save without a change is answered locally. The count below confirms that nothing was sent.
    QCOMPARE(status(), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    QCOMPARE(Calls("SetSetting"), 0);
    // A refused save keeps the edits; Revert goes back to what was loaded.
    tab->GetOpenTypeBox()->setCurrentIndex(1);
    tab->GetFixedRatioBox()->setChecked(false);
    Json::Value fail(Json::objectValue);
    fail["method"] = "SetSetting";
    fail["code"] = 117;
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/emap/fail"), fail)["success"].asBool());
    tab->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(status(), StrTable::LoadStr(StrTable::vtry_common_error_system), kWaitMs);
    QVERIFY(tab->IsDirty());
    // The shared store still has the loaded value: it takes the new one only after the server has
    // accepted it, so other windows don't act on a refused setting.
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetEmapFixedAspectRatio(0), true);
    tab->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(status(), StrTable::LoadStr(StrTable::vtry_common_setting_applied), kWaitMs);
    const Json::Value params = LastParams("SetSetting");
    QCOMPARE(params["subEmapOpenType"].asString(), std::string("1"));
    QCOMPARE(params["blFixedAspectRatio"].asString(), std::string("false"));
    QVERIFY(!tab->IsDirty());
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetSubEmapOpenType(0), 1);
    QCOMPARE(GlobalStore::GetGlobalInfo()->GetEmapFixedAspectRatio(0), false);
    // The saved values are now the basis for comparison, so saving again counts as no change.
    tab->SlotSave();
    QCOMPARE(status(), StrTable::LoadStr(StrTable::vtry_common_setting_nochange));
    tab->GetFixedRatioBox()->setChecked(true);
    tab->Revert();
    // Revert returns to the value last saved, false, and not to the true that was loaded at first.
    QVERIFY(!tab->GetFixedRatioBox()->isChecked());
}

// The server's refusal of the settings is the server's: the text of its code, else the words its
// reply names, else the general failure; never the refusal of invalid fields. The tab stays
// open and unmasked with its edits, and a second Save sends them.
void tst_EmapListSim::refusedSettingsSaveShowsTheServersReason_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sec");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    // The three rows cover the three sources in their order of use: the code 418 has a text of its
    // own, 117 with the server's section and key shows the text they name, and 117 alone falls
    // back to the general failure.
    QTest::newRow("a code of the table") << 418 << QString() << QString()
                                         << StrTable::LoadStr(StrTable::vtry_common_object_not_exist);
    QTest::newRow("the server's own words") << 117 << QStringLiteral("vtry_common") << QStringLiteral("common_name_repetition")
                                            << StrTable::LoadStr(StrTable::vtry_common_common_name_repetition);
    QTest::newRow("neither") << 117 << QString() << QString() << StrTable::LoadStr(StrTable::vtry_common_error_system);
}

void tst_EmapListSim::refusedSettingsSaveShowsTheServersReason()
{
    QFETCH(int, code);
    QFETCH(QString, sec);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    EmapWidget *app = OpenApp();
    app->show();
    EmapAdvWidget *tab = app->GetAdvTab();
    app->GetTabWidget()->setCurrentIndex(1);
    QTRY_VERIFY_WITH_TIMEOUT(tab->IsLoaded(), kWaitMs);
    tab->GetOpenTypeBox()->setCurrentIndex(1);
    tab->GetFixedRatioBox()->setChecked(false);
    Json::Value fail(Json::objectValue);
    fail["method"] = "SetSetting";
    fail["code"] = code;
    // The section and key are added only when the row has them; otherwise the reply carries no
    // errors member at all.
    if (!sec.isEmpty()) {
        fail["errors"]["errinfo"]["sec"] = sec.toStdString();
        fail["errors"]["errinfo"]["key"] = key.toStdString();
    }
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/emap/fail"), fail)["success"].asBool());
    const auto status = [tab] { return tab->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(); };
    tab->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(Calls("SetSetting"), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(status(), shown, kWaitMs);
    QVERIFY(status() != StrTable::LoadStr(StrTable::vtry_common_forminvalid));
    QVERIFY(app->isVisible());
    QVERIFY(tab->IsDirty());
    QCOMPARE(tab->GetOpenTypeBox()->currentIndex(), 1);
    QVERIFY(!tab->GetFixedRatioBox()->isChecked());
    // Save must be usable again after the refusal, since the edits are still unsaved and the next
    // step sends them a second time.
    QVERIFY(tab->GetBottomBar()->GetButton(BOTTOM_BTN_SAVE)->isEnabled());
    tab->SlotSave();
    QTRY_COMPARE_WITH_TIMEOUT(status(), StrTable::LoadStr(StrTable::vtry_common_setting_applied), kWaitMs);
    QCOMPARE(LastParams("SetSetting")["subEmapOpenType"].asString(), std::string("1"));
}

// Makes the main function with a QApplication, which the widgets need. The moc output is included
// below it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_EmapListSim)
#include "tst_EmapListSim.moc"
