"""The simulator's intercom log: counts by date, pages of 50, the filter keys and a date's
narrowing, clearing, the HTML report, the archive settings with "kept_days" as text, the failure
switch, the refusals it answers as the I/O modules' port history does, and the pattern rows the
intercom page needs."""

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
API = "BORV.Vantory.Camera.Intercom"


class IntercomLogTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, api=API, raw=False, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.read() if raw else await resp.json()

    async def test_counts_pages_and_filter(self):
        counts = (await self.call("CountByCategory", cameraId=9, timezoneOffset=0))["data"]
        self.assertEqual(counts["total"], 70)
        self.assertEqual(counts["date"]["2024/01/01"], {"-1": 7, "am": 4, "pm": 3})
        first = (await self.call("EnumLog", cameraId=9, start=0, limit=50))["data"]
        self.assertEqual((len(first["data"]), first["total"]), (50, 70))
        self.assertGreaterEqual(first["data"][0]["timestamp"], first["data"][1]["timestamp"])
        second = (await self.call("EnumLog", cameraId=9, start=50, limit=50))["data"]
        self.assertEqual(len(second["data"]), 20)
        bells = (await self.call("EnumLog", cameraId=9, blTimeFrom=False, blTimeTo=False, blEvent=True,
                                 filterEvent=4, textEvent=2))["data"]
        self.assertTrue(all(r["type"] == 4 for r in bells["data"]))
        self.assertEqual(bells["total"], 22)
        day = (await self.call("EnumLog", cameraId=9, blTimeFrom=False, blTimeTo=False, blEvent=False,
                               filterTimeFrom=1704067200, filterTimeTo=1704153600))["data"]
        self.assertEqual(day["total"], 7)

    async def test_clear_report_and_refusal(self):
        await self.client.post("/__sim/intercom_log/switch", data=json.dumps({"fail": {"ClearLog": 105}}))
        refused = await self.call("ClearLog", cameraId=9, blTimeFrom=False, blTimeTo=False, blEvent=False)
        self.assertFalse(refused["success"])
        self.assertEqual(refused["error"]["code"], 105)
        report = await self.call("DownloadLog", raw=True, cameraId=9, blEvent=True, filterEvent=2)
        self.assertIn(b"Door was unlocked by [Host server].", report)
        self.assertIn(b"operator &lt;b&gt;x&lt;/b&gt;", report)
        cleared = await self.call("ClearLog", cameraId=9, blTimeFrom=False, blTimeTo=False, blEvent=False)
        self.assertTrue(cleared["success"])
        self.assertEqual((await self.call("EnumLog", cameraId=9))["data"]["total"], 0)
        self.assertEqual((await self.call("EnumLog", cameraId=1))["data"]["total"], 1)

    async def test_refusals_of_both_device_logs(self):
        # The intercom log and the I/O modules' port history answer their bad pages, filters and
        # failure controls alike.
        io_api = "BORV.Vantory.IOModule"
        for api, method, params in ((API, "EnumLog", {"cameraId": 9, "start": -1}),
                                    (API, "EnumLog", {"cameraId": 9, "limit": "x"}),
                                    (API, "ClearLog", {}),
                                    (API, "DownloadLog", {"cameraId": "nine"}),
                                    (API, "CountByCategory", {"cameraId": 9, "timezoneOffset": "x"}),
                                    (io_api, "EnumLog", {"crvId": 0, "limit": -1}),
                                    (io_api, "ClearLog", {"eventType": "x"}),
                                    (io_api, "DownloadLog", {"from": "x"}),
                                    (io_api, "LogCountByCategory", {"timezoneOffset": "x"})):
            with self.subTest(api=api, method=method, params=params):
                reply = await self.call(method, api=api, **params)
                self.assertEqual(reply.get("error", {}).get("code"), 120, reply)
        for control in ("intercom_log", "iomodule_log"):
            for body in ("[", json.dumps({"fail": ["ClearLog"]}), json.dumps({"fail": {"ClearLog": "x"}})):
                with self.subTest(control=control, body=body):
                    resp = await self.client.post(f"/__sim/{control}/switch", data=body)
                    self.assertEqual(resp.status, 400)
        self.assertEqual((await self.call("EnumLog", cameraId=9))["data"]["total"], 70)

    async def test_archive_settings(self):
        got = (await self.call("GetArchSetting", cameraId=9))["data"]
        self.assertEqual(got, {"kept_days": 90, "limit_by_num": False, "num_limit": 100000})
        number = await self.call("SetArchSetting", cameraId=9, kept_days=30, limit_by_num=True, num_limit=10000)
        self.assertFalse(number["success"])
        saved = await self.call("SetArchSetting", cameraId=9, kept_days="30", limit_by_num=True, num_limit=10000)
        self.assertTrue(saved["success"])
        got = (await self.call("GetArchSetting", cameraId=9))["data"]
        self.assertEqual(got, {"kept_days": 30, "limit_by_num": True, "num_limit": 10000})

    async def test_pattern_rows(self):
        await self.client.post("/__sim/intercom_log/patterns", data=b"{}")
        listed = (await self.call("List", api="BORV.Vantory.AudioPattern"))["data"]["audioPattern"]
        chimes = [p["id"] for p in listed if p.get("name") == "Door Chime"]
        self.assertEqual(chimes, [31, 32])
