#!/usr/bin/python3
"""Makes the seed inputs of fuzz_ServerReplies from the simulator's own replies: the simulator's
handlers run in this process on its fixture data, for a signed-in "admin", and the data of each
reply becomes one seed: a byte naming the reply (the program's Reply enumeration), four bytes
of mutation seed, then the JSON.

    /usr/bin/python3 tests/login/fuzz/make_seeds.py
"""

import asyncio
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "sim"))

from vsim import server  # noqa: E402

# (reply number, seed name, api, method, version, parameters)
CALLS = [
    (0, "init-data", "BORV.Vantory.Preload", "InitData", 1, {"clientType": 7}),
    (1, "preload", "BORV.Vantory.Preload", "GblStorePreload", 1, {}),
    (2, "user-info", "BORV.Vantory.Info", "GetInfo", 6, {}),
    (3, "server-list", "BORV.Vantory.CMS.SlavecrvList", "Load", 1, {}),
    (4, "cms-info", "BORV.Vantory.CMS", "GetInfo", 1, {}),
    (5, "apps-status", "BORV.Vantory.AddOns", "GetAppsStatus", 1, {}),
    (6, "stream-keys", "BORV.Vantory.Camera", "GetStmKey", 8, {}),
    (7, "layouts", "BORV.Vantory.Layout", "List", 1, {}),
    (7, "auto-layout", "BORV.Vantory.Layout", "LayoutLoad", 1, {}),
    (8, "cameras", "BORV.Vantory.Camera", "List", 8, {}),
    (9, "io-modules", "BORV.Vantory.IOModule", "Enum", 1, {}),
    (9, "camera-groups", "BORV.Vantory.Camera.Group", "Enum", 1, {}),
    (9, "pos-devices", "BORV.Vantory.Transactions.Device", "Enum", 1, {}),
    (9, "speakers", "BORV.Vantory.IPSpeaker", "Enum", 1, {}),
    (9, "speaker-groups", "BORV.Vantory.IPSpeaker.Group", "Enum", 1, {}),
    (9, "mounts", "BORV.Vantory.Recording.Mount", "Load", 1, {}),
    (10, "archiving-tasks", "BORV.Vantory.Archiving.Pull", "ListTask", 1, {}),
    (10, "analytics-tasks", "BORV.Vantory.IVA", "ListTask", 1, {}),
    (10, "time-lapse-tasks", "BORV.Vantory.TimeLapse", "ListTask", 1, {}),
    (11, "emaps", "BORV.Vantory.Emap", "List", 1, {}),
    (12, "task-queue", "BORV.Vantory.TaskQueue", "List", 1, {}),
    (13, "firmware", "BORV.Vantory.System", "GetFirmwareInfo", 1, {}),
    (13, "addon-updates", "BORV.Vantory.AddOns", "GetUpdateInfo", 2, {}),
    (13, "shares", "BORV.Vantory.Share", "ListShareUsage", 1, {"shareId": -1}),
]


class Request:
    """What the handlers read of a request: the session cookie, no headers, no query."""

    def __init__(self, sid):
        self.cookies = {"id": sid}
        self.headers = {}
        self.query = {}
        self.remote = "127.0.0.1"


async def replies():
    server.load_handler_modules()
    sim = server.Sim(os.path.join(ROOT, "sim", "data"), True)
    sim.state.sessions["seed"] = {"user": "admin"}
    request = Request("seed")
    out = []
    for number, name, api, method, version, params in CALLS:
        reply = await sim.call_api(request, api, method, version, params)
        if isinstance(reply, dict) and reply.get("success"):
            out.append((number, name, reply.get("data", {})))
        else:
            print(f"make_seeds: {api} {method}: {reply}", file=sys.stderr)
    # The per-user desktop document comes inside InitData.
    for number, name, data in list(out):
        if name == "init-data" and isinstance(data, dict) and "UserSettings" in data:
            out.append((14, "desktop-document", data["UserSettings"]))
    return out


def main():
    folder = os.path.join(HERE, "corpus", "ServerReplies")
    os.makedirs(folder, exist_ok=True)
    for number, name, data in asyncio.run(replies()):
        text = json.dumps(data, separators=(",", ":"), ensure_ascii=False).encode()
        with open(os.path.join(folder, name), "wb") as f:
            f.write(bytes([number]) + b"\x2a\x00\x00\x00" + text)


if __name__ == "__main__":
    main()
