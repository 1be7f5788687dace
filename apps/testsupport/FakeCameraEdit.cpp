/*
 * Plays the camera editor for tests, making each field's widget the first time it is asked for and
 * returning the same one afterwards. Make chooses the widget, Field checks the stream number and
 * caches by index and stream, and GetEditor and SetEditorVisible are the editor calls built on
 * Field. Removed indexes are kept in a list that those two calls respect, while Combo, Line and
 * Label go straight to Field. Commands run through one executor that is also made on first use.
 */
#include "apps/testsupport/FakeCameraEdit.h"

#include "apps/camera/capability/DpCameraSelector.h"
#include "apps/camera/command/CamEditCmdExecutor.h"
#include "apps/camera/editor/liveview/LiveviewEventMenu.h"
#include "apps/camera/editor/recording/DetectionModeMenu.h"
#include "apps/camera/editor/recording/DigitalInputMenu.h"
#include "apps/camera/record/CamInfo.h"
#include "apps/testsupport/FakeAdvancedFields.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CamEditCmdParams.h"
#include "strings/StrTable.h"
#include "widget/button/BorvButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/button/BorvTriggerButton.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvEditableComboBox.h"
#include "widget/input/BorvFieldSet.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/label/BorvElideLabel.h"
#include "widget/schedule/BorvSchedulePicker.h"

namespace FakeCameraEditFile {

// The profiles must be loaded before the selection, which looks for the item whose data is 1 and
// not for row 1.
BorvComboBox *ProfileBox(QWidget *parent)
{
    auto *box = new BorvComboBox(parent);
    CamCapUtils::LoadProfile(box);
    box->SelectByData(1, -1);
    return box;
}

// The first number of each entry is its id, and the ids run from 0 to 4 in list order. Both
// customized types share blue, so colour alone does not tell them apart.
QList<ScheduleInfo> ScheduleTypes()
{
    return {{0, SCHEDULE_COLOR_GRAY, QStringLiteral("Delete")},
            {1, SCHEDULE_COLOR_GREEN, QStringLiteral("Continuous")},
            {2, SCHEDULE_COLOR_ORANGE, QStringLiteral("Motion Detection")},
            {3, SCHEDULE_COLOR_BLUE, QStringLiteral("Customize 1")},
            {4, SCHEDULE_COLOR_BLUE, QStringLiteral("Customize 2")}};
}

}  // namespace FakeCameraEditFile

FakeCameraEdit::FakeCameraEdit(QWidget *parent) : QWidget(parent)
{
}

FakeCameraEdit::~FakeCameraEdit() = default;

// Made once and tied to this editor at the same moment, so later calls return a selector that is
// already connected.
DpCameraSelector *FakeCameraEdit::GetDpCameraSelector()
{
    if (!m_selector) {
        m_selector = DpCameraSelector::Create(this);
        m_selector->SetCameraEdit(this);
    }
    return m_selector;
}

void FakeCameraEdit::SetCamIds(int camId, int camIdOnRec)
{
    m_camId = camId;
    m_camIdOnRec = camIdOnRec;
}

// Tests a range, both ends included, so it depends on the order of the enumerators. A new
// per-stream field has to be declared between these two, and nothing else may be.
bool FakeCameraEdit::IsStreamField(CAMERA_EDITOR_IDX index)
{
    return index >= CAMERA_EDITOR_STM_PROFILE && index <= CAMERA_EDITOR_STM_AVG_BITRATE;
}

// Always builds a new widget and knows nothing of streams or removal. Call it through Field, or a
// second widget for the same field appears. Null means that neither switch knows the index.
QWidget *FakeCameraEdit::Make(CAMERA_EDITOR_IDX index)
{
    if (QWidget *advanced = FakeAdvancedFields::Make(index, this))
        return advanced;
    switch (index) {
        case CAMERA_EDITOR_NAME:
        case CAMERA_EDITOR_IP:
        case CAMERA_EDITOR_PORT:
        case CAMERA_EDITOR_STREAM_PATH:
        case CAMERA_EDITOR_USER:
        case CAMERA_EDITOR_PASSWORD:
        case EDITOR_IDX_CLIENT_ID:
        case EDITOR_IDX_CLIENT_SECRET:
        case CAMERA_EDITOR_STM_AVG_BITRATE:
            return new BorvLineEdit(this);
        case CAMERA_EDITOR_STM_BITRATE:
        case CAMERA_EDITOR_STM_MAX_BITRATE: {
            // Bit-rate entries take whole numbers, as on the stream page.
            auto *edit = new BorvLineEdit(this);
            edit->SetVType(VTYPE_NUMBER);
            return edit;
        }
        case CAMERA_EDITOR_VENDOR:
        case CAMERA_EDITOR_MODEL:
            return new BorvEditableComboBox(this);
        case CAMERA_EDITOR_FIRMWARE:
        case CAMERA_EDITOR_VIDEO_MODE:
        case CAMERA_EDITOR_TV_STANDARD:
        case CAMERA_EDITOR_CHANNEL:
        case CAMERA_EDITOR_MOUNT_TYPE:
        case CAMERA_EDITOR_VIDEO_FORMAT:
        case CAMERA_EDITOR_AUDIO_FORMAT:
        case CAMERA_EDITOR_SOURCE_TYPE:
        case CAMERA_EDITOR_FOV:
        case CAMERA_EDITOR_HQ_STREAM:
        case CAMERA_EDITOR_BALANCED_STREAM:
        case CAMERA_EDITOR_LOW_BANDWIDTH_STREAM:
        case CAMERA_EDITOR_STM_RESOLUTION:
        case CAMERA_EDITOR_STM_FPS:
        case CAMERA_EDITOR_STM_BITRATE_CTRL:
        case CAMERA_EDITOR_STM_QUALITY:
        case CAMERA_EDITOR_STM_BITRATE_LIST:
        case EDITOR_IDX_TRANSPORT_PROTOCOL:
        case EDITOR_IDX_KEEP_ALIVE:
        case EDITOR_IDX_STREAM_INFO_SOURCE:
            return new BorvComboBox(this);
        case CAMERA_EDITOR_PROTOCOL_PREFIX:
        case CAMERA_EDITOR_FILE_PATH:
            return new BorvElideLabel(this);
        case CAMERA_EDITOR_TEST_BUTTON:
            return new BorvButton(this);
        // The profile index is the lower end of the stream range, so Field makes one of these
        // plain widgets for each stream.
        case CAMERA_EDITOR_STM_PROFILE:
            return new QWidget(this);
        case EDITOR_IDX_PRERECORD_TIME:
        case EDITOR_IDX_POSTRECORD_TIME:
        case EDITOR_IDX_KEEP_DAYS:
        case EDITOR_IDX_KEEP_SIZE: {
            // Whole numbers, as on the recording page.
            auto *edit = new BorvLineEdit(this);
            edit->SetVType(VTYPE_NUMBER);
            return edit;
        }
        case EDITOR_IDX_RECORD_FOLDER:
        case EDITOR_IDX_RECORD_PREFIX:
        case EDITOR_IDX_MULTICAST_ADDRESS:
        case EDITOR_IDX_MULTICAST_VIDEO_PORT:
        case EDITOR_IDX_MULTICAST_VIDEO_PORT2:
        case EDITOR_IDX_MULTICAST_AUDIO_PORT:
        case EDITOR_IDX_MULTICAST_AUDIO_PORT2:
            return new BorvLineEdit(this);
        case EDITOR_IDX_RECORD_FOLDER_ENABLE:
        case EDITOR_IDX_RECORD_PREFIX_ENABLE:
        case EDITOR_IDX_KEEP_DAYS_ENABLE:
        case EDITOR_IDX_KEEP_SIZE_ENABLE:
        case EDITOR_IDX_EDGE_ENABLE:
        case EDITOR_IDX_DISABLE_RECORDING:
        case EDITOR_IDX_MUTE_AUDIO:
        case EDITOR_IDX_MULTICAST_ENABLE:
        case EDITOR_IDX_BUFFER_ENABLE:
        case EDITOR_IDX_EXT_DI_ENABLE:
            return new BorvCheckBox(this);
        case EDITOR_IDX_RECORD_STORAGE:
        case EDITOR_IDX_RETRIEVE_METHOD:
        case EDITOR_IDX_RECORD_INTERVAL:
        case EDITOR_IDX_LIVE_SOURCE:
        case EDITOR_IDX_MOBILE_SOURCE:
            return new BorvComboBox(this);
        case EDITOR_IDX_CONTINUOUS_PROFILE:
        case EDITOR_IDX_MOTION_PROFILE:
        case EDITOR_IDX_CUSTOM1_PROFILE:
        case EDITOR_IDX_CUSTOM2_PROFILE:
        case EDITOR_IDX_ALERT_CLIP_PROFILE:
        case EDITOR_IDX_ACTION_RULE_PROFILE:
        case EDITOR_IDX_MANUAL_RECORD_PROFILE:
        case EDITOR_IDX_LIVE_PROFILE:
        case EDITOR_IDX_MOBILE_PROFILE:
        case EDITOR_IDX_ADV_LIVE_PROFILE:
            return FakeCameraEditFile::ProfileBox(this);
        case EDITOR_IDX_ADV_LIVE_MIN_DURATION: {
            auto *box = new BorvComboBox(this);
            CamCapUtils::LoadMinDuration(box);
            return box;
        }
        // The note in brackets is part of the first item's text only. Its data is the number 1, so
        // read the choice by data, as the text would not convert to a number.
        case EDITOR_IDX_BUFFER_TIME: {
            auto *box = new BorvComboBox(this);
            box->addItem(QStringLiteral("1 (%1)").arg(StrTable::LoadStr(StrTable::common_recommend)), 1);
            box->addItem(QStringLiteral("2"), 2);
            box->addItem(QStringLiteral("3"), 3);
            return box;
        }
        case EDITOR_IDX_RECORD_STORAGE_INFO:
            return new BorvElideLabel(this);
        case EDITOR_IDX_ESTIMATE_SPACE:
            return new BorvButton(this);
        case EDITOR_IDX_SCHEDULE:
            return new BorvSchedulePicker(this, FakeCameraEditFile::ScheduleTypes());
        case EDITOR_IDX_CUSTOM1_DETECT:
        case EDITOR_IDX_CUSTOM2_DETECT: {
            // As on the schedule page: the saved camera's applications, with its vendor.
            QList<AcapAppInfo> apps;
            // Without camera information, or before its data is ready, the menu is built with an
            // empty application list. The list is read only when the field is first made, so set
            // the camera information before asking for it.
            if (m_camInfo && m_camInfo->IsDataReady()) {
                // Each application is taken by value, so setting the vendor changes this copy and
                // not the camera's own record.
                for (AcapAppInfo app : m_camInfo->GetAcapAppInfo()) {
                    app.vendor = m_camInfo->GetCamDeviceInfo().vendor;
                    apps << app;
                }
            }
            return new DetectionModeMenu(new BorvTriggerButton(this), apps);
        }
        case EDITOR_IDX_CUSTOM1_DI_DETECT:
        case EDITOR_IDX_CUSTOM2_DI_DETECT:
            return new DigitalInputMenu(new BorvTriggerButton(this));
        // The three radios share this parent, so they exclude one another as on the page.
        case EDITOR_IDX_ADV_LIVE_DISABLE:
        case EDITOR_IDX_ADV_LIVE_AUTO:
        case EDITOR_IDX_ADV_LIVE_EVENT:
            return new BorvRadioButton(this);
        case EDITOR_IDX_ADV_LIVE_EVENT_MENU:
            return new LiveviewEventMenu(new BorvTriggerButton(this), m_eventApps, m_eventVendor);
        // The recording profile page's switching options exclude each other, not the live view's.
        case EDITOR_IDX_ADVANCE_RECORD_ENABLE:
        case EDITOR_IDX_ADVANCE_RECORD_DISABLE: {
            const QString name = QStringLiteral("advanceRecordRadios");
            // Whichever of the two radios is made first creates the holder, and the other finds it
            // by name. Qt groups exclusive radio buttons by parent, so placing them directly on
            // this widget would let a choice here clear the live view's choice.
            auto *holder = findChild<QWidget *>(name, Qt::FindDirectChildrenOnly);
            if (!holder) {
                holder = new QWidget(this);
                holder->setObjectName(name);
            }
            return new BorvRadioButton(holder);
        }
        case EDITOR_IDX_ADVANCE_RECORD_EVENT:
            return new LiveviewEventMenu(new BorvTriggerButton(this), m_eventApps, m_eventVendor);
        case EDITOR_IDX_ADVANCE_RECORD_PROFILE:
            return FakeCameraEditFile::ProfileBox(this);
        case EDITOR_IDX_ADVANCE_RECORD_MIN_DURATION: {
            auto *box = new BorvComboBox(this);
            CamCapUtils::LoadMinDuration(box);
            return box;
        }
        // The advanced device page's codec optimization group.
        case EDITOR_IDX_CODEC_OPT_GROUP:
            return new BorvFieldSet(this);
        case EDITOR_IDX_CODEC_OPT_ENABLE:
        case EDITOR_IDX_GOV_ENABLE:
        case EDITOR_IDX_DYNAMIC_GOV:
        case EDITOR_IDX_DYNAMIC_FPS:
            return new BorvCheckBox(this);
        case EDITOR_IDX_CODEC_OPT:
        case EDITOR_IDX_GOV_LIST:
            return new BorvComboBox(this);
        case EDITOR_IDX_GOV_LENGTH: {
            auto *edit = new BorvLineEdit(this);
            edit->SetVType(VTYPE_NUMBER);
            return edit;
        }
        case EDITOR_IDX_VIDEO_SOURCE_GROUP:
        case EDITOR_IDX_MULTICAST_GROUP:
        case EDITOR_IDX_BUFFER_GROUP:
        case EDITOR_IDX_SCHEDULE_CUSTOM:
            return new BorvFieldSet(this);
        default:
            break;
    }
    return nullptr;
}

// The only place that fills m_fields. Repeated calls with the same index and stream return the
// same widget, so values set by a test are still there when the code under test asks for it.
QWidget *FakeCameraEdit::Field(CAMERA_EDITOR_IDX index, int stream)
{
    // Stream fields need a stream from 1 to 6 and all others need 0. For example,
    // CAMERA_EDITOR_STM_FPS with 3 is accepted but with 0 or 7 gives null, and CAMERA_EDITOR_NAME
    // with 2 gives null too.
    if (IsStreamField(index) ? (stream < 1 || stream > 6) : stream != 0)
        return nullptr;
    const Key key(index, stream);
    auto it = m_fields.find(key);
    if (it == m_fields.end()) {
        QWidget *widget = Make(index);
        // An unknown index is not stored, so the map never gains a null entry here.
        if (!widget)
            return nullptr;
        it = m_fields.insert(key, widget);
    }
    return it.value();
}

// Unlike Field, this reports a removed index as null. The first argument is the stream number for
// stream fields; for other fields the arguments are ignored.
QWidget *FakeCameraEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    if (m_removed.contains(index))
        return nullptr;
    int stream = 0;
    if (IsStreamField(index)) {
        if (args.isEmpty())
            return nullptr;
        // An argument that is no number gives null at once. One that converts but lies outside 1
        // to 6 is turned down by Field.
        bool ok = false;
        stream = args.first().toInt(&ok);
        if (!ok)
            return nullptr;
    }
    return Field(index, stream);
}

// Null when the field is of another class as well as when there is none. It does not look at the
// removed list, so a test can still reach a field after RemoveEditor.
BorvComboBox *FakeCameraEdit::Combo(CAMERA_EDITOR_IDX index, int stream)
{
    return qobject_cast<BorvComboBox *>(Field(index, stream));
}

BorvLineEdit *FakeCameraEdit::Line(CAMERA_EDITOR_IDX index, int stream)
{
    return qobject_cast<BorvLineEdit *>(Field(index, stream));
}

BorvElideLabel *FakeCameraEdit::Label(CAMERA_EDITOR_IDX index)
{
    return qobject_cast<BorvElideLabel *>(Field(index));
}

// Call this before fetching the live view event menu, or fetch the menu again afterwards, because
// a pointer obtained earlier is no longer valid.
void FakeCameraEdit::SetEventMenuApps(const QList<AcapAppInfo> &apps, const QString &vendor)
{
    m_eventApps = apps;
    m_eventVendor = vendor;
    const Key key(EDITOR_IDX_ADV_LIVE_EVENT_MENU, 0);
    // The menu receives its applications when it is built, so the cached one is dropped and the
    // next request makes it from the new list. If none was made yet, take returns null and delete
    // does nothing.
    delete m_fields.take(key);
}

// Removal covers the index for all streams. A widget already made is neither hidden nor deleted;
// GetEditor just stops returning it.
void FakeCameraEdit::RemoveEditor(CAMERA_EDITOR_IDX index)
{
    if (!m_removed.contains(index))
        m_removed.append(index);
}

void FakeCameraEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args)
{
    // Recorded before the removed check, so the list also holds calls for removed fields, in the
    // order they came. The stream is not recorded.
    m_visibility.append(qMakePair(static_cast<int>(index), visible));
    if (m_removed.contains(index))
        return;
    if (!IsStreamField(index)) {
        // Field makes the widget if it does not exist yet, so even a request to hide a field
        // creates it.
        if (QWidget *field = Field(index))
            field->setVisible(visible);
        return;
    }
    // With no argument, or one that is no number, ok stays false and all six streams are changed.
    // With 2 only stream 2 changes, and with 9 none does.
    bool ok = false;
    const int stream = args.isEmpty() ? 0 : args.first().toInt(&ok);
    for (int i = 1; i <= 6; ++i) {
        if (!ok || i == stream) {
            if (QWidget *field = Field(index, i))
                field->setVisible(visible);
        }
    }
}

// Earlier commands are cleared first so that only the given ones run, in list order. The
// parameters have to reach the executor before ExecuteAll starts them.
void FakeCameraEdit::RunCommands(const QList<AbstractCamEditCmd *> &cmds, const CamEditCmdParams &params)
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : cmds)
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
}

// The same executor serves every run, so parameters set on it stay until the next RunCommands
// replaces them.
CamEditCmdExecutor *FakeCameraEdit::GetCmdExecutor()
{
    if (!m_executor)
        m_executor = new CamEditCmdExecutor(this);
    return m_executor;
}
