"""Server side of the door-access app: "BORV.Vantory.AxisAcsCtrler" v1 "CountByCategoryCardHolder",
"EnumCardHolder", "DelCardHolder", "BlockCardHolder", "SaveCardHolder", "AddCardHolder",
"RetrieveLastCard", "SyncAllCtrlerCardHolder", "GetActProgress", "ActProgressDone", "Enum" (the
controllers), "EnumAccessRule" and "DelAccessRule", on the host and on the recording servers behind it (through the central-management redirect). "ListDoor" is
source_tree.py's; the cardholders' photos are user_privilege.py's "Load".

Fixture data/door_access.json: per server id ("servers"), its "cardholders" (every key of a
cardholder record; a record may leave out "pin" and "card_raw", as a server that keeps none does),
its access "rules" (every key of a rule record, the schedules as objects) and the cardholders a
retrieval from the controllers brings ("retrieved"); "now": the server's time
(UTC seconds) against which validity is judged; "job_step": how far a job moves per poll.

The controllers are those of data/seed_doors.json, each written once: its "rule" record is in
the rule editor's list (state "action_rule" "enum" "servers" <its server> "acsCtrlers": the same
list the action-rule editor and notification_schedule.py get, with its "fail" list, its
{"fail": "AxisAcsCtrler.Enum"} control and its "hold"), completed here with its "access"
members (state "door_access" "controllers": host, port, model, MAC address, user name, doors, id
points, update time). A server
the door fixture does not list answers "EnumAccessRule" from action_rule.json's "acsRules".

A cardholder's "status" is worked out when it is listed: 2 when blocked, else 1 when its validity
has an end ("enable_valid_until") before "now", else 0.
"EnumCardHolder": "start" and "limit" (0 or below: every record), filters "blStatus" with
"filterStatus" (0 to 2), "blKeyword" with "filterKeyword" (a part of the name, first or last name,
employee number, department, card number or e-mail, any case), "blTimeFrom"/"filterTimeFrom" and
"blTimeTo"/"filterTimeTo" (the last access within them, ends included), "sortInfo" "<id|first_name|
last_name|last_access>,<asc|desc>" (default "id,asc"; ties by id); it answers {"data": [...],
"total": n}. "CountByCategoryCardHolder" takes the same filters but the status and answers
{"status": {"-1", "0", "1", "2"}, "total": n}.
"DelCardHolder" takes "arrayJson": the JSON text of an array of {"id"} objects; "BlockCardHolder"
"arrayJson": the JSON text of an array of ids, and turns the blocked state of each over. An id
that is not there is skipped; "arrayJson" that is no text of that shape is error 120.
"DelAccessRule" takes "ids": decimal ids joined by ",", and removes those rules (and their ids and
names from the cardholders).
"SaveAccessRule" (needs 37) and "AddAccessRule" (needs 38) take {"data": rule} (the object or its
JSON text). Save needs the "id" of a stored rule and writes the members sent over it; Add makes a
new rule of what is sent (its "id", "status", dates and token the server's own). Either way
"name" (1 to 32 characters), "description" (up to 64, default ""), "door_ids" (decimal ids of the
server's doors, source_tree.py's list, joined by ",", at least one) and the schedules (objects)
are checked, a schedule object is stored as sent (members the server does not know kept), and
the first and last day of the recurrence ("enable_start_time"/"start_time",
"enable_end_time"/"until_day") become "start_date", "expired_date" and "status" ("expired" once
the last day is over at "now", "pending" before the first day). A name another rule of the server has is refused (117, naming
"The name is in use."); anything else malformed is 120. Add answers {"id"}.
"SaveCardHolder" (needs 37) takes "arrayJson": the JSON text of a one-object array, the cardholder
with its "id" and the members to change (a member of another kind than the record's is left as it
was; a missing "pin" or "card_raw" keeps the stored one); a card number or raw card another
cardholder holds is error 519. "del_photo" true removes the photo; a "photo" data URL
("data:image/<type>;base64,...") of a readable picture becomes the cardholder's photo under a new
"photo_name" and "photo_tmstmp", with the sent "photo_width" and "photo_height", served by
user_privilege.py's "Load".
"AddCardHolder" (needs 38) takes "arrayJson": the JSON text of a one-object array, the new
cardholder, and stores it complete (every key of a cardholder record, its own "id", not blocked,
no last access, a missing or other-kind member its default). Names: at least one of
"first_name" and "last_name", each up to 30 characters; credentials: at least one of "pin",
"facility_code", "card_num" and "card_raw", each up to 32, the first three digits, the raw card
lowercase hexadecimal; a "photo" as for "SaveCardHolder". Its rules come in one of two forms:
existing rules, "acsrule_ids" the decimal ids of the server's rules joined by "," (may be empty)
with "acsrule_obj" {}; or a new rule, "acsrule_ids" [0] with "acsrule_obj" the rule, checked
and stored as "AddAccessRule" does (117 for a name in use) and given to the cardholder. Any
other shape is 120; a full name, card number or raw card another cardholder holds is 519.
Nothing is stored when the call is refused. "RetrieveLastCard" {"idPtId", "ctrlerId"} answers the last card read
at that reader ({"card_num", "card_raw"}, both empty when none was read); an id point that is no
card reader of a listed controller is error 120.
"UploadCardHolder" (needs 39) takes the multipart part "cardHolderFile", a CSV file (text/csv, UTF-8,
quoted cells as CSV has them), and answers {"cardHolderData": [[cell texts]]}: every row of the
file, header row included, as its first four cells (a shorter row gives what it has); a part that
is missing or no file is error 120. "ImportCardHolder" (needs 39) takes "importCardHdrList" (the
array or its JSON text) of objects with the texts "first_name", "last_name", "pin" and "card_num";
anything else is 120. It answers {"pid": n} of an import job: when the job is done
("ActProgressDone") each row replaces the cardholder with its card number (or, without one, its
full name), "first_name", "last_name", "pin" and "card_num" written over it, or is stored as a new
complete cardholder (no rules, not blocked); a row without a name or credential, or with one that
is no number, is skipped.
"BatEditCardHolder" (needs 37) takes "srcCardHolderId", "attrConditionMask" (a comma text of
"description", "department", "title", "pinNumber", "validFrom", "validTo", "longAccessDuration"
and "accessRule") and "applyCardHolderIdList" (a comma text of cardholder ids); an unknown source,
key or id, the source among the targets, or an empty list is 120. It answers {"pid": n} of a job
that, when done, copies the chosen fields of the source as they were when asked (a date with its
use flag, the rules with their names) onto every target.
"SyncAllCtrlerCardHolder" answers {"pid": n}; each "GetActProgress" {"pid"} answers {"progress"}
risen by "job_step" up to 100; "ActProgressDone" {"pid"} ends the job and, for a retrieval, adds the
server's "retrieved" cardholders. An unknown pid is error 120. Job switches: "over" reports 130
after the first poll, "stuck" stays at 40, "failing" makes every poll fail with error 117.
Rights from the session user's operations (error 105): deleting cardholders and rules needs 38,
blocking 40, retrieval 39.

Test control (test mode only):
    POST /__sim/door_access {"fail": "<method>", "code": n, "count": k}
                    the next k (default 1) calls of the method fail with error n (default 117);
                    "code" 415 is the controller connection failure
    POST /__sim/door_access {"job": "normal"|"over"|"stuck"|"failing"}   how later jobs go
    POST /__sim/door_access {"job_step": n}   how far a job moves per poll from now on (1 to 100)
    POST /__sim/door_access {"generate": n, "crvId": id}   replaces that server's (default 0)
                    cardholders with n made ones (every status, every third with a photo, every
                    second with a PIN)
    POST /__sim/door_access {"rules": [...], "crvId": id}   replaces that server's rules
    POST /__sim/door_access {"last_card": {"card_num", "card_raw"}}   what a reader read last
    GET  /__sim/door_access  {"calls": [{"method", "crvId", "params"}], "cardholders": {crvId:
                    [{"id", "name", "blocked", "status"}]}, "rules": {crvId: [ids]}, "rule_records":
                    {crvId: [the stored rules]}, "jobs": {pid: {"progress", "crvId", "kind"}}}
"""

import base64
import copy
import csv
import io
import json

from aiohttp import web

import vsim
from vsim import wire
from vsim.failures import ControlError, Failures
from vsim.handlers import action_rule, source_tree, user_privilege
from vsim.handlers import webapi_path

KEY = "door_access"
RT_KEY = "door_access_runtime"
API = "BORV.Vantory.AxisAcsCtrler"
INVALID = 120
REFUSED = 117
NO_RIGHT = 105
OPER_EDIT = 37
OPER_ADD_DELETE = 38
DUPLICATE_CARD = 519
OPER_IMPORT = 39
OPER_BLOCK = 40
RULE_NAME_MAX = 32
RULE_DESCRIPTION_MAX = 64
RULE_SCHEDULES = ("recurr_sch", "incl_sch", "excl_sch")
DAY = 86400
# The text a server names for a rule name already in use.
NAME_TAKEN = {"sec": "event_achieving_export_msg", "key": "name_exist"}
SORT_FIELDS = ("id", "first_name", "last_name", "last_access")
KEYWORD_FIELDS = ("name", "first_name", "last_name", "employ_no", "department", "card_num", "email")
METHODS = ("CountByCategoryCardHolder", "EnumCardHolder", "DelCardHolder", "BlockCardHolder", "SaveCardHolder",
           "AddCardHolder", "RetrieveLastCard",
           "SyncAllCtrlerCardHolder", "GetActProgress", "ActProgressDone", "Enum", "EnumAccessRule",
           "DelAccessRule", "SaveAccessRule", "AddAccessRule", "UploadCardHolder", "ImportCardHolder",
           "BatEditCardHolder")
# The parts of a made cardholder.
_FIRST = ("Alex", "Bea", "Carl", "Dina", "Eric", "Fay", "Gus", "Hana", "Ivo", "Jade")
_LAST = ("Adler", "Brand", "Cole", "Dunn", "Engel", "Frost", "Grant", "Hale", "Innes", "Jones")


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        fixture = state[KEY]
        rt = {"servers": copy.deepcopy(fixture["servers"]), "fail": Failures(REFUSED), "calls": [], "jobs": {},
              "next_pid": 9001,
              "job_mode": "normal", "last_card": copy.deepcopy(fixture.get("last_card", {})), "next_photo": 1}
        state[RT_KEY] = rt
    return rt


def _made(n, now):
    rec = {"id": n, "first_name": _FIRST[n % 10], "last_name": f"{_LAST[(n // 10) % 10]} {n}",
           "description": f"Made cardholder {n}" if n % 4 else "", "enable_valid_from": False, "valid_from": 0,
           "enable_valid_until": n % 7 == 3, "valid_until": now - 86400 if n % 7 == 3 else 0,
           "last_access": now - n * 600 if n % 5 else 0, "employ_no": f"M-{n:05d}", "department": "Made",
           "title": "", "extension": str(200 + n % 50), "email": f"made{n}@example.com",
           "pin": f"{n % 10000:04d}" if n % 2 == 0 else "", "facility_code": "7", "card_num": str(500000 + n),
           "card_raw": "", "acsrule_ids": "4", "acsrule_name_list": "Staff hours", "blocked": n % 9 == 4,
           "photo_name": f"made{n % 40}.png" if n % 3 == 0 else "", "photo_tmstmp": 1767000000 + n % 40,
           "photo_width": 64 if n % 3 == 0 else 0, "photo_height": 48 if n % 3 == 0 else 0,
           "enable_long_access_time": False}
    rec["name"] = f"{rec['first_name']} {rec['last_name']}"
    return rec


def _allowed(ctx, oper: int) -> bool:
    user = ctx.user or {}
    flags = user.get("operations", ctx.state["stores"]["privileges"].get(str(user.get("userPriv")), ""))
    return oper < len(flags) and flags[oper] == "0"


def _failure(rt, method):
    return rt["fail"].reply(method)


def _status(state, rec) -> int:
    if rec.get("blocked") is True:
        return 2
    if rec.get("enable_valid_until") is True and isinstance(rec.get("valid_until"), int) \
            and rec["valid_until"] < state[KEY]["now"]:
        return 1
    return 0


def _listed(state, rec) -> dict:
    out = copy.deepcopy(rec)
    out["status"] = _status(state, rec)
    return out


def _flag(params, name) -> bool:
    return params.get(name) is True or params.get(name) in ("true", 1)


def _matches(state, rec, params, with_status) -> bool:
    if with_status and _flag(params, "blStatus"):
        wanted = wire.int_value(params.get("filterStatus"))
        if wanted is not None and wanted >= 0 and _status(state, rec) != wanted:
            return False
    if _flag(params, "blKeyword"):
        word = params.get("filterKeyword")
        if not isinstance(word, str):
            word = str(word) if word is not None else ""
        word = word.lower()
        if word and not any(word in str(rec.get(field, "")).lower() for field in KEYWORD_FIELDS):
            return False
    access = rec.get("last_access", 0)
    if _flag(params, "blTimeFrom"):
        start = wire.int_value(params.get("filterTimeFrom"))
        if start is not None and access < start:
            return False
    if _flag(params, "blTimeTo"):
        end = wire.int_value(params.get("filterTimeTo"))
        if end is not None and access > end:
            return False
    return True


def _sorted(records, sort_info):
    field, order = "id", "asc"
    if isinstance(sort_info, str) and "," in sort_info:
        field, order = sort_info.split(",", 1)
    if field not in SORT_FIELDS:
        field = "id"

    def key(rec):
        value = rec.get(field)
        return (value.lower() if isinstance(value, str) else value if isinstance(value, int) else 0, rec["id"])
    return sorted(records, key=key, reverse=order == "desc")


def _decoded_array(value):
    """The array an "arrayJson" text holds, or None."""
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            return None
    return value if isinstance(value, list) else None


def _server(rt, crv_id):
    return rt["servers"].get(str(crv_id))


def _controllers(state, crv_id):
    """The controllers server crv_id lists, completed with the door fixture's members; None when
    the server refuses the call (the rule editor's fixture names it), or does not serve it."""
    art = action_rule.runtime(state)
    server = art["enum"].get("servers", {}).get(str(crv_id))
    if server is None:
        return None
    art["calls"].append({"method": "AxisAcsCtrler.Enum", "crvId": crv_id})
    refused = action_rule.refusal(art, server, "AxisAcsCtrler.Enum")
    if refused:
        return refused
    listed = copy.deepcopy(server.get("acsCtrlers", {"total": 0, "data": []}))
    details = state[KEY].get("controllers", {})
    for controller in listed.get("data", []):
        for name, value in details.get(str(controller.get("id")), {}).items():
            controller.setdefault(name, copy.deepcopy(value))
    return {"success": True, "data": listed}


def _rules_reply(state, rt, crv_id):
    server = _server(rt, crv_id)
    if server is not None:
        return {"success": True, "data": {"data": copy.deepcopy(server["rules"]), "total": len(server["rules"])}}
    art = action_rule.runtime(state)
    enum = art["enum"].get("servers", {}).get(str(crv_id))
    if enum is None:
        return None
    art["calls"].append({"method": "AxisAcsCtrler.EnumAccessRule", "crvId": crv_id})
    refused = action_rule.refusal(art, enum, "AxisAcsCtrler.EnumAccessRule")
    if refused:
        return refused
    return {"success": True, "data": copy.deepcopy(enum.get("acsRules", {"data": []}))}


def _saved(state, rt, crv_id, server, params):
    """Stores the one cardholder of "arrayJson"; the reply."""
    array = _decoded_array(params.get("arrayJson"))
    if array is None or len(array) != 1 or not isinstance(array[0], dict):
        return _fail(INVALID)
    sent = array[0]
    ident = wire.int_value(sent.get("id"))
    rec = next((r for r in server["cardholders"] if r["id"] == ident), None) if ident is not None else None
    if rec is None:
        return _fail(INVALID)
    for key in ("card_num", "card_raw"):
        value = sent.get(key)
        if isinstance(value, str) and value and any(
                r is not rec and r.get(key) == value for r in server["cardholders"]):
            return _fail(DUPLICATE_CARD)
    picture = _photo(sent.get("photo"))
    if picture is False:
        return _fail(INVALID)
    for key, old in list(rec.items()):
        if key in ("id", "blocked", "status", "photo_name", "photo_tmstmp", "photo_width", "photo_height"):
            continue
        value = sent.get(key)
        if value is not None and type(value) is type(old):
            rec[key] = value
    if sent.get("del_photo") is True:
        rec.update(photo_name="", photo_tmstmp=0, photo_width=0, photo_height=0)
    if picture is not None:
        _store_photo(state, rt, crv_id, rec, sent, picture)
    return _ok()


# A new cardholder's members and their defaults (the kinds a record holds).
_NEW_CARDHOLDER = {"first_name": "", "last_name": "", "description": "", "enable_valid_from": False,
                   "valid_from": 0, "enable_valid_until": False, "valid_until": 0, "employ_no": "",
                   "department": "", "title": "", "extension": "", "email": "", "pin": "", "facility_code": "",
                   "card_num": "", "card_raw": "", "enable_long_access_time": False}
CARDHOLDER_NAME_MAX = 30
CREDENTIAL_MAX = 32


def _photo(value):
    """The picture of a "photo" data URL; None for no photo, False for one that is not readable."""
    if not isinstance(value, str):
        return None
    head, _, body = value.partition(",")
    if not head.startswith("data:image/") or not head.endswith(";base64"):
        return False
    try:
        picture = base64.b64decode(body, validate=True)
    except ValueError:
        return False
    return picture if user_privilege.image_size(picture) is not None else False


def _added(state, rt, crv_id, server, params):
    """Stores the new cardholder of "arrayJson" (and its new rule); the reply."""
    array = _decoded_array(params.get("arrayJson"))
    if array is None or len(array) != 1 or not isinstance(array[0], dict):
        return _fail(INVALID)
    sent = array[0]
    rec = {}
    for key, default in _NEW_CARDHOLDER.items():
        value = sent.get(key)
        rec[key] = value if value is not None and type(value) is type(default) else default
    if not (rec["first_name"] or rec["last_name"]) or \
            any(len(rec[key]) > CARDHOLDER_NAME_MAX for key in ("first_name", "last_name")):
        return _fail(INVALID)
    credentials = ("pin", "facility_code", "card_num", "card_raw")
    if not any(rec[key] for key in credentials) or any(len(rec[key]) > CREDENTIAL_MAX for key in credentials):
        return _fail(INVALID)
    if any(rec[key] and not rec[key].isdigit() for key in ("pin", "facility_code", "card_num")) or \
            any(c not in "0123456789abcdef" for c in rec["card_raw"]):
        return _fail(INVALID)
    picture = _photo(sent.get("photo"))
    if picture is False:
        return _fail(INVALID)
    ids = sent.get("acsrule_ids")
    rule_obj = sent.get("acsrule_obj")
    new_rule = None
    if isinstance(ids, str) and rule_obj == {}:
        parts = [part for part in ids.split(",") if part]
        known = {r["id"]: r["name"] for r in server["rules"]}
        rule_ids = [wire.int_value(part) for part in parts]
        if any(ident not in known for ident in rule_ids):
            return _fail(INVALID)
    elif ids == [0] and isinstance(rule_obj, dict) and rule_obj:
        new_rule = {"description": "", "recurr_sch": {}, "incl_sch": {}, "excl_sch": {}}
        for key in ("name", "description", "door_ids") + RULE_SCHEDULES:
            if key in rule_obj:
                new_rule[key] = copy.deepcopy(rule_obj[key])
        refusal = _rule_refusal(state, crv_id, server, new_rule, None)
        if refusal:
            return refusal
        rule_ids = []
    else:
        return _fail(INVALID)
    rec["name"] = " ".join(part for part in (rec["first_name"], rec["last_name"]) if part)
    others = server["cardholders"]
    if any(r.get("name") == rec["name"] for r in others) or any(
            rec[key] and any(r.get(key) == rec[key] for r in others) for key in ("card_num", "card_raw")):
        return _fail(DUPLICATE_CARD)
    if new_rule is not None:
        _rule_dates(state, new_rule)
        new_rule["id"] = max((r["id"] for r in server["rules"]), default=0) + 1
        new_rule["acs_prf_token"] = f"prf-{new_rule['id']}"
        server["rules"].append(new_rule)
        rule_ids = [new_rule["id"]]
    names = {r["id"]: r["name"] for r in server["rules"]}
    rec["id"] = max((r["id"] for r in others), default=0) + 1
    rec["acsrule_ids"] = ",".join(str(ident) for ident in rule_ids)
    rec["acsrule_name_list"] = ", ".join(names[ident] for ident in rule_ids)
    rec.update(last_access=0, blocked=False, photo_name="", photo_tmstmp=0, photo_width=0, photo_height=0)
    if picture is not None:
        _store_photo(state, rt, crv_id, rec, sent, picture)
    others.append(rec)
    return _ok()


IMPORT_KEYS = ("first_name", "last_name", "pin", "card_num")


def _uploaded(part):
    """The reply to an uploaded CSV file: its rows, each cut to its first four cells."""
    if not isinstance(part, dict) or "data_base64" not in part:
        return _fail(INVALID)
    text = base64.b64decode(part["data_base64"]).decode("utf-8", errors="replace")
    if text.startswith("\ufeff"):
        text = text[1:]
    rows = [row[:4] for row in csv.reader(io.StringIO(text, newline=""))]
    return _ok({"cardHolderData": rows})


def _imported(records, rows):
    """Writes an import job's rows into the server's cardholders."""
    for row in rows:
        first, last, pin, card = (row[k] for k in IMPORT_KEYS)
        if not (first or last) or not (pin or card) or any(v and not v.isdigit() for v in (pin, card)):
            continue
        name = " ".join(part for part in (first, last) if part)
        same = [r for r in records if (card and r.get("card_num") == card) or (not card and r.get("name") == name)]
        if same:
            same[0].update(first_name=first, last_name=last, name=name, pin=pin, card_num=card)
            continue
        rec = copy.deepcopy(_NEW_CARDHOLDER)
        rec.update(first_name=first, last_name=last, name=name, pin=pin, card_num=card,
                   id=max((r["id"] for r in records), default=0) + 1, acsrule_ids="", acsrule_name_list="",
                   last_access=0, blocked=False, photo_name="", photo_tmstmp=0, photo_width=0, photo_height=0)
        records.append(rec)


# The record fields each batch-edit key copies.
BATCH_FIELDS = {"description": ("description",), "department": ("department",), "title": ("title",),
                "pinNumber": ("pin",), "validFrom": ("enable_valid_from", "valid_from"),
                "validTo": ("enable_valid_until", "valid_until"),
                "longAccessDuration": ("enable_long_access_time",),
                "accessRule": ("acsrule_ids", "acsrule_name_list")}


def _batch_job(records, params):
    """The copy a batch edit asks for ({target id: {field: value}}), or None when malformed."""
    src_id = wire.int_value(params.get("srcCardHolderId"))
    mask = params.get("attrConditionMask")
    ids = params.get("applyCardHolderIdList")
    if src_id is None or not isinstance(mask, str) or not isinstance(ids, str):
        return None
    source = next((r for r in records if r["id"] == src_id), None)
    keys = mask.split(",")
    targets = [wire.int_value(part) for part in ids.split(",")] if ids else []
    known = {r["id"] for r in records}
    if (source is None or not keys or any(k not in BATCH_FIELDS for k in keys) or not targets
            or any(t is None or t not in known or t == src_id for t in targets)):
        return None
    values = {field: copy.deepcopy(source.get(field)) for k in keys for field in BATCH_FIELDS[k]}
    return {t: values for t in targets}


def _store_photo(state, rt, crv_id, rec, sent, picture):
    name = f"cardholder{rec['id']}_{rt['next_photo']}.png"
    rt["next_photo"] += 1
    urt = user_privilege._runtime(state)
    if crv_id == 0:
        urt["uploaded"][name] = {"data": picture, "content_type": "image/png", "kept": True}
    rec.update(photo_name=name, photo_tmstmp=state[KEY]["now"] + rt["next_photo"],
               photo_width=wire.int_value(sent.get("photo_width")) or 0,
               photo_height=wire.int_value(sent.get("photo_height")) or 0)


def _sent_rule(value):
    if isinstance(value, str):
        try:
            value = json.loads(value)
        except ValueError:
            return None
    return value if isinstance(value, dict) else None


def _rule_refusal(state, crv_id, server, rule, own_id):
    """The reply refusing a rule as it would be stored, or None."""
    name = rule.get("name")
    description = rule.get("description", "")
    if not isinstance(name, str) or not name.strip() or len(name) > RULE_NAME_MAX:
        return _fail(INVALID)
    if not isinstance(description, str) or len(description) > RULE_DESCRIPTION_MAX:
        return _fail(INVALID)
    door_ids = rule.get("door_ids")
    parts = door_ids.split(",") if isinstance(door_ids, str) else []
    known = {door.get("id") for door in source_tree._doors(state, crv_id)}
    if not parts or not all(wire.int_value(part) in known for part in parts):
        return _fail(INVALID)
    if any(not isinstance(rule.get(key), dict) for key in RULE_SCHEDULES):
        return _fail(INVALID)
    if any(r["id"] != own_id and r.get("name") == name for r in server["rules"]):
        return {"success": False, "error": {"code": REFUSED, "errors": {"errinfo": dict(NAME_TAKEN)}}}
    return None


def _whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _rule_dates(state, rule):
    recurrence = rule["recurr_sch"]
    start = recurrence.get("start_time")
    until = recurrence.get("until_day")
    rule["start_date"] = start if recurrence.get("enable_start_time") is True and _whole(start) else 0
    rule["expired_date"] = until if recurrence.get("enable_end_time") is True and _whole(until) else 0
    now = state[KEY]["now"]
    if rule["expired_date"] and rule["expired_date"] + DAY <= now:
        rule["status"] = "expired"
    else:
        rule["status"] = "pending" if rule["start_date"] > now else "normal"


def _rule_saved(ctx, crv_id, server, params, adding):
    """Stores the rule of "data" (a new one when adding); the reply."""
    state = ctx.state
    if not _allowed(ctx, OPER_ADD_DELETE if adding else OPER_EDIT):
        return _fail(NO_RIGHT)
    sent = _sent_rule(params.get("data"))
    if sent is None:
        return _fail(INVALID)
    if adding:
        rule = {"description": "", "recurr_sch": {}, "incl_sch": {}, "excl_sch": {}}
        own_id = None
    else:
        own_id = wire.int_value(sent.get("id"))
        stored = next((r for r in server["rules"] if r["id"] == own_id), None) if own_id is not None else None
        if stored is None:
            return _fail(INVALID)
        rule = copy.deepcopy(stored)
    for key in ("name", "description", "door_ids") + RULE_SCHEDULES:
        if key in sent:
            rule[key] = copy.deepcopy(sent[key])
    refusal = _rule_refusal(state, crv_id, server, rule, own_id)
    if refusal:
        return refusal
    _rule_dates(state, rule)
    if not adding:
        stored.update(rule)
        return _ok()
    rule["id"] = max((r["id"] for r in server["rules"]), default=0) + 1
    rule["acs_prf_token"] = f"prf-{rule['id']}"
    server["rules"].append(rule)
    return _ok({"id": rule["id"]})


def _last_card(state, rt, crv_id, params):
    point = wire.int_value(params.get("idPtId"))
    ctrler = wire.int_value(params.get("ctrlerId"))
    listed = _controllers(state, crv_id)
    if listed is None or not listed.get("success"):
        return listed
    for controller in listed["data"].get("data", []):
        for idpoint in controller.get("idpoint", []) if controller.get("id") == ctrler else []:
            if idpoint.get("id") == point and idpoint.get("type") == 0:
                card = rt["last_card"]
                return _ok({"card_num": card.get("card_num", ""), "card_raw": card.get("card_raw", "")})
    return _fail(INVALID)


def _ok(data=None):
    return {"success": True, "data": data} if data is not None else {"success": True}


def _fail(code):
    return {"success": False, "error": {"code": code}}


def serve(ctx, crv_id, method, params, version):
    """The reply of server crv_id to one call, or None for a server without door access."""
    state = ctx.state
    rt = runtime(state)
    rt["calls"].append({"method": method, "crvId": crv_id,
                        "params": {k: v for k, v in params.items() if k not in ("api", "method", "version")}})
    if method == "Enum":
        if version not in (None, 1):
            return _fail(INVALID)
        return _controllers(state, crv_id)
    if method == "EnumAccessRule":
        failed = _failure(rt, method)
        return failed or _rules_reply(state, rt, crv_id)
    server = _server(rt, crv_id)
    if server is None:
        return None
    if version not in (None, 1):
        return _fail(INVALID)
    failed = _failure(rt, method)
    if failed:
        return failed
    records = server["cardholders"]
    if method == "CountByCategoryCardHolder":
        counts = {"-1": 0, "0": 0, "1": 0, "2": 0}
        for rec in records:
            if _matches(state, rec, params, False):
                counts["-1"] += 1
                counts[str(_status(state, rec))] += 1
        return _ok({"status": counts, "total": counts["-1"]})
    if method == "EnumCardHolder":
        chosen = _sorted([r for r in records if _matches(state, r, params, True)], params.get("sortInfo"))
        start = wire.int_value(params.get("start", 0))
        limit = wire.int_value(params.get("limit", 50))
        if start is None or limit is None or start < 0:
            return _fail(INVALID)
        page = chosen[start:] if limit <= 0 else chosen[start:start + limit]
        return _ok({"data": [_listed(state, r) for r in page], "total": len(chosen)})
    if method == "DelCardHolder":
        if not _allowed(ctx, OPER_ADD_DELETE):
            return _fail(NO_RIGHT)
        array = _decoded_array(params.get("arrayJson"))
        if array is None or not all(isinstance(e, dict) and wire.int_value(e.get("id")) is not None for e in array):
            return _fail(INVALID)
        ids = {e["id"] for e in array}
        server["cardholders"] = [r for r in records if r["id"] not in ids]
        return _ok()
    if method == "BlockCardHolder":
        if not _allowed(ctx, OPER_BLOCK):
            return _fail(NO_RIGHT)
        array = _decoded_array(params.get("arrayJson"))
        if array is None or not all(wire.int_value(e) is not None for e in array):
            return _fail(INVALID)
        ids = set(array)
        for rec in records:
            if rec["id"] in ids:
                rec["blocked"] = not rec.get("blocked", False)
        return _ok()
    if method == "SaveCardHolder":
        if not _allowed(ctx, OPER_EDIT):
            return _fail(NO_RIGHT)
        return _saved(state, rt, crv_id, server, params)
    if method == "AddCardHolder":
        if not _allowed(ctx, OPER_ADD_DELETE):
            return _fail(NO_RIGHT)
        return _added(state, rt, crv_id, server, params)
    if method == "RetrieveLastCard":
        return _last_card(state, rt, crv_id, params)
    if method == "DelAccessRule":
        if not _allowed(ctx, OPER_ADD_DELETE):
            return _fail(NO_RIGHT)
        ids = wire.int_list(params.get("ids"))
        if not ids:
            return _fail(INVALID)
        gone = {r["id"]: r["name"] for r in server["rules"] if r["id"] in ids}
        server["rules"] = [r for r in server["rules"] if r["id"] not in gone]
        for rec in records:
            kept = [part for part in str(rec.get("acsrule_ids", "")).split(",")
                    if part and wire.int_value(part) not in gone]
            rec["acsrule_ids"] = ",".join(kept)
            names = [n.strip() for n in str(rec.get("acsrule_name_list", "")).split(",") if n.strip()]
            rec["acsrule_name_list"] = ", ".join(n for n in names if n not in gone.values())
        return _ok()
    if method in ("SaveAccessRule", "AddAccessRule"):
        return _rule_saved(ctx, crv_id, server, params, method == "AddAccessRule")
    if method == "UploadCardHolder":
        if not _allowed(ctx, OPER_IMPORT):
            return _fail(NO_RIGHT)
        return _uploaded(params.get("cardHolderFile"))
    if method == "ImportCardHolder":
        if not _allowed(ctx, OPER_IMPORT):
            return _fail(NO_RIGHT)
        rows = _decoded_array(params.get("importCardHdrList"))
        if rows is None or not all(isinstance(r, dict) and all(isinstance(r.get(k), str) for k in IMPORT_KEYS)
                                   for r in rows):
            return _fail(INVALID)
        pid = rt["next_pid"]
        rt["next_pid"] += 1
        rt["jobs"][str(pid)] = {"progress": 0, "crvId": crv_id, "kind": "import", "mode": rt["job_mode"],
                                "polls": 0, "rows": [{k: r[k] for k in IMPORT_KEYS} for r in rows]}
        return _ok({"pid": pid})
    if method == "BatEditCardHolder":
        if not _allowed(ctx, OPER_EDIT):
            return _fail(NO_RIGHT)
        edits = _batch_job(records, params)
        if edits is None:
            return _fail(INVALID)
        pid = rt["next_pid"]
        rt["next_pid"] += 1
        rt["jobs"][str(pid)] = {"progress": 0, "crvId": crv_id, "kind": "batch", "mode": rt["job_mode"],
                                "polls": 0, "edits": edits}
        return _ok({"pid": pid})
    if method == "SyncAllCtrlerCardHolder":
        if not _allowed(ctx, OPER_IMPORT):
            return _fail(NO_RIGHT)
        pid = rt["next_pid"]
        rt["next_pid"] += 1
        rt["jobs"][str(pid)] = {"progress": 0, "crvId": crv_id, "kind": "retrieve", "mode": rt["job_mode"],
                                "polls": 0}
        return _ok({"pid": pid})
    if method in ("GetActProgress", "ActProgressDone"):
        pid = wire.int_value(params.get("pid"))
        job = rt["jobs"].get(str(pid)) if pid is not None else None
        if job is None or job["crvId"] != crv_id:
            return _fail(INVALID)
        if method == "ActProgressDone":
            del rt["jobs"][str(pid)]
            if job["kind"] == "retrieve":
                known = {r["id"] for r in records}
                records.extend(copy.deepcopy(r) for r in server.get("retrieved", []) if r["id"] not in known)
            elif job["kind"] == "import":
                _imported(records, job["rows"])
            elif job["kind"] == "batch":
                for rec in records:
                    rec.update(copy.deepcopy(job["edits"].get(rec["id"], {})))
            return _ok()
        job["polls"] += 1
        if job["mode"] == "failing":
            return _fail(REFUSED)
        if job["mode"] == "over" and job["polls"] > 1:
            job["progress"] = 130
        elif job["mode"] == "stuck":
            job["progress"] = min(40, job["progress"] + state[KEY]["job_step"])
        else:
            job["progress"] = min(100, job["progress"] + state[KEY]["job_step"])
        return _ok({"progress": job["progress"]})
    return None


def _host(method):
    async def handler(ctx):
        if method == "Enum":
            # The rule editor's hold on the controllers reaches this list too.
            await action_rule.held(action_rule.runtime(ctx.state), "AxisAcsCtrler.Enum")
        params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
        reply = serve(ctx, 0, method, params, ctx.version)
        return reply if reply is not None else ctx.fail(INVALID)
    return handler


for _method in METHODS:
    vsim.api(API, _method)(_host(_method))


def redirected(ctx, crv_id, call):
    """The calls of a recording server's door access, asked through the host's redirect."""
    if call.get("api") != API or call.get("method") not in METHODS:
        return None
    params = {k: action_rule.decoded(v) if k != "arrayJson" else v for k, v in call.items()
              if k not in ("api", "method", "version")}
    if call.get("method") == "UploadCardHolder":
        # The file travels beside the forwarded call, as a part of the request's own body.
        params["cardHolderFile"] = ctx.params.get("cardHolderFile")
    return serve(ctx, crv_id, call.get("method"), params, call.get("version"))


webapi_path.REC_SERVER_CTX_CALLS.append(redirected)


async def _ctl(request):
    state = request.app["vsim"].state
    rt = runtime(state)
    if request.method == "GET":
        return web.json_response({"success": True, "data": {
            "calls": rt["calls"],
            "cardholders": {crv: [{"id": r["id"], "name": r["name"], "blocked": r.get("blocked", False),
                                   "status": _status(state, r)} for r in server["cardholders"]]
                            for crv, server in rt["servers"].items()},
            "rules": {crv: [r["id"] for r in server["rules"]] for crv, server in rt["servers"].items()},
            "rule_records": {crv: server["rules"] for crv, server in rt["servers"].items()},
            "jobs": {pid: {"progress": j["progress"], "crvId": j["crvId"], "kind": j["kind"]}
                     for pid, j in rt["jobs"].items()}}})
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    crv = str(wire.int_value(body.get("crvId", 0)))
    if "fail" in body:
        try:
            rt["fail"].arm_named(body)
        except ControlError:
            return web.json_response({"success": False}, status=400)
    elif body.get("job") in ("normal", "over", "stuck", "failing"):
        rt["job_mode"] = body["job"]
    elif "job_step" in body:
        step = body["job_step"]
        if isinstance(step, bool) or not isinstance(step, int) or not 1 <= step <= 100:
            return web.json_response({"success": False}, status=400)
        state[KEY]["job_step"] = step
    elif wire.int_value(body.get("generate")) is not None and crv in rt["servers"]:
        now = state[KEY]["now"]
        rt["servers"][crv]["cardholders"] = [_made(n, now) for n in range(1, body["generate"] + 1)]
    elif isinstance(body.get("last_card"), dict):
        rt["last_card"] = {k: v for k, v in body["last_card"].items() if isinstance(v, str)}
    elif isinstance(body.get("rules"), list) and crv in rt["servers"]:
        rt["servers"][crv]["rules"] = copy.deepcopy(body["rules"])
    else:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "POST", "door_access", _ctl)
    vsim.add_control_route(app, "GET", "door_access", _ctl)
