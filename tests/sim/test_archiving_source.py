"""Unit tests of the simulator's archiving source sign-in: the host's "LoginSourceCRV" answers per
address (a one-time code, each failure, the serial change of a status-7 task), the password taken
only from the encrypted block, and "CheckSrcRecording" as the test control scripts it."""

import base64
import json
import os
import sys
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Archiving.Pull"


def encrypted(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


class ArchivingSourceTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, secrets=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        if secrets:
            data[webapi_path.CIPHER_KEY] = encrypted(**secrets)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1", data=data,
                                      cookies={"id": self.sid})
        return await resp.json()

    async def login(self, hostname, password, **params):
        return await self.call("LoginSourceCRV", secrets={"passwd": password}, srcCrvId=-1, hostname=hostname,
                               port="5000", protocol=False, username="admin", **params)

    async def calls(self):
        resp = await self.client.get("/__sim/archiving/source")
        return (await resp.json())["data"]["calls"]

    async def control(self, body):
        resp = await self.client.post("/__sim/archiving/source", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_sign_in_answers_per_address(self):
        cases = [("10.9.0.1", "x", 464, None), ("10.9.0.2", "x", 105, None), ("10.9.0.3", "x", 521, None),
                 ("10.9.0.4", "x", 999, None), ("10.77.0.1", "x", 117, None),
                 ("10.0.8.11", "wrong", 464, None), ("10.6.0.7", "code-secret", 400, 403),
                 ("10.6.0.8", "code-secret", 400, 406)]
        for hostname, password, code, login_code in cases:
            with self.subTest(hostname):
                reply = await self.login(hostname, password)
                self.assertFalse(reply["success"])
                self.assertEqual(reply["error"]["code"], code)
                self.assertEqual(reply["error"].get("errors", {}).get("loginCode"), login_code)
        ok = await self.login("10.0.8.11", "lab-secret")
        self.assertTrue(ok["success"], ok)
        self.assertEqual(ok["data"]["crvSerial"], "1890PDN004211")
        cameras = ok["data"]["data"]["cameras"]
        self.assertEqual([c["id"] for c in cameras], [1, 2, 3, 4])
        # With and without a size, and one of the cloud vendor.
        self.assertIn("volumeSpace", cameras[0])
        self.assertNotIn("volumeSpace", cameras[1])
        self.assertEqual(cameras[3]["vendor"], "Netatmo")
        await self.control({"noCameras": True})
        self.assertEqual((await self.login("10.0.8.11", "lab-secret"))["data"]["data"]["cameras"], [])
        await self.control({"noCameras": False})
        # A task's address takes the task's password.
        self.assertTrue((await self.login("10.0.8.21", "one-shot-secret"))["success"])

    async def test_save_adds_merges_and_checks_the_bandwidth_form(self):
        async def tasks():
            resp = await self.call("ListTask")
            return {t["id"]: t for t in resp["data"]["task"]}

        before = await tasks()
        # A new task gets the next free id; its cameras come from "camInfo".
        added = await self.call("SaveTask", secrets={"passwd": "lab-secret"}, name="Added", type=3, enabled=True,
                                hostname="10.0.8.11", port="5000", camIds="1",
                                camInfo=[{"id": 1, "newName": "Gate"}], crvSerial="S1", didCode="d")
        self.assertTrue(added["success"], added)
        new_id = added["data"]["id"]
        self.assertEqual(new_id, max(before) + 1)
        after = await tasks()
        self.assertEqual(after[new_id]["cameras"], [{"id": 1, "newName": "Gate"}])
        self.assertEqual(after[new_id]["port"], 5000)
        self.assertEqual(after[new_id]["passwd"], "lab-secret")
        self.assertNotIn("didCode", after[new_id])
        # An edit merges; the serial and the range answer are recorded.
        edit = await self.call("SaveTask", id=new_id, name="Renamed", rangeValid=False, crvSerial="S2")
        self.assertTrue(edit["success"])
        self.assertEqual((await tasks())[new_id]["name"], "Renamed")
        record = [c for c in await self.calls() if c["method"] == "SaveTask"][-1]
        self.assertEqual((record["rangeValid"], record["crvSerial"]), (False, "S2"))
        # The bandwidth form: its four members only, limits 1 to 1000000.
        ok = await self.call("SaveTask", id=new_id, bandwidthLimit1=10, bandwidthLimit2=20, bwSchedule="1" * 336)
        self.assertTrue(ok["success"])
        for extra in ({"dayLimit": "30"}, {"bandwidthLimit1": 0}):
            with self.subTest(extra):
                params = {"id": new_id, "bandwidthLimit1": 10, "bandwidthLimit2": 20, "bwSchedule": "1"}
                params.update(extra)
                refused = await self.call("SaveTask", **params)
                self.assertEqual(refused["error"]["code"], 120)
        # An unknown id, and a refusal on demand.
        self.assertEqual((await self.call("SaveTask", id=99999, name="x"))["error"]["code"], 117)
        await self.control({"saveFail": 521})
        self.assertEqual((await self.call("SaveTask", id=new_id, name="y"))["error"]["code"], 521)
        self.assertTrue((await self.call("SaveTask", id=new_id, name="y"))["success"])

    async def test_one_time_code_wrong_then_right_then_device_code(self):
        wrong = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret", "otpCode": "111111"},
                                hostname="10.6.0.7", username="admin")
        self.assertEqual(wrong["error"]["errors"]["loginCode"], 404)
        # A code in the clear counts as none.
        clear = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret"}, otpCode="246810",
                                hostname="10.6.0.7", username="admin")
        self.assertEqual(clear["error"]["errors"]["loginCode"], 403)
        right = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret", "otpCode": "246810"},
                                hostname="10.6.0.7", username="admin")
        self.assertTrue(right["success"], right)
        again = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret"},
                                didCode=right["data"]["didCode"], hostname="10.6.0.7", username="admin")
        self.assertTrue(again["success"], again)
        # A task saved with that device code keeps it: its later sign-in (an edit) needs no code.
        saved = await self.call("SaveTask", secrets={"passwd": "code-secret"}, name="Coded", type=3, enabled=True,
                                hostname="10.6.0.7", port="5000", camIds="", didCode=right["data"]["didCode"])
        self.assertTrue(saved["success"], saved)
        edit = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret"}, archId=saved["data"]["id"],
                               hostname="10.6.0.7", username="admin")
        self.assertTrue(edit["success"], edit)
        other = await self.call("LoginSourceCRV", secrets={"passwd": "code-secret"}, archId=81,
                                hostname="10.6.0.7", username="admin")
        self.assertEqual(other["error"]["errors"]["loginCode"], 403)

    async def test_password_only_inside_the_cipher_block(self):
        clear = await self.call("LoginSourceCRV", hostname="10.0.8.11", username="admin", passwd="lab-secret")
        self.assertEqual(clear["error"]["code"], 464)
        await self.login("10.0.8.11", "lab-secret")
        calls = await self.calls()
        self.assertEqual(calls[0]["clear"], ["passwd"])
        self.assertEqual(calls[1]["encrypted"], ["passwd"])
        self.assertNotIn("lab-secret", json.dumps(calls))

    async def test_serial_change_of_a_status_seven_task(self):
        reply = await self.login("10.5.0.2", "src-secret", archId=90)
        self.assertEqual(reply["error"]["code"], 489)
        self.assertEqual(reply["error"]["errors"]["crvSerial"], "1890PDN009977")
        self.assertTrue(reply["error"]["errors"]["didCode"])
        self.assertTrue((await self.login("10.5.0.2", "src-secret", archId=81))["success"])

    async def test_check_src_recording_as_scripted(self):
        cases = [("valid", {"rangeValid": True}, {"data": {"rangeValid": True}}),
                 ("invalid", {"rangeValid": False}, {"data": {"rangeValid": False}}),
                 ("left out", {"rangeValid": None}, {})]
        for name, body, data in cases:
            with self.subTest(name):
                await self.control(body)
                reply = await self.call("CheckSrcRecording", hostname="10.5.0.2", id=90)
                self.assertEqual(reply["data"], data)
        await self.control({"checkFail": 117})
        self.assertEqual((await self.call("CheckSrcRecording", id=90))["error"]["code"], 117)
        await self.control({"fail": 521})
        self.assertEqual((await self.login("10.0.8.11", "lab-secret"))["error"]["code"], 521)
        self.assertTrue((await self.login("10.0.8.11", "lab-secret"))["success"])
