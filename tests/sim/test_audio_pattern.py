"""The simulator's audio pattern store: the list (and an inconsistent one on demand), uploads
(a temporary name and length back, unsupported formats refused), saves from the stored sound, an
upload and a recording the upload sink received, name and id refusals, deletes by "idList",
cancels of temporary sounds (and what they discarded), and the playback of user patterns,
temporary uploads and recordings, on the host and on recording server 3."""

import base64
import json
import os
import struct
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp import FormData  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.AudioPattern"


def wav(seconds: int, rate: int = 8000) -> bytes:
    data = bytes(rate * 2 * seconds)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE" + b"fmt " + struct.pack("<I", 16) + fmt +
            b"data" + struct.pack("<I", len(data)) + data)


class AudioPatternStoreTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, crv_id=0, **params):
        if crv_id:
            call = {"api": API, "method": method, "version": 1}
            call.update(params)
            resp = await self.client.post(
                f"{wire.ENTRY_PATH}?api=BORV.Vantory.CMS&method=Redirect&version=1", cookies={"id": self.sid},
                data={"crvId": str(crv_id), "webAPI": json.dumps(call)})
            return await resp.json()
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def upload(self, name, body, content_type="audio/wav"):
        form = FormData()
        form.add_field("audioPattern", body, filename=name, content_type=content_type)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method=Upload&version=1",
                                      data=form, cookies={"id": self.sid})
        return await resp.json()

    async def record(self, start, nbytes):
        head = (b'--bdry\r\nContent-Disposition: form-data; name="file1"; filename="fake.txt"\r\n'
                b"Content-Type: application/octet-stream\r\n\r\n")
        resp = await self.client.post(
            f"{wire.ENTRY_PATH}?api={API}&method=SetupRecChannel&version=1&time={start}",
            data=head + bytes(nbytes), cookies={"id": self.sid},
            headers={"Content-Type": "multipart/form-data; boundary=bdry"})
        await resp.read()

    async def store(self):
        return (await (await self.client.get("/__sim/audio_pattern/store")).json())["data"]

    async def ids(self, crv_id=0):
        reply = await self.call("List", crv_id)
        self.assertTrue(reply["success"], reply)
        data = reply["data"]
        self.assertEqual(data["total"], len(data["audioPattern"]))
        return [p["id"] for p in data["audioPattern"]]

    async def test_list_and_mismatch_on_demand(self):
        self.assertEqual(await self.ids(), list(range(1, 11)) + [101])
        self.assertEqual(await self.ids(3), [4, 201])
        await self.client.post("/__sim/audio_pattern/set", data=json.dumps({"list_mismatch": 1}))
        data = (await self.call("List"))["data"]
        self.assertEqual((data["total"], len(data["audioPattern"])), (12, 11))
        self.assertEqual(len(await self.ids()), 11)

    async def test_upload_answers_and_refusals(self):
        cases = [("wav", "Door.Bell.WAV", wav(3), True, 3),
                 ("mp3", "ding.mp3", bytes(32000), True, 2),
                 ("short mp3 counts a second", "tick.mp3", bytes(100), True, 1),
                 ("unsupported", "notes.txt", b"hello", False, None),
                 ("no extension", "sound", wav(1), False, None),
                 ("empty", "empty.wav", b"", False, None),
                 ("not a wave file", "fake.wav", b"RIFX" + bytes(60), False, None)]
        for name, filename, body, ok, length in cases:
            with self.subTest(name):
                reply = await self.upload(filename, body)
                self.assertEqual(reply["success"], ok, reply)
                if ok:
                    self.assertEqual(reply["data"]["length"], length)
                    temp = reply["data"]["fileName"]
                    self.assertEqual((await self.store())["uploads"][temp]["filename"], filename)
                else:
                    self.assertEqual(reply["error"]["code"], 101)

    async def test_set_from_each_source(self):
        temp = (await self.upload("chime.wav", wav(4)))["data"]["fileName"]
        await self.record(1700000000123, 32000)
        self.assertEqual((await self.store())["recordings"], [1700000000123])
        base = {"desc": "", "fileName": "null", "length": 0, "startRecTime": 0, "tmpFileName": ""}
        reply = await self.call("Set", **dict(base, id=-1, name="From file", fileSrc=1, tmpFileName=temp))
        self.assertTrue(reply["success"], reply)
        new_file = reply["data"]["id"]
        reply = await self.call("Set", **dict(base, id=-1, name="From mic", fileSrc=2, length=2,
                                             startRecTime=1700000000123))
        self.assertTrue(reply["success"], reply)
        new_rec = reply["data"]["id"]
        reply = await self.call("Set", **dict(base, id=101, name="Door chime 2", desc="Back", fileSrc=0,
                                             fileName="Door chime.wav"))
        self.assertTrue(reply["success"], reply)
        patterns = {p["id"]: p for p in (await self.store())["patterns"]["0"]}
        self.assertEqual((patterns[new_file]["fmt"], patterns[new_file]["length"]), (".wav", 4))
        self.assertEqual((patterns[new_rec]["fmt"], patterns[new_rec]["length"]), (".wav", 2))
        self.assertEqual((patterns[101]["name"], patterns[101]["desc"], patterns[101]["length"]),
                         ("Door chime 2", "Back", 1))
        store = await self.store()
        self.assertEqual((store["uploads"], store["recordings"]), ({}, []))
        self.assertEqual([s["fileSrc"] for s in store["sets"]], [1, 2, 0])

    async def test_set_refusals(self):
        temp = (await self.upload("chime.wav", wav(1)))["data"]["fileName"]
        base = {"id": -1, "name": "New", "desc": "", "fileName": "null", "length": 1, "fileSrc": 1,
                "startRecTime": 0, "tmpFileName": temp}
        cases = [("empty name", {"name": ""}),
                 ("name of 33 characters", {"name": "x" * 33}),
                 ("another user pattern's name", {"name": "Door chime"}),
                 ("built-in id", {"id": 4, "fileSrc": 0}),
                 ("unknown id", {"id": 555, "fileSrc": 0}),
                 ("new pattern from the stored sound", {"fileSrc": 0}),
                 ("unknown upload", {"tmpFileName": "vtry_upload_99.wav"}),
                 ("unknown recording", {"fileSrc": 2, "startRecTime": 42}),
                 ("unknown source", {"fileSrc": 3})]
        for name, change in cases:
            with self.subTest(name):
                reply = await self.call("Set", **dict(base, **change))
                self.assertEqual(reply.get("error", {}).get("code"), 101, reply)
        for name, accepted in (("a built-in's name", "Bell"), ("other letter case", "door chime")):
            with self.subTest(name):
                temp = (await self.upload("chime.wav", wav(1)))["data"]["fileName"]
                reply = await self.call("Set", **dict(base, name=accepted, tmpFileName=temp))
                self.assertTrue(reply["success"], reply)

    async def test_delete_and_built_in_refusal(self):
        reply = await self.call("Delete", idList="4,101")
        self.assertEqual(reply["error"]["code"], 101)
        self.assertIn(101, await self.ids())
        reply = await self.call("Delete", idList="101")
        self.assertTrue(reply["success"], reply)
        self.assertNotIn(101, await self.ids())
        reply = await self.call("Delete", 3, idList="201")
        self.assertTrue(reply["success"], reply)
        self.assertEqual(await self.ids(3), [4])
        self.assertEqual((await self.store())["deletes"][-1], {"crvId": 3, "idList": "201"})

    async def test_cancel_discards_what_it_names(self):
        temp = (await self.upload("chime.wav", wav(1)))["data"]["fileName"]
        await self.record(1700000000500, 1600)
        reply = await self.call("Cancel", dstCrvId=3, uploadFileName=temp, startRecTime=1700000000500)
        self.assertTrue(reply["success"], reply)
        reply = await self.call("Cancel", dstCrvId=0, uploadFileName="", startRecTime=0)
        self.assertTrue(reply["success"], reply)
        store = await self.store()
        self.assertEqual((store["uploads"], store["recordings"]), ({}, []))
        self.assertEqual([c["discarded"] for c in store["cancels"]],
                         [{"upload": True, "recording": True}, {"upload": False, "recording": False}])
        self.assertEqual(store["cancels"][0]["dstCrvId"], 3)

    async def test_play_user_pattern_upload_and_recording(self):
        temp = (await self.upload("chime.wav", wav(2)))["data"]["fileName"]
        await self.record(1700000000900, 16000)
        await self.client.post("/__sim/audio_pattern/set", data=json.dumps({"sound_ms": 100}))
        cases = [("user pattern by id", 101, "", True),
                 ("user pattern by its file", 101, "Door chime.wav", True),
                 ("temporary upload", 0, temp, True),
                 ("recording", 0, "1700000000900vtry_audio_rec_file.pcm", True),
                 ("discarded name", 0, "vtry_upload_77.wav", False)]
        for name, pattern_id, file_name, ok in cases:
            with self.subTest(name):
                resp = await self.client.get(
                    f"{wire.ENTRY_PATH}?api={API}&method=PlayPattern&version=1&id={pattern_id}&isDefault=0"
                    f"&fileName={json.dumps(file_name)}", cookies={"id": self.sid}, headers={"Connection": "close"})
                body = await resp.read()
                self.assertEqual(resp.headers.get("Content-Type", "").startswith("multipart/"), ok, body[:200])
