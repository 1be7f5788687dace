// The model-database and the user-defined capability sources without a server (replies handed
// to the reply handler): id splitting, the cache seeded from the preload (bad ids skipped, the
// entry before kept), the keys from the editor ("default_firmware" for an empty firmware box),
// the signals of a held capability, of a reply and of a failure, in order, channels sharing a
// capability, another firmware missing, a fetched capability reaching the next source; the
// user-defined request parameters from stream paths (account, port, query) and files, the device
// record from a probe reply, both error texts, FakeRefresh and UpdateParam.
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "apps/camera/capability/CamDevAdvCap.h"
#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/CamDigitalIOCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/capability/UserDefinedCapInfo.h"
#include "apps/testsupport/FakeCameraEdit.h"
#include "core/VTRYJson.h"
#include "player/camera/CapRefreshParams.h"
#include "store/CameraVendorInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/JsonFixtures.h"
#include "webapi/Destructible.h"
#include "webapi/WebApiErrorUtils.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"

#include <json/json.h>

using TestSupport::ParseJsonOk;

namespace tst_CamCapSources_ {

// The signals of a source in the order they came.
class SignalLog
{
public:
    // Put a log on a source after the set-up calls whose signals a test does not want to see. The
    // lambdas hold this and are connected without a context object, so the connections last as
    // long as the source does: a log must neither be copied nor go away while its source can still
    // emit.
    explicit SignalLog(CameraCapInfo &info)
    {
        QObject::connect(&info, &CameraCapInfo::SigBeforeRefetch, [this] { lines << "BeforeRefetch"; });
        // The state is written as its number: the tests below see 0 for a capability that is there
        // and 1 for a failure.
        QObject::connect(&info, &CameraCapInfo::SigRefetch, [this](CAMERA_CAP_REFETCH_STATE state) {
            lines << QStringLiteral("Refetch(%1)").arg(state);
        });
        QObject::connect(&info, &CameraCapInfo::SigBeforeRefresh, [this] { lines << "BeforeRefresh"; });
        QObject::connect(&info, &CameraCapInfo::SigRefreshed,
                         [this](bool ok) { lines << QStringLiteral("Refreshed(%1)").arg(ok); });
        // The cast gives null for a model-database source, which has no error signal to connect;
        // its log simply holds no Error lines.
        if (auto *user = qobject_cast<UserDefinedCapInfo *>(&info)) {
            QObject::connect(user, &UserDefinedCapInfo::SlgUserCapInfoRefreshError,
                             [this](const QString &text) { lines << QStringLiteral("Error(%1)").arg(text); });
        }
    }
    // Public so that a test can clear it between two steps and compare each step on its own.
    QStringList lines;
};

// Takes the members of one capability without the braces around them: "streamCnt": 3 becomes
// {"result": 0, "camCap": [{"streamCnt": 3}]}. An empty string gives a successful reply with one
// empty capability.
Json::Value Reply(const QString &capMembers)
{
    return ParseJsonOk(QStringLiteral("{\"result\": 0, \"camCap\": [{%1}]}").arg(capMembers));
}

// Sets the four fields the model database is asked with and leaves the rest of the record at its
// defaults. The firmware is passed on as it stands: an empty one and "default_firmware" are two
// different keys.
CapRefreshParams Keys(const QString &vendor, const QString &model, const QString &firmware,
                      const QString &channel = QStringLiteral("1"))
{
    CapRefreshParams params;
    params.vendor = vendor;
    params.model = model;
    params.firmware = firmware;
    params.channel = channel;
    return params;
}

// Fills the shared vendor store as a preload reply would, with no request sent. A failing QVERIFY
// in here ends this helper alone: the test is marked as failed, but its next lines still run.
void Load(const QString &reply)
{
    GlobalStore::GetCamVendorInfo()->PreloadCallback(true, ParseJsonOk(reply), Json::Value(),
                                                     QSharedPointer<Destructible>());
    QVERIFY(GlobalStore::GetCamVendorInfo()->IsRefreshed());
}

// An editor on a model-database camera: brand and model with their keys, two firmware items.
void FillModelEditor(FakeCameraEdit &editor)
{
    // Text and data are equal here, so a test that wants to know which of the two is read has to
    // change one of them, as editorKeys does.
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("Korvix"), QStringLiteral("Korvix"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("KX-210"), QStringLiteral("KX-210"));
    // Two channels, for the tests that switch between them. The firmware box is left empty, so the
    // firmware key is "default_firmware" unless a test adds items of its own.
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
    editor.Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("2"));
}

// An editor on a user-defined camera of the given source type.
void FillUserEditor(FakeCameraEdit &editor, int sourceType)
{
    // Two different ids, so that the one taken can be told: userParams expects 1004 as camId.
    editor.SetCamIds(4, 1004);
    editor.Combo(EDITOR_IDX_BRAND)->addItem(QStringLiteral("[User Define]"), QStringLiteral("User"));
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("Custom"), QStringLiteral("Custom"));
    BorvComboBox *source = editor.Combo(EDITOR_IDX_SOURCE_TYPE);
    source->addItem(QStringLiteral("RTSP"), 1);
    source->addItem(QStringLiteral("HTTP"), 2);
    source->addItem(QStringLiteral("File"), 3);
    // Selected by the item data, since type and index differ: type 3, the file, is at index 2. A
    // type that is not in the list gives index -1 and so no selection.
    source->setCurrentIndex(source->findData(sourceType));
}

}  // namespace tst_CamCapSources_

using namespace tst_CamCapSources_;

// Each _data slot makes the rows for the test of the same name without the suffix. What the tests
// share is the vendor store in GlobalStore and the installed translator; sources and editors are
// made anew in each test.
class tst_CamCapSources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void idSplitting_data();
    void idSplitting();
    void preloadSeedsTheCache();
    void editorKeys_data();
    void editorKeys();
    void heldCapabilitySignals();
    void replySignals_data();
    void replySignals();
    void channelsShareOneCapability();
    void otherFirmwareMisses();
    void fetchedCapabilityReachesTheNextSource();
    void sourcesOverOneListStayApart();

    void userParams_data();
    void userParams();
    void userParamsFromRecord();
    void userMissingEditorKeepsParams();
    void userDeviceCap_data();
    void userDeviceCap();
    void userFailure_data();
    void userFailure();
    void userFakeRefreshAndUpdate();

private:
    // A member because the application does not take ownership of an installed translator: it has
    // to live through all the tests that compare translated texts.
    QTranslator m_english;
};

// The expected texts, such as "[Disable]" or "Please select a file.", are the English ones, so the
// translation must be in place before the first test. If loading fails here, QtTest runs none of
// the tests.
void tst_CamCapSources::initTestCase()
{
    StrTable::InitStrTable();
    QVERIFY(m_english.load(QStringLiteral(":/enu.qm")));
    QCoreApplication::installTranslator(&m_english);
}

// Runs before each test and before each row of a test with data. It is needed because a successful
// reply adds to the shared list, as replySignals checks, and the next row would otherwise start
// with that entry.
void tst_CamCapSources::init()
{
    GlobalStore::GetCamVendorInfo()->Reset();
}

// Each row gives an id, the vendor names known to the parser and the three parts expected. The
// vendor ends at the first blank unless a listed name says otherwise, and the firmware starts
// after the first bar.
void tst_CamCapSources::idSplitting_data()
{
    QTest::addColumn<QString>("cap");
    QTest::addColumn<QStringList>("vendors");
    QTest::addColumn<QStringList>("keys");  // vendor, model, firmware
    // The values idSplitting puts in before the call, so a row expecting them says that the parser
    // wrote nothing at all.
    const QStringList unchanged{"v", "m", "f"};
    // Holds a name and a longer one that starts with it, so the rows can tell whether the longer
    // match wins.
    const QStringList vistas{"Vista", "Vista Optics", "Korvix"};
    QTest::newRow("vendor, model and firmware")
        << R"({"id": "Korvix KX-210|2.0"})" << QStringList() << QStringList{"Korvix", "KX-210", "2.0"};
    QTest::newRow("model with a blank, no firmware")
        << R"({"id": "Korvix KX-410 PTZ"})" << QStringList() << QStringList{"Korvix", "KX-410 PTZ", ""};
    // "Vista" fits as well, but would leave "Optics VO 200" as the model; the longest listed name
    // has to be taken.
    QTest::newRow("listed vendor with a blank")
        << R"({"id": "Vista Optics VO 200|1.0"})" << vistas << QStringList{"Vista Optics", "VO 200", "1.0"};
    QTest::newRow("shorter listed vendor")
        << R"({"id": "Vista V1"})" << vistas << QStringList{"Vista", "V1", ""};
    // With the two-word name unknown the first blank decides, which is why the vendor list matters
    // to the split.
    QTest::newRow("vendor with a blank not listed")
        << R"({"id": "Vista Optics VO 200"})" << QStringList{"Korvix"}
        << QStringList{"Vista", "Optics VO 200", ""};
    // "Korvixa" starts with the listed "Korvix", but a listed name counts only when a blank
    // follows it. The split falls back to the first blank and keeps the whole word.
    QTest::newRow("listed vendor without a blank after it")
        << R"({"id": "Korvixa K1"})" << vistas << QStringList{"Korvixa", "K1", ""};
    // Only the first bar separates; the later one belongs to the firmware "B|C".
    QTest::newRow("firmware with a bar")
        << R"({"id": "Korvix A|B|C"})" << QStringList() << QStringList{"Korvix", "A", "B|C"};
    // The blank is there, so the id is split and model and firmware are overwritten with empty
    // strings. Without the blank, in the next row, all three stay untouched.
    QTest::newRow("blank at the end")
        << R"({"id": "Korvix "})" << QStringList() << QStringList{"Korvix", "", ""};
    QTest::newRow("no blank") << R"({"id": "Korvix"})" << QStringList() << unchanged;
    QTest::newRow("empty id") << R"({"id": ""})" << QStringList() << unchanged;
    // A wrong type is treated like a missing id: the number is not turned into a string and split.
    QTest::newRow("id a number") << R"({"id": 5})" << QStringList() << unchanged;
    QTest::newRow("not an object") << R"([1])" << QStringList() << unchanged;
}

void tst_CamCapSources::idSplitting()
{
    QFETCH(QString, cap);
    QFETCH(QStringList, vendors);
    QFETCH(QStringList, keys);
    // Three different marks rather than empty strings: an output the parser left alone can then be
    // told from one it set to empty.
    QString vendor = QStringLiteral("v");
    QString model = QStringLiteral("m");
    QString firmware = QStringLiteral("f");
    UpnpCapInfo::ParseVendorModelFirmware(ParseJsonOk(cap), vendor, model, firmware,
                                          QSet<QString>(vendors.begin(), vendors.end()));
    QCOMPARE((QStringList{vendor, model, firmware}), keys);
}

void tst_CamCapSources::preloadSeedsTheCache()
{
    // The cameraModel part supplies the vendor names for splitting the ids, here "Vista Optics"
    // with its blank. It does not limit what is filed: KX-100 is not among the models and is found
    // below all the same.
    Load(QStringLiteral(R"({"cameraModel": [{"vendor": "Korvix", "model_no": "KX-210"},
                                            {"vendor": "Vista Optics", "model_no": "VO 200"}],
                            "camCap": [{"id": "Korvix KX-210|2.0", "streamCnt": 2},
                                       {"id": "Korvix KX-210", "streamCnt": 1},
                                       {"id": "Korvix KX-100", "streamCnt": 5},
                                       {"id": "KorvixKX-100", "streamCnt": 6},
                                       {"streamCnt": 7},
                                       {"id": "Vista Optics VO 200", "streamCnt": 3}]})"));
    JournalCapture journal;
    UpnpCapInfo info;
    // With null for the vendor store, the source takes the list from the shared one that Load has
    // just filled.
    info.PreloadCap(nullptr);
    // The size counts what the list holds, not what gets filed: two of the six entries are
    // skipped.
    QVERIFY(journal.Contains(QStringLiteral("Cap list size = '6'")));
    // "Aborting" is meant for the one entry: "Vista Optics VO 200" comes after both bad ones in
    // the list and is still found below.
    QVERIFY(journal.Contains(QStringLiteral("Format error in id 'KorvixKX-100', aborting")));
    QVERIFY(journal.Contains(QStringLiteral("Preloading cap with empty id, aborting")));
    // KX-100 must give 5, the count of its own entry, and not the 6 of the badly formed id that
    // follows it. The two KX-210 entries show that a firmware and an empty firmware are kept side
    // by side.
    const struct
    {
        const char *vendor, *model, *firmware;
        int streams;
    } found[] = {{"Korvix", "KX-210", "2.0", 2},
                 {"Korvix", "KX-210", "", 1},
                 {"Korvix", "KX-100", "", 5},
                 {"Vista Optics", "VO 200", "", 3}};
    for (const auto &entry : found) {
        // Loading the keys is enough for the lookup; no refresh is needed to see whether a
        // capability is held.
        info.LoadParams(Keys(entry.vendor, entry.model, entry.firmware));
        QVERIFY2(info.IsJsonReady(), entry.model);
        QCOMPARE(JsonIn(info.GetCurrentCameraCap(), "streamCnt", 0), entry.streams);
    }
    // KX-210 is held for "2.0" and for an empty firmware, but neither stands in for
    // "default_firmware": the firmware has to match exactly.
    info.LoadParams(
        Keys(QStringLiteral("Korvix"), QStringLiteral("KX-210"), QStringLiteral("default_firmware")));
    QVERIFY(!info.IsJsonReady());
}

void tst_CamCapSources::editorKeys_data()
{
    QTest::addColumn<QStringList>("firmwareItems");  // text|data pairs
    QTest::addColumn<int>("firmwareIndex");
    QTest::addColumn<int>("channelIndex");
    QTest::addColumn<QString>("firmware");
    QTest::addColumn<QString>("channel");
    // Index -1 means that no item can be selected, and this is what brings in "default_firmware".
    QTest::newRow("empty firmware box") << QStringList() << -1 << 0 << "default_firmware"
                                        << "1";
    // An item is selected here, but its data is empty. That empty string is a key in its own right
    // and must not be replaced by "default_firmware".
    QTest::newRow("below the first version")
        << QStringList{"< FW 1.2|", ">= FW 1.2|1.2", ">= FW 2.0|2.0"} << 0 << 1 << ""
        << "2";
    QTest::newRow("a version") << QStringList{"< FW 1.2|", ">= FW 1.2|1.2", ">= FW 2.0|2.0"} << 2 << 0
                               << "2.0"
                               << "1";
}

void tst_CamCapSources::editorKeys()
{
    QFETCH(QStringList, firmwareItems);
    QFETCH(int, firmwareIndex);
    QFETCH(int, channelIndex);
    QFETCH(QString, firmware);
    QFETCH(QString, channel);
    FakeCameraEdit editor;
    FillModelEditor(editor);
    // Changes the text and leaves the data, so the vendor "Korvix" expected below can only have
    // come from the item data.
    editor.Combo(EDITOR_IDX_BRAND)->setItemText(0, QStringLiteral("Korvix display name"));
    // Text before the first bar, data after it: ">= FW 1.2|1.2" gives the text ">= FW 1.2" and the
    // data "1.2", while "< FW 1.2|" gives empty data.
    for (const QString &item : firmwareItems)
        editor.Combo(EDITOR_IDX_FIRMWARE)->addItem(item.section('|', 0, 0), item.section('|', 1));
    // Has to follow the adding: a combo box selects its first item by itself when it is filled,
    // which would undo an earlier choice.
    editor.Combo(EDITOR_IDX_FIRMWARE)->setCurrentIndex(firmwareIndex);
    editor.Combo(EDITOR_IDX_CHANNEL)->setCurrentIndex(channelIndex);
    UpnpCapInfo info(&editor);
    info.LoadParams();
    const Json::Value &params = info.RequestParams();
    QCOMPARE(params["vendor"].asString(), std::string("Korvix"));
    QCOMPARE(params["model"].asString(), std::string("KX-210"));
    QCOMPARE(QString::fromStdString(params["firmware"].asString()), firmware);
    QCOMPARE(QString::fromStdString(params["channel"].asString()), channel);
    // Exactly vendor, model, firmware and channel: no address or account gets into a request to
    // the model database.
    QCOMPARE(params.size(), 4u);
    QCOMPARE(info.GetCapType(), 0);
    QCOMPARE(info.GetMethod(), QStringLiteral("CamCap"));

    // A field taken away leaves the keys as they were.
    JournalCapture journal;
    // The channel is switched before the firmware box goes, so a load that stopped halfway would
    // show the new channel. The old one must still be there: the load takes all four fields or
    // none.
    editor.Combo(EDITOR_IDX_CHANNEL)->setCurrentIndex(channelIndex == 0 ? 1 : 0);
    editor.RemoveEditor(EDITOR_IDX_FIRMWARE);
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("One of vendor, model, firmware, channel editor is invalid")));
    QCOMPARE(QString::fromStdString(info.RequestParams()["channel"].asString()), channel);
    info.SetCameraEdit(nullptr);
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Load params with null camera edit")));
}

void tst_CamCapSources::heldCapabilitySignals()
{
    JournalCapture journal;
    FakeCameraEdit editor;
    FillModelEditor(editor);
    UpnpCapInfo info(&editor);
    // Files a whole reply under keys given by hand. The firmware must be "default_firmware", as
    // this is what the later Refetch reads from the editor's empty firmware box.
    info.PreloadCap(Reply(QStringLiteral("\"streamCnt\": 2")), QStringLiteral("Korvix"),
                    QStringLiteral("KX-210"), QStringLiteral("default_firmware"));
    SignalLog log(info);
    info.Refresh(
        Keys(QStringLiteral("Korvix"), QStringLiteral("KX-210"), QStringLiteral("default_firmware")));
    // Refresh answers with the refresh pair alone, and Refetch further down with the refetch pair
    // alone. A held capability sets off only the signals of the call that asked.
    QCOMPARE(log.lines, (QStringList{"BeforeRefresh", "Refreshed(1)"}));
    QCOMPARE(info.GetCamDeviceCap()->streamCnt, 2);
    log.lines.clear();
    // The return value says whether a request went out, not whether it worked: false here goes
    // together with Refetch(0), the success.
    QVERIFY(!info.Refetch());
    QCOMPARE(log.lines, (QStringList{"BeforeRefetch", "Refetch(0)"}));
    QVERIFY(journal.Contains(QStringLiteral("Json is already fetched")));
    QVERIFY(!journal.Contains(QStringLiteral("Sending camera cap web api")));
    // Not held: a request, and only the before-signal until its reply.
    log.lines.clear();
    editor.Combo(EDITOR_IDX_MODEL)->addItem(QStringLiteral("KX-100"), QStringLiteral("KX-100"));
    // Adding to a box that already has a selection does not move it, so the new model has to be
    // selected.
    editor.Combo(EDITOR_IDX_MODEL)->setCurrentIndex(1);
    QVERIFY(info.Refetch());
    QCOMPARE(log.lines, (QStringList{"BeforeRefetch"}));
    // The text can be compared as a whole because jsoncpp writes the members sorted by name:
    // channel, firmware, model, vendor.
    QVERIFY(
        journal.Contains(QStringLiteral("Sending camera cap web api to crv [0], params = "
                                        "'{\"channel\":\"1\",\"firmware\":\"default_firmware\",\"model\":"
                                        "\"KX-100\",\"vendor\":\"Korvix\"}'")));
}

void tst_CamCapSources::replySignals_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("signalsSeen");
    // 4 comes from the reply and 1 from the capability held before, so 1 means that a failure left
    // the records as they were.
    QTest::addColumn<int>("streams");  // stream count of the records afterwards
    const QString held = QStringLiteral(R"({"result": 0, "camCap": [{"streamCnt": 4}]})");
    QTest::newRow("success") << true << held << QStringList{"Refetch(0)", "Refreshed(1)"} << 4;
    // A missing result counts as 0, so the reply is taken as a success.
    QTest::newRow("success without a result") << true << QStringLiteral(R"({"camCap": [{"streamCnt": 4}]})")
                                              << QStringList{"Refetch(0)", "Refreshed(1)"} << 4;
    // The request itself went through, but the result in the reply says otherwise. It is handled
    // like a failed request, and the 4 in it must not reach the records.
    QTest::newRow("result not 0") << true << QStringLiteral(R"({"result": 3, "camCap": [{"streamCnt": 4}]})")
                                  << QStringList{"Refetch(1)", "Refreshed(0)"} << 1;
    QTest::newRow("failure") << false << QStringLiteral(R"({"error": {"code": 117}})")
                             << QStringList{"Refetch(1)", "Refreshed(0)"} << 1;
}

// Gives the source a known record for one model, points it at another and then hands in the reply.
// This shows both where a reply is filed and what a failure leaves behind.
void tst_CamCapSources::replySignals()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QStringList, signalsSeen);
    QFETCH(int, streams);
    UpnpCapInfo info;
    info.PreloadCap(Reply(QStringLiteral("\"streamCnt\": 1")), QStringLiteral("Korvix"),
                    QStringLiteral("KX-100"), QString());
    // Answered from the cache; this puts the stream count 1 into the records, where the failing
    // rows expect to find it again.
    info.Refresh(Keys(QStringLiteral("Korvix"), QStringLiteral("KX-100"), QString()));
    // Moves the keys to a model that is not held and leaves the records alone. It must come after
    // Refresh, which loads keys too: the other way round the keys would end on KX-100, which is
    // held, and IsJsonReady would be true even after a failure.
    info.LoadParams(Keys(QStringLiteral("Korvix"), QStringLiteral("KX-210"), QStringLiteral("1.2")));
    // Taken before the reply, because a stored capability is also added to the shared preload
    // list, once. A failed one must not be added.
    const int appended = GlobalStore::GetCamVendorInfo()->GetPreloadCap().size();
    SignalLog log(info);
    info.CapCallback(success, ParseJsonOk(reply), Json::Value(), QSharedPointer<Destructible>());
    QCOMPARE(log.lines, signalsSeen);
    QCOMPARE(info.GetCamDeviceCap()->streamCnt, streams);
    // Read from the expected signals instead of a column of its own: a row that starts with
    // Refetch(0) is one whose reply is stored.
    const bool stored = signalsSeen.first() == QLatin1String("Refetch(0)");
    QCOMPARE(info.IsJsonReady(), stored);
    QCOMPARE(GlobalStore::GetCamVendorInfo()->GetPreloadCap().size(), appended + (stored ? 1 : 0));
}

void tst_CamCapSources::channelsShareOneCapability()
{
    FakeCameraEdit editor;
    FillModelEditor(editor);
    UpnpCapInfo info(&editor);
    // True, as nothing is held yet. This also loads the keys from the editor, with channel "1",
    // and the reply in the next line is filed under them.
    QVERIFY(info.Refetch());
    info.CapCallback(true, Reply(QStringLiteral("\"streamCnt\": 3")), Json::Value(), {});
    editor.Combo(EDITOR_IDX_CHANNEL)->setCurrentIndex(1);
    SignalLog log(info);
    QVERIFY(!info.Refetch());
    QCOMPARE(log.lines, (QStringList{"BeforeRefetch", "Refetch(0)"}));
    // The new channel did get into the parameters, so the hit is not due to an old channel: the
    // lookup goes by vendor, model and firmware.
    QCOMPARE(info.Channel(), QStringLiteral("2"));
    QCOMPARE(info.GetCamDeviceCap()->streamCnt, 3);
}

void tst_CamCapSources::otherFirmwareMisses()
{
    JournalCapture journal;
    UpnpCapInfo info;
    // An empty capability is enough, as this test asks whether an entry is found and not what is
    // in it.
    info.PreloadCap(Reply(QString()), QStringLiteral("Korvix"), QStringLiteral("KX-210"),
                    QStringLiteral("1.2"));
    // The lookup goes from vendor to model to firmware and logs the level where it stops. Each row
    // is right up to one level further than the row before, so the three lines cover the three
    // levels.
    const struct
    {
        const char *vendor, *model, *firmware, *line;
    } misses[] = {
        {"Ambrel", "KX-210", "1.2", "Cap info hash does not contain vendor 'Ambrel'"},
        {"Korvix", "KX-100", "1.2", "Cap info hash of vendor 'Korvix' does not contain model 'KX-100'"},
        {"Korvix", "KX-210", "2.0",
         "Cap info hash of vendor model (Korvix,KX-210) does not contain firmware '2.0'"},
    };
    for (const auto &miss : misses) {
        info.LoadParams(Keys(miss.vendor, miss.model, miss.firmware));
        QVERIFY(info.GetCurrentCameraCap().isNull());
        QVERIFY2(journal.Contains(QLatin1String(miss.line)), miss.line);
    }
    // An empty vendor is refused with a line in the journal, not filed under an empty key.
    info.PreloadCap(Reply(QString()), QString(), QStringLiteral("KX-210"), QString());
    QVERIFY(journal.Contains(QStringLiteral("Preload upnp cap with vendor empty, aborting...")));
}

void tst_CamCapSources::fetchedCapabilityReachesTheNextSource()
{
    // The capability list is empty, so whatever the second source finds has to come from the reply
    // given to the first.
    Load(QStringLiteral(R"({"cameraModel": [{"vendor": "Korvix", "model_no": "KX-100"}], "camCap": []})"));
    UpnpCapInfo first;
    first.LoadParams(
        Keys(QStringLiteral("Korvix"), QStringLiteral("KX-100"), QStringLiteral("default_firmware")));
    // The id matters for the next source only. This one files the reply under the keys it has
    // loaded, while a later source has just the list to go by and gets the keys by splitting the
    // id.
    first.CapCallback(true,
                      Reply(QStringLiteral(R"("id": "Korvix KX-100|default_firmware", "streamCnt": 2)")),
                      Json::Value(), {});
    // Made after the reply and seeded from the shared list, with no link to the first source.
    UpnpCapInfo second;
    second.PreloadCap(nullptr);
    second.LoadParams(
        Keys(QStringLiteral("Korvix"), QStringLiteral("KX-100"), QStringLiteral("default_firmware")));
    QVERIFY(second.IsJsonReady());
    QCOMPARE(JsonIn(second.GetCurrentCameraCap(), "streamCnt", 0), 2);
}

// Sources made over the same preload list share its filed form until one files an entry of its
// own: what one fetches or is handed is its own, the other keeps the preloaded capability.
void tst_CamCapSources::sourcesOverOneListStayApart()
{
    Load(QStringLiteral(R"({"cameraModel": [{"vendor": "Korvix", "model_no": "KX-210"}],
                            "camCap": [{"id": "Korvix KX-210|2.0", "streamCnt": 2},
                                       {"id": "Korvix KX-100", "streamCnt": 5}]})"));
    UpnpCapInfo first;
    first.PreloadCap(nullptr);
    UpnpCapInfo second;
    second.PreloadCap(nullptr);
    const CapRefreshParams kx210 = Keys(QStringLiteral("Korvix"), QStringLiteral("KX-210"), QStringLiteral("2.0"));
    first.LoadParams(kx210);
    // Both sources are pointed at the same entry before either changes anything, so the later
    // difference can come only from what the first one files.
    second.LoadParams(kx210);
    QCOMPARE(JsonIn(first.GetCurrentCameraCap(), "streamCnt", 0), 2);
    // The same keys as a preloaded entry: the 9 replaces the 2, but in this source alone.
    first.PreloadCap(Reply(QStringLiteral("\"streamCnt\": 9")), QStringLiteral("Korvix"), QStringLiteral("KX-210"),
                     QStringLiteral("2.0"));
    QCOMPARE(JsonIn(first.GetCurrentCameraCap(), "streamCnt", 0), 9);
    QCOMPARE(JsonIn(second.GetCurrentCameraCap(), "streamCnt", 0), 2);
    // A third source after them still has the list as loaded.
    UpnpCapInfo third;
    // Unlike a reply, a capability handed over by PreloadCap does not go into the shared list. A
    // source seeded now therefore reads 2 and not 9.
    third.PreloadCap(nullptr);
    third.LoadParams(kx210);
    QCOMPARE(JsonIn(third.GetCurrentCameraCap(), "streamCnt", 0), 2);
    // An id without a bar is filed under the empty firmware, hence the empty string in the keys.
    third.LoadParams(Keys(QStringLiteral("Korvix"), QStringLiteral("KX-100"), QString()));
    QCOMPARE(JsonIn(third.GetCurrentCameraCap(), "streamCnt", 0), 5);
}

// For types 1 and 2 everything is taken from the stream path, with 554 or 80 where it names no
// port; for type 3 the address comes from the editor lines and the path from the file label.
void tst_CamCapSources::userParams_data()
{
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");  // the parameters but camId, vendor and model
    // The account is decoded, "s%40cret" to "s@cret", and the query stays with the path in both
    // path members.
    QTest::newRow("account, port, path and query")
        << 1 << "admin:s%40cret@10.0.5.20:8554/live/main?profile=1&x=2"
        << ""
        << ""
        << "H.265"
        << R"({"camIP": "10.0.5.20", "camPort": 8554, "camUser": "admin", "camPass": "s@cret",
              "camSourcePath": "/live/main?profile=1&x=2", "userDefinePath": "/live/main?profile=1&x=2",
              "camVdoType": "H.265", "camStreamingType": "RTSP"})";
    QTest::newRow("RTSP without a port")
        << 1 << "admin:pw@10.0.5.20/live"
        << ""
        << ""
        << "H.264"
        << R"({"camIP": "10.0.5.20", "camPort": 554, "camUser": "admin", "camPass": "pw", "camSourcePath": "/live",
              "userDefinePath": "/live", "camVdoType": "H.264", "camStreamingType": "RTSP"})";
    QTest::newRow("HTTP without a port")
        << 2 << "10.0.5.21/video.mjpg"
        << "10.9.9.9"
        << "81"
        << "MJPEG"
        << R"({"camIP": "10.0.5.21", "camPort": 80, "camUser": "", "camPass": "", "camSourcePath": "/video.mjpg",
              "userDefinePath": "/video.mjpg", "camVdoType": "MJPEG", "camStreamingType": "HTTP"})";
    // A path that ends with the host gives "/" as the source path, not an empty string.
    QTest::newRow("host only")
        << 1 << "10.0.5.20"
        << ""
        << ""
        << "H.264"
        << R"({"camIP": "10.0.5.20", "camPort": 554, "camUser": "", "camPass": "", "camSourcePath": "/",
              "userDefinePath": "/", "camVdoType": "H.264", "camStreamingType": "RTSP"})";
    // The format box is empty as well in this row, which gives "H.264".
    QTest::newRow("encoded path decoded")
        << 1 << "10.0.5.20/my%20stream"
        << ""
        << ""
        << ""
        << R"({"camIP": "10.0.5.20", "camPort": 554, "camUser": "", "camPass": "", "camSourcePath": "/my stream",
              "userDefinePath": "/my stream", "camVdoType": "H.264", "camStreamingType": "RTSP"})";
    QTest::newRow("file without an address")
        << 3 << "admin:pw@10.0.5.20/live"
        << ""
        << ""
        << ""
        << R"({"camIP": "127.0.0.1", "camPort": 0, "camUser": "", "camPass": "",
              "camSourcePath": "/volume1/video/lobby.mp4", "userDefinePath": "/volume1/video/lobby.mp4",
              "camVdoType": "H.264", "camStreamingType": "RTSP"})";
    QTest::newRow("file with an address")
        << 3 << ""
        << "10.0.0.7"
        << "8000"
        << "MJPEG"
        << R"({"camIP": "10.0.0.7", "camPort": 8000, "camUser": "", "camPass": "",
              "camSourcePath": "/volume1/video/lobby.mp4", "userDefinePath": "/volume1/video/lobby.mp4",
              "camVdoType": "MJPEG", "camStreamingType": "RTSP"})";
}

void tst_CamCapSources::userParams()
{
    QFETCH(int, sourceType);
    QFETCH(QString, path);
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    FakeCameraEdit editor;
    FillUserEditor(editor, sourceType);
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(path);
    editor.Line(EDITOR_IDX_IP)->setText(ip);
    editor.Line(EDITOR_IDX_PORT)->setText(port);
    // The account belongs to the path. This text would show up as camUser if the user line were
    // read.
    editor.Line(EDITOR_IDX_USER)->setText(QStringLiteral("not read"));
    editor.Label(EDITOR_IDX_SOURCE_FILE)->setText(QStringLiteral("lobby.mp4"));
    // The label shows the short name, and the full path is kept in its empty text; the latter is
    // expected in the request.
    editor.Label(EDITOR_IDX_SOURCE_FILE)->SetEmptyText(QStringLiteral("/volume1/video/lobby.mp4"));
    // A row without a format leaves the box with no items, to test the default.
    if (!format.isEmpty())
        editor.Combo(EDITOR_IDX_VIDEO_FORMAT)->addItem(format);
    UserDefinedCapInfo info(&editor);
    info.LoadParams();
    Json::Value want = ParseJsonOk(expected);
    // These three are the same in all rows and come from FillUserEditor, so the rows leave them
    // out.
    want["camId"] = 1004;
    want["vendor"] = "User";
    want["model"] = "Custom";
    // Compares the whole object, so a member too many fails as well, and so does a port sent as a
    // string instead of a number.
    QCOMPARE(info.RequestParams(), want);
    QVERIFY(info.CheckParams());
}

// The second way in: the parameters come from a record, without any editor. Here the path and the
// account are separate fields already, so no stream path is taken apart; sourcePath fills both
// path members.
void tst_CamCapSources::userParamsFromRecord()
{
    CapRefreshParams record;
    record.camId = 9;
    record.vendor = QStringLiteral("User");
    record.model = QStringLiteral("Custom");
    record.ip = QStringLiteral("10.0.5.20");
    record.port = 554;
    record.user = QStringLiteral("admin");
    record.password = QStringLiteral("stream-secret");
    record.sourcePath = QStringLiteral("/live/main");
    record.videoType = QStringLiteral("H.264");
    UserDefinedCapInfo info;
    info.LoadParams(record);
    QCOMPARE(
        info.RequestParams(),
        ParseJsonOk(R"({"camId": 9, "vendor": "User", "model": "Custom", "camIP": "10.0.5.20", "camPort": 554,
                            "camUser": "admin", "camPass": "stream-secret", "camSourcePath": "/live/main",
                            "userDefinePath": "/live/main", "camVdoType": "H.264", "camStreamingType": "RTSP"})"));
    QVERIFY(info.CheckParams());
    QCOMPARE(info.GetCrvId(), 0);
}

void tst_CamCapSources::userMissingEditorKeepsParams()
{
    JournalCapture journal;
    UserDefinedCapInfo fresh;
    fresh.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Load params with null camera edit, abort")));
    // Nothing was ever loaded, so the check has to refuse the parameters. The Refetch below relies
    // on it and fails at once, with no request sent.
    QVERIFY(!fresh.CheckParams());
    QVERIFY(journal.Contains(QStringLiteral("Wrong param")));
    SignalLog log(fresh);
    QVERIFY(!fresh.Refetch());
    // False goes with Refetch(1) this time. The failure is reported by the refetch signal alone,
    // with neither Refreshed nor Error.
    QCOMPARE(log.lines, (QStringList{"BeforeRefetch", "Refetch(1)"}));

    FakeCameraEdit editor;
    FillUserEditor(editor, 1);
    editor.SetCrvId(5);
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(QStringLiteral("10.0.5.20/live"));
    UserDefinedCapInfo info(&editor);
    QCOMPARE(info.GetCrvId(), 5);
    info.LoadParams();
    // The password itself comes from the stream path, yet its line must exist: one missing editor
    // is enough to stop the load.
    editor.RemoveEditor(EDITOR_IDX_PASSWORD);
    editor.Line(EDITOR_IDX_SOURCE_PATH)->setText(QStringLiteral("10.0.5.99/other"));
    info.LoadParams();
    QVERIFY(journal.Contains(QStringLiteral("Some editor not exist, aborting")));
    QCOMPARE(info.RequestParams()["camIP"].asString(), std::string("10.0.5.20"));
}

void tst_CamCapSources::userDeviceCap_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<QStringList>("audio");
    QTest::addColumn<int>("defAudio");
    QTest::addColumn<QString>("resolution");
    // Video type 1 offers no sound beside "[Disable]", and the default audio is 0. The other rows
    // add a second entry and have 6 as the default.
    QTest::newRow("motion JPEG") << R"({"result": 0, "videoType": 1, "userDefineReso": "1280x720"})"
                                 << QStringList{"MJPEG"} << QStringList{"[Disable]"} << 0 << "1280x720";
    QTest::newRow("H.264") << R"({"result": 0, "videoType": 3, "userDefineReso": "1920x1080"})"
                           << QStringList{"H.264"} << QStringList{"[Disable]", "(Same with camera setting)"}
                           << 6 << "1920x1080";
    // Values of the wrong type are not converted: the string "1" is not type 1 and gives
    // "Unknown", and the number 5 gives an empty resolution.
    QTest::newRow("types mistyped") << R"({"result": 0, "videoType": "1", "userDefineReso": 5})"
                                    << QStringList{"Unknown"}
                                    << QStringList{"[Disable]", "(Same with camera setting)"} << 6 << "";
}

void tst_CamCapSources::userDeviceCap()
{
    QFETCH(QString, reply);
    QFETCH(QStringList, formats);
    QFETCH(QStringList, audio);
    QFETCH(int, defAudio);
    QFETCH(QString, resolution);
    UserDefinedCapInfo info;
    // Handed in without loading parameters first: the record is built from the reply alone.
    info.CapCallback(true, ParseJsonOk(reply), Json::Value(), {});
    const CamDeviceCap &device = *info.GetCamDeviceCap();
    QCOMPARE(device.videoCapList, formats);
    QCOMPARE(device.AudioList, audio);
    QCOMPARE(device.defAudio, defAudio);
    // Sound is available exactly in the rows whose default audio is 6, so this needs no column of
    // its own.
    QCOMPARE(device.audioCap, defAudio == 6);
    QCOMPARE(device.userDefineReso, resolution);
    // The other records keep their defaults; the stored reply is the capability.
    QCOMPARE(device.ChanlList, QStringList{"1"});
    QCOMPARE(info.GetCamDevAdvCap()->rtspProtocolList, (QStringList{"Auto", "UDP", "TCP"}));
    QCOMPARE(info.GetCamDigitalIOCap()->DINum, 0);
    // The reply as a whole is the capability here; the model database has it inside a camCap list.
    QCOMPARE(info.GetCurrentCameraCap(), ParseJsonOk(reply));
    // The two differ for this source: there is data to show, but no held capability that could
    // answer the next request.
    QVERIFY(!info.IsJsonReady());
    QVERIFY(info.IsDataReady());
}

// Codes 401 and 457 have texts of their own. For the other rows the expected text is worked out in
// the test, so they do not depend on its wording.
void tst_CamCapSources::userFailure_data()
{
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("text");  // empty: the reply's general error text
    QTest::newRow("no file chosen") << false << R"({"error": {"code": 401}})"
                                    << "Please select a file.";
    QTest::newRow("camera test failed") << false << R"({"error": {"code": 457}})"
                                        << "Camera test failed.";
    QTest::newRow("other error") << false << R"({"error": {"code": 105}})"
                                 << "";
    // The request succeeded but the result is not 0, and there is no error member: this must still
    // end as a failure with a text.
    QTest::newRow("result not 0") << true << R"({"result": 2, "videoType": 3})"
                                  << "";
}

void tst_CamCapSources::userFailure()
{
    QFETCH(bool, success);
    QFETCH(QString, reply);
    QFETCH(QString, text);
    const Json::Value data = ParseJsonOk(reply);
    if (text.isEmpty())
        text = GetErrorMsg(data);
    UserDefinedCapInfo info;
    // Puts a known record in place without a signal, so the end of the test can show that the
    // failure did not touch it.
    info.UpdateParam(ParseJsonOk(R"({"videoType": 1, "userDefineReso": "640x360"})"));
    SignalLog log(info);
    info.CapCallback(success, data, Json::Value(), {});
    // Refreshed comes before the error text, and no Refetch signal is sent, unlike a failure of
    // the model-database source.
    QCOMPARE(log.lines, (QStringList{"Refreshed(0)", QStringLiteral("Error(%1)").arg(text)}));
    // The text may come from GetErrorMsg. Were that empty, the comparison above would accept an
    // error without any text.
    QVERIFY(!text.isEmpty());
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, QStringList{"MJPEG"});
    QCOMPARE(info.GetCamDeviceCap()->userDefineReso, QStringLiteral("640x360"));
}

void tst_CamCapSources::userFakeRefreshAndUpdate()
{
    UserDefinedCapInfo info;
    SignalLog log(info);
    // Fills the record and says nothing; whoever shows the record learns of it through
    // FakeRefresh.
    info.UpdateParam(ParseJsonOk(R"({"videoType": 3, "userDefineReso": "1920x1080"})"));
    QVERIFY(log.lines.isEmpty());
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, QStringList{"H.264"});
    // Changed by hand to see whether FakeRefresh builds the record again. It must not: it sends
    // the signals of a successful refetch and leaves the record as it is.
    info.GetCamDeviceCap()->videoCapList = QStringList{"changed"};
    info.FakeRefresh();
    QCOMPARE(log.lines, (QStringList{"BeforeRefetch", "Refetch(0)"}));
    QCOMPARE(info.GetCamDeviceCap()->videoCapList, QStringList{"changed"});
    // Type and method tell this source from the model database, which has type 0 and the method
    // "CamCap".
    QCOMPARE(info.GetCapType(), 2);
    QCOMPARE(info.GetMethod(), QStringLiteral("CamCapUserDefineReso"));
}

// The editors are made of widgets, so the tests need the application object that this macro
// creates. The moc file is included after it because the test class is declared in this source
// file and not in a header.
QTEST_MAIN(tst_CamCapSources)
#include "tst_CamCapSources.moc"
