// The account, test button, source type and path, video mode, TV standard, mount type, field of
// view and RTSP commands on the test editor: the account from the model's defaults (the default
// password only under a user name) and from the saved camera, hidden for the user-defined brand;
// the button's label; the source type, stream path, prefix and file rows; the video mode, TV
// standard and mount lists with their selection from the model, the saved camera and the batch
// wizard's filter; the field-of-view entries by mount type and channels; the RTSP lists, defaults,
// saved values in and out of range and enabled states; unknown data sources.
#include <QtTest>

#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/command/CamEditCmdTriples.h"
#include "apps/camera/command/CmdChannel.h"
#include "apps/camera/command/CmdClientId.h"
#include "apps/camera/command/CmdCustomSettings.h"
#include "apps/camera/command/CmdFov.h"
#include "apps/camera/command/CmdMount.h"
#include "apps/camera/command/CmdPassword.h"
#include "apps/camera/command/CmdRtspProtocol.h"
#include "apps/camera/command/CmdSourcePathFile.h"
#include "apps/camera/command/CmdSourcePathStm.h"
#include "apps/camera/command/CmdSourcePathStmProtocol.h"
#include "apps/camera/command/CmdSourceType.h"
#include "apps/camera/command/CmdTestBtn.h"
#include "apps/camera/command/CmdTv.h"
#include "apps/camera/command/CmdUser.h"
#include "apps/camera/command/CmdVideoMode.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "apps/testsupport/FakeCameraSelector.h"
#include "apps/testsupport/SavedCameraFixture.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CapRefreshParams.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

namespace tst_CamSourceCmds_ {

// Reads the items from top to bottom, so one comparison with a string list checks order,
// duplicates and leftover entries together. An empty box gives an empty list.
QStringList Texts(BorvComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Gives the editor all commands as one batch. The tests often list them as Show, Select, Load,
// Clear and still expect the loaded and selected values, so the result has to come from the order
// the commands themselves stand for, not from their place in the list. The empty default params
// suit commands that get their data source in the constructor or need none.
void Run(FakeCameraEdit &editor, const QList<AbstractCamEditCmd *> &cmds, const CamEditCmdParams &params = {})
{
    editor.RunCommands(cmds, params);
}

// Params for commands whose constructor takes no data source, such as CmdMountSelect or
// CmdTvSelect: capSource is then the one place that tells them where to read the value. The editor
// type decides whether batch values apply; fields not set here keep their defaults.
CamEditCmdParams Params(int source, int editorType = CAM_EDITOR_EDIT)
{
    CamEditCmdParams params;
    params.editorType = editorType;
    params.capSource = source;
    return params;
}

// Makes the key the selected brand. A combo box that was empty selects the first item it is given,
// so clear and addItem are enough and no setCurrentIndex is needed. The key is stored as text and
// as item data, so a command may read either.
void SetBrand(FakeCameraEdit &editor, const QString &key)
{
    BorvComboBox *brand = editor.Combo(CAMERA_EDITOR_VENDOR);
    brand->clear();
    brand->addItem(key, key);
}

// A model's capability parsed as the editor's source does ("V" "M").
void LoadCap(UpnpCapInfo &cap, const QString &members)
{
    // The members are the inside of one JSON object, without braces: "hasTvStd": true becomes
    // {"camCap": [{"hasTvStd": true}]}. The vendor and model given here must stay the same as
    // those in the refresh params below, because both describe the same single entry.
    cap.PreloadCap(TestSupport::ParseJsonOk(QStringLiteral("{\"camCap\": [{%1}]}").arg(members)),
                   QStringLiteral("V"), QStringLiteral("M"), QString());
    CapRefreshParams params;
    params.vendor = QStringLiteral("V");
    params.model = QStringLiteral("M");
    // The order matters: the raw capability is preloaded first, then the params name the model,
    // and the parse comes last because it works on what the two earlier calls set up.
    cap.LoadParams(params);
    cap.ParseCamJson();
}

// Answers from the recorded visibility requests and not from the widget, so no window has to be
// shown. The loop runs to the end on purpose: when a row was shown and later hidden, the last
// request counts.
bool Visible(FakeCameraEdit &editor, CAMERA_EDITOR_IDX index)
{
    bool visible = false;
    bool seen = false;
    for (const auto &request : editor.VisibilityRequests()) {
        if (request.first == index) {
            visible = request.second;
            seen = true;
        }
    }
    // False can mean a hidden row or a row nobody asked about. The warning in the test output
    // tells the two apart.
    if (!seen)
        qWarning("no visibility request for %d", int(index));
    return visible;
}

}  // namespace tst_CamSourceCmds_

using namespace tst_CamSourceCmds_;

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs it once for each
// row there. Every run builds its own editor, capability and camera as locals, so no state passes
// from one row to the next. In the row data a null QString generally means "do not load this
// part", which differs from an empty text.
class tst_CamSourceCmds : public QObject
{
    Q_OBJECT

private slots:
    // Runs before all the other slots, the data slots included. If it fails, Qt Test skips the
    // rest of the class, so the tests can count on the environment being there.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    void triples();
    void account_data();
    void account();
    void accountRowsAndButton_data();
    void accountRowsAndButton();
    void sourceRows_data();
    void sourceRows();
    void sourceTypeSignalsOnceAfterRun();
    void videoModeTvMount_data();
    void videoModeTvMount();
    void fov_data();
    void fov();
    void clientIdentity_data();
    void clientIdentity();
    void clientHostNotLogged();
    void customSettings_data();
    void customSettings();
    void channel_data();
    void channel();
    void rtsp_data();
    void rtsp();
    void rtspEnabled_data();
    void rtspEnabled();
};

// Checks every command class used in this test against the listed triples, without an editor and
// without running anything. A new command of these families belongs in the list below too,
// otherwise nothing here checks its triple.
void tst_CamSourceCmds::triples()
{
    const QList<AbstractCamEditCmd *> cmds{new CmdTestBtnLoad,
                                           new CmdUserClear,
                                           new CmdUserSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdUserShow,
                                           new CmdPasswordClear,
                                           new CmdPasswordSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdPasswordShow,
                                           new CmdSourceTypeClear,
                                           new CmdSourceTypeLoad,
                                           new CmdSourceTypeSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdSourceTypeShow,
                                           new CmdSourcePathStmClear,
                                           new CmdSourcePathStmSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdSourcePathStmShow,
                                           new CmdSourcePathStmProtocolLoad,
                                           new CmdSourcePathFileClear,
                                           new CmdSourcePathFileSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdSourcePathFileShow,
                                           new CmdVideoModeClear,
                                           new CmdVideoModeLoad,
                                           new CmdVideoModeSelect,
                                           new CmdVideoModeShow,
                                           new CmdTvClear,
                                           new CmdTvLoad,
                                           new CmdTvSelect,
                                           new CmdTvShow,
                                           new CmdMountClear,
                                           new CmdMountLoad,
                                           new CmdMountSelect,
                                           new CmdMountShow,
                                           new CmdChannelClear,
                                           new CmdChannelLoad,
                                           new CmdChannelSelect,
                                           new CmdChannelShow,
                                           new CmdClientIdClear,
                                           new CmdClientIdSelect,
                                           new CmdClientIdShow,
                                           new CmdClientSecretClear,
                                           new CmdClientSecretSelect,
                                           new CmdClientSecretShow,
                                           new CmdCustomSettingsShow,
                                           new CmdFovClear,
                                           new CmdFovLoad,
                                           new CmdFovSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdFovShow,
                                           new CmdRtspProtocolClear,
                                           new CmdRtspProtocolLoad,
                                           new CmdRtspProtocolSelect(CMD_SOURCE_CAP_INFO),
                                           new CmdRtspProtocolEnable};
    // The commands are never handed to an editor, so this loop owns them and deletes each one
    // after its check. The class name in the message tells which entry failed.
    for (AbstractCamEditCmd *cmd : cmds) {
        QVERIFY2(HasListedTriple(*cmd), cmd->metaObject()->className());
        delete cmd;
    }
}

void tst_CamSourceCmds::account_data()
{
    // 0 reads the model's capability and 1 the saved camera. 2 stands for neither and is there for
    // the error path.
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("capMembers");
    QTest::addColumn<QString>("saved");  // "detailInfo" members; null: no saved camera loaded
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("line");  // a line the journal must hold; empty: none asked

    // The fields start as "typed" / "kept": what a command leaves shows as that text.
    QTest::newRow("default user, empty default password")
        << 0 << R"("defUser": "admin", "defPass": "")" << QString() << "admin"
        << ""
        << "Default user = 'admin'";
    // An empty default user is still written, so "typed" becomes an empty text, while the default
    // password "secret" is not taken over and the field stays at "kept".
    QTest::newRow("no default user keeps the password")
        << 0 << R"("defUser": "", "defPass": "secret")" << QString() << ""
        << "kept" << QString();
    QTest::newRow("default user and password")
        << 0 << R"("defUser": "root", "defPass": "pass")" << QString() << "root"
        << "pass" << QString();
    // The account is part of the saved "detailInfo" object and not of the camera members around
    // it, so it goes in as the third argument of the fixture's Load.
    QTest::newRow("saved account") << 1 << QString() << R"("camUserName": "op", "camPassWord": "pw")"
                                   << "op"
                                   << "pw" << QString();
    // Differs from the model's defaults: an empty default password under the user "admin" empties
    // the field, but an empty saved password leaves "kept" in place and writes a line to the
    // journal.
    QTest::newRow("saved empty password is kept")
        << 1 << QString() << R"("camUserName": "root", "camPassWord": "")"
        << "root"
        << "kept"
        << "Password is empty";
    // Source 1 with no camera given to the editor: both selects must give up and leave the fields
    // as they were, instead of emptying them.
    QTest::newRow("saved camera not loaded") << 1 << QString() << QString() << "typed"
                                             << "kept"
                                             << "Select password from cam info abort";
    // The capability does offer "admin", so an unchanged user field shows that an unknown source
    // does not fall back to the model.
    QTest::newRow("unknown data source") << 2 << R"("defUser": "admin")" << QString() << "typed"
                                         << "kept"
                                         << "Unhandled data source '2'";
}

void tst_CamSourceCmds::account()
{
    QFETCH(int, source);
    QFETCH(QString, capMembers);
    QFETCH(QString, saved);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, line);

    // Capturing starts before anything is loaded, so lines written while the capability or the
    // camera is parsed are searched as well.
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    if (!capMembers.isNull())
        LoadCap(cap, capMembers);
    editor.SetCapInfo(&cap);
    CamInfo camera;
    // Without saved members the editor gets no camera at all, which is what the row "saved camera
    // not loaded" depends on.
    if (!saved.isNull()) {
        QVERIFY(SavedCameraFixture::Load(camera, QString(), saved));
        editor.SetCamInfo(&camera);
    }
    editor.Line(CAMERA_EDITOR_USER)->setText("typed");
    editor.Line(CAMERA_EDITOR_PASSWORD)->setText("kept");
    // Created after the two setText calls above, so it counts just the changes made by the
    // commands.
    QSignalSpy edited(editor.Line(CAMERA_EDITOR_PASSWORD), SIGNAL(textChanged(QString)));
    const auto data = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    // The password command is listed before the user command on purpose; the rule that ties the
    // default password to a user name must hold all the same.
    Run(editor, {new CmdPasswordSelect(data), new CmdUserSelect(data)});
    QCOMPARE(editor.Line(CAMERA_EDITOR_USER)->text(), user);
    QCOMPARE(editor.Line(CAMERA_EDITOR_PASSWORD)->text(), password);
    // The text may change, but the line edit must not emit textChanged for it. Otherwise filling
    // in the password by command would look like the user typing one.
    QCOMPARE(edited.count(), 0);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
    // No password of the model or the camera reaches the journal.
    for (const char *secret : {"secret", "pass'", "'pw'"})
        QVERIFY2(!journal.Contains(secret), secret);

    // A second batch with the clear commands alone. It has to come after the checks above, since
    // it empties the fields they read.
    Run(editor, {new CmdUserClear, new CmdPasswordClear});
    QVERIFY(editor.Line(CAMERA_EDITOR_USER)->text().isEmpty());
    QVERIFY(editor.Line(CAMERA_EDITOR_PASSWORD)->text().isEmpty());
}

void tst_CamSourceCmds::accountRowsAndButton_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<bool>("account");
    QTest::addColumn<QString>("label");

    QTest::newRow("user-defined RTSP stream") << "User" << 1 << false << "Test Connection";
    QTest::newRow("user-defined HTTP stream") << "User" << 2 << false << "Test Connection";
    // The file label needs both the brand "User" and source type 3; the rows around it change one
    // of the two and get "Test Connection".
    QTest::newRow("user-defined file") << "User" << 3 << false << "Test File";
    // The brand key is compared with its case: "user" counts as an ordinary brand, so the account
    // rows stay visible and type 3 has no effect on the button.
    QTest::newRow("brand in another case, file") << "user" << 3 << true << "Test Connection";
    QTest::newRow("model database brand") << "AXIS" << 3 << true << "Test Connection";
}

void tst_CamSourceCmds::accountRowsAndButton()
{
    QFETCH(QString, brand);
    QFETCH(int, sourceType);
    QFETCH(bool, account);
    QFETCH(QString, label);

    FakeCameraEdit editor;
    SetBrand(editor, brand);
    // The item text "type" is a dummy. The commands have to go by the item data, for example 3 for
    // a file.
    editor.Combo(CAMERA_EDITOR_SOURCE_TYPE)->addItem("type", sourceType);
    // No capability and no camera are set, so these commands must manage with the selected brand
    // and source type alone.
    Run(editor, {new CmdUserShow, new CmdPasswordShow, new CmdTestBtnLoad});
    QCOMPARE(Visible(editor, CAMERA_EDITOR_USER), account);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_PASSWORD), account);
    QCOMPARE(qobject_cast<BorvButton *>(editor.Field(CAMERA_EDITOR_TEST_BUTTON))->GetCompleteText(), label);
}

void tst_CamSourceCmds::sourceRows_data()
{
    QTest::addColumn<QString>("brand");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("camera");  // camera members
    QTest::addColumn<QString>("detail");  // "detailInfo" members
    QTest::addColumn<int>("type");        // current item data; 0 none
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("fileEmptyText");
    QTest::addColumn<bool>("typeShown");
    QTest::addColumn<bool>("pathShown");
    QTest::addColumn<bool>("fileShown");

    // With no saved camera the first type, RTSP with data 1, is selected, the prefix follows it
    // and the stream path ends up empty.
    QTest::newRow("new camera") << "User" << 0 << QString() << QString() << 1 << ""
                                << "rtsp://"
                                << "None"
                                << "" << true << true << false;
    QTest::newRow("saved RTSP stream with port and path")
        << "User" << 1 << R"("host": "10.0.0.20", "port": 554)"
        << R"("camUserName": "op", "camPassWord": "pw", "camSourceType": 1, "camSourcePath": "/live?x=1")"
        << 1 << "op:pw@10.0.0.20:554/live?x=1"
        << "rtsp://"
        << "live?x=1"
        << "/live?x=1" << true << true << false;
    QTest::newRow("saved HTTP stream")
        << "User" << 1 << R"("host": "cam.local", "port": 8080)"
        << R"("camUserName": "", "camPassWord": "", "camSourceType": 2, "camSourcePath": "/mjpg")" << 2
        << ":@cam.local:8080/mjpg"
        << "http://"
        << "mjpg"
        << "/mjpg" << true << true << false;
    // No type can be selected, so the current data falls back to 0 and the prefix label keeps
    // "before". The stream path is still filled and shown, because the row is hidden for the file
    // type and not for a missing one.
    QTest::newRow("saved without a source type") << "User" << 1 << R"("host": "h", "port": 1)"
                                                 << R"("camSourcePath": "/p")" << 0 << ":@h:1/p"
                                                 << "before"
                                                 << "p"
                                                 << "/p" << true << true << false;
    // The label shows the part after the last slash, "door.mp4", and keeps the whole path as its
    // empty text. The stream path field stays empty for a file.
    QTest::newRow("saved file several folders deep")
        << "User" << 1 << QString()
        << R"("camSourceType": 3, "camSourcePath": "file:/volume1/a/b/c/door.mp4")" << 3
        << ""
        << "before"
        << "door.mp4"
        << "file:/volume1/a/b/c/door.mp4" << true << false << true;
    // Nothing follows the last slash, so the file name is empty. The whole path is still kept in
    // the label's empty text.
    QTest::newRow("saved file path ending in a slash")
        << "User" << 1 << QString() << R"("camSourceType": 3, "camSourcePath": "file:/volume1/a/")" << 3
        << ""
        << "before"
        << ""
        << "file:/volume1/a/" << true << false << true;
    // Another brand has no stream path: its saved account is not copied into the hidden row.
    QTest::newRow("another brand hides every source row")
        << "AXIS" << 1 << QString() << R"("camSourceType": 3, "camSourcePath": "/x")" << 3 << ""
        << "before"
        << "x"
        << "/x" << false << false << false;
}

void tst_CamSourceCmds::sourceRows()
{
    QFETCH(QString, brand);
    QFETCH(int, source);
    QFETCH(QString, camera);
    QFETCH(QString, detail);
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QString, prefix);
    QFETCH(QString, file);
    QFETCH(QString, fileEmptyText);
    QFETCH(bool, typeShown);
    QFETCH(bool, pathShown);
    QFETCH(bool, fileShown);

    FakeCameraEdit editor;
    UpnpCapInfo cap;
    editor.SetCapInfo(&cap);
    CamInfo saved;
    // Rows with source 0 leave the camera out, so a value found there can only come from the
    // commands or the capability.
    if (source == CMD_SOURCE_CAM_INFO) {
        QVERIFY(SavedCameraFixture::Load(saved, camera, detail));
        editor.SetCamInfo(&saved);
    }
    SetBrand(editor, brand);
    // Leftovers from an earlier use of the editor: the item with data 9 and the text "stale" must
    // be gone after the run, which shows that the clear commands did their part.
    editor.Combo(CAMERA_EDITOR_SOURCE_TYPE)->addItem("stale", 9);
    editor.Line(CAMERA_EDITOR_STREAM_PATH)->setText("stale");
    // No command clears this label. "before" survives wherever the selected type is neither RTSP
    // nor HTTP, and the rows expect exactly that.
    editor.Label(CAMERA_EDITOR_PROTOCOL_PREFIX)->setText("before");
    const auto data = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    // Listed back to front. Taken literally, the clear commands at the end would wipe what the
    // selects had just filled in, and every path and type check below would fail.
    Run(editor, {new CmdSourcePathFileShow, new CmdSourcePathFileSelect(data), new CmdSourcePathFileClear,
                 new CmdSourcePathStmProtocolLoad, new CmdSourcePathStmShow, new CmdSourcePathStmSelect(data),
                 new CmdSourcePathStmClear, new CmdSourceTypeShow, new CmdSourceTypeSelect(data),
                 new CmdSourceTypeLoad, new CmdSourceTypeClear});
    BorvComboBox *types = editor.Combo(CAMERA_EDITOR_SOURCE_TYPE);
    QCOMPARE(Texts(types), QStringList({"Streaming - RTSP", "Streaming - HTTP", "File"}));
    // The default passed in is an invalid QVariant, whose toInt is 0. That is how a box without a
    // selection ends up as type 0 in the rows.
    QCOMPARE(types->GetCurrentData(QVariant()).toInt(), type);
    QCOMPARE(editor.Line(CAMERA_EDITOR_STREAM_PATH)->text(), path);
    QCOMPARE(editor.Label(CAMERA_EDITOR_PROTOCOL_PREFIX)->GetCompleteText(), prefix);
    // The file label is compared for saved cameras only, since that is where a path to show comes
    // from.
    if (source == CMD_SOURCE_CAM_INFO) {
        QCOMPARE(editor.Label(CAMERA_EDITOR_FILE_PATH)->GetCompleteText(), file);
        QCOMPARE(editor.Label(CAMERA_EDITOR_FILE_PATH)->GetEmptyText(), fileEmptyText);
    }
    QCOMPARE(Visible(editor, CAMERA_EDITOR_SOURCE_TYPE), typeShown);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_STREAM_PATH), pathShown);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_FILE_PATH), fileShown);
}

void tst_CamSourceCmds::sourceTypeSignalsOnceAfterRun()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    editor.SetCapInfo(&cap);
    BorvComboBox *types = editor.Combo(CAMERA_EDITOR_SOURCE_TYPE);
    // Attached before the run, so a signal sent while the box is being filled would be counted
    // too.
    QSignalSpy changed(types, SIGNAL(currentIndexChanged(int)));
    Run(editor, {new CmdSourceTypeLoad, new CmdSourceTypeSelect(CMD_SOURCE_CAP_INFO)});
    // Filling the box and selecting an item must stay silent during the run. Listeners would
    // otherwise react to half-filled boxes.
    QCOMPARE(changed.count(), 0);
    // The single signal arrives later, through the event loop that QTRY_COMPARE keeps running
    // while it waits. A plain QCOMPARE here would look too early.
    QTRY_COMPARE(changed.count(), 1);
    // The signal carries the index, 0 for the RTSP entry, and not the item data, which is 1 for
    // it.
    QCOMPARE(changed.first().first().toInt(), 0);

    // An unknown data source still tells the page, with the box's index as it is.
    Run(editor, {new CmdSourceTypeSelect(static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(5))});
    // The index has not changed, so the combo box would not emit by itself. The second signal has
    // to be sent by the command.
    QTRY_COMPARE(changed.count(), 2);
    QVERIFY(journal.Contains("Unhandled data source '5'"));
}

void tst_CamSourceCmds::videoModeTvMount_data()
{
    QTest::addColumn<QString>("capMembers");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QString>("saved");      // camera members
    QTest::addColumn<QStringList>("batch");  // video mode, mount type, TV standard of the filter
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("tv");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QStringList>("mounts");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<QList<bool>>("shown");  // video mode, TV standard, mount type
    QTest::addColumn<QString>("line");

    // Mount types 0 and 2 become "Ceiling mount" and "Floor mount"; 7 has no name, so it is left
    // out of the box and reported in the journal. TV standard 2 is "PAL". The line break inside
    // the raw string is plain white space to the JSON parser.
    const QString fisheye = R"("VideoModeList": ["1 stream", "2 streams"], "defVideoMode": "2 streams",
        "hasTvStd": true, "defTvStd": 2, "camMountTypeList": [0, 2, 7], "stmFisheyeType": 1)";
    const QStringList modes{"1 stream", "2 streams"};
    const QStringList tv{"NTSC", "PAL"};
    const QStringList mounts{"Ceiling mount", "Floor mount"};
    QTest::newRow("new fisheye camera")
        << fisheye << 0 << int(CAM_EDITOR_ADD) << QString() << QStringList() << modes << "2 streams" << tv
        << "PAL" << mounts << "Ceiling mount" << QList<bool>{true, true, true} << "Unhandled mount type '7'";
    // The filter wins over the model's defaults: the model alone would give "2 streams", "PAL" and
    // "Ceiling mount", as in the row above.
    QTest::newRow("batch filter values")
        << fisheye << 0 << int(CAM_EDITOR_BATCH_ADD) << QString()
        << QStringList{"1 stream", "Floor mount", "NTSC"} << modes << "1 stream" << tv << "NTSC" << mounts
        << "Floor mount" << QList<bool>{true, true, true} << QString();
    // Three empty strings, not an empty list: the params are set, and each box must end with
    // nothing selected instead of falling back to the model's default.
    QTest::newRow("batch filter left empty")
        << fisheye << 0 << int(CAM_EDITOR_BATCH_ADD) << QString() << QStringList{"", "", ""} << modes << ""
        << tv << "" << mounts << "" << QList<bool>{true, true, true} << QString();
    // All three saved values differ from the model's defaults, so a select that read the
    // capability by mistake would be noticed.
    QTest::newRow("saved camera") << fisheye << 1 << int(CAM_EDITOR_EDIT)
                                  << R"("videoMode": "1 stream", "tvStandard": 1, "camMountType": 2)"
                                  << QStringList() << modes << "1 stream" << tv << "NTSC" << mounts
                                  << "Floor mount" << QList<bool>{true, true, true} << QString();
    // "4 streams" and mount type 1 ("Wall mount") are not offered, so those boxes are filled but
    // left without a selection. The camera has no "tvStandard" member, and "NTSC" is expected
    // then, although the model's default is "PAL".
    QTest::newRow("saved values the model lacks")
        << fisheye << 1 << int(CAM_EDITOR_EDIT) << R"("videoMode": "4 streams", "camMountType": 1)"
        << QStringList() << modes << "" << tv << "NTSC" << mounts << "" << QList<bool>{true, true, true}
        << "selecting mount type 'Wall mount' from cam info failed";
    // Filling and showing are separate decisions: the mount list is loaded and its first entry
    // selected, yet the row is hidden because stmFisheyeType is 0.
    QTest::newRow("model without any of them")
        << R"("hasTvStd": false, "stmFisheyeType": 0, "camMountTypeList": [0, 1])" << 0 << int(CAM_EDITOR_ADD)
        << QString() << QStringList() << QStringList() << "" << QStringList() << ""
        << QStringList{"Ceiling mount", "Wall mount"} << "Ceiling mount" << QList<bool>{false, false, false}
        << "no item to select in video mode combobox";
    // The two standards are offered because hasTvStd is true, but the default 3 matches neither,
    // so nothing is selected and the value is reported.
    QTest::newRow("default TV standard unknown")
        << R"("hasTvStd": true, "defTvStd": 3)" << 0 << int(CAM_EDITOR_ADD) << QString() << QStringList()
        << QStringList() << "" << tv << "" << QStringList() << "" << QList<bool>{false, true, false}
        << "Unhandled tv standard '3'";
}

void tst_CamSourceCmds::videoModeTvMount()
{
    QFETCH(QString, capMembers);
    QFETCH(int, source);
    QFETCH(int, editorType);
    QFETCH(QString, saved);
    QFETCH(QStringList, batch);
    QFETCH(QStringList, modes);
    QFETCH(QString, mode);
    QFETCH(QStringList, tv);
    QFETCH(QString, standard);
    QFETCH(QStringList, mounts);
    QFETCH(QString, mount);
    QFETCH(QList<bool>, shown);
    QFETCH(QString, line);

    // Started before LoadCap, so it does not matter whether an expected line is written while the
    // model is parsed or while the commands run.
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    LoadCap(cap, capMembers);
    editor.SetCapInfo(&cap);
    CamInfo camera;
    if (!saved.isNull()) {
        QVERIFY(SavedCameraFixture::Load(camera, saved));
        editor.SetCamInfo(&camera);
    }
    CamEditCmdParams params = Params(source, editorType);
    // Mind the order: index 1 is the mount type and 2 the TV standard here, whereas in the "shown"
    // list index 1 is the TV standard and 2 the mount type.
    if (!batch.isEmpty()) {
        params.videoMode = batch[0];
        params.mountType = batch[1];
        params.tvStandard = batch[2];
    }
    // Each box starts with an item no model offers. If a clear command did not run, or ran after
    // its load, the list comparisons below would fail.
    for (CAMERA_EDITOR_IDX index :
         {CAMERA_EDITOR_VIDEO_MODE, CAMERA_EDITOR_TV_STANDARD, CAMERA_EDITOR_MOUNT_TYPE})
        editor.Combo(index)->addItem("stale");
    Run(editor,
        {new CmdMountShow, new CmdMountSelect, new CmdMountLoad, new CmdMountClear, new CmdTvShow,
         new CmdTvSelect, new CmdTvLoad, new CmdTvClear, new CmdVideoModeShow, new CmdVideoModeSelect,
         new CmdVideoModeLoad, new CmdVideoModeClear},
        params);
    QCOMPARE(Texts(editor.Combo(CAMERA_EDITOR_VIDEO_MODE)), modes);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->currentText(), mode);
    QCOMPARE(Texts(editor.Combo(CAMERA_EDITOR_TV_STANDARD)), tv);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_TV_STANDARD)->currentText(), standard);
    QCOMPARE(Texts(editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)), mounts);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->currentText(), mount);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_VIDEO_MODE), shown[0]);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_TV_STANDARD), shown[1]);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_MOUNT_TYPE), shown[2]);
    // Item data must carry the same text as the item. Reading modes[i] stays in range because the
    // list comparison above has already returned on a different count.
    for (int i = 0; i < editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->count(); ++i)
        QCOMPARE(editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->itemData(i).toString(), modes[i]);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamSourceCmds::fov_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("mount");
    QTest::addColumn<bool>("fovCap");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("current");  // the rule engine's, or the saved one
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("removeLines");

    const QStringList all{"Wide", "Narrow", "Quad"};
    // Ceiling allows all, floor only "Wide" (camMntTypeDispMode of the capability below).
    QTest::newRow("one channel, floor mount")
        << 1 << "Floor mount" << true << all << 0 << "Narrow" << QStringList{"Wide"} << "Wide" << 0;
    // The same model as the row before, with another mount type: nothing is filtered, so the rule
    // engine's "Quad" can be selected.
    QTest::newRow("one channel, ceiling mount")
        << 1 << "Ceiling mount" << true << all << 0 << "Quad" << all << "Quad" << 0;
    // The mount type filters the entries only for a single channel. With two, "Narrow" is kept and
    // selected although the floor mount does not allow it.
    QTest::newRow("two channels take every entry")
        << 2 << "Floor mount" << true << all << 0 << "Narrow" << all << "Narrow" << 0;
    // "Narrow" is not allowed on the floor and is listed twice, so both entries must go and each
    // leaves a journal line, two in all. Entries that are listed once and removed, as in the first
    // row, leave none.
    QTest::newRow("a disallowed entry listed twice")
        << 1 << "Floor mount" << true << QStringList{"Narrow", "Wide", "Narrow"} << 0 << "Wide"
        << QStringList{"Wide"} << "Wide" << 2;
    // The selector still holds a list and a current value, but without the capability the box
    // stays empty and its row is hidden.
    QTest::newRow("no capability adds nothing")
        << 1 << "Ceiling mount" << false << all << 0 << "Wide" << QStringList() << "" << 0;
    // A saved value is not lost when the list lacks it: "Ultra" is added at the end and selected.
    QTest::newRow("saved field of view not offered")
        << 2 << "Ceiling mount" << true << all << 1 << "Ultra"
        << QStringList{"Wide", "Narrow", "Quad", "Ultra"} << "Ultra" << 0;
    // An empty saved value is not added as an item; the selection stays on the first entry,
    // "Wide".
    QTest::newRow("saved empty field of view")
        << 2 << "Ceiling mount" << true << all << 1 << "" << all << "Wide" << 0;
}

void tst_CamSourceCmds::fov()
{
    QFETCH(int, channels);
    QFETCH(QString, mount);
    QFETCH(bool, fovCap);
    QFETCH(QStringList, list);
    QFETCH(int, source);
    QFETCH(QString, current);
    QFETCH(QStringList, items);
    QFETCH(QString, selected);
    QFETCH(int, removeLines);

    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    // The keys "0" and "2" are the mount type numbers of "Ceiling mount" and "Floor mount", the
    // texts the rows put into the mount box.
    LoadCap(cap, R"("camMntTypeDispMode": {"0": {"Wide": true, "Narrow": true, "Quad": true},
                    "2": {"Wide": true, "Narrow": false, "Quad": false}})");
    editor.SetCapInfo(&cap);
    // Stands in for the rule engine: it answers whether there is a field of view at all, which
    // entries exist and which one is current.
    FakeCameraSelector *selector = FakeCameraSelector::Install(editor);
    selector->fovCap = fovCap;
    selector->fovs = list;
    selector->currentFov = current;
    CamInfo camera;
    if (source == CMD_SOURCE_CAM_INFO) {
        QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"camFov\": \"%1\"").arg(current)));
        editor.SetCamInfo(&camera);
    }
    // What counts is the number of items in the channel box: one item turns on the filter by mount
    // type, two turn it off.
    for (int i = 0; i < channels; ++i)
        editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QString::number(i + 1));
    // The only item of the box, hence the selected one, which the load command reads as the
    // current mount type.
    editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->addItem(mount);
    editor.Combo(CAMERA_EDITOR_FOV)->addItem("stale");
    const auto data = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    Run(editor, {new CmdFovShow, new CmdFovSelect(data), new CmdFovLoad, new CmdFovClear});
    QCOMPARE(Texts(editor.Combo(CAMERA_EDITOR_FOV)), items);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_FOV)->currentText(), selected);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_FOV), fovCap);
    // Counts the lines instead of just looking for one, so a loop that removes the first duplicate
    // and then stops is noticed.
    QCOMPARE(journal.Lines().filter("multiple times in list").count(), removeLines);
}

void tst_CamSourceCmds::clientIdentity_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("clientId");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<bool>("shown");
    // This brand keeps both values in the saved host, joined by a comma: "a1b2,s3cr3t" splits into
    // the id "a1b2" and the secret "s3cr3t".
    QTest::newRow("cloud camera") << "Netatmo" << "a1b2,s3cr3t" << "a1b2" << "s3cr3t" << true;
    // The empty part after the comma counts as a part, so there are still two of them and the
    // secret field is emptied, not left at its old text.
    QTest::newRow("trailing comma: an empty secret") << "Netatmo" << "a1b2," << "a1b2" << "" << true;
    // One part instead of two: neither field is touched, not even the id. The rows stay visible,
    // because that depends on the brand.
    QTest::newRow("no comma: the fields keep their text") << "Netatmo" << "a1b2" << "old id" << "old secret"
                                                          << true;
    QTest::newRow("two commas: the fields keep their text") << "Netatmo" << "a,b,c" << "old id" << "old secret"
                                                            << true;
    // For a brand without these values the fields are emptied, so an id from an earlier brand
    // cannot stay behind in a hidden row.
    QTest::newRow("another brand empties them") << "AXIS" << "a1b2,s3cr3t" << "" << "" << false;
    // The brand name has to match in case as well, like the user-defined brand in the account
    // test.
    QTest::newRow("the name in other letters") << "netatmo" << "a1b2,s3cr3t" << "" << "" << false;
}

void tst_CamSourceCmds::clientIdentity()
{
    QFETCH(QString, vendor);
    QFETCH(QString, host);
    QFETCH(QString, clientId);
    QFETCH(QString, secret);
    QFETCH(bool, shown);
    FakeCameraEdit editor;
    // The brand goes into the brand box and, further down, into the saved camera, so both places a
    // command could read it from agree.
    SetBrand(editor, vendor);
    CamInfo camera;
    QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"vendor\": \"%1\", \"host\": \"%2\"").arg(vendor, host)));
    editor.SetCamInfo(&camera);
    editor.Line(EDITOR_IDX_CLIENT_ID)->setText(QStringLiteral("old id"));
    editor.Line(EDITOR_IDX_CLIENT_SECRET)->setText(QStringLiteral("old secret"));
    Run(editor, {new CmdClientSecretShow, new CmdClientIdShow, new CmdClientSecretSelect, new CmdClientIdSelect});
    QCOMPARE(editor.Line(EDITOR_IDX_CLIENT_ID)->text(), clientId);
    QCOMPARE(editor.Line(EDITOR_IDX_CLIENT_SECRET)->text(), secret);
    QCOMPARE(Visible(editor, EDITOR_IDX_CLIENT_ID), shown);
    QCOMPARE(Visible(editor, EDITOR_IDX_CLIENT_SECRET), shown);
    // The start of a long value stays in view.
    if (!clientId.isEmpty() && clientId != QLatin1String("old id"))
        QCOMPARE(editor.Line(EDITOR_IDX_CLIENT_ID)->cursorPosition(), 0);
    Run(editor, {new CmdClientIdClear, new CmdClientSecretClear});
    QVERIFY(editor.Line(EDITOR_IDX_CLIENT_ID)->text().isEmpty());
    QVERIFY(editor.Line(EDITOR_IDX_CLIENT_SECRET)->text().isEmpty());
}

void tst_CamSourceCmds::clientHostNotLogged()
{
    // The record dump of a cloud camera names its client id, never its secret.
    JournalCapture journal;
    CamInfo camera;
    QVERIFY(SavedCameraFixture::Load(camera, R"("vendor": "Netatmo", "host": "client-77,do-not-log-me")"));
    // The id has to be found first. Without this check the next one would also pass if the camera
    // had not been written to the journal at all.
    QVERIFY(journal.Contains(QStringLiteral("client-77")));
    QVERIFY(!journal.Contains(QStringLiteral("do-not-log-me")));
    FakeCameraEdit editor;
    SetBrand(editor, QStringLiteral("Netatmo"));
    editor.SetCamInfo(&camera);
    Run(editor, {new CmdClientIdSelect, new CmdClientSecretSelect});
    // Shows that the secret really went through the select command, which gives the journal check
    // after it its meaning.
    QCOMPARE(editor.Line(EDITOR_IDX_CLIENT_SECRET)->text(), QStringLiteral("do-not-log-me"));
    QVERIFY(!journal.Contains(QStringLiteral("do-not-log-me")));
}

void tst_CamSourceCmds::customSettings_data()
{
    QTest::addColumn<bool>("edgeCap");
    QTest::addColumn<bool>("edgeOn");
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("shown");
    // The method is compared as the text shown in the box, so the rows load it from the string
    // table instead of spelling it out, and hold in whatever language the environment uses.
    const QString schedule = StrTable::LoadStr(StrTable::edge_storage_retrieve_on_sch);
    const QString restored = StrTable::LoadStr(StrTable::edge_storage_retrieve_lost_rec);
    // The one case that hides the row: the model has edge storage, recording to it is on and the
    // retrieval follows the schedule. Each row below changes one of these three conditions, and
    // the row is shown again.
    QTest::newRow("edge recording retrieved on schedule") << true << true << schedule << false;
    QTest::newRow("retrieved when the connection is restored") << true << true << restored << true;
    QTest::newRow("edge recording off") << true << false << schedule << true;
    // The button and the method are set as in the hidden case, but they must be ignored when the
    // model lacks the feature.
    QTest::newRow("model without edge storage") << false << true << schedule << true;
}

void tst_CamSourceCmds::customSettings()
{
    QFETCH(bool, edgeCap);
    QFETCH(bool, edgeOn);
    QFETCH(QString, method);
    QFETCH(bool, shown);
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    // The model without the feature has no "hasEdgeStg" member at all; the other member is there
    // just to fill the object.
    LoadCap(cap, edgeCap ? QStringLiteral("\"hasEdgeStg\": true") : QStringLiteral("\"deviceType\": 1"));
    editor.SetCapInfo(&cap);
    editor.As<QAbstractButton>(EDITOR_IDX_EDGE_ENABLE)->setChecked(edgeOn);
    editor.Combo(EDITOR_IDX_RETRIEVE_METHOD)->addItem(method);
    Run(editor, {new CmdCustomSettingsShow});
    QCOMPARE(Visible(editor, EDITOR_IDX_SCHEDULE_CUSTOM), shown);
}

void tst_CamSourceCmds::channel_data()
{
    QTest::addColumn<QString>("capMembers");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QString>("chosen");  // the saved camera's channel, or the batch filter's
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("removeLines");
    // Three channels, of which mount type 0 shows "1" and "2" but not "3". Several rows below
    // share this model and differ in where the wanted channel comes from.
    const QString threeMounted = R"("ChanlList": [{"channel": "1"}, {"channel": "2"}, {"channel": "3"}],
        "camMntTypeDispMode": {"0": {"1": true, "2": true, "3": false}})";
    QTest::newRow("mount type offers 2 of 3")
        << threeMounted << 0 << int(CAM_EDITOR_EDIT) << QString() << QStringList{"1", "2"} << "1" << true
        << 0;
    // Channel 4 is listed twice and not offered, so both entries go with one journal line each.
    // The row stays visible though one item is left: the model's own list decides, not the
    // filtered box.
    QTest::newRow("a channel not offered, twice")
        << R"("ChanlList": [{"channel": "1"}, {"channel": "4"}, {"channel": "4"}],
              "camMntTypeDispMode": {"0": {"1": true, "4": false}})"
        << 0 << int(CAM_EDITOR_EDIT) << QString() << QStringList{"1"} << "1" << true << 2;
    // The channel is still loaded and selected, so it can be read from the box although the user
    // has nothing to choose.
    QTest::newRow("single channel hidden") << R"("ChanlList": [{"channel": "1"}])" << 0
                                           << int(CAM_EDITOR_EDIT) << QString() << QStringList{"1"} << "1" << false
                                           << 0;
    // A model that says nothing about channels is treated as having the single channel "1", so the
    // box is never empty.
    QTest::newRow("no channel list") << QString("\"deviceType\": 1") << 0 << int(CAM_EDITOR_EDIT)
                                     << QString() << QStringList{"1"} << "1" << false << 0;
    QTest::newRow("batch filter's channel offered")
        << threeMounted << 0 << int(CAM_EDITOR_BATCH_ADD) << "2" << QStringList{"1", "2"} << "2" << true
        << 0;
    // "3" is in the model's list but filtered out by the mount type. The selection then falls back
    // to the first entry and is not left empty.
    QTest::newRow("batch filter's channel not offered")
        << threeMounted << 0 << int(CAM_EDITOR_BATCH_ADD) << "3" << QStringList{"1", "2"} << "1" << true
        << 0;
    QTest::newRow("saved channel") << threeMounted << 1 << int(CAM_EDITOR_EDIT) << "2"
                                   << QStringList{"1", "2"} << "2" << true << 0;
    // The same fallback for a saved camera. This differs from the field of view, where a saved
    // value missing from the list is added to it.
    QTest::newRow("saved channel no longer offered") << threeMounted << 1 << int(CAM_EDITOR_EDIT) << "3"
                                                     << QStringList{"1", "2"} << "1" << true << 0;
    // The selected video mode "Corridor" maps to channel 1 alone, so channel 2 is dropped. Models
    // without this map are not restricted by the mode, which is why the other rows can have
    // "Corridor" selected too.
    QTest::newRow("video mode map") << R"("ChanlList": [{"channel": "1"}, {"channel": "2"}],
                                          "VideoModeChanlMap": {"Corridor": {"1": 1}})"
                                    << 0 << int(CAM_EDITOR_EDIT) << QString() << QStringList{"1"} << "1"
                                    << true << 0;
}

void tst_CamSourceCmds::channel()
{
    QFETCH(QString, capMembers);
    QFETCH(int, source);
    QFETCH(int, editorType);
    QFETCH(QString, chosen);
    QFETCH(QStringList, items);
    QFETCH(QString, current);
    QFETCH(bool, shown);
    QFETCH(int, removeLines);
    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    LoadCap(cap, capMembers);
    editor.SetCapInfo(&cap);
    CamInfo camera;
    if (source == CMD_SOURCE_CAM_INFO) {
        QVERIFY(SavedCameraFixture::Load(camera, QStringLiteral("\"channel_id\": \"%1\"").arg(chosen)));
        editor.SetCamInfo(&camera);
    }
    // Mount type 0 of the display map.
    editor.Combo(CAMERA_EDITOR_MOUNT_TYPE)->addItem(CamCapUtils::MapMountType(0));
    editor.Combo(CAMERA_EDITOR_VIDEO_MODE)->addItem(QStringLiteral("Corridor"));
    editor.Combo(CAMERA_EDITOR_CHANNEL)->addItem(QStringLiteral("stale"));
    CamEditCmdParams params;
    params.capSource = source;
    params.editorType = editorType;
    params.channel = chosen;
    Run(editor, {new CmdChannelShow, new CmdChannelSelect, new CmdChannelLoad, new CmdChannelClear}, params);
    QCOMPARE(Texts(editor.Combo(CAMERA_EDITOR_CHANNEL)), items);
    QCOMPARE(editor.Combo(CAMERA_EDITOR_CHANNEL)->currentText(), current);
    QCOMPARE(Visible(editor, CAMERA_EDITOR_CHANNEL), shown);
    // The channel number is part of the search text, so the removal of channel "3" in the other
    // rows is not counted.
    QCOMPARE(journal.Lines().filter("Remove channel string '4' multiple times in list").count(), removeLines);
}

void tst_CamSourceCmds::rtsp_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("detail");  // saved "detailInfo" members
    QTest::addColumn<QStringList>("protocols");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("keepAlive");
    QTest::addColumn<int>("streamInfo");
    QTest::addColumn<QString>("line");

    // The protocol numbers start at 1 in this order: 1 is "UDP", 2 "TCP" and 3 "HTTP". The
    // keep-alive and stream information columns are box indexes and start at 0.
    const QStringList protocols{"UDP", "TCP", "HTTP"};
    QTest::newRow("model defaults") << 0 << QString() << protocols << "TCP" << 2 << 0 << QString();
    // extraDataSrc 1 selects index 1, "Streaming". The rows without this member expect index 0,
    // "RTSP".
    QTest::newRow("saved keep-alive 2 and streaming source")
        << 1 << R"("camRtspProtocol": 1, "camRtspKeepAlive": 2, "extraDataSrc": 1)" << protocols << "UDP" << 2
        << 1 << QString();
    // There are three keep-alive entries, so 5 points past the end: the box goes back to index 0
    // and the value is reported. The text must match the journal letter for letter.
    QTest::newRow("saved keep-alive out of range")
        << 1 << R"("camRtspProtocol": 3, "camRtspKeepAlive": 5)" << protocols << "HTTP" << 0 << 0
        << "Keep alive method from cam info '5' is not in kepp alive method combo box";
    // A missing keep-alive is read as -1 and handled like any other value out of range, so it
    // gives index 0 and not the model's default of 2.
    QTest::newRow("saved keep-alive missing") << 1 << R"("camRtspProtocol": 2)" << protocols << "TCP" << 0
                                              << 0 << "Keep alive method from cam info '-1'";
    // A missing protocol is also read as -1, but unlike the keep-alive it leaves its box without a
    // selection.
    QTest::newRow("saved protocol missing")
        << 1 << R"("camRtspKeepAlive": 1)" << protocols << "" << 1 << 0 << "Unhandled rtsp protocol '-1'";
    // 4 is a known protocol named "Auto", which this model does not offer. The message therefore
    // differs from the one for an unknown number, but again nothing is selected.
    QTest::newRow("saved protocol the model lacks")
        << 1 << R"("camRtspProtocol": 4, "camRtspKeepAlive": 1)" << protocols << "" << 1 << 0
        << "Rtsp protocol from cam info 'Auto' is not in rtsp protocol combo box";
}

void tst_CamSourceCmds::rtsp()
{
    QFETCH(int, source);
    QFETCH(QString, detail);
    QFETCH(QStringList, protocols);
    QFETCH(QString, protocol);
    QFETCH(int, keepAlive);
    QFETCH(int, streamInfo);
    QFETCH(QString, line);

    JournalCapture journal;
    FakeCameraEdit editor;
    UpnpCapInfo cap;
    // The value 7 makes the model offer all three protocols. Both defaults are 2, which means
    // "TCP" for the protocol and index 2, "GET_PARAMETER (Default)", for the keep-alive.
    LoadCap(cap, R"("rtspProtocolCap": 7, "defRtspProtocol": 2, "defRtspKeepAlive": 2)");
    editor.SetCapInfo(&cap);
    CamInfo camera;
    if (!detail.isNull()) {
        QVERIFY(SavedCameraFixture::Load(camera, QString(), detail));
        editor.SetCamInfo(&camera);
    }
    auto *keep = qobject_cast<BorvComboBox *>(editor.Field(EDITOR_IDX_KEEP_ALIVE));
    auto *info = qobject_cast<BorvComboBox *>(editor.Field(EDITOR_IDX_STREAM_INFO_SOURCE));
    auto *transport = qobject_cast<BorvComboBox *>(editor.Field(EDITOR_IDX_TRANSPORT_PROTOCOL));
    info->addItem("stale");
    // The first item added to an empty box becomes current, so the selection is taken back here.
    // The box then starts with an old item and no index, and the index checked below comes from
    // the run.
    info->setCurrentIndex(-1);
    const auto data = static_cast<CAMERA_EDIT_COMMAND_DATA_SOURCE>(source);
    Run(editor, {new CmdRtspProtocolSelect(data), new CmdRtspProtocolLoad, new CmdRtspProtocolClear});
    QCOMPARE(Texts(transport), protocols);
    QCOMPARE(transport->currentText(), protocol);
    QCOMPARE(Texts(keep), QStringList({"Off", "OPTIONS", "GET_PARAMETER (Default)"}));
    QCOMPARE(keep->currentIndex(), keepAlive);
    QCOMPARE(Texts(info), QStringList({"RTSP", "Streaming"}));
    QCOMPARE(info->currentIndex(), streamInfo);
    if (!line.isEmpty())
        QVERIFY2(journal.Contains(line), qPrintable(line));
}

void tst_CamSourceCmds::rtspEnabled_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("filled");
    // The order is transport protocol, keep-alive, stream information source, the same as in the
    // "boxes" list of the test.
    QTest::addColumn<QList<bool>>("enabled");

    QTest::newRow("H.264 over RTSP") << "H.264" << true << QList<bool>{true, true, true};
    QTest::newRow("H.265+ over RTSP") << "H.265+" << true << QList<bool>{true, true, true};
    // RTSP among the stream types is enough for the first two boxes; HTTP beside it does no harm.
    // The third box also depends on the format, which H.264 and H.265+ pass and MPEG4 does not.
    QTest::newRow("MPEG4 over RTSP: no streaming source")
        << "MPEG4" << true << QList<bool>{true, true, false};
    QTest::newRow("MJPEG over HTTP only") << "MJPEG" << true << QList<bool>{false, false, false};
    // Without the load command the first two boxes have no items and must not be enabled. The
    // third follows the video format alone, so it is enabled even then.
    QTest::newRow("empty boxes stay disabled") << "H.264" << false << QList<bool>{false, false, true};
}

void tst_CamSourceCmds::rtspEnabled()
{
    QFETCH(QString, format);
    QFETCH(bool, filled);
    QFETCH(QList<bool>, enabled);

    FakeCameraEdit editor;
    UpnpCapInfo cap;
    LoadCap(cap,
            R"("videoCapList": [{"vt": "H.264", "stList": ["RTSP"]}, {"vt": "H.265+", "stList": ["RTSP"]},
                    {"vt": "MPEG4", "stList": ["RTSP", "HTTP"]}, {"vt": "MJPEG", "stList": ["HTTP"]}],
                    "rtspProtocolCap": 3)");
    editor.SetCapInfo(&cap);
    editor.Combo(CAMERA_EDITOR_VIDEO_FORMAT)->addItem(format);
    const QList<CAMERA_EDITOR_IDX> boxes{EDITOR_IDX_TRANSPORT_PROTOCOL, EDITOR_IDX_KEEP_ALIVE,
                                         EDITOR_IDX_STREAM_INFO_SOURCE};
    // The enable command comes before the load in the list, yet the filled rows expect enabled
    // boxes. It therefore has to run after the load, when the boxes have their items.
    QList<AbstractCamEditCmd *> cmds{new CmdRtspProtocolEnable};
    if (filled)
        cmds << new CmdRtspProtocolLoad;
    Run(editor, cmds);
    // The message is the position in "boxes", so a failure names the box: 0 is the transport
    // protocol, 1 the keep-alive and 2 the stream information source.
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(editor.Field(boxes[i])->isEnabled() == enabled[i], qPrintable(QString::number(i)));
}

// Supplies main() with the application object that widgets need before they can be created. The
// moc include after it is required because the Q_OBJECT class is declared in a .cpp file; without
// it the meta-object code would be missing at link time.
QTEST_MAIN(tst_CamSourceCmds)
#include "tst_CamSourceCmds.moc"
