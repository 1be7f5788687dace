"""A loopback stand-in for the map service's geocoding that the home-mode pages call (the client's
"MapServiceAddress" setting points here in tests, so that no test reaches the outside service).

GET /maps/api/geocode/json answers as the service does, always with HTTP 200 and a "status":
    key=<key>                 required: a missing or empty key gives "REQUEST_DENIED"
    latlng=<lat>,<lng>        reverse geocoding: a position within about 10 m of a known place
                              gives "OK" and that place's "formatted_address"; another position
                              "ZERO_RESULTS"; a malformed or out-of-range one "INVALID_REQUEST"
    address=<text>            forward geocoding: the known places whose address holds the text
                              (letter case ignored) with their "geometry" "location", else
                              "ZERO_RESULTS"
    language=<code>           accepted, not used
The known places are the home positions of the fixture's home-mode records.

Test control (test mode only):
    GET /__sim/mapservice                  the number of geocoding requests answered and the forced status
    POST /__sim/mapservice {"status": "<status>" or null}
                    every answer has that status (and no result) until given null
"""

import json
import math

from aiohttp import web

import vsim

KEY = "mapservice_runtime"
PLACES = [
    (25.0478, 121.5319, "No. 122, Section 1, Chongqing South Road, Zhongzheng District, Taipei City, Taiwan 100"),
    (48.8584, 2.2945, "Champ de Mars, 5 Avenue Anatole France, 75007 Paris, France"),
]
# About 10 m in degrees of latitude.
NEAR = 0.0001


def _runtime(state):
    rt = state.get(KEY)
    if rt is None:
        rt = {"status": None, "count": 0}
        state[KEY] = rt
    return rt


def _result(lat, lng, address):
    return {"formatted_address": address, "geometry": {"location": {"lat": lat, "lng": lng}},
            "types": ["street_address"]}


def _position(text):
    parts = text.split(",")
    if len(parts) != 2:
        return None
    try:
        lat, lng = float(parts[0]), float(parts[1])
    except ValueError:
        return None
    if not (math.isfinite(lat) and math.isfinite(lng) and -90 <= lat <= 90 and -180 <= lng <= 180):
        return None
    return lat, lng


def answer(state, query):
    """The service's answer to a geocoding query (a dict of the query's values)."""
    rt = _runtime(state)
    rt["count"] += 1
    if rt["status"]:
        return {"status": rt["status"], "results": []}
    if not query.get("key"):
        return {"status": "REQUEST_DENIED", "error_message": "The provided API key is invalid.", "results": []}
    if "latlng" in query:
        where = _position(query["latlng"])
        if where is None:
            return {"status": "INVALID_REQUEST", "results": []}
        found = [_result(lat, lng, text) for lat, lng, text in PLACES
                 if abs(lat - where[0]) <= NEAR and abs(lng - where[1]) <= NEAR]
    elif query.get("address"):
        wanted = query["address"].casefold()
        found = [_result(lat, lng, text) for lat, lng, text in PLACES if wanted in text.casefold()]
    else:
        return {"status": "INVALID_REQUEST", "results": []}
    return {"status": "OK" if found else "ZERO_RESULTS", "results": found}


@vsim.route("GET", "/maps/api/geocode/json")
async def geocode(ctx):
    return web.json_response(answer(ctx.sim.state, dict(ctx.request.query)))


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": dict(rt)})


async def _ctl_status(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    status = body.get("status", False) if isinstance(body, dict) else False
    if status is not None and not isinstance(status, str):
        return web.json_response({"success": False}, status=400)
    _runtime(request.app["vsim"].state)["status"] = status
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "mapservice", _ctl_state)
    vsim.add_control_route(app, "POST", "mapservice", _ctl_status)
