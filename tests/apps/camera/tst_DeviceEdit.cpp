// The camera editor's device page on the editor window of a saved camera, without a server: the
// page before it is built, the state snapshots of each source kind (plain, RTSP and HTTP streams,
// MP4 file, cloud camera) and the request parameters built from the same fields, the keys that
// make the page dirty (and the secrets kept out of their journal lines), Revert, the lock after a
// failed capability refresh, field validation with the names of other and deleted cameras, the
// footnotes and their links, the stream path shown with its password masked, the rows without
// a row of their own, the chosen MP4 file and the snapshot scaled into its frame.
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSet>
#include <QtTest>

#include "apps/camera/capability/CamDeviceCap.h"
#include "apps/camera/capability/UpnpCapInfo.h"
#include "apps/camera/editor/FullCameraEdit.h"
#include "apps/camera/editor/device/CamStreamPathEdit.h"
#include "apps/camera/editor/device/DeviceEdit.h"
#include "apps/camera/editor/device/DeviceEditRules.h"
#include "apps/camera/editor/device/StreamPathParts.h"
#include "player/camera/CapRefreshParams.h"
#include "store/BorvSrcInfo.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "tests/common/JournalCapture.h"
#include "tests/common/KitTestEnv.h"
#include "widget/button/BorvIconButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/label/BorvFootnoteLabel.h"

namespace tst_DeviceEdit_ {

// What the device commands write for one camera.
struct Camera
{
    // The defaults describe a plain camera of a listed brand, reached by its address and account.
    // Fill(Camera()) gives that camera, and the data rows change only the fields that differ for
    // their source kind.
    QString vendor = QStringLiteral("Korvix");
    QString model = QStringLiteral("KX-100");
    QString name = QStringLiteral("Reception");
    QString ip = QStringLiteral("10.0.0.29");
    QString port = QStringLiteral("8080");
    QString user = QStringLiteral("admin");
    QString password = QStringLiteral("reception-secret");
    // Fill offers the types 1 (RTSP), 2 (HTTP) and 3 (MP4 file), so the default 0 matches no
    // entry, and the exported state reads as 0 for a camera of a listed brand.
    int sourceType = 0;
    QString path;
    // Path without the "file:" prefix; the page adds that prefix in the state and in the request.
    // Left empty, Fill does not call the file slot.
    QString file;
    QString clientId;
    QString clientSecret;
};

// Receives the URLs the footnote opens.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Collected in call order, so a test can check both that a link was opened and that it was
    // opened once.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this slot by its name, given as the string "Open", so a rename
    // compiles but no longer receives the URLs.
    void Open(const QUrl &url) { opened << url; }
};

}  // namespace tst_DeviceEdit_

using namespace tst_DeviceEdit_;

// Lets QtTest keep a Camera in a data column and fetch it again. The macro has to stand at global
// scope, with the type's full name, which is why it follows the namespace.
Q_DECLARE_METATYPE(tst_DeviceEdit_::Camera)

class tst_DeviceEdit : public QObject
{
    Q_OBJECT
private slots:
    // Runs once ahead of the test functions; if it fails, QtTest runs none of them.
    void initTestCase() { QVERIFY(InitKitTestEnv()); }
    // QtTest calls init and cleanup around each data row, not just around each function, so a row
    // never sees the fields or saved states of the row before it.
    void init();
    void cleanup();

    void nothingBeforeTheBuild();
    void stateAndRequestParameters_data();
    void stateAndRequestParameters();
    void dirtyKeys_data();
    void dirtyKeys();
    void revert_data();
    void revert();
    void lockedOnceAfterAFailedRefresh();
    void nameValidation_data();
    void nameValidation();
    void uniqueNamesWithDeletedCameras();
    void namesTakenAsTheListStands_data();
    void namesTakenAsTheListStands();
    void userDefinedPathValidated_data();
    void userDefinedPathValidated();
    void footnotes_data();
    void footnotes();
    void footnoteLinks_data();
    void footnoteLinks();
    void maskedPath_data();
    void maskedPath();
    void rowsWithoutARow();
    void chosenFile_data();
    void chosenFile();
    void snapshotScaledIntoItsFrame();
    void placeholderUntilASnapshot();
    void formKeepsTheInset();

private:
    // Puts the page into the state the device commands would leave for this camera: lists, texts
    // and visible rows. It builds the page first, so Line and Combo can be used after it.
    void Fill(const Camera &camera);
    // Gives null before the page is built, and also for an index whose field is of another class.
    // Callers use the result unchecked, so they call Fill first and pass the index of a text
    // field.
    BorvLineEdit *Line(CAMERA_EDITOR_IDX index)
    {
        return qobject_cast<BorvLineEdit *>(m_page->GetEditor(index));
    }
    // Same conditions as Line: null before the build or when the index does not belong to a combo
    // box.
    BorvComboBox *Combo(CAMERA_EDITOR_IDX index)
    {
        return qobject_cast<BorvComboBox *>(m_page->GetEditor(index));
    }

    // The window is what the test creates and deletes; m_page is borrowed from it and is never
    // deleted on its own.
    FullCameraEdit *m_editor = nullptr;
    DeviceEdit *m_page = nullptr;
};

void tst_DeviceEdit::init()
{
    // Created without a parent, so cleanup has to delete it.
    m_editor = new FullCameraEdit(nullptr, FullCameraEdit::MODE_EDIT);
    // This id comes back as camId in the request parameters, and it is the camera whose own name
    // stays allowed in the name tests.
    m_editor->SetCamId(19);
    m_page = m_editor->GetDeviceEdit();
}

void tst_DeviceEdit::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
    // The page went with its window, so the borrowed pointer is reset together with it.
    m_page = nullptr;
}

void tst_DeviceEdit::Fill(const Camera &camera)
{
    // Has to come first: until the page is built GetEditor returns null, and the lines below would
    // dereference it.
    m_page->InitUi();
    BorvComboBox *brand = Combo(EDITOR_IDX_BRAND);
    // The lists are emptied and refilled so that a test knows their exact entries and order,
    // whatever the build put in them.
    brand->clear();
    // For a user-defined camera the shown text and the entry's data differ: the list shows "[User
    // Define]" while the state and the request are expected to hold "User".
    brand->addItem(camera.vendor == QLatin1String("User") ? QStringLiteral("[User Define]") : camera.vendor,
                   camera.vendor);
    BorvComboBox *model = Combo(EDITOR_IDX_MODEL);
    model->clear();
    model->addItem(camera.model, camera.model);
    Line(EDITOR_IDX_NAME)->setText(camera.name);
    Line(EDITOR_IDX_IP)->setText(camera.ip);
    Line(EDITOR_IDX_PORT)->setText(camera.port);
    Line(EDITOR_IDX_USER)->setText(camera.user);
    Line(EDITOR_IDX_PASSWORD)->setText(camera.password);
    Line(EDITOR_IDX_CLIENT_ID)->setText(camera.clientId);
    Line(EDITOR_IDX_CLIENT_SECRET)->setText(camera.clientSecret);
    BorvComboBox *type = Combo(EDITOR_IDX_SOURCE_TYPE);
    type->clear();
    for (int t : {1, 2, 3})
        type->addItem(QString::number(t), t);
    // For type 0 there is no match, and -1 is handed over as the index to fall back to. The types
    // 1 to 3 select their entry by its data, not by its position.
    type->SelectByData(camera.sourceType, -1);
    Line(EDITOR_IDX_SOURCE_PATH)->setText(camera.path);
    if (!camera.file.isEmpty())
        m_page->SlotSetMp4Path(camera.file);
    // These three lists get entries without data, so the state holds their text, such as "Ceiling"
    // or "PAL". Firmware and video mode below carry data of their own.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_CHANNEL, EDITOR_IDX_TV_STANDARD})
        Combo(index)->clear();
    // The first entry added to an empty list becomes the current one, so each list starts at index
    // 0. The dirty and revert tests rely on this when they move to the second entry.
    Combo(EDITOR_IDX_MOUNT_TYPE)->addItem(QStringLiteral("Wall"));
    Combo(EDITOR_IDX_MOUNT_TYPE)->addItem(QStringLiteral("Ceiling"));
    Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("1"));
    Combo(EDITOR_IDX_CHANNEL)->addItem(QStringLiteral("2"));
    Combo(EDITOR_IDX_TV_STANDARD)->addItem(QStringLiteral("NTSC"));
    Combo(EDITOR_IDX_TV_STANDARD)->addItem(QStringLiteral("PAL"));
    Combo(EDITOR_IDX_FIRMWARE)->clear();
    // The first firmware entry has an empty string as its data, not missing data, so choosing the
    // second takes the state from an empty value to "2.0".
    Combo(EDITOR_IDX_FIRMWARE)->addItem(QStringLiteral("< FW 2.0"), QString());
    Combo(EDITOR_IDX_FIRMWARE)->addItem(QStringLiteral(">= FW 2.0"), QStringLiteral("2.0"));
    Combo(EDITOR_IDX_VIDEO_MODE)->clear();
    Combo(EDITOR_IDX_VIDEO_MODE)->addItem(QStringLiteral("Mode 1"), QStringLiteral("mode1"));
    Combo(EDITOR_IDX_VIDEO_MODE)->addItem(QStringLiteral("Mode 2"), QStringLiteral("mode2"));
    // The rows the show commands reveal for the chosen kind.
    const bool user = camera.vendor == QLatin1String("User");
    const bool cloud = camera.vendor == QLatin1String("Netatmo");
    // A user-defined camera has its address and account inside the stream path, so these rows are
    // hidden for it. They keep the texts set above, which must then not reach the request.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_USER, EDITOR_IDX_PASSWORD})
        m_page->SetEditorVisible(index, !user);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET})
        m_page->SetEditorVisible(index, cloud);
    m_page->SetEditorVisible(EDITOR_IDX_SOURCE_TYPE, user);
    // The path row and the file row exclude each other: types 1 and 2 show the path, type 3 shows
    // the file, and a listed brand shows neither.
    m_page->SetEditorVisible(EDITOR_IDX_SOURCE_PATH, user && camera.sourceType != 3);
    m_page->SetEditorVisible(EDITOR_IDX_SOURCE_FILE, user && camera.sourceType == 3);
}

// Getters, checks and Reset have to cope with a page that has no widgets yet, and none of them may
// build it by the way; asking for the state is what builds it.
void tst_DeviceEdit::nothingBeforeTheBuild()
{
    JournalCapture journal;
    for (int index = 0; index <= EDITOR_IDX_PASSWORD; ++index)
        QVERIFY2(!m_page->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index)),
                 qPrintable(QString::number(index)));
    m_page->SetEditorVisible(EDITOR_IDX_NAME, false);
    m_page->Reset();
    // An unbuilt page is neither changed nor legal: there is nothing to save, and its fields
    // cannot be vouched for.
    QVERIFY(!m_page->IsDirty());
    QVERIFY(!m_page->IsLegal());
    QVERIFY(!m_page->IsUiInited());
    // The spelling is that of the journal message, the same one rowsWithoutARow looks for. As no
    // match is wanted here, a different spelling in either place would let this pass without
    // checking anything.
    QVERIFY(journal.Lines().filter(QStringLiteral("unhandled eidtor")).isEmpty());
    // The state builds the page.
    QVERIFY(m_page->ExportState().contains(QStringLiteral("name")));
    QVERIFY(m_page->IsUiInited());
    QVERIFY(m_page->GetEditor(EDITOR_IDX_NAME));
    // A fresh page shows name, address, port, brand, model, account and client identity only.
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_FIRMWARE, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_TV_STANDARD, EDITOR_IDX_MOUNT_TYPE,
          EDITOR_IDX_CHANNEL, EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PATH, EDITOR_IDX_SOURCE_FILE,
          EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT})
        QVERIFY2(m_page->GetEditor(index)->isHidden(), qPrintable(QString::number(index)));
    // The window is not shown in this test, so isVisible would be false for every field. isHidden
    // tells whether the field itself was hidden explicitly.
    QVERIFY(!m_page->GetEditor(EDITOR_IDX_CLIENT_SECRET)->isHidden());
}

void tst_DeviceEdit::stateAndRequestParameters_data()
{
    // The camera is what gets typed in; the other columns are what the request parameters must
    // hold after the page has worked on it.
    QTest::addColumn<Camera>("camera");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("streaming");

    // Without a stream path of its own the camera's fields go into the request unchanged, the path
    // stays empty and the streaming type is still RTSP.
    Camera plain;
    QTest::newRow("plain camera") << plain << "10.0.0.29" << 8080 << "admin"
                                  << "reception-secret"
                                  << ""
                                  << "RTSP";

    // Base for the rows below, which copy it and change the path or the type. The copies keep the
    // default port 8080 and account in their hidden fields.
    Camera rtsp;
    rtsp.vendor = QStringLiteral("User");
    rtsp.model = QStringLiteral("Custom");
    rtsp.sourceType = 1;
    // Carries each part a path can have, so the row shows how it is split: the account up to the
    // at sign, then host, port 8554, and the rest with its query "?profile=high" still attached.
    rtsp.path = QStringLiteral("operator:custom-stream-secret@10.0.0.20:8554/live/main?profile=high");
    QTest::newRow("RTSP with account, port and query") << rtsp << "10.0.0.20" << 8554 << "operator"
                                                       << "custom-stream-secret"
                                                       << "/live/main?profile=high"
                                                       << "RTSP";

    Camera rtspNoPort = rtsp;
    // With no port in the path the RTSP default 554 is expected, not the 8080 still standing in
    // the hidden port field. The account comes out empty for the same reason, not as the default
    // one.
    rtspNoPort.path = QStringLiteral("10.0.0.21/live");
    QTest::newRow("RTSP without port") << rtspNoPort << "10.0.0.21" << 554 << ""
                                       << ""
                                       << "/live"
                                       << "RTSP";

    Camera http = rtsp;
    // The type decides the default port: the same kind of path without a port gives 80 here and
    // 554 for RTSP.
    http.sourceType = 2;
    http.path = QStringLiteral("viewer:hall@10.0.0.26/mjpg/video.mjpg");
    QTest::newRow("HTTP without port") << http << "10.0.0.26" << 80 << "viewer"
                                       << "hall"
                                       << "/mjpg/video.mjpg"
                                       << "HTTP";

    Camera bare = rtsp;
    // A host with nothing after it still gets the path "/", not an empty one.
    bare.path = QStringLiteral("10.0.0.22");
    QTest::newRow("no stream path") << bare << "10.0.0.22" << 554 << ""
                                    << ""
                                    << "/"
                                    << "RTSP";

    // The address fields are emptied, so the request has an empty address and port 0; the source
    // is named by the path alone, with "file:" put in front of it.
    Camera file = rtsp;
    file.sourceType = 3;
    file.path.clear();
    file.file = QStringLiteral("/video/cam1/front.mp4");
    file.ip.clear();
    file.port.clear();
    file.user.clear();
    file.password.clear();
    QTest::newRow("MP4 file") << file << "" << 0 << ""
                              << ""
                              << "file:/video/cam1/front.mp4"
                              << "RTSP";

    Camera cloud;
    cloud.vendor = QStringLiteral("Netatmo");
    cloud.model = QStringLiteral("Welcome");
    // An address and port are filled in on purpose: neither may show up. The request has the
    // client id and secret, joined by a comma, in place of the address, and port 443.
    cloud.ip = QStringLiteral("10.9.9.9");
    cloud.port = QStringLiteral("80");
    cloud.user.clear();
    cloud.password.clear();
    cloud.clientId = QStringLiteral("70ee50c0ffee");
    cloud.clientSecret = QStringLiteral("Zp9CloudSecret");
    QTest::newRow("cloud camera") << cloud << "70ee50c0ffee,Zp9CloudSecret" << 443 << ""
                                  << ""
                                  << ""
                                  << "RTSP";
}

void tst_DeviceEdit::stateAndRequestParameters()
{
    QFETCH(Camera, camera);
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, path);
    QFETCH(QString, streaming);
    Fill(camera);

    // The request is taken before the state, both from the same filled fields, so the two must
    // agree on what a stream path contains.
    const CapRefreshParams params = m_page->GetCapRefreshParams();
    QCOMPARE(params.ip, ip);
    QCOMPARE(params.port, port);
    QCOMPARE(params.user, user);
    QCOMPARE(params.password, password);
    QCOMPARE(params.sourcePath, path);
    QCOMPARE(params.streamingType, streaming);
    QCOMPARE(params.vendor, camera.vendor);
    QCOMPARE(params.model, camera.model);
    QCOMPARE(params.camId, 19);

    const QHash<QString, QVariant> state = m_page->ExportState();
    QCOMPARE(state.value("name").toString(), camera.name);
    QCOMPARE(state.value("vendor").toString(), camera.vendor);
    QCOMPARE(state.value("model").toString(), camera.model);
    QCOMPARE(state.value("streamingType").toInt(), camera.sourceType);
    QCOMPARE(state.value("camClientId").toString(), camera.clientId);
    QCOMPARE(state.value("camClientSecret").toString(), camera.clientSecret);
    if (camera.vendor == QLatin1String("User") && camera.sourceType != 3) {
        // A stream's address, port and account come out of its path; the path stays as typed.
        QCOMPARE(state.value("ip").toString(), ip);
        QCOMPARE(state.value("port").toInt(), port);
        QCOMPARE(state.value("userName").toString(), user);
        QCOMPARE(state.value("password").toString(), password);
        QCOMPARE(state.value("userDefinePath").toString(), camera.path);
    } else if (camera.vendor == QLatin1String("Netatmo")) {
        // The cloud brand's address and port are disabled and emptied: it is reached by its
        // client identity.
        QCOMPARE(state.value("ip").toString(), QString());
        QCOMPARE(state.value("port").toString(), QString());
    } else {
        // Reached by the plain camera and the MP4 file. For the file the address and account are
        // empty on both sides, and the path is compared with the "file:" prefix.
        QCOMPARE(state.value("ip").toString(), camera.ip);
        QCOMPARE(state.value("port").toString(), camera.port);
        QCOMPARE(state.value("userName").toString(), camera.user);
        QCOMPARE(state.value("password").toString(), camera.password);
        QCOMPARE(state.value("userDefinePath").toString(),
                 camera.sourceType == 3 ? QStringLiteral("file:") + camera.file : QString());
    }
}

void tst_DeviceEdit::dirtyKeys_data()
{
    // The enum travels as an int because QtTest can keep an int in a column without a metatype
    // declaration; the test casts it back.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("dirty");
    QTest::addColumn<QString>("key");
    QTest::newRow("name") << int(EDITOR_IDX_NAME) << "Lobby 2" << true << "name";
    QTest::newRow("address") << int(EDITOR_IDX_IP) << "10.0.0.30" << true << "ip";
    QTest::newRow("password") << int(EDITOR_IDX_PASSWORD) << "other-secret" << true << "password";
    QTest::newRow("client secret") << int(EDITOR_IDX_CLIENT_SECRET) << "OtherSecret" << true
                                   << "camClientSecret";
    QTest::newRow("stream path") << int(EDITOR_IDX_SOURCE_PATH) << "u:path-secret@10.1.1.1/x" << true
                                 << "userDefinePath";
    QTest::newRow("channel") << int(EDITOR_IDX_CHANNEL) << "2" << true << "channel";
    QTest::newRow("TV standard") << int(EDITOR_IDX_TV_STANDARD) << "PAL" << true << "tvStandard";
    QTest::newRow("mount type") << int(EDITOR_IDX_MOUNT_TYPE) << "Ceiling" << true << "mountType";
    QTest::newRow("firmware") << int(EDITOR_IDX_FIRMWARE) << ">= FW 2.0" << true << "firmware";
    // Changing the video mode by itself does not make the page dirty, so no journal key is
    // expected and the test ends after the dirty check.
    QTest::newRow("video mode alone") << int(EDITOR_IDX_VIDEO_MODE) << "Mode 2" << false << "";
}

void tst_DeviceEdit::dirtyKeys()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(bool, dirty);
    QFETCH(QString, key);
    // The rows also change fields that Fill hides for a plain camera, such as the stream path and
    // the client secret. A hidden field still counts for the dirty check.
    Fill(Camera());
    // Has to exist before the original state is saved, because the line with the dirty value is
    // written during that call.
    JournalCapture journal;
    // Sets the state later changes are compared with. Without it the edits below would have no
    // baseline taken from the filled fields.
    m_page->SaveOriginalState();
    QVERIFY(!m_page->IsDirty());
    QVERIFY(journal.Contains(QStringLiteral("Dirty value after data init: '0'")));
    QWidget *field = m_page->GetEditor(static_cast<CAMERA_EDITOR_IDX>(index));
    QString logged = value;  // what the state holds: a choice's data where it has one
    if (auto *line = qobject_cast<BorvLineEdit *>(field)) {
        line->setText(value);
    } else {
        auto *combo = qobject_cast<BorvComboBox *>(field);
        // Selects the entry with this text. In a list that cannot be typed into, a text that is
        // not offered changes nothing, so the values in the data rows must match the entries made
        // by Fill.
        combo->setCurrentText(value);
        // The journal shows the data where there is some: for firmware the chosen text is ">= FW
        // 2.0", but the value to look for is "2.0".
        if (combo->currentData().isValid())
            logged = combo->currentData().toString();
    }
    QCOMPARE(m_page->IsDirty(), dirty);
    if (!dirty)
        return;
    // The filter includes the key, so a journal line about another key is not counted. One change
    // must give one line for its key.
    const QStringList lines = journal.Lines().filter(QStringLiteral("state '%1' is different").arg(key));
    QCOMPARE(lines.size(), 1);
    // No secret, nor the stream path that carries one, reaches the journal; other values do.
    const bool secret = key == QLatin1String("password") || key == QLatin1String("camClientSecret") ||
                        key == QLatin1String("userDefinePath");
    // For a secret key both values are blanked. Other keys never give two empty values here:
    // firmware, for example, goes from empty to "2.0", so one of the pair is still filled.
    QCOMPARE(lines.first().contains(QStringLiteral("('', '')")), secret);
    QCOMPARE(lines.first().contains(logged), !secret);
    // Checked for each dirty key: the password set by Fill is part of the compared state and must
    // not slip into a line about another field.
    QVERIFY(!lines.first().contains(QStringLiteral("reception-secret")));
}

void tst_DeviceEdit::revert_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<bool>("offeredLater");
    QTest::addColumn<int>("expectedIndex");
    QTest::newRow("firmware") << int(EDITOR_IDX_FIRMWARE) << ">= FW 2.0" << true << 1;
    QTest::newRow("video mode") << int(EDITOR_IDX_VIDEO_MODE) << "Mode 2" << true << 1;
    QTest::newRow("TV standard") << int(EDITOR_IDX_TV_STANDARD) << "PAL" << true << 1;
    QTest::newRow("channel") << int(EDITOR_IDX_CHANNEL) << "2" << true << 1;
    QTest::newRow("mount type") << int(EDITOR_IDX_MOUNT_TYPE) << "Ceiling" << true << 1;
    // The saved "Ceiling" is missing from the new list, so the choice stays at index 0 and does
    // not become the entry that now stands at index 1.
    QTest::newRow("mount type no longer offered") << int(EDITOR_IDX_MOUNT_TYPE) << "Ceiling" << false << 0;
}

void tst_DeviceEdit::revert()
{
    QFETCH(int, index);
    QFETCH(QString, accepted);
    QFETCH(bool, offeredLater);
    QFETCH(int, expectedIndex);
    Fill(Camera());
    auto *box = Combo(static_cast<CAMERA_EDITOR_IDX>(index));
    // The accepted choice is saved, then index 0 is selected as the user's later change; Revert
    // has to bring back the saved one.
    box->setCurrentText(accepted);
    m_page->SaveCurrentState();
    box->setCurrentIndex(0);
    if (!offeredLater) {
        // "Ceiling" was at index 1 and now "Pole" is. Restoring by position would pick "Pole", so
        // the expected 0 shows that the saved choice is matched by what it is.
        box->clear();
        box->addItem(QStringLiteral("Wall"));
        box->addItem(QStringLiteral("Pole"));
    }
    m_page->Revert(static_cast<CAMERA_EDITOR_IDX>(index));
    QCOMPARE(box->currentIndex(), expectedIndex);

    JournalCapture journal;
    // The name is not among the fields Revert handles, so it only leaves a journal line. The
    // message holds the enum's value, 0 for the name, and changes if the enum is reordered.
    m_page->Revert(EDITOR_IDX_NAME);
    QVERIFY(journal.Contains(QStringLiteral("Unhandled index in revert '0'")));
}

void tst_DeviceEdit::lockedOnceAfterAFailedRefresh()
{
    Fill(Camera());
    QVERIFY(!m_page->IsLocked());
    // Marks the last capability refresh as failed while the fields themselves stay legal, so the
    // lock below can come from nothing else.
    m_page->SetCapRefreshSuccess(false);
    JournalCapture journal;
    // IsLocked is not a plain getter: the call that reports the failed refresh also uses it up, so
    // the next call returns false. An extra call ahead of this one would change the result.
    QVERIFY(m_page->IsLocked());
    QVERIFY(journal.Contains(QStringLiteral("Last refresh is failed, page locked")));
    QVERIFY(!m_page->IsLocked());
    // An illegal field locks every time.
    Line(EDITOR_IDX_PORT)->setText(QString());
    // An empty port is not legal. Unlike the failed refresh this is checked afresh on each call,
    // so the page stays locked until the field is corrected.
    QVERIFY(m_page->IsLocked());
    QVERIFY(m_page->IsLocked());
    QVERIFY(journal.Contains(QStringLiteral("Some field is not legal, page locked")));
}

void tst_DeviceEdit::nameValidation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    QTest::newRow("plain") << "Front Gate 2" << true;
    QTest::newRow("blank") << "   " << false;
    // A name of 32 characters must still be accepted, and must not be cut short by the field.
    QTest::newRow("32 characters") << QString(32, QLatin1Char('a')) << true;
    // One row for each character, so a failure names the character that was let through.
    for (const QChar c : QStringLiteral("\\{}|^[]?=:+/*()$!.\"#%&',;<>@`~"))
        QTest::newRow(qPrintable(QStringLiteral("with %1").arg(c)))
            << QStringLiteral("Gate%1").arg(c) << false;
}

void tst_DeviceEdit::nameValidation()
{
    QFETCH(QString, name);
    QFETCH(bool, legal);
    Camera camera;
    camera.name = name;
    Fill(camera);
    // With the other fields at their legal defaults, the page's verdict depends on the name alone.
    QCOMPARE(m_page->IsLegal(), legal);
    // A name the field takes is one it would have shown as typed: the mask drops nothing.
    if (legal)
        QCOMPARE(Line(EDITOR_IDX_NAME)->text(), name);
}

void tst_DeviceEdit::uniqueNamesWithDeletedCameras()
{
    // A set with the cases that matter: a deleted camera with the mark in its name, the edited
    // camera itself, and another camera whose folder equals the deleted one's.
    BorvSrcInfo set;
    BorvDevInfo door;
    door.id = 6;
    door.name = QStringLiteral("Door (Deleted)");
    door.folder = QStringLiteral("Door");
    set.deletedCameras << door;
    BorvDevInfo self;
    self.id = 19;
    self.name = QStringLiteral("Reception");
    self.folder = QStringLiteral("Reception");
    BorvDevInfo hall;
    hall.id = 3;
    hall.name = QStringLiteral("Hall");
    hall.folder = QStringLiteral("Door");
    set.cameras << self << hall;
    // Camera 19 is left out, so its own name stays free for it. The deleted camera comes after the
    // others, with its " (Deleted)" mark removed.
    QCOMPARE(DeviceEditRules::UniqueNames(set, 19), (QStringList{"Hall", "Door"}));
    // Two cameras have the folder "Door", but it is listed once; the edited camera's own folder is
    // not listed.
    QCOMPARE(DeviceEditRules::UniqueFolders(set, 19), (QStringList{"Door"}));

    Fill(Camera());
    BorvLineEdit *name = Line(EDITOR_IDX_NAME);
    // With false as the second argument the field compares without regard to case: "dOOR" and
    // "HALL" below are refused just like "Door".
    name->SetUniqueTextList(DeviceEditRules::UniqueNames(set, 19), false);
    for (const QString &taken : {QStringLiteral("Door"), QStringLiteral("dOOR"), QStringLiteral("HALL")}) {
        name->setText(taken);
        QVERIFY2(!m_page->IsLegal(), qPrintable(taken));
    }
    name->setText(QStringLiteral("Reception"));
    QVERIFY(m_page->IsLegal());
}

// The host's camera list as the server sends it (by id): the editor's camera (19) among the others,
// and cameras added or renamed by another client while the window is open.
void tst_DeviceEdit::namesTakenAsTheListStands_data()
{
    // A camera in JSON that is pushed after the window's first check; empty means that no push
    // comes.
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("legal");
    QTest::newRow("another camera's, case aside") << "" << "hALL" << false;
    QTest::newRow("a deleted camera's, without its mark") << "" << "Door" << false;
    QTest::newRow("the camera's own") << "" << "Reception" << true;
    QTest::newRow("a free name") << "" << "Garage" << true;
    QTest::newRow("a camera added after the opening") << R"({"id": 40, "name": "Garage"})" << "garage" << false;
    // Camera 3 gives up "Hall" when it becomes "Garage", so the old name must be free again at
    // once.
    QTest::newRow("a camera renamed after the opening") << R"({"id": 3, "name": "Garage"})" << "Hall" << true;
    // The camera's own name is normally allowed, but not once another camera, here 41, has it too,
    // even with different case.
    QTest::newRow("two cameras of one name, the window's among them")
        << R"({"id": 41, "name": "reception"})" << "Reception" << false;
}

void tst_DeviceEdit::namesTakenAsTheListStands()
{
    QFETCH(QString, later);
    QFETCH(QString, name);
    QFETCH(bool, legal);
    // Builds a camera message from a comma-separated list of JSON objects and adds the fields
    // shared by these test cameras. An empty string gives a message with an empty list.
    const auto list = [](const QString &cameras) {
        const QString text = QStringLiteral("{\"cameras\": [%1]}").arg(cameras);
        Json::Value data;
        Json::Reader().parse(text.toStdString(), data);
        // Taken by reference, so the added fields end up in the message itself and not in a copy.
        for (Json::Value &camera : data["cameras"]) {
            camera["ownerCrvId"] = 0;
            camera["camIdOnRecServer"] = camera["id"];
            camera["isStatusUnrecognized"] = false;
        }
        return data;
    };
    BorvSrcList *sources = GlobalStore::GetSrcList();
    // The starting list is handed over with true, as a full list; the later push uses false, as a
    // change to it.
    sources->UpdateCamList(list(QString::fromUtf8(R"json({"id": 3, "name": "Hall"}, {"id": 19, "name": "Reception"},
        {"id": 6, "name": "Door (Deleted)", "deleted": true})json")),
                           true);
    Fill(Camera());
    // Called once, before the push. The last check must follow the changed list without a second
    // call.
    m_page->UpdateUniqueNameList();
    BorvLineEdit *field = Line(EDITOR_IDX_NAME);
    // A check before the list changes: what it gathered must not outlive the change.
    field->setText(QStringLiteral("Lobby"));
    // This check runs on the first list on purpose: names gathered now would give the wrong
    // verdict for the rows with a push if they were kept.
    QVERIFY(m_page->IsLegal());
    // A push of the cameras changed.
    if (!later.isEmpty())
        sources->UpdateCamList(list(later), false);
    field->setText(name);
    QCOMPARE(m_page->IsLegal(), legal);
    // The list belongs to the global store, not to the editor that cleanup deletes, so it is
    // emptied here and the next row starts without these cameras.
    sources->UpdateCamList(list(QString()), true);
}

void tst_DeviceEdit::userDefinedPathValidated_data()
{
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("legal");
    QTest::newRow("RTSP path") << 1 << "10.0.0.20:554/live" << true;
    QTest::newRow("RTSP blank") << 1 << "" << false;
    QTest::newRow("HTTP not a URL") << 2 << "a b:c@@" << false;
    // The same blank path that is refused for RTSP is accepted here, because a file source does
    // not use it.
    QTest::newRow("file source skips the path") << 3 << "" << true;
}

void tst_DeviceEdit::userDefinedPathValidated()
{
    QFETCH(int, sourceType);
    QFETCH(QString, path);
    QFETCH(bool, legal);
    Camera camera;
    camera.vendor = QStringLiteral("User");
    camera.model = QStringLiteral("Custom");
    camera.sourceType = sourceType;
    camera.path = path;
    Fill(camera);
    QCOMPARE(m_page->IsLegal(), legal);
    // The refresh parameters are validated through a call of their own, which must come to the
    // same verdict as the page.
    QCOMPARE(m_page->ValidateCapRefreshParams(), legal);
}

void tst_DeviceEdit::footnotes_data()
{
    QTest::addColumn<QString>("vendor");
    QTest::addColumn<int>("sourceType");
    QTest::addColumn<QString>("hint");
    // Text the footnote must contain; empty means that the label must be hidden.
    QTest::addColumn<QString>("shown");
    QTest::newRow("RTSP format") << "User" << 1 << ""
                                 << "rtsp://[username[:password]@]IP:port[/video_path]";
    QTest::newRow("HTTP format") << "User" << 2 << ""
                                 << "http://[username[:password]@]IP:port[/video_path]";
    QTest::newRow("MP4 file") << "User" << 3 << ""
                              << "Only supports files in .mp4 format.";
    // For a listed brand the footnote comes from the capability's hint. The address inside its
    // link is looked for, as it has to survive the formatting.
    QTest::newRow("capability hint") << "Korvix" << 0 << "Mind the gap,<a href=\"http://kb.test/x\">,</a>"
                                     << "http://kb.test/x";
    QTest::newRow("no hint") << "Korvix" << 0 << ""
                             << "";
}

void tst_DeviceEdit::footnotes()
{
    QFETCH(QString, vendor);
    QFETCH(int, sourceType);
    QFETCH(QString, hint);
    QFETCH(QString, shown);
    Camera camera;
    camera.vendor = vendor;
    camera.sourceType = sourceType;
    Fill(camera);
    UpnpCapInfo info;
    // Set in each row, but the user-defined kinds pass an empty hint: their footnote depends on
    // the source type instead.
    info.GetCamDeviceCap()->informationHint = hint;
    m_page->SlotUpdateFootnote(&info);
    BorvFootnoteLabel *footnote = m_page->GetFootnoteLabel();
    QCOMPARE(footnote->isHidden(), shown.isEmpty());
    if (!shown.isEmpty())
        QVERIFY2(footnote->text().contains(shown), qPrintable(footnote->text()));
}

void tst_DeviceEdit::footnoteLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("web page") << "http://kb.vantory.test/cameras/kx-100" << true;
    QTest::newRow("secure web page") << "https://kb.vantory.test/a" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("other scheme") << "smb://share/x" << false;
}

void tst_DeviceEdit::footnoteLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    Fill(Camera());
    // Stands in for the desktop, so no browser or file manager is started by the test.
    UrlSink sink;
    // The schemes that must not be opened are registered as well: if the page did open such a
    // link, it would land in the sink and be counted.
    for (const char *scheme : {"http", "https", "file", "smb"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &sink, "Open");
    BorvFootnoteLabel *footnote = m_page->GetFootnoteLabel();
    // The label's signals are emitted directly, as if the link had been hovered and clicked. The
    // tooltip shows the link even when a click would not open it.
    emit footnote->linkHovered(link);
    QCOMPARE(footnote->toolTip(), link);
    emit footnote->linkActivated(link);
    // Handlers hold for the whole process. They are removed before the comparisons, because a
    // failing QCOMPARE leaves the function at once.
    for (const char *scheme : {"http", "https", "file", "smb"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    QCOMPARE(sink.opened.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(sink.opened.first(), QUrl(link));
}

void tst_DeviceEdit::maskedPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("hidden");
    QTest::newRow("account with password") << "operator:s3cret@10.0.0.20:554/live"
                                           << "s3cret";
    // The password itself has an at sign, so the account must end at the last at sign, not at the
    // first; otherwise part of the password would be shown as the host.
    QTest::newRow("password with an at sign") << "op:p@ss@10.0.0.20/live"
                                              << "p@ss";
    QTest::newRow("no password") << "operator@10.0.0.20/live"
                                 << "";
    QTest::newRow("no account") << "10.0.0.20/live"
                                << "";
}

void tst_DeviceEdit::maskedPath()
{
    QFETCH(QString, path);
    QFETCH(QString, hidden);
    Camera camera;
    camera.vendor = QStringLiteral("User");
    camera.sourceType = 1;
    camera.path = path;
    Fill(camera);
    auto *edit = qobject_cast<CamStreamPathEdit *>(m_page->GetEditor(EDITOR_IDX_SOURCE_PATH));
    QVERIFY(edit);
    // Masking is a matter of display: text() still returns the path as typed, which the state and
    // the request need.
    QCOMPARE(edit->text(), path);
    const QString shown = edit->DisplayedText();
    if (hidden.isEmpty()) {
        QCOMPARE(shown, path);
    } else {
        QVERIFY2(!shown.contains(hidden), qPrintable(shown));
        // What follows the account is shown unchanged, from the last at sign to the end.
        QVERIFY(shown.endsWith(path.mid(path.lastIndexOf(QLatin1Char('@')))));
        // The mask does not tell the password's length.
        QCOMPARE(StreamPathParts::MaskPassword(QStringLiteral("u:x@h")).length(),
                 StreamPathParts::MaskPassword(QStringLiteral("u:xxxxxxxxxx@h")).length());
    }
}

void tst_DeviceEdit::rowsWithoutARow()
{
    Fill(Camera());
    JournalCapture journal;
    // These two fields exist as widgets but have no row in the form, so the page cannot show or
    // hide them.
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_SOURCE_PROTOCOL, EDITOR_IDX_TEST_CONNECTION}) {
        QWidget *field = m_page->GetEditor(index);
        QVERIFY(field);
        const bool hidden = field->isHidden();
        // Asks for the opposite of the present state: a hidden field is told to show, a shown one
        // to hide. The unchanged state afterwards proves that the request was ignored.
        m_page->SetEditorVisible(index, hidden);
        QCOMPARE(field->isHidden(), hidden);
        QVERIFY(journal.Contains(QStringLiteral("unhandled eidtor element get '%1'").arg(int(index))));
    }
    // The record folder has no widget at all, unlike the two above, and a request for it must pass
    // without a journal line.
    const int before = journal.Lines().size();
    m_page->SetEditorVisible(EDITOR_IDX_RECORD_FOLDER, false);
    QVERIFY(!m_page->GetEditor(EDITOR_IDX_RECORD_FOLDER));
    QCOMPARE(journal.Lines().size(), before);
    // The address row hides its search button with it, the label too.
    m_page->HideEditor(EDITOR_IDX_IP);
    // The window is not shown here, so isVisible would say nothing. isVisibleTo tells whether the
    // widget would be visible if the page were.
    QVERIFY(!m_page->GetSearchButton()->isVisibleTo(m_page));
    QVERIFY(!m_page->GetRowLabel(DeviceEdit::DEVICE_ROW_IP)->isVisibleTo(m_page));
    m_page->ShowEditor(EDITOR_IDX_IP);
    QVERIFY(m_page->GetSearchButton()->isVisibleTo(m_page));
}

void tst_DeviceEdit::chosenFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("in folders") << "a/b/c.mp4"
                                << "c.mp4";
    QTest::newRow("no slash") << "clip.mp4"
                              << "clip.mp4";
}

void tst_DeviceEdit::chosenFile()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    Fill(Camera());
    m_page->SlotSetMp4Path(path);
    auto *label = qobject_cast<BorvElideLabel *>(m_page->GetEditor(EDITOR_IDX_SOURCE_FILE));
    // The label shows what follows the last slash, so "a/b/c.mp4" becomes "c.mp4", while a path
    // without a slash stays whole.
    QCOMPARE(label->text(), name);
    // The full path with its prefix is kept as the label's empty text, since the shown text has
    // lost the folders.
    QCOMPARE(label->GetEmptyText(), QStringLiteral("file:") + path);
}

void tst_DeviceEdit::snapshotScaledIntoItsFrame()
{
    m_editor->InitUi();
    Fill(Camera());
    m_editor->resize(900, 600);
    m_editor->show();
    // The frame has its real size only after the window has been laid out and shown; the widths
    // compared below depend on that.
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    QWidget *frame = m_page->GetSnapshotFrame();
    QLabel *label = m_page->GetSnapshotLabel();
    JournalCapture journal;
    // No error text, but an empty picture: this counts as a failed load too.
    m_page->SlotSnapshotLoaded(QString(), QImage());
    QVERIFY(journal.Contains(QStringLiteral("Load snapshot failed")));
    QVERIFY(label->isHidden());
    // Four times as wide as high, so the frame's width is what limits it.
    QImage wide(1600, 400, QImage::Format_RGB32);
    wide.fill(Qt::red);
    // A usable picture together with an error text is not shown either; the error decides.
    m_page->SlotSnapshotLoaded(QStringLiteral("timeout"), wide);
    QVERIFY(label->isHidden());
    m_page->SlotSnapshotLoaded(QString(), wide);
    QVERIFY(!label->isHidden());
    // The picture keeps its shape and fits the frame's width.
    QCOMPARE(label->width(), frame->width());
    // A quarter of the width, rounded: a frame 400 wide gives a height of 100, one 402 wide gives
    // 101.
    QCOMPARE(label->height(), qRound(frame->width() / 4.0));
    QVERIFY(label->height() <= frame->height());
    // A failed test puts the placeholder back.
    m_page->SlotConnectionTested(QStringLiteral("Failed"));
    QVERIFY(label->isHidden());
}

// The connection-test frame shows the camera placeholder picture until a snapshot came (and
// after a failed test), not an empty box.
void tst_DeviceEdit::placeholderUntilASnapshot()
{
    m_editor->InitUi();
    Fill(Camera());
    m_editor->resize(900, 600);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    QWidget *frame = m_page->GetSnapshotFrame();
    // Counts the distinct colours in a fresh picture of the frame, so it can be called again after
    // the page has changed. It looks at one pixel in four, enough to tell a picture from a plain
    // area.
    auto colours = [frame] {
        const QImage shot = frame->grab().toImage();
        QSet<QRgb> seen;
        for (int y = 0; y < shot.height(); y += 2)
            for (int x = 0; x < shot.width(); x += 2)
                seen.insert(shot.pixel(x, y));
        return seen.size();
    };
    // An empty frame has two colours at most, its border and its ground, so a third one means that
    // something is drawn in it.
    QVERIFY2(colours() > 2, "an empty frame");
    // The placeholder keeps the square shape of its picture, not the frame's.
    // Looked for inside the frame's one-pixel border.
    const QImage shot = frame->grab().toImage();
    // Two pixels are cut from each side, one more than the border needs, so the border does not
    // count as part of the drawing.
    const QRect inside = shot.rect().adjusted(2, 2, -2, -2);
    // The inner corner is taken as the background colour, which holds as long as the placeholder
    // does not reach into that corner.
    const QRgb ground = shot.pixel(inside.topLeft());
    // Starts empty and is widened by each pixel that differs from the ground, so it ends as the
    // smallest rectangle around the drawing.
    QRect drawn;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (shot.pixel(x, y) != ground)
                drawn |= QRect(x, y, 1, 1);
    // A difference of two pixels between the sides is allowed. The limit of half the frame's width
    // rules out a picture stretched to fill the frame.
    QVERIFY2(!drawn.isEmpty() && qAbs(drawn.width() - drawn.height()) <= 2 && drawn.width() < frame->width() / 2,
             qPrintable(QStringLiteral("drawn %1x%2 in a frame %3x%4")
                            .arg(drawn.width())
                            .arg(drawn.height())
                            .arg(frame->width())
                            .arg(frame->height())));
    // A single-colour picture, shown and then dropped by the failed test, so the colours counted
    // at the end must come from the placeholder.
    QImage picture(640, 360, QImage::Format_RGB32);
    picture.fill(Qt::red);
    m_page->SlotSnapshotLoaded(QString(), picture);
    QVERIFY(!m_page->GetSnapshotLabel()->isHidden());
    m_page->SlotConnectionTested(QStringLiteral("Failed"));
    QVERIFY2(colours() > 2, "an empty frame after a failed test");
}

// The labels and fields keep the editors' 8 px inset inside the page's frame (they touched it).
void tst_DeviceEdit::formKeepsTheInset()
{
    m_editor->InitUi();
    Fill(Camera());
    m_editor->resize(900, 600);
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    // Lets layout events still waiting be handled before positions are read.
    QCoreApplication::processEvents();
    QScrollArea *scroll = m_page->findChild<QScrollArea *>();
    QVERIFY(scroll && scroll->widget());
    int checked = 0;
    for (QWidget *widget : scroll->widget()->findChildren<QWidget *>()) {
        // Hidden rows are passed over, as their positions mean nothing. The search goes through
        // all levels, so a line edit inside a combo box is measured too.
        if (!widget->isVisible() || !(qobject_cast<QLabel *>(widget) || qobject_cast<QLineEdit *>(widget) ||
                                      qobject_cast<QComboBox *>(widget))) {
            continue;
        }
        // Measured against the viewport, the part of the page that is seen, so margins of the
        // scrolled widget and of the layouts inside it both count towards the 8 pixels.
        const QPoint at = widget->mapTo(scroll->viewport(), QPoint(0, 0));
        QVERIFY2(at.x() >= 8 && at.y() >= 8,
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4")
                                .arg(QString::fromLatin1(widget->metaObject()->className()))
                                .arg(widget->property("text").toString())
                                .arg(at.x())
                                .arg(at.y())));
        ++checked;
    }
    // Guards against a pass with nothing measured, for instance if the fields were not visible or
    // had moved out of the scroll area.
    QVERIFY(checked >= 6);
}

// Creates the application object and runs the test functions. The generated moc source follows
// because UrlSink and the test class declare Q_OBJECT in a source file, not in a header.
QTEST_MAIN(tst_DeviceEdit)
#include "tst_DeviceEdit.moc"
