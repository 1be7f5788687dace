"""The recording share folders of each server ("BORV.Vantory.Share" "ListRecShare" v1): the host's
own, a recording server's asked from the host by "crvId" and through the redirect, all of them
with "crvId" -1, an unknown server refused, a listed server without folders of its own given
the folder of a set-up server (a migration's destination); and the call log a client test reads."""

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
API = "BORV.Vantory.Share"


class ShareListTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def list(self, redirect_to=0, **params):
        if redirect_to:
            call = {"api": API, "method": "ListRecShare", "version": 1}
            call.update(params)
            resp = await self.client.post(
                f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1", cookies={"id": self.sid},
                data={"crvId": str(redirect_to), "webAPI": json.dumps(call)})
        else:
            data = {k: json.dumps(v) for k, v in params.items()}
            resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=ListRecShare&version=1",
                                          data=data, cookies={"id": self.sid})
        return await resp.json()

    async def calls(self):
        resp = await self.client.get("/__sim/share")
        return (await resp.json())["data"]["calls"]

    async def test_each_server_its_own_folders(self):
        cases = [
            # (how asked, the servers of the folders, a folder name of that server)
            ({}, {0}, "wardex"),
            ({"crvId": 3}, {3}, "Wardex"),
            ({"redirect_to": 3}, {3}, "nas_rec"),
            ({"redirect_to": 5}, {5}, "wardex"),
        ]
        for params, servers, name in cases:
            with self.subTest(params=params):
                reply = await self.list(**params)
                self.assertTrue(reply["success"], reply)
                shares = reply["data"]["sharelist"]
                self.assertEqual({s["shareCrvId"] for s in shares}, servers)
                self.assertIn(name, [s["shareName"] for s in shares])
                self.assertEqual(reply["data"]["total"], len(shares))
        # No two servers share a folder id, and the host's id differs from the one on the server.
        every = (await self.list(crvId=-1))["data"]["sharelist"]
        self.assertEqual(len({s["shareId"] for s in every}), len(every))
        self.assertGreater(len({s["shareCrvId"] for s in every}), 2)

    async def test_unknown_server_refused(self):
        for params in ({"crvId": 77}, {"redirect_to": 77}):
            with self.subTest(params=params):
                reply = await self.list(**params)
                self.assertFalse(reply["success"])

    async def test_listed_server_without_folders_has_one(self):
        # Dock NVR (6) is listed with the federation on; failover server 20 and unknown 77 have none.
        self.assertFalse((await self.list(crvId=6))["success"])
        await self.client.post("/__sim/cms/federation", data=json.dumps({"on": True}))
        every = len((await self.list(crvId=-1))["data"]["sharelist"])
        for params in ({"crvId": 6}, {"redirect_to": 6}):
            with self.subTest(params=params):
                reply = await self.list(**params)
                self.assertTrue(reply["success"], reply)
                shares = reply["data"]["sharelist"]
                self.assertEqual([(s["shareCrvId"], s["shareName"], s["sharePath"]) for s in shares],
                                 [(6, "surveillance", "/volume1/surveillance")])
                self.assertEqual(reply["data"]["total"], 1)
        for params in ({"crvId": 20}, {"crvId": 77}):
            self.assertFalse((await self.list(**params))["success"], params)
        # The servers' own folders are as before.
        self.assertEqual(len((await self.list(crvId=-1))["data"]["sharelist"]), every)
        self.assertEqual({s["shareName"] for s in (await self.list(crvId=9))["data"]["sharelist"]}, {"orphan"})

    async def test_calls_logged_with_their_server(self):
        await self.list()
        await self.list(crvId=3)
        await self.list(redirect_to=5)
        self.assertEqual(await self.calls(), [{"crvId": 0, "redirected": False}, {"crvId": 3, "redirected": False},
                                              {"crvId": 5, "redirected": True}])
        await self.client.post("/__sim/reset")
        self.assertEqual(await self.calls(), [])
