"""The simulator's IP speaker list: "Enum" with whole records beside the source store's speakers,
the fleet of further speakers, the status counts, the vendor and model list, enable, disable and
delete with their pushes and refusals, and the failure switch; the speaker groups' "Enum" and
"Delete" with the group push, the withheld push and the further groups; "Save" adding and editing
a group in the "Enum" form, its refusals. The speaker editor's "GetCap", "TestConn" (passing and
failing, the password only encrypted) and "Save" adding and editing a speaker (recorded in the
"Enum" form, the password decrypted, pushed) and its refusals. The broadcasts' "Enum" (both
types, once and weekly, to speakers and to a group, enabled and not), "UpdateStatus", "Delete"
and "Save" with their refusals and the failure switch."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import ipspeaker, webapi_path  # noqa: E402

import rsa_seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.IPSpeaker"
GROUP_API = "BORV.Vantory.IPSpeaker.Group"
BC_API = "BORV.Vantory.IPSpeaker.Broadcast"
TASK_KEYS = {"id", "name", "type", "task_mode", "times", "one_time_date", "weekly_day", "weekly_time", "schedule",
             "audio_pattern_id", "applied_target", "device_ids", "all_device_crv_ids", "status"}
MEMBERS = {"id", "name", "vendor", "model", "hostname", "port", "username", "password", "status", "statusFlags",
           "enabled", "audioType", "audioOutGain", "isKeepOutputSetting", "liveviewAudioSource",
           "pairedCamEnabled", "pairedCamId", "timeServer", "ownerCrvId", "idOnRecServer", "ownerCrvIp",
           "ownerCrvPort", "enableNtp", "liveviewMode", "deleted", "updateTime"}


class IpSpeakerTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def sign_in(self, account="admin"):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        self.sid = (await resp.json())["data"]["sid"]

    async def asyncSetUp(self):
        await super().asyncSetUp()
        await self.sign_in()

    async def call(self, method, api=API, sealed=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        if sealed:
            data[webapi_path.CIPHER_KEY] = rsa_seal.seal(sealed)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def listed(self):
        reply = await self.call("Enum")
        self.assertTrue(reply["success"])
        self.assertEqual(reply["data"]["total"], len(reply["data"]["ipSpeakers"]))
        return {s["id"]: s for s in reply["data"]["ipSpeakers"]}

    async def control(self, **body):
        resp = await self.client.post("/__sim/ipspeaker", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def counts(self):
        reply = await self.call("CountByCategory")
        self.assertTrue(reply["success"])
        return reply["data"]

    async def test_source_store_speakers_made_whole(self):
        speakers = await self.listed()
        # The source store's two speakers, with every member the list reads; their own kept.
        self.assertEqual(sorted(speakers), [41, 42])
        for speaker in speakers.values():
            self.assertEqual(MEMBERS - set(speaker), set(), speaker["id"])
        self.assertEqual((speakers[41]["status"], speakers[41]["pairedCamId"]), (1, 1))
        self.assertEqual((speakers[42]["ownerCrvId"], speakers[42]["idOnRecServer"]), (5, 9))
        self.assertEqual(await self.counts(), {"ipspeaker_status": {"-1": 2, "0": 1, "1": 1, "2": 0, "3": 0},
                                               "total": 2})

    async def test_fleet_covers_every_state(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        await self.control(fleet=True)
        # Pushed as added speakers, whole.
        message = json.loads((await ws.receive(timeout=10)).data)
        pushed = message["ipSpeakerUpdate"]["ipSpeakerRecord"]["updData"]["data"]["ipSpeakers"]
        self.assertEqual(len(pushed), 20)
        self.assertEqual(MEMBERS - set(pushed[0]), set())
        await ws.close()
        speakers = await self.listed()
        self.assertEqual(len(speakers), 22)
        for speaker in speakers.values():
            self.assertEqual(MEMBERS - set(speaker), set(), speaker["id"])
        self.assertEqual({s["status"] for s in speakers.values()}, set(range(12)))
        self.assertEqual({s["audioType"] for s in speakers.values()}, set(range(7)))
        flags = {s["statusFlags"] for s in speakers.values()}
        self.assertTrue({0x02, 0x04, 0x08, 0x10, 0x20} <= flags)
        self.assertEqual({s["ownerCrvId"] for s in speakers.values()}, {0, 3, 5})
        self.assertEqual({s["pairedCamEnabled"] for s in speakers.values()}, {True, False})
        # A paired speaker without a camera.
        self.assertTrue(any(s["pairedCamEnabled"] and s["pairedCamId"] == 0 for s in speakers.values()))
        counts = (await self.counts())["ipspeaker_status"]
        by_entry = {"0": 0, "1": 0, "2": 0, "3": 0}
        for speaker in speakers.values():
            status = speaker["status"]
            by_entry["3" if status in (3, 4, 9, 10, 11) else str(status) if status in (1, 2) else "0"] += 1
        self.assertEqual(counts, dict(by_entry, **{"-1": 22}))
        # The fleet is added once.
        await self.control(fleet=True)
        self.assertEqual(len(await self.listed()), 22)

    async def test_vendor_models(self):
        reply = await self.call("EnumVendorModel")
        self.assertTrue(reply["success"])
        pairs = [(e["vendor"], e["model_no"]) for e in reply["data"]["speaker"]]
        self.assertIn(("Sonorix", "SX-10"), pairs)
        self.assertEqual(len({vendor for vendor, _ in pairs}), 2)

    async def test_enable_disable_delete_push(self):
        await self.control(fleet=True)
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        self.assertTrue((await self.call("Disable", ipSpeakerIds="42,43"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        changed = message["ipSpeakerUpdate"]["ipSpeakerRecord"]["updData"]["data"]["ipSpeakers"]
        self.assertEqual({s["id"]: (s["enabled"], s["status"]) for s in changed}, {42: (False, 1), 43: (False, 1)})
        self.assertEqual(MEMBERS - set(changed[0]), set())
        self.assertTrue((await self.call("Enable", ipSpeakerIds="41"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["ipSpeakerUpdate"]["ipSpeakerRecord"]["updData"]["data"]["ipSpeakers"][0]["status"],
                         0)
        speakers = await self.listed()
        self.assertEqual((speakers[41]["enabled"], speakers[42]["enabled"]), (True, False))
        self.assertTrue((await self.call("Delete", ipSpeakerIds="44,45"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["ipSpeakerUpdate"]["ipSpeakerRecord"]["delData"]["data"], [{"id": 44}, {"id": 45}])
        self.assertFalse({44, 45} & set(await self.listed()))
        # An empty list changes nothing and succeeds without a push.
        self.assertTrue((await self.call("Enable", ipSpeakerIds=""))["success"])
        state = await (await self.client.get("/__sim/ipspeaker")).json()
        self.assertEqual(state["data"]["params"]["Enable"], {"ipSpeakerIds": ""})
        await ws.close()

    async def test_refusals_change_nothing(self):
        await self.control(fleet=True)
        before = await self.listed()
        # A disconnected server's speaker (55), an unknown id, a malformed list.
        for method, ids, code in (("Disable", "43,55", 117), ("Enable", "43,999", 117), ("Delete", "43,x", 120),
                                  ("Delete", "999", 117)):
            reply = await self.call(method, ipSpeakerIds=ids)
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, code), (method, ids))
        self.assertEqual(await self.listed(), before)
        await self.sign_in("viewer")
        for method in ("Enable", "Disable", "Delete"):
            reply = await self.call(method, ipSpeakerIds="43")
            self.assertEqual(reply["error"]["code"], 105, method)

    async def test_failure_switch_and_generated_set(self):
        await self.control(fail="Enum", code=119, count=1)
        self.assertEqual((await self.call("Enum"))["error"]["code"], 119)
        self.assertTrue((await self.call("Enum"))["success"])
        await self.control(fail="CountByCategory")
        self.assertEqual((await self.call("CountByCategory"))["error"]["code"], 117)
        await self.control(generate=300)
        speakers = await self.listed()
        self.assertEqual(len(speakers), 300)
        self.assertEqual({s["ownerCrvId"] for s in speakers.values()}, {0, 3, 5})
        self.assertEqual((await self.counts())["total"], 300)
        await self.control(empty=True)
        self.assertEqual(await self.listed(), {})
        self.assertEqual((await self.counts())["ipspeaker_status"]["-1"], 0)
        resp = await self.client.post("/__sim/ipspeaker", data=json.dumps({"fail": "Nope"}))
        self.assertEqual(resp.status, 400)

    async def test_list_answered_from_kept_text_that_follows_every_change(self):
        # "Enum" is answered from each speaker's text written once: an unchanged list writes none
        # again, and a change of any kind (a stored record changed in place, a command, a group, the
        # members a record is made whole with) shows in the next answer, direct or wrapped.
        await self.control(fleet=True)
        await self.listed()
        written = []
        real = ipspeaker._dumps
        ipspeaker._dumps = lambda value: written.append(value.get("id")) or real(value)
        try:
            before = await self.listed()
            self.assertEqual(written, [])
            changes = (
                ("/__sim/sources/change", {"kind": "speaker", "update": {"id": 41, "name": "Renamed"}},
                 lambda s: s[41]["name"] == "Renamed", [41]),
                ("Enable", {"ipSpeakerIds": "41"}, lambda s: (s[41]["status"], s[41]["enabled"]) == (0, True), [41]),
                ("Group.Save", {"id": 0, "name": "Pair", "description": "", "pairedCamId": 0,
                                "isPairedCamEnabled": False,
                                "grpIpSpeakers": [{"ipSpeakerId": 43, "idOnRecServer": 0, "name": "Lobby speaker",
                                                   "crvId": 0, "role": 0}]},
                 lambda s: s[43]["grouped"], [43]),
                ("complete", {"timeServer": "ntp.example"}, lambda s: s[42]["timeServer"] == "ntp.example", [42]))
            for how, body, shown, rewritten in changes:
                with self.subTest(how=how):
                    written.clear()
                    if how.startswith("/"):
                        resp = await self.client.post(how, data=json.dumps(body))
                        self.assertEqual(resp.status, 200)
                    elif how == "complete":
                        self.app["vsim"].state["ipspeaker"]["complete"]["42"].update(body)
                    elif how == "Group.Save":
                        self.assertTrue((await self.call("Save", api=GROUP_API, **body))["success"])
                    else:
                        self.assertTrue((await self.call(how, **body))["success"])
                    written.clear()
                    speakers = await self.listed()
                    self.assertTrue(shown(speakers))
                    self.assertEqual(written, rewritten)
                    self.assertEqual({i: s for i, s in speakers.items() if i not in rewritten},
                                     {i: s for i, s in before.items() if i not in rewritten})
                    before = speakers
            # The counts read the same speakers, each member its own or its complete one's.
            tally = {"-1": len(before), "0": 0, "1": 0, "2": 0, "3": 0}
            for speaker in before.values():
                tally[str(ipspeaker.entry_of(speaker["status"]))] += 1
            self.assertEqual((await self.counts())["ipspeaker_status"], tally)
            wrapped = await self.call("request", api="BORV.Entry.Request", mode="sequential",
                                      stop_when_error=False, compound=[{"api": API, "method": "Enum", "version": 1}])
            self.assertEqual(wrapped["data"]["result"][0]["data"]["ipSpeakers"], list(before.values()))
        finally:
            ipspeaker._dumps = real

    async def groups(self):
        reply = await self.call("Enum", api=GROUP_API)
        self.assertTrue(reply["success"])
        return {g["id"]: g for g in reply["data"]["ipSpeakerGrps"]}

    async def test_groups_listed_added_and_deleted_with_pushes(self):
        self.assertEqual(set(await self.groups()), {51})
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        await self.control(groups=True)
        message = json.loads((await ws.receive(timeout=10)).data)
        pushed = message["ipSpeakerGrpUpdate"]["ipSpeakerGrpRecord"]["updData"]["data"]["ipSpeakerGrps"]
        self.assertEqual([g["id"] for g in pushed], [52, 53])
        groups = await self.groups()
        self.assertEqual(set(groups), {51, 52, 53})
        # With and without a paired camera; members of the host and of two recording servers.
        self.assertEqual((groups[52]["pairedCamId"], groups[53]["pairedCamId"]), (1, 0))
        self.assertEqual({m["crvId"] for m in groups[52]["grpIpSpeakers"]}, {3, 5})
        self.assertEqual([m["role"] for m in groups[53]["grpIpSpeakers"]], [1, 0])
        self.assertTrue((await self.call("Delete", api=GROUP_API, grpIds="51,53"))["success"])
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["ipSpeakerGrpUpdate"]["ipSpeakerGrpRecord"]["delData"]["data"],
                         [{"id": 51}, {"id": 53}])
        self.assertEqual(set(await self.groups()), {52})
        state = await (await self.client.get("/__sim/ipspeaker")).json()
        self.assertEqual(state["data"]["params"]["Group.Delete"], {"grpIds": "51,53"})
        self.assertEqual([g["id"] for g in state["data"]["groups"]], [52])
        self.assertEqual(state["data"]["calls"]["Group.Enum"], 3)
        # A withheld push: the group goes, nothing is pushed.
        await self.control(withholdGroupPush=True)
        self.assertTrue((await self.call("Delete", api=GROUP_API, grpIds="52"))["success"])
        with self.assertRaises(Exception):
            await ws.receive(timeout=0.3)
        self.assertEqual(await self.groups(), {})
        await ws.close()

    async def test_group_refusals_and_failures(self):
        await self.control(groups=True)
        for ids, code in (("51,999", 117), ("51,x", 120), (None, 120)):
            reply = await (self.call("Delete", api=GROUP_API, grpIds=ids) if ids is not None
                           else self.call("Delete", api=GROUP_API))
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, code), ids)
        self.assertEqual(set(await self.groups()), {51, 52, 53})
        await self.control(fail="Group.Enum", code=119)
        self.assertEqual((await self.call("Enum", api=GROUP_API))["error"]["code"], 119)
        await self.control(fail="Group.Delete")
        self.assertEqual((await self.call("Delete", api=GROUP_API, grpIds="51"))["error"]["code"], 117)
        self.assertEqual(set(await self.groups()), {51, 52, 53})
        await self.sign_in("viewer")
        self.assertEqual((await self.call("Delete", api=GROUP_API, grpIds="51"))["error"]["code"], 105)
        resp = await self.client.post("/__sim/ipspeaker", data=json.dumps({"withholdGroupPush": 1}))
        self.assertEqual(resp.status, 400)

    async def test_group_save_adds_and_edits(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        members = [{"ipSpeakerId": 50, "idOnRecServer": 2, "name": "Gate speaker", "crvId": 3, "role": 1},
                   {"ipSpeakerId": 43, "idOnRecServer": 0, "name": "Lobby speaker", "crvId": 0, "role": 0}]
        reply = await self.call("Save", api=GROUP_API, id=0, name="Gates", description="", pairedCamId=1,
                                isPairedCamEnabled=True, grpIpSpeakers=members)
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        message = json.loads((await ws.receive(timeout=10)).data)
        pushed = message["ipSpeakerGrpUpdate"]["ipSpeakerGrpRecord"]["updData"]["data"]["ipSpeakerGrps"][0]
        self.assertEqual((pushed["id"], pushed["name"]), (new_id, "Gates"))
        group = (await self.groups())[new_id]
        # Its speakers are grouped now (41 and 42 were already, in "All halls").
        await self.control(fleet=True)
        self.assertEqual({i for i, s in (await self.listed()).items() if s["grouped"]}, {41, 42, 43, 50})
        # Kept in the "Enum" form: the id on a recording server only for its speakers.
        self.assertEqual(group["grpIpSpeakers"], [
            {"crvId": 3, "ipSpeakerId": 50, "ipSpeakerIdOnRec": 2, "ipSpeakerName": "Gate speaker", "role": 1},
            {"crvId": 0, "ipSpeakerId": 43, "ipSpeakerName": "Lobby speaker", "role": 0}])
        # Edited: renamed to its own name's other case, no members, no camera.
        reply = await self.call("Save", api=GROUP_API, id=new_id, name="GATES", description="d", pairedCamId=0,
                                isPairedCamEnabled=False, grpIpSpeakers=[])
        self.assertTrue(reply["success"], reply)
        self.assertEqual({i for i, s in (await self.listed()).items() if s["grouped"]}, {41, 42})
        group = (await self.groups())[new_id]
        self.assertEqual((group["name"], group["pairedCamId"], group["grpIpSpeakers"]), ("GATES", 0, []))
        self.assertEqual(len(await self.groups()), 2)
        await ws.close()

    async def test_group_save_refusals(self):
        before = await self.groups()
        good = {"id": 0, "name": "New", "description": "", "pairedCamId": 0, "grpIpSpeakers": []}
        for change, code in (({"name": "All halls"}, 419), ({"name": ""}, 120), ({"name": "n" * 33}, 120),
                             ({"description": "d" * 61}, 120), ({"id": 99}, 117), ({"grpIpSpeakers": {}}, 120),
                             ({"grpIpSpeakers": [{"ipSpeakerId": "41"}]}, 120),
                             # A speaker of another group: the code the client has the hardware's words of.
                             ({"grpIpSpeakers": [{"ipSpeakerId": 41, "crvId": 0, "name": "Hall"}]}, 536)):
            reply = await self.call("Save", api=GROUP_API, **{**good, **change})
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, code), change)
        self.assertEqual(await self.groups(), before)
        await self.sign_in("viewer")
        self.assertEqual((await self.call("Save", api=GROUP_API, **good))["error"]["code"], 105)

    INFO = {"id": 0, "name": "Porch speaker", "ip": "127.0.0.90", "port": 80, "vendor": "Acoustra", "model": "AC-2",
            "audioCodec": 4, "userName": "root"}
    ADV = {"crvId": 0, "actFromHost": False, "isPairedCamEnabled": True, "isKeepOutputSetting": False,
           "timeServer": "", "audioOutGain": "7", "pairedCamId": 2, "liveviewAudioSource": 1}

    async def test_cap_and_connection_test(self):
        reply = await self.call("GetCap", vendor="Acoustra", model="AC-2")
        cap = reply["data"]["speakerCap"]
        # Formats G711, AAC and AMR (bits 1, 3 and 4), a gain range, the model's account; no time server.
        self.assertEqual((cap["audioList"], cap["audioOut"], cap["defUser"], cap["defPass"]),
                         (26, {"gainRangeMin": 0, "gainRangeMax": 10}, "root", "acoustra-default"))
        self.assertNotIn("ntpServerList", cap)
        gains = (await self.call("GetCap", vendor="Sonorix", model="SX-10"))["data"]["speakerCap"]["audioOut"]
        self.assertEqual([g["gain"] for g in gains["gainList"]], ["1", "3", "5", "7"])
        self.assertEqual((await self.call("GetCap", vendor="Acoustra", model="SX-10"))["error"]["code"], 120)
        for change, code in (({}, None), ({"ip": ""}, 400), ({"port": 0}, 400), ({"model": "AC-9"}, 400)):
            reply = await self.call("TestConn", sealed={"password": "pw"}, **{**self.INFO, **change})
            self.assertEqual(reply["success"], code is None, change)
            if code:
                self.assertEqual(reply["error"]["code"], code)
        # A password in the clear is refused.
        reply = await self.call("TestConn", password="pw", **self.INFO)
        self.assertEqual(reply["error"]["code"], 120)

    async def test_speaker_save_adds_and_edits(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        reply = await self.call("Save", sealed={"password": "porch-pw"}, **self.INFO, **self.ADV)
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        self.assertGreaterEqual(new_id, 101)
        message = json.loads((await ws.receive(timeout=10)).data)
        pushed = message["ipSpeakerUpdate"]["ipSpeakerRecord"]["updData"]["data"]["ipSpeakers"][0]
        self.assertEqual(MEMBERS - set(pushed), set())
        speaker = (await self.listed())[new_id]
        self.assertEqual((speaker["name"], speaker["hostname"], speaker["audioType"], speaker["password"],
                          speaker["pairedCamEnabled"], speaker["pairedCamId"], speaker["audioOutGain"],
                          speaker["ownerCrvId"], speaker["status"]),
                         ("Porch speaker", "127.0.0.90", 4, "porch-pw", True, 2, "7", 0, 0))
        # Edited: no camera, the output setting kept; another speaker's name in other case is free.
        edit = {**self.INFO, "id": new_id, "name": "HALL SPEAKER", "vendor": "Sonorix", "model": "SX-10",
                "audioCodec": 1}
        reply = await self.call("Save", sealed={"password": "new-pw"}, **edit,
                                **{**self.ADV, "timeServer": "ntp.local", "isPairedCamEnabled": False, "pairedCamId": 0,
                                   "liveviewAudioSource": "--", "isKeepOutputSetting": True, "audioOutGain": "0"})
        self.assertTrue(reply["success"], reply)
        message = json.loads((await ws.receive(timeout=10)).data)
        self.assertEqual(message["ipSpeakerUpdate"]["ipSpeakerRecord"]["updData"]["data"]["ipSpeakers"][0]["id"],
                         new_id)
        speaker = (await self.listed())[new_id]
        self.assertEqual((speaker["name"], speaker["model"], speaker["password"], speaker["pairedCamEnabled"],
                          speaker["pairedCamId"], speaker["liveviewAudioSource"], speaker["isKeepOutputSetting"]),
                         ("HALL SPEAKER", "SX-10", "new-pw", False, 0, 0, True))
        self.assertEqual((speaker["timeServer"], speaker["enableNtp"]), ("ntp.local", True))
        state = await (await self.client.get("/__sim/ipspeaker")).json()
        self.assertEqual(state["data"]["password"], "new-pw")
        await ws.close()

    async def test_speaker_save_refusals(self):
        before = await self.listed()
        for change, code in (({"name": "Hall speaker"}, 419), ({"name": " "}, 120), ({"name": "n" * 65}, 120),
                             ({"audioCodec": 1}, 120), ({"audioOutGain": "11"}, 120), ({"audioOutGain": 7}, 120),
                             ({"liveviewAudioSource": "x"}, 120), ({"crvId": 4}, 120), ({"id": 999}, 117),
                             ({"port": "80"}, 120), ({"timeServer": "ntp.local"}, 120),
                             ({"isKeepOutputSetting": True, "audioOutGain": "7"}, 120),
                             ({"vendor": "Sonorix", "model": "SX-10", "audioCodec": 4, "audioOutGain": "4"}, 120)):
            reply = await self.call("Save", sealed={"password": "pw"}, **{**self.INFO, **self.ADV, **change})
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, code), change)
        reply = await self.call("Save", password="pw", **self.INFO, **self.ADV)
        self.assertEqual(reply["error"]["code"], 120)
        self.assertEqual(await self.listed(), before)
        await self.sign_in("viewer")
        reply = await self.call("Save", sealed={"password": "pw"}, **self.INFO, **self.ADV)
        self.assertEqual(reply["error"]["code"], 105)

    async def tasks(self):
        reply = await self.call("Enum", api=BC_API)
        self.assertTrue(reply["success"], reply)
        return {t["id"]: t for t in reply["data"]["ipSpeakerBroadcast"]}

    async def test_broadcast_enum_kinds(self):
        tasks = await self.tasks()
        for task in tasks.values():
            self.assertEqual(set(task), TASK_KEYS)
        kinds = {(t["type"], t["task_mode"] if t["type"] == 0 else None, t["applied_target"], t["status"])
                 for t in tasks.values()}
        self.assertTrue({(0, 0, 1, 0), (0, 1, 0, 1), (1, None, 0, 1), (1, None, 1, 0)} <= kinds, kinds)
        self.assertEqual(len(tasks[3]["schedule"]), 336)
        # Weekday masks of a single day, the weekdays and the weekend; 1 and 100 times; a task to
        # every speaker of a recording server and one to a speaker of one and every speaker of another.
        weekly = {t["weekly_day"] for t in tasks.values() if t["type"] == 0 and t["task_mode"] == 1}
        self.assertTrue({64, 62, 65} <= weekly, weekly)
        self.assertTrue({1, 100} <= {t["times"] for t in tasks.values()})
        self.assertIn("5", {t["all_device_crv_ids"] for t in tasks.values()})
        self.assertIn(("42", "3"), {(t["device_ids"], t["all_device_crv_ids"]) for t in tasks.values()
                                    if t["applied_target"] == 0})
        for task in tasks.values():
            if task["type"] == 1:
                self.assertEqual(len(task["schedule"]), 336)
                self.assertTrue(task["schedule"].isdigit())

    async def test_broadcast_status_delete_and_failures(self):
        self.assertTrue((await self.call("UpdateStatus", api=BC_API, ids="1,3", status=0))["success"])
        self.assertEqual({i: t["status"] for i, t in (await self.tasks()).items()},
                         {1: 0, 2: 0, 3: 0, 4: 0, 5: 1, 6: 0, 7: 1})
        for params, code in (({"ids": "1,9", "status": 1}, 117), ({"ids": "1,x", "status": 1}, 120),
                             ({"ids": "1", "status": 2}, 120), ({"ids": "", "status": 1}, 120)):
            self.assertEqual((await self.call("UpdateStatus", api=BC_API, **params))["error"]["code"], code, params)
        self.assertEqual((await self.call("Delete", api=BC_API, ids="2,9"))["error"]["code"], 117)
        self.assertTrue((await self.call("Delete", api=BC_API, ids="2,4"))["success"])
        self.assertEqual(set(await self.tasks()), {1, 3, 5, 6, 7})
        resp = await self.client.post("/__sim/ipspeaker_broadcast", data=json.dumps({"fail": "Enum", "code": 101}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.call("Enum", api=BC_API))["error"]["code"], 101)
        self.assertEqual(set(await self.tasks()), {1, 3, 5, 6, 7})
        await self.sign_in("viewer")
        self.assertEqual((await self.call("Delete", api=BC_API, ids="1"))["error"]["code"], 105)

    async def test_broadcast_save(self):
        new = {"id": 0, "name": "Lunch bell", "type": 0, "task_mode": 1, "times": 2, "one_time_date": 0,
               "weekly_day": 62, "weekly_time": "12:0", "schedule": "", "audio_pattern_id": 4, "applied_target": 1,
               "device_ids": "51", "all_device_crv_ids": "", "status": 1}
        reply = await self.call("Save", api=BC_API, ipSpeakerBroadcast=new)
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        self.assertEqual((await self.tasks())[new_id], {**new, "id": new_id})
        reply = await self.call("Save", api=BC_API, ipSpeakerBroadcast={
            **new, "id": new_id, "name": "LUNCH BELL", "type": 1, "schedule": "1" * 336, "applied_target": 0,
            "device_ids": "41,42", "all_device_crv_ids": "3"})
        self.assertTrue(reply["success"], reply)
        self.assertEqual((await self.tasks())[new_id]["schedule"], "1" * 336)
        before = await self.tasks()
        for change, code in (({"name": "Morning chime"}, 120), ({"name": ""}, 120), ({"times": 101}, 120),
                             ({"times": "2"}, 120), ({"weekly_time": "25:0"}, 120), ({"weekly_day": 0}, 120),
                             ({"type": 1, "schedule": "1" * 335}, 120), ({"audio_pattern_id": 999}, 120),
                             ({"device_ids": "77"}, 120), ({"device_ids": "5x"}, 120), ({"id": 99}, 117)):
            reply = await self.call("Save", api=BC_API, ipSpeakerBroadcast={**new, "name": "Another", **change})
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, code), change)
        self.assertEqual((await self.call("Save", api=BC_API, **new))["error"]["code"], 120)
        # A task without a target is refused with the rule it breaks, in the server's words.
        for change, key in (({"applied_target": 0, "device_ids": "", "all_device_crv_ids": ""},
                             "broadcast_select_speakers"),
                            ({"applied_target": 1, "device_ids": ""}, "broadcast_select_group")):
            reply = await self.call("Save", api=BC_API, ipSpeakerBroadcast={**new, "name": "Another", **change})
            self.assertEqual(reply["error"], {"code": 120, "errors": {"errinfo": {"sec": "ip_speaker", "key": key}}})
        self.assertEqual(await self.tasks(), before)

    async def search_control(self, **body):
        resp = await self.client.post("/__sim/ipspeaker_search", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_search_finds_speakers_over_polls(self):
        search = API + ".Search"
        pid = (await self.call("Start", api=search))["data"]["pid"]
        self.assertGreater(pid, 0)
        offset, found, alive = 0, [], []
        for _ in range(10):
            reply = (await self.call("InfoGet", api=search, pid=pid, offset=offset))["data"]
            found += reply["ipSpeakers"]
            offset += len(reply["ipSpeakers"])
            alive.append(reply["alive"])
            if not reply["alive"]:
                break
        # Polls of two; the one that finds the last ends the search.
        self.assertEqual(alive, [True, True, False])
        self.assertEqual(len(found), 5)
        self.assertIn(0, [r.get("port") for r in found])
        self.assertTrue(any("port" not in r for r in found))
        self.assertEqual(len((await self.call("InfoGet", api=search, pid=pid, offset=3))["data"]["ipSpeakers"]), 2)
        self.assertEqual((await self.call("InfoGet", api=search, pid=pid + 5, offset=0))["error"]["code"], 120)
        self.assertEqual((await self.call("InfoGet", api=search, pid=pid, offset="1"))["error"]["code"], 120)

    async def test_search_controls(self):
        search = API + ".Search"
        # Found nothing: the first poll ends it.
        await self.search_control(results=[])
        pid = (await self.call("Start", api=search))["data"]["pid"]
        self.assertEqual((await self.call("InfoGet", api=search, pid=pid, offset=0))["data"],
                         {"ipSpeakers": [], "alive": False})
        # Never ends: the list runs dry and the search goes on.
        await self.search_control(reset=True, never_end=True, batch=10)
        pid = (await self.call("Start", api=search))["data"]["pid"]
        self.assertEqual(len((await self.call("InfoGet", api=search, pid=pid, offset=0))["data"]["ipSpeakers"]), 5)
        self.assertEqual((await self.call("InfoGet", api=search, pid=pid, offset=5))["data"],
                         {"ipSpeakers": [], "alive": True})
        # Failing mid-way: the first poll answers, the next is refused.
        await self.search_control(reset=True, fail_after=2)
        pid = (await self.call("Start", api=search))["data"]["pid"]
        self.assertTrue((await self.call("InfoGet", api=search, pid=pid, offset=0))["success"])
        self.assertEqual((await self.call("InfoGet", api=search, pid=pid, offset=2))["error"]["code"], 117)
        await self.search_control(no_pid=True)
        self.assertEqual((await self.call("Start", api=search))["data"], {})
        await self.search_control(reset=True, generate=1000, batch=50, fail="Start", code=401)
        self.assertEqual((await self.call("Start", api=search))["error"]["code"], 401)
        pid = (await self.call("Start", api=search))["data"]["pid"]
        self.assertEqual(len((await self.call("InfoGet", api=search, pid=pid, offset=0))["data"]["ipSpeakers"]), 50)
        state = (await (await self.client.get("/__sim/ipspeaker_search")).json())["data"]
        self.assertEqual((state["starts"], state["tasks"]), (2, {str(pid): 50}))
