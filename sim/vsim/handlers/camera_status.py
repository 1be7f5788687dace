"""BORV.Vantory.Camera.Status "Cycle" v3: the live status stream of a recording server.

A long-lived multipart/x-mixed-replace answer (boundary "vtrystatus"), one text part per cycle
with a Content-Type and a Content-Length, in the framing of the media multipart streams. Each part
holds the eleven keys in order, for the requested items:

    alertdetecttype=[camId flags]...&status=[camId connStatus raw2 raw3 volume mute itemAlert
    allTrigEvt raw8 (app regions)]...&doorStatus=&iomoduleStatus=[id status bits]...&crvStatus=
    crvId status,...&timestamp=<seconds>&alertlasttime=<time>,<delayed>&camAlertDIs=[camId value]
    ...&posStatus={id status flags}...&speakerStatus={id status}...&ivaStatus=

Reached directly on the host (server 0; query "id_list", "iomoduleIds", "posIds", "speakerIds",
"ivaIds", "cycle_time", each a quoted list or a bare one, percent-encoded or raw) or for a
recording server through "BORV.Vantory.CMS" "Redirect" with "isMFStream" true and the call as
"webAPI" (handlers/webapi_path.py). The sign-in cookie is required (code 106 otherwise).

Fixtures: none of its own; every requested item has a default status (camera: connected, volume
50, or manual recording, connection status 3, while a host camera records by hand, as
external_recording.py starts and stops it; I/O module: status 1; POS: its device record's "status" (seed_pos.json), else 0;
speaker: 0) until a control changes it; server statuses come from the server list of
data/seed_servers.json (the stores' "slavecrv"). The POS device list ("Transactions.Device" "Enum", transactions.py)
answers with the statuses this stream reports (pos_status).

Test control (test mode only):
    POST /__sim/cam_status  any of these members, applied together:
        "cycle_ms": n                 the cycle of every stream (default: the request's cycle_time)
        "item": {"crvId", "type": camera|iomodule|pos|speaker, "id", fields...}
                                      camera fields connStatus, raw2, raw3, volume, mute,
                                      itemAlert, allTrigEvt, raw8, alertDetectType, di, app (text
                                      placed in the camera's brackets after its numbers);
                                      iomodule status, bits; pos status, flags; speaker status
        "crvStatus": {"<crvId>": status}   what crvStatus= reports for a server
        "alertTime": [time, delayed]  the alert times of every part
        "extra": {"before", "after"}  raw text put into every part's "status=" section before and
                                      after the camera groups (malformed records; a missing or
                                      non-string member puts nothing there)
        "omit": key                   parts leave out that key ("timestamp", "speakerStatus", ...)
        "empty": true|false           parts with an empty body
        "drop": true                  closes every open stream now
        "refuse": n                   the next n stream requests get 503
    GET /__sim/cam_status   {"requests": [{"crvId", "id_list", "iomoduleIds", "posIds",
                            "speakerIds", "ivaIds", "raw"}...], "open": n, "parts": n}
"""

import asyncio
import json
import time

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import ControlError, Failures
from vsim.handlers import external_recording, webapi_path

BOUNDARY = "vtrystatus"
KEYS = ("alertdetecttype", "status", "doorStatus", "iomoduleStatus", "crvStatus", "timestamp",
        "alertlasttime", "camAlertDIs", "posStatus", "speakerStatus", "ivaStatus")
CAMERA = {"connStatus": 1, "raw2": 0, "raw3": 0, "volume": 50, "mute": 0, "itemAlert": "0" * 32,
          "allTrigEvt": "0" * 32, "raw8": 0, "alertDetectType": "0" * 80, "di": 0, "app": ""}
DEFAULTS = {"camera": CAMERA, "iomodule": {"status": 1, "bits": 0}, "pos": {"status": 0, "flags": 0},
            "speaker": {"status": 0}}
LISTS = ("id_list", "iomoduleIds", "posIds", "speakerIds", "ivaIds")
# The connection status of a camera recording by hand.
MANUAL_RECORDING = 3


def _control(state) -> dict:
    """The stream controls of this state (made on first use; a reset drops them)."""
    ctl = state.get("cam_status")
    if ctl is None:
        ctl = {"items": {}, "crv_status": {}, "alert": [0, 0], "omit": None, "empty": False, "extra": {},
               "cycle_ms": None, "drops": 0, "refuse": Failures(503, ("stream",)), "requests": [], "open": 0,
               "parts": 0}
        state["cam_status"] = ctl
    return ctl


def _ids(value) -> list:
    """A requested list: "1,2", "\"1,2\"", 12 or a JSON list, as ints."""
    if isinstance(value, list):
        items = value
    else:
        items = str(value if value is not None else "").strip().strip('"').split(",")
    out = []
    for item in items:
        try:
            out.append(int(str(item).strip()))
        except ValueError:
            pass
    return out


def _fixture_pos_status(state, crv_id: int, pos_id: int):
    """The "status" of the source list's POS device pos_id on server crv_id (its id on that
    server), or None when the fixture has no such device or it names no whole status."""
    for device in state.get("sources", {}).get("pos", {}).get("data", []):
        if not isinstance(device, dict) or device.get("crv_id", 0) != crv_id:
            continue
        own_id = device.get("id") if crv_id == 0 else device.get("id_on_rec_server")
        status = device.get("status")
        if own_id == pos_id and isinstance(status, int) and not isinstance(status, bool):
            return status
    return None


def _item(ctl, crv_id: int, kind: str, item_id: int, state=None) -> dict:
    record = dict(DEFAULTS[kind])
    if kind == "pos" and state is not None:
        fixture = _fixture_pos_status(state, crv_id, item_id)
        if fixture is not None:
            record["status"] = fixture
    if kind == "camera" and crv_id == 0 and state is not None and external_recording.is_manual(state, item_id):
        record["connStatus"] = MANUAL_RECORDING
    record.update(ctl["items"].get(f"{crv_id}/{kind}/{item_id}", {}))
    return record


def pos_status(state, crv_id: int, pos_id: int) -> int:
    """What the status stream reports for the POS device pos_id (its id on server crv_id): a
    control's status, else the device record's, else 0. The device list answers with it."""
    return _item(_control(state), crv_id, "pos", pos_id, state)["status"]


def _server_statuses(state, ctl) -> dict:
    statuses = {str(s["id"]): int(s.get("status", 0)) for s in state["stores"]["slavecrv"]}
    statuses.update(ctl["crv_status"])
    return statuses


def status_part(state, ctl, crv_id: int, lists: dict) -> bytes:
    """The text of one part for the requested lists."""
    if ctl["empty"]:
        return b""
    cams = _ids(lists.get("id_list"))
    sections = {key: "" for key in KEYS}
    sections["alertdetecttype"] = "".join(
        f"[{c} {_item(ctl, crv_id, 'camera', c)['alertDetectType']}]" for c in cams)
    groups = []
    for c in cams:
        r = _item(ctl, crv_id, "camera", c, state)
        app = f" {r['app']}" if r["app"] else ""
        groups.append(f"[{c} {r['connStatus']} {r['raw2']} {r['raw3']} {r['volume']} {r['mute']} "
                      f"{r['itemAlert']} {r['allTrigEvt']} {r['raw8']}{app}]")
    extra = ctl["extra"]
    sections["status"] = extra.get("before", "") + "".join(groups) + extra.get("after", "")
    sections["iomoduleStatus"] = "".join(
        "[{} {} {}]".format(i, _item(ctl, crv_id, "iomodule", i)["status"], _item(ctl, crv_id, "iomodule", i)["bits"])
        for i in _ids(lists.get("iomoduleIds")))
    sections["crvStatus"] = ",".join(f"{k} {v}" for k, v in _server_statuses(state, ctl).items())
    sections["timestamp"] = str(int(time.time()))
    sections["alertlasttime"] = f"{int(ctl['alert'][0])},{int(ctl['alert'][1])}"
    sections["camAlertDIs"] = "".join(f"[{c} {_item(ctl, crv_id, 'camera', c)['di']}]" for c in cams)
    sections["posStatus"] = "".join(
        "{{{} {} {}}}".format(p, _item(ctl, crv_id, "pos", p, state)["status"], _item(ctl, crv_id, "pos", p)["flags"])
        for p in _ids(lists.get("posIds")))
    sections["speakerStatus"] = "".join(
        "{{{} {}}}".format(s, _item(ctl, crv_id, "speaker", s)["status"]) for s in _ids(lists.get("speakerIds")))
    text = "&".join(f"{key}={sections[key]}" for key in KEYS if key != ctl["omit"])
    return text.encode("latin-1")


async def stream(ctx, crv_id: int, lists: dict, raw: bool) -> web.StreamResponse:
    """Streams parts until the client goes, a drop or a reset."""
    state = ctx.state
    ctl = _control(state)
    ctl["requests"].append({"crvId": crv_id, "raw": raw,
                            **{name: ",".join(str(i) for i in _ids(lists.get(name))) for name in LISTS}})
    status = ctl["refuse"].take("stream")
    if status is not None:
        return web.Response(status=status, text="refused by the test")
    try:
        cycle = float(str(lists.get("cycle_time", "1")).strip('"'))
    except ValueError:
        cycle = 1.0
    response = web.StreamResponse(
        headers={"Content-Type": f"multipart/x-mixed-replace; boundary={BOUNDARY}"})
    await response.prepare(ctx.request)
    drops = ctl["drops"]
    ctl["open"] += 1
    try:
        while state.get("cam_status") is ctl and ctl["drops"] == drops:
            body = status_part(state, ctl, crv_id, lists)
            head = (f"--{BOUNDARY}\r\nContent-Type: text/plain\r\nContent-Length: {len(body)}\r\n\r\n").encode()
            await response.write(head + body + b"\r\n")
            ctl["parts"] += 1
            wait = (ctl["cycle_ms"] / 1000.0) if ctl["cycle_ms"] else max(cycle, 0.05)
            # Sleep in short steps so that a drop or a reset ends the stream at once.
            until = time.monotonic() + wait
            while time.monotonic() < until and state.get("cam_status") is ctl and ctl["drops"] == drops:
                await asyncio.sleep(min(0.02, until - time.monotonic()))
    except (ConnectionError, RuntimeError):
        pass
    finally:
        ctl["open"] -= 1
    response.force_close()
    return response


def _raw_query(ctx) -> bool:
    """Whether the query came unencoded (quotes or braces as they stand)."""
    target = ctx.request.raw_path  # as sent: query_string comes decoded
    return '"' in target or "{" in target


@vsim.api("BORV.Vantory.Camera.Status", "Cycle")
async def cycle(ctx):
    lists = {name: ctx.param(name) for name in LISTS}
    lists["cycle_time"] = ctx.param("cycle_time", 1)
    return await stream(ctx, 0, lists, _raw_query(ctx))


async def _redirected_stream(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.Camera.Status" or call.get("method") != "Cycle":
        return None
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    lists = {name: call.get(name) for name in LISTS}
    lists["cycle_time"] = call.get("cycle_time", 1)
    return await stream(ctx, crv_id, lists, _raw_query(ctx))


webapi_path.REC_SERVER_STREAMS.append(_redirected_stream)


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    ctl = _control(request.app["vsim"].state)
    item = body.get("item")
    if isinstance(item, dict):
        kind = item.get("type", "camera")
        if kind not in DEFAULTS or not isinstance(item.get("id"), int):
            return web.json_response({"success": False}, status=400)
        key = f"{int(item.get('crvId', 0))}/{kind}/{item['id']}"
        fields = {k: v for k, v in item.items() if k in DEFAULTS[kind]}
        ctl["items"].setdefault(key, {}).update(fields)
    if isinstance(body.get("crvStatus"), dict):
        ctl["crv_status"].update({str(k): int(v) for k, v in body["crvStatus"].items()})
    if isinstance(body.get("alertTime"), list) and len(body["alertTime"]) == 2:
        ctl["alert"] = [int(body["alertTime"][0]), int(body["alertTime"][1])]
    if isinstance(body.get("extra"), dict):
        ctl["extra"] = {k: v for k, v in body["extra"].items() if k in ("before", "after") and isinstance(v, str)}
    if "omit" in body:
        ctl["omit"] = body["omit"] if body["omit"] in KEYS else None
    if "empty" in body:
        ctl["empty"] = bool(body["empty"])
    if "cycle_ms" in body:
        ctl["cycle_ms"] = int(body["cycle_ms"]) if body["cycle_ms"] else None
    if body.get("drop"):
        ctl["drops"] += 1
    try:
        ctl["refuse"].arm_count(body, "stream", key="refuse")
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_get(request):
    ctl = _control(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"requests": ctl["requests"], "open": ctl["open"],
                                                        "parts": ctl["parts"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "cam_status", _ctl_set)
    vsim.add_control_route(app, "GET", "cam_status", _ctl_get)
