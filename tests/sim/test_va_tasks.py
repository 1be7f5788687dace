"""The simulator's analytics services: the task lists of the host and the recording servers, and
the streams through an outage (the drop control closes every open result and alert socket, the
refuse control answers new ones with HTTP 503 for a while, counted as refused, and lets them in
again afterwards)."""

import asyncio
import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp import WSMsgType, WSServerHandshakeError  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
RESULTS = "/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=1"
ALERTS = "/vtry_webstream_task/?method=AlertStream&crvId=0&ivaTaskIdList=71&mode=240"


class VAStreamsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def open(self, path):
        return await self.client.ws_connect(path, headers={"Cookie": f"id={self.sid}"})

    async def control(self, name, body=None, method="POST"):
        resp = await self.client.request(method, f"/__sim/{name}",
                                         data=json.dumps(body) if body is not None else None)
        return resp.status, await resp.json()

    async def test_drop_closes_results_and_alerts(self):
        results, alerts = await self.open(RESULTS), await self.open(ALERTS)
        first = await asyncio.wait_for(results.receive(), 5)
        self.assertEqual(first.type, WSMsgType.BINARY)
        status, reply = await self.control("va_results/drop", {})
        self.assertEqual((status, reply["data"]["dropped"]), (200, 2))
        for ws in (results, alerts):
            codes = []
            while True:
                message = await asyncio.wait_for(ws.receive(), 5)
                if message.type == WSMsgType.CLOSE:
                    codes.append(message.data)
                if message.type in (WSMsgType.CLOSE, WSMsgType.CLOSED, WSMsgType.CLOSING):
                    break
            self.assertEqual(len(codes), 1)
        # The service is up again at once.
        again = await self.open(RESULTS)
        self.assertEqual((await asyncio.wait_for(again.receive(), 5)).type, WSMsgType.BINARY)
        await again.close()

    async def frames_by_task(self, path, count=40):
        ws = await self.open(path)
        seen = {}
        for _ in range(count):
            message = await asyncio.wait_for(ws.receive(), 5)
            frame = json.loads(message.data)
            seen.setdefault(frame["taskId"], []).append(frame)
        await ws.close()
        return seen

    async def test_results_of_the_host_tasks_of_the_camera(self):
        # Camera 1: the fixture's counting (81) and detection (83) tasks, and the live view's
        # "Door count" (71, deep motion: a moving box) of the source store.
        seen = await self.frames_by_task(RESULTS)
        self.assertEqual(sorted(seen), [71, 81, 83])
        self.assertEqual(seen[71][0]["result"][0]["type"], 0)
        self.assertEqual(seen[81][0]["result"][0]["type"], 1)
        # A task switched off sends nothing; the change reaches open and later sockets alike.
        status, _ = await self.control("sources/change", {"kind": "iva", "update": {"id": 71, "enable": False}})
        self.assertEqual(status, 200)
        self.assertEqual(sorted(await self.frames_by_task(RESULTS)), [81, 83])
        await self.control("sources/change", {"kind": "iva", "update": {"id": 71, "enable": True,
                                                                          "scheduleOn": False}})
        self.assertEqual(sorted(await self.frames_by_task(RESULTS)), [81, 83])

    async def test_refusal_for_a_while(self):
        status, _ = await self.control("va_results/refuse", {"ms": 60000})
        self.assertEqual(status, 200)
        for path in (RESULTS, ALERTS):
            with self.assertRaises(WSServerHandshakeError) as refused:
                await self.open(path)
            self.assertEqual(refused.exception.status, 503)
        _, results = await self.control("va_results/state", method="GET")
        _, alerts = await self.control("va_alerts/state", method="GET")
        self.assertEqual((results["data"]["refused"], alerts["data"]["refused"]), (1, 1))
        await self.control("va_results/refuse", {"ms": 0})
        ws = await self.open(ALERTS)
        self.assertFalse(ws.closed)
        await ws.close()

    async def test_refuse_control_checks_its_body(self):
        for body in ({}, {"ms": "5"}, {"ms": -1}, [1]):
            status, reply = await self.control("va_results/refuse", body)
            self.assertEqual((status, reply["success"]), (400, False), body)


class _SignedIn(AioHTTPTestCase):
    """A signed-in simulator and its web-API calls, of the host or redirected to a server."""

    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, crv_id=0, api="BORV.Vantory.IVA", method="ListTask", **params):
        from vsim import wire
        if crv_id:
            params = {"crvId": crv_id, "webAPI": {"api": api, "method": method, "version": 1,
                                                   "blGetTodayEvtCnt": True}}
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1"
        else:
            url = f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()



class VATaskListTest(_SignedIn):
    """The analytics task lists: the host's as the source store holds them, recording server 3's
    complete records, server 5's refusable through the log centre's control, others refused."""

    async def test_lists_by_server(self):
        host = await self.call(blGetTodayEvtCnt=True, startTime=1, endTime=2)
        self.assertEqual([t["id"] for t in host["data"]["task"]], [71, 72])
        self.assertTrue(all(t["deleted"] is False and "scheduleOn" in t for t in host["data"]["task"]))
        # The host's tasks carry their week as a server sends it: always, and 06:00 to 22:00.
        self.assertEqual([t["schedule"] for t in host["data"]["task"]], ["1" * 336, ("0" * 12 + "1" * 32 + "0" * 4) * 7])
        dock = await self.call(3)
        tasks = {t["id"]: t for t in dock["data"]["task"]}
        # Every analyze type the client offers.
        self.assertEqual({t["analyze_type"] for t in tasks.values()}, {0, 1, 2, 3, 4, 5, 6, 8})
        self.assertEqual({t["transientSts"] for t in tasks.values()}, {0, 1, 2, 3})
        self.assertTrue(tasks[35]["deleted"] and not tasks[33]["enable"] and not tasks[32]["scheduleOn"])
        self.assertEqual(tasks[36]["owner_app"], 1)
        # The deep-motion task's border zone has its own "_2" members beside the central zone's.
        self.assertEqual((tasks[31]["det_region_cnt"], tasks[31]["sensitivity"], tasks[31]["sensitivity_2"]), (2, 1, 3))
        # Both people-counting modes; a member of an enabled group the server lists.
        self.assertEqual((tasks[34]["people_mode"], tasks[38]["people_mode"]), (0, 1))
        self.assertTrue(tasks[38]["isGroupEnabled"])
        self.assertIn((tasks[38]["groupId"], tasks[38]["groupName"], True),
                      [(g["id"], g["name"], g["enable"]) for g in (await self.groups(3))["data"]["groups"]])
        # Values the client's lists lack: recording times, a zone type, a stream, smart-tag bits
        # beyond those offered; and a schedule that is not 336 slots.
        self.assertEqual((tasks[37]["pre_rec_time"], tasks[37]["post_rec_time"]), (45, 7))
        self.assertGreater(tasks[37]["smart_tag_categ"], 0xFFFF)
        self.assertEqual((tasks[39]["region_type"], tasks[39]["stream_profile"]), (4, 7))
        self.assertNotEqual(len(tasks[39]["schedule"]), 336)
        for task in tasks.values():
            if task["id"] != 39:
                self.assertEqual(len(task["schedule"]), 336)
            self.assertIsInstance(task["todayEvtCnt"], int)
            # Records the enable limit counts stay four: the added ones are off.
            self.assertTrue(task["id"] <= 36 or not task["enable"])
        five = await self.call(5)
        self.assertEqual([t["name"] for t in five["data"]["task"]], ["Loading bay count", "Fence intrusion"])
        resp = await self.client.post("/__sim/log_centre/fail", data=json.dumps({"method": "ListTask", "count": 1}))
        self.assertEqual(resp.status, 200)
        failed = await self.call(5)
        self.assertFalse(failed["success"])
        self.assertTrue((await self.call(5))["success"])
        self.assertFalse((await self.call(4))["success"])
        # The host's list fails on demand, then answers again.
        resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps({"method": "ListTask", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.call())["error"]["code"], 105)
        self.assertTrue((await self.call())["success"])

    async def groups(self, crv_id=0):
        return await self.call(crv_id, api="BORV.Vantory.IVA.TaskGroup", method="List")

    async def test_groups_by_server(self):
        host = (await self.groups())["data"]["groups"]
        self.assertEqual([(g["id"], g["name"], g["task_ids"]) for g in host], [(2, "Entrances", "")])
        dock = (await self.groups(3))["data"]["groups"]
        self.assertEqual([(g["id"], g["name"], g["task_ids"]) for g in dock], [(4, "Dock doors", "35,38")])
        # Complete records; each member names its group back.
        for group in host + dock:
            self.assertEqual(set(group), {"id", "name", "task_ids", "enable", "people_display_info",
                                          "people_enable_stay_max", "people_stay_max", "reset_cnt_frequency",
                                          "reset_date", "reset_time_hour", "reset_time_minute", "reset_weekday"})
        tasks = {t["id"]: t for t in (await self.call(3))["data"]["task"]}
        self.assertEqual(sorted(i for i, t in tasks.items() if t.get("groupId") == 4), [35, 38])
        # The rule editor's controls refuse (the next two calls, on any server) and count the group
        # list too.
        resp = await self.client.post("/__sim/actionrule", data=json.dumps(
            {"fail": "IVA.TaskGroup.List", "code": 105, "count": 2}))
        self.assertEqual(resp.status, 200)
        for crv_id in (0, 5):
            refused = await self.groups(crv_id)
            self.assertEqual((refused["success"], refused["error"]["code"]), (False, 105))
        from vsim.handlers import action_rule
        calls = action_rule.runtime(self.app["vsim"].state)["calls"]
        self.assertEqual([c["crvId"] for c in calls if c["method"] == "IVA.TaskGroup.List"], [0, 3, 0, 5])
        self.assertTrue((await self.groups(0))["success"])

    async def test_change_of_a_host_task_is_pushed(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        resp = await self.client.post("/__sim/sources/change",
                                      data=json.dumps({"kind": "iva", "update": {"id": 72, "enable": False}}))
        message = (await resp.json())["data"]["message"]
        self.assertEqual(json.loads((await ws.receive(timeout=10)).data), message)
        record = message["videoAnalyticsTaskUpdate"]["videoAnalyticsTaskRecord"]["updData"]["data"]["task"][0]
        self.assertEqual((record["id"], record["enable"], record["name"]), (72, False, "Yard intrusion"))
        listed = {t["id"]: t for t in (await self.call())["data"]["task"]}
        self.assertFalse(listed[72]["enable"])
        resp = await self.client.post("/__sim/sources/change", data=json.dumps({"kind": "iva", "delete": 71}))
        self.assertEqual(json.loads((await ws.receive(timeout=10)).data), {
            "videoAnalyticsTaskUpdate": {"videoAnalyticsTaskRecord": {"delData": {"data": [{"id": 71}]}}}})
        self.assertEqual([t["id"] for t in (await self.call())["data"]["task"]], [72])
        await ws.close()


class VATaskCommandsTest(_SignedIn):
    """The task list's commands: enable and disable with the limit of four active tasks (deleted
    ones not counted), delete keeping or dropping the results, the counter reset, failures on
    demand, the host's changes pushed, recording server 3's through the redirect."""

    async def command(self, method, crv_id=0, **params):
        from vsim import wire
        if crv_id:
            call = {"api": "BORV.Vantory.IVA", "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1"
        else:
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.IVA&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def pushed(self, ws):
        for _ in range(20):
            message = json.loads((await ws.receive(timeout=10)).data)
            if "videoAnalyticsTaskUpdate" in message:
                return message["videoAnalyticsTaskUpdate"]["videoAnalyticsTaskRecord"]
        self.fail("no task update pushed")

    async def host_tasks(self):
        return {t["id"]: t for t in (await self.call())["data"]["task"]}

    async def test_enable_disable_and_the_limit(self):
        for record in ({"id": 73, "enable": False}, {"id": 74, "enable": False}, {"id": 75, "enable": False},
                       {"id": 76, "enable": True, "deleted": True}):
            record.update({"name": f"Task {record['id']}", "camera_id": 1, "analyze_type": 1, "scheduleOn": True,
                           "deleted": record.get("deleted", False)})
            await self.client.post("/__sim/sources/change", data=json.dumps({"kind": "iva", "update": record}))
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        self.assertTrue((await self.command("EnableTask", ids="73,74"))["success"])
        update = await self.pushed(ws)
        self.assertEqual([(t["id"], t["enable"]) for t in update["updData"]["data"]["task"]], [(73, True), (74, True)])
        # Four active (the deleted enabled one not counted): a fifth is refused, nothing changes.
        refused = await self.command("EnableTask", ids="75")
        self.assertEqual((refused["success"], refused["error"]["code"]), (False, 543))
        self.assertFalse((await self.host_tasks())[75]["enable"])
        self.assertTrue((await self.command("DisableTask", ids=71))["success"])
        self.assertEqual((await self.pushed(ws))["updData"]["data"]["task"][0]["enable"], False)
        self.assertTrue((await self.command("EnableTask", ids="75"))["success"])
        self.assertTrue((await self.host_tasks())[75]["enable"])
        # Unknown ids, a malformed list.
        self.assertEqual((await self.command("DisableTask", ids="75,99"))["error"]["code"], 117)
        self.assertEqual((await self.command("DisableTask", ids="7a"))["error"]["code"], 120)
        self.assertEqual((await self.command("DisableTask"))["error"]["code"], 120)
        await ws.close()

    async def test_delete_keeping_and_dropping_results(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        self.assertEqual((await self.command("DeleteTask", ids="72"))["error"]["code"], 120)
        self.assertTrue((await self.command("DeleteTask", ids="72", keepRecording=True))["success"])
        kept = (await self.pushed(ws))["updData"]["data"]["task"][0]
        self.assertEqual((kept["id"], kept["deleted"], kept["enable"]), (72, True, False))
        # A deleted task goes with its record; the other one too when its results go.
        self.assertTrue((await self.command("DeleteTask", ids="72,71", keepRecording=False))["success"])
        self.assertEqual((await self.pushed(ws))["delData"]["data"], [{"id": 72}, {"id": 71}])
        self.assertEqual(await self.host_tasks(), {})
        await ws.close()

    async def test_save_stores_the_record_and_pushes_it(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        before = (await self.host_tasks())[71]
        week = "0" * 48 + "1" * 288
        record = dict(before, name="Door count east", sensitivity=3, schedule=week, blEditMode=True,
                      trigger_alert=True, enable=False, deleted=True)
        self.assertTrue((await self.command("SaveTask", **record))["success"])
        pushed = (await self.pushed(ws))["updData"]["data"]["task"][0]
        stored = (await self.host_tasks())[71]
        self.assertEqual(pushed, stored)
        self.assertEqual((stored["name"], stored["sensitivity"], stored["schedule"]),
                         ("Door count east", 3, week))
        # The save's own members are not stored; enable, deleted and the alert flag stay the server's.
        self.assertNotIn("blEditMode", stored)
        self.assertEqual(stored.get("trigger_alert"), before.get("trigger_alert"))
        self.assertEqual((stored.get("enable"), stored.get("deleted")), (before.get("enable"), before.get("deleted")))
        # Another task's name (with case), an unknown id, a missing name, refusal on demand.
        self.assertEqual((await self.command("SaveTask", **dict(stored, name="Yard intrusion")))["error"]["code"], 120)
        self.assertTrue((await self.command("SaveTask", **dict(stored, name="yard intrusion")))["success"])
        await self.pushed(ws)
        self.assertEqual((await self.command("SaveTask", **dict(stored, id=99)))["error"]["code"], 117)
        self.assertEqual((await self.command("SaveTask", **{k: v for k, v in stored.items() if k != "name"}))
                         ["error"]["code"], 120)
        resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps({"method": "SaveTask", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.command("SaveTask", **stored))["error"]["code"], 105)
        self.assertEqual((await self.host_tasks())[71]["name"], "yard intrusion")
        await ws.close()

    async def test_save_without_id_creates_the_task(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        before = await self.host_tasks()
        record = {"name": "Gate count", "camera_id": 1, "analyze_type": 3, "blEditMode": False,
                  "trigger_alert": True, "enable_schedule": True, "schedule": "1" * 336}
        reply = await self.command("SaveTask", **record)
        self.assertTrue(reply["success"])
        created = reply["data"]
        self.assertEqual(created["id"], max(before) + 1)
        self.assertEqual((created["enable"], created["deleted"], created["scheduleOn"]), (True, False, True))
        self.assertNotIn("blEditMode", created)
        self.assertNotIn("trigger_alert", created)
        self.assertEqual((await self.pushed(ws))["updData"]["data"]["task"][0], created)
        self.assertEqual((await self.host_tasks())[created["id"]], created)
        # Outside its week the new task is not in its schedule; an id of 0 creates too.
        off = await self.command("SaveTask", **dict(record, name="Night only", id=0, schedule="0" * 336))
        self.assertEqual((off["data"]["id"], off["data"]["scheduleOn"]), (created["id"] + 1, False))
        await self.pushed(ws)
        # A taken name, a missing type; with four tasks active a fifth is refused.
        self.assertEqual((await self.command("SaveTask", **record))["error"]["code"], 120)
        self.assertEqual((await self.command("SaveTask", **dict(record, name="No type", analyze_type="3")))
                         ["error"]["code"], 120)
        active = [t for t in (await self.host_tasks()).values() if t.get("enable") and not t.get("deleted")]
        for n in range(len(active), 4):
            self.assertTrue((await self.command("SaveTask", **dict(record, name=f"Task {n}")))["success"])
            await self.pushed(ws)
        self.assertEqual((await self.command("SaveTask", **dict(record, name="Fifth")))["error"]["code"], 543)
        # Saving a task with its id answers the stored record.
        saved = await self.command("SaveTask", **dict(created, name="Gate count west"))
        self.assertEqual((saved["data"]["id"], saved["data"]["name"]), (created["id"], "Gate count west"))
        await ws.close()

    async def frame_ids(self, ws, count):
        """The task ids of the next `count` result frames of a socket."""
        ids = set()
        for _ in range(count):
            ids.add(json.loads((await asyncio.wait_for(ws.receive(), 5)).data)["taskId"])
        return ids

    async def test_results_reach_a_created_and_a_re_enabled_task(self):
        # The preview's socket is open before the task exists; its results start once it is saved.
        ws = await self.client.ws_connect("/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=1",
                                          headers={"Cookie": f"id={self.sid}"})
        record = {"name": "Gate count", "camera_id": 1, "analyze_type": 3, "schedule": "1" * 336}
        active = [t for t in (await self.host_tasks()).values() if t.get("enable") and not t.get("deleted")]
        for task in active[3:]:
            self.assertTrue((await self.command("DisableTask", ids=str(task["id"])))["success"])
        created = (await self.command("SaveTask", **record))["data"]
        self.assertIn(created["id"], await self.frame_ids(ws, 40))
        # Disabled it sends nothing (frames already on their way aside); enabled again it does.
        self.assertTrue((await self.command("DisableTask", ids=str(created["id"])))["success"])
        await self.frame_ids(ws, 10)
        self.assertNotIn(created["id"], await self.frame_ids(ws, 40))
        self.assertTrue((await self.command("EnableTask", ids=str(created["id"])))["success"])
        self.assertIn(created["id"], await self.frame_ids(ws, 40))
        await ws.close()

    async def counts_of(self, ws, task_id):
        while True:
            frame = json.loads((await asyncio.wait_for(ws.receive(), 5)).data)
            if frame["taskId"] == task_id:
                return frame["result"][0]["peopleIn"]

    async def test_counter_reset_failures_and_redirect(self):
        # Task 72 counts on camera 5: a person every 50 ms; after the reset it counts from 0.
        await self.client.post("/__sim/va_results/script", data=json.dumps({"count_every_ms": 50}))
        ws = await self.client.ws_connect("/vtry_webstream_task/?method=IVAResult&crvId=0&camIdList=5",
                                          headers={"Cookie": f"id={self.sid}"})
        while await self.counts_of(ws, 72) < 10:
            pass
        self.assertTrue((await self.command("ResetPplCntCounter", taskId=72))["success"])
        # Frames sent before the reset may still be on their way.
        counts = [await self.counts_of(ws, 72) for _ in range(10)]
        self.assertLess(min(counts), 5, counts)
        await ws.close()
        self.assertEqual((await self.command("ResetPplCntCounter", taskId=71))["error"]["code"], 120)
        self.assertEqual((await self.command("ResetPplCntCounter", taskId="72"))["error"]["code"], 120)
        resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps({"method": "DisableTask", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.command("DisableTask", ids="71"))["error"]["code"], 105)
        self.assertTrue((await self.command("DisableTask", ids="71"))["success"])
        for body in ({"method": "RenameTask"}, {"method": "DisableTask", "count": "1"}, [1]):
            resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)
        # Recording server 3: through the redirect, its own records.
        self.assertTrue((await self.command("DisableTask", 3, ids="31"))["success"])
        dock = {t["id"]: t for t in (await self.call(3))["data"]["task"]}
        self.assertFalse(dock[31]["enable"])
        # Three active there (32, 34, and 36 being adjusted): one more fits, two do not.
        self.assertEqual((await self.command("EnableTask", 3, ids="31,33"))["error"]["code"], 543)
        self.assertTrue((await self.command("EnableTask", 3, ids="33"))["success"])
        self.assertEqual((await self.command("EnableTask", 4, ids="1"))["error"]["code"], 117)
        resp = await self.client.get("/__sim/va_tasks/calls")
        calls = (await resp.json())["data"]["calls"]
        self.assertEqual([c[:2] for c in calls[-3:]], [[3, "EnableTask"], [3, "EnableTask"], [4, "EnableTask"]])


class VATaskGroupCommandsTest(_SignedIn):
    """The merge-counting group commands over "task_ids": create, edit, enable, disable, reset and
    delete; a task in one group at most; refusals on demand; members pushed; server 3 redirected."""

    async def group_command(self, method, crv_id=0, **params):
        from vsim import wire
        if crv_id:
            call = {"api": "BORV.Vantory.IVA.TaskGroup", "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1"
        else:
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.IVA.TaskGroup&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    pushed = VATaskCommandsTest.pushed
    host_tasks = VATaskCommandsTest.host_tasks

    async def groups(self, crv_id=0):
        return await self.call(crv_id, api="BORV.Vantory.IVA.TaskGroup", method="List")

    @staticmethod
    def record(name, task_ids, **extra):
        group = {"name": name, "task_ids": task_ids, "people_display_info": 768, "people_enable_stay_max": True,
                 "people_stay_max": 50, "reset_cnt_frequency": 3, "reset_date": 31, "reset_time_hour": 23,
                 "reset_time_minute": 59, "reset_weekday": 6}
        group.update(extra)
        return group

    async def add_counting_tasks(self):
        for task_id, kind in ((73, 3), (74, 6), (75, 6)):
            record = {"id": task_id, "name": f"Count {task_id}", "camera_id": 1, "analyze_type": kind, "groupId": 0,
                      "enable": False, "deleted": False, "scheduleOn": True}
            await self.client.post("/__sim/sources/change", data=json.dumps({"kind": "iva", "update": record}))

    async def test_create_edit_enable_delete(self):
        await self.add_counting_tasks()
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        created = await self.group_command("Create", **self.record("Lobby", "73,74"))
        self.assertTrue(created["success"], created)
        self.assertEqual((created["data"]["id"], created["data"]["enable"], created["data"]["task_ids"]), (3, True, "73,74"))
        update = await self.pushed(ws)
        self.assertEqual([(t["id"], t["groupId"], t["groupName"]) for t in update["updData"]["data"]["task"]],
                         [(73, 3, "Lobby"), (74, 3, "Lobby")])
        groups = {g["id"]: g for g in (await self.groups())["data"]["groups"]}
        self.assertEqual(groups[3], dict(self.record("Lobby", "73,74"), id=3, enable=True))
        # Refused: a taken member, one member, a task that counts nothing, a name in use, the limit.
        for name, task_ids, extra in (("Hall", "73,75", {}), ("Hall", "75", {}), ("Hall", "71,75", {}),
                                      ("Lobby", "75,72", {}), ("Hall", "75,72", {"people_stay_max": 1000001}),
                                      ("Hall", "75,72", {"people_stay_max": 0}), ("Hall", "75,72", {"reset_date": "1"}),
                                      ("", "75,72", {})):
            refused = await self.group_command("Create", **self.record(name, task_ids, **extra))
            self.assertEqual((refused["success"], refused["error"]["code"]), (False, 120), (name, task_ids, extra))
        # Without crowd detection the limit is not judged.
        self.assertTrue((await self.group_command("Create", **self.record("Hall", "75,72", people_enable_stay_max=False,
                                                                          people_stay_max=0)))["success"])
        await self.pushed(ws)
        # Edit: its own members are not taken; a member left is freed; "enable" kept when not sent.
        self.assertTrue((await self.group_command("Disable", ids="3"))["success"])
        await self.pushed(ws)
        edited = await self.group_command("Edit", id=3, **self.record("Lobby east", "74,73"))
        self.assertTrue(edited["success"], edited)
        self.assertEqual((edited["data"]["enable"], edited["data"]["name"]), (False, "Lobby east"))
        edited = await self.group_command("Edit", id=3, **self.record("Lobby east", "73,76", enable=True))
        self.assertEqual(edited["error"]["code"], 120)
        self.assertEqual((await self.group_command("Edit", id=9, **self.record("X", "73,74")))["error"]["code"], 117)
        tasks = await self.host_tasks()
        self.assertEqual((tasks[73]["groupId"], tasks[73]["isGroupEnabled"], tasks[75]["groupId"]), (3, False, 4))
        # Enable sends every id; an unknown one refuses the whole call.
        self.assertEqual((await self.group_command("Enable", ids="3,9"))["error"]["code"], 117)
        self.assertTrue((await self.group_command("Enable", ids="3,4"))["success"])
        self.assertTrue((await self.host_tasks())[73]["isGroupEnabled"])
        self.assertTrue((await self.group_command("ResetPeopleCount", id=3))["success"])
        self.assertEqual((await self.group_command("ResetPeopleCount", id="3"))["error"]["code"], 120)
        self.assertEqual((await self.group_command("ResetPeopleCount", id=9))["error"]["code"], 117)
        # Refused on demand, then answered.
        resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps({"method": "TaskGroup.Delete", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.group_command("Delete", ids="3"))["error"]["code"], 105)
        self.assertTrue((await self.group_command("Delete", ids="3,4"))["success"])
        self.assertEqual([g["id"] for g in (await self.groups())["data"]["groups"]], [2])
        tasks = await self.host_tasks()
        self.assertEqual([tasks[i]["groupId"] for i in (73, 74, 75)], [0, 0, 0])
        resp = await self.client.get("/__sim/va_tasks/calls")
        calls = (await resp.json())["data"]["calls"]
        self.assertEqual(calls[-1][:2], [0, "TaskGroup.Delete"])

    async def test_recording_server_groups(self):
        # Server 3: its group's members, and one free counting task only: no second group.
        self.assertEqual((await self.group_command("Create", 3, **self.record("Yard", "34,38")))["error"]["code"], 120)
        self.assertTrue((await self.group_command("Edit", 3, id=4, **self.record("Dock doors", "34,38")))["success"])
        tasks = {t["id"]: t for t in (await self.call(3))["data"]["task"]}
        self.assertEqual([tasks[i]["groupId"] for i in (34, 35, 38)], [4, 0, 4])
        self.assertTrue((await self.group_command("Delete", 3, ids="4"))["success"])
        self.assertEqual((await self.groups(3))["data"]["groups"], [])
        self.assertEqual((await self.group_command("Delete", 5, ids="1"))["error"]["code"], 117)


class VAArchiveTest(_SignedIn):
    """The analytics archive: settings in MB kept as saved, the folder shared with the recording
    storage, a migration after the folder changed, refusals by rule and on demand, redirected."""

    async def archive(self, method, crv_id=0, **params):
        from vsim import wire
        if crv_id:
            call = {"api": "BORV.Vantory.IVA.Archive", "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1"
        else:
            url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.IVA.Archive&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_settings_saves_and_migration(self):
        loaded = await self.archive("GetSettings")
        self.assertEqual(loaded["data"], {"storagePath": "/volume1/odd_mount", "daysKeepHistory": 30,
                                          "blLimitRecSize": True, "limitRecSize": 1536, "rotateOption": 1})
        self.assertEqual((await self.archive("GetSettings", 3))["data"]["storagePath"], "")
        self.assertEqual((await self.archive("GetSettings", 4))["error"]["code"], 117)
        base = {"daysKeepHistory": 7, "blLimitRecSize": True, "rotateOption": 0, "storagePath": "/volume1/odd_mount"}
        # The MB value is kept as sent; without it the GB value counts.
        self.assertTrue((await self.archive("SaveSettings", **base, limitRecSize=1536, recLimitSizeGB=1))["success"])
        self.assertEqual((await self.archive("GetSettings"))["data"]["limitRecSize"], 1536)
        self.assertTrue((await self.archive("SaveSettings", **base, recLimitSizeGB=3))["success"])
        self.assertEqual((await self.archive("GetSettings"))["data"]["limitRecSize"], 3072)
        self.assertFalse((await self.archive("MigratingStatus"))["data"]["blMigrating"])
        for bad in ({"daysKeepHistory": 0}, {"daysKeepHistory": 1001}, {"rotateOption": 2}, {"storagePath": ""},
                    {"storagePath": "/volume9/none"}, {"blLimitRecSize": 1}, {"recLimitSizeGB": 2049},
                    {"recLimitSizeGB": "3"}):
            refused = await self.archive("SaveSettings", **{**base, "recLimitSizeGB": 3, **bad})
            self.assertEqual((refused["success"], refused["error"]["code"]), (False, 120), bad)
        # A new folder: the archive migrates (two polls), and the storage usage check sees it.
        self.assertTrue((await self.archive("SaveSettings", **dict(base, storagePath="/volume1/wardex"),
                                            recLimitSizeGB=3))["success"])
        polls = [(await self.archive("MigratingStatus"))["data"]["blMigrating"] for _ in range(3)]
        self.assertEqual(polls, [True, True, False])
        from vsim.handlers import rec_storage
        self.assertEqual(rec_storage.analytics_path(self.app["vsim"].state, 0), "/volume1/wardex")
        # Refused on demand, through the storage control too; server 3 through the redirect.
        resp = await self.client.post("/__sim/va_tasks/fail", data=json.dumps({"method": "Archive.SaveSettings",
                                                                              "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.archive("SaveSettings", **base, recLimitSizeGB=3))["error"]["code"], 105)
        resp = await self.client.post("/__sim/rec_storage", data=json.dumps({"fail": {"method": "GetSettings",
                                                                                     "code": 105}}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.archive("GetSettings"))["error"]["code"], 105)
        saved = await self.archive("SaveSettings", 3, **dict(base, storagePath="/volume1/Wardex"), recLimitSizeGB=2)
        self.assertTrue(saved["success"], saved)
        self.assertEqual((await self.archive("GetSettings", 3))["data"]["storagePath"], "/volume1/Wardex")
        self.assertFalse((await self.archive("MigratingStatus", 3))["data"]["blMigrating"])
