// The apps gallery's I/O module list: a row in every status a module shows (normal, disconnected,
// disabled, unrecognized, activating, server disconnected, migrating, others, stopping, and one
// without a name), the first two expanded with their port tables (active and inactive inputs and
// outputs, a port of an unknown type) and one expanded without ports; the same list by brand; and
// the empty list with the add link (operation 22) and without it. The editor's pages: the device
// page of a listed module and one with an invalid address and a taken name, port rows of each
// type and state (an input active and inactive, an output open and triggered, a kept port), and
// the time server page with the model's servers. The LAN search window searching with results,
// ended with a row selected, ended with nothing found, and stopped at its time limit; the
// camera pairing page with a port paired, one off and one whose camera is not listed. The add
// wizard's steps: the owning server with a recording server chosen, the device of a new module
// (the default brand and its model's account), its ports, their cameras and the time server.

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/camera/picker/ServerTable.h"
#include "apps/iomodule/IOModuleAdvSetting.h"
#include "apps/iomodule/IOModuleAdvSettingPage.h"
#include "apps/iomodule/IOModuleDeviceInfoPage.h"
#include "apps/iomodule/IOModulePairSettingPage.h"
#include "apps/iomodule/IOModulePortSettingPage.h"
#include "apps/iomodule/IOModuleServerSelectPage.h"
#include "apps/iomodule/IOModuleDefs.h"
#include "apps/iomodule/IOModuleDeviceInfo.h"
#include "apps/iomodule/IOModuleGlobalInfo.h"
#include "apps/iomodule/IOModulePortSetting.h"
#include "widget/input/BorvLineEdit.h"
#include "apps/iomodule/IOModuleListWidget.h"
#include "apps/iomodule/IOModulePairSetting.h"
#include "apps/iomodule/IoModulePairFieldSet.h"
#include "apps/iomodule/IOModuleSearchWindow.h"
#include "store/BorvSrcList.h"
#include "widget/itemview/BorvTable.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvSessionData.h"
#include "store/GlobalStore.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace IOModuleSectionFile {

// Shared by the list, editor and wizard pages, so a change here shows in each of them. Ids 1 to 3
// are looked up by number: 1 has four ports, 2 has two (one of io_type 5) and 3 has an empty
// io_list. The name "Yard IO" of module 3 is used again in EditorPage as the taken name. Several
// modules have no io_list key at all, which is a different input from the empty list of module 3.
const char *kModules = R"({"modules": [
  {"id": 1, "enabled": true, "name": "Lobby IO", "vendor": "Korvix", "model": "IO-8", "hostname": "10.2.0.21",
   "port": 502, "owner_crv_id": 0, "status": 1, "io_list": [
     {"name": "Door contact", "io_type": 3, "current_state": 1}, {"name": "Window", "io_type": 3, "current_state": 0},
     {"name": "Siren", "io_type": 1, "trigger_state": true}, {"name": "Lamp", "io_type": 1}]},
  {"id": 2, "enabled": true, "name": "Dock IO", "vendor": "Korvix", "model": "IO-4", "hostname": "10.2.0.22",
   "port": 502, "owner_crv_id": 3, "status": 3, "io_list": [{"name": "Gate", "io_type": 3}, {"name": "Spare", "io_type": 5}]},
  {"id": 3, "enabled": false, "name": "Yard IO", "vendor": "Zentro", "model": "ZX-2", "hostname": "10.2.0.10", "port": 80,
   "status": 7, "io_list": []},
  {"id": 4, "enabled": true, "name": "Old IO", "vendor": "unrecognized", "model": "", "hostname": "0.0.0.0", "port": 0,
   "status": 8},
  {"id": 5, "enabled": true, "name": "Roof IO", "vendor": "Acme", "model": "A-1", "hostname": "ioroof.local", "port": 80,
   "status": 9, "io_list": [{"name": "Out", "io_type": 1}]},
  {"id": 6, "enabled": true, "name": "Branch IO", "vendor": "Acme", "model": "A-1", "hostname": "10.4.0.6", "port": 80,
   "owner_crv_id": 5, "status": 10},
  {"id": 7, "enabled": true, "name": "Lift IO", "vendor": "Acme", "model": "A-1", "hostname": "10.2.0.29", "port": 80,
   "status": 11},
  {"id": 8, "enabled": true, "name": "Hall IO", "vendor": "Acme", "model": "A-2", "hostname": "10.2.0.30", "port": 80,
   "status": 12},
  {"id": 9, "enabled": true, "name": "Stair IO", "vendor": "Zentro", "model": "Z-0", "hostname": "10.2.0.28", "port": 80,
   "status": 14},
  {"id": 10, "enabled": true, "name": "", "vendor": "Acme", "model": "A-1", "hostname": "10.2.0.31", "port": 80,
   "status": 1}]})";

// Does not look at whether the text could be parsed, so callers must pass well-formed JSON. The
// pages use it to turn literals into the answers they hand to the callbacks.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Writes the user into the shared store, where it stays until the next call, so it has to run
// before the widgets that are to see it. In the operations text '0' allows and '1' denies, by
// position counted from 0. SetUser(false) gives privilege 2 and 22 zeros, a '1' and 17 more zeros:
// just operation 22 is denied.
void SetUser(bool addDel)
{
    // The text must be at least 23 characters long for position 22 to exist; 40 leaves room.
    QString operations(40, QLatin1Char('0'));
    operations[22] = addDel ? QLatin1Char('0') : QLatin1Char('1');
    GlobalStore::GetGlobalInfo()->SetUserPriv(addDel ? 1 : 2);
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), operations);
}

// The fixed size keeps the layout from stretching or squeezing the content, and the stretch below
// it takes what height is left. The returned box has no parent until the caller puts it into a
// layout.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLabel(title));
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// A list shown with the reply as it stands: no server answers in the gallery.
IOModuleListWidget *List(const Json::Value &reply, bool addDel)
{
    // Comes before the list is made, so that the list is built for the right user. The setting is
    // not taken back on return: whoever calls with addDel false must set the user again
    // afterwards.
    SetUser(addDel);
    auto *list = new IOModuleListWidget(nullptr);
    list->RetranslateUi();
    list->ApplyEnumReply(true, reply);
    return list;
}

// Looks the row up by the module's id, not by its position, so the order of the rows does not
// matter. An id the list does not have gives an invalid index and nothing is done.
void Expand(IOModuleListWidget *list, int id)
{
    const QModelIndex index = list->IndexOfId(id);
    if (index.isValid()) {
        list->SlotToggleExpList(index);
    }
}

QWidget *IOModulePage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    // The lists by status and by brand are two widgets fed with the same reply, as switching the
    // view of one would change what it shows for the other caption.
    IOModuleListWidget *byStatus = List(Parse(kModules), true);
    row->addWidget(Titled(QStringLiteral("All statuses (two rows open with their ports, one without ports)"), byStatus,
                          QSize(820, 1040)));
    for (int id : {1, 2, 3}) {
        Expand(byStatus, id);
    }
    auto *column = new QVBoxLayout;
    IOModuleListWidget *byBrand = List(Parse(kModules), true);
    byBrand->SlotViewBrand();
    column->addWidget(Titled(QStringLiteral("By brand"), byBrand, QSize(660, 520)));
    const Json::Value none = Parse(R"({"modules": []})");
    column->addWidget(Titled(QStringLiteral("No module, may add"), List(none, true), QSize(660, 220)));
    column->addWidget(Titled(QStringLiteral("No module, may not add"), List(none, false), QSize(660, 220)));
    // The list just above was made for a user who may not add. The store is shared with the other
    // gallery pages, so the allowed user is put back before this one returns.
    SetUser(true);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

// One capability entry. Its IONum of 4 matches the four ports of kPorts, and its two time servers
// are what the Advanced page is given to list, so change these together.
const char *kCap = R"({"iomoduleCap": [{"defPort": "502", "ntpCap": true, "setDICap": true, "setDOCap": true,
  "IONum": 4, "ntpServerList": [{"ntpServer": "pool.ntp.org"}, {"ntpServer": "time.example.org"}]}]})";

// A bare array, unlike the other answers, which are objects. The two inputs mirror each other:
// normal_state 0 with current_state 1, then 1 with 0. The last port has both an empty name and
// keep_setting, so it shows a kept port without a name.
const char *kPorts = R"([
  {"name": "Door contact", "io_type": 3, "normal_state": 0, "current_state": 1},
  {"name": "Window", "io_type": 3, "normal_state": 1, "current_state": 0},
  {"name": "Siren", "io_type": 1, "normal_state": 0, "current_state": 1, "trigger_state": true},
  {"name": "", "io_type": 1, "normal_state": 0, "current_state": 0, "keep_setting": true}])";

// The editor's pages over a list that holds the gallery's modules (no server answers).
QWidget *EditorPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetUser(true);
    auto *page = new QWidget(parent);
    auto *row = new QHBoxLayout(page);
    // This list is not for looking at. It supplies the info object that the pages below work with
    // and the row of module 1, so it is made a child of page, to live as long as page does, and
    // hidden.
    IOModuleListWidget *list = List(Parse(kModules), true);
    list->setParent(page);
    list->hide();
    IOModuleGlobalInfo *info = list->GetGlobalInfo();
    info->EnumVendorModelBack(true, Parse(R"({"IOModel": [{"vendor": "Korvix", "model_no": "IO-8"},
        {"vendor": "Korvix", "model_no": "IO-4"}, {"vendor": "Acme", "model_no": "A-1"}]})"), Json::Value(), {});
    // Given before the editor pages are made, so the capability is already in info when they are
    // built. WizardPage does it the other way round for its device page.
    info->QueryCapCallBack(true, Parse(kCap), Json::Value(), {});
    // A persistent index keeps pointing at the same row when the model inserts or moves rows,
    // which a plain QModelIndex does not promise.
    const QPersistentModelIndex lobby(list->IndexOfId(1));

    auto *column = new QVBoxLayout;
    auto *device = new IOModuleDeviceInfo(nullptr, info, 1);
    device->SetDataByRecord(lobby);
    column->addWidget(Titled(QStringLiteral("Information of a listed module"), device, QSize(560, 300)));
    // Starts from the same valid record as the page above, so the two fields changed next are the
    // only differences between the two.
    auto *invalid = new IOModuleDeviceInfo(nullptr, info, 1);
    invalid->SetDataByRecord(lobby);
    invalid->GetIpEdit()->setText(QString());
    // The record is that of module 1, while "Yard IO" belongs to module 3 in kModules, so the name
    // counts as another module's.
    invalid->GetNameEdit()->setText(QStringLiteral("Yard IO"));
    // Runs last so that it checks both changed texts. Its result is not needed here.
    invalid->IsLegal();
    column->addWidget(Titled(QStringLiteral("A blank address and a name another module has"), invalid,
                             QSize(560, 300)));
    auto *adv = new IOModuleAdvSetting(nullptr, info);
    // Called by hand once info has been given kCap, whose ntpServerList has two entries.
    adv->SlotUpdateNtpServerList();
    adv->SetNtpEnabled(true);
    column->addWidget(Titled(QStringLiteral("Advanced: the model's time servers"), adv, QSize(560, 120)));
    column->addStretch(1);
    row->addLayout(column);

    auto *ports = new IOModulePortSetting(nullptr, info, 0, 0, 0);
    ports->EnumPortCallBack(true, Parse(kPorts), Json::Value(), {});
    // The capability was answered before this page existed, so the page could not have heard of it
    // then and is told now. The ports come first, so that their rows are there when this runs.
    ports->SlotCapRefreshed(true);
    row->addWidget(Titled(QStringLiteral("I/O Port: inputs active and inactive, an output triggered, a kept port"),
                          ports, QSize(560, 900)));
    return page;
}

// Well-formed JSON only after %1 has been replaced. The replacement stands without quotes, so it
// must be true or false to give a boolean. The last two modules leave out keys on purpose of
// variety: the third has no port, the fourth neither vendor nor mac.
const char *kFound = R"({"moduleList": [
  {"ip": "10.2.1.11", "vendor": "Korvix", "model": "IO-8", "port": 502, "mac": "00:11:32:0a:01:0b"},
  {"ip": "10.2.1.12", "vendor": "Zentro", "model": "ZX-2", "port": 8080, "mac": "00:11:32:0a:01:0c"},
  {"ip": "10.2.1.13", "vendor": "Acme", "model": "A-1", "mac": "00:11:32:0a:01:0d"},
  {"ip": "10.2.1.15", "model": "IO-4", "port": 1025}], "searchStatus": %1})";

// A search window shown in the page; no server answers, the window's answers are given here.
IOModuleSearchWindow *Search(QWidget *parent, const char *status, qint64 clockMs)
{
    auto *window = new IOModuleSearchWindow;
    // With this attribute, closing the window would delete it while it is embedded in the page.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(parent);
    window->setWindowFlags(Qt::Widget);
    // A clockMs of 0 leaves the window its own clock. Any larger value gives it a clock that
    // stands still at that time, set before the search starts so that no other time is read first.
    if (clockMs > 0) {
        window->SetClock([clockMs] { return clockMs; });
    }
    window->StartCallback(true, Parse(R"({"pid": 1})"), Json::Value(), {});
    // A null status means that no results are handed over at all. With "true" the text ends in
    // "searchStatus": true. The temporary UTF-8 bytes live until the whole call is done, so the
    // pointer passed to Parse stays valid.
    if (status) {
        window->InfoGetCallback(true, Parse(QString::fromLatin1(kFound).arg(QLatin1String(status)).toUtf8().constData()),
                                Json::Value(), {});
    }
    // Setting the parent and the window flags hides a widget, so it has to be shown again after
    // both.
    window->show();
    return window;
}

QWidget *SearchPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    // The pairing page further down refers to these ids: 902 and 901 are found here, while 4242 is
    // left out so that one port has a camera the list does not know.
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras":[
            {"id":901,"name":"Lobby","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false},
            {"id":902,"name":"Parking Lot","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false}]})"),
                                             false);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    IOModuleSearchWindow *searching = Search(page, "true", 0);
    grid->addWidget(Titled(QStringLiteral("Search: searching, results so far"), searching, searching->size()), 0, 0);
    IOModuleSearchWindow *ended = Search(page, "false", 0);
    // Rows count from 0, so this is the second one. It can be selected because Search has already
    // handed the results over.
    ended->GetTable()->selectRow(1);
    grid->addWidget(Titled(QStringLiteral("Search: ended, a row selected"), ended, ended->size()), 0, 1);
    // Built by hand, since Search answers every start with pid 1 and this case needs a start
    // answered with pid 0 and no results after it. The other steps are the same as in Search.
    auto *none = new IOModuleSearchWindow;
    none->setAttribute(Qt::WA_DeleteOnClose, false);
    none->setParent(page);
    none->setWindowFlags(Qt::Widget);
    none->StartCallback(true, Parse(R"({"pid": 0})"), Json::Value(), {});
    none->show();
    grid->addWidget(Titled(QStringLiteral("Search: nothing found"), none, none->size()), 1, 0);
    // Ten times the limit is past it whatever its value, and being above 0 it makes Search install
    // the fixed clock.
    IOModuleSearchWindow *limited = Search(page, nullptr, IOModuleEditorRules::kSearchLimitMs * 10);
    grid->addWidget(Titled(QStringLiteral("Search: stopped at its time limit"), limited, limited->size()), 1, 1);

    auto *pairing = new IOModulePairSetting(nullptr);
    pairing->GetCamPairingCallBack(true, Parse(R"([
        {"iomodule_id": 1, "blEnablePairing": true, "cam_owner_crv_id": 0, "cam_id": 902},
        {"iomodule_id": 1, "blEnablePairing": false, "cam_owner_crv_id": 0, "cam_id": 901},
        {"iomodule_id": 1, "blEnablePairing": true, "cam_owner_crv_id": 0, "cam_id": 4242}])"),
                                   Json::Value(), {});
    // The page is built over several turns of the event loop, so events are processed here until
    // it is finished. Without the wait, the loop below could miss field sets that do not exist
    // yet.
    while (pairing->IsBuilding()) {
        QCoreApplication::processEvents();
    }
    for (IoModulePairFieldSet *set : pairing->GetFieldSets()) {
        set->SetCollapse(false, false);
    }
    // Starts in row 0, column 2 and spans two rows, so it stands beside both rows of search
    // windows.
    grid->addWidget(Titled(QStringLiteral("Camera Pairing: paired, off, a camera not listed"), pairing,
                           QSize(560, 520)), 0, 2, 2, 1);
    return page;
}

// The add wizard's steps for a new module, as they stand once the server has answered (no
// server answers in the gallery: its answers are given here).
QWidget *WizardPage(QWidget *parent)
{
    GlobalStore::InitGlobalStore();
    SetUser(true);
    // The same two cameras as in SearchPage, stored again so that this page does not depend on
    // that one having been opened. It must come before the pairing step, which refers to camera
    // 901.
    GlobalStore::GetSrcList()->UpdateCamList(Parse(R"({"cameras":[
            {"id":901,"name":"Lobby","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false},
            {"id":902,"name":"Parking Lot","ownerCrvId":0,"privilege":31,"isStatusUnrecognized":false}]})"),
                                             false);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Hidden and owned by page as in EditorPage; here it is needed just for its info object, which
    // the device, port and time server steps share.
    IOModuleListWidget *list = List(Parse(kModules), true);
    list->setParent(page);
    list->hide();
    IOModuleGlobalInfo *info = list->GetGlobalInfo();
    // Unlike the answer in EditorPage, this one starts with a brand that no module in kModules
    // has.
    info->EnumVendorModelBack(true, Parse(R"({"IOModel": [{"vendor": "AXIS", "model_no": "M-2"},
        {"vendor": "Korvix", "model_no": "IO-8"}, {"vendor": "Acme", "model_no": "A-1"}]})"), Json::Value(), {});
    const QSize size(620, 360);

    auto *server = new IOModuleServerSelectPage;
    ServerTable *table = server->GetTable();
    table->AddRow(QStringLiteral("Local Host"), QStringLiteral("10.0.0.2"), QStringLiteral("CRV-1600"), 0, 0);
    table->AddRow(QStringLiteral("Lobby NVR"), QStringLiteral("192.168.10.31"), QStringLiteral("CRV-920"), 3, 0);
    // The slot is called directly in place of a click. Row 1 is the second server added, so both
    // rows must be in the table first.
    table->SlotRowSelected(table->GetModel()->index(1, 1));
    grid->addWidget(Titled(QStringLiteral("Wizard: the owning server, Lobby NVR chosen"), server, size), 0, 0);

    // Made before the capability answer below is given, so the page already exists when the answer
    // arrives, as it would when a user opens the wizard.
    auto *device = new IOModuleDeviceInfoPage(info);
    info->QueryCapCallBack(true, Parse(R"({"iomoduleCap": [{"defPort": "", "defUser": "root", "defPass": "",
        "ntpCap": true, "setDICap": true, "setDOCap": true, "IONum": 2,
        "ntpServerList": [{"ntpServer": "pool.ntp.org"}]}]})"), Json::Value(), {});
    // Name and address are filled in after the answer, so nothing the answer sets can replace
    // them. Neither is used by a module in kModules, which has "Stair IO" but not "Stair IO 2".
    device->GetContent()->GetNameEdit()->setText(QStringLiteral("Stair IO 2"));
    device->GetContent()->GetIpEdit()->setText(QStringLiteral("10.2.0.61"));
    grid->addWidget(Titled(QStringLiteral("Wizard: a new module's device, the default brand"), device, size), 0, 1);

    auto *ports = new IOModulePortSettingPage(info);
    // One input and one output, matching the IONum of 2 in the answer above. The names are empty,
    // as nobody has named the ports of a new module yet.
    ports->GetContent()->EnumPortCallBack(true, Parse(R"([
        {"name": "", "io_type": 3, "normal_state": 0, "current_state": 0},
        {"name": "", "io_type": 1, "normal_state": 0, "current_state": 0}])"), Json::Value(), {});
    ports->GetContent()->SlotCapRefreshed(true);
    grid->addWidget(Titled(QStringLiteral("Wizard: the new module's ports"), ports, size), 1, 0);

    auto *pairing = new IOModulePairSettingPage;
    // The module id is 0 here, an id no listed module has, since those start at 1. The first port
    // is paired with camera 901 and the second is off, with cam_id 0.
    pairing->GetContent()->GetCamPairingCallBack(true, Parse(R"([
        {"iomodule_id": 0, "blEnablePairing": true, "cam_owner_crv_id": 0, "cam_id": 901},
        {"iomodule_id": 0, "blEnablePairing": false, "cam_owner_crv_id": 0, "cam_id": 0}])"),
                                                 Json::Value(), {});
    // As in SearchPage, waits until the field sets are built, so that the step is not shown half
    // finished.
    while (pairing->GetContent()->IsBuilding()) {
        QCoreApplication::processEvents();
    }
    grid->addWidget(Titled(QStringLiteral("Wizard: the ports' cameras"), pairing, size), 1, 1);

    auto *adv = new IOModuleAdvSettingPage(info);
    // The info object has by now been given the wizard's own capability, so this step is about its
    // single time server and not the two of kCap.
    adv->GetContent()->SlotUpdateNtpServerList();
    adv->GetContent()->SetNtpEnabled(true);
    grid->addWidget(Titled(QStringLiteral("Wizard: the time server"), adv, size), 2, 0);
    return page;
}

}  // namespace IOModuleSectionFile

// The four sections are constructed at program start, before widgets may be made, so each one
// takes the address of its page function.
static const GallerySection kIOModules(QStringLiteral("I/O modules"), &IOModuleSectionFile::IOModulePage);
static const GallerySection kIOModuleEditor(QStringLiteral("I/O module editor"), &IOModuleSectionFile::EditorPage);
static const GallerySection kIOModuleSearch(QStringLiteral("I/O module search and pairing"),
                                            &IOModuleSectionFile::SearchPage);
// Each page function sets up the store it needs by itself, so the sections can be opened in any
// order.
static const GallerySection kIOModuleWizard(QStringLiteral("I/O module add wizard"), &IOModuleSectionFile::WizardPage);
