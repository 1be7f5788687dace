"""The simulator's one size for every list (/__sim/size): each list the administration apps load
holds its fixture's records and the n made ones, as each app asks for them, and back to the
fixture at 0; a made camera is the same camera in the source list and the camera list, normal
and editable there, and its editor record is complete and saved like any other."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import user_privilege  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
FIRST_MADE_CAMERA = 200001
FIRST_MADE_IO_MODULE = 100000
IO_MODULE_MEMBERS = {"id", "enabled", "name", "vendor", "model", "hostname", "port", "path", "username", "password",
                     "update_time", "owner_crv_id", "id_on_rec_server", "status_on_rec_server", "status_flags",
                     "status", "cap_file_path", "is_deleted", "io_list", "enable_ntp", "time_server"}


class ListSizeTest(AioHTTPTestCase):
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
        reply = await resp.json()
        self.assertTrue(reply["success"], (api, method, reply))
        return reply.get("data")

    async def size(self, n):
        resp = await self.client.post("/__sim/size", data=json.dumps({"records": n}))
        self.assertEqual(resp.status, 200)

    async def totals(self):
        """What each app is told its list holds, through the calls the apps make."""
        return {
            "sources": (await self.call("BORV.Vantory.Camera", "List", 8, blIncludeIdsHash=True, start=0,
                                        limit=1))["total"],
            "camera_list": (await self.call("BORV.Vantory.Camera", "List", 8, blFromCamList=True, start=0,
                                            limit=1))["total"],
            "camera_count": (await self.call("BORV.Vantory.Camera", "CountByCategory", 8,
                                             blFromCamList=True))["total"],
            "users": len((await self.call("BORV.Vantory.UserPrivilege", "Enum", 2))["Account"]),
            "iomodules": (await self.call("BORV.Vantory.IOModule", "Enum", 1, blLoadPortCurrentStatus=True))["total"],
            "rules": (await self.call("BORV.Vantory.ActionRule", "List", 3, start=0, limit=1))["total"],
            "logs": (await self.call("BORV.Vantory.Log", "List", 3, crvId=-1, start=0, limit=1))["total"],
            "tasks": (await self.call("BORV.Vantory.TaskQueue", "List", 1, blLoadFromDB=True, crvId=-1,
                                      start=0, limit=1))["total"],
            "cardholders": (await self.call("BORV.Vantory.AxisAcsCtrler", "EnumCardHolder", 1, start=0,
                                            limit=1))["total"],
            "transactions": (await self.call("BORV.Vantory.Transactions.Transaction", "Enum", 1, crvId=-1,
                                             start=0, limit=1))["total"],
            "archiving": (await self.call("BORV.Vantory.Archiving.Pull", "ListTask", 1))["total"],
            "alerts": (await self.call("BORV.Vantory.Alert", "Enum", 1, camIdList="1,2"))["total"],
        }

    async def test_every_list_follows_the_size(self):
        fixture = await self.totals()
        for n in (10000, 100000, 7, 0):
            with self.subTest(records=n):
                await self.size(n)
                self.assertEqual(await self.totals(), {name: total + n for name, total in fixture.items()})
                control = (await (await self.client.get("/__sim/size")).json())["data"]
                self.assertEqual(control["records"], n)

    async def test_size_out_of_range_changes_nothing(self):
        await self.size(5)
        for body in ({"records": -1}, {"records": 100001}, {"records": "10"}, {"records": True}, [], {}):
            with self.subTest(body=body):
                resp = await self.client.post("/__sim/size", data=json.dumps(body))
                self.assertEqual(resp.status, 400)
                self.assertEqual((await (await self.client.get("/__sim/size")).json())["data"]["records"], 5)

    async def test_made_io_module_is_whole_with_its_ports_and_switches(self):
        await self.size(10000)
        modules = (await self.call("BORV.Vantory.IOModule", "Enum", 1, blLoadPortCurrentStatus=True))["modules"]
        made = [m for m in modules if m["id"] > FIRST_MADE_IO_MODULE]
        self.assertEqual(len(made), 10000)
        # Every member the list reads, two ports each with their states, one name and address each.
        for module in made:
            self.assertEqual(set(module), IO_MODULE_MEMBERS, module["id"])
        self.assertEqual([(p["io_type"], "current_state" in p, "trigger_state" in p) for p in made[4]["io_list"]],
                         [(3, True, False), (1, False, True)])
        self.assertEqual(len({(m["owner_crv_id"], m["name"]) for m in made}), 10000)
        self.assertEqual(len({m["hostname"] for m in made}), 10000)
        self.assertEqual({m["owner_crv_id"] for m in made}, {0, 3, 5})
        # A module of recording server 5 answers its ports there, under its id on that server.
        module = next(m for m in made if m["owner_crv_id"] == 5)
        data = {"crvId": json.dumps(5), "webAPI": json.dumps({"api": "BORV.Vantory.IOModule", "method": "EnumPort",
                                                               "version": 2, "Id": module["id_on_rec_server"]})}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1",
                                      data=data, cookies={"id": self.sid})
        self.assertEqual([p["name"] for p in (await resp.json())["data"]], ["In", "Out"])
        # Disabled like any other.
        host = next(m for m in made if m["owner_crv_id"] == 0 and m["enabled"])
        await self.call("BORV.Vantory.IOModule", "Disable", 1, iomlist=str(host["id"]))
        listed = {m["id"]: m for m in (await self.call("BORV.Vantory.IOModule", "Enum", 1,
                                                       blLoadPortCurrentStatus=False))["modules"]}
        self.assertEqual((listed[host["id"]]["enabled"], listed[host["id"]]["status"]), (False, 7))
        self.assertNotIn("current_state", listed[host["id"]]["io_list"][0])
        # A smaller size makes them anew, fewer; the fixture's modules stay beside them.
        await self.size(3)
        listed = {m["id"]: m for m in (await self.call("BORV.Vantory.IOModule", "Enum", 1,
                                                       blLoadPortCurrentStatus=True))["modules"]}
        self.assertEqual(sorted(i for i in listed if i > FIRST_MADE_IO_MODULE),
                         [FIRST_MADE_IO_MODULE + k for k in (1, 2, 3)])
        self.assertTrue({8, 9, 21, 22, 23, 31} <= set(listed))
        self.assertEqual(listed[host["id"]]["status"], 1)

    async def test_io_module_list_answers_alike_written_or_wrapped(self):
        # The app's modules at size are answered from text kept per module: its body must be the
        # reply a call that wraps calls reads, with or without the port states, and follow a change.
        await self.size(300)
        api = "BORV.Vantory.IOModule"

        async def both(flag):
            direct = await self.call(api, "Enum", 1, blLoadPortCurrentStatus=flag)
            wrapped = await self.call("BORV.Entry.Request", "request", 1, mode="sequential", stop_when_error=False,
                                      compound=[{"api": api, "method": "Enum", "version": 1,
                                                 "blLoadPortCurrentStatus": flag}])
            self.assertEqual(direct, wrapped["result"][0]["data"])
            return {m["id"]: m for m in direct["modules"]}

        first = FIRST_MADE_IO_MODULE + 1
        for flag in (True, False, True):
            with self.subTest(states=flag):
                modules = await both(flag)
                self.assertEqual("current_state" in modules[first]["io_list"][0], flag)
        await self.call(api, "Disable", 1, iomlist=str(first))
        for flag in (True, False):
            with self.subTest(disabled=flag):
                self.assertEqual((await both(flag))[first]["status"], 7)

    async def test_size_control_writes_the_users_texts_itself(self):
        # What the users' Enum keeps written for the made accounts and cameras is written when the
        # size is set: the first Enum after it makes no text of its own, and lists the new size.
        state = self.app["vsim"].state
        for n in (300, 120):
            with self.subTest(records=n):
                await self.size(n)
                kept = state[user_privilege.WRITTEN]
                entries, generated = len(kept["entries"]), kept["generated"]
                data = await self.call("BORV.Vantory.UserPrivilege", "Enum", 2)
                self.assertEqual((len(kept["entries"]), kept["generated"]), (entries, generated))
                self.assertEqual(len([a for a in data["Account"] if a["user"].startswith("user")]), n)
                made = [e for e in data["ProfList"][0]["authCamList"]
                        if e.get("type") == 0 and e.get("groupId", 0) == 0 and e["objId"] >= FIRST_MADE_CAMERA]
                self.assertEqual(len(made), n)

    async def test_users_list_is_sent_as_the_reply_written_whole(self):
        # The users' Enum at size is sent from the kept texts of its parts, joined only when sent:
        # alone or wrapped, beside a plain call, twice or in reverse, its body is byte for byte the
        # compact JSON of the reply it reads as, with the content type of any other reply.
        await self.size(300)
        api = "BORV.Vantory.UserPrivilege"
        enum = {"api": api, "method": "Enum", "version": 2, "start": 0, "limit": -1, "enumMode": 0,
                "status": "1,2,3,4", "privilege": 4}
        plain = {"api": api, "method": "GetAdvSettings", "version": 2}
        wrapped = "/__webapi__/entry.cgi?api=BORV.Entry.Request&method=request&version=1"
        for name, query, form, options in (
                ("alone", f"{wire.ENTRY_PATH}?api={api}&method=Enum&version=2",
                 {k: json.dumps(v) for k, v in enum.items() if k not in ("api", "method", "version")}, {}),
                ("wrapped", wrapped, {"compound": [enum]}, {}),
                ("beside a plain call", wrapped, {"compound": [plain, enum, plain]}, {}),
                ("twice, reversed", wrapped, {"compound": [enum, plain]}, {"duplicate": 0, "reverse": True})):
            with self.subTest(name):
                await self.client.post("/__sim/compound", data=json.dumps(options))
                if "compound" in form:
                    form = {"compound": json.dumps(form["compound"]), "mode": json.dumps("parallel"),
                            "stop_when_error": json.dumps(False)}
                    query = query.replace("/__webapi__/entry.cgi", wire.ENTRY_PATH)
                resp = await self.client.post(query, data=form, cookies={"id": self.sid})
                body = await resp.read()
                reply = json.loads(body)
                self.assertTrue(reply["success"], reply)
                self.assertEqual(body, json.dumps(reply, separators=(",", ":"), ensure_ascii=False).encode())
                self.assertEqual(resp.headers["Content-Type"], "application/json; charset=utf-8")
                data = reply["data"] if name == "alone" else next(
                    r for r in reply["data"]["result"] if r["method"] == "Enum")["data"]
                self.assertEqual(len([a for a in data["Account"] if a["user"].startswith("user")]), 300)
                if options:
                    self.assertEqual([r["method"] for r in reply["data"]["result"]], ["Enum", "GetAdvSettings", "Enum"])
        await self.client.post("/__sim/compound", data=json.dumps({}))

    async def listed(self, cam_id):
        source = next(c for c in (await self.call("BORV.Vantory.Camera", "List", 8, blIncludeIdsHash=True))["cameras"]
                      if c["id"] == cam_id)
        row = next(c for c in (await self.call("BORV.Vantory.Camera", "List", 8, blFromCamList=True))["cameras"]
                   if c["id"] == cam_id)
        return source, row

    async def test_made_camera_is_one_camera_in_both_lists_and_its_editor_saves_it(self):
        await self.size(10000)
        cam_id = FIRST_MADE_CAMERA + 9998
        source, row = await self.listed(cam_id)
        same = ("name", "host", "port", "vendor", "model", "ownerCrvId", "camIdOnRecServer")
        self.assertEqual({k: source[k] for k in same}, {k: row[k] for k in same})
        self.assertEqual((row["name"], row["ownerCrvId"]), ("Camera %d" % cam_id, 0))
        # A normal, enabled camera the account may edit, with its streams.
        self.assertEqual((row["camStatus"], row["status_flags"], row["enabled"], row["privilege"]), (1, 0, True, 31))
        self.assertEqual(len(row["stm_info"]), 3)
        self.assertFalse(source["deleted"])
        # The editor's record: every page's members.
        record = (await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id))["cameras"][0]
        self.assertEqual((record["id"], record["name"], record["host"]), (cam_id, row["name"], row["host"]))
        for member in ("uiStmNoList", "camSchedule", "type", "stm_info", "firmware", "camLiveMode"):
            self.assertIn(member, {**record, **record["detailInfo"]}, member)
        info = record["detailInfo"]
        for member in ("camUserName", "camVideoType", "camResolution", "camRecTime", "camRotByDate",
                       "profileSettingList", "camFolder"):
            self.assertIn(member, info, member)
        # Saved as any camera: the editor's reload and both lists show it; the neighbour keeps its own.
        saved = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, actFromHost=False, camId=cam_id,
                                data={"camId": cam_id, "name": "Gate 9999", "ip": "10.9.9.9", "port": "8080",
                                      "preRecordTime": "9"})
        self.assertEqual(saved["camId"], cam_id)
        record = (await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id))["cameras"][0]
        self.assertEqual((record["name"], record["host"], record["port"], record["detailInfo"]["camPreRecTime"]),
                         ("Gate 9999", "10.9.9.9", 8080, 9))
        source, row = await self.listed(cam_id)
        self.assertEqual({(c["name"], c["host"], c["port"]) for c in (source, row)}, {("Gate 9999", "10.9.9.9", 8080)})
        neighbour = (await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id + 1))["cameras"][0]
        self.assertEqual(neighbour["name"], "Camera %d" % (cam_id + 1))
        # A camera past the size has no record and no save.
        self.assertEqual((await self.call("BORV.Vantory.Camera", "GetInfo", 8,
                                          cameraIds=FIRST_MADE_CAMERA + 10000))["cameras"], [])
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.Camera.Wizard&method=CamSaveAll&version=2",
            data={"camId": "210001", "data": json.dumps({"camId": FIRST_MADE_CAMERA + 10000, "name": "x"})},
            cookies={"id": self.sid})
        self.assertEqual((await resp.json())["error"]["code"], 117)

    async def test_camera_list_answers_alike_written_or_wrapped(self):
        # The camera list at size is answered from text kept per made camera: its body must be
        # the reply a call that wraps calls reads, the account's own privileges and the page included.
        await self.size(300)
        privileged = FIRST_MADE_CAMERA + 7
        self.app["vsim"].state["camera_commands"].setdefault("privilege", {}).setdefault("admin", {})[
            str(privileged)] = 5
        base = {"blFromCamList": True, "blIncludeDeletedCam": True, "start": 0}
        for extra in ({}, {"start": 3, "limit": 9}, {"sortInfo": "name,desc"},
                      {"blKeywordChecked": True, "keyword": "camera 20001"}):
            with self.subTest(params=extra):
                params = {**base, **extra}
                direct = await self.call("BORV.Vantory.Camera", "List", 8, **params)
                wrapped = await self.call("BORV.Entry.Request", "request", 1, mode="sequential",
                                          stop_when_error=False,
                                          compound=[{"api": "BORV.Vantory.Camera", "method": "List", "version": 8,
                                                     **params}])
                self.assertEqual(direct, wrapped["result"][0]["data"])
        rows = {c["id"]: c for c in (await self.call("BORV.Vantory.Camera", "List", 8, **base))["cameras"]}
        self.assertEqual((rows[privileged]["privilege"], rows[privileged + 1]["privilege"]), (5, 31))
        self.assertNotIn("analyticsType", rows[privileged])
        # A second size makes the cameras anew: the kept text follows.
        await self.size(2)
        listed = (await self.call("BORV.Vantory.Camera", "List", 8, **base))["cameras"]
        self.assertEqual([c["id"] for c in listed if c["id"] >= FIRST_MADE_CAMERA],
                         [FIRST_MADE_CAMERA, FIRST_MADE_CAMERA + 1])
