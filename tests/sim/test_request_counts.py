"""Unit tests of the simulator's per-method count of answered and pending calls, which the
driven-client tests wait on after a step that loads a page."""

import asyncio
import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
INFO = "BORV.Vantory.Info.GetInfo"


class RequestCountsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def call(self, api, method, version=1):
        resp = await self.client.get(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}")
        await resp.read()
        return resp

    async def counts(self):
        resp = await self.client.get("/__sim/requests")
        self.assertEqual(resp.status, 200)
        return (await resp.json())["data"]

    async def test_answered_per_method_with_failures_and_held_calls(self):
        self.assertEqual(await self.counts(), {"answered": {}, "pending": {}})
        await self.call("BORV.Vantory.Info", "GetInfo")
        await self.call("BORV.Vantory.Info", "GetInfo")
        # A call the server refuses is answered too; one of no known method counts by its name.
        await self.call("BORV.Vantory.NoSuchApi", "Nothing")
        counts = await self.counts()
        self.assertEqual(counts["answered"][INFO], 2)
        self.assertEqual(counts["answered"]["BORV.Vantory.NoSuchApi.Nothing"], 1)
        self.assertEqual(counts["pending"], {})
        # A held call is pending until it is answered, and then counts once.
        script = {"match": {"api": "BORV.Vantory.Info", "method": "GetInfo"}, "delay_ms": 400}
        await self.client.post("/__sim/script", data=json.dumps(script))
        held = asyncio.ensure_future(self.call("BORV.Vantory.Info", "GetInfo"))
        for _ in range(100):
            if (await self.counts())["pending"].get(INFO):
                break
            await asyncio.sleep(0.01)
        counts = await self.counts()
        self.assertEqual((counts["answered"][INFO], counts["pending"][INFO]), (2, 1))
        await held
        counts = await self.counts()
        self.assertEqual((counts["answered"][INFO], counts["pending"]), (3, {}))
        # A reset starts the counts again; the control's own requests never count.
        await self.client.post("/__sim/reset")
        self.assertEqual(await self.counts(), {"answered": {}, "pending": {}})


if __name__ == "__main__":
    import unittest
    unittest.main()
