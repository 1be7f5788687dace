// The storage and mount tabs without a server: the storage tab's button rules (failover,
// selection size, migrating, folder kind, server model, encryption state) and its answers to a
// usage check; the folder row's status word, icon and detail lines per kind; the camera-count
// link pressed and released across rows and after a collapse; the remote folder wizard's
// parameters (mounted or new, a change of server, the length limit); the mount rows (status
// texts, colours, the busy animation and the poll on the controller's timer), the mount tab's
// button rules and selection modes, and the add window's checks (nothing checked, already
// mounted, the mount limit) and the order it submits in.

#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <json/json.h>

#include "apps/recording/mount/RecMountAddWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/mount/RecMountWidget.h"
#include "apps/recording/storage/RecMountRemotePage.h"
#include "apps/recording/storage/RecSelectMountedPage.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageListDelegate.h"
#include "apps/recording/storage/RecStorageRoles.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "core/VTRYJson.h"
#include "skin/Skin.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvItemRoles.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/itemview/BorvTableDelegate.h"
#include "widget/window/BorvMsgWidget.h"

// Runs the recording client's storage and mount classes on data written into the cases themselves.
// Static rule functions get plain values, while pages and controllers are built on a bare host
// widget. Storage rows go from JSON text through Parse and FolderSetting::FromRecShare to
// RecStorageWidget::MakeItem, and the delegate then reads them back from a model. Mount records
// reach RecMountController through a callback that returns a captured local, so editing that local
// changes what the next fill sees. Expected colours, sizes and heights are read from the skin, so
// initTestCase has to run first. Declaring RowState as a metatype lets a QList of it be used as a
// QTest column.
Q_DECLARE_METATYPE(RecMountWidget::RowState)

namespace {

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Fills in only the fields the button rules are tested on. mountStatus defaults to 0, which the
// reconnect cases treat as connected, so the storageButtons rows, which do not set it, expect no
// "reconnect" word.
FolderSetting Folder(int mountType, int encType, bool migrating, int mountStatus = 0)
{
    FolderSetting folder;
    folder.shareId = 7;
    folder.mountType = mountType;
    folder.encType = encType;
    folder.blMigrating = migrating;
    folder.mountStatus = mountStatus;
    return folder;
}

// Turns the flags into one string, so a failing comparison shows the whole set of buttons at once.
// The words come in the order of the array below, and the expected strings must use the same
// order: delete and edit give "delete edit", not "edit delete". A flag added to ButtonRules also
// needs an entry here, or no case would notice it.
QString Rules(const RecStorageWidget::ButtonRules &r)
{
    QStringList on;
    const std::pair<const char *, bool> flags[] = {{"add", r.add},
                                                   {"delete", r.del},
                                                   {"edit", r.edit},
                                                   {"reconnect", r.reconnect},
                                                   {"encryption", r.encryption},
                                                   {"one", r.oneFolder},
                                                   {"mount", r.mount},
                                                   {"unmount", r.unmount},
                                                   {"export", r.exportKey}};
    for (const auto &flag : flags) {
        if (flag.second)
            on << QLatin1String(flag.first);
    }
    return on.join(QLatin1Char(' '));
}

// The caller owns the returned item; the cases append it to a QStandardItemModel, which takes it
// over.
QStandardItem *Row(const char *json)
{
    const Json::Value v = Parse(json);
    FolderSetting folder = FolderSetting::FromRecShare(v);
    // The server name is set by hand after the conversion, from a "server" key that belongs to
    // this helper's JSON. Without the key the name stays empty, which serverText relies on for its
    // second row.
    folder.serverName = QString::fromStdString(JsonIn(v, "server", ""));
    // Rows are collapsed unless the JSON says "expanded": true, so a case that needs the camera
    // link has to ask for it.
    return RecStorageWidget::MakeItem(folder, JsonIn(v, "expanded", false));
}

QColor General(int key)
{
    return GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, key);
}

}  // namespace

// Qt Test pairs a slot with its _data slot by name alone, so the two must be renamed together. The
// class has no data members: each case builds its own model, delegate or controller, and no row
// depends on one that ran before it.
class tst_RecStorageTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void storageButtons_data();
    void storageButtons();
    void serverText();
    void storageReconnect_data();
    void storageReconnect();
    void usageTexts_data();
    void usageTexts();
    void rowTexts_data();
    void rowTexts();
    void rowHeight();
    void linkPressAndReleaseAcrossRows();
    void mountedFolderPage();
    void remoteMountParameters();
    void mountStatusCells_data();
    void mountStatusCells();
    void mountRowsAndPolling();
    void mountRecordsCountAndExportIds();
    void mountButtons_data();
    void mountButtons();
    void addWindowChecks_data();
    void addWindowChecks();
};

// Qt Test calls this slot before the cases, and a failed check here keeps them from running. The
// store is set up only once the widget environment has been reported ready.
void tst_RecStorageTabs::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    GlobalStore::InitGlobalStore();
}

// ---- storage tab ---------------------------------------------------------------------------

void tst_RecStorageTabs::storageButtons_data()
{
    QTest::addColumn<bool>("failover");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("mountType");
    QTest::addColumn<int>("encType");
    QTest::addColumn<bool>("migrating");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("expected");
    // The selection count decides here, not the folder: storageButtons passes a folder even for 0
    // selected, and its values must not switch any button on.
    QTest::newRow("nothing selected") << false << 0 << 0 << 0 << false << ""
                                      << "add";
    // The folder passed is an encrypted, mounted one (encType 2), which alone would offer unmount
    // and export. With two selected none of that may show.
    QTest::newRow("two selected") << false << 2 << 0 << 2 << false << ""
                                  << "add";
    // The Encryption menu is off; its entries still follow the folder's state.
    QTest::newRow("failover server: every button off, the camera entry stays")
        << true << 1 << 0 << 2 << false << ""
        << "one unmount export";
    // Migration also takes away "one", the flag that an idle single folder has. The local folder
    // row below, with the flag off, gets delete, edit and one back.
    QTest::newRow("migrating alone") << false << 1 << 0 << 0 << true << ""
                                     << "add";
    QTest::newRow("local folder") << false << 1 << 0 << 0 << false << "CRV-920"
                                  << "add delete edit one";
    // This model loses just the edit button; delete and the single-folder entry stay. The next
    // row, with a lower-case first letter, keeps edit, so a case-insensitive comparison would fail
    // there.
    QTest::newRow("local folder of a Quillet") << false << 1 << 0 << 0 << false << "Quillet"
                                               << "add delete one";
    QTest::newRow("model compared exactly") << false << 1 << 0 << 0 << false << "quillet"
                                            << "add delete edit one";
    // A remote folder has no edit button. Reconnect is missing for another reason: the helper
    // leaves mountStatus at 0, and storageReconnect covers the other values.
    QTest::newRow("remote folder, connected: nothing to reconnect") << false << 1 << 2 << 0 << false << ""
                                                                     << "add delete one";
    // encType picks the encryption entries: 1 offers mount, 2 offers unmount and export, and both
    // switch the encryption menu on. With 0, as in the rows above, none of the four appears.
    QTest::newRow("encrypted, unmounted") << false << 1 << 0 << 1 << false << ""
                                          << "add delete edit encryption one mount";
    QTest::newRow("encrypted, mounted") << false << 1 << 0 << 2 << false << ""
                                        << "add delete edit encryption one unmount export";
}

void tst_RecStorageTabs::storageButtons()
{
    QFETCH(bool, failover);
    QFETCH(int, selected);
    QFETCH(int, mountType);
    QFETCH(int, encType);
    QFETCH(bool, migrating);
    QFETCH(QString, model);
    QFETCH(QString, expected);
    // The last argument is a new ButtonRules for each row, so the result cannot carry over flags
    // decided for an earlier one.
    const RecStorageWidget::ButtonRules rules = RecStorageWidget::DecideButtons(
        failover, selected, Folder(mountType, encType, migrating), model, RecStorageWidget::ButtonRules());
    QCOMPARE(Rules(rules), expected);
}

void tst_RecStorageTabs::storageReconnect_data()
{
    QTest::addColumn<int>("mountType");
    QTest::addColumn<int>("mountStatus");
    QTest::addColumn<bool>("reconnect");
    QTest::newRow("remote, connected") << 2 << 0 << false;
    QTest::newRow("remote, disconnected") << 2 << 1 << true;
    // Status 3 on mount type 1 shows that the rule is not tied to one status or one remote type:
    // both non-zero values tried, 1 and 3, count as not connected.
    QTest::newRow("NFS, disconnected") << 1 << 3 << true;
    QTest::newRow("local, disconnected: no mount to reconnect") << 0 << 1 << false;
}

// Reconnect is offered for a remote folder that is not connected, and only then.
void tst_RecStorageTabs::storageReconnect()
{
    QFETCH(int, mountType);
    QFETCH(int, mountStatus);
    QFETCH(bool, reconnect);
    const RecStorageWidget::ButtonRules rules = RecStorageWidget::DecideButtons(
        false, 1, Folder(mountType, 0, false, mountStatus), QString(), RecStorageWidget::ButtonRules());
    QCOMPARE(rules.reconnect, reconnect);
}

void tst_RecStorageTabs::usageTexts_data()
{
    QTest::addColumn<int>("usage");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("cameras") << int(FOLDER_USAGE_CAMERA) << 3
                             << "3 camera(s) are currently corresponding to this recording storage.";
    // The expected text may be just the beginning of the message, since usageTexts compares with
    // startsWith. What has to match here is the number and the words right after it.
    QTest::newRow("archiving tasks") << int(FOLDER_USAGE_ARCHIVE) << 12 << "12 archive task(s)";
    QTest::newRow("snapshots") << int(FOLDER_USAGE_SNAPSHOT) << 0
                               << "Snapshot uses this volume. Please modify the "
                                  "recording storage from the Snapshot page.";
    QTest::newRow("analytics archive")
        << int(FOLDER_USAGE_ANALYTICS_ARCHIVE) << 0 << "Neuravue uses this volume.";
    // An empty expectation means that no message at all may be returned, both for a folder not in
    // use and for a check that failed.
    QTest::newRow("not in use: the delete box, no message") << int(FOLDER_USAGE_NONE) << 0 << "";
    QTest::newRow("failed check: nothing more") << int(FOLDER_USAGE_CHECK_FAILED) << 0 << "";
}

void tst_RecStorageTabs::usageTexts()
{
    QFETCH(int, usage);
    QFETCH(int, count);
    QFETCH(QString, text);
    const QString got = RecStorageWidget::UsageText(FOLDER_USAGE(usage), count);
    // A non-empty message also starts with the empty string, so startsWith would accept any text
    // for the rows that expect none. They are checked with isEmpty instead.
    if (text.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got));
    else
        QVERIFY2(got.startsWith(text), qPrintable(got));
}

void tst_RecStorageTabs::rowTexts_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("orange");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QStringList>("values");
    // A local folder has two values, file system and quota; a remote one has four, with mount
    // source and automatic mounting added. A missing mountStatus reads as connected, so the status
    // word is empty and the orange column is not compared.
    QTest::newRow("local, normal") << R"({"mountType": 0, "volumeFormat": 3, "quota": 500})"
                                   << "" << true << int(SKIN_RECORDING::THUMB_LOCAL_STORAGE_NORMAL)
                                   << QStringList{"BTRFS", "500.00 (GB)"};
    QTest::newRow("local, zero quota, unknown file system")
        << R"({"mountType": 0, "volumeFormat": 42, "quota": 0})"
        << "" << true << int(SKIN_RECORDING::THUMB_LOCAL_STORAGE_NORMAL)
        << QStringList{"Unknown", "0.00 (GB)"};
    // A negative quota gives an empty value, while the zero in the row above is still printed as
    // "0.00 (GB)". The disconnected word is the one expected not to be orange.
    QTest::newRow("local, disconnected, negative quota")
        << R"({"mountType": 0, "mountStatus": 1, "volumeFormat": 2, "quota": -3.5})"
        << "Disconnected" << false << int(SKIN_RECORDING::THUMB_LOCAL_STORAGE_DISCONNECTED)
        << QStringList{"EXT4", ""};
    // Quotas are rounded to two decimals, so 12.345 becomes "12.35 (GB)".
    QTest::newRow("remote CIFS, connected")
        << R"({"mountType": 2, "quota": 12.345, "mountSource": "//nas/rec", "blAutoMount": true})"
        << "" << true << int(SKIN_RECORDING::THUMB_REMOTE_STORAGE_NORMAL)
        << QStringList{"CIFS", "12.35 (GB)", "//nas/rec", "Yes"};
    // An unknown mount type such as 7 is handled as remote: it gets the remote icon and all four
    // values, with only the type name left empty.
    QTest::newRow("remote, unknown mount type, disconnected")
        << R"({"mountType": 7, "mountStatus": 2, "quota": 1})"
        << "Disconnected" << false << int(SKIN_RECORDING::THUMB_REMOTE_STORAGE_DISCONNECTED)
        << QStringList{"", "1.00 (GB)", "", "No"};
    QTest::newRow("encrypted, unmounted")
        << R"({"mountType": 0, "encType": 1, "volumeFormat": 1, "quota": 1})"
        << "Unmounted" << true << int(SKIN_RECORDING::ICON_ENC_UNMOUNT_PATH)
        << QStringList{"EXT3", "1.00 (GB)"};
    QTest::newRow("encrypted, mounted: no word")
        << R"({"mountType": 0, "encType": 2, "volumeFormat": 1, "quota": 1})"
        << "" << true << int(SKIN_RECORDING::ICON_ENC_MOUNT_PATH) << QStringList{"EXT3", "1.00 (GB)"};
    // Word and icon are decided separately. Migration wins over the lost connection for the word,
    // but the icon still follows mountStatus 1 and shows the disconnected picture.
    QTest::newRow("migrating before disconnected")
        << R"({"mountType": 2, "blMigrating": true, "mountStatus": 1, "quota": 1})"
        << "Migrating" << true << int(SKIN_RECORDING::THUMB_REMOTE_STORAGE_DISCONNECTED)
        << QStringList{"CIFS", "1.00 (GB)", "", "No"};
}

void tst_RecStorageTabs::rowTexts()
{
    QFETCH(QString, record);
    QFETCH(QString, status);
    QFETCH(bool, orange);
    QFETCH(int, icon);
    QFETCH(QStringList, values);
    QStandardItemModel model;
    model.appendRow(Row(record.toUtf8().constData()));
    const QModelIndex index = model.index(0, 0);
    // Starts as the opposite of the expected value, so the comparison below passes only if
    // StatusWord really writes the flag. Where the word is empty the flag has no meaning and is
    // not compared.
    bool warm = !orange;
    QCOMPARE(RecStorageListDelegate::StatusWord(index, &warm), status);
    if (!status.isEmpty())
        QCOMPARE(warm, orange);
    QCOMPARE(RecStorageListDelegate::IconKey(index), icon);
    QCOMPARE(RecStorageListDelegate::ExpValues(index), values);
    // There is one label more than there are values, because the last line, Cameras, shows its
    // count as a link and not as a value. A local folder has 3 labels for 2 values, a remote one 5
    // for 4.
    QCOMPARE(RecStorageListDelegate::ExpLabels(index).size(), values.size() + 1);
    QCOMPARE(RecStorageListDelegate::ExpLabels(index).last(), QStringLiteral("Cameras"));
}

// A folder of a server the server list does not hold says so, instead of "[]".
void tst_RecStorageTabs::serverText()
{
    QStandardItemModel model;
    model.appendRow(Row(R"({"mountType": 0, "server": "Lobby NVR"})"));
    // The record has a crvId but no "server" key, so Row leaves the server name empty. The name is
    // what decides the text, not the id.
    model.appendRow(Row(R"({"mountType": 0, "crvId": 9})"));
    QCOMPARE(RecStorageListDelegate::ServerText(model.index(0, 0)), QStringLiteral("[Lobby NVR]"));
    QCOMPARE(RecStorageListDelegate::ServerText(model.index(1, 0)), QStringLiteral("[Unknown]"));
}

// Compares expanded rows with each other instead of with a fixed total, so the paddings they share
// cancel out and only the number of detail lines counts.
void tst_RecStorageTabs::rowHeight()
{
    QStandardItemModel model;
    model.appendRow(Row(R"({"mountType": 0})"));
    model.appendRow(Row(R"({"mountType": 0, "expanded": true})"));
    model.appendRow(Row(R"({"mountType": 2, "expanded": true})"));
    RecStorageListDelegate delegate;
    const QStyleOptionViewItem option;
    const int collapsed = delegate.sizeHint(option, model.index(0, 0)).height();
    const int line = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::EXPLIST_TEXT_HEIGHT);
    QCOMPARE(collapsed, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT));
    // A remote folder has two detail lines more than a local one.
    QCOMPARE(delegate.sizeHint(option, model.index(2, 0)).height() -
                 delegate.sizeHint(option, model.index(1, 0)).height(),
             2 * line);
}

// Walks one delegate through a sequence of mouse events in which each step starts from the link
// state the previous one left. The order of the blocks therefore matters, and the click count runs
// on from 0 to 1 through the whole case.
void tst_RecStorageTabs::linkPressAndReleaseAcrossRows()
{
    QStandardItemModel model;
    model.appendRow(Row(R"({"shareId": 1, "mountType": 0, "camCnt": 4, "expanded": true})"));
    model.appendRow(Row(R"({"shareId": 2, "mountType": 0, "camCnt": 12, "expanded": true})"));
    RecStorageListDelegate delegate;
    QSignalSpy clicked(&delegate, &RecStorageListDelegate::SigCamCntClicked);
    QImage canvas(800, 400, QImage::Format_ARGB32);
    QPainter painter(&canvas);
    QStyleOptionViewItem option;
    const QModelIndex first = model.index(0, 0);
    const QModelIndex second = model.index(1, 0);
    // The rows are painted one below the other at the height sizeHint gives. Their link rectangles
    // then share one coordinate system and differ by position, although both rows have the same
    // layout.
    option.rect = QRect(0, 0, 800, delegate.sizeHint(option, first).height());
    delegate.paint(&painter, option, first);
    option.rect.translate(0, option.rect.height());
    delegate.paint(&painter, option, second);
    painter.end();
    const QRect a = delegate.GetLinkRect(first);
    const QRect b = delegate.GetLinkRect(second);
    QVERIFY(!a.isNull() && !b.isNull() && a != b);

    // The link state is saved before each event and only then is the event handled. The other way
    // round, the saved state would already be the new one, and IsNeedUpdate could not tell that
    // something changed.
    auto event = [&](QEvent::Type type, const QModelIndex &index, const QPoint &point) {
        delegate.SavePrevCustomBtnStatus();
        delegate.HandleCustomBtn(type, index, point);
    };
    // Pressed on one row, released on the other: nothing opens.
    event(QEvent::MouseButtonPress, first, a.center());
    QCOMPARE(delegate.GetLinkState(), int(QStyle::State_On));
    QVERIFY(delegate.IsShowHandCursor());
    event(QEvent::MouseButtonRelease, second, b.center());
    QCOMPARE(clicked.count(), 0);
    // The pointer is over the second row's link when the button goes up, so the state is hovered:
    // neither pressed any longer nor off.
    QCOMPARE(delegate.GetLinkState(), int(QStyle::State_MouseOver));
    // Moving off the link resets it; a press and release on one row opens the cameras.
    event(QEvent::MouseMove, second, b.bottomRight() + QPoint(40, 0));
    QCOMPARE(delegate.GetLinkState(), int(QStyle::State_Off));
    QVERIFY(delegate.IsNeedUpdate());
    event(QEvent::MouseButtonPress, second, b.center());
    // A move within the pressed link must keep it pressed. If it fell back to hovered here, the
    // release that follows would no longer count as a click.
    event(QEvent::MouseMove, second, b.center());
    QCOMPARE(delegate.GetLinkState(), int(QStyle::State_On));
    event(QEvent::MouseButtonRelease, second, b.center());
    QCOMPARE(clicked.count(), 1);
    // A collapsed row loses its link: a click where the count was drawn does nothing.
    model.item(0)->setData(false, STORAGE_ROLE_EXPANDED);
    QVERIFY(!delegate.IsShowExpList(first));
    QVERIFY(delegate.GetLinkRect(first).isNull());
    // Uses the rectangle saved before the collapse, since the delegate now returns a null one. The
    // count staying at 1 shows that the old position is no longer live.
    event(QEvent::MouseButtonPress, first, a.center());
    event(QEvent::MouseButtonRelease, first, a.center());
    QCOMPARE(clicked.count(), 1);
}

// ---- remote folder wizard ------------------------------------------------------------------

void tst_RecStorageTabs::mountedFolderPage()
{
    QWidget host;
    RecStorageController controller(&host);
    RecSelectMountedPage page(&controller);
    FolderSetting mounted;
    mounted.crvId = 3;
    mounted.sharePath = QStringLiteral("/volume1/share/nfs");
    mounted.mountSource = QStringLiteral("10.0.0.9:/export");
    mounted.mountType = 1;
    mounted.blAutoMount = true;
    FolderSetting tooLong = mounted;
    // A slash and kMaxMountPoint letters make a path one character too long: 201 for a limit of
    // 200.
    tooLong.sharePath = QStringLiteral("/") + QString(RecSelectMountedPage::kMaxMountPoint, QLatin1Char('a'));
    page.SlotSetComboBox({mounted, tooLong});
    // Filling the list also selects its first folder, so the remote label already shows that
    // folder's source without a call to setCurrentIndex.
    QCOMPARE(page.GetRemoteLabel()->text(), QStringLiteral("10.0.0.9:/export"));
    QCOMPARE(page.ValidatePage(), VALIDATE_PASS);
    Json::Value params(Json::objectValue);
    const FolderSetting chosen = page.GetSaveParams(params);
    QCOMPARE(chosen.sharePath, mounted.sharePath);
    QCOMPARE(chosen.crvId, 3);
    QCOMPARE(chosen.mountType, 1);
    // For a folder that is already mounted the returned FolderSetting carries everything and no
    // mount parameters are added. RecMountRemotePage, by contrast, fills them in.
    QVERIFY(params.empty());
    // A mount point over 200 characters cannot be finished, and the refusal says why.
    page.GetFolderCombo()->setCurrentIndex(1);
    QVERIFY(!page.GetFolderCombo()->IsLegal());
    QCOMPARE(page.ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(BorvInvalidField::ReasonOf(page.GetFolderCombo()),
             QStringLiteral("The maximum length for this field is 200."));
    // A server without mounted folders leaves nothing to choose: the field must be filled.
    page.SlotSetComboBox({});
    QCOMPARE(page.GetRemoteLabel()->text(), QStringLiteral("--"));
    QCOMPARE(page.ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(BorvInvalidField::FirstField(&page), static_cast<QWidget *>(page.GetFolderCombo()));
    QCOMPARE(BorvInvalidField::ReasonOf(page.GetFolderCombo()), QStringLiteral("This field is required."));
}

void tst_RecStorageTabs::remoteMountParameters()
{
    QWidget host;
    RecStorageController controller(&host);
    RecMountRemotePage page(&controller);
    // The server id is the item's data, not its position: index 0 must come out as crvId 3 below.
    page.GetSourceCombo()->addItem(QStringLiteral("Lobby NVR"), 3);
    page.GetSourceCombo()->setCurrentIndex(0);
    // Nothing entered: the two required fields are marked.
    QCOMPARE(page.ValidatePage(), VALIDATE_INVALID);
    // The browser delivers the folder in two forms. The first ends up as mountPath in the
    // parameters, the second as the sharePath of the returned folder.
    page.SlotDirSelected(QStringLiteral("share/cams"), QStringLiteral("/volume1/share/cams"));
    page.GetRemoteEdit()->setText(QStringLiteral("\\\\192.168.1.1\\Share"));
    // Passes while account and password are still empty, so only the local and the remote folder
    // are required.
    QCOMPARE(page.ValidatePage(), VALIDATE_PASS);
    page.GetPasswordEdit()->setText(QStringLiteral("s3cret"));
    page.GetAutoMountBox()->setChecked(true);
    // The excluded characters cannot be typed into the account.
    QTest::keyClicks(page.GetUserEdit(), QStringLiteral("ops@site.name"));
    // The account is typed key by key because setText on a line edit is not filtered by a
    // validator. The "@" and the "." are dropped and the letters around them kept.
    QCOMPARE(page.GetUserEdit()->text(), QStringLiteral("opssitename"));
    Json::Value params;
    const FolderSetting folder = page.GetSaveParams(params);
    QCOMPARE(folder.crvId, 3);
    QCOMPARE(folder.mountType, 2);
    QVERIFY(folder.blAutoMount);
    QCOMPARE(folder.sharePath, QStringLiteral("/volume1/share/cams"));
    QCOMPARE(folder.mountSource, QStringLiteral("\\\\192.168.1.1\\Share"));
    // Compares the written text, so both the set of keys and their types have to match. JsonCpp
    // keeps object members sorted by name, which is why the keys stand in alphabetical order and
    // not in the order they were set.
    QCOMPARE(
        QString::fromStdString(VTRYJson::Write(params)),
        QStringLiteral(R"({"account":"opssitename","adv_opt":"","blNeedMount":true,"mountPath":"share/cams",)"
                       R"("passwd":"s3cret","user_set":true})"));
    QCOMPARE(page.GetPasswordEdit()->echoMode(), QLineEdit::Password);
    // Another server empties the local folder: Finish is refused until one is browsed again.
    page.GetSourceCombo()->addItem(QStringLiteral("Warehouse NVR"), 5);
    // The path picked earlier belongs to the first server, so keeping it would name a folder on
    // the wrong one. The remote path was not touched, which leaves the local folder as the reason
    // for the refusal.
    page.GetSourceCombo()->setCurrentIndex(1);
    QVERIFY(page.GetLocalEdit()->text().isEmpty());
    QCOMPARE(page.ValidatePage(), VALIDATE_INVALID);
    QVERIFY(page.GetSaveParams(params).sharePath.isEmpty());
}

// ---- mounts --------------------------------------------------------------------------------

void tst_RecStorageTabs::mountStatusCells_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    QTest::addColumn<bool>("busy");
    QTest::newRow("normal") << 0 << "Normal" << int(SKIN_GENERAL::BLACK_COLOR_HEX) << false;
    QTest::newRow("disabled") << 1 << "Disabled" << int(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR) << false;
    QTest::newRow("inaccessible") << 2 << "Inaccessible" << int(SKIN_GENERAL::ALERT_RED_COLOR_HEX) << false;
    QTest::newRow("server disconnected")
        << 3 << "Unknown - server disconnected" << int(SKIN_GENERAL::ALERT_RED_COLOR_HEX) << false;
    QTest::newRow("configuring") << 4 << "Configuring" << int(SKIN_GENERAL::BLACK_COLOR_HEX) << true;
    QTest::newRow("deleting") << 5 << "Deleting" << int(SKIN_GENERAL::BLACK_COLOR_HEX) << true;
    // A status outside 0 to 5 is shown like status 2, in red, and does not count as busy, so it
    // does not start the poll.
    QTest::newRow("unknown") << 17 << "Inaccessible" << int(SKIN_GENERAL::ALERT_RED_COLOR_HEX) << false;
}

void tst_RecStorageTabs::mountStatusCells()
{
    QFETCH(int, status);
    QFETCH(QString, text);
    QFETCH(int, colour);
    QFETCH(bool, busy);
    QWidget host;
    RecMountController controller(&host, nullptr, nullptr);
    // GetMountStatus returns a new item that belongs to the caller. No model takes it here, so the
    // unique_ptr frees it.
    std::unique_ptr<QStandardItem> cell(controller.GetMountStatus(status));
    QCOMPARE(cell->text(), text);
    QCOMPARE(cell->data(Qt::UserRole).toString(), text);
    QCOMPARE(cell->data(Qt::ForegroundRole).value<QColor>(), General(colour));
    // Building the cell also records in the controller whether the status is a busy one. That is
    // why each row uses a new controller and asks only after the call.
    QCOMPARE(controller.IsBusyFound(), busy);
}

void tst_RecStorageTabs::mountRowsAndPolling()
{
    QWidget host;
    RecMountController controller(&host, nullptr, nullptr);
    Json::Value records = Parse(R"([
        {"id": 3, "crvId": 0, "name": "Yard", "start_time": 100, "stop_time": 200, "status": 1, "enable": false},
        {"id": 7, "name": "Dock", "status": 4},
        {"id": "8", "name": 9, "status": "0", "enable": "yes"}])");
    // The callback captures by reference, so a later change to records is seen by the next
    // FillModel without setting the source again.
    controller.SetMountDataSource([&records] { return records; });
    QStandardItemModel model(0, 6);
    BorvTableDelegate delegate;
    controller.FillModel(&model, &delegate);
    QCOMPARE(model.rowCount(), 3);
    // A disabled mount is grey in every cell, its status too.
    for (int column = 0; column < 6; ++column)
        QCOMPARE(model.item(0, column)->data(Qt::ForegroundRole).value<QColor>(),
                 General(SKIN_GENERAL::SECONDARY_TEXT_DISABLED_COLOR));
    QCOMPARE(model.item(0, 0)->data(RECMOUNT_ROLE_ID).toInt(), 3);
    QCOMPARE(model.item(0, 0)->data(RECMOUNT_ROLE_ENABLE).toBool(), false);
    // UserRole holds the raw start time as a number, here 100, apart from the text the cell
    // displays.
    QCOMPARE(model.item(0, 2)->data(Qt::UserRole).toInt(), 100);
    // The configuring row carries the loading animation and its status as tooltip.
    QVERIFY(model.index(1, 0).data(BORV_ROLE_MOVIE).value<QMovie *>() != nullptr);
    QCOMPARE(model.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Configuring"));
    // The animation sits in the first column although the status text is in the last one, so
    // column 0 is also where a row that is not busy must have none.
    QVERIFY(!model.index(0, 0).data(BORV_ROLE_MOVIE).isValid());
    // Members of another type read as missing.
    QCOMPARE(model.item(2, 0)->data(RECMOUNT_ROLE_ID).toInt(), -1);
    QCOMPARE(model.item(2, 1)->text(), QString());
    QCOMPARE(model.item(2, 0)->data(RECMOUNT_ROLE_ENABLE).toBool(), true);
    QCOMPARE(model.item(2, 5)->text(), QStringLiteral("Normal"));
    // A busy row schedules one poll 5000 ms later; a list without one schedules none.
    QVERIFY(controller.GetPollTimer()->isActive());
    QCOMPARE(controller.GetPollTimer()->interval(), 5000);
    QVERIFY(controller.GetPollTimer()->isSingleShot());
    // Stopped by hand, so that the inactive timer checked below proves that the second fill did
    // not start it and is not just left over from the first.
    controller.GetPollTimer()->stop();
    records[1]["status"] = 0;
    controller.FillModel(&model, &delegate);
    // The flag describes the latest fill only. With the second record changed from 4 to 0, it has
    // to be cleared again, or polling would go on without end.
    QVERIFY(!controller.IsBusyFound());
    QVERIFY(!controller.GetPollTimer()->isActive());
}

void tst_RecStorageTabs::mountRecordsCountAndExportIds()
{
    QWidget host;
    RecMountController controller(&host, nullptr, nullptr);
    const Json::Value records =
        Parse(R"([{"id": 1, "status": 1, "enable": false, "expid": "a"}, {"id": 2, "status": 2}])");
    controller.SetMountDataSource([&records] { return records; });
    // Disabled and inaccessible mounts count too: neither of the two records here is in the normal
    // state.
    QCOMPARE(controller.GetMountedRecCount(), 2);
    QVERIFY(controller.CheckExpRecMounted(QStringLiteral("a")));
    QVERIFY(!controller.CheckExpRecMounted(QStringLiteral("A")));
    // A record without an export id matches the empty one.
    QVERIFY(controller.CheckExpRecMounted(QString()));
    QCOMPARE(RecMountController::IdListText({3, 7, 12}), QStringLiteral("3,7,12"));
    // An empty selection sends nothing and masks nothing.
    QSignalSpy masked(&controller, &RecMountController::SigMaskAll);
    controller.SendOperation(RECMOUNT_OP_DELETE, QList<int>());
    QCOMPARE(masked.count(), 0);
    // 0 means that no request is pending for the operation.
    QCOMPARE(controller.GetPendingReqId(RECMOUNT_OP_DELETE), 0);
}

void tst_RecStorageTabs::mountButtons_data()
{
    using Rows = QList<RecMountWidget::RowState>;
    // A row is the pair of enabled flag and status, so {true, 0} is an enabled, normal mount and
    // {false, 1} a disabled one.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing selected") << Rows{} << "add";
    QTest::newRow("one normal enabled") << Rows{{true, 0}} << "add delete menu disable browse";
    // Enable is offered as soon as one selected mount is disabled and disable as soon as one is
    // enabled, so a mixed selection has both. Browse is gone because more than one row is
    // selected.
    QTest::newRow("enabled normal and disabled")
        << Rows{{true, 0}, {false, 1}} << "add delete menu enable disable";
    // One busy row (status 4) takes away all buttons but add, although the other two rows alone
    // would allow five.
    QTest::newRow("a busy row among them") << Rows{{true, 0}, {false, 1}, {true, 4}} << "add";
    // Compared with the normal mount above, only browse is lost; an inaccessible mount can still
    // be deleted or disabled.
    QTest::newRow("inaccessible") << Rows{{true, 2}} << "add delete menu disable";
}

void tst_RecStorageTabs::mountButtons()
{
    using Rows = QList<RecMountWidget::RowState>;
    QFETCH(Rows, rows);
    QFETCH(QString, expected);
    const RecMountWidget::ButtonRules r = RecMountWidget::DecideButtons(rows);
    QStringList on;
    const std::pair<const char *, bool> flags[] = {{"add", r.add},         {"delete", r.del},
                                                   {"menu", r.enableMenu}, {"enable", r.enable},
                                                   {"disable", r.disable}, {"browse", r.browse}};
    for (const auto &flag : flags) {
        if (flag.second)
            on << QLatin1String(flag.first);
    }
    QCOMPARE(on.join(QLatin1Char(' ')), expected);
}

// The checked numbers are positions in the server's list, so 0 is archive "a", the one that
// addWindowChecks marks as mounted. The limit works out at 100: 95 mounted and 5 more pass, 95 and
// 6 more are refused.
void tst_RecStorageTabs::addWindowChecks_data()
{
    QTest::addColumn<int>("mounted");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("nothing checked") << 0 << QList<int>{} << int(RecMountAddWidget::VALIDATE_NONE_CHECKED)
                                     << QStringList{};
    QTest::newRow("already mounted") << 0 << QList<int>{0, 2}
                                     << int(RecMountAddWidget::VALIDATE_ALREADY_MOUNTED) << QStringList{};
    QTest::newRow("95 mounted, 5 more: the limit passes")
        << 95 << QList<int>{1, 3, 4, 5, 6} << int(RecMountAddWidget::VALIDATE_OK)
        << QStringList{"b", "d", "e", "f", "g"};
    QTest::newRow("95 mounted, 6 more")
        << 95 << QList<int>{1, 3, 4, 5, 6, 7} << int(RecMountAddWidget::VALIDATE_TOO_MANY) << QStringList{};
    // The mounted archive is checked last here, after a valid one. A single mounted archive
    // refuses the whole selection, and the valid one is not submitted on its own.
    QTest::newRow("one already mounted among others")
        << 0 << QList<int>{1, 0} << int(RecMountAddWidget::VALIDATE_ALREADY_MOUNTED) << QStringList{};
}

void tst_RecStorageTabs::addWindowChecks()
{
    QFETCH(int, mounted);
    QFETCH(QList<int>, checked);
    QFETCH(int, result);
    QFETCH(QStringList, sent);
    QWidget host;
    RecMountController controller(&host, nullptr, nullptr);
    Json::Value records(Json::arrayValue);
    Json::Value first;
    first["expid"] = "a";
    records.append(first);
    // Starts at 1 because the record for "a" already counts: 95 gives 95 records in all, while 0
    // still leaves that one. The added records are empty objects that count towards the limit
    // without matching any archive.
    for (int i = 1; i < mounted; ++i)
        records.append(Json::Value(Json::objectValue));
    controller.SetMountDataSource([&records] { return records; });
    // Box messages go to the window; they are closed with it.
    auto *window = new RecMountAddWidget(&controller);
    window->GetShareCombo()->addItem(QStringLiteral("public"), QStringLiteral("public"));
    RecordPtrList archives;
    // The server lists them in this order; the table sorts by name the other way round.
    const char *const ids[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    for (int i = 0; i < 8; ++i) {
        auto record = QSharedPointer<Record>::create();
        record->data["expid"] = ids[i];
        // Names run from "z" for the first archive down to "s" for the eighth, so sorting by name
        // reverses the server's order. Submitting in table order would give g, f, e, d, b instead
        // of the expected b, d, e, f, g.
        record->data["name"] = std::string(1, char('z' - i));
        record->data["start_time"] = 1000 + i;
        archives << record;
    }
    window->SlotBackEnumDone(nullptr, archives);
    for (int row : checked)
        window->SetChecked(row, true);
    QCOMPARE(int(window->Validate()), result);
    if (result != RecMountAddWidget::VALIDATE_OK) {
        // Said beside the table and in the status line; no box covers the rows.
        QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(window->GetTable()));
        QVERIFY(!ShownReason(window).isEmpty());
        QCOMPARE(window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText(),
                 ShownReason(window));
        // Looks through all top-level windows, because a message box would be a window of its own
        // and not show up among the children of the add window.
        for (QWidget *widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<BorvMsgWidget *>(widget));
        delete window;
        return;
    }
    QStringList got;
    for (const Json::Value &archive : window->GetSelected()) {
        // Each archive that is handed on must carry the "checked" mark itself, not just stand in
        // the returned list.
        QVERIFY(archive["checked"].asBool());
        got << QString::fromStdString(archive["expid"].asString());
    }
    QCOMPARE(got, sent);
    delete window;
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_RecStorageTabs)
#include "tst_RecStorageTabs.moc"
