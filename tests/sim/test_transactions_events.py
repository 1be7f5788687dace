"""A POS device's user-defined events: five per device, read and replaced by id on the host and
through the redirect, the records checked whole, an event of another device or an expression that
does not compile refused with nothing changed, failures on demand."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim"))
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402


class TransactionsEventsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, crv_id=0, **params):
        from vsim import wire
        api = "BORV.Vantory.Transactions.Device"
        if crv_id:
            call = {"api": api, "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            api, method = "BORV.Vantory.CMS", "Redirect"
        url = f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_read_and_replace(self):
        for crv_id in (0, 3):
            events = (await self.call("GetEventConf", crv_id, id=31))["data"]
            self.assertEqual([e["define_id"] for e in events], [0, 1, 2, 3, 4])
            self.assertEqual(events[1], {"define_id": 1, "id": 311, "pos_id": 31, "content": r"REFUND\s+[0-9.]+",
                                         "is_regular": True})
            events[3]["content"] = "NO SALE"
            self.assertTrue((await self.call("SetEventConf", crv_id, arrayJson=json.dumps(events)))["success"])
            self.assertEqual((await self.call("GetEventConf", crv_id, id=31))["data"][3]["content"], "NO SALE")
        self.assertEqual((await self.call("GetEventConf", id=0))["error"]["code"], 117)

    async def test_refusals_change_nothing(self):
        events = (await self.call("GetEventConf", id=31))["data"]
        events[0]["content"] = "changed"
        bad = json.loads(json.dumps(events))
        bad[1]["content"] = "TOTAL ([0-9"
        self.assertEqual((await self.call("SetEventConf", arrayJson=json.dumps(bad)))["error"]["code"], 120)
        other = json.loads(json.dumps(events))
        other[2]["id"] = 999
        self.assertEqual((await self.call("SetEventConf", arrayJson=json.dumps(other)))["error"]["code"], 117)
        for text in ("{}", "[1]", json.dumps([{"define_id": 0, "id": 310, "pos_id": 31, "content": 5,
                                               "is_regular": False}])):
            self.assertEqual((await self.call("SetEventConf", arrayJson=text))["error"]["code"], 120, text)
        self.assertEqual((await self.call("GetEventConf", id=31))["data"][0]["content"], "VOID")
        await self.client.post("/__sim/transactions_events/fail", data=json.dumps({"method": "GetEventConf"}))
        self.assertEqual((await self.call("GetEventConf", id=31))["error"]["code"], 117)
        self.assertTrue((await self.call("GetEventConf", id=31))["success"])


if __name__ == "__main__":
    unittest.main()
