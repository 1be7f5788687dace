// The apps gallery's time-lapse tasks: the task rows in every status (enabled, completed, in
// progress, disabled, deleted, storage unavailable, migrating, configuring, the camera's
// troubles), collapsed and expanded; the general, settings and storage pages new and imported
// (one-time and scheduled) and with invalid fields; and the add wizard's three steps.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapseGeneralWizardPage.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseSettingWizardPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseStorageWizardPage.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/VTRYJson.h"
#include "store/GlobalStore.h"
#include "widget/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"

namespace TimeLapseSectionFile {

// The members every row shares; each row below overrides some.
const char *const kBase =
    R"({"cameraId":1,"cameraName":"Lobby","type":2,"status":1,"enabled":true,"deleted":false,"migrating":false,)"
    R"("configuring":false,"storageAvailable":true,"compressFactor":240,"occupiedSize":1610612736,"dayLimit":180,)"
    R"("blLimitByDate":true,"blLimitBySize":true,"sizeLimitGB":100,"storagePath":"/volume1/wardex",)"
    R"("recStartTime":1704096000,"recEndTime":1704182400,"trucateMinute":6,"videoSmooth":2,"reducedCompressFactor":120})";

const char *const kRows[] = {
    R"({"id":1,"name":"Scheduled, enabled"})",
    R"({"id":2,"name":"One-time, completed","type":1,"status":2})",
    R"({"id":3,"name":"One-time, in progress","type":1,"status":1,"progressPercent":37})",
    R"({"id":4,"name":"Disabled","enabled":false})",
    R"({"id":5,"name":"Deleted","deleted":true,"enabled":false})",
    R"({"id":6,"name":"Storage unavailable","storageAvailable":false})",
    R"({"id":7,"name":"Migrating","migrating":true,"storageAvailable":false})",
    R"({"id":8,"name":"Configuring","configuring":true})",
    R"({"id":9,"name":"Abnormal, camera gone","status":3,"cameraId":77,"cameraName":"Roof camera"})",
    R"({"id":10,"name":"One-time, abnormal","type":1,"status":3,"dayLimit":"30","blLimitBySize":false})",
};

Json::Value Record(const char *text)
{
    Json::Value base;
    VTRYJson::Parse(kBase, base);
    Json::Value value;
    VTRYJson::Parse(text, value);
    for (const std::string &key : value.getMemberNames())
        base[key] = value[key];
    return base;
}

BorvListView *Rows(QWidget *parent, bool expanded)
{
    auto *model = new QStandardItemModel(parent);
    for (const char *text : kRows) {
        auto *item = new QStandardItem;
        TimeLapseUtils::SetItemData(item, Record(text));
        item->setData(expanded, TL_ROLE_EXPANDED);
        model->appendRow(item);
    }
    auto *list = new BorvListView(parent);
    list->setModel(model);
    auto *delegate = new TimeLapseTaskListDelegate(list, 0);
    delegate->SetIconBorderVisible(false);
    list->SetItemDelegate(delegate);
    list->setFixedSize(900, expanded ? 3 * (68 + TimeLapseTaskListDelegate::kExpandedHeight) + 40 : 10 * 68 + 4);
    return list;
}

QWidget *TaskRows(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    column->addWidget(new QLabel(QStringLiteral("Rows by status, collapsed"), page));
    column->addWidget(Rows(page, false));
    column->addWidget(new QLabel(QStringLiteral("Expanded: the detail lines (the first three rows)"), page));
    column->addWidget(Rows(page, true));
    column->addStretch(1);
    return page;
}

template <typename Page>
QWidget *Framed(QWidget *parent, const QString &title, Page *page)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->addWidget(new QLabel(title, box));
    page->setParent(box);
    page->setFixedSize(720, 560);
    column->addWidget(page);
    column->addStretch(1);
    return box;
}

QWidget *Pages(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const Json::Value scheduled = Record(kRows[0]);
    Json::Value oneTime = Record(kRows[2]);
    oneTime["detectMode"] = "0";
    oneTime["blReduceTimeFactor"] = true;
    oneTime["blCustomFolder"] = true;
    oneTime["customFolder"] = "lobby_week";
    int row = 0;
    // New (the presets), imported scheduled and one-time, and invalid.
    for (int state = 0; state < 4; ++state) {
        const QString what = state == 0   ? QStringLiteral("new")
                             : state == 1 ? QStringLiteral("scheduled, imported")
                             : state == 2 ? QStringLiteral("one-time, imported")
                                          : QStringLiteral("invalid fields");
        auto *general = new TimeLapseGeneralPage(nullptr, nullptr);
        auto *settings = new TimeLapseSettingPage(nullptr, nullptr);
        auto *storage = new TimeLapseStoragePage(nullptr, nullptr);
        if (state == 1 || state == 2) {
            const Json::Value &task = state == 1 ? scheduled : oneTime;
            general->Import(task);
            settings->Import(task);
            storage->Import(task);
        } else if (state == 3) {
            general->GetNameEdit()->setText(QStringLiteral(" Bad/name"));
            general->IsLocked();
            settings->GetRatioEdit()->setText(QStringLiteral("0"));
            settings->IsLocked();
            storage->GetDaysEdit()->setText(QStringLiteral("100000"));
            storage->IsLocked();
        }
        grid->addWidget(Framed(page, QStringLiteral("General, ") + what, general), row, 0);
        grid->addWidget(Framed(page, QStringLiteral("Settings, ") + what, settings), row, 1);
        grid->addWidget(Framed(page, QStringLiteral("Storage, ") + what, storage), row, 2);
        ++row;
    }
    return page;
}

QWidget *WizardSteps(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    row->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(Framed(page, QStringLiteral("Step 1, general"), new TimeLapseGeneralWizardPage(nullptr, nullptr)));
    row->addWidget(Framed(page, QStringLiteral("Step 2, settings"), new TimeLapseSettingWizardPage(nullptr, nullptr)));
    row->addWidget(Framed(page, QStringLiteral("Step 3, storage"), new TimeLapseStorageWizardPage(nullptr, nullptr)));
    row->addStretch(1);
    return page;
}

}  // namespace TimeLapseSectionFile

static const GallerySection kTimeLapseRows(QStringLiteral("Time-lapse rows"), &TimeLapseSectionFile::TaskRows);
static const GallerySection kTimeLapsePages(QStringLiteral("Time-lapse pages"), &TimeLapseSectionFile::Pages);
static const GallerySection kTimeLapseSteps(QStringLiteral("Time-lapse wizard steps"),
                                            &TimeLapseSectionFile::WizardSteps);
