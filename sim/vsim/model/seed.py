"""The model's seed: the highest id of every kind of record that the fixture files hold.

The fixture files are the seed of one server: whatever file a record sits in, a new record of
its kind must not take its id. A record list is found by the member that holds it (a list of
objects with "id" under one of LISTS[kind], in any file and at any depth; the camera editor's
records are an object keyed by id), and a reference by the member that names it (REFERENCES:
a camera named by a layout channel, a recording, a result or a grant counts too, so that a new
camera never takes the id of one that a fixture still points at).
"""

from typing import Dict

LISTS = {
    "camera": ("cameras", "host_rec_cameras", "camera"),
    "iomodule": ("modules", "io_modules", "iomodules"),
    "speaker": ("ipSpeakers", "speakers"),
    "pos": ("pos", "devices"),
    "door": ("doors",),
    "decoder": ("lumenboxes", "decoders", "devices"),
    "emap": ("emaps", "maps", "emap"),
    "layout": ("layouts", "tl_layouts", "layout"),
    "user": ("accounts", "users", "Account"),
    "profile": ("profiles", "ProfList"),
    "group": ("groups", "Group"),
    "task": ("tasks", "taskqueue"),
}
REFERENCES = {
    "camera": ("camId", "camera_id", "cameraId", "cam_id", "camIdOnHost", "pairedCamId", "paired_cam_id"),
    "emap": ("emapId", "emapid"),
}
# Grant entries of the privilege profiles: (list member, type of one object, kind).
GRANTS = (("authCamList", 0, "camera"), ("authIOList", 7, "iomodule"), ("authIPSpeakerList", 15, "speaker"),
          ("authEmapList", 3, "emap"), ("authDoorList", 11, "door"))


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _raise(highest: Dict[str, int], kind: str, value) -> None:
    value = _int(value)
    if value is not None and value > highest.get(kind, 0):
        highest[kind] = value


def _records(highest, kind, value) -> None:
    if isinstance(value, list):
        for record in value:
            if isinstance(record, dict):
                _raise(highest, kind, record.get("id"))
    elif isinstance(value, dict):
        # A list per server ({"0": [...], "3": [...]}), or records keyed by their ids.
        for key, inner in value.items():
            if isinstance(inner, (list, dict)) and key.lstrip("-").isdigit():
                if isinstance(inner, dict) and "id" in inner:
                    _raise(highest, kind, inner.get("id"))
                elif isinstance(inner, dict) and kind == "camera":
                    _raise(highest, kind, int(key))
                else:
                    _records(highest, kind, inner)
            elif key in ("data", "list") and isinstance(inner, list):
                _records(highest, kind, inner)


def _walk(highest, value, depth=0) -> None:
    if depth > 64:
        return
    if isinstance(value, dict):
        for key, inner in value.items():
            for kind, names in LISTS.items():
                if key in names:
                    _records(highest, kind, inner)
            for kind, names in REFERENCES.items():
                if key in names:
                    if isinstance(inner, list):
                        for item in inner:
                            _raise(highest, kind, item)
                    else:
                        _raise(highest, kind, inner)
            for member, one, kind in GRANTS:
                if key == member and isinstance(inner, list):
                    for entry in inner:
                        if isinstance(entry, dict) and entry.get("type") == one:
                            _raise(highest, kind, entry.get("objId"))
            _walk(highest, inner, depth + 1)
    elif isinstance(value, list):
        for inner in value:
            _walk(highest, inner, depth + 1)


def highest_ids(state) -> Dict[str, int]:
    """kind -> the highest id of that kind in the fixture files as loaded (0 for none)."""
    highest: Dict[str, int] = {}
    for name in state.fixture_names():
        _walk(highest, state.fixture(name))
    return highest
