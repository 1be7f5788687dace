"""A paged list for the client's list store: "SIM.Test" "PagedList" v1.

Parameters "start" and "limit" (ints) cut a page out of the records; "total" is the number
of all records. The records are the fixture-free list of 23 items with "id", "name",
"vendor" (three values) and "level" (absent on every fifth record). Test control replaces
the records: POST /__sim/list [records...] (test mode only; cleared by reset).
"""

import json

from aiohttp import web

import vsim

LIST_KEY = "paged_list"
VENDORS = ("Acme", "Borealis", "Cobalt")


def _default_records():
    records = []
    for i in range(1, 24):
        record = {"id": i, "name": f"cam-{i:02d}", "vendor": VENDORS[i % 3], "extra": "x"}
        if i % 5 != 0:
            record["level"] = i % 4
        records.append(record)
    return records


def _records(sim):
    records = sim.state.get(LIST_KEY)
    if records is None:
        records = _default_records()
        sim.state[LIST_KEY] = records
    return records


@vsim.api("SIM.Test", "PagedList", session=False)
async def paged_list(ctx):
    start = ctx.param("start", 0)
    limit = ctx.param("limit", 50)
    if not all(isinstance(v, int) and not isinstance(v, bool) and v >= 0 for v in (start, limit)):
        return ctx.fail(120)
    records = _records(ctx.sim)
    return ctx.ok({"data": records[start:start + limit], "total": len(records),
                   "dateFmt": ctx.param("dateFmt")})


async def _ctl_list(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, list):
        return web.json_response({"success": False}, status=400)
    request.app["vsim"].state[LIST_KEY] = body
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "list", _ctl_list)
