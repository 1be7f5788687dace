"""How many calls of each web-API method the simulator has answered, and how many are still in
flight: what a driven-client test waits for after a step that loads a page, in place of the
screen standing still for long. It is read from the request log (server.py), which a reset
clears; the log's own entries are far larger (every header and body), too much to read on every
poll of a wait.

Test control (test mode only):
    GET  /__sim/requests
                    {"answered": {"<api>.<method>": n}, "pending": {"<api>.<method>": n}}: the
                    calls answered (with any status) and those not yet answered, per method; a
                    request that names no method (a stream, a download) under its path
"""

from collections import Counter

from aiohttp import web

import vsim


def _name(entry) -> str:
    if entry.get("api") and entry.get("api_method"):
        return "%s.%s" % (entry["api"], entry["api_method"])
    return entry.get("path") or ""


async def _ctl(request):
    answered, pending = Counter(), Counter()
    for entry in request.app["vsim"].log.entries:
        if entry.get("outcome") == "answered":
            answered[_name(entry)] += 1
        elif entry.get("outcome") == "pending":
            pending[_name(entry)] += 1
    return web.json_response({"success": True, "data": {"answered": dict(answered), "pending": dict(pending)}})


def routes(app):
    vsim.add_control_route(app, "GET", "requests", _ctl)
