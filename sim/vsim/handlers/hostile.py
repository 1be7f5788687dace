"""Hostile replies: a switch that makes the simulator answer as a broken or hostile server
would, so that a test can check that the client survives it (stays up, responsive and within
bounded memory, and keeps its session).

While it is on:
- the "data" of every successful web-API reply (JSON), and of every call's reply inside a
  compound reply, has its members replaced, member by member with the chance "mutate", by values
  of other types: strings for numbers, objects for lists, nulls, huge and negative numbers, deep
  nesting (seeded by "seed": reproducible);
- every "oversize_every"-th web-API call answers a body of "oversize_mb" MiB (one JSON list of
  zeros, streamed), and every "deep_every"-th call a reply nested "deep_levels" deep;
- every open push websocket gets a frame every "push_interval_ms": garbage text, binary frames,
  commands with data of the wrong types, deep nesting, and every "push_large_every"-th frame
  one of "push_large_mb" MiB.
Calls the sign-in depends on are left alone: the paths in "spare_paths" (sign-in, encryption
information, keep-alive, ping) and the APIs in "spare_apis" (server information with the
version check, dual authentication); the APIs in "whole_apis" (the first stage of the global
data load) get mutated data but never an oversized or deep body. A reset switches it off.

Test control (test mode only):
    POST /__sim/hostile {...}   switches on, with the members given replacing the defaults
                                ({"off": true} switches off)
    GET  /__sim/hostile         {"on", "mutated", "oversized", "deep", "push_frames", "push_large"}
"""

import asyncio
import json
import random

from aiohttp import web

import vsim
from vsim import wire
from vsim.handlers import push_channel

KEY = "hostile_switch"
COUNTS = ("mutated", "oversized", "deep", "push_frames", "push_large")
DEFAULTS = {
    "seed": 1,
    "mutate": 0.25,
    "oversize_every": 6,
    "oversize_mb": 100,
    "deep_every": 9,
    "deep_levels": 100000,
    "push_interval_ms": 250,
    "push_large_every": 8,
    "push_large_mb": 20,
    "spare_paths": ["/webapi/auth.cgi", "/webapi/encryption.cgi", "/webapi/entry.cgi",
                    "/webman/pingpong.cgi"],
    "spare_apis": ["BORV.Vantory.Info", "BORV.Vantory.DualAuth"],
    "whole_apis": ["BORV.Vantory.Preload"],
}
_HEAD = b'{"success":true,"data":['
_CHUNK = b"0," * (512 * 1024)  # 1 MiB
_TAIL = b"0]}"
TASK_KEY = "hostile_push_task"  # attribute of the Sim object


def _switch(sim):
    return sim.state.get(KEY)


def replacement(value, rnd: random.Random):
    """A value of another type than `value`."""
    choices = [
        None, "12" if not isinstance(value, str) else 12, {}, [], -1, 18446744073709551615,
        -9223372036854775808, 1e300, True, 2147483648, [value], {"id": value}, "",
        json.loads("[" * 200 + "]" * 200),
    ]
    return rnd.choice([c for c in choices if type(c) is not type(value)])


def mutate(value, rnd: random.Random, chance: float, depth: int = 0):
    """Replaces members (at any depth) of a list or object in place; returns how many."""
    if depth > 64:
        return 0
    count = 0
    keys = list(value.keys()) if isinstance(value, dict) else range(len(value)) if isinstance(value, list) else []
    for key in keys:
        if rnd.random() < chance:
            value[key] = replacement(value[key], rnd)
            count += 1
        else:
            count += mutate(value[key], rnd, chance, depth + 1)
    return count


async def _oversized(request, megabytes: int) -> web.StreamResponse:
    response = web.StreamResponse(headers={"Content-Type": "application/json"})
    response.content_length = len(_HEAD) + len(_CHUNK) * megabytes + len(_TAIL)
    await response.prepare(request)
    try:
        await response.write(_HEAD)
        for _ in range(megabytes):
            await response.write(_CHUNK)
        await response.write(_TAIL)
    except (ConnectionResetError, ConnectionError, asyncio.CancelledError):
        pass  # the client refused the rest
    return response


def _deep(levels: int) -> web.Response:
    body = b'{"success":true,"data":{"list":' + b"[" * levels + b"]" * levels + b"}}"
    return web.Response(body=body, content_type="application/json")


@web.middleware
async def _hostile_middleware(request, handler):
    switch = _switch(request.app["vsim"])
    api = request.query.get("api")
    if (switch is None or request.path.startswith("/__sim/") or request.path in switch["spare_paths"]
            or api in switch["spare_apis"]):
        return await handler(request)
    if request.path == wire.ENTRY_PATH and api and api not in switch["whole_apis"]:
        calls = switch.get("_calls", 0) + 1
        switch["_calls"] = calls
        if switch["oversize_every"] and calls % switch["oversize_every"] == 0:
            switch["oversized"] += 1
            return await _oversized(request, switch["oversize_mb"])
        if switch["deep_every"] and calls % switch["deep_every"] == 0:
            switch["deep"] += 1
            return _deep(switch["deep_levels"])
    response = await handler(request)
    if not isinstance(response, web.Response) or response.content_type != "application/json" or not response.body:
        return response
    try:
        reply = json.loads(response.body)
    except ValueError:
        return response
    if not isinstance(reply, dict) or reply.get("success") is not True or "data" not in reply:
        return response
    rnd = switch["_random"]
    if api == "BORV.Entry.Request":
        # A compound reply: the data of each call's own reply, as if each came alone (the calls
        # of the sign-in stay spared).
        results = reply["data"].get("result") if isinstance(reply["data"], dict) else None
        for result in results if isinstance(results, list) else []:
            if (isinstance(result, dict) and result.get("success") is True and "data" in result
                    and result.get("api") not in switch["spare_apis"]
                    and mutate(result["data"], rnd, switch["mutate"])):
                switch["mutated"] += 1
    elif mutate(reply["data"], rnd, switch["mutate"]):
        switch["mutated"] += 1
    mutated = web.Response(text=json.dumps(reply, separators=(",", ":")), status=response.status,
                           content_type="application/json")
    for name, value in response.headers.items():
        if name.lower() not in ("content-type", "content-length"):
            mutated.headers.add(name, value)
    return mutated


def _push_frame(switch, rnd: random.Random):
    """The next frame for the push sockets: (kind, payload)."""
    switch["_push"] = switch.get("_push", 0) + 1
    n = switch["_push"]
    if switch["push_large_every"] and n % switch["push_large_every"] == 0:
        switch["push_large"] += 1
        return "text", '{"camUpdate":"' + "x" * (switch["push_large_mb"] * 1024 * 1024) + '"}'
    choice = n % 6
    if choice == 0:
        return "text", "".join(chr(rnd.randrange(1, 0x2FF)) for _ in range(rnd.randrange(1, 200)))
    if choice == 1:
        return "binary", bytes(rnd.randrange(256) for _ in range(rnd.randrange(1, 200)))
    if choice == 2:
        return "text", "[" * 5000 + "]" * 5000
    if choice == 3:
        data = {"taskqueue": [{"id": 999999, "type": 1, "param1": "", "param2": "", "param3": ""}],
                "camNonRecCnt": 1, "msgqueue": [{"id": 1, "hasRead": False}]}
        mutate(data, rnd, 0.5)
        return "text", json.dumps({"taskqueue": data})
    if choice == 4:
        data = {"crvRecord": [{"id": 1, "data": {"id": 1, "name": "x"}}], "camRecord": {"deleted": [1, 2]},
                "layoutRecord": []}
        mutate(data, rnd, 0.5)
        return "text", json.dumps({"camUpdate": data, "layoutUpdate": data, "crvUpdate": data})
    return "text", json.dumps({"serverTimeZone": {"tz": 5}, "unknown": None})


async def _push_loop(sim):
    while True:
        switch = _switch(sim)
        if switch is None:
            return
        await asyncio.sleep(switch["push_interval_ms"] / 1000.0)
        switch = _switch(sim)
        if switch is None:
            return
        kind, payload = _push_frame(switch, switch["_random"])
        for ws in push_channel.open_sockets():
            if push_channel.offer(ws, payload):
                switch["push_frames"] += 1


async def _ctl_set(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        body = None
    if not isinstance(body, dict) or not set(body) <= set(DEFAULTS) | {"off"}:
        return web.json_response({"success": False, "error": "an object of known members"}, status=400)
    sim = request.app["vsim"]
    if body.get("off"):
        sim.state[KEY] = None
        return web.json_response({"success": True})
    switch = dict(DEFAULTS)
    switch.update(body)
    switch.update({name: 0 for name in COUNTS})
    switch["_random"] = random.Random(switch["seed"])
    sim.state[KEY] = switch
    task = getattr(sim, TASK_KEY, None)
    if task is None or task.done():
        setattr(sim, TASK_KEY, asyncio.get_running_loop().create_task(_push_loop(sim)))
    return web.json_response({"success": True})


async def _ctl_get(request):
    switch = _switch(request.app["vsim"])
    data = {"on": switch is not None}
    data.update({name: (switch or {}).get(name, 0) for name in COUNTS})
    return web.json_response({"success": True, "data": data})


def routes(app):
    app.middlewares.append(_hostile_middleware)
    vsim.add_control_route(app, "POST", "hostile", _ctl_set)
    vsim.add_control_route(app, "GET", "hostile", _ctl_get)
