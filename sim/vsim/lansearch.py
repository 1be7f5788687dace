"""A server's search of its LAN for one kind of device, as the I/O module and IP speaker searches
run it ("Start" and "InfoGet" v1 of their "<family>.Search" API), with its test control.

"Start" (no parameters) begins a search task and answers {"pid": n} (ids from 1, one more per
search). The task keeps the results the control names at its start and finds them over time: each
"InfoGet" {"pid", "offset"} answers {<results member>: [the results found since "offset"],
<going member>: true while the search goes on}; every poll finds the next "batch" results, and
the poll that finds the last one ends the search. An unknown "pid" or a malformed "offset" is
refused (120).

The control (POST) takes "results", "batch", "never_end", "generate", "reset", the family's odd
start (a flag that makes "Start" answer a given reply), "fail_after" where the family has it (polls
fail with 117 once that many results were delivered) and the failure switch {"fail": "Start" |
"InfoGet", "code": n, "count": k} (default code 117); GET answers {"starts": n, "polls": [{"pid",
"offset"}...], "tasks": {pid: delivered}}. Each handler's docstring lists its own.
"""

import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures

INVALID = 120
NO_SUCH = 117


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


async def _read_json(request):
    try:
        return json.loads(await request.text())
    except ValueError:
        return None


def _bad():
    return web.json_response({"success": False, "error": {"code": INVALID}}, status=400)


class LanSearch:
    def __init__(self, rt_key: str, defaults, batch: int, generate, results_member: str, going_member: str,
                 odd_start, fail_after: bool = False):
        """defaults: the results found by default; generate(n): n generated results; odd_start:
        (flag, reply) the control's flag that makes "Start" answer reply; fail_after: whether the
        control takes "fail_after"."""
        self.rt_key = rt_key
        self.defaults = defaults
        self.batch = batch
        self.generate = generate
        self.results_member = results_member
        self.going_member = going_member
        self.odd_flag, self.odd_reply = odd_start
        self.fail_after = fail_after

    def runtime(self, state) -> dict:
        rt = state.get(self.rt_key)
        if rt is None:
            rt = {"results": [dict(r) for r in self.defaults], "batch": self.batch, "never_end": False,
                  self.odd_flag: False, "next_pid": 1, "tasks": {}, "starts": 0, "polls": [],
                  "fail": Failures(NO_SUCH, ("Start", "InfoGet"))}
            if self.fail_after:
                rt["fail_after"] = None
            state[self.rt_key] = rt
        return rt

    def start(self, ctx):
        rt = self.runtime(ctx.state)
        rt["starts"] += 1
        failed = rt["fail"].reply("Start")
        if failed is not None:
            return failed
        if ctx.version != 1:
            return ctx.fail(104)
        if rt[self.odd_flag]:
            return ctx.ok(dict(self.odd_reply))
        pid = rt["next_pid"]
        rt["next_pid"] += 1
        # The task keeps what it will find; a later change of the control is for later searches.
        rt["tasks"][pid] = {"found": copy.deepcopy(rt["results"]), "delivered": 0, "batch": rt["batch"],
                            "never_end": rt["never_end"], "fail_after": rt.get("fail_after")}
        return ctx.ok({"pid": pid})

    def info_get(self, ctx):
        rt = self.runtime(ctx.state)
        pid, offset = _int(ctx.param("pid")), _int(ctx.param("offset"))
        rt["polls"].append({"pid": ctx.param("pid"), "offset": ctx.param("offset")})
        failed = rt["fail"].reply("InfoGet")
        if failed is not None:
            return failed
        task = rt["tasks"].get(pid) if pid is not None else None
        if ctx.version != 1 or task is None or offset is None or offset < 0:
            return ctx.fail(INVALID)
        if task["fail_after"] is not None and task["delivered"] >= task["fail_after"]:
            # The search process died on the server.
            return ctx.fail(NO_SUCH)
        # This poll finds the next batch; the client names how many it has received.
        task["delivered"] = min(len(task["found"]), max(task["delivered"], offset) + task["batch"])
        results = task["found"][offset:task["delivered"]]
        going = task["never_end"] or task["delivered"] < len(task["found"])
        return ctx.ok({self.results_member: results, self.going_member: going})

    async def _ctl_set(self, request):
        body = await _read_json(request)
        if not isinstance(body, dict):
            return _bad()
        state = request.app["vsim"].state
        if body.get("reset") is True:
            state[self.rt_key] = None
        rt = self.runtime(state)
        if "results" in body:
            if not isinstance(body["results"], list) or not all(isinstance(r, dict) for r in body["results"]):
                return _bad()
            rt["results"] = copy.deepcopy(body["results"])
        if "generate" in body:
            count = _int(body["generate"])
            if count is None or not 0 <= count <= 20000:
                return _bad()
            rt["results"] = self.generate(count)
        if "batch" in body:
            batch = _int(body["batch"])
            if batch is None or batch < 1:
                return _bad()
            rt["batch"] = batch
        if self.fail_after and "fail_after" in body:
            after = body["fail_after"]
            if after is not None and (_int(after) is None or after < 0):
                return _bad()
            rt["fail_after"] = after
        for flag in ("never_end", self.odd_flag):
            if flag in body:
                if not isinstance(body[flag], bool):
                    return _bad()
                rt[flag] = body[flag]
        if "fail" in body:
            try:
                rt["fail"].arm_named(body)
            except ControlError:
                return _bad()
        return web.json_response({"success": True, "data": {}})

    async def _ctl_get(self, request):
        rt = self.runtime(request.app["vsim"].state)
        return web.json_response({"success": True, "data": {
            "starts": rt["starts"], "polls": rt["polls"],
            "tasks": {str(pid): task["delivered"] for pid, task in rt["tasks"].items()}}})

    def routes(self, app, control: str):
        vsim.add_control_route(app, "POST", control, self._ctl_set)
        vsim.add_control_route(app, "GET", control, self._ctl_get)
