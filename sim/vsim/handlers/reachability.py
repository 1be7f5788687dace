"""What the client's connection search probes: the root URL and the liveness ping.

Paths (no session needed):
    GET /                      200, or 302 to root.redirect; the headers "X-BORV-HTTP-PORT" and
                               "X-BORV-HTTPS-PORT" carry root.http_port / root.https_port when set
    GET /webman/pingpong.cgi   {"success": true, "boot_done": ..., "ezid": ...}: "ezid" is the
                               lower-case hex MD5 of server_id (or the "ezid" override)

Fixture: data/reachability.json (server_id, boot_done, ezid override, ping_delay_ms, answer,
root). "answer" is "both", "http" or "https": with one scheme only, requests of the other
(plain ones, or those through the TLS front of net_edges) get their connection dropped
without an answer.

Test control (test mode only):
    POST /__sim/reach {...}    merges the members into the fixture state ("root" merged too);
                               answers the new state. Reset restores the fixture.
"""

import asyncio
import hashlib

from aiohttp import web

import vsim
from vsim.handlers import net_edges

KEY = "reachability"


def _conf(state) -> dict:
    return state[KEY]


def _answers(ctx) -> bool:
    mode = _conf(ctx.state).get("answer", "both")
    if mode == "both":
        return True
    return (mode == "https") == net_edges.came_through_tls(ctx.request)


def _drop(ctx):
    """Ends the connection without an answer (what a closed scheme looks like)."""
    if ctx.request.transport is not None:
        ctx.request.transport.abort()
    response = web.Response(status=503)
    response.force_close()
    return response


@vsim.route("GET", "/")
async def root(ctx):
    if not _answers(ctx):
        return _drop(ctx)
    conf = _conf(ctx.state)["root"]
    headers = {}
    if conf.get("http_port") is not None:
        headers["X-BORV-HTTP-PORT"] = str(conf["http_port"])
    if conf.get("https_port") is not None:
        headers["X-BORV-HTTPS-PORT"] = str(conf["https_port"])
    if conf.get("redirect"):
        return web.Response(status=302, headers=dict(headers, Location=conf["redirect"]))
    return web.Response(text="<html><body>Vantory</body></html>", content_type="text/html",
                        headers=headers)


@vsim.route("GET", "/webman/pingpong.cgi")
async def pingpong(ctx):
    if not _answers(ctx):
        return _drop(ctx)
    conf = _conf(ctx.state)
    if conf.get("ping_delay_ms"):
        await asyncio.sleep(conf["ping_delay_ms"] / 1000.0)
    ezid = conf.get("ezid")
    if ezid is None:
        ezid = hashlib.md5(conf["server_id"].encode("utf-8")).hexdigest()
    return {"success": True, "boot_done": bool(conf.get("boot_done")), "ezid": ezid}


async def _ctl_reach(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    conf = _conf(request.app["vsim"].state)
    root_changes = body.pop("root", None)
    conf.update(body)
    if isinstance(root_changes, dict):
        conf["root"].update(root_changes)
    return web.json_response({"success": True, "data": conf})


def routes(app):
    vsim.add_control_route(app, "POST", "reach", _ctl_reach)
