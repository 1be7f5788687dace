"""The simulator's notification events: the recording server's masks ("Filter" "Get"/"Set", the
refusal of a wrong mask, another administrator's change through the control route), the CRVM's
events ("list"/"set" by channel names, unknown names refused), the advanced record and its save,
muting on the moved clock, message templates of both servers, the e-mail settings of both servers
with their passwords (kept by the placeholder, never answered, refused in clear), the test-mail
outcomes and the free-space thresholds."""

import base64
import json
import os
import sys

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)

from urllib.parse import urlencode  # noqa: E402

from aiohttp.test_utils import AioHTTPTestCase  # noqa: E402
from cryptography.hazmat.primitives.asymmetric import padding  # noqa: E402

import vsim  # noqa: E402
from vsim import wire  # noqa: E402
from vsim.handlers import webapi_path  # noqa: E402

DATA_DIR = os.path.join(SIM_DIR, "data")
ADV = "BORV.Vantory.Notification"
EMAIL = "BORV.Vantory.Notification.Email"
MAIL_CONF = "BORV.Core.Notification.Mail.Conf"


def encrypted(**params):
    plain = urlencode({k: json.dumps(v) for k, v in params.items()}).encode("utf-8")
    cipher = webapi_path._PRIVATE_KEY.public_key().encrypt(plain, padding.PKCS1v15())
    return base64.b64encode(cipher).decode("ascii")


ADV_SAVE = {"blSyncCRVMNotify": False, "blCompactMsg": True, "CompactMsgInterval": 120, "vtry_pkg_name": "P",
            "company_name": "C", "muteTime": 30, "snapshotType": 1, "snapshotPostEvtTime": 2, "non_admin_setting": 2}


class SimCase(AioHTTPTestCase):
    async def get_application(self):
        return vsim.create_app(DATA_DIR, test_mode=True)

    async def asyncSetUp(self):
        await super().asyncSetUp()
        resp = await self.client.post("/__sim/stores/signin", data=json.dumps({"account": "admin"}))
        self.sid = (await resp.json())["data"]["sid"]

    async def call(self, api, method, version=1, plain=None, **params):
        data = {k: json.dumps(v) for k, v in params.items()}
        data.update(plain or {})
        resp = await self.client.post(f"{wire.ENTRY_PATH}?api={api}&method={method}&version={version}",
                                      data=data, cookies={"id": self.sid})
        return await resp.json()


class NotificationTest(SimCase):
    async def masks(self):
        reply = await self.call("BORV.Vantory.Notification.Filter", "Get")
        self.assertTrue(reply["success"], reply)
        return {e["eventType"]: e["filter"] for e in reply["data"]["list"]}

    async def test_filter_set_and_refusal(self):
        before = await self.masks()
        self.assertEqual(before[3], 5)
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": 2, "5": 7, "999": 1})
        self.assertTrue(reply["success"], reply)
        after = await self.masks()
        self.assertEqual((after[3], after[5], after[4]), (2, 7, before[4]))
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": 9})
        self.assertEqual(reply["error"]["code"], 101)
        reply = await self.call("BORV.Vantory.Notification.Filter", "Set", **{"3": "1"})
        self.assertEqual(reply["error"]["code"], 101)
        self.assertEqual((await self.masks())[3], 2)

    async def test_other_administrator(self):
        resp = await self.client.post("/__sim/notification/filter", data=json.dumps({"eventType": 4, "filter": 6}))
        self.assertEqual(resp.status, 200)
        self.assertEqual((await self.masks())[4], 6)
        resp = await self.client.post("/__sim/notification/filter", data=json.dumps({"eventType": 4242, "filter": 6}))
        self.assertEqual(resp.status, 404)

    async def test_crvm_list_and_set(self):
        api = "BORV.Core.Notification.Advance.FilterSettings"
        reply = await self.call(api, "list")
        names = [e["name"] for e in reply["data"]["All"]]
        self.assertEqual(names.count("FanFail"), 2)
        reply = await self.call(api, "set", settings=[{"name": "FanFail", "conf": "sms,cms"},
                                                     {"name": "RaidVolumeFull", "conf": ""}])
        self.assertTrue(reply["success"], reply)
        events = (await self.call(api, "list"))["data"]["All"]
        fan = [e for e in events if e["name"] == "FanFail"][0]
        raid = [e for e in events if e["name"] == "RaidVolumeFull"][0]
        self.assertEqual([fan[c] for c in ("mail", "sms", "mobile", "cms")], [False, True, False, True])
        self.assertEqual([raid[c] for c in ("mail", "sms", "mobile", "cms")], [False] * 4)
        for bad in ([{"name": "Nope", "conf": "mail"}], [{"name": "FanFail", "conf": "fax"}], [{"name": 3}], {}):
            reply = await self.call(api, "set", settings=bad)
            self.assertEqual(reply["error"]["code"], 101, bad)

    async def test_adv_flags(self):
        reply = await self.call("BORV.Vantory.Notification", "GetAdvSetting", 7)
        flags = {k: reply["data"][k] for k in ("blSyncCRVMNotify", "blCRVMJoinCMS", "blCompactMsg", "blFirstOpen")}
        self.assertEqual(flags, {"blSyncCRVMNotify": True, "blCRVMJoinCMS": True, "blCompactMsg": False,
                                 "blFirstOpen": False})
        self.assertEqual((reply["data"]["isMuteOn"], reply["data"]["remainMuteTime"]), (False, 0))
        resp = await self.client.post("/__sim/notification/adv", data=json.dumps({"blSyncCRVMNotify": False}))
        self.assertEqual(resp.status, 200)
        reply = await self.call("BORV.Vantory.Notification", "GetAdvSetting", 7)
        self.assertFalse(reply["data"]["blSyncCRVMNotify"])

    async def state(self, what="notification"):
        resp = await self.client.get(f"/__sim/{what}")
        return (await resp.json())["data"]

    async def test_adv_save_and_refusals(self):
        await self.client.post("/__sim/notification/adv", data=json.dumps({"blFirstOpen": True}))
        reply = await self.call(ADV, "SetAdvSetting", 7, **ADV_SAVE)
        self.assertTrue(reply["success"], reply)
        data = (await self.call(ADV, "GetAdvSetting", 7))["data"]
        self.assertEqual({k: data[k] for k in ADV_SAVE}, ADV_SAVE)
        # A save answers the first-opening offer; the central management is the server's.
        self.assertEqual((data["blFirstOpen"], data["blCRVMJoinCMS"]), (False, True))
        for key, bad in (("CompactMsgInterval", "120"), ("blCompactMsg", 1), ("snapshotType", 3),
                         ("snapshotPostEvtTime", 6), ("muteTime", 45), ("company_name", None)):
            params = dict(ADV_SAVE, **{key: bad})
            if bad is None:
                del params[key]
            reply = await self.call(ADV, "SetAdvSetting", 7, **params)
            self.assertEqual(reply["error"]["code"], 101, key)

    async def test_mute_on_the_clock(self):
        reply = await self.call(ADV, "SetMute", 5, isMuteOn=True, muteTime=1440)
        self.assertTrue(reply["success"], reply)
        data = (await self.call(ADV, "GetAdvSetting", 7))["data"]
        self.assertEqual((data["isMuteOn"], data["remainMuteTime"], data["muteTime"]), (True, 86400, 1440))
        await self.client.post("/__sim/notification/clock", data=json.dumps({"advance": 86399}))
        data = (await self.call(ADV, "GetAdvSetting", 7))["data"]
        self.assertEqual((data["isMuteOn"], data["remainMuteTime"]), (True, 1))
        await self.client.post("/__sim/notification/clock", data=json.dumps({"advance": 5}))
        data = (await self.call(ADV, "GetAdvSetting", 7))["data"]
        self.assertEqual((data["isMuteOn"], data["remainMuteTime"]), (False, 0))
        await self.call(ADV, "SetMute", 5, isMuteOn=True, muteTime=30)
        await self.call(ADV, "SetMute", 5, isMuteOn=False, muteTime=30)
        self.assertEqual((await self.call(ADV, "GetAdvSetting", 7))["data"]["remainMuteTime"], 0)
        for bad in ({"isMuteOn": 1, "muteTime": 30}, {"isMuteOn": True, "muteTime": 45}, {"isMuteOn": True}):
            self.assertEqual((await self.call(ADV, "SetMute", 5, **bad))["error"]["code"], 101, bad)

    async def test_customized_messages(self):
        reply = await self.call(ADV, "GetCustomizedMessage", 6, eventType="3")
        self.assertEqual(reply["data"]["message"]["subject"], "Camera %CAMERA% lost")
        self.assertTrue(reply["data"]["defaultMessage"]["content"])
        # The type is text in the read and a number in the save; rule ids the other way round.
        self.assertEqual((await self.call(ADV, "GetCustomizedMessage", 6, eventType=3))["error"]["code"], 101)
        reply = await self.call(ADV, "SetCustomizedMessage", 6, subject="S", content="C",
                                evtInfoList=[{"eventType": 90, "serverId": "0", "Id": "7"}])
        self.assertTrue(reply["success"], reply)
        reply = await self.call(ADV, "GetCustomizedMessage", 6, eventType="90", serverId=0, Id=7)
        self.assertEqual(reply["data"]["message"], {"subject": "S", "content": "C"})
        reply = await self.call(ADV, "GetCustomizedMessage", 6, eventType="90", serverId=0, Id=8)
        self.assertEqual(reply["data"]["message"], {"subject": "", "content": ""})
        for infos in ([{"eventType": "90"}], [{"eventType": 90, "serverId": 0, "Id": 7}], []):
            reply = await self.call(ADV, "SetCustomizedMessage", 6, subject="S", content="C", evtInfoList=infos)
            self.assertEqual(reply["error"]["code"], 101, infos)
        api = "BORV.Core.Notification.Advance.CustomizedData"
        reply = await self.call(api, "get", tag="RaidVolumeFull")
        self.assertEqual(reply["data"]["subject"], "")
        self.assertTrue(reply["data"]["default_subject"])
        self.assertTrue((await self.call(api, "set", tag="RaidVolumeFull", subject="s", content="c"))["success"])
        self.assertEqual((await self.call(api, "get", tag="RaidVolumeFull"))["data"]["content"], "c")
        self.assertEqual((await self.call(api, "get", tag="Nope"))["error"]["code"], 101)

    async def test_email_password_never_answered_and_kept(self):
        data = (await self.call(EMAIL, "GetSetting"))["data"]
        self.assertEqual(data["authPassword"], "########")
        base = {"attachSnapshot": False, "enableInterval": True, "msgInterval": 3, "authUserName": "new@yahoo.com"}
        reply = await self.call(EMAIL, "SetSetting", authPassword="clear", **base)
        self.assertEqual(reply["error"]["code"], 120)
        reply = await self.call(EMAIL, "SetSetting", plain={webapi_path.CIPHER_KEY: encrypted(authPassword="########")},
                                **base)
        self.assertTrue(reply["success"], reply)
        state = await self.state()
        self.assertTrue(state["email"]["hasPassword"])
        self.assertEqual(state["email_sets"][-1]["secrets"], ["authPassword"])
        self.assertNotIn("yahoo-app-pass", json.dumps(state))
        reply = await self.call(EMAIL, "SetSetting", **dict(base, msgInterval="3"))
        self.assertEqual(reply["error"]["code"], 101)

    async def test_test_mail_outcomes(self):
        self.assertTrue((await self.call(EMAIL, "SendTestMail"))["success"])
        await self.client.post("/__sim/notification/testmail", data=json.dumps({"outcome": "auth"}))
        self.assertEqual((await self.call(EMAIL, "SendTestMail"))["error"]["code"], 507)
        await self.client.post("/__sim/notification/testmail", data=json.dumps({"outcome": "detail"}))
        reply = await self.call(EMAIL, "SendTestMail")
        self.assertTrue(reply["error"]["errors"]["param1"])
        self.assertEqual((await self.state())["test_mails"], 3)

    async def test_crvm_mail_conf(self):
        data = (await self.call(MAIL_CONF, "get"))["data"]
        self.assertNotIn("pass", data["smtp_auth"])
        self.assertNotIn("crvm-secret", json.dumps(data))
        save = {"enable_mail": True, "mail": ["a@example.com", ""], "subject_prefix": "", "sender_name": "",
                "sender_mail": "", "send_welcome_mail": True,
                "smtp_info": {"server": "mail.example.com", "port": 25, "ssl": True}}
        self.assertTrue((await self.call(MAIL_CONF, "set", **save))["success"])
        self.assertTrue((await self.state("crvm_notification"))["mail"]["hasPassword"])
        auth = {"enable": True, "user": "u2", "pass": "########"}
        self.assertEqual((await self.call(MAIL_CONF, "set", smtp_auth=auth, **save))["error"]["code"], 120)
        self.assertTrue((await self.call(MAIL_CONF, "set", plain={webapi_path.CIPHER_KEY: encrypted(smtp_auth=auth)},
                                         **save))["success"])
        mail = (await self.state("crvm_notification"))["mail"]
        self.assertEqual((mail["smtp_auth"]["user"], mail["hasPassword"]), ("u2", True))
        auth = {"enable": False, "user": "", "pass": ""}
        self.assertTrue((await self.call(MAIL_CONF, "set", plain={webapi_path.CIPHER_KEY: encrypted(smtp_auth=auth)},
                                         **save))["success"])
        self.assertFalse((await self.state("crvm_notification"))["mail"]["hasPassword"])
        for bad in ({"mail": ["a@example.com"]}, {"smtp_info": {"server": "x", "port": "25", "ssl": True}}):
            self.assertEqual((await self.call(MAIL_CONF, "set", **dict(save, **bad)))["error"]["code"], 101, bad)

    async def test_warning_percentage(self):
        api = "BORV.Core.Notification.Advance.WarningPercentage"
        self.assertTrue((await self.call(api, "set", warn_type="RaidVolumeFull", warn_percent="15"))["success"])
        events = (await self.call("BORV.Core.Notification.Advance.FilterSettings", "list"))["data"]["All"]
        self.assertEqual([e["warnPercent"] for e in events if e["name"] == "RaidVolumeFull"], [15])
        for name, percent in (("RaidVolumeFull", 15), ("RaidVolumeFull", "0"), ("RaidVolumeFull", "100"),
                              ("FanFail", "10"), ("RaidVolumeFull", "1x")):
            reply = await self.call(api, "set", warn_type=name, warn_percent=percent)
            self.assertEqual(reply["error"]["code"], 101, (name, percent))


TEMPLATE = "https://sms.example.net/send?u=@@USER@@&p=@@PASS@@&to=@@PHONE@@&m=@@TEXT@@"
OWN_PROVIDER = {"providerName": "Relay2", "providerPort": 443, "providerNeedSSL": True,
                "providerUrl": "https://sms.example.net/send?u=a&p=b&to=1&m=Hello+world",
                "providerTemplate": TEMPLATE, "providerSepChar": "+"}
CRVM_PROVIDER = {"provider_name": "Relay2", "url": "https://sms.example.net/send?u=a&p=b&to=1&m=Hello+world",
                 "template": TEMPLATE, "sep_char": "+"}


class ScheduleCamerasTest(SimCase):
    async def test_the_schedule_editor_lists_the_servers_cameras(self):
        listed = await self.call("BORV.Vantory.Camera", "List", 8, camStm=1, blIncludeDeletedCam=False)
        edited = await self.call("BORV.Vantory.Camera", "List", 7, start=0, limit=0, ownerCrvId=0)
        self.assertTrue(listed["success"] and edited["success"], (listed, edited))
        self.assertEqual([(c["id"], c["name"], c["ownerCrvId"]) for c in edited["data"]["cameras"]],
                         [(c["id"], c["name"], c["ownerCrvId"]) for c in listed["data"]["cameras"]])
        self.assertEqual(edited["data"]["total"], len(listed["data"]["cameras"]))


class SmsProviderTest(SimCase):
    """The SMS service providers of both servers: listed with the built-in one first, created,
    changed and deleted, names unique, the built-in provider kept, malformed templates refused."""

    async def own_names(self):
        reply = await self.call("BORV.Vantory.Notification.SMS.ServiceProvider", "List")
        self.assertTrue(reply["success"], reply)
        return [p["name"] for p in reply["data"]["list"]]

    async def crvm_names(self):
        reply = await self.call("BORV.Core.Notification.SMS.Provider", "list")
        self.assertTrue(reply["success"], reply)
        self.assertNotIn("url", reply["data"]["provider_info"][0])
        return [p["provider_name"] for p in reply["data"]["provider_info"]]

    async def test_own_providers(self):
        api = "BORV.Vantory.Notification.SMS.ServiceProvider"
        self.assertEqual(await self.own_names(), ["clickatell", "TextRelay"])
        self.assertTrue((await self.call(api, "Create", **OWN_PROVIDER))["success"])
        self.assertEqual((await self.call(api, "Create", **OWN_PROVIDER))["error"]["code"], 101)
        bad = dict(OWN_PROVIDER, providerName="Twice", providerTemplate=TEMPLATE + "&x=@@TEXT@@")
        self.assertEqual((await self.call(api, "Create", **bad))["error"]["code"], 101)
        bad = dict(OWN_PROVIDER, providerName="Port", providerPort="443")
        self.assertEqual((await self.call(api, "Create", **bad))["error"]["code"], 101)
        renamed = dict(OWN_PROVIDER, providerName="Relay3", providerOldName="Relay2")
        self.assertTrue((await self.call(api, "Set", **renamed))["success"])
        clash = dict(OWN_PROVIDER, providerName="TextRelay", providerOldName="Relay3")
        self.assertEqual((await self.call(api, "Set", **clash))["error"]["code"], 101)
        builtin = dict(OWN_PROVIDER, providerName="x", providerOldName="clickatell")
        self.assertEqual((await self.call(api, "Set", **builtin))["error"]["code"], 101)
        self.assertEqual(await self.own_names(), ["clickatell", "TextRelay", "Relay3"])
        self.assertEqual((await self.call(api, "Delete", providerName="clickatell"))["error"]["code"], 101)
        reply = await self.call(api, "Delete", providerName="Relay3")
        self.assertEqual(reply["data"], {"providerName": "Relay3"})
        self.assertEqual(await self.own_names(), ["clickatell", "TextRelay"])
        state = await (await self.client.get("/__sim/notification")).json()
        self.assertEqual([c["method"] for c in state["data"]["provider_calls"]], ["Create", "Set", "Delete"])

    async def test_crvm_providers(self):
        api = "BORV.Core.Notification.SMS.Provider"
        self.assertEqual(await self.crvm_names(), ["clickatell", "NasPager"])
        self.assertTrue((await self.call(api, "create", **CRVM_PROVIDER))["success"])
        self.assertEqual((await self.call(api, "create", **CRVM_PROVIDER))["error"]["code"], 101)
        reply = await self.call(api, "get", provider_id="Relay2")
        self.assertEqual(reply["data"]["url"], CRVM_PROVIDER["url"])
        changed = dict(CRVM_PROVIDER, provider_name="Relay3", provider_id="Relay2",
                       template=TEMPLATE + "&api_id=77")
        self.assertTrue((await self.call(api, "set", **changed))["success"])
        reply = await self.call(api, "list")
        self.assertEqual(reply["data"]["provider_info"][-1]["api_id"], "77")
        bad = dict(CRVM_PROVIDER, provider_name="Sep", sep_char="")
        self.assertEqual((await self.call(api, "create", **bad))["error"]["code"], 101)
        self.assertEqual((await self.call(api, "delete", provider_id="clickatell"))["error"]["code"], 101)
        reply = await self.call(api, "delete", provider_id="Relay3")
        self.assertEqual(reply["data"], {"provider_id": "Relay3"})
        self.assertEqual(await self.crvm_names(), ["clickatell", "NasPager"])


SMS_SAVE = {"smsProvider": "TextRelay", "primaryPhonePrefix": "+", "primaryPhoneCode": "1",
            "primaryPhoneNumber": "5550199", "secondaryPhonePrefix": "", "secondaryPhoneCode": "",
            "secondaryPhoneNumber": "", "userName": "ops", "setMinMessageInterval": False,
            "minMessageInterval": 5, "smsEnable": True, "smsMethod": 2}
PHONES = [{"prefix": "+", "code": "44", "num": "7700901"}, {"prefix": "", "code": "", "num": ""}]


class SmsSettingsTest(SimCase):
    """The SMS settings of both servers: passwords never answered, taken only encrypted and kept
    by the placeholder; the tests' outcomes by the control route."""

    async def state(self, what):
        return (await (await self.client.get(f"/__sim/{what}")).json())["data"]

    async def test_own_sms(self):
        api = "BORV.Vantory.Notification.SMS"
        reply = await self.call(api, "GetSetting")
        self.assertEqual((reply["data"]["userName"], reply["data"]["password"]), ("ops", ""))
        reply = await self.call(api, "SetSetting", password="x", confirmPassword="x", **SMS_SAVE)
        self.assertEqual(reply["error"]["code"], 120)
        block = {webapi_path.CIPHER_KEY: encrypted(password="########", confirmPassword="########")}
        self.assertTrue((await self.call(api, "SetSetting", plain=block, **SMS_SAVE))["success"])
        state = await self.state("notification")
        self.assertEqual(state["sms_password"], "relay-pass")
        self.assertEqual(state["sms_sets"][0]["secrets"], ["confirmPassword", "password"])
        block = {webapi_path.CIPHER_KEY: encrypted(password="new", confirmPassword="new")}
        self.assertTrue((await self.call(api, "SetSetting", plain=block, **SMS_SAVE))["success"])
        self.assertEqual((await self.state("notification"))["sms_password"], "new")
        bad = dict(SMS_SAVE, minMessageInterval="5")
        self.assertEqual((await self.call(api, "SetSetting", plain=block, **bad))["error"]["code"], 101)
        self.assertTrue((await self.call(api, "SendTestMessage", plain=block, **SMS_SAVE))["success"])
        await self.client.post("/__sim/notification/testsms", data=json.dumps({"outcome": "fail"}))
        self.assertFalse((await self.call(api, "SendTestMessage", plain=block, **SMS_SAVE))["success"])
        self.assertTrue((await self.call(api, "UpdateShmConf"))["success"])
        state = await self.state("notification")
        self.assertEqual((state["sms_tests"], state["shm_updates"]), (2, 1))

    async def test_crvm_sms(self):
        reply = await self.call("BORV.Core.Notification.SMS.Conf", "get")
        self.assertNotIn("passwd", reply["data"])
        self.assertEqual(reply["data"]["user"], "nasuser")
        base = {"phone_info": PHONES, "enable_sms": True, "provider_name": "clickatell", "msg_interval": 0}
        reply = await self.call("BORV.Core.Notification.SMS.Conf", "set", user="u", passwd="p", **base)
        self.assertEqual(reply["error"]["code"], 120)
        self.assertTrue((await self.call("BORV.Core.Notification.SMS.Conf", "set", **base))["success"])
        self.assertEqual((await self.state("crvm_notification"))["sms_password"], "nas-pass")
        block = {webapi_path.CIPHER_KEY: encrypted(passwd="fresh")}
        reply = await self.call("BORV.Core.Notification.SMS.Conf", "set", plain=block, user="u2", **base)
        self.assertTrue(reply["success"], reply)
        state = await self.state("crvm_notification")
        self.assertEqual((state["sms"]["user"], state["sms_password"]), ("u2", "fresh"))
        reply = await self.call("BORV.Core.Notification.SMS", "send_test", phone_info=PHONES, provider_id="clickatell")
        self.assertTrue(reply["success"])


class PairedDevicesTest(SimCase):
    """The paired mobile devices of both apps: listed, paired by the control route, unpaired by
    id and category (Glancer) or id (Findlet), unknown ids refused."""

    async def test_glancer(self):
        api = "BORV.Vantory.Notification.PushService"
        reply = await self.call(api, "ListMobileDevice")
        self.assertEqual([d["targetId"] for d in reply["data"]["list"]], [7, 12])
        await self.client.post("/__sim/notification/pair", data=json.dumps({"app": "glancer", "name": "New"}))
        self.assertEqual(len((await self.call(api, "ListMobileDevice"))["data"]["list"]), 3)
        reply = await self.call(api, "UnpairMobileDevice", targetCategory={"guardia": "7"})
        self.assertEqual(reply["error"]["code"], 101)
        self.assertTrue((await self.call(api, "UnpairMobileDevice", targetCategory={"wardex": "7"}))["success"])
        self.assertEqual([d["targetId"] for d in (await self.call(api, "ListMobileDevice"))["data"]["list"]], [12, 13])

    async def test_findlet(self):
        api = "BORV.Core.Notification.Push.Mobile"
        await self.client.post("/__sim/notification/pair", data=json.dumps({"app": "findlet", "name": "Phone"}))
        reply = await self.call(api, "list")
        self.assertEqual([d["target_id"] for d in reply["data"]["list"]], [3, 4])
        self.assertEqual((await self.call(api, "unpair", target_id_list=3))["error"]["code"], 101)
        self.assertTrue((await self.call(api, "unpair", target_id_list="3"))["success"])
        self.assertEqual([d["target_id"] for d in (await self.call(api, "list"))["data"]["list"]], [4])
