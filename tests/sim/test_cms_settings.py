"""Unit tests of the simulator's central-management settings: the failover policy's validation,
the add and edit calls' per-address answers and secrets, and the LAN search's batches."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")


def form(**values):
    return {k: json.dumps(v, separators=(",", ":")) for k, v in values.items()}


class CmsSettingsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def call(self, api, method, **params):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=form(**params), cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def test_failover_policy_saved_only_with_its_types(self):
        api = "BORV.Vantory.CMS.Failover"
        loaded = (await self.call(api, "LoadSetting"))["data"]
        self.assertEqual(loaded["disconTm"], 300)
        cases = [("as loaded", {}, True),
                 ("minutes in seconds", {"disconTm": 3600}, True),
                 ("not whole minutes", {"disconTm": 90}, False),
                 ("beyond an hour", {"disconTm": 3660}, False),
                 ("a text", {"disconTm": "600"}, False),
                 ("unknown condition", {"storageErrCond": 2}, False),
                 ("flag of another type", {"synRecording": 1}, False)]
        for name, change, ok in cases:
            with self.subTest(name):
                reply = await self.call(api, "SaveSetting", **dict(loaded, **change))
                self.assertEqual(reply["success"], ok)
                if not ok:
                    self.assertEqual(reply["error"]["code"], 120)

    async def test_wizard_answers_per_address_and_never_sends_a_password(self):
        api = "BORV.Vantory.CMS.SlavecrvWizard"
        loaded = (await self.call(api, "Load", crvId=3))["data"]
        self.assertEqual(loaded["slavecrvIP"], "192.168.10.31")
        self.assertNotIn("adminPasswd", loaded)
        cases = [("10.0.7.10", {"status": 0}), ("10.0.7.22", {"status": 12}), ("10.0.7.40", {"status": 2, "loginCode": 403})]
        for ip, data in cases:
            with self.subTest(ip):
                reply = (await self.call(api, "Test", slavecrvIP=ip))["data"]
                self.assertEqual({k: reply[k] for k in data}, data)
        self.assertEqual((await self.call(api, "Test", slavecrvIP="10.0.7.30"))["error"]["code"], 417)
        # A secret in the clear is refused; a save without a code of a two-step account asks for one.
        self.assertEqual((await self.call(api, "Save", slavecrvIP="10.0.7.10", adminPasswd="x"))["error"]["code"], 400)
        reply = await self.call(api, "Save", slavecrvIP="10.0.7.40", slavecrvId="0", slavecrvName="Two")
        self.assertEqual(reply["error"]["errors"]["loginCode"], 403)
        # An edit without a password keeps the stored one; an added server joins the host's list.
        saved = await self.call(api, "Save", slavecrvId="3", slavecrvName="Lobby East", slavecrvIP="192.168.10.31",
                                slavecrvPort="5000")
        self.assertTrue(saved["success"])
        added = await self.call(api, "Save", slavecrvId="0", slavecrvName="New", slavecrvIP="10.0.7.10",
                                slavecrvPort="5002", slaveMode=1)
        self.assertEqual(added["data"]["crvId"], 100)
        state = (await (await self.client.get("/__sim/cms_wizard")).json())["data"]
        self.assertEqual(state["passwords"]["3"], "lobby-admin-pw")
        listed = (await self.call("BORV.Vantory.CMS.SlavecrvList", "Load", slaveMode=1))["data"]["slavecrv"]
        self.assertEqual([(s["id"], s["port"]) for s in listed], [(100, 5002)])

    async def test_batch_test_and_save(self):
        api = "BORV.Vantory.CMS.SlavecrvWizard"
        # A passed Test answers the account's status, the name sent and the server's MAC (the
        # one sent, else the found server's of that address).
        cases = [("admin", 0), ("viewer", 10), ("guest", 5), ("twin", 12)]
        for account, status in cases:
            with self.subTest(account):
                reply = (await self.call(api, "Test", slavecrvIP="10.0.8.11", adminUsername=account,
                                         slavecrvName="X10p-001"))["data"]
                self.assertEqual(reply, {"status": status, "name": "X10p-001", "mac": "00:11:32:aa:00:11"})
        sent = (await self.call(api, "Test", slavecrvIP="10.0.9.9", mac="00:11:32:cc:00:09"))["data"]
        self.assertEqual(sent["mac"], "00:11:32:cc:00:09")
        self.assertEqual((await self.call(api, "Test", slavecrvIP="10.0.9.8"))["data"]["mac"], "")
        # Per-address failures until the list is replaced.
        ctl = await self.client.post("/__sim/cms_wizard", data=json.dumps(
            {"test_fail": {"10.0.9.9": 119}, "save_fail": {"10.0.9.8": 417}}))
        self.assertEqual(ctl.status, 200)
        self.assertEqual((await self.call(api, "Test", slavecrvIP="10.0.9.9"))["error"]["code"], 119)
        self.assertTrue((await self.call(api, "Test", slavecrvIP="10.0.9.8"))["success"])
        save = {"slavecrvId": "0", "slavecrvName": "B", "slavecrvPort": "5000"}
        self.assertEqual((await self.call(api, "Save", slavecrvIP="10.0.9.8", **save))["error"]["code"], 417)
        self.assertTrue((await self.call(api, "Save", slavecrvIP="10.0.9.9", **save))["success"])
        await self.client.post("/__sim/cms_wizard", data=json.dumps({"save_fail": {}}))
        self.assertTrue((await self.call(api, "Save", slavecrvIP="10.0.9.8", **save))["success"])
        for bad in ({"save_fail": []}, {"test_fail": {"10.0.9.9": "119"}}, {}):
            bad_ctl = await self.client.post("/__sim/cms_wizard", data=json.dumps(bad))
            self.assertEqual(bad_ctl.status, 400)

    async def test_search_batches_in_order(self):
        api = "BORV.Vantory.CMS.CrvSearch"
        pid = (await self.call(api, "Start"))["data"]["pid"]
        counts, statuses = [], []
        for offset in (0, 3, 3, 9):
            data = (await self.call(api, "GetInfo", pid=pid, offset=offset, slaveMode=0))["data"]
            counts.append(data["crvCount"])
            statuses.append(data["searchStatus"])
        self.assertEqual(counts, [3, 0, 6, 0])
        self.assertEqual(statuses, [True, True, False, False])
        # The search counts as done once it has answered its last step, and only once.
        second = (await self.call(api, "Start"))["data"]["pid"]
        await self.call(api, "GetInfo", pid=second, offset=0, slaveMode=0)
        self.assertEqual((await (await self.client.get("/__sim/crv_search")).json())["data"]["done"], [pid])
        self.assertEqual((await self.call(api, "GetInfo", pid=pid + 9, offset=0, slaveMode=0))["error"]["code"], 400)
        await self.client.post("/__sim/crv_search", data=json.dumps({"no_pid": True}))
        self.assertNotIn("pid", (await self.call(api, "Start"))["data"])

    async def test_enable_switches_a_found_server_and_searches_report_it(self):
        api = "BORV.Vantory.CMS.SlavecrvWizard"
        # The password only encrypted; a refused address and a failure on demand change nothing.
        self.assertEqual((await self.call(api, "Enable", slavecrvIP="10.0.8.13", slaveMode=0,
                                          adminPasswd="x"))["error"]["code"], 400)
        self.assertEqual((await self.call(api, "Enable", slavecrvIP="10.0.8.18", slaveMode=0))["error"]["code"], 105)
        self.assertEqual((await self.call(api, "Enable", slavecrvIP="10.0.8.13", slaveMode=7))["error"]["code"], 101)
        await self.client.post("/__sim/cms_wizard", data=json.dumps({"fail": {"Enable": 1}}))
        self.assertEqual((await self.call(api, "Enable", slavecrvIP="10.0.8.13", slaveMode=1))["error"]["code"], 117)
        state = (await (await self.client.get("/__sim/cms_wizard")).json())["data"]
        self.assertEqual(state["enabled"], {})
        self.assertTrue((await self.call(api, "Enable", slavecrvIP="10.0.8.13", slaveMode=1))["success"])
        search = "BORV.Vantory.CMS.CrvSearch"
        pid = (await self.call(search, "Start"))["data"]["pid"]
        found = (await self.call(search, "GetInfo", pid=pid, offset=0, slaveMode=1))["data"]["crvList"]
        self.assertEqual([s["cmsMode"] for s in found if s["ip"] == "10.0.8.13"], [6])

    async def failover_servers(self):
        return {s["id"]: s for s in (await self.call("BORV.Vantory.CMS.SlavecrvList", "Load", slaveMode=1))["data"]["slavecrv"]}

    async def test_failover_calls_change_states_and_refuse_on_demand(self):
        await self.client.post("/__sim/cms/federation", data=json.dumps({"on": True}))
        api = "BORV.Vantory.CMS.Failover"
        # Stopping a restoration needs a restoring failover server; it ends the pair's failover.
        self.assertFalse((await self.call(api, "StopRecovering", CrvId=20))["success"])
        await self.client.post("/__sim/cms_failover", data=json.dumps({"fail": {"StopRecovering": 1}}))
        self.assertFalse((await self.call(api, "StopRecovering", CrvId=21))["success"])
        self.assertEqual((await self.failover_servers())[21]["failoverStatus"], 2)
        self.assertTrue((await self.call(api, "StopRecovering", CrvId=21))["success"])
        self.assertEqual((await self.failover_servers())[21]["failoverStatus"], 0)
        # Replacing: a target that is failed over itself or disconnected is refused.
        cases = [("failed-over target", 20, 11, False), ("disconnected target", 20, 10, False),
                 ("not in failover", 21, 21, False), ("connected target", 20, 12, True)]
        for name, failover, target, ok in cases:
            with self.subTest(name):
                reply = await self.call(api, "ReplaceServer", failoverCrvId=failover, targetCrvId=target)
                self.assertEqual(reply["success"], ok)
        recs = (await self.call("BORV.Vantory.CMS.SlavecrvList", "Load", slaveMode=0))["data"]["slavecrv"]
        self.assertNotIn(8, [s["id"] for s in recs])  # the protected server left the host
        # A manual failover is restored by the recording server's id.
        self.assertTrue((await self.call(api, "ManualRestore", CrvId=11))["success"])
        self.assertEqual((await self.failover_servers())[22]["failoverStatus"], 2)
        state = (await (await self.client.get("/__sim/cms_failover")).json())["data"]
        self.assertEqual([c["method"] for c in state["calls"]][-1], "ManualRestore")

    async def test_enable_samba(self):
        api = "BORV.Vantory.CMS"
        await self.client.post("/__sim/cms_options", data=json.dumps({"fail": {"EnableSamba": 1}}))
        self.assertEqual((await self.call(api, "EnableSamba"))["error"]["code"], 117)
        self.assertFalse((await self.call(api, "CheckSambaEnabled"))["data"]["sambaEnabled"])
        self.assertTrue((await self.call(api, "EnableSamba"))["success"])
        self.assertTrue((await self.call(api, "CheckSambaEnabled"))["data"]["sambaEnabled"])

    async def test_options_and_pairing(self):
        api = "BORV.Vantory.CMS"
        self.assertFalse((await self.call(api, "CheckSambaEnabled"))["data"]["sambaEnabled"])
        bad = await self.call(api, "ApplyOption", central_rec_mask_mode=True, central_enable=True, central_mode=4,
                              central_video_relay_type=2, action=1)
        self.assertEqual(bad["error"]["code"], 120)
        applied = await self.call(api, "ApplyOption", central_rec_mask_mode=True, central_enable=True,
                                  central_mode=2, central_video_relay_type=2, action=1)
        self.assertTrue(applied["success"])
        info = (await self.call(api, "GetInfo"))["data"]
        self.assertEqual((info["central_mode"], info["central_rec_mask_mode"]), (2, True))
        self.assertTrue((await self.call(api, "CheckSambaEnabled"))["data"]["sambaEnabled"])
        await self.client.post("/__sim/taskbar/cms", data=json.dumps({"paired": True}))
        self.assertTrue((await self.call(api, "LockSelf", locked=True))["success"])
        self.assertTrue((await self.call(api, "GetInfo"))["data"]["central_locked"])
        status = "BORV.Vantory.CMS.GetCrvStatus"
        await self.client.post("/__sim/cms_options", data=json.dumps({"reachable": "10.0.0.9"}))
        for name, ip, port, code in [("unreachable", "10.0.0.8", "5000", 415), ("port 0", "10.0.0.9", "0", 415)]:
            with self.subTest(name):
                reply = await self.call(status, "TestHostCrv", hostIp=ip, hostPort=port, saveHostIp=False)
                self.assertEqual(reply["error"]["code"], code)
        await self.client.post("/__sim/cms_options", data=json.dumps({"fail": {"TestHostCrv": 1}, "code": {"TestHostCrv": 105}}))
        reply = await self.call(status, "TestHostCrv", hostIp="10.0.0.9", hostPort="5000", saveHostIp=True)
        self.assertEqual(reply["error"]["code"], 105)
        self.assertTrue((await self.call(status, "TestHostCrv", hostIp="10.0.0.9", hostPort="5001", saveHostIp=True))["success"])
        self.assertEqual((await self.call(api, "GetInfo"))["data"]["central_host_port"], 5001)
        self.assertTrue((await self.call(status, "UnPair", cmsMode=2))["success"])
        info = (await self.call(api, "GetInfo"))["data"]
        self.assertEqual((info["central_mode"], info["central_paired_host_name"]), (0, ""))

    async def sign_in_setting(self):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Preload&method=GetSession&version=1",
                                      cookies={"id": "sid-admin"})
        script = (await resp.read()).decode()
        start = script.index("BORV.BQX.Session = ") + len("BORV.BQX.Session = ")
        return json.loads(script[start:script.index(";\n", start)])["cmsSetting"]

    async def test_a_new_role_is_what_the_next_sign_in_reads(self):
        api = "BORV.Vantory.CMS"
        self.assertEqual((await self.sign_in_setting())["mode"], 1)
        applied = await self.call(api, "ApplyOption", central_rec_mask_mode=False, central_enable=True,
                                  central_mode=3, central_video_relay_type=0, action=1)
        self.assertTrue(applied["success"])
        setting = await self.sign_in_setting()
        info = (await self.call(api, "GetInfo"))["data"]
        self.assertEqual((setting["blEnabled"], setting["mode"], setting["failoverStatus"], setting["blRecServerMask"]),
                         (info["central_enable"], info["central_mode"], info["central_failover_status"],
                          info["central_rec_mask_mode"]))
        self.assertEqual(setting["mode"], 3)
        # Held stale on purpose: "GetInfo" names the next role, the sign-in data the old one.
        await self.client.post("/__sim/cms_options", data=json.dumps({"stale_sign_in": True}))
        self.assertTrue((await self.call("BORV.Vantory.CMS.GetCrvStatus", "UnPair", cmsMode=2))["success"])
        self.assertEqual((await self.call(api, "GetInfo"))["data"]["central_mode"], 0)
        self.assertEqual((await self.sign_in_setting())["mode"], 3)
        state = (await (await self.client.get("/__sim/cms_options")).json())["data"]
        self.assertEqual(state["sign_in"]["mode"], 3)
        bad = await self.client.post("/__sim/cms_options", data=json.dumps({"stale_sign_in": 1}))
        self.assertEqual(bad.status, 400)
        await self.client.post("/__sim/cms_options", data=json.dumps({"stale_sign_in": False}))
        self.assertEqual((await self.sign_in_setting())["mode"], 0)
