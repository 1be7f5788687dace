"""The simulator's action-rule actions: a saved action (the save form the client writes) is
listed back in the read form ("actItem" and "actRetItem" objects, "actTimeDur" an integer, a
text that is not a number reads as 10), and on demand every "actTimeDur" is listed as text. The
actions' secrets come only through the encrypted block ("actSecrets", by position)."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402
from rsa_seal import seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.ActionRule"


def action(**over):
    out = {"id": -1, "actSrc": 0, "actCrvId": 0, "actDevId": 1, "actId": 5, "actItemId": 2, "actTimes": 1,
           "actTimeUnit": 2, "actTimeDur": "30", "actRetPos": -2, "extUrl": "", "userName": "",
           "iftttEvent": "", "param1": "", "param2": "", "param3": "", "webhookReqMethod": 1,
           "httpContentType": 0, "httpBody": ""}
    out.update(over)
    return out


class ActionRuleActionsTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, version, raw=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(raw or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={API}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def save(self, name, actions, secrets=None, raw=None, **extra):
        """Saves a new rule; secrets (one dict per action, empty ones by default) go sealed."""
        if raw is None:
            sealed = secrets if secrets is not None else [{"password": "", "iftttKey": ""} for _ in actions]
            raw = {webapi_path.CIPHER_KEY: seal({"actSecrets": sealed})}
        return await self.call("Save", 3, raw=raw, multiRuleId=-1, name=name, ruleType=0, actType=0,
                               multiEvtSetting=1, evtMinIntvl=0, events=[], actions=actions,
                               actSchedule="1" * 336, **extra)

    async def listed(self, name):
        reply = await self.call("List", 3, start=0, limit=500)
        self.assertTrue(reply["success"])
        return next(rule for rule in reply["data"]["actRule"] if rule["name"] == name)

    async def test_list_limit_zero_is_every_rule(self):
        every = (await self.call("List", 3, start=0, limit=500))["data"]
        for start, limit, count in ((0, 0, every["total"]), (2, 0, every["total"] - 2), (0, 3, 3)):
            reply = (await self.call("List", 3, start=start, limit=limit))["data"]
            self.assertEqual(len(reply["actRule"]), count, (start, limit))
            self.assertEqual(reply["total"], every["total"])
        self.assertEqual((await self.call("List", 3, start=0, limit=0))["data"]["actRule"], every["actRule"])

    async def test_saved_actions_listed_in_read_form(self):
        reply = await self.save("Preset move", [action(), action(actTimeDur="1x"), action(actTimeDur=7)])
        self.assertTrue(reply["success"], reply)
        rule = await self.listed("Preset move")
        first = rule["actions"][0]
        self.assertEqual(first["actItem"], {"id": 2})
        self.assertEqual(first["actRetItem"], {"id": -2})
        self.assertNotIn("actItemId", first)
        self.assertEqual(first["actTimeDur"], 30)
        self.assertEqual(rule["actions"][1]["actTimeDur"], 10)
        self.assertEqual(rule["actions"][2]["actTimeDur"], 7)

    async def test_long_name_on_demand(self):
        first = (await self.call("List", 3, start=0, limit=1))["data"]["actRule"][0]
        resp = await self.client.post("/__sim/actionrule", data=json.dumps({"longName": 1000}))
        self.assertTrue((await resp.json())["success"])
        named = (await self.call("List", 3, start=0, limit=1))["data"]["actRule"][0]
        self.assertEqual(named["name"], "A" * 1000)
        self.assertEqual(named["id"], first["id"])
        self.assertNotIn("ownName", named)
        await self.client.post("/__sim/actionrule", data=json.dumps({"longName": 0}))
        self.assertEqual((await self.call("List", 3, start=0, limit=1))["data"]["actRule"][0]["name"], first["name"])

    async def test_durations_as_text_on_demand(self):
        resp = await self.client.post("/__sim/actionrule", data=json.dumps({"durAsText": True}))
        self.assertTrue((await resp.json())["success"])
        rule = await self.listed("Lobby motion snapshot")
        self.assertEqual(rule["actions"][0]["actTimeDur"], "5")
        await self.client.post("/__sim/actionrule", data=json.dumps({"durAsText": False}))
        rule = await self.listed("Lobby motion snapshot")
        self.assertEqual(rule["actions"][0]["actTimeDur"], 5)

    async def test_secrets_only_sealed_and_put_back_by_position(self):
        hook = action(actSrc=1, actId=-1, actDevId=-1, extUrl="https://hooks.example.net/a", userName="ops")
        ifttt = action(actSrc=12, actId=-2, actDevId=0, iftttEvent="door")
        long_password = "p" * 300  # more than one RSA block holds
        reply = await self.save("Sealed secrets", [hook, ifttt],
                                [{"password": long_password, "iftttKey": ""}, {"password": "", "iftttKey": "k-77"}])
        self.assertTrue(reply["success"], reply)
        rule = await self.listed("Sealed secrets")
        self.assertEqual(rule["actions"][0]["password"], long_password)
        self.assertEqual(rule["actions"][1]["iftttKey"], "k-77")
        self.assertNotIn("actSecrets", rule)
        state = await (await self.client.get("/__sim/actionrule")).json()
        self.assertEqual(state["data"]["sealed"][-1], [True, True])
        saved = state["data"]["saved"][-1]
        self.assertNotIn("password", saved["actions"][0])

    async def test_secrets_in_the_clear_refused(self):
        cases = {
            "password in an action": dict(actions=[action(password="pw")]),
            "key in an action": dict(actions=[action(iftttKey="k")]),
            "list in the clear": dict(actions=[action()], raw={}, actSecrets=[{"password": "pw"}]),
            "list of another length": dict(actions=[action(), action()],
                                           secrets=[{"password": "", "iftttKey": ""}]),
            "no block": dict(actions=[action()], raw={}),
        }
        for case, kwargs in cases.items():
            with self.subTest(case):
                reply = await self.save(case, **kwargs)
                self.assertFalse(reply["success"])
                self.assertEqual(reply["error"]["code"], 120)
