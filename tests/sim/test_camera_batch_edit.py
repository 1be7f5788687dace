"""The simulator's batch edit of cameras: a well-formed copy-apply request starts a task that the
batch progress calls follow to its end, and is recorded without its password members; requests
without a target, with a mask that is not booleans or with ids that are not numbers are refused
and recorded as malformed."""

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
API = "BORV.Vantory.Camera.Wizard"


class CameraBatchEditTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1", data=data,
                                      cookies={"id": self.sid})
        return await resp.json()

    async def calls(self):
        return (await (await self.client.get("/__sim/batchedit")).json())["data"]["calls"]

    def request(self, **changes):
        request = {"goldCamId": 24, "camOwnerCrvId": 0, "AttrConditionMask": {"blCamUserName": True,
                                                                             "blCamPasswd": False},
                   "camIdList": "2,3", "camGrpListId": "", "camUserName": "admin", "camPassword": "secret"}
        request.update(changes)
        return request

    async def test_task_followed_to_its_end(self):
        await self.client.post("/__sim/camwizard", data=json.dumps({"progress": [40, 100]}))
        reply = await self.call("CamBatEditCopyApply", **self.request())
        self.assertTrue(reply["success"])
        pid = reply["data"]["pid"]
        progress = [(await self.call("GetBatSaveProgress", pid=pid))["data"]["progress"] for _ in range(2)]
        self.assertEqual(progress, [40, 100])
        self.assertTrue((await self.call("BatAddProgressDone", pid=pid))["success"])
        recorded = (await self.calls())[-1]
        self.assertNotIn("malformed", recorded)
        self.assertEqual(recorded["params"]["AttrConditionMask"]["blCamUserName"], True)
        self.assertEqual(recorded["params"]["camIdList"], "2,3")
        self.assertNotIn("secret", json.dumps(recorded))

    async def test_malformed_requests_refused(self):
        cases = {
            "no target": self.request(camIdList="", camGrpListId=""),
            "AttrConditionMask": self.request(AttrConditionMask={"blCamUserName": 1}),
            "ids": self.request(camIdList="2;3"),
            "goldCamId": self.request(goldCamId="24"),
        }
        for reason, request in cases.items():
            with self.subTest(reason):
                reply = await self.call("CamBatEditCopyApply", **request)
                self.assertFalse(reply["success"])
                self.assertEqual((await self.calls())[-1]["malformed"], reason)
        # A single id reads as a number once decoded: still a target.
        self.assertTrue((await self.call("CamBatEditCopyApply", **self.request(camIdList=7)))["success"])
