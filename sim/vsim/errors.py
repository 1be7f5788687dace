"""Web-API error codes the simulator's framework answers with."""

INVALID_PARAMETER = 101  # a parameter is missing or has the wrong type
API_NOT_FOUND = 102  # no such API (the client treats it as "service not ready")
METHOD_NOT_FOUND = 103  # the API exists, the method does not
NO_PERMISSION = 105  # the signed-in user lacks the privilege
SESSION_EXPIRED = 106  # no valid session for a call that needs one
