// Gallery section "Recording storage": the storage windows on a host with three folders (one
// plain, one encrypted and mounted, one encrypted and locked) and three volumes: the folder
// editor on its information tab and on its advanced tab in each encryption state, the add-storage
// wizard's first page, the advanced form of a new folder with encryption on and a key too short,
// the information form of a new folder with a reserved name and a limit out of range, the mount
// window in key and in file mode, the delete box of a local and of a remote folder, and
// the password window with its warning, and the wizard's later pages (an existing folder, a new
// folder's information and advanced pages). The windows ask no server: the volume list is handed
// to the controller as a reply once the page shows.
//
// Gallery section "Recording storage tabs": the storage tab with its rows in every state
// (collapsed, expanded local and remote, the camera link hovered and pressed), its empty and
// no-match hints, the cameras window with its table and its hint, the remote storage wizard's
// three pages, the mount tab with a busy row and with its hint link, the mount add window with
// and without archives, and the browser.

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include <functional>
#include <memory>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/recording/mount/RecMountAddWidget.h"
#include "apps/recording/mount/RecMountController.h"
#include "apps/recording/mount/RecMountInfoBrowser.h"
#include "apps/recording/mount/RecMountWidget.h"
#include "apps/recording/storage/FolderCreateModeSelector.h"
#include "apps/recording/storage/FolderCreatePage.h"
#include "apps/recording/storage/RecMountModePage.h"
#include "apps/recording/storage/RecMountRemotePage.h"
#include "apps/recording/storage/RecMountStorageWizard.h"
#include "apps/recording/storage/RecSelectMountedPage.h"
#include "apps/recording/storage/RecStorageAddWizard.h"
#include "apps/recording/storage/RecStorageAuthWidget.h"
#include "apps/recording/storage/RecStorageController.h"
#include "apps/recording/storage/RecStorageDeleteMsgBox.h"
#include "apps/recording/storage/RecStorageEditor.h"
#include "apps/recording/storage/RecStorageEncMntWin.h"
#include "apps/recording/storage/RecStorageListDelegate.h"
#include "apps/recording/storage/RecStorageRoles.h"
#include "apps/recording/storage/RecStorageWidget.h"
#include "apps/recording/storage/RecViewCamWin.h"
#include "apps/recording/storage/StorageAdvForm.h"
#include "apps/recording/storage/StorageFormHelper.h"
#include "apps/recording/storage/StorageInfoForm.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvBottomBar.h"
#include "widget/window/BorvWindow.h"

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
    // The wizard's later pages: an existing folder, and a new one's information and advanced.
    for (int step = 1; step <= 3; ++step) {
        auto *later = new RecStorageAddWizard(controller);
        const char *const captions[] = {"", "Add-storage wizard: an existing folder",
                                        "Add-storage wizard: new folder, information",
                                        "Add-storage wizard: new folder, advanced"};
        // A wizard moves on only once it runs (shown with the gallery).
        grid->addWidget(Captioned(page, QLatin1String(captions[step]), Embed(page, later)), 4, step - 1);
        QTimer::singleShot(200, later, [later, step] {
            if (step > 1)
                later->GetModePage()->GetNewRadio()->setChecked(true);
            later->GoNext();
            if (step == 3 && later->GetCreatePage()) {
                later->GetCreatePage()->GetForm()->GetNameEdit()->setText(QStringLiteral("nightrec"));
                later->GoNext();
            }
        });
    }
    grid->setRowStretch(5, 1);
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

const char kTabFolders[] = R"({"total": 6, "sharelist": [
    {"shareId": 1, "shareCrvId": 0, "shareName": "wardex", "sharePath": "/volume1/wardex", "mountType": 0,
     "volumeFormat": 3, "quota": 500, "shareVolume": "volume1", "camCnt": 2},
    {"shareId": 2, "shareCrvId": 0, "shareName": "archive", "sharePath": "/volume2/archive", "mountType": 0,
     "encType": 2, "shareVolume": "volume2", "volumeFormat": 2, "quota": 120.75},
    {"shareId": 3, "shareCrvId": 0, "shareName": "locked", "sharePath": "/volume1/locked", "mountType": 0,
     "encType": 1, "shareVolume": "volume1"},
    {"shareId": 4, "shareCrvId": 0, "shareName": "nas_rec", "sharePath": "/volume1/nas_rec", "mountType": 2,
     "mountSource": "//192.168.10.61/rec", "blAutoMount": true, "quota": 0, "camCnt": 12},
    {"shareId": 5, "shareCrvId": 0, "shareName": "moving", "sharePath": "/volume2/moving", "mountType": 0,
     "blMigrating": true, "quota": -1},
    {"shareId": 6, "shareCrvId": 7, "shareName": "gone", "sharePath": "/volume1/gone", "mountType": 1,
     "mountStatus": 1, "volumeFormat": 99, "quota": 2.5}]})";

const char kMounts[] = R"([
    {"id": 61, "crvId": 0, "name": "Archive 2023", "start_time": 1672531200, "stop_time": 1675209600, "status": 0},
    {"id": 62, "crvId": 0, "name": "Yard week", "start_time": 1680307200, "stop_time": 1680912000, "status": 4},
    {"id": 63, "crvId": 0, "name": "Broken share", "start_time": 1661990400, "stop_time": 1662595200, "status": 2},
    {"id": 64, "crvId": 0, "name": "Old dock", "start_time": 1654041600, "stop_time": 1654646400, "status": 1,
     "enable": false}])";

const char kArchives[] = R"({"backuplist": [
    {"expid": "exp-host-yard", "name": "Yard week", "camlist": "Yard, Gate", "start_time": 1680307200,
     "stop_time": 1680912000},
    {"expid": "exp-host-dock", "name": "Dock night", "camlist": "Dock", "start_time": 1685577600,
     "stop_time": 1685620800}]})";

// The tab builds itself and asks for its list when it is first shown: the list is answered then
// (then is a function run after the rows are made).
RecStorageWidget *StorageTab(QWidget *page, const char *folders, const QString &filter,
                             std::function<void(RecStorageWidget *)> then = {})
{
    auto *tab = new RecStorageWidget(page);
    tab->setFixedSize(900, 560);
    const Json::Value reply = Parse(folders);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(
        tab->GetController(), &RecStorageController::SigLoadStarted, tab,
        [tab, reply, filter, then, answered] {
            if (*answered)
                return;
            *answered = true;
            tab->GetController()->LoadCallback(true, reply, Json::Value(), {});
            if (!filter.isEmpty())
                tab->GetFilter()->setText(filter);
            if (then)
                then(tab);
        },
        Qt::QueuedConnection);
    return tab;
}

QWidget *RecordingStorageTabsPage(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    auto *page = new QWidget(scroll);
    auto *grid = new QGridLayout(page);
    grid->setSpacing(24);

    // The rows: wardex and nas_rec expanded, the camera link of nas_rec hovered, wardex's pressed.
    RecStorageWidget *rows = StorageTab(page, kTabFolders, QString(), [](RecStorageWidget *tab) {
        tab->SelectFolder(2);
        for (int row : {0, 3})
            tab->SlotToggleExpList(tab->GetProxy()->index(row, 0));
        // Once painted, the camera link of nas_rec hovered and wardex's pressed.
        QTimer::singleShot(50, tab, [tab] {
            RecStorageListDelegate *delegate = tab->GetDelegate();
            for (int row : {3, 0}) {
                const QModelIndex index = tab->GetProxy()->index(row, 0);
                delegate->SavePrevCustomBtnStatus();
                delegate->HandleCustomBtn(row == 0 ? QEvent::MouseButtonPress : QEvent::MouseMove, index,
                                          delegate->GetLinkRect(index).center());
            }
            tab->GetListView()->viewport()->update();
        });
    });
    grid->addWidget(Captioned(page, QStringLiteral("Storage tab: rows in every state"), rows), 0, 0, 1, 2);
    grid->addWidget(Captioned(page, QStringLiteral("Storage tab: no folder"),
                              StorageTab(page, R"({"total": 0, "sharelist": []})", QString())),
                    1, 0);
    grid->addWidget(Captioned(page, QStringLiteral("Storage tab: no match"),
                              StorageTab(page, kTabFolders, QStringLiteral("/volume9"))),
                    1, 1);

    auto *controller = new RecStorageController(page);
    controller->LoadCallback(true, Parse(kTabFolders), Json::Value(), {});
    auto *cameras = new RecViewCamWin(1, controller);
    Embed(page, cameras);
    cameras->SlotInitTable(
        {CamStorageInfo::FromJson(Parse(R"({"name": "Lobby", "ip": "10.0.0.9", "occupied": 20480})")),
         CamStorageInfo::FromJson(Parse(R"({"name": "Gate", "ip": "10.0.0.10", "occupied": 357})"))});
    grid->addWidget(Captioned(page, QStringLiteral("Cameras of a folder"), cameras), 2, 0);
    auto *noCameras = new RecViewCamWin(5, controller);
    Embed(page, noCameras);
    QTimer::singleShot(200, noCameras, [noCameras] { noCameras->SlotInitTable({}); });
    grid->addWidget(Captioned(page, QStringLiteral("Cameras of a folder: none"), noCameras), 2, 1);

    // The remote storage wizard's pages: the mode, a mounted folder, a new CIFS mount.
    auto *mode = new RecMountStorageWizard(controller);
    grid->addWidget(Captioned(page, QStringLiteral("Remote storage: mode"), Embed(page, mode)), 3, 0);
    auto *mounted = new RecMountStorageWizard(controller);
    Embed(page, mounted);
    auto *cifs = new RecMountStorageWizard(controller);
    Embed(page, cifs);
    // A wizard moves on only once it runs (shown with the gallery).
    QTimer::singleShot(200, mounted, [mounted] {
        mounted->GoNext();
        FolderSetting nfs;
        nfs.sharePath = QStringLiteral("/volume1/public/nfs_cams");
        nfs.mountSource = QStringLiteral("192.168.10.60:/export/cams");
        nfs.mountType = 1;
        if (mounted->GetMountedPage())
            mounted->GetMountedPage()->SlotSetComboBox({nfs});
    });
    QTimer::singleShot(200, cifs, [cifs] {
        cifs->GetModePage()->GetRemoteButton()->setChecked(true);
        cifs->GoNext();
        if (RecMountRemotePage *remote = cifs->GetRemotePage()) {
            remote->SlotDirSelected(QStringLiteral("public/cifs"), QStringLiteral("/volume1/public/cifs"));
            remote->GetRemoteEdit()->setText(QStringLiteral("\\\\192.168.10.90\\rec"));
            remote->GetPasswordEdit()->setText(QStringLiteral("secret"));
        }
    });
    grid->addWidget(Captioned(page, QStringLiteral("Remote storage: a mounted folder"), mounted), 3, 1);
    grid->addWidget(Captioned(page, QStringLiteral("Remote storage: a new CIFS mount"), cifs), 4, 0);

    // The mount tab with a busy row, and empty with its link.
    auto *mounts = new RecMountController(page, nullptr, nullptr);
    const Json::Value records = Parse(kMounts);
    mounts->SetMountDataSource([records] { return records; });
    auto *tab = new RecMountWidget(page, mounts);
    tab->setFixedSize(900, 300);
    QObject::connect(
        mounts, &RecMountController::SigMaskAll, tab, [tab] { tab->SlotReloadDone(false); },
        Qt::QueuedConnection);
    grid->addWidget(Captioned(page, QStringLiteral("Mount tab: a configuring row"), tab), 5, 0, 1, 2);
    auto *none = new RecMountController(page, nullptr, nullptr);
    none->SetMountDataSource([] { return Json::Value(Json::arrayValue); });
    auto *empty = new RecMountWidget(page, none);
    empty->setFixedSize(900, 220);
    QObject::connect(
        none, &RecMountController::SigMaskAll, empty, [empty] { empty->SlotReloadDone(false); },
        Qt::QueuedConnection);
    grid->addWidget(Captioned(page, QStringLiteral("Mount tab: none, with the link"), empty), 6, 0, 1, 2);

    auto *add = new RecMountAddWidget(mounts);
    Embed(page, add);
    add->GetShareCombo()->addItem(QStringLiteral("public"), QStringLiteral("public"));
    RecordPtrList archives;
    for (const Json::Value &archive : Parse(kArchives)["backuplist"]) {
        auto record = QSharedPointer<Record>::create();
        record->data = archive;
        archives << record;
    }
    add->SlotBackEnumDone(nullptr, archives);
    add->SetChecked(0, true);
    grid->addWidget(Captioned(page, QStringLiteral("Mount add window"), add), 7, 0);
    auto *addNone = new RecMountAddWidget(mounts);
    Embed(page, addNone);
    addNone->SlotBackEnumDone(nullptr, {});
    grid->addWidget(Captioned(page, QStringLiteral("Mount add window: no archive"), addNone), 7, 1);
    auto *browser = new RecMountInfoBrowser(mounts, {61, 62, 63}, 61);
    grid->addWidget(
        Captioned(page, QStringLiteral("Browser (no mount in the source list here)"), Embed(page, browser)),
        8, 0);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(2, 1);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    return scroll;
}

}  // namespace RecordingStorageSectionFile

static const GallerySection kRecordingStorage(QStringLiteral("Recording storage"),
                                              &RecordingStorageSectionFile::RecordingStoragePage);
static const GallerySection kRecordingStorageTabs(QStringLiteral("Recording storage tabs"),
                                                  &RecordingStorageSectionFile::RecordingStorageTabsPage);
