"""Server side of the IP speaker LAN search: "BORV.Vantory.IPSpeaker.Search" v1 "Start" and
"InfoGet", on the signed-in server (the search itself is vsim/lansearch.py's).

"Start" (no parameters) begins a search task and answers {"pid": n} (ids from 1, one more per
search). The task finds its speakers over time, as a server's search of its network does: each
"InfoGet" {"pid", "offset"} answers {"ipSpeakers": [the results found since "offset"], "alive":
true while the search goes on}; every poll finds the next "batch" results (2 by default), and the
poll that finds the last one ends the search. The speakers found by default are five of the
models of data/ipspeaker.json: one answers on port 0 (shown "N/A"), one has no "port" and no
"mac", one is a host name. An unknown "pid" or a malformed "offset" is refused (120).

Test control (test mode only):
    POST /__sim/ipspeaker_search {"results": [...], "batch": n, "never_end": bool,
                                  "no_pid": bool, "fail_after": n, "generate": n, "reset": true}
                    the results the next searches find (or n generated ones), the results a
                    poll finds, a search that never ends (the list runs dry and "alive" stays
                    true), "Start" answering without a "pid", polls failing (117) once n results
                    were delivered; "reset" brings back the defaults
    POST /__sim/ipspeaker_search {"fail": "Start" | "InfoGet", "code": n, "count": k}
                    the next k (default 1) calls fail with error n (default 117)
    GET  /__sim/ipspeaker_search  {"starts": n, "polls": [{"pid", "offset"}...], "tasks": {pid:
                    delivered}}
"""

import vsim
from vsim.lansearch import LanSearch

API = "BORV.Vantory.IPSpeaker.Search"
RT_KEY = "ipspeaker_search_runtime"

DEFAULT_RESULTS = (
    {"ip": "127.0.0.92", "vendor": "Sonorix", "model": "SX-10", "port": 80, "mac": "00:11:32:5a:00:92"},
    {"ip": "127.0.0.101", "vendor": "Acoustra", "model": "AC-4", "port": 8080, "mac": "00:11:32:5a:01:01"},
    {"ip": "127.0.0.93", "vendor": "Sonorix", "model": "SX-20", "port": 0, "mac": "00:11:32:5a:00:93"},
    {"ip": "127.0.0.94", "vendor": "Acoustra", "model": "AC-2"},
    {"ip": "speaker-lobby.local", "vendor": "Acoustra", "model": "AC-2", "port": 8080, "mac": "00:11:32:5a:00:95"},
)
_MODELS = (("Sonorix", "SX-10"), ("Sonorix", "SX-20"), ("Acoustra", "AC-2"), ("Acoustra", "AC-4"))


def generated(count: int) -> list:
    out = []
    for i in range(count):
        vendor, model = _MODELS[i % len(_MODELS)]
        out.append({"ip": f"127.1.{i // 250}.{i % 250 + 1}", "vendor": vendor, "model": model,
                    "port": 80 + i % 3, "mac": "00:11:32:%02x:%02x:%02x" % (i >> 16 & 255, i >> 8 & 255, i & 255)})
    return out


SEARCH = LanSearch(RT_KEY, DEFAULT_RESULTS, 2, generated, "ipSpeakers", "alive",
                   ("no_pid", {}), fail_after=True)


@vsim.api(API, "Start")
async def start(ctx):
    return SEARCH.start(ctx)


@vsim.api(API, "InfoGet")
async def info_get(ctx):
    return SEARCH.info_get(ctx)


def routes(app):
    SEARCH.routes(app, "ipspeaker_search")
