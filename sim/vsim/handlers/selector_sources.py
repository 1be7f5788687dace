"""Test control of the mounted recordings that the source selectors list.

The host sends no push message when a mount appears or goes away; the client reloads the mount
list ("BORV.Vantory.Recording.Mount" "Load", served by handlers/sources.py) when it is told to.
These controls change the stored list between two such loads.

Test control (test mode only):
    POST /__sim/selsrc/mount {"update": record}   adds a mount record or replaces the one with
                                                  its "id"
    POST /__sim/selsrc/mount {"delete": id}       removes the mount with that id
    answers {"mounts": [ids in list order]}
"""

import vsim
from vsim.handlers import sources  # pylint: disable=protected-access


def _mounts(state) -> list:
    return sources._data(state)["mounts"]["eventmount"]


async def _ctl_mount(request):
    body = await sources._read_json(request)
    if not isinstance(body, dict):
        return sources._bad()
    mounts = _mounts(request.app["vsim"].state)
    update, delete = body.get("update"), body.get("delete")
    if isinstance(update, dict) and isinstance(update.get("id"), int):
        sources._upsert(mounts, update)
    elif isinstance(delete, int) and not isinstance(delete, bool):
        sources._delete(mounts, delete)
    else:
        return sources._bad()
    return sources._ok({"mounts": [m.get("id") for m in mounts]})


def routes(app):
    vsim.add_control_route(app, "POST", "selsrc/mount", _ctl_mount)
