"""Handler tables filled by decorators in the handler modules.

A web-API handler is registered under its (api, method) pair:

    @vsim.api("BORV.Vantory.Info", "GetInfo")
    async def get_info(ctx):
        return ctx.ok({...})

A raw route (any other path of the server) is registered under its HTTP method and path:

    @vsim.route("GET", "/webman/pingpong.cgi", session=False)
    async def pingpong(ctx):
        return {...}

Both kinds get a Context (see context.py) and return a reply: a JSON-able value (sent as
application/json) or an aiohttp web.StreamResponse for anything else.
"""

from dataclasses import dataclass
from typing import Awaitable, Callable, Dict, Tuple

Handler = Callable[..., Awaitable[object]]


@dataclass(frozen=True)
class Registration:
    func: Handler
    session: bool  # the call needs a signed-in session ("id" cookie known to the state)
    module: str
    # The call changes nothing that a call answers (the failures it takes are its own): a reply
    # kept until the state changes stays kept across it (State.changes).
    reads_only: bool = False


# (api, method) -> Registration
API_HANDLERS: Dict[Tuple[str, str], Registration] = {}
# (HTTP method, path) -> Registration
ROUTE_HANDLERS: Dict[Tuple[str, str], Registration] = {}
# (api, method) pairs whose handler reads the request body itself, as it arrives (endless
# uploads); the middleware neither reads nor logs their body.
STREAMED_BODY = set()


class DuplicateHandler(Exception):
    pass


def api(api_name: str, method: str, *, session: bool = True, streamed_body: bool = False,
        reads_only: bool = False):
    """Registers a coroutine as the handler of one web-API (api, method) pair.

    streamed_body: the api and method come in the query, and the handler reads the body from
    ctx.request.content itself (an upload that does not end).
    reads_only: the handler changes nothing that any call answers (it may take its own failures
    and note what it was asked for the test controls); every other call counts as a change."""

    def wrap(func: Handler) -> Handler:
        key = (api_name, method)
        if key in API_HANDLERS:
            raise DuplicateHandler(
                f"{api_name}.{method} is registered twice "
                f"({API_HANDLERS[key].module} and {func.__module__})")
        API_HANDLERS[key] = Registration(func, session, func.__module__, reads_only)
        if streamed_body:
            STREAMED_BODY.add(key)
        return func

    return wrap


def route(http_method: str, path: str, *, session: bool = False):
    """Registers a coroutine as the handler of a raw path (for example an other .cgi)."""

    def wrap(func: Handler) -> Handler:
        key = (http_method.upper(), path)
        if key in ROUTE_HANDLERS:
            raise DuplicateHandler(
                f"{http_method} {path} is registered twice "
                f"({ROUTE_HANDLERS[key].module} and {func.__module__})")
        ROUTE_HANDLERS[key] = Registration(func, session, func.__module__)
        return func

    return wrap
