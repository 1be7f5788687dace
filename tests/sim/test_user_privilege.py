"""The simulator's users module as the users app's tabs use it: the advanced setting
("GetAdvSettings"/"SetAdvSettings" v2, the member left out, refused values, failures), the
switches of "Enum" (account limit, directory support, a server without accounts or groups,
several pages of generated accounts), group saves refusing a name in use with 419, profiles
added, edited (a name in use refused, letter case ignored) and deleted (built-ins refused), and
the reply delay per method."""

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
API = "BORV.Vantory.UserPrivilege"


class UserPrivilegeTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, version=2, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/user_privilege", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_advanced_setting(self):
        reply = await self.call("GetAdvSettings")
        self.assertEqual(reply["data"], {"privUnionType": 0})
        self.assertTrue((await self.call("SetAdvSettings", privUnionType=1))["success"])
        self.assertEqual((await self.call("GetAdvSettings"))["data"]["privUnionType"], 1)
        for bad in (2, "1", True, None):
            reply = await self.call("SetAdvSettings", privUnionType=bad)
            self.assertEqual(reply["error"]["code"], 120, bad)
        self.assertEqual((await self.call("GetAdvSettings", version=1))["error"]["code"], 104)
        await self.control({"omit_union_type": True})
        self.assertEqual((await self.call("GetAdvSettings"))["data"], {})
        await self.control({"fail": {"method": "SetAdvSettings", "code": 117}})
        self.assertEqual((await self.call("SetAdvSettings", privUnionType=0))["error"]["code"], 117)
        self.assertTrue((await self.call("SetAdvSettings", privUnionType=0))["success"])

    async def test_enum_switches(self):
        data = (await self.call("Enum"))["data"]
        self.assertFalse(data["blAccountNumOverLimit"])
        self.assertTrue(data["isEnableDomain"])
        self.assertTrue(data["Account"] and data["Group"])
        await self.control({"over_limit": True, "domain": False})
        data = (await self.call("Enum"))["data"]
        self.assertTrue(data["blAccountNumOverLimit"])
        self.assertFalse(data["isEnableDomain"])
        await self.control({"empty": True})
        data = (await self.call("Enum"))["data"]
        self.assertEqual((data["Account"], data["Group"]), ([], []))
        self.assertEqual(sum(data["catogInfo"].values()), 0)
        await self.control({"empty": False, "generate": 120})
        data = (await self.call("Enum"))["data"]
        self.assertGreater(len(data["Account"]), 120)
        self.assertEqual(data["catogInfo"]["managerCnt"] + data["catogInfo"]["spectatorCnt"], len(data["Account"]))

    async def test_group_save_refuses_a_name_in_use(self):
        groups = (await self.call("Enum"))["data"]["Group"]
        first, second = groups[0], groups[1]
        reply = await self.call("SaveGroup", id=-1, groupName=first["name"].upper(), groupDesc="")
        self.assertEqual(reply["error"]["code"], 419)
        reply = await self.call("SaveGroup", id=second["id"], groupName=first["name"], groupDesc="")
        self.assertEqual(reply["error"]["code"], 419)
        reply = await self.call("SaveGroup", id=second["id"], groupName=second["name"], groupDesc="kept name")
        self.assertTrue(reply["success"], reply)
        reply = await self.call("SaveGroup", id=-1, groupName="Night shift", groupDesc="", privProfileId=-2)
        self.assertTrue(reply["success"], reply)
        names = [g["name"] for g in (await self.call("Enum"))["data"]["Group"]]
        self.assertIn("Night shift", names)

    async def test_profiles_added_edited_and_deleted(self):
        section = json.dumps({"data": []})
        reply = await self.call("EditPrivilege", privProfileId=-1, name="Lobby", privilege=2, desc="",
                                authCamList=section)
        self.assertTrue(reply["success"], reply)
        profiles = (await self.call("Enum"))["data"]["ProfList"]
        lobby = next(p for p in profiles if p["name"] == "Lobby")
        self.assertGreater(lobby["id"], max(p["id"] for p in profiles if p is not lobby))
        # A name in use, letter case ignored, is refused for a new and for an edited profile.
        reply = await self.call("EditPrivilege", privProfileId=-1, name="OPERATORS", privilege=2, desc="")
        self.assertEqual(reply["error"]["code"], 419)
        reply = await self.call("EditPrivilege", privProfileId=lobby["id"], name="night watch", privilege=2,
                                desc="", editPrivContent=True)
        self.assertEqual(reply["error"]["code"], 419)
        # Its own name in other letters is no conflict.
        reply = await self.call("EditPrivilege", privProfileId=lobby["id"], name="LOBBY", privilege=2,
                                desc="front", editPrivContent=True)
        self.assertTrue(reply["success"], reply)
        # Built-in profiles stay; the others of the list go in one call.
        self.assertEqual((await self.call("DeleteProfile", id="1,3"))["error"]["code"], 120)
        self.assertTrue((await self.call("DeleteProfile", id=f"3,{lobby['id']}"))["success"])
        ids = [p["id"] for p in (await self.call("Enum"))["data"]["ProfList"]]
        self.assertNotIn(3, ids)
        self.assertNotIn(lobby["id"], ids)
        resp = await self.client.get("/__sim/user_privilege")
        calls = [c for c in (await resp.json())["data"]["calls"] if c["method"] == "DeleteProfile"]
        self.assertEqual(calls[-1]["params"]["id"], f"3,{lobby['id']}")

    async def test_reply_delay(self):
        await self.control({"delay": {"method": "DeleteProfile", "ms": 200}})
        loop = asyncio.get_running_loop()
        start = loop.time()
        self.assertTrue((await self.call("DeleteProfile", id="5"))["success"])
        self.assertGreaterEqual(loop.time() - start, 0.19)
        await self.control({"delay": {"method": "DeleteProfile", "ms": 0}})
        start = loop.time()
        await self.call("DeleteProfile", id="4")
        self.assertLess(loop.time() - start, 0.19)
