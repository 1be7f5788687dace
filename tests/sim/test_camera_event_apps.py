"""The simulator's tampering settings and camera applications: the tampering save with its range,
its settable flag and the failure switch; the application list, its save with indexes the camera
cannot enable, the display-area flags in range only, the sync count, and a test-set list that
becomes the camera's "AppList" in "GetInfo"."""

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
API = "BORV.Vantory.Camera.Event"


class CameraEventAppsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, api=API, version="1", **params):
        query = {"api": api, "method": method, "version": version}
        query.update({k: json.dumps(v) for k, v in params.items()})
        resp = await self.client.post(wire.ENTRY_PATH, cookies={"id": self.sid}, data=query)
        return await resp.json()

    async def test_tampering_save(self):
        td = (await self.call("TamperingEnum", camId=5))["data"]["TDParam"]
        self.assertEqual((td["source"], td["keep"], td["duration"]["minValue"], td["duration"]["maxValue"]), (0, True, 5, 30))
        self.assertFalse((await self.call("TDParamSave", camId=5, source=0, keep=False, duration="31"))["success"])
        self.assertFalse((await self.call("TDParamSave", camId=5, source=2, keep=False))["success"])
        self.assertTrue((await self.call("TDParamSave", camId=5, source=0, keep=False, duration="25",
                                         triggerMotion=False))["success"])
        td = (await self.call("TamperingEnum", camId=5))["data"]["TDParam"]
        self.assertEqual((td["keep"], td["duration"]["value"], td["triggerMotion"]), (False, 25, False))
        # Camera 1 does not let the duration be set.
        refused = await self.call("TDParamSave", camId=1, source=0, keep=False, duration="20")
        self.assertEqual(refused["error"]["code"], 400)
        await self.client.post("/__sim/camevent", data=json.dumps({"refuse": {"method": "TDParamSave", "code": 400}}))
        self.assertFalse((await self.call("TDParamSave", camId=5, source=-1))["success"])

    async def test_applications(self):
        listed = (await self.call("GetApplicationInfo", camId=3))["data"]["applicationList"]
        self.assertEqual([a.get("idx") for a in listed if isinstance(a, dict)], [0, 4, 7, 8, 9, None])
        await self.client.post("/__sim/camevent/apps", data=json.dumps({"enableFailed": {"key": "host:3", "list": [9, 42]}}))
        saved = await self.call("AppParamSave", camId=3, AppData=[{"idx": 9, "asEvent": True}, {"idx": 8, "triggerMotion": True},
                                                                  {"idx": -1, "asEvent": True}])
        self.assertEqual(saved["data"]["enableFailedAppIdxList"], [9])
        listed = {a["idx"]: a for a in (await self.call("GetApplicationInfo", camId=3))["data"]["applicationList"]
                  if isinstance(a, dict) and "idx" in a}
        self.assertEqual((listed[9]["asEvent"], listed[8]["triggerMotion"]), (False, True))
        self.assertFalse((await self.call("AppLiveViewParamSave", camId=3, AppData=[{"idx": 7, "showAreaFlag": 4}]))["success"])
        self.assertTrue((await self.call("AppLiveViewParamSave", camId=3, AppData=[{"idx": 7, "showAreaFlag": 1}]))["success"])
        flags = (await self.call("AppEnum", camId=3))["data"]["AppParam"]
        self.assertIn({"idx": 7, "showAreaFlag": 1}, flags)
        self.assertTrue((await self.call("AppSyncData", camId=3))["success"])
        state = (await (await self.client.get("/__sim/camevent/apps")).json())["data"]
        self.assertEqual(state["syncs"], {"host:3": 1})

    async def test_set_list_is_the_info_app_list(self):
        await self.client.post("/__sim/camevent/apps", data=json.dumps(
            {"apps": {"key": "host:5", "list": [{"vendor": "AXIS", "idx": 0, "application": "VMD3", "installed": "yes"}]}}))
        info = await self.call("GetInfo", api="BORV.Vantory.Camera", version="8", cameraIds="5", camAppInfo=True)
        self.assertEqual(info["data"]["cameras"][0]["AppList"], [{"vendor": "AXIS", "idx": 0, "application": "VMD3"}])

    async def test_crossing_in_the_parts_sent_at_its_time(self):
        # Back Door's line application crossed from 300 ms from now for 400 ms: the parts sent
        # before, during and after it carry the mask of that moment, and each the line itself.
        refused = await self.client.post("/__sim/camevent", data=json.dumps({"crossing": {"key": "host:5", "idx": 2}}))
        self.assertEqual(refused.status, 400)
        await self.client.post("/__sim/camevent", data=json.dumps(
            {"cycleMs": 20, "crossing": {"key": "host:5", "idx": 2, "inMs": 300, "forMs": 400}}))
        start = (await (await self.client.get("/__sim/camevent")).json())["data"]["now"]
        resp = await self.client.get(wire.ENTRY_PATH, cookies={"id": self.sid}, params={
            "api": "BORV.Vantory.Camera", "method": "DetectValue", "version": "8", "camId": "5", "blCamMode": "1"})
        masks = []
        got = b""
        while masks[-1:] != [0] or len(masks) < 3:
            got += await resp.content.read(256)
            parts = got.split(b"--vtrydetect")
            got = parts.pop()
            for part in parts:
                if b"AppTrigger=" not in part:
                    continue
                self.assertIn(b"appIdx=2&showAreaFlag=1&x=-0.8,y=0.1&x=0.8,y=-0.1", part)
                mask = int(part.split(b"AppTrigger=")[1].split(b"\n")[0])
                if masks[-1:] != [mask]:
                    masks.append(mask)
        resp.close()
        end = (await (await self.client.get("/__sim/camevent")).json())["data"]["now"]
        self.assertEqual(masks, [0, 4, 0])
        self.assertGreaterEqual(end - start, 700)
