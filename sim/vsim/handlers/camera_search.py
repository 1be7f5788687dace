"""Server side of the network camera search: "BORV.Vantory.Camera.Search" "Start" and
"GetInfo" v1.

Fixture: data/camera_search.json: "cameras", the search results in the order found ("vendor",
"model", "ip", "port", "mac", "blNativeIntegrated"), and "polls", the number of "GetInfo" polls
a search runs. The results cover both tabs ("ONVIF" and other brands, "onvif" in lower case
among the others), ports -1 and 0, a host name that is no IPv4 address, an unknown model and
cameras already added (Korvix KX-210 at 127.0.0.1:8081, an ONVIF camera at 127.0.0.1:8083).

"Start" begins a new search (the old one is dropped). Each "GetInfo" answers {"searchStatus",
"camList"}: the results are spread over the polls, "searchStatus" is true until the last poll,
which answers false. "GetInfo" without a started search answers searchStatus false and no
cameras. Failures come from the framework's scripted answers.
"""

import vsim

KEY = "camera_search"
RUNTIME = "camera_search_runtime"
API = "BORV.Vantory.Camera.Search"


@vsim.api(API, "Start")
async def start(ctx):
    ctx.state[RUNTIME] = {"poll": 0}
    return ctx.ok()


@vsim.api(API, "GetInfo")
async def get_info(ctx):
    run = ctx.state.get(RUNTIME)
    if not run:
        return ctx.ok({"searchStatus": False, "camList": []})
    data = ctx.state[KEY]
    polls = max(1, int(data.get("polls", 1)))
    cameras = data["cameras"]
    index = run["poll"]
    run["poll"] += 1
    per = -(-len(cameras) // polls)
    batch = cameras[index * per:(index + 1) * per]
    done = run["poll"] >= polls
    if done:
        ctx.state[RUNTIME] = None
    return ctx.ok({"searchStatus": not done, "camList": batch})
