"""The simulator as one server (vsim/model): what one app adds, every other app lists and loads
under the same id and name; new ids never meet a fixture's; the event tasks of every family rise
in one queue; the fixture files agree with each other; the default server runs every add-on."""

import base64
import json
import os
import shutil
import struct
import sys
import tempfile
import zlib
from unittest import mock
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import model as server_model  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import iomodule_log, notification_schedule, webapi_path  # noqa: E402
from vsim.model import check  # noqa: E402
from vsim.state import FixtureError, State  # noqa: E402
from rsa_seal import seal  # noqa: E402
from test_user_privilege import login_bundle  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")


def _png(width, height) -> bytes:
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\x00" + b"\x80\x80\x80" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class ModelTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, sealed=None, sid=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        if sealed:
            data[webapi_path.CIPHER_KEY] = seal(sealed)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": sid or self.sid})
        return await resp.json()

    async def ok(self, api, method, version=1, **params):
        reply = await self.call(api, method, version, **params)
        self.assertTrue(reply["success"], (api, method, reply))
        return reply.get("data")

    async def add_camera(self, name):
        data = await self.ok("BORV.Vantory.Camera", "Save", 9, sealed={"password": "pw"}, newName=name,
                             ip="10.7.0.1", port=80, vendor="Korvix", model="KX-320", crvId=0,
                             stream1={"resolution": "1280x720"})
        return data["cameras"][0]["id"]

    async def pushes(self, ws, count):
        return [json.loads((await ws.receive(timeout=10)).data) for _ in range(count)]

    # What the session adds, every list holds ------------------------------------------------------
    async def camera_names(self, cam_id):
        """The camera's name in every list and record that holds cameras, by where it was read."""
        cam = "BORV.Vantory.Camera"
        found = {}
        listed = await self.ok(cam, "List", 8, blFromCamList=True, start=0, limit=0)
        found["camera list"] = [c["name"] for c in listed["cameras"] if c["id"] == cam_id]
        detail = await self.ok(cam, "GetInfo", 8, cameraIds=str(cam_id))
        found["camera editor"] = [c["name"] for c in detail["cameras"] if c["id"] == cam_id]
        source = await self.ok(cam, "List", 8, blIncludeIdsHash=True, start=0, limit=0)
        found["source list (live view, smart search, source tree)"] = [
            c["name"] for c in source["cameras"] if c["id"] == cam_id]
        rules = await self.ok(cam, "List", 1, ownerCrvId=0)
        found["rule editor"] = [c["name"] for c in rules["cameras"] if c["id"] == cam_id]
        layout = await self.ok("BORV.Vantory.Layout", "CamEnumAll", 2, crvId=0, enableCrvOnly=False,
                               onlineCrvOnly=False, incDeleted=False, appType=0)
        found["layout editor"] = [c["name"] for c in layout["camera"] if c["idOnHost"] == cam_id]
        emap = await self.ok("BORV.Vantory.Layout", "CamLoad", 1, crvId=0, idList=str(cam_id))
        found["e-map item"] = [c["name"] for c in emap["camera"] if c["id"] == cam_id]
        profiles = (await self.ok("BORV.Vantory.UserPrivilege", "Enum", 2))["ProfList"]
        found["privilege profile"] = sorted({e["name"] for p in profiles for e in p["authCamList"]
                                             if e.get("type") == 0 and e.get("objId") == cam_id
                                             and e.get("groupId") == 0})
        return found

    async def test_what_one_app_adds_every_app_lists_under_one_id_and_name(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        cam_id = await self.add_camera("Wiz Cam A")
        for where, names in (await self.camera_names(cam_id)).items():
            self.assertEqual(names, ["Wiz Cam A"], where)

        # A speaker paired with the new camera.
        speaker = await self.ok("BORV.Vantory.IPSpeaker", "Save", sealed={"password": "pw"}, id=0,
                                name="Wiz speaker", ip="127.0.0.91", port=80, vendor="Acoustra", model="AC-2",
                                audioCodec=4, userName="root", crvId=0, actFromHost=False,
                                isPairedCamEnabled=True, isKeepOutputSetting=False, timeServer="",
                                audioOutGain="7", pairedCamId=cam_id, liveviewAudioSource=1)
        speaker_id = speaker["id"]
        speakers = (await self.ok("BORV.Vantory.IPSpeaker", "Enum"))["ipSpeakers"]
        self.assertEqual([(s["name"], s["pairedCamId"]) for s in speakers if s["id"] == speaker_id],
                         [("Wiz speaker", cam_id)])
        profiles = (await self.ok("BORV.Vantory.UserPrivilege", "Enum", 2))["ProfList"]
        self.assertEqual({e["name"] for p in profiles for e in p["authIPSpeakerList"]
                          if e.get("type") == 15 and e.get("objId") == speaker_id}, {"Wiz speaker"})

        # An I/O module with one input and one output.
        module = await self.ok("BORV.Vantory.IOModule", "Save", sealed={"passWord": "pw"}, ownerCrvId=0, id=0,
                               name="Wiz IO", ip="10.7.0.2", port=502, vendor="Korvix", model="IO-4",
                               userName="admin", enabled=True, status=0, actFromHost=False, ntpEnable=False,
                               timeServer="", DIOdata=[{"idx": 0, "name": "Beam", "type": 3, "keep": False,
                                                        "normal": 1}], CamPairing=[])
        module_id = module["id"]
        modules = (await self.ok("BORV.Vantory.IOModule", "Enum"))["modules"]
        self.assertEqual([m["name"] for m in modules if m["id"] == module_id], ["Wiz IO"])
        loaded = await self.ok("BORV.Vantory.Layout", "IOModuleLoad", 1, crvId=0, idList=str(module_id))
        self.assertEqual([m["name"] for m in loaded["iomodule"] if m["id"] == module_id], ["Wiz IO"])
        profiles = (await self.ok("BORV.Vantory.UserPrivilege", "Enum", 2))["ProfList"]
        self.assertEqual({e["name"] for p in profiles for e in p["authIOList"]
                          if e.get("type") == 7 and e.get("objId") == module_id}, {"Wiz IO"})

        # A map with an image, the camera placed on it.
        png = _png(64, 48)
        saved = await self.ok("BORV.Vantory.Emap", "Save", emapIds=-1, name="Wiz floor",
                              items={"list": [{"type": 0, "id": cam_id, "crvId": 0, "x": 10, "y": 10}]},
                              hideItemName=False, smallItemSize=False, byteSize=len(png),
                              imgData=base64.b64encode(png).decode(), imgName="wiz.png", imgWidth=64, imgHeight=48)
        map_id = saved["id"]
        listed = (await self.ok("BORV.Vantory.Emap", "List", includeImage=True))["emap"]
        self.assertEqual([(m["name"], m["filesize"]) for m in listed if m["id"] == map_id], [("Wiz floor", len(png))])
        loaded = (await self.ok("BORV.Vantory.Emap", "Load", emapIds=str(map_id), includeImage=True,
                                includeItems=True))["emap"]
        self.assertEqual([(m["name"], m["filesize"], base64.b64decode(m["imageData"])) for m in loaded],
                         [("Wiz floor", len(png), png)])
        self.assertEqual([i["id"] for i in loaded[0]["item"]], [cam_id])
        # The preload carries every map the server holds: the seed's and the one just added.
        preload = (await self.ok("BORV.Vantory.Preload", "GblStorePreload", 1))["emapData"]
        held = [m["id"] for m in self.app["vsim"].state["sources"]["emaps"]]
        self.assertEqual([(m["id"], m["name"]) for m in preload["emap"] if m["id"] == map_id], [(map_id, "Wiz floor")])
        self.assertEqual(set(m["id"] for m in preload["emap"]), set(held) | {map_id})
        self.assertEqual(preload["total"], len(preload["emap"]))

        # An account granted the new camera sees it by its name.
        grant = [{"objId": cam_id, "type": 0, "groupId": 0, "liveview": True, "playback": True}]
        await self.ok("BORV.Vantory.UserPrivilege", "EditPrivilege", 2, name="Wiz crew", privilege=2, desc="",
                      authCamList=json.dumps({"data": grant}))
        profile = next(p for p in (await self.ok("BORV.Vantory.UserPrivilege", "Enum", 2))["ProfList"]
                       if p["name"] == "Wiz crew")
        self.assertEqual([(e["name"], e["liveview"]) for e in profile["authCamList"] if e.get("objId") == cam_id],
                         [("Wiz Cam A", True)])
        reply = await self.call("BORV.Vantory.UserPrivilege", "CreateUser", 2,
                                sealed={"userPwd": "Wiz-pass-1", "userConfirmPwd": "Wiz-pass-1"},
                                privProfileId=profile["id"], userName="wiz", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        accounts = (await self.ok("BORV.Vantory.UserPrivilege", "Enum", 2))["Account"]
        self.assertEqual([a["privProfileId"] for a in accounts if a["user"] == "wiz"], [profile["id"]])
        query = urlencode({"api": "BORV.API.Auth", "method": "Login", "version": 6,
                           webapi_path.CIPHER_KEY: login_bundle("wiz", "Wiz-pass-1")})
        signed = await (await self.client.get(f"/webapi/auth.cgi?{query}")).json()
        self.assertTrue(signed["success"], signed)
        wiz = signed["data"]["sid"]
        for params in ({"blIncludeIdsHash": True}, {"blFromCamList": True}):
            seen = await self.call("BORV.Vantory.Camera", "List", 8, sid=wiz, start=0, limit=0, **params)
            self.assertEqual([(c["id"], c["name"]) for c in seen["data"]["cameras"]], [(cam_id, "Wiz Cam A")],
                             params)

        # The pushes of the adds carry the same ids and names.
        messages = []
        while True:
            try:
                messages.append(json.loads((await ws.receive(timeout=0.5)).data))
            except Exception:  # pylint: disable=broad-except
                break
        texts = json.dumps(messages)
        self.assertIn('"name": "Wiz speaker"', texts)
        self.assertIn('"name": "Wiz IO"', texts)
        emap_pushes = [m["emapUpdate"]["emapRecord"]["updData"]["data"]["emap"] for m in messages if "emapUpdate" in m]
        self.assertEqual([(e[0]["id"], e[0]["name"]) for e in emap_pushes], [(map_id, "Wiz floor")])
        await ws.close()

    async def test_the_rule_editors_io_modules_are_the_servers(self):
        """Every I/O module the rule editor offers is a module of the source store (the live view,
        the source tree, the e-maps) and of the I/O module app, made whole there."""
        api = "BORV.Vantory.IOModule"
        store = {m["id"] for m in (await self.ok(api, "Enum"))["modules"]}
        app = {m["id"]: m for m in (await self.ok(api, "Enum", blLoadPortCurrentStatus=True))["modules"]}
        resp = await self.client.post("/__sim/actionrule/devices", data=json.dumps({"enabled": True}))
        self.assertTrue((await resp.json())["success"])
        rule = {m["id"] for m in (await self.ok(api, "Enum"))["modules"]}
        self.assertTrue(rule)
        self.assertEqual(rule - store, set())
        self.assertEqual(rule - set(app), set())
        for module_id in rule:
            with self.subTest(module=module_id):
                self.assertIn("password", app[module_id])

    async def test_the_schedule_editors_io_modules_count_their_own_ports(self):
        """The notification schedule's module list ("Enum" with "ownerCrvId") gives every module
        of the source store the ports the seed writes and as many inputs as those ports hold."""
        seed = {m["id"]: m for m in State(DATA_DIR)["seed_iomodules"]["iomodules"]}
        modules = (await self.ok("BORV.Vantory.IOModule", "Enum", ownerCrvId=0))["modules"]
        self.assertEqual(sorted(m["id"] for m in modules), [8, 9, 21, 22])
        for module in modules:
            with self.subTest(module=module["name"]):
                ports = seed[module["id"]]["io_list"]
                self.assertEqual(module["io_list"], ports)
                self.assertEqual(module["DINum"], sum(1 for p in ports if p["io_type"] == 3))
                self.assertEqual(module["multiDI"], module["DINum"] > 1)

    async def test_a_pos_device_has_one_status_in_every_list(self):
        """The device list (the source store's) and the schedule editor's device list ("Enum" with
        "filterCrvIds") give every POS device its one status, data/seed_pos.json's."""
        seeded = {d["id"]: d["source"]["status"] for d in State(DATA_DIR)["seed_pos"]["devices"]}
        listed = await self.ok("BORV.Vantory.Transactions.Device", "Enum")
        for ids in ([0], [0, 3, 5], [3]):
            with self.subTest(filterCrvIds=ids):
                scheduled = await self.ok("BORV.Vantory.Transactions.Device", "Enum", filterCrvIds=ids)
                for device in scheduled["data"] + listed["data"]:
                    self.assertEqual(device["status"], seeded[device["id"]], device["name"])

    async def test_the_export_wizards_host_cameras_are_the_camera_lists(self):
        """The export wizard's camera step lists every camera of the host's camera list (a camera
        added this session and a deleted one whose recordings are kept too) under its id, name and
        address, and no other."""
        cam_id = await self.add_camera("Export Test")
        listed = await self.ok("BORV.Vantory.Camera", "List", 8, blFromCamList=True, blIncludeDeletedCam=True,
                               start=0, limit=0)
        host = {c["id"]: (c["name"], c["host"]) for c in listed["cameras"] if not c.get("ownerCrvId")}
        enum = await self.ok("BORV.Vantory.Recording.Export", "CamEnum", 1, crvId=0, archId=0)
        self.assertEqual({c["id"]: (c["name"], c["ipaddr"]) for c in enum["camlist"]}, host)
        self.assertIn(cam_id, host)
        self.assertGreater(len(host), 3)
        self.assertTrue(all(c["idOnRecServ"] == c["id"] for c in enum["camlist"]))
        # What the export says beyond the list: the camera being migrated.
        self.assertEqual(next(c["status"] for c in enum["camlist"] if c["id"] == 7), 11)
        self.assertEqual([c["id"] for c in enum["camlist"] if c["deleted"]],
                         [c["id"] for c in listed["cameras"] if c["camStatus"] == 2 and not c.get("ownerCrvId")])

    async def test_a_rename_shows_in_every_list(self):
        cam_id = await self.add_camera("Wiz Cam B")
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2,
                                data={"camId": cam_id, "name": "Back yard"})
        self.assertTrue(reply["success"], reply)
        for where, names in (await self.camera_names(cam_id)).items():
            self.assertEqual(names, ["Back yard"], where)

    async def test_new_camera_ids_pass_every_fixture_id(self):
        """Cameras added up to the fixtures' highest camera id and past it: each opens as
        itself in the camera editor, and none takes an id any fixture list holds."""
        state = self.app["vsim"].state
        held = set(int(k) for k in state["camera_detail"]["cameras"])
        held |= {c["id"] for c in state["camera_list"]["cameras"]}
        held |= {c["id"] for c in state["cameras"]["cameras"]}
        highest = server_model.model(state).highest("camera")
        self.assertGreaterEqual(highest, max(held))
        added = []
        for n in range(max(held) - 19 + 3):  # as many as the camera list would have run into
            if len(added) > 30:
                break
            added.append(await self.add_camera("Wiz %d" % n))
        self.assertEqual(len(set(added)), len(added))
        self.assertFalse(set(added) & held)
        self.assertGreater(min(added), highest)
        detail = await self.ok("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=", ".join(str(i) for i in added))
        self.assertEqual([c["name"] for c in detail["cameras"]], ["Wiz %d" % n for n in range(len(added))])

    async def test_other_ids_pass_every_fixture_id(self):
        state = self.app["vsim"].state
        the_model = server_model.model(state)
        for kind in ("iomodule", "speaker", "emap", "layout", "task"):
            before = the_model.highest(kind)
            self.assertGreater(the_model.new_id(kind), before, kind)
        # Maps: above those "Load" serves beside the list (10 to 46), so a saved map opens itself.
        png = _png(8, 8)
        ids = []
        for n in range(12):
            saved = await self.ok("BORV.Vantory.Emap", "Save", emapIds=-1, name="Map %d" % n, items={"list": []},
                                  imgData=base64.b64encode(png).decode(), byteSize=len(png), imgName="m.png")
            ids.append(saved["id"])
        self.assertGreater(min(ids), max(m["id"] for m in state["emap_load"]["maps"]))
        loaded = (await self.ok("BORV.Vantory.Emap", "Load", emapIds=",".join(map(str, ids)), includeImage=True))
        self.assertEqual([(m["name"], m["filesize"]) for m in loaded["emap"]],
                         [("Map %d" % n, len(png)) for n in range(12)])

    # One task queue -----------------------------------------------------------------------------
    async def test_event_tasks_of_every_family_rise_in_one_queue(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        png = _png(8, 8)
        queued = max(t["id"] for t in self.app["vsim"].state["task_queue"]["tasks"])
        ids = []

        async def tasks_pushed():
            while True:
                message = json.loads((await ws.receive(timeout=10)).data)
                if "taskqueueUpdate" in message:
                    return [t["id"] for t in message["taskqueueUpdate"]["taskqueue"]]

        await self.ok("BORV.Vantory.Emap", "Save", emapIds=-1, name="Tasks", items={"list": []},
                      imgData=base64.b64encode(png).decode(), byteSize=len(png), imgName="t.png")
        ids += await tasks_pushed()
        resp = await self.client.post("/__sim/sources/change", data=json.dumps(
            {"kind": "homemode", "update": {"crvId": 0, "on": True}}))
        self.assertEqual(resp.status, 200)
        ids += await tasks_pushed()
        resp = await self.client.post("/__sim/stores/apps", data=json.dumps(
            {"appsStatus": {"Lumenbox": False}, "service": 3}))
        self.assertEqual(resp.status, 200)
        ids += await tasks_pushed()
        await self.ok("BORV.Vantory.Emap", "Save", emapIds=-1, name="Tasks 2", items={"list": []},
                      imgData=base64.b64encode(png).decode(), byteSize=len(png), imgName="t.png")
        ids += await tasks_pushed()
        self.assertEqual(len(ids), 4)
        self.assertEqual(ids, sorted(ids))
        self.assertEqual(len(set(ids)), 4)
        self.assertGreater(ids[0], queued)
        await ws.close()

    # Records that other families read ------------------------------------------------------------
    async def test_a_saved_layout_channel_of_a_transaction_device_names_it_on_its_server(self):
        state = self.app["vsim"].state
        devices = state["sources"]["pos"]["data"]
        host = next(d for d in devices if not d.get("crv_id"))
        remote = next(d for d in devices if d.get("crv_id") and d.get("id_on_rec_server"))
        channels = [{"itemType": 5, "location": 0, "itemId": host["id"], "camId": 1, "crvId": 0},
                    {"itemType": 5, "location": 1, "itemId": remote["id"], "camId": 0, "crvId": remote["crv_id"]}]
        saved = await self.ok("BORV.Vantory.Layout", "LayoutSave", id=-1, appType=0, archId=0, camGrpId=-1, type=4,
                              isDefault=0, isFixAspectRatio=0, name="Tills", camList=channels, customPosList="",
                              emapId=0, interval=10)
        layout = next(l for l in state["sources"]["layouts"] if l["id"] == saved["id"])
        self.assertEqual([c["itemIdOnRec"] for c in layout["Channels"]], [host["id"], remote["id_on_rec_server"]])

    async def test_delete_all_results_takes_every_unlocked_result_of_the_server(self):
        api = "BORV.Vantory.IVA.Recording"
        listed = [str(t["id"]) for t in (await self.ok("BORV.Vantory.IVA", "ListTask"))["task"]]
        stored = self.app["vsim"].state["log_centre"]["va_recordings"]
        # Results of tasks the app does not list are the server's too.
        self.assertTrue({k for k, v in stored.items() if k not in listed and isinstance(v, list) and v})
        unlocked = sum(1 for v in stored.values() if isinstance(v, list)
                       for r in v if isinstance(r, dict) and r.get("archived") is not True)
        locked = sum(1 for v in stored.values() if isinstance(v, list)
                     for r in v if isinstance(r, dict) and r.get("archived") is True)
        self.assertEqual((await self.ok(api, "Delete", crvId=0, deleteMethod=1))["count"], unlocked)
        left = [r for v in stored.values() if isinstance(v, list) for r in v if isinstance(r, dict)]
        self.assertEqual(len(left), locked)
        self.assertTrue(all(r.get("archived") is True for r in left))

    # The default server -------------------------------------------------------------------------
    async def test_the_default_server_runs_every_add_on_with_records(self):
        apps = await self.ok("BORV.Vantory.AddOns", "GetAppsStatus")
        self.assertTrue(all(v not in (False, 0) for v in apps["appsStatus"].values()), apps)
        session = await (await self.client.get(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Preload&method=GetSession"
                                               f"&version=1", cookies={"id": self.sid})).text()
        values = json.loads(session.split("BORV.BQX.Session = ", 1)[1].split(";\n", 1)[0])
        self.assertIn(values["CRV_MODEL_NAME"], ("NV-DL8", "NV-DL16"))  # the analytics apps
        services = values["addonsService"]["serviceInfo"]
        for service in (3, 5, 7, 9):  # decoder devices, doors, transactions, speakers
            self.assertTrue(services[service]["blEnabled"], service)
        self.assertTrue((await self.ok("BORV.Vantory.Lumenbox", "Enum"))["LMX"])
        self.assertTrue((await self.ok("BORV.Vantory.Transactions.Device", "Enum"))["data"])
        self.assertTrue((await self.ok("BORV.Vantory.IVA", "ListTask"))["task"])
        # Switched off by the test control: the "add-on off" case.
        resp = await self.client.post("/__sim/stores/apps", data=json.dumps({"appsStatus": {"Transactions": False}}))
        self.assertEqual(resp.status, 200)
        self.assertFalse((await self.ok("BORV.Vantory.AddOns", "GetAppsStatus"))["appsStatus"]["Transactions"])


    async def test_the_source_list_of_a_developer_run_names_each_camera_of_a_server_once(self):
        # A developer run lists the smart-search cameras too; none of them may take a name that
        # another camera of its server has (home mode's device picker listed "Front Intercom" twice).
        resp = await self.client.post("/__sim/smartsearch", data=json.dumps({"sources": True}))
        self.assertEqual(resp.status, 200)
        source = await self.ok("BORV.Vantory.Camera", "List", 8, blIncludeIdsHash=True, start=0, limit=0)
        names = {}
        for camera in source["cameras"]:
            if camera.get("deleted"):
                continue
            names.setdefault(camera.get("ownerCrvId", 0), []).append(camera["name"])
        self.assertIn("Atrium Fisheye", names[0])
        for server, listed in names.items():
            with self.subTest(server=server):
                self.assertEqual(sorted(n for n in set(listed) if listed.count(n) > 1), [])

    async def test_the_source_set_holds_each_camera_of_the_camera_list_as_it_does(self):
        # One camera, one record: the live view's source set and the camera list app list the
        # same cameras under one name, status, server and address, at the fixture's size, past the
        # cameras the fixture writes (the camera editor's own seed cameras among them) and as a
        # camera wall of the host.
        cam = "BORV.Vantory.Camera"
        for size, wall in ((None, False), (120, False), (40, True)):
            with self.subTest(size=size, wall=wall):
                if size is not None:
                    resp = await self.client.post("/__sim/sources/size",
                                                  data=json.dumps({"cameras": size, "hostOnly": wall}))
                    self.assertEqual(resp.status, 200)
                listed = await self.ok(cam, "List", 8, blFromCamList=True, blIncludeDeletedCam=True, start=0, limit=0)
                source = await self.ok(cam, "List", 8, blIncludeIdsHash=True, blIncludeDeletedCam=True,
                                       start=0, limit=0)

                def described(records, deleted):
                    return {c["id"]: (c["name"], c.get("ownerCrvId", 0), c["camStatus"], c["enabled"], deleted(c),
                                      c.get("host"), c.get("port"))
                            for c in records}
                in_list = described(listed["cameras"], lambda c: c["camStatus"] == 2)
                in_source = described(source["cameras"], lambda c: c["deleted"])
                self.assertEqual(sorted(in_source), sorted(in_list))
                self.assertEqual({k: v for k, v in in_source.items() if in_list[k] != v}, {})
                self.assertEqual(in_list[3], ("Loading Dock", 0, 7, False, False, "127.0.0.1", 8083))
                if size == 120:
                    self.assertEqual(in_list[22][:3], ("Dock gate", 0, 1))
                    editor = await self.ok(cam, "GetInfo", 8, cameraIds="22,60")
                    self.assertEqual([c["name"] for c in editor["cameras"]], ["Dock gate", "Camera 60"])
                if not wall:
                    self.assertEqual(in_list[4][:5], ("Gate", 3, 15, True, False))
                    self.assertEqual(in_list[6][2:5], (2, False, True))


    async def test_the_cameras_other_modules_add_to_the_source_set_are_in_the_camera_list(self):
        # The smart search's cameras and those a broadcast picks from are cameras of the server.
        from vsim.handlers import live_broadcast, smart_search, sources
        state = self.app["vsim"].state
        cam = "BORV.Vantory.Camera"

        def broadcast(on):
            state[live_broadcast.KEY]["_listed"] = on
            sources.forget_cameras(state)
        for name, listing, camera in (("smart search", lambda on: smart_search._list(state, on), 706),
                                      ("broadcast", broadcast, 101)):
            with self.subTest(name):
                listing(True)
                self.addCleanup(listing, False)
                listed = await self.ok(cam, "List", 8, blFromCamList=True, blIncludeDeletedCam=True, start=0, limit=0)
                source = await self.ok(cam, "List", 8, blIncludeIdsHash=True, blIncludeDeletedCam=True,
                                       start=0, limit=0)

                def described(records):
                    return {c["id"]: (c["name"], c.get("ownerCrvId", 0), c["camStatus"]) for c in records}
                in_list, in_source = described(listed["cameras"]), described(source["cameras"])
                self.assertIn(camera, in_source)
                self.assertEqual(sorted(in_source), sorted(in_list))
                self.assertEqual({k: v for k, v in in_source.items() if in_list[k] != v}, {})
                self.assertEqual(check.problems(state), [])
                listing(False)

    async def test_every_answer_naming_a_cameras_profiles_names_what_it_streams(self):
        # A camera's profiles (size and frame rate of high, balanced, low) as the camera editor's
        # record, the source set and the camera list give them, and as its live stream plays.
        from vsim.handlers import camera_media
        cam = "BORV.Vantory.Camera"
        source = {c["id"]: c for c in (await self.ok(cam, "List", 8, blIncludeIdsHash=True, start=0, limit=0))["cameras"]}
        listed = {c["id"]: c for c in (await self.ok(cam, "List", 8, blFromCamList=True, start=0, limit=0))["cameras"]}
        host = [i for i, c in source.items() if not c.get("ownerCrvId") and c.get("enabled", True)]
        records = (await self.ok(cam, "GetInfo", 8, cameraIds=",".join(map(str, host))))["cameras"]
        self.assertGreater(len(records), 10)
        for record in records:
            with self.subTest(camera=record["id"]):
                said = {s["type"]: (s["resolution"], s["fps"]) for s in record["stm_info"]}
                self.assertIn(1, said)
                played = camera_media.camera(self.app["vsim"].state, record["id"])
                for kind, (size, fps) in said.items():
                    _, width, height, rate = played.profile(kind)
                    self.assertEqual(("%dx%d" % (width, height), rate), (size, fps), kind)
                # The source set's record names them too: the live view plays from it.
                self.assertEqual({s["type"]: (s["resolution"], s["fps"])
                                  for s in source[record["id"]].get("stm_info", [])}, said)
                if listed[record["id"]].get("stm_info"):
                    self.assertEqual({i: (s["resolution"], s["fps"])
                                      for i, s in enumerate(listed[record["id"]]["stm_info"])}, said)


    async def test_a_recording_servers_camera_is_named_and_grouped_alike_by_every_answer(self):
        # Camera 4 of the host is camera 1001 of recording server 3, "Gate" in the camera list.
        listed = await self.ok("BORV.Vantory.Camera", "List", 8, blFromCamList=True, start=0, limit=0)
        gate = next(c for c in listed["cameras"] if c["id"] == 4)
        self.assertEqual((gate["name"], gate["ownerCrvId"], gate["camIdOnRecServer"]), ("Gate", 3, 1001))
        found = {}
        groups = (await self.ok("BORV.Vantory.Camera.Group", "Enum", 1, privCamType=3))["data"]
        found["host's groups"] = [(g["name"], c["name"]) for g in groups for c in g["camList"]
                                  if c["id"] == 4 and c["crvId"] == 3]
        own = (await self.ok("BORV.Vantory.CMS", "Redirect", 1, crvId=3, webAPI={
            "api": "BORV.Vantory.Camera.Group", "method": "Enum", "version": 1}))["data"]
        found["server 3's groups"] = [(g["name"], c["name"]) for g in own for c in g["camList"] if c["id"] == 1001]
        alerts = (await self.ok("BORV.Vantory.Alert", "Enum", 1, camIdList="4", limit=50))["history"]
        found["alerts"] = [r["camera_name"] for r in alerts if r["crvId"] == 3]
        settings = await self.ok("BORV.Vantory.Alert.Setting", "GetCamSetting", 1, camList=[{"itemType": 0, "id": 4}])
        found["alert settings"] = sorted({e.get("camName") for e in settings})
        events = (await self.ok("BORV.Vantory.Log", "ListEvent", 1, start=0, limit=100, crvId=3))["event"]
        found["event log"] = sorted({e["device_name"] for e in events if e["device_id"] == 1001})
        recordings = (await self.ok("BORV.Vantory.Recording", "List", 5, cameraIds="4", evtSrcType=2, evtSrcId=3,
                                    fromTime=0, toTime=0, limit=0))["events"]
        found["recordings"] = sorted({r["camera_name"] for r in recordings})
        self.assertEqual(found, {"host's groups": [("Dock", "Gate")], "server 3's groups": [("Dock", "Gate")],
                                 "alerts": ["Gate"], "alert settings": ["Gate"], "event log": ["Gate"],
                                 "recordings": ["Gate"]})


class FixtureTest(AioHTTPTestCase):
    """The fixture files as the seed of one server: they agree, and a folder that does not is
    named by the check."""

    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def test_the_default_fixture_agrees(self):
        self.assertEqual(check.problems(State(DATA_DIR)), [])

    async def test_a_day_listed_apart_from_the_recording_list_is_named(self):
        # (case, what the answer makes of a camera entry, the words of the line): an answer that
        # shows a camera's day otherwise than the recording list, or marks a span outside every
        # recording of its mode.
        what, listed, entry_of, modes = next(one for one in check.DAY_ANSWERS if one[0] == "timeline: EnumInterval")

        def moved(entry):
            entry["event"] = [dict(r, stopTime=r["stopTime"] + 60) for r in entry["event"]]

        def marked_after(entry):
            if entry["event"]:
                entry["event_map"] = [[17279, 0], [1, 1]]

        def another_mode(entry):
            entry["event"] = [dict(r, record_type=1) for r in entry["event"]]

        for case, alter, words in (("a recording's end", moved, "that the recording list does not hold"),
                                   ("a span after the day's recordings", marked_after, "outside every recording"),
                                   ("a recording of another mode", another_mode, "does not hold")):
            with self.subTest(case):
                def altered(state, *args):
                    entry = entry_of(state, *args)
                    alter(entry)
                    return entry
                check.DAY_ANSWERS.append(("altered", listed, altered, modes))
                try:
                    found = [p for p in check.problems(State(DATA_DIR)) if p.startswith("altered: ")]
                finally:
                    check.DAY_ANSWERS.pop()
                self.assertTrue(found)
                self.assertIn(words, found[0])

    async def test_a_camera_whose_export_the_server_refuses_beside_its_recordings_is_named(self):
        # Camera 3 listed without recordings while the recording list holds its recordings; a
        # camera listed so that has none in the list (camera 12) agrees.
        for without, named in (([3], "camera 3 of server 0 is refused (437)"), ([12], None)):
            with self.subTest(without=without):
                state = State(DATA_DIR)
                state["recording_labels"]["noRecordings"] = without
                lines = [p for p in check.problems(state) if p.startswith("recording_labels: the range export: ")]
                self.assertEqual(len(lines), 1 if named else 0, lines)
                if named:
                    self.assertIn(named, lines[0])
                    self.assertIn("of the recording list", lines[0])

    async def test_a_camera_the_rule_editor_lists_apart_is_named(self):
        # (case, what changes in the rule editor's records, the line): the host's own camera in
        # another state, a recording server's camera under another host id or name.
        enum = "action_rule"

        def own(state):
            return state[enum]["enum"]["servers"]["0"]["cameras"]

        def theirs(state):
            return state[enum]["enum"]["host_rec_cameras"]["3"]

        for case, alter, named in (
                ("enabled", lambda state: own(state)[2].update(camStatus=1, enabled=True),
                 'camera 3 is "Loading Dock" on server 0 in status 1, '
                 'the camera list\'s "Loading Dock" on server 0 in status 7'),
                ("another host id", lambda state: theirs(state)[0].update(id=101),
                 "the host's camera 101 of server 3 names camera 101 of server 3, which the camera list does not hold"),
                ("another name", lambda state: theirs(state)[0].update(name="Dock camera"),
                 'camera 4 is "Dock camera" on server 3 in status 15, the camera list\'s "Gate" on server 3 in status 15')):
            with self.subTest(case):
                state = State(DATA_DIR)
                alter(state)
                self.assertEqual([p for p in check.problems(state) if p.startswith("action_rule: the rule editor: ")],
                                 ["action_rule: the rule editor: " + named])

    async def test_a_camera_two_answers_describe_apart_is_named(self):
        # The source set's on-screen settings of a camera give it a name, a server, a status or an
        # address of their own.
        for cam_id, osd, named in (
                ("4", {"name": "Side Gate", "ownerCrvId": 5},
                 'camera 4 is "Side Gate" on server 5 in status 15, the camera list\'s "Gate" on server 3 in status 15'),
                ("3", {"camStatus": 1},
                 'camera 3 is "Loading Dock" on server 0 in status 1, '
                 'the camera list\'s "Loading Dock" on server 0 in status 7'),
                ("16", {"camStatus": 3},
                 'camera 16 is "Hall Stream" on server 0 in status 3, '
                 'the camera list\'s "Hall Stream" on server 0 in status 1'),
                ("1", {"host": "10.0.0.11"}, "camera 1 is at 10.0.0.11:8081, the camera list's at 127.0.0.1:8081"),
                ("2", {"port": 80}, "camera 2 is at 127.0.0.1:80, the camera list's at 127.0.0.1:8082")):
            with self.subTest(camera=cam_id):
                state = State(DATA_DIR)
                state["sources"].setdefault("camosd", {})[cam_id] = osd
                self.assertIn("sources: the source set: " + named, check.problems(state))

    async def test_a_camera_groups_member_in_another_state_is_named(self):
        # A member's "status": 1 normal, 3 disabled, another not connected. Camera 3 is disabled in
        # the camera list, camera 4 (of server 3) in status 15, camera 1 normal.
        for group, cam_id, status, named in ((1, 1, 3, "status 3, the camera list's camera status 1"),
                                             (1, 1, 2, "status 2, the camera list's camera status 1"),
                                             (1, 3, 1, "status 1, the camera list's camera status 7"),
                                             (2, 4, 1, "status 1, the camera list's camera status 15"),
                                             (2, 4, 3, "status 3, the camera list's camera status 15"),
                                             (1, 3, 3, None), (2, 4, 2, None), (1, 1, 1, None)):
            with self.subTest(camera=cam_id, status=status):
                state = State(DATA_DIR)
                members = next(g for g in state["sources"]["camgroups"]["data"] if g["id"] == group)["camList"]
                member = next((m for m in members if m["id"] == cam_id), None)
                if member is None:
                    member = {"id": cam_id}
                    members.append(member)
                member["status"] = status
                lines = [p for p in check.problems(state) if p.startswith("sources: camera group")]
                line = f"sources: camera group {group}'s camera {cam_id} has {named}"
                self.assertEqual(lines, [line] if named else [])

    async def test_a_history_pairing_with_other_ids_than_the_camera_lists_is_named(self):
        # Camera 4 of the host is camera 1001 of recording server 3.
        where = "iomodule_log: the history: module 22's port 0 "
        for paired, named in (((3, 4, 4), "gives camera 4 as camera 4 of server 3, the camera list as camera 1001 of server 3"),
                              ((5, 4, 1001), "gives camera 4 as camera 1001 of server 5, "
                                             "the camera list as camera 1001 of server 3"),
                              ((3, 99, 5), "names camera 99 of server 3, which the camera list does not hold"),
                              ((3, 4, 1001), None), ((0, 1, 1), None)):
            with self.subTest(paired=paired):
                modules = ((22, "Dock IO", 3, ((0, paired),), (2, 2, 2)),)
                with mock.patch.object(iomodule_log, "MODULES", modules):
                    lines = [p for p in check.problems(State(DATA_DIR)) if p.startswith("iomodule_log")]
                self.assertEqual(lines, [where + named] if named else [])

    async def test_a_speaker_giving_its_server_another_address_is_named(self):
        # Server 5 is at 192.168.10.32:5001 in the server list; speaker 42 is one of its speakers.
        for address, named in ((("192.168.10.35", 5001), "192.168.10.35:5001"),
                               (("192.168.10.32", 5000), "192.168.10.32:5000"),
                               (("192.168.10.32", 5001), None), (("", 0), None)):
            with self.subTest(address=address):
                state = State(DATA_DIR)
                speaker = next(s for s in state["seed_speakers"]["speakers"] if s["id"] == 42)
                for section in speaker.values():
                    if isinstance(section, dict) and "ownerCrvIp" in section:
                        section["ownerCrvIp"], section["ownerCrvPort"] = address
                lines = [p for p in check.problems(state) if p.startswith("seed_speakers")]
                self.assertEqual(lines, [f"seed_speakers: Yard speaker puts server 5 at {named}, the server list at "
                                         "192.168.10.32:5001"] if named else [])

    async def test_a_cameras_input_named_apart_by_the_alert_settings_is_named(self):
        state = State(DATA_DIR)
        camera = next(d for d in state["alert_settings"]["devices"] if d["devType"] == 1 and d["camIdOnHost"] == 1)
        event = next(e for e in camera["events"] if e["eventId"] == 3 and e["index"] == 0)
        event["diName"] = "Side door"
        self.assertIn('alert_settings: camera 1\'s input 0 is called "Side door", its ports\' "Lobby door"',
                      check.problems(state))

    async def test_accounts_of_one_uid_are_named(self):
        state = State(DATA_DIR)
        accounts = {a["name"]: a for a in state["seed_accounts"]["accounts"]}
        accounts["no-download"]["user"]["uid"] = accounts["viewer"]["user"]["uid"]
        self.assertIn("seed_accounts: accounts viewer, no-download share uid %d" % accounts["viewer"]["user"]["uid"],
                      check.problems(state))

    async def test_a_time_lapse_camera_named_apart_from_the_camera_list_is_named(self):
        # Camera 4 of the host is camera 1001 of recording server 3, "Gate" in the camera list.
        for where, place, member in (
                ("sources: time-lapse task 93 of server 3",
                 lambda s: next(t for t in s["sources"]["timelapse"]["3"] if t["id"] == 93), "cameraName"),
                ("timelapse_recordings: time-lapse recording 601 of server 3",
                 lambda s: next(r for r in s["timelapse_recordings"]["servers"]["3"] if r["id"] == 601),
                 "camera_name")):
            with self.subTest(where=where):
                state = State(DATA_DIR)
                record = place(state)
                self.assertEqual(record[member], "Gate")
                record[member] = "Camera 4"
                self.assertIn(where + ' is called "Camera 4", the camera list\'s "Gate"', check.problems(state))

    async def test_a_time_lapse_recording_of_a_task_that_stopped_recording_is_named(self):
        # Recording 503 of the scheduled task 91 "Build site" is a finished file; a task that no
        # longer records cannot have a file still being written.
        for why, task in (("has completed", {"status": 2}),
                          ("is disabled", {"enabled": False}),
                          ("is deleted", {"deleted": True, "enabled": False})):
            with self.subTest(why=why):
                state = State(DATA_DIR)
                next(t for t in state["sources"]["timelapse"]["0"] if t["id"] == 91).update(task)
                next(r for r in state["timelapse_recordings"]["servers"]["0"] if r["id"] == 503)["recording"] = True
                self.assertIn('timelapse_recordings: time-lapse recording 503 of server 0 is still recording, '
                              f'yet its task 91 "Build site" {why}', check.problems(state))

    async def test_a_recording_servers_camera_named_apart_from_the_camera_list_is_named(self):
        for where, place, member in (
                ("alerts: the records record of camera 4 of server 3",
                 lambda s: next(r for r in s["alerts"]["records"] if r["id"] == 101 and r["crvId"] == 3),
                 "camera_name"),
                ("log_centre: the events record of camera 1001 of server 3",
                 lambda s: next(e for e in s["log_centre"]["events"] if e["id"] == 2), "device_name"),
                ("recordings: the events record of camera 4 of server 3",
                 lambda s: next(r for r in s["recordings"]["events"] if r["id"] == 1602), "camera_name"),
                ("sources: the camgroups/data/camList record of camera 4 of server 3",
                 lambda s: s["sources"]["camgroups"]["data"][1]["camList"][0], "name"),
                ("emap_load: the maps/item record of camera 4 of server 3",
                 lambda s: next(i for m in s["emap_load"]["maps"] for i in m.get("item", []) if i.get("crvId") == 3),
                 "name"),
                ("sources: the emaps/item record of camera 4 of server 3",
                 lambda s: next(i for m in s["sources"]["emaps"] for i in m.get("item", []) if i.get("crvId") == 3),
                 "name")):
            with self.subTest(where=where):
                state = State(DATA_DIR)
                record = place(state)
                self.assertEqual(record[member], "Gate")
                record[member] = "Camera 4"
                self.assertIn(where + ' is called "Camera 4", the camera list\'s "Gate"', check.problems(state))
        state = State(DATA_DIR)
        state["log_centre"]["events"][1]["device_id"] = 1009
        self.assertIn("log_centre: the events record of camera 1009 of server 3 names a camera the camera list "
                      "does not hold there", check.problems(state))

    async def test_a_door_named_apart_from_its_controller_is_named(self):
        # The door lists and access rules of the host and of server 3 name the controllers' doors.
        self.assertEqual(check.doors_named_apart(State(DATA_DIR)), [])
        entrance = lambda s: s["seed_doors"]["controllers"][0]["access"]  # noqa: E731
        for change, named in (
                (lambda s: s["source_tree"]["doors"]["0"][1].update(name="Staff door"),
                 'source_tree: door 102 of server 0 is called "Staff door", its controller\'s "Back door"'),
                (lambda s: s["source_tree"]["doors"]["3"][0].update(id=1),
                 'source_tree: door 1 "Dock door" of server 3 is no door of the door controllers there\n'
                 'seed_doors: door 7 "Dock door" of controller 71 on server 3 is in no door list of the source tree'),
                (lambda s: s["source_tree"]["doors"]["0"].pop(2),
                 'seed_doors: door 103 "Store room" of controller 62 on server 0 is in no door list of the source tree'),
                (lambda s: entrance(s)["idpoint"][2].update(door_name="Staff door"),
                 'seed_doors: id point 3 of controller 61 calls door 102 "Staff door", its controller "Back door"'),
                (lambda s: entrance(s)["idpoint"][0].update(door_id=103),
                 "seed_doors: id point 1 of controller 61 is at door 103, which its controller does not hold"),
                (lambda s: s["action_rule"]["devices"]["rule"]["actions"][3].update(actDevName="Dock gate"),
                 'action_rule: the devices/rule/actions record of door 7 of server 3 is called "Dock gate", '
                 'its controller\'s "Dock door"'),
                (lambda s: s["action_rule"]["rules"][1]["events"][0].update(evtDevId=4),
                 "action_rule: the rules/events record of door 4 of server 3 names a door no door controller of "
                 "server 3 holds"),
                (lambda s: s["door_access"]["servers"]["3"]["rules"][0].update(door_ids="7,8"),
                 "door_access: access rule 11 of server 3 opens door 8, which no door controller there holds")):
            with self.subTest(named=named):
                state = State(DATA_DIR)
                change(state)
                self.assertEqual(check.doors_named_apart(state), named.split("\n"))
                self.assertIn(named.split("\n")[0], check.problems(state))

    async def test_a_door_takes_its_controllers_name_where_a_record_leaves_it_out(self):
        # The source tree's lists and the id points write no door name: they read the controller's.
        state = State(DATA_DIR)
        self.assertEqual([(d["id"], d["name"]) for d in state["source_tree"]["doors"]["3"]], [(7, "Dock door")])
        self.assertEqual([p["door_name"] for p in state["door_access"]["controllers"]["61"]["idpoint"]],
                         ["Front door", "Front door", "Back door"])

    async def test_an_account_two_records_describe_apart_is_named(self):
        state = State(DATA_DIR)
        account = next(a for a in state["seed_accounts"]["accounts"] if a["name"] == "admin")
        account["options"]["lang"] = "def"
        self.assertIn('seed_accounts: account admin is given "lang" \'enu\' by its "privilege", '
                      '\'def\' by its "options"', check.problems(state))

    async def test_a_disagreeing_fixture_is_named(self):
        state = State(DATA_DIR)
        state["sources"]["layouts"][1]["Channels"].append({"itemType": 0, "crvId": 0, "idOnHost": 987654})
        state["camera_list"]["cameras"].append({"id": 987655, "name": "Orphan", "ownerCrvId": 77})
        # An editor's record of a host camera that takes the name of the camera list's camera 1.
        state["camera_detail"]["cameras"]["987656"] = {"id": 987656, "name": "Lobby", "ownerCrvId": 0}
        found = check.problems(state)
        self.assertTrue(any("987654" in p for p in found), found)
        self.assertTrue(any("987655" in p and "77" in p for p in found), found)
        self.assertIn('host cameras 1, 987656 are all called "Lobby"', found)

    async def test_an_io_module_name_its_editor_refuses_is_named(self):
        """A server holds only the I/O module names the module editor saves: a character no name
        holds, a blank at either end or a name over 32 characters is named; the others are not."""
        for name, named in (("Gate I/O", True), ("Gate IO.", True), (" Gate IO", True), ("Gate IO ", True),
                            ("G" * 33, True), ("G" * 32, False), ("Gate - IO_2", False)):
            with self.subTest(name=name):
                state = State(DATA_DIR)
                next(m for m in state["seed_iomodules"]["iomodules"] if m["id"] == 8)["name"] = name
                found = [p for p in check.problems(state) if "I/O module 8 " in p]
                self.assertEqual(found, [f'seed_iomodules: I/O module 8 is called "{name}", which the module editor '
                                         'refuses'] if named else [])

    async def test_a_seeded_text_longer_than_its_editor_saves_is_named(self):
        """A profile's description over 32 characters makes its editor refuse every change until
        it is shortened: each bounded text is named past its limit, and not at it."""
        for file, member, pick, place, what, limit in (
                ("user_privilege", "profiles", 4, "desc", "privilege profile", 32),
                ("user_privilege", "profiles", 3, "name", "privilege profile", 32),
                ("user_privilege", "groups", "night-shift", "desc", "group", 64),
                ("seed_accounts", "accounts", "operator", "user.description", "account", 64)):
            for length in (limit, limit + 1):
                with self.subTest(file=file, place=place, length=length):
                    state = State(DATA_DIR)
                    record = next(r for r in state[file][member] if pick in (r.get("id"), r.get("name")))
                    text = "x" * length
                    *path, key = place.split(".")
                    target = record
                    for one in path:
                        target = target[one]
                    target[key] = text
                    name = record["name"]
                    found = [p for p in check.problems(state) if f'"{place}"' in p]
                    self.assertEqual(found, [f'{file}: {what} {name}\'s "{place}" "{text}" has {length} characters, '
                                             f'more than the {limit} its editor saves'] if length > limit else [])

    async def test_a_broadcast_to_a_speaker_the_list_does_not_hold_is_named(self):
        """A task's Devices page ticks only the speakers of the list: a speaker of the fleet (not
        listed until it is added), an unknown one or an unknown server is named; listed ones are not."""
        for ids, servers, named in (("41,42", "3", []), ("43", "", ["speaker 43"]), ("41,999", "", ["speaker 999"]),
                                    ("", "77", ["server 77"])):
            with self.subTest(ids=ids, servers=servers):
                state = State(DATA_DIR)
                task = state["ipspeaker_broadcast"]["tasks"][0]
                task.update(device_ids=ids, all_device_crv_ids=servers)
                found = [p for p in check.problems(state) if p.startswith("ipspeaker_broadcast:")]
                self.assertEqual(found, [f'ipspeaker_broadcast: task 1 "Morning chime" names {one}, which the server '
                                         'does not list' for one in named])

    async def test_a_count_of_inputs_or_outputs_its_ports_do_not_hold_is_named(self):
        """The rule editor's and the schedule editor's records count a module's inputs and outputs
        ("DINum", "DONum"): a count that is not that of its ports is named."""
        def rule(state, module):
            return next(m for m in state["action_rule"]["devices"]["io_modules"]["modules"] if m["id"] == module)

        def schedule(state, module):
            return state["notification_schedule"]["iomodules"][str(module)]

        prefix = {rule: "action_rule: the rule editor's", schedule: "notification_schedule: the schedule editor's"}
        for place, module, member, value, named in (
                (schedule, 21, "DINum", 4, "1 inputs"), (schedule, 22, "DINum", 4, "1 inputs"),
                (schedule, 9, "DINum", 2, None), (rule, 22, "DONum", 2, "1 outputs"),
                (rule, 8, "DINum", 0, "1 inputs"), (rule, 8, "DONum", 2, None)):
            with self.subTest(place=place.__name__, module=module, member=member):
                state = State(DATA_DIR)
                place(state, module)[member] = value
                found = [p for p in check.problems(state) if f"I/O module {module} " in p]
                self.assertEqual(found, [f'{prefix[place]} I/O module {module} gives "{member}" {value}, its ports '
                                         f'{named}'] if named else [])

    async def test_a_rule_or_result_of_a_missing_camera_is_named(self):
        state = State(DATA_DIR)
        state["action_rule"]["rules"][0]["events"].append(
            {"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 987656, "evtDevName": "Ghost"})
        state["action_rule"]["rules"][0]["actions"].append(
            {"id": 99, "actSrc": 0, "actId": 4, "actCrvId": 0, "actDevId": 987657, "actDevName": "Ghost"})
        state["va_results"]["tasks"].append({"id": 987, "name": "Ghost zone", "owner_crv_id": 0, "camera_id": 987658})
        # A camera of another server, and a reference kept on purpose, are no problem.
        state["action_rule"]["rules"][0]["events"].append(
            {"evtSrc": 0, "evtId": 5, "evtCrvId": 3, "evtDevId": 987659, "evtDevName": "Far"})
        state["action_rule"]["rules"][0]["events"].append(
            {"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 987660, "evtDevName": "", "removed": True})
        found = check.problems(state)
        for missing in ("987656", "987657", "987658"):
            self.assertTrue(any(missing in p for p in found), (missing, found))
        self.assertFalse(any("987659" in p or "987660" in p for p in found), found)

    async def test_a_reference_to_a_missing_camera_or_server_is_named(self):
        """Each place that names a camera: one of a camera no list holds, and one of a camera on a
        server the server does not have, are named; the fixture's own are not."""
        def layout(state, camera, server):
            state["liveview_layouts"]["layouts"][1]["Channels"].append(
                {"itemType": 0, "location": 9, "idOnHost": camera, "id": camera, "crvId": server, "name": ""})

        def emap(state, camera, server):
            state["emap_load"]["maps"][0]["item"].append({"type": 0, "crvId": server, "uniqueId": 77, "id": camera,
                                                          "name": "", "x": 1, "y": 1})

        def listed_map(state, camera, server):
            state["sources"]["emaps"][0].setdefault("item", []).append(
                {"type": 0, "crvId": server, "uniqueId": 78, "id": camera, "name": "", "x": 1, "y": 1})

        def rule(state, camera, server):
            state["action_rule"]["rules"][0]["actions"].append(
                {"id": 98, "actSrc": 0, "actId": 4, "actCrvId": server, "actDevId": camera, "actDevName": ""})

        def result(state, camera, server):
            state["va_results"]["tasks"].append({"id": 986, "name": "Far zone", "owner_crv_id": server,
                                                 "camera_id": camera})

        for place in (layout, emap, listed_map, rule, result):
            for camera, server, named in ((987661, 0, "987661"), (1, 77, "server 77")):
                with self.subTest(place=place.__name__, camera=camera, server=server):
                    state = State(DATA_DIR)
                    place(state, camera, server)
                    found = check.problems(state)
                    self.assertTrue(any(named in p for p in found), found)

    async def test_every_place_that_names_a_camera_uses_the_camera_lists_name(self):
        listed = {c["id"]: c["name"] for c in State(DATA_DIR)["camera_list"]["cameras"] if not c.get("ownerCrvId")}
        self.assertEqual(listed[1], "Lobby")
        places = [
            (lambda s: s["action_rule"]["enum"]["servers"]["0"]["cameras"][0], "id", "name"),
            (lambda s: s["action_rule"]["rules"][0]["events"][0], "evtDevId", "evtDevName"),
            (lambda s: s["action_rule"]["rules"][0]["actions"][0], "actDevId", "actDevName"),
            (lambda s: next(e for p in s["user_privilege"]["profiles"] for e in p.get("authCamList", [])
                            if e.get("type") == 0 and e.get("objId") == 1 and not e.get("groupId")), "objId", "name"),
            (lambda s: s["task_queue"]["intercom"], "camId", "camName"),
            (lambda s: s["cameras"]["cameras"][0], "id", "name"),
            (lambda s: next(i for m in s["emap_load"]["maps"] for i in m["item"] if i["type"] == 0
                            and not i["crvId"]), "id", "name"),
            (lambda s: next(c for l in s["liveview_layouts"]["layouts"] for c in l["Channels"]
                            if c["itemType"] == 0 and not c["crvId"]), "idOnHost", "name"),
            (lambda s: s["recording_export"]["cameras"]["0"][0], "id", "name"),
        ]
        for place, key, member in places:
            with self.subTest(member=member):
                state = State(DATA_DIR)
                record = place(state)
                self.assertEqual(record[member], listed[record[key]])
                record[member] = "Another name"
                found = check.problems(state)
                self.assertTrue(any("Another name" in p for p in found), found)

    async def test_a_camera_is_written_once_and_every_family_reads_its_name(self):
        """A camera renamed in its seed record (data/seed_cameras.json) is renamed in the camera
        list, the source set, the rule editor's devices and rules, the grants, the e-map items and
        every layout's channels, and the folder still agrees."""
        state = self.seeded_state("seed_cameras.json", "cameras", 1, name="Atrium", host="10.9.9.9")
        places = {
            "camera list": [c["name"] for c in state["camera_list"]["cameras"] if c["id"] == 1],
            "source set": [c["name"] for c in state["cameras"]["cameras"] if c["id"] == 1],
            "rule editor": [c["name"] for c in state["action_rule"]["enum"]["servers"]["0"]["cameras"]
                            if c["id"] == 1],
            "rule events": [e["evtDevName"] for r in state["action_rule"]["rules"] for e in r["events"]
                            if e["evtSrc"] == 0 and not e["evtCrvId"] and e["evtDevId"] == 1],
            "rule actions": [a["actDevName"] for r in state["action_rule"]["rules"] for a in r["actions"]
                             if a["actSrc"] == 0 and not a["actCrvId"] and a["actDevId"] == 1],
            "grants": [e["name"] for p in state["user_privilege"]["profiles"] for e in p["authCamList"]
                       if e["type"] == 0 and not e["groupId"] and e["objId"] == 1],
            "e-map items": [i["name"] for m in state["emap_load"]["maps"] for i in m["item"]
                            if i["type"] == 0 and not i["crvId"] and i["id"] == 1],
        }
        for name in ("liveview_layouts", "layout_editor", "timeline", "liveview_outputs"):
            places[name] = [c[k] for layout in state[name]["layouts"] for c in layout["Channels"]
                            if c["itemType"] == 0 and not c["crvId"] and c["idOnHost"] == 1
                            for k in ("name", "itemName")]
        for where, names in places.items():
            with self.subTest(where=where):
                self.assertTrue(names, where)
                self.assertEqual(set(names), {"Atrium"})
        self.assertEqual([c["host"] for c in state["camera_list"]["cameras"] if c["id"] == 1], ["10.9.9.9"])
        self.assertEqual(check.problems(state), [])

    async def test_a_device_is_written_once_and_every_family_reads_its_name(self):
        """An I/O module or a speaker renamed in its seed record is renamed in every list that
        holds it (the source store's, the rule editor's devices, the grants, the speaker groups,
        the e-map items), and its app completes the same record."""
        def io_places(state):
            return {
                "source store": [m["name"] for m in state["sources"]["iomodules"]["modules"] if m["id"] == 21],
                "rule editor": [m["name"] for m in state["action_rule"]["devices"]["io_modules"]["modules"]
                                if m["id"] == 21],
                "grants": [e["name"] for p in state["user_privilege"]["profiles"] for e in p["authIOList"]
                           if e["type"] == 7 and not e["groupId"] and e["objId"] == 21],
                "schedule profile": [e["objName"] for e in notification_schedule._iomodule_entries(state, None)
                                     if e["type"] == 7 and e["objId"] == 21],
                "completed": [state["iomodule"]["complete"]["21"]["password"] and "Renamed"],
            }

        def speaker_places(state):
            groups = state["sources"]["speakergroups"]["ipSpeakerGrps"] + state["alerts"]["setup"]["speakergroups"]
            return {
                "source store": [m["name"] for m in state["sources"]["speakers"]["ipSpeakers"] if m["id"] == 41],
                "groups": [m["ipSpeakerName"] for g in groups for m in g["grpIpSpeakers"]
                           if not m["crvId"] and m["ipSpeakerId"] == 41],
                "e-map items": [i["name"] for m in state["emap_load"]["maps"] + state["sources"]["emaps"]
                                for i in m.get("item", []) if i["type"] == 5 and not i["crvId"] and i["id"] == 41],
                "completed": [state["ipspeaker"]["complete"]["41"]["password"] and "Renamed"],
            }

        for file, member, thing_id, places in (("seed_iomodules.json", "iomodules", 21, io_places),
                                               ("seed_speakers.json", "speakers", 41, speaker_places)):
            state = self.seeded_state(file, member, thing_id, name="Renamed")
            for where, names in places(state).items():
                with self.subTest(file=file, where=where):
                    self.assertTrue(names, where)
                    self.assertEqual(set(names), {"Renamed"})
            self.assertEqual(check.problems(state), [])

    async def test_a_modules_ports_are_written_once_and_every_list_reads_them(self):
        """Dock IO of recording server 3 (7 there) names the same ports in the host's source store,
        in the rule editor's devices, in the schedule editor's, in its server's own list and in the
        port-event history; a port renamed in the seed is renamed in all of them."""
        def port_places(state):
            server = state["source_tree"]["rec_lists"]["3"]["iomodules"]["modules"]
            history = {(r["port_idx"], r["port_name"], r["port_type"]) for r in iomodule_log._generate(state)
                       if r["iomodule_id"] == 22}
            return {
                "source store": [m["io_list"] for m in state["sources"]["iomodules"]["modules"] if m["id"] == 22],
                "rule editor": [m["io_list"] for m in state["action_rule"]["devices"]["io_modules"]["modules"]
                                if m["id"] == 22],
                "schedule editor": [state["notification_schedule"]["iomodules"]["22"]["io_list"]],
                "its server": [m["io_list"] for m in server if m["id"] == 7 and m["owner_crv_id"] == 0],
                "history": [[{"idx": idx, "name": name, "io_type": kind} for idx, name, kind in sorted(history)]],
            }

        dock = [{"idx": 0, "name": "Dock sensor", "io_type": 3}, {"idx": 1, "name": "Dock light", "io_type": 1}]
        renamed = [{"idx": 0, "name": "Shutter", "io_type": 3}, {"idx": 1, "name": "Beacon", "io_type": 1}]
        for label, state, ports in (
                ("default", State(DATA_DIR), dock),
                ("renamed", self.seeded_state("seed_iomodules.json", "iomodules", 22, io_list=renamed), renamed)):
            for where, lists in port_places(state).items():
                with self.subTest(label=label, where=where):
                    # The history holds events of the input only.
                    self.assertEqual(lists, [ports[:1]] if where == "history" else [ports])
            self.assertEqual(check.problems(state), [])

    async def test_a_modules_status_is_written_once_and_every_record_reads_it(self):
        """Dock IO of recording server 3 is disconnected (3) in the I/O module app's record of it
        (its status and the status its server reports), in the rule editor's devices, in its
        server's own list and in the notification schedule's object list; a status changed in the
        seed changes in all of them."""
        def status_places(state):
            complete = state["iomodule"]["complete"]["22"]
            server = state["source_tree"]["rec_lists"]["3"]["iomodules"]["modules"]
            return {
                "app": [complete["status"]],
                "app, its server's": [complete["status_on_rec_server"]],
                "rule editor": [m["status"] for m in state["action_rule"]["devices"]["io_modules"]["modules"]
                                if m["id"] == 22],
                "its server": [m["status"] for m in server if m["id"] == 7],
                "notification schedule's profile": [e["status"] for e in notification_schedule._iomodule_entries(
                    state, None) if e["type"] == 7 and e["objId"] == 22],
            }

        for label, state, status in (("default", State(DATA_DIR), 3),
                                     ("changed", self.seeded_state("seed_iomodules.json", "iomodules", 22, status=1),
                                      1)):
            for where, found in status_places(state).items():
                with self.subTest(label=label, where=where):
                    self.assertEqual(found, [status])

    async def test_a_modules_counts_of_inputs_and_outputs_are_those_of_its_ports(self):
        """The rule editor's devices ("DINum", "DONum") and the schedule editor's ("DINum") count
        every module's ports as its seed writes them; a port added in the seed is counted in both."""
        def counts(state):
            rule = {m["id"]: (m["DINum"], m["DONum"]) for m in state["action_rule"]["devices"]["io_modules"]["modules"]}
            schedule = {int(k): m["DINum"] for k, m in state["notification_schedule"]["iomodules"].items()}
            return rule, schedule

        dock = [{"idx": 0, "name": "Dock sensor", "io_type": 3}, {"idx": 1, "name": "Dock light", "io_type": 1}]
        more = dock + [{"idx": 2, "name": "Dock door", "io_type": 3}]
        for label, state, expected in (
                ("default", State(DATA_DIR), {21: (1, 1), 22: (1, 1), 8: (1, 2), 9: (2, 0)}),
                ("a port added", self.seeded_state("seed_iomodules.json", "iomodules", 22, io_list=more),
                 {21: (1, 1), 22: (2, 1), 8: (1, 2), 9: (2, 0)})):
            with self.subTest(label=label):
                rule, schedule = counts(state)
                self.assertEqual(rule, expected)
                self.assertEqual(schedule, {k: v[0] for k, v in expected.items()})
                self.assertEqual(check.problems(state), [])

    async def test_a_modules_status_an_object_list_writes_otherwise_is_named(self):
        """An object list that writes a module's status (the notification schedule's profile of a
        test folder, a privilege profile's grant) writes the seed's, else the check names it."""
        def schedule(state, status):
            state["notification_schedule"]["profile"]["authIOList"] = [
                {"type": 8, "objId": 0, "groupingId": 0, "status": 0},
                {"type": 7, "objId": 22, "groupingId": 3, "status": status, "access": True}]

        def grant(state, status):
            entries = state["user_privilege"]["profiles"][0]["authIOList"]
            next(e for e in entries if e.get("type") == 7 and e.get("objId") == 21)["status"] = status

        for place, status, named in (
                (schedule, 3, None),
                (schedule, 1, "notification_schedule: the profile's I/O module 22 has status 1, its seed record 3"),
                (grant, 1, None),
                (grant, 3, "user_privilege: profile 1's I/O module 21 has status 3, its seed record 1")):
            with self.subTest(place=place.__name__, status=status):
                state = State(DATA_DIR)
                place(state, status)
                found = [p for p in check.problems(state) if "has status" in p]
                self.assertEqual(found, [named] if named else [])

    async def test_a_door_controllers_status_is_written_once_and_every_record_reads_it(self):
        """The host's Annex controller is disconnected (2) in the rule editor's controller list and
        in the notification schedule's; a status changed in the seed changes in both, and a
        section that writes a status of its own is named."""
        def statuses(state):
            rule = state["action_rule"]["enum"]["servers"]["0"]["acsCtrlers"]["data"]
            return {"rule editor": [c["status"] for c in rule if c["id"] == 62],
                    "schedule": [c["status"] for c in state["notification_schedule"]["controllers"] if c["id"] == 62]}

        for label, state, status in (("default", State(DATA_DIR), 2),
                                     ("changed", self.seeded_state("seed_doors.json", "controllers", 62, status=0), 0)):
            for where, found in statuses(state).items():
                with self.subTest(label=label, where=where):
                    self.assertEqual(found, [status])
            self.assertEqual(check.problems(state), [])
        state = self.seeded_state("seed_doors.json", "controllers", 62, schedule={"status": 0})
        self.assertEqual([p for p in check.problems(state) if "status" in p],
                         ['seed_doors: door controller 62\'s "schedule" gives status 0, its own 2'])

    def seeded_state(self, file, member, thing_id, **changes):
        """The state of a copy of the default folder whose seed file gives the thing thing_id the
        members changes."""
        folder = tempfile.mkdtemp()
        try:
            data = os.path.join(folder, "data")
            shutil.copytree(DATA_DIR, data)
            path = os.path.join(data, file)
            with open(path, encoding="utf-8") as f:
                seed = json.load(f)
            next(t for t in seed[member] if t["id"] == thing_id).update(changes)
            with open(path, "w", encoding="utf-8") as f:
                json.dump(seed, f)
            return State(data)
        finally:
            shutil.rmtree(folder)

    async def test_a_thing_written_twice_is_refused_at_load(self):
        def twice(file, member, thing_id):
            def change(data):
                path = os.path.join(data, file)
                with open(path, encoding="utf-8") as f:
                    seed = json.load(f)
                again = {"id": thing_id, "name": "Again"} if isinstance(thing_id, int) else {"name": thing_id}
                seed[member].append(again)
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(seed, f)
            return change

        def beside(file, member, record):
            def change(data):
                path = os.path.join(data, file)
                value = {}
                if os.path.exists(path):
                    with open(path, encoding="utf-8") as f:
                        value = json.load(f)
                value[member] = record
                with open(path, "w", encoding="utf-8") as f:
                    json.dump(value, f)
            return change

        rows = (
            (twice("seed_cameras.json", "cameras", 1), "camera 1 is written twice"),
            (beside("camera_list.json", "cameras", [{"id": 1, "name": "Lobby"}]), "camera_list.json/cameras beside"),
            (twice("seed_iomodules.json", "iomodules", 21), "I/O module 21 is written twice"),
            (beside("iomodule.json", "modules", []), "iomodule.json/modules beside"),
            (twice("seed_speakers.json", "speakers", 41), "speaker 41 is written twice"),
            (beside("sources.json", "speakers", {"ipSpeakers": []}), "sources.json/speakers/ipSpeakers beside"),
            (twice("seed_maps.json", "maps", 10), "map 10 is written twice"),
            (beside("emap_load.json", "maps", []), "emap_load.json/maps beside"),
            (twice("seed_analytics.json", "tasks", 71), "analytics task 71 is written twice"),
            (beside("va_results.json", "tasks", []), "va_results.json/tasks beside"),
            (twice("seed_pos.json", "devices", 31), "POS device 31 is written twice"),
            (twice("seed_doors.json", "controllers", 61), "door controller 61 is written twice"),
            (beside("door_access.json", "controllers", {}), "door_access.json/controllers beside"),
            (twice("seed_servers.json", "servers", 3), "recording server 3 is written twice"),
            (beside("stores.json", "slavecrv", []), "stores.json/slavecrv beside"),
            (twice("seed_accounts.json", "accounts", "admin"), "account admin is written twice"),
            (beside("users.json", "users", [{"name": "admin", "password": "admin"}]), "users.json/users beside"),
        )
        for change, named in rows:
            with self.subTest(named=named):
                folder = tempfile.mkdtemp()
                try:
                    data = os.path.join(folder, "data")
                    shutil.copytree(DATA_DIR, data)
                    change(data)
                    with self.assertRaises(FixtureError) as raised:
                        State(data)
                    self.assertIn(named, str(raised.exception))
                finally:
                    shutil.rmtree(folder)

    async def test_the_system_log_names_a_camera_as_the_camera_list_does(self):
        entries = State(DATA_DIR)["log_centre"]
        texts = json.dumps(entries)
        self.assertIn("Camera [Lobby] was disconnected.", texts)
        self.assertNotIn("Front Door", texts)
