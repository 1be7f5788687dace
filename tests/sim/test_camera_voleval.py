"""The simulator's recording space estimate: the password taken only encrypted (a plain one is
refused), the default value and the test's switches (a result kind, a value of any type, a
failure), on the host and through the redirect to a recording server, and the calls recorded
without the password."""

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
API = "BORV.Vantory.Camera.VolEval"


def encrypted(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


class VolEvalTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def post(self, query, data):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?{query}", data=data, cookies={"id": self.sid})
        return await resp.json()

    async def estimate(self, password="estimate-secret", plain_password=False, crv_id=0, **params):
        params = dict({"camId": 9, "camIP": "10.0.0.9", "camPort": "80"}, **params)
        data = {k: json.dumps(v) for k, v in params.items()}
        if plain_password:
            data["camPassWord"] = json.dumps(password)
        else:
            data[webapi_path.CIPHER_KEY] = encrypted(camPassWord=password)
        if crv_id == 0:
            return await self.post(f"api={API}&method=CamVolEval&version=1", data)
        call = {"api": API, "method": "CamVolEval", "version": 1}
        data.update({"crvId": json.dumps(crv_id), "webAPI": json.dumps(call), "isNeedEncrypt": "true"})
        return await self.post("api=BORV.Vantory.CMS&method=Redirect&version=1", data)

    async def control(self, body):
        resp = await self.client.post("/__sim/voleval", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def calls(self):
        resp = await self.client.get("/__sim/voleval")
        return (await resp.json())["data"]["calls"]

    async def test_default_value_and_the_encrypted_password(self):
        reply = await self.estimate()
        self.assertEqual(reply["data"], {"result": 0, "evalValue": "12428"})
        calls = await self.calls()
        self.assertEqual(len(calls), 1)
        self.assertEqual(calls[0]["encrypted"], ["camPassWord"])
        self.assertTrue(calls[0]["passwordMatched"])
        self.assertNotIn("camPassWord", calls[0]["params"])
        self.assertEqual(calls[0]["params"]["camIP"], "10.0.0.9")

    async def test_plain_password_refused(self):
        reply = await self.estimate(plain_password=True)
        self.assertFalse(reply["success"])
        self.assertEqual(reply["error"]["code"], 120)

    async def test_redirected_call_keeps_its_parameters(self):
        reply = await self.estimate(crv_id=3, camIP="10.3.0.7")
        self.assertEqual(reply["data"]["result"], 0)
        calls = await self.calls()
        self.assertEqual(calls[0]["crvId"], 3)
        self.assertEqual(calls[0]["params"]["camIP"], "10.3.0.7")
        self.assertTrue(calls[0]["passwordMatched"])

    async def test_switches(self):
        for body, check in (
                ({"result": 6}, lambda r: self.assertEqual(r["data"], {"result": 6})),
                ({"evalValue": "many"}, lambda r: self.assertEqual(r["data"]["evalValue"], "many")),
                ({"evalValue": 5}, lambda r: self.assertEqual(r["data"]["evalValue"], 5)),
                ({"fail": 117}, lambda r: self.assertEqual(r["error"]["code"], 117)),
                ({"reset": True}, lambda r: self.assertEqual(r["data"]["evalValue"], "12428"))):
            await self.control(body)
            check(await self.estimate())
