"""The entry API "BORV.Entry.Request" method "request" v1: several calls in one request.

The calls of "compound" run in the order given (also in "parallel" mode: the simulator has no
reason to interleave them); with "stop_when_error" the calls after the first failing one are
not run. Each result carries "api", "method" and "version" of its call beside the call's own
reply members. A call whose handler wrote its reply already (a list kept written until it
changes) goes as written: the reply joins the results' texts.

Test switches (POST /__sim/compound, test mode only; cleared by reset):
    {"reverse": true}    results in reverse order
    {"omit": [i, ...]}   leave out the results of these call indexes
    {"duplicate": i}     send the result of call i twice
A failure of the whole request comes from a script matching the api and method.
"""

import json

from aiohttp import web

import vsim
from vsim.context import WrittenReply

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
    texts = []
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
        texts.append(_result_text(result, reply))
        if stop and not reply.get("success", False):
            break
    options = ctx.state.get(OPTIONS_KEY) or {}
    omit = set(options.get("omit", []))
    order = [i for i in range(len(results)) if i not in omit]
    dup = options.get("duplicate")
    if isinstance(dup, int) and 0 <= dup < len(results):
        order.append(dup)
    if options.get("reverse"):
        order.reverse()
    reply = ctx.ok({"result": [results[i] for i in order]})
    if all(texts[i] is None for i in order):
        return reply
    # A sub-reply written already goes as written: the whole reply is the results' texts, joined
    # once when it is sent.
    pieces = ['{"success":true,"data":{"result":[']
    for n, i in enumerate(order):
        if n:
            pieces.append(",")
        if texts[i] is None:
            pieces.append(_dumps(results[i]))
        else:
            pieces.extend(texts[i])
    pieces.append("]}}")
    return WrittenReply(reply, pieces)


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def _result_text(result: dict, reply) -> object:
    """The result's text as a list of pieces when its reply is written already (its call's three
    members, then the reply's own text), else None."""
    if not isinstance(reply, WrittenReply) or any(key in reply for key in ("api", "method", "version")):
        return None
    pieces = [p for p in reply.pieces if p]
    if not pieces or not pieces[0].startswith("{"):
        return None
    first = pieces[0][1:].lstrip()
    rest = pieces[1:]
    if not first and rest:  # the opening brace stood alone: what follows it starts the members
        first, rest = rest[0].lstrip(), rest[1:]
    head = '{"api":%s,"method":%s,"version":%s%s' % (
        _dumps(result["api"]), _dumps(result["method"]), _dumps(result["version"]),
        "" if first.startswith("}") else ",")
    return [head, first] + rest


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
