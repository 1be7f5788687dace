"""Server side of the users app's data layer: the accounts, groups and privilege profiles of the
host and of the recording servers behind it, their changes, and user photos.

The host's accounts are those of data/seed_accounts.json, each written once: its sign-in record
("user", state "users"; the password stays there) with what its "privilege" record adds (state
"user_privilege" "accounts": status, authentication type, profile, language, photo), followed by the fixture's directory accounts; groups and profiles come from the fixture.
    "BORV.Vantory.UserPrivilege" "Enum" v2        {"Account", "Group", "ProfList", "catogInfo",
                                                  "blAccountNumOverLimit", "isEnableDomain",
                                                  "isDomainSyncing"}
    "BORV.Vantory.UserPrivilege" "CheckPwdrules" v2  {"passwdRules": {"strong_password": rules}} (and
                                                  the rules as "rules"): the fixture's or the test's
    "BORV.Vantory.UserPrivilege" "Detail" v2      {"user": record, "passwdRules": as above} of
                                                  "userName" (401 unknown)
    "BORV.Vantory.UserPrivilege" "Cancel" v1      drops the uploaded photo "photoName" (recorded)
    "BORV.Vantory.PersonalSettings.Photo" "Upload" v1  one multipart part "userPhoto": an image
        (PNG, JPEG, GIF or BMP, size read from its header) is kept under a new name and answered
        {"filename", "imgWidth", "imgHeight"}; "Load" serves it; anything else is refused (117)
    "BORV.Vantory.UserPrivilege" "UpdateDomain" v1  the next "syncing" loads say "isDomainSyncing"
    "BORV.Vantory.UserPrivilege" "Download" v1    the privilege report of "uidList" (HTML)
    mutations v2: "CreateUser" (with the profile "privProfileId" names, or, when it names none,
        a new profile made from "name", "privilege", "desc" and the sections; 419 for an account
        name another listed account has, letter case ignored, then for a profile name in use),
        "EditUser" (the password pair "1"/"2", or none, leaves the password as it was, an equal
        pair sets it, any other pair is refused with 3308; a "newName" another account has, 419),
        "DeleteUser", "Enable", "Disable", "EditPrivilege"
        (a profile assignment with "isGroup", a new profile without "editPrivContent", an edited
        one with it true; a new or edited profile's name that another profile has, letter case
        ignored, is refused with 419), "DeleteProfile" ("id" a list joined by ","; the built-in
        profiles 1 and 2 are refused with 120), "DeleteGroup", "SaveGroup"; each pushes
        {"userUpdate": true} on success; they need an administrator's session (105 for any
        other). "userPwd" and "userConfirmPwd" count only inside the
        encrypted block: one sent in the clear is refused with 3308 and recorded.
    "BORV.Core.User" / "BORV.Core.Group" "list" v1  the storage server's local names
    "BORV.Vantory.PersonalSettings.Photo" "Load" v1  "filename", "t": a PNG made from the name
        (a photo of another name is 404), also for recording server 3 through the redirect
    "BORV.Vantory.DualAuth" "CheckProfile" v1      {"conflict": true} for the profile a
                                                  dual-authentication rule uses (data/dual_auth.json)
                                                  and the profiles listed in the test control
    "BORV.Vantory.UserPrivilege" "GetAdvSettings" v2  {"privUnionType": 0|1} (left out on demand)
    "BORV.Vantory.UserPrivilege" "SetAdvSettings" v2  "privUnionType" 0 or 1 (else 120)
    "SaveGroup" refuses a name another group has with 419.
    "BORV.Vantory.UserPrivilege" "CheckHomeEnable" v1  {"blCrvmHomeEnable": bool} (the test
        control's "home", default false; "delay" and "fail" apply)
    "DeleteUser" / "DeleteGroup" "mode": 1 removes the names from the recording server only; 2
        also from the storage server's local accounts or groups (a name that is not a local one
        is refused with 120), and with home folders on, removes the users' home folders too.
        Any other mode is refused with 120. Every deletion is kept in "deleted".
Recording server 3 answers "Enum" (through the redirect) with its own two accounts.
An account "CreateUser" made signs in (session.py's "Login") with its password and name as they
stand; its sessions have the class ("userPriv" 2 for a
manager profile, 4 for a spectator one) and the operations ("INA_OPER": the class's, then each
operation "authPrivOper" lists) of the profile it holds, and sees only the servers, cameras,
I/O modules, doors, speakers, e-maps and layouts that profile's object lists grant
(object_access.py). Every account, those of seed_accounts.json too, signs in only while the
users app holds it enabled (status 1 or 4; "Login" answers 401 for a disabled or expired one,
400 for a deleted one), under the name and with the password set here last; the sessions of an
account deleted or disabled here end (their calls answer 106) and their push sockets close after
the change's "userUpdate". What other apps keep on an account's sign-in record (its desktop
document) outlasts every change here.
The doors, speakers, speaker groups and e-maps a profile's object lists name ("Enum" "ProfList")
are the devices the device lists serve, under their ids and names: the doors of every server
(source_tree.py), the speakers, speaker groups and e-maps of sources.json. Every profile lists
every one of them, with the grant flags its stored entry holds (none for a device it holds no
entry for); a stored entry of a device that is no longer there is not listed.
"Enum"'s whole reply, its body as sent included, is kept until a request that may change what it
lists arrives (any control, any call not registered as reading only: "Enum" itself, the storage
server's user and group lists and "Photo" "Load" are), and sent again as it stands; so are the
storage server's user and group lists.

Test control (test mode only):
    POST /__sim/user_privilege {"fail": {"method": m, "code": n, "count": k}}
                    the next k (default 1) calls of method m fail with error n (419 included)
    POST /__sim/user_privilege {"delay": {"method": m, "ms": n}}  replies of method m wait n ms
                    (0 ends the delay), so a client's pending request can be seen
    POST /__sim/user_privilege {"generate": n}   n further local accounts ("user00001", ...)
    POST /__sim/user_privilege {"long_name": n}  one further local account named n letters "A"
                                                 (a hostile server's 10 MB name; 0: none)
    POST /__sim/user_privilege {"omit_over_limit": true}  "Enum" leaves "blAccountNumOverLimit" out
    POST /__sim/user_privilege {"photo": {"hold": true|false, "broken": [names], "http_error": [names]}}
                    photos are held until released; broken names answer a non-image body,
                    http_error names an HTTP 500
    POST /__sim/user_privilege {"conflict": [profile ids]}  (the dual-authentication rules' profiles)
    POST /__sim/user_privilege {"rules": {...} | null}  the password rules answered (null: none)
    POST /__sim/user_privilege {"syncing": n}    the next n domain reloads say "isDomainSyncing"
    POST /__sim/user_privilege {"over_limit": true}  "Enum" says the account limit is reached
    POST /__sim/user_privilege {"domain": false}  "Enum" says directories are not supported
    POST /__sim/user_privilege {"empty": true}   "Enum" lists no accounts and no groups
    POST /__sim/user_privilege {"omit_union_type": true}  "GetAdvSettings" leaves its member out
    POST /__sim/user_privilege {"push": true}    pushes {"userUpdate": true} now
    POST /__sim/user_privilege {"home": true|false}  the storage server's user home service
    GET  /__sim/user_privilege  {"data": {"calls": [{"method", "params", "encrypted", "clear"}],
                                 "photos": [{"filename", "t", "crvId"}],
                                 "uploads": [{"parts", "filename", "content_type", "size",
                                              "result", "stored"}],
                                 "cancelled": [photo names], "kept": [uploaded names still kept],
                                 "passwords": {account: password set by "EditUser"/"CreateUser"},
                                 "deleted": [{"method", "mode", "names"}],
                                 "storage_users", "storage_groups", "homes": [names with a home]}}
"""

import asyncio
import base64
import copy
import json
import struct

from aiohttp import web

import vsim
from vsim import errors, wire
from vsim import model as server_model
from vsim.context import WrittenReply, settle
from vsim.failures import ControlError, Failures
from vsim.handlers import object_access, push_channel, webapi_path
from vsim.handlers.personal_images import png
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

API = "BORV.Vantory.UserPrivilege"
KEY = "user_privilege"
RUNTIME = "user_privilege_runtime"
SECRETS = ("userPwd", "userConfirmPwd")
WRONG_PASSWORD = 3308
INVALID_SETTINGS = 419
NO_USER = 401
BAD_PARAM = 120
MAX_GENERATED = 50000


def _runtime(state) -> dict:
    rt = state.get(RUNTIME)
    if rt is None:
        fixture = state[KEY]
        rt = {"fail": Failures(), "calls": [], "photos": [], "generate": 0, "long_name": 0, "omit_over_limit": False,
              "hold": None, "broken": set(), "http_error": set(), "conflict": set(), "syncing": 0,
              "over_limit": False, "domain": True, "empty": False, "omit_union_type": False, "union_type": 0,
              "delay": {}, "rules": None, "uploads": [], "uploaded": {}, "cancelled": [],
              "passwords": {}, "made": [], "accounts": _initial_accounts(state, fixture),
              "groups": [dict(g, id=i + 1, gid=2000 + i) for i, g in enumerate(fixture["groups"])],
              "profiles": copy.deepcopy(fixture["profiles"]),
              "home": False, "deleted": [], "homes": list(fixture["storage_users"])}
        # The storage server's own accounts: every local account and group of the users app is
        # one of them (the same name), beside the storage server's accounts that are not.
        rt["storage_users"] = _with_names([a["user"] for a in rt["accounts"] if a.get("authType") == 1],
                                          fixture["storage_users"])
        rt["storage_groups"] = _with_names([g["name"] for g in rt["groups"] if g.get("authType") == 1],
                                           fixture["storage_groups"])
        state[RUNTIME] = rt
    return rt


def _with_names(names, more) -> list:
    """names, then those of more not among them, each once."""
    out = list(dict.fromkeys(names))
    seen = set(out)
    return out + [n for n in more if n not in seen]


def _initial_accounts(state, fixture) -> list:
    accounts = []
    extra = fixture["accounts"]
    for i, user in enumerate(state["users"]["users"]):
        add = extra.get(user["name"], {})
        accounts.append({"id": i + 1, "uid": user.get("uid", 1024 + i), "user": user["name"],
                         "fullname": user.get("description", ""), "lang": add.get("lang", "enu"),
                         "status": add.get("status", 1), "expiredDate": add.get("expiredDate", ""),
                         "authType": add.get("authType", 1),
                         "privProfileId": add.get("privProfileId", 1 if user.get("userPriv") == 1 else 2),
                         "photoName": add.get("photo", ""), "photoTmstmp": add.get("photoTmstmp", 0)})
    for j, user in enumerate(fixture["directory_accounts"]):
        accounts.append({"id": 500 + j, "uid": 5000 + j, "user": user["name"], "fullname": user["fullname"],
                         "lang": "enu", "status": user["status"], "expiredDate": user.get("expiredDate", ""),
                         "authType": user["authType"], "privProfileId": user["privProfileId"],
                         "photoName": user.get("photo", ""), "photoTmstmp": user.get("photoTmstmp", 0)})
    return accounts


def _profile(rt, pid):
    return next((p for p in rt["profiles"] if p.get("id") == pid), None)


def _with_profile(rt, record):
    out = dict(record)
    profile = _profile(rt, record.get("privProfileId"))
    out["privProfileName"] = profile["name"] if profile else ""
    # A group without a profile keeps the class its record holds.
    out["privilege"] = profile["privilege"] if profile else record.get("privilege", 0)
    return out


def _accounts(rt) -> list:
    listed = [_with_profile(rt, a) for a in rt["accounts"]]
    for n in range(rt["generate"]):
        listed.append(_with_profile(rt, {"id": 10000 + n, "uid": 100000 + n, "user": f"user{n + 1:05d}",
                                         "fullname": f"Generated account {n + 1}", "lang": "enu",
                                         "status": 1 + n % 4, "expiredDate": "2027/12/31" if n % 4 == 3 else "",
                                         "authType": 1, "privProfileId": 2 + n % 2,
                                         "photoName": f"gen{n % 40}.png" if n % 3 == 0 else "",
                                         "photoTmstmp": 1700001000 + n % 40}))
    if rt.get("long_name"):
        listed.append(_with_profile(rt, {"id": 9999, "uid": 99999, "user": "A" * rt["long_name"],
                                         "fullname": "Long name", "lang": "enu", "status": 1, "expiredDate": "",
                                         "authType": 1, "privProfileId": 2, "photoName": "", "photoTmstmp": 0}))
    return listed


def _dumps(value) -> str:
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


# A text this long goes into a reply's pieces as it stands rather than copied into a joined one.
LARGE_PIECE = 65536


def _array_pieces(texts) -> list:
    """The pieces of the JSON array of the elements' texts (joined once, when the reply is sent):
    the runs of short texts joined, each long one (the kept cameras' texts joined) a piece."""
    pieces = ["["]
    run = []
    for text in texts:
        if len(text) < LARGE_PIECE:
            run.append(text)
            continue
        if run:
            pieces.append(",".join(run))
            run = []
        pieces.append(text)
    if run:
        pieces.append(",".join(run))
    # The commas between the pieces.
    joined = [pieces[0]]
    for n, piece in enumerate(pieces[1:]):
        if n:
            joined.append(",")
        joined.append(piece)
    joined.append("]")
    return joined


WRITTEN = "user_privilege_written"
# The last "Enum" reply and the state's change count (State.changes) and sync flag it was made at.
WHOLE = "user_privilege_whole"
# The storage server's user and group lists as last answered: {key: (changes, reply)}.
LOCAL_LISTS = "user_privilege_local_lists"
# Written entries kept at most (a cache that outgrows it starts again).
MAX_WRITTEN = 400000


def _written(state) -> dict:
    """What "Enum" keeps written until what it answers changes: the generated accounts for their
    count and the names and classes of the profiles they hold, and each device's and camera's
    entry of a profile's object lists, by what the entry holds."""
    kept = state.get(WRITTEN)
    if kept is None or len(kept["entries"]) > MAX_WRITTEN:
        kept = {"generated": None, "entries": {}}
        state[WRITTEN] = kept
    return kept


def _entry(kept, key, make):
    """The (record, text) of an entry kept under key, made by make() the first time."""
    try:
        found = kept["entries"].get(key)
    except TypeError:  # a member no key can hold (a list where a number belongs): made each time
        record = make()
        return record, _dumps(record)
    if found is None:
        record = make()
        found = (record, _dumps(record))
        kept["entries"][key] = found
    return found


def _accounts_written(rt, kept) -> tuple:
    """The accounts "Enum" lists and their texts; the generated ones as kept."""
    fixed = _accounts(dict(rt, generate=0))
    texts = [_dumps(a) for a in fixed]
    if rt["generate"]:
        key = (rt["generate"],) + tuple((p["name"], p["privilege"]) if p else None
                                        for p in (_profile(rt, 2), _profile(rt, 3)))
        generated = kept["generated"]
        if generated is None or generated[0] != key:
            made = _accounts({"accounts": [], "generate": rt["generate"], "profiles": rt["profiles"]})
            generated = (key, made, [_dumps(a) for a in made])
            kept["generated"] = generated
        # The long name's account comes after the generated ones.
        tail = len(fixed) - len(rt["accounts"])
        records = fixed[:len(rt["accounts"])] + generated[1] + fixed[len(fixed) - tail:] if tail else \
            fixed + generated[1]
        texts = texts[:len(rt["accounts"])] + generated[2] + (texts[len(texts) - tail:] if tail else [])
        return records, texts
    return fixed, texts


def _categories(accounts) -> dict:
    counts = {"managerCnt": 0, "spectatorCnt": 0, "normalCnt": 0, "unexpiredCnt": 0, "disabledCnt": 0,
              "expiredCnt": 0}
    for a in accounts:
        counts["managerCnt" if a["privilege"] == 1 else "spectatorCnt"] += 1
        counts[{1: "normalCnt", 2: "disabledCnt", 3: "expiredCnt", 4: "unexpiredCnt"}.get(a["status"], "normalCnt")] += 1
    return counts


# Per profile list: the type of one device, its grant flags, and the devices as (server, id,
# name, further members) from the records the device lists serve.
def _devices(state) -> dict:
    tree = state.get("source_tree", {})
    sources = state.get("sources", {})
    doors = [(int(crv), d["id"], d["name"], {})
             for crv, listed in tree.get("doors", {}).items() for d in listed]
    speakers = [(s.get("ownerCrvId", 0), s["id"], s["name"], {"status": s.get("status", 0)})
                for s in sources.get("speakers", {}).get("ipSpeakers", [])]
    groups = [(0, g["id"], g["name"], {"status": 0})
              for g in sources.get("speakergroups", {}).get("ipSpeakerGrps", [])]
    emaps = [(0, m["id"], m["name"], {}) for m in sources.get("emaps", [])]
    return {
        object_access.DOORS: ((11, doors, ("authorize", "manualLock", "manualUnlock", "manualAccess")),),
        object_access.SPEAKERS: ((15, speakers, ("access",)), (16, groups, ("access",))),
        object_access.EMAPS: ((3, emaps, ("edit", "access")),),
    }


def _unheld_devices(devices, kept) -> dict:
    """{(list key, one): ([(server, id)], [entry], [text], their texts joined)}: the entry of each
    served device for a profile that holds no entry for it (every grant flag false)."""
    unheld = {}
    for key, kinds in devices.items():
        for one, records, flags in kinds:
            keys, entries, texts = [], [], []
            for crv, obj_id, name, extra in records:
                entry, text = _entry(
                    kept, ("device", one, crv, obj_id, name, tuple(extra.items()), flags),
                    lambda: dict({"objId": obj_id, "type": one, "name": name, "groupId": crv}, **extra,
                                 **{flag: False for flag in flags}))
                keys.append((crv, obj_id))
                entries.append(entry)
                texts.append(text)
            unheld[(key, one)] = (keys, entries, texts, ",".join(texts))
    return unheld


def _served_profile_written(profile, devices, unheld) -> tuple:
    """The profile with its device lists made of the served devices, and the texts of those lists
    ({list key: text}), from _unheld_devices for the devices the profile holds no entry for."""
    record = dict(profile)
    texts = {}
    for key, kinds in devices.items():
        stored = [e for e in profile.get(key, []) if isinstance(e, dict)]
        one_types = {one for one, _, _ in kinds}
        listed = [e for e in stored if e.get("type") not in one_types]
        written = [_dumps(e) for e in listed]
        for one, records, flags in kinds:
            held = {(e.get("groupId"), e.get("objId")): e for e in stored if e.get("type") == one}
            keys, entries, entry_texts, joined = unheld[(key, one)]
            if not held:
                listed.extend(entries)
                if joined:
                    written.append(joined)
                continue
            for k, (crv, obj_id, name, extra) in enumerate(records):
                entry = held.get((crv, obj_id))
                if entry is None:
                    listed.append(entries[k])
                    written.append(entry_texts[k])
                    continue
                served = dict({"objId": obj_id, "type": one, "name": name, "groupId": crv}, **extra,
                              **{flag: entry.get(flag) is True for flag in flags})
                listed.append(served)
                written.append(_dumps(served))
        record[key] = listed
        texts[key] = _array_pieces(written)
    return record, texts


def _model_cameras(state, kept) -> tuple:
    """({host camera id: its camera list name}, [entry] of every camera the server holds, once
    each in list order: the entry a profile lists for a camera it holds no entry for; {key: its
    place in that list}, their texts joined, and where each text starts in the joined one (one
    more place past the end))."""
    from vsim.handlers import camera_list  # pylint: disable=import-outside-toplevel
    the_model = server_model.model(state)
    listed = [c for c in camera_list.cameras(state) if not c.get("ownerCrvId")]
    names = {c["id"]: c.get("name", "") for c in listed}
    places = {}
    entries, texts, starts = [], [], []
    start = 0
    renamed = the_model.names["camera"]
    found_kept = kept["entries"].get
    for camera in listed + the_model.session_cameras():
        cam_id, owner = camera["id"], camera.get("ownerCrvId", 0)
        key = (cam_id, owner)
        if key in places:
            continue
        places[key] = len(entries)
        name = renamed.get(cam_id, camera.get("name", ""))
        device_type = camera.get("deviceType", 1)
        # The kept entry of the camera as named now, else made and kept (the loop runs for every
        # camera at every reply: _entry's steps written out).
        try:
            found = found_kept(("camera", cam_id, owner, name, device_type))
        except TypeError:  # a member no key can hold: made each time
            found = None
        if found is None:
            found = _entry(kept, ("camera", cam_id, owner, name, device_type),
                           lambda: {"objId": cam_id, "type": 0, "name": name, "groupId": owner, "status": 1,
                                    "deviceType": device_type, "liveview": False, "playback": False,
                                    "audio": False, "digitalOut": False, "lens": False})
        entries.append(found[0])
        texts.append(found[1])
        starts.append(start)
        start += len(found[1]) + 1
    starts.append(start)
    return names, entries, places, ",".join(texts), starts


def _with_model_objects_written(state, record, texts, cameras) -> tuple:
    """The profile's camera and I/O module lists as the server holds those objects (the camera
    list's text added to texts): a host camera's entry under the camera's one name (the camera
    list's), and an entry for every host camera of the camera list and every camera and I/O module
    added in the session, with the grant flags the stored entry holds (none for one it holds no
    entry for), those of _model_cameras as kept."""
    the_model = server_model.model(state)
    names, unheld, places, joined, starts = cameras
    listed = []
    for entry in record.get(object_access.CAMERAS, []):
        if isinstance(entry, dict) and entry.get("type") == 0 and entry.get("groupId", 0) == 0 \
                and entry.get("objId") in names:
            entry = dict(entry, name=the_model.name_of("camera", entry["objId"], names[entry["objId"]]))
        listed.append(entry)
    written = [_dumps(e) for e in listed]
    held = set()
    for e in listed:
        if isinstance(e, dict) and e.get("type") == 0:
            try:
                held.add((e.get("objId"), e.get("groupId", 0)))
            except TypeError:  # an id no set holds matches no camera
                pass
    # The runs of kept entries between those the profile holds, each a slice of the joined text.
    holes = sorted(places[k] for k in held if k in places)
    first = 0
    for hole in holes + [len(unheld)]:
        if hole > first:
            listed.extend(unheld[first:hole])
            written.append(joined[starts[first]:starts[hole] - 1])
        first = hole + 1
    record[object_access.CAMERAS] = listed
    texts[object_access.CAMERAS] = _array_pieces(written)
    modules = list(record.get(object_access.IO_MODULES, []))
    for module in the_model.added("iomodule"):
        if not any(isinstance(e, dict) and e.get("type") == 7 and e.get("objId") == module["id"] for e in modules):
            modules.append({"objId": module["id"], "type": 7, "name": module.get("name", ""),
                            "groupId": module.get("owner_crv_id", 0), "status": module.get("status", 1),
                            "access": False})
    record[object_access.IO_MODULES] = modules
    texts.pop(object_access.IO_MODULES, None)
    return record, texts


def _enum_written(rt, syncing, state) -> WrittenReply:
    """The "Enum" reply, written from the texts kept of its large parts (at 10,000 cameras and
    accounts a reply of 12 MB took 70 ms to make and as long to write)."""
    kept = _written(state)
    made = len(kept["entries"]), kept["generated"]
    accounts, account_texts = ([], []) if rt["empty"] else _accounts_written(rt, kept)
    devices = _devices(state)
    unheld = _unheld_devices(devices, kept)
    cameras = _model_cameras(state, kept)
    profiles, profile_texts = [], []
    counts = {}
    for a in accounts:
        counts[a["privProfileId"]] = counts.get(a["privProfileId"], 0) + 1
    for p in rt["profiles"]:
        record, texts = _served_profile_written(p, devices, unheld)
        record, texts = _with_model_objects_written(state, record, texts, cameras)
        record["userNum"] = counts.get(p["id"], 0)
        profiles.append(record)
        pieces = []
        for k, v in record.items():
            pieces.append("%s%s:" % ("," if pieces else "{", _dumps(k)))
            if k in texts:
                pieces.extend(texts[k])
            else:
                pieces.append(_dumps(v))
        pieces.append("}" if pieces else "{}")
        profile_texts.append(pieces)
    groups = [] if rt["empty"] else [_with_profile(rt, g) for g in rt["groups"]]
    data = {"Account": accounts, "Group": groups, "ProfList": profiles,
            "catogInfo": _categories(accounts), "isEnableDomain": rt["domain"], "isDomainSyncing": syncing}
    if not rt["omit_over_limit"]:
        data["blAccountNumOverLimit"] = rt["over_limit"]
    profile_list = ["["]
    for n, pieces in enumerate(profile_texts):
        if n:
            profile_list.append(",")
        profile_list.extend(pieces)
    profile_list.append("]")
    written = {"Account": _array_pieces(account_texts), "ProfList": profile_list}
    # The reply as the pieces of its text, joined once when it is sent (a reply of 12 MB copied at
    # each step of its making took as long again as its making).
    text = ['{"success":true,"data":{']
    for n, (k, v) in enumerate(data.items()):
        text.append("%s%s:" % ("," if n else "", _dumps(k)))
        if k in written:
            text.extend(written[k])
        else:
            text.append(_dumps(v))
    text.append("}}")
    if made[0] != len(kept["entries"]) or made[1] is not kept["generated"]:
        settle()  # the texts kept until they change
    return WrittenReply({"success": True, "data": data}, text)


def keep_texts(state) -> None:
    """Fills what "Enum" keeps written for the lists as they are now (a size control's made
    accounts and cameras), so that the next "Enum" after a change of size only joins kept texts
    (at 10,000 accounts and cameras the first one took 170 ms making them)."""
    _enum_written(_runtime(state), False, state)


def _take_failure(rt, method):
    return rt["fail"].take(method)


def _text(value):
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, str) else value


def _record(ctx, rt):
    block = {k: _text(v) for k, v in (decrypt_block(ctx.param(CIPHER_KEY)) or {}).items()}
    plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
    record = {"method": ctx.method, "params": {k: v for k, v in plain.items() if k not in SECRETS},
              "encrypted": sorted(k for k in block if k not in plain and k != "client_time"),
              "clear": sorted(k for k in plain if k in SECRETS)}
    rt["calls"].append(record)
    merged = dict(plain)
    merged.update(block)
    return record, merged


def _ids(text) -> list:
    if isinstance(text, int) and not isinstance(text, bool):
        return [text]
    if not isinstance(text, str):
        return []
    out = []
    for part in text.split(","):
        value = wire.int_value(part.strip())
        if value is not None:
            out.append(value)
    return out


def _names(text) -> list:
    return [n for n in text.split(",") if n] if isinstance(text, str) else []


def _profile_fields(params) -> dict:
    fields = {}
    for key in ("authServerList", "authCamList", "authIOList", "authDoorList", "authIPSpeakerList",
                "authEmapList", "authLayoutList", "authPrivOper"):
        text = params.get(key)
        if isinstance(text, str):
            try:
                parsed = json.loads(text)
            except ValueError:
                continue
            if isinstance(parsed, dict) and isinstance(parsed.get("data"), list):
                fields[key] = parsed["data"]
    return fields


async def _changed(ctx):
    await push_channel.broadcast({"userUpdate": True})


@vsim.api(API, "Enum", reads_only=True)
async def enum(ctx):
    rt = _runtime(ctx.state)
    delay = rt["delay"].get("Enum", 0)
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    code = _take_failure(rt, "Enum")
    if code:
        return ctx.fail(code)
    if ctx.version != 2:
        return ctx.fail(104)
    syncing = False
    if rt["syncing"] > 0 and rt.get("domain_reload"):
        rt["syncing"] -= 1
        syncing = True
    # The whole reply, its body included, is kept until a request may have changed what it lists:
    # at 10,000 accounts and cameras it took 35-40 ms to write again from the kept texts.
    made_at = (ctx.state.changes, syncing)
    whole = ctx.state.get(WHOLE)
    if whole is not None and whole[0] == made_at:
        return whole[1]
    reply = _enum_written(rt, syncing, ctx.state)
    ctx.state[WHOLE] = (made_at, reply)
    settle()  # the reply kept with its records
    return reply


@vsim.api(API, "CheckPwdrules")
async def check_rules(ctx):
    rt = _runtime(ctx.state)
    code = _take_failure(rt, "CheckPwdrules")
    if code:
        return ctx.fail(code)
    rules = _password_rules(ctx, rt)
    return ctx.ok({"rules": rules, "passwdRules": {"strong_password": rules}})


def _password_rules(ctx, rt):
    return rt["rules"] if rt["rules"] is not None else ctx.state[KEY]["password_rules"]


@vsim.api(API, "Detail")
async def detail(ctx):
    rt = _runtime(ctx.state)
    code = _take_failure(rt, "Detail")
    if code:
        return ctx.fail(code)
    name = ctx.param("userName")
    found = next((a for a in _accounts(rt) if a["user"] == name), None)
    if not found:
        return ctx.fail(NO_USER)
    return ctx.ok({"user": found, "passwdRules": {"strong_password": _password_rules(ctx, rt)}})


@vsim.api(API, "UpdateDomain")
async def update_domain(ctx):
    rt = _runtime(ctx.state)
    code = _take_failure(rt, "UpdateDomain")
    if code:
        return ctx.fail(code)
    rt["domain_reload"] = True
    return ctx.ok()


@vsim.api(API, "Download")
async def download(ctx):
    rt = _runtime(ctx.state)
    uids = set(_ids(ctx.param("uidList")))
    rows = "".join(f"<tr><td>{a['user']}</td><td>{a['privProfileName']}</td></tr>"
                   for a in _accounts(rt) if not uids or a["uid"] in uids)
    body = f"<html><body><table>{rows}</table></body></html>".encode()
    return web.Response(body=body, content_type="text/html",
                        headers={"Content-Disposition": 'attachment; filename="userPrivReport.html"'})


def _find(rt, name):
    return next((a for a in rt["accounts"] if a["user"] == name), None)


@vsim.api(API, "CreateUser")
async def create_user(ctx):
    return await _mutate(ctx, lambda rt, p: _create_user(rt, p, ctx.state))


@vsim.api(API, "EditUser")
async def edit_user(ctx):
    return await _mutate(ctx, _edit_user)


@vsim.api(API, "DeleteUser")
async def delete_user(ctx):
    return await _mutate(ctx, _delete_users)


@vsim.api(API, "CheckHomeEnable")
async def check_home_enable(ctx):
    rt = _runtime(ctx.state)
    _record(ctx, rt)
    delay = rt["delay"].get(ctx.method, 0)
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    code = _take_failure(rt, ctx.method)
    if code:
        return ctx.fail(code)
    if ctx.version != 1:
        return ctx.fail(104)
    return ctx.ok({"blCrvmHomeEnable": rt["home"]})


@vsim.api(API, "Enable")
async def enable(ctx):
    return await _mutate(ctx, lambda rt, p: _set_status(rt, p, 1))


@vsim.api(API, "Disable")
async def disable(ctx):
    return await _mutate(ctx, lambda rt, p: _set_status(rt, p, 2))


@vsim.api(API, "EditPrivilege")
async def edit_privilege(ctx):
    return await _mutate(ctx, _edit_privilege)


@vsim.api(API, "DeleteProfile")
async def delete_profile(ctx):
    return await _mutate(ctx, _delete_profiles)


@vsim.api(API, "DeleteGroup")
async def delete_group(ctx):
    return await _mutate(ctx, _delete_groups)


@vsim.api(API, "SaveGroup")
async def save_group(ctx):
    return await _mutate(ctx, _save_group)


async def _mutate(ctx, change):
    rt = _runtime(ctx.state)
    record, params = _record(ctx, rt)
    delay = rt["delay"].get(ctx.method, 0)
    if delay > 0:
        await asyncio.sleep(delay / 1000.0)
    code = _take_failure(rt, ctx.method)
    if code:
        return ctx.fail(code)
    if ctx.version != 2:
        return ctx.fail(104)
    if (ctx.user or {}).get("userPriv") != ADMINISTRATOR:
        return ctx.fail(errors.NO_PERMISSION)
    if record["clear"]:
        return ctx.fail(WRONG_PASSWORD)
    result = change(rt, params)
    if isinstance(result, int):
        return ctx.fail(result)
    ended = sync_sign_in(ctx.state)
    await _changed(ctx)
    # A session that ended takes the change's push, then its push socket closes.
    for sid in ended:
        push_channel.close_session(sid)
    return ctx.ok(result if isinstance(result, dict) else None) if result is not None else ctx.ok()


def _new_profile(rt, p, fields):
    """Adds the profile that parameters p describe (its name, class and description) and returns
    its id, or 419 when another profile has its name (letter case ignored)."""
    name = p.get("name")
    if any(isinstance(x.get("name"), str) and x["name"].casefold() == name.casefold() for x in rt["profiles"]):
        return INVALID_SETTINGS
    new_id = max((x["id"] for x in rt["profiles"]), default=0) + 1
    rt["profiles"].append(dict(fields, id=new_id, name=name, desc=p.get("desc", "") if isinstance(
        p.get("desc"), str) else "", privilege=wire.int_value(p.get("privilege")) or 2))
    return new_id


def _name_taken(rt, name, own=None):
    """Whether a listed account other than own (generated ones too) has name, letter case ignored."""
    return any((own is None or a.get("id") != own.get("id")) and isinstance(a.get("user"), str) and
               a["user"].casefold() == name.casefold() for a in _accounts(rt))


def _create_user(rt, p, state=None):
    name = p.get("userName")
    if not isinstance(name, str) or not name:
        return BAD_PARAM
    if _name_taken(rt, name):
        return INVALID_SETTINGS
    if p.get("userPwd") != p.get("userConfirmPwd") or not p.get("userPwd"):
        return WRONG_PASSWORD
    pid = wire.int_value(p.get("privProfileId"))
    if _profile(rt, pid) is None:
        # A profile made in the wizard comes with the account: it is created with it.
        if not isinstance(p.get("name"), str) or not p["name"].strip():
            return BAD_PARAM
        pid = _new_profile(rt, p, _profile_fields(p))
        if pid == INVALID_SETTINGS:
            return INVALID_SETTINGS
    new_id = max((a["id"] for a in rt["accounts"]), default=0) + 1
    rt["accounts"].append(_account := {"id": new_id, "uid": 9000 + new_id, "user": name, "fullname": p.get("userDesc", ""),
                           "lang": p.get("displayLang", "enu"), "status": 1, "expiredDate": "", "authType": 1,
                           "privProfileId": pid, "photoName": p.get("photoName", ""), "photoTmstmp": 0})
    rt["passwords"][name] = p.get("userPwd")
    rt["made"].append(name)
    rt["storage_users"] = _with_names(rt["storage_users"], [name])
    if state is not None:
        server_model.model(state).add("user", dict(_account, name=name))
    _keep_photo(rt, p.get("photoName"))
    return None


# Signing in as an account of this module -----------------------------------------------------
SPECTATOR_PRIV = 4
MANAGER_PRIV = 2
ADMINISTRATOR = 1


def _operations(state, profile) -> str:
    """The session's denied-operation flags ("INA_OPER", "1" denied) of a profile: its class's
    flags, then every operation its "authPrivOper" lists, allowed or denied as listed."""
    user_priv = MANAGER_PRIV if profile.get("privilege") == 1 else SPECTATOR_PRIV
    flags = list(state["stores"]["privileges"].get(str(user_priv), ""))
    for entry in profile.get("authPrivOper") or []:
        if not isinstance(entry, dict) or entry.get("type") != -1:
            continue
        oper = entry.get("objId")
        if isinstance(oper, int) and not isinstance(oper, bool) and 0 <= oper < len(flags):
            flags[oper] = "0" if entry.get("access") is True else "1"
    return "".join(flags)


ENABLED = (1, 4)


def account_status(state, name):
    """The users app's status of the account that signs in as name, or None for a name it does
    not hold (and for every name of a server without the users app's data)."""
    if state.get(RUNTIME) is None and state.get(KEY) is None:
        return None
    account = _find(_runtime(state), name)
    return account.get("status") if account is not None else None


def sync_sign_in(state) -> list:
    """Keeps the sign-in records (state "users") in step with the accounts of this module, by
    uid: an account made here signs in with its password, under its name, with the class and
    the operations of the profile it holds; an account renamed here signs in under its new name,
    a deleted one not at all, and a set password is its sign-in password from then on. A record
    keeps what other apps saved on it (the desktop document, uploaded images). The sessions of an
    account deleted or disabled here end (their ids are answered); "Login" refuses it."""
    rt = _runtime(state)
    records = state["users"]["users"]
    made = set(rt["made"])
    accounts = {a["uid"]: a for a in rt["accounts"]}
    before = {r.get("name") for r in records}
    kept = []
    for record in records:
        if "uid" not in record:
            # No account of this module: the module neither changes nor removes it.
            kept.append(record)
            continue
        account = accounts.get(record["uid"])
        if account is None or (record.get("made_here") and account["user"] not in made):
            continue
        record["name"] = account["user"]
        kept.append(record)
    listed = {r.get("uid") for r in kept}
    for account in rt["accounts"]:
        if account["user"] in made and account["uid"] not in listed:
            kept.append({"uid": account["uid"], "made_here": True})
    for record in kept:
        account = accounts.get(record.get("uid"))
        if account is None:
            continue
        name = account["user"]
        if name in rt["passwords"]:
            record["password"] = rt["passwords"][name]
        if not record.get("made_here"):
            continue
        profile = _profile(rt, account.get("privProfileId")) or {}
        record.update({"name": name, "userPriv": MANAGER_PRIV if profile.get("privilege") == 1 else SPECTATOR_PRIV,
                       "operations": _operations(state, profile), "description": account.get("fullname", ""),
                       "objects": {key: copy.deepcopy(profile[key]) for key in object_access.PROFILE_LISTS
                                   if isinstance(profile.get(key), list)}})
    records[:] = kept
    gone = before - {r["name"] for r in kept}
    disabled = {a["user"] for a in rt["accounts"] if a.get("status") not in ENABLED}
    ended = [sid for sid, session in state.sessions.items() if session.get("user") in gone | disabled]
    for sid in ended:
        del state.sessions[sid]
    return ended


def _edit_user(rt, p):
    user = _find(rt, p.get("userName"))
    if user is None:
        return NO_USER
    if user["authType"] == 1:
        pwd, confirm = p.get("userPwd"), p.get("userConfirmPwd")
        if (pwd, confirm) != ("1", "2") and pwd != confirm:
            return WRONG_PASSWORD
    if isinstance(p.get("newName"), str) and p["newName"] and _name_taken(rt, p["newName"], user):
        return INVALID_SETTINGS
    if isinstance(p.get("newName"), str) and p["newName"]:
        if user["user"] in rt["made"]:
            rt["made"][rt["made"].index(user["user"])] = p["newName"]
        if user["user"] in rt["passwords"]:
            rt["passwords"][p["newName"]] = rt["passwords"].pop(user["user"])
        user["user"] = p["newName"]
    if isinstance(p.get("displayLang"), str):
        user["lang"] = p["displayLang"]
    if user["authType"] == 1:
        if isinstance(p.get("userDesc"), str):
            user["fullname"] = p["userDesc"]
        status = wire.int_value(p.get("status"))
        if status in (1, 2, 3, 4):
            user["status"] = status
        if isinstance(p.get("expiredDate"), str):
            user["expiredDate"] = p["expiredDate"]
    # An empty name with a size is a removal; an empty name with no size leaves the photo.
    photo = p.get("photoName")
    removal = photo == "" and (wire.int_value(p.get("photoWidth")) or 0) > 0
    if isinstance(photo, str) and (photo or removal) and photo != user["photoName"]:
        user["photoName"] = photo
        user["photoTmstmp"] += 1
        _keep_photo(rt, photo)
    if user["authType"] == 1 and isinstance(p.get("userPwd"), str) and p["userPwd"] and \
            p.get("userPwd") == p.get("userConfirmPwd"):
        rt["passwords"][user["user"]] = p["userPwd"]
    return None


def _keep_photo(rt, name):
    if isinstance(name, str) and name in rt["uploaded"]:
        rt["uploaded"][name]["kept"] = True


def _delete_mode(p):
    mode = wire.int_value(p.get("mode"))
    return mode if mode in (1, 2) else None


def _delete_users(rt, p):
    names = set(_names(p.get("users")))
    mode = _delete_mode(p)
    if not names or mode is None:
        return BAD_PARAM
    if mode == 2:
        local = {a["user"] for a in rt["accounts"] if a.get("authType") == 1}
        if not names <= local:
            return BAD_PARAM
        rt["storage_users"] = [n for n in rt["storage_users"] if n not in names]
        if rt["home"]:
            rt["homes"] = [n for n in rt["homes"] if n not in names]
    rt["deleted"].append({"method": "DeleteUser", "mode": mode, "names": sorted(names)})
    rt["accounts"] = [a for a in rt["accounts"] if a["user"] not in names]
    return None


def _set_status(rt, p, status):
    names = set(_names(p.get("users")))
    if not names:
        return BAD_PARAM
    for a in rt["accounts"]:
        if a["user"] in names:
            a["status"] = status
    return None


def _edit_privilege(rt, p):
    pid = wire.int_value(p.get("privProfileId"))
    fields = _profile_fields(p)
    if "isGroup" in p:
        targets = set(_ids(p.get("id")))
        listing = rt["groups"] if p.get("isGroup") is True else rt["accounts"]
        if p.get("editPrivContent") is True:
            profile = _profile(rt, pid)
            if profile is None:
                return BAD_PARAM
            profile.update(fields)
            if isinstance(p.get("desc"), str):
                profile["desc"] = p["desc"]
            if pid not in (1, 2) and wire.int_value(p.get("privilege")) in (1, 2):
                profile["privilege"] = wire.int_value(p.get("privilege"))
        for item in listing:
            if item["id"] in targets:
                item["privProfileId"] = pid
        return None
    name = p.get("name")
    if isinstance(name, str) and any(x["name"].casefold() == name.casefold() and
                                     ("editPrivContent" not in p or x["id"] != pid)
                                     for x in rt["profiles"] if isinstance(x.get("name"), str)):
        return INVALID_SETTINGS
    if "editPrivContent" not in p:
        new_id = max((x["id"] for x in rt["profiles"]), default=0) + 1
        rt["profiles"].append(dict(fields, id=new_id, name=p.get("name", ""), desc=p.get("desc", ""),
                                   privilege=wire.int_value(p.get("privilege")) or 2))
        return None
    profile = _profile(rt, pid)
    if profile is None:
        return BAD_PARAM
    profile.update(fields)
    for key in ("name", "desc"):
        if isinstance(p.get(key), str):
            profile[key] = p[key]
    return None


def _delete_profiles(rt, p):
    ids = set(_ids(p.get("id")))
    if not ids or ids & {1, 2}:
        return BAD_PARAM
    rt["profiles"] = [x for x in rt["profiles"] if x["id"] not in ids]
    return None


def _delete_groups(rt, p):
    names = set(_names(p.get("groups")))
    mode = _delete_mode(p)
    if not names or mode is None:
        return BAD_PARAM
    if mode == 2:
        local = {g["name"] for g in rt["groups"] if g.get("authType") == 1 and not g.get("isDefault")}
        if not names <= local:
            return BAD_PARAM
        rt["storage_groups"] = [n for n in rt["storage_groups"] if n not in names]
    rt["deleted"].append({"method": "DeleteGroup", "mode": mode, "names": sorted(names)})
    rt["groups"] = [g for g in rt["groups"] if g["name"] not in names or g.get("isDefault")]
    return None


def _save_group(rt, p):
    gid = wire.int_value(p.get("id"))
    name = p.get("groupName")
    if not isinstance(name, str) or not name:
        return BAD_PARAM
    if any(g["name"].lower() == name.lower() and g["id"] != gid for g in rt["groups"]):
        return INVALID_SETTINGS
    group = next((g for g in rt["groups"] if g["id"] == gid), None)
    if group is None:
        group = {"id": max((g["id"] for g in rt["groups"]), default=0) + 1, "gid": 0, "authType": 1}
        group["gid"] = 2000 + group["id"]
        rt["groups"].append(group)
    if group.get("authType") == 1:
        # The storage server's group is the same one, under the name saved.
        before = group.get("name")
        rt["storage_groups"] = _with_names([name if n == before else n for n in rt["storage_groups"]], [name])
    group["name"] = name
    group["desc"] = p.get("groupDesc", "")
    group["privProfileId"] = wire.int_value(p.get("privProfileId")) or 2
    return None


@vsim.api(API, "GetAdvSettings")
async def get_adv_settings(ctx):
    rt = _runtime(ctx.state)
    rt["calls"].append({"method": ctx.method, "params": {}, "encrypted": [], "clear": []})
    code = _take_failure(rt, "GetAdvSettings")
    if code:
        return ctx.fail(code)
    if ctx.version != 2:
        return ctx.fail(104)
    return ctx.ok({} if rt["omit_union_type"] else {"privUnionType": rt["union_type"]})


@vsim.api(API, "SetAdvSettings")
async def set_adv_settings(ctx):
    rt = _runtime(ctx.state)
    value = ctx.param("privUnionType")
    rt["calls"].append({"method": ctx.method, "params": {"privUnionType": value}, "encrypted": [], "clear": []})
    code = _take_failure(rt, "SetAdvSettings")
    if code:
        return ctx.fail(code)
    if ctx.version != 2:
        return ctx.fail(104)
    if isinstance(value, bool) or value not in (0, 1):
        return ctx.fail(BAD_PARAM)
    rt["union_type"] = value
    return ctx.ok()


def _local_list_written(rt, key) -> WrittenReply:
    names = rt[key]
    if key == "storage_users":
        # The made accounts of the size control are local accounts too.
        names = _with_names(names, [a["user"] for a in _accounts(rt)[len(rt["accounts"]):] if a.get("authType") == 1])
    items = [{"name": n} for n in names]
    reply = {"success": True, "data": {"total": len(items), "users" if key == "storage_users" else "groups": items}}
    return WrittenReply(reply, _dumps(reply))


def _local_list(ctx, key, method):
    rt = _runtime(ctx.state)
    code = _take_failure(rt, method)
    if code:
        return ctx.fail(code)
    # Kept, its body written, until a request may have changed what it lists, as "Enum"'s reply
    # is: at 10,000 accounts it took 20-30 ms to make again, and the users window's "Enum",
    # asked beside it, waited for it.
    kept = ctx.state.get(LOCAL_LISTS)
    if kept is None:
        kept = ctx.state[LOCAL_LISTS] = {}
    found = kept.get(key)
    if found is not None and found[0] == ctx.state.changes:
        return found[1]
    reply = _local_list_written(rt, key)
    kept[key] = (ctx.state.changes, reply)
    return reply


@vsim.api("BORV.Core.User", "list", reads_only=True)
async def core_users(ctx):
    return _local_list(ctx, "storage_users", "core_user_list")


@vsim.api("BORV.Core.Group", "list", reads_only=True)
async def core_groups(ctx):
    return _local_list(ctx, "storage_groups", "core_group_list")


def _photo_response(state, crv_id, filename, stamp, asked=False):
    rt = _runtime(state)
    if not asked:
        rt["photos"].append({"filename": filename, "t": stamp, "crvId": crv_id})
    if filename in rt["http_error"]:
        return web.Response(body=b"server error", status=500)
    if filename in rt["broken"]:
        return web.Response(body=b"<html>not a picture</html>", content_type="text/html")
    if not isinstance(filename, str) or not filename:
        return web.Response(body=b"", status=404)
    uploaded = rt["uploaded"].get(filename)
    if uploaded is not None and crv_id == 0:
        return web.Response(body=uploaded["data"], content_type=uploaded["content_type"])
    # A tall picture for names starting with "tall", else a wide one: the client scales either.
    width, height = (30, 60) if filename.startswith("tall") else (64, 48)
    return web.Response(body=png(f"{crv_id}:{filename}:{stamp}", width, height), content_type="image/png")


@vsim.api("BORV.Vantory.PersonalSettings.Photo", "Load", reads_only=True)
async def photo(ctx):
    rt = _runtime(ctx.state)
    rt["photos"].append({"filename": ctx.param("filename"), "t": ctx.param("t"), "crvId": 0})
    if rt["hold"] is not None:
        await rt["hold"].wait()
    return _photo_response(ctx.state, 0, ctx.param("filename"), ctx.param("t"), asked=True)


def _redirected_photo(ctx, crv_id, call):
    """A recording server's photo: only when the redirect is marked as an image call."""
    if call.get("api") != "BORV.Vantory.PersonalSettings.Photo" or call.get("method") != "Load":
        return None
    if ctx.param("isImage") is not True:
        return web.Response(body=b"", status=400)
    return _photo_response(ctx.state, crv_id, call.get("filename"), call.get("t"))


def _redirected_enum(state, crv_id, call):
    if call.get("api") != API or call.get("method") != "Enum" or crv_id != 3:
        return None
    rt = _runtime(state)
    accounts = [_with_profile(rt, {"id": 1, "uid": 1024, "user": "admin", "fullname": "Recording server 3",
                                   "lang": "enu", "status": 1, "expiredDate": "", "authType": 1,
                                   "privProfileId": 1, "photoName": "admin.png", "photoTmstmp": 1700000001}),
                _with_profile(rt, {"id": 2, "uid": 1025, "user": "guard", "fullname": "Site guard",
                                   "lang": "enu", "status": 1, "expiredDate": "", "authType": 1,
                                   "privProfileId": 2, "photoName": "", "photoTmstmp": 0})]
    return {"success": True, "data": {"Account": accounts, "Group": [], "ProfList": rt["profiles"],
                                      "catogInfo": _categories(accounts), "blAccountNumOverLimit": False,
                                      "isEnableDomain": False}}


webapi_path.REC_SERVER_CTX_CALLS.append(_redirected_photo)
webapi_path.REC_SERVER_CALLS.append(_redirected_enum)


def image_size(data: bytes):
    """(width, height) of a PNG, GIF, BMP or JPEG image from its header, else None."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) >= 24:
        return struct.unpack(">II", data[16:24])
    if data[:6] in (b"GIF87a", b"GIF89a") and len(data) >= 10:
        return struct.unpack("<HH", data[6:10])
    if data[:2] == b"BM" and len(data) >= 26:
        width, height = struct.unpack("<ii", data[18:26])
        return abs(width), abs(height)
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 <= len(data) and data[i] == 0xff:
            marker = data[i + 1]
            length = struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xc0, 0xc1, 0xc2, 0xc3, 0xc5, 0xc6, 0xc7, 0xc9, 0xca, 0xcb, 0xcd, 0xce, 0xcf):
                height, width = struct.unpack(">HH", data[i + 5:i + 9])
                return width, height
            i += 2 + length
    return None


@vsim.api("BORV.Vantory.PersonalSettings.Photo", "Upload")
async def upload_photo(ctx):
    rt = _runtime(ctx.state)
    body = await ctx.request.read()
    parts = wire.parse_multipart(body, ctx.request.headers.get("Content-Type", ""))
    record = {"parts": list(parts.keys())}
    rt["uploads"].append(record)
    code = _take_failure(rt, "Upload")
    if code:
        record["result"] = False
        return ctx.fail(code)
    photo = parts.get("userPhoto")
    if ctx.version != 1 or not isinstance(photo, dict):
        record["result"] = False
        return ctx.fail(BAD_PARAM)
    record.update(filename=photo.get("filename"), content_type=photo.get("content_type"), size=photo.get("size"))
    data = base64.b64decode(photo.get("data_base64", ""))
    size = image_size(data)
    if size is None or size[0] <= 0 or size[1] <= 0:
        record["result"] = False
        return ctx.fail(117)
    stored = f"upload{len(rt['uploads'])}_{len(data)}.img"
    rt["uploaded"][stored] = {"data": data, "content_type": photo.get("content_type") or "image/png",
                              "kept": False}
    record.update(result=True, stored=stored)
    return ctx.ok({"filename": stored, "imgWidth": size[0], "imgHeight": size[1]})


@vsim.api(API, "Cancel")
async def cancel_photo(ctx):
    rt = _runtime(ctx.state)
    if ctx.version != 1:
        return ctx.fail(104)
    name = ctx.param("photoName")
    rt["cancelled"].append(name)
    entry = rt["uploaded"].get(name) if isinstance(name, str) else None
    if entry is not None and not entry["kept"]:
        del rt["uploaded"][name]
    return ctx.ok()


@vsim.api("BORV.Vantory.DualAuth", "CheckProfile")
async def check_profile(ctx):
    rt = _runtime(ctx.state)
    code = _take_failure(rt, "CheckProfile")
    if code:
        return ctx.fail(code)
    pid = wire.int_value(ctx.param("privProfileId"))
    rule_profile = ((ctx.state.get("dual_auth") or {}).get("dual_profile") or {}).get("id")
    return ctx.ok({"conflict": pid in rt["conflict"] or (pid is not None and pid == rule_profile)})


async def _ctl_get(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {
        "calls": rt["calls"], "photos": rt["photos"], "uploads": rt["uploads"], "cancelled": rt["cancelled"],
        "kept": sorted(n for n, e in rt["uploaded"].items() if e["kept"]), "passwords": rt["passwords"],
        "deleted": rt["deleted"], "storage_users": rt["storage_users"], "storage_groups": rt["storage_groups"],
        "homes": rt["homes"]}})


async def _ctl_post(request):
    try:
        body = await request.json()
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    try:
        rt["fail"].arm_nested(body)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    delay = body.get("delay")
    if isinstance(delay, dict) and isinstance(delay.get("method"), str):
        rt["delay"][delay["method"]] = max(0, min(60000, int(delay.get("ms", 0))))
    if "generate" in body:
        rt["generate"] = max(0, min(MAX_GENERATED, int(body["generate"])))
    if "long_name" in body:
        rt["long_name"] = max(0, min(64 * 1024 * 1024, int(body["long_name"])))
    if "omit_over_limit" in body:
        rt["omit_over_limit"] = bool(body["omit_over_limit"])
    if "conflict" in body:
        rt["conflict"] = {int(x) for x in body["conflict"]}
    if "syncing" in body:
        rt["syncing"] = int(body["syncing"])
    if "rules" in body:
        rt["rules"] = body["rules"] if isinstance(body["rules"], dict) else {}
    for key in ("over_limit", "domain", "empty", "omit_union_type", "home"):
        if key in body:
            rt[key] = bool(body[key])
    if body.get("push"):
        await push_channel.broadcast({"userUpdate": True})
    photo_ctl = body.get("photo")
    if isinstance(photo_ctl, dict):
        if "hold" in photo_ctl:
            if photo_ctl["hold"]:
                rt["hold"] = asyncio.Event()
            elif rt["hold"] is not None:
                rt["hold"].set()
                rt["hold"] = None
        for key in ("broken", "http_error"):
            if key in photo_ctl:
                rt[key] = set(photo_ctl[key])
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "user_privilege", _ctl_get)
    vsim.add_control_route(app, "POST", "user_privilege", _ctl_post)
