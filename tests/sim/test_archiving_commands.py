"""Unit tests of the simulator's archiving task commands and batch edit targets: enabling,
disabling and deleting (keeping or dropping the archives, a task already deleted removed), the
refusals, and which tasks a batch edit reaches in each id form."""

import os
import sys
import unittest

SIM_DIR = os.environ.get("VANTORY_SIM_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "sim")
sys.path.insert(0, SIM_DIR)
os.environ["VANTORY_SIM_PREFETCH"] = "0"

from vsim.handlers import archiving  # noqa: E402


def state():
    return {"archiving": {"task": [
        {"id": 1, "enabled": True}, {"id": 2, "enabled": False}, {"id": 3, "deleted": True},
        {"id": 4, "migrating": True}, {"id": 5, "enabled": True}]}}


class TaskCommandTest(unittest.TestCase):
    def test_enable_and_disable_push_the_changed_tasks(self):
        s = state()
        reply, group = archiving.task_command(s, "EnableTask", {"id": "2,1,2"})
        self.assertTrue(reply["success"])
        self.assertEqual([t["id"] for t in group["updData"]["data"]["task"]], [2, 1])
        self.assertTrue(all(t.get("enabled") for t in archiving._tasks(s) if t["id"] in (1, 2)))
        _, group = archiving.task_command(s, "DisableTask", {"id": "1"})
        self.assertFalse(group["updData"]["data"]["task"][0]["enabled"])

    def test_delete_keeps_or_drops(self):
        s = state()
        _, group = archiving.task_command(s, "DeleteTask", {"id": "1,3", "keepRec": 1})
        # A live task is marked deleted; one already marked goes.
        self.assertEqual(group["updData"]["data"]["task"][0]["id"], 1)
        self.assertTrue(group["updData"]["data"]["task"][0]["deleted"])
        self.assertEqual(group["delData"]["data"], [{"id": 3}])
        _, group = archiving.task_command(s, "DeleteTask", {"id": "1,5", "keepRec": 0})
        self.assertEqual(group["delData"]["data"], [{"id": 1}, {"id": 5}])
        self.assertEqual([t["id"] for t in archiving._tasks(s)], [2, 4])

    def test_refusals_change_nothing(self):
        for method, params, code, refuse in (
                ("EnableTask", {"id": "1"}, 117, {"EnableTask": 117}),
                ("EnableTask", {"id": "9"}, 117, {}),
                ("DisableTask", {"id": "1,x"}, 120, {}),
                ("DeleteTask", {"id": "1", "keepRec": 2}, 120, {}),
                ("DeleteTask", {"id": "1", "keepRec": True}, 120, {})):
            s = state()
            archiving._commands(s)["refuse"].arm_codes(refuse, count=None)
            reply, group = archiving.task_command(s, method, params)
            self.assertEqual((reply["success"], reply["error"]["code"], group), (False, code, None), params)
            self.assertEqual(archiving._tasks(s), state()["archiving"]["task"])


class BatchTargetsTest(unittest.TestCase):
    def test_id_forms(self):
        tasks = state()["archiving"]["task"]
        for ids, expected in (([2, 1, 2], [2, 1]),          # repeats ignored
                              ([1, 3, 4], [1]),             # deleted and migrating skipped
                              ([-1, 2, 3, 4, 5], [2, 5]),   # all but the base (1) left out
                              ([-1], [1, 2, 5]),
                              ([1, 9], None)):
            self.assertEqual(archiving.batch_targets(tasks, ids), expected, ids)
        self.assertIsNone(archiving._batch_ids("1,-1"))
        self.assertEqual(archiving._batch_ids("-1,2"), [-1, 2])


if __name__ == "__main__":
    unittest.main()
