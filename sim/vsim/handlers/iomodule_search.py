"""Server side of the I/O module LAN search: "BORV.Vantory.IOModule.Search" v1 "Start" and
"InfoGet", on the signed-in server (the search itself is vsim/lansearch.py's).

"Start" (no parameters) begins a search task and answers {"pid": n} (ids from 1, one more per
search). The task finds its modules over time, as a server's search of its network does: each
"InfoGet" {"pid", "offset"} answers {"moduleList": [the results found since "offset"],
"searchStatus": true while the search goes on}; every poll finds the next "batch" results (3 by
default), and the poll that finds the last one ends the search. The modules found by default
are six devices of the vendor and model list of data/iomodule.json: one address is found twice
(in a later batch, with another port), one result has no "port", one no "mac" and no "vendor",
and one has no "ip" at all. An unknown "pid" or a malformed "offset" is refused (120).

Test control (test mode only):
    POST /__sim/iomodule_search {"results": [...], "batch": n, "never_end": bool,
                                 "pid_zero": bool, "generate": n, "reset": true}
                    the results the next searches find (or n generated ones, ids of the
                    addresses 10.3.x.y), the results a poll finds, a search that never ends
                    (the list runs dry and "searchStatus" stays true), "Start" answering pid 0;
                    "reset" brings back the defaults
    POST /__sim/iomodule_search {"fail": "Start" | "InfoGet", "code": n, "count": k}
                    the next k (default 1) calls fail with error n (default 117)
    GET  /__sim/iomodule_search  {"starts": n, "polls": [{"pid", "offset"}...], "tasks": {pid:
                    delivered}}
"""

import vsim
from vsim.lansearch import LanSearch

API = "BORV.Vantory.IOModule.Search"
RT_KEY = "iomodule_search_runtime"

DEFAULT_RESULTS = (
    {"ip": "10.2.1.11", "vendor": "Korvix", "model": "IO-8", "port": 502, "mac": "00:11:32:0a:01:0b"},
    {"ip": "10.2.1.12", "vendor": "Zentro", "model": "ZX-2", "port": 8080, "mac": "00:11:32:0a:01:0c"},
    {"ip": "10.2.1.13", "vendor": "Acme", "model": "A-1", "mac": "00:11:32:0a:01:0d"},
    {"vendor": "Acme", "model": "A-2", "port": 80, "mac": "00:11:32:0a:01:0e"},
    {"ip": "10.2.1.11", "vendor": "Korvix", "model": "IO-8", "port": 503, "mac": "00:11:32:0a:01:0b"},
    {"ip": "10.2.1.15", "model": "IO-4", "port": 1025},
    {"ip": "10.2.1.16", "vendor": "Korvix", "model": "IO-4", "port": 502, "mac": "00:11:32:0a:01:10"},
)
_VENDORS = (("Korvix", "IO-8"), ("Korvix", "IO-4"), ("Zentro", "ZX-2"), ("Acme", "A-1"), ("Acme", "A-2"))


def generated(count: int) -> list:
    out = []
    for i in range(count):
        vendor, model = _VENDORS[i % len(_VENDORS)]
        out.append({"ip": f"10.3.{i // 250}.{i % 250 + 1}", "vendor": vendor, "model": model,
                    "port": 502 + i % 3, "mac": "00:11:32:%02x:%02x:%02x" % (i >> 16 & 255, i >> 8 & 255, i & 255)})
    return out


SEARCH = LanSearch(RT_KEY, DEFAULT_RESULTS, 3, generated, "moduleList", "searchStatus",
                   ("pid_zero", {"pid": 0}))


@vsim.api(API, "Start")
async def start(ctx):
    return SEARCH.start(ctx)


@vsim.api(API, "InfoGet")
async def info_get(ctx):
    return SEARCH.info_get(ctx)


def routes(app):
    SEARCH.routes(app, "iomodule_search")
