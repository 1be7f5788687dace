/*
 * Builds the JSON that the stores take as server data and feeds it to their update methods and
 * reply handlers, so tests run the stores' own parsing. Small helpers make one record each or push
 * one kind of data; the Fill methods combine them. Each Fill method starts with Clear, so fixtures
 * replace each other and do not add up. Records refer to each other by id, such as a camera to its
 * server or a layout to its camera group, so an id changed in one place has to be changed in the
 * others. The last three methods read a finished tree by the text of column 0.
 */
#include "widget/testsupport/SrcTreeFixture.h"

#include <json/json.h>

#include <QSharedPointer>
#include <QTreeWidget>

#include "store/BorvAppsStatus.h"
#include "store/BorvArchivingInfo.h"
#include "store/BorvCamExtraCfg.h"
#include "store/BorvGlobalInfo.h"
#include "store/BorvIvaInfo.h"
#include "store/BorvLayoutInfo.h"
#include "store/BorvServerList.h"
#include "store/BorvSessionData.h"
#include "store/BorvSrcList.h"
#include "store/CMSInfo.h"
#include "store/GlobalStore.h"
#include "webapi/WebSocketUtils.h"

namespace SrcTreeFixtureFile {
Json::Value Camera(int id, const char *name, int crvId, int status, int privilege = 3, int deviceType = 0)
{
    Json::Value camera(Json::objectValue);
    camera["id"] = id;
    camera["name"] = name;
    camera["ownerCrvId"] = crvId;
    // A camera of another server gets a different id there than here: camera 20 of server 3 is
    // 1020 on its server. With crvId 0 both ids are the same.
    camera["camIdOnRecServer"] = crvId != 0 ? 1000 + id : id;
    camera["camStatus"] = status;
    camera["privilege"] = privilege;
    camera["deviceType"] = deviceType;
    camera["isStatusUnrecognized"] = false;
    // Status 2 and the deleted flag go together, so a caller gets a deleted camera by passing that
    // status alone.
    camera["deleted"] = status == 2;
    camera["host"] = "10.0.0.1";
    camera["vendor"] = "Korvix";
    camera["model"] = "KX-1";
    return camera;
}

Json::Value Server(int id, const char *name, int status)
{
    Json::Value server(Json::objectValue);
    server["id"] = id;
    server["name"] = name;
    server["ip"] = "192.168.10.30";
    server["port"] = 5000;
    server["status"] = status;
    server["enable"] = true;
    server["slave_mode"] = 0;
    return server;
}

void SetServers(const Json::Value &servers)
{
    Json::Value message(Json::objectValue);
    message["crvRecord"]["updData"]["data"]["slavecrv"] = servers;
    // Goes in through the slot for web socket updates, under updData; Clear uses the same message
    // with delData to remove servers.
    GlobalStore::GetServerList()->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, message);
}

void SetCms(bool host)
{
    Json::Value info(Json::objectValue);
    info["central_enable"] = host;
    info["central_mode"] = host ? 1 : 0;
    // Reset comes before the update, so that values of an earlier fixture that this message does
    // not name are not kept.
    CMSInfo::GetInstance()->Reset();
    CMSInfo::GetInstance()->UpdateCmsInfo(info);
}

void SetServices()
{
    Json::Value data(Json::objectValue);
    for (int service : {5, 7, 9, 16}) {
        Json::Value entry(Json::objectValue);
        entry["service"] = service;
        entry["info"]["blEnabled"] = true;
        data["list"].append(entry);
    }
    GlobalStore::GetAppsStatus()->UpdateServiceStatus(data);
}

Json::Value Layout(int id, const char *name, int type, int camGrpId = -1)
{
    Json::Value layout(Json::objectValue);
    layout["id"] = id;
    layout["name"] = name;
    layout["type"] = type;
    // A negative group id leaves the key out altogether, so an ordinary layout carries no camGrpId
    // at all.
    if (camGrpId >= 0) {
        layout["camGrpId"] = camGrpId;
    }
    layout["Channels"] = Json::Value(Json::arrayValue);
    return layout;
}

void SetLayouts(const Json::Value &layouts)
{
    Json::Value data(Json::objectValue);
    data["layout"] = layouts;
    // Calls the handler of a finished load directly, with success and an empty request, so no
    // request is sent.
    GlobalStore::GetLayoutInfo()->LoadLiveviewLayoutListDone(true, data, Json::Value(), QSharedPointer<Destructible>());
}
}  // namespace SrcTreeFixtureFile

void SrcTreeFixture::Clear()
{
    // A signed-in user of the desktop client, not the decoder device's stand-alone session.
    GlobalStore::GetGlobalInfo()->SetLmxStandaloneMode(false);
    GlobalStore::GetSrcList()->Reset();
    GlobalStore::GetArchInfo()->ResetToDefault();
    GlobalStore::GetIvaInfo()->ResetToDefault();
    GlobalStore::GetCamExtraCfg()->Reset();
    GlobalStore::GetLayoutInfo()->Reset();
    BorvServerList *servers = GlobalStore::GetServerList();
    // The server list is emptied by a delete message naming every id it holds now, whichever
    // fixture put them there.
    const QList<int> ids = servers->GetRecServMap().keys();
    Json::Value message(Json::objectValue);
    for (int id : ids) {
        Json::Value entry(Json::objectValue);
        entry["id"] = id;
        message["crvRecord"]["delData"]["data"].append(entry);
    }
    // Without ids the message would still be a null value with no crvRecord in it, so nothing is
    // sent.
    if (!ids.isEmpty()) {
        servers->SlotWebSocketUpdate(WS_CMD_CRV_UPDATE, message);
    }
    SrcTreeFixtureFile::SetCms(false);
}

void SrcTreeFixture::FillSmall(bool cmsHost)
{
    using namespace SrcTreeFixtureFile;
    Clear();
    SetCms(cmsHost);
    SetServices();
    // Every privilege-controlled operation allowed (mounted recordings, archiving ...).
    GlobalStore::GetSession()->SetVarData(QStringLiteral("INA_OPER"), QString(64, QLatin1Char('0')));
    Json::Value servers(Json::arrayValue);
    // Servers 3 and 6 share a name on purpose of the data: only the id tells them apart. Cameras
    // below belong to 3 and 6, none to 5 or 7.
    servers.append(Server(3, "Lobby NVR", 0));
    servers.append(Server(5, "Warehouse NVR", 3));
    servers.append(Server(6, "Lobby NVR", 14));
    servers.append(Server(7, "Local Host", 0));
    SetServers(servers);

    BorvSrcList *src = GlobalStore::GetSrcList();
    Json::Value cameras(Json::arrayValue);
    cameras.append(Camera(1, "Gate", 0, 1));
    cameras.append(Camera(2, "Lobby", 0, 13));
    cameras.append(Camera(3, "Attic", 0, 3));
    cameras.append(Camera(4, "Old camera", 0, 2));
    cameras.append(Camera(5, "Moving", 0, 11));
    cameras.append(Camera(6, "Unknown model", 0, 8));
    // Id 10 and owner 0 are used again in the InsertRegion call below, which attaches the two
    // regions to this camera.
    Json::Value fisheye = Camera(10, "Fish eye", 0, 1, 3, 8);
    fisheye["stmFisheyeType"] = 1;
    fisheye["fisheyeParam"]["radius_factor"] = "0.5";
    cameras.append(fisheye);
    Json::Value intercom = Camera(11, "Door intercom", 0, 1, 3, 128);
    // One port value is refilled for each entry. append stores a copy, so later changes do not
    // touch the ports already in the list.
    Json::Value port(Json::objectValue);
    port["idx"] = 0;
    port["name"] = "Door switch";
    port["io_type"] = 3;
    intercom["io_list"].append(port);
    port["idx"] = 1;
    port["name"] = "Door lock";
    port["io_type"] = 1;
    intercom["io_list"].append(port);
    port["idx"] = 2;
    port["name"] = "Analog";
    port["io_type"] = 2;
    intercom["io_list"].append(port);
    cameras.append(intercom);
    cameras.append(Camera(12, "Back yard", 0, 1, 2));
    cameras.append(Camera(20, "Dock", 3, 1));
    cameras.append(Camera(21, "Dock east", 6, 1));
    cameras.append(Camera(22, "Dock west", 6, 1));
    Json::Value camData(Json::objectValue);
    camData["cameras"] = cameras;
    src->UpdateCamList(camData, true);

    Json::Value regions(Json::arrayValue);
    for (int i = 1; i <= 2; ++i) {
        Json::Value region(Json::objectValue);
        region["id"] = i;
        region["name"] = i == 1 ? "Panorama view" : "Quad view";
        region["type"] = i == 1 ? 1 : 4;
        regions.append(region);
    }
    // The 0 and the 10 repeat the owner and id of the fisheye camera; both places must change
    // together.
    GlobalStore::GetCamExtraCfg()->InsertRegion(0, 10, regions);

    Json::Value groups(Json::objectValue);
    Json::Value group(Json::objectValue);
    group["id"] = 1;
    group["crvId"] = 0;
    group["name"] = "Entrances";
    group["privilege"] = 3;
    groups["data"].append(group);
    // The privilege of 3 carries over from the first group, since only the id, server and name are
    // set anew.
    group["id"] = 2;
    group["crvId"] = 3;
    group["name"] = "Docks";
    groups["data"].append(group);
    src->UpdateCamGroup(groups, true);

    Json::Value mounts(Json::objectValue);
    Json::Value mount(Json::objectValue);
    mount["id"] = 61;
    mount["crvId"] = 0;
    mount["name"] = "Archive 2023";
    mount["enable"] = true;
    mount["status"] = 0;
    Json::Value mountCam(Json::objectValue);
    mountCam["id"] = 901;
    mountCam["name"] = "Old lobby";
    mountCam["status"] = 1;
    mount["camlist"].append(mountCam);
    mounts["eventmount"].append(mount);
    // As with the layouts, the reply handler is called directly with success, an empty request and
    // no context object.
    src->UpdateMntListBack(true, mounts, Json::Value(), QSharedPointer<Destructible>());

    Json::Value emaps(Json::objectValue);
    for (int i = 1; i <= 2; ++i) {
        Json::Value emap(Json::objectValue);
        emap["id"] = i;
        emap["name"] = i == 1 ? "Site" : "Hall";
        emap["privilege"] = 3;
        emap["item"] = Json::Value(Json::arrayValue);
        emaps["emap"].append(emap);
    }
    // Repeats the number of e-maps made by the loop, so it has to follow when the loop's range
    // changes.
    emaps["total"] = 2;
    src->PreloadEmapBack(emaps);

    Json::Value pos(Json::arrayValue);
    Json::Value device(Json::objectValue);
    device["id"] = 31;
    device["crv_id"] = 0;
    device["name"] = "Till 1";
    device["status"] = 0;
    device["pairedcam_id"] = 1;
    pos.append(device);
    // The server 0 and the paired camera 1 ("Gate") stay in the value, so all three devices share
    // them and differ in id, name and status.
    device["id"] = 32;
    device["name"] = "Till 2";
    device["status"] = 1;
    pos.append(device);
    device["id"] = 33;
    device["name"] = "Old till";
    device["status"] = 3;
    pos.append(device);
    src->UpdatePosList(pos);

    Json::Value speakers(Json::objectValue);
    Json::Value speaker(Json::objectValue);
    speaker["id"] = 41;
    speaker["name"] = "Hall speaker";
    speaker["ownerCrvId"] = 0;
    speaker["status"] = 0;
    speakers["ipSpeakers"].append(speaker);
    // ownerCrvId stays 0 from the first speaker.
    speaker["id"] = 42;
    speaker["name"] = "Yard speaker";
    speaker["status"] = 2;
    speakers["ipSpeakers"].append(speaker);
    src->UpdateIpSpeakerList(speakers, true);
    Json::Value speakerGroups(Json::objectValue);
    Json::Value speakerGroup(Json::objectValue);
    speakerGroup["id"] = 51;
    speakerGroup["name"] = "All halls";
    speakerGroups["ipSpeakerGrps"].append(speakerGroup);
    src->UpdateIpSpeakerGrpList(speakerGroups, true);

    Json::Value task(Json::objectValue);
    task["id"] = 81;
    task["name"] = "Nightly pull";
    task["status"] = 0;
    task["enabled"] = true;
    Json::Value archCam(Json::objectValue);
    archCam["id"] = 12;
    archCam["newName"] = "Lobby (arch)";
    task["cameras"].append(archCam);
    // deviceType is added only now, after the first camera was copied in, so that one has no such
    // key. With the two in the other order, both would carry the 8.
    archCam["id"] = 5;
    archCam["newName"] = "Gate (arch)";
    archCam["deviceType"] = 8;
    task["cameras"].append(archCam);
    GlobalStore::GetArchInfo()->UpdateTask(task);
    // A fresh object rather than a refill: otherwise task 82 would inherit the two cameras of task
    // 81. As it is, it has no cameras key.
    task = Json::Value(Json::objectValue);
    task["id"] = 82;
    task["name"] = "Broken pull";
    task["status"] = 4;
    task["enabled"] = true;
    GlobalStore::GetArchInfo()->UpdateTask(task);

    // All three tasks are enabled and watch camera 1, so only the other flags set them apart: 71
    // has its schedule on, 72 has it off, and 73 has it on but is marked deleted.
    for (int id : {71, 72, 73}) {
        Json::Value va(Json::objectValue);
        va["id"] = id;
        va["name"] = id == 71 ? "Door count" : (id == 72 ? "Night watch" : "Removed task");
        va["owner_crv_id"] = 0;
        va["camera_id"] = 1;
        va["enable"] = true;
        va["scheduleOn"] = id != 72;
        va["deleted"] = id == 73;
        GlobalStore::GetIvaInfo()->UpdateTask(va, false);
    }

    Json::Value layouts(Json::arrayValue);
    layouts.append(Layout(0, "Auto", 16));
    layouts.append(Layout(1, "Grid 4", 4));
    layouts.append(Layout(2, "Tour", 0));
    // The last argument is the id of the "Entrances" camera group made above; the other layouts
    // leave it out.
    layouts.append(Layout(3, "Entrance group", 4, 1));
    SetLayouts(layouts);
    src->RetranslateUi();
}

void SrcTreeFixture::FillLarge(int cameras, int servers, int layouts)
{
    using namespace SrcTreeFixtureFile;
    Clear();
    SetCms(true);
    SetServices();
    Json::Value serverList(Json::arrayValue);
    for (int i = 1; i <= servers; ++i) {
        const std::string name = "Recorder " + std::to_string(i);
        // Ids run from 101 to 100 + servers, and every ninth server has status 3: of 20, those are
        // 109 and 118.
        serverList.append(Server(100 + i, name.c_str(), i % 9 == 0 ? 3 : 0));
    }
    SetServers(serverList);
    Json::Value list(Json::arrayValue);
    for (int i = 1; i <= cameras; ++i) {
        const std::string name = "Camera " + std::to_string(i);
        // Every fourth camera belongs to the host, the others go round the servers by remainder,
        // which stays within 101 to 100 + servers. With 10 servers, camera 30 goes to 101, camera
        // 1 to 102 and camera 4 to the host. The test for servers > 0 comes first, so that zero
        // servers never reach the division and all cameras become host cameras.
        const int crvId = servers > 0 && i % 4 != 0 ? 100 + 1 + i % servers : 0;
        // Every 17th camera gets status 3 and every tenth device type 8, which is the fisheye
        // camera's type in the small fixture. No fisheye parameters or regions are added here.
        Json::Value camera = Camera(i, name.c_str(), crvId, i % 17 == 0 ? 3 : 1, 3, i % 10 == 0 ? 8 : 0);
        list.append(camera);
    }
    Json::Value camData(Json::objectValue);
    camData["cameras"] = list;
    GlobalStore::GetSrcList()->UpdateCamList(camData, true);
    Json::Value layoutList(Json::arrayValue);
    for (int i = 1; i <= layouts; ++i) {
        const std::string name = "Layout " + std::to_string(i);
        layoutList.append(Layout(i, name.c_str(), 4));
    }
    SetLayouts(layoutList);
}

void SrcTreeFixture::FillCameras(const QList<QPair<int, QString>> &cameras)
{
    using namespace SrcTreeFixtureFile;
    Clear();
    SetCms(false);
    SetServices();
    Json::Value list(Json::arrayValue);
    for (const auto &camera : cameras) {
        // The UTF-8 buffer is a temporary that lives to the end of this statement; the JSON value
        // has copied the text by then.
        list.append(Camera(camera.first, camera.second.toUtf8().constData(), 0, 1));
    }
    Json::Value camData(Json::objectValue);
    camData["cameras"] = list;
    GlobalStore::GetSrcList()->UpdateCamList(camData, true);
}

QStringList SrcTreeFixture::TopNames(const QTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        names << tree->topLevelItem(i)->text(0);
    }
    return names;
}

QStringList SrcTreeFixture::ChildNames(const QTreeWidgetItem *row)
{
    QStringList names;
    // The null test sits in the loop condition, so a failed FindRow can be passed straight in and
    // gives an empty list.
    for (int i = 0; row && i < row->childCount(); ++i) {
        names << row->child(i)->text(0);
    }
    return names;
}

QTreeWidgetItem *SrcTreeFixture::FindRow(const QTreeWidget *tree, const QString &name)
{
    // The whole text must match, so "Dock" does not find "Dock east". Rows under collapsed parents
    // are searched too. Where a name occurs twice, as "Lobby NVR" does among the small fixture's
    // servers, only the first match is returned.
    const QList<QTreeWidgetItem *> rows = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return rows.isEmpty() ? nullptr : rows.first();
}
