"""The simulator's I/O module port history: counts by date, module and server, pages of 50 under
"logs", the filter keys, clearing, the HTML report, the archive settings, the failure switch, the
pushed records and the recording of the paired camera."""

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
API = "BORV.Vantory.IOModule"
MEMBERS = {"id", "iomodule_id", "iomodule_name", "port_idx", "port_name", "port_type", "type", "timestamp",
           "active_time", "crvId", "recCntTmstmp"}
PAIRED = {"snapshot_medium", "pairedCamCrvId", "pairedCamId", "pairedCamIdOnRec"}


class IOModuleLogTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, raw=False, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.read() if raw else await resp.json()

    async def test_counts_pages_and_records(self):
        counts = (await self.call("LogCountByCategory", crvId=0, timezoneOffset=0))["data"]
        self.assertEqual(counts["total"], 70)
        self.assertEqual(counts["date"]["-1"], 70)
        self.assertEqual(counts["iomodule_name"]["0"], {"21-Lobby IO": 70})
        self.assertEqual(counts["server"], {"0": 70})
        day = counts["date"]["2024/01/03"]
        self.assertEqual((day["-1"], day["am"] + day["pm"]), (50, 50))
        every = (await self.call("LogCountByCategory", crvId=-1, timezoneOffset=0))["data"]
        self.assertEqual(every["server"], {"0": 70, "3": 6, "5": 4})
        # The server layer asks with the host as the filter's source and lists every server.
        layer = (await self.call("LogCountByCategory", crvId=0, blTotalCntOnly=True, timezoneOffset=0))["data"]
        self.assertEqual((layer["server"], layer["total"]), ({"0": 70, "3": 6, "5": 4}, 80))
        keyword = (await self.call("LogCountByCategory", crvId=0, blTotalCntOnly=True, keyword="Gate"))["data"]
        self.assertEqual(keyword["server"], {"0": 0, "3": 0, "5": 4})
        first = (await self.call("EnumLog", crvId=0, start=0, limit=50))["data"]["logs"]
        second = (await self.call("EnumLog", crvId=0, start=50, limit=50))["data"]["logs"]
        self.assertEqual((len(first), len(second)), (50, 20))
        self.assertGreaterEqual(first[0]["timestamp"], first[1]["timestamp"])
        for rec in first + second:
            self.assertTrue(MEMBERS <= set(rec), rec)
            self.assertEqual(PAIRED <= set(rec), rec["port_idx"] == 0, rec)
            self.assertIn(rec["type"], (3, 4) if rec["port_type"] == 3 else (1, 2))

    async def test_filter_keys(self):
        rows = [
            ({"crvId": 3}, 6),
            ({"crvId": 0, "port": "1"}, 35),
            ({"crvId": 0, "eventType": "1,3"}, 36),
            ({"crvId": -1, "ioModuleIds": "22,24"}, 10),
            ({"crvId": -1, "keyword": "Gate"}, 4),
            ({"crvId": -1, "keyword": "Dock sensor"}, 6),
            ({"crvId": -1, "keyword": "gate"}, 0),
            ({"crvId": 0, "from": 1704067200, "to": 1704153600}, 8),
            ({"crvId": 0, "from": 1, "to": 1}, 0),
        ]
        for params, total in rows:
            with self.subTest(params=params):
                counts = (await self.call("LogCountByCategory", timezoneOffset=0, **params))["data"]
                self.assertEqual(counts["total"], total)
                logs = (await self.call("EnumLog", start=0, limit=100, **params))["data"]["logs"]
                self.assertEqual(len(logs), total)
        self.assertEqual((await self.call("EnumLog", crvId=0, port="x"))["error"]["code"], 120)

    async def test_clear_download_and_failure(self):
        await self.client.post("/__sim/iomodule_log/switch", data=json.dumps({"fail": {"ClearLog": 105}}))
        refused = await self.call("ClearLog", crvId=0)
        self.assertEqual(refused["error"]["code"], 105)
        self.assertTrue((await self.call("ClearLog", crvId=0, port="1"))["success"])
        self.assertEqual((await self.call("LogCountByCategory", crvId=0))["data"]["total"], 35)
        report = await self.call("DownloadLog", raw=True, crvId=3)
        self.assertIn(b"<td>Dock IO</td><td>Dock sensor</td>", report)
        self.assertNotIn(b"Lobby IO", report)
        calls = (await (await self.client.get("/__sim/iomodule_log/calls")).json())["data"]
        self.assertEqual([c["method"] for c in calls["calls"]][:3], ["ClearLog", "ClearLog", "LogCountByCategory"])
        self.assertEqual(calls["records"], 45)

    async def test_archive_settings(self):
        got = (await self.call("GetArchiveSetting"))["data"]["log_archive_cfg"]
        self.assertEqual((got["kept_days"], got["num_limit"], got["archive_path_valid"]), (30, 100000, True))
        cfg = {k: got[k] for k in got if k != "archive_path_valid"}
        self.assertTrue((await self.call("SetArchiveSetting", log_archive_cfg=dict(cfg, kept_days=7)))["success"])
        self.assertEqual((await self.call("GetArchiveSetting"))["data"]["log_archive_cfg"]["kept_days"], 7)
        for bad in ({"kept_days": 0}, {"num_limit": 5}, {"limit_by_num": 1}, {"archive_path_valid": True}):
            with self.subTest(bad=bad):
                reply = await self.call("SetArchiveSetting", log_archive_cfg=dict(cfg, **bad))
                self.assertEqual(reply["error"]["code"], 120)

    async def test_push_and_store(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        first = (await self.call("EnumLog", crvId=0, start=0, limit=1))["data"]["logs"][0]
        changed = dict(first, active_time=999)
        resp = await self.client.post("/__sim/iomodule_log/push", data=json.dumps(
            {"iomodLog": [changed, {"refresh": 3}], "store": True}))
        self.assertEqual((await resp.json())["data"]["sent"], 1)
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["iomodLogUpdate"]["iomodLog"][1], {"refresh": 3})
        again = (await self.call("EnumLog", crvId=0, start=0, limit=1))["data"]["logs"][0]
        self.assertEqual((again["id"], again["active_time"]), (first["id"], 999))

    async def test_paired_camera_has_a_recording(self):
        logs = (await self.call("EnumLog", crvId=0, start=0, limit=100))["data"]["logs"]
        events = self.app["vsim"].state["recordings"]["events"]
        for paired in (r for r in logs if "pairedCamId" in r and r["crvId"] == 0):
            covering = [e for e in events if e.get("cameraId") == paired["pairedCamId"] and
                        e["startTime"] <= paired["timestamp"] <= e["stopTime"]]
            self.assertTrue(covering, paired["id"])
