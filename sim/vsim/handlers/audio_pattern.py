"""Audio patterns: a store of each server's patterns (list, upload, save, delete, and the
cancel of the temporary sounds an editor leaves), a pattern streamed for the client's own
speakers, and the action rules' alert audio sent to the signed-in client.

Fixture: data/audio_patterns.json, "servers": the patterns of each server by id ("0" the host,
"3" recording server 3): id, name, fmt (file-name extension), length (seconds), isDefault, and
desc (the built-in ones end in their number). The store starts from it at every reset.

Calls (each of a server's calls directly for the host, or through "BORV.Vantory.CMS"
"Redirect" for a recording server; Upload and Cancel are the host's only):
    BORV.Vantory.AudioPattern v1 "List" -> {"total", "audioPattern": [{id, name, desc, fmt,
                 length, isDefault}...]}; with "list_mismatch" set, "total" is one more than
                 the array holds
    BORV.Vantory.AudioPattern v1 "Upload" multipart part "audioPattern" (a file) ->
                 {"fileName": a temporary name, "length": seconds}; a file name whose extension
                 is not .mp3 or .wav (any case), or an empty file, answers error 101
    BORV.Vantory.AudioPattern v1 "Set" id (-1 new), name, desc, fileName, length, fileSrc (0
                 the stored sound, 1 the upload "tmpFileName", 2 the recording made at
                 "startRecTime", which the upload sink of handlers/audio_upload.py received),
                 -> {"id"}; refused with 101: a name empty, longer than 32 characters or equal
                 to another user pattern's (letter case counts), a built-in or unknown id, an
                 unknown upload or recording. The used temporary sound leaves the store.
    BORV.Vantory.AudioPattern v1 "Delete" idList ("3,7") -> {}; a built-in id answers 101
    BORV.Vantory.AudioPattern v1 "Cancel" dstCrvId, uploadFileName and/or startRecTime ->
                 {}; discards that upload and that recording
    BORV.Vantory.AudioPattern v1 "PlayPattern" fileName (JSON text, the name in quotes),
                 isDefault (1 or 0), id -> multipart/x-mixed-replace (boundary "vtryaudio"): the
                 stored file, its header (58 bytes of 0x00 for a built-in pattern, 44 for an
                 uploaded one) and then the sound, a 500 Hz mu-law tone of 2-channel 8000 Hz
                 frames, 16000 bytes a second, for the pattern's length (or the test's
                 "sound_ms"), in parts of "part_bytes" (1600) bytes, sent as fast as the client
                 reads; the answer ends after the sound. A user pattern is found by id (its file
                 name sent empty or as stored); a temporary upload and a recording by their
                 file names (id 0). Directly, or through "BORV.Vantory.CMS" "Redirect" with
                 "isMFStream" true and the call as "webAPI". An unknown file name or id
                 answers error 101.
    BORV.Vantory.ActionRule v1 "SendData2Player" -> multipart/x-mixed-replace (boundary
                 "vtryalert") kept open: nothing is sent until a test sends it.
Failures of any of these calls come from scripts (/__sim/script).

Test control (test mode only):
    POST /__sim/audio_pattern/set {"sound_ms": n, "part_bytes": n, "fail": n, "list_mismatch": n}
                 the next n PlayPattern requests answer HTTP 503; the next n List replies are
                 inconsistent; null keeps a value
    GET  /__sim/audio_pattern/plays   {"plays": [{"crvId", "fileName", "isDefault", "id",
                 "raw_query"}...], "sound_bytes": bytes of sound sent to the last one}
    GET  /__sim/audio_pattern/store   {"patterns": {crvId: [...]}, "uploads": {name: {"filename",
                 "content_type", "size", "length"}} (temporary, not yet used or discarded),
                 "recordings": [start times known and not discarded], "sets": [params...],
                 "deletes": [{"crvId", "idList"}...], "cancels": [{"dstCrvId",
                 "uploadFileName", "startRecTime", "discarded": {"upload", "recording"}}...]}
    POST /__sim/audio_pattern/alert {"tone_ms": n} | {"flush": true} | {"flush_nul": true} |
                 {"empty": true} | {"drop": true} | {"part_bytes": n}
                 sends to every open alert stream a tone part (2-channel 8000 Hz, 16 bytes a ms),
                 the flush marker "VTRYWebClientAO" (with a NUL when flush_nul), an empty part, a
                 part head announcing part_bytes bytes followed by that many bytes, or drops them
    GET  /__sim/audio_pattern/alerts  {"open", "opened", "parts"}
"""

import asyncio
import base64
import json
import math
import struct

from aiohttp import web

import vsim
from vsim import errors
from vsim.failures import ControlError, Failures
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
        # "fail": the plays refused with HTTP 503 (the code it keeps).
        data = {"sound_ms": None, "part_bytes": 1600, "fail": Failures(503, ("PlayPattern",)), "plays": [],
                "sound_bytes": 0,
                "opened": 0, "parts": 0, "list_mismatch": 0, "uploads": {}, "next_upload": 1,
                "discarded_recs": [], "used_recs": [], "sets": [], "deletes": [], "cancels": [],
                "next_id": 1000}
        state[KEY] = data
    return data


def _patterns(state, crv_id: int) -> list:
    return state["audio_patterns"]["servers"].setdefault(str(crv_id), [])


def _fail(code=errors.INVALID_PARAMETER) -> dict:
    return {"success": False, "error": {"code": code}}


def _list_reply(state, crv_id: int) -> dict:
    rt = _rt(state)
    patterns = _patterns(state, crv_id)
    total = len(patterns)
    if rt["list_mismatch"] > 0:
        rt["list_mismatch"] -= 1
        total += 1
    return {"success": True, "data": {"total": total, "audioPattern": patterns}}


NAME_LIMIT = 32
FORMATS = (".mp3", ".wav")
REC_SUFFIX = "vtry_audio_rec_file.pcm"
MP3_BYTES_PER_SECOND = 16000  # 128 kbit/s


def _wav_seconds(data: bytes):
    """Seconds of a RIFF WAVE file from its fmt and data chunks; None when it is not one."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    at, byte_rate = 12, 0
    while at + 8 <= len(data):
        kind, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        if kind == b"fmt " and size >= 12:
            byte_rate = struct.unpack("<I", data[at + 16:at + 20])[0]
        elif kind == b"data":
            size = min(size, len(data) - at - 8)
            return size // byte_rate if byte_rate else None
        at += 8 + size + (size & 1)
    return None


def _recordings(state) -> dict:
    """Start time -> bytes received, of the pattern recordings the upload sink took."""
    out = {}
    for record in state.get("audio_upload", {}).get("uploads", []):
        if record.get("method") != "SetupRecChannel":
            continue
        start = record.get("params", {}).get("time")
        if isinstance(start, str) and start.lstrip("-").isdigit():
            start = int(start)
        if isinstance(start, int) and not isinstance(start, bool):
            out[start] = len(record.get("audio", b""))
    return out


def _live_recordings(state) -> dict:
    rt = _rt(state)
    return {t: n for t, n in _recordings(state).items()
            if t not in rt["discarded_recs"] and t not in rt["used_recs"]}


def _int(value):
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and value.strip().lstrip("-").isdigit():
        return int(value)
    return None


def _upload(ctx) -> dict:
    rt = _rt(ctx.state)
    part = ctx.param("audioPattern")
    if not isinstance(part, dict):
        return _fail()
    name = part.get("filename") or ""
    dot = name.rfind(".")
    ext = name[dot:].lower() if dot >= 0 else ""
    data = base64.b64decode(part.get("data_base64", ""))
    if ext not in FORMATS or not data:
        return _fail()
    seconds = _wav_seconds(data) if ext == ".wav" else len(data) // MP3_BYTES_PER_SECOND
    if seconds is None:
        return _fail()
    temp = f"vtry_upload_{rt['next_upload']}{ext}"
    rt["next_upload"] += 1
    rt["uploads"][temp] = {"filename": name, "content_type": part.get("content_type"),
                           "size": len(data), "length": max(1, seconds)}
    return {"success": True, "data": {"fileName": temp, "length": max(1, seconds)}}


def _set(state, crv_id: int, params: dict) -> dict:
    rt = _rt(state)
    rt["sets"].append(dict({k: v for k, v in params.items() if k not in ("api", "method", "version")},
                           crvId=crv_id))
    patterns = _patterns(state, crv_id)
    pattern_id, source = _int(params.get("id")), _int(params.get("fileSrc"))
    name, desc = params.get("name"), params.get("desc", "")
    if isinstance(name, (int, float)) and not isinstance(name, bool):
        name = str(name)  # a name of digits arrives decoded as a number
    if isinstance(desc, (int, float)) and not isinstance(desc, bool):
        desc = str(desc)
    if not isinstance(name, str) or not name or len(name) > NAME_LIMIT or not isinstance(desc, str) or \
            len(desc) > NAME_LIMIT or pattern_id is None or source not in (0, 1, 2):
        return _fail()
    target = None
    if pattern_id != -1:
        target = next((p for p in patterns if p["id"] == pattern_id), None)
        if target is None or target["isDefault"]:
            return _fail()
    elif source == 0:
        return _fail()
    if any(not p["isDefault"] and p["name"] == name and p is not target for p in patterns):
        return _fail()
    fmt, length = None, None
    if source == 1:
        temp = params.get("tmpFileName")
        upload = rt["uploads"].get(temp) if isinstance(temp, str) else None
        if upload is None:
            return _fail()
        fmt, length = temp[temp.rfind("."):], upload["length"]
        del rt["uploads"][temp]
    elif source == 2:
        start = _int(params.get("startRecTime"))
        recordings = _live_recordings(state)
        if start is None or start not in recordings:
            return _fail()
        rt["used_recs"].append(start)
        fmt, length = ".wav", max(1, _int(params.get("length")) or recordings[start] // BYTES_PER_SECOND)
    if target is None:
        target = {"id": rt["next_id"], "name": name, "desc": desc, "fmt": fmt, "length": length,
                  "isDefault": False}
        rt["next_id"] += 1
        patterns.append(target)
    else:
        target["name"], target["desc"] = name, desc
        if fmt is not None:
            target["fmt"], target["length"] = fmt, length
    return {"success": True, "data": {"id": target["id"]}}


def _delete(state, crv_id: int, params: dict) -> dict:
    rt = _rt(state)
    text = params.get("idList")
    rt["deletes"].append({"crvId": crv_id, "idList": text})
    if isinstance(text, int) and not isinstance(text, bool):
        text = str(text)
    if not isinstance(text, str):
        return _fail()
    ids = [_int(part) for part in text.split(",")]
    if not ids or None in ids:
        return _fail()
    patterns = _patterns(state, crv_id)
    if any(p["isDefault"] and p["id"] in ids for p in patterns):
        return _fail()
    patterns[:] = [p for p in patterns if p["id"] not in ids]
    return {"success": True, "data": {}}


def _cancel(state, params: dict) -> dict:
    rt = _rt(state)
    name, start = params.get("uploadFileName"), _int(params.get("startRecTime"))
    discarded = {"upload": False, "recording": False}
    if isinstance(name, str) and name in rt["uploads"]:
        del rt["uploads"][name]
        discarded["upload"] = True
    if start is not None and start in _live_recordings(state):
        rt["discarded_recs"].append(start)
        discarded["recording"] = True
    rt["cancels"].append({"dstCrvId": params.get("dstCrvId"), "uploadFileName": params.get("uploadFileName"),
                          "startRecTime": params.get("startRecTime"), "discarded": discarded})
    return {"success": True, "data": {}}


@vsim.api("BORV.Vantory.AudioPattern", "List")
async def list_patterns(ctx):
    return _list_reply(ctx.state, 0)


@vsim.api("BORV.Vantory.AudioPattern", "Upload")
async def upload_pattern(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    return _upload(ctx)


@vsim.api("BORV.Vantory.AudioPattern", "Set")
async def set_pattern(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    return _set(ctx.state, 0, ctx.params)


@vsim.api("BORV.Vantory.AudioPattern", "Delete")
async def delete_patterns(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    return _delete(ctx.state, 0, ctx.params)


@vsim.api("BORV.Vantory.AudioPattern", "Cancel")
async def cancel_uploads(ctx):
    if ctx.user is None:
        return ctx.fail(errors.SESSION_EXPIRED)
    return _cancel(ctx.state, ctx.params)


def _redirected_call(state, crv_id, call):
    if call.get("api") != "BORV.Vantory.AudioPattern":
        return None
    method = call.get("method")
    if method == "List":
        return _list_reply(state, crv_id)
    if method == "Set":
        return _set(state, crv_id, call)
    if method == "Delete":
        return _delete(state, crv_id, call)
    return None


webapi_path.REC_SERVER_CALLS.append(_redirected_call)


def _find(state, crv_id, call):
    name, pattern_id, is_default = call.get("fileName"), call.get("id"), call.get("isDefault")
    if isinstance(name, (int, float)) and not isinstance(name, bool):
        name = str(name)
    for pattern in _patterns(state, crv_id):
        if pattern["id"] != pattern_id or int(bool(pattern["isDefault"])) != is_default:
            continue
        if name == pattern["name"] + pattern["fmt"] or (not pattern["isDefault"] and name in ("", None)):
            return pattern
    if is_default == 0 and isinstance(name, str):
        rt = _rt(state)
        if name in rt["uploads"]:
            return {"length": rt["uploads"][name]["length"], "isDefault": False}
        if name.endswith(REC_SUFFIX) and name[:-len(REC_SUFFIX)].isdigit():
            size = _live_recordings(state).get(int(name[:-len(REC_SUFFIX)]))
            if size is not None:
                return {"length": max(1, size // BYTES_PER_SECOND), "isDefault": False}
    return None


async def _play(ctx, crv_id: int, call: dict):
    rt = _rt(ctx.state)
    rt["plays"].append({"crvId": crv_id, "fileName": call.get("fileName"), "isDefault": call.get("isDefault"),
                        "id": call.get("id"), "raw_query": ctx.request.rel_url.raw_query_string})
    status = rt["fail"].take("PlayPattern")
    if status is not None:
        return web.Response(status=status, text="refused by the test")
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
    for name in ("sound_ms", "part_bytes", "list_mismatch"):
        if name in body and (body[name] is None or isinstance(body[name], int)):
            if body[name] is not None or name == "sound_ms":
                rt[name] = body[name]
    if body.get("fail") is not None:
        try:
            rt["fail"].arm_count(body, "PlayPattern")
        except ControlError:
            return web.json_response({"success": False, "error": "a count of refusals expected"}, status=400)
    return web.json_response({"success": True})


async def _ctl_plays(request):
    rt = _rt(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"plays": rt["plays"], "sound_bytes": rt["sound_bytes"]}})


async def _ctl_store(request):
    state = request.app["vsim"].state
    rt = _rt(state)
    return web.json_response({"success": True, "data": {
        "patterns": state["audio_patterns"]["servers"], "uploads": rt["uploads"],
        "recordings": sorted(_live_recordings(state)), "sets": rt["sets"], "deletes": rt["deletes"],
        "cancels": rt["cancels"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "audio_pattern/set", _ctl_set)
    vsim.add_control_route(app, "GET", "audio_pattern/plays", _ctl_plays)
    vsim.add_control_route(app, "GET", "audio_pattern/store", _ctl_store)
    vsim.add_control_route(app, "POST", "audio_pattern/alert", _ctl_alert)
    vsim.add_control_route(app, "GET", "audio_pattern/alerts", _ctl_alerts)
