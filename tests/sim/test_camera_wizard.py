"""The simulator's network camera search and batch wizard calls: the search's process id, its
running total and the list from the offset sent (a wrong offset or process id refused); the
extra results found only by searches started after the control call asked for them; the
verification of a sealed camera list by account (a list in clear refused); the duplicate check's
name list with empty parts; a batch add's task polled through its progress sequence (its cameras
listed, in the camera list and the source set alike, once it reached 100) and ended."""

import base64
import json
import os
import sys
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives import padding as sym_padding  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import camera_list, session, sources, webapi_path  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
PHRASE = "pass-phrase-of-the-list"


def rsa_block(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


def sealed(value):
    salt = b"12345678"
    key, iv = session._evp_bytes_to_key(PHRASE.encode("utf-8"), salt)
    padder = sym_padding.PKCS7(128).padder()
    data = padder.update(json.dumps(value).encode("utf-8")) + padder.finalize()
    encryptor = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
    blob = b"Salted__" + salt + encryptor.update(data) + encryptor.finalize()
    return base64.b64encode(blob).decode("ascii")


class CameraWizardTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        await self.sign_in()

    async def sign_in(self):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, plain=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(plain or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}", data=data,
                                      cookies={"id": self.sid})
        return await resp.json()

    async def test_search_offsets_checked(self):
        api = "BORV.Vantory.Camera.Search"
        pid = (await self.call(api, "Start"))["data"]["pid"]
        first = await self.call(api, "GetInfo", target="all", pid=pid, offset=0)
        self.assertTrue(first["success"])
        total = first["data"]["camCount"]
        self.assertEqual(len(first["data"]["camList"]), total)
        refused = await self.call(api, "GetInfo", target="all", pid=pid, offset=0)
        self.assertFalse(refused["success"])
        wrong_pid = await self.call(api, "GetInfo", target="all", pid=pid + 1, offset=total)
        self.assertFalse(wrong_pid["success"])
        seen = list(first["data"]["camList"])
        status = first["data"]["searchStatus"]
        while status:
            reply = (await self.call(api, "GetInfo", target="all", pid=pid, offset=total))["data"]
            self.assertEqual(reply["camCount"], total + len(reply["camList"]))
            total = reply["camCount"]
            seen += reply["camList"]
            status = reply["searchStatus"]
        self.assertEqual(len(seen), 6)
        self.assertEqual(len({(c["ip"], c["port"]) for c in seen}), 6)
        self.assertEqual((await self.call(api, "Start"))["data"]["pid"], pid + 1)

    async def search(self, pid=None):
        """The results of one whole search (started here unless its pid is given), polled to its end."""
        api = "BORV.Vantory.Camera.Search"
        if pid is None:
            pid = (await self.call(api, "Start"))["data"]["pid"]
        seen, status = [], True
        while status:
            reply = (await self.call(api, "GetInfo", target="all", pid=pid, offset=len(seen)))["data"]
            seen += reply["camList"]
            status = reply["searchStatus"]
        return seen

    async def test_extra_results_on_demand(self):
        api = "BORV.Vantory.Camera.Search"
        intercom = ("Korvix", "KX-IC1", "192.168.1.40", 80)

        def found(cameras):
            return [(c["vendor"], c["model"], c["ip"], c["port"]) for c in cameras]

        plain = await self.search()
        self.assertNotIn(intercom, found(plain))
        for body in ({}, {"extra": 1}, {"extra": "true"}, []):
            resp = await self.client.post("/__sim/camsearch", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)
        # A search already running keeps what it started with.
        pid = (await self.call(api, "Start"))["data"]["pid"]
        resp = await self.client.post("/__sim/camsearch", data=json.dumps({"extra": True}))
        self.assertTrue((await resp.json())["success"])
        self.assertEqual(await self.search(pid), plain)
        # The next search finds the extra results after the others, the running total counting them.
        extended = await self.search()
        self.assertEqual(found(extended), found(plain) + [intercom])
        await self.client.post("/__sim/camsearch", data=json.dumps({"extra": False}))
        self.assertEqual(await self.search(), plain)
        await self.client.post("/__sim/camsearch", data=json.dumps({"extra": True}))
        await self.client.post("/__sim/reset")
        await self.sign_in()
        self.assertEqual(await self.search(), plain)

    async def test_endless_search(self):
        api = "BORV.Vantory.Camera.Search"
        for body in ({"endless": 5}, {"endless": {"per_poll": -1}}, {"endless": {"per_poll": True}},
                     {"endless": {"per_poll": 2, "repeat": "yes"}}):
            resp = await self.client.post("/__sim/camsearch", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)
        for repeat in (False, True):
            resp = await self.client.post("/__sim/camsearch",
                                          data=json.dumps({"endless": {"per_poll": 3, "repeat": repeat}}))
            self.assertTrue((await resp.json())["success"])
            pid = (await self.call(api, "Start"))["data"]["pid"]
            total, models = 0, []
            for _ in range(4):
                reply = (await self.call(api, "GetInfo", target="all", pid=pid, offset=total))["data"]
                self.assertTrue(reply["searchStatus"])
                self.assertEqual(reply["camCount"], total + 3)
                total = reply["camCount"]
                models += [c["model"] for c in reply["camList"]]
            expected = [f"EN-{n}" for n in (list(range(3)) * 4 if repeat else range(12))]
            self.assertEqual(models, expected)
        await self.client.post("/__sim/camsearch", data=json.dumps({"endless": None}))
        self.assertEqual(len(await self.search()), 6)

    async def test_synthetic_list_shapes(self):
        for body in ({"count": 3, "empty": "yes"}, {"count": -1}):
            resp = await self.client.post("/__sim/camlist/synthetic", data=json.dumps(body))
            self.assertEqual(resp.status, 400, body)
        for empty, expected in ((False, [{"id": 1, "name": "C1"}, {"id": 2, "name": "C2"}]), (True, [{}, {}])):
            resp = await self.client.post("/__sim/camlist/synthetic", data=json.dumps({"count": 2, "empty": empty}))
            self.assertTrue((await resp.json())["success"])
            data = (await self.call("BORV.Vantory.Camera", "List", version=8, blFromCamList=True))["data"]
            self.assertEqual(data["cameras"], expected)
            self.assertEqual(data["total"], 2)
        await self.client.post("/__sim/camlist/synthetic", data=json.dumps({"count": 0}))
        data = (await self.call("BORV.Vantory.Camera", "List", version=8, blFromCamList=True))["data"]
        self.assertGreater(len(data["cameras"]), 2)

    async def test_synthetic_list_pages_as_the_fixture_list(self):
        """The generated list answers the page "start" and "limit" ask for (limit 0: the rest)
        with the whole list's "total", as the fixture's list does; a negative one is refused."""
        async def page(start, limit):
            params = {k: v for k, v in (("start", start), ("limit", limit)) if v is not None}
            return await self.call("BORV.Vantory.Camera", "List", version=8, blFromCamList=True, **params)

        fixture = (await page(None, None))["data"]
        fixture_ids = [c["id"] for c in fixture["cameras"]]
        for empty in (False, True):
            resp = await self.client.post("/__sim/camlist/synthetic", data=json.dumps({"count": 5, "empty": empty}))
            self.assertTrue((await resp.json())["success"])
            for start, limit, ids in ((None, None, [1, 2, 3, 4, 5]), (0, 0, [1, 2, 3, 4, 5]), (0, 2, [1, 2]),
                                      (2, 2, [3, 4]), (3, 0, [4, 5]), (4, 10, [5]), (5, 3, []), (7, 0, [])):
                with self.subTest(empty=empty, start=start, limit=limit):
                    data = (await page(start, limit))["data"]
                    self.assertEqual(data["cameras"], [{} if empty else {"id": i, "name": f"C{i}"} for i in ids])
                    self.assertEqual(data["total"], 5)
            for start, limit in ((-1, 0), (0, -1)):
                with self.subTest(empty=empty, start=start, limit=limit):
                    self.assertEqual((await page(start, limit))["error"]["code"], 101)
        await self.client.post("/__sim/camlist/synthetic", data=json.dumps({"count": 0}))
        # The fixture's list the same way: the page of the sorted list, the whole list's total.
        data = (await page(2, 3))["data"]
        self.assertEqual([c["id"] for c in data["cameras"]], fixture_ids[2:5])
        self.assertEqual(data["total"], fixture["total"])
        self.assertEqual((await page(-1, 0))["error"]["code"], 101)

    async def test_verify_sealed_list(self):
        cameras = [{"ip": "192.168.1.10", "port": 80, "tmpId": "a", "name": "A", "username": "admin",
                    "password": "kx900-pass"},
                   {"ip": "192.168.1.30", "port": 80, "tmpId": "b", "name": "B", "username": "admin",
                    "password": "wrong"}]
        clear = await self.call("BORV.Vantory.CameraCap", "CamBatAddVerify", camList=cameras)
        self.assertFalse(clear["success"])
        reply = await self.call("BORV.Vantory.CameraCap", "CamBatAddVerify", camList=sealed(cameras),
                                plain={webapi_path.CIPHER_KEY: rsa_block(listKey=PHRASE)})
        self.assertEqual(reply["data"]["resultList"], [{"tmpId": "a", "name": "A", "result": 0},
                                                       {"tmpId": "b", "name": "B", "result": 1}])
        state = (await (await self.client.get("/__sim/camwizard/state")).json())["data"]
        self.assertNotIn("password", json.dumps(state))

    async def test_check_add_and_progress(self):
        api = "BORV.Vantory.Camera.Wizard"
        data = {"camList": [{"name": "Lobby", "ip": "192.168.7.1", "port": 81, "vendor": "Korvix",
                             "model": "KX-900"}, {"name": "Hall"}, {"name": "Gate 2", "port": "80"}],
                "mode": "quick"}
        block = {webapi_path.CIPHER_KEY: rsa_block(listKey=PHRASE)}
        check = await self.call(api, "CamBatAddCheck", 2, plain=block, data=sealed(data))
        self.assertEqual(check["data"]["dupNameList"], ",Lobby,,Gate 2,")
        await self.client.post("/__sim/camwizard", data=json.dumps({"progress": [20, 100]}))
        pid = (await self.call(api, "CamBatAddSaveAll", 2, plain=block, data=sealed(data)))["data"]["pid"]
        listed = camera_list._runtime(self.app["vsim"].state)["cameras"]
        before = {c["id"] for c in listed}
        progress = [(await self.call(api, "GetBatSaveProgress", pid=pid))["data"]["progress"] for _ in range(3)]
        self.assertEqual(progress, [20, 100, 100])
        # The first answer of 100 listed the cameras, once; a port of the wrong type takes 80.
        added = [c for c in listed if c["id"] not in before]
        self.assertEqual([(c["name"], c["host"], c["port"], c["vendor"], c["model"]) for c in added],
                         [("Lobby", "192.168.7.1", 81, "Korvix", "KX-900"), ("Hall", "", 80, "", ""),
                          ("Gate 2", "", 80, "", "")])
        self.assertEqual(len({c["id"] for c in added}), 3)
        # The same cameras, ids and names, join the source set the client's stores load.
        source_set = {c["id"]: c for c in sources.all_cameras(self.app["vsim"].state)}
        for camera in added:
            self.assertEqual(source_set[camera["id"]]["name"], camera["name"])
            self.assertFalse(source_set[camera["id"]]["isStatusUnrecognized"])
            self.assertFalse(source_set[camera["id"]]["deleted"])
        sources.forget_cameras(self.app["vsim"].state)
        self.assertTrue({c["id"] for c in added} <= {c["id"] for c in sources.all_cameras(self.app["vsim"].state)})
        state = (await (await self.client.get("/__sim/camwizard/state")).json())["data"]
        self.assertEqual(state["tasks"][str(pid)]["added"], [c["id"] for c in added])
        self.assertTrue((await self.call(api, "BatAddProgressDone", pid=pid))["success"])
        self.assertFalse((await self.call(api, "GetBatSaveProgress", pid=pid))["success"])
        self.assertFalse((await self.call(api, "GetBatSaveProgress", pid=pid + 50))["success"])
