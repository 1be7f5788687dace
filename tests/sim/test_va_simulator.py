"""The parameter adjuster's reservation: one slot per server taken by a compound of "DisableTask"
and "Acquire" and given back by "Remove" with "blRelease" and "EnableTask", on the host and
through the redirect on recording server 3; the slot held elsewhere refused with 549; "Add" and
"KeepAlive" only on a held slot; a lease that ends gives the slot back and enables the task; the
engine's frames end with the recording the simulation plays."""

import asyncio
import json
import os
import sys
import unittest

sys.path.insert(0, os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim")))

from aiohttp import WSServerHandshakeError  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402

DATA_DIR = os.path.join(os.environ.get("VANTORY_SIM_DIR", os.path.join(os.path.dirname(__file__), "..", "..", "sim")),
                        "data")


class VASimulatorTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def post(self, params, api="BORV.Entry.Request", method="request", crv_id=0):
        from vsim import wire
        if crv_id:
            call = {"api": api, "method": method, "version": 1}
            call.update(params)
            params = {"crvId": crv_id, "webAPI": call}
            api, method = "BORV.Vantory.CMS", "Redirect"
        url = f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1"
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(url, data=data, cookies={"id": self.sid})
        return await resp.json()

    async def compound(self, calls, crv_id=0, stop=True):
        return await self.post({"compound": calls, "mode": "sequential", "stop_when_error": stop}, crv_id=crv_id)

    async def acquire(self, task_id, crv_id=0):
        return await self.compound([
            {"api": "BORV.Vantory.IVA", "method": "DisableTask", "version": 1, "ids": task_id},
            {"api": "BORV.Vantory.IVA.Simulator", "method": "Acquire", "version": 1, "id": task_id}], crv_id)

    async def release(self, task_id, crv_id=0):
        return await self.compound([
            {"api": "BORV.Vantory.IVA.Simulator", "method": "Remove", "version": 1, "id": task_id, "blRelease": True},
            {"api": "BORV.Vantory.IVA", "method": "EnableTask", "version": 1, "ids": task_id}], crv_id, stop=False)

    async def simulator(self, method, crv_id=0, **params):
        return await self.post(params, api="BORV.Vantory.IVA.Simulator", method=method, crv_id=crv_id)

    async def state(self):
        resp = await self.client.get("/__sim/va_simulator/state")
        return (await resp.json())["data"]

    async def test_acquire_and_release_on_host_and_server(self):
        for crv_id, task_id in ((0, 72), (3, 31)):
            reply = await self.acquire(task_id, crv_id)
            self.assertEqual([r["success"] for r in reply["data"]["result"]], [True, True], crv_id)
            state = await self.state()
            self.assertEqual(state["slots"][str(crv_id)]["id"], task_id)
            self.assertEqual(state["tasks"][str(crv_id)][str(task_id)], {"enable": False, "transientSts": 3})
            added = await self.simulator("Add", crv_id, id=task_id, eventId=5, recEvtType=0, startTime=100,
                                         sensitivity=3)
            self.assertTrue(added["success"], added)
            state = await self.state()
            self.assertEqual(state["slots"][str(crv_id)]["settings"]["sensitivity"], 3)
            reply = await self.release(task_id, crv_id)
            self.assertEqual([r["success"] for r in reply["data"]["result"]], [True, True])
            state = await self.state()
            self.assertNotIn(str(crv_id), state["slots"])
            self.assertEqual(state["tasks"][str(crv_id)][str(task_id)], {"enable": True, "transientSts": 0})
            self.assertEqual([c[1] for c in state["calls"] if c[0] == crv_id], ["Acquire", "Add", "Remove"])

    async def test_one_slot_refusals_and_failures(self):
        await self.client.post("/__sim/va_simulator/hold", data=json.dumps({"crvId": 0, "id": 71}))
        reply = await self.acquire(72)
        self.assertEqual(reply["data"]["result"][1]["error"]["code"], 549)
        # Calls on a slot the session does not hold.
        self.assertEqual((await self.simulator("KeepAlive", id=72))["error"]["code"], 117)
        self.assertEqual((await self.simulator("Add", id=72, eventId=1, startTime=1))["error"]["code"], 117)
        self.assertTrue((await self.simulator("Remove", id=72, blRelease=True))["success"])
        self.assertTrue((await self.state())["slots"]["0"]["elsewhere"])
        await self.client.post("/__sim/va_simulator/fail", data=json.dumps({"method": "Acquire", "count": 1}))
        await self.client.post("/__sim/va_simulator/expire", data="{}")
        self.assertEqual((await self.acquire(72))["data"]["result"][1]["error"]["code"], 549)
        self.assertTrue((await self.acquire(72))["data"]["result"][1]["success"])
        self.assertEqual((await self.simulator("Add", id=72, eventId="5", startTime=1))["error"]["code"], 120)
        for body in ({}, {"method": "Other"}, {"method": "Acquire", "count": -1}):
            resp = await self.client.post("/__sim/va_simulator/fail", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)

    async def test_lease_end_gives_the_slot_back(self):
        self.assertTrue((await self.acquire(72))["data"]["result"][1]["success"])
        self.assertTrue((await self.simulator("KeepAlive", id=72))["success"])
        await self.client.post("/__sim/va_simulator/expire", data="{}")
        state = await self.state()
        self.assertEqual(state["slots"], {})
        self.assertEqual(state["tasks"]["0"]["72"], {"enable": True, "transientSts": 0})

    async def test_result_stream_of_a_simulation(self):
        path = "/vtry_webstream_task/?method=IVAResult&type=simulator&crvId=0&taskIdList=72"
        headers = {"Cookie": f"id={self.sid}"}
        # No simulation yet: nothing to stream.
        with self.assertRaises(WSServerHandshakeError) as refused:
            await self.client.ws_connect(path, headers=headers)
        self.assertEqual(refused.exception.status, 404)
        self.assertTrue((await self.acquire(72))["data"]["result"][1]["success"])
        # A start 365 ms before the frame ids wrap (at 268435455 ms) crosses it.
        start = 268435455 * 3 // 1000
        self.assertTrue((await self.simulator("Add", id=72, eventId=5, recEvtType=0, startTime=start))["success"])
        ws = await self.client.ws_connect(path, headers=headers)
        ids = []
        for _ in range(12):
            frame = json.loads((await asyncio.wait_for(ws.receive(), 5)).data)
            self.assertEqual(frame["taskId"], 72)
            ids.append(frame["frameId"])
        self.assertEqual(ids[0], (start * 1000) % 268435455)
        self.assertTrue(all((b - a) % 268435455 == 40 for a, b in zip(ids, ids[1:])), ids)
        self.assertTrue(any(b < a for a, b in zip(ids, ids[1:])), ids)
        resp = await self.client.post("/__sim/va_results/script", data=json.dumps({"simulator_empty": True}))
        # The frames the stream made before the switch (still on their way while this test read
        # the first ones) keep their count; the first one made after it carries none.
        before = (await resp.json())["data"]["sent"]
        for _ in range(before - len(ids)):
            frame = json.loads((await asyncio.wait_for(ws.receive(), 5)).data)
            self.assertEqual([item["type"] for item in frame["result"]], [1], frame)
        frame = json.loads((await asyncio.wait_for(ws.receive(), 5)).data)
        self.assertEqual(frame["result"], [])
        await ws.close()

    async def test_fast_engine_runs_ahead_in_step(self):
        path = "/vtry_webstream_task/?method=IVAResult&type=simulator&crvId=0&taskIdList=72"
        self.assertTrue((await self.acquire(72))["data"]["result"][1]["success"])
        self.assertTrue((await self.simulator("Add", id=72, eventId=5, recEvtType=0, startTime=20))["success"])
        await self.client.post("/__sim/va_results/script", data=json.dumps({"simulator_speed": 200}))
        ws = await self.client.ws_connect(path, headers={"Cookie": f"id={self.sid}"})
        loop = asyncio.get_running_loop()
        began = loop.time()
        ids = []
        # 4 s of the recording in a fraction of that: every 40 ms of it, none skipped or repeated.
        while not ids or ids[-1] < 24000:
            ids.append(json.loads((await asyncio.wait_for(ws.receive(), 5)).data)["frameId"])
        self.assertLess(loop.time() - began, 2.0)
        self.assertEqual(ids, list(range(20000, ids[-1] + 1, 40)))
        await ws.close()

    async def test_frames_end_with_the_recording(self):
        from vsim.handlers import recording_list, va_results, va_simulator
        state = self.app["vsim"].state
        rec = recording_list.runtime(state)["events"][0]
        length = rec["stopTime"] - rec["startTime"]
        self.assertEqual(va_simulator.recording_length(state, rec["id"], 0), length)
        self.assertIsNone(va_simulator.recording_length(state, 5, 0))
        self.assertTrue((await self.acquire(72))["data"]["result"][1]["success"])
        added = await self.simulator("Add", id=72, eventId=rec["id"], recEvtType=0, startTime=length - 1)
        self.assertTrue(added["success"])
        self.assertEqual((await self.state())["slots"]["0"]["simulating"], True)
        slot = va_simulator._runtime(state)["slots"][0]  # pylint: disable=protected-access
        self.assertEqual(slot["length_s"], length)
        # One second was left: frames up to its end, then none however long the engine runs.
        start = length - 1
        self.assertEqual(va_results.simulation_positions(None, 5000, start, length), list(range(0, 1001, 40)))
        self.assertEqual(va_results.simulation_positions(1000, 9000, start, length), [])
        # Started past the end: nothing at all.
        self.assertEqual(va_results.simulation_positions(None, 5000, length + 2, length), [])
        # An unknown recording runs on; a burst stays within 250 frames.
        self.assertEqual(va_results.simulation_positions(None, 200, start, None), [0, 40, 80, 120, 160, 200])
        self.assertEqual(len(va_results.simulation_positions(0, 100000, 0, None)), 250)


if __name__ == "__main__":
    unittest.main()
