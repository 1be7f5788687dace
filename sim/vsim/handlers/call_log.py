"""A short form of the request log for a driven-client test that waits for what a click was for:
which API calls the client made after a point and whether each has been answered, without the
bodies and headers of the full log (/__sim/log), so that it can be polled every 100 ms. It is the
one control such a wait reads: a count of a method's calls, or those still in flight, come from
the same list.

Test control:
    GET /__sim/calls[?since=N]   {"last": the order of the newest request (0: none yet),
                                  "calls": [{"order", "api", "method", "path", "outcome",
                                  "status"}]} of the requests whose order is above N (every one
                                  without it); "api" and "method" are null for a request that
                                  names no method (a stream, a download, a socket), which its
                                  path names; "outcome" is "pending" until the call is answered,
                                  then "answered", "released", "client_gone" or "handler_error"
    A "since" that is no whole number is error 400. The log's order restarts at 1 on reset.
"""

from aiohttp import web

import vsim


async def _ctl_calls(request):
    text = request.query.get("since", "0")
    if not text.isdigit():
        return web.json_response({"success": False, "error": "since: a whole number"}, status=400)
    since = int(text)
    entries = request.app["vsim"].log.entries
    calls = [{"order": e["order"], "api": e["api"], "method": e["api_method"],
              "path": e["path"], "outcome": e["outcome"], "status": e["status"]}
             for e in entries if e["order"] > since]
    last = entries[-1]["order"] if entries else 0
    return web.json_response({"success": True, "data": {"last": last, "calls": calls}})


def routes(app):
    vsim.add_control_route(app, "GET", "calls", _ctl_calls)
