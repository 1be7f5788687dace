"""The user's own wallpaper images and the pictures of the wallpaper chooser:
BORV.Vantory.PersonalSettings.Image "List", "Get", "Upload" and "ClearAll" (v1), the built-in
wallpapers and their thumbnails as static files, BORV.Trovedock.Thumb "get" (v1) for image
files of the shared folders and BORV.Vantory.CameraCap "GetSnapshot" (v2) for a video file
taken as a user-defined camera. ("GetWallpaper" by hexadecimal path is in personal_settings.py.)

No fixture: a user's uploaded images are kept with the user record ("uploadedImages") until
"ClearAll". The built-in wallpapers are "defaultWallpaperCount" of data/server_info.json.

Upload is a multipart/form-data POST of "type" ("background") and "upload_image" (a file part);
it answers {"success": true, "data": {"path": the stored path}} and appends the image to the
list. List ({"type": "background"}) answers {"list": [{"path"}, ...]} in upload order; Get
("type", "is_thumbnail", "index" from 0) answers the uploaded bytes with their content type
(error 408 for an index out of range). Static wallpapers answer a PNG for 01 .. count (404
otherwise), "thumbnail_NN.jpg" a smaller one. Thumb "get" answers a PNG for an image file of
data/file_manager.json ("path" the folder path, quoted); GetSnapshot a PNG for any ".mp4"
"userDefinePath" ("file:" and the real path, quoted), recorded as it arrived. GetSnapshot with
"jsonResponse" true (the camera editor's device page) answers {"contentType": "image/png", "img":
the Base64 PNG} for an ".mp4" file as above or for a device (its colour from "ip" and "port"), or
{"contentType": "image/jpeg", "img": a Base64 JPEG} after the "snapshot_format" switch below; a
known camera ("camId" on the server of "crvId", at the address and port of its camera list
record) answers its own picture as a JPEG, the one its "GetSnapshot" shows (in the
"snapshot_size" the control set, else in the size of its default live profile); the
camera password travels only in the encrypted block (a plain "password" fails with error 120).

Test control (test mode only):
    GET /__sim/personal_images   {"uploads": every upload ({"account", "parts": part names in
                                  order, "type", "filename", "content_type", "size", "result"}),
                                  "snapshots": every GetSnapshot's real path, "thumbs": every
                                  Thumb path, "images": account -> its list of stored paths}
    POST /__sim/personal_images  {"fail_list": bool, "fail_upload": bool, "fail_clear": bool,
                                  "fail_snapshot": bool, "broken_snapshot": bool,
                                  "bad_base64": bool}
                                  failure switches (error 117 for list, clear and a JSON
                                  snapshot; an upload answers {"success": false}; a broken
                                  snapshot is Base64 of bytes that are no image, a bad Base64
                                  one "img" text that is no Base64); a switch left out keeps
                                  its value
    POST /__sim/personal_images  {"snapshot_format": "png" | "jpeg", "snapshot_size": [w, h]}
                                  the picture of later JSON snapshots of a camera (PNG of
                                  64x36 at reset; a JPEG is made by ffmpeg once per size)
"""

import base64
import json
import posixpath
import shutil
import struct
import subprocess
import zlib

from aiohttp import web

import vsim
from vsim import wire

API = "BORV.Vantory.PersonalSettings.Image"
ERR_FAILED = 117
ERR_NOT_FOUND = 408
STORE_FOLDER = "/var/packages/Vantory/target/@personal"
IMAGE_SUFFIXES = (".png", ".jpg", ".jpeg", ".gif", ".bmp")
DEFAULT_FOLDER = "/webman/3rdparty/Vantory/resources/images/1x/default_wallpaper/"


def _runtime(state) -> dict:
    if "_personal_images" not in state:
        state["_personal_images"] = {"uploads": [], "snapshots": [], "thumbs": [],
                                     "fail_list": False, "fail_upload": False, "fail_clear": False,
                                     "fail_snapshot": False, "broken_snapshot": False, "bad_base64": False,
                                     "snapshot_format": "png", "snapshot_size": [64, 36]}
    return state["_personal_images"]


def _images(user) -> list:
    return user.setdefault("uploadedImages", [])


def png(seed_text, width=8, height=6):
    seed = zlib.crc32(seed_text.encode("utf-8"))
    rgb = bytes(((seed & 0xff), (seed >> 8) & 0xff, (seed >> 16) & 0xff))
    raw = (b"\x00" + rgb * width) * height

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def _png_response(seed_text, width=8, height=6):
    return web.Response(body=png(seed_text, width, height), content_type="image/png")


@vsim.api(API, "List")
async def list_images(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    if _runtime(ctx.state)["fail_list"]:
        return ctx.fail(ERR_FAILED)
    return ctx.ok({"list": [{"path": image["path"]} for image in _images(ctx.user)]})


@vsim.api(API, "Get")
async def get_image(ctx):
    images = _images(ctx.user)
    index = wire.int_value(ctx.param("index"))
    if ctx.version != 1 or ctx.param("type") != "background":
        return ctx.fail(104 if ctx.version != 1 else 101)
    if index is None or not 0 <= index < len(images):
        return ctx.fail(ERR_NOT_FOUND)
    image = images[index]
    return web.Response(body=base64.b64decode(image["data_base64"]),
                        content_type=image.get("content_type") or "application/octet-stream")


@vsim.api(API, "Upload")
async def upload(ctx):
    runtime = _runtime(ctx.state)
    body = await ctx.request.read()
    parts = list(wire.parse_multipart(body, ctx.request.headers.get("Content-Type", "")).keys())
    image = ctx.param("upload_image")
    record = {"account": ctx.user["name"], "parts": parts, "type": ctx.param("type")}
    if isinstance(image, dict):
        record.update(filename=image.get("filename"), content_type=image.get("content_type"),
                      size=image.get("size"))
    runtime["uploads"].append(record)

    def result(ok, data=None):
        record["result"] = ok
        return {"success": True, "data": data} if ok else {"success": False, "error": {"code": ERR_FAILED}}

    if ctx.version != 1 or runtime["fail_upload"] or ctx.param("type") != "background":
        return result(False)
    if not isinstance(image, dict) or not image.get("size"):
        return result(False)
    images = _images(ctx.user)
    name = posixpath.basename(str(image.get("filename") or "image"))
    path = f"{STORE_FOLDER}/{ctx.user['name']}/background/{len(images) + 1}_{name}"
    images.append({"path": path, "content_type": image.get("content_type"),
                   "data_base64": image.get("data_base64", "")})
    return result(True, {"path": path})


@vsim.api(API, "ClearAll")
async def clear_all(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    if _runtime(ctx.state)["fail_clear"]:
        return ctx.fail(ERR_FAILED)
    ctx.user["uploadedImages"] = []
    return ctx.ok()


def _quoted(value):
    """A parameter sent as a JSON string arrives decoded; a bare one as it came."""
    return value if isinstance(value, str) else None


@vsim.api("BORV.Trovedock.Thumb", "get")
async def thumb(ctx):
    path = _quoted(ctx.param("path"))
    _runtime(ctx.state)["thumbs"].append(path)
    files = ctx.state["file_manager"].get("files", [])
    if ctx.version != 1 or path not in files or not path.lower().endswith(IMAGE_SUFFIXES):
        return ctx.fail(ERR_NOT_FOUND)
    return _png_response(path, 16, 12)


def _known_camera(ctx):
    """The camera the device page's call names ("camId" on server "crvId") when the address and
    port it asks about are that camera's in the camera list, else None."""
    from vsim.handlers import camera_list, camera_media, sources  # they read this module's records
    cam_id, crv = wire.int_value(ctx.param("camId")), wire.int_value(ctx.param("crvId", 0)) or 0
    if cam_id is None:
        return None
    host_id = cam_id
    if crv:
        host_id = next((c["id"] for c in sources.all_cameras(ctx.state)
                        if c.get("ownerCrvId") == crv and c.get("camIdOnRecServer") == cam_id), None)
    listed = next((c for c in camera_list.cameras(ctx.state) if c["id"] == host_id), None)
    if listed is None or (listed.get("ownerCrvId") or 0) != crv:
        return None
    if str(listed.get("host", "")) != str(ctx.param("ip", "")) or str(listed.get("port", "")) != str(ctx.param("port", "")):
        return None
    return camera_media.camera(ctx.state, cam_id, crv)


async def _json_snapshot(ctx, real_path):
    """The device page's form: the picture as Base64 in the JSON reply."""
    runtime = _runtime(ctx.state)
    if ctx.param("password") is not None:
        return ctx.fail(120)
    if runtime["fail_snapshot"]:
        return ctx.fail(ERR_FAILED)
    if real_path is not None and not real_path.lower().endswith(".mp4"):
        return ctx.fail(ERR_NOT_FOUND)
    if runtime["bad_base64"]:
        return ctx.ok({"contentType": "image/png", "img": "%%not*base64%%"})
    seed = real_path if real_path is not None else "%s:%s" % (ctx.param("ip"), ctx.param("port"))
    content_type = "image/png"
    camera = _known_camera(ctx) if real_path is None and not runtime["broken_snapshot"] else None
    if runtime["broken_snapshot"]:
        data = b"no image at all"
    elif camera is not None:
        from vsim import mediacache
        recipe = camera.recipe(camera.default_profile)
        if runtime.get("snapshot_size_set"):
            recipe = dict(recipe, width=runtime["snapshot_size"][0], height=runtime["snapshot_size"][1])
        data = await mediacache.still(recipe)
        content_type = "image/jpeg"
    elif real_path is None and runtime["snapshot_format"] == "jpeg":
        width, height = runtime["snapshot_size"]
        data = colour_jpeg(sum(seed.encode()), width, height)
        content_type = "image/jpeg"
    else:
        width, height = runtime["snapshot_size"] if real_path is None else (64, 36)
        data = png(seed, width, height)
    return ctx.ok({"contentType": content_type, "img": base64.b64encode(data).decode("ascii")})


_JPEGS = {}


def colour_jpeg(seed: int, width=32, height=18) -> bytes:
    """A plain picture whose colour follows from the seed, as a JPEG (ffmpeg, once per colour and size)."""
    colour = ((seed * 67) % 256, (seed * 131 + 40) % 256, (seed * 29 + 90) % 256)
    key = colour + (width, height)
    if key not in _JPEGS:
        ffmpeg = shutil.which("ffmpeg") or "ffmpeg"
        out = subprocess.run([ffmpeg, "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                              "color=c=0x%02x%02x%02x:s=%dx%d:d=1" % (colour + (width, height)),
                              "-frames:v", "1", "-f", "image2pipe", "-vcodec", "mjpeg", "-"],
                             check=True, capture_output=True, timeout=30)
        _JPEGS[key] = out.stdout
    return _JPEGS[key]


@vsim.api("BORV.Vantory.CameraCap", "GetSnapshot")
async def snapshot(ctx):
    source = _quoted(ctx.param("userDefinePath"))
    real_path = source[len("file:"):] if source and source.startswith("file:") else None
    _runtime(ctx.state)["snapshots"].append(real_path)
    if ctx.param("jsonResponse") is True:
        return await _json_snapshot(ctx, real_path)
    if ctx.version != 2 or real_path is None or not real_path.lower().endswith(".mp4"):
        return ctx.fail(ERR_NOT_FOUND)
    return _png_response(real_path, 16, 9)


async def _default_wallpaper(request):
    name = request.match_info.get("name", "")
    count = request.app["vsim"].state["server_info"].get("defaultWallpaperCount", 0)
    thumbnail = name.startswith("thumbnail_")
    number = name[len("thumbnail_"):] if thumbnail else name
    if not number.endswith(".jpg") or not number[:-4].isdigit() or len(number[:-4]) != 2:
        raise web.HTTPNotFound()
    if not 1 <= int(number[:-4]) <= count:
        raise web.HTTPNotFound()
    return _png_response("wallpaper" + number, 12 if thumbnail else 64, 9 if thumbnail else 48)


async def _ctl_get(request):
    state = request.app["vsim"].state
    runtime = _runtime(state)
    images = {user["name"]: [image["path"] for image in user.get("uploadedImages", [])]
              for user in state["users"]["users"]}
    return web.json_response({"success": True, "data": {
        "uploads": runtime["uploads"], "snapshots": runtime["snapshots"], "thumbs": runtime["thumbs"],
        "images": images}})


async def _ctl_post(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    names = ("fail_list", "fail_upload", "fail_clear", "fail_snapshot", "broken_snapshot", "bad_base64")

    def valid(key, value):
        if key in names:
            return isinstance(value, bool)
        if key == "snapshot_format":
            return value in ("png", "jpeg")
        if key == "snapshot_size":
            return (isinstance(value, list) and len(value) == 2 and
                    all(isinstance(v, int) and 1 <= v <= 4096 for v in value))
        return False

    if not isinstance(body, dict) or not body or not all(valid(k, v) for k, v in body.items()):
        return web.json_response({"success": False}, status=400)
    runtime = _runtime(request.app["vsim"].state)
    runtime.update(body)
    if "snapshot_size" in body:
        runtime["snapshot_size_set"] = True
    return web.json_response({"success": True})


def routes(app):
    app.router.add_get(DEFAULT_FOLDER + "{name}", _default_wallpaper)
    vsim.add_control_route(app, "GET", "personal_images", _ctl_get)
    vsim.add_control_route(app, "POST", "personal_images", _ctl_post)
