"""The simulator's category list: counts per category, filters and zones, pages, update
queries, failures on demand, pushed records, and its absence outside test mode."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")


class CategoryListTest(AioHTTPTestCase):
    test_mode = True

    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=self.test_mode)

    async def call(self, method, **params):
        data = {k: json.dumps(v) if not isinstance(v, str) else v for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=SIM.Test&method={method}&version=1", data=data)
        return await resp.json()

    async def control(self, name, body):
        resp = await self.client.post(f"/__sim/categ_list/{name}", data=json.dumps(body))
        return resp.status, await resp.json()

    async def test_counts_per_category(self):
        reply = await self.call("CountByCategory", offset=0, limit=0, timezoneOffset=0)
        data = reply["data"]
        self.assertEqual(data["total"], 12)
        self.assertEqual(data["recCntTmstmp"], 1000)
        self.assertEqual(data["date"]["2026/03/10"], {"-1": 4, "am": 2, "pm": 2})
        self.assertEqual(data["cam_status"], {"-1": 12, "1": 6, "3": 3, "7": 3})
        self.assertEqual(data["server"], {"-1": 12, "0": 9, "3": 3})
        self.assertEqual(data["evt_cam"]["Branch NVR"]["-1"], 3)
        self.assertEqual(sum(v for k, v in data["evt_cam"]["Host"].items() if k != "-1"), 9)
        # Nine hours east, the 20:00 events of a day fall on the next one.
        shifted = (await self.call("CountByCategory", timezoneOffset=540))["data"]["date"]
        self.assertIn("2026/03/11", shifted)
        only = (await self.call("CountByCategory", blTotalCntOnly=True))["data"]
        self.assertEqual(sorted(only), ["recCntTmstmp", "server", "total"])
        await self.control("mode", {"perServer": True})
        stamps = (await self.call("CountByCategory"))["data"]["recCntTmstmp"]
        self.assertEqual(stamps, {"0": 1000, "3": 2000})

    async def test_filters_and_pages(self):
        page = (await self.call("CategList", offset=0, limit=2, status=3))["data"]
        self.assertEqual(page["total"], 3)
        self.assertEqual([r["status"] for r in page["data"]], [3, 3])
        day = (await self.call("CategList", from_start=1773100800, from_end=1773100800 + 43200))["data"]
        self.assertEqual(day["total"], 2)
        counts = (await self.call("CountByCategory", item_id=17))["data"]
        self.assertEqual(counts["total"], 4)

    async def test_update_query(self):
        await self.control("mode", {"auTimestamp": 77})
        reply = (await self.call("CategList", update='{"0":105,"3":100}', limit=200))["data"]
        self.assertEqual(reply["timestamp"], "1000")
        self.assertEqual(reply["auInfo"], {"timestamp": 77})
        self.assertEqual(reply["recCntData"]["recCnt"]["total"], 12)
        self.assertTrue(all(r["updateTime"] > (105 if r["crvId"] == 0 else 100) for r in reply["data"]))
        self.assertEqual(reply["total"], len(reply["data"]))
        # The client sends the times as a JSON text inside a string.
        quoted = (await self.call("CategList", update=json.dumps('{"0":105,"3":100}')))["data"]
        self.assertEqual(quoted["data"], reply["data"])

    async def test_failure_on_demand(self):
        status, _ = await self.control("fail", {"method": "CountByCategory", "count": 1, "code": 117})
        self.assertEqual(status, 200)
        self.assertEqual((await self.call("CountByCategory"))["error"]["code"], 117)
        self.assertTrue((await self.call("CountByCategory"))["success"])

    async def test_pushed_record_changes_counts_and_timestamp(self):
        status, reply = await self.control("push", {"action": "add", "record": {
            "id": 99, "name": "new", "time": 1773100800 + 3600, "status": 1, "cameraId": 17,
            "cameraName": "Lobby", "crvId": 0, "updateTime": 500}})
        self.assertEqual(status, 200)
        self.assertEqual(reply["data"]["pushed"]["recCntTmstmp"], 1001)
        self.assertEqual(reply["data"]["pushed"]["action"], "add")
        data = (await self.call("CountByCategory"))["data"]
        self.assertEqual(data["total"], 13)
        self.assertEqual(data["recCntTmstmp"], 1001)
        await self.control("push", {"action": "delete", "record": {"id": 99, "crvId": 0}})
        self.assertEqual((await self.call("CountByCategory"))["data"]["total"], 12)


class CategoryListOutsideTestModeTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=False)

    async def test_absent(self):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=SIM.Test&method=CountByCategory&version=1")
        self.assertEqual((await resp.json())["error"]["code"], 102)
