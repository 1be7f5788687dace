"""The add-camera wizard's calls: the recording servers of its server page, and the two adds.

"BORV.Vantory.CMS.SlavedsList" "Load" v1 {"blNeedStatus": true, "blGetSortInfo": true, "UserId":
the signed-in user's id (another id: 105)}: {"slaveds": [...], "total": n}, the host's servers of
cms.py (data/seed_servers.json: the stores' "slavecrv" and, with the federation on, the
federation's) as their records stand.
Served only while the signed-in server is a central-management host (stores.json "cms_info":
"central_enable" and "central_mode" 1), else 105. With "varied" on, five servers join the list:
one of status 1, one of "slave_mode" 1 and three failed over (states 1, 2 and 4).

"BORV.Vantory.CMS.SlavedsList" "Disable" v1 {"slavedslist": ids joined by ","}: the host stops
the failover of those recording servers (their "failoverStatus" becomes 0 in the lists above);
an id of no recording server, a text that is no list of ids, or a server that is not a host
fails with 117.

"BORV.Vantory.Camera" "Save" v9 carrying "newName" (the quick add; asked before stream_path.py's
own save): "crvId", "port", "mountType", "tvStandard", "videoCodec", "audioCodec",
"streamingType" integers, "newName", "ip", "vendor", "model", "firmware", "videoMode", "channel",
"userName", "password", "userDefinePath" texts, "actFromHost" bool, "stream1" an optional
object; "password" (and a cloud camera's "ip") may arrive encrypted. A member of the wrong form
fails with 120. The camera joins the server model (vsim/model) under a new id, above every camera
id the fixtures hold, and so the camera list (camera_list.py), and the answer
is {"cameras": [the parameters with "id", without "password"]}. Both adds put the camera in the
source set too (sources.py).

"BORV.Vantory.Camera.Wizard" "CamSaveAll" v2 with "camId" 0 in "data" (the full add; reached
through camera_save_all.py's ADD_CAMERA): "data" holds the editor's members ("name", "ip",
"port", "vendor", "model", "videoType", "audioType", the stream members "resolution"/"fps",
"liveResolution"/"liveFps", "mobileResolution"/"mobileFps", ...) and "camServerId"; the camera
joins the list and the answer is {"camId": id, "camera": [{"id", "name", "port",
"camAudioType", "detailInfo": {"camIP", "camVendor", "camModel", "camVideoType"},
"stm_info": three streams}]}.

Both adds are logged in camera_save_all.py's request log (GET /__sim/camsaveall/state) with the
names that arrived encrypted, the password and a cloud camera's client secret left out.

Test control (test mode only):
    POST /__sim/cameraadd {"slaveds": "ok" | "refuse" | "null" | "array" | "slaveds" | "total"
                                      | "members",
                           "varied": bool, "fail": {"Save": n, "CamSaveAll": n, "Disable": n}, "code": c,
                           "short_stm": bool, "camera": {"name": text, "host": text}}
                    the next server lists are answered as named ("refuse": error 117; "null":
                    data null; "array": data an array; "slaveds": "slaveds" no array; "total":
                    "total" no integer; "members": every member of the wrong type); the next n
                    adds of a method fail with c (default 117); "short_stm" answers the full add
                    with one stream only; "camera" adds a camera to the host as an add wizard
                    would (the answer's data: {"id": its new id})
    GET  /__sim/cameraadd
                    {"loads": n, "added": [the ids added], "disabled": [the ids of each Disable]}
"""

import copy

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_save_all, cms, stream_path

KEY = "_camera_add"
LIST_API = "BORV.Vantory.CMS.SlavedsList"

_VARIED = [
    {"id": 41, "name": "Busy NVR", "ip": "10.0.4.41", "crv_model": "CRV-920", "status": 1, "slave_mode": 0,
     "failoverStatus": 0, "curr_dev_num": 2, "max_cam_num": 16},
    {"id": 42, "name": "Standby NVR", "ip": "10.0.4.42", "crv_model": "CRV-920", "status": 0, "slave_mode": 1,
     "failoverStatus": 0, "curr_dev_num": 0, "max_cam_num": 16},
    {"id": 43, "name": "Harbour NVR", "ip": "10.0.4.43", "crv_model": "CRV-1600", "status": 0, "slave_mode": 0,
     "failoverStatus": 1, "curr_dev_num": 5, "max_cam_num": 32},
    {"id": 44, "name": "Quay NVR", "ip": "10.0.4.44", "crv_model": "CRV-1600", "status": 0, "slave_mode": 0,
     "failoverStatus": 2, "curr_dev_num": 5, "max_cam_num": 32},
    {"id": 45, "name": "Pier NVR", "ip": "10.0.4.45", "crv_model": "CRV-1600", "status": 0, "slave_mode": 0,
     "failoverStatus": 4, "curr_dev_num": 5, "max_cam_num": 32},
]

_TEXTS = ("newName", "ip", "vendor", "model", "firmware", "videoMode", "channel", "userName", "password",
          "userDefinePath")
_INTS = ("crvId", "port", "mountType", "tvStandard", "videoCodec", "audioCodec", "streamingType")


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"slaveds": "ok", "varied": False, "fail": Failures(methods=("Save", "CamSaveAll", "Disable")),
                "short_stm": False, "loads": 0,
                "added": [], "disabled": []}
        state[KEY] = data
    return data


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _is_cms_host(state) -> bool:
    info = state["stores"].get("cms_info") or {}
    return bool(info.get("central_enable")) and info.get("central_mode") == 1


@vsim.api(LIST_API, "Load")
async def slaveds_load(ctx):
    data = _data(ctx.state)
    data["loads"] += 1
    if ctx.param("UserId") != ctx.user["uid"] or not _is_cms_host(ctx.state):
        return ctx.fail(105)
    mode = data["slaveds"]
    if mode == "refuse":
        return ctx.fail(117)
    if mode == "null":
        return ctx.ok(None)
    if mode == "array":
        return ctx.ok([])
    servers = [copy.deepcopy(s) for s in cms.host_servers(ctx.state)]
    if data["varied"]:
        servers += copy.deepcopy(_VARIED)
    if mode == "slaveds":
        return ctx.ok({"slaveds": {"0": servers[:1]}, "total": len(servers)})
    if mode == "total":
        return ctx.ok({"slaveds": servers, "total": str(len(servers))})
    if mode == "members":
        servers = [{"id": "3", "name": 7, "ip": [], "crv_model": {}, "status": "0", "slave_mode": None,
                    "failoverStatus": "1"}] + servers
    return ctx.ok({"slaveds": servers, "total": len(servers)})


@vsim.api(LIST_API, "Disable")
async def slaveds_disable(ctx):
    data = _data(ctx.state)
    text = ctx.param("slavedslist")
    if isinstance(text, int) and not isinstance(text, bool):
        text = str(text)
    if not _is_cms_host(ctx.state) or not isinstance(text, str) or not text:
        return ctx.fail(117)
    parts = text.split(",")
    if not all(p.isdigit() for p in parts):
        return ctx.fail(117)
    ids = [int(p) for p in parts]
    servers = {s.get("id"): s for s in cms.host_servers(ctx.state)}
    varied = {s["id"] for s in _VARIED} if data["varied"] else set()
    if any(i not in servers and i not in varied for i in ids):
        return ctx.fail(117)
    code = _failing(ctx.state, "Disable")
    if code is not None:
        return ctx.fail(code)
    for i in ids:
        if i in servers:
            servers[i]["failoverStatus"] = 0
    data["disabled"].append(ids)
    return ctx.ok()


def _failing(state, method):
    return _data(state)["fail"].take(method)


def _new_id(state) -> int:
    # Above every camera id of every fixture and list (the camera editor's records too).
    return server_model.model(state).new_id("camera")


def _list(state, cam_id, name, host, port, vendor, model):
    # The model keeps the camera; its hooks put it in the camera list and the source set.
    server_model.model(state).add_camera({"id": cam_id, "name": name, "host": host, "port": port,
                                          "vendor": vendor, "model": model})
    _data(state)["added"].append(cam_id)


def _quick_add(ctx):
    if ctx.param("newName") is None or ctx.param("id") is not None:
        return None
    params, encrypted = camera_save_all._plain_and_encrypted(ctx)
    camera_save_all._log(ctx, "Save", 9, params, encrypted, "password" in params)
    for name in _TEXTS:
        if not isinstance(params.get(name, ""), str):
            return ctx.fail(120)
    for name in _INTS:
        if not _is_int(params.get(name, 0)):
            return ctx.fail(120)
    if not isinstance(params.get("stream1", {}), dict):
        return ctx.fail(120)
    code = _failing(ctx.state, "Save")
    if code:
        return ctx.fail(code)
    cam_id = _new_id(ctx.state)
    _list(ctx.state, cam_id, params["newName"], params.get("ip", ""), params.get("port", 0),
          params.get("vendor", ""), params.get("model", ""))
    record = {k: v for k, v in params.items() if k != "password"}
    record["id"] = cam_id
    return ctx.ok({"cameras": [record]})


def _fps(value) -> int:
    if _is_int(value):
        return value
    if isinstance(value, str) and value.isdigit():
        return int(value)
    return 0


def _full_add(ctx, params, data):
    for name in ("name", "ip", "vendor", "model", "videoType"):
        if not isinstance(data.get(name, ""), str):
            return ctx.fail(120)
    port = data.get("port", 0)
    if isinstance(port, str) and port.isdigit():
        port = int(port)
    if not _is_int(port) or not _is_int(data.get("camServerId", 0)):
        return ctx.fail(120)
    code = _failing(ctx.state, "CamSaveAll")
    if code:
        return ctx.fail(code)
    cam_id = _new_id(ctx.state)
    _list(ctx.state, cam_id, data.get("name", ""), data.get("ip", ""), port, data.get("vendor", ""),
          data.get("model", ""))
    streams = [{"resolution": data.get(r, "") if isinstance(data.get(r, ""), str) else "", "fps": _fps(data.get(f))}
               for r, f in (("resolution", "fps"), ("liveResolution", "liveFps"), ("mobileResolution", "mobileFps"))]
    if _data(ctx.state)["short_stm"]:
        streams = streams[:1]
    audio = data.get("audioType", 0)
    record = {"id": cam_id, "name": data.get("name", ""), "port": port,
              "camAudioType": audio if _is_int(audio) else 0,
              "detailInfo": {"camIP": data.get("ip", ""), "camVendor": data.get("vendor", ""),
                             "camModel": data.get("model", ""), "camVideoType": data.get("videoType", "")},
              "stm_info": streams}
    return ctx.ok({"camId": cam_id, "camera": [record]})


stream_path.CAMERA_SAVES.append(_quick_add)
camera_save_all.ADD_CAMERA.append(_full_add)


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(request.app["vsim"].state)
    if "slaveds" in body:
        if body["slaveds"] not in ("ok", "refuse", "null", "array", "slaveds", "total", "members"):
            return web.json_response({"success": False}, status=400)
        data["slaveds"] = body["slaveds"]
    for flag in ("varied", "short_stm"):
        if flag in body:
            if not isinstance(body[flag], bool):
                return web.json_response({"success": False}, status=400)
            data[flag] = body[flag]
    if "code" in body:
        if not _is_int(body["code"]):
            return web.json_response({"success": False}, status=400)
        # The code of every add failure, those switched on before included.
        failures = data["fail"]
        failures.code = body["code"]
        for method, armed in failures.snapshot().items():
            failures.arm(method, body["code"], armed["count"])
    if "fail" in body:
        try:
            data["fail"].arm_counts(body["fail"])
        except ControlError:
            return web.json_response({"success": False}, status=400)
    if "camera" in body:
        camera = body["camera"]
        if not isinstance(camera, dict) or not isinstance(camera.get("name"), str) or not camera["name"] \
                or not isinstance(camera.get("host", ""), str):
            return web.json_response({"success": False}, status=400)
        state = request.app["vsim"].state
        cam_id = _new_id(state)
        _list(state, cam_id, camera["name"], camera.get("host", ""), 80, "", "")
        return web.json_response({"success": True, "data": {"id": cam_id}})
    return web.json_response({"success": True})


async def _ctl_state(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"loads": data["loads"], "added": data["added"],
                                                        "disabled": data["disabled"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cameraadd", _ctl)
    vsim.add_control_route(app, "GET", "cameraadd", _ctl_state)
