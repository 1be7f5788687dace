// The batch add wizard's pages without a server. The model filter: first entry, the commands each
// choice queues, the firmware choice kept over the capability reply (also after a failed one),
// the fields written on leaving and the capability source bound back on a return; the vendor
// list and the capabilities are the preloaded ones, so every fetch answers at once.

#include <QLabel>
#include <QSignalSpy>
#include <QTextDocumentFragment>
#include <QtTest>

#include <json/json.h>

#include "apps/camera/batch/CamModelFilterEdit.h"
#include "apps/camera/batch/CamModelFilterPage.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/command/AbstractCamEditCmd.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "desktop/WindowMgr.h"
#include "player/camera/CamEditCmdParams.h"
#include "player/camera/CamSearchFilterParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "tests/common/JsonFixtures.h"
#include "tests/common/KitTestEnv.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mask/BorvScreenMaskMgr.h"
#include "widget/testsupport/FakeMainDialog.h"
#include "widget/window/BorvMsgWidget.h"

namespace tst_CamBatchAdd_ {

// Korvix KX-210 has two firmware versions with video modes of their own; KX-100 has neither.
const char *const kPreload = R"({
  "cameraModel": [{"vendor": "Korvix", "model_no": "KX-210"}, {"vendor": "Korvix", "model_no": "KX-100"},
                  {"vendor": "AXIS", "model_no": "Generic_AXIS"}, {"vendor": "AXIS", "model_no": "P1365"},
                  {"vendor": "ONVIF", "model_no": "All functions"}, {"vendor": "User", "model_no": "User"}],
  "camCap": [
    {"id": "Korvix KX-210|default_firmware", "FirmwareList": ["1.0", "2.0"], "VideoModeList": ["Mode A", "Mode B"],
     "defVideoMode": "Mode B", "hasTvStd": true, "camMountTypeList": [0, 1],
     "ChanlList": [{"channel": "1"}, {"channel": "2"}]},
    {"id": "Korvix KX-210|2.0", "FirmwareList": ["1.0", "2.0"], "VideoModeList": ["Mode B"], "defVideoMode": "Mode B",
     "hasTvStd": true, "camMountTypeList": [0, 1], "ChanlList": [{"channel": "1"}, {"channel": "2"}]},
    {"id": "Korvix KX-210|1.0", "FirmwareList": ["1.0"], "VideoModeList": ["Mode C"], "defVideoMode": "Mode C",
     "ChanlList": [{"channel": "1"}]},
    {"id": "Korvix KX-100|default_firmware", "FirmwareList": [], "VideoModeList": [], "ChanlList": [{"channel": "1"}]},
    {"id": "AXIS P1365|default_firmware", "ChanlList": [{"channel": "1"}]}
  ]})";

void LoadVendors()
{
    CameraVendorInfo *info = GlobalStore::GetCamVendorInfo();
    info->Reset();
    info->PreloadCallback(true, TestSupport::ParseJsonOk(QString::fromLatin1(kPreload)), Json::Value(),
                          QSharedPointer<Destructible>());
}

QStringList Queued(AbstractCameraEdit &editor)
{
    QStringList names;
    for (AbstractCamEditCmd *cmd : editor.GetCmdExecutor()->GetCommandList())
        names << QString::fromLatin1(cmd->metaObject()->className());
    names.sort();
    return names;
}

QStringList Sorted(QStringList names)
{
    names.sort();
    return names;
}

QStringList Data(QComboBox *box)
{
    QStringList keys;
    for (int i = 0; i < box->count(); ++i)
        keys << box->itemData(i).toString();
    return keys;
}

BorvComboBox *Box(CamModelFilterEdit *editor, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvComboBox *>(editor->GetEditor(index, {}));
}

// As the operator picks it: the box's signal runs the cascade.
void Choose(CamModelFilterEdit *editor, CAMERA_EDITOR_IDX index, const QString &key)
{
    BorvComboBox *box = Box(editor, index);
    const int at = box->findData(key);
    QVERIFY2(at >= 0, qPrintable(key));
    box->setCurrentIndex(at);
}

bool RowShown(CamModelFilterEdit *editor, CAMERA_EDITOR_IDX index)
{
    return !editor->GetEditor(index, {})->isHidden();
}

const QStringList kCapBatch{
    "CmdVideoModeClear", "CmdVideoModeLoad", "CmdVideoModeSelect", "CmdVideoModeShow", "CmdTvClear",
    "CmdTvLoad",         "CmdTvSelect",      "CmdTvShow",          "CmdMountClear",    "CmdMountLoad",
    "CmdMountSelect",    "CmdMountShow",     "CmdChannelClear",    "CmdChannelLoad",   "CmdChannelSelect",
    "CmdChannelShow"};
const QStringList kFirmwareBatch{"CmdFirmwareClear", "CmdFirmwareLoad", "CmdFirmwareSelect", "CmdFirmwareShow"};

}  // namespace tst_CamBatchAdd_

using namespace tst_CamBatchAdd_;

class tst_CamBatchAdd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(InitKitTestEnv());
        m_dialog = new FakeMainDialog({QRect(0, 0, 1400, 900)}, 30);
        m_dialog->show();
        BorvScreenMaskMgr::CreateInstance();
        WindowMgr::GetInstance();  // message boxes show modal over their window through it
    }
    void cleanupTestCase() { delete m_dialog; }
    void init() { LoadVendors(); }
    void cleanup() { DropMsgBoxes(); }
    void modelFilterFirstEntry();
    void modelFilterCascade_data();
    void modelFilterCascade();
    void modelFilterFirmwareKept();
    void modelFilterCapFailure();
    void modelFilterLeaveInvalid();
    void modelFilterLeave();
    void modelFilterReturn();

private:
    FakeMainDialog *m_dialog = nullptr;
};

void tst_CamBatchAdd::modelFilterFirstEntry()
{
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    auto *brand = qobject_cast<BorvEditableComboBox *>(Box(editor, EDITOR_IDX_BRAND));
    QVERIFY(brand);
    // No brand chosen; neither the ONVIF nor the user-defined source is offered.
    QCOMPARE(brand->currentIndex(), -1);
    QCOMPARE(brand->lineEdit()->placeholderText(), QStringLiteral("Please select"));
    QCOMPARE(Sorted(Data(brand)), Sorted({"AXIS", "Korvix"}));
    QVERIFY(!Box(editor, EDITOR_IDX_MODEL)->isEnabled());
    QVERIFY(RowShown(editor, EDITOR_IDX_BRAND) && RowShown(editor, EDITOR_IDX_MODEL));
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_FIRMWARE, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_TV_STANDARD,
                                    EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_CHANNEL})
        QVERIFY2(!RowShown(editor, index), qPrintable(QString::number(index)));
    // The executor serves the model filter.
    QCOMPARE(editor->GetCmdParams().editorType, int(CAM_EDITOR_MODEL_FILTER));
    // Only the seven rows are fields of this editor.
    QVERIFY(!editor->GetEditor(EDITOR_IDX_PASSWORD, {}));
}

void tst_CamBatchAdd::modelFilterCascade_data()
{
    QTest::addColumn<QString>("step");  // after a brand and a model were chosen
    QTest::addColumn<QStringList>("queued");
    QTest::addColumn<QStringList>("videoModes");
    QTest::addColumn<QStringList>("firmware");
    // The model's capability answers at once: its reply's batch is what stays queued.
    QTest::newRow("model") << "model" << (kFirmwareBatch + kCapBatch) << QStringList{"Mode A", "Mode B"}
                           << QStringList{"", "1.0", "2.0"};
    // A firmware keeps its list; the reply of its own capability rebuilds the rest.
    QTest::newRow("firmware") << "firmware" << kCapBatch << QStringList{"Mode C"} << QStringList{"", "1.0", "2.0"};
    // No select commands for the TV standards and channels of another video mode.
    QTest::newRow("video mode") << "video mode"
                                << QStringList{"CmdTvClear", "CmdTvLoad", "CmdTvShow", "CmdChannelClear",
                                               "CmdChannelLoad", "CmdChannelShow"}
                                << QStringList{"Mode A", "Mode B"} << QStringList{"", "1.0", "2.0"};
    QTest::newRow("mount type") << "mount type"
                                << QStringList{"CmdChannelClear", "CmdChannelLoad", "CmdChannelSelect",
                                               "CmdChannelShow"}
                                << QStringList{"Mode A", "Mode B"} << QStringList{"", "1.0", "2.0"};
}

void tst_CamBatchAdd::modelFilterCascade()
{
    QFETCH(QString, step);
    QFETCH(QStringList, queued);
    QFETCH(QStringList, videoModes);
    QFETCH(QStringList, firmware);
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    QCOMPARE(Queued(*editor), Sorted({"CmdVendorClear", "CmdVendorLoad", "CmdVendorSelect"}));
    Choose(editor, EDITOR_IDX_BRAND, "Korvix");
    QVERIFY(Box(editor, EDITOR_IDX_MODEL)->isEnabled());
    // Preloaded models only: no generic model of a brand that has one.
    QCOMPARE(Sorted(Data(Box(editor, EDITOR_IDX_MODEL))), Sorted({"KX-100", "KX-210"}));
    Choose(editor, EDITOR_IDX_MODEL, "KX-210");
    QCOMPARE(editor->GetFirmware(), QStringLiteral("2.0"));
    if (step == "firmware")
        Choose(editor, EDITOR_IDX_FIRMWARE, "1.0");
    else if (step == "video mode")
        Box(editor, EDITOR_IDX_VIDEO_MODE)->setCurrentIndex(0);
    else if (step == "mount type")
        Box(editor, EDITOR_IDX_MOUNT_TYPE)->setCurrentIndex(1);
    QCOMPARE(Queued(*editor), Sorted(queued));
    QCOMPARE(Data(Box(editor, EDITOR_IDX_FIRMWARE)), firmware);
    QStringList modes;
    for (int i = 0; i < Box(editor, EDITOR_IDX_VIDEO_MODE)->count(); ++i)
        modes << Box(editor, EDITOR_IDX_VIDEO_MODE)->itemText(i);
    QCOMPARE(modes, videoModes);
    QVERIFY(RowShown(editor, EDITOR_IDX_FIRMWARE));
    QVERIFY(!editor->IsFirmwareChosen());
}

void tst_CamBatchAdd::modelFilterFirmwareKept()
{
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    Choose(editor, EDITOR_IDX_BRAND, "Korvix");
    Choose(editor, EDITOR_IDX_MODEL, "KX-210");
    Choose(editor, EDITOR_IDX_FIRMWARE, "1.0");
    // The operator's firmware stays chosen although its capability lists fewer versions.
    QCOMPARE(editor->GetFirmware(), QStringLiteral("1.0"));
    QCOMPARE(editor->GetVideoMode(), QStringLiteral("Mode C"));
    // Another brand starts over: a new model list and that model's firmware reloaded.
    Choose(editor, EDITOR_IDX_BRAND, "AXIS");
    QCOMPARE(editor->GetVendor(), QStringLiteral("AXIS"));
    QCOMPARE(editor->GetModel(), QStringLiteral("P1365"));
    QCOMPARE(Data(Box(editor, EDITOR_IDX_MODEL)), QStringList{"P1365"});
    QVERIFY(Queued(*editor).contains("CmdFirmwareLoad"));
}

void tst_CamBatchAdd::modelFilterCapFailure()
{
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    Choose(editor, EDITOR_IDX_BRAND, "Korvix");
    Choose(editor, EDITOR_IDX_MODEL, "KX-210");
    const QStringList before = Queued(*editor);
    // The older-than item has no preloaded capability: a request goes out and fails.
    Choose(editor, EDITOR_IDX_FIRMWARE, "");
    QVERIFY(editor->IsFirmwareChosen());
    auto *cap = qobject_cast<UpnpCapInfo *>(editor->GetCapInfo());
    QVERIFY(cap);
    cap->CapCallback(false, Json::Value(), Json::Value(), QSharedPointer<Destructible>());
    QTRY_COMPARE(MsgBoxes().size(), 1);
    QCOMPARE(QTextDocumentFragment::fromHtml(MsgBoxes().first()->GetMsgLabel()->text()).toPlainText(),
             QStringLiteral("Failed to load camera capabilities values."));
    // Fields, queue and flag stay; the next successful reply still keeps the firmware list.
    QCOMPARE(Queued(*editor), before);
    QVERIFY(editor->IsFirmwareChosen());
    QCOMPARE(Box(editor, EDITOR_IDX_VIDEO_MODE)->count(), 2);
    Choose(editor, EDITOR_IDX_FIRMWARE, "1.0");
    QVERIFY(!editor->IsFirmwareChosen());
    QVERIFY(!Queued(*editor).contains("CmdFirmwareLoad"));
    QCOMPARE(editor->GetFirmware(), QStringLiteral("1.0"));
}

void tst_CamBatchAdd::modelFilterLeaveInvalid()
{
    CamModelFilterPage page;
    page.InitializePage();
    QSignalSpy fields(&page, &BorvWizardPage::SigFieldChanged);
    QSignalSpy left(&page, &CamModelFilterPage::SigLeavePage);
    QCOMPARE(page.ValidatePage(), VALIDATE_INVALID);
    QCOMPARE(fields.count(), 0);
    QCOMPARE(left.count(), 0);
    // Both empty fields are marked.
    auto *brand = qobject_cast<BorvLineEdit *>(Box(page.GetEditor(), EDITOR_IDX_BRAND)->lineEdit());
    auto *model = qobject_cast<BorvLineEdit *>(Box(page.GetEditor(), EDITOR_IDX_MODEL)->lineEdit());
    QVERIFY(brand && !brand->IsLegal());
    QVERIFY(model && !model->IsLegal());
}

void tst_CamBatchAdd::modelFilterLeave()
{
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    Choose(editor, EDITOR_IDX_BRAND, "Korvix");
    Choose(editor, EDITOR_IDX_MODEL, "KX-210");
    Box(editor, EDITOR_IDX_MOUNT_TYPE)->setCurrentIndex(1);
    Box(editor, EDITOR_IDX_CHANNEL)->setCurrentIndex(1);
    QHash<QString, QVariant> written;
    connect(&page, &BorvWizardPage::SigFieldChanged, &page,
            [&](const QString &name, const QVariant &value) { written.insert(name, value); });
    QStringList order;
    connect(&page, &BorvWizardPage::SigFieldChanged, &page, [&](const QString &name) { order << name; });
    connect(&page, &CamModelFilterPage::SigLeavePage, &page, [&] { order << "left"; });
    QCOMPARE(page.ValidatePage(), VALIDATE_PASS);
    QCOMPARE(order, (QStringList{"filter_params", "cmd_params", "cap_info", "left"}));
    const auto filter = written.value("filter_params").value<CamSearchFilterParams>();
    QCOMPARE(filter.type, int(CamSearchFilterParams::TYPE_MODEL));
    QCOMPARE(filter.vendor, QStringLiteral("Korvix"));
    QCOMPARE(filter.model, QStringLiteral("KX-210"));
    const auto params = written.value("cmd_params").value<CamEditCmdParams>();
    QCOMPARE(params.editorType, int(CAM_EDITOR_MODEL_FILTER));
    QCOMPARE(params.vendor, QStringLiteral("Korvix"));
    QCOMPARE(params.model, QStringLiteral("KX-210"));
    QCOMPARE(params.firmware, QStringLiteral("2.0"));
    QCOMPARE(params.videoMode, editor->GetVideoMode());
    QCOMPARE(params.channel, QStringLiteral("2"));
    QCOMPARE(params.mountType, Box(editor, EDITOR_IDX_MOUNT_TYPE)->itemText(1));
    QCOMPARE(params.tvStandard, editor->GetTvStandard());
    QVERIFY(!params.tvStandard.isEmpty());
    // The executor's own parameters keep the texts empty.
    QVERIFY(editor->GetCmdParams().vendor.isEmpty());
    QCOMPARE(written.value("cap_info").value<CameraCapInfo *>(), editor->GetCapInfo());
}

void tst_CamBatchAdd::modelFilterReturn()
{
    CamModelFilterPage page;
    page.InitializePage();
    CamModelFilterEdit *editor = page.GetEditor();
    Choose(editor, EDITOR_IDX_BRAND, "Korvix");
    Choose(editor, EDITOR_IDX_MODEL, "KX-210");
    QCOMPARE(page.ValidatePage(), VALIDATE_PASS);
    // The wizard's full editor borrows the source, on another model.
    FakeCameraEdit full;
    full.Combo(EDITOR_IDX_BRAND)->addItem("Korvix", "Korvix");
    full.Combo(EDITOR_IDX_MODEL)->addItem("KX-210", "KX-210");
    full.Combo(EDITOR_IDX_CHANNEL)->addItem("1");
    page.GetCapInfo()->SetCameraEdit(&full);
    // Back on the page: the brand list is not loaded again and the choices stay.
    page.InitializePage();
    QVERIFY(!Queued(*editor).contains("CmdVendorLoad"));
    QCOMPARE(editor->GetModel(), QStringLiteral("KX-210"));
    // A model change now fetches with this page's fields: KX-100 lists no firmware, so the row
    // hides; read from the full editor's fields, KX-210's firmware would stay listed.
    Choose(editor, EDITOR_IDX_MODEL, "KX-100");
    QVERIFY(!RowShown(editor, EDITOR_IDX_FIRMWARE));
    QCOMPARE(Box(editor, EDITOR_IDX_CHANNEL)->count(), 1);
}

QTEST_MAIN(tst_CamBatchAdd)
#include "tst_CamBatchAdd.moc"
