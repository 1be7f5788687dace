// The apps gallery's failover-server list, replacement picker, advanced options and the server's
// own settings: the picker with each choice, with no server to offer and covered after OK;
// failover servers in every failover state, one expanded to its protected servers; the advanced
// tab as read on a host, a recording server and a failover server, after a failed read, and on the
// compact model; the server's own tab paired, unpaired and with a limited connection; the
// host-address window.

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItem>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/cms/CMSAdvancedWidget.h"
#include "apps/cms/CMSConfigHostWin.h"
#include "apps/cms/CMSFailoverServerWidget.h"
#include "apps/cms/CMSRecServerWidget.h"
#include "apps/cms/ReplaceServWin.h"
#include "core/VTRYJson.h"
#include "store/BorvAppsStatus.h"
#include "store/BorvServerList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "webapi/WebSocketUtils.h"
#include "widget/button/BorvBaseButton.h"
#include "widget/button/BorvCheckBox.h"
#include "widget/button/BorvRadioButton.h"
#include "widget/category/BorvCategory.h"
#include "widget/input/BorvComboBox.h"
#include "widget/itemview/BorvMultiSelectListView.h"

namespace CMSFailoverSectionFile {

// Needs valid JSON literals, since the parser's outcome is not looked at. The same helper with the
// same signature exists in the migration section, so the named namespace around it is what keeps
// the two definitions from clashing at link time.
Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

// Both widgets end up owned by the box: its layout takes over the content, even content that
// Window() had just given to the page. The fixed size keeps a widget from stretching with the
// grid, and the trailing stretch takes the spare height so that title and content stay together at
// the top.
QWidget *Titled(const QString &title, QWidget *content, QSize size)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    auto *label = new QLabel(title);
    label->setWordWrap(true);
    layout->addWidget(label);
    content->setFixedSize(size);
    layout->addWidget(content);
    layout->addStretch(1);
    return box;
}

// The recording servers a picker may offer (ids of the gallery's own).
const char kStore[] = R"({"crvRecord":{"delData":{"data":[]},"updData":{"data":{"slavecrv":[
  {"id":91,"name":"Dock NVR","ip":"10.0.9.1","enable":true,"status":0,"curr_dev_num":12,"max_cam_num":40},
  {"id":92,"name":"Roof NVR","ip":"10.0.9.2","enable":true,"status":0,"curr_dev_num":3,"max_cam_num":16},
  {"id":93,"name":"Yard NVR","ip":"10.0.9.3","enable":true,"status":3,"failoverStatus":1,"failover_pair_id":95},
  {"id":95,"name":"Standby A","ip":"10.0.9.5","enable":true,"status":0,"slave_mode":1,"failoverStatus":1,
   "failover_pair_id":93}]}}}})";

// Entries 95, 96 and 97 carry failoverStatus 1, 2 and 4, and 96 adds a recoverProgress of 40.
// Entries 99, 100 and 101 have no failoverStatus and differ in status and enable instead: 0 and
// true, 3 and true, 1 and false. Keep 95 first, because the page expands row 0 as that server.
const char kFailoverServers[] = R"({"slavecrv":[
  {"id":95,"name":"Standby A","ip":"10.0.9.5","crv_model":"CRV-1600","status":0,"enable":true,"slave_mode":1,
   "failoverStatus":1,"failover_pair_id":93,"failoverReason":1,"vtry_version":"9.0.1"},
  {"id":96,"name":"Standby B","ip":"10.0.9.6","crv_model":"CRV-920","status":0,"enable":true,"slave_mode":1,
   "failoverStatus":2,"recoverProgress":40,"failover_pair_id":94,"vtry_version":"9.0.1"},
  {"id":97,"name":"Standby C","ip":"10.0.9.7","crv_model":"CRV-1600","status":0,"enable":true,"slave_mode":1,
   "failoverStatus":4,"failover_pair_id":98,"vtry_version":"9.0.1"},
  {"id":99,"name":"Standby D","ip":"10.0.9.9","crv_model":"CRV-920","status":0,"enable":true,"slave_mode":1,
   "vtry_version":"9.0.1"},
  {"id":100,"name":"Standby E","ip":"10.0.9.10","crv_model":"CRV-920","status":3,"enable":true,"slave_mode":1,
   "vtry_version":"9.0.1"},
  {"id":101,"name":"Standby F","ip":"10.0.9.11","crv_model":"CRV-920","status":1,"enable":false,"slave_mode":1,
   "vtry_version":"9.0.1"}]})";

// The reverse direction of the pairing: each recording server names its failover servers as a
// comma-separated text. Server 95 is named by 91 ("95,96") and by 93 ("95"), so its expanded row
// has two servers to draw on, while "-2" on 92 matches no id in kFailoverServers.
const char kRecServers[] = R"({"slavecrv":[{"id":91,"failoverServer":"95,96"},{"id":92,"failoverServer":"-2"},
  {"id":93,"failoverServer":"95"},{"id":94,"failoverServer":"96"},{"id":98,"failoverServer":"97"}]})";

// A window shown inside the page.
QWidget *Window(BorvWindow *window, QWidget *parent)
{
    // The page keeps these windows for its whole life, so closing one must only hide it and not
    // delete a widget that the layout still holds.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setParent(parent);
    window->setWindowFlags(Qt::Widget);
    // Qt hides a widget when its parent or its window flags change, so the show has to come after
    // both calls.
    window->show();
    return window;
}

// What the picker can offer depends on the server list at the time of the call, so the caller
// fills or resets the store first. The failover server is 95 in every variant; the two flags only
// choose which clicks follow.
ReplaceServWin *Picker(bool another, bool covered)
{
    auto *win = new ReplaceServWin(95, QStringLiteral("12"), QStringLiteral("40"));
    if (another) {
        // A click, unlike setChecked(), also emits clicked(), so handlers tied to the user's press
        // run as well.
        win->GetAnotherChoice()->click();
        // Selects by the id stored with the entry and not by position. With the store reset there
        // is no entry for 92: findData() gives -1, and setting index -1 leaves the combo without a
        // selection.
        win->GetServerCombo()->setCurrentIndex(win->GetServerCombo()->findData(92));
    }
    if (covered) {
        // The acknowledgement goes before OK because click() does nothing on a disabled button, so
        // an OK that waits for the box could not be pressed first.
        win->GetAckBox()->click();
        win->GetButton(BOTTOM_BTN_OK)->click();
    }
    return win;
}

// Hands a prepared reply straight to the page's own read handler, so no request has to be
// answered. A null text stands for a failed read: the handler then gets false and an empty value
// in place of true and the parsed settings.
CMSAdvancedWidget *Advanced(const char *info)
{
    auto *page = new CMSAdvancedWidget;
    if (info) {
        page->GetInfoCallback(true, Parse(info), Json::Value(), {});
    } else {
        page->GetInfoCallback(false, Json::Value(), Json::Value(), {});
    }
    // Kept as read: a later section switches the add-on.
    QObject::disconnect(GlobalStore::GetAppsStatus(), nullptr, page, nullptr);
    return page;
}

// The server's own tab for one state of CMSInfo, kept as drawn (the state is the store's, which
// the next tab changes).
CMSRecServerWidget *Side(const char *info, int mode)
{
    // The state goes into the shared CMSInfo before the tab is constructed, so the tab finds it
    // from the start. In the calls below, mode repeats the central_mode of the text, 2 with 2 and
    // 0 with 0; keep the two in step.
    CMSInfo::GetInstance()->UpdateCmsInfo(Parse(info), false);
    auto *tab = new CMSRecServerWidget(nullptr, mode);
    QObject::disconnect(CMSInfo::GetInstance(), nullptr, tab, nullptr);
    return tab;
}

// Builds four columns, each spanning both grid rows: pickers, failover list, advanced tabs and
// server tabs. The widgets read shared singletons, so every piece of state is set just before the
// widget that needs it, and moving a block can change what its neighbours show.
QWidget *CMSFailoverPage(QWidget *parent)
{
    using namespace CMSFailoverSectionFile;
    GlobalStore::InitGlobalStore();
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(kStore));
    GlobalStore::GetAppsStatus()->SetServiceStatus(ADDON_SERVICE_CMS_FAILOVER, true);
    auto *page = new QWidget(parent);
    auto *grid = new QGridLayout(page);
    // Again once every section is built: a later one leaves the store without these servers, and
    // the failover rows name the servers they stand in for from it.
    QTimer::singleShot(0, page, [page] {
        // The zero timer fires only when control is back in the event loop. With the page as its
        // context object, the call is dropped if the page is destroyed before that.
        GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(kStore));
        page->update();
    });

    auto *pickers = new QVBoxLayout;
    pickers->addWidget(Titled(QStringLiteral("Picker: the paired failover server"), Window(Picker(false, false), page), QSize(660, 300)));
    pickers->addWidget(Titled(QStringLiteral("Picker: another recording server"), Window(Picker(true, false), page), QSize(660, 300)));
    pickers->addWidget(Titled(QStringLiteral("Picker: covered after OK"), Window(Picker(false, true), page), QSize(660, 300)));
    // Emptied only after the first three pickers are built, so that just the fourth finds no
    // servers.
    GlobalStore::GetServerList()->Reset();
    pickers->addWidget(Titled(QStringLiteral("Picker: no recording server to offer"), Window(Picker(true, false), page), QSize(660, 300)));
    // Filled again at once, because the failover list built next takes names from the store, such
    // as that of 93, which is paired with 95.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(kStore));
    grid->addLayout(pickers, 0, 0, 2, 1);

    auto *list = new CMSFailoverServerWidget(nullptr);
    // Cuts the link from the reload timer to the list, so that no periodic reload replaces the
    // prepared rows.
    QObject::disconnect(list->GetReloadTimer(), nullptr, list, nullptr);
    list->SlotRecServDataChanged(QSharedPointer<const Json::Value>::create(Parse(kRecServers)));
    list->ApplyLoadReply(true, Parse(kFailoverServers));
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    // Guards the expansion against a list that did not take the rows. The toggle itself goes by
    // position, which is why 95 has to be the first entry of the reply.
    if (list->GetItem(95)) {
        list->SlotToggleExpList(list->GetListView()->model()->index(0, 0));
    }
    grid->addWidget(Titled(QStringLiteral("Failover servers in every failover state (the first expanded)"), list,
                           QSize(900, 760)),
                    0, 1, 2, 1);

    auto *advanced = new QVBoxLayout;
    advanced->addWidget(Titled(QStringLiteral("Advanced: a host, relay enabled"),
                               Advanced(R"({"central_enable":true,"central_mode":1,"central_video_relay_type":1})"),
                               QSize(900, 262)));
    // Differs from the compact-model text further down only by central_rec_mask_mode, which gives
    // the locked look.
    advanced->addWidget(Titled(QStringLiteral("Advanced: a recording server, locked"),
                               Advanced(R"({"central_enable":true,"central_mode":2,"central_rec_mask_mode":true})"),
                               QSize(900, 262)));
    advanced->addWidget(Titled(QStringLiteral("Advanced: a failover server"),
                               Advanced(R"({"central_enable":true,"central_mode":3})"), QSize(900, 262)));
    advanced->addWidget(Titled(QStringLiteral("Advanced: the read failed (Save off)"), Advanced(nullptr), QSize(900, 262)));
    // The model is a property of the shared server list, so it is set for one page only, after the
    // four ordinary ones exist.
    GlobalStore::GetServerList()->SetLocalhostModel(QStringLiteral("Quillet"));
    advanced->addWidget(Titled(QStringLiteral("Advanced: the compact model"),
                               Advanced(R"({"central_enable":true,"central_mode":2})"), QSize(900, 230)));
    // Cleared before anything else is built, so the server tabs and later sections do not come up
    // under the compact model.
    GlobalStore::GetServerList()->SetLocalhostModel(QString());
    grid->addLayout(advanced, 0, 2, 2, 1);

    auto *side = new QVBoxLayout;
    // Adjacent raw literals join into one JSON text, so the comma between two fields must stand
    // inside a literal, as at the end of each piece but the last.
    side->addWidget(Titled(QStringLiteral("Server: paired, locked"),
                           Side(R"({"central_enable":true,"central_mode":2,"central_paired_host_name":"CMS Host",)"
                                R"("central_paired_host_model":"CRV-1600","central_host_ip":"10.0.9.100",)"
                                R"("central_locked":true,"central_rec_status":0})",
                                2),
                           QSize(900, 372)));
    // The pairing fields are those of the locked tab; central_locked is left out and
    // central_rec_status goes from 0 to 17.
    side->addWidget(Titled(QStringLiteral("Server: limited connection"),
                           Side(R"({"central_enable":true,"central_mode":2,"central_paired_host_name":"CMS Host",)"
                                R"("central_paired_host_model":"CRV-1600","central_host_ip":"10.0.9.100",)"
                                R"("central_rec_status":17})",
                                2),
                           QSize(900, 372)));
    side->addWidget(Titled(QStringLiteral("Server: unpaired"), Side(R"({"central_enable":false,"central_mode":0})", 0),
                           QSize(900, 372)));
    // The unpaired tab left its state in CMSInfo, so a paired one with a host address and port is
    // put back before the address window is created. The tabs above are already disconnected and
    // do not follow this change.
    CMSInfo::GetInstance()->UpdateCmsInfo(
        Parse(R"({"central_enable":true,"central_mode":2,"central_paired_host_name":"CMS Host",)"
              R"("central_host_ip":"10.0.9.100","central_host_port":5001,"central_rec_status":17})"),
        false);
    side->addWidget(Titled(QStringLiteral("Host address"), Window(new CMSConfigHostWin, page), QSize(500, 260)));
    grid->addLayout(side, 0, 3, 2, 1);
    return page;
}

}  // namespace CMSFailoverSectionFile

// A namespace-scope object, constructed during static initialisation. It receives the address of
// the page function, so the stores are not touched by this line itself.
static const GallerySection kCmsFailover(QStringLiteral("Central management failover and pairing"),
                                         &CMSFailoverSectionFile::CMSFailoverPage);
