"""The simulator's door access as the door-access app uses it, on the host and on recording server
3 behind it: cardholder counts and pages by status, keyword, time range and sort; delete and block
(turning over each listed cardholder) with their bodies, rights and refusals; retrieval jobs
rising to 100, above it, stuck and failing, ended by "ActProgressDone"; the controllers completed
from the rule editor's fixture (with its refusals and hold kept); access rules, their deletion, saving
and adding (what is sent stored, schedules with members the server does not know, refusals); the
door list and its failure switch; adding a cardholder with existing rules or a new one; a CSV file
uploaded (its rows' first four cells) and imported by a job, on the host and on a recording server."""

import asyncio
import base64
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


def user_privilege_png():
    from vsim.handlers.personal_images import png
    return png("a new photo", 20, 10)
API = "BORV.Vantory.AxisAcsCtrler"
CARDHOLDER_KEYS = {"id", "name", "first_name", "last_name", "description", "enable_valid_from", "valid_from",
                   "enable_valid_until", "valid_until", "last_access", "employ_no", "department", "title",
                   "extension", "email", "pin", "facility_code", "card_num", "card_raw", "acsrule_ids",
                   "acsrule_name_list", "status", "blocked", "photo_name", "photo_tmstmp", "photo_width",
                   "photo_height", "enable_long_access_time"}
RULE_KEYS = {"id", "name", "start_date", "expired_date", "status", "description", "door_ids", "recurr_sch",
             "incl_sch", "excl_sch", "acs_prf_token"}


class DoorAccessTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.sid = await self.sign_in("admin")

    async def sign_in(self, account):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        return (await resp.json())["data"]["sid"]

    async def call(self, method, crv=0, sid=None, **params):
        """A call on the host (crv 0) or on a recording server through the redirect."""
        if crv:
            data = {"crvId": json.dumps(crv), "webAPI": json.dumps(dict(params, api=API, method=method, version=1))}
            query = f"api=BORV.Vantory.CMS&method=Redirect&version=1"
        else:
            data = {k: json.dumps(v) for k, v in params.items()}
            query = f"api={API}&method={method}&version=1"
        resp = await self.client.post(f"{wire.ENTRY_PATH}?{query}", data=data, cookies={"id": sid or self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/door_access", data=json.dumps(body))
        self.assertEqual(resp.status, 200, body)

    async def names(self, crv=0, **params):
        reply = await self.call("EnumCardHolder", crv, **dict({"start": 0, "limit": 50}, **params))
        self.assertTrue(reply["success"], reply)
        return [r["name"] for r in reply["data"]["data"]], reply["data"]["total"]

    async def test_records_carry_every_key_and_each_status(self):
        reply = await self.call("EnumCardHolder", start=0, limit=0)
        records = reply["data"]["data"]
        self.assertEqual(reply["data"]["total"], len(records))
        statuses = {r["status"] for r in records}
        self.assertEqual(statuses, {0, 1, 2})
        # Every key, but a server that keeps no PIN or raw card leaves them out.
        without = [r for r in records if "pin" not in r]
        self.assertEqual(len(without), 1)
        self.assertEqual(set(without[0]) | {"pin", "card_raw"}, CARDHOLDER_KEYS)
        for rec in records:
            if rec is not without[0]:
                self.assertEqual(set(rec), CARDHOLDER_KEYS)
            # Blocked is status 2, whatever the validity.
            if rec["blocked"]:
                self.assertEqual(rec["status"], 2)
        self.assertTrue(any(r["photo_name"] for r in records) and any(not r["photo_name"] for r in records))
        self.assertTrue(any(r.get("pin") for r in records) and any(r.get("pin") == "" for r in records))

    async def test_counts_and_pages(self):
        counts = (await self.call("CountByCategoryCardHolder", offset=0, limit=0))["data"]["status"]
        self.assertEqual(counts, {"-1": 8, "0": 5, "1": 1, "2": 2})
        cases = (
            ({"blStatus": True, "filterStatus": 2}, ["Chen Wei", "Fatima Haddad"], 2),
            ({"blStatus": False, "filterStatus": -1, "limit": 3}, ["Ann Lee", "Bruno Costa", "Chen Wei"], 8),
            ({"start": 6}, ["Grace Müller", "Hugo Ito"], 8),
            ({"sortInfo": "last_name,desc", "limit": 2}, ["Chen Wei", "Dana Okafor"], 8),
            ({"sortInfo": "last_access,desc", "limit": 2}, ["Emil Novak", "Dana Okafor"], 8),
            ({"sortInfo": "first_name,asc", "blStatus": True, "filterStatus": 1}, ["Bruno Costa"], 1),
            ({"blKeyword": True, "filterKeyword": "SECURITY"}, ["Ann Lee", "Emil Novak"], 2),
            ({"blKeyword": True, "filterKeyword": "99001"}, ["Ann Lee", "Bruno Costa", "Chen Wei", "Dana Okafor",
                                                           "Emil Novak", "Fatima Haddad", "Grace Müller", "Hugo Ito"], 8),
            ({"blKeyword": True, "filterKeyword": "nobody"}, [], 0),
            ({"blTimeFrom": True, "filterTimeFrom": 1767150000, "blTimeTo": True, "filterTimeTo": 1767200000},
             ["Dana Okafor"], 1),
        )
        for params, names, total in cases:
            self.assertEqual(await self.names(**params), (names, total), params)
        keyword_counts = (await self.call("CountByCategoryCardHolder", blKeyword=True,
                                          filterKeyword="security"))["data"]["status"]
        self.assertEqual(keyword_counts, {"-1": 2, "0": 2, "1": 0, "2": 0})

    async def test_delete_and_block(self):
        reply = await self.call("BlockCardHolder", arrayJson=json.dumps([1, 3, 99]))
        self.assertTrue(reply["success"], reply)
        state = {r["id"]: r["blocked"] for r in (await self.call("EnumCardHolder", limit=0))["data"]["data"]}
        self.assertTrue(state[1])
        self.assertFalse(state[3])
        reply = await self.call("DelCardHolder", arrayJson=json.dumps([{"id": 2}, {"id": 4}]))
        self.assertTrue(reply["success"], reply)
        self.assertEqual((await self.names())[1], 6)
        for method, body in (("DelCardHolder", json.dumps([2])), ("DelCardHolder", "not json"),
                             ("BlockCardHolder", json.dumps([{"id": 1}])), ("BlockCardHolder", json.dumps({"id": 1}))):
            self.assertEqual((await self.call(method, arrayJson=body))["error"]["code"], 120, (method, body))
        await self.control({"fail": "DelCardHolder", "code": 415})
        self.assertEqual((await self.call("DelCardHolder", arrayJson="[{\"id\":1}]"))["error"]["code"], 415)
        self.assertEqual((await self.names())[1], 6)

    async def test_rights(self):
        guard = await self.sign_in("viewer")
        for method, params in (("DelCardHolder", {"arrayJson": "[{\"id\":1}]"}),
                               ("BlockCardHolder", {"arrayJson": "[1]"}),
                               ("SyncAllCtrlerCardHolder", {}), ("DelAccessRule", {"ids": "4"}),
                               ("SaveCardHolder", {"arrayJson": "[{\"id\":1,\"title\":\"Boss\"}]"}),
                               ("SaveAccessRule", {"data": {"id": 4, "name": "Taken over"}}),
                               ("AddAccessRule", {"data": self.new_rule("Sneaked in")})):
            reply = await self.call(method, sid=guard, **params)
            self.assertEqual(reply.get("error", {}).get("code"), 105, method)
        self.assertEqual((await self.names())[1], 8)

    async def follow(self, crv=0):
        pid = (await self.call("SyncAllCtrlerCardHolder", crv))["data"]["pid"]
        seen = []
        for _ in range(8):
            reply = await self.call("GetActProgress", crv, pid=pid)
            if not reply["success"]:
                seen.append(reply["error"]["code"])
                break
            seen.append(reply["data"]["progress"])
            if reply["data"]["progress"] >= 100:
                break
        return pid, seen

    async def test_jobs(self):
        pid, seen = await self.follow()
        self.assertEqual(seen, [25, 50, 75, 100])
        self.assertTrue((await self.call("ActProgressDone", pid=pid))["success"])
        self.assertIn("Iris Berg", (await self.names(limit=0))[0])
        self.assertEqual((await self.call("GetActProgress", pid=pid))["error"]["code"], 120)
        for mode, expected in (("over", [25, 130]), ("stuck", [25, 40, 40, 40, 40, 40, 40, 40]),
                               ("failing", [117])):
            await self.control({"job": mode})
            self.assertEqual((await self.follow())[1], expected, mode)
        await self.control({"job": "normal"})
        # A larger step ends the job in fewer polls; a step out of range changes nothing.
        for bad in (0, 101, "50", True):
            self.assertEqual((await self.client.post("/__sim/door_access",
                                                     data=json.dumps({"job_step": bad}))).status, 400)
        await self.control({"job_step": 50})
        self.assertEqual((await self.follow())[1], [50, 100])
        await self.control({"fail": "SyncAllCtrlerCardHolder", "code": 415})
        self.assertEqual((await self.call("SyncAllCtrlerCardHolder"))["error"]["code"], 415)

    async def upload(self, body, crv=0, filename="holders.csv"):
        """An UploadCardHolder as the client sends it: multipart, the call in the query."""
        from aiohttp import FormData
        form = FormData()
        form.add_field("cardHolderFile", body, filename=filename, content_type="text/csv")
        if crv:
            call = json.dumps({"api": API, "method": "UploadCardHolder", "version": 1})
            query = f"api=BORV.Vantory.CMS&method=Redirect&version=1&crvId={crv}&webAPI={call}"
        else:
            query = f"api={API}&method=UploadCardHolder&version=1"
        resp = await self.client.post(f"{wire.ENTRY_PATH}?{query}", data=form, cookies={"id": self.sid})
        return await resp.json()

    async def test_batch_edit(self):
        before = {r["id"]: r for r in (await self.call("EnumCardHolder", start=0, limit=0))["data"]["data"]}
        src, *targets = sorted(before)[:3]
        ids = ",".join(str(t) for t in targets)
        reply = await self.call("BatEditCardHolder", srcCardHolderId=src, attrConditionMask="department,accessRule",
                                applyCardHolderIdList=ids)
        self.assertTrue(reply["success"], reply)
        pid = reply["data"]["pid"]
        # The copy is the source as it was when asked, and lands only when the job is done.
        mid = {r["id"]: r for r in (await self.call("EnumCardHolder", start=0, limit=0))["data"]["data"]}
        self.assertEqual(mid[targets[0]]["department"], before[targets[0]]["department"])
        self.assertTrue((await self.call("ActProgressDone", pid=pid))["success"])
        after = {r["id"]: r for r in (await self.call("EnumCardHolder", start=0, limit=0))["data"]["data"]}
        for t in targets:
            self.assertEqual(set(after[t]), CARDHOLDER_KEYS)
            for field in ("department", "acsrule_ids", "acsrule_name_list"):
                self.assertEqual(after[t][field], before[src][field])
            for field in ("name", "title", "pin", "card_num", "valid_from"):
                self.assertEqual(after[t][field], before[t][field])
        # Malformed requests store nothing.
        for bad in ({"srcCardHolderId": src, "attrConditionMask": "department", "applyCardHolderIdList": ""},
                    {"srcCardHolderId": src, "attrConditionMask": "name", "applyCardHolderIdList": ids},
                    {"srcCardHolderId": src, "attrConditionMask": "title", "applyCardHolderIdList": f"{ids},-1"},
                    {"srcCardHolderId": src, "attrConditionMask": "title", "applyCardHolderIdList": f"{src}"},
                    {"srcCardHolderId": 99999, "attrConditionMask": "title", "applyCardHolderIdList": ids},
                    {"srcCardHolderId": src, "attrConditionMask": ["title"], "applyCardHolderIdList": ids}):
            self.assertEqual((await self.call("BatEditCardHolder", **bad))["error"]["code"], 120, bad)
        await self.control({"fail": "BatEditCardHolder", "code": 415, "count": 1})
        self.assertEqual((await self.call("BatEditCardHolder", srcCardHolderId=src, attrConditionMask="title",
                                          applyCardHolderIdList=ids))["error"]["code"], 415)
        # On a recording server behind the host: its own cardholders, its own job.
        on3 = sorted(r["id"] for r in (await self.call("EnumCardHolder", 3, start=0, limit=0))["data"]["data"])
        reply = await self.call("BatEditCardHolder", 3, srcCardHolderId=on3[0], attrConditionMask="pinNumber",
                                applyCardHolderIdList=str(on3[1]))
        self.assertTrue(reply["success"], reply)
        self.assertEqual((await self.call("ActProgressDone", pid=reply["data"]["pid"]))["error"]["code"], 120)
        self.assertTrue((await self.call("ActProgressDone", 3, pid=reply["data"]["pid"]))["success"])
        on3 = {r["id"]: r for r in (await self.call("EnumCardHolder", 3, start=0, limit=0))["data"]["data"]}
        first, second = sorted(on3)[:2]
        self.assertEqual(on3[second]["pin"], on3[first]["pin"])

    async def test_upload_and_import(self):
        csv_text = ('First,Last,PIN,Card,Note\r\n"Nina ",Olsen,1234,,extra\r\nOmar,Haddad,,0777\r\n'
                    'short\r\n,,,\r\n').encode()
        for crv in (0, 3):
            reply = await self.upload(csv_text, crv)
            self.assertTrue(reply["success"], reply)
            self.assertEqual(reply["data"]["cardHolderData"],
                             [["First", "Last", "PIN", "Card"], ["Nina ", "Olsen", "1234", ""],
                              ["Omar", "Haddad", "", "0777"], ["short"], ["", "", "", ""]])
        form_reply = await self.call("UploadCardHolder", cardHolderFile="not a file")
        self.assertEqual(form_reply["error"]["code"], 120)
        # The import: a new holder, one replacing the holder with that card, rows the server skips.
        before = (await self.call("EnumCardHolder", start=0, limit=0))["data"]["data"]
        taken = next(r for r in before if r.get("card_num"))
        rows = [{"first_name": "Nina", "last_name": "Olsen", "pin": "1234", "card_num": ""},
                {"first_name": "Re", "last_name": "Placed", "pin": "", "card_num": taken["card_num"]},
                {"first_name": "", "last_name": "", "pin": "1", "card_num": ""},
                {"first_name": "Bad", "last_name": "Pin", "pin": "12a", "card_num": ""}]
        reply = await self.call("ImportCardHolder", importCardHdrList=rows)
        self.assertTrue(reply["success"], reply)
        pid = reply["data"]["pid"]
        for _ in range(4):
            self.assertTrue((await self.call("GetActProgress", pid=pid))["success"])
        self.assertTrue((await self.call("ActProgressDone", pid=pid))["success"])
        after = (await self.call("EnumCardHolder", start=0, limit=0))["data"]["data"]
        self.assertEqual(len(after), len(before) + 1)
        nina = next(r for r in after if r["name"] == "Nina Olsen")
        self.assertEqual(set(nina), CARDHOLDER_KEYS)
        self.assertEqual((nina["pin"], nina["card_num"], nina["blocked"]), ("1234", "", False))
        replaced = next(r for r in after if r["id"] == taken["id"])
        self.assertEqual((replaced["name"], replaced["card_num"]), ("Re Placed", taken["card_num"]))
        self.assertNotIn("Bad Pin", [r["name"] for r in after])
        # Malformed lists, rights, and the job on a recording server.
        for bad in ([{"first_name": "A"}], [{"first_name": 1, "last_name": "", "pin": "", "card_num": ""}], {}):
            self.assertEqual((await self.call("ImportCardHolder", importCardHdrList=bad))["error"]["code"], 120)
        await self.control({"fail": "ImportCardHolder", "code": 415})
        self.assertEqual((await self.call("ImportCardHolder", importCardHdrList=[]))["error"]["code"], 415)
        reply = await self.call("ImportCardHolder", 3, importCardHdrList=rows[:1])
        self.assertTrue(reply["success"], reply)
        pid = reply["data"]["pid"]
        self.assertEqual((await self.call("ActProgressDone", pid=pid))["error"]["code"], 120)
        self.assertTrue((await self.call("ActProgressDone", 3, pid=pid))["success"])
        self.assertIn("Nina Olsen", (await self.names(3))[0])

    async def test_recording_server(self):
        self.assertEqual(await self.names(3), (["Ivan Petrov", "Julia Santos", "Kofi Mensah"], 3))
        counts = (await self.call("CountByCategoryCardHolder", 3))["data"]["status"]
        self.assertEqual(counts, {"-1": 3, "0": 1, "1": 1, "2": 1})
        self.assertTrue((await self.call("BlockCardHolder", 3, arrayJson="[2]"))["success"])
        self.assertEqual((await self.names(3, blStatus=True, filterStatus=2))[1], 0)
        pid, seen = await self.follow(3)
        self.assertEqual(seen[-1], 100)
        # A job is its server's.
        self.assertEqual((await self.call("ActProgressDone", pid=pid))["error"]["code"], 120)
        self.assertTrue((await self.call("ActProgressDone", 3, pid=pid))["success"])
        self.assertIn("Lena Fischer", (await self.names(3))[0])
        controllers = (await self.call("Enum", 3))["data"]["data"]
        self.assertEqual([(c["id"], c["status"], c["host"]) for c in controllers], [(71, 0, "10.3.0.71")])
        rules = (await self.call("EnumAccessRule", 3))["data"]["data"]
        self.assertEqual([r["name"] for r in rules], ["Dock shifts"])
        # Server 5 keeps no door-access data and refuses the controllers.
        self.assertEqual((await self.call("Enum", 5))["error"]["code"], 117)
        self.assertEqual((await self.call("EnumAccessRule", 5))["error"]["code"], 117)
        self.assertFalse((await self.call("EnumCardHolder", 5)).get("data", {}).get("data"))

    async def test_controllers_as_the_rule_editor_gets_them(self):
        reply = await self.call("Enum")
        controllers = reply["data"]["data"]
        # The rule editor's names and ids, completed with a controller record's members.
        self.assertEqual([(c["id"], c["name"], c["status"]) for c in controllers],
                         [(61, "Main controller", 0), (62, "Annex controller", 2)])
        self.assertEqual(controllers[0]["door"][0]["name"], "Front door")
        self.assertEqual(controllers[0]["grp_id"], 0)
        resp = await self.client.post("/__sim/actionrule", data=json.dumps({"fail": "AxisAcsCtrler.Enum", "code": 415}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.call("Enum"))["error"]["code"], 415)
        await self.client.post("/__sim/actionrule", data=json.dumps({"fail": "AxisAcsCtrler.Enum", "code": 0}))
        # The rule editor's hold keeps the list back until released.
        await self.client.post("/__sim/actionrule", data=json.dumps({"hold": "AxisAcsCtrler.Enum"}))
        pending = asyncio.ensure_future(self.call("Enum"))
        await asyncio.sleep(0.05)
        self.assertFalse(pending.done())
        await self.client.post("/__sim/actionrule", data=json.dumps({"release": True}))
        self.assertTrue((await pending)["success"])

    async def test_access_rules(self):
        rules = (await self.call("EnumAccessRule"))["data"]["data"]
        self.assertEqual([r["id"] for r in rules], [4, 5, 6, 7])
        self.assertEqual(rules[0]["name"], "Staff hours")
        for rule in rules:
            self.assertEqual(set(rule), RULE_KEYS)
            self.assertIsInstance(rule["recurr_sch"], dict)
        self.assertEqual({r["status"] for r in rules}, {"normal", "expired", "pending"})
        self.assertTrue((await self.call("DelAccessRule", ids="4,6"))["success"])
        self.assertEqual([r["id"] for r in (await self.call("EnumAccessRule"))["data"]["data"]], [5, 7])
        records = {r["id"]: r for r in (await self.call("EnumCardHolder", limit=0))["data"]["data"]}
        self.assertEqual((records[3]["acsrule_ids"], records[3]["acsrule_name_list"]), ("", ""))
        self.assertEqual(records[2]["acsrule_ids"], "5")
        self.assertEqual((await self.call("DelAccessRule", ids="x"))["error"]["code"], 120)
        await self.control({"fail": "DelAccessRule", "code": 415})
        self.assertEqual((await self.call("DelAccessRule", ids="5"))["error"]["code"], 415)
        await self.control({"rules": []})
        self.assertEqual((await self.call("EnumAccessRule"))["data"]["data"], [])

    @staticmethod
    def new_rule(name, doors="101"):
        return {"name": name, "description": "", "door_ids": doors,
                "recurr_sch": {"enable_start_time": False, "start_time": 1767225600, "enable_end_time": False,
                               "until_day": 1767312000, "recurr_str": "1" * 336, "name": None, "id": None,
                               "evt_array": None, "token": None, "type": None},
                "incl_sch": {"enable_start_time": False, "evt_array": [{"start_time": 0, "end_time": 900}]},
                "excl_sch": {"enable_start_time": False, "evt_array": [{"start_time": 0, "end_time": 900}]}}

    async def rules(self, crv=0):
        reply = await self.call("EnumAccessRule", crv)
        self.assertTrue(reply["success"], reply)
        return {r["id"]: r for r in reply["data"]["data"]}

    async def test_save_access_rule(self):
        rule = (await self.rules())[4]
        week = "0" * 64 + "11" + "0" * 270
        rule.update(name="Early staff", description="Mondays 08:00 to 09:00", door_ids="103,101")
        rule["recurr_sch"] = {"enable_start_time": True, "start_time": 1767225600, "enable_end_time": True,
                              "until_day": 1798761600, "recurr_str": week, "name": None, "id": None,
                              "evt_array": [], "token": None, "type": None}
        rule["excl_sch"] = {"enable_start_time": True, "evt_array": [{"start_time": 3600, "end_time": 4500}],
                            "kept": {"by": "the server"}}
        reply = await self.call("SaveAccessRule", data=rule)
        self.assertTrue(reply["success"], reply)
        saved = (await self.rules())[4]
        self.assertEqual(set(saved), RULE_KEYS)
        for key in ("name", "description", "door_ids", "recurr_sch", "excl_sch", "acs_prf_token"):
            self.assertEqual(saved[key], rule[key], key)
        self.assertEqual((saved["start_date"], saved["expired_date"], saved["status"]),
                         (1767225600, 1798761600, "normal"))
        # Only what is sent changes; a last day that is over makes the rule expired.
        self.assertTrue((await self.call("SaveAccessRule", data={"id": 4, "recurr_sch": dict(
            rule["recurr_sch"], until_day=1767052800)}))["success"])
        saved = (await self.rules())[4]
        self.assertEqual((saved["name"], saved["door_ids"], saved["status"]), ("Early staff", "103,101", "expired"))
        self.assertEqual(saved["excl_sch"]["kept"], {"by": "the server"})
        # Refusals leave the rule as it was.
        for data, code in (({"id": 4, "name": "Contractors"}, 117), ({"id": 4, "name": "x" * 33}, 120),
                           ({"id": 4, "name": " "}, 120), ({"id": 4, "description": "d" * 65}, 120),
                           ({"id": 4, "door_ids": ""}, 120), ({"id": 4, "door_ids": "101,999"}, 120),
                           ({"id": 4, "door_ids": "101,x"}, 120), ({"id": 4, "incl_sch": []}, 120),
                           ({"id": 99, "name": "Gone"}, 120), ({"name": "No id"}, 120), ("[1]", 120)):
            reply = await self.call("SaveAccessRule", data=data)
            self.assertEqual(reply["error"]["code"], code, data)
        taken = await self.call("SaveAccessRule", data={"id": 4, "name": "Contractors"})
        self.assertEqual(taken["error"]["errors"]["errinfo"], {"sec": "event_achieving_export_msg", "key": "name_exist"})
        self.assertEqual((await self.rules())[4], saved)
        # Its own name is no refusal; the data may come as JSON text.
        self.assertTrue((await self.call("SaveAccessRule", data=json.dumps({"id": 4, "name": "Early staff"})))["success"])
        await self.control({"fail": "SaveAccessRule", "code": 415})
        self.assertEqual((await self.call("SaveAccessRule", data={"id": 4}))["error"]["code"], 415)
        # A recording server checks against its own doors.
        self.assertEqual((await self.call("SaveAccessRule", 3, data={"id": 11, "door_ids": "101"}))["error"]["code"],
                         120)
        self.assertTrue((await self.call("SaveAccessRule", 3, data={"id": 11, "name": "Dock nights"}))["success"])
        self.assertEqual((await self.rules(3))[11]["name"], "Dock nights")

    async def test_add_access_rule(self):
        sent = dict(self.new_rule("Weekend cover", "102,103"), id=4, status="expired")
        sent["recurr_sch"] = dict(sent["recurr_sch"], enable_start_time=True, start_time=1798761600)
        reply = await self.call("AddAccessRule", data=sent)
        self.assertTrue(reply["success"], reply)
        self.assertEqual(reply["data"], {"id": 8})
        rules = await self.rules()
        self.assertEqual(list(rules), [4, 5, 6, 7, 8])
        added = rules[8]
        self.assertEqual(set(added), RULE_KEYS)
        for key in ("name", "description", "door_ids", "recurr_sch", "incl_sch", "excl_sch"):
            self.assertEqual(added[key], sent[key], key)
        self.assertEqual((added["start_date"], added["expired_date"], added["status"], added["acs_prf_token"]),
                         (1798761600, 0, "pending", "prf-8"))
        self.assertEqual(rules[4]["name"], "Staff hours")
        for data, code in ((self.new_rule("Weekend cover"), 117), (self.new_rule("Staff hours"), 117),
                           (self.new_rule(""), 120), (self.new_rule("No door", ""), 120),
                           (dict(self.new_rule("No schedule"), recurr_sch="x"), 120), ([], 120)):
            self.assertEqual((await self.call("AddAccessRule", data=data))["error"]["code"], code, data)
        self.assertEqual(list(await self.rules()), [4, 5, 6, 7, 8])
        await self.control({"fail": "AddAccessRule", "code": 415})
        self.assertEqual((await self.call("AddAccessRule", data=self.new_rule("Later")))["error"]["code"], 415)
        reply = await self.call("AddAccessRule", 3, data=self.new_rule("Dock cover", "7"))
        self.assertEqual(reply["data"], {"id": 12})
        self.assertEqual(list(await self.rules(3)), [11, 12])

    async def test_door_list_and_its_failure(self):
        doors = await self.call("ListDoor")
        self.assertEqual([(d["id"], d["name"]) for d in doors["data"]],
                         [(101, "Front door"), (102, "Back door"), (103, "Store room")])
        # Every rule names doors its server lists, and the door list is the controllers' doors
        # under their names, which their card readers name too.
        for crv in (0, 3):
            listed = {d["id"] for d in (await self.call("ListDoor", crv))["data"]}
            controllers = (await self.call("Enum", crv))["data"]["data"]
            held = {d["id"]: d["name"] for c in controllers for d in c["door"]}
            self.assertEqual({d["id"]: d["name"] for d in (await self.call("ListDoor", crv))["data"]}, held)
            for point in (p for c in controllers for p in c["idpoint"]):
                self.assertEqual(point["door_name"], held[point["door_id"]], point)
            for rule in (await self.rules(crv)).values():
                self.assertTrue({int(i) for i in rule["door_ids"].split(",")} <= listed, rule)
        resp = await self.client.post("/__sim/source_tree", data=json.dumps({"fail": "ListDoor", "code": 415,
                                                                             "count": 2}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.call("ListDoor"))["error"]["code"], 415)
        self.assertEqual((await self.call("ListDoor", 3))["error"]["code"], 415)
        self.assertEqual([d["id"] for d in (await self.call("ListDoor", 3))["data"]], [7])
        resp = await self.client.post("/__sim/source_tree", data=json.dumps({"fail": "Enum"}))
        self.assertEqual(resp.status, 400)

    async def record(self, ident, crv=0):
        return {r["id"]: r for r in (await self.call("EnumCardHolder", crv, limit=0))["data"]["data"]}[ident]

    async def save(self, crv=0, **members):
        return await self.call("SaveCardHolder", crv, arrayJson=json.dumps([members]))

    async def test_save_cardholder(self):
        ann = await self.record(1)
        # What is sent is what the next list gives; members of another kind and missing ones stay.
        reply = await self.save(id=1, first_name="Anna", name="Anna Lee", title=7, acsrule_ids="4,6",
                                acsrule_name_list="Staff hours,Server room", valid_until=1800000000)
        self.assertTrue(reply["success"], reply)
        saved = await self.record(1)
        self.assertEqual((saved["first_name"], saved["name"], saved["title"]), ("Anna", "Anna Lee", ann["title"]))
        self.assertEqual((saved["acsrule_ids"], saved["valid_until"]), ("4,6", 1800000000))
        self.assertEqual((saved["pin"], saved["card_raw"]), (ann["pin"], ann["card_raw"]))
        self.assertEqual(set(saved), CARDHOLDER_KEYS)
        # Another cardholder's card number or raw card: 519, nothing stored; its own are fine.
        self.assertEqual((await self.save(id=1, card_num="990012"))["error"]["code"], 519)
        self.assertEqual((await self.save(id=2, card_raw=ann["card_raw"]))["error"]["code"], 519)
        self.assertTrue((await self.save(id=1, card_num=ann["card_num"], card_raw=ann["card_raw"]))["success"])
        self.assertEqual((await self.record(2))["card_num"], "990012")
        # Not one object of a listed cardholder: refused.
        for text in ("[]", "[{\"id\": 99}]", "{\"id\": 1}", "[1]", "x"):
            reply = await self.call("SaveCardHolder", arrayJson=text)
            self.assertEqual(reply["error"]["code"], 120, text)
        await self.control({"fail": "SaveCardHolder", "code": 415})
        self.assertEqual((await self.save(id=1, title="Boss"))["error"]["code"], 415)
        self.assertEqual((await self.record(1))["title"], ann["title"])

    async def test_save_photo(self):
        picture = user_privilege_png()
        url = "data:image/png;base64," + base64.b64encode(picture).decode()
        reply = await self.save(id=2, del_photo=False, photo=url, photo_width=20, photo_height=10)
        self.assertTrue(reply["success"], reply)
        bruno = await self.record(2)
        self.assertTrue(bruno["photo_name"] and bruno["photo_tmstmp"] > 0)
        self.assertEqual((bruno["photo_width"], bruno["photo_height"]), (20, 10))
        # Served as sent.
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.PersonalSettings.Photo&method=Load&version=1",
                                      data={"filename": json.dumps(bruno["photo_name"]), "t": json.dumps(1)},
                                      cookies={"id": self.sid})
        self.assertEqual(await resp.read(), picture)
        # Replaced: a new name and time stamp.
        self.assertTrue((await self.save(id=2, photo=url, photo_width=20, photo_height=10))["success"])
        again = await self.record(2)
        self.assertNotEqual((again["photo_name"], again["photo_tmstmp"]), (bruno["photo_name"], bruno["photo_tmstmp"]))
        # Deleted.
        self.assertTrue((await self.save(id=2, del_photo=True))["success"])
        gone = await self.record(2)
        self.assertEqual((gone["photo_name"], gone["photo_tmstmp"], gone["photo_width"]), ("", 0, 0))
        # Not a picture: refused, the record as it was.
        for bad in ("data:image/png;base64,bm90IGEgcGljdHVyZQ==", "data:text/plain;base64,eA==", "png"):
            self.assertEqual((await self.save(id=1, photo=bad))["error"]["code"], 120, bad)
        self.assertEqual((await self.record(1))["photo_name"], "ann.png")

    def new_cardholder(self, **members):
        return dict({"del_photo": False, "first_name": "Nina", "last_name": "Park", "name": "Nina Park",
                     "photo_name": "", "description": "", "employ_no": "E-9", "department": "Lab", "title": "",
                     "extension": "", "email": "", "pin": "2468", "facility_code": "", "card_num": "880001",
                     "card_raw": "", "enable_valid_from": False, "valid_from": 1767225600,
                     "enable_valid_until": True, "valid_until": 1798761599, "enable_long_access_time": False,
                     "acsrule_ids": "4,6", "acsrule_name_list": "Staff hours,Server room", "acsrule_obj": {}},
                    **members)

    async def add(self, crv=0, **members):
        return await self.call("AddCardHolder", crv, arrayJson=json.dumps([self.new_cardholder(**members)]))

    async def test_add_cardholder(self):
        # Existing rules: a complete record, its own id, the rules' names from the server.
        reply = await self.add()
        self.assertTrue(reply["success"], reply)
        nina = await self.record(9)
        self.assertEqual(set(nina), CARDHOLDER_KEYS)
        self.assertEqual((nina["name"], nina["employ_no"], nina["pin"], nina["card_num"], nina["valid_until"]),
                         ("Nina Park", "E-9", "2468", "880001", 1798761599))
        self.assertEqual((nina["acsrule_ids"], nina["acsrule_name_list"]), ("4,6", "Staff hours, Server room"))
        self.assertEqual((nina["blocked"], nina["status"], nina["last_access"], nina["photo_name"]),
                         (False, 0, 0, ""))
        # A new rule: stored as AddAccessRule stores it and given to the cardholder.
        rule = self.new_rule("Lab hours", "102")
        reply = await self.add(first_name="Omar", name="Omar Park", card_num="880002", acsrule_ids=[0],
                               acsrule_obj=rule)
        self.assertTrue(reply["success"], reply)
        rules = await self.rules()
        self.assertEqual(list(rules), [4, 5, 6, 7, 8])
        self.assertEqual((rules[8]["name"], rules[8]["door_ids"], rules[8]["acs_prf_token"]),
                         ("Lab hours", "102", "prf-8"))
        self.assertEqual(rules[8]["incl_sch"], rule["incl_sch"])
        omar = await self.record(10)
        self.assertEqual((omar["acsrule_ids"], omar["acsrule_name_list"]), ("8", "Lab hours"))
        # No rule at all is allowed on the existing-rule path.
        self.assertTrue((await self.add(first_name="Pia", card_num="", acsrule_ids="", acsrule_name_list=""))
                        ["success"])
        self.assertEqual((await self.record(11))["acsrule_ids"], "")
        # Refusals: nothing stored, no rule made.
        for members, code in (({"first_name": "Nina", "card_num": "880009"}, 519),
                              ({"first_name": "Quin", "card_num": "990012"}, 519),
                              ({"first_name": "Quin", "card_num": "", "card_raw": "0a0b0c0d"}, 519),
                              ({"first_name": "Quin", "acsrule_ids": [0], "acsrule_obj": self.new_rule("Lab hours")},
                               117),
                              ({"first_name": "Quin", "acsrule_ids": [0], "acsrule_obj": self.new_rule("X", "")}, 120),
                              ({"first_name": "Quin", "acsrule_ids": [0], "acsrule_obj": {}}, 120),
                              ({"first_name": "Quin", "acsrule_ids": "4", "acsrule_obj": rule}, 120),
                              ({"first_name": "Quin", "acsrule_ids": [8]}, 120),
                              ({"first_name": "Quin", "acsrule_ids": "4,99"}, 120),
                              ({"first_name": "Quin", "acsrule_ids": "4,x"}, 120),
                              ({"first_name": "", "last_name": ""}, 120),
                              ({"first_name": "Q" * 31}, 120),
                              ({"first_name": "Quin", "pin": "", "card_num": ""}, 120),
                              ({"first_name": "Quin", "pin": "12a4"}, 120),
                              ({"first_name": "Quin", "card_num": "", "card_raw": "0A0B"}, 120),
                              ({"first_name": "Quin", "card_num": "7" * 33}, 120),
                              ({"first_name": "Quin", "photo": "png"}, 120)):
            reply = await self.add(**dict({"card_num": "880003"}, **members))
            self.assertEqual(reply.get("error", {}).get("code"), code, members)
        for text in ("[]", "{}", "[1]", "x", json.dumps([self.new_cardholder(), self.new_cardholder()])):
            self.assertEqual((await self.call("AddCardHolder", arrayJson=text))["error"]["code"], 120, text)
        self.assertEqual((await self.names())[1], 11)
        self.assertEqual(list(await self.rules()), [4, 5, 6, 7, 8])
        # A photo sent with the cardholder is served; 415 and rights as for the other calls.
        url = "data:image/png;base64," + base64.b64encode(user_privilege_png()).decode()
        self.assertTrue((await self.add(first_name="Rae", card_num="880004", photo=url, photo_width=20,
                                        photo_height=10))["success"])
        rae = await self.record(12)
        self.assertTrue(rae["photo_name"] and (rae["photo_width"], rae["photo_height"]) == (20, 10))
        await self.control({"fail": "AddCardHolder", "code": 415})
        self.assertEqual((await self.add(first_name="Sam", card_num="880005"))["error"]["code"], 415)
        guard = await self.sign_in("viewer")
        reply = await self.call("AddCardHolder", sid=guard, arrayJson=json.dumps([self.new_cardholder()]))
        self.assertEqual(reply["error"]["code"], 105)
        # On a recording server, through the redirect.
        reply = await self.add(3, first_name="Tom", card_num="880006", acsrule_ids="11")
        self.assertTrue(reply["success"], reply)
        self.assertIn("Tom Park", (await self.names(3))[0])
        self.assertEqual((await self.names())[1], 12)

    async def test_readers_and_last_card(self):
        controllers = (await self.call("Enum"))["data"]["data"]
        points = {(p["ctrler_id"], p["id"]): p for c in controllers for p in c.get("idpoint", [])}
        self.assertEqual({k: p["type"] for k, p in points.items()}, {(61, 1): 0, (61, 2): 1, (61, 3): 0})
        self.assertTrue(all(p["door_name"] for p in points.values()))
        reply = await self.call("RetrieveLastCard", idPtId=3, ctrlerId=61)
        self.assertEqual(reply["data"], {"card_num": "770042", "card_raw": "a1b2c3d4"})
        # The exit button is no reader; an unknown reader neither.
        for point, ctrler in ((2, 61), (9, 61), (1, 62), (None, None)):
            params = {"idPtId": point, "ctrlerId": ctrler} if point else {}
            self.assertEqual((await self.call("RetrieveLastCard", **params))["error"]["code"], 120, point)
        await self.control({"last_card": {"card_num": "", "card_raw": ""}})
        self.assertEqual((await self.call("RetrieveLastCard", idPtId=1, ctrlerId=61))["data"],
                         {"card_num": "", "card_raw": ""})
        await self.control({"fail": "RetrieveLastCard", "code": 415})
        self.assertEqual((await self.call("RetrieveLastCard", idPtId=1, ctrlerId=61))["error"]["code"], 415)
        await self.control({"fail": "EnumAccessRule"})
        self.assertFalse((await self.call("EnumAccessRule"))["success"])

    async def test_generated_cardholders(self):
        await self.control({"generate": 120})
        names, total = await self.names(start=50, limit=50)
        self.assertEqual((len(names), total), (50, 120))
        counts = (await self.call("CountByCategoryCardHolder"))["data"]["status"]
        self.assertEqual(counts["-1"], 120)
        self.assertTrue(all(counts[k] > 0 for k in ("0", "1", "2")))
        calls = (await (await self.client.get("/__sim/door_access")).json())["data"]["calls"]
        self.assertEqual(calls[-1]["method"], "CountByCategoryCardHolder")
