"""The simulator's calls of the add-camera wizard: the recording-server list of its server page
(every status, mode and failover state; malformed and refused answers; only on a
central-management host), the quick add ("Save" v9 with "newName", the password sealed) and the
full add ("CamSaveAll" v2 with "camId" 0), each listing the camera and answering its record,
scripted refusals, and the request log with the encrypted names and without the password."""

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


class CameraAddTest(AioHTTPTestCase):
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

    async def control(self, body):
        resp = await self.client.post("/__sim/cameraadd", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def servers(self):
        return await self.call("BORV.Vantory.CMS.SlavedsList", "Load", 1, blNeedStatus=True,
                               blGetSortInfo=True, UserId=await self.user_id())

    async def user_id(self):
        return 1024  # admin (seed_accounts.json)

    async def test_list_every_state(self):
        await self.control({"varied": True})
        reply = await self.servers()
        self.assertTrue(reply["success"], reply)
        ids = [s["id"] for s in reply["data"]["slaveds"]]
        self.assertEqual(reply["data"]["total"], len(ids))
        for server in (41, 42, 43, 44, 45):
            self.assertIn(server, ids)
        states = {s["id"]: (s["status"], s["slave_mode"], s["failoverStatus"]) for s in reply["data"]["slaveds"]}
        self.assertEqual(states[41][0], 1)
        self.assertEqual(states[42][1], 1)
        self.assertEqual([states[i][2] for i in (43, 44, 45)], [1, 2, 4])

    async def test_list_refused_for_another_user(self):
        reply = await self.call("BORV.Vantory.CMS.SlavedsList", "Load", 1, UserId=1026)
        self.assertEqual(reply["error"]["code"], 105)

    async def test_list_malformed_and_refused(self):
        for mode, check in (("null", lambda d: d is None), ("array", lambda d: d == []),
                            ("slaveds", lambda d: not isinstance(d["slaveds"], list)),
                            ("total", lambda d: isinstance(d["total"], str))):
            await self.control({"slaveds": mode})
            reply = await self.servers()
            self.assertTrue(reply["success"], mode)
            self.assertTrue(check(reply["data"]), mode)
        await self.control({"slaveds": "refuse"})
        self.assertEqual((await self.servers())["error"]["code"], 117)
        resp = await self.client.post("/__sim/cameraadd", data=json.dumps({"slaveds": "other"}))
        self.assertEqual(resp.status, 400)

    async def test_quick_add_sealed_password(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, raw={webapi_path.CIPHER_KEY: seal({"password": "pw"})},
                                newName="Gate", ip="10.0.0.7", port=80, vendor="Korvix", model="KX-100", crvId=0,
                                stream1={"resolution": "640x480"})
        self.assertTrue(reply["success"], reply)
        record = reply["data"]["cameras"][0]
        self.assertEqual(record["newName"], "Gate")
        self.assertNotIn("password", record)
        state = await (await self.client.get("/__sim/camsaveall/state")).json()
        last = state["data"]["requests"][-1]
        self.assertEqual((last["method"], last["encrypted"], last["passwordSent"]), ("Save", ["password"], True))
        self.assertNotIn("password", last["params"])
        added = await (await self.client.get("/__sim/cameraadd")).json()
        self.assertEqual(added["data"]["added"], [record["id"]])

    async def test_quick_add_wrong_form_and_refusal(self):
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, newName="Gate", port="80")
        self.assertEqual(reply["error"]["code"], 120)
        await self.control({"fail": {"Save": 1}, "code": 400})
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, newName="Gate", port=80)
        self.assertEqual(reply["error"]["code"], 400)
        reply = await self.call("BORV.Vantory.Camera", "Save", 9, newName="Gate", port=80)
        self.assertTrue(reply["success"], reply)

    async def test_full_add(self):
        data = {"camId": 0, "camServerId": 0, "name": "Yard", "ip": "10.0.0.8", "port": "554", "vendor": "Korvix",
                "model": "KX-210", "videoType": "H.264", "audioType": 1, "resolution": "1920x1080", "fps": "25",
                "liveResolution": "1280x720", "liveFps": "", "password": "pw", "camClientSecret": "cs"}
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2,
                                raw={webapi_path.CIPHER_KEY: seal({"data": json.dumps(data)})}, actFromHost=False)
        self.assertTrue(reply["success"], reply)
        camera = reply["data"]["camera"][0]
        self.assertEqual(camera["detailInfo"]["camIP"], "10.0.0.8")
        self.assertEqual(camera["stm_info"][0], {"resolution": "1920x1080", "fps": 25})
        self.assertEqual(camera["stm_info"][1]["fps"], 0)
        state = await (await self.client.get("/__sim/camsaveall/state")).json()
        last = state["data"]["requests"][-1]
        self.assertEqual((last["method"], last["encrypted"]), ("CamSaveAll", ["data"]))
        self.assertNotIn("camClientSecret", last["params"]["data"])
        await self.control({"short_stm": True, "fail": {"CamSaveAll": 1}})
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, data=data)
        self.assertEqual(reply["error"]["code"], 117)
        reply = await self.call("BORV.Vantory.Camera.Wizard", "CamSaveAll", 2, data=data)
        self.assertEqual(len(reply["data"]["camera"][0]["stm_info"]), 1)

    async def test_disable_failover_of_recording_servers(self):
        reply = await self.servers()
        first = reply["data"]["slaveds"][0]["id"]
        await self.control({"varied": True})
        reply = await self.call("BORV.Vantory.CMS.SlavedsList", "Disable", 1, slavedslist=f"{first},43")
        self.assertTrue(reply["success"], reply)
        states = {s["id"]: s["failoverStatus"] for s in (await self.servers())["data"]["slaveds"]}
        self.assertEqual(states[first], 0)
        for bad in ("", "3;4", "999", "1,x"):
            reply = await self.call("BORV.Vantory.CMS.SlavedsList", "Disable", 1, slavedslist=bad)
            self.assertFalse(reply["success"], bad)
        await self.control({"fail": {"Disable": 1}, "code": 105})
        reply = await self.call("BORV.Vantory.CMS.SlavedsList", "Disable", 1, slavedslist="43")
        self.assertEqual(reply["error"]["code"], 105)
        resp = await self.client.get("/__sim/cameraadd")
        self.assertEqual((await resp.json())["data"]["disabled"], [[first, 43]])
