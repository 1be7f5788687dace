// The apps gallery's time-lapse tasks: the task rows in every status (enabled, completed, in
// progress, disabled, deleted, storage unavailable, migrating, configuring, the camera's
// troubles), collapsed and expanded; the general, settings and storage pages new and imported
// (one-time and scheduled) and with invalid fields; the add wizard's three steps; the task list
// by status and by type, and empty for a manager (with the add link) and for a viewer; the
// recording list with its rows (closing ones among them), with the condition bar of an applied
// filter, and empty with its hint; and the filter panel.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/timelapse/TimeLapseFilter.h"
#include "apps/timelapse/TimeLapseGeneralPage.h"
#include "apps/timelapse/TimeLapseRecListWidget.h"
#include "apps/timelapse/TimeLapseGeneralWizardPage.h"
#include "apps/timelapse/TimeLapseSettingPage.h"
#include "apps/timelapse/TimeLapseSettingWizardPage.h"
#include "apps/timelapse/TimeLapseStoragePage.h"
#include "apps/timelapse/TimeLapseStorageWizardPage.h"
#include "apps/timelapse/TimeLapseTaskListDelegate.h"
#include "apps/timelapse/TimeLapseTaskListWidget.h"
#include "apps/timelapse/TimeLapseUtils.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/BorvTimeLapseInfo.h"
#include "store/GlobalStore.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/input/BorvComboBox.h"
#include "widget/filter/BorvConditionBar.h"
#include "widget/datetime/BorvDateTimeField.h"
#include "widget/panel/BorvHintPanel.h"
#include "widget/category/BorvCategory.h"
#include "widget/filter/BorvFilterButton.h"
#include "widget/button/BorvTickButton.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvListView.h"

namespace TimeLapseSectionFile {

// The members every row shares; each row below overrides some.
const char *const kBase =
    R"({"cameraId":1,"cameraName":"Lobby","type":2,"status":1,"enabled":true,"deleted":false,"migrating":false,)"
    R"("configuring":false,"storageAvailable":true,"compressFactor":240,"occupiedSize":1610612736,"dayLimit":180,)"
    R"("blLimitByDate":true,"blLimitBySize":true,"sizeLimitGB":100,"storagePath":"/volume1/wardex",)"
    R"("recStartTime":1704096000,"recEndTime":1704182400,"trucateMinute":6,"videoSmooth":2,"reducedCompressFactor":120})";

// Each entry holds only what differs from kBase, and Record lays it on top. Order and number
// matter elsewhere: Pages takes entries 0 and 2 by index, and Rows sizes its collapsed list for
// ten of them. The last entry gives dayLimit as the string "30" where kBase has the number 180, so
// the readers meet both forms.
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

// Builds a full task by parsing kBase and then copying the row's top-level members over it. For
// kRows[2] that replaces type and status, adds id, name and progressPercent, and leaves the rest,
// such as compressFactor 240, from kBase. Inside this namespace the function's name hides the
// global type Record, which has to be written ::Record here.
Json::Value Record(const char *text)
{
    Json::Value base;
    VTRYJson::Parse(kBase, base);
    Json::Value value;
    VTRYJson::Parse(text, value);
    // A key that kBase lacks is added and one that it has is replaced whole, whatever its JSON
    // type; nested values would not be merged.
    for (const std::string &key : value.getMemberNames())
        base[key] = value[key];
    return base;
}

// Fills a model of its own rather than the shared task cache, so these rows do not depend on what
// the other sections store. The view does not take ownership of its model; both are children of
// the parent and go with it.
BorvListView *Rows(QWidget *parent, bool expanded)
{
    auto *model = new QStandardItemModel(parent);
    for (const char *text : kRows) {
        auto *item = new QStandardItem;
        TimeLapseUtils::SetItemData(item, Record(text));
        // The expanded state is kept per item, and here all ten rows get the same one.
        item->setData(expanded, TL_ROLE_EXPANDED);
        model->appendRow(item);
    }
    auto *list = new BorvListView(parent);
    list->setModel(model);
    auto *delegate = new TimeLapseTaskListDelegate(list, 0);
    delegate->SetIconBorderVisible(false);
    list->SetItemDelegate(delegate);
    // Collapsed, the height is 10 * 68 + 4 = 684 pixels, room for the ten entries of kRows; the 10
    // is written out and has to follow that array. Expanded, it leaves room for three rows and 40
    // pixels over, and the others are reached by scrolling.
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

// Takes a page made without a parent and hands it to the new box, which then deletes it with
// itself. The one fixed size keeps the pages aligned when several frames stand side by side.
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
    // The first entry adds just an id and a name, so this is kBase's scheduled task almost as it
    // stands.
    const Json::Value scheduled = Record(kRows[0]);
    Json::Value oneTime = Record(kRows[2]);
    // These four keys are in neither kBase nor kRows, so the one-time import alone carries them.
    // The reduced factor of 120 that goes with blReduceTimeFactor comes from kBase.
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
        // State 0 takes neither branch, so its pages keep what their constructors set. In states 1
        // and 2 the three pages import the same task, each from the whole object.
        if (state == 1 || state == 2) {
            const Json::Value &task = state == 1 ? scheduled : oneTime;
            general->Import(task);
            settings->Import(task);
            storage->Import(task);
        } else if (state == 3) {
            general->GetNameEdit()->setText(QStringLiteral(" Bad/name"));
            // The result is dropped; the call is made for its effect on the page, so it has to
            // come after the bad text is set. The same goes for the settings and storage pages
            // below.
            general->IsLocked();
            settings->GetRatioEdit()->setText(QStringLiteral("0"));
            settings->IsLocked();
            storage->GetDaysEdit()->setText(QStringLiteral("100000"));
            storage->IsLocked();
        }
        // One grid row per state, with general, settings and storage in columns 0 to 2.
        grid->addWidget(Framed(page, QStringLiteral("General, ") + what, general), row, 0);
        grid->addWidget(Framed(page, QStringLiteral("Settings, ") + what, settings), row, 1);
        grid->addWidget(Framed(page, QStringLiteral("Storage, ") + what, storage), row, 2);
        ++row;
    }
    return page;
}

// No task is imported here, so the steps appear as their constructors leave them.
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

// Writes to the shared stores, so the privilege stays in force for whatever is built afterwards,
// in other sections too, until the next call. Callers set it before they construct the widgets
// meant to show it.
void SetUser(int priv)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(PRIV_AUTH_FLAG(priv));
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(70, QLatin1Char('0')));
}

// The order of steps carries the result: the cache is reset, the empty lists are built and
// detached from it, and only then is it filled for the two full lists. Filling it earlier would
// put tasks in the lists meant to be empty.
QWidget *TaskLists(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    BorvTimeLapseInfo *cache = GlobalStore::GetTimeLapseInfo();
    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    // The cache is shared, so tasks left by an earlier section would otherwise turn up in the
    // empty lists.
    cache->ResetToDefault();
    auto *empties = new QHBoxLayout;
    for (int priv : {2, 4}) {
        SetUser(priv);
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(priv == 2 ? QStringLiteral("No task, a manager: the add link")
                                            : QStringLiteral("No task, a viewer"),
                                  page));
        auto *empty = new TimeLapseTaskListWidget(page);
        empty->setFixedSize(560, 240);
        // The gallery's sections share the stores: a list shown as it is meant to be stops
        // following the cache.
        QObject::disconnect(cache, nullptr, empty, nullptr);
        box->addWidget(empty);
        empties->addLayout(box);
    }
    column->addLayout(empties);
    // Replaces the viewer's privilege that the loop above left behind, before the full lists are
    // made.
    SetUser(1);
    for (const char *text : kRows) {
        // The ids in kRows run from 1 to 10 without a repeat, so no entry stands for the same task
        // as another.
        cache->UpdateTask(0, Record(text), false);
    }
    auto *row = new QHBoxLayout;
    for (bool byType : {false, true}) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(byType ? QStringLiteral("By task type, sorted by name")
                                         : QStringLiteral("By status, the first row expanded"),
                                  page));
        auto *list = new TimeLapseTaskListWidget(page);
        list->setFixedSize(700, 620);
        if (byType) {
            list->GetMenuEntry(QStringLiteral("type"))->click();
            list->GetMenuEntry(QStringLiteral("name"))->click();
        } else {
            // The index comes from the proxy model, so row 0 is the first row in the order shown,
            // not the first one put in the cache.
            list->SlotToggleExpList(list->GetProxyModel()->index(0, 0));
        }
        // Detaching comes after the sorting or expanding, so the list is already in its final
        // state. It cuts just the connections whose receiver is the list itself.
        QObject::disconnect(cache, nullptr, list, nullptr);
        box->addWidget(list);
        row->addLayout(box);
    }
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

// A page of recordings: every fourth closing, every third locked, one still recording.
RecordPtrList RecPage()
{
    RecordPtrList records;
    const char *const cameras[] = {"Lobby", "Parking Lot", "Loading Dock"};
    // Minutes around the unit boundaries: 61 is just over an hour, 1439 one short of a day, 1440
    // exactly a day and 2160 a day and a half. With eight records the first three values come up
    // twice.
    const int ranges[] = {6, 61, 1439, 1440, 2160};
    for (int i = 0; i < 8; ++i) {
        Json::Value record(Json::objectValue);
        record["id"] = 500 + i;
        // Task, camera id and camera name all follow i % 3, so they stay matched: record 4 has
        // task 92, camera 2 and "Parking Lot".
        record["taskId"] = 91 + i % 3;
        record["cameraId"] = 1 + i % 3;
        record["camera_name"] = cameras[i % 3];
        record["startTime"] = 1704096000 + i * 86400;
        // Recordings start a day apart and last from 40 seconds for the first to 75 for the
        // eighth.
        record["stopTime"] = 1704096000 + i * 86400 + 40 + i * 5;
        record["event_size_bytes"] = 1048576.0 * (1 + i);
        record["rangeMinute"] = ranges[i % 5];
        // Indexes 3 and 7 are closing, while 1, 4 and 7 are archived, so the last record shows
        // both at once.
        record["closing"] = i % 4 == 3;
        record["archived"] = i % 3 == 1;
        record["recording"] = i == 2;
        QSharedPointer<::Record> entry(new ::Record);
        entry->data = record;
        records.append(entry);
    }
    return records;
}

QWidget *RecLists(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetUser(1);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    for (int state = 0; state < 3; ++state) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(state == 0   ? QStringLiteral("Recordings, closing ones animated")
                                  : state == 1 ? QStringLiteral("A filter applied: the condition bar")
                                               : QStringLiteral("No recording: the hint"),
                                  page));
        auto *list = new TimeLapseRecListWidget(page);
        list->setFixedSize(760, 520);
        // Shown, the list activates and asks a server there is none of; the page is laid in
        // once that load has failed.
        QTimer::singleShot(120, list, [list, state] {
            // This runs after the builder has returned, hence the captures by value. The list is
            // also the timer's context object, so if it is destroyed within the 120 ms the lambda
            // is not called.
            if (state == 2) {
                list->SlotRecLoad(nullptr, RecordPtrList());
                return;
            }
            list->SlotRecLoad(nullptr, RecPage());
            // The failed load came first, so the hint and the category are switched by hand once
            // the records are in.
            list->GetHintPanel()->hide();
            list->GetCategory()->show();
            list->SlotUpdateButtonStatus();
            if (state == 1) {
                TimeLapseFilter *filter = list->GetFilter();
                filter->GetFilterCheckbox(filter->GetLockedField())->setChecked(true);
                // Committing follows the tick so that the Locked condition is among the committed
                // ones when the bar's buttons are set below.
                filter->SlotUpdateCommittedParams();
                list->GetConditionBar()->show();
                // The count is that of RecPage, written out. No filtering takes place: the list
                // holds the same eight records as in state 0, archived or not.
                list->GetConditionBar()->SetResultNumber(8);
                filter->SetConditionButtons(list->GetConditionBar());
            }
        });
        box->addWidget(list);
        // States 0, 1 and 2 land in cells (0,0), (0,1) and (1,0), which leaves (1,1) for the
        // filter panel.
        grid->addLayout(box, state / 2, state % 2);
    }
    auto *holder = new QWidget(page);
    holder->setFixedSize(760, 520);
    auto *title = new QLabel(QStringLiteral("The filter panel, Locked and From ticked"), holder);
    title->setGeometry(0, 0, 400, 20);
    auto *button = new BorvFilterButton(holder);
    button->setGeometry(0, 24, 200, 28);
    auto *filter = new TimeLapseFilter(button, 0);
    filter->SetFollowAnchorWindow(false);
    // Once the panel is the holder's child, the later move to (0, 60) counts from the holder's
    // corner and puts it below the button, which ends at 52.
    filter->setParent(holder);
    // A zero delay puts this off until control is back in the event loop, when the page has been
    // assembled.
    QTimer::singleShot(0, holder, [filter] {
        filter->SlotShowHide();
        // The ids match the taskId values 91 and 92 of RecPage; its third task, 93, has no entry
        // here.
        filter->UpdateSource({{91, QStringLiteral("Build site")}, {92, QStringLiteral("Sunset")}});
        filter->SetCompCheckBoxCheck(filter->GetLockedField(), true);
        filter->SetCompCheckBoxCheck(filter->GetFromField(), true);
        // Moving comes last, so this position holds whatever the calls above did to the panel.
        filter->move(0, 60);
    });
    grid->addWidget(holder, 1, 1);
    return page;
}

}  // namespace TimeLapseSectionFile

// Each of these objects is constructed during static initialization and is given the address of
// its builder, not a built page. Within this file they are constructed in the order written.
static const GallerySection kTimeLapseRows(QStringLiteral("Time-lapse rows"), &TimeLapseSectionFile::TaskRows);
static const GallerySection kTimeLapsePages(QStringLiteral("Time-lapse pages"), &TimeLapseSectionFile::Pages);
static const GallerySection kTimeLapseLists(QStringLiteral("Time-lapse task lists"),
                                            &TimeLapseSectionFile::TaskLists);
static const GallerySection kTimeLapseRecLists(QStringLiteral("Time-lapse recordings"),
                                               &TimeLapseSectionFile::RecLists);
static const GallerySection kTimeLapseSteps(QStringLiteral("Time-lapse wizard steps"),
                                            &TimeLapseSectionFile::WizardSteps);
