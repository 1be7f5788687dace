"""The simulator's timeline data as a server keeps it: a camera's recordings of a day are those
the recording list holds for it that day, on the host and on a recording server (one record set,
up to the present the clock control sets), the event spans of each recording's mode on every day
that has begun, none on a day still to come, and the calendar's days with recordings
("SearchAvaiDate") likewise."""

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
API = "BORV.Vantory.RecordingPicker"


class TimelineDaysTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def set_present(self, at):
        resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at}))
        self.assertEqual(resp.status, 200)

    async def test_recordings_only_on_days_that_have_begun(self):
        # The server's clock at ten in the morning of a day (UTC).
        today = 1798934400
        await self.set_present(today + 10 * 3600)
        await self.days_asked(today)

    async def test_the_recording_list_and_the_timeline_read_the_present_the_clock_control_sets(self):
        # Two moments a day apart: the recording list's newest recording being written reaches
        # each, and a day the timeline holds bars of is one that has begun by it.
        for present in (1798934400 + 10 * 3600, 1798934400 + 34 * 3600):
            with self.subTest(present=present):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                await self.set_present(present)
                listed = await self.call_api("BORV.Vantory.Recording", "List", 5, evtSrcType=1, evtSrcId=0, offset=0,
                                             limit=0, cameraIds="", reason="", fromTime=0, toTime=0, locked=0)
                writing = [r for r in listed["data"]["events"] if r["recording"]]
                self.assertEqual([r["stopTime"] for r in writing], [present] * 2)
                self.assertEqual(max(r["startTime"] for r in listed["data"]["events"]), present - 120)
                today = present // 86400 * 86400
                content = [{"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [1]}]
                for day, held in ((today, True), (today + 86400, False)):
                    reply = await self.call("EnumInterval", content=content, recording=True,
                                            **{"from": day, "to": day + 86400})
                    self.assertEqual(bool(reply["data"]["cameras"][0][0]["event"]), held)

    async def test_the_timeline_holds_the_recordings_the_recording_list_holds(self):
        # Every recording of the list is on the timeline of its camera and day, and the timeline
        # holds no other: same id, start and end; the calendar's days are those with recordings.
        present = 1798934400 + 10 * 3600
        await self.set_present(present)
        listed = await self.call_api("BORV.Vantory.Recording", "List", 5, evtSrcType=2, evtSrcId=-1, offset=0,
                                     limit=0, cameraIds="", reason="", fromTime=0, toTime=0, locked=0)
        records = listed["data"]["events"]
        cameras = sorted({(r["crvId"], r["cameraId"] if not r["crvId"] else r["camIdOnRecServer"]) for r in records})
        self.assertIn((0, 1), cameras)
        self.assertTrue(any(crv for crv, _ in cameras))
        today = present // 86400 * 86400
        first = min(r["startTime"] for r in records) // 86400 * 86400
        for crv, cam in cameras:
            content = [{"crvId": crv, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [cam]}]
            ids = {r["id"] for r in records if r["crvId"] == crv and cam in (r["cameraId"], r["camIdOnRecServer"])}
            seen = set()
            for day in range(first - 86400, today + 2 * 86400, 86400):
                with self.subTest(server=crv, camera=cam, day=day):
                    reply = await self.call("EnumInterval", content=content, recording=True,
                                            **{"from": day, "to": day + 86400})
                    shown = {(r["id"], r["startTime"], r["stopTime"]) for r in reply["data"]["cameras"][0][0]["event"]}
                    self.assertEqual(shown, {(r["id"], r["startTime"], r["stopTime"]) for r in records
                                             if r["id"] in ids and r["startTime"] < day + 86400
                                             and r["stopTime"] > day})
                    seen |= {one[0] for one in shown}
            self.assertEqual(seen, ids)
            reply = await self.call("SearchAvaiDate", day_count=42, timezoneOffset=0, start=first - 86400,
                                    content=json.dumps([{"crvId": crv, "mountId": 0, "camGrpId": 0, "archId": 0,
                                                         "camlist": [cam]}]))
            self.assertTrue(reply["success"], reply)
            days = [1 if any(r["id"] in ids and r["startTime"] < first + i * 86400 and
                             r["stopTime"] > first + (i - 1) * 86400 for r in records) else 0 for i in range(42)]
            self.assertEqual(reply["data"]["available_day"], days)

    async def test_event_spans_lie_inside_recordings_of_their_mode_at_every_hour(self):
        # (the present's time of day, UTC; the zone of the day asked for, seconds east of UTC):
        # every marked span of a day lies inside one of the day's recordings of its event type's
        # mode (motion in motion detection, alarm in custom 1, both in custom 2), and every such
        # recording of the day carries its span.
        mode_of = {1: 2, 2: 3, 3: 4}
        for hour, zone in ((0.5, 0), (6, -5 * 3600), (12, 19800), (17 + 35 / 60, 0), (23 + 50 / 60, 19800),
                           (23 + 50 / 60, -5 * 3600)):
            with self.subTest(hour=hour, zone=zone):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                present = 1798934400 + int(hour * 3600)
                await self.set_present(present)
                for cam in (1, 2, 3, 6):
                    content = [{"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [cam]}]
                    day = (present + zone) // 86400 * 86400 - zone
                    for day_from in (day - 86400, day):
                        reply = await self.call("EnumInterval", content=content, recording=True,
                                                **{"from": day_from, "to": day_from + 86400})
                        entry = reply["data"]["cameras"][0][0]
                        cursor, marked = day_from, []
                        for slots, kind in entry["event_map"]:
                            if kind:
                                marked.append((cursor, cursor + 5 * slots, kind))
                            cursor += 5 * slots
                        for start, stop, kind in marked:
                            self.assertTrue(any(r["record_type"] == mode_of[kind] and r["startTime"] <= start
                                                and stop <= r["stopTime"] for r in entry["event"]),
                                            (cam, start, stop, kind))
                        for r in entry["event"]:
                            if r["record_type"] in mode_of.values() and day_from <= r["startTime"] and \
                                    r["stopTime"] <= day_from + 86400 and r["stopTime"] - r["startTime"] > 40:
                                self.assertTrue(any(r["startTime"] <= a and b <= r["stopTime"] for a, b, _ in marked),
                                                (cam, r["id"]))

    async def call_api(self, api, method, version, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def days_asked(self, today: int):
        content = [{"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [1]}]
        for name, day, held in (("yesterday", today - 86400, True), ("today", today, True),
                                ("tomorrow", today + 86400, False), ("in a week", today + 7 * 86400, False)):
            with self.subTest(name):
                reply = await self.call("EnumInterval", content=content, recording=True, **{"from": day, "to": day + 86400})
                self.assertTrue(reply["success"], reply)
                camera = reply["data"]["cameras"][0][0]
                self.assertEqual(bool(camera["event"]), held)
                self.assertEqual(any(kind for _, kind in camera["event_map"]), held)
        # The calendar of six weeks from three days ago: every day up to today has recordings.
        start = today - 3 * 86400
        reply = await self.call("SearchAvaiDate", day_count=42, timezoneOffset=0, start=start,
                                content=json.dumps([{"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0,
                                                     "camlist": [1]}]))
        self.assertTrue(reply["success"], reply)
        self.assertEqual(reply["data"]["available_day"], [1] * 4 + [0] * 38)
