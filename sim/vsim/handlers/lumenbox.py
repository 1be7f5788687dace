"""Server side of the decoder-device app: "BORV.Vantory.Lumenbox" v1 "Enum", "Add", "Edit",
"Delete", "Enable", "Disable", "Lock", "Unlock" and "BORV.Vantory.Lumenbox.Layout" v1 "Enum",
"Save", "Delete". The server's time zones ("BORV.Vantory.System" "TimeGet") are handlers/system.py's.

Fixture data/lumenbox.json:
    "devices"          the decoder devices, whole records: every status (0 plain and locked, 1 and
                       6 configuring, 2 on the host and on recording server 3, 3 unpaired, 4
                       occupied, 5 disabled, 11 incompatible and the unknown 9), models "LMX100",
                       "LMX300", "LMX200" and none, DHCP and manual addresses, "0.0.0.0", owners
                       0, 3 and 5, one that needs a newer server ("vtryMinVer")
    "configuring"      per device id, {"seconds", "then"}: it stays configuring for that long on
                       the server's clock (stores.server_now) from the app's first call, then is
                       in status "then" (device 3 ready, 0; device 9 fails, 2 disconnected)
    "configure_seconds" how long a device just added or edited configures before it is ready
    "layouts"          per device id, its layouts (id, name, layoutType, camGrpId, isDefault,
                       isFixAspectRatio, channelList, customPosList)
    "layout_types"     the grid layout types each model takes (a camera-group layout, camGrpId 0
                       or more, any model that has types)
    "sort_info"        the layout list's sort setting

"Enum" answers {"LMX": [records], "total": n}; every call first ends the configuring whose time
the server's present has passed.
"Add" takes "data" (an object with at least "name" and "ip" texts; the other members of a record,
typed, else their defaults; with "layoutType" also the device's default layout as the add wizard
writes it: "layoutName", the layout's members as "Save" takes them, "channelList" as JSON text)
and answers {"id": new id}: the device starts configuring; a layout that does not read so is 120; a name,
an address (other than "0.0.0.0") or a MAC address already used is 421. "Edit" takes "data" with
the "id" (or "lmxId") of a device and the members to change (the same checks against the other
devices) and sets it configuring. Both take the members as the client's forms write them too:
"mac" for "macAddr", "maxch" and "capFlags" as decimal texts, "dhcp" as "DHCP" or "manual",
"newIP" and "subnet" for "ip" and "mask" of a manual address, "lmxId" for "id". The commands take "lmxlists", the ids joined by ",": "Delete" removes the
devices (and their layouts); "Enable"/"Disable" set "enable" and the status (0, or 5); "Lock" and
"Unlock" set "lock" of devices in status 0. A device of a recording server (ownerCrvId not 0), a
configuring one, or for Disable, Lock and Unlock an incompatible one (11) cannot change: 117,
nothing changed; an unknown id is 117 and a malformed list 120. Changes need a manager or
administrator (105).

Layouts: "Enum" ("lmxId") answers {"data": [layouts], "total": n, "sortInfo": text}; "Save"
("id", -1 for a new one, "lmxId", "name", "layoutType", "camGrpId", "isDefault" and
"isFixAspectRatio" as the integers 0 or 1 (not bools), "channelList", "customPosList" flat text of
integers, four per cell, or empty) answers {"id": id} and stores the layout in the list's form
(flags as bools, cells as lists): a layout type the model does not take, an empty name or members
of the wrong type are 120, an unknown layout 117; a
default layout makes the device's others not default. "Delete" ("id" the layout ids joined by
",", "lmxId") removes them (an empty text removes none); an unknown id is 117. An unknown device
is 117.

Network search, "BORV.Vantory.Lumenbox.Search" v1: "Start" begins a search (nothing found yet);
each "InfoGet" ("offset", the number of records the caller has; not an integer of 0 or more is
120) finds "per_poll" more of the fixture's "found" while the search runs and answers
{"lmxList": the records found from offset on}; "Stop" ends the search (what it found stays for
later "InfoGet"); "SearchIP" ("ip", a text, else 120) answers {"success": true, "lmxInfo": record}
for the address of a found device and {"success": false} for any other. Searching needs a
manager or administrator (105).

Firmware installation, "BORV.Vantory.Lumenbox.Install" v1 (on a decoder device connected to the
server, a connection of client type 2 or 3 of "GetLoginInfo", handlers/mini_widgets.py):
"Upload" takes the multipart file part "lmxFirmware" (120 without a non-empty one) and answers
{"firmwareInfo": {"filePath": the file's place on the server}}; "Start" ("filePath" of an upload,
"connectionId") answers {"pid": task id} (117 for an unknown file or a connection that is no
decoder device, 120 for members of another type); each "GetProgress" ("pid") answers the task's
next step of "install_steps" (0, 40, 80, 100 at start; the last one repeats), 117 for an unknown
or cancelled task; "Finish" and "Cancel" ("connectionId") end the device's task and answer
nothing. Changes need a manager or administrator (105).

Test control (test mode only):
    POST /__sim/lumenbox {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method fail with error n (default 117):
                    "Enum", "Add", "Edit", "Delete", "Enable", "Disable", "Lock", "Unlock",
                    "LayoutEnum", "LayoutSave", "LayoutDelete", "InstallUpload", "InstallStart",
                    "InstallGetProgress"
                    and "SearchStart", "SearchInfoGet", "SearchStop", "SearchIP"
    POST /__sim/lumenbox {"searchFound": n}   the search finds n generated devices (addable
                    LMX100 and LMX300, every tenth locked), 50 per "InfoGet"
    POST /__sim/lumenbox {"install_steps": [n, ...]}   the progress steps of later tasks
    POST /__sim/lumenbox {"enumReply": value}   "Enum" answers this data instead (null: as before)
    POST /__sim/lumenbox {"generate": n}   the devices become n generated ones (ids from 1001;
                    statuses, models, owners and addresses cycled; nothing configuring)
    POST /__sim/lumenbox {"empty": true}    no device at all
    GET  /__sim/lumenbox  {"devices": [...], "layouts": {...}, "calls": {method: n},
                           "install": {"uploads": [{"filename", "size", "filePath"}], "tasks":
                           {pid: {"connectionId", "filePath", "calls", "state"}}, "finished":
                           [connectionId], "cancelled": [connectionId]}}
"""

import copy
import json
import re

from aiohttp import web

import vsim
from vsim.activations import Activations
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import mini_widgets

API = "BORV.Vantory.Lumenbox"
LAYOUT_API = "BORV.Vantory.Lumenbox.Layout"
SEARCH_API = "BORV.Vantory.Lumenbox.Search"
KEY = "lumenbox"
RT_KEY = "lumenbox_runtime"
NO_SUCH = 117
INVALID = 120
NO_RIGHT = 105
ALREADY_ADDED = 421
INCOMPATIBLE = 11
CONFIGURING = (1, 6)
GENERATED_FIRST_ID = 1001
_METHODS = ("Enum", "Add", "Edit", "Delete", "Enable", "Disable", "Lock", "Unlock", "LayoutEnum", "LayoutSave",
            "LayoutDelete", "InstallUpload", "InstallStart", "InstallGetProgress", "SearchStart", "SearchInfoGet",
            "SearchStop", "SearchIP")
_TEXTS = ("name", "ip", "mask", "gateway", "dns", "macAddr", "platform", "version", "defLayout", "timezone",
          "language", "vtryMinVer")
_INTS = ("maxch", "capFlags")
_BOOLS = ("dhcp", "enable")
_GEN_STATUSES = (0, 0, 0, 2, 5, 11, 3, 4, 0)
_GEN_MODELS = (("LMX100", "3.0.0-1200"), ("LMX300", "3.1.0-1300"), ("LMX200", "2.0.0-0500"), ("", ""))


def _fixture(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        fixture = _fixture(state)
        rt = {"devices": copy.deepcopy(fixture["devices"]),
              "configuring": _configuring(state, fixture["configuring"]),
              "layouts": {int(k): copy.deepcopy(v) for k, v in fixture["layouts"].items()},
              "fail": Failures(NO_SUCH, _METHODS), "calls": {}, "enum_reply": None,
              "install": {"uploads": [], "tasks": {}, "finished": [], "cancelled": [], "next_pid": 1,
                          "steps": [0, 40, 80, 100]},
              "search": {"running": False, "found": 0, "offsets": [],
                         "records": copy.deepcopy(fixture["search"]["found"]),
                         "per_poll": fixture["search"]["per_poll"]}}
        state[RT_KEY] = rt
    return rt


def _server_now(state) -> int:
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def _configuring(state, fixture) -> Activations:
    """The fixture's configuring devices, each until its "seconds" from now on the server's clock,
    then in its status "then"."""
    now = _server_now(state)
    configuring = Activations()
    for key, one in fixture.items():
        if key.isdigit() and isinstance(one, dict) and _is_int(one.get("seconds")) and _is_int(one.get("then")):
            configuring.start(int(key), now + one["seconds"], one["then"])
    return configuring


def devices(state) -> list:
    """The device records as "Enum" answers them."""
    return copy.deepcopy(_runtime(state)["devices"])


def _count(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"][method] = rt["calls"].get(method, 0) + 1
    _end_configuring(ctx.state, rt)
    failed = rt["fail"].reply(method)
    if failed:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    return None


def _manager(ctx) -> bool:
    user = ctx.user or {}
    return user.get("userPriv") in (1, 2)


def _managed(ctx, method):
    """What refuses a call that changes the devices: the failure armed for it, or a user who may
    not manage them; None when the call goes on."""
    failed = _count(ctx, method)
    if failed is not None:
        return failed
    return None if _manager(ctx) else ctx.fail(NO_RIGHT)


def _is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _find(rt, device_id):
    for device in rt["devices"]:
        if device.get("id") == device_id:
            return device
    return None


def _end_configuring(state, rt):
    """The devices whose configuring the server's present has passed are ready (or failed)."""
    for device_id, then in rt["configuring"].due(_server_now(state)):
        device = _find(rt, device_id)
        if device is not None and device.get("status") in CONFIGURING:
            device["status"] = then


@vsim.api(API, "Enum")
async def enum(ctx):
    failed = _count(ctx, "Enum")
    if failed is not None:
        return failed
    rt = _runtime(ctx.state)
    if rt["enum_reply"] is not None:
        return ctx.ok(copy.deepcopy(rt["enum_reply"]))
    listed = devices(ctx.state)
    return ctx.ok({"LMX": listed, "total": len(listed)})


def _ids(ctx):
    text = ctx.param("lmxlists")
    if not isinstance(text, str) or not text:
        return None
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        return None


def _taken(rt, record, own_id):
    """A name, address or MAC address of record that another device already has."""
    for device in rt["devices"]:
        if device.get("id") == own_id:
            continue
        for key in ("name", "ip", "macAddr"):
            value = record.get(key)
            if key == "ip" and value == "0.0.0.0":
                continue
            if value and device.get(key) == value:
                return True
    return False


def _from_forms(data):
    """data with the members as the client's forms write them turned into the record's; None when
    one of them does not read so. A manual address ("newIP", "subnet") replaces the device's; with
    DHCP the device keeps the one it has."""
    data = dict(data)
    for form_key, key in (("mac", "macAddr"), ("lmxId", "id")):
        if form_key in data:
            data.setdefault(key, data.pop(form_key))
    for key in _INTS:
        if isinstance(data.get(key), str):
            if not re.fullmatch(r"[0-9]{1,9}", data[key]):
                return None
            data[key] = int(data[key])
    if isinstance(data.get("dhcp"), str):
        if data["dhcp"] not in ("DHCP", "manual"):
            return None
        data["dhcp"] = data["dhcp"] == "DHCP"
    manual = data.get("dhcp") is False
    for form_key, key in (("newIP", "ip"), ("subnet", "mask")):
        value = data.pop(form_key, None)
        if manual and value is not None:
            data[key] = value
    return data


def _typed(data):
    """The members of data a record takes, each when of its type; None when one is of another."""
    data = _from_forms(data)
    if data is None:
        return None
    out = {}
    for keys, check in ((_TEXTS, lambda v: isinstance(v, str)), (_INTS, _is_int),
                        (_BOOLS, lambda v: isinstance(v, bool))):
        for key in keys:
            if key in data:
                if not check(data[key]):
                    return None
                out[key] = data[key]
    return out


def _start_configuring(ctx, device):
    rt = _runtime(ctx.state)
    device["status"] = CONFIGURING[0]
    rt["configuring"].start(device["id"], _server_now(ctx.state) + _fixture(ctx.state)["configure_seconds"], 0)


@vsim.api(API, "Add")
async def add(ctx):
    refused = _managed(ctx, "Add")
    if refused is not None:
        return refused
    data = ctx.param("data")
    members = _typed(data) if isinstance(data, dict) else None
    if members is None or not members.get("name") or not members.get("ip"):
        return ctx.fail(INVALID)
    # The add wizard sends the device's default layout along ("layoutName" and the layout's
    # members, its channels as JSON text).
    layout = None
    if "layoutType" in data:
        source = dict(data, name=data.get("layoutName"))
        if isinstance(source.get("channelList"), str):
            try:
                source["channelList"] = json.loads(source["channelList"] or "[]")
            except ValueError:
                return ctx.fail(INVALID)
        layout = _layout_members(ctx, members, source)
        if layout is None:
            return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    if _taken(rt, members, None):
        return ctx.fail(ALREADY_ADDED)
    new_id = max([d.get("id", 0) for d in rt["devices"]] + [0]) + 1
    device = {"id": new_id, "name": "", "ip": "", "mask": "", "gateway": "", "dns": "", "dhcp": False,
              "macAddr": "", "platform": "", "version": "", "maxch": 0, "enable": True, "status": 0,
              "crvStatus": 1, "lock": False, "defLayout": "", "timezone": "", "language": "", "capFlags": 0,
              "ownerCrvId": 0, "idOnRecServer": 0, "vtryMinVer": ""}
    device.update(members)
    rt["devices"].append(device)
    if layout is not None:
        layout_id = max([lay["id"] for lays in rt["layouts"].values() for lay in lays] + [0]) + 1
        rt["layouts"][new_id] = [dict(layout, id=layout_id, isDefault=True)]
    _start_configuring(ctx, device)
    return ctx.ok({"id": new_id})


@vsim.api(API, "Edit")
async def edit(ctx):
    refused = _managed(ctx, "Edit")
    if refused is not None:
        return refused
    data = ctx.param("data")
    data = _from_forms(data) if isinstance(data, dict) else None
    members = _typed(data) if data is not None else None
    if members is None or not _is_int(data.get("id")):
        return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    device = _find(rt, data["id"])
    if device is None or device.get("ownerCrvId", 0) != 0 or device.get("status") in (3, 4, INCOMPATIBLE):
        return ctx.fail(NO_SUCH)
    if "name" in members and not members["name"]:
        return ctx.fail(INVALID)
    if _taken(rt, members, device["id"]):
        return ctx.fail(ALREADY_ADDED)
    device.update(members)
    _start_configuring(ctx, device)
    return ctx.ok()


def _changeable(device, method):
    if device.get("ownerCrvId", 0) != 0 or device.get("status") in CONFIGURING:
        return False
    if method in ("Disable", "Lock", "Unlock") and device.get("status") == INCOMPATIBLE:
        return False
    if method in ("Lock", "Unlock") and device.get("status") != 0:
        return False
    return True


async def _command(ctx, method):
    refused = _managed(ctx, method)
    if refused is not None:
        return refused
    ids = _ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    found = [_find(rt, device_id) for device_id in ids]
    if any(device is None for device in found):
        return ctx.fail(NO_SUCH)
    if method == "Delete":
        for device in found:
            if device in rt["devices"]:
                rt["devices"].remove(device)
            rt["layouts"].pop(device["id"], None)
            rt["configuring"].drop(device["id"])
        return ctx.ok()
    if not all(_changeable(device, method) for device in found):
        return ctx.fail(NO_SUCH)
    for device in found:
        if method == "Enable":
            device["enable"] = True
            if device.get("status") == 5:
                device["status"] = 0
        elif method == "Disable":
            device["enable"] = False
            device["status"] = 5
        else:
            device["lock"] = method == "Lock"
    return ctx.ok()


def _command_handler(method):
    async def serve(ctx):
        return await _command(ctx, method)
    return serve


for _method in ("Delete", "Enable", "Disable", "Lock", "Unlock"):
    vsim.api(API, _method)(_command_handler(_method))


def _layout_device(ctx):
    """The device of "lmxId", or a failure reply."""
    device_id = ctx.param("lmxId")
    if not _is_int(device_id):
        return None, ctx.fail(INVALID)
    device = _find(_runtime(ctx.state), device_id)
    if device is None:
        return None, ctx.fail(NO_SUCH)
    return device, None


@vsim.api(LAYOUT_API, "Enum")
async def layout_enum(ctx):
    failed = _count(ctx, "LayoutEnum")
    if failed is not None:
        return failed
    device, failed = _layout_device(ctx)
    if failed is not None:
        return failed
    listed = copy.deepcopy(_runtime(ctx.state)["layouts"].get(device["id"], []))
    return ctx.ok({"data": listed, "total": len(listed), "sortInfo": _fixture(ctx.state)["sort_info"]})


_FLAT = re.compile(r"^-?\d+(,-?\d+)*$")


def _flag(value):
    """A saved flag: the integer 0 or 1 (not a bool), as the client's layout form writes it."""
    return value in (0, 1) and not isinstance(value, bool)


def _layout_members(ctx, device, source=None):
    """The saved members of a layout in the list's form (flags as bools, "customPosList" cells),
    or None when one is missing, of another type or not allowed. The save form has the flags as
    the integers 0 or 1 and "customPosList" as flat text of integers, four per cell, or empty.
    They are the request's parameters, or the members of source (the add request's data)."""
    param = ctx.param if source is None else (lambda key, default=None: source.get(key, default))
    name, layout_type, group = param("name"), param("layoutType"), param("camGrpId", -1)
    default, fixed = param("isDefault", 0), param("isFixAspectRatio", 0)
    channels, positions = param("channelList", []), param("customPosList", "")
    if not isinstance(name, str) or not name.strip() or not _is_int(layout_type) or not _is_int(group):
        return None
    if not _flag(default) or not _flag(fixed):
        return None
    if not isinstance(channels, list) or not isinstance(positions, str):
        return None
    if positions and (not _FLAT.match(positions) or positions.count(",") % 4 != 3):
        return None
    types = _fixture(ctx.state)["layout_types"].get(device.get("platform"))
    if not types:
        return None
    if group < 0 and layout_type not in types:
        return None
    if any(not isinstance(channel, dict) for channel in channels):
        return None
    numbers = [int(n) for n in positions.split(",")] if positions else []
    cells = [numbers[i:i + 4] for i in range(0, len(numbers), 4)]
    return {"name": name, "layoutType": layout_type if group < 0 else -2, "camGrpId": group,
            "isDefault": default == 1, "isFixAspectRatio": fixed == 1, "channelList": channels,
            "customPosList": cells}


@vsim.api(LAYOUT_API, "Save")
async def layout_save(ctx):
    refused = _managed(ctx, "LayoutSave")
    if refused is not None:
        return refused
    device, failed = _layout_device(ctx)
    if failed is not None:
        return failed
    layout_id = ctx.param("id", -1)
    members = _layout_members(ctx, device)
    if members is None or not _is_int(layout_id):
        return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    layouts = rt["layouts"].setdefault(device["id"], [])
    if layout_id == -1:
        layout_id = max([lay["id"] for lays in rt["layouts"].values() for lay in lays] + [0]) + 1
        layout = {"id": layout_id}
        layouts.append(layout)
    else:
        layout = next((lay for lay in layouts if lay["id"] == layout_id), None)
        if layout is None:
            return ctx.fail(NO_SUCH)
    layout.update(copy.deepcopy(members))
    if members["isDefault"]:
        for other in layouts:
            if other is not layout:
                other["isDefault"] = False
    return ctx.ok({"id": layout_id})


@vsim.api(LAYOUT_API, "Delete")
async def layout_delete(ctx):
    refused = _managed(ctx, "LayoutDelete")
    if refused is not None:
        return refused
    device, failed = _layout_device(ctx)
    if failed is not None:
        return failed
    text = ctx.param("id")
    if not isinstance(text, str):
        return ctx.fail(INVALID)
    try:
        ids = [int(part) for part in text.split(",")] if text else []
    except ValueError:
        return ctx.fail(INVALID)
    layouts = _runtime(ctx.state)["layouts"].setdefault(device["id"], [])
    known = {layout["id"] for layout in layouts}
    if any(layout_id not in known for layout_id in ids):
        return ctx.fail(NO_SUCH)
    layouts[:] = [layout for layout in layouts if layout["id"] not in ids]
    return ctx.ok()


INSTALL_API = "BORV.Vantory.Lumenbox.Install"
DECODER_TYPES = (2, 3)


def _install(ctx):
    return _runtime(ctx.state)["install"]


def _decoder_connection(ctx, connection):
    return _is_int(connection) and any(
        record["id"] == connection and record.get("client_type") in DECODER_TYPES
        for record in mini_widgets.all_records(ctx))


@vsim.api(INSTALL_API, "Upload")
async def install_upload(ctx):
    refused = _managed(ctx, "InstallUpload")
    if refused is not None:
        return refused
    body = await ctx.request.read()
    parts = wire.parse_multipart(body, ctx.request.headers.get("Content-Type", ""))
    part = parts.get("lmxFirmware")
    if not isinstance(part, dict) or not part.get("size"):
        return ctx.fail(INVALID)
    install = _install(ctx)
    name = re.sub(r"[^A-Za-z0-9_.-]", "_", str(part.get("filename") or "firmware"))[-64:]
    path = f"/volume1/@tmp/lmx_firmware/{len(install['uploads']) + 1}_{name}"
    install["uploads"].append({"filename": part.get("filename"), "size": part.get("size"), "filePath": path})
    return ctx.ok({"firmwareInfo": {"filePath": path}})


@vsim.api(INSTALL_API, "Start")
async def install_start(ctx):
    refused = _managed(ctx, "InstallStart")
    if refused is not None:
        return refused
    install = _install(ctx)
    path, connection = ctx.param("filePath"), ctx.param("connectionId")
    if not isinstance(path, str) or not _is_int(connection):
        return ctx.fail(INVALID)
    if path not in {upload["filePath"] for upload in install["uploads"]} or \
            not _decoder_connection(ctx, connection):
        return ctx.fail(NO_SUCH)
    pid = install["next_pid"]
    install["next_pid"] += 1
    install["tasks"][pid] = {"connectionId": connection, "filePath": path, "calls": 0, "state": "running",
                             "steps": list(install["steps"])}
    return ctx.ok({"pid": pid})


@vsim.api(INSTALL_API, "GetProgress")
async def install_progress(ctx):
    failed = _count(ctx, "InstallGetProgress")
    if failed is not None:
        return failed
    pid = ctx.param("pid")
    task = _install(ctx)["tasks"].get(pid) if _is_int(pid) else None
    if task is None or task["state"] == "cancelled":
        return ctx.fail(NO_SUCH)
    steps = task["steps"]
    progress = steps[min(task["calls"], len(steps) - 1)]
    task["calls"] += 1
    return ctx.ok({"progress": progress})


def _end_tasks(ctx, state, listed):
    if ctx.version != 1:
        return ctx.fail(104)
    if not _manager(ctx):
        return ctx.fail(NO_RIGHT)
    connection = ctx.param("connectionId")
    if not _is_int(connection):
        return ctx.fail(INVALID)
    install = _install(ctx)
    for task in install["tasks"].values():
        if task["connectionId"] == connection and task["state"] == "running":
            task["state"] = state
    install[listed].append(connection)
    return ctx.ok()


@vsim.api(INSTALL_API, "Finish")
async def install_finish(ctx):
    return _end_tasks(ctx, "finished", "finished")


@vsim.api(INSTALL_API, "Cancel")
async def install_cancel(ctx):
    return _end_tasks(ctx, "cancelled", "cancelled")


def _searcher(ctx, method):
    failed = _count(ctx, method)
    if failed is not None:
        return None, failed
    if not _manager(ctx):
        return None, ctx.fail(NO_RIGHT)
    return _runtime(ctx.state)["search"], None


@vsim.api(SEARCH_API, "Start")
async def search_start(ctx):
    search, failed = _searcher(ctx, "SearchStart")
    if failed is not None:
        return failed
    search.update({"running": True, "found": 0, "offsets": []})
    return ctx.ok()


@vsim.api(SEARCH_API, "InfoGet")
async def search_info_get(ctx):
    search, failed = _searcher(ctx, "SearchInfoGet")
    if failed is not None:
        return failed
    offset = ctx.param("offset")
    if not _is_int(offset) or offset < 0:
        return ctx.fail(INVALID)
    search["offsets"].append(offset)
    if search["running"]:
        search["found"] = min(len(search["records"]), search["found"] + search["per_poll"])
    return ctx.ok({"lmxList": copy.deepcopy(search["records"][offset:search["found"]])})


@vsim.api(SEARCH_API, "Stop")
async def search_stop(ctx):
    search, failed = _searcher(ctx, "SearchStop")
    if failed is not None:
        return failed
    search["running"] = False
    return ctx.ok()


@vsim.api(SEARCH_API, "SearchIP")
async def search_ip(ctx):
    search, failed = _searcher(ctx, "SearchIP")
    if failed is not None:
        return failed
    ip = ctx.param("ip")
    if not isinstance(ip, str):
        return ctx.fail(INVALID)
    for record in search["records"]:
        if record.get("ip") == ip:
            return ctx.ok({"success": True, "lmxInfo": copy.deepcopy(record)})
    return ctx.ok({"success": False})


def _search_generated(count):
    made = []
    for i in range(count):
        model, version = (("LMX100", "3.0.0-2100"), ("LMX300", "3.1.0-2100"))[i % 2]
        made.append({"name": f"Found {i + 1:05d}", "ip": f"10.2.{(i // 250) % 256}.{i % 250 + 1}",
                     "macAddr": f"00:11:32:F0:{(i >> 8) & 255:02X}:{i & 255:02X}", "mask": "255.255.0.0",
                     "gateway": "10.2.0.1", "dns": "10.2.0.2", "dhcp": i % 3 == 0, "platform": model,
                     "version": version, "maxch": 25 if model == "LMX300" else 16, "capFlags": 1,
                     "vtryMinVer": "", "lock": i % 10 == 9})
    return made


def _generated(count):
    made = []
    for i in range(count):
        device_id = GENERATED_FIRST_ID + i
        model, version = _GEN_MODELS[i % len(_GEN_MODELS)]
        status = _GEN_STATUSES[i % len(_GEN_STATUSES)]
        owner = (0, 0, 3, 5)[i % 4]
        dhcp = i % 5 == 0
        made.append({
            "id": device_id, "name": f"Lumenbox {i + 1:05d}",
            "ip": "0.0.0.0" if i % 50 == 7 else f"10.1.{(i // 250) % 256}.{i % 250 + 1}",
            "mask": "255.255.0.0", "gateway": "10.1.0.1", "dns": "10.1.0.2", "dhcp": dhcp,
            "macAddr": f"00:11:32:{(i >> 16) & 255:02X}:{(i >> 8) & 255:02X}:{i & 255:02X}", "platform": model,
            "version": version, "maxch": 25 if model == "LMX300" else 16, "enable": status != 5, "status": status,
            "crvStatus": 1, "lock": i % 7 == 0 and status == 0, "defLayout": "", "timezone": "London",
            "language": "enu", "capFlags": 1, "ownerCrvId": owner, "idOnRecServer": i + 1 if owner else 0,
            "vtryMinVer": ""})
    return made


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _reply(data=None):
    return web.json_response({"success": True, "data": data if data is not None else {}})


def _refused():
    return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _refused()
    rt = _runtime(request.app["vsim"].state)
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return _refused()
    if "install_steps" in body:
        steps = body.get("install_steps")
        if not isinstance(steps, list) or not steps or not all(_is_int(step) for step in steps):
            return _refused()
        rt["install"]["steps"] = steps
    if "enumReply" in body:
        rt["enum_reply"] = body["enumReply"]
    if "generate" in body:
        count = body.get("generate")
        if not _is_int(count) or not 0 <= count <= 20000:
            return _refused()
        rt["devices"] = _generated(count)
        rt["configuring"] = Activations()
        rt["layouts"] = {}
    if "searchFound" in body:
        count = body.get("searchFound")
        if not _is_int(count) or not 0 <= count <= 20000:
            return _refused()
        rt["search"].update({"records": _search_generated(count), "per_poll": 50, "found": 0})
    if body.get("empty") is True:
        rt["devices"] = []
        rt["configuring"] = Activations()
        rt["layouts"] = {}
    return _reply()


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    _end_configuring(request.app["vsim"].state, rt)
    return _reply({"devices": copy.deepcopy(rt["devices"]),
                   "layouts": {str(k): copy.deepcopy(v) for k, v in rt["layouts"].items()},
                   "calls": dict(rt["calls"]),
                   "install": {"uploads": copy.deepcopy(rt["install"]["uploads"]),
                               "tasks": {str(k): {key: v[key] for key in ("connectionId", "filePath", "calls",
                                                                          "state")}
                                         for k, v in rt["install"]["tasks"].items()},
                               "finished": list(rt["install"]["finished"]),
                               "cancelled": list(rt["install"]["cancelled"])},
                   "search": {key: copy.deepcopy(rt["search"][key]) for key in ("running", "found", "offsets")}})


def routes(app):
    vsim.add_control_route(app, "POST", "lumenbox", _ctl_set)
    vsim.add_control_route(app, "GET", "lumenbox", _ctl_get)
