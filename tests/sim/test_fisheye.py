"""The simulator's fisheye regions: the preloaded region listed, a new region saved with the
next id and listed after it, an edited one, deletes of several ids, the refusals of bad
parameters, and a switched failure."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.Fisheye"
QUAD = [{"type": 5, "posX": 250, "posY": 250, "zoom": 25}, {"type": 5, "posX": 750, "posY": 250, "zoom": 25},
        {"type": 5, "posX": 250, "posY": 750, "zoom": 25}, {"type": 5, "posX": 750, "posY": 750, "zoom": 25}]


class FisheyeRegionsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, **params):
        # As the client sends them: every value as JSON (so "regions" is a JSON text in a string).
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def names(self, cam_id=1):
        reply = await self.call("Load", camIdList=str(cam_id))
        self.assertTrue(reply["success"], reply)
        return [(r["id"], r["name"], r["type"]) for r in reply["data"]["feRegionList"]]

    async def test_save_list_edit_delete(self):
        self.assertEqual(await self.names(), [(1, "Quad", 4)])
        reply = await self.call("Save", id=0, name="Door", type=4, regions=json.dumps(QUAD), camId=1)
        self.assertEqual(reply["data"]["id"], 2)
        reply = await self.call("Save", id=0, name="Hall", type=0,
                                regions=json.dumps([{"type": 0, "posX": 500, "posY": 500, "zoom": 25}]), camId=1)
        self.assertEqual(reply["data"]["id"], 3)
        self.assertEqual(await self.names(), [(1, "Quad", 4), (2, "Door", 4), (3, "Hall", 0)])
        reply = await self.call("Save", id=2, name="Back door", type=1,
                                regions=json.dumps([{"type": 1, "posX": 500, "posY": 250}]), camId=1)
        self.assertEqual(reply["data"]["id"], 2)
        loaded = (await self.call("Load", camIdList="1"))["data"]["feRegionList"]
        self.assertEqual(loaded[1]["regions"], [{"type": 1, "posX": 500, "posY": 250, "zoom": 0}])
        self.assertTrue((await self.call("Delete", id="1,3,99", camId=1))["success"])
        self.assertEqual(await self.names(), [(2, "Back door", 1)])
        # Another camera has none of them.
        self.assertEqual(await self.names(7), [])
        calls = (await (await self.client.get("/__sim/fisheye/calls")).json())["data"]["calls"]
        self.assertEqual([c["method"] for c in calls].count("Save"), 3)
        self.assertEqual([c["params"]["id"] for c in calls if c["method"] == "Delete"], ["1,3,99"])

    async def test_refusals(self):
        cases = {
            "blank name": dict(id=0, name=" ", type=0, regions="[]", camId=1),
            "type out of range": dict(id=0, name="A", type=5, regions="[]", camId=1),
            "regions no JSON": dict(id=0, name="A", type=0, regions="[{", camId=1),
            "regions no array": dict(id=0, name="A", type=0, regions='{"type": 0}', camId=1),
            "sub-view of another type": dict(id=0, name="A", type=0, regions='[{"type": "x"}]', camId=1),
            "too many sub-views": dict(id=0, name="A", type=0, regions=json.dumps(QUAD * 5), camId=1),
            "another camera's region": dict(id=1, name="A", type=0, regions="[]", camId=7),
            "no camera": dict(id=0, name="A", type=0, regions="[]"),
        }
        for label, params in cases.items():
            with self.subTest(label):
                reply = await self.call("Save", **params)
                self.assertEqual(reply.get("error", {}).get("code"), 120, reply)
        self.assertEqual(await self.names(), [(1, "Quad", 4)])
        self.assertEqual((await self.call("Load", camIdList="1,x"))["error"]["code"], 120)

    async def test_switched_failure(self):
        resp = await self.client.post("/__sim/fisheye/switch", data=json.dumps({"fail": {"Load": 117}}))
        self.assertTrue((await resp.json())["success"])
        self.assertEqual((await self.call("Load", camIdList="1"))["error"]["code"], 117)
        self.assertEqual(await self.names(), [(1, "Quad", 4)])
