"""The simulator's camera status stream: a part read from the live stream carries a camera's
scripted application records inside its brackets, with their "&" kept, and the raw text the
"extra" control puts around the camera groups of the "status=" section."""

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


class CameraStatusStreamTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def control(self, body):
        resp = await self.client.post("/__sim/cam_status", data=json.dumps(body))
        return resp.status, await resp.json()

    async def first_part(self):
        """The body of the first part of a stream of cameras 5 and 6 on the host."""
        query = {"api": "BORV.Vantory.Camera.Status", "method": "Cycle", "version": "3",
                 "id_list": '"5,6"', "cycle_time": "0.05"}
        resp = await self.client.get(wire.ENTRY_PATH, params=query, cookies={"id": self.sid})
        self.assertEqual(resp.status, 200)
        self.assertIn("boundary=vtrystatus", resp.headers["Content-Type"])
        data = b""
        while True:
            data += await resp.content.readany()
            head = re.search(rb"Content-Length: (\d+)\r\n\r\n", data)
            if head and len(data) >= head.end() + int(head.group(1)):
                resp.close()
                return data[head.end():head.end() + int(head.group(1))].decode("latin-1")

    def status_section(self, part):
        return part.split("status=", 1)[1].split("&doorStatus=", 1)[0]

    async def test_scripted_records_in_the_camera_brackets(self):
        resp = await self.client.post("/__sim/camroi", data=json.dumps({"script": {"name": "two_apps", "camId": 5}}))
        self.assertTrue((await resp.json())["success"])
        groups = re.findall(r"\[([^\]]+)\]", self.status_section(await self.first_part()))
        self.assertEqual(len(groups), 2)
        five, six = groups
        self.assertRegex(five, r"^5 1 0 0 50 0 0{32} 0{64}001001 0 x=0\.9,y=0\.9&appIdx=2&showAreaFlag=3&")
        self.assertIn("&appIdx=5&showAreaFlag=2&x=-1,y=-.5&x=+1,y=.5&x=1e3,y=0", five)
        self.assertNotIn("appIdx", six)

    async def test_extra_text_around_the_camera_groups(self):
        status, reply = await self.control({"extra": {"before": "[appIdx=7&showAreaFlag=1]", "after": "[5 1 0]",
                                                      "junk": "x"}})
        self.assertEqual((status, reply["success"]), (200, True))
        section = self.status_section(await self.first_part())
        self.assertTrue(section.startswith("[appIdx=7&showAreaFlag=1][5 1 0 0 50 "), section)
        self.assertTrue(section.endswith("][5 1 0]"), section)
        # A member that is not text puts nothing there; the other stays.
        await self.control({"extra": {"before": 3, "after": "[]"}})
        section = self.status_section(await self.first_part())
        self.assertTrue(section.startswith("[5 1 0 0 50 "), section)
        self.assertTrue(section.endswith("][]"), section)
        await self.control({"extra": {}})
        self.assertTrue(self.status_section(await self.first_part()).endswith(" 0]"))
