"""Server side of the client's request path: the central-management redirect call, the
encryption information with the private key that reads encrypted parameters, and an echo
call that shows a test what arrived (parameters, session cookies, token header, decrypted
block).

Every reply shape the client's parser must judge (failures with codes and details, a missing
"success", bodies that are no JSON, HTTP errors, the "x-request-error" header, Set-Cookie),
delays and hangs come from scripts (see scripts.py); the request log records body bytes,
cookies, headers, order and concurrency of every request.
"""

import base64
import time
from urllib.parse import parse_qsl

from cryptography.hazmat.primitives.asymmetric import padding, rsa

import vsim

# The names the server publishes for encrypted parameters.
CIPHER_KEY = "__cIpHeRtExT"
CIPHER_TOKEN = "client_time"

# Calls the fake recording servers answer themselves: functions (state, crvId, call) that
# return a reply, or None for calls they do not serve (the redirect then echoes).
REC_SERVER_CALLS = []

# One key per simulator process; 2048 bits like a real server.
_PRIVATE_KEY = rsa.generate_private_key(public_exponent=65537, key_size=2048)
_PUBLIC_HEX = format(_PRIVATE_KEY.public_key().public_numbers().n, "X")


def _session_view(ctx) -> dict:
    """What the request carried of the session: cookies and the token header."""
    return {
        "cookies": dict(ctx.cookies),
        "token": ctx.headers.get("X-BORV-TOKEN"),
    }


def decrypt_block(text):
    """The parameters inside an encrypted block (base64 RSA cipher text of a form-encoded
    block), or None when it does not decrypt."""
    if not isinstance(text, str):
        return None
    try:
        plain = _PRIVATE_KEY.decrypt(base64.b64decode(text), padding.PKCS1v15())
    except (ValueError, TypeError):
        return None
    return dict(parse_qsl(plain.decode("utf-8"), keep_blank_values=True))


def encryption_info() -> dict:
    return {
        "public_key": _PUBLIC_HEX,
        "cipherkey": CIPHER_KEY,
        "ciphertoken": CIPHER_TOKEN,
        "server_time": int(time.time()),
    }


@vsim.route("GET", "/webapi/encryption.cgi", session=False)
async def encryption(ctx):
    return {"success": True, "data": encryption_info()}


def _echo(ctx, params: dict) -> dict:
    data = {"params": params, "session": _session_view(ctx)}
    if CIPHER_KEY in params:
        data["decrypted"] = decrypt_block(params[CIPHER_KEY])
    return data


@vsim.api("SIM.Test", "Echo", session=False)
async def echo(ctx):
    """Answers with what arrived; the control call for wire-format tests."""
    params = {k: v for k, v in ctx.params.items() if k not in ("api", "method", "version")}
    return ctx.ok(_echo(ctx, params))


@vsim.api("BORV.Vantory.CMS", "Redirect", session=False)
async def redirect(ctx):
    """The host forwards "webAPI" to the recording server "crvId". The fake recording server
    records the call and answers with what it received."""
    crv_id = ctx.param("crvId")
    call = ctx.param("webAPI")
    if not isinstance(crv_id, int) or isinstance(crv_id, bool) or not isinstance(call, dict):
        return ctx.fail(120)
    received = ctx.state.get("redirected")
    if received is None:
        received = []
        ctx.state["redirected"] = received
    received.append({"crvId": crv_id, "call": call})
    for serve in REC_SERVER_CALLS:
        reply = serve(ctx.state, crv_id, call)
        if reply is not None:
            return reply
    extra = {k: v for k, v in ctx.params.items()
             if k not in ("api", "method", "version", "crvId", "webAPI")}
    data = {
        "crvId": crv_id,
        "api": call.get("api"),
        "method": call.get("method"),
        "version": call.get("version"),
        "call": call,
        "extra": extra,
        "session": _session_view(ctx),
    }
    if CIPHER_KEY in extra:
        data["decrypted"] = decrypt_block(extra[CIPHER_KEY])
    return ctx.ok(data)
