"""The simulator's one list of presets and one of patrols per PTZ camera: the source stores'
extras and the rule editor's calls answer the PTZ app's lists (a camera without PTZ settings has
none in any), the live view's preset and patrol calls take exactly their ids, every save in the
PTZ app pushes the camera's new list, and the consistency check names a camera whose lists two
answers give otherwise."""

import asyncio
import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.model import check  # noqa: E402
from vsim.state import State  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
CAM = 2  # the host's continuous PTZ camera


class PtzListsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def app_lists(self):
        """(presets, patrols) of the camera as the PTZ app reads them."""
        presets = await self.call("BORV.Vantory.PTZ", "ListPreset", 4, cameraId=CAM)
        patrols = await self.call("BORV.Vantory.PTZ.Patrol", "Enum", 1, camId=CAM)
        self.assertTrue(presets["success"] and patrols["success"], (presets, patrols))
        return presets["data"]["presets"], patrols["data"]["patrol"]

    async def extras(self):
        """(presets, patrols) of the camera as the live view's extras give them (None: absent)."""
        reply = await self.call("BORV.Vantory.Preload", "CamExtraSettingsLoad", 1)
        self.assertTrue(reply["success"], reply)
        found = []
        for kind in ("preset", "patrol"):
            entries = [e for e in reply["data"][kind].get("0", []) if e["id"] == CAM]
            self.assertLessEqual(len(entries), 1, entries)
            found.append(entries[0][kind + "List"] if entries else None)
        return tuple(found)

    async def test_extras_answer_the_ptz_apps_lists(self):
        presets, patrols = await self.app_lists()
        self.assertTrue(presets and patrols)
        self.assertEqual(await self.extras(), (presets, patrols))
        # Another server's camera keeps the extras of its own.
        reply = await self.call("BORV.Vantory.Preload", "CamExtraSettingsLoad", 1)
        self.assertEqual(reply["data"]["preset"]["3"], [{"id": 1001, "presetList": [{"id": 1, "name": "Ramp"}]}])

    async def test_preset_and_patrol_calls_take_the_listed_ids(self):
        presets, patrols = await self.app_lists()
        cases = [("GoPreset", 3, "presetId", p["id"], True) for p in presets] + \
                [("RunPatrol", 4, "patrolId", p["id"], True) for p in patrols] + \
                [("GoPreset", 3, "presetId", max(p["id"] for p in presets) + 1, False),
                 ("RunPatrol", 4, "patrolId", max(p["id"] for p in patrols) + 1, False),
                 ("GoPreset", 3, "presetId", "1", False)]
        for method, version, key, value, taken in cases:
            with self.subTest(method=method, id=value):
                reply = await self.call("BORV.Vantory.PTZ", method, version, cameraId=CAM, **{key: value})
                self.assertEqual(reply["success"], taken, reply)
                if not taken:
                    self.assertEqual(reply["error"]["code"], 101)

    async def test_a_preset_saved_and_deleted_in_the_ptz_app(self):
        saved = await self.call("BORV.Vantory.PTZ.Preset", "SetPreset", 1, cameraId=CAM, position=7, name="Dock",
                                speed=2)
        self.assertTrue(saved["success"], saved)
        presets, _ = await self.app_lists()
        dock = next(p["id"] for p in presets if p["name"] == "Dock")
        self.assertEqual((await self.extras())[0], presets)
        self.assertTrue((await self.call("BORV.Vantory.PTZ", "GoPreset", 3, cameraId=CAM, presetId=dock))["success"])
        pid = (await self.call("BORV.Vantory.PTZ.Preset", "DelPreset", 1, cameraId=CAM, position="7"))["data"]["pid"]
        for _ in range(3):
            await self.call("BORV.Vantory.PTZ.Preset", "GetDelProgress", 1, pid=pid)
        reply = await self.call("BORV.Vantory.PTZ", "GoPreset", 3, cameraId=CAM, presetId=dock)
        self.assertEqual(reply.get("error", {}).get("code"), 101, reply)
        self.assertNotIn("Dock", [p["name"] for p in (await self.extras())[0]])

    async def test_a_deleted_preset_leaves_the_patrols(self):
        # (case, positions deleted, the patrols then: name -> the positions they visit) of the
        # fixture's Perimeter (Gate, Entrance) and Night round (Ramp, Gate, Ramp).
        cases = [
            ("a patrol keeps two visits", "1", {"Night round": [4, 4]}),
            ("each patrol left with one goes", "2,4", {}),
            ("the home preset stays", "0", {"Perimeter": [1, 2], "Night round": [4, 1, 4]}),
            ("a preset no patrol visits", "7", {"Perimeter": [1, 2], "Night round": [4, 1, 4]}),
        ]
        for label, positions, expected in cases:
            with self.subTest(label):
                self.assertTrue((await self.client.post("/__sim/reset")).ok)
                resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
                self.sid = (await resp.json())["data"]["sid"]
                ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
                try:
                    pid = (await self.call("BORV.Vantory.PTZ.Preset", "DelPreset", 1, cameraId=CAM,
                                           position=positions))["data"]["pid"]
                    for _ in range(3):
                        await self.call("BORV.Vantory.PTZ.Preset", "GetDelProgress", 1, pid=pid)
                    _, patrols = await self.app_lists()
                    self.assertEqual({p["name"]: [v["position"] for v in p["presetList"]] for p in patrols},
                                     expected)
                    # What the PTZ app reads, the live view's extras and the push say alike.
                    pushed = []
                    while True:
                        try:
                            pushed.append(json.loads((await ws.receive(timeout=0.5)).data))
                        except asyncio.TimeoutError:
                            break
                    patrol_pushes = [m["camPatrolUpdate"]["patrol"]["updData"]["patrol"]["0"][0]["patrolList"]
                                     for m in pushed if "camPatrolUpdate" in m]
                    changed = positions in ("1", "2,4")
                    self.assertEqual(patrol_pushes, [patrols] if changed else [])
                    self.assertEqual((await self.extras())[1], patrols or None)
                    self.assertEqual(check.problems(self.app["vsim"].state), [])
                finally:
                    await ws.close()

    async def test_saves_in_the_ptz_app_push_the_new_list(self):
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        try:
            stages = [
                ("preset added", "preset", ("BORV.Vantory.PTZ.Preset", "SetPreset", 1),
                 dict(cameraId=CAM, position=9, name="Yard", speed=4)),
                ("preset renamed", "preset", ("BORV.Vantory.PTZ.Preset", "SetPreset", 1),
                 dict(cameraId=CAM, position=9, name="Back yard", speed=4)),
                ("patrol added", "patrol", ("BORV.Vantory.PTZ.Patrol", "Save", 1),
                 dict(camId=CAM, id=0, name="Dawn", stayTime=6, speed=2,
                      presetList=[{"name": "Gate", "position": 1, "type": 0},
                                  {"name": "Ramp", "position": 4, "type": 0}])),
                ("patrol edited", "patrol", ("BORV.Vantory.PTZ.Patrol", "Save", 1),
                 dict(camId=CAM, id=1, name="Perimeter", stayTime=12, speed=3,
                      presetList=[{"name": "Entrance", "position": 2, "type": 0},
                                  {"name": "Gate", "position": 1, "type": 0}])),
                ("patrols deleted", "patrol", ("BORV.Vantory.PTZ.Patrol", "Delete", 1), dict(camId=CAM, patrolId="1,2,3")),
            ]
            for label, kind, (api, method, version), params in stages:
                with self.subTest(label):
                    reply = await self.call(api, method, version, **params)
                    self.assertTrue(reply["success"], reply)
                    message = json.loads((await ws.receive(timeout=5)).data)
                    command = {"preset": "camPresetUpdate", "patrol": "camPatrolUpdate"}[kind]
                    section = message[command][kind]["updData"][kind]
                    presets, patrols = await self.app_lists()
                    self.assertEqual(section, {"0": [{"id": CAM, kind + "List": presets if kind == "preset"
                                                      else patrols}]})
            # The last push emptied the patrols: the extras list none, as the push said.
            self.assertEqual((await self.app_lists())[1], [])
            self.assertIsNone((await self.extras())[1])
            # A deletion job pushes once, when the presets go.
            pid = (await self.call("BORV.Vantory.PTZ.Preset", "DelPreset", 1, cameraId=CAM,
                                   position="9"))["data"]["pid"]
            await self.call("BORV.Vantory.PTZ.Preset", "GetDelProgress", 1, pid=pid)
            with self.assertRaises(asyncio.TimeoutError):
                await ws.receive(timeout=0.2)
            await self.call("BORV.Vantory.PTZ.Preset", "GetDelProgress", 1, pid=pid)
            await self.call("BORV.Vantory.PTZ.Preset", "GetDelProgress", 1, pid=pid)
            message = json.loads((await ws.receive(timeout=5)).data)
            names = [p["name"] for p in message["camPresetUpdate"]["preset"]["updData"]["preset"]["0"][0]["presetList"]]
            self.assertEqual(names, [p["name"] for p in (await self.app_lists())[0]])
            self.assertNotIn("Back yard", names)
        finally:
            await ws.close()

    async def rule_editor(self, cam):
        """(presets, patrols, "presetNum" of its camera record) of a host camera as the rule
        editor reads them (None: the call refused)."""
        presets = await self.call("BORV.Vantory.PTZ", "ListPreset", 4, cameraId=cam)
        patrols = await self.call("BORV.Vantory.PTZ.Patrol", "EnumPartial", 1, camId=cam)
        cameras = await self.call("BORV.Vantory.Camera", "List", 1, ownerCrvId=0)
        count = {c["id"]: c["presetNum"] for c in cameras["data"]["cameras"]}[cam]
        return (presets["data"]["presets"] if presets["success"] else None,
                patrols["data"]["patrol"] if patrols["success"] else None, count)

    async def test_the_rule_editor_reads_the_ptz_apps_lists(self):
        presets, patrols = await self.app_lists()
        self.assertEqual(await self.rule_editor(CAM), (presets, patrols, len(presets)))
        # A preset the PTZ app saves is one the rule editor offers.
        saved = await self.call("BORV.Vantory.PTZ.Preset", "SetPreset", 1, cameraId=CAM, position=7, name="Dock",
                                speed=2)
        self.assertTrue(saved["success"], saved)
        presets, _ = await self.app_lists()
        self.assertEqual(await self.rule_editor(CAM), (presets, patrols, len(presets)))
        self.assertIn("Dock", [p["name"] for p in presets])
        # The Lobby has no PTZ settings: no presets or patrols in the rule editor either.
        self.assertEqual(await self.rule_editor(1), (None, [], 0))

    async def test_a_test_change_of_the_extras_reaches_the_ptz_app(self):
        change = {"kind": "preset", "update": {"crvId": 0, "camId": CAM, "list": [{"id": 5, "name": "Pier"}]}}
        resp = await self.client.post("/__sim/sources/change", data=json.dumps(change))
        self.assertTrue((await resp.json())["success"])
        presets, _ = await self.app_lists()
        self.assertEqual(presets, [{"id": 5, "name": "Pier", "position": 0, "speed": 3, "type": 0}])
        self.assertEqual((await self.extras())[0], presets)
        self.assertTrue((await self.call("BORV.Vantory.PTZ", "GoPreset", 3, cameraId=CAM, presetId=5))["success"])


class PtzListsCheckTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)  # registers every handler's answers

    async def test_a_camera_whose_lists_differ_is_named(self):
        self.assertEqual(check.ptz_lists_apart(State(DATA_DIR)), [])
        cases = [
            ("other presets", "preset", [{"id": 1, "name": "Gate", "position": 3}, {"id": 2, "name": "Door"}],
             'camera 2 of server 0 has the presets [1 "Home", 2 "Gate", 3 "Entrance", 4 "Ramp"], '
             'sources: the source set\'s extras [1 "Gate", 2 "Door"]'),
            ("a patrol renamed", "patrol", [{"id": 1, "name": "Round"}, {"id": 2, "name": "Night round"}],
             'camera 2 of server 0 has the patrols [1 "Perimeter", 2 "Night round"], '
             'sources: the source set\'s extras [1 "Round", 2 "Night round"]'),
        ]
        for label, kind, records, named in cases:
            with self.subTest(label):
                state = State(DATA_DIR)
                state["sources"]["camextra"][kind]["0"] = [{"id": CAM, kind + "List": records}]
                self.assertEqual(check.ptz_lists_apart(state), ["ptz: the PTZ app: " + named])
                self.assertIn("ptz: the PTZ app: " + named, check.problems(state))
        # The rule editor's own presets of the Lobby, a camera without PTZ settings.
        state = State(DATA_DIR)
        state["action_rule"]["enum"]["servers"]["0"]["presets"] = {"1": [{"name": "Door", "position": 1}]}
        self.assertEqual(check.ptz_lists_apart(state),
                         ['action_rule: the rule editor: camera 1 of server 0 has the presets [None "Door"], '
                          'ptz: the PTZ app []'])
        # The same lists in both answers are one list.
        state = State(DATA_DIR)
        same = [{"id": p["id"], "name": p["name"]} for p in state["ptz"]["cameras"]["2"]["presetList"]]
        state["sources"]["camextra"]["preset"]["0"] = [{"id": CAM, "presetList": same}]
        self.assertEqual(check.ptz_lists_apart(state), [])
