"""Server side of the client's session: the sign-in and sign-out CGI, the session check, the
keep-alive at the short entry path and the e-mail of an emergency one-time code.

Login (GET /webapi/auth.cgi, api "BORV.API.Auth", method "Login", version 6) undoes the
client's encryption: the member named by the encryption info's "cipherkey" holds
{"rsa", "aes"}; the RSA text is the pass phrase, the AES text (OpenSSL "Salted__" form,
AES-256-CBC, MD5 key derivation) the form data with "account", "passwd", an optional
"otp_code" and the server time under the "ciphertoken" name. Answers {sid, did} or:
    400 unknown account or wrong password    403 one-time code needed
    404 wrong one-time code                  407 server time missing or off by over 600 s
    401 an account the users app holds disabled or expired (user_privilege.py)
    other codes of 401-411: its "session" record's "auth_error" (data/seed_accounts.json)
An account with "otp" needs its code unless the request's "device_id" is one of its trusted
devices; "enable_device_token" = "yes" with a right code trusts a new device ("did").
Logout (method "Logout", version 6) drops the session named by the cookie "id".

Keep-alive: GET /webapi/entry.cgi (no underscores), "BORV.Vantory.Recording" "Keepalive"
version 5, needs a session (106 without). Error answers (102, 105, 107, 160) and stalls come
from scripts matching that call.

Test control (test mode only):
    GET /__sim/session       {"sessions": {sid: account}, "trusted": {account: [device ids]},
                              "mails": [account...]} (no session ids are logged anywhere else)
    POST /__sim/session/adopt {"sid", "user"}: the session exists (a server that kept its
                              sessions over a restart)
"""

import base64
import hashlib
import itertools
import time
from urllib.parse import parse_qsl

from aiohttp import web
from cryptography.hazmat.primitives import padding as sym_padding
from cryptography.hazmat.primitives.asymmetric import padding
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

import vsim
from vsim.handlers import user_privilege, webapi_path

KEY = "session"
_SIDS = itertools.count(1)
_DIDS = itertools.count(1)
MAX_CLOCK_SKEW_SEC = 600


def _data(state) -> dict:
    return state[KEY]


def _evp_bytes_to_key(passphrase: bytes, salt: bytes):
    derived = b""
    block = b""
    while len(derived) < 48:
        block = hashlib.md5(block + passphrase + salt).digest()
        derived += block
    return derived[:32], derived[32:48]


def _aes_decrypt(blob: bytes, passphrase: bytes):
    if len(blob) < 32 or blob[:8] != b"Salted__":
        return None
    key, iv = _evp_bytes_to_key(passphrase, blob[8:16])
    decryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).decryptor()
    try:
        padded = decryptor.update(blob[16:]) + decryptor.finalize()
        unpadder = sym_padding.PKCS7(128).unpadder()
        return unpadder.update(padded) + unpadder.finalize()
    except ValueError:
        return None


def decrypt_credentials(bundle):
    """The secret form members of a login bundle {"rsa", "aes"}, or None."""
    if not isinstance(bundle, dict):
        return None
    try:
        phrase = webapi_path._PRIVATE_KEY.decrypt(base64.b64decode(bundle.get("rsa", "")),
                                                 padding.PKCS1v15())
        plain = _aes_decrypt(base64.b64decode(bundle.get("aes", "")), phrase)
    except (ValueError, TypeError):
        return None
    if plain is None:
        return None
    return dict(parse_qsl(plain.decode("utf-8"), keep_blank_values=True))


def _fail(code):
    return {"success": False, "error": {"code": code}}


def _login(ctx):
    data = _data(ctx.state)
    secret = decrypt_credentials(ctx.param(webapi_path.CIPHER_KEY))
    if secret is None:
        return _fail(400)
    try:
        client_time = int(secret.get(webapi_path.CIPHER_TOKEN, ""))
    except ValueError:
        return _fail(407)
    if abs(client_time - time.time()) > MAX_CLOCK_SKEW_SEC:
        return _fail(407)
    account = secret.get("account", "")
    user = ctx.state.user(account)
    if user is None or user.get("password") != secret.get("passwd"):
        return _fail(400)
    status = user_privilege.account_status(ctx.state, account)
    if status is not None and status not in user_privilege.ENABLED:
        return _fail(401)
    extra = data["accounts"].get(account, {})
    if extra.get("auth_error"):
        return _fail(extra["auth_error"])
    device_id = ctx.param("device_id")
    did = ""
    if extra.get("otp"):
        trusted = data["trusted"].setdefault(account, [])
        code = secret.get("otp_code")
        if code is None:
            if not (isinstance(device_id, str) and device_id in trusted):
                return _fail(403)
        elif code != extra["otp"]:
            return _fail(404)
        elif ctx.param("enable_device_token") == "yes":
            did = "sim-did-%d" % next(_DIDS)
            trusted.append(did)
    sid = "sim-login-%d" % next(_SIDS)
    ctx.state.sessions[sid] = {"user": account}
    reply = {"sid": sid}
    if did:
        reply["did"] = did
    return {"success": True, "data": reply}


@vsim.route("GET", "/webapi/auth.cgi")
async def auth(ctx):
    if ctx.param("api") != "BORV.API.Auth" or ctx.param("version") != 6:
        return _fail(104)
    method = ctx.param("method")
    if method == "Login":
        return _login(ctx)
    if method == "Logout":
        ctx.state.sessions.pop(ctx.sid or "", None)
        return {"success": True}
    return _fail(103)


@vsim.api("BORV.Vantory.Recording", "Keepalive")
async def keepalive(ctx):
    return ctx.ok()


@vsim.api("BORV.Core.Desktop.Timeout", "check")
async def timeout_check(ctx):
    return ctx.ok()


@vsim.api("BORV.Core.OTP.Mail", "send", session=False)
async def otp_mail(ctx):
    account = ctx.param("account") or ctx.param("username")
    error = _data(ctx.state).get("mail_error")
    if error:
        return ctx.fail(400, errors={"err": error})
    _data(ctx.state)["mails"].append(account)
    return ctx.ok()


@vsim.route("GET", "/webapi/entry.cgi")
async def short_entry(ctx):
    """The entry path without underscores that the keep-alive uses."""
    return await ctx.call(ctx.param("api"), ctx.param("method"), ctx.param("version"),
                          dict(ctx.params))


async def _ctl_session(request):
    sim = request.app["vsim"]
    data = _data(sim.state)
    return web.json_response({"success": True, "data": {
        "sessions": {sid: s.get("user") for sid, s in sim.state.sessions.items()},
        "trusted": data["trusted"],
        "mails": data["mails"],
    }})


async def _ctl_adopt(request):
    """Takes a session id as a server that kept its sessions across a restart would."""
    sim = request.app["vsim"]
    body = await request.json()
    sid, user = str(body.get("sid", "")), str(body.get("user", ""))
    if not sid or sim.state.user(user) is None:
        return web.json_response({"success": False, "error": {"code": 101}})
    sim.state.sessions[sid] = {"user": user}
    return web.json_response({"success": True, "data": {}})


def routes(app):
    vsim.add_control_route(app, "GET", "session", _ctl_session)
    vsim.add_control_route(app, "POST", "session/adopt", _ctl_adopt)
