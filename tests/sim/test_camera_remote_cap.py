"""The capability probe of an ONVIF or generic camera: what the camera reports by default, the
members a test scripts in its place, and the scripted failures."""

import base64
import json
import os
import sys
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
FORMATS = [{"vt": "H.264", "stList": ["RTSP"]}]


def sealed(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


class CameraRemoteCapTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def control(self, body):
        resp = await self.client.post("/__sim/camremotecap", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def probe(self):
        params = {"camId": 0, "vendor": "ONVIF", "model": "Generic_ONVIF", "camChannel": "1", "camIP": "10.0.0.77",
                  "camPort": "80", "camUser": "admin", "camCapCmd": 0}
        data = {k: json.dumps(v) for k, v in params.items()}
        data[webapi_path.CIPHER_KEY] = sealed(camPass="probe-secret")
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CameraCap&method=CamCapRemote&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_the_camera_reports_its_capability_by_default(self):
        # As a server passes on what the camera answered: its formats and streams, under the
        # identity asked for.
        reply = await self.probe()
        self.assertTrue(reply["success"], reply)
        cap = reply["data"]["camCap"][0]
        self.assertEqual((cap["vendor"], cap["model"], cap["ip"], cap["port"]),
                         ("ONVIF", "Generic_ONVIF", "10.0.0.77", "80"))
        self.assertEqual([f["vt"] for f in cap["videoCapList"]], ["H.264", "MJPEG"])
        self.assertEqual(cap["streamCnt"], len(cap["stmCapList"]))
        for stream in cap["stmCapList"]:
            # Every format offered has its resolutions and the frame rates of each.
            resolutions = {e["vt"]: [r["reso"] for r in e["resoIdx"]] for e in stream["ResoList"]}
            rates = {e["vt"]: [r["reso"] for r in e["resoIdx"]] for e in stream["FPSList"]}
            self.assertEqual(set(resolutions), {"H.264", "MJPEG"})
            self.assertEqual(resolutions, rates)
        self.assertTrue(cap["audioCap"])
        self.assertEqual(cap["cntChanl"], len(cap["ChanlList"]))

    async def test_scripted_members_beside_the_identity(self):
        # A scripted member never replaces the identity of the camera asked for.
        await self.control({"cap": {"videoCapList": FORMATS, "ip": "1.2.3.4"}})
        cap = (await self.probe())["data"]["camCap"][0]
        self.assertEqual(cap["videoCapList"], FORMATS)
        self.assertEqual(cap["ip"], "10.0.0.77")
        await self.control({"cap": {}})
        self.assertNotIn("videoCapList", (await self.probe())["data"]["camCap"][0])
        # Back to what the camera reports of itself.
        await self.control({"cap": None})
        self.assertEqual(len((await self.probe())["data"]["camCap"][0]["videoCapList"]), 2)

    async def test_failures_counted(self):
        await self.control({"fail": 2})
        self.assertEqual((await self.probe())["error"]["code"], 117)
        self.assertEqual((await self.probe())["error"]["code"], 117)
        self.assertTrue((await self.probe())["success"])
        # The failed probes are recorded like the others.
        resp = await self.client.get("/__sim/camdetail/state")
        self.assertEqual(len((await resp.json())["data"]["probes"]), 3)
