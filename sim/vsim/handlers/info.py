"""BORV.Vantory.Info: what the server tells a signed-in client about itself and the user."""

import vsim


@vsim.api("BORV.Vantory.Info", "GetInfo")
async def get_info(ctx):
    data = dict(ctx.state["server_info"])
    user = ctx.user
    data["uid"] = user["uid"]
    data["userPriv"] = user["userPriv"]
    return ctx.ok(data)
