"""Which picture every camera of the fixture shows, and where its recordings are.

The media themselves are made by vsim/mediacache.py. A camera's clip in a profile takes the
codec, size and frame rate the camera announces:
    host cameras of data/seed_cameras.json "player": the player's record ("GetInfo", camera_info.py): "type" 1
        MJPEG, 3 H.264, 6 H.265; "stm_info" sizes and frame rates; AAC sound with "audioType" 1;
        a fisheye picture with "fisheyeParam";
    other cameras of the camera list (sources.py): "camVideoType" ("H.264", "H.265", "MJPEG")
        and their "stm_info", else the list's default profiles (1280x720, 640x360, 320x180 at
        10 fps);
    host cameras that only the camera list app's fixture holds (camera_list.py, its user-defined
        streams, cloud and plain cameras 16 to 19): their "GetInfo" record (camera_detail.py),
        as for the host cameras above; they stream while enabled and not deleted.
A camera on a recording server is found by that server's id and its id there (as a stream
through the host names it), or by its id on the host. A recording plays and downloads the
clip of its camera's profile nearest 640x360 in size; a recording of a camera the fixture does
not hold gets an H.264 picture of its own under the camera's name in the record.

Recordings are looked up by id (`recording`): the one a listing (the timeline's "EnumInterval",
the recording lists) answered with last, else the timeline's added recordings, the recording
list, data/recordings.json and the timeline's day plan (on the day the timeline last asked for,
else today); for alerts (event type 1), the alert records.

The cameras keep the true time, the wall clock that a client on this machine reads too: the clip
position of a moment is its seconds on that clock, and a live picture is taken at a moment of it
(`live_position`). The server's clock runs apart from it (data/stores.json
"server_clock_offset_sec"), so a moment the server dates (a recording's start, an export's range,
an alert's or a snapshot's time) is first brought back to the wall clock (`clip_position`): the
picture of a recording is the one live showed when the server's clock read its start, and its
clock reads the second that a client on its own clock shows for that start (while the clock
control holds the server's present, a test holds the client's clock there too, and the two
clocks are one). A recording's
thumbnail in a list is its camera's picture at the recording's start (`thumbnail`,
`with_thumbnails`).

Outside test mode every streaming camera's clip of its default profile and of its recordings is
made in the background at start (not with the environment variable VANTORY_SIM_PREFETCH=0, which
the simulator's own tests set); other clips, and in test mode all, are made when a request first
needs them.
"""

import asyncio
import base64
import os
from typing import List, Optional

from vsim import mediacache
from vsim.handlers import camera_info, sources

_RECORD_TYPES = {1: "mjpeg", 5: "mjpeg", 3: "h264", 7: "h264", 6: "hevc", 8: "hevc"}
_LIST_TYPES = {"H.264": "h264", "H.264+": "h264", "H.265": "hevc", "H.265+": "hevc", "MJPEG": "mjpeg",
               "MxPEG": "mjpeg"}
_DEFAULT_PROFILES = [(0, 1280, 720, 10), (1, 640, 360, 10), (2, 320, 180, 10)]
RECORDING_SIZE = (640, 360)


class Camera:
    """What the media of one camera are made from."""

    def __init__(self, cam_id: int, name: str, video: str, profiles, default_profile: int = 1,
                 audio: bool = False, fisheye: bool = False, crv: int = 0, id_on_rec: Optional[int] = None,
                 streams: bool = True):
        self.id = cam_id
        self.name = name
        self.video = video
        self.profiles = profiles          # [(profile type, width, height, fps)]
        self.default_profile = default_profile
        self.audio = audio
        self.fisheye = fisheye
        self.crv = crv
        self.id_on_rec = cam_id if id_on_rec is None else id_on_rec
        self.streams = streams            # enabled and not deleted

    def profile(self, wanted) -> tuple:
        for p in self.profiles:
            if p[0] == wanted:
                return p
        for p in self.profiles:
            if p[0] == self.default_profile:
                return p
        return self.profiles[0]

    def recipe(self, profile) -> dict:
        _, width, height, fps = self.profile(profile)
        return mediacache.camera_recipe(self.id, self.name, self.video, width, height, fps,
                                        audio=self.audio, fisheye=self.fisheye)

    def recording_recipe(self) -> dict:
        area = RECORDING_SIZE[0] * RECORDING_SIZE[1]
        best = min(self.profiles, key=lambda p: (abs(p[1] * p[2] - area), p[1] * p[2]))
        return self.recipe(best[0])


def _size(text) -> Optional[tuple]:
    try:
        width, height = (int(v) for v in str(text).lower().split("x"))
    except ValueError:
        return None
    return width, height


def _profiles(stm_info) -> list:
    out = []
    for entry in stm_info if isinstance(stm_info, list) else []:
        size = _size(entry.get("resolution")) if isinstance(entry, dict) else None
        fps = entry.get("fps", 10) if isinstance(entry, dict) else 10
        if size and isinstance(entry.get("type"), int) and isinstance(fps, int) and 0 < fps <= 60:
            out.append((entry["type"], size[0], size[1], fps))
    return out or list(_DEFAULT_PROFILES)


def _host_camera(state, cam: dict, listed: dict) -> Camera:
    record = camera_info.record_of(state, cam, listed)
    return Camera(cam["id"], record.get("name", cam["name"]), _RECORD_TYPES.get(record.get("type"), "h264"),
                  _profiles(record.get("stm_info")), record.get("defLiveProfile", 1),
                  audio=record.get("audioType") == 1, fisheye="fisheyeParam" in record,
                  # Marked deleted or taken out of the camera list, it streams no more.
                  streams=cam.get("enabled", True) and not record.get("deleted", False) and cam["id"] in listed)


def _listed_camera(record: dict) -> Camera:
    return Camera(record["id"], record.get("name", "Camera %d" % record["id"]),
                  _LIST_TYPES.get(record.get("camVideoType"), "h264"), _profiles(record.get("stm_info")),
                  record.get("defLiveProfile", 1), crv=record.get("ownerCrvId", 0),
                  id_on_rec=record.get("camIdOnRecServer", record["id"]),
                  streams=record.get("enabled", True) and not record.get("deleted", False)
                  and not record.get("isStatusUnrecognized", False))


def _listed(state) -> dict:
    return {c["id"]: c for c in sources.all_cameras(state)}


def _list_app_entries(state, known) -> list:
    """The host cameras of the camera list app's fixture that neither data/seed_cameras.json "player" nor the
    source list holds (known: the ids of those)."""
    from vsim.handlers import camera_list
    return [e for e in camera_list.cameras(state)
            if isinstance(e.get("id"), int) and e["id"] not in known and not e.get("ownerCrvId")]


def _list_app_camera(state, entry: dict) -> Camera:
    # What a player reads of it is its GetInfo record; camera_detail.py imports this module's
    # neighbours, so it is taken when first needed.
    from vsim.handlers import camera_detail
    records = camera_detail.records(state, [entry["id"]])
    record = records[0] if records else {}
    return Camera(entry["id"], record.get("name", entry.get("name", "Camera %d" % entry["id"])),
                  _RECORD_TYPES.get(record.get("type", entry.get("type")), "h264"),
                  _profiles(record.get("stm_info", entry.get("stm_info"))), record.get("defLiveProfile", 1),
                  streams=entry.get("enabled", True) and not entry.get("deleted", False)
                  and not record.get("deleted", False))


def cameras(state) -> List[Camera]:
    host = {c["id"]: c for c in state["cameras"]["cameras"]}
    listed = _listed(state)
    out = [_host_camera(state, c, listed) for c in host.values()]
    out += [_listed_camera(r) for r in listed.values() if r["id"] not in host]
    out += [_list_app_camera(state, e) for e in _list_app_entries(state, set(host) | set(listed))]
    return out


def camera(state, cam_id, crv=0) -> Optional[Camera]:
    """The camera with id cam_id on server crv (0: the host; otherwise cam_id may be its id on
    that server or on the host)."""
    try:
        cam_id, crv = int(cam_id), int(crv or 0)
    except (TypeError, ValueError):
        return None
    host = {c["id"]: c for c in state["cameras"]["cameras"]}
    if crv == 0 and cam_id in host:
        return _host_camera(state, host[cam_id], _listed(state))
    listed = [r for r in sources.all_cameras(state) if r["id"] not in host]
    for record in listed:
        if crv and record.get("ownerCrvId", 0) == crv and record.get("camIdOnRecServer") == cam_id:
            return _listed_camera(record)
    for record in listed:
        if record["id"] == cam_id and (crv == 0 or record.get("ownerCrvId", 0) == crv):
            return _listed_camera(record)
    if crv == 0:
        known = set(host) | {r["id"] for r in listed}
        for entry in _list_app_entries(state, known):
            if entry["id"] == cam_id:
                return _list_app_camera(state, entry)
    return None


def camera_of_recording(state, rec: dict) -> Camera:
    cam = camera(state, rec["camera_id"])
    if cam is None:
        name = str(rec.get("camera_name") or "Camera %d" % rec["camera_id"])
        # "Lobby (10.0.0.5)": the name without the address.
        name = name.split(" (")[0] or name
        cam = Camera(rec["camera_id"], name, "h264", [(1, RECORDING_SIZE[0], RECORDING_SIZE[1], 10)])
    return cam


# Bits a pixel of a picture takes in a clip of each codec, for a clip not made yet (the makers'
# settings, mediacache.encode_args, give about these on the cameras' pictures).
_BITS_PER_PIXEL = {"h264": 0.05, "hevc": 0.035, "mjpeg": 0.9}


def recording_byte_rate(state, rec: dict) -> tuple:
    """(bytes a second, exact) of the files a recording of rec ({"camera_id", "crvId",
    "camera_name"}) downloads as (camera_of_recording's picture in its recording profile): its
    clip's bytes a second once the clip is made, before that the rate of its size and codec."""
    recipe = mediacache.normalise(camera_of_recording(state, rec).recording_recipe())
    media = mediacache.Media(recipe, mediacache.cache_dir(), mediacache.key_of(recipe))
    if media.complete():
        # The picture as the cut copies it, and the sound beside it.
        made = os.path.getsize(media.mkv) + (os.path.getsize(media.audio) if media.audio else 0)
        return made / mediacache.LOOP_SECONDS, True
    pixels = recipe["width"] * recipe["height"] * recipe["fps"]
    return pixels * _BITS_PER_PIXEL.get(recipe["video"], 0.05) / 8, False


def byte_rates(state):
    """recording_byte_rate for one answer: rate(rec) looks at each camera's clip once, however
    many of its records the answer sizes (at 10,000 records a look a record took seconds)."""
    looked = {}

    def rate(rec: dict) -> tuple:
        key = (rec["camera_id"], rec.get("crvId", 0), rec.get("camera_name", ""))
        if key not in looked:
            looked[key] = recording_byte_rate(state, rec)
        return looked[key]
    return rate


# Recordings ------------------------------------------------------------------------------------
def _int(value) -> Optional[int]:
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.strip().lstrip("-").isdigit():
        return int(value)
    return None


def _rec(rid, cam, start, stop, crv=0, name="") -> dict:
    return {"id": rid, "camera_id": cam, "start": start, "stop": stop, "crvId": crv, "camera_name": name}


LISTED = "camera_media_listed"


def remember(state, recordings) -> None:
    """Recordings a listing just answered with, as (id, camera id, start, stop, server id): a
    stream or download of that id is taken to mean the one listed last (ids of the timeline's
    day plan repeat every day and meet ids of the recording list)."""
    listed = state.get(LISTED)
    if listed is None:
        listed = state[LISTED] = {}
    for rid, cam, start, stop, crv in recordings:
        listed[rid] = _rec(rid, cam, start, stop, crv)


def remember_records(state, records) -> None:
    """remember() for the recording list's records ("id", "cameraId", "startTime", "stopTime")."""
    remember(state, [(r["id"], r["cameraId"], r["startTime"], r["stopTime"], r.get("crvId", 0))
                     for r in records if isinstance(r, dict)
                     and all(_int(r.get(k)) is not None for k in ("id", "cameraId", "startTime", "stopTime"))])


def clock_shift_ms(state) -> int:
    """How far the server's clock runs from the wall clock that the cameras keep. A present the
    clock control holds stands for both (a test holds the client's clock there too): none."""
    stores = state["stores"] if "stores" in state else {}
    held = stores.get("server_clock_at")
    if isinstance(held, int) and not isinstance(held, bool):
        return 0
    offset = stores.get("server_clock_offset_sec", 0)
    return int(offset) * 1000 if isinstance(offset, int) and not isinstance(offset, bool) else 0


def clip_position(state, at_ms: int) -> int:
    """The position in a camera's clip of the moment at_ms (UTC milliseconds) on the server's
    clock: what the camera showed then, and what a recording of that moment holds."""
    return live_position(state, at_ms - clock_shift_ms(state))


def live_position(state, wall_ms: int) -> int:  # pylint: disable=unused-argument
    """The position in a camera's clip of the wall-clock moment wall_ms (UTC milliseconds): the
    picture a live stream shows then."""
    return wall_ms % mediacache.LOOP_MS


THUMBNAIL_SIZE = (128, 72)


async def thumbnail(state, cam_id, crv=0, at=None) -> str:
    """A recording's thumbnail ("snapshot_medium"): Base64 of a JPEG of its camera's picture, as
    the camera's snapshot shows it, at THUMBNAIL_SIZE; a camera no list holds gets a picture of
    its own under its id. at: the moment shown (UTC seconds on the server's clock, a recording's
    start), its clock on the picture; None, or no whole number, the clip's first picture."""
    found = camera(state, cam_id, crv) if isinstance(cam_id, int) and not isinstance(cam_id, bool) else None
    if found is None:
        seed = cam_id if isinstance(cam_id, int) and not crv else (crv or 0) * 1000 + (_int(cam_id) or 0)
        found = Camera(seed, "Camera %s" % cam_id, "mjpeg", [(1, 640, 360, 10)])
    recipe = dict(found.recipe(found.default_profile), width=THUMBNAIL_SIZE[0], height=THUMBNAIL_SIZE[1])
    at_s = _int(at)
    position = clip_position(state, at_s * 1000) if at_s is not None else 0
    return base64.b64encode(await mediacache.still(recipe, position)).decode("ascii")


async def with_thumbnails(state, records, cam_key="cameraId"):
    """Copies of records whose "snapshot_medium" is their camera's picture at the recording's
    start ("startTime", thumbnail()): what its first picture shows."""

    async def one(rec):
        if isinstance(rec, dict) and "snapshot_medium" in rec:
            return dict(rec, snapshot_medium=await thumbnail(state, rec.get(cam_key), _int(rec.get("crvId")) or 0,
                                                             rec.get("startTime")))
        return rec

    # A page's pictures are made side by side (mediacache bounds how many at once).
    return list(await asyncio.gather(*(one(rec) for rec in records)))


def recording(state, rec_id, event_type=0) -> Optional[dict]:
    """{"id", "camera_id", "start", "stop", "crvId", "camera_name"} of a recording (times in UTC
    seconds), or None."""
    rec_id = _int(rec_id)
    if rec_id is None:
        return None
    if _int(event_type) == 1:
        from vsim.handlers import alerts  # pylint: disable=import-outside-toplevel
        for r in alerts._runtime(state)["records"]:
            if r["id"] == rec_id and r.get("devType", 1) == 1:
                return _rec(rec_id, r["_host"], r["startTime"], r["stopTime"], r.get("crvId", 0),
                            r.get("camera_name", ""))
        return None
    if _int(event_type) == 3:
        from vsim.handlers import timelapse_recordings  # pylint: disable=import-outside-toplevel
        return timelapse_recordings.media_of(state, rec_id)
    if _int(event_type) == 4:
        from vsim.handlers import va_recordings  # pylint: disable=import-outside-toplevel
        media = va_recordings.media_of(state, rec_id)
        return _rec(rec_id, media[0], media[1], media[2]) if media else None
    listed = state.get(LISTED, {}).get(rec_id)
    if listed is not None:
        return dict(listed)
    from vsim.handlers import recording_list, timeline  # pylint: disable=import-outside-toplevel
    rt = timeline._runtime(state)
    for r in rt["added"]:
        if r.get("id") == rec_id:
            return _rec(rec_id, r["camera_id"], r["startTime"], r["stopTime"], r.get("crvId", 0), r.get("name", ""))
    for r in recording_list.runtime(state)["events"]:
        if r.get("id") == rec_id:
            return _rec(rec_id, r["cameraId"], r["startTime"], r["stopTime"], r.get("crvId", 0), r.get("camera_name", ""))
    for r in state["recordings"]["events"]:
        if isinstance(r, dict) and r.get("id") == rec_id and _int(r.get("cameraId")) is not None \
                and _int(r.get("startTime")) is not None and _int(r.get("stopTime")) is not None:
            return _rec(rec_id, r["cameraId"], r["startTime"], r["stopTime"], r.get("crvId", 0),
                        r.get("camera_name", ""))
    return None


def recordings_of(state, cam_id: int, crv: int, start: int, stop: int) -> List[dict]:
    """The recordings of a camera that meet [start, stop), oldest first (the recording list's,
    which the timeline lists too, and those a test added to the timeline)."""
    from vsim.handlers import recording_list, timeline  # pylint: disable=import-outside-toplevel
    out = []
    for r in recording_list.runtime(state)["events"]:
        if r.get("cameraId") == cam_id and r.get("crvId", 0) == crv:
            out.append(_rec(r["id"], cam_id, r["startTime"], r["stopTime"], crv))
    rt = timeline._runtime(state)
    for r in rt["added"]:
        if r["camera_id"] == cam_id and r.get("crvId", 0) == crv:
            out.append(_rec(r["id"], cam_id, r["startTime"], r["stopTime"], crv))
    out = [r for r in out if r["start"] < stop and r["stop"] > start]
    out.sort(key=lambda r: (r["start"], r["stop"]))
    return out


# Background making ----------------------------------------------------------------------------
def prefetch_order(state) -> List[dict]:
    """The recipes of the streaming cameras' default profiles and recordings (other profiles,
    larger ones among them, are made when first asked for)."""
    recipes = []
    for cam in cameras(state):
        if cam.streams:
            recipes += [cam.recipe(cam.default_profile), cam.recording_recipe()]
    seen, out = set(), []
    for recipe in recipes:
        key = mediacache.key_of(recipe)
        if key not in seen:
            seen.add(key)
            out.append(recipe)
    return out


async def _start_prefetch(app):
    if os.environ.get("VANTORY_SIM_PREFETCH", "1") != "0":
        mediacache.prefetch(prefetch_order(app["vsim"].state))


async def _stop_prefetch(app):
    await mediacache.stop_prefetch()


def routes(app):
    if not app["vsim"].test_mode:
        app.on_startup.append(_start_prefetch)
    app.on_cleanup.append(_stop_prefetch)
