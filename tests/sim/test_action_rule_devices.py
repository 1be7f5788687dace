"""The simulator's rule-editor device set: off by default (the host's I/O modules those of the
source fixture, no device rule); switched on, the host's I/O module list carries the ports and
"DONum" of the rule editor's modules, the device rule is listed first, the extra camera joins
the host's rule-editor cameras, and the session enables the I/O-module add-on for later
sign-ins; the notification schedule editor's calls by owner stay its own."""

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


class ActionRuleDevicesTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def modules(self, **params):
        reply = await self.call("BORV.Vantory.IOModule", "Enum", 1, **params)
        self.assertTrue(reply["success"], reply)
        return {m["name"]: m for m in reply["data"]["modules"]}

    async def rule_names(self):
        reply = await self.call("BORV.Vantory.ActionRule", "List", 3, start=0, limit=50)
        return [rule["name"] for rule in reply["data"]["actRule"]]

    async def switch(self, on):
        resp = await self.client.post("/__sim/actionrule/devices", data=json.dumps({"enabled": on}))
        self.assertTrue((await resp.json())["success"])

    async def test_off_by_default(self):
        # The same modules, as the source store records them (without the rule editor's counts).
        modules = await self.modules()
        self.assertEqual(sorted(modules), ["Barrier IO", "Dock IO", "Lobby IO", "Spare IO"])
        self.assertNotIn("DONum", modules["Barrier IO"])
        self.assertNotIn("Gate and doors", await self.rule_names())

    async def test_switched_on(self):
        await self.switch(True)
        modules = await self.modules()
        self.assertEqual(sorted(modules), ["Barrier IO", "Dock IO", "Lobby IO", "Spare IO"])
        gate = modules["Barrier IO"]
        self.assertEqual(gate["DONum"], 2)
        self.assertEqual([p["name"] for p in gate["io_list"] if p["io_type"] == 1], ["Barrier", "Warning light"])
        # Every module counts its own ports: Lobby IO's siren too.
        self.assertEqual((modules["Lobby IO"]["DINum"], modules["Lobby IO"]["DONum"]), (1, 1))
        self.assertEqual(modules["Spare IO"]["DONum"], 0)
        self.assertEqual((modules["Dock IO"]["owner_crv_id"], modules["Dock IO"]["id_on_rec_server"]), (3, 7))
        # The source store's call (with its list parameters) gets the same modules.
        self.assertIn("Barrier IO", await self.modules(start=0, blFromList=True))
        names = await self.rule_names()
        self.assertEqual(names[0], "Gate and doors")
        self.assertEqual(names.count("Gate and doors"), 1)
        cams = await self.call("BORV.Vantory.Camera", "List", 1, ownerCrvId=0)
        self.assertIn("Hall Stream", [c["name"] for c in cams["data"]["cameras"]])
        resp = await self.client.get("/__sim/actionrule/devices")
        self.assertGreaterEqual((await resp.json())["data"]["ioModuleCalls"], 2)
        # Switched off again: the source store's records; switched on twice: one rule.
        await self.switch(False)
        self.assertNotIn("DONum", (await self.modules())["Barrier IO"])
        await self.switch(True)
        self.assertEqual((await self.rule_names()).count("Gate and doors"), 1)

    async def test_schedule_editor_calls_by_owner_untouched(self):
        await self.switch(True)
        self.assertNotIn("DONum", (await self.modules(ownerCrvId=0))["Barrier IO"])


if __name__ == "__main__":
    import unittest
    unittest.main()
