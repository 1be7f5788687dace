// The camera editor's Recording tab: the recording settings page (field limits and locks, share
// quota, folder names in use, state), the space estimate (parameters, replies, rounding; against
// the simulator: success, failures, cancel, the encrypted password), the record profile page and
// its event menu, and the advanced recording page (states, hints, dirty rules, a language switch
// between fill and save). The pages sit on a test editor that routes their indexes to them.

#include <QtTest>

#include <json/json.h>

#include "SimSignIn.h"
#include "apps/camera/cgi/SpaceEstimater.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/recording/RecAdvEdit.h"
#include "apps/camera/editor/recording/RecordEdit.h"
#include "apps/camera/editor/recording/RecordEventMenu.h"
#include "apps/camera/editor/recording/RecordProfileEdit.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "common/FixedTranslator.h"
#include "core/VTRYJson.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/ShareFolderInfo.h"
#include "store/BorvSrcInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/SimServer.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvInfoIcon.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/tab/BorvLeftTabWidget.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_CamRecordPagesSim_ {

// Upper bound in milliseconds for the waits on the simulator and on message boxes. The wait macros
// and QSignalSpy::wait return as soon as their condition holds, so a passing run does not spend
// this time; a failing one does, once per wait that runs out.
const int kWaitMs = 20000;

// A test editor whose recording indexes are served by the real pages.
class RecordingEditor : public FakeCameraEdit
{
public:
    // The pages get the editor itself as constructor argument, so they reach the device, video and
    // stream fields of FakeCameraEdit through the same object that routes the recording indexes to
    // them. They start unbuilt: a test calls InitUI, or a call that builds the page, before it
    // uses a field.
    RecordingEditor()
    {
        record = new RecordEdit(this, this);
        profile = new RecordProfileEdit(this);
        advanced = new RecAdvEdit(this);
    }
    // Routing goes by inclusive ranges of the enum, so it depends on the enum's order: an index
    // inserted between two bounds lands on that range's page. The first matching range wins, and
    // an index outside the three ranges falls through to the plain fields of the base class.
    QWidget *GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args) override
    {
        if (index >= EDITOR_IDX_PRERECORD_TIME && index <= EDITOR_IDX_KEEP_SIZE)
            return record->GetEditor(index, args);
        if (index >= EDITOR_IDX_CONTINUOUS_PROFILE && index <= EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION)
            return profile->GetEditor(index, args);
        if (index >= EDITOR_IDX_DISABLE_RECORDING && index <= EDITOR_IDX_MANUAL_RECORD_PROFILE)
            return advanced->GetEditor(index, args);
        return FakeCameraEdit::GetEditor(index, args);
    }
    template <typename T>
    T *Page(CAMERA_EDITOR_IDX index)
    {
        // Gives null when the page is not built yet, when the index is not served, or when the
        // widget is of another type than T. The tests use the result without a check, so the page
        // has to be built first and T has to match.
        return qobject_cast<T *>(GetEditor(index, {}));
    }

    RecordEdit *record;
    RecordProfileEdit *profile;
    RecAdvEdit *advanced;
};

// Shares in the server's order (not by name): "media" 100 GB, "archive" 0 (no limit), "wardex"
// 2000 GB.
Json::Value ShareReply()
{
    // The order differs from FillShares on purpose of the quota tests: "media" is entry 0 here but
    // row 2 in the combo. A lookup of the quota by combo row would give "wardex" (row 0) the 100
    // GB of "media" instead of its own 2000.
    return TestSupport::ParseJsonOk(R"({"total":3,"sharelist":[
        {"shareName":"media","sharePath":"/volume1/media","quota":100},
        {"shareName":"archive","sharePath":"/volume2/archive","quota":0},
        {"shareName":"wardex","sharePath":"/volume1/wardex","quota":2000}]})");
}

// The combo as the fill command orders it: "wardex" first, then by name.
void FillShares(BorvComboBox *box)
{
    // A Qt combo box makes the first item added to it current and signals that. With signals
    // blocked the page sees no share chosen during the fill, so a test can count the change it
    // makes itself.
    box->blockSignals(true);
    box->addItem(QStringLiteral("wardex"), QStringLiteral("/volume1/wardex"));
    box->addItem(QStringLiteral("archive"), QStringLiteral("/volume2/archive"));
    box->addItem(QStringLiteral("media"), QStringLiteral("/volume1/media"));
    // Back to no choice, so that choosing row 0 afterwards is a real change and emits its signal.
    // Without this line the combo would already stand on "wardex".
    box->setCurrentIndex(-1);
    box->blockSignals(false);
}

// Device, video and advanced device fields of a saved camera, as the estimate reads them.
void FillDevice(FakeCameraEdit &editor, const QString &vendor)
{
    // The editor has to outlive the estimate's reading of these fields. Each combo gets its wanted
    // item first, which makes that item current without a further call.
    editor.Line(EDITOR_IDX_IP)->setText(QStringLiteral("10.0.0.9"));
    editor.Line(EDITOR_IDX_PORT)->setText(QStringLiteral("8080"));
    editor.Combo(EDITOR_IDX_BRAND)->addItem(vendor, vendor);
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("KX-320"), QStringLiteral("KX-320"));
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
    editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(QStringLiteral("H.264"));
    editor.Line(EDITOR_IDX_USER)->setText(QStringLiteral("viewer"));
    editor.Line(EDITOR_IDX_PASSWORD)->setText(QStringLiteral("estimate-secret"));
    editor.Line(EDITOR_IDX_CLIENT_ID)->setText(QStringLiteral("client-7"));
    editor.Line(EDITOR_IDX_CLIENT_SECRET)->setText(QStringLiteral("cloud-secret"));
    // Stream 2 is chosen as the recording stream, and the three combos below are filled for stream
    // 2 as well. The estimate takes rate, resolution and quality from the chosen stream, so the
    // numbers have to agree: with another number here the values 15, 1280x720 and 3 would not be
    // found.
    editor.Combo(EDITOR_IDX_STREAM_HIGH_QUALITY)->addItem(CamCapUtils::MapStreamNo(2));
    editor.Combo(EDITOR_IDX_STREAM_FPS, 2)->addItem(QStringLiteral("15"));
    editor.Combo(EDITOR_IDX_STREAM_RESOLUTION, 2)->addItem(QStringLiteral("1280x720"));
    // The shown text carries a label behind the number; the simulator test expects just "3" to be
    // sent.
    editor.Combo(EDITOR_IDX_STREAM_QUALITY, 2)->addItem(QStringLiteral("3 (Medium)"));
    editor.Combo(EDITOR_IDX_TRANSPORT_PROTOCOL)->addItem(QStringLiteral("TCP"));
    // The 9 comes back as camId in the parameters that estimateAgainstSimulator checks.
    editor.SetCamIds(9, 9);
}

// Builds the three fields the folder test needs; whatever else the record holds keeps its
// defaults. The deleted flag is separate from the list the camera is put in, so a test can place a
// flagged camera among the live ones.
BorvDevInfo Camera(int id, const QString &folder, bool deleted = false)
{
    BorvDevInfo info;
    info.id = id;
    info.folder = folder;
    info.deleted = deleted;
    return info;
}

// QSet gives its values in no fixed order, so both sides of a comparison are sorted before they
// are compared as lists.
QStringList Sorted(const QSet<QString> &set)
{
    QStringList list = set.values();
    list.sort();
    return list;
}

// The boxes the page opened (one without a window to be modal over may stay hidden offscreen).
QList<BorvMsgWidget *> ShownBoxes()
{
    return MsgBoxes();
}

}  // namespace tst_CamRecordPagesSim_

using namespace tst_CamRecordPagesSim_;

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per row,
// with init and cleanup around each row. A row therefore gets a fresh dialog, while the simulator
// and the web API manager last for the whole class. Tests that talk to the simulator call its
// Reset first, because its state would otherwise carry over from the test before.
class tst_CamRecordPagesSim : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Recording settings page.
    void fieldLocksFollowTheirBoxes_data();
    void fieldLocksFollowTheirBoxes();
    void shareQuotaByPath_data();
    void shareQuotaByPath();
    void uncheckedSizeIsKeptButFree();
    void folderNamesInUse_data();
    void folderNamesInUse();
    void folderFieldRefusesNameInUse_data();
    void folderFieldRefusesNameInUse();
    void recordStateAndDirty();
    void unbuiltPageIsInert();

    // Space estimate.
    void estimateMissingField_data();
    void estimateMissingField();
    void estimateReplies_data();
    void estimateReplies();
    void gigabytesPerDay_data();
    void gigabytesPerDay();
    void estimateAgainstSimulator_data();
    void estimateAgainstSimulator();
    void estimateFailuresShown_data();
    void estimateFailuresShown();
    void estimateAnsweredNo();
    void estimateAbortedByReset();
    void estimateOnlyForSavedModel();

    // Record profile page and its event menu.
    void eventMenuExport_data();
    void eventMenuExport();
    void eventMenuImportAndSummary_data();
    void eventMenuImportAndSummary();
    void eventMenuApplications();
    void profilePageDefaultsAndDirty();

    // The Edit Camera window's Recording tab.
    void windowFillsRecordingPages();
    void windowShareQuota_data();
    void windowShareQuota();

    // Advanced recording page.
    void advancedPageStateAndHints();
    void advancedVisibilityKeepsIcons();
    void rotationSurvivesLanguageSwitch();

private:
    // Started once in initTestCase and stopped in cleanupTestCase; it keeps camera records,
    // scripted replies and the log of estimate calls between tests until Reset is called.
    SimServer m_sim;
    // Lives from init to cleanup of one row and is null in between.
    FakeMainDialog *m_dialog = nullptr;
};

// The order matters: the environment comes up first, then the server that the web API will talk
// to, then the manager and the stores. A failed check here makes Qt Test skip the test functions,
// so they need not test for a running simulator.
void tst_CamRecordPagesSim::initTestCase()
{
    QVERIFY(InitKitTestEnv());
    QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
    BorvWebApiMgr::CreateInstance();
    GlobalStore::InitGlobalStore();
}

void tst_CamRecordPagesSim::cleanupTestCase()
{
    // Client side first, server last: the notifier and the web API manager are shut down while the
    // simulator still runs, so neither is left talking to a server that has gone.
    WebSocketNotifier::GetInstance()->DeActivate();
    BorvWebApiMgr::FreeInstance();
    m_sim.Stop();
}

// The dialog is shown and marked as signed in before the mask manager is created; cleanup takes
// them down in the opposite order.
void tst_CamRecordPagesSim::init()
{
    m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
    m_dialog->show();
    m_dialog->SetUserSignIn(true);
    BorvScreenMaskMgr::CreateInstance();
}

void tst_CamRecordPagesSim::cleanup()
{
    // Boxes go first, before the mask manager and the dialog. A box left open by one row would
    // also be counted by ShownBoxes in the next, where tests expect exactly one.
    DropMsgBoxes();
    BorvScreenMaskMgr::FreeInstance();
    delete m_dialog;
    m_dialog = nullptr;
}

// ---- Recording settings page -----------------------------------------------------------------

void tst_CamRecordPagesSim::fieldLocksFollowTheirBoxes_data()
{
    // The two enum values travel as int and are cast back in the test. A box of -1 means the field
    // has no check box, and the checked column is then not used.
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("locked");
    // The times count always; the others while their box is checked.
    QTest::newRow("pre-record blank") << int(EDITOR_IDX_PRERECORD_TIME) << -1 << "" << false << true;
    QTest::newRow("post-record blank") << int(EDITOR_IDX_POSTRECORD_TIME) << -1 << "" << false << true;
    QTest::newRow("days 0 checked") << int(EDITOR_IDX_KEEP_DAYS) << int(EDITOR_IDX_KEEP_DAYS_ENABLE) << "0" << true
                                    << true;
    // This row and the next pin the upper limit for days: 1825 is accepted and 1826 is the first
    // value refused.
    QTest::newRow("days 1826 checked") << int(EDITOR_IDX_KEEP_DAYS) << int(EDITOR_IDX_KEEP_DAYS_ENABLE) << "1826"
                                       << true << true;
    QTest::newRow("days 1825 checked") << int(EDITOR_IDX_KEEP_DAYS) << int(EDITOR_IDX_KEEP_DAYS_ENABLE) << "1825"
                                       << true << false;
    // The same 0 that locks the page in the first days row must be harmless once its box is off,
    // which shows that the lock depends on the box and not just on the text.
    QTest::newRow("days 0 unchecked") << int(EDITOR_IDX_KEEP_DAYS) << int(EDITOR_IDX_KEEP_DAYS_ENABLE) << "0"
                                      << false << false;
    QTest::newRow("folder blank checked") << int(EDITOR_IDX_RECORD_FOLDER) << int(EDITOR_IDX_RECORD_FOLDER_ENABLE)
                                          << "" << true << true;
    QTest::newRow("folder blank unchecked") << int(EDITOR_IDX_RECORD_FOLDER)
                                            << int(EDITOR_IDX_RECORD_FOLDER_ENABLE) << "" << false << false;
    QTest::newRow("prefix blank checked") << int(EDITOR_IDX_RECORD_PREFIX) << int(EDITOR_IDX_RECORD_PREFIX_ENABLE)
                                          << "" << true << true;
    QTest::newRow("size blank checked") << int(EDITOR_IDX_KEEP_SIZE) << int(EDITOR_IDX_KEEP_SIZE_ENABLE) << ""
                                        << true << true;
}

// Starts from a page on which nothing is wrong, then changes one field and its box, so the lock
// that results can be put down to that one change.
void tst_CamRecordPagesSim::fieldLocksFollowTheirBoxes()
{
    QFETCH(int, field);
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(bool, checked);
    QFETCH(bool, locked);
    RecordingEditor editor;
    RecordEdit *page = editor.record;
    page->InitUI();
    FillShares(editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE));
    // A share has to be chosen, because the size limit is switched on below and a checked size
    // without a share locks the page, as the "none chosen" row of the quota test shows.
    editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(0);
    // A legal page first.
    editor.Page<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->setText(QStringLiteral("5"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_POSTRECORD_TIME)->setText(QStringLiteral("10"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_KEEP_DAYS)->setText(QStringLiteral("30"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE)->setText(QStringLiteral("10"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->setText(QStringLiteral("Gate"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_PREFIX)->setText(QStringLiteral("gate"));
    for (CAMERA_EDITOR_IDX each : {EDITOR_IDX_KEEP_DAYS_ENABLE, EDITOR_IDX_KEEP_SIZE_ENABLE,
                                   EDITOR_IDX_RECORD_FOLDER_ENABLE, EDITOR_IDX_RECORD_PREFIX_ENABLE})
        editor.Page<BorvCheckBox>(each)->setChecked(true);
    // Guards the rows that expect a lock: if the page were locked before the change, they would
    // pass whatever the changed field did.
    QVERIFY(!page->IsLocked());

    // The text goes in while the box is still checked and the box is set afterwards. For "days 0
    // unchecked" the page holds an illegal 0 for a moment, and unchecking the box has to release
    // it.
    editor.Page<BorvLineEdit>(CAMERA_EDITOR_IDX(field))->setText(text);
    if (box >= 0)
        editor.Page<BorvCheckBox>(CAMERA_EDITOR_IDX(box))->setChecked(checked);
    QCOMPARE(page->IsLocked(), locked);
}

void tst_CamRecordPagesSim::shareQuotaByPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("locked");
    // "media" (100) is the list's first but the combo's last; "wardex" (2000) the combo's first.
    QTest::newRow("media 150") << "/volume1/media" << "150" << true;
    // Equal to the quota is still legal: 100 of 100 GB passes, 150 does not. The "wardex" rows
    // show the same 150 passing under a quota of 2000, with 2001 just over it.
    QTest::newRow("media 100") << "/volume1/media" << "100" << false;
    QTest::newRow("wardex 150") << "/volume1/wardex" << "150" << false;
    QTest::newRow("wardex 2001") << "/volume1/wardex" << "2001" << true;
    // Quota 0: no range, any five digits.
    QTest::newRow("archive 99999") << "/volume2/archive" << "99999" << false;
    QTest::newRow("none chosen") << "" << "10" << true;
}

// The size and its box are set before the share is chosen, so choosing the share has to check the
// size again against the new quota. The field's own verdict and the page's lock are then compared,
// as the other fields are legal or switched off.
void tst_CamRecordPagesSim::shareQuotaByPath()
{
    QFETCH(QString, path);
    QFETCH(QString, size);
    QFETCH(bool, locked);
    RecordingEditor editor;
    ShareFolderInfo shares;
    // The reply handler is called directly with a parsed reply, so the share list is filled
    // without a server or a sign-in.
    shares.RequestShareFolderDone(true, ShareReply(), Json::Value(), {});
    editor.SetShareFolderInfo(&shares);
    RecordEdit *page = editor.record;
    page->InitUI();
    auto *combo = editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    FillShares(combo);
    editor.Page<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->setText(QStringLiteral("5"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_POSTRECORD_TIME)->setText(QStringLiteral("10"));
    auto *field = editor.Page<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE);
    field->setText(size);
    editor.Page<BorvCheckBox>(EDITOR_IDX_KEEP_SIZE_ENABLE)->setChecked(true);
    // The spy is made after the fill, so it counts just the choice on the next line.
    QSignalSpy folderChanged(page, &RecordEdit::SigFolderChanged);
    // findData gives -1 when no item carries the path, and the combo already stands at -1, so that
    // row makes no change.
    combo->setCurrentIndex(combo->findData(path));
    if (!path.isEmpty()) {
        QCOMPARE(folderChanged.count(), 1);
        QVERIFY(editor.Label(EDITOR_IDX_RECORD_STORAGE_INFO) == nullptr ||
                page->GetEditor(EDITOR_IDX_RECORD_STORAGE_INFO) != nullptr);
    } else {
        // Nothing chosen: the field says why.
        page->SlotValidateRotateBySpace();
        QCOMPARE(field->toolTip(), QStringLiteral("Invalid entry for archive rotation size."));
    }
    QCOMPARE(page->IsLocked(), locked);
    QCOMPARE(field->IsLegal(), !locked);
}

// A size over the quota (150 against the 100 of "media") locks the page while its box is on.
// Switching the box off disables the field and releases the lock, yet the typed 150 stays in the
// field and in the exported state, so the user finds it again on switching the box back on.
void tst_CamRecordPagesSim::uncheckedSizeIsKeptButFree()
{
    RecordingEditor editor;
    ShareFolderInfo shares;
    shares.RequestShareFolderDone(true, ShareReply(), Json::Value(), {});
    editor.SetShareFolderInfo(&shares);
    RecordEdit *page = editor.record;
    page->InitUI();
    auto *combo = editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    FillShares(combo);
    editor.Page<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->setText(QStringLiteral("5"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_POSTRECORD_TIME)->setText(QStringLiteral("10"));
    auto *box = editor.Page<BorvCheckBox>(EDITOR_IDX_KEEP_SIZE_ENABLE);
    auto *field = editor.Page<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE);
    field->setText(QStringLiteral("150"));
    box->setChecked(true);
    combo->setCurrentIndex(combo->findData(QStringLiteral("/volume1/media")));
    QVERIFY(page->IsLocked());
    box->setChecked(false);
    QVERIFY(!field->isEnabled());
    QVERIFY(!page->IsLocked());
    const QHash<QString, QVariant> state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("enableRecordingKeepSize")).toBool(), false);
    QCOMPARE(state.value(QStringLiteral("recordingKeepSize")).toString(), QStringLiteral("150"));
    QCOMPARE(state.value(QStringLiteral("recordSharePath")).toString(), QStringLiteral("/volume1/media"));
}

void tst_CamRecordPagesSim::folderNamesInUse_data()
{
    // Cameras as "id:folder", a deleted one flagged "id:folder:deleted".
    QTest::addColumn<QStringList>("cameras");
    QTest::addColumn<QStringList>("deleted");
    QTest::addColumn<QStringList>("names");
    // The edited camera has id 9 in each row. Its own folder has to stay out of the set, or the
    // page would refuse the name the camera is already using.
    QTest::newRow("own folder left out") << QStringList{"9:/v/Gate", "10:/v/Dock"} << QStringList{}
                                         << QStringList{"/v/Dock"};
    QTest::newRow("deleted camera's kept") << QStringList{"10:/v/Dock"} << QStringList{"11:/v/Old"}
                                           << QStringList{"/v/Dock", "/v/Old"};
    // A deleted camera that had the edited camera's id still holds its recordings.
    QTest::newRow("deleted with own id") << QStringList{} << QStringList{"9:/v/Gate"} << QStringList{"/v/Gate"};
    // Here the camera stands in the ordinary list and carries the deleted flag itself; its folder
    // counts as in use as well.
    QTest::newRow("flagged deleted in list") << QStringList{"12:/v/X:deleted"} << QStringList{}
                                             << QStringList{"/v/X"};
    QTest::newRow("none") << QStringList{"9:/v/Gate"} << QStringList{} << QStringList{};
}

void tst_CamRecordPagesSim::folderNamesInUse()
{
    QFETCH(QStringList, cameras);
    QFETCH(QStringList, deleted);
    QFETCH(QStringList, names);
    // Splits "id:folder" with an optional third part. Just the presence of a third part marks the
    // camera as deleted; the word itself is not read. A folder with a colon in it would be cut, so
    // the rows must not use one.
    auto parse = [](const QString &row) {
        const QStringList parts = row.split(QLatin1Char(':'));
        return Camera(parts.at(0).toInt(), parts.at(1), parts.size() > 2);
    };
    BorvSrcInfo source;
    for (const QString &row : cameras)
        source.cameras << parse(row);
    for (const QString &row : deleted)
        source.deletedCameras << parse(row);
    // Sorted like the other side, so the rows may list their names in whatever order reads best.
    names.sort();
    QCOMPARE(Sorted(RecordEdit::FolderNamesInUse(source, 9)), names);
}

void tst_CamRecordPagesSim::folderFieldRefusesNameInUse_data()
{
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    QTest::newRow("same case") << "/volume1/wardex" << "Dock" << false;
    // Names are compared without regard to case: "dOCK" collides with the stored "Dock".
    QTest::newRow("other case") << "/volume1/wardex" << "dOCK" << false;
    // What is in use is the whole path, share and name together. "Dock" is taken under "wardex",
    // but "/volume2/archive/Dock" is not in the set, so the same name is free there.
    QTest::newRow("other share") << "/volume2/archive" << "Dock" << true;
    QTest::newRow("free name") << "/volume1/wardex" << "Yard" << true;
}

void tst_CamRecordPagesSim::folderFieldRefusesNameInUse()
{
    QFETCH(QString, share);
    QFETCH(QString, name);
    QFETCH(bool, legal);
    RecordingEditor editor;
    RecordEdit *page = editor.record;
    page->InitUI();
    auto *combo = editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    FillShares(combo);
    // The names arrive as full paths and not as bare folder names; the page has to join the chosen
    // share and the typed name to compare them.
    page->SetFolderNamesInUse({QStringLiteral("/volume1/wardex/Dock"), QStringLiteral("/volume2/archive/Gate")});
    // The check follows the share chosen after the names arrived.
    combo->setCurrentIndex(combo->findData(share));
    auto *field = editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER);
    // An unchecked folder name is not judged, as the lock test shows for a blank one, so the box
    // is on before the name is checked.
    editor.Page<BorvCheckBox>(EDITOR_IDX_RECORD_FOLDER_ENABLE)->setChecked(true);
    field->setText(name);
    // Validate gives a reason code; it is reduced to legal or not here, and the tool tip below
    // tells which reason it was.
    QCOMPARE(field->Validate() == REASON_NONE, legal);
    if (!legal)
        QCOMPARE(field->toolTip(), QStringLiteral("This name has been used. Please enter another one."));
}

void tst_CamRecordPagesSim::recordStateAndDirty()
{
    RecordingEditor editor;
    RecordEdit *page = editor.record;
    page->InitUI();
    FillShares(editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE));
    // Row 1 is "archive" in the order of FillShares. The export further down must give that row's
    // path, so the state is taken from the item's data and not from its text.
    editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->setCurrentIndex(1);
    editor.Page<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->setText(QStringLiteral("7"));
    editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->setText(QStringLiteral("Gate"));
    // Sets the baseline that IsDirty compares with. It comes after the fill, so the filled values
    // themselves do not count as changes.
    page->SaveOriginalState();
    QVERIFY(!page->IsDirty());
    const QHash<QString, QVariant> state = page->ExportState();
    // Counting the entries catches a setting that is added to or dropped from the export, which
    // the checks of single keys would miss.
    QCOMPARE(state.size(), 11);
    QCOMPARE(state.value(QStringLiteral("preRecordTime")).toString(), QStringLiteral("7"));
    QCOMPARE(state.value(QStringLiteral("recordSharePath")).toString(), QStringLiteral("/volume2/archive"));
    // The stored type is tested and not just the value, because toBool would also convert a number
    // or a text without complaint.
    QCOMPARE(state.value(QStringLiteral("enableSetRecordFolder")).type(), QVariant::Bool);
    // A change made and undone leaves the page clean.
    editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->setText(QStringLiteral("Yard"));
    // Dirty is a comparison of the present values with the saved ones and not a flag set at the
    // first edit: "Yard" makes the page dirty, and typing "Gate" again clears it.
    QVERIFY(page->IsDirty());
    editor.Page<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->setText(QStringLiteral("Gate"));
    QVERIFY(!page->IsDirty());
    editor.Page<BorvCheckBox>(EDITOR_IDX_KEEP_DAYS_ENABLE)->setChecked(true);
    QVERIFY(page->IsDirty());
    QVERIFY(editor.Page<BorvLineEdit>(EDITOR_IDX_KEEP_DAYS)->isEnabled());
}

// Before it is built, a page answers questions without building itself: no field, nothing dirty,
// and hiding a field is a call without effect. The exception is IsLocked, which needs real fields
// to judge and so builds them.
void tst_CamRecordPagesSim::unbuiltPageIsInert()
{
    RecordingEditor editor;
    RecordEdit *page = editor.record;
    QCOMPARE(page->GetEditor(EDITOR_IDX_PRERECORD_TIME), nullptr);
    page->SetEditorVisible(EDITOR_IDX_PRERECORD_TIME, false);
    QVERIFY(!page->IsDirty());
    // None of the three calls above may have built the page.
    QVERIFY(!page->IsUIInited());
    // A lock question builds it: blank times are not legal.
    QSignalSpy built(page, &RecordEdit::SigUIInited);
    QVERIFY(page->IsLocked());
    QCOMPARE(built.count(), 1);
    JournalCapture journal;
    // The number has no field on this page. Asking for it gives null and leaves a line in the
    // journal instead of failing.
    QCOMPARE(page->GetEditor(CAMERA_EDITOR_IDX(52)), nullptr);
    QVERIFY(journal.Contains(QStringLiteral("request index '52' unhandled in record edit")));
}

// ---- Space estimate --------------------------------------------------------------------------

void tst_CamRecordPagesSim::estimateMissingField_data()
{
    // A row removes one field, and the estimate has to stop with that field's own code and journal
    // line. The codes run from -2 to -15; -1 stands for no editor at all and is checked in the
    // test itself. Code and line tell a maintainer which field was missing.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    QTest::newRow("record stream") << int(EDITOR_IDX_STREAM_HIGH_QUALITY) << -2 << "Record stream combo box is null";
    QTest::newRow("address") << int(EDITOR_IDX_IP) << -3 << "Ip line edit is null";
    QTest::newRow("port") << int(EDITOR_IDX_PORT) << -4 << "Port line edit is null";
    QTest::newRow("vendor") << int(EDITOR_IDX_BRAND) << -5 << "Vendor combo box is null";
    QTest::newRow("model") << int(EDITOR_IDX_MODEL) << -6 << "Model combo box is null";
    QTest::newRow("video format") << int(EDITOR_IDX_VIDEO_FORMAT) << -7 << "Video format combo box is null";
    QTest::newRow("source path") << int(EDITOR_IDX_SOURCE_PATH) << -8 << "Source path line edit is null";
    QTest::newRow("user") << int(EDITOR_IDX_USER) << -9 << "User line edit is null";
    QTest::newRow("password") << int(EDITOR_IDX_PASSWORD) << -10 << "Password line edit is null";
    QTest::newRow("fps") << int(EDITOR_IDX_STREAM_FPS) << -11 << "Fps combobox is null";
    QTest::newRow("resolution") << int(EDITOR_IDX_STREAM_RESOLUTION) << -12 << "Resolution combo box is null";
    QTest::newRow("quality") << int(EDITOR_IDX_STREAM_QUALITY) << -13 << "Vbr quality combo box is null";
    QTest::newRow("rtsp") << int(EDITOR_IDX_TRANSPORT_PROTOCOL) << -14 << "Rtsp protocol combo box is null";
    QTest::newRow("channel") << int(EDITOR_IDX_CHANNEL) << -15 << "Channel combo box is null";
}

void tst_CamRecordPagesSim::estimateMissingField()
{
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(QString, line);
    FakeCameraEdit editor;
    FillDevice(editor, QStringLiteral("Korvix"));
    // The removal follows a complete fill, so the removed field is the one thing that can stop the
    // estimate.
    editor.RemoveEditor(CAMERA_EDITOR_IDX(index));
    SpaceEstimater estimater;
    QSignalSpy before(&estimater, &SpaceEstimater::SigBeforeEstimate);
    QSignalSpy failed(&estimater, &SpaceEstimater::SigEstimateFailed);
    JournalCapture journal;
    // Tried before an editor is set, which is the case with code -1.
    QCOMPARE(estimater.PerformEstimate(), -1);
    estimater.SetCameraEdit(&editor);
    QCOMPARE(estimater.PerformEstimate(), code);
    QVERIFY(journal.Contains(line));
    QVERIFY(!estimater.IsPending());
    // Estimate wraps PerformEstimate and adds the signals. The two direct calls above failed
    // without a signal, so one count in each spy shows that this call alone sent both, with an
    // empty text as the failure message.
    estimater.Estimate();
    QCOMPARE(before.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QString());
}

void tst_CamRecordPagesSim::estimateReplies_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("message");
    QTest::newRow("value") << true << R"({"result":0,"evalValue":"12428"})" << true << "";
    QTest::newRow("zero") << true << R"({"result":0,"evalValue":"0"})" << true << "";
    QTest::newRow("host") << true << R"({"result":4})" << false
                          << "Failed to connect the camera. Please check the following settings of the camera: IP "
                             "address, hostname, port number.";
    QTest::newRow("auth") << true << R"({"result":6})" << false
                          << "Authorization failed. Please check your username and password.";
    QTest::newRow("multipart") << true << R"({"result":7})" << false << "Invalid image format.";
    QTest::newRow("mjpeg") << true << R"({"result":8})" << false << "Invalid image format.";
    QTest::newRow("novideo") << true << R"({"result":15})" << false
                             << "Failed to get video stream. Please reboot your camera. If your camera still fails "
                                "to work properly, please contact its manufacturer.";
    // A code without a text of its own falls back to the general message.
    QTest::newRow("other kind") << true << R"({"result":99})" << false << "Camera test failed.";
    // This and the next three rows are replies that report success but carry no usable value: a
    // word, a number instead of a text, a negative value, nothing. They count as failures with an
    // empty message, which the page replaces by a general text.
    QTest::newRow("word") << true << R"({"result":0,"evalValue":"lots"})" << false << "";
    QTest::newRow("number, not text") << true << R"({"result":0,"evalValue":12428})" << false << "";
    QTest::newRow("negative") << true << R"({"result":0,"evalValue":"-5"})" << false << "";
    QTest::newRow("missing value") << true << R"({"result":0})" << false << "";
    // A result that is not a number is not read as an error code: "4" as text does not mean the
    // connection failure that 4 means, and the value 10 is accepted.
    QTest::newRow("result of another type") << true << R"({"result":"4","evalValue":"10"})" << true << "";
    // The star is a mark for the test and stands for some text that is not empty, whatever its
    // wording.
    QTest::newRow("request failed") << false << R"({"error":{"code":117}})" << false << "*";
}

void tst_CamRecordPagesSim::estimateReplies()
{
    QFETCH(bool, ok);
    QFETCH(QString, reply);
    QFETCH(bool, success);
    QFETCH(QString, message);
    SpaceEstimater estimater;
    QSignalSpy succeeded(&estimater, &SpaceEstimater::SigEstimateSuccess);
    QSignalSpy failed(&estimater, &SpaceEstimater::SigEstimateFailed);
    // Calls the reply handler directly, so the replies can be judged without a server. Exactly one
    // of the two signals has to follow.
    estimater.EstimateCgiCallback(ok, TestSupport::ParseJsonOk(reply), Json::Value(), {});
    QCOMPARE(succeeded.count(), success ? 1 : 0);
    QCOMPARE(failed.count(), success ? 0 : 1);
    if (!success && message == QLatin1String("*"))
        QVERIFY(!failed.first().first().toString().isEmpty());
    else if (!success)
        QCOMPARE(failed.first().first().toString(), message);
}

// The expected texts fit value * 86400 / 2^30, rounded up. 12427 gives 1073692800 bytes a day,
// just below 2^30 = 1073741824, and so 1 GB; 12428 gives 1073779200, just above it, and so 2 GB.
// Rounding up also makes 1 byte count as 1 GB, while 0 stays 0.
void tst_CamRecordPagesSim::gigabytesPerDay_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << "0" << "Space usage per day: 0 (GB)";
    QTest::newRow("1 byte") << "1" << "Space usage per day: 1 (GB)";
    QTest::newRow("12427") << "12427" << "Space usage per day: 1 (GB)";
    QTest::newRow("12428") << "12428" << "Space usage per day: 2 (GB)";
    // 2^30 / 86400 * 3 exactly: already whole.
    QTest::newRow("whole") << "37282" << "Space usage per day: 3 (GB)";
    // 2^32 does not fit into 32 bits, where it would be cut to 0. The expected figure is 4 * 86400
    // = 345600, so the value has to be read and multiplied in a wider type.
    QTest::newRow("beyond int") << "4294967296" << "Space usage per day: 345600 (GB)";
}

void tst_CamRecordPagesSim::gigabytesPerDay()
{
    QFETCH(QString, value);
    QFETCH(QString, text);
    SpaceEstimater estimater;
    Json::Value reply(Json::objectValue);
    reply["result"] = 0;
    // Sent as text, because a plain JSON number is refused, as the reply test shows.
    reply["evalValue"] = value.toStdString();
    estimater.EstimateCgiCallback(true, reply, Json::Value(), {});
    QCOMPARE(estimater.GetEstimateResult(), text);
}

void tst_CamRecordPagesSim::estimateAgainstSimulator_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("crvId");
    QTest::newRow("host camera") << "Korvix" << "/live/ch1" << 0;
    QTest::newRow("empty path") << "Korvix" << "" << 0;
    // The odd capitals make sure that the vendor is recognised without regard to case.
    QTest::newRow("cloud camera") << "nETATMO" << "" << 0;
    // A camera on a recording server: the id has to be passed on with the request, and the rest is
    // expected to be the same as for the host camera.
    QTest::newRow("recording server") << "Korvix" << "/live/ch1" << 3;
}

// Runs the whole way from the filled fields through sign-in and request to the result, then asks
// the simulator what it received. That shows both what was sent and in which form, in particular
// that the password was not among the plain parameters.
void tst_CamRecordPagesSim::estimateAgainstSimulator()
{
    QFETCH(QString, vendor);
    QFETCH(QString, path);
    QFETCH(int, crvId);
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    FakeCameraEdit editor;
    FillDevice(editor, vendor);
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(path);
    editor.SetCrvId(crvId);
    // Started before the estimate, because the parameters are written to the journal while the
    // request is being prepared.
    JournalCapture journal;
    SpaceEstimater estimater;
    estimater.SetCameraEdit(&editor);
    QSignalSpy succeeded(&estimater, &SpaceEstimater::SigEstimateSuccess);
    estimater.Estimate();
    // The request is asynchronous: it is pending as soon as Estimate returns, and the answer is
    // handled once the wait below runs the event loop.
    QVERIFY(estimater.IsPending());
    QVERIFY(succeeded.wait(kWaitMs));
    QVERIFY(!estimater.IsPending());
    QCOMPARE(estimater.GetEstimateResult(), QStringLiteral("Space usage per day: 2 (GB)"));

    // The simulator keeps a log of estimate calls. Reset emptied it at the start, so the one entry
    // expected is this test's.
    const Json::Value calls = m_sim.Control("GET", QStringLiteral("/__sim/voleval"))["data"]["calls"];
    QCOMPARE(int(calls.size()), 1);
    const Json::Value &call = calls[0];
    QCOMPARE(call["crvId"].asInt(), crvId);
    // The password has to arrive intact as well as hidden: the simulator reports that it matches,
    // names it as an encrypted field, and must not have it among the plain parameters.
    QVERIFY(call["passwordMatched"].asBool());
    QCOMPARE(QString::fromStdString(call["encrypted"][0].asString()), QStringLiteral("camPassWord"));
    const Json::Value &params = call["params"];
    QVERIFY(!params.isMember("camPassWord"));
    // For this vendor the estimate sends the client id and secret, joined by a comma, in place of
    // the address, and port 443 in place of the one typed. The address and port fields are filled
    // in these rows too, so the test notices if they are used after all.
    const bool cloud = vendor.compare(QLatin1String("netatmo"), Qt::CaseInsensitive) == 0;
    QCOMPARE(QString::fromStdString(params["camIP"].asString()),
             cloud ? QStringLiteral("client-7,cloud-secret") : QStringLiteral("10.0.0.9"));
    QCOMPARE(QString::fromStdString(params["camPort"].asString()),
             cloud ? QStringLiteral("443") : QStringLiteral("8080"));
    QCOMPARE(QString::fromStdString(params["camSourcePath"].asString()), path);
    QCOMPARE(QString::fromStdString(params["camDevice"].asString()), vendor + QStringLiteral(" KX-320"));
    QCOMPARE(QString::fromStdString(params["camFps"].asString()), QStringLiteral("15"));
    QCOMPARE(QString::fromStdString(params["camResolution"].asString()), QStringLiteral("1280x720"));
    QCOMPARE(QString::fromStdString(params["camQuality"].asString()), QStringLiteral("3"));
    // The shown text "TCP" is mapped to the number 2 before it is sent.
    QCOMPARE(params["camRtspProtocol"].asInt(), 2);
    QCOMPARE(params["camId"].asInt(), 9);
    // Neither secret reaches the journal.
    const QString lines = journal.Lines().join(QLatin1Char('\n'));
    // The line with the parameters must be in the journal. Without this check the two below would
    // also pass if nothing had been written at all.
    QVERIFY(lines.contains(QStringLiteral("Space estimation params")));
    QVERIFY(!lines.contains(QStringLiteral("estimate-secret")));
    QVERIFY(!lines.contains(QStringLiteral("cloud-secret")));
}

void tst_CamRecordPagesSim::estimateFailuresShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::newRow("auth") << R"({"result":6})" << "Authorization failed. Please check your username and password.";
    // The estimate reports this kind of failure with an empty message; the page has to fill in a
    // general sentence, so the user does not get a blank box.
    QTest::newRow("word") << R"({"evalValue":"many"})" << "The operation failed.";
    // An empty text means that the wording is not compared; a box still has to appear.
    QTest::newRow("request failed") << R"({"fail":117})" << "";
}

void tst_CamRecordPagesSim::estimateFailuresShown()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    // Posted after Reset, so that the chosen answer is in place for the estimate that follows.
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/voleval"), TestSupport::ParseJsonOk(control))["success"]
                .asBool());
    RecordingEditor editor;
    FillDevice(editor, QStringLiteral("Korvix"));
    editor.show();
    RecordEdit *page = editor.record;
    page->InitUI();
    auto *button = editor.Page<BorvButton>(EDITOR_IDX_ESTIMATE_SPACE);
    // Starts the estimate at once. A click on the button would first ask the user, which
    // estimateAnsweredNo covers.
    page->SlotSpaceEstimate();
    // The button stays off while the request runs, so a second one cannot be started, and it comes
    // back with the answer, also when that answer is a failure.
    QVERIFY(!button->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QVERIFY(page->GetEstimateLabel()->isHidden());
    QTRY_COMPARE_WITH_TIMEOUT(ShownBoxes().size(), 1, kWaitMs);
    if (!text.isEmpty())
        QVERIFY2(ShownBoxes().first()->GetMsgLabel()->text().contains(text),
                 qPrintable(ShownBoxes().first()->GetMsgLabel()->text()));
}

// Goes through the three ways out of the question the button asks: No, closing it without an
// answer, and Yes. The button is off from the click on, so each way has to switch it on again, and
// just Yes may send a request.
void tst_CamRecordPagesSim::estimateAnsweredNo()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    RecordingEditor editor;
    FillDevice(editor, QStringLiteral("Korvix"));
    editor.show();
    RecordEdit *page = editor.record;
    page->InitUI();
    auto *button = editor.Page<BorvButton>(EDITOR_IDX_ESTIMATE_SPACE);
    button->click();
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ShownBoxes().size(), 1, kWaitMs);
    QVERIFY(ShownBoxes().first()->GetMsgLabel()->text().contains(QStringLiteral("Are you sure")));
    // Emitting the box's signal stands in for a click on its button. The answer takes effect
    // directly, so the next line can check the button without waiting.
    emit ShownBoxes().first()->SigNoClicked();
    QVERIFY(button->isEnabled());
    QVERIFY(!page->GetSpaceEstimater()->IsPending());
    // Asked of the simulator and not of the page: no request may have reached the server.
    QCOMPARE(int(m_sim.Control("GET", QStringLiteral("/__sim/voleval"))["data"]["calls"].size()), 0);

    // A question closed without an answer leaves the button usable.
    DropMsgBoxes();
    button->click();
    QVERIFY(!button->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ShownBoxes().size(), 1, kWaitMs);
    DropMsgBoxes();
    // No answer signal comes in this case, so the button may recover a little later, when the
    // closing of the box has been handled; hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kWaitMs);
    QCOMPARE(int(m_sim.Control("GET", QStringLiteral("/__sim/voleval"))["data"]["calls"].size()), 0);

    // Yes sends it and shows the result.
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(ShownBoxes().size(), 1, kWaitMs);
    emit ShownBoxes().first()->SigYesClicked();
    QTRY_VERIFY_WITH_TIMEOUT(page->GetEstimateLabel()->isVisibleTo(page), kWaitMs);
    QCOMPARE(page->GetEstimateLabel()->text(), QStringLiteral("Space usage per day: 2 (GB)"));
    QVERIFY(button->isEnabled());
}

// Resetting the page while an estimate runs has to end the request, free the button and keep
// silent. The request is made to hang, so a reply cannot arrive and end it by chance.
void tst_CamRecordPagesSim::estimateAbortedByReset()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    RecordingEditor editor;
    FillDevice(editor, QStringLiteral("Korvix"));
    RecordEdit *page = editor.record;
    page->InitUI();
    SpaceEstimater *estimater = page->GetSpaceEstimater();
    QSignalSpy succeeded(estimater, &SpaceEstimater::SigEstimateSuccess);
    QSignalSpy failed(estimater, &SpaceEstimater::SigEstimateFailed);
    // Abort with nothing pending does nothing.
    QSignalSpy aborted(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqAborted);
    QSignalSpy removed(BorvWebApiMgr::GetInstance(), &BorvWebApiMgr::SigReqRemoved);
    estimater->Abort();
    QCOMPARE(aborted.count() + removed.count(), 0);
    // The first estimate is never answered: only the abort ends it.
    Json::Value hang;
    hang["match"]["api"] = "BORV.Vantory.Camera.VolEval";
    hang["match"]["method"] = "CamVolEval";
    hang["hang"] = true;
    QVERIFY(m_sim.Script(hang));
    page->SlotSpaceEstimate();
    QVERIFY(estimater->IsPending());
    page->Reset();
    // Checked without a wait: the estimate stops being pending inside Reset, while the manager's
    // signal may follow later.
    QVERIFY(!estimater->IsPending());
    // The request that never answers ends with the abort.
    QTRY_VERIFY_WITH_TIMEOUT(aborted.count() + removed.count() >= 1, kWaitMs);
    QVERIFY(editor.Page<BorvButton>(EDITOR_IDX_ESTIMATE_SPACE)->isEnabled());
    // Aborted: no signal follows, the page is ready for the next estimate.
    QCOMPARE(succeeded.count() + failed.count(), 0);
    QVERIFY(page->GetEstimateLabel()->isHidden());
}

// The estimate is offered as long as vendor and model in the fields are those of the saved camera.
// Choosing another vendor switches the button off and hides an earlier result; going back to the
// saved one switches it on again.
void tst_CamRecordPagesSim::estimateOnlyForSavedModel()
{
    QVERIFY(m_sim.Reset());
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    CamInfo camera;
    // Made before Refresh, so the signal cannot be missed.
    QSignalSpy loaded(&camera, &CamInfo::SigCamInfoRefresh);
    camera.SetCamId(22);
    camera.Refresh(true);
    QVERIFY(loaded.wait(kWaitMs));
    RecordingEditor editor;
    editor.SetCamInfo(&camera);
    RecordEdit *page = editor.record;
    page->InitUI();
    const QString vendor = camera.GetCamDeviceInfo().vendor;
    const QString model = camera.GetCamDeviceInfo().model;
    // The saved vendor is added first and so becomes the current item; "Other" is there to switch
    // to as row 1.
    editor.Combo(EDITOR_IDX_BRAND)->addItem(vendor, vendor);
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("Other"), QStringLiteral("Other"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(model, model);
    auto *button = editor.Page<BorvButton>(EDITOR_IDX_ESTIMATE_SPACE);
    // The test calls the slot itself after each change of the fields, so it does not depend on how
    // an editor connects them.
    page->SlotUpdateSpaceEstimateEnable();
    QVERIFY(button->isEnabled());
    editor.Combo(EDITOR_IDX_BRAND)->setCurrentIndex(1);
    page->SlotUpdateSpaceEstimateEnable();
    QVERIFY(!button->isEnabled());
    QVERIFY(page->GetEstimateLabel()->isHidden());
    editor.Combo(EDITOR_IDX_BRAND)->setCurrentIndex(0);
    page->SlotUpdateSpaceEstimateEnable();
    QVERIFY(button->isEnabled());
}

// ---- Record profile page ---------------------------------------------------------------------

void tst_CamRecordPagesSim::eventMenuExport_data()
{
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QList<int>>("set");
    // The positions of the events offered when there are no applications: 11 of them, with gaps,
    // because an event's id is also its place in the exported text.
    const QList<int> fixed{0, 1, 2, 3, 14, 15, 16, 17, 21, 22, 23};
    QTest::newRow("all shown") << QList<int>{} << fixed;
    QTest::newRow("intercom hidden") << QList<int>{16, 17, 21, 22, 23} << QList<int>{0, 1, 2, 3, 14, 15};
    QTest::newRow("PIR and inputs hidden") << QList<int>{14, 3, 15}
                                           << QList<int>{0, 1, 2, 16, 17, 21, 22, 23};
}

void tst_CamRecordPagesSim::eventMenuExport()
{
    QFETCH(QList<int>, hidden);
    QFETCH(QList<int>, set);
    BorvTriggerButton trigger;
    RecordEventMenu menu(&trigger, {}, QString());
    QVERIFY(menu.IsAllEvent());
    QCOMPARE(trigger.text(), QStringLiteral("All Detections"));
    for (int id : hidden)
        menu.HideEvent(RECORD_EVENT_ID(id));
    // The text has a fixed length of 80 characters, one per position. The loop compares each of
    // them, so a 1 on a position without an event is noticed as well.
    const QString text = menu.Export();
    QCOMPARE(text.size(), 80);
    for (int pos = 0; pos < 80; ++pos)
        QCOMPARE(text.at(pos), set.contains(pos) ? QLatin1Char('1') : QLatin1Char('0'));
    // Hidden entries stay checked although they are not exported.
    for (const RecordEventCheck *check : menu.GetEvents())
        QVERIFY(check->isChecked());
}

void tst_CamRecordPagesSim::eventMenuImportAndSummary_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("hidden");
    QTest::addColumn<QString>("summary");
    const QList<int> others{14, 15, 16, 17, 21, 22, 23};
    // The last 1 stands on position 6, which has no event in this menu. It is ignored, and the
    // summary names the four others.
    QTest::newRow("four of many") << "1111001" << QList<int>{}
                                  << "Motion Detection,Tampering Detection,Audio Detection,Digital Input";
    // The same text with the other seven events hidden: the four chosen are then all that can be
    // seen, and the summary says so instead of listing them.
    QTest::newRow("four of four") << "1111001" << others << "All Detections";
    QTest::newRow("intercom") << "00000000000000000100" << QList<int>{} << "Intercom - Door Access Detection";
    QTest::newRow("nothing") << "" << QList<int>{} << "All Detections";
}

void tst_CamRecordPagesSim::eventMenuImportAndSummary()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, hidden);
    QFETCH(QString, summary);
    BorvTriggerButton trigger;
    RecordEventMenu menu(&trigger, {}, QString());
    // Hidden before the import, as the summary depends on which events are shown.
    for (int id : hidden)
        menu.HideEvent(RECORD_EVENT_ID(id));
    menu.ImportString(text);
    QCOMPARE(trigger.text(), summary);
    // An empty choice is all events again.
    if (text.isEmpty())
        QVERIFY(menu.IsAllEvent());
}

// Applications take positions 64 plus their index, behind the fixed events. The test covers which
// ones are offered, under what name, where they end up in the export and how a short text is read
// back.
void tst_CamRecordPagesSim::eventMenuApplications()
{
    AcapAppInfo vmd;
    vmd.idx = 4;
    vmd.application = QStringLiteral("VMD4");
    vmd.asEvent = true;
    AcapAppInfo count;
    count.idx = 2;
    count.application = QStringLiteral("Counter");
    count.asEvent = true;
    AcapAppInfo guard;
    guard.idx = 5;
    guard.application = QStringLiteral("Guard");
    guard.asEvent = true;
    // Indexes 0 to 15 fit into the 80 characters; 16 would be position 80, one past the end.
    AcapAppInfo far;
    far.idx = 16;
    far.application = QStringLiteral("Far");
    far.asEvent = true;
    // Its asEvent is left at the default, unlike the others, and the menu must not offer it.
    AcapAppInfo silent;
    silent.idx = 6;
    silent.application = QStringLiteral("Silent");
    BorvTriggerButton trigger;
    // Started before the menu is made, since the line about index 16 is written while the entries
    // are built.
    JournalCapture journal;
    RecordEventMenu menu(&trigger, {far, count, vmd, guard, silent}, QStringLiteral("AXIS"));
    QStringList texts;
    for (const RecordEventCheck *check : menu.GetEvents())
        texts << check->GetCompleteText();
    // With this vendor the VMD application gets a name of its own and stands near the top, while
    // the other applications follow at the end under a common prefix.
    QCOMPARE(texts.at(1), QStringLiteral("ACAP VMD"));
    QCOMPARE(texts.mid(texts.size() - 2),
             (QStringList{QStringLiteral("Advanced Event - Counter"), QStringLiteral("Advanced Event - Guard")}));
    // Index 16 has no place in the text: it is never offered, and said so once.
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("Far")));
    QVERIFY(!texts.join(QLatin1Char('|')).contains(QStringLiteral("Silent")));
    QVERIFY(journal.Contains(QStringLiteral("Application index '16' has no event position")));
    const QString text = menu.Export();
    // Counter (2), the VMD (4) and Guard (5) at 64 plus their indexes.
    QCOMPARE(text.mid(64), QStringLiteral("0010110000000000"));
    // A text that ends before the later positions: they read as not chosen.
    menu.ImportString(text.left(66) + QStringLiteral("1"));
    QCOMPARE(menu.Export().mid(64), QStringLiteral("0010000000000000"));
    QCOMPARE(menu.Export().left(64), text.left(64));
}

void tst_CamRecordPagesSim::profilePageDefaultsAndDirty()
{
    RecordingEditor editor;
    RecordProfileEdit *page = editor.profile;
    QCOMPARE(page->GetEditor(EDITOR_IDX_CONTINUOUS_PROFILE), nullptr);
    QVERIFY(!page->IsDirty());
    // An export needs the fields and leaves the page built, so the defaults can be read without
    // showing it.
    QHash<QString, QVariant> state = page->ExportState();
    QVERIFY(page->IsUiInited());
    for (const char *key : {"continuousProfile", "motionDetectionProfile", "customize1Profile", "customize2Profile",
                            "switchProfile"})
        QCOMPARE(state.value(QString::fromLatin1(key)).toInt(), 1);
    QCOMPARE(state.value(QStringLiteral("advContMinDuration")).toInt(), 10);
    QCOMPARE(state.value(QStringLiteral("blEnableAdvnaceRecord")).toBool(), false);
    // The 11 fixed events, the same number as in eventMenuExport: with nothing loaded they are all
    // chosen.
    QCOMPARE(state.value(QStringLiteral("eventDetect")).toString().count(QLatin1Char('1')), 11);
    auto *keep = editor.Page<BorvRadioButton>(EDITOR_IDX_ADVANCE_RECORD_DISABLE);
    auto *on = editor.Page<BorvRadioButton>(EDITOR_IDX_ADVANCE_RECORD_ENABLE);
    // Neither choice is made until a camera is filled in, and the settings that belong to
    // switching are off until then.
    QVERIFY(!keep->isChecked() && !on->isChecked());
    QVERIFY(!page->GetTriggerButton()->isEnabled());

    // One of the two is chosen before the baseline is saved, so the page starts from a state a
    // saved camera would have.
    keep->setChecked(true);
    page->SaveOriginalState();
    QVERIFY(!page->IsDirty());
    // While the profile is kept, the switch settings do not count.
    editor.Page<BorvComboBox>(EDITOR_IDX_ADVANCE_RECORD_PROFILE)->setCurrentIndex(0);
    auto *menu = qobject_cast<RecordEventMenu *>(page->GetEditor(EDITOR_IDX_ADVANCE_RECORD_EVENT));
    QVERIFY(menu);
    menu->ImportString(QStringLiteral("1"));
    QVERIFY(!page->IsDirty());
    // The changes made above now count. They were kept in the fields all along, as the export
    // below shows with switchProfile 0 and a single chosen event.
    on->setChecked(true);
    QVERIFY(page->IsDirty());
    QVERIFY(page->GetTriggerButton()->isEnabled());
    QVERIFY(editor.Page<BorvComboBox>(EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION)->isEnabled());
    editor.Page<BorvComboBox>(EDITOR_IDX_CUSTOM2_PROFILE)->setCurrentIndex(2);
    state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("customize2Profile")).toInt(), 2);
    QCOMPARE(state.value(QStringLiteral("switchProfile")).toInt(), 0);
    QCOMPARE(state.value(QStringLiteral("eventDetect")).toString(),
             QStringLiteral("1") + QString(79, QLatin1Char('0')));
    JournalCapture journal;
    QCOMPARE(page->GetEditor(CAMERA_EDITOR_IDX(63)), nullptr);
    QVERIFY(journal.Contains(QStringLiteral("Index '63' unhandled in record profile edit")));
}

// ---- The Edit Camera window -------------------------------------------------------------------

void tst_CamRecordPagesSim::windowFillsRecordingPages()
{
    QVERIFY(m_sim.Reset());
    // The stores are emptied together with the simulator and before the sign-in, so the window
    // cannot be filled from what an earlier test loaded.
    GlobalStore::Reset();
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    // Opens the window for one camera and returns when it has been filled or the wait has run out.
    // The result is a QPointer, so a window that has been destroyed reads as null and the caller's
    // check catches it.
    auto open = [](int camId) {
        QPointer<FullCameraEdit> editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
        QSignalSpy refreshed(editor.data(), &FullCameraEdit::SigRefresh);
        editor->InitUi();
        editor->SetCamId(camId);
        editor->SetCrvId(0);
        editor->Refresh();
        editor->resize(1000, 700);
        editor->show();
        // The signal may have come before this line. Waiting regardless would then wait for a
        // second one until the time runs out.
        if (refreshed.isEmpty())
            refreshed.wait(kWaitMs);
        return editor;
    };
    QPointer<FullCameraEdit> editor = open(22);
    QVERIFY(editor);
    editor->GetLeftTabWidget()->SwitchTab(editor->GetRecordTabWidget());
    RecordEdit *record = editor->GetRecordEdit();
    // The page is built when its tab is shown, and its fields exist from then on; they must not be
    // fetched earlier.
    QTRY_VERIFY_WITH_TIMEOUT(record->IsUIInited(), kWaitMs);
    auto *folder = record->GetEditor<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER);
    auto *share = record->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    QCOMPARE(record->GetEditor<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->text(), QStringLiteral("7"));
    QCOMPARE(record->GetEditor<BorvLineEdit>(EDITOR_IDX_POSTRECORD_TIME)->text(), QStringLiteral("12"));
    QCOMPARE(folder->text(), QStringLiteral("Dock gate archive"));
    QCOMPARE(record->GetEditor<BorvLineEdit>(EDITOR_IDX_KEEP_DAYS)->text(), QStringLiteral("14"));
    // The share list comes with a reply of its own, so the saved share may be selected later than
    // the other fields are filled. The checks for dirty and locked stand after it for that reason.
    QTRY_COMPARE_WITH_TIMEOUT(share->currentData().toString(), QStringLiteral("/volume2/archive"), kWaitMs);
    QVERIFY(!record->IsDirty());
    QVERIFY(!record->IsLocked());
    // The saved camera's vendor and model: the estimate is offered.
    QVERIFY(record->GetEditor<BorvButton>(EDITOR_IDX_ESTIMATE_SPACE)->isEnabled());

    // Each of the two other pages is brought to the front and waited for in the same way before
    // its state is read.
    editor->GetRecordTabWidget()->setCurrentWidget(editor->GetRecAdvEdit());
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetRecAdvEdit()->IsUiInited(), kWaitMs);
    QHash<QString, QVariant> advanced = editor->GetRecAdvEdit()->ExportState();
    QCOMPARE(advanced.value(QStringLiteral("blDisableRec")).toBool(), true);
    QCOMPARE(advanced.value(QStringLiteral("recordTime")).toString(), QStringLiteral("60"));
    QVERIFY(!editor->GetRecAdvEdit()->IsDirty());
    editor->GetRecordTabWidget()->setCurrentWidget(editor->GetRecordProfileEdit());
    QTRY_VERIFY_WITH_TIMEOUT(editor->GetRecordProfileEdit()->IsUiInited(), kWaitMs);
    QHash<QString, QVariant> profile = editor->GetRecordProfileEdit()->ExportState();
    QCOMPARE(profile.value(QStringLiteral("customize1Profile")).toInt(), 2);
    // The advanced continuous recording from the saved camera: no switching, its fields off.
    RecordProfileEdit *profilePage = editor->GetRecordProfileEdit();
    auto field = [profilePage](CAMERA_EDITOR_IDX index) { return profilePage->GetEditor(index); };
    QVERIFY(qobject_cast<BorvRadioButton *>(field(EDITOR_IDX_ADVANCE_RECORD_DISABLE))->isChecked());
    QVERIFY(!qobject_cast<BorvRadioButton *>(field(EDITOR_IDX_ADVANCE_RECORD_ENABLE))->isChecked());
    QVERIFY(!field(EDITOR_IDX_ADVANCE_RECORD_PROFILE)->isEnabled());
    QVERIFY(!profilePage->IsDirty());

    // An edit shows in the state and the page's dirty flag.
    editor->GetRecordTabWidget()->setCurrentWidget(record);
    folder->setText(QStringLiteral("Dock gate new"));
    QVERIFY(record->IsDirty());
    QCOMPARE(record->ExportState().value(QStringLiteral("recordFolder")).toString(), QStringLiteral("Dock gate new"));
    editor->close();
    // After close the pointer may already be null, and deleting null does nothing.
    delete editor;

    // The stored record changes: the next window shows it.
    Json::Value changed = TestSupport::ParseJsonOk(R"({"camera":{"id":22,"name":"Dock gate","vendor":"Korvix",
        "model":"KX-320","ownerCrvId":0,"camIdOnRecServer":22,"camStatus":1,"blDisableRec":false,
        "detailInfo":{"camVideoType":"H.264","camIsSetRecFolder":true,"camFolder":"Dock gate new",
        "camIsSetEvtPrefix":false,"camPrefix":"","camIsRotByDate":false,"camRotByDate":30,
        "camIsRotBySpace":true,"camRotBySpace":40,"camRecTime":120,"camPreRecTime":9,"camPostRecTime":15,
        "camRecSharePath":"/volume1/wardex","profileSettingList":"1,1,1,1,1,1,1,1,1,1,1,0"}}})");
    QVERIFY(m_sim.Control("POST", QStringLiteral("/__sim/camdetail"), changed)["success"].asBool());
    editor = open(22);
    QVERIFY(editor);
    editor->GetLeftTabWidget()->SwitchTab(editor->GetRecordTabWidget());
    // Fetched anew, because the page of the first window was deleted with it.
    record = editor->GetRecordEdit();
    QTRY_VERIFY_WITH_TIMEOUT(record->IsUIInited(), kWaitMs);
    QCOMPARE(record->GetEditor<BorvLineEdit>(EDITOR_IDX_PRERECORD_TIME)->text(), QStringLiteral("9"));
    QCOMPARE(record->GetEditor<BorvLineEdit>(EDITOR_IDX_RECORD_FOLDER)->text(), QStringLiteral("Dock gate new"));
    // The size limit is on in the changed record, so filling the page has to enable the field that
    // belongs to the box.
    QVERIFY(record->GetEditor<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE)->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(record->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE)->currentData().toString(),
                              QStringLiteral("/volume1/wardex"), kWaitMs);
    QVERIFY(!record->IsDirty());
    editor->close();
    delete editor;
}

void tst_CamRecordPagesSim::windowShareQuota_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<bool>("locked");
    // The server lists wardex 500, archive 120, (moving 10, hidden while it migrates), cifs_rec 0,
    // odd_fs 75, odd_mount 12; the combo orders them wardex, then by name: cifs_rec stands at
    // another position than in the list, where a 10 GB quota would refuse 50.
    QTest::newRow("cifs_rec, no quota") << "/volume1/cifs_rec" << true << false;
    // The size typed in each row is 50: over the 12 GB of this share, within the 75 and the 500 of
    // the next two. A quota of 0 sets no limit.
    QTest::newRow("odd_mount, 12 GB") << "/volume1/odd_mount" << false << true;
    QTest::newRow("odd_fs, 75 GB") << "/volume2/odd_fs" << false << false;
    QTest::newRow("wardex, 500 GB") << "/volume1/wardex" << false << false;
}

// Repeats the quota check with the real window and the list the simulator sends, where
// shareQuotaByPath uses a list made by hand.
void tst_CamRecordPagesSim::windowShareQuota()
{
    QFETCH(QString, path);
    QFETCH(bool, moved);
    QFETCH(bool, locked);
    QVERIFY(m_sim.Reset());
    GlobalStore::Reset();
    QVERIFY(SimSignIn::SignInWithStores(m_sim));
    QPointer<FullCameraEdit> editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    QSignalSpy refreshed(editor.data(), &FullCameraEdit::SigRefresh);
    editor->InitUi();
    editor->SetCamId(22);
    editor->SetCrvId(0);
    editor->Refresh();
    QVERIFY(refreshed.wait(kWaitMs));
    RecordEdit *record = editor->GetRecordEdit();
    // Builds the page directly, so the window need not be shown or its tab opened.
    record->InitUI();
    auto *share = record->GetEditor<BorvComboBox>(EDITOR_IDX_RECORD_STORAGE);
    QTRY_VERIFY_WITH_TIMEOUT(share->findData(path) >= 0, kWaitMs);
    // Makes sure of the row's premise. If the combo and the server's list agreed on the position
    // of this share, the row could not tell a lookup by path from one by position.
    QCOMPARE(share->findData(path) != editor->GetShareFolderInfo()->GetSharePathList().indexOf(path), moved);
    record->GetEditor<BorvLineEdit>(EDITOR_IDX_KEEP_SIZE)->setText(QStringLiteral("50"));
    record->GetEditor<BorvCheckBox>(EDITOR_IDX_KEEP_SIZE_ENABLE)->setChecked(true);
    // The share is chosen last, so the size already typed has to be judged against the new share's
    // quota.
    share->setCurrentIndex(share->findData(path));
    QCOMPARE(record->IsLocked(), locked);
    delete editor;
}

// ---- Advanced recording page -----------------------------------------------------------------

void tst_CamRecordPagesSim::advancedPageStateAndHints()
{
    RecordingEditor editor;
    RecAdvEdit *page = editor.advanced;
    QCOMPARE(page->GetEditor(EDITOR_IDX_DISABLE_RECORDING), nullptr);
    // A dirty question builds the page (and finds it changed from the empty original).
    QVERIFY(page->IsDirty());
    QVERIFY(page->IsUiInited());
    page->SaveOriginalState();
    QVERIFY(!page->IsDirty());
    QHash<QString, QVariant> state = page->ExportState();
    // The interval list has no items yet, so the export gives an empty text. The hint below shows
    // the same gap: two spaces where the number will stand.
    QCOMPARE(state.value(QStringLiteral("recordTime")).toString(), QString());
    QCOMPARE(state.value(QStringLiteral("blDisableRec")).toBool(), false);
    for (const char *key : {"liveviewAlertProfile", "actionRuleRecordProfile", "manualRecordProfile"})
        QCOMPARE(state.value(QString::fromLatin1(key)).toInt(), 1);
    QVERIFY(page->GetTruncateInfoIcon()->toolTip().contains(QStringLiteral("longer than  minutes")));

    auto *truncate = editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_INTERVAL);
    // Filled the way a load would do it, without telling the page. The page therefore still shows
    // the old hint, which the next show has to bring up to date.
    truncate->blockSignals(true);
    truncate->addItems({QStringLiteral("30"), QStringLiteral("60")});
    truncate->setCurrentIndex(1);
    truncate->blockSignals(false);
    page->SaveOriginalState();
    QVERIFY(!page->IsDirty());
    // Set with signals blocked: the hint follows at the next show.
    editor.show();
    page->show();
    QVERIFY(page->GetTruncateInfoIcon()->toolTip().contains(QStringLiteral("longer than 60 minutes")));
    // Signals are on again, so the hint follows the choice at once. Going back to row 1 then
    // matches the saved state and leaves the page clean.
    truncate->setCurrentIndex(0);
    QVERIFY(page->GetTruncateInfoIcon()->toolTip().contains(QStringLiteral("longer than 30 minutes")));
    QVERIFY(page->IsDirty());
    truncate->setCurrentIndex(1);
    QVERIFY(!page->IsDirty());
    editor.Page<BorvCheckBox>(EDITOR_IDX_MUTE_AUDIO)->setChecked(true);
    QVERIFY(page->IsDirty());
    state = page->ExportState();
    QCOMPARE(state.value(QStringLiteral("blAudioDisableRec")).toBool(), true);
    QCOMPARE(state.value(QStringLiteral("recordTime")).toString(), QStringLiteral("60"));
    JournalCapture journal;
    QCOMPARE(page->GetEditor(CAMERA_EDITOR_IDX(115)), nullptr);
    QVERIFY(journal.Contains(QStringLiteral("unhandled camera editor index '115'")));
}

void tst_CamRecordPagesSim::advancedVisibilityKeepsIcons()
{
    RecordingEditor editor;
    RecAdvEdit *page = editor.advanced;
    editor.show();
    page->show();
    QVERIFY(page->IsUiInited());
    page->SetEditorVisible(EDITOR_IDX_DISABLE_RECORDING, false);
    page->SetEditorVisible(EDITOR_IDX_RECORD_INTERVAL, false);
    // isHidden reports whether the widget itself was hidden, whatever its parents' state, so it
    // tells a hidden field from one that merely is not on the screen.
    QVERIFY(editor.Page<BorvCheckBox>(EDITOR_IDX_DISABLE_RECORDING)->isHidden());
    QVERIFY(editor.Page<BorvComboBox>(EDITOR_IDX_RECORD_INTERVAL)->isHidden());
    QVERIFY(!page->GetDisableInfoIcon()->isHidden());
    QVERIFY(!page->GetTruncateInfoIcon()->isHidden());
}

// The rotation choice has to be exported by what it means and not by the words on the screen. It
// is filled in one language, shown and exported in another, and has to stay the same policy and
// count as unchanged.
void tst_CamRecordPagesSim::rotationSurvivesLanguageSwitch()
{
    RecordingEditor editor;
    RecAdvEdit *page = editor.advanced;
    page->InitUi();
    auto *rotate = editor.Page<BorvComboBox>(EDITOR_IDX_ROTATE_OPTION);
    // The fill selects the saved policy by its shown text.
    QVERIFY(rotate->SelectByText(StrTable::LoadStr(StrTable::camera_rotate_condition_stop), -1) >= 0);
    page->SaveOriginalState();
    FixedTranslator other;
    other.texts.insert(QStringLiteral("camera_rotate_condition_remove"), QStringLiteral("alte Archive entfernen"));
    other.texts.insert(QStringLiteral("camera_rotate_condition_stop"), QStringLiteral("Aufnahme anhalten"));
    QCoreApplication::installTranslator(&other);
    // Puts the new language's texts into the items; the chosen row has to stay chosen.
    page->RetranslateUi();
    const QString shown = rotate->currentText();
    const QHash<QString, QVariant> state = page->ExportState();
    // Text and state were read while the other language was active. The translator goes before the
    // checks, so the last of them maps the text back under the language of the fill.
    QCoreApplication::removeTranslator(&other);
    QCOMPARE(shown, QStringLiteral("Aufnahme anhalten"));
    QCOMPARE(state.value(QStringLiteral("rotateOption")).toInt(), int(RecAdvEdit::ROTATE_STOP_RECORDING));
    QVERIFY(!page->IsDirty());
    // The shown text mapped back in the language of the fill would have been the fallback.
    QCOMPARE(CamCapUtils::MapRotPolicy(shown), 0);
}

// Supplies main with an application object for the widgets and runs the slots. The moc include
// after it is needed because a class with Q_OBJECT is declared in a source file.
QTEST_MAIN(tst_CamRecordPagesSim)
#include "tst_CamRecordPagesSim.moc"
