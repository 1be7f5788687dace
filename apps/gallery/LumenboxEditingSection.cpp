// The apps gallery's decoder-device editing: the network search window while it searches (rows
// found so far: addable, already on the server, too old, locked, of a refused model, one needing
// a newer server; one locked row greyed with its icon), after the search with the rows sorted by
// address, with nothing found, and after a search whose polls all failed. No server answers in the
// gallery: each window is given its replies as they stand. The information form in add mode (new,
// and filled by a pick with a taken name and a bad address marked) and in editor mode.

#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/lumenbox/LmxSearchWindow.h"
#include "apps/lumenbox/LumenboxDefs.h"
#include "apps/lumenbox/LumenboxInfoForm.h"
#include "apps/lumenbox/LumenboxSystemForm.h"
#include "apps/lumenbox/LumenboxController.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/GlobalStore.h"
#include "widget/input/BorvComboBox.h"
#include "widget/input/BorvLineEdit.h"
#include "widget/itemview/BorvTable.h"

namespace LumenboxEditingSectionFile {

// Each record meets one rule set up in EditingPage. "Lobby wall" repeats the address and MAC of
// the device already listed, "Old stock" at 0.9.0-0050 is below the minimum 1.0.0-0100, and the
// last one wants 99.0.0-0001 from a server that says 9.0.0-0100. The addresses arrive unsorted,
// and .9 and .10 are both present because they change places between a numeric and a text sort.
const char *kFound = R"({"lmxList": [
  {"name": "Hall display", "ip": "127.0.0.61", "macAddr": "00:11:32:4C:10:01", "platform": "LMX100",
   "version": "3.0.0-2100"},
  {"name": "Meeting room", "ip": "127.0.0.62", "macAddr": "00:11:32:4C:10:02", "platform": "LMX300",
   "version": "3.1.0-2057", "dhcp": true},
  {"name": "Lobby wall", "ip": "127.0.0.41", "macAddr": "00:11:32:4C:00:01", "platform": "LMX100",
   "version": "3.0.0-1200"},
  {"name": "Old stock", "ip": "127.0.0.9", "macAddr": "00:11:32:4C:10:04", "platform": "LMX100",
   "version": "0.9.0-0050"},
  {"name": "Locked unit", "ip": "127.0.0.65", "macAddr": "00:11:32:4C:10:05", "platform": "LMX300",
   "version": "3.1.0-2100", "lock": true},
  {"name": "Legacy box", "ip": "127.0.0.10", "macAddr": "00:11:32:4C:10:06", "platform": "LMX010",
   "version": "1.0.0-0100"},
  {"name": "A found decoder device with a name far longer than its cell", "ip": "127.0.0.67",
   "macAddr": "00:11:32:4C:10:07", "platform": "LMX100", "version": "3.0.0-2100", "vtryMinVer": "99.0.0-0001"}
]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// The stage decides which replies a window receives. SEARCHING gets the found rows and no stop;
// SORTED gets the rows, the stop and then a sort; NONE_FOUND gets only the stop; FAILED gets one
// failed poll and the stop.
enum STAGE
{
    STAGE_SEARCHING,
    STAGE_SORTED,
    STAGE_NONE_FOUND,
    STAGE_FAILED,
};

// Drives one search window through its own reply handlers in the order a real search would: start,
// poll, stop. The controller is shared with the other windows, so nothing here may change its
// device list.
QWidget *Search(QWidget *parent, LumenboxController *controller, STAGE stage)
{
    auto *window = new LmxSearchWindow(controller);
    // Passing Qt::Widget with the parent embeds the window in the page; it is hidden by the change
    // of parent, hence the show() at the end.
    window->setParent(parent, Qt::Widget);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->TakeStartReply(true, Json::Value());
    // The ticks are the gallery's: none.
    window->GetPollTimer()->stop();
    // A timer left running would go on firing while the page is open and could alter a window that
    // has to stand still in its stage.
    window->GetStopTimer()->stop();
    if (stage == STAGE_SEARCHING || stage == STAGE_SORTED) {
        window->TakePollReply(true, Parse(kFound));
    }
    // The flag alone tells this poll from a good one; the value passed with it is null.
    if (stage == STAGE_FAILED) {
        window->TakePollReply(false, Json::Value());
    }
    if (stage != STAGE_SEARCHING) {
        window->TakeStopReply();
    }
    if (stage == STAGE_SORTED) {
        // The sort comes before the selection because selectRow() takes a position, not a device:
        // in arrival order row 1 would be "Meeting room". The update call then follows the new
        // selection.
        window->GetTable()->sortByColumn(LmxSearchWindow::COL_IP, Qt::AscendingOrder);
        window->GetTable()->selectRow(1);
        window->SlotUpdateUi();
    }
    window->show();
    return window;
}

// Mode 0 leaves the form as built for adding, mode 1 fills it from a search record as a pick does,
// and mode 2 loads an existing device from a model row.
QWidget *Form(QWidget *parent, LumenboxController *controller, int mode)
{
    auto *form = new LumenboxInfoForm(parent, controller);
    form->setFixedSize(640, 260);
    if (mode == 1) {
        // The name is the one device 1 already has in the controller's list, and 300 is above 255,
        // the highest value an IPv4 octet can have, so both fields have something to refuse.
        form->SlotFillLmxInfo(LumenboxReader::ReadSearchRecord(Parse(R"({"name": "Lobby wall", "ip": "192.0.2.300",
            "macAddr": "00:11:32:4C:10:01", "platform": "LMX100", "version": "3.0.0-2100"})")));
        // The result is dropped; the call is made after the fill for what the check does to the
        // fields.
        form->IsLocked();
    } else if (mode == 2) {
        // The form owns the model, so the row lives as long as the form does. A persistent index
        // turns invalid once its model is destroyed, which a local model would bring about on
        // return.
        auto *rows = new QStandardItemModel(form);
        auto *item = new QStandardItem;
        item->setData(1, LMX_ROLE_ID);
        item->setData(QStringLiteral("Lobby wall"), LMX_ROLE_NAME);
        item->setData(QStringLiteral("127.0.0.41"), LMX_ROLE_IP);
        item->setData(QStringLiteral("LMX100"), LMX_ROLE_PLATFORM);
        // The model takes ownership of the item here, so it is not deleted separately.
        rows->appendRow(item);
        form->InitData(QPersistentModelIndex(rows->index(0, 0)));
    }
    return form;
}

QWidget *System(QWidget *parent, LumenboxController *controller, bool manual)
{
    auto *form = new LumenboxSystemForm(parent, controller);
    form->setFixedSize(640, 420);
    if (manual) {
        form->InitByHiddenField({{QStringLiteral("ip"), QStringLiteral("192.0.2.255")},
                                 {QStringLiteral("mask"), QStringLiteral("255.255.255.0")},
                                 {QStringLiteral("gateway"), QStringLiteral("192.0.2.1")},
                                 {QStringLiteral("version"), QStringLiteral("3.0.0-2100")}});
        // Index -1 leaves the combo box with no choice. It has to follow the fill and precede the
        // check, so that the check meets both the bad address and the missing time zone.
        form->GetTimezoneCombo()->setCurrentIndex(-1);
        form->IsLocked();
    }
    return form;
}

// Takes no size, since the two forms fix their own and the search windows keep their natural one.
QWidget *Titled(const QString &title, QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

QWidget *EditingPage(QWidget *parent)
{
    // The store must exist before its global info is fetched, and the versions are set before any
    // window that compares against them is built.
    GlobalStore::InitGlobalStore();
    BorvGlobalInfo *info = GlobalStore::GetGlobalInfo();
    info->SetLMXApp100MinVersion(QStringLiteral("1.0.0-0100"));
    info->SetLMX300MinVersion(QStringLiteral("1.0.0-0100"));
    info->SetVntVersion(QStringLiteral("9.0.0-0100"));
    auto *page = new QWidget(parent);
    // One controller serves every window and form on the page, and as a child of the page it is
    // destroyed with it.
    auto *controller = new LumenboxController(page);
    // The device list goes in before the windows are made, so the search rows and the name check
    // already have "Lobby wall" to compare with.
    controller->TakeLmxListReply(true, Parse(R"({"LMX": [{"id": 1, "name": "Lobby wall", "ip": "127.0.0.41",
        "macAddr": "00:11:32:4C:00:01", "platform": "LMX100", "version": "3.0.0-1200", "status": 0}]})"));
    // The reply is an array of two answers: the zones on offer, then the current zone, whose
    // "Amsterdam" matches the value of the second zone and not its display text.
    controller->TakeTimezoneReply(true, Parse(R"([{"data": {"zonedata": [{"display": "(GMT+00:00) London",
        "value": "Europe/London"}, {"display": "(GMT+01:00) Amsterdam", "value": "Amsterdam"}]}},
        {"data": {"timezone": "Amsterdam"}}])"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(Titled(QStringLiteral("Searching: rows found so far, in arrival order"),
                           Search(page, controller, STAGE_SEARCHING)),
                    0, 0);
    grid->addWidget(Titled(QStringLiteral("Search ended: sorted by IP address, a refused row selected"),
                           Search(page, controller, STAGE_SORTED)),
                    0, 1);
    grid->addWidget(Titled(QStringLiteral("Search ended: nothing found"), Search(page, controller, STAGE_NONE_FOUND)),
                    1, 0);
    grid->addWidget(Titled(QStringLiteral("Search ended: every poll failed"), Search(page, controller, STAGE_FAILED)),
                    1, 1);
    grid->addWidget(Titled(QStringLiteral("Information form, add mode"), Form(page, controller, 0)), 2, 0);
    grid->addWidget(
        Titled(QStringLiteral("Information form after a pick: name taken, address refused"), Form(page, controller, 1)),
        2, 1);
    grid->addWidget(Titled(QStringLiteral("Information form, editor mode"), Form(page, controller, 2)), 3, 0);
    grid->addWidget(Titled(QStringLiteral("System form, DHCP"), System(page, controller, false)), 4, 0);
    grid->addWidget(
        Titled(QStringLiteral("System form, manual: a broadcast address, no time zone"), System(page, controller, true)),
        4, 1);
    return page;
}

}  // namespace LumenboxEditingSectionFile

// Holds a pointer to the page function; no store, controller or widget is touched until it is
// called.
static const GallerySection kLumenboxEditing(QStringLiteral("Decoder-device editing"),
                                             &LumenboxEditingSectionFile::EditingPage);
