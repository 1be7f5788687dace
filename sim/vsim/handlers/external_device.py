"""External services the action rules reach: the test requests of an IFTTT action
("BORV.Vantory.ExternalDevice.IFTTT" "TestSendReq" v1: "event", "key", "value1".."value3") and
of an outgoing webhook action ("BORV.Vantory.ExternalDevice.Webhook" "TestSendReq" v1: "extUrl",
"userName", "password", "webhookReqMethod", "httpContentType", "httpBody"), and a new
incoming-webhook token ("BORV.Vantory.Webhook" "GenerateToken" v1 "crvId" -> {"token"}; the tokens
hold "+", "/" and "=", as the server's base64 tokens do), and the call another system makes on that
URL ("BORV.Vantory.Webhook" "Incoming" v1 "token", on the plain entry path, without sign-in): it
records the token as it arrived, fails with 120 for a token neither issued nor held by a rule's
webhook event, and runs the rules whose webhook event holds it (handlers/rule_engine.py).

An external device triggers its event n as the client's "Get Command" tells it:
"BORV.Vantory.ExternalEvent" "Trigger" v1 with "eventId" n (1 to 10), the optional "eventName"
and the "account" and "password" of a user of the server, on the plain entry path without
sign-in; a wrong account or password is 400, another event number 120; it runs the rules of
external event n (handlers/rule_engine.py) and is recorded.

"key" and "password" are taken only from the encrypted block; one that arrives in the clear is
refused (120) and recorded as such. A test request without its secret fails with 545 (IFTTT) or
547 (webhook).

Test control (test mode only):
    POST /__sim/externaldevice {"fail": "IFTTT"|"Webhook", "code": n, "count": k}   the next k
                    (default 1) test calls fail with n (544 no connection to the service, 545 key
                    refused, 547 test failed, the default); "code": 0 ends it
    GET  /__sim/externaldevice  {"calls": [{"kind", "params" (secrets left out), "encrypted":
                    [names], "clear": [secret names sent in the clear], "secretSeen": bool}],
                    "incoming": [tokens of the "Incoming" calls, in order], "triggered":
                    [{"eventId", "eventName", "account"} of the accepted "Trigger" calls]}
"""

import json

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers.webapi_path import CIPHER_KEY, CIPHER_TOKEN, decrypt_block

RT_KEY = "external_device_runtime"
INVALID = 120
SECRETS = {"IFTTT": "key", "Webhook": "password"}
MISSING_SECRET = {"IFTTT": 545, "Webhook": 547}


def _runtime(state):
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"fail": Failures(547, SECRETS), "calls": [], "tokens": 0, "issued": [], "incoming": [], "triggered": []}
        state[RT_KEY] = rt
    return rt


def _text(value):
    try:
        decoded = json.loads(value)
    except (TypeError, ValueError):
        return value
    return decoded if isinstance(decoded, (str, int, bool)) else value


def _test_send(kind):
    async def handler(ctx):
        rt = _runtime(ctx.state)
        secret = SECRETS[kind]
        block = {k: _text(v) for k, v in (decrypt_block(ctx.param(CIPHER_KEY)) or {}).items() if k != CIPHER_TOKEN}
        plain = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version", CIPHER_KEY)}
        value = block.get(secret)
        rt["calls"].append({"kind": kind, "params": {k: v for k, v in plain.items() if k != secret},
                            "encrypted": sorted(block), "clear": sorted(k for k in plain if k == secret),
                            "secretSeen": isinstance(value, str) and bool(value)})
        if ctx.version != 1 or secret in plain:
            return ctx.fail(INVALID)
        failed = rt["fail"].reply(kind)
        if failed:
            return failed
        if not isinstance(value, str) or not value:
            return ctx.fail(MISSING_SECRET[kind])
        return ctx.ok()
    return handler


vsim.api("BORV.Vantory.ExternalDevice.IFTTT", "TestSendReq")(_test_send("IFTTT"))
vsim.api("BORV.Vantory.ExternalDevice.Webhook", "TestSendReq")(_test_send("Webhook"))


@vsim.api("BORV.Vantory.Webhook", "GenerateToken")
async def generate_token(ctx):
    crv_id = ctx.param("crvId")
    if ctx.version != 1 or not isinstance(crv_id, int) or isinstance(crv_id, bool):
        return ctx.fail(INVALID)
    rt = _runtime(ctx.state)
    rt["tokens"] += 1
    token = "tok+%04d/%02d=a&b==" % (rt["tokens"], crv_id)
    rt["issued"].append(token)
    return ctx.ok({"token": token})


@vsim.api("BORV.Vantory.Webhook", "Incoming", session=False)
async def incoming(ctx):
    from vsim.handlers import rule_engine  # pylint: disable=import-outside-toplevel
    token = ctx.param("token")
    rt = _runtime(ctx.state)
    rt["incoming"].append(token if isinstance(token, str) else None)
    if ctx.version != 1 or not isinstance(token, str) or \
            (token not in rt["issued"] and token not in rule_engine.webhook_tokens(ctx.state)):
        return ctx.fail(INVALID)
    await rule_engine.fire(ctx.state, {"evtSrc": rule_engine.WEBHOOK_SOURCE, "token": token})
    return ctx.ok()


@vsim.api("BORV.Vantory.ExternalEvent", "Trigger", session=False)
async def trigger(ctx):
    from vsim.handlers import rule_engine  # pylint: disable=import-outside-toplevel
    account, password = ctx.param("account"), ctx.param("password")
    user = ctx.state.user(account) if isinstance(account, str) else None
    if user is None or not isinstance(password, str) or user.get("password") != password:
        return ctx.fail(400)
    event = ctx.param("eventId")
    if ctx.version != 1 or isinstance(event, bool) or not isinstance(event, int) or \
            event not in rule_engine.EVENTS[rule_engine.EXTERNAL]:
        return ctx.fail(INVALID)
    name = ctx.param("eventName")
    _runtime(ctx.state)["triggered"].append({"eventId": event, "eventName": name if isinstance(name, str) else "",
                                             "account": account})
    await rule_engine.fire(ctx.state, {"evtSrc": rule_engine.EXTERNAL, "evtId": event})
    return ctx.ok()


async def _ctl_set(request):
    try:
        body = json.loads(await request.text())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = _runtime(request.app["vsim"].state)
    try:
        rt["fail"].arm_named(dict(body, count=0) if body.get("code") == 0 else body)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    return web.json_response({"success": True})


async def _ctl_state(request):
    rt = _runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "incoming": rt["incoming"],
                                                        "triggered": rt["triggered"]}})


def routes(app):
    vsim.add_control_route(app, "POST", "externaldevice", _ctl_set)
    vsim.add_control_route(app, "GET", "externaldevice", _ctl_state)
