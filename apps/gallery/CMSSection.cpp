// The apps gallery's central management: the recording-server list with a row in every state it
// shows (connected, locked, disabled, disconnected, unauthorized, failed over, restoring, failed
// over by hand, package updating and uninstalled, volume crashed, deleting, reached by Farlink
// ID), the first row expanded with its details and a paged table of five failover servers; the
// same list grouped by model; and the empty list as an administrator and as another user sees it.

#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <json/json.h>

#include "GallerySection.h"
#include "apps/cms/CMSCategorySortProxyModel.h"
#include "apps/cms/CMSServerWidget.h"
#include "core/VTRYJson.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvServerList.h"
#include "store/GlobalStore.h"
#include "storeutil/CMSDefs.h"
#include "webapi/WebSocketUtils.h"
#include "widget/category/BorvCategory.h"

namespace CMSSectionFile {

const char *kServers = R"({"total": 14, "sortInfo": "id,asc", "slavecrv": [
  {"id": 61, "name": "Lobby NVR", "ip": "10.0.6.10", "port": 5000, "crv_model": "CRV-920", "status": 0, "enable": true,
   "volStatus": 0, "vtry_version": "9.0.1", "serial_num": "A6R0001", "lmd_version": "1.4.0", "crvm_version": "7.2",
   "curr_dev_num": 12, "max_cam_num": 40, "failoverServer": "80,81,82,83,84"},
  {"id": 62, "name": "Dock NVR", "ip": "10.0.6.11", "port": 5000, "crv_model": "CRV-920", "status": 0, "enable": true,
   "volStatus": 0, "cms_locked": true, "vtry_version": "9.0.1", "curr_dev_num": 8, "max_cam_num": 40},
  {"id": 63, "name": "Gate NVR", "ip": "10.0.6.12", "port": 5000, "crv_model": "CRV-1600", "status": 1, "enable": false,
   "volStatus": 0, "vtry_version": "10.0.2", "curr_dev_num": 0, "max_cam_num": 64},
  {"id": 64, "name": "Depot NVR", "ip": "10.0.6.15", "port": 5000, "crv_model": "CRV-920", "status": 3, "enable": true,
   "volStatus": 0, "vtry_version": "9.0.1", "curr_dev_num": 0, "max_cam_num": 40},
  {"id": 65, "name": "Mill NVR", "ip": "10.0.6.21", "port": 5000, "crv_model": "CRV-420", "status": 2, "enable": true,
   "volStatus": 0, "vtry_version": "9.0.1", "curr_dev_num": 0, "max_cam_num": 16},
  {"id": 66, "name": "Yard NVR", "ip": "10.0.6.13", "port": 5000, "crv_model": "CRV-1600", "status": 3, "enable": true,
   "volStatus": 0, "failoverServer": "80", "failoverStatus": 1, "failoverReason": 1, "failover_pair_id": 80,
   "vtry_version": "10.0.2", "curr_dev_num": 16, "max_cam_num": 64},
  {"id": 67, "name": "Office NVR", "ip": "10.0.6.14", "port": 5000, "crv_model": "CRV-920", "status": 0, "enable": true,
   "volStatus": 0, "failoverServer": "81", "failoverStatus": 2, "recoverProgress": 35, "failoverReason": 2,
   "failover_pair_id": 81, "vtry_version": "9.0.1", "curr_dev_num": 4, "max_cam_num": 40},
  {"id": 68, "name": "Annex NVR", "ip": "10.0.6.16", "port": 5000, "crv_model": "CRV-920", "status": 0, "enable": true,
   "volStatus": 0, "failoverServer": "82", "failoverStatus": 4, "failoverReason": 4, "failover_pair_id": 82,
   "vtry_version": "9.0.1", "curr_dev_num": 6, "max_cam_num": 40},
  {"id": 69, "name": "Roof NVR", "ip": "10.0.6.17", "port": 5000, "crv_model": "CRV-1600", "status": 1, "enable": false,
   "volStatus": 0, "pkgStatus": 5, "vtry_version": "10.0.2", "curr_dev_num": 10, "max_cam_num": 64},
  {"id": 70, "name": "Pier NVR", "ip": "10.0.6.19", "port": 5000, "crv_model": "CRV-420", "status": 15, "enable": true,
   "volStatus": 0, "pkgStatus": 3, "vtry_version": "8.2.9", "curr_dev_num": 0, "max_cam_num": 16},
  {"id": 71, "name": "Loft NVR", "ip": "10.0.6.18", "port": 5000, "crv_model": "CRV-1600", "status": 3, "enable": true,
   "volStatus": 2, "vtry_version": "10.0.2", "curr_dev_num": 6, "max_cam_num": 64},
  {"id": 72, "name": "Hub NVR", "ip": "10.0.6.20", "port": 5000, "crv_model": "CRV-420", "status": 0, "enable": true,
   "volStatus": 0, "connectType": 1, "farlinkId": "hub-nvr-farlink", "status_flags": 4, "vtry_version": "9.0.1",
   "curr_dev_num": 3, "max_cam_num": 16},
  {"id": 73, "name": "Port NVR", "ip": "10.0.6.22", "port": 5000, "crv_model": "CRV-920", "status": 20, "enable": true,
   "volStatus": 0, "vtry_version": "9.0.1", "curr_dev_num": 12, "max_cam_num": 40},
  {"id": 74, "name": "Warehouse NVR with a name long enough to be cut off", "ip": "10.0.6.23", "port": 5000,
   "crv_model": "CRV-420", "status": 0, "enable": true, "volStatus": 0, "vtry_version": "9.0.1",
   "curr_dev_num": 2, "max_cam_num": 16}]})";

Json::Value Parse(const char *text)
{
    Json::Value value;
    VTRYJson::Parse(text, value);
    return value;
}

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

// A list shown with the reply as it stands: no server answers in the gallery, so its reloads are
// switched off.
CMSServerWidget *List(const Json::Value &reply, bool admin)
{
    GlobalStore::GetGlobalInfo()->SetUserPriv(admin ? 1 : 4);
    auto *list = new CMSServerWidget(nullptr);
    QObject::disconnect(list->GetReloadTimer(), nullptr, list, nullptr);
    list->RetranslateUi();
    list->ApplyLoadReply(true, reply);
    list->GetCategory()->ManualSelectEntry(QStringLiteral("-1"));
    return list;
}

// The host's failover servers as the server list store hears of them (its push message): 80 and
// 82 stand in for servers 66 and 68, 81 is restoring server 67. The ids are the gallery's own: its
// sections share the stores.
const char *kStoreServers = R"({"crvRecord": {"delData": {"data": []}, "updData": {"data": {"slavecrv": [
  {"id": 66, "name": "Yard NVR", "ip": "10.0.6.13", "crv_model": "CRV-1600", "status": 3, "enable": true,
   "failoverStatus": 1, "failover_pair_id": 80},
  {"id": 68, "name": "Annex NVR", "ip": "10.0.6.16", "crv_model": "CRV-920", "status": 0, "enable": true,
   "failoverStatus": 4, "failover_pair_id": 82},
  {"id": 80, "name": "Standby A", "ip": "10.0.6.40", "crv_model": "CRV-1600", "status": 0, "enable": true,
   "slave_mode": 1, "failoverStatus": 1, "failover_pair_id": 66},
  {"id": 81, "name": "Standby B", "ip": "10.0.6.41", "crv_model": "CRV-920", "status": 0, "enable": true,
   "slave_mode": 1, "failoverStatus": 2, "failover_pair_id": 67},
  {"id": 82, "name": "Standby C", "ip": "10.0.6.42", "crv_model": "CRV-1600", "status": 0, "enable": true,
   "slave_mode": 1, "failoverStatus": 4, "failover_pair_id": 68},
  {"id": 83, "name": "Standby D", "ip": "10.0.6.43", "crv_model": "CRV-920", "status": 0, "enable": true,
   "slave_mode": 1},
  {"id": 84, "name": "Standby E", "ip": "10.0.6.44", "crv_model": "CRV-1600", "status": 0, "enable": true,
   "slave_mode": 1}]}}}})";

QWidget *CMSPage(QWidget *parent)
{
    using namespace CMSSectionFile;
    GlobalStore::InitGlobalStore();
    auto push = [] { GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, Parse(kStoreServers)); };
    push();
    auto *page = new QWidget(parent);
    // Again once every section is built: a later one that loads the server list (and finds no
    // server) leaves the store without them, and the rows read their partners' names as painted.
    QTimer::singleShot(0, page, [push, page] {
        push();
        page->update();
    });
    auto *row = new QHBoxLayout(page);

    CMSServerWidget *byStatus = List(Parse(kServers), true);
    row->addWidget(Titled(QStringLiteral("By status, all servers (the first expanded: two pages of failover servers)"),
                          byStatus, QSize(820, 1040)));
    if (QStandardItem *first = byStatus->GetItem(61))
        byStatus->SlotToggleExpList(byStatus->GetProxyModel()->mapFromSource(first->index()));

    auto *column = new QVBoxLayout;
    CMSServerWidget *byModel = List(Parse(kServers), true);
    byModel->SetCurrentCateg(QStringLiteral("model"));
    column->addWidget(Titled(QStringLiteral("By model"), byModel, QSize(660, 520)));
    const Json::Value none = Parse(R"({"total": 0, "slavecrv": []})");
    column->addWidget(Titled(QStringLiteral("No servers, administrator"), List(none, true), QSize(660, 220)));
    column->addWidget(Titled(QStringLiteral("No servers, another user"), List(none, false), QSize(660, 220)));
    GlobalStore::GetGlobalInfo()->SetUserPriv(1);
    column->addStretch(1);
    row->addLayout(column);
    return page;
}

}  // namespace CMSSectionFile

static const GallerySection kCms(QStringLiteral("Central management"), &CMSSectionFile::CMSPage);
