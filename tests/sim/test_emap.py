"""The simulator's e-map "Load" as the map cell and the viewer read it: complete records (the
item count beside the items, every item with its stored centre), one map per accepted image
format, a file sent with bytes past its "filesize", a header declaring a huge image, items placed
the old and the new way, nested and cyclic links, and "GetSetting" delayed by a script."""

import base64
import json
import os
import struct
import sys
import time

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
ITEM_KEYS = {"type", "crvId", "uniqueId", "id", "name", "x", "y", "iconCenterX", "iconCenterY"}


class EmapLoadTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def load(self, emap_id):
        reply = await self.call("BORV.Vantory.Emap", "Load", emapIds=emap_id, includeImage=True,
                                includeItems=True)
        self.assertTrue(reply["success"], emap_id)
        return reply["data"]["emap"][0]

    async def test_records_are_complete(self):
        for emap_id in (10, 11, 12, 13, 40, 41, 42, 43, 44, 45, 46):
            record = await self.load(emap_id)
            with self.subTest(emap_id):
                self.assertEqual(record["itemTotal"], len(record["item"]))
                for item in record["item"]:
                    self.assertTrue(ITEM_KEYS <= set(item), item)
                    if item["type"] == 1:
                        self.assertEqual(item["uniqueId"], item["id"])
                self.assertNotIn("image", record)
        # Without items asked for, neither the records nor their count.
        reply = await self.call("BORV.Vantory.Emap", "Load", emapIds=10, includeImage=True)
        self.assertFalse({"item", "itemTotal"} & set(reply["data"]["emap"][0]))

    async def test_one_map_per_image_format(self):
        heads = {10: b"\x89PNG", 40: b"\xff\xd8\xff", 41: b"GIF89a", 42: b"BM", 43: b"<svg"}
        for emap_id, head in heads.items():
            record = await self.load(emap_id)
            data = base64.b64decode(record["imageData"])
            with self.subTest(emap_id):
                self.assertTrue(data.startswith(head))
                self.assertEqual(record["filesize"], len(data))
        # The BMP states its own size and 390 x 150 pixels; the GIF its size.
        bmp = base64.b64decode((await self.load(42))["imageData"])
        self.assertEqual(struct.unpack("<I", bmp[2:6])[0], len(bmp))
        self.assertEqual(struct.unpack("<ii", bmp[18:26]), (390, 150))
        gif = base64.b64decode((await self.load(41))["imageData"])
        self.assertEqual(struct.unpack("<HH", gif[6:10]), (390, 150))
        self.assertTrue(gif.endswith(b";"))

    async def test_bytes_past_the_file_and_a_huge_header(self):
        long = await self.load(44)
        data = base64.b64decode(long["imageData"])
        self.assertEqual(len(data), long["filesize"] + 512)
        self.assertTrue(data[:long["filesize"]].endswith(b"IEND\xaeB`\x82"))
        huge = await self.load(45)
        header = base64.b64decode(huge["imageData"])
        self.assertEqual(struct.unpack(">II", header[16:24]), (60000, 60000))
        self.assertEqual(huge["filesize"], len(header))

    async def test_old_and_new_positions(self):
        items = {i["name"]: i for i in (await self.load(46))["item"]}
        new = items["Till 1"]
        self.assertEqual((new["x"] * 2, new["y"] * 2), (new["iconCenterX"], new["iconCenterY"]))
        old = items["Main door"]
        self.assertEqual((old["x"], old["y"]), (old["iconCenterX"], old["iconCenterY"]))
        # Every kind whose add-on can be switched off lies on this map or on map 10.
        kinds = {i["type"] for i in items.values()} | {i["type"] for i in (await self.load(10))["item"]}
        self.assertTrue({0, 1, 2, 3, 4, 5, 6} <= kinds)

    async def test_door_items_carry_the_last_door_state(self):
        door = next(i for i in (await self.load(10))["item"] if i["type"] == 2)
        self.assertEqual(door["status"], 65536)  # disabled until the door reports
        resp = await self.client.post("/__sim/emap/door", data=json.dumps(
            {"doorStatus": [{"id": 31, "status": 1}, {"id": "31", "status": 4}, {"status": 2}]}))
        self.assertEqual(resp.status, 200)
        for emap_id in (10, 40):
            door = next(i for i in (await self.load(emap_id))["item"] if i["type"] == 2)
            self.assertEqual(door["status"], 1)

    async def test_nested_and_cyclic_links(self):
        links = {}
        for emap_id in (10, 11, 12):
            links[emap_id] = sorted(i["uniqueId"] for i in (await self.load(emap_id))["item"] if i["type"] == 1)
        self.assertEqual(links, {10: [11], 11: [10, 12, 13], 12: [11]})
        storage = await self.load(13)
        self.assertNotIn("imageData", storage)

    async def test_setting_answer_waits_for_a_script(self):
        resp = await self.client.post("/__sim/script", data=json.dumps(
            {"match": {"api": "BORV.Vantory.Emap", "method": "GetSetting"}, "delay_ms": 300}))
        self.assertEqual(resp.status, 200)
        began = time.monotonic()
        reply = await self.call("BORV.Vantory.Emap", "GetSetting")
        self.assertGreaterEqual(time.monotonic() - began, 0.3)
        self.assertEqual(reply["data"], {"subEmapOpenType": 2, "blFixedAspectRatio": True})
