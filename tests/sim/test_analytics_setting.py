"""The simulator's live-view analytics settings: a save stored and shown by the camera's player
record at the next load, refusals of members missing or of other types, and a switched failure."""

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
SAVE = {"action": "save", "camId": 1, "type": 3, "showFrame": True, "showLine": False, "showVirtualFence": False,
        "sens": 2, "dwellTime": 10, "direction": 3, "objSize": 4, "region": "1" * 600 + "0" * 600}


class AnalyticsSettingTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def camera(self, cam_id=1):
        reply = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id)
        return reply["data"]["cameras"][0]

    async def test_saved_and_loaded(self):
        reply = await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **SAVE)
        self.assertTrue(reply["success"], reply)
        camera = await self.camera()
        self.assertEqual((camera["analyticsType"], camera["analyticsSens"], camera["analyticsObjSize"],
                          camera["analyticsDirection"], camera["analyticsFrame"], camera["analyticsLine"]),
                         (3, 2, 4, 3, True, False))
        self.assertEqual(camera["analyticsRegion"], SAVE["region"])
        state = (await (await self.client.get("/__sim/analytics_setting")).json())["data"]
        self.assertEqual(state["saved"]["1"]["type"], 3)

    async def test_refusals(self):
        cases = {
            "type out of range": {"type": 7},
            "boolean as a number": {"showFrame": 1},
            "integer as text": {"sens": "2"},
            "no action": {"action": "load"},
            "region no text": {"region": 5},
        }
        for label, change in cases.items():
            with self.subTest(label):
                params = dict(SAVE, **change)
                reply = await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **params)
                self.assertEqual(reply.get("error", {}).get("code"), 120, reply)
        missing = {k: v for k, v in SAVE.items() if k != "objSize"}
        reply = await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **missing)
        self.assertEqual(reply["error"]["code"], 120)
        self.assertNotEqual((await self.camera()).get("analyticsType"), 3)

    async def test_switched_failure(self):
        resp = await self.client.post("/__sim/analytics_setting/switch", data=json.dumps({"fail": 117}))
        self.assertTrue((await resp.json())["success"])
        reply = await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **SAVE)
        self.assertEqual(reply["error"]["code"], 117)
        self.assertTrue((await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **SAVE))["success"])

    async def analytics_list(self, cam_ids):
        reply = await self.call("BORV.Vantory.Camera", "List", 8, camIdList=cam_ids, camStm=1, basic=True,
                                liveviewAnalytics=True, blCameraIdChecked=True, blIncludeDeletedCam=True)
        return reply

    async def test_window_load_lists_the_asked_cameras_with_their_members(self):
        reply = await self.analytics_list("3,1,99")
        self.assertTrue(reply["success"], reply)
        cameras = reply["data"]["cameras"]
        self.assertEqual([c["id"] for c in cameras], [3, 1])
        zone, quad = cameras[0], cameras[1]
        self.assertEqual((zone["analyticsType"], len(zone["analyticsRegion"])), (1, 1200))
        self.assertIn("1", zone["analyticsRegion"])
        self.assertEqual((quad["analyticsType"], quad["analyticsDirection"], quad["analyticsDwellTime"]), (6, 2, 5))
        self.assertEqual(len([p for p in quad["analyticsRegion"].split(",") if p]), 8)
        self.assertIn("stm_info", quad)
        out_of_range = (await self.analytics_list(2))["data"]["cameras"][0]
        self.assertEqual(out_of_range["analyticsObjSize"], 40)
        self.assertEqual((await self.analytics_list("1,x"))["error"]["code"], 120)

    async def test_window_load_shows_a_save(self):
        reply = await self.call("BORV.Vantory.Analytics.Setting", "Save", 1, **dict(SAVE, camId=3))
        self.assertTrue(reply["success"], reply)
        camera = (await self.analytics_list(3))["data"]["cameras"][0]
        self.assertEqual((camera["analyticsType"], camera["analyticsObjSize"], camera["analyticsDirection"]), (3, 4, 3))
        self.assertEqual(camera["analyticsRegion"], SAVE["region"])
