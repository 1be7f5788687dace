"""What a client sends for members it encrypts: the block of members with the cipher token, form
encoded, cut into RSA blocks of piece bytes under the simulator's public key, joined by commas."""

import base64
import json
from urllib.parse import urlencode

from cryptography.hazmat.primitives.asymmetric import padding

from vsim.handlers import webapi_path


def seal(members, piece=200):
    """The encryption member of a block of members, cut into RSA blocks of piece bytes."""
    block = dict(members, **{webapi_path.CIPHER_TOKEN: 0})
    plain = urlencode({k: json.dumps(v) for k, v in block.items()}).encode()
    key = webapi_path._PRIVATE_KEY.public_key()
    parts = [plain[i:i + piece] for i in range(0, len(plain), piece)]
    return ",".join(base64.b64encode(key.encrypt(p, padding.PKCS1v15())).decode() for p in parts)
