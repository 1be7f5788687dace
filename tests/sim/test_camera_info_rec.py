"""A recording server's cameras asked with "BORV.Vantory.Camera" "GetInfo" v8 through the
redirect: the records of its cameras of the source list by their ids there, in the order asked,
with two stream profiles and a third ("blThirdStream") on even ids; unknown, deleted and other
servers' ids left out."""

import json
import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim"))
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402


class CameraInfoRecTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(os.path.join(SIM_DIR, "data"), test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, crv_id, **params):
        from vsim import wire
        call = {"api": "BORV.Vantory.Camera", "method": "GetInfo", "version": 8}
        call.update(params)
        url = f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1"
        data = {"crvId": json.dumps(crv_id), "webAPI": json.dumps(call)}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def test_streams_by_id_on_the_server(self):
        from vsim.handlers import sources
        cameras = sources.all_cameras(self.app["vsim"].state)
        on3 = [c for c in cameras if c.get("ownerCrvId") == 3]
        # One of server 3's cameras was deleted (still in the list, no longer served).
        on3[-1]["deleted"] = True
        live = [c["camIdOnRecServer"] for c in on3 if not c.get("deleted")]
        gone = [c["camIdOnRecServer"] for c in on3 if c.get("deleted")]
        on5 = [c["camIdOnRecServer"] for c in cameras if c.get("ownerCrvId") == 5]
        self.assertTrue(live and gone and on5)
        asked = live[:2][::-1] + gone[:1] + on5[:1] + [99999]
        reply = await self.call(3, cameraIds=", ".join(str(i) for i in asked), basic=True, streamInfo=True)
        self.assertTrue(reply["success"], reply)
        records = reply["data"]["cameras"]
        self.assertEqual([r["id"] for r in records], live[:2][::-1])
        for record in records:
            types = [s["type"] for s in record["stm_info"]]
            self.assertEqual(record["blThirdStream"], record["id"] % 2 == 0)
            self.assertEqual(types, [0, 1, 2] if record["blThirdStream"] else [0, 1])
            # Its status on the server is the host's (the camera list's) status of it.
            self.assertEqual(record["camStatus"], next(c["camStatus"] for c in on3 if c["camIdOnRecServer"] == record["id"]))
            for stream in record["stm_info"]:
                self.assertRegex(stream["resolution"], r"^\d+x\d+$")
                self.assertIsInstance(stream["fps"], int)
        self.assertEqual((await self.call(3, cameraIds="x"))["error"]["code"], 120)


if __name__ == "__main__":
    unittest.main()
