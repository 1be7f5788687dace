"""Endless microphone uploads: the talk channel of a camera or IP speaker, the recording of a new
audio pattern, and both through the central-management redirect.

The client POSTs a multipart/form-data body that never ends (Content-Length 4294967296): one
part head ("Content-Disposition: form-data; name="file1"; filename="fake.txt"") and then G.711
mu-law bytes, 2 per 8000 Hz stereo frame, for as long as the operator talks. A sink keeps every
byte it receives, until the client closes the connection; no answer is ever read.

Calls (api and method in the query, a signed-in session cookie "id"):
    BORV.Vantory.AudioOut "SetupChannel"        devId, devType, msgQueueKey, isLiveview
    BORV.Vantory.AudioPattern "SetupRecChannel" time
    BORV.Vantory.CMS "RedirectUpload"           crvId, isUpload=true, webAPI = one of the two
                                                calls above as a JSON object; the part head
                                                is followed by one more CR LF, dropped here

Test control (test mode only):
    GET  /__sim/audio/uploads   {"uploads": [...]}, in order of arrival, each
                 {"api", "method", "params" (of the sink's call; the inner call for a
                 redirect), "redirect" (the redirect's parameters without webAPI, or null),
                 "query_string", "content_type", "part_head", "extra_crlf",
                 "size" (audio bytes), "data_base64" (the mu-law bytes), "pcm_base64" (those
                 bytes decoded to 16-bit little-endian PCM), "open" (still receiving),
                 "first_ms", "last_ms" (wall clock of the first and last audio byte),
                 "closed_by_switch"}
    POST /__sim/audio/switch {"close_after": n}  the next upload is cut (connection reset)
                 after n audio bytes
"""

import base64
import json
import struct
import time

from aiohttp import web

import vsim
from vsim import errors

KEY = "audio_upload"
HEAD_LIMIT = 4096
SINKS = {("BORV.Vantory.AudioOut", "SetupChannel"), ("BORV.Vantory.AudioPattern", "SetupRecChannel")}


def _ulaw_table():
    table = []
    for code in range(256):
        u = ~code & 0xFF
        t = (((u & 0x0F) << 3) + 0x84) << ((u & 0x70) >> 4)
        table.append(0x84 - t if u & 0x80 else t - 0x84)
    return table


ULAW = _ulaw_table()


def _data(sim) -> dict:
    data = sim.state.get(KEY)
    if data is None:
        data = {"uploads": [], "switch": {}}
        sim.state[KEY] = data
    return data


def _now_ms() -> int:
    return int(time.time() * 1000)


def _public(record: dict) -> dict:
    out = {k: v for k, v in record.items() if k != "audio"}
    audio = bytes(record["audio"])
    out["size"] = len(audio)
    out["data_base64"] = base64.b64encode(audio).decode("ascii")
    pcm = struct.pack(f"<{len(audio)}h", *(ULAW[b] for b in audio))
    out["pcm_base64"] = base64.b64encode(pcm).decode("ascii")
    return out


async def _sink(ctx, api: str, method: str, params: dict, redirect) -> web.StreamResponse:
    request = ctx.request
    data = _data(ctx.sim)
    record = {
        "api": api, "method": method, "params": params, "redirect": redirect,
        "query_string": request.rel_url.raw_query_string,
        "content_type": request.headers.get("Content-Type", ""),
        "part_head": None, "extra_crlf": False, "open": True,
        "first_ms": None, "last_ms": None, "closed_by_switch": False,
        "audio": bytearray(),
    }
    data["uploads"].append(record)
    close_after = data["switch"].pop("close_after", None)
    head = b""
    try:
        while True:
            chunk = await request.content.readany()
            if not chunk:
                break
            if record["part_head"] is None:
                head += chunk
                end = head.find(b"\r\n\r\n")
                if end < 0:
                    if len(head) > HEAD_LIMIT:
                        break
                    continue
                record["part_head"] = head[:end].decode("latin-1")
                chunk = head[end + 4:]
                if redirect is not None and chunk[:2] == b"\r\n":
                    record["extra_crlf"] = True
                    chunk = chunk[2:]
            if not chunk:
                continue
            if close_after is not None:
                chunk = chunk[:max(0, close_after - len(record["audio"]))]
            if chunk:
                record["last_ms"] = _now_ms()
                if record["first_ms"] is None:
                    record["first_ms"] = record["last_ms"]
                record["audio"] += chunk
            if close_after is not None and len(record["audio"]) >= close_after:
                record["closed_by_switch"] = True
                if request.transport is not None:
                    request.transport.abort()
                break
    except Exception:  # the client went away in the middle of the body
        pass
    finally:
        record["open"] = False
    return web.Response(status=200, text="")


@vsim.api("BORV.Vantory.AudioOut", "SetupChannel", streamed_body=True)
async def setup_channel(ctx):
    return await _sink(ctx, ctx.api, ctx.method, ctx.params, None)


@vsim.api("BORV.Vantory.AudioPattern", "SetupRecChannel", streamed_body=True)
async def setup_rec_channel(ctx):
    return await _sink(ctx, ctx.api, ctx.method, ctx.params, None)


@vsim.api("BORV.Vantory.CMS", "RedirectUpload", streamed_body=True)
async def redirect_upload(ctx):
    inner = ctx.param("webAPI")
    if not isinstance(inner, dict) or (inner.get("api"), inner.get("method")) not in SINKS:
        return ctx.fail(errors.METHOD_NOT_FOUND)
    if ctx.param("isUpload") is not True or not isinstance(ctx.param("crvId"), int):
        return ctx.fail(errors.INVALID_PARAMETER)
    redirect = {k: v for k, v in ctx.params.items() if k != "webAPI"}
    params = {k: v for k, v in inner.items() if k not in ("api", "method", "version")}
    params["version"] = inner.get("version")
    return await _sink(ctx, inner["api"], inner["method"], params, redirect)


async def _ctl_uploads(request):
    data = _data(request.app["vsim"])
    return web.json_response({"success": True,
                              "data": {"uploads": [_public(r) for r in data["uploads"]]}})


async def _ctl_switch(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    _data(request.app["vsim"])["switch"].update(body)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "audio/uploads", _ctl_uploads)
    vsim.add_control_route(app, "POST", "audio/switch", _ctl_switch)
