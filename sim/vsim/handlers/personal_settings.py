"""BORV.Vantory.PersonalSettings.Image: the per-user desktop document the client saves (the
windows to reopen at the next sign-in, the desktop and taskbar settings).

No fixture: a user's document starts empty and is kept with the user record ("personalSettings")
until reset. Save merges {"data": {member: value}} into it member by member; the client type
must be 7 (the desktop client).
"""

import vsim
from vsim import errors


@vsim.api("BORV.Vantory.PersonalSettings.Image", "Save")
async def save(ctx):
    data = ctx.param("data")
    if ctx.param("clientType") != 7 or not isinstance(data, dict):
        return ctx.fail(errors.INVALID_PARAMETER)
    ctx.user.setdefault("personalSettings", {}).update(data)
    return ctx.ok()
