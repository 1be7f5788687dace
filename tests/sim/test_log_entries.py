"""The simulator's records of the client's own log entries ("AddLogFromPlugin" v3): each type
the client writes becomes its text with the entry's values filled in and the signed-in account
named, on the host and through the redirect; a type the server has no wording for reads
"Unknown event (<type>)"; no record carries a raw message code."""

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
API = "BORV.Vantory.Log"

# (log type, param1..param4, the record's text)
ENTRIES = [
    (0x13300168, ["Grid 4 (Default)", "", "", ""], "User [admin] switched the live view to layout [Grid 4 (Default)]."),
    (0x13300175, ["Playback 4", "2027/01/02", "", ""],
     "User [admin] viewed the timeline of layout [Playback 4] on 2027/01/02."),
    (0x13300176, ["Lobby", "Host", "Motion", "2027/01/02"],
     "User [admin] searched the recordings of camera [Lobby] on server [Host] for Motion on 2027/01/02."),
    (0x13300179, ["Lobby-1501.mp4", "", "", ""], "User [admin] played recording [Lobby-1501.mp4]."),
    (0x13300195, ["Lobby-1501.mp4", "", "Yard NVR", ""],
     "User [admin] played recording [Lobby-1501.mp4] of server [Yard NVR]."),
    (0x1330017A, ["Nightly", "Lobby-1501.mp4", "", ""],
     "User [admin] played recording [Lobby-1501.mp4] of archiving task [Nightly]."),
    (0x1330017B, ["USB 1", "Lobby-1501.mp4", "", ""],
     "User [admin] played recording [Lobby-1501.mp4] of mounted archive [USB 1]."),
    (0x133000B7, ["Pad X", "", "", ""], "Joystick [Pad X] is plugged in."),
    (0x13300999, ["a", "b", "", ""], "Unknown event (321915289)"),
]


class LogEntriesTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, api=API, version=3, **params):
        data = {k: json.dumps(v) if not isinstance(v, str) else v for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def newest(self, crv_id):
        reply = await self.call("List", crvId=crv_id, start=0, limit=1)
        self.assertTrue(reply["success"], reply)
        return reply["data"]["log"][0]

    async def test_each_type_reads_as_its_text(self):
        for log_type, params, text in ENTRIES:
            with self.subTest(log_type=hex(log_type)):
                values = {"param%d" % (n + 1): p for n, p in enumerate(params)}
                reply = await self.call("AddLogFromPlugin", logType=log_type, **values)
                self.assertTrue(reply["success"], reply)
                record = await self.newest(0)
                self.assertEqual(record["desc"], text)
                self.assertEqual(record["logLevel"], log_type)
                self.assertEqual(record["user_name"], "admin")
                self.assertNotIn("0x", record["desc"])

    async def test_recording_server_entry_through_the_redirect(self):
        call = {"api": API, "method": "AddLogFromPlugin", "version": 3, "logType": 0x13300179,
                "param1": "Dock-7.mp4", "param2": "", "param3": "", "param4": ""}
        reply = await self.call("Redirect", api="BORV.Vantory.CMS", version=1, crvId=3, webAPI=call)
        self.assertTrue(reply["success"], reply)
        record = await self.newest(3)
        self.assertEqual(record["desc"], "User [admin] played recording [Dock-7.mp4].")
        self.assertEqual(record["crvId"], 3)


if __name__ == "__main__":
    import unittest
    unittest.main()
