"""Over-long lists: a switch that makes the simulator list more records than any real server
would, so that a test can check that every list says it was cut (or refused) and shows no
stale count.

While a rule is on, the reply of its "api" and "method" (also as a call's reply inside a
compound reply) has the list at "list" (a member of "data"; "a.b" for a nested one) lengthened to
"count" records: the records it holds are kept and its smallest record (in text) is copied, each
copy with a new "id" (the member named by "id", default "id") counting on from the largest id of
the list, so that every record stays complete and every id is distinct (and the reply stays as
small as such a list can be, under the client's byte bound for as many records as it can). A "total" member beside the list becomes "count". A list
that holds no record is left as it is. With "refuse": true the count is the least that makes the
list hold more than the 2,000,000 values a client reads of one reply (its records' values
counted), the shape of a list the client must refuse as larger than it reads.

Test control (test mode only):
    POST /__sim/longlist {"api", "method", "list", "count" or "refuse", "id"}   adds (or replaces) the rule of
                         that api and method; {"off": true} removes every rule (so does a reset)
    GET  /__sim/longlist {"rules": [...], "lengthened": n}   the rules and how many lists were
                         lengthened so far
"""

import json

from aiohttp import web

import vsim
from vsim import wire

KEY = "long_list_rules"
COUNT_KEY = "long_list_lengthened"
MEMBERS = {"api", "method", "list", "count", "refuse", "id"}
MAX_VALUES = 2000000  # the values a client reads of one reply


def values_in(value) -> int:
    """The JSON values value holds, itself included."""
    if isinstance(value, dict):
        return 1 + sum(values_in(v) for v in value.values())
    if isinstance(value, list):
        return 1 + sum(values_in(v) for v in value)
    return 1


def _rules(sim):
    return sim.state.get(KEY) or {}


def _list_of(data, path: str):
    """The object holding the list and the list's member name, or (None, None)."""
    names = path.split(".")
    holder = data
    for name in names[:-1]:
        holder = holder.get(name) if isinstance(holder, dict) else None
    if not isinstance(holder, dict) or not isinstance(holder.get(names[-1]), list):
        return None, None
    return holder, names[-1]


def lengthen(data, rule) -> bool:
    """Lengthens the rule's list of data in place; False when data holds no such list with a record."""
    holder, name = _list_of(data, rule["list"])
    records = holder[name] if holder is not None else []
    id_key = rule.get("id", "id")
    templates = [r for r in records if isinstance(r, dict)]
    if not templates:
        return False
    templates = [min(templates, key=lambda r: len(json.dumps(r, separators=(",", ":"))))]
    ids = [r.get(id_key) for r in records if isinstance(r, dict) and isinstance(r.get(id_key), int) and not isinstance(r.get(id_key), bool)]
    next_id = max(ids, default=0) + 1
    count = rule.get("count", 0)
    if rule.get("refuse"):
        count = MAX_VALUES // values_in(templates[0]) + 1
    out = list(records[:count])
    while len(out) < count:
        copy = dict(templates[0])
        copy[id_key] = next_id
        next_id += 1
        out.append(copy)
    holder[name] = out
    if isinstance(holder.get("total"), int) and not isinstance(holder.get("total"), bool):
        holder["total"] = count
    return True


@web.middleware
async def _long_list_middleware(request, handler):
    rules = _rules(request.app["vsim"])
    response = await handler(request)
    if not rules or request.path.startswith("/__sim/") or request.path != wire.ENTRY_PATH:
        return response
    if not isinstance(response, web.Response) or response.content_type != "application/json" or not response.body:
        return response
    api, method = request.query.get("api"), request.query.get("method")
    compound = api == "BORV.Entry.Request"
    if not compound and (api, method) not in rules:
        return response
    try:
        reply = json.loads(response.body)
    except ValueError:
        return response
    if not isinstance(reply, dict) or reply.get("success") is not True or not isinstance(reply.get("data"), dict):
        return response
    lengthened = 0
    if compound:
        results = reply["data"].get("result")
        for result in results if isinstance(results, list) else []:
            rule = rules.get((result.get("api"), result.get("method"))) if isinstance(result, dict) else None
            if rule and result.get("success") is True and isinstance(result.get("data"), dict):
                lengthened += lengthen(result["data"], rule)
    else:
        lengthened += lengthen(reply["data"], rules[(api, method)])
    if not lengthened:
        return response
    sim = request.app["vsim"]
    sim.state[COUNT_KEY] = sim.state.get(COUNT_KEY, 0) + lengthened
    longer = web.Response(text=json.dumps(reply, separators=(",", ":")), status=response.status,
                          content_type="application/json")
    for name, value in response.headers.items():
        if name.lower() not in ("content-type", "content-length"):
            longer.headers.add(name, value)
    return longer


async def _ctl_set(request):
    try:
        body = json.loads(await request.read() or b"{}")
    except ValueError:
        body = None
    sim = request.app["vsim"]
    if isinstance(body, dict) and body.get("off") is True and len(body) == 1:
        sim.state[KEY] = {}
        return web.json_response({"success": True})
    count = body.get("count", 0) if isinstance(body, dict) else None
    if (not isinstance(body, dict) or not {"api", "method", "list"} <= set(body) <= MEMBERS
            or not all(isinstance(body[k], str) and body[k] for k in ("api", "method", "list"))
            or ("count" in body) == (body.get("refuse") is True)
            or not isinstance(count, int) or isinstance(count, bool) or count < 0
            or not isinstance(body.get("refuse", False), bool) or not isinstance(body.get("id", "id"), str)):
        return web.json_response({"success": False, "error": "api, method, list (texts) and count (0 or more) "
                                                             "or refuse (true)"}, status=400)
    rules = dict(_rules(sim))
    rules[(body["api"], body["method"])] = body
    sim.state[KEY] = rules
    return web.json_response({"success": True})


async def _ctl_get(request):
    sim = request.app["vsim"]
    return web.json_response({"success": True, "data": {"rules": list(_rules(sim).values()),
                                                        "lengthened": sim.state.get(COUNT_KEY, 0)}})


def routes(app):
    app.middlewares.append(_long_list_middleware)
    vsim.add_control_route(app, "POST", "longlist", _ctl_set)
    vsim.add_control_route(app, "GET", "longlist", _ctl_get)
