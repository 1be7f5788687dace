"""The simulator's desktop notification settings ("BORV.Vantory.TaskQueue" "GetSetting"): the
message types of one server, each one the client has a text for, in the log group of its
category, so that every category of the settings table has its rows."""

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
CATALOGUE = os.path.join(SIM_DIR, "..", "resources", "strings", "catalogue.tsv")

# The server's log groups of each category the settings table lists (a type of any other group
# is kept but shown in none).
CATEGORY_GROUPS = {"system": {0, 9}, "camera": {2}, "I/O module": {16}, "lumenbox": {4}, "central management": {1},
                   "access control": {20}, "rotation": {19}, "home mode": {21}, "video analytics": {22},
                   "transactions": {23}, "archiving": {24}, "IP speaker": {26}, "time lapse": {27},
                   "live broadcast": {29}, "others": {15}}


def described_types():
    """The message types the client has a text for ("log_ui_desc_" keys of its string table)."""
    with open(CATALOGUE, encoding="utf-8") as catalogue:
        return {line.split("\t", 1)[0][len("log_ui_desc_"):] for line in catalogue
                if line.startswith("log_ui_desc_")}


class TaskQueueSettingsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def settings(self):
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.TaskQueue&method=GetSetting&version=1",
                                      data={}, cookies={"id": self.sid})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        return reply["data"]

    async def test_every_type_has_a_text_and_every_category_its_rows(self):
        records = await self.settings()
        described = described_types()
        self.assertEqual([r["logTypeKey"] for r in records if r["logTypeKey"] not in described], [])
        keys = [r["logTypeKey"] for r in records]
        self.assertEqual(len(keys), len(set(keys)))
        for category, groups in CATEGORY_GROUPS.items():
            with self.subTest(category=category):
                shown = [r for r in records if r["logGrp"] in groups]
                self.assertTrue(shown, category)
        # Types sent to desktop clients and types held back, both.
        self.assertEqual({r["blShow"] for r in records}, {True, False})
