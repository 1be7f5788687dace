"""The push websocket as several clients meet it: a client that stops reading its socket holds
neither the call that pushed nor the pushes of the others; it is cut off once it has fallen too
far behind, and every other socket gets every frame, in order."""

import asyncio
import base64
import json
import os
import socket
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp import WSMsgType  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
# Camera ids a preview push names: about a megabyte a frame.
IDS_A_FRAME = 70000
# Pushed in all, well over what the loopback's socket buffers and a socket's outbox hold.
FRAMES = 48


def stalled_socket(port, sid):
    """A push socket opened by hand that never reads a byte after its handshake."""
    conn = socket.socket()
    conn.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    conn.connect(("127.0.0.1", port))
    key = base64.b64encode(os.urandom(16)).decode()
    conn.sendall((f"GET /vtry_message_task/ HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                  f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                  f"Sec-WebSocket-Version: 13\r\nCookie: id={sid}\r\n\r\n").encode())
    head = b""
    while b"\r\n\r\n" not in head:
        head += conn.recv(1)
    assert head.startswith(b"HTTP/1.1 101"), head
    return conn


class PushChannelTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def sign_in(self, account):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        return (await resp.json())["data"]["sid"]

    async def open_sockets(self):
        resp = await self.client.get("/__sim/push/state")
        return (await resp.json())["data"]["open"]

    async def test_a_client_that_stops_reading_holds_no_other(self):
        sid = await self.sign_in("admin")
        reader = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={sid}"},
                                              max_msg_size=0)
        stalled = await asyncio.get_running_loop().run_in_executor(
            None, stalled_socket, self.server.port, await self.sign_in("admin"))
        try:
            self.assertEqual(await self.open_sockets(), 2)
            received = []

            async def read_all():
                while len(received) < FRAMES:
                    frame = json.loads((await reader.receive(timeout=20)).data)
                    received.append(frame["popCamPreview"]["popCamPreview"][0]["camId"])

            reading = asyncio.get_running_loop().create_task(read_all())
            for n in range(FRAMES):
                ids = [n] + list(range(100000, 100000 + IDS_A_FRAME))
                resp = await asyncio.wait_for(
                    self.client.post("/__sim/push/pop_preview", data=json.dumps({"camIds": ids})), 10)
                self.assertEqual(resp.status, 200)
                await resp.read()
            await asyncio.wait_for(reading, 20)
            self.assertEqual(received, list(range(FRAMES)))
            # The stalled client was cut off; the reading one stays.
            self.assertEqual(await self.open_sockets(), 1)
            self.assertFalse(reader.closed)
        finally:
            stalled.close()
            await reader.close()

    async def test_frames_and_close_reach_every_socket_in_order(self):
        sid = await self.sign_in("admin")
        sockets = [await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={sid}"})
                   for _ in range(2)]
        frames = [f"frame {n}" for n in range(20)]
        resp = await self.client.post("/__sim/push/send", data=json.dumps({"frames": frames, "close": True}))
        self.assertEqual((await resp.json())["data"], {"sockets": 2})
        for ws in sockets:
            with self.subTest(socket=sockets.index(ws)):
                got = [(await ws.receive(timeout=10)).data for _ in frames]
                self.assertEqual(got, frames)
                msg = await ws.receive(timeout=10)
                self.assertEqual((msg.type, msg.data), (WSMsgType.CLOSE, 1000))
