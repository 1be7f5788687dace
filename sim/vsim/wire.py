"""Decoding of request parameters as the client puts them on the wire.

Every parameter value is a JSON text (a string travels with its quote marks, a number as its
digits, an object as compact JSON). A value that parses as JSON is decoded; anything else (the
base64 text of an encrypted member, a plain word) is kept as the string it is. Parameters come
from the URL query and from the body (form-encoded or multipart); body values win over query
values of the same name.
"""

import base64
import email.parser
import email.policy
import json
import re
from typing import Dict, Tuple
from urllib.parse import parse_qsl

ENTRY_PATH = "/webapi/" + "_" * 55 + "entry.cgi"


def decode_value(text: str):
    """The JSON value of a parameter text, or the text itself when it is no JSON."""
    try:
        return json.loads(text)
    except (ValueError, TypeError):
        return text


def parse_form(text: str) -> Dict[str, str]:
    """Raw name -> value texts of a form-encoded query or body (last one of a name wins)."""
    return dict(parse_qsl(text, keep_blank_values=True, encoding="utf-8", errors="replace"))


def parse_multipart(body: bytes, content_type: str) -> Dict[str, object]:
    """Raw values of a multipart/form-data body.

    A text part gives its text; a file part (one with a file name) gives an object with
    "filename", "content_type", "size" and "data_base64".
    """
    # HTTP clients send the boundary unquoted, and Qt's holds "/", "+" and "=", which end an
    # unquoted MIME parameter: quote it for the mail parser.
    content_type = re.sub(r'boundary=([^";]+)', r'boundary="\1"', content_type, flags=re.IGNORECASE)
    head = f"Content-Type: {content_type}\r\nMIME-Version: 1.0\r\n\r\n".encode("latin-1")
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(head + body)
    fields: Dict[str, object] = {}
    if not message.is_multipart():
        return fields
    for part in message.iter_parts():
        name = part.get_param("name", header="content-disposition")
        if name is None:
            continue
        payload = part.get_payload(decode=True) or b""
        filename = part.get_filename()
        if filename is not None:
            fields[name] = {
                "filename": filename,
                "content_type": part.get_content_type(),
                "size": len(payload),
                "data_base64": base64.b64encode(payload).decode("ascii"),
            }
        else:
            charset = part.get_content_charset() or "utf-8"
            fields[name] = payload.decode(charset, errors="replace")
    return fields


def decode_params(query_string: str, body: bytes, content_type: str) -> Tuple[dict, dict]:
    """(decoded params, raw params) of one request: query items, then body items over them."""
    raw: Dict[str, object] = dict(parse_form(query_string))
    mime = content_type.split(";", 1)[0].strip().lower()
    if mime == "multipart/form-data":
        raw.update(parse_multipart(body, content_type))
    elif body and mime in ("application/x-www-form-urlencoded", ""):
        raw.update(parse_form(body.decode("utf-8", errors="replace")))
    decoded = {k: decode_value(v) if isinstance(v, str) else v for k, v in raw.items()}
    return decoded, raw


# At most 18 digits: always within 64 bits, and never a text long enough for int() to refuse.
_INTEGER_TEXT = re.compile(r"-?[0-9]{1,18}")


def int_value(value):
    """An integer parameter: an int (not a bool) as it is, a text of 1 to 18 ASCII digits with
    an optional leading "-" as its number; anything else (other digits, longer texts, words,
    floats) None."""
    if isinstance(value, bool):
        return None
    if isinstance(value, int):
        return value
    if isinstance(value, str) and _INTEGER_TEXT.fullmatch(value.strip()):
        return int(value)
    return None


def int_list(value):
    """One integer, or integers as a text separated by ","; None when any part is no integer."""
    single = int_value(value) if not isinstance(value, str) else None
    if single is not None:
        return [single]
    if not isinstance(value, str):
        return None
    out = []
    for part in value.split(","):
        number = int_value(part)
        if number is None:
            return None
        out.append(number)
    return out
