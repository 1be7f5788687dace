"""The simulator's server state, loaded from the JSON fixture files of the data folder.

Every file DATA/<name>.json becomes state[<name>] (a plain JSON value that handlers read and
change in place). reset() reloads all files, so a test starts from the same data every time.
Runtime-only parts that no file holds (signed-in sessions) are kept beside the data and are
cleared by reset() too.
"""

import json
import os
from typing import Dict, Optional


class FixtureError(Exception):
    pass


class State:
    def __init__(self, data_dir: str):
        self.data_dir = os.path.abspath(data_dir)
        self._data: Dict[str, object] = {}
        self._loaded: Dict[str, str] = {}
        # session id -> {"user": account name, ...}; filled by the sign-in handlers.
        self.sessions: Dict[str, dict] = {}
        # The desktop document every user starts with (None: an empty one, as at a first
        # sign-in); kept over resets.
        self._user_settings: Optional[dict] = None
        self.load()

    def load(self) -> None:
        """Reads every fixture file; a broken file is an error that names the file."""
        if not os.path.isdir(self.data_dir):
            raise FixtureError(f"data folder {self.data_dir} does not exist")
        texts = {}
        data = {}
        for entry in sorted(os.listdir(self.data_dir)):
            if not entry.endswith(".json"):
                continue
            path = os.path.join(self.data_dir, entry)
            try:
                with open(path, encoding="utf-8") as f:
                    texts[entry[:-5]] = f.read()
                data[entry[:-5]] = json.loads(texts[entry[:-5]])
            except (OSError, ValueError) as e:
                raise FixtureError(f"fixture {path}: {e}") from e
        # The files' texts are kept and read again by a reset: a fresh parse is a tenth of the
        # cost of a deep copy of the parsed data, which took a sixth of a start.
        self._loaded = texts
        self._data = data
        self.sessions = {}
        self._seed_users()

    def reset(self) -> None:
        """Back to the data as loaded from the files; sessions are dropped."""
        self._data = {name: json.loads(text) for name, text in self._loaded.items()}
        self.sessions = {}
        self._seed_users()

    def set_user_settings(self, document: Optional[dict]) -> None:
        """Every user without a desktop document of the fixture's own starts with a copy of
        document (from now on and after every reset); None: with an empty one."""
        if document is not None and not isinstance(document, dict):
            raise FixtureError("the users' desktop document is not an object")
        self._user_settings = document
        self._seed_users()

    def _seed_users(self) -> None:
        if self._user_settings is None:
            return
        for record in self._data.get("users", {}).get("users", []):
            if "personalSettings" not in record:
                record["personalSettings"] = json.loads(json.dumps(self._user_settings))

    def __getitem__(self, name: str):
        return self._data[name]

    def __setitem__(self, name: str, value) -> None:
        self._data[name] = value

    def __contains__(self, name: str) -> bool:
        return name in self._data

    def get(self, name: str, default=None):
        return self._data.get(name, default)

    def names(self):
        return sorted(self._data)

    def fixture_names(self):
        """The names of the fixture files (the model's seed, vsim/model/seed.py)."""
        return sorted(self._loaded)

    def fixture(self, name: str):
        """The data of fixture file name as the state holds it now."""
        return self._data.get(name)

    def user(self, account: str) -> Optional[dict]:
        """The user record of an account name (fixture "users"), or None."""
        for record in self._data.get("users", {}).get("users", []):
            if record.get("name") == account:
                return record
        return None

    def session_user(self, sid: Optional[str]) -> Optional[dict]:
        """The user record signed in with session id sid, or None."""
        if not sid or sid not in self.sessions:
            return None
        return self.user(self.sessions[sid].get("user", ""))
