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


class EmapListTest(AioHTTPTestCase):
    """The e-map app's calls: "List" with images and without items beside the stores' answer,
    "Save" adding and editing (its refusals 418, 419 and the image limit), "Delete" by ids (and a
    failing one), "CheckEmapValid", "SetSetting", and the image download."""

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
        return resp

    async def emap(self, method, **params):
        return await (await self.call("BORV.Vantory.Emap", method, **params)).json()

    async def listed(self):
        reply = await self.emap("List", includeImage=True, includeItems=False)
        self.assertTrue(reply["success"])
        return {m["id"]: m for m in reply["data"]["emap"]}

    async def test_list_with_images_beside_the_stores_answer(self):
        maps = await self.listed()
        self.assertEqual(sorted(maps), [1, 2, 3])
        for record in maps.values():
            picture = base64.b64decode(record["imageData"])
            self.assertEqual(len(picture), record["filesize"])
            self.assertTrue(picture.startswith(b"\x89PNG"))
            self.assertEqual(struct.unpack(">II", picture[16:24]), (record["imgWidth"], record["imgHeight"]))
            self.assertTrue(record["filename"].endswith(".png"))
            self.assertNotIn("item", record)
        self.assertEqual(maps[1]["privilege"], 1)
        self.assertEqual(maps[3]["privilege"], 0)
        stores = await self.emap("List")
        self.assertEqual(len(stores["data"]["emap"][0]["item"]), 3)
        self.assertNotIn("imageData", stores["data"]["emap"][0])

    async def test_save_adds_and_edits(self):
        with open(os.path.join(DATA_DIR, "emap_plan.jpg"), "rb") as plan:
            png = base64.b64encode(plan.read()).decode("ascii")
        item = {"type": 0, "crvId": 0, "id": 77, "uniqueId": 1, "name": "Lobby", "x": 5, "y": 6}
        added = await self.emap("Save", emapIds=-1, name="Cellar", items={"list": [item]}, hideItemName=True,
                                smallItemSize=False, byteSize=len(base64.b64decode(png)), imgData=png,
                                imgName="../plans/cellar.jpg", imgWidth=64, imgHeight=48)
        self.assertTrue(added["success"], added)
        new_id = added["data"]["id"]
        maps = await self.listed()
        self.assertEqual(maps[new_id]["name"], "Cellar")
        self.assertEqual(maps[new_id]["filename"], "cellar.jpg")
        self.assertEqual(maps[new_id]["imageData"], png)
        loaded = await self.emap("Load", emapIds=new_id, includeItems=True, includeImage=True)
        self.assertEqual(loaded["data"]["emap"][0]["item"], [item])
        self.assertEqual(loaded["data"]["emap"][0]["imageData"], png)
        self.assertTrue(loaded["data"]["emap"][0]["hideItemName"])
        edited = await self.emap("Save", emapIds=new_id, name="Cellar 2", items={"list": []},
                                 hideItemName=False, smallItemSize=True)
        self.assertTrue(edited["success"])
        self.assertGreater(edited["data"]["actionTime"], added["data"]["actionTime"])
        maps = await self.listed()
        self.assertEqual((maps[new_id]["name"], maps[new_id]["imageData"]), ("Cellar 2", png))

    async def test_save_refusals(self):
        png = base64.b64encode(b"\x89PNG" + b"\x00" * 100).decode("ascii")
        cases = [({"emapIds": 99, "name": "X"}, 418),
                 ({"emapIds": 1, "name": "Hall"}, 419),
                 ({"emapIds": -1, "name": "New"}, 120),
                 ({"emapIds": -1, "name": "A" * 21, "imgData": png}, 120),
                 ({"emapIds": -1, "name": "New", "imgData": "not base64!"}, 120)]
        for params, code in cases:
            with self.subTest(params=params):
                reply = await self.emap("Save", items={"list": []}, **params)
                self.assertEqual(reply["error"]["code"], code)
        self.assertTrue((await self.emap("Save", emapIds=1, name="hall", items={"list": []}))["success"])
        await self.client.post("/__sim/emap/limits", data=json.dumps({"imageBytes": 50}))
        reply = await self.emap("Save", emapIds=-1, name="Big", items={"list": []}, imgData=png)
        self.assertEqual(reply["error"]["code"], 120)

    async def test_delete_check_and_failure(self):
        await self.client.post("/__sim/emap/fail", data=json.dumps({"method": "Delete", "code": 117}))
        failed = await self.emap("Delete", emapIds="3,2")
        self.assertEqual(failed["error"]["code"], 117)
        self.assertEqual(sorted(await self.listed()), [1, 2, 3])
        deleted = await self.emap("Delete", emapIds="3,2")
        self.assertIsInstance(deleted["data"]["actionTime"], int)
        self.assertEqual(sorted(await self.listed()), [1])
        self.assertEqual((await self.emap("Delete", emapIds="3"))["error"]["code"], 418)
        self.assertEqual((await self.emap("CheckEmapValid", emapId=1))["data"]["itemStatus"], 0)
        self.assertEqual((await self.emap("CheckEmapValid", emapId=2))["data"]["itemStatus"], 1)

    async def test_set_setting_and_image_download(self):
        self.assertTrue((await self.emap("SetSetting", subEmapOpenType=1, blFixedAspectRatio=False))["success"])
        got = await self.emap("GetSetting")
        self.assertEqual((got["data"]["subEmapOpenType"], got["data"]["blFixedAspectRatio"]), (1, False))
        self.assertEqual((await self.emap("SetSetting", subEmapOpenType=2, blFixedAspectRatio=False))["error"]["code"],
                         120)
        body = await (await self.call("BORV.Vantory.Emap.Image", "Download", id=2)).read()
        self.assertEqual(base64.b64encode(body).decode("ascii"), (await self.listed())[2]["imageData"])
