"""Server side of recording storage: the volumes, shared folders and remote mounts a recording
folder can be made from, the five folder operations, folder encryption with its pass phrase and
key file, the checks of what uses a folder, and the password confirmation before a shared
folder is deleted. The recording folders themselves belong to handlers/share.py (fixture
data/shares.json); this module changes them through share.py's functions.

Every call is answered by the host (server 0) and, through the central-management redirect, by
the recording servers 3 and 5 (the folder's own server, as the client sends it):
    "BORV.Core.Storage.Volume" "list"            {"volumes": [...]} of the server
    "BORV.Vantory.Share" "List" ("blLocalOnly")  {"total", "sharelist"}: the shared folders that
                                                 are no recording folder yet (the host's plain
                                                 "List" of the camera archive wizards stays in
                                                 camera_archive.py, which hands this form here)
    "BORV.Vantory.Share" "ListMountedFolder"     {"remoteList": [...]}
    "BORV.Vantory.Share" "ListUsingCam"          {"total", "camList"} of "shareId" (an id on
                                                 the server)
    "BORV.Vantory.Share" "ListShareUsage"        {"usage": [{"name", "share_id"}]} of "shareId"
                                                 (the task queue's form, "shareId" -1, stays in
                                                 task_queue.py)
    "BORV.Vantory.SnapShot" "GetSetting"         {"setting": {"storagePath"}}; the host's reply is
                                                 the snapshot module's (handlers/snapshots.py)
    "BORV.Vantory.Archiving.Pull" "ListUsingTask" {"total"} of "shareId"
    (the analytics archive's "BORV.Vantory.IVA.Archive" "GetSettings", whose "storagePath" the
    usage check reads, is answered by va_tasks.py from the paths kept here)
    "BORV.Vantory.Share" "CreateRecShare"        a new folder ("shareName", "volume", limits,
                                                 "blEncryption" with "encPasswd" only encrypted)
                                                 or, with "blAddExistShare", an existing one
    "BORV.Vantory.Share" "EditRecShare"          the folder "shareId"
    "BORV.Vantory.Share" "CreateRemoteRecShare"  a mounted remote folder ("mountPoint" ...) or, with
                                                 "blNeedMount", a new CIFS mount ("mountPath",
                                                 "account", "passwd" only encrypted)
    "BORV.Vantory.Share" "DelRecShare"           "delShareList" (records with "shareId"),
                                                 "blKeepCrvmShare" (a kept local folder becomes an
                                                 existing shared folder again)
    "BORV.Vantory.Share" "ReconnetRemoteMount"   "mount_point" of a remote folder
    "BORV.Core.Share.Crypto" "validate_encrypt"  "name"; answers the test's "hard"/"soft" lists,
                                                 each {name: [{"\"task_i18n\"": text}, ...]}
    "BORV.Core.Share.Crypto" "encrypt"           "name": unmounts (encType 2 -> 1)
    "BORV.Core.Share.Crypto" "decrypt"           "name", "password" only encrypted (3308 when
                                                 wrong): mounts (encType 1 -> 2)
    "BORV.Vantory.Share" "DecryptByFile"         multipart "password_file" (the key file),
                                                 "crvId", "name" (3326 for another key)
    "BORV.Core.Share.Crypto.Key" "verify"        "name", "password" only encrypted (3308)
    "BORV.Core.Share.Crypto.Key" "export"        the key file (handlers/downloads.py serves it)
    "BORV.Core.Share" "get"                      "name": {"name", "desc", "hidden"}
    "BORV.Core.User.PasswordConfirm" "auth"      "password" only encrypted, the signed-in
                                                 user's (error 400 otherwise)
Parameters named secret ("password", "encPasswd", "passwd") count only when they arrive inside
the encrypted block; one sent in the clear is refused with error 3308 (or 400 for the password
confirmation) and recorded. An unknown folder is 402, an unknown server 117. Every change
pushes the event task 26 (shared folders changed) and, for a recording server's folder, 3 with
its id.

Fixture: data/rec_storage.json: per server the volumes (the host: a Btrfs volume, an ext4 one and
one under 1 GiB; server 3: a 1.5 GiB Btrfs volume and one whose "fs_type" is "BTRFS"), the
existing shared folders (one with the data-checksum flag "enable_share_cow"), the mounted remote
folders, the crypto of the encrypted folders (pass phrase and key file text), the usage of
folders by server and id on it (cameras, services, archiving tasks), the snapshot and analytics
archive paths, and the shared-folder details of "get".

Test control (test mode only):
    POST /__sim/rec_storage {"fail": {"method": m, "code": n, "count": k}}
                    the next k (default 1) calls of method m fail with error n
    POST /__sim/rec_storage {"disconnect": {"crvId": c, "sharePath": p}}
                    the remote folder's connection is lost ("mountStatus" 1, pushed as a change);
                    "ReconnetRemoteMount" connects it again
    POST /__sim/rec_storage {"usage": {"crvId": c, "shareId": id, "cameras": [...],
                    "services": [...], "archive_tasks": n}}  sets what uses a folder
    POST /__sim/rec_storage {"paths": {"crvId": c, "snapshot": p, "analytics": p}}
    POST /__sim/rec_storage {"feasibility": {"name": folder, "hard": [...], "soft": [...]}}
                    the lists "validate_encrypt" answers for a folder (null members: none)
    GET  /__sim/rec_storage  {"calls": [{"api", "method", "crvId", "params", "encrypted",
                    "clear"}]}: every call, its plain parameters without secrets, the members
                    that came only inside the encrypted block and the secret members that came
                    in the clear
"""

import asyncio
import base64
import copy
import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers import push_channel, share, snapshots, task_queue, webapi_path
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

KEY = "rec_storage"
RUNTIME = "rec_storage_runtime"
SECRETS = ("password", "encPasswd", "passwd")
WRONG_PASSWORD = 3308
WRONG_KEY = 3326
NO_FOLDER = 402
NO_SERVER = 117
BAD_PARAM = 120


def _data(state) -> dict:
    return state[KEY]


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        rt = {"fail": Failures(), "calls": []}
        state[RUNTIME] = rt
    return rt


def _text(value):
    """An encrypted member arrives JSON-encoded like the plain ones; a bare word is kept."""
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, str) else value


class Call:
    """One call: its server, plain parameters and the encrypted block merged over them."""

    def __init__(self, ctx, crv_id, api, method, params, block):
        self.ctx = ctx
        self.state = ctx.state
        self.crv_id = crv_id
        self.api = api
        self.method = method
        self.block = {k: _text(v) for k, v in (block or {}).items()}
        plain = {k: v for k, v in params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
        self.record = {"api": api, "method": method, "crvId": crv_id,
                       "params": {k: v for k, v in plain.items() if k not in SECRETS},
                       "encrypted": sorted(k for k in self.block if k not in plain),
                       "clear": sorted(k for k in plain if k in SECRETS)}
        _runtime(self.state)["calls"].append(self.record)
        self.params = dict(plain)
        self.params.update(self.block)

    def param(self, name, default=None):
        return self.params.get(name, default)

    def secret(self, name):
        """The member only when it came inside the encrypted block."""
        return self.block.get(name) if name not in self.record["clear"] else None


def _changed(state, crv_id) -> None:
    """The pushes of a change of crv_id's folders (the task queue lists them too)."""
    messages = [task_queue.event_message(state, 26)]
    if crv_id:
        messages.append(task_queue.event_message(state, 3, crv_id))

    async def send():
        for message in messages:
            await push_channel.broadcast(message)

    asyncio.get_running_loop().create_task(send())


def _per_server(state, member, crv_id):
    return _data(state)[member].setdefault(str(crv_id), [] if member != "usage" else {})


# ---- lists ------------------------------------------------------------------------------

def _volumes(call):
    return call.ctx.ok({"volumes": copy.deepcopy(_per_server(call.state, "volumes", call.crv_id))})


def existing_list(call):
    shares = copy.deepcopy(_per_server(call.state, "existing", call.crv_id))
    return call.ctx.ok({"total": len(shares), "sharelist": shares})


def _remote_list(call):
    return call.ctx.ok({"remoteList": copy.deepcopy(_per_server(call.state, "remote_mounts", call.crv_id))})


def _usage_of(call):
    share_id = call.param("shareId")
    if not isinstance(share_id, int) or isinstance(share_id, bool):
        return None
    return _per_server(call.state, "usage", call.crv_id).get(str(share_id), {})


def _using_cameras(call):
    usage = _usage_of(call)
    if usage is None:
        return call.ctx.fail(BAD_PARAM)
    cameras = usage.get("cameras", [])
    return call.ctx.ok({"total": len(cameras), "camList": copy.deepcopy(cameras)})


def share_usage(call):
    usage = _usage_of(call)
    if usage is None:
        return call.ctx.fail(BAD_PARAM)
    return call.ctx.ok({"usage": copy.deepcopy(usage.get("services", []))})


def _archive_usage(call):
    usage = _usage_of(call)
    if usage is None:
        return call.ctx.fail(BAD_PARAM)
    return call.ctx.ok({"total": usage.get("archive_tasks", 0)})


def _snapshot_setting(call):
    if call.crv_id == 0:
        return snapshots.setting_reply(call.ctx)
    return call.ctx.ok({"setting": {"storagePath": _data(call.state)["snapshot_path"].get(str(call.crv_id), "")}})


def analytics_path(state, crv_id) -> str:
    """The share path of crv_id's analytics archive ("" when none is set)."""
    return _data(state)["analytics_path"].get(str(crv_id), "")


def set_analytics_path(state, crv_id, path) -> None:
    _data(state)["analytics_path"][str(crv_id)] = path


def note_call(state, crv_id, api, method, params) -> None:
    """A call another module answers that touches a recording folder, in this module's call log."""
    _runtime(state)["calls"].append({"api": api, "method": method, "crvId": crv_id,
                                     "params": {k: v for k, v in params.items() if k not in SECRETS},
                                     "encrypted": [], "clear": []})


def fail_scripted(state, method):
    """The code a scripted failure of method gives now (counted down), or None."""
    return _runtime(state)["fail"].take(method)


def _share_get(call):
    name = call.param("name")
    folder = next((f for fs in share.servers(call.state).values() for f in fs if f.get("shareName") == name), None)
    details = _data(call.state)["shared_folders"].get(str(call.crv_id), {}).get(name)
    if folder is None and details is None:
        return call.ctx.fail(NO_FOLDER)
    if details is None:
        details = {"desc": folder.get("description", ""), "hidden": folder.get("blHidden", False)}
    return call.ctx.ok({"name": name, "desc": details["desc"], "hidden": details["hidden"]})


# ---- the five folder operations ---------------------------------------------------------

def _server_of(call):
    crv = call.param("crvId", 0)
    if not isinstance(crv, int) or isinstance(crv, bool):
        return None
    return crv if share.folders_of(call.state, crv) is not None else None


def _create(call):
    crv = _server_of(call)
    if crv is None:
        return call.ctx.fail(NO_SERVER)
    name = call.param("shareName")
    if not isinstance(name, str) or not name:
        return call.ctx.fail(BAD_PARAM)
    if share.find_on(call.state, crv, "shareName", name):
        return call.ctx.fail(3301)
    if call.param("blAddExistShare") is True:
        existing = _per_server(call.state, "existing", crv)
        found = next((e for e in existing if e.get("value") == name), None)
        if found is None:
            return call.ctx.fail(NO_FOLDER)
        existing.remove(found)
        volume = found.get("vol_path", "")
        record = {"shareName": name, "description": "", "blHidden": False, "enableRecLimit": False,
                  "recLimitGB": 0, "encType": 0}
    else:
        volume = call.param("volume")
        if not isinstance(volume, str) or not any(v["volume_path"] == volume
                                                  for v in _per_server(call.state, "volumes", crv)):
            return call.ctx.fail(BAD_PARAM)
        encrypted = call.param("blEncryption") is True
        if encrypted and not call.secret("encPasswd"):
            return call.ctx.fail(WRONG_PASSWORD)
        record = {"shareName": name, "description": call.param("description", ""),
                  "blHidden": call.param("blHideShare") is True,
                  "enableRecLimit": call.param("blRecLimit") is True,
                  "recLimitGB": int(call.param("recLimitGB", "0")) if str(call.param("recLimitGB", "0")).isdigit() else 0,
                  "encType": 2 if encrypted else 0}
        if encrypted:
            _data(call.state)["crypto"].setdefault(str(crv), {})[name] = {
                "passphrase": call.secret("encPasswd"), "key": "VNTKEY1:%s:created" % name}
    record.update({"sharePath": "%s/%s" % (volume, name), "shareVolume": volume.lstrip("/"), "mountType": 0,
                   "volumeFormat": 1 if volume == "/volume1" else 2, "mountStatus": 0, "quota": 0,
                   "blAutoMount": False, "blCOW": volume == "/volume1", "blMigrating": False, "camCnt": 0})
    share.add_folder(call.state, crv, record)
    _changed(call.state, crv)
    return call.ctx.ok()


def _edit(call):
    share_id = call.param("shareId")
    crv, folder = share.find(call.state, share_id)
    if folder is None or crv != call.param("crvId"):
        return call.ctx.fail(NO_FOLDER)
    name = call.param("shareName", folder["shareName"])
    if name != folder["shareName"] and share.find_on(call.state, crv, "shareName", name):
        return call.ctx.fail(3301)
    if call.param("blEncryption") is True and folder.get("encType", 0) == 0:
        if not call.secret("encPasswd"):
            return call.ctx.fail(WRONG_PASSWORD)
        _data(call.state)["crypto"].setdefault(str(crv), {})[name] = {
            "passphrase": call.secret("encPasswd"), "key": "VNTKEY1:%s:edited" % name}
        folder["encType"] = 2
    limit = str(call.param("recLimitGB", folder.get("recLimitGB", 0)))
    folder.update({"shareName": name, "description": call.param("description", folder.get("description", "")),
                   "blHidden": call.param("blHideShare") is True,
                   "enableRecLimit": call.param("blRecLimit") is True,
                   "recLimitGB": int(limit) if limit.isdigit() else 0})
    _changed(call.state, crv)
    return call.ctx.ok()


def _create_remote(call):
    crv = _server_of(call)
    if crv is None:
        return call.ctx.fail(NO_SERVER)
    point = call.param("mountPoint")
    mounts = _per_server(call.state, "remote_mounts", crv)
    mount = next((m for m in mounts if m.get("mountPoint") == point), None)
    if mount is None and call.param("blNeedMount") is True:
        # A new CIFS mount of a remote folder onto a local folder of the server.
        source = call.param("mountSource")
        if not isinstance(point, str) or not point.startswith("/volume") or not isinstance(source, str) or not source:
            return call.ctx.fail(BAD_PARAM)
        mount = {"mountPoint": point, "mountSource": source, "mountType": 2}
        mounts.append(mount)
    if mount is None:
        return call.ctx.fail(NO_FOLDER)
    name = call.param("shareName") or point.rstrip("/").rsplit("/", 1)[-1]
    mounts.remove(mount)
    share.add_folder(call.state, crv, {
        "shareName": name, "description": "", "sharePath": point, "shareVolume": point.split("/")[1],
        "mountType": call.param("mountType", mount["mountType"]), "volumeFormat": 0, "mountStatus": 0,
        "quota": 0, "mountSource": call.param("mountSource", mount["mountSource"]), "blHidden": False,
        "blAutoMount": call.param("blAutoMount") is True, "blCOW": False, "encType": 0, "blMigrating": False,
        "enableRecLimit": False, "recLimitGB": 0, "camCnt": 0})
    _changed(call.state, crv)
    return call.ctx.ok()


def _delete(call):
    records = call.param("delShareList")
    if not isinstance(records, list) or not records:
        return call.ctx.fail(BAD_PARAM)
    keep = call.param("blKeepCrvmShare") is True
    changed = set()
    for record in records:
        share_id = record.get("shareId") if isinstance(record, dict) else None
        crv, folder = share.find(call.state, share_id)
        if folder is None:
            return call.ctx.fail(NO_FOLDER)
        share.remove_folder(call.state, share_id)
        if folder.get("mountType", 0) != 0:
            if keep:
                _per_server(call.state, "remote_mounts", crv).append({
                    "mountPoint": folder["sharePath"], "mountSource": folder.get("mountSource", ""),
                    "mountType": folder["mountType"], "blAutoMount": folder.get("blAutoMount", False)})
        elif keep:
            _per_server(call.state, "existing", crv).append({
                "value": folder["shareName"], "vol_path": "/" + folder.get("shareVolume", ""),
                "freesize": int(folder.get("quota", 0)), "enable_share_cow": False})
        changed.add(crv)
    for crv in sorted(changed):
        _changed(call.state, crv)
    return call.ctx.ok()


def _reconnect(call):
    folder = share.find_on(call.state, call.crv_id, "sharePath", call.param("mount_point"))
    if folder is None or folder.get("mountType", 0) == 0:
        return call.ctx.fail(NO_FOLDER)
    folder["mountStatus"] = 0
    folder.pop("remoteAbnormal", None)
    _changed(call.state, call.crv_id)
    return call.ctx.ok()


# ---- encryption -------------------------------------------------------------------------

def _encrypted_folder(call, name):
    folder = share.find_on(call.state, call.crv_id, "shareName", name)
    crypto = _data(call.state)["crypto"].get(str(call.crv_id), {}).get(name)
    return (folder, crypto) if folder is not None and crypto is not None else (None, None)


def _validate_encrypt(call):
    name = call.param("name")
    # The host checks the folders of its recording servers too.
    servers = share.servers(call.state) if call.crv_id == 0 else [str(call.crv_id)]
    if not any(share.find_on(call.state, int(crv), "shareName", name) for crv in servers):
        return call.ctx.fail(NO_FOLDER)
    lists = _data(call.state)["feasibility"].get(name, {})
    return call.ctx.ok({k: {name: v} for k, v in lists.items() if v is not None})


def _encrypt(call):
    folder, _ = _encrypted_folder(call, call.param("name"))
    if folder is None or folder.get("encType") != 2:
        return call.ctx.fail(NO_FOLDER)
    folder["encType"] = 1
    folder["encUnmounted"] = True
    _changed(call.state, call.crv_id)
    return call.ctx.ok()


def _mount(call, folder):
    folder["encType"] = 2
    folder.pop("encUnmounted", None)
    _changed(call.state, call.crv_id)
    return call.ctx.ok()


def _decrypt(call):
    folder, crypto = _encrypted_folder(call, call.param("name"))
    if folder is None:
        return call.ctx.fail(NO_FOLDER)
    if call.secret("password") != crypto["passphrase"]:
        return call.ctx.fail(WRONG_PASSWORD)
    return _mount(call, folder)


def _decrypt_by_file(call):
    crv = call.param("crvId")
    if not isinstance(crv, int) or isinstance(crv, bool):
        return call.ctx.fail(BAD_PARAM)
    call.crv_id = crv
    call.record["crvId"] = crv
    folder, crypto = _encrypted_folder(call, str(call.param("name", "")))
    if folder is None:
        return call.ctx.fail(NO_FOLDER)
    part = call.param("password_file")
    call.record["params"]["password_file"] = {k: part.get(k) for k in ("filename", "content_type", "size")} \
        if isinstance(part, dict) else None
    try:
        content = base64.b64decode(part["data_base64"]).decode("utf-8").strip()
    except (KeyError, TypeError, ValueError):
        return call.ctx.fail(WRONG_KEY)
    if content != crypto["key"]:
        return call.ctx.fail(WRONG_KEY)
    return _mount(call, folder)


def _verify(call):
    folder, crypto = _encrypted_folder(call, call.param("name"))
    if folder is None:
        return call.ctx.fail(NO_FOLDER)
    if call.secret("password") != crypto["passphrase"]:
        return call.ctx.fail(WRONG_PASSWORD)
    return call.ctx.ok()


def key_file(ctx, crv_id, params):
    """(key file text, None) of the export call, or (None, error code); recorded as a call."""
    call = Call(ctx, crv_id, "BORV.Core.Share.Crypto.Key", "export", params, decrypt_block(ctx.param(CIPHER_KEY)))
    if share.folders_of(ctx.state, crv_id) is None:
        return None, NO_SERVER
    code = fail_scripted(ctx.state, "export")
    if code is not None:
        return None, code
    folder, crypto = _encrypted_folder(call, call.param("name"))
    if folder is None:
        return None, NO_FOLDER
    if call.secret("password") != crypto["passphrase"]:
        return None, WRONG_PASSWORD
    return crypto["key"] + "\n", None


def _password_confirm(call):
    user = call.ctx.user
    if user is None or call.secret("password") != user.get("password"):
        return call.ctx.fail(400)
    return call.ctx.ok()


CALLS = {
    ("BORV.Core.Storage.Volume", "list"): _volumes,
    ("BORV.Vantory.Share", "ListMountedFolder"): _remote_list,
    ("BORV.Vantory.Share", "ListUsingCam"): _using_cameras,
    ("BORV.Vantory.SnapShot", "GetSetting"): _snapshot_setting,
    ("BORV.Vantory.Archiving.Pull", "ListUsingTask"): _archive_usage,
    ("BORV.Vantory.Share", "CreateRecShare"): _create,
    ("BORV.Vantory.Share", "EditRecShare"): _edit,
    ("BORV.Vantory.Share", "CreateRemoteRecShare"): _create_remote,
    ("BORV.Vantory.Share", "DelRecShare"): _delete,
    ("BORV.Vantory.Share", "ReconnetRemoteMount"): _reconnect,
    ("BORV.Core.Share.Crypto", "validate_encrypt"): _validate_encrypt,
    ("BORV.Core.Share.Crypto", "encrypt"): _encrypt,
    ("BORV.Core.Share.Crypto", "decrypt"): _decrypt,
    ("BORV.Vantory.Share", "DecryptByFile"): _decrypt_by_file,
    ("BORV.Core.Share.Crypto.Key", "verify"): _verify,
    ("BORV.Core.Share", "get"): _share_get,
    ("BORV.Core.User.PasswordConfirm", "auth"): _password_confirm,
}
# Served here only in the storage form; the other forms belong to other modules.
SHARED_CALLS = {
    ("BORV.Vantory.Share", "List"): existing_list,
    ("BORV.Vantory.Share", "ListShareUsage"): share_usage,
}


def answer(ctx, crv_id, api, method, params, block=None):
    """The reply of one storage call to server crv_id, counted and scripted."""
    serve = CALLS.get((api, method)) or SHARED_CALLS.get((api, method))
    call = Call(ctx, crv_id, api, method, params, block)
    if share.folders_of(ctx.state, crv_id) is None:
        return ctx.fail(NO_SERVER)
    if params.get("version", ctx.version) not in (1, None):
        return ctx.fail(104)
    code = fail_scripted(ctx.state, method)
    if code is not None:
        return ctx.fail(code)
    return serve(call)


def answer_here(ctx, api, method):
    """The host's own answer of a storage call (parameters and block from the request)."""
    return answer(ctx, 0, api, method, ctx.params, decrypt_block(ctx.param(CIPHER_KEY)))


def _direct(api, method):
    async def handler(ctx):
        return answer_here(ctx, api, method)
    return handler


for (_api, _method) in CALLS:
    vsim.api(_api, _method)(_direct(_api, _method))


def forwarded(ctx, call) -> dict:
    """What a recording server gets through the host's redirect: the forwarded call and the
    parameters the host received beside it (a call with encrypted parameters sends its plain
    ones there, beside the encrypted block)."""
    params = dict(call)
    for key, value in ctx.params.items():
        if key not in REDIRECT_MEMBERS and key not in params:
            params[key] = value
    return params


REDIRECT_MEMBERS = ("api", "method", "version", "crvId", "webAPI", CIPHER_KEY, "isNeedEncrypt", "isDownloadFile",
                    "isImage")


def redirected(ctx, crv_id, call):
    """A storage call to a recording server through the host's redirect; the encrypted block
    travels beside the forwarded call."""
    key = (call.get("api"), call.get("method"))
    if key not in CALLS and key not in SHARED_CALLS:
        return None
    # Only the storage form of "List" is this module's; the export's belongs to recording_export.
    if key == ("BORV.Vantory.Share", "List") and call.get("blLocalOnly") is not True:
        return None
    return answer(ctx, crv_id, key[0], key[1], forwarded(ctx, call), decrypt_block(ctx.param(CIPHER_KEY)))


webapi_path.REC_SERVER_CTX_CALLS.append(redirected)


async def _ctl(request):
    state = request.app["vsim"].state
    rt = _runtime(state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {"calls": rt["calls"]}})
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    data = _data(state)
    if "fail" in body:
        try:
            rt["fail"].arm_nested(body)
        except ControlError:
            return web.json_response({"success": False}, status=400)
    elif isinstance(body.get("disconnect"), dict):
        target = body["disconnect"]
        crv = target.get("crvId", 0)
        folder = share.find_on(state, crv, "sharePath", target.get("sharePath"))
        if folder is None or folder.get("mountType", 0) == 0:
            return web.json_response({"success": False}, status=400)
        folder["mountStatus"] = 1
        _changed(state, crv)
    elif isinstance(body.get("usage"), dict):
        usage = body["usage"]
        entry = data["usage"].setdefault(str(usage.get("crvId", 0)), {}).setdefault(str(usage.get("shareId")), {})
        for member in ("cameras", "services", "archive_tasks"):
            if member in usage:
                entry[member] = usage[member]
    elif isinstance(body.get("paths"), dict):
        paths = body["paths"]
        crv = str(paths.get("crvId", 0))
        if "snapshot" in paths:
            data["snapshot_path"][crv] = paths["snapshot"]
        if "analytics" in paths:
            data["analytics_path"][crv] = paths["analytics"]
    elif isinstance(body.get("feasibility"), dict) and isinstance(body["feasibility"].get("name"), str):
        lists = body["feasibility"]
        data["feasibility"][lists["name"]] = {k: lists.get(k) for k in ("hard", "soft")}
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "rec_storage", _ctl)
    vsim.add_control_route(app, "GET", "rec_storage", _ctl)
