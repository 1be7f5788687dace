// Recording storage without a server: folder, volume and camera records from reply members
// (defaults, members of other kinds, the int32 range, server names), the folder order, the
// folder-list, volume and camera-list replies (totals, Btrfs volumes, the silent error 449),
// error texts per entry and code, the usage decision, the feasibility lists, the name and key
// rules, the key file's part header; the information and advanced forms (volume texts, the
// limit's rules, refused names, the enable rules of every encryption state, the exported
// members of each mode); the wizard's routes and its refusals at Finish; the delete box per
// folder kind; the mount window's two ways.

#include <QLabel>
#include <QTextDocumentFragment>
#include <QSignalSpy>
#include <QtTest>

#include <json/json.h>

#include "apps/recording/storage/CamStorageInfo.h"
#include "apps/recording/storage/EncryptPasswordValidator.h"
#include "apps/recording/storage/FolderCreateModeSelector.h"
#include "apps/recording/storage/FolderCreatePage.h"
#include "apps/recording/storage/FolderSelectPage.h"
#include "apps/recording/storage/FolderSetting.h"
#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/ShareNameValidator.h"
#include "apps/recording/storage/StorageAdvForm.h"
#include "apps/recording/storage/StorageFormHelper.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "apps/recording/storage/VolumnInfo.h"
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvFileButton.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvAppWindow.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindow.h"
#include "widget/window/BorvWizard.h"
#include "widget/window/WindowLookups.h"

namespace {

// Text goes through UTF-8 on its way to the parser, so names in other scripts arrive intact. The
// outcome of the parse is not looked at here: a mistyped literal shows itself later, as a
// comparison that fails in the test using it.
Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// Flattens a whole record into one line, so a single comparison covers every printed member and a
// failure shows all the differences together. Bools are cast to int to print as 0 or 1.
QString Describe(const FolderSetting &f)
{
    // Each arg call fills the lowest place marker still left, so the calls have to stay in the
    // order of the numbers. The six texts go in with one call, which fills %8 to %13 together: a
    // percent sequence inside one of them is not taken for the marker of the next.
    return QStringLiteral("id=%1 onRec=%2 crv=%3 mount=%4 fmt=%5 status=%6 quota=%7 name=%8 desc=%9 path=%10 vol=%11 "
                          "src=%12 server=%13 hidden=%14 auto=%15 cow=%16 enc=%17 mig=%18 limit=%19/%20 cams=%21 "
                          "checksum=%22")
        .arg(f.shareId)
        .arg(f.shareIdOnRec)
        .arg(f.crvId)
        .arg(f.mountType)
        .arg(f.volumeFormat)
        .arg(f.mountStatus)
        .arg(f.quota)
        .arg(f.shareName, f.description, f.sharePath, f.shareVolume, f.mountSource, f.serverName)
        .arg(int(f.blHidden))
        .arg(int(f.blAutoMount))
        .arg(int(f.blCOW))
        .arg(f.encType)
        .arg(int(f.blMigrating))
        .arg(int(f.enableRecLimit))
        .arg(f.recLimitGB)
        .arg(f.camCnt)
        .arg(int(f.enableShareCow));
}

// Sets just the three members the order tests vary and leaves the rest at the record's defaults. A
// crvId of 0 stands for the signed-in server, whose folders those tests print without a server
// name.
FolderSetting Folder(int crvId, const QString &server, const QString &name)
{
    FolderSetting folder;
    folder.crvId = crvId;
    folder.serverName = server;
    folder.shareName = name;
    return folder;
}

// The host's list of recording servers, replaced.
void SetServers(const QString &servers)
{
    // The list belongs to the global store and outlives a single test, so a test that puts other
    // servers in has to put kServers back, as wizardRefusals does at its end. The new records go
    // in through the slot for web socket updates, wrapped in the nested members such an update
    // carries.
    BorvServerList *list = GlobalStore::GetServerList();
    list->Reset();
    list->RetranslateUi();
    list->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE,
                              Parse(QStringLiteral(R"({"crvRecord":{"updData":{"data":{"slavecrv":%1}}}})").arg(servers)));
}

// The ids 3 and 5 are what the folder records below refer to with shareCrvId. Id 42 is left out on
// purpose: folderRecords uses it for a server that cannot be found.
const char kServers[] = R"([{"id": 3, "name": "Lobby NVR", "status": 0, "enable": true, "slave_mode": 0},
                            {"id": 5, "name": "Warehouse NVR", "status": 0, "enable": true, "slave_mode": 0}])";

// The owner argument of the controller's callbacks, carrying a server id. The callback reads the
// id back from it: volumes loaded with Holder(3) come out with crvId 3.
QSharedPointer<Destructible> Holder(int id)
{
    return QSharedPointer<Destructible>(new IdHolder(id));
}

// The volume list "BORV.Core.Storage.Volume" "list" answers, as given to the controller.
const char kVolumes[] = R"({"volumes": [
    {"volume_id": 1, "volume_path": "/volume1", "fs_type": "btrfs",
     "size_total_byte": "1610612736", "size_free_byte": "536870912000"},
    {"volume_id": 2, "volume_path": "/volume2", "fs_type": "ext4",
     "size_total_byte": "1099511627776", "size_free_byte": "322122547200"},
    {"volume_id": 3, "volume_path": "/volume3", "fs_type": "btrfs",
     "size_total_byte": "805306368", "size_free_byte": "1"},
    {"volume_id": 4, "volume_path": "/volume4", "fs_type": "BTRFS",
     "size_total_byte": "4398046511104", "size_free_byte": "0"}]})";

// One folder of each sort the later tests look up by id: 1 is local, hidden and limited to 1 GB; 2
// is encrypted and mounted on the ext4 volume; 3 is a remote folder; 11 belongs to server 3, which
// knows it as 1. The total must stay equal to the number of records, or the controller turns the
// whole list down and the tests built on it lose their folders.
const char kFolders[] = R"({"total": 4, "sharelist": [
    {"shareId": 1, "shareCrvId": 0, "shareName": "wardex", "sharePath": "/volume1/wardex", "mountType": 0,
     "encType": 0, "shareVolume": "volume1", "description": "main", "enableRecLimit": true, "recLimitGB": 1,
     "blHidden": true},
    {"shareId": 2, "shareCrvId": 0, "shareName": "Archive", "sharePath": "/volume2/Archive", "mountType": 0,
     "encType": 2, "shareVolume": "volume2"},
    {"shareId": 3, "shareCrvId": 0, "shareName": "nfs", "sharePath": "/volume1/nfs", "mountType": 1},
    {"shareId": 11, "shareCrvId": 3, "shareIdOnRec": 1, "shareName": "Lobby", "sharePath": "/volume1/Lobby",
     "mountType": 0, "encType": 1}]})";

}  // namespace

// QtTest runs each test once per row of its _data slot, with init and cleanup around every row.
// The main dialog and the global store last for the whole run, while the app window and the
// controller are made anew for each row. Replies are handed straight to the controller's
// callbacks, and the tests then look at its signals, its lists and the widgets fed by them.
class tst_RecStorageRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void folderRecords_data();
    void folderRecords();
    void otherRecords_data();
    void otherRecords();
    void folderOrder_data();
    void folderOrder();
    void folderListReplies_data();
    void folderListReplies();
    void earlierLoadsReplyIsDropped_data();
    void earlierLoadsReplyIsDropped();
    void volumeReplies();
    void cameraListReplies_data();
    void cameraListReplies();
    void errorTexts_data();
    void errorTexts();
    void usageDecision_data();
    void usageDecision();
    void feasibilityLists_data();
    void feasibilityLists();
    void shareNames_data();
    void shareNames();
    void encryptionKeys_data();
    void encryptionKeys();
    void keyFilePartHeader_data();
    void keyFilePartHeader();

    void infoFormVolumesAndLimit();
    void infoFormNames_data();
    void infoFormNames();
    void advFormStates_data();
    void advFormStates();
    void exportedParameters_data();
    void exportedParameters();
    void wizardRoutes();
    void wizardRefusals_data();
    void wizardRefusals();
    void deleteBox_data();
    void deleteBox();
    void mountWindowWays();

private:
    QList<BorvMsgWidget *> Boxes() const { return VisibleWidgets<BorvMsgWidget>(); }
    QString TakeBoxText();
    void LoadFolders(const char *reply = kFolders);
    void LoadVolumes(int crvId = 0, const char *reply = kVolumes);

    // Made once in initTestCase and kept for the whole run; cleanup deletes only the windows
    // parented to it.
    FakeMainDialog *m_main = nullptr;
    // These two are replaced in each init. Cleanup sets them to null before the deferred deletions
    // run, so no stale pointer is left between rows.
    BorvAppWindow *m_host = nullptr;
    RecStorageController *m_controller = nullptr;
};

void tst_RecStorageRules::initTestCase()
{
    // When this check fails, QtTest runs none of the test functions, so the rest can rely on the
    // environment being there.
    QVERIFY(InitKitTestEnv());
    m_main = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 28);
    m_main->show();
    // The store has to be set up before the servers go in, because SetServers fetches its list
    // from the store.
    GlobalStore::InitGlobalStore();
    SetServers(QLatin1String(kServers));
}

void tst_RecStorageRules::init()
{
    // An app window on a screen: the windows and message boxes open modal over it.
    m_host = new BorvAppWindow(APP_EVENT, 0, m_main->GetScreen(0));
    m_host->setGeometry(0, 0, 900, 600);
    // The qualified name calls QWidget's own show, whatever show the window classes in between may
    // declare.
    m_host->QWidget::show();
    // A fresh controller starts each row without the folder list, the Btrfs volumes or the pending
    // requests of the row before. A test that needs folders or volumes therefore loads them
    // itself.
    m_controller = new RecStorageController(m_host);
}

// Takes away what a row left open, also when the row stopped early at a failed check. Message
// boxes are closed first, then the windows are marked for deletion, and the deletions are carried
// out at the end.
void tst_RecStorageRules::cleanup()
{
    for (BorvMsgWidget *box : Boxes())
        box->close();
    // deleteLater only marks the widgets, so the pointers in the list being walked stay valid
    // throughout the loop.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<BorvBaseWindow *>(widget))
            widget->deleteLater();
    }
    // Windows that live inside the main dialog are not top-level widgets, so the loop above does
    // not find them. Only direct children are marked: a window nested in another one is deleted
    // along with its parent.
    for (BorvBaseWindow *window : m_main->findChildren<BorvBaseWindow *>()) {
        if (window->parent() == m_main)
            window->deleteLater();
    }
    m_host = nullptr;
    m_controller = nullptr;
    // Deferred deletions normally wait for the event loop. Sending them here makes the old windows
    // go before the next init, so that they are not counted or found by the next row.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Reads the one message box on screen and closes it, so a later call starts from none. With no box
// or several it returns a text such as "<0 boxes>", which makes the caller's comparison fail with
// a readable value instead of reading from an empty list.
QString tst_RecStorageRules::TakeBoxText()
{
    const QList<BorvMsgWidget *> boxes = Boxes();
    if (boxes.size() != 1)
        return QStringLiteral("<%1 boxes>").arg(boxes.size());
    // The label's text may hold mark-up and entities. Turned into plain text, it can be compared
    // with the bare message.
    const QString text = QTextDocumentFragment::fromHtml(boxes.first()->GetMsgLabel()->text()).toPlainText();
    boxes.first()->close();
    return text;
}

// Hands a successful reply straight to the callback, without a request and without the load serial
// that LoadReply checks. The list is therefore in place as soon as this returns.
void tst_RecStorageRules::LoadFolders(const char *reply)
{
    m_controller->LoadCallback(true, Parse(QLatin1String(reply)), Json::Value(), {});
}

// The server id has to travel in the owner: a volume reply with an empty owner is treated as a
// failure, as volumeReplies shows.
void tst_RecStorageRules::LoadVolumes(int crvId, const char *reply)
{
    m_controller->GetVolumeInfoCallback(true, Parse(QLatin1String(reply)), Json::Value(), Holder(crvId));
}

// ---- records -------------------------------------------------------------------------------

void tst_RecStorageRules::folderRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    // Server 3 is in the list, so its name is filled in from there; the record itself carries no
    // server name. Being another server's folder, it keeps the shareIdOnRec it was sent with.
    QTest::newRow("a recording server's folder, every member")
        << R"({"shareId": 11, "shareIdOnRec": 1, "shareCrvId": 3, "mountType": 2, "volumeFormat": 1,
              "mountStatus": 1, "quota": 2.5, "shareName": "Lobby", "description": "d", "sharePath": "/volume1/Lobby",
              "shareVolume": "volume1", "mountSource": "//nas/rec", "blHidden": true, "blAutoMount": true,
              "blCOW": true, "encType": 2, "blMigrating": true, "enableRecLimit": true, "recLimitGB": 40,
              "camCnt": 3})"
        << "id=11 onRec=1 crv=3 mount=2 fmt=1 status=1 quota=2.5 name=Lobby desc=d path=/volume1/Lobby vol=volume1 "
           "src=//nas/rec server=Lobby NVR hidden=1 auto=1 cow=1 enc=2 mig=1 limit=1/40 cams=3 checksum=0";
    // With shareCrvId 0 the 99 sent as shareIdOnRec is ignored and the folder's own id, 7, is used
    // in its place.
    QTest::newRow("the signed-in server's folder is known by its own id")
        << R"({"shareId": 7, "shareIdOnRec": 99, "shareCrvId": 0, "shareName": "wardex"})"
        << "id=7 onRec=7 crv=0 mount=0 fmt=0 status=0 quota=0 name=wardex desc= path= vol= src= server=%HOST% "
           "hidden=0 auto=0 cow=0 enc=0 mig=0 limit=0/0 cams=0 checksum=0";
    // The mount type, format, encryption type and quota come out as 0 here, while a record that
    // was never given them holds -1, as the rows of otherRecords show. Only the ids fall back to
    // -1.
    QTest::newRow("missing members take the members' defaults, not the record's")
        << R"({})"
        << "id=-1 onRec=-1 crv=0 mount=0 fmt=0 status=0 quota=0 name= desc= path= vol= src= server=%HOST% "
           "hidden=0 auto=0 cow=0 enc=0 mig=0 limit=0/0 cams=0 checksum=0";
    // Only shareCrvId has a usable kind. A text "5" is not read as a number, 2.5 and 1.5 are not
    // cut to integers and "yes" is not a bool, so each of these members ends at the same value as
    // if it had not been sent.
    QTest::newRow("members of other kinds are missing ones")
        << R"({"shareId": "5", "shareCrvId": 3, "shareIdOnRec": 2.5, "quota": "big", "blHidden": "yes",
              "encType": 1.5, "shareName": 7, "sharePath": ["/v"], "camCnt": null, "blCOW": {}})"
        << "id=-1 onRec=-1 crv=3 mount=0 fmt=0 status=0 quota=0 name= desc= path= vol= src= server=Lobby NVR "
           "hidden=0 auto=0 cow=0 enc=0 mig=0 limit=0/0 cams=0 checksum=0";
    // 2147483648 and -2147483649 lie one step outside the range and give -1. The limits
    // themselves, 2147483647 and -2147483648, are still accepted, as the limit and the camera
    // count show.
    QTest::newRow("integers outside int32 give the default; a bool may be an integer")
        << R"({"shareId": 2147483648, "shareCrvId": 5, "shareIdOnRec": -2147483649, "recLimitGB": 2147483647,
              "camCnt": -2147483648, "blMigrating": 1, "blAutoMount": 0})"
        << "id=-1 onRec=-1 crv=5 mount=0 fmt=0 status=0 quota=0 name= desc= path= vol= src= server=Warehouse NVR "
           "hidden=0 auto=0 cow=0 enc=0 mig=1 limit=0/2147483647 cams=-2147483648 checksum=0";
    QTest::newRow("a server the list does not know has no name")
        << R"({"shareId": 30, "shareCrvId": 42, "shareIdOnRec": 1})"
        << "id=30 onRec=1 crv=42 mount=0 fmt=0 status=0 quota=0 name= desc= path= vol= src= server= hidden=0 auto=0 "
           "cow=0 enc=0 mig=0 limit=0/0 cams=0 checksum=0";
}

void tst_RecStorageRules::folderRecords()
{
    QFETCH(QString, record);
    QFETCH(QString, expected);
    // The signed-in server is not among kServers, so its name is taken from the list's entry for
    // id 0 instead of being written into the rows.
    expected.replace(QLatin1String("%HOST%"), GlobalStore::GetServerList()->GetServerInfo(0).GetName());
    QCOMPARE(Describe(FolderSetting::FromRecShare(Parse(record))), expected);
}

void tst_RecStorageRules::otherRecords_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");
    // The reply's member names differ from the record's: value becomes the name, freesize the
    // quota, vol_path the volume and enable_share_cow the checksum flag, which is separate from
    // the cow flag. The server id comes from the caller, and the server's name stays empty even
    // though 3 is a known server.
    QTest::newRow("existing folder")
        << "exist" << R"({"value": "public", "freesize": 1000, "vol_path": "/volume1", "enable_share_cow": true})"
        << "id=-1 onRec=-1 crv=3 mount=-1 fmt=-1 status=0 quota=1000 name=public desc= path= vol=/volume1 src= "
           "server= hidden=0 auto=0 cow=0 enc=-1 mig=0 limit=0/0 cams=0 checksum=1";
    // 3.7 gives 0 and not 3: a fraction is refused as a whole, not cut off.
    QTest::newRow("existing folder: a fractional free size is no int32")
        << "exist" << R"({"value": "x", "freesize": 3.7})"
        << "id=-1 onRec=-1 crv=3 mount=-1 fmt=-1 status=0 quota=0 name=x desc= path= vol= src= server= hidden=0 "
           "auto=0 cow=0 enc=-1 mig=0 limit=0/0 cams=0 checksum=0";
    QTest::newRow("remote folder")
        << "remote"
        << R"({"mountPoint": "/volume1/p/nfs", "mountSource": "10.0.0.9:/rec", "mountType": 1, "blAutoMount": true})"
        << "id=-1 onRec=-1 crv=3 mount=1 fmt=-1 status=0 quota=-1 name= desc= path=/volume1/p/nfs vol= "
           "src=10.0.0.9:/rec server= hidden=0 auto=1 cow=0 enc=-1 mig=0 limit=0/0 cams=0 checksum=0";
    // A missing mount type reads as 0, not as the record's own -1, and a mount point sent as a
    // number leaves the path empty.
    QTest::newRow("remote folder without a mount type")
        << "remote" << R"({"mountPoint": 5})"
        << "id=-1 onRec=-1 crv=3 mount=0 fmt=-1 status=0 quota=-1 name= desc= path= vol= src= server= hidden=0 "
           "auto=0 cow=0 enc=-1 mig=0 limit=0/0 cams=0 checksum=0";
    // The sizes arrive as texts and are held as floating-point numbers, so even "12.5" is
    // accepted.
    QTest::newRow("volume") << "volume"
                            << R"({"volume_id": 2, "volume_path": "/volume2", "fs_type": "ext4",
                                   "size_total_byte": "1099511627776", "size_free_byte": "12.5"})"
                            << "2 3 /volume2 ext4 1099511627776 12.5";
    // A size sent as a plain number is refused just like a text with letters after its digits:
    // "12abc" gives 0, not 12. The missing volume id reads as -1.
    QTest::newRow("volume: sizes that are no numeric texts")
        << "volume" << R"({"volume_path": "/v", "size_total_byte": 1099511627776, "size_free_byte": "12abc"})"
        << "-1 3 /v  0 0";
    // 1000 / 1024 is 0.9765625. Cut after three decimals it is 0.976, where ordinary rounding
    // would give 0.977.
    QTest::newRow("camera: MB to GB, rounded down to three decimals")
        << "camera" << R"({"name": "Gate", "ip": "10.0.0.8", "occupied": 1000})" << "Gate 10.0.0.8 0.976";
    QTest::newRow("camera: 1.5 GB") << "camera" << R"({"name": "Lobby", "occupied": 1536})" << "Lobby  1.5";
    QTest::newRow("camera: an occupied size of another kind")
        << "camera" << R"({"name": 3, "ip": "x", "occupied": "20480"})" << " x 0";
}

void tst_RecStorageRules::otherRecords()
{
    QFETCH(QString, kind);
    QFETCH(QString, record);
    QFETCH(QString, expected);
    const Json::Value json = Parse(record);
    QString got;
    if (kind == QLatin1String("exist")) {
        got = Describe(FolderSetting::FromExistFolder(json, 3));
    } else if (kind == QLatin1String("remote")) {
        got = Describe(FolderSetting::FromRemoteFolder(json, 3));
    } else if (kind == QLatin1String("volume")) {
        const VolumnInfo v = VolumnInfo::FromJson(json, 3);
        // The total is printed in fixed notation without decimals, because the default of six
        // significant digits would turn 1099511627776 into 1.09951e+12. The free size keeps the
        // default, which lets 12.5 show its fraction.
        got = QStringLiteral("%1 %2 %3 %4 %5 %6")
                  .arg(v.volumeId)
                  .arg(v.crvId)
                  .arg(v.volumePath, v.fsType)
                  .arg(v.totalBytes, 0, 'f', 0)
                  .arg(v.freeBytes);
    } else {
        const CamStorageInfo c = CamStorageInfo::FromJson(json);
        // Six significant digits are enough for the three decimals tested here and keep the tail
        // of the binary fraction out of the text.
        got = QStringLiteral("%1 %2 %3").arg(c.name, c.ip).arg(double(c.sizeGB), 0, 'g', 6);
    }
    QCOMPARE(got, expected);
}

void tst_RecStorageRules::folderOrder_data()
{
    QTest::addColumn<QList<FolderSetting>>("folders");
    QTest::addColumn<QStringList>("order");
    const FolderSetting localB = Folder(0, QString(), QStringLiteral("b"));
    const FolderSetting localWardex = Folder(0, QString(), QStringLiteral("wardex"));
    const FolderSetting localA = Folder(0, QString(), QStringLiteral("A"));
    // The input has the remote server's folder in front and wardex behind b, so both rules have to
    // move something. Plain name order would give A, b, wardex.
    QTest::newRow("the signed-in server first, wardex first, then by code units")
        << QList<FolderSetting>{Folder(3, "Lobby", "a"), localB, localWardex, localA}
        << QStringList{"wardex", "A", "b", "Lobby/a"};
    // The lower-case wardex passes zeta only through its special place, since z comes after w but
    // the row lists zeta first. Wardex with a capital stands before alpha by its code units, W
    // being 0x57 and a being 0x61.
    QTest::newRow("other servers by name; wardex first within each; the case of Wardex counts")
        << QList<FolderSetting>{Folder(5, "Warehouse", "zeta"), Folder(5, "Warehouse", "wardex"),
                                Folder(3, "Lobby", "Wardex"), Folder(3, "Lobby", "alpha")}
        << QStringList{"Lobby/Wardex", "Lobby/alpha", "Warehouse/wardex", "Warehouse/zeta"};
    QTest::newRow("a server without a name sorts before the named ones")
        << QList<FolderSetting>{Folder(3, "Lobby", "a"), Folder(42, "", "z")} << QStringList{"/z", "Lobby/a"};
    // The servers' ids, 3 and 5, play no part once the names are equal: folder a of server 5 comes
    // before b and c of server 3.
    QTest::newRow("two servers of one name mix by folder name")
        << QList<FolderSetting>{Folder(3, "NVR", "c"), Folder(5, "NVR", "a"), Folder(3, "NVR", "b")}
        << QStringList{"NVR/a", "NVR/b", "NVR/c"};
}

// Sorts with the comparison function directly. std::sort needs a strict order, in which equal
// elements are never less than each other, otherwise its behaviour is undefined; the last check
// covers the special case of wardex, where this is easiest to break.
void tst_RecStorageRules::folderOrder()
{
    QFETCH(QList<FolderSetting>, folders);
    QFETCH(QStringList, order);
    std::sort(folders.begin(), folders.end(), &FolderSetting::CompareFolderByServer);
    QStringList got;
    for (const FolderSetting &folder : folders)
        got << (folder.crvId == 0 ? folder.shareName : folder.serverName + QLatin1Char('/') + folder.shareName);
    QCOMPARE(got, order);
    // The order is strict: two folders named "wardex" of one group are equivalent.
    QVERIFY(!FolderSetting::CompareFolderByServer(Folder(0, "", "wardex"), Folder(0, "", "wardex")));
}

void tst_RecStorageRules::folderListReplies_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("logged");
    QTest::addColumn<bool>("boxShown");
    QTest::addColumn<bool>("rawKept");
    // A total of 0 matches the empty list, so this reply is accepted. It replaces the raw records
    // too, which is why they are gone here and kept in the rows that are turned down.
    QTest::newRow("no folder") << true << R"({"total": 0, "sharelist": []})" << QStringList() << false << false
                               << false;
    QTest::newRow("sorted") << true << kFolders << QStringList{"wardex", "Archive", "nfs", "Lobby"} << false << false
                            << true;
    // One record against a total of 3 empties the folder list and leaves a line in the journal,
    // but shows no message box. The raw records of the list before it remain.
    QTest::newRow("a total that is not the list's size")
        << true << R"({"total": 3, "sharelist": [{"shareId": 1}]})" << QStringList() << true << false << true;
    // The object has one member and the total is 1, so the sizes agree. It is the kind of the
    // member that gets this reply refused.
    QTest::newRow("a list of another kind") << true << R"({"total": 1, "sharelist": {"0": {}}})" << QStringList()
                                            << true << false << true;
    QTest::newRow("a failure keeps the list") << false << R"({"error": {"code": 105}})"
                                              << QStringList{"wardex", "Archive", "nfs", "Lobby"} << false << true
                                              << true;
}

void tst_RecStorageRules::folderListReplies()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QStringList, names);
    QFETCH(bool, logged);
    QFETCH(bool, boxShown);
    QFETCH(bool, rawKept);
    // A first, good list gives the second reply something to replace or keep. The journal and the
    // spy are set up after it, so they see the second reply alone.
    LoadFolders();
    JournalCapture journal;
    QSignalSpy done(m_controller, &RecStorageController::SigLoadDone);
    m_controller->LoadCallback(success, Parse(reply), Json::Value(), {});
    // The signal comes exactly once whatever the reply was, for failures and refused lists as
    // well.
    QCOMPARE(done.size(), 1);
    QStringList got;
    for (const FolderSetting &folder : m_controller->GetFolderList())
        got << folder.shareName;
    QCOMPARE(got, names);
    QCOMPARE(journal.Contains(QStringLiteral("Json format not match")), logged);
    QCOMPARE(Boxes().size(), boxShown ? 1 : 0);
    // The raw records stay those of the last accepted list; a deletion sends the raw record.
    QCOMPARE(JsonIn(m_controller->GetShareList(11), "shareIdOnRec", 0), rawKept ? 1 : 0);
    // An unknown id gives a null raw record and a default folder with the id -1, not an error.
    QVERIFY(m_controller->GetShareList(404).isNull());
    QCOMPARE(m_controller->GetFolderSetting(404).shareId, -1);
}

void tst_RecStorageRules::earlierLoadsReplyIsDropped_data()
{
    QTest::addColumn<int>("when");
    QTest::newRow("the given-up load's reply before the current one's") << 0;
    QTest::newRow("the given-up load's reply after the current one's") << 1;
    QTest::newRow("the given-up load's failure while the current one is read") << 2;
}

void tst_RecStorageRules::earlierLoadsReplyIsDropped()
{
    // A load gives up the one before it, whose reply may already be on its way: whichever comes
    // first, only the current load's replies make the list.
    QFETCH(int, when);
    LoadFolders();
    // The replies below carry a serial: current is the load in force, and current - 1 stands for
    // the one it gave up.
    const int current = m_controller->GetLoadSerial();
    // Builds a reply with a single folder of the given name, so that the first folder's name tells
    // which reply made the list.
    const auto reply = [](const char *name) {
        return QSharedPointer<Json::Value>(new Json::Value(Parse(QStringLiteral(
            R"({"total": 1, "sharelist": [{"shareId": 5, "shareCrvId": 0, "shareName": "%1", "mountType": 0}]})")
                                                                  .arg(QLatin1String(name)))));
    };
    QStringList lists;
    // Notes the first folder's name each time a load is reported done. It is connected after
    // LoadFolders, so wardex from that list is not noted; a stale reply that got through would add
    // an entry and break the final comparison.
    connect(m_controller, &RecStorageController::SigLoadDone, this, [this, &lists] {
        lists << m_controller->GetFolderList().value(0).shareName;
    });
    if (when == 0)
        m_controller->LoadReply(true, reply("stale"), current - 1);
    m_controller->LoadReply(true, reply("current"), current);
    // The failure carries a null value and the old serial. If it were taken for the current
    // load's, a message box would appear and the signal would come once more.
    if (when == 2)
        m_controller->LoadReply(false, QSharedPointer<Json::Value>(new Json::Value), current - 1);
    // The reply is not read within the LoadReply call, so the check has to let the event loop run
    // until the list has arrived.
    QTRY_COMPARE(lists.size(), 1);
    if (when == 1)
        m_controller->LoadReply(true, reply("stale"), current - 1);
    // The lists are read one after another: once this one is in, an earlier read would be too.
    m_controller->LoadReply(true, reply("last"), current);
    QTRY_VERIFY(lists.contains(QStringLiteral("last")));
    // Exactly two entries in this order, whichever of the three ways was tried: the stale reply
    // neither made a list nor reported one.
    QCOMPARE(lists, (QStringList{QStringLiteral("current"), QStringLiteral("last")}));
    QCOMPARE(Boxes().size(), 0);
}

void tst_RecStorageRules::volumeReplies()
{
    QSignalSpy volumes(m_controller, &RecStorageController::SigGetVolumeInfo);
    // The server id given to the owner is the one each volume must carry afterwards, checked below
    // on the second one.
    LoadVolumes(3);
    QCOMPARE(volumes.size(), 1);
    const auto list = volumes.takeFirst().at(0).value<QList<VolumnInfo>>();
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(1).crvId, 3);
    // Only "btrfs" exactly is a Btrfs volume.
    QVERIFY(m_controller->IsBtrfs(QStringLiteral("/volume1")));
    // Each of these differs in one point from the accepted case: /volume2 is ext4, /volume4 has
    // its type in capitals, and the last is the right path with a slash at its end.
    QVERIFY(!m_controller->IsBtrfs(QStringLiteral("/volume2")));
    QVERIFY(!m_controller->IsBtrfs(QStringLiteral("/volume4")));
    QVERIFY(!m_controller->IsBtrfs(QStringLiteral("/volume1/")));
    // A failure empties the Btrfs list, shows the error and still answers, empty.
    m_controller->GetVolumeInfoCallback(false, Parse(R"({"error": {"code": 105}})"), Json::Value(), Holder(3));
    // takeFirst emptied the spy above, so a count of one means that the failure has sent its own
    // signal. Whoever waits for the volumes is answered in both cases.
    QCOMPARE(volumes.size(), 1);
    QVERIFY(volumes.takeFirst().at(0).value<QList<VolumnInfo>>().isEmpty());
    QVERIFY(!m_controller->IsBtrfs(QStringLiteral("/volume1")));
    // Compares the shown text and closes the box as well.
    QCOMPARE(TakeBoxText(), GetErrorMsgFromCode(Parse(R"({"error": {"code": 105}})")));
    // A reply without its owner is a failure too.
    m_controller->GetVolumeInfoCallback(true, Parse(QLatin1String(kVolumes)), Json::Value(), {});
    QVERIFY(volumes.takeFirst().at(0).value<QList<VolumnInfo>>().isEmpty());
}

void tst_RecStorageRules::cameraListReplies_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("cameras");
    QTest::addColumn<bool>("boxShown");
    // Camera B has no occupied member and is listed with a size of 0. The 1024 MB of A make 1 GB.
    QTest::newRow("cameras") << true
                             << R"({"total": 2, "camList": [{"name": "A", "occupied": 1024}, {"name": "B"}]})"
                             << QStringList{"A 1", "B 0"} << false;
    // The total decides the number of rows, not the list: one record against a total of 3 gives
    // two more rows with empty names and a size of 0.
    QTest::newRow("a total past the list's end reads empty cameras")
        << true << R"({"total": 3, "camList": [{"name": "A", "occupied": 512}]})" << QStringList{"A 0.5", " 0", " 0"}
        << false;
    QTest::newRow("a total short of the list") << true << R"({"total": 1, "camList": [{"name": "A"}, {"name": "B"}]})"
                                               << QStringList{"A 0"} << false;
    // The row count follows the total only up to 10000, which keeps a huge total from using up the
    // memory.
    QTest::newRow("two billion cameras make no two billion rows")
        << true << R"({"total": 2000000000, "camList": []})" << QStringList() << false;
    QTest::newRow("error 449 is silent") << false << R"({"error": {"code": 449}})" << QStringList() << false;
    QTest::newRow("another error is shown") << false << R"({"error": {"code": 105}})" << QStringList() << true;
}

void tst_RecStorageRules::cameraListReplies()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QStringList, cameras);
    QFETCH(bool, boxShown);
    QSignalSpy list(m_controller, &RecStorageController::SigGetCamList);
    m_controller->CamInfoCallBack(success, Parse(reply), Json::Value(), {});
    // The list is sent once for each reply, also after an error, so a view waiting for it is not
    // left waiting.
    QCOMPARE(list.size(), 1);
    const auto got = list.takeFirst().at(0).value<QList<CamStorageInfo>>();
    QStringList names;
    // Only the first five rows are put into texts; otherwise the row with the huge total would
    // build ten thousand of them.
    for (const CamStorageInfo &camera : got.mid(0, 5))
        names << QStringLiteral("%1 %2").arg(camera.name).arg(double(camera.sizeGB));
    // That row is recognised by the beginning of its tag, so renaming it sends it to the other
    // branch, where five blank rows would be compared with an empty list. Its count matters, not
    // its contents.
    if (QString(QTest::currentDataTag()).startsWith(QLatin1String("two billion"))) {
        QCOMPARE(got.size(), 10000);
    } else {
        QCOMPARE(names, cameras);
    }
    QCOMPARE(Boxes().size(), boxShown ? 1 : 0);
}

void tst_RecStorageRules::errorTexts_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // The entries are passed as plain ints because the column is of that type; the test casts them
    // back to the enumeration.
    const int reconnect = RecStorageController::REQ_OP_RECONNECT;
    const int decrypt = RecStorageController::REQ_DECRYPT;
    QTest::newRow("reconnect 401") << reconnect << 401
                                   << "This remote folder has been unmounted. Please mount it again.";
    QTest::newRow("reconnect 410")
        << reconnect << 410
        << "Failed to connect to the remote folder. Please make sure the remote server is accessible via CIFS protocol.";
    QTest::newRow("reconnect 451") << reconnect << 451
                                   << "Connection failed. Please make sure the remote server is accessible via NFS.";
    // 3308 has a text of its own under the decrypt entry only. For a reconnect it falls to the
    // general failure text, just as 410 does for a decryption further down.
    QTest::newRow("reconnect, another code") << reconnect << 3308 << "The operation failed.";
    QTest::newRow("decrypt 402") << decrypt << 402 << "This shared folder doesn't exist.";
    QTest::newRow("decrypt 3308") << decrypt << 3308 << "The password is invalid.";
    QTest::newRow("decrypt 3322")
        << decrypt << 3322 << "Something went wrong when mounting the shared folder. Please contact Borvath support.";
    QTest::newRow("decrypt 3326")
        << decrypt << 3326 << "The encryption key you imported is invalid. Please import a valid encryption key.";
    QTest::newRow("decrypt 3328") << decrypt << 3328
                                  << "This shared folder is locked by another process. Please try again later.";
    QTest::newRow("decrypt, another code") << decrypt << 410 << "The operation failed.";
    // Every other entry takes the reply's own text: the same code reads differently.
    QTest::newRow("create 410") << int(RecStorageController::REQ_OP_CREATE) << 410 << QString();
    // An empty text in these rows means that the expected message is worked out in the test from
    // the reply itself.
    QTest::newRow("generic 3308") << int(RecStorageController::REQ_NONE) << 3308 << QString();
}

void tst_RecStorageRules::errorTexts()
{
    QFETCH(int, entry);
    QFETCH(int, code);
    QFETCH(QString, text);
    const Json::Value reply = Parse(QStringLiteral(R"({"error": {"code": %1}})").arg(code));
    const QString expected = text.isEmpty() ? GetErrorMsgFromCode(reply) : text;
    // The text is checked twice, first as the function returns it and then as the message box
    // shows it, so a box that chose its message in another way would be noticed.
    QCOMPARE(RecStorageController::ErrorText(reply, RecStorageController::REQUEST_ID_ENTRY(entry)), expected);
    m_controller->ShowWebApiError(reply, RecStorageController::REQUEST_ID_ENTRY(entry));
    QCOMPARE(TakeBoxText(), expected);
}

void tst_RecStorageRules::usageDecision_data()
{
    QTest::addColumn<int>("cameras");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QString>("snapshot");
    QTest::addColumn<QString>("analytics");
    QTest::addColumn<FOLDER_USAGE>("usage");
    QTest::addColumn<int>("count");
    // This is the folder the test asks about. A snapshot or analytics path counts only when it
    // equals this one; any other path stands for a different folder.
    const QString path = QStringLiteral("/volume1/rec");
    QTest::newRow("nothing") << 0 << 0 << QStringList{"Public"} << "/volume1/snap" << "" << FOLDER_USAGE_NONE << 0;
    // Here every condition holds at once, and the rows after it take them away one by one.
    // Together they fix the order: cameras, archiving tasks, transactions, analytics archive,
    // snapshot.
    QTest::newRow("cameras win over everything") << 4 << 2 << QStringList{"@Transactions"} << path << path
                                                 << FOLDER_USAGE_CAMERA << 4;
    // Cameras are tested for being other than zero, so -1 counts and is returned as it is. The
    // task count further down has to be above zero: -3 gives no usage and a count of 0.
    QTest::newRow("a negative camera count is a camera count")
        << -1 << 0 << QStringList() << "" << "" << FOLDER_USAGE_CAMERA << -1;
    QTest::newRow("archiving tasks") << 0 << 2 << QStringList{"@Transactions"} << path << path << FOLDER_USAGE_ARCHIVE
                                     << 2;
    QTest::newRow("a negative task count is none") << 0 << -3 << QStringList() << "" << "/a" << FOLDER_USAGE_NONE << 0;
    QTest::newRow("transactions, exactly") << 0 << 0 << QStringList{"Public", "@Transactions"} << path << path
                                           << FOLDER_USAGE_TRANSACTIONS << 0;
    QTest::newRow("transactions of another case are not") << 0 << 0 << QStringList{"@transactions"} << "" << "/a"
                                                          << FOLDER_USAGE_NONE << 0;
    // The same path serves both uses, so the result shows that analytics is asked before the
    // snapshot.
    QTest::newRow("both snapshot and analytics archive: analytics")
        << 0 << 0 << QStringList() << path << path << FOLDER_USAGE_ANALYTICS_ARCHIVE << 0;
    QTest::newRow("snapshot") << 0 << 0 << QStringList() << path << "/volume1/va" << FOLDER_USAGE_SNAPSHOT << 0;
}

void tst_RecStorageRules::usageDecision()
{
    QFETCH(int, cameras);
    QFETCH(int, tasks);
    QFETCH(QStringList, services);
    QFETCH(QString, snapshot);
    QFETCH(QString, analytics);
    QFETCH(FOLDER_USAGE, usage);
    QFETCH(int, count);
    RecStorageController::FolderUsageInfo info;
    info.camCnt = cameras;
    info.archTaskCnt = tasks;
    info.appShares = services;
    info.snapshotPath = snapshot;
    info.analyticsArchPath = analytics;
    info.folderPath = QStringLiteral("/volume1/rec");
    // Starts from a value no row expects, so a decision that left the count unset would not pass
    // for a count of 0.
    int got = 99;
    QCOMPARE(RecStorageController::DecideUsage(info, got), usage);
    QCOMPARE(got, count);
}

void tst_RecStorageRules::feasibilityLists_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");
    // The quotes are part of the member's name: the escaped quotes in the JSON make a name that
    // begins and ends with a quotation mark. The value has the form section:key and is looked up
    // in the string table.
    QTest::newRow("one service by its string key")
        << R"({"archive": [{"\"task_i18n\"": "camera:recording"}]})" << StrTable::LoadStr(StrTable::camera_recording);
    // Texts that are no string keys are shown as sent. The entries are joined with a break tag, so
    // the result is rich text.
    QTest::newRow("plain texts kept, joined by breaks")
        << R"({"archive": [{"\"task_i18n\"": "Hoardline task 2"}, {"\"task_i18n\"": "Snapshots"}]})"
        << "Hoardline task 2<br>Snapshots";
    QTest::newRow("the name without its quotes is another member")
        << R"({"archive": [{"task_i18n": "Snapshots"}]})" << "";
    QTest::newRow("an empty list") << R"({"archive": []})" << "";
    QTest::newRow("not a list") << R"({"archive": {"\"task_i18n\"": "x"}})" << "";
    QTest::newRow("another folder's list") << R"({"media": [{"\"task_i18n\"": "x"}]})" << "";
    // Because the result is shown as rich text, the characters of a tag have to be escaped. The
    // breaks between entries are the only mark-up meant to take effect.
    QTest::newRow("a server's text is no mark-up")
        << R"({"archive": [{"\"task_i18n\"": "<img src=x>"}]})" << "&lt;img src=x&gt;";
}

void tst_RecStorageRules::feasibilityLists()
{
    QFETCH(QString, reply);
    QFETCH(QString, text);
    QCOMPARE(RecStorageController::GetFeasibilityList(Parse(reply), QStringLiteral("archive")), text);
}

void tst_RecStorageRules::shareNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    // Reserved words are refused in any case, and the satashare names also with something after
    // them. A dollar sign may not lead, stand alone or sit in the middle; a hyphen may not lead;
    // spaces may not stand at either end.
    for (const char *refused : {"Home", "PRINTERS", ".", "..", "SataBackup", "satashare2", "SATASHARE", "$x", "-x",
                                " x", "x ", "a$b", "$", "a:b", "a/b", "global", "UsbBackup"})
        QTest::newRow(refused) << QString::fromLatin1(refused) << false;
    // The counterparts of the refused names: a reserved word later in the name, a dollar sign or
    // hyphen at the end and a space inside are all allowed. homes2 passes although homes itself is
    // reserved, as infoFormNames shows.
    for (const char *accepted : {"mysatashare", "backup$", "x-", "x", "a b", "rec-2024", "homes2", "a.b"})
        QTest::newRow(accepted) << QString::fromLatin1(accepted) << true;
    QTest::newRow("letters of other scripts") << QStringLiteral("錄影") << true;
    // Case folding keeps the width: full-width letters are not the reserved name.
    QTest::newRow("GLOBAL in full width") << QStringLiteral("ＧＬＯＢＡＬ") << true;
}

void tst_RecStorageRules::shareNames()
{
    QFETCH(QString, name);
    QFETCH(bool, legal);
    ShareNameValidator validator;
    QString error;
    QCOMPARE(validator.Validate(name, error), legal);
    // An accepted name has to leave the error text empty; a refused one gets the same sentence
    // whatever the reason was.
    QCOMPARE(error, legal ? QString() : QStringLiteral("The shared folder name is invalid or it contains invalid characters."));
}

void tst_RecStorageRules::encryptionKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("error");
    const QString reserved = QStringLiteral("Encryption key cannot include equals signs (=), commas (,), or colons (:)");
    // Together with the next row this marks the limit: seven characters are refused, eight are
    // accepted.
    QTest::newRow("seven characters") << "1234567" << "The minimum length for this field is 8.";
    QTest::newRow("eight characters") << "12345678" << "";
    // The key breaks both rules, being three characters long with a forbidden sign in it. The
    // message is the one about signs, so that test comes before the length.
    QTest::newRow("an equals sign in a short key") << "a=b" << reserved;
    QTest::newRow("a comma in a long key") << "abcdefgh,ijk" << reserved;
    QTest::newRow("a colon") << "abcdefgh:" << reserved;
    QTest::newRow("other signs are fine") << "a;b.c-d_e!f" << "";
    QTest::newRow("empty") << "" << "The minimum length for this field is 8.";
}

void tst_RecStorageRules::encryptionKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, error);
    EncryptPasswordValidator validator;
    QString got;
    // A row without an error text is one the validator has to accept, so the expected result is
    // derived from the text.
    QCOMPARE(validator.Validate(key, got), error.isEmpty());
    QCOMPARE(got, error);
}

void tst_RecStorageRules::keyFilePartHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("plain") << "archive.key" << QByteArray(R"(form-data; name="password_file"; filename="archive.key")");
    // The quotation mark in the name becomes %22. Left as it is, it would close the filename after
    // the a and cut off the rest.
    QTest::newRow("a quote would end the value")
        << "a\".key" << QByteArray(R"(form-data; name="password_file"; filename="a%22.key")");
    // Both line-end characters are percent-encoded, so the text after them stays within the
    // filename instead of becoming a header line of its own. The colon and the space need no
    // encoding and are kept.
    QTest::newRow("CR and LF would end the header")
        << "a\r\nX-Evil: 1.key" << QByteArray(R"(form-data; name="password_file"; filename="a%0D%0AX-Evil: 1.key")");
    // Characters outside ASCII go out as raw UTF-8 bytes and are not percent-encoded.
    QTest::newRow("other text in UTF-8") << QStringLiteral("鑰匙.key")
                                         << QByteArray("form-data; name=\"password_file\"; filename=\"") +
                                                QStringLiteral("鑰匙.key").toUtf8() + "\"";
}

void tst_RecStorageRules::keyFilePartHeader()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, header);
    QCOMPARE(RecStorageController::FilePartDisposition("password_file", name), header);
}

// ---- forms ---------------------------------------------------------------------------------

void tst_RecStorageRules::infoFormVolumesAndLimit()
{
    StorageInfoForm form(STORAGE_INFO_FORM_CREATE, FolderSetting(), m_host->GetContent(), m_controller);
    // The spies have to exist before the form is shown, since the start of loading is expected by
    // the time show returns.
    QSignalSpy start(&form, &StorageInfoForm::SigStartLoad);
    QSignalSpy clear(&form, &StorageInfoForm::SigClearMask);
    form.show();
    QVERIFY(form.IsPrepared());
    QVERIFY(start.size() >= 1);
    LoadVolumes();
    // The volume reply ends the waiting state, exactly once.
    QCOMPARE(clear.size(), 1);
    BorvComboBox *volume = form.GetVolumeCombo();
    QCOMPARE(volume->count(), 4);
    // 536870912000 bytes divided by 1024 three times is 500, shown with two decimals. The single
    // free byte of /volume3 rounds to 0.00 in the same way.
    QCOMPARE(volume->itemText(0), QStringLiteral("Volume 1 (Available: 500.00 GB)"));
    QCOMPARE(volume->itemText(2), QStringLiteral("Volume 3 (Available: 0.00 GB)"));
    // /volume1: Btrfs of 1.5 GiB, so the limit is 1 and nothing above it.
    QVERIFY(form.GetLimitBox()->isEnabled());
    QVERIFY(!form.GetLimitEdit()->isEnabled());
    form.GetLimitCheck()->setChecked(true);
    QVERIFY(form.GetLimitEdit()->isEnabled());
    // The upper bound comes from the volume's total size, not its free space: 1610612736 bytes are
    // 1.5 GiB, cut to 1, although 500 GB are reported free.
    form.GetLimitEdit()->setText(QStringLiteral("2"));
    // A good name is entered so that the limit is the only thing left that can make the form
    // refuse.
    form.GetNameEdit()->setText(QStringLiteral("newrec"));
    QVERIFY(!form.Validate());
    QCOMPARE(form.GetLimitEdit()->toolTip(), QStringLiteral("Please enter a value between 1 and 1."));
    form.GetLimitEdit()->setText(QStringLiteral("1"));
    QVERIFY(form.Validate());
    // Unticking returns the number to its committed text.
    form.GetLimitCheck()->setChecked(false);
    QCOMPARE(form.GetLimitEdit()->text(), QStringLiteral("100"));
    // /volume3: Btrfs under 1 GiB takes no limit at all.
    volume->setCurrentIndex(2);
    // Setting the index in code does not send activated, which Qt sends only when a user chooses
    // an item. The test sends it by hand so that the form reacts as it would to a choice.
    emit volume->activated(2);
    form.GetLimitCheck()->setChecked(true);
    form.GetLimitEdit()->setText(QStringLiteral("1"));
    // 805306368 bytes are 0.75 GiB, which cuts to 0. No number from 1 upwards fits, so even the
    // smallest limit is refused.
    QVERIFY(!form.Validate());
    // /volume2 is not Btrfs: the limit cannot be set, is not checked, and is still exported.
    volume->setCurrentIndex(1);
    emit volume->activated(1);
    QVERIFY(!form.GetLimitBox()->isEnabled());
    form.GetLimitEdit()->setText(QStringLiteral("99999"));
    QVERIFY(form.Validate());
    Json::Value params;
    form.Export(params);
    // The tick set while /volume3 was chosen is still there and is exported, although the limit
    // group is now disabled.
    QCOMPARE(params["blRecLimit"].asBool(), true);
    // The limit travels as text, not as a number.
    QCOMPARE(params["recLimitGB"].asString(), std::string("99999"));
    // No volume at all: nothing can be saved.
    LoadVolumes(0, R"({"volumes": []})");
    QCOMPARE(volume->count(), 0);
    // With the list empty, the combo box itself turns illegal, and the form with it.
    QVERIFY(!volume->IsLegal());
    QVERIFY(!form.Validate());
}

void tst_RecStorageRules::infoFormNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    const int create = STORAGE_INFO_FORM_CREATE;
    const int edit = STORAGE_INFO_FORM_EDIT;
    // The folder is stored as wardex, so names are compared without regard to case.
    QTest::newRow("create: another folder's name in another case") << create << "WARDEX" << false;
    QTest::newRow("create: a remote folder's name counts too") << create << "NFS" << false;
    // Folder 11 is called Lobby but belongs to server 3, while this form creates on the signed-in
    // server. A name has to be unique within one server only.
    QTest::newRow("create: a name of another server's folder") << create << "lobby" << true;
    QTest::newRow("create: a reserved name") << create << "homes" << false;
    // The same text is refused for a new folder. An edited folder has to be left out of the
    // comparison, or it could never be saved under its own name.
    QTest::newRow("edit: the folder's own name") << edit << "wardex" << true;
    QTest::newRow("edit: another folder's name") << edit << "archive" << false;
}

void tst_RecStorageRules::infoFormNames()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, legal);
    // The folders are loaded before the form is built, because the names in use come from the
    // controller's list and the edited record is taken from it by id.
    LoadFolders();
    const FolderSetting record =
        type == STORAGE_INFO_FORM_EDIT ? m_controller->GetFolderSetting(1) : FolderSetting();
    StorageInfoForm form(STORAGE_INFO_FORM_TYPE(type), record, m_host->GetContent(), m_controller);
    form.show();
    LoadVolumes();
    form.GetNameEdit()->setText(name);
    QCOMPARE(form.GetNameEdit()->Validate() == REASON_NONE, legal);
}

void tst_RecStorageRules::advFormStates_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("encType");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("afterToggle");
    // checked, box enabled, key fields enabled, IsLegal with empty keys.
    QTest::newRow("create") << int(STORAGE_INFO_FORM_CREATE) << 0 << "0 1 0 1" << "1 1 1 0";
    QTest::newRow("edit, not encrypted") << int(STORAGE_INFO_FORM_EDIT) << 0 << "0 1 0 1" << "1 1 1 0";
    // The box is locked while the folder is unmounted, so the test does not click it and the state
    // afterwards is the same as before.
    QTest::newRow("edit, encrypted and unmounted") << int(STORAGE_INFO_FORM_EDIT) << 1 << "1 0 0 1" << "1 0 0 1";
    // The key fields stay closed for a folder that is already encrypted, so empty keys are no
    // fault here. Clicking takes the tick away, which asks for no key either.
    QTest::newRow("edit, encrypted and mounted") << int(STORAGE_INFO_FORM_EDIT) << 2 << "1 1 0 1" << "0 1 0 1";
}

void tst_RecStorageRules::advFormStates()
{
    QFETCH(int, type);
    QFETCH(int, encType);
    QFETCH(QString, before);
    QFETCH(QString, afterToggle);
    FolderSetting record;
    record.encType = encType;
    StorageFormHelper helper(nullptr, m_controller);
    StorageAdvForm form(STORAGE_INFO_FORM_TYPE(type), record, m_host->GetContent(), &helper);
    // Packs the four conditions into one text in the order named in the data, so one comparison
    // covers them all.
    auto state = [&form] {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(int(form.GetEncryptCheck()->isChecked()))
            .arg(int(form.GetEncryptCheck()->isEnabled()))
            .arg(int(form.GetKeyEdit()->isEnabled()))
            .arg(int(form.IsLegal()));
    };
    QCOMPARE(state(), before);
    // Setting up the fields from the record must not count as a change by the user.
    QVERIFY(!form.IsDirty());
    if (form.GetEncryptCheck()->isEnabled())
        form.GetEncryptCheck()->click();
    QCOMPARE(state(), afterToggle);
    // For the rows whose key fields stay closed the test ends here, as there is nothing to type.
    if (!form.GetKeyEdit()->isEnabled())
        return;
    // A key of seven characters, then one confirmed wrongly, then a good pair.
    form.GetKeyEdit()->setText(QStringLiteral("1234567"));
    form.GetConfirmEdit()->setText(QStringLiteral("1234567"));
    // IsLegal also updates the look of the fields. The tool tips read below are those set by the
    // call just before, so the order of the two checks matters.
    QVERIFY(!form.IsLegal());
    QCOMPARE(form.GetKeyEdit()->toolTip(), QStringLiteral("The minimum length for this field is 8."));
    // The confirmation still holds seven characters. The key itself is now long enough, so the
    // error moves from the key field to the confirmation.
    form.GetKeyEdit()->setText(QStringLiteral("12345678"));
    QVERIFY(!form.IsLegal());
    QCOMPARE(form.GetConfirmEdit()->toolTip(), QStringLiteral("Failed to confirm password. Please enter it again."));
    form.GetConfirmEdit()->setText(QStringLiteral("12345678"));
    QVERIFY(form.IsLegal());
    // Turning the box off clears the error looks with the fields.
    form.GetKeyEdit()->setText(QStringLiteral("x"));
    QVERIFY(!form.IsLegal());
    // The key "x" is too short and does not match, yet once the box is off neither counts. Without
    // the clearing, a closed field would keep the marks of an error.
    form.GetEncryptCheck()->click();
    QVERIFY(form.GetKeyEdit()->IsLegal());
    QVERIFY(form.IsLegal());
}

void tst_RecStorageRules::exportedParameters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shareId");
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<QString>("expected");
    // The expected texts list the members in alphabetical order, because a JsonCpp object keeps
    // its members sorted by name. actFromHost and volume appear only when creating, shareId only
    // when editing.
    QTest::newRow("create, not encrypted")
        << int(STORAGE_INFO_FORM_CREATE) << -1 << false
        << R"({"actFromHost":false,"blEncryption":false,"blHideShare":false,"blRecLimit":false,"crvId":0,)"
           R"("description":"","encPasswd":"","recLimitGB":"100","shareName":"newrec","volume":"/volume1"})";
    QTest::newRow("create, encrypted")
        << int(STORAGE_INFO_FORM_CREATE) << -1 << true
        << R"({"actFromHost":false,"blEncryption":true,"blHideShare":false,"blRecLimit":false,"crvId":0,)"
           R"("description":"","encPasswd":"key-12345","recLimitGB":"100","shareName":"newrec","volume":"/volume1"})";
    QTest::newRow("edit of a folder with a limit, hidden")
        << int(STORAGE_INFO_FORM_EDIT) << 1 << false
        << R"({"blEncryption":false,"blHideShare":true,"blRecLimit":true,"crvId":0,"description":"main",)"
           R"("encPasswd":"","recLimitGB":"1","shareId":1,"shareName":"newrec"})";
    // The key is empty because the key fields are closed for a mounted folder, and the tick alone
    // keeps blEncryption true. The record has no limit, so the number exported is its 0 and not
    // the 100 of a new folder.
    QTest::newRow("edit of an encrypted, mounted folder")
        << int(STORAGE_INFO_FORM_EDIT) << 2 << false
        << R"({"blEncryption":true,"blHideShare":false,"blRecLimit":false,"crvId":0,"description":"",)"
           R"("encPasswd":"","recLimitGB":"0","shareId":2,"shareName":"Archive"})";
}

void tst_RecStorageRules::exportedParameters()
{
    QFETCH(int, type);
    QFETCH(int, shareId);
    QFETCH(bool, encrypt);
    QFETCH(QString, expected);
    LoadFolders();
    const FolderSetting record = shareId > 0 ? m_controller->GetFolderSetting(shareId) : FolderSetting();
    // The helper links the two forms. It is given the information form before the advanced form is
    // built on it, so questions such as whether copy-on-write is supported can be answered from
    // the chosen volume.
    StorageFormHelper helper(nullptr, m_controller);
    StorageInfoForm info(STORAGE_INFO_FORM_TYPE(type), record, m_host->GetContent(), m_controller);
    helper.SetInfoForm(&info);
    StorageAdvForm adv(STORAGE_INFO_FORM_TYPE(type), record, m_host->GetContent(), &helper);
    info.show();
    LoadVolumes();
    // The volume of an edited folder is the record's, and only Btrfs volumes support the
    // copy-on-write features.
    QCOMPARE(info.GetSharePath(), shareId == 2 ? QStringLiteral("/volume2") : QStringLiteral("/volume1"));
    // Folder 2 lies on /volume2, which is ext4; the other rows use /volume1, which is Btrfs. The
    // volumes have to be loaded before this can be asked.
    QCOMPARE(helper.IsCowSupported(), shareId != 2);
    // An edited folder's record is in the fields, committed.
    QCOMPARE(info.IsDirty(), type == STORAGE_INFO_FORM_CREATE);
    // An encrypted folder that is mounted cannot be renamed, so that row keeps Archive while the
    // others take a new name.
    if (record.encType != 2)
        info.GetNameEdit()->setText(QStringLiteral("newrec"));
    else
        QVERIFY(!info.GetNameEdit()->isEnabled());
    if (encrypt) {
        adv.GetEncryptCheck()->click();
        adv.GetKeyEdit()->setText(QStringLiteral("key-12345"));
        adv.GetConfirmEdit()->setText(QStringLiteral("key-12345"));
    }
    QVERIFY(info.Validate());
    QVERIFY(adv.IsLegal());
    // Both forms write into this one object, so together they have to supply all the expected
    // members.
    Json::Value params(Json::objectValue);
    info.Export(params);
    adv.Export(params);
    // The whole text is compared, so a member too many fails the test just like one that is
    // missing.
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params)), expected);
}

// ---- wizard, delete box, mount window ------------------------------------------------------

void tst_RecStorageRules::wizardRoutes()
{
    auto *wizard = new RecStorageAddWizard(m_controller);
    OpenModalWin(m_host, wizard);
    QCOMPARE(wizard->size(), QSize(750, 465));
    FolderCreateModeSelector *mode = wizard->GetModePage();
    QVERIFY(mode->GetExistingRadio()->isChecked());
    // The mode page alone decides the route: 1 leads to the existing folders, 2 to the form for a
    // new one.
    QCOMPARE(mode->NextId(), 1);
    // Existing folder: Next reaches page 1, the last one; an empty list keeps it from finishing.
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 1}));
    FolderSelectPage *select = wizard->GetSelectPage();
    // The page waits for the folder list under a mask, which the reply lifts even when the list is
    // empty.
    QVERIFY(wizard->IsMasking());
    m_controller->ExistFolderCallBack(true, Parse(R"({"total": 0, "sharelist": []})"), Json::Value(), Holder(0));
    QVERIFY(!wizard->IsMasking());
    QCOMPARE(select->GetFolderCombo()->FaceText(), QStringLiteral("No available folders"));
    QVERIFY(!select->GetFolderCombo()->IsLegal());
    // The page stays reachable with nothing to select; it is the check at Finish that holds the
    // wizard back.
    QCOMPARE(select->ValidatePage(), VALIDATE_INVALID);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    // A refused entry is reported in the wizard's status line, which also has to name the field. A
    // message box is not used for it.
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard, QStringLiteral("Shared folder")), qPrintable(RefusalShown(wizard)));
    QVERIFY(Boxes().isEmpty());
    // A list selects its first folder.
    m_controller->ExistFolderCallBack(
        true, Parse(R"({"total": 2, "sharelist": [{"value": "public"}, {"value": "media"}]})"), Json::Value(),
        Holder(0));
    // The second reply goes to a page that is already open and showing its empty text. The list is
    // rebuilt and its first entry chosen, so the same page now passes.
    QCOMPARE(select->GetFolderCombo()->currentText(), QStringLiteral("public"));
    QCOMPARE(select->GetFolderSetting().shareName, QStringLiteral("public"));
    QCOMPARE(select->ValidatePage(), VALIDATE_PASS);
    // Back, new folder: pages 2 and 3; going back and forth keeps the page and its entries.
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS), Qt::LeftButton);
    mode->GetNewRadio()->click();
    QCOMPARE(mode->NextId(), 2);
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    // Page 1 has left the history, since going back took it off. The history lists the way to the
    // current page, not every page seen.
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 2}));
    QVERIFY(wizard->GetCreatePage());
    // The helper shared by the two new-folder pages has to point at this page's form, or the
    // advanced page would have no volume to ask about.
    QCOMPARE(wizard->GetHelper()->GetInfoForm(), wizard->GetCreatePage()->GetForm());
    // The folders are needed for the check on used names below, the volumes for lifting the mask
    // and for letting the form pass.
    LoadFolders();
    LoadVolumes();
    QVERIFY(!wizard->IsMasking());
    // The name of another folder of the server is refused, says so and takes the focus.
    BorvLineEdit *name = wizard->GetCreatePage()->GetForm()->GetNameEdit();
    name->setText(QStringLiteral("wardex"));
    // The focus is put on another field first, so that finding it on the name afterwards proves
    // that the refusal moved it.
    wizard->GetCreatePage()->GetForm()->GetDescEdit()->setFocus();
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    // An unchanged history shows that Next was refused.
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 2}));
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("This name has been used. Please enter another one."));
    QCOMPARE(wizard->focusWidget(), name);
    // Another reason names the field, as every refused Next does.
    name->setText(QStringLiteral("bad:name"));
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 2}));
    QCOMPARE(wizard->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(), GeneralRefusal());
    QVERIFY2(RefusalNamed(wizard, QStringLiteral("Name")), qPrintable(RefusalShown(wizard)));
    name->setText(QStringLiteral("newrec"));
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    QCOMPARE(wizard->GetHistory(), (QList<int>{0, 2, 3}));
    QVERIFY(wizard->GetCreateAdvPage());
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_PREVIOUS), Qt::LeftButton);
    // The form still holds the name after the trip to page 3, so the page was kept and not built
    // again.
    QCOMPARE(wizard->GetCreatePage()->GetForm()->GetNameEdit()->text(), QStringLiteral("newrec"));
}

void tst_RecStorageRules::wizardRefusals_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("folders");
    QTest::addColumn<int>("failoverStatus");
    QTest::addColumn<QString>("message");
    // The folder comes with failover state 0, so the option is the only reason left to refuse it.
    QTest::newRow("an existing folder with the data-checksum option")
        << true << R"({"total": 1, "sharelist": [{"value": "cow", "enable_share_cow": true}]})" << 0
        << "The \"Enable data checksum for advanced data integrity\" option has been enabled for this folder. Please "
           "select another folder with this option disabled, or select \"Add shared folder\" in the previous step.";
    QTest::newRow("an existing folder of a server under failover")
        << true << R"({"total": 1, "sharelist": [{"value": "public"}]})" << 1
        << "This server is failed over. You cannot perform this operation.";
    // No folder list is used on this route, so the text stays empty. State 4 is refused in the
    // same words as state 1.
    QTest::newRow("a new folder of a server under failover")
        << false << QString() << 4 << "This server is failed over. You cannot perform this operation.";
}

void tst_RecStorageRules::wizardRefusals()
{
    QFETCH(bool, existing);
    QFETCH(QString, folders);
    QFETCH(int, failoverStatus);
    QFETCH(QString, message);
    // Server 3 in the given failover state, chosen as the folder's server.
    SetServers(QStringLiteral(R"([{"id": 3, "name": "Lobby NVR", "status": 0, "enable": true, "slave_mode": 0,
                                   "failoverStatus": %1}])")
                   .arg(failoverStatus));
    auto *wizard = new RecStorageAddWizard(m_controller);
    OpenModalWin(m_host, wizard);
    if (!existing)
        wizard->GetModePage()->GetNewRadio()->click();
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    if (existing) {
        // The owner carries server 3, which makes the selected folder one of that server's and
        // brings its failover state into play.
        m_controller->ExistFolderCallBack(true, Parse(folders), Json::Value(), Holder(3));
    } else {
        LoadVolumes(3);
        StorageInfoForm *form = wizard->GetCreatePage()->GetForm();
        form->GetNameEdit()->setText(QStringLiteral("newrec"));
        // The failover test takes the server the form names.
        QCOMPARE(form->GenFolderSetting().crvId, 0);
        // The form starts on the signed-in server, which is not in failover. Server 3 is chosen
        // here and the volumes are then given again under its id, so the form is complete when
        // Next is clicked.
        form->GetSourceCombo()->SelectByData(3, -1);
        LoadVolumes(3);
        QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_NEXT), Qt::LeftButton);
    }
    QTest::mouseClick(wizard->GetBottomBarButton(BOTTOM_BTN_FINISH), Qt::LeftButton);
    // These refusals come up in a message box, unlike the field errors that stay in the status
    // line. The wizard has to remain open and unmasked behind it, ready for another choice.
    QCOMPARE(TakeBoxText(), message);
    QVERIFY(wizard->isVisible());
    QVERIFY(!wizard->IsMasking());
    // No request for creating is pending, so the refusal came before anything was sent.
    QCOMPARE(m_controller->GetPendingReqId(RecStorageController::REQ_OP_CREATE), 0);
    // The changed list would otherwise stay in the global store for the tests that follow.
    SetServers(QLatin1String(kServers));
}

void tst_RecStorageRules::deleteBox_data()
{
    QTest::addColumn<int>("shareId");
    QTest::addColumn<QString>("keep");
    QTest::addColumn<QString>("remove");
    QTest::addColumn<bool>("asksToConfirm");
    // Folder 1 has mount type 0 and counts as local. Folder 3 has mount type 1: removing it only
    // unmounts it, so there is no extra confirmation.
    QTest::newRow("local shared folder") << 1 << "Retain the shared folder in CRVM"
                                         << "Delete the shared folder in CRVM" << true;
    QTest::newRow("remote folder") << 3 << "Retain the remote folder in CRVM" << "Unmount the remote folder in CRVM"
                                   << false;
}

void tst_RecStorageRules::deleteBox()
{
    QFETCH(int, shareId);
    QFETCH(QString, keep);
    QFETCH(QString, remove);
    QFETCH(bool, asksToConfirm);
    // The box is given just an id, so the folders have to be in the controller before it is built.
    LoadFolders();
    auto *box = new RecStorageDeleteMsgBox(shareId, m_controller);
    OpenModalWin(m_host, box);
    QCOMPARE(box->IsLocalShare(), asksToConfirm);
    QCOMPARE(box->GetQuestion()->text(), QStringLiteral("Are you sure you want to delete the recording storage?"));
    QCOMPARE(box->GetKeepRadio()->text(), keep);
    QCOMPARE(box->GetRemoveRadio()->text(), remove);
    QVERIFY(box->GetKeepRadio()->isChecked());
    QVERIFY(box->GetConfirmBox()->isHidden());
    // The box is wide enough for its texts.
    for (QWidget *text : QList<QWidget *>{box->GetQuestion(), box->GetKeepRadio(), box->GetRemoveRadio()}) {
        // A text narrower than its size hint would be cut off, and one reaching over the edge of
        // the box would be hidden in part. Both are checked for each text.
        QVERIFY(text->width() >= text->sizeHint().width());
        QVERIFY(box->rect().contains(QRect(text->mapTo(box, QPoint(0, 0)), text->size())));
    }
    BorvBaseButton *ok = box->GetButton(BOTTOM_BTN_OK);
    // Kept to show that the box grows for the confirmation and shrinks back to exactly this height
    // afterwards.
    const int height = box->height();
    box->GetRemoveRadio()->click();
    QCOMPARE(box->GetConfirmBox()->isVisible(), asksToConfirm);
    // For a local folder OK is locked until the confirmation is ticked; for a remote one it is
    // free at once.
    QCOMPARE(ok->isEnabled(), !asksToConfirm);
    if (asksToConfirm) {
        QVERIFY(box->height() > height);
        box->GetConfirmBox()->SetChecked(true);
        QVERIFY(ok->isEnabled());
        box->GetConfirmBox()->SetChecked(false);
        QVERIFY(!ok->isEnabled());
        box->GetConfirmBox()->SetChecked(true);
        // Back to keeping: the box goes, unticked, and OK comes back.
        box->GetKeepRadio()->click();
        QVERIFY(box->GetConfirmBox()->isHidden());
        QVERIFY(!box->GetConfirmBox()->IsChecked());
        QVERIFY(ok->isEnabled());
        // The space made for the confirmation is given back along with it.
        QCOMPARE(box->height(), height);
    }
}

void tst_RecStorageRules::mountWindowWays()
{
    auto *window = new RecStorageEncMntWin(QStringLiteral("Archive"), 0, m_controller);
    OpenModalWin(m_host, window);
    QCOMPARE(window->size(), QSize(600, 260));
    QVERIFY(window->GetKeyRadio()->isChecked());
    QVERIFY(window->GetKeyEdit()->isEnabled());
    QCOMPARE(window->GetKeyEdit()->echoMode(), QLineEdit::Password);
    // Only the fields of the chosen way are open. With the key chosen, the file's name and its
    // button are closed, and the file radio below turns this round.
    QVERIFY(!window->GetFileNameEdit()->isEnabled());
    QVERIFY(!window->GetBrowseButton()->isEnabled());
    // An empty key is refused with the invalid-settings status.
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
             QStringLiteral("Some of your settings are invalid. Please enter them again."));
    // The cast is needed because QCOMPARE wants the same type on both sides.
    QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(window->GetKeyEdit()));
    QVERIFY2(RefusalNamed(window, BorvInvalidField::NameOf(window->GetKeyEdit())), qPrintable(RefusalShown(window)));
    QCOMPARE(window->focusWidget(), static_cast<QWidget *>(window->GetKeyEdit()));
    // The window masks itself while a request runs, so no mask means that nothing was sent.
    QVERIFY(!window->IsMasking());
    window->GetFileRadio()->click();
    QVERIFY(!window->GetKeyEdit()->isEnabled());
    QVERIFY(window->GetBrowseButton()->isEnabled());
    // Without a file OK does nothing.
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    QVERIFY(!window->IsMasking());
    window->SlotFileSelected(QStringLiteral("/home/op/keys/archive.key"));
    // The field shows only the last part of the path.
    QCOMPARE(window->GetFileNameEdit()->text(), QStringLiteral("archive.key"));
    // A name without any directory is taken too, and it replaces the earlier choice.
    window->SlotFileSelected(QStringLiteral("archive2.key"));
    QCOMPARE(window->GetFileNameEdit()->text(), QStringLiteral("archive2.key"));
    QCOMPARE(window->GetKeyFilePath(), QStringLiteral("archive2.key"));
    // Back to the key: the chosen file stays.
    window->GetKeyRadio()->click();
    QVERIFY(window->GetKeyEdit()->isEnabled());
    QCOMPARE(window->GetFileNameEdit()->text(), QStringLiteral("archive2.key"));
    // A key file that cannot be opened fails at once, without a request: the window unmasks.
    window->GetFileRadio()->click();
    QSignalSpy failed(m_controller, &RecStorageController::SigDecryptFailed);
    QTest::mouseClick(window->GetButton(BOTTOM_BTN_OK), Qt::LeftButton);
    // The count is read right after the click, without running the event loop, so the failure has
    // to be reported within the click itself. The file is a bare name looked up in the working
    // directory, where it does not exist.
    QCOMPARE(failed.size(), 1);
    QVERIFY(!window->IsMasking());
    QCOMPARE(m_controller->GetPendingReqId(RecStorageController::REQ_CRYPTO), 0);
    // The controller only sends its signal here and shows no box of its own.
    QVERIFY(Boxes().isEmpty());
}

// Supplies the main function with an application object that runs the test class. The moc file is
// included below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_RecStorageRules)
#include "tst_RecStorageRules.moc"
