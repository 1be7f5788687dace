"""The help of the client: "BORV.Vantory.Help" "GetTreeList", "GetTutorTreeList" and
"GetSearchResult" v1, the offline help pages the server publishes on its web root, and a stub of
the maker's knowledge base that the online index names as "onlineURL".

Fixture data/help.json:
    "tree"      the help index: nodes with "id", "text" ({"offline": string-table key written
                "section:key", "online": plain title}), "topic" (page path below the language
                folder), "link" (the knowledge base's page reference) and "children"; an
                "offlineOnly" node (email notification) is missing from the online index. The
                node "BORV.VTRY.App.Log.Instance" names a page the server does not publish.
    "tutorial"  the tutorial tree, the same shape; its categories also carry "desc" (per variant)
    "pages"     per help language the offline pages: "title", "body", optionally "feedback"
                (the page carries the feedback frame "iframeFeedback") and "newWindowLink" (a
                link that opens in a new window)
    "search"    the hits of both searches: "id", "owner", "title" (offline and online),
                "link", "keywords" (lower case, not sent)
    "online"    whether the knowledge base is reachable (the online index says so)
    "fail"      methods that answer error 117 (test control)

GetTreeList / GetTutorTreeList parameters: the common help parameters ("lang", "vnt", "unique",
"mode", "major_ver", "vntclient", all checked: error 101) and "offline" (bool). Answer
{"online": b, "tree": [...], "onlineURL": "<scheme>://<host>/kb/"}: offline, or online while the
knowledge base is unreachable, "online" is false and the texts are string-table keys.
GetSearchResult: the common parameters and "query"; hits whose keywords contain the query,
online titles. The offline search is "BORV.Vantory.GlobalSearch" "Search" type "help"
(global_search.py asks search_offline here).

Files (no session needed, as the server's web root):
    GET /webman/3rdparty/Vantory/help/<lang>/<path>   an offline page (404 when unpublished)
    GET /kb/cgi/knowledgebase?action=findHelpFile&...  a knowledge-base page naming its query
    GET /kb/portal/<path>.html                 the page a portal link's short link leads to
                                               (PORTAL_LINKS; the short-link stub is app_center's
                                               /s/<path>)

Test control (test mode only):
    GET  /__sim/help                        {"requests": [{"method", "offline"}, ...]}
    POST /__sim/help {"fail": [...], "online": b}
"""

import copy
import html
import json

from aiohttp import web

import vsim
from vsim import errors

KEY = "help"
LOG_KEY = "_help_requests"
PAGE_PREFIX = "/webman/3rdparty/Vantory/help/"
KB_PATH = "/kb/cgi/knowledgebase"
PORTAL_PREFIX = "/kb/portal/"
# The short-link paths of the help portal's link bar and the titles of their pages.
PORTAL_LINKS = {
    "vnttutor": "Tutorials & FAQ",
    "camsupport": "IP Camera Compatibility",
    "vntvideotutor": "Video Tutorials",
}
COMMON = ("lang", "vnt", "unique", "mode", "major_ver", "vntclient")
FAILURE = 117


def _log(state):
    if LOG_KEY not in state:
        state[LOG_KEY] = []
    return state[LOG_KEY]


def _common_ok(ctx):
    for name in COMMON:
        value = ctx.param(name)
        if value is None or isinstance(value, (dict, list)):
            return False
    return True


def _nodes(nodes, variant):
    out = []
    for node in nodes:
        if variant == "online" and node.get("offlineOnly"):
            continue
        item = {k: copy.deepcopy(v) for k, v in node.items() if k not in ("text", "desc", "children", "offlineOnly")}
        item["text"] = node.get("text", {}).get(variant, "")
        if "desc" in node:
            item["desc"] = node["desc"].get(variant, "")
        if "children" in node:
            item["children"] = _nodes(node["children"], variant)
        out.append(item)
    return out


def _base_url(ctx):
    return "%s://%s/kb/" % (ctx.request.scheme, ctx.request.host)


async def _tree(ctx, member, method):
    if ctx.version != 1:
        return ctx.fail(104)
    offline = ctx.param("offline")
    if not isinstance(offline, bool) or not _common_ok(ctx):
        return ctx.fail(errors.INVALID_PARAMETER)
    data = ctx.state[KEY]
    _log(ctx.state).append({"method": method, "offline": offline})
    if method in data.get("fail", []):
        return ctx.fail(FAILURE)
    online = not offline and bool(data.get("online"))
    return ctx.ok({"online": online, "tree": _nodes(data[member], "online" if online else "offline"),
                   "onlineURL": _base_url(ctx)})


@vsim.api("BORV.Vantory.Help", "GetTreeList")
async def get_tree_list(ctx):
    return await _tree(ctx, "tree", "GetTreeList")


@vsim.api("BORV.Vantory.Help", "GetTutorTreeList")
async def get_tutor_tree_list(ctx):
    return await _tree(ctx, "tutorial", "GetTutorTreeList")


def _hits(state, query, variant):
    word = query.lower()
    hits = []
    for record in state[KEY]["search"]:
        if word and any(word in keyword for keyword in record.get("keywords", [])):
            hit = {k: copy.deepcopy(v) for k, v in record.items() if k not in ("keywords", "title")}
            hit["title"] = record["title"][variant]
            hits.append(hit)
    return hits


def search_offline(state, query):
    """The offline hits of the global search's type "help" (string-table titles)."""
    return _hits(state, query, "offline")


@vsim.api("BORV.Vantory.Help", "GetSearchResult")
async def get_search_result(ctx):
    if ctx.version != 1:
        return ctx.fail(104)
    query = ctx.param("query")
    if isinstance(query, (int, float)) and not isinstance(query, bool):
        query = str(query)
    if not isinstance(query, str) or not _common_ok(ctx):
        return ctx.fail(errors.INVALID_PARAMETER)
    data = ctx.state[KEY]
    _log(ctx.state).append({"method": "GetSearchResult", "query": query})
    if "GetSearchResult" in data.get("fail", []):
        return ctx.fail(FAILURE)
    items = _hits(ctx.state, query, "online")
    return ctx.ok({"items": items, "total": len(items)})


def _page(title, body, extra=""):
    return web.Response(content_type="text/html", text=(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + html.escape(title) +
        "</title><style>body{font-family:sans-serif;margin:24px;color:#36434D;background:#FFFFFF}"
        "h1{font-size:22px}iframe{width:100%;height:120px;border:1px solid #CCCCCC}</style></head><body><h1>" +
        html.escape(title) + "</h1><p>" + body + "</p>" + extra + "</body></html>"))


async def _offline_page(request):
    state = request.app["vsim"].state
    rest = request.match_info["rest"]
    lang, _, path = rest.partition("/")
    page = state[KEY]["pages"].get(lang, {}).get(path)
    if page is None:
        raise web.HTTPNotFound()
    extra = ""
    if page.get("newWindowLink"):
        extra += ("<p><a id='newWindow' target='_blank' href='" + html.escape(page["newWindowLink"]) +
                  "'>More in the knowledge base</a></p>")
    if page.get("feedback"):
        extra += ("<iframe id='feedback' name='iframeFeedback' src='" + html.escape(PAGE_PREFIX + lang) +
                  "/feedback.html'></iframe>")
    # The page's own text comes from the fixture (trusted); only titles are escaped.
    return _page(page["title"], page["body"], extra)


async def _knowledge_base(request):
    state = request.app["vsim"].state
    if not state[KEY].get("online"):
        raise web.HTTPServiceUnavailable()
    query = request.query
    if query.get("action") != "findHelpFile":
        raise web.HTTPBadRequest()
    link = query.get("link", "")
    return _page("Knowledge base", "Online article " + html.escape(link) + " (" + html.escape(query.get("lang", "")) + ")")


async def _ctl_get(request):
    return web.json_response({"success": True, "data": {"requests": _log(request.app["vsim"].state)}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = request.app["vsim"].state[KEY]
    fail = body.get("fail", data.get("fail", []))
    online = body.get("online", data.get("online"))
    if not isinstance(fail, list) or not all(isinstance(m, str) for m in fail) or not isinstance(online, bool):
        return web.json_response({"success": False}, status=400)
    data["fail"] = fail
    data["online"] = online
    return web.json_response({"success": True, "data": {"fail": fail, "online": online}})


def portal_address(request, path):
    """Where a portal link's short link leads, or None for a path that is not one."""
    if path not in PORTAL_LINKS:
        return None
    return "%s://%s%s%s.html" % (request.scheme, request.host, PORTAL_PREFIX, path)


async def _portal_page(request):
    title = PORTAL_LINKS.get(request.match_info["name"])
    if title is None:
        raise web.HTTPNotFound()
    body = "<!DOCTYPE html><html><head><title>%s</title></head><body><h1>%s</h1></body></html>" % (
        html.escape(title), html.escape(title))
    return web.Response(text=body, content_type="text/html")


def routes(app):
    app.router.add_get(PAGE_PREFIX + "{rest:.+}", _offline_page)
    app.router.add_get(PORTAL_PREFIX + "{name}.html", _portal_page)
    app.router.add_get(KB_PATH, _knowledge_base)
    vsim.add_control_route(app, "GET", "help", _ctl_get)
    vsim.add_control_route(app, "POST", "help", _ctl_set)
