"""Which objects a session may see by the object lists of its account's privilege profile.

An account the users app made (user_privilege.py) signs in with its profile's object lists in
its sign-in record ("objects": {section key: entries}). Lists cameras (live view and camera
app) and I/O modules then hold only what those lists grant:
    "authCamList"  type 0 one camera ("objId") and type 2 every camera of a server, granted
                   when "liveview" or "playback" is true
    "authIOList"   type 7 one I/O module and type 8 every module of a server, granted when
                   "access" is true
The server an entry stands for is its "groupId" (or "groupingId"), 0 the host. A session of
another account, or a profile without the section's list, sees everything.
"""

from vsim import wire

CAMERAS = "authCamList"
IO_MODULES = "authIOList"

# Per section: (type of one object, type of every object of a server, the grant flags).
SECTIONS = {
    CAMERAS: (0, 2, ("liveview", "playback")),
    IO_MODULES: (7, 8, ("access",)),
}


def _owner(entry) -> int:
    for key in ("groupId", "groupingId"):
        if key in entry:
            value = wire.int_value(entry.get(key))
            return value if value is not None else -1
    return 0


def granted(user, section):
    """The set of (owner server, object id) pairs the session's profile grants in section, with
    (owner, None) for every object of a server; None when nothing is restricted."""
    objects = (user or {}).get("objects")
    if not isinstance(objects, dict) or not isinstance(objects.get(section), list):
        return None
    one, every, flags = SECTIONS[section]
    pairs = set()
    for entry in objects[section]:
        if not isinstance(entry, dict) or not any(entry.get(flag) is True for flag in flags):
            continue
        kind = wire.int_value(entry.get("type"))
        if kind == every:
            pairs.add((_owner(entry), None))
        elif kind == one:
            obj_id = wire.int_value(entry.get("objId"))
            if obj_id is not None:
                pairs.add((_owner(entry), obj_id))
    return pairs


def visible(pairs, owner, obj_id) -> bool:
    return pairs is None or (owner, None) in pairs or (owner, obj_id) in pairs


def filter_records(user, section, records, owner_key, id_key="id"):
    """The records (dicts with owner_key and id_key) the session may see, in their order."""
    pairs = granted(user, section)
    if pairs is None:
        return records
    return [r for r in records if visible(pairs, wire.int_value(r.get(owner_key)) or 0, r.get(id_key))]
