"""The camera editor's Edge recording tab: the storage card check and format, and the save of
the edge members.

"BORV.Vantory.Camera.Wizard" "CheckSDCardSize" and "FormatSDCard" v1, on the host or on a
recording server reached through "BORV.Vantory.CMS" "Redirect": "camId" (the camera's id on the
server that answers), "host", "port", "user", "vendor", "model", "ch" (texts), "timeout" ("300",
format only) and "pass", which must arrive inside the encrypted block (a plain "pass" is refused
with 120). The card of each camera is what the test hook says (present at reset, 32 GiB of which
16 GiB used): the check answers {"status": 0, "size": KiB, "usedSize": KiB} for a present card,
{"status": -1} without one and {"status": 2} while busy; the format answers {"result": r}: the
hook's result (0 at reset), -1 without a card, 2 while busy. Each call is recorded without the
password, with "passEncrypted" (it came in the block) and "passMatched" (it is the camera's saved
"camPassWord" in data/seed_cameras.json "detail", "edge-secret" for camera 28).

"BORV.Vantory.Camera" "Save" v9 on the host with any edge member ("edgeStgEnabled",
"edgeStgRecMode", "edgeStgRecDays", "edgeStgRecStartTime", "edgeStgRecStopTime",
"edgeRecordProfile", "edgeStgPreRecTime", "edgeStgPostRecTime", "edgeStgRecTime",
"edgeStgRetEnabled", "edgeStgRetrieve", "edgeStgDownloadSch") and "id" (a camera of the detail
fixture): the members are checked (booleans, integers, mode 0 to 30, days 0 to 127, profile 0 to
2, retrieval 1 to 3, times "HH:MM" with the stop time up to "24:00", seconds and minutes as
decimal texts, the schedule 336 digits 0 or 1; a wrong one fails with 120 and changes nothing) and
applied to the camera's detail record as the next "GetInfo" answers it: the stop time "24:00" as
"23:59", the texts of seconds and minutes as numbers, the retrieval as "edgeStgRetrieveAction",
the schedule as "edgeStgDownloadSch" rows (7 of 48, Sunday first) and the profile as entry 9 of
"profileSettingList". An unknown camera fails with 117.

Test control (test mode only):
    POST /__sim/camedge {"camId": n, "card": "present" | "absent" | "busy", "size": KiB,
                         "usedSize": KiB, "formatResult": r}
                    the card of camera n (members left out keep their value)
    POST /__sim/camedge {"saveFail": code, "count": k}
                    the next k (default 1) edge saves fail with that error code
    POST /__sim/camedge {"delayMs": n}
                    later checks and formats wait n ms (0 at reset)
    GET  /__sim/camedge/state
                    {"checks": [...], "formats": [...], "saves": [params of each edge save]}
"""

import asyncio
import copy
import json
import re

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import camera_detail, stream_path, webapi_path

RUNTIME = "camera_edge_runtime"
WIZARD_API = "BORV.Vantory.Camera.Wizard"
_GIB = 1024 * 1024  # KiB
_MEMBERS = ("edgeStgEnabled", "edgeStgRecMode", "edgeStgRecDays", "edgeStgRecStartTime", "edgeStgRecStopTime",
            "edgeRecordProfile", "edgeStgPreRecTime", "edgeStgPostRecTime", "edgeStgRecTime", "edgeStgRetEnabled",
            "edgeStgRetrieve", "edgeStgDownloadSch")
_TIME = re.compile(r"^([01][0-9]|2[0-3]):[0-5][0-9]$")


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"cards": {}, "checks": [], "formats": [], "saves": [], "fail": Failures(methods=("Save",)), "delayMs": 0}
        state[RUNTIME] = rt
    return rt


def _card(state, cam_id) -> dict:
    cards = _runtime(state)["cards"]
    return cards.setdefault(str(cam_id), {"card": "present", "size": 32 * _GIB, "usedSize": 16 * _GIB,
                                          "formatResult": 0})


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _text(value):
    try:  # parameters travel JSON-encoded, inside the encrypted block too
        return json.loads(value)
    except (TypeError, ValueError):
        return value


def _saved_password(state, cam_id):
    for record in state[camera_detail.KEY]["cameras"].values():
        if record.get("camIdOnRecServer", record.get("id")) == cam_id or record.get("id") == cam_id:
            return record.get("detailInfo", {}).get("camPassWord")
    return None


def _card_call(ctx, method, params):
    """The check or format of params (the call's own members); the encrypted block is the host
    request's."""
    rt = _runtime(ctx.state)
    if "pass" in params:
        return None, 120
    block = webapi_path.decrypt_block(ctx.param(webapi_path.CIPHER_KEY)) or {}
    password = _text(block.get("pass"))
    cam_id = params.get("camId")
    if isinstance(cam_id, str) and cam_id.isdigit():
        cam_id = int(cam_id)
    record = {k: v for k, v in params.items() if k not in ("api", "method", "version", webapi_path.CIPHER_KEY)}
    record["passEncrypted"] = isinstance(password, str)
    record["passMatched"] = isinstance(password, str) and password == _saved_password(ctx.state, cam_id)
    (rt["checks"] if method == "CheckSDCardSize" else rt["formats"]).append(record)
    if not _is_int(cam_id):
        return None, 120
    card = _card(ctx.state, cam_id)
    if method == "CheckSDCardSize":
        if card["card"] == "absent":
            return {"status": -1}, None
        if card["card"] == "busy":
            return {"status": 2}, None
        return {"status": 0, "size": card["size"], "usedSize": card["usedSize"]}, None
    if card["card"] == "absent":
        return {"result": -1}, None
    if card["card"] == "busy":
        return {"result": 2}, None
    if card["formatResult"] == 0:
        card["usedSize"] = 0
    return {"result": card["formatResult"]}, None


async def _answer(ctx, method, params):
    delay = _runtime(ctx.state)["delayMs"]
    if delay:
        await asyncio.sleep(delay / 1000.0)
    data, error = _card_call(ctx, method, params)
    return ctx.fail(error) if error else ctx.ok(data)


@vsim.api(WIZARD_API, "CheckSDCardSize")
async def check_sd_card(ctx):
    return await _answer(ctx, "CheckSDCardSize", dict(ctx.params))


@vsim.api(WIZARD_API, "FormatSDCard")
async def format_sd_card(ctx):
    return await _answer(ctx, "FormatSDCard", dict(ctx.params))


def _redirected(ctx, crv_id, call):
    if call.get("api") != WIZARD_API or call.get("method") not in ("CheckSDCardSize", "FormatSDCard"):
        return None
    params = {k: _text(v) if isinstance(v, str) else v for k, v in call.items()
              if k not in ("api", "method", "version")}
    data, error = _card_call(ctx, call["method"], params)
    return ctx.fail(error) if error else ctx.ok(data)


def _digits(value):
    return isinstance(value, str) and value.isdigit() and len(value) <= 6


def _valid(name, value) -> bool:
    if name in ("edgeStgEnabled", "edgeStgRetEnabled"):
        return isinstance(value, bool)
    if name == "edgeStgRecMode":
        return _is_int(value) and 0 <= value <= 30
    if name == "edgeStgRecDays":
        return _is_int(value) and 0 <= value <= 127
    if name == "edgeRecordProfile":
        return _is_int(value) and 0 <= value <= 2
    if name == "edgeStgRetrieve":
        return _is_int(value) and 1 <= value <= 3
    if name == "edgeStgRecStartTime":
        return isinstance(value, str) and bool(_TIME.match(value))
    if name == "edgeStgRecStopTime":
        return isinstance(value, str) and (value == "24:00" or bool(_TIME.match(value)))
    if name in ("edgeStgPreRecTime", "edgeStgPostRecTime", "edgeStgRecTime"):
        return _digits(value)
    if name == "edgeStgDownloadSch":
        return isinstance(value, str) and len(value) == 336 and all(c in "01" for c in value)
    return False


def camera_save(ctx):
    if not any(ctx.param(key) is not None for key in _MEMBERS):
        return None
    rt = _runtime(ctx.state)
    rt["saves"].append({k: v for k, v in ctx.params.items() if k not in ("api", "method")})
    failed = rt["fail"].reply("Save")
    if failed:
        return failed
    cam_id = ctx.param("id")
    cameras = ctx.state[camera_detail.KEY]["cameras"]
    if not _is_int(cam_id) or str(cam_id) not in cameras:
        return ctx.fail(117)
    members = {k: ctx.param(k) for k in _MEMBERS if ctx.param(k) is not None}
    if any(not _valid(k, v) for k, v in members.items()):
        return ctx.fail(120)
    record = copy.deepcopy(cameras[str(cam_id)])
    detail = record.setdefault("detailInfo", {})
    for key, value in members.items():
        if key == "edgeStgRecStopTime":
            detail[key] = "23:59" if value == "24:00" else value
        elif key in ("edgeStgPreRecTime", "edgeStgPostRecTime", "edgeStgRecTime"):
            detail[key] = int(value)
        elif key == "edgeStgRetrieve":
            detail["edgeStgRetrieveAction"] = value
        elif key == "edgeStgDownloadSch":
            detail[key] = [[int(c) for c in value[d * 48:(d + 1) * 48]] for d in range(7)]
        elif key == "edgeRecordProfile":
            entries = str(detail.get("profileSettingList", "")).split(",")
            entries = [e for e in entries if e != ""]
            entries += ["1"] * (12 - len(entries))
            entries[9] = str(value)
            detail["profileSettingList"] = ",".join(entries)
        else:
            detail[key] = value
    cameras[str(cam_id)] = record
    return ctx.ok({"id": cam_id})


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)
stream_path.CAMERA_SAVES.append(camera_save)


async def _ctl(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    state = request.app["vsim"].state
    rt = _runtime(state)
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    if "saveFail" in body:
        try:
            if body["saveFail"] is None:
                raise ControlError("no code")
            rt["fail"].arm_named({"fail": "Save", "code": body["saveFail"], "count": body.get("count")})
        except ControlError:
            return web.json_response({"success": False}, status=400)
        return web.json_response({"success": True})
    if "delayMs" in body:
        if not _is_int(body["delayMs"]) or body["delayMs"] < 0:
            return web.json_response({"success": False}, status=400)
        rt["delayMs"] = body["delayMs"]
        return web.json_response({"success": True})
    cam_id = body.get("camId")
    if not _is_int(cam_id) or body.get("card", "present") not in ("present", "absent", "busy"):
        return web.json_response({"success": False}, status=400)
    card = _card(state, cam_id)
    for key in ("card", "size", "usedSize", "formatResult"):
        if key in body:
            if key != "card" and not _is_int(body[key]):
                return web.json_response({"success": False}, status=400)
            card[key] = body[key]
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"checks": rt["checks"], "formats": rt["formats"],
                                                        "saves": rt["saves"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camedge", _ctl)
    vsim.add_control_route(app, "GET", "camedge/state", _ctl_state)
