"""BORV.Vantory.PersonalSettings.Image: the per-user desktop document the client saves (the
windows to reopen at the next sign-in, the desktop and taskbar settings) and the wallpaper.

No fixture: a user's document starts empty and is kept with the user record ("personalSettings")
until reset (with --user-settings-file, in that file too, so that the next run of the simulator
signs the user in to the document saved last, and a reset brings that back); the sign-in data ("InitData", handlers/stores.py) hand it back as "UserSettings".
Save merges the members of {"data": {...}} into it, member by member; the whole document
(the client's preference save) is merged the same way. Reset empties it. The client type must be 7 (the desktop
client). GetWallpaper answers a small PNG whose colour depends on "type", or, given "path" (the
UTF-8 bytes of an image file of data/file_manager.json as hexadecimal digits), on that path
(error 408 for another path).

Test switches (test mode only):
- POST /__sim/personal/settings {"account", "settings"}: sets a user's document;
  {"account"} alone answers it.
- POST /__sim/personal/fail {"save": bool, "reset": bool}: makes every Save (error 117) or Reset
  (error 117) fail, or succeed again; a switch left out keeps its value.
"""

import json
import struct
import zlib

from aiohttp import web

import vsim
from vsim import errors

SAVE_FAILED = 117


def settings_of(user):
    """The user's desktop document (an empty object at a first sign-in)."""
    return user.setdefault("personalSettings", {})


def _switches(state):
    if "_personal_settings" not in state:
        state["_personal_settings"] = {}
    switches = state["_personal_settings"]
    switches.setdefault("fail_save", False)
    switches.setdefault("fail_reset", False)
    return switches


@vsim.api("BORV.Vantory.PersonalSettings.Image", "Save")
async def save(ctx):
    data = ctx.param("data")
    if ctx.param("clientType") != 7 or not isinstance(data, dict):
        return ctx.fail(errors.INVALID_PARAMETER)
    if _switches(ctx.state)["fail_save"]:
        return ctx.fail(SAVE_FAILED)
    settings_of(ctx.user).update(data)
    ctx.state.keep_user_settings()
    return ctx.ok()


@vsim.api("BORV.Vantory.PersonalSettings.Image", "Reset")
async def reset(ctx):
    if _switches(ctx.state)["fail_reset"]:
        return ctx.fail(SAVE_FAILED)
    ctx.user["personalSettings"] = {}
    ctx.state.keep_user_settings()
    return ctx.ok()


def _png(rgb, width=4, height=2):
    row = b"\x00" + bytes(rgb) * width
    raw = row * height

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def _hex_path(value):
    """The path of a "path" parameter: its UTF-8 bytes as hexadecimal digits; None when it is not."""
    if not isinstance(value, str):
        return None
    try:
        return bytes.fromhex(value).decode("utf-8")
    except ValueError:
        return None


@vsim.api("BORV.Vantory.PersonalSettings.Image", "GetWallpaper")
async def get_wallpaper(ctx):
    kind = ctx.param("type")
    path = _hex_path(ctx.param("path"))
    if path is not None:
        # An image file of a shared folder, chosen as wallpaper.
        _switches(ctx.state).setdefault("wallpaper_paths", []).append(path)
        if path not in ctx.state["file_manager"].get("files", []):
            return ctx.fail(408)
        kind = path
    elif not isinstance(kind, str) or not kind:
        return ctx.fail(errors.INVALID_PARAMETER)
    seed = zlib.crc32(kind.encode("utf-8"))
    return web.Response(body=_png((seed & 0xff, (seed >> 8) & 0xff, (seed >> 16) & 0xff)),
                        content_type="image/png")


async def _read_json(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        return None
    return body if isinstance(body, dict) else None


async def _ctl_settings(request):
    body = await _read_json(request)
    state = request.app["vsim"].state
    user = state.user(body.get("account", "")) if body else None
    if user is None:
        return web.json_response({"success": False}, status=400)
    if "settings" in body:
        if not isinstance(body["settings"], dict):
            return web.json_response({"success": False}, status=400)
        user["personalSettings"] = body["settings"]
    return web.json_response({"success": True, "data": settings_of(user)})


async def _ctl_fail(request):
    body = await _read_json(request)
    switches = {"save": "fail_save", "reset": "fail_reset"}
    if body is None or not body or any(k not in switches or not isinstance(v, bool) for k, v in body.items()):
        return web.json_response({"success": False}, status=400)
    for key, value in body.items():
        _switches(request.app["vsim"].state)[switches[key]] = value
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "personal/settings", _ctl_settings)
    vsim.add_control_route(app, "POST", "personal/fail", _ctl_fail)
