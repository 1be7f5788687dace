"""Scripted answers: the next N calls that match get a prepared reply instead of (or around)
the handler's.

A script is a JSON object:
    match:   {"api": ..., "method": ...} and/or {"path": ...}; every member given must equal the
             call's (api and method of a web-API call, path of any request); at least one.
    count:   how many matching calls it serves (default 1); it is dropped when used up.
    delay_ms:   wait this long before answering.
    hang:       true: never answer; the request ends when the client goes away or on reset.
    reply:      a JSON value sent as the body (application/json) in place of the handler's.
    body:       a raw text body in place of the handler's (for example a body that is no JSON);
    body_base64: the same as bytes.
    content_type: the content type of body/body_base64 (default text/plain).
    status:     the HTTP status of the answer (default 200, or the handler's).
    headers:    extra reply headers, an object or a list of [name, value] pairs (a list can carry
                several Set-Cookie headers).
Without reply/body/body_base64/hang the handler still answers, after the delay, with the status
and headers applied to its answer.
"""

import base64
import itertools
from typing import List, Optional

_ALLOWED = {"match", "count", "delay_ms", "hang", "reply", "body", "body_base64",
            "content_type", "status", "headers"}


class ScriptError(ValueError):
    pass


def _check(script) -> dict:
    if not isinstance(script, dict):
        raise ScriptError("a script is a JSON object")
    unknown = set(script) - _ALLOWED
    if unknown:
        raise ScriptError(f"unknown script members: {sorted(unknown)}")
    match = script.get("match")
    if not isinstance(match, dict) or not match or set(match) - {"api", "method", "path"}:
        raise ScriptError("match must name api, method and/or path")
    if not all(isinstance(v, str) for v in match.values()):
        raise ScriptError("match values are strings")
    count = script.get("count", 1)
    if not isinstance(count, int) or isinstance(count, bool) or count < 1:
        raise ScriptError("count must be an integer of at least 1")
    delay = script.get("delay_ms", 0)
    if not isinstance(delay, (int, float)) or isinstance(delay, bool) or delay < 0:
        raise ScriptError("delay_ms must be a number of at least 0")
    if "status" in script and (not isinstance(script["status"], int)
                               or not 100 <= script["status"] <= 599):
        raise ScriptError("status must be an HTTP status code")
    answers = [k for k in ("reply", "body", "body_base64") if k in script]
    if len(answers) > 1:
        raise ScriptError("give only one of reply, body and body_base64")
    if "body" in script and not isinstance(script["body"], str):
        raise ScriptError("body must be a string")
    if "body_base64" in script:
        try:
            base64.b64decode(script["body_base64"], validate=True)
        except (ValueError, TypeError) as e:
            raise ScriptError(f"body_base64: {e}") from e
    headers = script.get("headers", [])
    if isinstance(headers, dict):
        headers = [[k, v] for k, v in headers.items()]
    if not isinstance(headers, list) or not all(
            isinstance(h, list) and len(h) == 2 and all(isinstance(x, str) for x in h)
            for h in headers):
        raise ScriptError("headers must be an object of strings or a list of [name, value]")
    checked = dict(script)
    checked["count"] = count
    checked["delay_ms"] = delay
    checked["headers"] = headers
    return checked


class ScriptBook:
    def __init__(self):
        self._scripts: List[dict] = []
        self._ids = itertools.count(1)

    def add(self, scripts) -> List[int]:
        """Adds one script or a list of them (all checked first); returns their ids."""
        batch = scripts if isinstance(scripts, list) else [scripts]
        checked = [_check(s) for s in batch]
        ids = []
        for s in checked:
            s["id"] = next(self._ids)
            ids.append(s["id"])
            self._scripts.append(s)
        return ids

    def take(self, path: str, api: Optional[str], method: Optional[str]) -> Optional[dict]:
        """The first script (in the order added) that matches the call, used up by one."""
        call = {"path": path, "api": api, "method": method}
        for s in self._scripts:
            if all(call[k] == v for k, v in s["match"].items()):
                s["count"] -= 1
                if s["count"] == 0:
                    self._scripts.remove(s)
                return s
        return None

    def pending(self) -> List[dict]:
        return [dict(s) for s in self._scripts]

    def clear(self) -> None:
        self._scripts = []
