"""E-maps as a map cell shows them and the records of the items pressed on them:
"BORV.Vantory.Emap" "Load" v1 and "BORV.Vantory.Layout" "CamLoad" and "IOModuleLoad" v1.

Fixture: the maps of data/seed_maps.json, each written once: those with a "load" record (state
"emap_load" "maps") are the maps "Load" serves beside those of the e-map list (the "list"
records, state "sources" "emaps", which have no image; "outputs" and "alerts" those of
liveview_outputs.py and alerts.py): map 10 "Building" with cameras of the host and of
server 3, the I/O module 21 and its first input, door 31, speaker 41 (paired with camera 1),
speaker 42 of server 5, speaker group 51 (no paired camera) and the sub-map 11; map 11
"Floor 1" with the sub-maps 12, 10 (a cycle) and 13; map 12 "Room 101" leading back to 11;
map 13 "Storage" without image; maps 40 to 43 the
same annex plan as a JPEG, GIF, BMP and SVG file (the PNG files of the others are the fifth
accepted format), map 44 with bytes sent past its file, map 45 whose PNG header declares 60000 x
60000 pixels, map 46 "Warehouse", 1200 x 900, with items placed on a display of half its size
("x", "y" half of "iconCenterX", "iconCenterY") beside items placed the old way ("x", "y" equal
to the stored centre, measured on the editor's 495 x 384 drawing area). None of 40 to 46 is
linked from another map. An image is described by its size, floor and wall colours and rooms
(x, y, width, height), and "format" ("png" by default; "jpeg" is the fixture file
data/emap_plan.jpg), "trailer" (bytes sent after the file) or "declare" (the size its header
states); it is drawn into its file when asked for; a map of the list gets a plain PNG. With
"includeImage" an element carries the file as "imageData" (Base64) with its size in bytes
"filesize" (a map may state its own "filesize", which is then sent instead); with
"includeItems" the records "item" and their number "itemTotal"; an item may carry its device's "status" (door 31
on map 10 is disabled until a state is set). "CamLoad" and "IOModuleLoad" answer the records of the camera and I/O module
stores (seed_cameras.json "player", sources.json) of the server named by "crvId", by the ids of "idList".

The e-map list ("List", "Save", "Delete", "CheckEmapValid", and "BORV.Vantory.Emap.Image"
"Load" for a shortcut's icon) works on the maps of sources.json "emaps" (those the source tree
and the e-map app show), kept in the session's state:
    "List" v1     the maps the session may see (object_access), each with "privilege" (bit 1: the
                  user may edit it; 1 unless the record says otherwise), "filename", "imgWidth",
                  "imgHeight"; with "includeImage" true its image as "imageData" (Base64) and
                  "filesize"; with "includeItems" (true when not given, as the stores ask) its
                  "item" records and "itemTotal"; "total" the count
    "Save" v1     "emapIds" -1 adds a map (a new id), another id edits that map (418 when there is
                  none); "name" (1 to 20 characters, else 120; the name of another map, letter
                  case kept, 419), "items" {"list": [...]}, "hideItemName", "smallItemSize";
                  with "imgData" a new image ("byteSize", "imgName", "imgWidth", "imgHeight"
                  beside it): refused with 120 when it is no Base64 or its bytes pass the image
                  limit (20 MB, see control); an add without "imgData" is refused with 120
    "Delete" v1   "emapIds" the ids joined by ","; removes those that exist (418 when none does)
    "CheckEmapValid" v1  "emapId": "itemStatus" 0 for a map the session may open, 1 for none,
                  2 for one its profile does not grant
Each change answers {"actionTime": t} (a counter that grows with every change) and pushes the
type-2 task a server sends for changed maps (param1 the ids, param3 the action time; its id the
next of the server's one task queue, vsim/model), then the "emapUpdate" record push (the saved
map's list record, or the deleted ids) that the e-map store, the live view's map choices and the
source tree follow. A new map's id is above every map id of the fixtures ("Load"'s own maps
too), so that "Load" of a saved map opens that map, with its image and "filesize". A map saved
with an image serves that image from then on (in "Load" too); the others a plain plan.

Test control (test mode only):
    POST /__sim/emap/fail {"method": m, "code": n, "count": k, "errors": {...}}  the next k
                    (default 1) calls of method m ("Save", "Delete", "List", "CheckEmapValid",
                    "SetSetting") fail with error n (default 117), the error carrying "errors"
                    when given (the server's own words: {"errinfo": {"sec": s, "key": k}})
    POST /__sim/emap/limits {"imageBytes": n}  the image limit of "Save" (bytes of the file)
    POST /__sim/emap/size {"count": n}  after the fixture's maps of the list n made ones "Map
                    00001", ... (0 <= n <= MAX_MADE; 0 takes them away again), ids after
                    every id the server holds (MADE_FIRST + 1 at least), each the plain plan
                    with the camera "Lobby" (host camera 1) on it; answers {"count": n, "total": the maps of the list}
    POST /__sim/emap/change {"id": n, "name": text, "item": [...], "image": {...} or null,
                             "push": true}
                    changes a map of the fixture (members given replace its own; "image" null
                    removes the image); with "list": true a map of the e-map list instead (one
                    the list holds; its "image" plan, PNG, BMP, GIF or SVG, is then its file in
                    "List" and "Load") and, with "push", sends the event task the server sends
                    when maps changed ("taskqueueUpdate", type 2, param1 the id) to every open
                    push socket; answers {"message": push message or null}
    POST /__sim/emap/door {"doorStatus": [{"id": n, "status": n}, ...]}
                    sends a "doorUpdate" with that data to every open push socket and keeps
                    each door's state for the door items of later "Load" replies; answers
                    {"message": push message}
"""

import base64
import copy
import json
import os
import struct
import zlib

from aiohttp import web

import vsim
from vsim import model as server_model
from vsim.context import WrittenReply
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access
from vsim.handlers import push_channel

KEY = "emap_load"


def _maps(state) -> list:
    return state[KEY]["maps"]


def _colour(text, default):
    if isinstance(text, str) and len(text) == 7 and text.startswith("#"):
        try:
            return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))
        except ValueError:
            pass
    return default


def _pixels(plan):
    """The plan's size, colours and rows of RGB bytes: the floor colour with each room framed by
    4-pixel walls."""
    width = max(1, min(int(plan.get("width", 320)), 2000))
    height = max(1, min(int(plan.get("height", 240)), 2000))
    floor = _colour(plan.get("floor"), (240, 240, 240))
    wall = _colour(plan.get("wall"), (80, 80, 80))
    rows = [bytearray(bytes(floor) * width) for _ in range(height)]
    for room in plan.get("rooms", []):
        x, y, w, h = (int(v) for v in room)
        for yy in range(max(0, y), min(height, y + h)):
            on_wall_row = yy < y + 4 or yy >= y + h - 4
            for xx in range(max(0, x), min(width, x + w)):
                if on_wall_row or xx < x + 4 or xx >= x + w - 4:
                    rows[yy][xx * 3:xx * 3 + 3] = bytes(wall)
    return width, height, floor, wall, rows


def _png(plan, declare=None) -> bytes:
    """The plan as a PNG file; with declare (width, height) its header states that size instead,
    as a file too large to decode would."""
    width, height, _, _, rows = _pixels(plan)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    shown = declare or (width, height)
    header = struct.pack(">IIBBBBB", shown[0], shown[1], 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) +
            chunk(b"IEND", b""))


def _bmp(plan) -> bytes:
    """The plan as a 24-bit BMP file (rows bottom up, padded to four bytes)."""
    width, height, _, _, rows = _pixels(plan)
    pad = b"\x00" * ((4 - width * 3 % 4) % 4)
    body = bytearray()
    for row in reversed(rows):
        bgr = bytearray(row)
        bgr[0::3], bgr[2::3] = row[2::3], row[0::3]
        body += bgr + pad
    body = bytes(body)
    return (b"BM" + struct.pack("<IHHI", 54 + len(body), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0) + body)


def _gif(plan) -> bytes:
    """The plan as a GIF file of two colours. Every pixel is written as a literal 3-bit code and
    a clear code follows every few codes, so the code size never grows (plain, not small)."""
    width, height, floor, wall, rows = _pixels(plan)
    clear, end = 4, 5
    codes = [clear]
    run = 0
    wall_bytes = bytes(wall)
    for row in rows:
        for i in range(0, len(row), 3):
            codes.append(1 if row[i:i + 3] == wall_bytes else 0)
            run += 1
            if run == 2:
                codes.append(clear)
                run = 0
    codes.append(end)
    bits = 0
    count = 0
    data = bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            data.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        data.append(bits & 0xFF)
    blocks = b"".join(bytes((len(data[i:i + 255]),)) + bytes(data[i:i + 255]) for i in range(0, len(data), 255))
    palette = bytes(floor) + bytes(wall) + b"\x00" * 6
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0x81, 0, 0) + palette +
            b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02" + blocks + b"\x00;")


def _svg(plan) -> bytes:
    """The plan as an SVG drawing of the same size."""
    width, height, floor, wall, _ = _pixels(plan)
    hexa = "#%02X%02X%02X"
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">' % (width, height),
             '<rect width="%d" height="%d" fill="%s"/>' % (width, height, hexa % floor)]
    for room in plan.get("rooms", []):
        x, y, w, h = (int(v) for v in room)
        parts.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="%s" stroke-width="4"/>'
                     % (x + 2, y + 2, w - 4, h - 4, hexa % wall))
    parts.append("</svg>")
    return "".join(parts).encode("ascii")


def _jpeg(data_dir) -> bytes:
    """The JPEG file of the fixture (data/emap_plan.jpg, 390 x 150: the rooms of the maps
    40 to 45); Python has no JPEG encoder of its own."""
    with open(os.path.join(data_dir, "emap_plan.jpg"), "rb") as f:
        return f.read()


_FORMATS = {"png": _png, "bmp": _bmp, "gif": _gif, "svg": _svg}


def _picture(state, plan) -> bytes:
    if isinstance(plan.get("declare"), list):
        return _png(plan, tuple(int(v) for v in plan["declare"][:2]))
    if plan.get("format") == "jpeg":
        return _jpeg(state.data_dir)
    return _FORMATS.get(plan.get("format", "png"), _png)(plan)


def _find(state, emap_id):
    for record in _maps(state):
        if record.get("id") == emap_id:
            return record, True
    for record in state["sources"]["emaps"]:
        if record.get("id") == emap_id:
            return record, False
    return None, False


def _ids(value) -> list:
    if isinstance(value, int) and not isinstance(value, bool):
        return [value]
    if isinstance(value, str):
        return [int(p) for p in value.split(",") if p.strip().lstrip("-").isdigit()]
    if isinstance(value, list):
        return [v for v in value if isinstance(v, int) and not isinstance(v, bool)]
    return []


@vsim.api("BORV.Vantory.Emap", "Load")
async def load(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    include_items = ctx.param("includeItems", False) is True
    include_image = ctx.param("includeImage", False) is True
    out = []
    for emap_id in _ids(ctx.param("emapIds")):
        record, ours = _find(ctx.state, emap_id)
        if record is None:
            continue
        element = {k: copy.deepcopy(v) for k, v in record.items() if k not in ("image", "item", "imgData")}
        element.setdefault("privilege", 0)
        if include_items:
            element["item"] = copy.deepcopy(record.get("item", []))
            # A door's item carries the door's last state, as the server knows it.
            doors = ctx.state[KEY].get("doorStates", {})
            for item in element["item"]:
                if isinstance(item, dict) and item.get("type") == 2 and item.get("id") in doors:
                    item["status"] = doors[item["id"]]
            element["itemTotal"] = record.get("itemTotal", len(element["item"]))
        if include_image:
            plan = record.get("image") if ours or isinstance(record.get("image"), dict) else _LIST_PLAN
            if not ours and isinstance(record.get("imgData"), str):
                # A map saved with an image: the file as it was stored, and its size.
                element["imageData"] = record["imgData"]
                element["filesize"] = len(_image_of(record))
            elif isinstance(plan, dict):
                picture = _picture(ctx.state, plan)
                # A map may send bytes past its file ("trailer"): "filesize" still names the file.
                sent = picture + b"\x00" * max(0, int(plan.get("trailer", 0)))
                element["imageData"] = base64.b64encode(sent).decode("ascii")
                element["filesize"] = record.get("filesize", len(picture)) if ours else len(picture)
        out.append(element)
    if not out:
        return ctx.fail(418)
    return ctx.ok({"emap": out, "total": len(out)})


# The list's maps ---------------------------------------------------------------------------------
# The plain plan of the maps without an image of their own: a floor of rooms, as a server's
# plans look in the list's thumbnails.
_LIST_PLAN = {"width": 320, "height": 240, "floor": "#ece2c6", "wall": "#3c4860",
              "rooms": [[10, 10, 300, 220], [10, 10, 130, 110], [136, 10, 174, 110], [10, 116, 180, 114],
                        [186, 116, 124, 114]]}
IMAGE_LIMIT = 20 * 1024 * 1024
NAME_LIMIT = 20
MADE_FIRST = 500000
MAX_MADE = 100000


def _list_maps(state) -> list:
    return state["sources"]["emaps"]


def _runtime(state) -> dict:
    rt = state[KEY]
    if "failures" not in rt:
        rt["failures"] = Failures(methods=("Save", "Delete", "List", "CheckEmapValid", "SetSetting"))
    rt.setdefault("actionTime", 1767225600)
    rt.setdefault("imageLimit", IMAGE_LIMIT)
    return rt


def take_failure(ctx, method):
    """The failure a test asked for the next call of method, or None."""
    return _runtime(ctx.state)["failures"].reply(method)


def _image_of(record) -> bytes:
    if isinstance(record.get("imgData"), str):
        return base64.b64decode(record["imgData"])
    if isinstance(record.get("image"), dict):
        plan = record["image"]
        return _FORMATS.get(plan.get("format", "png"), _png)(plan)
    return _list_plan_file()


def _image_text(record, picture) -> str:
    """The Base64 text of a list map's file: the plain plan's is made once."""
    if isinstance(record.get("imgData"), str):
        return record["imgData"]
    if picture is _list_plan_file():
        if not _PLAN_TEXT:
            _PLAN_TEXT.append(base64.b64encode(picture).decode("ascii"))
        return _PLAN_TEXT[0]
    return base64.b64encode(picture).decode("ascii")


_PLAN_FILE = []
_PLAN_TEXT = []


def _list_plan_file() -> bytes:
    """The plain plan's file, drawn once (a list of thousands of maps sends it for each)."""
    if not _PLAN_FILE:
        _PLAN_FILE.append(_png(_LIST_PLAN))
    return _PLAN_FILE[0]


def _made_map(emap_id: int, k: int) -> dict:
    return {"id": emap_id, "name": "Map %05d" % k,
            "item": [{"type": 0, "crvId": 0, "uniqueId": 1, "id": 1, "x": 160, "y": 120, "iconCenterX": 160,
                      "iconCenterY": 120}]}


def make_maps(state, n: int) -> None:
    """After the fixture's maps of the list n made ones (those made before go), their ids after
    every id the server holds (at least MADE_FIRST + 1)."""
    rt = _runtime(state)
    maps = _list_maps(state)
    made = set(rt.get("made", ()))
    maps[:] = [m for m in maps if m.get("id") not in made]
    first = server_model.model(state).new_id("emap", MADE_FIRST + 1)
    maps += [_made_map(first + k - 1, k) for k in range(1, n + 1)]
    rt["made"] = list(range(first, first + n))


server_model.id_source("emap", lambda state: server_model.ids_of(_list_maps(state)))


_PLAIN = (str, int, float, bool, type(None))


def _list_element(record, include_image, include_items) -> dict:
    # Plain members as they are (a copy of each took most of a list of 10,000 maps), the others copied.
    element = {k: v if isinstance(v, _PLAIN) else copy.deepcopy(v) for k, v in record.items()
               if k not in ("item", "imgData", "image")}
    element.setdefault("privilege", 1)
    element.setdefault("filename", "map%d.png" % record.get("id", 0))
    element.setdefault("imgWidth", _LIST_PLAN["width"])
    element.setdefault("imgHeight", _LIST_PLAN["height"])
    picture = _image_of(record)
    element["filesize"] = len(picture)
    if include_image:
        element["imageData"] = _image_text(record, picture)
    if include_items and "item" in record:
        # A map of the fixture without items has no "item" member, as the stores know it.
        element["item"] = copy.deepcopy(record["item"])
        element["itemTotal"] = len(element["item"])
    return element


def _visible(ctx) -> list:
    return object_access.filter_records(ctx.user, object_access.EMAPS, _list_maps(ctx.state))


def list_records(state, user, include_image=False, include_items=True) -> list:
    """The records of "List" for a session's user (the stores' preload answers the same)."""
    maps = object_access.filter_records(user, object_access.EMAPS, _list_maps(state))
    return [_list_element(r, include_image, include_items) for r in maps]


async def _changed(ctx, ids) -> int:
    """The action time of a change, and the event task the server pushes for it."""
    rt = _runtime(ctx.state)
    rt["actionTime"] += 1
    await push_channel.broadcast({"taskqueueUpdate": {"taskqueue": [
        {"id": server_model.model(ctx.state).next_task_id(), "type": 2, "param1": ",".join(str(i) for i in ids), "param2": "",
         "param3": str(rt["actionTime"]), "requestFrom": ""}]}})
    return rt["actionTime"]


@vsim.api("BORV.Vantory.Emap", "List")
async def emap_list(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    failed = take_failure(ctx, "List")
    if failed:
        return failed
    include_image = ctx.param("includeImage", False) is True
    include_items = ctx.param("includeItems", True) is not False
    maps = list_records(ctx.state, ctx.user, include_image, include_items)
    text = '{"success":true,"data":{"emap":[%s],"total":%d}}' % (",".join(_element_text(m) for m in maps), len(maps))
    return WrittenReply(ctx.ok({"emap": maps, "total": len(maps)}), text)


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def _element_text(element) -> str:
    """A list element as JSON text, its image's Base64 text (which needs no escaping) put in as it
    stands: writing out the images of 10,000 maps took most of the answer's time."""
    image = element.get("imageData")
    if not isinstance(image, str):
        return _dumps(element)
    rest = _dumps({k: v for k, v in element.items() if k != "imageData"})
    return rest[:-1] + ("," if rest != "{}" else "") + '"imageData":"' + image + '"}'


@vsim.api("BORV.Vantory.Emap", "Save")
async def emap_save(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    failed = take_failure(ctx, "Save")
    if failed:
        return failed
    emap_id = ctx.param("emapIds")
    name = ctx.param("name")
    items = ctx.param("items")
    if not isinstance(emap_id, int) or isinstance(emap_id, bool) or not isinstance(name, str):
        return ctx.fail(120)
    if not 0 < len(name) <= NAME_LIMIT or not isinstance(items, dict) or not isinstance(items.get("list"), list):
        return ctx.fail(120)
    maps = _list_maps(ctx.state)
    record = None
    if emap_id != -1:
        record = next((m for m in maps if m.get("id") == emap_id), None)
        if record is None:
            return ctx.fail(418)
    if any(m.get("name") == name and m is not record for m in maps):
        return ctx.fail(419)
    image = ctx.param("imgData")
    picture = None
    if image is not None:
        try:
            picture = base64.b64decode(image, validate=True) if isinstance(image, str) else None
        except ValueError:
            picture = None
        if picture is None or len(picture) > _runtime(ctx.state)["imageLimit"]:
            return ctx.fail(120)
    elif record is None:
        return ctx.fail(120)
    if record is None:
        # Above the ids of every map the server holds (those "Load" serves beside the list too).
        record = {"id": server_model.model(ctx.state).new_id("emap")}
        maps.append(record)
        server_model.model(ctx.state).add("emap", record)
    record["name"] = name
    record["item"] = [i for i in items["list"] if isinstance(i, dict)]
    record["hideItemName"] = ctx.param("hideItemName", False) is True
    record["smallItemSize"] = ctx.param("smallItemSize", False) is True
    if picture is not None:
        record["imgData"] = base64.b64encode(picture).decode("ascii")
        record["filename"] = os.path.basename(str(ctx.param("imgName", ""))) or "map%d.png" % record["id"]
        for key in ("imgWidth", "imgHeight"):
            value = ctx.param(key, 0)
            record[key] = value if isinstance(value, int) and not isinstance(value, bool) else 0
    server_model.model(ctx.state).set_name("emap", record["id"], name)
    action_time = await _changed(ctx, [record["id"]])
    # The e-map store (and so the live view's map choices and the source tree) follows the
    # record push, as it does the server's.
    await push_channel.broadcast({"emapUpdate": {"emapRecord": {"updData": {
        "total": 1, "data": {"emap": [_list_element(record, False, True)]}}}}})
    return ctx.ok({"actionTime": action_time, "id": record["id"]})


@vsim.api("BORV.Vantory.Emap", "Delete")
async def emap_delete(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    failed = take_failure(ctx, "Delete")
    if failed:
        return failed
    ids = _ids(ctx.param("emapIds"))
    maps = _list_maps(ctx.state)
    gone = [m for m in maps if m.get("id") in ids]
    if not gone:
        return ctx.fail(418)
    maps[:] = [m for m in maps if m not in gone]
    for m in gone:
        server_model.model(ctx.state).forget("emap", m["id"])
    action_time = await _changed(ctx, [m["id"] for m in gone])
    await push_channel.broadcast({"emapUpdate": {"emapRecord": {"delData": {
        "data": [{"id": m["id"]} for m in gone]}}}})
    return ctx.ok({"actionTime": action_time})


@vsim.api("BORV.Vantory.Emap", "CheckEmapValid")
async def emap_check(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    failed = take_failure(ctx, "CheckEmapValid")
    if failed:
        return failed
    emap_id = ctx.param("emapId")
    record = next((m for m in _list_maps(ctx.state) if m.get("id") == emap_id), None)
    if record is None:
        return ctx.ok({"itemStatus": 1})
    return ctx.ok({"itemStatus": 0 if any(r is record for r in _visible(ctx)) else 2})


def image_bytes(state, emap_id):
    """The image file of a list map, or None."""
    record = next((m for m in _list_maps(state) if m.get("id") == emap_id), None)
    return None if record is None else _image_of(record)


@vsim.api("BORV.Vantory.Emap.Image", "Load")
async def image_load(ctx):
    name = ctx.param("filename")
    for record in _list_maps(ctx.state):
        if _list_element(record, False, False)["filename"] == name:
            return web.Response(body=_image_of(record), content_type="image/png")
    return ctx.fail(418)


def _records(state, crv_id, kind) -> list:
    the_model = server_model.model(state)
    if kind == "camera":
        # The host's cameras, and those added in the session (as the model keeps them).
        cameras = state["cameras"]["cameras"] + [dict(c, ip=c.get("host", "")) for c in the_model.session_cameras()]
        return [c for c in cameras if c.get("ownerCrvId", c.get("owner_crv_id", 0)) == crv_id or crv_id == 0]
    return [m for m in state["sources"]["iomodules"]["modules"] + the_model.added("iomodule")
            if m.get("owner_crv_id", 0) == crv_id or crv_id == 0]


def _device_records(ctx, kind, key):
    if ctx.version != 1:
        return ctx.fail(104)
    ids = _ids(ctx.param("idList"))
    found = [copy.deepcopy(r) for r in _records(ctx.state, ctx.param("crvId", 0), kind) if r.get("id") in ids]
    return ctx.ok({key: found, "total": len(found)})


@vsim.api("BORV.Vantory.Layout", "CamLoad")
async def cam_load(ctx):
    return _device_records(ctx, "camera", "camera")


@vsim.api("BORV.Vantory.Layout", "IOModuleLoad")
async def iomodule_load(ctx):
    return _device_records(ctx, "iomodule", "iomodule")


async def _read_json(request):
    try:
        return json.loads(await request.read())
    except ValueError:
        return None


async def _ctl_change(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    if not isinstance(body, dict) or not isinstance(body.get("id"), int):
        return web.json_response({"success": False}, status=400)
    listed = body.get("list") is True
    maps = _list_maps(state) if listed else _maps(state)
    record = next((m for m in maps if m.get("id") == body["id"]), None)
    if record is None:
        if listed:
            return web.json_response({"success": False}, status=404)
        record = {"id": body["id"], "item": []}
        maps.append(record)
    for key, value in body.items():
        if key in ("id", "push", "list"):
            continue
        if key == "image" and value is None:
            record.pop("image", None)
        else:
            record[key] = value
    message = None
    if body.get("push"):
        message = {"taskqueueUpdate": {"taskqueue": [
            {"id": server_model.model(state).next_task_id(), "type": 2, "param1": str(body["id"]), "param2": "", "param3": "0",
             "requestFrom": ""}]}}
        await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_door(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("doorStatus"), list):
        return web.json_response({"success": False}, status=400)
    doors = request.app["vsim"].state[KEY].setdefault("doorStates", {})
    for door in body["doorStatus"]:
        if isinstance(door, dict) and isinstance(door.get("id"), int) and isinstance(door.get("status"), int):
            doors[door["id"]] = door["status"]
    message = {"doorUpdate": {"doorStatus": body["doorStatus"]}}
    await push_channel.broadcast(message)
    return web.json_response({"success": True, "data": {"message": message}})


async def _ctl_fail(request):
    body = await _read_json(request)
    try:
        errors = body.get("errors") if isinstance(body, dict) else None
        if errors is not None and not isinstance(errors, dict):
            raise ControlError("errors")
        _runtime(request.app["vsim"].state)["failures"].arm_named(
            body, key="method", required=True, error={"errors": errors} if errors is not None else None)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_limits(request):
    body = await _read_json(request)
    if not isinstance(body, dict) or not isinstance(body.get("imageBytes"), int):
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["imageLimit"] = body["imageBytes"]
    return web.json_response({"success": True})


async def _ctl_size(request):
    body = await _read_json(request)
    n = body.get("count") if isinstance(body, dict) else None
    if not isinstance(n, int) or isinstance(n, bool) or not 0 <= n <= MAX_MADE:
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    make_maps(state, n)
    return web.json_response({"success": True, "data": {"count": n, "total": len(_list_maps(state))}})


def routes(app):
    vsim.add_control_route(app, "POST", "emap/fail", _ctl_fail)
    vsim.add_control_route(app, "POST", "emap/size", _ctl_size)
    vsim.add_control_route(app, "POST", "emap/limits", _ctl_limits)
    vsim.add_control_route(app, "POST", "emap/change", _ctl_change)
    vsim.add_control_route(app, "POST", "emap/door", _ctl_door)
