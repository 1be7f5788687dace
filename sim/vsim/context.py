"""What a handler gets for one call: its parameters, the request's cookies and headers, the
shared state, and helpers to build replies."""

import gc
from typing import Optional

_MISSING = object()


def settle() -> None:
    """What the simulator holds now is kept out of the garbage collector's full passes (its
    records and kept texts: at 10,000 records each pass took 60-70 ms, paused in some reply). Called
    after a control and after a handler keeps what it made; garbage that loses its last reference
    is freed as ever."""
    gc.freeze()


class WrittenReply(dict):
    """A reply whose body text is written already (by a handler that keeps the parts of a large
    list serialised until they change): answered with that text as it stands, and read as any
    other reply by a call that wraps calls."""

    def __init__(self, reply: dict, text):
        """text: the body, or a list of texts the body is when joined (a large reply is made of
        the kept texts of its parts and joined once, when it is sent)."""
        super().__init__(reply)
        self.pieces = [text] if isinstance(text, str) else text
        self._body = None

    @property
    def text(self) -> str:
        if len(self.pieces) != 1:
            self.pieces = ["".join(self.pieces)]
        return self.pieces[0]

    def body(self) -> bytes:
        """The body as sent: the pieces joined and encoded once (a reply kept is sent again as
        it was)."""
        if self._body is None:
            self._body = "".join(self.pieces).encode("utf-8")
        return self._body


class Context:
    def __init__(self, sim, request, params: dict, api: Optional[str], method: Optional[str],
                 version: Optional[int]):
        self.sim = sim
        self.request = request
        self.params = params
        self.api = api
        self.method = method
        self.version = version

    # Request --------------------------------------------------------------------------------
    @property
    def state(self):
        return self.sim.state

    @property
    def cookies(self):
        return self.request.cookies

    @property
    def headers(self):
        return self.request.headers

    @property
    def query(self):
        return self.request.query

    @property
    def sid(self) -> Optional[str]:
        """The session id the request carries (cookie "id"), or None."""
        return self.request.cookies.get("id")

    @property
    def user(self) -> Optional[dict]:
        """The user record of the request's session, or None when it is not signed in (or
        leaves out the dual-authentication cookie its session was given)."""
        from vsim.handlers.dual_auth import COOKIE, required_cookie
        required = required_cookie(self.sim.state, self.sid)
        if required and self.request.cookies.get(COOKIE) != required:
            return None
        return self.sim.state.session_user(self.sid)

    def allows(self, oper: int) -> bool:
        """Whether the session's user may do operation oper: its "operations" flags (a "0" at
        index oper), else those of its class ("stores" "privileges")."""
        user = self.user or {}
        flags = user.get("operations", self.sim.state["stores"]["privileges"].get(str(user.get("userPriv")), ""))
        return oper < len(flags) and flags[oper] == "0"

    def param(self, name: str, default=None):
        return self.params.get(name, default)

    # Replies ----------------------------------------------------------------------------------
    @staticmethod
    def ok(data=_MISSING) -> dict:
        """A success reply; "data" is left out when no data is given."""
        reply = {"success": True}
        if data is not _MISSING:
            reply["data"] = data
        return reply

    @staticmethod
    def fail(code: int, **extra) -> dict:
        """A failure reply {"success": false, "error": {"code": code, ...extra}}."""
        error = {"code": code}
        error.update(extra)
        return {"success": False, "error": error}

    async def call(self, api: str, method: str, version: Optional[int], params: dict):
        """Runs another web-API handler with the same request (for calls that wrap calls) and
        returns its reply value."""
        return await self.sim.call_api(self.request, api, method, version, params)
