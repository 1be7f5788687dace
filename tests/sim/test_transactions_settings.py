"""The transaction service's settings per server: the archive configuration read and replaced on
the host and through the redirect, checked whole (ranges, a folder of that server, a path only
with the archive on), a folder change starting a migration that ends after its polls; the display
mode saved and then carried by that server's transaction records; an unreachable recording server;
failures on demand."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim"))
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402

API = "BORV.Vantory.Transactions.Transaction"


class TransactionsSettingsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, crv_id=0, version=1, **params):
        from vsim import wire
        api = API
        if crv_id:
            call = {"api": api, "method": method, "version": version}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            api, method, version = "BORV.Vantory.CMS", "Redirect", 1
        url = f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/transactions_settings", data=json.dumps(body))
        return await resp.json()

    async def test_archive_read_and_replace(self):
        host = (await self.call("GetArchiveConf"))["data"]["log_archive_cfg"]
        self.assertEqual((host["log_kept_days"], host["video_kept_days"], host["shareId"]), (90, 30, 2))
        rec = (await self.call("GetArchiveConf", 3))["data"]["log_archive_cfg"]
        self.assertEqual((rec["shareId"], rec["limit_by_size"], rec["size_limit_gb"]), (11, True, 40))
        rec.update(log_kept_days=120, archive=True, archive_path="/volume1/Wardex/old")
        self.assertTrue((await self.call("SetArchiveConf", 3, log_archive_cfg=rec))["success"])
        self.assertEqual((await self.call("GetArchiveConf", 3))["data"]["log_archive_cfg"], rec)
        # The host's own configuration is another one.
        self.assertEqual((await self.call("GetArchiveConf"))["data"]["log_archive_cfg"], host)

    async def test_refusals_change_nothing(self):
        cfg = (await self.call("GetArchiveConf"))["data"]["log_archive_cfg"]
        bad = [dict(cfg, video_kept_days=91), dict(cfg, log_kept_days=0), dict(cfg, log_kept_days=1001),
               dict(cfg, size_limit_gb=2049), dict(cfg, shareId=11), dict(cfg, shareId=-1),
               dict(cfg, archive_path=""), dict(cfg, archive=False), dict(cfg, log_kept_days="90"),
               dict(cfg, archive_path="/volume1/../etc"), {k: v for k, v in cfg.items() if k != "shareId"}]
        for each in bad:
            reply = await self.call("SetArchiveConf", log_archive_cfg=each)
            self.assertEqual(reply["error"]["code"], 120, each)
        self.assertEqual((await self.call("GetArchiveConf"))["data"]["log_archive_cfg"], cfg)

    async def test_folder_change_migrates_then_completes(self):
        cfg = (await self.call("GetArchiveConf", 3))["data"]["log_archive_cfg"]
        self.assertFalse((await self.call("MigratingStatus", 3, version=2))["data"]["blMigrating"])
        # Saving the same folder moves nothing.
        self.assertTrue((await self.call("SetArchiveConf", 3, log_archive_cfg=dict(cfg, log_kept_days=70)))["success"])
        self.assertFalse((await self.call("MigratingStatus", 3, version=2))["data"]["blMigrating"])
        self.assertTrue((await self.call("SetArchiveConf", 3, log_archive_cfg=dict(cfg, shareId=12)))["success"])
        seen = [(await self.call("MigratingStatus", 3, version=2))["data"]["blMigrating"] for _ in range(3)]
        self.assertEqual(seen, [True, True, False])
        # Only that server migrated; version 1 of the call is not served.
        self.assertFalse((await self.call("MigratingStatus", version=2))["data"]["blMigrating"])
        self.assertEqual((await self.call("MigratingStatus", version=1))["error"]["code"], 104)

    async def test_display_mode_reaches_the_records(self):
        self.assertEqual((await self.call("GetAdvancedConf"))["data"]["pos_advanced_cfg"]["displayMode"], 1)
        self.assertEqual((await self.call("GetAdvancedConf", 3))["data"]["pos_advanced_cfg"]["displayMode"], 2)
        for bad in ({"displayMode": 0}, {"displayMode": "2"}, {}, 2):
            self.assertEqual((await self.call("SetAdvancedConf", pos_advanced_cfg=bad))["error"]["code"], 120)
        self.assertTrue((await self.call("SetAdvancedConf", pos_advanced_cfg={"displayMode": 2}))["success"])
        self.assertEqual((await self.call("GetAdvancedConf"))["data"]["pos_advanced_cfg"]["displayMode"], 2)
        from vsim import wire
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=Enum&version=1",
                                      data={"crvId": "-1"}, cookies={"id": self.sid})
        records = (await resp.json())["data"]["data"]
        self.assertEqual({r["displayMode"] for r in records if r["crvId"] == 0}, {2})
        # Server 3's records keep what they were recorded with.
        self.assertEqual(sorted(r["displayMode"] for r in records if r["crvId"] == 3), [1, 2])

    async def test_unreachable_server_and_failures(self):
        self.assertEqual((await self.call("GetArchiveConf", 5))["error"]["code"], 415)
        self.assertTrue((await self.control({"unreachable": [3]}))["success"])
        self.assertEqual((await self.call("GetAdvancedConf", 3))["error"]["code"], 415)
        self.assertTrue((await self.control({"unreachable": []}))["success"])
        self.assertTrue((await self.control({"fail": "GetArchiveConf", "count": 1, "code": 105}))["success"])
        self.assertEqual((await self.call("GetArchiveConf", 3))["error"]["code"], 105)
        self.assertTrue((await self.call("GetArchiveConf", 3))["success"])
        self.assertTrue((await self.control({"archive": {"crvId": 3, "cfg": {"shareId": -1}}}))["success"])
        self.assertEqual((await self.call("GetArchiveConf", 3))["data"]["log_archive_cfg"]["shareId"], -1)
        self.assertTrue((await self.control({"migrate": 0, "polls": 1}))["success"])
        self.assertTrue((await self.call("MigratingStatus", version=2))["data"]["blMigrating"])
        self.assertFalse((await self.call("MigratingStatus", version=2))["data"]["blMigrating"])
        self.assertEqual((await self.control({"fail": "Nothing"}))["success"], False)


if __name__ == "__main__":
    unittest.main()
