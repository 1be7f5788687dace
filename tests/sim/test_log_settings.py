"""The simulator's log type settings: "GetSetting" of the host and of a recording server through
the redirect (the odd records among them), "SetSetting" changing only that server, the omit
switch, refusals on demand and of wrong forms, and "BatSetSetting" to several servers."""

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


class LogSettingsTest(AioHTTPTestCase):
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
        reply = await self.call("Redirect", api="BORV.Vantory.CMS", version=1, crvId=crv_id, webAPI=call)
        return reply

    async def control(self, path, body):
        resp = await self.client.post(f"/__sim/log_centre/{path}", data=json.dumps(body))
        return await resp.json()

    async def settings(self):
        return (await (await self.client.get("/__sim/log_centre/settings")).json())["data"]

    async def test_host_and_server_records(self):
        host = await self.call("GetSetting")
        self.assertTrue(host["success"], host)
        records = host["data"]["data"]
        self.assertEqual(len(records), 34)
        self.assertTrue(any(r["logGrp"] == 99 for r in records))
        self.assertTrue(any("logTypeKey" not in r for r in records))
        self.assertTrue(any("VTRYLogType" not in r for r in records))
        self.assertTrue(any(r.get("logTypeKey") == "no_such_key" for r in records))
        lobby = await self.on_server(3, "GetSetting")
        self.assertTrue(lobby["success"], lobby)
        self.assertEqual(len(lobby["data"]["data"]), 12)
        warehouse = (await self.on_server(5, "GetSetting"))["data"]["data"]
        self.assertEqual([r["enable"] for r in warehouse], [not r["enable"] for r in records])
        self.assertFalse((await self.call("GetSetting", version=1))["success"])

    async def test_set_changes_one_server(self):
        data = json.dumps([{"VTRYLogType": 1, "enable": False}, {"VTRYLogType": 11, "enable": True}])
        self.assertTrue((await self.on_server(3, "SetSetting", data=data))["success"])
        state = await self.settings()
        lobby = {r["VTRYLogType"]: r["enable"] for r in state["settings"]["3"] if "VTRYLogType" in r}
        host = {r["VTRYLogType"]: r["enable"] for r in state["settings"]["0"] if "VTRYLogType" in r}
        self.assertEqual((lobby[1], lobby[11]), (False, True))
        self.assertEqual((host[1], host[11]), (True, False))
        # The host's own call takes the array as text too; wrong forms are refused.
        self.assertTrue((await self.call("SetSetting", data=data))["success"])
        for bad in ("[{\"VTRYLogType\": \"1\", \"enable\": true}]", "[{\"VTRYLogType\": 1, \"enable\": 1}]",
                    "{}", "not json"):
            reply = await self.call("SetSetting", data=bad)
            self.assertFalse(reply["success"], bad)
            self.assertEqual(reply["error"]["code"], 101)

    async def test_omit_and_failures(self):
        await self.control("omit", {"crvId": 0, "types": [1, 2]})
        first = (await self.call("GetSetting"))["data"]["data"]
        self.assertFalse(any(r.get("VTRYLogType") in (1, 2) for r in first))
        second = (await self.call("GetSetting"))["data"]["data"]
        self.assertEqual(len(second), 34)
        await self.control("fail", {"method": "SetSetting", "count": 1, "code": 105})
        data = json.dumps([{"VTRYLogType": 1, "enable": False}])
        refused = await self.on_server(5, "SetSetting", data=data)
        self.assertEqual(refused["error"]["code"], 105)
        self.assertTrue((await self.on_server(5, "SetSetting", data=data))["success"])
        calls = (await (await self.client.get("/__sim/log_centre")).json())["data"]["calls"]
        sets = [c for c in calls if c["method"] == "SetSetting"]
        self.assertEqual([c["crvId"] for c in sets], [5, 5])

    async def test_batch(self):
        data = json.dumps([{"VTRYLogType": 10, "enable": False}])
        before = (await self.settings())["settings"]["5"]
        reply = await self.call("BatSetSetting", crvIds="0,3", data=data)
        self.assertTrue(reply["success"], reply)
        state = await self.settings()
        self.assertEqual(state["batch"], [{"crvIds": "0,3", "data": [{"VTRYLogType": 10, "enable": False}]}])
        for crv in ("0", "3"):
            self.assertFalse(next(r for r in state["settings"][crv] if r.get("VTRYLogType") == 10)["enable"])
        self.assertEqual(state["settings"]["5"], before)
        self.assertFalse((await self.call("BatSetSetting", crvIds="0,42", data=data))["success"])
        self.assertFalse((await self.call("BatSetSetting", crvIds="", data=data))["success"])
        await self.control("fail", {"method": "BatSetSetting", "count": 1, "code": 407})
        self.assertEqual((await self.call("BatSetSetting", crvIds="5", data=data))["error"]["code"], 407)
        self.assertEqual(len((await self.settings())["batch"]), 1)

    async def test_batch_integer_flags(self):
        # The client sends "enable" as 0 or 1; other integers and texts are refused.
        data = json.dumps([{"VTRYLogType": 10, "enable": 0}, {"VTRYLogType": 11, "enable": 1}])
        reply = await self.call("BatSetSetting", crvIds="3,5", data=data)
        self.assertTrue(reply["success"], reply)
        state = await self.settings()
        self.assertEqual(state["batch"][-1]["data"],
                         [{"VTRYLogType": 10, "enable": False}, {"VTRYLogType": 11, "enable": True}])
        for crv in ("3", "5"):
            by_type = {r.get("VTRYLogType"): r["enable"] for r in state["settings"][crv]}
            self.assertFalse(by_type[10])
            self.assertTrue(by_type[11])
        for bad in (2, "1", None):
            bad_data = json.dumps([{"VTRYLogType": 10, "enable": bad}])
            self.assertFalse((await self.call("BatSetSetting", crvIds="3", data=bad_data))["success"], bad)
        # SetSetting still takes booleans only.
        self.assertFalse((await self.call("SetSetting", data=json.dumps([{"VTRYLogType": 10, "enable": 1}])))["success"])
