"""Rectangular motion regions of interest (ROIs) of a camera that detects motion itself, and the
scripted reports of the camera's own analytics applications.

"BORV.Vantory.Camera.Event" v1 on the host (camera ids of the host), keyed "host:<id>":
    "RoiListPoll"  "camId" -> {"roiList": [roi...], "sortInfo": text}; the camera's ROIs in index
                   order and the stored sort text (default "id,asc", the form older servers send)
    "RoiAdd"       "camId" -> {"roi": roi}: a new ROI with the next free "idx" chosen here, named
                   "Area <idx>", include type, the middle ninth of the picture; refused with
                   error 400 once the camera holds its MDParam "camRoi" "regionNumMax" ROIs
    "RoiDel"       "camId", "idxList" (decimal indexes joined by ","): those ROIs go; an index
                   that is not there or a list that does not parse: error 400, nothing deleted
    "RoiListSave"  "camId", "roiList" [roi...]: each record replaces the ROI of its "idx"; a
                   record of an unknown index, a missing key or an edge outside 0..9999: error
                   400, nothing saved
A ROI record: "idx", "name", "windowType" (0 include, 1 exclude), "sensitivity", "threshold",
"history", "objectSize", "percentage", "left", "top", "right", "bottom". Cameras 1 and 5 start
with three ROIs (indexes 1, 3 and 4, the last with an empty name) and "regionNumMax" 4; other
cameras start with none (and a limit of 2). The failure switch of camera_event.py ("refuse") applies to these methods too.

Scripted application reports (SCRIPTS): region texts and trigger masks of several applications,
alert flags past position 64, stray points before the first record and numbers in every form
the pattern takes (".5", "+1", "-1") beside some it does not ("1e3").

Test control (test mode only):
    POST /__sim/camroi  any of:
        "sortInfo": {"key": "host:1", "text": "name,desc"}   the stored sort text
        "rois": {"key": "host:1", "list": [roi...]}        replaces that camera's ROIs
        "script": {"name": n, "camId": c}                  the detect-value parts carry the
                                      script's text (camera_event.py "text") and the status
                                      stream's camera c its "app" text and "allTrigEvt" flags
    GET  /__sim/camroi  {"cameras": {key: {"rois": [...], "sortInfo": text}}, "calls": [...]}
"""

import copy
import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.handlers import camera_event, camera_status

API = camera_event.API
ROI_KEYS = ("idx", "name", "windowType", "sensitivity", "threshold", "history", "objectSize", "percentage",
            "left", "top", "right", "bottom")
RATIO_MAX = 9999

# Two applications, an area (index 2, shown always and in the trigger colour) and a line (index
# 5, shown only while triggered), a stray point before the first record, a point in exponent
# form that the pattern skips, and alert flags with applications 2 and 5 triggered.
_AREA = "x=-0.5,y=0.5&x=0.5,y=0.5&x=0.5,y=-0.5&x=-0.5,y=-0.5&x=-0.5,y=0.5"
SCRIPTS = {
    "two_apps": {
        "text": ("x=0.9,y=0.9&appIdx=2&showAreaFlag=3&" + _AREA + "&appIdx=5&showAreaFlag=2&x=-1,y=-.5"
                 "&x=+1,y=.5&x=1e3,y=0&AppTrigger=36"),
        "alert": "0" * 64 + "001001",
    },
    "idle": {"text": "appIdx=2&showAreaFlag=1&" + _AREA + "&AppTrigger=0", "alert": "0" * 70},
}


def _default_rois(cam_id) -> list:
    if cam_id not in (1, 5):
        return []
    def roi(idx, name, kind, box):
        return {"idx": idx, "name": name, "windowType": kind, "sensitivity": 50, "threshold": 10, "history": 40,
                "objectSize": 15, "percentage": 25, "left": box[0], "top": box[1], "right": box[2], "bottom": box[3]}
    return [roi(1, "Door", 0, (0, 0, 4992, 4999)), roi(3, "Window", 1, (5000, 5000, 9999, 9999)),
            roi(4, "", 0, (2000, 2000, 3000, 3000))]


def _camera(state, key, cam_id) -> dict:
    rt = camera_event._runtime(state)
    cams = rt.setdefault("roi", {})
    if key not in cams:
        cams[key] = {"rois": _default_rois(cam_id), "sortInfo": "id,asc"}
    return cams[key]


def _limit(state, key, cam_id) -> int:
    md = camera_event._md(camera_event._runtime(state), key, cam_id)
    cam_roi = md.get("camRoi") if isinstance(md.get("camRoi"), dict) else {}
    limit = cam_roi.get("regionNumMax", 4 if cam_id == 1 else 2)
    return limit if isinstance(limit, int) else 0


def _valid_roi(roi) -> bool:
    if not isinstance(roi, dict) or any(k not in roi for k in ROI_KEYS):
        return False
    numbers = [roi[k] for k in ROI_KEYS if k != "name"]
    if any(not isinstance(n, int) or isinstance(n, bool) for n in numbers) or not isinstance(roi["name"], str):
        return False
    return all(0 <= roi[k] <= RATIO_MAX for k in ("left", "top", "right", "bottom"))


def _answer(state, key, cam_id, method, params):
    rt = camera_event._runtime(state)
    rt["calls"].append({"key": key, "method": method})
    code = camera_event._refused(rt, method)
    if code is not None:
        return {"success": False, "error": {"code": code}}
    cam = _camera(state, key, cam_id)
    rois = cam["rois"]
    if method == "RoiListPoll":
        return {"success": True, "data": {"roiList": copy.deepcopy(rois), "sortInfo": cam["sortInfo"]}}
    if method == "RoiAdd":
        if len(rois) >= _limit(state, key, cam_id):
            return {"success": False, "error": {"code": 400}}
        used = {r["idx"] for r in rois}
        idx = next(i for i in range(len(used) + 1) if i not in used)
        roi = {"idx": idx, "name": f"Area {idx}", "windowType": 0, "sensitivity": 50, "threshold": 10,
               "history": 40, "objectSize": 15, "percentage": 25, "left": 3333, "top": 3333, "right": 6666,
               "bottom": 6666}
        rois.append(roi)
        rois.sort(key=lambda r: r["idx"])
        return {"success": True, "data": {"roi": copy.deepcopy(roi)}}
    if method == "RoiDel":
        text = params.get("idxList")
        try:
            wanted = [int(part) for part in text.split(",")] if isinstance(text, str) else None
        except ValueError:
            wanted = None
        if not wanted or any(i not in {r["idx"] for r in rois} for i in wanted):
            return {"success": False, "error": {"code": 400}}
        cam["rois"] = [r for r in rois if r["idx"] not in wanted]
        rt["saves"].append({"key": key, "params": {"method": method, "idxList": text}})
        return {"success": True}
    if method == "RoiListSave":
        records = params.get("roiList")
        by_idx = {r["idx"]: r for r in rois}
        if not isinstance(records, list) or not records or not all(_valid_roi(r) for r in records) \
                or any(r["idx"] not in by_idx for r in records):
            return {"success": False, "error": {"code": 400}}
        for record in records:
            by_idx[record["idx"]].update({k: record[k] for k in ROI_KEYS})
        rt["saves"].append({"key": key, "params": {"method": method, "roiList": copy.deepcopy(records)}})
        return {"success": True}
    return None


def _make_handler(method):
    async def handler(ctx):
        cam_id = wire.int_value(ctx.param("camId"))
        if cam_id is None:
            return ctx.fail(120)
        return _answer(ctx.state, f"host:{cam_id}", cam_id, method, ctx.params)
    return handler


for _method in ("RoiListPoll", "RoiAdd", "RoiDel", "RoiListSave"):
    vsim.api(API, _method)(_make_handler(_method))


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    state = request.app["vsim"].state
    for name in ("sortInfo", "rois"):
        item = body.get(name)
        if isinstance(item, dict) and isinstance(item.get("key"), str):
            cam = item["key"].split(":")[-1]
            entry = _camera(state, item["key"], int(cam) if cam.isdigit() else 0)
            if name == "sortInfo" and isinstance(item.get("text"), str):
                entry["sortInfo"] = item["text"]
            if name == "rois" and isinstance(item.get("list"), list):
                entry["rois"] = copy.deepcopy(item["list"])
    script = body.get("script")
    if isinstance(script, dict) and script.get("name") in SCRIPTS:
        chosen = SCRIPTS[script["name"]]
        camera_event._runtime(state)["text"] = chosen["text"]
        cam_id = script.get("camId")
        if isinstance(cam_id, int):
            items = camera_status._control(state)["items"]
            # The records keep their "&": the client reads "appIdx=..&showAreaFlag=.." in the
            # camera's brackets as it does in the detect-value parts.
            items.setdefault(f"0/camera/{cam_id}", {}).update({"app": chosen["text"], "allTrigEvt": chosen["alert"]})
    return web.json_response({"success": True})


async def _ctl_get(request):
    rt = camera_event._runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"cameras": rt.get("roi", {}), "calls": rt["calls"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "camroi", _ctl_set)
    vsim.add_control_route(app, "GET", "camroi", _ctl_get)
