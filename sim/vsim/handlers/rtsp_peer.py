"""The cameras' RTSP streams, served by the GStreamer peer (sim/rtsp_camera.py with --mounts)
from the cameras' clips (vsim/mediacache.py, handlers/camera_media.py).

Mounts, for every streaming camera by its id on the host: "/Sms=<id>.unicast" and
"/Sms=<id>.multicast" (its default profile) and "/Sms=<id>_high.multicast", "_medium",
"_low" (profiles 0, 1, 2: the live path of a multicast camera, "rtsp://borv:<key>@<server>:554/
Sms=<id>_medium.multicast"); the RTSP peer answers them over UDP, TCP and HTTP tunnelling, the
stream key in the address is not asked for.

The peer listens on the stream paths' RTSP port (data/stream_paths.json, 554) when it may bind
it, else on a free port; "GetStmUrlPath" (handlers/stream_path.py) then gives its real port and
the simulator's own for the HTTP addresses. Outside test mode it starts with the simulator, while
the clips are made in the background (a client that asks for a stream whose clip is not made yet
is refused, and asks again); in test mode only on request. It ends with the simulator.

    /__sim/rtsp (test mode only): POST {"made": [mount paths]} starts the peer, the clips of
        those mounts made first, and answers {"port": p}; GET answers {"port": p or null}
"""

import asyncio
import json
import os
import sys
import tempfile

from aiohttp import web

import vsim
from vsim import mediacache
from vsim.handlers import camera_media

PEER = "rtsp_peer"
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "rtsp_camera.py")
_SUFFIXES = {"_high": 0, "_medium": 1, "_low": 2}


def port(app):
    """The port the peer listens on, or None while it does not run."""
    peer = app.get(PEER)
    return peer.get("port") if peer else None


async def _mounts(state, made) -> dict:
    """The mounts of the streaming cameras; the clips of the mounts in made are made first (a
    client asking for another before its clip exists is refused, and asks again)."""
    mounts = {}
    for cam in camera_media.cameras(state):
        if not cam.streams:
            continue
        for suffix, profile in [("", cam.default_profile)] + list(_SUFFIXES.items()):
            recipe = mediacache.normalise(cam.recipe(profile))
            names = {f"/Sms={cam.id}{suffix}.multicast"} | (set() if suffix else {f"/Sms={cam.id}.unicast"})
            if names & made:
                media = await mediacache.ensure(recipe)
            else:
                media = mediacache.Media(recipe, mediacache.cache_dir(), mediacache.key_of(recipe))
            entry = {"video": media.video, "codec": recipe["video"], "fps": recipe["fps"], "audio": media.audio}
            mounts[f"/Sms={cam.id}{suffix}.multicast"] = entry
            if not suffix:
                mounts[f"/Sms={cam.id}.unicast"] = entry
    return mounts


async def _spawn(mounts_file: str, wanted: int):
    proc = await asyncio.create_subprocess_exec(
        "/usr/bin/python3", SCRIPT, "--port", str(wanted), "--mounts", mounts_file, "--exit-on-stdin-eof",
        stdin=asyncio.subprocess.PIPE, stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.PIPE)
    line = (await proc.stdout.readline()).decode()
    if not line.startswith("LISTENING "):
        await proc.wait()
        return None, None
    return proc, int(line.split()[1])


async def _drain(stream):
    # Its lines (connections, requests) are read so that the pipe never fills.
    while await stream.readline():
        pass


async def start(app, made=()):
    """Starts the peer once (later calls wait for the first); its port, or None when it could
    not start."""
    peer = app[PEER]
    if peer.get("task") is None:
        peer["task"] = asyncio.ensure_future(_start(app, set(made)))
    return await asyncio.shield(peer["task"])


async def _start(app, made):
    state = app["vsim"].state
    mounts = await _mounts(state, made)
    handle, path = tempfile.mkstemp(prefix="vsim-rtsp-", suffix=".json")
    with os.fdopen(handle, "w", encoding="utf-8") as f:
        json.dump(mounts, f)
    app[PEER]["file"] = path
    proc, bound = None, None
    for wanted in (state["stream_paths"]["rtspPort"], 0):
        proc, bound = await _spawn(path, wanted)
        if proc is not None:
            break
    if proc is None:
        print("rtsp_peer: the RTSP peer did not start", file=sys.stderr, flush=True)
        return None
    app[PEER].update(proc=proc, port=bound, drains=[asyncio.ensure_future(_drain(proc.stdout)),
                                                    asyncio.ensure_future(_drain(proc.stderr))])
    return bound


async def _start_in_background(app):
    async def run():
        try:
            await start(app)
        except (mediacache.MediaError, OSError) as e:
            print(f"rtsp_peer: {e}", file=sys.stderr, flush=True)

    app[PEER]["starter"] = asyncio.ensure_future(run())


async def _stop(app):
    peer = app[PEER]
    for name in ("starter", "task"):
        if peer.get(name) is not None and not peer[name].done():
            peer[name].cancel()
    proc = peer.get("proc")
    if proc is not None and proc.returncode is None:
        proc.stdin.close()
        proc.terminate()
        await proc.wait()
    for task in peer.get("drains", []):
        task.cancel()
    if peer.get("file") and os.path.exists(peer["file"]):
        os.unlink(peer["file"])


async def _ctl(request):
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"port": port(request.app)}})
    try:
        body = json.loads(await request.read() or b"{}")
        made = [str(m) for m in body.get("made", [])]
    except (ValueError, TypeError, AttributeError):
        return web.json_response({"success": False}, status=400)
    bound = await start(request.app, made)
    if bound is None:
        return web.json_response({"success": False}, status=500)
    return web.json_response({"success": True, "data": {"port": bound}})


def routes(app):
    app[PEER] = {}
    if not vsim.add_control_route(app, "POST", "rtsp", _ctl):
        if os.environ.get("VANTORY_SIM_PREFETCH", "1") != "0":
            app.on_startup.append(_start_in_background)
    else:
        vsim.add_control_route(app, "GET", "rtsp", _ctl)
    app.on_cleanup.append(_stop)
