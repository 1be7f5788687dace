"""Server side of the file manager used by the folder chooser and the file pickers:
"BORV.Trovedock.List" ("list_share" v2, "list" v2 for folders and v1 for files) and
"BORV.Trovedock.CreateFolder" ("create" v2).

Fixture: data/file_manager.json: "shares" (name, path, real_path, writable), "folders" and
"files" (paths under the shares), and "generated_files": a folder that also holds "count"
files named by "pattern" (a listing larger than the limit of 1000).

Answers:
    list_share: {"total", "shares": [{"isdir", "name", "path", "additional": {"real_path",
        "type"}}]}, the shares in fixture order; with "onlywritable" true only writable ones.
    list (filetype "dir"): the sub-folders of "folder_path" sorted by name (error 408 for a
        folder that does not exist), as {"total", "offset", "files": [...]}.
    list (filetype "file"): the files of "folder_path" matching "pattern" (comma-separated
        wildcards, case-insensitive), sorted by name, at most "limit" (default and maximum
        1000) from "offset"; "total" counts every match.
    create: a folder "name" in "folder_path": {"folders": [{"isdir", "name", "path"}]}; error
        419 when the name exists there, 408 when the folder does not exist, 407 for a share
        that is not writable.

Test control (test mode only):
    GET /__sim/file_manager   {"folders": [...]}: every folder path, created ones included
"""

import fnmatch
import posixpath

from aiohttp import web

import vsim

KEY = "file_manager"
LIST = "BORV.Trovedock.List"
CREATE = "BORV.Trovedock.CreateFolder"
MAX_LIMIT = 1000


def _data(state) -> dict:
    return state[KEY]


def _share_of(data, path):
    for share in data["shares"]:
        if path == share["path"] or path.startswith(share["path"] + "/"):
            return share
    return None


def _is_folder(data, path):
    return any(s["path"] == path for s in data["shares"]) or path in data["folders"]


def _real_path(data, path):
    share = _share_of(data, path)
    return share["real_path"] + path[len(share["path"]):] if share else ""


def _entry(data, path, is_dir):
    entry = {"isdir": is_dir, "name": posixpath.basename(path), "path": path}
    entry["additional"] = {"real_path": _real_path(data, path), "type": "" if is_dir else "MP4"}
    return entry


def _all_files(data):
    files = list(data["files"])
    gen = data.get("generated_files")
    if gen:
        files += [gen["folder"] + "/" + gen["pattern"] % i for i in range(gen["count"])]
    return files


@vsim.api(LIST, "list_share")
async def list_share(ctx):
    data = _data(ctx.state)
    writable_only = ctx.param("onlywritable") is True
    shares = [s for s in data["shares"] if s["writable"] or not writable_only]
    return ctx.ok({"total": len(shares), "shares": [_entry(data, s["path"], True) for s in shares]})


@vsim.api(LIST, "list")
async def list_folder(ctx):
    data = _data(ctx.state)
    folder = ctx.param("folder_path", "")
    if not isinstance(folder, str) or not _is_folder(data, folder):
        return ctx.fail(408)
    if ctx.param("filetype") == "file":
        patterns = [p.strip().lower() for p in str(ctx.param("pattern", "*")).split(",") if p.strip()]
        names = sorted(p for p in _all_files(data) if posixpath.dirname(p) == folder and
                       any(fnmatch.fnmatchcase(posixpath.basename(p).lower(), pat) for pat in patterns))
        offset = ctx.param("offset", 0)
        limit = ctx.param("limit", MAX_LIMIT)
        offset = offset if isinstance(offset, int) and offset >= 0 else 0
        limit = min(limit, MAX_LIMIT) if isinstance(limit, int) and limit > 0 else MAX_LIMIT
        page = names[offset:offset + limit]
        return ctx.ok({"total": len(names), "offset": offset, "files": [_entry(data, p, False) for p in page]})
    subs = sorted(p for p in data["folders"] if posixpath.dirname(p) == folder)
    return ctx.ok({"total": len(subs), "offset": 0, "files": [_entry(data, p, True) for p in subs]})


@vsim.api(CREATE, "create")
async def create_folder(ctx):
    data = _data(ctx.state)
    folder = ctx.param("folder_path", "")
    name = ctx.param("name", "")
    if not isinstance(folder, str) or not isinstance(name, str) or not name or "/" in name:
        return ctx.fail(120)
    if not _is_folder(data, folder):
        return ctx.fail(408)
    if not _share_of(data, folder)["writable"]:
        return ctx.fail(407)
    path = folder + "/" + name
    if _is_folder(data, path) or path in _all_files(data):
        return ctx.fail(419)
    data["folders"].append(path)
    return ctx.ok({"folders": [{"isdir": True, "name": name, "path": path}]})


async def _control(request):
    return web.json_response({"folders": _data(request.app["vsim"].state)["folders"]})


def routes(app):
    vsim.add_control_route(app, "GET", "file_manager", _control)
