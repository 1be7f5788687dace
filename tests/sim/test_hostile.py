"""The simulator's hostile switch (vsim/handlers/hostile.py): mutated reply data, oversized and
deep bodies, the calls of the sign-in left alone, garbage and large push frames, reset."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(os.path.dirname(__file__), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import vsim  # noqa: E402
from aiohttp import WSMsgType  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
ENTRY = "/webapi/" + "_" * 55 + "entry.cgi"


class HostileTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    def sign_in(self):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        return {"id": "sid-admin"}

    async def switch(self, **members):
        resp = await self.client.post("/__sim/hostile", data=json.dumps(members))
        self.assertEqual(resp.status, 200)

    async def counts(self):
        return (await (await self.client.get("/__sim/hostile")).json())["data"]

    async def call(self, api, method, version=1):
        resp = await self.client.post(f"{ENTRY}?api={api}&method={method}&version={version}",
                                      data={}, cookies=self.sign_in())
        return await resp.read()

    async def test_every_member_of_the_data_changes_type(self):
        plain = json.loads(await self.call("BORV.Vantory.Camera.Group", "Enum"))
        await self.switch(mutate=1.0, oversize_every=0, deep_every=0, seed=3)
        hostile = json.loads(await self.call("BORV.Vantory.Camera.Group", "Enum"))
        self.assertIs(hostile["success"], True)
        self.assertEqual(set(hostile["data"]), set(plain["data"]))
        for name, value in plain["data"].items():
            self.assertNotEqual(type(hostile["data"][name]), type(value), name)
        self.assertEqual((await self.counts())["mutated"], 1)

    async def test_sign_in_calls_are_spared(self):
        await self.switch(mutate=1.0, oversize_every=1, deep_every=1)
        plain = json.loads(await self.call("BORV.Vantory.Info", "GetInfo", 6))
        self.assertIsInstance(plain["data"]["uid"], int)
        self.assertEqual(plain["data"]["hostname"], "vantory-sim")

    async def test_oversized_and_deep_bodies(self):
        await self.switch(mutate=0.0, oversize_every=2, oversize_mb=2, deep_every=3, deep_levels=5000)
        first = await self.call("BORV.Vantory.Camera.Group", "Enum")
        self.assertLess(len(first), 100000)
        oversized = await self.call("BORV.Vantory.Camera.Group", "Enum")
        self.assertGreater(len(oversized), 2 * 1024 * 1024)
        self.assertEqual(json.loads(oversized)["data"][:3], [0, 0, 0])
        deep = await self.call("BORV.Vantory.Camera.Group", "Enum")
        self.assertTrue(deep.endswith(b"]" * 5000 + b"}}"))
        self.assertEqual({k: v for k, v in (await self.counts()).items() if k in ("oversized", "deep")},
                         {"oversized": 1, "deep": 1})

    async def test_push_frames_garbage_and_large(self):
        self.sign_in()
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": "id=sid-admin"})
        await self.switch(push_interval_ms=5, push_large_every=4, push_large_mb=1)
        kinds = []
        for _ in range(8):
            msg = await ws.receive(timeout=10)
            kinds.append((msg.type, len(msg.data)))
        await ws.close()
        self.assertIn(WSMsgType.BINARY, [k for k, _ in kinds])
        self.assertTrue(any(size > 1024 * 1024 for _, size in kinds))
        self.assertGreaterEqual((await self.counts())["push_large"], 1)

    async def test_reset_and_off_switch_it_off(self):
        await self.switch()
        self.assertTrue((await self.counts())["on"])
        await self.client.post("/__sim/reset")
        self.assertFalse((await self.counts())["on"])
        await self.switch()
        await self.switch(off=True)
        self.assertFalse((await self.counts())["on"])
        resp = await self.client.post("/__sim/hostile", data=json.dumps({"nonsense": 1}))
        self.assertEqual(resp.status, 400)


if __name__ == "__main__":
    unittest.main()
