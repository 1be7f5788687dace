"""Which objects a session may see by the object lists of its account's privilege profile.

An account the users app made (user_privilege.py) signs in with its profile's object lists in
its sign-in record ("objects": {profile list key: entries}). The lists below then hold only what
those lists grant:
    "authServerList"     type 9 one recording server ("objId") and type 10 every server, granted
                         when "access" is true: the server list of the session's stores
                         (cms.py), and a redirect to a server not granted is refused (webapi_path.py)
    "authCamList"        type 0 one camera and type 2 every camera of a server, granted when
                         "liveview" or "playback" is true: the live view's and the camera app's
                         camera lists
    "authIOList"         type 7 one I/O module and type 8 every module of a server ("access")
    "authDoorList"       type 11 one door and type 12 every door of a server ("authorize"): the
                         door lists of the host and of recording servers (source_tree.py)
    "authIPSpeakerList"  type 15 one speaker, type 16 one speaker group and type 17 every speaker
                         and group of a server ("access")
    "authEmapList"       type 3 one e-map and type 5 every e-map of the host ("access")
    "authLayoutList"     type 4 one layout and type 6 every layout of a group, 0 the live view's
                         and 1 the timeline's ("access"); the automatic layout (id 0) stays
The server (or layout group) an entry stands for is its "groupId" (or "groupingId"), 0 the host.
A session of another account, or a profile without the list, sees everything. A member of
another type than a number (a text, a truth value) is a missing one: its entry grants nothing.
"""

CAMERAS = "authCamList"
IO_MODULES = "authIOList"
SERVERS = "authServerList"
DOORS = "authDoorList"
SPEAKERS = "authIPSpeakerList"
SPEAKER_GROUPS = "authIPSpeakerList/groups"
EMAPS = "authEmapList"
LAYOUTS = "authLayoutList"

# Per kind: (the profile's list, type of one object, type of every object of a server or
# group, the grant flags).
SECTIONS = {
    CAMERAS: (CAMERAS, 0, 2, ("liveview", "playback")),
    IO_MODULES: (IO_MODULES, 7, 8, ("access",)),
    SERVERS: (SERVERS, 9, 10, ("access",)),
    DOORS: (DOORS, 11, 12, ("authorize",)),
    SPEAKERS: (SPEAKERS, 15, 17, ("access",)),
    SPEAKER_GROUPS: (SPEAKERS, 16, 17, ("access",)),
    EMAPS: (EMAPS, 3, 5, ("access",)),
    LAYOUTS: (LAYOUTS, 4, 6, ("access",)),
}

# The profile lists an account's sign-in record carries.
PROFILE_LISTS = (SERVERS, CAMERAS, IO_MODULES, DOORS, SPEAKERS, EMAPS, LAYOUTS)


def _int(value):
    """A JSON number that is an integer, else None."""
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _owner(entry) -> int:
    for key in ("groupId", "groupingId"):
        if key in entry:
            value = _int(entry.get(key))
            return value if value is not None else -1
    return 0


def granted(user, kind):
    """The set of (owner, object id) pairs the session's profile grants of kind, with
    (owner, None) for every object of an owner; None when nothing is restricted."""
    objects = (user or {}).get("objects")
    list_key, one, every, flags = SECTIONS[kind]
    if not isinstance(objects, dict) or not isinstance(objects.get(list_key), list):
        return None
    pairs = set()
    for entry in objects[list_key]:
        if not isinstance(entry, dict) or not any(entry.get(flag) is True for flag in flags):
            continue
        entry_type = _int(entry.get("type"))
        if entry_type == every:
            pairs.add((_owner(entry), None))
        elif entry_type == one:
            obj_id = _int(entry.get("objId"))
            if obj_id is not None:
                pairs.add((_owner(entry), obj_id))
    return pairs


def visible(pairs, owner, obj_id) -> bool:
    return pairs is None or (owner, None) in pairs or (owner, obj_id) in pairs


def filter_records(user, kind, records, owner_key=None, id_key="id", owner=0):
    """The records (dicts) the session may see, in their order: each record's owner is its
    owner_key member, or owner for every record when owner_key is None."""
    pairs = granted(user, kind)
    if pairs is None:
        return records
    return [r for r in records
            if isinstance(r, dict) and
            visible(pairs, (_int(r.get(owner_key)) or 0) if owner_key else owner, _int(r.get(id_key)))]


def server_granted(user, crv_id) -> bool:
    """Whether the session may reach recording server crv_id."""
    return visible(granted(user, SERVERS), 0, crv_id)
