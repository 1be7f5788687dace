"""Unit tests of the simulator's Edge recording calls: the edge save and what it stores and
refuses, and the card check and format per hook state."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
CARD = {"camId": 28, "host": "10.0.0.44", "port": "80", "user": "admin", "vendor": "Ambrel", "model": "AM-B2",
        "ch": "1"}


def form(**values):
    return {k: json.dumps(v, separators=(",", ":")) for k, v in values.items()}


class CameraEdgeTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def call(self, api, method, version, **params):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=form(**params), cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def hook(self, **body):
        resp = await self.client.post("/__sim/camedge", json=body)
        self.assertEqual(resp.status, 200)

    async def record(self, cam_id):
        reply = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id)
        return reply["data"]["cameras"][0]["detailInfo"]

    async def test_save_applies_members_as_the_record_holds_them(self):
        week = "1" * 2 + "0" * 333 + "1"
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=28, edgeStgEnabled=False, edgeStgRecMode=0,
                                edgeStgRecDays=65, edgeStgRecStartTime="00:00", edgeStgRecStopTime="24:00",
                                edgeRecordProfile=0, edgeStgPreRecTime="5", edgeStgPostRecTime="10",
                                edgeStgRecTime="1", edgeStgRetEnabled=False, edgeStgRetrieve=2,
                                edgeStgDownloadSch=week)
        self.assertTrue(reply["success"], reply)
        detail = await self.record(28)
        self.assertEqual(detail["edgeStgRecStopTime"], "23:59")
        self.assertEqual(detail["edgeStgRecDays"], 65)
        self.assertEqual(detail["edgeStgPostRecTime"], 10)
        self.assertEqual(detail["edgeStgRetrieveAction"], 2)
        self.assertEqual(detail["profileSettingList"].split(",")[9], "0")
        self.assertEqual(detail["edgeStgDownloadSch"][0][:3], [1, 1, 0])
        self.assertEqual(detail["edgeStgDownloadSch"][6][47], 1)

    async def test_wrong_members_and_fail_switch_change_nothing(self):
        before = await self.record(28)
        for name, members, code in [("days past a week", {"edgeStgRecDays": 128}, 120),
                                    ("stop time 24:30", {"edgeStgRecStopTime": "24:30"}, 120),
                                    ("seconds as a number", {"edgeStgPreRecTime": 5}, 120),
                                    ("schedule digit 2", {"edgeStgDownloadSch": "2" * 336}, 120),
                                    ("retrieval 0", {"edgeStgRetrieve": 0}, 120)]:
            with self.subTest(name):
                reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=28, **members)
                self.assertEqual(reply["error"]["code"], code)
        await self.hook(saveFail=105)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=28, edgeStgEnabled=False)
        self.assertEqual(reply["error"]["code"], 105)
        self.assertEqual(await self.record(28), before)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=999, edgeStgEnabled=False)
        self.assertEqual(reply["error"]["code"], 117)

    async def test_card_answers_per_hook_state(self):
        cases = [("present", {}, {"status": 0, "size": 32 * 1048576, "usedSize": 16 * 1048576}, {"result": 0}),
                 ("two tebibytes", {"size": 2 * 1024 ** 3, "usedSize": 3 * 1048576},
                  {"status": 0, "size": 2 * 1024 ** 3, "usedSize": 3 * 1048576}, {"result": 0}),
                 ("absent", {"card": "absent"}, {"status": -1}, {"result": -1}),
                 ("busy", {"card": "busy"}, {"status": 2}, {"result": 2}),
                 ("format fails", {"card": "present", "formatResult": 1}, None, {"result": 1})]
        for name, hook, check, fmt in cases:
            with self.subTest(name):
                await self.hook(camId=28, **hook)
                if check is not None:
                    reply = await self.call("BORV.Vantory.Camera.Wizard", "CheckSDCardSize", 1, **CARD)
                    self.assertEqual(reply["data"], check)
                reply = await self.call("BORV.Vantory.Camera.Wizard", "FormatSDCard", 1, timeout="300", **CARD)
                self.assertEqual(reply["data"], fmt)
        resp = await self.client.get("/__sim/camedge/state")
        state = (await resp.json())["data"]
        self.assertFalse(state["checks"][0]["passEncrypted"])
        self.assertNotIn("pass", state["checks"][0])

    async def test_plain_password_refused(self):
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CheckSDCardSize", 1, **dict(CARD, **{"pass": "x"}))
        self.assertEqual(reply["error"]["code"], 120)
