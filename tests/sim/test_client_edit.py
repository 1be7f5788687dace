"""The simulator's remote edit of a connected client: "ClientEdit" passes the edit on as the
push "clientAppEdit" to the sockets of the session behind the named connection only, a fixture
connection gets nothing pushed, refusals of unknown connections and parameters of another type;
the test control that pushes any body; the layouts of the edited connection's profile."""

import asyncio
import json
import os
import sys
import time

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Info"


class ClientEditTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def sign_in(self, account="admin"):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        return (await resp.json())["data"]["sid"]

    async def call(self, sid, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": sid})
        return await resp.json()

    async def socket(self, sid):
        return await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={sid}"})

    async def connections(self, sid):
        reply = await self.call(sid, "GetLoginInfo")
        self.assertTrue(reply["success"])
        return reply["data"]["loginList"]

    async def test_edit_reaches_only_the_named_connection(self):
        admin = await self.sign_in()
        other = await self.sign_in()
        self.assertTrue((await self.call(other, "SetLoginInfo", client_type=7, client_name="Desk",
                                         client_version="1.2.8-0981"))["success"])
        admin_ws = await self.socket(admin)
        other_ws = await self.socket(other)
        listed = await self.connections(admin)
        target = [r for r in listed if not r["me"] and r["client_name"] == "Desk"][0]
        layouts = [{"monitor": 0, "layoutId": 12, "fullscreen": -1, "alertPanel": -1}]
        reply = await self.call(admin, "ClientEdit", connectionId=target["id"], layoutConf=layouts,
                                client_name="Front desk")
        self.assertTrue(reply["success"], reply)
        message = await other_ws.receive_json(timeout=5)
        self.assertEqual(message, {"clientAppEdit": {"client_name": "Front desk", "layoutConf": layouts}})
        # The editing client's own socket gets nothing.
        with self.assertRaises(asyncio.TimeoutError):
            await admin_ws.receive_json(timeout=0.2)
        # Without a name the push has none.
        self.assertTrue((await self.call(admin, "ClientEdit", connectionId=target["id"], layoutConf=[]))["success"])
        self.assertEqual(await other_ws.receive_json(timeout=5), {"clientAppEdit": {"layoutConf": []}})
        state = await (await self.client.get("/__sim/client_edit")).json()
        self.assertEqual(state["data"]["pushed"], [1, 1])
        self.assertEqual(state["data"]["edits"][0]["client_name"], "Front desk")
        await admin_ws.close()
        await other_ws.close()

    async def test_fixture_connection_and_refusals(self):
        admin = await self.sign_in()
        fixture = [r for r in await self.connections(admin) if not r["me"]][0]
        self.assertTrue((await self.call(admin, "ClientEdit", connectionId=fixture["id"], layoutConf=[]))["success"])
        state = await (await self.client.get("/__sim/client_edit")).json()
        self.assertEqual(state["data"]["pushed"], [0])
        cases = [
            ({"connectionId": 99999, "layoutConf": []}, 117),
            ({"connectionId": "1", "layoutConf": []}, 120),
            ({"connectionId": True, "layoutConf": []}, 120),
            ({"connectionId": fixture["id"], "layoutConf": {"monitor": 0}}, 120),
            ({"connectionId": fixture["id"], "layoutConf": [3]}, 120),
            ({"connectionId": fixture["id"], "layoutConf": [], "client_name": 5}, 120),
        ]
        for params, code in cases:
            reply = await self.call(admin, "ClientEdit", **params)
            self.assertFalse(reply["success"], params)
            self.assertEqual(reply["error"]["code"], code, params)

    async def test_every_connection_began_in_the_past(self):
        # A server lists only connections that have begun: a sign-in time ahead of the server's
        # clock shows in the client's list as a time still to come.
        admin = await self.sign_in()
        before_us = int(time.time() * 1e6)
        listed = await self.connections(admin)
        after_us = int(time.time() * 1e6)
        self.assertGreater(len(listed), 10)
        for record in listed:
            self.assertLessEqual(record["client_login_time"], after_us, record)
        fixture = [r for r in listed if not r["me"] and r["user"] != "admin"]
        self.assertTrue(all(r["client_login_time"] < before_us for r in fixture), fixture)

    async def test_control_pushes_any_body(self):
        admin = await self.sign_in()
        ws = await self.socket(admin)
        resp = await self.client.post("/__sim/client_edit/push", data=json.dumps({"sid": admin, "body": "odd"}))
        self.assertEqual((await resp.json())["data"]["sockets"], 1)
        self.assertEqual(await ws.receive_json(timeout=5), {"clientAppEdit": "odd"})
        resp = await self.client.post("/__sim/client_edit/push", data=json.dumps({"body": {"client_name": 1}}))
        self.assertEqual((await resp.json())["data"]["sockets"], 1)
        self.assertEqual(await ws.receive_json(timeout=5), {"clientAppEdit": {"client_name": 1}})
        await ws.close()


class RestrictConnectionTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_load_set_refusals_and_failure_switch(self):
        self.assertEqual((await self.call("LoadRestrictConnection"))["data"],
                         {"restrictGlancer": False, "restrictPocketlens": False})
        self.assertTrue((await self.call("SetRestrictConnection", restrictGlancer=True,
                                         restrictPocketlens=False))["success"])
        self.assertEqual((await self.call("LoadRestrictConnection"))["data"],
                         {"restrictGlancer": True, "restrictPocketlens": False})
        for params in ({"restrictGlancer": 1, "restrictPocketlens": False}, {"restrictGlancer": True}):
            reply = await self.call("SetRestrictConnection", **params)
            self.assertEqual(reply["error"]["code"], 120, params)
        await self.client.post("/__sim/restrict_connection", data=json.dumps({"fail": True}))
        self.assertEqual((await self.call("LoadRestrictConnection"))["error"]["code"], 117)
        self.assertEqual((await self.call("SetRestrictConnection", restrictGlancer=False,
                                          restrictPocketlens=False))["error"]["code"], 117)
        state = await (await self.client.get("/__sim/restrict_connection")).json()
        self.assertEqual(state["data"]["settings"]["0"]["restrictGlancer"], True)
        self.assertEqual(len(state["data"]["sets"]), 4)


class EditLayoutsTest(AioHTTPTestCase):
    get_application = ClientEditTest.get_application
    sign_in = ClientEditTest.sign_in

    async def test_profile_lists_the_layouts_of_both_groups(self):
        admin = await self.sign_in()
        data = {k: json.dumps(v) for k, v in {"user": "operator", "loadDualAuthProfile": "false"}.items()}
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.UserPrivilege&method=LoadProfile&version=1",
            data=data, cookies={"id": admin})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        entries = reply["data"]["authLayoutList"]
        live = [(e["objId"], e["name"]) for e in entries if e["groupingId"] == 0]
        self.assertEqual(live, [(1, "Grid 4"), (2, "Tour"), (3, "Broken")])
        self.assertEqual([e["objId"] for e in entries if e["groupingId"] == 1], [11])
        self.assertTrue(all(e["type"] == 4 and e["access"] is True for e in entries))
        # The camera lists of the profile are still there.
        self.assertIn("authCamList", reply["data"])

    async def load_profile(self, sid, user):
        data = {k: json.dumps(v) for k, v in {"user": user, "loadDualAuthProfile": "false"}.items()}
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.UserPrivilege&method=LoadProfile&version=1",
            data=data, cookies={"id": sid})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        return reply["data"]["authCamList"]

    async def test_profile_lists_every_camera_of_the_server(self):
        """The batch edit's camera page reads this list: every camera of the camera list under
        its server, the one added in the session among them, each server with its "every camera"
        entry and its camera groups."""
        admin = await self.sign_in()
        resp = await self.client.post("/__sim/cameraadd", data=json.dumps(
            {"camera": {"name": "Side Door", "host": "10.0.0.77"}}))
        added = (await resp.json())["data"]["id"]
        data = {k: json.dumps(v) for k, v in {"blFromCamList": True, "start": 0, "limit": 500}.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Camera&method=List&version=8",
                                      data=data, cookies={"id": admin})
        listed = (await resp.json())["data"]["cameras"]
        entries = await self.load_profile(admin, "admin")
        cameras = [e for e in entries if e["type"] == 0]
        self.assertEqual(sorted((e["objId"], e["groupingId"], e["objName"]) for e in cameras),
                         sorted((c["id"], c.get("ownerCrvId", 0), c["name"]) for c in listed))
        self.assertGreater(len([e for e in cameras if e["groupingId"] == 0]), 2)
        self.assertIn((added, "Side Door"), [(e["objId"], e["objName"]) for e in cameras])
        servers = sorted({e["groupingId"] for e in cameras})
        self.assertEqual([e["groupingId"] for e in entries if e["type"] == 2], servers)
        self.assertEqual(sorted((e["objId"], e["groupingId"], e["objName"]) for e in entries if e["type"] == 1),
                         [(1, 0, "Entrances"), (2, 3, "Dock")])
        self.assertTrue(all(e["liveview"] and e["playback"] for e in cameras))
