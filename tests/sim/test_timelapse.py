"""The simulator's time lapse: the task commands (enable, disable, delete keeping or removing
the recordings, refusals, malformed lists) on the host and through the redirect, and the
time-lapse recordings (filters, pages, counts by task, locks, deletions, refusals, pushes)."""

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
TASKS = "BORV.Vantory.TimeLapse"
RECS = "BORV.Vantory.TimeLapse.Recording"


class TimeLapseTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def redirect(self, crv, api, method, **params):
        call = {"api": api, "method": method, "version": 1, "crvId": str(crv)}
        call.update(params)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1",
                                      cookies={"id": self.sid}, data={"crvId": str(crv), "webAPI": json.dumps(call)})
        return await resp.json()

    async def tasks(self, crv=0):
        if crv == 0:
            return {t["id"]: t for t in (await self.call(TASKS, "ListTask"))["data"]["task"]}
        return {t["id"]: t for t in (await self.redirect(crv, TASKS, "ListTask"))["data"]["task"]}

    async def recordings(self):
        resp = await self.client.get("/__sim/tlrec/state")
        return {crv: {r["id"]: r for r in records}
                for crv, records in (await resp.json())["data"]["servers"].items()}

    async def test_enable_disable_and_refusal(self):
        self.assertTrue((await self.call(TASKS, "DisableTask", id="91,92", keepRec=0))["success"])
        tasks = await self.tasks()
        self.assertFalse(tasks[91]["enabled"])
        self.assertFalse(tasks[92]["enabled"])
        self.assertTrue((await self.call(TASKS, "EnableTask", id="91", keepRec=0))["success"])
        self.assertTrue((await self.tasks())[91]["enabled"])
        # An unknown id or a malformed list changes nothing.
        self.assertEqual((await self.call(TASKS, "EnableTask", id="92,999", keepRec=0))["error"]["code"], 117)
        self.assertEqual((await self.call(TASKS, "EnableTask", id="92;91", keepRec=0))["error"]["code"], 120)
        self.assertFalse((await self.tasks())[92]["enabled"])
        await self.client.post("/__sim/sources/timelapse", data=json.dumps({"refuseCmd": 401}))
        self.assertEqual((await self.call(TASKS, "EnableTask", id="92", keepRec=0))["error"]["code"], 401)
        self.assertFalse((await self.tasks())[92]["enabled"])
        await self.client.post("/__sim/sources/timelapse", data=json.dumps({"refuseCmd": None}))
        self.assertTrue((await self.call(TASKS, "EnableTask", id="92", keepRec=0))["success"])

    async def test_delete_keeps_or_removes_recordings(self):
        self.assertTrue((await self.call(TASKS, "DeleteTask", id="91", keepRec=1))["success"])
        task = (await self.tasks())[91]
        self.assertTrue(task["deleted"])
        self.assertFalse(task["enabled"])
        self.assertIn(501, (await self.recordings())["0"])
        # A task already deleted goes, with its recordings.
        self.assertTrue((await self.call(TASKS, "DeleteTask", id="91,92", keepRec=1))["success"])
        tasks = await self.tasks()
        self.assertNotIn(91, tasks)
        self.assertTrue(tasks[92]["deleted"])
        self.assertTrue((await self.call(TASKS, "DeleteTask", id="101", keepRec=0))["success"])
        self.assertNotIn(101, await self.tasks())
        left = (await self.recordings())["0"]
        self.assertFalse({501, 502, 503, 506} & set(left))
        self.assertIn(504, left)

    async def test_task_commands_through_the_redirect(self):
        self.assertTrue((await self.redirect(3, TASKS, "DisableTask", id="93", keepRec=0))["success"])
        self.assertFalse((await self.tasks(3))[93]["enabled"])
        self.assertTrue((await self.tasks())[91]["enabled"])
        self.assertEqual((await self.redirect(3, TASKS, "EnableTask", id="91", keepRec=0))["error"]["code"], 117)

    async def test_list_filters_and_pages(self):
        data = (await self.call(RECS, "List", lapseId=-1, start=0, limit=50, locked=0, fromTime=0, toTime=0,
                                recording=0, blIncludeSnapshot=True))["data"]
        self.assertEqual(data["total"], 7)
        self.assertEqual(data["events"][0]["id"], 503)  # newest first
        self.assertTrue(data["events"][0]["snapshot_medium"])
        for key in ("taskId", "camera_name", "rangeMinute", "event_size_bytes", "closing", "recording", "archived"):
            self.assertIn(key, data["events"][0])
        task = (await self.call(RECS, "List", lapseId=91, start=1, limit=1))["data"]
        self.assertEqual(task["total"], 3)
        self.assertEqual([r["id"] for r in task["events"]], [502])
        locked = (await self.call(RECS, "List", lapseId=-1, locked=2))["data"]
        self.assertEqual(sorted(r["id"] for r in locked["events"]), [502, 507])
        span = (await self.call(RECS, "List", fromTime=1704100000, toTime=1704120001))["data"]
        self.assertEqual(sorted(r["id"] for r in span["events"]), [504, 505, 506])
        self.assertEqual((await self.call(RECS, "List", lapseId="x"))["error"]["code"], 120)

    async def test_counts_by_task(self):
        data = (await self.call(RECS, "CountByCategory", lapseId=-1, offset=0, limit=0))["data"]
        self.assertEqual(data["total"], 7)
        self.assertEqual(data["timelapse_rec_task"], {"-1": 7, "91-Build site": 3, "92-Sunset": 1,
                                                      "101-Lobby week": 2, "102-Dock nights": 1})
        unlocked = (await self.call(RECS, "CountByCategory", locked=1))["data"]
        self.assertEqual(unlocked["total"], 5)
        remote = (await self.redirect(3, RECS, "CountByCategory", lapseId=-1))["data"]
        self.assertEqual(remote["timelapse_rec_task"], {"-1": 1, "93-Dock day": 1})

    async def test_locks_deletes_and_refusal(self):
        self.assertTrue((await self.call(RECS, "Lock", idList="501,505"))["success"])
        recs = (await self.recordings())["0"]
        self.assertTrue(recs[501]["archived"])
        self.assertFalse(recs[505]["archived"])  # still recording: not locked
        self.assertTrue((await self.call(RECS, "UnlockFilter", lapseId=91))["success"])
        recs = (await self.recordings())["0"]
        self.assertFalse(recs[501]["archived"] or recs[502]["archived"])
        self.assertTrue((await self.call(RECS, "Lock", idList="503"))["success"])
        self.assertTrue((await self.call(RECS, "DeleteFilter", lapseId=91))["success"])
        self.assertEqual(set(r for r in (await self.recordings())["0"] if r in (501, 502, 503)), {503})
        self.assertTrue((await self.call(RECS, "Delete", idList="504"))["success"])
        self.assertNotIn(504, (await self.recordings())["0"])
        self.assertTrue((await self.call(RECS, "DeleteAll", lapseId=92))["success"])
        self.assertEqual(set((await self.recordings())["0"]), {503, 507})
        await self.client.post("/__sim/tlrec/refuse", data=json.dumps({"refuse": 105}))
        self.assertEqual((await self.call(RECS, "Unlock", idList="503"))["error"]["code"], 105)
        self.assertTrue((await self.recordings())["0"][503]["archived"])
        await self.client.post("/__sim/tlrec/refuse", data=json.dumps({"refuse": None}))
        self.assertEqual((await self.call(RECS, "Lock", idList="5,x"))["error"]["code"], 120)
        self.assertTrue((await self.redirect(3, RECS, "Lock", idList="601"))["success"])
        self.assertTrue((await self.recordings())["3"][601]["archived"])

    async def test_push_control(self):
        for body, key in (({"change": {"id": 501, "archived": True}}, "event"),
                          ({"new": {"taskId": 92}}, "event"),
                          ({"delete": 502}, "event"),
                          ({"refresh": True}, "event")):
            resp = await self.client.post("/__sim/tlrec/push", data=json.dumps(body))
            message = (await resp.json())["data"]
            self.assertIn(key, message["timeLapseRecordingUpdate"])
        recs = (await self.recordings())["0"]
        self.assertTrue(recs[501]["archived"])
        self.assertNotIn(502, recs)
        self.assertEqual(recs[508]["taskId"], 92)
        resp = await self.client.post("/__sim/tlrec/push", data=json.dumps({"taskqueue": True}))
        self.assertEqual((await resp.json())["data"]["taskqueueUpdate"]["taskqueue"][0]["type"], 3)
        resp = await self.client.post("/__sim/tlrec/push", data=json.dumps({"delete": 9999}))
        self.assertEqual(resp.status, 400)


if __name__ == "__main__":
    import unittest
    unittest.main()
