"""The audio output of cameras, IP speakers and speaker groups: the occupancy check before the
client talks, pattern play started and stopped on a device, and a camera's two-way audio
settings. The talk upload itself ("AudioOut" "SetupChannel") is audio_upload.py's.

Calls:
    BORV.Vantory.AudioOut v2 "CheckOccupied"   devId, devType -> {"isOccupied": bool}; a
                 switched-on occupied device answers true, a switched-on refusal error 402
    BORV.Vantory.AudioOut v2 "FileStart"       devId, devType, patternId (camera or speaker)
    BORV.Vantory.AudioOut v2 "SendFileData"    devId (the group item's speaker id), devType 512,
                                               patternId (a speaker group of a recording server)
    BORV.Vantory.AudioOut v2 "Stop", "StopSendFileData"   devId, devType
        A start for devType 512 whose speaker (by id or id on its recording server, in the
        source list's speakers) is missing or in status 1, 2, 9, 10 or 11 fails with error 402:
        the statuses change through sources.py's change control ("kind": "speaker"), which
        also pushes "ipSpeakerUpdate". Every call is recorded with its parameters.
    BORV.Vantory.AudioOut v1 "EnumSetting"     camId -> the camera's gain settings, by the
                 camera's mode: "list" (gainList of three, total 3), "range" (gainRangeMin 0,
                 gainRangeMax 100, unit "dB"), "none" (neither) or "malformed" (members of the
                 wrong types); unknown cameras take "list"
    BORV.Vantory.AudioOut v1 "SaveSetting"     camId, keepSetting, outputGain (optional) ->
                 stored and recorded; a switched-on camera refuses with error 400

Fixture: none; every camera starts in mode "list", keepSetting false, outputGain "Medium".

Test control (test mode only):
    POST /__sim/audio_out/switch {"occupied": [devId...], "refuse": [devId...],
                                  "modes": {"<camId>": "list|range|none|malformed"},
                                  "settings": {"<camId>": {...members}}, "save_fail": [camId...]}
    GET  /__sim/audio_out/calls  {"calls": [{"method", "params", "crvId"}...] in order,
                                  "playing": [{"devId", "devType"}...], "saved": {...}}
"""

import json

from aiohttp import web

import vsim

KEY = "audio_out"
API = "BORV.Vantory.AudioOut"
ABNORMAL = {1, 2, 9, 10, 11}
GAINS = [{"gain": "Low"}, {"gain": "Medium"}, {"gain": "High"}]


def _data(state) -> dict:
    data = state.get(KEY)
    if data is None:
        data = {"calls": [], "playing": [], "occupied": [], "refuse": [], "modes": {}, "settings": {},
                "save_fail": [], "saved": {}}
        state[KEY] = data
    return data


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def _record(ctx, data, crv_id=0):
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    data["calls"].append({"method": ctx.method, "params": params, "crvId": crv_id})
    return params


def _speaker_ok(state, dev_id) -> bool:
    speakers = state.get("sources", {}).get("speakers", {}).get("ipSpeakers", [])
    for speaker in speakers:
        if dev_id in (speaker.get("id"), speaker.get("idOnRecServer")):
            return speaker.get("status", 0) not in ABNORMAL
    return False


@vsim.api(API, "CheckOccupied")
async def check_occupied(ctx):
    data = _data(ctx.state)
    params = _record(ctx, data)
    dev_id = _int(params.get("devId"))
    if dev_id is None or _int(params.get("devType")) is None:
        return ctx.fail(101)
    if dev_id in data["refuse"]:
        return ctx.fail(402)
    return ctx.ok({"isOccupied": dev_id in data["occupied"]})


async def _start(ctx):
    data = _data(ctx.state)
    params = _record(ctx, data)
    dev_id, dev_type = _int(params.get("devId")), _int(params.get("devType"))
    if dev_id is None or dev_type is None or _int(params.get("patternId")) is None:
        return ctx.fail(101)
    if dev_id in data["refuse"] or (dev_type == 512 and ctx.method == "FileStart" and
                                    not _speaker_ok(ctx.state, dev_id)):
        return ctx.fail(402)
    data["playing"].append({"devId": dev_id, "devType": dev_type})
    return ctx.ok()


async def _stop(ctx):
    data = _data(ctx.state)
    params = _record(ctx, data)
    dev_id, dev_type = _int(params.get("devId")), _int(params.get("devType"))
    data["playing"] = [p for p in data["playing"] if (p["devId"], p["devType"]) != (dev_id, dev_type)]
    return ctx.ok()


@vsim.api(API, "FileStart")
async def file_start(ctx):
    return await _start(ctx)


@vsim.api(API, "SendFileData")
async def send_file_data(ctx):
    return await _start(ctx)


@vsim.api(API, "Stop")
async def stop(ctx):
    return await _stop(ctx)


@vsim.api(API, "StopSendFileData")
async def stop_send_file_data(ctx):
    return await _stop(ctx)


def _settings(data, cam_id) -> dict:
    stored = {"keepSetting": False, "outputGain": "Medium"}
    stored.update(data["saved"].get(str(cam_id), {}))
    stored.update(data["settings"].get(str(cam_id), {}))
    mode = data["modes"].get(str(cam_id), "list")
    if mode == "malformed":
        return {"keepSetting": "no", "gainList": {}, "total": "3", "gainRangeMin": None,
                "gainRangeMax": 1, "outputGain": 5}
    reply = {"keepSetting": stored["keepSetting"], "gainList": [], "total": 0, "gainRangeMin": 0,
             "gainRangeMax": 0, "outputGain": stored["outputGain"]}
    if mode == "list":
        reply["gainList"] = GAINS
        reply["total"] = len(GAINS)
    elif mode == "range":
        reply["gainRangeMin"] = 0
        reply["gainRangeMax"] = 100
        reply["gainUnit"] = "dB"
    return reply


@vsim.api(API, "EnumSetting")
async def enum_setting(ctx):
    data = _data(ctx.state)
    params = _record(ctx, data)
    cam_id = _int(params.get("camId"))
    if cam_id is None:
        return ctx.fail(101)
    return ctx.ok(_settings(data, cam_id))


@vsim.api(API, "SaveSetting")
async def save_setting(ctx):
    data = _data(ctx.state)
    params = _record(ctx, data)
    cam_id = _int(params.get("camId"))
    keep = params.get("keepSetting")
    gain = params.get("outputGain")
    if cam_id is None or not isinstance(keep, bool) or (gain is not None and not isinstance(gain, str)):
        return ctx.fail(101)
    if cam_id in data["save_fail"]:
        return ctx.fail(400)
    saved = {"keepSetting": keep}
    if gain is not None:
        saved["outputGain"] = gain
    data["saved"].setdefault(str(cam_id), {}).update(saved)
    return ctx.ok()


async def _ctl_switch(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False, "error": "object expected"}, status=400)
    data = _data(request.app["vsim"].state)
    for name in ("occupied", "refuse", "save_fail"):
        if isinstance(body.get(name), list):
            data[name] = [v for v in body[name] if isinstance(v, int)]
    for name in ("modes", "settings"):
        if isinstance(body.get(name), dict):
            data[name].update(body[name])
    return web.json_response({"success": True})


async def _ctl_calls(request):
    data = _data(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "calls": data["calls"], "playing": data["playing"], "saved": data["saved"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "audio_out/switch", _ctl_switch)
    vsim.add_control_route(app, "GET", "audio_out/calls", _ctl_calls)
