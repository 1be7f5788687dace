// The batch search table: which cameras each filter type lists, rows exported with the model as
// found and the account joined from outside the item model (a typed password finds nothing),
// verification results merged by id hash into the first row of a duplicate, occupied names,
// the header box under a filter, and a search against the simulator filling it.
//
// Batch naming: the rule's names kept or numbered, the base taken literally and the whole name
// matched, all numbers taken, letter case; the single-camera form's names (characters the
// field refuses, occupied and server names, a verified camera's own name), lock and dirty
// state; the multi-camera form's names growing the occupied list, and a verification of both
// forms against the simulator.
//
// The batch add helper: the camera objects of its requests (the model the server takes), the
// journal's view of its parameters, and against the simulator a verification passing and
// failing by account (the list sealed, no password in the request body), one camera per id
// hash, an empty list without a request, a refusal; the duplicate check on the host and through
// the redirect, its name list's forms; a check replacing a pending verification; the batch add
// and an unknown mode, a complete add refused without the firmware or the editor's members; and
// the progress of a batch task polled to its end (at 100 or beyond), a
// refused poll and a task that stalls, each followed by the stop request.
//
// The batch add wizard's search page: entries with the same and a new filter, the empty hint,
// the edit menu, the Next rules in their order per setup mode, the verification question
// opening the batch verify wizard on the shown rows, the default account of the complete setup
// and a verify window's result merged back. The verify window's close, dirty question, lock and
// failure; the verify wizard closing on an empty verification and staying after a failure.
// The batch add wizard: Quick Setup's path to an accepted batch (the task id after the close),
// duplicate folders in one message, a refused add keeping it on its page; the complete setup
// through the model filter and settings pages (an intercom model's too, and a model whose
// capability arrives after Next) to the task, the pages holding the model's values and the add
// sending what they hold; closing on each page with the editor, the editor's
// preparation per changed choice and server, and the complete setup's "data".

#include <json/json.h>

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QLabel>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QtTest>

#include "SimSignIn.h"
#include "apps/camera/addwizard/CamAddModeSelectPage.h"
#include "apps/camera/batch/CamAddCapTypeSelectPage.h"
#include "apps/camera/batch/CamBatchAddWizard.h"
#include "apps/camera/batch/CamBatchMultiVerify.h"
#include "apps/camera/batch/CamBatchNaming.h"
#include "apps/camera/batch/CamBatchSearchPage.h"
#include "apps/camera/batch/CamBatchSearchTable.h"
#include "apps/camera/batch/CamBatchSingleVerify.h"
#include "apps/camera/batch/CamBatchVerifyWizard.h"
#include "apps/camera/batch/CamModelFilterEdit.h"
#include "apps/camera/batch/CamModelFilterPage.h"
#include "apps/camera/batch/CamMultiSelectPage.h"
#include "apps/camera/batch/CamMultiVerifyPage.h"
#include "apps/camera/batch/CamServerSelectPage.h"
#include "apps/camera/batch/CamVerifyWindow.h"
#include "apps/camera/batch/CamVideoEditPage.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/cgi/CamSearcher.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/intercom/IntercomEdit.h"
#include "apps/camera/loader/SaveParamLoader.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/camera/webapi/CamBatchAddHelper.h"
#include "core/VTRYJson.h"
#include "desktop/CmsUtil.h"
#include "desktop/WindowMgr.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "tests/common/RefusalShown.h"
#include "tests/common/SimServer.h"
#include "tests/common/TestSupport.h"
#include "webapi/BorvWebApiMgr.h"
#include "webapi/WebSocketNotifier.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/CamBatchSearchHeaderView.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvStatusWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/menu/BorvMenuButton.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"
#include "widget/window/BorvWizard.h"

namespace {

CamVerifyData Camera(const QString &ip, int port, const QString &user, const QString &password,
                     const QString &name = QString())
{
    CamVerifyData cam;
    cam.vendor = QStringLiteral("Korvix");
    cam.model = QStringLiteral("KX-900");
    cam.ip = ip;
    cam.port = port;
    cam.name = name.isEmpty() ? QStringLiteral("cam ") + ip : name;
    cam.username = user;
    cam.password = password;
    cam.nativeIntegrated = true;
    cam.tmpId = cam.GenIdHash();
    return cam;
}

Json::Value Parsed(const QByteArray &text)
{
    Json::Value value;
    VTRYJson::Parse(text.toStdString(), value);
    return value;
}

// A wizard hosting the batch search page under its id, with the fields the add wizard would hold.
class SearchPageHost : public BorvWizard
{
public:
    explicit SearchPageHost(int setupMode, const CamSearchFilterParams &filter = CamSearchFilterParams())
    {
        page = new CamBatchSearchPage;
        SetPage(4, page);
        SetStartId(4);
        page->GetTable()->GetSearcher()->SetPollInterval(10);
        OnFieldChanged(QStringLiteral("setup_mode"), setupMode);
        OnFieldChanged(QStringLiteral("filter_params"), QVariant::fromValue(filter));
    }
    void DoFinish() override {}
    CamBatchSearchPage *page = nullptr;
};

CamSearchFilterParams ModelFilter(const QString &vendor, const QString &model)
{
    CamSearchFilterParams filter;
    filter.type = CamSearchFilterParams::TYPE_MODEL;
    filter.vendor = vendor;
    filter.model = model;
    return filter;
}

// The window the page opened. Over a host outside the window manager's apps the modal
// window is made but left hidden: the test shows it.
template <class T>
T *OpenedWindow()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *found = qobject_cast<T *>(widget)) {
            if (!found->isVisible()) {
                found->show();
            }
            return found;
        }
    }
    return nullptr;
}

QString MsgText(BorvMsgWidget *box)
{
    return QTextDocumentFragment::fromHtml(box->GetMsgLabel()->text()).toPlainText();
}

// The one message box open now, null when none or several are.
BorvMsgWidget *OnlyMsgBox()
{
    QList<BorvMsgWidget *> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes << box;
        }
    }
    return boxes.size() == 1 ? boxes.first() : nullptr;
}

// The signed-in server's central-management role for one test, on the server and as the client
// read it; the role it had comes back at the end.
class CmsRole
{
public:
    CmsRole(SimServer &sim, int mode) : m_sim(sim), m_mode(CMSInfo::GetInstance()->IsCmsHost() ? 1 : 0)
    {
        Set(mode);
    }
    ~CmsRole() { Set(m_mode); }

private:
    void Set(int mode)
    {
        Json::Value body(Json::objectValue);
        body["central_mode"] = mode;
        const Json::Value reply = m_sim.Control("POST", "/__sim/desktop/cms", body);
        CMSInfo::GetInstance()->UpdateCmsInfo(reply["data"], false);
    }
    SimServer &m_sim;
    int m_mode;
};

void DropAllMsgBoxes()
{
    QList<QPointer<BorvMsgWidget>> boxes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *box = qobject_cast<BorvMsgWidget *>(widget)) {
            boxes << box;
        }
    }
    for (const QPointer<BorvMsgWidget> &box : boxes) {
        delete box.data();
    }
}

}  // namespace

class TestCamBatchSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        QVERIFY2(m_sim.Start(), qPrintable(m_sim.ErrorText()));
        BorvWebApiMgr::CreateInstance();
        GlobalStore::InitGlobalStore();
        QVERIFY(SimSignIn::SignInWithStores(m_sim));
        // The verify windows open modal over the main dialog's screen.
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();
    }
    void cleanupTestCase()
    {
        delete m_dialog;
        WebSocketNotifier::GetInstance()->DeActivate();
        BorvWebApiMgr::FreeInstance();
        m_sim.Stop();
    }

    void filterTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("listed");
        QTest::newRow("native: a brand") << 0 << "Korvix"
                                         << "KX-900" << true;
        QTest::newRow("native: not ONVIF") << 0 << "ONVIF"
                                           << "N/A" << false;
        QTest::newRow("native: onvif in lower case") << 0 << "onvif"
                                                     << "X" << true;
        QTest::newRow("ONVIF: ONVIF") << 1 << "ONVIF"
                                      << "N/A" << true;
        QTest::newRow("ONVIF: lower case is not") << 1 << "onvif"
                                                  << "X" << false;
        QTest::newRow("model: the same") << 2 << "Korvix"
                                         << "KX-900" << true;
        QTest::newRow("model: case differs") << 2 << "Korvix"
                                             << "kx-900" << false;
        QTest::newRow("model: other brand") << 2 << "Ambrel"
                                            << "KX-900" << false;
        QTest::newRow("unknown type") << 7 << "Korvix"
                                      << "KX-900" << false;
    }
    void filterTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, vendor);
        QFETCH(QString, model);
        QFETCH(bool, listed);
        CamSearchFilterParams params;
        params.type = type;
        params.vendor = QStringLiteral("Korvix");
        params.model = QStringLiteral("KX-900");
        CamBatchSearchTable table(nullptr);
        table.SetFilterParams(params);
        CamVerifyData cam = Camera("10.0.0.1", 80, "", "");
        cam.vendor = vendor;
        cam.model = model;
        table.AddVerifyData(cam);
        QCOMPARE(table.GetSourceModel()->rowCount(), listed ? 1 : 0);
    }

    void tableRowsAndAccounts()
    {
        CamBatchSearchTable table(nullptr);
        CamVerifyData unknown = Camera("10.0.0.5", 80, "", "", "Back door");
        unknown.vendor = QStringLiteral("Ambrel");
        unknown.model = QStringLiteral("Unknown");
        unknown.nativeIntegrated = false;
        table.AddVerifyData({Camera("10.0.0.1", 80, "", "", "Lobby"),
                             Camera("10.0.0.1", 80, "", "", "Lobby copy"),
                             Camera("10.0.0.2", 80, "", "", "Hall"), unknown});
        QStandardItemModel *model = table.GetSourceModel();
        QCOMPARE(model->rowCount(), 4);
        // The model shows the translated "Unknown" and exports the model as found.
        QCOMPARE(model->index(3, CamBatchSearchTable::COL_MODEL).data().toString(),
                 StrTable::LoadStr(StrTable::vtry_common_status_unknown));
        QCOMPARE(table.ExportVerifyData(model, 3).model, QStringLiteral("Unknown"));
        QVERIFY(table.GetOccupiedNameList().isEmpty());
        QVERIFY(!table.CheckAllVerified());  // nothing checked

        // A verification result reaches the first row of its hash only.
        CamVerifyData result = Camera("10.0.0.1", 80, "admin", "s3cret-pw", "Lobby");
        result.checked = true;
        result.authState = 0;
        table.ApplyVerifyData(result);
        CamVerifyData failed = Camera("10.0.0.2", 80, "root", "other-pw", "Lobby");
        failed.authState = 1;
        table.ApplyVerifyData(failed);
        table.ApplyVerifyData(Camera("10.9.9.9", 80, "x", "y"));  // no such row: nothing changes
        QCOMPARE(table.ExportVerifyData(model, 0).authState, 0);
        QCOMPARE(table.ExportVerifyData(model, 1).authState, int(CamVerifyData::kAuthNotVerified));
        QCOMPARE(table.ExportVerifyData(model, 1).name, QStringLiteral("Lobby copy"));
        QCOMPARE(table.GetCheckedRows(), (QList<int>{0}));
        QVERIFY(table.CheckAllVerified());
        QStringList occupied = table.GetOccupiedNameList();
        occupied.sort();
        QCOMPARE(occupied, (QStringList{"Lobby"}));  // each once

        // The account is exported joined, but no cell of the item model holds it.
        const CamVerifyData exported = table.ExportVerifyData(model, 0);
        QCOMPARE(exported.username, QStringLiteral("admin"));
        QCOMPARE(exported.password, QStringLiteral("s3cret-pw"));
        QCOMPARE(table.GetCheckedCams().at(0).password, QStringLiteral("s3cret-pw"));
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QMap<int, QVariant> roles = model->itemData(model->index(row, column));
                for (const QVariant &value : roles) {
                    QVERIFY(!value.toString().contains(QLatin1String("s3cret")));
                    QVERIFY(!value.toString().contains(QLatin1String("root")));
                }
            }
        }
        // Typing the password or the user name into the filter finds nothing; shown texts do.
        QSortFilterProxyModel *proxy = table.GetProxyModel();
        for (const char *probe : {"s3cret", "admin", "root", "10.0.0.1_80"}) {
            table.SlotUpdateFilter(QString::fromLatin1(probe));
            QCOMPARE(proxy->rowCount(), 0);
        }
        table.SlotUpdateFilter(QStringLiteral("lobby"));
        QCOMPARE(proxy->rowCount(), 3);  // "Lobby", "Lobby copy" and the renamed failed camera

        // Two checked rows of one name are a duplicate.
        CamVerifyData second = Camera("10.0.0.2", 80, "root", "other-pw", "Lobby");
        second.checked = true;
        second.authState = 1;
        table.ApplyVerifyData(second);
        QVERIFY(table.IsSelectedNameDuplicated());
        QVERIFY(!table.CheckAllVerified());
    }

    // Under a filter the header box acts on the shown rows only; the exports differ accordingly.
    void headerUnderFilter()
    {
        CamBatchSearchTable table(nullptr);
        table.AddVerifyData(
            {Camera("10.0.0.1", 80, "", "", "Lobby"), Camera("10.0.0.2", 80, "", "", "Hall")});
        table.SlotUpdateFilter(QStringLiteral("no such camera"));
        table.GetHeader()->ToggleCheckAll(CamBatchSearchTable::COL_CHECK);
        QVERIFY(table.IsNothingChecked());
        table.SlotUpdateFilter(QStringLiteral("hall"));
        table.GetHeader()->ToggleCheckAll(CamBatchSearchTable::COL_CHECK);
        QCOMPARE(table.GetCheckedRows(), (QList<int>{1}));
        table.SlotUpdateFilter(QStringLiteral("lobby"));
        QCOMPARE(table.GetCheckedCams().size(), 1);  // hidden, still checked
        QCOMPARE(table.GetCheckedCams().at(0).name, QStringLiteral("Hall"));
        QCOMPARE(table.GetFilteredCam().size(), 1);
        QCOMPARE(table.GetFilteredCam().at(0).name, QStringLiteral("Lobby"));
        // A row added under the filter is filtered like the others.
        table.AddVerifyData(Camera("10.0.0.3", 80, "", "", "Gate"));
        QCOMPARE(table.GetProxyModel()->rowCount(), 1);
    }

    void searchFillsTheTable()
    {
        CamBatchSearchTable table(nullptr);
        table.GetSearcher()->SetPollInterval(10);
        QSignalSpy finished(&table, &CamBatchSearchTable::SigFinishSearch);
        int rowsAtSignal = -1;
        connect(&table, &CamBatchSearchTable::SigCamFound, this,
                [&] { rowsAtSignal = table.GetSourceModel()->rowCount(); });
        table.AddVerifyData(Camera("10.0.0.1", 80, "", "", "left over"));
        table.StartSearch();  // starts empty
        QCOMPARE(table.GetSourceModel()->rowCount(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, TestSupport::kWaitMs);
        QStringList vendors;
        for (const CamVerifyData &cam : table.GetFilteredCam()) {
            vendors << cam.vendor;
        }
        QCOMPARE(vendors, (QStringList{"Korvix", "Korvix", "Ambrel", "onvif"}));  // type 0: no ONVIF
        QCOMPARE(rowsAtSignal, 4);  // the row was there when the last camera was announced
        QCOMPARE(table.GetFilteredCam().at(0).tmpId, QStringLiteral("127.0.0.1_8081"));
        table.EnableDevDupFilter(true);  // Korvix KX-210 at 127.0.0.1:8081 is added already
        QCOMPARE(table.GetProxyModel()->rowCount(), 3);
    }

    void batchNames_data()
    {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare model numbered") << "KX-900"
                                             << "KX-900" << QStringList{} << "KX-900-001";
        QTest::newRow("first free number")
            << "KX-900"
            << "KX-900" << QStringList{"KX-900-001", "KX-900-002"} << "KX-900-003";
        QTest::newRow("free rule name kept") << "KX-900"
                                             << "KX-900-003" << QStringList{} << "KX-900-003";
        QTest::newRow("taken rule name renumbered")
            << "KX-900"
            << "KX-900-003" << QStringList{"KX-900-003"} << "KX-900-001";
        QTest::newRow("pattern characters are literal") << "A+B"
                                                        << "AAB-001" << QStringList{} << "A+B-001";
        QTest::newRow("dot is literal") << "v1.0"
                                        << "v1x0-004" << QStringList{} << "v1.0-001";
        QTest::newRow("whole name must fit") << "cam"
                                             << "mycam-007x" << QStringList{} << "cam-001";
        QTest::newRow("four digits do not fit") << "cam"
                                                << "cam-0007" << QStringList{} << "cam-001";
        QTest::newRow("letter case counts") << "cam"
                                            << "cam" << QStringList{"CAM-001", "Cam-001"} << "cam-001";
        QStringList all;
        for (int n = 1; n <= 999; ++n) {
            all << CamBatchNaming::Candidate(QStringLiteral("cam"), n);
        }
        QTest::newRow("all numbers taken: the last") << "cam"
                                                     << "cam" << all << "cam-999";
    }
    void batchNames()
    {
        QFETCH(QString, base);
        QFETCH(QString, name);
        QFETCH(QStringList, taken);
        QFETCH(QString, expected);
        const QSet<QString> set(taken.begin(), taken.end());
        QCOMPARE(CamBatchNaming::FindValidBatchName(base, name,
                                                    [&](const QString &n) { return !set.contains(n); }),
                 expected);
        // The multi-camera form gives the same name with the names occupied.
        CamBatchMultiVerify form;
        form.SetOccupiedNameList(taken);
        QCOMPARE(form.FindValidBatchName(base, name), expected);
    }

    // Deleted cameras of the server take their names (without the suffix) from new cameras.
    void serverNamesOfDeletedCameras()
    {
        const BorvSrcInfo info = GlobalStore::GetSrcList()->GetServSrcInfo(0);
        QVERIFY(!info.cameras.isEmpty());
        const QSet<QString> names = CamBatchNaming::ServerNames(0);
        QVERIFY(names.contains(info.cameras.first().name));
        const QString suffix =
            QStringLiteral(" (%1)").arg(StrTable::LoadStr(StrTable::camera_camera_deleted));
        QVERIFY(!info.deletedCameras.isEmpty());
        CamBatchMultiVerify form;
        form.SetServerId(0);
        QString bareName = info.deletedCameras.first().name;
        bareName.remove(suffix);
        QVERIFY(!form.CheckUnique(bareName));  // a deleted camera's name is taken
        QVERIFY(!form.CheckUnique(info.cameras.first().name));
        QVERIFY(form.CheckUnique(info.cameras.first().name.toUpper() + QStringLiteral("x")));
        for (const BorvDevInfo &deleted : info.deletedCameras) {
            QVERIFY(!names.contains(deleted.name) || !deleted.name.contains(suffix));
            QString bare = deleted.name;
            QVERIFY(names.contains(bare.remove(suffix)));
        }
    }

    void singleFormNames_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("occupied");
        QTest::addColumn<int>("authState");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("locked");
        QTest::newRow("model numbered") << "KX-900"
                                        << "KX-900" << QStringList{} << 2 << "KX-900-001" << false;
        QTest::newRow("occupied skipped")
            << "KX-900"
            << "KX-900" << QStringList{"KX-900-001"} << 2 << "KX-900-002" << false;
        QTest::newRow("verified camera keeps its name")
            << "KX-900"
            << "KX-900-001" << QStringList{"KX-900-001"} << 0 << "KX-900-001" << false;
        QTest::newRow("pending camera does not")
            << "KX-900"
            << "KX-900-001" << QStringList{"KX-900-001"} << 2 << "KX-900-002" << false;
        QTest::newRow("letter case counts")
            << "KX-900"
            << "KX-900" << QStringList{"kx-900-001"} << 2 << "KX-900-001" << false;
        QTest::newRow("slash of N/A: no legal name") << "N/A"
                                                     << "N/A" << QStringList{} << 2 << "N/A-999" << true;
        QStringList all;
        for (int n = 1; n <= 999; ++n) {
            all << CamBatchNaming::Candidate(QStringLiteral("KX-900"), n);
        }
        QTest::newRow("every number taken") << "KX-900"
                                            << "KX-900" << all << 2 << "KX-900-999" << true;
    }
    void singleFormNames()
    {
        QFETCH(QString, model);
        QFETCH(QString, name);
        QFETCH(QStringList, occupied);
        QFETCH(int, authState);
        QFETCH(QString, expected);
        QFETCH(bool, locked);
        CamBatchSingleVerify form;
        CamVerifyData cam = Camera("10.0.0.1", 80, "", "", name);
        cam.model = model;
        cam.authState = authState;
        form.SetCamVerifyData(cam);
        form.SetOccupiedNameList(occupied);
        form.show();  // the rule is applied on the first show
        QCOMPARE(form.GetNameEdit()->text(), expected);
        QCOMPARE(form.IsLocked(), locked);
    }

    void singleFormPrefixLockAndDirty()
    {
        CamBatchSingleVerify form;
        form.SetCamVerifyData(Camera("10.0.0.1", 80, "", "", "KX-900"));
        form.SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("pw"));
        form.show();
        QVERIFY(!form.IsDirty());  // pre-filled credentials are no change
        QCOMPARE(form.GetNameEdit()->text(), QStringLiteral("KX-900-001"));
        form.GetNameEdit()->setText(QStringLiteral("Hand made"));
        QVERIFY(!form.IsDirty());  // the name is not part of the state

        form.GetRuleCombo()->setCurrentIndex(1);  // "Prefix-No."
        QVERIFY(form.GetPrefixEdit()->isEnabled());
        QCOMPARE(form.GetNameEdit()->text(), QStringLiteral("prefix-001"));
        QVERIFY(form.IsDirty());
        form.GetPrefixEdit()->setText(QStringLiteral("bad/prefix"));         // an invalid prefix
        QCOMPARE(form.GetNameEdit()->text(), QStringLiteral("prefix-001"));  // left unchanged
        QVERIFY(form.IsLocked());
        form.GetRuleCombo()->setCurrentIndex(0);  // back to "Model-No.": "prefix" restored
        QCOMPARE(form.GetPrefixEdit()->text(), QStringLiteral("prefix"));
        QVERIFY(!form.GetPrefixEdit()->isEnabled());
        QVERIFY(!form.IsLocked());
        form.GetCustomRadio()->setChecked(true);
        QVERIFY(form.GetNameEdit()->isEnabled());
        QVERIFY(!form.GetRuleCombo()->isEnabled());
        form.GetNameEdit()->setText(QString());
        QVERIFY(form.IsLocked());  // blank names are refused
        form.SetOccupiedNameList({QStringLiteral("Taken")});
        form.GetNameEdit()->setText(QStringLiteral("Taken"));
        QVERIFY(form.IsLocked());  // a name another camera has
        form.GetNameEdit()->setText(QStringLiteral("taken"));
        QVERIFY(!form.IsLocked());  // letter case counts
    }

    void multiFormGrowsOccupiedNames()
    {
        CamBatchMultiVerify form;
        form.SetOccupiedNameList({QStringLiteral("KX-900-002"), QStringLiteral("Lobby")});
        form.SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("pw"));
        // "Lobby" is a verified row's own name: released, it becomes KX-900's next free name.
        form.SetCamVerifyList({Camera("10.0.0.1", 80, "", "", "KX-900"),
                               Camera("10.0.0.2", 80, "", "", "Lobby"),
                               Camera("10.0.0.3", 80, "", "", "KX-900-006")});
        form.UpdateVerifyList();
        QStringList names;
        for (const CamVerifyData &cam : form.GetCamVerifyList()) {
            names << cam.name;
            QCOMPARE(cam.password, QStringLiteral("pw"));
        }
        QCOMPARE(names, (QStringList{"KX-900-001", "KX-900-003", "KX-900-006"}));
        QStringList occupied = form.GetOccupiedNameList();
        occupied.sort();
        QCOMPARE(occupied, (QStringList{"KX-900-001", "KX-900-002", "KX-900-003", "KX-900-006"}));
        // A second attempt keeps the names given: each camera releases its own first.
        form.UpdateVerifyList();
        QStringList again;
        for (const CamVerifyData &cam : form.GetCamVerifyList()) {
            again << cam.name;
        }
        QCOMPARE(again, names);

        // "Prefix-No." with an invalid prefix locks; back to "Model-No." restores "prefix".
        form.GetRuleCombo()->setCurrentIndex(1);
        form.GetPrefixEdit()->setText(QStringLiteral("a/b"));
        form.GetPrefixEdit()->Validate();
        QVERIFY(form.IsLocked());
        form.GetRuleCombo()->setCurrentIndex(0);
        QCOMPARE(form.GetPrefixEdit()->text(), QStringLiteral("prefix"));
        // The restored prefix is legal: a form that no longer uses it is not held locked.
        QVERIFY(!form.IsLocked());
        form.GetRuleCombo()->setCurrentIndex(1);
        QVERIFY(!form.IsLocked());
    }

    void formsVerifyAgainstTheSimulator()
    {
        CamBatchSingleVerify single;
        single.SetCamVerifyData(Camera("192.168.1.10", 80, "", "", "KX-900"));
        single.SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("kx900-pass"));
        single.show();
        QList<CamVerifyData> verified;
        connect(&single, &CamBatchSingleVerify::SigVerified, this,
                [&](const QList<CamVerifyData> &list) { verified = list; });
        single.VerifyCam();
        QTRY_COMPARE_WITH_TIMEOUT(verified.size(), 1, TestSupport::kWaitMs);
        QCOMPARE(verified[0].authState, 0);
        QCOMPARE(verified[0].name, QStringLiteral("KX-900-001"));

        CamBatchMultiVerify multi;
        multi.SetAutoFillNamePassword(QStringLiteral("admin"), QStringLiteral("admin1234"));
        multi.SetCamVerifyList(
            {Camera("192.168.1.10", 80, "", "", "KX-900"), Camera("192.168.1.20", 80, "", "", "KX-900")});
        QList<CamVerifyData> many;
        connect(&multi, &CamBatchMultiVerify::SigVerified, this,
                [&](const QList<CamVerifyData> &list) { many = list; });
        multi.VerifyCam();
        QTRY_COMPARE_WITH_TIMEOUT(many.size(), 2, TestSupport::kWaitMs);
        QHash<QString, int> states;
        for (const CamVerifyData &cam : many) {
            states.insert(cam.tmpId, cam.authState);
        }
        QCOMPARE(states.value("192.168.1.10_80"), 1);  // its own account differs
        QCOMPARE(states.value("192.168.1.20_80"), 0);
    }

    // The verify wizard's pages: the candidates by filter, Next without a tick refused, the
    // ticked cameras that did not pass handed on, the hint under a filter that hides every row.
    void multiSelectPage()
    {
        CamMultiSelectPage page{CamSearchFilterParams()};
        CamVerifyData onvif = Camera("10.0.0.9", 80, "", "", "O");
        onvif.vendor = QStringLiteral("ONVIF");
        CamVerifyData passed = Camera("10.0.0.1", 80, "", "", "Passed");
        passed.authState = 0;
        passed.checked = true;
        CamVerifyData failed = Camera("10.0.0.2", 80, "", "", "Failed");
        failed.authState = 1;
        CamVerifyData pending = Camera("10.0.0.3", 80, "", "", "Pending");
        page.SetCamVerifyList({onvif, passed, failed, pending});
        QCOMPARE(page.GetTable()->GetSourceModel()->rowCount(), 3);  // type 0: no ONVIF
        QVERIFY(page.GetTable()->isColumnHidden(CamBatchSearchTable::COL_AUTH));

        QList<CamVerifyData> handed;
        int fields = 0;
        connect(&page, &BorvWizardPage::SigFieldChanged, this,
                [&](const QString &name, const QVariant &value) {
                    QCOMPARE(name, QStringLiteral("CamVerifyList"));
                    handed = value.value<CamVerifyDataList>();
                    ++fields;
                });
        // Only the passed camera is ticked: nothing is left to verify, an empty list goes on.
        QCOMPARE(int(page.ValidatePage()), int(VALIDATE_PASS));
        QCOMPARE(fields, 1);
        QVERIFY(handed.isEmpty());
        CamVerifyData tick = failed;
        tick.checked = true;
        page.GetTable()->ApplyVerifyData(tick);
        tick = pending;
        tick.checked = true;
        page.GetTable()->ApplyVerifyData(tick);
        QCOMPARE(int(page.ValidatePage()), int(VALIDATE_PASS));
        QStringList names;
        for (const CamVerifyData &cam : handed) {
            names << cam.name;
        }
        QCOMPARE(names, (QStringList{"Failed", "Pending"}));

        page.GetFilterBar()->setText(QStringLiteral("no such camera"));
        QVERIFY(page.IsHintShown());
        page.GetFilterBar()->setText(QString());
        QVERIFY(!page.IsHintShown());

        // Nothing ticked: refused beside the table, no box over it.
        CamMultiSelectPage empty{CamSearchFilterParams()};
        QCOMPARE(int(empty.ValidatePage()), int(VALIDATE_STAY));
        QCOMPARE(ShownReason(&empty), StrTable::LoadStr(StrTable::camera_batch_must_sel_cam_to_add));

        CamMultiVerifyPage verify;
        QCOMPARE(verify.NextId(), -1);
        QCOMPARE(int(verify.ValidatePage()), int(VALIDATE_PASS));
        verify.GetForm()->GetRuleCombo()->setCurrentIndex(1);
        // Typed just before Finish, never left: checked as it stands, refused at the prefix with
        // its rule (the wizard reveals the page's first invalid field).
        verify.GetForm()->GetPrefixEdit()->setText(QStringLiteral("a/b"));
        QCOMPARE(int(verify.ValidatePage()), int(VALIDATE_INVALID));
        QCOMPARE(BorvInvalidField::FirstField(&verify), static_cast<QWidget *>(verify.GetForm()->GetPrefixEdit()));
        QVERIFY(!BorvInvalidField::ReasonOf(verify.GetForm()->GetPrefixEdit()).isEmpty());
    }

    void camJson_data()
    {
        QTest::addColumn<QString>("vendor");
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("native");
        QTest::addColumn<QString>("sent");
        QTest::newRow("ONVIF") << "ONVIF"
                               << "N/A" << true << "Generic_ONVIF";
        QTest::newRow("onvif in lower case is a brand") << "onvif"
                                                        << "LowerCase" << true << "LowerCase";
        QTest::newRow("native model") << "Korvix"
                                      << "KX-900" << true << "KX-900";
        QTest::newRow("not native: the brand's generic model") << "AXIS"
                                                               << "P1375" << false << "Generic_AXIS";
        QTest::newRow("not native, no generic model") << "Ambrel"
                                                      << "Unknown" << false << "N/A";
    }
    void camJson()
    {
        QFETCH(QString, vendor);
        QFETCH(QString, model);
        QFETCH(bool, native);
        QFETCH(QString, sent);
        CamVerifyData cam = Camera(QStringLiteral("10.0.0.1"), 80, "admin", "secret");
        cam.vendor = vendor;
        cam.model = model;
        cam.nativeIntegrated = native;
        const Json::Value json = CamBatchAddHelper::GetCamJson(cam);
        QCOMPARE(QString::fromStdString(json["model"].asString()), sent);
        QCOMPARE(json["tmpId"].asString(), std::string("10.0.0.1_80"));
        QCOMPARE(json["password"].asString(), std::string("secret"));
        // The journal's copy keeps everything but the passwords.
        Json::Value params(Json::objectValue);
        params["data"]["camList"] = CamBatchAddHelper::GetCamListJson({cam, cam});
        const std::string logged = VTRYJson::Write(CamBatchAddHelper::WithoutPasswords(params));
        QVERIFY(logged.find("secret") == std::string::npos);
        QVERIFY(logged.find("password") == std::string::npos);
        QVERIFY(logged.find("10.0.0.1_80") != std::string::npos);
    }

    void verifyPassAndFail()
    {
        const Json::ArrayIndex from = m_sim.Log().size();
        CamBatchAddHelper helper(nullptr);
        QSignalSpy before(&helper, &CamBatchAddHelper::SigBeforeCamVerify);
        QList<CamVerifyData> verified;
        int answers = 0;
        connect(&helper, &CamBatchAddHelper::SigVerified, this, [&](const QList<CamVerifyData> &list) {
            verified = list;
            ++answers;
        });
        // The fixture's accounts: 192.168.1.10:80 admin/kx900-pass; any other admin/admin1234.
        const QList<CamVerifyData> cameras{
            Camera("192.168.1.10", 80, "admin", "wrong"),  // replaced by the later record of its hash
            Camera("192.168.1.10", 80, "admin", "kx900-pass", "Lobby"),
            Camera("192.168.1.20", 80, "admin", "admin1234"),
            Camera("192.168.1.30", 80, "admin", "nope-not-this"),
        };
        helper.VerifyCam(cameras);
        QCOMPARE(before.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, TestSupport::kWaitMs);
        QHash<QString, int> states;
        for (const CamVerifyData &cam : verified) {
            states.insert(cam.tmpId, cam.authState);
        }
        QCOMPARE(states.size(), 3);
        QCOMPARE(states.value("192.168.1.10_80"), 0);
        QCOMPARE(states.value("192.168.1.20_80"), 0);
        QCOMPARE(states.value("192.168.1.30_80"), 1);

        // The request lists all four, sealed: no password in the body, none in clear. The passwords are
        // long enough that the sealed text (random Base64) cannot hold one by chance; a four-letter one did.
        const Json::Value state = m_sim.Control("GET", "/__sim/camwizard/state");
        const Json::Value &calls = state["data"]["calls"];
        QVERIFY(calls.size() >= 1);
        const Json::Value &call = calls[calls.size() - 1];
        QCOMPARE(call["method"].asString(), std::string("CamBatAddVerify"));
        QCOMPARE(int(call["params"]["camList"].size()), 4);
        const Json::Value log = m_sim.Log();
        bool seen = false;
        for (Json::ArrayIndex i = from; i < log.size(); ++i) {
            if (log[i]["api_method"].asString() != "CamBatAddVerify") {
                continue;
            }
            seen = true;
            const QByteArray body =
                QByteArray::fromBase64(QByteArray::fromStdString(log[i]["body_base64"].asString())) +
                QByteArray::fromStdString(log[i]["query_string"].asString());
            for (const char *secret : {"kx900-pass", "admin1234", "nope-not-this", "password"}) {
                QVERIFY2(!body.contains(secret), secret);
            }
        }
        QVERIFY(seen);
    }

    void verifyEmptyAndRefused()
    {
        const Json::ArrayIndex from = m_sim.Log().size();
        CamBatchAddHelper helper(nullptr);
        QStringList order;
        connect(&helper, &CamBatchAddHelper::SigBeforeCamVerify, this, [&] { order << "before"; });
        connect(&helper, &CamBatchAddHelper::SigVerified, this, [&](const QList<CamVerifyData> &list) {
            order << QStringLiteral("verified %1").arg(list.size());
        });
        connect(&helper, &CamBatchAddHelper::SigVerifyFailed, this,
                [&](const QString &text) { order << (text.isEmpty() ? "failed" : "failed with text"); });
        helper.VerifyCam({});
        QCOMPARE(order, (QStringList{"before", "verified 0"}));
        QCOMPARE(m_sim.Log().size(), from);  // nothing sent

        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.CameraCap";
        script["match"]["method"] = "CamBatAddVerify";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        helper.VerifyCam({Camera("192.168.1.20", 80, "admin", "admin1234")});
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 4, TestSupport::kWaitMs);
        QCOMPARE(order.mid(2), (QStringList{"before", "failed with text"}));
    }

    void checkOnHostAndRecServer_data()
    {
        QTest::addColumn<int>("serverId");
        QTest::newRow("host") << 0;
        QTest::newRow("recording server through the redirect") << 3;
    }
    void checkOnHostAndRecServer()
    {
        QFETCH(int, serverId);
        CamBatchAddHelper helper(nullptr);
        QList<QStringList> checked;
        connect(&helper, &CamBatchAddHelper::SigChecked, this,
                [&](const QStringList &names) { checked << names; });
        helper.CheckCam({Camera("192.168.1.20", 80, "admin", "a", "Lobby"),
                         Camera("192.168.1.21", 80, "admin", "a", "Hall"),
                         Camera("192.168.1.22", 80, "admin", "a", "Gate 2")},
                        serverId);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, TestSupport::kWaitMs);
        QCOMPARE(checked[0], (QStringList{"Lobby", "Gate 2"}));
        const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
        const Json::Value &call = calls[calls.size() - 1];
        QCOMPARE(call["method"].asString(), std::string("CamBatAddCheck"));
        QCOMPARE(call["crvId"].asInt(), serverId);
        QCOMPARE(call["params"]["data"]["mode"].asString(), std::string("quick"));
    }

    void dupNameForms_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty parts dropped")
            << QByteArray(R"({"dupNameList":",a,,b,"})") << QStringList{"a", "b"};
        QTest::newRow("empty") << QByteArray(R"({"dupNameList":""})") << QStringList{};
        QTest::newRow("missing") << QByteArray("{}") << QStringList{};
        QTest::newRow("not text") << QByteArray(R"({"dupNameList":["a"]})") << QStringList{};
    }
    void dupNameForms()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, names);
        CamBatchAddHelper helper(nullptr);
        QSignalSpy checked(&helper, &CamBatchAddHelper::SigChecked);
        helper.CheckBack(true, Parsed(reply), Json::Value(), {});
        QCOMPARE(checked.size(), 1);
        QCOMPARE(checked[0][0].toStringList(), names);
    }

    // One request at a time: a check aborts the verification in flight, whose answer never comes.
    void checkReplacesPendingVerify()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.CameraCap";
        script["match"]["method"] = "CamBatAddVerify";
        script["delay_ms"] = 300;
        QVERIFY(m_sim.Script(script));
        CamBatchAddHelper helper(nullptr);
        QSignalSpy verified(&helper, &CamBatchAddHelper::SigVerified);
        QSignalSpy failed(&helper, &CamBatchAddHelper::SigVerifyFailed);
        QSignalSpy checked(&helper, &CamBatchAddHelper::SigChecked);
        helper.VerifyCam({Camera("192.168.1.20", 80, "admin", "admin1234")});
        helper.CheckCam({Camera("192.168.1.20", 80, "admin", "admin1234")}, 0);
        QTRY_COMPARE_WITH_TIMEOUT(checked.size(), 1, TestSupport::kWaitMs);
        QTest::qWait(500);  // past the verification's delayed answer
        QCOMPARE(verified.size() + failed.size(), 0);
    }

    void addAndUnknownMode()
    {
        CamBatchAddHelper helper(nullptr);
        QSignalSpy added(&helper, &CamBatchAddHelper::SigAdded);
        QSignalSpy failed(&helper, &CamBatchAddHelper::SigAddFailed);
        Json::Value params(Json::objectValue);
        params["data"]["crvId"] = 0;
        params["data"]["firmware"] = "default_firmware";
        params["data"]["profileSettingList"] = Json::arrayValue;
        helper.AddCam({Camera("192.168.1.20", 80, "admin", "admin1234", "Hall")}, BATCH_ADD_COMPLETE, params);
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, TestSupport::kWaitMs);
        QVERIFY(added[0][0].toInt() >= 31);
        const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
        const Json::Value &call = calls[calls.size() - 1];
        QCOMPARE(call["method"].asString(), std::string("CamBatAddSaveAll"));
        QCOMPARE(call["params"]["data"]["mode"].asString(), std::string("complete"));
        QCOMPARE(call["params"]["data"]["crvId"].asInt(), 0);  // the caller's members kept
        QCOMPARE(call["params"]["data"]["camList"][0]["name"].asString(), std::string("Hall"));

        const Json::ArrayIndex from = m_sim.Log().size();
        helper.AddCam({Camera("192.168.1.20", 80, "admin", "admin1234")}, BATCH_ADD_MODE(7), params);
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed[0][0].toString().isEmpty());
        QCOMPARE(m_sim.Log().size(), from);
    }

    // A complete add whose "data" lacks the firmware or the camera editor's save members is
    // refused by the server: the failure reaches the caller and no task id does.
    void completeAddMissingMembers_data()
    {
        QTest::addColumn<QString>("dropped");
        QTest::newRow("no firmware") << "firmware";
        QTest::newRow("firmware not text") << "";  // an empty text is what an editor without firmware sends
        QTest::newRow("no editor members") << "profileSettingList";
    }

    void completeAddMissingMembers()
    {
        QFETCH(QString, dropped);
        CamBatchAddHelper helper(nullptr);
        QSignalSpy added(&helper, &CamBatchAddHelper::SigAdded);
        QSignalSpy failed(&helper, &CamBatchAddHelper::SigAddFailed);
        Json::Value params(Json::objectValue);
        params["data"]["firmware"] = "default_firmware";
        if (dropped.isEmpty()) {
            params["data"]["firmware"] = 5;
        }
        params["data"]["profileSettingList"] = Json::arrayValue;
        if (!dropped.isEmpty()) {
            params["data"].removeMember(dropped.toStdString());
        }
        helper.AddCam({Camera("192.168.1.21", 80, "admin", "admin1234", "Porch")}, BATCH_ADD_COMPLETE, params);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!failed[0][0].toString().isEmpty());
        QCOMPARE(added.size(), 0);
    }

    // Each way a followed task ends: the stop request is sent once, after the end signal.
    void progressEnds_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("failed");
        QTest::newRow("polled to 100")
            << R"({"progress":[10,40,40,75,100]})" << QList<int>{10, 40, 40, 75, 100} << true << false;
        QTest::newRow("beyond 100 ends too")
            << R"({"progress":[50,150]})" << QList<int>{50, 150} << true << false;
        QTest::newRow("stalled at 40") << R"({"stall":40})" << QList<int>{40, 40, 40} << false << true;
    }
    void progressEnds()
    {
        QFETCH(QString, control);
        QFETCH(QList<int>, shown);
        QFETCH(bool, done);
        QFETCH(bool, failed);
        QVERIFY(!m_sim.Control("POST", "/__sim/camwizard", Parsed(control.toUtf8())).isNull());
        CamBatchAddHelper adder(nullptr);
        QSignalSpy added(&adder, &CamBatchAddHelper::SigAdded);
        adder.AddCam({Camera("192.168.1.20", 80, "admin", "admin1234")}, BATCH_ADD_QUICK, Json::Value());
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, TestSupport::kWaitMs);
        const int pid = added[0][0].toInt();

        CamBatchAddHelper helper(nullptr);
        qint64 now = 1000;
        helper.SetClock([&] { return now; });
        helper.SetPollInterval(5);
        QStringList order;
        QList<int> progress;
        connect(&helper, &CamBatchAddHelper::SigUpdateAddProgress, this, [&](int value) {
            progress << value;
            // Half the stall bound between two answers: one repeat is no stall, two are.
            now += CamBatchAddHelper::kStallMs / 2;
        });
        connect(&helper, &CamBatchAddHelper::SigBatchProcessDone, this, [&] { order << "done"; });
        connect(&helper, &CamBatchAddHelper::SigGetProgressFailed, this, [&] { order << "failed"; });
        helper.StartAddProgressPolling(pid);
        QCOMPARE(helper.GetProcessId(), pid);
        QTRY_COMPARE_WITH_TIMEOUT(order.size(), 1, TestSupport::kWaitMs);
        QCOMPARE(order[0], QString(done ? "done" : "failed"));
        QVERIFY(done != failed);
        QCOMPARE(progress, shown);
        const QString key = QString::number(pid);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_sim.Control("GET", "/__sim/camwizard/state")["data"]["tasks"][key.toStdString()]["done"]
                .asBool(),
            TestSupport::kWaitMs);
        QCOMPARE(m_sim.Control("GET", "/__sim/camwizard/state")["data"]["tasks"][key.toStdString()]["polls"]
                     .asInt(),
                 shown.size());
        QVERIFY(!m_sim.Control("POST", "/__sim/camwizard", Parsed(R"({"progress":[100]})")).isNull());
    }

    // A progress that keeps moving is no stall, however long the task takes.
    void movingProgressIsNoStall()
    {
        CamBatchAddHelper helper(nullptr);
        qint64 now = 0;
        helper.SetClock([&] { return now; });
        QSignalSpy failed(&helper, &CamBatchAddHelper::SigGetProgressFailed);
        for (int value = 1; value < 10; ++value) {
            now += CamBatchAddHelper::kStallMs;
            Json::Value reply(Json::objectValue);
            reply["progress"] = value;
            helper.GetProgressBack(true, reply, Json::Value(), {});
        }
        QCOMPARE(failed.size(), 0);
        now += CamBatchAddHelper::kStallMs - 1;
        Json::Value reply(Json::objectValue);
        reply["progress"] = 9;
        helper.GetProgressBack(true, reply, Json::Value(), {});
        QCOMPARE(failed.size(), 0);
        now += 1;
        helper.GetProgressBack(true, reply, Json::Value(), {});
        QCOMPARE(failed.size(), 1);
    }

    void refusedPollStops()
    {
        Json::Value script;
        script["match"]["api"] = "BORV.Vantory.Camera.Wizard";
        script["match"]["method"] = "GetBatSaveProgress";
        script["reply"]["success"] = false;
        script["reply"]["error"]["code"] = 117;
        QVERIFY(m_sim.Script(script));
        CamBatchAddHelper adder(nullptr);
        QSignalSpy added(&adder, &CamBatchAddHelper::SigAdded);
        adder.AddCam({Camera("192.168.1.20", 80, "admin", "admin1234")}, BATCH_ADD_QUICK, Json::Value());
        QTRY_COMPARE_WITH_TIMEOUT(added.size(), 1, TestSupport::kWaitMs);
        const std::string key = std::to_string(added[0][0].toInt());
        CamBatchAddHelper helper(nullptr);
        QSignalSpy failed(&helper, &CamBatchAddHelper::SigGetProgressFailed);
        QSignalSpy progress(&helper, &CamBatchAddHelper::SigUpdateAddProgress);
        helper.StartAddProgressPolling(added[0][0].toInt());
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, TestSupport::kWaitMs);
        QVERIFY(!failed[0][0].toString().isEmpty());
        QCOMPARE(progress.size(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_sim.Control("GET", "/__sim/camwizard/state")["data"]["tasks"][key]["done"].asBool(),
            TestSupport::kWaitMs);
    }

    // The search page: the first entry searches (status, Search button), a return with the same
    // filter keeps rows and ticks, a new filter clears them and searches again, a filter that
    // lists nothing shows the hint once the search ended, and the edit menu follows rows and clicks.
    void searchPageEntry()
    {
        SearchPageHost host(0);
        CamBatchSearchPage *page = host.page;
        QPushButton search;
        page->SetSearchButton(&search);
        page->SetSearchButton(nullptr);  // logged; the button stays
        QSignalSpy status(page, &BorvWizardPage::SigShowStatus);
        QSignalSpy cleared(page, &BorvWizardPage::SigClearStatus);
        QSignalSpy entered(page, &CamBatchSearchPage::SigPageEnter);
        page->InitializePage();
        QCOMPARE(entered.size(), 1);
        QVERIFY(page->GetTable()->IsSearching());
        QCOMPARE(status.size(), 1);
        QCOMPARE(status.at(0).at(0).value<WIDGET_STATUS_ID>(), STATUS_SEARCHING);
        QVERIFY(!search.isEnabled());
        QVERIFY(!page->GetEditMenu()->isEnabled());
        QVERIFY(!page->IsHintShown());  // the empty table stays while searching
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetTable()->IsSearching(), TestSupport::kWaitMs);
        QVERIFY(search.isEnabled());
        QCOMPARE(cleared.size(), 1);
        QCOMPARE(page->GetTable()->GetProxyModel()->rowCount(), 4);  // type 0: no ONVIF
        // Edit Batch as soon as rows are listed; Edit only after a click on a row.
        QVERIFY(page->GetEditMenu()->isEnabled());
        QVERIFY(page->GetEditBatchItem()->isEnabled());
        QVERIFY(!page->GetEditItem()->isEnabled());
        const QModelIndex first = page->GetTable()->GetProxyModel()->index(0, CamBatchSearchTable::COL_NAME);
        page->GetTable()->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
        QVERIFY(!page->GetEditItem()->isEnabled());  // a selection alone does not update the menu
        emit page->GetTable()->clicked(first);
        QVERIFY(page->GetEditItem()->isEnabled());

        CamVerifyData tick = page->GetTable()->GetFilteredCam().at(1);
        tick.checked = true;
        page->GetTable()->ApplyVerifyData(tick);
        page->InitializePage();  // back from a later page, same filter
        QVERIFY(!page->GetTable()->IsSearching());
        QCOMPARE(page->GetTable()->GetCheckedCams().size(), 1);
        QCOMPARE(page->GetTable()->GetProxyModel()->rowCount(), 4);

        // A filter text that hides every row shows the hint; clearing it shows the table.
        page->GetFilterBar()->setText(QStringLiteral("no such camera"));
        QVERIFY(page->IsHintShown());
        QVERIFY(!page->GetEditBatchItem()->isEnabled());
        page->GetFilterBar()->setText(QString());
        QVERIFY(!page->IsHintShown());

        host.OnFieldChanged(QStringLiteral("filter_params"),
                            QVariant::fromValue(ModelFilter(QStringLiteral("Korvix"), QStringLiteral("KX-900"))));
        page->InitializePage();
        QVERIFY(page->GetTable()->IsSearching());
        QCOMPARE(page->GetTable()->GetSourceModel()->rowCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetTable()->IsSearching(), TestSupport::kWaitMs);
        QCOMPARE(page->GetTable()->GetFilteredCam().size(), 1);
        QCOMPARE(page->GetTable()->GetFilteredCam().at(0).ip, QStringLiteral("192.168.1.10"));

        host.OnFieldChanged(QStringLiteral("filter_params"),
                            QVariant::fromValue(ModelFilter(QStringLiteral("Korvix"), QStringLiteral("KX-1"))));
        page->InitializePage();
        QVERIFY(!page->IsHintShown());
        QTRY_VERIFY_WITH_TIMEOUT(page->IsHintShown(), TestSupport::kWaitMs);
        // Going back aborts a running search.
        page->SlotSearch();
        QVERIFY(page->GetTable()->IsSearching());
        page->CleanupPage();
        QVERIFY(!page->GetTable()->IsSearching());
    }

    void searchPageNext_data()
    {
        QTest::addColumn<int>("mode");
        // Per row: n name, s state (0 passed, 1 failed, 2 pending), c checked.
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("searching");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("stillSearching");
        QTest::addColumn<int>("next");
        const QString select = QStringLiteral("Please select at least one camera.");
        const QString auth = QStringLiteral("Cannot add unauthenticated cameras or cameras that failed authentication. "
                                            "Do you want to authenticate these cameras now?");
        const QString dup =
            QStringLiteral("Camera name cannot be repeated. Please specify a different name and try again.");
        QTest::newRow("nothing checked") << 0 << QStringList{"A|0|", "A|1|"} << false << 3 << select << false << -1;
        QTest::newRow("a failed camera checked, before the duplicate")
            << 0 << QStringList{"A|0|c", "A|1|c"} << false << 3 << auth << false << -1;
        QTest::newRow("a pending camera checked") << 0 << QStringList{"A|0|c", "B|2|c"} << false << 3 << auth << false
                                                  << -1;
        QTest::newRow("duplicate names") << 0 << QStringList{"A|0|c", "A|0|c"} << false << 3 << dup << false << -1;
        QTest::newRow("a duplicate not checked is no clash")
            << 0 << QStringList{"A|0|c", "A|0|"} << false << 0 << QString() << false << -1;
        QTest::newRow("quick stops the search") << 0 << QStringList{"A|0|c", "B|0|c"} << true << 0 << QString()
                                                << false << -1;
        QTest::newRow("complete searches on") << 1 << QStringList{"A|0|c"} << true << 0 << QString() << true << 5;
        QTest::newRow("unknown mode stops the search")
            << 7 << QStringList{"A|0|c"} << true << 0 << QString() << false << -1;
    }

    void searchPageNext()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, rows);
        QFETCH(bool, searching);
        QFETCH(int, result);
        QFETCH(QString, message);
        QFETCH(bool, stillSearching);
        QFETCH(int, next);
        SearchPageHost host(mode);
        CamBatchSearchPage *page = host.page;
        if (searching) {
            page->SlotSearch();
        }
        int address = 1;
        for (const QString &row : rows) {
            const QStringList parts = row.split(QLatin1Char('|'));
            CamVerifyData cam = Camera(QStringLiteral("10.1.0.%1").arg(address++), 80, "", "", parts[0]);
            page->GetTable()->AddVerifyData(cam);
            cam.authState = parts[1].toInt();
            cam.checked = parts[2] == QLatin1String("c");
            page->GetTable()->ApplyVerifyData(cam);
        }
        QCOMPARE(int(page->ValidatePage()), result);
        QCOMPARE(page->NextId(), next);
        BorvMsgWidget *box = OnlyMsgBox();
        if (message.isEmpty()) {
            QVERIFY(!box);
        } else {
            QVERIFY(box);
            QCOMPARE(MsgText(box), message);
        }
        QCOMPARE(page->GetTable()->IsSearching(), stillSearching);
        page->GetTable()->AbortSearch();
        DropAllMsgBoxes();
    }

    // Yes to the verification question opens the batch verify wizard with every shown row, not
    // only the checked ones; its result comes back into the table.
    void searchPageYesOpensBatchVerify()
    {
        SearchPageHost host(0);
        CamBatchSearchPage *page = host.page;
        CamVerifyData checked = Camera("192.168.1.20", 80, "", "", "Yard");
        page->GetTable()->AddVerifyData({checked, Camera("192.168.1.21", 80, "", "", "Gate")});
        checked.checked = true;
        page->GetTable()->ApplyVerifyData(checked);
        QCOMPARE(int(page->ValidatePage()), int(VALIDATE_STAY));
        BorvMsgWidget *box = OnlyMsgBox();
        QVERIFY(box);
        emit box->SigYesClicked();
        QPointer<CamBatchVerifyWizard> wizard = OpenedWindow<CamBatchVerifyWizard>();
        QVERIFY(wizard);
        QTRY_VERIFY(wizard->GetMultiSelectPage()->GetTable()->GetSourceModel()->rowCount() == 2);
        // The wizard's answer is merged by id hash.
        CamVerifyData result = checked;
        result.authState = 0;
        result.name = QStringLiteral("Yard-001");
        emit wizard->SigVerified({result});
        QCOMPARE(page->GetTable()->GetCheckedCams().at(0).name, QStringLiteral("Yard-001"));
        QVERIFY(page->GetTable()->GetOccupiedNameList().contains(QStringLiteral("Yard-001")));
        wizard->close();
        QTRY_VERIFY(!wizard);
        DropAllMsgBoxes();
    }

    // The complete setup fills the model's default account into the forms; the quick one does
    // not. The window gets the record, the server and the occupied names, and its verification
    // against the simulator comes back into the table.
    void searchPageEditSingle_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("user");
        QTest::newRow("complete") << 1 << "admin";
        QTest::newRow("quick") << 0 << "";
    }

    void searchPageEditSingle()
    {
        QFETCH(int, mode);
        QFETCH(QString, user);
        SearchPageHost host(mode);
        CamBatchSearchPage *page = host.page;
        UpnpCapInfo cap;
        cap.GetCamDeviceCap()->defUser = QStringLiteral("admin");
        cap.GetCamDeviceCap()->defPass = QStringLiteral("kx900-pass");
        host.OnFieldChanged(QStringLiteral("cap_info"), QVariant::fromValue(static_cast<CameraCapInfo *>(&cap)));
        CamVerifyData taken = Camera("192.168.1.30", 80, "", "", "KX-900-001");
        taken.authState = 0;
        page->GetTable()->AddVerifyData({Camera("192.168.1.10", 80, "", "", "KX-900"), taken});
        page->GetTable()->ApplyVerifyData(taken);
        page->GetTable()->setCurrentIndex(page->GetTable()->GetProxyModel()->index(0, CamBatchSearchTable::COL_NAME));
        page->SlotEditSingle();
        QPointer<CamVerifyWindow> window = OpenedWindow<CamVerifyWindow>();
        QVERIFY(window);
        QCOMPARE(window->GetForm()->GetCamVerifyData().ip, QStringLiteral("192.168.1.10"));
        QCOMPARE(window->GetForm()->GetUserEdit()->text(), user);
        if (user.isEmpty()) {
            window->GetForm()->GetUserEdit()->setText(QStringLiteral("admin"));
            window->GetForm()->GetPasswordEdit()->setText(QStringLiteral("kx900-pass"));
        }
        // The rule skips the name another row holds.
        QTRY_COMPARE(window->GetForm()->GetNameEdit()->text(), QStringLiteral("KX-900-002"));
        window->GetButton(BOTTOM_BTN_OK)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!window, TestSupport::kWaitMs);
        const CamVerifyData merged = page->GetTable()->ExportVerifyData(page->GetTable()->GetSourceModel(), 0);
        QCOMPARE(merged.authState, 0);
        QCOMPARE(merged.name, QStringLiteral("KX-900-002"));
    }

    // The window: Cancel and the header's close ask when the form is dirty (Yes closes, No keeps
    // it); OK with an invalid name sends nothing; a failure keeps it open.
    void verifyWindowClose_data()
    {
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("answer");  // 0 none expected, 1 Yes, 2 No
        QTest::addColumn<bool>("closed");
        QTest::newRow("cancel, clean") << false << false << 0 << true;
        QTest::newRow("cancel, dirty, yes") << true << false << 1 << true;
        QTest::newRow("cancel, dirty, no") << true << false << 2 << false;
        QTest::newRow("header, clean") << false << true << 0 << true;
        QTest::newRow("header, dirty, yes") << true << true << 1 << true;
        QTest::newRow("header, dirty, no") << true << true << 2 << false;
    }

    void verifyWindowClose()
    {
        QFETCH(bool, dirty);
        QFETCH(bool, header);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QPointer<CamVerifyWindow> window = new CamVerifyWindow;
        window->SetCamVerifyData(Camera("192.168.1.10", 80, "", "", "KX-900"));
        window->show();
        if (dirty) {
            window->GetForm()->GetUserEdit()->setText(QStringLiteral("someone"));
        }
        if (header) {
            emit window->SigCloseClicked();
        } else {
            window->GetButton(BOTTOM_BTN_CANCEL)->click();
        }
        BorvMsgWidget *box = OnlyMsgBox();
        QCOMPARE(box != nullptr, answer != 0);
        if (box) {
            QCOMPARE(MsgText(box), QStringLiteral("Changes are not saved. Are you sure you want to leave?"));
            if (answer == 1) {
                emit box->SigYesClicked();
            } else {
                emit box->SigNoClicked();
            }
        }
        if (closed) {
            QTRY_VERIFY(!window);
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(window);
            QVERIFY(window->isVisible());
            delete window.data();
        }
        DropAllMsgBoxes();
    }

    void verifyWindowLockAndFailure()
    {
        QPointer<CamVerifyWindow> window = new CamVerifyWindow;
        window->SetCamVerifyData(Camera("192.168.1.10", 80, "", "", "KX-900"));
        window->show();
        QSignalSpy before(window->GetForm(), &CamBatchSingleVerify::SigBeforeCamVerify);
        window->GetForm()->GetCustomRadio()->setChecked(true);
        window->GetForm()->GetNameEdit()->setText(QString());
        window->GetButton(BOTTOM_BTN_OK)->click();
        QCOMPARE(before.size(), 0);
        QVERIFY(window->isVisible());
        // Refused at the name, focused, with its reason beside it and the refusal in the status.
        QCOMPARE(ShownReasonField(window), static_cast<QWidget *>(window->GetForm()->GetNameEdit()));
        QVERIFY(!ShownReason(window).isEmpty());
        QCOMPARE(window->focusWidget(), static_cast<QWidget *>(window->GetForm()->GetNameEdit()));
        BorvStatusWidget *status = window->GetBottomBar()->GetStatusWidget();
        QCOMPARE(status->GetTextLabel()->GetCompleteText(), GeneralRefusal());
        // A refused request: the server's text in a box, the inputs kept, the window usable.
        window->GetForm()->GetNameEdit()->setText(QStringLiteral("Door"));
        window->SlotBeforeCamVerify();
        window->SlotVerifyFailed(QStringLiteral("The server refused."));
        BorvMsgWidget *box = OnlyMsgBox();
        QVERIFY(box);
        QCOMPARE(MsgText(box), QStringLiteral("The server refused."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->GetForm()->GetNameEdit()->text(), QStringLiteral("Door"));
        delete window.data();
        DropAllMsgBoxes();
    }

    // Every ticked camera verified already: page 1 verifies an empty list, the wizard closes and
    // hands on the empty list. A failure keeps the wizard on page 1.
    void verifyWizardRuns()
    {
        QPointer<CamBatchVerifyWizard> wizard = new CamBatchVerifyWizard;
        CamVerifyData passed = Camera("192.168.1.10", 80, "admin", "kx900-pass", "KX-900-001");
        passed.authState = 0;
        passed.checked = true;
        wizard->SetCamList({passed, Camera("192.168.1.20", 80, "", "", "Other")});
        wizard->show();
        QCOMPARE(wizard->GetMultiSelectPage()->GetTable()->GetSourceModel()->rowCount(), 2);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetMultiVerifyPage()));
        wizard->SlotVerifyFailed(QStringLiteral("The server refused."));
        QVERIFY(OnlyMsgBox());
        QCOMPARE(MsgText(OnlyMsgBox()), QStringLiteral("The server refused."));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(wizard && wizard->isVisible());
        DropAllMsgBoxes();
        QList<QList<CamVerifyData>> emitted;
        connect(wizard, &CamBatchVerifyWizard::SigVerified, this,
                [&](const QList<CamVerifyData> &list) { emitted << list; });
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!wizard, TestSupport::kWaitMs);
        QCOMPARE(emitted.size(), 1);
        QVERIFY(emitted.first().isEmpty());
    }

    // The batch add wizard against the simulator: Quick Setup through the interface page to the
    // search page, whose Finish checks and adds the checked cameras; the task id is handed on
    // after the wizard closed. Duplicate folders are named in one message and keep the wizard.
    void batchAddQuick_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("message");  // empty: the batch is accepted
        QTest::addColumn<bool>("addRefused");     // the server refuses the add after the check
        QTest::addColumn<bool>("cmsHost");        // false: a host without central management
        QTest::newRow("accepted") << QStringList{"Yard", "Hall"} << QString() << false << true;
        QTest::newRow("accepted without central management")
            << QStringList{"Yard", "Hall"} << QString() << false << false;
        QTest::newRow("duplicate folders joined")
            << QStringList{"Lobby", "Gate 2", "Hall"}
            << "The recording folder [Lobby, Gate 2] has existed. Please enter another name or select another "
               "recording storage."
            << false << true;
        QTest::newRow("add refused") << QStringList{"Yard"} << QString() << true << true;
    }

    void batchAddQuick()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, message);
        QFETCH(bool, addRefused);
        QFETCH(bool, cmsHost);
        QVERIFY(CmsUtil::IsCmsHost());  // the simulator's server
        CmsRole role(m_sim, cmsHost ? 1 : 0);
        QCOMPARE(CmsUtil::IsCmsHost(), cmsHost);
        QPointer<CamBatchAddWizard> wizard = new CamBatchAddWizard;
        int closedBeforeSignal = -1;
        QList<int> started;
        connect(wizard, &CamBatchAddWizard::SigBatAddProcessStart, this, [&](int id) {
            started << id;
            closedBeforeSignal = wizard && !wizard->isVisible() ? 1 : 0;
        });
        wizard->show();
        QVERIFY(wizard->GetModeSelectPage()->GetQuickButton()->isChecked());
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetCapTypeSelectPage()));
        QVERIFY(!wizard->GetBottomBar()->GetButton(BOTTOM_BTN_SEARCH)->isVisible());
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        // On a central-management host the server page comes between.
        const bool cms = cmsHost;
        if (cms) {
            QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetServerSelectPage()));
            ServerTable *servers = wizard->GetServerSelectPage()->GetServerTable();
            QTRY_VERIFY_WITH_TIMEOUT(servers->rowCount() > 0, TestSupport::kWaitMs);
            servers->selectRow(0);
            QCOMPARE(servers->GetSelectedCrvId(), 0);
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        }
        CamBatchSearchPage *page = wizard->GetBatchSearchPage();
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
        QCOMPARE(wizard->GetHistory(), cms ? (QList<int>{0, 1, 2, 4}) : (QList<int>{0, 1, 4}));
        QVERIFY(wizard->GetBottomBar()->GetButton(BOTTOM_BTN_SEARCH)->isVisible());
        page->GetTable()->GetSearcher()->SetPollInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetTable()->IsSearching(), TestSupport::kWaitMs);
        int address = 1;
        for (const QString &name : names) {
            CamVerifyData cam = Camera(QStringLiteral("192.168.7.%1").arg(address++), 80, "admin", "admin1234", name);
            page->GetTable()->AddVerifyData(cam);
            cam.checked = true;
            cam.authState = 0;
            page->GetTable()->ApplyVerifyData(cam);
        }
        const Json::ArrayIndex before = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"].size();
        if (addRefused) {
            Json::Value script;
            script["match"]["api"] = "BORV.Vantory.Camera.Wizard";
            script["match"]["method"] = "CamBatAddSaveAll";
            script["reply"]["success"] = false;
            script["reply"]["error"]["code"] = 117;
            QVERIFY(m_sim.Script(script));
        }
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        if (addRefused) {
            QTRY_VERIFY_WITH_TIMEOUT(!MsgText(wizard->GetMessageBox()).isEmpty(), TestSupport::kWaitMs);
            QVERIFY(!wizard->IsMasking());
            QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
            QVERIFY(started.isEmpty());
            emit wizard->GetMessageBox()->SigOkClicked();
            wizard->close();
            QTRY_VERIFY(!wizard);
            return;
        }
        if (message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), TestSupport::kWaitMs);
            QCOMPARE(closedBeforeSignal, 1);
            QVERIFY(started.first() >= 31);
            QTRY_VERIFY(!wizard);
            const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
            QCOMPARE(calls.size(), before + 2);
            QCOMPARE(calls[before]["method"].asString(), std::string("CamBatAddCheck"));
            const Json::Value &add = calls[before + 1];
            QCOMPARE(add["method"].asString(), std::string("CamBatAddSaveAll"));
            QCOMPARE(add["params"]["data"]["mode"].asString(), std::string("quick"));
            QCOMPARE(add["params"]["data"]["firmware"].asString(), std::string("default_firmware"));
            QCOMPARE(add["params"]["data"]["camList"].size(), Json::ArrayIndex(names.size()));
            QVERIFY(!add["params"]["data"].isMember("profileSettingList"));  // no editor settings
            return;
        }
        // Opened modal over the wizard (which the test shows outside the window manager).
        QTRY_COMPARE_WITH_TIMEOUT(MsgText(wizard->GetMessageBox()), message, TestSupport::kWaitMs);
        QVERIFY(!wizard->IsMasking());
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
        QVERIFY(started.isEmpty());
        const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
        QCOMPARE(calls.size(), before + 1);  // the check only
        emit wizard->GetMessageBox()->SigOkClicked();
        wizard->close();
        QTRY_VERIFY(!wizard);
    }

    static QString Pages(const QList<int> &ids)
    {
        QStringList texts;
        for (int id : ids)
            texts << QString::number(id);
        return texts.join(QLatin1Char(' '));
    }

    // The complete setup against the simulator: the model filter offers the server's vendor list,
    // the chosen model's capability leads through the settings pages (an intercom model through
    // the intercom page too), and the add carries the editor's members and the chosen firmware;
    // the task id is handed on after the wizard closed.
    void batchAddComplete_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<bool>("intercom");
        // What the video page holds for the model: its formats, the first stream's resolutions
        // and the one chosen (the model's default), and the stream the recording takes.
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<QStringList>("resolutions");
        QTest::addColumn<QString>("resolution");
        // Next pressed while the model's capability is still being fetched (a model that does
        // not come with the preload): the pages are filled when it arrives.
        QTest::addColumn<bool>("nextAtOnce");
        // The streams the recording, live and mobile views take (the mobile one follows the live
        // one), and the live stream's resolution.
        QTest::addColumn<QString>("streams");
        QTest::addColumn<QString>("liveResolution");
        QTest::newRow("camera") << "KX-210" << false << QStringList{"H.264", "MJPEG"}
                                << QStringList{"2592x1944", "1920x1080", "1280x720", "640x360"} << "1920x1080"
                                << false << "1,2,2" << "1280x720";
        QTest::newRow("intercom") << "KX-IC1" << true << QStringList{"H.264"} << QStringList() << QString()
                                  << false << "1,1,1" << QString();
        QTest::newRow("capability after Next") << "KX-100" << false << QStringList{"H.264"} << QStringList()
                                               << QString() << true << "1,1,1" << QString();
    }

    static QStringList ComboTexts(QWidget *widget)
    {
        QStringList texts;
        if (auto *box = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
        }
        return texts;
    }

    void batchAddComplete()
    {
        QFETCH(QString, model);
        QFETCH(bool, intercom);
        QFETCH(QStringList, formats);
        QFETCH(QStringList, resolutions);
        QFETCH(QString, resolution);
        QFETCH(bool, nextAtOnce);
        QFETCH(QString, streams);
        QFETCH(QString, liveResolution);
        // The signed-in desktop preloads the vendor list; this test signs in without it.
        if (!GlobalStore::GetCamVendorInfo()->IsRefreshed()) {
            GlobalStore::GetCamVendorInfo()->SlotPreload();
            QTRY_VERIFY_WITH_TIMEOUT(GlobalStore::GetCamVendorInfo()->IsRefreshed(), TestSupport::kWaitMs);
        }
        QPointer<CamBatchAddWizard> wizard = new CamBatchAddWizard;
        QList<int> started;
        connect(wizard, &CamBatchAddWizard::SigBatAddProcessStart, this, [&](int id) { started << id; });
        wizard->show();
        wizard->GetModeSelectPage()->GetFullButton()->setChecked(true);
        QList<int> history{CamBatchAddWizard::PAGE_MODE};
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        if (CmsUtil::IsCmsHost()) {
            history << CamBatchAddWizard::PAGE_SERVER;
            ServerTable *servers = wizard->GetServerSelectPage()->GetServerTable();
            QTRY_VERIFY_WITH_TIMEOUT(servers->rowCount() > 0, TestSupport::kWaitMs);
            servers->selectRow(0);
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        }
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(wizard->GetModelFilterPage()));
        history << CamBatchAddWizard::PAGE_MODEL_FILTER;
        CamModelFilterEdit *filter = wizard->GetModelFilterPage()->GetEditor();
        auto *brand = qobject_cast<BorvComboBox *>(filter->GetEditor(EDITOR_IDX_BRAND, {}));
        QTRY_VERIFY_WITH_TIMEOUT(brand->findData(QStringLiteral("Korvix")) >= 0, TestSupport::kWaitMs);
        brand->setCurrentIndex(brand->findData(QStringLiteral("Korvix")));
        auto *models = qobject_cast<BorvComboBox *>(filter->GetEditor(EDITOR_IDX_MODEL, {}));
        QTRY_VERIFY_WITH_TIMEOUT(models->findData(model) >= 0, TestSupport::kWaitMs);
        models->setCurrentIndex(models->findData(model));
        CameraCapInfo *record = wizard->GetModelFilterPage()->GetCapInfo();
        if (!nextAtOnce)
            QTRY_VERIFY_WITH_TIMEOUT(record->IsDataReady(), TestSupport::kWaitMs);
        wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        QCOMPARE(record->IsDataReady(), !nextAtOnce);
        // The model filter's record is the editor's, whatever it is fetched for later.
        QCOMPARE(wizard->GetFullCameraEdit()->GetCapInfo(), record);
        history << CamBatchAddWizard::PAGE_SEARCH;
        CamBatchSearchPage *page = wizard->GetBatchSearchPage();
        QCOMPARE(wizard->CurrentPage(), static_cast<BorvWizardPage *>(page));
        page->GetTable()->GetSearcher()->SetPollInterval(10);
        QTRY_VERIFY_WITH_TIMEOUT(!page->GetTable()->IsSearching(), TestSupport::kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), TestSupport::kWaitMs);
        CamVerifyData cam = Camera("192.168.7.60", 80, "admin", "admin1234", "Annex");
        cam.model = model;
        cam.tmpId = cam.GenIdHash();
        page->GetTable()->AddVerifyData(cam);
        cam.checked = true;
        cam.authState = 0;
        page->GetTable()->ApplyVerifyData(cam);
        QList<int> settings{CamBatchAddWizard::PAGE_VIDEO, CamBatchAddWizard::PAGE_RECORD,
                            CamBatchAddWizard::PAGE_SCHEDULE};
        if (intercom) {
            settings << CamBatchAddWizard::PAGE_INTERCOM;
        }
        for (int id : settings) {
            if (id == CamBatchAddWizard::PAGE_SCHEDULE) {
                // The recording page of a new camera starts without times.
                for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_PRERECORD_TIME, EDITOR_IDX_POSTRECORD_TIME}) {
                    auto *field = qobject_cast<QLineEdit *>(wizard->GetFullCameraEdit()->GetEditor(index, {}));
                    QVERIFY(field);
                    if (field->text().isEmpty())
                        field->setText(QStringLiteral("5"));
                }
            }
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
            history << id;
            QVERIFY2(wizard->GetHistory() == history,
                     qPrintable(QStringLiteral("pages %1, expected %2").arg(Pages(wizard->GetHistory()), Pages(history))));
            QTRY_VERIFY_WITH_TIMEOUT(!wizard->IsMasking(), TestSupport::kWaitMs);
            if (id == CamBatchAddWizard::PAGE_VIDEO) {
                // The settings pages hold the chosen model's values, not empty fields.
                FullCameraEdit *editor = wizard->GetFullCameraEdit();
                auto *format = qobject_cast<QComboBox *>(editor->GetEditor(EDITOR_IDX_VIDEO_FORMAT, {}));
                QCOMPARE(ComboTexts(format), formats);
                QCOMPARE(format->currentText(), formats.first());
                auto *reso = qobject_cast<QComboBox *>(editor->GetEditor(EDITOR_IDX_STREAM_RESOLUTION, {1}));
                QVERIFY(reso);
                QCOMPARE(ComboTexts(reso), resolutions);
                QCOMPARE(reso->currentText(), resolution);
            }
            if (id == CamBatchAddWizard::PAGE_INTERCOM) {
                // The page's pattern list arrives after it is shown and chooses the camera's
                // pattern: the values held are read once it has.
                IntercomEdit *intercomPage = wizard->GetFullCameraEdit()->GetIntercomEdit();
                QTRY_VERIFY_WITH_TIMEOUT(!intercomPage->GetPatterns().isEmpty(), TestSupport::kWaitMs);
            }
        }
        const Json::ArrayIndex before = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"].size();
        Json::Value held(Json::objectValue);
        SaveParamLoader(&held, wizard->GetFullCameraEdit()).LoadCamSaveAllParams();
        wizard->GetBottomBarButton(BOTTOM_BTN_FINISH)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), TestSupport::kWaitMs);
        QVERIFY(started.first() >= 31);
        QTRY_VERIFY(!wizard);
        const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
        QCOMPARE(calls.size(), before + 2);
        QCOMPARE(calls[before]["method"].asString(), std::string("CamBatAddCheck"));
        const Json::Value &data = calls[before + 1]["params"]["data"];
        QCOMPARE(data["mode"].asString(), std::string("complete"));
        QVERIFY2(data.isMember("profileSettingList"), VTRYJson::Write(data).c_str());
        QCOMPARE(data["camList"][0]["name"].asString(), std::string("Annex"));
        // The settings sent are those the pages held; the device fields are the model's too (its
        // one channel), also when its capability arrived after Next.
        QCOMPARE(QString::fromStdString(data["videoType"].asString()), formats.first());
        QCOMPARE(QString::fromStdString(data["resolution"].asString()), resolution);
        QCOMPARE(data["channel"].asString(), std::string("1"));
        QCOMPARE(QString::fromStdString(data["uiStmNoList"].asString()), streams);
        QCOMPARE(QString::fromStdString(data["liveResolution"].asString()), liveResolution);
        // Every member the editor's pages gave at Finish went out as they gave it (the
        // simulator's request log leaves passwords out).
        for (const std::string &name : held.getMemberNames()) {
            if (name != "password")
                QVERIFY2(data[name] == held[name], name.c_str());
        }
    }

    // Closing the wizard on each page of the complete setup: the camera editor goes with it after
    // the pages that show its widgets.
    void batchAddClosesOnEachPage_data()
    {
        QTest::addColumn<int>("steps");
        for (int steps = 0; steps <= 2; ++steps) {
            QTest::newRow(qPrintable(QString::number(steps))) << steps;
        }
    }

    void batchAddClosesOnEachPage()
    {
        QFETCH(int, steps);
        QPointer<CamBatchAddWizard> wizard = new CamBatchAddWizard;
        wizard->show();
        wizard->GetModeSelectPage()->GetFullButton()->setChecked(true);
        QCOMPARE(wizard->GetModeSelectPage()->NextId(),
                 int(CmsUtil::IsCmsHost() ? CamBatchAddWizard::PAGE_SERVER : CamBatchAddWizard::PAGE_MODEL_FILTER));
        QPointer<FullCameraEdit> editor = wizard->GetFullCameraEdit();
        QPointer<QWidget> video = wizard->GetVideoEditPage();
        for (int step = 0; step < steps; ++step) {
            wizard->GetBottomBarButton(BOTTOM_BTN_NEXT)->click();
        }
        wizard->close();
        QTRY_VERIFY(!wizard);
        QVERIFY(!editor);
        QVERIFY(!video);
    }

    // Leaving the model filter page: the editor takes the page's capability source every time,
    // new choices only when one changed ("sel_changed"), a reload only for a new brand, model or
    // firmware, and the receiving server whenever it changed.
    void prepareCameraEdit_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("selChanged");
        QTest::addColumn<bool>("refreshed");
        QTest::newRow("same choices") << "" << false << false;
        QTest::newRow("new firmware") << "firmware" << true << true;
        QTest::newRow("new channel") << "channel" << true << false;
        QTest::newRow("new model") << "model" << true << true;
    }

    void prepareCameraEdit()
    {
        QFETCH(QString, change);
        QFETCH(bool, selChanged);
        QFETCH(bool, refreshed);
        JournalCapture journal;
        CamBatchAddWizard wizard;
        CamEditCmdParams params;
        params.editorType = CAM_EDITOR_MODEL_FILTER;
        params.vendor = QStringLiteral("Korvix");
        params.model = QStringLiteral("KX-210");
        params.firmware = QStringLiteral("2.0");
        params.channel = QStringLiteral("1");
        params.videoMode = QStringLiteral("Mode A");
        wizard.OnFieldChanged(QStringLiteral("camServerId"), 0);
        wizard.OnFieldChanged(QStringLiteral("cmd_params"), QVariant::fromValue(params));
        wizard.SlotPrepareCameraEdit();
        FullCameraEdit *editor = wizard.PeekFullCameraEdit();
        QVERIFY(editor);
        QCOMPARE(editor->GetCapInfo(), wizard.GetModelFilterPage()->GetCapInfo());
        QCOMPARE(editor->GetCmdExecutor()->GetCmdParams().editorType, int(CAM_EDITOR_BATCH_ADD));
        QCOMPARE(editor->GetCmdExecutor()->GetCmdParams().model, QStringLiteral("KX-210"));
        QVERIFY(wizard.Field(QStringLiteral("sel_changed")).toBool());
        QVERIFY(journal.TakeNewLines().join('\n').contains(QStringLiteral("Full camera editor refreshing")));

        // Back on the server page another server was chosen, then the model filter was left again.
        wizard.OnFieldChanged(QStringLiteral("sel_changed"), false);
        wizard.OnFieldChanged(QStringLiteral("camServerId"), 3);
        if (change == "firmware")
            params.firmware = QStringLiteral("1.0");
        else if (change == "channel")
            params.channel = QStringLiteral("2");
        else if (change == "model")
            params.model = QStringLiteral("KX-100");
        wizard.OnFieldChanged(QStringLiteral("cmd_params"), QVariant::fromValue(params));
        wizard.SlotPrepareCameraEdit();
        QCOMPARE(wizard.Field(QStringLiteral("sel_changed")).toBool(), selChanged);
        QCOMPARE(journal.TakeNewLines().join('\n').contains(QStringLiteral("Full camera editor refreshing")),
                 refreshed);
        QCOMPARE(editor->GetCmdExecutor()->GetCmdParams().channel, params.channel);
        QCOMPARE(editor->GetCmdExecutor()->GetCmdParams().firmware, params.firmware);
        QCOMPARE(editor->GetCrvId(), 3);
        QCOMPARE(editor->GetCapInfo(), wizard.GetModelFilterPage()->GetCapInfo());
    }

    // The complete setup's add: "data" holds the camera editor's save members beside the firmware
    // and goes sealed; the task id is handed on.
    void batchAddCompleteData()
    {
        QPointer<CamBatchAddWizard> wizard = new CamBatchAddWizard;
        wizard->OnFieldChanged(QStringLiteral("setup_mode"), 1);
        wizard->OnFieldChanged(QStringLiteral("camServerId"), 0);
        CamEditCmdParams params;
        params.vendor = QStringLiteral("Korvix");
        params.model = QStringLiteral("KX-900");
        wizard->OnFieldChanged(QStringLiteral("cmd_params"), QVariant::fromValue(params));
        wizard->SlotPrepareCameraEdit();
        CamVerifyData cam = Camera("192.168.7.40", 80, "admin", "admin1234", "Dock");
        wizard->GetBatchSearchPage()->GetTable()->AddVerifyData(cam);
        cam.checked = true;
        cam.authState = 0;
        wizard->GetBatchSearchPage()->GetTable()->ApplyVerifyData(cam);
        QList<int> started;
        connect(wizard, &CamBatchAddWizard::SigBatAddProcessStart, this, [&](int id) { started << id; });
        const Json::ArrayIndex before = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"].size();
        wizard->SlotCamChecked(QStringList());
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), TestSupport::kWaitMs);
        const Json::Value calls = m_sim.Control("GET", "/__sim/camwizard/state")["data"]["calls"];
        QCOMPARE(calls.size(), before + 1);
        const Json::Value &data = calls[before]["params"]["data"];
        QCOMPARE(data["mode"].asString(), std::string("complete"));
        QVERIFY(data.isMember("firmware"));
        QVERIFY2(data.isMember("profileSettingList"), VTRYJson::Write(data).c_str());  // the editor's members
        QCOMPARE(data["camList"][0]["name"].asString(), std::string("Dock"));
        QTRY_VERIFY(!wizard);
    }

private:
    SimServer m_sim;
    FakeMainDialog *m_dialog = nullptr;
};

QTEST_MAIN(TestCamBatchSim)
#include "tst_CamBatchSim.moc"
