"""Audio patterns: the list of a server's patterns, a pattern streamed for the client's own
speakers, and the action rules' alert audio sent to the signed-in client.

Fixture: data/audio_patterns.json, "servers": the patterns of each server by id ("0" the host,
"3" recording server 3): id, name, fmt (file-name extension), length (seconds), isDefault.

Calls:
    BORV.Vantory.AudioPattern v1 "List" -> {"total", "audioPattern": [{id, name, fmt, length,
                 isDefault}...]} of the host, or of a recording server through "BORV.Vantory.CMS"
                 "Redirect"
    BORV.Vantory.AudioPattern v1 "PlayPattern" fileName (JSON text, the name in quotes),
                 isDefault (1 or 0), id -> multipart/x-mixed-replace (boundary "vtryaudio"): the
                 stored file, its header (58 bytes of 0x00 for a built-in pattern, 44 for an
                 uploaded one) and then the sound, a 500 Hz mu-law tone of 2-channel 8000 Hz
                 frames, 16000 bytes a second, for the pattern's length (or the test's
                 "sound_ms"), in parts of "part_bytes" (1600) bytes, sent as fast as the client
                 reads; the answer ends after the sound. Directly, or through "BORV.Vantory.CMS"
                 "Redirect" with "isMFStream" true and the call as "webAPI". An unknown file name
                 or id answers error 101.
    BORV.Vantory.ActionRule v1 "SendData2Player" -> multipart/x-mixed-replace (boundary
                 "vtryalert") kept open: nothing is sent until a test sends it.

Test control (test mode only):
    POST /__sim/audio_pattern/set {"sound_ms": n, "part_bytes": n, "fail": n}
                 the next n PlayPattern requests answer HTTP 503; null keeps a value
    GET  /__sim/audio_pattern/plays   {"plays": [{"crvId", "fileName", "isDefault", "id",
                 "raw_query"}...], "sound_bytes": bytes of sound sent to the last one}
    POST /__sim/audio_pattern/alert {"tone_ms": n} | {"flush": true} | {"flush_nul": true} |
                 {"empty": true} | {"drop": true} | {"part_bytes": n}
                 sends to every open alert stream a tone part (2-channel 8000 Hz, 16 bytes a ms),
                 the flush marker "VTRYWebClientAO" (with a NUL when flush_nul), an empty part, a
                 part head announcing part_bytes bytes followed by that many bytes, or drops them
    GET  /__sim/audio_pattern/alerts  {"open", "opened", "parts"}
"""

import asyncio
import json
import math

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import webapi_path

KEY = "audio_pattern_rt"
PATTERN_BOUNDARY = "vtryaudio"
ALERT_BOUNDARY = "vtryalert"
BYTES_PER_SECOND = 16000
DEFAULT_HEADER = 58
UPLOADED_HEADER = 44
MARKER = b"VTRYWebClientAO"
_ALERT_STREAMS = {}


def _linear_to_ulaw(sample: int) -> int:
    bias, clip = 0x84, 32635
    sign = 0x80 if sample < 0 else 0
    if sample < 0:
        sample = -sample
    sample = min(sample, clip) + bias
    exponent = 7
    mask = 0x4000
    while exponent > 0 and not sample & mask:
        exponent -= 1
        mask >>= 1
    mantissa = (sample >> (exponent + 3)) & 0x0F
    return ~(sign | (exponent << 4) | mantissa) & 0xFF


def tone(nbytes: int) -> bytes:
    """A 500 Hz tone as mu-law bytes, two equal channels per 8000 Hz frame."""
    out = bytearray()
    for frame in range((nbytes + 1) // 2):
        code = _linear_to_ulaw(int(8000 * math.sin(2 * math.pi * 500 * frame / 8000)))
        out += bytes((code, code))
    return bytes(out[:nbytes])


def _rt(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"sound_ms": None, "part_bytes": 1600, "fail": 0, "plays": [], "sound_bytes": 0,
                "opened": 0, "parts": 0}
        state[KEY] = data
    return data


def _patterns(state, crv_id: int) -> list:
    return state["audio_patterns"]["servers"].get(str(crv_id), [])


def _list_reply(state, crv_id: int) -> dict:
    patterns = _patterns(state, crv_id)
    return {"success": True, "data": {"total": len(patterns), "audioPattern": patterns}}


@vsim.api("BORV.Vantory.AudioPattern", "List")
async def list_patterns(ctx):
    return _list_reply(ctx.state, 0)


def _redirected_list(state, crv_id, call):
    if call.get("api") != "BORV.Vantory.AudioPattern" or call.get("method") != "List":
        return None
    return _list_reply(state, crv_id)


webapi_path.REC_SERVER_CALLS.append(_redirected_list)


def _find(state, crv_id, call):
    name, pattern_id, is_default = call.get("fileName"), call.get("id"), call.get("isDefault")
    for pattern in _patterns(state, crv_id):
        if pattern["id"] == pattern_id and name == pattern["name"] + pattern["fmt"] and \
                int(bool(pattern["isDefault"])) == is_default:
            return pattern
    return None


async def _play(ctx, crv_id: int, call: dict):
    rt = _rt(ctx.state)
    rt["plays"].append({"crvId": crv_id, "fileName": call.get("fileName"), "isDefault": call.get("isDefault"),
                        "id": call.get("id"), "raw_query": ctx.request.rel_url.raw_query_string})
    if rt["fail"] > 0:
        rt["fail"] -= 1
        return web.Response(status=503, text="refused by the test")
    pattern = _find(ctx.state, crv_id, call)
    if pattern is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    sound_ms = rt["sound_ms"] if rt["sound_ms"] is not None else pattern["length"] * 1000
    sound = tone(sound_ms * BYTES_PER_SECOND // 1000)
    body = bytes(DEFAULT_HEADER if pattern["isDefault"] else UPLOADED_HEADER) + sound
    response = web.StreamResponse(
        headers={"Content-Type": f"multipart/x-mixed-replace; boundary={PATTERN_BOUNDARY}"})
    await response.prepare(ctx.request)
    step = max(1, rt["part_bytes"])
    rt["sound_bytes"] = 0
    try:
        for offset in range(0, len(body), step):
            part = body[offset:offset + step]
            head = (f"--{PATTERN_BOUNDARY}\r\nContent-Type: audio/basic\r\n"
                    f"Content-Length: {len(part)}\r\n\r\n").encode()
            await response.write(head + part + b"\r\n")
            rt["sound_bytes"] = max(0, offset + len(part) - (len(body) - len(sound)))
        await response.write(f"--{PATTERN_BOUNDARY}--\r\n".encode())
    except (ConnectionError, RuntimeError):
        pass
    response.force_close()
    return response


@vsim.api("BORV.Vantory.AudioPattern", "PlayPattern")
async def play_pattern(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    call = {"fileName": ctx.param("fileName"), "isDefault": ctx.param("isDefault"), "id": ctx.param("id")}
    return await _play(ctx, 0, call)


async def _redirected_play(ctx, crv_id, call):
    if call.get("api") != "BORV.Vantory.AudioPattern" or call.get("method") != "PlayPattern":
        return None
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    return await _play(ctx, crv_id, call)


webapi_path.REC_SERVER_STREAMS.append(_redirected_play)


@vsim.api("BORV.Vantory.ActionRule", "SendData2Player")
async def send_data_to_player(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    rt = _rt(ctx.state)
    response = web.StreamResponse(
        headers={"Content-Type": f"multipart/x-mixed-replace; boundary={ALERT_BOUNDARY}"})
    await response.prepare(ctx.request)
    rt["opened"] += 1
    done = asyncio.Event()
    _ALERT_STREAMS[response] = done
    try:
        # Until a test drops it or the client goes away.
        while not done.is_set():
            transport = ctx.request.transport
            if transport is None or transport.is_closing():
                break
            try:
                await asyncio.wait_for(done.wait(), 0.05)
            except asyncio.TimeoutError:
                pass
    finally:
        _ALERT_STREAMS.pop(response, None)
    if ctx.request.transport is not None:
        ctx.request.transport.abort()
    return response


async def _send_part(response, body: bytes, announced=None):
    length = len(body) if announced is None else announced
    head = (f"--{ALERT_BOUNDARY}\r\nContent-Type: audio/basic\r\nContent-Length: {length}\r\n\r\n").encode()
    await response.write(head + body + b"\r\n")


async def _ctl_alert(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    rt = _rt(request.app["vsim"].state)
    sent = 0
    for response, done in list(_ALERT_STREAMS.items()):
        try:
            if body.get("drop"):
                done.set()
            elif body.get("flush"):
                await _send_part(response, MARKER)
            elif body.get("flush_nul"):
                await _send_part(response, MARKER + b"\0")
            elif body.get("empty"):
                await _send_part(response, b"")
            elif isinstance(body.get("part_bytes"), int):
                await _send_part(response, b"", announced=body["part_bytes"])
            elif isinstance(body.get("tone_ms"), int):
                await _send_part(response, tone(body["tone_ms"] * BYTES_PER_SECOND // 1000))
            else:
                continue
            sent += 1
        except (ConnectionError, RuntimeError):
            done.set()
    rt["parts"] += sent
    return web.json_response({"success": True, "data": {"sent": sent}})


async def _ctl_alerts(request):
    rt = _rt(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "open": len(_ALERT_STREAMS), "opened": rt["opened"], "parts": rt["parts"]}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    rt = _rt(request.app["vsim"].state)
    for name in ("sound_ms", "part_bytes", "fail"):
        if name in body and (body[name] is None or isinstance(body[name], int)):
            if body[name] is not None or name == "sound_ms":
                rt[name] = body[name]
    return web.json_response({"success": True})


async def _ctl_plays(request):
    rt = _rt(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"plays": rt["plays"], "sound_bytes": rt["sound_bytes"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "audio_pattern/set", _ctl_set)
    vsim.add_control_route(app, "GET", "audio_pattern/plays", _ctl_plays)
    vsim.add_control_route(app, "POST", "audio_pattern/alert", _ctl_alert)
    vsim.add_control_route(app, "GET", "audio_pattern/alerts", _ctl_alerts)
