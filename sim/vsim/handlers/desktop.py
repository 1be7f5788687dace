"""Files the desktop fetches from the host by plain GETs, and the session and central-management
states the desktop shows: the server's watermark logo, icon files of custom desktop shortcuts,
the beta and dual-authorisation session flags, and the recording-server lock.

No fixture. Served (logged like every request):
    GET /webman/3rdparty/Vantory/resources/images/{1x,2x}/desktop/watermark_logo.png[?v=...]
                    a small PNG (24x12 at 1x, 48x24 at 2x), 404 while switched off
    GET /webman/3rdparty/Vantory/shortcut_icons/<name>.png
                    a small PNG whose colour depends on the name; "broken.png" answers bytes
                    that are no image; 404 for "missing.png" and while switched off

Test control (test mode only):
    POST /__sim/desktop/files {"watermark": bool, "icons": bool}
                    switches the watermark and the icon files on or off (both on after reset)
    POST /__sim/desktop/session {"IS_BETA": bool, "IS_DUAL_AUTH": bool}
                    sets the session flags the next session script carries
    POST /__sim/desktop/cms {"central_mode": n, "central_rec_status": n,
                             "central_failover_status": n, "central_failover_reason": n}
                    merges into the central-management state ("central_mode" 2 is a recording
                    server of a host; "central_rec_status" 1 locked by the host)
"""

import json
import struct
import zlib

from aiohttp import web

import vsim
from vsim.handlers import personal_settings

PREFIX = "/webman/3rdparty/Vantory"


def _switches(state):
    if "_desktop" not in state:
        state["_desktop"] = {"watermark": True, "icons": True}
    return state["_desktop"]


def _png_response(rgb, width, height):
    # personal_settings builds the same small PNGs for wallpapers.
    return web.Response(body=personal_settings._png(rgb, width, height),  # pylint: disable=protected-access
                        content_type="image/png")


# The maker's word mark in a 5x7 pixel font, one string of rows per letter.
_GLYPHS = {
    "V": ["10001", "10001", "10001", "10001", "01010", "01010", "00100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "Y": ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
}


def _word_mark_png(word: str, cell: int) -> bytes:
    """The word in white, a little transparent, on a clear ground: what a server's watermark
    logo looks like (not a white block). cell: pixels per font dot."""
    columns = len(word) * 6 - 1
    width, height = columns * cell, 7 * cell
    rows = []
    for y in range(height):
        row = bytearray(b"\0")  # filter: none
        for x in range(width):
            letter, dot = divmod(x // cell, 6)
            on = dot < 5 and _GLYPHS[word[letter]][y // cell][dot] == "1"
            row += bytes((255, 255, 255, 150 if on else 0))
        rows.append(bytes(row))

    def chunk(kind: bytes, body: bytes) -> bytes:
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))


async def _watermark(request):
    scale = request.match_info["scale"]
    if scale not in ("1x", "2x") or not _switches(request.app["vsim"].state)["watermark"]:
        raise web.HTTPNotFound()
    factor = 2 if scale == "2x" else 1
    return web.Response(body=_word_mark_png("VANTORY", 2 * factor), content_type="image/png")


async def _icon(request):
    name = request.match_info["name"]
    if not _switches(request.app["vsim"].state)["icons"] or name == "missing.png":
        raise web.HTTPNotFound()
    if name == "broken.png":
        return web.Response(body=b"not an image", content_type="image/png")
    seed = zlib.crc32(name.encode("utf-8"))
    return _png_response((seed & 0xff, (seed >> 8) & 0xff, (seed >> 16) & 0xff), 8, 6)


async def _read_json(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_files(request):
    body = await _read_json(request)
    if body is None or any(not isinstance(body.get(k, True), bool) for k in ("watermark", "icons")):
        return web.json_response({"success": False}, status=400)
    switches = _switches(request.app["vsim"].state)
    for key in ("watermark", "icons"):
        if key in body:
            switches[key] = body[key]
    return web.json_response({"success": True, "data": switches})


async def _ctl_session(request):
    body = await _read_json(request)
    keys = ("IS_BETA", "IS_DUAL_AUTH")
    if body is None or any(not isinstance(body.get(k, False), bool) for k in keys):
        return web.json_response({"success": False}, status=400)
    session = request.app["vsim"].state["stores"]["session"]
    for key in keys:
        if key in body:
            session[key] = body[key]
    return web.json_response({"success": True, "data": {k: session.get(k) for k in keys}})


async def _ctl_cms(request):
    body = await _read_json(request)
    keys = ("central_mode", "central_rec_status", "central_failover_status", "central_failover_reason")
    if body is None or any(not isinstance(body.get(k, 0), int) for k in keys):
        return web.json_response({"success": False}, status=400)
    info = request.app["vsim"].state["stores"]["cms_info"]
    info.update({k: body[k] for k in keys if k in body})
    return web.json_response({"success": True, "data": info})


def routes(app):
    app.router.add_get(PREFIX + "/resources/images/{scale}/desktop/watermark_logo.png", _watermark)
    app.router.add_get(PREFIX + "/shortcut_icons/{name}", _icon)
    vsim.add_control_route(app, "POST", "desktop/files", _ctl_files)
    vsim.add_control_route(app, "POST", "desktop/session", _ctl_session)
    vsim.add_control_route(app, "POST", "desktop/cms", _ctl_cms)
