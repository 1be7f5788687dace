"""Server side of the I/O module list: "BORV.Vantory.IOModule" v1 "Enum" with
"blLoadPortCurrentStatus" (the list's call), "Enable", "Disable", "Delete" (on "iomlist"),
"EnumVendorModel" and "GetCap".

Fixture data/iomodule.json: "complete" holds the members that make the modules of
data/sources.json ("iomodules", which the source store lists) whole records, by id;
"port_states" the current states of their ports ("current_state" of an input, "trigger_state" of
an output), by id and port position; "modules" the app's further modules, on the host and on
recording servers 3 and 5, with every status (1, 3, 7, 8, 9, 10, 11, 12, 14), several vendors
("Korvix" and "korvix", "Zentro", "Acme", and "unrecognized", which the list puts last), an
empty and an unknown ("0.0.0.0") host name, a module without "io_list", and one whose members
are all of the wrong type (31); "vendor_models" the "IOModel" list of EnumVendorModel;
"caps" the capability record per "<vendor>/<model>" (Korvix IO-8 can take a time server, Zentro
Z-0 has no ports, "IONum" 0).

"Enum" with "blLoadPortCurrentStatus" answers {"modules", "total"}: the source store's modules
made whole, then the further ones (or the generated set), as the account's profile grants them;
with the flag true the ports carry their states. Every other "Enum" call is the source store's
(handlers/sources.py and the overrides before this one answer it as before). A module here is
the source store's own record when its id is there: "Enable" and "Disable" set "enabled" and
"status" (1 or 7; a module whose server is disconnected, status 10, cannot change: 117), "Delete"
removes the modules (from the source store's list too); an unknown id is 117 and a malformed list
120, with nothing changed. Each pushes "iomodUpdate" {"iomodRecord": {"updData": {"data":
{"modules": [records]}}}} or, for Delete, {"delData": {"data": [{"id": n}, ...]}} to every open push
socket. Enable and Disable need a manager or administrator, Delete operation 22 (105).
"GetCap" takes "vendor" and "model" and answers {"iomoduleCap": [record]}, an empty list for a
model it does not know.

Test control (test mode only):
    POST /__sim/iomodule {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method ("Enum", "Enable", "Disable",
                    "Delete", "EnumVendorModel", "GetCap") fail with error n (default 117)
    POST /__sim/iomodule {"generate": n}   the further modules become n generated ones (ids from
                    1001; statuses, vendors, servers and addresses cycled; two ports each)
    POST /__sim/iomodule {"empty": true}    no module at all (the source store's list emptied)
    GET  /__sim/iomodule  {"modules": [the list as Enum answers it], "calls": {method: n}}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.handlers import object_access, push_channel, sources

API = "BORV.Vantory.IOModule"
KEY = "iomodule"
RT_KEY = "iomodule_runtime"
NO_SUCH = 117
INVALID = 120
NO_RIGHT = 105
DISCONNECTED_SERVER = 10
GENERATED_FIRST_ID = 1001
_METHODS = ("Enum", "Enable", "Disable", "Delete", "EnumVendorModel", "GetCap")
_STATUSES = (1, 1, 1, 3, 7, 8, 9, 10, 11, 12, 14)
_VENDORS = (("Korvix", "IO-8"), ("Zentro", "ZX-2"), ("Acme", "A-1"), ("korvix", "IO-4"), ("unrecognized", ""))


def _fixture(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"extra": copy.deepcopy(_fixture(state)["modules"]), "fail": {}, "calls": {}}
        state[RT_KEY] = rt
    return rt


def _source_modules(state) -> list:
    return sources._data(state)["iomodules"]["modules"]  # pylint: disable=protected-access


def _whole(state, record, with_states):
    """A source store record made whole, with its port states when asked."""
    module = copy.deepcopy(record)
    fixture = _fixture(state)
    for key, value in fixture["complete"].get(str(module.get("id")), {}).items():
        module.setdefault(key, copy.deepcopy(value))
    ports = module.get("io_list")
    if isinstance(ports, list):
        states = fixture["port_states"].get(str(module.get("id")), [])
        for at, port in enumerate(ports):
            if isinstance(port, dict):
                for key in ("io_tag", "io_port_pairing"):
                    port.pop(key, None)
                if with_states and at < len(states):
                    port.update(states[at])
    module.pop("io_port_pairing", None)
    module.pop("alertEvents", None)
    return module


def _plain(module, with_states):
    module = copy.deepcopy(module)
    if not with_states and isinstance(module.get("io_list"), list):
        for port in module["io_list"]:
            if isinstance(port, dict):
                port.pop("current_state", None)
                port.pop("trigger_state", None)
    return module


def modules(state, with_states=True) -> list:
    """The whole list as "Enum" answers it (before the profile's filter)."""
    rt = _runtime(state)
    return ([_whole(state, m, with_states) for m in _source_modules(state)] +
            [_plain(m, with_states) for m in rt["extra"]])


def _count(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"][method] = rt["calls"].get(method, 0) + 1
    failure = rt["fail"].get(method)
    if failure and failure[1] > 0:
        failure[1] -= 1
        return ctx.fail(failure[0])
    return None


def _enum(ctx):
    """The list's call ("blLoadPortCurrentStatus" given); None for every other Enum call."""
    flag = ctx.param("blLoadPortCurrentStatus")
    if flag is None:
        return None
    failed = _count(ctx, "Enum")
    if failed is not None:
        return failed
    listed = object_access.filter_records(ctx.user, object_access.IO_MODULES, modules(ctx.state, flag is True),
                                          "owner_crv_id")
    return ctx.ok({"modules": listed, "total": len(listed)})


sources.FAMILY_OVERRIDES.setdefault((API, "Enum"), []).append(_enum)


def _ids(ctx):
    text = ctx.param("iomlist")
    if not isinstance(text, str) or not text:
        return None
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        return None


def _find(state, module_id):
    """(the stored record, its list) of a module id, or (None, None)."""
    for records in (_source_modules(state), _runtime(state)["extra"]):
        for record in records:
            if record.get("id") == module_id:
                return record, records
    return None, None


def _manager(ctx) -> bool:
    user = ctx.user or {}
    return user.get("userPriv") in (1, 2)


def _allowed(ctx, oper: int) -> bool:
    user = ctx.user or {}
    flags = user.get("operations", ctx.state["stores"]["privileges"].get(str(user.get("userPriv")), ""))
    return oper < len(flags) and flags[oper] == "0"


def _shown(state, module_id):
    for module in modules(state):
        if module.get("id") == module_id:
            return module
    return None


async def _switch(ctx, method, enabled):
    failed = _count(ctx, method)
    if failed is not None:
        return failed
    if not _manager(ctx):
        return ctx.fail(NO_RIGHT)
    ids = _ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    found = [_find(ctx.state, module_id)[0] for module_id in ids]
    if any(record is None for record in found):
        return ctx.fail(NO_SUCH)
    whole = [_shown(ctx.state, module_id) for module_id in ids]
    if any(module.get("status") == DISCONNECTED_SERVER for module in whole):
        return ctx.fail(NO_SUCH)
    for record in found:
        record["enabled"] = enabled
        record["status"] = 1 if enabled else 7
    changed = [_shown(ctx.state, module_id) for module_id in ids]
    await push_channel.broadcast({"iomodUpdate": {"iomodRecord": {"updData": {"data": {"modules": changed}}}}})
    return ctx.ok()


@vsim.api(API, "Enable")
async def enable(ctx):
    return await _switch(ctx, "Enable", True)


@vsim.api(API, "Disable")
async def disable(ctx):
    return await _switch(ctx, "Disable", False)


@vsim.api(API, "Delete")
async def delete(ctx):
    failed = _count(ctx, "Delete")
    if failed is not None:
        return failed
    if not _allowed(ctx, 22):
        return ctx.fail(NO_RIGHT)
    ids = _ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    found = [_find(ctx.state, module_id) for module_id in ids]
    if any(record is None for record, _ in found):
        return ctx.fail(NO_SUCH)
    for record, records in found:
        if record in records:
            records.remove(record)
    await push_channel.broadcast(
        {"iomodUpdate": {"iomodRecord": {"delData": {"data": [{"id": module_id} for module_id in ids]}}}})
    return ctx.ok()


@vsim.api(API, "EnumVendorModel")
async def enum_vendor_model(ctx):
    failed = _count(ctx, "EnumVendorModel")
    if failed is not None:
        return failed
    return ctx.ok({"IOModel": copy.deepcopy(_fixture(ctx.state)["vendor_models"])})


@vsim.api(API, "GetCap")
async def get_cap(ctx):
    failed = _count(ctx, "GetCap")
    if failed is not None:
        return failed
    vendor, model = ctx.param("vendor"), ctx.param("model")
    if not isinstance(vendor, str) or not isinstance(model, str):
        return ctx.fail(INVALID)
    cap = _fixture(ctx.state)["caps"].get(f"{vendor}/{model}")
    return ctx.ok({"iomoduleCap": [copy.deepcopy(cap)] if cap is not None else []})


def _generated(count):
    made = []
    for i in range(count):
        module_id = GENERATED_FIRST_ID + i
        vendor, model = _VENDORS[i % len(_VENDORS)]
        status = _STATUSES[i % len(_STATUSES)]
        owner = (0, 3, 5)[i % 3]
        made.append({
            "id": module_id, "enabled": status != 7, "name": f"IO {i + 1:04d}", "vendor": vendor, "model": model,
            "hostname": f"10.3.{(i // 250) % 256}.{i % 250 + 1}", "port": 502, "path": "", "username": "admin",
            "password": f"gen-{module_id}", "update_time": 1767230000 + i, "owner_crv_id": owner,
            "id_on_rec_server": i + 1 if owner else 0, "status_on_rec_server": status, "status_flags": 0,
            "status": status, "cap_file_path": "", "is_deleted": False,
            "io_list": [{"idx": 0, "name": "In", "io_type": 3, "current_state": i % 2},
                        {"idx": 1, "name": "Out", "io_type": 1, "trigger_state": i % 3 == 0}],
            "enable_ntp": False, "time_server": ""})
    return made


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _reply(data=None):
    return web.json_response({"success": True, "data": data if data is not None else {}})


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
    state = request.app["vsim"].state
    rt = _runtime(state)
    if "fail" in body:
        method = body.get("fail")
        code, count = body.get("code", NO_SUCH), body.get("count", 1)
        if method not in _METHODS or not isinstance(code, int) or not isinstance(count, int):
            return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
        rt["fail"][method] = [code, count]
    if "generate" in body:
        count = body.get("generate")
        if not isinstance(count, int) or isinstance(count, bool) or not 0 <= count <= 10000:
            return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
        rt["extra"] = _generated(count)
    if body.get("empty") is True:
        rt["extra"] = []
        _source_modules(state)[:] = []
    return _reply()


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    return _reply({"modules": modules(state), "calls": dict(rt["calls"])})


def routes(app):
    vsim.add_control_route(app, "POST", "iomodule", _ctl_set)
    vsim.add_control_route(app, "GET", "iomodule", _ctl_get)
