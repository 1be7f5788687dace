"""The consistency check of the model's seed: do the fixture files describe one server?

problems(state) names, one line each, what the fixture files say that the server cannot hold:
- a camera, I/O module or speaker on a recording server the server does not have (the host is
  0; its recording servers those of data/seed_servers.json), and a layout channel,
  an e-map item, a rule's event or action or an analytics result that names a camera on such a
  server;
- a host camera that a layout (the source set's and the live view's set), an e-map item, a
  privilege profile's grant or an analytics task names, and that no camera list of the server
  holds (the camera list app's, the source set's, the camera editor's records);
- a host I/O module or speaker that a grant names and no list holds;
- a host camera that an action rule's event or action names, or that an analytics result's task
  watches (the "results" tasks of data/seed_analytics.json), and that no camera list holds;
- a host camera called by another name than its own (its record of data/seed_cameras.json, as
  the camera list shows it) where a list of cameras, the camera editor's record, the rule
  editor's devices, a rule's event or action, a grant, an e-map item, a live-view layout channel,
  the intercom push or the export wizard's cameras name it: those take the seed's name unless a file writes one of its own
  (model/views.py), so such a name is a file that says otherwise;
- two host cameras of one name (in any of those lists), which no list of the host tells apart;
- an I/O module whose name the module editor refuses (a character no name holds, a blank at
  either end, more than 32 characters), since a server holds only names its editor saves; the
  records of an empty name or one of another type the app's tests read are left to them;
- an I/O module whose count of inputs or outputs ("DINum", "DONum") in the rule editor's or the
  notification schedule's record is not that of its ports ("io_list": type 3 an input, 1 an
  output);
- a thing of a seed with a status of its own (an I/O module, a door controller) whose section
  for one family writes another status, which that family alone would then show;
- an account whose users-app record ("privilege") and options record ("options") give it
  another kind ("authType") or language ("lang"), or one other than its own;
- a host camera's digital input that the alert settings call otherwise than the camera's ports
  (the live view's "camosd" "io_list", by port index), where both name it;
- two accounts of one uid, which the server tells apart by it (the users app's changes reach
  an account's sign-in by its uid);
- an I/O module whose status an object list writes ("authIOList" of the notification schedule's
  profile or of a privilege profile) otherwise than its seed record (the status every list of
  the server reads).
- a camera the camera list holds that another answer of the server (CAMERA_ANSWERS: the source
  set's list, the rule editor's cameras of the host and of its recording servers) gives another name, status or address (host and port) or puts on another server,
  and a camera group's member
  that the camera list holds in another state (a member's "status" 1 is a normal camera, 3 a
  disabled one, any other one not connected);
- a record that gives a recording server's camera by its id on the host and its id there
  (SERVER_CAMERA_IDS: the I/O module history's paired cameras, the rule editor's cameras of the
  recording servers) where the camera list holds no
  such camera, or holds it under other ids;
- a record that gives its recording server's address ("ownerCrvIp", "ownerCrvPort": an IP
  speaker's) otherwise than the server list;
- a door (its controller's record in data/seed_doors.json, by its server and id) that a door list
  of the source tree, an id point, an action rule or an access rule names otherwise or does not
  find, and a controller's door that no door list of the source tree holds (doors_named_apart);
- a camera's day that an answer listing recordings by day (DAY_ANSWERS: the timeline's
  "EnumInterval") gives other recordings than the recording list holds for it (ids, starts, ends,
  modes), or an event span of that answer that lies inside no recording of its event type's mode
  (days_listed_apart; days from midnight and from every sixth hour of UTC, so that a day of any
  zone and a present at any hour meet it);
- a camera whose presets or patrols two answers of the server (PTZ_LIST_ANSWERS: the source
  set's extras, the PTZ app's lists, which give a host camera without PTZ settings none, the rule
  editor's preset and patrol calls) give otherwise (other ids or names, or in another order),
  since a camera has one list of each (ptz_lists_apart);
- a camera with recordings in the recording list whose export an answer of the server
  (EXPORT_ANSWERS: the range export) refuses inside one of them (exports_refused_apart).
A record that stands for a removed object on purpose (a layout channel kept after its camera
was deleted, a grant of a device that is gone) says so with "removed": true in the fixture
beside the reference; the client reads no such member.

The simulator checks its data folder at start-up (vantory_sim.py prints what the check names to
standard error); the unit tests keep the default folder free of problems.
"""

import re
from typing import Dict, List, Set

from vsim import model as server_model
from vsim.model import seed, views


# The name rule of the client's editors: none of these characters, no blank at either end.
_NAME_EXCLUDED = r"""\\{}|^\[\]?=:+/*()$!.#%&',;<>@~"`"""
_NAME = re.compile("[^" + _NAME_EXCLUDED + " ](?:[^" + _NAME_EXCLUDED + "]*[^" + _NAME_EXCLUDED + " ])?")
_NAME_LENGTH = 32


# Other answers that list cameras, which the handlers add: (what the answer is, function
# (state) -> its camera records with "id", "name" and "ownerCrvId").
CAMERA_ANSWERS = []


# Answers that list a camera's recordings of a day beside the recording list, the server's one
# record set, which the handlers add: (what the answer is, function (state) -> the recording
# list's records, function (state, crv, mount, arch, camera, from, to) -> the answer's camera
# entry ({"event": recordings, "event_map": [[slots, type], ...] in 5-second slots from "from"}),
# {event type: the recording mode its spans lie in}).
DAY_ANSWERS = []
_SLOT = 5
_DAY = 86400
_DAY_STARTS = (0, 6 * 3600, 12 * 3600, 18 * 3600)


# Answers that export or download a camera's recordings, which the handlers add: (what the answer
# is, function (state) -> the recording list's records, function (state, camera id, server, from,
# to) -> the error code it refuses an export of that range with, or None).
EXPORT_ANSWERS = []


def exports_refused_apart(state) -> List[str]:
    """A line per camera with recordings in the recording list whose export an answer of
    EXPORT_ANSWERS refuses inside one of them: a server exports what it lists."""
    out = []
    for what, listed, refusal in EXPORT_ANSWERS:
        try:
            records = listed(state)
        except (KeyError, TypeError, AttributeError):
            continue  # a test's folder without that family's files
        first = {}
        for r in records:
            if isinstance(r, dict) and _int(r.get("cameraId")) is not None:
                first.setdefault((_int(r.get("crvId")) or 0, r["cameraId"]), r)
        for (crv, cam), record in sorted(first.items()):
            start, stop = record["startTime"], min(record["stopTime"], record["startTime"] + 10)
            code = refusal(state, cam, crv, start, stop)
            if code:
                out.append(f"{what}: camera {cam} of server {crv} is refused ({code}) an export from {start} to "
                           f"{stop}, inside its recording {record.get('id')} of the recording list")
    return out


# The texts the server's editors bound: (file, member of its records, where in a record (a key, or
# "section.key"), what the record is, at most how many characters).
TEXT_LIMITS = (
    ("user_privilege", "profiles", "name", "privilege profile", 32),
    ("user_privilege", "profiles", "desc", "privilege profile", 32),
    ("user_privilege", "groups", "name", "group", 64),
    ("user_privilege", "groups", "desc", "group", 64),
    ("user_privilege", "directory_accounts", "name", "account", 64),
    ("user_privilege", "directory_accounts", "fullname", "account", 64),
    ("seed_accounts", "accounts", "name", "account", 64),
    ("seed_accounts", "accounts", "user.description", "account", 64),
)


def _texts_over_limits(state):
    """A line per seeded text of TEXT_LIMITS longer than its editor saves."""
    for file, member, place, what, limit in TEXT_LIMITS:
        records = (state.get(file) or {}).get(member, [])
        for record in records if isinstance(records, list) else []:
            value = record
            for key in place.split("."):
                value = value.get(key) if isinstance(value, dict) else None
            if isinstance(value, str) and len(value) > limit:
                name = record.get("name") if isinstance(record.get("name"), str) else record.get("id")
                yield (f"{file}: {what} {name}'s \"{place}\" \"{value}\" has {len(value)} characters, "
                       f"more than the {limit} its editor saves")


def speakers_broadcast_apart(state) -> List[str]:
    """A line per broadcast task naming a speaker the speaker list does not hold or a server the
    server does not have."""
    listed = {r.get("id") for r in ((state.get("sources") or {}).get("speakers") or {}).get("ipSpeakers", [])
              if isinstance(r, dict)}
    servers = _servers(state)
    out = []
    tasks = (state.get("ipspeaker_broadcast") or {}).get("tasks", [])
    for task in tasks if isinstance(tasks, list) else []:
        if not isinstance(task, dict) or task.get("applied_target") != 0:
            continue
        for member, held, what in (("device_ids", listed, "speaker"), ("all_device_crv_ids", servers, "server")):
            text = task.get(member)
            for one in text.split(",") if isinstance(text, str) and text else []:
                if not one.isdigit() or int(one) not in held:
                    out.append(f"ipspeaker_broadcast: task {task.get('id')} \"{task.get('name')}\" names {what} {one}, "
                               f"which the server does not list")
    return out


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _spans(event_map, day_from):
    """(start, stop, type) of each marked run of an event map."""
    cursor = day_from
    for pair in event_map:
        slots, kind = pair
        if kind:
            yield cursor, cursor + _SLOT * slots, kind
        cursor += _SLOT * slots


def _day_apart(entry, own, mode_of_event, day_from, day_to):
    """What an answer's camera entry of a day says otherwise than the recording list (own: its
    records of that camera), or None."""
    held = {(r["id"], r["startTime"], r["stopTime"], r["reason"]) for r in own
            if r["startTime"] < day_to and r["stopTime"] > day_from}
    shown = {(r.get("id"), r.get("startTime"), r.get("stopTime"), r.get("record_type")) for r in entry["event"]}
    if shown != held:
        return (f"lists {sorted(shown - held)} that the recording list does not hold and misses "
                f"{sorted(held - shown)}")
    for start, stop, kind in _spans(entry["event_map"], day_from):
        mode = mode_of_event.get(kind)
        if not any(r[3] == mode and r[1] <= start and stop <= r[2] for r in shown):
            return f"marks an event span of type {kind} from {start} to {stop} outside every recording of mode {mode}"
    return None


def days_listed_apart(state) -> List[str]:
    """A line per camera whose recordings of a day an answer of DAY_ANSWERS lists otherwise than
    the recording list, or marks an event span outside every recording of its mode."""
    out = []
    for what, listed, entry_of, mode_of_event in DAY_ANSWERS:
        try:
            records = listed(state)
        except (KeyError, TypeError, AttributeError):
            continue  # a test's folder without that family's files
        if not records:
            continue
        first = min(r["startTime"] for r in records) // _DAY * _DAY - _DAY
        last = max(r["stopTime"] for r in records) + _DAY
        sources = {}
        for r in records:
            cam = r["camIdOnRecServer"] if r["crvId"] else r["cameraId"]
            sources.setdefault((r["crvId"], r["mountId"], r["archId"], cam), []).append(r)
        for (crv, mount, arch, cam), own in sorted(sources.items()):
            for day_from in (d + s for d in range(first, last, _DAY) for s in _DAY_STARTS):
                entry = entry_of(state, crv, mount, arch, cam, day_from, day_from + _DAY)
                apart = _day_apart(entry, own, mode_of_event, day_from, day_from + _DAY)
                if apart:
                    out.append(f"{what}: camera {cam} of server {crv} (mount {mount}, archive {arch}) on the day "
                               f"from {day_from} {apart}")
                    break
    return out


def _address(record):
    """A camera record's (host, port), or None when it writes no such pair."""
    host, port = record.get("host"), _int(record.get("port"))
    return (host, port) if isinstance(host, str) and port is not None else None


def _cameras_described_apart(state):
    """A line per camera of the camera list that another answer names, places or addresses
    otherwise."""
    listed = {}
    addresses = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(record, dict) and _int(record.get("id")) is not None and isinstance(record.get("name"), str):
            status = _int(record.get("camStatus"))
            listed[record["id"]] = (record["name"], _int(record.get("ownerCrvId")) or 0, 1 if status is None else status)
            addresses[record["id"]] = _address(record)
    for what, answer in CAMERA_ANSWERS:
        try:
            records = answer(state)
        except (KeyError, TypeError, AttributeError):
            continue  # a test's folder without that family's files
        for record in records:
            one = listed.get(_int(record.get("id"))) if isinstance(record, dict) else None
            if one is None:
                continue
            status = _int(record.get("camStatus"))
            there = (record.get("name"), _int(record.get("ownerCrvId")) or 0, 1 if status is None else status)
            if there != one:
                yield (f"{what}: camera {record['id']} is \"{there[0]}\" on server {there[1]} in status {there[2]}, "
                       f"the camera list's \"{one[0]}\" on server {one[1]} in status {one[2]}")
            # One server, one address per camera.
            address, listed_at = _address(record), addresses[record["id"]]
            if address is not None and listed_at is not None and address != listed_at:
                yield (f"{what}: camera {record['id']} is at {address[0]}:{address[1]}, "
                       f"the camera list's at {listed_at[0]}:{listed_at[1]}")


# Answers that give cameras' presets and patrols, which the handlers add: (what the answer is,
# function (state) -> {(server, camera id on that server): {"preset": records, "patrol": records}}
# of the cameras it gives lists of; a record has "id" and "name").
PTZ_LIST_ANSWERS = []


def ptz_lists_apart(state) -> List[str]:
    """A line per camera and kind whose list two answers of PTZ_LIST_ANSWERS give otherwise (the
    first answer that differs from the first one that gives it)."""
    first = {}
    named = set()
    out = []
    for what, answer in PTZ_LIST_ANSWERS:
        try:
            lists = answer(state)
        except (KeyError, TypeError, AttributeError):
            continue  # a test's folder without that family's files
        for (server, camera), kinds in sorted(lists.items()):
            for kind, records in sorted(kinds.items()):
                items = [(r.get("id"), r.get("name")) for r in records if isinstance(r, dict)] \
                    if isinstance(records, list) else []
                seen = first.setdefault((server, camera, kind), (what, items))
                if seen[1] != items and (server, camera, kind) not in named:
                    named.add((server, camera, kind))
                    out.append(f"{what}: camera {camera} of server {server} has the {kind}s "
                               f"{_listed_names(items)}, {seen[0]} {_listed_names(seen[1])}")
    return out


def _listed_names(items):
    return "[" + ", ".join(f"{i} \"{n}\"" for i, n in items) + "]"


# What a camera group's member "status" says (1 normal, 3 disabled, any other not connected) as the
# camera list's "camStatus" says it.
_GROUP_STATUS = {1: 1, 7: 3}


# Answers that give a recording server's camera by its id on the host and its id there, which the
# handlers add: (what the answer is, function (state) -> (where, server, host id, id on that
# server) of each such record).
SERVER_CAMERA_IDS = []


def _server_camera_ids_apart(state):
    """A line per record of SERVER_CAMERA_IDS whose two ids are not one camera of the camera list."""
    held = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(record, dict) and _int(record.get("ownerCrvId")) and _int(record.get("id")) is not None:
            held[record["id"]] = (record["ownerCrvId"], _int(record.get("camIdOnRecServer")))
    if not held:
        return  # a test's folder without a camera list
    for what, answer in SERVER_CAMERA_IDS:
        for where, server, host_id, own_id in answer(state):
            one = held.get(host_id)
            if one is None:
                yield f"{what}: {where} names camera {host_id} of server {server}, which the camera list does not hold"
            elif one != (server, own_id):
                yield (f"{what}: {where} gives camera {host_id} as camera {own_id} of server {server}, "
                       f"the camera list as camera {one[1]} of server {one[0]}")


# The files whose records give the address of their recording server ("ownerCrvIp",
# "ownerCrvPort"), beside its id ("ownerCrvId", in the record or a record around it).
SERVER_ADDRESS_FILES = ("seed_speakers", "ipspeaker")


def _server_addresses_apart(state):
    """A line per record that gives its recording server another address than the server list."""
    stores = state.get("stores") or {}
    servers = {r["id"]: (r.get("ip"), r.get("port")) for r in (stores.get("slavecrv", []) if isinstance(stores, dict)
               else []) if isinstance(r, dict) and _int(r.get("id")) is not None}

    def walk(value, owner, label):
        """(server, address, label) of every record under value that gives an address."""
        if isinstance(value, list):
            for item in value:
                yield from walk(item, owner, label)
        elif isinstance(value, dict):
            if "ownerCrvId" in value:
                owner, label = _int(value.get("ownerCrvId")), value.get("name", value.get("id"))
            if isinstance(value.get("ownerCrvIp"), str) and value["ownerCrvIp"]:
                yield owner, (value["ownerCrvIp"], value.get("ownerCrvPort")), label
            for inner in value.values():
                if isinstance(inner, (dict, list)):
                    yield from walk(inner, owner, label)

    for name in SERVER_ADDRESS_FILES:
        for line in dict.fromkeys(
                f"{name}: {label} puts server {owner} at {address[0]}:{address[1]}, "
                f"the server list at {servers[owner][0]}:{servers[owner][1]}"
                for owner, address, label in walk(state.get(name), None, None)
                if owner in servers and address != servers[owner]):
            yield line


def _group_cameras_described_apart(state):
    """A line per member of a camera group (the source set's "camgroups") that the camera list
    holds in another state. (Their names are the seed's, their servers' cameras checked with the
    other records that name those.)"""
    listed = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(record, dict) and _int(record.get("id")) is not None:
            status = _int(record.get("camStatus"))
            listed[record["id"]] = 1 if status is None else status
    groups = ((state.get("sources") or {}).get("camgroups") or {}).get("data", [])
    for group in groups if isinstance(groups, list) else []:
        for member in group.get("camList", []) or [] if isinstance(group, dict) else []:
            one = listed.get(_int(member.get("id"))) if isinstance(member, dict) else None
            status = _int(member.get("status")) if one is not None and not member.get("removed") else None
            if status is None:
                continue
            said = _GROUP_STATUS.get(one)
            if (status != said) if said is not None else status in _GROUP_STATUS.values():
                yield (f"sources: camera group {group.get('id')}'s camera {member['id']} has status {status}, "
                       f"the camera list's camera status {one}")


def _server_cameras_named_apart(state):
    """A line per record naming a camera of a recording server (views.SERVER_CAMERA_NAMES) that
    the camera list does not hold on that server, or calls otherwise."""
    names = views.server_camera_names(state.get("camera_list"))
    if not names:
        return  # a test's folder without a camera list
    servers = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(record, dict) and _int(record.get("ownerCrvId")) and _int(record.get("id")) is not None:
            servers[record["id"]] = (record["ownerCrvId"], _int(record.get("camIdOnRecServer")))
    data = {name: state.get(name) for name in {place[0] for place in views.SERVER_CAMERA_NAMES}}
    for where, record, key, name_keys in views.server_camera_places(data):
        one = names.get(key)
        if one is None:
            yield f"{where} names a camera the camera list does not hold there"
            continue
        if key[0] == "host":
            server, own_id = servers[key[1]]
            written = [k for k in ("crvId",) if _int(record.get(k)) not in (None, server)]
            if written:
                yield f"{where} puts it on server {record.get('crvId')}, the camera list on server {server}"
        for name_key in name_keys:
            name = record.get(name_key)
            if isinstance(name, str) and name and name != one:
                yield f"{where} is called \"{name}\", the camera list's \"{one}\""


def door_app_doors(state) -> Dict[tuple, tuple]:
    """The door app's doors, the one record of every door: (its server, its id there) -> (its
    name, its controller's id), from the controllers' "access" "door" lists."""
    doors = {}
    controllers = (state.get("seed_doors") or {}).get("controllers")
    for controller in controllers if isinstance(controllers, list) else ():
        if not isinstance(controller, dict) or controller.get("removed"):
            continue
        server = _int(controller.get("ownerCrvId")) or 0
        access = controller.get("access") if isinstance(controller.get("access"), dict) else {}
        for door in access.get("door") if isinstance(access.get("door"), list) else ():
            if isinstance(door, dict) and _int(door.get("id")) is not None and isinstance(door.get("name"), str):
                doors.setdefault((server, door["id"]), (door["name"], _int(controller.get("id"))))
    return doors


def _time_lapse_recordings_of_stopped_tasks(state) -> List[str]:
    """A recording still being written belongs to a task that still records: not a one-time task
    that has completed (status 2), nor a disabled or deleted one."""
    tasks = (state.get("sources") or {}).get("timelapse") or {}
    recordings = (state.get("timelapse_recordings") or {}).get("servers") or {}
    out = []
    for crv, records in recordings.items() if isinstance(recordings, dict) else ():
        by_id = {t.get("id"): t for t in tasks.get(crv) or [] if isinstance(t, dict)} \
            if isinstance(tasks, dict) and isinstance(tasks.get(crv), list) else {}
        for record in records if isinstance(records, list) else ():
            task = by_id.get(record.get("taskId")) if isinstance(record, dict) and record.get("recording") else None
            if task is None:
                continue
            if task.get("status") == 2:
                why = "has completed"
            elif task.get("deleted"):
                why = "is deleted"
            elif not task.get("enabled"):
                why = "is disabled"
            else:
                continue
            out.append(f"timelapse_recordings: time-lapse recording {record.get('id')} of server {crv} is still "
                       f"recording, yet its task {task.get('id')} \"{task.get('name')}\" {why}")
    return out


def doors_named_apart(state) -> List[str]:
    """A line per record that names a door the door app's controllers do not hold on that server,
    or calls otherwise: the source tree's door lists, the controllers' id points, the action rules'
    door events and actions (of a server with door controllers) and the access rules' doors."""
    doors = door_app_doors(state)
    if not doors:
        return []  # a test's folder without door controllers
    out = []
    lists = (state.get("source_tree") or {}).get("doors")
    for server, records in sorted(lists.items()) if isinstance(lists, dict) else ():
        for record in records if isinstance(records, list) and _key_int(server) is not None else ():
            if not isinstance(record, dict) or _int(record.get("id")) is None:
                continue
            one = doors.get((_key_int(server), record["id"]))
            name = record.get("name")
            if one is None:
                out.append(f"source_tree: door {record['id']} \"{name}\" of server {server} is no door of the "
                           "door controllers there")
            elif name != one[0]:
                out.append(f"source_tree: door {record['id']} of server {server} is called \"{name}\", "
                           f"its controller's \"{one[0]}\"")
    if isinstance(lists, dict):
        listed = {(_key_int(server), record.get("id")) for server, records in lists.items()
                  for record in (records if isinstance(records, list) else ()) if isinstance(record, dict)}
        for (server, door_id), (name, controller) in sorted(doors.items()):
            if (server, door_id) not in listed:
                out.append(f"seed_doors: door {door_id} \"{name}\" of controller {controller} on server {server} "
                           "is in no door list of the source tree")
    for controller in (state.get("seed_doors") or {}).get("controllers") or ():
        access = controller.get("access") if isinstance(controller, dict) else None
        points = access.get("idpoint") if isinstance(access, dict) else None
        server = _int(controller.get("ownerCrvId")) or 0 if isinstance(controller, dict) else 0
        for point in points if isinstance(points, list) else ():
            if not isinstance(point, dict):
                continue
            one = doors.get((server, _int(point.get("door_id"))))
            where = f"seed_doors: id point {point.get('id')} of controller {controller.get('id')}"
            if one is None or one[1] != _int(controller.get("id")):
                out.append(f"{where} is at door {point.get('door_id')}, which its controller does not hold")
            elif isinstance(point.get("door_name"), str) and point["door_name"] != one[0]:
                out.append(f"{where} calls door {point.get('door_id')} \"{point['door_name']}\", "
                           f"its controller \"{one[0]}\"")
    rules = {"action_rule": state.get("action_rule")}
    controlled = {server for server, _ in doors}
    for where, record, key, name_keys in views.door_places(rules, views.DOOR_NAMES[1:]):
        one = doors.get(key)
        if one is None and key[0] in controlled:
            out.append(f"{where} names a door no door controller of server {key[0]} holds")
        for name_key in name_keys if one is not None else ():
            if isinstance(record.get(name_key), str) and record[name_key] != one[0]:
                out.append(f"{where} is called \"{record[name_key]}\", its controller's \"{one[0]}\"")
    servers = (state.get("door_access") or {}).get("servers")
    for server, data in sorted(servers.items()) if isinstance(servers, dict) else ():
        rules = data.get("rules") if isinstance(data, dict) else None
        for rule in rules if isinstance(rules, list) else ():
            ids = rule.get("door_ids") if isinstance(rule, dict) else None
            for part in ids.split(",") if isinstance(ids, str) and ids else ():
                if doors.get((_key_int(server), _key_int(part))) is None:
                    out.append(f"door_access: access rule {rule.get('id')} of server {server} opens door "
                               f"{part}, which no door controller there holds")
    return out


def _key_int(text):
    """A decimal id of a key or a list, or None."""
    return int(text) if isinstance(text, str) and text.strip().isdigit() else None


def _servers(state) -> Set[int]:
    servers = {0}
    stores = state.get("stores") or {}
    for record in stores.get("slavecrv", []) if isinstance(stores, dict) else []:
        if isinstance(record, dict) and _int(record.get("id")) is not None:
            servers.add(record["id"])
    cms = state.get("cms") or {}
    for key in ("servers", "slavecrv", "federation"):
        for record in cms.get(key, []) if isinstance(cms, dict) and isinstance(cms.get(key), list) else []:
            if isinstance(record, dict) and _int(record.get("id")) is not None:
                servers.add(record["id"])
    return servers


def _host_cameras(state) -> Set[int]:
    """Every host camera id a list of the server holds (fixture lists and the handlers' own)."""
    held = set()
    for name in ("camera_list", "cameras"):
        for record in (state.get(name) or {}).get("cameras", []):
            if isinstance(record, dict) and not record.get("ownerCrvId") and _int(record.get("id")) is not None:
                held.add(record["id"])
    held |= {int(k) for k in (state.get("camera_detail") or {}).get("cameras", {}) if k.isdigit()}
    for reader in server_model._ID_SOURCES["camera"]:  # pylint: disable=protected-access
        held |= {i for i in reader(state) or () if _int(i) is not None}
    return held


def _listed(state, kind) -> Set[int]:
    held = set()
    highest = {}

    def collect(value, depth=0):
        if depth > 64:
            return
        if isinstance(value, dict):
            for key, inner in value.items():
                if key in seed.LISTS[kind]:
                    records = inner if isinstance(inner, list) else [
                        r for v in inner.values() if isinstance(v, list) for r in v] if isinstance(inner, dict) else []
                    for record in records:
                        if isinstance(record, dict) and _int(record.get("id")) is not None:
                            held.add(record["id"])
                collect(inner, depth + 1)
        elif isinstance(value, list):
            for inner in value:
                collect(inner, depth + 1)
    for name in state.fixture_names():
        collect(state.fixture(name))
    for reader in server_model._ID_SOURCES[kind]:  # pylint: disable=protected-access
        held |= {i for i in reader(state) or () if _int(i) is not None}
    del highest
    return held


def _camera_names(state) -> Dict[int, str]:
    """The one name of every host camera: the camera list's."""
    names = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if isinstance(record, dict) and not record.get("ownerCrvId") and _int(record.get("id")) is not None \
                and isinstance(record.get("name"), str):
            names[record["id"]] = record["name"]
    return names


def _server_camera_names(state) -> Dict[tuple, str]:
    """The one name of every camera of a recording server by (server, its id there): the camera list's."""
    names = {}
    for record in (state.get("camera_list") or {}).get("cameras", []):
        if not isinstance(record, dict) or not _int(record.get("ownerCrvId")) or not isinstance(record.get("name"), str):
            continue
        on_server = _int(record.get("camIdOnRecServer"))
        if on_server is not None:
            names[(record["ownerCrvId"], on_server)] = record["name"]
    return names


def _time_lapse_cameras(state):
    """(where, server, camera id on it, name) of every time-lapse task and recording of a
    recording server."""
    tasks = (state.get("sources") or {}).get("timelapse") or {}
    for crv, records in tasks.items() if isinstance(tasks, dict) else ():
        for task in records if isinstance(records, list) and crv.isdigit() and int(crv) else ():
            if isinstance(task, dict):
                yield (f"sources: time-lapse task {task.get('id')} of server {crv}", int(crv),
                       task.get("cameraId"), task.get("cameraName"))
    recordings = (state.get("timelapse_recordings") or {}).get("servers") or {}
    for crv, records in recordings.items() if isinstance(recordings, dict) else ():
        for record in records if isinstance(records, list) and crv.isdigit() and int(crv) else ():
            if isinstance(record, dict):
                yield (f"timelapse_recordings: time-lapse recording {record.get('id')} of server {crv}", int(crv),
                       record.get("cameraId"), record.get("camera_name"))


def _host_camera_ids_by_name(state) -> Dict[str, Set[int]]:
    """The ids of the host cameras of every list (the camera list app's, the source set's, the
    camera editor's records) by name."""
    records = [r for name in ("camera_list", "cameras") for r in (state.get(name) or {}).get("cameras", [])]
    records += list(((state.get("camera_detail") or {}).get("cameras") or {}).values())
    ids = {}
    for record in records:
        if isinstance(record, dict) and not record.get("ownerCrvId") and _int(record.get("id")) is not None \
                and isinstance(record.get("name"), str) and record["name"]:
            ids.setdefault(record["name"], set()).add(record["id"])
    return ids


def _named_cameras(state):
    """(where, camera id, name) of every place that names a host camera by id and name."""
    for name in ("cameras",):
        for record in (state.get(name) or {}).get("cameras", []):
            if isinstance(record, dict) and not record.get("ownerCrvId"):
                yield f"{name}: camera {record.get('id')}", record.get("id"), record.get("name")
    for key, record in ((state.get("camera_detail") or {}).get("cameras") or {}).items():
        if isinstance(record, dict) and key.isdigit():
            yield f"camera_detail: camera {key}", int(key), record.get("name")
    rules = state.get("action_rule") or {}
    host = (((rules.get("enum") or {}).get("servers") or {}).get("0") or {}).get("cameras", [])
    for record in host if isinstance(host, list) else []:
        if isinstance(record, dict):
            yield f"action_rule: the rule editor's camera {record.get('id')}", record.get("id"), record.get("name")
    for rule in rules.get("rules", []) if isinstance(rules.get("rules"), list) else []:
        if not isinstance(rule, dict):
            continue
        for event in rule.get("events", []) or []:
            if isinstance(event, dict) and event.get("evtSrc") == 0 and not event.get("evtCrvId"):
                yield (f"action_rule: rule {rule.get('id')}'s event camera {event.get('evtDevId')}",
                       event.get("evtDevId"), event.get("evtDevName"))
        for action in rule.get("actions", []) or []:
            if isinstance(action, dict) and action.get("actSrc") == 0 and not action.get("actCrvId"):
                yield (f"action_rule: rule {rule.get('id')}'s action camera {action.get('actDevId')}",
                       action.get("actDevId"), action.get("actDevName"))
    for profile in (state.get("user_privilege") or {}).get("profiles", []):
        for entry in profile.get("authCamList", []) if isinstance(profile, dict) else []:
            if isinstance(entry, dict) and entry.get("type") == 0 and not entry.get("groupId"):
                yield (f"user_privilege: profile {profile.get('id')}'s grant of camera {entry.get('objId')}",
                       entry.get("objId"), entry.get("name"))
    for where, item in _emap_cameras(state):
        if not item.get("crvId"):
            yield f"{where} camera {item.get('id')}", item.get("id"), item.get("name")
    for where, channel in _layout_cameras(state, ("liveview_layouts",)):
        if not channel.get("crvId"):
            yield f"{where} camera {channel.get('idOnHost')}", channel.get("idOnHost"), channel.get("name")
    intercom = (state.get("task_queue") or {}).get("intercom")
    if isinstance(intercom, dict):
        yield f"task_queue: the intercom push of camera {intercom.get('camId')}", intercom.get("camId"), \
            intercom.get("camName")
    exported = ((state.get("recording_export") or {}).get("cameras") or {}).get("0")
    for record in exported if isinstance(exported, list) else []:
        if isinstance(record, dict):
            yield f"recording_export: the export wizard's camera {record.get('id')}", record.get("id"), \
                record.get("name")


def _emap_cameras(state):
    """(where, item) of every camera item of a map (the maps "Load" serves and the e-map list's)."""
    maps = [("emap_load", m) for m in (state.get("emap_load") or {}).get("maps", [])]
    maps += [("sources", m) for m in (state.get("sources") or {}).get("emaps", [])]
    for name, record in maps:
        for item in record.get("item", []) if isinstance(record, dict) and isinstance(record.get("item"), list) else []:
            if isinstance(item, dict) and item.get("type") == 0 and not item.get("removed"):
                yield f"{name}: map {record.get('id')}'s", item


def _layout_cameras(state, files=("sources", "liveview_layouts")):
    """(where, channel) of every camera channel of a layout (the source set's, the live view's)."""
    for name in files:
        data = state.get(name) or {}
        layouts = data.get("layouts", []) + (data.get("tl_layouts", []) if name == "sources" else [])
        for layout in layouts if isinstance(layouts, list) else []:
            for channel in layout.get("Channels", []) if isinstance(layout, dict) else []:
                if isinstance(channel, dict) and channel.get("itemType") == 0 and not channel.get("removed"):
                    yield f"{name}: layout {layout.get('id')}'s", channel


def _module_counts(state):
    """(where, record) of every I/O module record of a list that counts the module's ports."""
    rules = (((state.get("action_rule") or {}).get("devices") or {}).get("io_modules") or {}).get("modules")
    for record in rules if isinstance(rules, list) else []:
        if isinstance(record, dict):
            yield f"action_rule: the rule editor's I/O module {record.get('id')}", record
    schedule = (state.get("notification_schedule") or {}).get("iomodules")
    for key, record in schedule.items() if isinstance(schedule, dict) else []:
        if isinstance(record, dict):
            yield f"notification_schedule: the schedule editor's I/O module {key}", record


def _module_statuses(state):
    """(where, module id, the status written) of every entry of an object list that writes the
    status of a module of the seed (by its id on the host and its server)."""
    lists = []
    profile = (state.get("notification_schedule") or {}).get("profile")
    if isinstance(profile, dict):
        lists.append(("notification_schedule: the profile's", profile.get("authIOList")))
    for one in (state.get("user_privilege") or {}).get("profiles", []):
        if isinstance(one, dict):
            lists.append((f"user_privilege: profile {one.get('id')}'s", one.get("authIOList")))
    for where, entries in lists:
        for entry in entries if isinstance(entries, list) else []:
            if isinstance(entry, dict) and entry.get("type") == 7 and "status" in entry and not entry.get("removed"):
                server = entry.get("groupId", entry.get("groupingId", 0))
                yield where, _int(entry.get("objId")), server, entry["status"]


def problems(state) -> List[str]:
    out = []
    servers = _servers(state)
    for name in ("camera_list", "cameras"):
        for record in (state.get(name) or {}).get("cameras", []):
            owner = record.get("ownerCrvId", 0) if isinstance(record, dict) else 0
            if _int(owner) is not None and owner not in servers and not record.get("removed"):
                out.append(f"{name}: camera {record.get('id')} is on server {owner}, which the server does not have")
    cameras = _host_cameras(state)
    sources = state.get("sources") or {}

    def on_server(where, server):
        if _int(server) is not None and server not in servers:
            out.append(f"{where} is on server {server}, which the server does not have")

    for where, channel in _layout_cameras(state):
        if channel.get("crvId"):
            on_server(f"{where} camera {channel.get('idOnHost')}", channel.get("crvId"))
        elif _int(channel.get("idOnHost")) not in cameras | {None}:
            out.append(f"{where} camera {channel.get('idOnHost')} is in no camera list")
    for where, item in _emap_cameras(state):
        if item.get("crvId"):
            on_server(f"{where} camera {item.get('id')}", item.get("crvId"))
        elif _int(item.get("id")) not in cameras | {None}:
            out.append(f"{where} camera {item.get('id')} is in no camera list")
    for task in (sources.get("iva") or {}).get("task", []):
        if isinstance(task, dict) and not task.get("owner_ds_id") and not task.get("removed") \
                and _int(task.get("camera_id")) not in cameras | {None, 0}:
            out.append(f"sources: analytics task {task.get('id')} watches camera {task.get('camera_id')}, "
                       "which no camera list holds")
    rules = (state.get("action_rule") or {}).get("rules", [])
    for rule in rules if isinstance(rules, list) else []:
        if not isinstance(rule, dict):
            continue
        devices = [(e, "evtSrc", "evtCrvId", "evtDevId", "event") for e in rule.get("events", []) or []] + \
            [(a, "actSrc", "actCrvId", "actDevId", "action") for a in rule.get("actions", []) or []]
        for record, source, server, device, what in devices:
            if isinstance(record, dict) and record.get(source) == 0 and record.get(server) \
                    and not record.get("removed"):
                on_server(f"action_rule: rule {rule.get('id')}'s {what} camera {record.get(device)}",
                          record.get(server))
            if (isinstance(record, dict) and record.get(source) == 0 and not record.get(server)
                    and not record.get("removed") and _int(record.get(device)) not in cameras | {None, 0}
                    and _int(record.get(device)) > 0):
                out.append(f"action_rule: rule {rule.get('id')}'s {what} names camera {record.get(device)}, "
                           "which no camera list holds")
    for task in (state.get("va_results") or {}).get("tasks", []):
        if isinstance(task, dict) and task.get("owner_crv_id") and not task.get("removed"):
            on_server(f"va_results: the results of task {task.get('id')}", task.get("owner_crv_id"))
        if (isinstance(task, dict) and not task.get("owner_crv_id") and not task.get("removed")
                and _int(task.get("camera_id")) not in cameras | {None, 0}):
            out.append(f"va_results: the results of task {task.get('id')} are of camera {task.get('camera_id')}, "
                       "which no camera list holds")
    names = _camera_names(state)
    for where, cam_id, name in _named_cameras(state):
        one = names.get(_int(cam_id))
        if one is not None and isinstance(name, str) and name and name != one:
            out.append(f"{where} is called \"{name}\", the camera list's \"{one}\"")
    server_names = _server_camera_names(state)
    for where, crv, cam_id, name in _time_lapse_cameras(state):
        one = server_names.get((crv, _int(cam_id)))
        if one is not None and isinstance(name, str) and name and name != one:
            out.append(f"{where} is called \"{name}\", the camera list's \"{one}\"")
    out += _cameras_described_apart(state)
    out += _group_cameras_described_apart(state)
    out += _server_camera_ids_apart(state)
    out += _server_addresses_apart(state)
    out += _server_cameras_named_apart(state)
    out += doors_named_apart(state)
    out += days_listed_apart(state)
    out += _time_lapse_recordings_of_stopped_tasks(state)
    out += _texts_over_limits(state)
    out += speakers_broadcast_apart(state)
    out += ptz_lists_apart(state)
    out += exports_refused_apart(state)
    for name, ids in sorted(_host_camera_ids_by_name(state).items()):
        if len(ids) > 1:
            out.append(f"host cameras {', '.join(map(str, sorted(ids)))} are all called \"{name}\"")
    for module in (state.get("seed_iomodules") or {}).get("iomodules", []):
        name = module.get("name") if isinstance(module, dict) else None
        if isinstance(name, str) and name and not (len(name) <= _NAME_LENGTH and _NAME.fullmatch(name)):
            out.append(f"seed_iomodules: I/O module {module.get('id')} is called \"{name}\", "
                       "which the module editor refuses")
    for where, record in _module_counts(state):
        ports = record.get("io_list")
        if not isinstance(ports, list):
            continue
        for member, kind, what in (("DINum", 3, "inputs"), ("DONum", 1, "outputs")):
            held = sum(1 for port in ports if isinstance(port, dict) and port.get("io_type") == kind)
            if member in record and record[member] != held:
                out.append(f"{where} gives \"{member}\" {record[member]}, "
                           f"its ports {held} {what}")
    for one in views.SEEDS:
        for thing in (state.get(one.file) or {}).get(one.member, []) if isinstance(state.get(one.file), dict) else []:
            if not isinstance(thing, dict) or "status" not in thing:
                continue
            for view in one.views:
                section = thing.get(view.section)
                if isinstance(section, dict) and "status" in section and section["status"] != thing["status"]:
                    out.append(f"{one.file}: {one.thing} {thing.get(one.key)}'s \"{view.section}\" gives status "
                               f"{section['status']}, its own {thing['status']}")
    for account in (state.get("seed_accounts") or {}).get("accounts", []):
        if not isinstance(account, dict):
            continue
        for member in views.ACCOUNT_IDENTITY:
            given = [("its own", account[member])] if member in account else []
            given += [(f"its \"{section}\"", account[section][member]) for section in ("privilege", "options")
                      if isinstance(account.get(section), dict) and member in account[section]]
            if len({repr(value) for _, value in given}) > 1:
                out.append(f"seed_accounts: account {account.get('name')} is given \"{member}\" "
                           + ", ".join(f"{value!r} by {where}" for where, value in given))
    ports = {key: {p.get("idx"): p.get("name") for p in camera.get("io_list", [])
                   if isinstance(p, dict) and p.get("io_type") == 3}
             for key, camera in ((state.get("liveview_outputs") or {}).get("camosd") or {}).items()
             if isinstance(camera, dict) and isinstance(camera.get("io_list"), list)}
    for device in (state.get("alert_settings") or {}).get("devices", []):
        if not isinstance(device, dict) or device.get("devType") != 1 or device.get("crvId", 0) != 0:
            continue
        inputs = ports.get(str(device.get("camIdOnHost")), {})
        for event in device.get("events", []):
            if not isinstance(event, dict) or event.get("eventId") != 3 or "diName" not in event:
                continue
            own = inputs.get(event.get("index"))
            if own is not None and own != event["diName"]:
                out.append(f"alert_settings: camera {device.get('camIdOnHost')}'s input {event.get('index')} is "
                           f"called \"{event['diName']}\", its ports' \"{own}\"")
    by_uid = {}
    for account in (state.get("seed_accounts") or {}).get("accounts", []):
        uid = _int((account.get("user") or {}).get("uid")) if isinstance(account, dict) else None
        if uid is not None:
            by_uid.setdefault(uid, []).append(str(account.get("name")))
    for uid, names in sorted(by_uid.items()):
        if len(names) > 1:
            out.append(f"seed_accounts: accounts {', '.join(names)} share uid {uid}")
    seeded = {(m.get("id"), m.get("owner_crv_id") or 0): m for m in
              (state.get("seed_iomodules") or {}).get("iomodules", []) if isinstance(m, dict) and "status" in m}
    for where, module_id, server, status in _module_statuses(state):
        module = seeded.get((module_id, server))
        if module is not None and status != module["status"]:
            out.append(f"{where} I/O module {module_id} has status {status}, "
                       f"its seed record {module['status']}")
    modules = _listed(state, "iomodule")
    speakers = _listed(state, "speaker")
    for profile in (state.get("user_privilege") or {}).get("profiles", []):
        for member, one, held, what in (("authCamList", 0, cameras, "camera"),
                                        ("authIOList", 7, modules, "I/O module"),
                                        ("authIPSpeakerList", 15, speakers, "speaker")):
            for entry in profile.get(member, []):
                if (isinstance(entry, dict) and entry.get("type") == one and not entry.get("groupId")
                        and not entry.get("removed") and _int(entry.get("objId")) not in held):
                    out.append(f"user_privilege: profile {profile.get('id')} grants {what} {entry.get('objId')}, "
                               "which no list holds")
    return out
