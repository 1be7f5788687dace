// The apps gallery's archiving task pages: the storage, recording and advanced pages of a new
// task and of a stored scheduled and one-time task, with invalid fields checked; the cameras page
// with deleted cameras and with "All Cameras" ticked; both texts of the source replacement
// question; the bandwidth window clean and masked (a deleted task); the source server search
// window searching, with rows of the host's version and of another sorted by address, and with
// its hint.

#include <QGridLayout>
#include <QLabel>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/archiving/ArchivingAdvPage.h"
#include "apps/archiving/ArchivingCamerasPage.h"
#include "apps/archiving/ArchivingGeneralPage.h"
#include "apps/archiving/ArchivingPageMgr.h"
#include "apps/archiving/ArchivingRecordingPage.h"
#include "apps/archiving/ArchivingSearchWin.h"
#include "apps/archiving/ArchivingStoragePage.h"
#include "apps/archiving/BandwidthControlApp.h"
#include "apps/archiving/SerialChangedConfirmWin.h"
#include "core/VTRYJson.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "strings/StrTable.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvWordWrapCheckBox.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/window/BorvBaseWindow.h"

namespace ArchivingPagesSectionFile {

// 901 is the scheduled task, 902 the one-time task with all cameras, and 903 the deleted one for
// the masked bandwidth window. The day limit is a string in 901 ("45") and a number in 902 (30),
// so the pages meet both forms.
const char *const kTasks[] = {
    R"({"id":901,"name":"Scheduled pull","type":3,"status":0,"enabled":true,"storageAvailable":true,"hostname":"10.0.8.20","port":5001,"storagePath":"/volume1/wardex","blCustomFolder":true,"customFolder":"Yard","dayLimit":"45","blLimitBySize":true,"sizeLimitGB":"200","blRotateFile":false,"recStartTm":0,"recEndTm":0,"recMode":"2,5","blUseRecDet":true,"blSrcRecNoOverlap":true,"camIds":"1,7","cameras":[{"id":1,"newName":"Gate","ip":"10.0.8.31"},{"id":7,"newName":"Yard","ip":"10.0.8.77"}],"bandwidthLimit1":2048,"bandwidthLimit2":512,"bwSchedule":"111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333111111111111111122222222222222222222333333333333"})",
    R"({"id":902,"name":"One-time copy","type":2,"execTime":1767225600,"status":2,"enabled":true,"storageAvailable":true,"hostname":"10.0.8.21","port":5000,"storagePath":"/volume2/archive","dayLimit":30,"recStartTm":1764547200,"recEndTm":1767225599,"recMode":"1","blAllCam":true,"camIds":"","cameras":[{"id":1,"newName":"Gate"}]})",
    R"({"id":903,"name":"Removed task","type":3,"status":0,"enabled":true,"deleted":true,"storageAvailable":true,"bandwidthLimit1":100,"bandwidthLimit2":50})",
};

// A camera list as the source server would send it, made to differ from task 901, whose cameras
// are 1 and 7. Camera 1 is in both, 7 is missing here and so shows as deleted, and 2 and 4 are
// known to the source only. Camera 2 has no volume space, which shows a row without that value.
const char kSource[] = R"({"data":{"cameras":[
    {"id":1,"newName":"Gate","vendor":"Korvix","ip":"10.0.8.31","volumeSpace":"12.4"},
    {"id":2,"newName":"Dock","vendor":"Korvix","ip":"10.0.8.32"},
    {"id":4,"newName":"Porch","vendor":"Netatmo","ip":"192.168.9.4","volumeSpace":"3.5"}]}})";

// Turns one of the literals above into a value, for a single task as well as for the whole camera
// list in kSource.
Json::Value Record(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Adds the three tasks without a reset, so tasks from other sections may stay in the shared store.
// That does not matter here: the pages and windows ask for their task by id, and 901 to 903 are
// not used by the other archiving sections. Both page functions call this, so either can be opened
// first.
void Store()
{
    GlobalStore::InitGlobalStore();
    BorvArchivingInfo *store = GlobalStore::GetArchInfo();
    for (const char *text : kTasks)
        store->UpdateTask(Record(text));
}

// Makes a titled window that sits in the page like any other widget. Callers count in logical
// rows, and each takes two grid rows: the label goes in row * 2 and the window below it, so row 3
// uses grid rows 6 and 7. Returns the window still empty for the caller to fill.
BorvBaseWindow *Frame(QWidget *parent, QGridLayout *grid, int row, int column, const QString &label, QSize size)
{
    grid->addWidget(new QLabel(label, parent), row * 2, column, Qt::AlignBottom);
    auto *window = new BorvBaseWindow(WINDOW_MARGIN_NORMAL, nullptr);
    // Setting the parent drops the window type, so the frame becomes a child that the grid can
    // place. It also hides the widget, which is why it is made visible at the end.
    window->setParent(parent);
    window->SetTitle(QStringLiteral("Archiving"));
    window->setFixedSize(size);
    // As the editor does, the frame grows to what its page needs.
    window->KeepContentWhole();
    grid->addWidget(window, row * 2 + 1, column, Qt::AlignTop);
    window->setVisible(true);
    return window;
}

// One task's three pages side by side: storage, recording, advanced.
void TaskRow(QWidget *page, QGridLayout *grid, int row, int taskId, const QString &what, bool invalid)
{
    // Takes the general page, which this section does not show. The manager still gets it made,
    // before any task is imported, but under a parent that stays hidden.
    auto *holder = new QWidget(page);
    holder->hide();
    auto *mgr = new ArchivingPageMgr(holder, taskId);
    mgr->GetGeneralPage(holder);
    // -1 means a new task: there is nothing in the store to import, and the pages keep the values
    // they start with. Any other id must have been stored by Store() first.
    if (taskId != -1)
        mgr->ImportAllPage(taskId);
    const QSize size(660, 440);
    // The frame has to exist before its page, because the page is created with the frame's content
    // widget as parent and then added to that frame. The other two pages follow the same steps.
    BorvBaseWindow *storage = Frame(page, grid, row, 0, what + QStringLiteral(": storage"), size);
    ArchivingStoragePage *storagePage = mgr->GetStoragePage(storage->GetContent());
    storage->AddContent(storagePage);
    BorvBaseWindow *recording = Frame(page, grid, row, 1, what + QStringLiteral(": recording"), size);
    recording->AddContent(mgr->GetRecordingPage(recording->GetContent()));
    BorvBaseWindow *advanced = Frame(page, grid, row, 2, what + QStringLiteral(": advanced"), size);
    advanced->AddContent(mgr->GetAdvancePage(advanced->GetContent()));
    // The custom folder is switched on first and its slot run by hand, so that the folder field is
    // in use before it is emptied. IsLocked() comes last, when the empty folder and the 0 days are
    // both in place; it is called for the check it makes on the page, and its result is not
    // needed.
    if (invalid) {
        storagePage->GetCustomCheck()->SetChecked(true);
        storagePage->SlotUpdateCustomPath();
        storagePage->GetFolderEdit()->setText(QString());
        storagePage->GetDaysEdit()->setText(QStringLiteral("0"));
        storagePage->IsLocked();
    }
}

// One row of three windows for each case. Rows 1 and 3 both show task 901, but each TaskRow()
// makes its own manager and pages, so the bad values typed into row 3 do not appear in row 1.
QWidget *TaskPages(QWidget *parent)
{
    Store();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    TaskRow(page, grid, 0, -1, QStringLiteral("New task"), false);
    TaskRow(page, grid, 1, 901, QStringLiteral("Scheduled, edited"), false);
    TaskRow(page, grid, 2, 902, QStringLiteral("One-time, edited"), false);
    TaskRow(page, grid, 3, 901, QStringLiteral("Invalid: empty custom folder, 0 days"), true);
    // The four task rows fill grid rows 0 to 7, so 8 is the first empty one and takes the spare
    // height.
    grid->setRowStretch(8, 1);
    return page;
}

// Three bands of two columns: the cameras pages in grid rows 0 and 1, the confirm windows in 2 and
// 3, the bandwidth windows in 4 and 5. Each band keeps a label above its window, and row 6 takes
// the spare height.
QWidget *CamerasAndWindows(QWidget *parent)
{
    Store();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    const QSize size(700, 360);
    for (int column = 0; column < 2; ++column) {
        const bool all = column == 1;
        BorvBaseWindow *frame = Frame(page, grid, 0, column,
                                      all ? QStringLiteral("Cameras, \"All Cameras\" ticked")
                                          : QStringLiteral("Cameras, one gone from the source (deleted)"),
                                      size);
        // The manager's other pages stay in a hidden holder.
        auto *holder = new QWidget(page);
        holder->hide();
        // Both columns show the same task 901, each with its own manager, so ticking "All Cameras"
        // in the second leaves the first alone.
        auto *mgr = new ArchivingPageMgr(holder, 901);
        ArchivingCamerasPage *cameras = mgr->GetCamerasPage(frame->GetContent());
        frame->AddContent(cameras);
        // The task comes first and the source's list after it, so the list can be matched with the
        // cameras the task already has. ListCam() is called directly with a successful answer, in
        // place of a reply from a server.
        mgr->ImportAllPage(901);
        cameras->ListCam(true, Record(kSource));
        // Row 0 is the "All Cameras" row. It is ticked only after ListCam() has filled the list.
        if (all)
            cameras->SetRowChecked(0, true);
    }
    for (int column = 0; column < 2; ++column) {
        grid->addWidget(new QLabel(column == 0 ? QStringLiteral("Replaced source, archiving proceeds")
                                               : QStringLiteral("Replaced source, archiving restarts"),
                                   page),
                        2, column, Qt::AlignBottom);
        // The second argument picks the text of the question: true in the left column for
        // archiving that proceeds, false in the right for archiving that restarts.
        auto *confirm = new SerialChangedConfirmWin(901, column == 0);
        // Without this, closing the window would delete it and leave a hole in the page.
        confirm->setAttribute(Qt::WA_DeleteOnClose, false);
        confirm->setParent(page);
        grid->addWidget(confirm, 3, column, Qt::AlignTop);
        confirm->setVisible(true);
    }
    for (int column = 0; column < 2; ++column) {
        const bool masked = column == 1;
        grid->addWidget(new QLabel(masked ? QStringLiteral("Bandwidth window, deleted task (masked)")
                                          : QStringLiteral("Bandwidth window"),
                                   page),
                        4, column, Qt::AlignBottom);
        // The window is placed in the page before InitData() loads the task. 903 carries the
        // deleted flag and gives the masked state, 901 the ordinary one with limits of 2048 and
        // 512.
        auto *app = new BandwidthControlApp(0, nullptr);
        app->setParent(page);
        app->InitData(masked ? 903 : 901);
        grid->addWidget(app, 5, column, Qt::AlignTop);
        app->setVisible(true);
    }
    grid->setRowStretch(6, 1);
    return page;
}

// Model and port are the same for every server, so rows differ only in name, address and version.
CrvRecord Found(const char *name, const char *ip, const char *version)
{
    CrvRecord record;
    record.name = QString::fromUtf8(name);
    record.ip = QString::fromUtf8(ip);
    record.version = QString::fromUtf8(version);
    record.crvModel = QStringLiteral("CRV-920");
    record.port = 5000;
    return record;
}

// A search window over the page with the found servers; the gallery has no host to search.
ArchivingSearchWin *SearchWindow(QWidget *page, QGridLayout *grid, int column, const QString &label)
{
    // One string serves as the host's version and as that of three of the four servers, so they
    // match exactly whatever it is, and only "Old NVR" counts as another version. The version is
    // written to the shared store and stays there after the page is built.
    const char kHost[] = "9.0.0-1000";
    GlobalStore::GetGlobalInfo()->SetVntVersion(QString::fromLatin1(kHost));
    grid->addWidget(new QLabel(label, page), 0, column, Qt::AlignBottom);
    auto *win = new ArchivingSearchWin(nullptr);
    // Drops any search the new window has under way, so that the table holds just the rows added
    // below.
    win->GetTable()->AbortSearch();
    // The window is turned into a child of the page: it must not delete itself when closed, and
    // the plain widget flag takes away its own frame. Changing parent and flags hides it, hence
    // the show() at the end.
    win->setAttribute(Qt::WA_DeleteOnClose, false);
    win->setParent(page);
    win->setWindowFlags(Qt::Widget);
    win->setFixedSize(640, 420);
    ArchivingSearchTable *table = win->GetTable();
    // Added out of order on purpose: the first three addresses end in 11, 9 and 10. Sorted as
    // numbers they run 9, 10, 11, while sorted as text they would run 10, 11, 9, so the sorted
    // window shows which way the table compares. The markup in the third name shows whether names
    // are drawn as plain text.
    table->SlotAddRow(Found("Lab NVR", "10.0.8.11", kHost));
    table->SlotAddRow(Found("Yard NVR", "10.0.8.9", kHost));
    table->SlotAddRow(Found("Old NVR <b>bold</b>", "10.0.8.10", "8.2.9-900"));
    table->SlotAddRow(Found("Lobby NVR", "192.168.10.31", kHost));
    grid->addWidget(win, 1, column, Qt::AlignTop);
    win->show();
    return win;
}

// Three windows with the same four servers, each then put in its own state. Only the global store
// is needed here; no archiving task is stored.
QWidget *Search(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // The loading slot below is called by name through the meta-object system, so renaming it
    // would fail at run time and not in the compiler. The call runs at once, because the window
    // lives in this thread.
    ArchivingSearchWin *searching =
        SearchWindow(page, grid, 0, QStringLiteral("Searching, rows found so far"));
    // The state of a running search: the status shown and "Search" off.
    QMetaObject::invokeMethod(searching, "SlotShowLoading",
                              Q_ARG(QString, StrTable::LoadStr(StrTable::cms_searching)), Q_ARG(int, 0));
    searching->GetButton(BOTTOM_BTN_SEARCH)->setEnabled(false);
    ArchivingSearchWin *sorted =
        SearchWindow(page, grid, 1,
                     QStringLiteral("Both versions, sorted by address (another version greyed), one chosen"));
    // Sorting comes before selecting, so row 1 is the second row as the viewer sees it. The OK
    // button is then updated by hand for that choice.
    sorted->GetTable()->sortByColumn(ArchivingSearchTable::COLUMN_IP, Qt::AscendingOrder);
    sorted->GetTable()->selectRow(1);
    sorted->SlotUpdateOkButton();
    ArchivingSearchWin *hint =
        SearchWindow(page, grid, 2, QStringLiteral("A filter matching nothing: the hint"));
    // The rows stay in the table and the filter hides them all, which is a different case from a
    // search that found nothing.
    hint->GetFilter()->setText(QStringLiteral("no such server"));
    // Windows take up columns 0 to 2 and grid rows 0 and 1; the empty row and column after them
    // take the spare room.
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    return page;
}

}  // namespace ArchivingPagesSectionFile

// The three sections below each prepare the stores they need when their page is built, so none
// depends on another having been opened.
static const GallerySection kArchivingPages(QStringLiteral("Archiving task pages"),
                                            &ArchivingPagesSectionFile::TaskPages);
static const GallerySection kArchivingWindows(QStringLiteral("Archiving cameras and windows"),
                                              &ArchivingPagesSectionFile::CamerasAndWindows);
static const GallerySection kArchivingSearch(QStringLiteral("Archiving search"),
                                             &ArchivingPagesSectionFile::Search);
