"""Activations a server ends on its own clock: a device it is activating or configuring (an I/O
module, a decoder device) stays so until the server's present (stores.server_now, which the
clock control can hold and move) passes the activation's end; then the device is active, or the
activation failed. A family keeps one Activations in its runtime state (so that a reset drops
it) and ends what is due whenever it answers, and a watcher ends it while nobody asks, so that
the family can push the change as a server does."""

import asyncio
from typing import Awaitable, Callable, Dict, Hashable, List, Tuple

# How often the watcher looks at the server's present while an activation runs (seconds).
WATCH_SEC = 0.5


class Activations:
    def __init__(self):
        self.pending: Dict[Hashable, Tuple[int, object]] = {}  # key -> (its end, what it becomes)
        self._watcher = None

    def start(self, key, ends_at: int, then) -> None:
        self.pending[key] = (ends_at, then)

    def drop(self, key) -> None:
        self.pending.pop(key, None)

    def running(self, key) -> bool:
        return key in self.pending

    def due(self, now: int) -> List[Tuple[Hashable, object]]:
        """(key, what it becomes) of every activation whose end the present reached, ended."""
        ended = [(key, then) for key, (ends_at, then) in self.pending.items() if ends_at <= now]
        for key, _ in ended:
            del self.pending[key]
        return ended

    def watch(self, check: Callable[["Activations"], Awaitable[None]]) -> None:
        """Calls check(self) every WATCH_SEC while an activation runs (check ends the due ones
        and pushes them); nothing outside a running event loop."""
        if not self.pending or (self._watcher is not None and not self._watcher.done()):
            return
        try:
            loop = asyncio.get_running_loop()
        except RuntimeError:
            return
        self._watcher = loop.create_task(self._watch(check))

    async def _watch(self, check) -> None:
        while self.pending:
            await asyncio.sleep(WATCH_SEC)
            await check(self)
