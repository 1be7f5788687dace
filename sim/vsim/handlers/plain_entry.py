"""The plain entry path "/webapi/entry.cgi" that calls with encrypted parameters built by the
client's parameter-encryption helper use (GET, api/method/version in the query, values as
plain text).

A call that carries the cipher-key parameter is checked: the block must decrypt with the
simulator's private key, carry the server-time token, and none of the names inside it may
also travel in clear; otherwise the call fails with code 120 and "detail" naming the fault.
The handler of the call (for example "SIM.Test" "Echo") then sees the clear parameters and
the decrypted block under "decrypted".
"""

from vsim.handlers import webapi_path


async def _plain_entry(request):
    from vsim import server

    sim = request.app[server.SIM_KEY]
    call = request[server.CALL_KEY]
    params = dict(call.params)
    for name in ("api", "method", "version"):
        params.pop(name, None)
    if webapi_path.CIPHER_KEY in params:
        block = webapi_path.decrypt_block(params[webapi_path.CIPHER_KEY])
        fault = None
        if block is None:
            fault = "block does not decrypt"
        elif webapi_path.CIPHER_TOKEN not in block:
            fault = "no server time in the block"
        else:
            clear = sorted(n for n in block if n != webapi_path.CIPHER_TOKEN and n in params)
            if clear:
                fault = "sent in clear: " + ",".join(clear)
        if fault is not None:
            return server.json_response({"success": False, "error": {"code": 120, "detail": fault}})
    return server._as_response(await sim.call_api(request, call.api, call.method, call.version, params))


def routes(app):
    app.router.add_route("*", "/webapi/entry.cgi", _plain_entry)
