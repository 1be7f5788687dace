"""The simulator's add-on list: the elements as the client reads them (with and without the
central-management member), the hostile elements, the recording servers' time-lapse switch,
and the controls that run or stop an add-on, switch its automatic update, offer a new version
(the update count following) and make the list fail; the operations, the manual installation on
the host and on a recording server, the client-tool addresses, files and short-link pages, and
the screenshots."""

import json
import os
import sys
from urllib.parse import urlparse

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.AppCenter"


class AppCenterTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def redirect(self, crv, api, method, **params):
        call = {"api": api, "method": method, "version": 1, "crvId": str(crv)}
        call.update(params)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1",
                                      cookies={"id": self.sid}, data={"crvId": str(crv), "webAPI": json.dumps(call)})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/appcenter", data=json.dumps(body))
        return resp.status, await resp.json()

    async def apps(self, **params):
        reply = await self.call(API, "List", **params)
        self.assertTrue(reply["success"], reply)
        return {e["id"]: e for e in reply["data"]["appList"] if isinstance(e.get("id"), int)}

    async def test_a_services_operations_fit_its_state(self):
        # A running add-on offers Stop, a stopped one Run, never the other; one with an app window
        # of its own offers Open while it runs.
        for element in (await self.apps()).values():
            service = element.get("service")
            ops = [op for op in element.get("ops", []) if isinstance(op, int)]
            if not isinstance(service, dict) or not ops:
                continue
            with self.subTest(add_on=element["id"]):
                if service.get("blEnabled"):
                    self.assertNotIn(0, ops)
                    if element.get("className"):
                        self.assertIn(1, ops)
                else:
                    self.assertNotIn(4, ops)
                    self.assertNotIn(1, ops)

    async def test_elements_and_central_management_member(self):
        apps = await self.apps(includeCMSSync=True)
        cms = apps[10]
        self.assertEqual(cms["class"], 0)
        self.assertEqual(cms["ops"], [1, 4])
        self.assertEqual(cms["className"], "BORV.VTRY.App.CMS.Instance")
        self.assertFalse(cms["service"]["isCMSSync"])
        self.assertEqual([a["content"] for a in cms["desc"]["formatArgs"]][1], "</a>")
        self.assertEqual(apps[0]["update"]["new_version"], "2.5.0")
        self.assertEqual({i for i, e in apps.items() if e["class"] == 1}, {18, 19, 25})
        self.assertNotIn("service", apps[20])
        # Hostile members stay as the fixture has them.
        self.assertIsInstance(apps[2]["tags"], str)
        self.assertIn("4", apps[11]["ops"])
        self.assertIn(99, apps)
        without = await self.apps()
        self.assertNotIn("isCMSSync", without[10]["service"])
        self.assertEqual(without[10]["service"]["blEnabled"], True)
        resp = await self.client.get("/__sim/appcenter")
        lists = (await resp.json())["data"]["lists"]
        self.assertEqual([entry["includeCMSSync"] for entry in lists], [True, False])
        updates = await self.call("BORV.Vantory.AddOns", "GetUpdateInfo", 2, blRefresh=True)
        self.assertEqual(updates["data"]["newUpdateCnt"],
                         sum(1 for e in apps.values() if 2 in [op for op in e["ops"] if isinstance(op, int)]))

    async def test_recording_server_time_lapse_switch(self):
        cases = [("enabled", True, [1, 4, 6]), ("disabled", False, [0, 6]), ("absent", None, None)]
        for mode, enabled, ops in cases:
            with self.subTest(mode):
                status, _ = await self.control({"timeLapse": mode})
                self.assertEqual(status, 200)
                reply = await self.redirect(3, API, "List")
                self.assertTrue(reply["success"], reply)
                apps = {e["id"]: e for e in reply["data"]["appList"]}
                if enabled is None:
                    self.assertNotIn(9, apps)
                else:
                    self.assertEqual(apps[9]["service"]["id"], 8)
                    self.assertEqual(apps[9]["service"]["blEnabled"], enabled)
                    self.assertEqual(apps[9]["ops"], ops)
        await self.control({"timeLapse": "fail"})
        self.assertEqual((await self.redirect(3, API, "List"))["error"]["code"], 117)
        # The host's own list is not switched.
        self.assertTrue((await self.apps())[9]["service"]["blEnabled"])
        self.assertEqual((await self.control({"timeLapse": "sideways"}))[0], 400)

    async def test_run_stop_auto_update_and_update_offer(self):
        status, reply = await self.control({"service": {"id": 11, "enabled": True}})
        self.assertEqual(status, 200)
        self.assertIsNone(reply["data"]["message"])  # no store state follows failover
        self.assertEqual((await self.apps())[11]["ops"], [4])
        status, reply = await self.control({"service": {"id": 9, "enabled": False}})
        task = reply["data"]["message"]["taskqueueUpdate"]["taskqueue"][0]
        self.assertEqual((task["type"], task["param1"], task["param2"]), (8, "8", "0"))
        self.assertEqual((await self.apps())[9]["ops"], [0, 6])
        status, reply = await self.control({"autoUpdate": {"id": 12, "on": True}})
        self.assertEqual(reply["data"]["message"], {"applicationUpdate": {"service": 10, "autoUpdate": True}})
        apps = await self.apps()
        self.assertEqual(apps[12]["ops"], [1, 4, 7])
        self.assertTrue(apps[12]["service"]["autoUpdate"])
        status, reply = await self.control({"update": {"id": 10, "available": True}})
        self.assertEqual(reply["data"]["newUpdateCnt"], 4)
        self.assertEqual((await self.apps())[10]["ops"], [2, 1, 4])
        status, reply = await self.control({"update": {"id": 0, "available": False}})
        self.assertEqual(reply["data"]["newUpdateCnt"], 3)
        updates = await self.call("BORV.Vantory.AddOns", "GetUpdateInfo", 2, blRefresh=True)
        self.assertEqual(updates["data"]["newUpdateCnt"], 3)
        for bad in ({"service": {"id": 404, "enabled": True}}, {"update": {"id": "0"}}, {"fail": {"code": "x"}}, []):
            with self.subTest(bad=bad):
                self.assertEqual((await self.control(bad))[0], 400)

    async def test_list_fails_the_next_calls(self):
        await self.control({"fail": {"code": 117, "count": 2}})
        for _ in range(2):
            self.assertEqual((await self.call(API, "List"))["error"]["code"], 117)
        self.assertTrue((await self.call(API, "List"))["success"])

    async def test_operation_waits_for_check_enable_done(self):
        # Run of Lumenbox (2, service 3), stopped first (the default server runs every add-on):
        # pending for two "not done" answers.
        self.assertEqual((await self.control({"service": {"id": 2, "enabled": False}}))[0], 200)
        self.assertTrue((await self.call(API, "Operation", id=2, operation=0))["success"])
        self.assertFalse((await self.apps())[2]["service"]["blEnabled"])
        answers = [(await self.call("BORV.Vantory.AddOns", "CheckEnableDone", service=3))["data"]["blDone"]
                   for _ in range(4)]
        self.assertEqual(answers, [False, False, True, True])
        apps = await self.apps()
        self.assertTrue(apps[2]["service"]["blEnabled"])
        self.assertEqual(apps[2]["ops"], [4])
        # No "not done" answers at all, then stop.
        await self.control({"checks": 0})
        self.assertTrue((await self.call(API, "Operation", id=2, operation=4))["success"])
        self.assertTrue((await self.call("BORV.Vantory.AddOns", "CheckEnableDone", service=3))["data"]["blDone"])
        self.assertEqual((await self.apps())[2]["ops"], [0])
        resp = await self.client.get("/__sim/appcenter")
        self.assertEqual((await resp.json())["data"]["operations"],
                         [{"id": 2, "operation": 0}, {"id": 2, "operation": 4}])

    async def test_operation_refusals(self):
        cases = [("not offered", 2, 0), ("no service", 18, 5), ("unknown add-on", 99999, 0), ("id of text", "x", 0)]
        for name, app, op in cases:
            with self.subTest(name):
                reply = await self.call(API, "Operation", id=app, operation=op)
                self.assertEqual(reply["error"]["code"], 117)
        await self.control({"opFail": {"code": 105, "count": 1}})
        self.assertEqual((await self.call(API, "Operation", id=2, operation=4))["error"]["code"], 105)
        self.assertTrue((await self.call(API, "Operation", id=2, operation=4))["success"])
        self.assertEqual((await self.call("BORV.Vantory.AddOns", "CheckEnableDone", service=404))["error"]["code"], 117)

    async def test_update_download_and_auto_update(self):
        # Device pack (0, service 1) offers Update: the download goes 0, 50, 100, then Update installs.
        self.assertEqual((await self.call("BORV.Vantory.AddOns", "Update", service=1))["error"]["code"], 117)
        self.assertTrue((await self.call(API, "Operation", id=0, operation=2))["success"])
        percents = [(await self.call("BORV.Vantory.AddOns", "DownloadProgress", service=1))["data"]["percent"]
                    for _ in range(4)]
        self.assertEqual(percents, [0, 50, 100, 100])
        self.assertTrue((await self.call("BORV.Vantory.AddOns", "Update", service=1))["success"])
        self.assertNotIn(2, (await self.apps())[0]["ops"])
        self.assertEqual((await self.call("BORV.Vantory.AddOns", "DownloadProgress", service=1))["error"]["code"], 117)
        # Automatic update of dual authorization (12, service 10) on, then off.
        self.assertTrue((await self.call(API, "Operation", id=12, operation=6))["success"])
        self.assertEqual((await self.apps())[12]["ops"], [1, 4, 7])
        self.assertTrue((await self.call(API, "Operation", id=12, operation=7))["success"])
        apps = await self.apps()
        self.assertEqual(apps[12]["ops"], [1, 4, 6])
        self.assertFalse(apps[12]["service"]["autoUpdate"])

    async def upload(self, body, crv=0, filename="pack.bpk"):
        """An Upload as the client sends it: multipart, the call in the query (redirected to a
        recording server when crv is set)."""
        from aiohttp import FormData
        form = FormData()
        form.add_field("addonsBpkFile", body, filename=filename, content_type="application/octet-stream")
        if crv:
            call = json.dumps({"api": "BORV.Vantory.AddOns", "method": "Upload", "version": 1})
            query = f"api=BORV.Vantory.CMS&method=Redirect&version=1&crvId={crv}&webAPI={call}"
        else:
            query = "api=BORV.Vantory.AddOns&method=Upload&version=1"
        resp = await self.client.post(f"{wire.ENTRY_PATH}?{query}", data=form, cookies={"id": self.sid})
        return await resp.json()

    async def test_manual_install_on_the_host_and_a_recording_server(self):
        package = b'VPKG{"service": 1, "version": "2.6.0", "maintainer": "Vantory"}\n' + bytes(range(256)) * 64
        for crv in (0, 1):
            reply = await self.upload(package, crv)
            self.assertTrue(reply["success"], reply)
            info = reply["data"]["pkgInfo"]
            ask = (self.redirect(crv, "BORV.Vantory.AddOns", "GetPkgInfo", pkgInfo=info) if crv
                   else self.call("BORV.Vantory.AddOns", "GetPkgInfo", pkgInfo=info))
            reply = await ask
            self.assertTrue(reply["success"], reply)
            self.assertEqual(reply["data"]["version"], "2.6.0")
            self.assertEqual(reply["data"]["maintainer"], "Vantory")
            self.assertEqual(reply["data"]["service"], 1)
            path = reply["data"]["filePath"]
            install = (self.redirect(crv, "BORV.Vantory.AddOns", "Update", service=1, filePath=path) if crv
                       else self.call("BORV.Vantory.AddOns", "Update", service=1, filePath=path))
            self.assertTrue((await install)["success"])
            # The package is the server's own: another server does not hold it.
            other = (self.call("BORV.Vantory.AddOns", "Update", service=1, filePath=path) if crv
                     else self.redirect(1, "BORV.Vantory.AddOns", "Update", service=1, filePath=path))
            self.assertFalse((await other)["success"])
        resp = await self.client.get("/__sim/appcenter")
        state = (await resp.json())["data"]
        self.assertEqual([u["crvId"] for u in state["uploads"]], [0, 1])
        self.assertEqual(state["uploads"][0]["filename"], "pack.bpk")
        self.assertEqual(state["uploads"][0]["size"], len(package))
        self.assertEqual([(i["crvId"], i["service"]) for i in state["installs"]], [(0, 1), (1, 1)])
        # The host's device pack no longer offers Update once installed.
        self.assertNotIn(2, (await self.apps())[0]["ops"])

    async def test_package_information_forms(self):
        only_path = await self.upload(b'VPKG{"service": 6}\nrest')
        reply = await self.call("BORV.Vantory.AddOns", "GetPkgInfo", pkgInfo=only_path["data"]["pkgInfo"])
        self.assertEqual(set(reply["data"]), {"service", "filePath"})
        not_package = await self.upload(b"hello", filename="notes.txt")
        reply = await self.call("BORV.Vantory.AddOns", "GetPkgInfo", pkgInfo=not_package["data"]["pkgInfo"])
        self.assertFalse(reply["success"])
        self.assertEqual(reply["error"]["errors"]["errinfo"], {"sec": "addons", "key": "pkg_invalid"})
        reply = await self.call("BORV.Vantory.AddOns", "GetPkgInfo", pkgInfo={"name": "nothing.bpk"})
        self.assertFalse(reply["success"])
        reply = await self.call("BORV.Vantory.AddOns", "Upload")
        self.assertEqual(reply["error"]["code"], 101)

    async def test_client_tool_addresses_files_and_short_links(self):
        reply = await self.call("BORV.Vantory.Info", "DownloadClient", bl32bits=False, blPortable=True,
                                blIsMacOS=False)
        self.assertTrue(reply["data"].endswith("/webman/3rdparty/Vantory/download/VantoryClient-64-portable.zip"))
        reply = await self.call("BORV.Vantory.Info", "DownloadUtility", identify="Sealcheck", os="Windows")
        address = reply["data"]
        self.assertTrue(address.startswith("http://127.0.0.1:"), address)
        resp = await self.client.get(urlparse(address).path)
        body = await resp.read()
        self.assertEqual(len(body), 48 * 1024)
        self.assertTrue(body.startswith(b"PK"))
        reply = await self.call("BORV.Vantory.Info", "DownloadUtility", identify="../etc", os="Windows")
        self.assertFalse(reply["success"])
        await self.control({"downloadHost": "other"})
        reply = await self.call("BORV.Vantory.Info", "DownloadUtility", identify="Tillprobe", os="Windows")
        self.assertTrue(reply["data"].startswith("https://downloads.example.net/"))
        await self.control({"downloadHost": "plain"})
        reply = await self.call("BORV.Vantory.Info", "DownloadUtility", identify="Tillprobe", os="Windows")
        self.assertTrue(reply["data"].startswith("http://dl.borvath.com/"))
        page = await (await self.client.get("/s/bcrarm6")).text()
        self.assertIn('url=http://127.0.0.1:', page)
        self.assertIn('/download/bcrarm6.eap"', page)
        self.assertNotIn("url=", await (await self.client.get("/s/nourl")).text())
        self.assertFalse((await (await self.client.get("/s/unterminated")).text()).endswith('"'))

    async def test_screenshots_are_pictures(self):
        apps = await self.apps()
        shots = apps[9]["screenshots"]
        self.assertIn("{0}/time_lapse_1.png", shots)
        for scale, size in (("1x", (534, 310)), ("2x", (1068, 620))):
            resp = await self.client.get("/webman/3rdparty/Vantory/modules/AppCenter/%s/time_lapse_1.png" % scale)
            body = await resp.read()
            self.assertEqual(resp.status, 200)
            self.assertEqual(body[:8], b"\x89PNG\r\n\x1a\n")
            self.assertEqual(tuple(int.from_bytes(body[16 + 4 * i:20 + 4 * i], "big") for i in range(2)), size)
        resp = await self.client.get("/webman/3rdparty/Vantory/modules/AppCenter/broken.png")
        self.assertNotEqual((await resp.read())[:4], b"\x89PNG")
        resp = await self.client.get("/webman/3rdparty/Vantory/modules/AppCenter/1x/other.png")
        self.assertEqual(resp.status, 404)
