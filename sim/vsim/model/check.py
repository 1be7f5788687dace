"""The consistency check of the model's seed: do the fixture files describe one server?

problems(state) names, one line each, what the fixture files say that the server cannot hold:
- a camera, I/O module or speaker on a recording server the server does not have (the host is
  0; its recording servers those of stores.json "slavecrv" and cms.json);
- a host camera that a live-view layout, an e-map, a privilege profile's grant or an analytics
  task names, and that no camera list of the server holds (the camera list app's, the source
  set's, the camera editor's records);
- a host I/O module or speaker that a grant names and no list holds.
A record that stands for a removed object on purpose (a layout channel kept after its camera
was deleted, a grant of a device that is gone) says so with "removed": true in the fixture
beside the reference; the client reads no such member.

The simulator checks its data folder at start-up (vantory_sim.py prints what the check names to
standard error); the unit tests keep the default folder free of problems.
"""

from typing import List, Set

from vsim import model as server_model
from vsim.model import seed


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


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
    for layout in sources.get("layouts", []) + sources.get("tl_layouts", []):
        for channel in layout.get("Channels", []) if isinstance(layout, dict) else []:
            if (isinstance(channel, dict) and channel.get("itemType") == 0 and not channel.get("crvId")
                    and not channel.get("removed") and _int(channel.get("idOnHost")) not in cameras | {None}):
                out.append(f"sources: layout {layout.get('id')} shows camera {channel.get('idOnHost')}, "
                           "which no camera list holds")
    for task in (sources.get("iva") or {}).get("task", []):
        if isinstance(task, dict) and not task.get("owner_ds_id") and not task.get("removed") \
                and _int(task.get("camera_id")) not in cameras | {None, 0}:
            out.append(f"sources: analytics task {task.get('id')} watches camera {task.get('camera_id')}, "
                       "which no camera list holds")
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
