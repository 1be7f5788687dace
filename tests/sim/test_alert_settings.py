"""The simulator's per-device alert settings: which devices "GetCamSetting" answers for the
channel kinds, what "SaveCamSetting" keeps (flag texts, digital-input indexes, trigger bits), the
refusal of wrong types and the failure switch."""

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


def flags(*positions):
    chars = ["0"] * 80
    for p in positions:
        chars[p] = "1"
    return "".join(chars)


class AlertSettingsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.Alert.Setting&method={method}&version=1",
            data=data, cookies={"id": self.sid})
        return await resp.json()

    async def entries(self, cam_list):
        reply = await self.call("GetCamSetting", camList=cam_list)
        self.assertTrue(reply["success"], reply)
        return reply["data"]

    async def test_channel_kinds(self):
        data = await self.entries([{"itemType": 0, "id": 1}, {"itemType": 1, "id": 1, "location": 2},
                                   {"itemType": 5, "id": 31}, {"itemType": 7, "id": 71},
                                   {"itemType": 0, "location": 3}, {"itemType": 0, "id": 1}])
        devices = []
        for e in data:
            key = (e["devType"], e.get("id", e["camIdOnHost"]))
            if key not in devices:
                devices.append(key)
        self.assertEqual(devices, [(1, 1), (16, 21), (1, 2), (256, 31), (1024, 71)])
        lobby = [e for e in data if e["devType"] == 1 and e["camIdOnHost"] == 1]
        self.assertEqual([e["eventId"] for e in lobby], [0, 1, 2, 3, 3, 14, 19, 4, 64, 66])
        self.assertTrue(all(isinstance(e["checked"], bool) for e in data))
        self.assertTrue(lobby[2]["isDisabled"])
        refused = await self.call("GetCamSetting", camList=[{"itemType": "0", "id": 1}])
        self.assertEqual(refused["error"]["code"], 101)

    async def test_save_keeps_states(self):
        cam = {"id": 1, "crvId": 0, "devType": 1, "checkEvents": flags(1, 3),
               "uncheckEvents": flags(0, 66), "diIdxAryChecked": [1], "diIdxAryUnchecked": []}
        io = {"id": 21, "crvId": 0, "devType": 16, "checkEvents": flags(), "uncheckEvents": flags(3),
              "diIdxAryChecked": [], "diIdxAryUnchecked": [0]}
        task = {"id": 71, "crvId": 0, "devType": 1024, "checkedTriggerType": 4, "uncheckedTriggerType": 1}
        self.assertTrue((await self.call("SaveCamSetting", camList=[cam, io], ivaList=[task]))["success"])
        data = await self.entries([{"itemType": 0, "id": 1}, {"itemType": 1, "id": 1}, {"itemType": 7, "id": 71}])
        state = {(e["devType"], e["eventId"], e.get("index", 0), e.get("alertTriggerType", 0)): e["checked"]
                 for e in data if e["camIdOnHost"] != 2}
        self.assertFalse(state[(1, 0, 0, 0)])
        self.assertTrue(state[(1, 1, 0, 0)])
        # The input named by index and position changes; the other one keeps its state.
        self.assertTrue(state[(1, 3, 1, 0)])
        self.assertTrue(state[(1, 3, 0, 0)])
        self.assertFalse(state[(1, 66, 0, 0)])
        self.assertFalse(state[(16, 3, 0, 0)])
        self.assertTrue(state[(1024, 20, 0, 4)])
        self.assertFalse(state[(1024, 20, 0, 1)])
        # An index without its event position changes nothing.
        lone = dict(cam, checkEvents=flags(), uncheckEvents=flags(), diIdxAryUnchecked=[1], diIdxAryChecked=[])
        await self.call("SaveCamSetting", camList=[lone], ivaList=[])
        data = await self.entries([{"itemType": 0, "id": 1}])
        self.assertTrue([e for e in data if e["eventId"] == 3 and e["index"] == 1][0]["checked"])

    async def test_refusals_and_failure_switch(self):
        short = {"id": 1, "crvId": 0, "devType": 1, "checkEvents": "01", "uncheckEvents": flags(),
                 "diIdxAryChecked": [], "diIdxAryUnchecked": []}
        self.assertEqual((await self.call("SaveCamSetting", camList=[short], ivaList=[]))["error"]["code"], 101)
        resp = await self.client.post("/__sim/alert_settings/fail", data=json.dumps({"code": 435}))
        self.assertTrue((await resp.json())["success"])
        cam = dict(short, checkEvents=flags(1))
        self.assertEqual((await self.call("SaveCamSetting", camList=[cam], ivaList=[]))["error"]["code"], 435)
        await self.client.post("/__sim/alert_settings/fail", data=json.dumps({"code": 0}))
        self.assertTrue((await self.call("SaveCamSetting", camList=[cam], ivaList=[]))["success"])
        resp = await self.client.get("/__sim/alert_settings")
        devices = (await resp.json())["data"]["devices"]
        self.assertTrue(devices[0]["events"][1]["checked"])
