"""Server side of the I/O module list: "BORV.Vantory.IOModule" v1 "Enum" with
"blLoadPortCurrentStatus" (the list's call), "Enable", "Disable", "Delete" (on "iomlist"),
"EnumVendorModel" and "GetCap"; and the editor's: "TestConn", "Save", "EnumPort" (v2),
"PollingDI" and "PollingDO" ("PortSetting" is handlers/digital_output.py's).

Fixture: the modules are those of data/seed_iomodules.json, each written once there: "source"
the source store's record (state "sources" "iomodules"), "complete" the members that make it
whole here (state "iomodule" "complete", by id), "app" a further module of this app (state
"iomodule" "modules"). Data/iomodule.json: "port_states" the current states of their ports ("current_state" of an input, "trigger_state" of
an output), by id and port position. The app's further modules are on the host and on
recording servers 3 and 5, with every status (1, 3, 7, 8, 9, 10, 11, 12, 14), several vendors
("Korvix" and "korvix", "Zentro", "Acme", and "unrecognized", which the list puts last), an
empty and an unknown ("0.0.0.0") host name, a module without "io_list", and one whose members
are all of the wrong type (31); "vendor_models" the "IOModel" list of EnumVendorModel;
"caps" the capability record per "<vendor>/<model>" (Korvix IO-8 can take a time server, Zentro
Z-0 has no ports, "IONum" 0; "AXIS", the vendor a new module starts with, has one model, M-2,
without a default port, so that a new module keeps port 80).

"Enum" with "blLoadPortCurrentStatus" answers {"modules", "total"}: the source store's modules
made whole, then the further ones (or the generated set), as the account's profile grants them;
with the flag true the ports carry their states. The further modules are answered from the record
and JSON text kept for each (with and without states) until the module changes, as a server keeps
what it answers for thousands of modules. Every other "Enum" call is the source store's
(handlers/sources.py and the overrides before this one answer it as before). A module here is
the source store's own record when its id is there: "Enable" and "Disable" set "enabled" and
"status" (1 or 7; a module whose server is disconnected, status 10, cannot change: 117), "Delete"
removes the modules (from the source store's list too); an unknown id is 117 and a malformed list
120, with nothing changed. Each pushes "iomodUpdate" {"iomodRecord": {"updData": {"data":
{"modules": [records]}}}} or, for Delete, {"delData": {"data": [{"id": n}, ...]}} to every open push
socket. Enable and Disable need a manager or administrator, Delete operation 22 (105).
A module activating (status 9, Roof IO of the fixture, and the generated ones in that status)
stays so for data/iomodule.json "activation" "seconds" (5) on the server's clock (stores.server_now)
from the first list call that finds it, then is normal (1), or disconnected (3) when its
activation fails (the ids of "activation" "fails", and every generated module of an odd id); the
change is pushed as "iomodUpdate" "updData" as it happens (vsim/activations.py).
"GetCap" takes "vendor" and "model" and answers {"iomoduleCap": [record]}, an empty list for a
model it does not know.

The editor's calls go to the host, the port calls ("EnumPort", "PollingDI", "PollingDO") to the
server that owns the module, through the host's redirect for a recording server, with the module
named by its id there ("Id": id_on_rec_server on a recording server). "TestConn" takes "ip",
"port", "userName", "passWord" (encrypted) and "model" ("<vendor> <model>"): it passes for a
vendor and model of the "IOModel" list with an address, else fails with 400. "Save" of an
existing id (the password "passWord" encrypted, never in the clear: 120 if it comes so) writes
name, address, port, vendor, model, account, password, time server and the ports' names, types,
normal states and keep boxes ("DIOdata") into the record, records the call (without the
password, with "blRestart" and whether the password came encrypted) and pushes "iomodUpdate"; a
name that another module of the same server has is 419, an unknown id 117. Its "CamPairing" (a
record per port; an enabled one must name a camera of its server's camera list, else 120)
becomes the module's stored pairing, which "GetCamPairing" (handlers/log_centre.py, the editor's
call answered by editor_pairings here) gives back. "Save" of id 0 adds the add wizard's module
(owner "ownerCrvId": 0, 3 or 5; a name its server has is 419; "passWord" encrypted) with the
ports of "DIOdata", answers {"id"} and pushes its record. "EnumPort" answers
the module's ports as records {"name", "io_type", "normal_state", "current_state",
"keep_setting", "trigger_state"} ("Pass" encrypted when sent); "Id" 0 names the device by its
"IP" (a device the server does not list answers the ports of its model's "IONum", inputs
first, four for an unknown model). "PollingDI" is held until an
input's state differs from the "trigger" the client sent for it, or "timeOut" ms (at most 10 s)
run out, and answers {"list": [{"idx", "trigger"}]} of the inputs. "PollingDO" answers
{"current_state"}: the output's circuit, grounded when its normal state is open and it is
triggered and the other way round.

Test control (test mode only):
    POST /__sim/iomodule {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method ("Enum", "Enable", "Disable",
                    "Delete", "EnumVendorModel", "GetCap") fail with error n (default 117)
    POST /__sim/iomodule {"generate": n}   the further modules become n generated ones (ids from
                    1001; statuses, vendors, servers and addresses cycled; two ports each)
    POST /__sim/iomodule {"empty": true}    no module at all (the source store's list emptied)
    POST /__sim/iomodule {"input": {"id": n, "idx": i, "state": 0 or 1}}   an input changes (a
                    held "PollingDI" answers; the rules of its event run, handlers/rule_engine.py)
    POST /__sim/iomodule {"poll_at_once": true}   "PollingDI" answers at once from then on
    GET  /__sim/iomodule  {"modules": [the list as Enum answers it], "calls": {method: n},
                    "saves": [the "Save" calls, password left out], "polls": [the "PollingDI"
                    calls], "outputs": {"<id>/<idx>": trigger_state}}
"""

import asyncio
import copy
import json
import time

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.activations import Activations
from vsim.context import WrittenReply
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access, push_channel, sources, webapi_path

API = "BORV.Vantory.IOModule"
KEY = "iomodule"
RT_KEY = "iomodule_runtime"
NO_SUCH = 117
INVALID = 120
NO_RIGHT = 105
DISCONNECTED_SERVER = 10
NORMAL = 1
DISCONNECTED = 3
ACTIVATING = 9
ACTIVATION_SEC = 5
GENERATED_FIRST_ID = 1001
MADE_FIRST_ID = 100000  # the size control's modules (handlers/list_size.py)
MADE_MAX = 100000
_METHODS = ("Enum", "Enable", "Disable", "Delete", "EnumVendorModel", "GetCap", "TestConn", "Save", "EnumPort",
            "PollingDI", "PollingDO")
TEST_FAILED = 400
NAME_TAKEN = 419  # the code whose words say the name is used
POLL_LIMIT_S = 10.0
_STATUSES = (1, 1, 1, 3, 7, 8, 9, 10, 11, 12, 14)
_VENDORS = (("Korvix", "IO-8"), ("Zentro", "ZX-2"), ("Acme", "A-1"), ("korvix", "IO-4"), ("unrecognized", ""))


def _fixture(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"extra": copy.deepcopy(_fixture(state)["modules"]), "fail": Failures(NO_SUCH, _METHODS), "calls": {},
              "saves": [], "polls": [], "poll_at_once": False, "inputs": {}, "changed": None, "sent": {},
              "activations": Activations()}
        state[RT_KEY] = rt
    return rt


def _source_modules(state) -> list:
    return sources._data(state)["iomodules"]["modules"]  # pylint: disable=protected-access


def _server_now(state) -> int:
    from vsim.handlers import stores  # pylint: disable=import-outside-toplevel
    return stores.server_now(state)


def _end_activations(state) -> list:
    """Starts an activation at the server's present for every activating module not in one, ends
    those whose end the present reached (the module normal, or disconnected when its activation
    fails) and answers the changed modules as "Enum" lists them."""
    rt = _runtime(state)
    activations = rt["activations"]
    now = _server_now(state)
    setting = _fixture(state).get("activation") if isinstance(_fixture(state).get("activation"), dict) else {}
    seconds = _int(setting.get("seconds")) or ACTIVATION_SEC
    fails = set(setting.get("fails") or ())
    for records in (_source_modules(state), rt["extra"]):
        for record in records:
            module_id = _int(record.get("id"))
            if record.get("status") == ACTIVATING and module_id is not None and not activations.running(module_id):
                failing = module_id in fails or (module_id >= GENERATED_FIRST_ID and module_id % 2 == 1)
                activations.start(module_id, now + seconds, DISCONNECTED if failing else NORMAL)
    changed = []
    for module_id, then in activations.due(now):
        record, records = _find(state, module_id)
        if record is None or record.get("status") != ACTIVATING:
            continue
        record["status"] = then
        if "status_on_rec_server" in record:
            record["status_on_rec_server"] = then
        changed.append(_whole(state, record, True) if records is _source_modules(state) else _plain(record, True))
    return changed


def _updated_message(changed) -> dict:
    return {"iomodUpdate": {"iomodRecord": {"updData": {"data": {"modules": changed}}}}}


def _settle_activations(state) -> None:
    """Ends the due activations, pushing the changed modules, and watches those still running."""
    changed = _end_activations(state)
    if changed:
        asyncio.get_running_loop().create_task(push_channel.broadcast(_updated_message(changed)))
    activations = _runtime(state)["activations"]

    async def check(watched):
        if state.get(RT_KEY) is None or state[RT_KEY]["activations"] is not watched:
            watched.pending.clear()  # a reset: the activations of the modules before it
            return
        ended = _end_activations(state)
        if ended:
            await push_channel.broadcast(_updated_message(ended))
    activations.watch(check)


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
                if with_states and at < len(states) and isinstance(states[at], dict):
                    # The fixture's states until the module's own record has one (an output
                    # switched by "PortSetting" keeps its new state).
                    for key, value in states[at].items():
                        port.setdefault(key, copy.deepcopy(value))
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


def count(state) -> int:
    """How many modules "Enum" lists (before the profile's filter)."""
    return len(_source_modules(state)) + len(_runtime(state)["extra"])


def _count(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"][method] = rt["calls"].get(method, 0) + 1
    return rt["fail"].reply(method)


def _store_enum(ctx):
    """The source store's call: the source set's modules, then those added in the session (the
    same records the app lists); None (the source set answers) while none was added."""
    added = server_model.model(ctx.state).added("iomodule")
    owner = ctx.param("ownerCrvId")
    if not added or owner is not None:
        return None
    data = copy.deepcopy(sources._data(ctx.state)["iomodules"])  # pylint: disable=protected-access
    data["modules"] = object_access.filter_records(ctx.user, object_access.IO_MODULES,
                                                   data.get("modules", []) + [_plain(m, False) for m in added],
                                                   "owner_crv_id")
    data["total"] = len(data["modules"])
    sources.with_pairings(ctx.state, data["modules"])
    return ctx.ok(data)


def _enum(ctx):
    """The list's call ("blLoadPortCurrentStatus" given); None for every other Enum call."""
    flag = ctx.param("blLoadPortCurrentStatus")
    if flag is None:
        return _store_enum(ctx)
    failed = _count(ctx, "Enum")
    if failed is not None:
        return failed
    with_states = flag is True
    state = ctx.state
    _settle_activations(state)
    rt = _runtime(state)
    # The source store's few modules are made whole anew; the app's further ones (thousands at a
    # list size) are answered from the record and text kept for each until it changes.
    listed = object_access.filter_records(ctx.user, object_access.IO_MODULES,
                                          [_whole(state, m, with_states) for m in _source_modules(state)],
                                          "owner_crv_id")
    texts = [_dumps(m) for m in listed]
    further = object_access.filter_records(ctx.user, object_access.IO_MODULES, rt["extra"], "owner_crv_id")
    if len(rt["sent"]) > 2 * (len(rt["extra"]) + 16):
        # Modules made anew (a size, a generated set) leave the kept texts of the old ones.
        alive = {id(m) for m in rt["extra"]}
        rt["sent"] = {key: kept for key, kept in rt["sent"].items() if key[0] in alive}
    for module in further:
        sent, text = _kept(rt, module, with_states)
        listed.append(sent)
        texts.append(text)
    data = {"modules": listed, "total": len(listed)}
    return WrittenReply(ctx.ok(data), '{"success":true,"data":{"modules":[%s],"total":%d}}' % (",".join(texts),
                                                                                              len(listed)))


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def _kept(rt, module, with_states):
    """(the record "Enum" sends for a further module, its JSON text), made again only when the
    module differs from the copy kept with them."""
    kept = rt["sent"].get((id(module), with_states))
    if kept is None or kept[0] != module:
        sent = _plain(module, with_states)
        kept = (copy.deepcopy(module), sent, _dumps(sent))
        rt["sent"][(id(module), with_states)] = kept
    return kept[1], kept[2]


sources.FAMILY_OVERRIDES.setdefault((API, "Enum"), []).append(_enum)
server_model.id_source("iomodule", lambda state: server_model.ids_of(modules(state, False)))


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
    if not ctx.allows(22):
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


# ---- The editor --------------------------------------------------------------------------------

def _secret(ctx, name):
    """(the value of a parameter sent encrypted, whether it came encrypted); a value sent in the
    clear comes back with False."""
    block = webapi_path.decrypt_block(ctx.param(webapi_path.CIPHER_KEY)) or {}
    if name in block:
        value = block[name]
        try:
            decoded = json.loads(value)
            value = decoded if isinstance(decoded, str) else value
        except (TypeError, ValueError):
            pass
        return value, True
    return ctx.param(name), False


def _on_server(state, crv_id, module_id):
    """The stored record of a module of that server by its id there."""
    for records in (_source_modules(state), _runtime(state)["extra"]):
        for record in records:
            whole = _shown(state, record.get("id")) or record
            owner = whole.get("owner_crv_id", 0)
            if owner != crv_id:
                continue
            there = whole.get("id_on_rec_server") if owner else whole.get("id")
            if there == module_id:
                return record
    return None


def _ports(state, record):
    ports = _shown(state, record.get("id")) or record
    return ports.get("io_list") if isinstance(ports.get("io_list"), list) else []


def _input_state(state, record, at, port):
    inputs = _runtime(state)["inputs"]
    key = f"{record.get('id')}/{at}"
    if key in inputs:
        return inputs[key]
    value = port.get("current_state")
    return value if isinstance(value, int) and not isinstance(value, bool) else 0


def _port_records(state, record):
    out = []
    for at, port in enumerate(_ports(state, record)):
        if not isinstance(port, dict):
            continue
        io_type = port.get("io_type") if isinstance(port.get("io_type"), int) else 3
        normal = port.get("normal_state") if isinstance(port.get("normal_state"), int) else 0
        trigger = port.get("trigger_state") is True
        if io_type == 3:
            current = _input_state(state, record, at, port)
        else:
            current = (1 - normal) if trigger else normal
        out.append({"name": port.get("name", ""), "io_type": io_type, "normal_state": normal,
                    "current_state": current, "keep_setting": port.get("keep_setting") is True,
                    "trigger_state": trigger})
    return out


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _known_model(state, text):
    for entry in _fixture(state)["vendor_models"]:
        if f"{entry['vendor']} {entry['model_no']}" == text:
            return True
    return False


@vsim.api(API, "TestConn")
async def test_conn(ctx):
    failed = _count(ctx, "TestConn")
    if failed is not None:
        return failed
    ip = ctx.param("ip")
    _, encrypted = _secret(ctx, "passWord")
    if not encrypted and ctx.param("passWord") is not None:
        return ctx.fail(INVALID)
    if not isinstance(ip, str) or not ip or ip == "0.0.0.0" or not _known_model(ctx.state, ctx.param("model")):
        return ctx.fail(TEST_FAILED)
    return ctx.ok()


def _apply_ports(record, data):
    ports = record.get("io_list")
    if not isinstance(ports, list) or not isinstance(data, list):
        return
    for row in data:
        if not isinstance(row, dict):
            continue
        at = _int(row.get("idx"))
        if at is None or not 0 <= at < len(ports) or not isinstance(ports[at], dict):
            continue
        port = ports[at]
        if isinstance(row.get("name"), str):
            port["name"] = row["name"]
        if _int(row.get("type")) in (1, 3):
            port["io_type"] = row["type"]
        if isinstance(row.get("keep"), bool):
            port["keep_setting"] = row["keep"]
        if _int(row.get("normal")) in (0, 1):
            port["normal_state"] = row["normal"]


@vsim.api(API, "Save")
async def save(ctx):
    failed = _count(ctx, "Save")
    if failed is not None:
        return failed
    password, encrypted = _secret(ctx, "passWord")
    if not encrypted and password is not None:
        return ctx.fail(INVALID)
    module_id = _int(ctx.param("id"))
    if module_id == 0:
        return await _add(ctx, password)
    record, _ = _find(ctx.state, module_id) if module_id else (None, None)
    if record is None:
        return ctx.fail(NO_SUCH)
    name = ctx.param("name")
    if not isinstance(name, str) or not name:
        return ctx.fail(INVALID)
    owner = (_shown(ctx.state, module_id) or record).get("owner_crv_id", 0)
    for other in modules(ctx.state):
        if other.get("id") != module_id and other.get("name") == name and other.get("owner_crv_id", 0) == owner:
            return ctx.fail(NAME_TAKEN)
    if ctx.param("CamPairing") is not None and not _pairings_valid(ctx.state, ctx.param("CamPairing")):
        return ctx.fail(INVALID)
    call = {k: v for k, v in ctx.params.items() if k not in ("passWord", webapi_path.CIPHER_KEY)}
    call["password_encrypted"] = encrypted
    _runtime(ctx.state)["saves"].append(call)
    for key, member in (("name", "name"), ("ip", "hostname"), ("vendor", "vendor"), ("model", "model"),
                        ("userName", "username"), ("timeServer", "time_server")):
        if isinstance(ctx.param(key), str):
            record[member] = ctx.param(key)
    if _int(ctx.param("port")) is not None:
        record["port"] = ctx.param("port")
    if isinstance(ctx.param("ntpEnable"), bool):
        record["enable_ntp"] = ctx.param("ntpEnable")
    if isinstance(password, str):
        record["password"] = password
    if not isinstance(record.get("io_list"), list):
        shown = _shown(ctx.state, module_id)
        if shown and isinstance(shown.get("io_list"), list):
            record["io_list"] = copy.deepcopy(shown["io_list"])
    _apply_ports(record, ctx.param("DIOdata"))
    pairing = ctx.param("CamPairing")
    if pairing is not None:
        _store_pairings(ctx.state, module_id, pairing)
    await push_channel.broadcast(
        {"iomodUpdate": {"iomodRecord": {"updData": {"data": {"modules": [_shown(ctx.state, module_id)]}}}}})
    return ctx.ok()


_SERVERS = (0, 3, 5)


async def _add(ctx, password):
    """"Save" of id 0: the add wizard's new module, owned by "ownerCrvId" (the host or one of its
    recording servers); its ports from "DIOdata", its pairing from "CamPairing". Answers {"id"}."""
    name, ip = ctx.param("name"), ctx.param("ip")
    owner = _int(ctx.param("ownerCrvId", 0))
    vendor, model = ctx.param("vendor"), ctx.param("model")
    if (not isinstance(name, str) or not name or not isinstance(ip, str) or not ip or owner not in _SERVERS
            or not isinstance(vendor, str) or not isinstance(model, str) or not isinstance(password, str)):
        return ctx.fail(INVALID)
    if any(m.get("name") == name and m.get("owner_crv_id", 0) == owner for m in modules(ctx.state)):
        return ctx.fail(NAME_TAKEN)
    pairing = ctx.param("CamPairing", [])
    if not _pairings_valid(ctx.state, pairing):
        return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    # One id per module of the server, whatever fixture or app holds it (the rule editor's too).
    module_id = server_model.model(ctx.state).new_id("iomodule", GENERATED_FIRST_ID)
    ports = []
    for at, row in enumerate(ctx.param("DIOdata") if isinstance(ctx.param("DIOdata"), list) else []):
        if isinstance(row, dict):
            io_type = row.get("type") if _int(row.get("type")) in (1, 3) else 3
            ports.append({"idx": at, "name": row.get("name") if isinstance(row.get("name"), str) else "",
                          "io_type": io_type, "normal_state": row.get("normal") if _int(row.get("normal")) in (0, 1)
                          else 0, "keep_setting": row.get("keep") is True, "current_state": 0,
                          "trigger_state": False})
    record = {"id": module_id, "enabled": True, "name": name, "vendor": vendor, "model": model, "hostname": ip,
              "port": _int(ctx.param("port")) or 80, "path": "", "username": ctx.param("userName", ""),
              "password": password, "update_time": int(time.time()), "owner_crv_id": owner,
              "id_on_rec_server": module_id - GENERATED_FIRST_ID + 100 if owner else 0, "status_on_rec_server": 1,
              "status_flags": 0, "status": 1, "cap_file_path": "", "is_deleted": False, "io_list": ports,
              "enable_ntp": ctx.param("ntpEnable") is True,
              "time_server": ctx.param("timeServer") if isinstance(ctx.param("timeServer"), str) else ""}
    rt["extra"].append(record)
    server_model.model(ctx.state).add("iomodule", record)
    call = {k: v for k, v in ctx.params.items() if k not in ("passWord", webapi_path.CIPHER_KEY)}
    call["password_encrypted"] = True
    rt["saves"].append(call)
    if pairing:
        _store_pairings(ctx.state, module_id, pairing)
    await push_channel.broadcast(
        {"iomodUpdate": {"iomodRecord": {"updData": {"data": {"modules": [_shown(ctx.state, module_id)]}}}}})
    return ctx.ok({"id": module_id})


def _model_ports(state, params) -> int:
    """The ports of a new device: its model's "IONum" ("Vendor" and "Model"), four for a model
    the server does not know."""
    cap = _fixture(state)["caps"].get(f"{params.get('Vendor')}/{params.get('Model')}")
    count = _int(cap.get("IONum")) if isinstance(cap, dict) else None
    return 4 if count is None else count


def _pairing_key(state, module_id):
    """(owner server, the module's id there) of a listed module, or None."""
    whole = _shown(state, module_id)
    if whole is None:
        return None
    owner = whole.get("owner_crv_id", 0) if isinstance(whole.get("owner_crv_id"), int) else 0
    there = whole.get("id_on_rec_server") if owner else module_id
    return owner, there


def _camera_listed(state, crv_id, cam_id) -> bool:
    return any(c.get("ownerCrvId", 0) == crv_id and c.get("id") == cam_id for c in sources.all_cameras(state))


def _pairings_valid(state, pairing) -> bool:
    """A "CamPairing" list: records with their members' types, an enabled one naming a camera of
    its server's camera list."""
    if not isinstance(pairing, list):
        return False
    for record in pairing:
        if not isinstance(record, dict) or not isinstance(record.get("blEnablePairing"), bool):
            return False
        crv_id, cam_id = _int(record.get("cam_owner_crv_id")), _int(record.get("cam_id"))
        if crv_id is None or cam_id is None:
            return False
        if record["blEnablePairing"] and not _camera_listed(state, crv_id, cam_id):
            return False
    return True


def _store_pairings(state, module_id, pairing):
    from vsim.handlers import log_centre  # pylint: disable=import-outside-toplevel
    owner, there = _pairing_key(state, module_id)
    stored = state[log_centre.KEY].setdefault("pairings", {})
    stored[f"{owner}:{there}"] = [
        {"port_idx": at, "blEnablePairing": r["blEnablePairing"], "cam_id": r["cam_id"],
         "cam_owner_crv_id": r["cam_owner_crv_id"]} for at, r in enumerate(pairing)]


def editor_pairings(state, params):
    """"GetCamPairing" of the editor and the add wizard (on the signed-in server, no "CrvId"):
    "Id" the module's id there, a number or its decimal text; 0 a new device, with as many ports
    as the capability record of "Vendor" and "Model" has ("IONum"; four for an unknown model).
    One record per port {"iomodule_id", "blEnablePairing", "cam_owner_crv_id", "cam_id"}, in port
    order: the stored pairing of the port, else pairing off with no camera of the module's own
    server. None for a malformed or unknown id."""
    from vsim.handlers import log_centre  # pylint: disable=import-outside-toplevel
    raw = params.get("Id")
    if isinstance(raw, str) and raw.isdigit():
        raw = int(raw)
    module_id = _int(raw)
    if module_id is None:
        return None
    if module_id == 0:
        return [{"iomodule_id": 0, "blEnablePairing": False, "cam_owner_crv_id": 0, "cam_id": 0}
                for _ in range(_model_ports(state, params))]
    key = _pairing_key(state, module_id)
    if key is None:
        return None
    owner, there = key
    whole = _shown(state, module_id)
    ports = whole.get("io_list") if isinstance(whole.get("io_list"), list) else []
    stored = log_centre.pairings(state, owner, there)
    out = []
    for at in range(len(ports)):
        found = next((p for p in stored if isinstance(p, dict) and p.get("port_idx") == at), None)
        record = {"iomodule_id": module_id, "blEnablePairing": False, "cam_owner_crv_id": owner, "cam_id": 0}
        if found is not None:
            record.update({k: found[k] for k in ("blEnablePairing", "cam_owner_crv_id", "cam_id") if k in found})
        out.append(record)
    return out


def _enum_port(state, crv_id, params):
    module_id = _int(params.get("Id"))
    record = _on_server(state, crv_id, module_id) if module_id else None
    if module_id == 0:
        # A device asked by its address (a new module, or one whose vendor or model changed).
        for module in modules(state):
            if module.get("owner_crv_id", 0) == crv_id and module.get("hostname") == params.get("IP"):
                record, _ = _find(state, module.get("id"))
                break
        if record is None:
            # A device the server does not list: the ports its model has (inputs, then outputs),
            # as many as its pairing records (editor_pairings).
            count = _model_ports(state, params)
            return {"success": True, "data": [
                {"name": "", "io_type": 3 if at < (count + 1) // 2 else 1, "normal_state": 0, "current_state": 0,
                 "keep_setting": False, "trigger_state": False} for at in range(count)]}
    if record is None:
        return {"success": False, "error": {"code": NO_SUCH}}
    return {"success": True, "data": _port_records(state, record)}


@vsim.api(API, "EnumPort")
async def enum_port(ctx):
    failed = _count(ctx, "EnumPort")
    if failed is not None:
        return failed
    if ctx.version != 2:
        return ctx.fail(104)
    _, encrypted = _secret(ctx, "Pass")
    if not encrypted and ctx.param("Pass") is not None:
        return ctx.fail(INVALID)
    return _enum_port(ctx.state, 0, ctx.params)


def _input_triggers(state, record):
    return [{"idx": at, "trigger": port["current_state"]}
            for at, port in enumerate(_port_records(state, record)) if port["io_type"] == 3]


async def _polling_di(state, crv_id, params):
    rt = _runtime(state)
    rt["calls"]["PollingDI"] = rt["calls"].get("PollingDI", 0) + 1
    failed = rt["fail"].reply("PollingDI")
    if failed:
        return failed
    module_id = _int(params.get("Id"))
    record = _on_server(state, crv_id, module_id) if module_id is not None else None
    if record is None:
        return {"success": False, "error": {"code": NO_SUCH}}
    rt["polls"].append({"crvId": crv_id, "Id": module_id, "at": time.monotonic(), "list": params.get("list")})
    sent = {}
    for entry in params.get("list") if isinstance(params.get("list"), list) else []:
        if isinstance(entry, dict) and _int(entry.get("idx")) is not None:
            sent[entry["idx"]] = entry.get("trigger")
    timeout = _int(params.get("timeOut"))
    deadline = time.monotonic() + min(POLL_LIMIT_S, max(0, timeout or 0) / 1000.0)
    while True:
        now = _input_triggers(state, record)
        if rt["poll_at_once"] or any(sent.get(e["idx"]) != e["trigger"] for e in now):
            return {"success": True, "data": {"list": now}}
        left = deadline - time.monotonic()
        if left <= 0:
            return {"success": True, "data": {"list": now}}
        if rt["changed"] is None:
            rt["changed"] = asyncio.Event()
        event = rt["changed"]
        try:
            await asyncio.wait_for(event.wait(), timeout=left)
        except asyncio.TimeoutError:
            pass


@vsim.api(API, "PollingDI")
async def polling_di(ctx):
    return await _polling_di(ctx.state, 0, ctx.params)


def _polling_do(state, crv_id, params):
    module_id = _int(params.get("Id"))
    record = _on_server(state, crv_id, module_id) if module_id is not None else None
    at = _int(params.get("idx"))
    ports = _port_records(state, record) if record is not None else []
    if record is None or at is None or not 0 <= at < len(ports) or ports[at]["io_type"] != 1:
        return {"success": False, "error": {"code": NO_SUCH}}
    return {"success": True, "data": {"current_state": ports[at]["current_state"]}}


@vsim.api(API, "PollingDO")
async def polling_do(ctx):
    failed = _count(ctx, "PollingDO")
    if failed is not None:
        return failed
    return _polling_do(ctx.state, 0, ctx.params)


def switch_outputs(state, module_id, data):
    """"PortSetting" of a host module of this list (handlers/digital_output.py asks): the outputs'
    "trigger_state" set; [(idx, on)], or None when the module or an entry is not one of its
    outputs."""
    record = _on_server(state, 0, module_id) if _int(module_id) else None
    if record is None or not isinstance(data, list) or not data:
        return None
    ports = _ports(state, record)
    changes = []
    for entry in data:
        at = _int(entry.get("idx")) if isinstance(entry, dict) else None
        on = entry.get("trigger_state") if isinstance(entry, dict) else None
        if at is None or not 0 <= at < len(ports) or not isinstance(on, bool) or \
                not isinstance(ports[at], dict) or ports[at].get("io_type") != 1:
            return None
        changes.append((at, on))
    stored = record.get("io_list") if isinstance(record.get("io_list"), list) else ports
    for at, on in changes:
        if at < len(stored) and isinstance(stored[at], dict):
            stored[at]["trigger_state"] = on
    return changes


def _redirected(ctx, crv_id, call):
    """The port calls of a recording server's module, through the host's redirect."""
    if not isinstance(call, dict) or call.get("api") != API:
        return None
    method = call.get("method")
    if method not in ("EnumPort", "PollingDO"):
        return None
    failed = _count(ctx, method)
    if failed is not None:
        return failed
    return _enum_port(ctx.state, crv_id, call) if method == "EnumPort" else _polling_do(ctx.state, crv_id, call)


async def _redirected_poll(state, crv_id, call):
    if not isinstance(call, dict) or call.get("api") != API or call.get("method") != "PollingDI":
        return None
    return await _polling_di(state, crv_id, call)


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected)
webapi_path.REC_SERVER_ASYNC_CALLS.append(_redirected_poll)


def _generated(count, first_id=GENERATED_FIRST_ID, first_on_rec_server=1):
    made = []
    for i in range(count):
        module_id = first_id + i
        vendor, model = _VENDORS[i % len(_VENDORS)]
        status = _STATUSES[i % len(_STATUSES)]
        owner = (0, 3, 5)[i % 3]
        made.append({
            "id": module_id, "enabled": status != 7, "name": f"IO {i + 1:04d}", "vendor": vendor, "model": model,
            "hostname": f"10.{3 + i // 64000}.{(i // 250) % 256}.{i % 250 + 1}", "port": 502, "path": "",
            "username": "admin", "password": f"gen-{module_id}", "update_time": 1767230000 + i, "owner_crv_id": owner,
            "id_on_rec_server": first_on_rec_server + i if owner else 0, "status_on_rec_server": status,
            "status_flags": 0, "status": status, "cap_file_path": "", "is_deleted": False,
            "io_list": [{"idx": 0, "name": "In", "io_type": 3, "current_state": i % 2},
                        {"idx": 1, "name": "Out", "io_type": 1, "trigger_state": i % 3 == 0}],
            "enable_ntp": False, "time_server": ""})
    return made


def set_made(state, count):
    """The further modules without the made ones of an earlier size, then count made ones (ids
    from MADE_FIRST_ID + 1, on their recording servers from MADE_FIRST_ID + 1)."""
    rt = _runtime(state)
    rt["extra"] = [m for m in rt["extra"] if not MADE_FIRST_ID < m.get("id", 0) <= MADE_FIRST_ID + MADE_MAX]
    rt["extra"] += _generated(count, MADE_FIRST_ID + 1, MADE_FIRST_ID + 1)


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
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
    if "generate" in body:
        count = body.get("generate")
        if not isinstance(count, int) or isinstance(count, bool) or not 0 <= count <= 10000:
            return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
        rt["extra"] = _generated(count)
    if "input" in body:
        change = body.get("input")
        if not isinstance(change, dict) or any(_int(change.get(k)) is None for k in ("id", "idx", "state")):
            return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)
        record, _ = _find(state, change["id"])
        port = (_ports(state, record)[change["idx"]] if record is not None
                and 0 <= change["idx"] < len(_ports(state, record)) else None)
        was = _input_state(state, record, change["idx"], port) if isinstance(port, dict) else None
        rt["inputs"][f"{change['id']}/{change['idx']}"] = change["state"]
        _wake(rt)
        if was is not None and bool(was) != bool(change["state"]):
            whole = _shown(state, change["id"]) or record
            owner = whole.get("owner_crv_id", 0) or 0
            from vsim.handlers import rule_engine  # pylint: disable=import-outside-toplevel
            await rule_engine.input_changed(state, rule_engine.IO_MODULE, owner,
                                            whole.get("id_on_rec_server") if owner else change["id"],
                                            change["idx"], bool(change["state"]))
    if body.get("poll_at_once") is True:
        rt["poll_at_once"] = True
        _wake(rt)
    if body.get("empty") is True:
        rt["extra"] = []
        _source_modules(state)[:] = []
    return _reply()


def _wake(rt):
    if rt["changed"] is not None:
        rt["changed"].set()
        rt["changed"] = None


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    outputs = {}
    for module in modules(state):
        for at, port in enumerate(module.get("io_list") if isinstance(module.get("io_list"), list) else []):
            if isinstance(port, dict) and port.get("io_type") == 1:
                outputs[f"{module.get('id')}/{at}"] = port.get("trigger_state") is True
    return _reply({"modules": modules(state), "calls": dict(rt["calls"]), "saves": rt["saves"],
                   "polls": [{k: v for k, v in p.items() if k != "at"} for p in rt["polls"]],
                   "outputs": outputs})


def routes(app):
    vsim.add_control_route(app, "POST", "iomodule", _ctl_set)
    vsim.add_control_route(app, "GET", "iomodule", _ctl_get)
