"""The simulator's Optimization tab calls: the members saved through "Save" v9 and "CamSaveAll" v2
read back by "GetInfo", members of the wrong form refused without a change, and the immediate
synchronisation and restart with their failure switches."""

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

MEMBERS = {"camParamChkList": 127, "timeServer": "Vantory", "expCtrl": 2, "expMode": 3, "dayBegin": 6,
           "dayEnd": 20, "osdStatus": 1, "osdFormat": 5, "osdPosition": 4, "periodSyncTimeHour": 24,
           "lastSyncTime": "2026-12-28T23:00:00.000Z", "vdoMirror": 0, "vdoFlip": 1, "vdoRotation": 3,
           "restartDay": 3, "lastRestartTime": "2026-12-29T01:00:00.000Z", "auto_restart_interval": 10}


class CameraOptimizationTest(AioHTTPTestCase):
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
        return await resp.json()

    async def record(self, cam_id):
        reply = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id)
        self.assertTrue(reply["success"], reply)
        return reply["data"]["cameras"][0]

    async def control(self, body):
        resp = await self.client.post("/__sim/camoptimization", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def state(self):
        resp = await self.client.get("/__sim/camoptimization/state")
        return (await resp.json())["data"]

    def assert_saved(self, record):
        self.assertEqual(record["param_chklist"], 127)
        self.assertEqual(record["time_server"], "Vantory")
        self.assertEqual((record["exposure_control"], record["exposure_mode"]), (2, 3))
        self.assertEqual((record["daybegin"], record["dayend"]), (6, 20))
        self.assertIs(record["osd_status"], True)
        self.assertEqual((record["osd_format"], record["osd_position"]), (5, 4))
        self.assertEqual(record["period_sync_time_hour"], 24)
        self.assertEqual(record["last_sync_time"], "2026-12-28T23:00:00.000Z")
        self.assertEqual((record["video_mirror"], record["video_flip"], record["video_rotation"]), (False, True, 3))
        self.assertEqual((record["restart_day"], record["auto_restart_interval"]), (3, 10))
        self.assertEqual(record["last_restart_time"], "2026-12-29T01:00:00.000Z")

    async def test_save_writes_the_record_getinfo_reads(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=25, **MEMBERS)
        self.assertTrue(reply["success"], reply)
        self.assert_saved(await self.record(25))

    async def test_host_camera_keeps_them_in_its_player_record(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=2, **MEMBERS)
        self.assertTrue(reply["success"], reply)
        self.assert_saved(await self.record(2))

    async def test_save_all_applies_its_data(self):
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, data=dict(MEMBERS, id=29))
        self.assertTrue(reply["success"], reply)
        self.assert_saved(await self.record(29))
        self.assertEqual(len((await self.state())["saveAlls"]), 1)

    async def test_wrong_members_are_refused_and_change_nothing(self):
        before = await self.record(24)
        for name, value in (("expCtrl", 8), ("osdStatus", True), ("timeServer", 5), ("dayEnd", "x"),
                            ("lastSyncTime", "yesterday"), ("restartDay", 366)):
            reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=24, **dict(MEMBERS, **{name: value}))
            self.assertEqual(reply["error"]["code"], 120, name)
        members = dict(MEMBERS)
        del members["vdoFlip"]
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=24, **members)
        self.assertEqual(reply["error"]["code"], 120)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=9999, **MEMBERS)
        self.assertEqual(reply["error"]["code"], 117)
        self.assertEqual(await self.record(24), before)

    async def test_sync_answers_the_set_time_and_fails_on_demand(self):
        await self.control({"settedTime": "2026/12/29 07:00:00"})
        reply = await self.call("BORV.Vantory.Camera", "ForceSyncTime", 8, cameraId=24, dateFmt="YYYY/MM/DD",
                                timeFmt="HH:mm:ss")
        self.assertEqual(reply["data"], {"settedTime": "2026/12/29 07:00:00"})
        await self.control({"fail": "sync", "code": 105})
        reply = await self.call("BORV.Vantory.Camera", "ForceSyncTime", 8, cameraId=24, dateFmt="", timeFmt="")
        self.assertEqual(reply["error"]["code"], 105)
        reply = await self.call("BORV.Vantory.Camera", "ForceSyncTime", 8, cameraId=24, dateFmt="", timeFmt="")
        self.assertTrue(reply["success"])
        self.assertEqual([s["cameraId"] for s in (await self.state())["syncs"]], [24, 24, 24])

    async def test_restart_takes_integers_and_fails_on_demand(self):
        reply = await self.call("BORV.Vantory.Camera", "ForceRestartCam", 8, cameraId=24, forceRestartTime=1)
        self.assertTrue(reply["success"], reply)
        reply = await self.call("BORV.Vantory.Camera", "ForceRestartCam", 8, cameraId="24", forceRestartTime=1)
        self.assertEqual(reply["error"]["code"], 120)
        await self.control({"fail": "restart", "count": 2})
        for _ in range(2):
            reply = await self.call("BORV.Vantory.Camera", "ForceRestartCam", 8, cameraId=24, forceRestartTime=1)
            self.assertEqual(reply["error"]["code"], 117)
        self.assertEqual(len((await self.state())["restarts"]), 3)
