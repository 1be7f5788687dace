// Gallery section "Recording storage": the storage windows on a host with three folders (one
// plain, one encrypted and mounted, one encrypted and locked) and three volumes: the folder
// editor on its information tab and on its advanced tab in each encryption state, the add-storage
// wizard's first page, the advanced form of a new folder with encryption on and a key too short,
// the information form of a new folder with a reserved name and a limit out of range, the mount
// window in key and in file mode, the delete box of a local and of a remote folder, and
// the password window with its warning. The windows ask no server: the volume list is handed to
// the controller as a reply once the page shows.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageAuthWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEditor.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/StorageAdvForm.h"
#include "apps/recording/storage/StorageFormHelper.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "widget/BorvBottomBar.h"
#include "widget/BorvCheckBox.h"
#include "widget/BorvLineEdit.h"
#include "widget/BorvRadioButton.h"
#include "widget/BorvTabWidget.h"
#include "widget/BorvWindow.h"

namespace RecordingStorageSectionFile {

const char kFolders[] = R"({"total": 4, "sharelist": [
    {"shareId": 1, "shareCrvId": 0, "shareName": "wardex", "sharePath": "/volume1/wardex", "mountType": 0,
     "encType": 0, "shareVolume": "volume1", "description": "Default recording folder", "enableRecLimit": true,
     "recLimitGB": 400},
    {"shareId": 2, "shareCrvId": 0, "shareName": "archive", "sharePath": "/volume2/archive", "mountType": 0,
     "encType": 2, "shareVolume": "volume2", "description": "Kept for a year"},
    {"shareId": 3, "shareCrvId": 0, "shareName": "locked", "sharePath": "/volume1/locked", "mountType": 0,
     "encType": 1, "shareVolume": "volume1"},
    {"shareId": 4, "shareCrvId": 0, "shareName": "nas_rec", "sharePath": "/volume1/nas_rec", "mountType": 2,
     "mountSource": "//192.168.10.61/rec"}]})";

const char kVolumes[] = R"({"volumes": [
    {"volume_id": 1, "volume_path": "/volume1", "fs_type": "btrfs",
     "size_total_byte": "2199023255552", "size_free_byte": "536870912000"},
    {"volume_id": 2, "volume_path": "/volume2", "fs_type": "ext4",
     "size_total_byte": "1099511627776", "size_free_byte": "322122547200"},
    {"volume_id": 3, "volume_path": "/volume3", "fs_type": "ext4",
     "size_total_byte": "805306368", "size_free_byte": "536870912"}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// A window shown as a part of the page.
QWidget *Embed(QWidget *page, BorvBaseWindow *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    return window;
}

QWidget *Captioned(QWidget *page, const QString &caption, QWidget *window)
{
    auto *box = new QWidget(page);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(caption), box));
    layout->addWidget(window, 0, Qt::AlignLeft | Qt::AlignTop);
    return box;
}

QWidget *Editor(QWidget *page, RecStorageController *controller, int shareId, int tab)
{
    auto *editor = new RecStorageEditor(controller->GetFolderSetting(shareId), controller);
    editor->GetTabWidget()->setCurrentIndex(tab);
    return Embed(page, editor);
}

QWidget *RecordingStoragePage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget(scroll);
    auto *controller = new RecStorageController(page);
    controller->LoadCallback(true, Parse(kFolders), Json::Value(), {});
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);

    grid->addWidget(Captioned(page, QStringLiteral("Editor: information"), Editor(page, controller, 1, 0)), 0,
                    0);
    grid->addWidget(Captioned(page, QStringLiteral("Editor: not encrypted"), Editor(page, controller, 1, 1)),
                    0, 1);
    grid->addWidget(
        Captioned(page, QStringLiteral("Editor: encrypted, mounted"), Editor(page, controller, 2, 1)), 0, 2);
    grid->addWidget(
        Captioned(page, QStringLiteral("Editor: encrypted, locked"), Editor(page, controller, 3, 1)), 1, 0);

    auto *wizard = new RecStorageAddWizard(controller);
    grid->addWidget(Captioned(page, QStringLiteral("Add-storage wizard"), Embed(page, wizard)), 1, 1);
    // A new folder's advanced form with encryption on and a key below the minimum length.
    auto *advWindow = new BorvWindow();
    auto *helper = new StorageFormHelper(advWindow, controller);
    auto *adv = new StorageAdvForm(STORAGE_INFO_FORM_CREATE, FolderSetting(), advWindow, helper);
    advWindow->AddContent(adv);
    advWindow->resize(560, 220);
    adv->GetEncryptCheck()->setChecked(true);
    adv->GetKeyEdit()->setText(QStringLiteral("short"));
    adv->GetConfirmEdit()->setText(QStringLiteral("shorter"));
    adv->IsLegal();
    grid->addWidget(Captioned(page, QStringLiteral("New folder: key too short"), Embed(page, advWindow)), 1,
                    2);

    auto *keyMode = new RecStorageEncMntWin(QStringLiteral("locked"), 0, controller);
    grid->addWidget(Captioned(page, QStringLiteral("Mount: by key"), Embed(page, keyMode)), 2, 0);
    auto *fileMode = new RecStorageEncMntWin(QStringLiteral("locked"), 0, controller);
    fileMode->GetFileRadio()->click();
    fileMode->SlotFileSelected(QStringLiteral("/home/operator/locked.key"));
    grid->addWidget(Captioned(page, QStringLiteral("Mount: by key file"), Embed(page, fileMode)), 2, 1);

    auto *local = new RecStorageDeleteMsgBox(1, controller);
    grid->addWidget(Captioned(page, QStringLiteral("Delete: local folder"), Embed(page, local)), 3, 0);
    auto *remote = new RecStorageDeleteMsgBox(4, controller);
    grid->addWidget(Captioned(page, QStringLiteral("Delete: remote folder"), Embed(page, remote)), 3, 1);
    local->GetRemoveRadio()->click();

    auto *auth = new RecStorageAuthWidget(0);
    auth->GetPasswordEdit()->setText(QStringLiteral("wrong"));
    auth->GetBottomBar()->SlotShowWarning(QStringLiteral("The password is invalid."));
    grid->addWidget(Captioned(page, QStringLiteral("Password: wrong password"), Embed(page, auth)), 2, 2);
    // A new folder's information form with a reserved name and a limit out of range.
    auto *infoWindow = new BorvWindow();
    auto *info = new StorageInfoForm(STORAGE_INFO_FORM_CREATE, FolderSetting(), infoWindow, controller);
    infoWindow->AddContent(info);
    infoWindow->resize(560, 260);
    info->GetNameEdit()->setText(QStringLiteral("homes"));
    info->GetLimitCheck()->setChecked(true);
    info->GetLimitEdit()->setText(QStringLiteral("0"));
    QTimer::singleShot(400, info, [info] { info->Validate(); });
    grid->addWidget(
        Captioned(page, QStringLiteral("New folder: invalid name and limit"), Embed(page, infoWindow)), 3, 2);
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(3, 1);

    // The forms ask for the volumes when they show: answer as the server would.
    QTimer::singleShot(200, controller, [controller] {
        controller->GetVolumeInfoCallback(true, Parse(kVolumes), Json::Value(),
                                          QSharedPointer<Destructible>(new IdHolder(0)));
    });
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

}  // namespace RecordingStorageSectionFile

static const GallerySection kRecordingStorage(QStringLiteral("Recording storage"),
                                              &RecordingStorageSectionFile::RecordingStoragePage);
