"""The simulator's camera model database: the preload with and without ids (the legacy vendor and
the models without a preloaded capability listed all the same), a model's capability by firmware,
the user-defined probe taking the password only encrypted with its two errors, and the switches."""

import asyncio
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
from vsim.state import State  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")


def encrypted(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


class CameraCapTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, plain=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(plain or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1", data=data,
                                      cookies={"id": self.sid})
        return await resp.json()

    async def state(self):
        resp = await self.client.get("/__sim/cameracap/state")
        return (await resp.json())["data"]

    async def control(self, body):
        resp = await self.client.post("/__sim/cameracap", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_the_device_page_shows_a_known_cameras_own_picture(self):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Camera&method=GetSnapshot&version=1",
                                      data={"cameraId": "1"}, cookies={"id": self.sid})
        self.assertEqual(resp.status, 200)
        own = base64.b64encode(await resp.read()).decode("ascii")
        # Camera 1 (Lobby) is at 127.0.0.1:8081; another port is another device.
        for port, camera, content_type, same in (("8081", 1, "image/jpeg", True), ("8082", 1, "image/png", False),
                                                 ("8081", 999, "image/png", False)):
            with self.subTest(port=port, camera=camera):
                reply = await self.call("BORV.Vantory.CameraCap", "GetSnapshot", camId=camera, ip="127.0.0.1",
                                        port=port, jsonResponse=True)
                self.assertTrue(reply["success"], reply)
                self.assertEqual(reply["data"]["contentType"], content_type)
                self.assertEqual(reply["data"]["img"] == own, same)

    async def probe(self, password, **params):
        return await self.call("BORV.Vantory.CameraCap", "CamCapUserDefineReso",
                               plain={webapi_path.CIPHER_KEY: encrypted(camPass=password)}, **params)

    async def test_preload_lists_every_model_and_the_preloaded_caps(self):
        reply = await self.call("BORV.Vantory.Preload", "CamModelCapPreload", blAppendCamId=True)
        self.assertTrue(reply["success"], reply)
        models = [(m["vendor"], m["model_no"]) for m in reply["data"]["cameraModel"]]
        listed = State(DATA_DIR)["camera_list"]["cameras"]
        for camera in listed:
            self.assertIn((camera["vendor"], camera["model"]), models)
        self.assertIn(("PSIA", "P-1"), models)
        ids = [c["id"] for c in reply["data"]["camCap"]]
        self.assertIn("Korvix KX-210", ids)
        self.assertIn("Vista Optics VO 200", ids)
        # A preloaded model's own capability is also named by the firmware an editor asks for
        # before it knows the model's firmware list, "default_firmware": filed under no firmware
        # alone, it was asked for again at every opening of a saved camera.
        for entry in State(DATA_DIR)["camera_cap"]["models"]:
            if entry.get("preload") and "cap" in entry:
                own = f'{entry["vendor"]} {entry["model"]}'
                self.assertIn(own + "|default_firmware", ids)
                twins = [c for c in reply["data"]["camCap"] if c["id"] in (own, own + "|default_firmware")]
                self.assertEqual(len(twins), 2)
                self.assertEqual({k: v for k, v in twins[0].items() if k != "id"},
                                 {k: v for k, v in twins[1].items() if k != "id"})
        # Not preloaded: the second firmware of KX-210, KX-100, and the models without a capability.
        self.assertNotIn("Korvix KX-210|2.0", ids)
        self.assertFalse(any(i.startswith("Korvix KX-100") for i in ids))
        self.assertFalse(any(i.startswith("ONVIF ") for i in ids))
        bare = await self.call("BORV.Vantory.Preload", "CamModelCapPreload", blAppendCamId=False)
        self.assertFalse(any("id" in c for c in bare["data"]["camCap"]))
        self.assertEqual((await self.state())["counts"]["CamModelCapPreload"], 2)

    async def test_cap_by_firmware(self):
        base = await self.call("BORV.Vantory.CameraCap", "CamCap", vendor="Korvix", model="KX-210",
                               firmware="default_firmware", channel="1")
        second = await self.call("BORV.Vantory.CameraCap", "CamCap", vendor="Korvix", model="KX-210",
                                 firmware="2.0", channel="1")
        codecs = lambda r: [v["vt"] for v in r["data"]["camCap"][0]["videoCapList"]]  # noqa: E731
        self.assertEqual(codecs(base), ["H.264", "MJPEG"])
        self.assertEqual(codecs(second), ["H.264", "H.265", "MJPEG"])
        self.assertEqual(base["data"]["camCap"][0]["id"], "Korvix KX-210|default_firmware")
        self.assertEqual(second["data"]["camCap"][0]["id"], "Korvix KX-210|2.0")
        unknown = await self.call("BORV.Vantory.CameraCap", "CamCap", vendor="ONVIF", model="Generic_ONVIF",
                                  firmware="", channel="1")
        self.assertEqual(unknown["error"]["code"], 400)
        self.assertEqual((await self.state())["counts"]["CamCap"], 3)

    async def test_user_defined_probe(self):
        stream = dict(camId=0, vendor="User", model="Custom", camIP="10.0.5.20", camPort=554, camUser="admin",
                      camSourcePath="/live/main", userDefinePath="/live/main", camVdoType="H.264",
                      camStreamingType="RTSP")
        found = await self.probe("stream-secret", **stream)
        self.assertEqual(found["data"], {"result": 0, "videoType": 3, "userDefineReso": "1920x1080"})
        wrong = await self.probe("guess", **stream)
        self.assertEqual(wrong["error"]["code"], 457)
        plain = await self.call("BORV.Vantory.CameraCap", "CamCapUserDefineReso", camPass="stream-secret", **stream)
        self.assertEqual(plain["error"]["code"], 120)
        no_file = dict(stream, camIP="127.0.0.1", camPort=0, camUser="", camSourcePath="", userDefinePath="")
        self.assertEqual((await self.probe("", **no_file))["error"]["code"], 401)
        calls = (await self.state())["calls"]
        self.assertEqual([c["passwordMatched"] for c in calls], [True, False, False, True])
        self.assertFalse(any("camPass" in c or "stream-secret" in json.dumps(c) for c in calls))

    async def test_held_cap_counted_on_arrival(self):
        # A held capability request is in the log while the client still waits for it.
        await self.control({"delay": "CamCap", "ms": 400})
        pending = asyncio.ensure_future(self.call("BORV.Vantory.CameraCap", "CamCap", vendor="Korvix",
                                                  model="KX-100", firmware="", channel="1"))
        seen = False
        for _ in range(100):
            if any(c["method"] == "CamCap" for c in (await self.state())["calls"]):
                seen = True
                break
            await asyncio.sleep(0.01)
        self.assertTrue(seen)
        self.assertFalse(pending.done())
        self.assertEqual((await pending)["data"]["result"], 0)

    async def test_switches(self):
        await self.control({"fail": "CamModelCapPreload"})
        await self.control({"invalid": 1})
        failed = await self.call("BORV.Vantory.Preload", "CamModelCapPreload", blAppendCamId=True)
        self.assertEqual(failed["error"]["code"], 117)
        invalid = await self.call("BORV.Vantory.Preload", "CamModelCapPreload", blAppendCamId=True)
        self.assertIsInstance(invalid["data"]["camCap"], dict)
        fine = await self.call("BORV.Vantory.Preload", "CamModelCapPreload", blAppendCamId=True)
        self.assertIsInstance(fine["data"]["camCap"], list)
        await self.control({"result": 5})
        refused = await self.call("BORV.Vantory.CameraCap", "CamCap", vendor="Korvix", model="KX-100",
                                  firmware="", channel="1")
        self.assertEqual(refused["data"]["result"], 5)
