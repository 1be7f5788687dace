// The IP speaker list without a server: reading speaker records (missing and wrongly typed
// members) into the rows' roles, the password kept for the editor data object alone, the status
// category's rule, empty data and entry order, the button states per privilege, status, flags and
// selection, the "ipSpeakerIds" of a command, the editor data object, the vendor and model list;
// the rows' status texts and colours, flag texts, icons, right-hand texts, heights and controls;
// the preview descriptions of a speaker and a group; the broadcast task record (typed, bounded,
// into a row and back), the tasks of a reply, the targets' ids and texts, the kind texts and the
// pattern names; speaker group records (typed, bounded) into rows, the group buttons, "grpIds",
// the empty hint, the group rows' icons and right-hand texts; the group editor's save
// parameters, the names a name must differ from, the dirty rules of the chosen speakers, its
// checks before a save and its paired camera choice. The speaker editor: a model's capability
// object read as hostile input; the "Save" parameters the add wizard and the edit window collect
// (on a single host and a central host, paired or not, the output setting kept or not) and their
// log text without the password; a search result applied; the LAN searcher's states over
// scripted replies and its search window's rows, sorting, filter, OK and empty words; the
// information page's formats and account per capabilities, its import and export and the model
// change question; the advanced page's gain and time server choices per capabilities, its export
// and dirty rules and the cameras it pairs per server; the weekday field's masks, texts and
// shortcuts; the edit window's checks before a save.
// The broadcast rows' timing texts; the devices window's rows, heading and empty hint; the
// broadcast editor's page manager (status, export, dirty, legal, commit) and its checks. The
// group editor's speaker picker says why it offers nothing while the speaker service is off.
#include <QtTest>

#include <QPixmap>
#include <QStandardItemModel>

#include <algorithm>

#include "apps/ipspeaker/CheckedAllFilter.h"
#include "apps/ipspeaker/IpSpeakerAddBroadcastWizard.h"
#include "apps/ipspeaker/IpSpeakerAddWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"
#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerDevicesWin.h"
#include "apps/ipspeaker/IpSpeakerEditorRules.h"
#include "store/BorvServerList.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/GroupItemUtils.h"
#include "widget/itemview/BorvCheckBoxHeaderView.h"
#include "widget/itemview/BorvGroupFilterModel.h"
#include "widget/itemview/BorvMultiSelectTable.h"
#include "widget/window/BorvWizardPage.h"
#include <QSortFilterProxyModel>
#include "apps/ipspeaker/BroadcastWeekDaysField.h"
#include "apps/ipspeaker/IpSpeakerDefs.h"
#include "apps/ipspeaker/IpSpeakerGrpEditor.h"
#include "apps/ipspeaker/IpSpeakerGrpListDelegate.h"
#include "apps/ipspeaker/IpSpeakerGrpRules.h"
#include "apps/ipspeaker/IpSpeakerListDelegate.h"
#include "apps/ipspeaker/IpSpeakerListEditorWin.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerRules.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "apps/ipspeaker/IpSpeakerSelectWidget.h"
#include "core/DateTimeFormatter.h"
#include "store/CMSInfo.h"
#include "tests/common/RefusalShown.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvIconButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/itemview/BorvListView.h"
#include "widget/itemview/BorvTable.h"
#include "widget/menu/BorvAction.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWindowHeader.h"
#include <QTimer>
#include <QSignalSpy>
#include "apps/ipspeaker/IpSpeakerUtils.h"
#include "store/BorvAppsStatus.h"
#include "widget/button/BorvImgToggleButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListEmptyPanel.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/label/BorvWrapLabel.h"
#include "widget/srctree/BorvSrcListWidget.h"
#include "widget/window/BorvBottomBar.h"
#include <QImage>
#include <QPainter>
#include <QTableView>
#include "apps/ipspeaker/IpSpeakerTableDelegate.h"
#include "widget/itemview/BorvItemRoles.h"
#include <QRegularExpression>
#include <QStackedWidget>
#include "core/VTRYJson.h"
#include "desktop/BorvAppDefs.h"
#include "player/preview/PreviewPlayerWidget.h"
#include "skin/Skin.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "store/TimeInfo.h"
#include "strings/StrTable.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/datetime/BorvDateField.h"
#include "widget/input/BorvInvalidField.h"
#include "widget/schedule/BorvSchedulePicker.h"

Q_DECLARE_METATYPE(IpSpeakerRules::Row)

namespace {

Json::Value Parse(const QString &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// A model's capabilities as the page manager applies a "GetCap" reply: both pages, then committed.
void ApplyCap(IpSpeakerPageMgr *mgr, const char *cap)
{
    Json::Value value;
    VTRYJson::Parse(cap, value);
    mgr->GetBuiltInfoPage()->UpdateCap(value);
    mgr->GetBuiltAdvPage()->UpdateCap(value);
    mgr->CommitChange();
}

const char *const kRangeCap = R"({"audioList": 15, "audioOut": {"gainRangeMin": 1, "gainRangeMax": 10},
    "ntpServerList": [{"ntpServer": "disable"}, {"ntpServer": "ntp.local"}]})";

// Privileges: class 1 administrator, 2 manager, 4 viewer; operations allowed by a '0' digit.
void SetUser(int priv, bool edit, bool addDel, bool enable)
{
    QString operations(70, QLatin1Char('1'));
    operations[58] = edit ? QLatin1Char('0') : QLatin1Char('1');
    operations[59] = addDel ? QLatin1Char('0') : QLatin1Char('1');
    operations[60] = enable ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetGlobalInfo()->SetUserPriv(priv);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

// One row of a model, filled from the record.
struct Row
{
    QStandardItemModel model;
    QModelIndex index;
    explicit Row(const QString &record)
    {
        auto *item = new QStandardItem;
        IpSpeakerRules::FillItem(item, Parse(record));
        model.appendRow(item);
        index = model.index(0, 0);
    }
};

IpSpeakerRules::Row R(int id, int status, int flags, bool enabled)
{
    IpSpeakerRules::Row row;
    row.id = id;
    row.status = status;
    row.statusFlags = flags;
    row.enabled = enabled;
    return row;
}

QString States(const IpSpeakerRules::ButtonStates &s)
{
    QStringList on;
    if (s.del)
        on << "delete";
    if (s.edit)
        on << "edit";
    if (s.enableMenu)
        on << "menu";
    if (s.enable)
        on << "enable";
    if (s.disable)
        on << "disable";
    return on.join(QLatin1Char(' '));
}

// The host's cameras 7 (normal, live allowed), 8 (disconnected) and 9 (no live privilege), and
// server 5's camera 3 (id 1003 on the host).
void SetCameras()
{
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras": [
        {"id": 7, "name": "Gate cam", "camStatus": 1, "privilege": 11, "isStatusUnrecognized": false},
        {"id": 8, "name": "Dock cam", "camStatus": 3, "privilege": 11, "isStatusUnrecognized": false},
        {"id": 9, "name": "Vault cam", "camStatus": 1, "privilege": 2, "isStatusUnrecognized": false},
        {"id": 1003, "name": "Yard cam", "ownerCrvId": 5, "camIdOnRecServer": 3, "camStatus": 1,
         "privilege": 11, "isStatusUnrecognized": false}]})"),
                                             true);
}


// The speakers page's stores: the host's speakers 41 "Hall A" and 42 "Roof", server 3's 50
// "Hall B" and 51 "Gate", server 5's 53 "Dock"; server 7 has none; the host's groups 60 "Front"
// and 61 "Back".
void SetBroadcastDevices()
{
    GlobalStore::GetServerList()->Reset();
    GlobalStore::GetServerList()->RetranslateUi();
    GlobalStore::GetServerList()->SlotWebSocketUpdate(
        WS_CMD_CRV_UPDATE, Parse(R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":[)"
                                 R"({"id":3,"name":"Rec 3","enable":true,"status":0},)"
                                 R"({"id":5,"name":"Rec 5","enable":true,"status":0},)"
                                 R"({"id":7,"name":"Rec 7","enable":true,"status":0}]}}}})"));
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": [
        {"id": 41, "name": "Hall A", "ownerCrvId": 0, "status": 0},
        {"id": 42, "name": "Roof", "ownerCrvId": 0, "status": 2},
        {"id": 50, "name": "Hall B", "ownerCrvId": 3, "idOnRecServer": 1, "status": 0},
        {"id": 51, "name": "Gate", "ownerCrvId": 3, "idOnRecServer": 2, "status": 1},
        {"id": 53, "name": "Dock", "ownerCrvId": 5, "idOnRecServer": 1, "status": 0}]})"),
                                                   true);
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": [
        {"id": 60, "name": "Front", "grpIpSpeakers": []}, {"id": 61, "name": "Back", "grpIpSpeakers": []}]})"),
                                                      true);
}

// The names of the rows the page's table shows, group rows in brackets, a checked row with "+".
QString ShownRows(const IpSpeakerBroadcastPageDevice *page)
{
    const QAbstractItemModel *shown = page->GetProxy();
    QStringList rows;
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QModelIndex name = shown->index(row, IpSpeakerBroadcastPageDevice::kNameColumn);
        if (IsGroupItem(name)) {
            rows << QStringLiteral("[%1]").arg(name.data().toString());
            continue;
        }
        const bool checked = shown->index(row, IpSpeakerBroadcastPageDevice::kApplyColumn).data().toBool();
        rows << name.data().toString() + (checked ? QStringLiteral("+") : QString());
    }
    return rows.join(QLatin1Char(' '));
}

// A click on a row's Apply box, through the table, as the user makes it.
void ClickApply(IpSpeakerBroadcastPageDevice *page, QStandardItem *apply)
{
    QVERIFY(apply);
    BorvTable *table = page->GetTable();
    const QModelIndex cell = page->GetProxy()->mapFromSource(apply->index());
    QVERIFY(cell.isValid());
    table->scrollTo(cell);
    const QPoint centre = table->visualRect(cell).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// A click on the header's check-all box of the Apply column.
void ClickCheckAll(IpSpeakerBroadcastPageDevice *page)
{
    BorvCheckBoxHeaderView *header = page->GetHeader();
    const int column = IpSpeakerBroadcastPageDevice::kApplyColumn;
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

QString Exported(const IpSpeakerBroadcastPageDevice *page)
{
    Json::Value task(Json::objectValue);
    page->Export(task);
    return QString::fromStdString(task["device_ids"].asString()) + QLatin1Char('|') +
           QString::fromStdString(task["all_device_crv_ids"].asString());
}

}  // namespace

class tst_IpSpeakerList : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        SetCameras();
    }
    void init() { SetUser(1, true, true, true); }

    // A speaker's row shows a speaker, whatever its status (not the generic device glyph), and
    // its picture loads.
    void rowIconsAreSpeakers_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("normal") << 0;
        QTest::newRow("disabled") << 1;
        QTest::newRow("disconnected") << 4;
    }
    void rowIconsAreSpeakers()
    {
        QFETCH(int, status);
        const QString path = IpSpeakerListDelegate::GetIconPath(status);
        QVERIFY2(path.contains(QLatin1String("icon_thumb_speaker")), qPrintable(path));
        QVERIFY(!QPixmap(path).isNull());
    }

    void readRecord_data();
    void readRecord();
    void passwordForEditorOnly();
    void categoryRule();
    void entryOrder();
    void buttonStates_data();
    void buttonStates();
    void commandIds_data();
    void commandIds();
    void editorData();
    void vendorModels();
    void statusInfo_data();
    void statusInfo();
    void flagTexts_data();
    void flagTexts();
    void icons_data();
    void icons();
    void rowTexts();
    void rowControls();
    void previewParams();
    void groupPreviewParams();
    void pushKeepsPreviewLiveRule();
    void broadcastRecord_data();
    void broadcastRecord();
    void broadcastRowKeepsTask();
    void broadcastTasks_data();
    void broadcastTasks();
    void broadcastTargets_data();
    void broadcastTargets();
    void broadcastGroupTarget();
    void broadcastKindTexts_data();
    void broadcastKindTexts();
    void broadcastPatternNames();
    void groupRecord_data();
    void groupRecord();
    void groupReply();
    void groupButtons_data();
    void groupButtons();
    void groupHint();
    void groupRowIcons_data();
    void groupRowIcons();
    void groupSaveParams();
    void groupOtherNames();
    void groupListDirty_data();
    void groupListDirty();
    void groupEditorChecks();
    void groupPushTellsNothing_data();
    void groupPushTellsNothing();
    void speakerCap_data();
    void speakerCap();
    void speakerSaveParams_data();
    void speakerSaveParams();
    void speakerSearchResult();
    void infoPageCap_data();
    void infoPageCap();
    void infoPageImportExport();
    void infoPageModelChangeAsks();
    void advPageCap_data();
    void advPageCap();
    void advPagePairing();
    void weekDaysField_data();
    void weekDaysField();
    void searcherStates_data();
    void searcherStates();
    void searchWindowRows();
    void searchWindowStates();
    void speakerEditorChecks();
    void broadcastTimingTexts_data();
    void broadcastTimingTexts();
    void broadcastRowIcons_data();
    void broadcastRowIcons();
    void broadcastRowLink_data();
    void broadcastRowLink();
    void broadcastRowHeights();
    void devicesWindow_data();
    void devicesWindow();
    void broadcastEditorChecks_data();
    void broadcastEditorChecks();
    void broadcastInfoPage_data();
    void broadcastInfoPage();
    void broadcastSettingPage_data();
    void broadcastSettingPage();
    void broadcastSettingValidity_data();
    void broadcastSettingValidity();
    void broadcastSettingDirtyFollowsType();
    void broadcastDevicePage_data();
    void broadcastDevicePage();
    void broadcastDeviceAllSpeakers();
    void broadcastDeviceGroups();
    void broadcastWizardSteps();
    void speakerTableToggle_data();
    void speakerTableToggle();
    void speakerTableCells();
    void pickerSaysServiceOff_data();
    void pickerSaysServiceOff();
};

void tst_IpSpeakerList::readRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    const QString whole = R"({"id": 43, "name": "Lobby", "vendor": "Sonorix", "model": "SX-10",
        "hostname": "127.0.0.43", "port": 81, "username": "admin", "password": "pw", "status": 2,
        "statusFlags": 4, "enabled": true, "audioType": 3, "audioOutGain": "5", "isKeepOutputSetting": true,
        "liveviewAudioSource": 1, "pairedCamEnabled": true, "pairedCamId": 7, "timeServer": "ntp.local",
        "ownerCrvId": 5})";
    QTest::newRow("id") << whole << int(IPSPK_ROLE_ID) << QVariant(43);
    QTest::newRow("name") << whole << int(IPSPK_ROLE_NAME) << QVariant(QStringLiteral("Lobby"));
    QTest::newRow("vendor") << whole << int(IPSPK_ROLE_VENDOR) << QVariant(QStringLiteral("Sonorix"));
    QTest::newRow("model") << whole << int(IPSPK_ROLE_MODEL) << QVariant(QStringLiteral("SX-10"));
    QTest::newRow("host") << whole << int(IPSPK_ROLE_HOSTNAME) << QVariant(QStringLiteral("127.0.0.43"));
    QTest::newRow("port") << whole << int(IPSPK_ROLE_PORT) << QVariant(81);
    QTest::newRow("status") << whole << int(IPSPK_ROLE_STATUS) << QVariant(2);
    QTest::newRow("flags") << whole << int(IPSPK_ROLE_STATUS_FLAGS) << QVariant(4);
    QTest::newRow("enabled") << whole << int(IPSPK_ROLE_ENABLED) << QVariant(true);
    QTest::newRow("audio") << whole << int(IPSPK_ROLE_AUDIO_TYPE) << QVariant(3);
    QTest::newRow("gain") << whole << int(IPSPK_ROLE_AUDIO_OUT_GAIN) << QVariant(QStringLiteral("5"));
    QTest::newRow("keep") << whole << int(IPSPK_ROLE_KEEP_OUTPUT_SETTING) << QVariant(true);
    QTest::newRow("source") << whole << int(IPSPK_ROLE_LIVEVIEW_AUDIO_SOURCE) << QVariant(1);
    QTest::newRow("paired") << whole << int(IPSPK_ROLE_PAIRED_CAM_ENABLED) << QVariant(true);
    QTest::newRow("camera") << whole << int(IPSPK_ROLE_PAIRED_CAM_ID) << QVariant(7);
    QTest::newRow("time server") << whole << int(IPSPK_ROLE_TIME_SERVER)
                                 << QVariant(QStringLiteral("ntp.local"));
    QTest::newRow("owner") << whole << int(IPSPK_ROLE_OWNER_CRV_ID) << QVariant(5);
    // Members of another type are missing ones: their defaults.
    const QString wrong = R"({"id": 44, "name": 5, "port": "81", "status": "2", "statusFlags": true,
        "enabled": "true", "audioType": [3], "pairedCamEnabled": "yes", "pairedCamId": {}, "ownerCrvId": null})";
    QTest::newRow("wrong name") << wrong << int(IPSPK_ROLE_NAME) << QVariant(QString());
    QTest::newRow("wrong port") << wrong << int(IPSPK_ROLE_PORT) << QVariant(0);
    QTest::newRow("wrong status") << wrong << int(IPSPK_ROLE_STATUS) << QVariant(0);
    QTest::newRow("wrong flags") << wrong << int(IPSPK_ROLE_STATUS_FLAGS) << QVariant(0);
    QTest::newRow("wrong enabled") << wrong << int(IPSPK_ROLE_ENABLED) << QVariant(false);
    QTest::newRow("wrong audio") << wrong << int(IPSPK_ROLE_AUDIO_TYPE) << QVariant(0);
    QTest::newRow("wrong paired") << wrong << int(IPSPK_ROLE_PAIRED_CAM_ENABLED) << QVariant(false);
    QTest::newRow("wrong camera") << wrong << int(IPSPK_ROLE_PAIRED_CAM_ID) << QVariant(0);
    QTest::newRow("no record") << "[1]" << int(IPSPK_ROLE_NAME) << QVariant(QString());
    // A text beyond the bound is cut.
    QTest::newRow("long name")
        << QStringLiteral(R"({"id": 1, "name": "%1"})").arg(QString(3000, QLatin1Char('n')))
        << int(IPSPK_ROLE_NAME) << QVariant(QString(1024, QLatin1Char('n')));
    // ... before a character that crosses the bound: none of it kept.
    QTest::newRow("long name cut before a character")
        << QStringLiteral(R"({"id": 1, "name": "%1%2"})")
               .arg(QString(1023, QLatin1Char('n')), QString(10, QChar(0x00e9)))
        << int(IPSPK_ROLE_NAME) << QVariant(QString(1023, QLatin1Char('n')));
}

void tst_IpSpeakerList::readRecord()
{
    QFETCH(QString, record);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    Row row(record);
    QCOMPARE(row.index.data(role).toString(), expected.toString());
    // Of the type the rows read it with, also when missing.
    QCOMPARE(row.index.data(role).userType(), expected.userType());
}

void tst_IpSpeakerList::passwordForEditorOnly()
{
    const QString record = R"({"id": 41, "name": "Hall", "password": "spk-41-secret", "status": 0})";
    Row row(record);
    QCOMPARE(row.index.data(IPSPK_ROLE_PASSWORD).toString(), QStringLiteral("spk-41-secret"));
    QCOMPARE(IpSpeakerRules::EditorData(row.index)["password"].asString(), std::string("spk-41-secret"));
    const std::string logged = VTRYJson::Write(IpSpeakerRules::RecordForLog(Parse(record)));
    QVERIFY(logged.find("secret") == std::string::npos);
    QVERIFY(logged.find("Hall") != std::string::npos);
    // No painted text carries it.
    for (const QString &text :
         {IpSpeakerListDelegate::DescOf(row.index), IpSpeakerListDelegate::DescRightOf(row.index),
          IpSpeakerListDelegate::TitleRightOf(row.index)}) {
        QVERIFY(!text.contains(QStringLiteral("secret")));
    }
    for (const QString &text : IpSpeakerListDelegate::ExpandedValuesOf(row.index)) {
        QVERIFY(!text.contains(QStringLiteral("secret")));
    }
}

void tst_IpSpeakerList::categoryRule()
{
    const Json::Value empty = IpSpeakerRules::CreateEmptyCateg();
    QCOMPARE(VTRYJson::Write(empty), std::string(R"({"ipspeaker_status":{"-1":0},"total":0})"));
    const Json::Value rule = IpSpeakerRules::GetJsonCategRule();
    QCOMPARE(rule["required"]["ipspeaker_status"].asString(), std::string("object"));
    // The record members the store is told of: all 26.
    QCOMPARE(int(IpSpeakerRules::Fields().size()), 26);
    QVERIFY(IpSpeakerRules::Fields().count("password"));
    QVERIFY(IpSpeakerRules::Fields().count("updateTime"));
}

void tst_IpSpeakerList::entryOrder()
{
    std::vector<std::string> keys{"12", "3", "-1", "1", "0", "2", "7"};
    std::stable_sort(keys.begin(), keys.end(), IpSpeakerRules::StatusCategCompare);
    QCOMPARE(std::vector<std::string>(keys.begin(), keys.begin() + 4),
             (std::vector<std::string>{"0", "1", "2", "3"}));
    // Keys outside 0 to 3 (negative ones too) follow.
    QVERIFY(!IpSpeakerRules::StatusCategCompare("-1", "3"));
    QVERIFY(IpSpeakerRules::StatusCategCompare("3", "-1"));
    QVERIFY(!IpSpeakerRules::StatusCategCompare("12", "-1"));
    QVERIFY(!IpSpeakerRules::StatusCategCompare("-1", "12"));
}

void tst_IpSpeakerList::buttonStates_data()
{
    QTest::addColumn<QList<IpSpeakerRules::Row>>("rows");
    QTest::addColumn<int>("privileges");  // bits: 1 edit, 2 add/delete, 4 enable
    QTest::addColumn<QString>("expected");
    using Rows = QList<IpSpeakerRules::Row>;
    QTest::newRow("nothing selected") << Rows{} << 7 << "";
    QTest::newRow("one normal enabled") << Rows{R(1, 0, 0, true)} << 7 << "delete edit menu disable";
    QTest::newRow("one disabled") << Rows{R(1, 1, 0, false)} << 7 << "delete edit menu enable";
    QTest::newRow("one enabled and one disabled: both entries")
        << Rows{R(1, 0, 0, true), R(2, 1, 0, false)} << 7 << "delete menu enable disable";
    QTest::newRow("a server-disconnected row blocks all")
        << Rows{R(1, 0, 0, true), R(2, 10, 0, true)} << 7 << "";
    QTest::newRow("one server-disconnected row") << Rows{R(2, 10, 0, true)} << 7 << "";
    QTest::newRow("activating: no edit") << Rows{R(1, 5, 0, true)} << 7 << "delete menu disable";
    QTest::newRow("flags: neither enabled nor disabled, no edit")
        << Rows{R(1, 0, 0x02, true)} << 7 << "delete";
    QTest::newRow("flags beside a disabled row")
        << Rows{R(1, 0, 0x10, true), R(2, 1, 0, false)} << 7 << "delete menu enable";
    QTest::newRow("viewer: nothing") << Rows{R(1, 0, 0, true)} << 0 << "";
    QTest::newRow("edit only") << Rows{R(1, 0, 0, true)} << 1 << "edit";
    QTest::newRow("add and delete only") << Rows{R(1, 0, 0, true)} << 2 << "delete";
    QTest::newRow("enable only") << Rows{R(1, 1, 0, false)} << 4 << "menu enable";
}

void tst_IpSpeakerList::buttonStates()
{
    QFETCH(QList<IpSpeakerRules::Row>, rows);
    QFETCH(int, privileges);
    IpSpeakerRules::Privileges allowed;
    allowed.edit = privileges & 1;
    allowed.addDelete = privileges & 2;
    allowed.enable = privileges & 4;
    QTEST(States(IpSpeakerRules::ButtonRule(rows, allowed)), "expected");
}

void tst_IpSpeakerList::commandIds_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<IpSpeakerRules::Row>>("rows");
    QTest::addColumn<QString>("expected");
    using Rows = QList<IpSpeakerRules::Row>;
    const Rows three{R(3, 1, 0, false), R(7, 1, 0, false), R(12, 1, 0, false)};
    QTest::newRow("three joined without blanks") << "Enable" << three << "3,7,12";
    QTest::newRow("enable takes the disabled only")
        << "Enable" << Rows{R(3, 0, 0, true), R(7, 1, 0, false)} << "7";
    QTest::newRow("disable takes the enabled only")
        << "Disable" << Rows{R(3, 0, 0, true), R(7, 1, 0, false)} << "3";
    QTest::newRow("delete takes every row") << "Delete" << Rows{R(3, 0, 0, true), R(7, 1, 0, false)} << "3,7";
    QTest::newRow("deleting left out of every command")
        << "Delete" << Rows{R(3, 0, 0x10, true), R(7, 0, 0, true)} << "7";
    QTest::newRow("activating, starting, configuring left out")
        << "Delete" << Rows{R(1, 0, 0x04, true), R(2, 0, 0x08, true), R(4, 0, 0x20, true), R(5, 0, 0, true)}
        << "5";
    QTest::newRow("disabling alone is still sent") << "Disable" << Rows{R(3, 0, 0x02, true)} << "3";
    QTest::newRow("none chosen: empty") << "Enable" << Rows{R(3, 0, 0, true)} << "";
}

void tst_IpSpeakerList::commandIds()
{
    QFETCH(QString, method);
    QFETCH(QList<IpSpeakerRules::Row>, rows);
    QTEST(IpSpeakerRules::ChosenIds(method, rows), "expected");
}

void tst_IpSpeakerList::editorData()
{
    Row row(R"({"id": 43, "name": "Lobby", "vendor": "Sonorix", "model": "SX-10", "hostname": "127.0.0.43",
        "port": 81, "username": "admin", "password": "pw", "audioType": 3, "audioOutGain": "5",
        "isKeepOutputSetting": true, "liveviewAudioSource": 1, "pairedCamEnabled": true, "pairedCamId": 7,
        "timeServer": "ntp.local", "ownerCrvId": 5, "status": 0})");
    const Json::Value expected = Parse(R"({"audioCodec": 3, "ip": "127.0.0.43", "id": 43, "model": "SX-10",
        "name": "Lobby", "password": "pw", "port": 81, "userName": "admin", "vendor": "Sonorix",
        "audioOutGain": "5", "isKeepOutputSetting": true, "liveviewAudioSource": 1, "isPairedCamEnabled": true,
        "pairedCamId": 7, "timeServer": "ntp.local"})");
    QCOMPARE(VTRYJson::Write(IpSpeakerRules::EditorData(row.index)), VTRYJson::Write(expected));
    QVERIFY(IpSpeakerRules::EditorData(QModelIndex()).isNull());
}

void tst_IpSpeakerList::vendorModels()
{
    const auto pairs = IpSpeakerRules::ReadVendorModels(Parse(R"({"speaker": [
        {"vendor": "Sonorix", "model_no": "SX-10"}, {"vendor": "Acoustra"}, 7, {"vendor": 1, "model_no": "M"}]})"));
    QCOMPARE(pairs.size(), 4);
    QCOMPARE(pairs.at(0), qMakePair(QStringLiteral("Sonorix"), QStringLiteral("SX-10")));
    QCOMPARE(pairs.at(1), qMakePair(QStringLiteral("Acoustra"), QString()));
    QCOMPARE(pairs.at(2), qMakePair(QString(), QString()));
    QCOMPARE(pairs.at(3), qMakePair(QString(), QStringLiteral("M")));
    QVERIFY(IpSpeakerRules::ReadVendorModels(Parse(R"({"speaker": {"vendor": "x"}})")).isEmpty());
    QVERIFY(IpSpeakerRules::ReadVendorModels(Parse("[]")).isEmpty());
}

void tst_IpSpeakerList::statusInfo_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("colour");
    using D = IpSpeakerListDelegate;
    QTest::newRow("normal") << 0 << 0 << "Normal" << int(D::COLOUR_PRIMARY);
    QTest::newRow("disabled") << 1 << 0 << "Disabled" << int(D::COLOUR_DISABLED);
    QTest::newRow("disconnected") << 2 << 0 << "Disconnected" << int(D::COLOUR_RED);
    QTest::newRow("others") << 3 << 0 << "Others" << int(D::COLOUR_RED);
    QTest::newRow("4: no text of its own") << 4 << 0 << "Status error" << int(D::COLOUR_RED);
    QTest::newRow("activating") << 5 << 0 << "Activating" << int(D::COLOUR_DISABLED);
    QTest::newRow("6") << 6 << 0 << "Status error" << int(D::COLOUR_RED);
    QTest::newRow("stopping") << 8 << 0 << "Stopping" << int(D::COLOUR_DISABLED);
    QTest::newRow("unrecognized") << 9 << 0 << "Unrecognized" << int(D::COLOUR_RED);
    QTest::newRow("server disconnected: Unknown") << 10 << 0 << "Unknown" << int(D::COLOUR_RED);
    QTest::newRow("second disconnected") << 11 << 0 << "Disconnected" << int(D::COLOUR_RED);
    QTest::newRow("out of range") << 42 << 0 << "Status error" << int(D::COLOUR_RED);
    QTest::newRow("flags win over a status") << 2 << 0x12 << "Deleting" << int(D::COLOUR_DISABLED);
    QTest::newRow("flags win over normal") << 0 << 0x02 << "Disabling" << int(D::COLOUR_DISABLED);
}

void tst_IpSpeakerList::statusInfo()
{
    QFETCH(int, status);
    QFETCH(int, flags);
    for (bool disabled : {false, true}) {
        const IpSpeakerListDelegate::StatusInfo info =
            IpSpeakerListDelegate::GetStatusInfo(status, flags, disabled);
        QTEST(info.text, "text");
        QTEST(int(info.colour), "colour");
        QCOMPARE(info.status, status);
    }
    QCOMPARE(IpSpeakerListDelegate::ColourOf(IpSpeakerListDelegate::COLOUR_RED),
             GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::STATUS_TEXT_RED_COLOR));
    QCOMPARE(IpSpeakerListDelegate::ColourOf(IpSpeakerListDelegate::COLOUR_DISABLED),
             GetSkinInstance()->GetColor(SKIN_MODULE::GENERAL, SKIN_GENERAL::PRIMARY_TEXT_DISABLED_COLOR));
}

void tst_IpSpeakerList::flagTexts_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("expected");
    QTest::newRow("deleting") << 0x10 << "Deleting";
    QTest::newRow("activating") << 0x04 << "Activating";
    QTest::newRow("disabling") << 0x02 << "Disabling";
    QTest::newRow("configuring") << 0x20 << "Configuring";
    QTest::newRow("starting") << 0x08 << "Activating";
    QTest::newRow("deleting wins over disabling") << 0x12 << "Deleting";
    QTest::newRow("activating wins over configuring") << 0x24 << "Activating";
    QTest::newRow("disabling wins over configuring and starting") << 0x2a << "Disabling";
    QTest::newRow("no known bit") << 0x41 << "Unknown";
}

void tst_IpSpeakerList::flagTexts()
{
    QFETCH(int, flags);
    QTEST(IpSpeakerListDelegate::GetStatusFlagString(flags), "expected");
}

void tst_IpSpeakerList::icons_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("speakerIcon");
    using D = IpSpeakerListDelegate;
    const int normal = SKIN_IP_SPEAKER::ICON_THUMB_NORMAL;
    QTest::newRow("normal, not paired")
        << R"({"id": 1, "status": 0, "pairedCamId": 0})" << int(D::ICON_SPEAKER) << normal;
    QTest::newRow("normal, pairing on without a camera")
        << R"({"id": 1, "status": 0, "pairedCamEnabled": true, "pairedCamId": 0})" << int(D::ICON_SPEAKER)
        << normal;
    QTest::newRow("normal, paired camera not in the list")
        << R"({"id": 1, "status": 0, "pairedCamEnabled": true, "pairedCamId": 99})" << int(D::ICON_SPEAKER)
        << normal;
    QTest::newRow("normal, paired normal camera, no snapshot yet")
        << R"({"id": 1, "status": 0, "pairedCamEnabled": true, "pairedCamId": 7})"
        << int(D::ICON_CAMERA_DISABLED) << normal;
    QTest::newRow("normal, paired disconnected camera")
        << R"({"id": 1, "status": 0, "pairedCamEnabled": true, "pairedCamId": 8})"
        << int(D::ICON_CAMERA_ERROR) << normal;
    QTest::newRow("disabled") << R"({"id": 1, "status": 1, "pairedCamEnabled": true, "pairedCamId": 7})"
                              << int(D::ICON_SPEAKER) << int(SKIN_IP_SPEAKER::ICON_THUMB_DISABLED);
    QTest::newRow("disconnected: the normal thumb")
        << R"({"id": 1, "status": 2})" << int(D::ICON_SPEAKER) << normal;
    QTest::newRow("server disconnected") << R"({"id": 1, "status": 10})" << int(D::ICON_SPEAKER)
                                         << int(SKIN_IP_SPEAKER::ICON_THUMB_DISCONNECTED);
    QTest::newRow("status 4") << R"({"id": 1, "status": 4})" << int(D::ICON_SPEAKER)
                              << int(SKIN_IP_SPEAKER::ICON_THUMB_DISCONNECTED);
    QTest::newRow("second disconnected") << R"({"id": 1, "status": 11})" << int(D::ICON_SPEAKER)
                                         << int(SKIN_IP_SPEAKER::ICON_THUMB_DISCONNECTED);
    QTest::newRow("activating: the loading icon")
        << R"({"id": 1, "status": 5})" << int(D::ICON_NONE) << normal;
    QTest::newRow("stopping: the loading icon") << R"({"id": 1, "status": 8})" << int(D::ICON_NONE) << normal;
    QTest::newRow("deleting: the loading icon")
        << R"({"id": 1, "status": 0, "statusFlags": 18})" << int(D::ICON_NONE) << normal;
}

void tst_IpSpeakerList::icons()
{
    QFETCH(QString, record);
    QFETCH(int, speakerIcon);
    Row row(record);
    QTEST(int(IpSpeakerListDelegate::IconKindOf(row.index)), "kind");
    QCOMPARE(IpSpeakerListDelegate::GetIconKey(row.index.data(IPSPK_ROLE_STATUS).toInt()), speakerIcon);
    QCOMPARE(IpSpeakerListDelegate::GetIconPath(row.index.data(IPSPK_ROLE_STATUS).toInt()),
             GetSkinInstance()->GetPath(SKIN_MODULE::IP_SPEAKER, speakerIcon));
}

void tst_IpSpeakerList::rowTexts()
{
    Row paired(R"({"id": 1, "status": 0, "hostname": "127.0.0.9", "port": 8080, "pairedCamEnabled": true,
        "pairedCamId": 7, "model": "SX-10", "audioType": 2, "ownerCrvId": 0})");
    QCOMPARE(IpSpeakerListDelegate::DescOf(paired.index), QStringLiteral("127.0.0.9:8080"));
    QCOMPARE(IpSpeakerListDelegate::TitleRightOf(paired.index), QStringLiteral("Gate cam"));
    QVERIFY(IpSpeakerListDelegate::DescRightOf(paired.index).startsWith(QLatin1Char('[')));
    QVERIFY(IpSpeakerListDelegate::DescRightOf(paired.index).endsWith(QLatin1Char(']')));
    QCOMPARE(IpSpeakerListDelegate::ExpandedValuesOf(paired.index), (QStringList{"SX-10", "G711"}));
    // The camera of a recording server's speaker is found by its id there.
    Row remote(R"({"id": 2, "status": 0, "pairedCamEnabled": true, "pairedCamId": 3, "ownerCrvId": 5})");
    QCOMPARE(IpSpeakerListDelegate::TitleRightOf(remote.index), QStringLiteral("Yard cam"));
    Row unpaired(R"({"id": 3, "status": 0, "pairedCamId": 0, "audioType": 0})");
    QCOMPARE(IpSpeakerListDelegate::TitleRightOf(unpaired.index), QStringLiteral("--"));
    QCOMPARE(IpSpeakerListDelegate::ExpandedValuesOf(unpaired.index).at(1), QStringLiteral("N/A"));
    // A snapshot shows for a normal camera only.
    paired.model.setData(paired.index, QPixmap(8, 6), IPSPK_ROLE_SNAPSHOT);
    QCOMPARE(int(IpSpeakerListDelegate::IconKindOf(paired.index)), int(IpSpeakerListDelegate::ICON_SNAPSHOT));
    Row dock(R"({"id": 4, "status": 0, "pairedCamEnabled": true, "pairedCamId": 8})");
    dock.model.setData(dock.index, QPixmap(8, 6), IPSPK_ROLE_SNAPSHOT);
    QCOMPARE(int(IpSpeakerListDelegate::IconKindOf(dock.index)),
             int(IpSpeakerListDelegate::ICON_CAMERA_ERROR));
}

void tst_IpSpeakerList::rowControls()
{
    IpSpeakerListDelegate delegate(nullptr);
    Row normal(R"({"id": 1, "status": 0})");
    Row disabled(R"({"id": 2, "status": 1})");
    Row flagged(R"({"id": 3, "status": 0, "statusFlags": 2})");
    QVERIFY(delegate.IsShowPlayBtn(normal.index));
    QVERIFY(!delegate.IsShowPlayBtn(disabled.index));
    QVERIFY(delegate.IsShowExpListBtn(disabled.index));
    QVERIFY(!delegate.IsShowLoadingIcon(normal.index));
    QVERIFY(delegate.IsShowLoadingIcon(flagged.index));
    const QStyleOptionViewItem option;
    const int closed = delegate.sizeHint(option, normal.index).height();
    QCOMPARE(closed, GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT));
    normal.model.setData(normal.index, true, IPSPK_ROLE_EXPANDED);
    QVERIFY(delegate.IsShowExpList(normal.index));
    QCOMPARE(delegate.sizeHint(option, normal.index).height(), closed + 80);
    normal.model.setData(normal.index, false, IPSPK_ROLE_EXPANDED);
    QCOMPARE(delegate.sizeHint(option, normal.index).height(), closed);
}

void tst_IpSpeakerList::previewParams()
{
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": [
        {"id": 41, "name": "Hall", "ownerCrvId": 0, "pairedCamEnabled": true, "pairedCamId": 7,
         "liveviewAudioSource": 1, "status": 0},
        {"id": 42, "name": "Yard", "ownerCrvId": 5, "idOnRecServer": 9, "pairedCamEnabled": true, "pairedCamId": 3,
         "status": 0},
        {"id": 43, "name": "Vault", "ownerCrvId": 0, "pairedCamEnabled": true, "pairedCamId": 9, "status": 0},
        {"id": 44, "name": "Roof", "ownerCrvId": 0, "pairedCamEnabled": true, "pairedCamId": 77, "status": 0}]})"),
                                                   true);
    PreviewPlayerParam hall = IpSpeakerUtils::SpeakerPreviewParam(41);
    QCOMPARE(int(hall.type), int(PREVIEW_PLAYER_IPSPEAKER));
    QCOMPARE(hall.name, QStringLiteral("Hall"));
    QCOMPARE(
        (QList<int>{hall.camIdOnHost, hall.camIdOnRec, hall.speakerIdOnHost, int(hall.liveviewAudioSource)}),
        (QList<int>{7, 7, 41, 1}));
    QVERIFY(hall.pairedCamEnabled);
    PreviewPlayerParam yard = IpSpeakerUtils::SpeakerPreviewParam(42);
    QCOMPARE((QList<int>{int(yard.camServerId), yard.camIdOnHost, yard.camIdOnRec, int(yard.speakerServerId),
                         int(yard.speakerIdOnRec)}),
             (QList<int>{5, 1003, 3, 5, 9}));
    // No live privilege on the camera: both camera ids 0.
    PreviewPlayerParam vault = IpSpeakerUtils::SpeakerPreviewParam(43);
    QCOMPARE((QList<int>{vault.camIdOnHost, vault.camIdOnRec}), (QList<int>{0, 0}));
    // A paired camera the source list does not hold: no camera either.
    PreviewPlayerParam roof = IpSpeakerUtils::SpeakerPreviewParam(44);
    QCOMPARE((QList<int>{roof.camIdOnHost, roof.camIdOnRec}), (QList<int>{0, 0}));
    // An unknown speaker: no camera and an empty title, its id kept (the preview says it is gone
    // and finds the push that brings it).
    PreviewPlayerParam none = IpSpeakerUtils::SpeakerPreviewParam(99);
    QCOMPARE((QList<int>{none.camIdOnHost, none.camIdOnRec, none.speakerIdOnHost}), (QList<int>{0, 0, 99}));
    QVERIFY(none.name.isEmpty());
}

void tst_IpSpeakerList::groupPreviewParams()
{
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": [
        {"id": 51, "name": "Halls", "pairedCamId": 1003, "grpIpSpeakers": [
            {"crvId": 0, "ipSpeakerId": 41, "role": 0}, {"crvId": 5, "ipSpeakerId": 42, "ipSpeakerIdOnRec": 9,
             "role": 1}]},
        {"id": 52, "name": "No primary", "pairedCamId": 0, "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 41}]}]})"),
                                                      true);
    // The first member of role 1 speaks; the paired camera is found on its own server.
    const PreviewPlayerParam halls = IpSpeakerUtils::SpeakerGrpPreviewParam(51);
    QCOMPARE(int(halls.type), int(PREVIEW_PLAYER_IPSPEAKER_GRP));
    QCOMPARE(halls.name, QStringLiteral("Halls"));
    QCOMPARE(
        (QList<int>{halls.speakerGrpId, int(halls.speakerServerId), halls.speakerIdOnHost,
                    int(halls.speakerIdOnRec), int(halls.camServerId), halls.camIdOnHost, halls.camIdOnRec}),
        (QList<int>{51, 5, 42, 9, 5, 1003, 3}));
    QVERIFY(halls.pairedCamEnabled);
    // No member of role 1 and no camera: zero ids.
    const PreviewPlayerParam none = IpSpeakerUtils::SpeakerGrpPreviewParam(52);
    QCOMPARE((QList<int>{none.speakerIdOnHost, int(none.speakerIdOnRec), none.camIdOnHost, none.camIdOnRec}),
             (QList<int>{0, 0, 0, 0}));
    QVERIFY(!none.pairedCamEnabled);
}

// An open speaker preview follows the speaker's pushed changes, and keeps the rule it was opened
// with: the paired camera only when the user may watch it live.
void tst_IpSpeakerList::pushKeepsPreviewLiveRule()
{
    const auto setSpeaker = [](const char *name, int camera) {
        GlobalStore::GetSrcList()->UpdateIpSpeakerList(
            Parse(QStringLiteral(R"({"ipSpeakers": [{"id": 43, "name": "%1", "ownerCrvId": 0,
                  "pairedCamEnabled": true, "pairedCamId": %2, "status": 0}]})")
                      .arg(QLatin1String(name))
                      .arg(camera)
                      .toUtf8()),
            true);
    };
    const auto push = [] {
        emit WebSocketNotifier::GetInstance()->SigWebsocketUpdate(WS_CMD_IP_SPEAKER_UPDATE, Json::Value());
    };
    const auto cameraIds = [](const PreviewPlayerWidget &preview) {
        return QList<int>{preview.GetParam().camIdOnHost, preview.GetParam().camIdOnRec};
    };
    setSpeaker("Vault", 9);
    WebSocketNotifier::GetInstance();
    PreviewPlayerWidget preview(0, nullptr, APP_PREVIEW_PLAYER);
    preview.Init(IpSpeakerUtils::SpeakerPreviewParam(43));
    QCOMPARE(cameraIds(preview), (QList<int>{0, 0}));
    // Renamed: the name follows, camera 9 (no live privilege) stays out.
    setSpeaker("Vault B", 9);
    push();
    QCOMPARE(preview.GetParam().name, QStringLiteral("Vault B"));
    QCOMPARE(cameraIds(preview), (QList<int>{0, 0}));
    // Paired with camera 7 instead (live allowed): it comes in.
    setSpeaker("Vault B", 7);
    push();
    QCOMPARE(cameraIds(preview), (QList<int>{7, 7}));
    // A camera the list does not hold: none.
    setSpeaker("Vault B", 77);
    push();
    QCOMPARE(cameraIds(preview), (QList<int>{0, 0}));
    preview.Stop();
}

namespace {

const char *const kWholeTask = R"({"id": 12, "name": "Opening", "type": 0, "task_mode": 1, "times": 3,
    "one_time_date": 1767261600, "weekly_day": 42, "weekly_time": "8:30", "schedule": "",
    "audio_pattern_id": 5, "applied_target": 1, "device_ids": "51", "all_device_crv_ids": "0,3", "status": 1})";

QString Schedule(QChar digit)
{
    return QString(IpSpeakerBroadcastRules::kScheduleDigits, digit);
}

}  // namespace

// A task record's members: typed (another type is a missing member), texts bounded, an id list
// or schedule that cannot be whole dropped; the record the editors send carries every key.
void tst_IpSpeakerList::broadcastRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");  // the member of ToJson(Read(record)) as JSON
    const QString whole = kWholeTask;
    QTest::newRow("id") << whole << "id" << "12";
    QTest::newRow("name") << whole << "name" << R"("Opening")";
    QTest::newRow("type") << whole << "type" << "0";
    QTest::newRow("task mode") << whole << "task_mode" << "1";
    QTest::newRow("times") << whole << "times" << "3";
    QTest::newRow("date") << whole << "one_time_date" << "1767261600";
    QTest::newRow("days") << whole << "weekly_day" << "42";
    QTest::newRow("time") << whole << "weekly_time" << R"("8:30")";
    QTest::newRow("pattern") << whole << "audio_pattern_id" << "5";
    QTest::newRow("target") << whole << "applied_target" << "1";
    QTest::newRow("devices") << whole << "device_ids" << R"("51")";
    QTest::newRow("servers") << whole << "all_device_crv_ids" << R"("0,3")";
    QTest::newRow("status") << whole << "status" << "1";
    QTest::newRow("a schedule of 7 x 48 digits")
        << QStringLiteral(R"({"type": 1, "schedule": "%1"})").arg(Schedule(QLatin1Char('1'))) << "schedule"
        << QStringLiteral(R"("%1")").arg(Schedule(QLatin1Char('1')));
    // Members of another type are missing ones: their defaults.
    const QString wrong = R"({"id": "12", "name": 7, "type": true, "times": 2.5, "one_time_date": "1767261600",
        "weekly_time": 830, "schedule": 1, "device_ids": [3, 5], "all_device_crv_ids": 0, "status": "1"})";
    QTest::newRow("wrong id") << wrong << "id" << "0";
    QTest::newRow("wrong name") << wrong << "name" << R"("")";
    QTest::newRow("wrong times") << wrong << "times" << "0";
    QTest::newRow("wrong date") << wrong << "one_time_date" << "0";
    QTest::newRow("wrong time") << wrong << "weekly_time" << R"("")";
    QTest::newRow("wrong schedule") << wrong << "schedule" << R"("")";
    QTest::newRow("wrong devices") << wrong << "device_ids" << R"("")";
    QTest::newRow("wrong servers") << wrong << "all_device_crv_ids" << R"("")";
    QTest::newRow("wrong status") << wrong << "status" << "0";
    QTest::newRow("a date beyond an int") << R"({"one_time_date": 99999999999})" << "one_time_date" << "0";
    QTest::newRow("no record") << "[1]" << "name" << R"("")";
    // Bounds: a name is cut, never inside a character.
    QTest::newRow("long name") << QStringLiteral(R"({"name": "%1"})").arg(QString(3000, QLatin1Char('n')))
                               << "name" << QStringLiteral(R"("%1")").arg(QString(1024, QLatin1Char('n')));
    QTest::newRow("long name cut before a character")
        << QStringLiteral(R"({"name": "%1%2"})").arg(QString(1023, QLatin1Char('n')), QString(4, QChar(0x00e9)))
        << "name" << QStringLiteral(R"("%1")").arg(QString(1023, QLatin1Char('n')));
    // A schedule that is not one digit per half hour of the week names other slots: none kept.
    QTest::newRow("short schedule") << QStringLiteral(R"({"schedule": "%1"})").arg(QString(335, QLatin1Char('1')))
                                    << "schedule" << R"("")";
    QTest::newRow("long schedule") << QStringLiteral(R"({"schedule": "%1"})").arg(QString(337, QLatin1Char('1')))
                                   << "schedule" << R"("")";
    QTest::newRow("schedule of letters")
        << QStringLiteral(R"({"schedule": "%1"})").arg(Schedule(QLatin1Char('x'))) << "schedule" << R"("")";
    // An id list beyond its bound is dropped whole: a cut one would name other speakers.
    const QString ids = QStringLiteral("1234,").repeated(20000);
    QTest::newRow("long device ids") << QStringLiteral(R"({"device_ids": "%1"})").arg(ids) << "device_ids"
                                     << R"("")";
    QTest::newRow("long server ids") << QStringLiteral(R"({"all_device_crv_ids": "%1"})").arg(ids)
                                     << "all_device_crv_ids" << R"("")";
}

void tst_IpSpeakerList::broadcastRecord()
{
    QFETCH(QString, record);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const Json::Value json = IpSpeakerBroadcastRules::ToJson(IpSpeakerBroadcastRules::Read(Parse(record)));
    QCOMPARE(int(json.size()), 14);
    QVERIFY(json.isMember(key.toStdString()));
    QCOMPARE(QString::fromStdString(VTRYJson::Write(json[key.toStdString()], false)).trimmed(), expected);
}

// A row holds the task it was made from: the editors get it back from the row, of the same
// types; the expanded flag is the view's alone.
void tst_IpSpeakerList::broadcastRowKeepsTask()
{
    const IpSpeakerBroadcastTask task = IpSpeakerBroadcastRules::Read(Parse(kWholeTask));
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(true, IPSPK_BC_ROLE_EXPANDED);
    IpSpeakerBroadcastRules::FillItem(item, task, QStringLiteral("Halls"), QStringLiteral("Bell"));
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(IpSpeakerBroadcastRules::TaskOf(index) == task);
    QCOMPARE(IpSpeakerBroadcastRules::ToJson(IpSpeakerBroadcastRules::TaskOf(index)),
             IpSpeakerBroadcastRules::ToJson(task));
    QCOMPARE(index.data(IPSPK_BC_ROLE_TARGET_TEXT).toString(), QStringLiteral("Halls"));
    QCOMPARE(index.data(IPSPK_BC_ROLE_AUDIO_PATTERN_NAME).toString(), QStringLiteral("Bell"));
    QCOMPARE(index.data(IPSPK_BC_ROLE_EXPANDED).toBool(), true);
    for (int role : {IPSPK_BC_ROLE_APPLIED_TARGET, IPSPK_BC_ROLE_AUDIO_PATTERN_ID, IPSPK_BC_ROLE_ID,
                     IPSPK_BC_ROLE_ONE_TIME_DATE, IPSPK_BC_ROLE_STATUS, IPSPK_BC_ROLE_TASK_MODE, IPSPK_BC_ROLE_TIMES,
                     IPSPK_BC_ROLE_TYPE, IPSPK_BC_ROLE_WEEKLY_DAY}) {
        QCOMPARE(index.data(role).userType(), int(QMetaType::Int));
    }
    for (int role : {IPSPK_BC_ROLE_DEVICE_IDS, IPSPK_BC_ROLE_NAME, IPSPK_BC_ROLE_SCHEDULE,
                     IPSPK_BC_ROLE_WEEKLY_TIME, IPSPK_BC_ROLE_ALL_DEVICE_CRV_IDS}) {
        QCOMPARE(index.data(role).userType(), int(QMetaType::QString));
    }
    // No row: an empty task.
    QVERIFY(IpSpeakerBroadcastRules::TaskOf(QModelIndex()) == IpSpeakerBroadcastTask());
}

void tst_IpSpeakerList::broadcastTasks_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("isList");
    QTest::addColumn<QString>("names");
    QTest::newRow("two, in reply order")
        << R"({"ipSpeakerBroadcast": [{"id": 2, "name": "B"}, {"id": 1, "name": "A"}]})" << true << "B,A";
    QTest::newRow("empty") << R"({"ipSpeakerBroadcast": []})" << true << "";
    QTest::newRow("an element of another type is an empty task")
        << R"({"ipSpeakerBroadcast": [7, {"name": "A"}]})" << true << ",A";
    QTest::newRow("not a list") << R"({"ipSpeakerBroadcast": {"id": 1}})" << false << "";
    QTest::newRow("missing") << R"({"ipSpeakers": []})" << false << "";
    QTest::newRow("no object") << "[1]" << false << "";
}

void tst_IpSpeakerList::broadcastTasks()
{
    QFETCH(QString, data);
    QFETCH(bool, isList);
    QFETCH(QString, names);
    QList<IpSpeakerBroadcastTask> tasks{IpSpeakerBroadcastTask()};
    QCOMPARE(IpSpeakerBroadcastRules::ReadTasks(Parse(data), &tasks), isList);
    QStringList read;
    for (const IpSpeakerBroadcastTask &task : tasks) {
        read.append(task.name);
    }
    QCOMPARE(read.join(QLatin1Char(',')), names);
}

// The speakers a task reaches: its ids, then every speaker of each server it names; the row's text.
void tst_IpSpeakerList::broadcastTargets_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("deviceIds");
    QTest::addColumn<QString>("crvIds");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("text");
    QTest::newRow("two speakers and a server of four")
        << 0 << "3,5" << "3" << "3,5,31,32,33,34" << "6 Speakers";
    QTest::newRow("duplicates stay") << 0 << "41" << "0" << "41,41,42" << "3 Speakers";
    QTest::newRow("two servers, in order") << 0 << "" << "0,3" << "41,42,31,32,33,34" << "6 Speakers";
    QTest::newRow("empty parts skipped") << 0 << ",3,,5," << "" << "3,5" << "2 Speakers";
    QTest::newRow("no number, no id") << 0 << "a,-1,7,8x" << "z" << "7" << "1 Speakers";
    QTest::newRow("a server without speakers") << 0 << "3" << "9" << "3" << "1 Speakers";
    QTest::newRow("none") << 0 << "" << "" << "" << "0 Speakers";
    QTest::newRow("a group: its name") << 1 << "51" << "" << "51" << "Halls";
    QTest::newRow("a group that is gone") << 1 << "77" << "" << "77" << "";
    QTest::newRow("a group without id") << 1 << "" << "" << "" << "";
    QTest::newRow("another target") << 2 << "51" << "" << "51" << "";
}

void tst_IpSpeakerList::broadcastTargets()
{
    QFETCH(int, target);
    QFETCH(QString, deviceIds);
    QFETCH(QString, crvIds);
    QFETCH(QString, ids);
    QFETCH(QString, text);
    const auto speakersOf = [](int crvId) {
        return crvId == 0 ? QList<int>{41, 42} : crvId == 3 ? QList<int>{31, 32, 33, 34} : QList<int>();
    };
    const QStringList list = IpSpeakerBroadcastRules::SpeakerIdList(deviceIds, crvIds, speakersOf);
    QCOMPARE(list.join(QLatin1Char(',')), ids);
    const auto groupName = [](int id) { return id == 51 ? QStringLiteral("Halls") : QString(); };
    QCOMPARE(IpSpeakerBroadcastRules::TargetText(target, list, groupName), text);
}

// The target text over the source list: the group's name as the store holds it.
void tst_IpSpeakerList::broadcastGroupTarget()
{
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(
        Parse(R"({"ipSpeakerGrps": [{"id": 51, "name": "Halls", "grpIpSpeakers": []}]})"), true);
    IpSpeakerBroadcastTask task;
    task.appliedTarget = IPSPEAKER_BROADCAST_TARGET_GROUP;
    task.deviceIds = QStringLiteral("51");
    QCOMPARE(IpSpeakerBroadcastRules::TargetText(task), QStringLiteral("Halls"));
    task.deviceIds = QStringLiteral("52");
    QCOMPARE(IpSpeakerBroadcastRules::TargetText(task), QString());
}

void tst_IpSpeakerList::broadcastKindTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one time") << 0 << 0 << "One time task";
    QTest::newRow("weekly") << 0 << 1 << "Weekly task";
    QTest::newRow("schedule") << 1 << 0 << "Regular schedule";
    QTest::newRow("schedule, any mode") << 1 << 1 << "Regular schedule";
    QTest::newRow("unknown mode") << 0 << 2 << "";
    QTest::newRow("unknown type") << 2 << 0 << "";
}

void tst_IpSpeakerList::broadcastKindTexts()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QTEST(IpSpeakerBroadcastRules::KindText(type, mode), "expected");
}

// The pattern a task plays: a built-in pattern by its translated name, another by its own; a
// pattern the list does not hold has no name.
void tst_IpSpeakerList::broadcastPatternNames()
{
    const QList<IpSpeakerAudioPattern> patterns = IpSpeakerBroadcastRules::ReadPatterns(Parse(R"({"audioPattern": [
        {"id": 5, "name": "Bell", "fmt": "mp3"}, {"id": 9, "name": "Closing time"}, {"name": "No id"},
        {"id": "7", "name": "Id of another type"}, {"id": 9, "name": "A second 9"}, 3]})"));
    QCOMPARE(patterns.size(), 6);
    QCOMPARE(IpSpeakerBroadcastRules::PatternName(patterns, 5),
             StrTable::LoadStr(StrTable::audio_pattern_pattern_bell));
    QCOMPARE(IpSpeakerBroadcastRules::PatternName(patterns, 9), QStringLiteral("Closing time"));
    QCOMPARE(IpSpeakerBroadcastRules::PatternName(patterns, 7), QString());
    QCOMPARE(IpSpeakerBroadcastRules::PatternName(patterns, 4), QString());
    // A missing id counts as -1.
    QCOMPARE(IpSpeakerBroadcastRules::PatternName(patterns, -1), QStringLiteral("No id"));
    QVERIFY(IpSpeakerBroadcastRules::ReadPatterns(Parse(R"({"audioPattern": {}})")).isEmpty());
    QCOMPARE(IpSpeakerBroadcastRules::JoinIds({3, 7}), QStringLiteral("3,7"));
    // What the player is handed: the file is the name then the format; length 1 s when missing.
    const AudioPatternInfo bell = IpSpeakerBroadcastRules::PatternInfo(
        IpSpeakerBroadcastRules::ReadPatterns(Parse(R"({"audioPattern": [{"id": 5, "name": "Bell", "fmt": ".wav",
            "isDefault": true, "length": 4}, {"id": 6, "name": "Mine", "isDefault": "yes", "length": "9"}]})")), 5);
    QCOMPARE(bell.fileName, QStringLiteral("Bell.wav"));
    QCOMPARE(bell.length, 4);
    QVERIFY(bell.isDefault);
    QCOMPARE(bell.serverId, 0);
    const QList<IpSpeakerAudioPattern> mine = IpSpeakerBroadcastRules::ReadPatterns(
        Parse(R"({"audioPattern": [{"id": 6, "name": "Mine", "isDefault": "yes", "length": "9"}]})"));
    QCOMPARE(IpSpeakerBroadcastRules::PatternInfo(mine, 6).length, 1);
    QVERIFY(!IpSpeakerBroadcastRules::PatternInfo(mine, 6).isDefault);
    // Not listed: only the id.
    const AudioPatternInfo unlisted = IpSpeakerBroadcastRules::PatternInfo(mine, 4);
    QCOMPARE(unlisted.id, 4);
    QVERIFY(unlisted.fileName.isEmpty() && unlisted.length == 0 && !unlisted.isDefault);
}

// A group record as the list keeps it: typed, the texts bounded, the members in the server's
// order with the id on their recording server only when they have one.
void tst_IpSpeakerList::groupRecord_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("expected");  // id|pairedCamId|paired|name|description|members
    const QString whole = R"({"id": 52, "name": "Warehouse", "description": "Bays", "pairedCamId": 7,
        "grpIpSpeakers": [{"crvId": 3, "ipSpeakerId": 55, "ipSpeakerIdOnRec": 7, "ipSpeakerName": "W", "role": 1},
                          {"crvId": 0, "ipSpeakerId": 43, "ipSpeakerIdOnRec": 9, "ipSpeakerName": "L", "role": 0}]})";
    QTest::newRow("whole") << whole << "52|7|1|Warehouse|Bays|3:55:7:W:1,0:43:43:L:0";
    QTest::newRow("no camera") << R"({"id": 53, "name": "Desk", "pairedCamId": 0})" << "53|0|0|Desk||";
    QTest::newRow("wrong types")
        << R"({"id": "52", "name": 5, "description": [], "pairedCamId": "7", "grpIpSpeakers": {"crvId": 3}})"
        << "0|0|0|||";
    QTest::newRow("wrong member types")
        << R"({"id": 1, "grpIpSpeakers": [{"crvId": "3", "ipSpeakerId": true, "ipSpeakerName": 4, "role": "1"}, 7]})"
        << "1|0|0|||0:0:0::0,0:0:0::0";
    QTest::newRow("long name") << QStringLiteral(R"({"id": 1, "name": "%1%2"})")
                                      .arg(QString(1023, QLatin1Char('n')), QString(3, QChar(0x00e9)))
                               << QStringLiteral("1|0|0|%1||").arg(QString(1023, QLatin1Char('n')));
}

void tst_IpSpeakerList::groupRecord()
{
    QFETCH(QString, record);
    const BorvIpSpeakerGrpInfo group = IpSpeakerGrpRules::Read(Parse(record));
    QStringList members;
    for (const BorvIpSpeakerInfo &m : group.members) {
        members.append(QStringLiteral("%1:%2:%3:%4:%5").arg(m.ownerCrvId).arg(m.id).arg(m.idOnRec).arg(m.name).arg(m.role));
    }
    QTEST(QStringLiteral("%1|%2|%3|%4|%5|%6")
              .arg(group.id)
              .arg(group.pairedCamId)
              .arg(int(group.paired))
              .arg(group.name, group.description, members.join(QLatin1Char(','))),
          "expected");
    // Into a row: the roles of the types the painter reads; the snapshot comes later.
    QStandardItem item;
    IpSpeakerGrpRules::FillItem(&item, group);
    QCOMPARE(item.data(IPSPK_GRP_ROLE_ID).userType(), int(QMetaType::Int));
    QCOMPARE(item.data(IPSPK_GRP_ROLE_PAIRED_CAM_ID).userType(), int(QMetaType::Int));
    QCOMPARE(item.data(IPSPK_GRP_ROLE_NAME).toString(), group.name);
    QCOMPARE(item.data(IPSPK_GRP_ROLE_DESCRIPTION).toString(), group.description);
    QCOMPARE(item.data(IPSPK_GRP_ROLE_PAIRED).userType(), int(QMetaType::Bool));
    QVERIFY(!item.data(IPSPK_GRP_ROLE_SNAPSHOT).isValid());
    QVERIFY(item.text().isEmpty());
}

// The groups of a reply: in order, bounded in count and members; no list is no list.
void tst_IpSpeakerList::groupReply()
{
    QList<BorvIpSpeakerGrpInfo> groups{BorvIpSpeakerGrpInfo()};
    QVERIFY(!IpSpeakerGrpRules::ReadGroups(Parse(R"({"ipSpeakerGrps": {"id": 1}})"), &groups));
    QVERIFY(groups.isEmpty());
    QVERIFY(IpSpeakerGrpRules::ReadGroups(Parse(R"({"ipSpeakerGrps": [{"id": 7}, {"id": 3}]})"), &groups));
    QCOMPARE((QList<int>{groups.at(0).id, groups.at(1).id}), (QList<int>{7, 3}));
    Json::Value many(Json::objectValue);
    Json::Value &list = many["ipSpeakerGrps"];
    for (int i = 0; i < IpSpeakerGrpRules::kMaxGroups + 2; ++i) {
        list[i]["id"] = i + 1;
    }
    for (int i = 0; i < IpSpeakerGrpRules::kMaxMembers + 2; ++i) {
        list[0]["grpIpSpeakers"][i]["ipSpeakerId"] = i + 1;
    }
    QVERIFY(IpSpeakerGrpRules::ReadGroups(many, &groups));
    QCOMPARE(groups.size(), IpSpeakerGrpRules::kMaxGroups);
    QCOMPARE(groups.first().members.size(), IpSpeakerGrpRules::kMaxMembers);
    QCOMPARE(IpSpeakerGrpRules::DeleteIds({3, 7}), QStringLiteral("3,7"));
    QCOMPARE(IpSpeakerGrpRules::DeleteIds({}), QString());
}

void tst_IpSpeakerList::groupButtons_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("manager");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("del");
    QTest::newRow("none") << 0 << true << false << false;
    QTest::newRow("one") << 1 << true << true << true;
    QTest::newRow("two: delete only") << 2 << true << false << true;
    QTest::newRow("one, no manager") << 1 << false << false << false;
    QTest::newRow("two, no manager") << 2 << false << false << false;
}

void tst_IpSpeakerList::groupButtons()
{
    QFETCH(int, selected);
    QFETCH(bool, manager);
    const IpSpeakerGrpRules::ButtonStates states = IpSpeakerGrpRules::ButtonRule(selected, manager);
    QTEST(states.edit, "edit");
    QTEST(states.del, "del");
}

void tst_IpSpeakerList::groupHint()
{
    const QString manager = IpSpeakerGrpRules::HintTextFor(true);
    QVERIFY2(manager.contains(QLatin1String("href=\"#Add\"")) && manager.startsWith(QLatin1String("Please ")) &&
                 manager.endsWith(QLatin1String(" groups.")) && !manager.contains(QLatin1String("{0}")),
             qPrintable(manager));
    QCOMPARE(IpSpeakerGrpRules::HintTextFor(false), QStringLiteral("No available groups."));
    // The signed-in user's right: a manager or administrator, not a viewer.
    SetUser(2, false, false, false);
    QVERIFY(IpSpeakerGrpRules::CurrentMayManage());
    SetUser(4, true, true, true);
    QVERIFY(!IpSpeakerGrpRules::CurrentMayManage());
}

// A group row's icon: the snapshot only for a normal camera that sent one; a placeholder for a
// camera that is not normal (or has not sent it); the group picture without a known camera.
void tst_IpSpeakerList::groupRowIcons_data()
{
    QTest::addColumn<int>("camera");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("snapshot");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("right");
    QTest::newRow("normal camera, snapshot") << 7 << true << true << int(IpSpeakerGrpListDelegate::ICON_SNAPSHOT)
                                             << "Gate cam";
    QTest::newRow("normal camera, no snapshot yet")
        << 7 << true << false << int(IpSpeakerGrpListDelegate::ICON_CAMERA_DISABLED) << "Gate cam";
    QTest::newRow("disconnected camera, snapshot")
        << 8 << true << true << int(IpSpeakerGrpListDelegate::ICON_CAMERA_ERROR) << "Dock cam";
    QTest::newRow("camera removed") << 99 << true << true << int(IpSpeakerGrpListDelegate::ICON_GROUP) << "";
    QTest::newRow("no camera") << 0 << false << false << int(IpSpeakerGrpListDelegate::ICON_GROUP) << "";
    QTest::newRow("camera id -1") << -1 << true << false << int(IpSpeakerGrpListDelegate::ICON_GROUP) << "--";
}

void tst_IpSpeakerList::groupRowIcons()
{
    QFETCH(int, camera);
    QFETCH(bool, paired);
    QFETCH(bool, snapshot);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(51, IPSPK_GRP_ROLE_ID);
    item->setData(camera, IPSPK_GRP_ROLE_PAIRED_CAM_ID);
    item->setData(paired, IPSPK_GRP_ROLE_PAIRED);
    if (snapshot) {
        QPixmap picture(16, 9);
        picture.fill(Qt::blue);
        item->setData(picture, IPSPK_GRP_ROLE_SNAPSHOT);
    }
    model.appendRow(item);
    const QModelIndex index = model.index(0, 0);
    QTEST(int(IpSpeakerGrpListDelegate::IconKindOf(index)), "kind");
    QTEST(IpSpeakerGrpListDelegate::TitleRightOf(index), "right");
    IpSpeakerGrpListDelegate delegate(nullptr);
    QVERIFY(delegate.IsShowPlayBtn(index));
    QVERIFY(!delegate.IsShowExpListBtn(index) && !delegate.IsShowExpList(index));
}

namespace {

QString StatusText(BorvWindow *window)
{
    return window->GetBottomBar()->GetStatusWidget()->GetTextLabel()->GetCompleteText();
}

BorvIpSpeakerInfo Speaker(int crvId, int id, int idOnRec, const char *name)
{
    BorvIpSpeakerInfo speaker;
    speaker.ownerCrvId = crvId;
    speaker.id = id;
    speaker.idOnRec = idOnRec;
    speaker.name = QString::fromLatin1(name);
    return speaker;
}

}  // namespace

void tst_IpSpeakerList::groupSaveParams()
{
    const Json::Value params = IpSpeakerGrpRules::SaveParams(
        52, QStringLiteral("Warehouse"), QStringLiteral("Bays"), 7,
        {Speaker(0, 43, 0, "Lobby"), Speaker(3, 55, 7, "Gate")});
    QCOMPARE(QString::fromStdString(VTRYJson::Write(params)).trimmed(),
             QStringLiteral(R"({"description":"Bays","grpIpSpeakers":[)"
                            R"({"crvId":0,"idOnRecServer":0,"ipSpeakerId":43,"name":"Lobby","role":1},)"
                            R"({"crvId":3,"idOnRecServer":7,"ipSpeakerId":55,"name":"Gate","role":0}],)"
                            R"("id":52,"isPairedCamEnabled":true,"name":"Warehouse","pairedCamId":7})"));
    // A new group without camera or speakers: id 0, an empty member list, the camera off.
    const Json::Value none = IpSpeakerGrpRules::SaveParams(0, QStringLiteral("N"), QString(), 0, {});
    QCOMPARE(none["id"].asInt(), 0);
    QVERIFY(none["grpIpSpeakers"].isArray() && none["grpIpSpeakers"].empty());
    QCOMPARE(none["isPairedCamEnabled"].asBool(), false);
    QCOMPARE(IpSpeakerGrpRules::SaveParams(0, QString(), QString(), -1, {})["pairedCamId"].asInt(), 0);
    QCOMPARE(IpSpeakerGrpRules::SortValue(3), QStringLiteral("00000003"));
}

void tst_IpSpeakerList::groupOtherNames()
{
    QList<BorvIpSpeakerGrpInfo> groups;
    for (const char *name : {"Halls", "Docks", "Halls"}) {
        BorvIpSpeakerGrpInfo group;
        group.name = QString::fromLatin1(name);
        groups.append(group);
    }
    QCOMPARE(IpSpeakerGrpRules::OtherGroupNames(groups, false, QStringLiteral("Halls")),
             (QStringList{"Halls", "Docks", "Halls"}));
    QCOMPARE(IpSpeakerGrpRules::OtherGroupNames(groups, true, QStringLiteral("Halls")), QStringList{"Docks"});
    QCOMPARE(IpSpeakerGrpRules::OtherGroupNames(groups, true, QStringLiteral("halls")),
             (QStringList{"Halls", "Docks", "Halls"}));
}

void tst_IpSpeakerList::groupListDirty_data()
{
    QTest::addColumn<QList<int>>("baseline");
    QTest::addColumn<QList<int>>("chosen");
    QTest::addColumn<bool>("dirty");
    QTest::newRow("same") << QList<int>{41, 42} << QList<int>{41, 42} << false;
    QTest::newRow("taken out and back: another order") << QList<int>{41, 42} << QList<int>{42, 41} << false;
    QTest::newRow("one replaced") << QList<int>{41, 42} << QList<int>{41, 43} << true;
    QTest::newRow("one more") << QList<int>{41} << QList<int>{41, 42} << true;
    QTest::newRow("one less") << QList<int>{41, 42} << QList<int>{41} << true;
    QTest::newRow("none") << QList<int>{} << QList<int>{} << false;
}

void tst_IpSpeakerList::groupListDirty()
{
    QFETCH(QList<int>, baseline);
    QFETCH(QList<int>, chosen);
    const auto speakers = [](const QList<int> &ids) {
        QList<BorvIpSpeakerInfo> list;
        for (int id : ids) {
            list.append(Speaker(0, id, 0, "S"));
        }
        return list;
    };
    QTEST(IpSpeakerGrpRules::IsListDirty(speakers(baseline), speakers(chosen)), "dirty");
}

// The editor before it sends anything: in edit mode nothing changed says so; a name taken by
// another group (same case) is refused and named; its own name and another case are taken; a
// camera no longer on the host leaves the choice empty and invalid, and none is sent; the chosen
// speakers go out ordered by server, the first leading.
void tst_IpSpeakerList::groupEditorChecks()
{
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": [
        {"id": 51, "name": "Halls", "pairedCamId": 7, "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 41, "role": 1}]},
        {"id": 52, "name": "Docks", "pairedCamId": 404, "grpIpSpeakers": []}]})"),
                                                      true);
    BorvIpSpeakerGrpInfo halls = GlobalStore::GetSrcList()->GetIpSpeakerGrpInfo(51);
    auto *editor = new IpSpeakerGrpEditor(halls, true);
    QCOMPARE(editor->GetExistGrpNameList(), QStringList{"Docks"});
    QVERIFY(!editor->IsDirty());
    QCOMPARE(editor->GetCamCombo()->currentData().toInt(), 7);
    editor->SlotSave();
    QCOMPARE(StatusText(editor), QStringLiteral("No settings were changed."));
    editor->GetNameEdit()->setText(QStringLiteral("Docks"));
    QVERIFY(editor->IsDirty());
    editor->SlotSave();
    QVERIFY(!editor->IsLegal());
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QLatin1String("Name")), qPrintable(RefusalShown(editor)));
    editor->GetNameEdit()->setText(QStringLiteral("docks"));
    editor->Validate();
    QVERIFY(editor->IsLegal());
    editor->GetNameEdit()->setText(QStringLiteral("Halls"));
    editor->Validate();
    QVERIFY(editor->IsLegal());
    // Speakers of servers 2, 0 and 1: sent as 0, 1, 2, the speaker of the host leading.
    editor->GetPicker()->InsertSpeakerToSelectedList(Speaker(2, 70, 4, "Two"));
    editor->GetPicker()->InsertSpeakerToSelectedList(Speaker(1, 60, 3, "One"));
    QVERIFY(editor->IsListDirty());
    const Json::Value members = editor->GetSaveParams()["grpIpSpeakers"];
    QCOMPARE(int(members.size()), 3);
    QCOMPARE((QList<int>{members[0]["crvId"].asInt(), members[1]["crvId"].asInt(), members[2]["crvId"].asInt()}),
             (QList<int>{0, 1, 2}));
    QCOMPARE((QList<int>{members[0]["role"].asInt(), members[1]["role"].asInt(), members[2]["role"].asInt()}),
             (QList<int>{1, 0, 0}));
    delete editor;

    // Add mode: nothing entered, the empty name is refused; the camera "None".
    auto *added = new IpSpeakerGrpEditor(BorvIpSpeakerGrpInfo(), false);
    QCOMPARE(added->GetExistGrpNameList(), (QStringList{"Halls", "Docks"}));
    QCOMPARE(added->GetCamCombo()->currentData().toInt(), 0);
    added->SlotSave();
    QVERIFY(!added->GetNameEdit()->IsLegal());
    QCOMPARE(added->GetSaveParams()["pairedCamId"].asInt(), 0);
    delete added;

    // A camera no longer on the host: no choice, marked invalid; none sent.
    auto *docks = new IpSpeakerGrpEditor(GlobalStore::GetSrcList()->GetIpSpeakerGrpInfo(52), true);
    QCOMPARE(docks->GetCamCombo()->currentIndex(), -1);
    QVERIFY(!docks->GetCamCombo()->IsLegal());
    QCOMPARE(docks->GetSaveParams()["pairedCamId"].asInt(), 0);
    QCOMPARE(docks->GetSaveParams()["isPairedCamEnabled"].asBool(), false);
    delete docks;
}

// A push after a save's reload: one that only tells what the rows show loads nothing more.
void tst_IpSpeakerList::groupPushTellsNothing_data()
{
    QTest::addColumn<QString>("push");
    QTest::addColumn<bool>("nothing");
    const QString held = R"({"id": 52, "name": "Gates", "description": "", "pairedCamId": 1, "grpIpSpeakers": [
        {"crvId": 0, "ipSpeakerId": 43, "ipSpeakerName": "Lobby", "role": 1},
        {"crvId": 3, "ipSpeakerId": 50, "ipSpeakerIdOnRec": 2, "ipSpeakerName": "Gate", "role": 0}]})";
    const QString upd = R"({"ipSpeakerGrpRecord": {"updData": {"data": {"ipSpeakerGrps": [%1]}}}})";
    QTest::newRow("the held group") << upd.arg(held) << true;
    QTest::newRow("renamed") << upd.arg(QString(held).replace("Gates", "Gates B")) << false;
    QTest::newRow("camera changed") << upd.arg(QString(held).replace("\"pairedCamId\": 1", "\"pairedCamId\": 2"))
                                    << false;
    QTest::newRow("leader changed") << upd.arg(QString(held).replace("\"role\": 1", "\"role\": 0")) << false;
    QTest::newRow("another group") << upd.arg(R"({"id": 60, "name": "New"})") << false;
    QTest::newRow("a group deleted") << R"({"ipSpeakerGrpRecord": {"delData": {"data": [{"id": 52}]}}})" << false;
    QTest::newRow("a group not held deleted") << R"({"ipSpeakerGrpRecord": {"delData": {"data": [{"id": 9}]}}})"
                                              << true;
    QTest::newRow("empty") << R"({"ipSpeakerGrpRecord": {}})" << false;
    QTest::newRow("another form") << R"({"ipSpeakerGrpRecord": {"updData": {"data": {"ipSpeakerGrps": {}}}}})"
                                  << false;
    QTest::newRow("no record") << "[]" << false;
}

void tst_IpSpeakerList::groupPushTellsNothing()
{
    QFETCH(QString, push);
    QMap<int, BorvIpSpeakerGrpInfo> held;
    held.insert(52, IpSpeakerGrpRules::Read(Parse(R"({"id": 52, "name": "Gates", "description": "", "pairedCamId": 1,
        "grpIpSpeakers": [{"crvId": 0, "ipSpeakerId": 43, "ipSpeakerName": "Lobby", "role": 1},
        {"crvId": 3, "ipSpeakerId": 50, "ipSpeakerIdOnRec": 2, "ipSpeakerName": "Gate", "role": 0}]})")));
    QTEST(IpSpeakerGrpRules::PushChangesNothing(Parse(push), held), "nothing");
}

QTEST_MAIN(tst_IpSpeakerList)
#include "tst_IpSpeakerList.moc"

void tst_IpSpeakerList::speakerCap_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QList<int>>("codecs");
    QTest::addColumn<QString>("gains");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("timeServers");
    QTest::addColumn<QString>("account");
    // "gains", "timeServers": "-" when the capabilities leave them as they were.
    QTest::newRow("whole") << R"({"audioList": 31, "defAudio": 4, "defUser": "root", "defPass": "pw",
        "audioOut": {"gainList": [{"gain": "1"}, {"gain": "3"}], "gainRangeMin": 0, "gainRangeMax": 0},
        "ntpServerList": [{"ntpServer": "disable"}, {"ntpServer": "ntp.local"}]})"
                           << QList<int>{4, 3, 2, 1, 5} << "1,3" << "0-0" << "disable,ntp.local" << "root/pw/4";
    QTest::newRow("codes 1 to 4") << R"({"audioList": 15, "audioOut": {"gainRangeMin": 1, "gainRangeMax": 20}})"
                                  << QList<int>{4, 3, 2, 1} << "" << "1-20" << "-" << "//-1";
    QTest::newRow("unknown bits") << R"({"audioList": -32})" << QList<int>{} << "-" << "0-0" << "-" << "//-1";
    QTest::newRow("not an object") << "[1, 2]" << QList<int>{} << "-" << "0-0" << "-" << "//-1";
    QTest::newRow("wrong types") << R"({"audioList": "31", "defAudio": "4", "defUser": 7, "defPass": true,
        "audioOut": [1], "ntpServerList": {"ntpServer": "x"}})" << QList<int>{} << "-" << "0-0" << "-" << "//-1";
    QTest::newRow("wrong members inside") << R"({"audioOut": {"gainList": [{"gain": 5}, "7", {"gain": ""}, {"gain": "9"}],
        "gainRangeMin": "1", "gainRangeMax": 30}, "ntpServerList": [null, {"ntpServer": 3}]})"
                                          << QList<int>{} << "9" << "0-30" << "" << "//-1";
    QTest::newRow("range upside down") << R"({"audioOut": {"gainRangeMin": 9, "gainRangeMax": 2}})" << QList<int>{} << ""
                                       << "0-0" << "-" << "//-1";
}

void tst_IpSpeakerList::speakerCap()
{
    QFETCH(QString, cap);
    QFETCH(QString, gains);
    QFETCH(QString, timeServers);
    Json::Value reply(Json::objectValue);
    reply["speakerCap"] = Parse(cap);
    const IpSpeakerEditorRules::SpeakerCap read =
        IpSpeakerEditorRules::ReadCap(IpSpeakerEditorRules::CapOfReply(reply));
    QTEST(read.audioCodecs, "codecs");
    QCOMPARE(read.hasAudioOut ? read.gains.join(',') : QStringLiteral("-"), gains);
    QTEST(QStringLiteral("%1-%2").arg(read.gainRangeMin).arg(read.gainRangeMax), "range");
    QCOMPARE(read.hasTimeServers ? read.timeServers.join(',') : QStringLiteral("-"), timeServers);
    QTEST(QStringLiteral("%1/%2/%3").arg(read.defaultUser, read.defaultPassword).arg(read.defaultAudio), "account");
    // The journal's copy of the reply never holds the model's password.
    QVERIFY(!QString::fromStdString(IpSpeakerEditorRules::CapLogText(reply)).contains(QLatin1String("defPass")));
    // At most kMaxChoices gains, however many are sent.
    Json::Value many(Json::objectValue);
    for (int i = 0; i < 1000; ++i) {
        many["audioOut"]["gainList"][i]["gain"] = std::to_string(i);
    }
    QCOMPARE(IpSpeakerEditorRules::ReadCap(many).gains.size(), IpSpeakerEditorRules::kMaxChoices);
}

void tst_IpSpeakerList::speakerSaveParams_data()
{
    QTest::addColumn<bool>("cmsHost");
    QTest::addColumn<bool>("paired");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<int>("crvId");
    QTest::addColumn<int>("camera");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("gain");
    QTest::newRow("single host, paired") << false << true << false << 0 << 8 << "1" << "7";
    QTest::newRow("single host, no camera, kept") << false << false << true << 0 << 0 << "--" << "0";
    QTest::newRow("central host, server 5") << true << true << true << 5 << 8 << "1" << "0";
}

void tst_IpSpeakerList::speakerSaveParams()
{
    QFETCH(bool, cmsHost);
    QFETCH(bool, paired);
    QFETCH(bool, keep);
    Json::Value cms(Json::objectValue);
    cms["central_enable"] = cmsHost;
    cms["central_mode"] = cmsHost ? 1 : 0;
    CMSInfo::GetInstance()->UpdateCmsInfo(cms, false);
    auto *wizard = new IpSpeakerAddWizard(Json::Value());
    IpSpeakerPageMgr *mgr = wizard->GetPageMgr();
    // The server step only on a central host; the wizard starts there.
    QCOMPARE(wizard->GetPage(IPSPEAKER_PAGE_SERVER) != nullptr, cmsHost);
    QCOMPARE(wizard->GetStartId(), cmsHost ? 0 : 1);
    if (cmsHost) {
        wizard->OnFieldChanged(QStringLiteral("crvId"), 5);
    }
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    IpSpeakerPageAdv *adv = mgr->GetBuiltAdvPage();
    QVERIFY(info && adv);
    info->Import(Parse(R"({"name": "Porch", "ip": "127.0.0.90", "port": 81, "vendor": "Acoustra", "model": "AC-2",
        "audioCodec": 4, "userName": "root", "password": "pw"})"));
    adv->GetPairBox()->setChecked(paired);
    adv->GetCameraCombo()->SelectByData(8, 0);
    adv->GetAudioSourceCombo()->setCurrentIndex(1);
    adv->GetKeepBox()->setChecked(keep);
    adv->GetGainEdit()->setText(QStringLiteral("7"));
    const Json::Value params = mgr->ExportAllPageData();
    QTEST(JsonIn(params, "crvId", -1), "crvId");
    QCOMPARE(JsonIn(params, "actFromHost", true), false);
    QCOMPARE(JsonIn(params, "id", -1), 0);
    QCOMPARE(QString::fromStdString(JsonIn(params, "name", "")), QStringLiteral("Porch"));
    QCOMPARE(QString::fromStdString(JsonIn(params, "vendor", "")), QStringLiteral("Acoustra"));
    QCOMPARE(JsonIn(params, "port", 0), 81);
    QCOMPARE(JsonIn(params, "audioCodec", 0), 4);
    QCOMPARE(QString::fromStdString(JsonIn(params, "password", "")), QStringLiteral("pw"));
    QCOMPARE(JsonIn(params, "isPairedCamEnabled", !paired), paired);
    QCOMPARE(JsonIn(params, "isKeepOutputSetting", !keep), keep);
    QTEST(JsonIn(params, "pairedCamId", -1), "camera");
    const Json::Value &source = params["liveviewAudioSource"];
    QTEST(source.isString() ? QString::fromStdString(source.asString()) : QString::number(source.asInt()), "source");
    QTEST(QString::fromStdString(JsonIn(params, "audioOutGain", "")), "gain");
    // The journal's copy has everything but the password.
    const std::string logged = IpSpeakerEditorRules::LogText(params);
    QVERIFY(logged.find("password") == std::string::npos && logged.find("\"pw\"") == std::string::npos);
    QVERIFY(logged.find("Porch") != std::string::npos);
    delete wizard;
    CMSInfo::GetInstance()->UpdateCmsInfo(Json::Value(Json::objectValue), false);
}

void tst_IpSpeakerList::speakerSearchResult()
{
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10", "audioCodec": 3, "userName": "admin", "password": "pw",
        "isPairedCamEnabled": true, "pairedCamId": 7, "liveviewAudioSource": 1, "isKeepOutputSetting": false,
        "audioOutGain": "9", "timeServer": ""})");
    auto *window = new IpSpeakerListEditorWin(speaker, 0, QStringLiteral("Lobby"));
    IpSpeakerPageMgr *mgr = window->GetPageMgr();
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    IpSpeakerPageAdv *adv = mgr->GetBuiltAdvPage();
    ApplyCap(mgr, kRangeCap);
    // The speaker shown: nothing changes.
    IpSpeakerSearchData same{QStringLiteral("127.0.0.43"), 81, QStringLiteral("Sonorix"), QStringLiteral("SX-10")};
    QVERIFY(IpSpeakerEditorRules::IsSameSpeaker(same, info->Export()));
    mgr->SetSeachResult(same);
    QVERIFY(!mgr->IsDirty());
    // Another address of the same model: taken, the audio settings kept.
    mgr->SetSeachResult({QStringLiteral("127.0.0.44"), 82, QStringLiteral("Sonorix"), QStringLiteral("SX-10")});
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("127.0.0.44"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("82"));
    QCOMPARE(adv->GetGainEdit()->text(), QStringLiteral("9"));
    QVERIFY(adv->GetPairBox()->isChecked());
    QCOMPARE(info->GetAudioCombo()->currentData().toInt(), 3);
    // Another model: taken (its capabilities asked for, which reset the audio settings).
    mgr->SetSeachResult({QStringLiteral("127.0.0.45"), 80, QStringLiteral("Acoustra"), QStringLiteral("AC-4")});
    QCOMPARE(info->Export()["model"].asString(), std::string("AC-4"));
    QCOMPARE(info->Export()["vendor"].asString(), std::string("Acoustra"));
    QCOMPARE(info->Export()["ip"].asString(), std::string("127.0.0.45"));
    QVERIFY(mgr->IsDirty());
    delete window;
}

void tst_IpSpeakerList::speakerEditorChecks()
{
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": [
        {"id": 43, "name": "Lobby", "ownerCrvId": 0}, {"id": 44, "name": "Parking", "ownerCrvId": 0}]})"),
                                                   true);
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10", "audioCodec": 3, "userName": "admin", "password": "pw",
        "isPairedCamEnabled": false, "pairedCamId": 0, "liveviewAudioSource": 0, "isKeepOutputSetting": false,
        "audioOutGain": "5", "timeServer": ""})");
    auto *window = new IpSpeakerListEditorWin(speaker, 0, QStringLiteral("Lobby"));
    QCOMPARE(window->GetHeader()->GetTitle(), QStringLiteral("Edit Speaker - Lobby"));
    IpSpeakerPageMgr *mgr = window->GetPageMgr();
    ApplyCap(mgr, kRangeCap);
    window->SlotSave();
    QCOMPARE(StatusText(window), QStringLiteral("No settings were changed."));
    // Another speaker's name: refused and named; its own name in other case is free.
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    info->GetNameEdit()->setText(QStringLiteral("Parking"));
    window->GetTabs()->setCurrentIndex(1);
    window->SlotSave();
    QVERIFY(!mgr->IsLegal());
    QCOMPARE(window->GetTabs()->currentIndex(), 0);
    QCOMPARE(StatusText(window), GeneralRefusal());
    QVERIFY2(RefusalNamed(window, QLatin1String("Name")), qPrintable(RefusalShown(window)));
    info->GetNameEdit()->setText(QStringLiteral("parking"));
    mgr->Validate();
    QVERIFY(mgr->IsLegal());
    // An address one of whose four numbers is over 255: refused with the rule, on its tab.
    info->GetIpEdit()->setText(QStringLiteral("999.1.1.1"));
    window->GetTabs()->setCurrentIndex(1);
    window->SlotSave();
    QVERIFY(!mgr->IsLegal());
    QCOMPARE(window->GetTabs()->currentIndex(), 0);
    QCOMPARE(StatusText(window), GeneralRefusal());
    QVERIFY2(RefusalNamed(window, QLatin1String("IP address")), qPrintable(RefusalShown(window)));
    QCOMPARE(ShownReason(window), StrTable::LoadStr(StrTable::vtry_common_host_format));
    info->GetIpEdit()->setText(QStringLiteral("127.0.0.43"));
    mgr->Validate();
    QVERIFY(mgr->IsLegal());
    // A gain above the model's range, on the other tab.
    QCOMPARE(mgr->GetBuiltAdvPage()->GetGainEdit()->text(), QStringLiteral("5"));
    mgr->GetBuiltAdvPage()->GetGainEdit()->setText(QStringLiteral("11"));
    window->SlotSave();
    QVERIFY(!mgr->IsLegal());
    QCOMPARE(window->GetTabs()->currentIndex(), 1);
    QCOMPARE(StatusText(window), GeneralRefusal());
    QVERIFY2(RefusalNamed(window, QLatin1String("Gain")), qPrintable(RefusalShown(window)));
    // Close with a change asks first.
    window->SlotCheckClose();
    QVERIFY(window->GetLastMessage());
    QVERIFY(window->GetLastMessage()->GetMsgLabel()->text().contains(QLatin1String("Changes are not saved")));
    delete window;
}

void tst_IpSpeakerList::broadcastTimingTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("weekly, the weekend") << 1 << 65 << "18:0" << "Weekend 18:0";
    QTest::newRow("weekly, weekdays") << 1 << 62 << "8:30" << "Weekdays 8:30";
    QTest::newRow("weekly, every day") << 1 << 127 << "07:00" << "Everyday 07:00";
    QTest::newRow("weekly, Saturday alone") << 1 << 64 << "9:15" << "Saturday 9:15";
    QTest::newRow("weekly, some days") << 1 << (1 | 2 | 64) << "8:5" << "Sunday,Monday,Saturday 8:5";
    QTest::newRow("weekly, no day") << 1 << 0 << "23:30" << " 23:30";
    QTest::newRow("once") << 0 << 127 << "23:30" << DateTimeFormatter::Utc2DateTimeStr(1767300000, true);
    QTest::newRow("another mode") << 2 << 127 << "23:30" << "";
}

void tst_IpSpeakerList::broadcastTimingTexts()
{
    QFETCH(int, mode);
    QFETCH(int, days);
    QFETCH(QString, time);
    IpSpeakerBroadcastTask task;
    task.id = 3;
    task.times = 100;
    task.taskMode = mode;
    task.weeklyDay = days;
    task.weeklyTime = time;
    task.oneTimeDate = 1767300000;
    QStandardItemModel model;
    auto *item = new QStandardItem;
    IpSpeakerBroadcastRules::FillItem(item, task, QString(), QString());
    model.appendRow(item);
    QCOMPARE(IpSpeakerBroadcastListDelegate::ExpandedLabelsOf(item->index()), (QStringList{"Activate at", "Times"}));
    QTEST(IpSpeakerBroadcastListDelegate::ExpandedValuesOf(item->index()).value(0), "expected");
    QCOMPARE(IpSpeakerBroadcastListDelegate::ExpandedValuesOf(item->index()).value(1), QStringLiteral("100"));
}

void tst_IpSpeakerList::broadcastRowIcons_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("kind");
    QTest::newRow("once") << 0 << 0 << 1 << "icon_thumb_speaker_normal.png" << "One time task";
    QTest::newRow("once, off") << 0 << 0 << 0 << "icon_thumb_speaker_disable.png" << "One time task";
    QTest::newRow("weekly") << 0 << 1 << 1 << "icon_thumb_speaker_repeat_normal.png" << "Weekly task";
    QTest::newRow("weekly, off") << 0 << 1 << 0 << "icon_thumb_speaker_repeat_disable.png" << "Weekly task";
    QTest::newRow("schedule") << 1 << 0 << 1 << "icon_thumb_speaker_schedule_normal.png" << "Regular schedule";
    QTest::newRow("schedule, off") << 1 << 1 << 0 << "icon_thumb_speaker_schedule_disable.png"
                                   << "Regular schedule";
    QTest::newRow("another mode") << 0 << 2 << 1 << "" << "";
    QTest::newRow("another type") << 2 << 0 << 1 << "" << "";
}

void tst_IpSpeakerList::broadcastRowIcons()
{
    QFETCH(int, type);
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(QString, icon);
    QStandardItemModel model;
    auto *item = new QStandardItem;
    item->setData(type, IPSPK_BC_ROLE_TYPE);
    item->setData(mode, IPSPK_BC_ROLE_TASK_MODE);
    item->setData(status, IPSPK_BC_ROLE_STATUS);
    model.appendRow(item);
    const QString path = IpSpeakerBroadcastListDelegate::GetIconPath(item->index());
    QCOMPARE(path.section(QLatin1Char('/'), -1), icon);
    // Each icon is one of the client's images, at both scales.
    if (!icon.isEmpty()) {
        for (const char *scale : {"/1x/", "/2x/"}) {
            QString scaled = path;
            scaled.replace(QRegularExpression(QStringLiteral("/[12]x/")), QLatin1String(scale));
            QVERIFY2(!QImage(scaled).isNull(), qPrintable(scaled));
        }
    }
    QTEST(IpSpeakerBroadcastListDelegate::GetTypeString(item->index()), "kind");
    // The pattern: its name, or "--" once the host no longer has it.
    QCOMPARE(IpSpeakerBroadcastListDelegate::PatternText(item->index()), QStringLiteral("Pattern: --"));
    item->setData(QStringLiteral("Bell"), IPSPK_BC_ROLE_AUDIO_PATTERN_NAME);
    QCOMPARE(IpSpeakerBroadcastListDelegate::PatternText(item->index()), QStringLiteral("Pattern: Bell"));
}

void tst_IpSpeakerList::broadcastRowLink_data()
{
    // Mouse events over the rows' links: p press, r release, m move, each on row 0 or 1, inside
    // its link (+) or outside (-).
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("state");
    QTest::newRow("a click") << "p0+ r0+" << 1 << 8192;
    QTest::newRow("a double click's press") << "d0+ r0+" << 1 << 8192;
    QTest::newRow("off the link before the release") << "p0+ m0- r0-" << 0 << 8;
    QTest::newRow("pressed, moved off and back") << "p0+ m0- m0+ r0+" << 1 << 8192;
    QTest::newRow("pressed on one row, released on another") << "p0+ r1+" << 0 << 8192;
    QTest::newRow("released without a press") << "r0+" << 0 << 8192;
    QTest::newRow("a second release") << "p0+ r0+ r0+" << 1 << 8192;
    QTest::newRow("pressed beside the link") << "p0- r0+" << 0 << 8192;
    QTest::newRow("hovered") << "m0+" << 0 << 8192;
    QTest::newRow("hovered, then off") << "m0+ m0-" << 0 << 8;
    QTest::newRow("pressed, still while moving off") << "p0+ m0-" << 0 << 32;
    QTest::newRow("a row without a target") << "p2+ r2+" << 0 << 8;
}

void tst_IpSpeakerList::broadcastRowLink()
{
    QFETCH(QString, events);
    BorvListView view;
    QStandardItemModel model;
    view.setModel(&model);
    auto *delegate = new IpSpeakerBroadcastListDelegate(&view);
    view.SetItemDelegate(delegate);
    for (int id : {1, 2, 3}) {
        IpSpeakerBroadcastTask task;
        task.id = id;
        task.name = QStringLiteral("Task %1").arg(id);
        task.status = 1;
        auto *item = new QStandardItem;
        IpSpeakerBroadcastRules::FillItem(item, task, id == 3 ? QString() : QStringLiteral("%1 Speakers").arg(id),
                                          QStringLiteral("Chime"));
        model.appendRow(item);
    }
    // Not painted yet: no link.
    QVERIFY(delegate->GetTargetLinkRect(model.index(0, 0)).isNull());
    view.resize(900, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.grab();
    const QRect first = delegate->GetTargetLinkRect(model.index(0, 0));
    QVERIFY(!first.isEmpty());
    QVERIFY(view.visualRect(model.index(0, 0)).contains(first));
    // The link ends at the right of the description line.
    QVERIFY(first.left() > view.width() / 2);
    QVERIFY(delegate->GetTargetLinkRect(model.index(2, 0)).isEmpty());
    QSignalSpy clicked(delegate, &IpSpeakerBroadcastListDelegate::SigTargetLinkClicked);
    for (const QString &event : events.split(QLatin1Char(' '))) {
        const QModelIndex index = model.index(event.mid(1, 1).toInt(), 0);
        const QRect link = delegate->GetTargetLinkRect(index);
        const QRect row = view.visualRect(index);
        const QPoint at = event.endsWith(QLatin1Char('+')) && !link.isEmpty() ? link.center()
                                                                                : QPoint(row.left() + 5, row.center().y());
        const QEvent::Type type = event[0] == QLatin1Char('p')   ? QEvent::MouseButtonPress
                                  : event[0] == QLatin1Char('d') ? QEvent::MouseButtonDblClick
                                  : event[0] == QLatin1Char('r') ? QEvent::MouseButtonRelease
                                                                 : QEvent::MouseMove;
        delegate->SavePrevCustomBtnStatus();
        delegate->HandleCustomBtn(type, index, at);
    }
    QTEST(int(clicked.count()), "clicks");
    QTEST(delegate->GetLinkState(), "state");
    QCOMPARE(delegate->IsShowHandCursor(), delegate->GetLinkState() != 8);
    if (clicked.count() > 0) {
        QCOMPARE(clicked.first().first().toModelIndex(), model.index(0, 0));
    }
}

void tst_IpSpeakerList::broadcastRowHeights()
{
    QStandardItemModel model;
    IpSpeakerBroadcastListDelegate delegate(nullptr);
    QStyleOptionViewItem option;
    const int collapsed = GetSkinInstance()->GetInt(SKIN_MODULE::BORV_LIST, SKIN_BORV_LIST::ITEM_HEIGHT);
    const QList<QPair<int, int>> kinds{{0, 80}, {1, 250}, {2, 0}};
    for (const QPair<int, int> &kind : kinds) {
        auto *item = new QStandardItem;
        item->setData(kind.first, IPSPK_BC_ROLE_TYPE);
        model.appendRow(item);
        QCOMPARE(delegate.sizeHint(option, item->index()).height(), collapsed);
        item->setData(true, IPSPK_BC_ROLE_EXPANDED);
        QCOMPARE(delegate.sizeHint(option, item->index()).height(), collapsed + kind.second);
        QVERIFY(delegate.IsShowExpListBtn(item->index()));
    }
}

void tst_IpSpeakerList::devicesWindow_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("hint");
    QTest::newRow("group") << 1 << "61" << "Halls" << QStringList{"Hall", "annex"} << false;
    QTest::newRow("group without members") << 1 << "62" << "Empty" << QStringList{} << true;
    QTest::newRow("speakers, one gone") << 0 << "41,99,42" << "Individual speakers"
                                        << QStringList{"Hall", "", "annex"} << false;
    QTest::newRow("no speaker") << 0 << "" << "Individual speakers" << QStringList{} << true;
    QTest::newRow("another target") << 2 << "41" << "" << QStringList{} << false;
}

void tst_IpSpeakerList::devicesWindow()
{
    QFETCH(int, target);
    QFETCH(QString, ids);
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": [
        {"id": 41, "name": "Hall", "ownerCrvId": 0}, {"id": 42, "name": "annex", "ownerCrvId": 0}]})"),
                                                   true);
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": [
        {"id": 61, "name": "Halls", "pairedCamId": 0, "grpIpSpeakers": [
            {"crvId": 0, "ipSpeakerId": 41, "ipSpeakerName": "Hall", "role": 1},
            {"crvId": 0, "ipSpeakerId": 42, "ipSpeakerName": "annex", "role": 0}]},
        {"id": 62, "name": "Empty", "pairedCamId": 0, "grpIpSpeakers": []}]})"),
                                                      true);
    auto *window = new IpSpeakerDevicesWin(target, ids);
    QTEST(window->GetHeading(), "heading");
    QTEST(window->GetModel()->headerData(0, Qt::Horizontal).toString(), "heading");
    QStringList names;
    for (int row = 0; row < window->GetModel()->rowCount(); ++row) {
        names << window->GetModel()->item(row)->text();
    }
    QTEST(names, "names");
    QTEST(window->IsHintShown(), "hint");
    if (names.size() == 2) {
        // The heading sorts the names without regard to case: "annex" before "Hall".
        window->GetTable()->sortByColumn(0, Qt::AscendingOrder);
        QAbstractItemModel *shown = window->GetTable()->model();
        QCOMPARE(shown->index(0, 0).data().toString(), QStringLiteral("annex"));
        QCOMPARE(shown->index(1, 0).data().toString(), QStringLiteral("Hall"));
    }
    delete window;
}

void tst_IpSpeakerList::broadcastEditorChecks_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("sent");
    QTest::newRow("enabled") << R"("status": 1,)" << 1;
    QTest::newRow("disabled") << R"("status": 0,)" << 0;
    QTest::newRow("no status: enabled") << "" << 1;
}

void tst_IpSpeakerList::broadcastEditorChecks()
{
    QFETCH(QString, status);
    const Json::Value task = Parse(QStringLiteral(R"({"id": 7, "name": "Chime", %1 "type": 0, "task_mode": 1,
        "times": 4, "one_time_date": 0, "weekly_day": 65, "weekly_time": "9:30", "schedule": "",
        "audio_pattern_id": 2, "applied_target": 0, "device_ids": "41", "all_device_crv_ids": ""})")
                                       .arg(status));
    auto *editor = new IpSpeakerBroadcastEditorWin(task, QStringLiteral("Chime"));
    QCOMPARE(editor->GetHeader()->GetTitle(), QStringLiteral("Edit Broadcast - Chime"));
    IpSpeakerBroadcastPageMgr *mgr = editor->GetPageMgr();
    QVERIFY(mgr->IsEditMode() && mgr->IsTaskType() && !mgr->IsAppliedGroupSpeaker());
    QVERIFY(!mgr->IsDirty());
    editor->SlotSave();
    QCOMPARE(StatusText(editor), QStringLiteral("No settings were changed."));
    const Json::Value sent = mgr->ExportAllPageData()["ipSpeakerBroadcast"];
    QTEST(sent["status"].asInt(), "sent");
    QCOMPARE(sent["id"].asInt(), 7);
    QCOMPARE(sent["weekly_day"].asInt(), 65);
    // A weekly task keeps its own time of day, in two two-digit parts.
    QCOMPARE(sent["weekly_time"].asString(), std::string("09:30"));
    QCOMPARE(sent["times"].asInt(), 4);
    QCOMPARE(sent["task_mode"].asInt(), 1);
    // "Times" out of range: the refusal goes to it, on its own tab, and names it (with no app
    // open no pattern is listed either; that empty choice is disabled and comes after).
    IpSpeakerBroadcastPageSetting *setting = mgr->GetBuiltSettingPage();
    setting->GetTimesEdit()->setText(QStringLiteral("101"));
    QVERIFY(mgr->IsDirty());
    editor->GetTabs()->setCurrentIndex(2);
    editor->SlotSave();
    QVERIFY(!mgr->IsLegal() && !setting->IsLegal());
    QCOMPARE(editor->GetTabs()->currentIndex(), 1);
    QCOMPARE(StatusText(editor), GeneralRefusal());
    QVERIFY2(RefusalNamed(editor, QLatin1String("Times")), qPrintable(RefusalShown(editor)));
    setting->GetTimesEdit()->setText(QStringLiteral("4"));
    setting->ValidateLineEdit();
    QVERIFY(setting->IsLegal());
    QVERIFY(!mgr->IsDirty());
    // A schedule: the type follows to the settings page, whose "Times" stays.
    mgr->GetBuiltInfoPage()->GetTypeCombo()->SelectByData(1, 0);
    QVERIFY(!mgr->IsTaskType());
    QVERIFY(mgr->IsDirty());
    editor->SlotCheckClose();
    QVERIFY(editor->GetLastMessage());
    delete editor;
}

void tst_IpSpeakerList::broadcastInfoPage_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("exported");
    QTest::newRow("task to speakers") << R"({"id": 7, "name": "Chime", "type": 0, "audio_pattern_id": 2, "applied_target": 0})"
                                      << true << R"({"id": 7, "name": "Chime", "type": 0, "audio_pattern_id": 0, "applied_target": 0})";
    QTest::newRow("schedule to a group") << R"({"id": 8, "name": "Bells", "type": 1, "applied_target": 1})" << true
                                         << R"({"id": 8, "name": "Bells", "type": 1, "audio_pattern_id": 0, "applied_target": 1})";
    QTest::newRow("members of another type") << R"({"id": 9, "name": 5, "type": "1", "applied_target": true})" << true
                                             << R"({"id": 9, "name": "", "type": 0, "audio_pattern_id": 0, "applied_target": 0})";
    QTest::newRow("unknown type and target") << R"({"id": 9, "name": "Odd", "type": 4, "applied_target": 7})" << true
                                             << R"({"id": 9, "name": "Odd", "type": 0, "audio_pattern_id": 0, "applied_target": 0})";
    QTest::newRow("new task") << R"({"name": "Fresh", "type": 1, "applied_target": 1})" << false
                              << R"({"id": 0, "name": "Fresh", "type": 1, "audio_pattern_id": 0, "applied_target": 1})";
}

void tst_IpSpeakerList::broadcastInfoPage()
{
    QFETCH(QString, task);
    QFETCH(bool, edit);
    QFETCH(QString, exported);
    QWidget parent;
    const Json::Value record = Parse(task);
    IpSpeakerBroadcastPageMgr mgr(&parent, edit ? record : Json::Value(), QString(), edit);
    IpSpeakerBroadcastPageInfo *page = mgr.GetInfoPage(&parent);
    // A new page: a task to individual speakers, with the note about synchronisation.
    QVERIFY(page->IsTaskType() && !page->IsAppliedGroupSpeaker());
    QVERIFY(page->GetHintLabel()->text().startsWith(QStringLiteral("*Selecting individual speakers")));
    QVERIFY(page->GetHintLabel()->text().contains(QLatin1String("<b>Speaker group</b>")));
    QVERIFY(page->GetPatternLabel()->text().contains(QLatin1String("<a href=\"#Audio Pattern\"")));
    QVERIFY(page->GetPatternLabel()->text().endsWith(QLatin1String("Audio Pattern</a>:")));
    QSignalSpy target(&mgr, &IpSpeakerBroadcastPageMgr::SigAppliedTargetChanged);
    QSignalSpy type(&mgr, &IpSpeakerBroadcastPageMgr::SigBoradcastTypeChanged);
    page->Import(record);
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    Json::Value out(Json::objectValue);
    page->Export(out);
    QCOMPARE(out, Parse(exported));
    QCOMPARE(page->IsTaskType(), out["type"].asInt() == 0);
    QCOMPARE(page->IsAppliedGroupSpeaker(), out["applied_target"].asInt() == 1);
    QCOMPARE(target.count(), out["applied_target"].asInt());
    QCOMPARE(type.count(), out["type"].asInt());
    QCOMPARE(page->GetHintLabel()->text().startsWith(QStringLiteral("*Due to the hardware limitation")),
             page->IsAppliedGroupSpeaker());
    // No pattern listed: nothing to play, and nothing legal to save.
    QVERIFY(!page->GetPlayButton()->isEnabled());
    // The other target: the note and the device page follow; back again is clean.
    const int other = 1 - out["applied_target"].asInt();
    page->GetTargetCombo()->SelectByData(other, -1);
    QCOMPARE(target.count(), out["applied_target"].asInt() + 1);
    QCOMPARE(page->GetHintLabel()->text().startsWith(QStringLiteral("*Due to the hardware limitation")), other == 1);
    QVERIFY(page->IsDirty());
    page->Revert();
    QVERIFY(!page->IsDirty());
    // The name: 1 to 32 characters of a name.
    page->GetNameEdit()->setText(QString(32, QLatin1Char('n')));
    page->ValidateLineEdit();
    QVERIFY(page->GetNameEdit()->IsLegal());
    page->GetNameEdit()->setText(QString(33, QLatin1Char('n')));
    page->ValidateLineEdit();
    QVERIFY(!page->GetNameEdit()->IsLegal() || page->GetNameEdit()->text().size() == 32);
    page->GetNameEdit()->setText(QString());
    page->ValidateLineEdit();
    QVERIFY(!page->IsLegal());
    QVERIFY(page->IsDirty() == !out["name"].asString().empty());
}

void tst_IpSpeakerList::broadcastSettingPage_data()
{
    const QString week = QString(48, QLatin1Char('1')) + QString(288, QLatin1Char('0'));
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("days");
    QTest::addColumn<long long>("date");
    QTest::addColumn<QString>("schedule");
    QTest::newRow("one time") << R"({"task_mode": 0, "times": 5, "one_time_date": 1767300000, "weekly_day": 65})" << 0
                              << 5 << 65 << 1767300000LL << QString();
    QTest::newRow("weekly, every day") << R"({"task_mode": 1, "times": 100, "one_time_date": 1767301800, "weekly_day": 127})"
                                       << 1 << 100 << 127 << 1767301800LL << QString();
    QTest::newRow("no day keeps the days") << R"({"task_mode": 1, "times": 1, "weekly_day": 0})" << 1 << 1 << 127 << 0LL
                                           << QString();
    QTest::newRow("members of another type")
        << R"({"task_mode": "1", "times": "7", "weekly_day": "2", "one_time_date": "5", "schedule": 3})" << 0 << 1 << 1
        << 0LL << QString();
    QTest::newRow("unknown mode") << R"({"task_mode": 5, "times": 2, "weekly_day": 4})" << 0 << 2 << 4 << 0LL << QString();
    QTest::newRow("schedule") << QStringLiteral(R"({"schedule": "%1"})").arg(week) << 0 << 1 << 1 << 0LL << week;
    QTest::newRow("weekly keeps its time") << R"({"task_mode": 1, "times": 3, "one_time_date": 0, "weekly_day": 2,
        "weekly_time": "7:5"})" << 1 << 3 << 2 << -1LL << QString();
    QTest::newRow("schedule too short") << R"({"schedule": "1010"})" << 0 << 1 << 1 << 0LL << QString();
}

void tst_IpSpeakerList::broadcastSettingPage()
{
    QFETCH(QString, task);
    QFETCH(QString, schedule);
    QWidget parent;
    IpSpeakerBroadcastPageMgr mgr(&parent, Json::Value(), QString(), false);
    IpSpeakerBroadcastPageSetting *page = mgr.GetSettingPage(&parent);
    const QString empty = page->GetSchedulePicker()->ExportSchedule();
    page->Import(Parse(task));
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    Json::Value out(Json::objectValue);
    page->Export(out);
    // All six keys, whatever the mode.
    QCOMPARE(out.getMemberNames().size(), size_t(6));
    QTEST(out["task_mode"].asInt(), "mode");
    QTEST(out["times"].asInt(), "times");
    QTEST(out["weekly_day"].asInt(), "days");
    QFETCH(long long, date);
    if (date >= 0) {
        QCOMPARE(static_cast<long long>(out["one_time_date"].asUInt()), date);
    }
    QCOMPARE(QString::fromStdString(out["schedule"].asString()), schedule.isEmpty() ? empty : schedule);
    // The time of day in two two-digit parts, the same as the one-time date's.
    const QString time = QString::fromStdString(out["weekly_time"].asString());
    QVERIFY2(QRegularExpression(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$")).match(time).hasMatch(), qPrintable(time));
    const QDateTime at = GlobalStore::GetTimeInfo()->GetDateTimeFromUtc(out["one_time_date"].asUInt(), true);
    QCOMPARE(time, date >= 0 ? at.time().toString(QStringLiteral("HH:mm")) : QStringLiteral("07:05"));
    QCOMPARE(page->GetDateField()->GetDate(), at.date());
    // The weekday field shows only for a weekly task, the date field otherwise.
    QCOMPARE(page->GetDaysField()->isVisibleTo(&parent), out["task_mode"].asInt() == 1);
    QCOMPARE(page->GetDateField()->isVisibleTo(&parent), out["task_mode"].asInt() != 1);
    // Read back, it stays the same.
    page->Import(out);
    Json::Value again(Json::objectValue);
    page->Export(again);
    QCOMPARE(again, out);
}

void tst_IpSpeakerList::broadcastSettingValidity_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("times");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<bool>("dateLegal");
    QTest::newRow("once, in range") << 0 << QDate(2027, 1, 3) << "1" << true << true;
    QTest::newRow("once, 100 times") << 0 << QDate(2027, 1, 3) << "100" << true << true;
    QTest::newRow("once, after 2106") << 0 << QDate(2200, 1, 1) << "1" << false << false;
    QTest::newRow("once, before 1970") << 0 << QDate(1969, 12, 31) << "1" << false << false;
    QTest::newRow("weekly, date after 2106") << 1 << QDate(2200, 1, 1) << "1" << true << true;
    QTest::newRow("101 times") << 0 << QDate(2027, 1, 3) << "101" << false << true;
    QTest::newRow("0 times") << 1 << QDate(2027, 1, 3) << "0" << false << true;
    QTest::newRow("no times") << 1 << QDate(2027, 1, 3) << "" << false << true;
}

void tst_IpSpeakerList::broadcastSettingValidity()
{
    QFETCH(int, mode);
    QFETCH(QDate, date);
    QFETCH(QString, times);
    QWidget parent;
    IpSpeakerBroadcastPageMgr mgr(&parent, Json::Value(), QString(), false);
    IpSpeakerBroadcastPageSetting *page = mgr.GetSettingPage(&parent);
    page->GetModeCombo()->SelectByData(mode, -1);
    page->GetDateField()->SetDate(date);
    page->GetTimesEdit()->setText(times);
    page->ValidateLineEdit();
    QTEST(page->IsLegal(), "legal");
    QTEST(page->GetDateField()->IsLegal(), "dateLegal");
    // A date the count cannot hold is never sent as a wrapped number.
    Json::Value out(Json::objectValue);
    page->Export(out);
    if (page->OneTimeUtc() == TimeInfo::kInvalidUtc) {
        QCOMPARE(out["one_time_date"].asUInt(), 0u);
    } else {
        QCOMPARE(out["one_time_date"].asUInt(), page->OneTimeUtc());
    }
    // The refusal names the date's row.
    if (!page->GetDateField()->IsLegal()) {
        QCOMPARE(BorvInvalidField::NameOf(page->GetDateField()), QStringLiteral("Activate at"));
        // Weekly, the date no longer counts.
        page->GetModeCombo()->SelectByData(1, -1);
        QVERIFY(page->GetDateField()->IsLegal());
    }
}

void tst_IpSpeakerList::broadcastSettingDirtyFollowsType()
{
    QWidget parent;
    IpSpeakerBroadcastPageMgr mgr(&parent, Json::Value(), QString(), false);
    IpSpeakerBroadcastPageInfo *info = mgr.GetInfoPage(&parent);
    IpSpeakerBroadcastPageSetting *page = mgr.GetSettingPage(&parent);
    // A new task: once, one time, every day.
    Json::Value out(Json::objectValue);
    page->Export(out);
    QCOMPARE(out["task_mode"].asInt(), 0);
    QCOMPARE(out["times"].asInt(), 1);
    QCOMPARE(out["weekly_day"].asInt(), 127);
    QCOMPARE(page->GetStack()->currentWidget(), page->GetTaskPage());
    // A schedule: its page shows; a hidden task field changes nothing, the schedule does.
    info->GetTypeCombo()->SelectByData(1, -1);
    QCOMPARE(page->GetStack()->currentWidget(), page->GetSchedulePage());
    page->GetTimesEdit()->setText(QStringLiteral("9"));
    QVERIFY(!page->IsDirty());
    BorvSchedulePicker *picker = page->GetSchedulePicker();
    parent.resize(1000, 600);
    page->resize(1000, 600);
    parent.show();
    QVERIFY(picker->ImportSchedule(QString(336, QLatin1Char('0'))));
    picker->CommitChange();
    QVERIFY(!page->IsDirty());
    picker->SlotSelectorChange(1);
    const QPoint cell(picker->width() / 2, picker->height() / 2);
    QMouseEvent move(QEvent::MouseMove, cell, picker->mapToGlobal(cell), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &move);
    QTest::mousePress(picker, Qt::LeftButton, Qt::NoModifier, cell);
    QMouseEvent drag(QEvent::MouseMove, cell, picker->mapToGlobal(cell), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(picker, &drag);
    QTest::mouseRelease(picker, Qt::LeftButton, Qt::NoModifier, cell);
    QVERIFY(picker->IsDirty());
    QVERIFY(page->IsDirty());
    // Back to a task: the schedule's change no longer counts, the times' does.
    info->GetTypeCombo()->SelectByData(0, -1);
    QCOMPARE(page->GetStack()->currentWidget(), page->GetTaskPage());
    QVERIFY(page->IsDirty());
    page->GetTimesEdit()->setText(QStringLiteral("1"));
    QVERIFY(!page->IsDirty());
    // The hidden task fields are still written.
    info->GetTypeCombo()->SelectByData(1, -1);
    page->Export(out);
    QCOMPARE(out["times"].asInt(), 1);
    QCOMPARE(out["weekly_day"].asInt(), 127);
}

void tst_IpSpeakerList::broadcastDevicePage_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("exported");
    const QString all = QStringLiteral("[Local Host] All speakers Hall A Roof [Rec 3] All speakers Hall B Gate "
                                       "[Rec 5] All speakers Dock");
    QTest::newRow("nothing") << R"({"applied_target": 0})" << all << "|";
    QTest::newRow("speakers") << R"({"applied_target": 0, "device_ids": "51,41", "all_device_crv_ids": ""})"
                              << "[Local Host] All speakers Hall A+ Roof [Rec 3] All speakers Hall B Gate+ "
                                 "[Rec 5] All speakers Dock"
                              << "41,51|";
    // A server whole: its speakers checked and hidden, and only the server exported, also where
    // one of its speakers is named too.
    QTest::newRow("a server whole")
        << R"({"applied_target": 0, "device_ids": "50,53", "all_device_crv_ids": "3"})"
        << "[Local Host] All speakers Hall A Roof [Rec 3] All speakers+ [Rec 5] All speakers Dock+"
        << "53|3";
    QTest::newRow("two servers whole") << R"({"applied_target": 0, "all_device_crv_ids": "5,0"})"
                                       << "[Local Host] All speakers+ [Rec 3] All speakers Hall B Gate "
                                          "[Rec 5] All speakers+"
                                       << "|0,5";
    // Ids without a row, and parts that are no ids: nothing checked (never the host's "All
    // speakers" for a part read as 0).
    QTest::newRow("unknown ids") << R"({"applied_target": 0, "device_ids": "99", "all_device_crv_ids": "7,9"})"
                                 << all << "|";
    QTest::newRow("no ids") << R"({"applied_target": 0, "device_ids": "x,,-3", "all_device_crv_ids": "abc, "})"
                            << all << "|";
    QTest::newRow("members of another type")
        << R"({"applied_target": 0, "device_ids": 41, "all_device_crv_ids": [3]})" << all << "|";
    QTest::newRow("a group") << R"({"applied_target": 1, "device_ids": "61", "all_device_crv_ids": "3"})"
                             << "Front Back+"
                             << "61|";
    QTest::newRow("a group gone") << R"({"applied_target": 1, "device_ids": "62"})" << "Front Back"
                                  << "|";
}

void tst_IpSpeakerList::broadcastDevicePage()
{
    QFETCH(QString, task);
    SetBroadcastDevices();
    const Json::Value record = Parse(task);
    QWidget parent;
    IpSpeakerBroadcastPageMgr mgr(&parent, record, QString(), true);
    // The editor's order: the information page first (its target rebuilds the list), then this.
    IpSpeakerBroadcastPageInfo *info = mgr.GetInfoPage(&parent);
    IpSpeakerBroadcastPageDevice *page = mgr.GetDevicePage(&parent);
    info->Import(record);
    page->Import(record);
    page->CommitChange();
    QVERIFY(!page->IsDirty());
    QTEST(ShownRows(page), "shown");
    QTEST(Exported(page), "exported");
    // Out and in again: the same.
    Json::Value out(Json::objectValue);
    page->Export(out);
    out["applied_target"] = record["applied_target"];
    page->SlotUpdateDeviceList();
    page->Import(out);
    QTEST(Exported(page), "exported");
    QVERIFY(!page->IsDirty());
    // Legal with something chosen only.
    QCOMPARE(page->IsLegal(), Exported(page) != QLatin1String("|"));
    // The check-all box of the header shows for speakers only; the empty text follows.
    const bool group = mgr.IsAppliedGroupSpeaker();
    QCOMPARE(page->GetHeader()->IsChkBoxHidden(IpSpeakerBroadcastPageDevice::kApplyColumn), group);
    QCOMPARE(page->GetEmptyText(),
             group ? QStringLiteral("No speaker groups were found.") : QStringLiteral("No speakers were found."));
}

void tst_IpSpeakerList::broadcastDeviceAllSpeakers()
{
    SetBroadcastDevices();
    IpSpeakerBroadcastPageMgr mgr(nullptr, Json::Value(), QString(), false);
    QWidget parent;
    IpSpeakerBroadcastPageInfo *info = mgr.GetInfoPage(&parent);
    IpSpeakerBroadcastPageDevice *page = mgr.GetDevicePage(&parent);
    page->CommitChange();
    parent.resize(640, 600);
    page->resize(640, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // A speaker id that two servers shared would be recorded for the later row only; here each
    // row has its own, and "All speakers" rows none.
    QCOMPARE(page->GetCheckItem(50)->data(IpSpeakerBroadcastPageDevice::kCrvIdRole).toInt(), 3);
    QVERIFY(!page->GetAllSpeakersItem(7));

    // A speaker checked, then its server whole: the speakers hidden and checked, the server alone
    // exported; its speaker once checked is left out.
    ClickApply(page, page->GetCheckItem(50));
    QCOMPARE(Exported(page), QStringLiteral("50|"));
    QVERIFY(page->IsDirty());
    ClickApply(page, page->GetAllSpeakersItem(3));
    QVERIFY(page->IsServerFilterInstalled(3));
    QCOMPARE(ShownRows(page), QStringLiteral("[Local Host] All speakers Hall A Roof [Rec 3] All speakers+ "
                                             "[Rec 5] All speakers Dock"));
    QVERIFY(page->GetCheckItem(51)->data(Qt::DisplayRole).toBool());
    QCOMPARE(Exported(page), QStringLiteral("|3"));
    // Unchecked again: shown again, all unchecked.
    ClickApply(page, page->GetAllSpeakersItem(3));
    QVERIFY(!page->IsServerFilterInstalled(3));
    QCOMPARE(ShownRows(page), QStringLiteral("[Local Host] All speakers Hall A Roof [Rec 3] All speakers Hall B Gate "
                                             "[Rec 5] All speakers Dock"));
    QCOMPARE(Exported(page), QStringLiteral("|"));
    QVERIFY(!page->IsDirty());

    // A keyword: a server row stays while one of its rows matches; "All speakers" matches itself.
    page->GetFilterBox()->setText(QStringLiteral("hall"));
    QCOMPARE(ShownRows(page), QStringLiteral("[Local Host] Hall A [Rec 3] Hall B"));
    // Check all with that keyword: the servers' hidden, unchecked "All speakers" rows set their
    // speakers back, so nothing stays checked.
    ClickCheckAll(page);
    QCOMPARE(Exported(page), QStringLiteral("|"));
    page->GetFilterBox()->setText(QStringLiteral("all sp"));
    QCOMPARE(ShownRows(page), QStringLiteral("[Local Host] All speakers [Rec 3] All speakers [Rec 5] All speakers"));
    ClickCheckAll(page);
    QCOMPARE(Exported(page), QStringLiteral("|0,3,5"));
    // A server checked whole keeps no row of its own for a keyword that only its hidden
    // speakers match.
    page->GetFilterBox()->setText(QStringLiteral("hall"));
    QCOMPARE(ShownRows(page), QString());
    page->GetFilterBox()->clear();
    ClickApply(page, page->GetAllSpeakersItem(3));
    page->GetFilterBox()->setText(QStringLiteral("hall"));
    QCOMPARE(ShownRows(page), QStringLiteral("[Rec 3] Hall B"));
    page->GetFilterBox()->clear();
    ClickApply(page, page->GetAllSpeakersItem(3));
    page->GetFilterBox()->setText(QStringLiteral("zzz"));
    QCOMPARE(page->GetProxy()->rowCount(), 0);
    page->GetFilterBox()->clear();
    QCOMPARE(ShownRows(page), QStringLiteral("[Local Host] All speakers+ [Rec 3] All speakers+ [Rec 5] All speakers+"));
    // Revert: the committed choice (none) with every speaker shown.
    page->Revert();
    QCOMPARE(Exported(page), QStringLiteral("|"));
    QCOMPARE(page->GetProxy()->rowCount(), 11);

    // Another target and back: each target keeps the checks made under it, the server filter too.
    ClickApply(page, page->GetAllSpeakersItem(5));
    ClickApply(page, page->GetCheckItem(42));
    QCOMPARE(Exported(page), QStringLiteral("42|5"));
    info->GetTargetCombo()->SelectByData(1, -1);
    QCOMPARE(ShownRows(page), QStringLiteral("Front Back"));
    ClickApply(page, page->GetCheckItem(61));
    info->GetTargetCombo()->SelectByData(0, -1);
    QCOMPARE(Exported(page), QStringLiteral("42|5"));
    QVERIFY(page->IsServerFilterInstalled(5));
    info->GetTargetCombo()->SelectByData(1, -1);
    QCOMPARE(ShownRows(page), QStringLiteral("Front Back+"));
    // Reverted: the committed choice (none) under the committed target.
    page->Revert();
    QCOMPARE(Exported(page), QStringLiteral("|"));
}

void tst_IpSpeakerList::broadcastDeviceGroups()
{
    SetBroadcastDevices();
    QWidget parent;
    IpSpeakerBroadcastPageMgr mgr(&parent, Json::Value(), QString(), false);
    IpSpeakerBroadcastPageInfo *info = mgr.GetInfoPage(&parent);
    info->GetTargetCombo()->SelectByData(1, -1);
    IpSpeakerBroadcastPageDevice *page = mgr.GetDevicePage(&parent);
    parent.resize(640, 600);
    page->resize(640, 600);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(ShownRows(page), QStringLiteral("Front Back"));
    // One group at most: a second unchecks the first; unchecking the one leaves none.
    ClickApply(page, page->GetCheckItem(60));
    QCOMPARE(Exported(page), QStringLiteral("60|"));
    ClickApply(page, page->GetCheckItem(61));
    QCOMPARE(ShownRows(page), QStringLiteral("Front Back+"));
    QCOMPARE(Exported(page), QStringLiteral("61|"));
    ClickApply(page, page->GetCheckItem(61));
    QCOMPARE(Exported(page), QStringLiteral("|"));
    // No group at all: the table says so.
    GlobalStore::GetSrcList()->UpdateIpSpeakerGrpList(Parse(R"({"ipSpeakerGrps": []})"), true);
    page->SlotUpdateDeviceList();
    QCOMPARE(page->GetProxy()->rowCount(), 0);
    QVERIFY(page->GetTable()->GetEmptyWidget()->isVisible());
    // The filter alone: a server's speakers hidden, its row kept through "All speakers".
    CheckedAllFilter filter(3);
    QCOMPARE(filter.GetCategory(), 4);
    QStandardItemModel model(3, 1);
    model.setItem(0, 0, MakeGroupItem<int>(3, true));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("Hall B")));
    model.setItem(2, 0, new QStandardItem(QStringLiteral("All speakers")));
    model.item(1, 0)->setData(4, BORV_ROLE_ITEM_CATEGORY);
    QVERIFY(!filter.Accept(model.index(0, 0)));
    QVERIFY(!filter.Accept(model.index(1, 0)));
    QVERIFY(filter.Accept(model.index(2, 0)));
    QVERIFY(filter.Accept(QModelIndex()));
    filter.SetCategoty(5);
    QVERIFY(filter.Accept(model.index(1, 0)));
}

void tst_IpSpeakerList::broadcastWizardSteps()
{
    SetBroadcastDevices();
    QPointer<IpSpeakerAddBroadcastWizard> wizard = new IpSpeakerAddBroadcastWizard(Json::Value());
    IpSpeakerBroadcastPageMgr *mgr = wizard->GetPageMgr();
    // Information, Settings, Device, in that order, the first at the start; each step shows the
    // manager's one page.
    QCOMPARE(wizard->GetStartId(), int(IPSPEAKER_BROADCAST_PAGE_INFO));
    QStringList titles;
    int id = wizard->GetStartId();
    while (id >= 0 && titles.size() < 4) {
        BorvWizardPage *step = wizard->GetPage(id);
        QVERIFY(step);
        titles << step->GetPageTitle();
        id = step->NextId();
    }
    QCOMPARE(titles, (QStringList{"Information", "Settings", "Device"}));
    QVERIFY(mgr->GetBuiltInfoPage() && mgr->GetBuiltSettingPage() && mgr->GetBuiltDevicePage());
    // A new task: id 0, no name (refused on its step), speakers listed.
    QCOMPARE(wizard->GetPage(IPSPEAKER_BROADCAST_PAGE_INFO)->ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(mgr->ExportAllPageData()["ipSpeakerBroadcast"]["id"].asInt(), 0);
    IpSpeakerBroadcastPageDevice *device = mgr->GetBuiltDevicePage();
    QCOMPARE(device->GetProxy()->rowCount(), 11);
    // Back to the information step: another type switches the settings page, another target
    // rebuilds the speaker list.
    device->GetCheckItem(41)->setData(true, Qt::DisplayRole);
    mgr->GetBuiltInfoPage()->GetTypeCombo()->SelectByData(1, -1);
    QVERIFY(!mgr->IsTaskType());
    mgr->GetBuiltInfoPage()->GetTargetCombo()->SelectByData(1, -1);
    QCOMPARE(ShownRows(device), QStringLiteral("Front Back"));
    // The last step is refused with nothing chosen, with the rule beside the table; a group
    // chosen passes.
    QCOMPARE(wizard->GetPage(IPSPEAKER_BROADCAST_PAGE_DEVICE)->ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(BorvInvalidField::ReasonOf(device->GetTable()), QStringLiteral("Please select a speaker group."));
    device->GetCheckItem(61)->setData(true, Qt::DisplayRole);
    QCOMPARE(wizard->GetPage(IPSPEAKER_BROADCAST_PAGE_DEVICE)->ValidatePage(), VALIDATE_PASS);
    const Json::Value task = mgr->ExportAllPageData()["ipSpeakerBroadcast"];
    QCOMPARE(task["device_ids"].asString(), std::string("61"));
    QCOMPARE(task["all_device_crv_ids"].asString(), std::string());
    QCOMPARE(task["applied_target"].asInt(), 1);
    wizard->close();
    QTRY_VERIFY(!wizard);
}

void tst_IpSpeakerList::speakerTableToggle_data()
{
    QTest::addColumn<bool>("noUncheck");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<bool>("after");
    QTest::newRow("checks") << false << false << false << true;
    QTest::newRow("unchecks") << false << true << false << false;
    QTest::newRow("no uncheck: checked stays") << true << true << false << true;
    QTest::newRow("no uncheck: unchecked checks") << true << false << false << true;
    QTest::newRow("disabled cell") << false << false << true << false;
    QTest::newRow("disabled cell, no uncheck") << true << true << true << true;
}

void tst_IpSpeakerList::speakerTableToggle()
{
    QFETCH(bool, noUncheck);
    QFETCH(bool, checked);
    QFETCH(bool, disabled);
    QFETCH(bool, after);
    QTableView table;
    QStandardItemModel model(1, 1);
    table.setModel(&model);
    IpSpeakerTableDelegate delegate(&table);
    IpSpeakerCheckBoxDelegateHelper *helper = delegate.GetCheckBoxHelper();
    constexpr int kOperate = Qt::UserRole + 7;
    helper->SetOperateRole(kOperate);
    helper->SetDisabledUncheckedByClicked(noUncheck);
    const QModelIndex cell = model.index(0, 0);
    model.setData(cell, true, IpSpeakerTableDelegate::kCheckBoxRole);
    model.setData(cell, checked, kOperate);
    model.setData(cell, disabled, BORV_ROLE_CELL_DISABLED);
    QSignalSpy toggled(helper, &BorvCheckBoxDelegateHelper::SigToggled);
    helper->ToggleMessage(&model, cell);
    QCOMPARE(cell.data(kOperate).toBool(), after);
    QCOMPARE(toggled.count(), after != checked ? 1 : 0);
}

void tst_IpSpeakerList::speakerTableCells()
{
    QTableView table;
    QStandardItemModel model(1, 3);
    table.setModel(&model);
    IpSpeakerTableDelegate delegate(&table);
    delegate.GetCheckBoxHelper()->SetOperateRole(Qt::UserRole + 7);
    const QString text = QStringLiteral("Lobby speaker");
    for (int column = 0; column < 3; ++column) {
        model.setData(model.index(0, column), text, Qt::ToolTipRole);
    }
    QPixmap icon(16, 16);
    icon.fill(Qt::red);
    model.setData(model.index(0, 1), icon, Qt::DecorationRole);
    model.setData(model.index(0, 2), true, IpSpeakerTableDelegate::kCheckBoxRole);
    const QRect rect(0, 0, 300, 32);
    // The first column holding a pixel of `colour`-ish ink; -1 when none.
    auto firstInk = [&](const QModelIndex &index, auto isInk) {
        QImage image(rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        delegate.PaintItem(&painter, rect, index);
        painter.end();
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (isInk(QColor(image.pixel(x, y)))) {
                    return x;
                }
            }
        }
        return -1;
    };
    auto dark = [](const QColor &c) { return c.red() < 128 && c.green() < 128 && c.blue() < 128; };
    auto red = [](const QColor &c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    // Without an icon the text starts 25 pixels in; with a 16-pixel one at 25 + 16 + 3.
    const int plain = firstInk(model.index(0, 0), dark);
    QVERIFY2(plain >= 25 && plain <= 28, qPrintable(QString::number(plain)));
    QCOMPARE(firstInk(model.index(0, 1), red), 25);
    const int after = firstInk(model.index(0, 1), dark);
    QVERIFY2(after >= 44 && after <= 47, qPrintable(QString::number(after)));
    QCOMPARE(IpSpeakerTableDelegate::TextRect(rect, model.index(0, 1)).left(), 44);
    // A check-box cell draws its box only, never its text.
    const QRect box = delegate.GetCheckBoxHelper()->BoxRect(rect);
    QImage image(rect.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::black);
    delegate.PaintItem(&painter, rect, model.index(0, 2));
    painter.end();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (!box.contains(x, y) && image.pixel(x, y) != QColor(Qt::white).rgb()) {
                QFAIL(qPrintable(QStringLiteral("ink outside the box at %1,%2").arg(x).arg(y)));
            }
        }
    }
    // No painter, nothing drawn (and no crash).
    delegate.PaintItem(nullptr, rect, model.index(0, 0));
}

void tst_IpSpeakerList::pickerSaysServiceOff_data()
{
    QTest::addColumn<bool>("service");
    QTest::newRow("off") << false;
    QTest::newRow("on") << true;
}

void tst_IpSpeakerList::pickerSaysServiceOff()
{
    QFETCH(bool, service);
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, service);
    GlobalStore::GetSrcList()->UpdateIpSpeakerList(Parse(R"({"ipSpeakers": [
        {"id": 41, "name": "Hall", "ownerCrvId": 0}, {"id": 42, "name": "Annex", "ownerCrvId": 0}]})"),
                                                   true);
    auto *editor = new IpSpeakerGrpEditor(BorvIpSpeakerGrpInfo(), false);
    editor->show();
    IpSpeakerSelectWidget *picker = editor->GetPicker();
    QCOMPARE(picker->GetServiceNote()->isVisible(), !service);
    QCOMPARE(picker->GetServiceNote()->GetText(), StrTable::LoadStr(StrTable::camera_speaker_app_disabled));
    if (!service) {
        // Over the whole tree, which lists nothing.
        QCOMPARE(picker->GetServiceNote()->size(), picker->GetCamSrcListWidget()->GetTree()->size());
    }
    delete editor;
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_IPSPEAKER, false);
}

namespace {

// A searcher's way out scripted: the requests it sends (method and parameters) and the ids it
// cancels; each request gets the next id from 1.
struct ScriptedSearch
{
    QStringList sent;
    QList<int> offsets;
    QList<int> aborted;
    int nextId = 1;

    void Attach(IpSpeakerSearcher *searcher)
    {
        // The search a window starts as it opens goes out through the web API: cancelled there.
        searcher->AbortSearch();
        searcher->SetSender(
            [this](const char *method, const Json::Value &params) {
                sent << QString::fromLatin1(method);
                if (params.isMember("offset")) {
                    offsets << params["offset"].asInt();
                }
                return nextId++;
            },
            [this](int reqId) { aborted << reqId; });
    }
};

}  // namespace

void tst_IpSpeakerList::searcherStates_data()
{
    // steps: "S<json>" a Start reply, "I<json>" an InfoGet reply ("!" before the json: failed),
    // "T" the poll timer firing, "A" an abort; separated by '|'.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("signals_");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<QList<int>>("aborted");
    QTest::addColumn<bool>("searching");
    QTest::addColumn<bool>("pollPending");
    QTest::newRow("no pid") << R"(S{})" << "start,failed,finish" << QList<int>{} << QList<int>{} << false << false;
    QTest::newRow("pid of another type") << R"(S{"pid": "4"})" << "start,failed,finish" << QList<int>{}
                                         << QList<int>{} << false << false;
    QTest::newRow("start failed") << R"(S!{"error": {"code": 117}})" << "start,failed,finish" << QList<int>{}
                                  << QList<int>{} << false << false;
    QTest::newRow("nothing found") << R"(S{"pid": 0}|I{"ipSpeakers": [], "alive": false})" << "start,finish"
                                   << QList<int>{0} << QList<int>{} << false << false;
    QTest::newRow("results across offsets")
        << R"(S{"pid": 4}|I{"ipSpeakers": [{"ip": "a"}, {"ip": "b"}], "alive": true}|T|I{"ipSpeakers": [{"ip": "c"}], "alive": true}|T|I{"ipSpeakers": [{"ip": "a"}]})"
        << "start,data a,data b,data c,data a,finish" << QList<int>{0, 2, 3} << QList<int>{} << false << false;
    QTest::newRow("waiting for the next poll") << R"(S{"pid": 4}|I{"ipSpeakers": [{"ip": "a"}], "alive": true})"
                                               << "start,data a" << QList<int>{0} << QList<int>{} << true << true;
    // Every element counts for the offset; only objects are speakers.
    QTest::newRow("hostile records")
        << R"(S{"pid": 4}|I{"ipSpeakers": [7, {"ip": 5, "port": "80"}, null, {"ip": "d"}], "alive": "yes"})"
        << "start,data ,data d,finish" << QList<int>{0} << QList<int>{} << false << false;
    QTest::newRow("list of another type") << R"(S{"pid": 4}|I{"ipSpeakers": {"ip": "a"}, "alive": true}|T)"
                                          << "start" << QList<int>{0, 0} << QList<int>{} << true << false;
    QTest::newRow("poll failed mid-way")
        << R"(S{"pid": 4}|I{"ipSpeakers": [{"ip": "a"}], "alive": true}|T|I!{"error": {"code": 117}})"
        << "start,data a,failed,finish" << QList<int>{0, 1} << QList<int>{} << false << false;
    QTest::newRow("aborted in flight") << R"(S{"pid": 4}|A)" << "start,abort" << QList<int>{0} << QList<int>{2}
                                       << false << false;
    // A poll waiting for its second goes nowhere once the search is aborted.
    QTest::newRow("aborted between polls") << R"(S{"pid": 4}|I{"ipSpeakers": [], "alive": true}|A)"
                                           << "start,abort" << QList<int>{0} << QList<int>{} << false << false;
    QTest::newRow("abort when idle") << R"(S{"pid": 4}|I{"alive": false}|A)" << "start,finish" << QList<int>{0}
                                     << QList<int>{} << false << false;
}

void tst_IpSpeakerList::searcherStates()
{
    QFETCH(QString, steps);
    QFETCH(QString, signals_);
    QFETCH(QList<int>, offsets);
    QFETCH(QList<int>, aborted);
    QFETCH(bool, searching);
    QFETCH(bool, pollPending);
    IpSpeakerSearcher searcher;
    ScriptedSearch script;
    script.Attach(&searcher);
    QStringList said;
    connect(&searcher, &IpSpeakerSearcher::SigStartSearch, this, [&] { said << "start"; });
    connect(&searcher, &IpSpeakerSearcher::SigFinishSearch, this, [&] { said << "finish"; });
    connect(&searcher, &IpSpeakerSearcher::SigAbortSearch, this, [&] { said << "abort"; });
    connect(&searcher, &IpSpeakerSearcher::SigSearchFailed, this, [&] { said << "failed"; });
    connect(&searcher, &IpSpeakerSearcher::SigIpSpeakerData, this,
            [&](const IpSpeakerSearchData &data) { said << "data " + data.ip; });
    QCOMPARE(searcher.GetPollTimer()->interval(), 1000);
    QVERIFY(searcher.GetPollTimer()->isSingleShot());
    searcher.StartSearch();
    QCOMPARE(script.sent, QStringList{"Start"});
    QVERIFY(searcher.IsSearching());
    for (const QString &step : steps.split('|')) {
        const QChar kind = step.at(0);
        if (kind == 'T') {
            QVERIFY(searcher.GetPollTimer()->isActive());
            searcher.GetPollTimer()->stop();
            searcher.SlotFetchSearchResult();
        } else if (kind == 'A') {
            searcher.AbortSearch();
        } else {
            const bool failed = step.at(1) == '!';
            const Json::Value data = Parse(step.mid(failed ? 2 : 1));
            if (kind == 'S') {
                searcher.SaveSearchBack(!failed, data, Json::Value(), {});
            } else {
                searcher.InfoGetBack(!failed, data, Json::Value(), {});
            }
        }
    }
    QCOMPARE(said.join(','), signals_);
    QCOMPARE(script.offsets, offsets);
    QCOMPARE(script.aborted, aborted);
    QCOMPARE(searcher.IsSearching(), searching);
    QCOMPARE(searcher.IsPollPending(), pollPending);
}

void tst_IpSpeakerList::searchWindowRows()
{
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10", "audioCodec": 3, "userName": "admin", "password": "pw"})");
    auto *editor = new IpSpeakerListEditorWin(speaker, 0, QStringLiteral("Lobby"));
    IpSpeakerPageMgr *mgr = editor->GetPageMgr();
    IpSpeakerPageInfo *info = mgr->GetBuiltInfoPage();
    info->GetSearchButton()->click();
    QPointer<IpSpeakerSearchWin> win = info->GetSearchWin();
    QVERIFY(win);
    QCOMPARE(win->GetHeader()->GetTitle(), QStringLiteral("Speaker search results"));
    ScriptedSearch script;
    script.Attach(win->GetSearcher());
    win->SlotRefresh();
    QCOMPARE(win->GetStatusText(), QStringLiteral("Searching..."));
    QVERIFY(!win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    win->GetSearcher()->SaveSearchBack(true, Parse(R"({"pid": 2})"), Json::Value(), {});
    win->GetSearcher()->InfoGetBack(true, Parse(R"({"alive": true, "ipSpeakers": [
        {"ip": "10.0.0.10", "vendor": "Sonorix", "model": "SX-20", "port": 80, "mac": "m1"},
        {"ip": "lobby.local", "vendor": "Acoustra", "model": "AC-2", "port": 8080, "mac": "m2"},
        {"ip": "10.0.0.9", "vendor": "Acoustra", "model": "AC-4", "port": 0, "mac": "m3"},
        {"ip": "9.0.0.200", "vendor": "Sonorix", "model": "SX-10", "mac": "m4"}]})"),
                                    Json::Value(), {});
    QAbstractItemModel *shown = win->GetTable()->model();
    QCOMPARE(shown->rowCount(), 4);
    const QStringList headers{"Brand", "Model", "IP address", "Port", "MAC Address"};
    for (int column = 0; column < headers.size(); ++column) {
        QCOMPARE(shown->headerData(column, Qt::Horizontal).toString(), headers[column]);
    }
    auto column = [shown](int col) {
        QStringList texts;
        for (int row = 0; row < shown->rowCount(); ++row) {
            texts << shown->index(row, col).data().toString();
        }
        return texts;
    };
    // Ports outside 1 to 65535 say "N/A"; addresses sort as numbers, host names after them.
    win->GetTable()->sortByColumn(2, Qt::AscendingOrder);
    QCOMPARE(column(2), (QStringList{"9.0.0.200", "10.0.0.9", "10.0.0.10", "lobby.local"}));
    QCOMPARE(column(3), (QStringList{"N/A", "N/A", "80", "8080"}));
    win->GetTable()->sortByColumn(3, Qt::DescendingOrder);
    QCOMPARE(column(3).first(), QStringLiteral("8080"));
    QCOMPARE(shown->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The filter, on every column without regard to case, while the search runs: no empty words.
    win->GetFilterBar()->setText(QStringLiteral("sonorix"));
    QCOMPARE(shown->rowCount(), 2);
    win->GetFilterBar()->setText(QStringLiteral("nothing like it"));
    QCOMPARE(shown->rowCount(), 0);
    QVERIFY(!win->IsShowingEmpty());
    QCOMPARE(win->GetStatusText(), QStringLiteral("Searching..."));
    win->GetFilterBar()->setText(QStringLiteral("M1"));
    QCOMPARE(shown->rowCount(), 1);
    QVERIFY(!win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    win->GetTable()->selectRow(0);
    QVERIFY(win->GetButton(BOTTOM_BTN_OK)->isEnabled());
    // The search ends: Search is back; OK takes the row chosen under the sort and the filter.
    win->GetSearcher()->InfoGetBack(true, Parse(R"({"alive": false, "ipSpeakers": []})"), Json::Value(), {});
    QVERIFY(win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QCOMPARE(win->GetStatusText(), QString());
    win->GetButton(BOTTOM_BTN_OK)->click();
    QTRY_VERIFY(!win);
    QCOMPARE(info->GetIpEdit()->text(), QStringLiteral("10.0.0.10"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("80"));
    QCOMPARE(info->Export()["model"].asString(), std::string("SX-20"));
    // A result without a port fills "0", which the port field refuses.
    info->GetSearchButton()->click();
    win = info->GetSearchWin();
    QVERIFY(win);
    script.Attach(win->GetSearcher());
    win->SlotRefresh();
    win->GetSearcher()->SaveSearchBack(true, Parse(R"({"pid": 3})"), Json::Value(), {});
    win->GetSearcher()->InfoGetBack(
        true, Parse(R"({"ipSpeakers": [{"ip": "10.0.0.12", "vendor": "Sonorix", "model": "SX-20"}]})"),
        Json::Value(), {});
    win->GetTable()->selectRow(0);
    emit win->GetTable()->doubleClicked(win->GetTable()->model()->index(0, 0));
    QTRY_VERIFY(!win);
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("0"));
    info->ValidateLineEdit();
    QVERIFY(!info->IsLegal());
    delete editor;
}

void tst_IpSpeakerList::searchWindowStates()
{
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10"})");
    auto *editor = new IpSpeakerListEditorWin(speaker, 0, QStringLiteral("Lobby"));
    IpSpeakerPageInfo *info = editor->GetPageMgr()->GetBuiltInfoPage();
    ScriptedSearch script;
    // Nothing found: the words; a failed start says so and ends the searching state.
    info->GetSearchButton()->click();
    QPointer<IpSpeakerSearchWin> win = info->GetSearchWin();
    script.Attach(win->GetSearcher());
    win->SlotRefresh();
    win->GetSearcher()->SaveSearchBack(true, Parse(R"({"pid": 1})"), Json::Value(), {});
    win->GetSearcher()->InfoGetBack(true, Parse(R"({"ipSpeakers": [], "alive": false})"), Json::Value(), {});
    QVERIFY(win->IsShowingEmpty());
    QCOMPARE(win->GetTable()->GetEmptyWidget()->findChild<QLabel *>() != nullptr, true);
    win->GetButton(BOTTOM_BTN_SEARCH)->click();
    QVERIFY(!win->IsShowingEmpty());
    win->GetSearcher()->SaveSearchBack(false, Parse(R"({"error": {"code": 117}})"), Json::Value(), {});
    QVERIFY(win->GetButton(BOTTOM_BTN_SEARCH)->isEnabled());
    QTRY_COMPARE(win->GetStatusText(), StrTable::LoadStr(StrTable::ip_speaker_search_failed));
    QVERIFY(win->IsShowingEmpty());
    // Closed while a poll waits and while a request is in flight: cancelled, nothing more sent.
    win->GetButton(BOTTOM_BTN_SEARCH)->click();
    win->GetSearcher()->SaveSearchBack(true, Parse(R"({"pid": 5})"), Json::Value(), {});
    win->GetSearcher()->InfoGetBack(true, Parse(R"({"ipSpeakers": [], "alive": true})"), Json::Value(), {});
    QPointer<QTimer> timer = win->GetSearcher()->GetPollTimer();
    QVERIFY(timer->isActive());
    const int sent = script.sent.size();
    win->GetButton(BOTTOM_BTN_CANCEL)->click();
    QTRY_VERIFY(!win);
    QVERIFY(!timer);
    QCOMPARE(script.sent.size(), sent);
    info->GetSearchButton()->click();
    win = info->GetSearchWin();
    script.Attach(win->GetSearcher());
    win->SlotRefresh();
    const int inFlight = script.nextId - 1;
    win->close();
    QTRY_VERIFY(!win);
    QCOMPARE(script.aborted.last(), inFlight);
    delete editor;
}

void tst_IpSpeakerList::infoPageCap_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("formats");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("account");
    // The record imported holds G726 (3) and the account admin/pw.
    QTest::newRow("new, model's defaults") << false << R"({"audioList": 15, "defAudio": 1, "defUser": "root",
        "defPass": "model-pw"})" << "AAC,G726,G711,PCM" << 1 << "root/model-pw";
    QTest::newRow("new, AMR last, no default format") << false << R"({"audioList": 31})" << "AAC,G726,G711,PCM,AMR"
                                                      << 3 << "/";
    QTest::newRow("existing keeps its account") << true << R"({"audioList": 31, "defAudio": 1, "defUser": "root",
        "defPass": "model-pw"})" << "AAC,G726,G711,PCM,AMR" << 3 << "admin/pw";
    QTest::newRow("no formats: the list stays") << true << R"({"audioList": 0})" << "AAC,G726,G711" << 3
                                                << "admin/pw";
    QTest::newRow("its format not offered") << true << R"({"audioList": 16})" << "AMR" << -1 << "admin/pw";
}

void tst_IpSpeakerList::infoPageCap()
{
    QFETCH(bool, edit);
    QFETCH(QString, cap);
    QFETCH(QString, formats);
    QFETCH(int, selected);
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10", "audioCodec": 3, "userName": "admin", "password": "pw"})");
    IpSpeakerPageMgr mgr(nullptr, edit ? speaker : Json::Value(), 0, edit ? QStringLiteral("Lobby") : QString());
    IpSpeakerPageInfo *info = mgr.GetInfoPage(nullptr, edit);
    info->Import(speaker);
    // Typed over, then the capabilities come.
    info->GetUserEdit()->setText(QStringLiteral("typed"));
    info->UpdateCap(Parse(cap));
    QStringList shown;
    for (int i = 0; i < info->GetAudioCombo()->count(); ++i) {
        shown << info->GetAudioCombo()->itemText(i);
    }
    QCOMPARE(shown.join(','), formats);
    QCOMPARE(info->GetAudioCombo()->currentIndex() >= 0 ? info->GetAudioCombo()->currentData().toInt() : -1, selected);
    QTEST(info->GetUserEdit()->text() + '/' + info->GetPasswordEdit()->text(), "account");
    QCOMPARE(info->Export()["audioCodec"].asInt(), std::max(selected, 0));
    delete info;
}

void tst_IpSpeakerList::infoPageImportExport()
{
    IpSpeakerPageMgr mgr(nullptr, Parse(R"({"id": 43})"), 0, QStringLiteral("Lobby"));
    IpSpeakerPageInfo *info = mgr.GetInfoPage(nullptr, true);
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("80"));
    QCOMPARE(info->GetPasswordEdit()->echoMode(), QLineEdit::Password);
    info->Import(Parse(R"({"name": "Lobby", "ip": "127.0.0.43", "port": 81, "vendor": "Sonorix", "model": "SX-20",
        "audioCodec": 3, "userName": "admin", "password": "pw"})"));
    QCOMPARE(VTRYJson::Write(info->Export()),
             VTRYJson::Write(Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81, "vendor": "Sonorix",
                 "model": "SX-20", "audioCodec": 3, "userName": "admin", "password": "pw"})")));
    info->ValidateLineEdit();
    QVERIFY(info->IsLegal());
    info->CommitChange();
    QVERIFY(!info->IsDirty());
    // Without a port the field reads 0, which it refuses; the account kept; the name too long.
    info->Import(Parse(R"({"ip": "127.0.0.44", "vendor": "Sonorix", "model": "SX-20"})"));
    QCOMPARE(info->GetPortEdit()->text(), QStringLiteral("0"));
    QCOMPARE(info->GetUserEdit()->text(), QStringLiteral("admin"));
    QVERIFY(!info->IsLegal());
    QVERIFY(info->IsDirty());
    info->Import(Parse(R"({"name": "A name longer than thirty-two characters", "port": 80})"));
    info->ValidateLineEdit();
    QVERIFY(!info->GetNameEdit()->IsLegal());
    delete info;
}

void tst_IpSpeakerList::infoPageModelChangeAsks()
{
    const Json::Value speaker = Parse(R"({"id": 43, "name": "Lobby", "ip": "127.0.0.43", "port": 81,
        "vendor": "Sonorix", "model": "SX-10", "audioCodec": 3})");
    auto *window = new IpSpeakerListEditorWin(speaker, 0, QStringLiteral("Lobby"));
    IpSpeakerPageInfo *info = window->GetPageMgr()->GetBuiltInfoPage();
    ApplyCap(window->GetPageMgr(), kRangeCap);
    BorvComboBox *model = info->GetModelCombo();
    model->addItem(QStringLiteral("SX-20"), QStringLiteral("SX-20"));
    // An existing speaker's model: asked first; No puts it back and asks nothing more.
    model->setCurrentIndex(model->findData(QStringLiteral("SX-20")));
    QPointer<BorvMsgWidget> question = info->GetModelQuestion();
    QVERIFY(question);
    QVERIFY(question->GetMsgLabel()->text().contains(StrTable::LoadStr(StrTable::ip_speaker_model_change_question)));
    question->GetButton(MSG_BTN_NO)->click();
    QTRY_VERIFY(!question);
    QCOMPARE(model->currentData().toString(), QStringLiteral("SX-10"));
    QVERIFY(!info->GetModelQuestion());
    QVERIFY(!window->GetPageMgr()->IsDirty());
    // Yes keeps the model chosen (the catalogue here lists none but the speaker's own).
    model->addItem(QStringLiteral("SX-20"), QStringLiteral("SX-20"));
    model->setCurrentIndex(model->findData(QStringLiteral("SX-20")));
    question = info->GetModelQuestion();
    QVERIFY(question);
    question->GetButton(MSG_BTN_YES)->click();
    QTRY_VERIFY(!question);
    QCOMPARE(info->Export()["model"].asString(), std::string("SX-20"));
    delete window;
    // A new speaker's model asks nothing.
    auto *wizard = new IpSpeakerAddWizard(Json::Value());
    info = wizard->GetPageMgr()->GetBuiltInfoPage();
    info->GetModelCombo()->addItem(QStringLiteral("SX-20"), QStringLiteral("SX-20"));
    info->GetModelCombo()->setCurrentIndex(info->GetModelCombo()->count() - 1);
    QVERIFY(!info->GetModelQuestion());
    delete wizard;
}

void tst_IpSpeakerList::advPageCap_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("timeServers");
    QTest::addColumn<QString>("timeServer");
    // The record imported sets gain "5" (not kept) and time server "ntp.local".
    const QString list = R"({"audioOut": {"gainList": [{"gain": "3"}, {"gain": "5"}, {"gain": "7"}]},
        "ntpServerList": [{"ntpServer": "disable"}, {"ntpServer": "ntp.local"}]})";
    QTest::newRow("existing, list") << true << list << "list" << "5" << "Disable,ntp.local" << "ntp.local";
    QTest::newRow("new, list") << false << list << "list" << "3" << "Disable,ntp.local" << "disable";
    QTest::newRow("existing, range") << true << R"({"audioOut": {"gainRangeMin": 1, "gainRangeMax": 9}})" << "range"
                                     << "5" << "" << "";
    QTest::newRow("new, range") << false << R"({"audioOut": {"gainList": [], "gainRangeMin": 1, "gainRangeMax": 9}})"
                                << "range" << "" << "" << "";
    // Neither control shows; the imported gain stays the one sent.
    QTest::newRow("range 0 to 0") << true << R"({"audioOut": {"gainRangeMin": 0, "gainRangeMax": 0}})" << "none"
                                  << "5" << "" << "";
    QTest::newRow("its gain not listed") << true << R"({"audioOut": {"gainList": [{"gain": "4"}]},
        "ntpServerList": [{"ntpServer": "Vantory"}]})" << "list" << "" << "Vantory" << "";
}

void tst_IpSpeakerList::advPageCap()
{
    QFETCH(bool, edit);
    QFETCH(QString, cap);
    QFETCH(QString, control);
    IpSpeakerPageMgr mgr(nullptr, Json::Value(), 0, QString());
    IpSpeakerPageAdv *adv = mgr.GetAdvPage(nullptr, edit);
    // Kept at first.
    QVERIFY(adv->GetKeepBox()->isChecked());
    QCOMPARE(adv->Export()["audioOutGain"].asString(), std::string("0"));
    adv->Import(Parse(R"({"isKeepOutputSetting": false, "audioOutGain": "5", "timeServer": "ntp.local",
        "isPairedCamEnabled": false})"));
    adv->UpdateCap(Parse(cap));
    QCOMPARE(adv->IsGainListInUse() ? QStringLiteral("list") : adv->IsGainRangeInUse() ? QStringLiteral("range")
                                                                                         : QStringLiteral("none"),
             control);
    QCOMPARE(adv->GetGainCombo()->isVisibleTo(adv), control == QLatin1String("list"));
    QCOMPARE(adv->GetGainEdit()->isVisibleTo(adv), control == QLatin1String("range"));
    QTEST(adv->GetGain(), "gain");
    QStringList servers;
    for (int i = 0; i < adv->GetTimeServerCombo()->count(); ++i) {
        servers << adv->GetTimeServerCombo()->itemText(i);
    }
    QTEST(servers.join(','), "timeServers");
    const Json::Value exported = adv->Export();
    QTEST(QString::fromStdString(exported["timeServer"].asString()), "timeServer");
    QTEST(QString::fromStdString(exported["audioOutGain"].asString()), "gain");
    QCOMPARE(exported["liveviewAudioSource"].asString(), std::string("--"));
    QCOMPARE(exported["pairedCamId"].asInt(), 0);
    // Refused only while the page sets the gain from a range.
    adv->GetGainEdit()->setText(QStringLiteral("12"));
    adv->Validate();
    QCOMPARE(adv->IsLegal(), control != QLatin1String("range"));
    adv->GetKeepBox()->setChecked(true);
    adv->Validate();
    QVERIFY(adv->IsLegal());
    QCOMPARE(adv->Export()["audioOutGain"].asString(), std::string("0"));
    // The defaults: kept, unpaired, the first time server.
    adv->CommitChange();
    adv->GetPairBox()->setChecked(true);
    QVERIFY(adv->IsDirty());
    adv->ResetToDefault();
    QVERIFY(adv->GetKeepBox()->isChecked() && !adv->GetPairBox()->isChecked());
    delete adv;
}

void tst_IpSpeakerList::advPagePairing()
{
    // The host's cameras, by their ids.
    IpSpeakerPageMgr mgr(nullptr, Json::Value(), 0, QString());
    IpSpeakerPageAdv *adv = mgr.GetAdvPage(nullptr, true);
    BorvComboBox *camera = adv->GetCameraCombo();
    QVERIFY(camera->count() >= 3);
    QVERIFY(!camera->isEnabled() && !adv->GetAudioSourceCombo()->isEnabled());
    adv->Import(Parse(R"({"isPairedCamEnabled": true, "pairedCamId": 8, "liveviewAudioSource": 1})"));
    QCOMPARE(camera->currentData().toInt(), 8);
    QVERIFY(adv->GetAudioSourceCombo()->isEnabled());
    QCOMPARE(adv->GetAudioSourceCombo()->currentText(), StrTable::LoadStr(StrTable::camera_liveview_source_camera));
    Json::Value exported = adv->Export();
    QCOMPARE(exported["pairedCamId"].asInt(), 8);
    QCOMPARE(exported["liveviewAudioSource"].asInt(), 1);
    adv->CommitChange();
    QVERIFY(!adv->IsDirty());
    QVERIFY(!adv->IsLocked());
    // A camera the server does not have: "Unknown", refused, the page locked, no audio source.
    adv->Import(Parse(R"({"isPairedCamEnabled": true, "pairedCamId": 99})"));
    QCOMPARE(camera->currentIndex(), -1);
    QCOMPARE(camera->GetEmptyText(), StrTable::LoadStr(StrTable::vtry_common_status_unknown));
    adv->Validate();
    QVERIFY(!adv->IsLegal());
    QVERIFY(adv->IsLocked());
    QVERIFY(!adv->GetAudioSourceCombo()->isEnabled());
    // Recording server 5: its camera by its own id there; another server unpairs, the same does nothing.
    adv->UpdateCamCmbContent(5);
    QVERIFY(!adv->GetPairBox()->isChecked());
    QCOMPARE(camera->count(), 1);
    QCOMPARE(camera->currentData().toInt(), 3);
    adv->GetPairBox()->setChecked(true);
    adv->UpdateCamCmbContent(5);
    QVERIFY(adv->GetPairBox()->isChecked());
    // A server without cameras: "No device available", pairing refused.
    adv->UpdateCamCmbContent(9);
    QCOMPARE(camera->count(), 0);
    QCOMPARE(camera->GetEmptyText(), StrTable::LoadStr(StrTable::action_rule_no_avaliable_device));
    QCOMPARE(adv->GetAudioSourceCombo()->count(), 0);
    adv->GetPairBox()->setChecked(true);
    adv->Validate();
    QVERIFY(!adv->IsLegal());
    delete adv;
}

void tst_IpSpeakerList::weekDaysField_data()
{
    // steps: a mask set, "weekend" or "weekdays" clicked; the field starts with every day.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QString>("text");
    QTest::newRow("every day") << QStringList{"127"} << 127 << "Everyday";
    QTest::newRow("one day") << QStringList{"2"} << 2 << "Monday";
    QTest::newRow("some days") << QStringList{"65"} << 65 << "Sunday, Saturday";
    QTest::newRow("no day keeps the days") << QStringList{"8", "0"} << 8 << "Wednesday";
    QTest::newRow("bits beyond Saturday") << QStringList{"-1"} << 127 << "Everyday";
    QTest::newRow("weekend") << QStringList{"2", "weekend"} << 65 << "Sunday, Saturday";
    QTest::newRow("weekdays") << QStringList{"65", "weekdays"} << 62
                              << "Monday, Tuesday, Wednesday, Thursday, Friday";
}

void tst_IpSpeakerList::weekDaysField()
{
    QFETCH(QStringList, steps);
    BroadcastWeekDaysField field;
    field.resize(900, 30);
    QCOMPARE(field.GetSelectWeeklyDaysFlags(), 127);
    field.CommitChange();
    for (const QString &step : steps) {
        if (step == QLatin1String("weekend")) {
            field.GetWeekendAction()->click();
        } else if (step == QLatin1String("weekdays")) {
            field.GetWeekdaysAction()->click();
        } else {
            field.SetSelectWeeklyDaysFlags(step.toInt());
        }
    }
    QTEST(field.GetSelectWeeklyDaysFlags(), "mask");
    QTEST(field.toolTip().isEmpty() ? field.text() : field.toolTip(), "text");
    QCOMPARE(field.IsDirty(), field.GetSelectWeeklyDaysFlags() != 127);
    field.CommitChange();
    QVERIFY(!field.IsDirty());
    // The drop-down: the shortcuts, a separator, the days.
    QCOMPARE(field.GetAllAction()->text(), QStringLiteral("Everyday"));
    QCOMPARE(field.GetWeekendAction()->text(), QStringLiteral("Weekend"));
}
