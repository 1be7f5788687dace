"""Server side of the IP speaker list: "BORV.Vantory.IPSpeaker" v1 "Enum", "CountByCategory",
"EnumVendorModel", "Enable", "Disable" and "Delete" (on "ipSpeakerIds").

Each speaker is written once, in data/seed_speakers.json. The speakers are the source store's list
(their "source" records, state "sources" "speakers", which /__sim/sources/change "speaker" changes
and pushes): "Enum" answers {"ipSpeakers", "total"} with each record made whole from its
"complete" members (state "ipspeaker" "complete", by id, the source store's members kept), as the
account's profile grants them. So the source store's answer keeps its speakers, with every member
the list reads. The speakers with an "app" record (state "ipspeaker" "speakers") are a fleet of further speakers (every status 0 to 11,
each status flag bit 0x02, 0x04, 0x08, 0x10 and 0x20, each audio type 0 to 6, paired cameras on
and off, one paired with no camera, on the host and on recording servers 3 and 5); the control
below adds them to the source store's list, which the client then also lists in its source tree.
The paired cameras' snapshots are camera_detail.py's "GetSnapshot" (its "snapshotError" and
"snapshotDelayMs" make one fail or all slow); the live statuses of the status stream are
camera_status.py's ("speaker" items).

"CountByCategory" answers {"ipspeaker_status": {"-1": all, "0": normal, "1": disabled, "2":
disconnected, "3": others}, "total": all}: statuses 3, 4, 9, 10 and 11 count as others, 1 as
disabled, 2 as disconnected, every other as normal. "EnumVendorModel" answers {"speaker":
[{"vendor", "model_no"}...]}. "Enable" and "Disable" set "enabled" and "status" (0 or 1) of the
speakers named by "ipSpeakerIds" (decimal ids joined by ","); a speaker whose recording server is
disconnected (status 10) cannot change (117). "Delete" removes them. An unknown id is 117, a
malformed list 120, with nothing changed; an empty list changes nothing and succeeds. Each change
pushes "ipSpeakerUpdate" {"ipSpeakerRecord": {"updData": {"data": {"ipSpeakers": [records]}}}} or,
for Delete, {"delData": {"data": [{"id": n}, ...]}} to every open push socket. Enable and Disable
need a manager or administrator with operation 60, Delete one with operation 59 (105 otherwise).

Speaker groups ("BORV.Vantory.IPSpeaker.Group" v1): the host's "Enum" is the source store's answer
(data/sources.json "speakergroups", as the account's profile grants them; recording servers'
"Enum" is action_rule.py's); the calls are counted here and the failure switch applies to it.
"Delete" removes the groups named by "grpIds" (decimal ids joined by ","; an unknown id 117, a
malformed list 120, nothing changed; a manager or administrator only, 105 otherwise) and pushes
"ipSpeakerGrpUpdate" {"ipSpeakerGrpRecord": {"delData": {"data": [{"id": n}, ...]}}} unless the
push is withheld. "Save" adds a group ("id" 0, the next free id) or replaces one ("name" 1 to 32
characters, unique among the other groups, same case, else 419; "description" at most 60; "pairedCamId"
0 or a camera; "grpIpSpeakers" [{"ipSpeakerId", "idOnRecServer", "name", "crvId", "role"}...],
kept in the "Enum" form), answers {"id": saved id} and pushes the record as "updData" unless the
push is withheld; a speaker another group holds is 536, a malformed or refused group 120, an
unknown id 117, nothing changed. The fixture's "groups" are further groups: one paired with camera 1 whose
speakers belong to recording servers 3 and 5, one of host speakers without a camera.

The speaker editor: "GetCap" ("vendor", "model") answers {"speakerCap": the model's capability
object of the fixture's "caps": "audioList" (the audio formats, code c in bit c - 1), "defAudio",
"defUser", "defPass", "audioOut" ("gainList" [{"gain"}] or "gainRangeMin"/"gainRangeMax"; one
model has none) and "ntpServerList" [{"ntpServer"}] (not for every model)}; an unknown model is 120. "TestConn" takes the editor's information keys ("id", "name", "ip",
"port", "vendor", "model", "audioCodec", "userName", "password"; the password only encrypted, a
clear one is 120) and passes for a known model with an address and a port, else fails with 400.
"Save" adds a speaker ("id" 0, the next free id from 101, on "crvId" 0 or recording server 3 or
5) or edits one: the same keys with "isPairedCamEnabled", "isKeepOutputSetting", "timeServer",
"audioOutGain" ("0" with the output setting kept, else one of the model's gains or a number of
its range), "pairedCamId" (0 or more) and "liveviewAudioSource" (an int, or "--" without a paired
camera); the name 1 to 64 characters, no other speaker's (same case, else 419); the audio format one of the
model's; the time server "" or one of the model's; the password encrypted (clear: 120). It is recorded in the Enum
form ("hostname", "username", "audioType", "pairedCamEnabled", ...), answers {"id"} and pushes
"ipSpeakerUpdate" with the record; refused (120), unknown id (117), no right (105: operation 59
to add, 58 to edit), nothing changed. The last decrypted password is kept for the control.

Test control (test mode only):
    POST /__sim/ipspeaker {"fleet": true}   adds the fixture's further speakers to the list and
                    pushes them ("ipSpeakerUpdate" with their records) as the host does
    POST /__sim/ipspeaker {"groups": true}  adds the fixture's further groups and pushes them
                    ("ipSpeakerGrpUpdate" with their records)
    POST /__sim/ipspeaker {"withholdGroupPush": true|false}  the group changes push nothing (as a
                    push lost on its way), or push again
    POST /__sim/ipspeaker {"generate": n}   the list becomes n generated speakers (ids from 1001;
                    statuses, audio types, servers and pairings cycled)
    POST /__sim/ipspeaker {"empty": true}   no speaker at all
    POST /__sim/ipspeaker {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method fail with error n (default 117)
    GET  /__sim/ipspeaker  {"speakers": [the list as Enum answers it], "groups": [the host's groups],
                    "calls": {method: n},
                    "params": {method: the parameters of its last call},
                    "password": the password the last "Save" or "TestConn" decrypted}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.context import WrittenReply
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access, push_channel, sources, webapi_path

API = "BORV.Vantory.IPSpeaker"
KEY = "ipspeaker"
RT_KEY = "ipspeaker_runtime"
NO_SUCH = 117
INVALID = 120
GROUPED_SPEAKER = 536
NAME_TAKEN = 419  # the code whose words say the name is used
NO_RIGHT = 105
DISCONNECTED_SERVER = 10
GENERATED_FIRST_ID = 1001
GROUP_API = "BORV.Vantory.IPSpeaker.Group"
# The group methods' names in the counts and the failure switch.
GROUP_ENUM, GROUP_DELETE, GROUP_SAVE = "Group.Enum", "Group.Delete", "Group.Save"
_METHODS = ("Enum", "CountByCategory", "EnumVendorModel", "Enable", "Disable", "Delete", "GetCap", "TestConn", "Save",
            GROUP_ENUM, GROUP_DELETE, GROUP_SAVE)
TEST_FAILED = 400
SPEAKER_NAME_MAX, ACCOUNT_MAX = 64, 64
FIRST_ADDED_ID = 101
# The recording servers' addresses, as the server list gives them (data/seed_servers.json).
_REC_SERVERS = {3: ("192.168.10.31", 5000), 5: ("192.168.10.32", 5001)}
GROUP_NAME_MAX, GROUP_DESC_MAX = 32, 60
_OTHERS = (3, 4, 9, 10, 11)


def _fixture(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"fail": Failures(NO_SUCH, _METHODS), "calls": {}, "params": {}, "withhold_group_push": False,
              "password": None}
        state[RT_KEY] = rt
    return rt


def _stored(state) -> list:
    return sources._data(state)["speakers"]["ipSpeakers"]  # pylint: disable=protected-access


def _whole(state, record):
    speaker = copy.deepcopy(record)
    for key, value in _fixture(state)["complete"].get(str(speaker.get("id")), {}).items():
        speaker.setdefault(key, copy.deepcopy(value))
    return speaker


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def _served(state) -> list:
    """[(speaker as "Enum" answers it, its JSON text)] of the whole list (before the profile's
    filter), shared between calls: each is made again only when its stored record, its
    "complete" members or its "grouped" flag differ from those it was made of (a server keeps
    what it answers for thousands of speakers until they change). Not to be changed by a caller."""
    grouped = {m.get("ipSpeakerId") for g in _groups(state) if isinstance(g, dict)
               for m in g.get("grpIpSpeakers", []) if isinstance(m, dict)}
    complete = _fixture(state)["complete"]
    kept = state.get(KEY + "_served", {})
    made, served = {}, []
    for record in _stored(state):
        if not isinstance(record, dict):
            continue
        extra = complete.get(str(record.get("id")), {})
        member = record.get("id") in grouped
        entry = kept.get(id(record))
        # Equal contents say the same answer, whatever dict now holds them.
        if entry is None or entry[0] != record or entry[1] != extra or entry[2] != member:
            speaker = _whole(state, record)
            speaker["grouped"] = member
            entry = (copy.deepcopy(record), copy.deepcopy(extra), member, speaker, _dumps(speaker))
        made[id(record)] = entry
        served.append((entry[3], entry[4]))
    state[KEY + "_served"] = made
    return served


def speakers(state) -> list:
    """The whole list as "Enum" answers it (before the profile's filter), copies the caller may
    change; "grouped" says whether a speaker is a member of one of the host's groups."""
    return [copy.deepcopy(speaker) for speaker, _ in _served(state)]


def _granted_served(ctx) -> list:
    """_served of the speakers the account's profile grants, in their order."""
    served = _served(ctx.state)
    granted = {id(s) for s in object_access.filter_records(ctx.user, object_access.SPEAKERS,
                                                           [s for s, _ in served], "ownerCrvId")}
    return [pair for pair in served if id(pair[0]) in granted]


def entry_of(status) -> int:
    if not isinstance(status, int) or isinstance(status, bool):
        return 0
    if status in _OTHERS:
        return 3
    return status if status in (1, 2) else 0


def _count(ctx, method):
    rt = _runtime(ctx.state)
    rt["calls"][method] = rt["calls"].get(method, 0) + 1
    rt["params"][method] = {key: copy.deepcopy(value) for key, value in ctx.params.items()
                            if key not in ("api", "method", "version")}
    return rt["fail"].reply(method)


def _enum(ctx):
    failed = _count(ctx, "Enum")
    if failed is not None:
        return failed
    listed = _granted_served(ctx)
    text = '{"success":true,"data":{"ipSpeakers":[%s],"total":%d}}' % (
        ",".join(t for _, t in listed), len(listed))
    return WrittenReply(ctx.ok({"ipSpeakers": [s for s, _ in listed], "total": len(listed)}), text)


sources.FAMILY_OVERRIDES.setdefault((API, "Enum"), []).append(_enum)


@vsim.api(API, "CountByCategory")
async def count_by_category(ctx):
    failed = _count(ctx, "CountByCategory")
    if failed is not None:
        return failed
    # Only the members the counts and the profile's filter read, each as the listed speaker has
    # it (its own, else its complete one's): the speakers themselves are not made for a count.
    complete = _fixture(ctx.state)["complete"]
    seen = []
    for record in _stored(ctx.state):
        if isinstance(record, dict):
            extra = complete.get(str(record.get("id")), {})
            seen.append({key: record[key] if key in record else extra.get(key)
                         for key in ("id", "ownerCrvId", "status")})
    listed = object_access.filter_records(ctx.user, object_access.SPEAKERS, seen, "ownerCrvId")
    counts = {"-1": len(listed), "0": 0, "1": 0, "2": 0, "3": 0}
    for speaker in listed:
        counts[str(entry_of(speaker.get("status")))] += 1
    return ctx.ok({"ipspeaker_status": counts, "total": len(listed)})


@vsim.api(API, "EnumVendorModel")
async def enum_vendor_model(ctx):
    failed = _count(ctx, "EnumVendorModel")
    if failed is not None:
        return failed
    return ctx.ok({"speaker": copy.deepcopy(_fixture(ctx.state)["vendor_models"])})


def _ids(ctx):
    text = ctx.param("ipSpeakerIds")
    if not isinstance(text, str):
        return None
    if text == "":
        return []
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        return None


def _find(state, speaker_id):
    for record in _stored(state):
        if isinstance(record, dict) and record.get("id") == speaker_id:
            return record
    return None


def _allowed(ctx, oper: int) -> bool:
    user = ctx.user or {}
    if user.get("userPriv") not in (1, 2):
        return False
    flags = user.get("operations", ctx.state["stores"]["privileges"].get(str(user.get("userPriv")), ""))
    return oper < len(flags) and flags[oper] == "0"


async def _switch(ctx, method, enabled):
    failed = _count(ctx, method)
    if failed is not None:
        return failed
    if not _allowed(ctx, 60):
        return ctx.fail(NO_RIGHT)
    ids = _ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    found = [_find(ctx.state, speaker_id) for speaker_id in ids]
    if any(record is None for record in found):
        return ctx.fail(NO_SUCH)
    if any(_whole(ctx.state, record).get("status") == DISCONNECTED_SERVER for record in found):
        return ctx.fail(NO_SUCH)
    for record in found:
        record["enabled"] = enabled
        record["status"] = 0 if enabled else 1
    if found:
        changed = [_whole(ctx.state, record) for record in found]
        await push_channel.broadcast({"ipSpeakerUpdate": {"ipSpeakerRecord": {"updData": {"data": {
            "ipSpeakers": changed}}}}})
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
    if not _allowed(ctx, 59):
        return ctx.fail(NO_RIGHT)
    ids = _ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    if any(_find(ctx.state, speaker_id) is None for speaker_id in ids):
        return ctx.fail(NO_SUCH)
    records = _stored(ctx.state)
    records[:] = [r for r in records if not (isinstance(r, dict) and r.get("id") in ids)]
    if ids:
        await push_channel.broadcast({"ipSpeakerUpdate": {"ipSpeakerRecord": {"delData": {"data": [
            {"id": speaker_id} for speaker_id in ids]}}}})
    return ctx.ok()


# ---- The speaker editor -------------------------------------------------------------------------

def _secret(ctx, name):
    """(the value of a parameter sent encrypted, whether it came encrypted)."""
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


def _cap(state, vendor, model):
    if not isinstance(vendor, str) or not isinstance(model, str):
        return None
    return _fixture(state)["caps"].get(f"{vendor}/{model}")


@vsim.api(API, "GetCap")
async def get_cap(ctx):
    failed = _count(ctx, "GetCap")
    if failed is not None:
        return failed
    cap = _cap(ctx.state, ctx.param("vendor"), ctx.param("model"))
    if cap is None:
        return ctx.fail(INVALID)
    return ctx.ok({"speakerCap": copy.deepcopy(cap)})


def _info_valid(ctx):
    """Whether the information keys make a speaker the server can reach."""
    ip, port = ctx.param("ip"), ctx.param("port")
    return (isinstance(ip, str) and ip not in ("", "0.0.0.0") and _is_int(port) and 1 <= port <= 65535
            and _cap(ctx.state, ctx.param("vendor"), ctx.param("model")) is not None)


@vsim.api(API, "TestConn")
async def test_conn(ctx):
    failed = _count(ctx, "TestConn")
    if failed is not None:
        return failed
    password, encrypted = _secret(ctx, "password")
    if not encrypted and password is not None:
        return ctx.fail(INVALID)
    _runtime(ctx.state)["password"] = password
    if not _info_valid(ctx):
        return ctx.fail(TEST_FAILED)
    return ctx.ok()


def cap_codecs(cap) -> list:
    """(the audio format codes of a capability record's "audioList" mask)."""
    mask = cap.get("audioList", 0)
    return [c for c in range(1, 6) if _is_int(mask) and mask & (1 << (c - 1))]


def _gain_allowed(cap, gain, keep) -> bool:
    if not isinstance(gain, str):
        return False
    if keep:
        return gain == "0"
    out = cap.get("audioOut")
    if not isinstance(out, dict):
        return gain.isdigit()
    gains = [g.get("gain") for g in out.get("gainList", []) if isinstance(g, dict)]
    if gains:
        return gain in gains
    low, high = out.get("gainRangeMin", 0), out.get("gainRangeMax", 0)
    return gain.isdigit() and low <= int(gain) <= high


def _time_servers(cap) -> list:
    return [t.get("ntpServer") for t in cap.get("ntpServerList", []) if isinstance(t, dict)]


def _saved_fields(ctx, password):
    """The Enum members of a save's parameters, or None when one is malformed or refused."""
    name, user = ctx.param("name"), ctx.param("userName", "")
    codec, gain, time_server = ctx.param("audioCodec"), ctx.param("audioOutGain", "0"), ctx.param("timeServer", "")
    paired, keep = ctx.param("isPairedCamEnabled", False), ctx.param("isKeepOutputSetting", False)
    camera, source = ctx.param("pairedCamId", 0), ctx.param("liveviewAudioSource", "--")
    cap = _cap(ctx.state, ctx.param("vendor"), ctx.param("model"))
    if (not isinstance(name, str) or not name.strip() or len(name) > SPEAKER_NAME_MAX
            or not isinstance(user, str) or len(user) > ACCOUNT_MAX
            or not isinstance(password, str) or len(password) > ACCOUNT_MAX
            or not _info_valid(ctx) or cap is None or not _is_int(codec) or codec not in cap_codecs(cap)
            or not isinstance(keep, bool) or not _gain_allowed(cap, gain, keep)
            or not isinstance(time_server, str) or (time_server and time_server not in _time_servers(cap))
            or not isinstance(paired, bool)
            or not _is_int(camera) or camera < 0 or not (_is_int(source) or source == "--")):
        return None
    return {"name": name, "hostname": ctx.param("ip"), "port": ctx.param("port"), "vendor": ctx.param("vendor"),
            "model": ctx.param("model"), "audioType": codec, "username": user, "password": password,
            "pairedCamEnabled": paired and camera > 0, "pairedCamId": camera if paired else 0,
            "isKeepOutputSetting": keep, "audioOutGain": gain,
            "liveviewAudioSource": source if _is_int(source) else 0,
            "timeServer": time_server, "enableNtp": time_server not in ("", "disable")}


@vsim.api(API, "Save")
async def save(ctx):
    failed = _count(ctx, "Save")
    if failed is not None:
        return failed
    password, encrypted = _secret(ctx, "password")
    if not encrypted and password is not None:
        return ctx.fail(INVALID)
    _runtime(ctx.state)["password"] = password
    speaker_id, crv_id = ctx.param("id", 0), ctx.param("crvId", 0)
    if not _is_int(speaker_id) or not _is_int(crv_id):
        return ctx.fail(INVALID)
    if not _allowed(ctx, 59 if speaker_id == 0 else 58):
        return ctx.fail(NO_RIGHT)
    record = _find(ctx.state, speaker_id) if speaker_id else None
    if speaker_id and record is None:
        return ctx.fail(NO_SUCH)
    fields = _saved_fields(ctx, password if password is not None else "")
    if fields is None or (speaker_id == 0 and crv_id != 0 and crv_id not in _REC_SERVERS):
        return ctx.fail(INVALID)
    if any(s.get("name") == fields["name"] for s, _ in _served(ctx.state) if s.get("id") != speaker_id):
        return ctx.fail(NAME_TAKEN)
    if record is None:
        # One id per speaker of the server, whatever fixture or app holds it.
        speaker_id = server_model.model(ctx.state).new_id("speaker", FIRST_ADDED_ID)
        ip, port = _REC_SERVERS.get(crv_id, ("", 0))
        record = {"id": speaker_id, "status": 0, "statusFlags": 0, "enabled": True, "ownerCrvId": crv_id,
                  "idOnRecServer": speaker_id if crv_id else 0, "ownerCrvIp": ip, "ownerCrvPort": port,
                  "liveviewMode": 0, "deleted": False, "updateTime": 1767240000 + speaker_id}
        _stored(ctx.state).append(record)
        server_model.model(ctx.state).add("speaker", record)
    record.update(fields)
    await push_channel.broadcast({"ipSpeakerUpdate": {"ipSpeakerRecord": {"updData": {"data": {
        "ipSpeakers": [_whole(ctx.state, record)]}}}}})
    return ctx.ok({"id": speaker_id})


def _groups(state) -> list:
    return sources._data(state)["speakergroups"]["ipSpeakerGrps"]  # pylint: disable=protected-access


def _group_enum(ctx):
    # Counted and failed here; answered by the source store (None hands the call on).
    return _count(ctx, GROUP_ENUM)


sources.FAMILY_OVERRIDES.setdefault((GROUP_API, "Enum"), []).append(_group_enum)
server_model.id_source("speaker", lambda state: server_model.ids_of(_stored(state)))


async def push_groups(state, message):
    """Pushes one "ipSpeakerGrpUpdate" group message, unless the switch withholds it."""
    if not _runtime(state)["withhold_group_push"]:
        await push_channel.broadcast({"ipSpeakerGrpUpdate": {"ipSpeakerGrpRecord": message}})


def _group_ids(ctx):
    text = ctx.param("grpIds")
    if not isinstance(text, str):
        return None
    if text == "":
        return []
    try:
        return [int(part) for part in text.split(",")]
    except ValueError:
        return None


@vsim.api(GROUP_API, "Delete")
async def group_delete(ctx):
    failed = _count(ctx, GROUP_DELETE)
    if failed is not None:
        return failed
    if (ctx.user or {}).get("userPriv") not in (1, 2):
        return ctx.fail(NO_RIGHT)
    ids = _group_ids(ctx)
    if ids is None:
        return ctx.fail(INVALID)
    groups = _groups(ctx.state)
    known = {g.get("id") for g in groups if isinstance(g, dict)}
    if any(group_id not in known for group_id in ids):
        return ctx.fail(NO_SUCH)
    groups[:] = [g for g in groups if not (isinstance(g, dict) and g.get("id") in ids)]
    if ids:
        await push_groups(ctx.state, {"delData": {"data": [{"id": group_id} for group_id in ids]}})
    return ctx.ok()


def _is_int(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


def _group_members(listed):
    """The "Enum" form of a save's "grpIpSpeakers", or None when it is malformed."""
    if not isinstance(listed, list):
        return None
    members = []
    for entry in listed:
        if not isinstance(entry, dict):
            return None
        speaker_id, on_rec, crv_id = entry.get("ipSpeakerId"), entry.get("idOnRecServer", 0), entry.get("crvId", 0)
        name, role = entry.get("name", ""), entry.get("role", 0)
        if not (_is_int(speaker_id) and _is_int(on_rec) and _is_int(crv_id) and _is_int(role)
                and isinstance(name, str)):
            return None
        member = {"crvId": crv_id, "ipSpeakerId": speaker_id, "ipSpeakerName": name, "role": role}
        if crv_id:
            member["ipSpeakerIdOnRec"] = on_rec
        members.append(member)
    return members


@vsim.api(GROUP_API, "Save")
async def group_save(ctx):
    failed = _count(ctx, GROUP_SAVE)
    if failed is not None:
        return failed
    if (ctx.user or {}).get("userPriv") not in (1, 2):
        return ctx.fail(NO_RIGHT)
    group_id, name, description = ctx.param("id"), ctx.param("name"), ctx.param("description", "")
    camera, members = ctx.param("pairedCamId", 0), _group_members(ctx.param("grpIpSpeakers"))
    if (not _is_int(group_id) or not isinstance(name, str) or not isinstance(description, str)
            or not _is_int(camera) or camera < 0 or members is None):
        return ctx.fail(INVALID)
    groups = [g for g in _groups(ctx.state) if isinstance(g, dict)]
    if group_id != 0 and all(g.get("id") != group_id for g in groups):
        return ctx.fail(NO_SUCH)
    others = [g for g in groups if g.get("id") != group_id]
    taken = {m.get("ipSpeakerId") for g in others for m in g.get("grpIpSpeakers", []) if isinstance(m, dict)}
    if not name.strip() or len(name) > GROUP_NAME_MAX or len(description) > GROUP_DESC_MAX:
        return ctx.fail(INVALID)
    if any(g.get("name") == name for g in others):
        return ctx.fail(NAME_TAKEN)
    if any(m["ipSpeakerId"] in taken for m in members):
        # The speaker's hardware plays for one group only: the error the client has the words of.
        return ctx.fail(GROUPED_SPEAKER)
    if group_id == 0:
        group_id = max([g.get("id", 0) for g in groups if _is_int(g.get("id"))] + [50]) + 1
    record = {"id": group_id, "name": name, "description": description, "pairedCamId": camera,
              "grpIpSpeakers": members}
    stored = _groups(ctx.state)
    stored[:] = [g for g in stored if not (isinstance(g, dict) and g.get("id") == group_id)] + [record]
    await push_groups(ctx.state, {"updData": {"data": {"ipSpeakerGrps": [copy.deepcopy(record)]}}})
    return ctx.ok({"id": group_id})


def _generated(count):
    made = []
    for i in range(count):
        speaker_id = GENERATED_FIRST_ID + i
        status = i % 12
        owner = (0, 3, 5)[i % 3]
        paired = i % 4 != 3
        made.append({
            "id": speaker_id, "name": f"Speaker {i + 1:04d}", "vendor": ("Sonorix", "Acoustra")[i % 2],
            "model": ("SX-10", "AC-2")[i % 2], "hostname": f"127.1.{(i // 250) % 256}.{i % 250 + 1}",
            "port": 80, "username": "admin", "password": f"gen-{speaker_id}", "status": status,
            "statusFlags": 0, "enabled": status != 1, "audioType": i % 7, "audioOutGain": "5",
            "isKeepOutputSetting": False, "liveviewAudioSource": 0, "pairedCamEnabled": paired,
            "pairedCamId": (i % 2) + 1 if paired and owner == 0 else 0, "timeServer": "",
            "ownerCrvId": owner, "idOnRecServer": i + 1 if owner else 0,
            "ownerCrvIp": _REC_SERVERS.get(owner, ("", 0))[0], "ownerCrvPort": _REC_SERVERS.get(owner, ("", 0))[1], "enableNtp": False, "liveviewMode": 0, "deleted": False,
            "updateTime": 1767230000 + i})
    return made


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)


async def _ctl_set(request):
    body = await _read_json(request)
    if not isinstance(body, dict):
        return _bad()
    state = request.app["vsim"].state
    rt = _runtime(state)
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return _bad()
    if "generate" in body:
        count = body.get("generate")
        if not isinstance(count, int) or isinstance(count, bool) or not 0 <= count <= 10000:
            return _bad()
        _stored(state)[:] = _generated(count)
    added = []
    if body.get("fleet") is True:
        known = {record.get("id") for record in _stored(state) if isinstance(record, dict)}
        added = [copy.deepcopy(r) for r in _fixture(state)["speakers"] if r["id"] not in known]
        _stored(state).extend(added)
    if body.get("empty") is True:
        _stored(state)[:] = []
    if "withholdGroupPush" in body:
        if not isinstance(body["withholdGroupPush"], bool):
            return _bad()
        rt["withhold_group_push"] = body["withholdGroupPush"]
    if body.get("groups") is True:
        known = {g.get("id") for g in _groups(state) if isinstance(g, dict)}
        more = [copy.deepcopy(g) for g in _fixture(state)["groups"] if g["id"] not in known]
        _groups(state).extend(more)
        if more:
            await push_groups(state, {"updData": {"data": {"ipSpeakerGrps": copy.deepcopy(more)}}})
    if added:
        # As the host announces speakers added to it.
        await push_channel.broadcast({"ipSpeakerUpdate": {"ipSpeakerRecord": {"updData": {"data": {
            "ipSpeakers": [_whole(state, record) for record in added]}}}}})
    return web.json_response({"success": True, "data": {}})


async def _ctl_get(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    return web.json_response({"success": True, "data": {"speakers": speakers(state),
                                                        "groups": copy.deepcopy(_groups(state)),
                                                        "calls": dict(rt["calls"]),
                                                        "params": copy.deepcopy(rt["params"]),
                                                        "password": rt["password"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "ipspeaker", _ctl_set)
    vsim.add_control_route(app, "GET", "ipspeaker", _ctl_get)
