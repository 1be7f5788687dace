"""The simulator's people-counting report: "GetReport" bins of each period and unit (summed over
the tasks, days without data counting 0), the empty and refused forms and the failure switch;
"GetNoRecordDate" over three months (and without "dayList"), both ending at the server's today in its
zone; "UploadReportImgData" of a PNG data
URL; "Download" of the workbook and of the page around the uploaded picture, with ranges."""

import base64
import datetime
import io
import json
import os
import sys
import zipfile

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.IVA.Report"
PNG = b"\x89PNG\r\n\x1a\n" + b"\x00" * 40


def stamp(day):
    return int(datetime.datetime(day.year, day.month, day.day, tzinfo=datetime.timezone.utc).timestamp())


class VAReportTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]
        # A second people-counting task beside the host's task 72.
        resp = await self.client.post("/__sim/sources/change", data=json.dumps(
            {"kind": "iva", "update": {"id": 73, "name": "Lobby count", "analyze_type": 6, "enable": True}}))
        self.assertEqual(resp.status, 200)

    async def raw(self, method, headers=None, **params):
        data = {k: json.dumps(v) if not isinstance(v, str) else v for k, v in params.items()}
        return await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1", data=data,
                                      cookies={"id": self.sid}, headers=headers or {})

    async def call(self, method, **params):
        return await (await self.raw(method, **params)).json()

    async def report(self, ids, interval, unit, day=datetime.date(2026, 12, 1)):
        return await self.call("GetReport", ids=ids, interval=interval, intervalUnit=unit, timestamp=stamp(day),
                               timezone=60)

    async def test_bins_of_each_period(self):
        day = datetime.date(2026, 12, 1)
        hours = (await self.report("72", 1, 0, day))["data"]["report"]
        self.assertEqual([r["time"] for r in hours[:2]], ["00:00", "01:00"])
        self.assertEqual(len(hours), 24)
        self.assertEqual([r["id"] for r in hours], list(range(24)))
        four = (await self.report("72", 1, 1, day))["data"]["report"]
        self.assertEqual([r["time"] for r in four][:2], ["00:00", "04:00"])
        self.assertEqual(sum(r["count0"] for r in four), sum(r["count0"] for r in hours))
        eight = (await self.report("72", 1, 2, day))["data"]["report"]
        self.assertEqual(len(eight), 3)
        # Two tasks add up.
        both = (await self.report("72,73", 1, 0, day))["data"]["report"]
        only73 = (await self.report("73", 1, 0, day))["data"]["report"]
        self.assertEqual([r["count1"] for r in both], [a["count1"] + b["count1"] for a, b in zip(hours, only73)])
        days = (await self.report("72", 3, 3, day))["data"]["report"]
        self.assertEqual(len(days), 31)
        self.assertEqual(days[24]["time"], "12/25")
        self.assertEqual((days[24]["count0"], days[24]["count1"]), (0, 0))  # a gap
        self.assertEqual(days[0]["count0"], sum(r["count0"] for r in hours))
        weeks = (await self.report("72", 3, 4, day))["data"]["report"]
        self.assertEqual([w["time"] for w in weeks][:2], ["12/01", "12/07"])
        self.assertEqual(sum(w["count0"] for w in weeks), sum(d["count0"] for d in days))
        months = (await self.report("72", 4, 5, day))["data"]["report"]
        self.assertEqual([m["time"] for m in months][:2], ["2026/01", "2026/02"])
        self.assertEqual(months[0]["count0"], 0)  # before the task's first day
        self.assertEqual(months[11]["count0"], sum(d["count0"] for d in days))
        seasons = (await self.report("72", 4, 6, day))["data"]["report"]
        self.assertEqual([s["time"] for s in seasons][3], "2026/10")
        self.assertEqual(sum(s["count1"] for s in seasons), sum(m["count1"] for m in months))

    async def test_empty_refused_and_failing(self):
        self.assertEqual((await self.report("", 1, 0))["data"], {"report": []})
        for bad in ((1, 3), (3, 0), (4, 4), (2, 0)):
            self.assertEqual((await self.report("72", *bad))["error"]["code"], 101, bad)
        self.assertEqual((await self.report("71", 1, 0))["error"]["code"], 101)
        wrong = await self.call("GetReport", ids="72", interval="daily", intervalUnit=0, timestamp=0, timezone=0)
        self.assertEqual(wrong["error"]["code"], 101)
        resp = await self.client.post("/__sim/va_report/fail", data=json.dumps({"method": "GetReport", "count": 1}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.report("72", 1, 0))["error"]["code"], 117)
        self.assertTrue((await self.report("72", 1, 0))["success"])
        calls = (await (await self.client.get("/__sim/va_report/calls")).json())["data"]["calls"]
        self.assertEqual(calls[-1], ["GetReport", {"ids": 72, "interval": 1, "intervalUnit": 0,
                                                   "timestamp": stamp(datetime.date(2026, 12, 1)), "timezone": 60}])

    async def test_days_without_data(self):
        reply = await self.call("GetNoRecordDate", ids="72", timestamp=stamp(datetime.date(2026, 9, 1)) + 43200,
                                timezone=0)
        days = reply["data"]["dayList"]
        # August (before the first day) wholly, then nothing in September and October.
        self.assertEqual(len(days), 31)
        self.assertEqual(days[0], "08/01/2026")
        december = (await self.call("GetNoRecordDate", ids="72,73", timestamp=stamp(datetime.date(2026, 12, 1)),
                                    timezone=0))["data"]["dayList"]
        self.assertIn("12/25/2026", december)
        self.assertNotIn("12/24/2026", december)  # task 73 counted that day
        only73 = (await self.call("GetNoRecordDate", ids="73", timestamp=stamp(datetime.date(2026, 12, 1)),
                                  timezone=0))["data"]["dayList"]
        self.assertIn("11/14/2026", only73)
        self.assertNotIn("11/15/2026", only73)
        self.app["vsim"].state["va_report"]["omit_day_list"] = True
        self.assertEqual((await self.call("GetNoRecordDate", ids="72", timestamp=0, timezone=0))["data"], {})

    async def test_today_is_the_servers(self):
        # The server's clock moved to an hour before and an hour after its own midnight (Taipei,
        # 8 hours east of UTC; an hour is room enough for the run): the last day with counts is
        # the server's date, whatever the machine's date or zone.
        for wall, today in ((datetime.datetime(2027, 3, 10, 23, 0), datetime.date(2027, 3, 10)),
                            (datetime.datetime(2027, 3, 11, 1, 0), datetime.date(2027, 3, 11))):
            with self.subTest(wall=wall):
                utc = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
                offset = int((wall - datetime.timedelta(hours=8) - utc).total_seconds())
                resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"offset_sec": offset}))
                self.assertEqual(resp.status, 200)
                days = (await self.call("GetNoRecordDate", ids="72", timestamp=stamp(today),
                                        timezone=480))["data"]["dayList"]
                self.assertNotIn(today.strftime("%m/%d/%Y"), days)
                tomorrow = today + datetime.timedelta(days=1)
                self.assertIn(tomorrow.strftime("%m/%d/%Y"), days)
                month = (await self.report("72", 3, 3, today))["data"]["report"]
                self.assertGreater(month[today.day - 1]["count0"], 0)
                self.assertEqual((month[today.day]["count0"], month[today.day]["count1"]), (0, 0))

    async def test_upload_and_downloads(self):
        bad = await self.call("UploadReportImgData", rawData="data:image/png;base64,!!")
        self.assertEqual(bad["error"]["code"], 101)
        jpeg = await self.call("UploadReportImgData",
                               rawData="data:image/png;base64," + base64.b64encode(b"\xff\xd8xx").decode())
        self.assertEqual(jpeg["error"]["code"], 101)
        up = await self.call("UploadReportImgData", rawData="data:image/png;base64," + base64.b64encode(PNG).decode())
        name = up["data"]["filename"]
        self.assertEqual(name, "qva_report_img_1.png")
        common = dict(ids="72", interval=3, intervalUnit=3, timestamp=stamp(datetime.date(2026, 12, 1)), timezone=0,
                      peopleMode=0)
        page = await self.raw("Download", filename=name, exportFileType=0, **common)
        self.assertEqual(page.status, 200)
        body = await page.read()
        self.assertTrue(body.startswith(b"<!DOCTYPE html>"))
        self.assertIn(base64.b64encode(PNG), body)
        self.assertIn(b"<td>12/25</td><td>0</td><td>0</td>", body)
        tail = await self.raw("Download", headers={"Range": "bytes=10-"}, filename=name, exportFileType=0, **common)
        self.assertEqual(tail.status, 206)
        self.assertEqual(await tail.read(), body[10:])
        unknown = await self.raw("Download", filename="other.png", exportFileType=0, **common)
        self.assertEqual(unknown.headers.get("x-request-error"), "1")
        book = await self.raw("Download", filename="", exportFileType=1, **common)
        with zipfile.ZipFile(io.BytesIO(await book.read())) as z:
            sheet = z.read("xl/worksheets/sheet1.xml").decode()
        self.assertIn("<t>12/25</t>", sheet)
        self.assertEqual(sheet.count("<row "), 32)
        refused = await self.raw("Download", filename="", exportFileType=2, **common)
        self.assertEqual(refused.headers.get("x-request-error"), "1")
