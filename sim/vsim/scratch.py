"""Private temporary folders of the process (media made at run time, download bodies), one per
prefix, removed at exit."""

import atexit
import shutil
import tempfile
from typing import Dict

_FOLDERS: Dict[str, str] = {}


def folder(prefix: str) -> str:
    path = _FOLDERS.get(prefix)
    if path is None:
        path = tempfile.mkdtemp(prefix=prefix)
        atexit.register(shutil.rmtree, path, True)
        _FOLDERS[prefix] = path
    return path
