"""The POS device editor's raw data: an anonymous connection per session that collects a line of
the device's receipt per data request unless paused, cleared by a clear and closed by a disconnect,
on the host and through the redirect; the encoding errors with their codes and suggestions; the
encoding list; failures on demand."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim"))
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402


class TransactionsRawTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.sids = []
        for _ in range(2):
            resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
            self.sids.append((await resp.json())["data"]["sid"])

    async def call(self, method, crv_id=0, session=0, **params):
        from vsim import wire
        api = "BORV.Vantory.Transactions.Device"
        if crv_id:
            call = {"api": api, "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            api, method = "BORV.Vantory.CMS", "Redirect"
        url = f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sids[session]})
        return await resp.json()

    async def connect(self, crv_id=0):
        reply = await self.call("ConnectAnonymousDevice", crv_id, objectJson='{"name": "Register 3"}\n')
        self.assertTrue(reply["success"], reply)
        return reply["data"]["deviceToken"]

    async def content(self, token, crv_id=0, encoding="UTF-8"):
        return await self.call("GetAnonymousDeviceData", crv_id, deviceToken=token, encoding=encoding)

    async def test_lines_collected_paused_cleared_and_closed(self):
        for crv_id in (0, 3):
            token = await self.connect(crv_id)
            first = (await self.content(token, crv_id))["data"]["content"]
            self.assertEqual(first, "\u0002STORE 12  REG 3\r\n")
            second = (await self.content(token, crv_id))["data"]["content"]
            self.assertEqual(second, first + "Coffee        2.50\r\n")
            self.assertTrue((await self.call("PauseAnonymousDevice", crv_id, deviceToken=token))["success"])
            self.assertEqual((await self.content(token, crv_id))["data"]["content"], second)
            self.assertTrue((await self.call("ResumeAnonymousDevice", crv_id, deviceToken=token))["success"])
            self.assertTrue((await self.call("ClearAnonymousDeviceData", crv_id, deviceToken=token))["success"])
            self.assertEqual((await self.content(token, crv_id))["data"]["content"], "Bagel\t      3.00\r\n")
            # Another session's token names nothing.
            other = await self.call("GetAnonymousDeviceData", crv_id, session=1, deviceToken=token, encoding="UTF-8")
            self.assertEqual(other["error"]["code"], 117)
            self.assertTrue((await self.call("DisconnectAnonymousDevice", crv_id, deviceToken=token))["success"])
            self.assertEqual((await self.content(token, crv_id))["error"]["code"], 117)
        resp = await self.client.get("/__sim/transactions_raw/state")
        self.assertEqual((await resp.json())["data"]["connections"], [])

    async def test_encoding_errors_and_list(self):
        token = await self.connect()
        unknown = await self.content(token, encoding="KOI8-R")
        self.assertEqual(unknown["error"]["errors"], {"encoding_error": 1, "suggested_encoding": []})
        other = await self.content(token, encoding="BIG-5")
        self.assertEqual(other["error"]["errors"], {"encoding_error": 2, "suggested_encoding": [["UTF-8", "LANG_ENU"]]})
        await self.client.post("/__sim/transactions_raw/device", data=json.dumps({"encoding": "BIG-5", "suggest": False}))
        self.assertEqual((await self.content(token))["error"]["errors"]["suggested_encoding"], [])
        self.assertIn("content", (await self.content(token, encoding="BIG-5"))["data"])
        listed = await self.call("GetEncodingList")
        self.assertIn(["Shift_JIS", "LANG_JPN"], listed["data"]["encoding"])
        # The language ids are those the client gives a suffix: Korean is "LANG_KRN".
        self.assertIn(["EUC-KR", "LANG_KRN"], listed["data"]["encoding"])
        self.assertEqual((await self.call("ConnectAnonymousDevice", objectJson="[1]"))["error"]["code"], 120)
        await self.client.post("/__sim/transactions_raw/fail",
                               data=json.dumps({"method": "PauseAnonymousDevice", "code": 105}))
        self.assertEqual((await self.call("PauseAnonymousDevice", deviceToken=token))["error"]["code"], 105)
        for body in ({}, {"method": "Other"}, {"method": "PauseAnonymousDevice", "count": "1"}):
            resp = await self.client.post("/__sim/transactions_raw/fail", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)
        resp = await self.client.post("/__sim/transactions_raw/device", data=json.dumps({"lines": [1]}))
        self.assertEqual(resp.status, 400)


if __name__ == "__main__":
    unittest.main()
