"""The entry API "BORV.Entry.Request" method "request" v1: several calls in one request.

The calls of "compound" run in the order given (also in "parallel" mode: the simulator has no
reason to interleave them); with "stop_when_error" the calls after the first failing one are
not run. Each result carries "api", "method" and "version" of its call beside the call's own
reply members.

Test switches (POST /__sim/compound, test mode only; cleared by reset):
    {"reverse": true}    results in reverse order
    {"omit": [i, ...]}   leave out the results of these call indexes
    {"duplicate": i}     send the result of call i twice
A failure of the whole request comes from a script matching the api and method.
"""

import json

from aiohttp import web

import vsim

OPTIONS_KEY = "compound_options"


@vsim.api("BORV.Entry.Request", "request", session=False)
async def compound_request(ctx):
    calls = ctx.param("compound")
    mode = ctx.param("mode")
    stop = ctx.param("stop_when_error")
    if not isinstance(calls, list) or mode not in ("parallel", "sequential") \
            or not isinstance(stop, bool):
        return ctx.fail(120)
    results = []
    for call in calls:
        if not isinstance(call, dict):
            return ctx.fail(120)
        api = call.get("api")
        method = call.get("method")
        version = call.get("version")
        params = {k: v for k, v in call.items() if k not in ("api", "method", "version")}
        reply = await ctx.call(api, method, version, params)
        result = {"api": api, "method": method, "version": version}
        result.update(reply)
        results.append(result)
        if stop and not reply.get("success", False):
            break
    options = ctx.state.get(OPTIONS_KEY) or {}
    omit = set(options.get("omit", []))
    shaped = [r for i, r in enumerate(results) if i not in omit]
    dup = options.get("duplicate")
    if isinstance(dup, int) and 0 <= dup < len(results):
        shaped.append(results[dup])
    if options.get("reverse"):
        shaped.reverse()
    return ctx.ok({"result": shaped})


async def _ctl_options(request):
    sim = request.app["vsim"]
    try:
        options = json.loads(await request.read())
    except ValueError:
        return web.json_response({"success": False}, status=400)
    sim.state[OPTIONS_KEY] = options if isinstance(options, dict) else {}
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "compound", _ctl_options)
