// The apps gallery's analytics task creation: the Parameters page in edit mode, in preview mode
// and with its camera disconnected; the object-size editor of both kinds over the live picture;
// and the add wizard on each page with its buttons, General and Settings before Apply, Parameters
// once the server has created the task.

#include <functional>

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/videoanalytics/VAAddWizard.h"
#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VAObjectSizeEditWindow.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VAWizardInfoPage.h"
#include "core/VTRYJson.h"
#include "player/camera/CamStatusMgr.h"
#include "player/camera/CameraStatusInfo.h"
#include "store/ItemIdentifier.h"
#include "store/sMediaInfo.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvLineEdit.h"

namespace VACreationSectionFile {

Json::Value Task()
{
    Json::Value task;
    VTRYJson::Parse(R"({"id": 74, "name": "Gate count", "camera_id": 1, "analyze_type": 1, "region_type": 0,
        "det_region_cnt": 2, "sensitivity": 2, "sensitivity_2": 3, "owner_app": 0})",
                    task);
    return task;
}

void Add(QGridLayout *grid, int row, int column, const QString &title, QWidget *widget, QSize size)
{
    grid->addWidget(new QLabel(title, grid->parentWidget()), row, column);
    if (size.isValid()) {
        widget->setMinimumSize(size);
    }
    grid->addWidget(widget, row + 1, column, Qt::AlignTop | Qt::AlignLeft);
}

QWidget *AsChild(QWidget *window, QWidget *page)
{
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page, Qt::Widget);
    window->show();
    return window;
}

// A wizard shown in the page; once its first page is built, `then` takes it further.
VAAddWizard *Wizard(QWidget *page, const std::function<void(VAAddWizard *)> &then)
{
    auto *wizard = new VAAddWizard();
    AsChild(wizard, page);
    auto *ready = new QTimer(wizard);
    ready->setInterval(0);
    QObject::connect(ready, &QTimer::timeout, wizard, [wizard, ready, then]() {
        if (!wizard->GetInfoPage()) {
            return;
        }
        ready->stop();
        wizard->GetInfoPage()->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Gate count"));
        if (then) {
            then(wizard);
        }
    });
    ready->start();
    return wizard;
}

QWidget *VACreationPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const Json::Value task = Task();
    const QSize pageSize(900, 500);

    auto *edit = new VAParamPage(page, false);
    edit->Import(task, true);
    Add(grid, 0, 0, QStringLiteral("Parameters, edit mode"), edit, pageSize);
    auto *preview = new VAParamPage(page, false);
    preview->Import(task, true);
    preview->SetAnlysViewMode(false);
    preview->UpdateBtnPreview();
    Add(grid, 0, 1, QStringLiteral("Parameters, preview mode"), preview, pageSize);

    // The camera's status comes from the status manager the page registers with.
    if (!CamStatusMgr::GetInstance()) {
        CamStatusMgr::CreateInstance();
    }
    auto *bad = new VAParamPage(page, false);
    bad->Import(task, true);
    bad->SetAnlysViewMode(false);
    bad->SetAnlysViewMode(true);
    CameraStatusInfo lost;
    lost.key = ItemIdentifier(LAYOUT_ITEM_CAMERA, bad->GetMediaInfo().cameraId, bad->GetMediaInfo().serverId);
    lost.connStatus = 5;
    bad->SlotCamStatusChanged(lost);
    Add(grid, 2, 0, QStringLiteral("Parameters, the camera disconnected"), bad, pageSize);

    sMediaInfo media;
    media.cameraId = 1;
    auto *objectSize = new VAObjectSizeEditWindow(media, true, 3.5, false);
    Add(grid, 2, 1, QStringLiteral("Minimum object size"), AsChild(objectSize, page), QSize());
    auto *headSize = new VAObjectSizeEditWindow(media, true, 2.0, true);
    Add(grid, 4, 0, QStringLiteral("On-screen head size"), AsChild(headSize, page), QSize());

    Add(grid, 4, 1, QStringLiteral("Add wizard, General"), Wizard(page, nullptr), QSize());
    Add(grid, 6, 0, QStringLiteral("Add wizard, Settings before Apply"),
        Wizard(page, [](VAAddWizard *wizard) { wizard->GoNext(); }), QSize());
    Add(grid, 6, 1, QStringLiteral("Add wizard, Parameters after Apply"), Wizard(page, [](VAAddWizard *wizard) {
            wizard->GoNext();
            Json::Value created;
            VTRYJson::Parse(R"({"id": 75, "name": "Gate count", "camera_id": 1, "analyze_type": 1,
                "enable": true, "deleted": false, "scheduleOn": true})",
                            created);
            wizard->SaveBack(true, created, Json::Value(),
                             QSharedPointer<Destructible>(new IdHolder(VAAddWizard::SAVE_APPLY)));
        }),
        QSize());
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace VACreationSectionFile

static const GallerySection kVACreation(QStringLiteral("Video analytics creation"),
                                        &VACreationSectionFile::VACreationPage);
