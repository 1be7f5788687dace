"""The simulator's users module as the users app's tabs use it: the advanced setting
("GetAdvSettings"/"SetAdvSettings" v2, the member left out, refused values, failures), the
switches of "Enum" (account limit, directory support, a server without accounts or groups,
several pages of generated accounts), group saves refusing a name in use with 419, profiles
added, edited (a name in use refused, letter case ignored) and deleted (built-ins refused), the
reply delay per method, and accounts made here signing in: with their password, with the rights of
the profile they hold (a profile made with the account included), not once disabled, and seeing
only the servers, cameras, I/O modules, doors, speakers, e-maps and layouts their profile's object
lists grant."""

import asyncio
import base64
import json
import os
import sys
import time
from unittest import mock
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp import WSMsgType  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives import padding as sym_padding  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import made_cameras, session, user_privilege, webapi_path  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rsa_seal import seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.UserPrivilege"


def login_bundle(account, password):
    """The sign-in's encrypted member as the client makes it: the pass phrase under the server's
    key, the form with the account, the password and the client's time under the phrase."""
    phrase = b"phrase-of-this-sign-in"
    salt = b"87654321"
    key, iv = session._evp_bytes_to_key(phrase, salt)
    form = urlencode({"account": account, "passwd": password, webapi_path.CIPHER_TOKEN: int(time.time())})
    padder = sym_padding.PKCS7(128).padder()
    data = padder.update(form.encode()) + padder.finalize()
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    blob = b"Salted__" + salt + encryptor.update(data) + encryptor.finalize()
    rsa = webapi_path._PRIVATE_KEY.public_key().encrypt(phrase, padding.PKCS1v15())
    return json.dumps({"rsa": base64.b64encode(rsa).decode(), "aes": base64.b64encode(blob).decode()})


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

    async def mutate(self, method, secrets, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data[webapi_path.CIPHER_KEY] = seal(secrets)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=2",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def sign_in(self, account, password):
        """The session id of a sign-in, or the error code."""
        query = urlencode({"api": "BORV.API.Auth", "method": "Login", "version": 6,
                           webapi_path.CIPHER_KEY: login_bundle(account, password)})
        reply = await (await self.client.get(f"/webapi/auth.cgi?{query}")).json()
        return reply["data"]["sid"] if reply["success"] else reply["error"]["code"]

    async def rights(self, sid):
        """(userPriv, INA_OPER) of a session."""
        info = await (await self.client.get(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Info&method=GetInfo&version=1",
                                            cookies={"id": sid})).json()
        resp = await self.client.get(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Preload&method=GetSession&version=1",
                                     cookies={"id": sid})
        text = await resp.text()
        values = json.loads(text.split("BORV.BQX.Session = ", 1)[1].split(";\n", 1)[0])
        return info["data"]["userPriv"], values["INA_OPER"]

    async def test_the_storage_servers_accounts_hold_every_local_account_and_group(self):
        async def storage(api, member):
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method=list&version=1",
                                          data={"type": json.dumps("local"), "offset": "0", "limit": "-1"},
                                          cookies={"id": self.sid})
            return [one["name"] for one in (await resp.json())["data"][member]]

        async def local(member, key):
            return [r[key] for r in (await self.call("Enum"))["data"][member] if r["authType"] == 1]

        reply = await self.mutate("CreateUser", {"userPwd": "Gate-pass-1", "userConfirmPwd": "Gate-pass-1"},
                                  privProfileId=2, userName="gatekeeper", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        self.assertTrue((await self.call("SaveGroup", id=-1, groupName="Yard crew", groupDesc=""))["success"])
        night = next(g for g in (await self.call("Enum"))["data"]["Group"] if g["name"] == "night-shift")
        self.assertTrue((await self.call("SaveGroup", id=night["id"], groupName="Night crew", groupDesc=""))["success"])
        for what, listed, held in (
                ("users", await storage("BORV.Core.User", "users"), await local("Account", "user")),
                ("groups", await storage("BORV.Core.Group", "groups"), await local("Group", "name"))):
            with self.subTest(what):
                self.assertGreater(len(held), 4)
                self.assertEqual([n for n in listed if n in held], held)
        self.assertIn("gatekeeper", await storage("BORV.Core.User", "users"))
        groups = await storage("BORV.Core.Group", "groups")
        self.assertEqual(("Yard crew" in groups, "Night crew" in groups, "night-shift" in groups), (True, True, False))
        # The storage server's own accounts that are no account of the users app stay listed.
        self.assertIn("guest", await storage("BORV.Core.User", "users"))

    async def test_accounts_made_here_sign_in_with_their_profiles_rights(self):
        def section(entries):
            return json.dumps({"data": entries})
        # A new profile made with the account: a spectator that may not edit cameras (17).
        opers = [{"objId": 17, "type": -1, "groupId": 0, "access": False},
                 {"objId": 2, "type": -1, "groupId": 7, "access": True}]
        reply = await self.mutate("CreateUser", {"userPwd": "Desk-pass-1", "userConfirmPwd": "Desk-pass-1"},
                                  privProfileId=-1, name="Front desk", privilege=2, desc="", editPrivContent=False,
                                  authPrivOper=section(opers), userName="desk", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        data = (await self.call("Enum"))["data"]
        profile = next(p for p in data["ProfList"] if p["name"] == "Front desk")
        account = next(a for a in data["Account"] if a["user"] == "desk")
        self.assertEqual(account["privProfileId"], profile["id"])
        self.assertEqual(profile["authPrivOper"], opers)
        # A second account under a new profile of a name in use: refused, nothing made.
        reply = await self.mutate("CreateUser", {"userPwd": "x-pass-1", "userConfirmPwd": "x-pass-1"},
                                  privProfileId=-1, name="front DESK", privilege=1, desc="", userName="desk2")
        self.assertEqual(reply["error"]["code"], 419)
        self.assertNotIn("desk2", [a["user"] for a in (await self.call("Enum"))["data"]["Account"]])
        # The account signs in with its password only, with its profile's class and operations.
        self.assertEqual(await self.sign_in("desk", "wrong"), 400)
        sid = await self.sign_in("desk", "Desk-pass-1")
        self.assertIsInstance(sid, str)
        priv, opers_text = await self.rights(sid)
        self.assertEqual(priv, 4)
        spectator = self.app["vsim"].state["stores"]["privileges"]["4"]
        self.assertEqual(opers_text[17], "1")
        self.assertEqual(opers_text[2], "0")
        self.assertEqual(opers_text[3:17], spectator[3:17])
        # Given a manager profile: the next session is a manager's.
        reply = await self.call("EditPrivilege", isGroup=False, id=str(account["id"]), privProfileId=4)
        self.assertTrue(reply["success"], reply)
        priv, _ = await self.rights(await self.sign_in("desk", "Desk-pass-1"))
        self.assertEqual(priv, 2)
        # A new password, a new name: the sign-in follows; disabled, it does not sign in.
        reply = await self.mutate("EditUser", {"userPwd": "Desk-pass-2", "userConfirmPwd": "Desk-pass-2"},
                                  editInfo=True, id=account["id"], userName="desk", newName="frontdesk",
                                  oriDisplayLang="enu", displayLang="enu")
        self.assertTrue(reply["success"], reply)
        self.assertEqual(await self.sign_in("desk", "Desk-pass-2"), 400)
        self.assertIsInstance(await self.sign_in("frontdesk", "Desk-pass-2"), str)
        self.assertTrue((await self.call("Disable", users="frontdesk"))["success"])
        self.assertEqual(await self.sign_in("frontdesk", "Desk-pass-2"), 401)
        self.assertEqual(await self.sign_in("frontdesk", "wrong"), 400)

    async def test_account_names_are_unique(self):
        # An account named as another one, letter case ignored, is refused with 419 whether made
        # or renamed; nothing changes. Its own name in another case is no other account's.
        made = await self.mutate("CreateUser", {"userPwd": "Gate-pass-1", "userConfirmPwd": "Gate-pass-1"},
                                 privProfileId=1, userName="gate", displayLang="enu", userDesc="")
        self.assertTrue(made["success"], made)
        reply = await self.mutate("CreateUser", {"userPwd": "Gate-pass-2", "userConfirmPwd": "Gate-pass-2"},
                                  privProfileId=1, userName="GATE", displayLang="enu", userDesc="")
        self.assertEqual(reply["error"]["code"], 419)
        accounts = (await self.call("Enum"))["data"]["Account"]
        self.assertEqual([a["user"] for a in accounts if a["user"].casefold() == "gate"], ["gate"])
        other = next(a for a in accounts if a["user"] not in ("gate", "admin"))
        reply = await self.mutate("EditUser", {"userPwd": "1", "userConfirmPwd": "2"}, editInfo=True,
                                  id=other["id"], userName=other["user"], newName="Gate",
                                  oriDisplayLang="enu", displayLang="enu")
        self.assertEqual(reply["error"]["code"], 419)
        names = [a["user"] for a in (await self.call("Enum"))["data"]["Account"]]
        self.assertIn(other["user"], names)
        self.assertEqual(names.count("gate") + names.count("Gate"), 1)
        gate = next(a for a in accounts if a["user"] == "gate")
        reply = await self.mutate("EditUser", {"userPwd": "1", "userConfirmPwd": "2"}, editInfo=True,
                                  id=gate["id"], userName="gate", newName="Gate", oriDisplayLang="enu",
                                  displayLang="enu")
        self.assertTrue(reply["success"], reply)

    async def session_answers(self, sid):
        """Whether a session's calls are answered (False: refused as a session that ended)."""
        resp = await self.client.get(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Info&method=GetInfo&version=1",
                                     cookies={"id": sid})
        reply = await resp.json()
        if not reply["success"]:
            self.assertEqual(reply["error"]["code"], 106)
        return reply["success"]

    async def test_a_change_in_the_users_app_holds_for_the_sign_in_of_every_account(self):
        # (account, its password, the change, then: its sign-in, its open session and push
        # socket still served, and a sign-in with the new password where the change sets one)
        cases = [
            ("no-camera-edit", "no-camera-edit-pass", ("Disable", {"users": "no-camera-edit"}), 401, False),
            ("no-task-edit", "no-task-edit-pass", ("DeleteUser", {"users": "no-task-edit", "mode": 1}), 400, False),
            ("made", "Made-pass-1", ("Disable", {"users": "made"}), 401, False),
            ("made", "Made-pass-1", ("DeleteUser", {"users": "made", "mode": 2}), 400, False),
            ("no-download", "no-download-pass", ("EditUser", {"userName": "no-download", "secrets": "Download-pass-2"}),
             400, True),
        ]
        for account, password, (method, params), signs_in, served in cases:
            with self.subTest(account=account, method=method):
                await self.client.post("/__sim/reset", data="{}")
                self.sid = (await (await self.client.post("/__sim/stores/signin",
                                                          data=json.dumps({"account": "admin"}))).json())["data"]["sid"]
                if account == "made":
                    reply = await self.mutate("CreateUser", {"userPwd": password, "userConfirmPwd": password},
                                              privProfileId=2, userName="made", displayLang="enu", userDesc="")
                    self.assertTrue(reply["success"], reply)
                sid = await self.sign_in(account, password)
                self.assertIsInstance(sid, str)
                ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={sid}"})
                params = dict(params)
                new_password = params.pop("secrets", None)
                if new_password:
                    reply = await self.mutate(method, {"userPwd": new_password, "userConfirmPwd": new_password},
                                              editInfo=True, oriDisplayLang="enu", displayLang="enu", **params)
                else:
                    reply = await self.call(method, **params)
                self.assertTrue(reply["success"], reply)
                self.assertEqual(await self.sign_in(account, password), signs_in)
                self.assertEqual(await self.session_answers(sid), served)
                if new_password:
                    self.assertIsInstance(await self.sign_in(account, new_password), str)
                # The push: "userUpdate", then the socket closes with the session (or stays).
                self.assertEqual(json.loads((await ws.receive(timeout=5)).data), {"userUpdate": True})
                if served:
                    self.assertFalse(ws.closed)
                else:
                    msg = await ws.receive(timeout=5)
                    self.assertEqual((msg.type, msg.data), (WSMsgType.CLOSE, 1000))
                await ws.close()

    async def test_only_an_administrator_changes_accounts(self):
        admin = self.sid
        changes = [("CreateUser", {"userPwd": "Made-pass-1", "userConfirmPwd": "Made-pass-1"},
                    {"privProfileId": 2, "userName": "made", "displayLang": "enu", "userDesc": ""}),
                   ("Disable", {}, {"users": "no-download"}),
                   ("SaveGroup", {}, {"id": -1, "groupName": "Yard crew", "groupDesc": ""})]
        for account in ("no-camera-edit", "viewer"):
            self.sid = (await (await self.client.post("/__sim/stores/signin", data=json.dumps(
                {"account": account}))).json())["data"]["sid"]
            for method, secrets, params in changes:
                with self.subTest(account=account, method=method):
                    self.assertEqual(await self.mutate(method, secrets, **params),
                                     {"success": False, "error": {"code": 105}})
        self.sid = admin
        data = (await self.call("Enum"))["data"]
        self.assertNotIn("made", [a["user"] for a in data["Account"]])
        self.assertNotIn("Yard crew", [g["name"] for g in data["Group"]])
        self.assertIsInstance(await self.sign_in("no-download", "no-download-pass"), str)

    async def test_an_account_enabled_again_signs_in_again(self):
        for account, password in (("no-camera-edit", "no-camera-edit-pass"), ("made", "Made-pass-1")):
            with self.subTest(account):
                if account == "made":
                    reply = await self.mutate("CreateUser", {"userPwd": password, "userConfirmPwd": password},
                                              privProfileId=2, userName="made", displayLang="enu", userDesc="")
                    self.assertTrue(reply["success"], reply)
                self.assertTrue((await self.call("Disable", users=account))["success"])
                self.assertEqual(await self.sign_in(account, password), 401)
                self.assertTrue((await self.call("Enable", users=account))["success"])
                self.assertTrue(await self.session_answers(await self.sign_in(account, password)))

    async def test_what_an_account_made_here_saved_outlasts_changes_of_the_users_app(self):
        reply = await self.mutate("CreateUser", {"userPwd": "Made-pass-1", "userConfirmPwd": "Made-pass-1"},
                                  privProfileId=2, userName="made", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        sid = await self.sign_in("made", "Made-pass-1")
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.PersonalSettings.Image&method=Save&version=1",
            data={"clientType": "7", "data": json.dumps({"taskbar": {"autoHide": True}})}, cookies={"id": sid})
        self.assertTrue((await resp.json())["success"])
        # Another account made, a profile given: the account's own record stays as it was.
        reply = await self.mutate("CreateUser", {"userPwd": "Other-pass-1", "userConfirmPwd": "Other-pass-1"},
                                  privProfileId=2, userName="other", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        made = next(a for a in (await self.call("Enum"))["data"]["Account"] if a["user"] == "made")
        self.assertTrue((await self.call("EditPrivilege", isGroup=False, id=str(made["id"]), privProfileId=4))["success"])
        self.assertTrue(await self.session_answers(sid))
        resp = await self.client.post("/__sim/personal/settings", data=json.dumps({"account": "made"}))
        self.assertEqual((await resp.json())["data"], {"taskbar": {"autoHide": True}})

    async def listed(self, sid, api, method, version, key, **params):
        """(owner, id) of every record a session's list call answers under data[key]."""
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": sid})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        records = reply["data"][key]
        self.assertEqual(reply["data"]["total"], len(records))
        return [(r.get("ownerCrvId", r.get("owner_crv_id", 0)), r["id"]) for r in records]

    async def objects(self, sid):
        """What a session's lists hold: the live view's cameras, the camera app's, the plain
        camera list's and the I/O modules."""
        return (await self.listed(sid, "BORV.Vantory.Camera", "List", 8, "cameras", blIncludeIdsHash=True),
                await self.listed(sid, "BORV.Vantory.Camera", "List", 8, "cameras", blFromCamList=True),
                await self.listed(sid, "BORV.Vantory.Camera", "List", 1, "cameras"),
                await self.listed(sid, "BORV.Vantory.IOModule", "Enum", 1, "modules"))

    async def test_accounts_made_here_see_their_profiles_objects(self):
        everything = await self.objects(self.sid)
        self.assertIn((3, 22), everything[3])
        self.assertTrue(any(owner == 3 for owner, _ in everything[0]))
        # "Operators" grants camera 1 of the host and no I/O module.
        reply = await self.mutate("CreateUser", {"userPwd": "Yard-pass-1", "userConfirmPwd": "Yard-pass-1"},
                                  privProfileId=3, userName="yard", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        sid = await self.sign_in("yard", "Yard-pass-1")
        self.assertEqual(await self.objects(sid), ([(0, 1)], [(0, 1)], [(0, 1)], []))
        # A profile granting every camera of server 3 (live view) and its module 22; an entry
        # without a grant, or of another type, grants nothing.
        cams = [{"objId": 0, "type": 2, "groupId": 3, "liveview": True},
                {"objId": 2, "type": 0, "groupId": 0, "liveview": False, "playback": False},
                {"objId": 3, "type": 0, "groupId": 0, "liveview": "yes"}]
        ios = [{"objId": 22, "type": 7, "groupId": 3, "access": True},
               {"objId": 21, "type": 7, "groupId": 0, "access": False}]
        reply = await self.call("EditPrivilege", name="Dock crew", privilege=2, desc="",
                                authCamList=json.dumps({"data": cams}), authIOList=json.dumps({"data": ios}))
        self.assertTrue(reply["success"], reply)
        profile = next(p for p in (await self.call("Enum"))["data"]["ProfList"] if p["name"] == "Dock crew")
        account = next(a for a in (await self.call("Enum"))["data"]["Account"] if a["user"] == "yard")
        reply = await self.call("EditPrivilege", isGroup=False, id=str(account["id"]), privProfileId=profile["id"])
        self.assertTrue(reply["success"], reply)
        live, app, plain, modules = await self.objects(sid)
        self.assertEqual(live, [c for c in everything[0] if c[0] == 3])
        self.assertEqual(app, [c for c in everything[1] if c[0] == 3])
        self.assertTrue(live and app)
        self.assertEqual((plain, modules), ([], [(3, 22)]))
        # The administrator still sees everything.
        self.assertEqual(await self.objects(self.sid), everything)

    async def rest(self, sid):
        """What a session's other lists hold: the servers of its stores, the doors of the host and
        of server 3, the speakers, the speaker groups, the e-maps (list and preload) and the live
        view's and timeline's layouts; ids only."""
        async def post(api, method, version, **params):
            data = {k: json.dumps(v) for k, v in params.items()}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                          data=data, cookies={"id": sid})
            return await resp.json()
        uid = self.app["vsim"].state.session_user(sid)["uid"]
        servers = (await post("BORV.Vantory.CMS.SlavecrvList", "Load", 1, UserId=uid))["data"]["slavecrv"]
        doors = (await post("BORV.Vantory.AxisAcsCtrler", "ListDoor", 1))["data"]
        redirected = await post("BORV.Vantory.CMS", "Redirect", 1, crvId=3,
                                webAPI={"api": "BORV.Vantory.AxisAcsCtrler", "method": "ListDoor", "version": 1})
        speakers = (await post("BORV.Vantory.IPSpeaker", "Enum", 1))["data"]["ipSpeakers"]
        groups = (await post("BORV.Vantory.IPSpeaker.Group", "Enum", 1))["data"]["ipSpeakerGrps"]
        emaps = (await post("BORV.Vantory.Emap", "List", 1))["data"]
        preload = (await post("BORV.Vantory.Preload", "GblStorePreload", 1))["data"]["emapData"]
        self.assertEqual(preload, emaps)
        layouts = [[r["id"] for r in (await post("BORV.Vantory.Layout", "List", 1, appType=t))["data"]["layout"]]
                   for t in (0, 1)]
        ids = lambda records: [r["id"] for r in records]  # noqa: E731
        return {"servers": ids(servers), "doors": ids(doors),
                "server 3 doors": ids(redirected["data"]) if redirected["success"] else redirected["error"]["code"],
                "speakers": ids(speakers), "speaker groups": ids(groups), "emaps": ids(emaps["emap"]),
                "emap total": emaps["total"], "layouts": layouts[0], "timeline layouts": layouts[1]}

    async def devices(self, sid):
        """The doors (host and server 3), speakers, speaker groups and e-maps a session's device
        lists hold, as sorted (server, id, name)."""
        async def post(api, method, version, **params):
            data = {k: json.dumps(v) for k, v in params.items()}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                          data=data, cookies={"id": sid})
            return (await resp.json())["data"]
        doors = [(0, d["id"], d["name"]) for d in await post("BORV.Vantory.AxisAcsCtrler", "ListDoor", 1)]
        doors += [(3, d["id"], d["name"]) for d in await post(
            "BORV.Vantory.CMS", "Redirect", 1, crvId=3,
            webAPI={"api": "BORV.Vantory.AxisAcsCtrler", "method": "ListDoor", "version": 1})]
        speakers = [(r.get("ownerCrvId", 0), r["id"], r["name"])
                    for r in (await post("BORV.Vantory.IPSpeaker", "Enum", 1))["ipSpeakers"]]
        groups = [(0, r["id"], r["name"])
                  for r in (await post("BORV.Vantory.IPSpeaker.Group", "Enum", 1))["ipSpeakerGrps"]]
        emaps = [(0, r["id"], r["name"]) for r in (await post("BORV.Vantory.Emap", "List", 1))["emap"]]
        return {"doors": sorted(doors), "speakers": sorted(speakers), "speaker groups": sorted(groups),
                "emaps": sorted(emaps)}

    @staticmethod
    def profile_devices(profile, granted=None):
        """A profile's single doors, speakers, speaker groups and e-maps as sorted (server, id,
        name); with granted, only those whose flag granted is true."""
        def of(key, kind):
            return sorted((e["groupId"], e["objId"], e["name"]) for e in profile[key]
                          if e["type"] == kind and (granted is None or e.get(granted) is True))
        return {"doors": of("authDoorList", 11), "speakers": of("authIPSpeakerList", 15),
                "speaker groups": of("authIPSpeakerList", 16), "emaps": of("authEmapList", 3)}

    async def test_profiles_name_the_listed_doors_speakers_and_emaps(self):
        listed = await self.devices(self.sid)
        self.assertEqual(listed["doors"], [(0, 101, "Front door"), (0, 102, "Back door"), (0, 103, "Store room"),
                                           (3, 7, "Dock door")])
        self.assertEqual(listed["emaps"], [(0, 1, "Site"), (0, 2, "Hall"), (0, 3, "Annex")])
        profiles = (await self.call("Enum"))["data"]["ProfList"]
        # Every profile offers the devices the lists serve, under their ids and names.
        for profile in profiles:
            with self.subTest(profile=profile["name"]):
                self.assertEqual(self.profile_devices(profile), listed)
        # With the grants its stored entries hold: the manager holds the front door and the dock
        # door, the hall speaker, the yard speaker and the group, and e-map 1; nothing else.
        manager = next(p for p in profiles if p["id"] == 1)
        self.assertEqual(self.profile_devices(manager, "access"), {
            "doors": [], "speakers": [(0, 41, "Hall speaker"), (5, 42, "Yard speaker")],
            "speaker groups": [(0, 51, "All halls")], "emaps": [(0, 1, "Site")]})
        self.assertEqual(self.profile_devices(manager, "authorize")["doors"],
                         [(0, 101, "Front door"), (3, 7, "Dock door")])
        # A profile made here granting the store room and e-map "Hall" (and a door that is not
        # there): it offers every device, grants just those two, and its account sees just them.
        lists = {"authDoorList": [{"objId": 103, "type": 11, "groupId": 0, "authorize": True},
                                  {"objId": 99, "type": 11, "groupId": 0, "authorize": True}],
                 "authEmapList": [{"objId": 2, "type": 3, "groupId": 0, "access": True}]}
        reply = await self.call("EditPrivilege", name="Store desk", privilege=2, desc="",
                                **{key: json.dumps({"data": entries}) for key, entries in lists.items()})
        self.assertTrue(reply["success"], reply)
        made = next(p for p in (await self.call("Enum"))["data"]["ProfList"] if p["name"] == "Store desk")
        self.assertEqual(self.profile_devices(made), listed)
        self.assertEqual(self.profile_devices(made, "authorize")["doors"], [(0, 103, "Store room")])
        self.assertEqual(self.profile_devices(made, "access")["emaps"], [(0, 2, "Hall")])
        reply = await self.mutate("CreateUser", {"userPwd": "Store-desk-1", "userConfirmPwd": "Store-desk-1"},
                                  privProfileId=made["id"], userName="storedesk", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        seen = await self.devices(await self.sign_in("storedesk", "Store-desk-1"))
        self.assertEqual((seen["doors"], seen["emaps"]), ([(0, 103, "Store room")], [(0, 2, "Hall")]))

    async def test_accounts_made_here_see_their_profiles_servers_doors_speakers_emaps_layouts(self):
        everything = await self.rest(self.sid)
        self.assertEqual(everything["servers"][:2], [3, 5])
        self.assertEqual((everything["doors"], everything["server 3 doors"]), ([101, 102, 103], [7]))
        self.assertEqual((everything["speakers"], everything["speaker groups"]), ([41, 42], [51]))
        self.assertEqual((everything["emaps"], everything["emap total"]), ([1, 2, 3], 3))
        self.assertEqual((everything["layouts"], everything["timeline layouts"]), ([1, 2, 3], [11]))
        # A profile granting server 3 (not 5), door 102 of the host and every door of server 3,
        # the host's speaker 41 and no group, e-map 2, layout 1 of the live view and every
        # timeline layout; entries without a grant, of another type or with a value of another
        # type grant nothing.
        lists = {
            "authServerList": [{"objId": 0, "type": 10, "access": False}, {"objId": 3, "type": 9, "access": True},
                               {"objId": 5, "type": 9, "access": "yes"}],
            "authDoorList": [{"objId": 102, "type": 11, "groupId": 0, "authorize": True},
                             {"objId": 101, "type": 11, "groupId": 0, "authorize": False, "manualLock": True},
                             {"objId": 0, "type": 12, "groupId": 3, "authorize": True}],
            "authIPSpeakerList": [{"objId": 41, "type": 15, "groupId": 0, "access": True},
                                  {"objId": 51, "type": 16, "groupId": 0, "access": False},
                                  {"objId": 0, "type": 17, "groupId": 5, "access": False}],
            "authEmapList": [{"objId": 2, "type": 3, "groupId": 0, "edit": False, "access": True},
                             {"objId": 1, "type": 3, "groupId": 0, "edit": True, "access": False}],
            "authLayoutList": [{"objId": 1, "type": 4, "groupId": 0, "access": True},
                               {"objId": 0, "type": 6, "groupId": 1, "access": True},
                               {"objId": 2, "type": 6, "groupId": "0", "access": True}],
        }
        reply = await self.call("EditPrivilege", name="Dock watch", privilege=2, desc="",
                                **{key: json.dumps({"data": entries}) for key, entries in lists.items()})
        self.assertTrue(reply["success"], reply)
        profile = next(p for p in (await self.call("Enum"))["data"]["ProfList"] if p["name"] == "Dock watch")
        reply = await self.mutate("CreateUser", {"userPwd": "Dock-watch-1", "userConfirmPwd": "Dock-watch-1"},
                                  privProfileId=profile["id"], userName="dockwatch", displayLang="enu", userDesc="")
        self.assertTrue(reply["success"], reply)
        sid = await self.sign_in("dockwatch", "Dock-watch-1")
        self.assertEqual(await self.rest(sid), {
            "servers": [3], "doors": [102], "server 3 doors": [7], "speakers": [41], "speaker groups": [],
            "emaps": [2], "emap total": 1, "layouts": [1], "timeline layouts": [11]})
        # Server 3 taken away: its lists are refused as the host refuses a server the account may
        # not reach.
        lists["authServerList"] = [{"objId": 5, "type": 9, "access": True}]
        reply = await self.call("EditPrivilege", privProfileId=profile["id"], editPrivContent=True, name="Dock watch",
                                privilege=2, desc="", authServerList=json.dumps({"data": lists["authServerList"]}))
        self.assertTrue(reply["success"], reply)
        sid = await self.sign_in("dockwatch", "Dock-watch-1")
        seen = await self.rest(sid)
        self.assertEqual((seen["servers"], seen["server 3 doors"]), ([5], 105))
        # In the live view's layout set the automatic layout (id 0) stays beside the granted one.
        resp = await self.client.post("/__sim/layouts/liveview", data="{}")
        self.assertEqual(resp.status, 200)
        everything = await self.rest(self.sid)
        self.assertIn(0, everything["layouts"])
        self.assertGreater(len(everything["layouts"]), 2)
        self.assertEqual((await self.rest(sid))["layouts"], [0])
        # The administrator still sees everything.
        self.assertEqual(await self.rest(self.sid), everything)

    async def test_snapshot_operations_in_their_own_groups(self):
        # Taking snapshots in Live View (1) and in playback (9) read alike: they sit in the Live
        # View (6) and Recording (7) groups, never twice in one.
        for profile in (await self.call("Enum"))["data"]["ProfList"]:
            groups = {e["objId"]: e["groupId"] for e in profile["authPrivOper"] if e.get("type") == -1}
            with self.subTest(profile=profile["name"]):
                if 1 in groups:
                    self.assertEqual(groups[1], 6)
                if 9 in groups:
                    self.assertEqual(groups[9], 7)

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

    async def test_enum_follows_each_change_of_what_it_lists(self):
        """The reply's large parts are kept written until they change: each change shows in the
        next reply, alike asked alone and inside a compound request."""
        async def enum():
            alone = (await self.call("Enum"))["data"]
            calls = [{"api": API, "method": "Enum", "version": 2, "start": 0, "limit": -1, "enumMode": 0,
                      "status": "1,2,3,4", "privilege": 4}]
            data = {"compound": json.dumps(calls), "mode": json.dumps("parallel"),
                    "stop_when_error": json.dumps(False)}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Entry.Request&method=request&version=1",
                                          data=data, cookies={"id": self.sid})
            self.assertEqual((await resp.json())["data"]["result"],
                             [{"api": API, "method": "Enum", "version": 2, "success": True, "data": alone}])
            return alone

        def cameras(profile):
            """The host's cameras a profile lists, by id: the fixture's and the made ones."""
            return {e["objId"]: e.get("name") for e in profile["authCamList"]
                    if e.get("type") == 0 and e.get("groupId", 0) == 0}

        def made(profile):
            return sorted(i for i in cameras(profile) if i > made_cameras.FIRST_ID)

        resp = await self.client.post("/__sim/size", data=json.dumps({"records": 30}))
        self.assertEqual(resp.status, 200)
        await self.client.post("/__sim/ipspeaker", data=json.dumps({"generate": 12}))
        before = await enum()
        self.assertEqual(len([a for a in before["Account"] if a["user"].startswith("user")]), 30)
        for profile in before["ProfList"]:
            self.assertEqual(made(profile), list(range(made_cameras.FIRST_ID + 1, made_cameras.FIRST_ID + 31)))
            self.assertEqual(len([e for e in profile["authIPSpeakerList"] if e["type"] == 15]), 12)
        # Cameras renamed, one that profiles hold entries for and one that none does: every
        # profile lists them under their new names.
        for cam_id, name in ((1, "Dock"), (13, "Workshop")):
            resp = await self.client.post("/__sim/camlist/change",
                                          data=json.dumps({"update": {"id": cam_id, "name": name}}))
            self.assertEqual(resp.status, 200)
        after = await enum()
        for profile in after["ProfList"]:
            self.assertEqual((cameras(profile)[1], cameras(profile)[13]), ("Dock", "Workshop"))
        # A profile renamed: the generated accounts that hold it name it.
        operators = next(p for p in after["ProfList"] if p["id"] == 3)
        reply = await self.call("EditPrivilege", privProfileId=3, name="Shift operators",
                                privilege=operators["privilege"], desc="", editPrivContent=True)
        self.assertTrue(reply["success"], reply)
        after = await enum()
        held = [a for a in after["Account"] if a["user"].startswith("user") and a["privProfileId"] == 3]
        self.assertEqual(len(held), 15)
        self.assertEqual({a["privProfileName"] for a in held}, {"Shift operators"})
        # More accounts, cameras and speakers: every list follows.
        await self.client.post("/__sim/size", data=json.dumps({"records": 40}))
        await self.client.post("/__sim/ipspeaker", data=json.dumps({"generate": 5}))
        after = await enum()
        self.assertEqual(len(after["Account"]), len(before["Account"]) + 10)
        self.assertEqual(sum(after["catogInfo"][k] for k in ("managerCnt", "spectatorCnt")), len(after["Account"]))
        for profile in after["ProfList"]:
            self.assertEqual(len(made(profile)), 40)
            self.assertEqual(len([e for e in profile["authIPSpeakerList"] if e["type"] == 15]), 5)

    async def test_enum_reply_kept_while_only_reading_calls_come(self):
        """The whole reply is made once and sent again byte for byte while only calls that read
        come between two; any other call, or a control, has it made anew, with the change."""
        made = []
        make = user_privilege._enum_written

        def counted(*args):
            made.append(True)
            return make(*args)

        async def body():
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=Enum&version=2", data={},
                                          cookies={"id": self.sid})
            return await resp.read()

        async def post(api, method, version, **params):
            data = {k: json.dumps(v) for k, v in params.items()}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                          data=data, cookies={"id": self.sid})
            self.assertEqual(resp.status, 200)

        cases = (
            # name, the request between two replies, made anew, a text the second reply holds
            ("the same call", lambda: body(), False, None),
            ("the storage server's users", lambda: post("BORV.Core.User", "list", 1), False, None),
            ("the storage server's groups", lambda: post("BORV.Core.Group", "list", 1), False, None),
            ("a photo", lambda: post("BORV.Vantory.PersonalSettings.Photo", "Load", 1, filename="admin.png"),
             False, None),
            ("a setting saved", lambda: post(API, "SetAdvSettings", 2, privUnionType=1), True, None),
            ("a profile renamed", lambda: post(API, "EditPrivilege", 2, privProfileId=3, name="Night crew",
                                               privilege=2, desc="", editPrivContent=False), True, b'"Night crew"'),
            ("a camera renamed by a control",
             lambda: self.client.post("/__sim/camlist/change", data=json.dumps({"update": {"id": 13, "name": "Inner Court"}})),
             True, b'"Inner Court"'),
        )
        await self.client.post("/__sim/size", data=json.dumps({"records": 30}))
        with mock.patch.object(user_privilege, "_enum_written", counted):
            before = await body()
            for name, between, anew, shown in cases:
                with self.subTest(name):
                    count = len(made)
                    await between()
                    after = await body()
                    self.assertEqual(len(made) - count, 1 if anew else 0)
                    if not anew:
                        self.assertEqual(after, before)
                    if shown:
                        self.assertTrue(shown in after and shown not in before, shown)
                    self.assertEqual(after, json.dumps(json.loads(after), separators=(",", ":"),
                                                       ensure_ascii=False).encode())
                    before = after

    async def test_storage_lists_kept_while_only_reading_calls_come(self):
        """The storage server's user and group lists are made once and sent again byte for byte
        while only calls that read come between two; any other call, or a control, has them made
        anew, and the change shows in the next answer."""
        made = []
        make = user_privilege._local_list_written

        def counted(*args):
            made.append(True)
            return make(*args)

        async def body(api):
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method=list&version=1",
                                          data={"type": json.dumps("local"), "offset": "0", "limit": "-1"},
                                          cookies={"id": self.sid})
            self.assertEqual(resp.status, 200)
            return await resp.read()

        async def gatekeeper():
            reply = await self.mutate("CreateUser", {"userPwd": "Gate-pass-1", "userConfirmPwd": "Gate-pass-1"},
                                      privProfileId=2, userName="gatekeeper", displayLang="enu", userDesc="")
            self.assertTrue(reply["success"], reply)

        async def night_crew():
            night = next(g for g in (await self.call("Enum"))["data"]["Group"] if g["name"] == "night-shift")
            self.assertTrue((await self.call("SaveGroup", id=night["id"], groupName="Night crew",
                                             groupDesc=""))["success"])

        async def fewer_made():
            await self.client.post("/__sim/size", data=json.dumps({"records": 2}))

        users, groups = "BORV.Core.User", "BORV.Core.Group"
        cases = (
            # name, the list, the request between two answers, made anew, a text only the second
            # holds, a text only the first holds
            ("users, the same call", users, lambda: body(users), False, None, None),
            ("users, the accounts listed", users, lambda: self.call("Enum"), False, None, None),
            ("groups, the same call", groups, lambda: body(groups), False, None, None),
            ("groups, a group renamed", groups, night_crew, True, b'"Night crew"', b'"night-shift"'),
            ("users, an account made", users, gatekeeper, True, b'"gatekeeper"', None),
            ("users, fewer accounts made by a control", users, fewer_made, True, None, b'"user00003"'),
        )
        await self.client.post("/__sim/size", data=json.dumps({"records": 30}))
        with mock.patch.object(user_privilege, "_local_list_written", counted):
            before = {users: await body(users), groups: await body(groups)}
            for name, api, between, anew, shown, gone in cases:
                with self.subTest(name):
                    count = len(made)
                    await between()
                    after = await body(api)
                    self.assertEqual(len(made) - count, 1 if anew else 0)
                    if not anew:
                        self.assertEqual(after, before[api])
                    if shown:
                        self.assertTrue(shown in after and shown not in before[api], shown)
                    if gone:
                        self.assertTrue(gone in before[api] and gone not in after, gone)
                    self.assertEqual(after, json.dumps(json.loads(after), separators=(",", ":"),
                                                       ensure_ascii=False).encode())
                    before[api] = after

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
