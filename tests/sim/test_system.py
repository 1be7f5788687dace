"""The simulator's system information and storage: the full information reply with every member
the information tab reads and an uptime that counts on, the storage sets (none, one, five and
many volumes) with every volume and drive status, the recording server's answer through the
host's redirect, and the failure and delay switches."""

import calendar
import datetime
import json
import os
import sys
import time

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import stores  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.System"


class SystemSimCase(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method="Info", api=API, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/system", data=json.dumps(body))
        self.assertEqual(resp.status, 200)
        return await resp.json()


class SystemTest(SystemSimCase):
    async def test_full_information(self):
        data = (await self.call())["data"]
        for key in ("serial", "model", "cpu_vendor", "cpu_family", "cpu_series", "cpu_clock_speed", "cpu_num",
                    "ram_size", "support_rp", "rp1", "rp2", "eunit", "sys_temp", "sys_tempwarn", "firmware_ver",
                    "vtry_version", "ld_version", "dp_version", "ntp_server", "enabled_ntp", "up_time",
                    "time_zone_desc", "time_zone", "usb_dev", "sata_dev", "sd_dev"):
            self.assertIn(key, data)
        self.assertTrue(data["firmware_ver"].startswith("CRVM "))
        self.assertEqual({d["cls"] for d in data["usb_dev"]}, {"hub", "disk", "ups", "camera"})
        self.assertNotIn("vol_info", data)

    async def test_uptime_counts_on_unless_frozen(self):
        await self.control({"info": {"up_time": "0:0:5"}, "freezeUptime": True})
        self.assertEqual((await self.call())["data"]["up_time"], "0:0:5")
        await self.control({"freezeUptime": False, "info": {"up_time": "1:59:59"}})
        self.rt_since_shift(2)
        self.assertEqual((await self.call())["data"]["up_time"], "2:00:01")

    def rt_since_shift(self, seconds):
        rt = self.app["vsim"].state["_system_runtime"]
        rt["since"] = time.monotonic() - seconds

    async def test_storage_sets(self):
        counts = {}
        for name in ("none", "one", "five", "many"):
            await self.control({"storage": name})
            data = (await self.call(type="storage"))["data"]
            counts[name] = len(data["vol_info"])
            for volume in data["vol_info"]:
                # "status_time": the moment a status that names one refers to.
                self.assertLessEqual({"name", "status", "desc", "used_size", "total_size"}, set(volume))
                self.assertLessEqual(set(volume), {"name", "status", "desc", "used_size", "total_size",
                                                   "status_time"})
                self.assertEqual("status_time" in volume, volume["status"] in ("schedule_on", "last_run_on"))
                self.assertIsInstance(volume["used_size"], str)
        self.assertEqual(counts["none"], 0)
        self.assertEqual(counts["one"], 1)
        self.assertEqual(counts["five"], 5)
        self.assertGreaterEqual(counts["many"], 6)
        statuses = {v["status"] for v in data["vol_info"]}
        self.assertTrue({"migrate_to_plx2", "migrate_to_bhr2", "healthy", "Healthy"} <= statuses)
        drives = {d["status"] for d in data["hdd_info"]}
        self.assertIn("unc_warning", drives)
        self.assertTrue(any("temp" not in d for d in data["hdd_info"]))

    async def test_failures_and_delay(self):
        await self.control({"fail": "storage", "code": 105, "count": 2})
        for _ in range(2):
            failed = await self.call(type="storage")
            self.assertEqual((failed["success"], failed["error"]["code"]), (False, 105))
        self.assertTrue((await self.call())["success"])
        self.assertTrue((await self.call(type="storage"))["success"])
        await self.control({"fail": "info"})
        self.assertFalse((await self.call())["success"])
        await self.control({"delay_ms": 150})
        start = time.monotonic()
        self.assertTrue((await self.call())["success"])
        self.assertGreaterEqual(time.monotonic() - start, 0.14)
        calls = (await (await self.client.get("/__sim/system")).json())["data"]["calls"]
        self.assertEqual([c["form"] for c in calls[:2]], ["storage", "storage"])

    async def test_recording_server_through_redirect(self):
        reply = await self.call("Redirect", api="BORV.Vantory.CMS", crvId=3,
                                webAPI={"api": API, "method": "Info", "version": 1})
        self.assertEqual(reply["data"]["model"], "VR-800 Tower")
        self.assertEqual(reply["data"]["usb_dev"], [])
        storage = await self.call("Redirect", api="BORV.Vantory.CMS", crvId=3,
                                  webAPI={"api": API, "method": "Info", "version": 1, "type": "storage"})
        self.assertEqual(len(storage["data"]["vol_info"]), 5)
        calls = (await (await self.client.get("/__sim/system")).json())["data"]["calls"]
        self.assertEqual(calls, [{"form": "info", "crvId": 3}, {"form": "storage", "crvId": 3}])


if __name__ == "__main__":
    import unittest
    unittest.main()


class FirmwareTest(SystemSimCase):
    """The package version and its update: the information sets, the automatic update switch,
    the download task walked through its steps, cancelled or failed, the package check and the
    install, which is only recorded."""

    PKG = "BORV.Core.Package.Installation"
    TASK = "@BORVPKG_DOWNLOAD_Vantory"

    async def info(self):
        return await self.call("GetFirmwareInfo")

    async def start_download(self):
        upgrade = (await self.info())["data"]["upgradeInfo"]
        self.assertTrue((await self.call("CheckUpgradeEnv", id="Vantory", size=upgrade["size"]))["success"])
        return await self.call("install", api=self.PKG, url=upgrade["link"], name="Vantory",
                               filesize=upgrade["size"], checksum=upgrade["checksum"])

    async def status(self):
        return await self.call("status", api=self.PKG, task_id=self.TASK)

    async def test_information_sets(self):
        newer = (await self.info())["data"]
        self.assertEqual(newer["basicInfo"]["version"], "5.1.0-0211")
        self.assertTrue(newer["upgradeInfo"]["blupgrade"])
        self.assertIsInstance(newer["basicInfo"]["additional"]["autoupdate"], bool)
        await self.control({"firmware": "current"})
        self.assertFalse((await self.info())["data"]["upgradeInfo"]["blupgrade"])
        await self.control({"firmware": "beta"})
        self.assertTrue((await self.info())["data"]["upgradeInfo"]["beta"])
        await self.control({"firmware": "installing"})
        self.assertTrue((await self.info())["data"]["upgradeInfo"]["installing"])
        await self.control({"firmware": "unreachable"})
        self.assertNotIn("upgradeInfo", (await self.info())["data"])
        await self.control({"firmwareFail": "info", "code": 5001})
        self.assertEqual((await self.info())["error"]["code"], 5001)
        self.assertTrue((await self.info())["success"])

    async def test_auto_update_switch(self):
        self.assertTrue((await self.call("AutoUpdateEnable"))["success"])
        self.assertTrue((await self.info())["data"]["basicInfo"]["additional"]["autoupdate"])
        self.assertTrue((await self.call("AutoUpdateDisable"))["success"])
        self.assertFalse((await self.info())["data"]["basicInfo"]["additional"]["autoupdate"])
        await self.control({"firmwareFail": "auto"})
        self.assertFalse((await self.call("AutoUpdateEnable"))["success"])
        self.assertFalse((await self.info())["data"]["basicInfo"]["additional"]["autoupdate"])

    async def test_no_task_reads_finished_without_task(self):
        self.assertEqual((await self.status())["data"], {"finished": True})

    async def test_download_progress_check_and_install(self):
        self.assertTrue((await self.start_download())["success"])
        seen = []
        while True:
            reply = (await self.status())["data"]
            if reply["finished"]:
                break
            seen.append(reply["progress"])
        self.assertEqual(seen, [0.0, 0.25, 0.456, 0.75, 0.999])
        self.assertEqual(reply["taskid"], self.TASK)
        path = (await self.call("check", api=self.PKG + ".Download", taskid=self.TASK))["data"]["filename"]
        self.assertTrue(path.endswith(".pat"))
        self.assertTrue((await self.call("install", api=self.PKG, path=path))["success"])
        state = await self.client.get("/__sim/system")
        data = (await state.json())["data"]
        self.assertEqual([c["call"] for c in data["package"]][-2:], ["check", "install"])
        # Nothing changed on the server: the same version, no task left.
        self.assertEqual((await self.info())["data"]["basicInfo"]["version"], "5.1.0-0211")
        self.assertEqual((await self.status())["data"], {"finished": True})

    async def test_download_refuses_other_package_members(self):
        upgrade = (await self.info())["data"]["upgradeInfo"]
        reply = await self.call("install", api=self.PKG, url="file:///etc/passwd", name="Vantory",
                                filesize=upgrade["size"], checksum=upgrade["checksum"])
        self.assertFalse(reply["success"])
        self.assertFalse((await self.call("check", api=self.PKG + ".Download", taskid=self.TASK))["success"])
        self.assertFalse((await self.call("install", api=self.PKG, path="/tmp/x.pat"))["success"])

    async def test_cancel_and_failed_download(self):
        await self.start_download()
        await self.status()
        self.assertGreater((await self.info())["data"]["upgradeInfo"]["progress"], 0)
        self.assertTrue((await self.call("cancel", api=self.PKG, taskid=self.TASK))["success"])
        self.assertEqual((await self.status())["data"], {"finished": True})
        await self.control({"downloadFailsAt": 2})
        await self.start_download()
        self.assertTrue((await self.status())["success"])
        self.assertTrue((await self.status())["success"])
        self.assertFalse((await self.status())["success"])
        self.assertEqual((await self.status())["data"], {"finished": True})

    async def test_failure_switches_of_each_call(self):
        for call in ("env", "download", "status", "cancel", "check", "install"):
            await self.control({"firmwareFail": call, "code": 117})
        upgrade = (await self.info())["data"]["upgradeInfo"]
        self.assertFalse((await self.call("CheckUpgradeEnv", id="Vantory", size=upgrade["size"]))["success"])
        self.assertFalse((await self.start_download_raw(upgrade))["success"])
        self.assertFalse((await self.status())["success"])
        self.assertFalse((await self.call("cancel", api=self.PKG, taskid=self.TASK))["success"])

    async def start_download_raw(self, upgrade):
        return await self.call("install", api=self.PKG, url=upgrade["link"], name="Vantory",
                               filesize=upgrade["size"], checksum=upgrade["checksum"])

    async def test_recording_server_through_redirect(self):
        reply = await self.call("Redirect", api="BORV.Vantory.CMS", crvId=3,
                                webAPI={"api": API, "method": "GetFirmwareInfo", "version": 1})
        self.assertEqual(reply["data"]["basicInfo"]["version"], "5.1.0-0211")
        reply = await self.call("Redirect", api="BORV.Vantory.CMS", crvId=3,
                                webAPI={"api": self.PKG + ".Download", "method": "check", "version": 1,
                                        "taskid": self.TASK, "timeout": 80})
        self.assertFalse(reply["success"])
        data = (await (await self.client.get("/__sim/system")).json())["data"]
        self.assertEqual(data["package"][-1], {"call": "check", "params": {"taskid": self.TASK, "timeout": 80}})


class SystemTimeTest(SystemSimCase):
    # 2026/4/30 20:15:30 UTC: 2026/5/1 4:15:30 in Taipei (GMT+08:00), the server's zone.
    HELD = 1777580130

    async def state(self):
        return (await (await self.client.get("/__sim/system")).json())["data"]

    async def hold_clock(self, at):
        resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at}))
        self.assertEqual(resp.status, 200)

    async def test_time_get_gives_zones_and_settings(self):
        await self.hold_clock(self.HELD)
        data = (await self.call("TimeGet"))["data"]
        self.assertEqual(len(data), 2)
        zones = data[0]["data"]["zonedata"]
        self.assertIn({"display": "(GMT+01:00) Amsterdam, Berlin, Rome", "value": "Amsterdam"}, zones)
        self.assertEqual(data[1]["data"], {"date": "2026/5/1", "hour": 4, "minute": 15, "second": 30,
                                           "server": "time.example.net", "enable_ntp": "ntp",
                                           "timezone": "Taipei"})
        # One server, one zone: the session's, which the information names too.
        self.assertEqual(stores.server_zone(self.app["vsim"].state), "Taipei")
        info = (await self.call())["data"]
        self.assertEqual((info["time_zone"], info["time_zone_desc"]), ("Taipei", "(GMT+08:00) Taipei"))

    async def test_manual_time_stored_and_information_follows(self):
        await self.hold_clock(self.HELD)
        setting = {"timezone": "Tokyo", "country_code": 0, "enable_ntp": "manual", "date": "2026/12/24",
                   "hour": 18, "minute": 30, "second": 5, "change_time": True}
        self.assertTrue((await self.call("TimeSet", TimeSetting=setting))["success"])
        settings = (await self.call("TimeGet"))["data"][1]["data"]
        self.assertEqual((settings["date"], settings["hour"], settings["minute"], settings["second"]),
                         ("2026/12/24", 18, 30, 5))
        # The server's one clock moved: 18:30:05 in Tokyo (GMT+09:00) is 9:30:05 UTC, the present
        # every family dates by.
        self.assertEqual(stores.server_now(self.app["vsim"].state), calendar.timegm((2026, 12, 24, 9, 30, 5)))
        self.assertEqual((settings["enable_ntp"], settings["timezone"]), ("manual", "Tokyo"))
        info = (await self.call())["data"]
        self.assertEqual((info["time_zone"], info["time_zone_desc"], info["enabled_ntp"]),
                         ("Tokyo", "(GMT+09:00) Osaka, Sapporo, Tokyo", False))
        # The session's zone is the one set, and the server's date goes by it.
        self.assertEqual(stores.server_zone(self.app["vsim"].state), "Tokyo")
        self.assertEqual(stores.server_today(self.app["vsim"].state), datetime.date(2026, 12, 24))
        # Without change_time the clock stays where it was.
        setting.update(hour=1, change_time=False)
        self.assertTrue((await self.call("TimeSet", TimeSetting=setting))["success"])
        self.assertEqual((await self.call("TimeGet"))["data"][1]["data"]["hour"], 18)
        self.assertEqual((await self.state())["timeCalls"][0]["params"]["TimeSetting"]["date"], "2026/12/24")

    async def test_server_mode_stores_the_server(self):
        setting = {"timezone": "London", "country_code": 0, "enable_ntp": "ntp", "server": "pool.example.org"}
        self.assertTrue((await self.call("SyncNtp", server="pool.example.org"))["success"])
        self.assertTrue((await self.call("TimeSet", TimeSetting=setting))["success"])
        self.assertEqual((await self.state())["time"]["server"], "pool.example.org")
        info = (await self.call())["data"]
        self.assertEqual((info["ntp_server"], info["enabled_ntp"]), ("pool.example.org", True))
        self.assertEqual([c["call"] for c in (await self.state())["timeCalls"]], ["sync", "set"])

    async def test_refused_settings(self):
        for setting in ({"timezone": "Mars", "enable_ntp": "ntp", "server": "a"},
                        {"timezone": "London", "enable_ntp": "manual", "date": "24.12.2026", "hour": 1,
                         "minute": 0, "second": 0, "change_time": True},
                        {"timezone": "London", "enable_ntp": "manual", "date": "2026/1/1", "hour": 24,
                         "minute": 0, "second": 0, "change_time": True},
                        {"timezone": "London", "enable_ntp": "ntp", "server": ""},
                        "not an object"):
            reply = await self.call("TimeSet", TimeSetting=setting)
            # In the server's words: the key of the text that says why.
            self.assertEqual(reply, {"success": False, "error": {"code": 120, "errors": {
                "errinfo": {"sec": "system", "key": "time_set_refused"}}}}, setting)
        self.assertEqual((await self.state())["time"]["timezone"], "Taipei")

    async def test_failure_switches(self):
        await self.control({"timeFail": "sync", "code": 117, "count": 2})
        self.assertEqual(await self.call("SyncNtp", server="a"), {"success": False, "error": {"code": 117}})
        self.assertFalse((await self.call("SyncNtp", server="a"))["success"])
        self.assertTrue((await self.call("SyncNtp", server="a"))["success"])
        await self.control({"timeFail": "set", "code": 105})
        self.assertEqual((await self.call("TimeSet", TimeSetting={}))["error"]["code"], 105)

    async def test_time_get_replaced_by_a_malformed_answer(self):
        for malformed in ([{"data": {}}, {"data": {}}, {}], [{"data": {"zonedata": "all"}}, {}]):
            await self.control({"timeGetReply": malformed, "count": 2})
            for _ in range(2):
                self.assertEqual(await self.call("TimeGet"), {"success": True, "data": malformed})
            self.assertEqual(len((await self.call("TimeGet"))["data"]), 2)
            self.assertIn("zonedata", (await self.call("TimeGet"))["data"][0]["data"])

    async def test_dropped_sync_has_no_reply(self):
        await self.control({"timeFail": "sync", "drop": True})
        with self.assertRaises(Exception):
            await self.call("SyncNtp", server="a")
        self.assertTrue((await self.call("SyncNtp", server="a"))["success"])

    async def test_clock_is_the_servers_present(self):
        # Held, it is the held moment in the server's zone, over midnight too.
        await self.hold_clock(self.HELD + 20 * 3600 + 61)
        settings = (await self.call("TimeGet"))["data"][1]["data"]
        self.assertEqual((settings["date"], settings["hour"], settings["minute"], settings["second"]),
                         ("2026/5/2", 0, 16, 31))
        self.assertEqual((await self.state())["time"]["date"], "2026/5/2")
        # Running, it is now (with the server's offset), the day the information page shows.
        await self.hold_clock(None)
        settings = (await self.call("TimeGet"))["data"][1]["data"]
        year, month, day = map(int, settings["date"].split("/"))
        shown = calendar.timegm((year, month, day, settings["hour"], settings["minute"], settings["second"])) - 8 * 3600
        self.assertLessEqual(abs(shown - stores.server_now(self.app["vsim"].state)), 2)
