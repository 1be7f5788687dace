"""The maker's OAuth service for Gmail senders, as the client's sign-in window sees it: a sign-in
start page and a redirect page whose script defines "data" (the account's addresses and the
tokens), served on both of the simulator's ports (the client takes the result only over HTTPS).
The consent with the provider and the exchange of the code for tokens are the service's: canned.

    GET /gmail_notification/login.php?version=2[&variant=V][&hold=1]
        the start page; it goes on to the redirect page at once, or with hold=1 only when its
        "Allow" button is pressed (for a look at the window)
    GET /gmail_notification/redirect.php?variant=V
        the redirect page; variant "ok" (default) a full result with two addresses,
        "noaddress" an empty address list, "notoken" no access token, "norefresh" an empty
        refresh token, "nodata" no "data" at all, "hostile" a "data" that is no object
    GET /gmail_notification/elsewhere.php?next=<redirect address>
        a page that only carries the redirect address in its query, with a full "data" that the
        client must not read (the start page's variant "query" leads there)
"""

import html
import json

from aiohttp import web

PREFIX = "/gmail_notification/"

RESULTS = {
    "ok": {"info": {"emails": [{"value": "sender@gmail.example"}, {"value": "other@gmail.example"}]},
           "resp": {"access_token": "sim-access-token", "expires_in": "3600",
                    "refresh_token": "sim-refresh-token"}},
    "noaddress": {"info": {"emails": []},
                  "resp": {"access_token": "sim-access-token", "expires_in": "3600",
                           "refresh_token": "sim-refresh-token"}},
    "notoken": {"info": {"emails": [{"value": "sender@gmail.example"}]},
                "resp": {"expires_in": "3600", "refresh_token": "sim-refresh-token"}},
    "norefresh": {"info": {"emails": [{"value": "sender@gmail.example"}]},
                  "resp": {"access_token": "sim-access-token", "expires_in": "3600",
                           "refresh_token": ""}},
    "hostile": ["not", "an", "object"],
}


def _page(title, body, script=""):
    return web.Response(content_type="text/html", text=(
        "<!DOCTYPE html><html><head><meta charset='utf-8'><title>" + html.escape(title) +
        "</title><style>body{font-family:sans-serif;margin:32px;color:#222}"
        "button{font-size:16px;padding:8px 24px}</style>"
        + (("<script>" + script + "</script>") if script else "") +
        "</head><body>" + body + "</body></html>"))


async def _login(request):
    variant = request.query.get("variant", "ok")
    if variant == "query":
        target = "elsewhere.php?next=" + str(request.url.with_path(PREFIX + "redirect.php").with_query(""))
    else:
        target = "redirect.php?variant=" + variant
    target_js = json.dumps(target)
    go = "location.replace(" + target_js + ")"
    body = ("<h2>Sign in with Google</h2><p>Vantory notification sender wants to send mail "
            "as your Gmail account.</p><button id='allow' onclick='" + html.escape(go) +
            "'>Allow</button>")
    if request.query.get("hold") == "1":
        return _page("Sign in", body)
    return _page("Sign in", body, "window.addEventListener('load',function(){" + go + "});")


async def _redirect(request):
    variant = request.query.get("variant", "ok")
    if variant == "nodata" or variant not in RESULTS:
        return _page("Signed in", "<p>Signed in.</p>")
    # The value is JSON written into a script: "<" escaped so that no text ends the script.
    data = json.dumps(RESULTS[variant]).replace("<", "\\u003c")
    return _page("Signed in", "<p>Signed in.</p>", "var data = " + data + ";")


async def _elsewhere(request):
    data = json.dumps(RESULTS["ok"]).replace("<", "\\u003c")
    return _page("Elsewhere", "<p>Not the redirect page.</p>", "var data = " + data + ";")


def routes(app):
    app.router.add_get(PREFIX + "login.php", _login)
    app.router.add_get(PREFIX + "redirect.php", _redirect)
    app.router.add_get(PREFIX + "elsewhere.php", _elsewhere)
