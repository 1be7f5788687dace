"""The size controls of the lists an operator fills to thousands beside /__sim/size: the camera
groups (/__sim/camgroup "generate", one group of made cameras), the e-map list (/__sim/emap/size)
and the recording list (/__sim/reclist/size). Each list answers its fixture's records and the
made ones through the calls the apps make, every record complete, and 0 gives the fixture back."""

import json
import os
import sys
from unittest import mock

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import camera_media  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
FIRST_MADE_CAMERA = 200001


class SizedListsTest(AioHTTPTestCase):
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

    async def control(self, path, body, status=200):
        resp = await self.client.post(path, data=json.dumps(body))
        self.assertEqual(resp.status, status, (path, body))
        return (await resp.json()).get("data")

    async def groups(self):
        return (await self.call("BORV.Vantory.Camera.Group", "Enum", 1, privCamType=3, blGetSortInfo=True))["data"]

    async def test_made_groups_follow_the_count_and_one_holds_the_made_cameras(self):
        fixture = await self.groups()
        await self.control("/__sim/size", {"records": 50})
        await self.control("/__sim/camgroup", {"generate": 300, "members": 40})
        groups = await self.groups()
        self.assertEqual(len(groups), len(fixture) + 300)
        made = groups[len(fixture):]
        self.assertEqual(len({g["name"] for g in groups}), len(groups))
        self.assertEqual(len({g["id"] for g in groups}), len(groups))
        # The first made group holds the made cameras as the source list has them.
        sources = (await self.call("BORV.Vantory.Camera", "List", 8, blIncludeIdsHash=True, start=0,
                                   limit=0))["cameras"]
        names = {c["id"]: c["name"] for c in sources}
        self.assertEqual([c["id"] for c in made[0]["camList"]], list(range(FIRST_MADE_CAMERA, FIRST_MADE_CAMERA + 40)))
        for group in made:
            self.assertTrue(group["camList"])
            for cam in group["camList"]:
                self.assertEqual(names.get(cam["id"]), cam["name"])
                self.assertEqual(cam["crvId"], 0)
                self.assertIn("status", cam)
        # A new group's id is after the made ones; 0 takes them away again.
        saved = await self.call("BORV.Vantory.Camera.Group", "Save", 1,
                                groupList=[{"id": -1, "name": "Added", "desc": "", "camList": []}])
        self.assertGreater(saved["groupList"][0]["id"], made[-1]["id"])
        await self.control("/__sim/camgroup", {"generate": 0})
        self.assertEqual([g["name"] for g in await self.groups()], [g["name"] for g in fixture] + ["Added"])

    async def test_made_group_members_past_the_made_cameras_are_refused(self):
        fixture = await self.groups()
        await self.control("/__sim/size", {"records": 5})
        for body in ({"generate": 3, "members": 6}, {"generate": -1}, {"generate": True}, {"generate": 2, "members": "4"}):
            await self.control("/__sim/camgroup", body, status=400)
        self.assertEqual(await self.groups(), fixture)

    async def test_made_maps_are_listed_with_their_image_and_items(self):
        before = await self.call("BORV.Vantory.Emap", "List", 1, includeImage=False)
        answer = await self.control("/__sim/emap/size", {"count": 1200})
        self.assertEqual(answer["total"], before["total"] + 1200)
        listed = await self.call("BORV.Vantory.Emap", "List", 1, includeImage=True, includeItems=False)
        self.assertEqual(listed["total"], before["total"] + 1200)
        made = listed["emap"][before["total"]:]
        self.assertEqual(len({m["name"] for m in listed["emap"]}), listed["total"])
        for record in made[:3] + made[-3:]:
            self.assertLessEqual(len(record["name"]), 20)
            self.assertTrue(record["imageData"])
            self.assertGreater(record["filesize"], 0)
            self.assertEqual(record["privilege"], 1)
        # A made map opens with its camera on it, and a new map's id is after the made ones.
        opened = await self.call("BORV.Vantory.Emap", "Load", 1, emapIds=str(made[-1]["id"]), includeItems=True)
        self.assertEqual(opened["emap"][0]["item"][0]["id"], 1)
        for body in ({"count": -1}, {"count": "3"}, {}):
            await self.control("/__sim/emap/size", body, status=400)
        await self.control("/__sim/emap/size", {"count": 0})
        self.assertEqual((await self.call("BORV.Vantory.Emap", "List", 1))["total"], before["total"])

    async def test_recordings_generated_for_the_days_asked(self):
        answer = await self.control("/__sim/reclist/size", {"days": 10, "per_day": 1000})
        self.assertGreaterEqual(answer["total"], 10000)
        page = await self.call("BORV.Vantory.Recording", "List", 5, evtSrcType=1, evtSrcId=0, offset=0, limit=50,
                               cameraIds="", reason="", fromTime=0, toTime=0, locked=0, blIncludeSnapshot=True)
        counts = await self.call("BORV.Vantory.Recording", "CountByCategory", 5, evtSrcType=1, evtSrcId=0,
                                 timezoneOffset=0)
        self.assertEqual(page["total"], counts["total"])
        self.assertGreater(page["total"], 5000)
        self.assertEqual(len(page["events"]), 50)
        starts = [r["startTime"] for r in page["events"]]
        self.assertEqual(starts, sorted(starts, reverse=True))
        self.assertEqual(len({r["recordId"] for r in page["events"]}), 50)
        for body in ({"days": 0, "per_day": 5}, {"days": 400, "per_day": 5}, {"days": 100, "per_day": 10000}):
            await self.control("/__sim/reclist/size", body, status=400)

    async def test_a_list_of_thousands_sizes_each_camera_once_an_answer(self):
        # Sizes come from a camera's recording clip; while no clip is made yet, each answer looks
        # at a camera's clip once, not once for each of its thousands of records.
        await self.control("/__sim/reclist/size", {"days": 10, "per_day": 1000})
        looked = []
        real = camera_media.recording_byte_rate

        def counted(state, rec):
            looked.append((rec["camera_id"], rec["crvId"], rec["camera_name"]))
            return real(state, rec)

        with mock.patch.object(camera_media, "recording_byte_rate", counted):
            page = await self.call("BORV.Vantory.Recording", "List", 5, evtSrcType=1, evtSrcId=0, offset=0,
                                   limit=50, cameraIds="", reason="", fromTime=0, toTime=0, locked=0,
                                   blIncludeSnapshot=True)
        self.assertGreater(page["total"], 5000)
        self.assertEqual(len(looked), len(set(looked)))
        self.assertLess(len(looked), page["total"] // 10)
        self.assertTrue(all(r["eventSize"] > 0 for r in page["events"]))

    async def test_the_timeline_and_time_lapse_size_each_camera_once_an_answer(self):
        # As the recording list: thousands of a camera's records, its clip looked at once.
        state = self.app["vsim"].state
        await self.control("/__sim/timeline", {"add": [
            {"camera_id": 1 + n % 2, "startTime": 1704067200 + 30 * n, "stopTime": 1704067220 + 30 * n}
            for n in range(2000)]})
        from vsim.handlers import timelapse_recordings  # pylint: disable=import-outside-toplevel
        lapses = timelapse_recordings.runtime(state)["servers"]["0"]
        lapses += [dict(lapses[n % 2], id=100000 + n, startTime=1704067200 + 30 * n, stopTime=1704067220 + 30 * n)
                   for n in range(2000)]
        calls = {
            "timeline": ("BORV.Vantory.RecordingPicker", "EnumInterval", 1, {
                "from": 1704067200, "to": 1704153600, "recording": True, "content": [
                    {"crvId": 0, "mountId": 0, "camGrpId": 0, "archId": 0, "camList": [1, 2]}]},
                lambda data: [e for cams in data["cameras"] for cam in cams for e in cam["event"]]),
            "time lapse": ("BORV.Vantory.TimeLapse.Recording", "List", 1, {"start": 0, "limit": 0},
                           lambda data: data["events"]),
        }
        for what, (api, method, version, params, records) in calls.items():
            with self.subTest(answer=what):
                looked = []
                real = camera_media.recording_byte_rate

                def counted(state, rec, looked=looked, real=real):
                    looked.append((rec["camera_id"], rec["crvId"], rec["camera_name"]))
                    return real(state, rec)

                with mock.patch.object(camera_media, "recording_byte_rate", counted):
                    data = await self.call(api, method, version, **params)
                self.assertGreaterEqual(len(records(data)), 2000)
                self.assertEqual(len(looked), len(set(looked)))
                self.assertLessEqual(len(looked), 4)
