"""The handlers' views made from the seed files: each thing written once, every family's record of it.

A seed file (data/seed_<kind>.json) holds every thing of one kind once: its identity (id, name,
server, address, vendor and model) and, per view, what only that view's record holds besides it.
At load (state.py) make_views builds from it the records the handlers read under their own
names, as if each family kept its file:

- data/seed_cameras.json "cameras": one record per camera with "id", "name", "ownerCrvId" (0:
  the host), "host", "port", "vendor" and "model", and the sections
  "list"   the camera list app's v7 record (state "camera_list" {"cameras": [...]}): the
           identity's name, host, port, vendor and model, and "ownerCrvId" for a camera of a
           recording server (a host camera's record leaves it out, as the host answers it);
  "player" the source set's record (state "cameras" {"cameras": [...]}): the identity's name,
           vendor and model, and its host and port as "ip" and "port" (one address per camera:
           the camera list's, the editor's and the source set's);
  "detail" the camera editor's record (state "camera_detail" {"cameras": {"<id>": {...}}}):
           every identity member.
  A camera is in a view when it has that view's section; a section's member of the identity
  stands over it for that view only (a record of the wrong types the editor's tests read). The
  views list the cameras in the seed's order.
- The records of other files that name a camera by its id take its one name from the seed
  (CAMERA_NAMES: the rule editor's devices and rules, the grants, the e-map items, the layout
  channels); a record that names it itself keeps its own text, so that a test folder's record
  of a removed camera stays as written.

- A door is its controller's record (data/seed_doors.json "access" "door": its id and name on
  the controller's server); the source tree's door lists, the id points and the action rules'
  door events and actions that leave its name out take that one (DOOR_NAMES).

A data folder without a seed file keeps the view files it holds (a test's own folder); a view
file beside a seed file is an error, since the camera would then be written twice.
"""

import copy
from typing import Dict, List, NamedTuple, Optional, Tuple


class View(NamedTuple):
    """Where a family reads the things of a seed: the list data[file][path...] (the file and the
    objects on the way made when absent), each record what it takes of the thing's members (a
    name, or (the seed's name, the view's name)) and its section; keyed: an object of records by
    id in place of a list; host_left_out: an owner 0 is left out of the record; with_id: the
    record holds its "id" (not so the members that complete another view's record); server:
    only the things of that server (the seed's owner member) are listed; on_server: the record
    that server lists itself, under the thing's id there ("id_on_rec_server") and owned by
    itself (0); counts: members counted from the thing's ports ("io_list"): "DINum" its inputs
    (type 3), "DONum" its outputs (type 1)."""
    file: str
    path: Tuple[str, ...]
    section: str
    takes: Tuple = ()
    keyed: bool = False
    host_left_out: bool = False
    with_id: bool = True
    server: Optional[int] = None
    on_server: bool = False
    counts: Tuple[str, ...] = ()


# The port type each counted member counts.
PORT_COUNTS = {"DINum": 3, "DONum": 1}


class Seed(NamedTuple):
    """A seed file: data[file][member] lists the things of one kind, each known by its key (an
    integer "id", or an account's "name") and on the server of its owner member (none: "")."""
    file: str
    member: str
    thing: str
    owner: str
    views: Tuple[View, ...]
    key: str = "id"


CAMERA_IDENTITY = ("name", "ownerCrvId", "host", "port", "vendor", "model")
SERVER_IDENTITY = ("name", "ip", "port", "crv_model", "status", "enable")
IOMODULE_IDENTITY = ("name", "owner_crv_id", "vendor", "model", "hostname", "port", "id_on_rec_server", "io_list")
# A module's one status (1 connected, 3 disconnected, ...): the host's record of it and, for a
# module of a recording server, what that server reports.
IOMODULE_STATUS = ("status", ("status", "status_on_rec_server"))
SPEAKER_IDENTITY = ("name", "ownerCrvId", "vendor", "model", "hostname", "port")
ANALYTICS_IDENTITY = ("name", "owner_crv_id", "camera_id")
# An account's kind ("authType": 1 local, 2 domain, 8 directory) and language, where its record
# writes them once for the users app and the options window.
ACCOUNT_IDENTITY = ("authType", "lang")
# A door controller's name, its one status (0 connected, 2 disconnected, ...) and its group.
DOOR_IDENTITY = ("name", "status", "grp_id")
SEEDS = (
    Seed("seed_cameras", "cameras", "camera", "ownerCrvId", (
        View("camera_list", ("cameras",), "list", ("name", "host", "port", "vendor", "model", "ownerCrvId"),
             host_left_out=True),
        View("cameras", ("cameras",), "player", ("name", "vendor", "model", ("host", "ip"), "port")),
        View("camera_detail", ("cameras",), "detail", CAMERA_IDENTITY, keyed=True),
    )),
    Seed("seed_iomodules", "iomodules", "I/O module", "owner_crv_id", (
        View("sources", ("iomodules", "modules"), "source", IOMODULE_IDENTITY),
        View("iomodule", ("complete",), "complete", IOMODULE_STATUS, keyed=True, with_id=False),
        View("iomodule", ("modules",), "app", IOMODULE_IDENTITY),
        View("action_rule", ("devices", "io_modules", "modules"), "rule", IOMODULE_IDENTITY + ("status",),
             counts=("DINum", "DONum")),
        View("notification_schedule", ("iomodules",), "schedule", ("io_list",), keyed=True, with_id=False,
             counts=("DINum",)),
        View("source_tree", ("rec_lists", "3", "iomodules", "modules"), "server", ("name", "io_list", "status"),
             server=3, on_server=True),
    )),
    Seed("seed_speakers", "speakers", "speaker", "ownerCrvId", (
        View("sources", ("speakers", "ipSpeakers"), "source", ("name", "ownerCrvId")),
        View("ipspeaker", ("complete",), "complete", ("vendor", "model", "hostname", "port"), keyed=True,
             with_id=False),
        View("ipspeaker", ("speakers",), "app", SPEAKER_IDENTITY),
    )),
    Seed("seed_maps", "maps", "map", "", (
        View("sources", ("emaps",), "list", ("name",)),
        View("emap_load", ("maps",), "load", ("name",)),
        View("liveview_outputs", ("maps",), "outputs", ("name",)),
        View("alerts", ("setup", "emaps"), "alerts", ("name",)),
    )),
    Seed("seed_accounts", "accounts", "account", "", (
        View("users", ("users",), "user"),
        View("user_privilege", ("accounts",), "privilege", ACCOUNT_IDENTITY, keyed=True, with_id=False),
        View("user_options", ("accounts",), "options", ACCOUNT_IDENTITY, keyed=True, with_id=False),
        View("session", ("accounts",), "session", keyed=True, with_id=False),
    ), key="name"),
    Seed("seed_analytics", "tasks", "analytics task", "owner_crv_id", (
        View("sources", ("iva", "task"), "source", ANALYTICS_IDENTITY),
        View("va_results", ("tasks",), "results", ANALYTICS_IDENTITY),
        View("liveview_outputs", ("iva",), "outputs", ANALYTICS_IDENTITY),
    )),
    Seed("seed_pos", "devices", "POS device", "crv_id", (
        View("sources", ("pos", "data"), "source", ("name", "crv_id")),
    )),
    Seed("seed_doors", "controllers", "door controller", "ownerCrvId", (
        View("action_rule", ("enum", "servers", "0", "acsCtrlers", "data"), "rule", DOOR_IDENTITY, server=0),
        View("action_rule", ("enum", "servers", "3", "acsCtrlers", "data"), "rule", DOOR_IDENTITY, server=3),
        View("door_access", ("controllers",), "access", keyed=True, with_id=False),
        View("notification_schedule", ("controllers",), "schedule", DOOR_IDENTITY),
    )),
    Seed("seed_servers", "servers", "recording server", "", (
        View("stores", ("slavecrv",), "store", SERVER_IDENTITY),
        View("cms", ("federation",), "federation", SERVER_IDENTITY),
    )),
)


class SeedError(Exception):
    pass


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def view_record(thing: dict, view: View, key: str = "id", owner: str = "") -> dict:
    """The record a view answers for a thing of a seed (known by its key)."""
    record = {key: thing[key]} if view.with_id else {}
    if view.on_server:
        record.update({"id": thing.get("id_on_rec_server"), owner: 0})
    for member in view.takes:
        member, named = member if isinstance(member, tuple) else (member, member)
        if member not in thing:
            continue
        if member == "ownerCrvId" and view.host_left_out and not thing[member]:
            continue
        record[named] = copy.deepcopy(thing[member])
    ports = thing.get("io_list")
    for member in view.counts if isinstance(ports, list) else ():
        kind = PORT_COUNTS[member]
        record[member] = sum(1 for port in ports if isinstance(port, dict) and port.get("io_type") == kind)
    record.update(copy.deepcopy(thing.get(view.section) or {}))
    return record


def _things(seed: Seed, value) -> List[dict]:
    things = value.get(seed.member) if isinstance(value, dict) else None
    if not isinstance(things, list):
        raise SeedError(f"{seed.file}: \"{seed.member}\" is no list")
    seen = set()
    for thing in things:
        key = thing.get(seed.key) if isinstance(thing, dict) else None
        if (_int(key) is None) if seed.key == "id" else not (isinstance(key, str) and key):
            raise SeedError(f"{seed.file}: a {seed.thing} without its {seed.key}")
        if key in seen:
            raise SeedError(f"{seed.file}: {seed.thing} {key} is written twice")
        seen.add(key)
    return things


def make_views(data: Dict[str, object]) -> None:
    """Adds to data (file name -> parsed JSON) the views the seed files it holds make, and the
    names the records of other files leave out (NAMES, DOOR_NAMES)."""
    doors = door_names(data.get("seed_doors"))
    _fill_door_names(data, doors, DOOR_SEED_NAMES)  # before the views copy the controllers' sections
    for seed in SEEDS:
        if seed.file not in data:
            continue
        things = _things(seed, data[seed.file])
        for view in seed.views:
            target = data.setdefault(view.file, {})
            for step in view.path[:-1]:
                target = target.setdefault(step, {}) if isinstance(target, dict) else None
            where = "/".join((view.file + ".json",) + view.path)
            if not isinstance(target, dict) or view.path[-1] in target:
                raise SeedError(f"{where} beside {seed.file}.json: its {seed.thing}s belong in the seed")
            held = [t for t in things if isinstance(t.get(view.section), dict)
                    and (view.server is None or (t.get(seed.owner) or 0) == view.server)]
            if view.keyed:
                target[view.path[-1]] = {str(t[seed.key]): view_record(t, view, seed.key, seed.owner) for t in held}
            else:
                target[view.path[-1]] = [view_record(t, view, seed.key, seed.owner) for t in held]
    # The names last: a view of one seed (the e-map items) names things of another.
    for seed in SEEDS:
        if seed.file in data and seed.file in NAMES:
            _fill_names(data, NAMES[seed.file], {t["id"]: t["name"] for t in data[seed.file][seed.member]
                                                 if isinstance(t.get("name"), str) and not t.get(seed.owner)})
    _fill_door_names(data, doors, DOOR_NAMES)
    if "seed_cameras" in data:
        names = server_camera_names(data.get("camera_list"))
        for _, record, key, name_keys in server_camera_places(data):
            one = names.get(key)
            if one is not None:
                for name_key in name_keys:
                    record.setdefault(name_key, one)


# The places of other files that name a host thing of a seed by its id: (file, path to the
# records, the id member, the name members, whether a record names a host thing of that kind).
# A path step "[]" is every element of a list, "*" every value of an object.
def _host_channel(record):
    return record.get("itemType") == 0 and not record.get("crvId")


CAMERA_NAMES = (
    ("action_rule", ("enum", "servers", "0", "cameras", "[]"), "id", ("name",),
     lambda r: not r.get("ownerCrvId")),
    ("action_rule", ("rules", "[]", "events", "[]"), "evtDevId", ("evtDevName",),
     lambda r: r.get("evtSrc") == 0 and not r.get("evtCrvId")),
    ("action_rule", ("rules", "[]", "actions", "[]"), "actDevId", ("actDevName",),
     lambda r: r.get("actSrc") == 0 and not r.get("actCrvId")),
    ("user_privilege", ("profiles", "[]", "authCamList", "[]"), "objId", ("name",),
     lambda r: r.get("type") == 0 and not r.get("groupId")),
    ("emap_load", ("maps", "[]", "item", "[]"), "id", ("name",),
     lambda r: r.get("type") == 0 and not r.get("crvId")),
    ("sources", ("emaps", "[]", "item", "[]"), "id", ("name",),
     lambda r: r.get("type") == 0 and not r.get("crvId")),
    ("sources", ("timelapse", "0", "[]"), "cameraId", ("cameraName",), lambda r: True),
    ("liveview_layouts", ("layouts", "[]", "Channels", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("liveview_layouts", ("layouts", "[]", "Channels", "[]", "grpCamList", "[]"), "idOnHost",
     ("name", "itemName"), _host_channel),
    ("liveview_layouts", ("auto_layout", "cameraList", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("layout_editor", ("layouts", "[]", "Channels", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("layout_editor", ("layouts", "[]", "Channels", "[]", "grpCamList", "[]"), "idOnHost",
     ("name", "itemName"), _host_channel),
    ("timeline", ("layouts", "[]", "Channels", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("liveview_outputs", ("layouts", "[]", "Channels", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("alerts", ("setup", "layouts", "[]", "Channels", "[]"), "idOnHost", ("name", "itemName"), _host_channel),
    ("recording_export", ("cameras", "0", "[]"), "id", ("name",), lambda r: True),
)
IOMODULE_NAMES = (
    ("user_privilege", ("profiles", "[]", "authIOList", "[]"), "objId", ("name",),
     lambda r: r.get("type") == 7 and not r.get("groupId")),
    ("notification_schedule", ("profile", "authIOList", "[]"), "objId", ("objName",),
     lambda r: r.get("type") == 7 and not r.get("groupId")),
)

def _host_member(record):
    return not record.get("crvId")


SPEAKER_NAMES = (
    ("sources", ("speakergroups", "ipSpeakerGrps", "[]", "grpIpSpeakers", "[]"), "ipSpeakerId", ("ipSpeakerName",),
     _host_member),
    ("ipspeaker", ("groups", "[]", "grpIpSpeakers", "[]"), "ipSpeakerId", ("ipSpeakerName",), _host_member),
    ("alerts", ("setup", "speakergroups", "[]", "grpIpSpeakers", "[]"), "ipSpeakerId", ("ipSpeakerName",),
     _host_member),
    ("emap_load", ("maps", "[]", "item", "[]"), "id", ("name",), lambda r: r.get("type") == 5 and not r.get("crvId")),
    ("sources", ("emaps", "[]", "item", "[]"), "id", ("name",), lambda r: r.get("type") == 5 and not r.get("crvId")),
)


def _host_pos_channel(record):
    return record.get("itemType") == 5 and not record.get("crvId")


POS_NAMES = tuple((name, path, "itemId", ("itemName",), _host_pos_channel) for name, path, _, _, host in CAMERA_NAMES
                  if host is _host_channel and "grpCamList" not in path and "auto_layout" not in path) + (
    ("alert_settings", ("devices", "[]"), "camIdOnHost", ("camName",),
     lambda r: r.get("devType") == 256 and not r.get("crvId")),
)
NAMES = {"seed_cameras": CAMERA_NAMES, "seed_iomodules": IOMODULE_NAMES, "seed_speakers": SPEAKER_NAMES,
         "seed_pos": POS_NAMES}


def records_at(value, path):
    """The dict records at path (see CAMERA_NAMES) in value."""
    if not path:
        if isinstance(value, dict):
            yield value
        return
    step, rest = path[0], path[1:]
    if step == "[]":
        inner = value if isinstance(value, list) else []
    elif step == "*":
        inner = list(value.values()) if isinstance(value, dict) else []
    else:
        inner = [value[step]] if isinstance(value, dict) and step in value else []
    for item in inner:
        yield from records_at(item, rest)


def _fill_names(data, places, names) -> None:
    """Gives every record of places that names a host thing of the seed and leaves its name out
    the thing's one name."""
    for name, path, id_key, name_keys, host in places:
        for record in records_at(data.get(name), path):
            if not host(record) or record.get("removed"):
                continue
            one = names.get(_int(record.get(id_key)))
            if one is not None:
                for key in name_keys:
                    record.setdefault(key, one)


# The places that name a door of a door controller by its id and server: (file, path to the
# records, the server member (None: the key of the "*" step), the id member, the name members,
# whether a record names a door). A door is one record, its controller's ("access" "door" of
# data/seed_doors.json); a record that leaves its name out takes that record's.
DOOR_SEED_NAMES = (
    ("seed_doors", ("controllers", "[]", "access", "idpoint", "[]"), "ownerCrvId", "door_id", ("door_name",),
     lambda r: True),
)
DOOR_NAMES = (
    ("source_tree", ("doors", "*", "[]"), None, "id", ("name",), lambda r: True),
    ("action_rule", ("rules", "[]", "actions", "[]"), "actCrvId", "actDevId", ("actDevName",),
     lambda r: r.get("actSrc") == 2),
    ("action_rule", ("devices", "rule", "actions", "[]"), "actCrvId", "actDevId", ("actDevName",),
     lambda r: r.get("actSrc") == 2),
    ("action_rule", ("rules", "[]", "events", "[]"), "evtCrvId", "evtDevId", ("evtDevName",),
     lambda r: r.get("evtSrc") == 2),
)


def door_names(seed_doors) -> Dict[tuple, str]:
    """The one name of every door, by (its server, its id there): its controller's record."""
    names = {}
    controllers = seed_doors.get("controllers") if isinstance(seed_doors, dict) else None
    for controller in controllers if isinstance(controllers, list) else ():
        if not isinstance(controller, dict) or controller.get("removed"):
            continue
        access = controller.get("access") if isinstance(controller.get("access"), dict) else {}
        for door in access.get("door") if isinstance(access.get("door"), list) else ():
            if isinstance(door, dict) and _int(door.get("id")) is not None and isinstance(door.get("name"), str):
                names.setdefault((_int(controller.get("ownerCrvId")) or 0, door["id"]), door["name"])
    return names


def door_places(data, places=DOOR_NAMES):
    """(where, record, (server, door id), name members) of every record of places that names a door."""
    for name, path, server_key, id_key, name_keys, names_door in places:
        if server_key is None:
            star = path.index("*")
            groups = records_at(data.get(name), path[:star])
            owners = [(key, inner) for group in groups for key, inner in group.items()]
            records = [(r, int(key) if key.isdigit() else None) for key, inner in owners
                       for r in records_at(inner, path[star + 1:])]
        elif name == "seed_doors":
            controllers = records_at(data.get(name), path[:2])
            records = [(r, _int(c.get(server_key)) or 0) for c in controllers for r in records_at(c, path[2:])]
        else:
            records = [(r, _int(r.get(server_key)) or 0) for r in records_at(data.get(name), path)]
        for record, server in records:
            door_id = _int(record.get(id_key))
            if server is None or door_id is None or record.get("removed") or not names_door(record):
                continue
            yield f"{name}: the {'/'.join(p for p in path if p not in ('[]', '*'))} record of door {door_id} " \
                  f"of server {server}", record, (server, door_id), name_keys


def _fill_door_names(data, names, places) -> None:
    for _, record, key, name_keys in door_places(data, places):
        one = names.get(key)
        if one is not None:
            for name_key in name_keys:
                record.setdefault(name_key, one)


# The places of other files that name a camera of a recording server: (file, path to the
# records, whether a record names a camera, the record's server member (None: the group's, see
# below), its member of the camera's id on the host, its member of the camera's id on its
# server, the name members). Such a camera is known by its server and either id; a record
# that leaves its name out takes the camera list's (its one record, with "ownerCrvId" and
# "camIdOnRecServer").
def _server_channel(record):
    return record.get("itemType") == 0 and bool(_int(record.get("crvId")))


def _camera_item(record):
    """An e-map item that places a camera (by its server and its id on the host)."""
    return record.get("type") == 0


SERVER_CAMERA_NAMES = (
    ("alerts", ("records", "[]"), lambda r: r.get("devType") == 1, "crvId", "host", "cameraId", ("camera_name",)),
    ("alert_settings", ("devices", "[]"), lambda r: r.get("devType") == 1, "crvId", "camIdOnHost", None,
     ("camName",)),
    ("log_centre", ("events", "[]"), lambda r: r.get("device_type") == 1, "crvId", None, "device_id",
     ("device_name",)),
    ("recordings", ("events", "[]"), lambda r: True, "crvId", "cameraId", None, ("camera_name",)),
    ("sources", ("camgroups", "data", "[]", "camList", "[]"), lambda r: True, None, "id", "camIdOnRecServer",
     ("name",)),
    ("emap_load", ("maps", "[]", "item", "[]"), _camera_item, "crvId", "id", None, ("name",)),
    ("sources", ("emaps", "[]", "item", "[]"), _camera_item, "crvId", "id", None, ("name",)),
) + tuple((name, path, _server_channel, "crvId", "idOnHost", "id", ("name", "itemName"))
          for name, path in (("alerts", ("setup", "layouts", "[]", "Channels", "[]")),
                             ("liveview_layouts", ("layouts", "[]", "Channels", "[]")),
                             ("layout_editor", ("layouts", "[]", "Channels", "[]")),
                             ("timeline", ("layouts", "[]", "Channels", "[]")),
                             ("liveview_outputs", ("layouts", "[]", "Channels", "[]")),
                             ("sources", ("layouts", "[]", "Channels", "[]"))))


def server_camera_names(camera_list) -> Dict[tuple, str]:
    """The one name of every camera of a recording server, by ("host", its id on the host) and
    by (its server, its id there): the camera list's."""
    names = {}
    records = camera_list.get("cameras") if isinstance(camera_list, dict) else None
    for record in records if isinstance(records, list) else ():
        if not isinstance(record, dict) or not _int(record.get("ownerCrvId")) or not isinstance(record.get("name"), str):
            continue
        if _int(record.get("id")) is not None:
            names[("host", record["id"])] = record["name"]
        if _int(record.get("camIdOnRecServer")) is not None:
            names[(record["ownerCrvId"], record["camIdOnRecServer"])] = record["name"]
    return names


def server_camera_places(data):
    """(where, record, key, name members) of every record of SERVER_CAMERA_NAMES that names a
    camera of a recording server; key is ("host", id) when the record gives the host's id, else
    (server, id there)."""
    for name, path, names_camera, server_key, host_key, own_key, name_keys in SERVER_CAMERA_NAMES:
        if server_key is None:
            # A group's members are of its server unless they name their own.
            groups = [(g, g.get("crvId")) for g in records_at(data.get(name), path[:-2])]
            records = [(r, r.get("crvId", server)) for g, server in groups for r in records_at(g, path[-2:])]
        else:
            records = [(r, r.get(server_key)) for r in records_at(data.get(name), path)]
        for record, server in records:
            if not _int(server) or record.get("removed") or not names_camera(record):
                continue
            host_id = _int(record.get(host_key)) if host_key else None
            own_id = _int(record.get(own_key)) if own_key else None
            key = ("host", host_id) if host_id is not None else (server, own_id) if own_id is not None else None
            if key is not None:
                yield f"{name}: the {'/'.join(p for p in path if p != '[]')} record of camera {key[1]} of server " \
                      f"{server}", record, key, name_keys
