"""Server side of the people-counting report: "BORV.Vantory.IVA.Report" v1, the counts of people
entering ("count0") and exiting ("count1") that the host's people-counting tasks counted, binned
by the server.

Calls (session needed):
    "GetReport"   "ids" (task ids as text joined by ","; "" none), "interval" (1 daily, 3 monthly,
        4 yearly), "intervalUnit" (daily 0 hours, 1 four hours, 2 eight hours; monthly 3 days, 4
        weeks; yearly 5 months, 6 seasons), "timestamp" (the chosen day at 00:00 taken as UTC) and
        "timezone" (minutes east of UTC) integers. Answers {"report": [{"time", "count0",
        "count1", "id"}]}: one record per bin of the chosen day, month or year, in order ("time" the
        bin's first hour "HH:00", day "MM/dd" or month "yyyy/MM"; "id" the bin's number); each bin sums the tasks' counts over its hours, days without data counting
        0. No task gives an empty report. A unit of another interval, a task that is not a
        people-counting task of the host, or a parameter of another type is refused with 101.
    "GetNoRecordDate"   "ids", "timestamp" (a day of the month asked) and "timezone": {"dayList":
        ["MM/dd/yyyy", ...]} the days of that month and of the month before and after on which no
        task of "ids" counted (before a task's first day, a day of its "gaps", after the server's
        today: its clock in its own zone, handlers/stores.py, not the machine's date); with the
        fixture's switch "omit_day_list" the answer lacks "dayList". No day after that today
        counted anything in GetReport either.
    "UploadReportImgData"   "rawData" a PNG as "data:image/png;base64,..." (at most 16 MiB):
        keeps the picture and answers {"filename": "qva_report_img_<n>.png"}; anything else 101.
    "Download"   the GetReport parameters with "peopleMode" (0, 1, 2), "exportFileType" (1 a
        workbook, 0 a page) and "filename" (for a page: a name UploadReportImgData answered). The
        workbook is the server's fixed sheet of the report's rows (an .xlsx zip); the page holds
        the uploaded picture and the rows. Answered as a file ("Range: bytes=X-" 206, a range past
        the end 416); a refusal is 200 with a JSON error and "x-request-error" (117: unknown
        picture; 101: parameters).

Fixture: data/va_report.json "tasks": per task id of the host's people-counting tasks (the "iva"
family of the source store, handlers/va_tasks.py; one without an entry has counted nothing)
{"since": "yyyy-mm-dd" (first day counted),
"gaps": ["yyyy-mm-dd", ...] (days without data), "enter": [24 counts], "exit": [24 counts]},
the hourly counts of a day (scaled per day by a factor 0.5 to 1.4 from the date, so days differ);
"omit_day_list": false.

Test control (test mode only):
    POST /__sim/va_report/fail {"method": m, "count": n, "code": c}   the next n calls of m
         (GetReport, GetNoRecordDate, UploadReportImgData, Download) fail with code c (default 117)
    GET  /__sim/va_report/calls   {"calls": [[method, params], ...], "uploads": {name: bytes}}
         every call so far ("rawData" given as its length), and the size of each kept picture
"""

import base64
import calendar
import datetime
import html
import io
import json
import os
import zipfile

from aiohttp import web

import vsim
from vsim import errors, scratch
from vsim.failures import ControlError, Failures
from vsim.handlers import downloads, media_files, sources, stores

FAILED = 117
PREFIX = "data:image/png;base64,"
PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
MAX_RAW = 16 << 20
UNITS = {1: (0, 1, 2), 3: (3, 4), 4: (5, 6)}
SEASONS = ((1, 3), (4, 6), (7, 9), (10, 12))


def _int(value, default=None):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


def _runtime(state):
    if "va_report_runtime" not in state:
        state["va_report_runtime"] = {"fail": Failures(FAILED), "calls": [], "uploads": {}}
    return state["va_report_runtime"]


def _failing(ctx, method):
    return _runtime(ctx.state)["fail"].take(method)


def _record(ctx, method):
    params = {k: (len(v) if k == "rawData" and isinstance(v, str) else v) for k, v in ctx.params.items()
              if k not in ("api", "method", "version")}
    _runtime(ctx.state)["calls"].append([method, params])


def _fixture(ctx):
    return ctx.state.get("va_report", {})


def _host_people_tasks(ctx):
    """The ids (as text) of the host's people-counting tasks."""
    records = sources._data(ctx.state)["iva"]["task"]
    return {str(r.get("id")) for r in records if isinstance(r, dict) and r.get("analyze_type") in (3, 6)}


def _tasks(ctx):
    """The counting profiles of the tasks of "ids" (a host people-counting task without one in the
    fixture counted nothing yet), or None when "ids" is malformed or names another task."""
    ids = ctx.param("ids")
    if isinstance(ids, int) and not isinstance(ids, bool):
        ids = str(ids)  # the wire decodes a text of digits as a number
    if not isinstance(ids, str):
        return None
    known = _fixture(ctx).get("tasks", {})
    host = _host_people_tasks(ctx)
    tasks = []
    for part in ids.split(","):
        part = part.strip()
        if not part:
            continue
        if part not in host:
            return None
        tasks.append(known.get(part, {"since": "9999-12-31", "enter": [0] * 24, "exit": [0] * 24}))
    return tasks


def _day(ctx):
    stamp = _int(ctx.param("timestamp"))
    if stamp is None or _int(ctx.param("timezone")) is None or not 0 <= stamp < 253402300800:
        return None
    return datetime.datetime.fromtimestamp(stamp, datetime.timezone.utc).date()


def _has_data(task, day, today):
    since = datetime.date.fromisoformat(task.get("since", "1970-01-01"))
    return since <= day <= today and day.isoformat() not in task.get("gaps", [])


def _factor(day):
    return 0.5 + ((day.toordinal() * 7) % 10) / 10.0


def _hours(tasks, day, today):
    """Per hour of the day: (entering, exiting), summed over the tasks."""
    hours = [[0, 0] for _ in range(24)]
    for task in tasks:
        if not _has_data(task, day, today):
            continue
        for hour in range(24):
            hours[hour][0] += int(task["enter"][hour] * _factor(day))
            hours[hour][1] += int(task["exit"][hour] * _factor(day))
    return hours


def _sum_days(tasks, days, today):
    total = [0, 0]
    for day in days:
        for enter, leave in _hours(tasks, day, today):
            total[0] += enter
            total[1] += leave
    return total


def _month_days(year, month):
    return [datetime.date(year, month, d) for d in range(1, calendar.monthrange(year, month)[1] + 1)]


def _bins(tasks, interval, unit, day, today):
    """[(time text, entering, exiting)] of the chosen day, month or year."""
    if interval == 1:
        hours = _hours(tasks, day, today)
        step = {0: 1, 1: 4, 2: 8}[unit]
        out = []
        for start in range(0, 24, step):
            part = hours[start:start + step]
            out.append((f"{start:02d}:00", sum(h[0] for h in part), sum(h[1] for h in part)))
        return out
    if interval == 3:
        days = _month_days(day.year, day.month)
        if unit == 3:
            return [(d.strftime("%m/%d"), *_sum_days(tasks, [d], today)) for d in days]
        weeks, current = [], []
        for d in days:
            current.append(d)
            if d.weekday() == 6 or d == days[-1]:
                weeks.append(current)
                current = []
        return [(w[0].strftime("%m/%d"), *_sum_days(tasks, w, today)) for w in weeks]
    if unit == 5:
        return [(f"{day.year}/{m:02d}", *_sum_days(tasks, _month_days(day.year, m), today)) for m in range(1, 13)]
    out = []
    for first, last in SEASONS:
        days = [d for m in range(first, last + 1) for d in _month_days(day.year, m)]
        out.append((f"{day.year}/{first:02d}", *_sum_days(tasks, days, today)))
    return out


def _report(ctx):
    """(rows, None) for the GetReport parameters, or (None, error code)."""
    tasks = _tasks(ctx)
    interval = _int(ctx.param("interval"))
    unit = _int(ctx.param("intervalUnit"))
    day = _day(ctx)
    if ctx.version != 1 or tasks is None or day is None or unit not in UNITS.get(interval, ()):
        return None, errors.INVALID_PARAMETER
    if not tasks:
        return [], None
    bins = _bins(tasks, interval, unit, day, stores.server_today(ctx.state))
    return [{"time": t, "count0": a, "count1": b, "id": i} for i, (t, a, b) in enumerate(bins)], None


@vsim.api("BORV.Vantory.IVA.Report", "GetReport")
async def get_report(ctx):
    _record(ctx, "GetReport")
    code = _failing(ctx, "GetReport")
    if code is not None:
        return ctx.fail(code)
    rows, code = _report(ctx)
    if rows is None:
        return ctx.fail(code)
    return ctx.ok({"report": rows})


@vsim.api("BORV.Vantory.IVA.Report", "GetNoRecordDate")
async def get_no_record_date(ctx):
    _record(ctx, "GetNoRecordDate")
    code = _failing(ctx, "GetNoRecordDate")
    if code is not None:
        return ctx.fail(code)
    tasks = _tasks(ctx)
    day = _day(ctx)
    if ctx.version != 1 or tasks is None or day is None:
        return ctx.fail(errors.INVALID_PARAMETER)
    if _fixture(ctx).get("omit_day_list"):
        return ctx.ok({})
    first = (day.replace(day=1) - datetime.timedelta(days=1)).replace(day=1)
    months = [first]
    for _ in range(2):
        months.append((months[-1] + datetime.timedelta(days=32)).replace(day=1))
    days = [d for m in months for d in _month_days(m.year, m.month)]
    today = stores.server_today(ctx.state)
    empty = [d for d in days if not any(_has_data(t, d, today) for t in tasks)]
    return ctx.ok({"dayList": [d.strftime("%m/%d/%Y") for d in empty]})


@vsim.api("BORV.Vantory.IVA.Report", "UploadReportImgData")
async def upload_report_image(ctx):
    _record(ctx, "UploadReportImgData")
    code = _failing(ctx, "UploadReportImgData")
    if code is not None:
        return ctx.fail(code)
    raw = ctx.param("rawData")
    if ctx.version != 1 or not isinstance(raw, str) or not raw.startswith(PREFIX) or len(raw) > MAX_RAW:
        return ctx.fail(errors.INVALID_PARAMETER)
    try:
        picture = base64.b64decode(raw[len(PREFIX):], validate=True)
    except ValueError:
        return ctx.fail(errors.INVALID_PARAMETER)
    if not picture.startswith(PNG_MAGIC):
        return ctx.fail(errors.INVALID_PARAMETER)
    uploads = _runtime(ctx.state)["uploads"]
    name = f"qva_report_img_{len(uploads) + 1}.png"
    uploads[name] = picture
    return ctx.ok({"filename": name})


def _cell(ref, value):
    if isinstance(value, int):
        return f'<c r="{ref}"><v>{value}</v></c>'
    return f'<c r="{ref}" t="inlineStr"><is><t>{html.escape(str(value))}</t></is></c>'


def _workbook(rows) -> bytes:
    """A workbook of one sheet: the header and a row per bin."""
    lines = [["Time", "Enter", "Exit"]] + [[r["time"], r["count0"], r["count1"]] for r in rows]
    sheet = "".join(f'<row r="{n}">' + "".join(_cell(f"{'ABC'[i]}{n}", v) for i, v in enumerate(line)) + "</row>"
                    for n, line in enumerate(lines, 1))
    parts = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="People counting" sheetId="1" r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>' + sheet + "</sheetData></worksheet>",
    }
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), text)
    return out.getvalue()


def _page(rows, picture: bytes) -> bytes:
    table = "".join(f"<tr><td>{html.escape(r['time'])}</td><td>{r['count0']}</td><td>{r['count1']}</td></tr>\n"
                    for r in rows)
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>People counting report</title></head>"
            "<body>\n<img alt=\"chart\" src=\"" + PREFIX + base64.b64encode(picture).decode("ascii") + "\">\n"
            "<table>\n<tr><th>Time</th><th>Enter</th><th>Exit</th></tr>\n" + table + "</table>\n</body></html>\n"
            ).encode("utf-8")


@vsim.api("BORV.Vantory.IVA.Report", "Download")
async def download_report(ctx):
    _record(ctx, "Download")
    code = _failing(ctx, "Download")
    if code is not None:
        return downloads.refused(code)
    rows, code = _report(ctx)
    kind = _int(ctx.param("exportFileType"))
    mode = _int(ctx.param("peopleMode"))
    name = ctx.param("filename", "")
    if rows is None or kind not in (0, 1) or mode not in (0, 1, 2) or not isinstance(name, str):
        return downloads.refused(errors.INVALID_PARAMETER)
    if kind == 1:
        body, suffix = _workbook(rows), "xlsx"
    else:
        picture = _runtime(ctx.state)["uploads"].get(name)
        if picture is None:
            return downloads.refused(FAILED)
        body, suffix = _page(rows, picture), "html"
    path = os.path.join(scratch.folder("vsim-va-report-"), f"report.{suffix}")
    with open(path, "wb") as f:
        f.write(body)
    return await media_files.serve_file(ctx.request, path)


async def _ctl_fail(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    try:
        _runtime(request.app["vsim"].state)["fail"].arm_named(body, key="method", required=True)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_calls(request):
    runtime = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "calls": json.loads(json.dumps(runtime["calls"])),
        "uploads": {name: len(picture) for name, picture in runtime["uploads"].items()}}})


def routes(app):
    vsim.add_control_route(app, "POST", "va_report/fail", _ctl_fail)
    vsim.add_control_route(app, "GET", "va_report/calls", _ctl_calls)
