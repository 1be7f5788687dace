/*
 * Fills, enables and shows the multicast fields of a camera editor, and draws random addresses and
 * ports where none are saved. The base class holds the drawing, which works on one generator
 * shared by all commands. Select writes the switch and the five texts, Enable derives the enabled
 * states from the live-view source and that switch, and Show decides on the whole group from the
 * codec and the server's service. Enable reads the switch that Select sets, so it has to run after
 * Select to reflect the new value.
 */
#include "apps/camera/command/CmdMulticast.h"

#include <QRandomGenerator>

#include "apps/camera/record/CamInfo.h"
#include "core/JournalSender.h"
#include "store/BorvAppsStatus.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/mixin/BorvSignalBlocker.h"

namespace CmdMulticastFile {

// Shared by all the commands and not owned: whoever sets a generator must keep it alive until
// another one, or null, is set.
QRandomGenerator *g_mcGenerator = nullptr;

// Select requires all of these and blocks their signals. It does not write the two stream fields
// itself.
const QList<CAMERA_EDITOR_IDX> kMcSelectFields{
    EDITOR_IDX_STREAM_BALANCED,       EDITOR_IDX_STREAM_LOW_BANDWIDTH, EDITOR_IDX_MULTICAST_ENABLE,
    EDITOR_IDX_MULTICAST_ADDRESS,     EDITOR_IDX_MULTICAST_VIDEO_PORT, EDITOR_IDX_MULTICAST_AUDIO_PORT,
    EDITOR_IDX_MULTICAST_VIDEO_PORT2, EDITOR_IDX_MULTICAST_AUDIO_PORT2};
// The order matters: Enable skips the first two entries with mid(2) when it blocks signals, so the
// two source fields must stay in front.
const QList<CAMERA_EDITOR_IDX> kMcEnableFields{
    EDITOR_IDX_LIVE_SOURCE,          EDITOR_IDX_MOBILE_SOURCE,       EDITOR_IDX_STREAM_BALANCED,
    EDITOR_IDX_STREAM_LOW_BANDWIDTH, EDITOR_IDX_MULTICAST_ENABLE,    EDITOR_IDX_MULTICAST_ADDRESS,
    EDITOR_IDX_MULTICAST_VIDEO_PORT, EDITOR_IDX_MULTICAST_AUDIO_PORT};

// Index 1 of the live-view source: the live view comes from the camera itself.
constexpr int kMcLiveFromCamera = 1;

// Null means that the field is missing or is a widget of another class. The editor itself must not
// be null.
template <typename T>
T *McField(AbstractCameraEdit *edit, CAMERA_EDITOR_IDX index)
{
    return qobject_cast<T *>(edit->GetEditor(index, {}));
}

QList<QObject *> McObjects(AbstractCameraEdit *edit, const QList<CAMERA_EDITOR_IDX> &indices)
{
    QList<QObject *> objects;
    for (CAMERA_EDITOR_IDX index : indices) {
        // Missing widgets are left out, so the list handed to the signal blocker holds no null
        // pointers.
        if (QWidget *widget = edit->GetEditor(index, {}))
            objects << widget;
    }
    return objects;
}

// The last of six ports that start at the given one: "10000" gives "10005". An empty text reads as
// 0 and gives "5".
QString McLastPort(const QString &first)
{
    return QString::number(first.toInt() + 5);
}

}  // namespace CmdMulticastFile

using namespace CmdMulticastFile;

// ---- Proposals -----------------------------------------------------------------------------

CmdMulticastBase::CmdMulticastBase(CAMERA_EDIT_COMMAND_TYPE type, CAMERA_EDIT_COMMAND_READ_PRIORITY read,
                                   CAMERA_EDIT_COMMAND_WRITE_PRIORITY write)
    : AbstractCamEditCmd(type, read, write)
{
}

void CmdMulticastBase::SetRandomGenerator(QRandomGenerator *generator)
{
    g_mcGenerator = generator;
}

QRandomGenerator *CmdMulticastBase::Generator()
{
    return g_mcGenerator ? g_mcGenerator : QRandomGenerator::global();
}

void CmdMulticastBase::GenMulticastIp(QString &address)
{
    QRandomGenerator *random = Generator();
    int first = 0;
    int second = 0;
    int third = 0;
    // 224.0.0.0/24 is reserved for local network control: draw again inside it.
    do {
        // bounded(n) yields 0 to n - 1, so the first number is 224 to 238 and the others are 0 to
        // 254. Draws of 3, 10, 20 and 7 give 227.10.20.7.
        first = 224 + static_cast<int>(random->bounded(15));
        second = static_cast<int>(random->bounded(255));
        third = static_cast<int>(random->bounded(255));
    } while (first == 224 && second == 0 && third == 0);
    // Drawn after the loop, since the fourth number has no part in the reserved range test. The
    // order of the draws decides what a seeded generator produces.
    const int fourth = static_cast<int>(random->bounded(255));
    address = QStringLiteral("%1.%2.%3.%4").arg(first).arg(second).arg(third).arg(fourth);
}

void CmdMulticastBase::GenTwoMulticastPort(QString &videoPort, QString &audioPort)
{
    QRandomGenerator *random = Generator();
    // The highest draw, 27764, gives 10000 + 2 * 27764 = 65528, whose last port 65533 still fits
    // below 65536. Doubling the draw keeps the port even.
    const int video = kPortMin + 2 * static_cast<int>(random->bounded(kPortSteps));
    int audio = 0;
    // Both ports are even, so differences of 0, 2 and 4 are drawn again and 6 is the first
    // accepted. Video 10000 takes 10000 to 10005, so audio 10006 is just clear of it. At most five
    // of the 27765 values are refused for a given video port, so the loop ends quickly.
    do {
        audio = kPortMin + 2 * static_cast<int>(random->bounded(kPortSteps));
    } while (qAbs(audio - video) < kPortRange);
    videoPort = QString::number(video);
    audioPort = QString::number(audio);
}

// ---- Select --------------------------------------------------------------------------------

CmdMulticastSelect::CmdMulticastSelect(CAMERA_EDIT_COMMAND_DATA_SOURCE source)
    : CmdMulticastBase(CMD_TYPE_SELECT, CMD_READ_CAP_INFO, CMD_WRITE_MULTICAST), m_source(source)
{
}

void CmdMulticastSelect::Execute()
{
    // The classes of the switch and, below, of the five line edits are tested before anything is
    // written. The Select functions rely on this when they use the switch without a null test.
    if (!CheckCameraEdit() || !CheckEditors(kMcSelectFields) ||
        !McField<BorvCheckBox>(GetCameraEdit(), EDITOR_IDX_MULTICAST_ENABLE)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast command abort");
        return;
    }
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_MULTICAST_ADDRESS, EDITOR_IDX_MULTICAST_VIDEO_PORT, EDITOR_IDX_MULTICAST_AUDIO_PORT,
          EDITOR_IDX_MULTICAST_VIDEO_PORT2, EDITOR_IDX_MULTICAST_AUDIO_PORT2}) {
        if (!McField<BorvLineEdit>(GetCameraEdit(), index)) {
            VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast command abort");
            return;
        }
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast command start");
    m_edit = GetCameraEdit();
    {
        // The inner block ends the signal blocking before m_edit is reset. The blocking has to
        // cover both data sources, since each changes the switch and all five texts.
        QList<QObject *> objects = McObjects(m_edit, kMcSelectFields);
        BorvSignalBlocker blocker(objects);
        SwitchDataSource(
            m_source, [this] { SelectFromCapInfo(); }, [this] { SelectFromCamInfo(); },
            "Unhandled data source '%d'");
    }
    m_edit = nullptr;
}

void CmdMulticastSelect::UpdateLineEditTexts(QString address, QString videoPort, QString audioPort)
{
    // Within Execute() m_edit is set. A caller from outside gets the current editor instead, and
    // has to block the fields' signals itself if it wants them quiet.
    AbstractCameraEdit *edit = m_edit ? m_edit : GetCameraEdit();
    if (!edit)
        return;
    auto *addressField = McField<BorvLineEdit>(edit, EDITOR_IDX_MULTICAST_ADDRESS);
    auto *video = McField<BorvLineEdit>(edit, EDITOR_IDX_MULTICAST_VIDEO_PORT);
    auto *audio = McField<BorvLineEdit>(edit, EDITOR_IDX_MULTICAST_AUDIO_PORT);
    auto *videoLast = McField<BorvLineEdit>(edit, EDITOR_IDX_MULTICAST_VIDEO_PORT2);
    auto *audioLast = McField<BorvLineEdit>(edit, EDITOR_IDX_MULTICAST_AUDIO_PORT2);
    // All five fields are tested before the first write, so the texts change together or not at
    // all.
    if (!addressField || !video || !audio || !videoLast || !audioLast)
        return;
    addressField->setText(address);
    // setText() leaves the cursor at the end. Moving it to 0 keeps the start of the address in
    // view.
    addressField->setCursorPosition(0);
    video->setText(videoPort);
    audio->setText(audioPort);
    videoLast->setText(McLastPort(videoPort));
    audioLast->setText(McLastPort(audioPort));
}

// Reads nothing from the capability: the switch goes off and the address and ports are fresh draws
// on each run.
void CmdMulticastSelect::SelectFromCapInfo()
{
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast from cap info start");
    McField<BorvCheckBox>(m_edit, EDITOR_IDX_MULTICAST_ENABLE)->setChecked(false);
    QString address;
    QString video;
    QString audio;
    GenMulticastIp(address);
    GenTwoMulticastPort(video, audio);
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Live: (check, ip, video port, audio port) = (%d, %s, %s, %s)",
             0, qUtf8Printable(address), qUtf8Printable(video), qUtf8Printable(audio));
    UpdateLineEditTexts(address, video, audio);
}

void CmdMulticastSelect::SelectFromCamInfo()
{
    if (!CheckCamInfo()) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast from cam info abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Select multicast from cam info start");
    const CamLiveviewInfo &saved = m_edit->GetCamInfo()->GetCamLiveviewInfo();
    auto *check = McField<BorvCheckBox>(m_edit, EDITOR_IDX_MULTICAST_ENABLE);
    check->setChecked(saved.enableMulticast);
    // These are copies, so a new proposal below fills the fields without altering the saved
    // record.
    QString address = saved.multicastGrpAddr;
    QString video = saved.multicastVideoPort;
    QString audio = saved.multicastAudioPort;
    // The address alone decides. When it is empty both ports are drawn anew, even if the record
    // has some; when it is set the saved ports are used as they stand.
    const bool fresh = address.isEmpty();
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Is new multicast config = '%d'", fresh ? 1 : 0);
    if (fresh) {
        GenMulticastIp(address);
        GenTwoMulticastPort(video, audio);
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Live: (check, ip, video, audio) = (%d, %s, %s, %s)",
             check->isChecked() ? 1 : 0, qUtf8Printable(address), qUtf8Printable(video),
             qUtf8Printable(audio));
    UpdateLineEditTexts(address, video, audio);
}

// ---- Enable and Show -----------------------------------------------------------------------

CmdMulticastEnable::CmdMulticastEnable()
    : CmdMulticastBase(CMD_TYPE_ENABLE, CMD_READ_CAP_INFO, CMD_WRITE_MULTICAST)
{
}

void CmdMulticastEnable::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    // The editor check comes first because the casts after it dereference edit; the short circuit
    // keeps a null editor away from them.
    if (!CheckCameraEdit() || !CheckEditors(kMcEnableFields) ||
        !McField<BorvComboBox>(edit, EDITOR_IDX_LIVE_SOURCE) ||
        !McField<BorvCheckBox>(edit, EDITOR_IDX_MULTICAST_ENABLE)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable multicast command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Enable multicast command start");
    // Leaves the two source fields out: they are only checked or read here, never changed.
    QList<QObject *> objects = McObjects(edit, kMcEnableFields.mid(2));
    BorvSignalBlocker blocker(objects);
    const bool fromCamera =
        McField<BorvComboBox>(edit, EDITOR_IDX_LIVE_SOURCE)->currentIndex() == kMcLiveFromCamera;
    auto *check = McField<BorvCheckBox>(edit, EDITOR_IDX_MULTICAST_ENABLE);
    // Only the enabled state changes. A checked switch stays checked while the camera is the
    // source, so its entries come back when the source changes and this command runs again.
    check->setEnabled(!fromCamera);
    // Checked with source index 0 enables the three entries; checked with index 1, or unchecked
    // with any index, disables them. The last ports are not touched, being read-only.
    const bool entries = check->isChecked() && !fromCamera;
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_MULTICAST_ADDRESS, EDITOR_IDX_MULTICAST_VIDEO_PORT, EDITOR_IDX_MULTICAST_AUDIO_PORT})
        edit->GetEditor(index, {})->setEnabled(entries);
}

CmdMulticastShow::CmdMulticastShow() : CmdMulticastBase(CMD_TYPE_SHOW, CMD_READ_CAP_INFO, CMD_WRITE_MULTICAST)
{
}

void CmdMulticastShow::Execute()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    if (!CheckCameraEdit() || !CheckEditors({EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_MULTICAST_GROUP})) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show multicast command abort");
        return;
    }
    auto *format = McField<BorvComboBox>(edit, EDITOR_IDX_VIDEO_FORMAT);
    if (!format) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show multicast command abort");
        return;
    }
    VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_INFO, "Show multicast command start");
    QString codec;
    {
        BorvSignalBlocker blocker(format);
        codec = format->currentText();
    }
    // The match is exact and case-sensitive, and it settles the matter before the service is
    // asked. Any other text, an empty one included, goes on to the service test.
    if (codec == QLatin1String("MXPEG") || codec == QLatin1String("MJPEG")) {
        edit->HideEditor(EDITOR_IDX_MULTICAST_GROUP);
        return;
    }
    // A missing status counts as a stopped service, so the group is hidden.
    const BorvAppsStatus *apps = GlobalStore::GetAppsStatus();
    if (apps && apps->IsServiceEnabled(ADDON_SERVICE_MULTICAST))
        edit->ShowEditor(EDITOR_IDX_MULTICAST_GROUP);
    else
        edit->HideEditor(EDITOR_IDX_MULTICAST_GROUP);
}
