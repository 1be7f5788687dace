#include "apps/camera/standin/CmdDeviceFieldsStandIn.h"

#include "apps/camera/CamInfo.h"
#include "apps/camera/DeviceEditRules.h"
#include "core/JournalSender.h"
#include "player/camera/CamCapUtils.h"
#include "player/camera/CameraUtils.h"
#include "store/CameraVendorInfo.h"
#include "strings/StrTable.h"
#include "widget/BorvButton.h"
#include "widget/BorvComboBox.h"
#include "widget/BorvElideLabel.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvSignalBlocker.h"

namespace CmdDeviceFieldsStandInFile {

const int kSourceFile = 3;

QString Data(BorvComboBox *box)
{
    return box->GetCurrentData(QVariant()).toString();
}

void SetText(BorvLineEdit *edit, const QString &text)
{
    BorvSignalBlocker blocker(edit);
    edit->setText(text);
}

// The vendor's models, the saved one added when the list lacks it, then the saved one selected
// (the first without one).
void FillModels(AbstractCameraEdit *edit, BorvComboBox *models, const QString &vendor, const QString &saved)
{
    BorvSignalBlocker blocker(models);
    models->clear();
    QStringList list = edit->GetVendorInfo() ? edit->GetVendorInfo()->GetModelList(vendor) : QStringList();
    SortModelList(vendor, list);
    if (!saved.isEmpty() && !list.contains(saved))
        list.prepend(saved);
    for (const QString &model : qAsConst(list))
        models->addItem(CamCapUtils::MapModelDisplayName(vendor, model), model);
    models->SelectByData(saved, 0);
}

}  // namespace CmdDeviceFieldsStandInFile

using namespace CmdDeviceFieldsStandInFile;

CmdDeviceFieldsStandIn::CmdDeviceFieldsStandIn(ACTION action)
    : AbstractCamEditCmd(static_cast<CAMERA_EDIT_COMMAND_TYPE>(4),
                         static_cast<CAMERA_EDIT_COMMAND_READ_PRIORITY>(10),
                         static_cast<CAMERA_EDIT_COMMAND_WRITE_PRIORITY>(23)),
      m_action(action)
{
}

void CmdDeviceFieldsStandIn::Execute()
{
    if (!CheckCameraEdit())
        return;
    switch (m_action) {
        case ACTION_FILL:
            Fill();
            break;
        case ACTION_RELOAD_MODELS:
            ReloadModels();
            break;
        case ACTION_CLEAR:
            Clear();
            break;
        case ACTION_SHOW:
            Show();
            break;
    }
}

void CmdDeviceFieldsStandIn::Fill()
{
    const QList<CAMERA_EDITOR_IDX> fields{EDITOR_IDX_NAME,          EDITOR_IDX_IP,
                                          EDITOR_IDX_PORT,          EDITOR_IDX_BRAND,
                                          EDITOR_IDX_MODEL,         EDITOR_IDX_USER,
                                          EDITOR_IDX_PASSWORD,      EDITOR_IDX_CLIENT_ID,
                                          EDITOR_IDX_CLIENT_SECRET, EDITOR_IDX_SOURCE_TYPE,
                                          EDITOR_IDX_SOURCE_PATH,   EDITOR_IDX_SOURCE_PROTOCOL,
                                          EDITOR_IDX_SOURCE_FILE,   EDITOR_IDX_TEST_CONNECTION};
    if (!CheckCamInfo() || !CheckEditors(fields)) {
        VTRY_LOG(LOG_CATEG_CAMERA, LOG_LEVEL_WARNING, "Fill device fields command abort");
        return;
    }
    AbstractCameraEdit *edit = GetCameraEdit();
    const CamDeviceInfo &device = edit->GetCamInfo()->GetCamDeviceInfo();
    auto line = [edit](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {}));
    };
    auto combo = [edit](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}));
    };
    auto label = [edit](CAMERA_EDITOR_IDX index) {
        return qobject_cast<BorvElideLabel *>(edit->GetEditor(index, {}));
    };

    // The brand, model, name, address and port commands of the same run filled those fields.
    const QString vendor = Data(combo(EDITOR_IDX_BRAND));
    const bool user = IsUserDefinedCamera(vendor);
    const bool cloud = IsNetatmoCamera(vendor);

    SetText(line(EDITOR_IDX_USER), user ? QString() : device.userName);
    SetText(line(EDITOR_IDX_PASSWORD), user ? QString() : device.password);

    // A cloud camera's saved host is "client id,client secret".
    const int comma = device.host.indexOf(QLatin1Char(','));
    SetText(line(EDITOR_IDX_CLIENT_ID), cloud && comma >= 0 ? device.host.left(comma) : QString());
    SetText(line(EDITOR_IDX_CLIENT_SECRET), cloud && comma >= 0 ? device.host.mid(comma + 1) : QString());

    BorvComboBox *types = combo(EDITOR_IDX_SOURCE_TYPE);
    {
        BorvSignalBlocker blocker(types);
        types->clear();
        const QString streaming = StrTable::LoadStr(StrTable::camera_streaming);
        types->addItem(QStringLiteral("%1 - %2").arg(streaming, QStringLiteral("RTSP")), 1);
        types->addItem(QStringLiteral("%1 - %2").arg(streaming, QStringLiteral("HTTP")), 2);
        types->addItem(StrTable::LoadStr(StrTable::camera_user_define_file), kSourceFile);
        types->SelectByData(device.sourceType, -1);
    }
    const int type = types->GetCurrentData(QVariant()).toInt();
    QString path;
    if (user && type != kSourceFile) {
        path = QStringLiteral("%1@%2:%3%4")
                   .arg(device.userName.isEmpty() && device.password.isEmpty()
                            ? QString()
                            : QStringLiteral("%1:%2").arg(device.userName, device.password),
                        device.host, device.port, device.sourcePath);
        if (path.startsWith(QLatin1Char('@')))
            path.remove(0, 1);
    }
    SetText(line(EDITOR_IDX_SOURCE_PATH), path);
    line(EDITOR_IDX_SOURCE_PATH)->setCursorPosition(0);
    BorvElideLabel *file = label(EDITOR_IDX_SOURCE_FILE);
    const QString filePath = user && type == kSourceFile ? device.sourcePath : QString();
    file->SetEmptyText(filePath);
    file->setText(filePath.isEmpty() ? StrTable::LoadStr(StrTable::vtry_common_common_none)
                                     : DeviceEditRules::FileNameOfPath(filePath));
    Show();
}

void CmdDeviceFieldsStandIn::Show()
{
    if (!CheckEditors({EDITOR_IDX_BRAND, EDITOR_IDX_SOURCE_TYPE, EDITOR_IDX_SOURCE_PROTOCOL,
                       EDITOR_IDX_TEST_CONNECTION}))
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    const QString vendor = Data(qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_BRAND, {})));
    auto *types = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_SOURCE_TYPE, {}));
    const int type = types ? types->GetCurrentData(QVariant()).toInt() : 0;
    const bool user = IsUserDefinedCamera(vendor);
    const bool cloud = IsNetatmoCamera(vendor);
    for (CAMERA_EDITOR_IDX index : {EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_USER, EDITOR_IDX_PASSWORD})
        edit->SetEditorVisible(index, !user, {});
    edit->SetEditorVisible(EDITOR_IDX_CLIENT_ID, cloud, {});
    edit->SetEditorVisible(EDITOR_IDX_CLIENT_SECRET, cloud, {});
    edit->SetEditorVisible(EDITOR_IDX_SOURCE_TYPE, user, {});
    edit->SetEditorVisible(EDITOR_IDX_SOURCE_PATH, user && type != kSourceFile, {});
    edit->SetEditorVisible(EDITOR_IDX_SOURCE_FILE, user && type == kSourceFile, {});
    auto *prefix = qobject_cast<BorvElideLabel *>(edit->GetEditor(EDITOR_IDX_SOURCE_PROTOCOL, {}));
    if (prefix && (type == 1 || type == 2))
        prefix->setText(type == 1 ? QStringLiteral("rtsp://") : QStringLiteral("http://"));
    if (auto *test = qobject_cast<BorvButton *>(edit->GetEditor(EDITOR_IDX_TEST_CONNECTION, {})))
        test->setText(StrTable::LoadStr(user && type == kSourceFile ? StrTable::camera_test_file
                                                                    : StrTable::camera_camera_test));
}

void CmdDeviceFieldsStandIn::ReloadModels()
{
    if (!CheckEditors({EDITOR_IDX_BRAND, EDITOR_IDX_MODEL}))
        return;
    AbstractCameraEdit *edit = GetCameraEdit();
    auto *brands = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_BRAND, {}));
    auto *models = qobject_cast<BorvComboBox *>(edit->GetEditor(EDITOR_IDX_MODEL, {}));
    if (brands && models)
        FillModels(edit, models, Data(brands), QString());
}

void CmdDeviceFieldsStandIn::Clear()
{
    AbstractCameraEdit *edit = GetCameraEdit();
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_NAME, EDITOR_IDX_IP, EDITOR_IDX_PORT, EDITOR_IDX_SOURCE_PATH, EDITOR_IDX_USER,
          EDITOR_IDX_PASSWORD, EDITOR_IDX_CLIENT_ID, EDITOR_IDX_CLIENT_SECRET}) {
        if (auto *line = qobject_cast<BorvLineEdit *>(edit->GetEditor(index, {})))
            SetText(line, QString());
    }
    for (CAMERA_EDITOR_IDX index :
         {EDITOR_IDX_BRAND, EDITOR_IDX_MODEL, EDITOR_IDX_VIDEO_MODE, EDITOR_IDX_TV_STANDARD,
          EDITOR_IDX_MOUNT_TYPE, EDITOR_IDX_CHANNEL, EDITOR_IDX_VIDEO_FORMAT, EDITOR_IDX_AUDIO_FORMAT}) {
        if (auto *box = qobject_cast<BorvComboBox *>(edit->GetEditor(index, {}))) {
            BorvSignalBlocker blocker(box);
            box->clear();
        }
    }
}
