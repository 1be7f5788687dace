"""The server model: what the server holds once, for every API family to read and write.

A real server keeps one database: a camera added in one app is the same record, under the same
id and name, in every other app's lists, pushes and grants. The handlers of this simulator grew
one fixture file each; the model is the part of the state they share, so that they answer as
one server:

- ids: one allocator per kind of record ("camera", "iomodule", "speaker", "pos", "door",
  "decoder", "emap", "layout", "user", "profile", "group", "task"). A new id is above every id of
  that kind that any fixture file holds (model/seed.py reads them) and that any handler lists at
  the time (a handler registers a reader with id_source), and above every id handed out before,
  so that two records never share one. "task" is the server's one task queue: the event tasks
  of every family (e-maps, home mode, layouts, add-ons, recording servers) rise in one sequence.
- cameras: the cameras added in the session (add wizards, batch adds), each kept once with its
  id, name, server and address. The camera list, the source set, the camera editor, the rule
  editor's device lists, the privilege profiles' object lists, the layout editor and the e-map
  item records all list them from here; a rename goes through rename_camera and shows in all
  of them.
- other records added in the session (I/O modules, speakers, maps, accounts) are kept by their
  handlers and registered with add, so that the other families list them under the same id.
- names: name_of answers the one name of a record of a kind, the session's record first.

The model lives in the state (state[KEY]): a reset of the state is a reset of the model. The
fixture files are its seed; model/check.py checks that they agree at load (every camera, I/O
module, speaker and map that a layout, rule, grant, map or result names exists, on a server that
exists) and names what does not.

Threads: the simulator runs on one asyncio loop; nothing here is shared across threads.
"""

import copy
from typing import Callable, Dict, Iterable, List, Optional

from vsim.model import seed

KEY = "_model"
KINDS = ("camera", "iomodule", "speaker", "pos", "door", "decoder", "emap", "layout", "user", "profile",
         "group", "task")

# kind -> functions (state) -> iterable of the ids a handler lists now (registered at import).
_ID_SOURCES: Dict[str, List[Callable]] = {kind: [] for kind in KINDS}
# Functions (state, camera record, new) called when a camera joins (new true) or is renamed, so
# that the handlers' own lists (which keep more members than the model) follow.
CAMERA_HOOKS: List[Callable] = []


def id_source(kind: str, reader: Callable) -> None:
    """Registers reader(state) -> the ids of kind that a handler holds; new ids pass them."""
    _ID_SOURCES[kind].append(reader)


def _int(value) -> Optional[int]:
    return value if isinstance(value, int) and not isinstance(value, bool) else None


class Model:
    def __init__(self, state):
        self._state = state
        self._floor = seed.highest_ids(state)
        self._issued: Dict[str, int] = {}
        self.cameras: List[dict] = []
        self.names: Dict[str, Dict[int, str]] = {kind: {} for kind in KINDS}
        # kind -> the records of other kinds added in the session (the handler's own records,
        # not copies: a later edit of one shows wherever it is listed).
        self._added: Dict[str, List[dict]] = {kind: [] for kind in KINDS}

    # Ids ---------------------------------------------------------------------------------------
    def highest(self, kind: str) -> int:
        """The highest id of kind that the fixture, a handler's list or an earlier allocation holds."""
        high = max(self._floor.get(kind, 0), self._issued.get(kind, 0))
        for reader in _ID_SOURCES[kind]:
            for value in reader(self._state) or ():
                value = _int(value)
                if value is not None and value > high:
                    high = value
        return high

    def new_id(self, kind: str, floor: int = 0) -> int:
        """A new id of kind, never handed out before and held by no record (at least floor)."""
        value = max(self.highest(kind) + 1, floor)
        self._issued[kind] = value
        return value

    def next_task_id(self) -> int:
        """The id of the next event task of the server's task queue."""
        return self.new_id("task")

    # Cameras -----------------------------------------------------------------------------------
    def add_camera(self, fields: dict) -> dict:
        """A camera the session adds: a new id (unless fields hold one the allocator gave), kept
        once; answers the model's record, which the hooks carry into the handlers' lists."""
        record = {"id": _int(fields.get("id")) or self.new_id("camera"), "name": "", "ownerCrvId": 0,
                  "camIdOnRecServer": 0, "host": "", "port": 80, "vendor": "", "model": "", "deviceType": 1}
        record.update({k: copy.deepcopy(v) for k, v in fields.items() if k != "id"})
        if not record["camIdOnRecServer"]:
            record["camIdOnRecServer"] = record["id"]
        self.cameras.append(record)
        self.names["camera"][record["id"]] = record["name"]
        for hook in CAMERA_HOOKS:
            hook(self._state, record, True)
        return record

    def camera(self, cam_id) -> Optional[dict]:
        return next((c for c in self.cameras if c["id"] == cam_id), None)

    def rename_camera(self, cam_id, name: str) -> None:
        """A camera's new name (the editor's save): every list that names it follows."""
        if not isinstance(name, str) or not name:
            return
        record = self.camera(cam_id)
        if record is not None:
            record["name"] = name
        self.names["camera"][cam_id] = name
        for hook in CAMERA_HOOKS:
            hook(self._state, record or {"id": cam_id, "name": name}, False)

    def session_cameras(self, owner: Optional[int] = None) -> List[dict]:
        """Copies of the cameras added in the session (of one server when owner is given)."""
        return [copy.deepcopy(c) for c in self.cameras if owner is None or c.get("ownerCrvId", 0) == owner]

    # Other records -----------------------------------------------------------------------------
    def add(self, kind: str, record: dict) -> dict:
        """Keeps a record a handler added (its "id" from new_id) for the other families' lists."""
        self._added[kind].append(record)
        self.set_name(kind, record.get("id"), record.get("name"))
        return record

    def added(self, kind: str, owner: Optional[int] = None, owner_key: str = "ownerCrvId") -> List[dict]:
        """The records of kind added in the session (of one server when owner is given)."""
        return [r for r in self._added[kind] if owner is None or r.get(owner_key, 0) == owner]

    def forget(self, kind: str, obj_id) -> None:
        """A record of kind removed in the session."""
        self._added[kind] = [r for r in self._added[kind] if r.get("id") != obj_id]
        if kind == "camera":
            self.cameras = [c for c in self.cameras if c["id"] != obj_id]

    # Names -------------------------------------------------------------------------------------
    def set_name(self, kind: str, obj_id, name: str) -> None:
        if isinstance(name, str) and name:
            self.names[kind][obj_id] = name

    def name_of(self, kind: str, obj_id, default: Optional[str] = None) -> Optional[str]:
        """The one name of a record that the session made or renamed, else default."""
        return self.names[kind].get(obj_id, default)


def model(state) -> Model:
    """The state's model, made on first use (after a reset, anew from the fixture)."""
    found = state.get(KEY)
    if found is None:
        found = Model(state)
        state[KEY] = found
    return found


def ids_of(records: Iterable, key: str = "id") -> List[int]:
    """The integer ids of the dict records of a list (a helper for id sources)."""
    out = []
    for record in records or ():
        if isinstance(record, dict) and _int(record.get(key)) is not None:
            out.append(record[key])
    return out
