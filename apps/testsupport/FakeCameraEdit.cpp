#include "apps/testsupport/FakeCameraEdit.h"

#include "apps/camera/Command/CamEditCmdExecutor.h"
#include "apps/camera/DpCameraSelector.h"
#include "apps/testsupport/FakeAdvancedFields.h"
#include "player/camera/CamEditCmdParams.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvEditableComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"

FakeCameraEdit::FakeCameraEdit(QWidget *parent) : QWidget(parent)
{
}

FakeCameraEdit::~FakeCameraEdit() = default;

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

bool FakeCameraEdit::IsStreamField(CAMERA_EDITOR_IDX index)
{
    return index >= CAMERA_EDITOR_STM_PROFILE && index <= CAMERA_EDITOR_STM_AVG_BITRATE;
}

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
        case CAMERA_EDITOR_STM_PROFILE:
            return new QWidget(this);
        default:
            break;
    }
    return nullptr;
}

QWidget *FakeCameraEdit::Field(CAMERA_EDITOR_IDX index, int stream)
{
    if (IsStreamField(index) ? (stream < 1 || stream > 6) : stream != 0)
        return nullptr;
    const Key key(index, stream);
    auto it = m_fields.find(key);
    if (it == m_fields.end()) {
        QWidget *widget = Make(index);
        if (!widget)
            return nullptr;
        it = m_fields.insert(key, widget);
    }
    return it.value();
}

QWidget *FakeCameraEdit::GetEditor(CAMERA_EDITOR_IDX index, QList<QVariant> args)
{
    if (m_removed.contains(index))
        return nullptr;
    int stream = 0;
    if (IsStreamField(index)) {
        if (args.isEmpty())
            return nullptr;
        bool ok = false;
        stream = args.first().toInt(&ok);
        if (!ok)
            return nullptr;
    }
    return Field(index, stream);
}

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

void FakeCameraEdit::RemoveEditor(CAMERA_EDITOR_IDX index)
{
    if (!m_removed.contains(index))
        m_removed.append(index);
}

void FakeCameraEdit::SetEditorVisible(CAMERA_EDITOR_IDX index, bool visible, QList<QVariant> args)
{
    m_visibility.append(qMakePair(static_cast<int>(index), visible));
    if (m_removed.contains(index))
        return;
    if (!IsStreamField(index)) {
        if (QWidget *field = Field(index))
            field->setVisible(visible);
        return;
    }
    bool ok = false;
    const int stream = args.isEmpty() ? 0 : args.first().toInt(&ok);
    for (int i = 1; i <= 6; ++i) {
        if (!ok || i == stream) {
            if (QWidget *field = Field(index, i))
                field->setVisible(visible);
        }
    }
}

void FakeCameraEdit::RunCommands(const QList<AbstractCamEditCmd *> &cmds, const CamEditCmdParams &params)
{
    ClearCommands();
    for (AbstractCamEditCmd *cmd : cmds)
        AddCommand(cmd);
    GetCmdExecutor()->SetCmdParams(params);
    ExecuteAll();
}

CamEditCmdExecutor *FakeCameraEdit::GetCmdExecutor()
{
    if (!m_executor)
        m_executor = new CamEditCmdExecutor(this);
    return m_executor;
}
