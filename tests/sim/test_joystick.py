"""The simulator's joystick settings: "Get" answers both models and a third, without
"speedControl" on demand; "Save" keeps what it was sent and refuses wrong types; the
joystick-setting event is queued as task type 6; configuration files are exported (a name in use
reported when checked), listed per share and model, and imported."""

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
API = "BORV.Vantory.JoystickSetting"
MODELS = "AXIS - T8311,CH Products - IPD-USB"


class SignedIn(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, sid=True, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1", data=data,
                                      cookies={"id": self.sid} if sid else {})
        return await resp.json()


class JoystickSettingTest(SignedIn):
    async def test_get_lists_both_models_and_a_third(self):
        reply = await self.call("Get", joystickModelList=MODELS)
        self.assertTrue(reply["success"])
        titles = [e["modelName"] for e in reply["data"]["joystick"]]
        self.assertEqual(titles, ["AXIS - T8311", "CH Products - IPD-USB", "Logitech - Extreme 3D"])
        self.assertTrue(all(isinstance(e["options"], str) for e in reply["data"]["joystick"]))

    async def test_get_without_speed_control_on_demand(self):
        await self.client.post("/__sim/joystick", data=json.dumps({"no_speed_control": True}))
        reply = await self.call("Get", joystickModelList=MODELS)
        self.assertNotIn("speedControl", reply["data"]["joystick"][0])
        self.assertIn("speedControl", reply["data"]["joystick"][1])

    async def test_get_needs_session_and_list(self):
        self.assertEqual((await self.call("Get", sid=False, joystickModelList=MODELS))["error"]["code"], 106)
        self.assertEqual((await self.call("Get"))["error"]["code"], 101)

    async def test_save_is_kept(self):
        reply = await self.call("Save", model="CH Products - IPD-USB", options='[["4","0"]]', speedControl=1)
        self.assertTrue(reply["success"])
        reply = await self.call("Get", joystickModelList=MODELS)
        element = reply["data"]["joystick"][1]
        self.assertEqual(element, {"modelName": "CH Products - IPD-USB", "options": '[["4","0"]]', "speedControl": 1})
        state = await (await self.client.get("/__sim/joystick")).json()
        self.assertEqual(len(state["data"]["saves"]), 1)

    async def test_save_refuses_wrong_types(self):
        for params in ({"model": 3, "options": "[]", "speedControl": 0},
                       {"model": "AXIS - T8311", "options": [], "speedControl": 0},
                       {"model": "AXIS - T8311", "options": "[]", "speedControl": "1"},
                       {"model": "AXIS - T8311", "options": "[]", "speedControl": True}):
            reply = await self.call("Save", **params)
            self.assertEqual(reply["error"]["code"], 101, params)
        state = await (await self.client.get("/__sim/joystick")).json()
        self.assertEqual(state["data"]["saves"], [])

    async def test_event_is_task_type_6(self):
        resp = await self.client.post("/__sim/joystick/event")
        message = (await resp.json())["data"]["message"]
        self.assertEqual(message["taskqueueUpdate"]["taskqueue"][0]["type"], 6)


class JoystickFilesTest(SignedIn):
    """Export, the file list and import of joystick configuration files in shared folders."""

    async def export(self, name="mine.joystick", check=True, opt_list='AXIS - T8311:[["4","0"]]'):
        return await self.call("Export", name=name, share="backup", optList=opt_list, speedControl=1,
                               conflictChk=check)

    async def test_export_then_list_and_import(self):
        reply = await self.export()
        self.assertEqual(reply["data"], {"conflict": 0})
        listed = await self.call("ArchiveEnum", shareName="backup", modelName="AXIS - T8311")
        self.assertEqual(listed["data"]["archivelist"], [{"display": "mine", "value": "mine.joystick"}])
        other = await self.call("ArchiveEnum", shareName="backup", modelName="CH Products - IPD-USB")
        self.assertEqual(other["data"]["archivelist"], [])
        data = await self.call("Import", shareName="backup", archiveName="mine.joystick", modelName="AXIS - T8311")
        self.assertEqual(data["data"]["data"], {"optList": 'AXIS - T8311:[["4","0"]]', "speedControl": 1})

    async def test_export_conflict_only_when_checked(self):
        await self.export()
        self.assertEqual((await self.export(opt_list='AXIS - T8311:[["5","0"]]'))["data"], {"conflict": 1})
        self.assertEqual((await self.export(check=False, opt_list='AXIS - T8311:[["5","0"]]'))["data"],
                         {"conflict": 0})
        data = await self.call("Import", shareName="backup", archiveName="mine.joystick", modelName="AXIS - T8311")
        self.assertEqual(data["data"]["data"]["optList"], 'AXIS - T8311:[["5","0"]]')

    async def test_export_refuses_wrong_parameters(self):
        self.assertEqual((await self.export(name="mine.txt"))["error"]["code"], 101)
        reply = await self.call("Export", name="a.joystick", share="backup", optList="x", speedControl="1",
                                conflictChk=True)
        self.assertEqual(reply["error"]["code"], 101)

    async def test_fixture_files(self):
        listed = await self.call("ArchiveEnum", shareName="public", modelName="AXIS - T8311")
        self.assertEqual([f["value"] for f in listed["data"]["archivelist"]], ["lobby.joystick", "blank.joystick"])
        blank = await self.call("Import", shareName="public", archiveName="blank.joystick", modelName="AXIS - T8311")
        self.assertEqual(blank["data"]["data"]["optList"], "")
        self.assertEqual((await self.call("ArchiveEnum", shareName="nowhere", modelName="AXIS - T8311"))["data"],
                         {"archivelist": []})
        missing = await self.call("Import", shareName="public", archiveName="none.joystick", modelName="AXIS - T8311")
        self.assertEqual(missing["error"]["code"], 117)
