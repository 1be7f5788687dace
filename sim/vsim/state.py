"""The simulator's server state, loaded from the JSON fixture files of the data folder.

Every file DATA/<name>.json becomes state[<name>] (a plain JSON value that handlers read and
change in place). reset() reloads all files, so a test starts from the same data every time.
Runtime-only parts that no file holds (signed-in sessions) are kept beside the data and are
cleared by reset() too. The users' saved desktop documents may outlive the run in a file of
their own (keep_user_settings_in), as a server keeps them: a reset brings back the last saved.
"""

import json
import os
import tempfile
from typing import Dict, Optional

from vsim.model import views

# The largest file of kept desktop documents read back (a developer's few accounts need far less).
KEPT_SETTINGS_MAX_BYTES = 8 * 1024 * 1024


class FixtureError(Exception):
    pass


def _set_over(document: dict, given: dict) -> None:
    """Sets the members of given over document: an object member into the object document has
    there (member by member, at every depth), any other value in place of what was there."""
    for key, value in given.items():
        if isinstance(value, dict) and isinstance(document.get(key), dict):
            _set_over(document[key], value)
        else:
            document[key] = json.loads(json.dumps(value))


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
        # The file that keeps the users' saved desktop documents between runs (None: kept for
        # this run only) and the documents it held for this data folder, by account.
        self._settings_file: Optional[str] = None
        self._kept_settings: Dict[str, dict] = {}
        # Counts the requests that may have changed what a call answers (every control, every
        # call not registered as reading only), once as each starts and once as it ends: a reply
        # kept with the count it was made at is the reply while the count is the same.
        self.changes = 0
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
        # The seed files make the records every family reads (each thing is written once there).
        try:
            views.make_views(data)
        except views.SeedError as e:
            raise FixtureError(f"fixture {self.data_dir}: {e}") from e
        texts = {name: json.dumps(value) for name, value in data.items()}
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

    def keep_user_settings_in(self, path: str) -> None:
        """The users' desktop documents are kept in the file at path, as a server keeps them in
        its database: those it holds for this data folder replace the starting ones now (and
        after every reset), with the members of set_user_settings' document set over them, and
        every save of a document (keep_user_settings) writes it there. A missing, oversized or
        unreadable file holds nothing; it is written anew at the next save. The file holds {"folders": {<data folder>: {<account>: <document>}}}."""
        self._settings_file = os.path.abspath(path)
        self._kept_settings = {}
        folders = self._read_settings_file().get("folders")
        kept = folders.get(self.data_dir) if isinstance(folders, dict) else None
        if isinstance(kept, dict):
            self._kept_settings = {k: v for k, v in kept.items() if isinstance(k, str) and isinstance(v, dict)}
        self._seed_users()

    def _read_settings_file(self) -> dict:
        try:
            if os.path.getsize(self._settings_file) > KEPT_SETTINGS_MAX_BYTES:
                return {}
            with open(self._settings_file, encoding="utf-8") as f:
                document = json.load(f)
        except (OSError, ValueError):
            return {}
        return document if isinstance(document, dict) else {}

    def keep_user_settings(self) -> None:
        """Writes every user's desktop document to the settings file (when one is kept), beside
        what it holds for other data folders; a write that fails keeps the documents in memory."""
        if self._settings_file is None:
            return
        self._kept_settings = {
            record["name"]: json.loads(json.dumps(record["personalSettings"]))
            for record in self._data.get("users", {}).get("users", [])
            if isinstance(record.get("name"), str) and isinstance(record.get("personalSettings"), dict)}
        document = self._read_settings_file()
        folders = document.get("folders") if isinstance(document.get("folders"), dict) else {}
        folders[self.data_dir] = self._kept_settings
        folder = os.path.dirname(self._settings_file)
        temporary = None
        try:
            os.makedirs(folder, mode=0o700, exist_ok=True)
            handle, temporary = tempfile.mkstemp(prefix=".user-settings-", dir=folder)
            with os.fdopen(handle, "w", encoding="utf-8") as f:
                json.dump({"folders": folders}, f)
            os.replace(temporary, self._settings_file)
        except OSError:
            if temporary is not None and os.path.exists(temporary):
                os.unlink(temporary)

    def _seed_users(self) -> None:
        for record in self._data.get("users", {}).get("users", []):
            kept = self._kept_settings.get(record.get("name"))
            if kept is not None:
                # The document kept from an earlier run, with the members given for this run
                # set over it: what a developer asks for at the start holds at every start.
                document = json.loads(json.dumps(kept))
                if self._user_settings is not None:
                    _set_over(document, self._user_settings)
                record["personalSettings"] = document
            elif self._user_settings is not None and "personalSettings" not in record:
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
