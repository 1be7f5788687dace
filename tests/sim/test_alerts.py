"""The simulator's alerts: the device filter, order and limit of "Enum", update loads with both
deletion forms, locks on the host and through the redirect, deletions, and the controls."""

import base64
import json
import os
import subprocess
import sys
import time

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import mediacache, wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
EVERYTHING = {"camIdList": "1,2,4,7,14",
              "deviceList": [{"deviceType": 16, "idOnHost": 21}, {"deviceType": 256, "idOnHost": 31},
                             {"deviceType": 1024, "idOnHost": 71}]}


class AlertsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Alert&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, name, body):
        resp = await self.client.post(f"/__sim/alerts/{name}", data=json.dumps(body))
        return await resp.json()

    async def test_devices_order_and_limit(self):
        data = (await self.call("Enum", camIdList="1", limit=50))["data"]
        self.assertEqual([(r["crvId"], r["id"]) for r in data["history"]], [(0, 109), (0, 108), (0, 102)])
        self.assertTrue(data["history"][0]["snapshot_medium"].startswith("/9j/"))
        self.assertEqual(data["auInfo"], {"timestamp": 0, "deleteByRecordId": {"data": []}})
        every = (await self.call("Enum", limit=3, **EVERYTHING))["data"]
        self.assertEqual(every["total"], 11)
        self.assertEqual([(r["crvId"], r["id"]) for r in every["history"]], [(0, 109), (3, 101), (0, 108)])
        ports = (await self.call("Enum", camIdList="", emapDIList=[
            {"idOnHost": 2, "deviceType": 1, "portIdx": 4.0}]))["data"]
        self.assertEqual([r["id"] for r in ports["history"]], [101])
        refused = await self.call("Enum", camIdList=[1])
        self.assertEqual(refused["error"]["code"], 101)

    async def test_an_input_the_settings_tick_raises_an_alert_as_it_activates(self):
        # (camera 1's input, its new state, whether an alert of it is raised): its "Lobby door"
        # (0) is ticked in the alert settings, its "Window" (1) is not.
        rows = [(1, 1, False), (0, 1, True), (0, 1, False), (0, 0, False), (0, 1, True)]
        for idx, trigger, raised in rows:
            with self.subTest(idx=idx, trigger=trigger):
                before = {r["id"] for r in (await self.call("Enum", camIdList="1", limit=50))["data"]["history"]}
                resp = await self.client.post("/__sim/io_port", data=json.dumps({"camId": 1, "di": {
                    "idx": idx, "trigger": trigger}}))
                self.assertEqual(resp.status, 200)
                history = (await self.call("Enum", camIdList="1", limit=50))["data"]["history"]
                new = [r for r in history if r["id"] not in before]
                self.assertEqual([(r["cameraId"], r["port_idx"], r["event_type"][3]) for r in new],
                                 [(1, idx, "1")] if raised else [])
                if raised:
                    self.assertEqual(history[0]["id"], new[0]["id"])

    async def test_alerts_start_on_the_servers_clock(self):
        # The client shows a server's times moved by its clock's difference: an alert dated by
        # the wall clock of a server running behind showed as starting in the future.
        cases = [("held", {"at": 1799100000}, 1799100000), ("running behind", {"offset_sec": -90}, None)]
        for name, clock, present in cases:
            with self.subTest(name):
                resp = await self.client.post("/__sim/reset")
                self.assertEqual(resp.status, 200)
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                resp = await self.client.post("/__sim/stores/clock", data=json.dumps(clock))
                self.assertEqual(resp.status, 200)
                expected = present if present is not None else int(time.time()) - 90
                history = (await self.call("Enum", camIdList="1", limit=50))["data"]["history"]
                self.assertAlmostEqual(history[0]["startTime"], expected - 60, delta=2)
                raised = await self.control("raise", {"record": {"devType": 1, "cameraId": 1,
                                                                 "camera_name": "Lobby", "event": [0]}})
                fresh = next(r for r in (await self.call("Enum", camIdList="1", limit=50))["data"]["history"]
                             if r["id"] == raised["data"]["id"])
                self.assertAlmostEqual(fresh["startTime"], expected, delta=2)

    @staticmethod
    def corner(jpeg_base64):
        """The (r, g, b) of the picture's top-left pixel, where a camera's background shows."""
        made = subprocess.run(["ffmpeg", "-v", "error", "-f", "image2pipe", "-i", "-", "-vf", "crop=4:4:0:0,scale=1:1",
                               "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                              input=base64.b64decode(jpeg_base64), capture_output=True, check=True)
        return tuple(made.stdout[:3])

    async def test_snapshots_are_the_cameras_own_pictures(self):
        # A camera's alert shows that camera's picture (its background colour in the corner, not a
        # test pattern), a device's alert its paired camera's; the size is the record's.
        data = (await self.call("Enum", limit=50, **EVERYTHING))["data"]
        by_id = {(r["crvId"], r["id"]): r for r in data["history"]}
        for key, camera in (((0, 109), 1), ((0, 107), 2), ((0, 106), 1)):
            with self.subTest(key):
                record = by_id[key]
                self.assertTrue(record["snapshot_medium"].startswith("/9j/"))
                colour = mediacache.colour_of(camera)
                want = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255)
                got = self.corner(record["snapshot_medium"])
                self.assertTrue(all(abs(a - b) <= 24 for a, b in zip(got, want)), (got, want))
                self.assertEqual((record["resoW"], record["resoH"]), (320, 180))

    async def test_updates_and_deletions(self):
        first = (await self.call("Enum", **EVERYTHING))["data"]
        seq = {}
        for r in first["history"]:
            seq[str(r["crvId"])] = max(seq.get(str(r["crvId"]), 0), r["update_time"])
        raised = await self.control("raise", {"record": {"crvId": 3, "devType": 1, "cameraId": 1001, "host": 4,
                                                         "camera_name": "Camera 4", "event": [0]}})
        self.assertEqual(raised["data"]["id"], 103)
        self.assertEqual((await self.control("change", {"crvId": 0, "id": 109, "set": {"recording": False}}))
                         ["success"], True)
        self.assertTrue((await self.control("delete", {"crvId": 0, "id": 104, "devType": 16}))["success"])
        update = (await self.call("Enum", update=json.dumps(seq), auActionTimestamp=first["auInfo"]["timestamp"],
                                  **EVERYTHING))["data"]
        self.assertEqual([(r["crvId"], r["id"], r["recording"]) for r in update["history"]],
                         [(3, 103, True), (0, 109, False)])
        self.assertEqual(update["auInfo"]["deleteByRecordId"]["data"], [{"id": "16_104"}])
        await self.control("delete", {"crvId": 0, "bulk": True})
        later = (await self.call("Enum", update="{}", auActionTimestamp=update["auInfo"]["timestamp"],
                                 **EVERYTHING))["data"]
        self.assertEqual(later["auInfo"]["deleteByRecordId"]["data"], [{"id": "0_-1"}])

    async def test_lock_delete_and_clear(self):
        self.assertTrue((await self.call("Lock", crvId="0", idList="101,109"))["success"])
        self.assertEqual((await self.call("Lock", crvId=0, idList="101"))["error"]["code"], 101)
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1", cookies={"id": self.sid},
            data={"crvId": "3", "webAPI": json.dumps({"api": "BORV.Vantory.Alert", "method": "Unlock",
                                                       "version": 1, "crvId": "3", "idList": "102"})})
        self.assertTrue((await resp.json())["success"])
        records = {(r["crvId"], r["id"]): r for r in (await (await self.client.get("/__sim/alerts")).json())
                   ["data"]["records"]}
        self.assertTrue(records[(0, 101)]["archived"])
        self.assertFalse(records[(3, 101)]["archived"])
        self.assertFalse(records[(3, 102)]["archived"])
        self.assertTrue((await self.call("ClearSelected", idList={"0": "102,101", "3": "101"}))["success"])
        left = {(r["crvId"], r["id"]) for r in (await (await self.client.get("/__sim/alerts")).json())
                ["data"]["records"]}
        self.assertIn((0, 101), left)  # locked: kept
        self.assertNotIn((0, 102), left)
        self.assertNotIn((3, 101), left)
        self.assertTrue((await self.call("Clear", camIdList="1"))["success"])
        data = (await self.call("Enum", camIdList="1", auActionTimestamp=0))["data"]
        self.assertEqual(data["total"], 1)  # the locked one stays
        self.assertIn({"id": "0_-1"}, data["auInfo"]["deleteByRecordId"]["data"])

    async def test_fresh_alert_plays_and_downloads_its_whole_event(self):
        # A raised alert still records: the player flushes its header first and plays to the stop
        # the answer gives, so that stop is the event's own (not one near the epoch); the file
        # downloaded as the alert panel does is as long as the event.
        raised = await self.control("raise", {"record": {"devType": 1, "cameraId": 1, "camera_name": "Lobby",
                                                         "event": [0]}})
        alert_id = raised["data"]["id"]
        record = next(r for r in (await self.call("Enum", camIdList="1", limit=50))["data"]["history"]
                      if r["id"] == alert_id)
        self.assertTrue(record["recording"])
        length = record["stopTime"] - record["startTime"]
        self.assertGreaterEqual(length, 10)
        flushed = await self.call("EventFlushHeader", eventId=alert_id)
        self.assertTrue(flushed["success"], flushed)
        self.assertGreaterEqual(flushed["data"]["stopTime"], record["stopTime"])
        data = {"eventId": json.dumps(alert_id), "recEvtType": json.dumps(1)}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Recording&method=Download&version=4",
                                      data=data, cookies={"id": self.sid})
        self.assertEqual(resp.status, 200)
        probed = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", "-"],
                                input=await resp.read(), capture_output=True, check=True)
        self.assertAlmostEqual(float(probed.stdout), length, delta=1.5)
