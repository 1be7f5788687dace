"""The record of every request the simulator received (test-control requests excepted)."""

import base64
import time
from typing import List, Optional


def _now_ms() -> float:
    return round(time.time() * 1000.0, 3)


class RequestLog:
    def __init__(self):
        self.entries: List[dict] = []
        self.in_flight = 0
        self._next_order = 1

    def begin(self, request, body: bytes) -> dict:
        """Records an arriving request; the entry is completed by finish()."""
        self.in_flight += 1
        entry = {
            "order": self._next_order,
            "received_ms": _now_ms(),
            "finished_ms": None,
            # Requests in flight when this one arrived, this one included.
            "concurrency": self.in_flight,
            "method": request.method,
            "path": request.path,
            "query_string": request.query_string,
            "query": {k: v for k, v in request.query.items()},
            "headers": [[k, v] for k, v in request.headers.items()],
            "cookies": dict(request.cookies),
            "body_base64": base64.b64encode(body).decode("ascii"),
            "body_size": len(body),
            "params": {},
            "api": None,
            "api_method": None,
            "version": None,
            "status": None,
            "scripted": False,
            "outcome": "pending",
            "error": None,
        }
        self._next_order += 1
        self.entries.append(entry)
        return entry

    def finish(self, entry: dict, status: Optional[int], outcome: str,
               error: Optional[str] = None) -> None:
        self.in_flight -= 1
        entry["finished_ms"] = _now_ms()
        entry["status"] = status
        entry["outcome"] = outcome
        if error is not None:
            entry["error"] = error

    def clear(self) -> None:
        """Empties the log; numbering starts again at 1. Requests still in flight stay counted."""
        self.entries = []
        self._next_order = 1
