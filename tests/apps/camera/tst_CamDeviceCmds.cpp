// The brand, model, firmware, name, address and port commands on the test editor with a small
// vendor list: brand and model lists with their display names and the model filter's cut, the
// default and saved brand and model, the firmware items and their selection (a saved firmware the
// model lacks appended and selected), the name completed but never over a typed name, the address
// and port per brand (cloud brand emptied, user-defined hidden), the default port of the model.
#include <QtTest>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdFirmware.h"
#include "apps/camera/command/CmdIp.h"
#include "apps/camera/command/CmdModel.h"
#include "apps/camera/command/CmdName.h"
#include "apps/camera/command/CmdPort.h"
#include "apps/camera/command/CmdVendor.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "store/CameraVendorInfo.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"

namespace tst_CamDeviceCmds_ {

// "display|key" of every item, in box order.
QStringList Items(BorvComboBox *box)
{
    // An item with no key, or an empty one, ends in a bare bar, as in "< FW 1.0|", so a comparison
    // covers text, key and order in one string list.
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i) + '|' + box->itemData(i).toString();
    return items;
}

// The order of the list is not the order in which the commands take effect. The tests name them
// out of sequence on purpose or by appending, and their expected values hold only if clear comes
// before load, load before select. No test deletes a command after handing it over here.
void Run(FakeCameraEdit &editor, const QList<AbstractCamEditCmd *> &cmds, const CamEditCmdParams &params = {})
{
    editor.RunCommands(cmds, params);
}

// Fills just the two fields that the tests share. The batch-add values (vendor, model, firmware)
// are set by the test on the returned object.
CamEditCmdParams Params(int editorType, int capSource = CMD_SOURCE_CAP_INFO)
{
    CamEditCmdParams params;
    params.editorType = editorType;
    params.capSource = capSource;
    return params;
}

// AXIS with two preloaded models around its generic one, ONVIF with its two kinds, AMCREST with
// its generic model, the user-defined source, the cloud brand and one brand of no kind.
void LoadVendors(CameraVendorInfo &info)
{
    // The order matters to the expected lists. Generic_AXIS stands between M1 and M2 and
    // Generic_AMCREST behind IP2M, so a generic model found at the front of the box was moved
    // there by the load and did not just keep its place.
    const char *pairs[][2] = {{"AXIS", "M1"},
                              {"AXIS", "Generic_AXIS"},
                              {"AXIS", "M2"},
                              {"ONVIF", "Other"},
                              {"ONVIF", "Generic_ONVIF"},
                              {"AMCREST", "IP2M"},
                              {"AMCREST", "Generic_AMCREST"},
                              {"User", "User"},
                              {"Netatmo", "Welcome"},
                              {"Korvix", "KX-210"}};
    QStringList rows;
    // The two-argument arg() fills both places in one pass, so a percent sign in a vendor name
    // could not be taken for the second place.
    for (const auto &pair : pairs)
        rows << QStringLiteral(R"({"vendor": "%1", "model_no": "%2"})").arg(pair[0], pair[1]);
    const QString reply = QStringLiteral(R"({"cameraModel": [%1], "camCap": []})").arg(rows.join(','));
    // The reply goes straight into the preload callback, so the vendor list is filled before the
    // test continues and no server is needed.
    info.PreloadCallback(true, TestSupport::ParseJsonOk(reply), Json::Value(), {});
}

// Leaves the brand box with one item or with none. A null key means no current brand, while an
// empty but non-null key would still add an item. The first item added to an empty combo box
// becomes current, so no selection call is needed. The text is the bare key, not the display name
// the brand list uses, so "User" here reads "User" and not "[User Define]".
void SetBrand(FakeCameraEdit &editor, const QString &key)
{
    BorvComboBox *brand = editor.Combo(CAMERA_EDITOR_VENDOR);
    brand->clear();
    if (!key.isNull())
        brand->addItem(key, key);
}

}  // namespace tst_CamDeviceCmds_

using namespace tst_CamDeviceCmds_;

// Qt Test runs the private slots in the order of their declaration and feeds each test from the
// slot of the same name ending in _data. A new test needs its declaration here, and its data slot
// must keep that name pairing.
class tst_CamDeviceCmds : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the tests. If the environment fails to come up, Qt Test skips the test functions
    // instead of running them without it.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void triples();
    void brandList_data();
    void brandList();
    void brandSelect_data();
    void brandSelect();
    void modelList_data();
    void modelList();
    void modelSelect_data();
    void modelSelect();
    void rowsShown_data();
    void rowsShown();
    void firmware_data();
    void firmware();
    void nameSelect();
    void nameComplete_data();
    void nameComplete();
    void addressAndPort_data();
    void addressAndPort();
    void missingFields_data();
    void missingFields();
};

// Each of the commands under test must have its triple in the shared list. The class name is the
// failure message, since the loop alone would not tell which command is missing.
void tst_CamDeviceCmds::triples()
{
    // These commands are never handed to an editor, so the test owns them and deletes each one
    // after its check. A new command of these fields belongs in this list too.
    const QList<AbstractCamEditCmd *> cmds{
        new CmdVendorClear,    new CmdVendorLoad,    new CmdVendorSelect(CMD_SOURCE_CAP_INFO),
        new CmdModelClear,     new CmdModelLoad,     new CmdModelSelect(CMD_SOURCE_CAP_INFO),
        new CmdModelShow,      new CmdFirmwareClear, new CmdFirmwareLoad,
        new CmdFirmwareSelect, new CmdFirmwareShow,  new CmdNameClear,
        new CmdNameSelect,     new CmdNameComplete,  new CmdIpClear,
        new CmdIpSelect,       new CmdIpEnable,      new CmdIpShow,
        new CmdPortClear,      new CmdPortSelect,    new CmdPortEnable,
        new CmdPortShow};
    for (AbstractCamEditCmd *cmd : cmds) {
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

// The expected lists are in sorted order, as the test sorts what it reads. The bracketed names
// come last because '[' follows the capital letters in character order.
void tst_CamDeviceCmds::brandList_data()
{
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QStringList>("items");
    // AXIS has three preloaded models and still appears once: the brand list holds each vendor a
    // single time.
    const QStringList all{"AMCREST|AMCREST", "AXIS|AXIS",     "Korvix|Korvix",
                          "Netatmo|Netatmo", "[ONVIF]|ONVIF", "[User Define]|User"};
    QTest::newRow("full editor") << int(CAM_EDITOR_ADD) << all;
    QTest::newRow("model filter leaves out ONVIF and user-defined")
        << int(CAM_EDITOR_MODEL_FILTER)
        << QStringList{"AMCREST|AMCREST", "AXIS|AXIS", "Korvix|Korvix", "Netatmo|Netatmo"};
}

// The stale brand must be gone afterwards, which shows that the clear took effect before the load.
// Had it come second, the box would be empty.
void tst_CamDeviceCmds::brandList()
{
    QFETCH(int, editorType);
    QFETCH(QStringList, items);
    FakeCameraEdit editor;
    CameraVendorInfo vendors;
    LoadVendors(vendors);
    editor.SetVendorInfo(&vendors);
    SetBrand(editor, "Stale");
    Run(editor, {new CmdVendorLoad, new CmdVendorClear}, Params(editorType));
    QStringList actual = Items(editor.Combo(CAMERA_EDITOR_VENDOR));
    // The order of brands in the box is not part of this check, only the set of items with their
    // names and keys.
    actual.sort();
    QCOMPARE(actual, items);
}

// Editor type and source are plain numbers here. The rows use type 2 for a new camera, 3 for the
// model filter, 4 for batch add and 1 for a saved camera; source 1 goes with the saved camera, and
// 3 is one the command does not handle. An empty line means that the journal is not checked for
// that row.
void tst_CamDeviceCmds::brandSelect_data()
{
    QTest::addColumn<int>("editorType");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("batchVendor");
    QTest::addColumn<QString>("savedVendor");  // null: no saved camera loaded
    QTest::addColumn<QString>("current");      // key; empty for no current brand
    QTest::addColumn<QString>("line");
    QTest::newRow("new camera starts on ONVIF") << 2 << 0 << QString() << QString() << "ONVIF" << QString();
    QTest::newRow("model filter selects no brand")
        << 3 << 0 << QString() << QString() << QString() << QString();
    QTest::newRow("batch add takes its brand") << 4 << 0 << "Korvix" << QString() << "Korvix" << QString();
    // "First" is the first item the test puts in the box, and Korvix is current beforehand, so
    // ending on "First" shows a real fallback and not a selection left alone.
    QTest::newRow("batch brand missing: the first")
        << 4 << 0 << "Nope" << QString() << "First"
        << "Selected vendor 'Nope' is not in the vendor combo box";
    QTest::newRow("saved brand") << 1 << 1 << QString() << "AXIS"
                                 << "AXIS" << QString();
    QTest::newRow("saved user-defined brand") << 1 << 1 << QString() << "User"
                                              << "User" << QString();
    // A saved brand is not lost when the list no longer has it. "Gone" is added as an item and
    // made current, and the journal still gets its line.
    QTest::newRow("saved brand the list lacks is appended") << 1 << 1 << QString() << "Gone"
                                                            << "Gone"
                                                            << "camera vendor 'Gone' not found in combobox";
    QTest::newRow("saved brand kept with an empty list") << 1 << 1 << QString() << "Solo"
                                                         << "Solo" << QString();
    // An empty string is not null, so here a camera is loaded whose vendor is empty. Nothing is
    // appended for it and the box ends with no current brand, unlike the next row, where no camera
    // is loaded and Korvix stays.
    QTest::newRow("empty saved brand")
        << 1 << 1 << QString() << "" << QString() << "camera vendor '' not found in combobox";
    QTest::newRow("saved camera not loaded") << 1 << 1 << QString() << QString() << "Korvix"
                                             << "Select vendor from cam info abort";
    QTest::newRow("unknown data source") << 1 << 3 << QString() << QString() << "Korvix"
                                         << "unhandled data source '3'";
}

void tst_CamDeviceCmds::brandSelect()
{
    QFETCH(int, editorType);
    QFETCH(int, source);
    QFETCH(QString, batchVendor);
    QFETCH(QString, savedVendor);
    QFETCH(QString, current);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    CamInfo camera;
    // Null and empty differ here: null skips the load and leaves the camera as constructed, while
    // "" loads one with an empty vendor.
    if (!savedVendor.isNull())
        QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"vendor\": \"%1\"").arg(savedVendor)));
    editor.SetCamInfo(&camera);
    BorvComboBox *brand = editor.Combo(CAMERA_EDITOR_VENDOR);
    // The brand "Solo" stands for a vendor list not loaded yet: the box is empty.
    if (savedVendor != "Solo") {
        // Korvix is added last and then made current, so both a fallback to the first item and an
        // untouched selection can be told apart in the result.
        for (const char *key : {"First", "AXIS", "ONVIF", "User", "Korvix"})
            brand->addItem(CamCapUtils::MapVendorDisplayName(key), QString::fromLatin1(key));
        brand->SelectByData(QStringLiteral("Korvix"), -1);
    }
    CamEditCmdParams params = Params(editorType);
    params.vendor = batchVendor;
    // The spy is created after the box is filled, so it counts only index changes made by the
    // command.
    QSignalSpy changed(brand, SIGNAL(currentIndexChanged(int)));
    Run(editor, {new CmdVendorSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source))}, params);
    QCOMPARE(brand->GetCurrentData(QVariant()).toString(), current);
    // The command must select silently. Going from Korvix to ONVIF changes the index, so a count
    // of 0 means that the signal was held back.
    QCOMPARE(changed.count(), 0);
    // A box left blocked would also give a count of 0, but would then stay mute for the user's own
    // choices. The block must be lifted when the command is done.
    QVERIFY(!brand->signalsBlocked());
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

// The model box depends on the brand box: the load takes the models of the current brand and gives
// none when there is no brand.
void tst_CamDeviceCmds::modelList_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QStringList>("items");
    // Preloaded as M1, Generic_AXIS, M2 and listed as Generic_AXIS, M1, M2. The generic model
    // moves to the front and the others keep their order.
    QTest::newRow("generic model first")
        << "AXIS" << 2 << QStringList{"[Generic_AXIS]|Generic_AXIS", "M1|M1", "M2|M2"};
    QTest::newRow("model filter keeps the preloaded models") << "AXIS" << 3 << QStringList{"M1|M1", "M2|M2"};
    // Both ONVIF entries are kinds with their own display names, and they keep the preloaded
    // order, so Generic_ONVIF does not move ahead of Other.
    QTest::newRow("ONVIF kinds at the front, list order")
        << "ONVIF" << 2 << QStringList{"Streaming only|Other", "All functions|Generic_ONVIF"};
    // The filter drops both ONVIF kinds, which leaves an empty box, whereas AXIS loses only its
    // generic model.
    QTest::newRow("model filter: no ONVIF model") << "ONVIF" << 3 << QStringList();
    QTest::newRow("brand of no kind") << "Korvix" << 2 << QStringList{"KX-210|KX-210"};
    QTest::newRow("no brand current") << QString() << 2 << QStringList();
}

void tst_CamDeviceCmds::modelList()
{
    QFETCH(QString, brand);
    QFETCH(int, editorType);
    QFETCH(QStringList, items);
    FakeCameraEdit editor;
    CameraVendorInfo vendors;
    LoadVendors(vendors);
    editor.SetVendorInfo(&vendors);
    SetBrand(editor, brand);
    // This item is in none of the expected lists, so a load that ran without the clear would show
    // up.
    editor.Combo(CAMERA_EDITOR_MODEL)->addItem("stale", "stale");
    Run(editor, {new CmdModelLoad, new CmdModelClear}, Params(editorType));
    QCOMPARE(Items(editor.Combo(CAMERA_EDITOR_MODEL)), items);
}

// Selection works on the list the load has just built, so the editor type matters twice: it
// decides which models are in the box and which one is chosen.
void tst_CamDeviceCmds::modelSelect_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("savedModel");  // null: no saved camera
    QTest::addColumn<QString>("batchModel");
    QTest::addColumn<QString>("current");  // model key; empty for none
    QTest::addColumn<QString>("line");
    QTest::newRow("AXIS default: its generic model")
        << "AXIS" << 2 << 0 << QString() << QString() << "Generic_AXIS" << QString();
    QTest::newRow("ONVIF default: all functions")
        << "ONVIF" << 2 << 0 << QString() << QString() << "Generic_ONVIF" << QString();
    // The first item is Generic_AMCREST although IP2M is preloaded first, because the load puts
    // the generic model at the front.
    QTest::newRow("AMCREST has no default: the first")
        << "AMCREST" << 2 << 0 << QString() << QString() << "Generic_AMCREST" << QString();
    // The filter has removed Generic_AXIS, so the default cannot be found. The journal names the
    // display text in brackets, not the key, and M1 is taken as the first item left.
    QTest::newRow("model filter, generic default absent: the first")
        << "AXIS" << 3 << 0 << QString() << QString() << "M1"
        << "Display model '[Generic_AXIS]' of display vendor 'AXIS' not in the combo box";
    QTest::newRow("batch add takes its model") << "AXIS" << 4 << 0 << QString() << "M2"
                                               << "M2" << QString();
    QTest::newRow("saved model") << "AXIS" << 1 << 1 << "M2" << QString() << "M2" << QString();
    QTest::newRow("saved model the brand lacks is appended")
        << "AXIS" << 1 << 1 << "M9" << QString() << "M9"
        << "camera display model 'M9' not found in combobox";
    // The saved key is Generic_ONVIF while the box shows "All functions". The key must be turned
    // into its display name to find the item, and the item found must still carry the saved key.
    QTest::newRow("saved ONVIF model by display name")
        << "ONVIF" << 1 << 1 << "Generic_ONVIF" << QString() << "Generic_ONVIF" << QString();
}

void tst_CamDeviceCmds::modelSelect()
{
    QFETCH(QString, brand);
    QFETCH(int, editorType);
    QFETCH(int, source);
    QFETCH(QString, savedModel);
    QFETCH(QString, batchModel);
    QFETCH(QString, current);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    CameraVendorInfo vendors;
    LoadVendors(vendors);
    editor.SetVendorInfo(&vendors);
    CamInfo camera;
    if (!savedModel.isNull())
        QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"model\": \"%1\"").arg(savedModel)));
    editor.SetCamInfo(&camera);
    SetBrand(editor, brand);
    CamEditCmdParams params = Params(editorType, source);
    params.model = batchModel;
    // Selecting before the load would leave nothing to choose from, and clearing last would drop
    // the choice. The listed order is the reverse of what the result needs. The source goes both
    // to the select command and into the parameters.
    Run(editor,
        {new CmdModelSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source)), new CmdModelLoad,
         new CmdModelClear},
        params);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MODEL)->GetCurrentData(QVariant()).toString(), current);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

// The model, address and port rows by brand: all three hidden for a user-defined camera only.
void tst_CamDeviceCmds::rowsShown_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<bool>("shown");
    QTest::newRow("user-defined") << "User" << false;
    // The brand key is compared with case, so "user" is an ordinary brand and its rows stay shown.
    QTest::newRow("other case is no user-defined camera") << "user" << true;
    QTest::newRow("cloud brand") << "Netatmo" << true;
    QTest::newRow("no brand") << QString() << true;
}

void tst_CamDeviceCmds::rowsShown()
{
    QFETCH(QString, brand);
    QFETCH(bool, shown);
    FakeCameraEdit editor;
    SetBrand(editor, brand);
    Run(editor, {new CmdModelShow, new CmdPortShow, new CmdIpShow});
    // The requests are compared with their order: address, port, model, although the commands were
    // listed as model, port, address. Each command makes exactly one request, also when the row is
    // to be shown.
    QCOMPARE(editor.VisibilityRequests(), (QList<QPair<int, bool>>{
                                              {CAMERA_EDITOR_IP, shown},
                                              {CAMERA_EDITOR_PORT, shown},
                                              {CAMERA_EDITOR_MODEL, shown},
                                          }));
}

// The current item is given by its display text, since the older-than item has an empty key and
// could not be told from no selection by key.
void tst_CamDeviceCmds::firmware_data()
{
    QTest::addColumn<QStringList>("versions");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("saved");  // null: no saved camera
    QTest::addColumn<QString>("batch");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");  // display text; empty for none
    QTest::addColumn<bool>("shown");

    const QStringList two{"1.0", "2.0"};
    // Two versions give three items: one for anything older than the first version, with an empty
    // key, then one per version with the version as key.
    const QStringList twoItems{"< FW 1.0|", ">= FW 1.0|1.0", ">= FW 2.0|2.0"};
    QTest::newRow("new camera: the last version")
        << two << 2 << 0 << QString() << QString() << twoItems << ">= FW 2.0" << true;
    QTest::newRow("no firmware list")
        << QStringList() << 2 << 0 << QString() << QString() << QStringList() << QString() << false;
    QTest::newRow("batch add takes its firmware")
        << two << 4 << 0 << QString() << "1.0" << twoItems << ">= FW 1.0" << true;
    QTest::newRow("saved firmware listed")
        << two << 1 << 1 << "2.0" << QString() << twoItems << ">= FW 2.0" << true;
    // 1.5 lies between 1.0 and 2.0 but goes to the end of the box, after ">= FW 2.0". It is not
    // sorted in and not rounded down to ">= FW 1.0".
    QTest::newRow("saved firmware between the versions is appended and selected")
        << two << 1 << 1 << "1.5" << QString() << (twoItems + QStringList{">= FW 1.5|1.5"}) << ">= FW 1.5"
        << true;
    // The empty saved version matches the empty key of the "< FW 1.0" item, so nothing is
    // appended.
    QTest::newRow("empty saved firmware: the older-than item")
        << two << 1 << 1 << "" << QString() << twoItems << "< FW 1.0" << true;
    // With no versions there is no older-than item to match, so a placeholder with an empty key is
    // added. The row stays hidden, as the box offers no choice.
    QTest::newRow("empty saved firmware, no list")
        << QStringList() << 1 << 1 << "" << QString() << QStringList{"default_firmware|"}
        << "default_firmware" << false;
    QTest::newRow("saved camera not loaded")
        << two << 1 << 1 << QString() << QString() << twoItems << "< FW 1.0" << true;
}

void tst_CamDeviceCmds::firmware()
{
    QFETCH(QStringList, versions);
    QFETCH(int, editorType);
    QFETCH(int, source);
    QFETCH(QString, saved);
    QFETCH(QString, batch);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, shown);

    FakeCameraEdit editor;
    UpnpCapInfo cap;
    cap.GetCamDeviceCap()->FirmwareList = versions;
    editor.SetCapInfo(&cap);
    CamInfo camera;
    if (!saved.isNull())
        QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"firmware\": \"%1\"").arg(saved)));
    editor.SetCamInfo(&camera);
    editor.Combo(CAMERA_EDITOR_FIRMWARE)->addItem("stale", "stale");
    CamEditCmdParams params = Params(editorType, source);
    params.firmware = batch;
    // Show goes by the firmware list of the model and not by the item count: the placeholder case
    // has one item and is still hidden.
    Run(editor, {new CmdFirmwareShow, new CmdFirmwareSelect, new CmdFirmwareLoad, new CmdFirmwareClear},
        params);
    BorvComboBox *box = editor.Combo(CAMERA_EDITOR_FIRMWARE);
    QCOMPARE(Items(box), items);
    QCOMPARE(box->currentText(), current);
    // Only the last request counts here. last() needs a non-empty list, so the show command must
    // have made a request by now.
    QCOMPARE(editor.VisibilityRequests().last(), qMakePair(int(CAMERA_EDITOR_FIRMWARE), shown));
}

void tst_CamDeviceCmds::nameSelect()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    CamInfo camera;
    QVERIFY(SavedCameraFixture::Load(camera, R"("name": "Lobby entrance north side")"));
    editor.SetCamInfo(&camera);
    BorvLineEdit *name = editor.Line(CAMERA_EDITOR_NAME);
    // Setting a different text on a line edit normally emits textChanged, so a count of 0 below
    // means that the saved name was put in with the signal held back.
    QSignalSpy edited(name, SIGNAL(textChanged(QString)));
    Run(editor, {new CmdNameSelect, new CmdNameClear});
    QCOMPARE(name->text(), QStringLiteral("Lobby entrance north side"));
    // The cursor goes to the start, so a name longer than the field shows its beginning and not
    // its end.
    QCOMPARE(name->cursorPosition(), 0);
    QCOMPARE(edited.count(), 0);

    // The second camera runs without the clear. Its empty name must not wipe the name already in
    // the field; only a journal line is left.
    CamInfo unnamed;
    QVERIFY(SavedCameraFixture::Load(unnamed, R"("name": "")"));
    editor.SetCamInfo(&unnamed);
    Run(editor, {new CmdNameSelect});
    QCOMPARE(name->text(), QStringLiteral("Lobby entrance north side"));
    QVERIFY(journal.Contains("name gotten from cam info is empty"));
}

// The typed column is the field's user-edited flag, not the text. A completion may replace any
// text while the flag is off, as "AXIS - M2" becomes "AXIS - M1".
void tst_CamDeviceCmds::nameComplete_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("empty name") << "AXIS"
                                << "M1"
                                << "" << false << "AXIS - M1";
    QTest::newRow("earlier completion replaced") << "AXIS"
                                                 << "M1"
                                                 << "AXIS - M2" << false << "AXIS - M1";
    QTest::newRow("typed name kept") << "AXIS"
                                     << "M1"
                                     << "Gate" << true << "Gate";
    // The flag alone does not protect an empty field: with the flag on and no text, the name is
    // completed all the same.
    QTest::newRow("typed then emptied") << "AXIS"
                                        << "M1"
                                        << "" << true << "AXIS - M1";
    QTest::newRow("ONVIF whatever the model") << "ONVIF"
                                              << "Other"
                                              << "" << false << "ONVIF";
    // The name has no brackets, unlike the brand list with its "[User Define]", and the model is
    // left out as for ONVIF.
    QTest::newRow("user-defined") << "User"
                                  << "User"
                                  << "" << false << "User Define";
}

void tst_CamDeviceCmds::nameComplete()
{
    QFETCH(QString, brand);
    QFETCH(QString, model);
    QFETCH(QString, before);
    QFETCH(bool, typed);
    QFETCH(QString, after);
    FakeCameraEdit editor;
    SetBrand(editor, brand);
    editor.Combo(CAMERA_EDITOR_MODEL)->addItem(model, model);
    BorvLineEdit *name = editor.Line(CAMERA_EDITOR_NAME);
    name->setText(before);
    // Set after the text, so the row's flag is the one in force when the command runs.
    name->SetUserEdited(typed);
    Run(editor, {new CmdNameComplete});
    QCOMPARE(name->text(), after);
    // The flag survives only with the typed text it protects. "Gate" keeps it; the emptied field
    // loses it once completed, so the next completion may replace the name again.
    QCOMPARE(name->IsUserEdited(), typed && !before.isEmpty());
}

// With source 0 the port comes from the model's default and the address stays empty; with source 1
// both come from the saved camera. The cloud brand ends with both fields empty and disabled for
// either source.
void tst_CamDeviceCmds::addressAndPort_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("defPort");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("line");
    QTest::newRow("model's default port") << "AXIS" << 0 << "554"
                                          << ""
                                          << "554" << true << "Default port = [554]";
    QTest::newRow("saved address and port") << "AXIS" << 1 << "554"
                                            << "10.0.0.5"
                                            << "8080" << true << QString();
    QTest::newRow("cloud brand, default port") << "Netatmo" << 0 << "80"
                                               << ""
                                               << "" << false << "Default port = []";
    QTest::newRow("cloud brand, saved values emptied") << "Netatmo" << 1 << "80"
                                                       << ""
                                                       << "" << false << QString();
    QTest::newRow("other case is no cloud brand") << "netatmo" << 1 << "80"
                                                  << "10.0.0.5"
                                                  << "8080" << true << QString();
    // The port was cleared and the select then declined the source, so the field is left empty but
    // enabled, and neither 80 nor 8080 is put in.
    QTest::newRow("unknown data source") << "AXIS" << 4 << "80"
                                         << ""
                                         << "" << true << "Unhandled data source [4]";
}

void tst_CamDeviceCmds::addressAndPort()
{
    QFETCH(QString, brand);
    QFETCH(int, source);
    QFETCH(QString, defPort);
    QFETCH(QString, address);
    QFETCH(QString, port);
    QFETCH(bool, enabled);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    cap.GetCamDeviceCap()->defPort = defPort;
    editor.SetCapInfo(&cap);
    CamInfo camera;
    QVERIFY(SavedCameraFixture::Load(camera, R"("host": "10.0.0.5", "port": 8080)"));
    editor.SetCamInfo(&camera);
    SetBrand(editor, brand);
    // No row expects "stale", so both fields must have been cleared even where nothing is selected
    // afterwards.
    editor.Line(CAMERA_EDITOR_IP)->setText("stale");
    editor.Line(CAMERA_EDITOR_PORT)->setText("stale");
    // The address select is added only for source 1. It then stands behind the address clear in
    // the list, while the port select stands ahead of the port clear, yet both saved values must
    // survive.
    const QList<AbstractCamEditCmd *> cmds{new CmdPortEnable, new CmdPortSelect, new CmdPortClear,
                                           new CmdIpEnable, new CmdIpClear};
    Run(editor, source == 1 ? cmds + QList<AbstractCamEditCmd *>{new CmdIpSelect} : cmds, Params(1, source));
    QCOMPARE(editor.Line(CAMERA_EDITOR_IP)->text(), address);
    QCOMPARE(editor.Line(CAMERA_EDITOR_PORT)->text(), port);
    QCOMPARE(editor.Field(CAMERA_EDITOR_IP)->isEnabled(), enabled);
    QCOMPARE(editor.Field(CAMERA_EDITOR_PORT)->isEnabled(), enabled);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

// A missing field: the command's own line, nothing changed.
void tst_CamDeviceCmds::missingFields_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("line");
    QTest::newRow("brand clear") << "CmdVendorClear" << int(CAMERA_EDITOR_VENDOR)
                                 << "vendor combobox is null";
    QTest::newRow("model load without brand")
        << "CmdModelLoad" << int(CAMERA_EDITOR_VENDOR) << "vendor combobox is null";
    QTest::newRow("model select without model")
        << "CmdModelSelect" << int(CAMERA_EDITOR_MODEL) << "model combobox is null";
    QTest::newRow("model show") << "CmdModelShow" << int(CAMERA_EDITOR_MODEL) << "Command enable model abort";
    QTest::newRow("firmware load") << "CmdFirmwareLoad" << int(CAMERA_EDITOR_FIRMWARE)
                                   << "Load firmware command abort";
    QTest::newRow("name complete without model")
        << "CmdNameComplete" << int(CAMERA_EDITOR_MODEL) << "Name complete command abort";
    QTest::newRow("ip enable without brand")
        << "CmdIpEnable" << int(CAMERA_EDITOR_VENDOR) << "Ip enable command abort";
    QTest::newRow("port show without brand")
        << "CmdPortShow" << int(CAMERA_EDITOR_VENDOR) << "port, venodr select command abort";
    QTest::newRow("port select without port")
        << "CmdPortSelect" << int(CAMERA_EDITOR_PORT) << "Select port command abort";
}

// A command whose field is missing must stop before it changes anything, so the setup gives each
// one something to do and the checks at the end look for traces.
void tst_CamDeviceCmds::missingFields()
{
    QFETCH(QString, command);
    QFETCH(int, removed);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    CameraVendorInfo vendors;
    LoadVendors(vendors);
    editor.SetVendorInfo(&vendors);
    UpnpCapInfo cap;
    // One version is enough to make a firmware load visible: had the command gone ahead, the box
    // would no longer have a count of 0.
    cap.GetCamDeviceCap()->FirmwareList = QStringList{"1.0"};
    editor.SetCapInfo(&cap);
    SetBrand(editor, "AXIS");
    editor.Combo(CAMERA_EDITOR_MODEL)->addItem("M1", "M1");
    // Removed only after the boxes are filled. The counts below are still read through Combo() for
    // a removed field, so the removal must not destroy the widget.
    editor.RemoveEditor(static_cast<CAMERA_EDITOR_IDX>(removed));
    // The last branch takes whatever name is left, so a row for another command needs its own
    // branch here or it would run CmdPortSelect.
    AbstractCamEditCmd *cmd = nullptr;
    if (command == "CmdVendorClear")
        cmd = new CmdVendorClear;
    else if (command == "CmdModelLoad")
        cmd = new CmdModelLoad;
    else if (command == "CmdModelSelect")
        cmd = new CmdModelSelect(CMD_SOURCE_CAP_INFO);
    else if (command == "CmdModelShow")
        cmd = new CmdModelShow;
    else if (command == "CmdFirmwareLoad")
        cmd = new CmdFirmwareLoad;
    else if (command == "CmdNameComplete")
        cmd = new CmdNameComplete;
    else if (command == "CmdIpEnable")
        cmd = new CmdIpEnable;
    else if (command == "CmdPortShow")
        cmd = new CmdPortShow;
    else
        cmd = new CmdPortSelect;
    Run(editor, {cmd});
    QVERIFY2(journal.Contains(line), qPrintable(line));
    // One brand and one model were put in by the setup, so a count of 1 rules out a clear as well
    // as a load.
    QCOMPARE(editor.Combo(CAMERA_EDITOR_VENDOR)->count(), 1);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MODEL)->count(), 1);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_FIRMWARE)->count(), 0);
    QVERIFY(editor.Line(CAMERA_EDITOR_NAME)->text().isEmpty());
    QVERIFY(editor.VisibilityRequests().isEmpty());
}

// The test uses widgets, so the main function made here must create an application object first.
// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_MAIN(tst_CamDeviceCmds)
#include "tst_CamDeviceCmds.moc"
