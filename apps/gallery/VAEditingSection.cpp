// The apps gallery's analytics task editing: the General page in edit mode, in wizard mode and
// with its name refused; the Settings page of a deep motion task; the Schedule page with a
// working week; the Parameters page in edit and wizard modes (no camera: its cell stays empty);
// and the edit window after a refused save (the server's message closed), the user's changed
// name still in place.

#include <QGridLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/videoanalytics/VAEditWindow.h"
#include "apps/videoanalytics/VAInfoPage.h"
#include "apps/videoanalytics/VAParamPage.h"
#include "apps/videoanalytics/VASchedulePage.h"
#include "apps/videoanalytics/VASettingPage.h"
#include "core/VTRYJson.h"
#include "webapi/Destructible.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"
#include "widget/window/BorvMsgWidget.h"

namespace VAEditingSectionFile {

Json::Value Task()
{
    Json::Value task;
    VTRYJson::Parse(R"({"id": 71, "name": "Door count", "camera_id": 1, "analyze_type": 1, "region_type": 0,
        "det_region_cnt": 2, "sensitivity": 2, "sensitivity_2": 3, "enable_recording": true, "pre_rec_time": 10,
        "post_rec_time": 30, "event_integration": true, "smart_tag_categ": 3, "owner_app": 0})",
                    task);
    // Monday to Friday, 08:00 to 18:00.
    std::string week;
    for (int day = 0; day < 7; ++day) {
        for (int slot = 0; slot < 48; ++slot) {
            week += day >= 1 && day <= 5 && slot >= 16 && slot < 36 ? '1' : '0';
        }
    }
    task["schedule"] = week;
    return task;
}

void Add(QGridLayout *grid, int row, int column, const QString &title, QWidget *page, QSize size)
{
    grid->addWidget(new QLabel(title, grid->parentWidget()), row, column);
    page->setMinimumSize(size);
    grid->addWidget(page, row + 1, column);
}

QWidget *VAEditingPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const Json::Value task = Task();
    const QSize pageSize(700, 300);

    auto *info = new VAInfoPage(page, false);
    info->InitComponent();
    info->Import(task);
    Add(grid, 0, 0, QStringLiteral("General, edit mode"), info, pageSize);
    auto *wizardInfo = new VAInfoPage(page, true);
    wizardInfo->InitComponent();
    Add(grid, 0, 1, QStringLiteral("General, wizard mode"), wizardInfo, pageSize);
    auto *refused = new VAInfoPage(page, false);
    refused->InitComponent();
    refused->Import(task);
    refused->GetNameEdit()->setText(QString());
    refused->Validate();
    Add(grid, 2, 0, QStringLiteral("General, the name refused"), refused, pageSize);

    auto *settings = new VASettingPage(page);
    settings->Import(task);
    Add(grid, 2, 1, QStringLiteral("Settings"), settings, QSize(700, 420));
    auto *schedule = new VASchedulePage(page);
    schedule->Import(task);
    Add(grid, 4, 0, QStringLiteral("Schedule"), schedule, QSize(700, 360));

    auto *param = new VAParamPage(page, false);
    param->Import(task, true);
    Add(grid, 4, 1, QStringLiteral("Parameters, edit mode"), param, QSize(900, 500));
    auto *wizardParam = new VAParamPage(page, true);
    Add(grid, 6, 0, QStringLiteral("Parameters, wizard mode"), wizardParam, QSize(900, 500));

    auto *window = new VAEditWindow(task);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(page);
    window->setWindowFlags(Qt::Widget);
    window->show();
    // The window builds its pages a turn at a time once the gallery shows it; then the refused save.
    auto *ready = new QTimer(window);
    ready->setInterval(0);
    QObject::connect(ready, &QTimer::timeout, window, [window, ready]() {
        if (!window->IsReady()) {
            return;
        }
        ready->stop();
        window->GetInfoPage()->GetNameEdit()->setText(QStringLiteral("Door count east"));
        Json::Value error;
        error["error"]["code"] = 117;
        window->SaveBack(false, error, Json::Value(), QSharedPointer<Destructible>());
        for (BorvMsgWidget *box : window->findChildren<BorvMsgWidget *>()) {
            box->close();
        }
    });
    ready->start();
    Add(grid, 6, 1, QStringLiteral("Edit window after a refused save"), window, QSize(940, 540));

    // The Parameters tab of a people-counting task with the longest stream and mode texts.
    Json::Value counting = task;
    counting["analyze_type"] = 3;
    counting["det_region_cnt"] = 1;
    counting["people_mode"] = 0;
    counting["stream_profile"] = 2;
    auto *paramWindow = new VAEditWindow(counting);
    paramWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    paramWindow->setParent(page);
    paramWindow->setWindowFlags(Qt::Widget);
    paramWindow->show();
    auto *paramReady = new QTimer(paramWindow);
    paramReady->setInterval(0);
    QObject::connect(paramReady, &QTimer::timeout, paramWindow, [paramWindow, paramReady]() {
        if (paramWindow->IsReady()) {
            paramReady->stop();
            paramWindow->GetTabs()->setCurrentIndex(2);
        }
    });
    paramReady->start();
    Add(grid, 8, 0, QStringLiteral("Edit window, Parameters"), paramWindow, QSize(940, 540));
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

}  // namespace VAEditingSectionFile

static const GallerySection kVAEditing(QStringLiteral("Video analytics editing"),
                                       &VAEditingSectionFile::VAEditingPage);
