"""Unit tests of the simulator's camera schedule save: what a save stores and refuses, and that
the stream address's own save still answers as before."""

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


class CameraScheduleTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def call(self, api, method, version, **params):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=form(**params), cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def record(self, cam_id):
        reply = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id)
        return reply["data"]["cameras"][0]["detailInfo"]

    async def test_schedule_and_masks_stored_sunday_first(self):
        week = "1" * 48 + "2" * 48 + "0" * 144 + "3" * 48 + "4" * 48
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=22, recordSchedule=week,
                                custom1Detect=4097, custom2DIDetect=3)
        self.assertTrue(reply["success"], reply)
        detail = await self.record(22)
        self.assertEqual(detail["recordSchedule"], week)
        self.assertEqual(len(detail["camSchedule"]), 7)
        self.assertEqual(detail["camSchedule"][1][0], 2)
        self.assertEqual(detail["camSchedule"][6][47], 4)
        self.assertEqual(detail["custom1Detect"], 4097)
        self.assertEqual(detail["custom2DIDetect"], 3)
        self.assertEqual(detail["custom2Detect"], 2)  # not sent: kept

    async def test_wrong_members_refused_and_nothing_changed(self):
        before = await self.record(22)
        cases = [("short text", {"recordSchedule": "1" * 335}),
                 ("digit 5", {"recordSchedule": "5" * 336}),
                 ("mask text", {"custom1Detect": "five"}),
                 ("mask past 32 bits", {"custom1Detect": 2 ** 40}),
                 ("mask boolean", {"custom2Detect": True})]
        for name, members in cases:
            with self.subTest(name):
                reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=22, **members)
                self.assertFalse(reply["success"])
                self.assertEqual(reply["error"]["code"], 120)
        self.assertEqual(await self.record(22), before)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=999, recordSchedule="1" * 336)
        self.assertEqual(reply["error"]["code"], 117)

    async def test_stream_address_save_unchanged(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=22, rtspPathTimeout=1)
        self.assertTrue(reply["success"], reply)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=22, rtspPathTimeout=1, other=1)
        self.assertFalse(reply["success"])
