"""Failures a test switches on: the next n calls of a method (or every call until the failure is
ended) answer a web-API error code instead of the handler's own answer (or, for the few raw
routes that offer it, an HTTP status the handler answers with).

Every handler that offers such a test control keeps a Failures (in its runtime state, so that a
reset drops it), reads its control's JSON with one of the readers below and asks take() or
reply() at the top of each method it lets fail:

    rt["fail"] = Failures(code=117)                 # the handler's default code
    rt["fail"].arm_named(body)                      # {"fail": "<method>", "code": n, "count": k}
    failed = rt["fail"].reply("List")               # {"success": false, "error": {"code": n}}
    if failed:
        return failed

The control forms the handlers take (a member absent takes its default: the handler's code, a
count of 1):
    arm_named    {"fail": "<method>", "code": n, "count": k}    (the key may be another, "method")
    arm_nested   {"fail": {"method": m, "code": n, "count": k}}
    arm_counts   {"fail": {"<method>": k, ...}}, the codes one for all or {"<method>": n, ...}
    arm_codes    {"fail": {"<method>": n, ...}}                  the next call of each, null ends it
    arm_count    {"fail": k}, arm_code {"fail": n}               a control of one method
A count of 0 ends a method's failure; a count of None (the standing switches, "until null")
fails every call until it is ended. A malformed control raises ControlError, which the handler
answers with HTTP 400.
"""

from typing import Dict, Iterable, List, Optional

DEFAULT_CODE = 117


class ControlError(ValueError):
    """A failure control whose JSON has the wrong form."""


def _whole(value) -> bool:
    return isinstance(value, int) and not isinstance(value, bool)


class Failures:
    def __init__(self, code: int = DEFAULT_CODE, methods: Optional[Iterable[str]] = None):
        # The code of a control that names none, and the methods a control may name (None: any).
        self.code = code
        self.methods = frozenset(methods) if methods is not None else None
        self._armed: Dict[str, List] = {}

    # Switching ---------------------------------------------------------------------------------
    def arm(self, method: str, code: Optional[int] = None, count: Optional[int] = 1,
            error: Optional[dict] = None) -> None:
        """The next count calls of method fail with code (the default code when None); count
        None: every call until end(); count 0 or less ends the method's failure. error: more
        members of the reply's "error" (the server's own words, say)."""
        if count is not None and count <= 0:
            self._armed.pop(method, None)
            return
        self._armed[method] = [self.code if code is None else code, count, dict(error or {})]

    def end(self, method: Optional[str] = None) -> None:
        """Ends the failure of method (None: of every method)."""
        if method is None:
            self._armed.clear()
        else:
            self._armed.pop(method, None)

    # Answering ---------------------------------------------------------------------------------
    def take(self, method: str) -> Optional[int]:
        """The error code this call of method answers (one call used up), or None when it does
        not fail."""
        armed = self._armed.get(method)
        if armed is None:
            return None
        code, count, _ = armed
        if count is not None:
            if count <= 1:
                del self._armed[method]
            else:
                armed[1] = count - 1
        return code

    def reply(self, method: str) -> Optional[dict]:
        """The failed web-API reply of this call of method (take()), or None."""
        armed = self._armed.get(method)
        code = self.take(method)
        if code is None:
            return None
        error = {"code": code}
        error.update(armed[2])
        return {"success": False, "error": error}

    # Reading back ------------------------------------------------------------------------------
    def left(self, method: str) -> Optional[int]:
        """The calls of method still to fail: 0 none, None every one until ended."""
        armed = self._armed.get(method)
        return 0 if armed is None else armed[1]

    def code_of(self, method: str) -> Optional[int]:
        """The code the next call of method fails with, without using it up; None: it does not."""
        armed = self._armed.get(method)
        return None if armed is None else armed[0]

    def snapshot(self) -> dict:
        """{method: {"code", "count"}} of every failure switched on (count None: standing)."""
        return {m: {"code": code, "count": count} for m, (code, count, _) in self._armed.items()}

    # The controls' forms -----------------------------------------------------------------------
    def _method(self, method) -> str:
        if not isinstance(method, str) or (self.methods is not None and method not in self.methods):
            raise ControlError(f"no such method to fail: {method!r}")
        return method

    @staticmethod
    def _code(value, default):
        if value is None:
            return default
        if not _whole(value):
            raise ControlError("the code is an integer")
        return value

    @staticmethod
    def _ends(value, off) -> bool:
        """Whether a control's code is one of the values that end a failure (None, 0)."""
        return (value is None and None in off) or (_whole(value) and value == 0 and 0 in off)

    @staticmethod
    def _count(value, default=1):
        if value is None:
            return default
        if not _whole(value) or value < 0:
            raise ControlError("the count is a whole number of at least 0")
        return value

    def arm_named(self, body: dict, key: str = "fail", count: Optional[int] = 1, required: bool = False,
                  error: Optional[dict] = None) -> bool:
        """{key: "<method>", "code": n, "count": k}; False when the body has no key (an error when
        required). count is the default count (None: a standing failure unless the control
        gives one); error as in arm()."""
        if not isinstance(body, dict) or key not in body:
            if required:
                raise ControlError(f'"{key}" names the method to fail')
            return False
        method = self._method(body[key])
        self.arm(method, self._code(body.get("code"), self.code), self._count(body.get("count"), count), error)
        return True

    def arm_nested(self, body: dict, key: str = "fail", required: bool = False, method: Optional[str] = None) -> bool:
        """{key: {"method": m, "code": n, "count": k}}; False when the body has no key (an error
        when required). With method the control is that method's own: {key: {"code", "count"}}."""
        if not isinstance(body, dict) or key not in body:
            if required:
                raise ControlError(f'"{key}" names the method to fail')
            return False
        spec = body[key]
        if not isinstance(spec, dict):
            raise ControlError(f'"{key}" is an object with "method"')
        method = self._method(spec.get("method") if method is None else method)
        self.arm(method, self._code(spec.get("code"), self.code), self._count(spec.get("count")))
        return True

    def arm_count(self, body: dict, method: str, key: str = "fail") -> bool:
        """{key: k}: the next k calls of method fail with the default code (a control of one
        method); False when the body has no key."""
        if not isinstance(body, dict) or key not in body:
            return False
        if not _whole(body[key]) or body[key] < 0:
            raise ControlError(f'"{key}" is a count of at least 0')
        self.arm(self._method(method), None, body[key])
        return True

    def arm_code(self, body: dict, method: str, key: str = "fail", count: Optional[int] = 1,
                 off: tuple = (None,)) -> bool:
        """{key: n}: the next call of method (count calls; None every call until ended) fails
        with n, a value of off (null; some controls take 0 too) ends its failure (a control of
        one method); False when the body has no key."""
        if not isinstance(body, dict) or key not in body:
            return False
        if self._ends(body[key], off):
            self.end(self._method(method))
        else:
            self.arm(self._method(method), self._code(body[key], None), count)
        return True

    def arm_counts(self, counts, codes=None) -> None:
        """{"<method>": k, ...}: the next k calls of each fail with its code (codes: one for all,
        or {"<method>": n}; the default code otherwise). All are checked before any is armed."""
        if not isinstance(counts, dict):
            raise ControlError("the failures are an object of counts by method")
        if codes is not None and not _whole(codes) and not isinstance(codes, dict):
            raise ControlError("the code is an integer or an object of codes by method")
        checked = []
        for method, count in counts.items():
            code = codes.get(method) if isinstance(codes, dict) else codes
            if not _whole(count) or count < 0:
                raise ControlError("a count is a whole number of at least 0")
            checked.append((self._method(method), self._code(code, self.code), count))
        for method, code, count in checked:
            self.arm(method, code, count)

    def arm_codes(self, codes, count: Optional[int] = 1, off: tuple = (None,)) -> None:
        """{"<method>": n, ...}: the next call of each (count calls; None every call until
        ended) fails with n; a value of off (null; some controls take 0 too) ends the method's
        failure. All are checked first."""
        if not isinstance(codes, dict):
            raise ControlError("the failures are an object of codes by method")
        checked = [(self._method(m), None if self._ends(c, off) else self._code(c, None)) for m, c in codes.items()]
        for method, code in checked:
            if code is None:
                self.end(method)
            else:
                self.arm(method, code, count)
