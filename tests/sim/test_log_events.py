"""The simulator's event log: "ListEvent" pages and filters, "EventCountByCategory" by day, level
and server, "ClearEvent" with and without a filter (and the system log's "Clear" beside it),
"DownloadEvent" as HTML and zip, refusals of wrong types and on demand; the I/O module pairings
(also through the redirect), the analytics task recordings and the recordings' paths, and the
pushed events."""

import base64
import io
import json
import os
import sys
import zipfile
from unittest import mock

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import log_centre  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
MEMBERS = {"id", "crvId", "description", "device_id", "device_item_id", "device_name", "device_type",
           "start_time", "paired_cam_id", "paired_cam_crvid"}


class LogEventsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def raw(self, api, method, version=1, **params):
        data = {k: json.dumps(v) if not isinstance(v, str) else v for k, v in params.items()}
        return await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})

    async def call(self, method, api="BORV.Vantory.Log", version=1, **params):
        return await (await self.raw(api, method, version, **params)).json()

    async def control(self, path, body):
        resp = await self.client.post(f"/__sim/log_centre/{path}", data=json.dumps(body))
        return await resp.json()

    async def test_list_pages_and_members(self):
        reply = await self.call("ListEvent", start=0, limit=5, crvId=-1)
        self.assertTrue(reply["success"], reply)
        page = reply["data"]["event"]
        self.assertEqual(reply["data"]["total"], 17)
        self.assertEqual(len(page), 5)
        for event in page:
            self.assertEqual(set(event), MEMBERS)
        times = [e["start_time"] for e in page]
        self.assertEqual(times, sorted(times, reverse=True))
        rest = (await self.call("ListEvent", start=15, limit=5, crvId=-1))["data"]["event"]
        self.assertEqual(len(rest), 2)
        # Wrong types and versions are refused.
        self.assertFalse((await self.call("ListEvent", start="x"))["success"])
        self.assertFalse((await self.call("ListEvent", version=3))["success"])
        self.assertFalse((await self.call("ListEvent", cameraIds="1,a", filterDev="true"))["success"])

    async def test_no_event_lies_ahead_of_the_servers_present(self):
        """The fixture's day plan at two hours of the server's clock: in the morning, before some
        of today's events, the whole plan is a day earlier (their order kept); late at night
        today's stay today."""
        midnight = 1767225600  # a UTC midnight
        raws = self.app["vsim"].state[log_centre.KEY]["events"]
        planned = {e["id"]: midnight - e.get("day", 0) * 86400 + e.get("at", 0)
                   for e in raws if not isinstance(e.get("start_time"), int)}
        self.assertTrue(any(t > midnight + 8 * 3600 for t in planned.values()))
        for name, hour, earlier in (("morning", 8, 86400), ("night", 23, 0)):
            with self.subTest(name), mock.patch.object(log_centre, "_midnight", return_value=midnight), \
                    mock.patch.object(log_centre, "_clock", return_value=midnight + hour * 3600):
                await self.client.post("/__sim/reset")
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                events = (await self.call("ListEvent", start=0, limit=100, crvId=-1))["data"]["event"]
                self.assertLessEqual(max(e["start_time"] for e in events), midnight + hour * 3600)
                shown = {e["id"]: e["start_time"] for e in events if e["id"] in planned}
                self.assertEqual(shown, {i: t - earlier for i, t in planned.items()})

    async def test_filters(self):
        async def ids(**params):
            reply = await self.call("ListEvent", limit=100, **params)
            self.assertTrue(reply["success"], reply)
            return sorted(e["id"] for e in reply["data"]["event"])
        self.assertEqual(await ids(crvId=3), [2, 14])
        self.assertEqual(await ids(crvId=-1, deviceType=16), [3, 4, 5, 6, 13])
        self.assertEqual(await ids(crvId=-1, level=3), [10, 14])
        self.assertEqual(await ids(crvId=-1, keyword="LOITER"), [8])
        self.assertEqual(await ids(crvId=-1, **{"from": 1704096300, "to": 1704096450}), [1, 8, 11])
        self.assertEqual(await ids(crvId=-1, filterDev="true", cameraIds="2", ioModuleIds="23", qvaTaskIds="71"),
                         [1, 6, 7, 16])

    async def test_counts(self):
        data = (await self.call("EventCountByCategory", crvId=-1, timezoneOffset=0))["data"]
        self.assertEqual(data["total"], 17)
        self.assertEqual(data["server"], {"-1": 17, "0": 14, "3": 2, "5": 1})
        self.assertEqual(data["date"]["2024/01/01"], {"-1": 11, "am": 11, "pm": 0})
        self.assertEqual(data["log_type"]["3"], 2)
        only = (await self.call("EventCountByCategory", crvId=-1, blTotalCntOnly=True))["data"]
        self.assertEqual(sorted(only), ["server", "total"])

    async def test_clear(self):
        reply = await self.call("ClearEvent", blClearAll=False, crvId=3)
        self.assertTrue(reply["success"], reply)
        self.assertEqual((await self.call("ListEvent", crvId=-1))["data"]["total"], 15)
        self.assertFalse((await self.call("ClearEvent", blClearAll="yes"))["success"])
        await self.control("fail", {"method": "ClearEvent", "count": 1, "code": 105})
        refused = await self.call("ClearEvent", blClearAll=True)
        self.assertEqual(refused["error"]["code"], 105)
        self.assertTrue((await self.call("ClearEvent", blClearAll=True))["success"])
        self.assertEqual((await self.call("ListEvent", crvId=-1))["data"]["total"], 0)

    async def test_clear_of_each_log(self):
        # The system log's calls and the event log's: a filtered clear drops only what passes,
        # a clear of another version is refused, a full clear empties the log.
        for list_method, clear_method, version in (("List", "Clear", 3), ("ListEvent", "ClearEvent", 1)):
            with self.subTest(clear_method):
                async def total(crv_id, method=list_method, version=version):
                    reply = await self.call(method, version=version, crvId=crv_id)
                    self.assertTrue(reply["success"], reply)
                    return reply["data"]["total"]
                before, of_three = await total(-1), await total(3)
                self.assertGreater(of_three, 0)
                self.assertLess(of_three, before)
                wrong = await self.call(clear_method, version=version + 1, blClearAll=True)
                self.assertEqual(wrong["error"]["code"], 101)
                self.assertEqual(await total(-1), before)
                self.assertTrue((await self.call(clear_method, version=version, blClearAll=False, crvId=3))["success"])
                self.assertEqual((await total(-1), await total(3)), (before - of_three, 0))
                self.assertTrue((await self.call(clear_method, version=version, blClearAll=True))["success"])
                self.assertEqual(await total(-1), 0)

    async def test_download(self):
        self.assertTrue((await self.call("CheckDownLoadEventlogAlive"))["success"])
        page = await (await self.raw("BORV.Vantory.Log", "DownloadEvent", crvId=3, type="html",
                                     timezoneOffset=60, lang="enu")).read()
        self.assertIn(b"<title>wdxeventlog</title>", page)
        self.assertIn(b"Camera connection lost", page)
        self.assertNotIn(b"Motion detected", page)
        self.assertIn(b"2024/01/01 09:10:00", page)
        # The server column names it as the host's server list does, after a rename too.
        self.assertIn(b"<td>Lobby NVR</td>", page)
        resp = await self.client.post("/__sim/stores/crv", data=json.dumps({"update": {"id": 3, "name": "Atrium NVR"}}))
        self.assertEqual(resp.status, 200)
        page = await (await self.raw("BORV.Vantory.Log", "DownloadEvent", crvId=3, type="html",
                                     timezoneOffset=60, lang="enu")).read()
        self.assertIn(b"<td>Atrium NVR</td>", page)
        self.assertNotIn(b"Lobby NVR", page)
        zipped = await (await self.raw("BORV.Vantory.Log", "DownloadEvent", crvId=-1, type="xls",
                                       timezoneOffset=0)).read()
        with zipfile.ZipFile(io.BytesIO(zipped)) as z:
            sheet = z.read("wdxeventlog.xlsx").decode("utf-8")
        self.assertEqual(len(sheet.strip().split("\r\n")), 18)

    async def test_pairings(self):
        pairs = await self.call("GetCamPairing", api="BORV.Vantory.IOModule", Id=21, CrvId=0,
                                event_time=1704096105, device_item_id=0)
        self.assertEqual([p["port_idx"] for p in pairs["data"]], [0, 1])
        self.assertEqual(pairs["data"][1]["blEnablePairing"], False)
        other = await self.call("GetCamPairing", api="BORV.Vantory.IOModule", Id=23, CrvId=0)
        self.assertEqual(other["data"][0]["cam_owner_crv_id"], 3)
        self.assertEqual((await self.call("GetCamPairing", api="BORV.Vantory.IOModule", Id=99))["data"], [])
        self.assertFalse((await self.call("GetCamPairing", api="BORV.Vantory.IOModule", Id="x"))["success"])

    async def test_analytics_recordings(self):
        async def first(task, end):
            reply = await self.call("List", api="BORV.Vantory.IVA.Recording", taskIdList=str(task), endTime=end,
                                    limit=1, blIncludeSnapshot=False, QvaPairedCamId=1)
            return reply
        valid = (await first(71, 1704096905))["data"]["events"]
        self.assertEqual((valid[0]["id"], valid[0]["markAsDel"]), (9101, False))
        self.assertTrue((await first(73, 1704096405))["data"]["events"][0]["markAsDel"])
        self.assertLess((await first(74, 1704096455))["data"]["events"][0]["stopTime"], 1704096450)
        self.assertFalse((await first(75, 1704096505))["success"])
        self.assertEqual((await first(76, 1704096505))["data"]["events"], [])
        self.assertEqual((await first(71, 1704096800))["data"]["events"], [])
        # Snapshots on request, a JPEG for each result; a flag of another type is refused.
        self.assertNotIn("snapshot_medium", valid[0])
        shots = (await self.call("List", api="BORV.Vantory.IVA.Recording", taskIdList="81", limit=50,
                                 blIncludeSnapshot=True, timezone=0))["data"]["events"]
        pictures = [base64.b64decode(r["snapshot_medium"]) for r in shots]
        self.assertTrue(all(p.startswith(b"\xff\xd8") for p in pictures), [p[:4] for p in pictures])
        self.assertEqual(len(pictures), 3)
        bad = await self.call("List", api="BORV.Vantory.IVA.Recording", taskIdList="81", blIncludeSnapshot="yes")
        self.assertEqual((bad["success"], bad["error"]["code"]), (False, 101))

    async def test_analytics_result_filters(self):
        async def ids(**params):
            reply = await self.call("List", api="BORV.Vantory.IVA.Recording", **params)
            self.assertTrue(reply["success"], params)
            return [r["id"] for r in reply["data"]["events"]], reply["data"]["total"]
        both = {"taskIdList": "81,82", "blIncludeSnapshot": True, "limit": 50, "timezone": 0}
        self.assertEqual(await ids(**both), ([9203, 9202, 9301, 9201], 4))
        cases = [
            ({"taskIdList": "-1"}, []),
            ({"analyze_type": "8"}, [9301]),
            ({"analyze_type": "1,8"}, [9203, 9202, 9301, 9201]),
            ({"locked": 2}, [9201]),
            ({"locked": 1}, [9203, 9202, 9301]),
            ({"labelOper": 1, "systemLabel": 1, "customLabel": 1}, [9301, 9201]),
            ({"labelOper": 2, "systemLabel": 1, "customLabel": 1}, [9203, 9202]),
            ({"labelOper": 1, "systemLabel": 0, "customLabel": 4}, [9202]),
            ({"comment": "van"}, [9301]),
            ({"comment": "AT THE"}, [9301, 9201]),
            ({"startTime": 1704101800, "endTime": 1704107200}, [9202, 9301]),
            ({"startTimeBegin": 1704101800, "endTime": 1704107200}, [9202, 9301]),
        ]
        for params, expected in cases:
            found, total = await ids(**{**both, **params})
            self.assertEqual((found, total), (expected, len(expected)), params)
        # Pages: the total counts every kept result.
        self.assertEqual(await ids(**{**both, "limit": 2, "offset": 2}), ([9301, 9201], 4))
        self.assertEqual(await ids(**{**both, "limit": 2, "offset": 4}), ([], 4))
        for bad in ({"locked": 3}, {"locked": "yes"}, {"labelOper": 1, "systemLabel": "all"}, {"comment": 5},
                    {"analyze_type": "1,x"}, {"offset": -1}, {"startTime": "soon"}, {"labelOper": 0}):
            reply = await self.call("List", api="BORV.Vantory.IVA.Recording", **{**both, **bad})
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, 101), bad)

    async def test_analytics_result_counts(self):
        reply = await self.call("CountByCategory", api="BORV.Vantory.IVA.Recording", taskIdList="81,82,71",
                                timezone=-600)
        self.assertTrue(reply["success"], reply)
        # 1704096850 (task 71), 1704100000 and 1704101800 ten hours west of UTC fall on the evening
        # of 2023/12/31; 1704103600 and 1704107200 just after midnight.
        self.assertEqual(reply["data"], {
            "date": {"-1": 5, "2023/12/31": {"-1": 3, "am": 0, "pm": 3}, "2024/01/01": {"-1": 2, "am": 2, "pm": 0}},
            "iva_analyze_type": {"-1": 5, "0": 1, "1": 3, "8": 1},
            "iva_task": {"-1": 5, "71-": 1, "81-Gate": 3, "82-Dock": 1},
            "total": 5, "recCntTmstmp": 0})
        locked = await self.call("CountByCategory", api="BORV.Vantory.IVA.Recording", taskIdList="81,82", locked=2)
        self.assertEqual(locked["data"]["iva_task"], {"-1": 1, "81-Gate": 1})
        self.assertEqual(locked["data"]["date"], {"-1": 1, "2024/01/01": {"-1": 1, "am": 1, "pm": 0}})
        bad = await self.call("CountByCategory", api="BORV.Vantory.IVA.Recording", taskIdList="81", timezone="x")
        self.assertEqual((bad["success"], bad["error"]["code"]), (False, 101))

    async def test_analytics_result_made_size(self):
        """The size switch adds made results after the fixture's, pages and counts them, and
        takes them away again; a count out of range is refused."""
        api = "BORV.Vantory.IVA.Recording"

        async def size(count):
            resp = await self.client.post("/__sim/va_recordings/size", data=json.dumps({"count": count}))
            return resp.status, (await resp.json())
        status, reply = await size(10000)
        self.assertEqual((status, reply["data"]), (200, {"count": 10000, "total": 10007}))
        page = await self.call("List", api=api, taskIdList="71,72", limit=50, offset=9950)
        self.assertEqual(page["data"]["total"], 10001)
        self.assertEqual(len(page["data"]["events"]), 50)
        ids = [r["id"] for r in page["data"]["events"]]
        self.assertEqual(len(set(ids)), 50)
        counts = await self.call("CountByCategory", api=api, taskIdList="71,72", locked=2)
        self.assertEqual(counts["data"]["total"], 2000)  # every fifth made one
        self.assertEqual(counts["data"]["iva_task"], {"-1": 2000, "71-Door count": 1000, "72-Yard intrusion": 1000})
        # Made results take actions as the fixture's do.
        locked = await self.call("Lock", api=api, crvId=0, idList="1000001,1000002")
        self.assertEqual(locked["data"]["count"], 2)
        # Sizing again replaces the made ones; 0 leaves the fixture's.
        self.assertEqual((await size(3))[1]["data"]["total"], 10)
        self.assertEqual((await size(0))[1]["data"]["total"], 7)
        page = await self.call("List", api=api, taskIdList="71,72")
        self.assertEqual([r["id"] for r in page["data"]["events"]], [9101])
        for bad in (-1, 100001, "5", None):
            self.assertEqual((await size(bad))[0], 400, bad)

    async def test_analytics_result_actions(self):
        api = "BORV.Vantory.IVA.Recording"
        both = {"taskIdList": "81,82"}

        async def results():
            reply = await self.call("List", api=api, **both)
            return {r["id"]: r.get("archived") for r in reply["data"]["events"]}

        async def count(method, **params):
            reply = await self.call(method, api=api, **params)
            self.assertTrue(reply["success"], (method, params, reply))
            return reply["data"]["count"]
        self.assertEqual(await count("Lock", crvId=0, idList="9202,9203,9201"), 2)
        self.assertEqual(await results(), {9203: True, 9202: True, 9301: False, 9201: True})
        self.assertEqual(await count("Unlock", crvId=0, idList="9203"), 1)
        self.assertEqual(await count("UnLockFilter", **both, analyze_type="1", offset=0, limit=50), 2)
        self.assertEqual(await count("LockFilter", **both, comment="van", offset=0, limit=50), 1)
        self.assertEqual(await results(), {9203: False, 9202: False, 9301: True, 9201: False})
        # Locked results stay: by ids, by filter and all.
        self.assertEqual(await count("Delete", crvId=0, deleteMethod=0, idList="9301,9203"), 1)
        self.assertEqual(await count("Delete", **both, deleteMethod=0, locked=1, analyze_type="1"), 2)
        self.assertEqual(await results(), {9301: True})
        # All: every unlocked result the server holds, of the host's tasks (71 and 72, those the
        # app lists) and of tasks it does not list (73 and 74); the locked one stays.
        self.assertEqual(await count("Delete", crvId=0, deleteMethod=1), 3)
        self.assertEqual(await results(), {9301: True})
        kept = await self.call("List", api=api, taskIdList="71,73,74")
        self.assertEqual(kept["data"]["events"], [])
        # A failure switch, then a malformed call, changes nothing.
        resp = await self.client.post("/__sim/va_recordings/fail", data=json.dumps({"method": "Unlock", "code": 119}))
        self.assertTrue((await resp.json())["success"])
        failed = await self.call("Unlock", api=api, crvId=0, idList="9301")
        self.assertEqual((failed["success"], failed["error"]["code"]), (False, 119))
        for method, params in (("Unlock", {"idList": "a,b"}), ("Lock", {"idList": ""}),
                               ("Delete", {"deleteMethod": 2}), ("LockFilter", {"taskIdList": 5.5})):
            reply = await self.call(method, api=api, **params)
            self.assertEqual((reply["success"], reply["error"]["code"]), (False, 101), (method, params))
        self.assertEqual(await results(), {9301: True})

    async def test_analytics_result_action_pushes(self):
        """Each action pushes the results it changed, as the server does; a refusal carries the
        server's words; a remark saved to a result changes it; a result names its media."""
        api = "BORV.Vantory.IVA.Recording"
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})

        async def pushed():
            message = json.loads((await ws.receive(timeout=10)).data)["ivaRecordingUpdate"]
            return [(e["id"], e["crvId"], e.get("archived"), e.get("markAsDel", False), e["recCntTmstmp"])
                    for e in message["event"]]
        self.assertTrue((await self.call("Lock", api=api, crvId=0, idList="9202"))["success"])
        self.assertEqual(await pushed(), [(9202, 0, True, False, 1)])
        self.assertTrue((await self.call("Delete", api=api, crvId=0, deleteMethod=0, idList="9202,9203"))["success"])
        self.assertEqual(await pushed(), [(9203, 0, False, True, 2)])  # the locked one stays
        # The counts name the stamp of the last change they hold.
        counts = await self.call("CountByCategory", api=api, taskIdList="81")
        self.assertEqual(counts["data"]["recCntTmstmp"], 2)
        resp = await self.client.post("/__sim/va_recordings/fail", data=json.dumps(
            {"method": "Lock", "code": 117, "errors": {"errinfo": {"sec": "video_analytics", "key": "task"}}}))
        self.assertTrue((await resp.json())["success"])
        refused = await self.call("Lock", api=api, crvId=0, idList="9201")
        self.assertEqual(refused["error"], {"code": 117, "errors": {"errinfo": {"sec": "video_analytics",
                                                                                "key": "task"}}})
        resp = await self.client.post("/__sim/va_recordings/fail", data=json.dumps({"method": "Lock", "errors": []}))
        self.assertEqual(resp.status, 400)
        saved = await self.call("SaveTag", api="BORV.Vantory.Recording", version=5, id=9201, crvId=0, archId=0,
                                eventType=4, systemLabel=3, customLabel=0, comment="Parcel left")
        self.assertTrue(saved["success"], saved)
        message = json.loads((await ws.receive(timeout=10)).data)["ivaRecordingUpdate"]["event"][0]
        self.assertEqual((message["id"], message["systemLabel"], message["comment"]), (9201, 3, "Parcel left"))
        listed = await self.call("List", api=api, taskIdList="81")
        self.assertEqual([(r["systemLabel"], r["comment"], r["video_type"], r["imgWidth"], r["imgHeight"])
                          for r in listed["data"]["events"] if r["id"] == 9201], [(3, "Parcel left", 3, 1920, 1080)])
        for bad in ({"id": 1}, {"systemLabel": "x"}):
            reply = await self.call("SaveTag", api="BORV.Vantory.Recording", version=5,
                                    **dict({"id": 9201, "crvId": 0, "archId": 0, "eventType": 4}, **bad))
            self.assertFalse(reply["success"], bad)
        from vsim.handlers import camera_media  # pylint: disable=import-outside-toplevel
        state = self.app["vsim"].state
        first = next(r for r in listed["data"]["events"] if r["id"] == 9201)
        media = camera_media.recording(state, 9201, 4)
        self.assertEqual((media["camera_id"], media["start"], media["stop"]),
                         (first["cameraId"], first["startTime"], first["stopTime"]))
        self.assertIsNone(camera_media.recording(state, 424242, 4))
        await ws.close()

    async def test_analytics_result_pushes(self):
        api = "BORV.Vantory.IVA.Recording"
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        body = {"new": [{"id": 9204, "taskId": 81, "taskName": "Gate", "analyze_type": 1, "startTime": 1704110000,
                         "stopTime": 1704110060, "event_size_bytes": 0}],
                "changed": [{"id": 9202, "comment": "Night van"}], "deleted": [9301]}
        resp = await self.client.post("/__sim/va_recordings/push", data=json.dumps(body))
        message = (await resp.json())["data"]["message"]
        self.assertEqual(json.loads((await ws.receive(timeout=10)).data), message)
        events = message["ivaRecordingUpdate"]["event"]
        self.assertEqual([(e["id"], e["crvId"], e.get("blNew", False), e.get("markAsDel", False)) for e in events],
                         [(9204, 0, True, False), (9202, 0, False, False), (9301, 0, False, True)])
        self.assertEqual(events[1]["systemLabel"], 2)  # the whole record, not only the change
        self.assertFalse(message["ivaRecordingUpdate"]["reload"])
        listed = await self.call("List", api=api, taskIdList="81,82")
        self.assertEqual([(r["id"], r.get("comment")) for r in listed["data"]["events"]],
                         [(9204, None), (9203, None), (9202, "Night van"), (9201, "Courier at the gate")])
        # Another server's push and a reload change nothing here.
        resp = await self.client.post("/__sim/va_recordings/push",
                                      data=json.dumps({"crvId": 3, "deleted": [9201], "reload": True}))
        other = (await resp.json())["data"]["message"]["ivaRecordingUpdate"]
        self.assertEqual((other["event"][0]["crvId"], other["reload"]), (3, True))
        self.assertEqual((await self.call("List", api=api, taskIdList="81"))["data"]["total"], 4)
        resp = await self.client.post("/__sim/va_recordings/push", data=json.dumps({"new": {}}))
        self.assertEqual(resp.status, 400)
        await ws.close()

    async def test_recordings_carry_path(self):
        reply = await self.call("List", api="BORV.Vantory.Recording", version=5, cameraIds="3", evtSrcType=1,
                                evtSrcId=0, fromTime=0, toTime=1704096305, orderMethod=1, limit=1)
        record = reply["data"]["events"][0]
        self.assertEqual((record["id"], record["markAsDel"], record["recording"]), (1507, True, False))
        self.assertTrue(record["path"])

    async def test_camera_recordings_as_the_adjuster_and_the_intercom_retry_ask(self):
        async def ids(**params):
            reply = await self.call("List", api="BORV.Vantory.Recording", version=5, **params)
            self.assertTrue(reply["success"], params)
            return [r["id"] for r in reply["data"]["events"]]
        adjuster = {"evtSrcType": 1, "evtSrcId": 0, "cameraIds": "1", "blIncludeSnapshot": True,
                    "blonline_crv_only": True, "timezoneOffset": 0, "limit": 50}
        # The camera's recordings of the days up to the present, those the recording list holds
        # (the newest still being written), follow the fixture's older ones.
        state = await (await self.client.get("/__sim/reclist/state")).json()
        recent = [r["id"] for r in sorted(state["data"]["events"], key=lambda r: r["startTime"])
                  if (r["cameraId"], r["crvId"], r["mountId"], r["archId"]) == (1, 0, 0, 0)]
        self.assertTrue(recent)
        self.assertLessEqual(len(recent), 44)
        cases = [
            # No range: all of the camera's recordings (a real server's answer, not none).
            ("no range", adjuster, [1501, 1502, 1503, 1511, 1512, 1513] + recent),
            ("open end", {**adjuster, "fromTime": 1704268850, "toTime": 0}, [1512, 1513] + recent),
            ("limited", {**adjuster, "limit": 2}, [1501, 1502]),
            ("the camera of task 72", {**adjuster, "evtSrcType": 2, "evtSrcId": 5, "cameraIds": "1005"}, []),
            # The intercom's retry: only what is still being recorded in its range.
            ("still recording", {"cameraIds": "1", "recording": 1, "From_Time": 1704269100,
                                 "To_Time": 1704269100}, [1513]),
            ("still recording, none", {"cameraIds": "9", "recording": 1, "From_Time": 1704096060,
                                       "To_Time": 1704096060}, []),
        ]
        for name, params, expected in cases:
            with self.subTest(name):
                self.assertEqual(await ids(**params), expected)
        reply = await self.call("List", api="BORV.Vantory.Recording", version=5, cameraIds="1", recording=1,
                                From_Time="x")
        self.assertEqual((reply["success"], reply["error"]["code"]), (False, 101))
        lengths = {r["id"]: (r["stopTime"] - r["startTime"], r["recording"], r["is_complete"])
                   for r in (await self.call("List", api="BORV.Vantory.Recording", version=5, cameraIds="1",
                                             fromTime=1704268800, toTime=1704272400))["data"]["events"]}
        self.assertEqual(lengths, {1511: (9, False, True), 1512: (10, False, True), 1513: (300, True, False)})

    async def test_pushed_events(self):
        reply = await self.control("eventpush", {"events": [{"id": 40, "crvId": 0, "device_type": 1, "device_id": 1,
                                                             "device_name": "Lobby", "day": 0, "at": 100,
                                                             "description": "Pushed"}], "refresh": 1})
        self.assertTrue(reply["success"])
        self.assertEqual(reply["data"]["pushed"][0]["device_item_id"], 0)
        self.assertEqual((await self.call("ListEvent", crvId=-1))["data"]["total"], 18)
        replaced = await self.control("events", [{"id": 1, "start_time": 5}])
        self.assertEqual(len(replaced["data"]), 1)
        self.assertEqual((await self.call("ListEvent", crvId=-1))["data"]["total"], 1)
