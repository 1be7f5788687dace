"""The simulator's archive settings, log sending and certificate upload: "GetArchiveSetting" and
"SetArchiveSetting" on the host and through the redirect (a destination outside the shares is
marked invalid, wrong forms are refused), "GetSendLogSetting" with and without its port,
"SetSendLogSetting", "SendTestLog" reaching a loopback listener as one line, and "UploadCrt"
keeping what it received and answering as switched."""

import asyncio
import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import aiohttp  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Log"
CFG = {"kept_days": 10, "limit_by_size": True, "size_limit_mb": 64, "limit_by_num": False, "num_limit": 10000,
       "archive": True, "archive_path": "/volume1/video/cam1", "archive_in_text": False, "compress_archive": True}
SEND = {"enable_send": True, "destination_ip": "127.0.0.1", "port": "1514", "protocol": "tcp", "format": "IETF",
        "enable_ssl": False}


class LogSendingTest(AioHTTPTestCase):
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

    async def on_server(self, crv_id, method, **params):
        call = {"api": API, "method": method, "version": 3}
        call.update(params)
        return await self.call("Redirect", api="BORV.Vantory.CMS", version=1, crvId=crv_id, webAPI=call)

    async def control(self, body):
        resp = await self.client.post("/__sim/log_centre/sending", data=json.dumps(body))
        return await resp.json()

    async def state(self):
        return (await (await self.client.get("/__sim/log_centre/sending")).json())["data"]

    async def test_archive_settings(self):
        host = await self.call("GetArchiveSetting")
        self.assertTrue(host["data"]["log_archive_cfg"]["archive_path_valid"])
        lobby = await self.on_server(3, "GetArchiveSetting")
        self.assertNotIn("archive_path_valid", lobby["data"]["log_archive_cfg"])
        reply = await self.on_server(3, "SetArchiveSetting", log_archive_cfg=CFG)
        self.assertTrue(reply["success"], reply)
        stored = (await self.state())["archive"]["3"]
        self.assertEqual(stored["kept_days"], 10)
        self.assertTrue(stored["archive_path_valid"])
        self.assertEqual((await self.state())["archive"]["0"]["kept_days"], 30)
        outside = dict(CFG, archive_path="/elsewhere")
        self.assertTrue((await self.call("SetArchiveSetting", log_archive_cfg=outside))["success"])
        self.assertFalse((await self.state())["archive"]["0"]["archive_path_valid"])
        for bad in (dict(CFG, kept_days="10"), dict(CFG, archive_path_valid=True), {"kept_days": 1}):
            self.assertFalse((await self.call("SetArchiveSetting", log_archive_cfg=bad))["success"], bad)
        await self.client.post("/__sim/log_centre/fail", data=json.dumps({"method": "SetArchiveSetting"}))
        self.assertFalse((await self.call("SetArchiveSetting", log_archive_cfg=CFG))["success"])

    async def test_sending_and_test_log(self):
        got = await self.call("GetSendLogSetting", version=1)
        self.assertEqual(got["data"]["logSendCfg"]["port"], 514)
        await self.control({"omit_port": True})
        got = await self.call("GetSendLogSetting", version=1)
        self.assertNotIn("port", got["data"]["logSendCfg"])
        self.assertTrue((await self.call("SetSendLogSetting", logSendCfg=SEND))["success"])
        self.assertEqual((await self.state())["sending"]["port"], 1514)
        self.assertFalse((await self.call("SetSendLogSetting", logSendCfg=dict(SEND, port=1514)))["success"])
        lines = []

        async def handle(reader, writer):
            lines.append(await reader.readline())
            writer.close()

        listener = await asyncio.start_server(handle, "127.0.0.1", 0)
        port = listener.sockets[0].getsockname()[1]
        await self.control({"syslog_port": port})
        self.assertTrue((await self.call("SendTestLog", logSendCfg=SEND))["success"])
        for _ in range(100):
            if lines:
                break
            await asyncio.sleep(0.02)
        listener.close()
        self.assertEqual(len(lines), 1)
        self.assertTrue(lines[0].endswith(b"\n") and b"vantory test log" in lines[0])
        await self.client.post("/__sim/log_centre/fail", data=json.dumps({"method": "SendTestLog"}))
        self.assertFalse((await self.call("SendTestLog", logSendCfg=SEND))["success"])

    async def upload(self, name=b"ca.pem"):
        form = aiohttp.FormData()
        form.add_field("crtFile", b"-----BEGIN CERTIFICATE-----\n", filename=name.decode(),
                       content_type="application/x-x509-ca-cert")
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=UploadCrt&version=3", data=form,
                                      cookies={"id": self.sid})
        return await resp.text()

    async def test_upload(self):
        self.assertTrue(json.loads(await self.upload())["success"])
        upload = (await self.state())["uploads"][0]
        self.assertEqual(upload["parts"], ["crtFile"])
        self.assertEqual(upload["filename"], "ca.pem")
        self.assertEqual(upload["content_type"], "application/x-x509-ca-cert")
        self.assertEqual(upload["size"], 28)
        await self.control({"upload_reply": "refuse"})
        self.assertFalse(json.loads(await self.upload())["success"])
        await self.control({"upload_reply": "not_json"})
        with self.assertRaises(ValueError):
            json.loads(await self.upload())
