"""The simulator's rule engine: an event fired through the test control (a camera's motion, an
I/O module's input, a door, an incoming webhook) runs every enabled rule it matches: the history
grows with the host's record (and the system log with the run), an output action switches the output and pushes it, a notification
is recorded; disabled actions, scheduled rules and rules not due stay quiet. Saved rules are
listed with their devices' names and states."""

import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import rule_engine  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402
from rsa_seal import seal  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
API = "BORV.Vantory.ActionRule"


def output_action(src, dev, item, act=10):
    return {"id": -1, "actSrc": src, "actCrvId": 0, "actDevId": dev, "actId": act, "actItemId": item, "actTimes": 1,
            "actTimeUnit": 1, "actTimeDur": "10", "actRetPos": -2, "extUrl": "", "userName": "", "iftttEvent": "",
            "param1": "", "param2": "", "param3": "", "webhookReqMethod": 1, "httpContentType": 0, "httpBody": ""}


class RuleEngineTest(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, method, version, api=API, raw=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(raw or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()

    async def save_reply(self, name, events, actions, schedule="1" * 336, rule_type=0, block=None):
        """A save as the client sends it: the actions' secrets and the events' webhook tokens
        only in the encrypted block (block replaces what it holds)."""
        events = [dict(event) for event in events]
        tokens = [{"evtWebhookToken": event.pop("evtWebhookToken", "")} for event in events]
        sealed = {"actSecrets": [{"password": "", "iftttKey": ""} for _ in actions], "evtSecrets": tokens}
        sealed = sealed if block is None else block
        return await self.call("Save", 3, raw={webapi_path.CIPHER_KEY: seal(sealed)},
                               multiRuleId=-1, name=name, ruleType=rule_type, actType=0, multiEvtSetting=1,
                               evtMinIntvl=0, events=events, actions=actions, actSchedule=schedule)

    async def save(self, name, events, actions, schedule="1" * 336, rule_type=0):
        reply = await self.save_reply(name, events, actions, schedule, rule_type)
        self.assertTrue(reply["success"], reply)
        return reply["data"]["ruleId"]

    async def fire(self, **event):
        resp = await self.client.post("/__sim/ruleengine/fire", data=json.dumps(event))
        self.assertEqual(resp.status, 200)
        return (await resp.json())["data"]["rules"]

    async def history(self):
        reply = await self.call("ListHistory", 1, start=0, limit=500)
        self.assertTrue(reply["success"], reply)
        return reply["data"]

    async def engine(self):
        return (await (await self.client.get("/__sim/ruleengine")).json())["data"]

    async def listed(self, name):
        reply = await self.call("List", 3, start=0, limit=500)
        return next(rule for rule in reply["data"]["actRule"] if rule["name"] == name)

    async def test_a_notification_goes_out_on_the_services_that_are_on(self):
        """A rule's "Send notification" is sent on the host's notification services that are
        on, the ones the rule editor's save asks about, and on none while all are off."""
        cases = [
            # name, the services on, the channels the notification went out on (None: not sent)
            ("every service off", {}, None),
            ("e-mail alone", {"enable_mail": True}, ["enable_mail"]),
            ("SMS and mobile", {"enable_sms": True, "enable_mobile": True}, ["enable_sms", "enable_mobile"]),
        ]
        for name, on, channels in cases:
            with self.subTest(name):
                flags = {k: on.get(k, False)
                         for k in ("enable_mail", "enable_sms", "enable_push_mail", "enable_mobile")}
                resp = await self.client.post("/__sim/actionrule", data=json.dumps({"noti": flags}))
                self.assertEqual(resp.status, 200)
                answered = await self.call("GetNotiServiceStatus", 8, api="BORV.Vantory.Notification")
                self.assertEqual(answered["data"], flags)
                sent = len((await self.engine())["notifications"])
                self.assertEqual(await self.fire(evtSrc=0, evtId=5, evtDevId=1), [1])
                notifications = (await self.engine())["notifications"]
                if channels is None:
                    self.assertEqual(len(notifications), sent)
                else:
                    self.assertEqual(len(notifications), sent + 1)
                    self.assertEqual((notifications[-1]["ruleName"], notifications[-1]["channels"]),
                                     ("Lobby motion snapshot", channels))

    async def test_camera_motion_runs_the_matching_rule(self):
        before = await self.history()
        self.assertEqual(await self.fire(evtSrc=0, evtId=5, evtDevId=1), [1])
        after = await self.history()
        self.assertEqual(after["total"], before["total"] + 1)
        newest = after["history"][0]
        self.assertEqual((newest["ruleName"], newest["ruleType"], newest["actResult"], newest["level"]),
                         ("Lobby motion snapshot", 0, 0, 1))
        self.assertGreater(newest["id"], max(e["id"] for e in before["history"]))
        # Its notification goes nowhere: the fixture's host has every notification service off.
        engine = await self.engine()
        self.assertEqual(engine["notifications"], [])
        self.assertEqual(engine["runs"][-1]["actions"][-1], "notification not sent: no notification service is on")
        # The run is in the host's system log, as the push that tells the clients carries it.
        logged = (await self.call("List", 3, api="BORV.Vantory.Log", start=0, limit=1))["data"]["log"][0]
        self.assertEqual((logged["desc"], logged["crvId"]), ("Action rule [Lobby motion snapshot] was triggered.", 0))
        # Another camera, another event of the camera, or another server: nothing runs.
        for event in ({"evtDevId": 3}, {"evtId": 6, "evtDevId": 1}, {"evtDevId": 1, "evtCrvId": 3}):
            with self.subTest(event):
                self.assertEqual(await self.fire(**dict({"evtSrc": 0, "evtId": 5}, **event)), [])
        self.assertEqual((await self.history())["total"], after["total"])

    async def test_input_switches_an_output_and_pushes_it(self):
        rule = await self.save("Input to siren", [{"evtSrc": 7, "evtId": 6, "evtCrvId": 0, "evtDevId": 21,
                                                   "evtItem": 1}],
                               [output_action(0, 1, 1)])
        self.assertEqual(await self.fire(evtSrc=7, evtId=6, evtDevId=21, evtItem=2), [])
        self.assertEqual(await self.fire(evtSrc=7, evtId=6, evtDevId=21, evtItem=1), [rule])
        ports = (await (await self.client.get("/__sim/digital_output")).json())["data"]["ports"]
        self.assertTrue(ports["camera"]["1"]["1"]["trigger_state"])
        self.assertEqual(ports["camera"]["1"]["1"]["current_state"], 1)
        tasks = (await (await self.client.get("/__sim/taskqueue/state")).json())["data"]["tasks"]
        self.assertIn({"type": 33, "param1": "1", "param2": "1", "param3": "1"},
                      [{k: t[k] for k in ("type", "param1", "param2", "param3")} for t in tasks])
        # The off action of an I/O module's output: index n - 1 of the module.
        door = await self.save("Door closes the light", [{"evtSrc": 2, "evtId": 11, "evtCrvId": 0, "evtDevId": 7}],
                               [output_action(7, 23, 3, act=14)])
        # The fixture's rule on the same door number is recording server 3's.
        self.assertEqual(await self.fire(evtSrc=2, evtId=11, evtDevId=7), [door])
        self.assertEqual(len(await self.fire(evtSrc=2, evtId=11, evtDevId=7, evtCrvId=3)), 1)
        ports = (await (await self.client.get("/__sim/digital_output")).json())["data"]["ports"]
        self.assertFalse(ports["iomodule"]["23"]["2"]["trigger_state"])

    async def test_camera_recording_actions_as_the_editor_codes_them(self):
        # (camera event, action, recording of camera 2 after the run, what the run says): the
        # editor's "Start action rule recording" is 3 and its stop 13; enabling or disabling the
        # camera (1, 2) leaves its recording as it is.
        rows = [(8, 3, True, "recording started"), (16, 1, True, "camera enabled"), (7, 13, False, "recording stopped"),
                (17, 2, False, "camera disabled")]
        for evt, act, recording, said in rows:
            with self.subTest(act=act):
                rule = await self.save(f"Recording {act}", [{"evtSrc": 0, "evtId": evt, "evtCrvId": 0, "evtDevId": 3}],
                                       [dict(output_action(0, 2, -1, act=act), actItemId=-1)])
                self.assertEqual(await self.fire(evtSrc=0, evtId=evt, evtDevId=3), [rule])
                engine = await self.engine()
                self.assertEqual(engine["runs"][-1]["actions"], [said])
                self.assertEqual(engine["recording"].get("2"), recording)

    async def test_a_run_queues_the_notification_centres_messages_of_what_it_changed(self):
        # (action, its camera, the message it queues: type, group, text): a camera disabled or
        # enabled (camera 2 "Parking"), home mode entered and left, by the rule's name; a run that
        # changes nothing of which the host tells desktop clients queues none.
        camera = await self.call("List", 8, api="BORV.Vantory.Camera", blFromCamList=True, start=0, limit=500)
        names = {c["id"]: c["name"] for c in camera["data"]["cameras"]}
        rows = [(16, 2, 2, ("msg_cam_disabled", 2, names[2])), (8, 1, 2, ("msg_cam_enabled", 2, names[2])),
                (7, 15, 0, ("msg_home_mode_enter", 21, "Rule 15")), (17, 16, 0, ("msg_home_mode_leave", 21, "Rule 16")),
                (15, 3, 2, None)]
        ws = await self.client.ws_connect("/vtry_message_task/", headers={"Cookie": f"id={self.sid}"})
        for evt, act, device, queued in rows:
            with self.subTest(act=act):
                src = 4 if act in (15, 16) else 0
                rule = await self.save(f"Rule {act}", [{"evtSrc": 0, "evtId": evt, "evtCrvId": 0, "evtDevId": 3}],
                                       [dict(output_action(src, device, -1, act=act), actItemId=-1)])
                before = (await (await self.client.get("/__sim/taskqueue/state")).json())["data"]["messages"]
                self.assertEqual(await self.fire(evtSrc=0, evtId=evt, evtDevId=3), [rule])
                messages = (await (await self.client.get("/__sim/taskqueue/state")).json())["data"]["messages"]
                added = messages[len(before):]
                self.assertEqual([(m["logKey"], m["grpType"], m["param1"]) for m in added],
                                 [queued] if queued else [])
                if not queued:
                    continue
                message = added[0]
                self.assertGreater(message["id"], max(m["id"] for m in before))
                self.assertEqual((message["crvId"], message["hasRead"]), (0, False))
                # Pushed as the notification centre listens for it, and in the queue "List" answers.
                while True:
                    pushed = json.loads((await ws.receive(timeout=10)).data)
                    if "msgqueue" in pushed.get("taskqueueUpdate", {}):
                        break
                self.assertEqual(pushed["taskqueueUpdate"]["msgqueue"], [message])
                listed = await self.call("List", 1, api="BORV.Vantory.TaskQueue", isReading=False, nonRecMode=False)
                self.assertIn(message, listed["data"]["msgqueue"])
        await ws.close()
        # The camera list holds camera 2 enabled again, as the last camera action left it.
        camera = await self.call("List", 8, api="BORV.Vantory.Camera", blFromCamList=True, start=0, limit=500)
        self.assertEqual({c["id"]: c["camStatus"] for c in camera["data"]["cameras"]}[2], 1)

    async def test_message_types_kept_from_desktop_clients_are_not_queued(self):
        settings = self.app["vsim"].state["taskqueue_pages"]["settings"]
        next(s for s in settings if s["logTypeKey"] == "msg_home_mode_enter")["blShow"] = False
        await self.save("Sends home", [{"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 3}],
                        [dict(output_action(4, 0, -1, act=15), actItemId=-1)])
        await self.fire(evtSrc=0, evtId=5, evtDevId=3)
        await self.home_mode(on=False)
        messages = (await (await self.client.get("/__sim/taskqueue/state")).json())["data"]["messages"]
        self.assertEqual([(m["logKey"], m["param1"]) for m in messages if m["grpType"] == 21],
                         [("msg_home_mode_leave", "admin")])

    async def home_mode(self, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        method = "Switch" if params else "GetInfo"
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.HomeMode&method={method}&version=1",
                                      data=data, cookies={"id": self.sid})
        reply = await resp.json()
        self.assertTrue(reply["success"], reply)
        return reply.get("data")

    async def test_the_hosts_home_mode_switch_runs_its_rules(self):
        leaving = await self.save("Leaving home", [{"evtSrc": 4, "evtId": 21, "evtCrvId": 0}],
                                  [output_action(7, 8, 2)])
        # (the switch, the rules that run): the fixture's rule 7 on entering; a switch into the
        # mode the host is in already is no event.
        for on, ran in ((True, [7]), (True, []), (False, [leaving]), (False, [])):
            with self.subTest(on=on):
                runs = len((await self.engine())["runs"])
                await self.home_mode(on=on)
                self.assertEqual([r["ruleId"] for r in (await self.engine())["runs"][runs:]], ran)
        # Rule 7 switched an output of I/O module 8 on and pushed it.
        tasks = (await (await self.client.get("/__sim/taskqueue/state")).json())["data"]["tasks"]
        self.assertIn({"type": 33, "param1": "8", "param3": "1"},
                      [{k: t[k] for k in ("type", "param1", "param3")} for t in tasks])
        self.assertEqual((await self.history())["history"][0]["ruleName"], "Leaving home")

    async def test_home_mode_actions_switch_the_hosts_home_mode(self):
        enter = dict(output_action(4, 0, -1, act=15), actItemId=-1)
        leave = dict(output_action(4, 0, -1, act=16), actItemId=-1)
        await self.save("Motion sends home", [{"evtSrc": 0, "evtId": 16, "evtCrvId": 0, "evtDevId": 3}], [enter])
        await self.save("Audio brings back", [{"evtSrc": 0, "evtId": 8, "evtCrvId": 0, "evtDevId": 3}], [leave])
        for evt, on, said in ((16, True, "home mode entered"), (16, True, "home mode entered already"),
                              (8, False, "home mode left")):
            with self.subTest(evt=evt):
                await self.fire(evtSrc=0, evtId=evt, evtDevId=3)
                self.assertEqual((await self.engine())["runs"][-1]["actions"], [said])
                info = await self.home_mode()
                self.assertEqual(info["on"], on)
        self.assertEqual(info["reason"], 3)

    async def test_home_mode_leaves_only_its_profiles_rules_active(self):
        saved = await self.save("Motion alarm", [{"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 1}],
                                [output_action(0, 1, 1)])
        # (home mode on, its profile applies its rules, the rules it leaves active, what runs)
        rows = [(False, True, "1", [1, saved]), (True, False, "1", [1, saved]), (True, True, "1", [1]),
                (True, True, str(saved), [saved]), (True, True, "-1", [1, saved]), (True, True, "", [])]
        for on, applies, active, ran in rows:
            with self.subTest(on=on, applies=applies, active=active):
                self.app["vsim"].state["sources"]["homemode"]["0"].update(on=on, actrule_on=applies,
                                                                          actrules=active)
                self.assertEqual(sorted(await self.fire(evtSrc=0, evtId=5, evtDevId=1)), sorted(ran))

    async def test_an_input_that_changes_runs_the_rules_of_its_event(self):
        camera = await self.save("Window opened", [{"evtSrc": 0, "evtId": 6, "evtCrvId": 0, "evtDevId": 1,
                                                    "evtItem": 2}], [output_action(0, 1, 1)])
        closed = await self.save("Window closed", [{"evtSrc": 0, "evtId": 18, "evtCrvId": 0, "evtDevId": 1,
                                                    "evtItem": 2}], [output_action(0, 1, 1, act=14)])
        # (control, body, the rules that run): the camera's second input ("Window"); module 8's
        # input, which the fixture's rule 6 names as any input of the module.
        rows = [("/__sim/io_port", {"camId": 1, "di": {"idx": 0, "trigger": 1}}, []),
                ("/__sim/io_port", {"camId": 1, "di": {"idx": 1, "trigger": 1}}, [camera]),
                ("/__sim/io_port", {"camId": 1, "di": {"idx": 1, "trigger": 1}}, []),
                ("/__sim/io_port", {"camId": 1, "di": {"idx": 1, "trigger": 0}}, [closed]),
                ("/__sim/iomodule", {"input": {"id": 8, "idx": 0, "state": 1}}, [6]),
                ("/__sim/iomodule", {"input": {"id": 8, "idx": 0, "state": 1}}, []),
                ("/__sim/iomodule", {"input": {"id": 9, "idx": 0, "state": 1}}, [])]
        for path, body, ran in rows:
            with self.subTest(path=path, body=body):
                runs = len((await self.engine())["runs"])
                resp = await self.client.post(path, data=json.dumps(body))
                self.assertEqual(resp.status, 200)
                self.assertEqual([r["ruleId"] for r in (await self.engine())["runs"][runs:]], ran)

    async def test_external_event_as_the_editor_saves_it(self):
        # The editor saves an external device's event n as "evtId" -1 with n in "evtItem".
        rule = await self.save("External four", [{"evtSrc": 1, "evtId": -1, "evtCrvId": 0, "evtDevId": -1,
                                                  "evtItem": 4, "evtTrig": 0}], [output_action(0, 1, 1)])
        self.assertEqual(await self.fire(evtSrc=1, evtId=5), [])
        self.assertIn(rule, await self.fire(evtSrc=1, evtId=4))
        self.assertEqual((await self.history())["history"][0]["ruleName"], "External four")

    async def test_external_device_trigger_call_runs_the_rules_of_its_event(self):
        rule = await self.save("External seven", [{"evtSrc": 1, "evtId": -1, "evtCrvId": 0, "evtDevId": -1,
                                                   "evtItem": 7, "evtTrig": 0}], [output_action(0, 1, 1)])
        # (the call's parameters as the client's command gives them, the error, whether it ran):
        # the account and password filled in by whoever sets up the device.
        command = {"eventId": "7", "eventName": '"This is external event7"', "account": '"admin"',
                   "password": '"admin"'}
        rows = [(dict(command, password='"wrong"'), 400, False), (dict(command, account='"nobody"'), 400, False),
                ({k: v for k, v in command.items() if k != "password"}, 400, False),
                (dict(command, eventId="11"), 120, False), (dict(command, eventId='"7"'), 120, False),
                ({k: v for k, v in command.items() if k != "eventName"}, None, True), (command, None, True)]
        for params, error, ran in rows:
            with self.subTest(params=params):
                runs = len((await self.engine())["runs"])
                query = "&".join(f"{k}={v}" for k, v in params.items())
                resp = await self.client.get(f'{wire.ENTRY_PATH}?api=BORV.Vantory.ExternalEvent&method="Trigger"'
                                             f"&version=1&{query}")
                reply = await resp.json()
                if error is None:
                    self.assertTrue(reply["success"], reply)
                else:
                    self.assertEqual(reply, {"success": False, "error": {"code": error}})
                engine = await self.engine()
                self.assertEqual(len(engine["runs"]), runs + (1 if ran else 0))
                if ran:
                    self.assertEqual(engine["runs"][-1]["ruleId"], rule)
        state = (await (await self.client.get("/__sim/externaldevice")).json())["data"]
        self.assertEqual(state["triggered"][-1], {"eventId": 7, "eventName": "This is external event7",
                                                  "account": "admin"})

    async def test_disabled_scheduled_and_not_due_rules_stay_quiet(self):
        off = "0" * 336
        await self.save("Never due", [{"evtSrc": 0, "evtId": 8, "evtCrvId": 0, "evtDevId": 3}],
                        [output_action(0, 1, 1)], schedule=off)
        await self.save("Scheduled", [{"evtSrc": 0, "evtId": 8, "evtCrvId": 0, "evtDevId": 3}],
                        [output_action(0, 1, 1)], rule_type=1)
        self.assertEqual(await self.fire(evtSrc=0, evtId=8, evtDevId=3), [])
        # The fixture's webhook rule has its one action switched off.
        self.assertEqual(await self.fire(evtSrc=13, token="inbound+token/7d1e="), [])
        self.assertEqual((await self.engine())["runs"], [])

    async def test_incoming_webhook_runs_its_rule(self):
        token = (await self.call("GenerateToken", 1, api="BORV.Vantory.Webhook", crvId=0))["data"]["token"]
        rule = await self.save("Webhook to recording", [{"evtSrc": 13, "evtId": 1, "evtCrvId": 0,
                                                         "evtWebhookToken": token}],
                               [dict(output_action(0, 2, -1, act=3), actItemId=-1)])
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api=BORV.Vantory.Webhook&method=Incoming&version=1",
                                      data={"token": json.dumps(token)})
        self.assertTrue((await resp.json())["success"])
        engine = await self.engine()
        self.assertEqual(engine["runs"][-1]["ruleId"], rule)
        self.assertTrue(engine["recording"]["2"])
        self.assertEqual((await self.history())["history"][0]["ruleName"], "Webhook to recording")
        # The token came through the encrypted block and is put back into its event.
        state = (await (await self.client.get("/__sim/actionrule")).json())["data"]
        self.assertEqual(state["sealedTokens"][-1], [True])
        self.assertEqual((await self.listed("Webhook to recording"))["events"][0]["evtWebhookToken"], token)

    async def test_webhook_token_in_the_clear_refused(self):
        event = {"evtSrc": 13, "evtId": 1, "evtCrvId": 0}
        empty = [{"password": "", "iftttKey": ""}]
        cases = {
            "token in the event": (dict(event, evtWebhookToken="t1"),
                                   {"actSecrets": empty, "evtSecrets": [{"evtWebhookToken": ""}]}),
            "no tokens in the block": (event, {"actSecrets": empty}),
            "tokens of another length": (event, {"actSecrets": empty, "evtSecrets": []}),
        }
        for case, (entry, block) in cases.items():
            with self.subTest(case):
                reply = await self.call("Save", 3, raw={webapi_path.CIPHER_KEY: seal(block)},
                                        multiRuleId=-1, name=case, ruleType=0, actType=0, multiEvtSetting=1,
                                        evtMinIntvl=0, events=[entry], actions=[output_action(0, 1, 1)],
                                        actSchedule="1" * 336)
                self.assertEqual(reply.get("error", {}).get("code"), 120, reply)
        # The token list itself in the clear.
        reply = await self.call("Save", 3, raw={webapi_path.CIPHER_KEY: seal({"actSecrets": empty})},
                                multiRuleId=-1, name="clear list", ruleType=0, actType=0, multiEvtSetting=1,
                                evtMinIntvl=0, events=[event], actions=[output_action(0, 1, 1)],
                                actSchedule="1" * 336, evtSecrets=[{"evtWebhookToken": "t1"}])
        self.assertEqual(reply.get("error", {}).get("code"), 120, reply)

    async def test_saved_rule_listed_with_device_names(self):
        await self.save("Named devices", [{"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 2},
                                          {"evtSrc": 0, "evtId": 5, "evtCrvId": 0, "evtDevId": 999}],
                        [output_action(7, 21, 1), output_action(0, 1, 1)])
        rule = await self.listed("Named devices")
        first, gone = rule["events"]
        self.assertEqual((first["evtDevName"], first["evtDevEnable"], first["evtStatus"]), ("Parking Lot", True, 1))
        self.assertNotIn("evtDevName", gone)
        module, camera = rule["actions"]
        self.assertEqual((module["actDevName"], module["actDevEnable"], module["status"]), ("Lobby IO", True, 0))
        self.assertEqual(camera["actDevName"], "Lobby")
        self.assertTrue(module["enabled"])
        # An event of several cameras, as the editor saves it: named after the first, run by each.
        several = await self.save("Several cameras", [{"evtSrc": 0, "evtId": 7, "evtCrvId": 0, "evtDevId": 0,
                                                       "evtDevIds": "2,3"}], [output_action(0, 1, 1)])
        self.assertEqual((await self.listed("Several cameras"))["events"][0]["evtDevName"], "Parking Lot")
        self.assertEqual(await self.fire(evtSrc=0, evtId=7, evtDevId=3), [several])
        self.assertEqual(await self.fire(evtSrc=0, evtId=7, evtDevId=0), [])

    async def test_fire_refuses_members_of_another_type(self):
        for body in ({"evtSrc": "0", "evtId": 5}, {"evtId": 5}, {"evtSrc": 0, "evtId": 5, "evtDevId": True}, []):
            with self.subTest(body):
                resp = await self.client.post("/__sim/ruleengine/fire", data=json.dumps(body))
                self.assertEqual(resp.status, 400)

    async def test_every_event_the_editor_offers_fires_its_rule(self):
        # (source, events, server, device, name listed): a device of each kind the fixtures
        # hold; external-device and home-mode events have no device.
        kinds = [(0, rule_engine.EVENTS[0], 0, 2, "Parking Lot"),
                 (1, rule_engine.EVENTS[1], 0, None, None),
                 (2, rule_engine.EVENTS[2], 0, 103, "Store room"),
                 (2, (9,), 3, 7, "Dock door"),
                 (3, rule_engine.EVENTS[3], 0, 62, "Annex controller"),
                 (4, rule_engine.EVENTS[4], 0, None, None),
                 (7, rule_engine.EVENTS[7], 0, 21, "Lobby IO"),
                 (8, rule_engine.EVENTS[8], 0, 31, "Till 1"),
                 (8, (23,), 3, 2, "Till 2"),
                 (9, rule_engine.EVENTS[9], 0, 41, "Hall speaker"),
                 (9, (3,), 5, 9, "Yard speaker"),
                 (11, (22, 31, 32, 1, 2), 0, 71, "Door count"),
                 (11, (33,), 0, 2, "Entrances")]
        for src, events, crv, dev, name in kinds:
            for evt in events:
                with self.subTest(src=src, evt=evt, crv=crv):
                    rule_name = f"Kind {src}/{evt}/{crv}"
                    entry = {"evtSrc": src, "evtId": evt, "evtCrvId": crv, "evtTrig": 0}
                    if src == 1:
                        # As the editor saves an external device's event.
                        entry.update(evtId=-1, evtDevId=-1, evtItem=evt)
                    fired = {"evtSrc": src, "evtId": evt, "evtCrvId": crv}
                    if dev is not None:
                        entry["evtDevId"] = fired["evtDevId"] = dev
                    rule = await self.save(rule_name, [entry], [output_action(0, 1, 1)])
                    listed = (await self.listed(rule_name))["events"][0]
                    if name is not None:
                        self.assertEqual((listed.get("evtDevName"), listed.get("evtStatus"),
                                          listed.get("evtDevEnable")), (name, 1, True))
                    self.assertIn(rule, await self.fire(**fired))
                    newest = (await self.history())["history"][0]
                    self.assertEqual((newest["ruleName"], newest["ruleType"], newest["level"], newest["actResult"]),
                                     (rule_name, 0, 1, 0))
                    self.assertIsInstance(newest["time"], int)
                    if dev is not None:
                        self.assertNotIn(rule, await self.fire(**dict(fired, evtDevId=dev + 1000)))

    async def test_transaction_devices_listed_for_either_form_of_the_server_ids(self):
        # The rule editor asks with an array of server ids, the notification schedule editor with
        # the same array as JSON text; 0 stands for every server.
        every = ["Bar till", "Cafe till", "Dock scanner", "Drive-through", "Gate scanner", "Kiosk", "Old counter",
                 "Till 1", "Till 2", "Till 3", "Till 4", "Yard till"]
        lobby = ["Bar till", "Cafe till", "Drive-through", "Old counter", "Till 2"]
        rows = [([0], every), ([3], lobby), ("[0]", every), ("[3]", lobby),
                ("[", None), (["3"], None), (3, None)]
        for ids, names in rows:
            with self.subTest(ids=ids):
                reply = await self.call("Enum", 1, api="BORV.Vantory.Transactions.Device", filterCrvIds=ids)
                if names is None:
                    self.assertEqual(reply, {"success": False, "error": {"code": 101}})
                    continue
                self.assertTrue(reply["success"], reply)
                self.assertEqual(sorted(d["name"] for d in reply["data"]["data"]), names)

    async def test_fire_refuses_an_event_the_editor_does_not_offer(self):
        for body in ({"evtSrc": 0, "evtId": 99}, {"evtSrc": 4, "evtId": 5}, {"evtSrc": 12, "evtId": 1},
                     {"evtSrc": 13, "evtId": 1}, {"evtSrc": 11, "evtId": 33, "evtDevId": 2.5}):
            with self.subTest(body):
                resp = await self.client.post("/__sim/ruleengine/fire", data=json.dumps(body))
                self.assertEqual(resp.status, 400)
