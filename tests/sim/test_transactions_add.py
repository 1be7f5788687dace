"""Adding a POS device (vsim/handlers/transactions.py "Save" with "id" 0) and the transactions
add-on of a recording server (vsim/handlers/source_tree.py "GetInfo" and "Enable"): the new record
complete as the list's others and pushed, on the host and on a recording server, a name taken or
a member of another type refused with nothing added, the add-on off on one recording server and
turned on by "Enable", each call failing on demand, and the test control's view of the stored
records."""

import copy
import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import vsim  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import push_channel  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Transactions.Device"
# What the add wizard sends for a TCP device.
NEW = {"crv_id": 0, "enable": True, "status": 0, "id": 0, "name": "Front till", "connector": 0,
       "host": "10.0.0.9", "port": "9100", "trans_source": 0, "baudrate": 9600, "databits": 8, "stopbits": 1,
       "paritycheck": 0, "flowcontrol": 0, "encoding": "UTF-8",
       "pos_parsing_rule": {"begin": {"pattern": "\u0002", "match_type": 1},
                            "complete": {"pattern": "TOTAL", "match_type": 1},
                            "cancel": {"pattern": "VOID", "match_type": 1}, "text_rule": []},
       "pairedcam_enable": True, "pairedcam_id": 1, "pairedcam_stream": 0, "osd_position": 2, "osd_fontsize": 16,
       "osd_fontstyle": 1, "osd_fontcolor": "#FF0000", "osd_textalign": 1, "osd_bg_color": "#000000",
       "osd_bg_trans": 30}


class TransactionsAddTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        self.pushed = []

        async def record(message):
            self.pushed.append(message)
            return 1
        self._broadcast = push_channel.broadcast
        push_channel.broadcast = record

    async def asyncTearDown(self):
        push_channel.broadcast = self._broadcast
        await super().asyncTearDown()

    async def call(self, api, method, **params):
        form = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1", data=form,
                                      cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def redirect(self, crv_id, api, method, **params):
        call = {"api": api, "method": method, "version": 1}
        call.update(params)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1",
                                      data={"crvId": str(crv_id), "webAPI": json.dumps(call)},
                                      cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def devices(self):
        reply = await self.call(API, "Enum")
        return reply["data"]["data"]

    async def save(self, device):
        return await self.call(API, "Save", objectJson=json.dumps(device), actFromHost=False)

    async def test_added_device_is_listed_complete_and_pushed(self):
        before = await self.devices()
        for crv_id, taken_own in ((0, None), (3, {d["id_on_rec_server"] for d in before if d["crv_id"] == 3})):
            device = dict(NEW, crv_id=crv_id)
            reply = await self.save(device)
            self.assertTrue(reply["success"], reply)
            listed = {d["id"]: d for d in await self.devices()}
            added = listed[reply["data"]["id"]]
            self.assertNotIn(added["id"], {d["id"] for d in before})
            other = before[0]
            self.assertEqual(set(added), set(other))
            self.assertEqual(added["crv_id"], crv_id)
            self.assertEqual(added["port"], 9100)
            self.assertEqual((added["osd_position"], added["osd_fontcolor"]), (2, "#FF0000"))
            self.assertEqual(added["pos_parsing_rule"], NEW["pos_parsing_rule"])
            if taken_own is not None:
                self.assertNotIn(added["id_on_rec_server"], taken_own)
            update = self.pushed[-1]["POSUpdate"]["POSStatus"][0]["updateData"]
            self.assertEqual(update["id"], added["id"])

    async def test_web_api_device_gets_the_list_defaults(self):
        device = {k: v for k, v in NEW.items() if k not in ("encoding", "pos_parsing_rule")}
        device.update(connector=2, host="", port="")
        reply = await self.save(device)
        self.assertTrue(reply["success"], reply)
        added = [d for d in await self.devices() if d["id"] == reply["data"]["id"]][0]
        self.assertEqual((added["connector"], added["port"], added["encoding"]), (2, 0, "UTF-8"))
        self.assertIsInstance(added["pos_parsing_rule"], dict)

    async def test_refusals_add_nothing(self):
        cases = [
            ("a name the server has", dict(NEW, name="Till 1"), 419),
            ("an empty name", dict(NEW, name=" "), 120),
            ("a server the host does not have", dict(NEW, crv_id=77), 120),
            ("a port that is no number", dict(NEW, port="91x"), 120),
            ("a member of another type", dict(NEW, osd_fontsize="16"), 120),
            ("a bool for a number", dict(NEW, connector=True), 120),
        ]
        before = await self.devices()
        for name, device, code in cases:
            with self.subTest(name):
                reply = await self.save(device)
                self.assertFalse(reply["success"])
                self.assertEqual(reply["error"]["code"], code)
        for text in ("not json", "[1]", json.dumps(dict(NEW, id="0"))):
            reply = await self.call(API, "Save", objectJson=text, actFromHost=False)
            self.assertEqual(reply["error"]["code"], 120, text)
        self.assertEqual(await self.devices(), before)
        self.assertEqual(self.pushed, [])
        # The same name on another server is no clash.
        self.assertTrue((await self.save(dict(NEW, name="Till 1", crv_id=5)))["success"])

    async def test_control_shows_the_stored_records(self):
        # What a save left, as stored: the added record, the port the object sent as text stored
        # as the list's number; a refused save leaves the records as they were.
        reply = await self.save(dict(NEW, name="Side till", connector=2, host="", port=""))
        self.assertTrue(reply["success"], reply)
        resp = await self.client.get("/__sim/transactions/devices")
        self.assertEqual(resp.status, 200)
        stored = json.loads(await resp.read())["data"]["devices"]
        added = [d for d in stored if d["id"] == reply["data"]["id"]]
        self.assertEqual(len(added), 1)
        self.assertEqual((added[0]["name"], added[0]["connector"], added[0]["port"], added[0]["crv_id"]),
                         ("Side till", 2, 0, 0))
        self.assertFalse((await self.save(dict(NEW, name="Side till")))["success"])
        again = json.loads(await (await self.client.get("/__sim/transactions/devices")).read())["data"]["devices"]
        self.assertEqual(again, stored)

    async def test_save_fails_on_demand(self):
        resp = await self.client.post("/__sim/transactions/fail", data=json.dumps({"method": "Save", "count": 1}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.save(copy.deepcopy(NEW)))["error"]["code"], 117)
        self.assertTrue((await self.save(copy.deepcopy(NEW)))["success"])

    async def test_addon_off_on_a_recording_server_until_enabled(self):
        info = await self.redirect(3, "BORV.Vantory.AddOns", "GetInfo", service=7)
        self.assertEqual(info["data"], {"service": 7, "blEnabled": False})
        self.assertTrue((await self.redirect(5, "BORV.Vantory.AddOns", "GetInfo", service=7))["success"])
        self.assertTrue((await self.call("BORV.Vantory.AddOns", "GetInfo", service=7))["data"]["blEnabled"])
        bad = await self.redirect(3, "BORV.Vantory.AddOns", "Enable", service="7", serviceName="Transactions")
        self.assertEqual(bad["error"]["code"], 120)
        enabled = await self.redirect(3, "BORV.Vantory.AddOns", "Enable", service=7, serviceName="Transactions",
                                      description="addons:addons_enabled")
        self.assertTrue(enabled["success"], enabled)
        info = await self.redirect(3, "BORV.Vantory.AddOns", "GetInfo", service=7)
        self.assertTrue(info["data"]["blEnabled"])
        # Only that server's service.
        info = await self.redirect(5, "BORV.Vantory.AddOns", "GetInfo", service=7)
        self.assertFalse(info["data"]["blEnabled"])
        calls = (await (await self.client.get("/__sim/source_tree/calls")).json())["data"]["calls"]
        self.assertEqual(calls[:3], [{"crvId": 3, "method": "GetInfo"}, {"crvId": 5, "method": "GetInfo"},
                                     {"crvId": 0, "method": "GetInfo"}])
        self.assertEqual(len(calls), 7)

    async def test_addon_state_set_by_control(self):
        for on in (True, False):
            resp = await self.client.post("/__sim/source_tree",
                                          data=json.dumps({"addon": {"crvId": 5, "service": 7, "on": on}}))
            self.assertEqual(resp.status, 200)
            info = await self.redirect(5, "BORV.Vantory.AddOns", "GetInfo", service=7)
            self.assertEqual(info["data"]["blEnabled"], on)
        resp = await self.client.post("/__sim/source_tree", data=json.dumps({"addon": {"crvId": 5, "service": 7}}))
        self.assertEqual(resp.status, 400)

    async def test_addon_calls_fail_on_demand(self):
        for method in ("GetInfo", "Enable"):
            with self.subTest(method):
                resp = await self.client.post("/__sim/source_tree",
                                              data=json.dumps({"fail": method, "code": 105, "count": 1}))
                self.assertEqual(resp.status, 200)
                params = {"service": 7, "serviceName": "Transactions"}
                failed = await self.redirect(3, "BORV.Vantory.AddOns", method, **params)
                self.assertEqual(failed["error"]["code"], 105)
                self.assertTrue((await self.redirect(3, "BORV.Vantory.AddOns", method, **params))["success"])


if __name__ == "__main__":
    unittest.main()
