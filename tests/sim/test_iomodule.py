"""The simulator's I/O module list: the list's "Enum" beside the source store's, the records and
port states, enable, disable and delete with their pushes and refusals, the vendor and model
list, the capability records, the failure switch and the generated set; the editor's connection
test, save (password encrypted, record changed, pushed), port list on the owning server, the held
input poll and the output poll."""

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
from vsim.handlers import webapi_path  # noqa: E402

import rsa_seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.IOModule"
MEMBERS = {"id", "enabled", "name", "vendor", "model", "hostname", "port", "path", "username", "password",
           "update_time", "owner_crv_id", "id_on_rec_server", "status_on_rec_server", "status_flags", "status",
           "cap_file_path", "is_deleted", "enable_ntp", "time_server"}


class IOModuleTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def sign_in(self, account="admin"):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        self.sid = (await resp.json())["data"]["sid"]

    async def asyncSetUp(self):
        await super().asyncSetUp()
        await self.sign_in()

    async def call(self, method, version=1, sealed=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        if sealed:
            data[webapi_path.CIPHER_KEY] = rsa_seal.seal(sealed)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def state(self):
        resp = await self.client.get("/__sim/iomodule")
        return (await resp.json())["data"]

    async def redirect(self, crv_id, method, version=1, **call):
        call = dict(call, api=API, method=method, version=version)
        data = {"crvId": json.dumps(crv_id), "webAPI": json.dumps(call)}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def listed(self):
        reply = await self.call("Enum", blLoadPortCurrentStatus=True)
        self.assertTrue(reply["success"])
        return {m["id"]: m for m in reply["data"]["modules"]}

    async def control(self, **body):
        resp = await self.client.post("/__sim/iomodule", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_list_beside_the_source_store(self):
        store = await self.call("Enum")
        modules = await self.listed()
        # The source store's answer stays what it was; the list has those modules made whole.
        self.assertEqual(sorted(m["id"] for m in store["data"]["modules"]), [8, 9, 21, 22])
        self.assertTrue({8, 9, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31} <= set(modules))
        for module_id in (8, 9, 21, 22, 23, 24):
            self.assertTrue(MEMBERS <= set(modules[module_id]), module_id)
        self.assertEqual(modules[21]["io_list"][0]["current_state"], 1)
        self.assertEqual(modules[21]["password"], "lobby-io-pass")
        self.assertEqual({m["owner_crv_id"] for m in modules.values()} & {0, 3, 5}, {0, 3, 5})
        statuses = {m["status"] for m in modules.values() if isinstance(m.get("status"), int)}
        self.assertTrue({1, 3, 7, 8, 9, 10, 11, 12, 14} <= statuses)
        self.assertNotIn("io_list", modules[28])
        self.assertIsInstance(modules[31]["name"], int)
        # Without the flag, no port states.
        plain = await self.call("Enum", blLoadPortCurrentStatus=False)
        ports = {m["id"]: m for m in plain["data"]["modules"]}[23]["io_list"]
        self.assertNotIn("current_state", ports[0])

    async def test_enable_disable_delete_push(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        self.assertTrue((await self.call("Disable", iomlist="21,24"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        changed = message["iomodUpdate"]["iomodRecord"]["updData"]["data"]["modules"]
        self.assertEqual({m["id"]: (m["enabled"], m["status"]) for m in changed}, {21: (False, 7), 24: (False, 7)})
        modules = await self.listed()
        self.assertEqual((modules[21]["status"], modules[24]["enabled"]), (7, False))
        self.assertTrue((await self.call("Enable", iomlist="21"))["success"])
        await ws.receive(timeout=10)
        self.assertEqual((await self.listed())[21]["status"], 1)
        self.assertTrue((await self.call("Delete", iomlist="22,23"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["iomodUpdate"]["iomodRecord"]["delData"]["data"], [{"id": 22}, {"id": 23}])
        modules = await self.listed()
        self.assertFalse({22, 23} & set(modules))
        # The source store no longer lists the deleted module either.
        self.assertEqual([m["id"] for m in (await self.call("Enum"))["data"]["modules"]], [21, 8, 9])
        await ws.close()

    async def test_refusals_change_nothing(self):
        cases = [("Enable", "21,999", 117), ("Disable", "21;24", 120), ("Delete", "", 120),
                 ("Disable", "26", 117)]
        for method, iomlist, code in cases:
            with self.subTest(method=method, iomlist=iomlist):
                reply = await self.call(method, iomlist=iomlist)
                self.assertEqual(reply["error"]["code"], code)
        modules = await self.listed()
        self.assertEqual((modules[21]["status"], modules[26]["status"]), (1, 10))
        await self.control(fail="Delete", code=401)
        self.assertEqual((await self.call("Delete", iomlist="21"))["error"]["code"], 401)
        self.assertIn(21, await self.listed())
        self.assertTrue((await self.call("Delete", iomlist="21"))["success"])

    async def test_rights(self):
        await self.sign_in("viewer")
        self.assertEqual((await self.call("Disable", iomlist="21"))["error"]["code"], 105)
        self.assertEqual((await self.call("Delete", iomlist="21"))["error"]["code"], 105)

    async def test_vendors_caps_and_failures(self):
        models = (await self.call("EnumVendorModel"))["data"]["IOModel"]
        self.assertIn({"vendor": "Korvix", "model_no": "IO-8"}, models)
        # The vendor a new module starts with is listed, each model with its capability record.
        self.assertIn("AXIS", {m["vendor"] for m in models})
        for model in models:
            record = (await self.call("GetCap", vendor=model["vendor"], model=model["model_no"]))["data"]
            self.assertEqual(len(record["iomoduleCap"]), 1, model)
        cap = (await self.call("GetCap", vendor="Korvix", model="IO-8"))["data"]["iomoduleCap"][0]
        self.assertTrue(cap["ntpCap"])
        self.assertEqual((await self.call("GetCap", vendor="Zentro", model="Z-0"))["data"]["iomoduleCap"][0]["IONum"],
                         0)
        self.assertEqual((await self.call("GetCap", vendor="Nobody", model="X"))["data"]["iomoduleCap"], [])
        for method, params in (("EnumVendorModel", {}), ("GetCap", {"vendor": "Acme", "model": "A-1"}),
                               ("Enum", {"blLoadPortCurrentStatus": True})):
            with self.subTest(method=method):
                await self.control(fail=method, code=400, count=1)
                self.assertEqual((await self.call(method, **params))["error"]["code"], 400)
                self.assertTrue((await self.call(method, **params))["success"])

    async def test_an_activation_ends_on_the_servers_clock(self):
        # An activating module stays so for five seconds of the server's clock from the list that
        # first finds it, then is normal, or disconnected when its activation fails (a generated
        # module of an odd id); the change is pushed as it happens, with nobody asking.
        for generate, ends in ((None, {27: 1}), (20, {1007: 3, 1018: 1})):
            with self.subTest(generate=generate):
                await self.client.post("/__sim/reset")
                await self.sign_in()
                if generate:
                    await self.control(generate=generate)
                ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
                at = 1798934400
                resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at}))
                self.assertEqual(resp.status, 200)
                activating = {i for i, m in (await self.listed()).items() if m.get("status") == 9}
                self.assertEqual(activating, set(ends))
                await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at + 4}))
                self.assertEqual({i: (await self.listed())[i]["status"] for i in ends}, dict.fromkeys(ends, 9))
                await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at + 5}))
                pushed = {}
                while set(pushed) != set(ends):
                    message = json.loads((await ws.receive(timeout=10)).data)
                    if "iomodUpdate" in message:
                        for m in message["iomodUpdate"]["iomodRecord"]["updData"]["data"]["modules"]:
                            pushed[m["id"]] = (m["status"], m["status_on_rec_server"])
                self.assertEqual(pushed, {i: (s, s) for i, s in ends.items()})
                self.assertEqual({i: (await self.listed())[i]["status"] for i in ends}, ends)
                await ws.close()

    async def test_generated_and_empty(self):
        await self.control(generate=2000)
        modules = await self.listed()
        self.assertEqual(len([i for i in modules if i >= 1001]), 2000)
        self.assertEqual(len(modules[1001]["io_list"]), 2)
        await self.control(empty=True)
        self.assertEqual(await self.listed(), {})

    async def test_test_conn(self):
        cases = [("10.2.0.9", "Korvix IO-8", True), ("10.2.0.9", "Korvix IO-9", False),
                 ("0.0.0.0", "Acme A-1", False), ("", "Acme A-1", False)]
        for ip, model, passes in cases:
            with self.subTest(ip=ip, model=model):
                reply = await self.call("TestConn", id=21, ip=ip, port=80, userName="admin", model=model,
                                        sealed={"passWord": "pw"})
                self.assertEqual(reply["success"], passes)
        # A password in the clear is refused.
        self.assertFalse((await self.call("TestConn", ip="10.2.0.9", model="Acme A-1", passWord="pw"))["success"])
        await self.control(fail="TestConn", code=401)
        self.assertEqual((await self.call("TestConn", ip="10.2.0.9", model="Acme A-1"))["error"]["code"], 401)

    async def test_save_changes_the_record_and_pushes(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        reply = await self.call("Save", ownerCrvId=0, id=23, name="Yard IO 2", ip="10.2.0.11", port=81,
                                vendor="Zentro", model="ZX-2", userName="root", enabled=True, status=0,
                                DIOdata=[{"idx": 0, "name": "Beam 2", "type": 3, "keep": False, "normal": 1}],
                                CamPairing=[], actFromHost=False, ntpEnable=False, timeServer="", blRestart=True,
                                sealed={"passWord": "new-pass"})
        self.assertTrue(reply["success"], reply)
        pushed = json.loads((await ws.receive(timeout=10)).data)["iomodUpdate"]["iomodRecord"]["updData"]["data"]
        self.assertEqual(pushed["modules"][0]["name"], "Yard IO 2")
        module = (await self.listed())[23]
        self.assertEqual((module["hostname"], module["port"], module["password"]), ("10.2.0.11", 81, "new-pass"))
        self.assertEqual(module["io_list"][0]["name"], "Beam 2")
        saved = (await self.state())["saves"][-1]
        self.assertTrue(saved["password_encrypted"] and saved["blRestart"])
        self.assertNotIn("new-pass", json.dumps(saved))
        await ws.close()
        # A name another module of that server has; a password in the clear; an unknown id; the switch.
        self.assertEqual((await self.call("Save", id=23, name="Roof IO"))["error"]["code"], 419)
        self.assertEqual((await self.call("Save", id=23, name="X", passWord="p"))["error"]["code"], 120)
        self.assertEqual((await self.call("Save", id=999, name="X"))["error"]["code"], 117)
        await self.control(fail="Save", code=401)
        self.assertEqual((await self.call("Save", id=23, name="X"))["error"]["code"], 401)

    async def test_ports_on_the_owning_server(self):
        ports = (await self.call("EnumPort", version=2, Id=23, IP="10.2.0.10", Port=80, Vendor="Zentro",
                                 Model="ZX-2"))["data"]
        self.assertEqual([(p["name"], p["io_type"]) for p in ports], [("Beam", 3), ("Lamp", 1)])
        self.assertEqual(set(ports[0]), {"name", "io_type", "normal_state", "current_state", "keep_setting",
                                         "trigger_state"})
        self.assertEqual((await self.call("EnumPort", Id=23))["error"]["code"], 104)
        # Module 24 is module 4 of server 5: asked there through the redirect.
        there = await self.redirect(5, "EnumPort", version=2, Id=4)
        self.assertEqual([p["io_type"] for p in there["data"]], [3, 1, 5])
        self.assertFalse((await self.call("EnumPort", version=2, Id=4))["success"])
        do = await self.call("PollingDO", Id=23, idx=1, normal=0, trigger=True, timeOut=10000)
        self.assertEqual(do["data"]["current_state"], 1)
        self.assertFalse((await self.call("PollingDO", Id=23, idx=0))["success"])

    async def test_input_poll_is_held_until_a_change(self):
        sent = [{"idx": 0, "trigger": 0}]
        # The client's view differs from the input's state: answered at once.
        reply = await self.call("PollingDI", Id=23, list=[{"idx": 0, "trigger": 1}], timeOut=10000)
        self.assertEqual(reply["data"]["list"], [{"idx": 0, "trigger": 0}])
        # The same view: held until the input changes.
        held = asyncio.ensure_future(self.call("PollingDI", Id=23, list=sent, timeOut=10000))
        await asyncio.sleep(0.2)
        self.assertFalse(held.done())
        await self.control(input={"id": 23, "idx": 0, "state": 1})
        reply = await asyncio.wait_for(held, 5)
        self.assertEqual(reply["data"]["list"], [{"idx": 0, "trigger": 1}])
        # Its timeout runs out with nothing changed.
        reply = await self.call("PollingDI", Id=23, list=[{"idx": 0, "trigger": 1}], timeOut=100)
        self.assertEqual(reply["data"]["list"], [{"idx": 0, "trigger": 1}])
        await self.control(poll_at_once=True)
        reply = await asyncio.wait_for(self.call("PollingDI", Id=23, list=[{"idx": 0, "trigger": 1}],
                                                 timeOut=10000), 2)
        self.assertTrue(reply["success"])
        self.assertEqual(len((await self.state())["polls"]), 4)

    async def test_an_output_switched(self):
        # Module 23's "Lamp" (port 1) is an output on the host: PortSetting switches its record.
        reply = await self.call("PortSetting", id=23, DIOdata=[{"idx": 1, "name": "Lamp", "type": 1, "keep": False,
                                                               "trigger_state": False}])
        self.assertTrue(reply["success"], reply)
        self.assertFalse((await self.state())["outputs"]["23/1"])
        self.assertEqual((await self.call("PollingDO", Id=23, idx=1, normal=0, trigger=False))["data"]["current_state"],
                         0)
        # An input is no output.
        self.assertFalse((await self.call("PortSetting", id=23, DIOdata=[{"idx": 0, "trigger_state": True}]))["success"])
        # A module of the source store (21, its "Siren" an output that the fixture's states start
        # off): switched on, it stays on and reads grounded.
        reply = await self.call("PortSetting", id=21, DIOdata=[{"idx": 1, "name": "Siren", "type": 1, "keep": False,
                                                               "trigger_state": True}])
        self.assertTrue(reply["success"], reply)
        self.assertTrue((await self.state())["outputs"]["21/1"])
        self.assertEqual((await self.call("PollingDO", Id=21, idx=1, normal=0, trigger=True))["data"]["current_state"],
                         1)

    async def search(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}.Search&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def search_control(self, **body):
        resp = await self.client.post("/__sim/iomodule_search", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_search_finds_modules_over_several_polls(self):
        pid = (await self.search("Start"))["data"]["pid"]
        self.assertGreater(pid, 0)
        offset, found, statuses = 0, [], []
        for _ in range(10):
            reply = (await self.search("InfoGet", pid=pid, offset=offset))["data"]
            found += reply["moduleList"]
            offset += len(reply["moduleList"])
            statuses.append(reply["searchStatus"])
            if not reply["searchStatus"]:
                break
        # Three polls of three, the last one ends the search.
        self.assertEqual(statuses, [True, True, False])
        self.assertEqual(len(found), 7)
        ips = [r.get("ip") for r in found]
        self.assertEqual(ips.count("10.2.1.11"), 2)
        self.assertIn(None, ips)
        self.assertTrue(any("port" not in r for r in found if r.get("ip")))
        # An offset already received gives those results again; an unknown task is refused.
        again = (await self.search("InfoGet", pid=pid, offset=5))["data"]
        self.assertEqual(len(again["moduleList"]), 2)
        self.assertEqual((await self.search("InfoGet", pid=pid + 7, offset=0))["error"]["code"], 120)
        self.assertEqual((await self.search("InfoGet", pid=pid, offset="x"))["error"]["code"], 120)
        self.assertEqual((await self.search("Start"))["data"]["pid"], pid + 1)

    async def test_search_controls(self):
        await self.search_control(never_end=True, batch=100)
        pid = (await self.search("Start"))["data"]["pid"]
        first = (await self.search("InfoGet", pid=pid, offset=0))["data"]
        self.assertEqual((len(first["moduleList"]), first["searchStatus"]), (7, True))
        dry = (await self.search("InfoGet", pid=pid, offset=7))["data"]
        self.assertEqual((dry["moduleList"], dry["searchStatus"]), ([], True))
        await self.search_control(reset=True, generate=1000, batch=400)
        pid = (await self.search("Start"))["data"]["pid"]
        self.assertEqual(len((await self.search("InfoGet", pid=pid, offset=0))["data"]["moduleList"]), 400)
        await self.search_control(pid_zero=True)
        self.assertEqual((await self.search("Start"))["data"]["pid"], 0)
        await self.search_control(fail="InfoGet", code=401)
        self.assertEqual((await self.search("InfoGet", pid=pid, offset=0))["error"]["code"], 401)
        state = (await (await self.client.get("/__sim/iomodule_search")).json())["data"]
        # Counted since the reset: the generated search and the one answered with pid 0.
        self.assertEqual(state["starts"], 2)

    async def pairings(self, **params):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=GetCamPairing&version=1",
                                      data={k: json.dumps(v) for k, v in params.items()}, cookies={"id": self.sid})
        return await resp.json()

    async def test_editor_pairings_name_listed_cameras(self):
        from vsim.handlers import sources  # pylint: disable=import-outside-toplevel
        listed = {(c.get("ownerCrvId", 0), c["id"]) for c in sources.all_cameras(self.app["vsim"].state)}
        modules = await self.listed()
        for module_id in (21, 23, 24, 26, 27):
            records = (await self.pairings(Id=str(module_id), Vendor="Korvix", Model="IO-8"))["data"]
            self.assertEqual(len(records), len(modules[module_id]["io_list"]), module_id)
            for record in records:
                self.assertEqual(set(record), {"iomodule_id", "blEnablePairing", "cam_owner_crv_id", "cam_id"})
                self.assertEqual(record["iomodule_id"], module_id)
                if record["blEnablePairing"]:
                    self.assertIn((record["cam_owner_crv_id"], record["cam_id"]), listed)
        lobby = (await self.pairings(Id=21, Vendor="Korvix", Model="IO-8"))["data"]
        self.assertEqual([(r["blEnablePairing"], r["cam_id"]) for r in lobby], [(True, 1), (False, 2)])
        # A module of recording server 5 pairs with that server's cameras.
        self.assertEqual({r["cam_owner_crv_id"] for r in (await self.pairings(Id=24, Vendor="", Model=""))["data"]},
                         {5})
        # A new device: one record per port of its model.
        self.assertEqual(len((await self.pairings(Id=0, Vendor="Korvix", Model="IO-8"))["data"]), 8)
        self.assertFalse((await self.pairings(Id=999, Vendor="", Model=""))["success"])
        self.assertFalse((await self.pairings(Id="x1", Vendor="", Model=""))["success"])

    async def test_save_stores_the_pairing(self):
        base = dict(ownerCrvId=0, id=21, name="Lobby IO", ip="10.2.0.21", port=502, vendor="Korvix", model="IO-8",
                    userName="admin", enabled=True, status=0, DIOdata=[], actFromHost=False, ntpEnable=False,
                    timeServer="", blRestart=False)
        pairing = [{"iomodule_id": 21, "port_idx": 0, "blEnablePairing": False, "cam_owner_crv_id": 0, "cam_id": 1},
                   {"iomodule_id": 21, "port_idx": 1, "blEnablePairing": True, "cam_owner_crv_id": 0, "cam_id": 2}]
        self.assertTrue((await self.call("Save", CamPairing=pairing, **base))["success"])
        records = (await self.pairings(Id="21", Vendor="Korvix", Model="IO-8"))["data"]
        self.assertEqual([(r["blEnablePairing"], r["cam_id"]) for r in records], [(False, 1), (True, 2)])
        # A camera the server does not list, and a record of the wrong types, are refused.
        unknown = [dict(pairing[1], cam_id=4242)]
        self.assertEqual((await self.call("Save", CamPairing=unknown, **base))["error"]["code"], 120)
        self.assertEqual((await self.call("Save", CamPairing=[{"blEnablePairing": 1}], **base))["error"]["code"], 120)
        self.assertEqual((await self.pairings(Id="21", Vendor="", Model=""))["data"][1]["cam_id"], 2)

    async def test_the_source_stores_pairing_is_the_one_the_editor_saves(self):
        async def store_pairing():
            reply = await self.call("Enum")
            self.assertTrue(reply["success"], reply)
            module = next(m for m in reply["data"]["modules"] if m["id"] == 21)
            return [(p["blEnablePairing"], p["cam_id"]) for p in module.get("io_port_pairing", [])]

        async def editor_pairing():
            records = (await self.pairings(Id="21", Vendor="Korvix", Model="IO-8"))["data"]
            return [(r["blEnablePairing"], r["cam_id"]) for r in records]

        self.assertEqual(await store_pairing(), await editor_pairing())
        base = dict(ownerCrvId=0, id=21, name="Lobby IO", ip="10.2.0.21", port=502, vendor="Korvix", model="IO-8",
                    userName="admin", enabled=True, status=0, DIOdata=[], actFromHost=False, ntpEnable=False,
                    timeServer="", blRestart=False)
        pairing = [{"iomodule_id": 21, "port_idx": 0, "blEnablePairing": False, "cam_owner_crv_id": 0, "cam_id": 3},
                   {"iomodule_id": 21, "port_idx": 1, "blEnablePairing": True, "cam_owner_crv_id": 0, "cam_id": 2}]
        self.assertTrue((await self.call("Save", CamPairing=pairing, **base))["success"])
        self.assertEqual(await store_pairing(), [(False, 3), (True, 2)])
        self.assertEqual(await store_pairing(), await editor_pairing())

    async def test_save_adds_a_module(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        base = dict(ownerCrvId=3, id=0, name="Stair IO 2", ip="10.2.0.60", port=502, vendor="Korvix", model="IO-4",
                    userName="admin", enabled=True, status=0, actFromHost=False, ntpEnable=False, timeServer="",
                    DIOdata=[{"idx": 0, "name": "Beam", "type": 3, "keep": False, "normal": 1},
                             {"idx": 1, "name": "Horn", "type": 1, "keep": False, "normal": 0}],
                    CamPairing=[{"iomodule_id": 0, "port_idx": 0, "blEnablePairing": True, "cam_owner_crv_id": 3,
                                 "cam_id": 4}, {"iomodule_id": 0, "port_idx": 1, "blEnablePairing": False,
                                                "cam_owner_crv_id": 3, "cam_id": 0}])
        reply = await self.call("Save", sealed={"passWord": "new-pass"}, **base)
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        pushed = json.loads((await ws.receive(timeout=10)).data)["iomodUpdate"]["iomodRecord"]["updData"]["data"]
        self.assertEqual(pushed["modules"][0]["id"], new_id)
        module = (await self.listed())[new_id]
        self.assertEqual((module["name"], module["owner_crv_id"], module["hostname"], module["password"]),
                         ("Stair IO 2", 3, "10.2.0.60", "new-pass"))
        self.assertEqual([(p["name"], p["io_type"]) for p in module["io_list"]], [("Beam", 3), ("Horn", 1)])
        records = (await self.pairings(Id=new_id, Vendor="Korvix", Model="IO-4"))["data"]
        self.assertEqual([(r["blEnablePairing"], r["cam_id"]) for r in records], [(True, 4), (False, 0)])
        await ws.close()
        # The same name on that server, a password in the clear, an unknown server.
        self.assertEqual((await self.call("Save", sealed={"passWord": "p"}, **base))["error"]["code"], 419)
        self.assertEqual((await self.call("Save", passWord="p", **dict(base, name="X")))["error"]["code"], 120)
        self.assertEqual((await self.call("Save", sealed={"passWord": "p"},
                                          **dict(base, name="Y", ownerCrvId=9)))["error"]["code"], 120)

    async def test_a_new_device_has_its_models_ports(self):
        # A device the server does not list: as many ports as pairing records, by its model.
        for vendor, model, count in (("Korvix", "IO-8", 8), ("Zentro", "Z-0", 0), ("Nobody", "X", 4)):
            ports = (await self.call("EnumPort", version=2, Id=0, IP="10.2.9.9", Port=80, Vendor=vendor,
                                     Model=model))["data"]
            pairs = (await self.pairings(Id=0, Vendor=vendor, Model=model))["data"]
            self.assertEqual((len(ports), len(pairs)), (count, count), model)
            self.assertEqual([p["io_type"] for p in ports], [3] * ((count + 1) // 2) + [1] * (count // 2))
