"""Unit tests of the simulator's camera migration and the rest of the recording-server list's
actions: tasks that advance per listing and go on cancel, lock calls whose busy bits settle after
loads, manual failover, and the add-on lists of recording servers through the redirect."""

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


def form(**values):
    return {k: json.dumps(v, separators=(",", ":")) for k, v in values.items()}


class CmsActionsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def call(self, api, method, version=1, **params):
        self.app["vsim"].state.sessions["sid-admin"] = {"user": "admin"}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=form(**params), cookies={"id": "sid-admin"})
        return json.loads(await resp.read())

    async def listing(self, start=0, limit=50):
        return await self.call("BORV.Vantory.Camera", "MigrationEnum", 7, start=start, limit=limit, ownerCrvId=0,
                               blGetSortInfo=True)

    async def app_load(self):
        return (await self.call("BORV.Vantory.CMS.SlavecrvList", "Load", slaveMode=0))["data"]["slavecrv"]

    async def test_created_tasks_advance_per_listing_and_go_on_cancel(self):
        before = (await self.listing())["data"]
        self.assertEqual(before["total"], 5)
        self.assertEqual(sorted(t["status"] for t in before["camInfo"]), [-1, 0, 1, 2, 3])
        made = await self.call("BORV.Vantory.Camera", "Migrate", 7, serverId=6, camIdList="1,2", delMode=1,
                               recSharePath="/volume1/wardex")
        self.assertTrue(made["success"])
        states = []
        for _ in range(5):
            task = (await self.listing(start=5, limit=1))["data"]["camInfo"][0]
            states.append((task["status"], task["progress"]))
        self.assertEqual(states, [(1, 0), (1, 37.5), (1, 75.0), (2, 100), (2, 100)])
        self.assertEqual(task["name"], "Lobby")
        cancelled = await self.call("BORV.Vantory.Camera", "MigrationCancel", 7, taskIds="1,101")
        self.assertTrue(cancelled["success"])
        ids = [t["id"] for t in (await self.listing())["data"]["camInfo"]]
        self.assertNotIn(1, ids)
        self.assertNotIn(101, ids)
        self.assertEqual((await self.call("BORV.Vantory.Camera", "MigrationCancel", 7, taskIds="x"))["error"]["code"],
                         120)
        await self.client.post("/__sim/migration", data=json.dumps({"fail": {"MigrationEnum": 1}}))
        self.assertEqual((await self.listing())["error"]["code"], 117)

    async def test_lock_marks_busy_until_loads_settle_it(self):
        await self.client.post("/__sim/cms/federation", data=json.dumps({"on": True}))
        reply = await self.call("BORV.Vantory.CMS.SlavecrvList", "Lock", slavecrvlist="13")
        self.assertTrue(reply["success"])
        seen = []
        for _ in range(3):
            record = next(s for s in await self.app_load() if s["id"] == 13)
            seen.append((record["status_flags"], record["cms_locked"]))
        self.assertEqual(seen, [(0x8, False), (0, True), (0, True)])
        # Server 14 runs an incompatible version: every lock of all servers is refused.
        self.assertEqual((await self.call("BORV.Vantory.CMS.SlavecrvList", "LockAll"))["error"]["code"], 117)

    async def test_manual_failover_then_restore(self):
        await self.client.post("/__sim/cms/federation", data=json.dumps({"on": True}))
        self.assertTrue((await self.call("BORV.Vantory.CMS.Failover", "ManualFailover", CrvId=13))["success"])
        record = next(s for s in await self.app_load() if s["id"] == 13)
        self.assertEqual((record["failoverStatus"], record["failoverReason"]), (4, 4))
        self.assertEqual((await self.call("BORV.Vantory.CMS.Failover", "ManualFailover", CrvId=13))["error"]["code"],
                         117)
        self.assertTrue((await self.call("BORV.Vantory.CMS.Failover", "ManualRestore", CrvId=13))["success"])
        record = next(s for s in await self.app_load() if s["id"] == 13)
        self.assertEqual(record["failoverStatus"], 2)

    async def test_addons_of_recording_servers_through_the_redirect(self):
        async def addons(crv_id):
            return await self.call("BORV.Vantory.CMS", "Redirect", crvId=crv_id,
                                   webAPI={"api": "BORV.Vantory.AddOns", "method": "List", "version": 1})
        listed = (await addons(6))["data"]["list"]
        self.assertEqual([a["service"] for a in listed], [3, 5, 8, 15])
        self.assertFalse(isinstance((await addons(12))["data"]["list"], list))
        await self.client.post("/__sim/cms_actions", data=json.dumps({"fail": {"AddOns.List": 1}}))
        self.assertFalse((await addons(6))["success"])
