"""The application centre's add-on list, on the host and on the recording servers.

"BORV.Vantory.AppCenter" "List" v1: {"appList": [...]}, one element per add-on of the fixture in
its order, each with "id", "name" and "desc" (string-table references {"section", "key"},
"desc" with its "formatArgs"), "className" (the add-on's own app, when it has one), "class",
"tags", "ops" and "screenshots", the server add-ons with "service" ("id", "blEnabled",
"autoUpdate", "enableCrvList", "modelName", "Info" with "version", "vtryMinVersion",
"maintainer", "date") and those offering a new version with "update" ("status",
"new_version"). "isCMSSync" is in "service" only when the call's "includeCMSSync" is true.
The fixture also holds an element with an id no add-on has (99) and one whose "id" is a text,
and members of the wrong type ("tags" of 2 is a text, "ops" of 11 holds a text).
A recording server (through the host's redirect) answers the same list with its time-lapse
add-on (9, service 8) running, stopped or absent, or the call failing (117).

Operations of the add-ons are the flows' own; here a running add-on offers Open (when it has an
app) and Stop, a stopped one Run, an add-on with a new version Update first.
"BORV.Vantory.AddOns" "GetUpdateInfo" ("newUpdateCnt") is task_queue.py's: the controls below
keep its count equal to the number of add-ons offering Update.

"BORV.Vantory.AppCenter" "Operation" v1 {"id", "operation"} runs (0) or stops (4) an add-on with
a service: the change is pending until "BORV.Vantory.AddOns" "CheckEnableDone" v1 {"service"}
has answered {"blDone": false} a few times (2 by default), and the answer {"blDone": true} makes
it (as the "service" control below, with its task-queue push). Update (2) starts the new
version's download: "DownloadProgress" v1 {"service"} answers {"percent"} 0, 50, 100 on
successive calls, and "Update" v1 {"service"} installs it (the add-on no longer offers Update).
Restore (3) succeeds for an add-on offering it. Automatic update on (6) or off (7) switches it as
the "autoUpdate" control does. An operation the add-on does not offer, an unknown add-on or one
without a service fails with 117; so does "CheckEnableDone", "DownloadProgress" or "Update" of a
service no add-on has. A "CheckEnableDone" of a service with nothing pending answers done.

Manual installation, on the host and on a recording server behind it (through "Redirect"):
"BORV.Vantory.AddOns" "Upload" v1 takes the multipart part "addonsBpkFile" (a file) and keeps it
for that server, answering {"pkgInfo": {"name": its temporary name}}; a call without the part
fails with 101. "GetPkgInfo" v1 {"pkgInfo"} reads the kept file: a package starts with the
bytes "VPKG" and a line of JSON ({"service", "version", "maintainer"}); the answer is
{"version", "maintainer", "service", "filePath"} with only "filePath" when the line holds none
of the others; a file that is no package fails with 117 and the server text
("errors": {"errinfo": {"sec": "addons", "key": "pkg_invalid"}}), an unknown name with 117.
"Update" v1 {"service", "filePath"} installs a kept package of that server (the add-on no
longer offers Update); a path the server does not hold fails with 117.

Client tools: "BORV.Vantory.Info" "DownloadClient" v1 {"bl32bits", "blPortable", "blIsMacOS"}
and "DownloadUtility" v1 {"identify", "os"} answer the absolute address of the file (a JSON
string) on the simulator itself: .../webman/3rdparty/Vantory/download/<file>, the client's
file "VantoryClient-<32|64>[-portable].zip", a utility's "<identify>-<os>.zip" (an unknown
identify fails with 117). GET of such a path answers the file: bytes "PK" and a pattern that
follows the name, 48 KiB. The "downloadHost" control points the returned addresses elsewhere.
A stub short-link service: GET /s/<path> answers a page holding
'<meta http-equiv="refresh" content="0; url=<address>">' with the address of "<path>.eap" on
the simulator ("nourl" answers a page without an address, "unterminated" one without the
closing quote).

Screenshots: GET /webman/3rdparty/Vantory/modules/AppCenter/<path> answers a PNG picture of an
add-on window (534 x 310, twice that under a "2x/" folder) drawn in colours of the path, for the
"screenshots" paths of the fixture ("{0}" in a path stands for the image scale folder, "1x" or
"2x"); "broken.png" answers bytes that are no picture, any other path 404.

Fixture: data/app_center.json ("apps": the list elements; "status_names": the names of
stores.py's "GetAppsStatus" that follow an add-on's running state).

Test control (test mode only):
    POST /__sim/appcenter {"service": {"id": app, "enabled": bool}}
                    runs or stops an add-on: its "blEnabled" and "ops" change, the add-on state
                    of "GetAppsStatus" follows and the finished service task (type 8, the
                    service number) is pushed on the task queue ("taskqueueUpdate")
    POST /__sim/appcenter {"autoUpdate": {"id": app, "on": bool}}
                    switches automatic update: "autoUpdate" and the 6 / 7 of "ops" change and
                    {"applicationUpdate": {"service": n, "autoUpdate": on}} is pushed
    POST /__sim/appcenter {"update": {"id": app, "available": bool}}
                    offers a new version (Update first in "ops", an "update" object) or none
    POST /__sim/appcenter {"fail": {"code": n, "count": k}}
                    the next k (default 1) host "List" calls fail with error n (default 117)
    POST /__sim/appcenter {"timeLapse": "enabled" | "disabled" | "absent" | "fail"}
                    the recording servers' time-lapse add-on (also /__sim/camschedule)
    POST /__sim/appcenter {"opFail": {"code": n, "count": k}}
                    the next k (default 1) "Operation" calls fail with error n (default 117)
    POST /__sim/appcenter {"downloadHost": "self" | "other" | "plain"}
                    the download addresses on the simulator (default), on another host over
                    https, or on an allowed host over plain http
    POST /__sim/appcenter {"checks": n}
                    the "not done" answers of "CheckEnableDone" after each run or stop
    GET  /__sim/appcenter
                    {"lists": [{"crvId": id, "includeCMSSync": value} of each List call],
                     "operations": [{"id": app, "operation": op} of each Operation call],
                     "uploads": [{"crvId", "filename", "size"} of each Upload],
                     "installs": [{"crvId", "service", "filePath"} of each Update from a file]}
"""

import base64
import copy
import json
import struct
import zlib

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import help as help_pages, push_channel, stores, webapi_path

KEY = "app_center"
RUNTIME = "app_center_runtime"
TIME_LAPSE = 9
_MODES = ("enabled", "disabled", "absent", "fail")


def runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"time_lapse": "enabled", "lists": [], "fail": Failures(methods=("List", "Operation")), "checks": 2,
              "pending": {}, "downloads": {}, "operations": [], "packages": {}, "uploads": [],
              "installs": [], "download_host": "self"}
        state[RUNTIME] = rt
    return rt


def set_time_lapse(state, mode) -> bool:
    if mode not in _MODES:
        return False
    runtime(state)["time_lapse"] = mode
    return True


def _apps(state) -> list:
    return state[KEY]["apps"]


def _find(state, app_id):
    for element in _apps(state):
        if element.get("id") == app_id and isinstance(app_id, int) and not isinstance(app_id, bool):
            return element
    return None


def _running_ops(element, enabled):
    ops = [op for op in element.get("ops", []) if op in (2, 6, 7)] if isinstance(element.get("ops"), list) else []
    update = [2] if 2 in ops else []
    auto = [op for op in ops if op in (6, 7)]
    base = ([1] if element.get("className") else []) + [4] if enabled else [0]
    return update + base + auto


def _view(element, include_sync, time_lapse=None):
    out = copy.deepcopy(element)
    service = out.get("service")
    if isinstance(service, dict) and not include_sync:
        service.pop("isCMSSync", None)
    if time_lapse is not None and out.get("id") == TIME_LAPSE and isinstance(service, dict):
        service["blEnabled"] = time_lapse == "enabled"
        out["ops"] = _running_ops(out, service["blEnabled"])
    return out


def _list(state, crv_id, include_sync, recording_server):
    rt = runtime(state)
    rt["lists"].append({"crvId": crv_id, "includeCMSSync": include_sync})
    mode = rt["time_lapse"] if recording_server else None
    if mode == "fail":
        return None, 117
    code = None if recording_server else rt["fail"].take("List")
    if code is not None:
        return None, code
    apps = [_view(e, include_sync, mode) for e in _apps(state)
            if not (mode == "absent" and e.get("id") == TIME_LAPSE)]
    return {"appList": apps}, None


def _flag(value):
    if isinstance(value, str):
        return value.lower() == "true"
    return bool(value)


@vsim.api("BORV.Vantory.AppCenter", "List")
async def app_list(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    data, error = _list(ctx.state, 0, _flag(ctx.param("includeCMSSync", False)), False)
    return ctx.fail(error) if error else ctx.ok(data)


def redirected(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.AppCenter" or call.get("method") != "List":
        return None
    data, error = _list(ctx.state, crv_id, _flag(call.get("includeCMSSync", False)), True)
    return ctx.fail(error) if error else ctx.ok(data)


webapi_path.REC_SERVER_CTX_CALLS.append(redirected)


def _update_count(state) -> int:
    return sum(1 for e in _apps(state) if isinstance(e.get("ops"), list) and 2 in e["ops"])


async def _switch(state, app_id, enabled):
    """True and the task-queue message pushed (None for an add-on no store state follows), or
    False and None for an add-on without a service."""
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict):
        return False, None
    element["service"]["blEnabled"] = enabled
    element["ops"] = _running_ops(element, enabled)
    name = state[KEY].get("status_names", {}).get(str(app_id))
    if not name:
        return True, None
    return True, await stores.switch_service(state, {name: enabled}, element["service"]["id"])


async def _auto_update(state, app_id, on):
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict):
        return None
    element["service"]["autoUpdate"] = on
    ops = [op for op in element.get("ops", []) if op not in (6, 7)]
    element["ops"] = ops + [7 if on else 6]
    message = {"applicationUpdate": {"service": element["service"]["id"], "autoUpdate": on}}
    await push_channel.broadcast(message)
    return message


def _offer_update(state, app_id, available):
    element = _find(state, app_id)
    if element is None:
        return False
    ops = [op for op in element.get("ops", []) if op != 2]
    if available:
        element["ops"] = [2] + ops
        element["update"] = {"status": 1, "new_version": "9.9.9"}
    else:
        element["ops"] = ops
        element.pop("update", None)
    state["task_queue"]["addon_updates"] = _update_count(state)
    return True


def _int(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.lstrip("-").isdigit():
        return int(value)
    return None


def _by_service(state, service):
    if service is None:
        return None
    for element in _apps(state):
        info = element.get("service")
        if isinstance(info, dict) and info.get("id") == service:
            return element
    return None


@vsim.api("BORV.Vantory.AppCenter", "Operation")
async def operation(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    state = ctx.state
    rt = runtime(state)
    app_id, op = _int(ctx.param("id")), _int(ctx.param("operation"))
    rt["operations"].append({"id": app_id, "operation": op})
    failed = rt["fail"].reply("Operation")
    if failed:
        return failed
    element = _find(state, app_id)
    if element is None or not isinstance(element.get("service"), dict) or op not in (element.get("ops") or []):
        return ctx.fail(117)
    service = element["service"]["id"]
    if op in (0, 4):
        rt["pending"][service] = {"id": app_id, "enabled": op == 0, "checks": rt["checks"]}
    elif op == 2:
        rt["downloads"][service] = 0
    elif op in (6, 7):
        await _auto_update(state, app_id, op == 6)
    return ctx.ok()


@vsim.api("BORV.Vantory.AddOns", "CheckEnableDone")
async def check_enable_done(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    service = _int(ctx.param("service"))
    if _by_service(ctx.state, service) is None:
        return ctx.fail(117)
    pending = runtime(ctx.state)["pending"].get(service)
    if pending is None:
        return ctx.ok({"blDone": True})
    if pending["checks"] > 0:
        pending["checks"] -= 1
        return ctx.ok({"blDone": False})
    del runtime(ctx.state)["pending"][service]
    await _switch(ctx.state, pending["id"], pending["enabled"])
    return ctx.ok({"blDone": True})


@vsim.api("BORV.Vantory.AddOns", "DownloadProgress")
async def download_progress(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    service = _int(ctx.param("service"))
    downloads = runtime(ctx.state)["downloads"]
    if service not in downloads:
        return ctx.fail(117)
    percent = downloads[service]
    downloads[service] = min(100, percent + 50)
    return ctx.ok({"percent": percent})


PACKAGE_MAGIC = b"VPKG"


def _upload(ctx, crv_id, params):
    part = params.get("addonsBpkFile")
    if not isinstance(part, dict) or "data_base64" not in part:
        return ctx.fail(101)
    rt = runtime(ctx.state)
    name = "upload_%d_%d.bpk" % (crv_id, len(rt["uploads"]) + 1)
    rt["packages"][(crv_id, name)] = base64.b64decode(part["data_base64"])
    rt["uploads"].append({"crvId": crv_id, "filename": part.get("filename"), "size": part.get("size")})
    return ctx.ok({"pkgInfo": {"name": name}})


def package_header(data: bytes):
    """The JSON object on the first line after the magic bytes, or None for a file that is no
    package."""
    if not data.startswith(PACKAGE_MAGIC):
        return None
    line = data[len(PACKAGE_MAGIC):].split(b"\n", 1)[0]
    try:
        header = json.loads(line.decode("utf-8"))
    except (ValueError, UnicodeDecodeError):
        return None
    return header if isinstance(header, dict) else None


def _pkg_info(ctx, crv_id, params):
    info = params.get("pkgInfo")
    name = info.get("name") if isinstance(info, dict) else None
    data = runtime(ctx.state)["packages"].get((crv_id, name))
    if data is None:
        return ctx.fail(117)
    header = package_header(data)
    if header is None:
        return ctx.fail(117, errors={"errinfo": {"sec": "addons", "key": "pkg_invalid"}})
    reply = {k: header[k] for k in ("version", "maintainer", "service") if k in header}
    reply["filePath"] = "/volume1/@tmp/addons/" + name
    return ctx.ok(reply)


def _install(ctx, crv_id, params):
    path = params.get("filePath")
    service = _int(params.get("service"))
    rt = runtime(ctx.state)
    name = path.rsplit("/", 1)[-1] if isinstance(path, str) else None
    if (crv_id, name) not in rt["packages"]:
        return ctx.fail(117)
    rt["installs"].append({"crvId": crv_id, "service": service, "filePath": path})
    element = _by_service(ctx.state, service)
    if element is not None and crv_id == 0:
        _offer_update(ctx.state, element["id"], False)
    return ctx.ok()


@vsim.api("BORV.Vantory.AddOns", "Upload")
async def package_upload(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    return _upload(ctx, 0, ctx.params)


@vsim.api("BORV.Vantory.AddOns", "GetPkgInfo")
async def package_info(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    return _pkg_info(ctx, 0, ctx.params)


def redirected_install(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.AddOns":
        return None
    merged = dict(ctx.params)
    merged.update(call)
    if call.get("method") == "Upload":
        return _upload(ctx, crv_id, merged)
    if call.get("method") == "GetPkgInfo":
        return _pkg_info(ctx, crv_id, merged)
    if call.get("method") == "Update" and "filePath" in call:
        return _install(ctx, crv_id, merged)
    return None


webapi_path.REC_SERVER_CTX_CALLS.append(redirected_install)


@vsim.api("BORV.Vantory.AddOns", "Update")
async def service_update(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    if ctx.param("filePath") is not None:
        return _install(ctx, 0, ctx.params)
    service = _int(ctx.param("service"))
    element = _by_service(ctx.state, service)
    downloads = runtime(ctx.state)["downloads"]
    if element is None or downloads.get(service) != 100:
        return ctx.fail(117)
    del downloads[service]
    _offer_update(ctx.state, element["id"], False)
    return ctx.ok()


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    state = request.app["vsim"].state
    bad = web.json_response({"success": False}, status=400)
    if not isinstance(body, dict):
        return bad
    data = {}
    if "service" in body:
        member = body["service"]
        if not isinstance(member, dict):
            return bad
        ok, data["message"] = await _switch(state, member.get("id"), bool(member.get("enabled")))
        if not ok:
            return bad
    if "autoUpdate" in body:
        member = body["autoUpdate"]
        if not isinstance(member, dict):
            return bad
        data["message"] = await _auto_update(state, member.get("id"), bool(member.get("on")))
        if data["message"] is None:
            return bad
    if "update" in body:
        member = body["update"]
        if not isinstance(member, dict) or not _offer_update(state, member.get("id"), bool(member.get("available"))):
            return bad
        data["newUpdateCnt"] = state["task_queue"]["addon_updates"]
    try:
        runtime(state)["fail"].arm_nested(body, method="List")
        runtime(state)["fail"].arm_nested(body, key="opFail", method="Operation")
    except ControlError:
        return bad
    if "checks" in body:
        if not isinstance(body["checks"], int) or body["checks"] < 0:
            return bad
        runtime(state)["checks"] = body["checks"]
    if "downloadHost" in body:
        if body["downloadHost"] not in ("self", "other", "plain"):
            return bad
        runtime(state)["download_host"] = body["downloadHost"]
    if "timeLapse" in body and not set_time_lapse(state, body["timeLapse"]):
        return bad
    return web.json_response({"success": True, "data": data})


async def _ctl_state(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"lists": rt["lists"], "operations": rt["operations"],
                                                        "uploads": rt["uploads"], "installs": rt["installs"]}})


SCREENSHOT_PREFIX = "/webman/3rdparty/Vantory/modules/AppCenter/"
_shots = {}


def screenshot_png(name: str, scale: int) -> bytes:
    """A picture of an add-on window: a title bar, a side column and three content panels on a
    light ground, in colours that follow the name."""
    key = (name, scale)
    if key in _shots:
        return _shots[key]
    width, height = 534 * scale, 310 * scale
    seed = zlib.crc32(name.encode("utf-8"))
    accent = bytes(((seed & 0x7f) + 40, ((seed >> 8) & 0x7f) + 60, ((seed >> 16) & 0x7f) + 90))
    ground, side, panel = b"\xf4\xf5\xf6", b"\xdc\xe0\xe4", b"\xff\xff\xff"
    bar_h, side_w = 28 * scale, 120 * scale
    panels = [(side_w + 16 * scale, 136 * scale), (side_w + 166 * scale, 136 * scale),
              (side_w + 316 * scale, 80 * scale)]
    rows = []
    for y in range(height):
        if y < bar_h:
            row = accent * width
        else:
            row = bytearray(side * side_w + ground * (width - side_w))
            if bar_h + 12 * scale <= y < bar_h + 12 * scale + 200 * scale:
                for x, w in panels:
                    row[3 * x:3 * (x + w)] = panel * w
                    if y < bar_h + 30 * scale:
                        row[3 * x:3 * (x + w)] = accent * w
            if (y - bar_h) // (18 * scale) % 2 == 0 and y > bar_h + 10 * scale:
                row[3 * 12 * scale:3 * (side_w - 12 * scale)] = b"\xa8\xab\xad" * (side_w - 24 * scale)
            row = bytes(row)
        rows.append(b"\x00" + row)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))
    _shots[key] = png
    return png


def _known_shots(state) -> set:
    names = set()
    for element in _apps(state):
        shots = element.get("screenshots")
        if isinstance(shots, list):
            for shot in shots:
                if isinstance(shot, str):
                    names.update({shot.replace("{0}", "1x"), shot.replace("{0}", "2x")})
    return names


async def _screenshot(request):
    path = request.match_info["path"]
    if path.endswith("broken.png"):
        return web.Response(body=b"not a picture", content_type="image/png")
    if path not in _known_shots(request.app["vsim"].state):
        raise web.HTTPNotFound()
    scale = 2 if path.startswith("2x/") else 1
    return web.Response(body=screenshot_png(path.split("/")[-1], scale), content_type="image/png")


DOWNLOAD_PREFIX = "/webman/3rdparty/Vantory/download/"
_UTILITIES = ("Sealcheck", "Tillprobe", "Tillmimic", "WardexVideoTranscoderTool", "AxisBarcodeToBorvathVantory")


def _address(request, state, name):
    host = runtime(state)["download_host"]
    if host == "other":
        return "https://downloads.example.net" + DOWNLOAD_PREFIX + name
    if host == "plain":
        return "http://dl.borvath.com" + DOWNLOAD_PREFIX + name
    return "%s://%s%s%s" % (request.scheme, request.host, DOWNLOAD_PREFIX, name)


def tool_bytes(name: str) -> bytes:
    seed = zlib.crc32(name.encode("utf-8"))
    pattern = bytes((seed + i) & 0xff for i in range(256))
    return b"PK" + (pattern * 192)[:48 * 1024 - 2]


@vsim.api("BORV.Vantory.Info", "DownloadClient")
async def download_client(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    bits = "32" if _flag(ctx.param("bl32bits", False)) else "64"
    name = "VantoryClient-%s%s.zip" % (bits, "-portable" if _flag(ctx.param("blPortable", False)) else "")
    return ctx.ok(_address(ctx.request, ctx.state, name))


@vsim.api("BORV.Vantory.Info", "DownloadUtility")
async def download_utility(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    identify, os_name = ctx.param("identify"), ctx.param("os")
    if identify not in _UTILITIES or not isinstance(os_name, str) or not os_name.isalnum():
        return ctx.fail(117)
    return ctx.ok(_address(ctx.request, ctx.state, "%s-%s.zip" % (identify, os_name)))


async def _tool_file(request):
    name = request.match_info["name"]
    if not name.endswith((".zip", ".eap")) or "/" in name:
        raise web.HTTPNotFound()
    return web.Response(body=tool_bytes(name), content_type="application/octet-stream")


async def _short_link(request):
    path = request.match_info["path"]
    # The help portal's links lead to web pages, the tools' to their downloads.
    address = help_pages.portal_address(request, path) or "%s://%s%s%s.eap" % (
        request.scheme, request.host, DOWNLOAD_PREFIX, path)
    if path == "nourl":
        body = "<html><body>This link has moved.</body></html>"
    elif path == "unterminated":
        body = '<html><head><meta http-equiv="refresh" content="0; url=' + address
    else:
        body = '<html><head><meta http-equiv="refresh" content="0; url=%s"></head></html>' % address
    return web.Response(text=body, content_type="text/html")


def routes(app):
    app.router.add_get(SCREENSHOT_PREFIX + "{path:.+}", _screenshot)
    app.router.add_get(DOWNLOAD_PREFIX + "{name}", _tool_file)
    app.router.add_get("/s/{path}", _short_link)
    vsim.add_control_route(app, "POST", "appcenter", _ctl)
    vsim.add_control_route(app, "GET", "appcenter", _ctl_state)
