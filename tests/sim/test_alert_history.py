"""The simulator's alert history and advanced alert settings: the history filter's members of
"Enum" and "Clear" (source server, event types, viewed, locked, their wrong types), and
"GetAdvSetting"/"SetAdvSetting" on the host and on a recording server through the host's redirect,
with the range checks, the failure switch and the record of saves."""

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
DEVICES = {"camIdList": "1,2,4,7,14"}
ADV = {"enableEmapTraversing": True, "enableBeep": True, "beepDuration": 10, "enableIconFlash": False,
       "frameType": 2, "maxPopout": 3, "blRecRotBySize": False, "logRotDay": 30, "recRotDay": 14,
       "recRotSize": 100}


def flags(*positions):
    return "".join("1" if i in positions else "0" for i in range(80))


class AlertHistoryTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def redirect(self, crv_id, method, **params):
        call = {"api": "BORV.Vantory.Alert.Setting", "method": method, "version": 1}
        call.update(params)
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1", cookies={"id": self.sid},
            data={"crvId": str(crv_id), "webAPI": json.dumps(call)})
        return await resp.json()

    async def ids(self, **filt):
        reply = await self.call("BORV.Vantory.Alert", "Enum", **DEVICES, **filt)
        self.assertTrue(reply["success"], reply)
        return [(r["crvId"], r["id"]) for r in reply["data"]["history"]], reply["data"]["total"]

    async def test_enum_filter(self):
        everything, total = await self.ids()
        self.assertEqual(total, len(everything))
        self.assertEqual((await self.ids(srcId=3))[0], [(3, 101), (3, 102)])
        self.assertEqual((await self.ids(type=flags(1)))[0], [(3, 102)])
        self.assertEqual((await self.ids(type=flags(14, 19)))[0], [(0, 107), (0, 103)])
        self.assertEqual((await self.ids(type=flags()))[0], [])
        self.assertEqual((await self.ids(lock=2))[0], [(3, 102), (0, 103)])
        self.assertEqual(len((await self.ids(lock=1))[0]), len(everything) - 2)
        self.assertEqual((await self.ids(viewed=2))[0], [])
        self.assertEqual((await self.ids(viewed=1, lock=2, srcId=0))[0], [(0, 103)])
        for bad in ({"srcId": "3"}, {"type": "101"}, {"type": 5}, {"viewed": 3}, {"lock": True}):
            reply = await self.call("BORV.Vantory.Alert", "Enum", **DEVICES, **bad)
            self.assertEqual(reply["error"]["code"], 101, bad)

    async def test_clear_with_filter(self):
        self.assertTrue((await self.call("BORV.Vantory.Alert", "Clear", **DEVICES, srcId=3, lock=1))["success"])
        left = {(r["crvId"], r["id"]) for r in (await (await self.client.get("/__sim/alerts")).json())
                ["data"]["records"]}
        self.assertNotIn((3, 101), left)
        self.assertIn((3, 102), left)  # locked
        self.assertIn((0, 109), left)  # another server

    async def test_advanced_settings(self):
        host = await self.call("BORV.Vantory.Alert.Setting", "GetAdvSetting")
        self.assertEqual(host["data"]["logRotDay"], 30)
        server = await self.redirect(3, "GetAdvSetting")
        self.assertEqual(server["data"]["logRotDay"], 90)
        self.assertTrue(server["data"]["enableEmapTraversing"])
        self.assertTrue((await self.redirect(3, "SetAdvSetting", **ADV))["success"])
        self.assertEqual((await self.redirect(3, "GetAdvSetting"))["data"]["logRotDay"], 30)
        self.assertEqual((await self.call("BORV.Vantory.Alert.Setting", "GetAdvSetting"))["data"]["beepDuration"], 0)
        for key, value in (("beepDuration", 7), ("frameType", 3), ("maxPopout", 11), ("logRotDay", 0),
                           ("recRotDay", 1826), ("recRotSize", 501), ("enableBeep", 1), ("recRotSize", "5")):
            params = dict(ADV, **{key: value})
            reply = await self.call("BORV.Vantory.Alert.Setting", "SetAdvSetting", **params)
            self.assertEqual(reply["error"]["code"], 101, key)
        params = dict(ADV)
        del params["maxPopout"]
        self.assertFalse((await self.call("BORV.Vantory.Alert.Setting", "SetAdvSetting", **params))["success"])
        resp = await self.client.post("/__sim/liveview_outputs/adv_fail",
                                      data=json.dumps({"crvId": 0, "times": 1, "code": 117}))
        self.assertTrue((await resp.json())["success"])
        failed = await self.call("BORV.Vantory.Alert.Setting", "SetAdvSetting", **ADV)
        self.assertEqual(failed["error"]["code"], 117)
        self.assertTrue((await self.call("BORV.Vantory.Alert.Setting", "SetAdvSetting", **ADV))["success"])
        saves = (await (await self.client.get("/__sim/liveview_outputs/adv_saves")).json())["data"]["saves"]
        self.assertEqual([s["crvId"] for s in saves], [3, 0])
        self.assertEqual(saves[1]["params"], ADV)

    async def test_outputs_setup_makes_an_analytics_host(self):
        # The analytics layout's tasks are listed by an analytics server: the session that
        # follows the setup names one of the client's analytics models, and its task list holds
        # every task the layout places.
        resp = await self.client.post("/__sim/liveview_outputs/setup", data="{}")
        self.assertTrue((await resp.json())["success"])
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Preload&method=GetSession&version=1",
                                      cookies={"id": self.sid})
        script = await resp.text()
        session = json.loads(script.split("BORV.BQX.Session = ", 1)[1].split(";\n", 1)[0])
        self.assertIn(session["CRV_MODEL_NAME"], ("NV-DL8", "NV-DL16"))
        tasks = await self.call("BORV.Vantory.IVA", "ListTask")
        self.assertTrue(tasks["success"], tasks)
        listed = {t["id"] for t in tasks["data"]["task"]}
        with open(os.path.join(DATA_DIR, "liveview_outputs.json"), encoding="utf-8") as f:
            layouts = json.load(f)["layouts"]
        placed = {c["itemId"] for l in layouts for c in l["Channels"] if c["itemType"] == 7}
        self.assertTrue(placed and placed <= listed, (placed, listed))
