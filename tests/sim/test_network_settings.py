"""The simulator's network interfaces: the Ethernet and bond lists with link states, speeds and
bond members, an interface's "set" kept in its list and refused for a bad address, the service
order per IP type reordered by "set", the failure switches, and an interface's 802.1X setting
(passwords only from the encrypted block, the status per method) and certificate files."""

import asyncio
import base64
import json
import os
import sys
from urllib.parse import urlencode

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

import aiohttp  # noqa: E402
from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
ETH = "BORV.Core.Network.Ethernet"
BOND = "BORV.Core.Network.Bond"
ORDER = "BORV.Core.Network.Router.Gateway.List"
AUTH = "BORV.Core.Network.Authentication"
CERT = "BORV.Core.Network.Authentication.Cert"
PEM_CERT = b"-----BEGIN CERTIFICATE-----\nMIIB\n-----END CERTIFICATE-----\n"
PEM_KEY = b"-----BEGIN PRIVATE KEY-----\nMIIE\n-----END PRIVATE KEY-----\n"


def encrypted(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


class NetworkSettingsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, secrets=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        if secrets:
            data[webapi_path.CIPHER_KEY] = encrypted(**secrets)
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/network", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_lists(self):
        ethernet = (await self.call(ETH, "list"))["data"]
        bonds = (await self.call(BOND, "list"))["data"]
        self.assertEqual([r["ifname"] for r in ethernet], ["eth0", "eth1", "eth4", "eth5"])
        self.assertEqual({r["type"] for r in ethernet}, {"lan"})
        self.assertEqual({r["status"] for r in ethernet}, {"connected", "connection_lost", "connecting"})
        self.assertEqual([r["speed"] for r in ethernet if "speed" in r], [1000, 10000, -1])
        self.assertNotIn("ipv6", ethernet[2])
        self.assertEqual(ethernet[3]["ipv6"], [])
        self.assertEqual(bonds[0]["type"], "bond")
        self.assertTrue(bonds[0]["error"])
        self.assertEqual([s["ifname"] for s in bonds[0]["slaves"]], ["eth2", "eth3"])
        self.assertEqual(sum(1 for r in ethernet if r["is_default_gateway"]), 1)

    async def test_set_kept_and_bad_address_refused(self):
        reply = await self.call(ETH, "set", configs=[{"ifname": "eth1", "use_dhcp": False, "ip": "10.20.0.60",
                                                      "mask": "255.255.0.0", "gateway": "10.20.0.1",
                                                      "is_default_gateway": True}])
        self.assertTrue(reply["success"])
        ethernet = (await self.call(ETH, "list"))["data"]
        self.assertEqual((ethernet[1]["ip"], ethernet[1]["use_dhcp"]), ("10.20.0.60", False))
        self.assertEqual([r["ifname"] for r in ethernet if r["is_default_gateway"]], ["eth1"])
        for bad in ({"gateway": "10.30.0.1"}, {"ip": "10.20.255.255"}, {"mask": "255.0.255.0x"}, {"gateway": 5},
                    {"ip": "10.20.0.1"}):
            config = {"ifname": "eth1", "use_dhcp": False, "ip": "10.20.0.61", "mask": "255.255.0.0",
                      "gateway": "10.20.0.1"}
            config.update(bad)
            self.assertFalse((await self.call(ETH, "set", configs=[config]))["success"], bad)
        self.assertEqual((await self.call(ETH, "list"))["data"][1]["ip"], "10.20.0.60")
        self.assertFalse((await self.call(ETH, "set", configs=[{"ifname": "bond0", "use_dhcp": True}]))["success"])
        self.assertTrue((await self.call(BOND, "set", configs=[{"ifname": "bond0", "mtu": 9000}]))["success"])
        self.assertEqual((await self.call(BOND, "list"))["data"][0]["mtu"], 9000)

    async def test_service_order(self):
        ipv4 = (await self.call(ORDER, "get", iptype="ipv4", type="wan"))["data"]["configs"]
        self.assertEqual([(c["ifname"], c["priority"]) for c in ipv4], [("eth1", 1), ("eth0", 0), ("bond0", 2)])
        self.assertEqual(len((await self.call(ORDER, "get", iptype="ipv6", type="wan"))["data"]["configs"]), 1)
        self.assertFalse((await self.call(ORDER, "set", iptype="ipv4", ifnames=["eth0", "eth1"]))["success"])
        self.assertFalse((await self.call(ORDER, "set", iptype="ipv4",
                                          ifnames=["eth0", "eth0", "bond0"]))["success"])
        self.assertTrue((await self.call(ORDER, "set", iptype="ipv4", ifnames=["bond0", "eth0", "eth1"]))["success"])
        ipv4 = (await self.call(ORDER, "get", iptype="ipv4", type="wan"))["data"]["configs"]
        self.assertEqual([(c["ifname"], c["priority"]) for c in ipv4], [("bond0", 0), ("eth0", 1), ("eth1", 2)])
        state = await (await self.client.get("/__sim/network")).json()
        self.assertEqual(state["data"]["calls"][-2]["params"], {"iptype": "ipv4", "ifnames": ["bond0", "eth0", "eth1"]})

    async def test_service_order_follows_interface_gateways(self):
        async def order():
            configs = (await self.call(ORDER, "get", iptype="ipv4", type="wan"))["data"]["configs"]
            return {c["ifname"]: (c["gateway"], c["priority"]) for c in configs}
        # A new gateway shows in the order; a port given one joins last; one without leaves.
        self.assertTrue((await self.call(ETH, "set", configs=[{"ifname": "eth0", "gateway": "192.168.10.254"}]))
                        ["success"])
        self.assertEqual((await order())["eth0"], ("192.168.10.254", 0))
        self.assertTrue((await self.call(ETH, "set", configs=[{"ifname": "eth5", "use_dhcp": False,
                                                               "ip": "169.254.3.9", "mask": "255.255.0.0",
                                                               "gateway": "169.254.0.1"}]))["success"])
        self.assertEqual((await order())["eth5"], ("169.254.0.1", 3))
        self.assertTrue((await self.call(ETH, "set", configs=[{"ifname": "eth1", "gateway": ""}]))["success"])
        self.assertEqual(await order(), {"eth0": ("192.168.10.254", 0), "bond0": ("192.168.20.1", 1),
                                         "eth5": ("169.254.0.1", 2)})
        # A refused save changes nothing.
        self.assertFalse((await self.call(ETH, "set", configs=[{"ifname": "eth0", "gateway": "10.0.0.1"}]))
                         ["success"])
        self.assertEqual((await order())["eth0"], ("192.168.10.254", 0))

    async def test_vlan_id_out_of_range_refused(self):
        for vlan_id, kept in ((0, False), (1, True), (4094, True), (4095, False), ("10", False), (True, False)):
            config = {"ifname": "eth0", "enable_vlan": True, "vlan_id": vlan_id}
            self.assertEqual((await self.call(ETH, "set", configs=[config]))["success"], kept, vlan_id)
        self.assertEqual((await self.call(ETH, "list"))["data"][0]["vlan_id"], 4094)
        # With VLAN off the ID is not looked at.
        config = {"ifname": "eth0", "enable_vlan": False, "vlan_id": 0}
        self.assertTrue((await self.call(ETH, "set", configs=[config]))["success"])

    async def test_ipv6_router(self):
        router = "BORV.Core.Network.IPv6.Router"
        reply = await self.call(router, "get", wan="eth0")
        self.assertEqual(reply["data"], {"type": "off", "config": {"wan": ""}, "is_default_gateway": False})
        self.assertEqual((await self.call(router, "get", wan="eth9"))["error"]["code"], 101)
        tunnel = {"wan": "eth0", "is_default_gateway": True, "prefix": "2001:db8:1::/64",
                  "remote_addr_v4": "198.51.100.1", "local_addr_v6": "2001:db8::2/64"}
        for bad in ({"type": "static", "config": tunnel}, {"type": "6in4", "config": dict(tunnel, prefix="")},
                    {"type": "6to4", "config": {"wan": "eth9"}}, {"type": "6to4", "config": "eth0"},
                    {"type": "6to4", "config": {"wan": "eth0", "is_default_gateway": "yes"}}):
            self.assertEqual((await self.call(router, "set", **bad))["error"]["code"], 101, bad)
        self.assertTrue((await self.call(router, "set", type="6in4", config=tunnel))["success"])
        kept = (await self.call(router, "get", wan="eth1"))["data"]
        self.assertEqual(kept, {"type": "6in4", "config": tunnel, "is_default_gateway": True})
        # Router mode off for another interface leaves it on; for its own interface it goes off.
        self.assertTrue((await self.call(router, "set", type="off", config={"wan": "eth1"}))["success"])
        self.assertEqual((await self.call(router, "get", wan="eth0"))["data"]["type"], "6in4")
        self.assertTrue((await self.call(router, "set", type="off", config={"wan": "eth0"}))["success"])
        self.assertEqual((await self.call(router, "get", wan="eth0"))["data"]["type"], "off")
        # The IPv6 call takes the plain types only.
        self.assertEqual((await self.call("BORV.Core.Network.IPv6", "set", ifname="eth0", type="6in4"))["error"]
                         ["code"], 101)
        self.assertTrue((await self.call("BORV.Core.Network.IPv6", "set", ifname="eth0", type="off",
                                         force=True))["success"])

    async def test_redirect_answers_the_next_kept_save(self):
        await self.control({"redirect": {"ip_list": ["127.0.0.2"], "port": "5000"}})
        # A refused save answers no redirect and keeps it for the next one.
        self.assertFalse((await self.call(ETH, "set", configs=[{"ifname": "eth0", "gateway": "10.0.0.1"}]))
                         ["success"])
        reply = await self.call(ETH, "set", configs=[{"ifname": "eth0", "ip": "192.168.10.21"}])
        self.assertEqual(reply["data"], {"redirect": True, "ip_list": ["127.0.0.2"], "port": "5000"})
        reply = await self.call(ETH, "set", configs=[{"ifname": "eth0", "ip": "192.168.10.22"}])
        self.assertTrue(reply["success"])
        self.assertNotIn("redirect", reply.get("data") or {})

    async def test_package_starting_then_running(self):
        async def status():
            reply = await self.call("BORV.Core.Package", "get", id="Vantory", additional=["status"])
            return reply["data"]["additional"]["status"]
        self.assertEqual(await status(), "running")
        await self.control({"package": {"starting": 3}})
        self.assertEqual([await status() for _ in range(4)], ["starting", "starting", "starting", "running"])
        self.assertEqual((await self.call("BORV.Core.Package", "get", id="Other"))["error"]["code"], 101)

    async def test_package_silent_on_an_address(self):
        await self.control({"package": {"silent": ["127.0.0.1"]}})
        with self.assertRaises(asyncio.TimeoutError):
            await asyncio.wait_for(self.call("BORV.Core.Package", "get", id="Vantory"), 0.5)
        await self.control({"package": {"silent": []}})
        reply = await self.call("BORV.Core.Package", "get", id="Vantory")
        self.assertEqual(reply["data"]["additional"]["status"], "running")

    async def test_failure_switches_and_link_change(self):
        await self.control({"fail": "ethernet", "count": 2})
        self.assertFalse((await self.call(ETH, "list"))["success"])
        self.assertFalse((await self.call(ETH, "list"))["success"])
        self.assertTrue((await self.call(ETH, "list"))["success"])
        for call, api, method, params in (("bond", BOND, "list", {}),
                                          ("order_get", ORDER, "get", {"iptype": "ipv4", "type": "wan"}),
                                          ("order_set", ORDER, "set", {"iptype": "ipv6", "ifnames": ["eth0"]}),
                                          ("ethernet_set", ETH, "set", {"configs": [{"ifname": "eth0"}]}),
                                          ("bond_set", BOND, "set", {"configs": [{"ifname": "bond0"}]})):
            await self.control({"fail": call, "code": 5002})
            self.assertEqual((await self.call(api, method, **params))["error"]["code"], 5002, call)
            self.assertTrue((await self.call(api, method, **params))["success"], call)
        await self.control({"link": {"ifname": "eth4", "status": "connected", "speed": 100}})
        self.assertEqual((await self.call(ETH, "list"))["data"][2]["status"], "connected")

    async def test_ipv6_and_authentication_pages(self):
        # The port authenticates after an 802.1X save: without an identity it fails.
        for api, page, change, follows in (
                ("BORV.Core.Network.IPv6", "ipv6", {"type": "static", "ip": "fd00::5"}, {}),
                ("BORV.Core.Network.Authentication", "auth", {"enable": True}, {"status": "unauthenticated"})):
            reply = await self.call(api, "get", ifname="eth0")
            self.assertTrue(reply["success"], page)
            before = reply["data"]
            self.assertTrue((await self.call(api, "set", ifname="eth0", **change))["success"], page)
            after = (await self.call(api, "get", ifname="eth0"))["data"]
            self.assertEqual(after, dict(before, **change, **follows), page)
            # Another interface keeps its own record; an unknown one and a member of another type are refused.
            self.assertEqual((await self.call(api, "get", ifname="bond0"))["data"], before, page)
            self.assertEqual((await self.call(api, "get", ifname="eth9"))["error"]["code"], 101, page)
            key = next(iter(change))
            self.assertEqual((await self.call(api, "set", ifname="eth0", **{key: [1]}))["error"]["code"], 101, page)
            await self.control({"fail": page + "_set", "code": 5002})
            self.assertEqual((await self.call(api, "set", ifname="eth0", **change))["error"]["code"], 5002, page)
            state = await (await self.client.get("/__sim/network")).json()
            self.assertEqual(state["data"][page]["eth0"], after, page)

    async def upload(self, kind, content, name="client.pem", ifname="eth0", field=None):
        form = aiohttp.FormData()
        form.add_field("ifname", ifname)
        form.add_field("upload_type", kind)
        form.add_field(field or kind, content, filename=name, content_type="application/octet-stream")
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={CERT}&method=upload&version=1", data=form,
                                      cookies={"id": self.sid})
        return await resp.json()

    async def test_authentication_secrets_and_status(self):
        record = (await self.call(AUTH, "get", ifname="eth1"))["data"]
        self.assertEqual(set(record), {"enable", "eap", "phase2", "identity", "anonymous_identity", "password",
                                       "key_password", "status", "user_cert_update_time", "key_update_time",
                                       "ca_cert_update_time"})
        self.assertEqual((record["eap"], record["status"]), ("", ""))
        # A password in the clear is not kept; the encrypted one is, and the port authenticates.
        reply = await self.call(AUTH, "set", ifname="eth1", enable=True, eap="peap", phase2="mschapv2",
                                identity="operator", password="eap-secret")
        self.assertEqual(reply["data"], "unauthenticated")
        self.assertEqual((await self.call(AUTH, "get", ifname="eth1"))["data"]["password"], "")
        reply = await self.call(AUTH, "set", secrets={"password": "eap-secret", "key_password": "k"}, ifname="eth1",
                                enable=True, eap="peap", phase2="mschapv2", identity="operator")
        self.assertEqual(reply["data"], "authenticated")
        record = (await self.call(AUTH, "get", ifname="eth1"))["data"]
        self.assertEqual((record["password"], record["key_password"], record["status"]),
                         ("eap-secret", "k", "authenticated"))
        # A test keeps nothing; per method what the port would reach.
        for params, status in (({"eap": "auto"}, "authenticated"),
                               ({"eap": "peap", "phase2": ""}, "unauthenticated"),
                               ({"identity": "someone"}, "unauthenticated"),
                               ({"eap": "tls"}, "unauthenticated"),
                               ({"enable": False}, "")):
            reply = await self.call(AUTH, "test", ifname="eth1", **params)
            self.assertEqual(reply["data"], status, params)
        self.assertEqual((await self.call(AUTH, "get", ifname="eth1"))["data"], record)
        for bad in ({"eap": "md5"}, {"phase2": "pap"}, {"enable": "yes"}, {"ifname": "eth9"}):
            params = dict({"ifname": "eth1"}, **bad)
            for method in ("set", "test"):
                self.assertEqual((await self.call(AUTH, method, **params))["error"]["code"], 101, (method, bad))
        for call in ("auth_get", "auth_set", "auth_test"):
            await self.control({"fail": call, "code": 5002})
            self.assertEqual((await self.call(AUTH, call[5:], ifname="eth1"))["error"]["code"], 5002, call)

    async def test_certificates_uploaded_refused_and_deleted(self):
        for kind, content in (("user_cert", PEM_CERT), ("key", PEM_KEY), ("ca_cert", PEM_CERT)):
            self.assertTrue((await self.upload(kind, content))["success"], kind)
        record = (await self.call(AUTH, "get", ifname="eth0"))["data"]
        self.assertTrue(all(record[kind + "_update_time"] for kind in ("user_cert", "key", "ca_cert")))
        state = await (await self.client.get("/__sim/network")).json()
        self.assertEqual(state["data"]["certs"]["eth0"]["key"], {"filename": "client.pem", "size": len(PEM_KEY)})
        # With the three files held, TLS authenticates by the key password.
        reply = await self.call(AUTH, "test", secrets={"key_password": "key-secret"}, ifname="eth0", enable=True,
                                eap="tls", identity="device")
        self.assertEqual(reply["data"], "authenticated")
        for kind, content, code in (("ca_cert", PEM_KEY, 5510), ("key", PEM_CERT, 5511),
                                    ("user_cert", b"\xff\xfe binary", 5516),
                                    ("ca_cert", PEM_CERT + b"x" * (1024 * 1024), 5516)):
            self.assertEqual((await self.upload(kind, content, ifname="eth1"))["error"]["code"], code, kind)
        self.assertEqual((await self.upload("server_cert", PEM_CERT))["error"]["code"], 101)
        self.assertEqual((await self.upload("ca_cert", PEM_CERT, ifname="eth9"))["error"]["code"], 101)
        self.assertEqual((await self.upload("ca_cert", PEM_CERT, field="file"))["error"]["code"], 101)
        self.assertEqual((await self.call(AUTH, "get", ifname="eth1"))["data"]["ca_cert_update_time"], "")
        await self.control({"fail": "cert_upload", "code": 5515})
        self.assertEqual((await self.upload("ca_cert", PEM_CERT, ifname="eth1"))["error"]["code"], 5515)
        self.assertTrue((await self.call(CERT, "delete", ifname="eth0", upload_type="key"))["success"])
        record = (await self.call(AUTH, "get", ifname="eth0"))["data"]
        self.assertEqual((record["key_update_time"], bool(record["ca_cert_update_time"])), ("", True))
        self.assertEqual((await self.call(CERT, "delete", ifname="eth0", upload_type="pem"))["error"]["code"], 101)
        await self.control({"fail": "cert_delete"})
        self.assertEqual((await self.call(CERT, "delete", ifname="eth0", upload_type="ca_cert"))["error"]["code"],
                         117)
