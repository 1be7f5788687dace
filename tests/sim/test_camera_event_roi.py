"""The simulator's rectangular motion regions and grid region: the list with its stored sort,
adds with server-chosen indexes up to the camera's limit, deletes by "idxList", saves that replace
a record (refused for unknown indexes and edges out of range), the failure switch, the grid region
saved with MDParamSave, and the scripted application reports in the detect-value parts."""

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


class CameraEventRoiTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        query = {"api": API, "method": method, "version": "1"}
        query.update({k: json.dumps(v) for k, v in params.items()})
        resp = await self.client.post(wire.ENTRY_PATH, cookies={"id": self.sid}, data=query)
        return await resp.json()

    async def test_list_add_to_limit_delete_and_save(self):
        listed = await self.call("RoiListPoll", camId=1)
        self.assertTrue(listed["success"])
        self.assertEqual([r["idx"] for r in listed["data"]["roiList"]], [1, 3, 4])
        self.assertEqual(listed["data"]["sortInfo"], "id,asc")
        added = await self.call("RoiAdd", camId=1)
        self.assertEqual(added["data"]["roi"]["idx"], 0)
        refused = await self.call("RoiAdd", camId=1)
        self.assertFalse(refused["success"])
        self.assertFalse((await self.call("RoiDel", camId=1, idxList="3,9"))["success"])
        self.assertTrue((await self.call("RoiDel", camId=1, idxList="3,0"))["success"])
        roi = dict(listed["data"]["roiList"][0], name="Gate", left=10)
        self.assertTrue((await self.call("RoiListSave", camId=1, roiList=[roi]))["success"])
        self.assertFalse((await self.call("RoiListSave", camId=1, roiList=[dict(roi, right=10000)]))["success"])
        self.assertFalse((await self.call("RoiListSave", camId=1, roiList=[dict(roi, idx=3)]))["success"])
        after = (await self.call("RoiListPoll", camId=1))["data"]["roiList"]
        self.assertEqual([(r["idx"], r["name"], r["left"]) for r in after], [(1, "Gate", 10), (4, "", 2000)])

    async def test_sort_and_failure_switch(self):
        await self.client.post("/__sim/camroi", data=json.dumps({"sortInfo": {"key": "host:1", "text": "name,desc"}}))
        self.assertEqual((await self.call("RoiListPoll", camId=1))["data"]["sortInfo"], "name,desc")
        await self.client.post("/__sim/camevent", data=json.dumps({"refuse": {"method": "RoiAdd", "code": 117}}))
        failed = await self.call("RoiAdd", camId=1)
        self.assertEqual(failed["error"]["code"], 117)
        self.assertTrue((await self.call("RoiAdd", camId=1))["success"])

    async def test_grid_region_saved_and_refused(self):
        region = "1" * 1200
        self.assertTrue((await self.call("MDParamSave", camId=1, source=1, keep=False, region=region))["success"])
        md = (await self.call("MotionEnum", camId=1))["data"]["MDParam"]
        self.assertEqual(md["region"], region)
        self.assertEqual(md["camRoi"]["regionNumMax"], 4)
        self.assertFalse((await self.call("MDParamSave", camId=1, source=1, region="12" * 600))["success"])
        self.assertEqual((await self.call("MotionEnum", camId=1))["data"]["MDParam"]["region"], region)

    async def test_script_reaches_both_streams(self):
        resp = await self.client.post("/__sim/camroi", data=json.dumps({"script": {"name": "two_apps", "camId": 5}}))
        self.assertTrue((await resp.json())["success"])
        state = self.app["vsim"].state
        self.assertIn("appIdx=2&showAreaFlag=3", state["camera_event"]["text"])
        status = state["cam_status"]["items"]["0/camera/5"]
        self.assertIn("appIdx=2&showAreaFlag=3", status["app"])
        self.assertEqual(status["allTrigEvt"][64:], "001001")
