"""The simulator's over-long lists (vsim/handlers/long_list.py): a list lengthened with complete
records of distinct ids and its total, inside a compound reply too, the refused shape over the
client's value bound, bad rules refused, reset."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import vsim  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from vsim.handlers import long_list  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
ENTRY = "/webapi/" + "_" * 55 + "entry.cgi"


class LongListTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    def sign_in(self):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        return {"id": "sid-admin"}

    async def rule(self, **members):
        resp = await self.client.post("/__sim/longlist", data=json.dumps(members))
        return resp.status

    async def call(self, api, method, version=1, **params):
        resp = await self.client.post(f"{ENTRY}?api={api}&method={method}&version={version}",
                                      data={k: json.dumps(v) for k, v in params.items()}, cookies=self.sign_in())
        return json.loads(await resp.read())

    async def test_the_list_is_lengthened_with_complete_records(self):
        plain = await self.call("BORV.Vantory.TimeLapse", "ListTask")
        tasks = plain["data"]["task"]
        self.assertTrue(tasks)
        self.assertEqual(await self.rule(api="BORV.Vantory.TimeLapse", method="ListTask", list="task",
                                         count=25000), 200)
        longer = (await self.call("BORV.Vantory.TimeLapse", "ListTask"))["data"]["task"]
        self.assertEqual(len(longer), 25000)
        self.assertEqual(longer[:len(tasks)], tasks)
        self.assertEqual(len({t["id"] for t in longer}), 25000)
        smallest = min(tasks, key=lambda t: len(json.dumps(t, separators=(",", ":"))))
        self.assertTrue(all({k: v for k, v in t.items() if k != "id"} == {k: v for k, v in smallest.items() if k != "id"}
                            for t in longer[len(tasks):]))
        state = (await (await self.client.get("/__sim/longlist")).json())["data"]
        self.assertEqual(state["lengthened"], 1)

    async def test_the_total_follows_and_other_methods_are_left(self):
        self.assertEqual(await self.rule(api="BORV.Vantory.Share", method="ListRecShare", list="sharelist",
                                         id="shareId", count=30000), 200)
        reply = (await self.call("BORV.Vantory.Share", "ListRecShare"))["data"]
        self.assertEqual(len(reply["sharelist"]), 30000)
        self.assertEqual(reply["total"], 30000)
        self.assertEqual(len({s["shareId"] for s in reply["sharelist"]}), 30000)
        other = await self.call("BORV.Vantory.TimeLapse", "ListTask")
        self.assertLess(len(other["data"]["task"]), 100)

    def test_refuse_passes_the_value_bound_by_the_least(self):
        data = {"presets": [{"name": "a", "position": 1, "type": 0}]}
        self.assertTrue(long_list.lengthen(data, {"list": "presets", "refuse": True, "id": "position"}))
        values = long_list.values_in(data["presets"])
        self.assertGreater(values, long_list.MAX_VALUES)
        self.assertLessEqual(values - 4, long_list.MAX_VALUES + 1)

    async def test_bad_rules_are_refused_and_reset_ends_them(self):
        for bad in ({"api": "A", "method": "M", "list": "l"}, {"api": "A", "method": "M", "list": "l", "count": -1},
                    {"api": "A", "method": "M", "list": "l", "count": 3, "refuse": True},
                    {"api": "", "method": "M", "list": "l", "count": 3}, {"count": 3}):
            self.assertEqual(await self.rule(**bad), 400, bad)
        self.assertEqual(await self.rule(api="BORV.Vantory.TimeLapse", method="ListTask", list="task",
                                         count=500), 200)
        await self.client.post("/__sim/reset")
        reply = await self.call("BORV.Vantory.TimeLapse", "ListTask")
        self.assertLess(len(reply["data"]["task"]), 100)


if __name__ == "__main__":
    unittest.main()
