// The apps gallery's speaker editor and broadcast windows: the edit window of a speaker paired
// with a camera, the add speaker wizard at its information step, its server step of a central
// host; broadcast rows of each kind (three unfolded, one whose group is gone); the broadcast edit
// window of a weekly task; its speakers page with two speakers, a server whole and a group; the
// devices windows of a group and of individual speakers, and of a group without members. The
// information page with invalid fields and with a connection test running, passed and failed;
// the advanced page with a gain list and time servers, with a gain range and a paired camera,
// with neither; the speaker search searching, with results, filtered and having found nothing.

#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/ipspeaker/IpSpeakerAddWizard.h"
#include "apps/ipspeaker/IpSpeakerBroadcastEditorWin.h"

#include "apps/ipspeaker/IpSpeakerBroadcastRules.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageDevice.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageInfo.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageMgr.h"
#include "apps/ipspeaker/IpSpeakerBroadcastPageSetting.h"
#include "widget/datetime/BorvDateField.h"
#include "apps/ipspeaker/IpSpeakerDevicesWin.h"
#include "apps/ipspeaker/IpSpeakerListEditorWin.h"
#include "apps/ipspeaker/IpSpeakerPageAdv.h"
#include "apps/ipspeaker/IpSpeakerPageInfo.h"
#include "apps/ipspeaker/IpSpeakerPageMgr.h"
#include "apps/ipspeaker/IpSpeakerSearchWin.h"
#include "apps/ipspeaker/IpSpeakerSearcher.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/filter/BorvFilterTextBar.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/tab/BorvTabWidget.h"
#include "apps/ipspeaker/IpSpeakerServerSelectPage.h"
#include "apps/ipspeaker/IpSpeakerBroadcastListDelegate.h"
#include "core/VTRYJson.h"
#include "store/BorvSrcList.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvMultiSelectListView.h"
#include "widget/testsupport/SrcTreeFixture.h"

namespace IpSpeakerEditorSectionFile {

// Fills the global store with made-up speakers and groups, then stacks editors, wizards, search
// windows and broadcast rows in one column, each put into a state a user could meet. The JSON
// constants stand in for server replies and refer to one another by id, so a changed id has to be
// followed through the others. Page drives everything: it fills the store first, has Editor,
// Search, Rows and a local lambda prepare the windows, and passes them to Cell, which embeds them
// under a caption. States that would need a server are reached by calling the reply handlers
// directly.
const char *kSpeakers = R"({"ipSpeakers": [
  {"id": 43, "name": "Lobby speaker", "ownerCrvId": 0, "status": 0},
  {"id": 44, "name": "Parking speaker", "ownerCrvId": 0, "status": 0},
  {"id": 45, "name": "dock speaker", "ownerCrvId": 0, "status": 0}]})";
// Group 53 takes its members 43 and 45 from kSpeakers, and group 54 exists but is empty. No group
// has id 77, which is what makes the target of the last task in kTasks a group that is gone.
const char *kGroups = R"({"ipSpeakerGrps": [
  {"id": 53, "name": "Front desk", "pairedCamId": 0, "grpIpSpeakers": [
    {"crvId": 0, "ipSpeakerId": 43, "ipSpeakerName": "Lobby speaker", "role": 1},
    {"crvId": 0, "ipSpeakerId": 45, "ipSpeakerName": "dock speaker", "role": 0}]},
  {"id": 54, "name": "Empty hall", "pairedCamId": 0, "grpIpSpeakers": []}]})";
// The same id as the first entry of kSpeakers, so speaker 44 counts as another speaker when its
// name is typed into this one's editor. The gain "5" is both an entry of the list in kListCap and
// inside the 1 to 10 range of kRangeCap.
const char *kSpeaker = R"({"id": 43, "name": "Lobby speaker", "ip": "127.0.0.43", "port": 81,
  "vendor": "Sonorix", "model": "SX-10", "audioCodec": 1, "userName": "admin", "password": "pw",
  "isPairedCamEnabled": true, "pairedCamId": 1, "liveviewAudioSource": 0, "isKeepOutputSetting": false,
  "audioOutGain": "5", "timeServer": ""})";
// Page picks these records by array position, not by id, so their order matters. weekly_day is a
// bit mask with Sunday as bit 0: 62 = 2+4+8+16+32 is Monday to Friday, and 65 = 1+64 is Sunday and
// Saturday. The last record points at pattern 99 and group 77, neither of which is defined here.
const char *kTasks = R"({"ipSpeakerBroadcast": [
  {"id": 1, "name": "Morning chime", "type": 0, "task_mode": 1, "times": 2, "weekly_day": 62,
   "weekly_time": "8:30", "audio_pattern_id": 4, "applied_target": 0, "device_ids": "43,44", "status": 1},
  {"id": 2, "name": "Evacuation drill", "type": 0, "task_mode": 0, "times": 3, "one_time_date": 1767300000,
   "audio_pattern_id": 1, "applied_target": 1, "device_ids": "53", "status": 0},
  {"id": 3, "name": "Opening hours", "type": 1, "times": 1, "audio_pattern_id": 2, "applied_target": 0,
   "device_ids": "45", "status": 1},
  {"id": 4, "name": "Weekend reminder", "type": 0, "task_mode": 1, "times": 1, "weekly_day": 65,
   "weekly_time": "18:0", "audio_pattern_id": 99, "applied_target": 1, "device_ids": "77", "status": 0}]})";

// Gives back a fresh value on each call, so a caller may alter its copy, as Search does with
// "alive", without affecting later uses of the same text.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Turns a top-level window into an embedded child with a caption. The content may arrive without a
// parent; from here on the cell owns it.
QWidget *Cell(QWidget *parent, const QString &title, QWidget *content, const QSize &size)
{
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    auto *caption = new QLabel(title, cell);
    caption->setStyleSheet(QStringLiteral("font-weight: bold; padding-top: 8px;"));
    column->addWidget(caption);
    // Closing an embedded window through its own buttons now hides it instead of deleting it, so
    // pointers that Page still holds are not left dangling by a close.
    content->setAttribute(Qt::WA_DeleteOnClose, false);
    // The Qt::Widget flag replaces the window flags, without which the content would stay a
    // separate window. setParent also hides the widget, hence the explicit show below.
    content->setParent(cell, Qt::Widget);
    content->setFixedSize(size);
    content->show();
    column->addWidget(content);
    return cell;
}

// Shows the four records of kTasks in a list view. The model and the delegate are children of the
// view, so they go when it goes.
QWidget *Rows(QWidget *parent)
{
    auto *view = new BorvMultiSelectListView(parent);
    auto *model = new QStandardItemModel(view);
    auto *delegate = new IpSpeakerBroadcastListDelegate(view);
    // As the broadcast tab shows them: the icons without a border.
    delegate->SetIconBorderVisible(false);
    view->setModel(model);
    view->SetItemDelegate(delegate);
    QList<IpSpeakerBroadcastTask> tasks;
    IpSpeakerBroadcastRules::ReadTasks(Parse(kTasks), &tasks);
    // Ids 1, 2 and 4 cover the first three tasks: Bell for the weekly one, Alarm for the drill,
    // Beep for the schedule. Pattern 99 of the fourth is deliberately not in the list.
    const QList<IpSpeakerAudioPattern> patterns = {{1, QStringLiteral("Alarm"), {}}, {2, QStringLiteral("Beep"), {}},
                                                   {4, QStringLiteral("Bell"), {}}};
    // The schedule plays from 08:00 to 10:00 on weekdays.
    const QString weekday =
        QString(16, QLatin1Char('0')) + QString(4, QLatin1Char('1')) + QString(28, QLatin1Char('0'));
    // One character per half hour, 48 per day and 7 × 48 = 336 in total, starting with Sunday. A
    // weekday is 16 zeros (up to 08:00), 4 ones (up to 10:00) and 28 zeros, which again makes 48.
    // The first and last blocks leave Sunday and Saturday silent.
    const QString schedule = QString(48, QLatin1Char('0')) + weekday.repeated(5) + QString(48, QLatin1Char('0'));
    // Iterates by value, so the schedule set below lands in the copy that fills the row and not in
    // the list.
    for (IpSpeakerBroadcastTask task : tasks) {
        // Type 1 is the schedule task. Its record in kTasks carries no schedule string, so it is
        // supplied here.
        if (task.type == 1) {
            task.schedule = schedule;
        }
        auto *item = new QStandardItem;
        IpSpeakerBroadcastRules::FillItem(item, task, IpSpeakerBroadcastRules::TargetText(task),
                                          IpSpeakerBroadcastRules::PatternName(patterns, task.audioPatternId));
        // Unfolded: the weekly task, the disabled one-time task and the schedule.
        item->setData(task.id != 4, IPSPK_BC_ROLE_EXPANDED);
        model->appendRow(item);
    }
    return view;
}

const char *kListCap = R"({"audioList": 31, "defAudio": 4, "audioOut": {"gainList": [{"gain": "1"}, {"gain": "3"},
  {"gain": "5"}, {"gain": "7"}]}, "ntpServerList": [{"ntpServer": "disable"}, {"ntpServer": "ntp.local"}]})";
// Has a range where kListCap has a list, and no time servers, so the advanced page is shown its
// other form of gain setting.
const char *kRangeCap = R"({"audioList": 26, "audioOut": {"gainRangeMin": 1, "gainRangeMax": 10}})";
// Search overwrites "alive", so its value here does not matter. The rows vary on purpose: the
// addresses are out of order, one port is 0, and one entry has a host name and no MAC address. Two
// of the four come from Acoustra, the vendor the filtered window looks for.
const char *kFound = R"({"alive": true, "ipSpeakers": [
  {"ip": "127.0.0.92", "vendor": "Sonorix", "model": "SX-10", "port": 80, "mac": "00:11:32:5a:00:92"},
  {"ip": "127.0.0.101", "vendor": "Acoustra", "model": "AC-4", "port": 8080, "mac": "00:11:32:5a:01:01"},
  {"ip": "127.0.0.93", "vendor": "Sonorix", "model": "SX-20", "port": 0, "mac": "00:11:32:5a:00:93"},
  {"ip": "speaker-lobby.local", "vendor": "Acoustra", "model": "AC-2", "port": 8080}]})";

// An edit window whose pages took the capabilities given, on the tab given.
IpSpeakerListEditorWin *Editor(const char *speaker, const char *cap, int tab)
{
    auto *window = new IpSpeakerListEditorWin(Parse(speaker), 0, QStringLiteral("Lobby speaker"));
    IpSpeakerPageMgr *mgr = window->GetPageMgr();
    // Both pages take the capabilities before CommitChange, so the commit comes after whatever
    // they altered in the fields.
    mgr->GetBuiltInfoPage()->UpdateCap(Parse(cap));
    mgr->GetBuiltAdvPage()->UpdateCap(Parse(cap));
    mgr->CommitChange();
    // Tab 0 is the information page and tab 1 the advanced page, as the callers' captions show.
    window->GetTabs()->setCurrentIndex(tab);
    return window;
}

// A search window whose searcher holds a request of its own (nothing goes out), with the rows
// given; searching or ended.
IpSpeakerSearchWin *Search(IpSpeakerPageMgr *mgr, const char *found, bool ended, const QString &filter)
{
    auto *window = new IpSpeakerSearchWin(mgr);
    IpSpeakerSearcher *searcher = window->GetSearcher();
    // Whatever search is already under way is dropped before the sender is swapped. The stub
    // sender must be in place before SlotRefresh, because that is the call meant to start the
    // search that gets the made-up request id 1.
    searcher->AbortSearch();
    searcher->SetSender([](const char *, const Json::Value &) { return 1; }, [](int) {});
    window->SlotRefresh();
    // Plays the reply to the start request, which carries the pid, before the reply with the
    // results, in the order a real search would receive them.
    searcher->SaveSearchBack(true, Parse(R"({"pid": 1})"), Json::Value(), {});
    Json::Value reply = Parse(found);
    // "alive" decides the state shown: true leaves the window searching with the rows found so
    // far, false ends the search. For the empty reply, which has no such member, this adds it.
    reply["alive"] = !ended;
    searcher->InfoGetBack(true, reply, Json::Value(), {});
    // The filter text is set last, when the rows it applies to have already been delivered.
    window->GetFilterBar()->setText(filter);
    return window;
}

QWidget *Page(QWidget *parent)
{
    // The store is set up and filled before any window is created. The devices windows and the
    // broadcast rows are given bare ids such as "53", so the names have to be there to look up.
    GlobalStore::InitGlobalStore();
    SrcTreeFixture::FillSmall(false);
    BorvSrcList *sources = GlobalStore::GetSrcList();
    sources->UpdateIpSpeakerList(Parse(kSpeakers), true);
    sources->UpdateIpSpeakerGrpList(Parse(kGroups), true);

    auto *page = new QWidget(parent);
    auto *column = new QVBoxLayout(page);
    // This window is not given capabilities, unlike those made by Editor.
    column->addWidget(Cell(page, QStringLiteral("Edit Speaker: a speaker paired with a camera"),
                           new IpSpeakerListEditorWin(Parse(kSpeaker), 0, QStringLiteral("Lobby speaker")),
                           QSize(750, 475)));
    column->addWidget(Cell(page, QStringLiteral("Add Speaker Wizard: the information step"),
                           new IpSpeakerAddWizard(Json::Value()), QSize(750, 520)));
    IpSpeakerListEditorWin *invalid = Editor(kSpeaker, kListCap, 0);
    IpSpeakerPageInfo *info = invalid->GetPageMgr()->GetBuiltInfoPage();
    // The name belongs to speaker 44 in the store while the window edits speaker 43, which makes
    // it a duplicate. Both fields are set before the one validation call, so a single pass marks
    // both.
    info->GetNameEdit()->setText(QStringLiteral("Parking speaker"));
    info->GetPortEdit()->setText(QStringLiteral("0"));
    info->ValidateLineEdit();
    column->addWidget(Cell(page, QStringLiteral("Information: a name taken and port 0"), invalid, QSize(750, 475)));
    IpSpeakerListEditorWin *testing = Editor(kSpeaker, kListCap, 0);
    // No result is delivered afterwards, so the page is left in its running state.
    testing->GetPageMgr()->GetBuiltInfoPage()->SlotTestConnect();
    column->addWidget(Cell(page, QStringLiteral("Information: a connection test running"), testing, QSize(750, 475)));
    for (bool passed : {true, false}) {
        IpSpeakerListEditorWin *tested = Editor(kSpeaker, kListCap, 0);
        // The result is handed in without a test having been started, which shows the outcome at
        // once and needs no connection.
        tested->GetPageMgr()->GetBuiltInfoPage()->SlotTestConnectDone(passed);
        column->addWidget(Cell(page, passed ? QStringLiteral("Information: the test passed")
                                            : QStringLiteral("Information: the test failed"),
                               tested, QSize(750, 475)));
    }
    IpSpeakerListEditorWin *listed = Editor(kSpeaker, kListCap, 1);
    listed->GetPageMgr()->GetBuiltAdvPage()->GetKeepBox()->setChecked(false);
    column->addWidget(Cell(page, QStringLiteral("Advanced: a gain list and time servers"), listed, QSize(750, 475)));
    column->addWidget(Cell(page, QStringLiteral("Advanced: a gain range, a paired camera"),
                           Editor(kSpeaker, kRangeCap, 1), QSize(750, 475)));
    // The capabilities contain neither audioOut nor ntpServerList, and the speaker record has no
    // paired camera and keeps its output setting.
    column->addWidget(Cell(page, QStringLiteral("Advanced: a model with neither, the setting kept"),
                           Editor(R"({"id": 43, "name": "Lobby speaker", "isKeepOutputSetting": true})",
                                  R"({"audioList": 8})", 1),
                           QSize(750, 475)));
    // The search windows below borrow the page manager of the editor with the invalid fields, so
    // that editor has to exist as long as they use it.
    IpSpeakerPageMgr *mgr = invalid->GetPageMgr();
    column->addWidget(Cell(page, QStringLiteral("Speaker search: searching"), Search(mgr, kFound, false, QString()),
                           QSize(850, 550)));
    column->addWidget(Cell(page, QStringLiteral("Speaker search: ended, filtered by \"acoustra\""),
                           Search(mgr, kFound, true, QStringLiteral("acoustra")), QSize(850, 550)));
    column->addWidget(Cell(page, QStringLiteral("Speaker search: nothing found"),
                           Search(mgr, R"({"ipSpeakers": []})", true, QString()), QSize(850, 550)));
    column->addWidget(Cell(page, QStringLiteral("The server step (a central host)"),
                           new IpSpeakerServerSelectPage(nullptr), QSize(700, 300)));
    column->addWidget(Cell(page, QStringLiteral("Broadcast rows: weekly, once to a group (disabled) and a schedule "
                                                "unfolded; a group and a pattern that are gone"),
                           Rows(page), QSize(900, 760)));
    // Copies the first record out of a temporary parse result, which is gone at the end of the
    // statement.
    Json::Value weekly = Parse(kTasks)["ipSpeakerBroadcast"][0];
    column->addWidget(Cell(page, QStringLiteral("Edit Broadcast: a weekly task to two speakers"),
                           new IpSpeakerBroadcastEditorWin(weekly, QStringLiteral("Morning chime")), QSize(900, 600)));
    // The broadcast editor's pages: a tab shown, its fields as a user left them.
    auto broadcast = [&](int task, int tab, const QString &title, const std::function<void(IpSpeakerBroadcastPageMgr *)> &edit) {
        // task is a position in kTasks, so 0 is the weekday task, 1 the one-time group task, 2 the
        // schedule and 3 the weekend task. The lambda captures by reference, which works because
        // it is called only while Page runs.
        const Json::Value record = Parse(kTasks)["ipSpeakerBroadcast"][task];
        auto *editor = new IpSpeakerBroadcastEditorWin(record, QString::fromStdString(record["name"].asString()));
        editor->GetTabs()->setCurrentIndex(tab);
        // A nullptr argument becomes an empty std::function, and calling that would throw, hence
        // the test.
        if (edit) {
            edit(editor->GetPageMgr());
        }
        column->addWidget(Cell(page, title, editor, QSize(900, 600)));
    };
    broadcast(1, 0, QStringLiteral("Information: once, to a group (the group note)"), nullptr);
    broadcast(0, 0, QStringLiteral("Information: the name emptied"), [](IpSpeakerBroadcastPageMgr *mgr) {
        mgr->GetBuiltInfoPage()->GetNameEdit()->setText(QString());
        mgr->GetBuiltInfoPage()->ValidateLineEdit();
    });
    broadcast(1, 1, QStringLiteral("Settings: once, a date out of range and 101 times"), [](IpSpeakerBroadcastPageMgr *mgr) {
        IpSpeakerBroadcastPageSetting *setting = mgr->GetBuiltSettingPage();
        // Uses the one-time task, since a date applies to that kind. Validation follows once both
        // the date and the count are set.
        setting->GetDateField()->SetDate(QDate(2200, 1, 1));
        setting->GetTimesEdit()->setText(QStringLiteral("101"));
        setting->ValidateLineEdit();
    });
    broadcast(0, 1, QStringLiteral("Settings: weekly on weekdays"), nullptr);
    broadcast(3, 1, QStringLiteral("Settings: weekly at the weekend"), nullptr);
    broadcast(2, 1, QStringLiteral("Settings: a schedule"), nullptr);
    broadcast(0, 2, QStringLiteral("Devices: two speakers checked"), nullptr);
    broadcast(2, 2, QStringLiteral("Devices: the host's \"All speakers\" ticked"), [](IpSpeakerBroadcastPageMgr *mgr) {
        // Ticks the entry with id "0", the "All speakers" one of the caption, on top of a task
        // that names speaker 45. No speaker in kSpeakers has the id 0.
        mgr->GetBuiltDevicePage()->SetSpeakerChecked(QString(), QStringLiteral("0"));
    });
    broadcast(1, 2, QStringLiteral("Devices: a speaker group"), nullptr);
    column->addWidget(Cell(page, QStringLiteral("Corresponding Speakers: a group"),
                           new IpSpeakerDevicesWin(IPSPEAKER_BROADCAST_TARGET_GROUP, QStringLiteral("53")),
                           QSize(420, 360)));
    // 44 and 45 are in the store and 99 is not, so one listed id has no speaker to match.
    column->addWidget(Cell(page, QStringLiteral("Corresponding Speakers: individual speakers, one gone"),
                           new IpSpeakerDevicesWin(IPSPEAKER_BROADCAST_TARGET_SPEAKERS, QStringLiteral("44,99,45")),
                           QSize(420, 360)));
    // Group 54 is in the store with an empty member list, a different case from group 77, which is
    // not there at all.
    column->addWidget(Cell(page, QStringLiteral("Corresponding Speakers: a group without members"),
                           new IpSpeakerDevicesWin(IPSPEAKER_BROADCAST_TARGET_GROUP, QStringLiteral("54")),
                           QSize(420, 360)));
    // Takes up spare height, so the cells stay packed at the top instead of spreading out.
    column->addStretch(1);
    return page;
}

}  // namespace IpSpeakerEditorSectionFile

// Passes the address of Page, so the store is not touched until the gallery calls it.
static const GallerySection kIpSpeakerEditors(QStringLiteral("IP speaker editors and broadcasts"),
                                              &IpSpeakerEditorSectionFile::Page);
