"""The archiving tasks that the simulator's size controls add, change or take away reach the open
push sockets as the host's "archTaskUpdate" messages, each record as "ListTask" lists it, in
messages the client takes whole; nothing is pushed while the archiving add-on is off. A task
saved meanwhile keeps its id and stays."""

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
FIRST_GENERATED = 1001
# The client's bound on one push message.
PUSH_MESSAGE_LIMIT = 8 * 1024 * 1024


class ArchivingPushTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]
        self.ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})

    async def asyncTearDown(self):
        await self.ws.close()
        await super().asyncTearDown()

    async def listed(self):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Archiving.Pull&method=ListTask&version=1",
                                      cookies={"id": self.sid})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        return {t["id"]: t for t in reply["data"]["task"]}

    async def control(self, path, body):
        resp = await self.client.post(path, data=json.dumps(body))
        self.assertEqual(resp.status, 200, path)

    async def pushes_until_marker(self):
        """The "archTaskUpdate" groups pushed before the marker task 900 the test changes last."""
        await self.control("/__sim/archiving/change", {"update": {"id": 900, "name": "Marker"}})
        groups = []
        while True:
            frame = (await self.ws.receive(timeout=10)).data
            self.assertLess(len(frame), PUSH_MESSAGE_LIMIT)
            group = json.loads(frame)["archTaskUpdate"]["archTaskRecord"]
            updated = group.get("updData", {}).get("data", {}).get("task", [])
            if [t["id"] for t in updated] == [900]:
                return groups
            groups.append(group)

    def changes(self, groups):
        updated = {t["id"]: t for g in groups for t in g.get("updData", {}).get("data", {}).get("task", [])}
        removed = [e["id"] for g in groups for e in g.get("delData", {}).get("data", [])]
        return updated, removed

    async def test_size_controls_push_what_they_change(self):
        fixture = await self.listed()
        for path, body, count in (("/__sim/archiving/size", {"tasks": 1200}, 1200),
                                  ("/__sim/size", {"records": 5}, 5),
                                  ("/__sim/archiving/size", {"tasks": 8}, 8),
                                  ("/__sim/size", {"records": 0}, 0)):
            with self.subTest(path=path, body=body):
                before = await self.listed()
                await self.control(path, body)
                updated, removed = self.changes(await self.pushes_until_marker())
                listed = await self.listed()
                self.assertEqual(set(listed) - {900}, set(fixture) | set(range(FIRST_GENERATED, FIRST_GENERATED + count)))
                # Pushed: every task new or changed, as listed; every task gone; nothing else.
                self.assertEqual(updated, {i: t for i, t in listed.items() if before.get(i) != t and i != 900})
                self.assertEqual(sorted(removed), sorted(set(before) - set(listed)))

    async def test_a_saved_task_outlives_the_size_controls(self):
        await self.control("/__sim/archiving/size", {"tasks": 10})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Archiving.Pull&method=SaveTask&version=1",
                                      data={"name": json.dumps("Saved"), "type": "3"}, cookies={"id": self.sid})
        saved = (await resp.json())["data"]["id"]
        for path, body in (("/__sim/archiving/size", {"tasks": 20}), ("/__sim/size", {"records": 0})):
            await self.control(path, body)
            self.assertEqual((await self.listed())[saved]["name"], "Saved", path)

    async def test_nothing_pushed_while_the_add_on_is_off(self):
        await self.control("/__sim/archiving/service", {"on": False})
        self.assertEqual(json.loads((await self.ws.receive(timeout=10)).data).keys(), {"taskqueueUpdate"})
        await self.control("/__sim/archiving/size", {"tasks": 20})
        self.assertEqual(await self.pushes_until_marker(), [])
        self.assertIn(FIRST_GENERATED + 19, await self.listed())


if __name__ == "__main__":
    import unittest
    unittest.main()
