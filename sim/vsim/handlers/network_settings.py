"""The server's network interfaces: "BORV.Core.Network.Ethernet" and "BORV.Core.Network.Bond"
"list" (the Ethernet ports and the bonds with their link states, speeds, addresses and, for a
bond, its member ports) and "set" (one interface's addressing, kept in the list), and
"BORV.Core.Network.Router.Gateway.List" "get"/"set" (the order in which the WAN interfaces
with a gateway are tried, per IP type). All version 1. Nothing reaches a real network: every
change is recorded and shown back in the lists.

Fixture data/network_settings.json:
    "ethernet"   the Ethernet records (a fixed address as default gateway; DHCP with a VLAN and
                 jumbo frames; a lost link with speed -1 and no IPv6; a link without a speed
                 and an empty IPv6 list)
    "bond"       the bonds (one bond of two ports whose 802.3ad negotiation failed, one member
                 without link)
    "gateways"   per IP type ("ipv4", "ipv6") the "configs" of the order, with priorities

"set" of an interface takes "configs" [one object with "ifname" and the members it changes];
a fixed address needs a valid address, mask and (when given) a gateway inside the address's
network, else error 101. "set" of the order takes "iptype" and "ifnames", which must name the
interfaces of that type's list each once: the list is reordered and the priorities become
0, 1, 2 ...

"BORV.Core.Package" "get" with "id" "Vantory" answers {"id", "additional": {"status"}}: the
recording package "running", or "starting" while the test control asks for it (as after an
address change); any other id is error 101. A local address the control made silent never
answers it (the client's wait for the package at a new address that is not reachable).

"BORV.Core.Network.IPv6" "get"/"set" take "ifname" (an interface of either list, else 101):
"get" answers the interface's record ("type" "off", "auto" or "static", "ip", "prefix_length",
"router", "dns", "is_default_gateway"), "set" merges the given members of that record into it and
keeps them (a member of another type, or another IPv6 type, is 101).

"BORV.Core.Network.Authentication" (802.1X port authentication of one interface, by "ifname"):
    "get"   the record: "enable", "eap" ("" until set, "auto", "peap", "ttls", "tls"), "phase2"
            ("", "mschapv2", "gtc"), "identity", "anonymous_identity", "password",
            "key_password", "status" ("" while off, "authenticated", "unauthenticated"), and the
            update times of the three certificate files ("user_cert_update_time",
            "key_update_time", "ca_cert_update_time"; "" when none is held)
    "set"   keeps the plain members given ("enable", "eap", "phase2", "identity",
            "anonymous_identity"; another type or an unknown method is 101) and the two
            passwords from the encrypted block only (a password sent in the clear is not kept);
            the port then authenticates: the reply's data is the new status text
    "test"  the same members, kept nowhere: the status the port would reach with them
Authentication on this fake network: "auto", "peap" and "ttls" succeed for the identity
"operator" with the password "eap-secret" ("peap"/"ttls" with an inner method); "tls" succeeds
with all three certificate files held, an identity given and the key password "key-secret".
"BORV.Core.Network.Authentication.Cert":
    "upload" a multipart form: "ifname", "upload_type" ("user_cert", "key", "ca_cert", else
            101) and the file under the upload type's name (missing: 101). A file over 1 MiB or
            one that is no UTF-8 text is 5516; a certificate without a PEM certificate block is
            5510, a key without a PEM private-key block 5511. A kept file sets its update time
            (the simulator's clock, "YYYY/MM/DD HH:MM:SS").
    "delete" "ifname" and "upload_type": the file is dropped (its update time "")

"BORV.Core.Network.IPv6.Router" (the server's one IPv6 router) "get" with "wan" (an interface)
answers {"type": "off" | "6in4" | "6to4" | "native", "config": {"wan", ...}, "is_default_gateway"};
"set" with "type" and "config" (its "wan" an interface) keeps them; "off" turns router mode off
only when the router runs on that "wan"; "6in4" needs "prefix", "remote_addr_v4" and
"local_addr_v6".

Test control (test mode only):
    POST /__sim/network {"fail": "<call>", "code": n, "count": k}
                 the next k calls fail with error n (default 117): "ethernet", "bond" (the
                 lists), "ethernet_set", "bond_set", "order_get", "order_set",
                 "ipv6_get", "ipv6_set", "auth_get", "auth_set", "auth_test", "cert_upload",
                 "cert_delete"
    POST /__sim/network {"link": {"ifname": "eth4", "status": "connected", "speed": 100}}
                 changes members of an Ethernet record (a cable plugged in; also the cluster
                 flags "enable_ha_ip", "is_main_ha_ip", "ha_local_ip" of a server in a cluster)
    POST /__sim/network {"package": {"starting": n, "silent": ["127.0.0.1"]}}
                 the next n package "get" answer "starting"; requests reaching the simulator on
                 a listed local address get no answer
    POST /__sim/network {"gateways": {"ipv4": [...]}}   replaces that type's order
    POST /__sim/network {"redirect": {"ip_list": [...], "port": "5000"}}
                 the next interface "set" that is kept answers "redirect" true with these
                 members (as given: a test may leave one out or give an empty list)
    GET  /__sim/network  {"calls": [{"call": ..., "params": {...}}, ...], "ethernet": [...],
                          "bond": [...], "gateways": {...}, "ipv6": {...}, "auth": {...},
                          "certs": {ifname: {upload type: {"filename", "size"}}}}
                 (a call's params are as they arrived: encrypted members stay cipher text)
"""

import asyncio
import base64
import copy
import ipaddress
import json
import time

from aiohttp import web

import vsim
from vsim.failures import ControlError, Failures
from vsim.handlers.webapi_path import CIPHER_KEY, decrypt_block

KEY = "network_settings"
RT_KEY = "_network_settings_runtime"
FAILED = 117
CALLS = ("ethernet", "bond", "ethernet_set", "bond_set", "order_get", "order_set", "ipv6_get", "ipv6_set", "auth_get",
         "auth_set", "auth_test", "cert_upload", "cert_delete", "package", "router_get", "router_set")
SILENT_S = 3600
PAGE_DEFAULTS = {"ipv6": {"type": "auto", "ip": "", "prefix_length": 64, "router": "", "dns": "",
                          "is_default_gateway": False},
                 "auth": {"enable": False, "eap": "", "phase2": "", "identity": "", "anonymous_identity": "",
                          "password": "", "key_password": "", "status": "", "user_cert_update_time": "",
                          "key_update_time": "", "ca_cert_update_time": ""}}
AUTH_METHODS = ("", "auto", "peap", "ttls", "tls")
AUTH_INNER = ("", "mschapv2", "gtc")
AUTH_PLAIN = ("enable", "eap", "phase2", "identity", "anonymous_identity")
AUTH_SECRETS = ("password", "key_password")
CERT_KINDS = ("user_cert", "key", "ca_cert")
CERT_MAX_BYTES = 1024 * 1024
# The fake network's authentication server.
RADIUS = {"identity": "operator", "password": "eap-secret", "key_password": "key-secret"}
IPV6_TYPES = ("off", "auto", "static")
ROUTER_TYPES = ("off", "6in4", "6to4", "native")
EDITABLE = ("ip", "mask", "gateway", "dns", "use_dhcp", "is_default_gateway", "mtu", "enable_vlan", "vlan_id",
            "enable_ha_ip", "ha_local_ip")


def runtime(state) -> dict:
    rt = state.get(RT_KEY)
    if rt is None:
        rt = {"ethernet": copy.deepcopy(state[KEY]["ethernet"]), "bond": copy.deepcopy(state[KEY]["bond"]),
              "gateways": copy.deepcopy(state[KEY]["gateways"]), "ipv6": {}, "auth": {}, "certs": {},
              "fail": Failures(FAILED, CALLS), "calls": [],
              "redirect": None, "package": {"starting": 0, "silent": []},
              "router": {"type": "off", "config": {"wan": ""}, "is_default_gateway": False}}
        state[RT_KEY] = rt
    return rt


def _begin(ctx, call):
    """Records the call; a failure reply while its switch is on (or for another version)."""
    rt = runtime(ctx.state)
    rt["calls"].append({"call": call, "params": {k: v for k, v in ctx.params.items()
                                                 if k not in ("api", "method", "version")}})
    failed = rt["fail"].reply(call)
    if failed:
        return failed
    if ctx.version != 1:
        return ctx.fail(104)
    return None


@vsim.api("BORV.Core.Network.Ethernet", "list")
async def ethernet_list(ctx):
    return _begin(ctx, "ethernet") or ctx.ok(copy.deepcopy(runtime(ctx.state)["ethernet"]))


@vsim.api("BORV.Core.Network.Bond", "list")
async def bond_list(ctx):
    return _begin(ctx, "bond") or ctx.ok(copy.deepcopy(runtime(ctx.state)["bond"]))


def _address_ok(config, record):
    merged = dict(record)
    merged.update(config)
    if merged.get("enable_vlan") is True:
        vlan_id = merged.get("vlan_id")
        if isinstance(vlan_id, bool) or not isinstance(vlan_id, int) or not 1 <= vlan_id <= 4094:
            return False
    if merged.get("use_dhcp") is True:
        return True
    try:
        network = ipaddress.IPv4Network("%s/%s" % (merged.get("ip"), merged.get("mask")), strict=False)
        address = ipaddress.IPv4Address(merged.get("ip"))
        if address in (network.network_address, network.broadcast_address):
            return False
        if merged.get("gateway"):
            gateway = ipaddress.IPv4Address(merged.get("gateway"))
            return gateway in network and gateway not in (network.network_address, network.broadcast_address,
                                                          address)
    except (ValueError, TypeError):
        return False
    return True


def _set_interface(ctx, family, call):
    failed = _begin(ctx, call)
    if failed:
        return failed
    configs = ctx.param("configs")
    if not isinstance(configs, list) or len(configs) != 1 or not isinstance(configs[0], dict):
        return ctx.fail(101)
    config = configs[0]
    records = runtime(ctx.state)[family]
    record = next((r for r in records if r.get("ifname") == config.get("ifname")), None)
    if record is None or not _address_ok(config, record):
        return ctx.fail(101)
    for key in EDITABLE:
        if key in config:
            record[key] = config[key]
    if config.get("is_default_gateway") is True:
        rt = runtime(ctx.state)
        for other in rt["ethernet"] + rt["bond"]:
            if other is not record:
                other["is_default_gateway"] = False
    rt = runtime(ctx.state)
    _follow_gateway(rt["gateways"], record)
    redirect, rt["redirect"] = rt["redirect"], None
    if redirect is not None:
        return ctx.ok(dict(redirect, redirect=True))
    return ctx.ok()


def _follow_gateway(gateways, record):
    """The IPv4 service order lists the interfaces with a gateway, with the gateway they have: an
    interface given one joins at the end, one whose gateway went leaves (the rest renumbered)."""
    order = gateways.setdefault("ipv4", [])
    entry = next((c for c in order if c.get("ifname") == record.get("ifname")), None)
    gateway = record.get("gateway")
    if isinstance(gateway, str) and gateway:
        if entry is None:
            order.append({"ifname": record["ifname"], "gateway": gateway, "priority": len(order)})
        else:
            entry["gateway"] = gateway
    elif entry is not None:
        order.remove(entry)
        for priority, other in enumerate(sorted(order, key=lambda c: c["priority"])):
            other["priority"] = priority


@vsim.api("BORV.Core.Network.Ethernet", "set")
async def ethernet_set(ctx):
    return _set_interface(ctx, "ethernet", "ethernet_set")


@vsim.api("BORV.Core.Network.Bond", "set")
async def bond_set(ctx):
    return _set_interface(ctx, "bond", "bond_set")


@vsim.api("BORV.Core.Network.Router.Gateway.List", "get")
async def order_get(ctx):
    failed = _begin(ctx, "order_get")
    if failed:
        return failed
    configs = runtime(ctx.state)["gateways"].get(ctx.param("iptype"))
    if configs is None or ctx.param("type") != "wan":
        return ctx.fail(101)
    return ctx.ok({"configs": copy.deepcopy(configs)})


@vsim.api("BORV.Core.Network.Router.Gateway.List", "set")
async def order_set(ctx):
    failed = _begin(ctx, "order_set")
    if failed:
        return failed
    gateways = runtime(ctx.state)["gateways"]
    configs = gateways.get(ctx.param("iptype"))
    names = ctx.param("ifnames")
    if (configs is None or not isinstance(names, list) or not all(isinstance(n, str) for n in names)
            or sorted(names) != sorted(c["ifname"] for c in configs)):
        return ctx.fail(101)
    by_name = {c["ifname"]: c for c in configs}
    ordered = []
    for priority, name in enumerate(names):
        entry = by_name[name]
        entry["priority"] = priority
        ordered.append(entry)
    gateways[ctx.param("iptype")] = ordered
    return ctx.ok()


@vsim.api("BORV.Core.Package", "get")
async def package_get(ctx):
    rt = runtime(ctx.state)
    sockname = ctx.request.transport.get_extra_info("sockname") if ctx.request.transport else None
    if sockname and sockname[0] in rt["package"]["silent"]:
        await asyncio.sleep(SILENT_S)
    failed = _begin(ctx, "package")
    if failed:
        return failed
    if ctx.param("id") != "Vantory":
        return ctx.fail(101)
    status = "running"
    if rt["package"]["starting"] > 0:
        rt["package"]["starting"] -= 1
        status = "starting"
    return ctx.ok({"id": "Vantory", "additional": {"status": status}})


def _page_record(ctx, page):
    rt = runtime(ctx.state)
    ifname = ctx.param("ifname")
    if not isinstance(ifname, str) or not any(r.get("ifname") == ifname for r in rt["ethernet"] + rt["bond"]):
        return None
    return rt[page].setdefault(ifname, copy.deepcopy(PAGE_DEFAULTS[page]))


def _page_get(ctx, page):
    failed = _begin(ctx, page + "_get")
    if failed:
        return failed
    record = _page_record(ctx, page)
    return ctx.fail(101) if record is None else ctx.ok(copy.deepcopy(record))


def _page_set(ctx, page):
    failed = _begin(ctx, page + "_set")
    if failed:
        return failed
    record = _page_record(ctx, page)
    if record is None:
        return ctx.fail(101)
    changes = {}
    for key, default in PAGE_DEFAULTS[page].items():
        value = ctx.param(key)
        if value is not None:
            if type(value) is not type(default):
                return ctx.fail(101)
            changes[key] = value
    if page == "ipv6" and changes.get("type", record["type"]) not in IPV6_TYPES:
        return ctx.fail(101)
    record.update(changes)
    return ctx.ok()


@vsim.api("BORV.Core.Network.IPv6", "get")
async def ipv6_get(ctx):
    return _page_get(ctx, "ipv6")


@vsim.api("BORV.Core.Network.IPv6", "set")
async def ipv6_set(ctx):
    return _page_set(ctx, "ipv6")


def _interface_named(ctx, ifname):
    rt = runtime(ctx.state)
    return isinstance(ifname, str) and any(r.get("ifname") == ifname for r in rt["ethernet"] + rt["bond"])


@vsim.api("BORV.Core.Network.IPv6.Router", "get")
async def router_get(ctx):
    failed = _begin(ctx, "router_get")
    if failed:
        return failed
    if not _interface_named(ctx, ctx.param("wan")):
        return ctx.fail(101)
    return ctx.ok(copy.deepcopy(runtime(ctx.state)["router"]))


@vsim.api("BORV.Core.Network.IPv6.Router", "set")
async def router_set(ctx):
    failed = _begin(ctx, "router_set")
    if failed:
        return failed
    kind, config = ctx.param("type"), ctx.param("config")
    if kind not in ROUTER_TYPES or not isinstance(config, dict) or not _interface_named(ctx, config.get("wan")):
        return ctx.fail(101)
    router = runtime(ctx.state)["router"]
    if kind == "off":
        # Turning router mode off for an interface leaves another interface's router as it is.
        if router["config"].get("wan") == config["wan"]:
            router["type"] = "off"
        return ctx.ok()
    if kind == "6in4" and not all(isinstance(config.get(k), str) and config.get(k)
                                  for k in ("prefix", "remote_addr_v4", "local_addr_v6")):
        return ctx.fail(101)
    gateway = config.get("is_default_gateway", False)
    if not isinstance(gateway, bool):
        return ctx.fail(101)
    router.update({"type": kind, "config": copy.deepcopy(config), "is_default_gateway": gateway})
    return ctx.ok()


def _auth_changes(ctx):
    """The members of a "set" or "test": the plain ones given and the two passwords from the
    encrypted block; None when a member is of another type or an unknown method."""
    changes = {}
    for key in AUTH_PLAIN:
        value = ctx.param(key)
        if value is None:
            continue
        if type(value) is not type(PAGE_DEFAULTS["auth"][key]):
            return None
        changes[key] = value
    if changes.get("eap", "") not in AUTH_METHODS or changes.get("phase2", "") not in AUTH_INNER:
        return None
    block = decrypt_block(ctx.param(CIPHER_KEY)) or {}
    for key in AUTH_SECRETS:
        if key in block:
            try:  # parameters travel JSON-encoded, inside the block too
                value = json.loads(block[key])
            except (TypeError, ValueError):
                value = block[key]
            if not isinstance(value, str):
                return None
            changes[key] = value
    return changes


def _auth_status(record):
    """The status the port reaches with a record."""
    if not record["enable"]:
        return ""
    eap = record["eap"] or "auto"
    if eap == "tls":
        held = all(record[kind + "_update_time"] for kind in CERT_KINDS)
        ok = held and record["identity"] != "" and record["key_password"] == RADIUS["key_password"]
    else:
        ok = record["identity"] == RADIUS["identity"] and record["password"] == RADIUS["password"]
        ok = ok and (eap == "auto" or record["phase2"] != "")
    return "authenticated" if ok else "unauthenticated"


@vsim.api("BORV.Core.Network.Authentication", "get")
async def auth_get(ctx):
    return _page_get(ctx, "auth")


@vsim.api("BORV.Core.Network.Authentication", "set")
async def auth_set(ctx):
    failed = _begin(ctx, "auth_set")
    if failed:
        return failed
    record = _page_record(ctx, "auth")
    changes = _auth_changes(ctx)
    if record is None or changes is None:
        return ctx.fail(101)
    record.update(changes)
    record["status"] = _auth_status(record)
    return ctx.ok(record["status"])


@vsim.api("BORV.Core.Network.Authentication", "test")
async def auth_test(ctx):
    failed = _begin(ctx, "auth_test")
    if failed:
        return failed
    record = _page_record(ctx, "auth")
    changes = _auth_changes(ctx)
    if record is None or changes is None:
        return ctx.fail(101)
    return ctx.ok(_auth_status(dict(record, **changes)))


def _cert_kind(ctx, call):
    """(failure reply, record, upload type) of a certificate call."""
    failed = _begin(ctx, call)
    if failed:
        return failed, None, None
    record = _page_record(ctx, "auth")
    kind = ctx.param("upload_type")
    if record is None or kind not in CERT_KINDS:
        return ctx.fail(101), None, None
    return None, record, kind


@vsim.api("BORV.Core.Network.Authentication.Cert", "upload")
async def cert_upload(ctx):
    failed, record, kind = _cert_kind(ctx, "cert_upload")
    if failed:
        return failed
    part = ctx.param(kind)
    if not isinstance(part, dict) or not isinstance(part.get("data_base64"), str):
        return ctx.fail(101)
    data = base64.b64decode(part["data_base64"])
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError:
        text = None
    if len(data) > CERT_MAX_BYTES or text is None:
        return ctx.fail(5516)
    if kind == "key" and not ("-----BEGIN" in text and "PRIVATE KEY-----" in text):
        return ctx.fail(5511)
    if kind != "key" and "-----BEGIN CERTIFICATE-----" not in text:
        return ctx.fail(5510)
    record[kind + "_update_time"] = time.strftime("%Y/%m/%d %H:%M:%S", time.localtime())
    certs = runtime(ctx.state)["certs"].setdefault(ctx.param("ifname"), {})
    certs[kind] = {"filename": part.get("filename"), "size": len(data)}
    return ctx.ok()


@vsim.api("BORV.Core.Network.Authentication.Cert", "delete")
async def cert_delete(ctx):
    failed, record, kind = _cert_kind(ctx, "cert_delete")
    if failed:
        return failed
    record[kind + "_update_time"] = ""
    runtime(ctx.state)["certs"].get(ctx.param("ifname"), {}).pop(kind, None)
    return ctx.ok()


def _int(value, default):
    return value if isinstance(value, int) and not isinstance(value, bool) else default


async def _ctl_get(request):
    rt = runtime(request.app["vsim"].state)
    return web.json_response({"success": True, "data": {"calls": rt["calls"], "ethernet": rt["ethernet"],
                                                        "bond": rt["bond"], "gateways": rt["gateways"],
                                                        "ipv6": rt["ipv6"], "auth": rt["auth"],
                                                        "certs": rt["certs"],
                                                        "router": rt["router"]}})


async def _ctl_set(request):
    try:
        body = json.loads(await request.read())
    except ValueError:
        body = None
    if not isinstance(body, dict):
        return web.json_response({"success": False}, status=400)
    rt = runtime(request.app["vsim"].state)
    try:
        rt["fail"].arm_named(body)
    except ControlError:
        return web.json_response({"success": False}, status=400)
    link = body.get("link")
    if isinstance(link, dict):
        record = next((r for r in rt["ethernet"] if r.get("ifname") == link.get("ifname")), None)
        if record is None:
            return web.json_response({"success": False}, status=400)
        record.update(link)
    if isinstance(body.get("gateways"), dict):
        rt["gateways"].update(copy.deepcopy(body["gateways"]))
    package = body.get("package")
    if isinstance(package, dict):
        if "starting" in package:
            rt["package"]["starting"] = _int(package.get("starting"), 0)
        if isinstance(package.get("silent"), list):
            rt["package"]["silent"] = [a for a in package["silent"] if isinstance(a, str)]
    if isinstance(body.get("redirect"), dict):
        rt["redirect"] = copy.deepcopy(body["redirect"])
    return web.json_response({"success": True})


def routes(app):
    vsim.add_control_route(app, "GET", "network", _ctl_get)
    vsim.add_control_route(app, "POST", "network", _ctl_set)
