"""The simulator's notification events: the recording server's masks ("Filter" "Get"/"Set", the
refusal of a wrong mask, another administrator's change through the control route), the CRVM's
events ("list"/"set" by channel names, unknown names refused) and the advanced flags."""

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


class NotificationTest(AioHTTPTestCase):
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

    async def masks(self):
        reply = await self.call("BORV.Vantory.Notification.Filter", "Get")
        self.assertTrue(reply["success"], reply)
        return {e["eventType"]: e["filter"] for e in reply["data"]["list"]}

    async def test_filter_set_and_refusal(self):
        before = await self.masks()
        self.assertEqual(before[3], 5)
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": 2, "5": 7, "999": 1})
        self.assertTrue(reply["success"], reply)
        after = await self.masks()
        self.assertEqual((after[3], after[5], after[4]), (2, 7, before[4]))
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": 9})
        self.assertEqual(reply["error"]["code"], 101)
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": "1"})
        self.assertEqual(reply["error"]["code"], 101)
        self.assertEqual((await self.masks())[3], 2)

    async def test_other_administrator(self):
        resp = await self.client.post("/__sim/notification/filter", data=json.dumps({"eventType": 4, "filter": 6}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.masks())[4], 6)
        resp = await self.client.post("/__sim/notification/filter", data=json.dumps({"eventType": 4242, "filter": 6}))
        self.assertEqual(resp.status, 404)

    async def test_crvm_list_and_set(self):
        api = "BORV.Core.Notification.Advance.FilterSettings"
        reply = await self.call(api, "list")
        names = [e["name"] for e in reply["data"]["All"]]
        self.assertEqual(names.count("FanFail"), 2)
        reply = await self.call(api, "set", settings=[{"name": "FanFail", "conf": "sms,cms"},
                                                     {"name": "RaidVolumeFull", "conf": ""}])
        self.assertTrue(reply["success"], reply)
        events = (await self.call(api, "list"))["data"]["All"]
        fan = [e for e in events if e["name"] == "FanFail"][0]
        raid = [e for e in events if e["name"] == "RaidVolumeFull"][0]
        self.assertEqual([fan[c] for c in ("mail", "sms", "mobile", "cms")], [False, True, False, True])
        self.assertEqual([raid[c] for c in ("mail", "sms", "mobile", "cms")], [False] * 4)
        for bad in ([{"name": "Nope", "conf": "mail"}], [{"name": "FanFail", "conf": "fax"}], [{"name": 3}], {}):
            reply = await self.call(api, "set", settings=bad)
            self.assertEqual(reply["error"]["code"], 101, bad)

    async def test_adv_flags(self):
        reply = await self.call("BORV.Vantory.Notification", "GetAdvSetting", 7)
        self.assertEqual(reply["data"], {"blSyncCRVMNotify": True, "blCRVMJoinCMS": True, "blCompactMsg": False})
        resp = await self.client.post("/__sim/notification/adv", data=json.dumps({"blSyncCRVMNotify": False}))
        self.assertEqual(resp.status, 200)
        reply = await self.call("BORV.Vantory.Notification", "GetAdvSetting", 7)
        self.assertFalse(reply["data"]["blSyncCRVMNotify"])
