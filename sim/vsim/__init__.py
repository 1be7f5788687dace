"""The local recording-server simulator.

Handler modules under vsim/handlers/ register web-API calls with @vsim.api(api, method) and
raw paths with @vsim.route(http_method, path); see sim/README.md.
"""

from .context import Context
from .registry import api, route
from .server import add_control_route, create_app, json_response

__all__ = ["Context", "add_control_route", "api", "route", "create_app", "json_response"]
