"""The simulator's decoder-device app: the device list in every status, a configuring device
counted down by the list's calls, add and edit with their uniqueness refusals, the five commands
with what each refuses, the layouts per device listed, saved and deleted with the model's layout
types, the failure switches, a replaced list reply and the generated set; the firmware
installation on a connected decoder device (upload, start, progress, finish, cancel) with its
refusals; the network search found over several polls from an offset and stopped, the address
test for found addresses only, its failure switch and rights."""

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
AT = 1798934400
API = "BORV.Vantory.Lumenbox"
LAYOUT_API = "BORV.Vantory.Lumenbox.Layout"
INSTALL_API = "BORV.Vantory.Lumenbox.Install"
SEARCH_API = "BORV.Vantory.Lumenbox.Search"
SEARCH_MEMBERS = {"name", "ip", "macAddr", "mask", "gateway", "dns", "dhcp", "platform", "version", "maxch",
                  "capFlags", "vtryMinVer", "lock"}
MEMBERS = {"id", "name", "ip", "mask", "gateway", "dns", "dhcp", "macAddr", "platform", "version", "maxch",
           "enable", "status", "crvStatus", "lock", "defLayout", "timezone", "language", "capFlags", "ownerCrvId",
           "idOnRecServer", "vtryMinVer"}


class LumenboxTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def sign_in(self, account="admin"):
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": account}))
        self.sid = (await resp.json())["data"]["sid"]

    async def asyncSetUp(self):
        await super().asyncSetUp()
        # The server's present held, so that what configures ends only as a test moves it.
        await self.set_present(AT)
        await self.sign_in()

    async def set_present(self, at):
        resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at}))
        self.assertEqual(resp.status, 200)

    async def call(self, method, api=API, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def listed(self):
        reply = await self.call("Enum")
        self.assertTrue(reply["success"], reply)
        self.assertEqual(reply["data"]["total"], len(reply["data"]["LMX"]))
        return {d["id"]: d for d in reply["data"]["LMX"]}

    async def control(self, **body):
        resp = await self.client.post("/__sim/lumenbox", data=json.dumps(body))
        self.assertEqual(resp.status, 200)

    async def test_list_in_every_status_and_model(self):
        devices = await self.listed()
        for device in devices.values():
            self.assertEqual(set(device), MEMBERS, device["id"])
        self.assertEqual({d["status"] for d in devices.values()}, {0, 1, 2, 3, 4, 5, 6, 9, 11})
        self.assertEqual({d["platform"] for d in devices.values()}, {"LMX100", "LMX300", "LMX200", ""})
        self.assertEqual({d["ownerCrvId"] for d in devices.values()}, {0, 3, 5})
        self.assertEqual({d["dhcp"] for d in devices.values()}, {True, False})
        self.assertTrue(any(d["ip"] == "0.0.0.0" for d in devices.values()))
        self.assertTrue(any(d["lock"] and d["status"] == 0 for d in devices.values()))
        for key in ("name", "ip", "macAddr"):
            values = [d[key] for d in devices.values() if d[key] != "0.0.0.0"]
            self.assertEqual(len(values), len(set(values)), key)

    async def test_configuring_ends_on_the_servers_clock(self):
        # Device 3 is ready four seconds after the app's first call, device 9 fails after eight
        # (disconnected); asking again and again ends nothing sooner.
        for later, statuses in ((0, (1, 6)), (0, (1, 6)), (3, (1, 6)), (4, (0, 6)), (7, (0, 6)), (8, (0, 2)),
                                (60, (0, 2))):
            with self.subTest(later=later):
                await self.set_present(AT + later)
                devices = await self.listed()
                self.assertEqual((devices[3]["status"], devices[9]["status"]), statuses)

    async def test_add_and_edit(self):
        reply = await self.call("Add", data={"crvId": 0, "name": "New hall", "ip": "127.0.0.60",
                                             "macAddr": "00:11:32:4C:00:60", "platform": "LMX300",
                                             "version": "3.1.0-1300", "dhcp": False, "maxch": 25})
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        statuses = []
        for later in (0, 2, 3):
            await self.set_present(AT + later)
            statuses.append((await self.listed())[new_id]["status"])
        self.assertEqual(statuses, [1, 1, 0])
        device = (await self.listed())[new_id]
        self.assertEqual(set(device), MEMBERS)
        self.assertEqual((device["name"], device["platform"], device["maxch"]), ("New hall", "LMX300", 25))
        for taken in ({"name": "Lobby wall", "ip": "127.0.0.61"}, {"name": "X", "ip": "192.0.2.41"},
                      {"name": "Y", "ip": "127.0.0.62", "macAddr": "00:11:32:4C:00:01"}):
            self.assertEqual((await self.call("Add", data=taken))["error"]["code"], 421, taken)
        for bad in ({"name": "Z"}, {"name": 5, "ip": "127.0.0.63"}, {"name": "Z", "ip": "127.0.0.63", "dhcp": 1}):
            self.assertEqual((await self.call("Add", data=bad))["error"]["code"], 120, bad)
        # An unknown address may be shared.
        self.assertTrue((await self.call("Add", data={"name": "Unknown two", "ip": "0.0.0.0"}))["success"])

        reply = await self.call("Edit", data={"id": 1, "name": "Lobby east", "dhcp": True})
        self.assertTrue(reply["success"], reply)
        device = (await self.listed())[1]
        self.assertEqual((device["name"], device["dhcp"], device["status"]), ("Lobby east", True, 1))
        self.assertEqual((await self.call("Edit", data={"id": 1, "name": "Gate house"}))["error"]["code"], 421)
        self.assertEqual((await self.call("Edit", data={"id": 1, "name": "Lobby east"}))["success"], True)
        self.assertEqual((await self.call("Edit", data={"id": 999, "name": "N"}))["error"]["code"], 117)
        self.assertEqual((await self.call("Edit", data={"id": 10, "name": "N"}))["error"]["code"], 117)
        self.assertEqual((await self.call("Edit", data={"name": "N"}))["error"]["code"], 120)

    async def test_commands(self):
        self.assertTrue((await self.call("Disable", lmxlists="1,13"))["success"])
        devices = await self.listed()
        self.assertEqual([(devices[i]["enable"], devices[i]["status"]) for i in (1, 13)], [(False, 5), (False, 5)])
        self.assertTrue((await self.call("Enable", lmxlists="1,8"))["success"])
        devices = await self.listed()
        self.assertEqual([(devices[i]["enable"], devices[i]["status"]) for i in (1, 8)], [(True, 0), (True, 0)])
        self.assertTrue((await self.call("Lock", lmxlists="1"))["success"])
        self.assertTrue((await self.call("Unlock", lmxlists="2"))["success"])
        devices = await self.listed()
        self.assertEqual((devices[1]["lock"], devices[2]["lock"]), (True, False))
        for method, ids in (("Disable", "1,10"), ("Lock", "4"), ("Unlock", "10"), ("Enable", "5"),
                            ("Disable", "9"), ("Lock", "1,999")):
            reply = await self.call(method, lmxlists=ids)
            self.assertEqual(reply["error"]["code"], 117, (method, ids))
        self.assertEqual((await self.listed())[1]["enable"], True)  # nothing of a refused list changed
        for bad in ("", "1,x", 5):
            self.assertEqual((await self.call("Enable", lmxlists=bad))["error"]["code"], 120, bad)
        self.assertTrue((await self.call("Delete", lmxlists="1,5,9"))["success"])
        devices = await self.listed()
        self.assertFalse({1, 5, 9} & set(devices))
        self.assertEqual((await self.call("Enum", api=LAYOUT_API, lmxId=1))["error"]["code"], 117)
        self.assertEqual((await self.call("Delete", lmxlists="1"))["error"]["code"], 117)

    async def test_changes_need_a_manager(self):
        await self.sign_in("viewer")
        # Every call that changes a device, a layout or an installation refuses before it reads
        # its parameters.
        for api, method, params in ((API, "Add", {}), (API, "Edit", {}),
                                    (API, "Enable", {"lmxlists": "1"}), (API, "Disable", {"lmxlists": "1"}),
                                    (API, "Lock", {"lmxlists": "1"}), (API, "Unlock", {"lmxlists": "1"}),
                                    (API, "Delete", {"lmxlists": "1"}), (LAYOUT_API, "Save", {"lmxId": 1}),
                                    (LAYOUT_API, "Delete", {"lmxId": 1, "id": "1"}),
                                    ("BORV.Vantory.Lumenbox.Install", "Start", {})):
            with self.subTest(api=api, method=method):
                self.assertEqual((await self.call(method, api=api, **params))["error"]["code"], 105)
        self.assertEqual(len(await self.listed()), 13)
        self.assertEqual(len((await self.call("Enum", api=LAYOUT_API, lmxId=1))["data"]["data"]), 2)

    async def test_layouts(self):
        reply = await self.call("Enum", api=LAYOUT_API, lmxId=1, blGetSortInfo=True)
        self.assertTrue(reply["success"], reply)
        self.assertEqual([lay["id"] for lay in reply["data"]["data"]], [1, 2])
        self.assertEqual(reply["data"]["sortInfo"], "id,asc")
        self.assertEqual((await self.call("Enum", api=LAYOUT_API, lmxId=4))["data"]["data"], [])
        # The save form as the client's layout form writes it: flags as 0 or 1, cells as flat text.
        layout = {"name": "Nine", "layoutType": 9, "camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 0,
                  "channelList": [{"id": 3, "crvId": 0, "type": 1, "location": 4, "name": "Gate", "crvName": ""}],
                  "customPosList": "0,0,2,2,2,0,1,1"}
        reply = await self.call("Save", api=LAYOUT_API, id=-1, lmxId=1, **layout)
        self.assertTrue(reply["success"], reply)
        new_id = reply["data"]["id"]
        listed = {lay["id"]: lay for lay in (await self.call("Enum", api=LAYOUT_API, lmxId=1))["data"]["data"]}
        self.assertEqual(listed[new_id]["channelList"][0]["location"], 4)
        self.assertEqual(listed[new_id]["customPosList"], [[0, 0, 2, 2], [2, 0, 1, 1]])
        self.assertEqual([listed[i]["isDefault"] for i in (1, new_id)], [False, True])
        # Saved again under its id: changed in place.
        reply = await self.call("Save", api=LAYOUT_API, id=new_id, lmxId=1, **dict(layout, name="Nine b"))
        self.assertTrue(reply["success"])
        listed = (await self.call("Enum", api=LAYOUT_API, lmxId=1))["data"]["data"]
        self.assertEqual([lay["name"] for lay in listed], ["Entrance", "All cameras", "Nine b"])
        # 36 channels on an LMX100, not on an LMX300; a camera group on either.
        self.assertTrue((await self.call("Save", api=LAYOUT_API, id=-1, lmxId=1,
                                         **dict(layout, layoutType=36)))["success"])
        for device, changes, code in ((2, {"layoutType": 36}, 120), (10, {}, 120), (1, {"name": " "}, 120),
                                      (1, {"isDefault": True}, 120), (1, {"isFixAspectRatio": 2}, 120),
                                      (1, {"customPosList": "0,0,2"}, 120), (1, {"customPosList": []}, 120),
                                      (1, {"channelList": [3]}, 120),
                                      (999, {}, 117)):
            reply = await self.call("Save", api=LAYOUT_API, id=-1, lmxId=device, **dict(layout, **changes))
            self.assertEqual(reply["error"]["code"], code, (device, changes))
        self.assertTrue((await self.call("Save", api=LAYOUT_API, id=-1, lmxId=2,
                                         **dict(layout, layoutType=36, camGrpId=1)))["success"])
        self.assertEqual((await self.call("Save", api=LAYOUT_API, id=77, lmxId=1, **layout))["error"]["code"], 117)
        # Delete: an unknown id changes nothing; the empty text deletes nothing.
        self.assertEqual((await self.call("Delete", api=LAYOUT_API, id=f"1,{99}", lmxId=1))["error"]["code"], 117)
        self.assertTrue((await self.call("Delete", api=LAYOUT_API, id="", lmxId=1))["success"])
        self.assertTrue((await self.call("Delete", api=LAYOUT_API, id=f"1,{new_id}", lmxId=1))["success"])
        listed = (await self.call("Enum", api=LAYOUT_API, lmxId=1))["data"]["data"]
        self.assertEqual([lay["name"] for lay in listed], ["All cameras", "Nine"])
        self.assertEqual((await self.call("Delete", api=LAYOUT_API, id=2, lmxId=1))["error"]["code"], 120)

    async def test_failure_switches(self):
        await self.control(fail="Enum", code=119, count=2)
        for _ in range(2):
            self.assertEqual((await self.call("Enum"))["error"]["code"], 119)
        await self.listed()
        await self.control(fail="LayoutEnum")
        self.assertEqual((await self.call("Enum", api=LAYOUT_API, lmxId=1))["error"]["code"], 117)
        self.assertTrue((await self.call("Enum", api=LAYOUT_API, lmxId=1))["success"])
        await self.control(fail="Lock")
        self.assertEqual((await self.call("Lock", lmxlists="1"))["error"]["code"], 117)
        self.assertFalse((await self.listed())[1]["lock"])
        resp = await self.client.post("/__sim/lumenbox", data=json.dumps({"fail": "Nothing"}))
        self.assertEqual(resp.status, 400)
        resp = await self.client.get("/__sim/lumenbox")
        calls = (await resp.json())["data"]["calls"]
        self.assertEqual((calls["Enum"], calls["LayoutEnum"], calls["Lock"]), (4, 2, 1))

    async def test_replaced_reply_generated_and_empty(self):
        await self.control(enumReply={"LMX": "broken"})
        self.assertEqual((await self.call("Enum"))["data"], {"LMX": "broken"})
        await self.control(enumReply=None)
        await self.control(generate=500)
        devices = await self.listed()
        self.assertEqual(len(devices), 500)
        self.assertEqual({d["status"] for d in devices.values()}, {0, 2, 3, 4, 5, 11})
        for key in ("name", "macAddr"):
            self.assertEqual(len({d[key] for d in devices.values()}), 500, key)
        await self.control(empty=True)
        self.assertEqual(await self.listed(), {})


if __name__ == "__main__":
    import unittest
    unittest.main()


class LumenboxInstallTest(AioHTTPTestCase):
    get_application = LumenboxTest.get_application
    sign_in = LumenboxTest.sign_in
    call = LumenboxTest.call
    control = LumenboxTest.control

    async def asyncSetUp(self):
        await super().asyncSetUp()
        # The server's present held, so that what configures ends only as a test moves it.
        await self.set_present(AT)
        await self.sign_in()

    async def set_present(self, at):
        resp = await self.client.post("/__sim/stores/clock", data=json.dumps({"at": at}))
        self.assertEqual(resp.status, 200)

    async def upload(self, name="LMX100_1600.pat", data=b"firmware", part="lmxFirmware"):
        body = (b"--XB\r\nContent-Disposition: form-data; name=\"" + part.encode() + b"\"; filename=\"" +
                name.encode() + b"\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + b"\r\n--XB--\r\n")
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={INSTALL_API}&method=Upload&version=1", data=body,
                                      headers={"Content-Type": "multipart/form-data; boundary=XB"},
                                      cookies={"id": self.sid})
        return await resp.json()

    async def install(self):
        resp = await self.client.get("/__sim/lumenbox")
        return (await resp.json())["data"]["install"]

    async def test_upgrade_run_and_cancel(self):
        reply = await self.upload()
        self.assertTrue(reply["success"], reply)
        path = reply["data"]["firmwareInfo"]["filePath"]
        self.assertTrue(path.endswith("LMX100_1600.pat"))
        # A connection that is no decoder device, an unknown file, members of another type.
        self.assertEqual((await self.call("Start", api=INSTALL_API, filePath=path, connectionId=103))["error"]["code"],
                         117)
        self.assertEqual((await self.call("Start", api=INSTALL_API, filePath="/x", connectionId=107))["error"]["code"],
                         117)
        self.assertEqual((await self.call("Start", api=INSTALL_API, filePath=path, connectionId="107"))["error"]["code"],
                         120)
        started = await self.call("Start", api=INSTALL_API, filePath=path, connectionId=107)
        self.assertTrue(started["success"], started)
        pid = started["data"]["pid"]
        progress = [(await self.call("GetProgress", api=INSTALL_API, pid=pid))["data"]["progress"] for _ in range(5)]
        self.assertEqual(progress, [0, 40, 80, 100, 100])
        self.assertTrue((await self.call("Finish", api=INSTALL_API, connectionId=107))["success"])
        # A second run on the other model, failing polls, then cancelled.
        path = (await self.upload("LMX200_2200.pat"))["data"]["firmwareInfo"]["filePath"]
        pid = (await self.call("Start", api=INSTALL_API, filePath=path, connectionId=108))["data"]["pid"]
        await self.control(fail="InstallGetProgress", count=2)
        for _ in range(2):
            self.assertEqual((await self.call("GetProgress", api=INSTALL_API, pid=pid))["error"]["code"], 117)
        self.assertEqual((await self.call("GetProgress", api=INSTALL_API, pid=pid))["data"]["progress"], 0)
        self.assertTrue((await self.call("Cancel", api=INSTALL_API, connectionId=108))["success"])
        self.assertEqual((await self.call("GetProgress", api=INSTALL_API, pid=pid))["error"]["code"], 117)
        install = await self.install()
        self.assertEqual([u["filename"] for u in install["uploads"]], ["LMX100_1600.pat", "LMX200_2200.pat"])
        self.assertEqual(install["finished"], [107])
        self.assertEqual(install["cancelled"], [108])
        self.assertEqual(install["tasks"][str(pid)]["state"], "cancelled")

    async def test_upload_refusals_and_steps(self):
        self.assertEqual((await self.upload(part="file"))["error"]["code"], 120)
        self.assertEqual((await self.upload(data=b""))["error"]["code"], 120)
        await self.control(fail="InstallUpload", code=119)
        self.assertEqual((await self.upload())["error"]["code"], 119)
        await self.control(install_steps=[50, 100])
        path = (await self.upload())["data"]["firmwareInfo"]["filePath"]
        pid = (await self.call("Start", api=INSTALL_API, filePath=path, connectionId=107))["data"]["pid"]
        self.assertEqual([(await self.call("GetProgress", api=INSTALL_API, pid=pid))["data"]["progress"]
                          for _ in range(3)], [50, 100, 100])
        resp = await self.client.post("/__sim/lumenbox", data=json.dumps({"install_steps": []}))
        self.assertEqual(resp.status, 400)
        await self.sign_in("viewer")
        self.assertEqual((await self.upload())["error"]["code"], 105)

    async def search(self, method, **params):
        return await self.call(method, api=SEARCH_API, **params)

    async def test_search_found_over_polls_and_stopped(self):
        self.assertTrue((await self.search("Start"))["success"])
        offset, names = 0, []
        for expected in (3, 3, 3, 0):
            reply = await self.search("InfoGet", offset=offset)
            self.assertTrue(reply["success"], reply)
            found = reply["data"]["lmxList"]
            self.assertEqual(len(found), expected)
            for record in found:
                self.assertEqual(set(record), SEARCH_MEMBERS)
            names += [record["name"] for record in found]
            offset += len(found)
        self.assertIn("Lobby wall", names)  # already on the server: same MAC address
        self.assertEqual(len(set(names)), 9)
        # The same offset again gives the same records (a caller whose poll failed).
        again = await self.search("InfoGet", offset=3)
        self.assertEqual([r["name"] for r in again["data"]["lmxList"]], names[3:])
        self.assertTrue((await self.search("Stop"))["success"])
        state = (await (await self.client.get("/__sim/lumenbox")).json())["data"]["search"]
        self.assertFalse(state["running"])
        self.assertEqual(state["offsets"], [0, 3, 6, 9, 3])
        # A new search finds from nothing again.
        await self.search("Start")
        self.assertEqual(len((await self.search("InfoGet", offset=0))["data"]["lmxList"]), 3)
        for bad in (-1, "0", True):
            self.assertEqual((await self.search("InfoGet", offset=bad))["error"]["code"], 120)

    async def test_search_ip_failures_and_rights(self):
        reply = await self.search("SearchIP", ip="192.0.2.61")
        self.assertTrue(reply["data"]["success"])
        self.assertEqual(reply["data"]["lmxInfo"]["macAddr"], "00:11:32:4C:10:01")
        self.assertEqual((await self.search("SearchIP", ip="192.0.2.99"))["data"], {"success": False})
        self.assertEqual((await self.search("SearchIP", ip=5))["error"]["code"], 120)
        await self.control(fail="SearchStart", code=117)
        self.assertEqual((await self.search("Start"))["error"]["code"], 117)
        self.assertTrue((await self.search("Start"))["success"])
        await self.control(searchFound=120)
        await self.search("Start")
        self.assertEqual(len((await self.search("InfoGet", offset=0))["data"]["lmxList"]), 50)
        await self.sign_in("viewer")
        self.assertEqual((await self.search("Start"))["error"]["code"], 105)

    async def devices_by_id(self):
        reply = await self.call("Enum")
        return {d["id"]: d for d in reply["data"]["LMX"]}

    async def test_edit_and_add_as_the_forms_write(self):
        form = {"name": "Lobby wall", "ip": "192.0.2.41", "platform": "LMX100", "lmxId": 1,
                "mac": "00:11:32:4C:00:01", "version": "3.0.0-1200", "maxch": "16", "capFlags": "1",
                "dhcp": "manual", "newIP": "192.0.2.141", "subnet": "255.255.255.0", "gateway": "192.0.2.1",
                "dns": "", "timezone": "London", "language": "enu"}
        self.assertTrue((await self.call("Edit", data=form))["success"])
        device = (await self.devices_by_id())[1]
        self.assertEqual((device["ip"], device["mask"], device["dhcp"], device["maxch"]),
                         ("192.0.2.141", "255.255.255.0", False, 16))
        # With DHCP the manual address is not taken: "ip" stays the information form's.
        self.assertTrue((await self.call("Edit", data=dict(form, dhcp="DHCP", newIP="192.0.2.99")))["success"])
        device = (await self.devices_by_id())[1]
        self.assertEqual((device["ip"], device["dhcp"]), ("192.0.2.41", True))
        for bad in ({"maxch": "sixteen"}, {"dhcp": "auto"}, {"capFlags": 1.5}):
            self.assertEqual((await self.call("Edit", data=dict(form, **bad)))["error"]["code"], 120)
        self.assertEqual((await self.call("Edit", data=dict(form, name="Control room")))["error"]["code"], 421)
        added = dict(form, name="Hall display", ip="192.0.2.61", mac="00:11:32:4C:10:01", crvId=0, dhcp="DHCP")
        del added["lmxId"]
        reply = await self.call("Add", data=added)
        self.assertTrue(reply["success"], reply)
        device = (await self.devices_by_id())[reply["data"]["id"]]
        self.assertEqual((device["ip"], device["macAddr"], device["maxch"]), ("192.0.2.61", "00:11:32:4C:10:01", 16))
        self.assertEqual((await self.call("Enum", api=LAYOUT_API, lmxId=device["id"]))["data"]["data"], [])

    async def test_add_with_the_wizards_default_layout(self):
        # The wizard's data: the device's members, then its default layout's ("layoutName", the
        # channels as JSON text, flags as 0 or 1).
        added = {"crvId": 0, "name": "Meeting room", "ip": "192.0.2.62", "platform": "LMX300",
                 "mac": "00:11:32:4C:10:02", "maxch": "25", "dhcp": "DHCP", "layoutName": "Default",
                 "layoutType": 4, "camGrpId": -1, "isDefault": 1, "isFixAspectRatio": 0,
                 "channelList": '[{"id": 3, "crvId": 0, "type": 1, "location": 0, "name": "Gate", "crvName": ""}]',
                 "customPosList": ""}
        reply = await self.call("Add", data=added)
        self.assertTrue(reply["success"], reply)
        device = (await self.devices_by_id())[reply["data"]["id"]]
        self.assertEqual((device["name"], device["platform"], device["maxch"]), ("Meeting room", "LMX300", 25))
        layouts = (await self.call("Enum", api=LAYOUT_API, lmxId=device["id"]))["data"]["data"]
        self.assertEqual([(lay["name"], lay["layoutType"], lay["isDefault"], lay["channelList"][0]["name"])
                          for lay in layouts], [("Default", 4, True, "Gate")])
        # A layout that does not read so adds nothing.
        for bad in ({"channelList": "[{"}, {"layoutName": ""}, {"isDefault": True}, {"layoutType": 99}):
            again = dict(added, name="Other", ip="192.0.2.63", mac="00:11:32:4C:10:03", **bad)
            self.assertEqual((await self.call("Add", data=again))["error"]["code"], 120, bad)
        self.assertNotIn("Other", [d["name"] for d in (await self.devices_by_id()).values()])
