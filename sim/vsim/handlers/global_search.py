"""The taskbar search: "BORV.Vantory.GlobalSearch" "Search" v1, which apps and app pages match a
word, in the client's language.

Fixture data/global_search.json:
    "languages"  per language code ("lang") the searchable records in answer order; each has
                 "keywords" (lower case, not sent) and the record as the client reads it:
                 "owner" (an app's class name), "title" and "desc" (string-table keys written
                 "section:key"), "id" (a page of an app carries "?fn=" and the class name of
                 the app's tab) and "type". The English set holds apps, two recording-app pages,
                 an app no table knows, an app of the add-on status (transactions),
                 one only administrators may use (users), whose id is a number, and the
                 download list (the way back to downloads a sign-out paused; it has no
                 main-menu entry)
    "delay_ms"   how long every answer waits (0 at reset)

Parameters, all checked (error 101): "action" "search", "type" "app" (or "help": the offline
help pages of help.py, string-table titles), "query" a text, "lang" a text. A record answers when one of its keywords contains the query, without regard to case; a
language the fixture lacks answers no records. Answer: {"items": [records], "total": n}.

Test control (test mode only):
    GET  /__sim/global_search                  {"queries": [{"query", "lang", "type"}, ...]}
    POST /__sim/global_search {"delay_ms": n}  sets the delay of later answers
"""

import asyncio
import copy
import json

from aiohttp import web

import vsim
from vsim import errors
from vsim.handlers import help as help_pages

KEY = "global_search"
LOG_KEY = "_global_search_queries"


def _queries(state):
    if LOG_KEY not in state:
        state[LOG_KEY] = []
    return state[LOG_KEY]


@vsim.api("BORV.Vantory.GlobalSearch", "Search")
async def search(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    query = ctx.param("query")
    lang = ctx.param("lang")
    # A word of digits arrives decoded as a number; it is still the word typed.
    if isinstance(query, (int, float)) and not isinstance(query, bool):
        query = str(query)
    kind = ctx.param("type")
    if (ctx.param("action") != "search" or kind not in ("app", "help") or not isinstance(query, str)
            or not isinstance(lang, str)):
        return ctx.fail(errors.INVALID_PARAMETER)
    _queries(ctx.state).append({"query": query, "lang": lang, "type": kind})
    if kind == "help":
        items = help_pages.search_offline(ctx.state, query)
        return ctx.ok({"items": items, "total": len(items)})
    data = ctx.state[KEY]
    delay = data.get("delay_ms", 0)
    if delay:
        await asyncio.sleep(delay / 1000.0)
    word = query.lower()
    items = []
    for record in data["languages"].get(lang, []):
        if any(word in keyword for keyword in record.get("keywords", [])):
            items.append({k: copy.deepcopy(v) for k, v in record.items() if k != "keywords"})
    return ctx.ok({"items": items, "total": len(items)})


async def _ctl_get(request):
    return web.json_response({"success": True, "data": {"queries": _queries(request.app["vsim"].state)}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    delay = body.get("delay_ms") if isinstance(body, dict) else None
    if not isinstance(delay, int) or isinstance(delay, bool) or delay < 0:
        return web.json_response({"success": False}, status=400)
    request.app["vsim"].state[KEY]["delay_ms"] = delay
    return web.json_response({"success": True, "data": {"delay_ms": delay}})


def routes(app):
    vsim.add_control_route(app, "GET", "global_search", _ctl_get)
    vsim.add_control_route(app, "POST", "global_search", _ctl_set)
