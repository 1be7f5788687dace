"""The transaction service (vsim/handlers/transactions.py): the device websocket's session and
query checks, frames fed to the sockets of one device only, a non-JSON frame passed through as
it stands, open sockets counted, a dropped socket closed and a refused opening; a device save
updating the record whole, its refusals, and a compound save that reports each call."""

import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
import zipfile

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import vsim  # noqa: E402
from aiohttp import WSMsgType, WSServerHandshakeError  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
COOKIE = {"Cookie": "id=sid-admin"}
ENTRY = "/webapi/" + "_" * 55 + "entry.cgi"
# The members the device list asks for.
DEVICE_KEYS = {"id", "crv_id", "id_on_rec_server", "name", "enable", "status", "trans_source", "connector", "host",
               "port", "baudrate", "databits", "stopbits", "paritycheck", "flowcontrol", "encoding",
               "pos_parsing_rule", "pairedcam_enable", "pairedcam_id", "pairedcam_stream", "osd_enable",
               "osd_position", "osd_textalign", "osd_fontsize", "osd_fontstyle", "osd_fontcolor", "osd_bg_color",
               "osd_bg_trans", "osd_keep_seconds", "osd_clear_trigger", "osd_clear_trigger_text", "omit_segments"}
# The members of a transaction record the history asks for.
TRANS_KEYS = {"audio_format", "begin_tmstmp", "camera_id", "camera_name", "closing", "content", "crvId", "end_tmstmp",
              "eventId", "filesize", "folder", "framecount", "id", "lock", "name", "pos_id", "posevent_ids",
              "recording", "snapshot_medium", "status", "startOffset", "customEndTime", "startTime", "stopTime",
              "transaction_id", "video_type", "video_height", "video_width", "volume", "blG726LE", "displayMode"}


class TransactionsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}

    async def state(self):
        return (await (await self.client.get("/__sim/transactions/state")).json())["data"]

    async def feed(self, crv_id, pos_id, frames):
        resp = await self.client.post("/__sim/transactions/feed",
                                      data=json.dumps({"crvId": crv_id, "id": pos_id, "frames": frames}))
        self.assertEqual(resp.status, 200)
        return (await resp.json())["data"]["sent"]

    async def test_frames_reach_the_sockets_of_their_device(self):
        first = await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        second = await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        other = await self.client.ws_connect("/vtry_transaction_task/?crvId=3&id=2", headers=COOKIE)
        self.assertEqual((await self.state())["open"], 3)
        frames = [{"content": "\x02Coffee 2.50\r\nTea 1.80"}, {"linebreak": "1"}, "not json {", {"clearTrigger": True}]
        self.assertEqual(await self.feed(0, 31, frames), 2)
        for ws in (first, second):
            texts = [(await ws.receive(timeout=5)).data for _ in frames]
            self.assertEqual(json.loads(texts[0]), frames[0])
            self.assertEqual(texts[2], "not json {")
            self.assertEqual(json.loads(texts[3]), {"clearTrigger": True})
        self.assertEqual(await self.feed(3, 2, [{"content": "x"}]), 1)
        self.assertEqual(json.loads((await other.receive(timeout=5)).data), {"content": "x"})
        await first.close()
        for ws in (second, other):
            await ws.close()

    async def test_device_records_carry_the_listed_members(self):
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Transactions.Device&method=Enum&version=1",
                                      data={}, cookies={"id": "sid-admin"})
        devices = json.loads(await resp.read())["data"]["data"]
        self.assertEqual([d["name"] for d in devices][:2], ["Till 1", "Till 2"])
        for device in devices:
            self.assertEqual(DEVICE_KEYS - set(device), set(), device["name"])
            self.assertIsInstance(device["pos_parsing_rule"], dict)
        # Every status, connection and source, paired and not, on the host and both recording
        # servers; ids unique on the host and on each server.
        self.assertEqual({d["status"] for d in devices}, set(range(10)))
        self.assertEqual({d["connector"] for d in devices}, {0, 1, 2})
        self.assertEqual({d["trans_source"] for d in devices}, {0, 1, 2})
        self.assertEqual({d["pairedcam_enable"] for d in devices}, {False, True})
        self.assertEqual({d["crv_id"] for d in devices}, {0, 3, 5})
        self.assertEqual(len({d["id"] for d in devices}), len(devices))
        self.assertEqual(len({(d["crv_id"], d["id_on_rec_server"]) for d in devices}), len(devices))

    async def test_device_status_follows_the_status_stream(self):
        # The list reports what the status stream does: the record's status until a control
        # changes it (Bar till: id 3 on server 3).
        async def status_of(name):
            resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Transactions.Device&method=Enum&version=1",
                                          data={}, cookies={"id": "sid-admin"})
            devices = json.loads(await resp.read())["data"]["data"]
            return next(d["status"] for d in devices if d["name"] == name)
        self.assertEqual(await status_of("Bar till"), 0)
        self.assertEqual(await status_of("Till 3"), 1)
        resp = await self.client.post("/__sim/cam_status",
                                      data=json.dumps({"item": {"crvId": 3, "type": "pos", "id": 3, "status": 1}}))
        self.assertEqual(resp.status, 200)
        self.assertEqual(await status_of("Bar till"), 1)
        self.assertEqual(await status_of("Till 3"), 1)

    async def _device_call(self, method, **params):
        form = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Transactions.Device&method={method}&version=1",
                                      data=form, cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def test_device_list_counts_filters_and_pages(self):
        counts = (await self._device_call("CountByCategory"))["data"]
        self.assertEqual(counts["pos_status"], {"-1": 12, "0": 3, "1": 1, "2": 1, "3": 1, "4": 5})
        self.assertEqual(counts["total"], 12)
        others = (await self._device_call("Enum", filterStatus=[5, 6, 7, 8, 9]))["data"]
        self.assertEqual(sorted(d["status"] for d in others["data"]), [5, 6, 7, 8, 9])
        self.assertEqual(others["total"], 5)
        normal = (await self._device_call("Enum", filterStatus=0, start=1, limit=1))["data"]
        self.assertEqual((normal["total"], [d["name"] for d in normal["data"]]), (3, ["Till 2"]))
        self.assertEqual((await self._device_call("Enum", filterStatus="x"))["error"]["code"], 120)

    async def _trans_call(self, method, **params):
        form = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Transactions.Transaction&method={method}&version=1",
                                      data=form, cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def test_transaction_log_records_pages_and_failure(self):
        data = (await self._trans_call("Enum", start=0, limit=50))["data"]
        self.assertEqual(data["total"], 5)
        records = data["data"]
        begins = [r["begin_tmstmp"] for r in records]
        self.assertEqual(begins, sorted(begins, reverse=True))
        for record in records:
            self.assertEqual(set(record) | {"eventId"}, TRANS_KEYS, record["id"])
            self.assertTrue(all(set(line) == {"content", "tmstmp"} for line in record["content"]))
        self.assertEqual({r["status"] for r in records}, {1, 2, 3})
        self.assertEqual({r["lock"] for r in records}, {True, False})
        self.assertTrue(any("eventId" not in r for r in records))
        self.assertTrue(any(r.get("eventId") == 0 for r in records))
        self.assertTrue(any(r.get("eventId", 0) > 0 and r["customEndTime"] > r["startOffset"] for r in records))
        text = "".join(line["content"] for r in records for line in r["content"])
        for piece in ("\x02", "\r\n", "\t", "<b>", "&"):
            self.assertIn(piece, text)
        # A recording server's transactions name its own device and camera ids.
        self.assertIn((3, 2, 1001), {(r["crvId"], r["pos_id"], r["camera_id"]) for r in records})
        page = (await self._trans_call("Enum", start=4, limit=2))["data"]
        self.assertEqual(([r["id"] for r in page["data"]], page["total"]), ([records[4]["id"]], 5))
        self.assertEqual((await self._trans_call("Enum", start="x"))["error"]["code"], 120)
        resp = await self.client.post("/__sim/transactions/fail",
                                      data=json.dumps({"method": "Enum", "api": "Transaction", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self._trans_call("Enum"))["error"]["code"], 105)
        self.assertEqual((await self._trans_call("Enum"))["data"]["total"], 5)
        # The device list is not failed by it.
        self.assertTrue((await self._device_call("Enum"))["success"])

    async def test_transaction_log_conditions(self):
        async def ids(**params):
            reply = await self._trans_call("Enum", **params)
            self.assertTrue(reply["success"], reply)
            return sorted(r["id"] for r in reply["data"]["data"])
        self.assertEqual(await ids(crvId=0), [1, 2, 4])
        self.assertEqual(await ids(crvId=3), [3, 5])
        self.assertEqual(await ids(crvId=0, filterStatus=1), [1, 4])
        self.assertEqual(await ids(filterStatus=2), [2])
        begin = 1767225600 + 10 * 3600
        self.assertEqual(await ids(filterTimeFrom=begin, filterTimeTo=begin + 3600), [2, 3])
        self.assertEqual(await ids(filterKeyword="<B>total"), [1])
        self.assertEqual(await ids(filterDev=True, filterIds='[{"pos_id":2}]'), [3, 5])
        self.assertEqual(await ids(filterDev=True), [])
        self.assertEqual(await ids(filterDev=False, filterIds="junk"), [1, 2, 3, 4, 5])
        for bad in ({"filterStatus": "1"}, {"crvId": "0"}, {"filterDev": True, "filterIds": '[{"pos_id":"2"}]'},
                    {"filterDev": True, "filterIds": "junk"}, {"filterKeyword": 5}):
            self.assertEqual((await self._trans_call("Enum", **bad))["error"]["code"], 120, bad)

    async def test_transaction_counts_by_category_and_paging(self):
        reply = await self._trans_call("CountByCategory", crvId=0, offset=0, limit=0, timezoneOffset=0)
        self.assertTrue(reply["success"], reply)
        data = reply["data"]
        self.assertEqual(data["total"], 3)
        self.assertEqual(data["date"], {"-1": 3, "2026/01/01": {"-1": 3, "am": 2, "pm": 1}})
        self.assertEqual(data["trans_status"], {"-1": 3, "1": 2, "2": 1, "3": 0})
        self.assertEqual(data["pos_device"], {"-1": 3, "31-Till 1": 2, "61-Till 3": 1})
        # Another zone moves the hours: at +12 h 09:00 and 10:00 UTC are that evening, 12:00 the
        # next day's midnight.
        shifted = (await self._trans_call("CountByCategory", crvId=0, timezoneOffset=720))["data"]["date"]
        self.assertEqual(shifted, {"-1": 3, "2026/01/01": {"-1": 2, "am": 0, "pm": 2},
                                   "2026/01/02": {"-1": 1, "am": 1, "pm": 0}})
        # The server layer: every server's counts only.
        servers = (await self._trans_call("CountByCategory", crvId=-1, blTotalCntOnly=True))["data"]
        self.assertEqual(servers, {"server": {"-1": 5, "0": 3, "3": 2}, "total": 5})
        only = (await self._trans_call("Enum", crvId=-1, blTotalCntOnly=True))["data"]
        self.assertEqual(only, {"data": [], "total": 5})
        self.assertEqual((await self._trans_call("CountByCategory", filterStatus="1"))["error"]["code"], 120)
        # Pages of 50 over generated transactions, newest first, the fixture's first.
        resp = await self.client.post("/__sim/transactions/log", data=json.dumps({"generate": 60}))
        self.assertEqual((await resp.json())["data"]["total"], 65)
        first = (await self._trans_call("Enum", crvId=0, start=0, limit=50))["data"]
        second = (await self._trans_call("Enum", crvId=0, start=50, limit=50))["data"]
        self.assertEqual((first["total"], len(first["data"]), len(second["data"])), (63, 50, 13))
        self.assertEqual([r["id"] for r in first["data"][:3]], [4, 2, 1])
        begins = [r["begin_tmstmp"] for r in first["data"] + second["data"]]
        self.assertEqual(begins, sorted(begins, reverse=True))
        self.assertEqual(len({r["id"] for r in first["data"] + second["data"]}), 63)

    async def test_transaction_without_recording_spans_its_own_time(self):
        records = {r["id"]: r for r in (await self._trans_call("Enum", crvId=-1))["data"]["data"]}
        tea = records[4]
        self.assertNotIn("eventId", tea)
        self.assertEqual((tea["startTime"], tea["startOffset"]), (tea["begin_tmstmp"], 0))
        self.assertEqual(tea["startTime"] + tea["customEndTime"], tea["end_tmstmp"])
        # A recorded one's clip starts 10 s into its recording, at the transaction's begin.
        coffee = records[1]
        self.assertEqual(coffee["startTime"] + coffee["startOffset"], coffee["begin_tmstmp"])
        # Its clip runs to the recording's end, which lies past its last line: the player plays
        # the minute the server streams after the transaction, not only its seconds of text.
        for record in records.values():
            if record.get("eventId", 0) > 0:
                self.assertEqual(record["startTime"] + record["customEndTime"], record["stopTime"], record["id"])
                self.assertGreater(record["stopTime"], record["end_tmstmp"] + 30, record["id"])

    async def test_transaction_clips_are_recordings(self):
        await self._trans_call("Enum", crvId=-1)
        form = {"eventId": json.dumps(9001), "crvId": json.dumps(0)}
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Recording&method=CheckEventValid&version=5",
                                      data=form, cookies={"id": "sid-admin"})
        self.assertEqual(json.loads(await resp.read())["data"]["itemStatus"], 0)
        form["eventId"] = json.dumps(9999)
        resp = await self.client.post(f"{ENTRY}?api=BORV.Vantory.Recording&method=CheckEventValid&version=5",
                                      data=form, cookies={"id": "sid-admin"})
        self.assertEqual(json.loads(await resp.read())["data"]["itemStatus"], 1)
        from vsim.handlers import camera_media
        clip = camera_media.recording(self.app["vsim"].state, 9002)
        self.assertEqual((clip["camera_id"], clip["crvId"], clip["stop"] - clip["start"]), (1, 0, 72))

    async def test_transaction_lock_unlock_delete_by_scope(self):
        async def locks():
            return {r["id"]: r["lock"] for r in (await self._trans_call("Enum", crvId=-1))["data"]["data"]}
        self.assertEqual(await locks(), {1: False, 2: True, 3: False, 4: False, 5: True})
        # Rows by device and transaction on their server.
        rows = '[{"pos_id":31,"transaction_id":101},{"pos_id":61,"transaction_id":104}]'
        reply = await self._trans_call("Lock", filterIds=rows, crvId=0)
        self.assertEqual(reply["data"]["count"], 2)
        self.assertEqual(await locks(), {1: True, 2: True, 3: False, 4: True, 5: True})
        # A category: the conditions of one status on the host.
        self.assertEqual((await self._trans_call("Unlock", crvId=0, filterStatus=1))["data"]["count"], 2)
        self.assertEqual(await locks(), {1: False, 2: True, 3: False, 4: False, 5: True})
        # All of server 3: the locked one stays.
        self.assertEqual((await self._trans_call("Delete", crvId=3, all=False, start=0))["data"]["count"], 1)
        self.assertEqual(sorted((await locks()).keys()), [1, 2, 4, 5])
        # The test control sees what the servers keep.
        resp = await self.client.get("/__sim/transactions/records")
        kept = {r["id"]: (r["crvId"], r["pos_id"], r["transaction_id"], r["lock"])
                for r in json.loads(await resp.read())["data"]["records"]}
        self.assertEqual(kept, {1: (0, 31, 101, False), 2: (0, 31, 102, True), 4: (0, 61, 104, False),
                                5: (3, 2, 105, True)})
        self.assertEqual((await self._trans_call("Delete", filterIds="junk"))["error"]["code"], 120)
        resp = await self.client.post("/__sim/transactions/fail",
                                      data=json.dumps({"method": "Lock", "api": "Transaction", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self._trans_call("Lock", crvId=0))["error"]["code"], 105)

    async def _trans_call_raw(self, method, headers=None, **params):
        form = {k: json.dumps(v) for k, v in params.items()}
        version = 2 if method == "Download" else 1
        return await self.client.post(
            f"{ENTRY}?api=BORV.Vantory.Transactions.Transaction&method={method}&version={version}",
            data=form, cookies={"id": "sid-admin"}, headers=headers or {})

    async def test_transaction_report_and_clip_downloads(self):
        resp = await self._trans_call_raw("DownloadLog", crvId=0, filterStatus=2)
        self.assertEqual(resp.status, 200)
        page = (await resp.read()).decode("utf-8")
        self.assertIn("Refund 4.00", page)
        self.assertNotIn("Coffee", page)
        resp = await self._trans_call_raw("DownloadLog", headers={"Range": "bytes=10-"}, crvId=0)
        self.assertEqual(resp.status, 206)
        self.assertIn("&lt;b&gt;Total&lt;/b&gt;", (await resp.read()).decode("utf-8"))
        resp = await self._trans_call_raw("Download", filterIds='[{"pos_id":31,"transaction_id":101}]', crvId=0,
                                          fileName="Till 1-20260101-090120-090203", startOffset=10, endOffset=15)
        self.assertEqual(resp.status, 200)
        with zipfile.ZipFile(io.BytesIO(await resp.read())) as z:
            self.assertEqual(sorted(z.namelist()),
                             ["Till 1-20260101-090120-090203.mp4", "Till 1-20260101-090120-090203.txt"])
            self.assertIn("Coffee 2.50", z.read("Till 1-20260101-090120-090203.txt").decode("utf-8"))
            video = z.read("Till 1-20260101-090120-090203.mp4")
        # The clip is the recording from its start offset to its end offset: a video players open.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "clip.mp4")
            with open(path, "wb") as f:
                f.write(video)
            probe = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "stream=codec_type:format=duration",
                                    "-of", "json", path], capture_output=True, text=True, check=False)
        self.assertEqual(probe.returncode, 0, probe.stderr)
        probed = json.loads(probe.stdout)
        self.assertIn("video", [stream["codec_type"] for stream in probed["streams"]])
        self.assertAlmostEqual(float(probed["format"]["duration"]), 5, delta=1.5)
        # A transaction without a recording: its text alone.
        resp = await self._trans_call_raw("Download", filterIds='[{"pos_id":2,"transaction_id":103}]', crvId=3,
                                          fileName="Till 2-20260101-110000-110001")
        with zipfile.ZipFile(io.BytesIO(await resp.read())) as z:
            self.assertEqual(z.namelist(), ["Till 2-20260101-110000-110001.txt"])
        for bad in ({"fileName": "../x"}, {"fileName": "x", "filterIds": '[{"pos_id":31,"transaction_id":999}]'}):
            params = {"filterIds": '[{"pos_id":31,"transaction_id":101}]', "crvId": 0}
            params.update(bad)
            resp = await self._trans_call_raw("Download", **params)
            self.assertIn("x-request-error", {k.lower() for k in resp.headers.keys()}, bad)

    async def test_enable_disable_delete_by_ids(self):
        self.assertTrue((await self._device_call("Disable", ids="[31,32]\n"))["success"])
        devices = {d["id"]: d for d in (await self._device_call("Enum"))["data"]["data"]}
        self.assertEqual([(devices[i]["enable"], devices[i]["status"]) for i in (31, 32)], [(False, 2), (False, 2)])
        self.assertTrue((await self._device_call("Enable", ids="[31]"))["success"])
        devices = {d["id"]: d for d in (await self._device_call("Enum"))["data"]["data"]}
        self.assertEqual((devices[31]["enable"], devices[31]["status"]), (True, 0))
        # An unknown id or a malformed list changes nothing.
        for ids in ("[31,999]", "31", "[\"31\"]"):
            self.assertEqual((await self._device_call("Disable", ids=ids))["error"]["code"], 120, ids)
        self.assertEqual((await self._device_call("Delete", ids="[61]"))["error"]["code"], 120)
        self.assertTrue((await self._device_call("Delete", ids="[61]", keepLogs=True))["success"])
        names = [d["name"] for d in (await self._device_call("Enum"))["data"]["data"]]
        self.assertNotIn("Till 3", names)
        self.assertEqual(len(names), 11)
        resp = await self.client.post("/__sim/transactions/fail", data=json.dumps({"method": "Enable", "code": 105}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self._device_call("Enable", ids="[31]"))["error"]["code"], 105)
        self.assertTrue((await self._device_call("Enable", ids="[31]"))["success"])
        calls = (await (await self.client.get("/__sim/transactions/calls")).json())["data"]["calls"]
        self.assertEqual(calls[-2], {"method": "Delete", "ids": [61], "keepLogs": True})

    async def test_relayed_socket_refused_while_the_relay_is_off(self):
        ws = await self.client.ws_connect("/vtry_transaction_task/?crvId=3&id=2", headers=COOKIE)
        await ws.close()
        self.app["vsim"].state["stores"]["cms_info"]["central_video_relay_type"] = 2
        with self.assertRaises(WSServerHandshakeError) as refused:
            await self.client.ws_connect("/vtry_transaction_task/?crvId=3&id=2", headers=COOKIE)
        self.assertEqual(refused.exception.status, 403)
        ws = await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        await ws.close()

    async def test_drop_closes_and_counts(self):
        ws = await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        resp = await self.client.post("/__sim/transactions/drop", data="{}")
        self.assertEqual((await resp.json())["data"]["dropped"], 1)
        msg = await ws.receive(timeout=5)
        self.assertEqual(msg.type, WSMsgType.CLOSE)
        await ws.close()
        state = await self.state()
        self.assertEqual((state["open"], state["opened"]), (0, 1))

    async def test_refused_openings(self):
        cases = [({}, "/vtry_transaction_task/?crvId=0&id=31", 403),
                 (COOKIE, "/vtry_transaction_task/?crvId=0", 400),
                 (COOKIE, "/vtry_transaction_task/?crvId=0&id=x", 400)]
        for headers, path, status in cases:
            with self.subTest(path=path):
                with self.assertRaises(WSServerHandshakeError) as caught:
                    await self.client.ws_connect(path, headers=headers)
                self.assertEqual(caught.exception.status, status)
        await self.client.post("/__sim/transactions/refuse", data=json.dumps({"count": 1}))
        with self.assertRaises(WSServerHandshakeError) as caught:
            await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        self.assertEqual(caught.exception.status, 503)
        ws = await self.client.ws_connect("/vtry_transaction_task/?crvId=0&id=31", headers=COOKIE)
        await ws.close()
        self.assertEqual((await self.state())["refused"], 2)

    async def _saved_device(self, device_id):
        resp = await self.client.get("/__sim/transactions/devices")
        return next(d for d in (await resp.json())["data"]["devices"] if d["id"] == device_id)

    async def _save(self, device, act=False):
        return await self._device_call("Save", objectJson=json.dumps(device), actFromHost=act)

    async def test_save_updates_the_record_whole(self):
        device = await self._saved_device(32)
        device.update({"name": "Till 2b", "port": "9200", "connector": 0, "host": "10.0.0.7", "osd_keep_seconds": 30,
                       "pos_parsing_rule": {"begin": {"pattern": "START", "match_type": 1}}, "status": 5})
        self.assertTrue((await self._save(device))["success"])
        stored = await self._saved_device(32)
        self.assertEqual((stored["name"], stored["port"], stored["connector"], stored["host"]),
                         ("Till 2b", 9200, 0, "10.0.0.7"))
        self.assertEqual(stored["pos_parsing_rule"], {"begin": {"pattern": "START", "match_type": 1}})
        self.assertEqual(stored["crv_id"], 3)
        listed = (await self._device_call("Enum"))["data"]["data"]
        self.assertEqual(next(d for d in listed if d["id"] == 32)["name"], "Till 2b")
        self.assertNotEqual(next(d for d in listed if d["id"] == 32)["status"], 5)
        calls = (await (await self.client.get("/__sim/transactions/calls")).json())["data"]["calls"]
        self.assertEqual(calls[-1], {"method": "Save", "ids": [32], "actFromHost": False})

    async def test_save_refusals_change_nothing(self):
        base = await self._saved_device(31)
        cases = [({"name": "Till 3"}, 419), ({"name": "  "}, 120), ({"port": 70000}, 120), ({"port": "0"}, 120),
                 ({"host": "300.1.1.1"}, 120), ({"osd_keep_seconds": 0}, 120), ({"connector": 3}, 120),
                 ({"port": True}, 120), ({"id": 999}, 418), ({"crv_id": 3}, 418)]
        for change, code in cases:
            with self.subTest(change=change):
                device = dict(base, **change)
                reply = await self._save(device)
                self.assertEqual(reply["error"]["code"], code)
                self.assertEqual(await self._saved_device(31), base)
        self.assertEqual((await self._device_call("Save", objectJson="[1]", actFromHost=False))["error"]["code"], 120)
        self.assertEqual((await self._save(base, act="no"))["error"]["code"], 120)
        # The same name on another server is no conflict.
        self.assertTrue((await self._save(dict(base, name="Bar till")))["success"])
        await self.client.post("/__sim/transactions/fail", data=json.dumps({"method": "Save", "code": 105}))
        self.assertEqual((await self._save(base))["error"]["code"], 105)

    async def test_compound_save_reports_each_call(self):
        device = dict(await self._saved_device(61), name="Till 3 front")
        events = (await self._device_call("GetEventConf", id=61))["data"]
        events[0]["content"] = "NO SALE"
        compound = [{"api": "BORV.Vantory.Transactions.Device", "method": "Save", "version": 1,
                     "objectJson": json.dumps(device), "actFromHost": False},
                    {"api": "BORV.Vantory.Transactions.Device", "method": "SetEventConf", "version": 1,
                     "arrayJson": json.dumps(events)}]
        await self.client.post("/__sim/transactions_events/fail", data=json.dumps({"method": "SetEventConf"}))
        form = {"stop_when_error": "false", "mode": json.dumps("sequential"), "compound": json.dumps(compound)}
        resp = await self.client.post(f"{ENTRY}?api=BORV.Entry.Request&method=request&version=1", data=form,
                                      cookies={"id": "sid-admin"})
        results = json.loads(await resp.read())["data"]["result"]
        self.assertEqual([(r["method"], r["success"]) for r in results], [("Save", True), ("SetEventConf", False)])
        self.assertEqual((await self._saved_device(61))["name"], "Till 3 front")
        stored = (await self._device_call("GetEventConf", id=61))["data"]
        self.assertNotEqual(stored[0]["content"], "NO SALE")


if __name__ == "__main__":
    unittest.main()
