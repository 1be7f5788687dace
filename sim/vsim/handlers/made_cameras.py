"""The made cameras of the list size (list_size.py): n host cameras that the source list
(sources.py, the Live View's and the stores' list), the camera list app (camera_list.py) and the
camera editor's record ("GetInfo", camera_detail.py) all hold as the same cameras.

Camera k (1..n) has the id FIRST_ID + k, is named "Camera <id>", sits on the host (its id there
is its own), is normal and enabled, streams H.264 in three profiles, and is a Korvix KX-320 at
10.<k / 62500>.<k / 250 % 250>.<k % 250 + 1>, port 80. Its editor record is the saved camera 22
"Dock gate" of data/seed_cameras.json "detail" (its video, recording, schedule and live view members) under
the made camera's id, name and address; a "CamSaveAll" stores it as any other detail record
(camera_save_all.py) and the two lists then show the saved name and address.
"""

import copy

KEY = "made_cameras"
# Above every id the fixtures and the older size controls make (sources.py's 3 + i for up to
# 100,000 cameras).
FIRST_ID = 200000
TEMPLATE_ID = "22"
VENDOR, MODEL = "Korvix", "KX-320"
STREAMS = [{"type": 0, "stmNo": 1, "resolution": "1920x1080", "fps": 30},
           {"type": 1, "stmNo": 2, "resolution": "1920x1080", "fps": 25},
           {"type": 2, "stmNo": 3, "resolution": "640x360", "fps": 15}]


def _runtime(state) -> dict:
    rt = state.get(KEY)
    if rt is None:
        rt = {"count": 0, "saved": {}, "template": None, "serial": 0}
        state[KEY] = rt
    return rt


def count(state) -> int:
    return _runtime(state)["count"]


def set_count(state, n: int) -> None:
    """n made cameras from now on (0: none); what earlier saves changed is forgotten."""
    rt = _runtime(state)
    rt.update({"count": n, "saved": {}, "serial": rt["serial"] + 1})
    if rt["template"] is None:
        from vsim.handlers import camera_detail  # pylint: disable=import-outside-toplevel
        rt["template"] = copy.deepcopy(state[camera_detail.KEY]["cameras"][TEMPLATE_ID])
    from vsim.handlers import sources  # pylint: disable=import-outside-toplevel
    sources.forget_cameras(state)


def serial(state) -> int:
    """Changes whenever the made cameras do (a new count, a save)."""
    return _runtime(state)["serial"]


def is_made(state, cam_id) -> bool:
    n = count(state)
    return isinstance(cam_id, int) and not isinstance(cam_id, bool) and FIRST_ID < cam_id <= FIRST_ID + n


def _base(k: int) -> dict:
    cam_id = FIRST_ID + k
    return {"id": cam_id, "name": "Camera %d" % cam_id, "host": "10.%d.%d.%d" % (k // 62500, k // 250 % 250, k % 250 + 1),
            "port": 80, "vendor": VENDOR, "model": MODEL}


def _with_saved(rt, record: dict) -> dict:
    saved = rt["saved"].get(record["id"])
    if saved:
        record.update(saved)
    return record


def source_records(state) -> list:
    """The made cameras as the source list holds them."""
    rt = _runtime(state)
    out = []
    for k in range(1, rt["count"] + 1):
        record = _with_saved(rt, _base(k))
        record.update({"ownerCrvId": 0, "camIdOnRecServer": record["id"], "folder": record["name"],
                       "deleted": False, "isStatusUnrecognized": False, "enableMulticast": False,
                       "privilege": 31, "camStatus": 1, "enabled": True, "camVideoType": "H.264",
                       "channel_id": "1", "stm_info": [dict(s) for s in STREAMS]})
        out.append(record)
    return out


def list_records(state) -> list:
    """The made cameras as the camera list app's fixture holds them (camera_list.py fills in the
    members left out)."""
    rt = _runtime(state)
    return [_with_saved(rt, dict(_base(k), camStatus=1, enabled=True, camIdOnRecServer=FIRST_ID + k,
                                 stm_info=[dict(s) for s in STREAMS]))
            for k in range(1, rt["count"] + 1)]


def detail_record(state, cam_id: int) -> dict:
    """The editor's record of a made camera (is_made) as it stands before any save."""
    rt = _runtime(state)
    record = copy.deepcopy(rt["template"])
    base = _base(cam_id - FIRST_ID)
    record.update(base)
    record.update({"camIdOnRecServer": cam_id, "ownerCrvId": 0, "camStatus": 1})
    record["detailInfo"]["camFolder"] = base["name"]
    return record


def saved(state, cam_id: int, members: dict) -> None:
    """A save changed the made camera's name or address: both lists show it."""
    rt = _runtime(state)
    rt["saved"].setdefault(cam_id, {}).update(
        {k: v for k, v in members.items() if k in ("name", "host", "port", "vendor", "model")})
    rt["serial"] += 1
    from vsim.handlers import sources  # pylint: disable=import-outside-toplevel
    sources.forget_cameras(state)
