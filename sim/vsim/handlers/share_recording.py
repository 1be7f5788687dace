"""Share links of recordings.

"BORV.Vantory.Recording.ShareRecording" "EnableShare" v1, on the host and, through the
central-management redirect, on recording servers: {"id": recording id, "crvId": its server,
"evtType": 0 a recording, 1 of a mounted set, 2 of an archiving task, "evtSrcId": the set or
task (0 for a recording)}. Switches sharing on and answers the links: "evtHash" (32 hex digits
from the fixture's seed and the four parameters), "evtDownloadLink" and "evtPlayLink" (paths
below the server's root address), "evtEmbeddedCode" (an iframe whose player address starts with
"/webapi/entry.cgi?"); a recording server adds "host", its root address. A recording whose codec
has no view link ("noViewLink") answers an empty "evtPlayLink", one that cannot be embedded
("noEmbedding") an empty "evtEmbeddedCode". Managers only (user classes 1 and 2, else error
105); an "id" that is no positive integer or an "evtType" outside 0 to 2 is answered with 101,
an unknown recording server with 117.

Fixture: data/share_recording.json: the hash seed, the recording ids without view link or
embedding, the root addresses of recording servers 3 and 5.

Failures and delays come from scripts (/__sim/script); the calls are in the request log (and,
for recording servers, in the redirect's record).
"""

import hashlib

import vsim
from vsim import errors
from vsim.handlers import webapi_path

KEY = "share_recording"
API = ("BORV.Vantory.Recording.ShareRecording", "EnableShare")


def _int(value):
    return value if isinstance(value, int) and not isinstance(value, bool) else None


def share(state, crv_id: int, call: dict) -> dict:
    fixture = state[KEY]
    rec_id = _int(call.get("id"))
    evt_type = _int(call.get("evtType", 0))
    src_id = _int(call.get("evtSrcId", 0))
    if rec_id is None or rec_id <= 0 or evt_type not in (0, 1, 2) or src_id is None:
        return {"success": False, "error": {"code": errors.INVALID_PARAMETER}}
    host = None
    if crv_id != 0:
        host = fixture["servers"].get(str(crv_id))
        if host is None:
            return {"success": False, "error": {"code": 117}}
    digest = hashlib.sha256(f"{fixture['hashSeed']}:{crv_id}:{evt_type}:{src_id}:{rec_id}".encode()).hexdigest()[:32]
    data = {
        "evtHash": digest,
        "evtDownloadLink": f"/sharing/download/{digest}",
        "evtPlayLink": "" if rec_id in fixture["noViewLink"] else f"/sharing/{digest}",
        "evtEmbeddedCode": "" if rec_id in fixture["noEmbedding"] else (
            '<iframe width="640" height="360" src="/webapi/entry.cgi?'
            'api=BORV.Vantory.Recording.ShareRecording&version=1&method=PlayHtmlEmbedded'
            f'&evtHash={digest}" allowfullscreen></iframe>'),
    }
    if host is not None:
        data["host"] = host
    return {"success": True, "data": data}


@vsim.api(*API)
async def enable_share(ctx):
    user = ctx.user
    if not user or user.get("userPriv") not in (1, 2):
        return ctx.fail(errors.NO_PERMISSION)
    return share(ctx.state, 0, ctx.params)


def redirected(state, crv_id, call):
    if (call.get("api"), call.get("method")) != API:
        return None
    return share(state, crv_id, call)


webapi_path.REC_SERVER_CALLS.append(redirected)
