"""The simulator's system log as a client's own entries reach it: "AddLogFromPlugin" v3 stamps an
entry at the server's clock (the wall clock with the server's offset, POST /__sim/stores/clock),
not at a time ahead of it, and no fixture record lies ahead of the server's present."""

import json
import os
import sys
import time

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Log"


class LogRecordsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, version=3, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_plugin_entry_stamped_at_the_servers_time(self):
        for offset in (0, -7200, 5400):
            with self.subTest(offset=offset):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                await self.client.post("/__sim/stores/clock", data=json.dumps({"offset_sec": offset}))
                before = int(time.time()) + offset
                reply = await self.call("AddLogFromPlugin", logType=0x13300179, param1="Lobby-1501.mp4")
                self.assertTrue(reply["success"], reply)
                after = int(time.time()) + offset
                records = (await self.call("List", crvId=-1, limit=100))["data"]["log"]
                newest = records[0]
                self.assertIn("Lobby-1501.mp4", newest["desc"])
                self.assertTrue(before <= newest["time"] <= after, (before, newest["time"], after))
                # Nothing in the log is later than the server's present.
                self.assertLessEqual(max(r["time"] for r in records), after)

    async def test_level_filter_keeps_every_level_in_the_count(self):
        everything = (await self.call("CountByCategory", crvId=-1))["data"]
        levels = sorted(k for k in everything["log_type"] if k != "-1")
        self.assertEqual(levels, ["1", "2", "3"])
        for level in (1, 2, 3):
            with self.subTest(level=level):
                data = (await self.call("CountByCategory", crvId=-1, level=level))["data"]
                own = everything["log_type"][str(level)]
                # The tree keeps its other levels (empty, as the list is under this filter).
                self.assertEqual(data["log_type"],
                                 {k: (own if k in ("-1", str(level)) else 0) for k in everything["log_type"]})
                self.assertEqual(data["total"], own)
                self.assertEqual(data["date"]["-1"], own)
                self.assertEqual(data["server"]["-1"], own)
                # A level no record has: the records' levels, every one empty.
                data = (await self.call("CountByCategory", crvId=-1, level=7))["data"]
                self.assertEqual(data["log_type"], {k: 0 for k in everything["log_type"]})
