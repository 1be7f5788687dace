"""The simulator's home mode: the information of the host and of a recording server (through
the redirect) with every member the client reads, the switch, the unbinding of one device and of
all with what it refuses, the saves of the weekly schedule and of the one-time switch with the
next switch time they give, the home-mode task a host change queues and the refusal switch."""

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
from vsim.handlers import push_channel  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.HomeMode"
MOBILE_API = "BORV.Vantory.HomeMode.Mobile"
MEMBERS = {"on", "streaming_on", "stream_profile", "cameras", "mobiles", "reason", "mode_schedule_on",
           "onetime_disable_on", "onetime_enable_on", "mode_schedule_next_time", "geo_mobiles", "geo_lat",
           "geo_lng", "geo_radius", "geo_delay_time", "wifi_ssid", "mode_schedule", "onetime_enable_time",
           "onetime_disable_time", "rec_schedule_on", "notify_on", "actrule_on", "io_modules", "actrules",
           "notify_event_list", "rec_schedule", "custom1_det", "custom1_di", "custom2_det", "custom2_di",
           "rec_sch_custom_det_app_list"}
MOBILE_MEMBERS = {"mobile_id", "name", "os_type", "glancer_version", "user_name", "bind_wifi"}


class HomeModeTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]
        self.pushed = []

        async def keep(message):
            self.pushed.append(message)
            return 0
        self._broadcast = push_channel.broadcast
        push_channel.broadcast = keep

    async def asyncTearDown(self):
        push_channel.broadcast = self._broadcast
        await super().asyncTearDown()

    async def call(self, crv_id, method, api=API, **params):
        if crv_id == 0:
            data = {k: json.dumps(v) for k, v in params.items()}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                          data=data, cookies={"id": self.sid})
        else:
            call = {"api": api, "method": method, "version": 1}
            call.update(params)
            resp = await self.client.post(
                f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1", cookies={"id": self.sid},
                data={"crvId": str(crv_id), "webAPI": json.dumps(call)})
        return await resp.json()

    async def info(self, crv_id):
        reply = await self.call(crv_id, "GetInfo", need_mobiles=True)
        self.assertTrue(reply["success"], reply)
        return reply["data"]

    async def test_every_member_per_server(self):
        for crv_id in (0, 3):
            info = await self.info(crv_id)
            self.assertEqual(set(info), MEMBERS, crv_id)
            self.assertTrue(info["geo_mobiles"], crv_id)
            for mobile in info["geo_mobiles"]:
                self.assertEqual(set(mobile), MOBILE_MEMBERS, mobile)
        host, recorder = await self.info(0), await self.info(3)
        self.assertNotEqual(host["on"], recorder["on"])
        self.assertEqual((await self.call(5, "GetInfo"))["error"]["code"], 117)

    async def test_switch_per_server(self):
        for crv_id in (0, 3):
            before = (await self.info(crv_id))["on"]
            self.assertTrue((await self.call(crv_id, "Switch", on=not before))["success"])
            after = await self.info(crv_id)
            self.assertEqual((after["on"], after["reason"]), (not before, 1))
            self.assertEqual((await self.call(crv_id, "Switch", on="yes"))["error"]["code"], 120)
        # Only the host's change reaches this push channel as a home-mode task (its switch also
        # runs the host's rules of the event, which push what they do).
        self.assertEqual([t["type"] for m in self.pushed for t in m.get("taskqueueUpdate", {}).get("taskqueue", [])
                          if t["type"] == 24], [24])

    async def test_unbind_one_and_all(self):
        host = await self.info(0)
        ids = [m["mobile_id"] for m in host["geo_mobiles"]]
        self.assertEqual(len(ids), 2)
        self.assertTrue((await self.call(0, "Unbind", api=MOBILE_API, id_list=str(ids[0])))["success"])
        self.assertEqual([m["mobile_id"] for m in (await self.info(0))["geo_mobiles"]], ids[1:])
        self.assertEqual(len(self.pushed), 1)
        # Every device of the recording server, and only there.
        self.assertTrue((await self.call(3, "Unbind", api=MOBILE_API, id_list="-1"))["success"])
        self.assertEqual((await self.info(3))["geo_mobiles"], [])
        self.assertEqual(len((await self.info(0))["geo_mobiles"]), 1)

    async def test_unbind_refusals(self):
        rows = [(str(999), 117), ("7,", 120), ("", 120), ("abc", 120), (-1, 120), ("\u0661", 120)]
        for id_list, code in rows:
            reply = await self.call(0, "Unbind", api=MOBILE_API, id_list=id_list)
            self.assertEqual(reply.get("error", {}).get("code"), code, id_list)
        self.assertEqual(len((await self.info(0))["geo_mobiles"]), 2)
        self.assertEqual(self.pushed, [])

    async def test_refusal_switch(self):
        resp = await self.client.post("/__sim/homemode", data=json.dumps({"refuse": {"Unbind": 105}}))
        self.assertEqual(resp.status, 200)
        for crv_id in (0, 3):
            reply = await self.call(crv_id, "Unbind", api=MOBILE_API, id_list="-1")
            self.assertEqual(reply["error"]["code"], 105)
            self.assertTrue((await self.info(crv_id))["geo_mobiles"])
        state = await (await self.client.get("/__sim/homemode")).json()
        self.assertEqual(state["data"]["refuse"], {"Unbind": 105})
        self.assertEqual(set(state["data"]["records"]), {"0", "3"})
        await self.client.post("/__sim/homemode", data=json.dumps({"refuse": {"Unbind": None}}))
        self.assertTrue((await self.call(0, "Unbind", api=MOBILE_API, id_list="-1"))["success"])
        bad = await self.client.post("/__sim/homemode", data=json.dumps({"refuse": {"Unbind": "x"}}))
        self.assertEqual(bad.status, 400)

    async def test_saves_change_the_next_get_info(self):
        # In home mode from 18:00 to 08:00 (UTC) every day.
        week = ("1" * 16 + "0" * 20 + "1" * 12) * 7
        self.assertTrue((await self.call(0, "SaveSchedule", mode_schedule_on=True, mode_schedule=week))["success"])
        info = await self.info(0)
        self.assertEqual((info["mode_schedule_on"], info["mode_schedule"]), (True, week))
        now = time.time()
        next_sec = info["mode_schedule_next_time"] / 1000000
        self.assertTrue(now < next_sec <= now + 14 * 3600, info["mode_schedule_next_time"])
        self.assertIn(time.gmtime(next_sec)[3:5], {(8, 0), (18, 0)})
        # A one-time switch sooner than the schedule's next change comes first; one past does not.
        soon = int(now) + 600
        reply = await self.call(0, "SaveOneTimeSwitch", onetime_enable_on=True, onetime_enable_time=soon,
                                onetime_disable_on=True, onetime_disable_time=int(now) - 60)
        self.assertTrue(reply["success"], reply)
        info = await self.info(0)
        self.assertEqual((info["onetime_enable_on"], info["onetime_enable_time"], info["onetime_disable_on"]),
                         (True, soon, True))
        self.assertEqual(info["mode_schedule_next_time"], min(soon * 1000000, next_sec * 1000000))
        # Nothing set and the schedule off: no next switch. The recording server's stays its own.
        reply = await self.call(0, "SaveOneTimeSwitch", onetime_enable_on=False, onetime_enable_time=0,
                                onetime_disable_on=False, onetime_disable_time=0)
        self.assertTrue(reply["success"])
        self.assertTrue((await self.call(0, "SaveSchedule", mode_schedule_on=False, mode_schedule=week))["success"])
        self.assertEqual((await self.info(0))["mode_schedule_next_time"], -1)
        self.assertEqual((await self.info(3))["mode_schedule"], "0" * 336)
        self.assertEqual(len(self.pushed), 4)

    async def test_save_refusals(self):
        week = "0" * 336
        rows = [("SaveSchedule", {"mode_schedule_on": "yes", "mode_schedule": week}),
                ("SaveSchedule", {"mode_schedule_on": True, "mode_schedule": week[1:]}),
                ("SaveSchedule", {"mode_schedule_on": True, "mode_schedule": "2" + week[1:]}),
                ("SaveOneTimeSwitch", {"onetime_enable_on": True, "onetime_enable_time": -5,
                                       "onetime_disable_on": False, "onetime_disable_time": 0}),
                ("SaveOneTimeSwitch", {"onetime_enable_on": True, "onetime_enable_time": "10",
                                       "onetime_disable_on": False, "onetime_disable_time": 0}),
                ("SaveOneTimeSwitch", {"onetime_enable_on": 1, "onetime_enable_time": 10,
                                       "onetime_disable_on": False, "onetime_disable_time": 0})]
        before = await self.info(0)
        for method, params in rows:
            reply = await self.call(0, method, **params)
            self.assertEqual(reply.get("error", {}).get("code"), 120, (method, params))
        self.assertEqual(await self.info(0), before)
        await self.client.post("/__sim/homemode", data=json.dumps({"refuse": {"SaveSchedule": 105}}))
        reply = await self.call(3, "SaveSchedule", mode_schedule_on=True, mode_schedule=week)
        self.assertEqual(reply["error"]["code"], 105)
        self.assertEqual(self.pushed, [])

    async def geocode(self, **query):
        resp = await self.client.get("/maps/api/geocode/json", params=query)
        self.assertEqual(resp.status, 200)
        return await resp.json()

    async def test_map_service_geocoding(self):
        host = await self.info(0)
        reply = await self.geocode(key="k", latlng=f"{host['geo_lat']},{host['geo_lng']}", language="en")
        self.assertEqual(reply["status"], "OK")
        self.assertIn("Taipei", reply["results"][0]["formatted_address"])
        rows = [({"latlng": "25.0478,121.5319"}, "REQUEST_DENIED"), ({"key": "", "latlng": "1,2"}, "REQUEST_DENIED"),
                ({"key": "k", "latlng": "1,2"}, "ZERO_RESULTS"), ({"key": "k", "latlng": "91,0"}, "INVALID_REQUEST"),
                ({"key": "k", "latlng": "nan,1"}, "INVALID_REQUEST"), ({"key": "k", "latlng": "1"}, "INVALID_REQUEST"),
                ({"key": "k"}, "INVALID_REQUEST"), ({"key": "k", "address": "nowhere at all"}, "ZERO_RESULTS")]
        for query, status in rows:
            self.assertEqual((await self.geocode(**query))["status"], status, query)
        forward = await self.geocode(key="k", address="avenue anatole")
        self.assertEqual(forward["status"], "OK")
        self.assertEqual(forward["results"][0]["geometry"]["location"], {"lat": 48.8584, "lng": 2.2945})
        await self.client.post("/__sim/mapservice", data=json.dumps({"status": "OVER_QUERY_LIMIT"}))
        self.assertEqual((await self.geocode(key="k", latlng="25.0478,121.5319"))["status"], "OVER_QUERY_LIMIT")
        state = await (await self.client.get("/__sim/mapservice")).json()
        self.assertEqual(state["data"], {"status": "OVER_QUERY_LIMIT", "count": 11, "script_http": None,
                                         "script_count": 0})
        await self.client.post("/__sim/mapservice", data=json.dumps({"status": None}))
        self.assertEqual((await self.geocode(key="k", latlng="48.8584,2.2945"))["status"], "OK")

    async def test_map_script(self):
        resp = await self.client.get("/maps/api/js", params={"key": "k", "language": "en", "region": "us",
                                                              "callback": "initMap"})
        self.assertEqual(resp.status, 200)
        self.assertEqual(resp.content_type, "text/javascript")
        text = await resp.text()
        self.assertIn("window['initMap']", text)
        self.assertIn("if (false)", text)
        # Without a key the page hears of the refusal, as from the service.
        denied = await (await self.client.get("/maps/api/js", params={"callback": "initMap"})).text()
        self.assertIn("if (true)", denied)
        for bad in ("init-Map", "a'b", "x" * 65, "1abc"):
            resp = await self.client.get("/maps/api/js", params={"key": "k", "callback": bad})
            self.assertEqual(resp.status, 400, bad)
        await self.client.post("/__sim/mapservice", data=json.dumps({"script_http": 503}))
        self.assertEqual((await self.client.get("/maps/api/js", params={"key": "k"})).status, 503)
        for bad in ({"script_http": "503"}, {"script_http": True}, {"script_http": 99}, [1]):
            resp = await self.client.post("/__sim/mapservice", data=json.dumps(bad))
            self.assertEqual(resp.status, 400, bad)
        await self.client.post("/__sim/mapservice", data=json.dumps({"script_http": None}))
        self.assertEqual((await self.client.get("/maps/api/js", params={"key": "k"})).status, 200)
        state = await (await self.client.get("/__sim/mapservice")).json()
        self.assertEqual(state["data"]["script_count"], 8)

    async def test_save_profile_general(self):
        host = await self.info(0)
        self.assertEqual((host["rec_schedule_on"], host["notify_on"], host["streaming_on"], host["actrule_on"]),
                         (True, False, True, False))
        self.assertEqual((host["cameras"], host["io_modules"]), ("1,3,13", "-1"))
        good = {"rec_schedule_on": False, "notify_on": True, "streaming_on": False, "actrule_on": True,
                "cameras": "-1", "io_modules": "2,5"}
        for crv_id in (0, 3):
            reply = await self.call(crv_id, "SaveProfileGeneral", **good)
            self.assertTrue(reply["success"], reply)
            info = await self.info(crv_id)
            self.assertEqual({k: info[k] for k in good}, good)
        rows = [{"notify_on": False, "actrule_on": False}, {"cameras": "1,,2"}, {"cameras": "1;2"}, {"cameras": 1},
                {"io_modules": "-2"}, {"rec_schedule_on": 1}, {"io_modules": None}]
        for bad in rows:
            params = dict(good)
            params.update(bad)
            self.assertEqual((await self.call(0, "SaveProfileGeneral", **params))["error"]["code"], 120, bad)
        self.assertEqual((await self.call(0, "SaveProfileGeneral", **dict(good, cameras="")))["success"], True)
        self.assertEqual((await self.info(0))["cameras"], "")
        self.assertEqual(len(self.pushed), 2)

    async def test_save_notify_filter(self):
        def masks(info):
            return {e["eventType"]: e["filter"] for e in info["notify_event_list"]}
        self.assertEqual(masks(await self.info(0)), {10: 1, 3: 5, 54: 0, 4: 2, 22: 7, 95: 6, 35: 4})
        reply = await self.call(0, "SaveNotifyFilter", **{"10": 1, "3": 5, "54": 7, "4": 2, "22": 0, "95": 6, "35": 4})
        self.assertTrue(reply["success"], reply)
        self.assertEqual(masks(await self.info(0)), {10: 1, 3: 5, 54: 7, 4: 2, 22: 0, 95: 6, 35: 4})
        self.assertTrue((await self.call(3, "SaveNotifyFilter", **{"3": 6}))["success"])
        self.assertEqual(masks(await self.info(3)), {54: 1, 3: 6})
        for bad in ({"54": 8}, {"54": -1}, {"54": True}, {"54": "1"}, {"54": 1.5}, {"99": 1}, {"x": 1}, {"-3": 1}):
            self.assertEqual((await self.call(0, "SaveNotifyFilter", **bad))["error"]["code"], 120, bad)
        self.assertEqual(masks(await self.info(0))[54], 7)
        self.assertEqual(len(self.pushed), 1)

    async def test_save_stream_profile(self):
        self.assertEqual((await self.info(0))["stream_profile"], "0,1,2,0,0,1")
        for crv_id in (0, 3):
            reply = await self.call(crv_id, "SaveSysSetting", stream_profile="2,2,2,1,0,1", save_stream_profile=True)
            self.assertTrue(reply["success"], reply)
            self.assertEqual((await self.info(crv_id))["stream_profile"], "2,2,2,1,0,1")
        for bad in ({"stream_profile": "2,2,2"}, {"stream_profile": "3,2,2,1,0,1"}, {"stream_profile": "2,2,2,1,0,-1"},
                    {"stream_profile": " 2,2,2,1,0,1"}, {"stream_profile": 2}, {"save_stream_profile": False},
                    {"save_stream_profile": None}):
            params = dict({"stream_profile": "0,0,0,0,0,0", "save_stream_profile": True}, **bad)
            params = {k: v for k, v in params.items() if v is not None}
            self.assertEqual((await self.call(0, "SaveSysSetting", **params))["error"]["code"], 120, bad)
        self.assertEqual((await self.info(0))["stream_profile"], "2,2,2,1,0,1")
        self.assertEqual(len(self.pushed), 1)

    async def test_save_rec_schedule(self):
        host = await self.info(0)
        self.assertEqual((len(host["rec_schedule"]), host["custom2_det"], len(host["rec_sch_custom_det_app_list"])),
                         (336, 9, 2))
        apps = [{"custom1_app_det": 4, "custom2_app_det": 1}, {"custom1_app_det": 0, "custom2_app_det": 2}]
        good = {"save_rec_schedule": True, "rec_schedule": "01234" * 67 + "0", "custom1_det": 1, "custom1_di": 0,
                "custom2_det": 8, "custom2_di": 1, "rec_sch_custom_det_app_list": apps}
        for crv_id in (0, 3):
            reply = await self.call(crv_id, "SaveSysSetting", **good)
            self.assertTrue(reply["success"], reply)
            info = await self.info(crv_id)
            self.assertEqual({key: info[key] for key in good if key != "save_rec_schedule"},
                             {key: value for key, value in good.items() if key != "save_rec_schedule"})
        rows = [{"rec_schedule": "0" * 335}, {"rec_schedule": "5" * 336}, {"rec_schedule": 0}, {"custom1_det": -1},
                {"custom2_di": True}, {"custom1_di": "0"}, {"custom2_det": None},
                {"rec_sch_custom_det_app_list": apps[:1]}, {"rec_sch_custom_det_app_list": [apps[0], 3]},
                {"rec_sch_custom_det_app_list": [apps[0], {"custom1_app_det": 1}]},
                {"rec_sch_custom_det_app_list": "[]"}, {"save_rec_schedule": False}]
        for bad in rows:
            params = {k: v for k, v in dict(good, **bad).items() if v is not None}
            self.assertEqual((await self.call(0, "SaveSysSetting", **params))["error"]["code"], 120, bad)
        self.assertEqual((await self.info(0))["custom2_det"], 8)
        self.assertEqual(len(self.pushed), 1)

    async def test_save_action_rules(self):
        self.assertEqual(((await self.info(0))["actrules"], (await self.info(3))["actrules"]), ("1,4", "-1"))
        for text in ("-1", "", "2,7"):
            reply = await self.call(0, "SaveSysSetting", actrules=text, save_action_rule=True)
            self.assertTrue(reply["success"], reply)
            self.assertEqual((await self.info(0))["actrules"], text)
        for bad in ({"actrules": "1;2"}, {"actrules": 4}, {"actrules": "1,,2"}, {"save_action_rule": False}):
            params = dict({"actrules": "1", "save_action_rule": True}, **bad)
            self.assertEqual((await self.call(0, "SaveSysSetting", **params))["error"]["code"], 120, bad)
        self.assertEqual((await self.call(0, "SaveSysSetting"))["error"]["code"], 120)
        self.assertEqual((await self.info(0))["actrules"], "2,7")
        self.assertEqual(len(self.pushed), 3)

    async def test_save_geofence(self):
        for crv_id in (0, 3):
            reply = await self.call(crv_id, "SaveGeofence", geo_lat=-33.45, geo_lng=-70.66, geo_radius=300,
                                    geo_delay_time=60)
            self.assertTrue(reply["success"], reply)
            info = await self.info(crv_id)
            self.assertEqual((info["geo_lat"], info["geo_lng"], info["geo_radius"], info["geo_delay_time"]),
                             (-33.45, -70.66, 300, 60))
        rows = [{"geo_lat": 90.5}, {"geo_lng": -181}, {"geo_lat": "1"}, {"geo_radius": 0}, {"geo_radius": 2.5},
                {"geo_delay_time": -1}, {"geo_delay_time": True}]
        for bad in rows:
            params = {"geo_lat": 1, "geo_lng": 2, "geo_radius": 100, "geo_delay_time": 0}
            params.update(bad)
            self.assertEqual((await self.call(0, "SaveGeofence", **params))["error"]["code"], 120, bad)
        self.assertEqual((await self.info(0))["geo_radius"], 300)
        self.assertEqual(len(self.pushed), 1)
