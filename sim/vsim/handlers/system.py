"""The server's own information and storage: "BORV.Vantory.System" "Info" v1, in full (no
parameters: model, processor, memory, versions, time settings, uptime, temperature, power
supplies, expansion units and external devices) and in its storage form ({"type": "storage"}:
"vol_info", the volumes and disk groups, and "hdd_info", the drives). The host answers directly;
a recording server of the central-management host answers through "BORV.Vantory.CMS"
"Redirect" with the same records, changed by its entry in "recording_servers" (its package calls
below share the host's package state).

Fixture data/system.json:
    "info"               the full reply; "up_time" ("hours:minutes:seconds") counts on from the
                         moment the state was made (or the record last changed) unless frozen
    "recording_servers"  per recording server id, members that differ from the host's
    "storage_sets"       named storage replies: "none" (no volume), "one", "five" (the cards:
                         statuses of every colour, an unknown key, a disk group, a volume of size
                         0, a long description, ids out of order) and "many" (the table: every
                         volume status key, both spellings of the older format's keys, a key in
                         the wrong case, odd sizes); drives of every status, odd temperatures
                         and one without a temperature
    "storage"            the set answered (at reset "five")
    "firmware_sets"      named "GetFirmwareInfo" replies: "newer" (a newer package, the task
                         queue's badge), "current" (up to date), "beta", "installing" (an install
                         running on the server) and "unreachable" (no "upgradeInfo": the update
                         service cannot be reached)
    "firmware"           the set answered (at reset "newer")
    "download_steps"     the progress the download task reports at each "status" call, then done
    "package_path"       the file name "check" gives for the downloaded package
    "time"               the time settings: "zones" (display text, whose "(GMT+hh:mm)" gives
                         the zone's offset, and value of each zone), "server" (the time server),
                         "enable_ntp" ("manual" or "ntp"); the zone is the server's one zone
                         (stores.server_zone, the session's "VTRY_TIMEZONE") and the clock the
                         server's present (stores.server_now: the moment /__sim/stores/clock
                         holds, else the wall clock with its offset) in that zone

The package: "AutoUpdateEnable"/"AutoUpdateDisable" set "additional"."autoupdate" of the
answered set; "CheckUpgradeEnv" answers as a server with room; BORV.Core.Package.Installation
"install" with "url" starts the fixed download task "@BORVPKG_DOWNLOAD_Vantory", "status"
("task_id") walks it through "download_steps" one call at a time and then reports it finished with
its "taskid" (finished without "taskid" while no task runs), "cancel" ("taskid") ends it, .Download
"check" ("taskid") names the downloaded file, and "install" with "path" installs it: only recorded,
nothing changes (the version stays).

The time: "TimeGet" answers [{"data": {"zonedata": zones}}, {"data": the settings}]; "TimeSet"
("TimeSetting": timezone, country_code, enable_ntp, and date, hour, minute, second and change_time
in manual mode or server otherwise) stores what was sent (the zone becomes the server's zone, told
to the clients by the "taskqueueUpdate" push that a zone change of /__sim/stores/clock sends too;
the clock moves only with change_time, and then it is the server's present that moves: the
recording list and the system log follow) and the full reply's "time_zone", "time_zone_desc"
(always the server's zone), "ntp_server" and "enabled_ntp" follow it;
"SyncNtp" ("server") succeeds, with the clock unchanged. A TimeSetting of the wrong shape, an
unknown zone or a date that does not parse fails with 120 and the server's words for it
("errors": {"errinfo": {"sec": "system", "key": "time_set_refused"}}).

Test control (test mode only):
    POST /__sim/system {"storage": "<set>"}          the storage set answered from now on
    POST /__sim/system {"storageReply": {...}}       answer this storage reply instead
    POST /__sim/system {"info": {members}}           merged into the full reply (null removes a
                                                     member); the uptime counts on from it
    POST /__sim/system {"freezeUptime": bool}        "up_time" stays as the record says
    POST /__sim/system {"fail": "info"|"storage", "code": n, "count": k}
                        the next k (default 1) calls of that form fail with error n (default 117)
    POST /__sim/system {"delay_ms": n}               every answer waits n ms (0 at reset)
    POST /__sim/system {"firmware": "<set>"}         the firmware set answered from now on
    POST /__sim/system {"firmwareFail": "<call>", "code": n, "count": k}
                        the next k calls fail with error n: "info" (GetFirmwareInfo), "auto",
                        "env", "download", "status", "cancel", "check" or "install"
    POST /__sim/system {"downloadFailsAt": i}        the download task fails at step i
    POST /__sim/system {"timeFail": "get"|"set"|"sync", "code": n, "count": k}
                        the next k calls of that method fail with error n; with "drop": true
                        instead the connection is dropped in the middle of the answer
    POST /__sim/system {"timeGetReply": value, "count": k}
                        the next k (default 1) "TimeGet" calls succeed with this data instead
                        (a malformed answer: not the two-element array, members missing)
    GET  /__sim/system  {"calls": [{"form": "info"|"storage", "crvId": n}, ...], "storage": set,
                         "firmware": set, "package": [{"call": ..., "params": {...}}, ...],
                         "task": the download task or null, "time": the time settings now,
                         "timeCalls": [{"call": "get"|"set"|"sync", "params": {...}}, ...]}
"""

import asyncio
import copy
import datetime
import json
import re
import time

from aiohttp import web

import vsim
from vsim.context import Context
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel, webapi_path

KEY = "system"
RT_KEY = "_system_runtime"
API = "BORV.Vantory.System"
FAILED = 117
# The calls the firmware and time failure controls name.
FIRMWARE_CALLS = ("info", "auto", "env", "download", "status", "cancel", "check", "install")
TIME_CALLS = ("get", "set", "sync")
PKG_API = "BORV.Core.Package.Installation"
TASK = "@BORVPKG_DOWNLOAD_Vantory"


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"info": copy.deepcopy(state[KEY]["info"]), "storage": state[KEY]["storage"], "reply": None,
              "since": time.monotonic(), "frozen": False, "fail": Failures(FAILED, ("info", "storage")),
              "delay_ms": 0, "calls": [],
              "firmware": state[KEY]["firmware"], "firmware_sets": copy.deepcopy(state[KEY]["firmware_sets"]),
              "fw_fail": Failures(FAILED, FIRMWARE_CALLS), "package": [], "task": None, "fails_at": None,
              "time": copy.deepcopy(state[KEY]["time"]),
              "time_fail": Failures(FAILED, TIME_CALLS), "time_drop": Failures(FAILED, TIME_CALLS),
              "time_calls": []}
        state[RT_KEY] = rt
    return rt


def _uptime(rt, text):
    """The record's uptime, counted on by the seconds since it was set."""
    if rt["frozen"] or not isinstance(text, str):
        return text
    parts = (text.split(":") + ["0", "0", "0"])[:3]
    try:
        seconds = int(parts[0]) * 3600 + int(parts[1]) * 60 + int(parts[2])
    except ValueError:
        return text
    seconds += int(time.monotonic() - rt["since"])
    return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def _answer(state, crv_id, params):
    rt = runtime(state)
    form = "storage" if isinstance(params, dict) and params.get("type") == "storage" else "info"
    rt["calls"].append({"form": form, "crvId": crv_id})
    failed = rt["fail"].reply(form)
    if failed:
        return failed
    if form == "storage":
        reply = rt["reply"] if rt["reply"] is not None else state[KEY]["storage_sets"][rt["storage"]]
        return {"success": True, "data": copy.deepcopy(reply)}
    data = copy.deepcopy(rt["info"])
    if "time_zone" in data:
        # The zone the server's clock goes by, named as its time settings name it.
        zone = _stores().server_zone(state)
        data["time_zone"] = zone
        data["time_zone_desc"] = next((z["display"] for z in rt["time"]["zones"] if z["value"] == zone),
                                      data.get("time_zone_desc", ""))
    if crv_id:
        data.update(copy.deepcopy(state[KEY]["recording_servers"].get(str(crv_id), {})))
    if "up_time" in data:
        data["up_time"] = _uptime(rt, data["up_time"])
    return {"success": True, "data": data}


async def _wait(state):
    delay = runtime(state)["delay_ms"]
    if delay:
        await asyncio.sleep(delay / 1000.0)


@vsim.api(API, "Info")
async def info(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    await _wait(ctx.state)
    return _answer(ctx.state, 0, ctx.params)


async def redirected(state, crv_id, call):
    if call.get("api") != API or call.get("method") != "Info":
        return None
    await _wait(state)
    return _answer(state, crv_id, call)


webapi_path.REC_SERVER_ASYNC_CALLS.append(redirected)


def _params(ctx):
    return {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}


def _fw_failed(ctx, call):
    """Records a package call; a failure reply while its switch is on, else None."""
    rt = runtime(ctx.state)
    rt["package"].append({"call": call, "params": _params(ctx)})
    failed = rt["fw_fail"].reply(call)
    if failed:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    return None


@vsim.api(API, "GetFirmwareInfo")
async def firmware_info(ctx):
    failed = _fw_failed(ctx, "info")
    if failed:
        return failed
    rt = runtime(ctx.state)
    # The task queue's tests set the reply of its periodic check ("/__sim/taskqueue/set"
    # {"firmware": ...}); it stands until the state is reset.
    override = ctx.state.get("task_queue", {}).get("firmware")
    reply = copy.deepcopy(override if override is not None else rt["firmware_sets"][rt["firmware"]])
    task = rt["task"]
    if task and not task["failed"] and "upgradeInfo" in reply:
        reply["upgradeInfo"]["progress"] = _progress(ctx.state, task)
    return ctx.ok(reply)


async def _auto_update(ctx, call, enabled):
    failed = _fw_failed(ctx, call)
    if failed:
        return failed
    rt = runtime(ctx.state)
    for record in rt["firmware_sets"].values():
        record.setdefault("basicInfo", {}).setdefault("additional", {})["autoupdate"] = enabled
    return ctx.ok()


@vsim.api(API, "AutoUpdateEnable")
async def auto_update_enable(ctx):
    return await _auto_update(ctx, "auto", True)


@vsim.api(API, "AutoUpdateDisable")
async def auto_update_disable(ctx):
    return await _auto_update(ctx, "auto", False)


@vsim.api(API, "CheckUpgradeEnv")
async def check_upgrade_env(ctx):
    failed = _fw_failed(ctx, "env")
    if failed:
        return failed
    if ctx.param("id") != "Vantory" or not isinstance(ctx.param("size"), int):
        return ctx.fail(101)
    return ctx.ok()


def _progress(state, task):
    steps = state[KEY]["download_steps"]
    return steps[min(task["step"], len(steps) - 1)]


@vsim.api(PKG_API, "install")
async def package_install(ctx):
    rt = runtime(ctx.state)
    if isinstance(ctx.param("path"), str):
        failed = _fw_failed(ctx, "install")
        if failed:
            return failed
        if rt["task"] is None or not rt["task"]["done"] or ctx.param("path") != ctx.state[KEY]["package_path"]:
            return ctx.fail(101)
        rt["task"] = None
        return ctx.ok()
    failed = _fw_failed(ctx, "download")
    if failed:
        return failed
    upgrade = rt["firmware_sets"][rt["firmware"]].get("upgradeInfo", {})
    if (ctx.param("name") != "Vantory" or ctx.param("url") != upgrade.get("link") or not upgrade.get("link")
            or ctx.param("filesize") != upgrade.get("size") or ctx.param("checksum") != upgrade.get("checksum")):
        return ctx.fail(101)
    rt["task"] = {"step": 0, "done": False, "failed": False}
    return ctx.ok({"taskid": TASK})


@vsim.api(PKG_API, "status")
async def package_status(ctx):
    failed = _fw_failed(ctx, "status")
    if failed:
        return failed
    if ctx.param("task_id") != TASK:
        return ctx.fail(101)
    rt = runtime(ctx.state)
    task = rt["task"]
    if task is None:
        return ctx.ok({"finished": True})
    if task["done"]:
        return ctx.ok({"finished": True, "taskid": TASK, "progress": 1.0})
    if rt["fails_at"] is not None and task["step"] >= rt["fails_at"]:
        rt["task"] = None
        return ctx.fail(FAILED)
    steps = ctx.state[KEY]["download_steps"]
    if task["step"] >= len(steps):
        task["done"] = True
        return ctx.ok({"finished": True, "taskid": TASK, "progress": 1.0})
    progress = steps[task["step"]]
    task["step"] += 1
    return ctx.ok({"finished": False, "taskid": TASK, "progress": progress, "installing": False})


@vsim.api(PKG_API, "cancel")
async def package_cancel(ctx):
    failed = _fw_failed(ctx, "cancel")
    if failed:
        return failed
    if ctx.param("taskid") != TASK:
        return ctx.fail(101)
    runtime(ctx.state)["task"] = None
    return ctx.ok()


@vsim.api(PKG_API + ".Download", "check")
async def package_check(ctx):
    failed = _fw_failed(ctx, "check")
    if failed:
        return failed
    task = runtime(ctx.state)["task"]
    if ctx.param("taskid") != TASK or task is None or not task["done"]:
        return ctx.fail(101)
    return ctx.ok({"filename": ctx.state[KEY]["package_path"]})


def _stores():
    """The stores handlers (the server's clock), imported when first needed."""
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores


def _clock(state, rt):
    """The settings with the server's zone and its present in that zone."""
    settings = {k: v for k, v in rt["time"].items() if k != "zones"}
    settings["timezone"] = _stores().server_zone(state)
    now = _stores().server_wall_clock(state)
    settings.update(date=f"{now.year}/{now.month}/{now.day}", hour=now.hour, minute=now.minute, second=now.second)
    return settings


def _time_call(ctx, call):
    """Records a time call; a failure reply (or "drop") while its switch is on, else None."""
    rt = runtime(ctx.state)
    rt["time_calls"].append({"call": call, "params": _params(ctx)})
    if rt["time_drop"].take(call) is not None:
        return "drop"
    failed = rt["time_fail"].reply(call)
    if failed:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    return None


async def _dropped(ctx):
    """The connection ends in the middle of the answer: the client gets no reply (and, having
    had the first bytes, does not send the request again on its own)."""
    response = web.StreamResponse(headers={"Content-Type": "application/json", "Content-Length": "64"})
    await response.prepare(ctx.request)
    try:
        await response.write(b'{"succ')
    except ConnectionError:
        pass
    if ctx.request.transport is not None:
        ctx.request.transport.abort()
    return response


@vsim.api(API, "TimeGet")
async def time_get(ctx):
    failed = _time_call(ctx, "get")
    if failed == "drop":
        return await _dropped(ctx)
    if failed:
        return failed
    rt = runtime(ctx.state)
    replaced = rt.get("time_get_reply")
    if replaced and replaced["count"] > 0:
        replaced["count"] -= 1
        return ctx.ok(copy.deepcopy(replaced["data"]))
    return ctx.ok([{"data": {"zonedata": copy.deepcopy(rt["time"]["zones"])}}, {"data": _clock(ctx.state, rt)}])


def _is_int(value, low, high):
    return isinstance(value, int) and not isinstance(value, bool) and low <= value <= high


@vsim.api(API, "TimeSet")
async def time_set(ctx):
    failed = _time_call(ctx, "set")
    if failed == "drop":
        return await _dropped(ctx)
    if failed:
        return failed
    rt = runtime(ctx.state)
    setting = ctx.param("TimeSetting")
    zones = {z["value"]: z["display"] for z in rt["time"]["zones"]}

    def refused():
        return ctx.fail(120, errors={"errinfo": {"sec": "system", "key": "time_set_refused"}})

    if (not isinstance(setting, dict) or setting.get("enable_ntp") not in ("manual", "ntp")
            or not isinstance(setting.get("timezone"), str) or setting["timezone"] not in zones):
        return refused()
    manual = setting["enable_ntp"] == "manual"
    if manual:
        try:
            datetime.datetime.strptime(str(setting.get("date")), "%Y/%m/%d")
        except ValueError:
            return refused()
        if not (_is_int(setting.get("hour"), 0, 23) and _is_int(setting.get("minute"), 0, 59)
                and _is_int(setting.get("second"), 0, 59) and isinstance(setting.get("change_time"), bool)):
            return refused()
    elif not isinstance(setting.get("server"), str) or not setting["server"].strip():
        return refused()
    stored = rt["time"]
    stored["enable_ntp"] = setting["enable_ntp"]
    # The server's one zone: the session's, which the clients hear of by the push.
    _stores().set_server_zone(ctx.state, setting["timezone"])
    if manual and setting["change_time"]:
        local = datetime.datetime.strptime(str(setting["date"]), "%Y/%m/%d").replace(
            hour=setting["hour"], minute=setting["minute"], second=setting["second"],
            tzinfo=datetime.timezone.utc)
        _stores().set_server_now(ctx.state, int(local.timestamp()) - _stores().zone_offset_sec(ctx.state))
    if not manual:
        stored["server"] = setting["server"]
    rt["info"].update(ntp_server=stored["server"], enabled_ntp=not manual)
    await push_channel.broadcast(_stores().zone_push(ctx.state))
    return ctx.ok()


@vsim.api(API, "SyncNtp")
async def sync_ntp(ctx):
    failed = _time_call(ctx, "sync")
    if failed == "drop":
        return await _dropped(ctx)
    if failed:
        return failed
    server = ctx.param("server")
    if not isinstance(server, str) or not server.strip():
        return ctx.fail(120)
    return ctx.ok()


def _int(value, default):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


async def _ctl_get(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "storage": rt["storage"],
                                                        "firmware": rt["firmware"], "package": rt["package"],
                                                        "task": rt["task"], "time": _clock(request.app["vsim"].state, rt),
                                                        "timeCalls": rt["time_calls"]}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    rt = runtime(state)
    if "storage" in body:
        if body["storage"] not in state[KEY]["storage_sets"]:
            return web.json_response({"success": False}, status=400)
        rt["storage"] = body["storage"]
        rt["reply"] = None
    if "storageReply" in body:
        rt["reply"] = body["storageReply"]
    if isinstance(body.get("info"), dict):
        for key, value in body["info"].items():
            if value is None:
                rt["info"].pop(key, None)
            else:
                rt["info"][key] = value
        rt["since"] = time.monotonic()
    if "freezeUptime" in body:
        rt["frozen"] = bool(body["freezeUptime"])
    try:
        rt["fail"].arm_named(body)
        rt["fw_fail"].arm_named(body, key="firmwareFail")
        if "timeFail" in body:
            # A call's failure is an error answer or a dropped connection, never both.
            armed, other = (rt["time_drop"], rt["time_fail"]) if body.get("drop") is True else \
                (rt["time_fail"], rt["time_drop"])
            armed.arm_named(body, key="timeFail")
            other.end(body["timeFail"])
    except ControlError:
        return web.json_response({"success": False}, status=400)
    if "delay_ms" in body:
        rt["delay_ms"] = max(0, _int(body["delay_ms"], 0))
    if "firmware" in body:
        if body["firmware"] not in rt["firmware_sets"]:
            return web.json_response({"success": False}, status=400)
        rt["firmware"] = body["firmware"]
    if "downloadFailsAt" in body:
        rt["fails_at"] = body["downloadFailsAt"] if isinstance(body["downloadFailsAt"], int) else None
    if "timeGetReply" in body:
        rt["time_get_reply"] = {"data": body["timeGetReply"], "count": _int(body.get("count"), 1)}
    return web.json_response({"success": True, "data": {"storage": rt["storage"]}})


def routes(app):
    vsim.add_control_route(app, "GET", "system", _ctl_get)
    vsim.add_control_route(app, "POST", "system", _ctl_set)


class _RedirectedCall:
    """The parts of a handler's context that the package calls use, for a call a recording
    server answers through the host's redirect (the server's own package state is the host's)."""

    ok = staticmethod(Context.ok)
    fail = staticmethod(Context.fail)

    def __init__(self, state, call):
        self.state = state
        self.params = call
        self.version = call.get("version")

    def param(self, name, default=None):
        return self.params.get(name, default)


_PACKAGE_CALLS = {(API, "GetFirmwareInfo"): firmware_info, (API, "AutoUpdateEnable"): auto_update_enable,
                  (API, "AutoUpdateDisable"): auto_update_disable, (API, "CheckUpgradeEnv"): check_upgrade_env,
                  (PKG_API, "install"): package_install, (PKG_API, "status"): package_status,
                  (PKG_API, "cancel"): package_cancel, (PKG_API + ".Download", "check"): package_check}


async def redirected_package(state, crv_id, call):
    handler = _PACKAGE_CALLS.get((call.get("api"), call.get("method")))
    if handler is None:
        return None
    return await handler(_RedirectedCall(state, call))


webapi_path.REC_SERVER_ASYNC_CALLS.append(redirected_package)
