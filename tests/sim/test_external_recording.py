"""Manual recording on the simulator as a player starts and stops it ("BORV.Vantory.ExternalRecording"
"Record" v1): every host camera takes it (Lobby, 1, and Hall Stream, 16, one past the source
list's generated cameras), and the server shows the camera recording by hand while it does: the
status stream's connection status 3, "recStatus" 6 in the camera list with its "camUpdate" push;
a stop gives both back."""

import json
import os
import re
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import push_channel  # noqa: E402


class ExternalRecordingTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]
        self.pushed = []

        async def keep(message):
            self.pushed.append(message)
            return 0
        self._broadcast = push_channel.broadcast
        push_channel.broadcast = keep

    async def asyncTearDown(self):
        push_channel.broadcast = self._broadcast
        await super().asyncTearDown()

    async def record(self, cam_id, action, **extra):
        data = {"cameraId": json.dumps(cam_id), "action": json.dumps(action)}
        data.update({k: json.dumps(v) for k, v in extra.items()})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.ExternalRecording&method=Record&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def conn_status(self, cam_id):
        """The connection status the host's status stream reports for the camera."""
        query = {"api": "BORV.Vantory.Camera.Status", "method": "Cycle", "version": "3",
                 "id_list": f'"{cam_id}"', "cycle_time": "0.05"}
        resp = await self.client.get(wire.ENTRY_PATH, params=query, cookies={"id": self.sid})
        self.assertEqual(resp.status, 200)
        data = b""
        while True:
            data += await resp.content.readany()
            head = re.search(rb"Content-Length: (\d+)\r\n\r\n", data)
            if head and len(data) >= head.end() + int(head.group(1)):
                resp.close()
                part = data[head.end():head.end() + int(head.group(1))].decode("latin-1")
                group = re.search(r"&status=\[(\d+) (-?\d+) ", part)
                self.assertEqual(int(group.group(1)), cam_id)
                return int(group.group(2))

    async def listed_rec_status(self, cam_id):
        resp = await self.client.get("/__sim/camlist/state")
        cameras = (await resp.json())["data"]["cameras"]
        return next(c for c in cameras if c["id"] == cam_id)["recStatus"]

    def pushed_record(self, cam_id):
        """The last record of the camera the server pushed, or None."""
        records = [c for m in self.pushed
                   for c in m.get("camUpdate", {}).get("camRecord", {}).get("updData", {}).get("data", {})
                   .get("cameras", []) if c["id"] == cam_id]
        return records[-1] if records else None

    def pushed_rec_status(self, cam_id):
        record = self.pushed_record(cam_id)
        return record["recStatus"] if record else None

    async def test_a_player_starts_and_stops_manual_recording(self):
        # Camera 1 (Lobby) records by schedule; camera 16 (Hall Stream), past the generated
        # cameras of the source set, is in both lists all the same.
        for cam_id, scheduled in ((1, 1), (16, 0)):
            with self.subTest(camera=cam_id):
                self.pushed.clear()
                self.assertEqual(await self.conn_status(cam_id), 1)
                self.assertEqual(await self.listed_rec_status(cam_id), scheduled)
                reply = await self.record(cam_id, "start")
                self.assertTrue(reply["success"], reply)
                self.assertEqual(await self.conn_status(cam_id), 3)
                self.assertEqual(await self.listed_rec_status(cam_id), 6)
                self.assertEqual(self.pushed_rec_status(cam_id), 6)
                # One record for the source list and the camera list: the source list keeps the
                # camera as it holds it (recognised), the camera list finds its own members.
                record = self.pushed_record(cam_id)
                self.assertEqual(record.get("isStatusUnrecognized"), False)
                self.assertIn("volume_space", record)
                # A stop that ends it later leaves it recording.
                reply = await self.record(cam_id, "stop", delayTime=60000)
                self.assertTrue(reply["success"], reply)
                self.assertEqual(await self.conn_status(cam_id), 3)
                reply = await self.record(cam_id, "stop")
                self.assertTrue(reply["success"], reply)
                self.assertEqual(await self.conn_status(cam_id), 1)
                self.assertEqual(await self.listed_rec_status(cam_id), scheduled)
                self.assertEqual(self.pushed_rec_status(cam_id), scheduled)
        resp = await self.client.get("/__sim/external_recording")
        self.assertEqual((await resp.json())["data"]["manual"], [])

    async def test_a_camera_the_server_has_not(self):
        reply = await self.record(99, "start")
        self.assertEqual((reply["success"], reply["error"]["code"]), (False, 117))
        self.assertEqual(self.pushed, [])

    async def test_marked_before_the_sign_in(self):
        resp = await self.client.post("/__sim/external_recording/manual", data=json.dumps({"cameraIds": [2]}))
        self.assertTrue((await resp.json())["success"])
        self.assertEqual(await self.conn_status(2), 3)
        resp = await self.client.get("/__sim/external_recording")
        self.assertEqual((await resp.json())["data"]["manual"], [2])
