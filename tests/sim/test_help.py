"""The simulator's help: the online and offline index and tutorial trees (string-table texts
offline, plain titles online, "online" false while the knowledge base is unreachable), the
failing variant, the common parameters checked, both searches (online titles, offline keys
through the global search's type "help", none for an unknown word), the offline pages in two
languages with the new-window link and the feedback frame, an unpublished page, and the
knowledge base's stub."""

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
API = "BORV.Vantory.Help"
COMMON = {"lang": "enu", "vnt": "9.2-1000", "unique": "sim", "mode": "client", "major_ver": 9, "vntclient": "2.0.0"}


class HelpTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def control(self, body):
        resp = await self.client.post("/__sim/help", data=json.dumps(body))
        return resp.status

    async def test_trees_online_and_offline(self):
        for method in ("GetTreeList", "GetTutorTreeList"):
            offline = await self.call(API, method, offline=True, **COMMON)
            self.assertTrue(offline["success"], offline)
            self.assertFalse(offline["data"]["online"])
            self.assertTrue(offline["data"]["onlineURL"].endswith("/kb/"))
            online = await self.call(API, method, offline=False, **COMMON)
            self.assertTrue(online["data"]["online"])
            first_off = offline["data"]["tree"][0]
            first_on = online["data"]["tree"][0]
            self.assertIn(":", first_off["text"])
            self.assertNotIn(":", first_on["text"])
            self.assertEqual(first_off["id"], first_on["id"])
            self.assertTrue(first_off["children"])
        tree = (await self.call(API, "GetTreeList", offline=True, **COMMON))["data"]["tree"]
        live = tree[0]["children"][0]
        self.assertEqual(live["id"], "BORV.VTRY.App.Liveview.Instance")
        self.assertEqual(live["children"][0]["topic"], "Liveview/liveview_layout.html")
        # A page only the offline index holds.
        email = "BORV.VTRY.App.Notification.Instance"
        online = (await self.call(API, "GetTreeList", offline=False, **COMMON))["data"]["tree"]
        self.assertEqual([n["id"] for n in tree[1]["children"]][0], email)
        self.assertNotIn(email, [n["id"] for n in online[1]["children"]])
        self.assertNotIn("offlineOnly", tree[1]["children"][0])
        # The knowledge base unreachable: the online request answers offline.
        self.assertEqual(await self.control({"online": False}), 200)
        reply = await self.call(API, "GetTreeList", offline=False, **COMMON)
        self.assertFalse(reply["data"]["online"])
        self.assertIn(":", reply["data"]["tree"][0]["text"])

    async def test_tutorial_categories(self):
        offline = (await self.call(API, "GetTutorTreeList", offline=True, **COMMON))["data"]["tree"]
        online = (await self.call(API, "GetTutorTreeList", offline=False, **COMMON))["data"]["tree"]
        for tree in (offline, online):
            categories = tree[0]["children"]
            self.assertEqual([c["id"] for c in categories], ["GetStartedTutorials", "AppCenterTutorials", "MoreTutorials"])
            self.assertTrue(all(isinstance(c["desc"], str) and c["desc"] for c in categories))
            self.assertEqual(categories[2]["children"], [])
            topics = [e["topic"] for c in categories for e in c["children"]]
            # Every tutorial a category links to is published.
            for topic in topics:
                resp = await self.client.get("/webman/3rdparty/Vantory/help/enu/" + topic)
                self.assertEqual(resp.status, 200, topic)
            self.assertGreater(max(len(e["text"]) for c in categories for e in c["children"]), 120)
        self.assertIn(":", offline[0]["children"][0]["desc"])
        self.assertNotIn(":", online[0]["children"][0]["desc"])

    async def test_refusals_and_failing_variant(self):
        common = dict(COMMON)
        del common["lang"]
        self.assertEqual((await self.call(API, "GetTreeList", offline=True, **common))["error"]["code"], 101)
        self.assertEqual((await self.call(API, "GetTreeList", offline="no", **COMMON))["error"]["code"], 101)
        self.assertEqual(await self.control({"fail": ["GetTreeList"]}), 200)
        self.assertFalse((await self.call(API, "GetTreeList", offline=True, **COMMON))["success"])
        self.assertTrue((await self.call(API, "GetTutorTreeList", offline=True, **COMMON))["success"])
        self.assertEqual(await self.control({"fail": "GetTreeList"}), 400)
        resp = await self.client.get("/__sim/help")
        methods = [r["method"] for r in (await resp.json())["data"]["requests"]]
        self.assertEqual(methods, ["GetTreeList", "GetTutorTreeList"])

    async def test_searches(self):
        online = await self.call(API, "GetSearchResult", query="Camera", **COMMON)
        self.assertEqual([h["title"] for h in online["data"]["items"]], ["IP Camera", "Preset Position"])
        self.assertEqual({h["owner"] for h in online["data"]["items"]}, {"BORV.VTRY.App.Camera.Instance"})
        self.assertNotIn("keywords", online["data"]["items"][0])
        offline = await self.call("BORV.Vantory.GlobalSearch", "Search", action="search", type="help",
                                  lang="enu", query="mail")
        self.assertEqual(offline["data"]["items"][0]["title"], "helptoc:email_notification")
        self.assertEqual(offline["data"]["items"][0]["id"], "BORV.VTRY.App.Notification.Instance")
        none = await self.call("BORV.Vantory.GlobalSearch", "Search", action="search", type="help",
                               lang="enu", query="zzz")
        self.assertEqual(none["data"]["items"], [])
        self.assertFalse((await self.call(API, "GetSearchResult", query={"x": 1}, **COMMON))["success"])

    async def test_portal_short_links(self):
        # The portal's three links lead, through the short-link stub, to their pages; another
        # short link still leads to a download.
        for path, title in (("vnttutor", "Tutorials &amp; FAQ"), ("camsupport", "IP Camera Compatibility"),
                            ("vntvideotutor", "Video Tutorials")):
            page = await (await self.client.get("/s/" + path)).text()
            address = page[page.index("url=") + 4:page.index('"', page.index("url="))]
            self.assertTrue(address.endswith("/kb/portal/%s.html" % path), address)
            resp = await self.client.get(address[address.index("/kb/"):])
            self.assertEqual(resp.status, 200)
            self.assertIn("<h1>%s</h1>" % title, await resp.text())
        page = await (await self.client.get("/s/bcrarm6")).text()
        self.assertIn("bcrarm6.eap", page)
        self.assertEqual((await self.client.get("/kb/portal/other.html")).status, 404)

    async def test_pages_and_knowledge_base(self):
        prefix = "/webman/3rdparty/Vantory/help/"
        resp = await self.client.get(prefix + "enu/Liveview/liveview.html")
        text = await resp.text()
        self.assertEqual(resp.status, 200)
        self.assertIn("target='_blank'", text)
        text = await (await self.client.get(prefix + "cht/Timeline/timeline.html")).text()
        # The feedback frame: a page the server publishes, in the page's language.
        self.assertIn("name='iframeFeedback' src='" + prefix + "cht/feedback.html'", text)
        self.assertEqual((await self.client.get(prefix + "cht/feedback.html")).status, 200)
        self.assertEqual((await self.client.get(prefix + "fre/feedback.html")).status, 404)
        self.assertEqual((await self.client.get(prefix + "enu/feedback.html")).status, 200)
        self.assertEqual((await self.client.get(prefix + "enu/Log/log_missing.html")).status, 404)
        self.assertEqual((await self.client.get(prefix + "enu/../help.json")).status, 404)
        resp = await self.client.get("/kb/cgi/knowledgebase?action=findHelpFile&lang=enu&link=Camera%2Fcamera%20%26%20more")
        self.assertIn("Camera/camera &amp; more", await resp.text())
        await self.control({"online": False})
        resp = await self.client.get("/kb/cgi/knowledgebase?action=findHelpFile&link=x")
        self.assertEqual(resp.status, 503)
