"""The failures a test switches on (vsim/failures.py): the helper's count-down, standing failures
and control forms, and, for every handler that offers a failure control, that the next n calls
of the method named fail with the code given and the call after them is answered again (a table
over the handlers, each through its own control and JSON, as the client tests send them); the
standing switches ("until null") fail every call until ended."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.failures import ControlError, Failures  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
CODE = 4242  # no handler answers it for a reason of its own
EXPORT = {"srcCrvId": 0, "dstCrvId": 0, "srcArchId": -1, "isoverwrite": False, "start_time": 100, "stop_time": 200,
          "name": "Export", "dstdir": "public", "camlistid": "1", "srcArchName": "", "freesize": 100}


class FailuresTest(unittest.TestCase):
    def test_counts_down_then_answers(self):
        failures = Failures(117)
        failures.arm("List", 405, 2)
        self.assertEqual([failures.take("List") for _ in range(3)], [405, 405, None])
        self.assertEqual(failures.left("List"), 0)
        self.assertIsNone(failures.take("Save"))

    def test_standing_until_ended(self):
        failures = Failures()
        failures.arm("Save", None, None)
        self.assertEqual([failures.take("Save") for _ in range(5)], [117] * 5)
        self.assertIsNone(failures.left("Save"))
        failures.end("Save")
        self.assertIsNone(failures.take("Save"))

    def test_reply_carries_the_code_and_the_servers_words(self):
        failures = Failures()
        failures.arm("Lock", 521, 1, {"errors": {"errinfo": {"key": "locked"}}})
        self.assertEqual(failures.reply("Lock"),
                         {"success": False, "error": {"code": 521, "errors": {"errinfo": {"key": "locked"}}}})
        self.assertIsNone(failures.reply("Lock"))

    def test_control_forms(self):
        cases = [
            # (reader, arguments, {method: (code, count)} armed)
            ("arm_named", ({"fail": "List"},), {"List": (117, 1)}),
            ("arm_named", ({"fail": "List", "code": 9, "count": 3},), {"List": (9, 3)}),
            ("arm_named", ({"fail": "List", "count": 0},), {}),
            ("arm_named", ({"fail": "List"}, "fail", None), {"List": (117, None)}),
            ("arm_named", ({"method": "Save", "code": 5}, "method"), {"Save": (5, 1)}),
            ("arm_nested", ({"fail": {"method": "Save", "count": 2}},), {"Save": (117, 2)}),
            ("arm_count", ({"fail": 4}, "Load"), {"Load": (117, 4)}),
            ("arm_code", ({"fail": 7}, "Save"), {"Save": (7, 1)}),
            ("arm_code", ({"fail": None}, "Save"), {}),
            ("arm_counts", ({"List": 2, "Save": 1}, {"Save": 8}), {"List": (117, 2), "Save": (8, 1)}),
            ("arm_codes", ({"List": 6, "Save": None},), {"List": (6, 1)}),
        ]
        for reader, args, armed in cases:
            with self.subTest(reader=reader, args=args):
                failures = Failures(methods=("List", "Save", "Load"))
                failures.arm("Save", 1, 1)  # ended by a form that names it with 0 or null
                getattr(failures, reader)(*args)
                got = {m: (a["code"], a["count"]) for m, a in failures.snapshot().items()}
                if "Save" not in armed and reader in ("arm_named", "arm_count", "arm_counts"):
                    got.pop("Save", None)
                self.assertEqual(got, armed)

    def test_malformed_forms_refused_and_nothing_armed(self):
        cases = [
            ("arm_named", ({"fail": "Other"},)),
            ("arm_named", ({"fail": 3},)),
            ("arm_named", ({"fail": "List", "code": "9"},)),
            ("arm_named", ({"fail": "List", "count": -1},)),
            ("arm_named", ({"fail": "List", "count": True},)),
            ("arm_named", ({}, "fail", 1, True)),
            ("arm_nested", ({"fail": "List"},)),
            ("arm_count", ({"fail": "2"}, "List")),
            ("arm_code", ({"fail": "x"}, "List")),
            ("arm_counts", ({"List": 1, "Other": 1},)),
            ("arm_counts", ([],)),
            ("arm_codes", ({"List": 1.5},)),
        ]
        for reader, args in cases:
            with self.subTest(reader=reader, args=args):
                failures = Failures(methods=("List", "Save"))
                with self.assertRaises(ControlError):
                    getattr(failures, reader)(*args)
                self.assertEqual(failures.snapshot(), {})


# (handler, control path, control body, the call: (api, method, version, params, server id),
#  the code of its failures, how many calls fail)
COUNTED = [
    ("snapshots", "snapshots", {"fail": "CountByCategory", "code": CODE, "count": 2},
     ("BORV.Vantory.SnapShot", "CountByCategory", 1, {}, 0), CODE, 2),
    ("emap", "emap/fail", {"method": "List", "code": CODE, "count": 2},
     ("BORV.Vantory.Emap", "List", 1, {}, 0), CODE, 2),
    ("category_list", "categ_list/fail", {"method": "CategList", "code": CODE, "count": 2},
     ("SIM.Test", "CategList", 1, {}, 0), CODE, 2),
    ("log_centre", "log_centre/fail", {"method": "CountByCategory", "code": CODE, "count": 2},
     ("BORV.Vantory.Log", "CountByCategory", 1, {}, 0), CODE, 2),
    ("transactions", "transactions/fail", {"method": "Enum", "code": CODE, "count": 2},
     ("BORV.Vantory.Transactions.Device", "Enum", 1, {}, 0), CODE, 2),
    ("transactions_events", "transactions_events/fail", {"method": "GetEventConf", "code": CODE, "count": 2},
     ("BORV.Vantory.Transactions.Device", "GetEventConf", 1, {"id": 1}, 0), CODE, 2),
    ("transactions_raw", "transactions_raw/fail", {"method": "GetEncodingList", "code": CODE, "count": 2},
     ("BORV.Vantory.Transactions.Device", "GetEncodingList", 1, {}, 0), CODE, 2),
    ("transactions_settings", "transactions_settings", {"fail": "GetArchiveConf", "code": CODE, "count": 2},
     ("BORV.Vantory.Transactions.Transaction", "GetArchiveConf", 1, {}, 0), CODE, 2),
    ("va_report", "va_report/fail", {"method": "GetReport", "code": CODE, "count": 2},
     ("BORV.Vantory.IVA.Report", "GetReport", 1, {}, 0), CODE, 2),
    ("va_simulator", "va_simulator/fail", {"method": "Acquire", "code": CODE, "count": 2},
     ("BORV.Vantory.IVA.Simulator", "Acquire", 1, {}, 0), CODE, 2),
    ("va_tasks", "va_tasks/fail", {"method": "ListTask", "code": CODE, "count": 2},
     ("BORV.Vantory.IVA", "ListTask", 1, {}, 0), CODE, 2),
    ("va_recordings", "va_recordings/fail", {"method": "CountByCategory", "code": CODE, "count": 2},
     ("BORV.Vantory.IVA.Recording", "CountByCategory", 1, {}, 0), CODE, 2),
    ("action_rule", "actionrule", {"fail": "List", "code": CODE, "count": 2},
     ("BORV.Vantory.ActionRule", "List", 1, {}, 0), CODE, 2),
    ("action_rule, one call by default", "actionrule", {"fail": "List", "code": CODE},
     ("BORV.Vantory.ActionRule", "List", 1, {}, 0), CODE, 1),
    ("door_access", "door_access", {"fail": "EnumCardHolder", "code": CODE, "count": 2},
     ("BORV.Vantory.AxisAcsCtrler", "EnumCardHolder", 1, {}, 0), CODE, 2),
    ("ipspeaker_broadcast", "ipspeaker_broadcast", {"fail": "Enum", "code": CODE, "count": 2},
     ("BORV.Vantory.IPSpeaker.Broadcast", "Enum", 1, {}, 0), CODE, 2),
    ("ipspeaker", "ipspeaker", {"fail": "CountByCategory", "code": CODE, "count": 2},
     ("BORV.Vantory.IPSpeaker", "CountByCategory", 1, {}, 0), CODE, 2),
    ("iomodule", "iomodule", {"fail": "Enum", "code": CODE, "count": 2},
     ("BORV.Vantory.IOModule", "Enum", 1, {"blLoadPortCurrentStatus": False}, 0), CODE, 2),
    ("lumenbox", "lumenbox", {"fail": "Enum", "code": CODE, "count": 2},
     ("BORV.Vantory.Lumenbox", "Enum", 1, {}, 0), CODE, 2),
    ("iomodule_search", "iomodule_search", {"fail": "Start", "code": CODE, "count": 2},
     ("BORV.Vantory.IOModule.Search", "Start", 1, {}, 0), CODE, 2),
    ("ipspeaker_search", "ipspeaker_search", {"fail": "Start", "code": CODE, "count": 2},
     ("BORV.Vantory.IPSpeaker.Search", "Start", 1, {}, 0), CODE, 2),
    ("source_tree", "source_tree", {"fail": "GetInfo", "code": CODE, "count": 2},
     ("BORV.Vantory.AddOns", "GetInfo", 1, {"service": 16}, 0), CODE, 2),
    ("system", "system", {"fail": "info", "code": CODE, "count": 2},
     ("BORV.Vantory.System", "Info", 1, {}, 0), CODE, 2),
    ("system, firmware", "system", {"firmwareFail": "info", "code": CODE, "count": 2},
     ("BORV.Vantory.System", "GetFirmwareInfo", 1, {}, 0), CODE, 2),
    ("system, time", "system", {"timeFail": "get", "code": CODE, "count": 2},
     ("BORV.Vantory.System", "TimeGet", 1, {}, 0), CODE, 2),
    ("network_settings", "network", {"fail": "ethernet", "code": CODE, "count": 2},
     ("BORV.Core.Network.Ethernet", "list", 1, {}, 0), CODE, 2),
    ("camera_optimization", "camoptimization", {"fail": "sync", "code": CODE, "count": 2},
     ("BORV.Vantory.Camera", "ForceSyncTime", 8, {"cameraId": 1, "dateFmt": "Y/m/d", "timeFmt": "H:i"}, 0),
     CODE, 2),
    ("camera_save_all", "camsaveall", {"fail": "SaveLiveviewParam", "code": CODE, "count": 2},
     ("BORV.Vantory.Camera", "SaveLiveviewParam", 1, {"id": 1}, 0), CODE, 2),
    ("share", "share", {"fail": 0, "code": CODE, "count": 2},
     ("BORV.Vantory.Share", "ListRecShare", 1, {}, 0), CODE, 2),
    ("camera_cap", "cameracap", {"fail": "ChangeCap", "count": 2},
     ("BORV.Vantory.CameraCap", "ChangeCap", 1, {}, 0), 117, 2),
    ("external_device", "externaldevice", {"fail": "IFTTT", "code": CODE, "count": 2},
     ("BORV.Vantory.ExternalDevice.IFTTT", "TestSendReq", 1, {}, 0), CODE, 2),
    ("user_privilege", "user_privilege", {"fail": {"method": "CheckPwdrules", "code": CODE, "count": 2}},
     ("BORV.Vantory.UserPrivilege", "CheckPwdrules", 1, {}, 0), CODE, 2),
    ("rec_storage", "rec_storage", {"fail": {"method": "get", "code": CODE, "count": 2}},
     ("BORV.Core.Share", "get", 1, {}, 0), CODE, 2),
    ("dual_auth", "dual_auth", {"fail": {"method": "List", "code": CODE, "count": 2}},
     ("BORV.Vantory.DualAuth", "List", 1, {}, 0), CODE, 2),
    ("rec_mount", "rec_mount", {"fail": {"method": "Enable", "code": CODE, "count": 2}},
     ("BORV.Vantory.Recording.Mount", "Enable", 1, {}, 0), CODE, 2),
    ("app_center", "appcenter", {"fail": {"code": CODE, "count": 2}},
     ("BORV.Vantory.AppCenter", "List", 1, {}, 0), CODE, 2),
    ("app_center, operations", "appcenter", {"opFail": {"code": CODE, "count": 2}},
     ("BORV.Vantory.AppCenter", "Operation", 1, {}, 0), CODE, 2),
    ("camera_event", "camevent", {"refuse": {"method": "MotionEnum", "code": CODE, "count": 2}},
     ("BORV.Vantory.Camera.Event", "MotionEnum", 1, {"camId": 1}, 0), CODE, 2),
    ("camera_add", "cameraadd", {"fail": {"Save": 2}, "code": CODE},
     ("BORV.Vantory.Camera", "Save", 9, {"newName": "Quick"}, 0), CODE, 2),
    ("cms", "cms/load", {"fail": 2},
     ("BORV.Vantory.CMS.SlavecrvList", "Load", 1, {"slaveMode": 0}, 0), 117, 2),
    ("cms, list actions", "cms/actions", {"fail": {"Enable": 2}},
     ("BORV.Vantory.CMS.SlavecrvList", "Enable", 1, {"slavecrvlist": "3"}, 0), 117, 2),
    ("cms_actions", "cms_actions", {"fail": {"Lock": 2}},
     ("BORV.Vantory.CMS.SlavecrvList", "Lock", 1, {"slavecrvlist": "3"}, 0), 117, 2),
    ("cms_failover", "cms_failover", {"fail": {"LoadSetting": 2}},
     ("BORV.Vantory.CMS.Failover", "LoadSetting", 1, {}, 0), 117, 2),
    ("cms_options", "cms_options", {"fail": {"CheckSambaEnabled": 2}, "code": {"CheckSambaEnabled": CODE}},
     ("BORV.Vantory.CMS", "CheckSambaEnabled", 1, {}, 0), CODE, 2),
    ("cms_wizard", "cms_wizard", {"fail": {"Load": 2}},
     ("BORV.Vantory.CMS.SlavecrvWizard", "Load", 1, {"id": 3}, 0), 117, 2),
    ("migration", "migration", {"fail": {"MigrationEnum": 2}},
     ("BORV.Vantory.Camera", "MigrationEnum", 7, {}, 0), 117, 2),
    ("fisheye", "fisheye/switch", {"fail": {"Load": CODE}},
     ("BORV.Vantory.Fisheye", "Load", 1, {}, 0), CODE, 1),
    ("intercom_log", "intercom_log/switch", {"fail": {"CountByCategory": CODE}},
     ("BORV.Vantory.Camera.Intercom", "CountByCategory", 1, {}, 0), CODE, 1),
    ("iomodule_log", "iomodule_log/switch", {"fail": {"LogCountByCategory": CODE}},
     ("BORV.Vantory.IOModule", "LogCountByCategory", 1, {}, 0), CODE, 1),
    ("analytics_setting", "analytics_setting/switch", {"fail": CODE},
     ("BORV.Vantory.Analytics.Setting", "Save", 1, {}, 0), CODE, 1),
    ("camera_edge", "camedge", {"saveFail": CODE, "count": 2},
     ("BORV.Vantory.Camera", "Save", 9, {"id": 1, "edgeStgEnabled": True}, 0), CODE, 2),
    ("archiving, sign-in", "archiving/source", {"fail": CODE},
     ("BORV.Vantory.Archiving.Pull", "LoginSourceCRV", 1, {}, 0), CODE, 1),
    ("archiving, save", "archiving/source", {"saveFail": CODE},
     ("BORV.Vantory.Archiving.Pull", "SaveTask", 1, {}, 0), CODE, 1),
    ("archiving, batch", "archiving/batch", {"applyFail": CODE},
     ("BORV.Vantory.Archiving.Pull", "BatchEditTask", 1, {}, 0), CODE, 1),
    ("liveview_outputs", "liveview_outputs/adv_fail", {"crvId": 0, "times": 2, "code": CODE},
     ("BORV.Vantory.Alert.Setting", "SetAdvSetting", 1, {}, 0), CODE, 2),
    ("stores (e-map settings)", "emap/fail", {"method": "SetSetting", "code": CODE, "count": 2},
     ("BORV.Vantory.Emap", "SetSetting", 1, {}, 0), CODE, 2),
]

# Switches that fail every call until ended: (handler, control path, body, ending body, call, code)
STANDING = [
    ("homemode", "homemode", {"refuse": {"Switch": CODE}}, {"refuse": {"Switch": None}},
     ("BORV.Vantory.HomeMode", "Switch", 1, {"on": True}, 0), CODE),
    ("alert_settings", "alert_settings/fail", {"code": CODE}, {"code": 0},
     ("BORV.Vantory.Alert.Setting", "SaveCamSetting", 1, {"camList": [], "ivaList": []}, 0), CODE),
    ("camera_voleval", "voleval", {"fail": CODE}, {"fail": None},
     ("BORV.Vantory.Camera.VolEval", "CamVolEval", 1, {}, 0), CODE),
    ("taskqueue_pages", "taskqueue/settings", {"fail": CODE}, {"fail": None},
     ("BORV.Vantory.TaskQueue", "SetSetting", 1, {}, 0), CODE),
    ("archiving, commands", "archiving/command", {"refuse": {"EnableTask": CODE}}, {"refuse": {"EnableTask": 0}},
     ("BORV.Vantory.Archiving.Pull", "EnableTask", 1, {"id": "1"}, 0), CODE),
    ("archiving, check", "archiving/source", {"checkFail": CODE}, {"checkFail": 0},
     ("BORV.Vantory.Archiving.Pull", "CheckSrcRecording", 1, {}, 0), CODE),
    ("sources (time lapse)", "sources/timelapse", {"refuse": CODE}, {"refuse": None},
     ("BORV.Vantory.TimeLapse", "SaveTask", 1, {}, 0), CODE),
    ("recording_list", "reclist/lock", {"refuse": CODE}, {"refuse": None},
     ("BORV.Vantory.Recording", "Lock", 4, {}, 0), CODE),
    ("timelapse_recordings", "tlrec/refuse", {"refuse": CODE}, {"refuse": None},
     ("BORV.Vantory.TimeLapse.Recording", "Lock", 1, {}, 0), CODE),
    ("recording_export", "recexport", {"saveError": CODE}, {"saveError": None},
     ("BORV.Vantory.Recording.Export", "Save", 1, EXPORT, 0), CODE),
]


class HandlerFailuresTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version, params, crv_id):
        if crv_id:
            inner = {"api": api, "method": method, "version": version}
            inner.update(params)
            params, api, method, version = {"crvId": crv_id, "webAPI": inner}, "BORV.Vantory.CMS", "Redirect", 1
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, path, body):
        resp = await self.client.post("/__sim/" + path, data=json.dumps(body))
        self.assertEqual(resp.status, 200, await resp.text())

    def failed_with(self, reply, code):
        return isinstance(reply, dict) and reply.get("success") is False and reply.get("error", {}).get("code") == code

    async def test_the_next_calls_fail_then_the_method_answers(self):
        for name, path, body, call, code, count in COUNTED:
            with self.subTest(handler=name):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                await self.control(path, body)
                for n in range(count):
                    reply = await self.call(*call)
                    self.assertTrue(self.failed_with(reply, code), (n, reply))
                reply = await self.call(*call)
                self.assertFalse(self.failed_with(reply, code), reply)

    async def test_standing_switches_fail_until_ended(self):
        for name, path, body, ending, call, code in STANDING:
            with self.subTest(handler=name):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                await self.control(path, body)
                for n in range(3):
                    reply = await self.call(*call)
                    self.assertTrue(self.failed_with(reply, code), (n, reply))
                await self.control(path, ending)
                reply = await self.call(*call)
                self.assertFalse(self.failed_with(reply, code), reply)


if __name__ == "__main__":
    unittest.main()
