"""E-maps as a map cell shows them and the records of the items pressed on them:
"BORV.Vantory.Emap" "Load" v1 and "BORV.Vantory.Layout" "CamLoad" and "IOModuleLoad" v1.

Fixture: data/emap_load.json, the maps "Load" serves beside those of the e-map list
(sources.json "emaps", which have no image): map 10 "Building" with cameras of the host and of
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
stores (cameras.json, sources.json) of the server named by "crvId", by the ids of "idList".

Test control (test mode only):
    POST /__sim/emap/change {"id": n, "name": text, "item": [...], "image": {...} or null,
                             "push": true}
                    changes a map of the fixture (members given replace its own; "image" null
                    removes the image) and, with "push", sends the event task the server sends
                    when maps changed ("taskqueueUpdate", type 2, param1 the id) to every open
                    push socket; answers {"message": push message or null}
    POST /__sim/emap/door {"doorStatus": [{"id": n, "status": n}, ...]}
                    sends a "doorUpdate" with that data to every open push socket and keeps
                    each door's state for the door items of later "Load" replies; answers
                    {"message": push message}
"""

import base64
import copy
import itertools
import json
import os
import struct
import zlib

from aiohttp import web

import vsim
from vsim.handlers import push_channel

KEY = "emap_load"
_TASK_IDS = itertools.count(9500)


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
        element = {k: copy.deepcopy(v) for k, v in record.items() if k not in ("image", "item")}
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
            plan = record.get("image") if ours else {"width": 320, "height": 240, "rooms": [[10, 10, 300, 220]]}
            if isinstance(plan, dict):
                picture = _picture(ctx.state, plan)
                # A map may send bytes past its file ("trailer"): "filesize" still names the file.
                sent = picture + b"\x00" * max(0, int(plan.get("trailer", 0)))
                element["imageData"] = base64.b64encode(sent).decode("ascii")
                element["filesize"] = record.get("filesize", len(picture)) if ours else len(picture)
        out.append(element)
    if not out:
        return ctx.fail(418)
    return ctx.ok({"emap": out, "total": len(out)})


def _records(state, crv_id, kind) -> list:
    if kind == "camera":
        cameras = state["cameras"]["cameras"]
        return [c for c in cameras if c.get("ownerCrvId", c.get("owner_crv_id", 0)) == crv_id or crv_id == 0]
    return [m for m in state["sources"]["iomodules"]["modules"]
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
    record = next((m for m in _maps(state) if m.get("id") == body["id"]), None)
    if record is None:
        record = {"id": body["id"], "item": []}
        _maps(state).append(record)
    for key, value in body.items():
        if key in ("id", "push"):
            continue
        if key == "image" and value is None:
            record.pop("image", None)
        else:
            record[key] = value
    message = None
    if body.get("push"):
        message = {"taskqueueUpdate": {"taskqueue": [
            {"id": next(_TASK_IDS), "type": 2, "param1": str(body["id"]), "param2": "", "param3": "0",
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


def routes(app):
    vsim.add_control_route(app, "POST", "emap/change", _ctl_change)
    vsim.add_control_route(app, "POST", "emap/door", _ctl_door)
