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

GET /maps/api/js is the map script the home-mode map pages load:
    key=<key>                 a missing or empty key gives a script that calls the page's
                              gm_authFailure (as the service does for a refused key)
    callback=<name>           the page's function called once the script has run (a script
                              name: letters, digits, "_" and "$"; any other gives HTTP 400)
    language, region          accepted, not used
The script draws a plain map: a grid, the marker (dragged with the mouse) and the circles, with
the interface the pages use (Map, Marker, Circle, LatLng, Animation, addListener, bindTo,
setPosition, panTo, setRadius). window.__simMaps lets a test see what was drawn and drop the
first marker at a position: __simMaps.drag(lat, lng) fires its "dragend".

Test control (test mode only):
    GET /__sim/mapservice                  the number of geocoding requests answered and the forced status
    POST /__sim/mapservice {"status": "<status>" or null, "script_http": <code> or null}
                    every geocoding answer has that status (and no result) until given null;
                    the map script answers with that HTTP code (and no script) until null
"""

import json
import math
import re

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
        rt = {"status": None, "count": 0, "script_http": None, "script_count": 0}
        state[KEY] = rt
    return rt


CALLBACK = re.compile(r"^[A-Za-z_$][A-Za-z0-9_$]{0,63}$")

# The map script: a plain drawing with the interface the home-mode pages use.
SCRIPT = r"""(function () {
  var sim = {maps: [], markers: [], circles: []};
  var DEG = 111320;
  function LatLng(lat, lng) { this._lat = Number(lat); this._lng = Number(lng); }
  LatLng.prototype.lat = function () { return this._lat; };
  LatLng.prototype.lng = function () { return this._lng; };
  function toLatLng(p) { return p instanceof LatLng ? p : new LatLng(p.lat, p.lng); }
  function Events() {}
  Events.prototype.addListener = function (name, fn) {
    this._events = this._events || {};
    (this._events[name] = this._events[name] || []).push(fn);
    return {remove: function () {}};
  };
  Events.prototype._fire = function (name) {
    var list = (this._events || {})[name] || [];
    for (var i = 0; i < list.length; ++i) { list[i](); }
  };
  Events.prototype.bindTo = function (key, target, targetKey) {
    var self = this;
    target._followers = target._followers || [];
    target._followers.push(function () { if (key === 'center') { self.setCenter(target.getPosition()); } });
    if (key === 'center') { self.setCenter(target.getPosition()); }
  };
  function metresPerPixel(map) {
    return 156543.03392 * Math.cos(map._center.lat() * Math.PI / 180) / Math.pow(2, map._zoom);
  }
  function place(map, at) {
    var mpp = metresPerPixel(map);
    var dx = (at.lng() - map._center.lng()) * DEG * Math.cos(map._center.lat() * Math.PI / 180) / mpp;
    var dy = -(at.lat() - map._center.lat()) * DEG / mpp;
    return {x: map._el.clientWidth / 2 + dx, y: map._el.clientHeight / 2 + dy};
  }
  function unplace(map, x, y) {
    var mpp = metresPerPixel(map);
    var lng = map._center.lng() + (x - map._el.clientWidth / 2) * mpp / (DEG * Math.cos(map._center.lat() * Math.PI / 180));
    var lat = map._center.lat() - (y - map._el.clientHeight / 2) * mpp / DEG;
    return new LatLng(lat, lng);
  }
  function Map(el, options) {
    this._el = el;
    this._center = toLatLng(options.center);
    this._zoom = options.zoom || 17;
    this._items = [];
    el.style.position = 'relative';
    el.style.overflow = 'hidden';
    el.style.backgroundColor = '#E8ECE4';
    el.style.backgroundImage = 'linear-gradient(#D0D6CC 1px, transparent 1px), linear-gradient(90deg, #D0D6CC 1px, transparent 1px)';
    el.style.backgroundSize = '40px 40px';
    sim.maps.push(this);
  }
  Map.prototype = Object.create(Events.prototype);
  Map.prototype.panTo = function (p) { this._center = toLatLng(p); this._redraw(); };
  Map.prototype.setCenter = Map.prototype.panTo;
  Map.prototype.getCenter = function () { return this._center; };
  Map.prototype._redraw = function () { for (var i = 0; i < this._items.length; ++i) { this._items[i]._draw(); } };
  function Circle(options) {
    this._map = options.map;
    this._radius = Number(options.radius) || 0;
    this._center = options.center ? toLatLng(options.center) : this._map._center;
    this._div = document.createElement('div');
    this._div.style.position = 'absolute';
    this._div.style.borderRadius = '50px';
    this._div.style.boxSizing = 'border-box';
    this._div.style.border = (options.strokeWeight || 1) + 'px solid ' + (options.strokeColor || '#0079BC');
    this._div.style.backgroundColor = options.fillColor || '#0079BC';
    this._div.style.opacity = options.fillOpacity === undefined ? 0.3 : options.fillOpacity;
    this._map._el.appendChild(this._div);
    this._map._items.push(this);
    sim.circles.push(this);
    this._draw();
  }
  Circle.prototype = Object.create(Events.prototype);
  Circle.prototype.setRadius = function (r) { this._radius = Number(r); this._draw(); };
  Circle.prototype.getRadius = function () { return this._radius; };
  Circle.prototype.setCenter = function (p) { this._center = toLatLng(p); this._draw(); };
  Circle.prototype.getCenter = function () { return this._center; };
  Circle.prototype._draw = function () {
    var at = place(this._map, this._center);
    var r = this._radius / metresPerPixel(this._map);
    this._div.style.left = (at.x - r) + 'px';
    this._div.style.top = (at.y - r) + 'px';
    this._div.style.width = (2 * r) + 'px';
    this._div.style.height = (2 * r) + 'px';
    this._div.style.borderRadius = r + 'px';
  };
  function Marker(options) {
    var self = this;
    this._map = options.map;
    this._position = toLatLng(options.position);
    this._div = document.createElement('div');
    this._div.title = options.title || '';
    this._div.style.position = 'absolute';
    this._div.style.width = '16px';
    this._div.style.height = '16px';
    this._div.style.borderRadius = '8px';
    this._div.style.backgroundColor = '#D93025';
    this._div.style.border = '2px solid #FFFFFF';
    this._div.style.zIndex = 2;
    this._div.style.cursor = options.draggable ? 'move' : 'default';
    this._map._el.appendChild(this._div);
    this._map._items.push(this);
    sim.markers.push(this);
    if (options.draggable) {
      this._div.addEventListener('mousedown', function (down) {
        down.preventDefault();
        var box = self._map._el.getBoundingClientRect();
        function move(e) { self._div.style.left = (e.clientX - box.left - 10) + 'px'; self._div.style.top = (e.clientY - box.top - 10) + 'px'; }
        function up(e) {
          document.removeEventListener('mousemove', move);
          document.removeEventListener('mouseup', up);
          self.setPosition(unplace(self._map, e.clientX - box.left, e.clientY - box.top));
          self._fire('dragend');
        }
        document.addEventListener('mousemove', move);
        document.addEventListener('mouseup', up);
      });
    }
    this._draw();
  }
  Marker.prototype = Object.create(Events.prototype);
  Marker.prototype.getPosition = function () { return this._position; };
  Marker.prototype.setPosition = function (p) {
    this._position = toLatLng(p);
    this._draw();
    for (var i = 0; i < (this._followers || []).length; ++i) { this._followers[i](); }
  };
  Marker.prototype._draw = function () {
    var at = place(this._map, this._position);
    this._div.style.left = (at.x - 10) + 'px';
    this._div.style.top = (at.y - 10) + 'px';
  };
  sim.drag = function (lat, lng) {
    var marker = sim.markers[0];
    if (!marker) { return false; }
    marker.setPosition({lat: lat, lng: lng});
    marker._fire('dragend');
    return true;
  };
  window.google = window.google || {};
  window.google.maps = {Map: Map, Marker: Marker, Circle: Circle, LatLng: LatLng, Animation: {BOUNCE: 1, DROP: 2}};
  window.__simMaps = sim;
  setTimeout(function () {
    if (__DENIED__) {
      if (typeof window.gm_authFailure === 'function') { window.gm_authFailure(); }
      return;
    }
    if (typeof window['__CALLBACK__'] === 'function') { window['__CALLBACK__'](); }
  }, 0);
})();
"""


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


@vsim.route("GET", "/maps/api/js")
async def script(ctx):
    rt = _runtime(ctx.sim.state)
    rt["script_count"] += 1
    if rt["script_http"]:
        return web.Response(status=rt["script_http"], text="")
    query = ctx.request.query
    callback = query.get("callback", "")
    if callback and not CALLBACK.match(callback):
        return web.Response(status=400, text="")
    text = SCRIPT.replace("__CALLBACK__", callback).replace(
        "__DENIED__", "false" if query.get("key") else "true")
    return web.Response(content_type="text/javascript", text=text)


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
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    if "status" in body:
        status = body["status"]
        if status is not None and not isinstance(status, str):
            return web.json_response({"success": False}, status=400)
        rt["status"] = status
    if "script_http" in body:
        code = body["script_http"]
        if code is not None and not (isinstance(code, int) and not isinstance(code, bool) and 200 <= code <= 599):
            return web.json_response({"success": False}, status=400)
        rt["script_http"] = code
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "mapservice", _ctl_state)
    vsim.add_control_route(app, "POST", "mapservice", _ctl_status)
