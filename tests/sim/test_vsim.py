"""Unit tests of the simulator: parameter decoding, dispatch, scripts, log, state, control."""

import asyncio
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
# The developer-run tests start no background making of the cameras' clips.
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from aiohttp import FormData, web  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import registry, wire  # noqa: E402
from vsim.state import State  # noqa: E402

ENTRY = wire.ENTRY_PATH
DATA_DIR = os.path.join(SIM_DIR, "data")


# Handlers only these tests register (under an API name no real module uses).
@vsim.api("Test.Sim", "Echo", session=False)
async def _echo(ctx):
    return ctx.ok({"params": ctx.params, "version": ctx.version})


@vsim.api("Test.Sim", "Rename", session=False)
async def _rename(ctx):
    ctx.state["cameras"]["cameras"][0]["name"] = ctx.param("name")
    return ctx.ok()


@vsim.api("Test.Sim", "Crash", session=False)
async def _crash(ctx):
    raise RuntimeError("handler fault")


def form(**values):
    """A form body as the client sends it: every value is a JSON text."""
    return {k: json.dumps(v, separators=(",", ":")) for k, v in values.items()}


class WireTest(unittest.TestCase):
    def test_values_decode_as_json_or_stay_text(self):
        cases = [
            ("string", "%22Lobby%22", "Lobby"),
            ("number", "10", 10),
            ("boolean", "true", True),
            ("object", "%7B%22a%22%3A%5B1%2C2%5D%7D", {"a": [1, 2]}),
            ("utf-8 in quotes", "%22Caf%C3%A9%22", "Café"),
            ("not json", "bm90IGpzb24%3D", "bm90IGpzb24="),
            ("empty", "", ""),
        ]
        for name, encoded, expected in cases:
            with self.subTest(name):
                params, _ = wire.decode_params("", f"v={encoded}".encode(),
                                               "application/x-www-form-urlencoded")
                self.assertEqual(params["v"], expected)

    def test_body_values_win_over_query(self):
        params, _ = wire.decode_params("api=Q&version=1&only=%22q%22", b"version=6",
                                       "application/x-www-form-urlencoded; charset=UTF-8")
        self.assertEqual(params, {"api": "Q", "version": 6, "only": "q"})

    def test_multipart_fields_and_files(self):
        body = (b"--XyZ\r\nContent-Disposition: form-data; name=\"limit\"\r\n\r\n5\r\n"
                b"--XyZ\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"a.jpg\"\r\n"
                b"Content-Type: image/jpeg\r\n\r\n\xff\xd8\x00\r\n--XyZ--\r\n")
        params, _ = wire.decode_params("", body, "multipart/form-data; boundary=XyZ")
        self.assertEqual(params["limit"], 5)
        self.assertEqual(params["photo"]["filename"], "a.jpg")
        self.assertEqual(params["photo"]["content_type"], "image/jpeg")
        self.assertEqual(base64.b64decode(params["photo"]["data_base64"]), b"\xff\xd8\x00")

    def test_multipart_boundary_of_qt(self):
        # Qt's boundaries are base64 texts, unquoted: two "/" in one once hid every part.
        boundary = "boundary_.oOo._yF73rL8pSypSR8fVy/iuOIB5aYK3/ZCW+="
        body = (f"--{boundary}\r\nContent-Disposition: form-data; name=\"crvId\"\r\n\r\n3\r\n"
                f"--{boundary}--\r\n").encode()
        params, _ = wire.decode_params("", body, f"multipart/form-data; boundary={boundary}")
        self.assertEqual(params, {"crvId": 3})

    def test_integer_texts(self):
        cases = [
            ("digits", "42", 42),
            ("negative", "-7", -7),
            ("18 digits", "9" * 18, 10 ** 18 - 1),
            ("19 digits", "9" * 19, None),
            ("past int()'s digit limit", "1" * 5000, None),
            ("word", "ten", None),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                self.assertEqual(wire.int_value(text), expected)

    def test_duplicate_registration_is_refused(self):
        with self.assertRaises(registry.DuplicateHandler):
            vsim.api("Test.Sim", "Echo")(_echo)


class SimAppTest(AioHTTPTestCase):
    test_mode = True

    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=self.test_mode)

    @property
    def sim(self):
        return self.app["vsim"]

    async def entry(self, api, method, version=1, data=None, cookies=None):
        resp = await self.client.post(f"{ENTRY}?api={api}&method={method}&version={version}",
                                      data=data if data is not None else {}, cookies=cookies)
        return resp.status, await resp.read(), resp

    async def script(self, script):
        resp = await self.client.post("/__sim/script", data=json.dumps(script))
        return resp.status, await resp.json()

    async def log(self):
        return await (await self.client.get("/__sim/log")).json()

    def sign_in(self, account):
        self.sim.state.sessions["sid-" + account] = {"user": account}
        return {"id": "sid-" + account}

    async def test_dispatch_codes(self):
        cases = [("unknown api", "Test.None", "Echo", 102),
                 ("unknown method", "Test.Sim", "None", 103),
                 ("session needed", "BORV.Vantory.Info", "GetInfo", 106)]
        for name, api, method, code in cases:
            with self.subTest(name):
                status, body, _ = await self.entry(api, method)
                self.assertEqual(status, 200)
                self.assertEqual(json.loads(body), {"success": False, "error": {"code": code}})

    async def test_handler_gets_decoded_params_and_version(self):
        status, body, _ = await self.entry("Test.Sim", "Echo", 3,
                                           form(api="Test.Sim", limit=10, filter={"n": ["x"]}))
        self.assertEqual(status, 200)
        data = json.loads(body)["data"]
        self.assertEqual(data["version"], 3)
        self.assertEqual(data["params"]["limit"], 10)
        self.assertEqual(data["params"]["filter"], {"n": ["x"]})

    async def test_get_info_for_the_signed_in_user(self):
        for account, uid, priv in (("admin", 1024, 1), ("operator", 1026, 2)):
            with self.subTest(account):
                status, body, _ = await self.entry("BORV.Vantory.Info", "GetInfo", 6,
                                                   cookies=self.sign_in(account))
                data = json.loads(body)["data"]
                self.assertEqual((data["uid"], data["userPriv"]), (uid, priv))
                self.assertEqual(data["hostname"], "vantory-sim")
                self.assertNotIn("password", json.dumps(data))

    async def test_session_logout_ends_only_that_session(self):
        admin, operator = self.sign_in("admin"), self.sign_in("operator")
        status, body, _ = await self.entry("BORV.Vantory.Info", "SessionLogout", 1, cookies=admin)
        self.assertEqual((status, json.loads(body)), (200, {"success": True}))
        _, body, _ = await self.entry("BORV.Vantory.Info", "GetInfo", 6, cookies=admin)
        self.assertEqual(json.loads(body)["error"]["code"], 106)
        _, body, _ = await self.entry("BORV.Vantory.Info", "GetInfo", 6, cookies=operator)
        self.assertTrue(json.loads(body)["success"])

    async def test_relay_reminder_is_kept_with_the_user(self):
        admin, operator = self.sign_in("admin"), self.sign_in("operator")
        self.sim.state["server_info"]["remindFarlinkTunnel"] = True
        cases = [("other version", 1, {"blRemindFarlinkTunnel": False}, 104),
                 ("not a boolean", 2, {"blRemindFarlinkTunnel": "no"}, 101)]
        for name, version, params, code in cases:
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.UserPrivilege", "SetRemindFarlinkTunnel",
                                              version, form(**params), cookies=admin)
                self.assertEqual(json.loads(body)["error"]["code"], code)
        _, body, _ = await self.entry("BORV.Vantory.UserPrivilege", "SetRemindFarlinkTunnel", 2,
                                      form(blRemindFarlinkTunnel=False), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        for cookies, remind in ((admin, False), (operator, True)):
            _, body, _ = await self.entry("BORV.Vantory.Info", "GetInfo", 6, cookies=cookies)
            self.assertEqual(json.loads(body)["data"]["remindFarlinkTunnel"], remind)

    async def test_session_values_are_settable(self):
        resp = await self.client.post("/__sim/session", data=json.dumps(
            {"BTRFS_ALERT": True, "PRODUCT_NAME": "<b>Rack</b>", "NOT_A_KEY": 1}))
        self.assertEqual((await resp.json())["data"], {"BTRFS_ALERT": True, "PRODUCT_NAME": "<b>Rack</b>"})
        session = self.sim.state["stores"]["session"]
        self.assertEqual((session["BTRFS_ALERT"], session["PRODUCT_NAME"]), (True, "<b>Rack</b>"))
        self.assertNotIn("NOT_A_KEY", session)

    async def test_session_names_every_add_on_service(self):
        # The session script's add-on states, by the server's numbering up to edge recording (17):
        # a service the list leaves out reads as one the server has not told of. Client
        # management (15) is on, as the fixture's "Clients" widget and app need.
        status, body, _ = await self.entry("BORV.Vantory.Preload", "GetSession", 1, cookies=self.sign_in("admin"))
        text = body.decode()
        start = text.index("BORV.BQX.Session = ") + len("BORV.BQX.Session = ")
        services = json.loads(text[start:text.index(";\n", start)])["addonsService"]["serviceInfo"]
        self.assertEqual(status, 200)
        self.assertGreaterEqual(len(services), 18)
        self.assertTrue(all(isinstance(s.get("blEnabled"), bool) for s in services))
        self.assertTrue(services[15]["blEnabled"])

    async def test_personal_settings_save_merges_per_user(self):
        admin = self.sign_in("admin")
        for data in ({"Desktop": {"restoreParams": []}}, {"taskbar": {"pined": []}}):
            _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                          form(data=data, clientType=7), cookies=admin)
            self.assertTrue(json.loads(body)["success"])
        self.assertEqual(self.sim.state.user("admin")["personalSettings"],
                         {"Desktop": {"restoreParams": []}, "taskbar": {"pined": []}})
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                      form(data={}, clientType=3), cookies=admin)
        self.assertEqual(json.loads(body)["error"]["code"], 101)

    async def test_users_start_with_the_desktop_document_given(self):
        document = {"Desktop": {"helpOnLaunch": False}}
        self.sim.state.set_user_settings(document)
        admin = self.sign_in("admin")
        _, body, _ = await self.entry("BORV.Vantory.Preload", "InitData", 1, form(clientType=7), cookies=admin)
        self.assertEqual(json.loads(body)["data"]["UserSettings"], document)
        # Each user has a copy of its own, kept over a reset; None returns to empty documents.
        self.sim.state.user("admin")["personalSettings"]["Desktop"]["helpOnLaunch"] = True
        self.assertEqual(self.sim.state.user("operator")["personalSettings"], document)
        self.sim.state.reset()
        self.assertEqual(self.sim.state.user("admin")["personalSettings"], document)
        self.sim.state.set_user_settings(None)
        self.sim.state.reset()
        self.assertNotIn("personalSettings", self.sim.state.user("admin"))
        with self.assertRaises(Exception):
            self.sim.state.set_user_settings([])

    async def test_saved_desktop_documents_outlive_the_run_in_the_settings_file(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        path = os.path.join(folder, "state", "user-settings.json")
        # Every user starts with the given document; nothing is kept yet.
        self.sim.state.set_user_settings({"Desktop": {"helpOnLaunch": False}})
        self.sim.state.keep_user_settings_in(path)
        self.assertFalse(os.path.exists(path))
        admin = self.sign_in("admin")
        saved = {"TutorialShowed": {"Desktop": True}}
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                      form(data=saved, clientType=7), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        # The next run of the simulator (a new state over the same data folder) signs admin in
        # to the document saved last; the given one starts the users that saved none.
        later = State(DATA_DIR)
        later.set_user_settings({"Desktop": {"helpOnLaunch": False}})
        later.keep_user_settings_in(path)
        self.assertEqual(later.user("admin")["personalSettings"],
                         {"Desktop": {"helpOnLaunch": False}, "TutorialShowed": {"Desktop": True}})
        self.assertEqual(later.user("operator")["personalSettings"], {"Desktop": {"helpOnLaunch": False}})
        later.reset()
        self.assertEqual(later.user("admin")["personalSettings"]["TutorialShowed"], {"Desktop": True})
        # A kept document that says otherwise than the given one: the given members hold at the
        # start of every run, at every depth, and the rest of the kept document stays.
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                      form(data={"Desktop": {"helpOnLaunch": True, "restoreParams": [1]}},
                                           clientType=7), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        given = State(DATA_DIR)
        given.set_user_settings({"Desktop": {"helpOnLaunch": False}})
        given.keep_user_settings_in(path)
        self.assertEqual(given.user("admin")["personalSettings"],
                         {"Desktop": {"helpOnLaunch": False, "restoreParams": [1]},
                          "TutorialShowed": {"Desktop": True}})
        # Another data folder keeps its own documents in the same file.
        other = os.path.join(folder, "data")
        shutil.copytree(DATA_DIR, other)
        elsewhere = State(other)
        elsewhere.keep_user_settings_in(path)
        self.assertNotIn("personalSettings", elsewhere.user("admin"))
        # A reset of the document is kept too; a broken file holds nothing.
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Reset", 1, form(), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        again = State(DATA_DIR)
        again.keep_user_settings_in(path)
        self.assertEqual(again.user("admin")["personalSettings"], {})
        with open(path, "w", encoding="utf-8") as f:
            f.write("{not json")
        broken = State(DATA_DIR)
        broken.keep_user_settings_in(path)
        self.assertNotIn("personalSettings", broken.user("admin"))

    async def test_personal_settings_init_data_reset_and_fail_switch(self):
        admin = self.sign_in("admin")
        operator = self.sign_in("operator")

        async def init_data(cookies):
            _, body, _ = await self.entry("BORV.Vantory.Preload", "InitData", 1, form(clientType=7),
                                          cookies=cookies)
            return json.loads(body)["data"]["UserSettings"]
        self.assertEqual(await init_data(admin), {})
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                      form(data={"taskbar": {"pined": []}}, clientType=7), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        self.assertEqual(await init_data(admin), {"taskbar": {"pined": []}})
        self.assertEqual(await init_data(operator), {})
        self.sim.state["_personal_settings"] = {"fail_save": True}
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Save", 1,
                                      form(data={"Desktop": {}}, clientType=7), cookies=admin)
        self.assertFalse(json.loads(body)["success"])
        self.assertEqual(await init_data(admin), {"taskbar": {"pined": []}})
        _, body, _ = await self.entry("BORV.Vantory.PersonalSettings.Image", "Reset", 1, form(),
                                      cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        self.assertEqual(await init_data(admin), {})

    async def test_camera_list_pages(self):
        cookies = self.sign_in("admin")
        cases = [("all", {}, [1, 2, 3], 3),
                 ("page", {"start": 1, "limit": 1}, [2], 3),
                 ("offset past the end", {"offset": 5, "limit": 2}, [], 3),
                 ("by id", {"camIdList": [3, 1]}, [1, 3], 2)]
        # (Calls with the source list's parameters get the generated fixture, tested below.)
        for name, params, ids, total in cases:
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(**params),
                                              cookies=cookies)
                data = json.loads(body)["data"]
                self.assertEqual([c["id"] for c in data["cameras"]], ids)
                self.assertEqual(data["total"], total)
        _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(limit=-1),
                                      cookies=cookies)
        self.assertEqual(json.loads(body)["error"]["code"], 101)

    async def test_recording_list_pages_counts_and_commands(self):
        cookies = self.sign_in("admin")
        api = "BORV.Vantory.Recording"

        async def page(**params):
            _, body, _ = await self.entry(api, "List", 5, form(**params), cookies=cookies)
            return json.loads(body)["data"]

        first = await page(evtSrcType=1, evtSrcId=0, offset=0, limit=100)
        self.assertEqual(first["total"], 90)
        ids = [r["id"] for r in first["events"]]
        self.assertEqual(ids, sorted(ids, reverse=True))
        self.assertTrue(all(r["recordId"] == "0_%d_0" % r["id"] for r in first["events"]))
        second = await page(evtSrcType=1, evtSrcId=0, offset=50, limit=50)
        self.assertEqual([r["id"] for r in second["events"]], ids[50:])
        self.assertEqual((await page(evtSrcType=3, evtSrcId=7, offset=0, limit=0))["total"], 4)
        self.assertEqual((await page(evtSrcType=2, evtSrcId=-1, offset=0, limit=0))["total"], 120)
        # A host camera's recordings carry the name the camera store gives that camera
        # (the camera list's: a deleted camera's recordings are kept too).
        _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8,
                                      form(blFromCamList=True, blIncludeDeletedCam=True), cookies=cookies)
        names = {c["id"]: c["name"] for c in json.loads(body)["data"]["cameras"]}
        for r in first["events"]:
            self.assertEqual(r["camera_name"], names[r["cameraId"]])
        locked = await page(evtSrcType=1, evtSrcId=0, offset=0, limit=0, locked=2)
        self.assertTrue(locked["total"] > 0 and all(r["archived"] for r in locked["events"]))

        _, body, _ = await self.entry(api, "CountByCategory", 5, form(evtSrcType=1, evtSrcId=0, offset=0, limit=0),
                                      cookies=cookies)
        counts = json.loads(body)["data"]
        self.assertEqual(counts["total"], 90)
        self.assertEqual(sum(v["-1"] for k, v in counts["date"].items() if k != "-1"), 90)
        self.assertEqual(sum(sum(v.values()) for k, v in counts["evt_cam"].items() if k != "-1"), 90)

        # A filter command honours paging when given; the client sends none.
        target = [r for r in first["events"] if not r["archived"] and not r["recording"]][:2]
        id_list = [{"crvId": "0", "id": "0:%d" % r["id"]} for r in target]
        _, body, _ = await self.entry(api, "Lock", 4, form(idList=id_list), cookies=cookies)
        self.assertTrue(json.loads(body)["success"])
        self.assertEqual((await page(evtSrcType=1, evtSrcId=0, offset=0, limit=0, locked=2))["total"],
                         locked["total"] + 2)
        _, body, _ = await self.entry(api, "DeleteMulti", 3, form(idList=id_list), cookies=cookies)
        self.assertEqual((await page(evtSrcType=1, evtSrcId=0, offset=0, limit=0))["total"], 90)
        _, body, _ = await self.entry(api, "UnLockFilter", 5, form(evtSrcType=1, evtSrcId=0, cameraIds="1"),
                                      cookies=cookies)
        _, body, _ = await self.entry(api, "DeleteFilter", 3, form(evtSrcType=1, evtSrcId=0, cameraIds="1"),
                                      cookies=cookies)
        left = await page(evtSrcType=1, evtSrcId=0, offset=0, limit=0, cameraIds="1")
        self.assertEqual(left["total"], 0)
        _, body, _ = await self.entry(api, "Trunc", 4, form(idList=id_list), cookies=cookies)
        self.assertEqual(json.loads(body)["error"]["code"], 400)
        _, body, _ = await self.entry(api, "Lock", 3, form(idList=id_list), cookies=cookies)
        self.assertEqual(json.loads(body)["error"]["code"], 101)

    async def test_recording_list_runs_up_to_the_server_present(self):
        """The list's days end at the server's present: today holds recordings, none begins
        after now, and those still being recorded reach now."""
        import time
        cookies = self.sign_in("admin")
        offset = self.sim.state["stores"].get("server_clock_offset_sec", 0)
        _, body, _ = await self.entry("BORV.Vantory.Recording", "List", 5,
                                      form(evtSrcType=-1, evtSrcId=-1, offset=0, limit=0), cookies=cookies)
        before = int(time.time()) + offset
        events = json.loads(body)["data"]["events"]
        self.assertTrue(events)
        newest = max(r["startTime"] for r in events)
        self.assertLessEqual(newest, before)
        self.assertGreater(newest, before - 3600)
        after = int(time.time()) + offset
        recording = [r for r in events if r["recording"]]
        self.assertEqual(len(recording), 2)
        # The newest began two minutes ago and lasts so far, not its planned length.
        self.assertIn(max(r["startTime"] for r in recording), range(before - 125, before - 115))
        for r in recording:
            self.assertLessEqual(r["startTime"], before)
            self.assertGreaterEqual(r["stopTime"], before - 5)
            self.assertLessEqual(r["stopTime"], after + 1)
            self.assertEqual(r["playTimeMS"], (r["stopTime"] - r["startTime"]) * 1000)
        for r in events:
            if not r["recording"]:
                self.assertLessEqual(r["stopTime"], before)
        # Ten minutes later on the server's clock they last ten minutes longer.
        self.sim.state["stores"]["server_clock_offset_sec"] = offset + 600
        _, body, _ = await self.entry("BORV.Vantory.Recording", "List", 5,
                                      form(evtSrcType=-1, evtSrcId=-1, offset=0, limit=0), cookies=cookies)
        later = {r["id"]: r for r in json.loads(body)["data"]["events"]}
        for r in recording:
            self.assertIn(later[r["id"]]["stopTime"] - r["stopTime"], range(595, 606))

    async def test_dual_auth_rules(self):
        cookies = self.sign_in("admin")
        api = "BORV.Vantory.DualAuth"

        async def call(method, **params):
            _, body, _ = await self.entry(api, method, 1, form(**params), cookies=cookies)
            return json.loads(body)

        listed = (await call("List", keyword=""))["data"]
        self.assertEqual([(r["user"], r["status"]) for r in listed["rules"]],
                         [("operator", 0), ("viewer", 1), ("corp\\alice", 3), ("corp\\bruno", 2)])
        users = {u["name"]: u for u in listed["users"]}
        self.assertTrue(users["admin"]["isAdmin"])
        self.assertNotIn("isAdmin", users["no-manual-rec"])
        self.assertFalse(users["no-live-snapshot"]["isAdmin"])
        self.assertEqual(users["operator"]["dualAuthPrivProfileId"], 5)
        self.assertEqual({2, 3, 4} <= {u["status"] for u in listed["users"]}, True)
        self.assertEqual(listed["rules"][0]["dualAuthSupervisorUids"], "1024,1028")
        self.assertEqual([r["user"] for r in (await call("List", keyword="ALI"))["data"]["rules"]], ["corp\\alice"])

        good = dict(uid=1032, profileId=5, schedule="1" * 336, supervisorIds="1024,1026")
        cases = [("own profile", dict(good, profileId=1)),
                 ("itself as supervisor", dict(good, supervisorIds="1024,1032")),
                 ("no supervisors", dict(good, supervisorIds="")),
                 ("21 supervisors", dict(good, supervisorIds=",".join(str(1024 + 2 * i) for i in range(21)))),
                 ("short schedule", dict(good, schedule="1" * 335)),
                 ("schedule of other digits", dict(good, schedule="2" * 336)),
                 ("unknown account", dict(good, uid=7)),
                 ("unknown profile", dict(good, profileId=99))]
        for name, params in cases:
            with self.subTest(name):
                self.assertEqual((await call("Save", **params))["error"]["code"], 120)
        self.assertTrue((await call("Save", **good))["success"])
        self.assertTrue((await call("Save", **dict(good, profileId=4)))["success"])
        rules = (await call("List", keyword=""))["data"]["rules"]
        added = [r for r in rules if r["uid"] == 1032]
        self.assertEqual(len(added), 1)
        self.assertEqual((added[0]["dualAuthPrivProfileId"], added[0]["dualAuthSupervisorCnt"]), (4, 2))

        self.assertTrue((await call("Disable", uids="1026,1032"))["success"])
        statuses = {r["uid"]: r["status"] for r in (await call("List"))["data"]["rules"]}
        self.assertEqual((statuses[1026], statuses[1032]), (1, 1))
        self.assertTrue((await call("Delete", uids="1032"))["success"])
        self.assertNotIn(1032, {r["uid"] for r in (await call("List"))["data"]["rules"]})
        await self.client.post("/__sim/dual_auth", data=json.dumps({"fail": {"method": "Enable", "code": 117}}))
        self.assertEqual((await call("Enable", uids="1026"))["error"]["code"], 117)
        self.assertTrue((await call("Enable", uids="1026"))["success"])
        await self.client.post("/__sim/dual_auth", data=json.dumps({"delete_profile": 5}))
        statuses = {r["uid"]: r["status"] for r in (await call("List"))["data"]["rules"]}
        self.assertEqual(statuses[1026], 2)

    async def test_recording_bookmarks(self):
        cookies = self.sign_in("admin")
        api = "BORV.Vantory.Recording.Bookmark"

        async def call(method, **params):
            _, body, _ = await self.entry(api, method, 1, form(**params), cookies=cookies)
            return json.loads(body)

        await self.client.post("/__sim/recbookmark", data=json.dumps({"fixtures": True}))
        events = self.sim.state["recordings"]["events"]
        rec = next(r for r in events if r["id"] == 9101)
        self.assertEqual(rec["bookmarkCount"], 7)
        self.assertEqual(len(next(r for r in events if r["id"] == 9103)["bookmark"]), 100)
        start = rec["startTime"]
        new = dict(id=0, eventId=9101, cameraId=61, archId=0, timestamp=start + 12, name="Box", comment="")
        saved = await call("SaveBookmark", **new)
        self.assertTrue(saved["success"])
        bookmark_id = saved["data"]["id"]
        self.assertEqual(rec["bookmarkCount"], 8)
        cases = [("same second", dict(new, timestamp=start + 30), 551),
                 ("edit onto another's second", dict(new, id=bookmark_id, timestamp=start + 31), 551),
                 ("no such recording", dict(new, eventId=1), 400),
                 ("no such bookmark", dict(new, id=77777, timestamp=start + 13), 400),
                 ("name not a string", dict(new, name=5), 101)]
        for name, params, code in cases:
            with self.subTest(name):
                self.assertEqual((await call("SaveBookmark", **params))["error"]["code"], code)
        edited = await call("SaveBookmark", **dict(new, id=bookmark_id, timestamp=start + 13, name="Crate"))
        self.assertEqual(edited["data"]["id"], bookmark_id)
        mark = next(b for b in rec["bookmark"] if b["id"] == bookmark_id)
        self.assertEqual((mark["timestamp"], mark["name"]), (start + 13, "Crate"))
        first = rec["bookmark"][0]["id"]
        self.assertTrue((await call("DeleteBookmark", bookmarkIds="%d,%d,99999" % (first, bookmark_id)))["success"])
        self.assertEqual(rec["bookmarkCount"], 6)
        self.assertEqual((await call("DeleteBookmark", bookmarkIds="1,x"))["error"]["code"], 101)
        await self.client.post("/__sim/recbookmark", data=json.dumps({"fail_delete": True}))
        self.assertEqual((await call("DeleteBookmark", bookmarkIds="1"))["error"]["code"], 117)
        state = (await (await self.client.get("/__sim/recbookmark/state")).json())["data"]
        self.assertEqual(state["deletes"][0], "%d,%d,99999" % (first, bookmark_id))

    async def test_camera_list_app(self):
        cookies = self.sign_in("admin")
        base = {"blFromCamList": True, "blIncludeDeletedCam": True, "camStm": 1}
        cases = [("all by creation", {}, [1, 2, 3, 5, 7, 8, 9, 10, 13, 16, 17, 18, 19, 6, 4, 14, 11, 12, 15],
                  "id,asc"),
                 ("disconnected class", {"blStatusChecked": True, "camStatus": 3}, [5, 4], "id,asc"),
                 ("unchecked status ignored", {"blStatusChecked": False, "camStatus": 3}, None, "id,asc"),
                 ("keyword any case", {"blKeywordChecked": True, "keyword": "LOBBY"}, [1, 6], "id,asc"),
                 ("vendor and model", {"blVendorChecked": True, "vendor": "ONVIF", "blModelChecked": True,
                                       "model": "Generic_ONVIF"}, [4], "id,asc"),
                 ("group 2", {"blGroupChecked": True, "groupId": 2}, [1, 4], "id,asc"),
                 ("server 5", {"blServerChecked": True, "ownerCrvId": 5}, [11, 12], "id,asc"),
                 ("video servers", {"blDeviceTypeChecked": True, "deviceType": 2}, [12], "id,asc"),
                 ("camera type", {"blDeviceTypeChecked": True, "blCameraTypeChecked": True,
                                  "cameraType": 4096}, [8], "id,asc"),
                 ("analytics", {"blAnalyticsTypeChecked": True, "analyticsType": 2}, [4], "id,asc"),
                 ("layout 1", {"blLayoutChecked": True, "layout": 1}, [1, 4], "id,asc"),
                 ("storage abnormal", {"blRecStorageStatusChecked": True, "rec_storage_status": 1}, [9, 14],
                  "id,asc"),
                 ("name descending", {"sortInfo": "name,desc", "blServerChecked": True, "ownerCrvId": 3},
                  [4, 14], "name,desc"),
                 ("address ascending", {"sortInfo": "ip,asc", "blServerChecked": True, "ownerCrvId": 5},
                  [11, 12], "ip,asc"),
                 ("creation descending", {"sortInfo": "id,desc", "blServerChecked": True, "ownerCrvId": 0},
                  [19, 18, 17, 16, 13, 10, 9, 8, 7, 5, 3, 2, 1, 6], "id,desc")]
        for name, params, ids, sort_info in cases:
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(**base, **params),
                                              cookies=cookies)
                data = json.loads(body)["data"]
                if ids is not None:
                    self.assertEqual([c["id"] for c in data["cameras"]], ids)
                    self.assertEqual(data["total"], len(ids))
                self.assertEqual(data["sortInfo"], sort_info)
                for camera in data["cameras"]:
                    self.assertEqual(len(camera), 39)
        _, body, _ = await self.entry("BORV.Vantory.Camera", "CountByCategory", 8,
                                      form(blServerChecked=True, ownerCrvId=-1), cookies=cookies)
        counts = json.loads(body)["data"]
        self.assertEqual(counts["total"], 19)
        # Statuses count under the classes the status filter asks for and the client names.
        self.assertEqual(counts["cam_status"], {"-1": 19, "1": 13, "2": 1, "3": 2, "7": 1, "12": 2})
        for key in counts["cam_status"]:
            if key != "-1":
                _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8,
                                              form(**base, blStatusChecked=True, camStatus=int(key)),
                                              cookies=cookies)
                self.assertEqual(json.loads(body)["data"]["total"], counts["cam_status"][key], key)
        self.assertEqual(counts["cam_brand"]["unrecognized"], 1)
        self.assertEqual(counts["server"], {"-1": 19, "0": 14, "3": 2, "5": 2, "8": 1})
        self.assertEqual(counts["cam_group"], {"-1": 19, "1": 2, "2": 2})
        _, body, _ = await self.entry("BORV.Vantory.Camera", "EnumFilterData", 8, form(), cookies=cookies)
        self.assertEqual([l["id"] for l in json.loads(body)["data"]["layout"]], [1, 2, 3])

    async def test_source_list_split_load(self):
        cookies = self.sign_in("admin")
        base = {"camStm": 1, "blIncludeDeletedCam": True, "blIncludeIdsHash": True}
        _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(**base), cookies=cookies)
        whole = json.loads(body)["data"]
        # The camera list's 19 cameras, each once.
        self.assertEqual(whole["total"], 19)
        ids = [c["id"] for c in whole["cameras"]]
        self.assertEqual(ids, list(range(1, 20)))
        owners = {c["ownerCrvId"] for c in whole["cameras"]}
        self.assertEqual(owners, {0, 3, 5, 8})
        parts = []
        for start, limit in ((0, 5), (5, 5), (10, 0)):
            _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8,
                                          form(start=start, limit=limit, **base), cookies=cookies)
            parts.append(json.loads(body)["data"])
        self.assertEqual([c["id"] for p in parts for c in p["cameras"]], ids)
        self.assertEqual({p["idsHash"] for p in parts}, {whole["idsHash"]})

    async def test_cameras_carry_on_screen_display_capabilities(self):
        cookies = self.sign_in("admin")
        base = {"camStm": 1, "blIncludeDeletedCam": True}
        _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(**base), cookies=cookies)
        cameras = {c["id"]: c for c in json.loads(body)["data"]["cameras"]}
        bits = 0
        for c in cameras.values():
            bits |= c.get("ptzCap", 0)
        for bit in (0x04, 0x08, 0x10, 0x20, 0x40, 0x80):
            with self.subTest(bit=bit):
                self.assertTrue(bits & bit)
        self.assertEqual({c.get("ptzAutoPanType") for c in cameras.values()} >= {0, 1, 3}, True)
        ptz = cameras[2]
        for key in ("ptzHasObjTracking", "blWiper", "blLed", "speedDryCap"):
            self.assertIs(ptz[key], True, key)
        self.assertIs(cameras[1]["enableInstPlay"], True)
        self.assertIs(cameras[3]["enableInstPlay"], False)
        self.assertEqual(cameras[1]["audioType"], 1)
        self.assertIs(cameras[1]["audioOut"], True)
        self.assertTrue(cameras[1]["fisheyeParam"])
        # The cameras keep their own fields beside the capabilities.
        self.assertEqual(cameras[6]["name"], "Old Lobby")

    async def test_layout_channels_carry_their_cameras_instant_playback(self):
        # What the alert panel and the on-screen display read from a channel: the camera's own
        # value in every layout that shows it, and the value a channel was saved with kept.
        cookies = self.sign_in("admin")
        resp = await self.client.post("/__sim/layouts/liveview", data="{}")
        self.assertEqual(resp.status, 200)
        self.sim.state["sources"]["layouts"][0]["Channels"] += [
            {"itemType": 0, "location": 2, "idOnHost": 3, "id": 3, "crvId": 0},
            {"itemType": 0, "location": 3, "idOnHost": 1, "id": 1, "crvId": 0, "enableInstPlay": False}]
        _, body, _ = await self.entry("BORV.Vantory.Camera", "List", 8, form(camStm=1, blIncludeDeletedCam=True),
                                      cookies=cookies)
        cameras = {c["id"]: c for c in json.loads(body)["data"]["cameras"]}
        _, body, _ = await self.entry("BORV.Vantory.Layout", "List", 1, form(appType=0), cookies=cookies)
        layouts = {layout["id"]: layout for layout in json.loads(body)["data"]["layout"]}
        cases = [
            ("the default grid", 11, [True, True, True]),
            ("the irregular grid", 12, [True, True]),
            ("a camera whose instant playback is off, a channel saved with its own value", 0,
             [True, True, False, False]),
        ]
        for name, layout_id, expected in cases:
            with self.subTest(name):
                channels = [c for c in layouts[layout_id]["Channels"] if c["itemType"] == 0]
                self.assertEqual([c.get("enableInstPlay") for c in channels], expected)
        self.assertIs(cameras[2]["enableInstPlay"], True)
        self.assertIs(cameras[3]["enableInstPlay"], False)

    async def test_preview_camera_records_and_changes(self):
        admin = self.sign_in("admin")

        async def info(cam_id):
            _, body, _ = await self.entry("BORV.Vantory.Camera", "GetInfo", 8,
                                          form(cameraIds=str(cam_id), camStm=1), cookies=admin)
            return json.loads(body)["data"]["cameras"]

        lobby, = await info(1)
        self.assertEqual(lobby["doors"], [{"id": 101, "operationPriv": 5}])
        ptz, = await info(2)
        self.assertEqual((ptz["ptzCap"] & 0xff, ptz["presetNum"]), (255, 8))
        self.assertEqual(ptz["doors"], [{"id": 103, "operationPriv": 2}])
        # A camera renamed or marked deleted in the camera list answers so; a removed one has no
        # record. The camera event task follows only when asked for.
        for body, expect in ((({"kind": "camera", "update": {"id": 1, "name": "Hall"}, "eventTask": True}),
                              {"name": "Hall"}),
                             ({"kind": "camera", "update": {"id": 1, "deleted": True}}, {"deleted": True})):
            resp = await self.client.post("/__sim/sources/change", data=json.dumps(body))
            task = (await resp.json())["data"]["task"]
            self.assertEqual(task is not None, body.get("eventTask") is True)
            if task:
                self.assertEqual((task["taskqueueUpdate"]["taskqueue"][0]["type"],
                                  task["taskqueueUpdate"]["taskqueue"][0]["param1"]), (1, "1"))
            record, = await info(1)
            for key, value in expect.items():
                self.assertEqual(record[key], value)
        await self.client.post("/__sim/sources/change", data=json.dumps({"kind": "camera", "delete": 1}))
        self.assertEqual(await info(1), [])
        resp = await self.client.post("/__sim/push/pop_preview", data=json.dumps({"camIds": [2]}))
        self.assertEqual((await resp.json())["data"], {"sockets": 0})

    async def test_go_preset_calls_are_kept_with_their_times(self):
        admin = self.sign_in("admin")
        for position in (3, 1):
            _, body, _ = await self.entry("BORV.Vantory.PTZ", "GoPreset", 4,
                                          form(cameraId=2, position=position, speed=3, type=0,
                                               isPatrol=True, isPreview=True), cookies=admin)
            self.assertTrue(json.loads(body)["success"])
        state = (await (await self.client.get("/__sim/ptz")).json())["data"]["cameras"]["2"]
        calls = state["goPresets"]
        self.assertEqual([c["position"] for c in calls], [3, 1])
        self.assertTrue(all(c["isPreview"] for c in calls))
        self.assertLessEqual(calls[0]["received_ms"], calls[1]["received_ms"])

    async def test_users_without_single_operations(self):
        denied = {"no-manual-rec": 0, "no-live-snapshot": 1, "no-instant-playback": 2, "no-download": 3,
                  "no-playback-snapshot": 9, "no-camera-edit": 17, "no-task-edit": 30,
                  "no-recording-removal": 5, "no-camera-add": 18}
        for account, operation in denied.items():
            with self.subTest(account):
                _, body, _ = await self.entry("BORV.Vantory.Preload", "GetSession", 1,
                                              cookies=self.sign_in(account))
                text = body.decode() if isinstance(body, bytes) else body
                session = json.loads(text.split("BORV.BQX.Session = ", 1)[1].split(";\n", 1)[0])
                operations = session["INA_OPER"]
                self.assertEqual(operations[operation], "1")
                self.assertEqual(operations.count("1"), 1)
        _, body, _ = await self.entry("BORV.Vantory.Preload", "GetSession", 1, cookies=self.sign_in("viewer"))
        text = body.decode() if isinstance(body, bytes) else body
        self.assertIn("\"INA_OPER\": \"001011", text)

    async def test_camera_commands_check_parameters_and_rights(self):
        admin = self.sign_in("admin")
        cases = [
            ("Enable", 8, {"cameraIds": '"1,x"', "blIncludeDeletedCam": "false"}, admin, 101),
            ("Enable", 8, {"cameraIds": '"99"', "blIncludeDeletedCam": "false"}, admin, 101),
            ("Enable", 8, {"cameraIds": '"6"', "blIncludeDeletedCam": "false"}, admin, 101),  # deleted
            ("Disable", 8, {"cameraIds": '"1"'}, admin, 101),
            ("Disable", 7, {"cameraIds": '"1"', "blIncludeDeletedCam": "false"}, admin, 104),
            ("Delete", 8, {"cameraIds": '"1"', "blIncludeDeletedCam": "false"}, admin, 101),
            ("Disable", 8, {"cameraIds": '"1"', "blIncludeDeletedCam": "false"}, self.sign_in("no-camera-edit"), 105),
            ("Delete", 8, {"cameraIds": '"1"', "blIncludeDeletedCam": "false", "keepEvents": "true"},
             self.sign_in("no-camera-add"), 105),
            ("Delete", 8, {"cameraIds": '"1"', "blIncludeDeletedCam": "false", "keepEvents": "false"},
             self.sign_in("no-recording-removal"), 105),
        ]
        for method, version, data, cookies, code in cases:
            with self.subTest(method=method, data=data):
                _, body, _ = await self.entry("BORV.Vantory.Camera", method, version, data=data, cookies=cookies)
                self.assertEqual(json.loads(body)["error"]["code"], code)
        # Accepted: Disable, then Delete keeping the recordings (status 2), then removing them.
        for method, extra, status in (("Disable", {}, 7), ("Delete", {"keepEvents": "true"}, 2),
                                      ("Delete", {"keepEvents": "false"}, None)):
            data = {"cameraIds": '"1"', "blIncludeDeletedCam": "false", **extra}
            _, body, _ = await self.entry("BORV.Vantory.Camera", method, 8, data=data, cookies=admin)
            self.assertTrue(json.loads(body)["success"], method)
            cams = {c["id"]: c for c in self.sim.state["camera_list_runtime"]["cameras"]}
            self.assertEqual(cams[1]["camStatus"] if 1 in cams else None, status)

    async def test_layout_editor_checks_shapes_and_rights(self):
        await self.client.post("/__sim/layouts/editor", data="{}")
        admin = self.sign_in("admin")
        good = {"id": 11, "appType": 0, "archId": 0, "name": "Lobby", "type": 4, "camList": [], "camGrpId": -1,
                "isDefault": 1, "isFixAspectRatio": 0, "customPosList": "", "emapId": 0, "interval": 10}
        cases = [
            ("bool flag", dict(good, isDefault=True), admin, 101),
            ("nested cells", dict(good, customPosList=[[0, 0, 1, 1]]), admin, 101),
            ("cells not by four", dict(good, customPosList="0,0,1"), admin, 101),
            ("blank name", dict(good, name=" "), admin, 101),
            ("no interval", {k: v for k, v in good.items() if k != "interval"}, admin, 101),
            ("unknown id", dict(good, id=77), admin, 117),
            ("manager without operation 25", good, self.sign_in("no-layout-edit"), 105),
            ("new layout without operation 26", dict(good, id=-1, name="New"), self.sign_in("viewer"), 105),
            ("viewer, no edit bit", dict(good, id=18), self.sign_in("viewer"), 105),
        ]
        for name, params, cookies, code in cases:
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.Layout", "LayoutSave", 1, data=form(**params),
                                              cookies=cookies)
                self.assertEqual(json.loads(body)["error"]["code"], code)
        for name, text, cookies, code in (("id list as number", 12, admin, 101), ("the automatic layout", "0,12", admin, 117),
                                          ("unknown", "12,99", admin, 117),
                                          ("without operation 26", "12", self.sign_in("no-layout-edit"), 105)):
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.Layout", "LayoutDelete", 1,
                                              data=form(appType=0, archId=0, idList=text), cookies=cookies)
                self.assertEqual(json.loads(body)["error"]["code"], code)
        # A viewer may save a layout whose edit bit is set; the new default takes the mark.
        saved = dict(good, name="Lobby only", customPosList="0,0,2,2,0,0,0,0", isDefault=1, id=12,
                     camList=[{"itemType": 0, "itemId": 1, "camId": 1, "crvId": 0, "location": 0, "name": "Lobby"}])
        _, body, _ = await self.entry("BORV.Vantory.Layout", "LayoutSave", 1, data=form(**saved),
                                      cookies=self.sign_in("viewer"))
        self.assertEqual(json.loads(body), {"success": True, "data": {"id": 12}})
        layouts = {l["id"]: l for l in self.sim.state["sources"]["layouts"]}
        self.assertEqual(layouts[12]["customPosList"], [[0, 0, 2, 2], [0, 0, 0, 0]])
        self.assertEqual(layouts[12]["Channels"][0]["idOnHost"], 1)
        self.assertTrue(layouts[12]["isDefault"])
        self.assertFalse(layouts[11]["isDefault"])
        _, body, _ = await self.entry("BORV.Vantory.Layout", "LayoutDelete", 1,
                                      data=form(appType=0, archId=0, idList="12,13"), cookies=admin)
        self.assertTrue(json.loads(body)["success"])
        self.assertNotIn(13, [l["id"] for l in self.sim.state["sources"]["layouts"]])
        _, body, _ = await self.entry("BORV.Vantory.Layout", "CamEnumAll", 2,
                                      data=form(crvId=-1, enableCrvOnly=True, onlineCrvOnly=True, incDeleted=True,
                                                appType=0), cookies=admin)
        cameras = json.loads(body)["data"]["camera"]
        self.assertEqual(cameras[0], {"id": 1, "crvId": 0, "archId": 0, "idOnHost": 1, "name": "Lobby",
                                      "vendor": cameras[0]["vendor"], "model": cameras[0]["model"], "camStatus": 1,
                                      "deleted": False})
        remote = [c for c in cameras if c["crvId"] != 0][0]
        self.assertNotEqual(remote["id"], remote["idOnHost"])

    async def test_check_cam_valid_item_states(self):
        for account, cam, status in (("admin", 1, 0), ("admin", 6, 1), ("admin", 99, 1), ("viewer", 13, 2),
                                     ("admin", 13, 0)):
            with self.subTest(account=account, cam=cam):
                _, body, _ = await self.entry("BORV.Vantory.Camera", "CheckCamValid", 7, data={"cameraId": cam},
                                              cookies=self.sign_in(account))
                self.assertEqual(json.loads(body)["data"]["itemStatus"], status)
        _, body, _ = await self.entry("BORV.Vantory.Camera", "CheckCamValid", 7, data={"cameraId": '"1"'},
                                      cookies=self.sign_in("admin"))
        self.assertEqual(json.loads(body)["error"]["code"], 101)

    async def test_script_serves_count_calls_then_the_handler(self):
        status, _ = await self.script({"match": {"api": "Test.Sim", "method": "Echo"}, "count": 2,
                                       "reply": {"success": False, "error": {"code": 407}}})
        self.assertEqual(status, 200)
        answers = [json.loads((await self.entry("Test.Sim", "Echo"))[1]) for _ in range(3)]
        self.assertEqual([a["success"] for a in answers], [False, False, True])

    async def test_first_matching_script_wins_and_path_matches(self):
        await self.script([{"match": {"path": "/webman/pingpong.cgi"}, "body": "first"},
                           {"match": {"path": "/webman/pingpong.cgi"}, "body": "second"}])
        bodies = [await (await self.client.get("/webman/pingpong.cgi")).text() for _ in range(2)]
        self.assertEqual(bodies, ["first", "second"])

    async def test_script_status_and_headers_on_the_handler_reply(self):
        await self.script({"match": {"api": "Test.Sim"}, "status": 500,
                           "headers": [["Set-Cookie", "a=1"], ["Set-Cookie", "b=2"]]})
        status, body, resp = await self.entry("Test.Sim", "Echo")
        self.assertEqual(status, 500)
        self.assertTrue(json.loads(body)["success"])
        self.assertEqual(resp.headers.getall("Set-Cookie"), ["a=1", "b=2"])

    async def test_bad_script_is_refused_whole(self):
        status, reply = await self.script([{"match": {"path": "/a"}}, {"match": {"url": "/b"}}])
        self.assertEqual(status, 400)
        self.assertFalse(reply["success"])
        self.assertEqual(self.sim.scripts.pending(), [])

    async def wait_until(self, condition):
        async def poll():
            while not condition():
                await asyncio.sleep(0.001)
        await asyncio.wait_for(poll(), timeout=30)

    async def test_client_going_away_ends_a_hanging_request(self):
        await self.script({"match": {"api": "Test.Sim"}, "hang": True})
        reader, writer = await asyncio.open_connection(self.server.host, self.server.port)
        writer.write(f"GET {ENTRY}?api=Test.Sim&method=Echo HTTP/1.1\r\n"
                     f"Host: 127.0.0.1\r\n\r\n".encode())
        await writer.drain()
        await self.wait_until(lambda: self.sim.log.entries)
        self.assertEqual(self.sim.log.in_flight, 1)
        writer.close()
        await self.wait_until(lambda: self.sim.log.entries[0]["outcome"] != "pending")
        self.assertEqual(self.sim.log.entries[0]["outcome"], "client_gone")
        self.assertEqual(self.sim.log.in_flight, 0)

    async def test_streamed_upload_is_kept_as_it_arrives(self):
        # An endless upload: the middleware must not wait for the body's end, and the sink
        # shows what came so far while the client is still sending.
        cookies = self.sign_in("admin")
        reader, writer = await asyncio.open_connection(self.server.host, self.server.port)
        writer.write(f"POST /webapi/entry.cgi?api=BORV.Vantory.AudioPattern&version=1"
                     f"&method=SetupRecChannel&time=5 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                     f"Cookie: id={cookies['id']}\r\n"
                     f"Content-Type: multipart/form-data; boundary=----b\r\n"
                     f"Content-Length: 4294967296\r\n\r\n------b\r\n"
                     f"Content-Type: application/octet-stream\r\n\r\n".encode() + b"\xff\x80" * 50)
        await writer.drain()

        async def uploads():
            return (await (await self.client.get("/__sim/audio/uploads")).json())["data"]["uploads"]

        async def poll():
            while True:
                found = await uploads()
                if found and found[0]["size"] == 100:
                    return found[0]
                await asyncio.sleep(0.01)
        upload = await asyncio.wait_for(poll(), timeout=30)
        self.assertTrue(upload["open"])
        self.assertEqual(upload["params"]["time"], 5)
        self.assertEqual(base64.b64decode(upload["pcm_base64"])[:4], b"\x00\x00\x7c\x7d")
        writer.close()
        await self.wait_until(lambda: self.sim.log.entries[0]["outcome"] != "pending")
        self.assertFalse((await uploads())[0]["open"])

    async def test_reset_answers_a_hanging_request(self):
        await self.script({"match": {"api": "Test.Sim"}, "hang": True})
        task = asyncio.ensure_future(self.entry("Test.Sim", "Echo"))
        await self.wait_until(lambda: self.sim.log.entries)
        await self.client.post("/__sim/reset")
        status, _, resp = await asyncio.wait_for(task, timeout=30)
        self.assertEqual(status, 503)
        self.assertEqual(self.sim.log.in_flight, 0)

    async def test_calls_since_a_point_pending_until_answered(self):
        async def calls(query=""):
            resp = await self.client.get("/__sim/calls" + query)
            return resp.status, await resp.json()

        def short(answer):
            return [(c["order"], c["api"], c["method"], c["path"], c["outcome"], c["status"])
                    for c in answer["data"]["calls"]]

        self.assertEqual(await calls(), (200, {"success": True, "data": {"last": 0, "calls": []}}))
        # A call of each kind: answered, refused by the server (answered too), a handler's fault,
        # a raw route (named by its path), and one held until the reset.
        await self.entry("Test.Sim", "Echo")
        await self.entry("Test.NoSuchApi", "Nothing")
        await self.entry("Test.Sim", "Crash")
        await self.client.get("/webapi/no-such-route")
        await self.script({"match": {"api": "Test.Sim", "method": "Rename"}, "hang": True})
        task = asyncio.ensure_future(self.entry("Test.Sim", "Rename", data=form(name="x")))
        await self.wait_until(lambda: len(self.sim.log.entries) == 5)
        status, answer = await calls()
        self.assertEqual((status, answer["data"]["last"]), (200, 5))
        refused = self.sim.log.entries[1]["status"]
        self.assertEqual(short(answer),
                         [(1, "Test.Sim", "Echo", ENTRY, "answered", 200),
                          (2, "Test.NoSuchApi", "Nothing", ENTRY, "answered", refused),
                          (3, "Test.Sim", "Crash", ENTRY, "handler_error", 500),
                          (4, None, None, "/webapi/no-such-route", "answered", 404),
                          (5, "Test.Sim", "Rename", ENTRY, "pending", None)])
        # Only the calls after the point; the control's own requests are not among them.
        _, answer = await calls("?since=4")
        self.assertEqual([c["order"] for c in answer["data"]["calls"]], [5])
        _, answer = await calls("?since=5")
        self.assertEqual(answer["data"], {"last": 5, "calls": []})
        for bad in ("?since=-1", "?since=x", "?since=1.5", "?since="):
            status, answer = await calls(bad)
            self.assertEqual((status, answer["success"]), (400, False), bad)
        # A reset clears the list and starts the order again.
        await self.client.post("/__sim/reset")
        await asyncio.wait_for(task, timeout=30)
        self.assertEqual(await calls(), (200, {"success": True, "data": {"last": 0, "calls": []}}))
        # A delayed call is pending until it is answered, then answered under the order it came with.
        await self.script({"match": {"api": "Test.Sim", "method": "Echo"}, "delay_ms": 300})
        delayed = asyncio.ensure_future(self.entry("Test.Sim", "Echo"))
        await self.wait_until(lambda: self.sim.log.entries)
        self.assertEqual(short((await calls())[1]), [(1, "Test.Sim", "Echo", ENTRY, "pending", None)])
        await asyncio.wait_for(delayed, timeout=30)
        self.assertEqual(short((await calls())[1]), [(1, "Test.Sim", "Echo", ENTRY, "answered", 200)])

    async def test_reset_restores_state_and_clears_log_scripts_sessions(self):
        self.sign_in("admin")
        await self.entry("Test.Sim", "Rename", data=form(name="Changed"))
        self.assertEqual(self.sim.state["cameras"]["cameras"][0]["name"], "Changed")
        await self.script({"match": {"path": "/x"}, "body": "x"})
        resp = await self.client.post("/__sim/reset")
        self.assertEqual(resp.status, 200)
        self.assertEqual(self.sim.state["cameras"]["cameras"][0]["name"], "Lobby")
        self.assertEqual(self.sim.state.sessions, {})
        self.assertEqual(self.sim.scripts.pending(), [])
        self.assertEqual(await self.log(), [])
        await self.entry("Test.Sim", "Echo")
        self.assertEqual([e["order"] for e in await self.log()], [1])

    async def test_log_entry(self):
        body = "api=%22Test.Sim%22&limit=10&token=abc%3D"
        await self.client.post(f"{ENTRY}?api=Test.Sim&method=Echo&version=2", data=body,
                               headers={"Content-Type": "application/x-www-form-urlencoded",
                                        "X-BORV-TOKEN": "tok"},
                               cookies={"id": "s1", "vnt_dual_auth": "d1"})
        entry = (await self.log())[0]
        self.assertEqual(base64.b64decode(entry["body_base64"]).decode(), body)
        self.assertEqual(entry["cookies"], {"id": "s1", "vnt_dual_auth": "d1"})
        self.assertIn(["X-BORV-TOKEN", "tok"], entry["headers"])
        self.assertEqual(entry["params"], {"api": "Test.Sim", "limit": 10, "token": "abc=",
                                           "method": "Echo", "version": 2})
        self.assertEqual((entry["api"], entry["api_method"], entry["version"]),
                         ("Test.Sim", "Echo", 2))
        self.assertEqual((entry["order"], entry["concurrency"], entry["status"]), (1, 1, 200))

    async def test_handler_fault_gives_500_and_is_logged(self):
        status, body, _ = await self.entry("Test.Sim", "Crash")
        self.assertEqual(status, 500)
        entry = (await self.log())[0]
        self.assertEqual(entry["outcome"], "handler_error")
        self.assertIn("handler fault", entry["error"])


    async def test_download_bodies_ranges_and_switches(self):
        async def make(**body):
            resp = await self.client.post("/__sim/downloads", data=json.dumps(body))
            return resp.status, await resp.json()

        status, made = await make(name="rec", size=3000, seed=2)
        self.assertEqual(status, 200)
        with open(made["data"]["path"], "rb") as f:
            served = f.read()
        self.assertEqual(len(served), 3000)
        self.assertEqual((await make(name="../x", size=1))[0], 400)
        self.assertEqual((await make(name="rec", size=-1))[0], 400)

        resp = await self.client.get("/sim/downloads/rec", headers={"Range": "bytes=1000-"})
        self.assertEqual(resp.status, 206)
        self.assertEqual(resp.headers["Content-Range"], "bytes 1000-2999/3000")
        self.assertEqual(await resp.read(), served[1000:])
        status, body, resp = await self.entry("BORV.Vantory.Recording", "Download", 4,
                                              form(eventId="rec"), cookies=self.sign_in("admin"))
        self.assertEqual((status, body), (200, served))
        self.assertEqual(int(resp.headers["Content-Length"]), 3000)
        status, body, _ = await self.entry("BORV.Vantory.Recording", "Download", 4, form(eventId="rec"))
        self.assertEqual(json.loads(body)["error"]["code"], 106)

        cases = [("range ignored", {"norange": True}, 200, None),
                 ("server error", {"status": 500}, 500, None),
                 ("request error", {"request_error": True}, 200, "1")]
        for name, switches, expected, request_error in cases:
            with self.subTest(name):
                await make(name="rec", switches=switches)
                resp = await self.client.get("/sim/downloads/rec", headers={"Range": "bytes=10-"})
                self.assertEqual(resp.status, expected)
                self.assertEqual(resp.headers.get("x-request-error"), request_error)
                if name == "range ignored":
                    self.assertEqual(await resp.read(), served)
        await make(name="rec", switches={"pace_ms": 1, "chunk": 1000})
        resp = await self.client.get("/sim/downloads/rec")
        self.assertEqual(await resp.read(), served)

    async def test_module_control_route_is_local_only(self):
        async def switch(request):
            return vsim.json_response({"success": True})

        app = vsim.create_app(DATA_DIR, test_mode=True)
        self.assertTrue(vsim.add_control_route(app, "POST", "switch", switch))
        self.assertFalse(vsim.add_control_route(vsim.create_app(DATA_DIR), "POST", "switch",
                                                switch))
        from aiohttp.test_utils import make_mocked_request
        route = [r for r in app.router.routes() if r.resource.canonical == "/__sim/switch"][0]
        for remote, status in (("127.0.0.1", 200), ("10.0.0.7", 403)):
            with self.subTest(remote):
                request = make_mocked_request("POST", "/__sim/switch", app=app)
                request = request.clone(remote=remote)
                self.assertEqual((await route.handler(request)).status, status)


    async def test_camera_wall_and_snapshot_answers(self):
        resp = await self.client.post("/__sim/sources/size",
                                      data=json.dumps({"cameras": 64, "hostOnly": True, "intercoms": 1}))
        self.assertEqual((await resp.json())["data"]["total"], 3 + 65)
        from vsim.handlers import sources
        wall = sources.all_cameras(self.sim.state)[3:]
        self.assertTrue(all(c["ownerCrvId"] == 0 and not c["deleted"] and not c["isStatusUnrecognized"]
                            for c in wall))
        self.assertEqual([c.get("deviceType", 0) for c in wall].count(128), 1)
        admin = self.sign_in("admin")
        cases = [("picture", {}, 200, b"\xff\xd8"),
                 ("HTTP error", {"snapshotError": "host:4", "status": 503}, 503, b"<html>"),
                 ("no image", {"snapshotError": "host:4"}, 200, b"<html>")]
        for name, control, status, head in cases:
            with self.subTest(name):
                await self.client.post("/__sim/camdetail", data=json.dumps(control))
                resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Camera&method=GetSnapshot&version=1"
                                             "&cameraId=4&preview=true", cookies=admin)
                self.assertEqual(resp.status, status)
                self.assertTrue((await resp.read()).startswith(head))
        resp = await self.client.post("/__sim/camdetail", data=json.dumps({"snapshotError": "host:4", "status": 200}))
        self.assertEqual(resp.status, 400)

    async def test_event_detection_settings_and_detect_value_stream(self):
        admin = self.sign_in("admin")
        _, body, _ = await self.entry("BORV.Vantory.Camera.Event", "MotionEnum", 1, form(camId=1), cookies=admin)
        md = json.loads(body)["data"]["MDParam"]
        self.assertEqual((md["source"], len(md["region"]), md["sensitivity"]["value"]), (1, 1200, 60))
        cases = [("applied", form(camId=1, source=0, mode=1, sensitivity="42", shortLiveSecond=4), True, 42),
                 ("out of range", form(camId=1, source=1, mode=0, sensitivity="420"), False, 42)]
        for name, params, ok, value in cases:
            with self.subTest(name):
                _, body, _ = await self.entry("BORV.Vantory.Camera.Event", "MDParamSave", 1, params, cookies=admin)
                self.assertEqual(json.loads(body)["success"], ok, body)
                _, body, _ = await self.entry("BORV.Vantory.Camera.Event", "MotionEnum", 1, form(camId=1),
                                              cookies=admin)
                self.assertEqual(json.loads(body)["data"]["MDParam"]["sensitivity"]["value"], value)
        await self.client.post("/__sim/camevent", data=json.dumps({"refuse": {"method": "MDParamSave",
                                                                              "code": 117}}))
        _, body, _ = await self.entry("BORV.Vantory.Camera.Event", "MDParamSave", 1, form(camId=1, source=1),
                                      cookies=admin)
        self.assertEqual(json.loads(body)["error"]["code"], 117)
        _, body, _ = await self.entry("BORV.Vantory.Camera", "GetInfo", 8, form(cameraIds="2"), cookies=admin)
        record = json.loads(body)["data"]["cameras"][0]
        self.assertEqual((record["PDDepend"], record["MDModeList"]), (1, [0, 1, 16, 17]))
        await self.client.post("/__sim/camevent", data=json.dumps({"text": "MDValue=37&MDTrigger=1",
                                                                   "cycleMs": 20}))
        resp = await self.client.get(f"{ENTRY}?api=BORV.Vantory.Camera&method=DetectValue&version=8&camId=1"
                                     "&blCamMode=1", cookies=admin)
        self.assertTrue(resp.headers["Content-Type"].startswith("multipart/x-mixed-replace"))
        got = b""
        while b"MDTrigger=1" not in got and len(got) < 4096:
            got += await resp.content.read(256)
        self.assertIn(b"Content-Length: 22\r\n\r\nMDValue=37&MDTrigger=1\r\n", got)
        resp.close()
        raw = ('{"api":"BORV.Vantory.Camera","method":"DetectValue","version":"8", "camId":"1001","blCamMode":0}')
        from urllib.parse import quote
        for name, web_api, multipart in (("encoded", quote(raw, safe=""), True), ("raw", raw.replace(" ", ""), False)):
            with self.subTest(name):
                from yarl import URL
                url = URL(f"{ENTRY}?api=BORV.Vantory.CMS&version=1&method=Redirect&crvId=3&isMFStream=true"
                          f"&webAPI={web_api}", encoded=True)  # sent as it stands
                resp = await self.client.get(url, cookies=admin)
                self.assertEqual(resp.headers["Content-Type"].startswith("multipart/"), multipart)
                resp.close()
        state = (await (await self.client.get("/__sim/camevent")).json())["data"]
        self.assertEqual([(d["key"], d["blCamMode"]) for d in state["detect"]], [("host:1", 1), ("3:1001", 0)])

    async def test_pir_and_audio_settings_save_within_their_ranges(self):
        admin = self.sign_in("admin")
        api = "BORV.Vantory.Camera.Event"
        # (name, save method, params, success, enum method, member, number member, value read back)
        cases = [
            ("PIR applied", "PDParamSave", form(camId=5, source=0, keep=False, triggerMotion=True,
                                                sensitivity="05"), True, "PirEnum", "PDParam", "sensitivity", 5),
            ("PIR out of range", "PDParamSave", form(camId=5, source=0, keep=False, sensitivity="101"), False,
             "PirEnum", "PDParam", "sensitivity", 5),
            ("PIR no number", "PDParamSave", form(camId=5, source=0, keep=False, sensitivity="high"), False,
             "PirEnum", "PDParam", "sensitivity", 5),
            ("PIR other source", "PDParamSave", form(camId=5, source=1, keep=False), False,
             "PirEnum", "PDParam", "sensitivity", 5),
            ("audio applied", "ADParamSave", form(camId=5, source=0, keep=False, level="0"), True,
             "AudioEnum", "ADParam", "level", 0),
            ("audio out of range", "ADParamSave", form(camId=5, source=0, keep=False, level="-1"), False,
             "AudioEnum", "ADParam", "level", 0),
        ]
        for name, save, params, ok, enum, member, number, value in cases:
            with self.subTest(name):
                _, body, _ = await self.entry(api, save, 1, params, cookies=admin)
                self.assertEqual(json.loads(body)["success"], ok, body)
                _, body, _ = await self.entry(api, enum, 1, form(camId=5), cookies=admin)
                self.assertEqual(json.loads(body)["data"][member][number]["value"], value)
        _, body, _ = await self.entry(api, "PirEnum", 1, form(camId=5), cookies=admin)
        self.assertEqual(json.loads(body)["data"]["PDParam"]["triggerMotion"], True)
        # A scripted refusal answers its code; the bodies of the saves it let through are logged,
        # those refused for their values too.
        await self.client.post("/__sim/camevent", data=json.dumps({"refuse": {"method": "ADParamSave",
                                                                              "code": 117}}))
        _, body, _ = await self.entry(api, "ADParamSave", 1, form(camId=5, source=-1, keep=True), cookies=admin)
        self.assertEqual(json.loads(body)["error"]["code"], 117)
        state = (await (await self.client.get("/__sim/camevent")).json())["data"]
        self.assertEqual([s["method"] for s in state["saves"]], ["PDParamSave"] * 4 + ["ADParamSave"] * 2)
        # The capability members of the records: PIR of its own for camera 5, masks missing camera
        # 19's codec.
        _, body, _ = await self.entry("BORV.Vantory.Camera", "GetInfo", 8, form(cameraIds="5, 19"), cookies=admin)
        records = {r["id"]: r for r in json.loads(body)["data"]["cameras"]}
        self.assertEqual((records[5]["PDCap"], records[5]["PDDepend"]), (0x04, 0))
        # Camera 5's fixture record has no streams of its own: it announces its player's codec and
        # stream sizes, which a player needs to open it.
        self.assertEqual(records[5]["type"], 3)
        self.assertTrue(records[5]["stm_info"])
        for stream in records[5]["stm_info"]:
            width, height = (int(v) for v in stream["resolution"].split("x"))
            self.assertTrue(width > 0 and height > 0, stream)
        self.assertEqual((records[19]["PDCap"], records[19]["ADCap"]), (0x10, 0x01))

    async def test_emap_load_carries_the_picture_size(self):
        admin = self.sign_in("admin")
        _, body, _ = await self.entry("BORV.Vantory.Emap", "Load", 1, form(emapIds=1, includeImage=True),
                                      cookies=admin)
        element = json.loads(body)["data"]["emap"][0]
        picture = base64.b64decode(element["imageData"])
        self.assertEqual(element["filesize"], len(picture))
        self.assertTrue(picture.startswith(b"\x89PNG"))

class NoTestModeTest(SimAppTest):
    test_mode = False

    async def test_control_interface_is_absent(self):
        for method, path in (("GET", "/__sim/health"), ("GET", "/__sim/log"),
                             ("POST", "/__sim/reset"), ("POST", "/__sim/script")):
            with self.subTest(path):
                resp = await self.client.request(method, path)
                self.assertEqual(resp.status, 404)

    async def test_downloads_are_the_recordings_media(self):
        # Without the control interface no test makes bodies: a developer run downloads files.
        status, body, resp = await self.entry("BORV.Vantory.Recording", "Download", 4,
                                              form(eventId=1501, offsetTimeMs=0, playTimeMs=10000),
                                              cookies=self.sign_in("admin"))
        self.assertEqual((status, body[4:8]), (200, b"ftyp"))


# The inherited tests need the control interface; only the ones above run without it.
for _name in [n for n in dir(SimAppTest) if n.startswith("test_")]:
    setattr(NoTestModeTest, _name, None)


class ClientGoneTest(AioHTTPTestCase):
    """A client closing its connection while it still sends a body (a closing window aborts
    its calls): the simulator answers nobody and goes on, without a fault of its own."""

    async def get_application(self):
        app = vsim.create_app(DATA_DIR, test_mode=True)
        self.started, self.ends = [], []

        # Outside the simulator's own middleware: what each request's handling ended with.
        @web.middleware
        async def watch(request, handler):
            self.started.append(request.path)
            try:
                response = await handler(request)
            except BaseException as e:
                self.ends.append(repr(e))
                raise
            self.ends.append(response.status)
            return response

        app.middlewares.insert(0, watch)
        return app

    async def wait_until(self, condition):
        async def poll():
            while not condition():
                await asyncio.sleep(0.001)
        await asyncio.wait_for(poll(), timeout=30)

    async def test_body_cut_off(self):
        cases = [("web api call", f"{ENTRY}?api=Test.Sim&method=Echo&version=1"),
                 ("test control", "/__sim/script"),
                 ("a handler module's test control", "/__sim/cms/actions")]
        for name, path in cases:
            with self.subTest(name):
                self.started.clear()
                self.ends.clear()
                _, writer = await asyncio.open_connection(self.server.host, self.server.port)
                writer.write(f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                             f"Content-Type: application/json\r\nContent-Length: 200\r\n\r\n"
                             f'{{"fail": '.encode())
                await writer.drain()
                # Closed once the handling waits for the rest of the body.
                await self.wait_until(lambda: self.started)
                writer.close()
                await self.wait_until(lambda: self.ends)
                self.assertEqual(self.ends, [499])
                self.assertNotIn("handler_error", [e["outcome"] for e in self.app["vsim"].log.entries])
        # Still answering.
        resp = await self.client.get("/__sim/health")
        self.assertEqual(resp.status, 200)


class EntryScriptTest(unittest.TestCase):
    SCRIPT = os.path.join(SIM_DIR, "vantory_sim.py")

    def start(self, *args, **kw):
        return subprocess.Popen([sys.executable, self.SCRIPT, *args], stdin=subprocess.PIPE,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)

    def test_bind_other_than_loopback_is_refused(self):
        for address in ("0.0.0.0", "192.168.1.2", "localhost", "::1"):
            with self.subTest(address):
                proc = self.start("--port", "0", "--bind", address)
                out, err = proc.communicate(timeout=60)
                self.assertEqual(proc.returncode, 2)
                self.assertEqual(out, b"")
                self.assertIn(b"127.0.0.1 only", err)

    def test_listening_line_then_stops_when_stdin_closes(self):
        proc = self.start("--port", "0", "--test-mode", "--exit-on-stdin-eof")
        try:
            line = proc.stdout.readline().decode()
            self.assertRegex(line, r"^LISTENING [1-9][0-9]*\n$")
            port = int(line.split()[1])
            import urllib.request
            opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
            with opener.open(f"http://127.0.0.1:{port}/__sim/health", timeout=30) as resp:
                self.assertTrue(json.load(resp)["success"])
            proc.stdin.close()
            self.assertEqual(proc.wait(timeout=60), 0)
            self.assertEqual(proc.stdout.read(), b"")
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            proc.stdout.close()
            proc.stderr.close()

    def test_second_address_shares_the_state(self):
        proc = self.start("--port", "0", "--test-mode", "--exit-on-stdin-eof", "--second-address", "127.0.0.2")
        try:
            port = int(proc.stdout.readline().decode().split()[1])
            self.assertEqual(proc.stdout.readline().decode(), f"LISTENING_SECOND 127.0.0.2 {port}\n")
            import urllib.request
            opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))
            body = json.dumps({"link": {"ifname": "eth4", "status": "connected"}}).encode()
            request = urllib.request.Request(f"http://127.0.0.1:{port}/__sim/network", data=body, method="POST")
            with opener.open(request, timeout=30) as resp:
                self.assertTrue(json.load(resp)["success"])
            with opener.open(f"http://127.0.0.2:{port}/__sim/network", timeout=30) as resp:
                ethernet = json.load(resp)["data"]["ethernet"]
            self.assertEqual(next(r for r in ethernet if r["ifname"] == "eth4")["status"], "connected")
            proc.stdin.close()
            self.assertEqual(proc.wait(timeout=60), 0)
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
            proc.stdout.close()
            proc.stderr.close()

    def test_second_address_other_than_loopback_is_refused(self):
        for address in ("192.168.1.2", "127.0.0.1", "::1", "name"):
            with self.subTest(address):
                proc = self.start("--port", "0", "--second-address", address)
                out, err = proc.communicate(timeout=60)
                self.assertEqual(proc.returncode, 2)
                self.assertEqual(out, b"")
                self.assertIn(b"another loopback address only", err)

    def test_user_settings_other_than_an_object_are_refused(self):
        for document in ("[]", "{", "false"):
            with self.subTest(document):
                proc = self.start("--port", "0", "--user-settings", document)
                out, err = proc.communicate(timeout=60)
                self.assertEqual(proc.returncode, 2)
                self.assertEqual(out, b"")
                self.assertIn(b"--user-settings: a JSON object", err)

    def test_broken_fixture_is_named(self):
        folder = tempfile.mkdtemp()
        try:
            with open(os.path.join(folder, "cameras.json"), "w") as f:
                f.write("{")
            proc = self.start("--port", "0", "--data", folder)
            out, err = proc.communicate(timeout=60)
            self.assertEqual(proc.returncode, 1)
            self.assertEqual(out, b"")
            self.assertIn(b"cameras.json", err)
        finally:
            shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main()


class KeyCacheTest(unittest.TestCase):
    """The encryption key is made once and read back by later simulator starts."""

    def setUp(self):
        from unittest import mock
        from vsim.handlers import webapi_path
        self.module = webapi_path
        self.folder = tempfile.mkdtemp()
        self.path = os.path.join(self.folder, "key.pem")
        # A small key keeps the test fast; the cache does not depend on the size.
        patcher = mock.patch.object(webapi_path, "KEY_BITS", 1024)
        patcher.start()
        self.addCleanup(patcher.stop)
        self.addCleanup(shutil.rmtree, self.folder)

    def modulus(self, key):
        return key.private_numbers().public_numbers.n

    def damaged(self, key, field="d"):
        """The key's PEM with one private value (the exponent, or one of the values the private
        operations use in its place) two off what the others make it."""
        from cryptography.hazmat.backends.openssl.backend import backend
        from cryptography.hazmat.primitives import serialization
        from cryptography.hazmat.primitives.asymmetric import rsa
        n = key.private_numbers()
        values = {name: getattr(n, name) for name in ("p", "q", "d", "dmp1", "dmq1", "iqmp")}
        values[field] += 2
        bad = rsa.RSAPrivateNumbers(values["p"], values["q"], values["d"], values["dmp1"], values["dmq1"],
                                    values["iqmp"], n.public_numbers)
        backend._rsa_skip_check_key = True
        try:
            made = bad.private_key()
        finally:
            backend._rsa_skip_check_key = False
        return made.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                  serialization.NoEncryption())

    def test_second_start_reads_the_first_key(self):
        first = self.module.load_or_make_key(self.path)
        self.assertEqual(os.stat(self.path).st_mode & 0o777, 0o600)
        self.assertEqual(self.modulus(self.module.load_or_make_key(self.path)), self.modulus(first))
        self.assertEqual(os.listdir(self.folder), ["key.pem"])  # no staging file left

    def test_unusable_files_are_replaced(self):
        first = self.module.load_or_make_key(self.path)
        with open(self.path, "rb") as f:
            pem = f.read()
        cases = {
            "readable by others": (pem, 0o644),
            "not a key": (b"-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n", 0o600),
            # The key is read without OpenSSL's own check: a damaged one must still be made anew.
            "exponents that do not match": (self.damaged(first), 0o600),
            "a factor's exponent that does not match": (self.damaged(first, "dmq1"), 0o600),
            "a coefficient that does not match": (self.damaged(first, "iqmp"), 0o600),
        }
        for name, (content, mode) in cases.items():
            with self.subTest(name):
                with open(self.path, "wb") as f:
                    f.write(content)
                os.chmod(self.path, mode)
                key = self.module.load_or_make_key(self.path)
                self.assertNotEqual(self.modulus(key), self.modulus(first))
                self.assertEqual(os.stat(self.path).st_mode & 0o777, 0o600)
                self.assertEqual(self.modulus(self.module.load_or_make_key(self.path)), self.modulus(key))

    def test_key_of_another_size_is_replaced(self):
        self.module.load_or_make_key(self.path)
        self.module.KEY_BITS = 2048
        self.assertEqual(self.module.load_or_make_key(self.path).key_size, 2048)
