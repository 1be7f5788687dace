"""The simulator's camera digital I/O: the input poll held until a contact differs from what the
client shows (or its time-out), the output saves checked and applied with the panel's outputs
keeping their members, and the external digital input members of the camera save."""

import asyncio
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


class IoPortTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def hook(self, body):
        resp = await self.client.post("/__sim/io_port", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_poll_answers_a_difference_at_once_and_holds_otherwise(self):
        shown = [{"idx": 0, "trigger": -1}, {"idx": 1, "trigger": -1}]
        reply = await self.call("BORV.Vantory.Camera.Event", "DIStsPolling", camId=1, list=shown, timeOut=10000)
        self.assertEqual(reply["data"]["list"], [{"idx": 0, "trigger": 0}, {"idx": 1, "trigger": 0}])
        same = [{"idx": 0, "trigger": 0}, {"idx": 1, "trigger": 0}]
        held = asyncio.ensure_future(
            self.call("BORV.Vantory.Camera.Event", "DIStsPolling", camId=1, list=same, timeOut=10000))
        await asyncio.sleep(0.3)
        self.assertFalse(held.done())
        await self.hook({"camId": 1, "di": {"idx": 1, "trigger": 1}})
        reply = await asyncio.wait_for(held, 5)
        self.assertEqual(reply["data"]["list"][1], {"idx": 1, "trigger": 1})
        # Nothing differs: the time-out answers with the states as they are.
        reply = await self.call("BORV.Vantory.Camera.Event", "DIStsPolling", camId=1,
                                list=[{"idx": 0, "trigger": 0}, {"idx": 1, "trigger": 1}], timeOut=200)
        self.assertTrue(reply["success"])

    async def test_parameters_of_the_wrong_kind(self):
        for method, params in (("DIStsPolling", {"camId": 1, "list": {"idx": 0}, "timeOut": 10}),
                               ("DIStsPolling", {"camId": "1", "list": [], "timeOut": 10}),
                               ("DIParamSave", {"camId": 1, "DIData": [{"idx": 5, "keep": True, "name": "x"}]}),
                               ("DIParamSave", {"camId": 1, "DIData": [{"idx": 0, "keep": 1, "name": "x"}]})):
            reply = await self.call("BORV.Vantory.Camera.Event", method, **params)
            self.assertEqual(reply["error"]["code"], 101, method)
        reply = await self.call("BORV.Vantory.DigitalOutput", "SaveMulti", camId=1,
                                DOData=[{"idx": 0, "keep_setting": True, "trigger_state": "yes", "name": "x"}])
        self.assertEqual(reply["error"]["code"], 101)

    async def test_outputs_saved_triggered_and_unreadable(self):
        listed = (await self.call("BORV.Vantory.DigitalOutput", "Enum", camId=1))["data"]["list"]
        self.assertEqual([p["idx"] for p in listed], [1, 3])
        self.assertEqual([p["name"] for p in listed], ["Lobby siren", "Lobby light"])
        reply = await self.call("BORV.Vantory.DigitalOutput", "SaveMulti", camId=1,
                                DOData=[{"idx": 0, "keep_setting": False, "trigger_state": True, "name": "Horn",
                                         "normal_state": 0}])
        self.assertTrue(reply["success"])
        poll = await self.call("BORV.Vantory.DigitalOutput", "PollState", camId=1, idx=0, keep=False,
                               setNormalCap=True, normal=0, trigger=True, timeOut=5000)
        self.assertEqual(poll["data"]["current_state"], 1)
        listed = (await self.call("BORV.Vantory.DigitalOutput", "Enum", camId=1))["data"]["list"]
        self.assertEqual(listed[0]["name"], "Horn")
        self.assertTrue(listed[0]["trigger_state"])
        await self.hook({"camId": 1, "unreadable": True})
        poll = await self.call("BORV.Vantory.DigitalOutput", "PollState", camId=1, idx=1, keep=True,
                               setNormalCap=True, normal=0, trigger=True, timeOut=5000)
        self.assertEqual(poll["data"]["current_state"], -2)

    async def test_external_input_saved_into_the_record(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=24, enableExtDI=False, extDIDev=21,
                                extDIPorts=3)
        self.assertTrue(reply["success"])
        info = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=24)
        record = info["data"]["cameras"][0]
        self.assertEqual((record["blEnableExtDI"], record["extDIDev"], record["extDIPorts"]), (False, 21, 3))
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=24, enableExtDI=True, name="x")
        self.assertEqual(reply["error"]["code"], 101)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=4242, extDIPorts=1)
        self.assertEqual(reply["error"]["code"], 117)
