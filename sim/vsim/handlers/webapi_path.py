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
import math
import os
import stat
import tempfile
import time
from urllib.parse import parse_qsl

from cryptography.hazmat.primitives import serialization
from cryptography.hazmat.primitives.asymmetric import padding, rsa

import vsim
from vsim.handlers import object_access

# The names the server publishes for encrypted parameters.
CIPHER_KEY = "__cIpHeRtExT"
CIPHER_TOKEN = "client_time"

# Calls the fake recording servers answer themselves: functions (state, crvId, call) that
# return a reply, or None for calls they do not serve (the redirect then echoes).
REC_SERVER_CALLS = []

# Calls the fake recording servers answer that need the host's whole request (parameters sent
# beside the forwarded call, such as the encrypted block): functions (ctx, crvId, call) that
# return a reply, or None for calls they do not serve.
REC_SERVER_CTX_CALLS = []

# Calls the fake recording servers answer after a wait of their own: coroutines (state, crvId,
# call) that return a reply, or None for calls they do not serve; asked before the others.
REC_SERVER_ASYNC_CALLS = []

# Streams the fake recording servers send through the host ("isMFStream" true): coroutines
# (ctx, crvId, call) that return a response, or None for calls they do not serve.
REC_SERVER_STREAMS = []

# 4096 bits like a real server (the sign-in encrypts a 501-character pass phrase, the most
# PKCS #1 v1.5 carries under a 4096-bit key).
KEY_BITS = 4096


def key_cache_path() -> str:
    """The key file of this user in the temporary folder."""
    return os.path.join(tempfile.gettempdir(), f"vantory-sim-rsa{KEY_BITS}-{os.getuid()}.pem")


def _read_cached_key(path):
    """The cached key, or None when the file is missing, not a private regular file of this
    user (another user could have placed it) or not a key of KEY_BITS bits."""
    try:
        fd = os.open(path, os.O_RDONLY | os.O_NOFOLLOW)
    except OSError:
        return None
    with os.fdopen(fd, "rb") as f:
        info = os.fstat(f.fileno())
        if (not stat.S_ISREG(info.st_mode) or info.st_uid != os.getuid()
                or info.st_mode & (stat.S_IRWXG | stat.S_IRWXO)):
            return None
        try:
            key = _load_own_key(f.read())
        except (ValueError, TypeError):
            return None
    if not isinstance(key, rsa.RSAPrivateKey) or key.key_size != KEY_BITS:
        return None
    # The check OpenSSL would have made, in the part that matters here: the factors make the
    # modulus, the exponents invert each other modulo lcm(p - 1, q - 1), and the values the
    # private operations use (d mod p - 1, d mod q - 1, q's inverse mod p) follow from them; a
    # damaged file is made anew. Products and remainders: a trial power with d took a quarter
    # of a second of every start.
    numbers = key.private_numbers()
    pub = numbers.public_numbers
    p, q, d = numbers.p, numbers.q, numbers.d
    if p < 3 or q < 3 or p * q != pub.n:
        return None
    lcm = (p - 1) * (q - 1) // math.gcd(p - 1, q - 1)
    if (pub.e * d) % lcm != 1 or numbers.dmp1 != d % (p - 1) or numbers.dmq1 != d % (q - 1) \
            or (numbers.iqmp * q) % p != 1:
        return None
    return key


def _load_own_key(pem):
    """The key of a file this user made (see _read_cached_key), read without OpenSSL's check
    of the key: that check tests both factors for primality, 0.56 s of CPU of the 1.4 s a
    simulator took to start, and every test program starts one or more. Newer cryptography
    takes a flag; the Debian 12 one (38) has the same switch on its OpenSSL backend."""
    try:
        return serialization.load_pem_private_key(pem, password=None, unsafe_skip_rsa_key_validation=True)
    except TypeError:
        pass
    try:
        from cryptography.hazmat.backends.openssl.backend import backend
    except ImportError:
        backend = None
    if backend is None or not hasattr(backend, "_rsa_skip_check_key"):
        return serialization.load_pem_private_key(pem, password=None)
    backend._rsa_skip_check_key = True
    try:
        return serialization.load_pem_private_key(pem, password=None)
    finally:
        backend._rsa_skip_check_key = False


def load_or_make_key(path=None):
    """The simulator's private key. Making a 4096-bit key takes up to a second or more, and
    every test program starts its own simulator: the key is made once per machine and user,
    kept (0600) in the temporary folder and read back by later starts. Simulators that start
    together may each make one; the last one written stays, each keeps its own."""
    path = path or key_cache_path()
    key = _read_cached_key(path)
    if key is not None:
        return key
    key = rsa.generate_private_key(public_exponent=65537, key_size=KEY_BITS)
    pem = key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                            serialization.NoEncryption())
    staging = f"{path}.{os.getpid()}.tmp"
    try:
        fd = os.open(staging, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
        with os.fdopen(fd, "wb") as f:
            f.write(pem)
        os.replace(staging, path)
    except OSError:
        try:
            os.unlink(staging)
        except OSError:
            pass
    return key


_PRIVATE_KEY = load_or_make_key()
_PUBLIC_HEX = format(_PRIVATE_KEY.public_key().public_numbers().n, "X")


def _session_view(ctx) -> dict:
    """What the request carried of the session: cookies and the token header."""
    return {
        "cookies": dict(ctx.cookies),
        "token": ctx.headers.get("X-BORV-TOKEN"),
    }


_MAX_PIECES = 64


def decrypt_block(text):
    """The parameters inside an encrypted block (base64 RSA cipher text of a form-encoded
    block; a block longer than one RSA block holds comes in pieces joined by ",", whose plain
    texts joined are the block), or None when it does not decrypt."""
    if not isinstance(text, str):
        return None
    pieces = text.split(",")
    if len(pieces) > _MAX_PIECES:
        return None
    plain = b""
    try:
        for piece in pieces:
            plain += _PRIVATE_KEY.decrypt(base64.b64decode(piece), padding.PKCS1v15())
        return dict(parse_qsl(plain.decode("utf-8"), keep_blank_values=True))
    except (ValueError, TypeError):
        return None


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
    # An account reaches only the recording servers its profile grants.
    if not object_access.server_granted(ctx.user, crv_id):
        return ctx.fail(105)
    received = ctx.state.get("redirected")
    if received is None:
        received = []
        ctx.state["redirected"] = received
    received.append({"crvId": crv_id, "call": call})
    if ctx.param("isMFStream") is True:
        for serve in REC_SERVER_STREAMS:
            response = await serve(ctx, crv_id, call)
            if response is not None:
                return response
    for serve in REC_SERVER_ASYNC_CALLS:
        reply = await serve(ctx.state, crv_id, call)
        if reply is not None:
            return reply
    for serve in REC_SERVER_CTX_CALLS:
        reply = serve(ctx, crv_id, call)
        if reply is not None:
            return reply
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
