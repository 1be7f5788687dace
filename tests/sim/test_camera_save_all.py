"""The simulator's saves of the camera editor's basic settings: "CamSaveAll" v2 (also with its
"data" sealed in several RSA blocks), "SaveLiveviewParam" v8 and the intercom "Save" v9, each
read back by "GetInfo"; members of the wrong form refused without a change, the failure switch
per method, and the request log without the password, naming where the host passes a recording
server's camera."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402
from rsa_seal import seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")


class CameraSaveAllTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version, raw=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(raw or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def record(self, cam_id):
        reply = await self.call("BORV.Vantory.Camera", "GetInfo", 8, cameraIds=cam_id)
        self.assertTrue(reply["success"], reply)
        return reply["data"]["cameras"][0]

    async def control(self, body):
        resp = await self.client.post("/__sim/camsaveall", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def requests(self):
        resp = await self.client.get("/__sim/camsaveall/state")
        return (await resp.json())["data"]["requests"]

    async def test_save_all_in_several_blocks_is_applied_and_logged_without_password(self):
        data = {"camId": 22, "name": "North gate", "ip": "10.0.0.40", "port": "8080", "password": "new-secret",
                "recordFolder": "North", "enableSetRecordFolder": True, "preRecordTime": "9",
                "profileSettingList": "1,1,1,1,1,1,1,1,1,1,1,1", "liveBufferingSec": 3, "filler": "x" * 900}
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, actFromHost=False, camId=22,
                                raw={webapi_path.CIPHER_KEY: seal({"data": data})})
        self.assertTrue(reply["success"], reply)
        record = await self.record(22)
        self.assertEqual((record["name"], record["host"], record["port"]), ("North gate", "10.0.0.40", 8080))
        self.assertEqual(record["liveBufferingSec"], 3)
        info = record["detailInfo"]
        self.assertEqual((info["camPassWord"], info["camFolder"], info["camPreRecTime"]), ("new-secret", "North", 9))
        logged = (await self.requests())[-1]
        self.assertEqual((logged["method"], logged["version"], logged["encrypted"]), ("CamSaveAll", 2, ["data"]))
        self.assertTrue(logged["passwordSent"])
        self.assertNotIn("password", logged["params"]["data"])

    async def test_save_of_a_recording_servers_camera_names_where_the_host_passes_it(self):
        for cam_id, forwarded in ((27, {"crvId": 3, "camId": 7}), (22, None)):
            reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, camId=cam_id,
                                    data={"camId": cam_id, "name": f"Renamed {cam_id}"})
            self.assertTrue(reply["success"], reply)
            logged = (await self.requests())[-1]
            self.assertEqual((logged["crvId"], logged.get("forwardedTo")), (0, forwarded), cam_id)
            self.assertEqual((await self.record(cam_id))["name"], f"Renamed {cam_id}")

    async def test_a_save_reaches_every_signed_in_client(self):
        other = (await (await self.client.post("/__sim/stores/signin",
                                               data=json.dumps({"account": "no-download"}))).json())["data"]["sid"]
        sockets = [await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={sid}"})
                   for sid in (self.sid, other)]
        # A host camera, and a camera of recording server 3 that the host passes the save to.
        for cam_id, owner in ((1, 0), (4, 3)):
            with self.subTest(camera=cam_id):
                reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, camId=cam_id,
                                        data={"camId": cam_id, "name": f"Saved {cam_id}"})
                self.assertTrue(reply["success"], reply)
                for ws in sockets:
                    pushed = json.loads((await ws.receive(timeout=5)).data)
                    record, = pushed["camUpdate"]["camRecord"]["updData"]["data"]["cameras"]
                    self.assertEqual((record["id"], record["name"], record["ownerCrvId"]),
                                     (cam_id, f"Saved {cam_id}", owner))
        for ws in sockets:
            await ws.close()

    async def test_a_save_is_refused_to_an_account_that_may_not_edit_cameras(self):
        # (account, what it may do): an administrator, a manager without camera editing
        # (operation 17), a spectator.
        saves = [("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, {"camId": 1, "data": {"camId": 1, "name": "Kept?"}}),
                 ("BORV.Vantory.Camera", "SaveLiveviewParam", 8, {"cameraIds": 1, "liveBufferingSec": 3}),
                 ("BORV.Vantory.Camera", "Save", 9, {"id": 9, "doorLock": 1})]
        admin = self.sid
        named = (await self.record(1))["name"]
        for account, allowed in (("no-camera-edit", False), ("viewer", False), ("admin", True)):
            resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
            self.sid = (await resp.json())["data"]["sid"]
            for api, method, version, params in saves:
                with self.subTest(account=account, method=method):
                    reply = await self.call(api, method, version, **params)
                    if allowed:
                        self.assertTrue(reply["success"], reply)
                    else:
                        self.assertEqual(reply, {"success": False, "error": {"code": 105}})
            self.sid = admin
            self.assertEqual((await self.record(1))["name"], "Kept?" if allowed else named)

    async def test_every_camera_of_the_camera_list_reads_complete_and_saves(self):
        # What the camera list app lists, each camera read as its editor reads it: the address of
        # its row, an account, recording times and rotation, a folder of its own server's
        # shares (the row's share where it names one), twelve profile entries and a week's
        # schedule; then the editor's save of what it read with the times changed is accepted and
        # read back, the rest kept.
        resp = await self.client.get("/__sim/camlist/state")
        rows = (await resp.json())["data"]["cameras"]
        self.assertGreaterEqual(len(rows), 19)
        for row in rows:
            with self.subTest(camera=row["id"], name=row["name"]):
                record = await self.record(row["id"])
                self.assertEqual([record[k] for k in ("name", "host", "port", "vendor", "model")],
                                 [row[k] for k in ("name", "host", "port", "vendor", "model")])
                info = record["detailInfo"]
                for name in ("camRecTime", "camPreRecTime", "camPostRecTime", "camRotByDate", "camRotBySpace"):
                    self.assertIsInstance(info.get(name), int, name)
                    self.assertGreater(info[name], 0, name)
                for name in ("camUserName", "camPassWord", "camVideoType", "camRecSharePath"):
                    self.assertIsInstance(info.get(name), str, name)
                # (Server 8 runs without recording: it has no folders to list.)
                # The rotation the list shows is the one the editor reads.
                for flag, value, row_flag, row_value in (("camIsRotByDate", "camRotByDate", "is_rotated_by_date",
                                                          "rotation_by_date"),
                                                         ("camIsRotBySpace", "camRotBySpace", "is_rotated_by_space",
                                                          "rotation_by_space")):
                    self.assertEqual(info[flag], row[row_flag], flag)
                    if row[row_flag]:
                        self.assertEqual(info[value], row[row_value], value)
                reply = await self.call("BORV.Vantory.Share", "ListRecShare", 1, crvId=record["ownerCrvId"])
                self.assertEqual(reply["success"], record["ownerCrvId"] != 8, reply)
                folders = {f["shareName"]: f["sharePath"] for f in reply["data"]["sharelist"]} if reply["success"] else {}
                self.assertIn(info["camRecSharePath"], folders.values() if folders else [""])
                if row["camRecShare"]:
                    self.assertEqual(info["camRecSharePath"], folders[row["camRecShare"]])
                self.assertEqual(len(info["profileSettingList"].split(",")), 12)
                self.assertEqual([len(day) for day in info["camSchedule"]], [48] * 7)
                data = {"camId": row["id"], "name": record["name"], "ip": record["host"], "port": str(record["port"]),
                        "userName": info["camUserName"], "password": info["camPassWord"],
                        "recordTime": str(info["camRecTime"]), "preRecordTime": str(info["camPreRecTime"] + 1),
                        "postRecordTime": str(info["camPostRecTime"] + 2), "recordSharePath": info["camRecSharePath"],
                        "profileSettingList": info["profileSettingList"]}
                reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, actFromHost=False,
                                        camId=row["id"], raw={webapi_path.CIPHER_KEY: seal({"data": data})})
                self.assertTrue(reply["success"], reply)
                again = await self.record(row["id"])
                self.assertEqual((again["detailInfo"]["camPreRecTime"], again["detailInfo"]["camPostRecTime"]),
                                 (info["camPreRecTime"] + 1, info["camPostRecTime"] + 2))
                for member in ("name", "host", "port", "ownerCrvId", "camIdOnRecServer"):
                    self.assertEqual(again[member], record[member], member)
                self.assertEqual(again["detailInfo"]["camRecSharePath"], info["camRecSharePath"])
                forwarded = (await self.requests())[-1].get("forwardedTo")
                owner = record["ownerCrvId"]
                self.assertEqual(forwarded, {"crvId": owner, "camId": record["camIdOnRecServer"]} if owner else None)

    async def test_block_that_does_not_decrypt_brings_no_data(self):
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, camId=22,
                                raw={webapi_path.CIPHER_KEY: seal({"data": {"camId": 22}}) + ",AAAA"})
        self.assertEqual(reply["error"]["code"], 120)

    async def test_wrong_member_changes_nothing(self):
        before = await self.record(22)
        for name, value in (("port", "eighty"), ("blDisableRec", "yes"), ("name", 5), ("camLiveMode", 2 ** 40)):
            reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2,
                                    data={"camId": 22, "name": "Changed", name: value})
            self.assertEqual(reply["error"]["code"], 120, name)
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, data={"camId": 9999})
        self.assertEqual(reply["error"]["code"], 117)
        self.assertEqual(await self.record(22), before)

    async def test_failure_switch_per_method(self):
        await self.control({"fail": "SaveLiveviewParam", "count": 1, "code": 105})
        reply = await self.call("BORV.Vantory.Camera", "SaveLiveviewParam", 8, cameraIds=22, camLiveMode=0)
        self.assertEqual(reply["error"]["code"], 105)
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, data={"camId": 22})
        self.assertTrue(reply["success"], reply)
        reply = await self.call("BORV.Vantory.Camera", "SaveLiveviewParam", 8, cameraIds=22, camLiveMode=0,
                                enableAdvLive=False, profileSettingList="2,2,1,1,1,1,1,1,1,1,1,2")
        self.assertTrue(reply["success"], reply)
        record = await self.record(22)
        self.assertEqual(record["camLiveMode"], 0)
        self.assertFalse(record["detailInfo"]["enableAdvLive"])
        self.assertEqual(record["detailInfo"]["profileSettingList"], "2,2,1,1,1,1,1,1,1,1,1,2")
        self.assertEqual([r["method"] for r in await self.requests()],
                         ["SaveLiveviewParam", "CamSaveAll", "SaveLiveviewParam"])

    async def test_live_view_save_takes_only_its_members(self):
        reply = await self.call("BORV.Vantory.Camera", "SaveLiveviewParam", 8, cameraIds=22, name="Other",
                                liveBufferingSec=4)
        self.assertTrue(reply["success"], reply)
        record = await self.record(22)
        self.assertEqual((record["name"], record["liveBufferingSec"]), ("Dock gate", 4))

    async def test_intercom_save(self):
        await self.control({"fail": "SaveIntercom"})
        members = {"doorLock": 2, "doorbell": 1, "rexButton": 0, "acsDuration": "15", "enableCallingNotify": True,
                   "CallingNotifyAdoSrcId": 9, "CallingNotifyDuration": 40}
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=26, **members)
        self.assertEqual(reply["error"]["code"], 117)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, id=26, **members)
        self.assertTrue(reply["success"], reply)
        record = await self.record(26)
        self.assertEqual((record["door_lock"], record["acs_duration"], record["calling_notify_ado_src_id"]),
                         (2, 15, 9))
